/*
 * Finds processes by the text of their command lines under /proc, polls until they are gone, and
 * signals those that stay. The search is run afresh for each poll and again before signalling, so
 * the signals go to what is running at that moment.
 */
#include "ProcessWaiting.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QThread>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace processwaiting {

QList<pid_t> processesWithArgument(const QByteArray& argument)
{
    QList<pid_t> found;
    const QDir processes(QStringLiteral("/proc"));
    for (const QString& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const pid_t id = pid_t(entry.toLongLong(&isNumber));
        if (!isNumber || id == ::getpid())
            continue;
        QFile commandLine(processes.filePath(entry + QStringLiteral("/cmdline")));
        // This is a substring test over the whole command line, so a short argument can match
        // unrelated processes, which would then be signalled. A process that ended since the
        // listing has no file to open and is skipped.
        if (commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(argument))
            found << id;
    }
    return found;
}

} // namespace processwaiting

bool waitForProcessesWithArgument(const QByteArray& argument, int waitMs)
{
    // Empty text is contained in any command line and would match other processes at large.
    if (argument.isEmpty())
        return true;
    constexpr int pollMs = 50;
    bool stopped = false;
    // Each round waits first and signals afterwards. With waitMs at 120 it looks at 0, 50 and 100
    // ms before SIGTERM; with 0 it signals at once.
    for (const auto& [limitMs, signal] : {std::pair {waitMs, SIGTERM}, std::pair {2000, SIGKILL}}) {
        for (int waited = 0; waited < limitMs; waited += pollMs) {
            if (processwaiting::processesWithArgument(argument).isEmpty())
                return !stopped;
            QThread::msleep(pollMs);
        }
        for (const pid_t id : processwaiting::processesWithArgument(argument))
            ::kill(id, signal);
        stopped = true;
    }
    return processwaiting::processesWithArgument(argument).isEmpty() && !stopped;
}

} // namespace platform
