#include "DisplayRun.h"

#include "ExternalTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace testtools {

bool isDisplayRun()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

QString screenshotFolder()
{
    const QString given = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
    if (!given.isEmpty()) {
        QDir().mkpath(given);
        return given;
    }
    static const std::unique_ptr<QTemporaryDir> own = std::make_unique<QTemporaryDir>();
    return own->path();
}

QString screenshotPath(const QString& name)
{
    return QDir(screenshotFolder()).filePath(name);
}

DisplayRunResult runTestsOnDisplay(const QString& filter, const QString& folder, int timeoutMs)
{
    DisplayRunResult result;
    const QString xvfb = findTool(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return result;
    // The server picks a free display itself and names it on its standard output.
    QProcess server;
    server.start(xvfb,
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForStarted())
        return result;
    QByteArray display;
    QElapsedTimer timer;
    timer.start();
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
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("PLM_SCREENSHOT_DIR"), folder);
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    result.started = tests.waitForStarted();
    if (result.started && !tests.waitForFinished(timeoutMs)) {
        tests.kill();
        tests.waitForFinished();
    }
    result.output = tests.readAll();
    result.exitCode = tests.exitStatus() == QProcess::NormalExit ? tests.exitCode() : -1;
    server.terminate();
    if (!server.waitForFinished(5000)) {
        server.kill();
        server.waitForFinished();
    }
    return result;
}

bool isDrawnPicture(const QImage& image)
{
    if (image.isNull())
        return false;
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
    if (findTool(QStringLiteral("Xvfb")).isEmpty()) {
        if (runningInCI())
            return ::testing::AssertionFailure() << "Xvfb is missing in CI";
        return ::testing::AssertionSuccess() << "Xvfb is not installed: the display tests did not run";
    }
    const QTemporaryDir folder;
    const DisplayRunResult run = runTestsOnDisplay(filter, folder.path());
    const std::string output = run.output.toStdString();
    if (!run.started)
        return ::testing::AssertionFailure() << "the display run did not start";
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
        for (const QString& picture : QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files))
            QFile::copy(QDir(folder.path()).filePath(picture), QDir(keep).filePath(picture));
    }
    return ::testing::AssertionSuccess();
}

} // namespace testtools
