/*
 * Opens a project window, loads the numbered layouts through PLMWindowLayouts::of(controller) and
 * checks the state in which the controller and its two editors end up. A menu item's tag is the
 * number that loadBuiltInLayout takes, so the first test ties the numbers used in the later ones
 * to their titles. Loading a layout can raise a tips alert; the fixture's recorder answers it, so
 * no test waits for a user, and keeps its title for checking. The sizing test calls the width
 * adjustment directly with measured widths.
 */
#include "WindowTestSupport.h"

#include "app/window/PLMWindowLayouts.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/MenuItem.h"

#include <QScreen>

namespace builtinlayoutstest {

// Answers every alert with its first button and records the titles.
class Alerts {
public:
    // The presenter captures this, so the object has to stay at one address while it is installed.
    // m_titles is declared before m_previous and so already exists when the initializer of
    // m_previous installs the presenter.
    Alerts()
        : m_previous(platform::Alert::setPresenter([this](const platform::Alert& alert) {
            m_titles << alert.messageText;
            return platform::Alert::Response {};
        }))
    {
    }
    // Puts back the presenter that was active before, so that no later alert reaches a pointer to
    // a dead object.
    ~Alerts() { platform::Alert::setPresenter(m_previous); }
    QStringList titles() const { return m_titles; }

private:
    QStringList m_titles;
    platform::Alert::Presenter m_previous;
};

} // namespace builtinlayoutstest

class BuiltInLayoutsTest : public ProjectWindowTest {
protected:
    PLMDocumentViewController& mainEditor() const { return *controller->mainDocumentViewController(); }
    PLMDocumentViewController& supportingEditor() const { return *controller->supportingDocumentViewController(); }
    // As a fixture member this is built before SetUp() and destroyed after TearDown(), so alerts
    // raised during either are recorded too.
    builtinlayoutstest::Alerts alerts;
};

TEST_F(BuiltInLayoutsTest, TheSevenItemsLoadByTheirTags)
{
    const auto items = PLMMainWindowController::builtInLayoutsMenuItems();
    QStringList titles;
    for (qsizetype tag = 0; tag < qsizetype(items.size()); ++tag) {
        EXPECT_EQ(items[size_t(tag)]->tag(), tag);
        EXPECT_EQ(items[size_t(tag)]->actionName(), platform::CommandId {u"loadBuiltInLayout"});
        titles << items[size_t(tag)]->title();
    }
    // The loop takes however many items come back; this comparison is what fixes their number and
    // order, for example that 4 is Corkboard Only and 6 is Dual Navigation.
    EXPECT_EQ(titles,
        QStringList({QStringLiteral("Default"), QStringLiteral("Three-Pane (Outline)"),
            QStringLiteral("Three-Pane (Corkboard)"), QStringLiteral("Editor Only"), QStringLiteral("Corkboard Only"),
            QStringLiteral("Centered Outline"), QStringLiteral("Dual Navigation")}));
}

TEST_F(BuiltInLayoutsTest, ThreePaneThenDefaultPutsBackTheOptionsTheUserDidNotChangeSince)
{
    openWindow();
    PLMDocumentViewController& left = mainEditor();
    const QVariantMap outlinerBefore = left.currentOutlinerSettings();
    const qint64 cardsBefore = left.corkboardController()->indexCardsAcross();
    // The three-pane layout sets one card across; starting from 1, a restored value could not be
    // told from one left behind.
    ASSERT_NE(cardsBefore, 1);

    PLMWindowLayouts::of(controller)->loadBuiltInLayout(1);
    ASSERT_EQ(controller->topOrLeftDocumentViewController(), &left);
    EXPECT_EQ(controller->documentSplitType(), 2u);
    EXPECT_FALSE(controller->isInspectorVisible());
    EXPECT_EQ(controller->binderSelectionMode(), 4u);
    EXPECT_TRUE(controller->editors().binderSelectionModeLoadsNonGroupsInOtherEditor());
    EXPECT_EQ(left.selectionAffectsMode(), 1u);
    EXPECT_EQ(left.outlinerController()->visibleColumnIdentifiers(), QStringList {QStringLiteral("title")});
    EXPECT_TRUE(left.outlinerUsesFixedHeightRows());
    EXPECT_EQ(left.corkboardController()->indexCardsAcross(), 1);
    EXPECT_EQ(controller->currentEditor(), &supportingEditor());
    EXPECT_EQ(alerts.titles(), QStringList {QStringLiteral("Three-Pane Tips")});

    PLMWindowLayouts::of(controller)->loadBuiltInLayout(0);
    EXPECT_EQ(left.currentOutlinerSettings(), outlinerBefore);
    EXPECT_EQ(left.corkboardController()->indexCardsAcross(), cardsBefore);
    EXPECT_EQ(controller->binderSelectionMode(), 0u);
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_TRUE(controller->isBinderVisible() && controller->isInspectorVisible());

    // Cards across changed by hand in between stay; the outliner goes back.
    PLMWindowLayouts::of(controller)->loadBuiltInLayout(1);
    // The layout set 1, and 3 no longer matches that, so Default leaves it alone instead of going
    // back to cardsBefore. The outliner settings are still as the layout made them and do go back.
    left.corkboardController()->setIndexCardsAcross(3);
    PLMWindowLayouts::of(controller)->loadBuiltInLayout(0);
    EXPECT_EQ(left.corkboardController()->indexCardsAcross(), 3);
    EXPECT_EQ(left.currentOutlinerSettings(), outlinerBefore);
    // Going back to Default also drops the remembered settings, so they cannot be applied a second
    // time.
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("PrevBuiltInLayoutSettings")).isValid());
}

TEST_F(BuiltInLayoutsTest, CorkboardOnlyOnOneTextShowsTheDraftAndEditorOnlyTurnsCorkboardsIntoPlumenings)
{
    openWindow();
    selectInBinder({QStringLiteral("s1")});
    for (PLMDocumentViewController* editor : {&mainEditor(), &supportingEditor()})
        editor->setBinderDocuments({item(QStringLiteral("s1"))});
    PLMWindowLayouts::of(controller)->loadBuiltInLayout(4);
    EXPECT_EQ(mainEditor().editorViewMode(), 2u);
    EXPECT_EQ(titlesOf(mainEditor().binderDocuments()), QStringList {QStringLiteral("Draft")});
    EXPECT_FALSE(controller->isBinderVisible());
    EXPECT_FALSE(controller->isInspectorVisible());

    // Both editors on corkboards: Editor Only shows the current one's items as Plumenings.
    controller->setDocumentSplitType(1);
    // The two editors get different containers, so the title checked at the end tells whose items
    // were kept: Chapter from the current editor, not Part.
    supportingEditor().setBinderDocuments({item(QStringLiteral("Part"))});
    supportingEditor().setEditorViewMode(2);
    mainEditor().setBinderDocuments({item(QStringLiteral("Chapter"))});
    mainEditor().setEditorViewMode(2);
    controller->setCurrentDocumentViewController(&mainEditor());
    PLMWindowLayouts::of(controller)->loadBuiltInLayout(3);
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_EQ(mainEditor().editorViewMode(), 1u);
    EXPECT_EQ(titlesOf(mainEditor().binderDocuments()), QStringList {QStringLiteral("Chapter")});
}

TEST_F(BuiltInLayoutsTest, DualNavigationWithAnEmptyResearchFolderShowsTheBookmarksFolderAndItsFirstItemInTheCopyholder)
{
    openWindow();
    // Research emptied; the bookmarks folder holds two texts.
    const PLMBinderDocumentPointer research = item(QStringLiteral("Research"));
    // Removing index 0 moves the remaining children down, so the count is read again on each pass
    // until it reaches zero.
    while (research->childCount() > 0)
        research->removeChildAtIndex(0);
    document->setBookmarksDefaultFolderUUID(uuids.value(QStringLiteral("Part")));
    selectInBinder({QStringLiteral("s2")});
    mainEditor().setBinderDocuments({item(QStringLiteral("s2"))});

    PLMWindowLayouts::of(controller)->loadBuiltInLayout(6);
    PLMDocumentViewController* right = controller->bottomOrRightDocumentViewController();
    ASSERT_EQ(controller->documentSplitType(), 2u);
    EXPECT_EQ(right->editorViewMode(), 3u);
    EXPECT_EQ(titlesOf(right->binderDocuments()), QStringList {QStringLiteral("Part")});
    // Stops here when nothing is docked, since the next line dereferences the result.
    ASSERT_TRUE(right->dockedQuickReferenceBinderDocument());
    EXPECT_EQ(right->dockedQuickReferenceBinderDocument()->title(), QStringLiteral("a"));
    EXPECT_EQ(right->selectionAffectsMode(), 2u);
    EXPECT_EQ(controller->binderSelectionMode(), 1u);
    EXPECT_EQ(
        titlesOf(controller->topOrLeftDocumentViewController()->binderDocuments()), QStringList {QStringLiteral("s2")});
    EXPECT_EQ(alerts.titles(), QStringList {QStringLiteral("Dual Navigation Tips")});
}

TEST_F(BuiltInLayoutsTest, TheWindowWidensForTheEditorsWithinTheVisibleArea)
{
    openWindow();
    QWidget* window = controller->window();
    const QRect visible = window->screen()->availableGeometry();
    // Leaves 100 pixels of room: a request for 60 more fits and one for 400 more does not. If the
    // visible width is 1600 and the sidebars and editor fill the window, it starts at 1500, grows
    // to 1560, and stops at 1600 when 1900 would be needed.
    window->setGeometry(visible.x(), visible.y() + 20, visible.width() - 100, visible.height() - 60);
    // Lets the resize and layout events run before the widths below are measured.
    QTest::qWait(50);
    const int editorWidth = mainEditor().view()->width();
    const int binder = controller->sidebars().binderSearchHolderView()->width()
        + controller->mainSplitController()->binderSplitView()->dividerThickness();
    const int inspector = controller->inspectorView()->width()
        + controller->mainSplitController()->inspectorSplitView()->dividerThickness();

    // Wide enough already: nothing changes.
    const int before = window->width();
    // The 5000 for the right editor must not count here; if it did, the window could not keep its
    // width.
    PLMWindowLayouts::of(controller)->adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(editorWidth, 5000);
    EXPECT_EQ(window->width(), before);
    // Fits: exactly the sidebars and the editor.
    PLMWindowLayouts::of(controller)
        ->adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(editorWidth + 60, 5000);
    EXPECT_EQ(window->width(), binder + inspector + editorWidth + 60);
    // Does not fit: the visible area's width.
    PLMWindowLayouts::of(controller)->adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(editorWidth + 400, 0);
    EXPECT_EQ(window->geometry().x(), visible.x());
    EXPECT_EQ(window->width(), visible.width());
}

TEST_F(BuiltInLayoutsTest, SuppressedTipsShowNoAlert)
{
    setDefault(QStringLiteral("PLMSuppressThreePaneLayoutTip"), true);
    setDefault(QStringLiteral("PLMSuppressDualNavigationTip"), true);
    openWindow();
    PLMWindowLayouts::of(controller)->loadBuiltInLayout(2);
    // Shows that the layout really loaded, so the empty alert list below comes from suppression
    // and not from a load that did nothing.
    EXPECT_EQ(controller->topOrLeftDocumentViewController()->editorViewMode(), 2u);
    PLMWindowLayouts::of(controller)->loadBuiltInLayout(6);
    EXPECT_TRUE(alerts.titles().isEmpty());
}
