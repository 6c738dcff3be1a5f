#pragma once

#include "platform/PlatformExport.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace platform {

// Notifications between processes of the user's session: a name and an object string, broadcast as the
// D-Bus signal "Notification(ss)" of the interface InterfaceName at ObjectPath on the session bus. Every
// process that observes the name hears it, the poster too when it observes it. Delivery is on the main
// thread's event loop. Without a bus, posting fails and nothing is heard.
class PLM_PLATFORM_EXPORT DistributedNotificationCenter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& object)>;

    static const QString ObjectPath;
    static const QString InterfaceName;

    explicit DistributedNotificationCenter(
        const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~DistributedNotificationCenter() override;

    bool isConnected() const { return m_listening; }
    void addObserver(const QString& name, Handler handler);
    // Broadcasts the notification; false without a bus.
    bool post(const QString& name, const QString& object);

private Q_SLOTS:
    void notificationReceived(const QString& name, const QString& object);

private:
    struct Observation {
        QString name;
        Handler handler;
    };
    QDBusConnection m_bus;
    bool m_listening = false;
    std::vector<Observation> m_observations;
};

} // namespace platform
