// The bookmark views of a project window on the fixture: the toolbar's pop-over and the bookmarks panel list the
// project bookmarks and show a selected item in the editor 0.1 s later (with Alt in the other editor); bookmarks
// are kept through a save; on a display, bookmarks travel over the X clipboard and open outside the program as
// the editor's links do.
#include "WindowTestSupport.h"

#include "app/document/PLMDocumentBookmarks.h"
#include "app/inspector/PLMBookmarksViewController.h"
#include "app/itemviews/PLMBookmarkRecords.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/controls/JXPopoverToolbarItem.h"

#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTimer>

namespace records = PLMBookmarkRecords;

// Adds the bookmark panel and pop-over to the window fixture, with helpers that find them in the
// running window. The lookups return null or an empty string when nothing fits, so a test asserts
// the result before using it.
class BookmarksInWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        // The installation comes after the base set-up and before a test calls openWindow, so the
        // makers are in place when the window asks for them.
        ProjectWindowTest::SetUp();
        PLMBookmarksPanelController::install();
    }
    void TearDown() override
    {
        // The base is torn down while the makers are still set; they are cleared last, so that
        // tests of other fixtures do not find them.
        ProjectWindowTest::TearDown();
        setBookmarksPanelMaker(nullptr);
        setBookmarksPopoverMaker(nullptr);
    }
    JXPopoverToolbarItem* bookmarksItem() const
    {
        // Searches the items placed in the toolbar, so the result is null when the user's layout
        // leaves the bookmarks item out, or when the item is of another class.
        for (platform::ToolbarItem* placed : controller->toolbar()->items())
            if (placed->itemIdentifier() == PLMToolbarBookmarksItemidentifier)
                return dynamic_cast<JXPopoverToolbarItem*>(placed);
        return nullptr;
    }
    PLMBookmarksPanelController* panel() const
    {
        // Null when the services have no panel or one of another class.
        return dynamic_cast<PLMBookmarksPanelController*>(
            PLMProjectObjectsPort::of(*document).bookmarksServices().bookmarksPanel());
    }
    static void clickRow(JXTableView& table, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The click goes to the viewport, where the rows are drawn and whose coordinates rectOfRow
        // uses.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, modifiers, table.rectOfRow(row).center());
    }
    // On a display, a picture of the whole screen (the pop-over and the panel are windows of their own).
    static void shootScreen(const QString& name)
    {
        // Returns at once without a display, so tests can call it unconditionally.
        if (!testtools::isDisplayRun())
            return;
        // Gives the windows time to appear and paint before the screen is grabbed.
        QTest::qWait(400);
        EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(testtools::screenshotPath(name)));
    }
    QString indexPath() const
    {
        // Takes the first index file in the package folder, or gives an empty string if there is
        // none.
        for (const QFileInfo& file : QDir(packagePath).entryInfoList({QStringLiteral("*.plumx")}, QDir::Files))
            return file.filePath();
        return QString();
    }
};

TEST_F(BookmarksInWindowTest, ThePopoverAndThePanelListTheBookmarksAndSelectingShowsTheItem)
{
    touchedDefaults << PLMMainToolbarIdentifier;
    // A stored toolbar layout could lack the bookmarks item, so it is removed before the window is
    // opened.
    platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
    openWindow();
    controller->window()->resize(1100, 650);
    controller->window()->move(20, 20);
    // The order fixes the rows used below: s1 is row 0 and s2 is row 1.
    document->addBinderDocumentsToBookmarks({item(QStringLiteral("s1")), item(QStringLiteral("s2"))});
    JXPopoverToolbarItem* bookmarks = bookmarksItem();
    ASSERT_TRUE(bookmarks);
    bookmarks->showPopover();
    ASSERT_TRUE(bookmarks->isPopoverShown());
    // Found by object name inside the pop-over. The pointer is used again after the pop-over has
    // closed, so it relies on the table outliving the close.
    auto* table = bookmarks->popover()->contentView()->findChild<JXTableView*>(QStringLiteral("bookmarksTable"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numberOfRows(), 2);
    // Opening the pop-over must not select a row by itself, as a selection would load an item into
    // the editor.
    EXPECT_TRUE(table->selectedRowIndexes().isEmpty());

    // A click shows the item in the current editor, 0.1 s after the selection settles.
    PLMDocumentViewController* editor = controller->currentDocumentViewController();
    ASSERT_TRUE(editor);
    clickRow(*table, 1);
    // Read straight after the click, before the delay is over: an immediate load would fail here.
    EXPECT_NE(editor->binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("s2"))});
    ASSERT_TRUE(
        waitUntil([&] { return editor->binderDocuments() == PLMBinderDocumentList {item(QStringLiteral("s2"))}; }));
    shootScreen(QStringLiteral("bookmarks-popover.png"));
    // The panel follows the pop-over's selection.
    PLMBookmarksPanelController* bookmarksPanel = panel();
    ASSERT_TRUE(bookmarksPanel);
    EXPECT_EQ(bookmarksPanel->bookmarksViewController().tableView()->selectedRowIndexes(), platform::IndexSet({1}));

    // With Alt held, the other editor.
    clickRow(*table, 0, Qt::AltModifier);
    // The other editor is looked up on each try, because it may not exist until the Alt-click has
    // taken effect.
    ASSERT_TRUE(waitUntil([&] {
        PLMDocumentViewController* other = controller->splitDocumentViewControllerFor(editor);
        return other && other->binderDocuments() == PLMBinderDocumentList {item(QStringLiteral("s1"))};
    }));
    // The first editor must keep s2: Alt sends the item elsewhere instead of loading it in both.
    EXPECT_EQ(editor->binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("s2"))});
    // Alt is let go again, so that later readers of the keys see none.
    QTest::keyRelease(table->viewport(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    bookmarks->popover()->close();

    // The Project menu's command shows the panel with the same list; it is titled after the project.
    document->showProjectBookmarks();
    ASSERT_TRUE(bookmarksPanel->isVisible());
    EXPECT_EQ(bookmarksPanel->window()->windowTitle(), QStringLiteral("Novel Bookmarks"));
    EXPECT_EQ(bookmarksPanel->bookmarksController().rowCount(), 2);
    EXPECT_EQ(controller->windowToolbar().bookmarksPanel(), bookmarksPanel->window());
    shootScreen(QStringLiteral("bookmarks-panel.png"));
    // A bookmark removed in the panel goes from the pop-over's list and the project's.
    bookmarksPanel->bookmarksViewController().tableView()->selectRowIndexes({0}, false);
    bookmarksPanel->bookmarksViewController().deleteBookmarks();
    ASSERT_TRUE(waitUntil([&] { return table->numberOfRows() == 1; }));
    EXPECT_EQ(document->projectBookmarks().size(), 1);
    // The quick-reference button with the list's first bookmark, then the panel closes.
    bookmarksPanel->openProjectBookmarksQuickReferencePanel();
    EXPECT_FALSE(bookmarksPanel->isVisible());
}

TEST_F(BookmarksInWindowTest, BookmarksAreKeptThroughASaveAndReopening)
{
    openWindow();
    PLMDocumentBookmarks& services = PLMProjectObjectsPort::of(*document).bookmarksServices();
    JXTableView table;
    PLMBookmarksArrayController list;
    list.setBookmarksTableView(&table);
    // The services come from the open document and the controllers keep working with them, so both
    // are detached further down, before the document is closed.
    list.setMainDocument(&services);
    // Chooses whose bookmarks are edited: with an item, that item's own; with null, as for
    // projectList below, the project's.
    list.setBinderDocument(item(QStringLiteral("s1")));
    // The positions matter: after reopening, the bookmark to s2 is expected first and the atlas
    // second.
    list.insertObject_atArrangedObjectIndex(records::internalRecord(uuids.value(QStringLiteral("s2"))), 0);
    list.insertObject_atArrangedObjectIndex(
        records::externalRecord(QStringLiteral("Atlas"), QStringLiteral("project-relative://../Maps/atlas.pdf")), 1);
    PLMBookmarksArrayController projectList;
    projectList.setMainDocument(&services);
    projectList.setBinderDocument(nullptr);
    projectList.insertObject_atArrangedObjectIndex(
        records::externalRecord(QStringLiteral("Site"), QStringLiteral("https://example.org/a%20b")), 0);
    ASSERT_TRUE(document->saveDocument(nullptr));
    // The index is read from disk by another program below, so writes still pending after the save
    // have to be finished first.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());

    const QString index = indexPath();
    ASSERT_FALSE(index.isEmpty());
    // Evaluates an XPath expression on the saved index with the xmllint tool, which must be
    // installed. The output ends with a newline, so it is trimmed before the comparison.
    const auto count = [&](const QString& xpath) {
        QProcess xmllint;
        xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), xpath, index});
        EXPECT_TRUE(xmllint.waitForFinished(20000));
        return QString::fromUtf8(xmllint.readAllStandardOutput()).trimmed();
    };
    // Two bookmarks on s1 and one on the project make 3; the next check shows that just one of
    // them is stored under the project's own element.
    EXPECT_EQ(count(QStringLiteral("count(//Bookmark)")), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("count(//ProjectBookmarks/Bookmark)")), QStringLiteral("1"));
    // The address is stored in an attribute and the title as the element's text, which string()
    // returns. The relative address must be written as it was given.
    EXPECT_EQ(count(QStringLiteral("string(//Bookmark[@Destination='project-relative://../Maps/atlas.pdf'])")),
        QStringLiteral("Atlas"));

    // The controllers live until the end of the test but the document does not, so they let go of
    // its services first.
    list.setMainDocument(nullptr);
    projectList.setMainDocument(nullptr);
    document->close();
    // The old document is gone before the window is opened again, so what is read below comes from
    // the saved project and not from objects in memory.
    document.reset();
    openWindow();
    const QVariantList kept = item(QStringLiteral("s1"))->bookmarks();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(records::documentUUID(kept.at(0).toMap()), uuids.value(QStringLiteral("s2")));
    EXPECT_EQ(records::urlString(kept.at(1).toMap()), QStringLiteral("project-relative://../Maps/atlas.pdf"));
    ASSERT_EQ(document->projectBookmarks().size(), 1);
    EXPECT_EQ(records::title(document->projectBookmarks().first().toMap()), QStringLiteral("Site"));
}

// On a display: the X clipboard as other programs read and fill it, and bookmarks opened outside the program
// by a stub "xdg-open" that logs what it is asked to open.
TEST_F(BookmarksInWindowTest, TheXClipboardAndOutsideOpeningOnADisplay)
{
    // The rest needs a real X clipboard shared with other processes, so the test is kept to
    // display runs.
    REQUIRE_DISPLAY_RUN();
    openWindow();
    PLMDocumentBookmarks& services = PLMProjectObjectsPort::of(*document).bookmarksServices();
    JXTableView table;
    table.resize(300, 300);
    table.show();
    PLMBookmarksArrayController list;
    list.setBookmarksTableView(&table);
    list.setAllowsMultipleSelection(true);
    list.setMainDocument(&services);
    list.setBinderDocument(nullptr);
    // A bookmark to an item inside the project, at row 0. The opening loop at the end starts at
    // row 1 and so leaves it out.
    list.insertObject_atArrangedObjectIndex(records::internalRecord(uuids.value(QStringLiteral("s3"))), 0);
    table.selectRowIndexes({0}, false);
    list.copySelection();
    QTest::qWait(200);
    // Reads the clipboard in one format through a separate process. After 10 s it stops waiting
    // and returns what has arrived, so a stuck transfer fails the comparison instead of hanging
    // the test.
    const auto xclipOut = [](const QString& type) {
        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
            {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                type});
        // The clipboard is served by this process: the event loop runs while xclip reads.
        QElapsedTimer timer;
        timer.start();
        while (xclip.state() != QProcess::NotRunning && timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            xclip.waitForFinished(20);
        }
        return QString::fromUtf8(xclip.readAllStandardOutput()).trimmed();
    };
    // One copy offers two formats: the item's link for programs that take addresses, and its title
    // as plain text.
    EXPECT_EQ(
        xclipOut(QStringLiteral("text/uri-list")), records::itemLink(packagePath, uuids.value(QStringLiteral("s3"))));
    EXPECT_EQ(xclipOut(QStringLiteral("text/plain")), QStringLiteral("s3"));

    // A web address another program put on the clipboard pastes as "Link".
    QProcess xclipIn;
    xclipIn.start(QStringLiteral("xclip"),
        {QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
            QStringLiteral("text/uri-list")});
    // Lines of a text/uri-list end in CR LF. xclip reads to the end of its input, so the write
    // channel must be closed before it can finish.
    xclipIn.write("https://example.org/news\r\n");
    xclipIn.closeWriteChannel();
    ASSERT_TRUE(xclipIn.waitForFinished(10000));
    // The end of xclip does not mean that this process has seen the new clipboard; the change
    // arrives through the event loop, so the paste waits for the address.
    ASSERT_TRUE(waitUntil([] {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return data && data->hasUrls() && data->urls().value(0).host() == QLatin1String("example.org");
    }));
    // With no row selected the pasted bookmark goes to the end, at row 1, which is why the checks
    // below look at the last one.
    table.clearSelection();
    list.acceptPaste();
    ASSERT_EQ(document->projectBookmarks().size(), 2);
    EXPECT_EQ(records::title(document->projectBookmarks().last().toMap()), QStringLiteral("Link"));
    EXPECT_EQ(
        records::urlString(document->projectBookmarks().last().toMap()), QStringLiteral("https://example.org/news"));

    // Opening outside: a stub xdg-open logs its argument.
    QTemporaryDir stubs;
    const QString log = stubs.filePath(QStringLiteral("opened.log"));
    QFile script(stubs.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Appends one line per call, so the lines in the log count the openings. arg() fills in %1
    // with the log's path and leaves the shell's %s alone.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(log).toUtf8());
    script.close();
    // The script needs the execute permission to be run as a command.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // The stub's folder is put in front, so its xdg-open is found before the system's; the rest of
    // the path stays usable.
    qputenv("PATH", stubs.path().toUtf8() + ':' + oldPath);
    const QString notes = stubs.filePath(QStringLiteral("notes.txt"));
    // Creates an empty file, so that the bookmark points to something that exists.
    QFile(notes).open(QIODevice::WriteOnly);
    const QString entry = stubs.filePath(QStringLiteral("launcher.desktop"));
    QFile desktop(entry);
    ASSERT_TRUE(desktop.open(QIODevice::WriteOnly));
    desktop.write("[Desktop Entry]\nType=Application\nName=Launcher\nExec=true\n");
    desktop.close();
    // The list now has s3 at row 0, the pasted link at 1, the notes at 2 and the launcher at 3.
    list.insertObject_atArrangedObjectIndex(
        records::externalRecord(QStringLiteral("Notes"), QUrl::fromLocalFile(notes).toString()), 2);
    list.insertObject_atArrangedObjectIndex(
        records::externalRecord(QStringLiteral("Launcher"), QUrl::fromLocalFile(entry).toString()), 3);

    // The desktop entry asks first: the question is pictured and answered Cancel.
    bool asked = false;
    // Set up before the loop because the question is modal: the call that opens the launcher does
    // not return until it is answered, and the timer fires in the event loop that the box runs.
    QTimer::singleShot(500, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a box on screen, "asked" stays false and the check after the loop reports it.
        if (!box)
            return;
        asked = true;
        box->grab().save(testtools::screenshotPath(QStringLiteral("bookmark-desktop-entry-asks.png")));
        // The button is found by its visible text, so the program has to run with English labels.
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QLatin1String("Cancel"))
                button->click();
    });
    for (const int row : {1, 2, 3}) {
        table.selectRowIndexes({row}, false);
        list.openSelectedBookmarkInPreferredEditor_modifiers(Qt::NoModifier);
    }
    EXPECT_TRUE(asked);
    QFile logged(log);
    // The file is opened anew on each try and read from the start. Two newlines mean that the link
    // and the notes have both been logged.
    ASSERT_TRUE(waitUntil([&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().count('\n') >= 2;
    })) << "the stub was never run";
    // Leaves time for an unwanted third opening to reach the log before the lines are counted.
    QTest::qWait(500);
    ASSERT_TRUE(logged.open(QIODevice::ReadOnly));
    // Trimming removes the final newline, which would otherwise add an empty third entry and spoil
    // the count of 2.
    const QStringList opened = QString::fromUtf8(logged.readAll()).trimmed().split(u'\n');
    qputenv("PATH", oldPath);
    EXPECT_EQ(opened.size(), 2) << opened.join(u' ').toStdString();
    EXPECT_TRUE(opened.contains(QStringLiteral("https://example.org/news")));
    // Compares just the end of the line, so the check holds whether the file was passed as a path
    // or as a file URL.
    EXPECT_TRUE(std::any_of(
        opened.begin(), opened.end(), [&](const QString& line) { return line.endsWith(QStringLiteral("notes.txt")); }));
    // The answer Cancel must keep the desktop entry from reaching xdg-open at all.
    EXPECT_FALSE(std::any_of(
        opened.begin(), opened.end(), [](const QString& line) { return line.contains(QStringLiteral("launcher")); }));
    // Lets go of the document's services while the document is still there, as the fixture's
    // tear-down comes after this.
    list.setMainDocument(nullptr);
}
