/*
 * Replaces footnotes that consist of a bracketed tag, such as [1], with the text of another
 * footnote that starts with the same tag. The conversion walks the footnote runs, looks up the
 * defining footnote, deletes it together with the whitespace before it, and puts its text where
 * the tag stood.
 */
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/text/JXTextAttributes.h"

#include <QHash>

namespace taggedfootnotes {

using platform::AttributedString;
using platform::Range;

bool isWhitespaceOrNewline(QChar c)
{
    return c.isSpace() || c == QChar(0x2028) || c == QChar(0x2029);
}

QString trimmedText(const AttributedString& text, Range run)
{
    return text.string().mid(run.location, run.length).trimmed();
}

} // namespace taggedfootnotes

namespace JXAttributedStringPlumener {

Range rangeIncludingPreviousWhitespaceExceptingFootnotesFromRange(const AttributedString& text, Range range)
{
    if (range.location == 0 || range.location > text.length())
        return range;
    if (text.attribute(JXFootnoteAttributeName, range.location - 1).isValid())
        return range;
    Range stretch;
    // Limits the walk back to the stretch without a footnote, so whitespace that belongs to an
    // earlier footnote is not taken.
    text.attribute(JXFootnoteAttributeName, range.location - 1, &stretch, Range(0, range.location));
    const QString& string = text.string();
    qsizetype start = range.location;
    while (start > stretch.location && taggedfootnotes::isWhitespaceOrNewline(string.at(start - 1)))
        --start;
    return Range(start, range.max() - start);
}

std::optional<AttributedString> attributedFootnoteInAttributedStringWithTag_effectiveRangeIncludingExtraWhitespace(
    const AttributedString& text, const QString& tag, Range* effectiveRange)
{
    if (effectiveRange)
        *effectiveRange = Range::notFound();
    qsizetype position = 0;
    while (position < text.length()) {
        Range run;
        const QVariant value
            = text.attribute(JXFootnoteAttributeName, position, &run, Range(position, text.length() - position));
        // Moves on by at least one character, so the loop ends even if a run came back empty.
        position = std::max(run.max(), position + 1);
        if (!value.isValid())
            continue;
        const AttributedString trimmed
            = JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(text.attributedSubstring(run));
        // A footnote that is nothing but the tag is a reference, not a definition. For [1], "[1]
        // See above" qualifies and yields "See above".
        if (!trimmed.string().startsWith(tag) || trimmed.length() <= tag.size())
            continue;
        if (effectiveRange)
            *effectiveRange = rangeIncludingPreviousWhitespaceExceptingFootnotesFromRange(text, run);
        return JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(
            trimmed.attributedSubstring(Range(tag.size(), trimmed.length() - tag.size())));
    }
    return std::nullopt;
}

MutableAttributedString attributedStringByConvertingTaggedFootnotesToStandardFootnotes(const AttributedString& text)
{
    MutableAttributedString copy(text);
    QHash<QString, AttributedString> cache;
    copy.beginEditing();
    qsizetype position = 0;
    while (position < copy.length()) {
        Range run;
        const QVariant value
            = copy.attribute(JXFootnoteAttributeName, position, &run, Range(position, copy.length() - position));
        position = std::max(run.max(), position + 1);
        if (!value.isValid())
            continue;
        const QString tag = taggedfootnotes::trimmedText(copy, run);
        // Needs at least one character between the brackets, so [] stays as it is.
        if (tag.size() < 3 || !tag.startsWith(u'[') || !tag.endsWith(u']'))
            continue;
        // The definition is deleted at its first use; later references to the same tag can get the
        // text only from this cache.
        auto cached = cache.constFind(tag);
        AttributedString footnote;
        if (cached != cache.cend()) {
            footnote = *cached;
        } else {
            Range definition;
            const std::optional<AttributedString> found
                = attributedFootnoteInAttributedStringWithTag_effectiveRangeIncludingExtraWhitespace(
                    copy, tag, &definition);
            // A reference without a definition keeps its text.
            if (!found)
                continue;
            footnote = *found;
            cache.insert(tag, footnote);
            copy.deleteCharacters(definition);
            // Deleting text ahead of the reference shifts it: with 20 characters removed at 10, a
            // reference at 50 moves to 30. A definition further on leaves it in place.
            if (definition.location < run.location)
                run.location -= definition.length;
        }
        copy.replaceCharacters(run, footnote);
        const Range replaced(run.location, footnote.length());
        copy.addAttribute(JXFootnoteAttributeName, true, replaced);
        // Continues after the inserted text, so it is not itself examined as a reference.
        position = replaced.max();
    }
    copy.endEditing();
    return copy;
}

} // namespace JXAttributedStringPlumener
