/*
 * Builds the toolbar of a project window and keeps its items in step with the editor, the
 * preferences and the icon theme. Two tables describe the plain and the pop-up buttons, and the
 * item factory searches them before it turns to its branches for popovers, the drag well,
 * segmented controls and search views. Controls and menus are made before the toolbar is
 * installed, because the factory hands them out. Later changes go through updateToolbar, or
 * through resetToolbar when items must be made anew. Closing the window and destruction cancel
 * delayed calls that would use this object.
 */
#include "PLMWindowToolbar.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMWindowPort.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/UserDefaultsController.h"

#include "app/binder/PLMArchiveValues.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/commands/PLMCompositionItemCommandIds.h"
#include "app/commands/PLMCompositionTextCommandIds.h"
#include "app/commands/PLMCompositionModeCommandIds.h"
#include "app/document/PLMDocumentBookmarks.h"
#include "app/commands/PLMDocumentCommandIds.h"
#include "app/document/PLMDocumentKeywords.h"
#include "app/commands/PLMProjectCommandIds.h"
#include "app/commands/PLMProjectMenuCommandIds.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/ports/PLMChooserWindowPort.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMProjectBookmarkListPort.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMQuickSearchWindowPort.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMToolbarImageButton.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowSidebars.h"
#include "framework/controls/JXPopUpToolbarItem.h"
#include "framework/controls/JXPopoverPanel.h"
#include "framework/controls/JXToolbarItemImages.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/tables/JXDragWellToolbarItem.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <functional>

namespace plmwindowtoolbar {

// Shared by the tint lookup, the preference observer and the toolbar itself, so that the three
// react to the same preference.
const QString UsesMonochromeToolbar = QStringLiteral("PLMUsesMonochromeToolbar");
const QString CenterQuickSearchInToolbar = QStringLiteral("PLMCenterQuickSearchInToolbar");
const QString TypewriterNotification = QStringLiteral("JXTextViewDidToggleTypewriterScrollingNotification");
const QString TargetsProgressNotification = QStringLiteral("PLMProjectTargetsDidUpdateProgressNotification");
// The move commands of the binder a move segment sends, by direction.
const platform::CommandId MoveCommands[] = {plmcommand::moveBinderDocumentsUp, plmcommand::moveBinderDocumentsDown,
    plmcommand::moveBinderDocumentsLeft, plmcommand::moveBinderDocumentsRight};
// Ordered like the Tint values from 1 upwards: Blue is 1 and finds its name at index 0, Yellow is
// 6 and finds it at index 5. A new colour needs an entry in both, and a wider range in
// toolbarTintColorForIndex.
const char* const TintNames[]
    = {"ToolbarBlue", "ToolbarBrown", "ToolbarGreen", "ToolbarPurple", "ToolbarRed", "ToolbarYellow"};
enum Tint { NoTint = 0, Blue = 1, Brown = 2, Green = 3, Purple = 4, Red = 5, Yellow = 6 };

// FirstResponder becomes a null target in the item factory, leaving the command to whoever handles
// it in the responder chain. Controller addresses the window controller directly.
enum class Target { FirstResponder, Controller };

// Describes one plain button. The identifier is held by reference, so it must name a constant that
// lives as long as the table; a temporary string would leave the reference dangling.
struct ButtonRow {
    const QString& identifier;
    const char* label;
    // Null where the customization palette shows the same text as the toolbar. The Expand button
    // is an example of the other case: its palette label is "Expand All".
    const char* paletteLabel;
    const char* toolTip;
    const char* image;
    // A Tint value written as a bare number, 0 for none. The Collections row has 4, which leads to
    // "ToolbarPurple".
    int color;
    platform::CommandId action;
    Target target = Target::FirstResponder;
    // Tells apart rows that send the same command. Bigger and Smaller both send modifyFont, with
    // the tags 3 and 4, and the receiver reads the tag from the sender.
    qint64 tag = 0;
};

// The toolbar's buttons.
const ButtonRow buttonRows[] = {
    {PLMToolbarBinderItemIdentifier, "Binder", nullptr, "Show or hide the binder", "TBBinder", 1,
        plmcommand::toggleBinder},
    {PLMToolbarCollectionsItemIdentifier, "Collections", nullptr, "Show or hide collections.", "TBCollections", 4,
        plmcommand::toggleCollections},
    {PLMToolbarDeleteItemIdentifier, "Trash", nullptr, "Move to Trash.", "TBDelete", 0,
        plmcommand::deleteSelectedItems},
    {PLMToolbarCompileDraftItemIdentifier, "Compile", nullptr, "Compile for export or print.", "TBCompile", 0,
        plmcommand::orderFrontCompileDraftSheet},
    {PLMToolbarExpandAllItemIdentifier, "Expand", "Expand All", "Expand all.", "TBExpandAll", 0, jxcommand::expandAll},
    {PLMToolbarCollapseAllItemIdentifier, "Collapse", "Collapse All", "Collapse all.", "TBCollapseAll", 0,
        jxcommand::collapseAll},
    {PLMToolbarFullScreenItemIdentifier, "Compose", nullptr, "Enter full screen composition mode.", "TBFullScreen", 0,
        plmcommand::toggleFullScreenCompositionMode},
    {PLMToolbarProjectSettingsToolbarItemIdentifier, "Settings", nullptr, "Show project settings.", "TBProjectSettings",
        0, plmcommand::orderFrontProjectSettingsSheet},
    {PLMToolbarFormatBarItemIdentifier, "Format Bar", nullptr, "Show or hide the format bar.", "TBFormatBar", 0,
        plmcommand::toggleFormatBar},
    {PLMToolbarAnnotationItemIdentifier, "Annotation", "Inline Annotation", "Make annotation from selected text.",
        "TBAnnotation", 5, jxcommand::inlineAnnotationFromSelectedText},
    {PLMToolbarFootnoteItemIdentifier, "Footnote", "Inline Footnote", "Make footnote from selected text.",
        "TBInlineFootnote", 0, jxcommand::inlineFootnoteFromSelectedText},
    {PLMToolbarCommentItemIdentifier, "Comment", nullptr, "Add a comment to the selected text.", "TBComment", 6,
        jxcommand::addCommentAtSelection},
    {PLMToolbarFootnoteCommentItemIdentifier, "Footnote", nullptr, "Add a footnote to the selected text.",
        "TBFootnoteComment", 0, jxcommand::addFootnoteAtSelection},
    {PLMToolbarToggleRulersItemIdentifier, "Ruler", nullptr, "Show or hide the ruler.", "TBRulers", 2,
        jxcommand::toggleRuler},
    {PLMToolbarTypewriterScrollingItemIdentifier, "Typewriter", nullptr, "Toggle typewriter scrolling.", "TBTypewriter",
        0, plmcommand::toggleTypewriterScrolling},
    {PLMToolbarPageModeItemIdentifier, "Wrap", nullptr, "Toggle page layout view.", "TBWrapToPage", 0,
        plmcommand::toggleWrapToPage},
    {PLMToolbarTextModeItemIdentifier, "Script", nullptr, "Toggle script mode.", "TBScriptModeOff", 0,
        plmcommand::changeTextMode},
    {PLMToolbarSpellingItemIdentifier, "Spelling", nullptr, "Show or hide the spelling panel.", "TBSpelling", 0,
        platform::command::showGuessPanel},
    {PLMToolbarDictionaryItemIdentifier, "Dictionary", nullptr, "Open Dictionary.app for a dictionary and thesaurus.",
        "TBDictionary", 5, jxcommand::lookUpSelectedRangeInDictionary},
    {PLMToolbarSpeechItemIdentifier, "Speech", nullptr, "Start or stop speaking the text.", "TBSpeech", 0,
        jxcommand::toggleSpeaking},
    {PLMToolbarCopyFormattingItemIdentifier, "Copy Format", nullptr, "Copy the formatting of the selected text.",
        "TBCopyStyle", 1, jxcommand::copyFormatting},
    {PLMToolbarPasteFormattingItemIdentifier, "Paste Format", nullptr,
        "Paste the copied formatting onto the selected text.", "TBPasteStyle", 1, jxcommand::pasteFormatting},
    {PLMToolbarFontBiggerItemIdentifier, "Bigger", nullptr, "Increase font size.", "TBFontBigger", 0,
        platform::command::modifyFont, Target::FirstResponder, 3},
    {PLMToolbarFontSmallerItemIdentifier, "Smaller", nullptr, "Decrease font size.", "TBFontSmaller", 0,
        platform::command::modifyFont, Target::FirstResponder, 4},
    {PLMToolbarSubscriptItemIdentifier, "Subscript", nullptr, "Subscript selected text.", "TBSubscript", 0,
        platform::command::subscript},
    {PLMToolbarSuperscriptItemIdentifier, "Superscript", nullptr, "Superscript selected text.", "TBSuperscript", 0,
        platform::command::superscript},
    {PLMToolbarTextTableItemIdentifier, "Table", nullptr, "Add or edit a table.", "TBTextTable", 0,
        jxcommand::orderFrontTablePanel},
    {PLMToolbarInvisiblesItemIdentifier, "Invisibles", nullptr, "Toggle invisibles characters.", "TBInvisibles", 1,
        plmcommand::toggleShowsInvisibles},
    {PLMToolbarTakeSnapshotItemIdentifier, "Snapshot", nullptr,
        "Take a snapshot of the current document or selected documents.", "TBTakeSnapshot", 0,
        plmcommand::takeSnapshotsOfSelection},
    {PLMToolbarTakeSnapshotWithTitleItemIdentifier, "Snapshot", "Titled Snapshot",
        "Take a snapshot of the current document or selected documents and set the snapshot's title.",
        "TBTakeSnapshotT", 0, plmcommand::takeTitledSnapshotsOfSelection},
    {PLMToolbarStatisticsItemIdentifier, "Statistics", nullptr, "Show project statistics.", "TBStatistics", 1,
        plmcommand::orderFrontProjectStatisticsSheet},
    {PLMToolbarTargetsItemIdentifier, "Targets", nullptr, "Show or hide the project targets.", "TBTargets", 3,
        plmcommand::orderFrontProjectTargetsPanel},
    {PLMToolbarProjectReplaceToolbarItemIdentifier, "Project Replace", nullptr, "Replace text throughout the project.",
        "TBProjectReplace", 0, plmcommand::orderFrontReplaceSheet},
    {PLMToolbarBackupToToolbarItemIdentifier, "Back Up To", nullptr, "Select a location to which to back up.",
        "TBBackupTo", 1, plmcommand::backupProjectTo},
    {PLMToolbarBackupNowToolbarItemIdentifier, "Back Up Now", nullptr, "Back up to the default backup location now.",
        "TBBackup", 1, plmcommand::backUpProjectNow},
    {PLMToolbarFolderSyncItemIdentifier, "Folder Sync", nullptr, "Sync with external folder.", "TBFolderSync", 1,
        plmcommand::orderFrontFolderSyncingSheetAndSyncImmediately},
    {PLMToolbarMobileSyncItemidentifier, "Mobile Sync", nullptr, "Sync with mobile devices.", "TBSync", 6,
        plmcommand::syncWithMobileDevices},
    {PLMToolbarMathTypeEquationItemIdentifier, "Equation", nullptr, "Insert an equation using MathType.", "TBMathType",
        5, jxcommand::insertMathTypeEquation},
    {PLMToolbarShowFontsItemIdentifier, "Fonts", nullptr, "Show or hide the font panel.", "TBFonts", 0,
        platform::command::orderFrontFontPanel},
    {PLMToolbarShowColorsItemIdentifier, "Colors", nullptr, "Show or hide the color panel.", "TBChangeColor", 0,
        platform::command::orderFrontColorPanel},
    {PLMToolbarPrintItemIdentifier, "Print", nullptr, "Print the current document.", "TBPrint", 0,
        plmcommand::printCurrentDocument},
    {PLMToolbarInspectorItemIdentifier, "Inspector", nullptr, "Show or hide the inspector.", "TBInspector", 1,
        plmcommand::toggleInspector},
};

// Describes one button with a menu from m_toolbarMenus. Its identifier must also be in the list of
// menus made by initToolbar, or the button gets a null menu.
struct PopUpRow {
    const QString& identifier;
    const char* label;
    const char* toolTip;
    const char* image;
    int tint;
    // A null command is allowed, for a button that does nothing but open its menu; the factory
    // then leaves the item's action unset.
    platform::CommandId action;
    // True where a plain click opens the menu, as for View and Insert. With false the click sends
    // the command, and the menu takes a longer press, as the tool tip of Add tells the user.
    bool showsMenuImmediately;
    Target target = Target::FirstResponder;
};

const PopUpRow popUpRows[] = {
    {PLMToolbarAddItemIdentifier, "Add", "Add a new document (press and hold for more options).", "TBAddNew", Green,
        plmcommand::addNewDefaultItem, false, Target::Controller},
    {PLMToolbarSearchItemIdentifier, "Search", "Search the project.", "TBSearch", NoTint,
        plmcommand::toggleProjectSearch, false},
    {PLMToolbarFocusModeIdentifier, "Focus", "Change focus mode.", "TBFocusMode", NoTint,
        plmcommand::toggleCurrentTextFocusMode, false},
    {PLMToolbarLayoutsItemIdentifier, "Layouts",
        "Show the layouts panel for quickly switching between different window and view layouts.", "TBLayouts", NoTint,
        plmcommand::orderFrontManageLayoutsPanel, false},
    {PLMToolbarViewOptionsItemIdentifier, "View", "Choose what to show or hide.", "TBViewOptions", Blue,
        platform::CommandId(), true},
    {PLMToolbarInsertItemIdentifier, "Insert", "Add images, footnotes, links and more.", "TBInsert", Blue,
        plmcommand::dummyInsertToolbarAction, true},
};

// The template form of an image name.
QString templateName(const QString& base)
{
    return base + QStringLiteral("Template");
}

// The tinted template image of a state, on a button item that can be tinted.
void setButtonImage(platform::ToolbarItem& item, const QString& base, int tint)
{
    // Both casts have to succeed, so an item without a tintable image button is left as it is. The
    // cast of the item's control also copes with an item that has no control yet.
    auto* view = dynamic_cast<JXViewToolbarItem*>(&item);
    if (auto* button = view ? dynamic_cast<PLMToolbarImageButton*>(view->controlView()) : nullptr) {
        button->setIconTintColor(PLMWindowToolbar::toolbarTintColorForIndex(tint));
        button->setImageName(templateName(base));
    }
}

// The named template image as the popover and pop-up items take it.
platform::Image toolbarImageNamed(const QString& base)
{
    return platform::Image::imageNamed(templateName(base));
}

// The list a toolbar popover shows: the project's bookmarks or keywords as they are when it opens.
class ToolbarListViewController : public platform::ViewController {
public:
    ToolbarListViewController(QString name, std::function<QStringList()> entries)
        : m_name(std::move(name))
        , m_entries(std::move(entries))
    {
    }
    // Asks the entries function again instead of keeping the titles, so that bookmarks added or
    // renamed since the last opening appear. Clearing first keeps the old rows from staying above
    // the new ones.
    void reload()
    {
        if (auto* list = qobject_cast<QListWidget*>(view())) {
            list->clear();
            list->addItems(m_entries());
        }
    }

protected:
    std::unique_ptr<QWidget> makeView() override
    {
        auto list = std::make_unique<QListWidget>();
        list->setObjectName(m_name);
        list->resize(240, 280);
        list->addItems(m_entries());
        return list;
    }

private:
    QString m_name;
    // Refers back to the toolbar object that made it, so this controller must not outlive that
    // object. The toolbar owns it through a member for that reason.
    std::function<QStringList()> m_entries;
};

platform::SegmentedControl* makeSegmentedControl(const QString& name, int segments, QWidget* parent)
{
    auto* control = new platform::SegmentedControl(parent);
    control->setObjectName(name);
    control->setSegmentCount(segments);
    // A child widget that is not hidden explicitly is shown together with its parent, so without
    // this the control would appear loose in the window while no toolbar item holds it.
    control->hide();
    return control;
}

// Reads the dragged binder identifiers from a property list, which may hold a list of strings or
// one single string. Data of another shape, unreadable data and data over the limit give an empty
// list.
QStringList draggedUUIDs(const QMimeData* data)
{
    // 16777216 bytes. A payload of exactly this size is still read; one byte more is dropped
    // before any parsing is done.
    constexpr qsizetype limit = 16 * 1024 * 1024;
    const QByteArray bytes = data->data(PLMPasteboardTypeBinderUUID);
    const std::optional<QVariant> list = bytes.size() > limit ? std::nullopt : platform::readPropertyList(bytes);
    if (!list)
        return {};
    // The list form is tried before the single string, so a drag of several items keeps them all
    // and in their order.
    if (const std::optional<QStringList> uuids = PLMArchiveValues::stringListValue(*list))
        return *uuids;
    if (const std::optional<QString> uuid = PLMArchiveValues::stringValue(*list))
        return {*uuid};
    return {};
}

} // namespace plmwindowtoolbar

using namespace plmwindowtoolbar;

// --- Making and closing -------------------------------------------------------------------------------------------

PLMWindowToolbar::PLMWindowToolbar(platform::WindowController& windowController, PLMWindowPort& window,
    PLMWindowEditors& editors, PLMWindowSidebars& sidebars, PLMWindowFormatBar& formatBar, Hooks hooks)
    : m_windowController(windowController)
    , m_window(window)
    , m_editors(editors)
    , m_sidebars(sidebars)
    , m_formatBar(formatBar)
    , m_hooks(std::move(hooks))
{
}

// Asked anew at each use, because the user can move to another editor at any time. The result can
// be null, which the callers here test for.
PLMDocumentViewController* PLMWindowToolbar::currentEditor() const
{
    return m_editors.currentEditor();
}

bool PLMWindowToolbar::isWindowPartShown(WindowPart part) const
{
    switch (part) {
    case WindowPart::Binder:
        return m_editors.isBinderVisible();
    case WindowPart::Collections:
        // The collections count as shown when their tab list is not collapsed. Before there is a
        // collections controller the answer is false.
        return m_sidebars.collectionsController() && !m_sidebars.collectionsController()->isTabListViewCollapsed();
    case WindowPart::FormatBar:
        return m_formatBar.showsFormatBar();
    }
    // Reached only by a value outside the three cases above, which counts as not shown.
    return false;
}

// The split buttons take the new theme's icons and the binder's rows redraw theirs.
void PLMWindowToolbar::windowIconThemeDidChange()
{
    m_editors.splitButtonIconThemeDidChange();
    // The notification carries this project's notification object, so that observers can tell it
    // from the same change in another project. Without a main document there is nobody to name as
    // sender and nothing is posted.
    if (PLMProjectPort* document = m_window.mainDocument())
        platform::NotificationCenter::defaultCenter().post(PLMBinderIconSettingsDidChangeNotification,
            PLMProjectNotificationsPort::of(document)->notificationObject());
}

PLMWindowToolbar::~PLMWindowToolbar()
{
    // Delayed calls capture this object, so they are cancelled before anything else is taken down.
    platform::cancelPreviousPerformRequests(this);
    // The preference observer is registered in initToolbar after the toolbar is made, so a toolbar
    // that exists shows that there is a registration to remove. The keys must be the same ones as
    // at registration, which is why both ask one function.
    if (m_toolbar)
        PLMPreferencesPanelController::removeObserver_forPreferenceKeys(this, toolbarPreferencesToObserve());
    m_observers.clear();
}

// Stops the work that could still touch the closing window: the pending delayed update, and the
// bindings of the navigation views. The toolbar object itself remains until the destructor runs.
void PLMWindowToolbar::windowWillClose()
{
    platform::cancelPreviousPerformRequests(this);
    // Either view can be null. The first is made only when a quick search item is put into the
    // toolbar, so a toolbar without that item has none to unbind.
    for (JXNavigationToolbarView* view : {m_toolbarNavigationView.data(), m_windowedToolbarNavigationView.data()})
        if (view)
            unbindToolbarNavigationView(*view);
}

// --- Tints --------------------------------------------------------------------------------------------------------

bool PLMWindowToolbar::usesMonochromeToolbar()
{
    return platform::UserDefaults::standard().boolForKey(UsesMonochromeToolbar);
}

QColor PLMWindowToolbar::toolbarTintColorForIndex(int index)
{
    // An invalid colour stands for "no tint", and it is the answer both for an index outside 1 to
    // 6 and for every index while the monochrome preference is on. Index 3 gives TintNames[2],
    // "ToolbarGreen". The bounds also keep the array access below within its six names.
    if (index < 1 || index > 6 || usesMonochromeToolbar())
        return {};
    return platform::NamedColorCatalog::main().colorNamed(QString::fromLatin1(TintNames[index - 1]));
}

// --- Set-up -------------------------------------------------------------------------------------------------------

QStringList PLMWindowToolbar::toolbarPreferencesToObserve()
{
    // The first key makes the toolbar's items anew when it changes; the other two just refresh the
    // progress settings of the navigation views. A key added here falls into the second group
    // unless the observer in initToolbar is given a case for it.
    return {UsesMonochromeToolbar, QStringLiteral("PLMShowTargetProgressInToolbar"),
        QStringLiteral("PLMTargetProgressBarsUseCustomColors")};
}

void PLMWindowToolbar::initToolbar()
{
    QMainWindow* projectWindow = m_windowController.mainWindow();
    // Lets the set-up happen once. A second call would make a second set of controls, menus and
    // observers, and without a main window there is nothing to own them.
    if (m_toolbar || !projectWindow)
        return;
    // The window is the parent of these controls, so they last when their toolbar item is removed
    // and can be given to the next item made for the same identifier.
    m_viewModeSegmentedControl = makeSegmentedControl(QStringLiteral("viewModeSegmentedControl"), 3, projectWindow);
    m_moveUpDownSegmentedControl = makeSegmentedControl(QStringLiteral("moveUpDownSegmentedControl"), 2, projectWindow);
    m_moveLeftRightSegmentedControl
        = makeSegmentedControl(QStringLiteral("moveLeftRightSegmentedControl"), 2, projectWindow);
    m_moveAllSegmentedControl = makeSegmentedControl(QStringLiteral("moveAllSegmentedControl"), 4, projectWindow);
    m_viewModeSegmentedControl->setAction(plmcommand::changeViewOrGroupMode);
    m_viewModeSegmentedControl->setTarget(&m_windowController);
    // The window moves the selection by the segment clicked; the tag names the control (1 up and down, 2 left
    // and right, 0 all four).
    for (platform::SegmentedControl* move : {m_moveUpDownSegmentedControl.data(),
             m_moveLeftRightSegmentedControl.data(), m_moveAllSegmentedControl.data()}) {
        // A move is an action and not a state, so a segment springs back after the click and does
        // not stay selected.
        move->setTrackingMode(platform::SegmentedControl::TrackingMode::Momentary);
        move->setAction(plmcommand::moveBinderDocumentsFromSegmentedControl);
        move->setTarget(&m_windowController);
    }
    m_moveUpDownSegmentedControl->setTag(1);
    m_moveLeftRightSegmentedControl->setTag(2);
    // The menus are made empty and filed under the item's identifier. They have to exist before
    // the toolbar is installed, because the item factory fetches them from this map while it makes
    // the items.
    for (const QString& identifier : {PLMToolbarAddItemIdentifier, PLMToolbarSearchItemIdentifier,
             PLMToolbarLayoutsItemIdentifier, PLMToolbarViewOptionsItemIdentifier, PLMToolbarInsertItemIdentifier,
             PLMToolbarFocusModeIdentifier, PLMToolbarViewModeItemIdentifier}) {
        auto* menu = new platform::Menu(QString(), projectWindow);
        menu->setObjectName(identifier + QStringLiteral("Menu"));
        m_toolbarMenus.insert(identifier, menu);
    }

    m_toolbar = std::make_unique<JXToolbar>(PLMMainToolbarIdentifier);
    m_toolbar->setSizeMode(platform::Toolbar::SizeMode::Regular);
    m_toolbar->setAllowsSizeMode(false);
    m_toolbar->setAllowsUserCustomization(true);
    m_toolbar->setAutosavesConfiguration(true);
    m_toolbar->setDisplayMode(platform::Toolbar::DisplayMode::IconOnly);
    // The toolbar asks its delegate for the identifiers and for the items, so the delegate has to
    // be in place before installInWindow.
    m_toolbar->setDelegate(this);
    m_toolbar->setOptionalCenteredItemIdentifier(PLMToolbarTargetsAndSearchItemIdentifier);
    m_toolbar->setOptionalCenteredItemPreferenceName(CenterQuickSearchInToolbar);
    m_toolbar->setMonochromeToolbarPreferenceName(UsesMonochromeToolbar);

    for (int segment = 0; segment < 3; ++segment)
        m_viewModeSegmentedControl->setLabel_forSegment(QString(), segment);
    updateMoveToolbarItemImages();

    // Observed before the toolbar is installed, so that items put in during the installation are
    // reported too and get the image for their present state.
    m_observers.push_back(platform::observe(platform::ToolbarWillAddItemNotification, m_toolbar.get(),
        [this](const platform::Notification& note) { toolbarWillAddItem(note); }));
    m_observers.push_back(platform::observe(platform::ToolbarDidRemoveItemNotification, m_toolbar.get(),
        [this](const platform::Notification& note) { toolbarDidRemoveItem(note); }));
    // No sender is named here, because the text view changes with the current editor. The handler
    // compares the sender with the editor's view and ignores the others.
    m_observers.push_back(platform::observe(TypewriterNotification, nullptr,
        [this](const platform::Notification& note) { typewriterModeDidChange(note); }));
    m_observers.push_back(platform::observe(JXToolbarDidChangeSizeModeNotification, m_toolbar.get(),
        [this](const platform::Notification& note) { toolbarSizeModeDidChange(note); }));
    m_observers.push_back(platform::observe(TargetsProgressNotification, nullptr,
        [this](const platform::Notification& note) { targetsProgressDidUpdate(note); }));
    m_observers.push_back(platform::observe(PLMProjectTargetsSettingsDidChangeNotification, nullptr,
        [this](const platform::Notification& note) { targetsSettingsDidChange(note); }));
    // A change to the dark appearance (or back) brings the other icon theme: the toolbar's items are made again
    // and the binder's rows redraw their icons.
    m_observers.push_back(
        platform::observe(platform::ThemeImages::ThemeImagesDidChangeNotification, nullptr, [this](const auto&) {
            resetToolbar();
            windowIconThemeDidChange();
        }));
    PLMPreferencesPanelController::registerObserver_forPreferenceKeys(
        this, toolbarPreferencesToObserve(), [this](const QString& keyPath) {
            // The monochrome setting changes the tint of nearly every item, and a tint is given to
            // an item when it is made, so the items are made again. The early return skips the
            // refresh below, which would be done twice otherwise.
            if (keyPath == platform::UserDefaultsController::keyPathForKey(UsesMonochromeToolbar)) {
                resetToolbar();
                return;
            }
            for (JXNavigationToolbarView* view :
                {m_toolbarNavigationView.data(), m_windowedToolbarNavigationView.data()}) {
                // The other two preferences concern the progress bars, so refreshing whichever
                // navigation views exist is enough and the items can stay.
                if (view) {
                    setUpToolbarNavigationView(*view);
                    updateToolbarProgressBarSettingsForNavigationView(*view);
                }
            }
        });

    m_toolbar->installInWindow(projectWindow);
    // Brings the view mode control and the state images in line with the editor that is already
    // open, without waiting for its first change.
    updateToolbar();
}

// Gives null for an identifier without a menu, and for every identifier until initToolbar has run.
QMenu* PLMWindowToolbar::toolbarMenu(const QString& identifier) const
{
    return m_toolbarMenus.value(identifier);
}

// Replaces each item with a new one from the item factory, which picks up the current tints and
// theme images. The user's choice and order of items are kept.
void PLMWindowToolbar::resetToolbar()
{
    if (!m_toolbar)
        return;
    // The segmented controls are kept and handed to the new items, so making the items again would
    // not change their images. They are refreshed separately here.
    updateMoveToolbarItemImages();
    // The list is taken once, before the toolbar changes. As each item is put back at the place it
    // left, the other indexes stay valid: with A, B, C, removing B at 1 leaves A, C, and inserting
    // at 1 restores A, B, C.
    const QStringList identifiers = m_toolbar->itemIdentifiers();
    for (qsizetype index = 0; index < identifiers.size(); ++index) {
        m_toolbar->removeItemAtIndex(index);
        m_toolbar->insertItemWithItemIdentifier_atIndex(identifiers.at(index), index);
    }
    updateToolbar();
}

QStringList PLMWindowToolbar::toolbarAllowedItemIdentifiers(platform::Toolbar&)
{
    // No equation editor is offered (none can be installed here), nor the dictionary (nothing to open). The
    // label, status and icon choosers come with their maker.
    QStringList identifiers {PLMToolbarBinderItemIdentifier, PLMToolbarCollectionsItemIdentifier,
        PLMToolbarAddItemIdentifier, PLMToolbarDeleteItemIdentifier, PLMToolbarCompileDraftItemIdentifier,
        PLMToolbarQuickReferenceItemIdentifier, PLMToolbarKeywordsItemIdentifier, PLMToolbarBookmarksItemidentifier,
        PLMToolbarProjectSettingsToolbarItemIdentifier, PLMToolbarViewOptionsItemIdentifier,
        PLMToolbarLayoutsItemIdentifier, PLMToolbarStatisticsItemIdentifier, PLMToolbarTargetsItemIdentifier,
        PLMToolbarFormatBarItemIdentifier, PLMToolbarToggleRulersItemIdentifier, PLMToolbarPageModeItemIdentifier,
        PLMToolbarTextModeItemIdentifier, PLMToolbarTypewriterScrollingItemIdentifier, PLMToolbarFocusModeIdentifier,
        PLMToolbarInvisiblesItemIdentifier, PLMToolbarAnnotationItemIdentifier, PLMToolbarFootnoteItemIdentifier,
        PLMToolbarCommentItemIdentifier, PLMToolbarFootnoteCommentItemIdentifier, PLMToolbarTextTableItemIdentifier,
        PLMToolbarInsertItemIdentifier, PLMToolbarShowFontsItemIdentifier, PLMToolbarFontBiggerItemIdentifier,
        PLMToolbarFontSmallerItemIdentifier, PLMToolbarSubscriptItemIdentifier, PLMToolbarSuperscriptItemIdentifier,
        PLMToolbarSpellingItemIdentifier, PLMToolbarSpeechItemIdentifier, PLMToolbarPrintItemIdentifier,
        PLMToolbarShowColorsItemIdentifier, PLMToolbarCopyFormattingItemIdentifier,
        PLMToolbarPasteFormattingItemIdentifier, PLMToolbarTakeSnapshotItemIdentifier,
        PLMToolbarTakeSnapshotWithTitleItemIdentifier, PLMToolbarExpandAllItemIdentifier,
        PLMToolbarCollapseAllItemIdentifier, PLMToolbarFolderSyncItemIdentifier, PLMToolbarMobileSyncItemidentifier,
        PLMToolbarBackupToToolbarItemIdentifier, PLMToolbarBackupNowToolbarItemIdentifier,
        PLMToolbarSearchItemIdentifier, PLMToolbarProjectReplaceToolbarItemIdentifier,
        PLMToolbarFullScreenItemIdentifier, PLMToolbarInspectorItemIdentifier, PLMToolbarViewModeItemIdentifier,
        PLMToolbarTargetsAndSearchItemIdentifier, PLMToolbarSearchFieldItemIdentifier,
        PLMToolbarMoveUpDownItemIdentifier, PLMToolbarMoveLeftRightItemIdentifier, PLMToolbarMoveAllItemIdentifier,
        platform::ToolbarFlexibleSpaceItemIdentifier, platform::ToolbarSpaceItemIdentifier,
        platform::ToolbarSeparatorItemIdentifier};
    // The choosers can be made only where a maker is installed, so they are not offered in the
    // palette without one.
    if (chooserToolbarItemMaker()) {
        const qsizetype index = identifiers.indexOf(PLMToolbarMoveAllItemIdentifier) + 1;
        // All three go in at the same index, and each pushes the earlier ones to the right. Icon,
        // status and label are therefore inserted in reverse, and the list reads label, status,
        // icon after the "move all" item.
        identifiers.insert(index, PLMToolbarChangeIconItemIdentifier);
        identifiers.insert(index, PLMToolbarChangeStatusItemIdentifier);
        identifiers.insert(index, PLMToolbarChangeLabelItemIdentifier);
    }
    return identifiers;
}

QStringList PLMWindowToolbar::toolbarDefaultItemIdentifiers(platform::Toolbar&)
{
    const QString& flexible = platform::ToolbarFlexibleSpaceItemIdentifier;
    // Every identifier here is also in the allowed list. Keep it that way when changing either
    // list, since the toolbar treats the allowed list as the full choice.
    return {PLMToolbarViewOptionsItemIdentifier, PLMToolbarSearchItemIdentifier, flexible, PLMToolbarAddItemIdentifier,
        PLMToolbarDeleteItemIdentifier, PLMToolbarInsertItemIdentifier, PLMToolbarQuickReferenceItemIdentifier,
        flexible, PLMToolbarTargetsAndSearchItemIdentifier, PLMToolbarViewModeItemIdentifier, flexible,
        PLMToolbarCompileDraftItemIdentifier, PLMToolbarBookmarksItemidentifier, flexible,
        PLMToolbarFullScreenItemIdentifier, PLMToolbarInspectorItemIdentifier};
}

// --- Item factory -------------------------------------------------------------------------------------------------

std::unique_ptr<JXViewToolbarItem>
PLMWindowToolbar::toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(
    const QString& identifier, const QString& label, const QString& paletteLabel, const QString& toolTip,
    const QString& imageName, int color, const platform::CommandId& action, platform::Responder* target, qint64 tag)
{
    // The label, command, target and tag go to the item, and the button carries the label and tag
    // as well, so that a receiver gets the same answer from either. The button takes the
    // identifier as its object name, by which it can be found among the window's widgets.
    auto item = std::make_unique<JXViewToolbarItem>(identifier);
    auto* button = new PLMToolbarImageButton();
    button->setObjectName(identifier);
    button->setText(label);
    // The tag rides with the button, so that the receiver reads it from the sender.
    button->setProperty("tag", tag);
    item->setView(button);
    item->setLabel(label);
    item->setPaletteLabel(paletteLabel);
    item->setToolTip(toolTip);
    item->setAction(action);
    item->setTarget(target);
    item->setTag(tag);
    item->setIconTintColor(toolbarTintColorForIndex(color));
    button->setImageName(templateName(imageName));
    // The menu form repeats the command, target and tag, so that choosing the item from a menu
    // does the same as clicking its button.
    item->setMenuFormRepresentation({label, action, target, tag, {}});
    return item;
}

std::unique_ptr<platform::ToolbarItem> PLMWindowToolbar::toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
    platform::Toolbar&, const QString& identifier, bool flag)
{
    using platform::localized;
    // The label, status and icon choosers come from a hook of the owner. Without the hook the
    // result is null, the same as for an unknown identifier.
    if (identifier == PLMToolbarChangeLabelItemIdentifier || identifier == PLMToolbarChangeStatusItemIdentifier
        || identifier == PLMToolbarChangeIconItemIdentifier)
        return m_hooks.makeChooserItem ? m_hooks.makeChooserItem(identifier) : nullptr;
    // The identifier is looked up by value and the first matching row is used, so an identifier
    // must not appear twice in the table. The insertion flag plays no part here: palette and
    // toolbar get the same kind of button.
    for (const ButtonRow& row : buttonRows) {
        if (row.identifier != identifier)
            continue;
        const QString label = localized(row.label);
        auto item = toolbarButtonWithIdentifier_label_paletteLabel_toolTip_imageName_color_action_target_tag(identifier,
            label, row.paletteLabel ? localized(row.paletteLabel) : label, localized(row.toolTip),
            QString::fromLatin1(row.image), row.color, row.action,
            row.target == Target::Controller ? &m_windowController : nullptr, row.tag);
        // As in AppKit, items with a higher priority stay in the bar longest when the window
        // becomes narrow. The view mode item gets the same value further down.
        if (identifier == PLMToolbarBinderItemIdentifier || identifier == PLMToolbarInspectorItemIdentifier)
            item->setVisibilityPriority(1000);
        return item;
    }
    for (const PopUpRow& row : popUpRows) {
        if (row.identifier != identifier)
            continue;
        std::unique_ptr<JXPopUpToolbarItem> item = JXPopUpToolbarItem::asCapsule(identifier);
        item->setLabel(localized(row.label));
        item->setToolTip(localized(row.toolTip));
        item->setIconTintColor(toolbarTintColorForIndex(row.tint));
        item->setImage(toolbarImageNamed(QString::fromLatin1(row.image)));
        // The View row has a null command. Skipping it leaves the item without an action of its
        // own, and a click just opens the menu.
        if (!row.action.isNull())
            item->setAction(row.action);
        item->setTarget(row.target == Target::Controller ? &m_windowController : nullptr);
        item->setMenu(toolbarMenu(identifier));
        item->setShowsMenuImmediately(row.showsMenuImmediately);
        // Label, action and target are read back from the item, so that the menu form agrees with
        // what was set above, including the case in which no action was set.
        item->setMenuFormRepresentation({item->label(), item->action(), item->target(), 0, toolbarMenu(identifier)});
        return item;
    }
    if (identifier == PLMToolbarBookmarksItemidentifier || identifier == PLMToolbarKeywordsItemIdentifier) {
        const bool bookmarks = identifier == PLMToolbarBookmarksItemidentifier;
        // Just the bookmarks item takes drops of binder items; the keywords item registers an
        // empty list of types. A drop arrives in dragWellToolbarItem_acceptDrag, which tells the
        // item by its identifier.
        std::unique_ptr<JXPopoverToolbarItem> item = JXPopoverToolbarItem::asCapsule(
            identifier, bookmarks ? QStringList {PLMPasteboardTypeBinderUUID} : QStringList());
        item->setLabel(localized(bookmarks ? "Bookmarks" : "Keywords"));
        item->setToolTip(localized(bookmarks ? "Show project bookmarks." : "Show or hide the keywords panel."));
        item->setIconTintColor(toolbarTintColorForIndex(bookmarks ? Red : Yellow));
        item->setImage(toolbarImageNamed(QString::fromLatin1(bookmarks ? "TBBookmarks" : "TBKeywords")));
        // The controller belongs to this toolbar object and is made once, so an item made again by
        // resetToolbar shows the same popover content as the one it replaces.
        item->setViewController(toolbarPopoverController(bookmarks));
        if (bookmarks)
            item->setDetachableWindow(bookmarksPanel());
        return item;
    }
    if (identifier == PLMToolbarQuickReferenceItemIdentifier) {
        // A drag well: binder items dropped on it open in quick reference panels.
        std::unique_ptr<JXDragWellToolbarItem> item = JXDragWellToolbarItem::asCapsule(identifier);
        // A click on the well and a drop on it take different ways: the click sends the command
        // set below, which works on the selection, and the drop goes to
        // dragWellToolbarItem_acceptDrag with the dragged items.
        item->registerForDraggedTypes({PLMPasteboardTypeBinderUUID});
        item->setLabel(localized("Quick Ref"));
        item->setPaletteLabel(localized("Quick Reference"));
        item->setToolTip(localized("Open Quick Reference panels for the selected documents. (You can also drag "
                                   "documents onto the icon to open them in Quick Reference panels.)"));
        item->setImage(toolbarImageNamed(QStringLiteral("TBQuickReference")));
        item->setAction(plmcommand::openAsQuickReference);
        item->setTarget(&m_windowController);
        return item;
    }
    if (identifier == PLMToolbarViewModeItemIdentifier || identifier == PLMToolbarMoveUpDownItemIdentifier
        || identifier == PLMToolbarMoveLeftRightItemIdentifier || identifier == PLMToolbarMoveAllItemIdentifier) {
        const bool viewMode = identifier == PLMToolbarViewModeItemIdentifier;
        platform::SegmentedControl* control = viewMode            ? m_viewModeSegmentedControl.data()
            : identifier == PLMToolbarMoveUpDownItemIdentifier    ? m_moveUpDownSegmentedControl.data()
            : identifier == PLMToolbarMoveLeftRightItemIdentifier ? m_moveLeftRightSegmentedControl.data()
                                                                  : m_moveAllSegmentedControl.data();
        auto item = std::make_unique<platform::ToolbarItem>(identifier);
        // This label is a first setting based on the view mode, where no editor counts as a single
        // document. updateToolbarViewModeSegmentedControl sets it again from the editor's content
        // type once the item is visible.
        const bool single = !currentEditor() || currentEditor()->editorViewMode() == 0;
        item->setLabel(localized(viewMode ? (single ? "View Mode" : "Group Mode") : "Move"));
        item->setPaletteLabel(localized(viewMode ? "Mode" : "Move"));
        if (viewMode)
            item->setVisibilityPriority(1000);
        item->setMenuFormRepresentation({localized(viewMode ? "View Mode" : "Move"), {}, nullptr, 0,
            viewMode ? toolbarMenu(PLMToolbarViewModeItemIdentifier) : nullptr});
        // The control outlives the item: the window keeps it while the item is out of the toolbar.
        if (flag && control) {
            // Only an item on its way into the toolbar gets the control. A widget has one parent
            // at a time, so an item for the palette that took it would pull it out of the bar.
            item->setViewKeptByOwner(true);
            item->setView(control);
        }
        return item;
    }
    if (identifier == PLMToolbarSearchFieldItemIdentifier) {
        auto item = std::make_unique<platform::ToolbarItem>(identifier);
        item->setLabel(localized("Search"));
        item->setToolTip(
            localized("Search the project (click on the arrow next to the magnifying glass for search options)."));
        item->setMinSize(QSize(75, 25));
        item->setMaxSize(QSize(250, 25));
        item->setMenuFormRepresentation({item->label(), plmcommand::toggleProjectSearch, &m_windowController, 0, {}});
        // An item for the palette gets no field, so the palette holds nothing one can type in and
        // starts no search.
        if (flag) {
            auto* field = new QLineEdit();
            field->setObjectName(QStringLiteral("toolbarSearchField"));
            field->setPlaceholderText(localized("Search"));
            field->setClearButtonEnabled(true);
            // The search starts with the Return key, not while typing. The field is also the
            // context of the connection, which therefore ends when the field is destroyed. The
            // collections controller is looked up at that moment, and without one the key does
            // nothing.
            QObject::connect(field, &QLineEdit::returnPressed, field, [this, field] {
                if (PLMCollectionsController* collections = m_sidebars.collectionsController())
                    collections->searchResultsController().search(field->text());
            });
            item->setView(field);
        }
        return item;
    }
    if (identifier == PLMToolbarTargetsAndSearchItemIdentifier) {
        auto item = std::make_unique<platform::ToolbarItem>(identifier);
        item->setLabel(localized("Quick Search"));
        item->setPaletteLabel(localized("Quick Search & Targets"));
        item->setMinSize(QSize(200, 25));
        item->setMaxSize(QSize(400, 25));
        if (flag) {
            // The view is made at the first insertion and kept for later ones, so resetToolbar
            // does not lose its search results or its delegate. Only the progress settings are
            // renewed each time the item is made.
            if (!m_toolbarNavigationView) {
                m_toolbarNavigationView = new JXNavigationToolbarView(m_windowController.mainWindow());
                m_toolbarNavigationView->resize(200, 25);
                m_toolbarNavigationView->setDelegate(this);
                setUpToolbarNavigationView(*m_toolbarNavigationView);
                m_toolbarSearchResults
                    = m_hooks.makeSearchResults ? m_hooks.makeSearchResults(quickSearchServices()) : nullptr;
                // The hook may be absent or may return nothing. The quick search view then works
                // without a results table.
                if (m_toolbarSearchResults)
                    m_toolbarNavigationView->setSearchResultsTableView(m_toolbarSearchResults->tableView());
            }
            item->setViewKeptByOwner(true);
            item->setView(m_toolbarNavigationView);
            updateToolbarProgressBarSettingsForNavigationView(*m_toolbarNavigationView);
        } else {
            // The palette shows a separate view with just a title. It has no delegate and no
            // results, and it leaves the one in the toolbar where it is.
            auto* palette = new JXNavigationToolbarView();
            palette->resize(200, 25);
            palette->setPrimaryTitle(localized("Quick Search"));
            item->setView(palette);
        }
        return item;
    }
    // Identifiers that no branch handles end here. The space and separator identifiers in the
    // allowed list have no branch either, as they are the platform's own.
    return nullptr;
}

// --- Adding and removing ------------------------------------------------------------------------------------------

void PLMWindowToolbar::toolbarWillAddItem(const platform::Notification& notification)
{
    // A missing key or a value of another type gives a null pointer, which the next test catches
    // together with notifications from other toolbars.
    auto* item = notification.userInfo.value(platform::ToolbarItemKey).value<platform::ToolbarItem*>();
    if (!item || notification.object != m_toolbar.get())
        return;
    // The new item starts with the image of the "off" state from the table, so it is corrected
    // here before it is seen.
    updateImageOfToolbarItemIfNecessary(*item);
    if (item->itemIdentifier() == PLMToolbarTargetsAndSearchItemIdentifier) {
        // The notification comes before the item is in the toolbar, so the titles and progress bar
        // are updated in a delayed call that runs after the insertion. The call captures this
        // object, and windowWillClose and the destructor cancel it. The view is tested again
        // because it may be gone by then.
        platform::performAfterDelay(this, QStringLiteral("synchronizeNavigationView"), {}, 0, [this] {
            updateNavigationViewTitles();
            if (m_toolbarNavigationView)
                updateToolbarProgressBarSettingsForNavigationView(*m_toolbarNavigationView);
        });
    }
}

void PLMWindowToolbar::toolbarDidRemoveItem(const platform::Notification& notification)
{
    if (notification.object == m_toolbar.get())
        updateNavigationViewTitles();
}

void PLMWindowToolbar::toolbarSizeModeDidChange(const platform::Notification&)
{
    updateToolbarViewModeSegmentedControl();
}

void PLMWindowToolbar::typewriterModeDidChange(const platform::Notification& notification)
{
    // The notification is heard from text views in every window. Only the first text view of this
    // window's current editor has a bearing on the typewriter button, so the sender's address is
    // compared with it.
    if (currentEditor() && notification.object == static_cast<const void*>(currentEditor()->firstTextView()))
        updateToolbar();
}

// --- Validation ---------------------------------------------------------------------------------------------------

std::optional<bool> PLMWindowToolbar::validateToolbarItem(platform::ToolbarItem& item)
{
    // There are three possible answers: true or false is a verdict on the item, and an empty
    // optional means that this method has no opinion and leaves the item to the caller.
    const QString identifier = item.itemIdentifier();
    if (identifier == PLMToolbarTextModeItemIdentifier) {
        // Script mode applies to text, so it is refused in view modes 2 and 3, the corkboard and
        // the outliner. Without an editor the mode counts as 0 and the item is accepted.
        const unsigned mode = currentEditor() ? currentEditor()->editorViewMode() : 0;
        return mode != 2 && mode != 3;
    }
    platform::SegmentedControl* move = identifier == PLMToolbarMoveAllItemIdentifier ? m_moveAllSegmentedControl.data()
        : identifier == PLMToolbarMoveUpDownItemIdentifier    ? m_moveUpDownSegmentedControl.data()
        : identifier == PLMToolbarMoveLeftRightItemIdentifier ? m_moveLeftRightSegmentedControl.data()
                                                              : nullptr;
    if (move) {
        // MoveCommands runs up, down, left, right, so the left and right control starts at 2 and
        // the others at 0. Its segment 1 is checked with MoveCommands[3], the move to the right.
        // The offset plus the number of segments must not exceed the four commands.
        const int first = identifier == PLMToolbarMoveLeftRightItemIdentifier ? 2 : 0;
        for (int segment = 0; segment < move->segmentCount(); ++segment) {
            platform::MenuItemState state;
            move->setEnabled_forSegment(
                platform::ResponderChain::validate(MoveCommands[first + segment], nullptr, state), segment);
        }
        // The item as a whole stays enabled; whether a direction is possible shows on its segment.
        return true;
    }
    if (item.action().isEmpty())
        return std::nullopt;
    platform::MenuItemState state;
    // The tag goes along because some items share a command. Without it, a validator of modifyFont
    // could not tell Bigger from Smaller.
    state.tag = item.tag();
    return platform::ResponderChain::validate(item.action(), item.target(), state);
}

// --- State images -------------------------------------------------------------------------------------------------

void PLMWindowToolbar::updateToolbar()
{
    // Comes before the test for a toolbar because the view mode control is made earlier than the
    // toolbar and can be brought up to date without it.
    updateToolbarViewModeSegmentedControl();
    if (!m_toolbar)
        return;
    // Visible items are enough: one that is added later gets its image from toolbarWillAddItem.
    for (platform::ToolbarItem* item : m_toolbar->visibleItems())
        updateImageOfToolbarItemIfNecessary(*item);
}

// Three items have an image that depends on the current editor; any other identifier passes
// through unchanged. Without an editor, each of the three shows its "off" image.
void PLMWindowToolbar::updateImageOfToolbarItemIfNecessary(platform::ToolbarItem& item)
{
    const QString identifier = item.itemIdentifier();
    PLMDocumentViewController* editor = currentEditor();
    if (identifier == PLMToolbarTypewriterScrollingItemIdentifier) {
        // An editor without a text view, or with one of another class, gives null here and counts
        // as not using typewriter scrolling.
        const auto* view = editor ? dynamic_cast<const ZRTTextView*>(editor->firstTextView()) : nullptr;
        const bool on = view && view->usesTypewriterScrolling();
        setButtonImage(item, QString::fromLatin1(on ? "TBTypewriterOn" : "TBTypewriter"), on ? Blue : NoTint);
    } else if (identifier == PLMToolbarPageModeItemIdentifier) {
        const bool pages = editor && editor->hasMultiplePages();
        // The state shows in the image alone. The typewriter and script items also take on a tint
        // while they are on.
        setButtonImage(item, QString::fromLatin1(pages ? "TBWrapToEditor" : "TBWrapToPage"), NoTint);
    } else if (identifier == PLMToolbarTextModeItemIdentifier) {
        const bool script = editor && editor->textMode() == 1;
        setButtonImage(
            item, QString::fromLatin1(script ? "TBScriptModeOn" : "TBScriptModeOff"), script ? Purple : NoTint);
    }
}

void PLMWindowToolbar::updateMoveToolbarItemImages()
{
    const QColor tint = toolbarTintColorForIndex(Blue);
    const QString up = QStringLiteral("TBMoveUpTemplate");
    const QString down = QStringLiteral("TBMoveDownTemplate");
    const QString left = QStringLiteral("TBMoveLeftTemplate");
    const QString right = QStringLiteral("TBMoveRightTemplate");
    // Sets the images by position, so the order of the names decides which arrow a segment shows.
    // It must match the order of MoveCommands, or a segment would move items another way than its
    // arrow points.
    const auto set = [&tint](platform::SegmentedControl* control, const QStringList& names) {
        if (!control)
            return;
        for (int segment = 0; segment < names.size(); ++segment) {
            control->setImageName_forSegment(names.at(segment), segment);
            control->setImageTint_forSegment(tint, segment);
            control->setImage_forSegment(PLMToolbarImageNamed(names.at(segment), tint), segment);
        }
    };
    set(m_moveAllSegmentedControl, {up, down, left, right});
    set(m_moveUpDownSegmentedControl, {up, down});
    set(m_moveLeftRightSegmentedControl, {left, right});
    for (const auto& [control, labels] :
        {std::pair {m_moveAllSegmentedControl.data(), QStringList {"Up", "Down", "Left", "Right"}},
            std::pair {m_moveUpDownSegmentedControl.data(), QStringList {"Up", "Down"}},
            std::pair {m_moveLeftRightSegmentedControl.data(), QStringList {"Left", "Right"}}}) {
        // The control is tested in the loop condition, so a control that has not been made is
        // skipped. The byte array behind constData lives until the end of the statement, long
        // enough for the lookup of the translated label.
        for (int segment = 0; control && segment < labels.size(); ++segment)
            control->setLabel_forSegment(platform::localized(labels.at(segment).toLatin1().constData()), segment);
    }
}

// Sets every aspect of the three-part control from the current editor: images, selection, tool
// tips, labels and whether it can be used. The content type decides between two meanings of a
// click: choosing a view of one document, or choosing how a group is shown.
void PLMWindowToolbar::updateToolbarViewModeSegmentedControl()
{
    platform::SegmentedControl* control = m_viewModeSegmentedControl;
    if (!control)
        return;
    using platform::localized;
    // Without an editor these fall back to mode 0, no locked mode and content type 0. The control
    // then shows no lock and no selection, and the last statement disables it.
    const unsigned mode = currentEditor() ? currentEditor()->editorViewMode() : 0;
    const qint64 locked = currentEditor() ? currentEditor()->lockedGroupViewMode() : -1;
    const unsigned contentType = currentEditor() ? currentEditor()->editorContentType() : 0;
    const QString lockedPart = QStringLiteral("-locked");
    const QString document = QStringLiteral("TBDocSegmentTemplate");
    // Locked modes 0 and 1 both mark the first segment, giving
    // "TBPlumeningsSegment-lockedTemplate"; any other value leaves the middle part empty and gives
    // "TBPlumeningsSegmentTemplate". Value 2 marks the corkboard in the same way and 3 the
    // outliner.
    const QString plumenings
        = QStringLiteral("TBPlumeningsSegment%1Template").arg(locked == 0 || locked == 1 ? lockedPart : QString());
    const QString corkboard = QStringLiteral("TBCorkboardSegment%1Template").arg(locked == 2 ? lockedPart : QString());
    const QString outliner = QStringLiteral("TBOutlinerSegment%1Template").arg(locked == 3 ? lockedPart : QString());
    const auto setImage = [control](int segment, const QString& name, const QColor& tint) {
        control->setImageName_forSegment(name, segment);
        control->setImageTint_forSegment(tint, segment);
        control->setImage_forSegment(PLMToolbarImageNamed(name, tint), segment);
    };
    setImage(1, corkboard, toolbarTintColorForIndex(Brown));
    setImage(2, outliner, toolbarTintColorForIndex(Blue));

    QStringList toolTips;
    QStringList accessibility;
    const QStringList labels {localized("Text"), localized("Corkboard"), localized("Outliner")};
    if (contentType == 1) {
        control->setTrackingMode(platform::SegmentedControl::TrackingMode::SelectOne);
        // For a single document mode 0 is the first segment, 2 the corkboard and 3 the outliner.
        // Mode 1 has no segment of its own here, so it and any other value clear the selection
        // with -1.
        control->setSelectedSegment(mode == 0 ? 0 : mode == 2 ? 1 : mode == 3 ? 2 : -1);
        setImage(0, document, QColor());
        toolTips = {localized("View the document."), localized("View the document's subdocuments on the corkboard."),
            localized("View the document's subdocuments in the outliner.")};
        accessibility = {localized("View document"), localized("View corkboard"), localized("View outliner")};
    } else {
        const bool selectOne = contentType == 5;
        // With content type 5 one of the three views is always chosen. For other groups a selected
        // segment can also be clicked off, which leads back to the single editor, as the
        // accessibility labels further down say.
        control->setTrackingMode(selectOne ? platform::SegmentedControl::TrackingMode::SelectOne
                                           : platform::SegmentedControl::TrackingMode::SelectAny);
        // When segments can be selected independently, selecting one does not clear the others, so
        // the old selection is removed first.
        for (int segment = 0; segment < 3; ++segment)
            control->setSelected_forSegment(false, segment);
        // Modes 1 to 3 stand for segments 0 to 2, so mode 2 selects segment 1, the corkboard. Mode
        // 0 is the single editor and leaves all three segments off.
        if (mode >= 1 && mode <= 3)
            control->setSelected_forSegment(true, int(mode) - 1);
        setImage(0, plumenings, QColor());
        if (selectOne) {
            toolTips = {localized("View the documents as plumenings (a composite of the text documents)."),
                localized("View the documents on the corkboard."), localized("View the documents in the outliner.")};
            accessibility
                = {localized("View as plumenings"), localized("View on corkboard"), localized("View on outliner")};
        } else {
            toolTips = {localized("View the group's subdocuments as plumenings (a composite of all the text "
                                  "documents)."),
                localized("View the group's subdocuments on the corkboard."),
                localized("View the group's subdocuments in the outliner.")};
            accessibility = {localized("Toggle between plumenings and single editor"),
                localized("Toggle between corkboard and single editor"),
                localized("Toggle between outliner and single editor")};
        }
    }
    // Both text lists were filled with three entries in whichever branch was taken. A new branch
    // has to do the same, since at() requires a valid index.
    for (int segment = 0; segment < 3; ++segment) {
        control->setToolTip_forSegment(toolTips.at(segment), segment);
        if (control->segmentCount() == 3)
            control->setAccessibilityLabel_forSegment(accessibility.at(segment), segment);
        control->setLabel_forSegment(labels.at(segment), segment);
    }
    if (m_toolbar) {
        // The item's caption follows the content type as well, and replaces the one that the item
        // factory chose when it made the item.
        for (platform::ToolbarItem* item : m_toolbar->visibleItems())
            if (item->itemIdentifier() == PLMToolbarViewModeItemIdentifier)
                item->setLabel(localized(contentType == 1 ? "View Mode" : "Group Mode"));
    }
    // Content type 0 means there is nothing whose view could be changed. Disabling comes last and
    // leaves the images and labels set above in place.
    control->setEnabled(contentType != 0);
}

// --- Drops and popovers -------------------------------------------------------------------------------------------

bool PLMWindowToolbar::dragWellToolbarItem_acceptDrag(platform::ToolbarItem& item, const platform::DraggingInfo& info)
{
    PLMBinderController* binder = m_window.binderController();
    PLMProjectPort* document = m_window.mainDocument();
    // The drop is refused unless it comes from this project's own binder, because the identifiers
    // are looked up there and would mean nothing for items of another project.
    if (!binder || !document || !info.data || !info.data->hasFormat(PLMPasteboardTypeBinderUUID)
        || !binder->binderDocumentsDragIsLocal(info))
        return false;
    PLMBinderDocumentList items;
    // Identifiers without an item in the binder are skipped, so the others in the same drag are
    // still handled, in their dragged order.
    for (const QString& uuid : draggedUUIDs(info.data))
        if (PLMBinderDocumentPointer found = binder->binderDocumentForUniqueID(uuid))
            items.append(found);
    // The bookmarks button and the quick reference well share this method. Any item other than the
    // bookmarks one opens the dropped documents in quick reference panels.
    if (item.itemIdentifier() == PLMToolbarBookmarksItemidentifier)
        PLMProjectBookmarkListPort::of(document)->addBinderDocumentsToBookmarks(items);
    else
        m_editors.showQuickReferencePanelsForBinderDocuments(items);
    return true;
}

bool PLMWindowToolbar::shouldClosePopoverForToolbarItem(JXPopoverToolbarItem&)
{
    // The bookmarks pop-over stays while a drag is over its list.
    const auto* bookmarks = dynamic_cast<const PLMBookmarksPopoverPort*>(m_bookmarksPopoverController.get());
    // The plain list used where no bookmarks maker is installed is not a PLMBookmarksPopoverPort.
    // The cast then gives null, and the popover may close at once.
    return !bookmarks || !bookmarks->isAcceptingDrag();
}

platform::ViewController* PLMWindowToolbar::toolbarPopoverController(bool bookmarks)
{
    // A reference to the member, so that whichever assignment below takes place fills it and the
    // next call returns the same controller. The toolbar keeps ownership and callers get a plain
    // pointer.
    std::unique_ptr<platform::ViewController>& controller
        = bookmarks ? m_bookmarksPopoverController : m_keywordsPopoverController;
    // The keywords pop-over shows the project's keyword tree, paired with the keywords panel.
    if (!controller && !bookmarks && keywordsPopoverMaker() && m_window.mainDocument())
        controller = keywordsPopoverMaker()(PLMProjectObjectsPort::of(m_window.mainDocument())->keywordsServices());
    // The bookmarks pop-over shows the project bookmarks, on the same selection as the bookmarks panel.
    if (!controller && bookmarks && bookmarksPopoverMaker() && m_window.mainDocument())
        controller = bookmarksPopoverMaker()(PLMProjectObjectsPort::of(m_window.mainDocument())->bookmarksServices());
    // Also reached when a maker was called but returned nothing, so the caller gets a usable
    // controller in each case.
    if (!controller) {
        // Runs each time the list is filled, not just now, so it looks up the document and the
        // binder again. Without a document the list is empty.
        std::function<QStringList()> entries = [this, bookmarks] {
            QStringList titles;
            PLMProjectPort* document = m_window.mainDocument();
            if (document && bookmarks) {
                // A bookmark of a binder item has no title of its own: the item's is shown.
                PLMBinderController* binder = m_window.binderController();
                for (const QVariant& bookmark : PLMProjectBookmarkListPort::of(document)->projectBookmarks()) {
                    const QVariantMap entry = bookmark.toMap();
                    QString title = entry.value(QStringLiteral("Title")).toString();
                    const QString uuid = entry.value(QStringLiteral("DocumentUUID")).toString();
                    // The bookmark's own title wins, then the title of its binder item, then its
                    // address. An entry without a title whose DocumentUUID finds no item therefore
                    // appears under its URLString.
                    if (title.isEmpty() && binder && !uuid.isEmpty())
                        if (const PLMBinderDocumentPointer found = binder->binderDocumentForUniqueID(uuid))
                            title = found->title();
                    titles << (title.isEmpty() ? entry.value(QStringLiteral("URLString")).toString() : title);
                }
            }
            return titles;
        };
        controller = std::make_unique<ToolbarListViewController>(
            bookmarks ? QStringLiteral("popoverBookmarks") : QStringLiteral("popoverKeywords"), std::move(entries));
    }
    // Each opening shows the lists as they are then.
    if (!m_toolbarPopoverShowObserver) {
        m_toolbarPopoverShowObserver = platform::observe(
            platform::PopoverDidShowNotification, nullptr, [this](const platform::Notification& note) {
                for (platform::ViewController* shown :
                    {m_bookmarksPopoverController.get(), m_keywordsPopoverController.get()}) {
                    // Only the plain lists made above are refilled here; a controller that came
                    // from a maker fails this cast and is skipped.
                    auto* list = dynamic_cast<ToolbarListViewController*>(shown);
                    const auto* popover = static_cast<const platform::Popover*>(note.object);
                    // The notification comes from any popover in the application, so the one shown
                    // is recognized by its content view. The test for a loaded view comes first,
                    // so that a list that has not been opened is not asked for its view.
                    if (list && list->isViewLoaded() && popover && popover->contentView() == list->view())
                        list->reload();
                }
            });
    }
    return controller.get();
}

QWidget* PLMWindowToolbar::bookmarksPanel()
{
    // The project's bookmarks panel, where one is made; else a panel that takes the torn-off pop-over.
    if (!m_bookmarksPanel && m_window.mainDocument() && bookmarksPanelMaker())
        if (PLMBookmarksPanelPort* panel = PLMProjectObjectsPort::of(m_window.mainDocument())
                                               ->bookmarksServices()
                                               .bookmarksPanelCreatingIfNecessary())
            m_bookmarksPanel = panel->window();
    // Also reached when the services returned no panel. The main window is the parent of the panel
    // made here, so the panel goes away with it, and the stored pointer lets later calls reuse it.
    if (!m_bookmarksPanel && m_windowController.mainWindow()) {
        auto* panel = new JXPopoverPanel(m_windowController.mainWindow());
        panel->setObjectName(QStringLiteral("bookmarksPanel"));
        panel->setWindowTitle(platform::localized("Project Bookmarks"));
        panel->setFloatsWhenActive(true);
        panel->resize(240, 280);
        // Like the project window's other panels, it hands the window's commands to the window while it
        // has the keyboard, so the toolbar and menus stay as they were.
        platform::ResponderChain::attach(panel, &m_windowController);
        m_bookmarksPanel = panel;
    }
    return m_bookmarksPanel;
}

// --- Commands -----------------------------------------------------------------------------------------------------

void PLMWindowToolbar::registerCommands(platform::CommandRegistry& registry)
{
    // Both functions capture this object, so the commands must not be run after it is destroyed.
    // They test for the toolbar themselves because they can be registered before initToolbar has
    // made it.
    registry.add(
        plmcommand::runToolbarCustomizationPalette,
        [this] {
            if (m_toolbar)
                m_toolbar->runCustomizationPalette();
        },
        [this](platform::MenuItemState&) { return m_toolbar && m_toolbar->allowsUserCustomization(); });
    registry.add(
        plmcommand::toggleToolbarShown,
        [this] {
            if (m_toolbar)
                m_toolbar->setVisible(!m_toolbar->isVisible());
        },
        [this](platform::MenuItemState& item) {
            // The title is set during validation, so the menu names what the command would do
            // next. Without a toolbar it reads "Show Toolbar" and the command is disabled.
            item.title = platform::localized(m_toolbar && m_toolbar->isVisible() ? "Hide Toolbar" : "Show Toolbar");
            return m_toolbar != nullptr;
        });
}

// Returns the search field only when the user can type in it, and null otherwise, so that a caller
// can turn to another way of searching.
QWidget* PLMWindowToolbar::toolbarSearchFieldIfShown() const
{
    // In label-only mode the items show their captions without their views, so the field cannot be
    // used even though the toolbar is visible.
    if (!m_toolbar || !m_toolbar->isVisible() || m_toolbar->displayMode() == platform::Toolbar::DisplayMode::LabelOnly)
        return nullptr;
    for (platform::ToolbarItem* item : m_toolbar->visibleItems()) {
        // The first search item decides. Its view must also be in this window: a field that has
        // been moved to another top-level window, or not made at all, counts as not shown.
        if (item->itemIdentifier() == PLMToolbarSearchFieldItemIdentifier)
            return item->view() && item->view()->window() == m_window.window() ? item->view() : nullptr;
    }
    return nullptr;
}
