/*
 * Forwards reads and writes to a UserDefaults it refers to but does not own, which must therefore
 * outlive it. Initial values only select which keys a revert may remove; they are not a fallback
 * for reads.
 */
#include "platform/foundation/UserDefaultsController.h"

#include "platform/foundation/UserDefaults.h"

namespace platform {

UserDefaultsController& UserDefaultsController::shared()
{
    // Calling standard() here completes the defaults first, so at exit they are destroyed after
    // the controller.
    static UserDefaultsController controller(UserDefaults::standard());
    return controller;
}

UserDefaultsController::UserDefaultsController(UserDefaults& defaults)
    : m_defaults(defaults)
{
}

QVariant UserDefaultsController::value(const QString& key) const
{
    return m_defaults.objectForKey(key);
}

void UserDefaultsController::setValue(const QString& key, const QVariant& value)
{
    m_defaults.setObject(key, value);
}

void UserDefaultsController::revertToInitialValues(const QStringList& keys)
{
    const QStringList reverted = keys.isEmpty() ? m_initialValues.keys() : keys;
    for (const QString& key : reverted) {
        if (m_initialValues.contains(key))
            m_defaults.removeObject(key);
    }
}

QString UserDefaultsController::keyPathForKey(const QString& key)
{
    return QStringLiteral("values.") + key;
}

QString UserDefaultsController::keyForKeyPath(const QString& keyPath)
{
    const QLatin1String prefix("values.");
    // "values.fontSize" gives "fontSize"; the prefix must match exactly, including case.
    return keyPath.startsWith(prefix) ? keyPath.mid(prefix.size()) : QString();
}

} // namespace platform
