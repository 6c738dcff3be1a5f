// Project replace run on real projects: the sheet's command, the count of changed items, emptied undo
// histories, the parts chosen, snapshots rewritten on disk and the find pasteboard.

#include "app/ports/PLMProjectImportExportPort.h"
#include "tests/app/document/DocumentTestSupport.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectReplaceNotifications.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/search/PLMProjectReplaceSheetController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace projectreplacetest {

// The settings that a run of the sheet reads or leaves behind. They are cleared before and after
// each test, so that boxes ticked or a warning suppressed in one test don't carry over to the
// next.
const QStringList OptionKeys = {PLMProjectReplaceSearchType, PLMProjectReplaceIgnoreCase,
    PLMProjectReplaceIgnoreDiacritics, PLMProjectReplaceSelectionOnly, PLMProjectReplaceAffectsTitles,
    PLMProjectReplaceAffectsText, PLMProjectReplaceAffectsNotes, PLMProjectReplaceAffectsSynopses,
    PLMProjectReplaceAffectsCustomMetaData, PLMProjectReplaceAffectsSnapshots, PLMSuppressProjectReplaceWarning};

} // namespace projectreplacetest

using namespace projectreplacetest;

// Runs the replace sheet against a project that was written to disk and opened again. A test calls
// openTwentyItems() first, then sheet(), and works the sheet's own controls from there.
class ProjectReplaceRun : public ProjectDocumentTest {
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        for (const QString& key : OptionKeys)
            platform::UserDefaults::standard().removeObject(key);
        PLMProjectReplaceSheetController::install();
    }
    void TearDown() override
    {
        // The document is null if a test ended before it was opened. It is closed and released
        // first, while the sheet maker and the base fixture are still in place.
        if (document)
            document->close();
        document.reset();
        PLMProjectReplaceSheet::setMaker({});
        for (const QString& key : OptionKeys)
            platform::UserDefaults::standard().removeObject(key);
        ProjectDocumentTest::TearDown();
    }

    // Twenty texts in the draft, three of which hold "lantern" in their text (one of them twice).
    void openTwentyItems()
    {
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Replace.plum")));
        for (int index = 0; index < 20; ++index) {
            QString text = QStringLiteral("Scene %1 has plain words.").arg(index);
            // These two texts hold the word once in lower case and once in capitals, which shows
            // both how case is treated and that the count goes by document. Scene 4 stays plain
            // and serves as the text that must not change.
            if (index == 3 || index == 11)
                text = QStringLiteral("A lantern swung. The LANTERN went out.");
            if (index == 17)
                text = QStringLiteral("Her lantern.");
            // Each item also has "Lantern" in its notes and "lantern" in its synopsis, but not in
            // its title. Which boxes are ticked and whether case counts therefore decide the
            // result: 3 documents for texts, 20 for notes.
            const PLMBinderDocumentPointer item
                = builder.add(builder.draft, PLMBinderDocument::TextType, QStringLiteral("Scene %1").arg(index), text,
                    QStringLiteral("Lantern notes"), QStringLiteral("A lantern synopsis"));
            // Kept in the order of adding, so an index is also the scene number. The IDs outlast
            // writing and reopening, whereas the builder's items are not those of the opened
            // document.
            uuids.append(item->uniqueID());
        }
        builder.write();
        document = open(builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
    }
    // Looks the item up in the opened document by its ID; valid only after openTwentyItems().
    PLMBinderDocumentPointer item(int index) const { return document->binderDocumentForUniqueID(uuids.at(index)); }
    // Opens the sheet through the document's command, then fetches it from the port as the
    // concrete controller, whose fields and buttons the tests need. Each call runs the command
    // again, so the tests call it once and keep the reference.
    PLMProjectReplaceSheetController& sheet()
    {
        document->runCommand(platform::CommandId {u"orderFrontReplaceSheet"}, nullptr);
        auto* controller = dynamic_cast<PLMProjectReplaceSheetController*>(
            PLMProjectImportExportPort::of(*document).projectReplaceSheet());
        EXPECT_TRUE(controller);
        return *controller;
    }
    // Sets all six part boxes, so nothing depends on the defaults. Passing nullptr unticks them
    // all; a test that wants a second part ticks it after this call.
    void onlyBox(PLMProjectReplaceSheetController& controller, QCheckBox* on)
    {
        for (QCheckBox* box : {controller.searchTitlesButton(), controller.searchTextsButton(),
                 controller.searchNotesButton(), controller.searchSynopsesButton(),
                 controller.searchCustomMetaDataButton(), controller.affectSnapshotsButton()})
            box->setChecked(box == on);
    }

    std::shared_ptr<PLMMainDocument> document;
    QStringList uuids;
};

TEST_F(ProjectReplaceRun, ChangesTheTextsThatHoldThePhraseAndEmptiesTheirUndo)
{
    openTwentyItems();
    // Has to be set before the sheet is opened, since the find field is filled from it.
    platform::FindPasteboard::generalPasteboard().setString(QStringLiteral("lantern"));
    PLMProjectReplaceSheetController& controller = sheet();
    ASSERT_TRUE(controller.window()->isVisible());
    // The find text comes from the find pasteboard.
    EXPECT_EQ(controller.findTextField()->text(), QStringLiteral("lantern"));
    onlyBox(controller, controller.searchTextsButton());
    controller.ignoreCaseButton()->setChecked(true);
    controller.replaceWithTextField()->setText(QStringLiteral("lamp"));
    // Undo steps that would act on the old texts.
    int undone = 0;
    // One step goes on the project's undo manager and one on that of a text about to change. Both
    // raise the same counter, which must still be 0 at the end: the histories are emptied, not
    // undone.
    document->undoManager()->registerUndo(this, [&] { ++undone; });
    document->undoManagerForBinderDocument(item(3))->registerUndo(this, [&] { ++undone; });
    // Overwrites the word taken over at opening. Finding "lantern" on the pasteboard afterwards
    // then proves that the replace wrote it there.
    platform::FindPasteboard::generalPasteboard().setString(QStringLiteral("other"));

    controller.replace();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Project Replace cannot be undone."));
    // Scenes 3, 11 and 17. The number counts documents, not occurrences, of which there are five.
    EXPECT_EQ(controller.replaceResultsTextField()->text(), QStringLiteral("3 documents changed"));
    EXPECT_TRUE(controller.replaceResultsTextField()->isVisible());
    EXPECT_EQ(controller.progressIndicator()->value(), 100);
    // An occurrence in capitals gets its replacement in capitals: "LANTERN" becomes "LAMP"
    // although the field says "lamp".
    EXPECT_EQ(document->textStringForBinderDocument(item(3)), QStringLiteral("A lamp swung. The LAMP went out."));
    EXPECT_EQ(document->textStringForBinderDocument(item(17)), QStringLiteral("Her lamp."));
    EXPECT_EQ(document->textStringForBinderDocument(item(4)), QStringLiteral("Scene 4 has plain words."));
    // Notes and synopses were not chosen.
    EXPECT_EQ(document->notesTextStorageForBinderDocument(item(3))->string(), QStringLiteral("Lantern notes"));
    EXPECT_EQ(document->synopsisStringForBinderDocument(item(3)), QStringLiteral("A lantern synopsis"));
    EXPECT_FALSE(document->undoManager()->canUndo());
    EXPECT_FALSE(document->undoManagerForBinderDocument(item(3))->canUndo());
    EXPECT_EQ(undone, 0);
    EXPECT_TRUE(document->hasChanges());
    // The find text goes back on the find pasteboard; the options are kept.
    EXPECT_EQ(platform::FindPasteboard::generalPasteboard().string(), QStringLiteral("lantern"));
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey(PLMProjectReplaceAffectsNotes));
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(PLMProjectReplaceAffectsText));

    // A second run finds nothing; the warning, once suppressed, is not shown again.
    platform::UserDefaults::standard().setBool(PLMSuppressProjectReplaceWarning, true);
    // The first run left no "lantern" in the texts, which are still the only part ticked. The
    // alert count stays at 1 because the warning is now suppressed.
    controller.replace();
    EXPECT_EQ(controller.replaceResultsTextField()->text(), QStringLiteral("Not found"));
    EXPECT_EQ(alerts.size(), 1);

    // Cancelling the warning changes nothing.
    platform::UserDefaults::standard().removeObject(PLMSuppressProjectReplaceWarning);
    // Answers the warning with its second button. The word "plain" does occur in scene 4, so
    // without the cancel its text would read "Scene 4 has lamp words."
    alertAnswers = {platform::AlertSecondButtonReturn};
    controller.findTextField()->setText(QStringLiteral("plain"));
    controller.replace();
    EXPECT_EQ(document->textStringForBinderDocument(item(4)), QStringLiteral("Scene 4 has plain words."));
}

TEST_F(ProjectReplaceRun, NotesSynopsesTitlesAndTheSheetsSwitches)
{
    openTwentyItems();
    platform::UserDefaults::standard().setBool(PLMSuppressProjectReplaceWarning, true);
    PLMProjectReplaceSheetController& controller = sheet();
    controller.findTextField()->setText(QStringLiteral("Lantern"));
    controller.replaceWithTextField()->setText(QStringLiteral("Torch"));
    controller.ignoreCaseButton()->setChecked(false);
    onlyBox(controller, controller.searchNotesButton());
    // Ticked after onlyBox(), which would have cleared it again.
    controller.searchSynopsesButton()->setChecked(true);
    controller.affectSelectedDocsOnlyButton()->setChecked(false);
    controller.replace();
    // All 20 come from the notes, which start with a capital "Lantern". The synopses are searched
    // as well but have the word in lower case, and case counts here.
    EXPECT_EQ(controller.replaceResultsTextField()->text(), QStringLiteral("20 documents changed"));
    EXPECT_EQ(document->notesTextStorageForBinderDocument(item(0))->string(), QStringLiteral("Torch notes"));
    // Kind 0 with case kept: the lower-case synopsis occurrence stays.
    EXPECT_EQ(document->synopsisStringForBinderDocument(item(0)), QStringLiteral("A lantern synopsis"));
    EXPECT_EQ(document->textStringForBinderDocument(item(3)), QStringLiteral("A lantern swung. The LANTERN went out."));

    // An empty find field or no part box: the button is off and a replace beeps without changing anything.
    controller.findTextField()->clear();
    // Notes and synopses are still ticked, so the empty find field alone turns the button off.
    EXPECT_FALSE(controller.canPerformProjectReplace());
    EXPECT_FALSE(controller.replaceButton()->isEnabled());
    controller.findTextField()->setText(QStringLiteral("Scene"));
    onlyBox(controller, nullptr);
    // The other half of the condition: there is text to find, but no part to search.
    EXPECT_FALSE(controller.replaceButton()->isEnabled());
    controller.searchTitlesButton()->setChecked(true);
    EXPECT_TRUE(controller.replaceButton()->isEnabled());
    controller.replaceWithTextField()->setText(QStringLiteral("Part"));
    controller.replace();
    // Only the matched part of the title is replaced, so "Scene 5" keeps its number.
    EXPECT_EQ(item(5)->title(), QStringLiteral("Part 5"));
    // Regular expressions leave diacritics out.
    controller.searchTypePopUp()->setCurrentIndex(4);
    EXPECT_FALSE(controller.ignoreDiacriticsButton()->isEnabled());
}

TEST_F(ProjectReplaceRun, SnapshotsOnlyRewritesTheSnapshotFilesAndLeavesTheText)
{
    REQUIRE_TOOL("soffice");
    openTwentyItems();
    platform::UserDefaults::standard().setBool(PLMSuppressProjectReplaceWarning, true);
    const platform::AttributedString old(QStringLiteral("An old lantern text."));
    // The snapshot gets the text passed in, not the item's current one. The main text of scene 4
    // has no "lantern", so a change counted for this item can only come from its snapshot.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        item(4), &old, QStringLiteral("Old"), false));
    const platform::AttributedString plain(QStringLiteral("Nothing to find."));
    // A snapshot without the word. It must be neither counted nor announced, which is why 1
    // document and one ID are expected below.
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotText_snapshotTitle_playShutterSound(
        item(5), &plain, QStringLiteral("Plain"), false));
    QStringList announced;
    // Observed only from this document and only after both snapshots were taken. Each notification
    // carries the item whose snapshots changed, and its ID is collected.
    const platform::ObserverToken token = platform::observe(PLMProjectReplaceDidChangeSnapshotsNotification,
        document.get(), [&](const platform::Notification& notification) {
            announced
                << notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>()->uniqueID();
        });

    PLMProjectReplaceSheetController& controller = sheet();
    controller.findTextField()->setText(QStringLiteral("lantern"));
    controller.replaceWithTextField()->setText(QStringLiteral("candle"));
    onlyBox(controller, controller.affectSnapshotsButton());
    controller.replace();
    EXPECT_EQ(controller.replaceResultsTextField()->text(), QStringLiteral("1 documents changed"));
    EXPECT_EQ(announced, QStringList {uuids.at(4)});
    // The main texts stay as they were.
    EXPECT_EQ(document->textStringForBinderDocument(item(3)), QStringLiteral("A lantern swung. The LANTERN went out."));
    EXPECT_EQ(document->textStringForBinderDocument(item(4)), QStringLiteral("Scene 4 has plain words."));

    // The snapshot's file on disk holds the replacement, as LibreOffice reads it.
    const QString folder = document->pathOfSnapshotsArchiveForBinderDocument(*item(4));
    QStringList rtfs;
    for (QDirIterator files(folder, {QStringLiteral("*.rtf")}, QDir::Files); files.hasNext();)
        rtfs << files.next();
    // Still one file after the replace: the snapshot was rewritten in place, with no second one
    // added beside it.
    ASSERT_EQ(rtfs.size(), 1);
    const QString out = pathFor(QStringLiteral("converted"));
    ASSERT_TRUE(QDir().mkpath(out));
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(rtfs.first(), QStringLiteral("txt"), out);
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    // The converted file keeps the name and changes the extension. completeBaseName() cuts only
    // the last suffix, so a name that has dots of its own stays whole: "a.b.rtf" gives "a.b.txt".
    QFile text(QDir(out).filePath(QFileInfo(rtfs.first()).completeBaseName() + QStringLiteral(".txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(content.contains(QStringLiteral("An old candle text."))) << content.toStdString();
    // The snapshot reads back changed.
    const PLMSnapshotList reread = document->snapshotsForBinderDocument_loadTextLazily(item(4), false);
    ASSERT_EQ(reread.size(), 1);
    EXPECT_EQ(reread.first().text->string(), QStringLiteral("An old candle text."));
}

TEST_F(ProjectReplaceRun, WhileRevisionsAreMarkedTextsAndNotesTakeTheColourSynopsesAndTitlesDoNot)
{
    openTwentyItems();
    platform::UserDefaults::standard().setBool(PLMSuppressProjectReplaceWarning, true);
    // The first revision's colour, as the preferences store it.
    const QString colourKey = QStringLiteral("PLMFirstRevisionColor");
    const QColor storedColour = platform::UserDefaults::standard().colorForKey(colourKey);
    platform::UserDefaults::standard().setColor(colourKey, QColor(200, 30, 40));
    // Puts the stored colour back when the test ends, even if an ASSERT returns early. This key is
    // not among OptionKeys, so TearDown would not restore it.
    struct ColourReset {
        QString key;
        QColor colour;
        ~ColourReset() { platform::UserDefaults::standard().setColor(key, colour); }
    } colourReset {colourKey, storedColour};
    PLMProjectObjectsPort::of(*document).projectCommands().setRevisionMode(1);
    // Read back from the project rather than taken from the value stored above, so the checks
    // compare with the colour the commands report as current.
    const QColor revision = PLMProjectObjectsPort::of(*document).projectCommands().currentRevisionColor();
    // Text without a colour gives an invalid QColor in colourAt(). If the revision colour were
    // invalid too, the comparisons below would no longer tell marked text from unmarked.
    ASSERT_TRUE(revision.isValid());
    PLMProjectReplaceSheetController& controller = sheet();
    controller.findTextField()->setText(QStringLiteral("lantern"));
    controller.replaceWithTextField()->setText(QStringLiteral("lamp"));
    controller.ignoreCaseButton()->setChecked(true);
    for (QCheckBox* box : {controller.searchTextsButton(), controller.searchNotesButton(),
             controller.searchSynopsesButton(), controller.searchTitlesButton()})
        box->setChecked(true);
    controller.replace();
    const auto colourAt = [](const platform::AttributedString& text, qsizetype index) {
        return text.attributesAtIndex(index).value(platform::ForegroundColorAttributeName).value<QColor>();
    };
    const auto text = document->mainTextStorageForBinderDocument(item(17));
    ASSERT_EQ(text->string(), QStringLiteral("Her lamp."));
    // "Her lamp." has the replacement at index 4. The colour must start there, while index 0
    // belongs to the untouched word "Her".
    EXPECT_EQ(colourAt(*text, 4), revision);
    EXPECT_NE(colourAt(*text, 0), revision);
    const auto notes = document->notesTextStorageForBinderDocument(item(17));
    // "Lantern" becomes "lamp" with a small letter: a capital at the start alone is not carried
    // over, unlike a word wholly in capitals.
    ASSERT_EQ(notes->string(), QStringLiteral("lamp notes"));
    EXPECT_EQ(colourAt(*notes, 0), revision);
    const auto synopsis = document->synopsisTextStorageForBinderDocument(item(17));
    ASSERT_EQ(synopsis->string(), QStringLiteral("A lamp synopsis"));
    // Index 2 is the "l" of "lamp", so this looks at the replaced word itself: the synopsis was
    // changed but not coloured.
    EXPECT_NE(colourAt(*synopsis, 2), revision);
    PLMProjectObjectsPort::of(*document).projectCommands().setRevisionMode(0);
}
