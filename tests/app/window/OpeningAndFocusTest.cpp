/*
 * Checks where documents open and which view holds the keyboard in a project window made of the
 * binder and two editors, main and supporting. Tests steer the window through its controller: they
 * set the split type, put documents in the editors, place the focus, run a command, then read back
 * the split, the documents and the focus. Split type 0 means a single editor, 1 one above the
 * other and 2 side by side. The focus decides what many commands act on, so it is placed before
 * the command that depends on it.
 */
#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMWindowSelectionCommandIds.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/MenuItem.h"

namespace {

// Counts the beeps sounded while it is in scope. The handler it replaces comes back at the end of
// the scope, so a tally belongs in the smallest block whose beeps matter.
class BeepTally {
public:
    BeepTally()
    {
        // Setting a handler returns the one it replaces. The new one captures this object, so it
        // must not stay installed once the tally is gone; the destructor sees to that.
        m_previous = platform::setBeepHandler([this] { ++count; });
    }
    ~BeepTally() { platform::setBeepHandler(m_previous); }
    int count = 0;

private:
    std::function<void()> m_previous;
};

// An editor's current view may be a container whose inner text view has the keyboard, so a focused
// descendant counts as well as the view itself. A null view or no focus at all gives false.
bool holdsFocus(const QWidget* view, const QWidget* focus)
{
    return view && focus && (view == focus || view->isAncestorOf(focus));
}

} // namespace

// The helpers ask the controller anew on each call and hold nothing themselves, so they may be
// used only after openWindow().
class OpeningAndFocusTest : public ProjectWindowTest {
protected:
    PLMDocumentViewController* mainPane() const { return controller->mainDocumentViewController(); }
    PLMDocumentViewController* supportingPane() const { return controller->supportingDocumentViewController(); }
    // This is the window's own focus widget, which Qt remembers even while the window is not the
    // active one, so these tests need not activate it as they would for
    // QApplication::focusWidget().
    QWidget* focus() const { return controller->window()->focusWidget(); }
    void focusBinder()
    {
        binder().setFocus(Qt::OtherFocusReason);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_EQ(focus(), &binder());
    }
    // Each editor shows a text (whose view takes the focus) in the split.
    void showTexts(quint64 splitType)
    {
        // The supporting editor is given s2 even for split type 0, where a single editor shows.
        controller->setDocumentSplitType(splitType);
        mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
        supportingPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    }
    // The split buttons open side by side (false) or one above the other (true) from now on.
    void rememberOrientation(bool horizontal)
    {
        // The orientation is taught by opening the split that way and closing it again. For true,
        // type 1 then 0 leaves one editor, and the button would next split one above the other.
        controller->setDocumentSplitType(horizontal ? 1 : 2);
        controller->setDocumentSplitType(0);
        ASSERT_EQ(controller->docSplitButtonPerformsHorizontalSplit(), horizontal);
    }
};

TEST_F(OpeningAndFocusTest, OpeningInTheOtherEditorSplitsReusesAndRespectsTheLock)
{
    openWindow();
    const PLMBinderDocumentPointer s2 = item(QStringLiteral("s2"));
    const PLMBinderDocumentPointer s3 = item(QStringLiteral("s3"));
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "one above the other" : "side by side");
        rememberOrientation(horizontal);
        focusBinder();
        EXPECT_TRUE(controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(
            {s2}, mainPane(), true));
        EXPECT_EQ(controller->documentSplitType(), horizontal ? 1u : 2u);
        // Opening into the other editor must not pull the keyboard away from the binder, where the
        // user is choosing items.
        EXPECT_EQ(focus(), &binder());
        EXPECT_EQ(supportingPane()->binderDocuments(), PLMBinderDocumentList {s2});
        controller->setDocumentSplitType(0);
    }

    // The same items again: yes, without loading them again.
    controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({s2}, mainPane(), true);
    // The call above opens the split again, which the loop left closed, and puts s2 there.
    // Counting loads only after it means a difference can come from the repeated request alone.
    const int loads = loadsOf(supportingPane());
    EXPECT_TRUE(
        controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({s2}, mainPane(), false));
    EXPECT_EQ(loadsOf(supportingPane()), loads);

    // A locked editor refuses unless asked to unlock.
    supportingPane()->setLockedInPlace(true);
    // A refusal shows in two ways: the call returns false, and the locked editor keeps s2.
    EXPECT_FALSE(
        controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({s3}, mainPane(), false));
    EXPECT_EQ(supportingPane()->binderDocuments(), PLMBinderDocumentList {s2});
    EXPECT_TRUE(
        controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({s3}, mainPane(), true));
    // Unlocking is lasting: the lock is cleared, not just bypassed for this one opening.
    EXPECT_FALSE(supportingPane()->lockedInPlace());
    EXPECT_EQ(supportingPane()->binderDocuments(), PLMBinderDocumentList {s3});

    // From the supporting editor the main one is the other.
    EXPECT_TRUE(controller->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(
        {s2}, supportingPane(), false));
    EXPECT_EQ(mainPane()->binderDocuments(), PLMBinderDocumentList {s2});
}

TEST_F(OpeningAndFocusTest, ACorkboardOpenedInTheOtherEditorKeepsItsPlace)
{
    openWindow();
    rememberOrientation(true);
    // The pane is held by pointer because the checks after the split ask where this same object
    // sits and what it still shows.
    PLMDocumentViewController* corkboardPane = mainPane();
    corkboardPane->setBinderDocuments({item(QStringLiteral("Chapter"))});
    corkboardPane->setEditorViewMode(2);
    PLMGroupViewController* corkboard = corkboardPane->corkboardController();
    // Rows 0 and 1, used below, must exist; they stand for s1 and s2.
    ASSERT_EQ(corkboard->numberOfRows(), 5);
    // The items to open come from the list that has the focus, so the corkboard is focused before
    // its row is selected.
    corkboard->view()->setFocus(Qt::OtherFocusReason);
    corkboard->selectRows({0});
    ASSERT_EQ(controller->editors().binderDocumentsToOpen(), PLMBinderDocumentList {item(QStringLiteral("s1"))});

    controller->editors().openInOtherEditor();
    EXPECT_EQ(controller->documentSplitType(), 1u);
    // When split type 1 is set directly the supporting editor is the top one, as the focus cycle
    // below shows. Here the pane that was already open has to be the top one instead.
    EXPECT_EQ(controller->topOrLeftDocumentViewController(), corkboardPane);
    EXPECT_EQ(corkboardPane->editorViewMode(), 2u);
    EXPECT_EQ(corkboardPane->binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("Chapter"))});
    EXPECT_EQ(controller->splitDocumentViewControllerFor(corkboardPane)->binderDocuments(),
        PLMBinderDocumentList {item(QStringLiteral("s1"))});

    // Open in the editor itself: unlocked, it shows the selection.
    corkboardPane->setLockedInPlace(true);
    // Focus and selection are placed again, so row 1 is what opens, whatever the split left
    // focused.
    corkboard->view()->setFocus(Qt::OtherFocusReason);
    corkboard->selectRows({1});
    controller->editors().openInEditor();
    EXPECT_FALSE(corkboardPane->lockedInPlace());
    EXPECT_EQ(corkboardPane->binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("s2"))});
}

TEST_F(OpeningAndFocusTest, GoToMenusOpenInTheOtherEditorWithCommandAndInQuickReferenceWithOption)
{
    using namespace platform::ModifierFlag;
    openWindow();
    focusBinder();
    mainPane()->setBinderDocuments({item(QStringLiteral("s1"))});
    // The item carries its target as a unique ID in the represented object. It is passed straight
    // to the editors as the sender, so no menu has to be opened or performed.
    const auto menuItemFor = [](const PLMBinderDocumentPointer& target) {
        auto menuItem = std::make_unique<platform::MenuItem>(target->title(), plmcommand::goToBinderDocument);
        menuItem->setRepresentedObject(target->uniqueID());
        return menuItem;
    };
    const PLMBinderDocumentPointer s4 = item(QStringLiteral("s4"));
    const auto s4Item = menuItemFor(s4);

    // Option: a quick reference panel, the editors untouched.
    {
        // The block ends the tally before the later steps, so only the Option request is counted.
        BeepTally beeps;
        controller->editors().goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(s4Item.get(), false, Option);
        EXPECT_EQ(beeps.count, 0);
    }
    const auto* panels = dynamic_cast<PLMQuickReferencePanelList*>(controller->editors().quickReferencePanels());
    ASSERT_TRUE(panels);
    EXPECT_TRUE(panels->panelForBinderDocument(s4));
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_EQ(mainPane()->binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("s1"))});

    // Command: the other editor, split open.
    controller->editors().goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(s4Item.get(), false, Command);
    // No orientation was chosen in this test, so any open split will do.
    EXPECT_NE(controller->documentSplitType(), 0u);
    EXPECT_EQ(supportingPane()->binderDocuments(), PLMBinderDocumentList {s4});
    EXPECT_EQ(mainPane()->binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("s1"))});

    // Option on a root goes to it normally; plain goes to it in the sender's (here the focused) editor.
    const auto draftItem = menuItemFor(item(QStringLiteral("Draft")));
    controller->editors().goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(draftItem.get(), false, Option);
    EXPECT_EQ(mainPane()->binderDocuments(), PLMBinderDocumentList {item(QStringLiteral("Draft"))});
    controller->editors().goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(s4Item.get(), true, 0);
    EXPECT_EQ(mainPane()->binderDocuments(), PLMBinderDocumentList {s4});
    // The binder follows because this call passed true for revealing; the earlier ones passed
    // false.
    EXPECT_EQ(selectedInBinder(), QStringList {QStringLiteral("s4")});

    // A menu item that names the supporting editor goes there.
    const auto named = menuItemFor(item(QStringLiteral("s5")));
    // The map replaces the document ID as the represented object, so the item now names an editor
    // instead of a document. The lookup below only resolves that editor and opens nothing.
    named->setRepresentedObject(QVariantMap {{QStringLiteral("EditorAutosaveName"), supportingPane()->autosaveName()}});
    EXPECT_EQ(controller->editors().docViewControllerForSender(named.get()), supportingPane());
}

TEST_F(OpeningAndFocusTest, TheFocusCyclesThroughTheViewsInScreenOrderAndNamesTheNext)
{
    openWindow();
    enum Place { Sidebar, Main, Supporting };
    struct Case {
        quint64 splitType;
        Place from;
        Place to;
        const char* name;
    };
    // The order is binder, then top or left, then bottom or right, then binder again. The
    // supporting editor is on top in split 1 but on the right in split 2, so from the binder the
    // first stop is Supporting in one and Main in the other.
    const Case cases[] = {
        {0, Sidebar, Main, "Editor"},
        {0, Main, Sidebar, "Binder"},
        {1, Sidebar, Supporting, "Top Editor"},
        {1, Supporting, Main, "Bottom Editor"},
        {1, Main, Sidebar, "Binder"},
        {2, Sidebar, Main, "Left Editor"},
        {2, Main, Supporting, "Right Editor"},
        {2, Supporting, Sidebar, "Binder"},
    };
    const auto viewOf = [&](Place place) -> QWidget* {
        switch (place) {
        case Sidebar:
            return &binder();
        case Main:
            return mainPane()->currentView();
        case Supporting:
            return supportingPane()->currentView();
        }
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "split " << c.splitType << " from " << c.from);
        showTexts(c.splitType);
        viewOf(c.from)->setFocus(Qt::OtherFocusReason);
        // Had the focus not arrived, the name and the move below would be measured from the wrong
        // place.
        ASSERT_TRUE(holdsFocus(viewOf(c.from), focus()));
        // The name is asked for before moving, since it describes the move about to happen.
        EXPECT_EQ(controller->editors().nameOfNextNavigableView(), QString::fromLatin1(c.name));
        controller->editors().navigateToNextView();
        EXPECT_TRUE(holdsFocus(viewOf(c.to), focus()));
    }

    // Without the binder the editors take turns (or the only one keeps the focus).
    controller->sidebars().toggleBinder(nullptr);
    ASSERT_FALSE(controller->isBinderVisible());
    // With one editor the next view is the editor itself. In split 1 Main is at the bottom, so its
    // next is the top one, Supporting.
    const Case hidden[] = {
        {0, Main, Main, "Editor"},
        {1, Main, Supporting, "Top Editor"},
        {2, Main, Supporting, "Right Editor"},
        {2, Supporting, Main, "Left Editor"},
    };
    for (const Case& c : hidden) {
        SCOPED_TRACE(testing::Message() << "no binder, split " << c.splitType << " from " << c.from);
        showTexts(c.splitType);
        viewOf(c.from)->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(controller->editors().nameOfNextNavigableView(), QString::fromLatin1(c.name));
        controller->editors().navigateToNextView();
        EXPECT_TRUE(holdsFocus(viewOf(c.to), focus()));
    }
}

TEST_F(OpeningAndFocusTest, FocusingAViewByTag)
{
    openWindow();
    showTexts(2);
    // In this side by side split, tag 0 is the binder, 1 the main editor and 2 the supporting one.
    controller->editors().navigateToView(2);
    EXPECT_TRUE(holdsFocus(supportingPane()->currentView(), focus()));
    controller->editors().navigateToView(0);
    EXPECT_EQ(focus(), &binder());
    controller->editors().navigateToView(1);
    EXPECT_TRUE(holdsFocus(mainPane()->currentView(), focus()));
    // The tally starts after the moves that succeed, so the two beeps expected below belong to
    // tags 3 and 7, asked for with the header hidden.
    BeepTally beeps;
    mainPane()->toggleHeaderView();
    ASSERT_FALSE(mainPane()->isHeaderVisible());
    controller->editors().navigateToView(3);
    controller->editors().navigateToView(7);
    EXPECT_EQ(beeps.count, 2);
    // The last successful move went to the main editor, yet the browser named is the binder.
    EXPECT_EQ(controller->nameOfCurrentBrowser(), QStringLiteral("Binder"));
}

TEST_F(OpeningAndFocusTest, OpenCommandsAreOfferedOnlyFromAListAndToAnEditorThatMayChange)
{
    openWindow();
    // Only the yes or no answer is kept; each query gets a fresh state to fill in, which is then
    // dropped.
    const auto offered = [this](const platform::CommandId& action) {
        platform::MenuItemState state;
        return controller->commandEnabled(action, state);
    };
    selectInBinder({QStringLiteral("s1")});
    focusBinder();
    EXPECT_TRUE(offered(platform::CommandId {u"openInOtherEditor"}));
    EXPECT_FALSE(offered(plmcommand::showDescendantsOnCorkboard)); // a lone leaf is no stack
    controller->setDocumentSplitType(2);
    focusBinder();
    // Only the supporting editor is locked, which rules out opening in the other editor but leaves
    // opening in the editor itself on offer.
    supportingPane()->setLockedInPlace(true);
    EXPECT_FALSE(offered(platform::CommandId {u"openInOtherEditor"}));
    EXPECT_TRUE(offered(platform::CommandId {u"openInEditor"}));

    // An item with a child, or the Draft alone, makes a stack.
    for (const QString& name : {QStringLiteral("Parent"), QStringLiteral("Draft")}) {
        selectInBinder({name});
        EXPECT_TRUE(offered(plmcommand::showDescendantsOnCorkboard)) << name.toStdString();
    }

    // The focus in an editor's text is no list.
    mainPane()->setBinderDocuments({item(QStringLiteral("s2"))});
    mainPane()->makeCurrentViewFirstResponder();
    ASSERT_TRUE(holdsFocus(mainPane()->currentView(), focus()));
    // The main editor was not locked in this test, so the refusal comes from where the focus is.
    EXPECT_FALSE(offered(platform::CommandId {u"openInEditor"}));
}
