// Table cell formats as dictionaries and copies between cells, and cells recoloured for an override colour.

#include "DrawingTestSupport.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/text/JXTextTableBlockAdditions.h"
#include "platform/text/TextBlock.h"

#include <gtest/gtest.h>

using namespace JXTextTableBlockAdditions;
using platform::TextBlock;
using platform::TextTableBlock;

namespace {

// Checks table cell formats three ways: written to a dictionary and read back, copied from cell to
// cell, and recoloured for an override text colour. Cells are compared through their dictionaries,
// so two cells count as equal when every entry agrees. Each plain cell made here gets a new table
// of its own, which lets the clone test see that the table is not copied along. The drawing test
// lays out one table under two layout managers and compares pixels at the left edge of its first
// cell.
TextTableBlock cell()
{
    return TextTableBlock(std::make_shared<platform::TextTable>(2), 0, 1, 0, 1);
}

// A cell with every attribute set to something other than the default.
TextTableBlock formattedCell()
{
    TextTableBlock block = cell();
    block.setVerticalAlignment(TextBlock::VerticalAlignment::Bottom);
    block.setBackgroundColor(QColor(250, 240, 200));
    block.setContentWidth(50, TextBlock::ValueType::Percentage);
    // The counter runs on through layers and edges, so each of the 12 widths is different and a
    // mix-up shows. MinX gets padding 1, border 2 and margin 3, MinY gets 4 to 6, and the MaxY
    // margin ends at 12, the value read back in the round trip test.
    double width = 1;
    for (TextBlock::Edge edge : {TextBlock::Edge::MinX, TextBlock::Edge::MinY, TextBlock::Edge::MaxX, TextBlock::Edge::MaxY}) {
        block.setBorderColor(QColor(10 * int(edge), 20, 30), edge);
        for (TextBlock::Layer layer : {TextBlock::Layer::Padding, TextBlock::Layer::Border, TextBlock::Layer::Margin})
            block.setWidth(width++, TextBlock::ValueType::Absolute, layer, edge);
    }
    block.setValue(30, TextBlock::ValueType::Absolute, TextBlock::Dimension::MinimumWidth);
    // A percentage here beside an absolute minimum width shows that each dimension keeps its own
    // value type.
    block.setValue(90, TextBlock::ValueType::Percentage, TextBlock::Dimension::MaximumWidth);
    block.setValue(12, TextBlock::ValueType::Absolute, TextBlock::Dimension::Height);
    block.setValue(10, TextBlock::ValueType::Absolute, TextBlock::Dimension::MinimumHeight);
    block.setValue(80, TextBlock::ValueType::Absolute, TextBlock::Dimension::MaximumHeight);
    return block;
}

} // namespace

TEST(JXTextTableBlockAttributes, DictionaryRoundTripAndClone)
{
    const TextTableBlock source = formattedCell();
    const QVariantMap dictionary = attributesDict(source);
    EXPECT_EQ(dictionary.size(), 44);
    EXPECT_EQ(dictionary.value(QStringLiteral("ContentWidth")).toDouble(), 50.0);
    EXPECT_EQ(dictionary.value(QStringLiteral("ContentWidthValueType")).toInt(), 1);
    EXPECT_EQ(dictionary.value(QStringLiteral("VerticalAlignment")).toInt(), 2);
    EXPECT_EQ(dictionary.value(QStringLiteral("MaxYMarginWidth")).toDouble(), 12.0);
    EXPECT_EQ(dictionary.value(QStringLiteral("MaxWidthValueType")).toInt(), 1);

    // A cell that had a background the source lacks loses it; everything else follows the source.
    TextTableBlock target = cell();
    target.setBackgroundColor(Qt::red);
    TextTableBlock plainSource = source;
    // An invalid QColor stands for no background. The change is made on a copy because the clone
    // check further down still needs the source with its background.
    plainSource.setBackgroundColor(QColor());
    setAttributesFromDict(target, attributesDict(plainSource));
    EXPECT_EQ(attributesDict(target), attributesDict(plainSource));
    EXPECT_FALSE(target.backgroundColor().isValid());

    TextTableBlock cloned = cell();
    // This red has to give way to the source's own MinX border colour, or the dictionaries below
    // would differ.
    cloned.setBorderColor(Qt::red, TextBlock::Edge::MinX);
    cloneAttributesFromBlock(cloned, source);
    EXPECT_EQ(attributesDict(cloned), dictionary);
    // The cell stays in its own table and place.
    EXPECT_NE(cloned.table(), source.table());
}

TEST(JXTextTableBlockAttributes, AnEmptyDictionaryResetsEverything)
{
    TextTableBlock block = formattedCell();
    setAttributesFromDict(block, {});
    // The expected side is a plain text block rather than a table cell, so a reset cell must end
    // up with the same defaults as any new block.
    EXPECT_EQ(attributesDict(block), attributesDict(TextBlock()));
    EXPECT_EQ(block.width(TextBlock::Layer::Margin, TextBlock::Edge::MaxY).value, 0.0);
    const QVariantMap dictionary = attributesDict(block);
    // Five entries fewer than the 44 of the formatted cell, which matches the five colours set on
    // it: one background and one border colour for each of four edges.
    EXPECT_EQ(dictionary.size(), 39);
    EXPECT_FALSE(dictionary.contains(QStringLiteral("BackgroundColor")));
}

TEST(JXTextTableBlockAttributes, OverrideColoursByType)
{
    const QColor override(230, 230, 200);
    TextTableBlock block = cell();
    const QColor background(250, 240, 200);
    const QColor red(200, 20, 20);
    block.setBackgroundColor(background);
    block.setBorderColor(Qt::black, TextBlock::Edge::MinX);
    block.setBorderColor(red, TextBlock::Edge::MaxX);

    // Type 2 ignores the original hues: the background becomes the override colour at a tenth of
    // its opacity, and both the black and the red border become the plain override colour. An edge
    // without a colour stays without one.
    const TextTableBlock type2 = blockRecoloredForOverrideTextColor_overrideType(block, override, 2);
    QColor faint = override;
    faint.setAlphaF(0.1f);
    EXPECT_EQ(type2.backgroundColor(), faint);
    EXPECT_EQ(type2.borderColor(TextBlock::Edge::MinX), override);
    EXPECT_EQ(type2.borderColor(TextBlock::Edge::MaxX), override);
    EXPECT_FALSE(type2.borderColor(TextBlock::Edge::MinY).isValid());

    // Types 0 and 1 give the same result here. The background and the red border are adapted to
    // the override colour from their own hues, while the black border turns into the override
    // colour itself.
    for (unsigned type : {0u, 1u}) {
        const TextTableBlock shown = blockRecoloredForOverrideTextColor_overrideType(block, override, type);
        EXPECT_EQ(shown.backgroundColor(), JXColorAdditions::backgroundColorForTextColor(background, override));
        EXPECT_EQ(shown.borderColor(TextBlock::Edge::MinX), override);
        EXPECT_EQ(shown.borderColor(TextBlock::Edge::MaxX), JXColorAdditions::foregroundColorForTextColor(red, override));
    }
    // The block itself keeps its colours.
    EXPECT_EQ(block.backgroundColor(), background);
    EXPECT_EQ(block.borderColor(TextBlock::Edge::MaxX), red);
}

namespace {

// A one-row table: the first cell has borders only on its right, top and bottom (none on the left), the
// second has all four; both on a pale background with red borders.
template <typename Manager> void fillTable(drawingtest::System<Manager>& system)
{
    auto table = std::make_shared<platform::TextTable>(2);
    for (int column = 0; column < 2; ++column) {
        auto block = std::make_shared<TextTableBlock>(table, 0, 1, column, 1);
        block->setWidth(2, TextBlock::ValueType::Absolute, TextBlock::Layer::Border);
        // Has to follow the call that sets all four edges to 2, which would otherwise overwrite
        // this zero and leave the first cell with a left border.
        if (column == 0)
            block->setWidth(0, TextBlock::ValueType::Absolute, TextBlock::Layer::Border, TextBlock::Edge::MinX);
        block->setWidth(4, TextBlock::ValueType::Absolute, TextBlock::Layer::Padding);
        block->setBorderColor(QColor(200, 20, 20));
        block->setBackgroundColor(QColor(250, 240, 200));
        platform::ParagraphStyle style;
        style.setTextBlocks({block});
        platform::Attributes attributes = drawingtest::fontAttributes(drawingtest::sans());
        attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        system.storage->append(platform::AttributedString(QStringLiteral("cell %1\n").arg(column), attributes));
    }
    system.storage->append(
        platform::AttributedString(QStringLiteral("after"), drawingtest::fontAttributes(drawingtest::sans())));
}

} // namespace

TEST(JXTextTableBlockDrawing, OverrideColoursAndOutlinesOfBorderlessCells)
{
    drawingtest::System<JXLayoutManager> editor(QSizeF(260, platform::TextContainer::Unlimited));
    fillTable(editor);
    editor.layout->setOverrideTextColor(QColor(230, 230, 200));
    editor.layout->setTextColorOverrideType(2);
    editor.layout->setShowsInvisibles(true);
    editor.layout->setInvisiblesColor(QColor(0, 120, 255));
    QImage picture = drawingtest::whiteImage(280, 80);
    // The container is drawn 10 points in from the top left, so its x of 0 is column 10 of the
    // picture. The pixel checks below add the same offset.
    editor.draw(picture, QPointF(10, 10));
    EXPECT_TRUE(drawingtest::matchesReference(picture, QStringLiteral("table-override-invisibles.png")));

    // The block in the text keeps its own colours.
    const auto style = editor.storage->attribute(platform::ParagraphStyleAttributeName, 0).value<platform::ParagraphStyle>();
    const auto block = std::dynamic_pointer_cast<TextTableBlock>(style.textBlocks().first());
    EXPECT_EQ(block->backgroundColor(), QColor(250, 240, 200));
    EXPECT_EQ(block->borderColor(TextBlock::Edge::MaxX), QColor(200, 20, 20));

    // The outline sits 1 point inside the borderless cell's left edge; the platform's own manager draws none.
    drawingtest::System<> plain(QSizeF(260, platform::TextContainer::Unlimited));
    // The same table without override colours or invisibles, as the picture to compare against.
    fillTable(plain);
    QImage platformPicture = drawingtest::whiteImage(280, 80);
    plain.draw(platformPicture, QPointF(10, 10));
    // Covers the six characters of "cell 0" without the newline. The middle of that rectangle
    // gives a row away from the top and bottom borders, so only the left edge is sampled.
    const QRectF firstCell = editor.layout->boundingRectForGlyphRange(platform::Range(0, 6), *editor.container);
    const int y = int(firstCell.center().y()) + 10;
    int outlined = 0;
    // Counts a pixel as outline when blue exceeds red by more than 40. The invisibles colour (0,
    // 120, 255) does so by 255, while the pale background (250, 240, 200) has less blue than red
    // and white has equal amounts. Columns 10 to 13 are the first four points of the container,
    // and one hit is enough.
    for (int x = 10; x < 14; ++x)
        outlined += qBlue(picture.pixel(x, y)) > qRed(picture.pixel(x, y)) + 40 ? 1 : 0;
    EXPECT_GT(outlined, 0);
    for (int x = 10; x < 14; ++x)
        EXPECT_LE(qBlue(platformPicture.pixel(x, y)), qRed(platformPicture.pixel(x, y)) + 40);
}
