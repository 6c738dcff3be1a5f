// Preferences kept once per appearance: the plain keys follow the light or dark appearance, and a change of a
// plain key is kept under the key of the appearance in use.
#include "app/preferences/PLMPreferences.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"

namespace plmappearancepreferences {

// Set while the plain keys are being filled, so that those writes are not copied back.
bool updating = false;
// Identifies the controller's appearance observation.
const int observationContext = 0;

// While this preference is true, the editor colours take their light values in the dark
// appearance. startObservingColorChanges also watches it, so switching it refills those colours at
// once.
const QString MainEditorUsesLightAppearanceInDarkMode = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");
// Stored as true when the carry-over of old plain values ends. Once it is set, that pass returns
// before reading anything else.
const QString CarriedOverMarker = QStringLiteral("10_14_Prefs_Updated");

// Raises the flag for the length of a block and lowers it on every way out of it. The destructor
// writes false rather than the earlier value, so scopes must not be nested: an inner one would end
// the outer one's protection early.
class UpdatingScope {
public:
    UpdatingScope() { updating = true; }
    ~UpdatingScope() { updating = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
};

// Light editors in the dark appearance keep the editor colours' light values.
bool editorsUseDarkValues(bool dark)
{
    // With dark true and the preference off this gives true. With dark true and the preference on
    // it gives false, and with dark false it gives false whatever the preference says.
    return dark && !platform::UserDefaults::standard().boolForKey(MainEditorUsesLightAppearanceInDarkMode);
}

// Copies each name's value for the chosen appearance into its plain key. The caller must hold an
// UpdatingScope, because the plain keys are observed and each write would otherwise reach
// copyChangeToAppearanceKey as if the user had made it.
void fill(const QStringList& names, bool dark)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    platform::UserDefaultsController& controller = platform::UserDefaultsController::shared();
    for (const QString& name : names) {
        const QVariant value = defaults.objectForKey(dark ? PLMDarkAppearanceKey(name) : PLMLightAppearanceKey(name));
        // A name with nothing under the chosen key is skipped, so its plain key keeps the value it
        // has.
        if (value.isValid())
            controller.setValue(name, value);
    }
}

} // namespace plmappearancepreferences

using namespace plmappearancepreferences;

const QStringList& PLMPreferences::appearanceSpecificColorPreferenceNames()
{
    // Built once, at the first call, and kept for the life of the program, so the colour table is
    // not consulted again.
    static const QStringList names = [] {
        const QStringList editorNames = editorAppearanceSpecificColorPreferenceNames();
        QStringList made;
        const QLatin1String light("Light");
        for (const QString& key : defaultDynamicAppearanceColors().keys()) {
            if (!key.endsWith(light))
                continue;
            // Only the ending is cut: a table key "PLMSampleLight" gives the name "PLMSample".
            // Keys with another ending are skipped above, so a colour needs its light entry in the
            // table to be listed.
            const QString name = key.chopped(light.size());
            // The editor colours are left out because they can follow the light values while
            // everything else is dark. It also keeps them from appearing twice in
            // allAppearanceSpecificPreferenceNames.
            if (!editorNames.contains(name))
                made.append(name);
        }
        return made;
    }();
    return names;
}

QStringList PLMPreferences::editorAppearanceSpecificColorPreferenceNames()
{
    return {QStringLiteral("PLMPlumeningTitlesForegroundColor"), QStringLiteral("PLMPlumeningTitlesBackgroundColor")};
}

// These names are listed by hand, not derived from the colour table. A name added here is filled,
// observed and carried over with the others.
QStringList PLMPreferences::otherAppearanceSpecificPreferencesNames()
{
    return {QStringLiteral("PLMLabelTintOpacity"), QStringLiteral("PLMFullScreenOverrideTextColor"),
        QStringLiteral("PLMFullScreenTextOverrideType"), QStringLiteral("PLMFullScreenOverrideInspectorTextColor"),
        QStringLiteral("PLMFullScreenInspectorTextOverrideType"), QStringLiteral("PLMFullScreenScrollerType"),
        QStringLiteral("PLMFullScreenInspectorUsesDarkAppearance")};
}

const QStringList& PLMPreferences::allAppearanceSpecificPreferenceNames()
{
    static const QStringList names = appearanceSpecificColorPreferenceNames()
        + editorAppearanceSpecificColorPreferenceNames() + otherAppearanceSpecificPreferencesNames();
    return names;
}

bool PLMPreferences::preferenceNameRequiresAppearanceSpecificSuffix(const QString& key)
{
    return allAppearanceSpecificPreferenceNames().contains(key);
}

bool PLMPreferences::isDarkAppearance()
{
    return JXApplicationAdditions::usesDarkMode();
}

// Fills the plain keys in two passes, since the editor colours may need the other appearance's
// values.
void PLMPreferences::updatePreferencesForCurrentAppearance()
{
    const bool dark = isDarkAppearance();
    {
        // The inner block ends this scope before the editor pass opens its own, as the two must
        // not overlap.
        UpdatingScope scope;
        fill(appearanceSpecificColorPreferenceNames() + otherAppearanceSpecificPreferencesNames(), dark);
    }
    updateEditorAppearanceSpecificColorsForCurrentAppearance();
}

void PLMPreferences::updateEditorAppearanceSpecificColorsForCurrentAppearance()
{
    // The editor colours follow the rule by which their changes are kept, so an edit made while light
    // editors show in the dark appearance is the value shown.
    UpdatingScope scope;
    fill(editorAppearanceSpecificColorPreferenceNames(), editorsUseDarkValues(isDarkAppearance()));
}

// Runs once, to move plain values stored before there were keys per appearance to the light keys.
// It takes the plain keys as they stand, so it belongs before the first fill; after one, filled
// values would be taken for old ones.
void PLMPreferences::cachePre_10_14_LightModeColorPreferencesIfNecessary()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (defaults.boolForKey(CarriedOverMarker))
        return;
    const QVariantMap colors = defaultColors();
    const QVariantMap stored = defaults.persistentDomain();
    for (const QString& name : allAppearanceSpecificPreferenceNames()) {
        const QString lightKey = PLMLightAppearanceKey(name);
        // Skips a name with no stored plain value, and one that already has a light or dark value,
        // so a choice made per appearance is not overwritten.
        if (!stored.contains(name) || stored.contains(lightKey) || stored.contains(PLMDarkAppearanceKey(name)))
            continue;
        const QVariant value = stored.value(name);
        const QVariant defaultColor = colors.value(lightKey);
        const QColor storedColor = platform::UserDefaults::decodeColor(value);
        // Two colours are compared decoded, not as stored data. If either side is not a colour, as
        // with a stored opacity, the result is false and the value is carried over.
        const bool equal = defaultColor.isValid() && storedColor.isValid()
            ? storedColor == platform::UserDefaults::decodeColor(defaultColor)
            : false;
        if (!equal)
            defaults.setObject(lightKey, value);
    }
    defaults.setBool(CarriedOverMarker, true);
}

// Registers three kinds of observation: changes of the plain keys, of the light editor preference,
// and of the appearance itself. The member flag makes a second call do nothing, so nothing is
// registered twice.
void PLMPreferences::startObservingColorChanges()
{
    if (m_observingColorChanges)
        return;
    m_observingColorChanges = true;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    for (const QString& name : allAppearanceSpecificPreferenceNames())
        defaults.addObserver(name, this, [this](const QString& key) { copyChangeToAppearanceKey(key); });
    defaults.addObserver(MainEditorUsesLightAppearanceInDarkMode, this,
        [](const QString&) { updateEditorAppearanceSpecificColorsForCurrentAppearance(); });
    // The object and the context address together identify this observation, so
    // stopObservingColorChanges must pass the same pair.
    JXApplicationAdditions::addEffectiveAppearanceObserver_context(this, &observationContext, [this] {
        updateDarkModeActive();
        updatePreferencesForCurrentAppearance();
    });
}

// The callbacks capture this object, so they have to be gone before it is destroyed. The one
// removeObservers call covers both the plain keys and the light editor preference, which were
// added with the same owner.
void PLMPreferences::stopObservingColorChanges()
{
    if (!m_observingColorChanges)
        return;
    m_observingColorChanges = false;
    platform::UserDefaults::standard().removeObservers(this);
    JXApplicationAdditions::removeEffectiveAppearanceObserver_context(this, &observationContext);
}

// Keeps a copy of the state in the member; the fills and the copying back ask isDarkAppearance
// afresh instead.
void PLMPreferences::updateDarkModeActive()
{
    m_darkModeActive = isDarkAppearance();
}

// Keeps a user's change under the light or dark key. With the dark appearance and light editors, a
// new PLMPlumeningTitlesForegroundColor goes to the light key, while a new PLMLabelTintOpacity
// goes to the dark one.
void PLMPreferences::copyChangeToAppearanceKey(const QString& name)
{
    if (updating)
        return;
    const bool dark = editorAppearanceSpecificColorPreferenceNames().contains(name)
        ? editorsUseDarkValues(isDarkAppearance())
        : isDarkAppearance();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // Reads the persistent domain, so a plain key with no value there, for instance after its
    // removal, leaves the key of the appearance unchanged.
    const QVariant value = defaults.persistentDomain().value(name);
    if (!value.isValid())
        return;
    defaults.setObject(dark ? PLMDarkAppearanceKey(name) : PLMLightAppearanceKey(name), value);
}

// Records the appearance and starts observing, but does not itself call
// updatePreferencesForCurrentAppearance.
PLMPreferences::PLMPreferences()
{
    updateDarkModeActive();
    startObservingColorChanges();
}

PLMPreferences::~PLMPreferences()
{
    stopObservingColorChanges();
}
