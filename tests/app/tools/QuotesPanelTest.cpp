/*
 * Exercises the quotes panel at two levels: a bare view for the quotation list and the text
 * layout, and a controller for showing, closing and drawing the panel around that view. Each
 * showing draws a quotation from the shared random numbers, so seeding them fixes the sequence.
 * Input events are sent straight to the panel widget, so no real pointer or focus change is
 * needed.
 */
#include "app/tools/PLMQuotesPanelController.h"
#include "app/tools/PLMQuotesView.h"
#include "framework/foundation/JXRandom.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace quotespaneltest {

TEST(QuotesPanel, FortyNineEntriesWithSourcesTheFourthInNinePointType)
{
    const QList<PLMQuotesView::Quote> quotes = PLMQuotesView::allQuotes();
    ASSERT_EQ(quotes.size(), 49);
    for (int i = 0; i < quotes.size(); ++i) {
        EXPECT_EQ(quotes.at(i).font.pointSizeF(), i == 3 ? 9.0 : 11.0) << i;
        // Two parts means a single blank line per quotation, between its words and its source; a
        // blank line within the words would give three.
        const QStringList parts = quotes.at(i).string.split(QStringLiteral("\n\n"));
        EXPECT_EQ(parts.size(), 2) << i;
        // value(1) gives an empty string when the part is absent, so a missing source fails here
        // instead of reading out of range.
        EXPECT_FALSE(parts.value(1).trimmed().isEmpty()) << i;
    }
}

TEST(QuotesPanel, TextIsCentredOnTheBandEvenWhenTallerThanIt)
{
    PLMQuotesView view;
    ASSERT_EQ(view.height(), 200);
    for (int index = 0; index < 49; ++index) {
        view.showQuoteAtIndex(index);
        const QRectF rect = view.textRect();
        EXPECT_EQ(rect.left(), 166);
        EXPECT_EQ(rect.width(), 410);
        EXPECT_DOUBLE_EQ(rect.height(), view.currentQuoteHeight());
        EXPECT_NEAR(rect.center().y(), 100, 0.01) << index;
    }
    // A quotation taller than the band runs past it at both edges.
    PLMQuotesView::Quote tall {QString(QStringLiteral("line\n")).repeated(30), QFont()};
    tall.font.setPointSizeF(11);
    // Centred on 100, a text 260 high would run from -30 to 230, past both ends of the 200 high
    // view.
    EXPECT_GT(PLMQuotesView::heightOfQuote(tall), 200);
}

TEST(QuotesPanel, SeededRunsRepeatAndEachShowingDrawsAgain)
{
    PLMQuotesPanelController controller;
    JXSeedRandomNumbers(7);
    QList<int> first;
    for (int i = 0; i < 6; ++i) {
        controller.showWindow();
        first.append(controller.quotesView().currentQuoteIndex());
    }
    // The same controller runs both rounds, so equal lists also need a draw that ignores the
    // quotation left showing.
    JXSeedRandomNumbers(7);
    QList<int> second;
    for (int i = 0; i < 6; ++i) {
        controller.showWindow();
        second.append(controller.quotesView().currentQuoteIndex());
    }
    EXPECT_EQ(first, second);
    EXPECT_GT(QSet<int>(first.begin(), first.end()).size(), 1);
    controller.panel().hide();
}

TEST(QuotesPanel, ClosesOnALeftClickOrDeactivationOnly)
{
    PLMQuotesPanelController controller;
    PLMQuotesPanel& panel = controller.panel();
    controller.showWindow();
    ASSERT_TRUE(panel.isVisible());
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(20, 20));
    QTest::keyClick(&panel, Qt::Key_A);
    QWheelEvent wheel(QPointF(20, 20), panel.mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&panel, &wheel);
    EXPECT_TRUE(panel.isVisible());
    // On the picture, outside the text.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(panel.isVisible());

    controller.showWindow();
    ASSERT_TRUE(panel.isVisible());
    // Sending the event by hand keeps the result independent of how the window system hands out
    // focus.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&panel, &deactivate);
    EXPECT_FALSE(panel.isVisible());
}

TEST(QuotesPanel, DrawsItsOwnShadowAroundThePicture)
{
    PLMQuotesPanelController controller;
    PLMQuotesPanel& panel = controller.panel();
    const int margin = PLMQuotesPanel::ShadowMargin;
    EXPECT_EQ(panel.size(), controller.quotesView().size() + QSize(2 * margin, 2 * margin));
    EXPECT_EQ(controller.quotesView().pos(), QPoint(margin, margin));
    // A grab is in device pixels; scaling back to the panel's size keeps the coordinates below
    // right on a high-density screen.
    const QImage image = panel.grab().toImage().scaled(panel.size());
    const int centre = image.width() / 2;
    // Darker just below the picture than further out, and nothing beyond the margin's corner.
    const int nearAlpha = qAlpha(image.pixel(centre, image.height() - margin + 2));
    const int farAlpha = qAlpha(image.pixel(centre, image.height() - 1));
    EXPECT_GT(nearAlpha, farAlpha);
    EXPECT_GT(nearAlpha, 0);
    EXPECT_LT(qAlpha(image.pixel(0, 0)), 8);
}

} // namespace quotespaneltest
