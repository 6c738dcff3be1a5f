// The DOCX writer's tables: a text table's stretch gathered into rows of cells (with placeholders where a
// cell from an earlier row reaches down), and written as w:tbl with its grid, borders, padding and merges.
#include "JXDocxWriter.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/TextBlock.h"

#include <cmath>

namespace jxdocxwritertables {

using platform::TextBlock;
using platform::TextTableBlock;
using Edge = TextBlock::Edge;
using Layer = TextBlock::Layer;

qint64 rounded(double value)
{
    return qint64(std::round(value)); // halves away from zero
}

// An invalid colour, as from a border without one set, becomes black, so it also agrees with an
// explicit black when cells are compared.
QString hexColor(const QColor& color)
{
    const QColor rgb = (color.isValid() ? color : QColor(Qt::black)).toRgb();
    return QString::asprintf("%02X%02X%02X", rgb.red(), rgb.green(), rgb.blue());
}

// A missing block counts as width 0 on each edge; with borderColorOf below, this lets agreementOf
// compare cells without testing the reference for null.
double widthOf(const TextBlock* block, Layer layer, Edge edge)
{
    return block ? block->width(layer, edge).value : 0;
}

QColor borderColorOf(const TextBlock* block, Edge edge)
{
    return block ? block->borderColor(edge) : QColor();
}

// w:sz counts eighths of a point, so 0.5 gives 4 and 1 gives 8. A width of zero or less is written
// as an explicit none rather than left out, while a thin 0.05 stays single although its sz rounds
// to 0.
JXDocxElement borderElement(const QByteArray& name, double width, const QColor& color)
{
    JXDocxElement element(name);
    if (rounded(width * 8) <= 0 && width <= 0) {
        element.attribute("w:val", QStringLiteral("none"))
            .attribute("w:sz", qint64(0))
            .attribute("w:color", QStringLiteral("auto"));
        return element;
    }
    element.attribute("w:val", QStringLiteral("single"))
        .attribute("w:sz", rounded(width * 8))
        .attribute("w:color", hexColor(color));
    return element;
}

// Padding in ECMA-376's order of the cell margin elements: top, start (left), bottom, end (right).
JXDocxElement paddingElement(const QByteArray& name, const TextBlock& cell)
{
    // Points become twentieths of a point, the unit dxa: 5 gives 100. The same shape serves the
    // table's w:tblCellMar and a cell's w:tcMar.
    JXDocxElement element(name);
    for (const auto& [child, edge] : {std::pair {"w:top", Edge::MinY}, std::pair {"w:left", Edge::MinX},
             std::pair {"w:bottom", Edge::MaxY}, std::pair {"w:right", Edge::MaxX}}) {
        JXDocxElement side(child);
        side.attribute("w:w", rounded(cell.width(Layer::Padding, edge).value * 20))
            .attribute("w:type", QStringLiteral("dxa"));
        element.append(side);
    }
    return element;
}

// What the cells agree on, so that it can be said once for the table.
struct Agreement {
    // When true, the table's w:tblBorders speak for the cells and no cell writes w:tcBorders.
    bool borders = false;
    bool margins = false;
    bool padding = false;
};

// Starts from full agreement and lets each cell that differs from the first take a flag away; a
// flag does not come back. Without any cell all three are false. Widths are compared after
// rounding to whole units, so 0.8 and 1.2 agree.
Agreement agreementOf(const QList<QList<JXDocxTableCellEntry>>& rows)
{
    Agreement agreement;
    if (rows.isEmpty() || rows.first().isEmpty())
        return agreement;
    agreement = {true, true, true};
    const TextBlock* reference = rows.first().first().cell.get();
    const Edge edges[] = {Edge::MinX, Edge::MinY, Edge::MaxX, Edge::MaxY};
    bool first = true;
    for (const QList<JXDocxTableCellEntry>& row : rows) {
        for (const JXDocxTableCellEntry& entry : row) {
            if (first) {
                first = false;
                continue;
            }
            // A placeholder has no box of its own: the cell reaching down into it speaks for it.
            if (!entry.cell)
                continue;
            const TextBlock* cell = entry.cell.get();
            for (const Edge edge : edges) {
                if (rounded(widthOf(cell, Layer::Border, edge)) != rounded(widthOf(reference, Layer::Border, edge))
                    || hexColor(borderColorOf(cell, edge)) != hexColor(borderColorOf(reference, edge)))
                    agreement.borders = false;
                if (rounded(widthOf(cell, Layer::Margin, edge)) != rounded(widthOf(reference, Layer::Margin, edge)))
                    agreement.margins = false;
                if (rounded(widthOf(cell, Layer::Padding, edge)) != rounded(widthOf(reference, Layer::Padding, edge)))
                    agreement.padding = false;
            }
            // The table has one inside line for each direction, taken from the first cell's bottom
            // and right borders, and it stands for the sides of both neighbours. So a cell's own
            // opposite sides must match too.
            if (rounded(widthOf(cell, Layer::Border, Edge::MinY)) != rounded(widthOf(cell, Layer::Border, Edge::MaxY))
                || rounded(widthOf(cell, Layer::Border, Edge::MinX))
                    != rounded(widthOf(cell, Layer::Border, Edge::MaxX)))
                agreement.borders = false;
            if (!agreement.borders && !agreement.margins && !agreement.padding)
                return agreement;
        }
    }
    return agreement;
}

} // namespace jxdocxwritertables

// Can be zero or less when the margins use up the paper. The table width and the grid below test
// for that and fall back to the same size, 8640 twentieths and 432 points: 432 * 20 = 8640.
double JXDocxWriter::contentWidth() const
{
    return paperSize.width() - pageMargins.left() - pageMargins.right();
}

// Walks the paragraph styles of the table around index, opens a row whenever the cells' starting
// row changes, and has each cell's text turned into paragraph runs, with the list ID handed on
// from cell to cell. Returns nullptr if index is not in a table or if a stretch of the table's
// range has no cell.
std::shared_ptr<JXDocxTableRunInfo> JXDocxWriter::tableRunInfoForText_tableIndex_tableEnd_firstListID_updatedListID(
    const platform::AttributedString& text, qsizetype index, qsizetype* tableEnd, qint64 firstListID,
    qint64* updatedListID)
{
    // Both outputs get their no-table values first, so the early returns need not touch them.
    if (tableEnd)
        *tableEnd = index;
    if (updatedListID)
        *updatedListID = firstListID;
    if (index < 0 || index >= text.length())
        return nullptr;
    const QVariant styleValue = text.attribute(platform::ParagraphStyleAttributeName, index);
    if (styleValue.metaType() != QMetaType::fromType<platform::ParagraphStyle>())
        return nullptr;
    const platform::ParagraphStyle style = styleValue.value<platform::ParagraphStyle>();
    if (style.textBlocks().isEmpty())
        return nullptr;
    const auto firstCell = std::dynamic_pointer_cast<platform::TextTableBlock>(style.textBlocks().first());
    if (!firstCell || !firstCell->table())
        return nullptr;
    const platform::Range range = text.rangeOfTextTable(firstCell->table(), index);
    if (range.length == 0 || range.location < 0)
        return nullptr;
    // Set before the cells are read, so it points past the table even if gathering them fails
    // further down.
    if (tableEnd)
        *tableEnd = range.location + range.length;

    auto info = std::make_shared<JXDocxTableRunInfo>();
    info->table = firstCell->table();
    std::shared_ptr<platform::TextBlock> previous;
    qint64 listID = firstListID;
    bool failed = false;
    // Rows are told apart by the cells' starting rows; a cell spanning rows from above covers columns of
    // later rows, which get placeholders wherever they fall (also at a row's start or end).
    qsizetype currentRow = -1;
    qsizetype nextColumn = 0;
    const qsizetype columns = info->table->numberOfColumns();
    // For each column, the cell that covers it: its last row, first column and span.
    struct Cover {
        // -1 lies before row 0, so a column counts as uncovered until a cell is recorded for it.
        qsizetype lastRow = -1;
        qsizetype firstColumn = 0;
        qsizetype span = 1;
    };
    QList<Cover> covers(qMax<qsizetype>(columns, 0));
    // Adds placeholders from nextColumn up to, but not including, upTo. Say a cell at row 0,
    // column 0 spans two rows and two columns, and row 1 has its first cell in column 2: padRow(2)
    // finds lastRow 1, works out 0 + 2 - 0 and appends one placeholder two columns wide.
    const auto padRow = [&](qsizetype upTo) {
        // The first cell asks for the row before it to be padded when there is none yet.
        if (info->rows.isEmpty())
            return;
        while (nextColumn < upTo && nextColumn < covers.size()) {
            const Cover& cover = covers.at(nextColumn);
            if (cover.lastRow < currentRow) {
                ++nextColumn; // a column no cell fills
                continue;
            }
            // One placeholder per covering cell, as wide as what it covers from here.
            const qsizetype span = qMin(cover.firstColumn + cover.span, upTo) - nextColumn;
            info->rows.last().append({nullptr, span, {}});
            nextColumn += span;
        }
    };
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, range, {},
        [&](const QVariant& value, platform::Range stretch, bool& stop) {
            // One stretch without a usable paragraph style or cell makes the whole result nullptr,
            // rather than a table with a gap.
            if (value.metaType() != QMetaType::fromType<platform::ParagraphStyle>()) {
                failed = true;
                stop = true;
                return;
            }
            const platform::ParagraphStyle paragraphStyle = value.value<platform::ParagraphStyle>();
            const auto cell = paragraphStyle.textBlocks().isEmpty()
                ? nullptr
                : std::dynamic_pointer_cast<platform::TextTableBlock>(paragraphStyle.textBlocks().first());
            if (!cell) {
                failed = true;
                stop = true;
                return;
            }
            // A cell whose paragraphs differ in style comes up in several stretches. The first one
            // took the cell's whole range, so the following ones are skipped; otherwise its text
            // would appear twice.
            if (cell == previous)
                return;
            if (cell->startingRow() != currentRow || info->rows.isEmpty()) {
                // The finished row is padded to its end while currentRow and nextColumn still
                // describe it; after the changes below, its columns would be tested against the
                // wrong row.
                padRow(columns);
                info->rows.append(QList<JXDocxTableCellEntry>());
                currentRow = cell->startingRow();
                nextColumn = 0;
            }
            padRow(qMin(cell->startingColumn(), columns));
            const platform::Range cellRange = text.rangeOfTextBlock(cell, stretch.location);
            JXDocxTableCellEntry entry;
            entry.cell = cell;
            // If the text reports no range for the block, the stretch at hand is used. listID goes
            // in and is updated by the call, so the next cell carries on from it.
            entry.paraRuns = paragraphRunsForText_isTable_firstListID_updatedListID(
                text.attributedSubstring(cellRange.length > 0 ? cellRange : stretch), true, listID, &listID);
            if (updatedListID)
                *updatedListID = listID;
            info->rows.last().append(std::move(entry));
            nextColumn = cell->startingColumn() + cell->columnSpan();
            // Recorded once the cell is placed, for the rows to come: a cell starting in row 2
            // with a row span of 3 has last row 4, so rows 3 and 4 get placeholders in its
            // columns. The bound on covers.size() keeps a span wider than the table from writing
            // past the list.
            for (qsizetype column = cell->startingColumn();
                 column < cell->startingColumn() + cell->columnSpan() && column < covers.size(); ++column)
                covers[column]
                    = {cell->startingRow() + cell->rowSpan() - 1, cell->startingColumn(), cell->columnSpan()};
            previous = cell;
        });
    if (failed)
        return nullptr;
    // No further cell arrives to close the last row, so it is padded here.
    padRow(columns);
    return info;
}

// What the cells agree on is written once in the table's properties, and the rows get the negated
// flags, so borders and padding appear at one level or the other. info.table is dereferenced and
// must be set, as the gathering above ensures.
JXDocxElement JXDocxWriter::tableElementForTableRunInfo_runType(const JXDocxTableRunInfo& info, int runType)
{
    const jxdocxwritertables::Agreement agreement = jxdocxwritertables::agreementOf(info.rows);
    JXDocxElement table("w:tbl");
    table.append(tablePropertiesElement(info, agreement.borders, agreement.padding, agreement.margins));
    table.append(tableGridElementForTable_rows(*info.table, info.rows));
    for (const QList<JXDocxTableCellEntry>& row : info.rows) {
        JXDocxElement element("w:tr");
        // The row height: the tallest absolute cell height.
        double height = 0;
        for (const JXDocxTableCellEntry& entry : row)
            if (entry.cell) {
                const platform::TextBlock::Measure measure = entry.cell->value(platform::TextBlock::Dimension::Height);
                if (measure.type == platform::TextBlock::ValueType::Absolute && measure.value > height)
                    height = measure.value;
            }
        // w:trHeight is in twentieths of a point, 15 giving 300, and atLeast lets the row grow
        // with its content. Percentage heights do not count; with no absolute height w:trPr is
        // left out.
        if (height > 0) {
            JXDocxElement rowHeight("w:trHeight");
            rowHeight.attribute("w:val", jxdocxwritertables::rounded(height * 20))
                .attribute("w:hRule", QStringLiteral("atLeast"));
            JXDocxElement properties("w:trPr");
            properties.append(rowHeight);
            element.append(properties);
        }
        element.append(tableRowElements(row, !agreement.borders, !agreement.padding, runType));
        table.append(element);
    }
    return table;
}

// Where an include flag is set, the first cell speaks for all of them. It is null for a table
// without cells, and then just the table's own values are used.
JXDocxElement JXDocxWriter::tablePropertiesElement(
    const JXDocxTableRunInfo& info, bool includeBorders, bool includePadding, bool includeMargins) const
{
    using namespace jxdocxwritertables;
    const platform::TextTable& table = *info.table;
    const platform::TextTableBlock* firstCell
        = info.rows.isEmpty() || info.rows.first().isEmpty() ? nullptr : info.rows.first().first().cell.get();
    // The children in ECMA-376's order: width, spacing, borders, shading, cell margins.
    JXDocxElement properties("w:tblPr");
    // w:w counts fiftieths of a percent for pct and twentieths of a point for dxa: 100 percent
    // gives 5000 and 300 points give 6000. A table without a width takes the content width.
    JXDocxElement width("w:tblW");
    const platform::TextBlock::Measure tableWidth = table.value(platform::TextBlock::Dimension::Width);
    if (tableWidth.value > 0 && tableWidth.type == platform::TextBlock::ValueType::Percentage)
        width.attribute("w:w", rounded(tableWidth.value * 50)).attribute("w:type", QStringLiteral("pct"));
    else if (tableWidth.value > 0)
        width.attribute("w:w", rounded(tableWidth.value * 20)).attribute("w:type", QStringLiteral("dxa"));
    else
        width.attribute("w:w", contentWidth() > 0 ? rounded(contentWidth() * 20) : qint64(8640))
            .attribute("w:type", QStringLiteral("dxa"));
    properties.append(width);
    if (includeMargins && firstCell && firstCell->width(Layer::Margin, Edge::MinX).value != 0) {
        JXDocxElement spacing("w:tblCellSpacing");
        spacing.attribute("w:w", rounded(firstCell->width(Layer::Margin, Edge::MinX).value * 20))
            .attribute("w:type", QStringLiteral("dxa"));
        properties.append(spacing);
    }
    // The table's own border comes first. Thickness and colour fall back to the first cell
    // separately, so a table's thickness can go with a cell's colour.
    const auto outer = [&](const QByteArray& name, Edge own, Edge fallback) {
        double thickness = table.width(Layer::Border, own).value;
        QColor color = table.borderColor(own);
        if (includeBorders && firstCell) {
            if (thickness == 0)
                thickness = firstCell->width(Layer::Border, fallback).value;
            if (!color.isValid())
                color = firstCell->borderColor(fallback);
        }
        return borderElement(name, thickness, color);
    };
    JXDocxElement borders("w:tblBorders");
    borders.append(outer("w:top", Edge::MinY, Edge::MaxY));
    borders.append(outer("w:left", Edge::MinX, Edge::MinX));
    borders.append(outer("w:bottom", Edge::MaxY, Edge::MaxY));
    borders.append(outer("w:right", Edge::MaxX, Edge::MinX));
    // Inside lines are stated here only if the cells agree; otherwise each cell gives its own
    // sides in w:tcBorders.
    if (includeBorders && firstCell) {
        borders.append(borderElement(
            "w:insideH", firstCell->width(Layer::Border, Edge::MaxY).value, firstCell->borderColor(Edge::MaxY)));
        borders.append(borderElement(
            "w:insideV", firstCell->width(Layer::Border, Edge::MaxX).value, firstCell->borderColor(Edge::MaxX)));
    }
    properties.append(borders);
    if (table.backgroundColor().isValid()) {
        JXDocxElement shading("w:shd");
        shading.attribute("w:val", QStringLiteral("clear"))
            .attribute("w:color", QStringLiteral("auto"))
            .attribute("w:fill", hexColor(table.backgroundColor()));
        properties.append(shading);
    }
    if (includePadding && firstCell)
        properties.append(paddingElement("w:tblCellMar", *firstCell));
    return properties;
}

// Takes the widths known from cells, shares the rest evenly among the unknown columns and, if the
// result does not add up to the table's width, makes all columns equal.
JXDocxElement JXDocxWriter::tableGridElementForTable_rows(
    const platform::TextTable& table, const QList<QList<JXDocxTableCellEntry>>& rows) const
{
    const qsizetype columns = table.numberOfColumns();
    JXDocxElement grid("w:tblGrid");
    if (columns <= 0)
        return grid;
    // -1 marks a column as not known yet; once a width is in, later rows leave it alone, so the
    // first row that gives one decides.
    QList<double> widths(columns, -1);
    double knownTotal = 0;
    qsizetype known = 0;
    for (const QList<JXDocxTableCellEntry>& row : rows) {
        for (const JXDocxTableCellEntry& entry : row) {
            // A cell across several columns does not tell how its width is divided among them, so
            // it is passed over.
            if (!entry.cell || entry.cell->startingColumn() >= columns || entry.cell->columnSpan() != 1
                || widths.at(entry.cell->startingColumn()) >= 0)
                continue;
            const platform::TextBlock::Measure width = entry.cell->value(platform::TextBlock::Dimension::Width);
            if (width.value > 0 && width.type == platform::TextBlock::ValueType::Absolute) {
                widths[entry.cell->startingColumn()] = width.value;
                knownTotal += width.value;
                ++known;
            }
        }
        if (known == columns)
            break;
    }
    const platform::TextBlock::Measure tableWidth = table.value(platform::TextBlock::Dimension::Width);
    double total = tableWidth.value > 0 && tableWidth.type == platform::TextBlock::ValueType::Absolute
        ? tableWidth.value
        : contentWidth();
    if (tableWidth.value > 0 && tableWidth.type == platform::TextBlock::ValueType::Percentage)
        total = contentWidth() * tableWidth.value / 100;
    if (total <= 0)
        total = 432;
    double sum = knownTotal;
    if (known < columns) {
        // With a total of 468 and one of three columns known as 168, the other two get floor(300 /
        // 2) = 150 each.
        const double share = std::floor((total - knownTotal) / double(columns - known));
        for (double& width : widths)
            if (width < 0)
                width = share;
        // A share under 72 leaves the sum at the known widths, so the test below evens out the
        // columns: a total of 300 with 200 known in one of three gives shares of 50, and all three
        // become 100. Otherwise the sum is set to the total itself, so fractions lost to floor do
        // not count as a mismatch.
        sum = share < 72 ? knownTotal : total;
    }
    if (jxdocxwritertables::rounded(sum) != jxdocxwritertables::rounded(total))
        for (double& width : widths)
            width = std::floor(total / double(columns));
    for (const double width : std::as_const(widths)) {
        JXDocxElement column("w:gridCol");
        // Cut down rather than rounded, so that together the columns do not exceed the widths
        // worked out above.
        column.attribute("w:w", qint64(std::floor(width * 20)));
        grid.append(column);
    }
    return grid;
}

QList<JXDocxElement> JXDocxWriter::tableRowElements(
    const QList<JXDocxTableCellEntry>& row, bool includeBorders, bool includePadding, int runType)
{
    QList<JXDocxElement> cells;
    for (const JXDocxTableCellEntry& entry : row) {
        JXDocxElement cell("w:tc");
        // A placeholder becomes a cell that continues the merge begun by the w:vMerge restart of
        // the cell above. It has to take up its grid columns, since without it the cells to its
        // right would move into them.
        if (!entry.cell) {
            JXDocxElement properties("w:tcPr");
            JXDocxElement span("w:gridSpan");
            span.attribute("w:val", qint64(entry.coveredColumns));
            JXDocxElement merge("w:vMerge");
            merge.attribute("w:val", QStringLiteral("continue"));
            properties.append(span);
            properties.append(merge);
            cell.append(properties);
            // A w:tc has to contain a paragraph, even when the cell is merged away.
            cell.append(JXDocxElement("w:p"));
            cells.append(cell);
            continue;
        }
        cell.append(tableCellPropertiesElement(*entry.cell, includeBorders, includePadding));
        for (const JXDocxParagraphRunInfo& info : entry.paraRuns)
            cell.append(paragraphOrTableElementForParagraphRunInfo_runType(info, runType));
        // A cell ends with a paragraph; a comment or bookmark left open closes in the cell.
        if (entry.paraRuns.isEmpty() || entry.paraRuns.last().table)
            cell.append(JXDocxElement("w:p"));
        cells.append(cell);
    }
    return cells;
}

// The include flags arrive set when the cells disagree, so the cell states what the table's
// properties could not say for all.
JXDocxElement JXDocxWriter::tableCellPropertiesElement(
    const platform::TextTableBlock& cell, bool includeBorders, bool includePadding) const
{
    using namespace jxdocxwritertables;
    // The children in ECMA-376's order: width, grid span, vertical merge, borders, shading, margins,
    // vertical alignment.
    JXDocxElement properties("w:tcPr");
    const platform::TextBlock::Measure width = cell.value(platform::TextBlock::Dimension::Width);
    if (width.value > 0) {
        JXDocxElement element("w:tcW");
        if (width.type == platform::TextBlock::ValueType::Percentage)
            element.attribute("w:w", rounded(width.value * 50)).attribute("w:type", QStringLiteral("pct"));
        else
            element.attribute("w:w", rounded(width.value * 20)).attribute("w:type", QStringLiteral("dxa"));
        properties.append(element);
    }
    JXDocxElement span("w:gridSpan");
    span.attribute("w:val", qint64(cell.columnSpan()));
    properties.append(span);
    // A cell that reaches down starts a merge; the placeholders in the rows below continue it.
    if (cell.rowSpan() > 1) {
        JXDocxElement merge("w:vMerge");
        merge.attribute("w:val", QStringLiteral("restart"));
        properties.append(merge);
    }
    if (includeBorders) {
        JXDocxElement borders("w:tcBorders");
        for (const auto& [name, edge] : {std::pair {"w:top", Edge::MinY}, std::pair {"w:left", Edge::MinX},
                 std::pair {"w:bottom", Edge::MaxY}, std::pair {"w:right", Edge::MaxX}})
            borders.append(borderElement(name, cell.width(Layer::Border, edge).value, cell.borderColor(edge)));
        properties.append(borders);
    }
    if (cell.backgroundColor().isValid()) {
        JXDocxElement shading("w:shd");
        shading.attribute("w:val", QStringLiteral("clear"))
            .attribute("w:color", QStringLiteral("auto"))
            .attribute("w:fill", hexColor(cell.backgroundColor()));
        properties.append(shading);
    }
    if (includePadding)
        properties.append(paddingElement("w:tcMar", cell));
    JXDocxElement alignment("w:vAlign");
    using Alignment = platform::TextBlock::VerticalAlignment;
    // Middle and bottom have their own names here; any other alignment is written as top.
    alignment.attribute("w:val",
        cell.verticalAlignment() == Alignment::Middle       ? QStringLiteral("center")
            : cell.verticalAlignment() == Alignment::Bottom ? QStringLiteral("bottom")
                                                            : QStringLiteral("top"));
    properties.append(alignment);
    return properties;
}
