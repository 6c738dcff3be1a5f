#pragma once

#include "framework/text/JXBaseTextViewTables.h"
#include "framework/text/formatting/FormattingFixture.h"

#include "platform/appkit/Beep.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include <QFont>
#include <QStringList>
#include <functional>
#include <memory>

namespace tablefixture {

struct BeepCounter {
    int beeps = 0;
    std::function<void()> previous;
    BeepCounter()
    {
        previous = platform::setBeepHandler([this] { ++beeps; });
    }
    ~BeepCounter() { platform::setBeepHandler(previous); }
};

// Rows written "a|b|c/d|e|f": rows split by "/", cells by "|".
inline QList<QStringList> gridFrom(const QString& rows)
{
    QList<QStringList> grid;
    for (const QString& row : rows.split(u'/'))
        grid.append(row.split(u'|'));
    return grid;
}

inline QString gridText(const QList<QStringList>& grid)
{
    QStringList rows;
    for (const QStringList& row : grid)
        rows.append(row.join(u'|'));
    return rows.join(u'/');
}

// One cell paragraph: the text and a newline in the block, with the font.
inline platform::AttributedString cellText(
    const QString& text, const std::shared_ptr<platform::TextTableBlock>& block, const QFont& font = QFont())
{
    platform::ParagraphStyle style;
    style.setTextBlocks({block});
    platform::Attributes attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    if (font != QFont())
        attributes.insert(platform::FontAttributeName, font);
    return platform::AttributedString(text + u'\n', attributes);
}

// "Before\n", a table of the grid (each cell one paragraph, 1-point borders), "After\n". rowFont gives a row
// its own font; cell lets a test change a block before it goes in.
struct TableText {
    platform::AttributedString text;
    std::shared_ptr<platform::TextTable> table;
    qsizetype tableStart = 7;
};

inline TableText makeTableText(const QString& rows, const std::function<QFont(qsizetype row)>& rowFont = {},
    const std::function<void(platform::TextTableBlock&, qsizetype row, qsizetype column)>& cell = {})
{
    const QList<QStringList> grid = gridFrom(rows);
    qsizetype columns = 0;
    for (const QStringList& row : grid)
        columns = std::max(columns, row.size());
    TableText result;
    result.table = std::make_shared<platform::TextTable>(columns);
    platform::MutableAttributedString text;
    text.append(platform::AttributedString(QStringLiteral("Before\n")));
    for (qsizetype row = 0; row < grid.size(); ++row) {
        for (qsizetype column = 0; column < grid.at(row).size(); ++column) {
            auto block = std::make_shared<platform::TextTableBlock>(result.table, row, 1, column, 1);
            block->setWidth(1, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
            if (cell)
                cell(*block, row, column);
            text.append(cellText(grid.at(row).at(column), block, rowFont ? rowFont(row) : QFont()));
        }
    }
    text.append(platform::AttributedString(QStringLiteral("After\n")));
    result.text = platform::AttributedString(text);
    return result;
}

struct TablesFixture : FormattingFixture {
    TableText made;
    explicit TablesFixture(const QString& rows, const std::function<QFont(qsizetype row)>& rowFont = {},
        const std::function<void(platform::TextTableBlock&, qsizetype, qsizetype)>& cell = {})
        : made(makeTableText(rows, rowFont, cell))
    {
        setText(made.text);
    }

    // The index where the cell at the position starts (rows and positions as the table array has them).
    qsizetype cellStart(qsizetype row, qsizetype position)
    {
        const auto table = JXBaseTextViewTables::tableAsArrayForCharacterIndex(*view, made.tableStart);
        qsizetype index = made.tableStart;
        for (qsizetype r = 0; r < table->size(); ++r)
            for (qsizetype p = 0; p < table->at(r).size(); ++p) {
                if (r == row && p == position)
                    return index;
                index += table->at(r).at(p).length();
            }
        return -1;
    }
    // A caret at the start of one cell, or a selection from its start to the end of the other's text.
    void select(qsizetype row, qsizetype position, qsizetype lastRow = -1, qsizetype lastPosition = -1)
    {
        const qsizetype start = cellStart(row, position);
        if (lastRow < 0) {
            view->setSelectedRange(platform::Range(start, 0));
            return;
        }
        const auto table = JXBaseTextViewTables::tableAsArrayForCharacterIndex(*view, made.tableStart);
        const qsizetype end = cellStart(lastRow, lastPosition) + table->at(lastRow).at(lastPosition).length() - 1;
        view->setSelectedRange(platform::Range(start, end - start));
    }

    // The table's cells as "a|b/c|d" (each without its paragraph break); empty when no table is left.
    QString grid()
    {
        const auto table = JXBaseTextViewTables::tableAsArrayForCharacterIndex(*view, made.tableStart);
        if (!table)
            return QString();
        QList<QStringList> rows;
        for (const auto& row : *table) {
            QStringList cells;
            for (const auto& cell : row)
                cells.append(cell.string().chopped(cell.string().endsWith(u'\n') ? 1 : 0));
            rows.append(cells);
        }
        return gridText(rows);
    }

    // Every cell's block carries its place in the array, all share one table whose column count is the
    // widest row's; an empty string when so, else what is wrong.
    std::string numberingFault()
    {
        const auto table = JXBaseTextViewTables::tableAsArrayForCharacterIndex(*view, made.tableStart);
        if (!table)
            return {};
        std::shared_ptr<platform::TextTable> shared;
        qsizetype lastRowColumns = 0;
        for (qsizetype row = 0; row < table->size(); ++row) {
            qsizetype column = 0;
            for (const auto& cell : table->at(row)) {
                const auto block = JXBaseTextViewTables::tableCellAtIndex_forAttributedString(0, cell);
                if (!block)
                    return "a cell without block";
                if (block->startingRow() != row || block->startingColumn() != column)
                    return "cell numbered " + std::to_string(block->startingRow()) + ","
                        + std::to_string(block->startingColumn()) + " at " + std::to_string(row) + ","
                        + std::to_string(column);
                if (shared && block->table() != shared)
                    return "cells of different tables";
                shared = block->table();
                column += block->columnSpan();
            }
            lastRowColumns = column;
        }
        if (shared && shared->numberOfColumns() != lastRowColumns)
            return "table claims " + std::to_string(shared->numberOfColumns()) + " columns";
        return {};
    }

    std::shared_ptr<platform::TextTableBlock> blockAt(qsizetype row, qsizetype position)
    {
        return JXBaseTextViewTables::tableCellAtIndex_forAttributedString(cellStart(row, position), storage());
    }
};

} // namespace tablefixture
