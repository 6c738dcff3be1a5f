// Preference and theme files: what a saved file holds (read by Python's plistlib), loading in either
// appearance, the keys a file from elsewhere may not set, older archived values, presets and the theme menu.
#include "PreferencesTestSupport.h"

#include "app/preferences/PLMPreferenceFiles.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaultsController.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace preferencestest;

namespace preferencefilestest {

// Saves, loads and lists preference and theme files and checks both the files and the defaults
// that result. The fixture replaces the load hooks and the alert presenter with recorders, so a
// test chooses the answer to an appearance change and can count the questions. A round trip sets
// values under a chosen appearance, saves, clears the store, loads and reads defaults().
// Appearance comes first in each step, because it decides which variant a plain key stands for.
const QString Background = QStringLiteral("PLMTextBackgroundColor");
const QString SeparatorType = QStringLiteral("PLMPlumeningsSeparatorType");
const QString BackupPath = QStringLiteral("PLMAutomaticBackupPath");

// Python's own reading of a property list: each key with the type name of its value.
const char* const PlistTypes = R"(
import json, plistlib, sys
with open(sys.argv[1], 'rb') as f:
    data = plistlib.load(f)
print(json.dumps({k: type(v).__name__ for k, v in data.items()}))
)";

} // namespace preferencefilestest

using namespace preferencefilestest;

// The hooks and the presenter are shared by the whole process and hold callbacks that capture this
// fixture, so they have to be taken out again before the object goes away.
class PreferenceFiles : public PreferencesTest {
protected:
    void SetUp() override
    {
        PreferencesTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        controller = std::make_unique<PLMPreferencesPanelController>();
        PLMPreferenceFiles::LoadHooks& hooks = PLMPreferenceFiles::LoadHooks::shared();
        // Drops whatever callbacks were installed before, so that hooks not set below stay empty.
        hooks = {};
        // Reads allowAppearanceChange when it is called, so a test can change the answer between
        // two loads.
        hooks.confirmAppearanceChange = [this] {
            ++appearanceQuestions;
            return allowAppearanceChange;
        };
        // An empty name is recorded but leaves the appearance alone; "dark" switches to dark and
        // other names to light.
        hooks.ensureAppAppearance = [this](const QString& name) {
            appearanceAsked = name;
            if (!name.isEmpty())
                setDarkAppearance(name == QLatin1String("dark"));
        };
        // setPresenter hands back the presenter it replaces, which is kept for TearDown. The
        // replacement notes the message and returns at once, so no dialog holds up the test.
        previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            return platform::Alert::Response {};
        });
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: callbacks into this object go first, then the controller, and
        // the base fixture last.
        platform::Alert::setPresenter(previousPresenter);
        PLMPreferenceFiles::LoadHooks::shared() = {};
        controller.reset();
        PreferencesTest::TearDown();
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    // Goes through the shared controller and not through defaults(), so that a value for a plain
    // appearance key is also filed under the current appearance's key.
    void set(const QString& key, const QVariant& value)
    {
        platform::UserDefaultsController::shared().setValue(key, value);
    }
    // An unreadable file gives an empty map, so a check that a key is absent means something only
    // beside one that finds another key.
    QVariantMap readFile(const QString& file)
    {
        const std::optional<QVariant> read = platform::readPropertyListFile(file);
        return read ? read->toMap() : QVariantMap();
    }

    // The folder is deleted together with this object, and GoogleTest makes a new fixture object
    // for each test, so files do not carry over.
    QTemporaryDir folder;
    std::unique_ptr<PLMPreferencesPanelController> controller;
    platform::Alert::Presenter previousPresenter;
    QStringList alerts;
    int appearanceQuestions = 0;
    bool allowAppearanceChange = true;
    // Tells "never asked" from "asked with an empty name", which is what a SystemDefault theme
    // leads to.
    QString appearanceAsked = QStringLiteral("<none>");
};

TEST_F(PreferenceFiles, APreferenceFileHoldsLightUnderThePlainNameAndDarkBesideIt)
{
    REQUIRE_TOOL("python3");
    set(Background, QStringLiteral("0.9 0.9 0.8 1"));
    // The same key is set once in each appearance, which gives it two variants: 0.9 0.9 0.8 for
    // light and 0.1 0.1 0.2 for dark.
    setDarkAppearance(true);
    set(Background, QStringLiteral("0.1 0.1 0.2 1"));
    set(QStringLiteral("PLMBinderRowSpacing"), 3.5);
    const QString file = path(QStringLiteral("All.prefs"));
    ASSERT_TRUE(PLMPreferenceFiles::savePreferencesToPath(file));

    const testtools::ToolResult types
        = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(PlistTypes), file});
    ASSERT_EQ(types.exitCode, 0) << types.standardError.toStdString();
    const QJsonObject byKey = QJsonDocument::fromJson(types.standardOutput).object();
    EXPECT_EQ(byKey.value(Background).toString(), QStringLiteral("str"));
    EXPECT_EQ(byKey.value(Background + QStringLiteral("Dark")).toString(), QStringLiteral("str"));
    EXPECT_FALSE(byKey.contains(Background + QStringLiteral("Light")));
    EXPECT_EQ(byKey.value(QStringLiteral("PLMBinderRowSpacing")).toString(), QStringLiteral("float"));
    EXPECT_EQ(byKey.value(QStringLiteral("PLMIndexCardTheme")).toString(), QStringLiteral("int"));
    EXPECT_EQ(byKey.value(QStringLiteral("PLMCorkboardDrawsShadows")).toString(), QStringLiteral("bool"));
    const QVariantMap saved = readFile(file);
    // The file was saved in the dark, when the live plain key stood for the dark value, yet its
    // plain name has to carry the light one.
    EXPECT_EQ(saved.value(Background), QStringLiteral("0.9 0.9 0.8 1"));
    EXPECT_EQ(saved.value(Background + QStringLiteral("Dark")), QStringLiteral("0.1 0.1 0.2 1"));

    // Loaded on a fresh slate, in the light: both variants come back and the plain key shows the light one.
    setDarkAppearance(false);
    // With the store emptied, the values checked after loading can only have come from the file.
    removeStoredValues();
    ASSERT_TRUE(PLMPreferenceFiles::loadPreferencesFromFile_isTheme(file, false));
    EXPECT_EQ(defaults().objectForKey(PLMLightAppearanceKey(Background)), QStringLiteral("0.9 0.9 0.8 1"));
    EXPECT_EQ(defaults().objectForKey(PLMDarkAppearanceKey(Background)), QStringLiteral("0.1 0.1 0.2 1"));
    EXPECT_EQ(defaults().objectForKey(Background), QStringLiteral("0.9 0.9 0.8 1"));
    EXPECT_EQ(defaults().doubleForKey(QStringLiteral("PLMBinderRowSpacing")), 3.5);
}

TEST_F(PreferenceFiles, ADarkThemeSwitchesALightApplicationToDarkOnlyWhenAllowed)
{
    setDarkAppearance(true);
    set(Background, QStringLiteral("0.2 0.1 0.1 1"));
    const QString file = path(QStringLiteral("Night.ptheme"));
    ASSERT_TRUE(PLMPreferenceFiles::saveThemeToPath(file));
    const QVariantMap saved = readFile(file);
    EXPECT_EQ(saved.value(QStringLiteral("AppAppearance")), QStringLiteral("Dark"));
    // A theme keeps one appearance: its plain name holds the dark value, and AppAppearance says
    // which appearance that is. A preference file would put the light value there.
    EXPECT_EQ(saved.value(Background), QStringLiteral("0.2 0.1 0.1 1"));
    EXPECT_TRUE(saved.contains(QStringLiteral("PLMDarkModeTextColor")));
    EXPECT_FALSE(saved.contains(SeparatorType)); // not chosen by default

    setDarkAppearance(false);
    removeStoredValues();
    allowAppearanceChange = false;
    EXPECT_FALSE(PLMPreferenceFiles::loadPreferencesFromFile_isTheme(file, true));
    EXPECT_EQ(appearanceQuestions, 1);
    // A refusal has to come before the first write; not a single key of the theme may have been
    // stored.
    EXPECT_TRUE(defaults().persistentDomain().isEmpty());
    EXPECT_FALSE(PLMPreferencesPanelController::isDarkAppearance());

    allowAppearanceChange = true;
    ASSERT_TRUE(PLMPreferenceFiles::loadPreferencesFromFile_isTheme(file, true));
    // The file spells the appearance "Dark", while the hook receives it in lower case.
    EXPECT_EQ(appearanceAsked, QStringLiteral("dark"));
    EXPECT_TRUE(PLMPreferencesPanelController::isDarkAppearance());
    EXPECT_EQ(defaults().objectForKey(PLMDarkAppearanceKey(Background)), QStringLiteral("0.2 0.1 0.1 1"));
    EXPECT_EQ(defaults().objectForKey(Background), QStringLiteral("0.2 0.1 0.1 1"));
    // The appearance entry steers the loading and is not itself a preference to be stored.
    EXPECT_FALSE(defaults().persistentDomain().contains(QStringLiteral("AppAppearance")));

    // "SystemDefault" follows the system without asking.
    QVariantMap system = saved;
    system.insert(QStringLiteral("AppAppearance"), QStringLiteral("SystemDefault"));
    setDarkAppearance(false);
    ASSERT_TRUE(PLMPreferenceFiles::loadPreferences_isTheme(system, true));
    // The count is still 2, from the refused and the allowed load above, so this load asked
    // nothing.
    EXPECT_EQ(appearanceQuestions, 2);
    EXPECT_EQ(appearanceAsked, QString());
}

TEST_F(PreferenceFiles, FilesFromElsewhereSetOnlyTheKeysTheirKindMay)
{
    const QString backups = defaults().stringForKey(BackupPath);
    // The folder has to exist: its path is refused below when it comes from a theme, and that must
    // be due to the key and not to a missing folder.
    QDir(folder.path()).mkdir(QStringLiteral("elsewhere"));
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    const QVariantMap theme {{Background, QStringLiteral("0.5 0.5 0.5 1")}, {BackupPath, elsewhere},
        {QStringLiteral("PLMBackupOnClose"), false}, {QStringLiteral("SomethingElse"), 1}};
    // Keys that a theme may not set are passed over silently; the load still succeeds and applies
    // the background.
    ASSERT_TRUE(PLMPreferenceFiles::loadPreferences_isTheme(theme, true));
    EXPECT_EQ(defaults().objectForKey(PLMLightAppearanceKey(Background)), QStringLiteral("0.5 0.5 0.5 1"));
    EXPECT_EQ(defaults().stringForKey(BackupPath), backups);
    EXPECT_FALSE(defaults().persistentDomain().contains(QStringLiteral("PLMBackupOnClose")));
    EXPECT_FALSE(defaults().persistentDomain().contains(QStringLiteral("SomethingElse")));

    // A preference file sets registered keys (a backup folder only when it exists here), nothing else.
    const QVariantMap prefs {{BackupPath, elsewhere},
        {QStringLiteral("PLMScratchPadNotesFolderPath"), "/nowhere/at/all"}, {QStringLiteral("SomethingElse"), 1},
        {Background + QStringLiteral("Dark"), QStringLiteral("0 0 0.1 1")}};
    // The same backup path is accepted from a preference file, while the notes folder, which does
    // not exist, is left out without failing the load.
    ASSERT_TRUE(PLMPreferenceFiles::loadPreferences_isTheme(prefs, false));
    EXPECT_EQ(defaults().stringForKey(BackupPath), elsewhere);
    EXPECT_FALSE(defaults().persistentDomain().contains(QStringLiteral("PLMScratchPadNotesFolderPath")));
    EXPECT_FALSE(defaults().persistentDomain().contains(QStringLiteral("SomethingElse")));
    EXPECT_EQ(defaults().objectForKey(PLMDarkAppearanceKey(Background)), QStringLiteral("0 0 0.1 1"));
}

TEST_F(PreferenceFiles, OlderArchivedColoursAndFontsAreReadIntoTheStoredForms)
{
    // The length of 10 is given so that the closing zero byte becomes part of the data; without it
    // QByteArray would stop before that byte.
    platform::KeyedArchivedObject rgb {{QStringLiteral("NSColor"), QStringLiteral("NSObject")},
        {{QStringLiteral("NSColorSpace"), 1}, {QStringLiteral("NSRGB"), QByteArray("1 0.5 0 1\0", 10)}}};
    platform::KeyedArchivedObject white {{QStringLiteral("NSColor"), QStringLiteral("NSObject")},
        {{QStringLiteral("NSColorSpace"), 3}, {QStringLiteral("NSWhite"), QByteArray("0.25")}}};
    platform::KeyedArchivedObject font {{QStringLiteral("NSFont"), QStringLiteral("NSObject")},
        {{QStringLiteral("NSName"), QStringLiteral("Courier")}, {QStringLiteral("NSSize"), 13.0}}};
    platform::KeyedArchivedObject other {{QStringLiteral("NSGradient"), QStringLiteral("NSObject")}, {}};
    const auto archive = [](const platform::KeyedArchivedObject& object) {
        return platform::KeyedArchiver::archivedDataWithRootObject(
            object.toVariant(), platform::PropertyListFormat::Binary);
    };
    // QColor keeps 16 bits per channel: 0.5 becomes 32768 of 65535, which is written as 0.500008.
    // In the same way 0.25 becomes 16384 of 65535, or 0.250004.
    EXPECT_EQ(PLMPreferenceFiles::valueInStoredForm(Background, archive(rgb)), QStringLiteral("1 0.500008 0 1"));
    EXPECT_EQ(PLMPreferenceFiles::valueInStoredForm(Background, archive(white)),
        QStringLiteral("0.250004 0.250004 0.250004 1"));
    const QVariantMap fontValue
        = PLMPreferenceFiles::valueInStoredForm(QStringLiteral("PLMBinderFont"), archive(font)).toMap();
    EXPECT_EQ(fontValue.value(QStringLiteral("PostScriptName")), QStringLiteral("Courier"));
    EXPECT_EQ(fontValue.value(QStringLiteral("Size")).toDouble(), 13.0);
    // An archive of another class and bytes that are no archive both come back unchanged, so a
    // value that cannot be converted is not lost.
    const QByteArray kept = archive(other);
    EXPECT_EQ(PLMPreferenceFiles::valueInStoredForm(Background, kept), kept);
    EXPECT_EQ(PLMPreferenceFiles::valueInStoredForm(Background, QByteArray("plain")), QByteArray("plain"));
}

TEST_F(PreferenceFiles, EmptyThemesAreRefusedAndTheDefaultThemeKeepsTheSeparators)
{
    for (const QString& flag : PLMPreferenceFiles::themeSelectionFlags())
        set(flag, false);
    const QString file = path(QStringLiteral("Empty.ptheme"));
    EXPECT_FALSE(PLMPreferenceFiles::saveThemeToPath(file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(alerts, QStringList {"Empty theme could not be saved."});
    // The order of these three lines matters, because the question has a side effect: it answers
    // true once and ticks the main colours again, so asking a second time gives false.
    EXPECT_TRUE(PLMPreferenceFiles::themePreferencesAreAllUnticked());
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("PLMPreferencesThemeIncludesMainColors")));
    EXPECT_FALSE(PLMPreferenceFiles::themePreferencesAreAllUnticked());

    set(SeparatorType, 3);
    set(Background, QStringLiteral("0.3 0.3 0.3 1"));
    ASSERT_TRUE(PLMPreferenceFiles::loadDefaultTheme());
    // The separator type is not among the default theme's values, so the 3 stays while the
    // background returns to its light default.
    EXPECT_EQ(defaults().integerForKey(SeparatorType), 3);
    EXPECT_EQ(defaults().objectForKey(Background),
        PLMPreferencesPanelController::defaultColors().value(PLMLightAppearanceKey(Background)));

    // A theme file that is no dictionary loads the default theme; such a preference file changes nothing.
    set(Background, QStringLiteral("0.3 0.3 0.3 1"));
    QFile broken(path(QStringLiteral("Broken.prefs")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<plist><array><string>x</string></array></plist>");
    // Writes are buffered, so the file has to be closed before the loader opens it by name.
    broken.close();
    EXPECT_FALSE(PLMPreferenceFiles::loadPreferencesFromFile_isTheme(broken.fileName(), false));
    EXPECT_EQ(defaults().objectForKey(Background), QStringLiteral("0.3 0.3 0.3 1"));
    EXPECT_TRUE(PLMPreferenceFiles::loadPreferencesFromFile_isTheme(broken.fileName(), true));
    EXPECT_EQ(defaults().objectForKey(Background),
        PLMPreferencesPanelController::defaultColors().value(PLMLightAppearanceKey(Background)));
    EXPECT_EQ(defaults().integerForKey(SeparatorType), 3);
}

TEST_F(PreferenceFiles, PresetsAreListedInTheThemeMenuAndDeleted)
{
    const QString presets = PLMPreferenceFiles::presetsFolderPath(true);
    ASSERT_FALSE(presets.isEmpty());
    // Presets live in a folder outside this test's temporary one, so those already there are
    // removed to make the counts below hold.
    for (const QString& name : QDir(presets).entryList(QDir::Files))
        QFile::remove(QDir(presets).filePath(name));
    // Without presets the menu is entirely empty; the Default entry appears only together with at
    // least one preset.
    EXPECT_TRUE(PLMPreferenceFiles::themeMenuItems().isEmpty());

    ASSERT_TRUE(PLMPreferenceFiles::saveThemePreset(QStringLiteral("Paper")));
    setDarkAppearance(true);
    ASSERT_TRUE(PLMPreferenceFiles::saveThemePreset(QStringLiteral("../Night")));
    ASSERT_TRUE(PLMPreferenceFiles::savePreferencesPreset(QStringLiteral("mine")));
    ASSERT_TRUE(PLMPreferenceFiles::savePreferencesPreset(QStringLiteral("All")));
    EXPECT_EQ(PLMPreferenceFiles::preferencePresetNamesFromDisk(), (QStringList {"All", "mine"}));
    const QList<PLMPreferenceFiles::ThemeMenuItem> items = PLMPreferenceFiles::themeMenuItems();
    // Two theme presets and the Default entry. The two preference presets saved above do not
    // appear here.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].title, QStringLiteral("Default"));
    EXPECT_EQ(items[0].iconName, QStringLiteral("ThemeBlankIcon"));
    EXPECT_EQ(items[1].title, QStringLiteral("Night")); // no path in a preset's name
    // The icon follows the appearance a preset was saved in: Night was saved in the dark, Paper in
    // the light. Night comes before Paper although it was saved later.
    EXPECT_EQ(items[1].iconName, QStringLiteral("CrescentMoonTemplate"));
    EXPECT_EQ(items[2].title, QStringLiteral("Paper"));
    EXPECT_EQ(items[2].iconName, QStringLiteral("ThemeBlankIcon"));

    // Replacing a preset asks first (the presenter answers OK).
    alerts.clear();
    ASSERT_TRUE(PLMPreferenceFiles::saveThemePreset(QStringLiteral("Paper")));
    EXPECT_EQ(alerts, QStringList {"Overwrite existing theme?"});
    EXPECT_TRUE(PLMPreferenceFiles::deletePreset(QStringLiteral("Paper"), true));
    // The file is gone after the first call, so deleting it again reports false.
    EXPECT_FALSE(PLMPreferenceFiles::deletePreset(QStringLiteral("Paper"), true));
    EXPECT_EQ(PLMPreferenceFiles::themeMenuItems().size(), 2);
}
