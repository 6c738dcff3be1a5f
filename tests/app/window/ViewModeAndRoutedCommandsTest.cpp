/*
 * Drives a real project window through its view mode control and through commands sent down the
 * responder chain, then reads the editors' state back. One test checks the two mode-choosing
 * functions alone, as tables; the rest open a window, put binder items in the main editor and send
 * commands with the tag a menu item would carry. Focus decides who answers a command, so tests
 * that move it let the event loop run before sending. Refused commands are noticed by counting
 * beeps.
 */
#include "WindowTestSupport.h"

#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/window/PLMWindowToolbar.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/SegmentedControl.h"
#include "platform/appkit/Sheets.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Counts beeps while it lives. The handler captures this object, so the previous handler must be
// back in place before the counter goes, which the destructor sees to. With two alive at once, the
// later one must go first, as locals in one scope do.
class RoutingBeeps {
public:
    RoutingBeeps()
    {
        m_previous = platform::setBeepHandler([this] { ++count; });
    }
    ~RoutingBeeps() { platform::setBeepHandler(m_previous); }
    int count = 0;

private:
    std::function<void()> m_previous;
};

// A sender with a tag, as a menu item is.
class TaggedSender : public QObject {
public:
    // No such property is declared, so Qt stores it as a dynamic one on the object. It is read
    // back by the same name, as the search for the OK button does further down.
    explicit TaggedSender(qint64 tag) { setProperty("tag", tag); }
};

} // namespace

class ViewModeAndRoutedCommandsTest : public ProjectWindowTest {
protected:
    // Asks the controller afresh at each call, so no reference is kept from before the window is
    // open. openWindow() must have run first.
    PLMDocumentViewController& pane() const { return *controller->mainDocumentViewController(); }
    void show(const QStringList& names)
    {
        // Replaces what the editor shows, in the order of the names. Two names make a multiple
        // selection (content type 5), not a second editor.
        PLMBinderDocumentList items;
        for (const QString& name : names)
            items << item(name);
        pane().setBinderDocuments(items);
    }
    void send(const platform::CommandId& action, qint64 tag = 0)
    {
        // The sender lives on the stack and is gone when this returns, so it serves commands that
        // read the tag while they run. With no target given, the responder chain looks for one,
        // starting from the focus.
        TaggedSender sender(tag);
        platform::ResponderChain::sendAction(action, nullptr, &sender);
    }
};

// The View menu's mode items by content type, tag and the mode in force: choosing the mode in force turns it
// off, to the single document (or, for several items, to Plumenings).
TEST(ViewModeCommandTables, MenuItemsAndSegmentsChooseTheModeByContentType)
{
    struct MenuCase {
        unsigned contentType;
        qint64 tag;
        unsigned current;
        unsigned expected;
    };
    // Tag 102 asks for mode 2 (corkboard) and 103 for mode 3 (outliner); 101 ends at 0 or 1
    // depending on the content. For one text, {1, 102, 2, 0} chooses the corkboard while it is on
    // and falls back to the text. For several items, {5, 102, 2, 1} does the same but falls back
    // to 1, as there is no single text to show.
    const MenuCase menuCases[] = {
        {1, 101, 0, 0},
        {1, 101, 2, 0},
        {1, 102, 0, 2},
        {1, 102, 2, 0},
        {1, 103, 3, 0},
        {1, 103, 2, 3},
        {5, 101, 2, 1},
        {5, 102, 1, 2},
        {5, 102, 2, 1},
        {5, 103, 3, 1},
        {5, 103, 1, 3},
        {2, 101, 0, 1},
        {3, 101, 1, 0},
        {4, 102, 2, 0},
        {4, 102, 1, 2},
        {4, 103, 0, 3},
        {4, 103, 3, 0},
    };
    for (const MenuCase& c : menuCases) {
        SCOPED_TRACE(testing::Message() << "content " << c.contentType << " tag " << c.tag << " mode " << c.current);
        EXPECT_EQ(PLMWindowEditors::viewModeForMenuTag(c.contentType, c.tag, c.current), c.expected);
    }
    // Segments on after a click (text, corkboard, outliner): a single text has no Plumenings.
    struct SegmentCase {
        unsigned contentType;
        bool text, corkboard, outliner;
        unsigned expected;
    };
    // The rows with no segment on are what a click leaves when it switches off the active segment;
    // the answer is then mode 0. The text segment alone gives 0 for a single text but 1 for types
    // 2 and 4.
    const SegmentCase segmentCases[] = {
        {1, true, false, false, 0},
        {1, false, true, false, 2},
        {1, false, false, true, 3},
        {1, false, false, false, 0},
        {4, true, false, false, 1},
        {4, false, true, false, 2},
        {4, false, false, false, 0},
        {5, false, false, true, 3},
        {2, true, false, false, 1},
    };
    for (const SegmentCase& c : segmentCases) {
        // The flags print as 1 or 0, so "segments 010" in a failure means that only the corkboard
        // was on.
        SCOPED_TRACE(
            testing::Message() << "content " << c.contentType << " segments " << c.text << c.corkboard << c.outliner);
        EXPECT_EQ(PLMWindowEditors::viewModeForSegments(c.contentType, c.text, c.corkboard, c.outliner), c.expected);
    }
}

TEST_F(ViewModeAndRoutedCommandsTest, TheViewModeControlAndMenuSwitchTheFocusedEditor)
{
    openWindow();
    // Installed after the window is open, so a beep while opening would not be counted.
    RoutingBeeps beeps;
    platform::SegmentedControl* control = controller->windowToolbar().viewModeSegmentedControl();
    ASSERT_TRUE(control);

    // One text: clicking the corkboard segment shows its cards; the text segment goes back to the text.
    show({QStringLiteral("s1")});
    ASSERT_EQ(pane().editorContentType(), 1u);
    control->performClickOnSegment(1);
    EXPECT_EQ(pane().editorViewMode(), 2u);
    EXPECT_TRUE(control->isSelectedForSegment(1));
    control->performClickOnSegment(0);
    EXPECT_EQ(pane().editorViewMode(), 0u);

    // A group with a text of its own toggles: the corkboard segment on, then off again to its own text.
    document->mainTextStorageForBinderDocument(item(QStringLiteral("Chapter")))
        ->setAttributedString(platform::AttributedString(QStringLiteral("The chapter's own page.")));
    // The text is stored before the group is shown, so the editor already finds a group with a
    // page of its own. Without it this part would behave like the folders in the loop below.
    show({QStringLiteral("Chapter")});
    pane().setEditorViewMode(0);
    control->performClickOnSegment(1);
    EXPECT_EQ(pane().editorViewMode(), 2u);
    control->performClickOnSegment(1);
    EXPECT_EQ(pane().editorViewMode(), 0u);
    // From the group's own text (mode 0) the text segment goes on to mode 1, whereas for the
    // single text above the same segment gave mode 0.
    control->performClickOnSegment(0);
    EXPECT_EQ(pane().editorViewMode(), 1u);
    EXPECT_FALSE(control->isSelectedForSegment(1));

    // The menu: the corkboard item twice on a group ends at its text.
    send(platform::CommandId {u"changeViewOrGroupModeFromMenu"}, 102);
    EXPECT_EQ(pane().editorViewMode(), 2u);
    send(platform::CommandId {u"changeViewOrGroupModeFromMenu"}, 102);
    EXPECT_EQ(pane().editorViewMode(), 0u);
    EXPECT_EQ(beeps.count, 0);

    // A folder without a text of its own keeps its rows or cards when its active mode is chosen again, from
    // the menu (Ctrl+3) or the control, instead of turning into a blank page.
    for (const QString& folder : {QStringLiteral("Draft"), QStringLiteral("Part")}) {
        SCOPED_TRACE(folder.toStdString());
        show({folder});
        ASSERT_EQ(pane().editorContentType(), 4u);
        pane().setEditorViewMode(3);
        // The table above answers 0 for content type 4, tag 103, mode 3, yet here the mode has to
        // stay 3. The window's command therefore keeps a rule that the table function does not
        // know: mode 0 is no use to a folder without a text.
        send(platform::CommandId {u"changeViewOrGroupModeFromMenu"}, 103);
        EXPECT_EQ(pane().editorViewMode(), 3u);
        EXPECT_TRUE(pane().outlinerController()->numberOfRows() > 0);
        // Brings the control in step with the mode that was set straight on the pane, so that the
        // next click falls on the segment already on.
        controller->updateToolbarViewModeSegmentedControl();
        control->performClickOnSegment(2);
        EXPECT_EQ(pane().editorViewMode(), 3u);
        EXPECT_TRUE(control->isSelectedForSegment(2));
        control->performClickOnSegment(1);
        EXPECT_EQ(pane().editorViewMode(), 2u);
        send(platform::CommandId {u"changeViewOrGroupModeFromMenu"}, 102);
        EXPECT_EQ(pane().editorViewMode(), 2u);
    }
    show({QStringLiteral("Chapter")});
    pane().setEditorViewMode(0);
    EXPECT_EQ(beeps.count, 0);

    // Another sender of the control's command changes nothing; an empty editor beeps.
    TaggedSender stranger(1);
    controller->editors().changeViewOrGroupMode(&stranger);
    EXPECT_EQ(pane().editorViewMode(), 0u);
    pane().setBinderDocuments({});
    send(platform::CommandId {u"changeViewOrGroupModeFromMenu"}, 103);
    // The count was 0 just before the stranger's call, so this single beep also shows that the
    // stranger was ignored silently.
    EXPECT_EQ(beeps.count, 1);
}

// The control's images, tracking and tool tips follow the focused editor's content and its locked mode.
TEST_F(ViewModeAndRoutedCommandsTest, TheViewModeControlShowsTheEditorsContentAndLocks)
{
    openWindow();
    platform::SegmentedControl& control = *controller->windowToolbar().viewModeSegmentedControl();
    using Tracking = platform::SegmentedControl::TrackingMode;

    show({QStringLiteral("s1")});
    pane().setEditorViewMode(2);
    // The mode was set on the pane and not through the control, so the control is refreshed by
    // hand before its segments are read.
    controller->updateToolbarViewModeSegmentedControl();
    EXPECT_EQ(control.trackingMode(), Tracking::SelectOne);
    EXPECT_EQ(control.imageNameForSegment(0), QStringLiteral("TBDocSegmentTemplate"));
    EXPECT_EQ(control.imageNameForSegment(1), QStringLiteral("TBCorkboardSegmentTemplate"));
    EXPECT_TRUE(control.isSelectedForSegment(1));
    EXPECT_EQ(control.toolTipForSegment(0), QStringLiteral("View the document."));
    EXPECT_EQ(control.accessibilityLabelForSegment(2), QStringLiteral("View outliner"));

    show({QStringLiteral("s1"), QStringLiteral("s2")});
    ASSERT_EQ(pane().editorContentType(), 5u);
    controller->updateToolbarViewModeSegmentedControl();
    EXPECT_EQ(control.trackingMode(), Tracking::SelectOne);
    EXPECT_EQ(control.imageNameForSegment(0), QStringLiteral("TBPlumeningsSegmentTemplate"));
    EXPECT_EQ(control.toolTipForSegment(1), QStringLiteral("View the documents on the corkboard."));
    EXPECT_EQ(control.accessibilityLabelForSegment(0), QStringLiteral("View as plumenings"));

    // A group whose mode is locked to the corkboard marks that segment's image.
    show({QStringLiteral("Chapter")});
    pane().setEditorViewMode(2);
    // The lock command is a toggle: called on a group already locked to the corkboard, it would
    // unlock it. The assertion after it confirms the state whichever way it was reached.
    if (pane().lockedGroupViewMode() != 2)
        pane().toggleLockBinderDocGroupViewMode();
    ASSERT_EQ(pane().lockedGroupViewMode(), 2);
    controller->updateToolbarViewModeSegmentedControl();
    // A group's segments switch on and off independently, so the active one can be clicked off to
    // reach the group's own text. With one text or several items exactly one segment stays on.
    EXPECT_EQ(control.trackingMode(), Tracking::SelectAny);
    EXPECT_EQ(control.imageNameForSegment(1), QStringLiteral("TBCorkboardSegment-lockedTemplate"));
    EXPECT_EQ(control.imageNameForSegment(0), QStringLiteral("TBPlumeningsSegmentTemplate"));
    EXPECT_EQ(control.toolTipForSegment(2), QStringLiteral("View the group's subdocuments in the outliner."));
    EXPECT_EQ(control.accessibilityLabelForSegment(1), QStringLiteral("Toggle between corkboard and single editor"));
    EXPECT_TRUE(control.imageTintForSegment(1).isValid());
    EXPECT_TRUE(control.isEnabled());

    pane().setBinderDocuments({});
    controller->updateToolbarViewModeSegmentedControl();
    EXPECT_FALSE(control.isEnabled());
}

// Text commands sent while the binder has the focus go to the text the focused editor shows; with no text
// shown, or a view that does not answer them, they beep.
TEST_F(ViewModeAndRoutedCommandsTest, TextCommandsFromTheBinderReachTheEditorsText)
{
    openWindow();
    RoutingBeeps beeps;
    show({QStringLiteral("s1")});
    binder().setFocus();
    // Lets the focus change take effect before the responder chain is asked; otherwise the command
    // could still start from the earlier focus.
    QApplication::processEvents();
    JXBaseTextView* text = pane().firstTextView();
    ASSERT_TRUE(text);
    ASSERT_EQ(controller->editors().richTextViewResponder(), static_cast<platform::TextView*>(text));
    // Whether the ruler starts visible is left open; the test only needs the command to flip it.
    const bool ruler = text->isRulerVisible();
    send(platform::CommandId {u"toggleRuler"});
    EXPECT_NE(text->isRulerVisible(), ruler);
    send(platform::CommandId {u"insertMathTypeEquation"});
    // One beep in total, so the ruler command before it found the text and made none.
    EXPECT_EQ(beeps.count, 1);

    show({QStringLiteral("Chapter")});
    pane().setEditorViewMode(2);
    binder().setFocus();
    QApplication::processEvents();
    // On the corkboard the editor shows no text, so there is nothing to pass a text command to,
    // and the two sends below add two beeps to the one already counted.
    EXPECT_EQ(controller->editors().richTextViewResponder(), nullptr);
    send(platform::CommandId {u"addFootnoteAtSelection"});
    send(platform::CommandId {u"toggleRuler"});
    EXPECT_EQ(beeps.count, 3);
}

// Zooming with the binder focused zooms the focused editor's text, not the binder.
TEST_F(ViewModeAndRoutedCommandsTest, ZoomingFromTheBinderZoomsTheFocusedEditor)
{
    openWindow();
    show({QStringLiteral("s1")});
    binder().setFocus();
    QApplication::processEvents();
    auto* paneEditor = dynamic_cast<PLMEditorPaneTextEditor*>(pane().textEditorController());
    ASSERT_TRUE(paneEditor);
    const qint64 before = paneEditor->controller().currentTextScaleInPercent();
    // Shows first that the search from the binder ends at the window controller. If the binder
    // took zoomIn itself, the editor's scale would not move. The cast makes both sides the same
    // base pointer type.
    ASSERT_EQ(platform::ResponderChain::targetForAction(platform::CommandId {u"zoomIn"}),
        static_cast<platform::Responder*>(controller));
    send(platform::CommandId {u"zoomIn"});
    EXPECT_GT(paneEditor->controller().currentTextScaleInPercent(), before);
    send(platform::CommandId {u"zoomOut"});
    // Zooming out has to undo one step of zooming in exactly, not just make the text smaller.
    EXPECT_EQ(paneEditor->controller().currentTextScaleInPercent(), before);
}

TEST_F(ViewModeAndRoutedCommandsTest, ClearingNavigationOptionsUnlocksBothEditorsAndTheInspector)
{
    openWindow();
    // The split comes first because the steps below set options on the second editor too.
    // Everything is then moved away from its cleared value, so that each check after the command
    // can fail.
    controller->setDocumentSplitType(2);
    controller->setBinderSelectionMode(3);
    controller->setBinderSelectionModeLoadsNonGroupsInOtherEditor(true);
    for (PLMDocumentViewController* editor :
        {controller->mainDocumentViewController(), controller->supportingDocumentViewController()})
        editor->setLockedInPlace(true);
    controller->supportingDocumentViewController()->setSelectionAffectsMode(1);
    send(platform::CommandId {u"toggleLockInspector"});
    ASSERT_TRUE(controller->isInspectorLocked());

    send(platform::CommandId {u"clearAllNavigationOptions"});
    EXPECT_EQ(controller->binderSelectionMode(), 0u);
    EXPECT_FALSE(controller->editors().binderSelectionModeLoadsNonGroupsInOtherEditor());
    for (PLMDocumentViewController* editor :
        {controller->mainDocumentViewController(), controller->supportingDocumentViewController()}) {
        EXPECT_FALSE(editor->lockedInPlace());
        EXPECT_EQ(editor->selectionAffectsMode(), 0u);
    }
    EXPECT_FALSE(controller->isInspectorLocked());

    // The lock command of the focused editor flips its lock.
    send(platform::CommandId {u"toggleLockedInPlace"});
    // The loop above has just shown both editors unlocked, so one flip must leave the focused one
    // locked.
    EXPECT_TRUE(controller->currentEditor()->lockedInPlace());
}

// The cards-across sheet takes a whole number from 1 to 100; anything else changes nothing.
TEST_F(ViewModeAndRoutedCommandsTest, TheCardsAcrossSheetTakesOnlyNumbersFromOneToAHundred)
{
    openWindow();
    show({QStringLiteral("Chapter")});
    pane().setEditorViewMode(2);
    PLMGroupViewController* corkboard = pane().corkboardController();
    ASSERT_TRUE(corkboard);
    int posted = 0;
    // The observer writes to the counter by reference, so the counter is declared before the token
    // and outlives it.
    const platform::ObserverToken token = platform::observe(PLMCorkboardSettingsDidChangeNotification,
        document->notificationObject(), [&posted](const platform::Notification&) { ++posted; });

    // For this command the tag is itself the number of cards, so 4 gives four across without a
    // sheet.
    send(platform::CommandId {u"changeNumberOfIndexCardsAcross"}, 4);
    EXPECT_EQ(corkboard->indexCardsAcross(), 4);
    EXPECT_EQ(posted, 1);

    struct Case {
        const char* entry;
        qint64 button;
        qint64 expected;
    };
    // Button 1 accepts and 0 cancels. Rows build on each other: the first four entries are refused
    // and "7" is cancelled, so the 4 set above stays; then 100 is taken as the upper limit, and "
    // 12 " is taken despite its spaces. Reordering the rows changes the expected values.
    const Case cases[]
        = {{"0", 1, 4}, {"101", 1, 4}, {"x", 1, 4}, {"-3", 1, 4}, {"7", 0, 4}, {"100", 1, 100}, {" 12 ", 1, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        send(platform::CommandId {u"showCustomCardsAcrossSheet"});
        QDialog* sheet = controller->editors().customCardsAcrossSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(platform::Sheets::attachedSheet(controller->window()), sheet);
        controller->editors().customCardsAcrossTextField()->setText(QString::fromLatin1(c.entry));
        TaggedSender button(c.button);
        controller->editors().endCustomCardsAcrossSheet(&button);
        EXPECT_EQ(controller->editors().customCardsAcrossSheet(), nullptr);
        EXPECT_EQ(corkboard->indexCardsAcross(), c.expected);
    }
    // One notification for the tag 4, one for 100 and one for 12; the refused and cancelled
    // entries post none.
    EXPECT_EQ(posted, 3);
    // The sheet's own OK button sends the window's command.
    send(platform::CommandId {u"showCustomCardsAcrossSheet"});
    QDialog* sheet = controller->editors().customCardsAcrossSheet();
    ASSERT_TRUE(sheet);
    controller->editors().customCardsAcrossTextField()->setText(QStringLiteral("6"));
    QPushButton* ok = nullptr;
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
        // The button is found by its tag, not its caption, so the wording can change without
        // breaking the test.
        if (button->property("tag").toLongLong() == 1)
            ok = button;
    }
    ASSERT_TRUE(ok);
    ok->click();
    EXPECT_EQ(controller->editors().customCardsAcrossSheet(), nullptr);
    EXPECT_EQ(corkboard->indexCardsAcross(), 6);
}

TEST_F(ViewModeAndRoutedCommandsTest, FloatingTwiceReturnsTheWindowToTheNormalLevel)
{
    openWindow();
    send(platform::CommandId {u"floatWindow"});
    EXPECT_TRUE(controller->editors().isWindowFloating());
    // Qt hides a widget when its window flags change, until it is shown again, so visibility is
    // checked after each switch.
    EXPECT_TRUE(controller->window()->isVisible());
    controller->editors().floatWindow();
    EXPECT_FALSE(controller->editors().isWindowFloating());
    EXPECT_TRUE(controller->window()->isVisible());
}

// The format bar shows or hides with its state kept in the project; the binder can neither speak nor highlight.
TEST_F(ViewModeAndRoutedCommandsTest, FormatBarAndSpeakingFollowTheirTargets)
{
    openWindow();
    RoutingBeeps beeps;
    const bool shows = controller->sidebars().contentViewShowsTextFormatBar();
    send(platform::CommandId {u"toggleFormatBar"});
    EXPECT_NE(controller->sidebars().contentViewShowsTextFormatBar(), shows);
    // The project must hold the new state, the opposite of the one noted at the start.
    EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().showsFormatBar, !shows);

    // The binder cannot speak.
    binder().setFocus();
    QApplication::processEvents();
    platform::MenuItemState speaking;
    EXPECT_FALSE(platform::ResponderChain::validate(platform::CommandId {u"toggleSpeaking"}, nullptr, speaking));
    send(platform::CommandId {u"toggleSpeaking"});
    send(platform::CommandId {u"toggleHighlightTextSelection"});
    // Two beeps for the two sends only: asking for validation makes no sound, and neither did the
    // format bar command.
    EXPECT_EQ(beeps.count, 2);
    // A text can.
    show({QStringLiteral("s1")});
    pane().firstTextView()->setFocus();
    QApplication::processEvents();
    // The same command and the same question as before; only the focus has moved, from the binder
    // to the text.
    EXPECT_TRUE(platform::ResponderChain::validate(platform::CommandId {u"toggleSpeaking"}, nullptr, speaking));
}
