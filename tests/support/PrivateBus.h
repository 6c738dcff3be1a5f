/*
 * Writes a bus configuration into the given folder, starts dbus-daemon on it and reads the address
 * it prints. Named connections are then opened on that address, and all of them are closed before
 * the daemon is killed.
 */
#pragma once

#include "ExternalTool.h"

#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// A private session bus for the test, so that no test touches the user's own.
class PrivateBus {
public:
    explicit PrivateBus(const QString& folder)
    {
        const QString config = folder + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\" "
                                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                  "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                                  "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(folder)
                       .toUtf8());
        // Closing flushes the configuration to disk before the daemon reads it.
        file.close();
        // Without forking, the daemon stays the direct child of m_daemon, so the destructor's kill
        // reaches it.
        m_daemon.start(testtools::findTool("dbus-daemon"),
            {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted(5000))
            return;
        // Waits up to 5 seconds at a time for a whole line; when nothing is printed, address stays
        // empty, which tells callers that the bus failed.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(5000)) { }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    QDBusConnection connect(const QString& name)
    {
        // Remembered so that the destructor can disconnect it by name.
        m_connections << name;
        return QDBusConnection::connectToBus(address, name);
    }

    QString address;

private:
    QProcess m_daemon;
    QStringList m_connections;
};
