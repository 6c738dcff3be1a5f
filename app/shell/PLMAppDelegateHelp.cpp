// The Help menu, the application-wide panels, themes and the Quick Look preview of the application delegate.
#include "app/document/PLMTextEditorSettingsManager.h"
#include "app/commands/PLMApplicationCommandIds.h"
#include "app/ports/PLMProjectBackupsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/preferences/PLMPreferenceFiles.h"
#include "app/preferences/PLMPreferenceFolders.h"
#include "app/shell/PLMAppAppearanceOverride.h"
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMAuthorizedPathsPanelController.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMNewsletterPanelController.h"
#include "app/shell/PLMQuickLookPreviewPanel.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/shell/PLMShellPreferences.h"
#include "app/shell/PLMStylesPanelSupport.h"
#include "app/shell/PLMWebPages.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/controls/JXSavePaths.h"
#include "framework/controls/PLMHelpViewer.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/styles/JXStylesPanelController.h"
#include "framework/text/JXTextViewAdditions.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/WindowController.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourceBundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>

#include <functional>

namespace plmappdelegatehelp {

// Connects the application's help, panel, backup and theme commands to the delegate's methods.
// Panels are reached either through controllers held or shared here, or through the panel hooks,
// which are looked up at the moment of use and may be empty. The theme part gives the preferences
// code callbacks that read the frontmost project, rebuilds the list of themes in the menu on each
// update, and copies theme files into the user's support folder. Methods that depend on a project,
// a file or a hook check for it first and then do nothing, beep or show an alert.
const QString ContextualHelp = QStringLiteral("ContextualHelp");

// The one launcher shared by the whole program, built on first use. It is returned by reference so
// that setApplicationLauncher can replace it and openBibliographyManager can read it; while it is
// empty, the desktop's own launching is used.
PLMAppDelegate::ApplicationLauncher& applicationLauncher()
{
    static PLMAppDelegate::ApplicationLauncher launcher;
    return launcher;
}

// The desktop entry whose name (or identifier) is the given one, started through the desktop's launcher.
bool launchDesktopApplicationNamed(const QString& name)
{
    for (const platform::DesktopApplication& application : platform::Workspace::installedApplications()) {
        // Only the last suffix is cut off, so org.example.Refs.desktop can be matched as
        // org.example.Refs as well as by its full identifier or its display name, in any letter
        // case.
        const QString id = QFileInfo(application.desktopId).completeBaseName();
        if (application.name.compare(name, Qt::CaseInsensitive) != 0 && id.compare(name, Qt::CaseInsensitive) != 0
            && application.desktopId.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The first matching entry decides the result, even when it fails to start. True means
        // that gio was found and started, not that the application itself came up.
        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        return !gio.isEmpty() && QProcess::startDetached(gio, {QStringLiteral("launch"), application.path});
    }
    return false;
}

// Asks for the document controller only if there already is one, so validating a menu item does
// not create it. Without a controller the list is empty.
QList<std::shared_ptr<PLMProjectPort>> openProjects()
{
    const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    return controller ? PLMDocumentController::projectsFrontToBack(*controller)
                      : QList<std::shared_ptr<PLMProjectPort>>();
}

// QFile::copy does not overwrite, so a caller that wants to replace a theme must remove the old
// file first. False means that nothing was copied.
bool copyThemeFile(const QString& source, const QString& destination)
{
    if (!QFile::copy(source, destination))
        return false;
    // The copy takes over the permissions of its source, and a file from the program's resources
    // is read-only. Without the added owner write permission the user could not change the
    // installed theme.
    QFile::setPermissions(destination, QFile::permissions(destination) | QFile::WriteOwner);
    return true;
}

// Earlier builds installed the program's own themes as a name and a dictionary of values under keys that
// no preference has, so choosing one changed nothing; such a copy is replaced by the theme of today.
bool isThemeOfTheEarlierForm(const QString& path)
{
    const std::optional<QVariant> read = platform::readPropertyListFile(path);
    // A file that cannot be read, or whose top level is not a dictionary, counts as not being of
    // the earlier form, so it is never replaced on this ground.
    return read && read->typeId() == QMetaType::QVariantMap && read->toMap().contains(QStringLiteral("PLMThemeValues"));
}

platform::CommandRegistry::Perform openWebPage(const platform::CommandId& id)
{
    // The address is found once, as the command registers.
    return [page = PLMWebPages::pageForAction(id)](QObject*) {
        // A command without a valid address stays registered but does nothing.
        if (page.isValid())
            platform::Workspace::openURL(page);
    };
}

// Enabled while the application's panel hook is installed.
template <typename Hook> platform::CommandRegistry::Validate whileHooked(Hook hook)
{
    // The hook is passed as a pointer to member and read at each validation, not when the command
    // is registered. A panel hooked in later therefore enables its item without registering again.
    return [hook](platform::MenuItemState&) { return bool(PLMAppDelegate::panelHooks().*hook); };
}

// Returns an action that looks the hook up each time it runs, so it may be built before the hook
// is installed. An empty hook makes the action do nothing.
template <typename Hook> std::function<void()> showThroughHook(Hook hook)
{
    return [hook] {
        if (const auto& show = PLMAppDelegate::panelHooks().*hook)
            show();
    };
}

} // namespace plmappdelegatehelp

using namespace plmappdelegatehelp;

// Ties each command to its action and, where it can be unavailable, to a check that decides
// whether its menu item is enabled. Many of the actions capture this delegate, so it has to
// outlive their use by the registry.
void PLMAppDelegate::registerHelpCommands()
{
    namespace id = plmcommand;
    using Hooks = PanelHooks;
    platform::CommandRegistry& registry = commands();
    registry.add(id::showHelp,
        [] { PLMHelpViewer::showHelpViewerWithPageNamed_inDirectory(QStringLiteral("index"), ContextualHelp); });
    registry.add(id::openTutorial, [this] { openTutorial(); });
    registry.add(
        id::resetTutorial, [this] { resetTutorial(); }, [](platform::MenuItemState&) { return tutorialExists(); });
    registry.add(id::showHelpManual, [this] { showHelpManual(); });
    // These commands differ only in the page they open, so each gets an action holding its own
    // address.
    for (const platform::CommandId& page :
        {id::goToVideoTutorials, id::goToSupportPage, id::goToUserForums, id::goToHomePage, id::goToPlumenerWebPage,
            id::goToReleaseNotesWebPage, id::visitFacebook, id::visitTwitter})
        registry.add(page, openWebPage(page));
    registry.add(id::showNewsletterPanel, [this] { showNewsletterPanel(); });
    registry.add(id::showListOfPlaceholderTags, [this] { showListOfPlaceholderTags(); });
    registry.add(id::orderFrontAuthorizedPathsPanel, [this] { orderFrontAuthorizedPathsPanel(); });
    registry.add(id::importThemes, [this] { importThemes(); });
    registry.add(
        id::backUpAllProjectsNow, [this] { backUpAllProjectsNow(); },
        [](platform::MenuItemState&) { return !openProjects().isEmpty(); });
    registry.add(
        id::toggleScratchPad, [this](QObject*) { showScratchPad(); }, whileHooked(&Hooks::toggleScratchPad));
    registry.add(
        id::orderFrontStandardAboutPanel,
        [this](QObject*) {
            // The modifier is read when the command runs: with Command held, showAboutPanel
            // prefers the quotations panel.
            showAboutPanel(platform::Application::currentModifierFlags() & platform::ModifierFlag::Command);
        },
        whileHooked(&Hooks::showAbout));
    // The tag of the sending item picks the pane. A call without a sender passes -1 in place of a
    // tag.
    registry.add(
        id::showPreferences,
        [this](
            QObject* sender) { showPreferencesPanelAndSelectPaneWithTag(sender ? platform::senderTag(sender) : -1); },
        whileHooked(&Hooks::showPreferences));
    registry.add(id::orderFrontLayoutsPanel, showThroughHook(&Hooks::showLayouts), whileHooked(&Hooks::showLayouts));
    registry.add(
        id::showNameGenerator, showThroughHook(&Hooks::showNameGenerator), whileHooked(&Hooks::showNameGenerator));
    registry.add(id::showQuotations, showThroughHook(&Hooks::showQuotations), whileHooked(&Hooks::showQuotations));
    registry.add(
        id::toggleStylesPanel, [this] { toggleStylesPanel(); },
        [](platform::MenuItemState& item) {
            // Validation also sets the title, so one item reads Hide or Show according to whether
            // the panel is visible at that moment.
            item.title = platform::localized(JXStylesPanelController::sharedInstance().isStylesPanelVisible()
                    ? "Hide Styles Panel"
                    : "Show Styles Panel");
            // The item needs both an installed hook and at least one open project, although its
            // title is updated in either case.
            return bool(panelHooks().toggleStylesPanel) && !openProjects().isEmpty();
        });
    // The text views' own command: with no text view to take it, the colour panel still opens, set to the text
    // colour.
    registry.add(jxcommand::orderFrontFontForegroundColorPanel,
        [] { JXTextViewColorPanel::orderFrontFontForegroundColorPanel(); });
    registry.add(
        id::openBibliographyManager, [this] { openBibliographyManager(); },
        [](platform::MenuItemState&) {
            // The item is enabled only once a manager has been named in the preferences. A name of
            // nothing but spaces passes here, and openBibliographyManager answers it with a beep.
            return !platform::UserDefaults::standard().stringForKey(PLMBibliographyManagerName).isEmpty();
        });
    registry.add(id::revealApplicationSupportFolder, [this] { revealApplicationSupportFolder(); });
}

// --- Help ----------------------------------------------------------------------------------------------------

void PLMAppDelegate::showHelpManual()
{
    // The manual lives among the program's resources; the desktop's PDF viewer opens a copy on disk, replaced
    // whenever the program's own is newer.
    const QString resource = platform::ResourceBundle::mainBundle().pathForResource(
        QStringLiteral("Plumener User Manual"), QStringLiteral("pdf"));
    if (resource.isEmpty()) {
        platform::beep();
        return;
    }
    QString path = resource;
    // A path starting with a colon lies inside the program's Qt resources, which other programs
    // cannot open, so it needs a copy on disk. Any other path is already a real file and is opened
    // directly.
    if (resource.startsWith(u':')) {
        const QString folder = JXFileManagerExtensions::processesApplicationSupportFolder(true);
        path = QDir(folder).filePath(QStringLiteral("Plumener User Manual.pdf"));
        const QFileInfo copy(path);
        // Size decides whether the copy is kept. A copy of 900 bytes beside a resource of 1000 is
        // removed, which makes the next check write a new one; with equal sizes the existing copy
        // is opened. The removal has to come first because QFile::copy will not write over a file.
        if (copy.exists() && QFile(path).size() != QFile(resource).size())
            QFile::remove(path);
        if (!QFileInfo::exists(path) && !QFile::copy(resource, path)) {
            platform::beep();
            return;
        }
    }
    platform::Workspace::openURL(QUrl::fromLocalFile(path));
}

void PLMAppDelegate::showNewsletterPanel()
{
    // The controller is created at the first request and then kept, so later calls show the same
    // panel.
    if (!m_newsletterPanelController)
        m_newsletterPanelController = std::make_unique<PLMNewsletterPanelController>();
    m_newsletterPanelController->showWindow();
}

void PLMAppDelegate::showListOfPlaceholderTags()
{
    PLMHelpViewer::showHelpViewerWithPageNamed_inDirectory(QStringLiteral("placeholder_tags"), ContextualHelp);
}

void PLMAppDelegate::orderFrontAuthorizedPathsPanel()
{
    PLMAuthorizedPathsPanelController::sharedInstance().showWindow();
}

void PLMAppDelegate::showAboutPanel(bool commandKeyHeld)
{
    const PanelHooks& hooks = panelHooks();
    // Quotations come up only if Command is held and their hook is installed; otherwise the call
    // falls back to the about panel, if that is hooked.
    if (commandKeyHeld && hooks.showQuotations)
        hooks.showQuotations();
    else if (hooks.showAbout)
        hooks.showAbout();
}

// Puts a line of thanks and a blank line in front of the credits and returns the result as a new
// string; the credits passed in stay unchanged.
std::optional<platform::AttributedString> PLMAppDelegate::aboutPanelController_attributedStringForCredits(
    PLMAboutPanelController&, const platform::AttributedString& credits)
{
    platform::MutableAttributedString text(credits);
    // The thanks borrow the attributes of the first credits character so that both look alike.
    // Empty credits have no character at index 0, so plain attributes are used instead.
    const platform::Attributes attributes = credits.isEmpty() ? platform::Attributes() : credits.attributesAtIndex(0);
    // An empty range at position 0 replaces nothing, which makes this an insertion at the front.
    text.replaceCharacters(platform::Range(0, 0),
        platform::AttributedString(
            platform::localized("Thank you for writing with Plumener.") + QStringLiteral("\n\n"), attributes));
    return platform::AttributedString(text);
}

void PLMAppDelegate::orderFrontAboutPanel()
{
    if (!m_aboutPanelController) {
        m_aboutPanelController = std::make_shared<PLMAboutPanelController>();
        // The delegate is set once, on creation and before the panel is first shown.
        m_aboutPanelController->setDelegate(this);
    }
    m_aboutPanelController->showWindow();
}

void PLMAppDelegate::showPreferencesPanelAndSelectPaneWithTag(qint64 tag)
{
    if (const PanelHooks& hooks = panelHooks(); hooks.showPreferences)
        hooks.showPreferences(tag);
}

void PLMAppDelegate::toggleStylesPanel()
{
    const PanelHooks& hooks = panelHooks();
    if (!hooks.toggleStylesPanel)
        return;
    // Remembered so that the panel comes back at the next launch only when it was open at quit.
    if (hooks.toggleStylesPanel())
        platform::UserDefaults::standard().setBool(PLMShowStylesPanelKey, true);
    else
        platform::UserDefaults::standard().removeObject(PLMShowStylesPanelKey);
}

void PLMAppDelegate::stylesPanelWillClose()
{
    PLMStylesPanelSupport::panelWillClose();
}

void PLMAppDelegate::showScratchPad()
{
    // The command's item is disabled without this hook, but direct callers can still get here, and
    // they hear a beep.
    if (const PanelHooks& hooks = panelHooks(); hooks.toggleScratchPad)
        hooks.toggleScratchPad();
    else
        platform::beep();
}

// Gives the scratch pad's menu item the shortcut stored in the preferences as a key code and
// flags. The values are read only during this call, so it must run again after either of them
// changes.
void PLMAppDelegate::updateScratchPadHotKey()
{
    if (!m_mainMenu)
        return;
    platform::MenuItem* item = m_mainMenu->itemWithAction(plmcommand::toggleScratchPad);
    if (!item)
        return;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    item->setKeyEquivalent(
        scratchPadKeySequenceForCode_flags(defaults.integerForKey(QStringLiteral("PLMScratchPadHotKeyCode")),
            defaults.integerForKey(QStringLiteral("PLMScratchPadHotKeyFlags"))));
}

void PLMAppDelegate::backUpAllProjectsNow()
{
    for (const std::shared_ptr<PLMProjectPort>& project : openProjects())
        PLMProjectBackupsPort::of(*project).performAutomaticBackupIfNecessary(false);
}

// Replaces the way openBibliographyManager starts a program. Passing an empty launcher brings back
// the search through the installed desktop applications.
void PLMAppDelegate::setApplicationLauncher(ApplicationLauncher launcher)
{
    applicationLauncher() = std::move(launcher);
}

void PLMAppDelegate::openBibliographyManager()
{
    const QString name = platform::UserDefaults::standard().stringForKey(PLMBibliographyManagerName);
    if (name.trimmed().isEmpty()) {
        platform::beep();
        return;
    }
    const ApplicationLauncher& launcher = applicationLauncher();
    // A custom launcher takes the place of the desktop search entirely: if it returns false, the
    // alert follows and the desktop is not tried.
    if (launcher ? launcher(name) : launchDesktopApplicationNamed(name))
        return;
    JXRunAlertPanel(platform::localized("Bibliography/Citation Manager not found."),
        platform::localized("The Bibliography/Citation Manager set in Preferences could not be launched. Please check "
                            "Preferences to ensure that the correct manager is specified and check that it is "
                            "installed properly on your system."),
        platform::localized("OK"), QString(), QString(), QString());
}

void PLMAppDelegate::revealApplicationSupportFolder()
{
    // False asks for the folder without creating it. Creating it here would defeat the alert
    // below, which tells the user that none has been needed yet.
    const QString folder = JXFileManagerExtensions::processesApplicationSupportFolder(false);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        platform::Workspace::openURL(QUrl::fromLocalFile(folder));
        return;
    }
    JXRunAlertPanel(platform::localized("There is currently no support folder for Plumener on this machine."),
        platform::localized("The support folder is created only as needed, to store user-created templates, styles, "
                            "compile format presets, script settings, custom icons and suchlike. So far on this "
                            "account, no support folder has been required, and so it has not yet been created."),
        QString(), QString(), QString(), QString());
}

// --- Quick Look ------------------------------------------------------------------------------------------------

void PLMAppDelegate::showQuickLookPanelWithURL_title(const QUrl& url, const QString& title)
{
    // An empty or invalid URL is the way to close the preview. It hides an existing panel but does
    // not create one just to hide it.
    if (!url.isValid() || url.isEmpty()) {
        if (m_previewPanel)
            m_previewPanel->hide();
        return;
    }
    if (!m_previewPanel)
        m_previewPanel = std::make_unique<PLMQuickLookPreviewPanel>();
    m_previewPanel->showItem(url, title);
}

// --- Themes ------------------------------------------------------------------------------------------------------

QString PLMAppDelegate::themesFolderPath(bool create)
{
    return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        QStringLiteral("Themes"), create);
}

// Sets up the preference callbacks first and the theme menu last, so the callbacks are in place
// even when the main menu has no theme menu.
void PLMAppDelegate::installThemeMenu(PLMMainMenu& menu)
{
    // What the preferences take from the project in front.
    PLMPreferenceFolders::FrontProject& front = PLMPreferenceFolders::FrontProject::shared();
    // Each callback looks up the front project when it is called, since the project in front
    // changes while the program runs. The result is null without a controller or an open project.
    const auto frontProject = [] {
        const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
        return controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
    };
    front.packagePath = [frontProject] {
        const std::shared_ptr<PLMProjectPort> project = frontProject();
        return project ? project->fileURL().toLocalFile() : QString();
    };
    front.compositionSettings
        = [frontProject]() -> std::optional<PLMPreferenceFolders::FrontProjectCompositionSettings> {
        const std::shared_ptr<PLMProjectPort> project = frontProject();
        if (!project)
            return std::nullopt;
        PLMPreferenceFolders::FrontProjectCompositionSettings settings;
        const std::shared_ptr<platform::WindowController> windowController
            = PLMProjectMainWindowPort::of(*project).mainWindowController();
        QWidget* window = windowController ? windowController->window() : nullptr;
        // The screen is the one showing the project's window. Without a window the two screen
        // sizes keep the values the settings object started with.
        if (const QScreen* screen = window ? window->screen() : nullptr) {
            settings.screenWidth = screen->geometry().width();
            settings.screenHeight = screen->geometry().height();
        }
        // Keeps a state that was never stored apart from a stored zero: the first gives no value,
        // the second gives 0.0.
        const auto number = [&project](const char* key) -> std::optional<double> {
            const QVariant value = project->UIStateForKey(QString::fromLatin1(key));
            if (!value.isValid())
                return std::nullopt;
            return value.toDouble();
        };
        settings.paperWidth = number("fullScreenPaperWidth");
        settings.paperHeight = number("fullScreenPaperHeight");
        settings.backgroundFade = number("fullScreenBackgroundFade");
        // Positions are whole numbers, so the conversion drops any fraction: 2.7 becomes 2. A
        // position that was not stored leaves the setting as it is.
        if (const std::optional<double> x = number("fullScreenHorizontalPaperPosition"))
            settings.horizontalPosition = qint64(*x);
        if (const std::optional<double> y = number("fullScreenVerticalPaperPosition"))
            settings.verticalPosition = qint64(*y);
        const PLMTextEditorSettingsManager& text
            = PLMProjectDisplayPort::of(*project).crossPlatformUIStates().fullScreenTextEditorSettingsManager();
        settings.textScale = text.textScaleFactor();
        settings.typewriter = text.usesTypewriterScrolling();
        settings.pageLayout = text.wrapsToPage();
        settings.facingPages = text.usesFacingPages();
        return settings;
    };
    front.editorWidth = [frontProject]() -> std::optional<double> {
        const std::shared_ptr<PLMProjectPort> project = frontProject();
        // The cast yields null for any other kind of window controller, and the width is then
        // reported as absent.
        const auto window = project ? std::dynamic_pointer_cast<PLMMainWindowController>(
                                PLMProjectMainWindowPort::of(*project).mainWindowController())
                                    : nullptr;
        if (!window)
            return std::nullopt;
        return window->currentEditorWidth();
    };

    PLMPreferenceFiles::LoadHooks& loading = PLMPreferenceFiles::LoadHooks::shared();
    loading.ensureAppAppearance = [](const QString& name) { PLMAppAppearanceOverride::ensureAppAppearance(name); };
    loading.compositionThemeDidLoad = [frontProject] {
        const std::shared_ptr<PLMProjectPort> project = frontProject();
        // The message appears only outside composition mode.
        if (!project || PLMApplication::isInCompositionMode(*project))
            return;
        const std::shared_ptr<platform::WindowController> windowController
            = PLMProjectMainWindowPort::of(*project).mainWindowController();
        if (QWidget* window = windowController ? windowController->window() : nullptr)
            JXNotificationPanel::showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval(
                platform::localized("Composition mode theme updated."), window, JXNotificationPanel::UpperThird, 1.0);
    };
    platform::Menu* themes = menu.menu(QStringLiteral("themeMenu"));
    if (!themes)
        return;
    // The preset items are rebuilt at every update of the menu, so themes imported or saved since
    // the last one are listed.
    themes->setNeedsUpdateHandler([](platform::Menu& opening) {
        // This property marks the items added by the handler. Only marked items are removed, so
        // the menu's fixed items survive and the presets do not pile up with each update.
        const QLatin1String marker("plmThemePreset");
        for (platform::MenuItem* item : opening.items()) {
            if (item->property(marker.data()).toBool())
                opening.removeItem(item);
        }
        // Counting from 0 puts the presets above the fixed items in list order. With three presets
        // they take places 0, 1 and 2, and a fixed item that stood first moves to 3.
        int index = 0;
        for (const PLMPreferenceFiles::ThemeMenuItem& entry : PLMPreferenceFiles::themeMenuItems()) {
            auto* item = new platform::MenuItem(entry.title);
            item->setProperty(marker.data(), true);
            if (!entry.iconName.isEmpty())
                item->setIcon(QIcon::fromTheme(entry.iconName));
            // The handler runs long after this loop has ended, so it captures its own copy of the
            // name. An empty name stands for the default theme.
            const QString name = entry.presetName;
            item->setHandler([name](platform::MenuItem&) {
                if (name.isEmpty())
                    PLMPreferenceFiles::loadDefaultTheme();
                else
                    PLMPreferenceFiles::loadPreset(name, true);
            });
            opening.insertItem(item, index++);
        }
    });
    // Each search resumes one place after the last hit, so every item with the save action gets
    // the handler and the loop ends when none is left.
    for (int index = themes->indexOfItemWithAction(plmcommand::saveTheme); index >= 0;
         index = themes->indexOfItemWithAction(plmcommand::saveTheme, index + 1)) {
        themes->itemAtIndex(index)->setHandler([](platform::MenuItem&) {
            const QString path = JXSavePaths::askForSavePath(nullptr, platform::localized("Save Theme"),
                QStringLiteral("Theme.ptheme"), platform::localized("Themes (*.ptheme)"), QStringLiteral(".ptheme"));
            // An empty path means there is nowhere to save, so no theme is written.
            if (path.isEmpty())
                return;
            PLMPreferenceFiles::saveThemeToPath(path);
        });
    }
}

// Fills the user's Themes folder from the program's own themes. An existing folder only has its
// outdated copies replaced; a missing one is made from the PreferencePresets folder or created
// empty, and then filled.
void PLMAppDelegate::installThemesIfNecessary()
{
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    if (support.isEmpty())
        return;
    const QString themes = QDir(support).filePath(QStringLiteral("Themes"));
    const QString resources = PLMHelpViewer::pathForResource_type_inDirectory(
        QStringLiteral("Themes"), QString(), QStringLiteral("Default Support Folder"), true);
    if (QFileInfo::exists(themes)) {
        // A plain file that happens to be called Themes is left alone, as is the folder when the
        // program brings no themes.
        if (resources.isEmpty() || !QFileInfo(themes).isDir())
            return;
        const QDir source(resources);
        for (const QString& name : source.entryList({QStringLiteral("*.ptheme")}, QDir::Files, QDir::Name)) {
            const QString installed = QDir(themes).filePath(name);
            // A theme is replaced only if the installed copy has the earlier form and the
            // program's own does not, and only once the old copy is really removed. A theme
            // missing from the folder is not added here, so one the user deleted stays deleted.
            if (QFileInfo(installed).isFile() && isThemeOfTheEarlierForm(installed)
                && !isThemeOfTheEarlierForm(source.filePath(name)) && QFile::remove(installed))
                copyThemeFile(source.filePath(name), installed);
        }
        return;
    }
    const QString older = QDir(support).filePath(QStringLiteral("PreferencePresets"));
    if (QFileInfo(older).isDir()) {
        // The presets of older versions become the themes; the program's own are added beside them.
        if (!QDir().rename(older, themes))
            return;
    } else if (!QDir().mkpath(themes)) {
        return;
    }
    if (resources.isEmpty())
        return;
    const QDir source(resources);
    for (const QString& name : source.entryList({QStringLiteral("*.ptheme")}, QDir::Files, QDir::Name)) {
        const QString destination = QDir(themes).filePath(name);
        // After a rename the folder may already hold a file of the same name; the user's file wins
        // and the program's is not copied.
        if (!QFileInfo::exists(destination))
            copyThemeFile(source.filePath(name), destination);
    }
}

// Copies theme files into the Themes folder, creating it if needed, and asks before replacing one
// of the same file name. The answer to replace all holds for the rest of this call only.
void PLMAppDelegate::importThemesFromPaths(const QStringList& paths)
{
    const QString themes = themesFolderPath(true);
    if (themes.isEmpty())
        return;
    bool replaceAll = false;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const QString destination = QDir(themes).filePath(info.fileName());
        if (QFileInfo::exists(destination)) {
            // The chosen file may already be the installed one. It has to be skipped before the
            // removal below, which would otherwise delete the very file about to be copied.
            if (JXFileManagerExtensions::path_isEqualToPath(path, destination))
                continue;
            if (!replaceAll) {
                // The Replace All button is offered only when more than one path was given.
                const qint64 choice = JXRunAlertPanel(platform::localized("Overwrite existing theme?"),
                    platform::localized("A theme with the name \"%1\" already exists. Do you want to replace it?")
                        .arg(info.completeBaseName()),
                    platform::localized("Replace"), platform::localized("Keep Existing"),
                    paths.size() > 1 ? platform::localized("Replace All") : QString(), QString());
                if (choice == 1001)
                    continue;
                // Answer 1001 has already moved on to the next path. Here 1002 stops further
                // questions, and any other answer replaces this one theme and asks again at the
                // next clash.
                replaceAll = choice == 1002;
            }
            // The old file has to go first, because copyThemeFile fails when the destination
            // exists.
            QFile::remove(destination);
        }
        copyThemeFile(path, destination);
    }
}

void PLMAppDelegate::importThemes()
{
    platform::OpenPanel panel;
    panel.allowsMultipleSelection = true;
    panel.canChooseDirectories = false;
    panel.allowedFileTypes = {QStringLiteral("ptheme")};
    panel.prompt = platform::localized("Import");
    if (panel.runModal() != platform::ModalResponseOK)
        return;
    QStringList paths;
    for (const QUrl& url : panel.URLs()) {
        // Only local files have a path to copy from, so other URLs are dropped.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    importThemesFromPaths(paths);
}
