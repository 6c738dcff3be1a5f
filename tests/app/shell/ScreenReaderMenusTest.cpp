// Run by DisplayRun.MenusReadByAScreenReader on a display with an accessibility bus of its own: a screen reader
// (pyatspi) walks a project window's menu bar after another project's window closed.
#include "ShellTestSupport.h"

#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMStartupPanelController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/ScreenReaderRun.h"

#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Takes the frame's name, the greatest depth and then the paths to open. What runs it has to
// supply sys, time, pyatspi and wait_for, which it uses without importing. The closed bar is
// walked first, so "walked" comes before the "opened" lines. A menu adds no name to the path but
// does use up a level: Documents is at depth 0, its popup at 1, Move To at 2, printed as
// "Documents > Move To". The tests match these printed lines literally, so a change of wording
// here has to be made there too.
const char* const menuBarReaderScript = R"py(
frame_name = sys.argv[1]
most_depth = int(sys.argv[2])
opened_paths = sys.argv[3:]

def is_frame(node):
    return node.getRoleName() == "frame" and node.name == frame_name

def find_bar(node, depth=0):
    if node is None or depth > 4:
        return None
    if node.getRoleName() == "menu bar":
        return node
    for i in range(node.childCount):
        found = find_bar(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None

frame = wait_for(is_frame, 3)
if frame is None:
    print("no frame", frame_name, flush=True)
    sys.exit(1)
bar = find_bar(frame)
if bar is None:
    print("no menu bar", flush=True)
    sys.exit(1)

def is_menu(node):
    return node.getRoleName() in ("menu", "popup menu")

# Every item under node: its role, path, state and number of children; a child that does not resolve is null.
def walk(node, path, depth):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            print("null", "|" + path + "|", i, flush=True)
            continue
        role = child.getRoleName()
        if role == "separator":
            continue
        here = path if is_menu(child) else (path + " > " + child.name if path else child.name)
        enabled = child.getState().contains(pyatspi.STATE_ENABLED)
        print(role, "|" + here + "|", "enabled" if enabled else "disabled", child.childCount, flush=True)
        if depth < most_depth:
            walk(child, here, depth + 1)

walk(bar, "", 0)
print("walked", flush=True)

def item_named(menu, name):
    for i in range(menu.childCount):
        child = menu.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None

def open_item(item):
    action = item.queryAction()
    action.doAction(0)
    time.sleep(0.3)

# Opens the menus along the path as a reader does, through their items' actions, and reads the last one.
for path in opened_paths:
    names = path.split(" > ")
    node = bar
    opened = []
    for name in names:
        item = item_named(node, name)
        if item is None:
            print("unreachable", "|" + path + "|", name, flush=True)
            break
        open_item(item)
        opened.append(item)
        node = item.getChildAtIndex(0)
        if node is None:
            print("unreachable", "|" + path + "|", name, flush=True)
            break
    else:
        names = []
        nulls = 0
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                nulls += 1
            elif child.getRoleName() != "separator":
                names.append(child.name)
        print("opened", "|" + path + "|", len(names), "nulls", nulls, "nameless", names.count(""), flush=True)
    if opened:
        open_item(opened[0])
print("done", flush=True)
)py";

// Presses the item at the path of names in the menu bar of the named frame, as a reader does with the menus
// closed; prints "pressed" once it has.
const char* const pressItemScript = R"py(
frame_name = sys.argv[1]
names = sys.argv[2].split(" > ")

def is_frame(node):
    return node.getRoleName() == "frame" and node.name == frame_name

def find_bar(node, depth=0):
    if node is None or depth > 4:
        return None
    if node.getRoleName() == "menu bar":
        return node
    for i in range(node.childCount):
        found = find_bar(node.getChildAtIndex(i), depth + 1)
        if found is not None:
            return found
    return None

def item_named(menu, name):
    for i in range(menu.childCount):
        child = menu.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None

# The window's frame once its menu bar shows in it too (a window just opened may list its children a moment later).
frame = wait_for(lambda node: is_frame(node) and find_bar(node) is not None, 3)
bar = find_bar(frame) if frame is not None else None
if bar is None:
    print("no menu bar", flush=True)
    sys.exit(1)
node = bar
for depth, name in enumerate(names):
    item = item_named(node, name)
    if item is None:
        print("unreachable", name, flush=True)
        sys.exit(1)
    if depth + 1 < len(names):
        node = item.getChildAtIndex(0)
        if node is None:
            print("no menu under", name, flush=True)
            sys.exit(1)
    else:
        item.queryAction().doAction(0)
        print("pressed", flush=True)
)py";

// An item's name as a reader hears it: its text without the marks of its Alt letter ("&&" is one "&").
QString shownName(const QAction& item)
{
    // "&File" gives "File" and "Save && Close" gives "Save & Close"; a single "&" at the very end
    // is dropped.
    QString name;
    const QString text = item.text();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The increment runs only after a "&" and steps over it, so the character behind it is
        // copied unexamined. That is how the second "&" of a pair survives.
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        name += text.at(i);
    }
    return name;
}

// Both tests follow one pattern: open two projects, let a reader process work on one window's menu
// bar, then compare its printed lines with the state of the shell in this process.
class ScreenReaderMenus : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        REQUIRE_DISPLAY_RUN();
        // The skip leaves SetUp here, before the modal runner is replaced. The test body is then
        // not run, but TearDown still is.
        if (qEnvironmentVariableIsEmpty("PLM_ACCESSIBILITY_BUS_TEST"))
            GTEST_SKIP() << "runs with the accessibility bus that DisplayRun.MenusReadByAScreenReader sets up";
        // The welcome panel would wait for an answer at launch.
        PLMStartupPanelController::setModalRunner([](PLMStartupPanelController&) {});
    }

    // The launched shell with windows, and the projects of those names opened in it one after the other, each
    // once its window shows (null where one does not).
    struct TwoProjects {
        // Being declared first, the shell is destroyed last, after both project references have
        // been released.
        std::unique_ptr<PLMApplicationShell> shell;
        std::shared_ptr<PLMMainDocument> first;
        std::shared_ptr<PLMMainDocument> second;
    };
    // The second project is opened only after the wait for the first one's window has ended, so
    // the second window is the newer one. Callers have to check both pointers before using them.
    TwoProjects openTwoProjects(const QString& firstName, const QString& secondName)
    {
        TwoProjects opened {makeShell(true), nullptr, nullptr};
        opened.shell->launch();
        // The pairs hold the addresses of the members of opened, so the loop writes straight into
        // the struct that is returned.
        for (auto [name, project] : {std::pair {firstName, &opened.first}, std::pair {secondName, &opened.second}}) {
            std::shared_ptr<PLMMainDocument> document = openProject(*opened.shell, makeProject(name));
            if (document && document->mainWindowController()
                && QTest::qWaitForWindowExposed(document->mainWindowController()->mainWindow()))
                *project = document;
        }
        return opened;
    }
    void TearDown() override
    {
        // The runner is set through a static call and would otherwise stay in place for later
        // tests in the same process.
        PLMStartupPanelController::setModalRunner({});
        ShellTest::TearDown();
    }

    // Runs the reader's script with its arguments while this thread answers its questions; what it printed.
    QString readerOutput(const char* script, const QStringList& arguments)
    {
        // Declared before the process, so the folder is removed only after the QProcess has been
        // destroyed.
        QTemporaryDir folder;
        QProcess reader;
        // The failure is returned as if it were output: it holds none of the lines the tests
        // assert on, so they fail and show this text.
        if (!testtools::screenReaderStarted(reader, folder, script, arguments))
            return QStringLiteral("the reader did not start");
        // qWaitFor keeps the event loop running, which a blocking waitForFinished would not; the
        // reader would then wait for answers that this thread could not give. After two minutes
        // the reader is killed, and the output lacks its closing line.
        if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 120000))
            reader.kill();
        return QString::fromUtf8(reader.readAll());
    }
};

} // namespace

TEST_F(ScreenReaderMenus, EveryMenuOfTheOtherWindowAfterTheFirstOneClosed)
{
    auto [shell, first, second] = openTwoProjects(QStringLiteral("First"), QStringLiteral("Second"));
    ASSERT_TRUE(first && second);
    QMainWindow* window = second->mainWindowController()->mainWindow();
    // The reader has met the menus in the first window's bar before that window closes.
    const QString firstBar = readerOutput(menuBarReaderScript, {QStringLiteral("First"), QStringLiteral("0")});
    // With depth 0 only the bar's own items are printed. The final 1 is the number of children of
    // Documents, its menu.
    ASSERT_TRUE(firstBar.contains(QStringLiteral("menu item |Documents| enabled 1\n"))) << firstBar.toStdString();
    // The QPointer turns null when the window is destroyed, not merely hidden. Waiting for that
    // makes sure the second reading starts with the first window really gone, even if its deletion
    // is deferred to the event loop.
    QPointer<QMainWindow> firstWindow = first->mainWindowController()->mainWindow();
    first->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstWindow.isNull(); }));

    // These become the script's arguments from the third on. Each path is opened from the bar
    // downwards, one name at a time, so the names must match what the reader hears exactly.
    const QStringList opened = {QStringLiteral("Documents > Move To"), QStringLiteral("Documents > Copy To"),
        QStringLiteral("Documents > Copy to Project"), QStringLiteral("Documents > Change Icon"),
        QStringLiteral("File > Favorite Projects"), QStringLiteral("Navigate > Go To > Collection"),
        QStringLiteral("Navigate > Quick Reference"), QStringLiteral("Project > New From Template"),
        QStringLiteral("View > Outliner Columns"), QStringLiteral("Edit > Insert > Image Linked to Document"),
        QStringLiteral("Format > Lists"), QStringLiteral("Format > Style"), QStringLiteral("Format > Script Elements")};
    const QString output
        = readerOutput(menuBarReaderScript, QStringList {QStringLiteral("Second"), QStringLiteral("10")} + opened);
    // Printed last, so its presence shows that the script got to its end. Without this check,
    // output cut short could pass the two searches for bad lines below.
    ASSERT_TRUE(output.contains(QStringLiteral("\ndone\n"))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("\nnull "))) << output.toStdString();
    EXPECT_FALSE(output.contains(QStringLiteral("\nunreachable "))) << output.toStdString();

    // What the reader heard of each item: its path of names and whether it is enabled.
    QHash<QString, bool> heard;
    QStringList nameless;
    // "menu item |File > Import| enabled 1" yields the path "File > Import" and the state
    // "enabled". Lines of other roles, such as "popup menu", do not match and are passed over.
    const QRegularExpression itemLine(QStringLiteral("^menu item \\|(.*)\\| (enabled|disabled) \\d+$"));
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = itemLine.match(line);
        if (!match.hasMatch())
            continue;
        const QString path = match.captured(1);
        // An unnamed item in the bar has an empty path; one inside File has the path "File > ",
        // with nothing after the separator.
        if (path.isEmpty() || path.endsWith(QStringLiteral(" > ")))
            nameless << path;
        // Where two items share a path, the later one replaces the earlier.
        heard.insert(path, match.captured(2) == QStringLiteral("enabled"));
    }
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(QLatin1Char('\n')).toStdString();
    for (const char* top :
        {"Plumener", "File", "Edit", "View", "Navigate", "Project", "Documents", "Format", "Window", "Help"})
        EXPECT_TRUE(heard.contains(QString::fromLatin1(top))) << top;

    // What each menu shows as it opens, item by item, against what the reader heard with the menus closed.
    QHash<QString, bool> shown;
    // A std::function held by name, since the lambda calls itself for submenus.
    std::function<void(platform::Menu&, const QString&)> open = [&](platform::Menu& menu, const QString& path) {
        // Has to come before the items are read, as the visibility and enabled flags compared
        // below are those it leaves behind.
        menu.update();
        for (platform::MenuItem* item : menu.items()) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            // Joined with the same " > " as in the script, so that the keys of shown and heard can
            // be compared.
            const QString here = path + QStringLiteral(" > ") + shownName(*item);
            // Recorded before the menu is closed again below, which would overwrite a disabled
            // state.
            shown.insert(here, item->isEnabled());
            if (platform::Menu* submenu = item->submenu())
                open(*submenu, here);
        }
        // Closing the menu enables its items again for their shortcuts.
        Q_EMIT menu.aboutToHide();
    };
    for (platform::Menu* menu : shell->delegate().mainMenu().menus())
        open(*menu, menu->title());
    // Only paths found on both sides are compared; an item that was shown but not heard is not
    // reported here.
    QStringList differing;
    for (auto item = shown.cbegin(); item != shown.cend(); ++item)
        if (heard.contains(item.key()) && heard.value(item.key()) != item.value())
            differing << item.key()
                    + (item.value() ? QStringLiteral(": shown enabled") : QStringLiteral(": shown disabled"));
    EXPECT_TRUE(differing.isEmpty()) << differing.join(QLatin1Char('\n')).toStdString();
    for (const char* named : {"Format > Show Script Elements", "Format > Paragraph > Sort Paragraphs Ascending",
             "Format > Paragraph > Sort Paragraphs Descending", "File > Import > Research Files as Links...",
             "File > Import > Web Page...", "Help > Open Bibliography/Citation Manager", "Help > Reset Tutorial"}) {
        // These two checks keep the named items from silently dropping out of the comparison above
        // by being absent from one side.
        EXPECT_TRUE(heard.contains(QString::fromUtf8(named))) << named;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(named))) << named;
    }

    // Each menu rebuilt as it opens lists its items, every one with a name.
    for (const QString& path : opened) {
        // The path is escaped so that its characters are taken literally. "opened |Format > Lists|
        // 4 nulls 0 nameless 0" matches and captures 4; a null or nameless child changes the fixed
        // zeros and the line no longer matches.
        const QRegularExpression openedLine(
            QStringLiteral("\nopened \\|%1\\| (\\d+) nulls 0 nameless 0\n").arg(QRegularExpression::escape(path)));
        const QRegularExpressionMatch match = openedLine.match(output);
        EXPECT_TRUE(match.hasMatch()) << path.toStdString() << "\n" << output.toStdString();
        // This menu may list nothing, but its "opened" line is still required.
        const bool mayBeEmpty = path.endsWith(QStringLiteral("Image Linked to Document"));
        if (match.hasMatch() && !mayBeEmpty)
            EXPECT_GT(match.captured(1).toInt(), 0) << path.toStdString();
    }
}

// A reader chooses New Text from the menu bar of the window behind: the text is added to that window's project,
// the one in front is left alone.
TEST_F(ScreenReaderMenus, AnItemChosenInTheBarOfTheWindowBehindActsOnItsProject)
{
    auto [shell, behind, front] = openTwoProjects(QStringLiteral("Behind"), QStringLiteral("Front"));
    ASSERT_TRUE(behind && front);
    QMainWindow* frontWindow = front->mainWindowController()->mainWindow();
    frontWindow->activateWindow();
    // The press must happen while the other window is active, or the test could not tell the bar's
    // own project from the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frontWindow));
    // Both counts are taken before the press, as the checks below measure the change from them.
    const qsizetype behindItems = behind->allBinderDocuments().size();
    const qsizetype frontItems = front->allBinderDocuments().size();

    const QString output
        = readerOutput(pressItemScript, {QStringLiteral("Behind"), QStringLiteral("Project > New Text")});
    // "pressed" says only that the action was requested. The text may be added later, so the next
    // check waits up to 15 seconds for the count to grow by exactly one.
    ASSERT_TRUE(output.contains(QStringLiteral("pressed\n"))) << output.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return behind->allBinderDocuments().size() == behindItems + 1; }, 15000))
        << "no new text in the project behind";
    EXPECT_EQ(front->allBinderDocuments().size(), frontItems) << "the new text went to the project in front";
}

// A screen reader on the display run's own accessibility bus walks the menus.
TEST(DisplayRun, MenusReadByAScreenReader)
{
    // The display run contains this test as well; skipping it there keeps it from starting a
    // further run.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "started by the offscreen run, which sets up the accessibility bus";
    REQUIRE_TOOL("dbus-daemon");
    if (!testtools::screenReaderToolsInstalled())
        SKIP_OR_FAIL_IN_CI() << "at-spi2-core and python3-pyatspi are needed";
    // The filter picks the tests of the fixture above, which skip themselves unless the bus
    // variable is set.
    EXPECT_TRUE(testtools::displayRunPassesOnAnAccessibilityBus(QStringLiteral("ScreenReaderMenus.*")));
}
