#include "app/shell/PlumenerMain.h"

#include "app/document/PLMMainDocument.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDocumentController.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "platform/appkit/SingleInstance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

// For checks and measurements: once the launch is over and its windows are shown, prints their titles
// and quits without recording the open projects (each project still runs its close sequence, so none is
// left locked).
void quitOnceShown(PLMApplication& application)
{
    QTimer::singleShot(0, &application, [&application] {
        QStringList titles;
        for (const QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->isWindow() && !window->windowTitle().isEmpty())
                titles.append(window->windowTitle().remove(QStringLiteral("[*]")));
        }
        titles.sort();
        QTextStream(stdout) << "Shown: " << titles.join(QStringLiteral(", ")) << Qt::endl;
        if (const platform::DocumentController* controller = platform::DocumentController::sharedIfExists()) {
            for (const std::shared_ptr<PLMMainDocument>& project :
                PLMDocumentController::projectsFrontToBack(*controller))
                project->cleanUpProjectBeforeClose();
        }
        application.terminateWithoutUpdatingOpenDocuments();
    });
}

} // namespace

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
    // The program stays alive with no window while it waits for a project (the start panel may be closed).
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plumener: project files (.plum) and x-plumener-item: links."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption quitAfterLaunch(QStringLiteral("quit-after-launch"),
        QStringLiteral("Quit once the launch has shown its windows, printing their titles (for checks)."));
    const QCommandLineOption separateInstance(QStringLiteral("separate-instance"),
        QStringLiteral("Run on its own instead of handing the files to a copy that already runs."));
    parser.addOption(quitAfterLaunch);
    parser.addOption(separateInstance);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Projects to open, or item links."));
    parser.process(app);
    const QStringList files = parser.positionalArguments();

    platform::SingleInstance instance;
    if (!parser.isSet(separateInstance) && !parser.isSet(quitAfterLaunch)
        && instance.start(files, QDir::currentPath()) == platform::SingleInstance::Role::Secondary)
        return 0;

    // Every item text and RTF value of a project passes through the package codec.
    JXPackageRTFCodec::install();

    PLMApplicationShell shell;
    instance.setOpenHandler([&shell](const QStringList& arguments) { shell.delegate().openArguments(arguments); });
    shell.launch(files);

    if (parser.isSet(quitAfterLaunch))
        quitOnceShown(shell.application());
    return QApplication::exec();
}
