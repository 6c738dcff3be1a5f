/*
 * Checks how the open and save panels turn their settings into a QFileDialog and turn the dialog's
 * outcome back into a response and URLs. A test fills in the panel, calls makeFileDialog, works
 * the dialog by selecting files, accepting or signalling a folder change, and passes the result
 * code to finishWithDialog. Settings are made before the dialog is built, as that is when they are
 * carried over. The sheet test instead leaves the dialog's life and the finishing to the panel and
 * waits for its completion.
 */
#include "tests/platform/appkit/AppKitTestSupport.h"
#include "tests/support/TemporaryFolder.h"

#include "platform/appkit/OpenPanel.h"

#include <QAbstractFileIconProvider>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <optional>

using platform::OpenPanel;
using platform::SavePanel;

class FilePanelTest : public TemporaryFolderTest { };

TEST_F(FilePanelTest, TheSaveDialogCarriesThePanelsSettingsAndAccessory)
{
    SavePanel panel;
    panel.title = QStringLiteral("Export");
    panel.prompt = QStringLiteral("Export Now");
    panel.message = QStringLiteral("Choose where the copy goes.");
    panel.allowedFileTypes = {QStringLiteral("rtf"), QStringLiteral("txt")};
    panel.allowsOtherFileTypes = true;
    panel.nameFieldStringValue = QStringLiteral("Chapter");
    panel.directoryURL = QUrl::fromLocalFile(folder());
    auto accessory = std::make_unique<QLabel>(QStringLiteral("Options"));
    // The panel gets a plain pointer; the test keeps ownership and must find the label intact
    // after the dialog is gone.
    panel.accessoryView = accessory.get();

    {
        // The scope destroys the dialog before the last check of the test, which is about what
        // becomes of the accessory.
        std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
        // Only Qt's own dialog is made of widgets that can take in the accessory and the message
        // label and be searched for them; a native one offers no such children.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowTitle(), panel.title);
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), panel.prompt);
        // The allowed types share one filter, so files of both are listed together. The second
        // filter is there because other types are allowed.
        EXPECT_EQ(dialog->nameFilters(), (QStringList {"*.rtf *.txt", "All Files (*)"}));
        // The first of the allowed types serves as the default, so the order of the list matters.
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("rtf"));
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link and be spelled in two ways.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder()).canonicalPath());
        // Being inside the dialog makes the label its child, and a Qt parent deletes its children.
        // The panel has to take the label out again before the dialog dies, or the unique_ptr
        // would delete it a second time.
        EXPECT_TRUE(dialog->isAncestorOf(accessory.get()));
        auto* message = dialog->findChild<QLabel*>("plmPanelMessage");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), panel.message);

        // Accepting answers the chosen file with the default extension.
        dialog->selectFile(pathFor("Chapter"));
        EXPECT_EQ(panel.finishWithDialog(*dialog, QDialog::Accepted), platform::ModalResponseOK);
        EXPECT_EQ(QFileInfo(panel.URL().toLocalFile()).fileName(), QStringLiteral("Chapter.rtf"));
        // The same panel is finished twice on purpose: a cancel must also clear the URL that the
        // earlier accept stored.
        EXPECT_EQ(panel.finishWithDialog(*dialog, QDialog::Rejected), platform::ModalResponseCancel);
        EXPECT_TRUE(panel.URL().isEmpty());
    }
    // The caller's accessory outlives the dialog.
    EXPECT_EQ(accessory->parent(), nullptr);
}

TEST_F(FilePanelTest, OpeningADocumentFolderChoosesItInsteadOfWalkingIn)
{
    // Three kinds of entry: a folder with the allowed extension, a folder without one, and a plain
    // file. Only the first may count as a document.
    ASSERT_TRUE(QDir().mkpath(pathFor("Novel.plum/Files")));
    ASSERT_TRUE(QDir().mkpath(pathFor("Plain")));
    writeFile(QStringLiteral("notes.txt"), "x");

    OpenPanel panel;
    panel.allowedFileTypes = {QStringLiteral("plum")};
    EXPECT_TRUE(panel.choosesFolderAsDocument(pathFor("Novel.plum")));
    EXPECT_FALSE(panel.choosesFolderAsDocument(pathFor("Plain")));
    EXPECT_FALSE(panel.choosesFolderAsDocument(pathFor("notes.txt")));

    panel.directoryURL = QUrl::fromLocalFile(folder());
    std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    // Stays empty as long as the dialog is open, so "not finished" and "finished as rejected" can
    // be told apart.
    std::optional<int> result;
    QObject::connect(dialog.get(), &QDialog::finished, [&](int code) { result = code; });
    dialog->show();

    // Walking into a plain folder is walking.
    dialog->setDirectory(pathFor("Plain"));
    // Emitted by hand to stand for the user's own step into the folder; the panel decides on this
    // signal whether to let the dialog go on.
    Q_EMIT dialog->directoryEntered(pathFor("Plain"));
    EXPECT_FALSE(result.has_value());
    // Opening the project folder chooses it.
    dialog->setDirectory(pathFor("Novel.plum"));
    Q_EMIT dialog->directoryEntered(pathFor("Novel.plum"));
    // The dialog must finish during the signal itself, as no event loop runs between the two
    // lines.
    ASSERT_EQ(result, std::optional<int>(QDialog::Accepted));
    EXPECT_EQ(panel.finishWithDialog(*dialog, *result), platform::ModalResponseOK);
    // The dialog had already moved inside the folder, yet the answer has to be the folder itself
    // and not something in it.
    EXPECT_EQ(panel.URLs(), QList<QUrl> {QUrl::fromLocalFile(QFileInfo(pathFor("Novel.plum")).absoluteFilePath())});
}

// The Open button (or Return) on a selected package chooses it, as the double click does; on a plain
// folder it walks in. The list shows packages as documents.
TEST_F(FilePanelTest, OpeningASelectedPackageChoosesIt)
{
    ASSERT_TRUE(QDir().mkpath(pathFor("Novel.plum/Files")));
    ASSERT_TRUE(QDir().mkpath(pathFor("Plain")));
    OpenPanel panel;
    // Two types and multiple selection put the dialog in its several-files mode, in which a chosen
    // package must still work.
    panel.allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("plumx")};
    panel.allowsMultipleSelection = true;
    panel.directoryURL = QUrl::fromLocalFile(folder());
    std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
    ASSERT_TRUE(dialog->iconProvider());
    // The dialog's own kind for a folder would give packages away as folders; the panel's icon
    // provider must change it for allowed extensions only.
    EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(pathFor("Novel.plum"))), QStringLiteral("Document"));
    EXPECT_NE(dialog->iconProvider()->type(QFileInfo(pathFor("Plain"))), QStringLiteral("Document"));
    std::optional<int> result;
    QObject::connect(dialog.get(), &QDialog::finished, [&](int code) { result = code; });
    dialog->show();

    dialog->selectFile(pathFor("Plain"));
    // accept is a protected slot of QFileDialog, so it is called by name through the meta-object,
    // as pressing the button would.
    QMetaObject::invokeMethod(dialog.get(), "accept");
    EXPECT_FALSE(result.has_value()) << "a plain folder is walked into";
    EXPECT_EQ(QFileInfo(dialog->directory().absolutePath()), QFileInfo(pathFor("Plain")));

    // The accept above has walked into Plain, so the dialog must be brought back before the
    // package beside it can be selected.
    dialog->setDirectory(folder());
    dialog->selectFile(pathFor("Novel.plum"));
    QMetaObject::invokeMethod(dialog.get(), "accept");
    ASSERT_EQ(result, std::optional<int>(QDialog::Accepted));
    EXPECT_EQ(panel.finishWithDialog(*dialog, *result), platform::ModalResponseOK);
    EXPECT_EQ(panel.URLs(), QList<QUrl> {QUrl::fromLocalFile(QFileInfo(pathFor("Novel.plum")).absoluteFilePath())});
}

TEST_F(FilePanelTest, OpenPanelModesFollowWhatItMayChoose)
{
    struct Case {
        bool files;
        bool directories;
        bool multiple;
        QFileDialog::FileMode mode;
    };
    // Multiple selection changes the mode from ExistingFile to ExistingFiles. Choosing only
    // directories gives Directory.
    const Case cases[] = {
        {true, false, false, QFileDialog::ExistingFile},
        {true, false, true, QFileDialog::ExistingFiles},
        {false, true, false, QFileDialog::Directory},
    };
    for (const Case& c : cases) {
        OpenPanel panel;
        panel.canChooseFiles = c.files;
        panel.canChooseDirectories = c.directories;
        panel.allowsMultipleSelection = c.multiple;
        std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
        EXPECT_EQ(dialog->fileMode(), c.mode);
        // No prompt was set on these panels, so this is the default label of the accept button.
        EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("Open"));
    }
}

TEST_F(FilePanelTest, TheDelegateHidesFilesItDoesNotEnable)
{
    writeFile(QStringLiteral("keep.txt"), "x");
    writeFile(QStringLiteral("skip.txt"), "x");
    ASSERT_TRUE(QDir().mkpath(pathFor("sub")));
    OpenPanel panel;
    panel.directoryURL = QUrl::fromLocalFile(folder());
    // Refuses by the end of the path, so the folder "sub" is let through along with keep.txt.
    panel.shouldEnableURL = [](const QUrl& url) { return !url.toLocalFile().endsWith("skip.txt"); };
    std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
    dialog->show();
    // "listView" is the object name Qt's dialog gives its list; a null result would mean there is
    // no such widget to inspect.
    auto* list = dialog->findChild<QAbstractItemView*>("listView");
    ASSERT_NE(list, nullptr);
    QStringList shown;
    // Qt's file system model reads the folder in the background, so the rows arrive some time
    // after the dialog is shown.
    QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount(list->rootIndex()) >= 2, 3000);
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
        shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
    // The order of the rows is not what is tested, so the names are sorted before they are
    // compared.
    shown.sort();
    EXPECT_EQ(shown, (QStringList {"keep.txt", "sub"}));
}

// A saved name whose extension the panel does not allow gets the panel's type added; an allowed one, or any
// name where other types are allowed, stays as typed.
TEST_F(FilePanelTest, ASavedNameGetsThePanelsTypeUnlessItsExtensionIsAllowed)
{
    struct Case {
        const char* typed;
        bool allowsOthers;
        const char* saved;
    };
    // The type is appended, not swapped in: "Chapter.pdf" becomes "Chapter.pdf.rtf". Extensions
    // are compared without regard to case, so "Chapter.RTF" already counts as rtf and keeps its
    // spelling.
    const Case cases[] = {
        {"Chapter.pdf", false, "Chapter.pdf.rtf"},
        {"Chapter.RTF", false, "Chapter.RTF"},
        {"Chapter", false, "Chapter.rtf"},
        {"Chapter.pdf", true, "Chapter.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SavePanel panel;
        panel.allowedFileTypes = {QStringLiteral("rtf")};
        panel.allowsOtherFileTypes = c.allowsOthers;
        panel.directoryURL = QUrl::fromLocalFile(folder());
        std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
        dialog->selectFile(pathFor(c.typed));
        ASSERT_EQ(panel.finishWithDialog(*dialog, QDialog::Accepted), platform::ModalResponseOK);
        EXPECT_EQ(QFileInfo(panel.URL().toLocalFile()).fileName(), QString::fromLatin1(c.saved));
    }
}

// A sheet's completion runs once the dialog has left its own accept and done, with the dialog still alive then;
// deleting deferred objects inside the completion (as a nested event loop of a long import does) harms nothing.
TEST_F(FilePanelTest, TheSheetsCompletionRunsAfterTheDialogHasReturned)
{
    writeFile(QStringLiteral("notes.txt"), "x");
    QWidget window;
    window.show();
    OpenPanel panel;
    panel.directoryURL = QUrl::fromLocalFile(folder());
    std::optional<qint64> response;
    // Turns null by itself when the dialog is destroyed, so the test can ask whether it still
    // lives without touching a dead object.
    QPointer<QFileDialog> shown;
    bool dialogAliveInCompletion = false;
    panel.beginSheetModalForWindow(&window, [&](qint64 answer) {
        response = answer;
        dialogAliveInCompletion = !shown.isNull();
        // Comes after the flag is taken, because carrying out pending deletions here could remove
        // the dialog and falsify the answer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // The sheet opens without blocking and is a child of the window, which is how the test gets
    // hold of a dialog it never made.
    shown = window.findChild<QFileDialog*>();
    ASSERT_TRUE(shown);
    shown->selectFile(pathFor("notes.txt"));
    QMetaObject::invokeMethod(shown.data(), "accept");
    EXPECT_FALSE(response.has_value()) << "the completion ran inside the dialog's accept";
    QTRY_VERIFY_WITH_TIMEOUT(response.has_value(), 3000);
    EXPECT_EQ(*response, platform::ModalResponseOK);
    EXPECT_TRUE(dialogAliveInCompletion);
    EXPECT_EQ(QFileInfo(panel.URL().toLocalFile()).fileName(), QStringLiteral("notes.txt"));
    // The panel must also get rid of the dialog afterwards; otherwise each sheet would stay behind
    // as a child of the window.
    QTRY_VERIFY_WITH_TIMEOUT(shown.isNull(), 3000);
}

// The detail list shows each file's size, kind and date whole ("35.2 KiB", never "35....KiB").
TEST_F(FilePanelTest, TheFileListsColumnsFitTheirContents)
{
    // Two sizes with different texts: 36000 bytes are 36000 / 1024, about 35.2 KiB, and 1200 bytes
    // about 1.2 KiB. The long name competes with the other columns for width.
    writeFile(QStringLiteral("A chapter with a rather long name of its own.rtf"), QByteArray(36000, 'x'));
    writeFile(QStringLiteral("notes.txt"), QByteArray(1200, 'y'));
    OpenPanel panel;
    panel.allowsMultipleSelection = true;
    panel.directoryURL = QUrl::fromLocalFile(folder());
    std::unique_ptr<QFileDialog> dialog = panel.makeFileDialog();
    dialog->setViewMode(QFileDialog::Detail);
    dialog->resize(640, 420);
    dialog->show();
    // Column widths mean something only once the window is on screen and has been laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount(list->rootIndex()) >= 2, 3000);
    // Rows being present does not yet mean the columns have their final widths; this lets the
    // event loop handle what is still queued.
    QTest::qWait(50);
    const QHeaderView* header = list->header();
    // Starts at 1 because column 0 is the name, which may be cut short and has its own check at
    // the end.
    for (int column = 1; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            const QString shown = list->model()->index(row, column, list->rootIndex()).data().toString();
            // Asks for the text's width and 6 pixels more, since a cell also needs room around its
            // text before it stops shortening it.
            EXPECT_GE(header->sectionSize(column), list->fontMetrics().horizontalAdvance(shown) + 6)
                << "column " << column << ": " << shown.toStdString();
        }
    }
    // The name keeps the rest of the width.
    EXPECT_GT(header->sectionSize(0), 150);
}
