/*
 * Replaces rich text tables, held as table blocks in paragraph styles, with Markdown pipe tables.
 * A walk over the paragraph styles finds each table and reads its cells into rows, with each
 * cell's text flattened to fit on one line. The rows, the alignment line and the padding are built
 * apart from the text and then swapped in for the table's range, and a caption above may move
 * below. The range reported back covers all of this, so the walk can go on behind it.
 */
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"

#include "framework/conversion/JXMultiMarkdownParagraphs.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include <QFont>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <vector>

using namespace platform;
using namespace mmdparagraphs;

namespace mmdtables {

// Natural counts as left, so that a cell without a set alignment does not seem to differ from a
// left-aligned column.
TextAlignment leftForNatural(TextAlignment alignment)
{
    return alignment == TextAlignment::Natural ? TextAlignment::Left : alignment;
}

TextAlignment alignmentAt(const AttributedString& text, qsizetype index)
{
    // An empty cell has no character to ask for a style.
    if (index >= text.length())
        return TextAlignment::Left;
    const QVariant style = text.attribute(ParagraphStyleAttributeName, index);
    return style.isValid() ? leftForNatural(style.value<ParagraphStyle>().alignment()) : TextAlignment::Left;
}

// Whether a cell paragraph already opens a block element of its own (its paragraph, heading or picture tag),
// which a paragraph wrapped around it could not hold.
bool startsWithBlockElement(QStringView contents)
{
    // The name must be followed by whitespace, a slash or ">", so "<p>" and "<p style" match while
    // "<param>" does not.
    static const QRegularExpression blockElement(
        QStringLiteral("^<(?:p|h[1-6]|li|div|figure|blockquote|pre|ul|ol|dl|table|hr|nav|aside|section)[\\s/>]"));
    return blockElement.match(contents.toString()).hasMatch();
}

bool isCellNewline(QChar c)
{
    return isNewline(c.unicode());
}

std::pair<QString, QString> paragraphWrappers(TextAlignment alignment, TextAlignment columnAlignment, bool allowHTML)
{
    // Without HTML the closing is one space, which keeps paragraphs apart once the newlines
    // between them are deleted: "a\nb" ends as "a b ".
    if (!allowHTML)
        return {QString(), QStringLiteral(" ")};
    const QString closing = QStringLiteral("</p>");
    // The column's alignment already applies here; only a paragraph that differs from it needs a
    // style.
    if (alignment == columnAlignment)
        return {QStringLiteral("<p>"), closing};
    switch (alignment) {
    case TextAlignment::Right:
        return {QStringLiteral("<p style=\"text-align: right\">"), closing};
    case TextAlignment::Center:
        return {QStringLiteral("<p style=\"text-align: center\">"), closing};
    case TextAlignment::Justified:
        return {QStringLiteral("<p style=\"text-align: justify\">"), closing};
    default:
        return {QStringLiteral("<p style=\"text-align: left\">"), closing};
    }
}

// Replaces each character that matches by the line break ("<br/>" cleaned of bold, italic and underline).
void replaceByLineBreaks(MutableAttributedString& cell, bool allowHTML, const std::function<bool(QChar)>& matches)
{
    const QString lineBreak = allowHTML ? QStringLiteral("<br/>") : QStringLiteral(" ");
    // Going backwards keeps the indexes still to visit valid, since a replacement can be longer
    // than the character it replaces.
    for (qsizetype i = cell.length() - 1; i >= 0; --i) {
        if (!matches(cell.string().at(i)))
            continue;
        cell.replaceCharacters(Range(i, 1), lineBreak);
        if (allowHTML)
            JXMutableAttributedStringMultiMarkdown::cleanCharacterAttributesInRange(cell, Range(i, lineBreak.size()));
    }
}

struct CellEntry {
    MutableAttributedString text;
    qsizetype columnSpan = 1;
    // Zero-based. Rows are padded with empty cells up to this column when they are written.
    qsizetype startingColumn = 0;
    TextAlignment alignment = TextAlignment::Left;
};
using Row = std::vector<CellEntry>;

QString alignmentMarker(TextAlignment alignment)
{
    // The side of the colon gives the alignment. Natural and justified have no marker of their own
    // and get the plain one.
    switch (alignment) {
    case TextAlignment::Left:
        return QStringLiteral(" :----- |");
    case TextAlignment::Right:
        return QStringLiteral(" -----: |");
    case TextAlignment::Center:
        return QStringLiteral(" :-----: |");
    default:
        return QStringLiteral(" ----- |");
    }
}

std::shared_ptr<TextTableBlock> firstCellBlock(const QVariant& styleValue)
{
    if (!styleValue.isValid())
        return nullptr;
    // Only the first block is looked at, so a table inside another kind of block is not found.
    const auto& blocks = styleValue.value<ParagraphStyle>().textBlocks();
    return blocks.isEmpty() ? nullptr : std::dynamic_pointer_cast<TextTableBlock>(blocks.first());
}

int blockStyleAt(const AttributedString& text, qsizetype index)
{
    return text.attribute(JXMultiMarkdownBlockStyleAttributeName, index).toInt();
}

} // namespace mmdtables

namespace JXMutableAttributedStringMultiMarkdown {

using namespace mmdtables;

void cleanCharacterAttributesInRange(MutableAttributedString& text, Range range)
{
    // An empty range may lie at the end of the text, where there is no character to read a font
    // from.
    if (range.length == 0)
        return;
    // The first character's font is set on the whole range, which suits a range with one font,
    // such as a tag just inserted.
    const QVariant font = text.attribute(FontAttributeName, range.location);
    if (font.isValid()) {
        const QFont plain = JXMutableAttributedStringMarkdown::convertedFontWithTraitMask(
            font.value<QFont>(), UnboldFontMask | UnitalicFontMask);
        text.addAttribute(FontAttributeName, QVariant::fromValue(plain), range);
    }
    text.removeAttribute(UnderlineStyleAttributeName, range);
}

MutableAttributedString multiMarkdownCellTextWithDefaultAlignment_allowHTML_isPandoc(
    const AttributedString& cellText, TextAlignment defaultAlignment, bool allowHTML, bool isPandoc)
{
    MutableAttributedString cell(cellText);
    cell.beginEditing();
    const TextAlignment columnAlignment = leftForNatural(defaultAlignment);
    {
        const QString& string = cell.string();
        qsizetype first = 0;
        while (first < string.size() && isWhitespaceOrNewline(string.at(first).unicode()))
            ++first;
        qsizetype last = string.size();
        while (last > first && isWhitespaceOrNewline(string.at(last - 1).unicode()))
            --last;
        // The tail goes first, so that the count in first still fits. In a cell of whitespace
        // only, first reaches the end and the second deletion empties the cell.
        if (last < string.size())
            cell.deleteCharacters(Range(last, string.size() - last));
        if (first > 0)
            cell.deleteCharacters(Range(0, first));
    }
    const TextAlignment firstAlignment = alignmentAt(cell, 0);
    const bool hasNewline = std::any_of(cell.string().cbegin(), cell.string().cend(), isCellNewline);
    // A pipe table row is one line, so newlines have to go. For Pandoc each becomes a line break;
    // otherwise the paragraphs are wrapped one by one. A single paragraph aligned like its column
    // stays bare, and one aligned differently is wrapped only when the output is not for Pandoc.
    if (hasNewline && isPandoc) {
        replaceByLineBreaks(cell, allowHTML, isCellNewline);
    } else if (hasNewline || (firstAlignment != columnAlignment && !isPandoc)) {
        qsizetype position = 0;
        while (position <= cell.length()) {
            ParagraphBounds paragraph = paragraphAt(cell.string(), position);
            const QStringView contents
                = QStringView(cell.string()).mid(paragraph.start, paragraph.contentsEnd - paragraph.start);
            const bool alreadyHTML = allowHTML && startsWithBlockElement(contents);
            // With HTML an empty paragraph is wrapped too and gives an empty pair of tags. Without
            // HTML it gets no extra space.
            const bool wrapped = allowHTML ? !alreadyHTML : !contents.isEmpty();
            if (wrapped) {
                const auto [opening, closing]
                    = paragraphWrappers(alignmentAt(cell, paragraph.start), columnAlignment, allowHTML);
                // The closing goes in before the opening, because inserting at the start first
                // would shift contentsEnd.
                cell.replaceCharacters(Range(paragraph.contentsEnd, 0), closing);
                cleanCharacterAttributesInRange(cell, Range(paragraph.contentsEnd, closing.size()));
                cell.replaceCharacters(Range(paragraph.start, 0), opening);
                cleanCharacterAttributesInRange(cell, Range(paragraph.start, opening.size()));
                // The end has to grow with both insertions, or the next position would fall inside
                // this paragraph. One that ended at 4 ends at 11 with "<p>" and "</p>" around it.
                paragraph.end += opening.size() + closing.size();
            }
            if (paragraph.end >= cell.length())
                break;
            position = paragraph.end;
        }
        // The newlines were needed until now to find the paragraphs. Line separators stay, as the
        // step below turns them into line breaks.
        for (qsizetype i = cell.length() - 1; i >= 0; --i) {
            const QChar c = cell.string().at(i);
            if (c != QChar(0x2028) && isCellNewline(c))
                cell.deleteCharacters(Range(i, 1));
        }
    }
    replaceByLineBreaks(cell, allowHTML, [](QChar c) { return c == QChar(0x2028); });
    // With the old style the written text would still carry the table's block and count as part of
    // the table.
    if (cell.length() > 0)
        cell.addAttribute(ParagraphStyleAttributeName, QVariant::fromValue(ParagraphStyle()), Range(0, cell.length()));
    cell.endEditing();
    return cell;
}

QString mmdCellDividersForColumnSpan(qsizetype columnSpan)
{
    // A span of 3 gives "|||", since MultiMarkdown reads adjoining pipes as one cell over that
    // many columns.
    return columnSpan < 2 ? QStringLiteral("|") : QString(columnSpan, u'|');
}

// Reads the whole table first and changes the text only at the end, so each early return leaves it
// as it was. In that case replacedRange stays at not found, which tells the caller that nothing
// was written.
void processTextTableToMMD_atIndex_allowHTML_isPandoc_replacedRange(MutableAttributedString& text,
    const std::shared_ptr<TextTable>& table, qsizetype index, bool allowHTML, bool isPandoc, Range* replacedRange)
{
    if (replacedRange)
        *replacedRange = Range::notFound();
    const Range tableRange = text.rangeOfTextTable(table, index);
    if (tableRange.isNotFound() || tableRange.length == 0)
        return;

    std::vector<Row> rows;
    qsizetype rowStart = 0; // the table row of the last row begun
    qsizetype position = tableRange.location;
    while (position < tableRange.max()) {
        Range run;
        const QVariant styleValue
            = text.attribute(ParagraphStyleAttributeName, position, &run, Range(position, tableRange.max() - position));
        const auto block = firstCellBlock(styleValue);
        // A stretch that lies in no table cell gives up the whole table.
        if (!block)
            return;
        // The block's range can hold several paragraphs, and position jumps over all of them. If
        // the intersection is empty, the run's end keeps the loop moving.
        const Range cellRange = intersectionRange(text.rangeOfTextBlock(block, run.location), tableRange);
        position = cellRange.length > 0 ? cellRange.max() : run.max();
        // A row starts at its first column, or past cells merged down from the rows above it, which it does not
        // hold again.
        if (block->startingColumn() == 0 || (!rows.empty() && block->startingRow() > rowStart)) {
            // If the cell at row 0, column 0 spans two rows, row 1 opens with its cell at column
            // 1. Its starting row 1 is greater than rowStart 0, so a new row begins all the same.
            rows.emplace_back();
            rowStart = block->startingRow();
        }
        if (rows.empty())
            continue;
        const TextAlignment ownAlignment = styleValue.value<ParagraphStyle>().alignment();
        TextAlignment columnAlignment = ownAlignment;
        // Below the first row a cell is compared with the first row's cell that starts at the same
        // column. Where none starts there, as under the middle of a span, its own alignment stands
        // in for the column's.
        if (rows.size() > 1) {
            for (const CellEntry& head : rows.front()) {
                if (head.startingColumn == block->startingColumn())
                    columnAlignment = head.alignment;
            }
        }
        CellEntry entry;
        entry.text = multiMarkdownCellTextWithDefaultAlignment_allowHTML_isPandoc(
            text.attributedSubstring(cellRange), columnAlignment, allowHTML, isPandoc);
        entry.columnSpan = block->columnSpan();
        entry.startingColumn = block->startingColumn();
        if (rows.size() == 1) {
            // The first row's cells start where the spans before them end.
            entry.startingColumn = 0;
            // Spans of 2, 1 and 1 give the columns 0, 2 and 3.
            for (const CellEntry& before : rows.front())
                entry.startingColumn += std::max<qsizetype>(1, before.columnSpan);
        }
        // Natural is kept as it is, not turned into left, so such a column gets the marker without
        // colons.
        entry.alignment = ownAlignment;
        rows.back().push_back(std::move(entry));
    }
    if (rows.empty())
        return;

    qsizetype headerRow = -1;
    // The alignment line writes one marker per cell, so it follows the first row with a cell for
    // each column. In a table of three columns where one wide cell fills the first row and the
    // second has three cells, it follows the second. If no row is full it follows the first. A
    // single row keeps -1 and gets its line before the cells instead.
    if (rows.size() > 1) {
        headerRow = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (static_cast<qsizetype>(rows[r].size()) == table->numberOfColumns()) {
                headerRow = static_cast<qsizetype>(r);
                break;
            }
        }
    }
    MutableAttributedString built;
    auto appendPlain = [&](const QString& string) { built.append(AttributedString(string)); };
    for (size_t r = 0; r < rows.size(); ++r) {
        appendPlain(built.isEmpty() ? QStringLiteral("|") : QStringLiteral("\n|"));
        if (rows.size() == 1) {
            // Pandoc reads a pipe table only after a head line: a head of empty cells leaves it without one.
            if (isPandoc) {
                for (size_t c = 0; c < rows[r].size(); ++c)
                    appendPlain(QStringLiteral("  |"));
                appendPlain(QStringLiteral("\n|"));
            }
            // For two left-aligned cells this line reads "| :----- | :----- |".
            for (const CellEntry& cell : rows[r])
                appendPlain(alignmentMarker(cell.alignment));
            appendPlain(QStringLiteral("\n|"));
        }
        // The next grid column to write. If column 0 is covered from above, a cell "x" at column 1
        // gives "|  | x |". A written cell moves this on by its span, so only columns without a
        // cell are padded.
        qsizetype column = 0;
        for (const CellEntry& cell : rows[r]) {
            // The columns a cell merged down from above covers in this row stay, empty, so that the cells after
            // them keep their columns.
            for (; column < cell.startingColumn; ++column)
                appendPlain(QStringLiteral("  |"));
            column = cell.startingColumn + std::max<qsizetype>(1, cell.columnSpan);
            appendPlain(QStringLiteral(" "));
            built.append(cell.text);
            appendPlain(QStringLiteral(" ") + mmdCellDividersForColumnSpan(cell.columnSpan));
        }
        if (static_cast<qsizetype>(r) == headerRow) {
            appendPlain(QStringLiteral("\n|"));
            for (const CellEntry& cell : rows[r])
                appendPlain(alignmentMarker(cell.alignment));
        }
    }
    // Text that follows must start on a line of its own; at the end of the text no newline is
    // added.
    const bool endsText = tableRange.max() >= text.length();
    if (!endsText)
        appendPlain(QStringLiteral("\n"));

    Range captionAbove = Range::notFound();
    bool captionBelow = false;
    if (tableRange.location > 0) {
        // Text directly above gets an empty line between it and the table, unless it is a caption.
        // An empty paragraph there already separates them.
        const ParagraphBounds before = paragraphAt(text.string(), tableRange.location - 1);
        if (before.contentsEnd > before.start) {
            if (blockStyleAt(text, before.start) == JXMultiMarkdownCaption)
                captionAbove = Range(before.start, before.end - before.start);
            else
                built.insert(AttributedString(QStringLiteral("\n")), 0);
        }
        if (!endsText) {
            // A second newline here makes an empty line, without which the text below could be
            // read as one more row of the table.
            const ParagraphBounds after = paragraphAt(text.string(), tableRange.max());
            if (after.contentsEnd > after.start) {
                if (blockStyleAt(text, after.start) == JXMultiMarkdownCaption)
                    captionBelow = true;
                else
                    appendPlain(QStringLiteral("\n"));
            }
        }
    }
    // Pandoc reads a table only after a blank line; a caption kept above is a paragraph of its own there.
    if (isPandoc && !captionAbove.isNotFound() && captionBelow)
        built.insert(AttributedString(QStringLiteral("\n")), 0);
    // The neighbours had to be looked up before this point, since tableRange fits only the
    // unchanged text.
    text.beginEditing();
    text.replaceCharacters(tableRange, built);
    Range replaced(tableRange.location, built.length());
    // A caption above moves below the table, unless one stands there already. Its range includes
    // the line ending, so it arrives as a complete line.
    if (!captionAbove.isNotFound() && !captionBelow) {
        const AttributedString caption = text.attributedSubstring(captionAbove);
        // The caption lies before the table, so its removal shifts the table back by the caption's
        // length, and replaced has to follow.
        text.deleteCharacters(captionAbove);
        replaced.location -= captionAbove.length;
        const QString& tableText = built.string();
        qsizetype insertAt = replaced.max();
        // The table closed the text without a newline, so one is added to start the caption's
        // line.
        if (!tableText.endsWith(u'\n')) {
            text.replaceCharacters(Range(insertAt, 0), AttributedString(QStringLiteral("\n")));
            ++insertAt;
            ++replaced.length;
        } else if (tableText.endsWith(QStringLiteral("\n\n"))) {
            // The caption goes in right after the first of the closing newlines, so the empty line
            // ends up below it. For "\n\n" trailing is 2 and insertAt steps back by 1.
            qsizetype trailing = 0;
            while (trailing < tableText.size() && tableText.at(tableText.size() - 1 - trailing) == u'\n')
                ++trailing;
            insertAt -= trailing - 1;
        }
        text.replaceCharacters(Range(insertAt, 0), caption);
        replaced.length += caption.length();
    }
    text.endEditing();
    // Given in positions of the changed text, with a moved caption included.
    if (replacedRange)
        *replacedRange = replaced;
}

void convertRichTextTablesToMultiMarkdownTablesAllowingHTML_isPandoc(
    MutableAttributedString& text, bool allowHTML, bool isPandoc)
{
    text.beginEditing();
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant styleValue
            = text.attribute(ParagraphStyleAttributeName, position, &run, Range(position, text.length() - position));
        position = run.max();
        const auto block = firstCellBlock(styleValue);
        if (!block || !block->table())
            continue;
        Range replaced;
        processTextTableToMMD_atIndex_allowHTML_isPandoc_replacedRange(
            text, block->table(), run.location, allowHTML, isPandoc, &replaced);
        // The new table seldom has the old one's length, so the walk resumes from the range
        // reported back. When nothing was replaced, it goes on at the end of the run.
        if (!replaced.isNotFound() && replaced.length > 0)
            position = replaced.max();
    }
    text.endEditing();
}

} // namespace JXMutableAttributedStringMultiMarkdown
