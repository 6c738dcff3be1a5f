// Printed dual dialogue: a block of speeches marked as dual dialogue becomes a two-column table, one speaker
// a cell, left to right and then row by row; the speakers lose the indent they share.
#include "app/compile/PLMCompileScriptFormatting.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include <QSizeF>
#include <cmath>
#include <limits>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace scriptdualdialogue {

// Padding on each side of the line between the two columns, so the texts of neighbouring speakers
// stay 26 points apart.
constexpr double CellGutter = 13;

// The paragraph-style runs of the text, each with its style when it has one.
template <typename Block> void forEachStyleRun(const AttributedString& text, Block&& block)
{
    // A run may span several paragraphs when they share one style. Stretches without a style are
    // passed on as well, with no value, so callers decide what a missing style means.
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range range, bool&) {
            block(range,
                value.canConvert<ParagraphStyle>() ? std::optional(value.value<ParagraphStyle>()) : std::nullopt);
        });
}

} // namespace scriptdualdialogue
using namespace scriptdualdialogue;

QString PLMCompileScriptFormatting::screenplayCharacterElementName() const
{
    // The result is compared with element titles by plain equality, so a name in the format has to
    // match the title exactly, case included. An empty or absent option falls back to the
    // localized word.
    const QString name = m_formatCompileOptions.value(PLMCompileFormatScreenplayCharacterElementName).toString();
    return name.isEmpty() ? platform::localized("Character") : name;
}

void PLMCompileScriptFormatting::splitPreserveFormattingBlocksIntoDualDialogueColumnsIfNecessaryForText(
    MutableAttributedString& text)
{
    if (!shouldConvertPreserveFormattingToDualDialogue() || !m_mainDocument)
        return;
    splitDualDialogueBlocksForElements_inText(
        PLMProjectFormatsPort::of(m_mainDocument)->currentScriptSettings().elements, text);
}

void PLMCompileScriptFormatting::splitDualDialogueBlocksForElements_inText(
    const QList<QVariantMap>& elements, MutableAttributedString& text)
{
    if (!shouldConvertPreserveFormattingToDualDialogue())
        return;
    // Ranges are gathered before anything is edited, because the replacements further down change
    // the text's length.
    QList<Range> blocks;
    text.enumerateAttribute(
        PLMDualDialogueBlock, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.toBool())
                blocks.append(range);
        });
    if (blocks.isEmpty())
        return;
    // Marks that widen to the same paragraphs make one block: replacing one must not leave another's range
    // pointing into the table or past the end of the text.
    QList<Range> blockParagraphs;
    // Two marks at 0-5 and 8-12 inside one paragraph of 20 characters both widen to 0-20; the
    // second starts before 20 and is merged. A block whose paragraphs start exactly at 20 only
    // touches the first and stays a table of its own.
    for (const Range& block : blocks) {
        const Range paragraphs = platform::paragraphRange(text.string(), block);
        if (!blockParagraphs.isEmpty()
            && paragraphs.location < blockParagraphs.last().location + blockParagraphs.last().length)
            blockParagraphs.last() = platform::unionRange(blockParagraphs.last(), paragraphs);
        else
            blockParagraphs.append(paragraphs);
    }
    // Measured over the whole text and before any block is replaced, so that all tables of this
    // text share one left edge whatever indents their own speeches have.
    const double indent = smallestScriptIndentInAttributedString(text, elements);
    text.beginEditing();
    // From the end, so that the earlier blocks' places stay valid.
    for (qsizetype i = blockParagraphs.size() - 1; i >= 0; --i) {
        const Range paragraphs = blockParagraphs.at(i);
        const std::optional<AttributedString> table = tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(
            text.attributedSubstring(paragraphs), indent, elements);
        // A block with a single speaker gives no table; its text and its mark are left as they
        // were.
        if (!table || table->isEmpty())
            continue;
        text.replaceCharacters(paragraphs, *table);
        // The speeches are copied with their attributes, the mark among them, so it has to be
        // taken off the new text. The range uses the table's length, since the replaced paragraphs
        // may have been longer or shorter.
        text.removeAttribute(PLMDualDialogueBlock, Range(paragraphs.location, table->length()));
    }
    text.endEditing();
}

double PLMCompileScriptFormatting::smallestScriptIndentInAttributedString(
    const AttributedString& text, const QList<QVariantMap>& elements)
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    std::optional<double> smallest;
    forEachStyleRun(text, [&](Range range, const std::optional<ParagraphStyle>& style) {
        if (!style)
            return;
        // The attributes at the first character decide for the whole run. Runs outside the script
        // elements are skipped, or body text at the margin would pull the shared indent down to 0.
        const qint64 tag = helper.elementTagForAttributes(text.attributesAtIndex(range.location));
        if (tag < 0 || tag >= elements.size())
            return;
        const double indent = std::min(style->firstLineHeadIndent(), style->headIndent());
        smallest = smallest ? std::min(*smallest, indent) : indent;
    });
    // Script runs at 108 and 180 points give 108. With no script run, or with a smallest indent of
    // zero or less, the result is 0, which makes the table builder use percentage widths.
    return smallest && *smallest > 0 ? *smallest : 0;
}

// Walks the style runs and copies each one to the current speaker; a run in the character element
// closes that speaker and opens the next. Margins are adjusted once a speaker is complete, because
// the shared indent depends on all of its runs.
QList<MutableAttributedString> PLMCompileScriptFormatting::textBlocksForPFColumnsFromAttributedString(
    const AttributedString& block, const QList<QVariantMap>& elements) const
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    const QString characterName = screenplayCharacterElementName();
    // One empty speaker from the start keeps last() valid and takes in whatever text stands before
    // the first cue.
    QList<MutableAttributedString> speakers(1);
    const QString& string = block.string();
    forEachStyleRun(block, [&](Range range, const std::optional<ParagraphStyle>&) {
        const qint64 tag = helper.elementTagForAttributes(block.attributesAtIndex(range.location));
        const bool isCue = tag >= 0 && tag < elements.size()
            && elements.at(tag).value(JXScriptElementTitleKey).toString() == characterName;
        // A cue at the very start of the block finds the first speaker still empty and fills it,
        // so no blank cell precedes it.
        if (isCue && !speakers.last().isEmpty()) {
            adjustMarginsForPFColumnBlockText(speakers.last());
            speakers.append(MutableAttributedString());
        }
        // Each run is widened to its paragraph's start and cut before its last paragraph's line
        // break; the break is put back between pieces only. "ANNA\nHi.\n" with runs of 5 and 4
        // characters yields 0-4 and 5-8, joined as "ANNA\nHi." without a final break.
        const qsizetype start = platform::paragraphBounds(string, Range(range.location, 0)).start;
        const qsizetype end
            = platform::paragraphBounds(string, Range(std::max(range.location, range.location + range.length - 1), 0))
                  .contentsEnd;
        MutableAttributedString& speaker = speakers.last();
        if (!speaker.isEmpty())
            speaker.append(AttributedString(QStringLiteral("\n"), speaker.attributesAtIndex(speaker.length() - 1)));
        // A blank paragraph adds no characters of its own, but the line break above has already
        // kept its empty line.
        if (end > start)
            speaker.append(block.attributedSubstring(Range(start, end - start)));
    });
    // No cue follows the last speaker, so the loop has not adjusted it.
    adjustMarginsForPFColumnBlockText(speakers.last());
    return speakers;
}

// Shifts a speaker left by the smallest indent found in it, so that the speech starts at the
// cell's edge while its paragraphs keep their relative steps.
void PLMCompileScriptFormatting::adjustMarginsForPFColumnBlockText(MutableAttributedString& speaker)
{
    double smallest = std::numeric_limits<double>::max();
    double largestTail = std::numeric_limits<double>::lowest();
    QList<std::pair<Range, ParagraphStyle>> styled;
    forEachStyleRun(speaker, [&](Range range, const std::optional<ParagraphStyle>& style) {
        // Unstyled text counts as indent 0. The smallest indent is then no longer positive, and
        // the speaker is left unchanged.
        if (!style) {
            smallest = std::min(smallest, 0.0);
            largestTail = std::numeric_limits<double>::max();
            return;
        }
        smallest = std::min(smallest, std::min(style->firstLineHeadIndent(), style->headIndent()));
        largestTail = std::max(largestTail, style->tailIndent());
        styled.append({range, *style});
    });
    if (styled.isEmpty() || !(smallest > 0))
        return;
    // Limits the remaining indents to 72 points so that a narrow cell keeps room for text. With a
    // smallest indent of 180, indents of 180, 216 and 288 become 0, 36 and 72, the last one cut
    // from 108.
    const auto within = [](double value) { return std::clamp(value, 0.0, 72.0); };
    for (auto& [range, style] : styled) {
        style.setFirstLineHeadIndent(within(style.firstLineHeadIndent() - smallest));
        style.setHeadIndent(within(style.headIndent() - smallest));
        const double tail = style.tailIndent();
        // Compared in whole points, so tiny differences don't matter. With tails of 432 and 400
        // and a smallest indent of 108, the widest becomes 0 and the other 292; tails that are
        // zero or negative and not the largest stay as they are.
        if (std::round(tail) == std::round(largestTail))
            style.setTailIndent(0);
        else if (tail > 0)
            style.setTailIndent(std::max(0.0, tail - smallest));
        speaker.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
    }
}

std::optional<AttributedString>
PLMCompileScriptFormatting::tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(
    const AttributedString& block, double leftIndent, const QList<QVariantMap>& elements) const
{
    QList<MutableAttributedString> speakers = textBlocksForPFColumnsFromAttributedString(block, elements);
    if (speakers.size() < 2)
        return std::nullopt;
    auto table = std::make_shared<platform::TextTable>(2);
    const QVariantMap page = pageSettingsInPoints();
    // Both cells have the same content width. A 612 point page with margins of 72 and an indent of
    // 36 leaves (612 - 144 - 36 - 26) / 2 = 203; with paddings the cells take 252 and 216,
    // together the 468 between the margins. Without an indent each cell gets 50 percent.
    const double width = leftIndent > 0
        ? std::floor((page.value(QStringLiteral("PaperSize")).toSizeF().width()
                         - page.value(QStringLiteral("LeftMargin")).toDouble()
                         - page.value(QStringLiteral("RightMargin")).toDouble() - leftIndent - 2 * CellGutter)
            * 0.5)
        : 50;
    const auto widthType
        = leftIndent > 0 ? platform::TextBlock::ValueType::Absolute : platform::TextBlock::ValueType::Percentage;
    using Edge = platform::TextBlock::Edge;
    using Layer = platform::TextBlock::Layer;
    constexpr auto absolute = platform::TextBlock::ValueType::Absolute;

    MutableAttributedString result;
    for (qsizetype i = 0; i < speakers.size(); ++i) {
        // Speakers fill the table row by row: the third one, index 2, goes to row 1, column 0. An
        // odd count leaves the last row with its left cell only.
        const qsizetype column = i % 2;
        auto cell = std::make_shared<platform::TextTableBlock>(table, i / 2, 1, column, 1);
        cell->setVerticalAlignment(platform::TextBlock::VerticalAlignment::Top);
        cell->setContentWidth(width, widthType);
        cell->setWidth(0, absolute, Layer::Border);
        cell->setWidth(0, absolute, Layer::Margin);
        cell->setWidth(0, absolute, Layer::Padding, Edge::MinY);
        cell->setWidth(0, absolute, Layer::Padding, Edge::MaxY);
        // The left cell's padding restores the indent the script shares, which the margin
        // adjustment took out of the paragraphs.
        cell->setWidth(column == 0 ? leftIndent : CellGutter, absolute, Layer::Padding, Edge::MinX);
        cell->setWidth(column == 0 ? CellGutter : 0, absolute, Layer::Padding, Edge::MaxX);
        const QList<std::shared_ptr<platform::TextBlock>> blocks {cell};

        MutableAttributedString& speaker = speakers[i];
        // A cell exists only through the paragraph style of its characters, so an empty speaker
        // needs one character to carry it.
        if (speaker.isEmpty())
            speaker.append(AttributedString(QStringLiteral(" ")));
        // Cells follow each other after a newline that ends the previous cell's last paragraph (and so
        // carries that cell's attributes).
        if (!result.isEmpty())
            result.append(AttributedString(QStringLiteral("\n"), result.attributesAtIndex(result.length() - 1)));
        // Taken after the separating newline, which must keep the previous cell's style.
        const qsizetype start = result.length();
        result.append(speaker);
        QList<std::pair<Range, ParagraphStyle>> styles;
        result.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(start, speaker.length()), {},
            [&](const QVariant& value, Range range, bool&) {
                // Text without a style gets a default one, because every character of the speaker
                // has to name its cell. The styles are set after the enumeration, so it doesn't
                // run over attributes that are changing.
                ParagraphStyle style
                    = value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>() : ParagraphStyle();
                style.setTextBlocks(blocks);
                styles.append({range, style});
            });
        for (const auto& [range, style] : std::as_const(styles))
            result.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), range);
    }
    // The speakers come without a final line break; this one ends the last cell's paragraph, so
    // that the text after the block doesn't run on inside it.
    result.append(AttributedString(QStringLiteral("\n"), result.attributesAtIndex(result.length() - 1)));
    return AttributedString(result);
}
