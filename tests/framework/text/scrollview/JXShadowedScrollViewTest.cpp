/*
 * Checks how a scroll view places its document, passes on clicks made beside it and paints the
 * area behind it. Centring puts a container between clip view and document, yet the scroll view
 * goes on reporting the document itself, and tests look at both sides of that. Positions follow
 * from the window sizes set in each test, usually 1000 by 600 with a column of 600. Events are
 * processed after resizes so that the layout has settled before it is read. Painting is checked on
 * single pixels, with a different colour for each layer.
 */
#include "framework/text/JXShadowedScrollView.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXCenteringDocumentView.h"
#include "framework/text/JXPagedDocumentView.h"
#include "framework/text/JXRulerView.h"
#include "framework/text/JXShadowedClipView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// A stand-in for the page view: two pages stacked with a gap, drawing nothing itself.
class FakePagedView : public QWidget, public JXPagedDocumentView {
public:
    FakePagedView()
    {
        resize(300, 500);
        // The pages are 200 high and the gap between them runs from 220 to 260. The painting test
        // picks its pixels by these numbers.
        m_pages = {QRectF(20, 20, 260, 200), QRectF(20, 260, 260, 200)};
    }
    const QList<QRectF>& drawingPageRects() const override { return m_pages; }
    QColor pageBackgroundColor() const override { return Qt::white; }
    bool isDrawingRectInsideTextViewPage(QRectF) const override { return false; }
    void scrollToNextPage() override { ++nextPageScrolls; }
    void scrollToPreviousPage() override { }
    int nextPageScrolls = 0;

private:
    QList<QRectF> m_pages;
};

// Returns a view without a parent, so the caller hands it to a scroll view. It is smaller than the
// widths under test, which therefore have to come from the scroll view.
JXBaseTextView* makeText(const QString& text = QStringLiteral("A short text."))
{
    auto* view = new JXBaseTextView();
    view->resize(300, 20);
    view->setString(text);
    return view;
}

class ShadowedScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scrollView.resize(1000, 600);
        scrollView.show();
        QApplication::processEvents();
    }
    QImage rendered()
    {
        // Pending resizes and layout are carried out first, or the picture would show the old
        // arrangement.
        QApplication::processEvents();
        QImage image(scrollView.size(), QImage::Format_ARGB32);
        // Black is none of the colours the tests expect, so an unpainted spot cannot pass for a
        // painted one.
        image.fill(Qt::black);
        scrollView.render(&image);
        return image;
    }
    QRectF frameOf(const QWidget* view) const { return QRectF(view->geometry()); }

    JXShadowedScrollView scrollView;
};

} // namespace

TEST_F(ShadowedScrollViewTest, ACentredFixedWidthTextSitsInTheMiddleOfWhatShows)
{
    JXBaseTextView* text = makeText();
    scrollView.setDocumentView(text);
    scrollView.setUsesFixedDocumentWidth(true);
    scrollView.setFixedDocumentWidth(600);
    scrollView.setCentersContent(true);
    ASSERT_EQ(scrollView.contentSize().width(), 1000);
    // The left edge is (1000 - 600) / 2 = 200, and the height has grown from 20 to the visible
    // 600.
    EXPECT_EQ(frameOf(text), QRectF(200, 0, 600, 600)); // at least as tall as what shows
    EXPECT_TRUE(text->isFixedWidthAndCentered());
    JXCenteringDocumentView* centering = scrollView.centeringView();
    ASSERT_NE(centering, nullptr);
    // The container is not reported as the document, so callers need not know that centring is on.
    EXPECT_EQ(scrollView.documentView(), text);
    EXPECT_EQ(centering->size(), QSize(1000, 600));

    // A 40-point vertical ruler takes its width off the visible area: round((960 - 40 - 600) / 2) = 160.
    scrollView.resize(960, 600);
    scrollView.setHasVerticalRuler(true);
    scrollView.verticalRulerView()->setRuleThickness(28);
    // The ruler's full thickness is the rule plus the space for markers, 28 + 12 = 40.
    scrollView.verticalRulerView()->setReservedThicknessForMarkers(12);
    scrollView.setRulersVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(scrollView.contentSize().width(), 920);
    EXPECT_EQ(text->x(), 160);

    // A clip view narrower than the fixed width: the text takes what there is and follows it.
    scrollView.setRulersVisible(false);
    scrollView.resize(500, 600);
    QApplication::processEvents();
    EXPECT_EQ(text->x(), 0);
    EXPECT_EQ(text->width(), 500);
    // Narrowed a second time, to show that the text goes on following and was not fitted just
    // once.
    scrollView.resize(450, 600);
    QApplication::processEvents();
    EXPECT_EQ(text->width(), 450);
    // The setting of 600 must not be overwritten by the narrower widths, since it applies again as
    // soon as there is room.
    scrollView.resize(1000, 600);
    QApplication::processEvents();
    EXPECT_EQ(frameOf(text), QRectF(200, 0, 600, 600));
}

TEST_F(ShadowedScrollViewTest, AViewThatDoesNotGrowIsCentredBothWays)
{
    // A plain widget keeps its own size, where a text view would be stretched to the visible
    // height.
    auto* box = new QWidget();
    box->resize(400, 500);
    scrollView.resize(1000, 800);
    QApplication::processEvents();
    scrollView.setDocumentView(box);
    scrollView.setCentersContent(true);
    // The left edge is (1000 - 400) / 2 = 300 and the top (800 - 500) / 2 = 150.
    EXPECT_EQ(frameOf(box), QRectF(300, 150, 400, 500));
    EXPECT_EQ(scrollView.centeringView()->size(), QSize(1000, 800));
    // Taller than what shows: at the top, and the container follows it.
    box->resize(400, 1200);
    QApplication::processEvents();
    // Centring 1200 in 800 would give -200 and put the top out of reach, so the position stops at
    // 0.
    EXPECT_EQ(box->y(), 0);
    EXPECT_EQ(scrollView.centeringView()->height(), 1200);
}

TEST_F(ShadowedScrollViewTest, CentringSwitchesOnceAndTheWidthSettingsHaveTheirRules)
{
    JXBaseTextView* text = makeText();
    scrollView.setDocumentView(text);
    scrollView.setCentersContent(true);
    // Kept to compare addresses: a second switch to the same value must not wrap the container in
    // another one.
    JXCenteringDocumentView* first = scrollView.centeringView();
    scrollView.setCentersContent(true);
    EXPECT_EQ(scrollView.centeringView(), first); // wrapped once
    EXPECT_EQ(text->parentWidget(), first);

    scrollView.setCentersContent(false);
    EXPECT_EQ(scrollView.centeringView(), nullptr);
    // Asked of the clip view, which holds the text directly again once the container is gone.
    EXPECT_EQ(scrollView.contentView()->documentView(), text);
    EXPECT_EQ(text->x(), 0);
    EXPECT_FALSE(text->isFixedWidthAndCentered());

    scrollView.setFixedDocumentWidth(5);
    // A width of 5 is below the limit and gives the default of 490, while 10 is the smallest width
    // taken as it is.
    EXPECT_EQ(scrollView.fixedDocumentWidth(), 490);
    scrollView.setFixedDocumentWidth(10);
    EXPECT_EQ(scrollView.fixedDocumentWidth(), 10);

    // Fixed width without centring: the text keeps its place at the left; only then is the overhang
    // restricted to its width.
    scrollView.setFixedDocumentWidth(600);
    scrollView.setUsesFixedDocumentWidth(true);
    EXPECT_EQ(frameOf(text).left(), 0);
    EXPECT_EQ(text->width(), 600);
    EXPECT_TRUE(scrollView.jxRestrictsBackgroundOverhangDrawingToDocumentWidth());
    QScrollArea plain;
    // Any other scroll area passed to the static form is answered with false.
    EXPECT_FALSE(JXScrollViewFixedWidthFixes::jxRestrictsBackgroundOverhangDrawingToDocumentWidth(&plain));
    EXPECT_TRUE(JXScrollViewFixedWidthFixes::jxRestrictsBackgroundOverhangDrawingToDocumentWidth(&scrollView));
    scrollView.setCentersContent(true);
    // With centring on, the fixed width is still set but the restriction no longer applies.
    EXPECT_FALSE(scrollView.jxRestrictsBackgroundOverhangDrawingToDocumentWidth());

    // A new clip view keeps the document and centring and starts its own settings afresh.
    scrollView.setDrawsShadow(true);
    // Shadows and the fixed width are both on at this point, so finding them off afterwards shows
    // that they went with the old clip view.
    scrollView.replaceClipView();
    EXPECT_TRUE(scrollView.centersContent());
    EXPECT_FALSE(scrollView.drawsShadow());
    EXPECT_FALSE(scrollView.usesFixedDocumentWidth());
    EXPECT_EQ(scrollView.documentView(), text);
}

TEST_F(ShadowedScrollViewTest, ClickingBesideTheTextPutsTheCaretInIt)
{
    const QString line = QStringLiteral("Margin clicks land here.");
    JXBaseTextView* text = makeText(line + "\nSecond line.");
    scrollView.setDocumentView(text);
    scrollView.setUsesFixedDocumentWidth(true);
    scrollView.setFixedDocumentWidth(600);
    QApplication::processEvents();
    auto click = [](QWidget* target, QPointF point) {
        // Both events go straight to the given widget without Qt looking for the one under the
        // pointer, so a test decides which widget has to forward the click.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, target->mapToGlobal(point), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    };
    // Right of the fixed-width text, on its first line: the end of that line.
    click(scrollView.contentView(), QPointF(900, 5));
    EXPECT_TRUE(text->hasFocus());
    // The caret stands before the line feed, not at the start of the second line.
    EXPECT_EQ(text->selectedRange(), platform::Range(line.size(), 0));
    // Centred: left of the column, on the first line: its start.
    scrollView.setCentersContent(true);
    // Moves the caret away first, so that position 0 can come only from the click.
    text->setSelectedRange(platform::Range(5, 0));
    // The column begins at 200, so 50 lies in the left margin, which now belongs to the container.
    click(scrollView.centeringView(), QPointF(50, 5));
    EXPECT_EQ(text->selectedRange(), platform::Range(0, 0));
}

TEST_F(ShadowedScrollViewTest, TheClipViewPaintsTheColumnThePagesAndTheirShadows)
{
    scrollView.setBackgroundColor(QColor(40, 60, 80));
    JXBaseTextView* text = makeText();
    text->setBackgroundColor(QColor(250, 240, 220));
    scrollView.setDocumentView(text);
    scrollView.setUsesFixedDocumentWidth(true);
    scrollView.setFixedDocumentWidth(600);
    QImage image = rendered();
    // The column is 600 wide at the left, so 300 lies in it and the 800 checked next lies beside
    // it.
    EXPECT_EQ(QColor(image.pixel(300, 550)), QColor(250, 240, 220)); // the text column, under the text too
    EXPECT_EQ(QColor(image.pixel(800, 300)), QColor(40, 60, 80));

    // Pages of a paged view get paper and, with shadows on, a darker edge below.
    auto* pages = new FakePagedView();
    scrollView.setUsesFixedDocumentWidth(false);
    scrollView.setDocumentView(pages);
    scrollView.setCentersContent(true);
    // The pages view is 300 wide: (1000 - 300) / 2 = 350.
    ASSERT_EQ(pages->x(), 350);
    image = rendered();
    const int pageLeft = 350 + 20;
    const int pageTop = pages->y() + 20;
    // The view draws nothing itself, so this white is painted by the clip view from the page
    // rectangles.
    EXPECT_EQ(QColor(image.pixel(pageLeft + 100, pageTop + 100)), QColor(Qt::white));
    // The first page is 200 high and the next begins 240 below its top, so 230 is between them.
    EXPECT_EQ(QColor(image.pixel(pageLeft + 100, pageTop + 230)), QColor(40, 60, 80)); // the gap
    scrollView.setDrawsShadow(true);
    image = rendered();
    // Four points below the page's lower edge, where the background must now be darker.
    const QColor shadowed(image.pixel(pageLeft + 100, pageTop + 204));
    EXPECT_LT(shadowed.value(), QColor(40, 60, 80).value());
    // Well to the left of the page, where the shadow must have faded out.
    EXPECT_EQ(QColor(image.pixel(pageLeft - 60, pageTop + 100)), QColor(40, 60, 80));

    // A centred view that is neither text nor pages: its background follows its own frame (it was drawn
    // twice as far in).
    auto* plain = new QWidget();
    plain->resize(200, 100);
    plain->setPalette(QPalette(QColor(10, 200, 10)));
    scrollView.setDrawsShadow(false);
    scrollView.setDocumentView(plain);
    ASSERT_EQ(plain->x(), 400);
    image = rendered();
    // Read back from the palette, because Qt works out the base colour itself from the single
    // colour given.
    const QColor base = plain->palette().color(QPalette::Base);
    // The view covers 400 to 600, so 410 is just inside it.
    EXPECT_EQ(QColor(image.pixel(410, plain->y() + 50)), base);
    // Doubling the offset of 400 would paint the background from 800 on, and 810 would then show
    // it.
    EXPECT_EQ(QColor(image.pixel(810, plain->y() + 50)), QColor(40, 60, 80));
}

TEST_F(ShadowedScrollViewTest, TheCornerTakesItsColourOnlyBetweenTwoBars)
{
    auto* big = new QWidget();
    // Larger than the visible area both ways, so that both bars are needed.
    big->resize(2000, 2000);
    scrollView.setDocumentView(big);
    scrollView.setScrollersCornerColor(Qt::magenta);
    scrollView.setHasHorizontalScroller(true);
    QApplication::processEvents();
    ASSERT_TRUE(scrollView.isVerticalScrollerShown() && scrollView.isHorizontalScrollerShown());
    const QRectF corner = scrollView.scrollersCornerFillRect();
    const QRectF horizontal = scrollView.horizontalScrollerFrame();
    // The corner begins where the horizontal bar ends, as wide as the vertical bar and as high as
    // the horizontal one.
    EXPECT_EQ(corner,
        QRectF(horizontal.right(), horizontal.y(), scrollView.verticalScrollerFrame().width(), horizontal.height()));
    const QImage image = rendered();
    EXPECT_EQ(QColor(image.pixel(corner.center().toPoint())), QColor(Qt::magenta));
    scrollView.setHasHorizontalScroller(false);
    QApplication::processEvents();
    // With one bar there is no corner left to fill, and the rectangle is null.
    EXPECT_TRUE(scrollView.scrollersCornerFillRect().isNull());
}

namespace {

// Counts what reaches a view; the contextual menu is only counted, never opened.
class DeliveryCounter : public QObject {
public:
    // An event filter sees events before the view does, so a press is counted even if the view
    // goes on to ignore it.
    explicit DeliveryCounter(QWidget* view) { view->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        if (event->type() == QEvent::ContextMenu) {
            ++menus;
            // Stops the event here, as an opened menu would wait for input and hold up the test.
            return true;
        }
        // Presses go on to the view, so that Qt's handing them back to the parents takes place as
        // in use.
        return false;
    }
    int presses = 0;
    int menus = 0;
};

} // namespace

TEST_F(ShadowedScrollViewTest, ARightClickReachesTheTextOnceAndAsksForItsMenu)
{
    // Qt hands a press the text ignores back to its parents, which forward clicks beside the text to it.
    struct Case {
        const char* name;
        bool centred;
        bool onTheText;
    };
    for (const Case& test : {Case {"centred, on the text", true, true}, Case {"centred, beside it", true, false},
             Case {"fixed width, on the text", false, true}, Case {"fixed width, beside it", false, false}}) {
        SCOPED_TRACE(test.name);
        // A scroll view of its own for each case, so that no setting is left from the one before.
        JXShadowedScrollView view;
        view.resize(1000, 600);
        view.show();
        JXBaseTextView* text = makeText(QStringLiteral("Right-click me."));
        view.setDocumentView(text);
        view.setUsesFixedDocumentWidth(true);
        view.setFixedDocumentWidth(600);
        view.setCentersContent(test.centred);
        QApplication::processEvents();
        // Declared after the scroll view and so destroyed before the text it watches.
        DeliveryCounter counter(text);
        // The widget that lies under the point in each case: the text, the container when centred,
        // or else the clip view.
        QWidget* receiver = test.onTheText ? static_cast<QWidget*>(text)
            : test.centred                 ? static_cast<QWidget*>(view.centeringView())
                                           : view.contentView();
        // Beside the text means 20 points past its right edge, converted to the receiver's
        // coordinates. mapTo needs the receiver to be an ancestor of the text, which both other
        // receivers are.
        const QPoint point = test.onTheText ? QPoint(5, 5) : text->mapTo(receiver, QPoint(text->width() + 20, 5));
        QMouseEvent press(QEvent::MouseButtonPress, point, receiver->mapToGlobal(point), Qt::RightButton,
            Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(receiver, &press);
        // Exactly one: zero would mean that a click beside the text is lost, and two that a press
        // the text ignored was forwarded to it again.
        EXPECT_EQ(counter.presses, 1);
        // Sent separately, because a press made by hand is not followed by the menu event that the
        // window system would cause.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, point, receiver->mapToGlobal(point));
        QApplication::sendEvent(receiver, &menu);
        EXPECT_EQ(counter.menus, 1);
    }
}
