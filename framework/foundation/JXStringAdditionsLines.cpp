#include "JXStringAdditions.h"

#include "platform/foundation/CharacterClasses.h"

#include <QTextBoundaryFinder>

namespace JXStringAdditions {

namespace stringlines {

const char16_t kLineSeparator = 0x2028;
const char16_t kLeftSingleQuote = 0x2018;
const char16_t kRightSingleQuote = 0x2019;
const char16_t kLeftDoubleQuote = 0x201C;
const char16_t kRightDoubleQuote = 0x201D;

// Paragraph contents as the platform splits them, without the empty paragraph behind a final break.
QList<Range> paragraphContents(const QString& text)
{
    if (text.isEmpty())
        return {};
    QList<Range> ranges = platform::paragraphContentRanges(text);
    if (ranges.size() > 1 && ranges.last().location == text.size() && ranges.last().length == 0)
        ranges.removeLast();
    return ranges;
}

QString truncated(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    return text.left(std::max<qsizetype>(length, 0)) + QStringLiteral("...");
}

} // namespace stringlines

QString stringByReplacingLineSeparatorsWithLineFeeds(const QString& text)
{
    QString result = text;
    return result.replace(QChar(stringlines::kLineSeparator), QChar(u'\n'));
}

QString stringByReplacingLineFeedsWithLineSeparators(const QString& text)
{
    QString result = text;
    return result.replace(QChar(u'\n'), QChar(stringlines::kLineSeparator));
}

QStringList componentParagraphs(const QString& text)
{
    QStringList paragraphs;
    for (const Range& range : stringlines::paragraphContents(text))
        paragraphs.append(text.mid(range.location, range.length));
    return paragraphs;
}

QString stringByReplacingLineBreakCharactersWithString(const QString& text, const QString& separator)
{
    return componentParagraphs(text).join(separator);
}

qsizetype paragraphCount(const QString& text)
{
    qsizetype count = 0;
    for (const Range& range : stringlines::paragraphContents(text)) {
        if (!containsOnlyWhitespace(text.mid(range.location, range.length)))
            ++count;
    }
    return count;
}

qsizetype lineCount(const QString& text)
{
    qsizetype count = 0;
    qsizetype location = 0;
    while (location < text.size()) {
        location = platform::lineBounds(text, {location, 0}).end;
        ++count;
    }
    return count;
}

Range rangeOfFirstLineBreakCharacter(const QString& text)
{
    const platform::ParagraphBounds bounds = platform::paragraphBounds(text, {0, 0});
    if (bounds.end == bounds.contentsEnd)
        return Range::notFound();
    return {bounds.contentsEnd, bounds.end - bounds.contentsEnd};
}

QString firstLine(const QString& text)
{
    if (text.isEmpty())
        return QString();
    return text.left(platform::paragraphBounds(text, {0, 0}).contentsEnd);
}

QString firstLineTruncatedToLength(const QString& text, qsizetype length)
{
    return stringlines::truncated(firstLine(text), length);
}

QString titleStringFromString_maxLength(const QString& text, qsizetype maxLength)
{
    const qsizetype lineFeed = text.indexOf(u'\n');
    return stringlines::truncated(lineFeed < 0 ? text : text.left(lineFeed), maxLength);
}

QString titleStringFromString(const QString& text)
{
    return titleStringFromString_maxLength(text, 100);
}

QString substringToEndOfWordAfterIndex(const QString& text, qsizetype index)
{
    if (index >= text.size())
        return text;
    const qsizetype from = std::max<qsizetype>(index - 1, 0);

    // The end of the word that holds from, or of the next word when from lies between words.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(from);
    qsizetype cut = text.size();
    while (finder.toNextBoundary() >= 0) {
        if (finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem) {
            cut = finder.position();
            break;
        }
    }

    if (cut > index) {
        qsizetype lastAlphanumericEnd = -1;
        for (qsizetype i = cut; i > 0; --i) {
            if (platform::isAlphanumeric(text.at(i - 1).unicode())) {
                lastAlphanumericEnd = i;
                break;
            }
        }
        if (lastAlphanumericEnd > 0)
            cut = lastAlphanumericEnd;
    }
    return text.left(cut);
}

bool shouldUseLoosePunctuationForFind(const QString& searchString)
{
    for (QChar c : searchString) {
        const char16_t unit = c.unicode();
        if (unit == stringlines::kLeftSingleQuote || unit == stringlines::kRightSingleQuote
            || unit == stringlines::kLeftDoubleQuote || unit == stringlines::kRightDoubleQuote)
            return false;
    }
    return true;
}

QString stringWithLoosePunctuation(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t unit = c.unicode();
        if (unit == stringlines::kLeftSingleQuote || unit == stringlines::kRightSingleQuote)
            c = u'\'';
        else if (unit == stringlines::kLeftDoubleQuote || unit == stringlines::kRightDoubleQuote)
            c = u'"';
    }
    return result;
}

Range rangeOfString_options_range_loosePunctuation(
    const QString& text, const QString& target, StringCompareOptions options, Range range, bool loose)
{
    bool targetHasPunctuation = false;
    for (qsizetype i = 0; i < target.size() && !targetHasPunctuation; ++i)
        targetHasPunctuation = platform::isPunctuation(platform::codePointAt(target, i));
    if (loose && targetHasPunctuation) {
        // Only the part of the text the search reaches is copied, so repeated searches stay linear.
        const QString looseTarget = stringWithLoosePunctuation(target);
        return platform::searchInWindows(text, range, target.size(), options, [&](Range window) {
            const QString part = stringWithLoosePunctuation(text.mid(window.location, window.length));
            const Range found = platform::rangeOfString(part, looseTarget, options, Range(0, part.size()));
            return found.isNotFound() ? found : Range(window.location + found.location, found.length);
        });
    }
    return platform::rangeOfString(text, target, options, range);
}

Range rangeOfString_options_loosePunctuation(
    const QString& text, const QString& target, StringCompareOptions options, bool loose)
{
    return rangeOfString_options_range_loosePunctuation(text, target, options, Range(0, text.size()), loose);
}

Range rangeOfString_options_range_loosePunctuation_ignoreDiacritics(const QString& text, const QString& target,
    StringCompareOptions options, Range range, bool loose, bool ignoreDiacritics)
{
    if (ignoreDiacritics)
        options |= platform::DiacriticInsensitiveSearch;
    return rangeOfString_options_range_loosePunctuation(text, target, options, range, loose);
}

qsizetype numberOfOccurrencesOfSubstring_options(
    const QString& text, const QString& target, StringCompareOptions options)
{
    options &= ~unsigned(platform::BackwardsSearch);
    qsizetype count = 0;
    qsizetype location = 0;
    while (location < text.size()) {
        const Range found = platform::rangeOfString(text, target, options, {location, text.size() - location});
        if (found.isNotFound())
            break;
        ++count;
        location = found.max() > location ? found.max() : location + 1;
    }
    return count;
}

bool allOpeningMarksAreBalanced(const QString& text)
{
    const QString openingMarks = QStringLiteral("\"\u201C\u2018([{");
    bool anyOpening = false;
    for (QChar c : text) {
        if (openingMarks.contains(c)) {
            anyOpening = true;
            break;
        }
    }
    if (!anyOpening)
        return true;
    auto count = [&](char16_t mark) { return text.count(QChar(mark)); };
    return count(u'"') % 2 == 0 && count(stringlines::kLeftDoubleQuote) == count(stringlines::kRightDoubleQuote)
        && count(stringlines::kLeftSingleQuote) == count(stringlines::kRightSingleQuote) && count(u'(') == count(u')')
        && count(u'[') == count(u']') && count(u'{') == count(u'}');
}

} // namespace JXStringAdditions
