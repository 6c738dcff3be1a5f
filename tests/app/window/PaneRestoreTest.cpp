// What each editor pane showed comes back when the project's window is made again: through the project's
// files after a close, and from states given to a fresh window.

#include "WindowTestSupport.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMGroupViewController.h"
#include "platform/text/TextView.h"

TEST_F(ProjectWindowTest, ReopenedProjectRestoresEachPane)
{
    openWindow();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    for (const QString& name : {"a", "s3", "s4", "s5"})
        pane->setBinderDocuments({item(name)});
    pane->setBinderDocuments({item("s1"), item("s2")});
    pane->setEditorViewMode(1);
    ASSERT_TRUE(waitUntil([&] { return !pane->isLoadingAggregateText(); }));
    pane->firstTextView()->setSelectedRange(platform::Range(2, 3));
    pane->setLockedInPlace(true);
    ASSERT_EQ(pane->navigationHistory().size(), 5);
    // The close sequence writes the UI state files.
    document->cleanUpProjectBeforeClose();
    document->close();

    openWindow();
    pane = controller->mainDocumentViewController();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), (QStringList {"s1", "s2"}));
    EXPECT_EQ(pane->editorViewMode(), 1u);
    ASSERT_TRUE(waitUntil([&] { return !pane->isLoadingAggregateText(); }));
    EXPECT_EQ(pane->firstTextView()->selectedRange(), platform::Range(2, 3));
    EXPECT_EQ(pane->navigationHistory().size(), 5);
    EXPECT_EQ(pane->currentDocHistoryIndex(), 4);
    EXPECT_TRUE(pane->lockedInPlace());
    pane->setLockedInPlace(false);
    pane->navigateBack();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), QStringList {"s5"});
}

TEST_F(ProjectWindowTest, RestoredStateDropsWhatNoLongerFits)
{
    openWindow([this](PLMMainDocument& reopened) {
        PLMEditorUIStates& states = PLMProjectDisplayPort::of(reopened).crossPlatformUIStates().mainEditorStates;
        states.currentBinderDocumentIdentifiers = QStringList {uuids["s5"], QStringLiteral("NO-SUCH-ITEM")};
        states.currentViewMode = 0;
        // The second range lies past the text of "Scene 5.".
        states.selectedTextRanges = {platform::Range(1, 2), platform::Range(500, 3)};
        QVariantList entries;
        for (const QString& name : {"s1", "s2", "s3", "s4", "s5"})
            entries.append(QVariantMap {
                {QStringLiteral("BinderDocUUIDs"), QStringList {uuids[name]}}, {QStringLiteral("ViewMode"), 0}});
        states.navigationHistory = {{PLMNavigationHistoryArrayKey, entries}, {PLMNavigationHistoryCurrentIndexKey, 9}};
    });
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), QStringList {"s5"});
    EXPECT_EQ(pane->firstTextView()->selectedRanges(), QList<platform::Range> {platform::Range(1, 2)});
    EXPECT_EQ(pane->currentDocHistoryIndex(), 4);
    EXPECT_TRUE(pane->headerView()->backButton()->isEnabled());
}

TEST_F(ProjectWindowTest, MobileSyncFlagOpensTheMostRecentItemOnce)
{
    PLMDocumentViewController::setMostRecentBinderDocumentLookup(
        [this](PLMProjectPort&) { return item(QStringLiteral("b")); });
    openWindow([this](PLMProjectPort& reopened) {
        PLMProjectDisplayPort::of(reopened).crossPlatformUIStates().mainEditorStates.currentBinderDocumentIdentifiers
            = QStringList {uuids["s1"]};
        reopened.setUIElementState_forKey(true, QStringLiteral("mainDocumentEditor.shouldLoadMobileRecent"));
    });
    PLMDocumentViewController::setMostRecentBinderDocumentLookup(nullptr);
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), QStringList {"b"});
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("mainDocumentEditor.shouldLoadMobileRecent")).isValid());
}

namespace panerestoretest {

// The focusable widget ahead of this one in its window's focus chain (the one Shift-Tab would reach).
QWidget* previousFocusable(QWidget* widget)
{
    for (QWidget* previous = widget->previousInFocusChain(); previous && previous != widget;
         previous = previous->previousInFocusChain())
        if (previous->focusPolicy() != Qt::NoFocus && !widget->isAncestorOf(previous))
            return previous;
    return nullptr;
}

} // namespace panerestoretest

// A pane makes its corkboard and outliner when it first shows them: one reopened in a group view makes that view
// and shows the group in it; one showing a text makes neither until it switches. A view made inside the shown
// window takes its place in the pane's focus chain, not after the inspector.
TEST_F(ProjectWindowTest, ReopenedPanesMakeTheGroupViewsTheyShowAndNoOthers)
{
    using panerestoretest::previousFocusable;
    for (const unsigned mode : {2u, 3u}) {
        SCOPED_TRACE(mode);
        openWindow();
        PLMDocumentViewController* pane = controller->mainDocumentViewController();
        pane->setBinderDocuments({item("Chapter")});
        pane->setEditorViewMode(mode);
        document->cleanUpProjectBeforeClose();
        document->close();

        openWindow();
        pane = controller->mainDocumentViewController();
        EXPECT_EQ(pane->editorViewMode(), mode);
        PLMGroupViewController* shown
            = mode == 2 ? pane->corkboardControllerIfMade() : pane->outlinerControllerIfMade();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(mode == 2 ? pane->outlinerControllerIfMade() : pane->corkboardControllerIfMade());
        EXPECT_EQ(pane->currentView(), shown->view());
        EXPECT_TRUE(shown->view()->isVisible());
        EXPECT_EQ(titlesOf(shown->contents()), (QStringList {"s1", "s2", "s3", "s4", "s5"}));
        // The corkboard's scroll view stays among the pane's widgets (the window puts the view itself after
        // the binder).
        if (mode == 2) {
            QWidget* scrollView = pane->view()->findChild<QWidget*>(QStringLiteral("corkboardScrollView"));
            ASSERT_TRUE(scrollView);
            QWidget* before = previousFocusable(scrollView);
            ASSERT_TRUE(before);
            EXPECT_TRUE(pane->view()->isAncestorOf(before)) << before->objectName().toStdString();
        }
        document->close();
        document.reset();
    }

    openWindow();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    pane->setBinderDocuments({item("s1")});
    pane->setEditorViewMode(0);
    document->cleanUpProjectBeforeClose();
    document->close();
    openWindow();
    pane = controller->mainDocumentViewController();
    EXPECT_EQ(titlesOf(pane->binderDocuments()), QStringList {"s1"});
    EXPECT_FALSE(pane->corkboardControllerIfMade());
    EXPECT_FALSE(pane->outlinerControllerIfMade());
    QWidget* beforeText = previousFocusable(pane->currentView());
    // Switched to a group view, the pane makes it then and shows the group in it, where Shift-Tab from it
    // reaches what it reached from the text.
    pane->setBinderDocuments({item("Part")});
    pane->setEditorViewMode(3);
    ASSERT_TRUE(pane->outlinerControllerIfMade());
    EXPECT_FALSE(pane->corkboardControllerIfMade());
    EXPECT_EQ(titlesOf(pane->outlinerContents()), (QStringList {"a", "b"}));
    EXPECT_TRUE(pane->outlinerControllerIfMade()->view()->isVisible());
    EXPECT_EQ(previousFocusable(pane->outlinerControllerIfMade()->view()), beforeText);
    // A caller that asks for the unmade corkboard gets one.
    EXPECT_TRUE(pane->corkboardController());
}
