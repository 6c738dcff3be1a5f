#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/shell/PLMApplicationServices.h"

#include "framework/controls/JXFlagsNotifier.h"
#include "framework/controls/PLMAboutPanelController.h"
#include "platform/appkit/Responder.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class PLMBinderDocument;
class PLMBinderIconBuildingMenuDelegate;
class PLMServiceTextReceiver;
class PLMProjectPort;
class PLMNewsletterPanelController;
class PLMQuickLookPreviewPanel;
class PLMMainMenu;
class PLMMainMenuUpdater;
class PLMDynamicMenuDelegate;
class PLMIndentsMenuShortcuts;
class PLMScriptMenuShortcuts;
class PLMTemplatesMenuAlternateItems;
class PLMPreferencesPanelController;
class QMainWindow;
class QWidget;
namespace platform {
class Menu;
class MenuItem;
class WindowController;
} // namespace platform

// The application delegate: owner of the main menu and of the launch sequence. It registers the default
// preferences, builds the main menu, opens the files and item links the program was started with (or
// that a later launch hands over), reopens the projects that were open at the last quit (the backmost
// first, so that the first recorded one ends in front) or shows the start panel, and makes sure the
// automatic backup folder exists.
//
// Services that exist only on the platform the design comes from are left out of the launch: the Apple
// event handlers become the command line and the single-instance hand-over, the Services menu, the update
// framework, the colour list, the PDF-services alias, the Touch Bar and the install-location check have no
// counterpart here.
class PLM_EXPORT PLMAppDelegate : public platform::Responder,
                                  public PLMAboutPanelControllerDelegate,
                                  public JXFlagsUpdating,
                                  public PLMApplicationPort,
                                  public PLMApplicationServices {
public:
    // StartPanel, PanelHooks, panelHooks(), layoutsMenuItems(), hasLayouts() and
    // scratchPadKeySequenceForCode_flags() come from the application port.

    // Adds the file to the end of a project's Research folder; answers the items it made (none: it failed).
    // By default the project's own import does it.
    using FileImporter
        = std::function<QList<std::shared_ptr<PLMBinderDocument>>(PLMProjectPort& project, const QString& path)>;
    // Shows the items an item link names ("id", "doc", "view"...) in the project's window (by default the
    // project's openBinderDocumentsFromURLQueryPairs).
    using ItemLinkHandler = std::function<void(PLMProjectPort& project, const QVariantMap& query)>;

    PLMAppDelegate();
    ~PLMAppDelegate() override;
    PLMAppDelegate(const PLMAppDelegate&) = delete;
    PLMAppDelegate& operator=(const PLMAppDelegate&) = delete;

    // The application's delegate when it is a PLMAppDelegate.
    static PLMAppDelegate* shared();
    // Before any instance: registers the default preferences.
    static void initialize();

    // --- Launch ----------------------------------------------------------------------------------------------

    // Builds the main menu and prunes it.
    void awakeFromNib();
    void applicationWillFinishLaunching();
    void applicationDidFinishLaunching();
    bool applicationFinishedLaunching() const { return m_applicationFinishedLaunching; }
    // Set when the program was handed a project to open during the launch (so the last projects are not
    // reopened) or when an item link opened its project.
    static bool openedAtLaunch();
    static void setOpenedAtLaunch(bool opened);

    bool applicationShouldOpenUntitledFile() const { return m_applicationFinishedLaunching; }
    bool applicationOpenUntitledFile();

    void openRecentProjectsOrStartPanelIfNecessary();
    // Opens one of the recorded projects; once every opening is done, puts the recorded order back and shows
    // the start panel when none opened. expected holds the URLs still expected.
    void handleOpenRecentProjectAURL_allURLs(const QUrl& url, const std::shared_ptr<QList<QUrl>>& expected);
    void confirmAutomaticBackupLocationIfNecessary();

    // --- Start panel -----------------------------------------------------------------------------------------

    void showStartPanelIfNecessary() override;
    // Runs one of the commands the delegate registered (the application port's way to them).
    void runApplicationCommand(const platform::CommandId& id, QObject* sender) override;
    void closeStartPanelIfNecessary() override;
    StartPanel& startPanel();
    void setStartPanel(std::unique_ptr<StartPanel> panel);

    // --- Help, tutorial and application panels (PLMAppDelegateHelp.cpp, PLMAppDelegateTutorial.cpp) ----------

    // The Help menu's actions and the application-wide panels.
    void showHelpManual();
    void showNewsletterPanel();
    PLMNewsletterPanelController* newsletterPanelController() const { return m_newsletterPanelController.get(); }
    void showListOfPlaceholderTags();
    void orderFrontAuthorizedPathsPanel();
    void showAboutPanel(bool commandKeyHeld);
    // The about panel (the about command's hook in the program), made when first asked for; its credits
    // begin with a line of the program's own.
    void orderFrontAboutPanel();
    PLMAboutPanelController* aboutPanelController() const { return m_aboutPanelController.get(); }
    // The line at the top of the credits, in the credits' own first attributes.
    std::optional<platform::AttributedString> aboutPanelController_attributedStringForCredits(
        PLMAboutPanelController& controller, const platform::AttributedString& credits) override;
    void showPreferencesPanelAndSelectPaneWithTag(qint64 tag) override;
    PLMPreferencesPanelController& preferencesPanelController() const { return *m_preferencesPanelController; }
    // The preferences the delegate observes from its creation to its end.
    static QStringList preferencesToObserve();
    void toggleStylesPanel();
    // The styles panel's window is closing by the user's hand: it is not reopened at the next launch.
    static void stylesPanelWillClose();
    void showScratchPad();
    // Puts the preferences' shortcut on the Window menu's scratchpad item (at launch and whenever either
    // preference changes). It serves the whole program; outside it, "Plumener --scratchpad" does the same.
    void updateScratchPadHotKey();
    void backUpAllProjectsNow();
    void openBibliographyManager();
    void revealApplicationSupportFolder();
    // Launches an application by its desktop entry's name; tests replace it.
    using ApplicationLauncher = std::function<bool(const QString& name)>;
    static void setApplicationLauncher(ApplicationLauncher launcher);

    // Quick Look: the preview panel shows the URL's file (replacing the one shown); an empty URL hides it.
    void showQuickLookPanelWithURL_title(const QUrl& url, const QString& title) override;
    PLMQuickLookPreviewPanel* previewPanel() const { return m_previewPanel.get(); }

    // Themes: "Themes" in the program's Application Support folder, filled from the program's own themes.
    static QString themesFolderPath(bool create);
    static void installThemesIfNecessary();
    // The Themes menu lists the theme presets (and the default theme) as it opens and saves the theme.
    static void installThemeMenu(PLMMainMenu& menu);
    // Copies the theme files into the themes folder, asking before replacing one of the same name.
    static void importThemesFromPaths(const QStringList& paths);
    void importThemes();

    // The tutorial: saved once where the user chooses, reopened from there, offered again when the program
    // brings a newer one, and reset on request.
    static QUrl cachedTutorialURL();
    // The program's own tutorial project (a package folder); empty when it is missing.
    static QString resourceTutorialPath();
    // Replaces the program's tutorial (tests); an empty path restores it.
    static void setResourceTutorialPath(const QString& path);
    // Shows the panel that explains the tutorial and answers the tag of the button that ended it (1 saves).
    using SaveTutorialPanelPresenter = std::function<qint64()>;
    static void setSaveTutorialPanelPresenter(SaveTutorialPanelPresenter presenter);
    void openTutorial() override;
    void openTutorialProject(const QUrl& url);
    void handleTutorialOpeningErrorWithURL(const QUrl& url);
    bool hasTutorialUpdatedSinceCacheAndCheck(const QUrl& url);
    void resetTutorial();
    static bool tutorialExists();
    // Whether the resource creator code is newer than the saved one: the versions compared as versions,
    // then the build numbers. Codes that are not three parts never count as newer.
    static bool creatorCode_isNewerThan(const QString& resourceCode, const QString& savedCode);

    // --- Files and links -------------------------------------------------------------------------------------

    // The program's arguments (files and "x-plumener-item:" links), from its own command line or from a
    // later launch; an empty list brings the program forward.
    void openArguments(const QStringList& arguments);
    // A project package, or its index file (which opens its package); other files are imported into the
    // frontmost project once the launch is over. Always true.
    bool application_openFile(const QString& path);
    void importFileWaitingForAppToFinishLaunching(const QString& path);
    bool importFileViaApplicationOpen(const QString& path);
    // An item link: handled at once after the launch, kept until its end before.
    void handleGetURLEvent(const QString& urlString);
    void handleLaunchURL(const QUrl& url);
    QUrl launchEventURL() const { return m_launchEventURL; }
    static void setFileImporter(FileImporter importer);
    static void setItemLinkHandler(ItemLinkHandler handler);

    // The file types imported as text (PLMAcceptableTextTypes), dropped whenever "PLMImportableTextTypes"
    // changes.
    static QStringList acceptableTextTypes();
    static QStringList acceptableCustomPlainTextTypes();
    static void refreshAcceptableTextTypes();

    // --- Text from other programs (PLMAppDelegateServices.cpp) ------------------------------------------------

    // The six services ("createClipping", "appendSelection"...), reached as "Plumener --service <name>": the
    // running copy takes the text selected in another program (the primary selection when the desktop has
    // one, else the clipboard) into the frontmost project. Answers whether the text was handed over; failures
    // are told in an alert. The program comes forward only when "PLMServicesMakePlumenerActive" is set.
    static QStringList serviceNames();
    bool plumenerService(const QString& serviceName);
    // A service asked for by the launch itself runs once the launch (and its reopening of projects) is over.
    void plumenerServiceWaitingForAppToFinishLaunching(const QString& serviceName);
    // The project's receiver of service text (its window controller's clipping and append commands).
    using ServiceTextReceiverProvider = std::function<PLMServiceTextReceiver*(PLMProjectPort& project)>;
    static void setServiceTextReceiverProvider(ServiceTextReceiverProvider provider);

    // --- Windows and menus -----------------------------------------------------------------------------------

    PLMMainMenu& mainMenu();
    // Brings an opening menu of the main menu up to date with the frontmost project (PLMAppDelegateMenus.cpp).
    void menuNeedsUpdate(platform::Menu& menu);
    PLMMainMenuUpdater& menuUpdater();
    // Rebuilds the project submenus as they open; other windows make it the delegate of their copies.
    PLMDynamicMenuDelegate& dynamicMenuDelegate() override;
    void becomeDynamicMenuDelegateOf(platform::Menu& menu) override;
    // The Alt-revealed external-templates items of New From Template.
    PLMTemplatesMenuAlternateItems& templatesMenuAlternateItems();
    // The shortcuts and items that follow whether the focus is in a script.
    PLMScriptMenuShortcuts& scriptMenuShortcuts();
    // Project windows from now on: the window the maker makes (the project window by default), given the
    // main menu once it is made.
    using ProjectWindowMaker = std::function<std::shared_ptr<platform::WindowController>(PLMProjectPort&)>;
    void installProjectWindowMaker(ProjectWindowMaker maker = {});
    static void removeProjectWindowMaker();
    // Posts PLMFlagsDidChangeNotification (the window's activation or the application's changed).
    void updateFlags();
    // A framework window's modifier keys changed: posts PLMFlagsDidChangeNotification.
    void updateFlags(QObject* window) override;
    // Puts the main menu into a project window's menu bar (once).
    void installMainMenuInWindowIfNeeded(QWidget* window);
    // The colour list "Plumener" of the marker and text colours, made available when missing.
    static void createColorListIfNecessary();
    // Puts the frontmost project's Move To Again item after the Documents menu's item tagged 5014 and its
    // Append Again item after the Edit menu's item tagged 5015 (replacing the previous ones).
    // The Documents menu's Copy to "..." Again item follows the item tagged 6001 likewise. All three are brought
    // up to date whenever the Edit or the Documents menu opens, too.
    void updateMoveToAndAppendAgainMenuItems() override;
    // The project items were last copied to (for the whole run); setting it updates the Again items.
    void setRecentCopyToProjectURL(const QUrl& url) override;
    static QUrl recentCopyToProjectURL();
    // The Window menu's Layouts submenu: its first item, then the saved layouts.
    void updateLayoutsMenu();
    // Fills in binder submenus' icons when they open.
    static PLMBinderIconBuildingMenuDelegate& binderIconBuildingMenuDelegate();

    // Whether the item of the command is enabled now; it may set the item's check mark and title. The answer of
    // the command's entry in commands(); a command not registered there answers as a responder does (enabled).
    bool validateMenuItem(const platform::CommandId& action, platform::MenuItemState& item);

private:
    void observePreferenceChange(const QString& keyPath);
    void observeNotifications();
    // "newProjectFromTemplate" shows the start panel.
    void registerStartPanelCommands();
    // The Help menu's and the application-wide panels' commands (PLMAppDelegateHelp.cpp).
    void registerHelpCommands();
    // The appearance commands of the main menu (PLMAppDelegateMenus.cpp).
    void registerMenuCommands();

    bool m_applicationFinishedLaunching = false;
    QUrl m_launchEventURL;
    // Keeps the appearance-specific preferences in step from launch to quit.
    std::unique_ptr<PLMPreferencesPanelController> m_preferencesPanelController;
    std::unique_ptr<PLMMainMenu> m_mainMenu;
    std::unique_ptr<PLMMainMenuUpdater> m_menuUpdater;
    std::unique_ptr<PLMTemplatesMenuAlternateItems> m_templatesAlternateItems;
    std::unique_ptr<PLMDynamicMenuDelegate> m_dynamicMenuDelegate;
    std::unique_ptr<PLMIndentsMenuShortcuts> m_indentsMenuShortcuts;
    std::unique_ptr<PLMScriptMenuShortcuts> m_scriptMenuShortcuts;
    std::unique_ptr<StartPanel> m_startPanel;
    std::unique_ptr<PLMNewsletterPanelController> m_newsletterPanelController;
    std::shared_ptr<PLMAboutPanelController> m_aboutPanelController;
    std::unique_ptr<PLMQuickLookPreviewPanel> m_previewPanel;
    QList<quint64> m_observers;
};
