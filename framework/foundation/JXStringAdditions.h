#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/StringSearch.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <optional>

// Tests, cleaning, escaping, lines and paragraphs, quote-tolerant search, links and paths on strings.
// Every function is pure and may run on any thread. Positions and lengths count UTF-16 code units.
namespace JXStringAdditions {

using platform::CharacterSet;
using platform::Range;
using platform::StringCompareOptions;

// One-character strings and the empty test.
JX_EXPORT QString stringWithUnichar(char16_t c);
JX_EXPORT bool isEmptyString(const QString& text); // null or empty

// Character tests.
JX_EXPORT bool containsNonAlphaNumericCharacters(const QString& text);
JX_EXPORT bool containsWhitespaceOrNewlines(const QString& text);
JX_EXPORT bool containsNewlines(const QString& text);
JX_EXPORT bool hasWhitespacePrefix(const QString& text);
JX_EXPORT bool hasWhitespaceSuffix(const QString& text);
JX_EXPORT bool containsOnlyWhitespace(const QString& text); // the empty string answers true
// True when characters of the set stand just before and just after range, both inside the text.
JX_EXPORT bool hasCharactersFromSet_enclosingRange(const QString& text, const CharacterSet& set, Range range);

// The range shrunk past characters of the set at both ends; unchanged when it holds nothing else.
JX_EXPORT Range rangeByTrimmingCharactersFromSet_aroundRange(const QString& text, const CharacterSet& set, Range range);
// The range shrunk past whitespace and line breaks; not found when it holds nothing else.
JX_EXPORT Range markupEmphasisRangeForRange(const QString& text, Range range);

// Cleaning and case.
JX_EXPORT QString drawingString(const QString& text);
JX_EXPORT QString stringByStrippingCharactersFromSet(const QString& text, const CharacterSet& set);
JX_EXPORT QString stringWithoutAccentsAndSpecialCharacters(const QString& text);
JX_EXPORT QString stringWithWordsJammedTogether(const QString& text);
JX_EXPORT QString stringByMatchingCaseOfString(const QString& text, const QString& model);
// Each word's first letter upper case, the rest lower case; words are separated by whitespace and
// line breaks.
JX_EXPORT QString capitalizedString(const QString& text);

// Escaping.
JX_EXPORT QString validCSVString(const QString& text);
JX_EXPORT QString validCSVStringWithSeparator(const QString& text, const QString& separator);
// One literal argument of a shell command line; the empty string gives '' so that it stays an argument.
JX_EXPORT QString validCommandLineString(const QString& text);
JX_EXPORT QString validMultiMarkdownImageFilename(const QString& text);
JX_EXPORT QString stringWithBOM(const QString& text);

// Line separators.
JX_EXPORT QString stringByReplacingLineSeparatorsWithLineFeeds(const QString& text);
JX_EXPORT QString stringByReplacingLineFeedsWithLineSeparators(const QString& text);

// Paragraphs and lines.
JX_EXPORT QStringList componentParagraphs(const QString& text);
JX_EXPORT QString stringByReplacingLineBreakCharactersWithString(const QString& text, const QString& separator);
JX_EXPORT qsizetype paragraphCount(const QString& text);
JX_EXPORT qsizetype lineCount(const QString& text);
JX_EXPORT Range rangeOfFirstLineBreakCharacter(const QString& text);
JX_EXPORT QString firstLine(const QString& text);
JX_EXPORT QString firstLineTruncatedToLength(const QString& text, qsizetype length);

// Titles: the text before its first line feed, cut to maxLength with "..." behind.
JX_EXPORT QString titleStringFromString_maxLength(const QString& text, qsizetype maxLength);
JX_EXPORT QString titleStringFromString(const QString& text);

// The text cut at the end of the word at or after index (index >= 1).
JX_EXPORT QString substringToEndOfWordAfterIndex(const QString& text, qsizetype index);

// Quote-tolerant search.
JX_EXPORT bool shouldUseLoosePunctuationForFind(const QString& searchString);
JX_EXPORT QString stringWithLoosePunctuation(const QString& text);
JX_EXPORT Range rangeOfString_options_range_loosePunctuation(
    const QString& text, const QString& target, StringCompareOptions options, Range range, bool loose);
JX_EXPORT Range rangeOfString_options_loosePunctuation(
    const QString& text, const QString& target, StringCompareOptions options, bool loose);
JX_EXPORT Range rangeOfString_options_range_loosePunctuation_ignoreDiacritics(const QString& text,
    const QString& target, StringCompareOptions options, Range range, bool loose, bool ignoreDiacritics);

// Counting and balance.
JX_EXPORT qsizetype numberOfOccurrencesOfSubstring_options(
    const QString& text, const QString& target, StringCompareOptions options = 0);
JX_EXPORT bool allOpeningMarksAreBalanced(const QString& text);

// Links and identifiers.
JX_EXPORT bool isURL(const QString& text);
JX_EXPORT std::optional<QUrl> stringAsValidURL(const QString& text);
JX_EXPORT bool isUUID(const QString& text);

// Paths. A null base answers the path itself; components compare case-sensitively.
JX_EXPORT QString relativePathFromBaseDirPath(const QString& path, const QString& base);
// Nothing (a null string) when either path is not absolute.
JX_EXPORT QString pathRelativeToDirectory(const QString& path, const QString& directory);

// Dates typed in free form: the word "now", dates written in English words anywhere in the text, then the
// locale's date styles, written-out and numeric date patterns (in the locale's day and month order), times
// of day and dates with times, the first reading that takes the whole text winning. Parts a pattern lacks
// come from the current date and time. An invalid time zone means the system's. Not thread-safe by design
// of the callers (controls on the main thread); each thread keeps its own formatter.
JX_EXPORT std::optional<QDateTime> dateValueWithTimeZone_locale(
    const QString& text, const QTimeZone& timeZone, const QLocale& locale);
// With the system's time zone and the user's locale.
JX_EXPORT std::optional<QDateTime> dateValue(const QString& text);

} // namespace JXStringAdditions
