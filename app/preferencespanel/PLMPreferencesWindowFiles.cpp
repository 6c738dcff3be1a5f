// The preferences window's Manage menu: preference and theme files, their presets and the default theme.
#include "app/preferences/PLMPreferenceFiles.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"

#include "framework/controls/JXSavePaths.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Localized.h"

#include <QAction>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace plmpreferenceswindowfiles {

// Returns the trimmed name, and an empty string only when the dialog is cancelled, so callers can
// take empty as "do nothing". A blank entry does not end the loop: "  Draft " returns "Draft",
// while "   " shows the panel and then asks again with an empty field.
QString askForPresetName(QWidget* parent, const QString& title, const QString& emptyMessage, const QString& emptyInfo)
{
    for (;;) {
        bool ok = false;
        const QString name
            = QInputDialog::getText(parent, title, platform::localized("Name:"), QLineEdit::Normal, {}, &ok);
        if (!ok)
            return {};
        if (!name.trimmed().isEmpty())
            return name.trimmed();
        JXRunAlertPanel(emptyMessage, emptyInfo, {}, {}, {}, {});
    }
}

} // namespace plmpreferenceswindowfiles

using namespace plmpreferenceswindowfiles;

void PLMPreferencesWindow::buildManageMenu()
{
    // The hooks are one shared object, so assigning them here replaces what was set before. They
    // go in before the menu is filled, so a load started from it finds both in place.
    PLMPreferenceFiles::LoadHooks& hooks = PLMPreferenceFiles::LoadHooks::shared();
    // The font choosers would write back what they show while a file's fonts come in.
    hooks.willLoad = [this] { removeFontBindings(); };
    // Undoes what willLoad took away: the font choosers are bound again once the new values are
    // in, and then the controls that have no binding are refreshed by hand, since nothing else
    // tells them about the load.
    hooks.didLoad = [this] {
        setUpFontBindings();
        updateUnboundControls();
    };
    // The empty expanding widget takes the toolbar's spare width and so pushes the button to its
    // far end.
    auto* spacer = new QWidget(m_toolbar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolbar->addWidget(spacer);
    auto* button = new QToolButton(m_toolbar);
    button->setObjectName(QStringLiteral("managePopUpButton"));
    button->setText(platform::localized("Manage"));
    button->setPopupMode(QToolButton::InstantPopup);
    m_manageMenu = new QMenu(button);
    button->setMenu(m_manageMenu);
    // The menu is filled again at each opening, because presets can be saved or deleted while the
    // window stays open. The call at the end of this method gives it its actions before the first
    // opening.
    QObject::connect(m_manageMenu, &QMenu::aboutToShow, m_manageMenu, [this] { fillManageMenu(); });
    m_toolbar->addWidget(button);
    fillManageMenu();
}

// Rebuilds the whole menu from the presets found now, so no other method has to keep it in step
// after a save or delete. Needs m_manageMenu, which buildManageMenu() sets first.
void PLMPreferencesWindow::fillManageMenu()
{
    QMenu* menu = m_manageMenu;
    menu->clear();
    QWidget* parent = m_window.get();
    menu->addAction(platform::localized("Load Preferences..."), menu, [parent] {
        // A cancelled dialog gives an empty path, and then nothing is loaded. The filter names the
        // suffix in both cases, so files spelled either way are listed.
        const QString path = QFileDialog::getOpenFileName(
            parent, platform::localized("Load Preferences"), {}, platform::localized("Preferences (*.prefs *.PREFS)"));
        if (!path.isEmpty())
            PLMPreferenceFiles::loadPreferencesFromFile_isTheme(path, false);
    });
    menu->addAction(platform::localized("Save Preferences..."), menu, [parent] {
        const QString path = JXSavePaths::askForSavePath(parent, platform::localized("Save Preferences"),
            QStringLiteral("Preferences.prefs"), platform::localized("Preferences (*.prefs)"),
            QStringLiteral(".prefs"));
        if (path.isEmpty())
            return;
        PLMPreferenceFiles::savePreferencesToPath(path);
    });
    menu->addAction(platform::localized("Save Preferences as Preset..."), menu, [parent] {
        const QString name = askForPresetName(parent, platform::localized("Save Preferences as Preset"),
            platform::localized("Please enter a name for the preset."),
            platform::localized("You must enter a title for this preset in order for it to be saved."));
        if (!name.isEmpty())
            PLMPreferenceFiles::savePreferencesPreset(name);
    });
    const QStringList presets = PLMPreferenceFiles::preferencePresetNamesFromDisk();
    // With no presets both submenus are left out instead of being shown empty.
    if (!presets.isEmpty()) {
        QMenu* load = menu->addMenu(platform::localized("Load Preferences Preset"));
        QMenu* remove = menu->addMenu(platform::localized("Delete Preferences Preset"));
        for (const QString& name : presets) {
            // The name is captured by value: the action runs long after the loop variable is gone.
            // The false here and below picks the preference presets; the theme submenus pass true.
            load->addAction(name, load, [name] { PLMPreferenceFiles::loadPreset(name, false); });
            remove->addAction(name, remove, [name] { PLMPreferenceFiles::deletePreset(name, false); });
        }
    }
    menu->addSeparator();
    menu->addAction(platform::localized("Load Theme..."), menu, [parent] {
        const QString path = QFileDialog::getOpenFileName(
            parent, platform::localized("Load Theme"), {}, platform::localized("Themes (*.ptheme *.PTHEME)"));
        if (!path.isEmpty())
            PLMPreferenceFiles::loadPreferencesFromFile_isTheme(path, true);
    });
    menu->addAction(platform::localized("Save Theme..."), menu, [parent] {
        const QString path = JXSavePaths::askForSavePath(parent, platform::localized("Save Theme"),
            QStringLiteral("Theme.ptheme"), platform::localized("Themes (*.ptheme)"), QStringLiteral(".ptheme"));
        if (path.isEmpty())
            return;
        PLMPreferenceFiles::saveThemeToPath(path);
    });
    menu->addAction(platform::localized("Save Theme as Preset..."), menu, [parent] {
        // Tested before the name is asked for, so that nobody types a name for a theme that would
        // hold no settings.
        if (PLMPreferenceFiles::themePreferencesAreAllUnticked()) {
            JXRunAlertPanel(platform::localized("The theme is currently empty."),
                platform::localized("Please select some settings to be saved into the theme."), {}, {}, {}, {});
            return;
        }
        const QString name = askForPresetName(parent, platform::localized("Save Theme as Preset"),
            platform::localized("Please enter a name for the theme."),
            platform::localized("You must enter a title for this theme in order for it to be saved."));
        if (!name.isEmpty())
            PLMPreferenceFiles::saveThemePreset(name);
    });
    const QList<PLMPreferenceFiles::ThemeMenuItem> themes = PLMPreferenceFiles::themeMenuItems();
    if (!themes.isEmpty()) {
        QMenu* load = menu->addMenu(platform::localized("Load Theme Preset"));
        QMenu* remove = menu->addMenu(platform::localized("Delete Theme Preset"));
        for (const PLMPreferenceFiles::ThemeMenuItem& item : themes) {
            // An empty preset name marks the default theme. That entry loads through
            // loadDefaultTheme() and gets no line in the delete submenu, so a list with the
            // default and one preset "Night" gives two load entries and one delete entry.
            const QString name = item.presetName;
            load->addAction(item.title, load, [name] {
                if (name.isEmpty())
                    PLMPreferenceFiles::loadDefaultTheme();
                else
                    PLMPreferenceFiles::loadPreset(name, true);
            });
            if (!name.isEmpty())
                remove->addAction(name, remove, [name] { PLMPreferenceFiles::deletePreset(name, true); });
        }
    } else {
        // Without any theme items there are no submenus, so the default theme gets an entry of its
        // own and stays within reach.
        menu->addAction(
            platform::localized("Load Default Theme"), menu, [] { PLMPreferenceFiles::loadDefaultTheme(); });
    }
}
