#pragma once

#include "platform/foundation/UserDefaults.h"

#include <QString>
#include <QVariant>

// Sets a preference for the length of a test: the preference is removed again when the scope goes.
class ScopedDefault {
public:
    ScopedDefault(const QString& key, const QVariant& value)
        : m_key(key)
    {
        platform::UserDefaults::standard().setObject(key, value);
    }
    ~ScopedDefault() { platform::UserDefaults::standard().removeObject(m_key); }
    ScopedDefault(const ScopedDefault&) = delete;
    ScopedDefault& operator=(const ScopedDefault&) = delete;

private:
    QString m_key;
};
