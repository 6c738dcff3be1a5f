#pragma once

#include "platform/PlatformExport.h"

#include <QDBusConnection>
#include <QString>

namespace platform {

// The user notifications of the desktop: "Notify" of org.freedesktop.Notifications on the session bus, whose
// server shows them (also while the program is in front). A notification is sent and not waited for; when
// the bus answers that no notification service is there, that is logged and the notification dropped.
// Without a session bus nothing is shown and post answers false.
class PLM_PLATFORM_EXPORT DesktopNotifications {
public:
    static const QString ServiceName;
    static const QString ObjectPath;
    static const QString InterfaceName;

    explicit DesktopNotifications(const QDBusConnection& bus = QDBusConnection::sessionBus());

    struct Notification {
        QString title;
        QString body;
        // The desktop's sound for a new message, or silence.
        bool withSound = false;
    };
    bool post(const Notification& notification) const;

private:
    QDBusConnection m_bus;
};

} // namespace platform
