#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

class PLMProjectPort;
class PLMBinderDocument;
class PLMBinderPasteboardPort;
struct PLMLegacyIDAndTitle;
namespace platform {
struct Error;
}

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderIDAndTitleMap = QHash<QString, PLMLegacyIDAndTitle>;

// What a copy in the previous project format ("1.5") reads of the project: identifiers and titles, the
// compile options, the expanded keywords, the item files and the UI state; for the legacy exporter.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectLegacyCopyPort {
public:
    virtual ~PLMProjectLegacyCopyPort();

    // This part of a project (null for null).
    static PLMProjectLegacyCopyPort& of(PLMProjectPort& project);
    static const PLMProjectLegacyCopyPort& of(const PLMProjectPort& project);
    static PLMProjectLegacyCopyPort* of(PLMProjectPort* project);
    static const PLMProjectLegacyCopyPort* of(const PLMProjectPort* project);

    // --- What a copy in the previous project format ("1.5") reads of the project
    // New integer identifiers for the whole binder (draft 0, research 1, trash 2, the others from 3 with every
    // top-level item followed by its descendants), with display titles.
    virtual PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstGeneratedLegacyIDsAndTitles() const = 0;
    // The project's compile options (title, authors ...) as the compile engine holds them.
    virtual QVariantMap projectCompileOptions() = 0;
    // The keywords expanded in the keywords panel, by keyword identifier.
    virtual QList<qint64> keywordExpandedItemIDs() const = 0;

    // --- The item files and UI state that a copy in the previous project format takes
    // The item's files in the package (a path is answered whether or not the file exists).
    virtual QString notesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString stylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QString notesStylesFilePathForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    // The platform's own UI state ("Settings/ui.plist") and its older keys, with items by number.
    virtual const QVariantMap& platformSpecificUIStates() const = 0;
    virtual QVariantMap legacyUISettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map) = 0;
    // The project index in the previous format; without a map, one is generated.
    virtual std::optional<QByteArray> legacyPlumenerProjectXMLDataWithBinderIDAndTitleMap(
        const std::optional<PLMBinderIDAndTitleMap>& map, platform::Error* error = nullptr)
        = 0;
};
