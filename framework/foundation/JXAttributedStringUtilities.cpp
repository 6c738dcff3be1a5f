/*
 * Splits attributed text, replaces strings in copies of it, and flattens it to a plain string with
 * placeholders for attachments. Splitting works out the ranges first and cuts the attributed
 * pieces from them, so both forms agree. Replacing leaves the edit itself to the mutable
 * utilities, which work on a copy.
 */
#include "framework/foundation/JXAttributedStringUtilities.h"

#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "platform/text/AttributeNames.h"

namespace JXAttributedStringUtilities {

QList<Range> rangesSeparatedByString(const AttributedString& text, const QString& separator)
{
    QList<Range> pieces;
    const QString& string = text.string();
    if (string.isEmpty())
        return pieces;
    qsizetype position = 0;
    while (true) {
        // An empty separator is treated as not found, so the whole text is one piece. Searching
        // for it would match at position without moving on, and the loop would not end.
        const qsizetype found = separator.isEmpty() ? -1 : string.indexOf(separator, position);
        if (found < 0) {
            pieces.append(Range(position, string.size() - position));
            break;
        }
        pieces.append(Range(position, found - position));
        position = found + separator.size();
        // For "a,b," the pieces are (0, 1) and (2, 1); position is then 4, the length, and
        // stopping here keeps out an empty last piece.
        if (position >= string.size())
            break;
    }
    return pieces;
}

QList<AttributedString> componentsSeparatedByString(const AttributedString& text, const QString& separator)
{
    QList<AttributedString> pieces;
    for (const Range& range : rangesSeparatedByString(text, separator))
        pieces.append(text.attributedSubstring(range));
    return pieces;
}

AttributedString attributedStringByReplacingOccurrencesOfString_withString_options_range(const AttributedString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range)
{
    platform::MutableAttributedString copy(text);
    JXMutableAttributedStringUtilities::replaceOccurrencesOfString_withString_options_range(
        copy, target, replacement, options, range);
    return copy;
}

AttributedString attributedStringByReplacingOccurrencesOfString_withString(
    const AttributedString& text, const QString& target, const QString& replacement)
{
    return attributedStringByReplacingOccurrencesOfString_withString_options_range(
        text, target, replacement, 0, Range(0, text.length()));
}

QString stringWithAttachmentsRepresentedByString(const AttributedString& text, const QString& placeholder)
{
    const QString& string = text.string();
    bool hasAttachments = false;
    text.enumerateAttribute(
        platform::AttachmentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range, bool& stop) {
            hasAttachments = value.isValid();
            // One attachment is enough to need the rebuilding below, so the first one ends the
            // walk.
            stop = hasAttachments;
        });
    // Without attachments the text's own characters are the answer, shared rather than copied.
    if (!hasAttachments)
        return string;
    QString result;
    result.reserve(text.length());
    text.enumerateAttribute(
        platform::AttachmentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // With "[x]" as placeholder, "a", an attachment and "b" give "a[x]b".
            if (value.isValid())
                result += placeholder;
            else
                result += QStringView(string).mid(run.location, run.length);
        });
    return result;
}

} // namespace JXAttributedStringUtilities
