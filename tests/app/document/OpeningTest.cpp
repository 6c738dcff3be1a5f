// Opening a project headless: a fixture package with its whole binder and the package's path table, the
// index file opened itself, restoring a missing index from its zipped copies, and the refusals.

#include "DocumentTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "framework/controls/PLMProgressPanel.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/DocumentController.h"
#include "platform/text/TextStorage.h"

using documenttest::lockPath;
using documenttest::readBytes;
using documenttest::writeBytes;

namespace {

// Keeps the order of the list and gives an untitled item an empty string, so a missing title still
// holds its place in the comparisons.
QStringList titles(const PLMBinderDocumentList& items)
{
    QStringList result;
    for (const PLMBinderDocumentPointer& item : items)
        result.append(item->title());
    return result;
}

} // namespace

class Opening : public ProjectDocumentTest { };

// Follows one package from the document controller to loaded texts. The order of the checks
// matters: asking for a text storage loads it, so everything said about texts not yet loaded has
// to be checked before the first request.
TEST_F(Opening, AFixturePackageOpensHeadlessWithItsWholeBinder)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    // Through the document controller, as the program opens it, showing windows that do not exist here.
    platform::DocumentController controller;
    // Ties the extension "plum" to a factory for PLMMainDocument. The controller hands back a
    // plain platform::Document, and the cast in the callback succeeds only because this factory
    // made the object.
    controller.registerDocumentType(
        {PLMProjectDocumentType, {QStringLiteral("plum")}, [] { return std::make_shared<PLMMainDocument>(); }, true});
    std::shared_ptr<PLMMainDocument> document;
    // The callback writes to a local variable captured by reference, and that variable is checked
    // right after the call. The test therefore relies on the callback having run by the time this
    // call returns.
    controller.openDocumentWithContentsOfURL(QUrl::fromLocalFile(project.builder.path), true,
        [&](std::shared_ptr<platform::Document> opened, bool, const platform::Error& error) {
            // The cast gives null both when opening failed and when a document of another class
            // arrived; the error's description is printed in either case.
            document = std::dynamic_pointer_cast<PLMMainDocument>(opened);
            EXPECT_TRUE(document) << error.localizedDescription().toStdString();
        });
    ASSERT_TRUE(document);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(document->hasFinishedLoading());
    EXPECT_FALSE(PLMProjectMainWindowPort::of(*document).isNewProject());
    // Opening with display requested still leaves no window controller, so all that follows works
    // on the document alone.
    EXPECT_FALSE(document->mainWindowController());
    EXPECT_EQ(document->fileType(), PLMProjectDocumentType);
    EXPECT_EQ(document->projectIdentifier(), project.builder.contents.projectIdentifier);
    // While the project is open its lock file holds exactly the string made from the package's
    // URL. The test that opens the index file directly writes this same string beforehand to stand
    // for a lock left over.
    EXPECT_EQ(QString::fromUtf8(readBytes(lockPath(project.builder.path))),
        PLMMainDocument::lockFileStringForProjectURL(QUrl::fromLocalFile(project.builder.path)));

    PLMBinderController& binder = *PLMBinderController::of(document->binderController());
    // The binder's contents are the top level alone: three items.
    EXPECT_EQ(titles(binder.contents()),
        (QStringList {QStringLiteral("Draft"), QStringLiteral("Research"), QStringLiteral("Trash")}));
    // The flat list names a parent before what lies below it. Of its seven entries, three follow
    // Draft and one follows Research; the empty string is the untitled item.
    EXPECT_EQ(titles(document->allBinderDocuments()),
        (QStringList {QStringLiteral("Draft"), QStringLiteral("Chapter One"), QStringLiteral("Scene"), QString(),
            QStringLiteral("Research"), QStringLiteral("Notes"), QStringLiteral("Trash")}));
    // The builder's items are not the objects the document made when it read the package. The
    // unique ID is what both sides share, so every item is looked up again through it.
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project.scene->uniqueID());
    ASSERT_TRUE(scene);

    // Texts are loaded on demand.
    EXPECT_TRUE(PLMItemTextStoragesPort::of(*document).openTextStorages().isEmpty());
    // This request is what loads the scene's text; the list of open storages was empty just
    // before.
    EXPECT_EQ(
        document->mainTextStorageForBinderDocument(scene)->string(), QStringLiteral("It was a dark and stormy night."));
    EXPECT_EQ(document->notesTextStorageForBinderDocument(scene)->string(), QStringLiteral("Rewrite the opening."));
    EXPECT_EQ(document->synopsisTextStorageForBinderDocument(scene)->string(), QStringLiteral("The storm."));
    // Main text, notes and synopsis were all asked for, yet the count is 1: the three storages of
    // one item share a single entry.
    EXPECT_EQ(PLMItemTextStoragesPort::of(*document).openTextStorages().size(), 1);
    // An untitled item shows a title made from its text: the package had no search strings, so they were
    // rebuilt from the files when the binder was made, and the text is known without loading it.
    const PLMBinderDocumentPointer untitled = document->binderDocumentForUniqueID(project.untitled->uniqueID());
    // Has to come before the title is asked for. It shows that the placeholder below was not taken
    // from a text storage already in memory.
    EXPECT_FALSE(document->areTextStoragesLoadedForBinderDocument(untitled));
    EXPECT_EQ(document->titleOrPlaceholderTitleForBinderDocument(untitled), QStringLiteral("Morning came."));
}

// Compares each path the document hands out with one built by hand from the package folder. A
// renamed file or folder in the package format would fail here, row by row, before it could leave
// existing projects unreadable.
TEST_F(Opening, ThePathTableHoldsAgainstTheFixture)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    auto document = open(project.builder.path);
    ASSERT_TRUE(document);
    // The lookups by unique ID below need the binder, which is in place once this has been called.
    document->makeWindowControllers();
    const QDir package(project.builder.path);
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project.scene->uniqueID());
    // Each item has its own folder under Files/Data, named by its unique ID. The files inside have
    // fixed names, so changing an item's title does not move them.
    const QDir item(package.filePath(QStringLiteral("Files/Data/") + scene->uniqueID()));

    // The rows marked false are files this fixture does not contain, such as styles and comments.
    // For them the path alone is compared; their absence is not checked.
    const struct {
        const char* name;
        QString path;
        QString expected;
        bool exists;
    } paths[] = {
        {"index", document->binderFilePath(), package.filePath(QStringLiteral("Book.plumx")), true},
        {"first index", PLMProjectSavingPort::firstExistingPlumXMLFileForProjectPath(package.path()),
            package.filePath(QStringLiteral("Book.plumx")), true},
        {"data folder", document->dataFolderPath(), package.filePath(QStringLiteral("Files/Data")), true},
        {"settings", document->settingsFolderPath(), package.filePath(QStringLiteral("Settings")), true},
        {"user settings", document->userSettingsFolderPath(), package.filePath(QStringLiteral("Settings/User")), true},
        {"search strings", document->searchIndexStringsFilePath(),
            package.filePath(QStringLiteral("Files/search.indexes")), false},
        {"item folder", document->documentContainerPathForBinderDocument(scene), item.path(), true},
        {"main text", document->filePathForBinderDocument(scene), item.filePath(QStringLiteral("content.rtf")), true},
        {"notes", document->notesFilePathForBinderDocument(scene), item.filePath(QStringLiteral("notes.rtf")), true},
        {"synopsis", document->synopsisFilePathForBinderDocument(scene), item.filePath(QStringLiteral("synopsis.txt")),
            true},
        {"styles", document->stylesFilePathForBinderDocument(scene), item.filePath(QStringLiteral("content.styles")),
            false},
        {"notes styles", document->notesStylesFilePathForBinderDocument(scene),
            item.filePath(QStringLiteral("notes.styles")), false},
        {"comments", document->commentsFilePathForBinderDocument(scene),
            item.filePath(QStringLiteral("content.comments")), false},
        {"comments URL", document->commentsURLForBinderDocument(scene).toLocalFile(),
            item.filePath(QStringLiteral("content.comments")), false},
        {"styles beside a text", PLMMainDocument::stylesFilePathForMainTextFilePath(item.filePath("content.rtf")),
            item.filePath(QStringLiteral("content.styles")), false},
        {"styles beside notes", PLMMainDocument::stylesFilePathForNotesFilePath(item.filePath("notes.rtf")),
            item.filePath(QStringLiteral("notes.styles")), false},
        {"comments beside a text", PLMMainDocument::commentsFilePathForMainTextFilePath(item.filePath("content.rtf")),
            item.filePath(QStringLiteral("content.comments")), false},
    };
    for (const auto& entry : paths) {
        // Names the row in a failure message, since all rows share the same expectation.
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.path, entry.expected);
        if (entry.exists)
            EXPECT_TRUE(QFileInfo::exists(entry.path));
    }

    // A text item's path never depends on an extension; other items use theirs, and none without one.
    scene->setPathExtension(QStringLiteral("doc"));
    EXPECT_EQ(document->filePathForBinderDocument(scene), item.filePath(QStringLiteral("content.rtf")));
    // This item is made but never added to the binder. Its paths therefore depend on nothing but
    // its own type, unique ID and extension.
    const PLMBinderDocumentPointer picture = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::ImageType, {});
    // Without an extension there is no file name to give, and the result is a null string. Styles
    // and comments paths are null for a picture too.
    EXPECT_TRUE(document->filePathForBinderDocument(picture).isNull());
    EXPECT_TRUE(document->stylesFilePathForBinderDocument(picture).isNull());
    EXPECT_TRUE(document->commentsFilePathForBinderDocument(picture).isNull());
    picture->setPathExtension(QStringLiteral("png"));
    EXPECT_EQ(document->filePathForBinderDocument(picture),
        package.filePath(QStringLiteral("Files/Data/%1/content.png").arg(picture->uniqueID())));
    EXPECT_EQ(document->typeIdentifierForBinderDocument_resolvingAliases(picture, false), QStringLiteral("image/png"));
    EXPECT_EQ(document->draftFolderName(), QStringLiteral("Draft"));
    // With its title emptied, the trash folder is still reported under the name "Trash", so
    // messages that use the name never show a blank.
    document->binderController()->trashFolder()->setTitle(QString());
    EXPECT_EQ(document->trashFolderName(), QStringLiteral("Trash"));

    // An index not named after its package is found; of several the newest.
    const QString other = pathFor(QStringLiteral("Novel.plum"));
    writeBytes(QDir(other).filePath(QStringLiteral("Old.plumx")), "<a/>");
    writeBytes(QDir(other).filePath(QStringLiteral("Older.plumx")), "<a/>");
    // Both files were written a moment ago, and their dates could be too close to tell apart.
    // Setting one two days back makes "Old.plumx" clearly the newest. Neither is called
    // "Novel.plumx", so the package's name cannot decide.
    JXFileManagerAdditions::setModificationDate_forPath(
        QDateTime::currentDateTime().addDays(-2), QDir(other).filePath(QStringLiteral("Older.plumx")));
    EXPECT_EQ(PLMProjectSavingPort::firstExistingPlumXMLFileForProjectPath(other),
        QDir(other).filePath(QStringLiteral("Old.plumx")));

    // UI state keys: empty ones and those beginning with "." are refused; saving writes a property list.
    document->setUIElementState_forKey(42, QStringLiteral(".hidden"));
    document->setUIElementState_forKey(42, QString());
    document->setUIElementState_forKey(7, QStringLiteral("mainDocumentEditor.zoom"));
    // Three values were set and one is left: the two 42s were dropped without an error, and only 7
    // under the valid key was kept.
    EXPECT_EQ(document->platformSpecificUIStates(), (QVariantMap {{QStringLiteral("mainDocumentEditor.zoom"), 7}}));
    // Writes the states now, so that the second document below can read them from the package.
    document->forceUISettingsSave();
    document->close();
    // A second document object reads the package afresh, which proves that the 7 came from disk
    // and not from the first object's memory.
    auto reopened = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(reopened->readFromURL(QUrl::fromLocalFile(project.builder.path), PLMProjectDocumentType, nullptr));
    EXPECT_EQ(reopened->UIStateForKey(QStringLiteral("mainDocumentEditor.zoom")).toLongLong(), 7);
    // An invalid QVariant removes the key instead of storing an empty value, so the map is empty
    // again. The first document object is used here although it has been closed; its states are
    // still in memory.
    document->setUIElementState_forKey(QVariant(), QStringLiteral("mainDocumentEditor.zoom"));
    EXPECT_TRUE(document->platformSpecificUIStates().isEmpty());
    document->removeAllUISettings();
    // Removing all settings also deletes the file that the forced save wrote, rather than leaving
    // an empty one.
    EXPECT_FALSE(QFileInfo::exists(package.filePath(QStringLiteral("Settings/ui.plist"))));
}

// Two media items are links to places that do not exist here. The clip has one match near the
// project and is found; the photo has two and stays unresolved.
TEST_F(Opening, AnAliasedMediaFileIsFoundAgainAfterTheProjectMoved)
{
    // The project moved from another disk: its alias still names the old place.
    const QString projects = pathFor(QStringLiteral("Users/a/Projects"));
    // The package lies inside "Projects", and the media files are placed beside it, not in it. The
    // search has to leave the package to find them.
    documenttest::ProjectBuilder builder(QDir(projects).filePath(QStringLiteral("Novel.plum")));
    const PLMBinderDocumentPointer clip
        = builder.add(builder.research, PLMBinderDocument::MediaType, QStringLiteral("clip"));
    clip->setPathExtension(QStringLiteral("mov"));
    const PLMBinderDocumentPointer photo
        = builder.add(builder.research, PLMBinderDocument::ImageType, QStringLiteral("photo"));
    photo->setPathExtension(QStringLiteral("png"));
    builder.write();
    writeBytes(QDir(projects).filePath(QStringLiteral("Research/clip.mov")), "movie");
    // The link's target does not exist, so the item's content file is there by name but leads
    // nowhere, like an alias to a disk that is gone.
    ASSERT_TRUE(QFile::link(QStringLiteral("/Volumes/Disk/Projects/Research/clip.mov"),
        QDir(builder.itemFolder(clip)).filePath(QStringLiteral("content.mov"))));
    // Two files of the alias target's name below the project's folder: the search gives up.
    writeBytes(QDir(projects).filePath(QStringLiteral("A/photo.png")), "one");
    writeBytes(QDir(projects).filePath(QStringLiteral("B/photo.png")), "two");
    ASSERT_TRUE(QFile::link(QStringLiteral("/Volumes/Disk/Projects/photo.png"),
        QDir(builder.itemFolder(photo)).filePath(QStringLiteral("content.png"))));

    auto document = open(builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    const PLMBinderDocumentPointer openedClip = document->binderDocumentForUniqueID(clip->uniqueID());
    // Gives the item the old location, as its alias would. Its tail "Projects/Research/clip.mov"
    // also fits the new place, where the file now stands.
    openedClip->setAliasPath(QStringLiteral("/Volumes/Disk/Projects/Research/clip.mov"));
    const QString found = QDir(projects).filePath(QStringLiteral("Research/clip.mov"));
    EXPECT_EQ(document->filePathForBinderDocument(openedClip), found);
    // Asking for the path has a side effect: the item's alias path is rewritten to the place
    // found. This check must therefore follow the call above.
    EXPECT_EQ(openedClip->aliasPath(), found);
    EXPECT_TRUE(openedClip->mediaFileIsAlias());
    // Without resolving, the content file itself.
    EXPECT_EQ(document->filePathForBinderDocument_resolvingAliases(openedClip, false),
        QDir(builder.itemFolder(clip)).filePath(QStringLiteral("content.mov")));

    const PLMBinderDocumentPointer openedPhoto = document->binderDocumentForUniqueID(photo->uniqueID());
    // Neither this path nor the link's target exists, and there is no photo.png directly in
    // "Projects". That leaves the two copies in A and B, between which nothing decides.
    openedPhoto->setAliasPath(QStringLiteral("/Volumes/Disk/Stuff/Projects/photo.png"));
    // Rather than pick one of the two, the document falls back to the item's own content file in
    // the package, the same path it gives when aliases are not resolved.
    EXPECT_EQ(document->filePathForBinderDocument(openedPhoto),
        QDir(builder.itemFolder(photo)).filePath(QStringLiteral("content.png")));
}

// The user picks the .plumx file inside the package instead of the package. The document has to
// work out the package from it, and must compare the lock with the package's URL, not with that of
// the index file.
TEST_F(Opening, TheIndexFileOpenedItselfComparesTheLockWithThePackage)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Book.plum")));
    const QUrl packageURL = QUrl::fromLocalFile(project.builder.path);
    // The lock of an earlier run of this program that did not close the project.
    writeBytes(lockPath(project.builder.path), PLMMainDocument::lockFileStringForProjectURL(packageURL).toUtf8());
    const QString index = PLMProjectSavingPort::plumXMLPathForProjectPath(project.builder.path);

    auto document = open(index, PLMProjectXMLDocumentType);
    ASSERT_TRUE(document);
    // The lock this user left is recognised as such: no "Copied Project" warning.
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(PLMProjectSearchIndex::of(*document).rebuildSearchIndexes());
    // After opening, URL and type are those of the package, just as if the package itself had been
    // chosen.
    EXPECT_EQ(document->fileURL(), packageURL);
    EXPECT_EQ(document->fileType(), PLMProjectDocumentType);
}

// Runs the same question twice, answered once with Cancel and once with OK. Cancel must leave the
// folder as it was and report an error; OK renames the folder and opens the project at its new
// place.
TEST_F(Opening, AnIndexFileInAFolderWithoutExtensionAsksToAddIt)
{
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "OK" : "Cancel");
        // Each answer gets a folder of its own, because accepting renames it: "Accepted" becomes
        // "Accepted.plum".
        const QString folderPath = pathFor(accept ? QStringLiteral("Accepted") : QStringLiteral("Declined"));
        documenttest::ProjectBuilder builder(folderPath);
        builder.write();
        alerts.clear();
        // 1000 answers with the first button, OK, and 1001 with the second, Cancel. The answer
        // must be ready before reading starts, as the question is asked during the call.
        alertAnswers = {accept ? 1000 : 1001};
        auto document = std::make_shared<PLMMainDocument>();
        platform::Error error;
        const bool opened
            = document->readFromURL(QUrl::fromLocalFile(PLMProjectSavingPort::plumXMLPathForProjectPath(folderPath)),
                PLMProjectXMLDocumentType, &error);
        // Stops the test unless there is exactly one alert, since the next lines index into the
        // list. The list was cleared at the start of this round, so an alert from the earlier one
        // is not counted.
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts[0].title, QStringLiteral("Add .plum file extension to package?"));
        EXPECT_EQ(alerts[0].buttons, (QStringList {QStringLiteral("OK"), QStringLiteral("Cancel")}));
        if (accept) {
            EXPECT_TRUE(opened);
            EXPECT_EQ(document->fileURL(), QUrl::fromLocalFile(folderPath + QStringLiteral(".plum")));
            // The lock names the package where it now stands.
            EXPECT_EQ(QString::fromUtf8(readBytes(lockPath(folderPath + QStringLiteral(".plum")))),
                PLMMainDocument::lockFileStringForProjectURL(
                    QUrl::fromLocalFile(folderPath + QStringLiteral(".plum"))));
        } else {
            // Declining counts as a failed open with an error of its own, and no lock is written
            // into the folder.
            EXPECT_FALSE(opened);
            EXPECT_EQ(error.localizedDescription(), QStringLiteral("Invalid File Extension"));
            EXPECT_FALSE(QFileInfo::exists(lockPath(folderPath)));
        }
    }
}

// Each round zips the index into one of the two copies, deletes the index and opens the project.
// The restored file must match the original byte for byte. The last part takes away both copies
// and expects a refusal.
TEST_F(Opening, AMissingIndexIsRestoredFromTheZippedCopies)
{
    REQUIRE_TOOL("zip");
    // Begins with the signature of a zip entry, so it looks like an archive at first and fails
    // only when unpacked. The space after \x04 also ends the escape; a "c" directly behind it
    // would be read as another hex digit.
    const QByteArray damaged("PK\x03\x04 cut short by a full disk");
    struct Case {
        const char* name;
        const char* copy; // the zipped copy that holds the index
        bool damagedAutosave; // beside it, an autosave that cannot be unpacked
    };
    // The third case puts the good index in the backup and a damaged autosave beside it. A failure
    // to unpack the autosave must lead on to the backup and not end the attempt.
    for (const Case& c : {Case {"autosave", "binder.autosave", false}, Case {"backup", "binder.backup", false},
             Case {"backup after a damaged autosave", "binder.backup", true}}) {
        SCOPED_TRACE(c.name);
        // The case's name becomes a folder, so each round starts from a package untouched by the
        // others while the package is still called Book.plum.
        documenttest::SmallProject project(pathFor(QString::fromLatin1(c.name) + QStringLiteral("/Book.plum")));
        const QString index = PLMProjectSavingPort::plumXMLPathForProjectPath(project.builder.path);
        const QByteArray original = readBytes(index);
        // The -j option stores the index without its folders, so the archive holds a bare
        // Book.plumx. The zip tool adds ".zip" only to archive names without an extension, so
        // "binder.autosave" and "binder.backup" keep their names.
        const auto zipped = testtools::runTool(QStringLiteral("zip"),
            {QStringLiteral("-q"), QStringLiteral("-j"),
                QDir(project.builder.path).filePath(QStringLiteral("Files/") + QString::fromLatin1(c.copy)), index});
        ASSERT_EQ(zipped.exitCode, 0) << zipped.standardError.toStdString();
        const QString autosave = QDir(project.builder.path).filePath(QStringLiteral("Files/binder.autosave"));
        if (c.damagedAutosave)
            writeBytes(autosave, damaged);
        // The index goes only after it has been read and zipped; both steps above need it in
        // place.
        ASSERT_TRUE(QFile::remove(index));

        auto document = open(project.builder.path);
        ASSERT_TRUE(document);
        // Opening has written the index back to its usual place in the package, unchanged.
        EXPECT_EQ(readBytes(index), original);
        document->makeWindowControllers();
        EXPECT_TRUE(document->binderDocumentForUniqueID(project.scene->uniqueID()));
        if (c.damagedAutosave) {
            // The damaged copy is kept beside, also once the first save has replaced the zipped copies.
            const QString keptAside = autosave + QStringLiteral(".damaged");
            EXPECT_EQ(readBytes(keptAside), damaged);
            // Marks the document as changed so that the save has something to write. The save
            // replaces the zipped copies, and the file set aside must come through that untouched.
            document->setHasChanges(true);
            ASSERT_TRUE(document->saveDocument(nullptr));
            EXPECT_EQ(readBytes(keptAside), damaged);
        }
    }

    // Neither copy: the project is refused as not valid, saying what is missing, and no lock is left behind.
    documenttest::SmallProject bare(pathFor(QStringLiteral("bare/Book.plum")));
    // This fixture was never given a zipped copy, so removing the index leaves nothing to restore
    // from.
    QFile::remove(PLMProjectSavingPort::plumXMLPathForProjectPath(bare.builder.path));
    // The version file says what the index would have said.
    auto document = std::make_shared<PLMMainDocument>();
    platform::Error error;
    EXPECT_FALSE(document->readFromURL(QUrl::fromLocalFile(bare.builder.path), PLMProjectDocumentType, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("The file \"Book.plum\" is not a valid Plumener project."));
    // Only the start of the suggestion is compared; the text goes on after it.
    EXPECT_TRUE(error.localizedRecoverySuggestion().startsWith(
        QStringLiteral("No .plumx file could be found inside \"%1\".").arg(bare.builder.path)));
    EXPECT_FALSE(QFileInfo::exists(lockPath(bare.builder.path)));
}

// Goes through four reasons for refusing a project: in the trash, not writable, a folder missing,
// an unreadable index. Each has its own message, and after each the lock must be gone, or the next
// attempt would find the project marked as in use.
TEST_F(Opening, RefusedProjectsLeaveNoLockBehind)
{
    // In the Trash.
    const QString trash = JXFileManagerExtensions::trashFolder();
    // An empty path would turn the project's path below into a relative one, and the fixture would
    // be written to the current folder.
    ASSERT_FALSE(trash.isEmpty());
    // The project lies in the "files" folder inside the trash, not directly in it, so being in the
    // trash has to hold for deeper levels too.
    documenttest::SmallProject trashed(QDir(trash).filePath(QStringLiteral("files/Trashed.plum")));
    auto document = std::make_shared<PLMMainDocument>();
    platform::Error error;
    EXPECT_FALSE(document->readFromURL(QUrl::fromLocalFile(trashed.builder.path), PLMProjectDocumentType, &error));
    EXPECT_EQ(error.domain, QStringLiteral("PLMPlumenerErrorDomain"));
    EXPECT_EQ(
        error.localizedDescription(), QStringLiteral("The project could not be opened because it is in the Trash."));
    EXPECT_EQ(error.localizedRecoverySuggestion(),
        QStringLiteral(
            "The project \"Trashed.plum\" is in the trash folder and so cannot be opened. Please move it out "
            "of the trash folder and try again."));
    EXPECT_FALSE(QFileInfo::exists(lockPath(trashed.builder.path)));

    // Read-only: the package folder cannot be written (its "Files" folder still can, so a lock is written first
    // and must be removed again).
    documenttest::SmallProject readOnly(pathFor(QStringLiteral("ReadOnly.plum")));
    {
        // The braces limit the guard to this one case, so the read-only state does not reach the
        // projects made after it.
        ReadOnlyGuard guard(readOnly.builder.path);
        REQUIRE_READ_ONLY(guard);
        // A new document for each refusal, so that nothing kept from the earlier failed read can
        // affect the next one. The error variable is shared and filled anew by each call.
        document = std::make_shared<PLMMainDocument>();
        EXPECT_FALSE(document->readFromURL(QUrl::fromLocalFile(readOnly.builder.path), PLMProjectDocumentType, &error));
        EXPECT_EQ(error.localizedDescription(),
            QStringLiteral("Could not open project \"ReadOnly.plum\" because it is not writable."));
        EXPECT_EQ(error.localizedRecoverySuggestion(),
            QStringLiteral(
                "Plumener does not support read-only projects. Check the permissions for this project in the "
                "Finder, and ensure that it is not stored on a read-only volume such as a disk image."));
        EXPECT_FALSE(QFileInfo::exists(lockPath(readOnly.builder.path)));
    }

    // Folders missing, and an index nothing can read.
    documenttest::SmallProject broken(pathFor(QStringLiteral("Broken.plum")));
    // Only Settings is removed. The index is still there and readable, so the refusal can come
    // from the missing folder alone.
    ASSERT_TRUE(QDir(QDir(broken.builder.path).filePath(QStringLiteral("Settings"))).removeRecursively());
    document = std::make_shared<PLMMainDocument>();
    EXPECT_FALSE(document->readFromURL(QUrl::fromLocalFile(broken.builder.path), PLMProjectDocumentType, &error));
    EXPECT_EQ(error.localizedDescription(),
        QStringLiteral("The project \"Broken.plum\" could not be opened because the internal file structure has been "
                       "compromised."));
    EXPECT_FALSE(QFileInfo::exists(lockPath(broken.builder.path)));

    documenttest::SmallProject corrupt(pathFor(QStringLiteral("Corrupt.plum")));
    // This is well-formed XML with a foreign root element. The refusal thus depends on what the
    // index contains and not merely on whether it can be parsed.
    writeBytes(PLMProjectSavingPort::plumXMLPathForProjectPath(corrupt.builder.path), "<Other/>");
    document = std::make_shared<PLMMainDocument>();
    EXPECT_FALSE(document->readFromURL(QUrl::fromLocalFile(corrupt.builder.path), PLMProjectDocumentType, &error));
    EXPECT_EQ(error.localizedDescription(),
        QStringLiteral("The project \"Corrupt.plum\" could not be opened because the binder file appears to have been "
                       "corrupted."));
    EXPECT_FALSE(QFileInfo::exists(lockPath(corrupt.builder.path)));
}

// Tests both sides of the limit: with 100 folders in Files/Data no loading panel is made, with 101
// it is shown once.
TEST_F(Opening, ALargeProjectShowsTheLoadingPanelAndTheDateStays)
{
    for (const int folders : {100, 101}) {
        SCOPED_TRACE(folders);
        documenttest::SmallProject project(pathFor(QStringLiteral("%1/Book.plum").arg(folders)));
        const QDir data(QDir(project.builder.path).filePath(QStringLiteral("Files/Data")));
        // Fills the data folder up to the exact number. The count starts at the folders the
        // fixture already has: with 5 there and 100 wanted, it would add extra-5 to extra-99,
        // which is 95 more.
        for (int i = data.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); i < folders; ++i)
            ASSERT_TRUE(data.mkdir(QStringLiteral("extra-%1").arg(i)));
        const QDateTime before = QDateTime::currentDateTime().addDays(-3);
        // Set as the last step before opening, because writing the fixture gives the package a
        // current date. Three days back is far enough for any later write to the package folder to
        // show.
        JXFileManagerAdditions::setModificationDate_forPath(before, project.builder.path);

        auto document = open(project.builder.path);
        ASSERT_TRUE(document);
        if (folders == 100) {
            EXPECT_EQ(document->projectOpening().loadingPanel(), nullptr);
        } else {
            // The panel is used through the pointer in the following lines, so a null must end the
            // test here.
            ASSERT_NE(document->projectOpening().loadingPanel(), nullptr);
            EXPECT_EQ(document->projectOpening().loadingPanel()->timesShown(), 1);
            EXPECT_EQ(document->projectOpening().loadingPanel()->value(), 100);
            EXPECT_EQ(document->projectOpening().loadingPanel()->message(), QStringLiteral("Loading \"Book.plum\"..."));
            // The panel object stays available after loading with its last value and message, but
            // it must no longer be running.
            EXPECT_FALSE(document->projectOpening().loadingPanel()->isRunning());
        }
        // Opening changed nothing, so the package keeps its date.
        EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(project.builder.path).toSecsSinceEpoch(),
            before.toSecsSinceEpoch());
    }
}
