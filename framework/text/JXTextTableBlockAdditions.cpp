/*
 * Moves the layout attributes of a text block into a QVariantMap, back out of it, or straight into
 * another block, and makes recoloured copies of table cells. Three constant tables pair edges,
 * layers and dimensions with the names used in the keys; the writer and the reader loop over the
 * same tables, so both sides build the same keys. The direct copy loops over them too but leaves
 * the names unused. An attribute outside the tables has to be handled separately in the writer,
 * the reader and the direct copy.
 */
#include "JXTextTableBlockAdditions.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "platform/text/TextBlock.h"

#include <algorithm>
#include <array>
#include <utility>

using platform::TextBlock;

namespace jxtableblock {

constexpr std::array<std::pair<TextBlock::Edge, const char*>, 4> Edges {{
    {TextBlock::Edge::MinX, "MinX"},
    {TextBlock::Edge::MinY, "MinY"},
    {TextBlock::Edge::MaxX, "MaxX"},
    {TextBlock::Edge::MaxY, "MaxY"},
}};
constexpr std::array<std::pair<TextBlock::Layer, const char*>, 3> Layers {{
    {TextBlock::Layer::Padding, "Padding"},
    {TextBlock::Layer::Border, "Border"},
    {TextBlock::Layer::Margin, "Margin"},
}};
// The names shorten the enumerators: MinimumWidth is kept under MinWidth. They can't collide with
// the edge keys, which begin with MinX, MinY, MaxX or MaxY.
constexpr std::array<std::pair<TextBlock::Dimension, const char*>, 6> Dimensions {{
    {TextBlock::Dimension::Width, "Width"},
    {TextBlock::Dimension::MinimumWidth, "MinWidth"},
    {TextBlock::Dimension::MaximumWidth, "MaxWidth"},
    {TextBlock::Dimension::Height, "Height"},
    {TextBlock::Dimension::MinimumHeight, "MinHeight"},
    {TextBlock::Dimension::MaximumHeight, "MaxHeight"},
}};

// Joins its parts in order, so key("MaxY", "Border", "Width") gives MaxYBorderWidth.
QString key(const char* a, const char* b = "", const char* c = "")
{
    return QString::fromLatin1(a) + QString::fromLatin1(b) + QString::fromLatin1(c);
}

void putColor(QVariantMap& dictionary, const QString& name, const QColor& color)
{
    // An invalid QColor would still make an entry in the map. Leaving it out lets a missing key
    // stand for no colour, which colorFrom turns back into an invalid QColor.
    if (color.isValid())
        dictionary.insert(name, color);
}

QColor colorFrom(const QVariantMap& dictionary, const QString& name)
{
    const QVariant value = dictionary.value(name);
    // Compares the stored type exactly, because QVariant can convert a string to a QColor; here
    // anything but a stored QColor counts as no colour.
    return value.metaType() == QMetaType::fromType<QColor>() ? value.value<QColor>() : QColor();
}

TextBlock::ValueType valueTypeFrom(const QVariantMap& dictionary, const QString& name)
{
    // Only a stored 1 means a percentage; a missing key, 0 or another number such as 2 gives an
    // absolute value.
    return dictionary.value(name).toInt() == 1 ? TextBlock::ValueType::Percentage : TextBlock::ValueType::Absolute;
}

} // namespace jxtableblock

namespace tbx = jxtableblock;

QVariantMap JXTextTableBlockAdditions::attributesDict(const TextBlock& block)
{
    QVariantMap dictionary;
    dictionary.insert(QStringLiteral("VerticalAlignment"), int(block.verticalAlignment()));
    tbx::putColor(dictionary, QStringLiteral("BackgroundColor"), block.backgroundColor());
    dictionary.insert(QStringLiteral("ContentWidth"), block.contentWidth());
    dictionary.insert(QStringLiteral("ContentWidthValueType"), int(block.contentWidthValueType()));
    for (const auto& [edge, edgeName] : tbx::Edges) {
        tbx::putColor(dictionary, tbx::key(edgeName, "BorderColor"), block.borderColor(edge));
        for (const auto& [layer, layerName] : tbx::Layers) {
            // A measure takes two entries, since its number alone can't tell 50 absolute from 50
            // percent: MinXPaddingWidth holds the value and MinXPaddingWidthValueType the type.
            const TextBlock::Measure measure = block.width(layer, edge);
            dictionary.insert(tbx::key(edgeName, layerName, "Width"), measure.value);
            dictionary.insert(tbx::key(edgeName, layerName, "WidthValueType"), int(measure.type));
        }
    }
    for (const auto& [dimension, name] : tbx::Dimensions) {
        const TextBlock::Measure measure = block.value(dimension);
        dictionary.insert(tbx::key(name), measure.value);
        dictionary.insert(tbx::key(name, "ValueType"), int(measure.type));
    }
    return dictionary;
}

void JXTextTableBlockAdditions::setAttributesFromDict(TextBlock& block, const QVariantMap& dictionary)
{
    // The clamp keeps the cast within 0 to 3: a stored 7 becomes 3, and -1 becomes 0.
    block.setVerticalAlignment(
        TextBlock::VerticalAlignment(std::clamp(dictionary.value(QStringLiteral("VerticalAlignment")).toInt(), 0, 3)));
    block.setBackgroundColor(tbx::colorFrom(dictionary, QStringLiteral("BackgroundColor")));
    // The content width is the width dimension: its "Width" keys, set below, hold the same value.
    block.setContentWidth(dictionary.value(QStringLiteral("ContentWidth")).toDouble(),
        tbx::valueTypeFrom(dictionary, QStringLiteral("ContentWidthValueType")));
    for (const auto& [edge, edgeName] : tbx::Edges) {
        block.setBorderColor(tbx::colorFrom(dictionary, tbx::key(edgeName, "BorderColor")), edge);
        for (const auto& [layer, layerName] : tbx::Layers)
            block.setWidth(dictionary.value(tbx::key(edgeName, layerName, "Width")).toDouble(),
                tbx::valueTypeFrom(dictionary, tbx::key(edgeName, layerName, "WidthValueType")), layer, edge);
    }
    // Runs after setContentWidth, so where "ContentWidth" and "Width" differ, the value under
    // "Width" is the one that stays.
    for (const auto& [dimension, name] : tbx::Dimensions) {
        block.setValue(dictionary.value(tbx::key(name)).toDouble(),
            tbx::valueTypeFrom(dictionary, tbx::key(name, "ValueType")), dimension);
    }
}

void JXTextTableBlockAdditions::cloneAttributesFromBlock(TextBlock& block, const TextBlock& other)
{
    block.setVerticalAlignment(other.verticalAlignment());
    block.setBackgroundColor(other.backgroundColor());
    for (const auto& [edge, edgeName] : tbx::Edges) {
        block.setBorderColor(other.borderColor(edge), edge);
        for (const auto& [layer, layerName] : tbx::Layers) {
            const TextBlock::Measure measure = other.width(layer, edge);
            block.setWidth(measure.value, measure.type, layer, edge);
        }
    }
    // Brings the content width along as the width dimension, which is why it has no call of its
    // own here.
    for (const auto& [dimension, name] : tbx::Dimensions) {
        const TextBlock::Measure measure = other.value(dimension);
        block.setValue(measure.value, measure.type, dimension);
    }
}

platform::TextTableBlock JXTextTableBlockAdditions::blockRecoloredForOverrideTextColor_overrideType(
    const platform::TextTableBlock& block, const QColor& overrideColor, unsigned overrideType)
{
    // A value copy: the block in the text keeps its own colours.
    platform::TextTableBlock copy = block;
    const QColor background = copy.backgroundColor();
    // A cell without a background stays without one; recolouring never adds a fill.
    if (background.isValid()) {
        QColor faint = overrideColor;
        // Replaces the alpha of the override colour instead of scaling it, so a half-transparent
        // override also ends at 0.1.
        faint.setAlphaF(0.1f);
        copy.setBackgroundColor(overrideType == 2
                ? faint
                : JXColorAdditions::backgroundColorForTextColor(background, overrideColor));
    }
    for (TextBlock::Edge edge :
        {TextBlock::Edge::MinX, TextBlock::Edge::MaxX, TextBlock::Edge::MinY, TextBlock::Edge::MaxY}) {
        const QColor border = copy.borderColor(edge);
        if (!border.isValid())
            continue;
        // Type 2 is tested first, so the border's own colour decides only for the other types.
        if (overrideType == 2 || JXColorAdditions::isBlackOrNearlyBlack(border))
            copy.setBorderColor(overrideColor, edge);
        else
            copy.setBorderColor(JXColorAdditions::foregroundColorForTextColor(border, overrideColor), edge);
    }
    return copy;
}
