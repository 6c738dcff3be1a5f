// The plain appearance-specific keys follow the appearance, and changes are kept per appearance.
#include "PreferencesTestSupport.h"

#include "platform/foundation/UserDefaultsController.h"

using namespace preferencestest;

namespace {

// The text background follows the appearance alone. The titles background belongs to the editor
// colours, so in the dark its variant is picked by the third key, the choice of light editors.
const QString TextBackground = QStringLiteral("PLMTextBackgroundColor");
const QString TitlesBackground = QStringLiteral("PLMPlumeningTitlesBackgroundColor");
const QString LightEditors = QStringLiteral("PLMMainEditorUsesLightAppearanceInDarkMode");

// Collects the stored keys that end in Light or Dark. An empty result after a switch shows that
// only plain keys were written and no default was copied into a variant.
QStringList derivedKeys(const QVariantMap& stored)
{
    QStringList keys;
    for (const QString& key : stored.keys()) {
        if (key.endsWith(QLatin1String("Light")) || key.endsWith(QLatin1String("Dark")))
            keys.append(key);
    }
    return keys;
}

} // namespace

// Keeps a controller alive around each test so that changes of appearance and edits are acted
// upon. It is released before the base fixture is torn down.
class AppearancePreferences : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        controller = std::make_unique<PLMPreferencesPanelController>();
    }
    void TearDown() override
    {
        controller.reset();
        PreferencesTest::TearDown();
    }
    // Reads written values only, so an invalid result means that the key was never stored,
    // whatever its registered default is.
    QVariant stored(const QString& key) { return defaults().persistentDomain().value(key); }
    // Edits through the shared UserDefaultsController, where the tests expect a change to be
    // noticed and kept per appearance. The preparations that write to defaults() directly are not
    // meant as edits.
    void edit(const QString& key, const QString& color)
    {
        platform::UserDefaultsController::shared().setValue(key, color);
    }

    std::unique_ptr<PLMPreferencesPanelController> controller;
};

TEST_F(AppearancePreferences, ASwitchRefillsEveryPlainKeyAndCopiesNothingBack)
{
    const QVariantMap registered = defaults().registrationDomain();
    setDarkAppearance(true);
    EXPECT_TRUE(controller->darkModeActive());
    // Covers both lists, the colours and the other preferences. Each plain key must hold a stored
    // copy of its dark default, as stored() does not see registered values.
    for (const QString& name : PLMPreferencesPanelController::appearanceSpecificColorPreferenceNames()
            + PLMPreferencesPanelController::otherAppearanceSpecificPreferencesNames())
        EXPECT_EQ(stored(name), registered.value(PLMDarkAppearanceKey(name))) << name.toStdString();
    EXPECT_EQ(derivedKeys(defaults().persistentDomain()), QStringList());

    setDarkAppearance(false);
    EXPECT_EQ(stored(TextBackground), registered.value(PLMLightAppearanceKey(TextBackground)));
    EXPECT_EQ(stored(QStringLiteral("PLMFullScreenScrollerType")), 0);
    EXPECT_EQ(derivedKeys(defaults().persistentDomain()), QStringList());
}

TEST_F(AppearancePreferences, AnEditIsKeptUnderTheKeyOfTheAppearanceInUse)
{
    setDarkAppearance(true);
    edit(TextBackground, QStringLiteral("0.3 0.3 0.3 1"));
    EXPECT_EQ(stored(PLMDarkAppearanceKey(TextBackground)), QStringLiteral("0.3 0.3 0.3 1"));
    // An edit in the dark leaves the light key unwritten, so the light appearance goes on using
    // its default, which is white here.
    EXPECT_FALSE(stored(PLMLightAppearanceKey(TextBackground)).isValid());

    setDarkAppearance(false);
    EXPECT_EQ(defaults().colorForKey(TextBackground), QColor(Qt::white));
    edit(TextBackground, QStringLiteral("1 1 0.9 1"));
    setDarkAppearance(true);
    // The light edit overwrote the plain key in between, so this value can only have come back
    // from the dark key.
    EXPECT_EQ(stored(TextBackground), QStringLiteral("0.3 0.3 0.3 1"));
    EXPECT_EQ(stored(PLMLightAppearanceKey(TextBackground)), QStringLiteral("1 1 0.9 1"));
}

TEST_F(AppearancePreferences, EditorColoursFollowTheLightEditorsChoice)
{
    const QVariantMap registered = defaults().registrationDomain();
    const struct {
        bool lightEditors;
        const char* editedKeySuffix;
    } cases[] = {{true, "Light"}, {false, "Dark"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lightEditors);
        // Clears the edit of the round before, so that the plain key can be compared with the
        // registered default again.
        removeStoredValues();
        // The choice has to be in place before the switch to dark, because the fill at the switch
        // reads it to pick the variant.
        defaults().setBool(LightEditors, c.lightEditors);
        setDarkAppearance(true);
        const QString shownKey
            = c.lightEditors ? PLMLightAppearanceKey(TitlesBackground) : PLMDarkAppearanceKey(TitlesBackground);
        EXPECT_EQ(stored(TitlesBackground), registered.value(shownKey));

        // The edit is kept where the next fill reads it, so it stays on screen.
        edit(TitlesBackground, QStringLiteral("0.5 0.4 0.3 1"));
        EXPECT_EQ(stored(TitlesBackground + QString::fromLatin1(c.editedKeySuffix)), QStringLiteral("0.5 0.4 0.3 1"));
        // Forces another fill. Had the edit gone under the other suffix, for example Dark while
        // light editors are on, the fill would bring back the default and the edit would vanish
        // from view.
        PLMPreferencesPanelController::updatePreferencesForCurrentAppearance();
        EXPECT_EQ(stored(TitlesBackground), QStringLiteral("0.5 0.4 0.3 1"));
        // Back to light, so that the next round makes a real change to dark.
        setDarkAppearance(false);
    }

    // Changing the choice refills the editor colours at once.
    removeStoredValues();
    setDarkAppearance(true);
    // The appearance stays dark throughout; only the choice changes, and the plain key must move
    // to the dark default and then to the light one.
    platform::UserDefaultsController::shared().setValue(LightEditors, false);
    EXPECT_EQ(stored(TitlesBackground), registered.value(PLMDarkAppearanceKey(TitlesBackground)));
    platform::UserDefaultsController::shared().setValue(LightEditors, true);
    EXPECT_EQ(stored(TitlesBackground), registered.value(PLMLightAppearanceKey(TitlesBackground)));
}

TEST_F(AppearancePreferences, ColoursOfOlderVersionsBecomeLightValuesOnce)
{
    // The controller is released first, so the old values below are put in place without it.
    controller.reset();
    removeStoredValues();
    const QVariantMap colors = PLMPreferencesPanelController::defaultColors();
    const QString notes = QStringLiteral("PLMNotesBackgroundColor");
    const QString corkboard = QStringLiteral("PLMCorkboardBackgroundColor");
    const QString tint = QStringLiteral("PLMLabelTintOpacity");
    defaults().setObject(notes, colors.value(PLMLightAppearanceKey(notes))); // the default: nothing to keep
    defaults().setObject(corkboard, QStringLiteral("0.2 0.4 0.6 1"));
    defaults().setObject(tint, 0.5); // not a colour: always kept
    defaults().setObject(TextBackground, QStringLiteral("0.9 0.9 0.9 1"));
    defaults().setObject(PLMDarkAppearanceKey(TextBackground), QStringLiteral("0 0 0 1")); // already per appearance

    PLMPreferencesPanelController::initializeDefaultPreferences(environmentWith(QStringLiteral("en"), {}));
    // Four cases: a value equal to the light default is dropped, a different colour is copied to
    // the light key, the opacity is copied without a comparison, and a key that already has a dark
    // variant is left alone although its plain value differs from the default.
    EXPECT_FALSE(stored(PLMLightAppearanceKey(notes)).isValid());
    EXPECT_EQ(stored(PLMLightAppearanceKey(corkboard)), QStringLiteral("0.2 0.4 0.6 1"));
    EXPECT_EQ(stored(PLMLightAppearanceKey(tint)), 0.5);
    EXPECT_FALSE(stored(PLMLightAppearanceKey(TextBackground)).isValid());
    EXPECT_EQ(stored(corkboard), QStringLiteral("0.2 0.4 0.6 1")); // the plain key now shows the light value

    // It never runs again.
    defaults().removeObject(PLMLightAppearanceKey(corkboard));
    defaults().setObject(corkboard, QStringLiteral("0.1 0.1 0.1 1"));
    PLMPreferencesPanelController::initializeDefaultPreferences(environmentWith(QStringLiteral("en"), {}));
    EXPECT_FALSE(stored(PLMLightAppearanceKey(corkboard)).isValid());
}

TEST_F(AppearancePreferences, NamesAndSuffixRule)
{
    const QStringList all = PLMPreferencesPanelController::allAppearanceSpecificPreferenceNames();
    // The total is 62. It has to be adjusted whenever a preference gains or loses its light and
    // dark variants.
    EXPECT_EQ(all.size(), 55 + 7);
    // The titles background is kept out of this list because in the dark it depends on the choice
    // of light editors and not on the appearance alone.
    EXPECT_FALSE(PLMPreferencesPanelController::appearanceSpecificColorPreferenceNames().contains(TitlesBackground));
    EXPECT_TRUE(PLMPreferencesPanelController::preferenceNameRequiresAppearanceSpecificSuffix(
        QStringLiteral("PLMFullScreenScrollerType")));
    // Having DarkMode in its name does not give a key variants.
    EXPECT_FALSE(PLMPreferencesPanelController::preferenceNameRequiresAppearanceSpecificSuffix(
        QStringLiteral("PLMDarkModeTextColor")));
    EXPECT_EQ(PLMLightAppearanceKey(TextBackground), QStringLiteral("PLMTextBackgroundColorLight"));
    EXPECT_EQ(PLMDarkAppearanceKey(TextBackground), QStringLiteral("PLMTextBackgroundColorDark"));
}

TEST_F(AppearancePreferences, SystemColoursAreReadFromThePaletteEachTime)
{
    const QString selection = QStringLiteral("PLMTextSelectionColor");
    // The default is a reference to a system colour and not a fixed one, so it is resolved when
    // the colour is read.
    EXPECT_EQ(defaults().objectForKey(selection), QStringLiteral("system:selectedTextBackground"));
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30));
    QApplication::setPalette(palette);
    EXPECT_EQ(defaults().colorForKey(selection), QColor(10, 20, 30));
    // A second, different colour shows that the first result was not remembered: the same key
    // gives 10, 20, 30 and then 200, 100, 0.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(200, 100, 0));
    QApplication::setPalette(palette);
    EXPECT_EQ(defaults().colorForKey(selection), QColor(200, 100, 0));
}
