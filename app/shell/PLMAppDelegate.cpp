/*
 * Runs the application from launch to exit: it installs the program's parts, builds the main menu,
 * reopens the last projects or shows the start panel, and passes files, links and command-line
 * requests on to a project. Requests can arrive before the launch is over, so
 * m_applicationFinishedLaunching decides whether an import or link is handled at once or held
 * back. A process-wide flag notes that a file or link opened a project, which keeps the recorded
 * projects from being reopened on top. Most of the work needing a project goes to the frontmost
 * one.
 */
#include "app/shell/PLMAppDelegate.h"
#include "app/shell/PLMTextServiceRequest.h"
#include "platform/foundation/UserDefaultsController.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileSectionsLayoutChooser.h"
#include "app/compileformateditor/PLMLegacyCompileFormatChooser.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "app/document/PLMBackupLeftovers.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMSaveAsLeftovers.h"
#include "app/exportpanels/PLMExportController.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/importpanels/PLMImportSplitter.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/preferences/PLMPreferenceFiles.h"
#include "app/preferencespanel/PLMDarkModeOptionsWindowController.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/projectsettings/PLMAutoCompleteController.h"
#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "app/scriptsettings/PLMScriptSettingsSheets.h"
#include "app/search/PLMFindSynopsisPanelController.h"
#include "app/search/PLMFormattingFinderPanelController.h"
#include "app/search/PLMProjectReplaceSheetController.h"
#include "app/search/PLMSearchResultsController.h"
#include "app/search/PLMToolbarSearchResultsController.h"
#include "app/shell/PLMAppAppearanceOverride.h"
#include "app/shell/PLMApplication.h"
#include "app/shell/PLMAuthorizedPathsPanelController.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMIndentsMenuShortcuts.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMMainMenuUpdater.h"
#include "app/shell/PLMNaNoWriMoMenuSupport.h"
#include "app/shell/PLMNewsletterPanelController.h"
#include "app/shell/PLMQuickLookPreviewPanel.h"
#include "app/shell/PLMScriptMenuShortcuts.h"
#include "app/commands/PLMShellCommandIds.h"
#include "app/shell/PLMShellPreferences.h"
#include "app/shell/PLMStartupPanelController.h"
#include "app/shell/PLMStyleMenu.h"
#include "app/shell/PLMStylesPanelSupport.h"
#include "app/shell/PLMTemplatesMenuAlternateItems.h"
#include "app/snapshots/PLMSnapshotsManagerWindowController.h"
#include "app/snapshots/PLMSnapshotsViewController.h"
#include "app/statisticssheets/PLMStatisticsWindows.h"
#include "app/syncsheets/PLMFolderSyncSheetController.h"
#include "app/syncsheets/PLMMobileSyncingController.h"
#include "app/templates/PLMSaveAsTemplateSheetController.h"
#include "app/templates/PLMTemplatesPanelController.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/tools/PLMWritingTools.h"
#include "app/window/PLMDynamicMenuDelegate.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMWindowMakers.h"
#include "framework/controls/PLMHelpViewer.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/foundation/desktop/JXURLValidityChecking.h"
#include "framework/text/JXTextAttachmentCellLineSpacingFixes.h"
#include "platform/appkit/ColorList.h"
#include "platform/appkit/DefaultPaper.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMMainDocumentNeighbours.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectPreferenceNames.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "platform/appkit/Document.h"
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

namespace {

// Compared without regard to case and with the colon added, in openArguments.
const QString itemLinkScheme = QStringLiteral("x-plumener-item");
const QString importRetryAction = QStringLiteral("importFileWaitingForAppToFinishLaunching");

bool& openedAtLaunchFlag()
{
    static bool opened = false;
    return opened;
}

// Empty unless setFileImporter filled it; importFileViaApplicationOpen then falls back on
// importIntoResearch.
PLMAppDelegate::FileImporter& fileImporter()
{
    static PLMAppDelegate::FileImporter importer;
    return importer;
}

PLMAppDelegate::ItemLinkHandler& itemLinkHandler()
{
    // The project opens the items in its window.
    static PLMAppDelegate::ItemLinkHandler handler = [](PLMProjectPort& project, const QVariantMap& query) {
        PLMProjectTextMenusPort::of(project).openBinderDocumentsFromURLQueryPairs(query);
    };
    return handler;
}

// The project's own import into the end of its Research folder.
PLMBinderDocumentList importIntoResearch(PLMProjectPort& project, const QString& path)
{
    PLMBinderTree* binder = project.binderController();
    PLMBinderPasteboardPort* pasteboard = binder ? binder->pasteboardDocument() : nullptr;
    // A project without a pasteboard document or a Research folder gives an empty list, as does an
    // import that returns no value. The caller reads an empty list as a failed import and tells
    // the user.
    if (!pasteboard || !binder->researchFolder())
        return {};
    return pasteboard->importFiles_intoParent_atIndex({path}, binder->researchFolder(), -1)
        .value_or(PLMBinderDocumentList {});
}

// Selects the new items in the binder (scrolled to) and shows them in the focused editor.
void showImportedItems(PLMProjectPort& project, const PLMBinderDocumentList& items)
{
    PLMBinderTree* binder = project.binderController();
    PLMBinderWindowPort* window = binder ? binder->mainWindowController() : nullptr;
    if (!window)
        return;
    window->revealBinderDocumentsInBinder(items);
    // The list must not be empty here, as its first item is taken; importFileViaApplicationOpen
    // checks that before calling. Several imported items are all revealed in the binder, but the
    // editor shows the first.
    if (PLMEditorPanePort* editor = window->currentDocumentViewController())
        editor->setBinderDocuments({items.first()});
}

// Counts projects alone: a document that is not a project neither keeps the start panel away nor
// counts towards the projects being reopened.
int openProjectCount(const platform::DocumentController& controller)
{
    int count = 0;
    for (const std::shared_ptr<platform::Document>& document : controller.documents())
        count += PLMProjectPort::of(document.get()) ? 1 : 0;
    return count;
}

} // namespace

// Commands and observers are registered here, so they exist before either launch step runs. The
// menu is not built yet; mainMenu makes it on first use.
PLMAppDelegate::PLMAppDelegate()
    : m_preferencesPanelController(std::make_unique<PLMPreferencesPanelController>())
{
    registerStartPanelCommands();
    registerHelpCommands();
    registerMenuCommands();
    observeNotifications();
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(
        this, preferencesToObserve(), [this](const QString& keyPath) { observePreferenceChange(keyPath); });
}

// One list for both registering and removing the observer, so that the destructor takes back
// exactly what the constructor added.
QStringList PLMAppDelegate::preferencesToObserve()
{
    return {QStringLiteral("PLMScratchPadHotKeyCode"), QStringLiteral("PLMScratchPadHotKeyFlags"),
        QStringLiteral("PLMImportableTextTypes")};
}

void PLMAppDelegate::observePreferenceChange(const QString& keyPath)
{
    // The importable text types are built again on their next request.
    using platform::UserDefaultsController;
    // The observer receives key paths rather than bare preference names, so the names are turned
    // into paths before comparing. Either half of the hot key, code or flags, leads to the same
    // update.
    if (keyPath == UserDefaultsController::keyPathForKey(QStringLiteral("PLMScratchPadHotKeyCode"))
        || keyPath == UserDefaultsController::keyPathForKey(QStringLiteral("PLMScratchPadHotKeyFlags")))
        updateScratchPadHotKey();
    else if (keyPath == UserDefaultsController::keyPathForKey(QStringLiteral("PLMImportableTextTypes")))
        refreshAcceptableTextTypes();
}

// Takes back whatever could still call into this object: delayed requests, preference observers
// and notification observers, whose closures hold a plain this. A new registration made elsewhere
// in the class has to be undone here too.
PLMAppDelegate::~PLMAppDelegate()
{
    PLMDarkModeOptionsWindowController::releaseSharedInstance();
    // The shared windows go with the application, before the widgets' application does.
    PLMHelpViewer::releaseSharedInstance();
    PLMAuthorizedPathsPanelController::releaseSharedInstance();
    platform::cancelPreviousPerformRequests(this);
    PLMPreferencesPanelController::removeObserver_forPreferenceKeys(this, preferencesToObserve());
    platform::UserDefaults::standard().removeObservers(this);
    for (const quint64 observer : m_observers)
        platform::NotificationCenter::defaultCenter().removeObserver(observer);
    if (platform::Application* application = platform::Application::instance()) {
        // Cleared only while it still points here, so that a delegate set in the meantime is left
        // in place.
        if (application->delegate() == this)
            application->setDelegate(nullptr);
    }
}

// Gives null when there is no application or its delegate is of another class, so callers must
// check.
PLMAppDelegate* PLMAppDelegate::shared()
{
    const platform::Application* application = platform::Application::instance();
    return application ? dynamic_cast<PLMAppDelegate*>(application->delegate()) : nullptr;
}

void PLMAppDelegate::initialize()
{
    PLMPreferencesPanelController::initializeDefaultPreferences();
}

void PLMAppDelegate::observeNotifications()
{
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    for (const QString& name : {platform::WindowDidBecomeMainNotification, platform::WindowDidBecomeKeyNotification,
             platform::WindowDidResignMainNotification, platform::WindowDidResignKeyNotification,
             platform::ApplicationDidBecomeActiveNotification, platform::ApplicationDidResignActiveNotification}) {
        // The returned id is kept because the destructor removes these observers one by one by id.
        m_observers.append(
            center.addObserver(this, name, nullptr, [this](const platform::Notification&) { updateFlags(); }));
    }
    // Work the mobile edition left in a project is offered when the program or a project window comes to
    // the front; after the notification, so that the question never runs inside another window's change.
    const auto offerMobileChanges = [](const std::shared_ptr<PLMProjectPort>& project) {
        if (!project)
            return;
        // Holds the project weakly: one that closes before the timer fires is skipped rather than
        // kept alive for the question.
        QTimer::singleShot(0, [weak = std::weak_ptr<PLMProjectPort>(project)] {
            if (const std::shared_ptr<PLMProjectPort> document = weak.lock())
                PLMMainDocumentNeighbours::shared().sync->checkForMobileChangesAndSyncIfNecessaryForMainDocument(
                    *document);
        });
    };
    m_observers.append(center.addObserver(this, platform::ApplicationDidBecomeActiveNotification, nullptr,
        [offerMobileChanges](const platform::Notification&) {
            offerMobileChanges(PLMDocumentController::frontmostProject(platform::DocumentController::shared()));
        }));
    m_observers.append(center.addObserver(this, platform::WindowDidBecomeMainNotification, nullptr,
        [offerMobileChanges](const platform::Notification& notification) {
            for (const std::shared_ptr<PLMProjectPort>& project :
                PLMDocumentController::projectsFrontToBack(platform::DocumentController::shared())) {
                const std::shared_ptr<platform::WindowController> controller
                    = PLMProjectMainWindowPort::of(*project).mainWindowController();
                // Whether the window is loaded is asked first, so a controller still without its
                // window is passed over. The notification's object is compared as a bare address,
                // and the search ends at the project that owns the window.
                if (controller && controller->isWindowLoaded() && controller->window() == notification.object) {
                    offerMobileChanges(project);
                    return;
                }
            }
        }));
    // A project window gets the main menu when it first comes to the front (at the latest).
    m_observers.append(center.addObserver(
        this, platform::WindowDidBecomeMainNotification, nullptr, [this](const platform::Notification& notification) {
            // The notification carries its sender as an untyped const pointer, hence the two
            // casts. This runs each time a window becomes main; installMainMenuInWindowIfNeeded
            // sorts out windows that need no menu or already have it.
            installMainMenuInWindowIfNeeded(static_cast<QWidget*>(const_cast<void*>(notification.object)));
        }));
}

void PLMAppDelegate::updateFlags()
{
    platform::NotificationCenter::defaultCenter().post(PLMFlagsDidChangeNotification, this);
}

void PLMAppDelegate::updateFlags(QObject*)
{
    updateFlags();
}

// --- Launch ------------------------------------------------------------------------------------------------------

void PLMAppDelegate::awakeFromNib()
{
    // These helpers were built on the menus and items of the earlier main menu, so they are
    // destroyed before the assignment below replaces it.
    m_menuUpdater.reset();
    m_scriptMenuShortcuts.reset();
    m_templatesAlternateItems.reset();
    m_dynamicMenuDelegate.reset();
    m_indentsMenuShortcuts.reset();
    m_mainMenu = std::make_unique<PLMMainMenu>();
    PLMMainMenu& menu = *m_mainMenu;
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("ShowCloseAllDocuments"))) {
        platform::Menu* projectMenu = menu.menu(QStringLiteral("projectMenu"));
        // Both the command and its separator go, so that no stray line is left in the menu.
        for (const char* outlet : {"closeAllBinderDocumentsMenuItem", "closeAllBinderDocumentsSeparatorItem"}) {
            if (platform::MenuItem* item = menu.item(QString::fromLatin1(outlet)))
                projectMenu->removeItem(item);
        }
    }
    if (platform::Menu* zoom = menu.menu(QStringLiteral("zoomMenu")); zoom && zoom->numberOfItems() >= 2) {
        zoom->itemAtIndex(0)->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+>")));
        zoom->itemAtIndex(1)->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+<")));
    }
    // The submenus whose items come from the document controller are filled as they open.
    if (platform::Menu* recent = menu.menu(QStringLiteral("openRecentMenu"))) {
        recent->setNeedsUpdateHandler([](platform::Menu& opening) {
            if (platform::DocumentController* controller = platform::DocumentController::sharedIfExists())
                controller->fillOpenRecentMenu(opening);
        });
    }
    PLMStyleMenu::install(menu);
    installThemeMenu(menu);
    updateScratchPadHotKey();
    // New From Template: the frontmost project's templates, sent along the responder chain.
    if (platform::Menu* templates = menu.menu(QStringLiteral("docTemplatesMenu"))) {
        templates->setNeedsUpdateHandler([](platform::Menu& opening) {
            const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
            // The frontmost project is looked up each time the menu opens, as it may have changed.
            // Without one the menu is emptied, so that templates of a project seen earlier do not
            // linger.
            if (const std::shared_ptr<PLMProjectPort> project
                = controller ? PLMDocumentController::frontmostProject(*controller) : nullptr)
                PLMProjectMenusPort::of(*project).fillTemplatesMenu(opening, nullptr);
            else
                opening.removeAllItems();
        });
    }
    if (platform::Menu* favorites = menu.menu(QStringLiteral("projectFavoritesMenu"))) {
        favorites->setNeedsUpdateHandler([](platform::Menu& opening) {
            if (PLMDocumentController* controller = PLMDocumentController::shared())
                controller->populateMenuWithProjectFavorites(opening);
        });
    }
    // The Again items, also when the project copied to closed since the last copy.
    for (const char* outlet : {"editMenu", "documentsMenu"}) {
        if (platform::Menu* again = menu.menu(QString::fromLatin1(outlet))) {
            // The handler already on the menu is kept and called after the Again items are
            // updated. Setting a new one without this would lose the menu's own update.
            std::function<void(platform::Menu&)> own = again->needsUpdateHandler();
            again->setNeedsUpdateHandler([this, own](platform::Menu& opening) {
                updateMoveToAndAppendAgainMenuItems();
                if (own)
                    own(opening);
            });
        }
    }
    // Captures this, as the other handlers here do that need the delegate; the menu they sit on
    // belongs to the delegate too.
    if (platform::Menu* layouts = menu.menu(QStringLiteral("windowLayoutsMenu")))
        layouts->setNeedsUpdateHandler([this](platform::Menu&) { updateLayoutsMenu(); });
    if (platform::Menu* indents = menu.menu(QStringLiteral("indentsMenu")))
        m_indentsMenuShortcuts = std::make_unique<PLMIndentsMenuShortcuts>(
            *indents, menu.item(QStringLiteral("moveLeftMenuItem")), menu.item(QStringLiteral("moveRightMenuItem")));
    m_scriptMenuShortcuts = std::make_unique<PLMScriptMenuShortcuts>(menu);
    m_dynamicMenuDelegate = std::make_unique<PLMDynamicMenuDelegate>();
    connectDynamicMenus(menu, *m_dynamicMenuDelegate);
    if (platform::Menu* templates = menu.menu(QStringLiteral("docTemplatesMenu")))
        m_templatesAlternateItems = std::make_unique<PLMTemplatesMenuAlternateItems>(*templates);
    // Last, so that it runs before the update hooks installed above.
    m_menuUpdater = std::make_unique<PLMMainMenuUpdater>(menu);
}

void PLMAppDelegate::applicationWillFinishLaunching()
{
    // Comes first, so that windows made later in the launch start out in the chosen look.
    PLMAppAppearanceOverride::restoreOverriddenAppearanceIfNecessary();
    // New page setups (and formats that use the default paper) start on the printer's or the locale's paper.
    platform::applySystemDefaultPaperToSharedPrintInfo();
    // Images in lines with extra line height sit right unless the user asked for the platform's spacing.
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMUseNSTextImageSpacing")))
        JXTextAttachmentCellLineSpacingFixes::swizzleLineSpacingFixes();
    // These installs come before applicationDidFinishLaunching opens a project, so that an opened
    // project finds its windows, panels and sheets registered. A new part that projects rely on
    // belongs in this list.
    PLMWindowMakers::install();
    PLMSearchResultsController::install();
    PLMToolbarSearchResultsController::install();
    PLMAutoCompleteController::install();
    PLMSaveAsTemplateSheetController::install();
    PLMFindSynopsisPanelController::install();
    PLMFormattingFinderPanelController::install();
    PLMProjectReplaceSheetController::install();
    PLMProjectSettingsSheetController::install();
    PLMStylesPanelSupport::install();
    PLMInspectorViewController::install();
    PLMSnapshotsManagerWindowController::install();
    PLMSnapshotsViewController::install();
    PLMMobileSyncingController::install();
    PLMFolderSyncSheetController::install();
    PLMCompileFormatEditorController::install();
    PLMCompileSectionsLayoutChooser::install();
    PLMLegacyCompileFormatChooser::install();
    PLMFullScreenWindowController::install();
    PLMExportController::install();
    PLMImportPanelsController::install();
    PLMImportSplitter::install();

    PLMMediaController::installWebEngineView();
    PLMStatisticsWindows::install();
    PLMScriptSettingsSheets::install();
    PLMWritingTools::install();
    PLMNaNoWriMoMenuSupport::registerDefaults();
    PLMApplication::registerReportingDefaults();
    // A mobile sync may need its project closed and opened again. The list of collection ids is
    // copied into the inner closure, because that runs for the reopened project, after the
    // handler's own arguments may have gone. The sync document is likewise made anew from the
    // reopened project, not from the one that was closed.
    PLMMobileSyncingController::setReloadHandler([](PLMProjectPort& document, const QStringList& updatedUUIDs,
                                                     const QStringList& collectionUUIDs) {
        PLMDocumentController* controller = PLMDocumentController::shared();
        const auto project = PLMProjectDocumentPort::projectOf(document.platformDocument().shared_from_this());
        if (controller && project)
            controller->closeAndReloadProjectForMobileSync(
                project, updatedUUIDs, [collectionUUIDs](PLMProjectPort& reopened) {
                    const std::unique_ptr<PLMMobileSyncDocument> synced
                        = PLMProjectSync::mobileSyncDocumentForMainDocument(reopened);
                    PLMMobileSyncingController::createSyncedDocumentsCollectionIfNecessaryForMainDocument_conflictUUIDs(
                        *synced, collectionUUIDs);
                });
    });
    // Item links arrive as arguments (openArguments) rather than as an event handler installed here.
}

void PLMAppDelegate::applicationDidFinishLaunching()
{
    // The order from here on matters: colours, the templates folder and themes are in place, and
    // leftovers cleared, before any recorded project opens.
    createColorListIfNecessary();
    if (!PLMDocumentController::shared()) {
        qWarning("*** Shared document controller not of class PLMDocumentController. The Templates panel may not "
                 "appear automatically.");
    }
    JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
        platform::localized("Templates"), true);
    installThemesIfNecessary();
    // A Save As killed in an earlier run left its copy (or the project it set aside) beside the place it saved
    // to; a project set aside is back in its place before any project opens.
    PLMSaveAsLeftovers::clearLeftoversOfEndedRuns();
    // So did a backup killed on the way, beside the backup it was writing.
    PLMBackupLeftovers::clearLeftoversOfEndedRuns();
    // The first launch asks for a backup folder (and may lead on to the tutorial) before the folder is checked.
    PLMStartupPanelController::runStartupPanelIfNecessary();
    confirmAutomaticBackupLocationIfNecessary();
    openRecentProjectsOrStartPanelIfNecessary();
    // Set after the recorded projects have been requested. Imports that were waiting go ahead at
    // their next retry, and links are handled directly from now on.
    m_applicationFinishedLaunching = true;
    // Shows itself once, when a project window is dark and ready.
    PLMDarkModeOptionsWindowController::sharedInstance();
    if (m_launchEventURL.isValid()) {
        // Copied and cleared before handling, so that the same link cannot be taken up a second
        // time.
        const QUrl url = m_launchEventURL;
        m_launchEventURL = QUrl();
        handleLaunchURL(url);
    }
    PLMApplication::checkForCrashOfPreviousRun();
}

// Static like the flag behind it, which lets the completion closures set it without holding the
// delegate.
bool PLMAppDelegate::openedAtLaunch()
{
    return openedAtLaunchFlag();
}

void PLMAppDelegate::setOpenedAtLaunch(bool opened)
{
    openedAtLaunchFlag() = opened;
}

// Offers the start panel instead of making an untitled document; true reports the request as
// handled.
bool PLMAppDelegate::applicationOpenUntitledFile()
{
    showStartPanelIfNecessary();
    return true;
}

void PLMAppDelegate::createColorListIfNecessary()
{
    const QString name = platform::localized("Plumener");
    // A list already there is left untouched, so colours the user changed in it survive the next
    // launch. The name and the colours' keys are localized, so another language looks for a list
    // under another name.
    if (platform::ColorList::colorListNamed(name))
        return;
    auto list = std::make_shared<platform::ColorList>(name);
    const std::pair<const char*, QColor> colors[] = {
        {"Yellow Marker", JXColorAdditions::yellowHighlightColor()},
        {"Orange Marker", JXColorAdditions::orangeHighlightColor()},
        {"Pink Marker", JXColorAdditions::pinkHighlightColor()},
        {"Green Marker", JXColorAdditions::greenHighlightColor()},
        {"Blue Marker", JXColorAdditions::blueHighlightColor()},
        {"Red Annotation", JXColorAdditions::redAnnotationColor()},
        {"Red Text", JXColorAdditions::redTextColor()},
        {"Green Text", JXColorAdditions::greenTextColor()},
        {"Blue Text", JXColorAdditions::blueTextColor()},
        {"Gray Text", JXColorAdditions::grayTextColor()},
    };
    for (const auto& [key, color] : colors)
        list->setColorForKey(platform::localized(key), color);
    platform::ColorList::makeAvailable(list);
}

void PLMAppDelegate::confirmAutomaticBackupLocationIfNecessary()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString path = defaults.stringForKey(PLMAutomaticBackupPath);
    const QString registered = defaults.registrationDomain().value(PLMAutomaticBackupPath).toString();
    // Goes on only for the registered default path when it does not exist yet. A folder the user
    // chose is not created here, for instance one on a drive that is not connected.
    if (path.isEmpty() || !JXFileManagerExtensions::path_isEqualToPath(path, registered) || QFileInfo::exists(path))
        return;
    JXFileManagerExtensions::processesApplicationSupportFolder(true);
    // The folder is attempted in either case, but a failure is reported only while automatic
    // backups are on, since nobody needs the folder otherwise.
    if (!QDir().mkpath(path) && defaults.boolForKey(PLMEnableAutomaticBackup)) {
        JXRunAlertPanel(platform::localized("Backup folder could not be created."),
            platform::localized("There was a problem creating the folder required for automatic backups. Please "
                                "select a different backup location in Preferences."),
            QString(), QString(), QString(), QString());
    }
}

void PLMAppDelegate::openRecentProjectsOrStartPanelIfNecessary()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const bool shiftHeld = platform::Application::currentModifierFlags() & platform::ModifierFlag::Shift;
    // Three things stop the reopening: a project already opened by a file or link, Shift held
    // during the launch, and the preference being off. The list then stays empty and the start
    // panel is considered instead.
    const bool reopen = !openedAtLaunch() && !shiftHeld && defaults.boolForKey(PLMOpensRecentProjectOnLaunch);
    const QStringList recorded = reopen ? defaults.stringArrayForKey(PLMLastOpenDocuments) : QStringList();
    // Shared by the completion closures of all the projects below, which take out those that fail
    // to open. Paths that no longer exist are left out from the start.
    auto expected = std::make_shared<QList<QUrl>>();
    for (const QString& path : recorded) {
        if (QFileInfo::exists(path))
            expected->append(QUrl::fromLocalFile(path));
    }
    // Recorded projects that have all gone open nothing; the start panel then stands in for them.
    if (expected->isEmpty()) {
        showStartPanelIfNecessary();
        return;
    }
    // The loop walks a copy, because a completion that runs during it may remove an entry from the
    // shared list and so invalidate its iterators.
    const QList<QUrl> urls = *expected;
    // Opened from the back, so that the first recorded project comes last and ends in front: with
    // A, B, C recorded, the order is C, B, A.
    for (auto it = urls.crbegin(); it != urls.crend(); ++it)
        handleOpenRecentProjectAURL_allURLs(*it, expected);
}

void PLMAppDelegate::handleOpenRecentProjectAURL_allURLs(const QUrl& url, const std::shared_ptr<QList<QUrl>>& expected)
{
    platform::DocumentController& controller = platform::DocumentController::shared();
    controller.openDocumentWithContentsOfURL(url, true,
        [&controller, url, expected](std::shared_ptr<platform::Document> document, bool, const platform::Error& error) {
            if (!document) {
                controller.presentError(error);
                // A project that failed is no longer waited for. With three expected and one
                // failing, the work below starts once two projects are open; if all fail, zero
                // matches zero and the start panel is offered.
                expected->removeAll(url);
            }
            // Runs after each project, but passes only when the number of open projects equals the
            // number still expected, which is normally at the last one.
            if (openProjectCount(controller) != expected->size())
                return;
            QList<QUrl> frontToBack;
            for (const std::shared_ptr<PLMProjectPort>& project :
                PLMDocumentController::projectsFrontToBack(controller))
                frontToBack.append(project->fileURL());
            // Opening may finish in another order than it was asked for. The windows are then
            // shown again from back to front, so the first recorded project ends on top.
            if (frontToBack != *expected) {
                for (auto it = expected->crbegin(); it != expected->crend(); ++it) {
                    if (const std::shared_ptr<platform::Document> project = controller.documentForURL(*it))
                        project->showWindows();
                }
            }
            if (!expected->isEmpty()) {
                // Window tabs are restored last, when the projects are open and in their order.
                if (PLMApplication* application = PLMApplication::shared())
                    application->restoreDocumentWindowTabs();
            } else if (PLMAppDelegate* delegate = PLMAppDelegate::shared()) {
                delegate->showStartPanelIfNecessary();
            }
        });
}

// --- Start panel -------------------------------------------------------------------------------------------------

PLMAppDelegate::StartPanel& PLMAppDelegate::startPanel()
{
    // Made on first use unless setStartPanel supplied one. Code that merely wants to know whether
    // the panel shows reads m_startPanel, so as not to create it.
    if (!m_startPanel)
        m_startPanel = std::make_unique<PLMTemplatesPanelController>();
    return *m_startPanel;
}

void PLMAppDelegate::setStartPanel(std::unique_ptr<StartPanel> panel)
{
    m_startPanel = std::move(panel);
}

void PLMAppDelegate::showStartPanelIfNecessary()
{
    const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    // Whatever PLMShowStartPanel says: without a project window there is no menu bar here, so an empty
    // program must offer something.
    if (controller && openProjectCount(*controller) > 0)
        return;
    startPanel().show();
}

void PLMAppDelegate::registerStartPanelCommands()
{
    // Nothing to do while the template chooser is the key window, or while the project writes in composition
    // mode.
    commands().add(
        plmcommand::newProjectFromTemplate, [this] { startPanel().show(); },
        [this](platform::MenuItemState&) {
            // Evaluated whenever the command's state is asked for, so it follows the frontmost
            // project and the key window of that moment.
            const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
            const std::shared_ptr<PLMProjectPort> project
                = controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
            return !(m_startPanel && m_startPanel->isKeyWindow())
                && !(project && PLMProjectObjectsPort::of(*project).projectCommands().isFullScreen());
        });
}

void PLMAppDelegate::runApplicationCommand(const platform::CommandId& id, QObject* sender)
{
    runCommand(id, sender);
}

void PLMAppDelegate::closeStartPanelIfNecessary()
{
    // Tests the member directly, since startPanel() would create a panel just to close it.
    if (m_startPanel && m_startPanel->isVisible())
        m_startPanel->close();
}

// --- Files and links -------------------------------------------------------------------------------------------

void PLMAppDelegate::openArguments(const QStringList& arguments)
{
    // Becomes true once an argument asks for something, which suppresses the step at the end that
    // brings the program forward.
    bool opened = false;
    // Text from another program, for the frontmost project.
    // Text piped to "Plumener --service <name>" comes with the request; without it the running copy takes the
    // text selected in the other program (below).
    const std::optional<PLMTextServiceRequest> request = PLMTextServiceRequest::fromArguments(arguments);
    // A request that brings its text is carried out here once; the check on "--service=" below
    // keeps it from running again in the loop.
    if (request && !request->text.isEmpty()) {
        request->performForFrontmostProject();
        opened = true;
    }
    for (const QString& argument : arguments) {
        if (argument.startsWith(itemLinkScheme + u':', Qt::CaseInsensitive)) {
            handleGetURLEvent(argument);
            opened = true;
        } else if (argument == QLatin1String("--scratchpad")) {
            // A desktop shortcut bound to "Plumener --scratchpad" reaches the running copy.
            if (m_applicationFinishedLaunching)
                showScratchPad();
            opened = true;
        } else if (argument.startsWith(QLatin1String("--service=")) && !(request && !request->text.isEmpty())) {
            // "Plumener --service appendSelection" bound to a desktop shortcut: the running copy takes the text
            // selected in the other program.
            plumenerServiceWaitingForAppToFinishLaunching(argument.mid(10));
            opened = true;
        } else if (argument.startsWith(u'-')) {
            // Leaves opened as it is: a launch with nothing but other options counts as one
            // without files.
            continue; // options are the program's own
        } else {
            const QUrl url(argument);
            application_openFile(url.isLocalFile() ? url.toLocalFile() : QFileInfo(argument).absoluteFilePath());
            opened = true;
        }
    }
    if (!opened && m_applicationFinishedLaunching) {
        // A second launch without files: come forward, or offer to open a project.
        if (PLMApplication* application = PLMApplication::shared();
            application && application->activateIgnoringOtherApps(true))
            return;
        // Reached when the program could not be brought forward, for example when there is no
        // application object of the expected class.
        applicationOpenUntitledFile();
    }
}

// Opens the path as a project when its extension belongs to a document type, and otherwise imports
// it into the frontmost project. True means the file was taken on: opening and importing may
// finish later, and report their own failures.
bool PLMAppDelegate::application_openFile(const QString& path)
{
    platform::DocumentController& controller = platform::DocumentController::shared();
    const QFileInfo info(path);
    if (controller.typeFromFileExtension(info.suffix()).isEmpty()) {
        importFileWaitingForAppToFinishLaunching(path);
        return true;
    }
    // Set before the opening finishes, so that openRecentProjectsOrStartPanelIfNecessary already
    // sees it during the launch.
    setOpenedAtLaunch(true);
    QString projectPath = path;
    // A project is a folder, and its inner file stands for the whole: "Novel.plum/Novel.plumx"
    // opens "Novel.plum". A .plumx file in a folder of another kind is opened by its own path.
    if (info.suffix().compare(QStringLiteral("plumx"), Qt::CaseInsensitive) == 0
        && QFileInfo(info.absolutePath()).suffix().compare(QStringLiteral("plum"), Qt::CaseInsensitive) == 0)
        projectPath = info.absolutePath();
    controller.openDocumentWithContentsOfURL(QUrl::fromLocalFile(projectPath), true,
        [&controller](std::shared_ptr<platform::Document> document, bool, const platform::Error& error) {
            // An error without a domain counts as nothing to report, so no empty alert appears.
            if (!document && !error.domain.isEmpty())
                controller.presentError(error);
        });
    return true;
}

void PLMAppDelegate::importFileWaitingForAppToFinishLaunching(const QString& path)
{
    if (m_applicationFinishedLaunching) {
        importFileViaApplicationOpen(path);
        return;
    }
    // Tries again every 0.2 seconds until the launch is over, as importing needs a frontmost
    // project. The request is made in this object's name, so the destructor's cancelling also ends
    // the retries.
    platform::performAfterDelay(
        this, importRetryAction, path, 0.2, [this, path] { importFileWaitingForAppToFinishLaunching(path); });
}

bool PLMAppDelegate::importFileViaApplicationOpen(const QString& path)
{
    const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    const std::shared_ptr<PLMProjectPort> project
        = controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
    if (!project) {
        JXRunAlertPanel(platform::localized("No project open."),
            platform::localized("There is no Plumener project open to import the file \"%1\".").arg(path),
            platform::localized("OK"), QString(), QString(), QString());
        return false;
    }
    // The items the import made are shown, not whatever the Research folder ends with: a failed import into
    // a folder that holds items must not pass for a success.
    const PLMBinderDocumentList imported
        = fileImporter() ? fileImporter()(*project, path) : importIntoResearch(*project, path);
    if (!imported.isEmpty()) {
        showImportedItems(*project, imported);
        return true;
    }
    JXRunAlertPanel(platform::localized("Import failed."),
        platform::localized("The file \"%1\" could not be imported into the current project.").arg(path),
        platform::localized("OK"), QString(), QString(), QString());
    return false;
}

void PLMAppDelegate::handleGetURLEvent(const QString& urlString)
{
    const QUrl url(urlString);
    if (m_applicationFinishedLaunching)
        handleLaunchURL(url);
    else
        m_launchEventURL = url;
}

void PLMAppDelegate::handleLaunchURL(const QUrl& url)
{
    // A link comes from any page or program: it may name a project package and nothing else.
    const QString path = QDir::cleanPath(url.path(QUrl::FullyDecoded));
    const QFileInfo info(path);
    // The path must be absolute, an existing folder and named .plum in any case of letters.
    // Anything else is logged and goes no further.
    if (path.isEmpty() || !info.isAbsolute() || !info.isDir()
        || !info.fileName().endsWith(QStringLiteral(".plum"), Qt::CaseInsensitive)) {
        qWarning() << "Item link ignored: it names no project package:" << url.toString();
        return;
    }
    platform::DocumentController::shared().openDocumentWithContentsOfURL(QUrl::fromLocalFile(path), true,
        [url](std::shared_ptr<platform::Document> document, bool, const platform::Error&) {
            auto project = PLMProjectDocumentPort::projectOf(document);
            if (!project)
                return;
            // Set only when a project really came out of the link; the query then tells the
            // handler which items to open.
            setOpenedAtLaunch(true);
            if (itemLinkHandler())
                itemLinkHandler()(*project, JXURLValidityChecking::queryAsDictionary(url));
        });
}

void PLMAppDelegate::setFileImporter(FileImporter importer)
{
    // Replaces the importer for the whole process; an empty one brings back the import into the
    // Research folder.
    fileImporter() = std::move(importer);
}

void PLMAppDelegate::setItemLinkHandler(ItemLinkHandler handler)
{
    // An empty handler is allowed: a link then opens its project without going to any item.
    itemLinkHandler() = std::move(handler);
}

// --- Windows and menus -----------------------------------------------------------------------------------------

PLMMainMenu& PLMAppDelegate::mainMenu()
{
    // Builds the menu on demand, so callers get a complete one even before awakeFromNib was called
    // for the launch.
    if (!m_mainMenu)
        awakeFromNib();
    return *m_mainMenu;
}

void PLMAppDelegate::installProjectWindowMaker(ProjectWindowMaker maker)
{
    // An empty argument stands for the program's ordinary main window.
    if (!maker)
        maker = &PLMMainWindowController::makeForDocument;
    // The closure keeps a plain this, so removeProjectWindowMaker has to be called before the
    // delegate is destroyed if projects can still ask for windows.
    PLMProjectPort::setWindowControllerMaker([this, maker](PLMProjectPort& project) {
        std::shared_ptr<platform::WindowController> controller = maker(project);
        // The window is made once the controller belongs to its project: the menus go in after that.
        std::weak_ptr<platform::WindowController> made = controller;
        // A delay of zero puts this off until control is back in the event loop. The controller is
        // held weakly, so a window given up in the meantime is skipped; one not loaded by then
        // gets its menu when it becomes main.
        platform::performAfterDelay(this, QStringLiteral("installMainMenu"), {}, 0, [this, made] {
            if (const std::shared_ptr<platform::WindowController> loaded = made.lock();
                loaded && loaded->isWindowLoaded())
                installMainMenuInWindowIfNeeded(loaded->window());
        });
        return controller;
    });
}

void PLMAppDelegate::installMainMenuInWindowIfNeeded(QWidget* window)
{
    // The start panel has no menu bar, and may be the only window: it takes the menus' keys (Ctrl+Q, Ctrl+O...).
    if (window && m_startPanel && m_startPanel->isVisible() && window == m_startPanel->window()) {
        // Only the key equivalents are installed here, and the function returns before the menu
        // bar code below.
        if (!mainMenu().menus().isEmpty())
            mainMenu().installKeyEquivalentsInWindow(*window);
        return;
    }
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    // Main windows without a window controller are left alone, as is everything while the main
    // menu has no menus.
    if (!mainWindow || !platform::WindowController::controllerForWindow(mainWindow) || mainMenu().menus().isEmpty())
        return;
    // Makes repeated calls harmless: both the delayed request and the became-main notification can
    // arrive for one window.
    if (mainMenu().isInstalledInWindow(*mainWindow))
        return;
    mainMenu().installInWindow(*mainWindow);
}

void PLMAppDelegate::removeProjectWindowMaker()
{
    // Also drops the closure that refers to this delegate.
    PLMProjectPort::setWindowControllerMaker(nullptr);
}
