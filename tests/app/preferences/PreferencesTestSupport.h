#pragma once

// Preferences on a clean slate: no stored value before or after a test, and defaults registered for a
// writing language with a chosen list of installed fonts (so no test depends on the machine's fonts).

#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace preferencestest {

inline void removeStoredValues()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& key : defaults.persistentDomain().keys())
        defaults.removeObject(key);
}

// Fonts "installed" by name: each answers as a font of that family at the asked size (12 for 0).
inline PLMPreferencesEnvironment environmentWith(const QString& language, const QStringList& installedFonts)
{
    PLMPreferencesEnvironment environment;
    environment.language = language;
    environment.fontWithName = [installedFonts](const QString& name, double size) -> std::optional<QFont> {
        if (!installedFonts.contains(name))
            return std::nullopt;
        QFont font(name);
        font.setPointSizeF(size > 0 ? size : 12);
        return font;
    };
    return environment;
}

// The application in the light or the dark appearance (its palette).
inline void setDarkAppearance(bool dark)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, dark ? QColor(40, 40, 40) : QColor(239, 239, 239));
    palette.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : QColor(Qt::white));
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDarkAppearance(false);
        removeStoredValues();
        PLMPreferencesPanelController::initializeDefaultPreferences(environmentWith(QStringLiteral("en_US"), {}));
    }
    void TearDown() override
    {
        setDarkAppearance(false);
        removeStoredValues();
    }
    platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
};

} // namespace preferencestest
