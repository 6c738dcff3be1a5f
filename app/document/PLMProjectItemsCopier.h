#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/document/PLMProjectItemsMapping.h"
#include "framework/corkboard/PLMKeyword.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class PLMProjectPort;

// Makes items copied in from another project's package this project's own: new UUIDs; keywords, labels,
// statuses, section types and custom metadata translated by name; their files and snapshots copied from the
// other package with paragraph and character styles translated by name; bookmarks and internal links pointed
// at the copies; search strings rebuilt. The items are already inserted, still carrying the other project's
// identities. Main thread only.
//
// Made for another project's package and its index, it is also the mapping of a project import or merge:
// the items keep their UUIDs unless this project has them already, and the other project's bookmarks come
// along.
class PLM_EXPORT PLMProjectItemsCopier : public PLMProjectItemsMapping {
public:
    explicit PLMProjectItemsCopier(PLMProjectPort& target);
    PLMProjectItemsCopier(PLMProjectPort& target, const QString& oldProjectPath, const platform::XMLElement& root);
    ~PLMProjectItemsCopier() override;
    PLMProjectItemsCopier(const PLMProjectItemsCopier&) = delete;
    PLMProjectItemsCopier& operator=(const PLMProjectItemsCopier&) = delete;

    QHash<QString, QString> importBinderDocuments(const PLMBinderDocumentList& topLevelItems,
        const std::function<bool(const PLMBinderDocumentPointer&)>& reached,
        const std::function<void(const QString&)>& phase) override;
    qint64 labelTagForOtherTag(qint64 tag) override;
    qint64 statusTagForOtherTag(qint64 tag) override;
    qint64 defaultLabelTag() const override;
    qint64 defaultStatusTag() const override;
    QVariantList keywordsForOtherKeywords(const QVariantList& keywords) override;
    QString sectionTypeForOtherSectionType(const QString& identifier) const override;
    QVariantMap customMetaDataForOtherCustomMetaData(const QVariantMap& metaData) override;
    JXStyleList otherStyles() const override;
    QVariantList otherProjectBookmarks() const override;
    void finish() override;
    QStringList leftOutLinks() const override { return m_leftOutLinks; }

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
    // by title, made with the other keyword's colour when missing. Without the other project's keyword tree
    // the references are of the older form, "keyword" with the title. The first reference decides the
    // form: one of the other form drops them all.
    QVariantList documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(
        const QVariantList& keywords, const PLMKeywordList& oldKeywords);
    QVariantList documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(
        const QVariantList& keywords, const std::optional<PLMKeywordList>& oldKeywords);

private:
    struct Tables;
    void readTables(const QString& oldProjectPath, const platform::XMLElement& root, Tables& tables);
    void copyItem(const PLMBinderDocumentPointer& item, Tables& tables);
    std::optional<qint64> translatedTag(qint64 tag, bool label, Tables& tables) const;
    void writeGrownLists(Tables& tables);
    bool copyFileIfPresent(const QString& source, const QString& target);
    void noteLeftOutLink(const QString& link);
    // Waits for the disk once for every file copied since the last time.
    void flushCopiedFiles();

    PLMProjectPort& m_target;
    std::unique_ptr<Tables> m_tables;
    // The import's way: UUIDs kept where free, unmatched labels get the default, files while reached says so.
    bool m_keepsFreeUniqueIDs = false;
    std::function<bool(const PLMBinderDocumentPointer&)> m_reached;
    bool m_copiesFiles = true;
    QStringList m_failedItems;
    QStringList m_leftOutLinks;
    QString m_currentItemTitle;
    bool m_currentItemFailed = false;
    // Files copied and not yet on the disk, and the copy each belongs to (its title and UUID).
    QStringList m_unflushedItemFiles;
    QStringList m_unflushedItems;
};
