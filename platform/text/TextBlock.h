#pragma once

#include "platform/PlatformExport.h"

#include <QColor>
#include <QMetaType>
#include <array>
#include <memory>

namespace platform {

// A block of text with its own box: a table cell (TextTableBlock) or the table itself (TextTable). The
// paragraphs inside a block carry it in their paragraph style; they share the one object.
//
// The box has three layers around the content (padding, border, margin), each with a width per edge, and
// dimensions (width, height and their limits); each measure is absolute (points) or a percentage.
class PLM_PLATFORM_EXPORT TextBlock {
public:
    enum class ValueType { Absolute = 0, Percentage = 1 };
    enum class Dimension {
        Width = 0,
        MinimumWidth = 1,
        MaximumWidth = 2,
        Height = 4,
        MinimumHeight = 5,
        MaximumHeight = 6
    };
    enum class Layer { Padding = -1, Border = 0, Margin = 1 };
    enum class Edge { MinX = 0, MinY = 1, MaxX = 2, MaxY = 3 };
    enum class VerticalAlignment { Top = 0, Middle = 1, Bottom = 2, Baseline = 3 };

    struct Measure {
        double value = 0;
        ValueType type = ValueType::Absolute;
        bool operator==(const Measure&) const = default;
    };

    TextBlock() = default;
    TextBlock(const TextBlock&) = default;
    TextBlock& operator=(const TextBlock&) = default;
    virtual ~TextBlock();

    Measure value(Dimension dimension) const;
    void setValue(double value, ValueType type, Dimension dimension);

    // The content width: a shorthand of the width dimension.
    double contentWidth() const { return value(Dimension::Width).value; }
    ValueType contentWidthValueType() const { return value(Dimension::Width).type; }
    void setContentWidth(double width, ValueType type) { setValue(width, type, Dimension::Width); }

    Measure width(Layer layer, Edge edge) const;
    void setWidth(double width, ValueType type, Layer layer, Edge edge);
    // The same width on all four edges.
    void setWidth(double width, ValueType type, Layer layer);

    VerticalAlignment verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(VerticalAlignment alignment) { m_verticalAlignment = alignment; }

    // Colours; an invalid QColor means none.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QColor borderColor(Edge edge) const;
    void setBorderColor(const QColor& color, Edge edge);
    void setBorderColor(const QColor& color);

    // Same box settings (and, in subclasses, same table place). Paragraph styles compare blocks by
    // identity; this compares what two blocks look like.
    virtual bool operator==(const TextBlock& other) const;
    bool operator!=(const TextBlock& other) const { return !(*this == other); }

private:
    static size_t dimensionIndex(Dimension dimension);
    static size_t layerIndex(Layer layer);

    std::array<Measure, 7> m_dimensions {};
    std::array<std::array<Measure, 4>, 3> m_widths {};
    std::array<QColor, 4> m_borderColors {};
    QColor m_backgroundColor;
    VerticalAlignment m_verticalAlignment = VerticalAlignment::Top;
};

// A table: its columns and how it lays them out. Cells refer to it; "the same table" means this object.
class PLM_PLATFORM_EXPORT TextTable : public TextBlock {
public:
    enum class LayoutAlgorithm { Automatic = 0, Fixed = 1 };

    explicit TextTable(qsizetype numberOfColumns = 0)
        : m_numberOfColumns(numberOfColumns)
    {
    }

    qsizetype numberOfColumns() const { return m_numberOfColumns; }
    void setNumberOfColumns(qsizetype columns) { m_numberOfColumns = columns; }
    LayoutAlgorithm layoutAlgorithm() const { return m_layoutAlgorithm; }
    void setLayoutAlgorithm(LayoutAlgorithm algorithm) { m_layoutAlgorithm = algorithm; }
    bool collapsesBorders() const { return m_collapsesBorders; }
    void setCollapsesBorders(bool collapses) { m_collapsesBorders = collapses; }
    bool hidesEmptyCells() const { return m_hidesEmptyCells; }
    void setHidesEmptyCells(bool hides) { m_hidesEmptyCells = hides; }

    bool operator==(const TextBlock& other) const override;

private:
    qsizetype m_numberOfColumns = 0;
    LayoutAlgorithm m_layoutAlgorithm = LayoutAlgorithm::Automatic;
    bool m_collapsesBorders = false;
    bool m_hidesEmptyCells = false;
};

// One cell of a table: the table it belongs to and the rows and columns it spans.
class PLM_PLATFORM_EXPORT TextTableBlock : public TextBlock {
public:
    TextTableBlock(
        std::shared_ptr<TextTable> table, qsizetype row, qsizetype rowSpan, qsizetype column, qsizetype columnSpan);

    const std::shared_ptr<TextTable>& table() const { return m_table; }
    qsizetype startingRow() const { return m_startingRow; }
    qsizetype rowSpan() const { return m_rowSpan; }
    qsizetype startingColumn() const { return m_startingColumn; }
    qsizetype columnSpan() const { return m_columnSpan; }

    // Equal box settings, the same table object, and the same rows and columns.
    bool operator==(const TextBlock& other) const override;

private:
    std::shared_ptr<TextTable> m_table;
    qsizetype m_startingRow = 0;
    qsizetype m_rowSpan = 1;
    qsizetype m_startingColumn = 0;
    qsizetype m_columnSpan = 1;
};

PLM_PLATFORM_EXPORT size_t qHash(const TextBlock& block, size_t seed = 0);

} // namespace platform

Q_DECLARE_METATYPE(std::shared_ptr<platform::TextBlock>)
Q_DECLARE_METATYPE(std::shared_ptr<platform::TextTable>)
Q_DECLARE_METATYPE(std::shared_ptr<platform::TextTableBlock>)
