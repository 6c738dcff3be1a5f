#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

// Preference files (".prefs": every registered preference) and theme files (".ptheme": the keys of the
// chosen theme groups), both XML property lists of our stored value forms, and their presets in the
// "Themes" folder of the program's support folder. Loading writes through the shared defaults controller,
// so every observer and bound control follows; a theme loads only theme keys and a preference file only
// registered keys (anything else in a file from elsewhere is ignored and logged).
namespace PLMPreferenceFiles {

// The theme groups.
PLM_EXPORT const QStringList& mainThemePreferenceKeys();
PLM_EXPORT const QStringList& darkModeThemePreferenceKeys();
PLM_EXPORT const QStringList& fullScreenThemePreferenceKeys();
PLM_EXPORT const QStringList& binderThemePreferenceKeys();
PLM_EXPORT const QStringList& outlinerThemePreferenceKeys();
PLM_EXPORT const QStringList& corkboardFontThemePreferenceKeys();
PLM_EXPORT const QStringList& headerBarThemePreferenceKeys();
PLM_EXPORT const QStringList& plumeningsTitleThemePreferenceKeys();
PLM_EXPORT const QStringList& plumeningsSeparatorThemePreferenceKeys();
PLM_EXPORT QStringList allPossibleThemeKeys();
// Paths that only mean something on the machine that wrote them: loaded only when they exist here.
PLM_EXPORT const QStringList& userSpecificPathPreferenceKeys();
// The eight flags that choose the groups of a saved theme.
PLM_EXPORT const QStringList& themeSelectionFlags();

PLM_EXPORT bool themeKeysIncludeMainColors(const QStringList& keys);
PLM_EXPORT bool themeKeysIncludeCompositionModeOptionsOnly(const QStringList& keys);
// With no group chosen, chooses the main one and answers true.
PLM_EXPORT bool themePreferencesAreAllUnticked();
// The registered defaults of the default theme's keys (under the variant of the appearance in use).
PLM_EXPORT QVariantMap defaultThemePreferences();

// The dictionary a file would hold: all preferences (no keys) with the dark values under name + "Dark", or
// for a theme the given keys with their current values and "AppAppearance".
PLM_EXPORT QVariantMap preferencesDictionary(const std::optional<QStringList>& keys, bool isTheme);
PLM_EXPORT bool savePreferencesWithKeys_isTheme_toPath(
    const std::optional<QStringList>& keys, bool isTheme, const QString& path);
// With the alerts of a failure; the theme's keys come from the chosen groups.
PLM_EXPORT bool savePreferencesToPath(const QString& path);
PLM_EXPORT bool saveThemeToPath(const QString& path);

// Decodes colours and fonts that older files hold as keyed archives into our forms; anything else stays
// as it is (logged).
PLM_EXPORT QVariant valueInStoredForm(const QString& key, const QVariant& value);

// Hooks of a load: the appearance question and switch, and the window's font bindings. Tests set their own.
struct PLM_EXPORT LoadHooks {
    // Answers whether the appearance may change (the alert, with its suppression key).
    std::function<bool()> confirmAppearanceChange;
    // Answers true for "Reset Both".
    std::function<bool()> askResetLightThemeToo;
    std::function<void(const QString& appearance)> ensureAppAppearance;
    std::function<void()> willLoad;
    std::function<void()> didLoad;
    // After a theme of composition-mode settings only: the program tells the user unless the project in
    // front is in composition mode already (where the change shows by itself).
    std::function<void()> compositionThemeDidLoad;
    static LoadHooks& shared();
};
// Loads a dictionary (nothing: the default theme, or for preferences nothing at all); answers whether
// anything was loaded.
PLM_EXPORT bool loadPreferences_isTheme(const std::optional<QVariantMap>& preferences, bool isTheme);
PLM_EXPORT bool loadPreferencesFromFile_isTheme(const QString& path, bool isTheme);
PLM_EXPORT bool loadDefaultTheme();

// Presets.
PLM_EXPORT QString presetsFolderPath(bool create);
PLM_EXPORT QStringList preferencePresetNamesFromDisk();
struct ThemePresetInfo {
    QString name;
    bool isDark = false;
};
PLM_EXPORT QList<ThemePresetInfo> themePresetInfoFromDiskContainsDarkThemes(bool* containsDark = nullptr);
// Saves all preferences or the theme as the named preset (asking before replacing one); answers the path
// written, or nothing.
PLM_EXPORT std::optional<QString> savePreferencesPreset(const QString& name);
PLM_EXPORT std::optional<QString> saveThemePreset(const QString& name);
PLM_EXPORT bool deletePreset(const QString& name, bool isTheme, bool ask = true);
PLM_EXPORT bool loadPreset(const QString& name, bool isTheme);

// The theme menu: "Default" then the presets; empty without presets. An empty name stands for "Default".
struct ThemeMenuItem {
    QString title;
    QString presetName;
    QString iconName; // "CrescentMoonTemplate", "ThemeBlankIcon" or none when no theme is dark
};
PLM_EXPORT QList<ThemeMenuItem> themeMenuItems();

} // namespace PLMPreferenceFiles
