/*
 * Sends and receives notifications as one D-Bus signal that carries a name and an object string.
 * The constructor subscribes to the signal as a whole, and notificationReceived picks the handlers
 * by name within this process, so adding an observer needs no further bus traffic.
 */
#include "platform/foundation/DistributedNotificationCenter.h"

#include <QDBusMessage>

namespace platform {

const QString DistributedNotificationCenter::ObjectPath = QStringLiteral("/com/quorvane/DistributedNotifications");
const QString DistributedNotificationCenter::InterfaceName
    = QStringLiteral("com.quorvane.DistributedNotificationCenter");

namespace {
const QString distributedSignalName = QStringLiteral("Notification");
} // namespace

DistributedNotificationCenter::DistributedNotificationCenter(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (m_bus.isConnected()) {
        // The empty service name accepts the signal from whichever process sends it. The slot is
        // looked up by this signature text, which has to match its declaration.
        m_listening = m_bus.connect(QString(), ObjectPath, InterfaceName, distributedSignalName, this,
            SLOT(notificationReceived(QString, QString)));
    }
}

DistributedNotificationCenter::~DistributedNotificationCenter()
{
    if (m_listening) {
        m_bus.disconnect(QString(), ObjectPath, InterfaceName, distributedSignalName, this,
            SLOT(notificationReceived(QString, QString)));
    }
}

void DistributedNotificationCenter::addObserver(const QString& name, Handler handler)
{
    // Observers stay for the life of the object; a name added twice is called twice, in order of
    // adding.
    m_observations.push_back({name, std::move(handler)});
}

bool DistributedNotificationCenter::post(const QString& name, const QString& object)
{
    if (!m_bus.isConnected())
        return false;
    QDBusMessage message = QDBusMessage::createSignal(ObjectPath, InterfaceName, distributedSignalName);
    message << name << object;
    // True means the message was queued for sending, not that someone heard it.
    return m_bus.send(message);
}

void DistributedNotificationCenter::notificationReceived(const QString& name, const QString& object)
{
    // A copy: a handler may add observers.
    const std::vector<Observation> observations = m_observations;
    for (const Observation& observation : observations) {
        if (observation.name == name)
            observation.handler(object);
    }
}

} // namespace platform
