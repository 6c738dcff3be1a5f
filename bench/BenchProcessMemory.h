#pragma once

#include <QByteArray>
#include <QFile>

// A figure of /proc/self/status ("VmRSS", "VmHWM"), in MB; 0 where the system has none.
inline double statusMegabytes(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = name + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}
