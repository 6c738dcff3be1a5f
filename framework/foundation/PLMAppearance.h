#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QString>

class QWidget;
namespace platform {
class UserDefaults;
}

// The appearance a view shows and the preferences kept once for each appearance.
namespace PLMAppearance {

// Whether the view (else the application) shows the dark appearance: the view's window colour is dark.
JX_EXPORT bool isDarkAppearance(const QWidget* view);

// Appearance-dependent preferences are stored under the key with "Light" or "Dark" appended. A value
// stored under the plain key serves both; the fallback when there is neither.
JX_EXPORT QString appearanceKey(const QString& key, bool dark);
JX_EXPORT double doubleForKey(const platform::UserDefaults& defaults, const QString& key, bool dark, double fallback);
JX_EXPORT QColor colorForKey(const platform::UserDefaults& defaults, const QString& key, bool dark);

} // namespace PLMAppearance
