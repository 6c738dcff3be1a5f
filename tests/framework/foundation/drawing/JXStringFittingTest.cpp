/*
 * Fits text to boxes and checks the result from two sides: the font sizes that the attribute
 * functions choose, compared with measured sizes, and the pixels that drawing leaves behind.
 * Drawing goes into a transparent image whose alpha values are then scanned, so position and
 * extent are judged and not exact glyph shapes. A separate test compares the names given to
 * Unicode characters. Fonts are built from DejaVu Sans by name, so the expectations rely on that
 * family being installed.
 */
#include "framework/foundation/drawing/JXStringGlyphDrawing.h"
#include "framework/foundation/drawing/JXStringHeightUtilities.h"
#include "framework/foundation/drawing/JXStringMetrics.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextLayoutFonts.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace JXStringHeightUtilities;
using namespace JXStringGlyphDrawing;
using platform::Attributes;

namespace {

QFont dejaVu(double points)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    return font;
}

double pointsOf(const Attributes& attributes)
{
    return platform::TextLayoutFonts::pointSize(attributes.value<QFont>(platform::FontAttributeName));
}

// The rectangle of the pixels that are not transparent.
QRect inkedPixels(const QImage& image)
{
    // A default QRect is null, and uniting it with a pixel gives that pixel, so the first ink
    // found sets the bounds. An image without ink returns the null rectangle, which the callers
    // detect with isEmpty().
    QRect bounds;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha above 40 of 255 counts as ink. Faint antialiased edges, up to about 16 percent
    // coverage, therefore do not widen the bounds.
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(pixels.pixel(x, y)) > 40)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

TEST(JXStringFitting, OneLineFontFillsTheBox)
{
    // The colour takes no part in fitting; it shows that attributes other than the font are
    // carried over into the result.
    const QColor red(Qt::red);
    struct Case {
        const char* text;
        QSizeF box;
        double maximum;
    };
    const Case cases[] = {
        {"Chapter One", {200, 40}, 72},
        {"Chapter One", {200, 400}, 72},
        {"Chapter One", {200, 400}, 30},
        {"W", {30, 30}, 500},
        {"A much longer title of a chapter", {120, 60}, 48},
        {"Tiny", {3, 3}, 48},
        {"", {100, 20}, 24},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const Attributes given {
            {platform::FontAttributeName, dejaVu(12)}, {platform::ForegroundColorAttributeName, red}};
        const Attributes fitted = drawingAttributesToFitSize_fromAttributes_maxFontSize(text, c.box, given, c.maximum);
        // The attributes passed in must keep their 12 points; the fitted size belongs to the
        // returned attributes alone.
        EXPECT_EQ(given.value<QFont>(platform::FontAttributeName).pointSizeF(), 12) << c.text;
        EXPECT_EQ(fitted.value<QColor>(platform::ForegroundColorAttributeName), red) << c.text;
        const double points = pointsOf(fitted);
        // The size is a whole number from 1 to the maximum, even if the box is as small as 3 x 3.
        EXPECT_EQ(points, std::floor(points)) << c.text;
        EXPECT_GE(points, 1) << c.text;
        EXPECT_LE(points, c.maximum) << c.text;
        EXPECT_EQ(fitted.value<QFont>(platform::FontAttributeName).family(), u"DejaVu Sans") << c.text;
        // The neighbour check below needs a size strictly between the limits. At 1 point the text
        // may still be too large, and at the maximum a larger size might fit as well.
        if (text.isEmpty() || points == 1 || points == c.maximum)
            continue;
        // The largest whole size that fits: one point more no longer does.
        const QSizeF atSize = JXStringMetrics::singleLineSize(text, dejaVu(points));
        // The 0.01 allows for rounding in the floating-point measurements.
        EXPECT_LE(atSize.width(), c.box.width() + 0.01) << c.text;
        EXPECT_LE(atSize.height(), c.box.height() + 0.01) << c.text;
        const QSizeF larger = JXStringMetrics::singleLineSize(text, dejaVu(points + 1));
        // One side sticking out is enough to rule out the next size, so the two conditions are
        // joined with "or".
        EXPECT_TRUE(larger.width() > c.box.width() || larger.height() > c.box.height()) << c.text;
    }
    // Without a font, the user's font is fitted.
    const Attributes plain = drawingAttributesToFitSize_fromAttributes_maxFontSize(
        QStringLiteral("Title"), QSizeF(400, 20), Attributes(), 100);
    // Family names are compared instead of whole fonts because fitting changes the size.
    EXPECT_EQ(platform::FontManager::familyName(plain.value<QFont>(platform::FontAttributeName)),
        platform::FontManager::familyName(platform::FontManager::userFont()));
}

TEST(JXStringFitting, DrawsCentredOnOneLineOrWrappedOrNotAtAll)
{
    const Attributes attributes {{platform::FontAttributeName, dejaVu(12)}};
    // Draws into a fresh transparent image on each call, so ink from an earlier call cannot enter
    // the returned bounds.
    auto drawn = [&](const QString& text, const QRectF& rect, double maximum, double minimum) {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawToFitRect_withAttributes_maxFontSize_minFontSize(painter, text, rect, attributes, maximum, minimum);
        // Painting has to be finished before the pixels are read.
        painter.end();
        return inkedPixels(image);
    };
    const QRectF box(20, 20, 160, 60);
    // The maximum of 200 points is far more than a box 160 wide allows for this word, so the box
    // decides the size. That is why the ink can be expected to be wider than 100.
    const QRect line = drawn(QStringLiteral("Centred"), box, 200, 8);
    ASSERT_FALSE(line.isEmpty());
    EXPECT_TRUE(box.contains(QRectF(line)))
        << line.x() << "," << line.y() << " " << line.width() << "x" << line.height();
    // The box centre is 20 + 160 / 2 = 100. The margin of 3 covers the blank space beside the
    // glyphs and the whole-number centre of a QRect.
    EXPECT_NEAR(line.center().x(), box.center().x(), 3);
    EXPECT_GT(line.width(), 100);

    // A long sentence in a small square does not reach the minimum on one line: it is wrapped, at the largest
    // size from the maximum down that fits, on several lines.
    const QRectF square(50, 50, 80, 80);
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog again");
    const QRect wrapped = drawn(sentence, square, 20, 12);
    ASSERT_FALSE(wrapped.isEmpty());
    EXPECT_TRUE(square.contains(QRectF(wrapped)));
    // Three line heights at 6 points come to about one at 18 points. The ink must be taller than
    // that although it leaves out the blank space above the first line and below the last.
    EXPECT_GT(wrapped.height(), 3 * JXStringMetrics::singleLineSize(sentence, dejaVu(6)).height());

    // Even one point is too large: nothing is drawn.
    EXPECT_TRUE(drawn(sentence, QRectF(10, 10, 3, 3), 20, 12).isEmpty());
}

TEST(JXGlyphNames, TidiedUnicodeNames)
{
    struct Case {
        const char16_t* text;
        const char* name;
    };
    // The variation selector after the heart adds no name, so the text still counts as one
    // character and gets no braces. With two named characters, each name stands in its own pair.
    const Case cases[] = {
        {u"a", "Latin Small Letter A"},
        {u"\u2764\uFE0F", "Heavy Black Heart"},
        {u"ab", "{Latin Small Letter A}{Latin Small Letter B}"},
        {u"\u00E9", "Latin Small Letter E With Acute"},
        {u"\u2190", "Leftwards Arrow"},
        {u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tidiedUnicodeName(QString::fromUtf16(c.text)).toStdString(), c.name);
    EXPECT_EQ(unicodeName(QStringLiteral("a")), u"\\N{LATIN SMALL LETTER A}");
    EXPECT_EQ(unicodeName(QString()), QString());
}

TEST(JXGlyphImages, FittedFontsAndCentredInk)
{
    const Attributes given {{platform::FontAttributeName, dejaVu(30)}};
    // Empty text returns the attributes unchanged, with the font still at 30 points.
    EXPECT_EQ(attributesForDrawingToFitSize_fromAttributes_options(QString(), QSizeF(50, 50), given, 8), given);
    const Attributes spaces
        = attributesForDrawingToFitSize_fromAttributes_options(QStringLiteral("  "), QSizeF(50, 50), given, 8);
    // Spaces have no ink to scale, so the result is 12 points and not the 30 that were given.
    EXPECT_EQ(pointsOf(spaces), 12);

    for (const char16_t* glyph : {u"A", u"\u2605", u"g"}) {
        const QString text = QString::fromUtf16(glyph);
        const Attributes fitted = attributesForDrawingToFitSize_fromAttributes_options(text, QSizeF(40, 40), given, 8);
        const QRectF ink = JXStringMetrics::inkRect(text, fitted.value<QFont>(platform::FontAttributeName));
        EXPECT_LE(ink.width(), 40.5) << text.toStdString();
        EXPECT_LE(ink.height(), 40.5) << text.toStdString();
        // The lower bound is needed because a font that is far too small would also pass the two
        // upper bounds.
        EXPECT_GT(std::max(ink.width(), ink.height()), 33) << text.toStdString();

        // An inset of 4 on each side of 48 leaves the 40 x 40 area from 4 to 44, with its centre
        // at 24.
        const platform::Image image
            = imageWithSize_inset_font_color_backgroundColor(text, QSizeF(48, 48), QSizeF(4, 4), dejaVu(12), Qt::blue);
        EXPECT_EQ(image.size(), QSizeF(48, 48));
        const QImage pixels = image.representations().first().pixels();
        const QRect inked = inkedPixels(pixels);
        // QRect counts whole pixels, and pixel 23 covers 23 to 24, hence the half. Ink from 4 to
        // 43 has the integer centre 23, which becomes 23.5.
        EXPECT_NEAR(inked.center().x() + 0.5, 24, 1.5) << text.toStdString();
        EXPECT_NEAR(inked.center().y() + 0.5, 24, 1.5) << text.toStdString();
        // The inset area covers pixels 4 to 43; one more on either side is allowed for
        // antialiasing.
        EXPECT_GE(inked.left(), 3) << text.toStdString();
        EXPECT_LE(inked.right(), 44) << text.toStdString();
        // Edge pixels are only partly covered, so a single fully opaque blue pixel is enough to
        // show that the colour was applied.
        bool solidBlue = false;
        for (int y = inked.top(); y <= inked.bottom(); ++y)
            for (int x = inked.left(); x <= inked.right(); ++x)
                solidBlue = solidBlue || pixels.pixel(x, y) == qRgba(0, 0, 255, 255);
        EXPECT_TRUE(solidBlue) << text.toStdString();
    }

    // Without text, font or valid text colour the background is still filled; without a background
    // the image stays transparent.
    const platform::Image filled = imageWithSize_inset_font_color_backgroundColor(
        QString(), QSizeF(8, 8), QSizeF(), std::nullopt, QColor(), Qt::green);
    EXPECT_EQ(QColor(filled.representations().first().pixels().pixel(4, 4)), QColor(Qt::green));
    const platform::Image empty = imageWithSize_inset_font_color_backgroundColor(QString(), QSizeF(8, 8), QSizeF());
    EXPECT_TRUE(inkedPixels(empty.representations().first().pixels()).isEmpty());
}
