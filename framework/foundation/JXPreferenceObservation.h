#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QStringList>
#include <functional>

// The one way objects of the program observe preferences: registrations over the standard defaults'
// observers, kept per observer and key so that every removal is checked against a registration.
namespace JXPreferenceObservation {

// Tells the observer of every change of each key's effective value (a write through the shared defaults
// controller, a revert, a loaded file): the callback gets the key path ("values." and the key, see
// UserDefaultsController::keyPathForKey) and reads the new value from the standard defaults. Each
// registration of a key needs one removal; removing a key that is not registered is logged.
using Observer = std::function<void(const QString& keyPath)>;
JX_EXPORT void registerObserver_forPreferenceKeys(
    const void* observer, const QStringList& keys, const Observer& callback);
JX_EXPORT void removeObserver_forPreferenceKeys(const void* observer, const QStringList& keys);
// The keys the observer is registered for now (each once per registration), sorted.
JX_EXPORT QStringList preferenceKeysObservedBy(const void* observer);

} // namespace JXPreferenceObservation
