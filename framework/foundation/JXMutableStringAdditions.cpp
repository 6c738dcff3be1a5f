/*
 * Edits a plain string in place: replaces or unescapes occurrences of a target, trims both ends
 * and evens out white space. The two public replace functions lead to one walk,
 * mutablestring::replaceOccurrences, which runs forwards or backwards depending on
 * BackwardsSearch, while removeEscapesForString_caseSensitive has a forward walk of its own over
 * the whole text. Both walks search an untouched copy and assign the assembled result to text only
 * at the end, so the positions they find stay valid throughout.
 */
#include "JXMutableStringAdditions.h"

#include "platform/foundation/CharacterClasses.h"

namespace JXMutableStringAdditions {

namespace mutablestring {

// Walks the occurrences of target in range, replacing them (or, when honourEscapes is set, only those
// without a backslash right before them, deleting that backslash instead when removeEscapes is set), and
// answers the number replaced. The result is assembled piece by piece, so many replacements in a long text
// cost linear time; each search runs on the original text, which is what the text looks like there.
qsizetype replaceOccurrences(QString& text, const QString& target, const QString& replacement,
    StringCompareOptions options, Range range, bool honourEscapes, bool removeEscapes)
{
    const Range bounded = platform::clampRange(range, text.size());
    const QString original = text;
    const QStringView source(original);
    qsizetype count = 0;

    if (!(options & platform::BackwardsSearch)) {
        QString result;
        result.reserve(original.size());
        result.append(source.left(bounded.location));
        qsizetype position = bounded.location;
        while (position < bounded.max()) {
            const Range found
                = platform::rangeOfString(original, target, options, {position, bounded.max() - position});
            if (found.isNotFound())
                break;
            result.append(source.mid(position, found.location - position));
            // The character before the occurrence as the text now stands.
            const bool escaped = honourEscapes && !result.isEmpty() && result.back() == u'\\';
            // The test reads the result, not the original, so with honourEscapes set a replacement
            // that ends in a backslash escapes an occurrence directly after it: replacing a by a
            // backslash turns aa into a backslash and a, with a count of 1.
            if (!escaped) {
                result.append(replacement);
                ++count;
            } else {
                if (removeEscapes)
                    result.chop(1);
                result.append(source.mid(found.location, found.length));
            }
            // Going on after the occurrence means that neither a replacement nor an escaped
            // occurrence is searched again.
            position = found.max();
        }
        result.append(source.mid(position));
        text = result;
        return count;
    }

    // Backwards: nothing before an occurrence has changed yet, so the original tells whether it is escaped.
    QList<QStringView> pieces;
    // Pieces are collected from the end of the text to its start and joined in reverse below. For
    // a-a with a replaced by X, the hit at 2 adds X and sets end to 2, the hit at 0 adds the
    // hyphen and X, and the join gives X-X. The pieces are views, so original and replacement must
    // stay unchanged until then.
    qsizetype end = bounded.max();
    pieces.append(source.mid(end));
    while (end > bounded.location) {
        const Range found
            = platform::rangeOfString(original, target, options, {bounded.location, end - bounded.location});
        if (found.isNotFound())
            break;
        pieces.append(source.mid(found.max(), end - found.max()));
        const bool escaped = honourEscapes && found.location > 0 && original.at(found.location - 1) == u'\\';
        if (!escaped) {
            pieces.append(replacement);
            ++count;
            end = found.location;
        } else {
            pieces.append(source.mid(found.location, found.length));
            // Stopping one character earlier leaves the backslash out of every later piece and out
            // of the final left(end), which is what deletes it.
            end = removeEscapes ? found.location - 1 : found.location;
        }
    }
    pieces.append(source.left(end));
    QString result;
    result.reserve(original.size());
    for (qsizetype i = pieces.size() - 1; i >= 0; --i)
        result.append(pieces.at(i));
    text = result;
    return count;
}

} // namespace mutablestring

void replaceWhitespaceWithSpaces(QString& text)
{
    for (QChar& c : text) {
        if (platform::isNewline(c.unicode()) || c == u'\t')
            c = u' ';
    }
    // The replacement does not look at its own output again, so longer runs shrink but do not
    // vanish: three tabs become three spaces, then two.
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
    // Returning here means the backward scan below starts with at least one character that stays.
    if (start >= text.size()) {
        text.clear();
        return;
    }
    qsizetype end = text.size();
    while (end > start) {
        // Going backwards, a surrogate pair has to be recognised from its low half and tested as
        // one code point. The length check keeps the pair from reaching back before start.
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
    // One search for the backslash and target together, inside range, decides whether escapes
    // count at all; when it finds nothing, the walk treats each occurrence as unescaped.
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
    const QString original = text;
    QString result;
    result.reserve(original.size());
    qsizetype position = 0;
    while (position < original.size()) {
        const Range found = platform::rangeOfString(original, target, options, {position, original.size() - position});
        if (found.isNotFound())
            break;
        result.append(QStringView(original).mid(position, found.location - position));
        // One backslash goes for each occurrence: two backslashes before the target leave one, and
        // the shortened text is not searched again.
        if (!result.isEmpty() && result.back() == u'\\')
            result.chop(1);
        result.append(QStringView(original).mid(found.location, found.length));
        position = found.max();
    }
    result.append(QStringView(original).mid(position));
    text = result;
}

} // namespace JXMutableStringAdditions
