/*
 * Exports Notify under the interface org.freedesktop.Notifications; each call is appended to a
 * public list that a test reads back, without the replaced id, icon and actions.
 */
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The notification server's one method the program calls, recording its calls.
class NotificationServerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call {
        QString application;
        QString summary;
        QString body;
        QVariantMap hints;
        int timeout = 0;
    };
    QList<Call> calls;

public Q_SLOTS:
    Q_SCRIPTABLE uint Notify(const QString& application, uint, const QString&, const QString& summary,
        const QString& body, const QStringList&, const QVariantMap& hints, int timeout)
    {
        calls.append({application, summary, body, hints, timeout});
        // The length after the append, so the first call is answered with 1.
        return uint(calls.size());
    }
};
