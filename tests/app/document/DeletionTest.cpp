// Deleting items completely from an opened project on disk: their folders and snapshots go, and nothing
// outside them; caches, bookmarks and the binder follow.

#include "DocumentTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMProjectSettingsFiles.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <QPainter>
#include <QPdfWriter>

// Its own namespace: the unity batches put it beside tests with helpers of the same names.
namespace deletiontest {

namespace {

// A bookmark to an item of the project names it by "DocumentUUID", whereas one to something
// outside carries a "URLString" instead.
QVariantMap bookmarkTo(const PLMBinderDocumentPointer& item)
{
    return {{QStringLiteral("DocumentUUID"), item->uniqueID()}, {QStringLiteral("Title"), item->title()}};
}

// Counts the notifications of one name from the document.
struct NotificationCount {
    // The callback captures this object's address, so a counter has to stay where it was created
    // and must not be copied or moved. Only notifications posted by the given object are counted.
    NotificationCount(const QString& name, const void* object)
        : token(platform::NotificationCenter::defaultCenter(),
            platform::NotificationCenter::defaultCenter().addObserver(
                name, object, [this](const platform::Notification&) { ++count; }))
    {
    }
    // Members are set up in the order they are declared and destroyed in reverse. With count
    // before token, the counter is zero before the observer is added and still exists while the
    // token is destroyed.
    int count = 0;
    platform::ObserverToken token;
};

} // namespace

class Deletion : public OpenedProjectTest {
protected:
    QString snapshotFolderOf(const PLMBinderDocumentPointer& item) const
    {
        return document->pathOfSnapshotsArchiveForBinderDocument(*item);
    }
};

TEST_F(Deletion, DeletedItemsLoseTheirFilesCachesBookmarksAndPlaceInTheBinder)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer untitled = item(project->untitled);
    const PLMBinderDocumentPointer notes = item(project->notes);
    const PLMBinderDocumentPointer chapter = item(project->chapter);
    // The snapshot gives the scene a snapshot folder to lose. The next two lines open its text
    // storage and mark its text as changed, so there are also a cache and an unsaved state to
    // clear.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(scene, QString(), false));
    document->mainTextStorageForBinderDocument(scene);
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, PLMMainTextChange, false);
    // Two of the three bookmarks point to items about to be deleted. The web address must survive.
    notes->setBookmarks({bookmarkTo(scene), bookmarkTo(chapter),
        QVariantMap {{QStringLiteral("URLString"), QStringLiteral("https://example.org")}}});
    PLMProjectModelsPort::of(*document).projectContents().projectBookmarks = {bookmarkTo(untitled)};
    // The template folder is set to an item that will be deleted, so the deletion has to empty
    // this setting as well.
    PLMProjectModelsPort::of(*document).projectContents().templateFolderUUID = chapter->uniqueID();
    // An action that does nothing is enough to make canUndo() true. Its later false then shows
    // that the undo history was emptied.
    document->undoManager()->registerUndo(this, [] {});
    const QString sceneFolder = document->documentContainerPathForBinderDocument(scene);
    const QString siblingFolder = document->documentContainerPathForBinderDocument(notes);
    // These checks come first because the later ones for missing folders would also pass if the
    // folders had never been there.
    ASSERT_TRUE(QFileInfo(sceneFolder).isDir());
    ASSERT_TRUE(QFileInfo(snapshotFolderOf(scene)).isDir());
    // An item without a folder counts as removed.
    ASSERT_TRUE(QDir(document->documentContainerPathForBinderDocument(chapter)).removeRecursively());

    // The counters are created after the bookmarks were set up, so they count only what the
    // deletion itself posts.
    NotificationCount bookmarksUpdated(PLMBinderDocumentBookmarksWereUpdatedNotification, document.get());
    NotificationCount projectBookmarksUpdated(PLMProjectBookmarksWereUpdatedNotification, document.get());
    NotificationCount completed(PLMBinderDocumentsWereDeletedCompletelyNotification, document.get());
    document->setHasChanges(false);
    // The scene and the untitled item are children of the chapter and are named beside it as well.
    document->deleteBinderDocumentsCompletely(
        PLMMainDocument::flatListOfBinderDocumentsFromList({chapter, scene, untitled}));

    EXPECT_FALSE(QFileInfo::exists(sceneFolder));
    EXPECT_FALSE(QFileInfo::exists(snapshotFolderOf(scene)));
    EXPECT_TRUE(QFileInfo(siblingFolder).isDir());
    // The folder that holds the project's snapshots stays; only the scene's own folder inside it
    // goes.
    EXPECT_TRUE(QFileInfo(QDir(project->builder.path).filePath(QStringLiteral("Snapshots"))).isDir());
    for (const auto& gone : {chapter, scene, untitled}) {
        EXPECT_FALSE(document->binderDocumentForUniqueID(gone->uniqueID())) << gone->title().toStdString();
        // This includes the chapter, whose folder was already missing: having nothing to remove
        // does not keep an item from being recorded as deleted.
        EXPECT_TRUE(document->changeTracker().deletedDocumentUUIDsSinceLastSave().contains(gone->uniqueID()));
        EXPECT_FALSE(document->searchIndexStrings().contains(gone->uniqueID()));
        EXPECT_FALSE(PLMItemTextStoragesPort::of(*document).openTextStorages().contains(gone->uniqueID()));
    }
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).cachedSnapshotSearchIndexStrings().contains(scene->uniqueID()));
    EXPECT_FALSE(PLMProjectSearchIndex::of(*document).updatedSnapshotDocUUIDs().contains(scene->uniqueID()));
    EXPECT_FALSE(document->binderDocumentIsUnsaved(scene));
    EXPECT_EQ(notes->bookmarks().size(), 1) << "only the outside bookmark stays";
    EXPECT_TRUE(PLMProjectModelsPort::of(*document).projectContents().projectBookmarks.isEmpty());
    // Each kind of notification comes once for the whole deletion, although three items went and
    // two bookmarks of the notes were dropped.
    EXPECT_EQ(bookmarksUpdated.count, 1);
    EXPECT_EQ(projectBookmarksUpdated.count, 1);
    EXPECT_EQ(completed.count, 1);
    EXPECT_TRUE(PLMProjectModelsPort::of(*document).projectContents().templateFolderUUID.isEmpty());
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_TRUE(document->hasChanges());
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(Deletion, ARootAmongTheItemsStopsEverything)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    int beeps = 0;
    const auto previous = platform::setBeepHandler([&] { ++beeps; });
    // The scene stands before the trash in the list. That it survives shows that the whole list is
    // checked for root items before anything is removed.
    document->deleteBinderDocumentsCompletely({scene, item(project->builder.trash)});
    // The handler refers to the local counter, so the previous one must be put back before the
    // test ends, or a later beep would write to a variable that no longer exists.
    platform::setBeepHandler(previous);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(document->binderDocumentForUniqueID(scene->uniqueID()));
    EXPECT_TRUE(QFileInfo(document->documentContainerPathForBinderDocument(scene)).isDir());
    EXPECT_FALSE(document->hasChanges());
}

TEST_F(Deletion, ForMobileSyncOnlyFilesCachesAndBookmarksGo)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer notes = item(project->notes);
    notes->setBookmarks({bookmarkTo(scene)});
    NotificationCount completed(PLMBinderDocumentsWereDeletedCompletelyNotification, document.get());
    // With the flag set, the item's files go and its identifier is recorded as deleted, but the
    // item stays in the binder, the document does not count as changed and the completion
    // notification is not posted.
    document->deleteBinderDocumentsCompletely_forMobileSync({scene}, true);
    EXPECT_FALSE(QFileInfo::exists(document->documentContainerPathForBinderDocument(scene)));
    EXPECT_TRUE(document->binderDocumentForUniqueID(scene->uniqueID()));
    EXPECT_TRUE(notes->bookmarks().isEmpty());
    EXPECT_TRUE(document->changeTracker().deletedDocumentUUIDsSinceLastSave().contains(scene->uniqueID()));
    EXPECT_FALSE(document->hasChanges());
    EXPECT_EQ(completed.count, 0);
}

TEST_F(Deletion, OnlyTheItemsOwnFoldersAreEverRemoved)
{
    // Identifiers that could name something else than the item's own folder: the data folder itself, the
    // folder above it, a path elsewhere.
    const QString package = project->builder.path;
    const QString outside = pathFor(QStringLiteral("Outside"));
    documenttest::writeBytes(QDir(outside).filePath(QStringLiteral("keep.txt")), "keep");
    // Taken from Files/Data in the package, ".." is Files and "." is Data itself. Three steps up
    // lead out of the package to the folder beside it, so the third names the same place as the
    // absolute path in the fourth.
    const QStringList identifiers {
        QStringLiteral(".."), QStringLiteral("."), QStringLiteral("../../../Outside"), outside};
    for (const QString& identifier : identifiers) {
        SCOPED_TRACE(identifier.toStdString());
        // Emptied in each round, so that the one alert expected below belongs to this identifier.
        alerts.clear();
        const PLMBinderDocumentPointer odd
            = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::TextType, QStringLiteral("Odd"));
        // The item is never added to the binder. Only its identifier matters, as the item's folder
        // is named after it.
        odd->setUniqueID(identifier);
        document->deleteBinderDocumentsCompletely({odd});
        EXPECT_TRUE(QFileInfo(document->dataFolderPath()).isDir());
        EXPECT_TRUE(QFileInfo::exists(PLMProjectSavingPort::plumXMLPathForProjectPath(package)));
        EXPECT_TRUE(QFileInfo::exists(QDir(outside).filePath(QStringLiteral("keep.txt"))));
        // A refused folder is reported like a failed deletion: one alert, and the identifier is
        // not recorded as deleted.
        EXPECT_EQ(alerts.size(), 1);
        EXPECT_FALSE(document->changeTracker().deletedDocumentUUIDsSinceLastSave().contains(identifier));
    }

    // An item folder that is a link to somewhere else: the link goes, what it points to stays.
    const PLMBinderDocumentPointer scene = item(project->scene);
    const QString sceneFolder = document->documentContainerPathForBinderDocument(scene);
    // The real folder has to go first, because QFile::link does not replace something that already
    // exists.
    ASSERT_TRUE(QDir(sceneFolder).removeRecursively());
    ASSERT_TRUE(QFile::link(outside, sceneFolder));
    document->deleteBinderDocumentsCompletely({scene});
    // isSymLink() looks at the link itself, whereas exists() follows it and would only tell about
    // the target.
    EXPECT_FALSE(QFileInfo(sceneFolder).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(QDir(outside).filePath(QStringLiteral("keep.txt"))));
    EXPECT_FALSE(document->binderDocumentForUniqueID(scene->uniqueID()));
}

TEST_F(Deletion, AnItemWhoseFilesStayIsKeptAndReported)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer notes = item(project->notes);
    const QString sceneFolder = document->documentContainerPathForBinderDocument(scene);
    // Files inside a read-only folder cannot be removed, which makes the scene's deletion fail.
    // The guard has to last until the checks are done.
    ReadOnlyGuard readOnly(sceneFolder);
    REQUIRE_READ_ONLY(readOnly);
    document->mainTextStorageForBinderDocument(scene);
    // The scene's failure comes first in the list and must not stop the notes from being deleted.
    // The single alert covers the whole call.
    document->deleteBinderDocumentsCompletely({scene, notes});
    EXPECT_TRUE(document->binderDocumentForUniqueID(scene->uniqueID()));
    EXPECT_FALSE(document->changeTracker().deletedDocumentUUIDsSinceLastSave().contains(scene->uniqueID()));
    EXPECT_FALSE(PLMItemTextStoragesPort::of(*document).openTextStorages().contains(scene->uniqueID()))
        << "its caches are cleared all the same";
    EXPECT_FALSE(document->binderDocumentForUniqueID(notes->uniqueID()));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].title, QStringLiteral("Some Files Could Not Be Deleted"));
}

namespace {

// The store of the side files, recording what the deletion asks of it.
class RecordingSettingsFiles : public PLMProjectSettingsFiles {
public:
    // Nothing reaches the disk. The answer is true so that the deletion sees a successful save,
    // and the test reads the arguments afterwards.
    bool saveFavoritesInfo_toPath(const QVariantMap& favorites, const QString& path) override
    {
        savedFavorites.append({favorites, path});
        return true;
    }
    void removeBinderDocumentFromRecents(PLMProjectPort&, const QString& uuid) override { removedFromRecents << uuid; }
    void saveRecentsFileIfNeededToProjectURL(PLMProjectPort&, const QUrl& url) override { recentsSaves << url; }

    QList<std::pair<QVariantMap, QString>> savedFavorites;
    QStringList removedFromRecents;
    QList<QUrl> recentsSaves;
};

// Calling this twice with the same arguments gives equal maps, so the expected lists can be built
// afresh and compared by value. The count also serves as the minute: 3 gives 10:03.
QVariantMap favoriteEntry(const PLMBinderDocumentPointer& item, int used)
{
    return {{PLMFavoritesBinderUUIDKey, item->uniqueID()}, {QStringLiteral("Used"), used},
        {QStringLiteral("Date"), QDateTime(QDate(2024, 5, 1), QTime(10, used))}};
}

} // namespace

TEST_F(Deletion, DeletedItemsLeaveTheFavouritesTheRecentItemsAndThePendingPDFEdits)
{
    auto files = std::make_shared<RecordingSettingsFiles>();
    // This is a copy of the shared set with only the settings files exchanged, so other documents
    // keep theirs. The test holds on to the recorder to read it later.
    PLMMainDocumentNeighbours neighbours = PLMMainDocumentNeighbours::shared();
    neighbours.settingsFiles = files;
    PLMProjectData::of(*document).setNeighbours(neighbours);
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer notes = item(project->notes);
    // The scene is in both the popular and the recent list and the notes only in the popular one,
    // so one list must shrink and the other become empty. "Append" has neither list and must pass
    // through unharmed.
    document->favoritesLists()
        = {{QStringLiteral("MoveTo"),
               QVariantMap {{PLMFavoritesPopularKey, QVariantList {favoriteEntry(scene, 3), favoriteEntry(notes, 1)}},
                   {PLMFavoritesRecentKey, QVariantList {favoriteEntry(scene, 3)}}}},
            {QStringLiteral("Append"), QVariantMap {}}};

    // An edited PDF of the item waits for the next save.
    const QString pdfPath
        = QDir(document->documentContainerPathForBinderDocument(scene)).filePath(QStringLiteral("content.pdf"));
    {
        // The inner block matters: at its end the painter is destroyed before the writer, which
        // finishes the PDF file before it is read back below.
        QPdfWriter writer(pdfPath);
        QPainter painter(&writer);
        painter.drawText(QPointF(100, 100), QStringLiteral("Marked up"));
    }
    const std::shared_ptr<platform::PDFDocument> pdf = platform::PDFDocument::documentWithPath(pdfPath);
    ASSERT_TRUE(pdf);
    // Unsaved PDFs are kept by the item's unique ID, apart from the files in its folder, so
    // removing the folder alone would leave this entry behind.
    document->unsavedPDFDocuments().insert(scene->uniqueID(), pdf);

    document->deleteBinderDocumentsCompletely({scene});
    EXPECT_FALSE(document->unsavedPDFDocuments().contains(scene->uniqueID()));
    EXPECT_EQ(files->removedFromRecents, QStringList {scene->uniqueID()});
    EXPECT_EQ(files->recentsSaves, QList<QUrl> {document->fileURL()});
    const QVariantMap moveTo = document->favoritesLists().value(QStringLiteral("MoveTo")).toMap();
    EXPECT_EQ(moveTo.value(PLMFavoritesPopularKey).toList(), QVariantList {favoriteEntry(notes, 1)});
    EXPECT_TRUE(moveTo.value(PLMFavoritesRecentKey).toList().isEmpty());
    ASSERT_EQ(files->savedFavorites.size(), 1);
    // What was saved equals the lists as they are now, so the entries were taken out before the
    // favourites were written, and they were written once.
    EXPECT_EQ(files->savedFavorites[0].first, document->favoritesLists());
    EXPECT_EQ(files->savedFavorites[0].second,
        QDir(project->builder.path).filePath(QStringLiteral("Settings/favorites.xml")));

    // The next save has no PDF of a deleted item to write, so it reports no problem.
    alerts.clear();
    ASSERT_TRUE(document->saveDocument(nullptr));
    EXPECT_TRUE(alerts.isEmpty()) << (alerts.isEmpty() ? std::string() : alerts[0].title.toStdString());
}

} // namespace deletiontest
