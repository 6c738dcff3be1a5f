/*
 * Logs exceptions that escaped and, if the preference allows, shows them in a reporter, one at a
 * time. The addresses come from the user defaults, with a built-in one for support. Quitting from
 * the reporter goes through terminate(), so the open projects are recorded as in any other quit.
 */
#include "app/shell/PLMApplication.h"

#include "app/shell/PLMShellPreferences.h"
#include "framework/reporting/JXCrashReporterFunctions.h"
#include "framework/reporting/JXExceptionReporter.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>

#ifndef PLUMENER_SUPPORT_EMAIL
// A build may define its own address; it must be a string literal, since QStringLiteral wraps it.
#define PLUMENER_SUPPORT_EMAIL "support@plumener.example"
#endif

namespace {

PLMApplication::ExceptionReporterRunner& exceptionReporterRunner()
{
    // Made on first use, so the runner can be set at any point of start-up. It stays empty unless
    // set, and then runModal() is used.
    static PLMApplication::ExceptionReporterRunner runner;
    return runner;
}

} // namespace

void PLMApplication::setExceptionReporterRunner(ExceptionReporterRunner runner)
{
    exceptionReporterRunner() = std::move(runner);
}

void PLMApplication::registerReportingDefaults()
{
    platform::UserDefaults::standard().registerDefaults({
        {PLMCrashReportFormAddress, QStringLiteral("https://www.plumener.example/crash-report")},
        {JXCrashReporterSupportEmailAddressKey, QStringLiteral(PLUMENER_SUPPORT_EMAIL)},
        {JXCrashReporterPlaceholderEmailAddressKey, QStringLiteral("no-address-given@plumener.example")},
    });
}

QString PLMApplication::supportEmailAddress()
{
    const QString address = platform::UserDefaults::standard().stringForKey(PLMSupportEmailAddress);
    // An unset preference and an empty one both lead to the built-in address.
    return address.isEmpty() ? QStringLiteral(PLUMENER_SUPPORT_EMAIL) : address;
}

void PLMApplication::reportException(const std::exception& exception)
{
    const JXExceptionDetails details = JXExceptionDetails::fromException(exception);
    qCritical("Internal error: %s: %s", qPrintable(details.name), qPrintable(details.reason));
    // While one report is open, further errors (often the same one again) are only logged.
    if (m_reportingException || !platform::UserDefaults::standard().boolForKey(PLMShowInternalErrorAlerts))
        return;
    const QVariantMap appInfo {{JXExceptionReporterSupportEmailAddress, supportEmailAddress()},
        {JXExceptionReporterAppBuildNumber, QCoreApplication::instance()->property("CFBundleVersion")}};
    std::unique_ptr<JXExceptionReporter> reporter = JXExceptionReporter::makeWithException_appInfo(details, appInfo);
    if (!reporter)
        return;
    // Set before the reporter runs, because its event loop can deliver another exception and
    // re-enter this method. The early returns above leave the flag as it was.
    m_reportingException = true;
    JXExceptionReporter::setQuitHook([this] { terminate(nullptr); });
    if (exceptionReporterRunner())
        exceptionReporterRunner()(*reporter);
    else
        reporter->runModal();
    m_reportingException = false;
}

void PLMApplication::checkForCrashOfPreviousRun()
{
    // No known causes to warn about: every new crash log is offered.
    JXCrashReporterCheckForCrashIncludingBuildNumber(
        platform::UserDefaults::standard().stringForKey(PLMCrashReportFormAddress), QStringLiteral("CFBundleVersion"),
        [](const QString&) { return true; });
}
