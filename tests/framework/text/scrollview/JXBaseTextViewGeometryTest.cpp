/*
 * Checks measurements that are hard to judge by eye: ruler snapping, zoomed minimum heights, caret
 * shapes, line rectangles and ruler painting. Tests that need a page put a 600-point text view in
 * a centring scroll view with rulers, and the others use a bare view or ruler. Expected positions
 * are mostly derived from the layout manager's own fragments, so they do not depend on how high a
 * font happens to be. Tests of repainting first render a widget to clear its marked region, then
 * look at what a single call marks again.
 */
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManagerAdditions.h"
#include "framework/text/JXPagedDocumentView.h"
#include "framework/text/JXRulerView.h"
#include "framework/text/JXShadowedScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

using platform::ParagraphStyle;
using platform::Range;

namespace {

JXShadowedScrollView::RulerFactory jxRulers()
{
    // Makes JXRulerView for either orientation, which the tab test relies on when it casts the
    // ruler.
    return [](platform::ScrollView& scrollView, Qt::Orientation orientation) -> platform::RulerView* {
        return new JXRulerView(&scrollView, orientation);
    };
}

// A text whose lines are as tall as the paragraph style's minimum line height, whatever font draws it.
platform::AttributedString textWithLineHeight(
    const QString& string, double minimumLineHeight, double multiple, double lineSpacing)
{
    // The tests use two settings: 14, 0, 6 gives fragments 20 high, the spacing added to the
    // minimum, and 30, 2, 0 gives fragments 30 high, where the minimum decides.
    ParagraphStyle style;
    style.setMinimumLineHeight(minimumLineHeight);
    style.setLineHeightMultiple(multiple);
    style.setLineSpacing(lineSpacing);
    return platform::AttributedString(string,
        {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)},
            {platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 10)}});
}

// Keeps handling events for at least the given time. A plain sleep would hold up the delayed work,
// such as timers, that the caller is waiting to see.
void waitFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class EditorPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before a test shows the rulers, so that the scroll view makes them with this
        // factory.
        scrollView.setRulerFactory(jxRulers());
        scrollView.resize(800, 300);
        scrollView.show();
        textView = new JXBaseTextView();
        textView->resize(600, 100);
        // The text view then belongs to the scroll view's widget tree and is not deleted here.
        scrollView.setDocumentView(textView);
        scrollView.setUsesFixedDocumentWidth(true);
        scrollView.setFixedDocumentWidth(600);
        scrollView.setCentersContent(true);
        // Lets the pending resize and show events take effect before a test measures anything.
        QApplication::processEvents();
    }
    JXShadowedScrollView scrollView;
    JXBaseTextView* textView = nullptr;
};

} // namespace

TEST(JXBaseTextViewRulerSnapping, MarkersSnapToTheUnitGrid)
{
    struct Case {
        const char* units;
        double proposedBeyondOffset;
        double snappedBeyondOffset;
    };
    for (const Case& c : {Case {"Centimeters", 4.0, 2.835}, Case {"Inches", 3.4, 4.5}, Case {"Picas", 2.2, 1.5},
             Case {"Points", 7.6, 8.0}, Case {"Cubits", 7.4, 7.0}, Case {"centimeters", 1.5, 2.835}}) {
        // The grid starts at the offset and not at zero. For 4.0 the result is 17 + 2.835 =
        // 19.835, whereas steps counted from zero would give 7 × 2.835 = 19.845, which the
        // tolerance rejects.
        const double offset = 5 + 12;
        EXPECT_NEAR(JXBaseTextView::snappedRulerLocation(offset + c.proposedBeyondOffset, offset, c.units),
            offset + c.snappedBeyondOffset, 1e-9)
            << c.units;
    }
}

TEST_F(EditorPageTest, ADraggedTabSnapsUnlessShiftIsHeld)
{
    ParagraphStyle style;
    style.setTabStops({platform::TextTab(platform::TextTab::Type::Left, 50)});
    textView->setAttributedString(platform::AttributedString(
        QStringLiteral("Tabbed\ttext."), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
    textView->setFocus();
    textView->setRulerVisible(true);
    // Puts the caret in the paragraph whose tab stop the ruler is to show and change.
    textView->setSelectedRange(Range(1, 0));
    platform::RulerView* ruler = scrollView.horizontalRulerView();
    // Fails if the scroll view made its ruler without the factory set up above.
    ASSERT_NE(dynamic_cast<JXRulerView*>(ruler), nullptr);
    ruler->setMeasurementUnits(QStringLiteral("Centimeters"));
    auto dragTab = [&](double by, Qt::KeyboardModifiers modifiers) {
        // Fetched again for each drag, because the one before has moved the marker.
        const platform::RulerMarker tab = ruler->markers().last();
        const QPointF from = ruler->rectForMarker(tab).center();
        for (auto [type, point] :
            {std::pair {QEvent::MouseButtonPress, from}, std::pair {QEvent::MouseMove, from + QPointF(by, 0)},
                std::pair {QEvent::MouseButtonRelease, from + QPointF(by, 0)}}) {
            // In Qt the buttons still held are passed apart from the button that caused the event,
            // so the release carries Left as its cause and none as held.
            QMouseEvent event(type, point, ruler->mapToGlobal(point), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
            QApplication::sendEvent(ruler, &event);
        }
        // Read from the text storage and not from the ruler, so the drag must have reached the
        // paragraph style.
        return textView->textStorage()
            ->attribute(platform::ParagraphStyleAttributeName, 0)
            .value<ParagraphStyle>()
            .tabStops()
            .first()
            .location();
    };
    // The grid counts from the padding plus the inset, which the tab locations leave out.
    const double snapped = dragTab(10.3, Qt::NoModifier);
    // The tab goes from 50 to 60.3 and on to the nearest step, 21 × 2.835 = 59.535. The small
    // addition matters because a result a hair below a multiple would leave a remainder near 2.835
    // instead of near 0.
    EXPECT_NEAR(std::fmod(snapped + 1e-6, 2.835), 0, 1e-4) << snapped;
    // Starts from the snapped place and moves by the full 10.3, to about 69.835, which is no
    // multiple of the step.
    EXPECT_NEAR(dragTab(10.3, Qt::ShiftModifier), snapped + 10.3, 0.01);
}

TEST_F(EditorPageTest, ZoomKeepsTheMinimumHeightUnscaledAndScrollsRedisplayOnce)
{
    // Not centred: the centring pass sets the minimum height itself.
    scrollView.setCentersContent(false);
    scrollView.resize(800, 300);
    QApplication::processEvents();
    textView->setScaleFactor(2.0);
    ASSERT_EQ(scrollView.contentSize().height(), 300);
    // 600 is the visible height of 300 times the scale of 2, so it is taken as the scaled height
    // of the window and stored as 300. The 610 below does not match that product and is stored as
    // given.
    textView->setMinSize(QSizeF(0, 600));
    EXPECT_EQ(textView->minSize().height(), 300);
    textView->setMinSize(QSizeF(0, 610));
    EXPECT_EQ(textView->minSize().height(), 610);

    // Scrolls in quick succession make one redisplay, after the delay. No event loop runs between them:
    // a busy machine could otherwise space them out past the delay.
    const quint64 before = textView->redisplaysAfterScroll();
    for (int i = 0; i < 5; ++i)
        textView->enclosingScrollViewDidScroll();
    // Still unchanged, so the redisplay is put off and not done inside the call.
    EXPECT_EQ(textView->redisplaysAfterScroll(), before);
    QElapsedTimer timer;
    timer.start();
    // Ends as soon as the count changes; the five seconds are an upper limit for a slow machine.
    while (textView->redisplaysAfterScroll() == before && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Time for a second redisplay to turn up, without which the check for exactly one would prove
    // little.
    waitFor(150);
    EXPECT_EQ(textView->redisplaysAfterScroll(), before + 1);
}

TEST(JXBaseTextViewLookUp, TheWordAtThePointerOrTheOneBefore)
{
    JXBaseTextView view;
    EXPECT_TRUE(view.lookUpRangeAtCharacterIndex(0).isNotFound()); // empty text: the platform's own look-up
    // The words lie at 2 to 6, 9 to 12 and 15 to 19. Index 13 is the comma and 14 the space after
    // it, and both go back to "beta"; 20 is the end of the text and goes back to "gamma".
    view.setString(QStringLiteral("  alpha  beta, gamma"));
    struct Case {
        qsizetype index;
        Range expected;
    };
    for (const Case& c : {Case {3, Range(2, 5)}, Case {8, Range(2, 5)}, Case {13, Range(9, 4)}, Case {14, Range(9, 4)},
             Case {20, Range(15, 5)}, Case {0, Range::notFound()}}) {
        EXPECT_EQ(view.lookUpRangeAtCharacterIndex(c.index), c.expected) << c.index;
    }
    EXPECT_TRUE(JXBaseTextView::acceptsPreviewPanelControl());
    // The setting is static and so shared by all views. The test restores it before it ends,
    // because later tests would otherwise find it suspended.
    JXBaseTextView::suspendPreviewPanelControl();
    EXPECT_FALSE(JXBaseTextView::acceptsPreviewPanelControl());
    JXBaseTextView::restorePreviewPanelControl();
    EXPECT_TRUE(JXBaseTextView::acceptsPreviewPanelControl());
}

TEST(JXLayoutManagerLineSpacing, TheTextLineIsCutOutOfTheLineFragment)
{
    JXBaseTextView view;
    view.resize(400, 200);
    auto fragment = [&](qsizetype index) { return view.layoutManager()->lineFragmentRectForGlyphAtIndex(index); };
    // Passes the attributes found at the index, since the paragraph style among them decides how
    // much is cut off.
    auto adjusted = [&](qsizetype index, QRectF given) {
        return JXLayoutManagerAdditions::
            rectAdjustedForLineSpacingFromLineFragmentRect_attributes_range_origin_textContainer(*view.layoutManager(),
                given, view.textStorage()->attributesAtIndex(index), Range(index, 0), QPointF(), nullptr);
    };
    // Line spacing 6 on 14-point lines: 20-point enclosing rectangles become 14, except on the last line.
    view.setAttributedString(textWithLineHeight(QStringLiteral("First\nSecond\nLast"), 14, 0, 6));
    // The spacing lies below the text, so the top stays and the height falls from 20 to 14.
    const QRectF first = fragment(0);
    ASSERT_EQ(first.height(), 20);
    EXPECT_EQ(adjusted(0, first), QRectF(first.x(), first.y(), first.width(), 14));
    // Index 14 is the "a" of "Last". No spacing follows the last line, so cutting 6 points there
    // would take away part of the text.
    const QRectF last = fragment(14);
    EXPECT_EQ(adjusted(14, last).height(), last.height());
    // A line-height multiple of 2 on 30-point lines: 15 points with the same bottom.
    view.setAttributedString(textWithLineHeight(QStringLiteral("Doubled\nlines"), 30, 2, 0));
    // With a multiple the extra height lies above the text, so here the bottom stays: 30 / 2 = 15,
    // and the top moves down by 15.
    const QRectF doubled = fragment(0);
    ASSERT_EQ(doubled.height(), 30);
    EXPECT_EQ(adjusted(0, doubled), QRectF(doubled.x(), doubled.bottom() - 15, doubled.width(), 15));
    // 12 points or less, or no paragraph style: unchanged.
    EXPECT_EQ(adjusted(0, QRectF(0, 0, 5, 12)), QRectF(0, 0, 5, 12));
    // The rectangle is 40 high, well over the limit of 12, so it can stay unchanged only because
    // the attributes have no paragraph style.
    EXPECT_EQ(
        JXLayoutManagerAdditions::rectAdjustedForLineSpacingFromLineFragmentRect_attributes_range_origin_textContainer(
            *view.layoutManager(), QRectF(0, 0, 5, 40), platform::Attributes(), Range(0, 0), QPointF(), nullptr),
        QRectF(0, 0, 5, 40));
}

TEST(JXBaseTextViewInsertionPoint, TheCaretKeepsToTheTextLine)
{
    JXBaseTextView view;
    view.resize(400, 200);
    view.setAttributedString(textWithLineHeight(QStringLiteral("Doubled\nlines"), 30, 2, 0));
    view.setSelectedRange(Range(2, 0));
    // Fragments are measured in the text container and carets in the view, hence the shift by the
    // container's origin.
    const QRectF line = view.layoutManager()->lineFragmentRectForGlyphAtIndex(0).translated(view.textContainerOrigin());
    // As tall as the whole fragment, 30 points, which is what the method is meant to shorten.
    const QRectF caret(10, line.y(), 1, line.height());
    // The text line (15 high, at the bottom), 30 % of it (4.5) above and as much below as the fragment has
    // (none), rounded outwards to whole points.
    const QRectF result = view.accentColorInsertionPointFromRect(caret);
    // For a fragment whose bottom is at 30, the top is 30 - 15 - 4.5 = 10.5, rounded down to 10,
    // and the caret becomes 20 high.
    EXPECT_EQ(result,
        QRectF(10, std::floor(caret.bottom() - 15 - 4.5), 1, caret.bottom() - std::floor(caret.bottom() - 19.5)));
    // Short carets, and carets not taller than 1.2 times the font size, are left alone.
    EXPECT_EQ(view.accentColorInsertionPointFromRect(QRectF(10, 0, 1, 14)), QRectF(10, 0, 1, 14));
    // At a size of 26 the limit is 1.2 × 26 = 31.2, above the caret's 30, so the same rectangle
    // that was shortened before now stays as it is.
    platform::Attributes typing = view.typingAttributes();
    typing.insert(platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 26));
    view.setTypingAttributes(typing);
    EXPECT_EQ(view.accentColorInsertionPointFromRect(caret), caret);
}

TEST(JXBaseTextViewInsertionPoint, ABlockCaretIsTranslucentAndErasedWhole)
{
    JXBaseTextView view;
    view.resize(400, 200);
    view.setString(QStringLiteral("Block"));
    const QColor caretColor(200, 0, 0);
    view.setUsesBlockInsertionPoint(true);
    // The block takes its own width of 6 in place of the caret's 1, and its left edge moves from
    // 10.3 to the whole point 10.
    QRectF block = view.insertionPointDrawingRect(QRectF(10.3, 0, 1, 16));
    EXPECT_EQ(block.width(), 6);
    EXPECT_EQ(block.x(), 10);
    EXPECT_NEAR(view.insertionPointDrawingColor(block, caretColor).alphaF(), 0.65, 0.01);
    // At a width of 2 the caret hides little of the character, and the colour is used at full
    // strength.
    view.setBlockInsertionPointWidth(2);
    block = view.insertionPointDrawingRect(QRectF(10, 0, 1, 16));
    EXPECT_EQ(view.insertionPointDrawingColor(block, caretColor), caretColor);

    // Erasing covers the block's width plus 2 points.
    view.setBlockInsertionPointWidth(6);
    QApplication::processEvents();
    QImage sink(view.size(), QImage::Format_ARGB32);
    view.render(&sink); // clears what was marked
    // The rectangle is 1 wide, but 6 + 2 = 8 points from 10 on are marked, so the pixel at 17 is
    // the last one covered.
    view.setNeedsDisplayInRect(QRectF(10, 0, 1, 14), true);
    EXPECT_TRUE(view.needsDisplayRegion().contains(QPoint(17, 5)));
    view.render(&sink);
    view.setUsesBlockInsertionPoint(false);
    // Rendered again after the switch, so that anything marked by the change itself cannot be
    // mistaken for the next call's region.
    view.render(&sink);
    view.setNeedsDisplayInRect(QRectF(10, 0, 1, 14), true);
    EXPECT_FALSE(view.needsDisplayRegion().contains(QPoint(17, 5)));
}

TEST(JXRulerViewDrawing, ItsOwnBackgroundWashAndDivider)
{
    platform::ScrollView scrollView;
    JXRulerView ruler(&scrollView, Qt::Horizontal);
    ruler.resize(300, 28);
    auto render = [](QWidget& widget) {
        QImage image(widget.size(), QImage::Format_ARGB32);
        // A new QImage has undefined contents, so it gets a known colour; otherwise two renderings
        // could differ where nothing was painted.
        image.fill(Qt::black);
        widget.render(&image);
        return image;
    };
    QPalette light;
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 66));
    ruler.setPalette(light);
    QImage image = render(ruler);
    // The white 0.98 fill (washed in itself) where no mark is, the divider in the last row.
    EXPECT_EQ(QColor(image.pixel(150, 3)), QColor(250, 250, 250));
    // Row 27 is the last of the 28, and the divider makes it darker than the fill above.
    EXPECT_LT(QColor(image.pixel(150, 27)).value(), 250);
    EXPECT_EQ(ruler.dividerRect(), QRectF(0, 27, 300, 1));

    // Dark, without a colour: exactly the platform's ruler.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, Qt::white);
    ruler.setPalette(dark);
    platform::RulerView plain(&scrollView, Qt::Horizontal);
    plain.resize(300, 28);
    plain.setPalette(dark);
    // Other units would put the marks elsewhere, and the comparison of whole images below would
    // fail for that reason.
    plain.setMeasurementUnits(ruler.measurementUnits());
    EXPECT_EQ(render(ruler), render(plain));
    // A colour of its own: the custom drawing again.
    ruler.setBackgroundColor(QColor(30, 90, 30));
    // The palette is still the dark one, so a colour of the ruler's own takes precedence over the
    // plain drawing.
    image = render(ruler);
    EXPECT_EQ(QColor(image.pixel(150, 3)), QColor(30, 90, 30));

    // A small invalidation redraws the whole ruler.
    render(ruler);
    // Marks 2 by 2 points after the region was cleared, yet the whole ruler has to come back as
    // marked.
    ruler.setNeedsDisplayInRect(QRectF(5, 5, 2, 2));
    EXPECT_EQ(ruler.needsDisplayRegion(), QRegion(ruler.rect()));
}

TEST(JXBaseTextViewPages, PageCommandsGoToAPageViewOnly)
{
    // A widget that is also a paged view, so a text view placed in it can find the page commands
    // through its parent.
    struct Pages : QWidget, JXPagedDocumentView {
        QList<QRectF> rects;
        int next = 0;
        int previous = 0;
        const QList<QRectF>& drawingPageRects() const override { return rects; }
        QColor pageBackgroundColor() const override { return Qt::white; }
        bool isDrawingRectInsideTextViewPage(QRectF) const override { return false; }
        void scrollToNextPage() override { ++next; }
        void scrollToPreviousPage() override { ++previous; }
    } pages;
    // Owned by its parent widget, which deletes it at the end of the test.
    auto* page = new JXBaseTextView(&pages);
    page->scrollNextPageToVisible();
    page->scrollPreviousPageToVisible();
    EXPECT_EQ(pages.next, 1);
    EXPECT_EQ(pages.previous, 1);
    JXBaseTextView loose;
    // This view has no parent. There is no result to check, only that the call returns.
    loose.scrollNextPageToVisible(); // nothing to scroll
}
