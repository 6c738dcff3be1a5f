// The format bar of the project window: shown as the project's UI state says, it edits the focused editor's
// text. On a display (xvfb-run, QT_QPA_PLATFORM=xcb, PLM_SCREENSHOT_DIR set) it also leaves pictures of the
// window at three widths.

#include "WindowTestSupport.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/window/PLMWindowFormatBar.h"
#include "framework/styles/JXTextFormatBar.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "support/DisplayRun.h"

#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// Follows the bar through hiding and showing, then through two edits and one undo. The bar has to
// end the first part shown, because the edits use its controls.
TEST_F(ProjectWindowTest, FormatBarFollowsTheUIStateAndEditsTheFocusedText)
{
    openWindow();
    JXTextFormatBarController* bar = controller->formatBarController();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->contentViewShowsTextFormatBar());
    EXPECT_TRUE(controller->sidebars().contentViewShowsTextFormatBar());
    EXPECT_EQ(bar->view()->window(), controller->window());

    controller->formatBar().toggleFormatBar();
    EXPECT_FALSE(controller->sidebars().contentViewShowsTextFormatBar());
    // The toggle must reach the project's stored UI state as well as the window, since a later
    // opening starts from that state.
    EXPECT_FALSE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().showsFormatBar);
    // Hiding takes the bar's view out of the widget tree altogether; the controller and its view
    // live on for the next toggle.
    EXPECT_EQ(bar->view()->parentWidget(), nullptr);
    controller->formatBar().toggleFormatBar();
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().showsFormatBar);

    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
    platform::TextView* view = controller->mainDocumentViewController()->textView();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    // Lets the focus change be delivered, so that the bar takes this view as its first text view.
    QApplication::processEvents();
    ASSERT_EQ(bar->firstTextView(), view);
    view->setSelectedRange(platform::Range(0, 5));
    // The selection was set from code, so the controls are brought up to date explicitly.
    bar->updateControls();
    EXPECT_TRUE(bar->fontSizePopUp()->isEnabled());

    QComboBox& size = *bar->fontSizePopUp();
    size.setCurrentIndex(size.findText(QStringLiteral("24")));
    // The handler is called directly with the combo box as sender, after the entry has been chosen
    // in it.
    bar->changeFont(&size);
    EXPECT_DOUBLE_EQ(view->textStorage()->attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 24);
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Change Font"));
    QApplication::processEvents();

    QComboBox& height = *bar->lineHeightPopUp();
    height.setCurrentIndex(height.findText(QStringLiteral("2.0")));
    bar->changeLineSpacing(&height);
    EXPECT_DOUBLE_EQ(view->textStorage()
                         ->attribute(platform::ParagraphStyleAttributeName, 0)
                         .value<platform::ParagraphStyle>()
                         .lineHeightMultiple(),
        2.0);
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Change Line Spacing"));
    view->undoManager()->undo();
    // One undo must take back the line spacing alone. Were both edits a single step, "Change Font"
    // would be gone as well.
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Change Font"));
}

TEST_F(ProjectWindowTest, FormatBarStaysHiddenWhenTheProjectWasLeftWithout)
{
    // The state is changed through the hook openWindow takes, not afterwards, so the window starts
    // from it.
    openWindow([](PLMMainDocument& project) {
        PLMProjectDisplayPort::of(project).crossPlatformUIStates().showsFormatBar = false;
    });
    // The controller exists even when the bar is hidden.
    ASSERT_NE(controller->formatBarController(), nullptr);
    EXPECT_FALSE(controller->formatBarController()->contentViewShowsTextFormatBar());
    EXPECT_FALSE(controller->sidebars().contentViewShowsTextFormatBar());
}

TEST_F(ProjectWindowTest, FormatBarAtThreeWidthsOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    openWindow();
    controller->mainDocumentViewController()->setBinderDocuments({item(QStringLiteral("s1"))});
    if (platform::TextView* view = controller->mainDocumentViewController()->textView())
        view->setFocus();
    QWidget* window = controller->window();
    for (int width : {1200, 760, 420}) {
        // The narrowest window needs the editors alone.
        if (width < 700) {
            controller->sidebars().toggleBinder(nullptr);
            controller->sidebars().toggleInspector(nullptr);
            QTest::qWait(200);
        }
        window->resize(width, 600);
        QTest::qWait(400);
        const QString name = QStringLiteral("format-bar-%1.png").arg(width);
        EXPECT_TRUE(window->grab().save(QDir(testtools::screenshotFolder()).filePath(name)));
        // Allows 20 pixels over the requested width, so at 420 the window may be up to 440 wide.
        // Wider than that means its contents refuse to shrink.
        EXPECT_LE(window->width(), width + 20);
        EXPECT_LE(controller->formatBarController()->view()->width(), window->width());
    }
}

// The window's format bar on its own: nothing without a holder, the first state from its hook, each change told
// once, and a second set-up leaves the bar that is there.
TEST(WindowFormatBarTest, MadeOnceOverItsHolderAndTellsEachChange)
{
    QList<bool> told;
    bool initially = false;
    // The first hook gives the state to start with, the second hears of changes. Both capture
    // locals declared before the owner, so these outlive it.
    PLMWindowFormatBar owner({[&initially] { return initially; }, [&told](bool shows) { told.append(shows); }});
    owner.setUpFormatBar(nullptr);
    EXPECT_EQ(owner.formatBarController(), nullptr);
    EXPECT_FALSE(owner.showsFormatBar());
    // Without a bar the toggle does nothing, and the change hook stays silent.
    owner.toggleFormatBar();
    EXPECT_TRUE(told.isEmpty());

    QWidget window;
    auto* holder = new QWidget(&window);
    owner.setUpFormatBar(holder);
    JXTextFormatBarController* bar = owner.formatBarController();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->contentView(), holder);
    EXPECT_FALSE(owner.showsFormatBar());

    owner.toggleFormatBar();
    EXPECT_TRUE(owner.showsFormatBar());
    owner.setShowsFormatBar(false);
    EXPECT_FALSE(bar->contentViewShowsTextFormatBar());
    // One entry for each change: true from the toggle, false from setShowsFormatBar. Setting up
    // the bar reported nothing.
    EXPECT_EQ(told, (QList<bool> {true, false}));

    // Now differs from the bar's hidden state, so a second set-up that asked the hook again would
    // show the bar and fail the last check.
    initially = true;
    owner.setUpFormatBar(new QWidget(&window));
    EXPECT_EQ(owner.formatBarController(), bar);
    EXPECT_EQ(bar->contentView(), holder);
    EXPECT_FALSE(owner.showsFormatBar());
}
