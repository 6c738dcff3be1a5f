/*
 * Drives a project window's commands, split views and keyboard focus, and checks the state that
 * results. A table of cases first asks the responder chain who handles a command from a given
 * focus and how its menu item validates. Later tests run commands on the window controller, move
 * the focus or click the split buttons, then read back the split type, the current editor and the
 * UI state the document stores. Every test calls openWindow() before it touches controller or
 * document. Focus moves take effect through the event loop, so events are processed before a
 * result that depends on them is read.
 */
#include "WindowTestSupport.h"

#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"

namespace {

// Where the keyboard focus sits when the chain is asked. Window means that no widget inside the
// window has it.
enum class FocusAt { Binder, MainEditor, SupportingEditor, Window };
// Who must answer for the command. Nobody stands for a null target.
enum class Handler { WindowController, Document, Nobody };

// One row of the table: the command and its menu tag, the situation it is asked in (focus and
// split type), and the answer expected. Split type 0 is no split, 1 is one editor above the other,
// 2 is side by side.
struct CommandCase {
    platform::CommandId action;
    qint64 tag;
    FocusAt focus;
    quint64 splitType;
    Handler handler;
    bool enabled;
    // Rows that leave this out still check it: they expect validation to leave the item without a
    // tick.
    platform::ControlState state = platform::ControlState::Off;
};

// Used only in the failure trace. Window has no case of its own and falls to the default, so a new
// FocusAt value would also print as "window" until it is given one.
const char* focusName(FocusAt focus)
{
    switch (focus) {
    case FocusAt::Binder:
        return "binder";
    case FocusAt::MainEditor:
        return "main editor";
    case FocusAt::SupportingEditor:
        return "supporting editor";
    default:
        return "window";
    }
}

} // namespace

// Each command goes to the first responder on the chain from the focus that handles it, and is enabled as
// the window's state says.
TEST_F(ProjectWindowTest, WindowCommandsReachTheirHandlerFromEveryFocusAndValidate)
{
    openWindow();
    using S = platform::ControlState;
    // Tags 2002, 2003 and 2004 stand for split types 0, 1 and 2. Tag 2004 is therefore expected
    // without a tick while the split type is 1, and with one when it is 2.
    const CommandCase cases[] = {
        // The split command is always offered; its tick names the current split.
        {platform::CommandId {u"changeDocumentSplit"}, 2002, FocusAt::Binder, 0, Handler::WindowController, true,
            S::On},
        {platform::CommandId {u"changeDocumentSplit"}, 2003, FocusAt::MainEditor, 1, Handler::WindowController, true,
            S::On},
        {platform::CommandId {u"changeDocumentSplit"}, 2004, FocusAt::SupportingEditor, 1, Handler::WindowController,
            true, S::Off},
        {platform::CommandId {u"changeDocumentSplit"}, 2004, FocusAt::Window, 2, Handler::WindowController, true,
            S::On},
        // Swapping needs two editors.
        {platform::CommandId {u"switchDocumentsInSplit"}, 0, FocusAt::Binder, 0, Handler::WindowController, false},
        {platform::CommandId {u"switchDocumentsInSplit"}, 0, FocusAt::SupportingEditor, 2, Handler::WindowController,
            true},
        // Unsplit, only "Current" and "None" make sense; the current mode is ticked.
        {platform::CommandId {u"changeBinderSelectionMode"}, 0, FocusAt::MainEditor, 0, Handler::WindowController, true,
            S::On},
        {platform::CommandId {u"changeBinderSelectionMode"}, 3, FocusAt::MainEditor, 0, Handler::WindowController,
            false},
        {platform::CommandId {u"changeBinderSelectionMode"}, 5, FocusAt::Binder, 0, Handler::WindowController, true},
        {platform::CommandId {u"changeBinderSelectionMode"}, 3, FocusAt::SupportingEditor, 1, Handler::WindowController,
            true},
        {platform::CommandId {u"toggleBinderSelectionModeLoadsNonGroupsInOtherEditor"}, 0, FocusAt::Binder, 2,
            Handler::WindowController, false},
        {platform::CommandId {u"loadExportableDescendantsOfGroup"}, 0, FocusAt::Binder, 0, Handler::WindowController,
            true},
        {platform::CommandId {u"loadExportableDescendantsOfGroup"}, 0, FocusAt::MainEditor, 0,
            Handler::WindowController, false},
        {platform::CommandId {u"closePlumenerProject"}, 0, FocusAt::MainEditor, 0, Handler::WindowController, true},
        {platform::CommandId {u"performClose"}, 0, FocusAt::Binder, 0, Handler::WindowController, true},
        // The document's commands pass the window controller by.
        {platform::CommandId {u"saveDocument"}, 0, FocusAt::Binder, 0, Handler::Document, true},
        {platform::CommandId {u"saveDocument"}, 0, FocusAt::SupportingEditor, 2, Handler::Document, true},
        {platform::CommandId {u"noSuchCommand"}, 0, FocusAt::MainEditor, 0, Handler::Nobody, false},
    };
    // Selected once for all the rows. loadExportableDescendantsOfGroup is expected to be enabled
    // from the binder and disabled from the main editor with this same selection, so the focus
    // alone decides between those two rows.
    selectInBinder({QStringLiteral("Chapter")});
    // All rows share one window, so whatever a row does not set itself carries over from the row
    // before.
    for (const CommandCase& c : cases) {
        // Names the row in a failure message, since every row fails at the same few expectations.
        SCOPED_TRACE(c.action.name().toStdString() + " tag " + std::to_string(c.tag) + " from " + focusName(c.focus)
            + " split " + std::to_string(c.splitType));
        // The split comes before the focus, because the supporting editor can take the focus only
        // while it is shown. Each row with FocusAt::SupportingEditor has split type 1 or 2 for
        // that reason.
        controller->setDocumentSplitType(c.splitType);
        switch (c.focus) {
        case FocusAt::Binder:
            binder().setFocus();
            break;
        case FocusAt::MainEditor:
            controller->mainDocumentViewController()->makeCurrentViewFirstResponder();
            break;
        case FocusAt::SupportingEditor:
            controller->supportingDocumentViewController()->makeCurrentViewFirstResponder();
            break;
        case FocusAt::Window:
            // With no focus widget there is nothing to clear, and the window already is the
            // starting point wanted here.
            if (QWidget* focus = controller->window()->focusWidget())
                focus->clearFocus();
            break;
        }
        // Lets the focus change arrive before the chain is walked; otherwise the target could
        // still be that of the previous row.
        QApplication::processEvents();

        platform::Responder* target = platform::ResponderChain::targetForAction(c.action);
        switch (c.handler) {
        case Handler::WindowController:
            // The cast gives both sides the same pointer type and the address of the Responder
            // base, which need not equal the address of the whole object.
            EXPECT_EQ(target, static_cast<platform::Responder*>(controller));
            break;
        case Handler::Document:
            EXPECT_EQ(target, static_cast<platform::Responder*>(document.get()));
            break;
        case Handler::Nobody:
            EXPECT_EQ(target, nullptr);
            break;
        }
        // A new item for each row, so a tick set for one command cannot show up in the next.
        platform::MenuItemState item;
        item.tag = c.tag;
        // Validation answers in two ways: the return value says whether the command is enabled,
        // and the tick is written into the item. It has to run before item.state is read.
        EXPECT_EQ(platform::ResponderChain::validate(c.action, nullptr, item), c.enabled);
        EXPECT_EQ(item.state, c.state);
    }
}

// The window's Compile command opens the project's compile window over the project window, blocking it; asked
// again, it opens the same window.
TEST_F(ProjectWindowTest, TheCompileCommandOpensTheProjectsCompileWindowOverItsWindow)
{
    openWindow();
    // The sheet controller is made on demand, so there is none before the first Compile command.
    ASSERT_FALSE(document->compileDraftSheetController());
    platform::MenuItemState state;
    ASSERT_TRUE(controller->commandEnabled(platform::CommandId {u"compile"}, state));
    controller->runCommand(platform::CommandId {u"compile"}, nullptr);
    // Holding the shared pointer keeps this controller alive through close(). The comparison after
    // the second command thus cannot be met by a new object at a reused address.
    const std::shared_ptr<PLMCompileDraftSheetController> compile = document->compileDraftSheetController();
    ASSERT_TRUE(compile);
    QWidget* sheet = compile->window();
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // The native window handle exists only once the sheet has been created on the platform, and
    // the next line dereferences it.
    ASSERT_TRUE(sheet->windowHandle());
    // The transient parent is what ties the sheet to the project window for the window system;
    // modality alone does not say which window it belongs to.
    EXPECT_EQ(sheet->windowHandle()->transientParent(), controller->window()->windowHandle());
    compile->close();

    controller->runCommand(platform::CommandId {u"compile"}, nullptr);
    // The same controller must come back, and the sheet pointer taken before closing must become
    // visible again, which shows that the window was reused and not rebuilt.
    EXPECT_EQ(document->compileDraftSheetController(), compile);
    EXPECT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
    compile->close();
}

TEST_F(ProjectWindowTest, TheFocusedEditorFollowsTheKeyboardFocus)
{
    openWindow();
    controller->setDocumentSplitType(2);
    PLMDocumentViewController* mainPane = controller->mainDocumentViewController();
    PLMDocumentViewController* supportingPane = controller->supportingDocumentViewController();
    // One focus move with the state it must lead to: the editor the controller reports as current,
    // and the flag the document keeps about it.
    struct Case {
        std::function<void()> focus;
        PLMDocumentViewController* expected;
        bool supportingIsCurrent;
    };
    // The order of the rows matters. The binder row expects the supporting pane only because the
    // row before it put the focus there.
    const Case cases[] = {
        {[&] { supportingPane->makeCurrentViewFirstResponder(); }, supportingPane, true},
        // The sidebar taking the focus leaves the focused editor as it was.
        {[&] { binder().setFocus(); }, supportingPane, true},
        {[&] { mainPane->makeCurrentViewFirstResponder(); }, mainPane, false},
    };
    for (const Case& c : cases) {
        c.focus();
        QApplication::processEvents();
        EXPECT_EQ(controller->currentEditor(), c.expected);
        // The document stores the same fact as a flag, so both must change together.
        EXPECT_EQ(
            document->UIStateForKey(QStringLiteral("supportingDocumentViewIsCurrent")).toBool(), c.supportingIsCurrent);
    }
    // Unsplit, the main editor is the focused one.
    supportingPane->makeCurrentViewFirstResponder();
    // The supporting editor is made current first, so that closing the split really has to move
    // the current editor back to the main one.
    QApplication::processEvents();
    controller->setDocumentSplitType(0);
    EXPECT_EQ(controller->currentEditor(), controller->mainDocumentViewController());
}

TEST_F(ProjectWindowTest, ChangingTheSplitOrientationSwapsTheEditorsSoTheLeftPaneGoesOnTop)
{
    openWindow();
    // Taken before any split, so the later checks follow this one object while the main and
    // supporting roles change around it.
    PLMDocumentViewController* left = controller->mainDocumentViewController();
    platform::MenuItem sideBySide(QStringLiteral("Split Vertically"));
    sideBySide.setTag(2004);
    // The command reads the split wanted from the sender's tag: 2004 leads to split type 2.
    controller->runCommand(plmcommand::changeDocumentSplit, &sideBySide);
    ASSERT_EQ(controller->documentSplitType(), 2u);
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), left);

    platform::MenuItem stacked(QStringLiteral("Split Horizontally"));
    stacked.setTag(2003);
    controller->runCommand(plmcommand::changeDocumentSplit, &stacked);
    ASSERT_EQ(controller->documentSplitType(), 1u);
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), left);
    // The pane keeps its place as the first one but changes its role: what was the main editor on
    // the left is now the supporting editor on top.
    EXPECT_EQ(controller->supportingDocumentViewController(), left);
    // The exchange is recorded in the project by the name of the editor now in the main position.
    EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().primaryEditorAutosavename,
        QStringLiteral("supportingDocumentEditor"));
    // The stored orientation is one less than the split type: 0 for type 1, and 1 for type 2.
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("lastDocumentSplitType")).toInt(), 0);

    // The same item again closes the split.
    controller->runCommand(plmcommand::changeDocumentSplit, &stacked);
    // Choosing the split that is already open acts as a toggle, so type 1 goes back to 0 here.
    EXPECT_EQ(controller->documentSplitType(), 0u);
}

TEST_F(ProjectWindowTest, SwappedEditorsFindTheirOwnNamesAgain)
{
    // The callback puts the exchanged name into the project's stored state, as an earlier change
    // of orientation would have left it.
    openWindow([](PLMMainDocument& opened) {
        PLMProjectDisplayPort::of(opened).crossPlatformUIStates().primaryEditorAutosavename
            = QStringLiteral("supportingDocumentEditor");
    });
    // The one stored name settles both editors: the main one takes it and the supporting one gets
    // the other name.
    EXPECT_EQ(controller->mainDocumentViewController()->autosaveName(), QStringLiteral("supportingDocumentEditor"));
    EXPECT_EQ(controller->supportingDocumentViewController()->autosaveName(), QStringLiteral("mainDocumentEditor"));
}

// The split buttons in the editors' header bars open the split in the remembered orientation, the other one
// with Option, and close it keeping the editor whose button was pressed.
TEST_F(ProjectWindowTest, TheSplitButtonsOpenAndCloseTheSplit)
{
    platform::Application application;
    openWindow();
    // Both editors are remembered by identity, because closing the split from the second button
    // makes that editor the main one.
    PLMDocumentViewController* first = controller->mainDocumentViewController();
    PLMDocumentViewController* second = controller->supportingDocumentViewController();
    // Sends the click to the native window at the button's centre, mapped to window coordinates.
    // The event then finds its way to the button as a user's click would, which needs the button
    // to be showing at that place.
    const auto click = [&](QAbstractButton* button, Qt::KeyboardModifiers modifiers) {
        const QPoint center = button->mapTo(controller->window(), button->rect().center());
        QTest::mouseClick(controller->window()->windowHandle(), Qt::LeftButton, modifiers, center);
        QApplication::processEvents();
    };
    // Read anew at each call and returned as a QVariant, so that "nothing stored" can be told
    // apart from a stored 0.
    const auto lastSplit = [&] { return document->UIStateForKey(QStringLiteral("lastDocumentSplitType")); };
    EXPECT_FALSE(controller->editors().toggleSplitTypeButton1()->isChecked());
    EXPECT_FALSE(lastSplit().isValid());

    // Without a stored orientation the buttons split side by side.
    click(controller->editors().toggleSplitTypeButton1(), {});
    EXPECT_EQ(controller->documentSplitType(), 2u);
    EXPECT_TRUE(controller->editors().toggleSplitTypeButton1()->isChecked());
    EXPECT_TRUE(controller->editors().toggleSplitTypeButton2()->isChecked());
    // Split type 2 is stored as 1.
    EXPECT_EQ(lastSplit().toInt(), 1);

    // Closing from the second editor's button keeps that editor, now in the main position.
    click(controller->editors().toggleSplitTypeButton2(), {});
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_EQ(controller->mainDocumentViewController(), second);
    EXPECT_FALSE(controller->editors().toggleSplitTypeButton2()->isChecked());
    EXPECT_EQ(lastSplit().toInt(), 1) << "closing does not store the orientation";

    // Option opens the other orientation and remembers it; the editor named as the main one is in front again.
    click(controller->editors().toggleSplitTypeButton2(), Qt::AltModifier);
    // The remembered orientation is 1, side by side, so Option gives the other one: split type 1,
    // stored as 0.
    EXPECT_EQ(controller->documentSplitType(), 1u);
    EXPECT_TRUE(controller->docSplitButtonPerformsHorizontalSplit());
    EXPECT_EQ(lastSplit().toInt(), 0);
    // The editors trade places once more on opening, so the first one is main again although the
    // second was main while unsplit.
    EXPECT_EQ(controller->mainDocumentViewController(), first);
}
