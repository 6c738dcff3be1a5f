/*
 * Checks the numbers behind the marks a layout manager draws: bubble outlines, the divider between
 * paragraphs, the button of an empty title and the symbols for invisible characters. The fixture
 * lays its text out in full before a test reads a rectangle, and holds a painter open on a white
 * image for its whole life. Outlines pile up in the layout manager that drew them, so a test
 * either takes a new manager or compares the count before and after a call. Expected values are
 * worked out from fixed line heights, so they do not hang on font metrics.
 */
#include "LayoutTestFonts.h"
#include "framework/foundation/JXGrowableArrays.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "support/RangePrinting.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::Range;

namespace {

// Equal minimum and maximum pin the line height whatever the font asks for, so a test can count on
// lines of exactly 20 or 24 points. Spacing comes on top of that height.
platform::ParagraphStyle lineStyle(double lineHeight, double spacingAfter = 0, double spacingBefore = 0)
{
    platform::ParagraphStyle style;
    style.setMinimumLineHeight(lineHeight);
    style.setMaximumLineHeight(lineHeight);
    style.setParagraphSpacing(spacingAfter);
    style.setParagraphSpacingBefore(spacingBefore);
    return style;
}

// Text laid out in containers of a given size, shown in one view.
struct Laid {
    std::shared_ptr<platform::TextStorage> storage = std::make_shared<platform::TextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    // Declared after the storage and the layout manager, so it is destroyed before them.
    std::unique_ptr<platform::TextView> view;
    QImage image {400, 400, QImage::Format_ARGB32_Premultiplied};
    QPainter painter;
    explicit Laid(const platform::AttributedString& text, QSizeF containerSize = QSizeF(300, 1000), int containers = 1)
    {
        // Without background layout, the geometry rests on the explicit request for layout further
        // down and not on when an event loop happens to run.
        layout->setBackgroundLayoutEnabled(false);
        layout->setDefaultFont(layoutTestFont());
        storage->setAttributedString(text);
        storage->addLayoutManager(layout);
        for (int i = 0; i < containers; ++i) {
            auto container = std::make_shared<platform::TextContainer>(containerSize);
            container->setLineFragmentPadding(0);
            layout->addTextContainer(container);
        }
        // The view takes the first container; any further ones are laid out without a view of
        // their own.
        view = std::make_unique<platform::TextView>(layout->textContainers().front());
        layout->ensureLayoutForCharacterRange(Range(0, storage->length()));
        // A new QImage holds undefined pixels, and the tests compare unpainted places with pure
        // white.
        image.fill(Qt::white);
        painter.begin(&image);
    }
    // The painter has to let go of the image before the image is destroyed.
    ~Laid() { painter.end(); }
    platform::TextContainer& container(int index = 0) { return *layout->textContainers()[size_t(index)]; }
    // Takes a glyph index, while the tests pass character positions: their texts count on one
    // glyph per character.
    QRectF fragment(qsizetype index) { return layout->lineFragmentRectForGlyphAtIndex(index); }
};

platform::AttributedString plain(const QString& text)
{
    return platform::AttributedString(text, {{platform::FontAttributeName, layoutTestFont()}});
}

// Draws at origin (10, 10), so expected coordinates are 10 more than the rectangles passed in,
// before the half-point shift of the outline. Filled blue with an undashed black line.
void drawBubble(JXLayoutManager& layout, QPainter& painter, const QList<QRectF>& list, bool roundCorners = false)
{
    JXRectArray rects;
    // Initialising comes before the first add, and the call after drawing is its counterpart; the
    // list itself stays the caller's.
    JXInitRectArray(&rects);
    for (const QRectF& rect : list)
        JXAddRectToArray(&rects, rect);
    layout.drawBubbleAroundRects_origin_lineColor_fillColor_dash_roundCorners(
        painter, rects, QPointF(10, 10), Qt::black, Qt::blue, false, roundCorners);
    JXEmptyRectArray(&rects);
}

// Bounds come in the order in which the outlines were recorded, which the two-box case below
// relies on.
QList<QRectF> outlineBounds(const JXLayoutManager& layout)
{
    QList<QRectF> bounds;
    for (const JXLayoutManager::OutlinePath& outline : layout.outlinePaths())
        bounds.append(outline.path.bounds());
    return bounds;
}

TEST(JXLayoutManagerGeometry, BubblesFromRectangleLists)
{
    Laid laid(plain(QStringLiteral("x")));
    JXLayoutManager& layout = *laid.layout;

    // Three adjoining lines: one outline round their union, on half points.
    drawBubble(layout, laid.painter, {QRectF(0, 0, 100, 20), QRectF(0, 20, 200, 20), QRectF(0, 40, 50, 20)});
    ASSERT_EQ(layout.outlinePaths().size(), 1u);
    const QPainterPath& outline = layout.outlinePaths().front().path.path;
    // The union spans 0 to 200 by 0 to 60; the origin moves it to 10 to 210 by 10 to 70. The
    // outline then sits half a point to the left and half a point down: 9.5 to 209.5 by 10.5 to
    // 70.5.
    EXPECT_EQ(outline.boundingRect(), QRectF(QPointF(9.5, 10.5), QPointF(209.5, 70.5)));
    // The second line covers y 30 to 50 and reaches x 210, so this point is inside, while the
    // first line stops at x 110 and the last at x 60.
    EXPECT_TRUE(outline.contains(QPointF(150, 40)));
    EXPECT_FALSE(outline.contains(QPointF(150, 15))); // beyond the end of the first line
    EXPECT_FALSE(outline.contains(QPointF(150, 65))); // beyond the end of the last line
    EXPECT_EQ(laid.image.pixelColor(50, 45), QColor(Qt::blue)); // filled at once
    EXPECT_EQ(laid.image.pixelColor(150, 15), QColor(Qt::white));

    // The end of one line and the start of the next that do not overlap: two boxes.
    JXLayoutManager fresh;
    // The boxes touch at y 20 but cover x 150 to 200 and 0 to 60, so they share no edge. The image
    // still carries the earlier fill, which does no harm as the outlines alone are compared here.
    drawBubble(fresh, laid.painter, {QRectF(150, 0, 50, 20), QRectF(0, 20, 60, 20)});
    EXPECT_EQ(outlineBounds(fresh),
        QList<QRectF>(
            {QRectF(QPointF(159.5, 10.5), QPointF(209.5, 30.5)), QRectF(QPointF(9.5, 30.5), QPointF(69.5, 50.5))}));

    // Overlapping line ends stay one outline.
    JXLayoutManager overlapping;
    // These two share x 50 to 100, which is enough to join them.
    drawBubble(overlapping, laid.painter, {QRectF(50, 0, 150, 20), QRectF(0, 20, 100, 20)});
    EXPECT_EQ(overlapping.outlinePaths().size(), 1u);

    // Round corners keep the bounds and cut the corners.
    JXLayoutManager rounded;
    drawBubble(rounded, laid.painter, {QRectF(0, 0, 100, 20)}, true);
    ASSERT_EQ(rounded.outlinePaths().size(), 1u);
    const QPainterPath& round = rounded.outlinePaths().front().path.path;
    EXPECT_NEAR(round.boundingRect().left(), 9.5, 0.01);
    EXPECT_NEAR(round.boundingRect().bottom(), 30.5, 0.01);
    // Half a point in from the corner at (9.5, 10.5) on both axes: a square corner would contain
    // it, a round one does not. The next point, 2.5 and 2 points in, lies within the curve.
    EXPECT_FALSE(round.contains(QPointF(10.0, 11.0)));
    EXPECT_TRUE(round.contains(QPointF(12.0, 12.5)));

    // No rectangle, no bubble; no line colour, no outline.
    JXLayoutManager empty;
    drawBubble(empty, laid.painter, {});
    EXPECT_TRUE(empty.outlinePaths().empty());
    // The rectangle and the fill colour are valid here; the invalid line colour alone keeps the
    // outline from being recorded. The same manager serves again because its count is still zero.
    JXRectArray one;
    JXInitRectArray(&one);
    JXAddRectToArray(&one, QRectF(0, 0, 10, 10));
    empty.drawBubbleAroundRects_origin_lineColor_fillColor_dash_roundCorners(
        laid.painter, one, QPointF(), QColor(), Qt::blue, true, false);
    JXEmptyRectArray(&one);
    EXPECT_TRUE(empty.outlinePaths().empty());

    // Sides of 3 and 4 give a distance of 5.
    EXPECT_DOUBLE_EQ(JXDistanceBetweenPoints(QPointF(1, 2), QPointF(4, 6)), 5.0);
}

TEST(JXLayoutManagerGeometry, BubblesAroundCharacterRangesSplitAtGapsAndPages)
{
    // Lines of 20 points in pages of 60; the second paragraph keeps 10 points of space after it.
    platform::MutableAttributedString text = plain(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"));
    text.addAttribute(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(lineStyle(20)), Range(0, text.length()));
    // Replaces the style of "two" and its newline. "one" and "two" then take 20 + 30 = 50 points,
    // so "three" no longer fits in 60 and starts page 2; without the extra 10 points it would have
    // filled page 1 exactly.
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(lineStyle(20, 10)), Range(4, 4));
    Laid laid(text, QSizeF(300, 60), 3);
    JXLayoutManager& layout = *laid.layout;
    auto bubbles = [&](Range range, int container) {
        JXLayoutManager& manager = layout;
        // The count before the call is subtracted, so the result is the number of outlines this
        // one call added.
        const size_t before = manager.outlinePaths().size();
        manager.drawBubbleAroundCharacterRange_inTextContainer_origin_lineColor_fillColor_dash_roundCorners(
            laid.painter, range, laid.container(container), QPointF(), Qt::black, QColor(), true, false);
        return manager.outlinePaths().size() - before;
    };
    // The expected counts below hold only if the page break falls here, so the test stops if it
    // does not.
    ASSERT_EQ(layout.indexOfTextContainer(layout.textContainerForGlyphAtIndex(8)), 1); // "three" on page 2
    EXPECT_EQ(bubbles(Range(0, 6), 0), 1u); // "one" and "tw": adjoining lines
    // Characters 4 to 10 are "two", its newline and "thr"; the last three are on page 2 and add
    // nothing to the first container.
    EXPECT_EQ(bubbles(Range(4, 7), 0), 1u); // across the page: this page's part only
    EXPECT_EQ(bubbles(Range(8, 4), 0), 0u); // nothing laid out in this container: nothing
    // Line rectangles with a gap between them, or starting again at the top of another page.
    const size_t before = layout.outlinePaths().size();
    // The first two rectangles meet at y 20 and make one bubble. The third begins at 50, ten
    // points below the second's end at 40, and the fourth goes back up to 0, so each starts
    // another: three in all.
    layout.drawBubblesAroundAdjoiningRects_origin_lineColor_fillColor_dash_roundCorners(laid.painter,
        {QRectF(0, 0, 100, 20), QRectF(0, 20, 100, 20), QRectF(0, 50, 100, 20), QRectF(0, 0, 80, 20)}, QPointF(),
        Qt::black, QColor(), true, false);
    EXPECT_EQ(layout.outlinePaths().size() - before, 3u);
    EXPECT_TRUE(layout.outlinePaths().back().dashed);

    // Outside the text focus a bubble keeps a fifth of its opacity.
    layout.setFocusCharacterRange(Range(0, 3));
    // "two" lies wholly outside the focus on "one". The next range, characters 1 to 3, goes past
    // the focus by one newline, and this partial overlap is enough for full opacity.
    bubbles(Range(4, 3), 0);
    EXPECT_NEAR(layout.outlinePaths().back().color.alphaF(), 0.2, 0.01);
    bubbles(Range(1, 3), 0);
    EXPECT_NEAR(layout.outlinePaths().back().color.alphaF(), 1.0, 0.01);
}

TEST(JXLayoutManagerGeometry, DividerPlacementBetweenParagraphs)
{
    // A paragraph, a separator line of 20 points, a paragraph.
    platform::MutableAttributedString text = plain(QStringLiteral("before\n\nafter"));
    text.addAttribute(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(lineStyle(20)), Range(0, text.length()));
    struct Case {
        const char* what;
        double spacingAfterPrevious;
        double spacingBeforeNext;
        double expectedTop; // relative to the separator line's top
    };
    // The dot starts 8 points down, (20 - 4) / 2, and moves by half the difference in spacing. 12
    // points above move it up 6, to 2. 40 above would move it up 20, to -12, and is held at 0; 40
    // below would put it at 28 and is held at 20 - 4 = 16.
    const Case cases[] = {
        {"no spacing: centred", 0, 0, 8},
        {"12 points after the previous paragraph: 6 points up", 12, 0, 2},
        {"much space above: clamped to the line's top", 40, 0, 0},
        {"much space below: clamped to the line's bottom", 0, 40, 16},
    };
    for (const Case& c : cases) {
        // Each case works on its own copy, so the spacing of one does not carry over to the next.
        platform::MutableAttributedString spaced(text);
        // Characters 0 to 6 are "before" with its newline and 8 to 12 are "after". The separator
        // newline at 7 keeps the plain 20-point style.
        spaced.addAttribute(platform::ParagraphStyleAttributeName,
            QVariant::fromValue(lineStyle(20, c.spacingAfterPrevious)), Range(0, 7));
        spaced.addAttribute(platform::ParagraphStyleAttributeName,
            QVariant::fromValue(lineStyle(20, 0, c.spacingBeforeNext)), Range(8, 5));
        Laid laid(spaced);
        const QRectF line = laid.fragment(7);
        // A taller fragment would shift both the centre and the lower limit of 16.
        ASSERT_DOUBLE_EQ(line.height(), 20.0 + c.spacingBeforeNext * 0) << c.what;
        const QRectF dot(line.left() + (line.width() - 4) / 2, line.top() + 8, 4, 4);
        // The range names the separator character, from which the neighbouring paragraphs' spacing
        // is found. Only the top may change; size and left edge are compared with the original
        // dot.
        const QRectF placed
            = laid.layout->separatorRectAdjustedForLineSpacingFromRect_lineRect_range(dot, line, Range(7, 1));
        EXPECT_DOUBLE_EQ(placed.top() - line.top(), c.expectedTop) << c.what;
        EXPECT_EQ(placed.size(), dot.size());
        EXPECT_EQ(placed.left(), dot.left());
    }
}

TEST(JXLayoutManagerGeometry, RemoveEmptyTitleButtonRectangle)
{
    // A title line of 24 points with 6 points of paragraph spacing: a 30-point line fragment.
    platform::MutableAttributedString text = plain(QStringLiteral("\nbody"));
    text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(lineStyle(24, 6)), Range(0, 1));
    // The attribute makes the lone newline at 0 an empty title, the case the button exists for.
    text.addAttribute(JXAggregatedTitleAttributeName, true, Range(0, 1));
    Laid laid(text);
    const QRectF line = laid.fragment(0);
    ASSERT_DOUBLE_EQ(line.height(), 30.0);
    const QRectF button = laid.layout->rectOfEmptyAggregateTextStorageTitleCloseButtonForCharacterIndex(0);
    EXPECT_EQ(button.size(), QSizeF(14, 14));
    // Centred in the 24 points of the line without its paragraph spacing: (24 - 14) / 2 = 5.
    // Centring in the whole fragment would give 8.
    EXPECT_DOUBLE_EQ(button.top() - line.top(), 5.0);
    EXPECT_DOUBLE_EQ(line.right() - button.right(), 2.0);

    // Drawn without a circle colour on a white view: a translucent black disc with a white cross.
    laid.layout->drawRemoveEmptyTitleButtonAtCharacterIndex_circleColor_origin(laid.painter, 0, QColor(), QPointF());
    // Four points right of the centre is within the disc's radius of 7 and between the arms of the
    // cross. Black at an opacity of 0.4 over white leaves 0.6.
    const QColor disc = laid.image.pixelColor(button.center().toPoint() + QPoint(4, 0));
    EXPECT_NEAR(disc.redF(), 0.6, 0.03);
    EXPECT_EQ(laid.image.pixelColor(button.center().toPoint() + QPoint(0, -1)), QColor(Qt::white));
}

TEST(JXLayoutManagerGeometry, InvisibleCharacterPlacement)
{
    // No text is attached: the placement follows from the arguments and the symbol's own bounds.
    JXLayoutManager layout;
    using Invisible = JXLayoutManager::Invisible;
    // Symbol widths depend on the font found, so the expected offsets are computed from them.
    const double newlineWidth = layout.boundsOfInvisible(Invisible::ReverseNewline).width();
    const double pageBreakWidth = layout.boundsOfInvisible(Invisible::PageBreak).width();
    struct Case {
        char16_t character;
        bool rightToLeft;
        bool spacesShown;
        std::optional<Invisible> symbol;
        double dx; // NaN: centred, checked below
        double dy;
    };
    // NaN marks the rows whose offset depends on the font. It compares unequal even to itself, so
    // the loop has to test for it with isnan.
    const double centred = std::numeric_limits<double>::quiet_NaN();
    // Spaces get a symbol when asked for; tabs, line ends and page breaks do so regardless.
    // Right-to-left offsets mirror the others about the character's position: a newline of width w
    // covers 2 to w + 2 one way and -(w + 2) to -2 the other, and a page break covers -4 to w - 4
    // or 4 - w to 4.
    const Case cases[] = {
        {u' ', false, true, Invisible::Space, centred, 1},
        {u' ', false, false, std::nullopt, 0, 0},
        {0x00A0, false, true, Invisible::NonBreakingSpace, centred, 1},
        {0x00A0, false, false, std::nullopt, 0, 0},
        {0x3000, false, true, Invisible::IdeographicSpace, centred, 1},
        {u'\t', false, false, Invisible::Tab, centred, 1},
        {u'\t', true, false, Invisible::ReverseTab, centred, 1},
        {u'\n', false, false, Invisible::Newline, 2, 0},
        {u'\r', true, false, Invisible::ReverseNewline, -(newlineWidth + 2), 0},
        {0x2029, false, false, Invisible::Newline, 2, 0},
        {0x2028, false, false, Invisible::SoftReturn, 2, 1},
        {0x2028, true, false, Invisible::ReverseSoftReturn,
            -(layout.boundsOfInvisible(Invisible::ReverseSoftReturn).width() + 2), 1},
        {0x000C, false, false, Invisible::PageBreak, -4, 0},
        {0x000C, true, false, Invisible::PageBreak, 4 - pageBreakWidth, 0},
        {0x000B, false, true, std::nullopt, 0, 0},
        {u'a', false, true, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        const auto placement
            = layout.placementForInvisibleCharacter(QChar(c.character), c.rightToLeft, c.spacesShown, 40);
        ASSERT_EQ(placement.has_value(), c.symbol.has_value()) << int(c.character);
        if (!placement)
            continue;
        EXPECT_EQ(placement->symbol, *c.symbol) << int(c.character);
        EXPECT_DOUBLE_EQ(placement->dy, c.dy) << int(c.character);
        // Centred in a character 40 wide, the symbol has to start right of 0 and left of the
        // midpoint at 20.
        if (std::isnan(c.dx)) {
            EXPECT_GT(placement->dx, 0) << int(c.character);
            EXPECT_LT(placement->dx, 20) << int(c.character);
        } else {
            EXPECT_DOUBLE_EQ(placement->dx, c.dx) << int(c.character);
        }
    }
    // A space narrower than its dot: the dot starts at the space, never before it.
    EXPECT_EQ(layout.placementForInvisibleCharacter(u' ', false, true, 0.5)->dx, 0.0);
}

} // namespace
