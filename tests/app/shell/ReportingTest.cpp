// Crash reports of earlier runs (the fatal-signal handler, the launch check and the upload) and the
// internal-error window with its report by mail.

#include "app/shell/PLMApplication.h"
#include "app/shell/PLMShellPreferences.h"
#include "framework/foundation/JXSecureWebRequests.h"
#include "framework/reporting/JXCrashReporter.h"
#include "framework/reporting/JXCrashReporterFunctions.h"
#include "framework/reporting/JXExceptionReporter.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/UserDefaults.h"
#include "support/EventLoopWaiting.h"
#include "support/ExternalTool.h"
#include "support/LocalHTTPSServer.h"
#include "support/TemporaryFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>

namespace {

// Checks two ways of reporting trouble: crash logs found on disk at a later launch, and exceptions
// shown or mailed while the program runs. The crash tests share a fixture that writes logs with
// chosen modification times and stores the date of the last report; the launch check compares the
// two, so dates are converted to seconds since 1970 here. Hooks catch the alerts and reporter
// windows. One crash test kills a real child run, another uploads to a local HTTPS server. The
// exception tests build their details by hand and follow them through filter, message, mail and
// the runner.
double secondsSince1970(const QDateTime& date)
{
    return double(date.toMSecsSinceEpoch()) / 1000.0;
}

// The time is set through an open file, hence the opening for writing. A failed ASSERT leaves just
// this function: the caller goes on, but the test is marked as failed.
void setModified(const QString& path, const QDateTime& date)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(date, QFileDevice::FileModificationTime));
}

// What SetUp changes belongs to the whole process: the alert presenter, a property and the name of
// the application, the window hook. TearDown undoes these and removes the stored date, so that the
// next test starts without one.
class CrashReportTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        PLMApplication::registerReportingDefaults();
        // The alert's text is recorded and a default response returned at once, so no alert waits
        // for a click.
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << alert.messageText;
            return platform::Alert::Response {};
        });
        qApp->setProperty("CFBundleExecutable", QStringLiteral("Plumener"));
        // The crash logs lie in the program's own data folder, which is named after it: this suite reads the
        // program's.
        QCoreApplication::setApplicationName(QStringLiteral("Plumener"));
        // Asked for after the application name is set, because the path depends on it. The folder
        // is then emptied, so that logs of an earlier run cannot be the newest.
        reports = JXCrashReporterDiagnosticReportsDirectory();
        QDir(reports).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(reports));
        JXCrashReporter::setMadeWindowHook([this](JXCrashReporter* reporter) { shown.append(reporter); });
    }
    // A window that has already deleted itself left a null pointer here, and deleting null does
    // nothing. The hook and the presenter hold this fixture, so they are replaced before it goes
    // away.
    void TearDown() override
    {
        for (const QPointer<JXCrashReporter>& reporter : shown)
            delete reporter.data();
        JXCrashReporter::setMadeWindowHook({});
        platform::Alert::setPresenter(previousPresenter);
        qApp->setProperty("CFBundleExecutable", QVariant());
        platform::UserDefaults::standard().removeObject(JXCrashReporterLastCrashReportDate);
        QDir(reports).removeRecursively();
        QCoreApplication::setApplicationName(QStringLiteral("PlumenerTests"));
    }

    // Stored as seconds with a fraction, the form in which the tests also compare it.
    void storeDate(const QDateTime& date)
    {
        platform::UserDefaults::standard().setDouble(JXCrashReporterLastCrashReportDate, secondsSince1970(date));
    }
    double storedDate() const
    {
        return platform::UserDefaults::standard().doubleForKey(JXCrashReporterLastCrashReportDate);
    }
    // The time is set after the file is written and closed, as writing would move it to the
    // present again.
    QString writeCrashLog(const QString& name, const QByteArray& text, const QDateTime& modified)
    {
        const QString path = reports + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        file.close();
        setModified(path, modified);
        return path;
    }
    // The report the launch check offers (the delegate declines it), or none.
    std::optional<QString> offered()
    {
        std::optional<QString> report;
        // Returning false declines the report, which leaves the stored date alone; a test can
        // therefore ask repeatedly and be offered the same log. The address merely has to be
        // present, since nothing is sent for a declined report. The callback runs before the check
        // returns, so the result can be read right after.
        JXCrashReporterCheckForCrashIncludingBuildNumber(
            QStringLiteral("https://127.0.0.1:1/crash"), QStringLiteral("CFBundleVersion"), [&](const QString& text) {
                report = text;
                return false;
            });
        return report;
    }

    platform::Alert::Presenter previousPresenter;
    QStringList alerts;
    QString reports;
    // Weak pointers, because a reporter window can be deleted before the test ends.
    QList<QPointer<JXCrashReporter>> shown;
};

TEST_F(CrashReportTest, AChildRunSentSIGSEGVLeavesACrashLogThatTheNextLaunchOffers)
{
    const QString program = qEnvironmentVariable("PLM_BINARY_DIR") + QStringLiteral("/bin/Plumener");
    if (!QFileInfo(program).isExecutable())
        SKIP_OR_FAIL_IN_CI() << "the program is not built at " << program.toStdString();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Its own preferences; the data folder (where crash logs go) is this test's.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathFor(QStringLiteral("child-config")));
    // The child runs without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(folder());
    // The crash is wanted, a core file of it is not.
    child.setChildProcessModifier([] {
        // This runs in the child between fork and exec, where little is allowed, so it is one
        // system call. The limit stays in force for the program started afterwards.
        const struct rlimit none {
            0, 0
        };
        ::setrlimit(RLIMIT_CORE, &none);
    });
    child.start(program, {QStringLiteral("--separate-instance")});
    ASSERT_TRUE(child.waitForStarted(10000));
    const QString consoleLog = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Plumener/Logs/Console.log");
    // The console log serves as the sign that start-up has got going. The result is kept and
    // asserted further down, so that the child is killed and waited for even if the log never
    // appears.
    const bool running = testtools::waitFor([&] { return QFileInfo::exists(consoleLog); }, 60000);
    // The condition is never true, so this is a plain pause of half a second for the start-up to
    // get further.
    testtools::waitFor([] { return false; }, 500);
    ::kill(pid_t(child.processId()), SIGSEGV);
    ASSERT_TRUE(child.waitForFinished(30000));
    ASSERT_TRUE(running) << "the program never started its console log";
    // The handler writes its log and must still let the signal end the process; a normal exit
    // would hide the crash from whoever started the program.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    const QString crashLog = JXCrashReporterFindCrashReportPath(QStringLiteral("Plumener"), reports);
    ASSERT_FALSE(crashLog.isEmpty());
    EXPECT_TRUE(QFileInfo(crashLog).fileName().startsWith(QStringLiteral("Plumener_")));
    QFile file(crashLog);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Exception Type: SIGSEGV (signal 11)"))) << text.toStdString();
    // Takes everything after the heading; three line breaks or more mean that the trace has
    // several lines.
    const QString backtrace = text.section(QStringLiteral("Backtrace:\n"), 1);
    EXPECT_GE(backtrace.count(QLatin1Char('\n')), 3) << text.toStdString();
    EXPECT_TRUE(backtrace.contains(QStringLiteral("libPlmAppKit")) || backtrace.contains(QStringLiteral("libc")))
        << text.toStdString();

    // With no stored date the check would just record the present and offer nothing. An hour back
    // makes the new log count as newer.
    storeDate(QDateTime::currentDateTimeUtc().addSecs(-3600));
    const std::optional<QString> report = offered();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->contains(QStringLiteral("Exception Type: SIGSEGV")));
    EXPECT_TRUE(report->contains(QStringLiteral("\nCrash report sent by version: ")));
    EXPECT_TRUE(report->contains(QStringLiteral("\n\n----------\n\nPreferences:\n")));
    // Declined: asked again at the next launch.
    EXPECT_TRUE(offered());
}

TEST_F(CrashReportTest, TheLaunchCheckOffersOnlyTheNewestLogOfTheProgramNewerThanTheLastOne)
{
    // Ten minutes back, so that even the latest file time below, base + 90 seconds, is in the
    // past. The three files with unfit names carry that time: if one of them were accepted, it
    // would win over the right log at base + 20.
    const QDateTime base = QDateTime::currentDateTimeUtc().addSecs(-600).toOffsetFromUtc(0);
    writeCrashLog(QStringLiteral("Plumener_2026-01-01.crash"), "older", base.addSecs(10));
    // One file can hold several reports divided by a line of asterisks; the last one is offered.
    writeCrashLog(
        QStringLiteral("Plumener_2026-01-02.crash"), "first report\n\n**********\n\nlast report", base.addSecs(20));
    writeCrashLog(QStringLiteral("Plumener.crash"), "no underscore", base.addSecs(90));
    writeCrashLog(QStringLiteral("Other_2026.crash"), "other program", base.addSecs(90));
    writeCrashLog(QStringLiteral("Plumener_2026.txt"), "other extension", base.addSecs(90));

    // The first launch ever only starts the clock.
    platform::UserDefaults::standard().removeObject(JXCrashReporterLastCrashReportDate);
    EXPECT_FALSE(offered());
    // The date stored is about the present, some ten minutes after base, so the logs written above
    // count as old.
    EXPECT_GT(storedDate(), secondsSince1970(base));

    EXPECT_TRUE(JXCrashReporterFindCrashReportPath(QStringLiteral("Plumener"), reports)
                    .endsWith(QStringLiteral("/Plumener_2026-01-02.crash")));
    // Equal times: 20 is not newer than 20.
    storeDate(base.addSecs(20));
    EXPECT_FALSE(offered()); // as old as the last one dealt with
    // One second less, and the same log is new again.
    storeDate(base.addSecs(19));
    const std::optional<QString> report = offered();
    ASSERT_TRUE(report);
    // The system details come ahead of the log and end without a line break, so the report's text
    // follows the scale directly. Of the log, the part after the asterisks is left.
    EXPECT_TRUE(report->contains(QStringLiteral("\nMain screen backing scale: 1.000000last report\n\n----------")));
    EXPECT_FALSE(report->contains(QStringLiteral("first report")));
    // No previous console log: the report ends with the preferences.
    EXPECT_FALSE(report->contains(QStringLiteral("----- Console Messages -----")));

    // The previous run's console log closes the report.
    const QString logs = JXCrashReporterLogsDirectory(true);
    ASSERT_FALSE(logs.isEmpty());
    {
        QFile console(logs + QStringLiteral("/Console.log.bak"));
        // The name under which the previous run's console log is kept; its text goes to the very
        // end of the report.
        ASSERT_TRUE(console.open(QIODevice::WriteOnly));
        console.write("last run's warnings\n");
    }
    const std::optional<QString> withConsole = offered();
    ASSERT_TRUE(withConsole);
    EXPECT_TRUE(withConsole->endsWith(QStringLiteral("\n\n----- Console Messages -----\nlast run's warnings\n")));
    QFile::remove(logs + QStringLiteral("/Console.log.bak"));

    // Without a form address nothing is looked at.
    bool asked = false;
    // The assignment notes the call and would also accept the report. The log is still new at this
    // point, so the empty address alone keeps the question from being asked.
    JXCrashReporterCheckForCrashIncludingBuildNumber(
        QString(), QString(), [&](const QString&) { return asked = true; });
    EXPECT_FALSE(asked);
    // Accepted, the window shows the report.
    JXCrashReporterCheckForCrash(QStringLiteral("https://127.0.0.1:1/crash"));
    // One window in all: the offers declined before made none.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first()->crashLogTextView()->toPlainText().contains(QStringLiteral("last report")));
    EXPECT_FALSE(shown.first()->isVisible());
}

TEST_F(CrashReportTest, TheUploadIsTwoFormPartsAndAFailedOneIsOfferedAgain)
{
    REQUIRE_TOOL("openssl");
    REQUIRE_TOOL("python3");
    const LocalHTTPSServer server(pathFor(QStringLiteral("server")));
    ASSERT_TRUE(server.started());
    // The server has its own certificate. Unless it is trusted, the connection would fail before a
    // reply, and neither the 500 nor the 200 below would be seen.
    platform::UserDefaults::standard().setString(
        JXSecureWebRequests::TrustedCertificateAuthoritiesFileKey, server.certificateFile());
    const QDateTime modified = QDateTime::currentDateTimeUtc().addSecs(-60);
    writeCrashLog(QStringLiteral("Plumener_1.crash"), "the crash", modified);
    // The log is a minute old and the stored date a minute older, so the log counts as new until
    // that date moves on.
    storeDate(modified.addSecs(-60));
    const double before = storedDate();

    // A failed upload (HTTP 500): the window stays to send again, and closing it keeps the log for next time.
    server.setReply(500, "broken");
    QPointer<JXCrashReporter> reporter
        = new JXCrashReporter(QStringLiteral("report text"), server.baseAddress() + "/crash");
    reporter->show();
    reporter->emailAddressTextField()->setText(QStringLiteral("me@example.org\r\nBcc: x@y.z"));
    // The description contains the string that divides the form's parts. Sent unchanged it could
    // end the field too early, so the upload has to replace it.
    reporter->informationTextView()->setPlainText(QStringLiteral("it broke --0xKhTmLbOuNdArY-- here"));
    reporter->sendCrashReport();
    // Off while the upload runs, so that a second click cannot send the report twice.
    EXPECT_FALSE(reporter->sendButton()->isEnabled());
    ASSERT_TRUE(testtools::waitFor([&] { return !reporter->isSending(); }, 30000));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Could not submit crash report.")});
    EXPECT_TRUE(reporter->isVisible());
    EXPECT_TRUE(reporter->sendButton()->isEnabled());

    const QList<QJsonObject> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(
        requests[0].value("headers").toObject().value("user-agent").toString(), QStringLiteral("JXCrashReporter"));
    const QJsonArray parts = requests[0].value("parts").toArray();
    // Each part is recorded as a pair of name and value.
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].toArray()[0].toString(), QStringLiteral("email"));
    EXPECT_EQ(parts[0].toArray()[1].toString(), QStringLiteral("me@example.orgBcc: x@y.z"));
    EXPECT_EQ(parts[1].toArray()[0].toString(), QStringLiteral("crashlog"));
    // Description, address and report travel in this one field, in that order, with a dashed line
    // ahead of the report.
    const QString field = parts[1].toArray()[1].toString();
    EXPECT_TRUE(
        field.startsWith(QStringLiteral("it broke --USED_TO_BE_KHTMLBOUNDARY-- here\nme@example.orgBcc: x@y.z")))
        << field.toStdString();
    EXPECT_TRUE(field.endsWith(QStringLiteral("\n\n----------\n\nreport text")));

    reporter->close();
    QCoreApplication::processEvents();
    // Closing after a failure leaves the date as it was, which is why the next line is offered the
    // log again.
    EXPECT_EQ(storedDate(), before);
    EXPECT_TRUE(offered());

    // Sent: the thanks, the window closes and the log is dealt with.
    server.setReply(200, "thanks");
    alerts.clear();
    reporter = new JXCrashReporter(QStringLiteral("report text"), server.baseAddress() + "/crash");
    reporter->show();
    reporter->emailAddressTextField()->setText(QStringLiteral("no address"));
    reporter->sendCrashReport();
    // After a success the window may be deleted during the wait, so the pointer is tested before
    // it is used.
    ASSERT_TRUE(testtools::waitFor([&] { return !reporter || !reporter->isSending(); }, 30000));
    // The result is ignored on purpose: this gives the window up to two seconds to go, and the
    // check below accepts a hidden one too.
    testtools::waitFor([&] { return !reporter; }, 2000);
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Please email us if you need assistance.")});
    EXPECT_TRUE(!reporter || !reporter->isVisible());
    // The date has moved past the log's time, so the log is no longer offered.
    EXPECT_GT(storedDate(), before);
    EXPECT_FALSE(offered());
    const QJsonArray placeholderParts = server.requests().last().value("parts").toArray();
    ASSERT_EQ(placeholderParts.size(), 2);
    // "no address" is not a usable address. The email part gets a placeholder, while the report
    // itself says that none was given.
    EXPECT_EQ(placeholderParts[0].toArray()[1].toString(), QStringLiteral("no-address-given@plumener.example"));
    EXPECT_TRUE(
        placeholderParts[1].toArray()[1].toString().contains(QStringLiteral("\n<E-Mail address not supplied>\n")));
}

// Empty strings stand for a missing name or reason.
JXExceptionDetails details(const char* name, const char* reason, const QStringList& stack)
{
    JXExceptionDetails exception;
    exception.name = QString::fromLatin1(name);
    exception.reason = QString::fromLatin1(reason);
    exception.callStackSymbols = stack;
    return exception;
}

TEST(ExceptionReporterTest, OnlyTheKnownTextViewMenuFailureIsIgnored)
{
    // A failure is ignored when four things come together: the exception's name, its reason and
    // both of these frames. Each row after the first breaks one of them and must give a reporter.
    const QString view = QStringLiteral("-[NSTextView rightMouseDown:]");
    const QString menu = QStringLiteral("-[_NSMenuContext filterEntriesByLinkDetection:]");
    const struct {
        const char* name;
        const char* reason;
        QStringList stack;
        bool ignored;
    } cases[] = {
        {"NSInvalidArgumentException", "*** -[__NSSetM removeObject:]: nil", {view, menu}, true},
        {"NSInvalidArgumentException", "*** -[__NSSetM removeObject:]: nil", {view}, false},
        {"NSInvalidArgumentException", "*** -[__NSSetM removeObject:]: nil", {menu}, false},
        {"NSRangeException", "*** -[__NSSetM removeObject:]: nil", {view, menu}, false},
        {"NSInvalidArgumentException", "something else", {view, menu}, false},
    };
    for (const auto& c : cases) {
        // A null result is how the factory says that the exception is to be ignored.
        const bool ignored = !JXExceptionReporter::makeWithException_appInfo(details(c.name, c.reason, c.stack), {});
        EXPECT_EQ(ignored, c.ignored) << c.name << " " << c.reason << " " << c.stack.size();
    }
    // No exception at all is not the known failure, so a reporter is made.
    EXPECT_TRUE(JXExceptionReporter::makeWithException_appInfo(std::nullopt, {}));

    // Missing parts: the message says so and the call stack has no empty headings.
    const auto reporter
        = JXExceptionReporter::makeWithException_appInfo(details("", "", {QStringLiteral("frame 1")}), {});
    EXPECT_EQ(reporter->exceptionMessage(), QStringLiteral("?\nReason: None provided\nUser Info: None"));
    EXPECT_EQ(reporter->exceptionBacktrace(), QStringLiteral("frame 1\n"));
    const auto named = JXExceptionReporter::makeWithException_appInfo(
        details("PLMCorruptIndex", "bad index", {QStringLiteral("frame 1")}), {});
    // A known name and reason each get a heading and a dashed line ahead of the frames; above,
    // with both empty, the frames stood alone.
    EXPECT_EQ(named->exceptionBacktrace(),
        QStringLiteral("Exception Name: PLMCorruptIndex\n-------\nException Reason: bad index\n-------\nframe 1\n"));
}

TEST(ExceptionReporterTest, TheMailHoldsExactlySubjectAndBodyWhateverTheDescriptionSays)
{
    REQUIRE_TOOL("python3");
    const auto reporter = JXExceptionReporter::makeWithException_appInfo(
        details("PLMError", "a+b=c?d#e", {QStringLiteral("frame & more")}),
        {{JXExceptionReporterSupportEmailAddress, QStringLiteral("help@plumener.example")},
            {JXExceptionReporterAppBuildNumber, QString()}});
    // Each of %, &, =, ?, # and + has a meaning in an address. Left unescaped, "&cc=x@y" would add
    // a recipient and "#" would cut the body off.
    const QString description = QStringLiteral("I typed 50% &cc=x@y then ?x=1#y+z");
    const QUrl url = reporter->mailURLForDescription(description);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    const QByteArray encoded = url.toEncoded();
    EXPECT_TRUE(encoded.startsWith("mailto:help@plumener.example?subject="));
    EXPECT_TRUE(encoded.endsWith(".")); // after the escaped body
    // A parser independent of Qt splits the address. It reads a bare "+" as a space, so a plus
    // sign left unescaped would show up as a changed description.
    const testtools::ToolResult parsed = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import sys, json, urllib.parse\n"
                           "query = urllib.parse.urlsplit(sys.stdin.read()).query\n"
                           "print(json.dumps(urllib.parse.parse_qs(query, keep_blank_values=True)))")},
        encoded);
    ASSERT_EQ(parsed.exitCode, 0) << parsed.standardError.constData();
    const QJsonObject values = QJsonDocument::fromJson(parsed.standardOutput).object();
    // Two keys and no "cc": nothing of the description became a field of its own.
    EXPECT_EQ(values.keys(), (QStringList {QStringLiteral("body"), QStringLiteral("subject")}));
    const QString body = values.value("body").toArray().first().toString();
    EXPECT_TRUE(body.contains(description)) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("&cc=x@y")));
    EXPECT_TRUE(body.contains(QStringLiteral("--------- BACKTRACE DETAILS ---------\nOS Version: ")));
    EXPECT_TRUE(body.contains(QStringLiteral("Exception Reason: a+b=c?d#e")));
    // The closing period sits on its own line after the last frame.
    EXPECT_TRUE(body.endsWith(QStringLiteral("frame & more\n.")));
    // No build number: the version and a single space.
    EXPECT_TRUE(body.contains(QCoreApplication::applicationName() + QStringLiteral(" Version: ")
        + QCoreApplication::applicationVersion() + QStringLiteral(" \n\nException Name: PLMError")))
        << body.toStdString();
    EXPECT_EQ(values.value("subject").toArray().first().toString(),
        QStringLiteral("Exception thrown in ") + QCoreApplication::applicationName());

    // The mail goes to the desktop's mail program; without a support address there is none.
    QList<QUrl> opened;
    platform::Workspace::setURLOpener([&](const QUrl& link) {
        opened << link;
        return true;
    });
    EXPECT_TRUE(reporter->sendReportWithDescription(description));
    const auto withoutAddress = JXExceptionReporter::makeWithException_appInfo(details("E", "r", {}), {});
    // False, and the list checked at the end holds one address, so the opener was not called for
    // this reporter.
    EXPECT_FALSE(withoutAddress->sendReportWithDescription(description));
    // The opener refers to the local list and is removed before that goes out of scope.
    platform::Workspace::setURLOpener({});
    EXPECT_EQ(opened, QList<QUrl> {url});
}

TEST(ExceptionReporterTest, AnExceptionOfADelayedCallIsShownWhenThePreferenceAsks)
{
    PLMApplication application;
    QStringList shown;
    // Takes the place of the error window and keeps the first line of the message, which is the
    // exception's name.
    PLMApplication::setExceptionReporterRunner(
        [&](JXExceptionReporter& reporter) { shown << reporter.exceptionMessage().section(QLatin1Char('\n'), 0, 0); });
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const bool asked : {false, true}) {
        defaults.setBool(PLMShowInternalErrorAlerts, asked);
        bool ran = false;
        // Even with no delay the call runs from the event loop, so the exception is thrown there
        // and not into this test. The flag is set before the throw, because nothing after it would
        // run.
        platform::performAfterDelay(&application, QStringLiteral("fail"), {}, 0, [&] {
            ran = true;
            throw platform::Exception(QStringLiteral("PLMTestFailure"), QStringLiteral("on purpose"));
        });
        ASSERT_TRUE(testtools::waitFor([&] { return ran; }, 5000));
        // Lets a report that is still pending arrive before the next round changes the preference.
        QCoreApplication::processEvents();
    }
    defaults.removeObject(PLMShowInternalErrorAlerts);
    PLMApplication::setExceptionReporterRunner({});
    // Two throws, one entry: the round with the preference off showed nothing.
    EXPECT_EQ(shown, QStringList {QStringLiteral("PLMTestFailure")});
}

} // namespace
