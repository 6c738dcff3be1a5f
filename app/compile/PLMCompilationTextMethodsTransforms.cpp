// General reshaping of compiled text: struck-through text deleted, the first words of a section in capitals,
// adjacent tables joined into one, justified body text made left-aligned and tables stripped.
#include "app/compile/PLMCompilationTextMethods.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileTextEdits.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXTextTableBlockAdditions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextBoundaries.h"

#include <QHash>
#include <QList>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace plmcompilationtextmethodstransforms {

// An absent value or one of another type gives nullopt, so the callers pass over text that carries
// no paragraph style.
std::optional<ParagraphStyle> paragraphStyleOf(const QVariant& value)
{
    if (!value.canConvert<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

std::shared_ptr<platform::TextTableBlock> tableCellOf(const std::optional<ParagraphStyle>& style)
{
    // A missing style and a style without blocks both mean text outside a table. The cast below
    // looks at the first block alone and gives null when that block is not a table cell.
    if (!style || style->textBlocks().isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<platform::TextTableBlock>(style->textBlocks().constFirst());
}

// Changes every paragraph-style run the change asks for (it answers whether it changed the copy).
void changeParagraphStyles(MutableAttributedString& text, const std::function<bool(ParagraphStyle& style)>& change)
{
    // The new styles are gathered first and applied after the walk, because setting an attribute
    // inside the enumeration would alter the runs being enumerated. The callback edits its own
    // copy of the style, and a copy it declines is dropped.
    QList<std::pair<Range, ParagraphStyle>> changed;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range run, bool&) {
            std::optional<ParagraphStyle> style = paragraphStyleOf(value);
            if (style && change(*style))
                changed.append({run, *style});
        });
    if (changed.isEmpty())
        return;
    text.beginEditing();
    // Adding an attribute neither inserts nor removes characters, so the gathered ranges stay
    // right through the whole loop.
    for (const auto& [run, style] : std::as_const(changed))
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
    text.endEditing();
}

// A table being built from adjacent source tables.
struct JoinedTable {
    // What is remembered of a column: the width and block attributes of the first single-column
    // cell met in it. Later cells of that column take this width, which is what lines up tables of
    // different widths.
    struct Column {
        double width = 0;
        QVariantMap attributes;
    };
    std::shared_ptr<platform::TextTable> table;
    MutableAttributedString text;
    // The stretch of the source text that the joined table will replace. It grows to the end of
    // the latest cell, so white space between two joined tables falls inside it and disappears.
    Range replaced;
    QHash<qsizetype, Column> columns;
    // The sum of all recorded columns, used for full-width rows. The next field leaves out a last
    // column that was fitted into the remaining width.
    double totalWidth = 0;
    double takenWidth = 0;
    // Starts at -1 because the first cell raises it before use, which makes the first row 0.
    qsizetype row = -1;
    qsizetype lastSourceRow = -1;
    // The source table and cell are compared by pointer: the same object means the walk is still
    // in that table or cell.
    std::shared_ptr<platform::TextTable> lastSourceTable;
    std::shared_ptr<platform::TextTableBlock> lastSourceCell;
    std::shared_ptr<platform::TextTableBlock> lastNewCell;
};

} // namespace plmcompilationtextmethodstransforms

void PLMCompilationTextMethods::deleteStruckThroughText(MutableAttributedString& text)
{
    // The locations refer to the text before any deletion, so the edits are collected in one walk
    // and handed over together.
    QList<PLMCompileTextEdits::TextEdit> edits;
    text.enumerateAttribute(platform::StrikethroughStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range run, bool&) {
            // A missing attribute converts to 0, so unstruck text stays.
            if (value.toLongLong() > 0)
                edits.append(PLMCompileTextEdits::TextEdit {run.location, run.length, QString()});
        });
    text.beginEditing();
    PLMCompileTextEdits::applyEdits(text, edits);
    text.endEditing();
}

// Finds the range of the first words, then either marks it for small caps or replaces it with
// converted text. A count of zero or less, an empty text or an index outside it leaves the text
// alone.
void PLMCompilationTextMethods::
    capitalizeFirstWordsFromIndex_numberOfWords_useSmallCaps_forHTML5Conversion_allowTypographicalSmallCaps(
        MutableAttributedString& text, qsizetype index, qint64 numberOfWords, bool useSmallCaps, bool forHTML5,
        bool allowTypographicalSmallCaps)
{
    const QString& string = text.string();
    if (numberOfWords <= 0 || string.isEmpty() || index < 0 || index >= string.size())
        return;
    qsizetype position = index;
    // Each step starts where the last one ended, and the clamp keeps the position within the
    // string when there are fewer words than asked for.
    for (qint64 word = 0; word < numberOfWords && position < string.size(); ++word)
        position = qMin(platform::nextWordFromIndex(string, position, true), string.size());
    if (position <= index)
        return;
    // The words never run into the next paragraph.
    qsizetype contentsEnd = index;
    while (contentsEnd < string.size() && !platform::isParagraphSeparator(string.at(contentsEnd)))
        ++contentsEnd;
    // With three words asked from index 0 of "One", a line break and "Two three", the position
    // lies beyond the break but the paragraph's contents end at 3, so the range is 0 to 3. An
    // index standing on the separator itself gives length 0 and nothing happens.
    const Range range(index, qMin(position, contentsEnd) - index);
    if (range.length <= 0)
        return;
    text.beginEditing();
    // For HTML5 the letters stay as typed and carry a mark; in the other cases the characters
    // themselves are replaced.
    if (useSmallCaps && forHTML5) {
        text.addAttribute(PLMCompileSmallCapsAttributeName, true, range);
    } else {
        const AttributedString words = text.attributedSubstring(range);
        text.replaceCharacters(range,
            useSmallCaps ? JXAttributedStringUtilities::smallCapsAttributedStringAllowingTypographicalSmallCaps(
                words, allowTypographicalSmallCaps)
                         : JXAttributedStringUtilities::uppercaseAttributedString(words));
    }
    text.endEditing();
}

// Walks the paragraph-style runs and copies table cells into a separate joined table, which
// replaces its sources when real text, a page break, a different column count or the end of the
// text is reached. Until that moment the text is unchanged, so indexes are source positions. A
// table with no neighbour is rebuilt in the same way.
void PLMCompilationTextMethods::stitchTogetherAdjacentTextTablesWithMaximumWidth_separateWithBlankRows(
    MutableAttributedString& text, double maximumWidth, bool separateWithBlankRows)
{
    using namespace plmcompilationtextmethodstransforms;
    using platform::TextBlock;
    using platform::TextTableBlock;
    std::optional<JoinedTable> pending;
    text.beginEditing();
    // Puts the joined table in place of its sources; answers where the text after it now starts.
    const auto writeBack = [&]() {
        const qsizetype after = pending->replaced.location + pending->text.length();
        text.replaceCharacters(pending->replaced, pending->text);
        pending.reset();
        return after;
    };
    qsizetype index = 0;
    while (index < text.length()) {
        Range run;
        const QVariant value
            = text.attribute(platform::ParagraphStyleAttributeName, index, &run, Range(index, text.length() - index));
        const std::optional<ParagraphStyle> style = paragraphStyleOf(value);
        const std::shared_ptr<TextTableBlock> cell = tableCellOf(style);
        if (!cell || !cell->table()) {
            if (pending) {
                const QStringView runText = QStringView(text.string()).mid(run.location, run.length);
                // A form feed counts as a space in Qt, so it is excluded by hand: a page break has
                // to keep two tables apart.
                const bool onlySpace = std::all_of(runText.cbegin(), runText.cend(),
                    [](QChar c) { return c == QLatin1Char('\n') || (c.isSpace() && c != QChar(0x0C)); });
                if (!onlySpace) {
                    // The run is not consumed here. The walk resumes right after the joined table,
                    // meets the white space and the text again with nothing pending, and so keeps
                    // them both.
                    index = writeBack();
                    continue;
                }
            }
            index = run.max();
            continue;
        }
        const std::shared_ptr<platform::TextTable>& source = cell->table();
        const qsizetype columnCount = source->numberOfColumns();
        if (pending && pending->table->numberOfColumns() != columnCount) {
            // The index must move by as much as the text grows or shrinks. If 40 characters become
            // 43, a table starting at 52 is now at 55. The same cell is then read again and opens
            // a new joined table.
            const qsizetype change = pending->text.length() - pending->replaced.length;
            writeBack();
            index += change;
            continue;
        }
        if (!pending) {
            pending.emplace();
            pending->table = std::make_shared<platform::TextTable>(columnCount);
            pending->table->setCollapsesBorders(source->collapsesBorders());
            pending->replaced = Range(run.location, 0);
        }
        JoinedTable& joined = *pending;
        const platform::Attributes runAttributes = text.attributesAtIndex(run.location);
        // Keeps the source paragraph style but makes the new cell its sole text block, so the
        // piece no longer refers to the source table.
        const auto appendCellText = [&](const AttributedString& piece, const std::shared_ptr<TextTableBlock>& newCell) {
            MutableAttributedString cellText(piece);
            ParagraphStyle cellStyle = style.value_or(ParagraphStyle());
            cellStyle.setTextBlocks({newCell});
            cellText.addAttribute(
                platform::ParagraphStyleAttributeName, QVariant::fromValue(cellStyle), Range(0, cellText.length()));
            joined.text.append(cellText);
        };
        const bool newSourceTable = joined.lastSourceTable != source;
        // A blank row copies widths and attributes from the column records, so it waits until
        // every column has one. Two tables of two rows give rows 0 and 1, a blank row 2, then rows
        // 3 and 4.
        if (separateWithBlankRows && joined.lastSourceTable && newSourceTable && joined.columns.size() >= columnCount) {
            ++joined.row;
            for (qsizetype column = 0; column < columnCount; ++column) {
                auto blank = std::make_shared<TextTableBlock>(joined.table, joined.row, 1, column, 1);
                JXTextTableBlockAdditions::setAttributesFromDict(*blank, joined.columns.value(column).attributes);
                blank->setContentWidth(joined.columns.value(column).width, TextBlock::ValueType::Absolute);
                appendCellText(AttributedString(QStringLiteral("\n"), runAttributes), blank);
            }
        }
        const qsizetype column = cell->startingColumn();
        // Only cells of one column tell a column's width (a full-width title row would widen its first one).
        if (cell->columnSpan() == 1 && !joined.columns.contains(column)) {
            JoinedTable::Column record;
            // The last column is limited to what the others leave. With a maximum of 400 and
            // columns of 150, 150 and 200, the last gets 100. Without a maximum, or with nothing
            // left over, it keeps its own width.
            const double remainder = maximumWidth - joined.takenWidth;
            if (maximumWidth > 0 && column + 1 == columnCount && remainder > 0) {
                record.width = qMin(remainder, cell->contentWidth());
            } else {
                record.width = cell->contentWidth();
                joined.takenWidth += record.width;
            }
            record.attributes = JXTextTableBlockAdditions::attributesDict(*cell);
            joined.totalWidth += record.width;
            joined.columns.insert(column, record);
        }
        std::shared_ptr<TextTableBlock> newCell;
        // A cell with several paragraphs can arrive as several runs. They must share one new
        // block, or each would become a cell of its own.
        if (cell == joined.lastSourceCell) {
            newCell = joined.lastNewCell;
        } else {
            // The row number alone is not enough: two one-row tables both start at row 0 and would
            // otherwise land in the same joined row.
            if (cell->startingRow() != joined.lastSourceRow || newSourceTable)
                ++joined.row;
            newCell = std::make_shared<TextTableBlock>(
                joined.table, joined.row, cell->rowSpan(), column, cell->columnSpan());
            JXTextTableBlockAdditions::cloneAttributesFromBlock(*newCell, *cell);
            // Set after the cloning, so that the recorded column width is the one that stands.
            if (cell->columnSpan() == 1) {
                newCell->setContentWidth(joined.columns.value(column).width, TextBlock::ValueType::Absolute);
            } else if (column == 0 && cell->columnSpan() == columnCount) {
                // A title row across all columns takes the joined width once every column is
                // known, and its own width before that. Cells spanning just some of the columns
                // keep what was cloned.
                double width = joined.totalWidth > 0 && joined.columns.size() >= columnCount ? joined.totalWidth
                                                                                             : cell->contentWidth();
                if (maximumWidth > 0)
                    width = qMin(width, maximumWidth);
                newCell->setContentWidth(width, TextBlock::ValueType::Absolute);
            }
            joined.lastSourceRow = cell->startingRow();
            joined.lastSourceCell = cell;
            joined.lastNewCell = newCell;
        }
        joined.lastSourceTable = source;
        appendCellText(text.attributedSubstring(run), newCell);
        joined.replaced.length = run.max() - joined.replaced.location;
        index = run.max();
    }
    // A table that ends the text has nothing after it to trigger the write-back.
    if (pending)
        writeBack();
    text.endEditing();
}

void PLMCompilationTextMethods::makeBodyTextLeftAligned(MutableAttributedString& text)
{
    plmcompilationtextmethodstransforms::changeParagraphStyles(text, [](ParagraphStyle& style) {
        // Headings keep their justification, and body text with any other alignment is left as it
        // is.
        if (style.headerLevel() != 0 || style.alignment() != platform::TextAlignment::Justified)
            return false;
        style.setAlignment(platform::TextAlignment::Left);
        return true;
    });
}

void PLMCompilationTextMethods::convertFontsToFamily_inText_preservingAttributes(
    const QString& family, MutableAttributedString& text, const QStringList& preservedAttributeNames)
{
    JXAttributedStringAttributesConverter converter;
    // The font is there for its family; its size of 0 does not matter because the converter is
    // told below to preserve font sizes.
    converter.setConversionAttributes({{platform::FontAttributeName,
        JXFontAdditions::nonNilFontFromFont(platform::FontManager::fontWithName(family, 0))}});
    converter.convertsFontOnly = true;
    converter.preservesFontSize = true;
    converter.convertSuperscriptToBaselineOffsets = true;
    if (!preservedAttributeNames.isEmpty())
        converter.setPreservedTextAttributeNames(preservedAttributeNames);
    converter.convertTextStorage(text);
}

void PLMCompilationTextMethods::stripTablesFromText(MutableAttributedString& text)
{
    plmcompilationtextmethodstransforms::changeParagraphStyles(text, [](ParagraphStyle& style) {
        // Table and list membership live in the paragraph style, so clearing both lists turns
        // cells and items into ordinary paragraphs without touching a character.
        if (style.textLists().isEmpty() && style.textBlocks().isEmpty())
            return false;
        style.setTextLists({});
        style.setTextBlocks({});
        return true;
    });
}
