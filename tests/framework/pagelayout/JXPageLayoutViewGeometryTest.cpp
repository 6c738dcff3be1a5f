/*
 * Checks where the page view puts its pages, text areas, margins and paper rectangles, and that a
 * mouse press reaches a page's text. Each test makes its own view, changes settings or pages, and
 * compares what the view reports with values worked out from the page size, the margins and the
 * gap between pages. Later steps in a test build on the settings left by earlier ones, so their
 * order matters.
 */
#include "PageLayoutTestSupport.h"

#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using platform::TextView;
using namespace pagelayouttest;

namespace {

constexpr double W = 612;
constexpr double H = 792;

QList<QRectF> pageFrames(const JXPageLayoutView& view)
{
    QList<QRectF> frames;
    for (const TextView* textView : view.textViews())
        frames.append(view.pageFrameForTextView(textView));
    return frames;
}

} // namespace

TEST(JXPageLayoutViewGeometryTest, ANewViewHasOnePageWithItsTextAreaInsideTheMargins)
{
    JXPageLayoutView view;
    EXPECT_EQ(view.realPageCount(), 1u);
    ASSERT_EQ(view.textViews().size(), 1);
    const TextView* first = view.firstTextView();
    EXPECT_EQ(QSizeF(first->geometry().size()), view.fullPageTextViewSize());
    // Margins of 20: 15 left and right (the container's padding adds 5 at each line end), 20 top and bottom;
    // the text view reaches one point into the top and bottom margins, which its inset takes back.
    EXPECT_EQ(view.leftMargin(), 15);
    EXPECT_EQ(view.topMargin(), 20);
    EXPECT_EQ(QRectF(first->geometry()), QRectF(15, 19, W - 30, H - 38));
    EXPECT_EQ(first->textContainer()->size(), QSizeF(W - 30, H - 40));
    EXPECT_EQ(view.pageFrameForTextView(first), QRectF(0, 0, W, H));
    EXPECT_EQ(view.frameRect(), QRectF(0, 0, W, H));
    EXPECT_EQ(view.pageInsetAccountingForPadding(), QSizeF(15, 20));
}

TEST(JXPageLayoutViewGeometryTest, NewPagesStandInAColumnInFacingPairsRightToLeftOrSideBySide)
{
    // The origin takes the page count as well as the index because in the vertical layout a page's
    // place depends on how many pages follow it.
    struct Layout {
        const char* name;
        bool facing;
        bool rightToLeft;
        qint64 orientation;
        // Where page i of count pages stands.
        std::function<QPointF(int i, int count)> origin;
        std::function<QSizeF(int count)> frameSize;
    };
    // Neighbouring pages stand one point apart, hence the steps of W + 1 and H + 1. Facing, index
    // 3 is at (613, 793): odd, so in the right column, and 3 / 2 = 1 row down. Vertical with three
    // pages, index 0 is at 2 * 613 = 1226 and index 2 at 0.
    const Layout layouts[] = {
        {"column", false, false, 0, [](int i, int) { return QPointF(0, i * (H + 1)); },
            [](int n) { return QSizeF(W, H + (n - 1) * (H + 1)); }},
        {"facing", true, false, 0, [](int i, int) { return QPointF(i % 2 ? W + 1 : 0, (i / 2) * (H + 1)); },
            [](int n) { return QSizeF(2 * W + 1, H + ((n - 1) / 2) * (H + 1)); }},
        {"right to left", true, true, 0, [](int i, int) { return QPointF(i % 2 ? 0 : W + 1, (i / 2) * (H + 1)); },
            [](int n) { return QSizeF(2 * W + 1, H + ((n - 1) / 2) * (H + 1)); }},
        {"vertical", false, false, 1, [](int i, int n) { return QPointF((n - 1 - i) * (W + 1), 0); },
            [](int n) { return QSizeF(W + (n - 1) * (W + 1), H); }},
    };
    for (const Layout& layout : layouts) {
        JXPageLayoutView view;
        view.setUsesFacingPages(layout.facing);
        view.setUsesRightToLeftLayout(layout.rightToLeft);
        view.setLayoutOrientation(layout.orientation);
        // One view grows through all five counts, so each round also checks that the earlier pages
        // moved where they had to. Count 1 is the page a new view starts with; the facing layouts
        // are two pages wide even then.
        for (int count = 1; count <= 5; ++count) {
            SCOPED_TRACE(testing::Message() << layout.name << ", " << count << " pages");
            if (count > 1)
                view.addPage();
            EXPECT_EQ(view.realPageCount(), quint64(count));
            const QList<QRectF> frames = pageFrames(view);
            ASSERT_EQ(frames.size(), count);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(frames.at(i), QRectF(layout.origin(i, count), QSizeF(W, H))) << "page " << i + 1;
            EXPECT_EQ(view.frameRect().size(), layout.frameSize(count));
            EXPECT_EQ(view.size(), layout.frameSize(count).toSize());
        }
        // Removing a page puts the others back where they stood with one page fewer.
        view.removePage();
        // In the vertical layout the removal moves each remaining page left by 613: page 1 goes
        // from 2452 back to 1839.
        const QList<QRectF> frames = pageFrames(view);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(frames.at(i), QRectF(layout.origin(i, 4), QSizeF(W, H))) << layout.name << " page " << i + 1;
    }
}

TEST(JXPageLayoutViewGeometryTest, MarginsPaddingTrimInsetsAndRoundings)
{
    JXPageLayoutView view;
    view.setTrimInsets(QMarginsF(4, 3, 6, 5)); // left, top, right, bottom
    EXPECT_EQ(view.leftMargin(), 20 - 5 + 4);
    EXPECT_EQ(view.rightMargin(), 20 - 5 + 6);
    EXPECT_EQ(view.topMargin(), 20 + 3);
    EXPECT_EQ(view.bottomMargin(), 20 + 5);
    // The trim insets push the text frame further in: 20 - 5 + 4 = 19 from the left and 20 + 3 - 1
    // = 22 from the top, where one point reaches into the margin. That leaves 572 by 746.
    EXPECT_EQ(view.textViewFrameForPageFrame_atPageNumber(QRectF(0, 0, W, H), 1),
        QRectF(19, 22, W - 19 - 21, H - (23 + 25 - 2)));

    struct Rounding {
        double padding;
        double stored;
    };
    for (const Rounding& r : {Rounding {2.5, 3}, Rounding {2.4, 2}, Rounding {1.0, 1}, Rounding {9.6, 10}}) {
        view.setPageSeparationPadding(r.padding);
        EXPECT_EQ(view.pageSeparationPadding(), r.stored) << r.padding;
    }
    view.setPageInset(QSizeF(30.5, 12.4));
    EXPECT_EQ(view.pageInset(), QSizeF(31, 12));

    view.setPageSize(QSizeF(500.5, 700.4));
    EXPECT_EQ(view.pageSize(), QSizeF(501, 700));

    // Print settings decide the page size: the paper's width rounded, its height as it is; margins follow.
    platform::PrintInfo printInfo;
    printInfo.setPaperSize(QSizeF(595.3, 841.9));
    printInfo.setLeftMargin(50);
    printInfo.setRightMargin(40);
    printInfo.setTopMargin(60);
    printInfo.setBottomMargin(70);
    printInfo.setScalingFactor(0.5);
    // Cleared so that the margins checked next come from the print settings alone: 50 - 5 = 45
    // left, 40 - 5 = 35 right, and 60 at the top, where no padding is taken off.
    view.setTrimInsets(QMarginsF());
    view.setPrintInfo(printInfo);
    EXPECT_EQ(view.pageSize(), QSizeF(595, 841.9));
    EXPECT_EQ(view.printInfo()->scalingFactor(), 1.0);
    EXPECT_EQ(view.leftMargin(), 45);
    EXPECT_EQ(view.rightMargin(), 35);
    EXPECT_EQ(view.topMargin(), 60);
    // While print settings are in force, neither a page size nor an inset set by hand changes the
    // paper or the margins.
    view.setPageSize(QSizeF(300, 300));
    EXPECT_EQ(view.pageSize(), QSizeF(595, 841.9));
    view.setPageInset(QSizeF(10, 10));
    EXPECT_EQ(view.pageSize(), QSizeF(595, 841.9));
    EXPECT_EQ(view.leftMargin(), 45);
    // Without print settings the size returns to the default, not to the 501 by 700 or 300 by 300
    // set before.
    view.setPrintInfo(std::nullopt);
    EXPECT_EQ(view.pageSize(), QSizeF(W, H));
}

TEST(JXPageLayoutViewGeometryTest, AShortenedPageKeepsItsFullPageFrame)
{
    JXPageLayoutView view;
    view.addPage();
    TextView* second = view.textViews().at(1);
    const QRectF full = view.pageFrameForTextView(second);
    // Only the bottom edge moves, so a page frame derived from the text view's current height
    // would come out 200 points too short.
    second->setGeometry(second->geometry().adjusted(0, 0, 0, -200));
    EXPECT_EQ(view.pageFrameForTextView(second), full);
    // With no text view the result is an empty rectangle grown by the text area's distance from
    // the page edges: 2 * 15 = 30 wide and 2 * 19 = 38 high.
    EXPECT_EQ(view.pageFrameForTextView(nullptr), QRectF(-15, -19, 30, 38));
}

TEST(JXPageLayoutViewGeometryTest, PaperRectanglesFollowThePadding)
{
    JXPageLayoutView view;
    view.setUsesFacingPages(true);
    view.addPage();
    view.addPage();
    // Pages touching: one rectangle for all, widened for the empty partner of page 3.
    ASSERT_EQ(view.drawingPageRects().size(), 1);
    EXPECT_EQ(view.drawingPageRects().first(), QRectF(0, 0, 2 * W + 1, 2 * H + 1));

    view.setPageSeparationPadding(10);
    view.addPage();
    view.addPage();
    // Pages apart: one rectangle per spread.
    ASSERT_EQ(view.drawingPageRects().size(), 2);
    EXPECT_EQ(view.drawingPageRects().at(1), QRectF(0, H + 10, 2 * W + 1, H));
    // A rectangle starting at (10, 10) counts as inside although the text area starts at (15, 19);
    // one starting at the page's own corner does not.
    EXPECT_TRUE(view.isDrawingRectInsideTextViewPage(QRectF(10, 10, 100, 100)));
    EXPECT_FALSE(view.isDrawingRectInsideTextViewPage(QRectF(0, 0, 100, 100)));
}

// Each page added brings its own rectangle to those of the pages before: the same as all of them made anew.
TEST(JXPageLayoutViewGeometryTest, PagesAddedOneByOneHaveTheRectanglesOfAllPagesMadeAnew)
{
    struct Case {
        bool facing;
        bool rightToLeft;
        double padding;
    };
    for (const Case& c :
        {Case {false, false, 10}, Case {true, false, 10}, Case {true, true, 10}, Case {true, false, 0}}) {
        JXPageLayoutView view;
        view.setUsesFacingPages(c.facing);
        view.setUsesRightToLeftLayout(c.rightToLeft);
        view.setPageSeparationPadding(c.padding);
        for (int page = 2; page <= 7; ++page) {
            view.addPage();
            const QList<QRectF> added = view.drawingPageRects();
            // The list above is a copy taken before the rebuild, so the two ways of making the
            // rectangles can be compared. The next round adds its page to the rebuilt list.
            view.rebuildDrawingPageRects();
            EXPECT_EQ(added, view.drawingPageRects()) << "facing " << c.facing << ", right to left " << c.rightToLeft
                                                      << ", padding " << c.padding << ", pages " << page;
        }
    }
}

TEST(JXPageLayoutViewGeometryTest, ARightClickOnAPageReachesItsTextOnce)
{
    // The text ignores the right button and Qt hands the press back to the page view, which forwards presses
    // on a page to its text.
    JXPageLayoutView view;
    view.show();
    TextView* text = view.firstTextView();
    int presses = 0;
    // Counts presses on their way to the text view. Returning false lets them go on, so the text
    // view still gets to ignore them.
    struct Counter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &presses;
    text->installEventFilter(&counter);
    // The press starts once on the text and once in the margin, at (5, 5). The first must not be
    // forwarded again when it comes back to the page view, or the count would be 2; the second
    // must be forwarded, or it would stay 0.
    for (QWidget* receiver : {static_cast<QWidget*>(text), static_cast<QWidget*>(&view)}) {
        presses = 0;
        const QPoint point = receiver == text ? QPoint(10, 10) : QPoint(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, point, receiver->mapToGlobal(point), Qt::RightButton,
            Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &press);
        EXPECT_EQ(presses, 1);
    }
}
