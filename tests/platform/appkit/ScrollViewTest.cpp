#include "platform/appkit/ScrollView.h"
#include "platform/appkit/RulerView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <gtest/gtest.h>

using platform::ClipView;
using platform::ScrollView;

namespace {

// A document that paints its overhang in a colour of its own and remembers where it was asked to.
class OverhangDocument : public QWidget, public platform::BackgroundOverhangDrawing {
public:
    QList<QRectF> overhangRects;
    void drawBackgroundOverhangInRect(QPainter& painter, QRectF rect) override
    {
        overhangRects.append(rect);
        painter.fillRect(rect, Qt::green);
    }
};

int framePosts(const QWidget* widget, const std::function<void()>& action)
{
    int count = 0;
    platform::ObserverToken token = platform::observe(
        platform::ViewFrameDidChangeNotification, widget, [&count](const platform::Notification&) { ++count; });
    action();
    return count;
}

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scrollView.resize(400, 300);
        scrollView.show();
        document = new OverhangDocument();
        document->resize(300, 1000);
        scrollView.setDocumentView(document);
        platform::setPostsFrameChangedNotifications(document, true);
        QApplication::processEvents();
    }
    ScrollView scrollView;
    OverhangDocument* document = nullptr;
};

} // namespace

TEST_F(ScrollViewTest, ScrollingMovesTheBoundsNotTheDocumentFrame)
{
    ClipView& clip = *scrollView.contentView();
    EXPECT_EQ(clip.documentFrame(), QRectF(0, 0, 300, 1000));
    // Scrolling posts no frame change of the document; the bar follows the clip view.
    EXPECT_EQ(framePosts(document, [&] { clip.scrollToPoint(QPointF(0, 250)); }), 0);
    EXPECT_EQ(clip.boundsOrigin(), QPointF(0, 250));
    EXPECT_EQ(document->pos(), QPoint(0, -250));
    EXPECT_EQ(clip.documentFrame(), QRectF(0, 0, 300, 1000));
    EXPECT_EQ(scrollView.verticalScrollBar()->value(), 250);
    // Past the end: held at the last position that still fills the clip view.
    clip.scrollToPoint(QPointF(50, 5000));
    EXPECT_EQ(clip.boundsOrigin(), QPointF(0, 1000 - clip.height()));
    // The bar scrolls the clip view.
    scrollView.verticalScrollBar()->setValue(100);
    EXPECT_EQ(clip.boundsOrigin(), QPointF(0, 100));
    // A smaller document pulls the origin back in, and its resize is posted.
    EXPECT_EQ(framePosts(document, [&] { document->resize(300, 200); }), 1);
    EXPECT_EQ(clip.boundsOrigin(), QPointF(0, 0));
}

TEST_F(ScrollViewTest, FractionalScrollPointsLeaveTheDocumentFrameInPlace)
{
    // The view itself stands on whole pixels; the frame must not creep by the rounding, or a caller that
    // keeps asking for the same point (computed from the frame) scrolls on every request.
    ClipView& clip = *scrollView.contentView();
    int scrolls = 0;
    QObject::connect(&clip, &ClipView::boundsDidChange, [&scrolls] { ++scrolls; });
    for (int step = 1; step <= 20; ++step) {
        clip.scrollToPoint(clip.documentFrame().topLeft() + QPointF(0, 100.375));
        EXPECT_EQ(clip.documentFrame().topLeft(), QPointF(0, 0)) << step;
    }
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(clip.boundsOrigin(), QPointF(0, 100.375));
    EXPECT_EQ(document->pos(), QPoint(0, -100));
    // A frame set at a fractional origin is kept as set; a move by someone else is taken as it is.
    clip.setDocumentFrame(QRectF(0, 10.25, 300, 1000));
    EXPECT_EQ(clip.documentFrame(), QRectF(0, 10.25, 300, 1000));
    document->move(0, -50);
    EXPECT_EQ(clip.documentFrame().topLeft(), QPointF(0, 50.375));
}

TEST_F(ScrollViewTest, ScrollBarsHideThemselvesAndRulersAreMargins)
{
    EXPECT_TRUE(scrollView.isVerticalScrollerShown());
    EXPECT_FALSE(scrollView.isHorizontalScrollerShown());
    const double fullWidth = scrollView.contentSize().width();
    document->resize(300, 100);
    QApplication::processEvents();
    EXPECT_FALSE(scrollView.isVerticalScrollerShown());
    EXPECT_EQ(scrollView.contentSize().width(), 400);
    EXPECT_GT(scrollView.contentSize().width(), fullWidth);

    scrollView.setHasHorizontalRuler(true);
    scrollView.setHasVerticalRuler(true);
    EXPECT_EQ(scrollView.shownRuler(Qt::Horizontal), nullptr); // rulers show only while visible
    EXPECT_GE(framePosts(scrollView.contentView(), [&] { scrollView.setRulersVisible(true); }), 1);
    platform::RulerView* top = scrollView.horizontalRulerView();
    platform::RulerView* left = scrollView.verticalRulerView();
    const int thickness = int(top->requiredThickness());
    EXPECT_EQ(scrollView.contentSize(), QSizeF(400 - thickness, 300 - thickness));
    EXPECT_EQ(top->geometry(), QRect(0, 0, 400, thickness));
    EXPECT_EQ(left->geometry(), QRect(0, thickness, thickness, 300 - thickness));
    EXPECT_EQ(scrollView.contentView()->geometry().topLeft(), QPoint(thickness, thickness));
    scrollView.setRulersVisible(false);
    EXPECT_FALSE(top->isVisible());
    EXPECT_EQ(scrollView.contentSize(), QSizeF(400, 300));
}

TEST_F(ScrollViewTest, TheClipViewPaintsItsBackgroundAndAsksTheDocumentForItsOverhang)
{
    document->resize(300, 100);
    scrollView.setBackgroundColor(Qt::red);
    QApplication::processEvents();
    document->overhangRects.clear();
    QImage image(scrollView.size(), QImage::Format_ARGB32);
    scrollView.render(&image);
    // Beside and below the document: its overhang; the document itself draws nothing here.
    EXPECT_EQ(QColor(image.pixel(350, 50)), QColor(Qt::green));
    EXPECT_EQ(QColor(image.pixel(50, 200)), QColor(Qt::green));
    ASSERT_FALSE(document->overhangRects.isEmpty());
    for (const QRectF& rect : std::as_const(document->overhangRects))
        EXPECT_FALSE(rect.intersects(QRectF(0, 0, 300, 100))) << rect.x() << "," << rect.y();
    scrollView.setDocumentView(new QWidget());
    scrollView.contentView()->documentView()->resize(10, 10);
    image.fill(Qt::black);
    scrollView.render(&image);
    EXPECT_EQ(QColor(image.pixel(350, 50)), QColor(Qt::red));
}

// A document thousands of pages long grows or shrinks a little with each line laid out: its scroll bar
// repaints only when its knob moves or changes its size.
TEST_F(ScrollViewTest, TheScrollBarRepaintsOnlyWhenItsKnobChanges)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    QScrollBar* bar = scrollView.verticalScrollBar();
    document->resize(300, 2000000);
    QApplication::processEvents();
    bar->installEventFilter(&counter);
    for (int height : {2000003, 1999990, 2000020}) {
        document->resize(300, height);
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(bar->maximum(), 2000020 - scrollView.contentView()->height());

    scrollView.contentView()->scrollToPoint(QPointF(0, 1000000)); // the knob moves
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
    counter.paints = 0;
    document->resize(300, 900); // the knob grows
    QApplication::processEvents();
    EXPECT_GE(counter.paints, 1);
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesAsLittleAsItCan)
{
    ClipView& clip = *scrollView.contentView();
    scrollView.scrollRectToVisible(document, QRectF(0, 600, 10, 20));
    EXPECT_EQ(clip.boundsOrigin().y(), 620 - clip.height());
    scrollView.scrollRectToVisible(document, QRectF(0, 610, 10, 5));
    EXPECT_EQ(clip.boundsOrigin().y(), 620 - clip.height()); // already showing
    scrollView.scrollRectToVisible(document, QRectF(0, 10, 10, 20));
    EXPECT_EQ(clip.boundsOrigin().y(), 10);
    // A widget deep inside the document finds its scroll view.
    auto* inner = new QWidget(document);
    inner->move(0, 500);
    EXPECT_EQ(platform::enclosingScrollView(inner), &scrollView);
    EXPECT_EQ(platform::enclosingScrollView(&scrollView), nullptr);
}

TEST(RulerViewTest, UnitsAndTheScaleFollowTheClientAndItsScrolling)
{
    EXPECT_EQ(platform::RulerView::defaultMeasurementUnits(QLocale(QLocale::French, QLocale::France)),
        QStringLiteral("Centimeters"));
    EXPECT_EQ(platform::RulerView::defaultMeasurementUnits(QLocale(QLocale::English, QLocale::UnitedStates)),
        QStringLiteral("Inches"));
    EXPECT_DOUBLE_EQ(platform::RulerView::pointsPerUnit("Picas"), 12.0);
    EXPECT_DOUBLE_EQ(platform::RulerView::pointsPerUnit("Centimeters"), 28.35);

    ScrollView scrollView;
    scrollView.resize(400, 300);
    scrollView.setHasHorizontalRuler(true);
    scrollView.setRulersVisible(true);
    scrollView.show();
    auto* document = new QWidget();
    document->resize(800, 1000);
    scrollView.setHasHorizontalScroller(true);
    scrollView.setDocumentView(document);
    platform::RulerView& ruler = *scrollView.horizontalRulerView();
    ruler.setMeasurementUnits("Bogus");
    EXPECT_EQ(ruler.measurementUnits(), platform::RulerView::defaultMeasurementUnits());
    ruler.setMeasurementUnits("Points");
    platform::RulerClient client;
    ruler.setClientView(document, &client);
    EXPECT_DOUBLE_EQ(ruler.rulerPositionForLocation(100), 100);
    scrollView.contentView()->scrollToPoint(QPointF(30, 0));
    EXPECT_DOUBLE_EQ(ruler.rulerPositionForLocation(100), 70);
    EXPECT_DOUBLE_EQ(ruler.locationForRulerPosition(70), 100);
    ruler.setMarkers({{platform::RulerMarkerKind::LeftTab, 100, true, true, QVariant()}});
    const QRectF marker = ruler.rectForMarker(ruler.markers().first());
    EXPECT_EQ(ruler.markerIndexAtPoint(marker.center()), 0);
    EXPECT_FALSE(ruler.markerIndexAtPoint(marker.center() + QPointF(40, 0)).has_value());
}
