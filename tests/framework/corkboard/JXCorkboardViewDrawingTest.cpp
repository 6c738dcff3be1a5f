/*
 * Paints a small corkboard into an image and checks single pixels, or counts dark ones, at places
 * worked out from fixed card positions. Each test adjusts a DrawnBoard's view and source and then
 * calls draw(), which attaches the source and paints once. Expected colours are compared through
 * near(), with over() working out what a translucent paint leaves on its background. Image
 * placement and the empty board's message are also checked by calling their layout functions
 * directly.
 */
#include "FakeCorkboardDataSource.h"

#include "framework/corkboard/JXCorkboardEmptyMessage.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "support/QtPrinters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A 700 x 500 board of 300 x 180 cards at (30, 30), (360, 30) and (30, 240), drawn into an image.
struct DrawnBoard {
    // Declared before source and so destroyed after it; the destructor detaches the source for
    // that reason.
    JXCorkboardView view;
    FakeCorkboardDataSource source;

    DrawnBoard()
    {
        // Two cards across need 30 + 300 + 30 + 300 = 660 of the 700 points. The pixel positions
        // in the tests depend on this layout, so changing the size, the columns or the width
        // fitting moves them all.
        view.setCardsAcross(2);
        view.setSizesCardsToFitWidth(false);
        view.resize(700, 500);
        view.setHasDropShadows(false);
        view.setDrawsTextOnLine(false);
        platform::Attributes font;
        // A named font and size keep the title band at the height the tests count on.
        font.insert(platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 10));
        view.setTextAttributes(font);
        view.setTextTitleAttributes(font);
        view.setImageTitleAttributes(font);
        view.setBackgroundColor(QBrush(QColor::fromRgbF(0.9f, 0.9f, 0.9f)));
        source.flatCount = 3;
        for (qsizetype i = 0; i < 3; ++i)
            source.titles.insert(i, QStringLiteral("Card %1").arg(i));
    }
    ~DrawnBoard()
    {
        view.setDelegate(nullptr);
        view.setDataSource(nullptr);
    }
    // The data source is attached here and not in the constructor, so a test can fill it first.
    QImage draw()
    {
        view.setDataSource(&source);
        QImage image(view.size(), QImage::Format_ARGB32);
        // Magenta is not among the colours the tests expect, so an unpainted pixel cannot pass for
        // a painted one.
        image.fill(Qt::magenta);
        QPainter painter(&image);
        view.drawRect(painter, QRectF(view.rect()));
        return image;
    }
};

// Compares channel by channel and ignores alpha. The tolerance absorbs rounding: 0.9 of 255 is
// 229.5, which may come out as 229 or 230.
bool near(QColor actual, QColor expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QColor over(QColor background, QColor paint)
{
    const double a = paint.alphaF();
    return QColor::fromRgbF(float(background.redF() * (1 - a) + paint.redF() * a),
        float(background.greenF() * (1 - a) + paint.greenF() * a),
        float(background.blueF() * (1 - a) + paint.blueF() * a));
}

} // namespace

// Square cards: white face, border from the background, divider, ruled lines, label and chips.
TEST(CorkboardDrawing, SquareCardParts)
{
    DrawnBoard board;
    board.view.setDrawsLines(true);
    board.view.setShowsLabels(true);
    // An empty string still counts as a text, so card 0 gets ruled lines; card 1 has no entry and
    // serves as the counterexample below.
    board.source.texts.insert(0, QString());
    board.source.labels.insert(0, Qt::blue);
    board.source.chipCount = 2;
    board.source.chipColors = {QColor(200, 0, 0), QColor(0, 150, 0)};
    board.view.setDelegate(&board.source);
    const QImage image = board.draw();
    const QColor border = JXColorAdditions::blendedColor(QColor::fromRgbF(0.9f, 0.9f, 0.9f), 0.25, Qt::black);
    EXPECT_TRUE(near(image.pixelColor(150, 30), border)) << image.pixelColor(150, 30).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(200, 150), Qt::white));
    // The title divider under the 26-point band.
    EXPECT_TRUE(near(image.pixelColor(200, 31 + 26), board.view.dividerColor()))
        << image.pixelColor(200, 57).name().toStdString();
    // The first ruled line: content top (58) + 5 + one line.
    const int lineY = int(std::round(58 + 5 + board.view.lineHeight()));
    EXPECT_TRUE(near(image.pixelColor(200, lineY), board.view.lineColor())) << lineY;
    // Label strip at the left edge; chips at the right edge, the first red, the second green.
    EXPECT_TRUE(near(image.pixelColor(33, 150), Qt::blue));
    // Card 0 covers x 30 to 330 and y 30 to 210, so x 325 lies just inside its right edge, with y
    // 60 in the upper half and y 180 in the lower.
    EXPECT_TRUE(near(image.pixelColor(325, 60), QColor(200, 0, 0)));
    EXPECT_TRUE(near(image.pixelColor(325, 180), QColor(0, 150, 0)));
    // A card without any text object gets no ruled lines.
    EXPECT_TRUE(near(image.pixelColor(500, lineY), Qt::white));
}

// A blank card is a ghost: the board shows through, outlined on dark and pattern boards only.
TEST(CorkboardDrawing, BlankCardsAreGhosts)
{
    struct Case {
        QBrush background;
        bool outlined;
    };
    const QColor dark = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
    for (const Case& c : {Case {QBrush(QColor::fromRgbF(0.9f, 0.9f, 0.9f)), false}, Case {QBrush(dark), true}}) {
        DrawnBoard board;
        // With no title and no text, card 1 has nothing to show, which makes it blank; cards 0 and
        // 2 keep their titles.
        board.source.titles.remove(1);
        board.view.setBackgroundColor(c.background);
        const QImage image = board.draw();
        const QColor background = c.background.color();
        EXPECT_TRUE(near(image.pixelColor(500, 120), background));
        const QColor edge = image.pixelColor(500, 30);
        // The tolerance of 1 makes even a faint outline count. On the dark board the edge goes
        // from 51 to about 71, while the light board must show no change.
        EXPECT_EQ(!near(edge, background, 1), c.outlined) << edge.name().toStdString();
        if (c.outlined)
            EXPECT_TRUE(near(edge, over(dark, QColor::fromRgbF(1, 1, 1, 0.1f)), 4)) << edge.name().toStdString();
    }
}

// Selection, stacks and the drop-on highlight.
TEST(CorkboardDrawing, SelectionStackAndDropHighlight)
{
    DrawnBoard board;
    board.source.stacks = {1};
    const QImage unselected = board.draw();
    const QColor background = QColor::fromRgbF(0.9f, 0.9f, 0.9f);
    const QColor border = JXColorAdditions::blendedColor(background, 0.25, Qt::black);
    // The stack's two strips below the card.
    EXPECT_TRUE(near(unselected.pixelColor(500, 212), border)) << unselected.pixelColor(500, 212).name().toStdString();
    // The cards end at y 210. Rows 212 and 215 hit the two strips, and row 218 is already board
    // again.
    EXPECT_TRUE(near(unselected.pixelColor(500, 215), border)) << unselected.pixelColor(500, 215).name().toStdString();
    EXPECT_TRUE(near(unselected.pixelColor(363, 211), border));
    EXPECT_TRUE(near(unselected.pixelColor(500, 218), background));
    // Two points left of card 0: plain board now, and the place where the selection frame appears
    // below.
    EXPECT_TRUE(near(unselected.pixelColor(28, 100), background));

    // Comes after the first draw(), which attached the source; the selection has to survive the
    // second draw(), which attaches it again.
    board.view.selectCardIndexes_byExtendingSelection_bringToFront({0, 1}, false, false);
    board.view.setDropTarget(2, 1, -1);
    const QImage selected = board.draw();
    const QColor selection = JXColorAdditions::blendedColor(Qt::black, 0.65, background);
    EXPECT_TRUE(near(selected.pixelColor(28, 100), selection)) << selected.pixelColor(28, 100).name().toStdString();
    // Selected, a stack shows no edges.
    EXPECT_TRUE(near(selected.pixelColor(500, 218), background));
    // This point lies on card 2, the drop target. Its white face is dimmed by black at 0.1, from
    // 255 to about 230.
    EXPECT_TRUE(near(selected.pixelColor(200, 400), over(Qt::white, QColor::fromRgbF(0, 0, 0, 0.1f)), 2))
        << selected.pixelColor(200, 400).name().toStdString();
}

// The rounded style: the corner shows the board, the face is white.
TEST(CorkboardDrawing, RoundedCards)
{
    DrawnBoard board;
    board.view.setUsesRoundedStyle(true);
    const QImage image = board.draw();
    // The card's exact corner pixel. The wider tolerance of 12 leaves room for a trace of the
    // smoothed curve.
    EXPECT_TRUE(near(image.pixelColor(30, 30), QColor::fromRgbF(0.9f, 0.9f, 0.9f), 12))
        << image.pixelColor(30, 30).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(150, 120), Qt::white));
}

// Checks the arithmetic first, without painting, and then one case in a real drawing. The target
// is where the picture lands in the frame; the source is the part of the picture used, left null
// in the cases that crop nothing.
TEST(CorkboardDrawing, ImagePlacementByScalingCode)
{
    struct Case {
        int scaling;
        int alignment;
        QSizeF image;
        QRectF target;
        QRectF source;
    };
    const QRectF frame(0, 0, 200, 100);
    // Codes 0 and 2 keep the picture whole and centred: 50 x 50 grows to 100 x 100 at x 50, and
    // 400 x 100 shrinks to 200 x 50 at y 25. Code 4 fills the width: 100 x 400 doubles to 200 x
    // 800, so 50 of its rows fit, from row 0 (alignment 1), 350 (2) or 175 (0). Code 5 fills the
    // height: 800 x 100 keeps its scale and shows 200 columns, from 0 or 600. Code 1 stretches to
    // the frame.
    for (const Case& c : {
             Case {0, 0, QSizeF(50, 50), QRectF(50, 0, 100, 100), QRectF()},
             Case {2, 0, QSizeF(400, 100), QRectF(0, 25, 200, 50), QRectF()},
             Case {4, 1, QSizeF(100, 400), frame, QRectF(0, 0, 100, 50)},
             Case {4, 2, QSizeF(100, 400), frame, QRectF(0, 350, 100, 50)},
             Case {4, 0, QSizeF(100, 400), frame, QRectF(0, 175, 100, 50)},
             Case {4, 0, QSizeF(400, 100), QRectF(0, 25, 200, 50), QRectF()},
             Case {5, 1, QSizeF(800, 100), frame, QRectF(0, 0, 200, 100)},
             Case {5, 2, QSizeF(800, 100), frame, QRectF(600, 0, 200, 100)},
             Case {5, 0, QSizeF(100, 100), QRectF(50, 0, 100, 100), QRectF()},
             Case {1, 0, QSizeF(10, 30), frame, QRectF()},
         }) {
        QRectF target;
        QRectF source;
        // The target comes back in the frame's coordinates, the source in the picture's own.
        JXCorkboardViewImagePlacement(frame, c.image, c.scaling, c.alignment, &target, &source);
        EXPECT_EQ(target, c.target) << c.scaling << " " << c.alignment;
        EXPECT_EQ(source, c.source) << c.scaling << " " << c.alignment;
    }

    // Drawn: a tall two-coloured image filling the width, top aligned, shows its top colour only.
    DrawnBoard board;
    // Rows 0 to 199 are red, the rest blue. Filling a 300-point card triples the picture, so a
    // card 180 high shows at most 60 of its 400 rows, all of them red when aligned to the top.
    QImage pixels(100, 400, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    for (int y = 200; y < 400; ++y)
        for (int x = 0; x < 100; ++x)
            pixels.setPixelColor(x, y, Qt::blue);
    board.source.imageCards = {0};
    board.source.images.insert(0, platform::Image::fromQImage(pixels));
    board.source.scalings.insert(0, 4);
    board.source.alignments.insert(0, 1);
    board.view.setImagesUseIndexCardProportions(true);
    const QImage image = board.draw();
    EXPECT_TRUE(near(image.pixelColor(180, 80), Qt::red));
    // Near the bottom of the card: a centred or squeezed picture would bring blue into view here.
    EXPECT_TRUE(near(image.pixelColor(180, 190), Qt::red)) << image.pixelColor(180, 190).name().toStdString();
}

// With no cards the delegate's message is centred on the board.
TEST(CorkboardDrawing, EmptyBoardMessage)
{
    DrawnBoard board;
    board.source.flatCount = 0;
    board.source.emptyMessage = QStringLiteral("No cards here");
    board.view.setBackgroundColor(QBrush(Qt::white));
    board.view.setDelegate(&board.source);
    const QImage image = board.draw();
    // Counts dark pixels in a region centred across the board at x 350. More than 10 is enough to
    // prove a text without tying the test to glyph shapes.
    int inked = 0;
    for (int x = 250; x < 450; ++x)
        for (int y = 60; y < 180; ++y)
            inked += image.pixelColor(x, y).lightness() < 200;
    EXPECT_GT(inked, 10);
    EXPECT_TRUE(near(image.pixelColor(20, 20), Qt::white));
}

// Threads draw their line along the middle of each lane; a thread without colour is hollow.
TEST(CorkboardDrawing, ThreadLines)
{
    DrawnBoard board;
    board.view.setBackgroundColor(QBrush(Qt::white));
    // Cards 0 and 2 share thread 0 and card 1 is in thread 1. Only thread 0 has an entry in
    // threadColors, so thread 1 is answered with an invalid colour, the hollow case.
    board.source.threads = QList<qsizetype>({0, 1, 0});
    board.source.threadCount = 2;
    board.source.answersThreadColors = true;
    board.source.threadColors.insert(0, QColor(0, 120, 0));
    board.view.setCorkboardArrangement(JXCorkboardView::LabelThreads);
    const QImage image = board.draw();
    QList<QRectF> lines;
    // Asked after drawing, so the rectangles belong to the arrangement that was painted.
    board.view.enumerateThreadLineRectsUsingBlock([&](qsizetype, QRectF line) { lines.append(line); });
    ASSERT_EQ(lines.size(), 2);
    // Halfway between a first column ending at 330 and a second starting at 360, where no card
    // covers the line.
    const int gapX = 345;
    EXPECT_TRUE(near(image.pixelColor(gapX, int(lines.at(0).center().y())), QColor(0, 120, 0)));
    EXPECT_TRUE(near(image.pixelColor(gapX, int(lines.at(1).center().y())), Qt::white));
    // The hollow line has a white middle, so its top edge is what proves that it was drawn at all.
    EXPECT_FALSE(near(image.pixelColor(gapX, int(lines.at(1).top())), Qt::white));
}

// Fast drawing (while scrolling) shows the card titles and texts as full-quality drawing does.
TEST(CorkboardDrawing, FastDrawingShowsTheSameText)
{
    DrawnBoard board;
    board.source.texts.insert(0, QStringLiteral("A synopsis that wraps onto a second line of the card"));
    // Scans inside card 0 only, a few points in from its edges, so that the border does not count
    // as text.
    const auto inked = [](const QImage& image) {
        int count = 0;
        for (int y = 32; y < 200; ++y)
            for (int x = 36; x < 326; ++x)
                count += image.pixelColor(x, y).lightness() < 128;
        return count;
    };
    const int full = inked(board.draw());
    // Guards the comparison below: two blank cards would match as well.
    EXPECT_GT(full, 50);
    // The flag is off again by the end of each draw(), so it is set anew for the second pass,
    // which covers anything kept from the first. A tenth of the ink may differ.
    for (int pass = 0; pass < 2; ++pass) {
        board.view.setUseFastDrawing(true);
        EXPECT_NEAR(inked(board.draw()), full, full / 10) << pass;
        EXPECT_FALSE(board.view.useFastDrawing());
    }
}

// The message of a text without subdocuments shows whole on a wide board and wrapped on a narrow one: its
// box holds every line the drawing makes in the font it draws with, and the ink of all of them is drawn.
TEST(CorkboardDrawing, EmptyBoardMessageShowsWholeAtEveryWidth)
{
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, platform::FontManager::systemFont(11));
    // Measures the message inside the layout's own box and returns its line count, height divided
    // by line spacing. Half a point of slack covers fractional font metrics.
    const auto linesIn = [](const JXCorkboardEmptyMessage& layout, const QString& message) {
        const QRectF needed
            = QFontMetricsF(layout.font).boundingRect(layout.rect, JXCorkboardEmptyMessage::DrawingFlags, message);
        EXPECT_LE(needed.height(), layout.rect.height() + 0.5);
        EXPECT_LE(needed.width(), layout.rect.width() + 0.5);
        return qRound(needed.height() / QFontMetricsF(layout.font).lineSpacing());
    };
    const QString message = QStringLiteral("\"Chapter One\" contains no subdocuments matching filter.");
    for (const int width : {700, 260, 150}) {
        SCOPED_TRACE(width);
        const JXCorkboardEmptyMessage layout = JXCorkboardEmptyMessage::layout(message, attributes, QSizeF(width, 300));
        EXPECT_GE(layout.rect.left(), 0);
        EXPECT_LE(layout.rect.right(), width);
        // The message must fit on one line at 700 and wrap at 260 and 150; 400 merely separates
        // the two groups.
        EXPECT_EQ(linesIn(layout, message) > 1, width < 400);
    }

    // The drawing, of a short title and of one too long for one line: a band of inked rows for each line, all
    // inside the box, the one line as wide as the box.
    const QString longMessage = QStringLiteral("\"The Long Night Before the Battle of the Five Rivers, as Told by "
                                               "the Ferryman's Daughter\" contains no subdocuments matching filter.");
    for (const QString& shown : {QStringLiteral("\"s1\" contains no subdocuments."), longMessage}) {
        SCOPED_TRACE(shown.toStdString());
        DrawnBoard board;
        board.source.flatCount = 0;
        board.source.emptyMessage = shown;
        board.view.setBackgroundColor(QBrush(Qt::white));
        board.view.setDelegate(&board.source);
        const QImage image = board.draw();
        // Laid out for the same message and board size as the drawing, so that its box can be held
        // against the painted pixels.
        const JXCorkboardEmptyMessage layout
            = JXCorkboardEmptyMessage::layout(shown, attributes, QSizeF(board.view.size()));
        const int lines = linesIn(layout, shown);
        EXPECT_EQ(lines > 1, shown == longMessage);
        // A band is a run of consecutive rows with ink. Ink in rows 100 to 108 and 113 to 121,
        // with clean rows between, makes two bands, one for each line of text.
        int bands = 0;
        bool inBand = false;
        int lowestInk = -1;
        // Starting past the right edge, and rightInk before the left one, lets the first dark
        // pixel set both.
        int leftInk = image.width();
        int rightInk = -1;
        for (int y = 0; y < image.height(); ++y) {
            bool inked = false;
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y).lightness() >= 200)
                    continue;
                inked = true;
                leftInk = std::min(leftInk, x);
                rightInk = std::max(rightInk, x);
            }
            // Only the step from a clean row to an inked one opens a new band.
            if (inked) {
                lowestInk = y;
                if (!inBand)
                    ++bands;
            }
            inBand = inked;
        }
        // A line cut off or never painted leaves fewer bands than the layout has lines.
        EXPECT_EQ(bands, lines);
        EXPECT_LE(lowestInk, qCeil(layout.rect.bottom()));
        // Only a single line must nearly fill its box, as wrapped lines may end short. The 0.9
        // allows for space at the ends of the line.
        if (lines == 1)
            EXPECT_GE(rightInk - leftInk, 0.9 * layout.rect.width()) << "part of the line is missing";
    }
}
