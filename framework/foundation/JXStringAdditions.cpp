#include "JXStringAdditions.h"

#include "platform/foundation/CharacterClasses.h"

namespace JXStringAdditions {

namespace stringtests {

// Calls visit(codePoint, index, unitLength) for each code point of the text until visit answers false;
// answers whether the walk ran to the end.
template <typename Visit> bool forEachCodePoint(const QString& text, Visit visit)
{
    for (qsizetype i = 0; i < text.size();) {
        qsizetype unitLength = 1;
        const char32_t c = platform::codePointAt(text, i, &unitLength);
        if (!visit(c, i, unitLength))
            return false;
        i += unitLength;
    }
    return true;
}

bool containsMatching(const QString& text, bool (*test)(char32_t))
{
    return !forEachCodePoint(text, [&](char32_t c, qsizetype, qsizetype) { return !test(c); });
}

// The code point that ends just before index.
char32_t codePointBefore(const QString& text, qsizetype index)
{
    if (index >= 2 && text.at(index - 1).isLowSurrogate() && text.at(index - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(text.at(index - 2), text.at(index - 1));
    return text.at(index - 1).unicode();
}

qsizetype codePointLengthBefore(const QString& text, qsizetype index)
{
    return (index >= 2 && text.at(index - 1).isLowSurrogate() && text.at(index - 2).isHighSurrogate()) ? 2 : 1;
}

Range trimmedRange(const QString& text, const CharacterSet& set, Range range, bool* onlySetCharacters)
{
    const Range bounded = platform::clampRange(range, text.size());
    qsizetype start = bounded.location;
    qsizetype end = bounded.max();
    while (start < end) {
        qsizetype unitLength = 1;
        if (!set.contains(platform::codePointAt(text, start, &unitLength)))
            break;
        start += unitLength;
    }
    if (start >= end) {
        *onlySetCharacters = true;
        return range;
    }
    while (end > start && set.contains(codePointBefore(text, end)))
        end -= codePointLengthBefore(text, end);
    *onlySetCharacters = false;
    return {start, end - start};
}

QString upperCased(char32_t c)
{
    return QString::fromUcs4(&c, 1).toUpper();
}

} // namespace stringtests

QString stringWithUnichar(char16_t c)
{
    return QString(QChar(c));
}

bool isEmptyString(const QString& text)
{
    return text.isEmpty();
}

bool containsNonAlphaNumericCharacters(const QString& text)
{
    return stringtests::containsMatching(text, [](char32_t c) { return !platform::isAlphanumeric(c); });
}

bool containsWhitespaceOrNewlines(const QString& text)
{
    return stringtests::containsMatching(text, &platform::isWhitespaceOrNewline);
}

bool containsNewlines(const QString& text)
{
    return stringtests::containsMatching(text, &platform::isNewline);
}

bool hasWhitespacePrefix(const QString& text)
{
    return !text.isEmpty() && platform::isWhitespaceOrNewline(platform::codePointAt(text, 0));
}

bool hasWhitespaceSuffix(const QString& text)
{
    return !text.isEmpty() && platform::isWhitespaceOrNewline(stringtests::codePointBefore(text, text.size()));
}

bool containsOnlyWhitespace(const QString& text)
{
    return !stringtests::containsMatching(text, [](char32_t c) { return !platform::isWhitespaceOrNewline(c); });
}

bool hasCharactersFromSet_enclosingRange(const QString& text, const CharacterSet& set, Range range)
{
    if (range.location <= 0 || range.max() >= text.size())
        return false;
    return set.contains(stringtests::codePointBefore(text, range.location))
        && set.contains(platform::codePointAt(text, range.max()));
}

Range rangeByTrimmingCharactersFromSet_aroundRange(const QString& text, const CharacterSet& set, Range range)
{
    bool onlySetCharacters = false;
    return stringtests::trimmedRange(text, set, range, &onlySetCharacters);
}

Range markupEmphasisRangeForRange(const QString& text, Range range)
{
    bool onlySetCharacters = false;
    const Range trimmed
        = stringtests::trimmedRange(text, CharacterSet::whitespaceAndNewline(), range, &onlySetCharacters);
    return onlySetCharacters ? Range::notFound() : trimmed;
}

QString drawingString(const QString& text)
{
    QString result = text;
    result.replace(QChar(0x000C), QChar(0x000A));
    result.remove(QChar(0xFFFC));
    if (!stringtests::containsMatching(result, &platform::isAlphanumeric))
        return QString();
    return result;
}

QString stringByStrippingCharactersFromSet(const QString& text, const CharacterSet& set)
{
    QString result;
    result.reserve(text.size());
    stringtests::forEachCodePoint(text, [&](char32_t c, qsizetype index, qsizetype unitLength) {
        if (!set.contains(c))
            result.append(QStringView(text).mid(index, unitLength));
        return true;
    });
    return result;
}

QString stringWithoutAccentsAndSpecialCharacters(const QString& text)
{
    QString replaced = text;
    replaced.replace(QStringLiteral("ß"), QStringLiteral("ss"));
    // Compatibility decomposition splits accented letters (and ligatures such as "ﬁ") into base letters
    // and marks; whatever is still not ASCII afterwards has no ASCII form and goes.
    const QString decomposed = replaced.normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            continue;
        if (platform::isLetter(unit) || platform::isDecimalDigit(unit) || platform::isWhitespaceOrNewline(unit))
            result.append(c);
    }
    return result;
}

QString stringWithWordsJammedTogether(const QString& text)
{
    const QString lower = text.toLower();
    QString result;
    result.reserve(lower.size());
    bool capitalizeNext = false;
    stringtests::forEachCodePoint(lower, [&](char32_t c, qsizetype index, qsizetype unitLength) {
        if (!platform::isAlphanumeric(c)) {
            capitalizeNext = true;
            return true;
        }
        if (capitalizeNext)
            result.append(stringtests::upperCased(c));
        else
            result.append(QStringView(lower).mid(index, unitLength));
        capitalizeNext = false;
        return true;
    });
    return result;
}

QString capitalizedString(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool atWordStart = true;
    stringtests::forEachCodePoint(text, [&](char32_t c, qsizetype, qsizetype) {
        if (platform::isWhitespaceOrNewline(c)) {
            result.append(QString::fromUcs4(&c, 1));
            atWordStart = true;
            return true;
        }
        const QString character = QString::fromUcs4(&c, 1);
        result.append(atWordStart ? character.toUpper() : character.toLower());
        atWordStart = false;
        return true;
    });
    return result;
}

QString stringByMatchingCaseOfString(const QString& text, const QString& model)
{
    if (!stringtests::containsMatching(text, &platform::isAlphanumeric))
        return text;
    if (model == model.toUpper())
        return text.toUpper();
    if (model == model.toLower())
        return text.toLower();
    if (model == capitalizedString(model)
        && !(containsWhitespaceOrNewlines(text) && !containsWhitespaceOrNewlines(model)))
        return capitalizedString(text);
    if (text.size() < 2)
        return text;
    qsizetype wordEnd = model.size();
    stringtests::forEachCodePoint(model, [&](char32_t c, qsizetype index, qsizetype) {
        if (platform::isWhitespaceOrNewline(c)) {
            wordEnd = index;
            return false;
        }
        return true;
    });
    const QString firstWord = model.left(wordEnd);
    if (firstWord == capitalizedString(firstWord))
        return text.left(1).toUpper() + text.mid(1);
    return text;
}

QString validCSVString(const QString& text)
{
    return validCSVStringWithSeparator(text, QStringLiteral(","));
}

QString validCSVStringWithSeparator(const QString& text, const QString& separator)
{
    if (text.isEmpty())
        return QStringLiteral("\"\"");
    const bool holdsSeparator = !separator.isEmpty() && text.contains(separator);
    const bool onOneParagraph = platform::paragraphRange(text, {0, 0}).max() >= text.size();
    if (!holdsSeparator && !text.contains(u'"') && onOneParagraph)
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString validCommandLineString(const QString& text)
{
    if (!text.isEmpty() && !containsNonAlphaNumericCharacters(text))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString validMultiMarkdownImageFilename(const QString& text)
{
    // The extension is what follows the last dot of the last path component, unless that dot starts it.
    const qsizetype componentStart = text.lastIndexOf(u'/') + 1;
    const qsizetype lastDot = text.lastIndexOf(u'.');
    const bool hasExtension = lastDot > componentStart;
    const QString name = hasExtension ? text.left(lastDot) : text;

    QString cleaned;
    stringtests::forEachCodePoint(name, [&](char32_t c, qsizetype index, qsizetype unitLength) {
        if (platform::isAlphanumeric(c) || c == U'-' || c == U'_')
            cleaned.append(QStringView(name).mid(index, unitLength));
        return true;
    });
    if (cleaned.isEmpty())
        cleaned = QStringLiteral("image");
    return hasExtension ? cleaned + u'.' + text.mid(lastDot + 1) : cleaned;
}

QString stringWithBOM(const QString& text)
{
    return QChar(0xFEFF) + text;
}

} // namespace JXStringAdditions
