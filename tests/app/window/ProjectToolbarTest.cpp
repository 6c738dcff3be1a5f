/*
 * Drives a project window's toolbar through its items, menus, segments and drag wells, and reads
 * the effects back from the binder, the editor, the document and the user defaults. A test opens a
 * window, which gives it a controller, then looks items up by identifier and appends those the
 * default toolbar lacks. Commands go either to a given target or along the responder chain, so
 * where the focus lies can decide who answers. The toolbar's configuration lives in the user
 * defaults and outlasts a window, which is why the fixture clears it before a test opens one.
 */
#include "WindowTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMChooserWindowPort.h"
#include "app/ports/PLMProjectBookmarksPort.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/commands/PLMTextViewCommandIds.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/textview/ZRTTextView.h"
#include "app/tools/PLMToolbarItemIdentifiers.h"
#include "app/window/PLMQuickReferencePanels.h"
#include "app/window/PLMToolbarImageButton.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowCommandIds.h"
#include "app/window/PLMWindowFormatBar.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/controls/JXPopUpToolbarItem.h"
#include "framework/controls/JXPopoverToolbarItem.h"
#include "framework/controls/JXViewToolbarItem.h"
#include "framework/tables/JXDragWellToolbarItem.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/Toolbar.h"
#include "platform/foundation/PropertyList.h"
#include "support/BeepCounter.h"

#include <QListWidget>
#include <QMimeData>

namespace {

// Records the items asked to open in quick reference panels.
class RecordingQuickReferencePanels : public PLMQuickReferencePanels {
public:
    // Items are appended in the order they are asked for, so a test can check the order as well as
    // the choice; no panel opens.
    void showQuickReferencePanelForBinderDocument(const PLMBinderDocumentPointer& item) override { shown << item; }
    PLMBinderDocumentList shown;
};

} // namespace

// Lookups return null for an identifier the toolbar does not hold, and items are added at the end.
// The controller is set once openWindow() has run, so the helpers that use it must come after that
// call.
class ProjectToolbarTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first; the keys added to touchedDefaults and the removed
        // configuration then apply before a window is opened.
        ProjectWindowTest::SetUp();
        // Every test starts from the default toolbar and leaves no configuration behind.
        touchedDefaults << PLMMainToolbarIdentifier << QStringLiteral("PLMUsesMonochromeToolbar");
        // A configuration left by an earlier run would replace the default items when the window
        // builds its toolbar, so it has to go before openWindow().
        platform::UserDefaults::standard().removeObject(PLMMainToolbarIdentifier);
    }
    platform::Toolbar& toolbar() const { return *controller->toolbar(); }
    platform::ToolbarItem* itemWithIdentifier(const QString& identifier) const
    {
        // The first match wins. That matters for identifiers that occur more than once: the
        // default toolbar holds four flexible spaces, and this would return the leftmost.
        for (platform::ToolbarItem* item : toolbar().items())
            if (item->itemIdentifier() == identifier)
                return item;
        return nullptr;
    }
    // The image button of a view item.
    PLMToolbarImageButton* buttonWithIdentifier(const QString& identifier) const
    {
        // A dynamic_cast of null gives null, so a missing item, an item that is not a view item
        // and a view that is not an image button all end as nullptr.
        auto* item = dynamic_cast<JXViewToolbarItem*>(itemWithIdentifier(identifier));
        return item ? dynamic_cast<PLMToolbarImageButton*>(item->controlView()) : nullptr;
    }
    // The tint of any of the window's kinds of toolbar item.
    static QColor tintOf(platform::ToolbarItem* item)
    {
        // The tint is read through the concrete item class, so each class needs its own branch. An
        // item of another class, or null, falls through to an invalid QColor, which callers count
        // as untinted. A new kind of tinted item must be added here or the tint counts will miss
        // it.
        if (auto* view = dynamic_cast<JXViewToolbarItem*>(item))
            return view->iconTintColor();
        if (auto* popUp = dynamic_cast<JXPopUpToolbarItem*>(item))
            return popUp->iconTintColor();
        if (auto* popover = dynamic_cast<JXPopoverToolbarItem*>(item))
            return popover->iconTintColor();
        return {};
    }
    void insert(const QString& identifier)
    {
        // The index equals the current size, so the item lands after the last one and the
        // positions of the others stay as they were. Tests rely on this when they later remove the
        // item at size() - 1.
        toolbar().insertItemWithItemIdentifier_atIndex(identifier, toolbar().items().size());
    }
};

TEST_F(ProjectToolbarTest, TheDefaultToolbarAndTheAllowedItems)
{
    openWindow();
    const QString flexible = platform::ToolbarFlexibleSpaceItemIdentifier;
    const QStringList expected {PLMToolbarViewOptionsItemIdentifier, PLMToolbarSearchItemIdentifier, flexible,
        PLMToolbarAddItemIdentifier, PLMToolbarDeleteItemIdentifier, PLMToolbarInsertItemIdentifier,
        PLMToolbarQuickReferenceItemIdentifier, flexible, PLMToolbarTargetsAndSearchItemIdentifier,
        PLMToolbarViewModeItemIdentifier, flexible, PLMToolbarCompileDraftItemIdentifier,
        PLMToolbarBookmarksItemidentifier, flexible, PLMToolbarFullScreenItemIdentifier,
        PLMToolbarInspectorItemIdentifier};
    EXPECT_EQ(toolbar().itemIdentifiers(), expected);
    EXPECT_EQ(toolbar().identifier(), QStringLiteral("PLMMainToolbarIdentifier"));
    // The configuration is kept under the toolbar's identifier, the identifiers verbatim.
    const QVariantMap saved = platform::UserDefaults::standard().dictionaryForKey(PLMMainToolbarIdentifier);
    // Nobody has customised anything yet, so this also shows that opening a window is enough to
    // write the default list to the user defaults.
    EXPECT_EQ(saved.value(platform::ToolbarItemIdentifiersKey).toStringList(), expected);
    // The string is written out rather than taken from the constant, with its lower-case i in
    // "Itemidentifier". Changing the constant's spelling would fail here, because identifiers
    // already saved in a configuration would no longer match it.
    EXPECT_TRUE(expected.contains(QStringLiteral("PLMToolbarBookmarksItemidentifier")));

    // Without the choosers' maker (other tests of this run may have installed it).
    const PLMChooserToolbarItemMaker maker = chooserToolbarItemMaker();
    // The maker is shared by the whole test process, so the current one is kept aside and put back
    // below. With none installed, the allowed list must leave out the label, status and icon
    // choosers.
    setChooserToolbarItemMaker(nullptr);
    const QStringList allowed = controller->windowToolbar().toolbarAllowedItemIdentifiers(toolbar());
    setChooserToolbarItemMaker([](const QString& identifier, std::shared_ptr<PLMChooserWindowPort>) {
        return std::make_unique<platform::ToolbarItem>(identifier);
    });
    const QStringList withChoosers = controller->windowToolbar().toolbarAllowedItemIdentifiers(toolbar());
    // The three choosers come directly after the move-all item. Without a maker the list has 58
    // entries and move-all is at index 54, followed by the two spaces and the separator.
    EXPECT_EQ(withChoosers.mid(withChoosers.indexOf(PLMToolbarMoveAllItemIdentifier) + 1, 3),
        (QStringList {PLMToolbarChangeLabelItemIdentifier, PLMToolbarChangeStatusItemIdentifier,
            PLMToolbarChangeIconItemIdentifier}));
    setChooserToolbarItemMaker(maker);
    EXPECT_EQ(allowed.size(), 58);
    EXPECT_EQ(allowed.first(), PLMToolbarBinderItemIdentifier);
    EXPECT_EQ(allowed.mid(allowed.size() - 4),
        (QStringList {PLMToolbarMoveAllItemIdentifier, flexible, platform::ToolbarSpaceItemIdentifier,
            platform::ToolbarSeparatorItemIdentifier}));
    // No equation editor and no dictionary program to offer.
    EXPECT_FALSE(allowed.contains(PLMToolbarMathTypeEquationItemIdentifier));
    EXPECT_FALSE(allowed.contains(PLMToolbarDictionaryItemIdentifier));
    // Every allowed identifier makes an item, for the palette and for the toolbar; others make none.
    for (const QString& identifier : allowed) {
        SCOPED_TRACE(identifier.toStdString());
        // Identifiers with this prefix belong to the toolbar's standard items, such as spaces and
        // separators, so they are not requested from the window's toolbar here.
        if (identifier.startsWith(QStringLiteral("NSToolbar")))
            continue;
        // False asks for an item to show in the customisation palette, true for one to place in
        // the toolbar. Both must give an item with a palette label, as the palette shows that
        // text.
        for (const bool inToolbar : {false, true}) {
            const auto made = controller->windowToolbar().toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
                toolbar(), identifier, inToolbar);
            ASSERT_TRUE(made);
            EXPECT_FALSE(made->paletteLabel().isEmpty());
        }
    }
    EXPECT_FALSE(controller->windowToolbar().toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
        toolbar(), QStringLiteral("PLMToolbarNoSuchItemIdentifier"), true));

    // A button as its table row makes it.
    const auto compile = controller->windowToolbar().toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(
        toolbar(), PLMToolbarCollapseAllItemIdentifier, true);
    // The raw pointers below refer to the item that the local smart pointer owns, so they may be
    // used until the end of this test. This item is made directly and is not part of the toolbar.
    auto* collapse = dynamic_cast<JXViewToolbarItem*>(compile.get());
    ASSERT_TRUE(collapse);
    auto* collapseButton = dynamic_cast<PLMToolbarImageButton*>(collapse->controlView());
    ASSERT_TRUE(collapseButton);
    EXPECT_EQ(collapse->label(), QStringLiteral("Collapse"));
    EXPECT_EQ(collapse->paletteLabel(), QStringLiteral("Collapse All"));
    EXPECT_EQ(collapse->toolTip(), QStringLiteral("Collapse all."));
    EXPECT_EQ(collapseButton->toolTip(), QStringLiteral("Collapse all."));
    EXPECT_EQ(collapseButton->imageName(), QStringLiteral("TBCollapseAllTemplate"));
    EXPECT_EQ(collapse->action(), jxcommand::collapseAll);
    EXPECT_EQ(collapseButton->action(), jxcommand::collapseAll);
    EXPECT_GE(collapseButton->minimumWidth(), 46);
    // The menu form stands in for the button where the item appears as a menu entry, so it has to
    // carry the same command as the item and its button.
    EXPECT_EQ(collapse->menuFormRepresentation().action, jxcommand::collapseAll);

    // The View menu shows and hides the toolbar, and says which it will do.
    platform::MenuItemState shown;
    // No target is given, so the responder chain finds who answers. The answer comes back twice:
    // the return value says whether the command is enabled, and the state receives the title to
    // show.
    EXPECT_TRUE(platform::ResponderChain::validate(platform::CommandId {u"toggleToolbarShown"}, nullptr, shown));
    EXPECT_EQ(shown.title, QStringLiteral("Hide Toolbar"));
    platform::ResponderChain::sendAction(platform::CommandId {u"toggleToolbarShown"});
    EXPECT_FALSE(toolbar().isVisible());
    platform::ResponderChain::validate(platform::CommandId {u"toggleToolbarShown"}, nullptr, shown);
    EXPECT_EQ(shown.title, QStringLiteral("Show Toolbar"));
}

// Tints follow the colour index; the monochrome setting removes every tint at once, move arrows and view-mode
// The View options pop-up names what each of its window entries will do now, and follows the window as it changes.
TEST_F(ProjectToolbarTest, TheViewOptionsEntriesSayWhatTheyWillDo)
{
    openWindow();
    PLMWindowToolbar& bar = controller->windowToolbar();
    bar.setUpToolbarMenus();
    platform::Menu* options = bar.toolbarPlatformMenu(PLMToolbarViewOptionsItemIdentifier);
    ASSERT_TRUE(options);
    struct Entry {
        // A reference suffices because the commands are constants that outlive the table. The
        // visibility is a function, not a value, because it must be read again after each toggle.
        const platform::CommandId& command;
        std::function<bool()> shown;
        const char* hide;
        const char* show;
    };
    const Entry entries[] = {
        {plmcommand::toggleBinder, [this] { return controller->isBinderVisible(); }, "Hide Binder", "Show Binder"},
        {plmcommand::toggleFormatBar, [this] { return controller->formatBar().showsFormatBar(); }, "Hide Format Bar",
            "Show Format Bar"},
    };
    const auto checkTitles = [&] {
        // Titles are brought up to date when the menu is about to be shown, so this step has to
        // come before they are read. While isBinderVisible() is true the entry reads "Hide
        // Binder"; after the toggle it must read "Show Binder".
        bar.toolbarMenuNeedsUpdate(*options);
        for (const Entry& entry : entries) {
            SCOPED_TRACE(entry.command.name().toStdString());
            platform::MenuItem* item = options->itemWithAction(entry.command);
            // A failed ASSERT inside a lambda leaves the lambda alone; the test body carries on
            // after the call.
            ASSERT_TRUE(item);
            EXPECT_EQ(item->title(), QString::fromLatin1(entry.shown() ? entry.hide : entry.show));
        }
    };
    checkTitles();
    for (const Entry& entry : entries) {
        const bool before = entry.shown();
        // The controller is passed as the target, so the result does not depend on the focus. The
        // state must have changed by the time the call returns, as no event loop runs before the
        // next check.
        ASSERT_TRUE(platform::ResponderChain::sendAction(entry.command, controller));
        ASSERT_NE(entry.shown(), before);
    }
    checkTitles();
}

// The focus item's menu offers the text focus modes by their tags; each entry sends the focused text its mode,
// which the text then ticks, and choosing the mode in use turns focus off.
TEST_F(ProjectToolbarTest, TheFocusMenuChangesTheFocusedTextsFocusMode)
{
    // The mode chosen last is remembered in the defaults; the test's goes with it.
    setDefault(QStringLiteral("DefaultTextFocusMode"), 0);
    openWindow();
    PLMWindowToolbar& bar = controller->windowToolbar();
    bar.setUpToolbarMenus();
    // The focus item is not in the default toolbar, yet its menu is available once
    // setUpToolbarMenus() has run. The menu does not depend on the item having been placed.
    platform::Menu* focus = bar.toolbarPlatformMenu(PLMToolbarFocusModeIdentifier);
    ASSERT_TRUE(focus);
    ASSERT_EQ(focus->numberOfItems(), 3);
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    pane.setBinderDocuments({item(QStringLiteral("s1"))});
    // The entries act on the focused text, so the editor must have shown its text view and the
    // window must have given it the focus before an entry is triggered. Both can take some turns
    // of the event loop, hence the two waits.
    ASSERT_TRUE(waitUntil([&] { return pane.firstTextView() && pane.firstTextView()->isVisible(); }));
    auto* text = dynamic_cast<ZRTTextView*>(pane.firstTextView());
    ASSERT_TRUE(text);
    text->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return controller->window()->focusWidget() == text; }));
    ASSERT_TRUE(text->allowsTextFocus());

    const std::pair<const char*, qint64> modes[] = {{"Line", 1}, {"Sentence", 2}, {"Paragraph", 3}};
    for (int index = 0; index < 3; ++index) {
        const auto& [title, mode] = modes[index];
        SCOPED_TRACE(title);
        platform::MenuItem* entry = focus->itemAtIndex(index);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->title(), QString::fromLatin1(title));
        EXPECT_EQ(entry->tag(), mode);
        EXPECT_EQ(entry->actionName(), plmcommand::changeTextFocusMode);
        entry->trigger();
        EXPECT_EQ(text->textFocusMode(), mode);
        for (const auto& [other, otherMode] : modes) {
            // The three entries share one command and differ in the tag alone, so the tag tells
            // the text which mode is being asked about. After "Sentence" is chosen, tags 1, 2 and
            // 3 must come back Off, On and Off. A new state for each question keeps an earlier
            // answer from leaking in.
            platform::MenuItemState state;
            state.tag = otherMode;
            EXPECT_TRUE(platform::ResponderChain::validate(plmcommand::changeTextFocusMode, nullptr, state)) << other;
            EXPECT_EQ(state.state, otherMode == mode ? platform::ControlState::On : platform::ControlState::Off)
                << other;
        }
    }
    // The loop ended with "Paragraph", so mode 3 is in use and index 2 is its entry. Choosing it
    // again must set 0, which stands for no focus.
    focus->itemAtIndex(2)->trigger();
    EXPECT_EQ(text->textFocusMode(), 0);
}

// The move buttons' segments send the binder's move of their direction for the binder's selection; a move the
// binder refuses beeps.
TEST_F(ProjectToolbarTest, EachMoveSegmentMovesTheSelectionItsWay)
{
    openWindow();
    insert(PLMToolbarMoveUpDownItemIdentifier);
    insert(PLMToolbarMoveLeftRightItemIdentifier);
    PLMWindowToolbar& bar = controller->windowToolbar();
    // Neither move item is in the default toolbar, so both are inserted before their controls are
    // asked for.
    ASSERT_TRUE(bar.moveUpDownSegmentedControl());
    ASSERT_TRUE(bar.moveLeftRightSegmentedControl());
    binder().setFocus(Qt::OtherFocusReason);
    selectInBinder({QStringLiteral("s2")});
    const PLMBinderDocumentPointer chapter = item(QStringLiteral("Chapter"));
    const PLMBinderDocumentPointer moved = item(QStringLiteral("s2"));
    struct Case {
        const char* name;
        platform::SegmentedControl* control;
        int segment;
        PLMBinderDocumentPointer parentAfter;
        qsizetype indexAfter;
        int beeps;
    };
    // The cases run in order and each starts from what the one before left. s2 moves up to index
    // 0, stays there with one beep, and goes down to 1. Moving right makes it the first child of
    // s1, and moving left puts it back in Chapter at index 1, just after s1. Reordering the rows
    // would break the expected positions.
    const Case cases[] = {
        {"up", bar.moveUpDownSegmentedControl(), 0, chapter, 0, 0},
        {"up at the top", bar.moveUpDownSegmentedControl(), 0, chapter, 0, 1},
        {"down", bar.moveUpDownSegmentedControl(), 1, chapter, 1, 0},
        {"right, into the item above", bar.moveLeftRightSegmentedControl(), 1, item(QStringLiteral("s1")), 0, 0},
        {"left, back out after it", bar.moveLeftRightSegmentedControl(), 0, chapter, 1, 0},
    };
    for (const Case& move : cases) {
        SCOPED_TRACE(move.name);
        // A new counter for each case, so an expected count covers a single move.
        testtools::BeepCounter beeps;
        // The segment is chosen before the action is sent, because the call passes nothing else
        // that tells one direction from the other. The control goes along as the sender.
        move.control->setSelectedSegment(move.segment);
        ASSERT_TRUE(platform::ResponderChain::sendAction(move.control->action(), move.control->target(), move.control));
        EXPECT_EQ(moved->binderParent(), move.parentAfter);
        EXPECT_EQ(move.parentAfter->binderChildren().indexOf(moved), move.indexAfter);
        EXPECT_EQ(beeps.count, move.beeps);
    }
}

// segments included, and turning it off brings them back.
TEST_F(ProjectToolbarTest, TheMonochromeSettingRemovesEveryTintAtOnce)
{
    openWindow();
    insert(PLMToolbarBinderItemIdentifier);
    insert(PLMToolbarMoveAllItemIdentifier);
    ASSERT_TRUE(buttonWithIdentifier(PLMToolbarBinderItemIdentifier));
    EXPECT_EQ(buttonWithIdentifier(PLMToolbarBinderItemIdentifier)->iconTintColor(),
        platform::NamedColorCatalog::main().colorNamed(QStringLiteral("ToolbarBlue")));
    EXPECT_TRUE(tintOf(itemWithIdentifier(PLMToolbarBookmarksItemidentifier)).isValid());
    EXPECT_TRUE(tintOf(itemWithIdentifier(PLMToolbarAddItemIdentifier)).isValid());
    // Not every item has a tint: the delete item must have none even with the colours on.
    EXPECT_FALSE(buttonWithIdentifier(PLMToolbarDeleteItemIdentifier)->iconTintColor().isValid());
    EXPECT_TRUE(controller->windowToolbar().moveAllSegmentedControl()->imageTintForSegment(3).isValid());
    // An index without a colour gives an invalid QColor, the same value that stands for "no tint"
    // elsewhere.
    EXPECT_EQ(PLMWindowToolbar::toolbarTintColorForIndex(7), QColor());

    const auto tinted = [this] {
        int count = 0;
        for (platform::ToolbarItem* item : toolbar().items())
            if (tintOf(item).isValid())
                ++count;
        // Segment tints are kept per segment in the controls, where tintOf() does not look, so
        // they are added to the count separately.
        for (platform::SegmentedControl* control : {controller->windowToolbar().moveAllSegmentedControl(),
                 controller->windowToolbar().viewModeSegmentedControl()})
            for (int segment = 0; segment < control->segmentCount(); ++segment)
                if (control->imageTintForSegment(segment).isValid())
                    ++count;
        return count;
    };
    const int before = tinted();
    // Without this floor the test could pass with nothing tinted at all, since 0 would equal 0
    // before, during and after the change.
    ASSERT_GT(before, 6);
    const QStringList identifiers = toolbar().itemIdentifiers();
    setDefault(QStringLiteral("PLMUsesMonochromeToolbar"), true);
    // No event loop runs after the setting changes, so the tints must be gone by the time
    // setDefault() returns. The identifier list must stay equal too: items are neither dropped nor
    // reordered for a change of tint.
    EXPECT_EQ(tinted(), 0);
    EXPECT_EQ(toolbar().itemIdentifiers(), identifiers);
    setDefault(QStringLiteral("PLMUsesMonochromeToolbar"), false);
    EXPECT_EQ(tinted(), before);
}

// The script item is off while the focused editor shows a corkboard or an outline; the state images follow
// the editor.
TEST_F(ProjectToolbarTest, ValidationAndStateImagesFollowTheFocusedEditor)
{
    openWindow();
    insert(PLMToolbarTextModeItemIdentifier);
    platform::ToolbarItem* script = itemWithIdentifier(PLMToolbarTextModeItemIdentifier);
    ASSERT_TRUE(script);
    PLMDocumentViewController& pane = *controller->mainDocumentViewController();
    pane.setBinderDocuments({item(QStringLiteral("Chapter"))});
    // Modes 2 and 3 turn the item off and mode 1 turns it on. Mode 1 comes last, so the item has
    // to come back on after being off, and the checks below run with the editor in that mode.
    for (const auto& [mode, enabled] : {std::pair {2u, false}, std::pair {3u, false}, std::pair {1u, true}}) {
        SCOPED_TRACE(mode);
        pane.setEditorViewMode(mode);
        // Validation is asked for directly, so the check does not wait for the toolbar to do it in
        // its own time.
        toolbar().validateVisibleItems();
        EXPECT_EQ(script->isEnabled(), enabled);
    }
    // An item whose command nobody takes is off; the window's own commands are on.
    insert(PLMToolbarFolderSyncItemIdentifier);
    toolbar().validateVisibleItems();
    EXPECT_FALSE(itemWithIdentifier(PLMToolbarFolderSyncItemIdentifier)->isEnabled());
    EXPECT_TRUE(itemWithIdentifier(PLMToolbarAddItemIdentifier)->isEnabled());
    EXPECT_EQ(
        buttonWithIdentifier(PLMToolbarTextModeItemIdentifier)->imageName(), QStringLiteral("TBScriptModeOffTemplate"));
    // The same item changes its label with the document: "Group Mode" while the editor holds
    // Chapter, which has children, and "View Mode" once it holds s1 and updateToolbar() has run.
    EXPECT_EQ(itemWithIdentifier(PLMToolbarViewModeItemIdentifier)->label(), QStringLiteral("Group Mode"));
    pane.setBinderDocuments({item(QStringLiteral("s1"))});
    controller->updateToolbar();
    EXPECT_EQ(itemWithIdentifier(PLMToolbarViewModeItemIdentifier)->label(), QStringLiteral("View Mode"));
}

// Binder items dropped on the bookmarks item become bookmarks and on the quick reference item open in panels,
// but only when they come from this project.
TEST_F(ProjectToolbarTest, DropsOnTheBookmarksAndQuickReferenceItemsTakeOnlyThisProjectsItems)
{
    // The window's own bookmarks list, not the bookmarks pane a test of the inspector installed before.
    setBookmarksPopoverMaker(nullptr);
    openWindow();
    auto panels = std::make_unique<RecordingQuickReferencePanels>();
    // The plain pointer is taken before the move, because the unique pointer is empty afterwards.
    // It stays usable as long as the editors keep these panels.
    RecordingQuickReferencePanels* recorded = panels.get();
    controller->editors().setQuickReferencePanels(std::move(panels));
    auto* bookmarks = dynamic_cast<JXPopoverToolbarItem*>(itemWithIdentifier(PLMToolbarBookmarksItemidentifier));
    auto* quickReferenceItem
        = dynamic_cast<JXDragWellToolbarItem*>(itemWithIdentifier(PLMToolbarQuickReferenceItemIdentifier));
    JXDragWellToolbarButton* quickReference = quickReferenceItem ? quickReferenceItem->button() : nullptr;
    ASSERT_TRUE(bookmarks && quickReference);
    auto* bookmarksWell = dynamic_cast<JXDragWellToolbarButton*>(bookmarks->button());
    ASSERT_TRUE(bookmarksWell);
    EXPECT_TRUE(bookmarksWell->registeredDraggedTypes().contains(PLMPasteboardTypeBinderUUID));
    EXPECT_TRUE(quickReference->registeredDraggedTypes().contains(PLMPasteboardTypeBinderUUID));

    QMimeData data;
    // The middle identifier matches no item. It must be skipped without spoiling the drop, so
    // three identifiers give two bookmarks and two panels, in the order s2, a.
    data.setData(PLMPasteboardTypeBinderUUID,
        platform::writeBinaryPropertyList(
            QStringList {uuids[QStringLiteral("s2")], QStringLiteral("no-such-item"), uuids[QStringLiteral("a")]}));
    QWidget otherProjectsWindow;
    platform::DraggingInfo foreign;
    foreign.data = &data;
    // The source widget decides whose items these are. The data is the same in the refused and the
    // accepted drop, so a refusal here can come from the source alone.
    foreign.source = &otherProjectsWindow;
    EXPECT_FALSE(bookmarksWell->performDragOperation(foreign));
    EXPECT_FALSE(quickReference->performDragOperation(foreign));
    EXPECT_TRUE(document->projectBookmarks().isEmpty());

    platform::DraggingInfo local = foreign;
    local.source = &binder();
    EXPECT_TRUE(bookmarksWell->performDragOperation(local));
    ASSERT_EQ(document->projectBookmarks().size(), 2);
    EXPECT_TRUE(
        document->projectBookmarksContainAllBinderDocuments({item(QStringLiteral("s2")), item(QStringLiteral("a"))}));
    EXPECT_TRUE(quickReference->performDragOperation(local));
    EXPECT_EQ(titlesOf(recorded->shown), (QStringList {QStringLiteral("s2"), QStringLiteral("a")}));

    // Without binder identifiers there is nothing to take.
    QMimeData text;
    text.setText(QStringLiteral("s2"));
    // The source is still this project's binder, but the data is now plain text. That the text
    // equals an item's title makes no difference: the drop is taken by pasteboard type.
    local.data = &text;
    EXPECT_FALSE(bookmarksWell->performDragOperation(local));

    // The bookmarks item's popover lists the project's bookmarks as they are when it opens; a second click
    // closes it.
    bookmarks->showPopover();
    ASSERT_TRUE(bookmarks->isPopoverShown());
    auto* list = qobject_cast<QListWidget*>(bookmarks->popover()->contentView());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->objectName(), QStringLiteral("popoverBookmarks"));
    EXPECT_EQ(list->count(), 2);
    // The same call opens and closes: with the popover shown, showPopover() takes it down.
    bookmarks->showPopover();
    EXPECT_FALSE(bookmarks->isPopoverShown());
    EXPECT_EQ(bookmarks->detachableWindow(), controller->windowToolbar().bookmarksPanel());
}

// A customised toolbar comes back when the project opens again; the views it holds are placed again.
TEST_F(ProjectToolbarTest, ACustomisedToolbarComesBackAfterReopening)
{
    openWindow();
    const QStringList custom {PLMToolbarBinderItemIdentifier, PLMToolbarMoveUpDownItemIdentifier,
        platform::ToolbarSpaceItemIdentifier, PLMToolbarViewModeItemIdentifier,
        platform::ToolbarSeparatorItemIdentifier, PLMToolbarSearchFieldItemIdentifier,
        PLMToolbarInspectorItemIdentifier};
    // Starting from the current dictionary changes the identifiers alone and keeps the other
    // settings the toolbar stores there.
    QVariantMap configuration = toolbar().configurationDictionary();
    configuration.insert(platform::ToolbarItemIdentifiersKey, custom);
    toolbar().setConfigurationFromDictionary(configuration);
    EXPECT_EQ(toolbar().itemIdentifiers(), custom);
    // The item must hold the window toolbar's one shared control, not a copy, or changes made
    // through viewModeSegmentedControl() would not show in the toolbar.
    EXPECT_EQ(itemWithIdentifier(PLMToolbarViewModeItemIdentifier)->view(),
        controller->windowToolbar().viewModeSegmentedControl());
    // The first document is closed and released before the second window opens. The new toolbar
    // then has to get the list from the user defaults, not from a window still alive.
    document->close();
    document.reset();

    openWindow();
    EXPECT_EQ(toolbar().itemIdentifiers(), custom);
    EXPECT_EQ(itemWithIdentifier(PLMToolbarViewModeItemIdentifier)->view(),
        controller->windowToolbar().viewModeSegmentedControl());
    // Removing and adding the quick search item places the same navigation view again.
    insert(PLMToolbarTargetsAndSearchItemIdentifier);
    JXNavigationToolbarView* view = controller->windowToolbar().toolbarNavigationView();
    ASSERT_TRUE(view);
    // insert() put the item last, so this removes that same item. The navigation view must outlive
    // it, because the window toolbar hands the same view to the next item made.
    toolbar().removeItemAtIndex(toolbar().items().size() - 1);
    ASSERT_TRUE(controller->windowToolbar().toolbarNavigationView());
    insert(PLMToolbarTargetsAndSearchItemIdentifier);
    EXPECT_EQ(controller->windowToolbar().toolbarNavigationView(), view);
    EXPECT_EQ(itemWithIdentifier(PLMToolbarTargetsAndSearchItemIdentifier)->view(), view);

    // With a search field in the toolbar, the search command goes there rather than to a bar in the sidebar.
    QWidget* field = itemWithIdentifier(PLMToolbarSearchFieldItemIdentifier)->view();
    ASSERT_TRUE(field);
    platform::ResponderChain::sendAction(platform::CommandId {u"showProjectSearch"});
    // The focus may arrive some event loop turns after the command, so the test waits for it
    // before checking that the sidebar's search field stayed hidden.
    EXPECT_TRUE(waitUntil([field] { return field->hasFocus(); }));
    EXPECT_FALSE(controller->isSearchFieldViewVisible());
    // A field in a hidden toolbar cannot be typed in, so the same command must now fall back to
    // the search field in the sidebar.
    toolbar().setVisible(false);
    platform::ResponderChain::sendAction(platform::CommandId {u"showProjectSearch"});
    EXPECT_TRUE(controller->isSearchFieldViewVisible());
}
