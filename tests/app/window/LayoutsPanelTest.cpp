/*
 * These tests drive the layouts panel on real files in the layouts folder and compare three views
 * of the result: the files on disk, the panel's in-memory list and the alerts it raised. Alerts
 * never wait for a person, because a presenter installed by the fixture answers them and records
 * their titles. The fixture empties the folder before and after a test and gives the panel its
 * current window through a static source, which has to be cleared before the window goes. Tests
 * that write layout files directly must ask the panel to load them, while its own commands update
 * the list themselves.
 */
#include "WindowTestSupport.h"

#include "app/window/PLMLayoutsPanelController.h"
#include "app/window/PLMWindowLayouts.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/PropertyList.h"
#include "support/DisplayRun.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace layoutspaneltest {

// Answers alerts as told (the first button unless an answer is given for the title) and records the titles.
class Alerts {
public:
    // Installing the presenter hands back the one that was there, and that is what m_previous
    // keeps. Members are built in declaration order, so titles and answers already exist when the
    // lambda that uses them is installed; moving m_previous above them would break that. The
    // lambda holds this, so the object has to stay where it was built.
    Alerts()
        : m_previous(platform::Alert::setPresenter([this](const platform::Alert& alert) {
            titles << alert.messageText;
            return platform::Alert::Response {answers.value(alert.messageText, platform::AlertFirstButtonReturn)};
        }))
    {
    }
    // The destructor body runs before the members are destroyed, so the lambda is uninstalled
    // while its lists still exist.
    ~Alerts() { platform::Alert::setPresenter(m_previous); }
    QStringList titles;
    // Keyed by the alert's exact message text, so a reworded title silently falls back to the
    // first button.
    QHash<QString, qint64> answers;

private:
    platform::Alert::Presenter m_previous;
};

} // namespace layoutspaneltest

// The panel is a member and so is built before SetUp empties the layouts folder. A test that puts
// files there by hand therefore calls loadAllLayoutsFromDisk before it looks at the list.
class LayoutsPanelTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        layouts = PLMLayoutsPanelController::layoutsFolderCreatingIfNecessary(true);
        ASSERT_FALSE(layouts.isEmpty());
        // Removes the folder itself along with its content. Creating a layout through the panel
        // brings the folder back, but a test that writes a file there directly has to make it
        // first.
        QDir(layouts).removeRecursively();
        // The panel writes such settings itself, for example when a rename moves the full-screen
        // choice, so the keys are entered in the list by hand here.
        touchedDefaults << PLMDefaultFullScreenLayout << PLMShowsBuiltInLayouts;
        openWindow();
        // The source reads controller when it is called, not when it is set. It is static and
        // captures this fixture, so it must not stay installed after the test.
        PLMLayoutsPanelController::setCurrentWindowLayoutsSource([this] { return PLMWindowLayouts::of(controller); });
    }
    void TearDown() override
    {
        // Goes first, while the window and the fixture that the source refers to are still alive.
        PLMLayoutsPanelController::setCurrentWindowLayoutsSource(nullptr);
        QDir(layouts).removeRecursively();
        ProjectWindowTest::TearDown();
    }
    // Hidden files are listed too, so a temporary file left behind by a write would make a
    // comparison fail. The order is by name, whatever order the panel shows, and a missing folder
    // gives an empty list.
    QStringList files() const
    {
        return QDir(layouts).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Keeps the panel's row order, so an index in this list is also the row to pass to selectRow
    // or the rename. A layout without the key shows up as an empty string.
    QStringList titles() const
    {
        QStringList list;
        for (const QVariantMap& layout : panel.layouts())
            list << layout.value(QStringLiteral("PLMTitle")).toString();
        return list;
    }
    QString layoutFile(const QString& name) const { return QDir(layouts).filePath(name); }
    // A layout file outside the layouts folder.
    QString outsideLayout(const QString& name, const QString& title)
    {
        QDir(folder.path()).mkpath(QStringLiteral("outside"));
        const QString path = folder.filePath(QStringLiteral("outside/") + name);
        // Takes the settings of the open window, so the file is a layout the panel accepts. The
        // title is set separately from the file name, which lets a test tell an imported file from
        // the one it would replace.
        QVariantMap layout
            = controller->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
                false, false);
        layout.insert(QStringLiteral("PLMTitle"), title);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a string.
        EXPECT_TRUE(platform::writePropertyListFile(layout, path));
        return path;
    }

    QString layouts;
    PLMLayoutsPanelController panel;
    layoutspaneltest::Alerts alerts;
};

// Follows one row through successive names: New Layout-1, ActOne, New Layout-1 again, then a name
// that is refused. After each step the files on disk and the title in the list must agree.
TEST_F(LayoutsPanelTest, NewLayoutsTakeFreeNamesAndRenamingMovesTheFileWithTheFullScreenChoice)
{
    panel.createNewLayoutFromCurrent();
    panel.createNewLayoutFromCurrent();
    // The two orders differ on purpose. On disk '-' sorts before '.', so "New Layout-1.plmlayout"
    // comes first, while the panel keeps the order of creation.
    EXPECT_EQ(files(), QStringList({QStringLiteral("New Layout-1.plmlayout"), QStringLiteral("New Layout.plmlayout")}));
    EXPECT_EQ(titles(), QStringList({QStringLiteral("New Layout"), QStringLiteral("New Layout-1")}));
    const QVariantMap written
        = platform::readPropertyListFile(layoutFile(QStringLiteral("New Layout.plmlayout")))->toMap();
    // PLMFilename is a key the panel keeps in its list in memory; it must not reach the file.
    EXPECT_FALSE(written.contains(QStringLiteral("PLMFilename")));
    EXPECT_TRUE(written.contains(QStringLiteral("PLMScreenshotData")));

    // A slash is dropped; the full-screen choice follows the file.
    panel.selectRow(1);
    setDefault(PLMDefaultFullScreenLayout, layoutFile(QStringLiteral("New Layout-1.plmlayout")));
    panel.renameLayoutAtIndex_toTitle(1, QStringLiteral("Act/One"));
    // The file now sorts first, but the layout stays in row 1 of the panel, which is why the
    // following renames still use index 1.
    EXPECT_EQ(files(), QStringList({QStringLiteral("ActOne.plmlayout"), QStringLiteral("New Layout.plmlayout")}));
    EXPECT_EQ(titles().at(1), QStringLiteral("ActOne"));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(PLMDefaultFullScreenLayout),
        layoutFile(QStringLiteral("ActOne.plmlayout")));

    // The title of another layout: the file gets a suffix and the title follows it.
    panel.renameLayoutAtIndex_toTitle(1, QStringLiteral("New Layout"));
    EXPECT_EQ(files(), QStringList({QStringLiteral("New Layout-1.plmlayout"), QStringLiteral("New Layout.plmlayout")}));
    EXPECT_EQ(titles().at(1), QStringLiteral("New Layout-1"));

    // Nothing left after the invalid characters: the file keeps its name.
    panel.renameLayoutAtIndex_toTitle(1, QStringLiteral("/:"));
    EXPECT_EQ(files(), QStringList({QStringLiteral("New Layout-1.plmlayout"), QStringLiteral("New Layout.plmlayout")}));
    EXPECT_EQ(titles().at(1), QStringLiteral("New Layout-1"));
    EXPECT_TRUE(alerts.titles.isEmpty());

    // Read again: by file name.
    panel.loadAllLayoutsFromDisk();
    // The order comes from the full file names, extension included: '-' before '.' puts "New
    // Layout-1" ahead. Sorted by bare title, "New Layout" would come first, being the shorter
    // prefix.
    EXPECT_EQ(titles(), QStringList({QStringLiteral("New Layout-1"), QStringLiteral("New Layout")}));
}

TEST_F(LayoutsPanelTest, AFailingWriteKeepsTheOldFile)
{
    panel.createNewLayoutFromCurrent();
    // A name longer than any file system takes.
    panel.renameLayoutAtIndex_toTitle(0, QString(300, QLatin1Char('x')));
    // One alert, and the name in memory stays in step with the disk, so a later command on this
    // row still finds its file.
    EXPECT_EQ(alerts.titles, QStringList {QStringLiteral("Layout File Could Not Be Created")});
    EXPECT_EQ(files(), QStringList {QStringLiteral("New Layout.plmlayout")});
    EXPECT_EQ(
        panel.layouts().at(0).value(QStringLiteral("PLMFilename")).toString(), QStringLiteral("New Layout.plmlayout"));
}

TEST_F(LayoutsPanelTest, ImportingAsksOnceAboutExistingFilesAndSkipsTheLayoutsFolderItself)
{
    panel.createNewLayoutFromCurrent();
    // The bytes are taken before the import, so the later comparison notices a rewrite even if the
    // new file held an equivalent layout.
    const QByteArray before = [&] {
        QFile file(layoutFile(QStringLiteral("New Layout.plmlayout")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // One file whose name is taken, one with a new name, and one that already lies in the layouts
    // folder. The first and third both carry the existing name, yet a single question is expected.
    const QStringList chosen {outsideLayout(QStringLiteral("New Layout.plmlayout"), QStringLiteral("Imported")),
        outsideLayout(QStringLiteral("Drafting.plmlayout"), QStringLiteral("Drafting")),
        layoutFile(QStringLiteral("New Layout.plmlayout"))};
    // For this alert the first button leaves existing files alone: New Layout keeps its bytes and
    // Drafting is still copied.
    alerts.answers.insert(QStringLiteral("Overwrite Existing Layout Files?"), platform::AlertFirstButtonReturn);
    panel.importLayoutFiles(chosen);
    EXPECT_EQ(alerts.titles, QStringList {QStringLiteral("Overwrite Existing Layout Files?")});
    EXPECT_EQ(files(), QStringList({QStringLiteral("Drafting.plmlayout"), QStringLiteral("New Layout.plmlayout")}));
    QFile kept(layoutFile(QStringLiteral("New Layout.plmlayout")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    EXPECT_EQ(titles(), QStringList({QStringLiteral("Drafting"), QStringLiteral("New Layout")}));

    // Overwriting replaces the file whole; a file that is no layout is reported, and the list still shows
    // what was copied.
    alerts.titles.clear();
    // Importing a single file raises a different alert, and here it is the second button that
    // overwrites.
    alerts.answers.insert(QStringLiteral("Overwrite Layout File?"), platform::AlertSecondButtonReturn);
    const QString broken = folder.filePath(QStringLiteral("outside/Broken.plmlayout"));
    QFile brokenFile(broken);
    ASSERT_TRUE(brokenFile.open(QIODevice::WriteOnly));
    // A well-formed property list with an empty dictionary, so it is refused for its content and
    // not for its syntax.
    brokenFile.write("<plist version=\"1.0\"><dict/></plist>");
    // Closing flushes the buffered bytes; the import reads the file by path.
    brokenFile.close();
    panel.importLayoutFiles({chosen.first()});
    EXPECT_EQ(alerts.titles, QStringList {QStringLiteral("Overwrite Layout File?")});
    EXPECT_EQ(platform::readPropertyListFile(layoutFile(QStringLiteral("New Layout.plmlayout")))
                  ->toMap()
                  .value(QStringLiteral("PLMTitle")),
        QVariant(QStringLiteral("Imported")));
    alerts.titles.clear();
    // The broken file is listed first to show that its failure does not stop Third from being
    // imported.
    panel.importLayoutFiles({broken, outsideLayout(QStringLiteral("Third.plmlayout"), QStringLiteral("Third"))});
    EXPECT_EQ(alerts.titles, QStringList {QStringLiteral("Layout Import Failed.")});
    EXPECT_TRUE(titles().contains(QStringLiteral("Third")));
    // Drafting, New Layout and Third; nothing of Broken stays in the folder.
    EXPECT_EQ(files().size(), 3);
}

TEST_F(LayoutsPanelTest, DeletingTheFullScreenLayoutLeavesNoFullScreenLayoutAndTheCommandsValidate)
{
    QVariantMap layout
        = controller->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            false, false);
    layout.insert(QStringLiteral("PLMFullScreen"), qint64(1));
    // SetUp removed the folder, and these files are written without going through the panel.
    ASSERT_TRUE(QDir().mkpath(layouts));
    ASSERT_TRUE(platform::writePropertyListFile(layout, layoutFile(QStringLiteral("Full.plmlayout"))));
    // This layout has no PLMFullScreen and no PLMTitle. The first makes the full-screen command
    // unavailable for it, and the second makes the panel take the title "Plain" from the file
    // name.
    ASSERT_TRUE(platform::writePropertyListFile(
        QVariantMap {{QStringLiteral("PLMLayout"), QVariantMap()}}, layoutFile(QStringLiteral("Plain.plmlayout"))));
    panel.loadAllLayoutsFromDisk();
    ASSERT_EQ(titles(), QStringList({QStringLiteral("Full"), QStringLiteral("Plain")}));

    // Filled by validateMenuItem, so it must be validated again after each toggle before its state
    // or title is read.
    platform::MenuItemState item;
    panel.selectRow(1);
    EXPECT_FALSE(panel.validateMenuItem(platform::CommandId {u"toggleUseLayoutForFullScreen"}, item));
    EXPECT_EQ(panel.iconNameForRow(1), QStringLiteral("LYTWindow"));
    panel.selectRow(0);
    EXPECT_TRUE(panel.validateMenuItem(platform::CommandId {u"toggleUseLayoutForFullScreen"}, item));
    EXPECT_EQ(panel.iconNameForRow(0), QStringLiteral("LYTFullScreen"));
    panel.toggleUseLayoutForFullScreen();
    panel.validateMenuItem(platform::CommandId {u"toggleUseLayoutForFullScreen"}, item);
    EXPECT_EQ(item.state, platform::ControlState::On);
    EXPECT_EQ(panel.iconNameForRow(0), QStringLiteral("LYTFullScreen-Default"));
    ASSERT_TRUE(PLMLayoutsPanelController::defaultFullScreenLayout());

    panel.validateMenuItem(platform::CommandId {u"toggleShowBuildInLayoutsInMenus"}, item);
    EXPECT_EQ(item.title, QStringLiteral("Hide Built-In Layouts in Menus"));
    panel.toggleShowBuildInLayoutsInMenus();
    panel.validateMenuItem(platform::CommandId {u"toggleShowBuildInLayoutsInMenus"}, item);
    EXPECT_EQ(item.title, QStringLiteral("Show Built-In Layouts in Menus"));

    // Export leaves the panel's own key out.
    const QString exported = folder.filePath(QStringLiteral("Exported.plmlayout"));
    ASSERT_TRUE(panel.exportSelectedLayoutToPath(exported));
    EXPECT_FALSE(platform::readPropertyListFile(exported)->toMap().contains(QStringLiteral("PLMFilename")));

    // Cancel keeps it; OK deletes it, and the choice now names a missing file.
    alerts.answers.insert(QStringLiteral("Delete Selected Layout?"), platform::AlertSecondButtonReturn);
    panel.deleteSelectedLayout();
    EXPECT_EQ(files().size(), 2);
    // With no answer stored the presenter returns the first button, which deletes.
    alerts.answers.clear();
    panel.deleteSelectedLayout();
    EXPECT_EQ(files(), QStringList {QStringLiteral("Plain.plmlayout")});
    EXPECT_EQ(titles(), QStringList {QStringLiteral("Plain")});
    EXPECT_FALSE(PLMLayoutsPanelController::defaultFullScreenLayout());
}

// Without a source of its own the panel acts on the layouts of the open project's window, and on none once the
// project is no longer open.
TEST_F(LayoutsPanelTest, WithoutASourceThePanelActsOnTheOpenProjectsWindow)
{
    PLMLayoutsPanelController::setCurrentWindowLayoutsSource(nullptr);
    platform::DocumentController::shared().addDocument(document);
    // Both results are taken before anything is asserted, so a failing ASSERT cannot leave the
    // document registered in the shared controller for later tests.
    PLMWindowLayouts* const whileOpen = PLMLayoutsPanelController::currentWindowLayouts();
    platform::DocumentController::shared().removeDocument(document.get());
    PLMWindowLayouts* const afterClosing = PLMLayoutsPanelController::currentWindowLayouts();

    ASSERT_NE(whileOpen, nullptr);
    EXPECT_EQ(whileOpen, PLMWindowLayouts::of(controller));
    EXPECT_EQ(whileOpen->currentViewLayout(), controller->currentViewLayout());
    EXPECT_EQ(afterClosing, nullptr);
}

// Under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set: a picture of the panel with two layouts.
TEST_F(LayoutsPanelTest, ThePanelOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    panel.createNewLayoutFromCurrent();
    panel.createNewLayoutFromCurrent();
    panel.showWindow();
    panel.selectRow(0);
    // Runs the event loop for 300 ms so that pending layout and paint events are handled before
    // the picture is taken.
    QTest::qWait(300);
    // save returns false when the picture cannot be written, so a missing folder fails the test.
    EXPECT_TRUE(
        panel.window()->grab().save(QDir(testtools::screenshotFolder()).filePath(QStringLiteral("layouts-panel.png"))));
}
