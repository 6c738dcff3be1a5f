#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <functional>
#include <optional>

// Crash reports of the program's own runs. At start the entry point sends the run's console output
// (standard error) to "Console.log" in the logs folder, keeping the previous run's as "Console.log.bak", and
// prepares a handler of fatal signals that writes a crash log with the call stack into the crash-logs folder.
// Once the next launch is over, the check offers the newest crash log that is new since the last one dealt
// with, together with a hardware profile, the version, the stored preferences and the previous console log;
// it is uploaded only when the user sends it from the reporter window.

// The defaults key of the time (seconds since 1970) the last report was dealt with; 0 or absent: never.
inline const QString JXCrashReporterLastCrashReportDate = QStringLiteral("JXCrashReporterLastCrashReportDate");
// Settings the program registers: the support address shown in the window and the address sent for a user
// who gives none.
inline const QString JXCrashReporterSupportEmailAddressKey = QStringLiteral("JXCrashReporterSupportEmailAddress");
inline const QString JXCrashReporterPlaceholderEmailAddressKey
    = QStringLiteral("JXCrashReporterPlaceholderEmailAddress");

// Sends standard error to the logs folder's "Console.log" (append), after moving the previous one to
// "Console.log.bak". Needs the application name set; nothing without a logs folder.
JX_EXPORT void JXCrashReporterRedirectConsoleLog();
// The application-support folder, a folder named after the program, then "Logs"; created when asked. None
// when a part is not a folder or cannot be made (a line of the console log says why).
JX_EXPORT QString JXCrashReporterLogsDirectory(bool create);
// The folder the crash logs go to: "DiagnosticReports" in the logs folder (under $XDG_DATA_HOME/<program>).
// Needs the application name set.
JX_EXPORT QString JXCrashReporterDiagnosticReportsDirectory();
// The newest "<executable>_<stamp>.crash" below the folder (by modification date; the first found on a tie).
JX_EXPORT QString JXCrashReporterFindCrashReportPath(const QString& executableName, const QString& folderPath);
// Kernel, machine, processor, memory and system release (uname, /proc, /etc/os-release); none when nothing
// can be read.
JX_EXPORT std::optional<QString> JXCrashReporterSystemInfo();

// Prepares the handler of SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT: it writes
// "<executable>_<stamp>.crash" with the signal and the call stack into the crash-logs folder using only
// calls that are safe in a signal handler, then lets the signal end the program as it would have.
JX_EXPORT void JXCrashReporterInstallCrashHandler(const QString& executableName);

// Answers false to keep the window from showing (the same log is then asked about at the next launch).
using JXCrashReporterDelegate = std::function<bool(const QString& reportText)>;
// The launch check: without a form address nothing; at the first launch ever only the date is stored;
// otherwise a crash log newer than the stored date is composed into the report and, unless the delegate
// declines, offered in the reporter window.
JX_EXPORT void JXCrashReporterCheckForCrashIncludingBuildNumber(
    const QString& formAddress, const QString& buildNumberKey, const JXCrashReporterDelegate& delegate);
JX_EXPORT void JXCrashReporterCheckForCrash(const QString& formAddress);

// The report's parts put together (the hardware profile, version, scale, crash log, preferences text and
// previous console log).
JX_EXPORT QString JXCrashReporterComposeReport(const QString& systemInfo, const QString& version, const QString& scale,
    const QString& crashLog, const QString& preferences, const QString& console);
// The last report of a crash-log file (reports are separated by "\n\n**********\n\n").
JX_EXPORT QString JXCrashReporterCrashLogSection(const QByteArray& fileContents);
