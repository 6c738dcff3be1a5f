/*
 * Records a fatal signal in a crash file and, at a later launch, turns the newest such file into a
 * report for the user. JXCrashReporterInstallCrashHandler fills static buffers that
 * fatalSignalReceived reads when the program dies. The check finds the file by its name, compares
 * its time with the stored date, adds system details, preferences and the previous console log,
 * and hands the text to JXCrashReporter. JXCrashReporterRedirectConsoleLog should run before the
 * check, because only its renaming turns the last run's log into the one the check reads.
 */
#include "framework/reporting/JXCrashReporterFunctions.h"

#include "framework/reporting/JXCrashReporter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QVariant>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

const QString consoleLogName = QStringLiteral("Console.log");
const QString previousConsoleLogName = QStringLiteral("Console.log.bak");
// Divides the sections of a crash file; JXCrashReporterCrashLogSection keeps what follows the last
// one.
const QString reportSeparator = QStringLiteral("\n\n**********\n\n");

// Goes to stderr, and so into Console.log once JXCrashReporterRedirectConsoleLog has succeeded.
void logLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// A folder inside the parent, made when asked; none when something else is in the way.
QString folderInside(const QString& parent, const QString& name, bool create, bool resultEvenIfMissing)
{
    const QString path = QDir(parent).filePath(name);
    const QFileInfo info(path);
    if (info.exists()) {
        if (info.isDir())
            return path;
        logLine(QStringLiteral("Non-directory file already exists at '%1'.").arg(path));
        return QString();
    }
    // A missing folder gives its would-be path or nothing, as the caller asks, so a path returned
    // without create does not prove that the folder exists.
    if (!create)
        return resultEvenIfMissing ? path : QString();
    // mkdir makes a single level, so the parent must exist already.
    if (!QDir(parent).mkdir(name)) {
        logLine(QStringLiteral("Failed to create directory '%1'.").arg(path));
        return QString();
    }
    return path;
}

// --- The fatal-signal handler: everything it needs is prepared beforehand, in fixed buffers. -----------------

char crashFolder[4096];
// Zero-terminated like crashFolder, and filled before the handler is installed, so the handler
// needs no allocation to build its file name.
char crashExecutable[256];
// The handler's stack. On a 64-bit system its two Buffers take about 9 KB and its 128 frame
// addresses 1 KB, which leaves most of the 64 KB to the calls it makes.
char alternateStack[65536];
const int fatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Text building without the heap, for use inside the signal handler. The size holds the longest
// crash path: 4095 bytes of folder, 255 of executable name, 17 of date, up to 20 digits of process
// number and 9 of punctuation and suffix make 4396, below 4608.
struct Buffer {
    char text[4096 + 512];
    size_t length = 0;

    // Text that does not fit is cut off silently, and the last byte is kept for the terminating
    // zero.
    void append(const char* part)
    {
        while (*part && length + 1 < sizeof text)
            text[length++] = *part++;
        text[length] = 0;
    }
    // Collects the digits from the lowest up and then copies them in reverse. The width is a
    // minimum filled with zeros: 7 with width 2 gives "07", and 0 still gives one digit. The 24
    // places are enough for the 20 digits of the largest 64-bit value.
    void appendNumber(unsigned long long value, int width = 1)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value && count < 24);
        while (count < width && count < 24)
            digits[count++] = '0';
        while (count > 0 && length + 1 < sizeof text)
            text[length++] = digits[--count];
        text[length] = 0;
    }
};

// The UTC date of a time as YYYY-MM-DD-hhmmss, by arithmetic alone (the C library's calendar calls are
// not safe in a signal handler).
void appendStamp(Buffer& buffer, long long seconds)
{
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Moves day 0 from 1970-01-01 to 0000-03-01. With years that start in March the leap day falls
    // at the end of a year, and the calendar repeats every 400 years, or 146097 days.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    // Takes out the leap days before dividing by 365. For 2000-02-29, day 11016 since 1970, the
    // shifted day is 730484, which gives era 4, day of era 146096, year of era 399 and day of year
    // 365.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, and 153 is the length of the five months from March to July.
    // Day of year 365 gives index 11, day 365 - 337 + 1 = 29 and month 11 - 9 = 2.
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February close a year that began in March, so they belong to the next calendar
    // year: 399 + 4 * 400 + 1 = 2000.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    buffer.appendNumber((unsigned long long)year, 4);
    buffer.append("-");
    buffer.appendNumber((unsigned long long)month, 2);
    buffer.append("-");
    buffer.appendNumber((unsigned long long)day, 2);
    buffer.append("-");
    // The time of day is written without separators: 3725 seconds become "010205".
    buffer.appendNumber((unsigned long long)(rest / 3600), 2);
    buffer.appendNumber((unsigned long long)(rest / 60 % 60), 2);
    buffer.appendNumber((unsigned long long)(rest % 60), 2);
}

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// write may take only a part of the text or be interrupted by a signal, so the loop goes on with
// the remainder. Any other failure, or a write of nothing, ends it, since the handler has no one
// to report to.
void writeAll(int descriptor, const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(descriptor, text, length);
        if (written <= 0) {
            if (written < 0 && errno == EINTR)
                continue;
            return;
        }
        text += written;
        length -= size_t(written);
    }
}

// Builds a name such as "demo_2000-02-29-010205-4242.crash", the form
// JXCrashReporterFindCrashReportPath looks for, and writes a short head and the backtrace. The
// program ends by the signal whether or not the file could be made.
void fatalSignalReceived(int signalNumber, siginfo_t*, void*)
{
    const long long now = (long long)::time(nullptr);
    Buffer path;
    path.append(crashFolder);
    path.append("/");
    path.append(crashExecutable);
    path.append("_");
    appendStamp(path, now);
    path.append("-");
    path.appendNumber((unsigned long long)::getpid());
    path.append(".crash");
    // O_EXCL leaves an existing file of that name alone, and mode 0600 lets only the user read the
    // record.
    const int descriptor = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        Buffer head;
        head.append("Process: ");
        head.append(crashExecutable);
        head.append(" [");
        head.appendNumber((unsigned long long)::getpid());
        head.append("]\nDate/Time: ");
        appendStamp(head, now);
        head.append(" UTC\nException Type: ");
        head.append(signalName(signalNumber));
        head.append(" (signal ");
        head.appendNumber((unsigned long long)signalNumber);
        head.append(")\n\nBacktrace:\n");
        writeAll(descriptor, head.text, head.length);
        void* frames[128];
        // The symbols go straight to the descriptor because backtrace_symbols would allocate
        // memory, which may fail or hang after a crash.
        const int count = ::backtrace(frames, 128);
        ::backtrace_symbols_fd(frames, count, descriptor);
        ::close(descriptor);
    }
    // The signal then ends the program as it would have without the handler.
    struct sigaction action { };
    // Without the default action restored, the raised signal would enter this handler again. The
    // signal is blocked while its handler runs, so it takes effect when the handler returns, and
    // the parent process sees the true cause of death.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signalNumber, &action, nullptr);
    ::raise(signalNumber);
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

// Splits a line at its first separator only, so later ones stay in the value. The key is compared
// without surrounding blanks, which matches "model name" although a tab follows it in
// /proc/cpuinfo, and the quotes around values in os-release are dropped.
QString firstValue(const QString& text, const QString& key, QChar separator)
{
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(separator);
        if (at > 0 && line.left(at).trimmed() == key)
            return line.mid(at + 1).trimmed().remove(QLatin1Char('"'));
    }
    return QString();
}

} // namespace

void JXCrashReporterRedirectConsoleLog()
{
    const QString folder = JXCrashReporterLogsDirectory(true);
    if (folder.isEmpty())
        return;
    const QDir logs(folder);
    // Only one older log is kept. It has to go first because QFile::rename does not replace an
    // existing file.
    if (logs.exists(previousConsoleLogName))
        QFile::remove(logs.filePath(previousConsoleLogName));
    if (logs.exists(consoleLogName))
        QFile::rename(logs.filePath(consoleLogName), logs.filePath(previousConsoleLogName));
    if (!std::freopen(QFile::encodeName(logs.filePath(consoleLogName)).constData(), "a", stderr))
        return;
    // Unbuffered, so that lines written just before a crash are already in the file.
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

// With create the result is an existing folder or empty. Without it the path may name a folder
// that is not there yet, so callers must be ready for missing files.
QString JXCrashReporterLogsDirectory(bool create)
{
    const QString support = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (support.isEmpty() || (create && !QDir().mkpath(support)))
        return QString();
    const QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        return QString();
    const QString program = folderInside(support, name, create, false);
    if (program.isEmpty())
        return create ? QString() : QDir(QDir(support).filePath(name)).filePath(QStringLiteral("Logs"));
    return folderInside(program, QStringLiteral("Logs"), create, true);
}

QString JXCrashReporterDiagnosticReportsDirectory()
{
    // Inside the program's own data folder: a "Logs" folder of the data folder itself belongs to no program.
    const QString logs = JXCrashReporterLogsDirectory(false);
    return logs.isEmpty() ? QString() : logs + QStringLiteral("/DiagnosticReports");
}

// Searches subfolders too, but tests the path relative to the folder, so a file further down
// counts only if that whole path starts with the prefix. The underscore keeps "demo" from matching
// "demo2_...". Of two entries with the same time the first one found stays.
QString JXCrashReporterFindCrashReportPath(const QString& executableName, const QString& folderPath)
{
    const QDir folder(folderPath);
    const QString prefix = executableName + QLatin1Char('_');
    QString newest;
    QDateTime newestDate;
    QDirIterator entries(
        folderPath, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QString relative = folder.relativeFilePath(path);
        if (!relative.startsWith(prefix) || !relative.endsWith(QLatin1String(".crash")))
            continue;
        const QDateTime modified = entries.fileInfo().lastModified();
        if (newest.isEmpty() || modified > newestDate) {
            newest = folder.filePath(relative);
            newestDate = modified;
        }
    }
    return newest;
}

std::optional<QString> JXCrashReporterSystemInfo()
{
    QStringList lines;
    struct utsname names { };
    if (::uname(&names) == 0) {
        lines << QStringLiteral("Kernel: %1 %2 %3")
                     .arg(QString::fromLocal8Bit(names.sysname), QString::fromLocal8Bit(names.release),
                         QString::fromLocal8Bit(names.version));
        lines << QStringLiteral("Machine: %1").arg(QString::fromLocal8Bit(names.machine));
    }
    const QString cpuInfo = readText(QStringLiteral("/proc/cpuinfo"));
    if (!cpuInfo.isEmpty()) {
        const QString model = firstValue(cpuInfo, QStringLiteral("model name"), QLatin1Char(':'));
        // Counts lines that begin with "processor". The first line has no line break before it and
        // is added separately: four processors give 3 + 1.
        const qsizetype processors
            = cpuInfo.count(QStringLiteral("\nprocessor")) + (cpuInfo.startsWith(QLatin1String("processor")) ? 1 : 0);
        lines << QStringLiteral("Processor: %1 (%2 logical processors)")
                     .arg(model.isEmpty() ? QStringLiteral("?") : model)
                     .arg(processors);
    }
    const QString memory
        = firstValue(readText(QStringLiteral("/proc/meminfo")), QStringLiteral("MemTotal"), QLatin1Char(':'));
    if (!memory.isEmpty())
        lines << QStringLiteral("Memory: %1").arg(memory);
    const QString system
        = firstValue(readText(QStringLiteral("/etc/os-release")), QStringLiteral("PRETTY_NAME"), QLatin1Char('='));
    if (!system.isEmpty())
        lines << QStringLiteral("System: %1").arg(system);
    // The sources are independent, so one that cannot be read just leaves its line out; there is
    // no result only when all of them fail.
    if (lines.isEmpty())
        return std::nullopt;
    return QStringLiteral("Hardware Overview:\n\n    ") + lines.join(QStringLiteral("\n    ")) + QLatin1Char('\n');
}

// Gives up before touching any signal when the folder cannot be made or a name is too long, and
// crashes then take their default course. The buffers must be filled before sigaction, since the
// handler may run from that moment on.
void JXCrashReporterInstallCrashHandler(const QString& executableName)
{
    const QString folder = JXCrashReporterDiagnosticReportsDirectory();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    const QByteArray folderBytes = QFile::encodeName(folder);
    const QByteArray nameBytes = QFile::encodeName(executableName);
    // Equality is refused as well, because the terminating zero needs a byte: the longest folder
    // is 4095 bytes. The copies below take that zero along from the QByteArray.
    if (size_t(folderBytes.size()) >= sizeof crashFolder || size_t(nameBytes.size()) >= sizeof crashExecutable)
        return;
    std::memcpy(crashFolder, folderBytes.constData(), size_t(folderBytes.size()) + 1);
    std::memcpy(crashExecutable, nameBytes.constData(), size_t(nameBytes.size()) + 1);
    // The first call loads the unwinder, which must not happen inside the handler.
    void* frames[4];
    ::backtrace(frames, 4);
    // A stack of its own, so that a stack overflow can still be recorded.
    stack_t stack {};
    // sigaltstack applies to the calling thread alone, and the memory must last as long as the
    // handler can run, hence the static array.
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);
    struct sigaction action { };
    action.sa_sigaction = fatalSignalReceived;
    sigemptyset(&action.sa_mask);
    // SA_SIGINFO selects the handler with three arguments; without SA_ONSTACK the alternate stack
    // would not be used.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (const int signalNumber : fatalSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

QString JXCrashReporterCrashLogSection(const QByteArray& fileContents)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoding takes place in the conversion to QString, so hasError means something only
    // after this line.
    const QString text = decoder.decode(fileContents);
    if (decoder.hasError())
        return QStringLiteral("*** Couldn't read Report ***");
    // A file without separators, such as the handler's own, is one section and comes back whole;
    // split gives at least one element, so last() is valid.
    return text.split(reportSeparator).last();
}

// A null console leaves out its heading too, while an empty one keeps the heading. The other parts
// are put in even when they are empty.
QString JXCrashReporterComposeReport(const QString& systemInfo, const QString& version, const QString& scale,
    const QString& crashLog, const QString& preferences, const QString& console)
{
    return systemInfo + QLatin1Char('\n') + QStringLiteral("\nCrash report sent by version: %1\n\n").arg(version)
        + QStringLiteral("\nMain screen backing scale: %1").arg(scale) + crashLog
        + QStringLiteral("\n\n----------\n\nPreferences:\n") + preferences
        + (console.isNull() ? QString() : QStringLiteral("\n\n----- Console Messages -----\n") + console);
}

// Goes on only for a crash file newer than the stored date and stores no new date for it: the
// report window does that once the user has dealt with the report.
void JXCrashReporterCheckForCrashIncludingBuildNumber(
    const QString& formAddress, const QString& buildNumberKey, const JXCrashReporterDelegate& delegate)
{
    if (formAddress.isEmpty())
        return;
    // A std::exception from one of these steps ends the check with a line in the log and does not
    // reach the caller.
    try {
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        const double lastDate = defaults.doubleForKey(JXCrashReporterLastCrashReportDate);
        // Zero means that no date is stored yet. The first run only sets the starting point, so
        // crash files from before it are not offered.
        if (lastDate == 0) {
            defaults.setDouble(
                JXCrashReporterLastCrashReportDate, double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
            defaults.synchronize();
            return;
        }
        const QCoreApplication* running = QCoreApplication::instance();
        // This name must equal the one given to JXCrashReporterInstallCrashHandler, or the file
        // prefixes do not match and no report is found.
        const QString executable = running && running->property("CFBundleExecutable").isValid()
            ? running->property("CFBundleExecutable").toString()
            : QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const QString path = JXCrashReporterFindCrashReportPath(
            executable.isEmpty() ? QCoreApplication::applicationName() : executable,
            JXCrashReporterDiagnosticReportsDirectory());
        if (path.isEmpty())
            return;
        const QDateTime modified = QFileInfo(path).lastModified();
        // Both sides are in seconds since 1970, and a file exactly as old as the stored date is
        // not new.
        if (!modified.isValid() || !(lastDate < double(modified.toMSecsSinceEpoch()) / 1000.0))
            return;
        QFile file(path);
        // A file that cannot be opened still leads to a report, with a note in place of the log.
        const QString crashLog = file.open(QIODevice::ReadOnly) ? JXCrashReporterCrashLogSection(file.readAll())
                                                                : QStringLiteral("*** Couldn't read Report ***");
        const QString systemInfo = JXCrashReporterSystemInfo().value_or(QString());
        const QCoreApplication* application = QCoreApplication::instance();
        QString version = application ? application->property("CFBundleVersion").toString() : QString();
        // The build number follows the version in parentheses, so "5" and "1234" give "5 (1234)".
        if (!buildNumberKey.isEmpty() && application
            && application->property(buildNumberKey.toLatin1().constData()).isValid())
            version
                += QStringLiteral(" (%1)").arg(application->property(buildNumberKey.toLatin1().constData()).toString());
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Prints six decimals, so a factor of 2 reads "2.000000"; without a screen 1.0 is used.
        const QString scale = QString::asprintf("%f", screen ? screen->devicePixelRatio() : 1.0);
        const QString logs = JXCrashReporterLogsDirectory(false);
        const QString previousConsole = logs.isEmpty() ? QString() : QDir(logs).filePath(previousConsoleLogName);
        // Null without a previous console log: the report then ends with the preferences.
        QString console;
        if (!previousConsole.isEmpty() && QFileInfo::exists(previousConsole)) {
            console = readText(previousConsole);
            // readText gives null for a file it cannot open. An empty string that is not null
            // keeps the console heading, which shows that a previous log was there.
            if (console.isNull())
                console = QStringLiteral("");
        }
        const QVariantMap stored = defaults.persistentDomain();
        const QString preferences = stored.isEmpty()
            ? QStringLiteral("(null)")
            : QString::fromUtf8(platform::writeXMLPropertyList(QVariant(stored)));
        const QString report = JXCrashReporterComposeReport(systemInfo, version, scale, crashLog, preferences, console);
        // An empty delegate means consent. When the delegate returns false no date is stored, so
        // it is asked about the same crash at the next check.
        if (delegate && !delegate(report))
            return;
        JXCrashReporter::offerReport(report, formAddress);
    } catch (const std::exception& exception) {
        logLine(QStringLiteral("** JXCrashReporter: Error during check for crash: %1.")
                    .arg(QString::fromLocal8Bit(exception.what())));
    }
}

// The empty key leaves the version without a build number, and the empty delegate lets a new
// report go straight to the window.
void JXCrashReporterCheckForCrash(const QString& formAddress)
{
    JXCrashReporterCheckForCrashIncludingBuildNumber(formAddress, QString(), {});
}
