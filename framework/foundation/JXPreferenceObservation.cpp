// The one way objects of the program observe preferences: registrations over the standard defaults'
// observers, kept per observer and key so that every removal can be checked against a registration.
#include "framework/foundation/JXPreferenceObservation.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QDebug>
#include <QHash>
#include <QList>
#include <utility>

namespace jxpreferenceobservation {

using RegistrationKey = std::pair<const void*, QString>;

// Tokens of the defaults' observers, the latest registration last.
QHash<RegistrationKey, QList<platform::UserDefaults::ObserverToken>>& registrations()
{
    static QHash<RegistrationKey, QList<platform::UserDefaults::ObserverToken>> table;
    return table;
}

} // namespace jxpreferenceobservation

void JXPreferenceObservation::registerObserver_forPreferenceKeys(
    const void* observer, const QStringList& keys, const Observer& callback)
{
    if (!observer || !callback)
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : keys) {
        const QString keyPath = platform::UserDefaultsController::keyPathForKey(key);
        const platform::UserDefaults::ObserverToken token
            = defaults.addObserver(key, observer, [callback, keyPath](const QString&) { callback(keyPath); });
        jxpreferenceobservation::registrations()[{observer, key}].append(token);
    }
}

void JXPreferenceObservation::removeObserver_forPreferenceKeys(const void* observer, const QStringList& keys)
{
    auto& table = jxpreferenceobservation::registrations();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : keys) {
        const auto it = table.find({observer, key});
        if (it == table.end() || it->isEmpty()) {
            qCritical().noquote() << QStringLiteral("**** ERROR: Cannot remove an observer for the key path \"%1\" "
                                                    "because it is not registered as an observer.")
                                         .arg(platform::UserDefaultsController::keyPathForKey(key));
            continue;
        }
        defaults.removeObserver(it->takeLast());
        if (it->isEmpty())
            table.erase(it);
    }
}

QStringList JXPreferenceObservation::preferenceKeysObservedBy(const void* observer)
{
    QStringList keys;
    const auto& table = jxpreferenceobservation::registrations();
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.key().first == observer) {
            for (qsizetype i = 0; i < it->size(); ++i)
                keys.append(it.key().second);
        }
    }
    keys.sort();
    return keys;
}
