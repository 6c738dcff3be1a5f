/*
 * Checks hiding and showing the two sidebars of a project window through the main split
 * controller, and the frame computed when the window zooms. The window tests open a project,
 * switch a sidebar and let the event loop run. They then compare the window frame, the editors'
 * width, the stored UI state and the posted notifications with values measured beforehand. Hiding
 * a sidebar stores its width and showing it reads that width back, so the order of the steps
 * matters in nearly all of them. The zoom test needs no window: it feeds plain inputs to a static
 * function and compares rectangles.
 */
#include "WindowTestSupport.h"

#include "app/window/PLMSlideInPanel.h"

#include <QScreen>

namespace {

using Split = PLMMainSplitController;

// Lets the window's layouts and pending resizes settle.
void settle()
{
    // The wait keeps the event loop running, so queued layout and resize events are delivered
    // before the next geometry is read.
    QTest::qWait(20);
}

// Counts the sidebar notifications posted with the window controller as object.
class SidebarNotes {
public:
    // The callbacks hold this object's address, so it must stay where it was built for as long as
    // the observers are registered.
    explicit SidebarNotes(const void* controller)
    {
        for (const char* name : {"PLMMainWindowDidShowBinderNotification", "PLMMainWindowDidHideBinderNotification",
                 "PLMMainWindowDidShowInspectorNotification", "PLMMainWindowDidHideInspectorNotification"})
            m_tokens.push_back(platform::observe(QString::fromLatin1(name), controller,
                [this](const platform::Notification& note) { m_names << note.name; }));
    }
    QStringList names() const { return m_names; }

private:
    QStringList m_names;
    // Declared after the names, so the tokens are destroyed before the list the callbacks append
    // to.
    std::vector<platform::ObserverToken> m_tokens;
};

} // namespace

class SidebarVisibilityTest : public ProjectWindowTest {
protected:
    // Looked up through the fixture's controller on each call, so a test that closes and reopens
    // its project gets the new window's splits.
    Split& splits() const { return *controller->mainSplitController(); }
    QWidget& window() const { return *controller->window(); }
    QRect visibleArea() const { return window().screen()->availableGeometry(); }
    // The documents' split lies between the two sidebars; its width tells whether the window or
    // the editors gave up the room.
    int editorsWidth() const { return splits().documentSplitView()->width(); }
    // A window well inside the screen, narrow enough to grow by a sidebar.
    void placeWindowInsideScreen()
    {
        const QRect visible = visibleArea();
        window().setGeometry(visible.x() + 40, visible.y() + 40, 500, visible.height() - 120);
        settle();
    }
};

TEST_F(SidebarVisibilityTest, HidingAndShowingTheBinderChangesTheWindowOnlyWhenItMay)
{
    // The inspector starts hidden, so the binder alone accounts for the differences in width.
    openWindow([](PLMMainDocument& document) {
        PLMProjectDisplayPort::of(document).crossPlatformUIStates().inspectorVisible = false;
    });
    struct Case {
        // The cases share one window and none undoes its arrangement. Full screen stands last
        // because nothing leaves it again.
        const char* name;
        std::function<void()> arrange;
        bool windowFollows;
    };
    const Case cases[] = {
        {"a window inside the screen", [&] { placeWindowInsideScreen(); }, true},
        {"a window spanning the screen within 10 points",
            [&] {
                const QRect visible = visibleArea();
                // Leaves 8 points free on the left and on the right, which is inside the 10-point
                // limit, so the window counts as spanning the screen.
                window().setGeometry(visible.x() + 8, visible.y() + 40, visible.width() - 16, visible.height() - 120);
                settle();
            },
            false},
        {"preference off",
            [&] {
                setDefault(Split::resizeWindowForBinderAndInspectorKey(), false);
                placeWindowInsideScreen();
            },
            false},
        {"full screen",
            [&] {
                window().showFullScreen();
                settle();
            },
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ASSERT_TRUE(splits().isBinderVisible());
        const QRect frame = window().geometry();
        // Pane and divider are measured while the binder is still shown; the expected frames below
        // are built from them.
        const int binderPane = splits().binderSplitView()->paneExtent(0);
        const int divider = splits().binderSplitView()->dividerThickness();
        const int editors = editorsWidth();

        // Made after the arrangement and anew for each case, so it holds just the one hide and the
        // one show that follow.
        SidebarNotes notes(controller);
        splits().setBinderVisible_allowWindowResize(false, true);
        settle();
        EXPECT_FALSE(splits().isBinderVisible());
        EXPECT_FALSE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderVisible);
        // Hiding records the pane's width, and the later show has to bring back exactly this
        // extent.
        EXPECT_EQ(document->UIStateForKey(Split::binderWidthKey()).toInt(), binderPane);
        EXPECT_FALSE(controller->sidebars().binderSearchHolderView()->isVisible());
        ASSERT_TRUE(splits().binderSlideInPanel());
        // The hidden binder's split view is not discarded: the slide-in panel takes it over as its
        // content.
        EXPECT_EQ(splits().binderSlideInPanel()->contentView(), splits().binderSplitView());
        if (c.windowFollows) {
            // The left edge moves right and the right edge stays. With a pane of 200 and a divider
            // of 1, a window 500 wide would become 299 wide and start 201 further right, with the
            // editors unchanged.
            EXPECT_EQ(window().geometry(), frame.adjusted(binderPane + divider, 0, 0, 0)) << "narrower from the left";
            EXPECT_EQ(editorsWidth(), editors);
        } else {
            EXPECT_EQ(window().geometry(), frame);
            EXPECT_EQ(editorsWidth(), editors + binderPane + divider) << "the editors take the binder's room";
        }

        splits().setBinderVisible_allowWindowResize(true, true);
        settle();
        EXPECT_TRUE(splits().isBinderVisible());
        EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderVisible);
        EXPECT_TRUE(controller->sidebars().binderSearchHolderView()->isVisible());
        EXPECT_EQ(window().geometry(), frame);
        EXPECT_EQ(splits().binderSplitView()->paneExtent(0), binderPane);
        EXPECT_EQ(editorsWidth(), editors);
        EXPECT_EQ(notes.names(),
            QStringList({QStringLiteral("PLMMainWindowDidHideBinderNotification"),
                QStringLiteral("PLMMainWindowDidShowBinderNotification")}));
        // A second show changes nothing.
        splits().setBinderVisible_allowWindowResize(true, true);
        EXPECT_EQ(notes.names().size(), 2);
    }
}

TEST_F(SidebarVisibilityTest, TheInspectorGoesAndComesOnTheRightKeepingTheEditors)
{
    openWindow([](PLMMainDocument& document) {
        PLMProjectDisplayPort::of(document).crossPlatformUIStates().inspectorVisible = false;
    });
    placeWindowInsideScreen();
    const QRect frame = window().geometry();
    const int editors = editorsWidth();
    EXPECT_FALSE(splits().isInspectorVisible());
    EXPECT_FALSE(controller->inspectorView()->isVisible());

    splits().setInspectorVisible_allowWindowResize(true, true);
    settle();
    // Read once the inspector is shown, since its divider is part of the width the window gains.
    const int divider = splits().inspectorSplitView()->dividerThickness();
    EXPECT_TRUE(controller->inspectorView()->isVisible());
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().inspectorVisible);
    EXPECT_EQ(splits().inspectorSplitView()->paneExtent(1), Split::InspectorMinimumWidth) << "nothing stored yet";
    // Only the right edge moves, the mirror image of the binder's case.
    EXPECT_EQ(window().geometry(), frame.adjusted(0, 0, Split::InspectorMinimumWidth + divider, 0));
    EXPECT_EQ(editorsWidth(), editors);

    splits().setInspectorVisible_allowWindowResize(false, true);
    settle();
    EXPECT_EQ(window().geometry(), frame) << "narrower on the right";
    EXPECT_EQ(editorsWidth(), editors);
    EXPECT_EQ(document->UIStateForKey(Split::inspectorWidthKey()).toInt(), Split::InspectorMinimumWidth);
}

TEST_F(SidebarVisibilityTest, AStoredWidthUnderTheMinimumComesBackAtTheMinimum)
{
    openWindow();
    for (const auto& [binder, key, minimum] : {std::tuple {true, Split::binderWidthKey(), Split::BinderMinimumWidth},
             std::tuple {false, Split::inspectorWidthKey(), Split::InspectorMinimumWidth}}) {
        SCOPED_TRACE(key.toStdString());
        // The lambda takes its own copy of the flag, because C++17 does not let a lambda capture a
        // structured binding directly.
        auto setVisible = [&, binder = binder](bool shown) {
            if (binder)
                splits().setBinderVisible_allowWindowResize(shown, false);
            else
                splits().setInspectorVisible_allowWindowResize(shown, false);
            settle();
        };
        setVisible(false);
        // Written while the sidebar is hidden: hiding stores the current width under the same key
        // and would overwrite the 40.
        document->setUIElementState_forKey(40, key);
        setVisible(true);
        const int pane
            = binder ? splits().binderSplitView()->paneExtent(0) : splits().inspectorSplitView()->paneExtent(1);
        EXPECT_EQ(pane, minimum);
    }
}

TEST_F(SidebarVisibilityTest, HidingTheBinderWithTheFocusInItLeavesTheFocusInTheCurrentEditor)
{
    openWindow();
    binder().setFocus(Qt::OtherFocusReason);
    // Focus can arrive only after the window is activated, so the test waits for it before hiding
    // the binder.
    ASSERT_TRUE(waitUntil([&] { return binder().hasFocus(); }));
    splits().setBinderVisible_allowWindowResize(false, true);
    settle();
    QWidget* editorView = controller->currentEditor()->currentView();
    ASSERT_TRUE(editorView);
    // Asks the window for its focus widget, which holds even when the window itself is not the
    // active one.
    EXPECT_EQ(window().focusWidget(), editorView);

    // Focus elsewhere stays where it is.
    splits().setBinderVisible_allowWindowResize(true, true);
    editorView->setFocus(Qt::OtherFocusReason);
    splits().setInspectorVisible_allowWindowResize(false, true);
    EXPECT_EQ(window().focusWidget(), editorView);
}

TEST_F(SidebarVisibilityTest, NothingIsWrittenWhileTheWindowCloses)
{
    openWindow();
    // Has to be set before the sidebars are hidden. The views still change, but the visibility
    // flags stay true and no width is stored.
    splits().setMainWindowIsClosing(true);
    splits().setBinderVisible_allowWindowResize(false, false);
    splits().setInspectorVisible_allowWindowResize(false, false);
    EXPECT_FALSE(splits().isBinderVisible());
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().binderVisible);
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().inspectorVisible);
    // An invalid variant means that the key was never written, which is stricter than comparing
    // with some width.
    EXPECT_FALSE(document->UIStateForKey(Split::binderWidthKey()).isValid());
    EXPECT_FALSE(document->UIStateForKey(Split::inspectorWidthKey()).isValid());
}

TEST_F(SidebarVisibilityTest, AProjectOpensWithItsSidebarsAsTheyWereLeft)
{
    const auto withoutInspector = [](PLMMainDocument& document) {
        PLMProjectDisplayPort::of(document).crossPlatformUIStates().inspectorVisible = false;
    };
    openWindow(withoutInspector);
    // Puts the divider at 300, so the first pane becomes 300 wide and the hide on the next line
    // stores that number.
    splits().binderSplitView()->setPositionOfDivider(300, 0);
    splits().setBinderVisible_allowWindowResize(false, true);
    // The close sequence writes the UI state files.
    document->cleanUpProjectBeforeClose();
    EXPECT_EQ(document->UIStateForKey(Split::binderSplitFrameAutosaveName()).toStringList().size(), 2)
        << "the hidden binder's split keeps the frames it had in the window";
    document->close();

    // Opens the project a second time; the binder's state now comes from what the close sequence
    // saved.
    openWindow(withoutInspector);
    settle();
    EXPECT_FALSE(splits().isBinderVisible());
    EXPECT_FALSE(controller->sidebars().binderSearchHolderView()->isVisible());
    EXPECT_EQ(document->UIStateForKey(Split::binderWidthKey()).toInt(), 300) << "hiding at load keeps the stored width";

    splits().setBinderVisible_allowWindowResize(true, true);
    settle();
    EXPECT_TRUE(controller->sidebars().binderSearchHolderView()->isVisible());
    EXPECT_EQ(splits().binderSplitView()->paneExtent(0), 300);
}

TEST(WindowZoomFrameTest, TheZoomFrameFitsTheEditorsAndTheShownSidebarsOnTheWindowsScreen)
{
    const QRect screen(0, 0, 1440, 900);
    // A screen whose origin is not 0 shows up any computation that forgets to add the screen's x.
    const QRect rightScreen(1920, 0, 1280, 800);
    struct Case {
        const char* name;
        QRect visible;
        QRect window;
        std::function<void(PLMWindowZoomInputs&)> arrange;
        QRect expected;
    };
    // Page setup shared by three cases. A page of 300 by 400 with 50 of chrome gives a height of
    // 450; with the window's top at 700 that would end at 1150, so the frame moves up to 450 and
    // ends at 900.
    const auto pagesOf300 = [](PLMWindowZoomInputs& inputs) {
        inputs.overlayScrollers = true;
        inputs.chromeHeight = 50;
        inputs.mainEditor.showsPages = true;
        inputs.mainEditor.scaledPaperSize = QSizeF(300, 400);
        inputs.mainEditor.pageCount = 1;
    };
    const Case cases[] = {
        {"a 300-point page, overlay scrollers, sidebars hidden", screen, QRect(100, 100, 800, 600), pagesOf300,
            QRect(100, 100, 315, 450)},
        {"a page lower than the screen allows keeps the window's bottom on the screen", screen,
            QRect(100, 700, 800, 150), pagesOf300, QRect(100, 450, 315, 450)},
        {"legacy scrollers add the page's scroller on a short screen", QRect(0, 0, 1440, 300), QRect(100, 0, 800, 300),
            [&](PLMWindowZoomInputs& inputs) {
                pagesOf300(inputs);
                inputs.overlayScrollers = false;
                // The wider page gives 400 + 15 = 415, and the height of 450 is cut to the
                // screen's 300.
                inputs.mainEditor.scaledPaperSize = QSizeF(400, 400);
                inputs.mainEditor.verticalScrollerWidth = 15;
            },
            QRect(100, 0, 415, 300)},
        {"desired width 0: the screen's width", screen, QRect(100, 100, 800, 600),
            [](PLMWindowZoomInputs& inputs) { inputs.desiredEditorWidth = 0; }, QRect(0, 0, 1440, 900)},
        {"side by side without pages, with the binder", screen, QRect(100, 100, 800, 600),
            [](PLMWindowZoomInputs& inputs) {
                inputs.documentSplitType = 2;
                inputs.minEditorAreaWidth = 631;
                inputs.binderWidth = 200;
                inputs.binderDividerThickness = 1;
            },
            QRect(0, 0, 1440, 900)},
        {"running text with both sidebars", screen, QRect(100, 100, 800, 600),
            [](PLMWindowZoomInputs& inputs) {
                // The editors get 620, the width the untouched inputs also give further down.
                // Adding 200 + 1 and 250 + 1 makes 1072, which from x 100 ends at 1172, so the
                // window keeps its x.
                inputs.binderWidth = 200;
                inputs.binderDividerThickness = 1;
                inputs.inspectorWidth = 250;
                inputs.inspectorDividerThickness = 1;
            },
            QRect(100, 0, 620 + 201 + 251, 900)},
        {"a screen at x 1920: the window keeps its place on it", rightScreen, QRect(2000, 50, 700, 600),
            [](PLMWindowZoomInputs&) {}, QRect(2000, 0, 620, 800)},
        {"a screen at x 1920: a window near its right edge moves in", rightScreen, QRect(2900, 50, 290, 600),
            [](PLMWindowZoomInputs& inputs) {
                // The width is 620 + 301 = 921. From x 2900 it would end at 3821, past the
                // screen's right edge at 1920 + 1280 = 3200, so x becomes 2279.
                inputs.binderWidth = 300;
                inputs.binderDividerThickness = 1;
            },
            QRect(3200 - 921, 0, 921, 800)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh inputs for each case, so values set by one arrangement do not reach the next.
        PLMWindowZoomInputs inputs;
        inputs.visibleArea = c.visible;
        inputs.windowFrame = c.window;
        c.arrange(inputs);
        EXPECT_EQ(Split::zoomFrameForDefaultFrame_inputs(c.visible, inputs), c.expected);
    }
}
