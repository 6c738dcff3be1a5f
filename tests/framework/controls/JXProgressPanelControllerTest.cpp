// The modal progress panel of long work: stages of steps drive the bar or the spinner, the title bar comes
// and goes with the label and indicator kept, and nothing it does waits for the clock.

#include "framework/controls/JXProgressPanelController.h"
#include "framework/controls/JXGrayRoundedPanel.h"
#include "framework/controls/JXModalPanelSession.h"
#include "framework/controls/JXProgressIndicator.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

TEST(JXProgressPanelControllerTest, StagesOfStepsFillTheBarAndStagesWithoutStepsSpin)
{
    JXProgressPanelController controller;
    ASSERT_NE(controller.progressPanel(), nullptr);
    EXPECT_EQ(controller.progressLabel()->text(), QStringLiteral("Preparing to sync..."));
    EXPECT_EQ(controller.progressPanel()->windowTitle(), QStringLiteral("Sync with Mobile Versions"));
    controller.setProgressLabelString_showingProgressAsSpinner(QStringLiteral("Checking files..."), true);
    EXPECT_TRUE(controller.isSpinning());
    // These checks use isHidden because the panel is not on screen yet: isVisible would be false
    // for both indicators, while isHidden tells which one was put away.
    EXPECT_FALSE(controller.progressSpinner()->isHidden());
    EXPECT_TRUE(controller.progressBar()->isHidden());

    QElapsedTimer clock;
    clock.start();
    // Beginning the session returns to the caller instead of blocking in a loop, so the work can
    // go on beneath the modal panel.
    controller.showProgressPanelAndBeginModalSession();
    EXPECT_TRUE(controller.isModal());
    // Taken after the panel is shown, so that drawing done for the showing does not count towards
    // the two drawings expected below.
    const int drawnBefore = controller.modalSession().timesDrawn();
    controller.startProgressStageWithDescription_numberOfSteps(QStringLiteral("Copying"), 4);
    EXPECT_FALSE(controller.isSpinning());
    EXPECT_FALSE(controller.progressBar()->isHidden());
    EXPECT_TRUE(controller.progressSpinner()->isHidden());
    EXPECT_EQ(controller.numberOfSteps(), 4);
    EXPECT_EQ(controller.progressBar()->value(), 0);
    QList<int> shown;
    for (int step = 1; step <= 4; ++step) {
        controller.willProcessStep_description(step, QStringLiteral("Item %1").arg(step));
        shown.append(controller.progressBar()->value());
    }
    // The bar shows step / steps × 100 and is set before the step's work: step 1 of 4 already
    // reads 25, and the last one reads 100 before the stage ends.
    EXPECT_EQ(shown, (QList<int> {25, 50, 75, 100}));
    EXPECT_EQ(controller.progressLabel()->text(), QStringLiteral("Item 4"));
    controller.didEndProgressStage();
    EXPECT_EQ(controller.numberOfSteps(), 0);
    // The stage's start and end were drawn whatever the clock said.
    EXPECT_GE(controller.modalSession().timesDrawn(), drawnBefore + 2);

    // No steps: the spinner, the bar left as it was, and no pause at the end.
    controller.startProgressStageWithDescription_numberOfSteps(QStringLiteral("Merging"), 0);
    EXPECT_TRUE(controller.isSpinning());
    EXPECT_EQ(controller.numberOfSteps(), 0);
    // The hidden bar keeps the 100 of the stage before; a stage without steps does not reset it as
    // a stage with steps does.
    EXPECT_EQ(controller.progressBar()->value(), 100);
    // With a step count of 0 there is no fraction to show, so step number 3 must leave the bar
    // alone.
    controller.willProcessStep_description(3, QStringLiteral("Still merging"));
    EXPECT_EQ(controller.progressBar()->value(), 100);
    controller.didEndProgressStage();
    controller.hideProgressPanelAndEndModalSession();
    EXPECT_FALSE(controller.isModal());
    EXPECT_FALSE(controller.progressPanel()->isVisible());
    // The clock has run since before the panel was shown, so the limit covers both stages, their
    // ends and the hiding.
    EXPECT_LT(clock.elapsed(), 1500) << "no call waits";
}

TEST(JXProgressPanelControllerTest, SwitchingTheTitleBarKeepsTheLabelAndIndicator)
{
    JXProgressPanelController controller;
    // The label and spinner pointers are taken once and must hold through both switches, while the
    // panel is asked for again after each.
    QLabel* label = controller.progressLabel();
    JXProgressIndicator* spinner = controller.progressSpinner();
    controller.setProgressLabelString_showingProgressAsSpinner(QStringLiteral("Syncing"), true);
    controller.setPanelShowsTitleBar(true); // unchanged: the same panel
    QWidget* titled = controller.progressPanel();
    EXPECT_NE(dynamic_cast<QDialog*>(titled), nullptr);

    controller.setPanelShowsTitleBar(false);
    auto* rounded = dynamic_cast<JXGrayRoundedPanel*>(controller.progressPanel());
    ASSERT_NE(rounded, nullptr);
    EXPECT_NE(dynamic_cast<JXGrayRoundedPanelContentView*>(rounded->contentView()), nullptr);
    EXPECT_TRUE(rounded->testAttribute(Qt::WA_TranslucentBackground));
    // The rounded panel holds the controls in its content view, the titled one directly. Qt
    // deletes children with their parent, so both have to be moved before a panel they sat in can
    // be destroyed.
    EXPECT_EQ(label->parentWidget(), rounded->contentView());
    EXPECT_EQ(spinner->parentWidget(), rounded->contentView());

    controller.setPanelShowsTitleBar(true);
    EXPECT_NE(dynamic_cast<QDialog*>(controller.progressPanel()), nullptr);
    EXPECT_EQ(controller.progressLabel(), label);
    EXPECT_EQ(label->parentWidget(), controller.progressPanel());
    EXPECT_EQ(spinner->parentWidget(), controller.progressPanel());
    EXPECT_EQ(label->text(), QStringLiteral("Syncing"));
    // Changing a widget's parent hides it until it is shown again, so a switch has to leave the
    // spinner marked as shown when it was in use.
    EXPECT_FALSE(spinner->isHidden());

    // Hiding without a session only hides.
    controller.hideProgressPanelAndEndModalSession();
    EXPECT_FALSE(controller.isModal());
    // The session never began, so hiding the panel must not start one or end one that is not
    // there.
    EXPECT_EQ(controller.modalSession().timesShown(), 0);
}

TEST(JXProgressPanelControllerTest, TheRoundedPanelIsGreyInEachAppearance)
{
    JXGrayRoundedPanelContentView view;
    // The expected value goes through QColor too, because it stores components in 16 bits and
    // reading one back does not give exactly 0.941.
    EXPECT_EQ(view.fillColor().redF(), QColor::fromRgbF(0.941f, 0.941f, 0.941f).redF());
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    view.setPalette(dark);
    // The dark fill is compared with a tolerance that absorbs the same rounding. The palette's
    // window colour alone switches the view to it.
    EXPECT_NEAR(view.fillColor().redF(), 0.18, 0.002);
}

TEST(JXProgressPanelControllerTest, ASpinnerAskedForTwiceStartsOnce)
{
    JXProgressPanelController controller;
    // Starts from the bar, so the next call is a real change and the one after it a repeat.
    controller.setShowsProgressAsSpinner(false);
    EXPECT_FALSE(controller.isSpinning());
    controller.setShowsProgressAsSpinner(true);
    platform::SpinningProgressView* substitute = controller.progressSpinner()->workaroundSpinner();
    ASSERT_NE(substitute, nullptr);
    controller.setShowsProgressAsSpinner(true);
    // The same pointer shows that the repeated request neither replaced nor restarted the
    // substitute.
    EXPECT_EQ(controller.progressSpinner()->workaroundSpinner(), substitute);
    controller.setShowsProgressAsSpinner(false);
    // One stop must be enough after two requests, and a second one must find nothing left to do.
    controller.setShowsProgressAsSpinner(false);
    EXPECT_FALSE(controller.isSpinning());
    EXPECT_EQ(controller.progressSpinner()->workaroundSpinner(), nullptr);
}
