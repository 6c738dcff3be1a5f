// The loading view of a joined text: where its spinner and label stand, and one of each however often the
// progress is switched on.
#include "app/texteditor/PLMTextLoadingView.h"

#include <QLabel>
#include <gtest/gtest.h>

// Resizes loading views and compares the frames they compute with expected numbers, then switches
// progress on and off on one view. Spinner (16), gap (5) and label (140) form a row 161 wide that
// is centred in the text area: (800 - 161) / 2 = 319.5 in the whole view, and (500 - 161) / 2 =
// 169.5 when a fixed width of 500 is not centred.
TEST(TextLoadingView, ProgressStandsCentredOverTheTextArea)
{
    struct Case {
        bool fixedWidth;
        bool centred;
        double spinnerX;
    };
    for (const Case& c : {Case {false, false, 319.5}, Case {true, true, 319.5}, Case {true, false, 169.5}}) {
        PLMTextLoadingView view;
        view.resize(800, 600);
        view.setUsesFixedWidth(c.fixedWidth);
        view.setCentersFixedWidth(c.centred);
        view.setPaperWidth(500);
        const QRectF spinner = view.progressIndicatorFrame();
        EXPECT_DOUBLE_EQ(spinner.x(), c.spinnerX) << c.fixedWidth << c.centred;
        EXPECT_NEAR(spinner.y(), 191.67, 0.01);
        EXPECT_EQ(spinner.size(), QSizeF(16, 16));
        const QRectF label = view.textFieldFrame();
        EXPECT_DOUBLE_EQ(label.x(), c.spinnerX + 21);
        EXPECT_NEAR(label.y(), 186.67, 0.01);
        EXPECT_EQ(label.size(), QSizeF(140, 25));
    }
}

TEST(TextLoadingView, ShowingTwiceMakesOneSpinnerAndFollowsResizes)
{
    PLMTextLoadingView view;
    view.resize(800, 600);
    view.show();
    EXPECT_FALSE(view.isShowingProgress());
    view.setShowProgress(true);
    view.setShowProgress(true);
    EXPECT_TRUE(view.isShowingProgress());
    EXPECT_EQ(view.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(view.textField()->text(), QStringLiteral("Loading text..."));
    view.resize(400, 300);
    // The spinner widget must have moved with the resize: its geometry is compared with a frame
    // computed afresh for 400 x 300.
    EXPECT_EQ(view.progressIndicator()->geometry(), view.progressIndicatorFrame().toRect());
    view.setUsesPageView(true);
    EXPECT_TRUE(view.usesPageView());
    view.setShowProgress(false);
    EXPECT_FALSE(view.isShowingProgress());
    // Switching progress off leaves the label among the view's children.
    EXPECT_EQ(view.findChildren<QLabel*>().size(), 1);
}
