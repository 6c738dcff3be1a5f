/*
 * Prefixes a key with "values.", so that "fontSize" becomes "values.fontSize".
 */
#include "framework/foundation/desktop/JXUserDefaultsControllerExtensions.h"

namespace JXUserDefaultsControllerExtensions {

QString keyPathForKey(const QString& key)
{
    return QStringLiteral("values.") + key;
}

} // namespace JXUserDefaultsControllerExtensions
