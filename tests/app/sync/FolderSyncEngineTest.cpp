// Sync runs of a real project with a folder of files that other programs read and edit.
#include "FolderSyncTestSupport.h"
#include "app/syncsheets/PLMFolderSyncSheetController.h"
#include "app/syncsheets/PLMMobileSyncingController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/text/JXTextStorage.h"

#include "support/ExternalTool.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Controller = PLMFolderSyncSheetController;

// A novel of a chapter folder with two scenes and a research note, opened with its window.
class FolderSyncEngineTest : public FolderSyncTest {
protected:
    // Builds the fixture in the order its parts depend on each other: base class, project on disk,
    // open document, its window, the sync folder, then the controller, which needs both document
    // and folder. The ID strings stay valid when a test deletes an item or builds a new
    // controller, which is why the helpers look items up by ID each time.
    void SetUp() override
    {
        FolderSyncTest::SetUp();
        documenttest::ProjectBuilder project(pathFor(u"Novel.plum"_qs));
        const PLMBinderDocumentPointer chapter
            = project.add(project.draft, PLMBinderDocument::FolderType, u"Chapter One"_qs);
        // The order of these additions shows up in the file names the tests expect. The first run
        // numbers the items 0 for the chapter, 1 for Storm, 2 for Café and 3 for Notes, so adding
        // an item in between would change nearly every name below.
        stormID = project.add(chapter, PLMBinderDocument::TextType, u"Storm"_qs, u"It was a dark and stormy night."_qs)
                      ->uniqueID();
        cafeID = project.add(chapter, PLMBinderDocument::TextType, u"Caf\u00E9"_qs, u"Morning came."_qs)->uniqueID();
        notesID = project
                      .add(project.research, PLMBinderDocument::TextType, u"Notes"_qs,
                          u"Research notes \u2014 caf\u00E9 au lait."_qs)
                      ->uniqueID();
        chapterID = chapter->uniqueID();
        researchID = project.research->uniqueID();
        project.write();
        document = open(project.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        ASSERT_TRUE(document->mainWindowController()->window()) << "the collections live in the window";
        folder = pathFor(u"Sync Folder"_qs);
        ASSERT_TRUE(QDir().mkpath(folder));
        controller = makeController();
    }

    // Loads whatever settings the project already holds before setting the folder, so a controller
    // made later in a test carries on from the earlier one's saved state. Setting and saving the
    // folder here also counts as the writer's choice of it on this machine, which the test of
    // automatic syncing at the end relies on.
    std::unique_ptr<Controller> makeController()
    {
        auto made = std::make_unique<Controller>(makeFolderSyncProject(*document));
        made->loadSettings();
        made->setFolderPath(folder);
        made->saveSettings();
        return made;
    }

    // Lists hidden files as well, sorted by name, so that comparisons with a whole list also catch
    // stray files. A subfolder that does not exist gives an empty list, so an empty result for
    // "Trashed Files" covers both a missing folder and an empty one.
    QStringList files(const QString& subfolder) const
    {
        return QDir(QDir(folder).filePath(subfolder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString draftFile(const QString& name) const { return QDir(folder).filePath(u"Draft/"_qs + name); }
    PLMBinderDocumentPointer item(const QString& uuid) const { return document->binderDocumentForUniqueID(uuid); }
    QString text(const QString& uuid) const { return document->mainTextStorageForBinderDocument(item(uuid))->string(); }
    // Changes the text in memory and marks the item as changed, but saves nothing. A test that
    // depends on the item's file date has to call saveProjectIfNecessary() afterwards.
    void setText(const QString& uuid, const QString& string)
    {
        document->mainTextStorageForBinderDocument(item(uuid))->setAttributedString(platform::AttributedString(string));
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item(uuid), 1, false);
    }
    // Finds the collection by its title because its identifier is not known beforehand. An empty
    // list can mean either that no such collection exists or that it has no members.
    PLMBinderDocumentList updatedDocuments() const
    {
        PLMFolderSyncProjectPort& project = controller->project();
        for (const auto& collection : project.collections()) {
            if (collection.title == u"Updated Documents")
                return project.binderDocumentsInCollection(collection.identifier);
        }
        return {};
    }
    // False means that the run was cancelled or failed. True does not promise the Complete pane: a
    // run that finishes with something to report returns true and shows the Error pane.
    bool run() { return controller->syncProjectWithFolderAndSaveSettingsIfNecessary(true); }

    QString folder;
    QString stormID, cafeID, notesID, chapterID, researchID;
};

TEST_F(FolderSyncEngineTest, TheFirstRunWritesNumberedDraftFilesOtherProgramsRead)
{
    REQUIRE_TOOL("unrtf");
    REQUIRE_TOOL("soffice");
    ASSERT_TRUE(run());
    EXPECT_EQ(controller->currentPane(), Controller::Pane::Complete);
    const QStringList names = files(u"Draft"_qs);
    // The leading number is the item's place in the outline and the bracketed one is its lasting
    // sync number. They start out one apart here but move independently: after Café is deleted in
    // a later test, a new third item is "3 Fresh [4]".
    EXPECT_EQ(names, QStringList({u"1 Chapter One [0].rtf"_qs, u"2 Storm [1].rtf"_qs, u"3 Caf\u00E9 [2].rtf"_qs}));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(u"Notes"_qs))) << "other texts are not synced by default";
    EXPECT_EQ(document->externalFolderSyncIDMap().size(), 4) << "the research note is numbered too";
    for (const QString& uuid : {stormID, cafeID})
        EXPECT_EQ(
            JXFileManagerAdditions::modificationDateForPath(draftFile(uuid == stormID ? names.at(1) : names.at(2))),
            document->mainFileModifiedDateForBinderDocument(item(uuid)))
            << "written files carry the item's date";

    const testtools::ToolResult unrtf = testtools::runTool(u"unrtf"_qs, {u"--text"_qs, draftFile(names.at(1))});
    EXPECT_TRUE(unrtf.standardOutput.contains("It was a dark and stormy night.")) << unrtf.standardOutput.toStdString();
    const QString converted = pathFor(u"converted"_qs);
    QDir().mkpath(converted);
    QStringList copies;
    for (const QString& name : {names.at(1), names.at(2)}) {
        // Takes the second word of the name, so "2 Storm [1].rtf" is copied as "Storm.rtf" and its
        // conversion can be read as "Storm.txt". This works for titles of one word; "1 Chapter One
        // [0].rtf" would give just "Chapter".
        const QString copy = QDir(converted).filePath(name.section(u' ', 1, 1) + u".rtf"_qs);
        QFile::copy(draftFile(name), copy);
        copies.append(copy);
    }
    ASSERT_EQ(testtools::convertWithLibreOffice(copies, u"txt:Text (encoded):UTF8"_qs, converted).exitCode, 0);
    EXPECT_TRUE(readFile(QDir(converted).filePath(u"Storm.txt"_qs)).contains("It was a dark and stormy night."));
    EXPECT_TRUE(readFile(QDir(converted).filePath(u"Caf\u00E9.txt"_qs)).contains("Morning came."));

    // Nothing changed: a second run changes no file and gathers no documents.
    const QDateTime written = JXFileManagerAdditions::modificationDateForPath(draftFile(names.at(1)));
    ASSERT_TRUE(run());
    EXPECT_EQ(files(u"Draft"_qs), names);
    EXPECT_EQ(JXFileManagerAdditions::modificationDateForPath(draftFile(names.at(1))), written);
    EXPECT_TRUE(updatedDocuments().isEmpty());
    // The same check that announces outside changes must stay quiet after a run, or the project
    // would report its own freshly written files as updates.
    EXPECT_FALSE(Controller::externalFolderContainsUpdatesForProject(controller->project()));
}

TEST_F(FolderSyncEngineTest, PlainTextNotesAreUTF8AndNewFilesBecomeDocuments)
{
    REQUIRE_TOOL("iconv");
    controller->setSyncsOtherTextFiles(true);
    controller->setOtherFileFormat(Controller::PlainText);
    ASSERT_TRUE(run());
    // Places are counted afresh in this folder, hence the leading 1, while sync numbers are shared
    // across the project, hence 3 after the three draft items.
    ASSERT_EQ(files(u"Notes"_qs), QStringList({u"1 Notes [3].txt"_qs}));
    const QString notesFile = QDir(folder).filePath(u"Notes/1 Notes [3].txt"_qs);
    // Converting from UTF-8 to UTF-8 serves as a validity check, because iconv exits with an error
    // at a malformed sequence. QString::fromUtf8 alone would put replacement characters there and
    // carry on.
    const testtools::ToolResult iconv
        = testtools::runTool(u"iconv"_qs, {u"-f"_qs, u"UTF-8"_qs, u"-t"_qs, u"UTF-8"_qs, notesFile});
    EXPECT_EQ(iconv.exitCode, 0) << iconv.standardError.toStdString();
    EXPECT_EQ(QString::fromUtf8(readFile(notesFile)).trimmed(), u"Research notes \u2014 caf\u00E9 au lait."_qs);

    // A new file in "Notes", in the Windows code page, becomes a document of the Research folder.
    writeFile(u"Sync Folder/Notes/Idea.txt"_qs, QByteArray("Caf\xE9 \x93quoted\x94"));
    ASSERT_TRUE(run());
    const PLMBinderDocumentPointer idea = item(researchID)->binderChildren().last();
    EXPECT_EQ(idea->title(), u"Idea"_qs);
    // The byte E9 followed by a space is not valid UTF-8, and 93 and 94 are curly quotes in the
    // Windows code page but control characters in Latin-1. This exact text therefore shows that
    // the file was read in the right encoding.
    EXPECT_EQ(text(idea->uniqueID()), u"Caf\u00E9 \u201Cquoted\u201D"_qs);
    EXPECT_TRUE(updatedDocuments().contains(idea));
    EXPECT_FALSE(files(u"Notes"_qs).contains(u"Idea.txt"_qs)) << "moved to the document's name";
    // One file for the old note and one for the new document: the import must not leave the
    // incoming file next to the renamed one, or the next run would find it again as new.
    EXPECT_EQ(files(u"Notes"_qs).size(), 2);
}

TEST_F(FolderSyncEngineTest, AFileEditedOutsideComesBackWithASnapshot)
{
    REQUIRE_TOOL("sed");
    REQUIRE_TOOL("touch");
    REQUIRE_TOOL("unrtf");
    ASSERT_TRUE(run());
    const QString storm = draftFile(u"2 Storm [1].rtf"_qs);
    // The sentence stands as plain letters inside the RTF, so a text substitution changes the word
    // and leaves the markup intact.
    ASSERT_EQ(testtools::runTool(u"sed"_qs, {u"-i"_qs, u"s/stormy/calm/"_qs, storm}).exitCode, 0);
    // A written file carries its item's date, so the edit needs a clearly later one to count as
    // newer. Two minutes keeps the outcome independent of how fast the test runs and of touch
    // being given whole seconds.
    const QDateTime later = document->mainFileModifiedDateForBinderDocument(item(stormID)).addSecs(120);
    ASSERT_EQ(testtools::runTool(u"touch"_qs, {u"-d"_qs, u"@"_qs + QString::number(later.toSecsSinceEpoch()), storm})
                  .exitCode,
        0);
    EXPECT_TRUE(Controller::externalFolderContainsUpdatesForProject(controller->project()));
    ASSERT_TRUE(run());
    EXPECT_EQ(text(stormID), u"It was a dark and calm night."_qs);
    const PLMSnapshotList snapshots = document->snapshotsForBinderDocument(item(stormID));
    ASSERT_EQ(snapshots.size(), 1);
    EXPECT_EQ(snapshots.first().title, u"Pre-External File Sync Overwrite"_qs);
    // The collection holds exactly the items whose text this run brought in. It is filled anew by
    // each run, which is why it is expected to be empty after the run below that only writes
    // outwards.
    EXPECT_EQ(updatedDocuments(), PLMBinderDocumentList({item(stormID)}));
    EXPECT_TRUE(QFileInfo::exists(storm)) << "the file stays where it is";

    // The project's own edit goes the other way, with the file's old text kept in a snapshot.
    setText(stormID, u"It was a bright and cold day."_qs);
    ASSERT_TRUE(document->saveProjectIfNecessary());
    // The file was dated two minutes ahead above, so it is now put a minute behind the item to
    // make the project's side the newer one. This has to follow the save, since the item's date is
    // read from its saved file.
    JXFileManagerAdditions::setModificationDate_forPath(
        document->mainFileModifiedDateForBinderDocument(item(stormID)).addSecs(-60), storm);
    ASSERT_TRUE(run());
    const testtools::ToolResult unrtf = testtools::runTool(u"unrtf"_qs, {u"--text"_qs, storm});
    EXPECT_TRUE(unrtf.standardOutput.contains("bright and cold")) << unrtf.standardOutput.toStdString();
    // One snapshot for each direction: the first holds the project's text before the outside edit
    // replaced it, the second the file's text before the project's edit replaced that.
    EXPECT_EQ(document->snapshotsForBinderDocument(item(stormID)).size(), 2);
    EXPECT_TRUE(updatedDocuments().isEmpty());
}

TEST_F(FolderSyncEngineTest, TitlesAndFormatsMoveAndRewriteFiles)
{
    ASSERT_TRUE(run());
    // A new title moves the file; an NFD name another system gave the file keeps the NFC title.
    item(stormID)->setTitle(u"Tempest"_qs);
    const QString composed = draftFile(u"3 Caf\u00E9 [2].rtf"_qs);
    const QString decomposed = draftFile(u"3 Cafe\u0301 [2].rtf"_qs);
    // Both names look alike, but one spells the last letter as a single character and the other as
    // "e" with a combining accent. The [2] still ties the file to its item, so the run must
    // restore the composed name and not take the difference for a new title.
    ASSERT_TRUE(QFile::rename(composed, decomposed));
    ASSERT_TRUE(run());
    EXPECT_EQ(files(u"Draft"_qs),
        QStringList({u"1 Chapter One [0].rtf"_qs, u"2 Tempest [1].rtf"_qs, u"3 Caf\u00E9 [2].rtf"_qs}));
    EXPECT_EQ(item(cafeID)->title(), u"Caf\u00E9"_qs);
    EXPECT_TRUE(files(u"Trashed Files"_qs).isEmpty());
    EXPECT_TRUE(document->snapshotsForBinderDocument(item(stormID)).isEmpty()) << "moved, not written anew";

    // RTF to plain text writes every file anew.
    controller->setDraftFileFormat(Controller::PlainText);
    // Comparing the whole list proves that no .rtf file is left beside its .txt successor, which
    // the next scan would take for a second file of the same item. The replaced files are removed
    // and not set aside, as the project holds their text.
    ASSERT_TRUE(run());
    EXPECT_EQ(files(u"Draft"_qs),
        QStringList({u"1 Chapter One [0].txt"_qs, u"2 Tempest [1].txt"_qs, u"3 Caf\u00E9 [2].txt"_qs}));
    EXPECT_EQ(QString::fromUtf8(readFile(draftFile(u"2 Tempest [1].txt"_qs))).trimmed(),
        u"It was a dark and stormy night."_qs);
    EXPECT_TRUE(files(u"Trashed Files"_qs).isEmpty());
}

TEST_F(FolderSyncEngineTest, FilesOfDeletedItemsAreSetAsideAndTheirNumbersNotReused)
{
    ASSERT_TRUE(run());
    document->deleteBinderDocumentsCompletely({item(cafeID)});
    const PLMBinderDocumentPointer fresh = document->binderController()->preparedNewTextDocumentWithTitle(u"Fresh"_qs);
    document->binderController()->insertBinderDocument_inParent_atIndex(fresh, item(chapterID), -1);
    // Made after the deletion, so that it loads the settings as the deletion left them, with the
    // number of the deleted item still to be dealt with.
    controller = makeController();
    ASSERT_TRUE(run());
    EXPECT_EQ(files(u"Trashed Files"_qs), QStringList({u"3 Caf\u00E9 [2].rtf"_qs}));
    // The first run gave out 0 to 3, so the new item gets 4 although 2 is free. Were 2 given out
    // again, the leftover "3 Café [2].rtf" would be matched with the new document and its text
    // could end up there.
    EXPECT_EQ(document->externalFolderSyncIDForBinderUniqueID(fresh->uniqueID()), 4) << "2 stays unused";
    EXPECT_TRUE(files(u"Draft"_qs).contains(u"3 Fresh [4].rtf"_qs));
    Controller later(makeFolderSyncProject(*document));
    later.loadSettings();
    EXPECT_TRUE(later.deletedDocMappedIDs().isEmpty()) << "used up by the run";
}

TEST_F(FolderSyncEngineTest, TheScanSetsAsideDuplicatesAndFilesOfOtherKindsAndReportsSubfolders)
{
    ASSERT_TRUE(run());
    const QString storm = draftFile(u"2 Storm [1].rtf"_qs);
    // The plain-text copy shares the [1] of the RTF file and is dated 30 seconds later. If the
    // newer file won, its text would replace Storm's, so the unchanged text checked below shows
    // that the format decides.
    const QDateTime later = JXFileManagerAdditions::modificationDateForPath(storm).addSecs(30);
    writeFile(u"Sync Folder/Draft/2 Storm [1].txt"_qs, "A newer copy in plain text.");
    JXFileManagerAdditions::setModificationDate_forPath(later, draftFile(u"2 Storm [1].txt"_qs));
    writeFile(u"Sync Folder/Draft/Letter.docx"_qs, "PK");
    writeFile(u"Sync Folder/Draft/.hidden"_qs, "kept");
    QDir().mkpath(draftFile(u"Chapter Two"_qs));
    alerts.clear();
    alertAnswers = {platform::AlertFirstButtonReturn};
    ASSERT_TRUE(run());
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.first().title,
        u"More than one external document is associated with the same document in the project."_qs);
    EXPECT_EQ(alerts.first().buttons, QStringList({u"Continue Sync"_qs, u"Cancel"_qs}));
    EXPECT_EQ(files(u"Trashed Files"_qs), QStringList({u"2 Storm [1].txt"_qs, u"Letter.docx"_qs}))
        << "the file in the folder's format wins, whichever is newer";
    EXPECT_EQ(text(stormID), u"It was a dark and stormy night."_qs);
    EXPECT_TRUE(files(u"Draft"_qs).contains(u".hidden"_qs));
    // The run did finish, as its title says. The Error pane is used here to report the subfolder,
    // which a sync does not enter, so the pane alone cannot be read as failure.
    EXPECT_EQ(controller->currentPane(), Controller::Pane::Error);
    EXPECT_EQ(controller->errorTitle(), u"Sync Complete"_qs);
    EXPECT_TRUE(controller->errorDescription().contains(u"\"Sync Folder/Draft\""_qs));

    // Cancelled at the question, the run writes nothing, but what the scan set aside stays aside.
    writeFile(u"Sync Folder/Draft/2 Storm [1].txt"_qs, "Another copy.");
    alertAnswers = {platform::AlertSecondButtonReturn};
    EXPECT_FALSE(run());
    EXPECT_EQ(controller->errorTitle(), u"Sync Cancelled"_qs);
    // Two files were there before, and the new copy has the same name as one of them. A count of
    // three means that it was set aside under another name and did not overwrite the earlier copy.
    EXPECT_EQ(files(u"Trashed Files"_qs).size(), 3);
}

TEST_F(FolderSyncEngineTest, ACollectionFilterAndSwitchedOffFoldersRemoveTheirFiles)
{
    controller->setSyncsOtherTextFiles(true);
    ASSERT_TRUE(run());
    ASSERT_EQ(files(u"Notes"_qs).size(), 1);

    // Only the documents of one collection: the others' unchanged files go, a changed one is set aside.
    PLMFolderSyncProjectPort& project = controller->project();
    ASSERT_TRUE(project.setBinderDocuments_forCollectionWithTitle_creatingIfNecessary_color_select(
        {item(stormID)}, u"Chosen"_qs, true, QColor(Qt::yellow), false));
    // The entries are read from the project when this is called, so it has to come after the
    // collection is created and before its identifier is looked up.
    controller->updateCollectionsPopUp();
    QString chosen;
    for (const auto& collection : controller->collectionEntries()) {
        if (collection.title == u"Chosen")
            chosen = collection.identifier;
    }
    ASSERT_FALSE(chosen.isEmpty());
    controller->selectCollectionWithIdentifier(chosen);
    controller->setSyncsOnlyDocumentsInCollection(true);
    controller->setSyncsOtherTextFiles(false);
    const QString cafe = draftFile(u"3 Caf\u00E9 [2].rtf"_qs);
    // Moving the date forward is enough to make the file count as changed outside, though its
    // content is the same. That separates it from the chapter's file, which is also outside the
    // collection but untouched and so is deleted outright.
    JXFileManagerAdditions::setModificationDate_forPath(
        JXFileManagerAdditions::modificationDateForPath(cafe).addSecs(30), cafe);
    writeFile(u"Sync Folder/Draft/New Scene.rtf"_qs, "{\\rtf1\\ansi A new scene.}");
    ASSERT_TRUE(run());
    EXPECT_EQ(files(u"Trashed Files"_qs), QStringList({u"3 Caf\u00E9 [2].rtf"_qs})) << "changed outside: kept aside";
    const QStringList draft = files(u"Draft"_qs);
    EXPECT_TRUE(draft.contains(u"2 Storm [1].rtf"_qs));
    EXPECT_FALSE(draft.contains(u"1 Chapter One [0].rtf"_qs)) << "unchanged and outside the collection";
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(u"Notes"_qs))) << "emptied and no longer synced";
    const PLMBinderDocumentList members = project.binderDocumentsInCollection(chosen);
    ASSERT_EQ(members.size(), 2) << "the new file's document joins the collection";
    EXPECT_EQ(members.last()->title(), u"New Scene"_qs);
    // The name "New Scene.rtf" has no bracketed number, so the file is imported as a new document.
    // The space after \ansi ends the control word and is not text, so the scene starts with "A".
    EXPECT_EQ(text(members.last()->uniqueID()), u"A new scene."_qs);
}

TEST_F(FolderSyncEngineTest, ContainersOnlyReplacesAPlainDocumentByItsFolder)
{
    controller->setImportShowsContainersOnly(true);
    controller->selectDestinationGroupWithUUID(stormID);
    // Storm is a text and is not listed when containers alone are shown, so the choice moves up to
    // the chapter that holds it. With all items shown the same call keeps Storm, and an unknown
    // identifier falls back to the Research folder.
    EXPECT_EQ(controller->selectedDestinationUUID(), chapterID);
    controller->setImportShowsContainersOnly(false);
    controller->selectDestinationGroupWithUUID(stormID);
    EXPECT_EQ(controller->selectedDestinationUUID(), stormID);
    controller->selectDestinationGroupWithUUID(u"no such item"_qs);
    EXPECT_EQ(controller->selectedDestinationUUID(), researchID);
    for (const QString& title : {u"Updated Documents"_qs, u"Chosen"_qs})
        ASSERT_TRUE(controller->project().setBinderDocuments_forCollectionWithTitle_creatingIfNecessary_color_select(
            {item(stormID)}, title, true, QColor(Qt::yellow), false));
    controller->updateCollectionsPopUp();
    QStringList listed;
    for (const auto& collection : controller->collectionEntries())
        listed.append(collection.title);
    // Both collections exist in the project, but the one that runs fill themselves is not offered
    // as a filter, since its members change with each run.
    EXPECT_EQ(listed, QStringList({u"Chosen"_qs}));
}

TEST_F(FolderSyncEngineTest, AFailingWriteKeepsTheOldFile)
{
    ASSERT_TRUE(run());
    const QByteArray before = readFile(draftFile(u"2 Storm [1].rtf"_qs));
    setText(stormID, u"A text that cannot be written."_qs);
    ASSERT_TRUE(document->saveProjectIfNecessary());
    alerts.clear();
    // Writing in this format fails, and the new file would have been a .txt beside the existing
    // .rtf. The test thus covers the moment when a replacement is due but cannot be made.
    controller->setDraftFileFormat(7);
    EXPECT_FALSE(run());
    EXPECT_EQ(controller->currentPane(), Controller::Pane::Error);
    EXPECT_EQ(controller->errorTitle(), u"Sync Error"_qs);
    EXPECT_TRUE(std::any_of(alerts.cbegin(), alerts.cend(), [](const ShownAlert& alert) {
        return alert.title == u"The was a problem writing the file \"2 Storm [1].txt\" to the external folder."_qs;
    }));
    // The old file may go only once its replacement has been written. In the other order a failed
    // run would leave the folder without the text at all.
    EXPECT_EQ(readFile(draftFile(u"2 Storm [1].rtf"_qs)), before);
}

} // namespace

// A received project's sync folder may hold links to files elsewhere: they are skipped and reported, never
// read into the project, and a sync back writes no file through them.
TEST_F(FolderSyncEngineTest, LinksLeadingOutsideTheFolderAreSkippedAndReported)
{
    const QByteArray canary = "CANARY-0220-SYNC";
    const QString outside = writeFile(u"outside/secret.txt"_qs, canary);
    const QString outsideFolder = pathFor(u"outside/notes"_qs);
    writeFile(u"outside/notes/Elsewhere.txt"_qs, canary);
    controller->setSyncsOtherTextFiles(true);
    controller->setOtherFileFormat(Controller::PlainText);
    // A first run without links creates the Notes folder and the item's own file, which the steps
    // below replace with a link.
    ASSERT_TRUE(run());
    alerts.clear();
    // A new file that is a link, one named like a synced item's file, and a subfolder that leads outside.
    const QString notes = QDir(folder).filePath(u"Notes"_qs);
    ASSERT_TRUE(QFile::link(outside, QDir(notes).filePath(u"Secret.txt"_qs)));
    const QString itemFile = QDir(notes).filePath(u"1 Notes [3].txt"_qs);
    // QFile::link does not overwrite an existing file, so the real one has to be removed first.
    // The link then carries the name the sync expects for item 3, which tests both reading through
    // it and writing back through it.
    ASSERT_TRUE(QFile::remove(itemFile));
    ASSERT_TRUE(QFile::link(outside, itemFile));
    ASSERT_TRUE(QFile::link(outsideFolder, QDir(notes).filePath(u"Linked"_qs)));
    // An inner link to a file of the folder itself stays usable.
    writeFile(u"Sync Folder/Notes/Own.txt"_qs, "Own words.");
    ASSERT_TRUE(QFile::link(QDir(notes).filePath(u"Own.txt"_qs), QDir(notes).filePath(u"Alias.txt"_qs)));

    ASSERT_TRUE(run());
    QStringList shown;
    for (const auto& alert : std::as_const(alerts))
        shown << alert.title + u'\n' + alert.text;
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.first().title, u"Some files in the sync folder lead outside it and were skipped."_qs);
    for (const char* name : {"Notes/Secret.txt", "Notes/1 Notes [3].txt", "Notes/Linked"})
        EXPECT_TRUE(alerts.first().text.contains(QString::fromLatin1(name))) << shown.join(u'\n').toStdString();
    EXPECT_FALSE(alerts.first().text.contains(u"Alias.txt"_qs));
    // The three are the new file, the item's file and the subfolder. The alias is a link too but
    // ends inside the sync folder, so what counts is where a link leads, not that it is one.
    EXPECT_EQ(controller->linksLeadingOutsideFolder().size(), 3);
    for (const PLMBinderDocumentPointer& each :
        PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(document->allBinderDocuments())) {
        if (each->isTextType())
            EXPECT_FALSE(text(each->uniqueID()).contains(QString::fromLatin1(canary))) << each->title().toStdString();
    }
    // The item whose file became a link keeps its own text: a skipped file must count neither as
    // an edit nor as a deletion.
    EXPECT_EQ(text(notesID), u"Research notes \u2014 caf\u00E9 au lait."_qs);
    EXPECT_EQ(readFile(outside), canary) << "nothing written through the link";
    EXPECT_EQ(readFile(pathFor(u"outside/notes/Elsewhere.txt"_qs)), canary);
    EXPECT_EQ(QDir(outsideFolder).entryList(QDir::Files), QStringList {u"Elsewhere.txt"_qs});
}

// The project's settings name its sync folder, but only a folder the writer chose on this machine is synced
// without asking: a received project naming another folder shows the sheet instead.
TEST_F(FolderSyncEngineTest, AFolderNotChosenOnThisMachineIsNeverSyncedAutomatically)
{
    controller->setAutomaticallyCheckForChanges(true);
    ASSERT_TRUE(controller->saveSettings());
    ASSERT_TRUE(run());
    writeFile(u"Sync Folder/Draft/New.txt"_qs, "New words.");
    // Shows that the check does find the waiting file while the folder is the chosen one. Without
    // this, the false results below could simply mean that there was nothing to sync.
    EXPECT_TRUE(Controller::externalFolderContainsUpdatesForProject(controller->project()));

    // The same settings, naming a folder this machine never chose.
    const QString other = pathFor(u"Someone Else"_qs);
    // Renaming the folder takes the waiting "New.txt" along, so the only difference left is the
    // path. The new path is then written straight into the settings, as calling setFolderPath
    // would amount to choosing it.
    ASSERT_TRUE(QDir().rename(folder, other));
    const QString settingsFolder = controller->project().userSettingsFolderPath();
    std::optional<QVariantMap> settings = Controller::syncSettingsForSettingsFolder(settingsFolder);
    ASSERT_TRUE(settings);
    settings->insert(PLMFolderSyncKeys::folderPath, other);
    ASSERT_TRUE(Controller::saveSettings_forSettingsFolder(settings, settingsFolder));
    EXPECT_FALSE(Controller::externalFolderContainsUpdatesForProject(controller->project()));
    // Both directions are refused: nothing is announced for reading in, and the project does not
    // ask to write its texts out to that folder either.
    EXPECT_FALSE(Controller::mainDocumentNeedsToUpdateExternalFolder(controller->project()));
    EXPECT_TRUE(Controller::syncSettingsForSettingsFolder(settingsFolder)) << "the settings stay";
}
