#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectPortTypes.h"

#include <QHash>
#include <QString>

class PLMProjectPort;

// The cached placeholder title and synopsis of an item, with the beginnings of its synopsis and text they
// were made from (which tell when they are out of date).
struct PLMPlaceholderRecord {
    QString synopsisSnippet;
    QString textSnippet;
    QString titlePlaceholder;
    QString synopsisPlaceholder;
};

// The placeholder titles and synopses of untitled items, made from the beginning of their synopsis or text
// and kept until those beginnings change. The project document owns one; it reads the items' strings through
// the project's item text queries. Main thread only.
class PLM_EXPORT PLMItemPlaceholders {
public:
    explicit PLMItemPlaceholders(const PLMProjectPort& project);

    // Whether the item's record is missing or its snippets no longer begin its text (or synopsis).
    bool titleAndSynopsisPlaceholdersNeedUpdatingForBinderDocument_checkMainText_checkSynopsis(
        const PLMBinderDocumentPointer& item, bool checkMainText, bool checkSynopsis) const;
    void updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(const PLMBinderDocumentPointer& item) const;
    // The item's record (empty when none was made).
    PLMPlaceholderRecord placeholderRecord(const QString& uuid) const { return m_placeholderCache.value(uuid); }

private:
    const PLMProjectPort& m_project;
    mutable QHash<QString, PLMPlaceholderRecord> m_placeholderCache;
};
