#include "JXMutableStringAdditions.h"

#include "platform/foundation/CharacterClasses.h"

namespace JXMutableStringAdditions {

namespace mutablestring {

// Walks the occurrences of target in range, replacing them (or, when honourEscapes is set, only those
// without a backslash right before them), and answers the number replaced.
qsizetype replaceOccurrences(QString& text, const QString& target, const QString& replacement,
    StringCompareOptions options, Range range, bool honourEscapes, bool removeEscapes)
{
    const bool backwards = options & platform::BackwardsSearch;
    const Range bounded = platform::clampRange(range, text.size());
    qsizetype start = bounded.location;
    qsizetype end = bounded.max();
    qsizetype count = 0;
    while (start < end) {
        const Range found = platform::rangeOfString(text, target, options, {start, end - start});
        if (found.isNotFound())
            break;
        const bool escaped = honourEscapes && found.location > 0 && text.at(found.location - 1) == u'\\';
        if (!escaped) {
            text.replace(found.location, found.length, replacement);
            ++count;
            if (backwards) {
                end = found.location;
            } else {
                start = found.location + replacement.size();
                end += replacement.size() - found.length;
            }
        } else if (removeEscapes) {
            text.remove(found.location - 1, 1);
            if (backwards) {
                end = found.location - 1;
            } else {
                start = found.max() - 1;
                end -= 1;
            }
        } else if (backwards) {
            end = found.location;
        } else {
            start = found.max();
        }
    }
    return count;
}

} // namespace mutablestring

void replaceWhitespaceWithSpaces(QString& text)
{
    for (QChar& c : text) {
        if (platform::isNewline(c.unicode()) || c == u'\t')
            c = u' ';
    }
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
}

void trimCharactersInSet(QString& text, const CharacterSet& set)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype unitLength = 1;
        if (!set.contains(platform::codePointAt(text, start, &unitLength)))
            break;
        start += unitLength;
    }
    if (start >= text.size()) {
        text.clear();
        return;
    }
    qsizetype end = text.size();
    while (end > start) {
        const bool pair = end - start >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate();
        const qsizetype unitLength = pair ? 2 : 1;
        if (!set.contains(platform::codePointAt(text, end - unitLength)))
            break;
        end -= unitLength;
    }
    text = text.mid(start, end - start);
}

void trimWhitespace(QString& text)
{
    trimCharactersInSet(text, CharacterSet::whitespaceAndNewline());
}

qsizetype replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(QString& text,
    const QString& target, const QString& replacement, StringCompareOptions options, Range range, bool removeEscapes)
{
    const bool anyEscaped = !platform::rangeOfString(text, u'\\' + target, options, range).isNotFound();
    return mutablestring::replaceOccurrences(text, target, replacement, options, range, anyEscaped, removeEscapes);
}

qsizetype replaceUnescapedOccurrencesOfString_withString_options_range(
    QString& text, const QString& target, const QString& replacement, StringCompareOptions options, Range range)
{
    return replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
        text, target, replacement, options, range, false);
}

void removeEscapesForString_caseSensitive(QString& text, const QString& target, bool caseSensitive)
{
    const StringCompareOptions options = caseSensitive ? 0u : unsigned(platform::CaseInsensitiveSearch);
    qsizetype start = 0;
    while (start < text.size()) {
        const Range found = platform::rangeOfString(text, target, options, {start, text.size() - start});
        if (found.isNotFound())
            break;
        if (found.location > 0 && text.at(found.location - 1) == u'\\') {
            text.remove(found.location - 1, 1);
            start = found.max() - 1;
        } else {
            start = found.max();
        }
    }
}

} // namespace JXMutableStringAdditions
