// The program asked to end by a signal (SIGTERM as the session ends, SIGHUP as its terminal goes) with something
// up that waits for an answer: an alert over the compile window, a sheet, the Save As dialog, a modal panel, the
// format editor, composition mode. A real run of the program on an Xvfb display of its own is driven there by
// a screen reader's script (pyatspi, on a private session bus), which makes an edit that is not yet saved and
// brings the window up; then the signal comes. The program must end as Quit ends it: status 0, the edit saved,
// the lock given up, no crash log for the next launch to offer.
#include "support/ExternalTool.h"
#include "support/PrivateBus.h"
#include "support/ScreenReaderRun.h"
#include "support/TemporaryFolder.h"
#include "support/XvfbDrive.h"

#include "../document/DocumentTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <sys/types.h>
#include <tuple>

namespace {

// The script's steps, one an argument: "menu:File > Save As..." presses a menu item through its menus;
// "edit:opening:text" types the text at the start of the main editor's text once it shows the text that opens
// so; "press:role:window:button" presses a button of a window (whose name starts so); "click:role:window:control"
// clicks it with the pointer and waits for the menu it opens (menus of tool buttons open only so); "keys:..."
// presses keys; "wait:role:window" and "shows:role:window:button" wait
// for a window or a button of it. It prints "ready" once every step is done, or why not.
// It follows the screen reader's prelude, whose find it uses.
const char* const driverScript = R"py(import subprocess
from gi.repository import Atspi

def program():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "Plumener":
            return application
    return None

def wait_for(accepts, most_depth, seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        application = program()
        found = find(application, accepts, most_depth) if application is not None else None
        if found is not None:
            return found
        time.sleep(0.3)
    return None

# An action that opens a modal window is answered only once that window closes: the answer is not waited for.
def act(node):
    Atspi.set_timeout(1000, 1000)
    try:
        node.queryAction().doAction(0)
    except Exception:
        pass
    Atspi.set_timeout(25000, 25000)
    time.sleep(0.3)

def child_named(node, name):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None

def visible_windows():
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "Plumener"], capture_output=True, text=True)
    return len(found.stdout.split())

def fail(*what):
    print("failed:", *what, flush=True)
    sys.exit(1)

def window(role, prefix):
    return lambda n: n.getRoleName() == role and n.name.startswith(prefix)

for step in sys.argv[1:]:
    kind, _, rest = step.partition(":")
    if kind == "menu":
        node = wait_for(lambda n: n.getRoleName() == "menu bar", 4)
        if node is None:
            fail("no menu bar")
        for name in rest.split(" > "):
            item = child_named(node, name) if node is not None else None
            if item is None:
                fail("no menu item", name, "of", rest)
            act(item)
            node = item.getChildAtIndex(0) if item.childCount else None
    elif kind == "edit":
        opening, _, text = rest.partition(":")
        editor = wait_for(lambda n: n.getRoleName() == "text" and n.name == "Text Editor"
                          and n.getState().contains(pyatspi.STATE_SHOWING)
                          and n.queryText().getText(0, len(opening)) == opening, 25)
        if editor is None or not editor.queryEditableText().insertText(0, text, len(text)):
            fail("no text editor showing", opening)
    elif kind == "press":
        role, prefix, button = rest.split(":", 2)
        owner = wait_for(window(role, prefix), 3)
        found = find(owner, lambda n: n.getRoleName() in ("push button", "menu item") and n.name == button, 16) if owner else None
        if found is None:
            fail("no button", button, "in", prefix)
        act(found)
    elif kind == "click":
        # Pointer clicks for controls whose menus the accessibility actions do not open (tool buttons).
        role, prefix, button = rest.split(":", 2)
        owner = wait_for(window(role, prefix), 3)
        found = find(owner, lambda n: n.name == button and n.getRoleName() in ("push button", "menu item", "list item"), 16) if owner else None
        if found is None:
            fail("no control", button, "in", prefix)
        shown = visible_windows()
        box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "sleep", "0.3", "click", "1"], check=False)
        # The menu is a window of its own: the keys go to it once it is up.
        deadline = time.time() + 30
        while visible_windows() <= shown and time.time() < deadline:
            time.sleep(0.2)
        if visible_windows() <= shown:
            fail("no menu opened from", button)
    elif kind == "keys":
        subprocess.run(["xdotool", "key", "--delay", "200"] + rest.split(), check=False)
        time.sleep(0.5)
    elif kind == "item":
        found = wait_for(lambda n: n.getRoleName() == "menu item" and n.name == rest, 20)
        if found is None:
            fail("no menu item", rest)
        act(found)
    elif kind == "shows":
        role, prefix, control = rest.split(":", 2)
        owner = wait_for(window(role, prefix), 3)
        if owner is None or find(owner, lambda n: n.name == control and n.getRoleName() == "push button", 16) is None:
            fail("no", control, "shows in", prefix)
    elif kind == "wait":
        role, prefix = rest.split(":", 1)
        if wait_for(window(role, prefix), 3) is None:
            fail("nothing shows as", role, prefix)
    else:
        fail("unknown step", step)
print("ready", flush=True)
)py";

// The compile fixture project's item "Arrival", whose text the script edits.
const QString editedItem = QStringLiteral("Files/Data/D1000000-0000-4000-8000-000000000011/content.rtf");
const QString editMark = QStringLiteral("Storm. ");

struct Showing {
    const char* name;
    QStringList steps;
};

// The edit comes before the window, but for composition mode, whose entering saves the project.
const QString edit = QStringLiteral("edit:Arrival at the Station:") + editMark;
const Showing showings[] = {
    {"AnAlertOverTheCompileWindow",
        {edit, QStringLiteral("menu:File > Compile..."), QStringLiteral("press:dialog:Compile:Compile"),
            QStringLiteral("press:dialog:Print:Cancel"), QStringLiteral("wait:alert:The file could not be exported.")}},
    {"ASheet",
        {edit, QStringLiteral("menu:Project > Project Settings..."), QStringLiteral("wait:dialog:Project Settings")}},
    {"TheSaveAsDialog", {edit, QStringLiteral("menu:File > Save As..."), QStringLiteral("wait:dialog:Save As")}},
    {"AModalPanel", {edit, QStringLiteral("menu:File > Page Setup..."), QStringLiteral("wait:dialog:Page Setup")}},
    {"TheFormatEditor",
        {edit, QStringLiteral("menu:File > Compile..."), QStringLiteral("click:dialog:Compile:Add Format"),
            QStringLiteral("keys:Down Return"), QStringLiteral("shows:dialog:Compile:Test...")}},
    {"CompositionMode",
        {QStringLiteral("menu:View > Enter Composition Mode"), QStringLiteral("wait:filler:Fixture (Compose)"), edit}},
};

struct EndingSignal {
    int number;
    const char* name;
};

const EndingSignal endingSignals[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

void PrintTo(const Showing& showing, std::ostream* out)
{
    *out << showing.name;
}

void PrintTo(const EndingSignal& ending, std::ostream* out)
{
    *out << ending.name;
}

// The crash logs below a data folder (as the crash handler names them).
QStringList crashReportsBelow(const QString& folder)
{
    QStringList logs;
    QDirIterator files(folder, {QStringLiteral("*.crash")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        logs.append(files.next());
    return logs;
}

bool writeSettingFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

class SignalWhileShowing : public TemporaryFolderTest,
                           public ::testing::WithParamInterface<std::tuple<Showing, EndingSignal>> {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&m_program, &m_reader, &m_accessibilityBus}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        m_drive.stop();
        m_bus.reset();
        TemporaryFolderTest::TearDown();
    }

    testtools::XvfbDrive m_drive;
    std::unique_ptr<PrivateBus> m_bus;
    QProcess m_accessibilityBus;
    QProcess m_program;
    QProcess m_reader;
};

} // namespace

TEST_P(SignalWhileShowing, EndsAsQuitDoesWithTheEditSavedAndTheLockGiven)
{
    const auto& [showing, ending] = GetParam();
    for (const char* tool : {"Xvfb", "xdotool", "dbus-daemon"}) {
        if (testtools::findTool(QString::fromLatin1(tool)).isEmpty())
            SKIP_OR_FAIL_IN_CI() << tool << " is not installed";
    }
    if (!testtools::screenReaderToolsInstalled())
        SKIP_OR_FAIL_IN_CI() << "at-spi2-core and python3-pyatspi are not installed";

    // A copy of the compile fixture, compiled for the printer (whose dialog cancelled makes the compile's alert).
    const QString project = pathFor(QStringLiteral("Fixture.plum"));
    ASSERT_EQ(testtools::runTool(QStringLiteral("cp"),
                  {QStringLiteral("-R"),
                      qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/compile/Fixture.plum"), project})
                  .exitCode,
        0);
    ASSERT_TRUE(writeSettingFile(project + QStringLiteral("/Settings/compile.xml"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CompileSettings>\n    <CurrentFileType>Print</CurrentFileType>\n"
        "</CompileSettings>\n"));
    // Settings of its own: the first-run panel answered, and no automatic save before the signal.
    ASSERT_TRUE(writeSettingFile(pathFor(QStringLiteral("config/Plumener/UserDefaults.plist")),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\"><dict>"
        "<key>PLMStartupOptionsCompleted</key><true/><key>PLMAutoSavePeriod</key><real>3600</real>"
        "</dict></plist>\n"));
    ASSERT_TRUE(QDir().mkpath(pathFor(QStringLiteral("runtime"))));
    ASSERT_TRUE(QFile::setPermissions(
        pathFor(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    ASSERT_TRUE(writeSettingFile(
        pathFor(QStringLiteral("driver.py")), QByteArray(testtools::screenReaderPrelude) + driverScript));

    ASSERT_TRUE(m_drive.startDisplay(180, QStringLiteral("1280x1024x24")));
    m_bus = std::make_unique<PrivateBus>(folder());
    ASSERT_FALSE(m_bus->address.isEmpty()) << "the private session bus did not start";
    QProcessEnvironment environment = m_drive.environment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus->address);
    // The accessibility bus's socket goes into this test's runtime folder, not the user's.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), pathFor(QStringLiteral("runtime")));
    QProcessEnvironment busEnvironment = environment;
    busEnvironment.remove(QStringLiteral("DISPLAY"));
    m_accessibilityBus.setProcessEnvironment(busEnvironment);
    m_accessibilityBus.start(testtools::accessibilityBusLauncher(), {QStringLiteral("--launch-immediately")});
    ASSERT_TRUE(m_accessibilityBus.waitForStarted(10000));

    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathFor(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), pathFor(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), pathFor(QStringLiteral("cache")));
    m_program.setProcessEnvironment(environment);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(qEnvironmentVariable("PLM_BINARY_DIR") + QStringLiteral("/bin/Plumener"),
        {QStringLiteral("--separate-instance"), project});
    ASSERT_TRUE(m_program.waitForStarted(10000));

    // The item opened through the Go To menu, then the edit and what is to show.
    m_reader.setProcessEnvironment(environment);
    m_reader.setProcessChannelMode(QProcess::MergedChannels);
    m_reader.start(testtools::screenReaderPython(),
        QStringList {pathFor(QStringLiteral("driver.py")), QStringLiteral("wait:frame:Fixture"),
            QStringLiteral("menu:Navigate > Go To > Draft > Chapter One > Arrival")}
            + showing.steps);
    ASSERT_TRUE(m_reader.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_reader.state() == QProcess::NotRunning; }, 240000))
        << "the screen reader's script did not end";
    const QString said = QString::fromUtf8(m_reader.readAll());
    ASSERT_TRUE(said.endsWith(QStringLiteral("ready\n"))) << said.toStdString();
    ASSERT_EQ(m_program.state(), QProcess::Running) << m_program.readAll().toStdString();
    // Not yet saved: only the close can write it.
    ASSERT_FALSE(TemporaryFolderTest::readFile(project + u'/' + editedItem).contains(editMark.toUtf8()));

    ::kill(pid_t(m_program.processId()), ending.number);
    // A limit for a hang only: the close sequence waits for nothing.
    ASSERT_TRUE(m_program.waitForFinished(60000)) << "the program did not end within 60 s of " << ending.name;
    const std::string output = m_program.readAll().toStdString();
    EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(m_program.exitCode(), 0) << output;
    EXPECT_TRUE(TemporaryFolderTest::readFile(project + u'/' + editedItem).contains(editMark.toUtf8()));
    EXPECT_FALSE(QFileInfo::exists(documenttest::lockPath(project)));
    EXPECT_EQ(crashReportsBelow(pathFor(QStringLiteral("data"))), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Table, SignalWhileShowing,
    ::testing::Combine(::testing::ValuesIn(showings), ::testing::ValuesIn(endingSignals)),
    [](const ::testing::TestParamInfo<std::tuple<Showing, EndingSignal>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });
