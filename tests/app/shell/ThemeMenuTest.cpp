// The Themes submenu of the application menu: "Default" and the theme presets as it opens, each loading
// its theme; and what the preferences take from the project in front.
#include "ShellTestSupport.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/preferences/PLMPreferenceFiles.h"
#include "app/preferences/PLMPreferenceFolders.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/shell/PLMAppAppearanceOverride.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

using ThemeMenu = ShellTest;

// Chooses Paper, Midnight and Paper again through the menu's own handlers and reads the colours
// back from the defaults. The plain key follows the appearance in use, while the keys ending in
// Light and Dark hold one colour for each appearance.
TEST_F(ThemeMenu, TheProgramsOwnThemesChangeTheColoursAndTheAppearance)
{
    auto shell = makeShell();
    // The folder goes first, so the themes chosen below come from this installation and not from
    // files of an earlier run.
    QDir(PLMAppDelegate::themesFolderPath(false)).removeRecursively();
    PLMAppDelegate::installThemesIfNecessary();
    platform::Menu* themes = shell->delegate().mainMenu().menu(QStringLiteral("themeMenu"));
    ASSERT_TRUE(themes);
    // The presets are listed when the menu updates, so this has to come after the installation and
    // before a lookup by title.
    themes->update();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    platform::UserDefaultsController& values = platform::UserDefaultsController::shared();
    // Set before the first choice, because Midnight changes the appearance and nothing in this
    // test would answer a warning.
    values.setValue(QStringLiteral("PLMSuppressAppearanceChangeWarning"), true);
    const auto choose = [themes](const char* name) {
        platform::MenuItem* item = themes->itemWithTitle(QString::fromLatin1(name));
        // A failing ASSERT leaves just this lambda: a missing theme is reported by name and the
        // test goes on to its expectations.
        ASSERT_TRUE(item && item->hasHandler()) << name;
        item->handler()(*item);
    };
    const QString background = QStringLiteral("PLMTextBackgroundColor");
    // Compares the three channels, not the alpha. The tolerance of 0.005 is wider than one step of
    // an eight-bit channel, 1/255 or about 0.0039, so rounding passes, while 0.97 against 0.992
    // does not.
    const auto near = [](const QColor& color, double red, double green, double blue) {
        return std::abs(color.redF() - red) < 0.005 && std::abs(color.greenF() - green) < 0.005
            && std::abs(color.blueF() - blue) < 0.005;
    };

    choose("Paper");
    EXPECT_FALSE(JXApplicationAdditions::usesDarkMode());
    EXPECT_TRUE(near(defaults.colorForKey(background), 0.992, 0.984, 0.957))
        << defaults.stringForKey(background).toStdString();
    EXPECT_TRUE(near(defaults.colorForKey(background + QStringLiteral("Light")), 0.992, 0.984, 0.957));
    EXPECT_TRUE(near(defaults.colorForKey(QStringLiteral("PLMBinderBackgroundColor")), 0.97, 0.96, 0.93));

    // A dark theme turns the application dark and colours the dark appearance; the light one keeps Paper's.
    choose("Midnight");
    EXPECT_TRUE(JXApplicationAdditions::usesDarkMode());
    EXPECT_TRUE(near(defaults.colorForKey(background), 0.08, 0.09, 0.12))
        << defaults.stringForKey(background).toStdString();
    EXPECT_TRUE(near(defaults.colorForKey(background + QStringLiteral("Dark")), 0.08, 0.09, 0.12));
    EXPECT_TRUE(near(defaults.colorForKey(background + QStringLiteral("Light")), 0.992, 0.984, 0.957));
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("PLMDarkModeShouldOverrideTextColor")));
    EXPECT_TRUE(near(defaults.colorForKey(QStringLiteral("PLMDarkModeTextColor")), 0.86, 0.87, 0.9));

    // Going back shows that the plain key is no leftover of the last theme: it moves from 0.08,
    // 0.09, 0.12 to Paper's 0.992, 0.984, 0.957.
    choose("Paper");
    EXPECT_FALSE(JXApplicationAdditions::usesDarkMode());
    EXPECT_TRUE(near(defaults.colorForKey(background), 0.992, 0.984, 0.957));

    // The defaults and the appearance are shared with other tests, so both are put back. keys()
    // gives a list of its own, which keeps the loop valid while values are cleared, and an invalid
    // QVariant stands for no value. The last call follows the clearing so that it works from the
    // cleared defaults.
    PLMAppAppearanceOverride::ensureAppAppearance(QString());
    for (const QString& key : defaults.persistentDomain().keys()) {
        if (key.startsWith(QLatin1String("PLM")))
            values.setValue(key, QVariant());
    }
    PLMPreferencesPanelController::updatePreferencesForCurrentAppearance();
}

TEST_F(ThemeMenu, ListsThePresetsAsItOpensAndLoadsTheChosenTheme)
{
    auto shell = makeShell();
    PLMMainMenu& menu = shell->delegate().mainMenu();
    platform::Menu* themes = menu.menu(QStringLiteral("themeMenu"));
    ASSERT_TRUE(themes);
    const QString presets = PLMPreferenceFiles::presetsFolderPath(true);
    ASSERT_FALSE(presets.isEmpty());
    // Without any preset file the first list expected below has neither a preset nor "Default";
    // "Default" appears together with the first preset.
    for (const QString& name : QDir(presets).entryList(QDir::Files))
        QFile::remove(QDir(presets).filePath(name));
    const auto titles = [themes] {
        QStringList list;
        for (platform::MenuItem* item : themes->items())
            list.append(item->isSeparator() ? QStringLiteral("-") : item->title());
        return list;
    };
    themes->update();
    EXPECT_EQ(titles(), (QStringList {"-", "Save Theme...", "Import Themes..."}));

    const QString key = QStringLiteral("PLMTextBackgroundColor");
    platform::UserDefaultsController& values = platform::UserDefaultsController::shared();
    // Both values have to be in place before the preset is saved, since it takes its colour from
    // the current preferences.
    values.setValue(QStringLiteral("PLMPreferencesThemeIncludesMainColors"), true);
    values.setValue(key, QStringLiteral("0.8 0.7 0.6 1"));
    ASSERT_TRUE(PLMPreferenceFiles::saveThemePreset(QStringLiteral("Sepia")));
    // White replaces the saved colour, so 0.8 0.7 0.6 1 can come back only through the preset's
    // handler.
    values.setValue(key, QStringLiteral("1 1 1 1"));
    themes->update();
    themes->update(); // opening twice lists each preset once
    EXPECT_EQ(titles(), (QStringList {"Default", "Sepia", "-", "Save Theme...", "Import Themes..."}));
    platform::MenuItem* sepia = themes->itemWithTitle(QStringLiteral("Sepia"));
    ASSERT_TRUE(sepia && sepia->hasHandler());
    sepia->handler()(*sepia);
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey(key), QStringLiteral("0.8 0.7 0.6 1"));
    // The preset's file is its name with the extension ptheme. It goes together with both values,
    // so that other tests do not meet them.
    QFile::remove(QDir(presets).filePath(QStringLiteral("Sepia.ptheme")));
    values.setValue(key, QVariant());
    values.setValue(QStringLiteral("PLMPreferencesThemeIncludesMainColors"), QVariant());
}

TEST_F(ThemeMenu, TheProjectInFrontGivesItsEditorWidthCompositionSettingsAndThemeNotice)
{
    // The project has to exist on disk before the shell is launched with its path.
    const QString path = makeProject(QStringLiteral("Front"));
    auto shell = makeShell(true);
    shell->launch({path});
    const std::shared_ptr<PLMProjectPort> project
        = PLMDocumentController::frontmostProject(shell->documentController());
    ASSERT_TRUE(project);
    const auto window = std::dynamic_pointer_cast<PLMMainWindowController>(
        PLMProjectMainWindowPort::of(*project).mainWindowController());
    ASSERT_TRUE(window);
    // Shown and its events handled before measuring, so that the layout has run and the editor has
    // a real width. A width of 0 would make the comparison with the stored value say nothing.
    window->window()->show();
    QCoreApplication::processEvents();

    const double width = window->currentEditorWidth();
    EXPECT_GT(width, 0);
    ASSERT_TRUE(PLMPreferenceFolders::setEditorWidthToCurrent());
    EXPECT_EQ(platform::UserDefaults::standard().doubleForKey(QStringLiteral("PLMDesiredEditorWidth")), width);

    // A reference to the project's own settings: what the four setters change is what
    // useCurrentFullScreenSettings picks up afterwards.
    PLMTextEditorSettingsManager& text
        = PLMProjectDisplayPort::of(*project).crossPlatformUIStates().fullScreenTextEditorSettingsManager();
    text.setTextScaleFactor(1.5);
    text.setUsesTypewriterScrolling(true);
    text.setWrapsToPage(true);
    text.setUsesFacingPages(false);
    ASSERT_TRUE(PLMPreferenceFolders::useCurrentFullScreenSettings());
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The zoom is stored in whole percent: a scale factor of 1.5 becomes 150.
    EXPECT_EQ(defaults.integerForKey(QStringLiteral("PLMFullScreenDefaultTextZoom")), 150);
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("PLMFullScreenUseTypewriterModeInNewProjects")));
    EXPECT_TRUE(defaults.boolForKey(QStringLiteral("PLMFullScreenUsesPageLayoutInNewProjects")));
    EXPECT_FALSE(defaults.boolForKey(QStringLiteral("PLMFullScreenPageLayoutUsesFacingPagesInNewProjects")));

    // A theme of composition-mode settings only says so over the project's window.
    if (QLabel* field = JXNotificationPanel::sharedMessageField())
        field->clear();
    // One composition-mode key with the value it already has is enough. The notice depends on
    // which keys the theme holds, not on whether a value changes.
    const QString key = PLMPreferenceFiles::fullScreenThemePreferenceKeys().first();
    ASSERT_TRUE(PLMPreferenceFiles::loadPreferences_isTheme(QVariantMap {{key, defaults.objectForKey(key)}}, true));
    // Fetched again, as the shared field may not have existed yet when it was cleared above.
    // Clearing it made sure that the text read here is a new one.
    QLabel* message = JXNotificationPanel::sharedMessageField();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral("Composition mode theme updated."));
    // Takes back the five values that the width and the composition settings stored in the shared
    // defaults.
    for (const QString& name : {QStringLiteral("PLMDesiredEditorWidth"), QStringLiteral("PLMFullScreenDefaultTextZoom"),
             QStringLiteral("PLMFullScreenUseTypewriterModeInNewProjects"),
             QStringLiteral("PLMFullScreenUsesPageLayoutInNewProjects"),
             QStringLiteral("PLMFullScreenPageLayoutUsesFacingPagesInNewProjects")})
        platform::UserDefaultsController::shared().setValue(name, QVariant());
}
