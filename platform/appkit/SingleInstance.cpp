#include "SingleInstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QUrl>

#include <unistd.h>

namespace platform {

const QString SingleInstance::DefaultServiceName = QStringLiteral("com.quorvane.Plumener");
const QString SingleInstance::ObjectPath = QStringLiteral("/com/quorvane/Plumener/Instance");
const QString SingleInstance::InterfaceName = QStringLiteral("com.quorvane.Plumener.Instance");

namespace singleinstance {
// How long a later launch waits for the running copy to answer.
constexpr int HandOverTimeoutMs = 10000;
} // namespace singleinstance

SingleInstance::SingleInstance(const QString& serviceName, const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_serviceName(serviceName)
    , m_bus(bus)
{
}

SingleInstance::~SingleInstance()
{
    if (m_role == Role::Primary && m_bus.isConnected())
        m_bus.unregisterService(m_serviceName);
    if (m_objectRegistered && m_bus.isConnected())
        m_bus.unregisterObject(ObjectPath);
}

QStringList SingleInstance::absoluteArguments(const QStringList& arguments, const QString& workingDirectory)
{
    const QDir base(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory);
    QStringList result;
    for (const QString& argument : arguments) {
        if (argument.isEmpty())
            continue;
        const QUrl url(argument);
        if (url.isValid() && url.scheme().size() > 1 && argument.contains(QLatin1Char(':'))) {
            result << (url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : argument);
        } else if (argument.startsWith(QLatin1Char('-'))) {
            result << argument;
        } else {
            result << QDir::cleanPath(base.absoluteFilePath(argument));
        }
    }
    return result;
}

SingleInstance::Role SingleInstance::start(const QStringList& arguments, const QString& workingDirectory)
{
    if (!m_bus.isConnected() || !m_bus.interface()) {
        m_role = Role::NoBus;
        return m_role;
    }
    if (becomePrimary())
        return m_role = Role::Primary;
    if (handOver(absoluteArguments(arguments, workingDirectory)))
        return m_role = Role::Secondary;
    // The running copy did not answer (it may be quitting): try once more to take its place.
    if (becomePrimary())
        return m_role = Role::Primary;
    return m_role = Role::NoBus;
}

bool SingleInstance::becomePrimary()
{
    // The object first, so that a launch that finds the name can call it at once.
    if (!m_objectRegistered)
        m_objectRegistered = m_bus.registerObject(ObjectPath, this, QDBusConnection::ExportScriptableSlots);
    if (!m_objectRegistered)
        return false;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_bus.interface()->registerService(
        m_serviceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return true;
    // Another copy runs: this one serves nothing.
    m_bus.unregisterObject(ObjectPath);
    m_objectRegistered = false;
    return false;
}

bool SingleInstance::handOver(const QStringList& arguments)
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(m_serviceName, ObjectPath, InterfaceName, QStringLiteral("Open"));
    call << arguments;
    // Blocking with the event loop running, so that a running copy served by this very thread can answer.
    const QDBusMessage reply = m_bus.call(call, QDBus::BlockWithGui, singleinstance::HandOverTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::Open(const QStringList& arguments)
{
    // Files, links and the selection of other programs are taken only from this user's own launches, whatever
    // the bus lets through.
    if (calledFromDBus()) {
        const QDBusReply<uint> uid = connection().interface()->serviceUid(message().service());
        if (!uid.isValid() || uid.value() != ::getuid()) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not the running copy's user."));
            return;
        }
    }
    // The call is answered at once and the files are opened on a later turn of the event loop: a running
    // copy that shows an alert, or asks something while it opens a file, must not keep the later launch
    // waiting until it gives up and opens the files itself.
    QMetaObject::invokeMethod(
        this,
        [this, arguments] {
            if (m_handler)
                m_handler(arguments);
        },
        Qt::QueuedConnection);
}

} // namespace platform
