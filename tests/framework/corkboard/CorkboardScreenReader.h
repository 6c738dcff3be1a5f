#pragma once

#include <QFile>
#include <QString>

// The Python with the system's accessibility bindings (pyatspi is a Debian package, not a pip one).
inline QString corkboardScreenReaderPython()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}
