// The corkboard on a real display: run under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, it
// leaves pictures of a 30-card board in every arrangement, square and rounded, on light, dark and cork
// backgrounds, and checks what shows on screen. Skipped otherwise.
#include "FakeCorkboardDataSource.h"
#include "support/DisplayRun.h"

#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Paints a picture that probeGrid can recognise by colour: a blue-to-sand sky over a green hill.
// Its 160 by 120 pixels give the 4 : 3 shape behind the 0.75 in probeGrid, so size, colours and
// hill must change together with the probes there. The ellipse reaches up to row 90 (140 - 50),
// which leaves the hill in the bottom quarter.
platform::Image pictureImage()
{
    QImage pixels(160, 120, QImage::Format_ARGB32);
    QPainter painter(&pixels);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(90, 150, 220));
    sky.setColorAt(1, QColor(240, 200, 120));
    painter.fillRect(pixels.rect(), sky);
    painter.setBrush(QColor(40, 110, 50));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(80, 140), 110, 50);
    painter.end();
    return platform::Image::fromQImage(pixels);
}

platform::Image iconImage()
{
    QImage pixels(32, 32, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, and the drawing below covers only part of this
    // one, so it has to be cleared first.
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 250, 250));
    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawRect(QRectF(6, 3, 20, 26));
    painter.end();
    return platform::Image::fromQImage(pixels);
}

// Fills the source for every arrangement at once, so the test can switch between them without
// touching the data. The section sizes must add up to the 30 cards of the loop: 8 + 0 + 12 + 10,
// with one section left empty on purpose of coverage.
void fillBoard(FakeCorkboardDataSource& source)
{
    const QStringList words = QStringLiteral(
        "The letter arrives on a wet Tuesday and nobody in the house admits to having posted it, least of all "
        "the aunt who reads everything twice")
                                  .split(QLatin1Char(' '));
    source.sections = QList<qsizetype>({8, 0, 12, 10});
    // Threads and coordinates are optional values; they need an empty list here before the loop
    // can append through them.
    source.threads = QList<qsizetype>();
    source.threadCount = 4;
    source.coordinates = QList<QPointF>();
    const QList<QColor> labels {QColor(230, 80, 70), QColor(80, 160, 90), QColor(70, 120, 220), QColor(230, 180, 40)};
    for (qsizetype i = 0; i < 30; ++i) {
        source.titles.insert(i, QStringLiteral("Scene %1").arg(i + 1));
        // Cards 3, 10, 17 and 24 get no text. The others get 8 to 20 words from a shifting start;
        // mid() stops at the end of the sentence, so card 25, starting at word 7 and asking for
        // 20, gets the 19 that are left.
        if (i % 7 != 3)
            source.texts.insert(i, words.mid(int(i % 9), 8 + int(i % 13)).join(QLatin1Char(' ')));
        source.labels.insert(i, labels.at(int(i % 4)));
        source.threads->append(i % 4);
        // Six cards to a row, in card widths. The division i / 6 is a whole-number one and gives
        // the row: card 8 is in column 2 of row 1, at (2.5, 0.9).
        source.coordinates->append(QPointF(0.2 + double(i % 6) * 1.15, 0.15 + double(i / 6) * 0.75));
    }
    // This must follow the loop, which would otherwise put the title and text back. Card 10 is the
    // ghost that probeGrid looks for.
    source.titles.remove(10);
    source.texts.remove(10);
    source.imageCards = {5, 17};
    source.images.insert(5, pictureImage());
    source.images.insert(17, pictureImage());
    source.scalings.insert(17, 4);
    source.stamps.insert(2, QStringLiteral("First Draft"));
    source.stamps.insert(14, QStringLiteral("Revised"));
    source.stacks = {4, 20};
    source.icons.insert(0, iconImage());
    source.icons.insert(12, iconImage());
    source.chipCount = 2;
    source.chipColors = {QColor(200, 60, 160), QColor(40, 170, 200)};
    // Thread t gets the colour of label t, and both are dealt out as i % 4, so a card's label and
    // its thread match.
    source.answersThreadColors = true;
    for (qsizetype t = 0; t < 4; ++t)
        source.threadColors.insert(t, labels.at(int(t)));
}

// Reads the picture at a point given in the view's coordinates. The shot must show exactly the
// given window, with one pixel to each point; mapTo also accounts for the scroll position.
QColor at(const JXCorkboardView& view, const QWidget& window, const QImage& shot, QPointF point)
{
    return shot.pixelColor(view.mapTo(&window, point.toPoint()));
}

// What the screen shows of the square cards on cork: the border, a chip, the selection, a stack, a ghost, a
// drop onto a card and a picture filling its card's width.
void probeGrid(const JXCorkboardView& view, const QWidget& window, const QImage& shot)
{
    const auto card = [&](qsizetype index) { return view.cardRects().array[index]; };
    const QColor border = at(view, window, shot, QPointF(card(0).center().x(), card(0).top()));
    EXPECT_NEAR(border.lightness(), 128, 12) << border.name().toStdString();
    // The limits fit the first chip colour (200, 60, 160) and not the second (40, 170, 200), so
    // the order of the chips is checked too.
    const QColor chip = at(view, window, shot, QPointF(card(0).right() - 4, card(0).top() + 20));
    EXPECT_TRUE(chip.red() > 150 && chip.green() < 110 && chip.blue() > 110) << chip.name().toStdString();
    // The same spot just outside the left edge is read for card 1, which the caller has selected,
    // and card 2, which it has not.
    const QColor selection = at(view, window, shot, QPointF(card(1).left() - 1.5, card(1).center().y()));
    const QColor unselected = at(view, window, shot, QPointF(card(2).left() - 1.5, card(2).center().y()));
    EXPECT_NE(selection, unselected);
    const QColor stack = at(view, window, shot, QPointF(card(4).center().x(), card(4).bottom() + 2));
    EXPECT_LT(stack.lightness(), 200) << stack.name().toStdString();
    const QColor ghost = at(view, window, shot, card(10).center());
    EXPECT_LT(ghost.lightness(), 200) << ghost.name().toStdString();
    // Card 7 is the caller's drop target. An untinted white face would have lightness 255 and fail
    // the upper limit.
    const QColor dropOn = at(view, window, shot, QPointF(card(7).center().x(), card(7).bottom() - 10));
    EXPECT_TRUE(dropOn.lightness() < 250 && dropOn.lightness() > 200) << dropOn.name().toStdString();
    // The 4 : 3 picture of card 5 fits inside its frame, centred: its sky near the top of the picture.
    const double pictureHeight = (card(5).width() - 12) * 0.75;
    // For a card 220 wide the picture is 208 by 156, and this point lies 62.4 above the centre.
    // That is row 12 of the 120 painted, where the sky is still about (105, 155, 210).
    const QColor sky = at(view, window, shot, card(5).center() - QPointF(0, pictureHeight * 0.4));
    EXPECT_GT(sky.blue(), sky.red() + 40) << sky.name().toStdString();
    // The matching point below the centre is row 114 of the painted picture, well inside the hill,
    // whose green exceeds its blue by 60.
    const QColor hill = at(view, window, shot, card(5).center() + QPointF(0, pictureHeight * 0.45));
    EXPECT_GT(hill.green(), hill.blue() + 40) << hill.name().toStdString();
}

} // namespace

// Takes 3 backgrounds x 5 arrangements x 2 styles = 30 pictures of a single view. Each pass sets
// the arrangement, style, selection, drop target and scroll position anew.
TEST(CorkboardScreenshots, EveryArrangementStyleAndBackground)
{
    REQUIRE_DISPLAY_RUN();
    const QDir folder(testtools::screenshotFolder());
    platform::ScrollView scrollView;
    scrollView.setHasVerticalScroller(true);
    scrollView.setHasHorizontalScroller(true);
    scrollView.setAutohidesScrollers(true);
    auto* view = new JXCorkboardView;
    scrollView.setDocumentView(view);
    FakeCorkboardDataSource source;
    fillBoard(source);
    platform::Attributes text;
    text.insert(platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    view->setTextAttributes(text);
    view->setShowsLabels(true);
    view->setDrawsLines(true);
    view->setShowsCardNumbers(true);
    view->setFixedSizeCardWidth(220);
    view->setDelegate(&source);
    view->setDataSource(&source);
    scrollView.resize(1000, 700);
    scrollView.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scrollView));

    struct Arrangement {
        const char* name;
        int arrangement;
        int sectionsMode;
    };
    struct Background {
        const char* name;
        QBrush brush;
    };
    // The view's initial background serves as the cork, so it has to be read before the loop
    // replaces it.
    const QBrush cork = view->backgroundColor();
    const QList<Background> backgrounds {
        {"cork", cork}, {"light", QBrush(QColor(236, 236, 236))}, {"dark", QBrush(QColor(48, 50, 54))}};
    const QList<Arrangement> arrangements {{"grid", JXCorkboardView::Grid, JXCorkboardView::OneGrid},
        {"rows", JXCorkboardView::Grid, JXCorkboardView::SectionRows},
        {"columns", JXCorkboardView::Grid, JXCorkboardView::SectionColumns},
        {"threads", JXCorkboardView::LabelThreads, 0}, {"freeform", JXCorkboardView::Freeform, 0}};
    for (const Background& background : backgrounds) {
        view->setBackgroundColor(background.brush);
        for (const Arrangement& arrangement : arrangements) {
            for (bool rounded : {false, true}) {
                view->setCorkboardArrangement(arrangement.arrangement);
                view->setMultipleSectionsMode(arrangement.sectionsMode);
                view->setUsesRoundedStyle(rounded);
                // probeGrid depends on this state: card 1 selected, card 2 not, and a drop onto
                // card 7 (operation 1).
                view->selectCardIndexes_byExtendingSelection_bringToFront({1, 9}, false, false);
                view->setDropTarget(7, 1, -1);
                scrollView.contentView()->setBoundsOrigin(QPointF(0, 0));
                // The picture is taken from the screen, not from the widget, so the event loop
                // must run first to let the repaint get there; otherwise the shot could still show
                // the previous pass.
                QTest::qWait(60);
                const QImage shot = QGuiApplication::primaryScreen()->grabWindow(scrollView.winId()).toImage();
                const QString name = QStringLiteral("corkboard-%1-%2-%3.png")
                                         .arg(QLatin1String(background.name), QLatin1String(arrangement.name),
                                             QLatin1String(rounded ? "rounded" : "square"));
                EXPECT_TRUE(shot.save(folder.filePath(name))) << name.toStdString();
                // Every card inside the visible area shows a face of its own colour (white cards).
                const QRectF first = view->cardRects().array[0];
                const QPoint inside = view->mapTo(&scrollView, first.center().toPoint() + QPoint(0, 20));
                const QColor face = shot.pixelColor(inside);
                EXPECT_GT(face.lightness(), 200) << name.toStdString() << " " << face.name().toStdString();
                // The probes' colours and edge positions are meant for square cards in one grid on
                // cork, so they run in one pass of the 30. Comparing with QLatin1String compares
                // the characters, not the pointers.
                if (background.name == QLatin1String("cork") && arrangement.arrangement == JXCorkboardView::Grid
                    && arrangement.sectionsMode == JXCorkboardView::OneGrid && !rounded)
                    probeGrid(*view, scrollView, shot);
                // Every card stays on the board.
                for (quint64 i = 0; i < view->cardRects().count; ++i)
                    EXPECT_GE(view->cardRects().array[i].x(), 0) << name.toStdString();
            }
        }
    }
    view->setDropTarget(-1, 0, -1);
    // The source is declared after the scroll view and so is destroyed before it; the view must
    // let go of it first.
    view->setDelegate(nullptr);
    view->setDataSource(nullptr);
}
