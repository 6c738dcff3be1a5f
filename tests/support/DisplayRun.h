#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Tests that need a real display (pictures of windows, the X clipboard, input through XTest) run in a second
// run of their test executable on an Xvfb display of its own, which one ordinary test of that executable
// starts and checks: its tests must pass, and every picture they leave must hold a drawing. Run directly on a
// display (QT_QPA_PLATFORM=xcb) they run at once.
namespace testtools {

// Whether this process draws on a display rather than offscreen.
bool isDisplayRun();

// The folder pictures are left in: PLM_SCREENSHOT_DIR when set, else a folder of this run (removed at exit).
QString screenshotFolder();
// The path of a picture of that name in the folder.
QString screenshotPath(const QString& name);
// After 300 ms for the display to settle, a picture of the whole screen left in the folder under that name.
::testing::AssertionResult screenPictureSaved(const QString& name);

struct DisplayRunResult {
    bool started = false;
    int exitCode = -1;
    QByteArray output;
};

// The screen of a display run: its size, whether a window manager (openbox) decorates and places the windows as a
// desktop does, and the scale the program draws at (QT_SCALE_FACTOR: 2 on a 1600 x 1000 screen leaves 800 x 500
// logical pixels).
struct DisplayScreen {
    QSize size {1280, 1024};
    bool windowManager = false;
    double scaleFactor = 1;
};

// Runs this executable again for the tests of the gtest filter on a new Xvfb display (1280 x 1024, or the
// screen given), pictures written into the folder; waits at most timeoutMs.
DisplayRunResult runTestsOnDisplay(const QString& filter, const QString& folder, int timeoutMs = 600000);
DisplayRunResult runTestsOnDisplay(
    const QString& filter, const QString& folder, const DisplayScreen& screen, int timeoutMs = 600000);
// In a display run with a window manager, its name ("openbox"); else empty.
QString displayRunWindowManager();

// The picture has more than one colour (a window drawn, not a blank screen).
bool isDrawnPicture(const QImage& image);
// The picture reads, is not empty and has more than one colour (a window drawn, not a blank screen).
::testing::AssertionResult isDrawnPicture(const QString& path);

// The display run of the tests in the filter: it passes (in CI without a skipped test) and leaves each of the
// pictures, each a drawing.
::testing::AssertionResult displayRunPasses(const QString& filter, const QStringList& pictures);
// The same on the screen given; a missing window manager fails it in CI like a missing Xvfb.
::testing::AssertionResult displayRunPasses(
    const QString& filter, const QStringList& pictures, const DisplayScreen& screen);

} // namespace testtools

// In a test that needs a display: skipped offscreen, where the display run's parent test runs it.
#define REQUIRE_DISPLAY_RUN()                                                                                          \
    do {                                                                                                               \
        if (!::testtools::isDisplayRun())                                                                              \
            GTEST_SKIP() << "runs on a display, started by this executable's DisplayRun test";                         \
    } while (false)
