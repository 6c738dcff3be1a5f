/*
 * Brings the main menu's titles, check marks and changing rows in line with the front project each
 * time a menu asks for an update. The constructor wraps the update handlers of the listed menus,
 * so a request passes through menuNeedsUpdate, which does the rows that need no project first and
 * then hands over to applyProjectRows. Two notifications keep a count of open menus, and project
 * rows are left alone while the menus are not being tracked. Rows are found by tag inside the menu
 * at hand. The menus are held by plain pointer and get their old handlers back in the destructor,
 * so the main menu must outlive the updater.
 */
#include "app/shell/PLMMainMenuUpdater.h"

#include "app/document/PLMCompositionMode.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/ports/PLMProjectTargetValuesPort.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/shell/PLMDocumentController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/shell/PLMNaNoWriMoMenuSupport.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/foundation/desktop/JXWebSearchHelper.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/script/PLMProjectScriptFormat.h"
#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

namespace {

// The project's composition mode while it shows (its window then takes the menus' commands).
const PLMCompositionMode* frontComposition(const PLMProjectPort& project)
{
    const PLMCompositionMode* composition = compositionModeOfDocument(project);
    // A composition mode that exists but is not showing counts as none, so callers need a single
    // null test to choose between composition's state and the project window's.
    return composition && composition->isShowing() ? composition : nullptr;
}

// The menus brought up to date here, by outlet.
const char* const updatedMenuOutlets[] = {"plumenerMenu", "appearanceMenu", "editMenu", "selectMenu", "insertMenu",
    "findMenu", "spellingMenu", "writingToolsMenu", "viewMenu", "layoutMenu", "textEditorMenu", "corkboardMenu",
    "cardsAcrossMenu", "labelColorMenu", "navigateMenu", "navigateEditorMenu", "openInMenu", "navigateToViewMenu",
    "navigateInspectorMenu", "binderSelectionMenu", "projectMenu", "snapshotsMenu", "convertDocumentsMenu", "fontMenu",
    "paragraphMenu", "textModeMenu", "revisionModeMenu", "windowMenu", "insertImageFromBinderDocMenu",
    "childTemplateDefaultMenu", "PDFDisplayMenu", "mediaMenu", "scriptElementsMenu"};

// A menu without a row for the tag is left as it is, so callers can name rows that have been
// removed from the menu.
void setTitle(platform::Menu& menu, qint64 tag, const QString& title)
{
    if (platform::MenuItem* item = menu.itemWithTag(tag))
        item->setTitle(title);
}

// "Hide ..." when shown, else "Show ...".
void setTitle(platform::Menu& menu, qint64 tag, bool condition, const char* whenTrue, const char* otherwise)
{
    // Both texts are passed as source strings and the chosen one is localized here, so callers
    // must not localize them first.
    setTitle(menu, tag, platform::localized(condition ? whenTrue : otherwise));
}

void setChecked(platform::Menu& menu, qint64 tag, bool checked)
{
    if (platform::MenuItem* item = menu.itemWithTag(tag))
        item->setState(checked ? platform::ControlState::On : platform::ControlState::Off);
}

// The format is localized before the value goes in, so a translation can put %1 wherever its word
// order needs it. With "Arrange by %1" and "Label" the English result is "Arrange by Label".
QString titled(const char* format, const QString& value)
{
    return platform::localized(format).arg(value);
}

bool toolbarShown(const QWidget* window)
{
    const auto* mainWindow = qobject_cast<const QMainWindow*>(window);
    // A null window, or one that is not a QMainWindow, ends here and reads as having no toolbar
    // shown.
    if (!mainWindow)
        return false;
    for (const QToolBar* bar : mainWindow->findChildren<QToolBar*>()) {
        // isHidden() tells whether the bar itself was hidden, where isVisible() would also be
        // false for a bar whose window is not on screen. One bar that is not hidden is enough,
        // whatever the state of the others.
        if (!bar->isHidden())
            return true;
    }
    return false;
}

// The text view holding the keyboard focus in the key window.
JXBaseTextView* keyTextView()
{
    // With no focus widget, or one of another class, the cast gives null, so the font and
    // paragraph rows that use it come out unchecked.
    return dynamic_cast<JXBaseTextView*>(QApplication::focusWidget());
}

// Whether the paragraph at the start of the text view's selection is kept with the next one.
bool keepsParagraphWithNext(const JXBaseTextView& textView)
{
    // A view that does not answer the command counts as not keeping the paragraph, even if its
    // text has the attribute. The storage is tested as well because the attribute is read from it
    // below.
    if (!textView.answersCommand(jxcommand::changeKeepWithNext) || !textView.textStorage())
        return false;
    const QString text = textView.string();
    // The zero-length range at the selection's start picks out one paragraph, so a selection
    // running over several is judged by its first.
    const qsizetype start
        = platform::paragraphRange(text, platform::Range(textView.selectedRange().location, 0)).location;
    // The bounds test comes before the attribute lookup because the paragraph can start at the
    // very end of the text: in an empty text both start and size are 0, and there is no character
    // to read from.
    return start < text.size() && textView.textStorage()->attribute(JXKeepWithNextAttributeName, start).toInt() != 0;
}

// The key window's quick reference panel, which the text, PDF and media rows follow while it is in front.
PLMQuickReferencePanelController* keyQuickReferenceController()
{
    // Null when the active window belongs to another kind of controller. Callers take null to mean
    // that the project window's current editor decides.
    return dynamic_cast<PLMQuickReferencePanelController*>(
        platform::WindowController::controllerForWindow(QApplication::activeWindow()));
}

// Replaces the menu's items from index on with copies of the built menu's.
void replaceItemsFromIndex(platform::Menu& menu, int index, const std::unique_ptr<platform::Menu>& built)
{
    // The old rows go even when no menu was built, so a null result leaves the menu with just the
    // rows before index. The built menu stays owned by the caller and is gone after the call,
    // which is why copies are added.
    JXMenuAdditions::removeAllItemsFromIndex(menu, index);
    if (built)
        JXMenuAdditions::addNewItems(menu, built->items());
}

QWidget* scratchPadWindow()
{
    const auto& hook = PLMApplicationPort::panelHooks().scratchPadWindow;
    // The hook may not have been set, in which case there is no scratchpad window to report.
    return hook ? hook() : nullptr;
}

} // namespace

PLMMainMenuUpdater::PLMMainMenuUpdater(PLMMainMenu& menu)
    : m_menu(menu)
    , m_projectProvider([]() -> std::shared_ptr<PLMProjectPort> {
        // The provider runs at each update rather than once, so the rows follow whichever project
        // is frontmost at that moment. Without a shared document controller there is no project.
        const platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
        return controller ? PLMDocumentController::frontmostProject(*controller) : nullptr;
    })
{
    for (const char* outlet : updatedMenuOutlets) {
        // Outlets the menu does not have are skipped, so m_outlets holds just the menus that exist
        // and can be looked up by pointer when they open.
        if (platform::Menu* updated = menu.menu(QString::fromLatin1(outlet)))
            m_outlets.insert(updated, QString::fromLatin1(outlet));
    }
    // Every menu of the tree counts for the tracking flag; the updated ones also get the update first.
    QList<platform::Menu*> tree = menu.menus();
    // allItems() covers every depth, so adding the submenu of each item to the top-level menus
    // gives the whole tree. The set is filled once, here; menus added to the tree later are not in
    // it.
    for (const platform::MenuItem* item : menu.allItems()) {
        if (item->submenu())
            tree.append(item->submenu());
    }
    for (platform::Menu* each : tree) {
        m_tree.insert(each);
        if (!m_outlets.contains(each))
            continue;
        // The handler already on the menu may be empty. It is kept twice: in the new handler, to
        // be called, and in m_previousHandlers, to be put back by the destructor.
        std::function<void(platform::Menu&)> own = each->needsUpdateHandler();
        m_previousHandlers.insert(each, own);
        each->setNeedsUpdateHandler([this, own](platform::Menu& opening) {
            // The rows are updated before the menu's own handler runs, so that handler sees the
            // current titles and has the last word on them.
            menuNeedsUpdate(opening);
            if (own)
                own(opening);
        });
    }
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    m_beginObserver = center.addObserver(
        this, platform::MenuDidBeginTrackingNotification, nullptr, [this](const platform::Notification& note) {
            // The observer names no particular menu, so notes about context menus and other menus
            // can arrive too. The sender's pointer is looked up in the tree to keep those out of
            // the count.
            if (m_tree.contains(static_cast<const platform::Menu*>(note.object)))
                mainMenuDidBeginTracking();
        });
    m_endObserver = center.addObserver(
        this, platform::MenuDidEndTrackingNotification, nullptr, [this](const platform::Notification& note) {
            if (m_tree.contains(static_cast<const platform::Menu*>(note.object)))
                mainMenuDidEndTracking();
        });
}

PLMMainMenuUpdater::~PLMMainMenuUpdater()
{
    platform::NotificationCenter::defaultCenter().removeObserver(m_beginObserver);
    platform::NotificationCenter::defaultCenter().removeObserver(m_endObserver);
    // The installed handlers capture this, so they must be off the menus before the updater is
    // gone. Putting back the saved ones, empty or not, also keeps any handler that was there
    // before working.
    for (auto it = m_previousHandlers.cbegin(); it != m_previousHandlers.cend(); ++it)
        it.key()->setNeedsUpdateHandler(it.value());
}

void PLMMainMenuUpdater::mainMenuDidBeginTracking()
{
    // A count is needed rather than a flag because submenus open while their parent is still open:
    // parent open gives 1, submenu open 2, submenu closed 1, and the menus are still being
    // tracked.
    ++m_openMenus;
}

void PLMMainMenuUpdater::mainMenuDidEndTracking()
{
    // Stopping at 0 keeps an end without a matching begin from taking the count to -1, after which
    // the next begin would reach just 0 and look like no open menu.
    m_openMenus = std::max(0, m_openMenus - 1);
}

// The title depends on how many types are selected and on which of the two convertible kinds occur
// among them. Other types in a longer selection do not affect the wording: a PDF file with a text
// document still gives "PDF Files to Text".
QString PLMMainMenuUpdater::convertToTextTitleForTypes(const QList<qint64>& selectedTypes)
{
    if (selectedTypes.size() == 1 && selectedTypes.first() == PLMBinderDocument::PDFType)
        return platform::localized("PDF File to Text");
    // Covers an empty selection as well as a single document of any type but PDF, so the row has a
    // title even when there is nothing to convert.
    if (selectedTypes.size() < 2)
        return platform::localized("Web Page to Text");
    bool webArchives = false;
    bool pdfFiles = false;
    for (const qint64 type : selectedTypes) {
        webArchives = webArchives || type == PLMBinderDocument::WebArchiveType;
        pdfFiles = pdfFiles || type == PLMBinderDocument::PDFType;
        // Once both kinds have been seen, the remaining types cannot change the result.
        if (webArchives && pdfFiles)
            break;
    }
    // The flags differ when exactly one kind was found. When they are equal, either both kinds or
    // neither are present, and both cases get the combined title below.
    if (webArchives != pdfFiles)
        return platform::localized(webArchives ? "Web Pages to Text" : "PDF Files to Text");
    return platform::localized("Web and PDF Files to Text");
}

void PLMMainMenuUpdater::menuNeedsUpdate(platform::Menu& menu)
{
    const QString outlet = m_outlets.value(&menu);
    // A menu that is not among the updated ones has no outlet here and is left untouched.
    if (outlet.isEmpty())
        return;
    updateApplicationMenus(menu);
    // Holding the shared pointer in a local keeps the project alive until its rows have been
    // filled in.
    const std::shared_ptr<PLMProjectPort> project = m_projectProvider ? m_projectProvider() : nullptr;
    // Called before the test for a project, and with a null project when there is none, so this
    // part of the Project menu is also brought up to date with nothing open.
    if (outlet == QLatin1String("projectMenu"))
        PLMNaNoWriMoMenuSupport::updateProjectMenu(menu, project);
    if (!project)
        return;
    // The cast gives null if the project has no main window controller of this class, and the
    // project rows are then skipped.
    auto* window = dynamic_cast<PLMMainWindowController*>(
        PLMProjectMainWindowPort::of(project.get())->mainWindowController().get());
    // Only while the user has the menus open: a shortcut being matched retitles nothing.
    if (!window || !window->isWindowLoaded() || !isTrackingMainMenu())
        return;
    applyProjectRows(outlet, menu, *project, *window);
}

void PLMMainMenuUpdater::updateApplicationMenus(platform::Menu& menu)
{
    if (&menu != m_menu.menu(QStringLiteral("appearanceMenu")))
        return;
    // The editors' own light appearance is offered in dark mode only.
    const bool dark = JXApplicationAdditions::usesDarkMode();
    // These are positions in the menu, not tags, so adding or moving rows above them in the
    // Appearance menu means changing these numbers too.
    for (const int index : {3, 4}) {
        if (platform::MenuItem* item = menu.itemAtIndex(index))
            item->setVisible(dark);
    }
}

// One branch runs for each outlet. Tags need to be unique just within a menu: tag 1, for instance,
// is the find row in one menu and script mode in another, so a row must be looked up in the menu
// that was passed in.
void PLMMainMenuUpdater::applyProjectRows(
    const QString& outlet, platform::Menu& menu, PLMProjectPort& project, PLMMainWindowController& window)
{
    PLMDocumentViewController* editor = window.currentDocumentViewController();
    PLMQuickReferencePanelController* quickReference = keyQuickReferenceController();
    // Without an editor the mode reads 0, which is also the mode of a single text. A test for mode
    // 0 must therefore check the editor as well.
    const unsigned viewMode = editor ? editor->editorViewMode() : 0;
    const QString label = PLMProjectMetadataModelsPort::of(project).labelAndStatusModel().labelTitle();
    const quint64 splitType = window.documentSplitType();

    if (outlet == QLatin1String("editMenu")) {
        setTitle(menu, 3027, platform::localized("Spelling and Grammar"));
    } else if (outlet == QLatin1String("insertImageFromBinderDocMenu")) {
        replaceItemsFromIndex(menu, 0,
            PLMProjectMenusPort::of(project).imagesMenuWithAction_target(
                plmcommand::insertImageLinkedToFileFromMenu, nullptr));
    } else if (outlet == QLatin1String("childTemplateDefaultMenu")) {
        // Starting at index 2 keeps the menu's first two rows and replaces the template list after
        // them.
        replaceItemsFromIndex(menu, 2,
            PLMProjectMenusPort::of(project)
                .templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
                    plmcommand::changeDefaultChildTemplateForGroup, platform::CommandId(), nullptr, false, false));
    } else if (outlet == QLatin1String("PDFDisplayMenu")) {
        // A quick reference panel in front wins over the editor. With neither there is no media
        // controller, and all four rows below are unchecked instead of showing a default choice.
        const PLMMediaController* media = quickReference ? &quickReference->quickRefViewController().mediaController()
                                                         : (editor ? editor->mediaController() : nullptr);
        const bool facing = media && media->PDFViewUsesFacingPages();
        const bool breaks = media && media->PDFViewUsesPageBreaks();
        setChecked(menu, 3003, media && !facing);
        setChecked(menu, 3004, facing);
        setChecked(menu, 3005, media && !breaks);
        setChecked(menu, 3006, breaks);
    } else if (outlet == QLatin1String("mediaMenu")) {
        const PLMMediaPlayerViewing* player = quickReference
            ? quickReference->quickRefViewController().mediaController().activeMediaPlayerView()
            : nullptr;
        // With a panel in front, the panel alone decides: if it has no player the row says "Play
        // Media File", even while a movie plays in the project window.
        const bool playing = quickReference ? player && player->isPlaying() : window.currentMovieIsPlaying();
        setTitle(menu, 3002, playing, "Stop Media File", "Play Media File");
    } else if (outlet == QLatin1String("selectMenu")) {
        setTitle(menu, 4020, window.canSelectCurrentGroup(), "Select with Subdocuments", "Select Current Text");
    } else if (outlet == QLatin1String("insertMenu")) {
        const QString draft = window.draftFolderDisplayTitle();
        setTitle(menu, 3022, titled("%1 Word Count", draft));
        setTitle(menu, 3023, titled("%1 Character Count", draft));
    } else if (outlet == QLatin1String("findMenu")) {
        setTitle(menu, 5013, window.isSearchFieldViewActive(), "Hide Project Search", "Search in Project");
        // Modes 2 and 3 are the corkboard and the outline, where the command filters. With the
        // focus in the docked quick reference pane it finds text again, hence the last test.
        const bool filters
            = editor && (viewMode == 2 || viewMode == 3) && !editor->dockedQuickRefPaneHasFirstResponder();
        setTitle(menu, 1, filters, "Filter...", "Find...");
    } else if (outlet == QLatin1String("spellingMenu")) {
        setChecked(menu, 3016,
            PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().isContinuousSpellCheckingEnabled());
        setChecked(
            menu, 3017, PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().isGrammarCheckingEnabled());
    } else if (outlet == QLatin1String("writingToolsMenu")) {
        setTitle(menu, 5021, JXWebSearchHelper::sharedInstance().menuName());
    } else if (outlet == QLatin1String("viewMenu")) {
        const bool singleText = editor && editor->editorContentType() == 1;
        setTitle(menu, 101, singleText, "Document", "Plumenings");
        // Row 101 stands for two views. For content type 1 it is "Document" and is checked in mode
        // 0; for other content it is "Plumenings" and is checked in mode 1.
        setChecked(menu, 101, editor && (singleText ? viewMode == 0 : viewMode == 1));
        setTitle(menu, 102, platform::localized("Corkboard"));
        setTitle(menu, 103, platform::localized("Outline"));
        setChecked(menu, 102, editor && viewMode == 2);
        setChecked(menu, 103, editor && viewMode == 3);
        setTitle(menu, 2007, window.isBinderVisible(), "Hide Binder", "Show Binder");
        // In composition mode the command shows and hides composition's own inspector.
        const PLMCompositionMode* composition = frontComposition(project);
        setTitle(menu, 2008, composition ? composition->isInspectorVisible() : window.isInspectorVisible(),
            "Hide Inspector", "Show Inspector");
        setTitle(menu, 4006, titled("Use %1 Color In", label));
        setTitle(menu, 2009, toolbarShown(window.window()), "Hide Toolbar", "Show Toolbar");
        setTitle(menu, 2010, PLMProjectObjectsPort::of(project).projectCommands().isFullScreen(),
            "Exit Composition Mode", "Enter Composition Mode");
    } else if (outlet == QLatin1String("layoutMenu")) {
        setTitle(menu, 2005, editor && editor->isHeaderVisible(), "Hide Header View", "Show Header View");
        setTitle(menu, 2006, editor && editor->isFooterVisible(), "Hide Footer View", "Show Footer View");
    } else if (outlet == QLatin1String("textEditorMenu")) {
        // Composition comes first, then a quick reference panel, then the editor. Composition sets
        // no facing pages, so row 4002 is unchecked there, and with none of the three both flags
        // stay false.
        bool pages = false;
        bool facing = false;
        if (const PLMCompositionMode* composition = frontComposition(project)) {
            pages = composition->hasMultiplePages();
        } else if (quickReference) {
            PLMTextEditorController& text = quickReference->quickRefViewController().textEditorController();
            pages = text.hasMultiplePages();
            facing = text.usesFacingPages();
        } else if (editor) {
            pages = editor->hasMultiplePages();
            facing = editor->usesFacingPages();
        }
        setTitle(menu, 4001, pages, "Hide Page View", "Show Page View");
        setChecked(menu, 4002, facing);
    } else if (outlet == QLatin1String("corkboardMenu")) {
        setTitle(menu, 4021, titled("Arrange by %1", label));
        setChecked(menu, 4021, editor && editor->arrangesCorkboardByLabel());
        // Row 5023 names a different layout command in corkboard mode 1, so its title is set in
        // both cases; otherwise the wording from the last opening would remain.
        if (editor && viewMode == 2 && editor->corkboardMode() == 1)
            setTitle(menu, 5023, platform::localized("Stacked Groups Layout"));
        else
            setTitle(menu, 5023, titled("Arrange by %1 Layout", label));
        setTitle(menu, 3001, titled("Show %1 Colors Along Edges", label));
        setChecked(
            menu, 3001, PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().showLabelsInCorkboards());
        setTitle(menu, 3008,
            titled("Show %1 Stamps", PLMProjectMetadataModelsPort::of(project).labelAndStatusModel().statusTitle()));
        setChecked(menu, 3008,
            PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().showStatusStampsInCorkboards());
        setChecked(menu, 4009,
            PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().showKeywordColorsInCorkboards());
        setChecked(menu, 4012,
            PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().showCardNumbersInCorkboards());
        setChecked(menu, 4013,
            PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().corkboardCardNumbersRestartAtSections());
    } else if (outlet == QLatin1String("cardsAcrossMenu")) {
        // Values above 11 share the row tagged 11: a setting of 14 checks that row, while 4 checks
        // the row tagged 4. Without an editor or its states the value is 0.
        const qint64 across
            = editor && editor->editorStates() ? std::min<qint64>(editor->editorStates()->corkboardCardsAcross, 11) : 0;
        for (platform::MenuItem* item : menu.items()) {
            if (!item->isSeparator())
                item->setState(item->tag() == across ? platform::ControlState::On : platform::ControlState::Off);
        }
    } else if (outlet == QLatin1String("labelColorMenu")) {
        setChecked(menu, 4005, PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().showLabelsInBinder());
        setChecked(menu, 3014, PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().showLabelsInIcons());
        setChecked(menu, 3021,
            PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().tintIndexCardsWithLabelColor());
        setChecked(menu, 3025,
            PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().tintOutlinerRowsWithLabelColor());
        setChecked(menu, 5012,
            PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().showLabelColorsInPlumenings());
        setChecked(
            menu, 5020, PLMProjectDisplayOptionsPort::of(project).projectDisplayOptions().usesFullWidthBinderLabels());
    } else if (outlet == QLatin1String("navigateMenu")) {
        setTitle(menu, 5022, editor && viewMode == 2, "Corkboard Selection Affects", "Outliner Selection Affects");
    } else if (outlet == QLatin1String("navigateEditorMenu")) {
        setChecked(menu, 3010, editor && editor->lockedInPlace());
    } else if (outlet == QLatin1String("openInMenu")) {
        setTitle(menu, 4018, titled("in %1", window.nameOfCurrentEditor()));
        setTitle(menu, 4019, titled("in %1", window.nameOfOtherEditor()));
        const platform::UserDefaults& defaults = platform::UserDefaults::standard();
        const QString includeGroup = QStringLiteral("PLMIncludeEnclosingGroupInCombinedPlumenings");
        // The option counts as on until the user has stored a value, so the stored object is
        // tested first rather than relying on what boolForKey gives for a missing key.
        const bool withGroup = defaults.objectForKey(includeGroup).isValid() ? defaults.boolForKey(includeGroup) : true;
        setTitle(menu, 5004, withGroup, "with Compilable Subdocuments", "Compilable Subdocuments");
    } else if (outlet == QLatin1String("navigateToViewMenu")) {
        const QWidget* scratchPad = scratchPadWindow();
        // The null test matters: with no scratchpad and no active window the two pointers would be
        // equal.
        if (scratchPad && scratchPad == QApplication::activeWindow())
            setTitle(menu, -1, platform::localized("Next View"));
        else
            setTitle(menu, -1, window.editors().nextViewMenuItemTitle());
        setTitle(menu, 0, window.nameOfCurrentBrowser());
        const PLMDocumentViewController* supporting = window.supportingDocumentViewController();
        // True when the current editor is the supporting one and has a docked quick reference. The
        // copyholder row then names that side: with split type 1 it reads "Top Copyholder" instead
        // of "Bottom Copyholder".
        const bool otherCopyholder = supporting && editor == supporting && supporting->hasDockedQuickReference();
        if (splitType == 0) {
            setTitle(menu, 1, platform::localized("Editor"));
            setTitle(menu, 2, platform::localized("Other Editor"));
            setTitle(menu, 4, platform::localized("Copyholder"));
        } else if (splitType == 1) {
            setTitle(menu, 1, platform::localized("Bottom Editor"));
            setTitle(menu, 2, platform::localized("Top Editor"));
            setTitle(menu, 4, otherCopyholder, "Top Copyholder", "Bottom Copyholder");
        } else {
            setTitle(menu, 1, platform::localized("Left Editor"));
            setTitle(menu, 2, platform::localized("Right Editor"));
            setTitle(menu, 4, otherCopyholder, "Right Copyholder", "Left Copyholder");
        }
    } else if (outlet == QLatin1String("navigateInspectorMenu")) {
        if (const PLMCompositionMode* composition = frontComposition(project)) {
            // Composition's inspector has seven modes of its own.
            const qint64 mode = composition->inspectorViewMode();
            for (qint64 tag = 0; tag <= 6; ++tag)
                setChecked(menu, tag, tag == mode);
        } else {
            // -100 matches none of the tags 0 to 4, so without an inspector no row is checked.
            const qint64 mode = window.inspector() ? window.inspector()->inspectorViewMode() : -100;
            for (qint64 tag = 0; tag <= 4; ++tag)
                setChecked(menu, tag, tag == mode);
        }
    } else if (outlet == QLatin1String("binderSelectionMenu")) {
        // The split button's direction: one above the other (split type 1) or side by side.
        const bool stacked = splitType == 1;
        setTitle(menu, 1, stacked, "Top Editor Only", "Left Editor Only");
        setTitle(menu, 2, stacked, "Bottom Editor Only", "Right Editor Only");
        for (qint64 tag = 0; tag <= 5; ++tag)
            setChecked(menu, tag, quint64(tag) == window.binderSelectionMode());
    } else if (outlet == QLatin1String("projectMenu")) {
        const PLMBinderDocumentPointer templateItem = window.defaultTemplateBinderDocumentForCurrentSelection();
        // Three cases: no default template gives "New Text", a template titled "Scene" gives "New
        // Scene", and a template with an empty title gives "New Untitled Template" rather than a
        // bare "New".
        const QString templateTitle = templateItem ? templateItem->title() : platform::localized("Text");
        setTitle(menu, 5008,
            titled("New %1", templateTitle.isEmpty() ? platform::localized("Untitled Template") : templateTitle));
        setTitle(menu, 3019, PLMProjectTargetValuesPort::of(project).projectTargetsPanelIsVisible(),
            "Hide Project Targets", "Show Project Targets");
    } else if (outlet == QLatin1String("snapshotsMenu")) {
        const bool several = PLMProjectSnapshotsPort::of(project).snapshotWillAffectSelection();
        setTitle(menu, 4016, several, "Take Snapshots of Selected Documents", "Take Snapshot");
        setTitle(menu, 4017, several, "Take Titled Snapshots of Selected Documents", "Take Snapshot With Title");
    } else if (outlet == QLatin1String("convertDocumentsMenu")) {
        const PLMBinderDocumentList selection = window.currentSelection();
        QList<qint64> types;
        for (const PLMBinderDocumentPointer& item : selection)
            types.append(item ? item->type() : 0);
        // The first document decides the direction, and an empty selection reads "to File". For a
        // text document followed by a PDF file the two rows become "to Folder" and "PDF Files to
        // Text".
        setTitle(menu, 3007, !types.isEmpty() && types.first() == PLMBinderDocument::TextType, "to Folder", "to File");
        setTitle(menu, 3026, convertToTextTitleForTypes(types));
    } else if (outlet == QLatin1String("fontMenu")) {
        const JXBaseTextView* textView = keyTextView();
        // Typing attributes describe the text about to be typed, so the mark is right at a bare
        // insertion point too.
        setChecked(menu, 5025,
            textView && textView->typingAttributes().value(platform::UnderlineStyleAttributeName).toInt() != 0);
    } else if (outlet == QLatin1String("paragraphMenu")) {
        const JXBaseTextView* textView = keyTextView();
        setChecked(menu, 5024, textView && keepsParagraphWithNext(*textView));
    } else if (outlet == QLatin1String("textModeMenu")) {
        const quint64 textMode
            = quickReference ? quickReference->quickRefViewController().textMode() : (editor ? editor->textMode() : 0);
        setChecked(menu, 1, textMode == 1);
        const QString format = PLMProjectFormatsPort::of(project).currentScriptSettings().title;
        setTitle(menu, 1,
            platform::localized("%1 - %2").arg(platform::localized("Script Mode"),
                platform::localized(format.isEmpty() ? QStringLiteral("Screenplay") : format)));
    } else if (outlet == QLatin1String("scriptElementsMenu")) {
        const qint64 element = PLMProjectFormatsPort::of(project).currentScriptwritingElementTag();
        for (platform::MenuItem* item : menu.items()) {
            if (!item->isSeparator())
                item->setState(item->tag() == element ? platform::ControlState::On : platform::ControlState::Off);
        }
    } else if (outlet == QLatin1String("revisionModeMenu")) {
        const quint64 revisionMode = PLMProjectDisplayPort::of(project).textDisplayOptions().revisionMode;
        for (platform::MenuItem* item : menu.items()) {
            // Tag -1 is the row for no revision mode and maps to level 0 below. Tag 0 and tags
            // under -1 are not levels, and those rows keep their state. Mode 0 thus checks the row
            // tagged -1, and mode 2 the row tagged 2.
            if (item->isSeparator() || (item->tag() < 1 && item->tag() != -1))
                continue;
            const quint64 level = item->tag() == -1 ? 0 : quint64(item->tag());
            item->setState(level == revisionMode ? platform::ControlState::On : platform::ControlState::Off);
        }
    } else if (outlet == QLatin1String("windowMenu")) {
        const QWidget* shown = window.window();
        setChecked(menu, 3011, shown && shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        setChecked(
            menu, 5001, PLMProjectObjectsPort::of(project).quickReferencePanelList().shouldFloatQuickReferencePanels());
        const QWidget* scratchPad = scratchPadWindow();
        setTitle(menu, 3013, scratchPad && scratchPad->isVisible(), "Hide Scratchpad", "Show Scratchpad");
        // The composition entry is taken out first and added back last, so it stays at the end of
        // the menu, does not pile up from one opening to the next, and goes away once composition
        // is no longer showing.
        removeWindowMenuCompositionItem(menu);
        updateWindowMenuQuickReferenceItems(menu, window);
        addWindowMenuCompositionItem(menu, window);
    }
}

namespace {
// The composition window's entry at the end of the Window menu, and the separator before it.
constexpr qint64 compositionWindowItemTag = 5003;
// The Open In menu uses 5004 for one of its rows as well. The two do not clash because lookups
// stay within one menu.
constexpr qint64 compositionWindowSeparatorTag = 5004;
} // namespace

void PLMMainMenuUpdater::removeWindowMenuCompositionItem(platform::Menu& menu)
{
    // The index is looked up afresh for each tag, since removing the first row moves those after
    // it. A tag that is absent gives a negative index and is skipped, as on the first opening.
    for (const qint64 tag : {compositionWindowItemTag, compositionWindowSeparatorTag}) {
        if (const int index = menu.indexOfItemWithTag(tag); index >= 0)
            menu.removeItemAtIndex(index);
    }
}

void PLMMainMenuUpdater::addWindowMenuCompositionItem(platform::Menu& menu, PLMMainWindowController& window)
{
    PLMProjectPort* project = window.mainDocument();
    PLMCompositionMode* composition = project ? compositionModeOfDocument(*project) : nullptr;
    QWidget* compositionWindow = composition && composition->isShowing() ? composition->compositionWindow() : nullptr;
    if (!compositionWindow)
        return;
    // The separator is added after the early return, so the menu does not end in a stray line when
    // composition is not showing. It gets a tag of its own so that it can be found and removed at
    // the next opening.
    auto* separator = platform::MenuItem::separatorItem();
    separator->setTag(compositionWindowSeparatorTag);
    menu.addItem(separator);
    auto* item = new platform::MenuItem();
    item->setTitle(compositionWindow->windowTitle());
    item->setTag(compositionWindowItemTag);
    item->setState(
        QApplication::activeWindow() == compositionWindow ? platform::ControlState::On : platform::ControlState::Off);
    // The row stays in the menu until the next update and the window may be destroyed before then.
    // The QPointer turns null in that case, and choosing the row does nothing.
    QPointer<QWidget> target = compositionWindow;
    item->setHandler([target](platform::MenuItem&) {
        if (!target)
            return;
        target->raise();
        target->activateWindow();
    });
    menu.addItem(item);
}

// The panel rows sit right after the row tagged 5000 and carry no tag that is used here; they are
// recognized by position and by the count kept from the last opening. Nothing else may be inserted
// between that row and them, or the wrong rows would be removed.
void PLMMainMenuUpdater::updateWindowMenuQuickReferenceItems(platform::Menu& menu, PLMMainWindowController& window)
{
    const int anchor = menu.indexOfItemWithTag(5000);
    if (anchor < 0)
        return;
    const int insertAt = anchor + 1;
    // The index stays the same because each removal moves the next row up into its place.
    for (int removed = 0; removed < m_numberOfQuickReferenceItemsInWindowMenu; ++removed)
        menu.removeItemAtIndex(insertAt);
    // Reset before the early returns below: with an old count and no new rows, the next opening
    // would remove rows that belong to the menu itself.
    m_numberOfQuickReferenceItemsInWindowMenu = 0;
    PLMProjectPort* project = window.mainDocument();
    if (!project)
        return;
    std::vector<std::unique_ptr<platform::MenuItem>> items
        = PLMProjectObjectsPort::of(project)->quickReferencePanelList().quickReferenceMenuItemsForWindowMenu();
    // With no panels the separator is left out as well.
    if (items.empty())
        return;
    menu.insertItem(platform::MenuItem::separatorItem(), insertAt);
    int index = insertAt + 1;
    // The index moves on after each insertion to keep the list's order: with the anchor at 6 the
    // separator goes to 7 and two panels to 8 and 9. release() hands each item over to the menu.
    for (std::unique_ptr<platform::MenuItem>& item : items)
        menu.insertItem(item.release(), index++);
    // The vector keeps its size after its items have been released, and the separator adds one:
    // two panels give 3, which is how many rows the next opening removes.
    m_numberOfQuickReferenceItemsInWindowMenu = int(items.size()) + 1;
}
