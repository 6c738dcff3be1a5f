#include "app/shell/PlumenerMain.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"

#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectsOpenElsewhere.h"
#include "app/document/PLMSaveAsLeftovers.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMApplicationShell.h"
#include "app/shell/PLMDesktopIdentity.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMHomeFolders.h"
#include "app/shell/PLMQtApplication.h"
#include "app/shell/PLMStartupPanelController.h"
#include "app/shell/PLMTerminationSignals.h"
#include "app/shell/PLMTextServiceRequest.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "app/window/PLMLayoutsPanelController.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/reporting/JXCrashReporterFunctions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/ImageReadersAhead.h"
#include "platform/appkit/SingleInstance.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/foundation/HeapMemory.h"
#include "platform/text/SpellChecker.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace {

// A check launch has nobody to answer alerts: each is printed (with its informative text on the lines after
// it when asked for) and answered as closing it would be.
void printAlertsInsteadOfShowingThem(bool withInformativeText)
{
    platform::Alert::setPresenter([withInformativeText](const platform::Alert& alert) {
        QTextStream(stdout) << "Alert: " << alert.messageText << Qt::endl;
        if (withInformativeText && !alert.informativeText.isEmpty())
            QTextStream(stdout) << alert.informativeText << Qt::endl;
        return platform::Alert::Response {
            alert.buttonTitles().size() > 1 ? platform::AlertSecondButtonReturn : platform::AlertFirstButtonReturn,
            false};
    });
}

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
            for (const std::shared_ptr<PLMProjectPort>& project :
                PLMDocumentController::projectsFrontToBack(*controller))
                PLMProjectSavingPort::of(project.get())->cleanUpProjectBeforeClose();
        }
        application.terminateWithoutUpdatingOpenDocuments();
    });
}

// The compile type a check compile writes, from the file's extension.
std::optional<PLMCompileOutputType> compileTypeForExtension(const QString& path)
{
    static const QHash<QString, PLMCompileOutputType> types {
        {QStringLiteral("pdf"), PLMCompileOutputType::PDF},
        {QStringLiteral("rtf"), PLMCompileOutputType::RTF},
        {QStringLiteral("docx"), PLMCompileOutputType::DOCX},
        {QStringLiteral("odt"), PLMCompileOutputType::ODT},
        {QStringLiteral("txt"), PLMCompileOutputType::PlainText},
        {QStringLiteral("html"), PLMCompileOutputType::HTML},
        {QStringLiteral("fdx"), PLMCompileOutputType::FinalDraftFDX},
        {QStringLiteral("fountain"), PLMCompileOutputType::Fountain},
        {QStringLiteral("epub"), PLMCompileOutputType::EPub3},
    };
    const auto type = types.constFind(QFileInfo(path).suffix().toLower());
    if (type == types.constEnd())
        return std::nullopt;
    return *type;
}

// For checks of an installed program: once the launch is over, compiles the front project's draft with its
// compile settings into the file, prints the outcome and quits as quitOnceShown does; the exit status is 1
// when nothing was written.
void compileOnceShown(PLMApplication& application, const QString& path, int* status)
{
    QTimer::singleShot(0, &application, [&application, path, status] {
        *status = 1;
        const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
        const QList<std::shared_ptr<PLMProjectPort>> projects = controller
            ? PLMDocumentController::projectsFrontToBack(*controller)
            : QList<std::shared_ptr<PLMProjectPort>> {};
        auto* document = projects.isEmpty() ? nullptr : dynamic_cast<PLMMainDocument*>(projects.first().get());
        const std::optional<PLMCompileOutputType> type = compileTypeForExtension(path);
        QString message;
        if (!document) {
            message = QStringLiteral("no project is open");
        } else if (!type) {
            message = QStringLiteral("no compile type has the extension of %1").arg(path);
        } else {
            document->orderFrontCompileDraftSheet();
            PLMCompileDraftSheetController& sheet = *document->compileDraftSheetController();
            sheet.chooseFileType(compileOutputTypeCode(*type));
            const QString target = QFileInfo(path).absoluteFilePath();
            if (PLMCompileRun(sheet).compileToPath(target, {}, &message) && QFileInfo(target).size() > 0)
                *status = 0;
        }
        if (*status == 0)
            QTextStream(stdout) << "Compiled: " << QFileInfo(path).absoluteFilePath() << Qt::endl;
        else
            QTextStream(stdout) << "Compile failed: " << message << Qt::endl;
        for (const std::shared_ptr<PLMProjectPort>& project : projects)
            PLMProjectSavingPort::of(project.get())->cleanUpProjectBeforeClose();
        application.terminateWithoutUpdatingOpenDocuments();
    });
}

// For checks of an installed program: once the launch is over, imports the file into the front project as
// opening it does, prints what the import said (its alerts whole) and the outcome, closes the projects (which
// saves them) and quits; the exit status is 1 when nothing was imported.
void importOnceShown(PLMApplicationShell& shell, const QString& path, int* status)
{
    QTimer::singleShot(0, &shell.application(), [&shell, path, status] {
        const QString file = QFileInfo(path).absoluteFilePath();
        const bool imported = shell.delegate().importFileViaApplicationOpen(file);
        *status = imported ? 0 : 1;
        QTextStream(stdout) << (imported ? "Imported: " : "Import failed: ") << file << Qt::endl;
        if (const platform::DocumentController* controller = platform::DocumentController::sharedIfExists()) {
            for (const std::shared_ptr<PLMProjectPort>& project :
                PLMDocumentController::projectsFrontToBack(*controller))
                PLMProjectSavingPort::of(project.get())->cleanUpProjectBeforeClose();
        }
        shell.application().terminateWithoutUpdatingOpenDocuments();
    });
}

// The command line's options, as --help lists them.
struct PlumenerOptions {
    QCommandLineOption quitAfterLaunch {QStringLiteral("quit-after-launch"),
        QStringLiteral("Quit once the launch has shown its windows, printing their titles (for checks).")};
    QCommandLineOption separateInstance {QStringLiteral("separate-instance"),
        QStringLiteral("Run on its own instead of handing the files to a copy that already runs.")};
    QCommandLineOption scratchPad {QStringLiteral("scratchpad"),
        QStringLiteral("Show or hide the scratchpad of the running copy (for a desktop keyboard shortcut).")};
    QCommandLineOption textService {QStringLiteral("service"),
        QStringLiteral("Hand text to the frontmost project of the running copy: the text on standard input (RTF or "
                       "plain text) when some is piped in, else the text selected in another program. Names: "
                       "createClipping, createPlainTextClipping, appendSelection, appendSelectionAsPlainText, "
                       "appendSelectionToNotes or appendSelectionToNotesAsPlainText (for a desktop keyboard "
                       "shortcut)."),
        QStringLiteral("name")};
    QCommandLineOption compileTo {QStringLiteral("compile-to"),
        QStringLiteral("Once the launch has opened the project given, compile its draft into the file (of the type "
                       "its extension names) with the project's compile settings and quit (for checks)."),
        QStringLiteral("file")};
    QCommandLineOption importFile {QStringLiteral("import"),
        QStringLiteral("Once the launch has opened the project given, import the file into it as opening the file "
                       "does, print what the import said, save the project and quit (for checks)."),
        QStringLiteral("file")};

    explicit PlumenerOptions(QCommandLineParser& parser)
    {
        parser.setApplicationDescription(QStringLiteral("Plumener: project files (.plum) and x-plumener-item: links."));
        parser.addHelpOption();
        parser.addVersionOption();
        parser.addOption(compileTo);
        parser.addOption(importFile);
        parser.addOption(textService);
        parser.addOption(quitAfterLaunch);
        parser.addOption(separateInstance);
        parser.addOption(scratchPad);
        parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Projects to open, or item links."));
    }
};

// Whether the command line asks for the options or the version (before a "--" that ends the options).
bool asksForHelpOrVersion(int argc, char** argv)
{
    for (int index = 1; index < argc; ++index) {
        const QByteArray argument(argv[index]);
        if (argument == "--")
            return false;
        for (const char* option : {"-h", "--help", "-?", "--help-all", "-v", "--version"})
            if (argument == option)
                return true;
    }
    return false;
}

// --help and --version print their text and end without a display (the application object would need one).
[[noreturn]] void printHelpOrVersionAndExit(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plumener"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLUMENER_VERSION));
    QCommandLineParser parser;
    const PlumenerOptions options(parser);
    // Prints the help or the version and exits (a line with a mistake never comes here).
    parser.process(application);
    ::exit(0);
}

// Whether an argument is one of the options Qt's application object takes off the line itself (-platform,
// -style and the like), which only it can judge.
bool isQtOption(const QString& argument)
{
    static const QStringList names {QStringLiteral("platform"), QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"), QStringLiteral("qmljsdebugger"),
        QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"), QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"), QStringLiteral("session"), QStringLiteral("display"), QStringLiteral("geometry"),
        QStringLiteral("title"), QStringLiteral("icon"), QStringLiteral("name"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("widgetcount"), QStringLiteral("testability"),
        QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("visual"),
        QStringLiteral("ncols"), QStringLiteral("cmap")};
    if (!argument.startsWith(u'-') || argument == u'-')
        return false;
    QString name = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
    name = name.section(u'=', 0, 0);
    return names.contains(name);
}

// The command line as the program's own options read it: false for an option it does not know or one
// without its value, unless the line holds one of Qt's own options (judged once the application object has
// taken those off).
bool commandLineReads(int argc, char** argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    QCommandLineParser parser;
    const PlumenerOptions options(parser);
    if (parser.parse(arguments))
        return true;
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    const QStringList optionsPart = end < 0 ? arguments.mid(1) : arguments.mid(1, end - 1);
    return std::any_of(optionsPart.cbegin(), optionsPart.cend(), isQtOption);
}

// What is wrong with the line, then the usage, on standard error.
void printCommandLineMistake(const QCommandLineParser& parser)
{
    QTextStream(stderr) << parser.errorText() << "\n\n" << parser.helpText();
}

// A line the options do not read ends the program with status 2 and the usage, before anything needs a
// display (the application object would abort without one).
[[noreturn]] void printUsageAndExit(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plumener"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PLUMENER_VERSION));
    QCommandLineParser parser;
    const PlumenerOptions options(parser);
    parser.parse(QCoreApplication::arguments());
    printCommandLineMistake(parser);
    ::exit(2);
}

} // namespace

void plumenerUseSystemTimeZoneFile()
{
    // Naming the system's zone file lets the C library read it once.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}

int plumenerMain(int argc, char** argv)
{
    if (!commandLineReads(argc, argv))
        printUsageAndExit(argc, argv);
    if (asksForHelpOrVersion(argc, argv))
        printHelpOrVersionAndExit(argc, argv);
    platform::configureHeapForLargeProjects();
    plumenerUseSystemTimeZoneFile();
    // A crash of this run leaves its crash log for the next launch to offer.
    QCoreApplication::setApplicationName(QStringLiteral("Plumener"));
    // Settings, cache and crash logs that earlier versions kept in doubled folders move into place first.
    PLMHomeFolders::moveEarlierFoldersIntoPlace(QCoreApplication::applicationName());
    JXCrashReporterInstallCrashHandler(QStringLiteral("Plumener"));

    // No shared GL context is asked for here: the web view loader makes the one the web engine needs when
    // the first web page is shown, so that a session without one never maps the software renderer.
    PLMQtApplication app(argc, argv);
    app.setProperty("CFBundleExecutable", QStringLiteral("Plumener"));
    app.setProperty("CFBundleVersion", QStringLiteral(PLUMENER_BUILD_NUMBER));
    app.setProperty("NSHumanReadableCopyright", QStringLiteral("Copyright \u00A9 2026 the Plumener developers."));
    app.setProperty(JXBundleWebAddressKey.toLatin1().constData(), QStringLiteral("https://www.plumener.example"));
    // No organisation name: the settings and cache folders are named after the program alone
    // (~/.config/Plumener, ~/.cache/Plumener), not after the organisation and then the program.
    QApplication::setApplicationName(QStringLiteral("Plumener"));
    PLMDesktopIdentity::install();
    QApplication::setApplicationVersion(QStringLiteral(PLUMENER_VERSION));
    // The program stays alive with no window while it waits for a project (the start panel may be closed).
    QApplication::setQuitOnLastWindowClosed(false);
    // Every icon the windows ask the theme for, from their first, in the desktop's theme or the program's breeze.
    platform::ThemeImages::installIconTheme();

    QCommandLineParser parser;
    const PlumenerOptions options(parser);
    if (!parser.parse(QCoreApplication::arguments())) {
        printCommandLineMistake(parser);
        return 2;
    }
    QStringList files = parser.positionalArguments();
    if (parser.isSet(options.scratchPad))
        files.prepend(QStringLiteral("--scratchpad"));
    if (parser.isSet(options.textService)) {
        PLMTextServiceRequest request {parser.value(options.textService), QByteArray()};
        if (!PLMTextServiceRequest::serviceNames().contains(request.name)) {
            QTextStream(stderr) << "Unknown service: " << request.name << Qt::endl;
            return 2;
        }
        // Piped text goes along with the request; from a keyboard shortcut the running copy takes the selection.
        QFile input;
        if (!isatty(STDIN_FILENO) && input.open(stdin, QIODevice::ReadOnly))
            request.text = input.readAll();
        files
            = (request.text.isEmpty() ? QStringList {QStringLiteral("--service=") + request.name} : request.arguments())
            + files;
    }

    platform::SingleInstance instance;
    const bool checkLaunch
        = parser.isSet(options.quitAfterLaunch) || parser.isSet(options.compileTo) || parser.isSet(options.importFile);
    if (!parser.isSet(options.separateInstance) && !checkLaunch
        && instance.start(files, QDir::currentPath()) == platform::SingleInstance::Role::Secondary)
        return 0;

    // The image readers load while the project is read: the window's first pictures would wait for them.
    platform::loadImageReadersAhead();

    // The run's console output goes to its log, the previous run's is kept for a crash report. Checks print
    // to the terminal that runs them.
    if (!checkLaunch)
        JXCrashReporterRedirectConsoleLog();

    // Every item text and RTF value of a project passes through the package codec.
    JXPackageRTFCodec::install();
    // DOCX is written by the framework's own writer: for compile, exports and the outside converters' path.
    PLMCompileRun::installFrameworkDocxWriter();
    // DOCX import, paste and the styles import read through the framework's own reader.
    JXDocxParser::installAsDocxReader();
    PLMCompileRun::installCombinedHTMLWriter();
    PLMCompileRun::installEBookWriters();
    // Rich text copied and pasted is the extended RTF, which word processors read with notes and comments.
    JXAttributedStringAdditions::installExtendedRTFPasteboardCodec();
    if (checkLaunch) {
        printAlertsInsteadOfShowingThem(parser.isSet(options.importFile));
        // Nobody answers the first-run panel of a check launch: it waits for a launch with a user.
        PLMStartupPanelController::setModalRunner([](PLMStartupPanelController&) {});
    }

    // The spelling dictionary (tens of milliseconds of hunspell's) is read once the first window is painted; the
    // editors mark misspelled words when it is ready.
    platform::SpellChecker::shared().holdReadAheadUntilFirstPaint();
    // The templates panel offers the tutorial, the manual and the videos, which the application delegate opens.
    PLMTemplatesPanelController::setGettingStartedAvailable(true);
    PLMApplicationShell shell;
    PLMAppDelegate::panelHooks().showPreferences
        = [&shell](qint64 tag) { shell.delegate().preferencesPanelController().showWindowAndSelectPaneWithTag(tag); };
    PLMAppDelegate::panelHooks().showLayouts = [] { PLMLayoutsPanelController::shared().showWindow(); };
    PLMAppDelegate::panelHooks().showAbout = [&shell] { shell.delegate().orderFrontAboutPanel(); };
    PLMTerminationSignals terminationSignals(shell.application());
    instance.setOpenHandler([&shell](const QStringList& arguments) { shell.delegate().openArguments(arguments); });
    const qint64 foundOpenBefore = projectsFoundOpenInARunningCopy();
    shell.launch(files);
    const auto closeEveryProject = [] {
        if (platform::DocumentController* controller = platform::DocumentController::sharedIfExists())
            controller->closeAllDocuments([](bool) {});
    };
    // Asked to end during the launch (an alert of it may have been up): the main event loop never starts, and
    // whatever the launch opened after the request is closed as Quit closes it.
    if (terminationSignals.isRequested()) {
        closeEveryProject();
        return 0;
    }
    // Without a session bus a later launch cannot hand a project to the copy that has it open: once its alert
    // has been answered and nothing else opened, this launch has nothing to do.
    if (instance.role() == platform::SingleInstance::Role::NoBus && projectsFoundOpenInARunningCopy() > foundOpenBefore
        && (!platform::DocumentController::sharedIfExists()
            || platform::DocumentController::sharedIfExists()->documents().empty())) {
        closeEveryProject();
        return 0;
    }

    terminationSignals.mainEventLoopWillStart();
    int checkStatus = 0;
    if (parser.isSet(options.compileTo))
        compileOnceShown(shell.application(), parser.value(options.compileTo), &checkStatus);
    else if (parser.isSet(options.importFile))
        importOnceShown(shell, parser.value(options.importFile), &checkStatus);
    else if (parser.isSet(options.quitAfterLaunch))
        quitOnceShown(shell.application());
    const int status = QApplication::exec();
    // A project a Save As replaced is still being removed: the program ends once it is gone, and its record
    // with it.
    PLMSaveAsLeftovers::waitForRemovals();
    return status != 0 ? status : checkStatus;
}
