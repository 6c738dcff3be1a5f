/*
 * Drives the scratch pad controller through its public calls and checks the outcome in the editor,
 * in the notes folder and in the stored preferences. The fixture points the notes folder
 * preference at a temporary folder and replaces the alert presenter and the beep, so no test waits
 * for a user. Tests either call showWindow, which can create the folder and a first note, or
 * reloadScratchPadFolder, which loads a prepared folder without showing the window. Rows refer to
 * the sorted file list, so the file names chosen in a test decide which row is which. Preferences
 * are shared by the whole process and must be cleared after each test.
 */
#include "app/commands/PLMViewCommandIds.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/tools/PLMScratchPadController.h"
#include "app/tools/PLMScratchPadNotes.h"
#include "app/tools/PLMScratchPadTextView.h"
#include "app/tools/PLMToolWindowFrame.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/PictureBytes.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QScreen>
#include <QSplitter>
#include <QTest>

namespace scratchpadtest {

// TearDown removes all the keys declared here; a key added to this group needs adding there too,
// or its value reaches later tests.
const QString FolderKey = QStringLiteral("PLMScratchPadNotesFolderPath");
const QString FormatKey = QStringLiteral("PLMScratchPadDefaultTextFormat");
const QString BreaksKey = QStringLiteral("PLMScratchPadNotesSeparatorBreaks");
const QString CustomKey = QStringLiteral("PLMScratchPadNotesCustomSeparator");
const QString SelectionKey = QStringLiteral("PLMScratchPadSelectedRows");
// Read as a fallback when SelectionKey has no value, then removed.
const QString OldSelectionKey = QStringLiteral("PLMScratchPadTableSelection");
const QString TextSelectionsKey = QStringLiteral("PLMScratchPadTextSelections");
const QString ReturnKey = QStringLiteral("PLMCreateNewItemsOnReturn");
const QString OverrideKey = QStringLiteral("PLMDarkModeShouldOverrideScratchpadTextColor");
const QString OverrideColorKey = QStringLiteral("PLMDarkModeScratchpadTextColor");
const QString ScaleKey = QStringLiteral("ScratchpadTextScaleFactor");

// Alerts are recorded and answered with the first button; the beep is counted.
class ScratchPad : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // The folder is named but not created, because the first-showing test depends on its
        // absence.
        notes = pathFor(QStringLiteral("Notes"));
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        defaults.setObject(FolderKey, notes);
        defaults.removeObject(FormatKey);
        defaults.removeObject(SelectionKey);
        defaults.removeObject(OldSelectionKey);
        defaults.removeObject(TextSelectionsKey);
        // The handler captures this fixture, so the previous one is kept and must be put back
        // before the fixture is destroyed. The default response stands for the first button, so
        // questions such as the one before deleting are answered with yes.
        m_previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            alertTexts.append(alert.informativeText);
            return platform::Alert::Response {};
        });
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        platform::Alert::setPresenter(m_previousPresenter);
        platform::setBeepHandler(m_previousBeep);
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        for (const QString& key : {FolderKey, FormatKey, BreaksKey, CustomKey, SelectionKey, OldSelectionKey,
                 TextSelectionsKey, ReturnKey, OverrideKey, OverrideColorKey, ScaleKey})
            defaults.removeObject(key);
    }

    // Appends at the end through a zero-length range, so existing text stays: "old folder" plus "
    // edited" gives "old folder edited". The storage is edited directly, and the controller is
    // then told of the change by hand, which marks the note as needing a save.
    static void type(PLMScratchPadController& controller, const QString& text)
    {
        platform::TextView& view = controller.textView();
        view.textStorage()->replaceCharacters(platform::Range(view.string().size(), 0), text);
        controller.textDidChange(view);
    }
    // Reads the file and not the editor, so it shows what has really been saved. The marker keeps
    // an unreadable file distinct from an empty note, which gives an empty string.
    static QString textOf(const QString& path)
    {
        const auto text = PLMScratchPadNotes::textOfNoteAtPath(path);
        return text ? text->string() : QStringLiteral("<unreadable>");
    }

    QString notes;
    QStringList alerts;
    QStringList alertTexts;
    int beeps = 0;

private:
    platform::Alert::Presenter m_previousPresenter;
    std::function<void()> m_previousBeep;
};

TEST_F(ScratchPad, FirstShowingMakesTheFolderAndAnUntitledNoteAndTheNextNoteIsNumbered)
{
    // With 1 stored, new notes are .rtfd packages; the tests that store 2 get single .rtf files.
    platform::UserDefaults::standard().setObject(FormatKey, 1);
    PLMScratchPadController controller;
    ASSERT_TRUE(controller.showWindow());
    EXPECT_TRUE(QFileInfo(notes).isDir());
    EXPECT_EQ(controller.folderContents(), QStringList {QStringLiteral("Untitled Note.rtfd")});
    // An .rtfd note is a directory, and its text is in TXT.rtf inside it.
    EXPECT_TRUE(QFileInfo(QDir(notes).filePath(QStringLiteral("Untitled Note.rtfd/TXT.rtf"))).isFile());
    EXPECT_EQ(controller.currentNotePath(), QDir(notes).filePath(QStringLiteral("Untitled Note.rtfd")));

    controller.addNewScratchPadNoteAndEditFilename(false);
    // The numbered note is listed first because the hyphen sorts before the full stop.
    EXPECT_EQ(controller.folderContents(),
        (QStringList {QStringLiteral("Untitled Note-1.rtfd"), QStringLiteral("Untitled Note.rtfd")}));
    EXPECT_EQ(controller.currentNotePath(), QDir(notes).filePath(QStringLiteral("Untitled Note-1.rtfd")));
    // One alert after two notes: the question belongs to making the folder, not to adding a note.
    ASSERT_EQ(alerts,
        QStringList {QStringLiteral("Plumener needs to create a directory in which to save Scratchpad notes.")});
    EXPECT_TRUE(alertTexts.front().startsWith(
        QStringLiteral("Scratchpad notes are saved as rich text files in a folder of your choosing on your system")));
    EXPECT_TRUE(alertTexts.front().contains(
        QStringLiteral("By default, Plumener will save Scratchpad notes into %1. ").arg(notes)))
        << alertTexts.front().toStdString();
    EXPECT_TRUE(alertTexts.front().endsWith(QStringLiteral("before continuing.")));
    controller.closeWindow();
}

TEST_F(ScratchPad, TheSelectedRowsKeyOfEarlierVersionsIsReadOnceThenOnlyTheNewKeyIsWritten)
{
    QDir().mkpath(notes);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        QFile file(QDir(notes).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("note");
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Row 2 is c.txt. The new key was removed in SetUp, so the old one is the sole source for the
    // selection.
    defaults.setObject(OldSelectionKey, QVariantList {2});
    {
        // The block destroys this controller before the stored values are compared, so they are
        // what a later controller would find.
        PLMScratchPadController controller;
        ASSERT_TRUE(controller.showWindow());
        EXPECT_EQ(controller.selectedRows(), QList<int> {2});
        // Moved over: the new key holds it and the old one is gone.
        EXPECT_EQ(defaults.objectForKey(SelectionKey).toList(), QVariantList {2});
        EXPECT_FALSE(defaults.objectForKey(OldSelectionKey).isValid());
        controller.selectRows({0, 1});
        controller.closeWindow();
    }
    EXPECT_EQ(defaults.objectForKey(SelectionKey).toList(), (QVariantList {0, 1}));
    EXPECT_FALSE(defaults.objectForKey(OldSelectionKey).isValid());
    // With both present the new key wins and the old one is not read.
    defaults.setObject(OldSelectionKey, QVariantList {2});
    PLMScratchPadController again;
    ASSERT_TRUE(again.showWindow());
    EXPECT_EQ(again.selectedRows(), (QList<int> {0, 1}));
    again.closeWindow();
}

TEST_F(ScratchPad, TypingThenAddingWithinHalfASecondSavesIntoTheOldNote)
{
    platform::UserDefaults::standard().setObject(FormatKey, 2);
    PLMScratchPadController controller;
    ASSERT_TRUE(controller.showWindow());
    const QString first = controller.currentNotePath();
    ASSERT_TRUE(first.endsWith(QStringLiteral("Untitled Note.rtf")));
    type(controller, QStringLiteral("Typed in the first note."));
    EXPECT_TRUE(controller.needsSaving());
    // Adding changes the current note while a delayed save is still pending. The text has to be
    // written before the switch, or it would be lost or end up in the new file.
    controller.addNewScratchPadNoteAndEditFilename(false);
    EXPECT_EQ(textOf(first), QStringLiteral("Typed in the first note."));
    EXPECT_EQ(textOf(controller.currentNotePath()), QString());
    EXPECT_NE(controller.currentNotePath(), first);

    // Typing alone is written half a second later.
    type(controller, QStringLiteral("Second."));
    // No events have been processed since the typing, so the delayed save cannot have run yet.
    EXPECT_EQ(textOf(controller.currentNotePath()), QString());
    // The limit of 3000 ms leaves ample room over the half second delay, so a slow machine does
    // not fail the test.
    EXPECT_TRUE(
        testtools::waitFor([&] { return textOf(controller.currentNotePath()) == QStringLiteral("Second."); }, 3000));
    EXPECT_FALSE(controller.needsSaving());
    controller.closeWindow();
}

TEST_F(ScratchPad, ListsKnownKindsAndShowsPlainTextWithoutRichText)
{
    writeFile(QStringLiteral("Notes/ideas.md"), "# Ideas\n");
    writeFile(QStringLiteral("Notes/ideas.doc"), "binary");
    writeFile(QStringLiteral("Notes/README"), "no extension");
    writeFile(QStringLiteral("Notes/.hidden.txt"), "hidden");
    writeFile(QStringLiteral("Notes/Upper.TXT"), "case matters");
    QDir().mkpath(QDir(notes).filePath(QStringLiteral("folder.txt")));
    writeFile(QStringLiteral("Notes/apple.txt"), "apple");
    // Left out are the unlisted extension, the hidden file, the upper-case extension and the
    // directory, although its name ends in .txt. A name without an extension counts as a note.
    // Sorting ignores case, otherwise README would come before the lower-case names.
    EXPECT_EQ(PLMScratchPadNotes::noteFilenamesInFolder(notes),
        (QStringList {QStringLiteral("apple.txt"), QStringLiteral("ideas.md"), QStringLiteral("README")}));

    PLMScratchPadController controller;
    controller.updateFolderContents();
    controller.reloadScratchPadFolder();
    // Row 1 is ideas.md, the second name in the sorted list.
    controller.selectRows({1});
    EXPECT_EQ(controller.textView().string(), QStringLiteral("# Ideas\n"));
    EXPECT_FALSE(controller.textView().isRichText());
    EXPECT_TRUE(controller.textView().isEditable());
}

TEST_F(ScratchPad, JoinsSelectedNotesWithTheSeparatorOfThePreferences)
{
    writeFile(QStringLiteral("Notes/1.txt"), "A");
    writeFile(QStringLiteral("Notes/2.txt"), "");
    writeFile(QStringLiteral("Notes/3.txt"), "B");
    // An invalid breaks value means that the key is removed, which tests the default and not a
    // stored number.
    struct Case {
        QVariant breaks;
        QString custom;
        QString joined;
    };
    // The stored number is the count of line breaks, and 0 selects the custom separator, placed on
    // a line of its own: "A", "***", "B". An empty custom separator falls back to the blank line,
    // as does a missing number. The empty second note never adds a separator.
    const Case cases[] = {{QVariant(), QString(), QStringLiteral("A\n\nB")}, {2, QString(), QStringLiteral("A\n\nB")},
        {1, QString(), QStringLiteral("A\nB")}, {0, QStringLiteral("***"), QStringLiteral("A\n***\nB")},
        {0, QString(), QStringLiteral("A\n\nB")}};
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    // No rows gives no result at all, which differs from a result with empty text.
    EXPECT_FALSE(controller.combinedNotesFromRows({}));
    controller.selectRows({0, 1, 2});
    // One controller serves all cases, so the separator has to be read from the preferences at
    // each join and not kept from the first.
    for (const Case& c : cases) {
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        if (c.breaks.isValid())
            defaults.setObject(BreaksKey, c.breaks);
        else
            defaults.removeObject(BreaksKey);
        defaults.setObject(CustomKey, c.custom);
        const auto joined = controller.combinedNotesFromSelection();
        ASSERT_TRUE(joined);
        EXPECT_EQ(joined->string(), c.joined) << c.breaks.toInt() << " " << c.custom.toStdString();
    }
    // A drag carries the files and the joined text.
    const auto data = controller.mimeDataForRows({0, 2});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->urls().size(), 2);
    EXPECT_EQ(data->text(), QStringLiteral("A\n\nB"));
    EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    // Row 7 does not exist, and one bad row refuses the whole drag; row 0 is not carried alone.
    EXPECT_FALSE(controller.mimeDataForRows({0, 7}));
}

TEST_F(ScratchPad, RtfNoteIsReadByLibreOffice)
{
    REQUIRE_TOOL("soffice");
    platform::UserDefaults::standard().setObject(FormatKey, 2);
    PLMScratchPadController controller;
    ASSERT_TRUE(controller.showWindow());
    // The accented letter lies outside ASCII, so it survives only if the RTF encodes it in a way
    // another reader understands.
    type(controller, QStringLiteral("A note for later: caf\u00e9 at noon."));
    // Saves at once, so the converter does not read the file before the delayed save.
    ASSERT_TRUE(controller.saveCurrentText());
    const QString path = controller.currentNotePath();
    ASSERT_TRUE(path.endsWith(QStringLiteral(".rtf")));
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const auto result = testtools::convertWithLibreOffice(path, QStringLiteral("txt"), out);
    ASSERT_EQ(result.exitCode, 0) << result.started << result.standardError.toStdString();
    // The converted file takes the note's base name with the new extension.
    const QByteArray text = readFile(QDir(out).filePath(QStringLiteral("Untitled Note.txt")));
    EXPECT_TRUE(QString::fromUtf8(text).contains(QStringLiteral("A note for later: caf\u00e9 at noon.")))
        << text.toStdString();
    controller.closeWindow();
}

TEST_F(ScratchPad, NoteShownBeforeAFolderChangeIsWrittenToItsOwnFile)
{
    writeFile(QStringLiteral("Notes/Plan.txt"), "old folder");
    writeFile(QStringLiteral("Other/Plan.txt"), "new folder");
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    controller.selectRows({0});
    type(controller, QStringLiteral(" edited"));
    // Changed without a reload, so the editor still shows the note from the first folder. Both
    // folders hold a Plan.txt: a save path rebuilt from the current preference and the file name
    // would overwrite the wrong one.
    platform::UserDefaults::standard().setObject(FolderKey, pathFor(QStringLiteral("Other")));
    ASSERT_TRUE(controller.saveCurrentText());
    EXPECT_EQ(readFile(pathFor(QStringLiteral("Notes/Plan.txt"))), QByteArray("old folder edited"));
    EXPECT_EQ(readFile(pathFor(QStringLiteral("Other/Plan.txt"))), QByteArray("new folder"));
}

TEST_F(ScratchPad, RenameRefusesPathsHiddenAndEmptyNamesAndTakenNames)
{
    writeFile(QStringLiteral("Notes/Alpha.txt"), "alpha");
    writeFile(QStringLiteral("Notes/Beta.txt"), "beta");
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    // The slashes would lead out of the folder, a blank name names nothing, a leading dot would
    // hide the note from the list, and "Beta" collides with Beta.txt once the extension is added.
    for (const QString& name : {QStringLiteral("../x"), QStringLiteral(""), QStringLiteral("  "),
             QStringLiteral(".hidden"), QStringLiteral("a/b"), QStringLiteral("Beta")}) {
        alerts.clear();
        EXPECT_FALSE(controller.changeFilename(0, name)) << name.toStdString();
        EXPECT_EQ(alerts, QStringList {QStringLiteral("Could not rename file.")}) << name.toStdString();
        // The list must show the old name again after a refusal, without the extension.
        EXPECT_EQ(controller.listView().item(0)->text(), QStringLiteral("Alpha"));
    }
    // Seen from Notes, "../x" would have landed here, one level up.
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("x.txt"))));
    EXPECT_EQ(PLMScratchPadNotes::noteFilenamesInFolder(notes),
        (QStringList {QStringLiteral("Alpha.txt"), QStringLiteral("Beta.txt")}));

    controller.selectRows({0});
    // The new name is given without an extension and the file keeps its .txt.
    EXPECT_TRUE(controller.changeFilename(0, QStringLiteral("Gamma")));
    EXPECT_EQ(PLMScratchPadNotes::noteFilenamesInFolder(notes),
        (QStringList {QStringLiteral("Beta.txt"), QStringLiteral("Gamma.txt")}));
    // Gamma sorts after Beta, so the renamed note moves from row 0 to row 1. The current note has
    // to follow the file and not the row number.
    EXPECT_EQ(controller.currentNotePath(), QDir(notes).filePath(QStringLiteral("Gamma.txt")));
    EXPECT_EQ(controller.textView().string(), QStringLiteral("alpha"));
}

TEST_F(ScratchPad, DanglingLinkShowsNoSelectionAfterOneRescan)
{
    QDir().mkpath(notes);
    // The link's target is never created: the name appears in the folder, but there is nothing to
    // read behind it.
    ASSERT_TRUE(QFile::link(pathFor(QStringLiteral("gone.txt")), QDir(notes).filePath(QStringLiteral("Lost.txt"))));
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    ASSERT_EQ(controller.folderContents(), QStringList {QStringLiteral("Lost.txt")});
    controller.selectRows({0});
    EXPECT_EQ(controller.textView().string(), QStringLiteral("No Selection"));
    EXPECT_FALSE(controller.textView().isEditable());
    // With no current path, the placeholder text has no file it could be saved into.
    EXPECT_TRUE(controller.currentNotePath().isEmpty());
}

TEST_F(ScratchPad, DeleteMovesSelectedNotesToTheTrash)
{
    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(pathFor(QStringLiteral("data")));
    // The trash lies below XDG_DATA_HOME, so the deleted note lands in the temporary folder and
    // not in the user's own trash.
    qputenv("XDG_DATA_HOME", pathFor(QStringLiteral("data")).toUtf8());
    writeFile(QStringLiteral("Notes/Alpha.txt"), "alpha");
    writeFile(QStringLiteral("Notes/Beta.txt"), "beta");
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    controller.selectRows({0});
    // Passing true asks first; the recorded alert proves it, and the presenter's answer lets the
    // deletion go ahead.
    controller.deleteSelectedScratchPadNotes(true);
    EXPECT_EQ(alerts.value(0), QStringLiteral("Delete selected notes?"));
    EXPECT_EQ(PLMScratchPadNotes::noteFilenamesInFolder(notes), QStringList {QStringLiteral("Beta.txt")});
    // The remaining note is selected and shown after the deletion.
    EXPECT_EQ(controller.textView().string(), QStringLiteral("beta"));
    EXPECT_TRUE(QFileInfo(pathFor(QStringLiteral("data/Trash/files/Alpha.txt"))).isFile());
    // A variable that was unset comes back empty, which the XDG rules treat alike.
    qputenv("XDG_DATA_HOME", previousData);
}

TEST_F(ScratchPad, EachNoteKeepsItsEditorSelectionUntilItIsDeleted)
{
    writeFile(QStringLiteral("Notes/Alpha.txt"), "Hello world");
    writeFile(QStringLiteral("Notes/Beta.txt"), "Second note");
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    controller.selectRows({0});
    // Start 6 and length 5 select "world" in "Hello world".
    controller.textView().setSelectedRange(platform::Range(6, 5));
    controller.selectRows({1});
    EXPECT_EQ(controller.textView().selectedRange(), platform::Range(11, 0)); // nothing kept yet: the end
    controller.textView().setSelectedRange(platform::Range(0, 6));
    // Leaving a note stores its selection, and returning restores it, so each switch here does
    // both.
    controller.selectRows({0});
    EXPECT_EQ(controller.textView().selectedRange(), platform::Range(6, 5));
    controller.selectRows({1});
    EXPECT_EQ(controller.textView().selectedRange(), platform::Range(0, 6));

    // A kept selection reaching past the note's text (changed on disk meanwhile) gives the caret at the end.
    writeFile(QStringLiteral("Notes/Alpha.txt"), "Hi");
    // The kept range runs from 6 to 11 but "Hi" has two characters, so it cannot be applied.
    controller.selectRows({0});
    EXPECT_EQ(controller.textView().selectedRange(), platform::Range(2, 0));

    const QByteArray previousData = qgetenv("XDG_DATA_HOME");
    QDir().mkpath(pathFor(QStringLiteral("data")));
    qputenv("XDG_DATA_HOME", pathFor(QStringLiteral("data")).toUtf8());
    controller.selectRows({1});
    controller.deleteSelectedScratchPadNotes(false);
    qputenv("XDG_DATA_HOME", previousData);
    const QVariantMap kept = platform::UserDefaults::standard().objectForKey(TextSelectionsKey).toMap();
    // Selections are kept by file name, extension included. Beta's entry must go with its note, or
    // a later note of that name would inherit it.
    EXPECT_EQ(kept.keys(), QStringList {QStringLiteral("Alpha.txt")});
}

TEST_F(ScratchPad, FollowsPreferenceChangesWhileShown)
{
    writeFile(QStringLiteral("Notes/Alpha.txt"), "alpha");
    writeFile(QStringLiteral("Other/Gamma.md"), "gamma");
    PLMScratchPadController controller;
    ASSERT_TRUE(controller.showWindow());
    platform::UserDefaultsController& values = platform::UserDefaultsController::shared();
    // Written through the shared defaults controller, and the new folder is expected in the list
    // at once, without running the event loop.
    values.setValue(FolderKey, pathFor(QStringLiteral("Other")));
    EXPECT_EQ(controller.folderContents(), QStringList {QStringLiteral("Gamma.md")});
    EXPECT_EQ(controller.textView().string(), QStringLiteral("gamma"));

    // The dark-mode text colour applies only while the application is dark and the override is on.
    const QPalette previous = QApplication::palette();
    QPalette dark = previous;
    // A window colour of 30 against text of 230 makes the application count as dark; the palette
    // is the only thing changed.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    values.setValue(OverrideColorKey, QColor(200, 180, 40));
    values.setValue(OverrideKey, true);
    // The override is on but the palette is still light, so no colour may be set; an invalid
    // colour means no override.
    EXPECT_FALSE(controller.layoutManager().overrideTextColor().isValid());
    QApplication::setPalette(dark);
    // The palette change reaches the controller through events, so they are processed before the
    // colour is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.layoutManager().overrideTextColor(), QColor(200, 180, 40));
    values.setValue(OverrideKey, false);
    EXPECT_FALSE(controller.layoutManager().overrideTextColor().isValid());
    // The palette belongs to the application and would otherwise stay dark for the tests that
    // follow.
    QApplication::setPalette(previous);
    QCoreApplication::processEvents();

    // Once closed, the window no longer follows the folder.
    controller.closeWindow();
    values.setValue(FolderKey, notes);
    // The list still holds the last folder's note, although the preference now names a folder with
    // Alpha.txt.
    EXPECT_EQ(controller.folderContents(), QStringList {QStringLiteral("Gamma.md")});
}

TEST_F(ScratchPad, ReturnInTheListAndZoomCommands)
{
    writeFile(QStringLiteral("Notes/Alpha.txt"), "alpha");
    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    controller.selectRows({});
    // ReturnKey has no value yet, so Return means renaming the selected note.
    QTest::keyClick(&controller.listView(), Qt::Key_Return);
    EXPECT_EQ(beeps, 1); // nothing selected to rename
    platform::UserDefaults::standard().setObject(ReturnKey, true);
    QTest::keyClick(&controller.listView(), Qt::Key_Return);
    // With the preference on, the same key adds a note: Alpha and the new one make two.
    EXPECT_EQ(controller.folderContents().size(), 2);
    EXPECT_TRUE(controller.currentNotePath().contains(QStringLiteral("Untitled Note")));

    // Zoom goes through the window's commands and is remembered outside any project.
    ASSERT_TRUE(controller.answersCommand(jxcommand::zoomIn));
    // The factor is compared with its earlier value, so the test does not depend on the size of a
    // zoom step.
    const double before = controller.textScaleHelper().scaleFactor();
    controller.runCommand(jxcommand::zoomIn, nullptr);
    EXPECT_GT(controller.textScaleHelper().scaleFactor(), before);
    EXPECT_DOUBLE_EQ(platform::UserDefaults::standard().objectForKey(ScaleKey).toDouble(),
        controller.textScaleHelper().scaleFactor());
    platform::MenuItemState item;
    // The menu item's tag is the scale in percent: a factor of 1.25 gives 125.
    item.tag = qint64(controller.textScaleHelper().scaleFactor() * 100);
    // Called for its effect on the item: besides answering, it sets the check mark on the entry
    // that matches the current scale.
    controller.commandEnabled(plmcommand::scaleTextView, item);
    EXPECT_EQ(item.state, platform::ControlState::On);
}

TEST_F(ScratchPad, SelectedImageGoesOutAsItsFileInTheNotePackage)
{
    const QByteArray png = testpictures::png(QSize(8, 6), Qt::red);
    ASSERT_FALSE(png.isEmpty());
    // Builds "A " followed by the attachment character, three characters in all, with the picture
    // at index 2.
    const auto imageText = [&png] {
        platform::Attributes attributes;
        attributes.insert(platform::AttachmentAttributeName,
            QVariant::fromValue(
                platform::TextAttachment::make(platform::FileWrapper::regularFile(png, QStringLiteral("red.png")))));
        platform::MutableAttributedString text(QStringLiteral("A "));
        text.append(platform::AttributedString(QString(platform::AttachmentCharacter), attributes));
        return platform::AttributedString(text);
    };
    QDir().mkpath(notes);
    const QString note = QDir(notes).filePath(QStringLiteral("Picture.rtfd"));
    // Written before the controller loads the folder, so the note is in row 0 when it is selected.
    ASSERT_TRUE(PLMScratchPadNotes::saveText_toFile(imageText(), note));

    PLMScratchPadController controller;
    controller.reloadScratchPadFolder();
    controller.selectRows({0});
    ASSERT_EQ(controller.currentNotePath(), note);
    ASSERT_EQ(controller.textView().string().size(), 3);
    controller.textView().setSelectedRange(platform::Range(2, 1));
    QMimeData data;
    controller.textView().writeSelectionToPasteboard(data);
    ASSERT_EQ(data.urls().size(), 1);
    const QString file = data.urls().first().toLocalFile();
    // The drag must name the picture inside the package itself; the added slash stops a sibling
    // whose name merely begins the same from matching.
    EXPECT_TRUE(file.startsWith(note + u'/')) << file.toStdString();
    EXPECT_EQ(QImageReader(file).read().size(), QSize(8, 6));
    // The image data goes along with the file, for receivers that take pictures but not files.
    EXPECT_FALSE(qvariant_cast<QImage>(data.imageData()).isNull());

    // Outside an RTFD note the image is written as a copy; a selection of text carries no file.
    auto storage = std::make_shared<platform::TextStorage>();
    auto layout = std::make_shared<platform::LayoutManager>();
    auto container = std::make_shared<platform::TextContainer>(QSizeF(300, platform::TextContainer::Unlimited));
    layout->addTextContainer(container);
    storage->addLayoutManager(layout);
    PLMScratchPadTextView view(container);
    view.setRichText(true);
    view.setAttributedString(imageText());
    view.setSelectedRange(platform::Range(2, 1));
    const QString copy = view.fileForSelectedImage();
    ASSERT_FALSE(copy.isEmpty());
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    // The copy has the same bytes as the attachment, so the picture is not encoded again on the
    // way out.
    EXPECT_EQ(copied.readAll(), png);
    // Start 0 and length 2 cover "A " and stop just before the picture.
    view.setSelectedRange(platform::Range(0, 2));
    EXPECT_TRUE(view.fileForSelectedImage().isEmpty());
}

TEST_F(ScratchPad, WindowComesBackWhereTheUserLeftIt)
{
    const QString key = platform::WindowController::frameDefaultsKey(QStringLiteral("ScratchPadFrame"));
    // A frame left by an earlier run would otherwise decide where the first window opens.
    platform::UserDefaults::standard().removeObject(key);
    QDir().mkpath(notes);
    {
        PLMScratchPadController controller;
        ASSERT_TRUE(controller.showWindow());
        controller.window()->setGeometry(QRect(40, 50, 500, 300));
        // The frame is stored as soon as the window is moved, not only when it closes.
        EXPECT_FALSE(platform::UserDefaults::standard().stringForKey(key).isEmpty());
        controller.closeWindow();
    }
    PLMScratchPadController next;
    // The size is checked before showWindow is called, so the frame has to be restored while the
    // controller is built.
    EXPECT_EQ(next.window()->size(), QSize(500, 300));
    // The divider is drawn one point wide and grabbed two points beyond on either side.
    auto* splitter = next.window()->findChild<QSplitter*>();
    ASSERT_TRUE(splitter && splitter->handle(1));
    // Five is the one-point line plus two points on either side; the margins below keep those two
    // points free of drawing.
    EXPECT_EQ(splitter->handleWidth(), 5);
    EXPECT_EQ(splitter->handle(1)->contentsMargins(), QMargins(2, 0, 2, 0));
    EXPECT_EQ(next.window()->pos(), QPoint(40, 50));
    // A frame larger than the screen is brought inside it.
    QWidget window;
    window.setGeometry(QRect(0, 0, 100, 100));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // An oversized frame still counts as applied and is cut down to the screen, while text that is
    // no frame is refused with false.
    ASSERT_TRUE(PLMToolWindowFrame::applyFrameString(window, QStringLiteral("0 0 90000 90000")));
    EXPECT_LE(window.width(), screen.width());
    EXPECT_FALSE(PLMToolWindowFrame::applyFrameString(window, QStringLiteral("not a frame")));
    // TearDown does not know this key, so the test removes it itself.
    platform::UserDefaults::standard().removeObject(key);
}

} // namespace scratchpadtest
