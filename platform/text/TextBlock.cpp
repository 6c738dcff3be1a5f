/*
 * Stores the box settings of text blocks and compares and hashes blocks, tables and cells.
 * Settings sit in fixed arrays, and private helpers turn the enum codes into indexes. Equality
 * runs from the base class outward: the base compares type and box, then each subclass adds its
 * own fields.
 */
#include "TextBlock.h"

namespace platform {

TextBlock::~TextBlock() = default;

size_t TextBlock::dimensionIndex(Dimension dimension)
{
    // Codes 0, 1, 2, 4, 5, 6 onto 0 .. 5.
    const int code = int(dimension);
    // Code 3 is unused, so codes above it move down by one: Height, 4, gets index 3.
    return size_t(code < 4 ? code : code - 1);
}

size_t TextBlock::layerIndex(Layer layer)
{
    // Layer codes start at -1, so Padding lands on 0, Border on 1 and Margin on 2.
    return size_t(int(layer) + 1);
}

TextBlock::Measure TextBlock::value(Dimension dimension) const
{
    return m_dimensions[dimensionIndex(dimension)];
}

void TextBlock::setValue(double value, ValueType type, Dimension dimension)
{
    m_dimensions[dimensionIndex(dimension)] = {value, type};
}

TextBlock::Measure TextBlock::width(Layer layer, Edge edge) const
{
    return m_widths[layerIndex(layer)][size_t(edge)];
}

void TextBlock::setWidth(double width, ValueType type, Layer layer, Edge edge)
{
    m_widths[layerIndex(layer)][size_t(edge)] = {width, type};
}

void TextBlock::setWidth(double width, ValueType type, Layer layer)
{
    // The reference matters, as a copy would leave the stored widths unchanged.
    for (Measure& measure : m_widths[layerIndex(layer)])
        measure = {width, type};
}

QColor TextBlock::borderColor(Edge edge) const
{
    return m_borderColors[size_t(edge)];
}

void TextBlock::setBorderColor(const QColor& color, Edge edge)
{
    m_borderColors[size_t(edge)] = color;
}

void TextBlock::setBorderColor(const QColor& color)
{
    m_borderColors.fill(color);
}

bool TextBlock::operator==(const TextBlock& other) const
{
    // The exact type must match, so a table never equals a plain block, and the subclasses can
    // cast after this test succeeds.
    return typeid(*this) == typeid(other) && m_dimensions == other.m_dimensions && m_widths == other.m_widths
        && m_borderColors == other.m_borderColors && m_backgroundColor == other.m_backgroundColor
        && m_verticalAlignment == other.m_verticalAlignment;
}

bool TextTable::operator==(const TextBlock& other) const
{
    if (!TextBlock::operator==(other))
        return false;
    // The static cast is valid only because the base comparison has already established the same
    // type.
    const auto& table = static_cast<const TextTable&>(other);
    return m_numberOfColumns == table.m_numberOfColumns && m_layoutAlgorithm == table.m_layoutAlgorithm
        && m_collapsesBorders == table.m_collapsesBorders && m_hidesEmptyCells == table.m_hidesEmptyCells;
}

TextTableBlock::TextTableBlock(
    std::shared_ptr<TextTable> table, qsizetype row, qsizetype rowSpan, qsizetype column, qsizetype columnSpan)
    : m_table(std::move(table))
    , m_startingRow(row)
    , m_rowSpan(rowSpan)
    , m_startingColumn(column)
    , m_columnSpan(columnSpan)
{
}

bool TextTableBlock::operator==(const TextBlock& other) const
{
    if (!TextBlock::operator==(other))
        return false;
    const auto& cell = static_cast<const TextTableBlock&>(other);
    // Tables are compared by pointer: cells of two separate but identical tables are unequal.
    return m_table == cell.m_table && m_startingRow == cell.m_startingRow && m_rowSpan == cell.m_rowSpan
        && m_startingColumn == cell.m_startingColumn && m_columnSpan == cell.m_columnSpan;
}

// Hashes part of what equality compares, so equal blocks hash alike, while blocks differing only
// in borders collide. The values can be changed by setters, and a change to one alters the hash.
size_t qHash(const TextBlock& block, size_t seed)
{
    size_t hash
        = qHashMulti(seed, int(block.verticalAlignment()), block.contentWidth(), block.backgroundColor().rgba());
    // The table enters by address, matching the pointer comparison in the cell's equality.
    if (const auto* cell = dynamic_cast<const TextTableBlock*>(&block))
        hash = qHashMulti(hash, cell->table().get(), cell->startingRow(), cell->startingColumn());
    else if (const auto* table = dynamic_cast<const TextTable*>(&block))
        hash = qHashMulti(hash, table->numberOfColumns());
    return hash;
}

} // namespace platform
