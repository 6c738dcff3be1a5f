/*
 * Drives pop-up buttons and a table cell delegate through their public calls, and checks them both
 * by computed geometry and by the pixels they draw. Layout rectangles come first where both are
 * tested, and some of them then say where to probe the rendered image. Two fixtures hold the
 * shared state: a menu with a coloured and an uncoloured item for the lozenge button, and a shown
 * table with tall rows for the cell. The remaining tests build their own control, and several
 * change its state step by step, so the order of their lines matters.
 */
#include "framework/controls/JXActionPopUpButton.h"
#include "framework/controls/JXButtonImages.h"
#include "framework/controls/JXFontChooserPopUpButton.h"
#include "framework/controls/JXGrayTextPopUpButton.h"
#include "framework/controls/JXLozengeMenuButton.h"
#include "framework/controls/JXNonSelectingPopUpButton.h"
#include "framework/controls/JXPopUpButtonCell.h"
#include "framework/foundation/JXPopUpButtonFontAdditions.h"

#include "ControlRendering.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The menu is declared before the button, so it is destroyed after the button that refers to it.
// One item carries a colour as its represented object and the other none, which is the only
// difference the layout tests rely on once both titles are equal.
struct LozengeFixture : testing::Test {
    platform::Menu menu;
    JXLozengeMenuButton button {nullptr, JXControlSize::Small};
    platform::MenuItem* red = nullptr;
    platform::MenuItem* plain = nullptr;
    void SetUp() override
    {
        red = menu.addItem(QString());
        red->setRepresentedObject(QColor(220, 0, 0));
        plain = menu.addItem(QString());
        button.setPopUpMenu(&menu);
    }
};

TEST_F(LozengeFixture, WidthIsTheTitlePlusPaddingAndBothArrowRooms)
{
    // An empty title measures 4 (the text cell's own padding); the small arrows are 9 wide.
    button.selectItem(plain);
    // The 6 is the empty title's 4 plus 1 of padding at each side; each arrow room is the 9-wide
    // arrow plus a gap of 2, giving 28.
    EXPECT_EQ(button.minimumWidthForContent(), 6 + 2 * (9 + 2));
    // The left padding is arrow, gap and text padding together: 9 + 2 + 1 here, and 9 + 4 + 4 for
    // the coloured item below.
    EXPECT_EQ(button.leftPadding(), 9 + 3);
    button.selectItem(red);
    // A colour widens both the text padding and the gap to 4: 4 + 2 * 4 = 12, and 38 in all.
    EXPECT_EQ(button.minimumWidthForContent(), 12 + 2 * (9 + 4));
    EXPECT_EQ(button.leftPadding(), 9 + 8);
    // A title adds its own width, the same with or without a colour.
    const double emptyWidth = button.minimumWidthForContent();
    red->setTitle(QStringLiteral("Revised draft"));
    const double titled = button.minimumWidthForContent();
    EXPECT_GT(titled, emptyWidth + 40);
    plain->setTitle(QStringLiteral("Revised draft"));
    button.selectItem(plain);
    // With equal titles only the spacing differs: 2 * (4 - 1) for the text padding plus 2 * (4 -
    // 2) for the gaps, the same 10 as 38 - 28.
    EXPECT_EQ(titled - button.minimumWidthForContent(), 10);
}

TEST_F(LozengeFixture, DrawingTable)
{
    red->setTitle(QStringLiteral("To Do"));
    plain->setTitle(QStringLiteral("To Do"));
    // Measured once for both cases, which holds because the two items have the same title.
    const QSizeF text = button.titleSize();
    struct Case {
        platform::MenuItem* item;
        // t is the padding at each side of the text, p the gap between the lozenge and the arrows.
        double t, p;
    };
    for (const Case& c : {Case {red, 4, 4}, Case {plain, 1, 2}}) {
        button.selectItem(c.item);
        const JXLozengeMenuButton::Layout layout = button.layoutForFrame(QRectF(0, 0, 120, 20));
        const double w = std::ceil(text.width() + 2 * c.t);
        // The lozenge is centred across the frame and rounded to a whole point; down the frame it
        // keeps 3 points free above and below, 3 + 14 + 3 = 20.
        EXPECT_EQ(layout.lozenge, QRectF(std::round((120 - w) / 2), 3, w, 14)) << c.t;
        EXPECT_EQ(layout.arrows.topLeft(), QPointF(std::round(layout.lozenge.right() + c.p), std::round(10 - 6.0)));
        // The coloured area is as wide as the lozenge but takes the frame's full height; without a
        // colour it is a null rectangle.
        EXPECT_EQ(layout.coloured, c.item == red ? QRectF(layout.lozenge.x(), 0, w, 20) : QRectF());
    }
    // Drawn: the colour fills the lozenge (above the text) only when the item has one.
    button.resize(120, 20);
    button.selectItem(red);
    const JXLozengeMenuButton::Layout layout = button.layoutForFrame(QRectF(0, 0, 120, 20));
    // At y = 2 the probe lies above the lozenge's top at 3 but within the coloured area, so the
    // title cannot disturb it. The same point then shows the white background for the plain item.
    const QPoint inside(int(layout.lozenge.x()) + 3, 2);
    EXPECT_EQ(renderedControl(button).pixelColor(inside), QColor(220, 0, 0));
    EXPECT_EQ(layout.textColor, QColor(Qt::white));
    button.selectItem(plain);
    EXPECT_EQ(renderedControl(button).pixelColor(inside), QColor(Qt::white));
}

TEST_F(LozengeFixture, TitleWiderThanTheRoomGrowsToTheLeftByAtMostTheArrowsRoom)
{
    red->setTitle(QStringLiteral("A very long status title indeed"));
    button.selectItem(red);
    const double tw = button.titleSize().width();
    const JXLozengeMenuButton::Layout layout = button.layoutForFrame(QRectF(0, 0, 60, 20));
    // Room: 60 - 2 (4 + 9) = 34, grown by 9 + 4 - 4 to 43, moved left by 9.
    ASSERT_GT(tw, 43);
    EXPECT_EQ(layout.lozenge, QRectF(13 - 9, 3, 43, 14));
    // The lozenge ends at 4 + 43 = 47 and the gap adds 4; the 9-wide arrows then finish exactly at
    // the frame's right edge, 60.
    EXPECT_EQ(layout.arrows.x(), 51);
}

TEST_F(LozengeFixture, ChoosingAnItemSelectsIt)
{
    QSignalSpy changed(&button, &JXLozengeMenuButton::selectedItemChanged);
    // Setting the menu has already selected its first item. The spy is created after that, so it
    // counts just the change made by the trigger.
    EXPECT_EQ(button.selectedItem(), red);
    plain->trigger();
    EXPECT_EQ(button.selectedItem(), plain);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(button.repColor().isValid());
}

// Stops at the first matching pixel. Pixels with an alpha of 100 or less are skipped, since a
// fully transparent one reads as black and would pass the test for an untinted arrow.
bool hasColour(const QImage& image, std::function<bool(const QColor&)> test)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 100 && test(image.pixelColor(x, y)))
                return true;
    return false;
}

TEST(ActionPopUpButton, SameMenuTwiceListsItsItemsOnce)
{
    platform::Menu menu;
    menu.addItem(QStringLiteral("Add"))->setTag(1);
    menu.addItem(QStringLiteral("Remove"))->setTag(2);
    JXActionPopUpButton button;
    button.setActionMenu(&menu);
    button.setActionMenu(&menu);
    EXPECT_EQ(menu.numberOfItems(), 2);
    EXPECT_EQ(button.menu()->actions().size(), 2);
    EXPECT_EQ(menu.itemWithTag(2)->title(), QStringLiteral("Remove"));
    EXPECT_EQ(button.popupMode(), QToolButton::InstantPopup);
}

TEST(ActionPopUpButton, TintOfNoneRestoresTheUntintedArrowAndImage)
{
    JXActionPopUpButton button;
    const QIcon gear
        = JXButtonImages::closeButtonImageWithSize_circleColor_xColor(QSizeF(16, 16), Qt::black, Qt::white);
    button.setImage(gear);
    // The arrow image is null while arrow drawing is off, as the end of this test shows, so it
    // must be on before the tint is probed.
    button.setDrawsArrow(true);
    const auto isRed = [](const QColor& c) { return c.red() > 200 && c.green() < 50; };
    button.setContentTintColor(Qt::red);
    EXPECT_TRUE(hasColour(button.arrowImage().pixmap(QSize(7, 5), 2.0).toImage(), isRed));
    EXPECT_TRUE(hasColour(button.imageToDraw().pixmap(QSize(16, 16)).toImage(), isRed));
    button.setContentTintColor(QColor());
    EXPECT_TRUE(button.tintedImage().isNull());
    // Equal cache keys mean that the very icon that was set comes back, not a redrawn copy that
    // merely looks the same.
    EXPECT_EQ(button.imageToDraw().cacheKey(), gear.cacheKey());
    const QImage arrow = button.arrowImage().pixmap(QSize(7, 5), 2.0).toImage();
    EXPECT_FALSE(hasColour(arrow, isRed));
    EXPECT_TRUE(hasColour(arrow, [](const QColor& c) { return c.red() == 0 && c.green() == 0 && c.blue() == 0; }));
    button.setDrawsArrow(false);
    EXPECT_TRUE(button.arrowImage().isNull());
}

TEST(ActionPopUpButton, EmphasizedBackgroundShowsItsOwnImageAndTheArrowSitsRightOfTheImage)
{
    JXActionPopUpButton button;
    const QIcon normal
        = JXButtonImages::deleteImageWithSize_deleteRect_lineThickness_color(QSizeF(16, 16), {}, 0, Qt::black);
    const QIcon white
        = JXButtonImages::deleteImageWithSize_deleteRect_lineThickness_color(QSizeF(16, 16), {}, 0, Qt::white);
    button.setImage(normal);
    button.setEmphasizedBackgroundImage(white);
    // Supplying the emphasized image is not enough: it is used only once the background style
    // changes too.
    EXPECT_EQ(button.imageToDraw().cacheKey(), normal.cacheKey());
    button.setBackgroundStyle(JXBackgroundStyle::Emphasized);
    EXPECT_EQ(button.imageToDraw().cacheKey(), white.cacheKey());
    button.setDrawsArrow(true);
    const QRectF frame(0, 0, 33, 22);
    EXPECT_EQ(button.arrowRectForFrame(frame), QRectF(button.imageRectForFrame(frame).right() + 2, 0, 7, 22));
}

// Rows are fixed at 40 points while the cell draws in 17, leaving 23 points of each row outside
// the pop-up. Headers and grid are off so that row 0 starts at the viewport's origin and the cell
// is exactly 150 wide; the pixel scans and the editor's geometry depend on this.
struct RowPopUpFixture : testing::Test {
    QStandardItemModel model {2, 1};
    QTableView table;
    JXPopUpButtonCell cell {17};
    void SetUp() override
    {
        for (int row = 0; row < 2; ++row) {
            auto* item = new QStandardItem(QStringLiteral("First Draft"));
            item->setData(
                QStringList {QStringLiteral("First Draft"), QStringLiteral("Revised")}, JXPopUpButtonCell::ChoicesRole);
            model.setItem(row, 0, item);
        }
        table.setModel(&model);
        table.setItemDelegate(&cell);
        table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table.verticalHeader()->setDefaultSectionSize(40);
        table.verticalHeader()->hide();
        table.horizontalHeader()->hide();
        table.setColumnWidth(0, 150);
        table.setShowGrid(false);
        table.resize(200, 120);
        table.show();
        // A fatal failure here keeps the test body from running against a table that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
};

TEST_F(RowPopUpFixture, DrawsAndTracksInTheTopRowHeightOfATallRow)
{
    EXPECT_EQ(cell.cellFrameForRowRect(QRectF(0, 0, 150, 40)), QRectF(0, 0, 150, 17));
    // A row height of 0 means no limit: the cell takes the whole row.
    cell.setRowHeight(0);
    EXPECT_EQ(cell.cellFrameForRowRect(QRectF(0, 0, 150, 40)), QRectF(0, 0, 150, 40));
    cell.setRowHeight(17);

    cell.setBorderlessContentColor(QColor(0, 0, 255));
    const QImage image = table.viewport()->grab().toImage();
    // Looks for the blue of the title and arrows in rows top up to, but not including, bottom, so
    // the two calls below split the row at 17 without overlap.
    const auto blueRows = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 150; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(blueRows(0, 17));
    EXPECT_FALSE(blueRows(17, 40));
    // Bordered: the colour is ignored for arrows and title.
    cell.setBordered(true);
    EXPECT_FALSE([&] {
        const QImage bordered = table.viewport()->grab().toImage();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 150; ++x) {
                const QColor c = bordered.pixelColor(x, y);
                if (c.blue() > 150 && c.red() < 60 && c.green() < 60)
                    return true;
            }
        return false;
    }());
    cell.setBordered(false);

    // A press below the pop-up leaves the row alone; one in it opens the choices there.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, QPoint(60, 30));
    // The choices open in a combo box parented to the viewport, so finding none shows that the
    // click at y = 30, below the 17-point cell, started no editing.
    EXPECT_EQ(table.viewport()->findChild<QComboBox*>(), nullptr);
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, QPoint(60, 8));
    auto* box = table.viewport()->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->geometry(), QRect(0, 0, 150, 17));
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), QStringLiteral("First Draft"));
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, QPoint(60, 8));
    box->hidePopup();
}

TEST(PopUpButtonCell, IndicatorFramesTable)
{
    JXPopUpButtonCell cell(17);
    const QRectF frame(0, 0, 100, 20);
    struct Case {
        bool pullsDown;
        JXControlSize size;
        QRectF expected;
    };
    // Each arrow ends 3 points short of the right edge and is centred vertically: the mini pop-up
    // has 92 + 5 = 97 and (20 - 9) / 2 = 5.5. Pull-down arrows are 7 x 5 at both sizes tried.
    for (const Case& c : {Case {true, JXControlSize::Mini, QRectF(90, 7.5, 7, 5)},
             Case {true, JXControlSize::Regular, QRectF(90, 7.5, 7, 5)},
             Case {false, JXControlSize::Mini, QRectF(92, 5.5, 5, 9)},
             Case {false, JXControlSize::Small, QRectF(90, 5, 7, 10)},
             Case {false, JXControlSize::Regular, QRectF(90, 4.5, 7, 11)}}) {
        cell.setPullsDown(c.pullsDown);
        cell.setControlSize(c.size);
        EXPECT_EQ(cell.jxIndicatorFrameForCellFrame_isFlipped(frame, true), c.expected) << c.pullsDown << int(c.size);
    }
}

TEST(NonSelectingPopUpButton, LastItemsRunTheirCommandAndKeepTheSelection)
{
    JXNonSelectingPopUpButton popUp;
    popUp.addItems({"Draft", "Notes", "Research", "Other", "Edit..."});
    QSignalSpy commands(&popUp, &JXNonSelectingPopUpButton::commandItemActivated);
    for (int index = 0; index < 4; ++index) {
        popUp.selectItemAtIndex(index);
        EXPECT_EQ(popUp.currentIndex(), index);
    }
    popUp.selectItemAtIndex(1);
    popUp.selectItemAtIndex(4);
    EXPECT_EQ(popUp.currentIndex(), 1);
    popUp.chooseItemAtIndex(4);
    EXPECT_EQ(popUp.currentIndex(), 1);
    // One signal for the two calls above together: selecting the command item in code and choosing
    // it do not each send one.
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.at(0).at(0).toInt(), 4);
    // Reached another way (keys, the wheel), the command item is undone at once.
    popUp.setCurrentIndex(4);
    EXPECT_EQ(popUp.currentIndex(), 1);
    popUp.setNumberOfTopItemsToIgnore(1);
    popUp.selectItemAtIndex(0);
    // With one top item ignored, index 0 no longer takes the selection, although it did in the
    // loop above.
    EXPECT_EQ(popUp.currentIndex(), 1);
}

TEST(GrayTextAndFontPopUps, TitleColourAndFamilies)
{
    JXGrayTextPopUpButton gray;
    gray.addItem(QStringLiteral("Chapter"));
    EXPECT_FALSE(gray.hasFrame());
    const QColor grey = gray.titleColor();
    gray.setUsesStandardDrawing(true);
    EXPECT_NE(gray.titleColor(), grey);
    gray.setUsesStandardDrawing(false);
    gray.resize(120, 22);
    // The text is drawn in the label colour: no ink darker than it lands on the white background.
    const QImage drawn = renderedControl(gray);
    int darkest = 255;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width() - 24; ++x)
            darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
    // The title colour laid over white, channel by channel: black at an alpha of 0.5 would give 1
    // - 0.5 * (1 - 0) = 0.5.
    const QColor opaque = QColor::fromRgbF(1 - grey.alphaF() * (1 - grey.redF()),
        1 - grey.alphaF() * (1 - grey.greenF()), 1 - grey.alphaF() * (1 - grey.blueF()));
    // Proves that some text was drawn; a blank white image would pass the lower bound alone. That
    // bound allows 8 grey levels of tolerance.
    EXPECT_LT(darkest, 250);
    EXPECT_GE(darkest, qGray(opaque.rgb()) - 8);

    JXFontChooserPopUpButton fonts;
    ASSERT_GT(fonts.count(), 0);
    // Each list entry is meant to preview itself, so the first item's font must belong to the
    // family it names.
    EXPECT_EQ(fonts.itemData(0, Qt::FontRole).value<QFont>().family(), fonts.itemText(0));
}

} // namespace
