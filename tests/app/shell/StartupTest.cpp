// The program itself: started offscreen it shows the start panel, or the window of the project it was given;
// asked to end by a signal it quits as Quit does, even while an alert waits for an answer.

#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include "../document/DocumentTestSupport.h"

#include "platform/foundation/ExclusiveFileLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/types.h>

namespace {

QString programPath()
{
    return qEnvironmentVariable("PLM_BINARY_DIR") + QStringLiteral("/bin/Plumener");
}

QByteArray runProgram(const QStringList& arguments, const QProcessEnvironment& environment = {})
{
    const QString program = programPath();
    QProcess process;
    QProcessEnvironment settings = environment.isEmpty() ? QProcessEnvironment::systemEnvironment() : environment;
    settings.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(settings);
    process.start(program, QStringList {QStringLiteral("--quit-after-launch")} + arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().trimmed();
}

class Startup : public TemporaryFolderTest {
protected:
    // The program offscreen with settings of its own (the same user's identifier) and no session bus to hand
    // a project over on.
    QProcessEnvironment withoutSessionBus() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(
            QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/plumener-bus"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathFor(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }
};

// Starts the program with the arguments; whether it started and came to hold the lock of the project.
bool startHolding(
    QProcess& program, const QStringList& arguments, const QString& project, const QProcessEnvironment& environment)
{
    program.setProcessEnvironment(environment);
    program.start(programPath(), arguments);
    if (!program.waitForStarted(10000))
        return false;
    const QString lock = documenttest::lockPath(project);
    return QTest::qWaitFor(
        [&] { return platform::ExclusiveFileLock::isHeldElsewhere(lock) && !documenttest::readBytes(lock).isEmpty(); },
        30000);
}

} // namespace

TEST_F(Startup, WithNothingToOpenTheProgramShowsItsStartPanel)
{
    EXPECT_EQ(runProgram({}), QByteArray("Shown: Plumener"));
}

TEST_F(Startup, AProjectGivenOnTheCommandLineOpensInItsWindow)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Novel.plum")));
    EXPECT_EQ(runProgram({project.builder.path}), QByteArray("Shown: Novel"));
}

TEST_F(Startup, TwoProcessesOnOneProjectWithoutASessionBusNeverBothOpenIt)
{
    documenttest::SmallProject project(pathFor(QStringLiteral("Novel.plum")));
    const QString lock = documenttest::lockPath(project.builder.path);
    const QProcessEnvironment environment = withoutSessionBus();
    QProcess first;
    ASSERT_TRUE(startHolding(first, {project.builder.path}, project.builder.path, environment));
    const QByteArray firstLock = documenttest::readBytes(lock);

    // The second says so and, once that is answered, ends (it cannot hand the project over without a bus);
    // the first one's lock stays as it was.
    const QByteArray shown = runProgram({project.builder.path}, environment);
    EXPECT_EQ(shown, QByteArray("Alert: The project \"Novel.plum\" is already open."));
    EXPECT_EQ(documenttest::readBytes(lock), firstLock);
    EXPECT_TRUE(platform::ExclusiveFileLock::isHeldElsewhere(lock));

    // Until the first quits: asked to end, it closes its project, which gives up the lock.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lock));
}

TEST_F(Startup, ASignalToEndDuringAModalAlertQuitsAsQuitDoesAndReleasesTheLock)
{
    documenttest::SmallProject held(pathFor(QStringLiteral("Held.plum")));
    documenttest::SmallProject own(pathFor(QStringLiteral("Own.plum")));
    const QString heldLock = documenttest::lockPath(held.builder.path);
    const QString ownLock = documenttest::lockPath(own.builder.path);
    const QProcessEnvironment environment = withoutSessionBus();
    QProcess first;
    ASSERT_TRUE(startHolding(first, {held.builder.path}, held.builder.path, environment));

    // The second opens its own project, then finds the other open in the first: its alert waits offscreen,
    // where nobody answers it.
    QProcess second;
    ASSERT_TRUE(startHolding(second, {own.builder.path, held.builder.path}, own.builder.path, environment));
    // The alert follows the opening at once; the signal may come before it or while it waits.
    QTest::qWait(1500);
    ::kill(pid_t(second.processId()), SIGTERM);
    ASSERT_TRUE(second.waitForFinished(30000)) << "the second copy ignored SIGTERM";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Its project was closed as Quit closes it: the lock is given up, the first copy's lock stays.
    EXPECT_FALSE(QFileInfo::exists(ownLock));
    EXPECT_FALSE(platform::ExclusiveFileLock::isHeldElsewhere(ownLock));
    EXPECT_TRUE(platform::ExclusiveFileLock::isHeldElsewhere(heldLock));

    // SIGINT ends the first the same way.
    ::kill(pid_t(first.processId()), SIGINT);
    ASSERT_TRUE(first.waitForFinished(30000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_FALSE(QFileInfo::exists(heldLock));
}

// The options and the version are printed without a display, as a command-line program prints them.
TEST(ProgramOptions, HelpAndVersionArePrintedWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const struct {
        const char* argument;
        const char* expected; // a pattern of what standard output holds
    } cases[] = {
        {"--help", "Usage: .*Plumener \\[options\\] files.*--compile-to <file>.*--separate-instance"},
        {"-h", "--quit-after-launch"},
        {"--version", "^Plumener \\d+\\.\\d+\\.\\d+\\n$"},
        {"-v", "^Plumener \\d+\\.\\d+"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.argument);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(programPath(), {QString::fromLatin1(sample.argument)});
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString said = QString::fromUtf8(process.readAllStandardOutput());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(
            QRegularExpression(QString::fromLatin1(sample.expected), QRegularExpression::DotMatchesEverythingOption)
                .match(said)
                .hasMatch())
            << said.toStdString();
    }
}

namespace {

// The crash logs below a data folder (as the crash handler names them).
QStringList crashLogsBelow(const QString& folder)
{
    QStringList logs;
    QDirIterator files(folder, {QStringLiteral("*.crash")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        logs.append(files.next());
    return logs;
}

class BadOptions : public TemporaryFolderTest { };

} // namespace

// An option the program does not know, or one without its value, is a mistake on the line: the usage goes to
// standard error and the status is 2, whether a display is there or not, and nothing counts as a crash.
TEST_F(BadOptions, PrintTheUsageAndEndWithStatusTwoWithOrWithoutADisplay)
{
    const struct {
        QStringList arguments;
        const char* mistake; // what standard error says first
    } lines[] = {
        {{QStringLiteral("--bogus")}, "Unknown option 'bogus'."},
        {{QStringLiteral("--compile-to")}, "Missing value after '--compile-to'."},
        {{QStringLiteral("--separate-instance"), QStringLiteral("--import")}, "Missing value after '--import'."},
        {{QStringLiteral("-z"), QStringLiteral("Novel.plum")}, "Unknown option 'z'."},
        {{QStringLiteral("--help"), QStringLiteral("--bogus")}, "Unknown option 'bogus'."},
    };
    for (const bool display : {false, true}) {
        for (const auto& line : lines) {
            SCOPED_TRACE(line.arguments.join(u' ').toStdString() + (display ? " offscreen" : " without a display"));
            const QString data = pathFor(QStringLiteral("data-%1-%2").arg(display).arg(line.arguments.first()));
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                environment.remove(QString::fromLatin1(name));
            if (display)
                environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathFor(QStringLiteral("config")));
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setWorkingDirectory(folder());
            process.start(programPath(), line.arguments);
            ASSERT_TRUE(process.waitForFinished(30000));
            const QString said = QString::fromUtf8(process.readAllStandardError());
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << said.toStdString();
            EXPECT_EQ(process.exitCode(), 2) << said.toStdString();
            EXPECT_TRUE(said.startsWith(QLatin1String(line.mistake))) << said.toStdString();
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("\\nUsage: \\S*Plumener \\[options\\] files")).match(said).hasMatch())
                << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("--compile-to <file>"))) << said.toStdString();
            EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
            EXPECT_EQ(crashLogsBelow(data), QStringList());
        }
    }
}

namespace {

// Every file of a package by its path inside it, with the SHA-1 digest of its contents.
QMap<QString, QByteArray> packageListing(const QString& package)
{
    QMap<QString, QByteArray> listing;
    QDirIterator files(package, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            listing.insert(QDir(package).relativeFilePath(path),
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return listing;
}

// The files a listing adds, removes or changes against another, sorted.
QStringList changedFiles(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QSet<QString> names;
    for (const QString& name : before.keys() + after.keys())
        names.insert(name);
    QStringList changed;
    for (const QString& name : names) {
        if (before.value(name) != after.value(name))
            changed.append(name);
    }
    changed.sort();
    return changed;
}

class CheckCompile : public TemporaryFolderTest { };

} // namespace

// A check compile from the command line opens the project, compiles it and closes it: standard error holds
// nothing of the program's own (no change marked after the project's last save), and the package changes only
// in what opening (search strings made afresh, with the preview drawn from them) and closing write, never in
// its index or its items' files. The second run finds everything in place and writes back what it found, the
// window states aside.
TEST_F(CheckCompile, WritesOnlyTheOutputAndWhatClosingTheProjectWrites)
{
    const QString project = pathFor(QStringLiteral("Fixture.plum"));
    const testtools::ToolResult copied = testtools::runTool(QStringLiteral("cp"),
        {QStringLiteral("-R"), qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/compile/Fixture.plum"),
            project});
    ASSERT_EQ(copied.exitCode, 0);
    // The empty folder a checkout leaves out.
    ASSERT_TRUE(QDir().mkpath(project + QStringLiteral("/Settings")));
    ASSERT_TRUE(QDir().mkpath(pathFor(QStringLiteral("runtime"))));
    ASSERT_TRUE(QFile::setPermissions(
        pathFor(QStringLiteral("runtime")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathFor(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), pathFor(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), pathFor(QStringLiteral("runtime")));
    const QString output = pathFor(QStringLiteral("Fixture.txt"));
    // The index and the items' files, which only an edit changes.
    const auto isContent = [](const QString& file) {
        return file.endsWith(QStringLiteral(".plumx")) || file.endsWith(QStringLiteral(".rtf"))
            || file.endsWith(QStringLiteral(".txt")) || file.endsWith(QStringLiteral(".styles"));
    };
    const QStringList closingWrites {QStringLiteral("Files/Data/docs.checksum"), QStringLiteral("Files/search.indexes"),
        QStringLiteral("Settings/ui-common.xml"), QStringLiteral("Settings/ui.plist")};
    const QStringList openingWrites {
        QStringLiteral("QuickLook/Preview.html"), QStringLiteral("QuickLook/Thumbnail.jpg")};

    QMap<QString, QByteArray> before = packageListing(project);
    ASSERT_TRUE(std::any_of(before.keyBegin(), before.keyEnd(), isContent));
    for (const int run : {1, 2}) {
        SCOPED_TRACE(run);
        QFile::remove(output);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(programPath(), {QStringLiteral("--compile-to"), output, project});
        ASSERT_TRUE(program.waitForFinished(120000));
        const QByteArray said = program.readAllStandardOutput();
        QStringList errors;
        for (const QString& line : QString::fromUtf8(program.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts)) {
            // The offscreen platform's own notices of what it cannot do with a window.
            if (!line.startsWith(QStringLiteral("This plugin does not support ")))
                errors.append(line);
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << said.toStdString();
        EXPECT_EQ(said, QByteArray("Compiled: ") + QFile::encodeName(output) + '\n');
        EXPECT_EQ(errors, QStringList());
        EXPECT_GT(QFileInfo(output).size(), 0);

        const QMap<QString, QByteArray> after = packageListing(project);
        const QStringList changed = changedFiles(before, after);
        for (const QString& file : changed) {
            // The second run's closing writes back the same search strings, checksums and shared states.
            const bool written = run == 1 ? closingWrites.contains(file) || openingWrites.contains(file)
                                          : file == QLatin1String("Settings/ui.plist");
            EXPECT_TRUE(written) << file.toStdString() << " changed";
        }
        for (const QString& file : closingWrites)
            EXPECT_TRUE(after.contains(file)) << file.toStdString();
        EXPECT_FALSE(QFileInfo::exists(documenttest::lockPath(project)));
        before = after;
    }
}
