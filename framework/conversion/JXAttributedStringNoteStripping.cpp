/*
 * Takes annotations, footnotes and linked comments out of copies of a text. The full strip first
 * lets notes that straddle table cells leave their table, if the user default asks for it, then
 * turns linked comments and tagged footnotes into inline notes and drops the characters that carry
 * such notes in one pass. With linked notes included, the remaining anchors of the chosen kinds
 * then lose their comment, link and tool tip. The lighter strip removes only the comment
 * attribute, so it changes no characters.
 */
#include "framework/conversion/JXAttributedStringNoteStripping.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/notes/JXAttributedStringLinkedCommentAnnotations.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

namespace notestripping {

using platform::MutableAttributedString;
using platform::Range;

// The text without the characters that carry any of the attributes, rebuilt in one pass: deleting run by
// run would move every later run once per deleted note.
MutableAttributedString withoutCharactersCarrying(const MutableAttributedString& text, const QStringList& names)
{
    // keptFrom is the start of the stretch not yet copied. With plain text at 0–2, a note at 2–8
    // and plain text at 8–10, the note's run copies 0–2 and moves keptFrom to 8, and the call
    // after the loop copies 8–10. Two notes side by side leave an empty stretch between them,
    // which keep skips.
    MutableAttributedString kept;
    qsizetype keptFrom = 0;
    bool dropped = false;
    const auto keep = [&](qsizetype end) {
        if (end > keptFrom)
            kept.append(text.attributedSubstring(Range(keptFrom, end - keptFrom)));
    };
    // The loop reads text while only kept grows, so run indexes and ranges stay valid throughout.
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const platform::Attributes& attributes = text.runAttributes(run);
        if (std::none_of(names.cbegin(), names.cend(), [&](const QString& name) { return attributes.contains(name); }))
            continue;
        const Range range = text.runRange(run);
        keep(range.location);
        keptFrom = range.max();
        dropped = true;
    }
    if (!dropped)
        return text;
    keep(text.length());
    return kept;
}

// Calls strip with each anchor run whose comment is of a chosen kind.
void enumerateChosenAnchors(
    MutableAttributedString& text, bool comments, bool footnotes, const std::function<void(Range run)>& strip)
{
    text.enumerateAttribute(JXCommentAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            const JXCommentRef comment = platform::identityObject<JXComment>(value);
            // The comment's own kind picks the flag that applies to it; runs without a comment
            // give null and are passed over.
            if (comment && (comment->isFootnote() ? footnotes : comments))
                strip(run);
        });
}

using Cell = std::pair<qsizetype, qsizetype>;

// The row and column of the table cell a paragraph style's outermost text block is; nothing outside a table.
std::optional<Cell> tableCellOf(const QVariant& style)
{
    if (!style.isValid())
        return std::nullopt;
    const auto& blocks = style.value<platform::ParagraphStyle>().textBlocks();
    const auto cell = blocks.isEmpty() ? nullptr : std::dynamic_pointer_cast<platform::TextTableBlock>(blocks.first());
    // An outermost block that is not a table cell makes the cast null and counts as outside a
    // table.
    if (!cell)
        return std::nullopt;
    return Cell(cell->startingRow(), cell->startingColumn());
}

// Whether the run reaches from its first cell (or from outside a table) into a cell of another row and
// another column.
bool runsOverSeveralCells(const MutableAttributedString& text, Range run)
{
    std::optional<Cell> reference;
    bool several = false;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, run, platform::EnumerationOption::None,
        [&](const QVariant& style, Range stretch, bool& stop) {
            const std::optional<Cell> cell = tableCellOf(style);
            // The first stretch only sets the reference. It stays empty when the run starts
            // outside a table, and then any later cell is enough for a true answer.
            if (stretch.location == run.location) {
                reference = cell;
                return;
            }
            // Row and column must both differ from the first cell, not from the previous one.
            // Starting at row 0, column 0, reaching row 0, column 1 or row 1, column 0 does not
            // count, but row 1, column 1 does.
            if (cell && (!reference || (cell->first != reference->first && cell->second != reference->second))) {
                several = true;
                stop = true;
            }
        });
    return several;
}

} // namespace notestripping

namespace JXAttributedStringAdditions {

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

MutableAttributedString attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
    const AttributedString& text, bool annotations, bool footnotes, bool linkedNotes)
{
    if (!annotations && !footnotes)
        return MutableAttributedString(text);
    MutableAttributedString working = attributedStringByStrippingTextBlocksFromFootnotesAndAnnotations(text);
    // The pass below looks only for the annotation and footnote attributes, so text from linked
    // comments has to become annotations before it runs.
    if (annotations && linkedNotes)
        working = JXAttributedStringPlumener::attributedStringByConvertingLinkedCommentsToAnnotations(working);
    // Resolving tagged footnotes also removes the whitespace before their definitions, which
    // dropping the footnote characters alone would leave behind.
    if (footnotes)
        working = JXAttributedStringPlumener::attributedStringByConvertingTaggedFootnotesToStandardFootnotes(working);
    QStringList notes;
    if (annotations)
        notes.append(JXAnnotationAttributeName);
    if (footnotes)
        notes.append(JXFootnoteAttributeName);
    working = notestripping::withoutCharactersCarrying(working, notes);
    working.beginEditing();
    // Anchors are looked up after the removal, so their ranges fit the shortened text.
    if (linkedNotes) {
        notestripping::enumerateChosenAnchors(working, annotations, footnotes, [&working](Range run) {
            for (const QString& name :
                {JXCommentAttributeName, platform::LinkAttributeName, platform::ToolTipAttributeName})
                working.removeAttribute(name, run);
        });
    }
    working.endEditing();
    return working;
}

MutableAttributedString attributedStringByStrippingLinkedComments_andFootnotes(
    const AttributedString& text, bool comments, bool footnotes)
{
    MutableAttributedString copy(text);
    if (!comments && !footnotes)
        return copy;
    copy.beginEditing();
    // Only an attribute goes, so positions in the copy still match those in the source text.
    notestripping::enumerateChosenAnchors(
        copy, comments, footnotes, [&copy](Range run) { copy.removeAttribute(JXCommentAttributeName, run); });
    copy.endEditing();
    return copy;
}

MutableAttributedString attributedStringByStrippingTextBlocksFromFootnotesAndAnnotations(const AttributedString& text)
{
    MutableAttributedString copy(text);
    if (!platform::UserDefaults::standard().boolForKey(JXStripNotesFromTablesDefaultsKey))
        return copy;
    copy.beginEditing();
    for (const QString& name : {JXAnnotationAttributeName, JXLinkedCommentAttributeName, JXFootnoteAttributeName}) {
        copy.enumerateAttribute(name, Range(0, copy.length()), platform::EnumerationOption::None,
            [&copy](const QVariant& value, Range run, bool&) {
                // The enumeration also reports stretches without the attribute, with an invalid
                // value; those are not notes and keep their text blocks.
                if (value.isValid() && !run.isEmpty() && notestripping::runsOverSeveralCells(copy, run))
                    JXMutableAttributedStringAdditions::removeTextBlocksInRange(copy, run);
            });
    }
    copy.endEditing();
    return copy;
}

} // namespace JXAttributedStringAdditions
