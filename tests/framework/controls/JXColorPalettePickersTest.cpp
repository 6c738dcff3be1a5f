/*
 * Drives three chip pickers (a fixed palette, a single row and the user's custom swatches) with
 * simulated mouse events and checks chip geometry, hit testing, highlight and delegate calls. The
 * pickers share a base view, so one recorder serves as delegate for all of them and notes the
 * view's state inside the callback, before the view acts on the answer. The swatch test changes
 * Qt's application-wide custom colours and therefore sets them before it builds a view.
 */
#include "framework/controls/JXColorPickerRowView.h"
#include "framework/controls/JXColorPickerView.h"
#include "framework/controls/JXSwatchColorPickerView.h"
#include "framework/foundation/JXColorAdditions.h"

#include <QColorDialog>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Answers picks as told and records what it was given, with the view's state while it ran.
struct PickRecorder : JXColorPickerViewDelegate, JXColorPickerRowDelegate, JXSwatchColorPickerViewDelegate {
    // True makes the view drop its selection after the pick; false leaves the released chip
    // selected.
    bool answer = true;
    struct Pick {
        QColor color;
        // Has to be read inside the callback: after a true answer the view's index is already back
        // at -1.
        qsizetype indexDuring;
        QColor selectedDuring;
    };
    QList<Pick> picks;
    std::optional<bool> record(JXColorChipPickerView& view, const QColor& color)
    {
        picks.append({color, view.selectedIndex(), view.selectedColor()});
        return answer;
    }
    std::optional<bool> colorPickerView_didPickColor(JXColorPickerView& view, const QColor& color) override
    {
        return record(view, color);
    }
    std::optional<bool> colorPickerRowView_didPickColor(JXColorPickerRowView& view, const QColor& color) override
    {
        return record(view, color);
    }
    std::optional<bool> swatchColorPickerView_didPickColor(JXSwatchColorPickerView& view, const QColor& color) override
    {
        return record(view, color);
    }
};

// A delegate that takes no picks.
struct SilentDelegate : JXColorPickerViewDelegate { };

// The index must be below colorChipRects().count, as nothing here checks it. Chip 13 at (17, 17),
// 12 wide and high, gives (23, 23).
QPoint chipCentre(const JXColorChipPickerView& view, qsizetype index)
{
    return view.colorChipRects().array[index].center().toPoint();
}

QColor deviceRGB(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

// Sets the colour panel's custom colours: the first `count` a ramp of reds, the rest white (unused).
void setSwatches(int count)
{
    // Every slot is written, so no colour from an earlier call or from the user's settings
    // survives. With a count of 13 the last red is slot 12, at 40 + 120 = 160.
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, slot < count ? QColor(40 + slot * 10, 0, 0) : QColor(Qt::white));
}

} // namespace

TEST(ColorPalettePickers, PaletteEntriesAndTheSharedArray)
{
    const QList<QColor>& palette = JXColorPickerView::paletteColors();
    ASSERT_EQ(palette.size(), 120);
    // Addresses are compared, not contents: equal copies would not do.
    EXPECT_EQ(&palette, &JXColorPickerView::paletteColors());
    JXColorPickerView first;
    JXColorPickerView second;
    EXPECT_EQ(&first.paletteColors(), &second.paletteColors());
    // The index is row * 12 + column, so 12 * 3 + 5 is column 5 of row 3. Entries 0 and 1 are both
    // white; only the position tells the no-colour chip from the white one.
    const struct {
        int index;
        QColor color;
    } cases[] = {
        {0, Qt::white},
        {1, Qt::white},
        {2, deviceRGB(0.922, 0.922, 0.922)},
        {10, deviceRGB(0.137, 0.137, 0.137)},
        {11, Qt::black},
        {12, deviceRGB(0.0, 0.216, 0.294)},
        {12 * 3 + 5, deviceRGB(0.733, 0.078, 0.043)},
        {12 * 5 + 6, deviceRGB(1.0, 0.408, 0.102)},
        {12 * 7 + 11, deviceRGB(0.698, 0.867, 0.545)},
        {119, deviceRGB(0.871, 0.933, 0.831)},
    };
    // rgba() compares 8 bits a channel, while QColor's own equality would also see differences in
    // its 16-bit components.
    for (const auto& c : cases)
        EXPECT_EQ(palette.at(c.index).rgba(), c.color.rgba()) << c.index;
}

TEST(ColorPalettePickers, EveryPointOfTheChipAreaHitsAChip)
{
    JXColorPickerView view(JXColorPickerView::defaultFrame());
    EXPECT_EQ(view.size(), QSize(163, 137));
    EXPECT_EQ(view.colorChipRects().count, 120u);
    // Chip 13 is column 1 of row 1. Chips are 12 wide with a gap of 1 and start at 4, so its left
    // and top are 4 + 13 = 17.
    EXPECT_EQ(view.colorChipRects().array[13], QRectF(17, 17, 12, 12));
    // Chips and the gaps between them, at every half point of the area the chips cover.
    for (double y = 3.5; y < 3.5 + 13 * 10; y += 0.5) {
        // The assertion ends the test at the first miss; otherwise a broken hit test could report
        // 312 * 260 failures.
        for (double x = 3.5; x < 3.5 + 13 * 12; x += 0.5)
            ASSERT_NE(view.indexOfColorChipAtPoint(QPointF(x, y)), -1) << x << "," << y;
    }
    EXPECT_EQ(view.indexOfColorChipAtPoint(QPointF(16.5, 10)), 1); // the gap after chip 0 is chip 1's
    EXPECT_EQ(view.indexOfColorChipAtPoint(QPointF(2, 2)), -1);
    EXPECT_EQ(view.indexOfColorChipAtPoint(QPointF(161, 135)), -1);
}

TEST(ColorPalettePickers, ReleasesPickByTheDelegatesAnswer)
{
    // Point (10, 10) lies in chip 0 and (23, 10) in chip 1, which spans x 17 to 29. Chip 0 is
    // white in the palette but must hand over an invalid colour.
    const struct {
        const char* name;
        QPoint at;
        bool answer;
        int picks;
        QColor color;
        qsizetype indexAfter;
    } cases[] = {
        {"no-colour chip", QPoint(10, 10), true, 1, QColor(), -1},
        {"white chip", QPoint(23, 10), true, 1, Qt::white, -1},
        {"outside every chip", QPoint(1, 1), true, 0, QColor(), -1},
        {"delegate says no", QPoint(23, 10), false, 1, Qt::white, 1},
    };
    for (const auto& c : cases) {
        JXColorPickerView view(JXColorPickerView::defaultFrame());
        PickRecorder delegate;
        delegate.answer = c.answer;
        view.setDelegate(&delegate);
        view.show();
        QTest::mouseClick(&view, Qt::LeftButton, {}, c.at);
        // Must stop here on a mismatch, since first() below needs a non-empty list.
        ASSERT_EQ(delegate.picks.size(), c.picks) << c.name;
        if (c.picks > 0) {
            EXPECT_EQ(delegate.picks.first().color, c.color) << c.name;
            // While the delegate runs, the view describes the released chip.
            EXPECT_EQ(delegate.picks.first().indexDuring, view.indexOfColorChipAtPoint(c.at)) << c.name;
            EXPECT_EQ(delegate.picks.first().selectedDuring, c.color) << c.name;
        }
        EXPECT_EQ(view.selectedIndex(), c.indexAfter) << c.name;
        EXPECT_EQ(view.tag(), 0);
    }
    // A delegate that takes no picks keeps the highlight on the released chip.
    JXColorPickerView view(JXColorPickerView::defaultFrame());
    SilentDelegate silent;
    view.setDelegate(&silent);
    view.show();
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    // Chip 0 counts as selected although its colour is invalid, so the index, not the colour,
    // tells whether a chip is highlighted.
    EXPECT_EQ(view.selectedIndex(), 0);
    EXPECT_FALSE(view.selectedColor().isValid());
}

TEST(ColorPalettePickers, TheHighlightFollowsTheMouseFromChipToChip)
{
    JXColorPickerView view(JXColorPickerView::defaultFrame());
    view.show();
    // No button is held during these moves, so plain hovering has to move the highlight.
    QTest::mouseMove(&view, chipCentre(view, 30));
    EXPECT_EQ(view.selectedIndex(), 30);
    EXPECT_EQ(view.selectedColor(), JXColorPickerView::paletteColors().at(30));
    // Straight to the neighbour, and the 20 x 20 highlight drawn there.
    QTest::mouseMove(&view, chipCentre(view, 31));
    EXPECT_EQ(view.selectedIndex(), 31);
    QImage image(view.size(), QImage::Format_ARGB32);
    // Magenta is in neither expected colour, so a pixel the view failed to paint cannot pass by
    // accident.
    image.fill(Qt::magenta);
    view.render(&image);
    const QRectF chip = view.colorChipRects().array[31];
    const QColor expectedRing = JXColorAdditions::contrastingLabelColor(view.selectedColor());
    // The highlight reaches (20 - 12) / 2 = 4 beyond the chip on each side, so 3 up and left of
    // the corner is inside the ring but outside the chip.
    EXPECT_EQ(image.pixelColor((chip.topLeft() + QPointF(-3, -3)).toPoint()).rgb(), expectedRing.rgb());
    EXPECT_EQ(image.pixelColor(chip.center().toPoint()).rgb(), view.selectedColor().rgb());
    // Leaving the grid clears it.
    QTest::mouseMove(&view, QPoint(1, 1));
    EXPECT_EQ(view.selectedIndex(), -1);
    EXPECT_FALSE(view.selectedColor().isValid());
}

TEST(ColorPalettePickers, RowLayoutToolTipsAndPicks)
{
    const QList<QColor> seven {Qt::black, Qt::red, Qt::green, Qt::blue, Qt::gray, Qt::yellow, Qt::cyan};
    JXColorPickerRowView row(QRectF(0, 0, 163, 18));
    row.setColors(seven);
    ASSERT_EQ(row.colorChipRects().count, 7u);
    // Seven chips of 18 with gaps of 5 start at 4, so chip 6 runs from 142 to 160.
    for (int index : {0, 1, 2, 6})
        EXPECT_EQ(row.colorChipRects().array[index], QRectF(4 + index * 23, 2, 18, 14)) << index;
    EXPECT_FALSE(row.toolTipAtPoint(QPointF(8, 8)).isEmpty());
    EXPECT_EQ(row.toolTipAtPoint(QPointF(8, 8)), JXColorAdditions::closestName(Qt::black));

    // The list the view keeps again changes nothing; an equal but different list lays out afresh.
    const QString tip = row.toolTipAtPoint(QPointF(30, 8));
    QList<QColor> kept = row.colors();
    // The wider frame makes a new layout visible: chip 1 stays 18 wide while the old rectangles
    // are kept and passes 30 once they are computed for 300.
    row.resize(300, 18);
    row.setColors(kept);
    EXPECT_EQ(row.colorChipRects().array[1].width(), 18);
    EXPECT_EQ(row.toolTipAtPoint(QPointF(30, 8)), tip);
    row.setColors(QList<QColor>(seven));
    EXPECT_GT(row.colorChipRects().array[1].width(), 30);

    JXColorPickerRowView one(QRectF(0, 0, 163, 18));
    one.setColors({Qt::red});
    EXPECT_EQ(one.colorChipRects().array[0], QRectF(4, 2, 155, 14));

    // The first chip hands over its colour: the row has no no-colour chip.
    PickRecorder delegate;
    // A refusal keeps the selection, so the index can still be checked after the click.
    delegate.answer = false;
    one.setDelegate(&delegate);
    one.show();
    QTest::mouseClick(&one, Qt::LeftButton, {}, QPoint(10, 9));
    ASSERT_EQ(delegate.picks.size(), 1);
    EXPECT_EQ(delegate.picks.first().color, QColor(Qt::red));
    EXPECT_EQ(one.selectedIndex(), 0);
}

TEST(ColorPalettePickers, SwatchesFillRowsOfTwelveAndEmptySlotsNeitherLightNorPick)
{
    // Thirteen is the smallest number that spills into a second row of twelve.
    if (QColorDialog::customCount() < 13)
        GTEST_FAIL() << "the colour panel keeps fewer than 13 custom colours";
    setSwatches(13);
    // Two rows of 13 plus 7 make 33, just as the palette's ten rows make 137.
    EXPECT_EQ(JXSwatchColorPickerView::defaultFrame(), QRectF(0, 0, 163, 33));
    JXSwatchColorPickerView view(JXSwatchColorPickerView::defaultFrame());
    ASSERT_EQ(view.swatchColors().size(), 13);
    // Thirteen swatches are rounded up to two full rows, so the empty slots have rectangles too
    // and the hit test has to exclude them.
    EXPECT_EQ(view.colorChipRects().count, 24u);
    EXPECT_EQ(view.gridFrame(), QRectF(3, 3, 157, 27));
    PickRecorder delegate;
    view.setDelegate(&delegate);
    view.show();
    // Slot 12 is a swatch, slot 13 the first of the eleven empty ones.
    EXPECT_EQ(view.indexOfColorChipAtPoint(chipCentre(view, 12)), 12);
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    view.render(&image);
    for (qsizetype slot = 13; slot < 24; ++slot) {
        EXPECT_EQ(view.indexOfColorChipAtPoint(chipCentre(view, slot)), -1) << slot;
        // White with a faint cross through the middle.
        const QRectF rect = view.colorChipRects().array[slot];
        EXPECT_EQ(image.pixelColor((rect.topLeft() + QPointF(6, 2)).toPoint()).rgb(), QColor(Qt::white).rgb());
        // The limit only asks that the cross darkens white's 255, without fixing its tint.
        EXPECT_LT(image.pixelColor(rect.center().toPoint()).red(), 250) << slot;
    }
    QTest::mouseMove(&view, chipCentre(view, 15));
    EXPECT_EQ(view.selectedIndex(), -1);
    QTest::mouseClick(&view, Qt::LeftButton, {}, chipCentre(view, 15));
    EXPECT_TRUE(delegate.picks.isEmpty());
    // A pick from a real swatch shows that the delegate is connected, so the empty list above was
    // not due to a missing connection.
    QTest::mouseClick(&view, Qt::LeftButton, {}, chipCentre(view, 12));
    ASSERT_EQ(delegate.picks.size(), 1);
    EXPECT_EQ(delegate.picks.first().color, view.swatchColors().at(12));

    // With no swatches the default frame collapses to an empty rectangle, and a view must still
    // answer hit tests without any chips.
    setSwatches(0);
    EXPECT_EQ(JXSwatchColorPickerView::defaultFrame(), QRectF());
    JXSwatchColorPickerView none;
    EXPECT_EQ(none.colorChipRects().count, 0u);
    EXPECT_EQ(none.indexOfColorChipAtPoint(QPointF(10, 10)), -1);
}
