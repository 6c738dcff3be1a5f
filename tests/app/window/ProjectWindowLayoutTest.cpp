/*
 * Checks how a project window divides its space, and what it writes to and takes back from the
 * document's UI state. The window is nested splits: the sidebar beside a part that holds the
 * editors and the inspector, with the editors in a split of their own. Tests move dividers or
 * resize the window, let the event loop run where the effect is delayed, and then read pane
 * extents or stored values. To test restoring, they close the document and open it with a callback
 * that puts the state in place before the window loads.
 */
#include "WindowTestSupport.h"

#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

namespace {

using Split = PLMMainSplitController;

// Lets pending delayed calls run.
void runEventLoopFor(int milliseconds)
{
    // qWait keeps handling events, so timers fire while it waits; a plain sleep would hold them
    // back.
    QTest::qWait(milliseconds);
}

} // namespace

TEST_F(ProjectWindowTest, TheWindowPlacesTheSidebarTheEditorsAndTheInspectorInSplits)
{
    openWindow();
    PLMMainSplitController& splits = *controller->mainSplitController();
    ASSERT_EQ(splits.binderSplitView()->count(), 2);
    EXPECT_EQ(splits.binderSplitView()->widget(0), controller->sidebars().binderSearchHolderView());
    EXPECT_TRUE(controller->sidebars().binderSearchHolderView()->isAncestorOf(controller->binderView()));
    EXPECT_TRUE(splits.binderSplitView()->widget(1)->isAncestorOf(splits.inspectorSplitView()));
    EXPECT_EQ(splits.inspectorSplitView()->widget(0), splits.documentSplitView());
    EXPECT_EQ(splits.inspectorSplitView()->widget(1), controller->inspectorView());
    EXPECT_EQ(qobject_cast<QMainWindow*>(controller->window())->centralWidget(), splits.binderSplitView());

    // A project opened the first time: a 265-point binder, one editor, the binder's list in the sidebar.
    EXPECT_EQ(splits.binderSplitView()->paneExtent(0), Split::DefaultBinderWidth);
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_TRUE(controller->mainDocumentViewController()->view()->isVisible());
    // The second editor exists even without a split; its view is hidden, not missing.
    EXPECT_FALSE(controller->supportingDocumentViewController()->view()->isVisible());
    EXPECT_EQ(controller->selectedBinderTabIdentifier(), PLMBinderTabIdentifier);
    EXPECT_EQ(controller->binderTabView()->currentWidget(), controller->binder());
    EXPECT_EQ(binder().numberOfRows(), 14) << "the draft with its open folders, research and the trash";
    EXPECT_EQ(controller->currentEditor(), controller->mainDocumentViewController());
    EXPECT_EQ(controller->mainDocumentViewController()->autosaveName(), QStringLiteral("mainDocumentEditor"));
    EXPECT_EQ(
        controller->supportingDocumentViewController()->autosaveName(), QStringLiteral("supportingDocumentEditor"));
    // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as set, while the
    // window system shows an asterisk or nothing in its place.
    EXPECT_EQ(controller->window()->windowTitle(), QStringLiteral("Novel[*]"));
}

TEST_F(ProjectWindowTest, SplitTypesPutTheMainEditorLeftOrAtTheBottom)
{
    openWindow();
    PLMMainSplitController& splits = *controller->mainSplitController();
    platform::SplitView& editors = *splits.documentSplitView();
    QWidget* mainView = controller->mainDocumentViewController()->view();
    QWidget* supportingView = controller->supportingDocumentViewController()->view();
    struct Case {
        quint64 type;
        bool sideBySide;
        int mainIndex;
        int minimumWindowWidth;
    };
    // The window's minimum: binder 175, inspector 227, the editor area and both one-point dividers.
    for (const Case& c : {Case {2, true, 0, 175 + 227 + 631 + 2}, Case {1, false, 1, 175 + 227 + 315 + 2},
             Case {0, false, -1, 175 + 227 + 315 + 2}, Case {1, false, 1, 175 + 227 + 315 + 2}}) {
        SCOPED_TRACE(c.type);
        controller->setDocumentSplitType(c.type);
        EXPECT_EQ(controller->documentSplitType(), c.type);
        EXPECT_EQ(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().documentSplitType, c.type);
        EXPECT_TRUE(mainView->isVisible());
        EXPECT_EQ(supportingView->isVisible(), c.type != 0);
        EXPECT_EQ(controller->window()->minimumWidth(), c.minimumWindowWidth);
        // With one editor there is no order to check, so the -1 in that row is never compared.
        if (c.type == 0)
            continue;
        EXPECT_EQ(editors.isVertical(), c.sideBySide);
        EXPECT_EQ(editors.indexOf(mainView), c.mainIndex);
        // Two panes have indexes 0 and 1, so the other editor is at one minus the main editor's
        // index.
        EXPECT_EQ(editors.indexOf(supportingView), 1 - c.mainIndex);
        // A new split shares the space equally, within a point.
        EXPECT_LE(std::abs(editors.paneExtent(0) - editors.paneExtent(1)), 1);
    }
}

TEST_F(ProjectWindowTest, PaneFramesAreSavedAfterTheLastMoveAndRestoredWhenTheWindowLoads)
{
    openWindow();
    platform::SplitView* binderSplit = controller->mainSplitController()->binderSplitView();
    binderSplit->setPositionOfDivider(230, 0);
    binderSplit->setPositionOfDivider(240, 0);
    // Two moves in a row have stored nothing yet: the save waits until the divider has been still
    // for a while. The 300 ms below go past the 0.2 s delay, and the one save must hold the last
    // position, 240, not 230.
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("binderSplitFrames")).isValid()) << "saved 0.2 s later";
    runEventLoopFor(300);
    const QStringList saved = document->UIStateForKey(QStringLiteral("binderSplitFrames")).toStringList();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(binderSplit->paneExtent(0), 240);

    // A window loading with those frames takes them; frames for a different number of panes are ignored.
    struct Case {
        QStringList frames;
        int binderWidth;
    };
    // The doubled list holds four frames for two panes, so it is ignored as a whole and the binder
    // gets its default width, not the 240 found in its first entry.
    for (const Case& c : {Case {saved, 240}, Case {saved + saved, Split::DefaultBinderWidth}}) {
        document->close();
        openWindow([&](PLMMainDocument& reopened) {
            reopened.setUIElementState_forKey(c.frames, QStringLiteral("binderSplitFrames"));
        });
        EXPECT_EQ(controller->mainSplitController()->binderSplitView()->paneExtent(0), c.binderWidth);
    }
}

TEST_F(ProjectWindowTest, ClosingTheWindowWhileASaveIsPendingStoresNothingMore)
{
    openWindow();
    controller->mainSplitController()->binderSplitView()->setPositionOfDivider(320, 0);
    // The move above has started a delayed save. Marking the window as closing must cancel its
    // effect, so the wait runs past the delay before checking that nothing was stored.
    controller->mainSplitController()->setMainWindowIsClosing(true);
    runEventLoopFor(300);
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("binderSplitFrames")).isValid());
}

TEST_F(ProjectWindowTest, ResizingTheWindowKeepsTheSidebarsAndAnUnevenEditorSplit)
{
    openWindow();
    controller->setDocumentSplitType(2);
    PLMMainSplitController& splits = *controller->mainSplitController();
    platform::SplitView& editors = *splits.documentSplitView();
    QWidget* window = controller->window();
    // The window is widened first so that a left editor of 400 leaves an uneven split; equal panes
    // would not show which one takes up the change. The short waits let the resize reach the
    // splits.
    window->resize(1400, 800);
    QTest::qWait(10);
    splits.setThickness_ofSubviewAtIndex_inSplitView(400, 0, editors);
    const int binderWidth = splits.binderSplitView()->paneExtent(0);
    const int inspectorWidth = splits.inspectorSplitView()->paneExtent(1);
    const int editorsWidth = editors.width();

    window->resize(window->width() + 200, window->height());
    QTest::qWait(10);
    EXPECT_EQ(splits.binderSplitView()->paneExtent(0), binderWidth);
    EXPECT_EQ(splits.inspectorSplitView()->paneExtent(1), inspectorWidth);
    // All 200 extra points go to the editor area, and there to the right editor, since the left
    // one stays at 400.
    EXPECT_EQ(editors.width(), editorsWidth + 200);
    EXPECT_EQ(editors.paneExtent(0), 400) << "the left editor keeps its width";

    // The other pane keeps at least 50 points; a double click on the divider evens the panes.
    splits.setThickness_ofSubviewAtIndex_inSplitView(editors.width() - 20, 0, editors);
    EXPECT_EQ(editors.paneExtent(0), 400);
    const int divider = editors.dividerPosition(0);
    // Four points left of the divider already counts as inside the left pane.
    splits.handleDoubleClickForEditorSplitView(editors, QPoint(divider - 3 - 1, 10));
    EXPECT_EQ(editors.paneExtent(0), 400) << "a double click inside a pane does nothing";
    splits.handleDoubleClickForEditorSplitView(editors, QPoint(divider, 10));
    EXPECT_LE(std::abs(editors.paneExtent(0) - editors.paneExtent(1)), 1);
}

TEST_F(ProjectWindowTest, ShrinkingTheWindowKeepsEveryPaneAtItsMinimum)
{
    openWindow();
    controller->setDocumentSplitType(2);
    PLMMainSplitController& splits = *controller->mainSplitController();
    QWidget* window = controller->window();
    // 400 is far below the 1035 that two editors side by side need, so the window must stop at its
    // minimum and no pane may be squeezed to make up the difference.
    window->resize(400, 600);
    QTest::qWait(10);
    EXPECT_GE(window->width(), 175 + 227 + 631 + 2);
    EXPECT_GE(splits.binderSplitView()->paneExtent(0), Split::BinderMinimumWidth);
    EXPECT_GE(splits.inspectorSplitView()->paneExtent(1), Split::InspectorMinimumWidth);
    EXPECT_GE(splits.documentSplitView()->paneExtent(0), Split::SideBySideEditorMinimum);
    EXPECT_GE(splits.documentSplitView()->paneExtent(1), Split::SideBySideEditorMinimum);
}

TEST_F(ProjectWindowTest, TheWindowFrameIsKeptInTheProjectAndAppliedWhenItOpens)
{
    openWindow();
    // Without a saved frame the window fits the screen with its decorations, down to its own minimum.
    const QRect visible = controller->window()->screen()->availableGeometry();
    const QMargins decorations = controller->window()->windowHandle()->frameMargins();
    const int decorationsWidth = decorations.left() + decorations.right();
    // The window's minimum wins over the screen, and 1200 caps both. With no decorations, a
    // 1024-point screen gives 1024 and a 1920-point one gives 1200.
    EXPECT_EQ(controller->window()->width(),
        std::min(1200, std::max(controller->window()->minimumWidth(), visible.width() - decorationsWidth)));
    EXPECT_LE(controller->window()->height(), std::max(760, visible.height()));

    controller->window()->resize(760, 520);
    QTest::qWait(10);
    const QString frame = document->UIStateForKey(QStringLiteral("mainWindowFrame")).toString();
    QRectF stored;
    ASSERT_TRUE(platform::WindowController::parseFrameString(frame, &stored, nullptr)) << frame.toStdString();
    // The stored size is that of the content, without the decorations, so it equals what resize()
    // was given.
    EXPECT_EQ(stored.size(), QSizeF(760, 520));

    document->close();
    openWindow([&](PLMMainDocument& reopened) {
        reopened.setUIElementState_forKey(frame, QStringLiteral("mainWindowFrame"));
    });
    EXPECT_EQ(controller->window()->size(), QSize(760, 520));

    // A frame wider than the screen is reduced to the screen's visible width.
    const int screenWidth = controller->window()->screen()->availableGeometry().width();
    document->close();
    openWindow([&](PLMMainDocument& reopened) {
        reopened.setUIElementState_forKey(
            QStringLiteral("{{0, 0}, {%1, 500}}").arg(screenWidth + 400), QStringLiteral("mainWindowFrame"));
    });
    // The decorations are taken off the width, so the window together with its frame just fills
    // the screen.
    EXPECT_EQ(controller->window()->width(), screenWidth - decorationsWidth);
}

// A frame saved on a larger screen, partly off this one, opens inside the visible area: moved in, and shrunk
// to it where it is larger; one smaller than the window's minimum grows and is moved in as grown.
TEST_F(ProjectWindowTest, ARememberedFrameIsFittedIntoTheVisibleAreaWhenItOpens)
{
    openWindow();
    const QRect visible = controller->window()->screen()->availableGeometry();
    const QSize minimum = controller->window()->minimumSize();
    // A window that cannot shrink to the screen could not pass the checks below, so the test stops
    // here on such a screen.
    ASSERT_TRUE(minimum.width() <= visible.width() && minimum.height() <= visible.height())
        << "the test screen holds the window's minimum";
    const int screenHeight = controller->window()->screen()->geometry().height();
    // Frames in the platform's form: y up from the bottom of the primary screen.
    const int lowY = screenHeight - visible.bottom() - 1 - 150;
    // In order: too low, past the right edge, smaller than the minimum, larger than the screen
    // both ways, and the form with plain numbers, where the window's frame is followed by that of
    // the screen it was saved on.
    const QString cases[] = {
        QStringLiteral("{{20, %1}, {%2, %3}}").arg(lowY).arg(minimum.width()).arg(visible.height() / 2 + 100),
        QStringLiteral("{{%1, 100}, {%2, %3}}").arg(visible.right() - 100).arg(minimum.width()).arg(minimum.height()),
        QStringLiteral("{{%1, %2}, {50, 40}}").arg(visible.right() - 60).arg(lowY + 160),
        QStringLiteral("{{-300, -300}, {%1, %2}}").arg(visible.width() + 500).arg(visible.height() + 500),
        QStringLiteral("10 %1 %2 %3 0 0 2560 1440 ").arg(lowY).arg(minimum.width() + 10).arg(minimum.height() + 10),
    };
    for (const QString& frame : cases) {
        SCOPED_TRACE(frame.toStdString());
        document->close();
        openWindow([&](PLMMainDocument& reopened) {
            reopened.setUIElementState_forKey(frame, QStringLiteral("mainWindowFrame"));
        });
        QTest::qWait(10);
        // frameGeometry() includes the decorations, so the title bar and borders must lie inside
        // the visible area as well.
        const QRect shown = controller->window()->frameGeometry();
        EXPECT_TRUE(visible.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                                             << shown.height() << " in " << visible.width() << "x" << visible.height();
    }
}

TEST_F(ProjectWindowTest, SidebarRowsAndTheDraftTitleKeepTheirLimits)
{
    openWindow();
    // A tiny binder font still gives rows 16 points high; a larger one its line height and 3 points.
    QFont tiny = binder().font();
    tiny.setPixelSize(2);
    binder().setFont(tiny);
    controller->updateBinderFont();
    // The line height of a 2-pixel font plus 3 stays under 16, so the lower limit applies. One
    // call to updateBinderFont() must set both the binder and the search results.
    EXPECT_EQ(binder().rowHeight(), 16);
    EXPECT_EQ(controller->searchResultsTable()->rowHeight(), 16);
    QFont large = binder().font();
    large.setPixelSize(30);
    binder().setFont(large);
    controller->updateBinderFont();
    EXPECT_GT(binder().rowHeight(), 30);

    struct Case {
        int length;
        bool shownAsIs;
    };
    // The limit is inclusive: 100 characters are shown as they are, while 101 bring up the plain
    // "Draft" and not a shortened title. The second pass must still find the folder as "Draft"
    // after the first has renamed it.
    for (const Case& c : {Case {100, true}, Case {101, false}}) {
        const QString title(c.length, u'd');
        item(QStringLiteral("Draft"))->setTitle(title);
        EXPECT_EQ(controller->draftFolderDisplayTitle(), c.shownAsIs ? title : QStringLiteral("Draft"));
    }
}
