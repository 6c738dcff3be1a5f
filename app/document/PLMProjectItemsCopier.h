#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "framework/corkboard/PLMKeyword.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class PLMMainDocument;

// Makes items copied in from another project's package this project's own: new UUIDs; keywords, labels,
// statuses, section types and custom metadata translated by name; their files and snapshots copied from the
// other package with paragraph and character styles translated by name; bookmarks and internal links pointed
// at the copies; search strings rebuilt. The items are already inserted, still carrying the other project's
// identities. Main thread only.
class PLM_EXPORT PLMProjectItemsCopier {
public:
    explicit PLMProjectItemsCopier(PLMMainDocument& target);

    // The whole step for the inserted top-level copies (their descendants come along). Answers the titles
    // (and UUIDs) of copies some of whose files could not be copied, each logged.
    QStringList copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
        const PLMBinderDocumentList& items, const QString& oldProjectPath, const QString& newProjectPath);

    // Styles file of the other project copied with the UUIDs of styles the target knows by name (and kind)
    // replaced by the target's; unreadable text is copied unchanged.
    static bool copyAndUpdateStylesFileFrom_to_oldStylesUUIDMap_currentStylesTitleMap(const QString& source,
        const QString& target, const QHash<QString, QVariantMap>& oldStyles,
        const QHash<QString, QVariantMap>& currentStyles);

    // Internal links ("plumlnk://" fields) of the copied texts and notes pointed at the copies; nothing
    // with fewer than two items.
    void updatePlumenerLinksInCopiedBinderDocuments_binderUUIDChanges(
        const PLMBinderDocumentList& allCopies, const QHash<QString, QString>& uuidChanges);
    // The RTF text with its internal link fields rewritten; the count of replaced links through the out.
    static QByteArray rtfWithUpdatedPlumenerLinks(
        const QByteArray& rtf, const QHash<QString, QString>& uuidChanges, qsizetype* replaced);

    // The other project's keyword references (PLMKeywordIDKey records) as this project's keywords, matched
    // by title, made with the other keyword's colour when missing.
    QVariantList documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(
        const QVariantList& keywords, const PLMKeywordList& oldKeywords);

private:
    struct Tables;
    void copyItem(const PLMBinderDocumentPointer& item, Tables& tables);
    qint64 translatedTag(qint64 tag, bool label, Tables& tables) const;
    bool copyFileIfPresent(const QString& source, const QString& target);

    PLMMainDocument& m_target;
    QStringList m_failedItems;
    bool m_currentItemFailed = false;
};
