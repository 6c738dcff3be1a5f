/*
 * Pins down the string helpers mostly through tables of input and expected result, walked by one
 * loop that names the failing input. Ranges are a location and a length in UTF-16 units, with a
 * separate notFound value for no match. The helpers return new strings, except for the mutable
 * ones, which change their argument in place. Only the shell quoting test needs an outside
 * program; the rest works in memory.
 */
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXMutableStringAdditions.h"

#include "support/ExternalTool.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::CharacterSet;
using platform::Range;
namespace SA = JXStringAdditions;
namespace MSA = JXMutableStringAdditions;

namespace {
// Lets invisible and typographic characters be written as escapes. The text is read up to its
// terminating zero.
QString u16(const char16_t* text)
{
    return QString::fromUtf16(text);
}
} // namespace

TEST(JXStringAdditions, CharacterTests)
{
    struct Case {
        QString text;
        bool nonAlphanumeric, whitespaceOrNewlines, newlines, whitespacePrefix, whitespaceSuffix, onlyWhitespace;
    };
    // An empty string fails every test but the last, which holds because no character contradicts
    // it. An accented letter counts as alphanumeric, and the line separator U+2028 counts as both
    // newline and whitespace.
    const Case cases[] = {
        {QString(), false, false, false, false, false, true},
        {QStringLiteral("abc"), false, false, false, false, false, false},
        {QStringLiteral("é2"), false, false, false, false, false, false},
        {QStringLiteral(" a"), true, true, false, true, false, false},
        {QStringLiteral("a\t"), true, true, false, false, true, false},
        {QStringLiteral("a\nb"), true, true, true, false, false, false},
        {u16(u"\u2028"), true, true, true, true, true, true},
        {QStringLiteral(" \t\r\n"), true, true, true, true, true, true},
        {QStringLiteral("a-b"), true, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SA::containsNonAlphaNumericCharacters(c.text), c.nonAlphanumeric);
        EXPECT_EQ(SA::containsWhitespaceOrNewlines(c.text), c.whitespaceOrNewlines);
        EXPECT_EQ(SA::containsNewlines(c.text), c.newlines);
        EXPECT_EQ(SA::hasWhitespacePrefix(c.text), c.whitespacePrefix);
        EXPECT_EQ(SA::hasWhitespaceSuffix(c.text), c.whitespaceSuffix);
        EXPECT_EQ(SA::containsOnlyWhitespace(c.text), c.onlyWhitespace);
    }
    EXPECT_TRUE(SA::isEmptyString(QString()));
    // A null string and an empty one are treated alike, though Qt can tell them apart.
    EXPECT_TRUE(SA::isEmptyString(QStringLiteral("")));
    EXPECT_FALSE(SA::isEmptyString(QStringLiteral(" ")));
    EXPECT_EQ(SA::stringWithUnichar(u'x'), QStringLiteral("x"));
}

TEST(JXStringAdditions, EnclosingAndTrimmedRanges)
{
    const CharacterSet spaces = CharacterSet::whitespace();
    const QString text = QStringLiteral("a bc d");
    // The range must have a character of the set directly on both sides. "bc" at {2, 2} has spaces
    // at 1 and 4; a range touching either end of the text has no neighbour there and fails.
    EXPECT_TRUE(SA::hasCharactersFromSet_enclosingRange(text, spaces, {2, 2}));
    EXPECT_FALSE(SA::hasCharactersFromSet_enclosingRange(text, spaces, {0, 1})); // at location 0
    EXPECT_FALSE(SA::hasCharactersFromSet_enclosingRange(text, spaces, {5, 1})); // reaches the end
    EXPECT_FALSE(SA::hasCharactersFromSet_enclosingRange(text, spaces, {2, 1})); // "c" follows

    const QString padded = QStringLiteral("x   y  z ");
    // A range of nothing but spaces comes back unchanged from trimming, whereas the emphasis range
    // reports notFound, so there is nothing to put marks around.
    EXPECT_EQ(SA::rangeByTrimmingCharactersFromSet_aroundRange(padded, spaces, {1, 3}), Range(1, 3));
    EXPECT_EQ(SA::markupEmphasisRangeForRange(padded, {1, 3}), Range::notFound());
    // The range covers offsets 1 to 7. Trimming skips the spaces at 1 to 3 and stops at the z at
    // 7, which leaves 4 to 7; the spaces between y and z stay.
    EXPECT_EQ(SA::rangeByTrimmingCharactersFromSet_aroundRange(padded, spaces, {1, 7}), Range(4, 4));
    // Line breaks and tabs are trimmed here too: "ab c" starts at 2 and is 4 long.
    EXPECT_EQ(SA::markupEmphasisRangeForRange(QStringLiteral(" \nab c\t"), {0, 7}), Range(2, 4));
}

TEST(JXStringAdditions, CleaningAndCase)
{
    // A form feed on its own draws nothing, but inside text it becomes a line feed. The attachment
    // character U+FFFC is dropped without a replacement.
    EXPECT_EQ(SA::drawingString(QStringLiteral("\f")), QString());
    EXPECT_EQ(SA::drawingString(QStringLiteral("a\fb")), QStringLiteral("a\nb"));
    EXPECT_EQ(SA::drawingString(u16(u"a\uFFFCb")), QStringLiteral("ab"));
    EXPECT_EQ(SA::drawingString(QStringLiteral("--")), QString());

    EXPECT_EQ(SA::stringByStrippingCharactersFromSet(QStringLiteral("a-b_c"), CharacterSet::punctuation()),
        QStringLiteral("abc"));
    // Some characters grow: ß gives "ss" and the ligature ﬁ gives "fi". Punctuation goes, while
    // spaces and digits stay.
    EXPECT_EQ(SA::stringWithoutAccentsAndSpecialCharacters(QStringLiteral("Straße café, naïve! ﬁ 42")),
        QStringLiteral("Strasse cafe naive fi 42"));

    // The first word is put in lower case and a letter after a separator in upper case, so "-a"
    // gives "A". Two spaces in a row act as one separator, and a trailing one simply disappears.
    const std::pair<QString, QString> jammed[] = {
        {QStringLiteral("Hello big-world"), QStringLiteral("helloBigWorld")},
        {QStringLiteral("-a"), QStringLiteral("A")},
        {QStringLiteral("a-"), QStringLiteral("a")},
        {QStringLiteral("x  y"), QStringLiteral("xY")},
    };
    for (const auto& [input, expected] : jammed)
        EXPECT_EQ(SA::stringWithWordsJammedTogether(input), expected) << input.toStdString();

    struct CaseMatch {
        QString receiver, model, expected;
    };
    // A model all in capitals makes everything capital, and one with several capitalised words
    // capitalises each word. A single capitalised word raises only the first letter, so "Smith"
    // turns "the old mill" into "The old mill". Models in lower or irregular case change nothing,
    // nor does a receiver without letters.
    const CaseMatch matches[] = {
        {QStringLiteral("the mill"), QStringLiteral("ABC"), QStringLiteral("THE MILL")},
        {QStringLiteral("the mill"), QStringLiteral("abc"), QStringLiteral("the mill")},
        {QStringLiteral("the mill"), QStringLiteral("Old Mill"), QStringLiteral("The Mill")},
        {QStringLiteral("the mill"), QStringLiteral("Smith"), QStringLiteral("The mill")},
        {QStringLiteral("the mill"), QStringLiteral("sMITH"), QStringLiteral("the mill")},
        {QStringLiteral("the old mill"), QStringLiteral("Smith"), QStringLiteral("The old mill")},
        {QStringLiteral("mill"), QStringLiteral("Smith"), QStringLiteral("Mill")},
        {QStringLiteral("---"), QStringLiteral("ABC"), QStringLiteral("---")},
        {QStringLiteral("x"), QStringLiteral("sMith"), QStringLiteral("x")},
    };
    for (const CaseMatch& c : matches)
        EXPECT_EQ(SA::stringByMatchingCaseOfString(c.receiver, c.model), c.expected) << c.model.toStdString();
}

TEST(JXStringAdditions, InPlaceWhitespaceAndTrimming)
{
    // A CR LF pair becomes one space, not two. Runs of three and of four spaces both shrink to
    // two, so a double space survives.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a\tb"), QStringLiteral("a b")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a    b"), QStringLiteral("a  b")},
        {QStringLiteral("a   b"), QStringLiteral("a  b")},
        {u16(u"a\u2029b"), QStringLiteral("a b")},
    };
    for (const auto& [input, expected] : cases) {
        // Works on a copy, because the call changes its argument and the message still needs the
        // input.
        QString text = input;
        MSA::replaceWhitespaceWithSpaces(text);
        EXPECT_EQ(text, expected) << input.toStdString();
    }

    QString onlySet = QStringLiteral("--__--");
    // Trimming from both ends must stop cleanly when every character belongs to the set.
    MSA::trimCharactersInSet(onlySet, CharacterSet::punctuation());
    EXPECT_TRUE(onlySet.isEmpty());
    QString padded = QStringLiteral(" \n a b \t");
    MSA::trimWhitespace(padded);
    EXPECT_EQ(padded, QStringLiteral("a b"));
}

TEST(JXStringAdditions, CSVFields)
{
    // An empty field is written as a pair of quotes. A separator, a quote or a line break inside
    // the text calls for quoting, with inner quotes doubled; a line break at the very end does
    // not.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("\"\"")},
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("a\n"), QStringLiteral("a\n")},
        {QStringLiteral("a\nb"), QStringLiteral("\"a\nb\"")},
        {QStringLiteral("a\r\nb"), QStringLiteral("\"a\r\nb\"")},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(SA::validCSVString(input), expected) << input.toStdString();
    // The semicolon is what calls for the quotes here, being the separator passed in.
    EXPECT_EQ(
        SA::validCSVStringWithSeparator(QStringLiteral("a;b,c"), QStringLiteral(";")), QStringLiteral("\"a;b,c\""));
}

TEST(JXStringAdditions, CommandLineStringsRoundTripThroughTheShell)
{
    REQUIRE_TOOL("bash");
    // Bash itself is the judge: each value is quoted, run through a real command line and compared
    // with what comes out. The values cover quotes, substitutions, line breaks, globs, outer
    // spaces and a leading hyphen.
    const QString awkward[] = {
        QString(),
        QStringLiteral("Draft2"),
        QStringLiteral("My Novel.md"),
        QStringLiteral("Tom's \"big\" draft"),
        QStringLiteral("$(touch /tmp/plm-never) `id` $HOME"),
        QStringLiteral("line one\nline two"),
        QStringLiteral("'"),
        QStringLiteral("''\\'"),
        QStringLiteral("-n"),
        QStringLiteral("a;b|c&d>e<f*?[x]~{1,2}!#"),
        QStringLiteral("Ünïcødé – 日本語"),
        QStringLiteral("  leading and trailing  "),
    };
    for (const QString& value : awkward) {
        const QString quoted = SA::validCommandLineString(value);
        // The quoted form is pasted into a command line, as the compile's post-processing does.
        const QString script = QStringLiteral("printf %s ") + quoted;
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("bash"), {QStringLiteral("-c"), script});
        // Without a clean exit the output below would say nothing about the quoting.
        ASSERT_EQ(result.exitCode, 0) << quoted.toStdString();
        EXPECT_EQ(QString::fromUtf8(result.standardOutput), value) << quoted.toStdString();
        // It stays one argument.
        const testtools::ToolResult count = testtools::runTool(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("set -- ") + quoted + QStringLiteral("; printf %s $#")});
        // An empty value left unquoted would count as 0, and one split at its spaces as more than
        // 1. The "--" after set keeps "-n" from being taken as an option.
        EXPECT_EQ(count.standardOutput, QByteArray("1")) << quoted.toStdString();
    }
    // A plain word stays bare. An empty string needs its two quotes, or the argument would vanish
    // from the command.
    EXPECT_EQ(SA::validCommandLineString(QStringLiteral("Draft2")), QStringLiteral("Draft2"));
    EXPECT_EQ(SA::validCommandLineString(QString()), QStringLiteral("''"));
    EXPECT_EQ(SA::validCommandLineString(QStringLiteral("My Novel.md")), QStringLiteral("'My Novel.md'"));
}

TEST(JXStringAdditions, ImageFileNamesAndBOM)
{
    // Only the last dot survives, as the start of the extension, so "ré-sumé_2.tar.gz" loses its
    // first one. Accented letters, hyphens and underscores are kept, spaces and brackets go, and a
    // name with nothing left becomes "image".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("My Photo (1).JPG"), QStringLiteral("MyPhoto1.JPG")},
        {QStringLiteral("???.png"), QStringLiteral("image.png")},
        {QStringLiteral("a b"), QStringLiteral("ab")},
        {QStringLiteral("ré-sumé_2.tar.gz"), QStringLiteral("ré-sumé_2tar.gz")},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(SA::validMultiMarkdownImageFilename(input), expected) << input.toStdString();
    EXPECT_EQ(SA::stringWithBOM(QStringLiteral("a")), QChar(0xFEFF) + QStringLiteral("a"));
}

TEST(JXStringAdditions, ParagraphsAndLines)
{
    struct Case {
        QString text;
        QStringList paragraphs;
        qsizetype paragraphCount, lineCount;
    };
    // The three results differ on purpose. "a\n\nb" splits into three paragraphs, but the count
    // leaves out the blank one and gives 2, with 3 lines. U+2028 starts a new line but no new
    // paragraph. A final line break opens neither, and CR LF counts as one break.
    const Case cases[] = {
        {QString(), {}, 0, 0},
        {QStringLiteral("a\n\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}, 2, 3},
        {QStringLiteral("a\n"), {QStringLiteral("a")}, 1, 1},
        {u16(u"a\u2028b"), {u16(u"a\u2028b")}, 1, 2},
        {QStringLiteral("  \n \t"), {QStringLiteral("  "), QStringLiteral(" \t")}, 0, 2},
        {QStringLiteral("a\r\nb\rc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(SA::componentParagraphs(c.text), c.paragraphs);
        EXPECT_EQ(SA::paragraphCount(c.text), c.paragraphCount);
        EXPECT_EQ(SA::lineCount(c.text), c.lineCount);
    }
    // The break at the end is dropped rather than replaced, so no separator trails the result.
    EXPECT_EQ(SA::stringByReplacingLineBreakCharactersWithString(QStringLiteral("a\r\nb\n"), QStringLiteral(" / ")),
        QStringLiteral("a / b"));
    EXPECT_EQ(SA::stringByReplacingLineSeparatorsWithLineFeeds(u16(u"a\u2028b")), QStringLiteral("a\nb"));
    EXPECT_EQ(SA::stringByReplacingLineFeedsWithLineSeparators(QStringLiteral("a\nb")), u16(u"a\u2028b"));

    // The range takes in both characters of the CR LF pair, so cutting it out leaves no stray line
    // feed.
    EXPECT_EQ(SA::rangeOfFirstLineBreakCharacter(QStringLiteral("ab\r\nc")), Range(2, 2));
    EXPECT_EQ(SA::rangeOfFirstLineBreakCharacter(QStringLiteral("abc")), Range::notFound());
    EXPECT_EQ(SA::firstLine(QStringLiteral("one\ntwo")), QStringLiteral("one"));
    EXPECT_EQ(SA::firstLine(QString()), QString());
    // The limit applies to the text alone: the three dots come on top, giving six characters for a
    // limit of 3. Text of exactly the limit is left whole.
    EXPECT_EQ(SA::firstLineTruncatedToLength(QStringLiteral("abcdef"), 3), QStringLiteral("abc..."));
    EXPECT_EQ(SA::firstLineTruncatedToLength(QStringLiteral("abc"), 3), QStringLiteral("abc"));
}

TEST(JXStringAdditions, TitlesAndWordEnds)
{
    EXPECT_EQ(SA::titleStringFromString(QString()), QString());
    const QString longText(150, u'x');
    // The default limit is 100 characters, so the longest shortened title has 103.
    EXPECT_EQ(SA::titleStringFromString(longText), QString(100, u'x') + QStringLiteral("..."));
    // Only the line feed ends the title here; the carriage return before it stays in.
    EXPECT_EQ(SA::titleStringFromString(QStringLiteral("a\rb\nc")), QStringLiteral("a\rb"));
    EXPECT_EQ(SA::titleStringFromString_maxLength(QStringLiteral("abcd"), 4), QStringLiteral("abcd"));

    struct Case {
        qsizetype index;
        QString expected;
    };
    const QString text = QStringLiteral("Hello world, again");
    // Index 5 is the space right after "Hello", where the word has already ended, so nothing is
    // added. Index 6 runs to the end of "world" and leaves the comma out. Index 12 is the space
    // after the comma and runs on through "again". An index past the end gives the whole text.
    const Case cases[] = {
        {3, QStringLiteral("Hello")},
        {5, QStringLiteral("Hello")},
        {6, QStringLiteral("Hello world")},
        {12, QStringLiteral("Hello world, again")},
        {40, text},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SA::substringToEndOfWordAfterIndex(text, c.index), c.expected) << c.index;
}

TEST(JXStringAdditions, QuoteTolerantSearch)
{
    const QString curly = u16(u"don\u2019t");
    // A query with straight quotes, or an empty one, may match loosely; typing a curly quote asks
    // for exactly that character.
    EXPECT_TRUE(SA::shouldUseLoosePunctuationForFind(QString()));
    EXPECT_TRUE(SA::shouldUseLoosePunctuationForFind(QStringLiteral("don't")));
    EXPECT_FALSE(SA::shouldUseLoosePunctuationForFind(curly));
    EXPECT_EQ(SA::stringWithLoosePunctuation(u16(u"\u2018a\u2019 \u201Cb\u201D")), QStringLiteral("'a' \"b\""));

    const QString text = QStringLiteral("I ") + curly + QStringLiteral(" know");
    // The straight apostrophe in the query matches the curly one in the text, and the range counts
    // in the text searched.
    EXPECT_EQ(SA::rangeOfString_options_loosePunctuation(text, QStringLiteral("don't"), 0, true), Range(2, 5));
    // Loose matching makes quotes equal to each other but does not skip them.
    EXPECT_EQ(SA::rangeOfString_options_loosePunctuation(text, QStringLiteral("dont"), 0, true), Range::notFound());
    EXPECT_EQ(SA::rangeOfString_options_loosePunctuation(
                  QStringLiteral("don't"), curly, 0, SA::shouldUseLoosePunctuationForFind(curly)),
        Range::notFound());
    EXPECT_EQ(SA::rangeOfString_options_loosePunctuation(
                  text, QStringLiteral("DON'T"), platform::CaseInsensitiveSearch, true),
        Range(2, 5));

    // The accent is in the query and missing from the text. With diacritics ignored, "cafe’s" is
    // found at 4 with length 6; without that, the loose quote alone is not enough.
    const QString cafe = u16(u"the cafe\u2019s door");
    EXPECT_EQ(SA::rangeOfString_options_range_loosePunctuation_ignoreDiacritics(
                  cafe, QStringLiteral("café's"), 0, Range(0, cafe.size()), true, true),
        Range(4, 6));
    EXPECT_EQ(SA::rangeOfString_options_range_loosePunctuation_ignoreDiacritics(
                  cafe, QStringLiteral("café's"), 0, Range(0, cafe.size()), true, false),
        Range::notFound());
}

TEST(JXStringAdditions, QuoteTolerantSearchInLongTexts)
{
    QString text(12000, u'-');
    // The matches sit where a search could lose them: at the very start, across offset 4096 (4093
    // to 4097), and on the last five characters, 11995 to 11999.
    const qsizetype places[] = {0, 4093, 4200, 11995};
    // Five characters replace five, so the text keeps its length and the later places stay valid.
    for (qsizetype place : places)
        text.replace(place, 5, u16(u"don\u2019t"));
    QList<Range> found;
    // Each search begins where the last match ended. After the match at 11995 the range is {12000,
    // 0}, and the search must answer notFound for it, or the loop would not end.
    for (qsizetype at = 0;;) {
        const Range match = SA::rangeOfString_options_range_loosePunctuation(
            text, QStringLiteral("DON'T"), platform::CaseInsensitiveSearch, {at, text.size() - at}, true);
        if (match.isNotFound())
            break;
        found.append(match);
        at = match.max();
    }
    EXPECT_EQ(found, (QList<Range> {{0, 5}, {4093, 5}, {4200, 5}, {11995, 5}}));
    // The range stops one short of the end and cuts the last match off, so the search backwards
    // must settle on the one at 4200.
    EXPECT_EQ(SA::rangeOfString_options_range_loosePunctuation(
                  text, QStringLiteral("don't"), platform::BackwardsSearch, {0, 11999}, true),
        Range(4200, 5));
}

TEST(JXStringAdditions, CountingAndBalance)
{
    // Matches do not overlap: "aa" is counted at 0 and 2 but not at 1.
    EXPECT_EQ(SA::numberOfOccurrencesOfSubstring_options(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(SA::numberOfOccurrencesOfSubstring_options(
                  QStringLiteral("aA"), QStringLiteral("A"), platform::CaseInsensitiveSearch),
        2);
    // An empty substring counts as absent, although it could be said to occur at every position.
    EXPECT_EQ(SA::numberOfOccurrencesOfSubstring_options(QStringLiteral("abc"), QString()), 0);

    // Straight quotes open and close with the same character, so three of them cannot pair up.
    // Curly ones are told apart: one opening mark against two closing ones is out of balance.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("(a) [b]"), true},
        {QStringLiteral("(a"), false},
        {QStringLiteral("\"a\" \""), false},
        {QStringLiteral("no marks"), true},
        {QStringLiteral("a)"), true}, // no opening mark at all
        {u16(u"\u2018it\u2019s\u2019"), false}, // a typographic apostrophe closes a quote
        {u16(u"\u201Cq\u201D {x}"), true},
    };
    for (const auto& [text, balanced] : cases)
        EXPECT_EQ(SA::allOpeningMarksAreBalanced(text), balanced) << text.toStdString();
}
