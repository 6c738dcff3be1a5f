// The project window in full screen, and the sidebars sliding in over its edges. Under xvfb-run with
// QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, the slide-in test also leaves a picture of the binder
// slid in.

#include "WindowTestSupport.h"

#include "app/window/PLMLayoutsPanelController.h"
#include "app/window/PLMMainWindowContentView.h"
#include "app/window/PLMSlideInPanel.h"
#include "app/window/PLMSlideInSidebars.h"
#include "app/window/PLMWindowFullScreen.h"
#include "app/window/PLMWindowLayouts.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Toolbar.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace fullscreenwindowtest {

// The pointer the edge watcher reads, moved by the test.
class Pointer {
public:
    Pointer()
    {
        // The source captures this object, so the destructor has to take it away again. As a local
        // of a test body the object is gone before TearDown runs.
        PLMMainWindowContentView::setPointerLocationSource([this] { return m_at; });
    }
    ~Pointer() { PLMMainWindowContentView::setPointerLocationSource(nullptr); }
    void moveTo(const QPoint& at) { m_at = at; }

private:
    // The start lies away from the screen's edges, so nothing slides in before a test moves the
    // pointer.
    QPoint m_at {400, 400};
};

// Counts the edge watcher's announcements.
class EdgeNotes {
public:
    EdgeNotes()
    {
        // Only the binder's two notifications are observed. They are kept in order of arrival, so
        // a test can check their order as well as their number.
        for (const QString& name : {PLMLionFullScreenShowBinderNotification, PLMLionFullScreenHideBinderNotification})
            m_tokens.push_back(
                platform::observe(name, nullptr, [this](const platform::Notification& note) { m_names << note.name; }));
    }
    QStringList names() const { return m_names; }

private:
    QStringList m_names;
    // Declared after m_names and therefore destroyed first, before the list that the callbacks
    // write to.
    std::vector<platform::ObserverToken> m_tokens;
};

} // namespace fullscreenwindowtest

// Takes the project window in and out of full screen and checks what happens to the sidebars, the
// toolbar and the editor. The change may finish after toggleFullScreen() has returned, so the
// tests wait on windowIsFullScreen() before they look at anything else.
class FullScreenWindowTest : public ProjectWindowTest {
protected:
    void TearDown() override
    {
        // One test pretends there are two screens, and then the edges do nothing. Left in place,
        // that would stop the edge test from seeing the binder slide in.
        PLMSlideInSidebars::setScreenCountSource(nullptr);
        ProjectWindowTest::TearDown();
    }
    // Usable only after openWindow(), since both the controller and its split controller are
    // dereferenced.
    PLMMainSplitController& splits() const { return *controller->mainSplitController(); }
    // The full geometry and not the available part, because the edge tests put the pointer on the
    // outermost pixels.
    QRect screenFrame() const { return controller->window()->screen()->geometry(); }
};

TEST_F(FullScreenWindowTest, TheHidePreferenceHidesBothSidebarsAndReopensOnlyThoseThatWereOpen)
{
    setDefault(QStringLiteral("PLMHideBinderAndInspectorInFullScreen"), true);
    openWindow();
    // The binder stays open and the inspector is closed, so the two can be told apart when full
    // screen ends.
    splits().setInspectorVisible_allowWindowResize(false, false);
    ASSERT_TRUE(controller->isBinderVisible());

    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return controller->windowIsFullScreen(); }));
    EXPECT_TRUE(controller->window()->isFullScreen());
    EXPECT_FALSE(controller->isBinderVisible());
    EXPECT_FALSE(controller->isInspectorVisible());
    // What was open is kept in the document's UI state while full screen lasts: true for the
    // binder, false for the inspector.
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("WasBinderOpenBeforeEnteringFullScreen")), QVariant(true));
    EXPECT_EQ(document->UIStateForKey(QStringLiteral("WasInspectorOpenBeforeEnteringFullScreen")), QVariant(false));

    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return !controller->windowIsFullScreen(); }));
    EXPECT_TRUE(controller->isBinderVisible());
    EXPECT_FALSE(controller->isInspectorVisible());
    // An invalid value means the key is gone, not merely false, so the next entry starts without
    // an old answer.
    EXPECT_FALSE(document->UIStateForKey(QStringLiteral("WasBinderOpenBeforeEnteringFullScreen")).isValid());

    // A sidebar opened in full screen leaves nothing to reopen, not even the one open before.
    splits().setInspectorVisible_allowWindowResize(true, false);
    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return controller->windowIsFullScreen(); }));
    // Both sidebars were open before this second round. Opening the binder by hand in full screen
    // drops the record, so on leaving the binder stays as it is now and the inspector stays closed
    // although it was open before.
    splits().setBinderVisible_allowWindowResize(true, false);
    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return !controller->windowIsFullScreen(); }));
    EXPECT_TRUE(controller->isBinderVisible());
    EXPECT_FALSE(controller->isInspectorVisible());
}

TEST_F(FullScreenWindowTest, AFullScreenLayoutEntersFullScreenAndLeavingRestoresTheArrangement)
{
    openWindow();
    // The layout starts from the window's present state, so just the entries under test differ
    // from it.
    QVariantMap layout
        = controller->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            false, false);
    // toMap() returns a copy, so the changed inner map must be inserted again under its key or the
    // edits would be lost.
    QVariantMap view = layout.value(QStringLiteral("PLMLayout")).toMap();
    view.insert(QStringLiteral("PLMBinderVisible"), false);
    view.insert(QStringLiteral("PLMInspectorVisible"), false);
    view.insert(QStringLiteral("PLMEditorSplitType"), qint64(1));
    layout.insert(QStringLiteral("PLMLayout"), view);
    layout.insert(QStringLiteral("PLMFullScreen"), qint64(1));
    layout.insert(QStringLiteral("PLMToolbarVisible"), false);
    // The unsplit start gives meaning to the later checks: 1 after the layout is loaded, and 0
    // again when full screen ends.
    ASSERT_EQ(controller->documentSplitType(), 0u);

    PLMWindowLayouts::of(controller)->loadLayout_optionKeyHeld(layout, false);
    ASSERT_TRUE(waitUntil([&] { return controller->windowIsFullScreen(); }));
    EXPECT_FALSE(controller->isBinderVisible());
    EXPECT_EQ(controller->documentSplitType(), 1u);
    // The arrangement from before is held while the layout's full screen lasts. Leaving applies it
    // and clears it, as the checks further down show.
    ASSERT_TRUE(PLMWindowFullScreen::of(controller)->nonFullScreenLayout());
    // The layout's hidden toolbar hides itself in full screen.
    EXPECT_TRUE(controller->expectedPresentationOptions() & PLMMainWindowController::AutoHideToolbarPresentationOption);

    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return !controller->windowIsFullScreen(); }));
    EXPECT_TRUE(controller->isBinderVisible());
    EXPECT_TRUE(controller->isInspectorVisible());
    EXPECT_EQ(controller->documentSplitType(), 0u);
    EXPECT_FALSE(PLMWindowFullScreen::of(controller)->nonFullScreenLayout());
    EXPECT_EQ(controller->expectedPresentationOptions(), 0u);

    // With Option held the layout's full screen is left alone.
    PLMWindowLayouts::of(controller)->loadLayout_optionKeyHeld(layout, true);
    // Entering full screen can come after the call returns, so an immediate check would pass even
    // if it were on its way. The split type shows that the rest of the layout was still applied.
    QTest::qWait(50);
    EXPECT_FALSE(controller->windowIsFullScreen());
    EXPECT_EQ(controller->documentSplitType(), 1u);
}

TEST_F(FullScreenWindowTest, AVisibleToolbarStaysUnlessThePreferenceOrTheFullScreenLayoutHidesIt)
{
    openWindow();
    QWidget* window = controller->window();
    ASSERT_TRUE(controller->toolbar());
    controller->toolbar()->setVisible(false);
    // The options passed in are kept and 0x800 is added to them, so 4 becomes 0x804. With a
    // toolbar that may stay, 4 comes back unchanged.
    EXPECT_EQ(controller->window_willUseFullScreenPresentationOptions(window, 4), 4u | 0x800u);
    controller->toolbar()->setVisible(true);
    EXPECT_EQ(controller->window_willUseFullScreenPresentationOptions(window, 4), 4u);
    setDefault(QStringLiteral("PLMAlwaysAutoHideToolbarsInLionFullScreen"), true);
    EXPECT_EQ(controller->window_willUseFullScreenPresentationOptions(window, 4), 4u | 0x800u);
    // Switched off again so that the last 0x800 can come from the layout alone, the toolbar itself
    // being visible.
    setDefault(QStringLiteral("PLMAlwaysAutoHideToolbarsInLionFullScreen"), false);
    // A full-screen layout that hides the toolbar.
    QVariantMap layout
        = controller->currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
            false, false);
    layout.insert(QStringLiteral("PLMToolbarVisible"), false);
    const QString path = folder.filePath(QStringLiteral("Full.plmlayout"));
    ASSERT_TRUE(platform::writePropertyListFile(layout, path));
    // The default holds the path of a layout file and not the layout, which is why the layout was
    // written to disk first.
    setDefault(PLMDefaultFullScreenLayout, path);
    EXPECT_EQ(controller->window_willUseFullScreenPresentationOptions(window, 4), 4u | 0x800u);
    // The width becomes that of the screen and the proposed height is kept: 10 by 300 turns into
    // the screen's width by 300.
    EXPECT_EQ(controller->window_willUseFullScreenContentSize(window, QSize(10, 300)),
        QSize(window->screen()->geometry().width(), 300));
}

TEST_F(FullScreenWindowTest, RestingAtTheLeftEdgeSlidesTheBinderInAndLeavingItSlidesItOut)
{
    using namespace fullscreenwindowtest;
    // Created before the window opens, so the edge watcher reads the test's position from the
    // start.
    Pointer pointer;
    openWindow();
    // The binder has to be closed in the window itself, so that the edge is what brings it in.
    splits().setBinderVisible_allowWindowResize(false, false);
    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return controller->windowIsFullScreen(); }));
    ASSERT_TRUE(controller->fullScreenContentView()->binderTrackingArea());
    PLMSlideInPanel* panel = splits().binderSlideInPanel();
    ASSERT_TRUE(panel);
    // Created once full screen is reached, so notifications sent on the way there are not counted.
    EdgeNotes notes;

    // A quick pass over the edge shows nothing.
    const QRect screen = screenFrame();
    pointer.moveTo(QPoint(screen.x(), screen.center().y()));
    // 200 ms at the edge is too short to count as resting. The 600 ms wait after the pointer has
    // moved away gives a delayed slide-in time to show itself.
    QTest::qWait(200);
    pointer.moveTo(screen.center());
    QTest::qWait(600);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(notes.names().isEmpty());

    // Resting there: the binder slides in, at least 175 pixels wide, from the left edge.
    pointer.moveTo(QPoint(screen.x(), screen.center().y()));
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); }));
    EXPECT_EQ(notes.names(), QStringList {PLMLionFullScreenShowBinderNotification});
    // The geometry is final only when the slide has ended, so the wait is its duration with 100 ms
    // to spare.
    QTest::qWait(PLMSlideInSidebars::slideDurationMs + 100);
    EXPECT_GE(panel->width(), 175);
    EXPECT_EQ(panel->geometry().x(), 0);
    // The panel carries the window's own binder view and not a second one.
    EXPECT_EQ(panel->contentView(), splits().binderSplitView());
    // The picture is optional: it needs a folder to go to and a platform that really draws to a
    // screen.
    if (!qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR")
        && QGuiApplication::platformName() != QLatin1String("offscreen"))
        EXPECT_TRUE(controller->window()->grab().save(
            QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(QStringLiteral("binder-slid-in.png"))));

    // Away from it: the watcher notices within its 0.3 s check and the panel slides out.
    pointer.moveTo(screen.center());
    ASSERT_TRUE(waitUntil([&] { return !panel->isVisible(); }));
    // Exactly one show and one hide, in that order: resting at the edge does not announce the
    // binder again.
    EXPECT_EQ(
        notes.names(), QStringList({PLMLionFullScreenShowBinderNotification, PLMLionFullScreenHideBinderNotification}));
    EXPECT_FALSE(controller->fullScreenContentView()->isBinderOnScreen());
}

TEST_F(FullScreenWindowTest, ThePanelsFramesTheCommandPathAndLeavingFullScreenCloseThePanels)
{
    // A fifth of the visible area, at least the minimum; "BinderSlideInWidth" at most half the content.
    const QRect content(0, 0, 600, 500);
    // A fifth of 1500 is 300, above the minimum. The panel waits just left of the content at x =
    // -300, with 5 pixels free above and below, so 500 becomes 490.
    EXPECT_EQ(PLMSlideInSidebars::offScreenBinderSlideInPanelFrame(content, QRect(0, 0, 1500, 900), std::nullopt),
        QRect(-300, 5, 300, 490));
    // A fifth of 800 is 160, which is raised to the binder's minimum of 175.
    EXPECT_EQ(
        PLMSlideInSidebars::offScreenBinderSlideInPanelFrame(content, QRect(0, 0, 800, 600), std::nullopt).width(),
        175);
    // The stored width of 400 is cut to half of the content's 600, which is 300.
    EXPECT_EQ(PLMSlideInSidebars::offScreenBinderSlideInPanelFrame(content, QRect(0, 0, 800, 600), 400.0).width(), 300);
    // The inspector waits beyond the right edge, at x = 600. Its own minimum is 227, so the 160
    // from a fifth of 800 is raised to that.
    EXPECT_EQ(PLMSlideInSidebars::offScreenInspectorSlideInPanelFrame(content, QRect(0, 0, 800, 600)),
        QRect(600, 5, 227, 490));

    openWindow();
    splits().setInspectorVisible_allowWindowResize(false, false);
    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return controller->windowIsFullScreen(); }));
    // Two screens: the edges do nothing, the command still shows the panel.
    PLMSlideInSidebars::setScreenCountSource([] { return 2; });
    PLMSlideInPanel* panel = splits().inspectorSlideInPanel();
    ASSERT_TRUE(panel);
    // The handler is called directly with the notification that the edge would send, so no pointer
    // is needed here.
    PLMWindowFullScreen::of(controller)
        ->shouldSlideInFullScreenInspector(
            {PLMLionFullScreenShowInspectorNotification, controller->fullScreenContentView(), {}});
    EXPECT_FALSE(panel->isVisible());
    controller->revealInspectorIfNecessaryAndMakeKey(false);
    EXPECT_TRUE(panel->isVisible());
    // Sliding in does not count as opening: the inspector is still closed in the window's own
    // split view.
    EXPECT_FALSE(controller->isInspectorVisible());

    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return !controller->windowIsFullScreen(); }));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(FullScreenWindowTest, AnAutoHidingToolbarShowsWhileThePointerIsAtTheTopEdge)
{
    using namespace fullscreenwindowtest;
    Pointer pointer;
    setDefault(QStringLiteral("PLMAlwaysAutoHideToolbarsInLionFullScreen"), true);
    openWindow();
    platform::Toolbar* toolbar = controller->toolbar();
    // Two things are told apart below: toolbar->isVisible() is the user's choice, while
    // bar()->isVisible() is what is on screen at the moment.
    ASSERT_TRUE(toolbar && toolbar->bar());
    toolbar->setVisible(true);
    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return controller->windowIsFullScreen(); }));
    EXPECT_FALSE(toolbar->bar()->isVisible());
    // The user's choice stays: a layout captured now still has a toolbar.
    EXPECT_TRUE(toolbar->isVisible());

    const QRect screen = screenFrame();
    pointer.moveTo(QPoint(screen.center().x(), screen.y()));
    EXPECT_TRUE(waitUntil([&] { return toolbar->bar()->isVisible(); }));
    pointer.moveTo(screen.center());
    EXPECT_TRUE(waitUntil([&] { return !toolbar->bar()->isVisible(); }));

    PLMWindowFullScreen::of(controller)->toggleFullScreen();
    ASSERT_TRUE(waitUntil([&] { return !controller->windowIsFullScreen(); }));
    // The preference is still set here, so this shows that it hides the toolbar in full screen
    // alone.
    EXPECT_TRUE(toolbar->bar()->isVisible());
}

TEST_F(FullScreenWindowTest, ClosingTheCompositionWindowHandsItsItemsAndSelectionToTheFocusedEditor)
{
    openWindow();
    PLMDocumentViewController& editor = *controller->currentEditor();
    const PLMBinderDocumentList three {
        item(QStringLiteral("s1")), item(QStringLiteral("s2")), item(QStringLiteral("s3"))};
    editor.setBinderDocuments_waitUntilEditPlumeningsLoaded(three, true);
    editor.setEditorViewMode(1);
    ASSERT_TRUE(waitUntil([&] { return !editor.isLoadingAggregateText() && editor.firstTextView(); }));
    JXBaseTextView* text = editor.firstTextView();
    const QString joined = text->string();

    // Takes the place of the composition window's text view. It holds the same joined text, so its
    // ranges are valid positions for the editor too.
    JXBaseTextView composition;
    composition.setString(joined);
    // The second range starts ten characters past the end. For a text of 60 characters that is
    // Range(70, 2), so Range(4, 3) alone can be carried over.
    composition.setSelectedRanges({platform::Range(4, 3), platform::Range(joined.size() + 10, 2)},
        platform::SelectionAffinity::Downstream, false);
    // The same three items: the editor keeps its text and takes the selection that fits.
    controller->fullScreenWillClose({three, true, &composition});
    EXPECT_EQ(text->string(), joined);
    EXPECT_EQ(text->selectedRanges(), QList<platform::Range> {platform::Range(4, 3)});

    // On another screen the editor keeps what it showed.
    editor.setBinderDocuments({item(QStringLiteral("s4"))});
    ASSERT_EQ(editor.editorViewMode(), 0u);
    // The middle value is false for a composition window on another screen. The editor then keeps
    // s4, although three other items are handed over.
    controller->fullScreenWillClose({three, false, &composition});
    EXPECT_EQ(titlesOf(editor.binderDocuments()), QStringList {QStringLiteral("s4")});

    // Other items: their joined text is loaded before the selection, which lies past the single text's end.
    composition.setSelectedRanges(
        {platform::Range(joined.size() - 3, 2)}, platform::SelectionAffinity::Downstream, false);
    // The editor shows the single text of s4 at this point, so its items, its view and its
    // selection all have to change within this one call; no wait follows.
    controller->fullScreenWillClose({three, true, &composition});
    EXPECT_EQ(titlesOf(editor.binderDocuments()),
        QStringList({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")}));
    // The view is asked for again, since the editor has loaded other items since the pointer at
    // the top was taken.
    ASSERT_TRUE(editor.firstTextView());
    EXPECT_EQ(editor.firstTextView()->string(), joined);
    EXPECT_EQ(editor.firstTextView()->selectedRanges(), QList<platform::Range> {platform::Range(joined.size() - 3, 2)});
}
