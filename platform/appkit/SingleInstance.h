#pragma once

#include "platform/PlatformExport.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// One running copy of the program per user session. The first launch owns a name on the D-Bus session bus
// and serves "Open"; a later launch finds the name taken, hands its files and links to the running copy
// (relative paths made absolute against its own working folder, links with a scheme unchanged) and
// should then quit. Without a session bus every launch runs on its own.
class PLM_PLATFORM_EXPORT SingleInstance : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.quorvane.Plumener.Instance")
public:
    enum class Role {
        // This launch runs the program and receives the others' requests.
        Primary,
        // Another copy runs and accepted this launch's arguments.
        Secondary,
        // No session bus: run alone.
        NoBus,
    };

    static const QString DefaultServiceName;
    static const QString ObjectPath;
    static const QString InterfaceName;

    explicit SingleInstance(const QString& serviceName = DefaultServiceName,
        const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running copy, or hands the arguments to it.
    Role start(const QStringList& arguments, const QString& workingDirectory = QString());
    Role role() const { return m_role; }

    // Called in the running copy with each later launch's arguments (empty: bring the program forward), on the
    // turn of the event loop after the later launch was answered.
    void setOpenHandler(std::function<void(const QStringList& arguments)> handler) { m_handler = std::move(handler); }

    static QStringList absoluteArguments(const QStringList& arguments, const QString& workingDirectory);

public Q_SLOTS:
    // The D-Bus method the other launches call; it answers at once. A caller run by another user is refused.
    Q_SCRIPTABLE void Open(const QStringList& arguments);

private:
    bool becomePrimary();
    bool handOver(const QStringList& arguments);

    QString m_serviceName;
    QDBusConnection m_bus;
    Role m_role = Role::NoBus;
    bool m_objectRegistered = false;
    std::function<void(const QStringList&)> m_handler;
};

} // namespace platform
