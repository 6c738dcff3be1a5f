/*
 * Starts this test executable again as a child process on a private X server and judges what it
 * leaves. The parent passes the display, the picture folder and the window manager's name through
 * environment variables, which the functions here for display tests read back in the child. The
 * server has to name its display before anything can connect, and the window manager has to be
 * ready before the tests start. Afterwards the parent checks the exit code, the output and the
 * pictures while its temporary folder still exists.
 */
#include "DisplayRun.h"

#include "ExternalTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace testtools {

bool isDisplayRun()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

QString screenshotFolder()
{
    // In a child started by runTestsOnDisplay this is the parent's folder, which is how the parent
    // finds the pictures.
    const QString given = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (!given.isEmpty()) {
        QDir().mkpath(given);
        return given;
    }
    // Made on the first call that gets here and shared by later ones, so pictures of one process
    // lie together until it exits.
    static const std::unique_ptr<QTemporaryDir> own = std::make_unique<QTemporaryDir>();
    return own->path();
}

QString screenshotPath(const QString& name)
{
    return QDir(screenshotFolder()).filePath(name);
}

::testing::AssertionResult screenPictureSaved(const QString& name)
{
    // qWait keeps the event loop running, so pending shows and paints are handled before the
    // picture is taken; a plain sleep would hold them back.
    QTest::qWait(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return ::testing::AssertionFailure() << "no screen";
    // Window 0 stands for the whole screen. The file format follows the suffix of the name.
    if (!screen->grabWindow(0).save(screenshotPath(name)))
        return ::testing::AssertionFailure() << "the picture " << name.toStdString() << " was not saved";
    return ::testing::AssertionSuccess();
}

namespace {

// Asks the process to end and forces it after five seconds. A process that was never started
// counts as not running, so a run without a window manager can pass its unused one.
void endProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

DisplayRunResult runTestsOnDisplay(const QString& filter, const QString& folder, int timeoutMs)
{
    return runTestsOnDisplay(filter, folder, DisplayScreen {}, timeoutMs);
}

DisplayRunResult runTestsOnDisplay(
    const QString& filter, const QString& folder, const DisplayScreen& screen, int timeoutMs)
{
    // Returned early, this result says not started with exit code -1, which callers can tell from
    // a test run that failed.
    DisplayRunResult result;
    const QString xvfb = findTool(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return result;
    const QString windowManager = screen.windowManager ? findTool(QStringLiteral("openbox")) : QString();
    if (screen.windowManager && windowManager.isEmpty())
        return result;
    // The server picks a free display itself and names it on its standard output.
    QProcess server;
    server.start(xvfb,
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("%1x%2x24").arg(screen.size.width()).arg(screen.size.height()), QStringLiteral("-nolisten"),
            QStringLiteral("tcp")});
    if (!server.waitForStarted())
        return result;
    QByteArray display;
    QElapsedTimer timer;
    timer.start();
    // The number may arrive in pieces, so only the newline shows it is complete: "1" could be the
    // start of "12". The loop also ends after 20 seconds or when the server exits.
    while (!display.contains('\n') && timer.elapsed() < 20000 && server.state() == QProcess::Running) {
        server.waitForReadyRead(200);
        display += server.readAllStandardOutput();
    }
    display = display.trimmed();
    if (display.isEmpty()) {
        server.kill();
        server.waitForFinished();
        return result;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The output "99\n", trimmed to "99", gives DISPLAY ":99".
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display));
    // The window manager decorates and places the windows as on a desktop. The tests start once it manages the
    // screen (it runs its start-up command then): a window mapped while it still starts, on a machine busy with
    // other test programs many seconds after its process, waited for it and stayed unshown past a test's wait.
    QProcess manager;
    QTemporaryDir managerState;
    if (!windowManager.isEmpty()) {
        const QString ready = managerState.filePath(QStringLiteral("ready"));
        manager.setProcessEnvironment(environment);
        // With errors merged into the output, readAll below can report why the manager failed.
        manager.setProcessChannelMode(QProcess::MergedChannels);
        manager.start(windowManager,
            {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch '%1'").arg(ready)});
        if (!managerState.isValid() || !manager.waitForStarted()) {
            endProcess(server);
            return result;
        }
        QElapsedTimer starting;
        starting.start();
        // The start-up command creates the file, so its existence is the sign of readiness.
        // Waiting for the manager to finish serves as a 50 ms pause that also notices at once when
        // it dies.
        while (!QFileInfo::exists(ready) && manager.state() == QProcess::Running && starting.elapsed() < 120000)
            manager.waitForFinished(50);
        if (!QFileInfo::exists(ready)) {
            result.output = "the window manager did not start: " + manager.readAll();
            endProcess(manager);
            endProcess(server);
            return result;
        }
        // Set only after the manager is ready; displayRunWindowManager reads it in the child.
        environment.insert(QStringLiteral("PLM_DISPLAY_WINDOW_MANAGER"), QStringLiteral("openbox"));
    }
    // Replaces a platform inherited from the parent, such as offscreen, under which the child's
    // display tests would skip themselves.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("PLM_SCREENSHOT_DIR"), folder);
    if (screen.scaleFactor != 1)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(screen.scaleFactor));
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    result.started = tests.waitForStarted();
    // A run past its time is killed, which ends it abnormally and so gives the exit code -1 below.
    // Its output up to then is still returned.
    if (result.started && !tests.waitForFinished(timeoutMs)) {
        tests.kill();
        tests.waitForFinished();
    }
    result.output = tests.readAll();
    result.exitCode = tests.exitStatus() == QProcess::NormalExit ? tests.exitCode() : -1;
    // The clients end before the server, as they would lose their connection if the display went
    // first.
    endProcess(manager);
    endProcess(server);
    return result;
}

QString displayRunWindowManager()
{
    return qEnvironmentVariable("PLM_DISPLAY_WINDOW_MANAGER");
}

bool isDrawnPicture(const QImage& image)
{
    // A null image has no pixel at 0, 0 to compare with.
    if (image.isNull())
        return false;
    // One pixel that differs from the top left one is enough: a white picture with a single black
    // dot counts as drawn.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return true;
        }
    }
    return false;
}

::testing::AssertionResult isDrawnPicture(const QString& path)
{
    const QImage image(path);
    if (image.isNull())
        return ::testing::AssertionFailure() << "no picture at " << path.toStdString();
    if (isDrawnPicture(image))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " is of one colour";
}

::testing::AssertionResult displayRunPasses(const QString& filter, const QStringList& pictures)
{
    return displayRunPasses(filter, pictures, DisplayScreen {});
}

::testing::AssertionResult displayRunPasses(
    const QString& filter, const QStringList& pictures, const DisplayScreen& screen)
{
    // The null entry stands for a window manager that was not asked for and is passed over.
    for (const char* tool : {"Xvfb", screen.windowManager ? "openbox" : nullptr}) {
        if (!tool || !findTool(QString::fromLatin1(tool)).isEmpty())
            continue;
        if (runningInCI())
            return ::testing::AssertionFailure() << tool << " is missing in CI";
        // On a developer machine a missing tool counts as success, with the reason in the message,
        // and no picture is checked.
        return ::testing::AssertionSuccess() << tool << " is not installed: the display tests did not run";
    }
    // Removed with its contents on return, so the pictures are checked and copied before that.
    const QTemporaryDir folder;
    const DisplayRunResult run = runTestsOnDisplay(filter, folder.path(), screen);
    const std::string output = run.output.toStdString();
    // Checked before the exit code, which means nothing for a run that never began.
    if (!run.started)
        return ::testing::AssertionFailure() << "the display run did not start " << output;
    if (run.exitCode != 0)
        return ::testing::AssertionFailure() << "the display run failed:\n" << output;
    if (!run.output.contains("[  PASSED  ]"))
        return ::testing::AssertionFailure() << "the display run ran no test:\n" << output;
    if (runningInCI() && run.output.contains("[  SKIPPED ]"))
        return ::testing::AssertionFailure() << "a display test skipped in CI:\n" << output;
    for (const QString& picture : pictures) {
        if (const ::testing::AssertionResult drawn = isDrawnPicture(QDir(folder.path()).filePath(picture)); !drawn)
            return ::testing::AssertionFailure() << drawn.message() << "\n" << output;
    }
    // Pictures are kept for a look when a folder is named.
    if (const QString keep = qEnvironmentVariable("PLM_SCREENSHOT_DIR"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        // Copies each PNG the child left, also those not named in pictures. A run that failed a
        // check above has already returned and copies none.
        for (const QString& picture : QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::copy(QDir(folder.path()).filePath(picture), QDir(keep).filePath(picture));
    }
    return ::testing::AssertionSuccess();
}

} // namespace testtools
