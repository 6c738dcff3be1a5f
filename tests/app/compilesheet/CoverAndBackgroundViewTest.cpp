// The e-book cover preview's placeholder card and the compile window's panel background, drawn offscreen.

#include "app/compilesheet/PLMCompileBackgroundView.h"
#include "app/compilesheet/PLMCoverImageView.h"
#include "platform/text/FontManager.h"

#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// Each case gives the bounds and the card expected in them. The card keeps three parts of width to
// four of height, as large as fits, and the space left over is split evenly between the two sides.
TEST(CoverImageView, ThePlaceholderCardKeepsBookProportionsAndCentres)
{
    PLMCoverImageView view;
    struct Case {
        QSizeF bounds;
        QRectF card;
    };
    // In 400 by 400 the height limits the card: 400 * 3 / 4 = 300 wide, with (400 - 300) / 2 = 50
    // on the left. In 300 by 800 the width limits it: 400 high, with (800 - 400) / 2 = 200 above.
    for (const Case& c : std::vector<Case> {
             {{300, 400}, {0, 0, 300, 400}}, {{400, 400}, {50, 0, 300, 400}}, {{300, 800}, {0, 200, 300, 400}}}) {
        const PLMCoverImageView::Placeholder parts = view.placeholderForBounds(QRectF(QPointF(), c.bounds));
        EXPECT_EQ(parts.card, c.card) << c.bounds.width() << "x" << c.bounds.height();
        // A margin of 25: the picture square of 250 from 125 to 375 below the card's top, the title area
        // 200 by 100 at 50 from its left and 25 from its top.
        EXPECT_EQ(parts.picture, QRectF(c.card.left() + 25, c.card.top() + 125, 250, 250));
        // The title area ends at 25 + 100 = 125 below the card's top, exactly where the picture
        // starts, so the two touch without overlapping.
        EXPECT_EQ(parts.titleArea, QRectF(c.card.left() + 50, c.card.top() + 25, 200, 100));
        // A size of 4 is what a title that does not fit gets, so a size above 5 shows that the
        // title was really fitted to this card.
        EXPECT_GT(parts.titleSize, 5);
        EXPECT_LT(parts.title.width(), 200);
        EXPECT_TRUE(parts.titleArea.contains(parts.title));
    }
    // A card too small for the title at 5 points draws it at 4.
    EXPECT_EQ(view.placeholderForBounds(QRectF(0, 0, 24, 32)).titleSize, 4);
    // The size used is the last one that fitted.
    const QString face = view.coverTitleFontFace();
    const double size = PLMCoverImageView::titleSizeForArea(view.coverTitle(), face, QSizeF(200, 100));
    // With the same width and ten times the height, only the width can still limit the title, so
    // the size may grow but must not shrink.
    const double fitted = PLMCoverImageView::titleSizeForArea(view.coverTitle(), face, QSizeF(200, 1000));
    EXPECT_EQ(size, PLMCoverImageView::titleSizeForArea(view.coverTitle(), face, QSizeF(200, 100)));
    EXPECT_GE(fitted, size);

    // Upper case only in Futura.
    const bool futura = platform::FontManager::fontWithName(QStringLiteral("Futura"), 12).has_value();
    // Whether Futura is installed depends on the machine, so the expected wording follows the same
    // lookup instead of being fixed.
    EXPECT_EQ(view.coverTitle(), futura ? QStringLiteral("NO COVER") : QStringLiteral("No Cover"));
}

TEST(CoverImageView, ThePlaceholderDrawsInBothPalettesAndAPictureReplacesIt)
{
    for (const bool dark : {false, true}) {
        PLMCoverImageView view;
        QPalette colours = view.palette();
        colours.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
        view.setPalette(colours);
        view.resize(300, 400);
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(colours.color(QPalette::Window));
        // Leaving out DrawWindowBackground keeps the widget from painting its own background, so
        // what lies beneath the card is the colour the image was filled with.
        view.render(&image, {}, {}, QWidget::DrawChildren);
        // Inside the card, above the picture: the card's wash over the window colour.
        const QColor card = image.pixelColor(150, 10);
        // The card fills the whole 300 by 400 view, and y = 10 lies above the title area, which
        // starts at 25. Without a card the pixel would keep the window's lightness of 30 or 236,
        // and both strict comparisons would fail.
        if (dark)
            EXPECT_GT(card.lightness(), 30);
        else
            EXPECT_LT(card.lightness(), 236);
    }
    PLMCoverImageView view;
    view.resize(100, 100);
    // A picture of 50 by 50 in a view of 100 by 100 covers 25 to 75 each way when it keeps its
    // size. The centre is then red and (10, 10) stays white; scaled to fill the view, it would
    // cover both.
    view.setImage(platform::Image::fromQImage([] {
        QImage red(50, 50, QImage::Format_ARGB32);
        red.fill(Qt::red);
        return red;
    }()));
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    view.render(&image, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::red)) << "centred";
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white)) << "not scaled up";
}

TEST(CompileBackgroundView, HairlinesTopAndBottomAndNoWhiteInTheDark)
{
    for (const bool dark : {false, true}) {
        PLMCompileBackgroundView view;
        QPalette colours = view.palette();
        colours.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(236, 236, 236));
        colours.setColor(QPalette::WindowText, dark ? QColor(Qt::white) : QColor(Qt::black));
        view.setPalette(colours);
        view.resize(120, 60);
        QImage image(view.size(), QImage::Format_ARGB32);
        // Magenta is in neither palette, so a spot that the view failed to paint would stand out
        // from the expected colours.
        image.fill(Qt::magenta);
        view.render(&image);
        SCOPED_TRACE(dark ? "dark" : "light");
        const QColor inside = image.pixelColor(60, 30);
        const QColor top = image.pixelColor(60, 0);
        const QColor bottom = image.pixelColor(60, 59);
        EXPECT_NE(top, inside);
        EXPECT_EQ(top, bottom);
        // No vertical lines: the side columns are the fill.
        EXPECT_EQ(image.pixelColor(0, 30), inside);
        EXPECT_EQ(image.pixelColor(119, 30), inside);
        if (dark) {
            // Counts over the whole image, hairlines included. The dark palette's text colour is
            // white, so a line drawn in it at full strength would be caught here.
            int white = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    white += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
            }
            EXPECT_EQ(white, 0);
            // Compared through rgb(), at eight bits a channel: 0.12 becomes 30 there, while QColor
            // keeps sixteen bits and would not equal a colour read back from the image.
            EXPECT_EQ(inside.rgb(), QColor::fromRgbF(0.12f, 0.12f, 0.12f).rgb());
        } else {
            EXPECT_EQ(inside, QColor(Qt::white));
            EXPECT_EQ(top.rgb(), colours.color(QPalette::Mid).rgb());
        }
    }
}

} // namespace
