/*
 * Classifies code points by Unicode category and finds paragraph and line boundaries in UTF-16
 * text. Both kinds of boundary come from boundsWithTerminators, which differs between them just in
 * the terminators it accepts. The range functions turn its bounds into location and length, and
 * paragraphContentRanges walks a whole text by starting each search at the previous paragraph's
 * end.
 */
#include "CharacterClasses.h"

#include <QChar>

namespace platform {

namespace {

// Marks count with letters, so a decomposed "é" (e followed by U+0301) passes as letters
// throughout.
bool isCategoryLetterOrMark(QChar::Category category)
{
    switch (category) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool isLineOnlySeparator(QChar c)
{
    return c.unicode() == 0x0085 || c.unicode() == 0x2028;
}

// On return start <= contentsEnd <= end; end equals contentsEnd exactly when the text runs out
// before a terminator, which paragraphContentRanges relies on.
ParagraphBounds boundsWithTerminators(const QString& text, Range range, bool linesToo)
{
    const qsizetype length = text.size();
    const Range clamped = clampRange(range, length);
    auto isTerminator = [&](QChar c) { return isParagraphSeparator(c) || (linesToo && isLineOnlySeparator(c)); };

    qsizetype start = clamped.location;
    while (start > 0 && !isTerminator(text.at(start - 1)))
        --start;

    // The last paragraph touched holds the last character of the range (or its location when empty).
    qsizetype scan = clamped.length > 0 ? clamped.max() - 1 : clamped.location;
    // Starting on the LF of a CRLF pair, or on any terminator, means that paragraph ends right there.
    if (clamped.length > 0 && scan > clamped.location && text.at(scan) == u'\n' && text.at(scan - 1) == u'\r')
        scan -= 1;
    // In "ab\r\ncd" the range {1, 3} ends on the LF at 3; stepping back to the CR gives
    // contentsEnd 2 and end 4. Without that step the CR would count as contents.
    qsizetype contentsEnd = scan;
    while (contentsEnd < length && !isTerminator(text.at(contentsEnd)))
        ++contentsEnd;
    qsizetype end = contentsEnd;
    if (end < length) {
        if (text.at(end) == u'\r' && end + 1 < length && text.at(end + 1) == u'\n')
            end += 2;
        else
            end += 1;
    }
    return {start, end, contentsEnd};
}

} // namespace

bool isWhitespace(char32_t c)
{
    // Tab is a control character, not a space separator, so the category test alone would miss it.
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isNewline(char32_t c)
{
    // Vertical tab and form feed (U+000B, U+000C) are newlines here, yet neither paragraphBounds
    // nor lineBounds stops at them.
    return (c >= 0x000A && c <= 0x000D) || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

bool isWhitespaceOrNewline(char32_t c)
{
    return isWhitespace(c) || isNewline(c);
}

bool isLetter(char32_t c)
{
    return isCategoryLetterOrMark(QChar::category(c));
}

bool isAlphanumeric(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    // Letter and other numbers count too, such as "Ⅷ" and "½", which isDecimalDigit rejects.
    return isCategoryLetterOrMark(category) || category == QChar::Number_DecimalDigit
        || category == QChar::Number_Letter || category == QChar::Number_Other;
}

bool isDecimalDigit(char32_t c)
{
    return QChar::category(c) == QChar::Number_DecimalDigit;
}

bool isPunctuation(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        return true;
    default:
        return false;
    }
}

char32_t codePointAt(const QString& text, qsizetype index, qsizetype* unitLength)
{
    // The index must lie inside the text. For U+1F600, stored as D83D DE00, the first index gives
    // the whole code point with length 2, the second gives DE00 with length 1.
    const QChar c = text.at(index);
    if (c.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        if (unitLength)
            *unitLength = 2;
        return QChar::surrogateToUcs4(c, text.at(index + 1));
    }
    if (unitLength)
        *unitLength = 1;
    return c.unicode();
}

bool isParagraphSeparator(QChar c)
{
    return c == u'\n' || c == u'\r' || c.unicode() == 0x2029;
}

ParagraphBounds paragraphBounds(const QString& text, Range range)
{
    return boundsWithTerminators(text, range, false);
}

Range paragraphRange(const QString& text, Range range)
{
    const ParagraphBounds bounds = paragraphBounds(text, range);
    return {bounds.start, bounds.end - bounds.start};
}

ParagraphBounds lineBounds(const QString& text, Range range)
{
    return boundsWithTerminators(text, range, true);
}

Range lineRange(const QString& text, Range range)
{
    const ParagraphBounds bounds = lineBounds(text, range);
    return {bounds.start, bounds.end - bounds.start};
}

QList<Range> paragraphContentRanges(const QString& text)
{
    QList<Range> result;
    qsizetype location = 0;
    const qsizetype length = text.size();
    // Ends because a bounds.end short of the text's length has passed a terminator, so location
    // grows each round.
    while (true) {
        const ParagraphBounds bounds = paragraphBounds(text, {location, 0});
        result.append({bounds.start, bounds.contentsEnd - bounds.start});
        // For "a\n" the bounds are start 0, end 2, contentsEnd 1, giving {0, 1} and then the empty
        // {2, 0}.
        if (bounds.end >= length) {
            // A text ending in a terminator has a last, empty paragraph after it.
            if (bounds.end > bounds.contentsEnd)
                result.append({length, 0});
            break;
        }
        location = bounds.end;
    }
    return result;
}

} // namespace platform
