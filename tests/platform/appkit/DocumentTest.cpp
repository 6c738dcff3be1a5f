/*
 * Drives documents through edits, undo, saving, reverting, closing, autosave and commands, then
 * checks the edited state, the files on disk and the alerts or panels shown. The fixture gives
 * each of its tests a temporary folder, a controller with one registered type and a defaults file
 * for the recent list. Scripted alerts and panels play the user's part, so they have to exist
 * before the call that asks. Tests that need an edit counted at once switch off the undo manager's
 * grouping by event first.
 */
#include "tests/platform/appkit/AppKitTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/DocumentController.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/UserDefaults.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using appkittest::TextDocument;
using platform::DocumentChangeType;
using platform::SaveOperation;

class DocumentTest : public TemporaryFolderTest {
protected:
    // The base class is set up first because the steps after it already build paths in its folder.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        defaults = std::make_unique<platform::UserDefaults>(pathFor(QStringLiteral("defaults.plist")));
        controller.setRecentDocumentsDefaults(defaults.get());
        // The name "Text" is what the tests pass when they make or save a document. The extension
        // "txt" comes back as the save panel's allowed type and is added to a chosen name that
        // lacks it.
        controller.registerDocumentType(
            {QStringLiteral("Text"), {QStringLiteral("txt")}, [] { return std::make_shared<TextDocument>(); }});
    }

    // The unchecked cast holds because the factory registered in SetUp for "Text" makes nothing
    // but a TextDocument. Making a document and adding it to the controller are two steps; tests
    // that look at the controller's documents need the second.
    std::shared_ptr<TextDocument> newDocument()
    {
        auto document = std::static_pointer_cast<TextDocument>(controller.makeUntitledDocumentOfType("Text"));
        controller.addDocument(document);
        return document;
    }

    QUrl urlFor(const QString& name) const { return QUrl::fromLocalFile(pathFor(name)); }
    // What saving left in the folder (the defaults file comes and goes with the recent list).
    QStringList savedEntries() const
    {
        QStringList entries = appkittest::folderEntries(folder());
        entries.removeAll(QStringLiteral("defaults.plist"));
        return entries;
    }

    // Declared before the controller and so destroyed after it: the controller was handed this
    // object as a raw pointer in SetUp.
    std::unique_ptr<platform::UserDefaults> defaults;
    platform::DocumentController controller;
};

// Needs no fixture, as the count is kept by the document itself, without a controller or a file.
TEST(DocumentChangeCount, FollowsTheChangeKinds)
{
    struct Case {
        std::vector<DocumentChangeType> changes;
        qint64 count;
    };
    // Done and Redone add one, Undone takes one away, Cleared goes back to zero, and Autosaved and
    // ReadOtherContents leave the count alone. So Done, Done, Cleared runs 1, 2, 0, while Cleared,
    // Undone runs 0, -1.
    const Case cases[] = {
        {{}, 0},
        {{DocumentChangeType::Done, DocumentChangeType::Done}, 2},
        {{DocumentChangeType::Done, DocumentChangeType::Undone}, 0},
        // Undoing past the last save leaves the document edited.
        {{DocumentChangeType::Cleared, DocumentChangeType::Undone}, -1},
        {{DocumentChangeType::Undone, DocumentChangeType::Redone}, 0},
        {{DocumentChangeType::Done, DocumentChangeType::Autosaved, DocumentChangeType::ReadOtherContents}, 1},
        {{DocumentChangeType::Done, DocumentChangeType::Done, DocumentChangeType::Cleared}, 0},
    };
    for (const Case& c : cases) {
        // A new document for each row, so that every count starts from zero.
        TextDocument document;
        for (DocumentChangeType change : c.changes)
            document.updateChangeCount(change);
        EXPECT_EQ(document.changeCount(), c.count);
        // Edited means any count but zero. A test for "greater than zero" would miss the -1 row.
        EXPECT_EQ(document.isDocumentEdited(), c.count != 0);
    }
}

TEST_F(DocumentTest, EditedStateFollowsUndoAndRedoAcrossASave)
{
    auto document = newDocument();
    // Without this the edit would stay in the event's open group and not count until the event
    // loop ran, and the check right after it would fail.
    document->undoManager()->setGroupsByEvent(false);
    document->edit(QStringLiteral("one"));
    EXPECT_TRUE(document->isDocumentEdited());

    document->undoManager()->undo();
    EXPECT_FALSE(document->isDocumentEdited());
    document->undoManager()->redo();
    EXPECT_TRUE(document->isDocumentEdited());

    // The save makes the present state the new zero. The count runs 1 after the edit, 0 after
    // undo, 1 after redo, 0 after the save, then -1 and 0 for the undo and redo that follow.
    ASSERT_TRUE(document->saveToURL(urlFor("a.txt"), "Text", SaveOperation::SaveAs));
    EXPECT_FALSE(document->isDocumentEdited());
    document->undoManager()->undo(); // behind the save: edited again
    EXPECT_TRUE(document->isDocumentEdited());
    document->undoManager()->redo(); // back at the saved state
    EXPECT_FALSE(document->isDocumentEdited());

    // Groups that record nothing are no change.
    document->undoManager()->beginUndoGrouping();
    document->undoManager()->endUndoGrouping();
    EXPECT_FALSE(document->isDocumentEdited());
}

// Leaves grouping by event switched on, unlike the tests around it, so both edits fall into one
// undo group.
TEST_F(DocumentTest, AnEventsChangesCountOnceTheEventEnds)
{
    auto document = newDocument();
    document->edit(QStringLiteral("a"));
    document->edit(QStringLiteral("ab"));
    EXPECT_FALSE(document->isDocumentEdited()); // the event's group is still open
    // Running the event loop ends the event and closes its group. Two edits then count as one
    // change, hence 1 and not 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(document->changeCount(), 1);
    // One undo takes back the whole group, from "ab" past "a" to the empty text.
    document->undoManager()->undo();
    EXPECT_EQ(document->text, QString());
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST_F(DocumentTest, SaveOperationsWriteAndMoveTheDocumentAsTheirKindSays)
{
    auto document = newDocument();
    document->undoManager()->setGroupsByEvent(false);
    document->edit(QStringLiteral("draft"));

    // Save As: the document moves to the file and is no longer edited; the file becomes recent.
    ASSERT_TRUE(document->saveToURL(urlFor("draft.txt"), "Text", SaveOperation::SaveAs));
    EXPECT_EQ(document->fileURL(), urlFor("draft.txt"));
    EXPECT_EQ(document->fileType(), QStringLiteral("Text"));
    // The display name drops the extension: "draft.txt" is shown as "draft".
    EXPECT_EQ(document->displayName(), QStringLiteral("draft"));
    EXPECT_FALSE(document->isDocumentEdited());
    // The document must remember the date of the file just written; a date taken before the write
    // would differ from the one on disk.
    EXPECT_EQ(document->fileModificationDate(), QFileInfo(pathFor("draft.txt")).lastModified());
    EXPECT_EQ(appkittest::fileBytes(pathFor("draft.txt")), QByteArray("draft"));
    EXPECT_EQ(controller.recentDocumentURLs(), QList<QUrl> {urlFor("draft.txt")});

    // Save To: a copy; the document stays where it is, still edited.
    document->edit(QStringLiteral("second"));
    ASSERT_TRUE(document->saveToURL(urlFor("copy.txt"), "Text", SaveOperation::SaveTo));
    EXPECT_EQ(appkittest::fileBytes(pathFor("copy.txt")), QByteArray("second"));
    EXPECT_EQ(document->fileURL(), urlFor("draft.txt"));
    // Writing a copy must not clear the change count, since the document's own file still holds
    // "draft".
    EXPECT_TRUE(document->isDocumentEdited());

    // Save: replaces the file; nothing is left beside it.
    ASSERT_TRUE(document->saveDocument());
    EXPECT_EQ(appkittest::fileBytes(pathFor("draft.txt")), QByteArray("second"));
    EXPECT_FALSE(document->isDocumentEdited());
    // A temporary or backup file left over from replacing draft.txt would appear here as an extra
    // entry.
    EXPECT_EQ(savedEntries(), (QStringList {"copy.txt", "draft.txt"}));
}

TEST_F(DocumentTest, AFailedWriteKeepsTheOldFileAndTheChanges)
{
    auto document = newDocument();
    document->undoManager()->setGroupsByEvent(false);
    document->edit(QStringLiteral("kept"));
    ASSERT_TRUE(document->saveToURL(urlFor("kept.txt"), "Text", SaveOperation::SaveAs));
    document->edit(QStringLiteral("lost"));
    // Set only after the first save, so that there is an old file holding "kept" for the failing
    // save to preserve.
    document->failWrites = true;

    platform::Error error;
    EXPECT_FALSE(document->saveToURL(document->fileURL(), "Text", SaveOperation::Save, &error));
    EXPECT_EQ(error.code, 9);
    EXPECT_TRUE(document->isDocumentEdited());
    // The old bytes must still be there, so a failing write may not have emptied or removed the
    // file beforehand.
    EXPECT_EQ(appkittest::fileBytes(pathFor("kept.txt")), QByteArray("kept"));
    EXPECT_EQ(savedEntries(), QStringList {"kept.txt"});

    // The save command shows the failure.
    appkittest::ScriptedAlerts alerts;
    // This call takes no error argument, so the failure reaches the user as an alert, where
    // saveToURL above handed it to its caller.
    EXPECT_FALSE(document->saveDocument());
    EXPECT_EQ(alerts.messages, QStringList {"Disk full."});
    EXPECT_EQ(alerts.informativeTexts, QStringList {"Free some space."});

    // A folder that does not exist.
    document->failWrites = false;
    // Writing works again here, so the absent parent folder alone makes this save fail. The
    // document moves only when a save succeeds, which is why its URL is still kept.txt.
    EXPECT_FALSE(document->saveToURL(urlFor("missing/x.txt"), "Text", SaveOperation::SaveAs, &error));
    EXPECT_EQ(error.code, platform::FileWriteUnknownError);
    EXPECT_EQ(document->fileURL(), urlFor("kept.txt"));
}

namespace {
// A document stored as a folder holding one file per part, as packages are.
class FolderDocument : public platform::Document {
public:
    // One entry per file: the entry at index 0 is written to "part0", the next to "part1", and so
    // on.
    QStringList parts;
    // Adds or overwrites parts but never removes any. Written straight into an old folder with
    // more parts, it would leave the surplus files there, so a clean replacement depends on the
    // caller. A failure is reported by the return value alone; the error argument is not filled.
    bool writeToURL(const QUrl& url, const QString&, SaveOperation, const QUrl& original, platform::Error*) override
    {
        originalSeen = original;
        const QString path = url.toLocalFile();
        if (!QDir().mkpath(path))
            return false;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (!appkittest::writeBytes(path + QStringLiteral("/part%1").arg(i), parts[i].toUtf8()))
                return false;
        }
        return true;
    }
    // Keeps the original URL passed to the latest write, so the test can see what saveToURL told
    // the document about its earlier place.
    QUrl originalSeen;
};
} // namespace

TEST_F(DocumentTest, AFolderDocumentReplacesTheOldFolderWhole)
{
    FolderDocument document;
    document.parts = {"a", "b", "c"};
    ASSERT_TRUE(document.saveToURL(urlFor("book.pkg"), "Folder", SaveOperation::SaveAs));
    // A first save has no earlier place to name; the second save below passes the folder it
    // replaces.
    EXPECT_TRUE(document.originalSeen.isEmpty());
    document.parts = {"z"};
    // Assigning parts does not touch the change count, so this also shows that a save writes
    // without the document being marked as edited.
    ASSERT_TRUE(document.saveToURL(urlFor("book.pkg"), "Folder", SaveOperation::Save));
    EXPECT_EQ(document.originalSeen, urlFor("book.pkg"));
    // The first save left part0, part1 and part2. Merging the new contents into that folder would
    // keep the last two.
    EXPECT_EQ(appkittest::folderEntries(pathFor("book.pkg")), QStringList {"part0"});
    EXPECT_EQ(appkittest::fileBytes(pathFor("book.pkg/part0")), QByteArray("z"));
    EXPECT_EQ(savedEntries(), QStringList {"book.pkg"});
}

TEST_F(DocumentTest, RevertReadsTheFileAgainAndForgetsTheUndoHistory)
{
    ASSERT_TRUE(appkittest::writeBytes(pathFor("r.txt"), "on disk"));
    platform::Error error;
    // The document is made from the file but not added to the controller; reverting needs only its
    // URL and type.
    auto document = std::static_pointer_cast<TextDocument>(
        controller.makeDocumentWithContentsOfURL(urlFor("r.txt"), "Text", &error));
    ASSERT_TRUE(document);
    document->undoManager()->setGroupsByEvent(false);
    document->edit(QStringLiteral("changed"));

    {
        // The inner scope ends this script before the next one is set up, so each revert gets its
        // own answer.
        appkittest::ScriptedAlerts alerts({platform::AlertSecondButtonReturn}); // Cancel
        document->revertDocumentToSaved();
        EXPECT_EQ(alerts.messages.size(), 1);
        EXPECT_EQ(document->text, QStringLiteral("changed"));
    }
    appkittest::ScriptedAlerts alerts({platform::AlertFirstButtonReturn}); // Revert
    document->revertDocumentToSaved();
    EXPECT_EQ(document->text, QStringLiteral("on disk"));
    EXPECT_FALSE(document->isDocumentEdited());
    // The old undo steps belong to the text that was thrown away; applied to the newly read text
    // they would no longer fit.
    EXPECT_FALSE(document->undoManager()->canUndo());

    // A file that cannot be read leaves the document as it was.
    document->edit(QStringLiteral("mine"));
    document->failReads = true;
    // Called directly, this form reports by its return value and the error argument. The text must
    // be replaced only once reading has worked, or "mine" would be lost.
    EXPECT_FALSE(document->revertToContentsOfURL(document->fileURL(), "Text", &error));
    EXPECT_EQ(document->text, QStringLiteral("mine"));
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(DocumentTest, CanCloseAsksOnlyForAnEditedDocument)
{
    // The answers are used up in the order the alerts appear. expectedSaved says whether close.txt
    // holds the edited text afterwards.
    struct Case {
        const char* name;
        bool edited;
        std::deque<qint64> answers;
        bool failWrites;
        bool expectedClose;
        bool expectedSaved;
        int expectedAlerts;
    };
    // In the last row the single answer goes to the question about saving; the second alert is the
    // report of the failed write.
    const Case cases[] = {
        {"unedited", false, {}, false, true, false, 0},
        {"save", true, {platform::AlertFirstButtonReturn}, false, true, true, 1},
        {"cancel", true, {platform::AlertSecondButtonReturn}, false, false, false, 1},
        {"don't save", true, {platform::AlertThirdButtonReturn}, false, true, false, 1},
        // The failed save is shown too, and the document stays open.
        {"save fails", true, {platform::AlertFirstButtonReturn}, true, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = newDocument();
        document->undoManager()->setGroupsByEvent(false);
        // Every row writes the empty text over close.txt first. Otherwise the "unsaved" left by
        // the "save" row would still be there and spoil the rows expecting no save. It has to come
        // before failWrites is set.
        ASSERT_TRUE(document->saveToURL(urlFor("close.txt"), "Text", SaveOperation::SaveAs));
        if (c.edited)
            document->edit(QStringLiteral("unsaved"));
        document->failWrites = c.failWrites;
        appkittest::ScriptedAlerts alerts(c.answers);
        // Left empty until the callback runs, which tells an answer of false from no answer at
        // all. The callback must have run by the time canCloseDocument returns.
        std::optional<bool> answer;
        document->canCloseDocument([&](bool shouldClose) { answer = shouldClose; });
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.expectedClose);
        EXPECT_EQ(alerts.messages.size(), c.expectedAlerts);
        if (c.expectedAlerts > 0) {
            EXPECT_TRUE(alerts.messages.first().contains("“close”"));
        }
        EXPECT_EQ(appkittest::fileBytes(pathFor("close.txt")) == "unsaved", c.expectedSaved);
        // Closing takes the document out of the controller, so the documents of earlier rows do
        // not pile up there. It is called directly, even in rows where the answer was not to
        // close.
        document->close();
    }
}

TEST_F(DocumentTest, CloseRemovesTheDocumentFromTheController)
{
    auto document = newDocument();
    // Watches the document without owning it, to find out whether anything else still does.
    std::weak_ptr<TextDocument> weak = document;
    ASSERT_EQ(controller.documents().size(), 1u);
    document->close();
    EXPECT_TRUE(document->isClosed());
    EXPECT_TRUE(controller.documents().empty());
    // This was the test's own reference. If the controller had kept another, the weak pointer
    // would not expire.
    document.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(DocumentTest, AutosaveRunsOnceTheDelayPassesWithoutARestart)
{
    // The delay is in seconds, 150 ms here: long enough to be restarted by the loop below.
    controller.setAutosavingDelay(0.15);
    auto document = newDocument();
    document->undoManager()->setGroupsByEvent(false);
    document->edit(QStringLiteral("untitled"));
    // The edit has counted, but an autosave writes to the document's own file, and an untitled
    // document has none.
    EXPECT_FALSE(document->hasPendingAutosave()); // no file to save in

    ASSERT_TRUE(document->saveToURL(urlFor("auto.txt"), "Text", SaveOperation::SaveAs));
    document->edit(QStringLiteral("typed"));
    EXPECT_TRUE(document->hasPendingAutosave());
    // Restarts keep pushing the save back.
    for (int i = 0; i < 3; ++i) {
        // Each wait of 60 ms is shorter than the delay, but the three together make 180 ms.
        // Without the restarts the save would have been due before the check that follows the
        // loop.
        QTest::qWait(60);
        controller.rescheduleAutosaving();
    }
    EXPECT_EQ(appkittest::fileBytes(pathFor("auto.txt")), QByteArray("untitled"));
    // Polls instead of waiting a fixed time, since the save comes from a timer that the event loop
    // has to deliver.
    QTRY_COMPARE_WITH_TIMEOUT(appkittest::fileBytes(pathFor("auto.txt")), QByteArray("typed"), 2000);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(document->hasPendingAutosave());

    // Undoing back to the saved state cancels it.
    document->edit(QStringLiteral("again"));
    // The undo brings the count from 1 back to 0, and with nothing left to save the pending
    // autosave has to go too.
    document->undoManager()->undo();
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(document->hasPendingAutosave());
}

TEST_F(DocumentTest, SavingAnUntitledDocumentAsksWhere)
{
    auto document = newDocument();
    // Sets the text without an edit, so the document is not marked as changed; saving must still
    // ask for a place and write.
    document->text = QStringLiteral("body");
    {
        // An empty list of URLs stands for a cancelled panel. The types are spelled out so that
        // the script holds one empty answer, not no answers.
        appkittest::ScriptedPanels panels(std::deque<QList<QUrl>> {QList<QUrl> {}}); // cancelled
        EXPECT_FALSE(document->saveDocument());
        ASSERT_EQ(panels.seen.size(), 1u);
        EXPECT_FALSE(panels.seen[0].openPanel);
        EXPECT_EQ(panels.seen[0].allowedFileTypes, QStringList {"txt"});
        EXPECT_EQ(panels.seen[0].nameFieldStringValue, QStringLiteral("Untitled"));
        EXPECT_TRUE(document->fileURL().isEmpty());
    }
    appkittest::ScriptedPanels panels({{urlFor("chosen")}});
    ASSERT_TRUE(document->saveDocument());
    EXPECT_EQ(document->fileURL(), urlFor("chosen.txt")); // the type's extension is added
    EXPECT_EQ(appkittest::fileBytes(pathFor("chosen.txt")), QByteArray("body"));
}

TEST_F(DocumentTest, DocumentCommandsOnTheResponderChain)
{
    auto document = newDocument();
    platform::MenuItemState item;
    EXPECT_TRUE(document->answersCommand(platform::command::saveDocument));
    EXPECT_FALSE(document->answersCommand(platform::command::paste));
    // Revert needs a file and changes.
    EXPECT_FALSE(document->commandEnabled(platform::command::revertDocumentToSaved, item));
    ASSERT_TRUE(document->saveToURL(urlFor("v.txt"), "Text", SaveOperation::SaveAs));
    EXPECT_FALSE(document->commandEnabled(platform::command::revertDocumentToSaved, item));
    // Marks the document as edited without registering anything to undo: the command depends on
    // the count, not on the undo history.
    document->updateChangeCount(DocumentChangeType::Done);
    EXPECT_TRUE(document->commandEnabled(platform::command::revertDocumentToSaved, item));

    document->text = QStringLiteral("via the chain");
    // Runs the save by its command id with no sender, and must reach the same write as a direct
    // call to saveDocument.
    document->runCommand(platform::command::saveDocument, nullptr);
    EXPECT_EQ(appkittest::fileBytes(pathFor("v.txt")), QByteArray("via the chain"));
}
