/*
 * Turns annotations, comments and footnotes, held as attributes on a text, into visible characters
 * for printing, or strips annotations and comments from it. The conversion works in passes whose
 * order matters: annotations are bracketed, inline footnotes become linked ones, and then linked
 * notes are replaced by brackets or numbered markers while the footnote texts are gathered. Those
 * texts are appended at the end under the same numbers. The first two passes work from the end
 * backwards, whereas numbering needs a walk from the start.
 */
#include "app/compileformats/PLMSimplePrintingText.h"

#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <cmath>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// The runs of one attribute that carry a value, last first, so that edits leave earlier runs in place.
QList<std::pair<Range, QVariant>> valueRunsFromTheEnd(const AttributedString& text, const QString& name)
{
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
        if (value.isValid())
            runs.prepend({range, value});
    });
    return runs;
}

bool isSpaceAt(const QString& string, qsizetype index)
{
    return platform::isWhitespaceOrNewline(string.at(index).unicode());
}

double firstLineIndentAt(const AttributedString& text, qsizetype index)
{
    const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, index);
    return style.isValid() ? style.value<platform::ParagraphStyle>().firstLineHeadIndent() : 0.0;
}

// The indent of the most paragraphs; on a tie the one that reached the count first.
double mostCommonFirstLineIndent(const AttributedString& text)
{
    // The style at a paragraph's first character decides, and a paragraph without one counts as 0.
    // Indents 0, 18, 18, 0 give 18, which reaches a count of two before 0 does.
    QHash<double, qsizetype> counts;
    double best = 0;
    qsizetype bestCount = 0;
    const QString& string = text.string();
    for (qsizetype start = 0; start < string.length();) {
        const Range paragraph = platform::paragraphRange(string, Range(start, 0));
        const double indent = firstLineIndentAt(text, paragraph.location);
        const qsizetype count = ++counts[indent];
        if (count > bestCount) {
            bestCount = count;
            best = indent;
        }
        // Advances by at least one character, so an empty paragraph range cannot stall the loop.
        start = std::max(paragraph.max(), start + 1);
    }
    return best;
}

Attributes withoutNotes(Attributes attributes)
{
    attributes.remove(JXCommentAttributeName);
    attributes.remove(platform::LinkAttributeName);
    return attributes;
}

// The note marker after a footnote's passage: "[^n]", or n as a superscript in the passage's font.
AttributedString footnoteMarker(qsizetype number, const Attributes& passage, bool forPlainText)
{
    // The marker takes on the look of the passage but not its note or link.
    Attributes attributes = withoutNotes(passage);
    if (forPlainText)
        return AttributedString(QStringLiteral("[^%1]").arg(number), attributes);
    QFont font = attributes.value<QFont>(platform::FontAttributeName);
    if (!attributes.contains(platform::FontAttributeName))
        font = platform::FontManager::userFont();
    // In a 12 point passage the number is set in 8 points and raised by 4; at 11 points rounding
    // gives 7, again raised by 4.
    const double size = font.pointSizeF();
    const double smaller = std::round(size * 2.0 / 3.0);
    font.setPointSizeF(smaller);
    attributes.insert(platform::FontAttributeName, font);
    attributes.insert(platform::SuperscriptAttributeName, 1);
    attributes.insert(platform::BaselineOffsetAttributeName, size - smaller);
    return AttributedString(QString::number(number), attributes);
}

} // namespace

namespace PLMSimplePrintingText {

// An annotation is deleted together with its words, while a commented passage keeps its words and
// loses just the mark. Linked footnotes stay. Comment runs are looked up after the deletions,
// which may have moved them.
void removeCommentsAndAnnotations(MutableAttributedString& text)
{
    text.beginEditing();
    for (const auto& [range, value] : valueRunsFromTheEnd(text, JXAnnotationAttributeName))
        text.deleteCharacters(range);
    for (const auto& [range, value] : valueRunsFromTheEnd(text, JXCommentAttributeName)) {
        const auto comment = platform::identityObject<JXComment>(value);
        if (!comment || !comment->isFootnote())
            text.removeAttribute(JXCommentAttributeName, range);
    }
    text.endEditing();
}

Range plmRangeWithoutSurroundingWhitespaceForRange(const AttributedString& text, Range range)
{
    range = platform::clampRange(range, text.length());
    const QString& string = text.string();
    qsizetype start = range.location;
    qsizetype end = range.max();
    while (start < end && isSpaceAt(string, start))
        ++start;
    while (end > start && isSpaceAt(string, end - 1))
        --end;
    // A range of nothing but whitespace comes back whole, after clamping, and not empty. In "  ab
    // " the full range 0 to 5 shrinks to start 2, length 2.
    return start == end ? range : Range(start, end - start);
}

void convertForSimplePrintingForPlainText(MutableAttributedString& text, bool forPlainText)
{
    text.beginEditing();
    // Inline annotations, bracketed in their colour.
    for (const auto& [run, value] : valueRunsFromTheEnd(text, JXAnnotationAttributeName)) {
        const Range inner = plmRangeWithoutSurroundingWhitespaceForRange(text, run);
        // The closing bracket goes in first, while inner still fits the text; inserting the
        // opening one first would shift the end. With inner at 11, length 4, the brackets end up
        // at 11 and 16, so the bracketed range is 11, length 6.
        text.replaceCharacters(Range(inner.max(), 0), QStringLiteral("]"));
        text.replaceCharacters(Range(inner.location, 0), QStringLiteral("["));
        const Range bracketed(inner.location, inner.length + 2);
        text.addAttribute(platform::ForegroundColorAttributeName, value.value<QColor>(), bracketed);
        // Otherwise the two later passes would treat the bracketed text as a footnote or comment
        // again.
        for (const QString& name : {JXFootnoteAttributeName, JXCommentAttributeName, JXAnnotationAttributeName})
            text.removeAttribute(name, bracketed);
    }
    // Inline footnotes become linked footnotes on the character before them.
    for (const auto& [run, value] : valueRunsFromTheEnd(text, JXFootnoteAttributeName)) {
        // The mark comes off before the substring is taken, so the stored note does not carry it.
        // Whitespace around the note is left out of it but deleted with the run.
        text.removeAttribute(JXFootnoteAttributeName, run);
        const AttributedString noteText
            = text.attributedSubstring(plmRangeWithoutSurroundingWhitespaceForRange(text, run));
        const auto footnote = JXComment::create(noteText, true);
        text.deleteCharacters(run);
        if (run.location > 0)
            text.addAttribute(JXCommentAttributeName, platform::identityValue(footnote), Range(run.location - 1, 1));
    }
    // Linked comments and footnotes, from the start.
    QList<AttributedString> footnotes;
    // Runs forward so that footnotes are numbered in reading order. After a note the index jumps
    // past the passage and whatever was inserted, so inserted text is not searched for notes.
    for (qsizetype index = 0; index < text.length();) {
        Range run;
        const QVariant value = text.attribute(JXCommentAttributeName, index, &run, Range(index, text.length() - index));
        const auto comment = platform::identityObject<JXComment>(value);
        if (!comment) {
            index = run.max() > index ? run.max() : index + 1;
            continue;
        }
        const qsizetype last = run.max() - 1;
        const Attributes lastAttributes = text.attributesAtIndex(last);
        qsizetype inserted = 0;
        // An empty note leaves no trace but the removal of its attributes, and takes no number.
        // Catching it here also guarantees the branch below a first character for
        // attributesAtIndex(0).
        if (comment->isFootnote() || comment->text().isEmpty()) {
            if (!comment->text().isEmpty()) {
                footnotes << comment->text();
                const AttributedString marker = footnoteMarker(footnotes.size(), lastAttributes, forPlainText);
                text.insert(marker, run.max());
                inserted = marker.length();
            }
        } else {
            const AttributedString& note = comment->text();
            // Spaces are added just where the text has none: the passage "word" before a full stop
            // gets " [note] ", while at the end of the text no space follows the bracket.
            const bool spaceBefore = !isSpaceAt(text.string(), last);
            const bool spaceAfter = run.max() < text.length() && !isSpaceAt(text.string(), run.max());
            MutableAttributedString bracketed(
                spaceBefore ? QStringLiteral(" [") : QStringLiteral("["), withoutNotes(note.attributesAtIndex(0)));
            bracketed.append(note);
            bracketed.replaceCharacters(
                Range(bracketed.length(), 0), spaceAfter ? QStringLiteral("] ") : QStringLiteral("]"));
            text.insert(bracketed, run.max());
            inserted = bracketed.length();
            const qsizetype spanStart = run.location + (spaceBefore ? 1 : 0);
            const qsizetype spanEnd = run.max() + inserted - (spaceAfter ? 1 : 0);
            text.addAttribute(
                platform::BackgroundColorAttributeName, comment->color(), Range(spanStart, spanEnd - spanStart));
        }
        const Range done(run.location, run.length + inserted);
        text.removeAttribute(JXCommentAttributeName, done);
        text.removeAttribute(platform::LinkAttributeName, done);
        index = done.max();
    }
    if (!footnotes.isEmpty()) {
        // Measured before the notes are appended, so their paragraphs do not influence the count.
        const double commonIndent = mostCommonFirstLineIndent(text);
        const qsizetype notesStart = text.length();
        const QString separator = forPlainText ? QStringLiteral("\n\n") : QStringLiteral("\n\n- - - - - - - - - -\n");
        text.replaceCharacters(Range(notesStart, 0), separator);
        // The newline at notesStart ends the last body paragraph and is left out; the default
        // style starts one character later.
        text.addAttribute(platform::ParagraphStyleAttributeName,
            QVariant::fromValue(platform::ParagraphStyle::defaultParagraphStyle()),
            Range(notesStart + 1, separator.length() - 1));
        // The list follows the order of the markers, so note n belongs to marker n. Plain notes a
        // and b become "[^1]: a" and "[^2]: b", each on a new line. The marker borrows the look of
        // the note's first character.
        for (qsizetype n = 1; n <= footnotes.size(); ++n) {
            const AttributedString& note = footnotes.at(n - 1);
            text.replaceCharacters(Range(text.length(), 0), QStringLiteral("\n"));
            const QString marker = forPlainText ? QStringLiteral("[^%1]: ").arg(n) : QStringLiteral("%1. ").arg(n);
            text.append(AttributedString(marker, note.attributesAtIndex(0)));
            text.append(note);
        }
        const QString& string = text.string();
        for (qsizetype start = notesStart; start < string.length();) {
            const Range paragraph = platform::paragraphRange(string, Range(start, 0));
            const QVariant styleValue = text.attribute(platform::ParagraphStyleAttributeName, paragraph.location);
            // Other indents are kept: with a common indent of 36, a paragraph at 36 goes to 0 and
            // one at 18 stays. A common indent of 0 leaves nothing to clear.
            if (styleValue.isValid() && firstLineIndentAt(text, paragraph.location) == commonIndent
                && commonIndent != 0) {
                auto style = styleValue.value<platform::ParagraphStyle>();
                style.setFirstLineHeadIndent(0);
                text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), paragraph);
            }
            start = std::max(paragraph.max(), start + 1);
        }
    }
    text.endEditing();
}

} // namespace PLMSimplePrintingText
