#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantList>
#include <memory>

class PLMBinderDocument;
class PLMKeywordLookup;

class PLMProjectPort;

// What the binder needs of the project's metadata lists (labels, statuses, custom metadata fields,
// keywords, templates). The project document implements it; tests use a fake.
class PLM_EXPORT PLMBinderMetadataPort {
public:
    virtual ~PLMBinderMetadataPort();

    // This part of a project (null for null).
    static PLMBinderMetadataPort& of(PLMProjectPort& project);
    static const PLMBinderMetadataPort& of(const PLMProjectPort& project);
    static PLMBinderMetadataPort* of(PLMProjectPort* project);
    static const PLMBinderMetadataPort* of(const PLMProjectPort* project);

    // Label and status given to new items; -1 for none.
    virtual qint64 defaultLabelTag() const = 0;
    virtual qint64 defaultStatusTag() const = 0;
    // The project's template folder, null when none is set.
    virtual std::shared_ptr<PLMBinderDocument> templateBinderDocumentsFolder() const = 0;
    // Field definitions in order: maps with "Identifier", "Title", "Type" (0 text, 1 checkbox, 2 list,
    // 3 date), "Color" (text fields), "ListOptions" (list fields), "DefaultCheckboxState", "DateIsAbsolute".
    virtual QVariantList customMetaDataList() const = 0;
    // The display text of an item's value (checkbox words, list item names, formatted dates).
    virtual QString stringForCustomMetaDataIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const = 0;
    // The project's keyword tree.
    virtual const PLMKeywordLookup& keywordLookup() const = 0;
};
