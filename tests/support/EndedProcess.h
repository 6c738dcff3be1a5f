#pragma once

#include "platform/foundation/OwnedTemporaries.h"

#include <QProcess>
#include <QString>
#include <unistd.h>

// Owner tokens (platform/foundation/OwnedTemporaries.h) for the tests of what a killed run leaves: one of a
// process of this machine that has ended, as a run killed with SIGKILL leaves it, and one of a process that runs.
namespace testtools {

inline QString ownerTokenOfPid(qint64 pid)
{
    const QString own = platform::temporaryOwnerToken();
    return QString::number(pid) + own.mid(own.indexOf(u'@'));
}

inline QString endedProcessOwnerToken()
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")});
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return ownerTokenOfPid(pid);
}

inline QString runningProcessOwnerToken()
{
    return ownerTokenOfPid(qint64(::getppid()));
}

} // namespace testtools
