// The project window's validation as a decision table over live states: which list has the focus, what is
// selected, whether the editors are split and the binder selection mode; and the whole main menu validated
// with the focus in each place a user can put it.

#include "WindowTestSupport.h"

#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/commands/PLMWindowBinderCommandIds.h"
#include "app/commands/PLMWindowEditorCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/controls/PLMSearchField.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/shell/PLMMainMenu.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/ValidationPass.h"

namespace {

// What the window answers for one command: whether it is enabled, and the title and tick it left
// in the menu item's state while deciding.
struct Answer {
    bool enabled;
    QString title;
    platform::ControlState state;
};

} // namespace

class MenuValidationTableTest : public ProjectWindowTest {
protected:
    // Asks the window controller directly, without a menu or the responder chain in between. Each
    // call starts from a fresh item state, so a title or tick set for one command cannot show up
    // in the answer for the next. The tag tells apart the menu entries that share an action.
    Answer validate(const platform::CommandId& action, qint64 tag = 0)
    {
        platform::MenuItemState item;
        item.tag = tag;
        const bool enabled = controller->commandEnabled(action, item);
        return {enabled, item.title, item.state};
    }
    PLMDocumentViewController& pane() const { return *controller->mainDocumentViewController(); }
    // Focuses the widget once the window's own deferred focus changes (made as it opens or as a pane loads)
    // have run, so that none of them takes the focus back under load.
    void focus(QWidget* widget)
    {
        // A fatal assertion in a helper leaves the helper alone: the calling test goes on after
        // it, with the failure recorded.
        ASSERT_NE(widget, nullptr);
        QWidget* window = controller->window();
        // The window's own focus widget is compared, not the application's: it is remembered even
        // while the window is not the active one, so these tests need no window manager to
        // activate it.
        EXPECT_TRUE(waitUntil([&] {
            if (window->focusWidget() != widget)
                widget->setFocus(Qt::OtherFocusReason);
            // The events run between setting the focus and comparing it, so a deferred change that
            // takes the focus away is noticed here and answered by the next poll.
            QApplication::processEvents();
            return window->focusWidget() == widget;
        }));
        ASSERT_EQ(window->focusWidget(), widget);
    }
};

TEST_F(MenuValidationTableTest, DuplicatingNeedsAListWithFocusAndDeletingMayAlsoComeFromSearchResults)
{
    openWindow();
    focus(&binder());
    selectInBinder({QStringLiteral("s1")});
    QApplication::processEvents();
    // The order matters to the expected lists below: three duplicating commands first, the
    // deleting one last.
    const QList<platform::CommandId> actions {platform::CommandId {u"duplicateSelectedItems"},
        plmcommand::simpleDuplicateSelectedItems, plmcommand::duplicateSelectedItemsInBinder,
        platform::CommandId {u"deleteSelectedItems"}};
    // Validates all four commands afresh at each call, against whatever has the focus and is
    // selected at that moment.
    auto row = [&] {
        QList<bool> answers;
        for (const platform::CommandId& action : actions)
            answers << validate(action).enabled;
        return answers;
    };
    EXPECT_EQ(row(), QList<bool>({true, true, true, true}));

    // The editor's text: neither.
    pane().setBinderDocuments({item(QStringLiteral("s1"))});
    pane().setEditorViewMode(0);
    ASSERT_TRUE(waitUntil([&] { return pane().firstTextView() && pane().firstTextView()->isVisible(); }));
    focus(pane().firstTextView());
    EXPECT_EQ(row(), QList<bool>({false, false, false, false}));

    // The editor's outliner with a row selected: both, for the outliner's rows.
    pane().setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane().setEditorViewMode(3);
    pane().outlinerController()->selectRows({1});
    focus(pane().outlinerController()->view());
    EXPECT_EQ(row(), QList<bool>({true, true, true, true}));

    // The search results: never duplicating, while deleting follows its own predicate.
    controller->prepareInterfaceForSearchWithString(QStringLiteral("scene"));
    focus(controller->searchResultsTable());
    // The expected answer comes from the controller's own predicate instead of a fixed value, so
    // this row checks that validation agrees with the predicate, whichever way it decides.
    const bool deletable = controller->canDeleteSelectedItems(controller->currentSelection());
    EXPECT_EQ(row(), QList<bool>({false, false, false, deletable}));
}

TEST_F(MenuValidationTableTest, TitlesAndTicksFollowTheSplitAndTheBinderSelectionMode)
{
    openWindow();
    focus(&binder());
    selectInBinder({QStringLiteral("Chapter")});

    // Not split: the loads-non-groups entry is off whatever the mode, and only modes 0 and 5 are offered.
    controller->setBinderSelectionMode(4);
    EXPECT_FALSE(validate(plmcommand::toggleBinderSelectionModeLoadsNonGroupsInOtherEditor).enabled);
    QList<bool> modes;
    for (qint64 tag = 0; tag <= 5; ++tag)
        modes << validate(plmcommand::changeBinderSelectionMode, tag).enabled;
    // The position in the list is the tag: the first and the last entry, 0 and 5, are on and 1 to
    // 4 are off.
    EXPECT_EQ(modes, QList<bool>({true, false, false, false, false, true}));
    // The tick follows the mode that is set, not what is offered: entry 4 is disabled without a
    // split and still ticked.
    EXPECT_EQ(validate(plmcommand::changeBinderSelectionMode, 4).state, platform::ControlState::On);
    EXPECT_EQ(validate(plmcommand::changeDocumentSplit, 2002).state, platform::ControlState::On);

    struct Case {
        qint64 splitTag; // 2003 one above the other, 2004 side by side
        quint64 mode;
        bool enabled;
        const char* title;
    };
    // The title names a side in mode 4 alone, Right for 2004 and Bottom for 2003. Modes 1 and 2
    // keep the entry enabled under the general title, while 0, 3 and 5 disable it. The last row's
    // mode and split are still in force for the checks after the loop.
    const Case cases[] = {
        {2004, 4, true, "Open Non-Group Items on Right"},
        {2003, 4, true, "Open Non-Group Items on Bottom"},
        {2004, 1, true, "Open Non-Group Items in Other"},
        {2003, 2, true, "Open Non-Group Items in Other"},
        {2004, 0, false, "Open Non-Group Items in Other"},
        {2004, 3, false, "Open Non-Group Items in Other"},
        {2003, 5, false, "Open Non-Group Items in Other"},
    };
    for (const Case& c : cases) {
        // The same tag again would close the split.
        if (controller->documentSplitType() != quint64(c.splitTag - 2002))
            controller->changeDocumentSplit(c.splitTag);
        controller->setBinderSelectionMode(c.mode);
        const Answer answer = validate(plmcommand::toggleBinderSelectionModeLoadsNonGroupsInOtherEditor);
        EXPECT_EQ(answer.enabled, c.enabled) << c.splitTag << " mode " << c.mode;
        EXPECT_EQ(answer.title, QString::fromLatin1(c.title)) << c.splitTag << " mode " << c.mode;
        EXPECT_EQ(validate(plmcommand::changeDocumentSplit, c.splitTag).state, platform::ControlState::On)
            << c.splitTag << " mode " << c.mode;
        // Mode 3 was off in the list for the window without a split; with either split it is
        // offered.
        EXPECT_TRUE(validate(plmcommand::changeBinderSelectionMode, 3).enabled);
    }
    EXPECT_EQ(controller->nameOfUnaffectedEditor(), controller->nameOfCurrentEditor()); // mode 5
    controller->setBinderSelectionMode(4);
    EXPECT_EQ(controller->nameOfUnaffectedEditor(), controller->nameOfOtherEditor());
}

TEST_F(MenuValidationTableTest, MetadataAndQuickLookRowsReadTheSidebarSelection)
{
    openWindow();
    focus(&binder());
    struct Case {
        QStringList selection;
        platform::CommandId action;
        qint64 tag;
        bool enabled;
    };
    // Draft and Research refuse an ordinary label, status or section type, yet leave the entries
    // with negative tags enabled. One ordinary item in the selection is enough for a section type:
    // Draft alone is refused with tag 0, Draft together with s1 is accepted.
    const Case cases[] = {
        {{QStringLiteral("Draft"), QStringLiteral("Research")}, platform::CommandId {u"changeLabel"}, 0, false},
        {{QStringLiteral("Draft"), QStringLiteral("Research")}, platform::CommandId {u"changeLabel"}, -2, true},
        {{QStringLiteral("Draft")}, platform::CommandId {u"changeStatus"}, 2, false},
        {{QStringLiteral("Draft")}, platform::CommandId {u"changeStatus"}, -2, true},
        {{QStringLiteral("Draft")}, platform::CommandId {u"changeSectionType"}, 0, false},
        {{QStringLiteral("Draft")}, platform::CommandId {u"changeSectionType"}, -1, true},
        {{QStringLiteral("Draft")}, platform::CommandId {u"changeSectionType"}, -2, true},
        {{QStringLiteral("Draft"), QStringLiteral("s1")}, platform::CommandId {u"changeSectionType"}, 0, true},
        {{QStringLiteral("s1")}, platform::CommandId {u"changeLabel"}, 3, true},
        {{QStringLiteral("s1")}, plmcommand::openInQuickLook, 0, false},
        {{QStringLiteral("s1"), QStringLiteral("s2")}, plmcommand::openInQuickLook, 0, false},
    };
    for (const Case& c : cases) {
        selectInBinder(c.selection);
        // Lets whatever follows a selection change run before the command is asked about.
        QApplication::processEvents();
        EXPECT_EQ(validate(c.action, c.tag).enabled, c.enabled)
            << c.action.name().toStdString() << " " << c.tag << " " << c.selection.join(u',').toStdString();
    }
    // Nothing selected: even the settings entries are off.
    binder().deselectAll();
    EXPECT_FALSE(validate(platform::CommandId {u"changeLabel"}, -2).enabled);

    // Quick Look takes one item of the other-file type.
    item(QStringLiteral("s3"))->setType(PLMBinderDocument::OtherType);
    selectInBinder({QStringLiteral("s3")});
    EXPECT_TRUE(validate(plmcommand::openInQuickLook).enabled);
    selectInBinder({QStringLiteral("s3"), QStringLiteral("s4")});
    EXPECT_FALSE(validate(plmcommand::openInQuickLook).enabled);
}

TEST_F(MenuValidationTableTest, CopyholderPositionsSuitTheSplitAndFollowThePaneThatHasTheCopyholder)
{
    openWindow();
    PLMDocumentViewController& main = pane();
    // Before any copyholder is open, neither moving nor closing one is offered.
    EXPECT_FALSE(validate(plmcommand::changeCopyholderPosition, 0).enabled);
    EXPECT_FALSE(validate(plmcommand::closeDockedQuickReferencePane).enabled);
    main.setBinderDocuments({item(QStringLiteral("s1"))});
    main.openDockedQuickReferenceBinderDocument(item(QStringLiteral("s2")));
    ASSERT_TRUE(main.hasDockedQuickReference());
    main.changeAssistantPosition(1);

    struct Case {
        qint64 splitTag; // 2002 none, 2003 one above the other, 2004 side by side
        QList<bool> enabled; // top, bottom, left, right
    };
    // A split leaves the two positions that lie across it: editors one above the other allow left
    // and right, editors side by side allow top and bottom. Without a split all four are open.
    const Case cases[] = {
        {2002, {true, true, true, true}},
        {2003, {false, false, true, true}},
        {2004, {true, true, false, false}},
    };
    for (const Case& c : cases) {
        // The first row finds type 0, which is 2002 less 2002, and changes nothing; the next two
        // switch to types 1 and 2.
        if (controller->documentSplitType() != quint64(c.splitTag - 2002))
            controller->changeDocumentSplit(c.splitTag);
        // The focus in the other editor: the commands still reach the pane that has the copyholder.
        if (c.splitTag != 2002) {
            controller->supportingDocumentViewController()->makeCurrentViewFirstResponder();
            QApplication::processEvents();
            // Makes sure the row tests what it means to: were the main pane still current, the
            // answers would say nothing about reaching a copyholder in the other one.
            ASSERT_EQ(controller->currentEditor(), controller->supportingDocumentViewController());
        }
        ASSERT_TRUE(main.hasDockedQuickReference()) << c.splitTag;
        QList<bool> enabled;
        for (qint64 tag = 0; tag <= 3; ++tag)
            enabled << validate(plmcommand::changeCopyholderPosition, tag).enabled;
        EXPECT_EQ(enabled, c.enabled) << c.splitTag;
        // Read again for every split instead of being taken as the 1 set above, since the position
        // may change with the split. The tag equal to it must be ticked and the others not.
        const qint64 position = main.currentQuickRefPosition();
        for (qint64 tag = 0; tag <= 3; ++tag)
            EXPECT_EQ(validate(plmcommand::changeCopyholderPosition, tag).state,
                tag == position ? platform::ControlState::On : platform::ControlState::Off)
                << c.splitTag << " tag " << tag;
        EXPECT_TRUE(validate(plmcommand::closeDockedQuickReferencePane).enabled) << c.splitTag;
    }
}

TEST_F(MenuValidationTableTest, OnePassReadsTheBinderSelectionOnceYetSeesEveryChangeWithinIt)
{
    openWindow();
    focus(&binder());
    item(QStringLiteral("s3"))->setType(PLMBinderDocument::OtherType);
    // Needs a name: an unnamed temporary would end with its own statement. As a local it lasts to
    // the end of the test, so every selection change below happens inside this one pass.
    const platform::ValidationPass pass;
    selectInBinder({QStringLiteral("s3")});
    EXPECT_TRUE(validate(plmcommand::openInQuickLook).enabled);
    EXPECT_EQ(titlesOf(controller->binderSelection()), QStringList {QStringLiteral("s3")});
    selectInBinder({QStringLiteral("s3"), QStringLiteral("s4")});
    // An answer kept from the first selection would still be true here; adding s4 has to turn it
    // to false within the same pass.
    EXPECT_FALSE(validate(plmcommand::openInQuickLook).enabled);
    EXPECT_EQ(titlesOf(controller->binderSelection()), (QStringList {QStringLiteral("s3"), QStringLiteral("s4")}));

    // Rows above the selection hidden and shown again: the same item, at its new rows.
    selectInBinder({QStringLiteral("a")});
    EXPECT_EQ(titlesOf(controller->binderSelection()), QStringList {QStringLiteral("a")});
    // Collapsing Chapter moves the rows below it up. A selection remembered as row numbers would
    // then name another item, or none, while the item itself must stay a.
    binder().collapseItem(item(QStringLiteral("Chapter")));
    EXPECT_EQ(titlesOf(controller->binderSelection()), QStringList {QStringLiteral("a")});
    binder().expandItem(item(QStringLiteral("Chapter")));
    EXPECT_EQ(titlesOf(controller->binderSelection()), QStringList {QStringLiteral("a")});
    // The selected item hidden leaves the selection.
    binder().collapseItem(item(QStringLiteral("Part")));
    EXPECT_EQ(titlesOf(controller->binderSelection()), QStringList {});
}

TEST_F(MenuValidationTableTest, EveryMainMenuItemValidatesWithTheFocusAnywhereAndEnabledMeansHandled)
{
    openWindow();
    PLMMainMenu menu;
    selectInBinder({QStringLiteral("s2")});
    pane().setBinderDocuments({item(QStringLiteral("Chapter"))});
    pane().setEditorViewMode(3);
    pane().outlinerController()->selectRows({0});
    const QList<platform::MenuItem*> items = menu.allItems();
    // Guards the loops below, which would pass without checking anything if the menu gave an empty
    // list.
    ASSERT_GT(items.size(), 100);
    // Functions rather than widgets, so each place is looked up when its turn comes. The null one
    // stands for no focus at all. The return type is spelled out because the lambdas would
    // otherwise yield different pointer types.
    const std::function<QWidget*()> places[] = {
        [&]() -> QWidget* { return &binder(); },
        [&]() -> QWidget* { return pane().outlinerController()->view(); },
        [&]() -> QWidget* { return controller->sidebars().searchViewField(); },
        [&]() -> QWidget* { return controller->arbitraryCollectionTable(); },
        [&]() -> QWidget* { return nullptr; },
    };
    for (const auto& place : places) {
        if (QWidget* widget = place()) {
            widget->setFocus(Qt::OtherFocusReason);
        } else if (QWidget* focused = controller->window()->focusWidget()) {
            // Reached for the null place: whatever the window still remembers as focused gives the
            // focus up.
            focused->clearFocus();
        }
        QApplication::processEvents();
        int enabled = 0;
        for (platform::MenuItem* entry : items) {
            // Entries without an action, with a handler of their own or with a submenu are passed
            // over, as the check below looks for a target by action.
            if (entry->actionName().isEmpty() || entry->hasHandler() || entry->submenu())
                continue;
            if (!entry->validate())
                continue;
            ++enabled;
            // An enabled entry has to find a target with the same focus it was validated under,
            // otherwise choosing it would reach nobody. Disabled entries were skipped above and
            // may lack one.
            EXPECT_NE(platform::ResponderChain::targetForAction(entry->actionName(), entry->target()), nullptr)
                << entry->actionName().name().toStdString();
        }
        // A place where every entry came out disabled would never reach the target check, so at
        // least one must be enabled in each.
        EXPECT_GT(enabled, 0);
    }
}
