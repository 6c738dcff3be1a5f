#include "PlumenerMain.h"

#include "framework/conversion/JXPackageRTFCodec.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

std::unique_ptr<QMainWindow> makeStartupWindow()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Plumener"));
    window->resize(1024, 720);
    return window;
}

int plumenerMain(int argc, char** argv)
{
    // Without TZ, the C library reads the zone file again on every local-time conversion, which dominates
    // reading large project files; naming the system's zone file lets it read it once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");

    QApplication app(argc, argv);
    app.setProperty("CFBundleVersion", QStringLiteral(PLUMENER_BUILD_NUMBER));
    QApplication::setOrganizationName(QStringLiteral("Plumener"));
    QApplication::setApplicationName(QStringLiteral("Plumener"));
    QApplication::setApplicationVersion(QStringLiteral(PLUMENER_VERSION));
    // Every item text and RTF value of a project passes through the package codec.
    JXPackageRTFCodec::install();

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption quitAfterLaunch(
        QStringLiteral("quit-after-launch"), QStringLiteral("Quit once the first window is shown (for checks)."));
    parser.addOption(quitAfterLaunch);
    parser.process(app);

    const std::unique_ptr<QMainWindow> window = makeStartupWindow();
    window->show();

    if (parser.isSet(quitAfterLaunch)) {
        QTimer::singleShot(0, &app, [&window] {
            QTextStream(stdout) << "Shown: " << window->windowTitle() << (window->isVisible() ? "" : " (hidden)")
                                << Qt::endl;
            QApplication::quit();
        });
    }
    return QApplication::exec();
}
