#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace platform {

class UserDefaults;

// The shared controller over the application's defaults that preference windows and bindings go through:
// its values proxy (value, setValue), its initial values and revert to them. Writes through the proxy are
// plain writes to the defaults; since the defaults tell their observers of every change, a direct write to
// the defaults is seen exactly like one through the proxy. Main thread only.
class PLM_PLATFORM_EXPORT UserDefaultsController {
public:
    // The controller of UserDefaults::standard().
    static UserDefaultsController& shared();

    explicit UserDefaultsController(UserDefaults& defaults);

    UserDefaults& defaults() const { return m_defaults; }

    // The values that revert restores (the registered defaults normally hold the same).
    const QVariantMap& initialValues() const { return m_initialValues; }
    void setInitialValues(const QVariantMap& values) { m_initialValues = values; }

    // The values proxy: the stored or registered value of the key, and a write of it (an invalid value
    // removes the stored one).
    QVariant value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);

    // Removes the stored values of the given keys that have initial values (all of them for an empty list),
    // so they read as their initial (registered) values again; other stored keys stay.
    void revertToInitialValues(const QStringList& keys = {});

    // The bindings key path of a key: "values." followed by it; and the key of such a path (empty otherwise).
    static QString keyPathForKey(const QString& key);
    static QString keyForKeyPath(const QString& keyPath);

private:
    UserDefaults& m_defaults;
    QVariantMap m_initialValues;
};

} // namespace platform
