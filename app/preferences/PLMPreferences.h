#pragma once

#include "app/PlumenerExport.h"
#include "framework/conversion/JXAttributedStringTextComparison.h"
#include "framework/foundation/JXPreferenceObservation.h"
#include "platform/text/Attributes.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// Preference keys read by more than the preferences themselves.
inline const QString PLMEditorTextAttributes = QStringLiteral("PLMEditorTextAttributes");
inline const QString PLMDefaultWritingDirection = QStringLiteral("PLMDefaultWritingDirection");
inline const QString PLMDidDisplayDarkModeEditorOptions = QStringLiteral("PLMDidDisplayDarkModeEditorOptions");
inline const QString PLMUILanguage = QStringLiteral("UILanguage");
inline const QString PLMAppleLanguages = QStringLiteral("AppleLanguages");
// The keys of the snapshot comparison colours in defaultSnapshotComparisonTextColors
// (JXOldTextForegroundColor, JXNewTextForegroundColor) are the comparison's own.

// What the default values depend on outside the program: the writing language (the spell checker's), the
// installed fonts, and the desktop's text substitution settings (there are none here: quotes, dashes and
// text replacement on, spelling correction off).
struct PLM_EXPORT PLMPreferencesEnvironment {
    QString language;
    std::function<std::optional<QFont>(const QString& name, double size)> fontWithName;
    bool automaticQuoteSubstitution = true;
    bool automaticDashSubstitution = true;
    bool automaticSpellingCorrection = false;
    bool automaticTextReplacement = true;

    static PLMPreferencesEnvironment current();
};

// The application's preferences: the default of every key and their registration at launch, the observation
// of keys, the values kept per appearance (light and dark), and the fonts and text attributes of the whole
// program. The class operations hold no state; the one instance, made by the application delegate at launch
// (as its preferences window's controller, PLMPreferencesPanelController), keeps the plain
// appearance-specific keys in step with the appearance from launch to quit.
class PLM_EXPORT PLMPreferences {
public:
    PLMPreferences();
    ~PLMPreferences();
    PLMPreferences(const PLMPreferences&) = delete;
    PLMPreferences& operator=(const PLMPreferences&) = delete;

    // --- Observation

    // The program's preference observation (JXPreferenceObservation), under the names its callers know.
    using PreferenceObserver = JXPreferenceObservation::Observer;
    static void registerObserver_forPreferenceKeys(
        const void* observer, const QStringList& keys, const PreferenceObserver& callback)
    {
        JXPreferenceObservation::registerObserver_forPreferenceKeys(observer, keys, callback);
    }
    static void removeObserver_forPreferenceKeys(const void* observer, const QStringList& keys)
    {
        JXPreferenceObservation::removeObserver_forPreferenceKeys(observer, keys);
    }
    // The keys the observer is registered for now (each once per registration).
    static QStringList preferenceKeysObservedBy(const void* observer)
    {
        return JXPreferenceObservation::preferenceKeysObservedBy(observer);
    }

    // --- Defaults

    // Registers every default (also as the shared defaults controller's initial values) and runs the
    // one-time clean-ups; once per launch, before anything reads a preference.
    static void initializeDefaultPreferences();
    static void initializeDefaultPreferences(const PLMPreferencesEnvironment& environment);
    // The whole table of defaults without the theme-include keys, built afresh; also stores NO under
    // "NSQuitAlwaysKeepsWindows".
    static QVariantMap initializedDefaults();
    static QVariantMap initializedDefaults(const PLMPreferencesEnvironment& environment);
    // The default colours as registered: the appearance-specific ones (under their light and dark keys),
    // then the three dark-mode text colours and the five revision colours.
    static QVariantMap defaultColors();
    static QVariantMap defaultDynamicAppearanceColors();
    // The colours are QColors or stored colour texts ("system:text").
    static void setDefaultLightColor_darkColor_forKey_inDefaultColors(
        const QVariant& lightColor, const QVariant& darkColor, const QString& key, QVariantMap& defaultColors);
    static void setDefaultLightValue_darkValue_forKey_inInitialDefaults(
        const QVariant& lightValue, const QVariant& darkValue, const QString& key, QVariantMap& initialDefaults);
    static const QStringList& themeIncludeKeys();
    // The "Backups" folder of the program's application-support folder (the home folder's "Plumener
    // Backups" without one), created (not its parents) when asked.
    static QString defaultBackupFolderPath(bool create);

    // --- Values per appearance

    static const QStringList& appearanceSpecificColorPreferenceNames();
    static QStringList editorAppearanceSpecificColorPreferenceNames();
    static QStringList otherAppearanceSpecificPreferencesNames();
    static const QStringList& allAppearanceSpecificPreferenceNames();
    static bool preferenceNameRequiresAppearanceSpecificSuffix(const QString& key);
    // Fills the plain keys with the stored or default value of the current appearance.
    static void updatePreferencesForCurrentAppearance();
    static void updateEditorAppearanceSpecificColorsForCurrentAppearance();
    // Once per user: colours stored under plain keys by older versions become the light values.
    static void cachePre_10_14_LightModeColorPreferencesIfNecessary();
    static bool isDarkAppearance();

    void startObservingColorChanges();
    void stopObservingColorChanges();
    void updateDarkModeActive();
    bool darkModeActive() const { return m_darkModeActive; }

    // --- Fonts and text attributes (each reads the defaults at every call)

    static QFont defaultHeaderBarFont();
    static QFont defaultBinderFont();
    static QFont defaultOutlinerFont();
    static QFont defaultOutlinerTitleFont();
    static QFont defaultOutlinerSynopsisFont();
    static QFont defaultIndexCardsTitleFont();
    static QFont defaultPhotographsTitleFont();
    static QFont defaultIndexCardsTextFont();
    static QFont defaultIndexCardsStampFont();
    // The Plumenings title font (the user's font at its default size when unset).
    static QFont defaultEditPlumeningsTitleFont();

    // The attributes of new editor text; nothing when the preference is unset.
    static std::optional<platform::Attributes> defaultTextAttributes();
    static platform::Attributes defaultNotesAttributes();
    static platform::Attributes defaultInspectorCommentAttributes();
    static platform::Attributes defaultSynopsisAttributes();
    // The HTML writer's document attributes: "CharacterEncoding" (4, UTF-8), "PrefixSpaces" (2) and
    // "ExcludedElements".
    static QVariantMap defaultHTMLAttributes();
    static QVariantMap defaultSnapshotComparisonTextColors();

    static int userInterfaceLanguageSetting();
    // Stores the language and puts its identifier first in "AppleLanguages" (0 removes the list); a value
    // outside 0 to 10 changes nothing.
    static void setUserInterfaceLanguageSetting(int language);
    static QString languageIdentifierForUILanguage(int language);

private:
    void copyChangeToAppearanceKey(const QString& name);

    bool m_darkModeActive = false;
    bool m_observingColorChanges = false;
};

// The stored keys of an appearance-specific preference: the key with "Light" or "Dark" appended.
PLM_EXPORT QString PLMLightAppearanceKey(const QString& key);
PLM_EXPORT QString PLMDarkAppearanceKey(const QString& key);
