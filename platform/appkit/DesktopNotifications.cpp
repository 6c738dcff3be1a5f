#include "DesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <QtDebug>

namespace platform {

const QString DesktopNotifications::ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString DesktopNotifications::ObjectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString DesktopNotifications::InterfaceName = QStringLiteral("org.freedesktop.Notifications");

namespace desktopnotifications {

// The program's desktop entry, by which the server finds its name and icon.
const QString desktopEntry = QStringLiteral("com.quorvane.Plumener");
// Let the server choose how long the notification stays.
constexpr int serverDefaultTimeout = -1;

} // namespace desktopnotifications

DesktopNotifications::DesktopNotifications(const QDBusConnection& bus)
    : m_bus(bus)
{
}

bool DesktopNotifications::post(const Notification& notification) const
{
    if (!m_bus.isConnected())
        return false;
    QVariantMap hints {{QStringLiteral("desktop-entry"), desktopnotifications::desktopEntry}};
    if (notification.withSound)
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else
        hints.insert(QStringLiteral("suppress-sound"), true);
    QDBusMessage message
        = QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, QStringLiteral("Notify"));
    message << QCoreApplication::applicationName() << quint32(0) << QString() << notification.title << notification.body
            << QStringList() << hints << qint32(desktopnotifications::serverDefaultTimeout);
    // Nobody waits for the server's answer: a slow or missing server must not hold the program up. An error
    // answer (no notification service on the bus) is logged when it comes, and the notification dropped.
    message.setAutoStartService(true);
    const QDBusPendingCall call = m_bus.asyncCall(message);
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [title = notification.title](QDBusPendingCallWatcher* finished) {
            if (finished->isError())
                qInfo().noquote() << QStringLiteral("The notification \"%1\" was not shown: %2")
                                         .arg(title, finished->error().message());
            finished->deleteLater();
        });
    return true;
}

} // namespace platform
