#include "app/compile/PLMEBookTableSpans.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace plmebooktablespans {

// Both texts have to come through the Markdown library unchanged, since withSpansFolded finds them
// by exact match. Its patterns spell them out again, so a change here must be made there too.
const QString spannedCell = QStringLiteral("{$PLM_SPANNED_CELL}");
const QString headlessCell = QStringLiteral("{$PLM_HEADLESS_CELL}");

struct Cell {
    QString text;
    qsizetype span = 1;
};

// Only a bar as the very first character counts: an indented row, or one written without its
// opening bar, ends the table.
bool isTableLine(const QString& line)
{
    return line.startsWith(u'|');
}

// The cells of one table line: a cell ends at its first bar, and each bar right after it widens its span.
std::vector<Cell> cellsOfLine(const QString& line)
{
    std::vector<Cell> cells;
    QString trimmed = line.trimmed();
    qsizetype index = 1; // past the opening bar
    QString text;
    while (index < trimmed.size()) {
        const QChar character = trimmed.at(index);
        // A backslash keeps the character after it, so "\|" stays in the text and ends no cell.
        if (character == u'\\' && index + 1 < trimmed.size()) {
            text += character;
            text += trimmed.at(index + 1);
            index += 2;
            continue;
        }
        if (character != u'|') {
            text += character;
            ++index;
            continue;
        }
        Cell cell {text.trimmed(), 1};
        ++index;
        // "| Title |||" gives one cell of span 3, while "| a | | b |" gives three cells, since the
        // space between the bars begins a new, empty one.
        while (index < trimmed.size() && trimmed.at(index) == u'|') {
            ++cell.span;
            ++index;
        }
        cells.push_back(std::move(cell));
        text.clear();
    }
    // A row without a closing bar still yields its last cell; blank text there adds none.
    if (!text.trimmed().isEmpty())
        cells.push_back({text.trimmed(), 1});
    return cells;
}

// Each cell must be dashes with an optional colon at either end and span one column, so
// "|:--|--:|" passes and "|---||" does not.
bool isDelimiterLine(const std::vector<Cell>& cells)
{
    static const QRegularExpression marker(QStringLiteral("^:?-+:?$"));
    return !cells.empty() && std::all_of(cells.cbegin(), cells.cend(), [](const Cell& cell) {
        return cell.span == 1 && marker.match(cell.text).hasMatch();
    });
}

qsizetype columnsOf(const std::vector<Cell>& cells)
{
    qsizetype columns = 0;
    for (const Cell& cell : cells)
        columns += cell.span;
    return columns;
}

QString rowLine(const std::vector<Cell>& cells, qsizetype columns)
{
    QString line = QStringLiteral("|");
    qsizetype written = 0;
    for (const Cell& cell : cells) {
        line += u' ' + cell.text + QStringLiteral(" |");
        for (qsizetype more = 1; more < cell.span; ++more)
            line += u' ' + spannedCell + QStringLiteral(" |");
        written += cell.span;
    }
    for (; written < columns; ++written)
        line += QStringLiteral("  |");
    return line;
}

// The delimiter row for the head: a marker per column, each spanned column taking its cell's marker.
QString delimiterLine(const std::vector<Cell>& markers, const std::vector<Cell>& head, qsizetype columns)
{
    QStringList perColumn;
    // Equal counts are read as one marker per head cell, so a single ":-:" under "| Title |||" is
    // repeated three times. Otherwise each marker stands for one column; missing ones are filled
    // with plain dashes and surplus ones are not written.
    const bool markersPerCell = markers.size() == head.size();
    for (size_t index = 0; index < markers.size(); ++index) {
        const qsizetype span = markersPerCell ? head[index].span : 1;
        for (qsizetype copy = 0; copy < span; ++copy)
            perColumn.append(markers[index].text);
    }
    while (perColumn.size() < columns)
        perColumn.append(QStringLiteral("-----"));
    QString line = QStringLiteral("|");
    for (qsizetype column = 0; column < columns; ++column)
        line += u' ' + perColumn.at(column) + QStringLiteral(" |");
    return line;
}

} // namespace plmebooktablespans

namespace PLMEBookTableSpans {

QStringList withTablesForOneHeadRow(const QStringList& lines)
{
    using namespace plmebooktablespans;
    QStringList result;
    result.reserve(lines.size());
    for (qsizetype index = 0; index < lines.size();) {
        if (!isTableLine(lines.at(index))) {
            result.append(lines.at(index++));
            continue;
        }
        qsizetype end = index;
        while (end < lines.size() && isTableLine(lines.at(end)))
            ++end;
        std::vector<std::vector<Cell>> rows;
        qsizetype delimiter = -1;
        for (qsizetype line = index; line < end; ++line) {
            rows.push_back(cellsOfLine(lines.at(line)));
            // Only the first delimiter row counts; a later one is written out as an ordinary row.
            if (delimiter < 0 && isDelimiterLine(rows.back()))
                delimiter = line - index;
        }
        const bool spans = std::any_of(rows.cbegin(), rows.cend(), [](const std::vector<Cell>& row) {
            return std::any_of(row.cbegin(), row.cend(), [](const Cell& cell) { return cell.span > 1; });
        });
        // A table the library reads as it stands (one head row, no spans), and lines that make no table (no
        // delimiter row, or one with no row after it), are kept.
        if (delimiter < 0 || (delimiter == 0 && rows.size() == 1) || (delimiter == 1 && !spans)) {
            for (qsizetype line = index; line < end; ++line)
                result.append(lines.at(line));
            index = end;
            continue;
        }
        qsizetype columns = 0;
        for (qsizetype row = 0; row < qsizetype(rows.size()); ++row) {
            // The delimiter row has no say in the width, as it may hold one marker per cell rather
            // than per column.
            if (row != delimiter)
                columns = std::max(columns, columnsOf(rows[size_t(row)]));
        }
        if (delimiter == 0) {
            // A table without a head (the delimiter row first): a head of stand-ins, dropped from the HTML.
            const std::vector<Cell> head(size_t(std::max<qsizetype>(1, columns)), Cell {headlessCell, 1});
            result.append(rowLine(head, columns));
            result.append(delimiterLine(rows.front(), head, columns));
            for (qsizetype row = 1; row < qsizetype(rows.size()); ++row)
                result.append(rowLine(rows[size_t(row)], columns));
            index = end;
            continue;
        }
        result.append(rowLine(rows.front(), columns));
        // The markers are matched against the row just above the delimiter, though the first row
        // is the one written as the head; with several head rows the two can be divided
        // differently.
        result.append(delimiterLine(rows[size_t(delimiter)], rows[size_t(delimiter - 1)], columns));
        for (qsizetype row = 1; row < qsizetype(rows.size()); ++row) {
            if (row != delimiter)
                result.append(rowLine(rows[size_t(row)], columns));
        }
        index = end;
    }
    return result;
}

QString withSpansFolded(const QString& html)
{
    using namespace plmebooktablespans;
    if (html.contains(headlessCell)) {
        static const QRegularExpression standInHead(QStringLiteral(
            "<thead>\\s*<tr>(?:\\s*<th(?:\\s[^>]*)?>\\{\\$PLM_HEADLESS_CELL\\}</th>)+\\s*</tr>\\s*</thead>\\s*"));
        QString headless = html;
        headless.remove(standInHead);
        return headless.contains(spannedCell) ? withSpansFolded(headless) : headless;
    }
    if (!html.contains(spannedCell))
        return html;
    static const QRegularExpression spanned(
        QStringLiteral("<t([hd])((?:\\s[^>]*)?)>((?:(?!</t[hd]>).)*?)</t\\1>"
                       "((?:\\s*<t[hd](?:\\s[^>]*)?>\\{\\$PLM_SPANNED_CELL\\}</t[hd]>)+)"),
        QRegularExpression::DotMatchesEverythingOption);
    QString result;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = spanned.globalMatch(html);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += QStringView(html).mid(from, match.capturedStart() - from);
        const qsizetype span = 1 + match.captured(4).count(spannedCell);
        // One arg call fills all four places in a single pass; chained calls would take a "%1" in
        // the cell's own text for a place to fill.
        result += QStringLiteral("<t%1 colspan=\"%2\"%3>%4</t%1>")
                      .arg(match.captured(1), QString::number(span), match.captured(2), match.captured(3));
        from = match.capturedEnd();
    }
    result += QStringView(html).mid(from);
    return result;
}

} // namespace PLMEBookTableSpans
