#pragma once

#include "framework/AppKitExport.h"

#include <QString>

namespace JXUserDefaultsControllerExtensions {

// The key path "values.<key>" by which a control is bound to a user-defaults value.
JX_EXPORT QString keyPathForKey(const QString& key);

} // namespace JXUserDefaultsControllerExtensions
