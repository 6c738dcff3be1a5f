/*
 * Turns a w:tbl element into attributed text in which the paragraphs of a cell carry a table block
 * for that cell. Settings are layered: the table style chain is folded from its root to the most
 * derived style, the table's own properties go on top, and row exceptions, conditional formats and
 * cell properties refine the result for each cell. Optional fields carry this layering, since an
 * unset value lets the weaker source show through. Rows are first gathered into a grid, because
 * vertical merges must be counted before a block can be given its row span. Blocks are then built
 * row by row, and the cell text is parsed with the parser's default attributes swapped for the
 * duration of that cell.
 */
#include "framework/docx/JXDocxParser.h"

#include "framework/foundation/JXColorHexAdditions.h"
#include "platform/text/AttributeNames.h"

#include <QDebug>
#include <cmath>

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::TextBlock;
using platform::TextTable;
using platform::TextTableBlock;
using platform::XMLElement;

namespace docxparsertables {

using Edge = TextBlock::Edge;

// Twentieths of a point to whole points.
double points(const QString& twips)
{
    // 115 twips are 5.75 points and become 6, while 108 are 5.4 and become 5. Column widths,
    // paddings, spacings and row heights all pass through this rounding.
    return std::round(JXDocxParser::measure(twips, 20) / 20);
}

// Width 0 means that no line is drawn; callers test the width and look at the colour only when it
// is above 0.
struct BorderLine {
    double width = 0;
    QColor color = Qt::black;
};

// A visible border is always one point wide.
BorderLine borderLine(const XMLElement& element)
{
    BorderLine line;
    if (element.isNull())
        return line;
    // An explicit "none" or "nil" returns before the colour is read, because a colour alone is
    // enough to make a line visible further down.
    const QString value = JXDocxParser::attributeValue(element, QStringLiteral("w:val")).toLower();
    if (value == u"none" || value == u"nil")
        return line;
    const double size = JXDocxParser::measure(JXDocxParser::attributeValue(element, QStringLiteral("w:sz")), 8);
    // The size is in eighths of a point: 4 gives 0.5, which rounds to 1, and 24 gives 3, which is
    // cut to 1. A size of 2 gives 0.25 and rounds to 0, so such a line shows up only if it also
    // has a colour.
    line.width = size > 0 ? std::min(std::round(size * 0.125), 1.0) : 0;
    const QString color = JXDocxParser::attributeValue(element, QStringLiteral("w:color"));
    if (!color.isNull()) {
        const QColor parsed = color.compare(u"auto", Qt::CaseInsensitive) == 0
            ? QColor(Qt::black)
            : JXColorHexAdditions::colorFromHexRGBString(color);
        // An unreadable colour leaves the line black, but the minimum width below still applies,
        // since the attribute itself is present.
        if (parsed.isValid())
            line.color = parsed;
        line.width = std::max(line.width, 1.0);
    }
    return line;
}

// The second name is tried only when the first is absent, so w:start wins over w:left if a
// document has both. The result is null when neither exists, and the callers read a null element
// as an unset side.
XMLElement sideElement(const XMLElement& borders, const char* name, const char* alternative = nullptr)
{
    XMLElement side = JXDocxParser::firstChildElement(borders, QString::fromLatin1(name));
    if (side.isNull() && alternative)
        side = JXDocxParser::firstChildElement(borders, QString::fromLatin1(alternative));
    return side;
}

struct Borders {
    BorderLine top, bottom, left, right, insideH, insideV;
};

// Sides without an element come out with width 0, and a null element gives six such lines. Callers
// that must tell "no borders element" from "borders without lines" therefore have to test the
// element themselves.
Borders bordersOf(const XMLElement& element)
{
    return {borderLine(sideElement(element, "w:top")), borderLine(sideElement(element, "w:bottom")),
        borderLine(sideElement(element, "w:start", "w:left")), borderLine(sideElement(element, "w:end", "w:right")),
        borderLine(sideElement(element, "w:insideH")), borderLine(sideElement(element, "w:insideV"))};
}

// Cell margins: top, left, bottom, right.
struct Padding {
    double top = 0, left = 6, bottom = 0, right = 6;
};

// Returns no value only when the margins element is absent. Once it exists the result is complete:
// with just a w:top of 100 twips it is top 5, left 6, bottom 0, right 6, and the sides not named
// go back to these defaults instead of to an inherited padding.
std::optional<Padding> paddingOf(const XMLElement& properties, bool isCell)
{
    const XMLElement margins = JXDocxParser::firstChildElement(
        properties, isCell ? QStringLiteral("w:tcMar") : QStringLiteral("w:tblCellMar"));
    if (margins.isNull())
        return std::nullopt;
    const auto side = [&margins](const char* name, const char* alternative, double fallback) {
        const XMLElement element = sideElement(margins, name, alternative);
        const QString width = JXDocxParser::attributeValue(element, QStringLiteral("w:w"));
        const QString type = JXDocxParser::attributeValue(element, QStringLiteral("w:type"));
        // A missing type counts as twips. Any other unit can't be turned into points here, so the
        // side keeps its default.
        return !width.isNull() && (type.isNull() || type == u"dxa") ? points(width) : fallback;
    };
    return Padding {side("w:top", nullptr, 0), side("w:start", "w:left", 6), side("w:bottom", nullptr, 0),
        side("w:end", "w:right", 6)};
}

// No value and 0 differ here: no value sends the caller on to the next weaker source, whereas 0
// ends the search and means no spacing. A spacing in a unit other than twips counts as 0 and so
// also hides the weaker sources.
std::optional<double> spacingOf(const XMLElement& properties)
{
    const XMLElement spacing = JXDocxParser::firstChildElement(properties, QStringLiteral("w:tblCellSpacing"));
    if (spacing.isNull())
        return std::nullopt;
    const QString type = JXDocxParser::attributeValue(spacing, QStringLiteral("w:type"));
    if (!type.isNull() && type != u"dxa")
        return 0.0;
    return points(JXDocxParser::attributeValue(spacing, QStringLiteral("w:w")));
}

// A missing, "auto" or unparsable fill gives no value, so it doesn't clear a fill that was
// inherited from a weaker source.
std::optional<QColor> fillOf(const XMLElement& properties)
{
    const QString fill = JXDocxParser::attributeValue(
        JXDocxParser::firstChildElement(properties, QStringLiteral("w:shd")), QStringLiteral("w:fill"));
    if (fill.isEmpty() || fill.compare(u"auto", Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QColor color = JXColorHexAdditions::colorFromHexRGBString(fill);
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

// A missing attribute reads as off, which for the negated banding flags of w:tblLook means that
// banding stays on.
bool isOn(const QString& value)
{
    const QString lower = value.toLower();
    return lower == u"1" || lower == u"yes" || lower == u"true";
}

// Says which conditional formats of the table style apply to this table. Without a w:tblLook only
// the two kinds of banding are on.
struct Look {
    bool firstRow = false, lastRow = false, firstColumn = false, lastColumn = false, hBand = true, vBand = true;
};

struct TableProperties {
    std::optional<QColor> fill;
    std::optional<Borders> borders;
    std::optional<Padding> padding;
    std::optional<double> spacing;
    std::optional<TextTable::LayoutAlgorithm> layout;
    std::optional<std::pair<double, bool>> width; // points or percentage
    Look look;
};

// A percentage width is the percentage itself when written with "%" or a decimal point, else fiftieths.
double percentageOf(const QString& width)
{
    if (width.contains(u'%') || width.contains(u'.'))
        return QString(width).remove(u'%').trimmed().toDouble();
    return width.trimmed().toDouble() / 50;
}

// Lays one w:tblPr over the properties passed in and returns the sum, so calls must run from the
// weakest source to the strongest. A null element changes nothing. The borders are replaced as a
// set of six and not merged side by side.
TableProperties tableProperties(const XMLElement& properties, TableProperties result)
{
    if (properties.isNull())
        return result;
    if (const std::optional<QColor> fill = fillOf(properties))
        result.fill = fill;
    const XMLElement borders = JXDocxParser::firstChildElement(properties, QStringLiteral("w:tblBorders"));
    if (!borders.isNull())
        result.borders = bordersOf(borders);
    if (const std::optional<Padding> padding = paddingOf(properties, false))
        result.padding = padding;
    if (const std::optional<double> spacing = spacingOf(properties))
        result.spacing = spacing;
    const QString layout = JXDocxParser::attributeValue(
        JXDocxParser::firstChildElement(properties, QStringLiteral("w:tblLayout")), QStringLiteral("w:type"));
    if (!layout.isNull())
        result.layout = layout == u"fixed" ? TextTable::LayoutAlgorithm::Fixed : TextTable::LayoutAlgorithm::Automatic;
    // The look isn't layered like the other fields: any w:tblPr resets it first, so a look set by
    // a style reaches the table only if no later link, nor the table itself, has a w:tblPr.
    result.look = Look();
    const XMLElement look = JXDocxParser::firstChildElement(properties, QStringLiteral("w:tblLook"));
    const QString lookValue = JXDocxParser::attributeValue(look, QStringLiteral("w:val"));
    // With w:val as the only attribute the flags are packed into a hexadecimal mask; otherwise
    // they are read one by one. For 04A0 the bits 0x0020, 0x0080 and 0x0400 are set, which turns
    // on the first row and first column and turns off vertical bands, while horizontal bands stay
    // on because 0x0200 is clear.
    if (!lookValue.isEmpty() && look.attributes().size() == 1) {
        const uint bits = lookValue.toUInt(nullptr, 16);
        result.look = Look {bool(bits & 0x0020), bool(bits & 0x0040), bool(bits & 0x0080), bool(bits & 0x0100),
            !(bits & 0x0200), !(bits & 0x0400)};
    } else if (!look.isNull()) {
        const auto flag
            = [&look](const char* name) { return isOn(JXDocxParser::attributeValue(look, QString::fromLatin1(name))); };
        result.look = Look {flag("w:firstRow"), flag("w:lastRow"), flag("w:firstColumn"), flag("w:lastColumn"),
            !flag("w:noHBand"), !flag("w:noVBand")};
    }
    const XMLElement width = JXDocxParser::firstChildElement(properties, QStringLiteral("w:tblW"));
    const QString widthType = JXDocxParser::attributeValue(width, QStringLiteral("w:type"));
    const QString widthValue = JXDocxParser::attributeValue(width, QStringLiteral("w:w"));
    // A width that isn't above 0, or has another type, leaves the inherited width in place. 9360
    // twips give 468 points, and a "pct" value of 5000 gives 100 percent.
    if (widthType == u"dxa" && points(widthValue) > 0)
        result.width = std::pair<double, bool> {points(widthValue), false};
    else if (widthType == u"pct" && percentageOf(widthValue) > 0)
        result.width = std::pair<double, bool> {percentageOf(widthValue), true};
    return result;
}

// What one source says about a cell. The flag in the width is true for a percentage and false for
// points, as in the table's properties.
struct CellProperties {
    std::optional<QColor> fill;
    std::optional<Borders> borders;
    std::optional<Padding> padding;
    std::optional<std::pair<double, bool>> width;
    TextBlock::VerticalAlignment verticalAlignment = TextBlock::VerticalAlignment::Top;
};

// Works like tableProperties for a w:tcPr: the argument holds the weaker values, and what this
// element sets replaces them. It serves the style chain, the conditional formats and the cell
// itself, in that order.
CellProperties cellProperties(const XMLElement& properties, CellProperties result)
{
    if (properties.isNull())
        return result;
    if (const std::optional<QColor> fill = fillOf(properties))
        result.fill = fill;
    const XMLElement borders = JXDocxParser::firstChildElement(properties, QStringLiteral("w:tcBorders"));
    if (!borders.isNull())
        result.borders = bordersOf(borders);
    if (const std::optional<Padding> padding = paddingOf(properties, true))
        result.padding = padding;
    const XMLElement width = JXDocxParser::firstChildElement(properties, QStringLiteral("w:tcW"));
    const QString widthType = JXDocxParser::attributeValue(width, QStringLiteral("w:type"));
    const QString widthValue = JXDocxParser::attributeValue(width, QStringLiteral("w:w"));
    // Types other than "dxa" and "pct" yield 0, and so keep the inherited width.
    const double value = widthType == u"dxa" ? points(widthValue) : widthType == u"pct" ? percentageOf(widthValue) : 0;
    if (!widthValue.isNull() && value > 0)
        result.width = std::pair<double, bool> {value, widthType == u"pct"};
    const QString alignment = JXDocxParser::attributeValue(
        JXDocxParser::firstChildElement(properties, QStringLiteral("w:vAlign")), QStringLiteral("w:val"));
    result.verticalAlignment = alignment == u"bottom" ? TextBlock::VerticalAlignment::Bottom
        : alignment == u"center"                      ? TextBlock::VerticalAlignment::Middle
                                                      : TextBlock::VerticalAlignment::Top;
    return result;
}

// One grid position of a row. The column counts grid columns, while the index counts the w:tc
// elements of the row: after a cell spanning two columns, the next one has column 2 but index 1. A
// null element tells the text builder to skip the position.
struct CellEntry {
    XMLElement element; // null for a continued vertical merge and for the columns a span covers
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1, index = 0;
    bool placeholder = false;
};

struct RowInfo {
    XMLElement element;
    // An entry's position in this list must equal its grid column, because addRow looks up the
    // cell above by that position.
    QList<CellEntry> cells; // by grid column
    // Number of w:tc elements, including continued merges but not the placeholders of a span.
    // Comparing it with an entry's index finds the last cell of the row.
    int cellCount = 0;
};

// The rows of a table or the cells of a row: content controls and custom XML around rows or cells (a
// drop-down list in a cell) stand for the rows or cells they hold.
QList<XMLElement> tableContentOf(const XMLElement& parent)
{
    // Wrappers are opened recursively, so nested ones come out as one flat list in document order.
    // Other children are kept as they are, which is why callers still filter by name.
    QList<XMLElement> content;
    for (const XMLElement& child : JXDocxParser::childElements(parent)) {
        if (child.name() == u"w:sdt")
            content.append(tableContentOf(JXDocxParser::firstChildElement(child, QStringLiteral("w:sdtContent"))));
        else if (child.name() == u"w:customXml")
            content.append(tableContentOf(child));
        else
            content.append(child);
    }
    return content;
}

// Appends one row to the grid and extends vertical merges that began in earlier rows. Rows must be
// added from top to bottom, since the row number is the current size of the list and merges look
// only at rows already in it.
void addRow(const XMLElement& row, QList<RowInfo>& rows)
{
    RowInfo info {row, {}, 0};
    int column = 0;
    for (const XMLElement& cell : tableContentOf(row)) {
        if (cell.name() != u"w:tc")
            continue;
        const XMLElement properties = JXDocxParser::firstChildElement(cell, QStringLiteral("w:tcPr"));
        // A missing, unreadable or non-positive span counts as 1, so each cell moves the column
        // forward.
        const int span = std::max(1,
            JXDocxParser::attributeValue(
                JXDocxParser::firstChildElement(properties, QStringLiteral("w:gridSpan")), QStringLiteral("w:val"))
                .trimmed()
                .toInt());
        const XMLElement merge = JXDocxParser::firstChildElement(properties, QStringLiteral("w:vMerge"));
        const QString mergeValue = JXDocxParser::attributeValue(merge, QStringLiteral("w:val"));
        // A w:vMerge without a value continues the merge above, just like "continue". Any other
        // value, such as "restart", makes this an ordinary cell that later rows can extend.
        const bool continues
            = !merge.isNull() && (mergeValue.isNull() || mergeValue.compare(u"continue", Qt::CaseInsensitive) == 0);
        info.cells.append(
            CellEntry {continues ? XMLElement() : cell, int(rows.size()), column, 1, span, info.cellCount, false});
        if (continues) {
            // Walks up past continued cells to the one that holds the content. If column 0 starts
            // a merge in row 0 and continues it in rows 1 and 2, row 1 raises its span to 2; row 2
            // finds a null element in row 1, goes on to row 0 and raises it to 3.
            for (qsizetype earlier = rows.size() - 1; earlier >= 0; --earlier) {
                // A shorter row above has no entry at this column, so indexing it would go out of
                // bounds. The merge is given up with a warning, and the continued cell still
                // yields no text.
                if (rows.at(earlier).cells.size() <= column) {
                    qWarning()
                        << "*** ERROR: Cannot merge cell across rows because the number of cells does not match in "
                           "previous rows.";
                    break;
                }
                CellEntry& above = rows[earlier].cells[column];
                if (!above.element.isNull()) {
                    ++above.rowSpan;
                    break;
                }
            }
        }
        // Fills the other columns of the span, so that list position and grid column stay equal. A
        // cell at column 1 with span 3 adds placeholders for columns 2 and 3, and the next cell
        // starts at column 4.
        for (int covered = 1; covered < span; ++covered)
            info.cells.append(CellEntry {XMLElement(), int(rows.size()), column + covered, 1, 1, 0, true});
        column += span;
        ++info.cellCount;
    }
    rows.append(info);
}

} // namespace docxparsertables

MutableAttributedString JXDocxParser::tableTextForTableElement(
    const XMLElement& tableElement, const std::optional<Attributes>& attributesBefore)
{
    using namespace docxparsertables;
    // Each cell block is built with this one table object, which is what ties the separate
    // paragraphs together as cells of the same table.
    auto table = std::make_shared<TextTable>();
    table->setCollapsesBorders(true);
    const XMLElement properties = firstChildElement(tableElement, QStringLiteral("w:tblPr"));

    // The table style's own table and cell properties, and its conditional formats by type.
    XMLElement style = m_tableStyleElementsByID.value(
        attributeValue(firstChildElement(properties, QStringLiteral("w:tblStyle")), QStringLiteral("w:val")));
    QList<XMLElement> styleChain;
    // The limit of 11 styles ends the walk even if styles are based on each other in a circle.
    // Prepending puts the root style first, so that the loop below lets derived styles override
    // it.
    for (int lookUp = 0; lookUp < 11 && !style.isNull(); ++lookUp) {
        styleChain.prepend(style);
        style = m_tableStyleElementsByID.value(
            attributeValue(firstChildElement(style, QStringLiteral("w:basedOn")), QStringLiteral("w:val")));
    }
    TableProperties tableStyle;
    CellProperties cellStyle;
    QHash<QString, XMLElement> conditionals;
    for (const XMLElement& link : std::as_const(styleChain)) {
        tableStyle = tableProperties(firstChildElement(link, QStringLiteral("w:tblPr")), tableStyle);
        cellStyle = cellProperties(firstChildElement(link, QStringLiteral("w:tcPr")), cellStyle);
        for (const XMLElement& conditional : childElements(link)) {
            const QString type = attributeValue(conditional, QStringLiteral("w:type"));
            // Conditional formats are replaced whole by type: a "firstRow" in a derived style
            // hides the one of its base style entirely, including settings that only the base has.
            if (conditional.name() == u"w:tblStylePr" && !type.isEmpty())
                conditionals.insert(type, conditional);
        }
    }
    const TableProperties own = tableProperties(properties, tableStyle);
    if (own.fill)
        table->setBackgroundColor(*own.fill);
    // Only the outer lines belong to the table. The inner ones are handed to the cells further
    // down, since they depend on a cell's position in the grid.
    if (own.borders) {
        const std::pair<Edge, BorderLine> sides[] = {{Edge::MinY, own.borders->top}, {Edge::MaxY, own.borders->bottom},
            {Edge::MinX, own.borders->left}, {Edge::MaxX, own.borders->right}};
        for (const auto& [edge, line] : sides) {
            if (line.width > 0) {
                table->setWidth(line.width, TextBlock::ValueType::Absolute, TextBlock::Layer::Border, edge);
                table->setBorderColor(line.color, edge);
            }
        }
    }
    if (own.layout)
        table->setLayoutAlgorithm(*own.layout);
    if (own.width)
        table->setContentWidth(
            own.width->first, own.width->second ? TextBlock::ValueType::Percentage : TextBlock::ValueType::Absolute);
    const BorderLine insideH = own.borders ? own.borders->insideH : BorderLine();
    const BorderLine insideV = own.borders ? own.borders->insideV : BorderLine();
    const Padding defaultPadding = own.padding.value_or(Padding());
    const double spacing = own.spacing.value_or(0);

    QList<double> columnWidths;
    for (const XMLElement& column : childElements(firstChildElement(tableElement, QStringLiteral("w:tblGrid"))))
        columnWidths.append(points(attributeValue(column, QStringLiteral("w:w"))));
    // The column count comes from the grid definition and not from the rows, so a row can reach
    // beyond it; the width calculation below allows for that.
    table->setNumberOfColumns(columnWidths.size());
    QList<RowInfo> rows;
    for (const XMLElement& row : tableContentOf(tableElement)) {
        if (row.name() == u"w:tr")
            addRow(row, rows);
    }

    MutableAttributedString text;
    text.beginEditing();
    // Kept so that each cell can start from the defaults that were in force before the table,
    // whatever the conditional formats of the cell before it had set.
    const std::optional<Attributes> savedParagraphDefaults = defaultParagraphAttributes;
    const std::optional<Attributes> savedCharacterDefaults = defaultCharacterAttributes;
    for (qsizetype rowIndex = 0; rowIndex < rows.size(); ++rowIndex) {
        const RowInfo& row = rows.at(rowIndex);
        // The row's conditional format of the table style: header and last rows, banded rows.
        QList<XMLElement> rowConditionals;
        // The order of this list is the order of strength. Cells apply it forwards, so a later
        // entry overrides an earlier one, and the searches for spacing and height run backwards to
        // find the same winner. A type the style doesn't define adds a null element.
        if (rowIndex == 0 && own.look.firstRow)
            rowConditionals.append(conditionals.value(QStringLiteral("firstRow")));
        if (rowIndex == rows.size() - 1 && own.look.lastRow)
            rowConditionals.append(conditionals.value(QStringLiteral("lastRow")));
        if (own.look.hBand)
            rowConditionals.append(
                conditionals.value(rowIndex % 2 ? QStringLiteral("band1Horz") : QStringLiteral("band2Horz")));
        const XMLElement rowProperties = firstChildElement(row.element, QStringLiteral("w:trPr"));
        const XMLElement exceptions = firstChildElement(row.element, QStringLiteral("w:tblPrEx"));
        const Borders exceptionBorders = bordersOf(firstChildElement(exceptions, QStringLiteral("w:tblBorders")));
        // Tested separately, because the borders read above look the same for an absent element as
        // for one without visible lines.
        const bool hasExceptionBorders = !firstChildElement(exceptions, QStringLiteral("w:tblBorders")).isNull();
        // An exception replaces the table's inner line only if it is visible itself; with width 0
        // the table's line stays.
        const BorderLine rowH
            = hasExceptionBorders && exceptionBorders.insideH.width > 0 ? exceptionBorders.insideH : insideH;
        const BorderLine rowV
            = hasExceptionBorders && exceptionBorders.insideV.width > 0 ? exceptionBorders.insideV : insideV;
        const std::optional<QColor> rowFill = fillOf(exceptions);
        // A row's exceptions and its own spacing replace the table's cell margins and spacing.
        const Padding rowPadding = paddingOf(exceptions, false).value_or(defaultPadding);
        // The cell spacing: the row's exceptions, its own, its conditional format's, the table style's row
        // properties, else the table's.
        std::optional<double> ownSpacing = spacingOf(exceptions);
        if (!ownSpacing)
            ownSpacing = spacingOf(rowProperties);
        for (auto conditional = rowConditionals.crbegin(); !ownSpacing && conditional != rowConditionals.crend();
             ++conditional)
            ownSpacing = spacingOf(firstChildElement(*conditional, QStringLiteral("w:trPr")));
        // The chain starts at the root, so walking it backwards asks the most derived style first.
        for (auto link = styleChain.crbegin(); !ownSpacing && link != styleChain.crend(); ++link)
            ownSpacing = spacingOf(firstChildElement(*link, QStringLiteral("w:trPr")));
        const double rowSpacing = ownSpacing.value_or(spacing);
        // The row's height: its own, else its conditional format's, else the table style's.
        XMLElement height = firstChildElement(rowProperties, QStringLiteral("w:trHeight"));
        for (auto conditional = rowConditionals.crbegin(); height.isNull() && conditional != rowConditionals.crend();
             ++conditional)
            height = firstChildElement(
                firstChildElement(*conditional, QStringLiteral("w:trPr")), QStringLiteral("w:trHeight"));
        for (auto link = styleChain.crbegin(); height.isNull() && link != styleChain.crend(); ++link)
            height
                = firstChildElement(firstChildElement(*link, QStringLiteral("w:trPr")), QStringLiteral("w:trHeight"));
        const QString heightRule = attributeValue(height, QStringLiteral("w:hRule"));
        // An "auto" height drops the value, and a height of 0 sets nothing on the block.
        const double rowHeight = heightRule == u"auto" ? 0 : points(attributeValue(height, QStringLiteral("w:val")));
        // Only "exact" fixes the height. With any other rule, or none, the row may grow with its
        // content.
        const TextBlock::Dimension heightDimension
            = heightRule == u"exact" ? TextBlock::Dimension::Height : TextBlock::Dimension::MinimumHeight;

        for (const CellEntry& entry : row.cells) {
            if (entry.element.isNull())
                continue;
            const bool lastCell = entry.index == row.cellCount - 1;
            Borders cellBorders;
            if (rowH.width > 0 && entry.row != 0)
                cellBorders.top = rowH;
            // The row span counts here: with 3 rows, a cell in row 1 that spans 2 rows ends at 3
            // and gets no inner line below, since that edge belongs to the table's outer border.
            if (rowH.width > 0 && entry.row + entry.rowSpan < rows.size())
                cellBorders.bottom = rowH;
            if (rowV.width > 0 && entry.index > 0)
                cellBorders.left = rowV;
            if (rowV.width > 0 && !lastCell)
                cellBorders.right = rowV;
            if (hasExceptionBorders && entry.index == 0)
                cellBorders.left = exceptionBorders.left;
            else if (hasExceptionBorders && lastCell)
                cellBorders.right = exceptionBorders.right;

            QList<XMLElement> cellConditionals = rowConditionals;
            if (entry.column == 0 && own.look.firstColumn)
                cellConditionals.append(conditionals.value(QStringLiteral("firstCol")));
            if (entry.column == columnWidths.size() - 1 && own.look.lastColumn)
                cellConditionals.append(conditionals.value(QStringLiteral("lastCol")));
            if (own.look.vBand)
                cellConditionals.append(
                    conditionals.value(entry.column % 2 ? QStringLiteral("band1Vert") : QStringLiteral("band2Vert")));
            CellProperties base = cellStyle;
            std::optional<Attributes> paragraphAttributes, runAttributes;
            for (const XMLElement& conditional : std::as_const(cellConditionals)) {
                if (conditional.isNull())
                    continue;
                base = cellProperties(firstChildElement(conditional, QStringLiteral("w:tcPr")), base);
                const XMLElement paragraph = firstChildElement(conditional, QStringLiteral("w:pPr"));
                if (!paragraph.isNull())
                    paragraphAttributes = paragraphAttributesForParagraphPropertiesElement(paragraph, true);
                const XMLElement run = firstChildElement(conditional, QStringLiteral("w:rPr"));
                // The run attributes are built from the paragraph attributes found so far, so
                // w:pPr has to be read before w:rPr. A later conditional format replaces either
                // set instead of merging into it.
                if (!run.isNull())
                    runAttributes = textRunAttributesForRunPropertiesElement(run, paragraphAttributes);
            }
            const XMLElement ownCellProperties = firstChildElement(entry.element, QStringLiteral("w:tcPr"));
            const CellProperties cell
                = ownCellProperties.isNull() ? CellProperties() : cellProperties(ownCellProperties, base);
            // Borders from the cell's layered properties replace all four sides at once, including
            // the inner lines chosen above; a side they leave out has width 0 and isn't drawn.
            if (cell.borders)
                cellBorders = Borders {
                    cell.borders->top, cell.borders->bottom, cell.borders->left, cell.borders->right, {}, {}};
            const Padding padding = cell.padding.value_or(rowPadding);
            double width = 0;
            // Adds up the grid columns under the cell: widths of 100 and 120 give 220 for a span
            // of 2. If the span leaves the grid, the partial sum is dropped and 0 stands for an
            // unknown width.
            for (int column = entry.column; column < entry.column + entry.columnSpan; ++column) {
                if (column >= columnWidths.size()) {
                    width = 0;
                    break;
                }
                width += columnWidths.at(column);
            }
            bool widthIsPercentage = false;
            if (cell.width) {
                width = cell.width->first;
                widthIsPercentage = cell.width->second;
            }

            auto block
                = std::make_shared<TextTableBlock>(table, entry.row, entry.rowSpan, entry.column, entry.columnSpan);
            // The cell's fill, which may come from the table style, goes before the fill of the
            // row's exceptions. If neither exists the block has none, and the table's own
            // background is set on the table only.
            if (const std::optional<QColor> fill = cell.fill ? cell.fill : rowFill)
                block->setBackgroundColor(*fill);
            const std::pair<Edge, BorderLine> sides[] = {{Edge::MinY, cellBorders.top},
                {Edge::MaxY, cellBorders.bottom}, {Edge::MinX, cellBorders.left}, {Edge::MaxX, cellBorders.right}};
            for (const auto& [edge, line] : sides) {
                if (line.width > 0) {
                    block->setWidth(line.width, TextBlock::ValueType::Absolute, TextBlock::Layer::Border, edge);
                    block->setBorderColor(line.color, edge);
                }
            }
            const std::pair<Edge, double> paddings[] = {{Edge::MinY, padding.top}, {Edge::MinX, padding.left},
                {Edge::MaxY, padding.bottom}, {Edge::MaxX, padding.right}};
            for (const auto& [edge, value] : paddings) {
                if (value > 0)
                    block->setWidth(value, TextBlock::ValueType::Absolute, TextBlock::Layer::Padding, edge);
            }
            // No edge is given, so the spacing is set for the block's margin as a whole.
            if (rowSpacing > 0)
                block->setWidth(rowSpacing, TextBlock::ValueType::Absolute, TextBlock::Layer::Margin);
            if (width > 0) {
                // A merged cell also covers the padding, border and spacing between its columns.
                if (entry.columnSpan >= 2 && !widthIsPercentage)
                    width += (entry.columnSpan - 1)
                        * (padding.left + padding.right + cellBorders.right.width + rowSpacing);
                block->setContentWidth(
                    width, widthIsPercentage ? TextBlock::ValueType::Percentage : TextBlock::ValueType::Absolute);
            }
            if (rowHeight > 0)
                block->setValue(rowHeight, TextBlock::ValueType::Absolute, heightDimension);
            block->setVerticalAlignment(cell.verticalAlignment);

            if (paragraphAttributes)
                defaultParagraphAttributes = paragraphAttributes;
            if (runAttributes)
                defaultCharacterAttributes = runAttributes;
            // The defaults must be set before this call and put back right after it, as they are
            // members of the parser and would otherwise carry this cell's conditional format into
            // the next cell.
            const MutableAttributedString cellText = textFromBodyElements(childElements(entry.element), block);
            defaultParagraphAttributes = savedParagraphDefaults;
            defaultCharacterAttributes = savedCharacterDefaults;
            const qsizetype start = text.length();
            text.append(cellText);
            // Without a closing newline the next cell's text would continue this cell's last
            // paragraph. The newline copies the attributes of the character before it, and so
            // stays in the same block as the cell's text.
            if (!cellText.string().endsWith(u'\n'))
                text.append(platform::AttributedString(QStringLiteral("\n"),
                    text.length() > 0 ? text.attributesAtIndex(text.length() - 1) : Attributes()));
            // For an empty cell the newline has just copied the attributes of the previous cell,
            // or none at the start of the text. They are overwritten here with this cell's block,
            // starting from the attributes in force before the table.
            if (cellText.isEmpty()) {
                // Every cell has a paragraph, so that it keeps its place in the table.
                Attributes attributes = attributesBefore.value_or(Attributes());
                ParagraphStyle paragraphStyle = attributes.contains(platform::ParagraphStyleAttributeName)
                    ? attributes.value(platform::ParagraphStyleAttributeName).value<ParagraphStyle>()
                    : ParagraphStyle();
                paragraphStyle.setTextBlocks({block});
                paragraphStyle.setTextLists({});
                attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraphStyle));
                // The range covers just the newline added above, as the cell contributed no other
                // text.
                text.setAttributes(attributes, platform::Range(start, text.length() - start));
            }
        }
    }
    text.endEditing();
    return text;
}
