/*
 * Tells dark from light by the window colour of a widget's palette and reads preferences in two
 * steps, the appearance's own key before the plain one.
 */
#include "framework/foundation/PLMAppearance.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/foundation/UserDefaults.h"

#include <QWidget>

namespace PLMAppearance {

bool isDarkAppearance(const QWidget* view)
{
    if (!view)
        return JXApplicationAdditions::usesDarkMode();
    // Lightness runs from 0 to 255, so 127 is dark and 128 is light.
    return view->palette().color(QPalette::Window).lightness() < 128;
}

QString appearanceKey(const QString& key, bool dark)
{
    return key + (dark ? QStringLiteral("Dark") : QStringLiteral("Light"));
}

double doubleForKey(const platform::UserDefaults& defaults, const QString& key, bool dark, double fallback)
{
    // Testing for the key, not the value, lets a stored 0 win over the plain key and the fallback.
    for (const QString& name : {appearanceKey(key, dark), key}) {
        if (defaults.hasKey(name))
            return defaults.doubleForKey(name);
    }
    return fallback;
}

QColor colorForKey(const platform::UserDefaults& defaults, const QString& key, bool dark)
{
    const QColor color = defaults.colorForKey(appearanceKey(key, dark));
    return color.isValid() ? color : defaults.colorForKey(key);
}

} // namespace PLMAppearance
