/*
 * Turns block styles, code spans and links into Markdown characters, editing the attributed text
 * in place. Block conversion first stretches each block style over whole paragraphs, then walks
 * run by run and paragraph by paragraph, wrapping code spans before it adds the paragraph's own
 * marker. Link conversion is a separate pass over link runs. Every insertion shifts the text
 * behind it, so closing syntax goes in before opening syntax, and the loops carry their end
 * positions along by the number of characters added or removed.
 */
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"

#include "framework/conversion/JXMultiMarkdownParagraphs.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QUrl>

using namespace platform;
using namespace mmdparagraphs;

namespace mmdblocks {

// Tells block conversion to withhold its marker where the paragraph at index belongs to a text
// list or a table. Text without a paragraph style counts as neither.
bool isTableCellOrListItem(const MutableAttributedString& text, qsizetype index)
{
    const QVariant value = text.attribute(ParagraphStyleAttributeName, index);
    if (!value.isValid())
        return false;
    const ParagraphStyle style = value.value<ParagraphStyle>();
    return !style.textLists().isEmpty() || !style.textBlocks().isEmpty();
}

// Inserts a block marker with the attributes given, cleaned and carrying the block style.
void insertBlockMarker(
    MutableAttributedString& text, qsizetype at, const QString& marker, const Attributes& attributes, int blockStyle)
{
    // The attributes come from a neighbouring character, so the marker shares its paragraph style;
    // the cleaning afterwards drops what must not spread to it, such as a link or an attachment.
    text.replaceCharacters(Range(at, 0), AttributedString(marker, attributes));
    const Range range(at, marker.size());
    JXMutableAttributedStringMultiMarkdown::cleanMMDMarkerInRange(text, range);
    text.addAttribute(JXMultiMarkdownBlockStyleAttributeName, blockStyle, range);
}

// Yields an empty string for a value that is neither a URL nor a string, which makes the link step
// leave that run unconverted.
QString linkTarget(const QVariant& value)
{
    if (value.typeId() == QMetaType::QUrl)
        return value.toUrl().toString();
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return {};
}

} // namespace mmdblocks

namespace JXMutableAttributedStringMultiMarkdown {

using namespace mmdblocks;

void cleanMMDMarkerInRange(MutableAttributedString& text, Range range)
{
    if (range.length == 0)
        return;
    // Replacing the font keeps a marker next to bold or italic text from carrying those traits,
    // which the character formatting step measures from fonts.
    text.addAttribute(FontAttributeName, QVariant::fromValue(FontManager::userFont()), range);
    for (const QString& name : {ForegroundColorAttributeName, BackgroundColorAttributeName, LinkAttributeName,
             AttachmentAttributeName, JXAnnotationAttributeName, JXFootnoteAttributeName,
             JXPreserveFormattingAttributeName, JXCommentAttributeName})
        text.removeAttribute(name, range);
    text.addAttribute(JXMMDBlockOrSpanMarkerAttributeName, true, range);
}

// Wraps each code span in the range in backticks and stores the number of characters added in
// change, which may be null. The caller must move its own positions by that number.
void addSpanStyleToStylesInParagraphRange_changeInLength(MutableAttributedString& text, Range range, qsizetype* change)
{
    qsizetype added = 0;
    qsizetype end = range.max();
    qsizetype position = range.location;
    while (position < end) {
        Range run;
        const QVariant span
            = text.attribute(JXMultiMarkdownSpanStyleAttributeName, position, &run, Range(position, end - position));
        position = run.max();
        // A run without the attribute converts to 0 and is skipped here as well.
        if (span.toInt() != JXMultiMarkdownCodeSpan)
            continue;
        // Linked and unlinked stretches of the span are wrapped apart.
        qsizetype pieceStart = run.location;
        qsizetype runEnd = run.max();
        while (pieceStart < runEnd) {
            Range piece;
            text.attribute(LinkAttributeName, pieceStart, &piece, Range(pieceStart, runEnd - pieceStart));
            const QString& string = text.string();
            qsizetype first = piece.location;
            qsizetype last = piece.max();
            // Backticks sit tight against the visible text, so whitespace at either end stays
            // outside them. A piece of nothing but whitespace ends with first equal to last and
            // gets none.
            while (first < last && isWhitespaceOrNewline(string.at(first).unicode()))
                ++first;
            while (last > first && isWhitespaceOrNewline(string.at(last - 1).unicode()))
                --last;
            qsizetype next = piece.max();
            if (first < last) {
                const Attributes firstAttributes = text.attributesAtIndex(first);
                // The closing backtick goes in first so that first still points at the right
                // character. For "ab " at 0, the inserts at 2 and then 0 give "`ab` ", and next
                // moves from 3 to 5.
                text.replaceCharacters(Range(last, 0), QStringLiteral("`"));
                // Taking all attributes of the first character, its link included, puts the
                // opening backtick inside the link run, so it later lands within the link's
                // brackets.
                text.replaceCharacters(Range(first, 0), AttributedString(QStringLiteral("`"), firstAttributes));
                added += 2;
                end += 2;
                runEnd += 2;
                next += 2;
            }
            pieceStart = next;
        }
        position = runEnd;
    }
    if (change)
        *change = added;
}

void convertBlockAndSpanStylesToMultiMarkdownSyntax(MutableAttributedString& text)
{
    text.beginEditing();
    // Block styles cover whole paragraphs.
    {
        // Ranges are gathered first and applied after the enumeration, so the attribute doesn't
        // change while it is being walked. Where two styles meet in one paragraph, the later run
        // wins.
        std::vector<std::pair<Range, QVariant>> widened;
        text.enumerateAttribute(JXMultiMarkdownBlockStyleAttributeName, Range(0, text.length()),
            EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
                if (!value.isValid())
                    return;
                const ParagraphBounds first = paragraphAt(text.string(), run.location);
                // The last character of the run is looked up, not the position after it; a run
                // ending with a line break would otherwise pull in the next paragraph.
                const ParagraphBounds last = paragraphAt(text.string(), run.max() - 1);
                widened.emplace_back(Range(first.start, last.end - first.start), value);
            });
        for (const auto& [range, value] : widened)
            text.addAttribute(JXMultiMarkdownBlockStyleAttributeName, value, range);
    }

    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant value = text.attribute(
            JXMultiMarkdownBlockStyleAttributeName, position, &run, Range(position, text.length() - position));
        const int block = value.isValid() ? value.toInt() : 0;
        qsizetype runEnd = run.max();
        qsizetype paragraphStart = run.location;
        while (paragraphStart < runEnd) {
            ParagraphBounds paragraph = paragraphAt(text.string(), paragraphStart);
            // Shifts the ends of the paragraph and of the run after an edit; by is negative for a
            // deletion. The paragraph's start stays put, since all edits happen at or after it.
            auto grow = [&](qsizetype by) {
                paragraph.contentsEnd += by;
                paragraph.end += by;
                runEnd += by;
            };
            const bool hasContents = paragraph.contentsEnd > paragraph.start;
            // Text with no block style, or with a value outside 1 to 3, gets only its code spans
            // converted.
            if (block < JXMultiMarkdownBlockQuote || block > JXMultiMarkdownCodeBlock) {
                if (hasContents) {
                    qsizetype added = 0;
                    addSpanStyleToStylesInParagraphRange_changeInLength(
                        text, Range(paragraph.start, paragraph.contentsEnd - paragraph.start), &added);
                    grow(added);
                }
            } else if (hasContents) {
                // Leading whitespace is part of the content in a code block, so only quotes and
                // captions lose it.
                if (block != JXMultiMarkdownCodeBlock) {
                    qsizetype firstVisible = paragraph.start;
                    while (firstVisible < paragraph.contentsEnd && isWhitespaceUnit(text.string().at(firstVisible)))
                        ++firstVisible;
                    // A paragraph of nothing but whitespace is left as it is. With start 10 and
                    // the first visible character at 13, three characters go and the ends move by
                    // -3.
                    if (firstVisible > paragraph.start && firstVisible < paragraph.contentsEnd) {
                        text.deleteCharacters(Range(paragraph.start, firstVisible - paragraph.start));
                        grow(paragraph.start - firstVisible);
                    }
                }
                qsizetype added = 0;
                addSpanStyleToStylesInParagraphRange_changeInLength(
                    text, Range(paragraph.start, paragraph.contentsEnd - paragraph.start), &added);
                grow(added);
                // List items and table cells keep their converted spans but get no block marker.
                if (!isTableCellOrListItem(text, paragraph.start)) {
                    if (block == JXMultiMarkdownCaption) {
                        // The closing bracket precedes the prefix because contentsEnd is still
                        // exact here. "Fig" becomes "Fig]" and then "[Fig]", moving the ends by 2
                        // in total.
                        insertBlockMarker(text, paragraph.contentsEnd, QStringLiteral("]"),
                            text.attributesAtIndex(paragraph.contentsEnd - 1), block);
                        grow(1);
                    }
                    const QString prefix = block == JXMultiMarkdownBlockQuote ? QStringLiteral("> ")
                        : block == JXMultiMarkdownCaption                     ? QStringLiteral("[")
                                                                              : QStringLiteral("\t");
                    insertBlockMarker(text, paragraph.start, prefix, text.attributesAtIndex(paragraph.start), block);
                    grow(prefix.size());
                }
            } else if (block == JXMultiMarkdownBlockQuote) {
                // An empty quoted paragraph still gets its marker, so the quote runs on across the
                // blank line. Empty captions and code paragraphs get nothing.
                insertBlockMarker(
                    text, paragraph.start, QStringLiteral("> "), text.attributesAtIndex(paragraph.start), block);
                grow(2);
            }
            if (paragraph.end <= paragraphStart)
                break;
            paragraphStart = paragraph.end;
        }
        // Moves on by at least one character, so the loop ends even if a run yields no progress.
        position = std::max(runEnd, position + 1);
    }
    text.endEditing();
}

void convertLinksToMarkdownMaintainingPlumenerLinks(MutableAttributedString& text, bool maintainPlumenerLinks)
{
    text.beginEditing();
    {
        const QString& string = text.string();
        for (qsizetype i = 0; i < string.size(); ++i) {
            // Unlinking line breaks first splits a link that spans paragraphs into one run per
            // paragraph, so no bracket pair reaches across a break.
            if (isNewline(string.at(i).unicode()) && text.attribute(LinkAttributeName, i).isValid())
                text.removeAttribute(LinkAttributeName, Range(i, 1));
        }
    }
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant link
            = text.attribute(LinkAttributeName, position, &run, Range(position, text.length() - position));
        position = run.max();
        if (!link.isValid())
            continue;
        // Custom text links stay unconverted, except internal item links when the caller asks to
        // keep them.
        if (JXURLAdditions::isCustomTextLink(link) && !(maintainPlumenerLinks && JXURLAdditions::isPlumenerLink(link)))
            continue;
        const QString target = linkTarget(link);
        if (target.isEmpty())
            continue;
        // Text that equals its target needs no brackets and takes the short form.
        if (text.string().mid(run.location, run.length) == target) {
            Attributes attributes = text.attributesAtIndex(run.location);
            attributes.insert(JXMMDRawMarkupAttributeName, true);
            const QString replacement = u'<' + target + u'>';
            text.replaceCharacters(run, AttributedString(replacement, attributes));
            // The replacement still carries the link attribute, so the scan must resume behind it
            // or it would convert the same link again.
            position = run.location + replacement.size();
            continue;
        }
        const Attributes atStart = text.attributesAtIndex(run.location);
        Attributes syntax;
        // Only these attributes pass to the brackets: they stay in the same paragraph, footnote or
        // annotation as the text, but take neither its link nor its font.
        for (const QString& name : {ParagraphStyleAttributeName, JXFootnoteAttributeName, JXAnnotationAttributeName}) {
            const QVariant value = atStart.value(name);
            if (value.isValid())
                syntax.insert(name, value);
        }
        syntax.insert(JXMMDRawMarkupAttributeName, true);
        const QString closing = QStringLiteral("](") + target + u')';
        text.replaceCharacters(Range(run.max(), 0), AttributedString(closing, syntax));
        text.replaceCharacters(Range(run.location, 0), AttributedString(QStringLiteral("["), syntax));
        // Skips the opening bracket, the text and the closing part. A run from 5 to 9 with a
        // 10-character target has a closing part of 13, so the scan resumes at 9 + 1 + 13 = 23.
        position = run.max() + 1 + closing.size();
    }
    text.endEditing();
}

void convertLinksToMarkdown(MutableAttributedString& text)
{
    convertLinksToMarkdownMaintainingPlumenerLinks(text, false);
}

} // namespace JXMutableAttributedStringMultiMarkdown
