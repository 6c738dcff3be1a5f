// Typing towards a document's target on a display: the footer's target bar fills as words are typed and its
// colour moves from the start colour through amber towards green. Real key events through the window system's
// focus; run by this executable's DisplayRun test on an Xvfb display of its own.

#include "EditorPaneTestSupport.h"

#include "framework/controls/JXProgressBar.h"
#include "support/DisplayRun.h"
#include "support/EventLoopWaiting.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TargetBarOnADisplay : public EditorPaneTest { };

TEST_F(TargetBarOnADisplay, TheFooterBarFillsAndTurnsGreenAsWordsAreTyped)
{
    REQUIRE_DISPLAY_RUN();
    const PLMBinderDocumentPointer loose = item(QStringLiteral("Loose 1"));
    loose->setTargetCount(100);
    pane->setBinderDocuments({loose});
    QWidget* view = pane->view();
    view->setGeometry(40, 40, 700, 500);
    view->show();
    ASSERT_TRUE(
        testtools::waitFor([view] { return view->windowHandle() && view->windowHandle()->isExposed(); }, 20000));
    platform::TextView* text = pane->textView();
    ASSERT_NE(text, nullptr);
    view->activateWindow();
    text->setFocus();
    text->setSelectedRange(platform::Range(text->textStorage()->length(), 0));
    JXProgressBar* bar = pane->targetProgressBar();
    ASSERT_TRUE(testtools::waitFor([bar] { return bar->isVisible(); }, 5000));

    struct Reading {
        double value, fill;
        QColor middle;
    };
    QList<Reading> readings;
    for (int step = 1; step <= 4; ++step) {
        QString words;
        for (int word = 0; word < 25; ++word)
            words += QStringLiteral(" word");
        // The fixture's text has two words already: the last step ends at the target.
        if (step == 4)
            words.chop(10);
        QTest::keyClicks(text, words);
        testtools::waitFor([] { return false; }, 500);
        const QImage picture = bar->grab().toImage();
        const JXProgressBarGeometry parts = bar->geometry();
        readings.append({bar->doubleValue(), parts.fill.width() / bar->width(),
            picture.pixelColor(int(parts.fill.width() / 2), picture.height() / 2)});
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(testtools::screenshotPath(QStringLiteral("target-bar-%1.png").arg(step * 25)));
    }
    // 27, 52, 77 and 100 words of 100.
    const double expected[] = {27, 52, 77, 100};
    for (int step = 0; step < 4; ++step) {
        EXPECT_NEAR(readings[step].value, expected[step], 0.01) << "step " << step;
        EXPECT_NEAR(readings[step].fill, expected[step] / 100, 0.02) << "step " << step;
    }
    // Reddish at a quarter, amber past half, then towards green: red falls, green dominates at the target.
    EXPECT_GT(readings[0].middle.red(), readings[0].middle.green());
    EXPECT_GT(readings[1].middle.green(), readings[0].middle.green());
    EXPECT_LT(readings[3].middle.red(), readings[1].middle.red());
    EXPECT_GT(readings[3].middle.green(), readings[3].middle.red());
    EXPECT_GT(readings[3].middle.green(), readings[3].middle.blue());
}
