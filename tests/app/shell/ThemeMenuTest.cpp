// The Themes submenu of the application menu: "Default" and the theme presets as it opens, each loading
// its theme.
#include "ShellTestSupport.h"

#include "app/preferences/PLMPreferenceFiles.h"
#include "app/shell/PLMMainMenu.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UserDefaultsController.h"

#include <QDir>
#include <QFile>

using ThemeMenu = ShellTest;

TEST_F(ThemeMenu, ListsThePresetsAsItOpensAndLoadsTheChosenTheme)
{
    auto shell = makeShell();
    PLMMainMenu& menu = shell->delegate().mainMenu();
    platform::Menu* themes = menu.menu(QStringLiteral("themeMenu"));
    ASSERT_TRUE(themes);
    const QString presets = PLMPreferenceFiles::presetsFolderPath(true);
    ASSERT_FALSE(presets.isEmpty());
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
    values.setValue(QStringLiteral("PLMPreferencesThemeIncludesMainColors"), true);
    values.setValue(key, QStringLiteral("0.8 0.7 0.6 1"));
    ASSERT_TRUE(PLMPreferenceFiles::saveThemePreset(QStringLiteral("Sepia")));
    values.setValue(key, QStringLiteral("1 1 1 1"));
    themes->update();
    themes->update(); // opening twice lists each preset once
    EXPECT_EQ(titles(), (QStringList {"Default", "Sepia", "-", "Save Theme...", "Import Themes..."}));
    platform::MenuItem* sepia = themes->itemWithTitle(QStringLiteral("Sepia"));
    ASSERT_TRUE(sepia && sepia->hasHandler());
    sepia->handler()(*sepia);
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey(key), QStringLiteral("0.8 0.7 0.6 1"));
    QFile::remove(QDir(presets).filePath(QStringLiteral("Sepia.ptheme")));
    values.setValue(key, QVariant());
    values.setValue(QStringLiteral("PLMPreferencesThemeIncludesMainColors"), QVariant());
}
