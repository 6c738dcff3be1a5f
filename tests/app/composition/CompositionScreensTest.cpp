// Composition mode with two screens (the offscreen platform's screens of a configuration file): the screen the
// display number picks, and the panel that blanks the other screen. The tests run in a second run of this
// executable on those screens, which the first test starts and checks.

#include "tests/app/window/WindowTestSupport.h"

#include "app/composition/PLMFullScreenWindowController.h"
#include "app/document/PLMCompositionMode.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "framework/fullscreen/JXFullScreenWindow.h"

#include <QProcess>
#include <QScreen>

namespace {

// Runs the same test executable twice: the ordinary run writes a screen configuration and starts a
// child process on it, and the child runs the fixture's tests. This environment variable tells the
// two runs apart, and each side skips what belongs to the other. Inside the child, the fixture
// installs a mode maker and opens the project window on the left screen, and enter() then starts
// composition mode with the defaults the test has just set.
const char* twoScreensVariable = "PLM_COMPOSITION_TWO_SCREENS";

// Only the presence of the variable counts, not its value.
bool isTwoScreensRun()
{
    return qEnvironmentVariableIsSet(twoScreensVariable);
}

} // namespace

TEST(CompositionScreens, RunOnTwoScreens)
{
    if (isTwoScreensRun())
        GTEST_SKIP() << "this is the run on two screens";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString configuration = folder.filePath(QStringLiteral("screens.json"));
    QFile file(configuration);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The screens touch at x = 1440 and differ in size, so a geometry check cannot mistake one for
    // the other.
    file.write(R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1440, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 1440, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    // Closing writes out the buffered text before the child reads the file.
    file.close();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt picks its platform plugin when the application starts, so the screens cannot be changed
    // in this process and have to be passed to a new one.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configuration);
    environment.insert(QString::fromLatin1(twoScreensVariable), QStringLiteral("1"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The filter matches the fixture's tests but not this one, whose suite name lacks the ending
    // "Test", so the child does not start a child of its own.
    run.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=CompositionScreensTest.*"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(run.waitForFinished(300000));
    const QByteArray output = run.readAll();
    // GoogleTest also exits with 0 when tests are skipped, so the exit code alone would not show
    // that they ran.
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    // Every test ran: none was skipped on the way.
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();
}

class CompositionScreensTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        if (!isTwoScreensRun())
            GTEST_SKIP() << "runs on two screens, started by CompositionScreens.RunOnTwoScreens";
        // Reached only in the child: the skip above returns first, so the ordinary run opens no
        // project.
        ProjectWindowTest::SetUp();
        platform::UserDefaults::standard().registerDefaults(PLMPreferencesPanelController::initializedDefaults());
        // Set after the registered defaults, which are only fallbacks that an explicit value
        // overrides.
        setDefault(PLMFullScreenFadeBetweenModes, false);
        // The typewriter notice is a modal question: answered once already.
        setDefault(QStringLiteral("PLMTypewriterScrollingInformation"), true);
        setDefault(PLMFullScreenShouldHideMainWindow, false);
        setCompositionModeMaker([](PLMProjectPort& project) -> std::unique_ptr<PLMCompositionMode> {
            return std::make_unique<PLMFullScreenWindowController>(makeCompositionProject(project));
        });
        openWindow();
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        // The project window on the left screen.
        controller->window()->setGeometry(100, 100, 900, 700);
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp, and then the base fixture was
        // never set up.
        if (!isTwoScreensRun())
            return;
        ProjectWindowTest::TearDown();
        setCompositionModeMaker(nullptr);
    }
    // Enters with s1 and returns the controller. It relies on the maker installed in SetUp, since
    // the cast expects exactly that type of mode.
    PLMFullScreenWindowController& enter()
    {
        auto& mode
            = *dynamic_cast<PLMFullScreenWindowController*>(PLMProjectObjectsPort::of(*document).compositionMode());
        mode.enterCompositionMode(PLMCompositionModeEntry {
            {item(QStringLiteral("s1"))}, false, PLMCompositionModeEntry::Selection::StartOfText, false, {}});
        return mode;
    }
};

TEST_F(CompositionScreensTest, TheDisplayNumberPicksTheScreen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    struct Case {
        qint64 displayNumber;
        QScreen* screen;
    };
    // A number past the last screen, here 5 of 2, falls back to the last one; -1 means the screen
    // of the project window, which SetUp put on the left.
    const Case cases[]
        = {{5, screens.last()}, {1, screens.last()}, {0, screens.first()}, {-1, controller->window()->screen()}};
    for (const Case& test : cases) {
        // Set before each entry, and the mode is closed at the end of each round, so every case
        // picks its screen anew.
        setDefault(PLMFullScreenDisplayNumber, test.displayNumber);
        PLMFullScreenWindowController& mode = enter();
        ASSERT_TRUE(mode.isShowing()) << test.displayNumber;
        EXPECT_EQ(mode.screen(), test.screen) << test.displayNumber;
        EXPECT_EQ(mode.window()->geometry(), test.screen->geometry()) << test.displayNumber;
        EXPECT_TRUE(mode.blankingWindows().empty());
        mode.closeWithoutFade();
        EXPECT_FALSE(mode.isShowing());
    }
}

TEST_F(CompositionScreensTest, TheOtherScreenIsBlankedAndItsPanelRemadeWhenTheScreensChange)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    setDefault(PLMFullScreenBlankOutOtherScreens, true);
    setDefault(PLMFullScreenDisplayNumber, 1);
    PLMFullScreenWindowController& mode = enter();
    ASSERT_TRUE(mode.isShowing());
    // Two screens with composition on number 1, the right one, leave one to blank: the left.
    ASSERT_EQ(mode.blankingWindows().size(), 1u);
    QWidget* panel = mode.blankingWindows().front();
    EXPECT_EQ(panel->geometry(), screens.first()->geometry());
    EXPECT_TRUE(panel->isVisible());

    // The same screens again: the panel stays.
    mode.screenParametersDidChange();
    // Compares the pointers, so a panel remade with the same geometry would fail.
    EXPECT_EQ(mode.blankingWindows().front(), panel);

    // The composition window now on the left screen: the panel is made again, for the right one.
    mode.window()->setScreen(screens.first());
    mode.window()->setGeometry(screens.first()->geometry());
    mode.screenParametersDidChange();
    ASSERT_EQ(mode.blankingWindows().size(), 1u);
    EXPECT_EQ(mode.blankingWindows().front()->geometry(), screens.last()->geometry());
    EXPECT_TRUE(mode.blankingWindows().front()->isVisible());

    // A project window on the other screen becoming key leaves composition mode showing; on its screen it ends it.
    controller->window()->setScreen(screens.last());
    controller->window()->setGeometry(screens.last()->geometry().adjusted(50, 50, -50, -50));
    ASSERT_EQ(controller->window()->screen(), screens.last());
    mode.projectWindowDidBecomeKey(controller->window());
    // Leaving may happen a little later, so checking at once could pass before a wrong close took
    // effect.
    QTest::qWait(50);
    EXPECT_TRUE(mode.isShowing());
    controller->window()->setScreen(screens.first());
    controller->window()->setGeometry(screens.first()->geometry().adjusted(50, 50, -50, -50));
    mode.projectWindowDidBecomeKey(controller->window());
    EXPECT_TRUE(waitUntil([&] { return !mode.isShowing(); }));
    // The mode should have ended by itself already; in either case no blanking panel may be left
    // behind.
    mode.closeWithoutFade();
    EXPECT_TRUE(mode.blankingWindows().empty());
}
