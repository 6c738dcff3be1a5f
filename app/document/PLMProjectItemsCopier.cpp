// Items from another project's package made this project's own: identities, metadata translated by name,
// files and snapshots copied (styles translated on the way), bookmarks and internal links re-pointed.

#include "app/document/PLMProjectItemsCopier.h"

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMIndexFileWriter.h"
#include "app/document/PLMParallelWork.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMImportProjectPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectPathPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <exception>
#include <utility>
#include <vector>

namespace plmprojectitemscopier {

// Extra key put on label and status entries that translatedTag adds to the working lists. It holds
// the other project's tag, so the next item with that tag finds the entry already added instead of
// adding a second one.
const QString OriginalTagKey = QStringLiteral("OriginalTag");

// The folder is named by the UUID the item has in the source package, so callers must pass the old
// UUID, taken before the copy gets its new one.
QString sourceItemFolder(const QString& projectPath, const QString& uuid)
{
    return QDir(projectPath).filePath(QStringLiteral("Files/Data/") + uuid);
}

// The style tables: UUID (source) or name (target) to "Name"/"UUID" and "isParaStyle".
QHash<QString, QVariantMap> targetStylesByName(const JXStyleList& styles)
{
    // The first style of a name wins and later ones of the same name are ignored, so a name leads
    // to the same UUID however many styles share it. Null and nameless styles are left out, as
    // translation goes by name.
    QHash<QString, QVariantMap> table;
    for (const JXStyleRef& style : styles) {
        if (style && !style->name().isEmpty() && !table.contains(style->name()))
            table.insert(style->name(),
                {{QStringLiteral("UUID"), style->uuid()}, {QStringLiteral("isParaStyle"), !style->isCharacterStyle()}});
    }
    return table;
}

JXStyleList sourceStyles(const QString& projectPath)
{
    // Three sources are tried in order: the package's own styles file, then the one in the
    // application support folder, then the built-in defaults. A package without a readable list
    // therefore still gets names for the UUIDs its files may use.
    if (std::optional<JXStyleList> styles
        = JXStylesManager::stylesFromXMLAtURL(QDir(projectPath).filePath(QStringLiteral("Files/styles.xml"))))
        return *styles;
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(false);
    if (!support.isEmpty()) {
        if (std::optional<JXStyleList> styles
            = JXStylesManager::stylesFromXMLAtURL(QDir(support).filePath(QStringLiteral("styles.xml"))))
            return *styles;
    }
    return JXStylesManager::defaultStyles();
}

// A regular file (never a link) copied to a place where nothing stands yet. The copies land in the copied
// items' new folders, so they are not flushed one by one (QFile::copy waits for the disk on every file, a
// thousand items with their snapshots took seconds): the whole step flushes once when it is done.
bool copyPlainFile(const QString& source, const QString& target, QStringList& unflushed)
{
    // The target is tested twice because QFileInfo::exists() follows links: a link that leads
    // nowhere counts as not existing, and only isSymLink() notices that something stands there.
    const QFileInfo info(source);
    if (info.isSymLink() || !info.isFile() || QFileInfo(target).exists() || QFileInfo(target).isSymLink())
        return false;
    if (!platform::copyRegularFileToNewFile(source, target))
        return false;
    // The path is noted only after a successful copy, so the later flush finds a file at each path
    // in the list.
    unflushed.append(target);
    return true;
}

// Copies a folder's regular files and subfolders; links are left behind, whatever they point at.
bool copyFolderWithoutLinks(const QString& source, const QString& target, QStringList& unflushed)
{
    const QFileInfo info(source);
    if (info.isSymLink() || !info.isDir() || !QDir().mkpath(target))
        return false;
    // One failed entry does not stop the rest. In the lines below the call stands to the left of
    // && so that it still runs once copiedAll is false; the other way round, the first failure
    // would skip all later entries.
    bool copiedAll = true;
    for (const QFileInfo& entry :
        QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString destination = QDir(target).filePath(entry.fileName());
        // A link is passed over without counting as a failure. A folder with two files and one
        // link gives two copies and true.
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
            copiedAll = copyFolderWithoutLinks(entry.filePath(), destination, unflushed) && copiedAll;
        else if (entry.isFile() && !QFileInfo::exists(destination))
            copiedAll = copyPlainFile(entry.filePath(), destination, unflushed) && copiedAll;
    }
    return copiedAll;
}

// Files are taken only from a package's own folders, never through a link.
bool packageFoldersAreReal(const QString& projectPath)
{
    // Checks the package folder itself and the two folders on the way to the item files. The
    // folder of a single item is checked in copyItem, when its turn comes.
    const QDir package(projectPath);
    for (const char* folder : {"Files", "Files/Data"}) {
        if (QFileInfo(package.filePath(QString::fromLatin1(folder))).isSymLink())
            return false;
    }
    return QFileInfo(projectPath).isDir() && !QFileInfo(projectPath).isSymLink();
}

// The tags of the other project's labels that carry no readable colour of their own (its index reader makes
// one up for them): those are never added to this project.
QSet<qint64> labelTagsWithoutColour(const platform::XMLElement& root)
{
    // Reads the raw XML because the parsed label list no longer shows whether a colour was given
    // or made up. An entry with ID 3 and a missing or blank Color puts 3 in the set; an entry
    // without an ID is ignored.
    QSet<qint64> tags;
    for (const platform::XMLElement& settings : root.elementsForName(QStringLiteral("LabelSettings"))) {
        for (const platform::XMLElement& labels : settings.elementsForName(QStringLiteral("Labels"))) {
            for (const platform::XMLElement& entry : labels.elementsForName(QStringLiteral("Label"))) {
                const std::optional<QString> id = PLMXMLElementReading::attribute(entry, QStringLiteral("ID"));
                const std::optional<QString> colour = PLMXMLElementReading::attribute(entry, QStringLiteral("Color"));
                if (id && (!colour || colour->trimmed().isEmpty()))
                    tags.insert(id->toLongLong());
            }
            // Only the first Labels element of the first LabelSettings element counts; this break
            // and the next one end both outer loops after one round.
            break;
        }
        break;
    }
    return tags;
}

} // namespace plmprojectitemscopier

// What one run knows about the other project and what it has changed so far. A drag makes a fresh
// one for each call, while an import keeps one for the copier's life, so tags handed out by single
// translations and by the item copy come from the same counters and working lists.
struct PLMProjectItemsCopier::Tables {
    QString oldProjectPath;
    // False when the package or its file folders are links, when the package is missing, or when
    // it is the target project itself. Metadata is still translated then, but no item files or
    // snapshots are copied.
    bool filesReadable = false;
    // Unset and empty mean different things. Unset says that keyword references carry titles; a
    // list, even an empty one, says that they carry identifiers to be looked up in it.
    std::optional<PLMKeywordList> oldKeywords;
    // Unset means the list could not be read. Tags of zero or more then have no translation, and
    // the target's list is not written back.
    std::optional<QVariantList> oldLabels;
    std::optional<QVariantList> oldStatuses;
    QVariantList oldCustomMetaData;
    QHash<QString, QString> oldSectionTypes; // identifier -> name
    QHash<QString, QString> currentSectionTypes; // name -> identifier
    QHash<QString, QVariantMap> oldStyles; // UUID -> Name, isParaStyle
    QHash<QString, QVariantMap> currentStyles; // name -> UUID, isParaStyle
    // Working copies that start as the target's own lists and only get longer. The model sees the
    // additions when writeGrownLists runs, so until then a new label or status can be found here
    // but not in the model.
    QVariantList updatedLabels;
    QVariantList updatedStatuses;
    // The tag for the next entry added. It is read from the model once and counted up here,
    // because the model does not yet know of entries waiting in the working lists.
    qint64 nextLabelTag = 0;
    qint64 nextStatusTag = 0;
    // Old UUID to new UUID. An import records only items whose UUID changed, a drag records each
    // copied item. Bookmarks and links are re-pointed from this table after all items are copied,
    // since an item may refer to one that comes later.
    QHash<QString, QString> uuidChanges;
    bool snapshotsFolderMade = false;
    QVariantList oldProjectBookmarks;
    // Only the styles from the package's own file. The fallback lists used for translating UUIDs
    // do not appear here, so this stays empty when the package has no readable styles file.
    JXStyleList otherStyleList;
};

// Makes a copier for dragged items. It has no tables of its own, so the methods that read
// m_tables, such as importBinderDocuments, the single translations and finish, need the other
// constructor.
PLMProjectItemsCopier::PLMProjectItemsCopier(PLMProjectPort& target)
    : m_target(target)
{
}

// Makes a copier for an import. The keep-UUID flag must be set before readTables runs in the body,
// because that method uses it to decide what a missing keyword tree means.
PLMProjectItemsCopier::PLMProjectItemsCopier(
    PLMProjectPort& target, const QString& oldProjectPath, const platform::XMLElement& root)
    : m_target(target)
    , m_tables(std::make_unique<Tables>())
    , m_keepsFreeUniqueIDs(true)
{
    readTables(oldProjectPath, root, *m_tables);
}

PLMProjectItemsCopier::~PLMProjectItemsCopier() = default;

void PLMProjectItemsCopier::readTables(const QString& oldProjectPath, const platform::XMLElement& root, Tables& tables)
{
    using namespace plmprojectitemscopier;
    tables.oldProjectPath = oldProjectPath;
    // Both paths are made canonical before they are compared, so the target's own package is
    // recognised even when it is reached by another spelling or through a linked parent folder.
    tables.filesReadable = packageFoldersAreReal(oldProjectPath)
        && QDir(oldProjectPath).canonicalPath() != QDir(PLMProjectPathPort::of(m_target).projectPath()).canonicalPath();

    // The other project's lists, all or none.
    try {
        if (!root.isNull()) {
            tables.oldKeywords = PLMProjectListsXML::keywordsFromPlumenerProjectXMLElement(root);
            // Only an import knows when the other project has no keyword tree (its references then name
            // keywords by title); a drag's copies always carry identifiers.
            if (!tables.oldKeywords && !m_keepsFreeUniqueIDs)
                tables.oldKeywords = PLMKeywordList();
            // The title and default tag are not needed here, so null is passed for both results.
            tables.oldLabels = PLMProjectListsXML::labelListFromPlumenerProjectXMLElement_labelTitle_defaultTag(
                root, nullptr, nullptr);
            if (tables.oldLabels) {
                // Takes the made-up colour away again. translatedTag refuses to add a label
                // without a valid colour, so such a label is matched when this project has one of
                // the same name and otherwise counts as unknown.
                const QSet<qint64> colourless = labelTagsWithoutColour(root);
                for (QVariant& entry : *tables.oldLabels) {
                    QVariantMap map = entry.toMap();
                    if (colourless.contains(map.value(PLMLabelTag).toLongLong())) {
                        map.remove(PLMLabelColor);
                        entry = map;
                    }
                }
            }
            tables.oldStatuses = PLMProjectListsXML::statusListFromPlumenerProjectXMLElement_statusTitle_defaultTag(
                root, nullptr, nullptr);
            tables.oldCustomMetaData
                = PLMProjectListsXML::customMetaDataListFromPlumenerProjectXMLElement(root).value_or(QVariantList());
            const QVariantList types
                = PLMProjectListsXML::sectionTypesFromPlumenerProjectXMLElement_folderTypes_containerTypes_textTypes(
                    root, nullptr, nullptr, nullptr)
                      .value_or(QVariantList());
            // A type needs both an identifier and a name to be of use: the identifier is what
            // items store, and the name is what finds the matching type in the target.
            for (const QVariant& entry : types) {
                const QVariantMap type = entry.toMap();
                const QString identifier = type.value(QStringLiteral("Identifier")).toString();
                const QString name = type.value(QStringLiteral("Name")).toString();
                if (!identifier.isEmpty() && !name.isEmpty())
                    tables.oldSectionTypes.insert(identifier, name);
            }
            tables.oldProjectBookmarks
                = PLMProjectElementsXML::projectBookmarksFromPlumenerProjectXMLElement(root).value_or(QVariantList());
        }
    } catch (const std::exception&) {
        tables.oldKeywords.reset();
        tables.oldLabels.reset();
        tables.oldStatuses.reset();
        tables.oldCustomMetaData.clear();
        tables.oldSectionTypes.clear();
        tables.oldProjectBookmarks.clear();
    }

    tables.currentStyles = targetStylesByName(PLMProjectModelsPort::of(m_target).stylesManager().styles());
    if (tables.filesReadable) {
        if (std::optional<JXStyleList> styles
            = JXStylesManager::stylesFromXMLAtURL(QDir(oldProjectPath).filePath(QStringLiteral("Files/styles.xml"))))
            tables.otherStyleList = *styles;
    }
    // Only styles whose name the target also has get into the map. The UUIDs of other styles stay
    // as they are in the copied styles files.
    for (const JXStyleRef& style : sourceStyles(oldProjectPath)) {
        if (style && tables.currentStyles.contains(style->name()))
            tables.oldStyles.insert(style->uuid(),
                {{QStringLiteral("Name"), style->name()}, {QStringLiteral("isParaStyle"), !style->isCharacterStyle()}});
    }
    // Starting from the target's full list lets writeGrownLists tell by size alone whether
    // something was added, and lets it hand the model a complete list.
    if (tables.oldLabels)
        tables.updatedLabels = PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().labelList();
    if (tables.oldStatuses)
        tables.updatedStatuses = PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().statusList();
    tables.nextLabelTag = PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().nextUsableLabelTag();
    tables.nextStatusTag = PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().nextUsableStatusTag();
    // The map runs the opposite way from the other project's: name to identifier. When two types
    // here share a name, the first one is taken.
    for (const QVariant& entry : PLMProjectMetadataModelsPort::of(m_target).sectionTypesModel().sectionTypes()) {
        const QVariantMap type = entry.toMap();
        const QString name = type.value(QStringLiteral("Name")).toString();
        if (!name.isEmpty() && !tables.currentSectionTypes.contains(name))
            tables.currentSectionTypes.insert(name, type.value(QStringLiteral("Identifier")).toString());
    }
}

// Writes back only a list that got longer. With 5 labels in the model and 7 in the working list,
// the 7 are set; with equal sizes the model is left alone. It must run after the translations
// whose new tags it is to store, or items would carry tags that the model does not know.
void PLMProjectItemsCopier::writeGrownLists(Tables& tables)
{
    if (tables.oldLabels
        && tables.updatedLabels.size()
            > PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().labelList().size())
        PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().setLabelList(tables.updatedLabels);
    if (tables.oldStatuses
        && tables.updatedStatuses.size()
            > PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().statusList().size())
        PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().setStatusList(tables.updatedStatuses);
}

// Used for items dragged in: each one gets a new UUID when the copier was made without tables. The
// items must still carry their old UUIDs and old metadata on entry, as both are looked up in the
// other project. Returns the items whose files could not all be copied, as "title (new UUID)"; the
// left-out links are kept apart, since they are no failures.
QStringList PLMProjectItemsCopier::copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
    const PLMBinderDocumentList& items, const QString& oldProjectPath, const QString& newProjectPath)
{
    Q_UNUSED(newProjectPath);
    m_failedItems.clear();
    m_leftOutLinks.clear();
    if (items.isEmpty())
        return {};
    Tables tables;
    platform::XMLElement root;
    const QString index = PLMProjectSavingPort::firstExistingPlumXMLFileForProjectPath(oldProjectPath);
    if (!index.isEmpty()) {
        // The other project may be open here with its last save still being written on the writer's thread.
        PLMIndexFileWriter::finishWritesToPath(index);
        try {
            // An index that cannot be read leaves the root null. The lists then stay unset, so in
            // a drag keywords and section types end up empty and labels and statuses become -1,
            // but the files are still copied.
            root = PLMProjectIndex::plumenerProjectXMLElementFromFile(index);
        } catch (const std::exception&) {
            root = platform::XMLElement();
        }
    }
    readTables(oldProjectPath, root, tables);

    for (const PLMBinderDocumentPointer& item : items)
        copyItem(item, tables);
    // The flush comes before the links are updated, so it covers the files as copied. The files
    // that get new links are written again below by an atomic write of their own.
    flushCopiedFiles();
    writeGrownLists(tables);

    // The list passed in may hold only top-level items, while copyItem went through their children
    // too. Bookmarks, links and search strings need the whole set.
    const PLMBinderDocumentList all = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items);
    for (const PLMBinderDocumentPointer& item : all)
        item->updateInternalBookmarks(tables.uuidChanges);
    updatePlumenerLinksInCopiedBinderDocuments_binderUUIDChanges(all, tables.uuidChanges);
    for (const PLMBinderDocumentPointer& item : all)
        PLMProjectSearchStringsPort::of(m_target).rebuildSearchIndexStringsOfBinderDocument(item);
    PLMProjectChangesPort::of(m_target).setHasChanges(true);
    return m_failedItems;
}

// Needs the constructor that reads the tables. The reached callback is asked before each item's
// files and may be empty; once it returns false it is not asked again, and the remaining items get
// their UUIDs and translated metadata but no files. Returns the UUIDs that changed, old to new;
// items that kept theirs are not in it.
QHash<QString, QString> PLMProjectItemsCopier::importBinderDocuments(const PLMBinderDocumentList& topLevelItems,
    const std::function<bool(const PLMBinderDocumentPointer&)>& reached,
    const std::function<void(const QString&)>& phase)
{
    m_failedItems.clear();
    m_leftOutLinks.clear();
    m_reached = reached;
    // Set again for each import, since an earlier one that was stopped has left it false.
    m_copiesFiles = true;
    Tables& tables = *m_tables;
    for (const PLMBinderDocumentPointer& item : topLevelItems)
        copyItem(item, tables);
    flushCopiedFiles();
    writeGrownLists(tables);
    m_reached = nullptr;

    // Every imported text is visited: an item that kept its UUID may still link to one that had to change.
    const PLMBinderDocumentList all = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(topLevelItems);
    if (phase)
        phase(platform::localized("Updating bookmarks..."));
    for (const PLMBinderDocumentPointer& item : all)
        item->updateInternalBookmarks(tables.uuidChanges);
    if (phase)
        phase(platform::localized("Updating internal document links..."));
    // Without changed UUIDs each link still names the right item, so the RTF files need not be
    // read at all.
    if (!tables.uuidChanges.isEmpty())
        updatePlumenerLinksInCopiedBinderDocuments_binderUUIDChanges(all, tables.uuidChanges);
    for (const PLMBinderDocumentPointer& item : all)
        PLMProjectSearchStringsPort::of(m_target).rebuildSearchIndexStringsOfBinderDocument(item);

    // The other project's own bookmarks are added only when the file copying was not stopped on
    // the way.
    if (m_copiesFiles && !tables.oldProjectBookmarks.isEmpty()) {
        QVariantList bookmarks = PLMProjectBookmarkListPort::of(m_target).projectBookmarks();
        bool added = false;
        for (const QVariant& entry : std::as_const(tables.oldProjectBookmarks)) {
            QVariantMap bookmark = entry.toMap();
            const QString uuid = bookmark.value(QStringLiteral("DocumentUUID")).toString();
            // The UUID must be changed before the comparison below. If A became B, a bookmark to A
            // is compared as one to B; compared unchanged, it would miss an equal entry already in
            // the list and be added twice.
            if (!uuid.isEmpty() && tables.uuidChanges.contains(uuid))
                bookmark.insert(QStringLiteral("DocumentUUID"), tables.uuidChanges.value(uuid));
            if (bookmarks.contains(bookmark))
                continue;
            bookmarks.append(bookmark);
            added = true;
        }
        if (added) {
            PLMProjectBookmarkListPort::of(m_target).setProjectBookmarks(bookmarks);
            platform::NotificationCenter::defaultCenter().post(
                PLMProjectBookmarksWereUpdatedNotification, PLMProjectNotificationObject(m_target));
        }
    }
    PLMProjectChangesPort::of(m_target).setHasChanges(true);
    return tables.uuidChanges;
}

// Translates a single tag for callers outside the item copy. It may add an entry to the working
// list and return its new tag, so finish() has to be called afterwards to store that entry.
// NotFound means there is no translation; negative tags come back unchanged.
qint64 PLMProjectItemsCopier::labelTagForOtherTag(qint64 tag)
{
    return translatedTag(tag, true, *m_tables).value_or(NotFound);
}

qint64 PLMProjectItemsCopier::statusTagForOtherTag(qint64 tag)
{
    return translatedTag(tag, false, *m_tables).value_or(NotFound);
}

qint64 PLMProjectItemsCopier::defaultLabelTag() const
{
    return PLMBinderMetadataPort::of(m_target).defaultLabelTag();
}

qint64 PLMProjectItemsCopier::defaultStatusTag() const
{
    return PLMBinderMetadataPort::of(m_target).defaultStatusTag();
}

QVariantList PLMProjectItemsCopier::keywordsForOtherKeywords(const QVariantList& keywords)
{
    return documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(keywords, m_tables->oldKeywords);
}

// Goes from identifier to name in the other project and from name to identifier in this one. The
// result is empty when either step finds nothing.
QString PLMProjectItemsCopier::sectionTypeForOtherSectionType(const QString& identifier) const
{
    const QString name = m_tables->oldSectionTypes.value(identifier);
    return name.isEmpty() ? QString() : m_tables->currentSectionTypes.value(name);
}

QVariantMap PLMProjectItemsCopier::customMetaDataForOtherCustomMetaData(const QVariantMap& metaData)
{
    return PLMProjectMetadataModelsPort::of(m_target)
        .documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
            metaData, m_tables->oldCustomMetaData, true);
}

JXStyleList PLMProjectItemsCopier::otherStyles() const
{
    return m_tables->otherStyleList;
}

QVariantList PLMProjectItemsCopier::otherProjectBookmarks() const
{
    return m_tables->oldProjectBookmarks;
}

// Stores labels and statuses that single translations added after, or without, an import of items.
// It does nothing for a list that has not grown beyond the model's.
void PLMProjectItemsCopier::finish()
{
    writeGrownLists(*m_tables);
}

// Finds a tag in this order: the target's entry of the same name, then an entry added earlier in
// this run, then a new entry. Suppose tag 7 is "Draft 2", unknown here, and the next free tag is
// 12: the first item adds it as 12 and the counter goes to 13, the second item finds OriginalTag 7
// and gets 12 again. No value means that the tag could not be translated, and the caller picks the
// fallback.
std::optional<qint64> PLMProjectItemsCopier::translatedTag(qint64 tag, bool label, Tables& tables) const
{
    using namespace plmprojectitemscopier;
    // Negative tags stand for no entry in the list, so there is nothing to look up and they pass
    // through.
    if (tag < 0)
        return tag;
    const std::optional<QVariantList>& source = label ? tables.oldLabels : tables.oldStatuses;
    if (!source)
        return std::nullopt;
    const qsizetype position = label ? PLMLabelAndStatusModel::labelIndexForTag_inLabelList(tag, *source)
                                     : PLMLabelAndStatusModel::statusIndexForTag_inStatusList(tag, *source);
    if (position < 0 || position >= source->size())
        return std::nullopt;
    const QVariantMap entry = source->at(position).toMap();
    const QString& nameKey = label ? PLMLabelName : PLMStatusName;
    const QString& tagKey = label ? PLMLabelTag : PLMStatusTag;
    const QString name = entry.value(nameKey).toString();
    const qint64 found = label
        ? PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().tagForLabelName(name)
        : PLMProjectMetadataModelsPort::of(m_target).labelAndStatusModel().tagForStatusName(name);
    if (found != PLMLabelAndStatusModel::NotFound)
        return found;
    QVariantList& working = label ? tables.updatedLabels : tables.updatedStatuses;
    // The model does not hold these entries yet, so the name lookup above cannot find them. The
    // key is tested as well as its value because an entry without it would read as 0 and be taken
    // for the other project's tag 0.
    for (const QVariant& added : std::as_const(working)) {
        const QVariantMap map = added.toMap();
        if (map.contains(OriginalTagKey) && map.value(OriginalTagKey).toLongLong() == tag)
            return map.value(tagKey).toLongLong();
    }
    if (name.isEmpty())
        return std::nullopt;
    qint64& next = label ? tables.nextLabelTag : tables.nextStatusTag;
    QVariantMap added {{nameKey, name}, {tagKey, next}, {OriginalTagKey, tag}};
    if (label) {
        const QVariant colour = entry.value(PLMLabelColor);
        // This return comes before the entry is appended and the counter raised, so a label that
        // is turned down leaves no gap in the tags.
        if (!colour.isValid() || !colour.value<QColor>().isValid())
            return std::nullopt;
        added.insert(PLMLabelColor, colour);
    }
    working.append(added);
    return next++;
}

void PLMProjectItemsCopier::flushCopiedFiles()
{
    // All copies wait for the disk together, on a few threads: flushes that run at the same time mostly
    // share the file system's journal commits, where one after another each waits for its own.
    const QStringList files = std::exchange(m_unflushedItemFiles, {});
    const QStringList owners = std::exchange(m_unflushedItems, {});
    // Chars rather than bools, because std::vector<bool> packs several values into one byte and
    // threads writing neighbouring results would then race. Here each index has its own byte.
    std::vector<char> flushed(size_t(files.size()), 0);
    PLMParallelWork::forEachIndex(
        flushed.size(),
        [&](size_t index) { flushed[index] = platform::synchronizeFileAtPath(files.at(qsizetype(index))); },
        [](size_t, std::ptrdiff_t) {});
    // Failures are gathered after the parallel part, on one thread, so m_failedItems needs no
    // lock. An item is listed once even if several of its files failed or the copy had already
    // failed.
    for (size_t index = 0; index < flushed.size(); ++index) {
        const QString& owner = owners.at(qsizetype(index));
        if (flushed[index] || m_failedItems.contains(owner))
            continue;
        qWarning("*** Error: the copy %s could not be written to the disk.", qPrintable(files.at(qsizetype(index))));
        m_failedItems.append(owner);
    }
}

// Uses the title of the item being copied, so copyItem must have set m_currentItemTitle before the
// first file is looked at.
void PLMProjectItemsCopier::noteLeftOutLink(const QString& link)
{
    const QFileInfo info(link);
    const QString title = m_currentItemTitle.isEmpty() ? platform::localized("Untitled Document") : m_currentItemTitle;
    m_leftOutLinks.append(
        platform::localized("\u201C%1\u201D: %2 (a link to %3)").arg(title, info.fileName(), info.symLinkTarget()));
    qWarning("Left out of the import: %s is a link to %s.", qPrintable(link), qPrintable(info.symLinkTarget()));
}

// True also when there was nothing to copy: an item without notes or synopsis is not a failure. A
// real failure is kept in m_currentItemFailed as well, so copyItem can ignore the result and
// report the item once at its end.
bool PLMProjectItemsCopier::copyFileIfPresent(const QString& source, const QString& target)
{
    const QFileInfo info(source);
    // A link would bring in whatever it leads to on this computer.
    if (info.isSymLink()) {
        noteLeftOutLink(source);
        return true;
    }
    if (!info.exists() || !info.isFile())
        return true;
    // copyPlainFile refuses a target that exists, so a file already standing there has to go
    // first.
    QFile::remove(target);
    if (plmprojectitemscopier::copyPlainFile(source, target, m_unflushedItemFiles))
        return true;
    m_currentItemFailed = true;
    return false;
}

// Makes one item the target's own and then does the same for its children, parent first. The order
// inside matters: the old UUID is saved, the new one is assigned, and only then are paths worked
// out, because the source folder goes by the old UUID and the target folder by the item as it is
// now. A null item is passed over.
void PLMProjectItemsCopier::copyItem(const PLMBinderDocumentPointer& item, Tables& tables)
{
    using namespace plmprojectitemscopier;
    if (!item)
        return;
    const QString oldUUID = item->uniqueID();
    if (m_keepsFreeUniqueIDs) {
        if (m_reached && m_copiesFiles && !m_reached(item))
            m_copiesFiles = false;
        // Not in the tree yet: the UUID stays unless it is no UUID or this project has an item of it.
        if (PLMBinderTree* binder = PLMProjectBinderPort::of(m_target).binderController()) {
            if (PLMBinderIdentifiers::isValidItemIdentifier(oldUUID) && !binder->binderDocumentForUniqueID(oldUUID))
                binder->assignUniqueID_toBinderDocument(oldUUID, item);
            else
                binder->assignNewUniqueIDToBinderDocument(item);
        }
        // An item that kept its UUID needs no entry, since references to it are still right.
        if (item->uniqueID() != oldUUID)
            tables.uuidChanges.insert(oldUUID, item->uniqueID());
    } else {
        if (PLMBinderTree* binder = PLMProjectBinderPort::of(m_target).binderController())
            binder->assignNewUniqueIDToBinderDocument(item);
        // Recorded for each copy, because the original may live on in the other project and links
        // among the copies must lead to the copies.
        tables.uuidChanges.insert(oldUUID, item->uniqueID());
    }
    const QString newUUID = item->uniqueID();

    // An import passes the list on as it is, so an unset one selects references by title. In a
    // drag an unset list becomes an empty one: references are then read as identifiers, none is
    // found, and the copy has no keywords.
    item->setKeywords(documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(
        item->keywords(), m_keepsFreeUniqueIDs ? tables.oldKeywords : tables.oldKeywords.value_or(PLMKeywordList())));
    if (!item->sectionType().isEmpty()) {
        const QString name = tables.oldSectionTypes.value(item->sectionType());
        item->setSectionType(name.isEmpty() ? QString() : tables.currentSectionTypes.value(name));
    }
    // When no translation is found, an import falls back to this project's default tag and a drag
    // to -1. The same holds for the status below.
    item->setLabel(
        translatedTag(item->label(), true, tables)
            .value_or(m_keepsFreeUniqueIDs ? PLMBinderMetadataPort::of(m_target).defaultLabelTag() : qint64(-1)));
    item->setStatus(
        translatedTag(item->status(), false, tables)
            .value_or(m_keepsFreeUniqueIDs ? PLMBinderMetadataPort::of(m_target).defaultStatusTag() : qint64(-1)));
    item->setCustomMetaData(
        PLMProjectMetadataModelsPort::of(m_target)
            .documentCustomMetaDataMatchingCurrentProjectSettingsFromDocumentMetaData_oldProjectCustomMetaDataList_addMissingListItemsIfNecessary(
                item->customMetaData(), tables.oldCustomMetaData, true));

    // Both members describe the current item and are read by the file helpers, so they are set
    // before any file is touched and again for each child.
    m_currentItemFailed = false;
    m_currentItemTitle = item->title();
    const bool folderIsLink = QFileInfo(sourceItemFolder(tables.oldProjectPath, oldUUID)).isSymLink();
    if (folderIsLink && tables.filesReadable && m_copiesFiles)
        noteLeftOutLink(sourceItemFolder(tables.oldProjectPath, oldUUID));
    // The old UUID becomes a folder name in the source path, so files are taken only when it has
    // the form of an item identifier. Items that fail a condition here still keep the metadata
    // translated above.
    if (tables.filesReadable && m_copiesFiles && !folderIsLink
        && PLMBinderIdentifiers::isValidItemIdentifier(oldUUID)) {
        PLMBinderProjectPort::of(m_target).createDocumentContainerForUUIDIfNecessary(newUUID);
        const QDir source(sourceItemFolder(tables.oldProjectPath, oldUUID));
        const QDir target(PLMItemFilesPort::of(m_target).documentContainerPathForBinderDocument(item));
        // Styles files go their own way because their UUIDs are changed while copying. They are
        // written atomically instead of being added to the list of files to flush. A missing file
        // is fine; a link is noted and left out, even one that leads nowhere, as it is tested
        // before exists().
        const auto copyStyles = [&](const QString& name) {
            const QFileInfo info(source.filePath(name));
            if (info.isSymLink())
                noteLeftOutLink(info.filePath());
            if (!info.exists() || info.isSymLink() || !info.isFile())
                return;
            if (!copyAndUpdateStylesFileFrom_to_oldStylesUUIDMap_currentStylesTitleMap(
                    info.filePath(), target.filePath(name), tables.oldStyles, tables.currentStyles))
                m_currentItemFailed = true;
        };
        // Text items keep their text in content.rtf with comments and styles beside it. Other
        // items have a single content file named by their extension, and one without an extension
        // has no content file to copy.
        if (item->isTextType()) {
            copyFileIfPresent(
                source.filePath(QStringLiteral("content.rtf")), target.filePath(QStringLiteral("content.rtf")));
            const QFileInfo comments(source.filePath(QStringLiteral("content.comments")));
            if (comments.isSymLink())
                noteLeftOutLink(comments.filePath());
            if (comments.exists() && !comments.isSymLink()
                && !PLMItemFilesPort::
                       copyCommentsForBinderDocumentWithOldUniqueID_newUniqueID_fromProjectURL_toProjectURL(oldUUID,
                           newUUID, QUrl::fromLocalFile(tables.oldProjectPath),
                           QUrl::fromLocalFile(PLMProjectPathPort::of(m_target).projectPath())))
                m_currentItemFailed = true;
            copyStyles(QStringLiteral("content.styles"));
        } else if (!item->pathExtension().isEmpty()) {
            const QString name = QStringLiteral("content.") + item->pathExtension();
            copyFileIfPresent(source.filePath(name), target.filePath(name));
        }
        for (const char* name : {"notes.rtf", "synopsis.txt"})
            copyFileIfPresent(source.filePath(QString::fromLatin1(name)), target.filePath(QString::fromLatin1(name)));
        copyStyles(QStringLiteral("notes.styles"));
        if (!item->indexCardImagePathExtension().isEmpty()) {
            const QString name = QStringLiteral("card-image.") + item->indexCardImagePathExtension();
            copyFileIfPresent(source.filePath(name), target.filePath(name));
        }
        const QDir snapshotsRoot(QDir(tables.oldProjectPath).filePath(QStringLiteral("Snapshots")));
        const QString snapshots = snapshotsRoot.filePath(QStringLiteral("%1.snapshots").arg(oldUUID));
        // Checks that the folder of all snapshots is no link before anything is read through it.
        // copyFolderWithoutLinks does the same for the item's own snapshots folder and for what
        // lies inside.
        if (QFileInfo(snapshots).isDir() && !QFileInfo(snapshotsRoot.path()).isSymLink()) {
            if (!tables.snapshotsFolderMade) {
                PLMProjectSnapshotsPort::of(m_target).createSnapshotsDirectoryIfNecessary();
                tables.snapshotsFolderMade = true;
            }
            if (!copyFolderWithoutLinks(snapshots,
                    PLMMetadataProjectPort::of(m_target).pathOfSnapshotsArchiveForBinderDocument(*item),
                    m_unflushedItemFiles))
                m_currentItemFailed = true;
        }
    }
    const QString itemName = QStringLiteral("%1 (%2)").arg(item->title(), newUUID);
    // Gives the files just added this item as owner, filling up to the length of the file list. If
    // the first item copied 3 files and this one 2, the names grow from 3 to 5 and the last two
    // are this item's. It has to happen before the children are copied, or their files would be
    // counted in.
    if (m_unflushedItemFiles.size() > m_unflushedItems.size())
        m_unflushedItems.resize(m_unflushedItemFiles.size(), itemName);
    if (m_currentItemFailed) {
        qWarning("*** Error: could not copy every file of \"%s\" (%s) from %s.", qPrintable(item->title()),
            qPrintable(oldUUID), qPrintable(tables.oldProjectPath));
        // The same text is used as the owner name above, which is how flushCopiedFiles sees that
        // the item is already listed.
        m_failedItems.append(itemName);
    }
    for (const PLMBinderDocumentPointer& child : item->binderChildren())
        copyItem(child, tables);
}

// For callers that have a list: wrapping it means that even an empty one is read as "references
// are identifiers", not as references by title.
QVariantList PLMProjectItemsCopier::documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(
    const QVariantList& keywords, const PLMKeywordList& oldKeywords)
{
    return documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(
        keywords, std::optional<PLMKeywordList>(oldKeywords));
}

// Turns keyword references of the other project into references to this project's keywords by way
// of the title, in the order given. The input is either identifiers, plain or in a map, or maps
// with a title; the result is always maps with an identifier. Keywords that cannot be found or
// have no title are dropped.
QVariantList PLMProjectItemsCopier::documentKeywordsFromOtherProjectDocumentKeywords_oldProjectKeywords(
    const QVariantList& keywords, const std::optional<PLMKeywordList>& oldKeywords)
{
    static const QString titleKey = QStringLiteral("keyword");
    if (keywords.isEmpty())
        return {};
    // The first reference tells the form; one of the other form means the list cannot be trusted.
    const QVariant& first = keywords.first();
    if (oldKeywords) {
        const bool isID = first.typeId() == QMetaType::QVariantMap ? first.toMap().value(PLMKeywordIDKey).isValid()
                                                                   : first.canConvert<qint64>();
        if (!isID)
            return {};
    } else if (first.typeId() != QMetaType::QVariantMap
        || first.toMap().value(titleKey).typeId() != QMetaType::QString) {
        return {};
    }
    QVariantList result;
    // Two old keywords may share a title and so lead to one keyword here. If 3 and 8 are both
    // "Hero" and "Hero" is 41 in the target, the result holds 41 once.
    QList<qint64> taken;
    // The target's own pasteboard services make the keywords it lacks.
    PLMBinderPasteboardPort& pasteboard = PLMImportProjectPort::of(m_target).itemFiles();
    for (const QVariant& reference : keywords) {
        QString title;
        QColor colour;
        if (oldKeywords) {
            // A map without the identifier key gives -1 instead of the 0 that an empty value would
            // turn into, so it is not mistaken for a keyword with identifier 0.
            const qint64 id = reference.typeId() == QMetaType::QVariantMap
                ? reference.toMap().value(PLMKeywordIDKey, qint64(-1)).toLongLong()
                : reference.toLongLong();
            const PLMKeywordPointer old = PLMKeyword::keywordWithID_inKeywordsArray(id, *oldKeywords);
            if (!old)
                continue;
            title = old->title();
            colour = old->color();
        } else {
            title = reference.toMap().value(titleKey).toString();
        }
        if (title.isEmpty())
            continue;
        // With references by title there is no old keyword to take a colour from, so the colour
        // passed is an invalid QColor.
        const std::optional<qint64> found
            = pasteboard.keywordIDWithTitle_creatingIfNecessary_preferredColor(title, colour);
        if (found && !taken.contains(*found)) {
            taken.append(*found);
            result.append(QVariantMap {{PLMKeywordIDKey, *found}});
        }
    }
    return result;
}

// Copies a styles file and swaps the other project's style UUIDs for those of the target's styles
// with the same name. If "Body" is A1 there and B7 here, A1 becomes B7. The file is handled as
// plain text, so its layout does not matter. Returns false when the source cannot be read or the
// target cannot be written.
bool PLMProjectItemsCopier::copyAndUpdateStylesFileFrom_to_oldStylesUUIDMap_currentStylesTitleMap(const QString& source,
    const QString& target, const QHash<QString, QVariantMap>& oldStyles,
    const QHash<QString, QVariantMap>& currentStyles)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    QString text = QString::fromUtf8(bytes);
    // Bytes that are not valid UTF-8 do not survive the way to QString and back. Such a file is
    // copied byte for byte without translation, since writing the decoded text would damage it.
    if (text.toUtf8() != bytes) {
        QFile::remove(target);
        return platform::copyRegularFile(source, target);
    }
    for (auto it = oldStyles.cbegin(); it != oldStyles.cend(); ++it) {
        const qsizetype at = text.indexOf(it.key());
        if (at < 0)
            continue;
        const QVariantMap current = currentStyles.value(it.value().value(QStringLiteral("Name")).toString());
        if (current.isEmpty())
            continue;
        // A paragraph style and a character style may have the same name. Swapping one for the
        // other would change what the text refers to, so the old UUID stays.
        if (current.value(QStringLiteral("isParaStyle")).toBool()
            != it.value().value(QStringLiteral("isParaStyle")).toBool())
            continue;
        text.replace(at, it.key().size(), current.value(QStringLiteral("UUID")).toString());
    }
    return platform::writeDataToFileAtomically(text.toUtf8(), target);
}

QByteArray PLMProjectItemsCopier::rtfWithUpdatedPlumenerLinks(
    const QByteArray& rtf, const QHash<QString, QString>& uuidChanges, qsizetype* replaced)
{
    static const QByteArray field = QByteArrayLiteral("fldinst{hyperlink \"plumlnk://");
    // Only the search uses the lowercase copy, so the field is found in any case. Lowercasing a
    // byte array keeps its length, so positions found in it also hold for the original, from which
    // the output is taken.
    const QByteArray lower = rtf.toLower();
    QByteArray result;
    qsizetype count = 0;
    qsizetype from = 0;
    for (qsizetype at = lower.indexOf(field); at >= 0; at = lower.indexOf(field, from)) {
        const qsizetype start = at + field.size();
        const qsizetype end = rtf.indexOf("\"}", start);
        // A link without its closing quote and brace ends the search; the append after the loop
        // then carries over everything from the last copied position.
        if (end < 0)
            break;
        const QString uuid = QString::fromLatin1(rtf.mid(start, end - start));
        result += rtf.mid(from, start - from);
        const auto change = uuidChanges.constFind(uuid);
        if (change != uuidChanges.cend()) {
            result += change.value().toLatin1();
            ++count;
        } else {
            result += rtf.mid(start, end - start);
        }
        // The next round starts at the closing quote, which has not been copied yet, so it goes
        // out with the next piece or with the tail.
        from = end;
    }
    result += rtf.mid(from);
    if (replaced)
        *replaced = count;
    return result;
}

void PLMProjectItemsCopier::updatePlumenerLinksInCopiedBinderDocuments_binderUUIDChanges(
    const PLMBinderDocumentList& allCopies, const QHash<QString, QString>& uuidChanges)
{
    if (allCopies.size() < 2)
        return;
    for (const PLMBinderDocumentPointer& item : allCopies) {
        QStringList paths;
        const QDir folder(PLMItemFilesPort::of(m_target).documentContainerPathForBinderDocument(item));
        // Notes can hold links whatever the item's type, but only text items have RTF as their
        // content. A file that does not exist fails to open below and is skipped.
        if (item->isTextType())
            paths.append(folder.filePath(QStringLiteral("content.rtf")));
        paths.append(folder.filePath(QStringLiteral("notes.rtf")));
        for (const QString& path : std::as_const(paths)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray rtf = file.readAll();
            file.close();
            qsizetype replaced = 0;
            const QByteArray updated = rtfWithUpdatedPlumenerLinks(rtf, uuidChanges, &replaced);
            // A file without a changed link is not written at all. A failed write is logged and
            // the remaining files are still updated.
            if (replaced > 0 && !platform::writeDataToFileAtomically(updated, path))
                qWarning("*** Error: could not update the links of \"%s\" (%s).", qPrintable(item->title()),
                    qPrintable(item->uniqueID()));
        }
    }
}
