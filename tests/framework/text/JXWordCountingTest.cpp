#include "framework/text/JXWordCounting.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using platform::Range;

namespace platform {
void PrintTo(const Range& range, std::ostream* out)
{
    *out << range.toString().toStdString();
}
} // namespace platform

namespace {

qint64 countAll(const QString& text, bool hyphensSeparately = false)
{
    return JXWordCounting::wordCountForRange(text, Range(0, text.size()), hyphensSeparately);
}

TEST(WordCounting, WordRuleTable)
{
    struct Case {
        const char* text;
        qint64 words;
        qint64 wordsWithHyphensSeparately;
    };
    const Case cases[] = {
        // Hyphens join words only as a single U+002D with a word on each side.
        {"well-known", 1, 2},
        {"a-b-c", 1, 3},
        {"a - b", 2, 2},
        {"a--b", 2, 2},
        {"well\u2014known", 2, 2}, // em dash
        {"well\u2010known", 2, 2}, // Unicode hyphen
        {"-word", 1, 1},
        {"e-mail-", 1, 2},
        {"word-\nnext", 2, 2},
        {"---", 0, 0},
        {"1-2", 1, 2},
        {"co-op's", 1, 2},
        // Apostrophes and full stops inside words, numbers.
        {"can't", 1, 1},
        {"it\u2019s", 1, 1},
        {"U.S.A.", 1, 1},
        {"3.14", 1, 1},
        {"1,000", 1, 1},
        {"12:30", 2, 2},
        {"hello,world", 2, 2},
        {"$100 #tag @name", 3, 3},
        // Letters of any script, marks, scripts without spaces.
        {"na\u00efve cafe\u0301", 2, 2},
        {"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440", 2, 2},
        {"\u6211\u4eec\u662f\u5b66\u751f", 3, 3}, // 我们 是 学生
        {"\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e04\u0e23\u0e31\u0e1a", 2, 2}, // Thai, two words
        // Emoji and flags are no words.
        {"\U0001F44D good \U0001F600", 1, 1},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 0, 0},
        {"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 0, 0},
        {"", 0, 0},
        {" \n\t ", 0, 0},
    };
    for (const Case& testCase : cases) {
        const QString text = QString::fromUtf8(testCase.text);
        EXPECT_EQ(countAll(text), testCase.words) << testCase.text;
        EXPECT_EQ(countAll(text, true), testCase.wordsWithHyphensSeparately) << testCase.text;
    }
}

// Plain ASCII is counted without the segmentation: random texts of the characters that join words or
// stand between them count as they do with a character beyond ASCII after them (counted by segmentation).
TEST(WordCounting, ASCIITextsCountAsTheSegmentationCountsThem)
{
    // Every ASCII character that is no letter or digit, and one rich in the characters that join words.
    const QString alphabets[]
        = {QStringLiteral("aZk09_.':,;-@#$/ \n\t\r!?()\"%&*+<=>[]\\^`{|}~\f\v"), QStringLiteral("abZ019_.',;:- ")};
    QRandomGenerator random(7);
    int differing = 0;
    for (int round = 0; round < 40000 && differing < 10; ++round) {
        const QString& alphabet = alphabets[round % 2];
        QString text;
        const int length = int(random.bounded(1, 16));
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        const qint64 plain = countAll(text);
        const qint64 segmented = countAll(text + QStringLiteral(" \u00e9")) - 1;
        if (plain != segmented) {
            ++differing;
            ADD_FAILURE() << "\"" << text.toStdString() << "\": " << plain << " words, segmented " << segmented;
        }
    }
}

TEST(WordCounting, RangesAreCountedAsTextsOfTheirOwn)
{
    const QString text = QStringLiteral("one two-three four");
    EXPECT_EQ(JXWordCounting::wordCountForRange(text, Range(0, 3), false), 1);
    EXPECT_EQ(JXWordCounting::wordCountForRange(text, Range(2, 6), false), 2); // "e two-" : "e", "two"
    EXPECT_EQ(JXWordCounting::wordCountForRange(text, Range(4, 9), false), 1);
    EXPECT_EQ(JXWordCounting::wordCountForRange(text, Range(10, text.size()), false), 0); // beyond the text
    EXPECT_EQ(JXWordCounting::wordCountForRange(text, Range(text.size(), 0), false), 0);
}

// A long text counted in pieces side by side gives the count of one piece, whatever the cuts meet: words
// joined by hyphens, marks and joiners after white space (no cut there), scripts without spaces, emoji.
TEST(WordCounting, PiecesCountedSideBySideGiveTheWholeTextsCount)
{
    const QStringList fragments {QStringLiteral("well-known"), QStringLiteral("a-b-c"), QStringLiteral("a - b"),
        QStringLiteral("can't"), QStringLiteral("3.14"), QStringLiteral("cafe\u0301"),
        QStringLiteral("\u6211\u4eec\u662f\u5b66\u751f"),
        QStringLiteral("\u0e2a\u0e27\u0e31\u0e2a\u0e14\u0e35\u0e04\u0e23\u0e31\u0e1a"),
        QStringLiteral("\U0001F468\u200D\U0001F469"), QStringLiteral("word-"), QStringLiteral("\u0301mark"),
        QStringLiteral("\u200Djoined"), QStringLiteral("\U0001F1EB\U0001F1F7"), QStringLiteral("U.S.A.")};
    const QStringList separators {QStringLiteral(" "), QStringLiteral("\n"), QStringLiteral("  "), QStringLiteral("\t"),
        QStringLiteral("\r\n"), QStringLiteral("-"), QStringLiteral("\u2029")};
    QString text;
    for (int i = 0; text.size() < 300 * 1024; ++i)
        text += fragments.at(i % fragments.size()) + separators.at((i / 3) % separators.size());
    const Range whole(0, text.size());
    const qint64 expected = JXWordCounting::wordCountInPieces(text, whole, 1);
    EXPECT_GT(expected, 20000);
    for (const int pieces : {2, 3, 4, 7, 16, 64})
        EXPECT_EQ(JXWordCounting::wordCountInPieces(text, whole, pieces), expected) << pieces << " pieces";
    EXPECT_EQ(JXWordCounting::wordCountForRange(text, whole, false), expected);
    // A range that starts and ends inside words.
    const Range inner(5, text.size() - 11);
    EXPECT_EQ(JXWordCounting::wordCountInPieces(text, inner, 5), JXWordCounting::wordCountInPieces(text, inner, 1));
    // No white space at all: one piece, nothing lost.
    const QString unbroken = QStringLiteral("word-").repeated(70000);
    EXPECT_EQ(JXWordCounting::wordCountInPieces(unbroken, Range(0, unbroken.size()), 4), 1);
}

TEST(WordCounting, WordRangeOfAnEditCoversTheWordsAround)
{
    struct Case {
        const char* text;
        Range edit;
        Range expected;
    };
    const Case cases[] = {
        {"well-known fact", Range(5, 0), Range(0, 10)}, // inside a hyphen chain: the whole chain
        {"a-b-c d", Range(6, 1), Range(0, 7)}, // the word before, across the space, with its chain
        {"alpha, beta", Range(5, 2), Range(0, 11)}, // across punctuation on both sides
        {"one   two", Range(4, 1), Range(0, 9)},
        {"start", Range(0, 0), Range(0, 5)},
        {"end", Range(3, 0), Range(0, 3)},
        {"--- x", Range(1, 0), Range(1, 4)}, // no word before: the edit's own start
        {"", Range(0, 0), Range(0, 0)},
    };
    for (const Case& testCase : cases) {
        const QString text = QString::fromUtf8(testCase.text);
        EXPECT_EQ(JXWordCounting::wordRangeForCharRange(text, testCase.edit, false), testCase.expected)
            << testCase.text;
    }
    // With hyphens counted separately: from the word start at or before the edit to the next word start.
    EXPECT_EQ(JXWordCounting::wordRangeForCharRange(QStringLiteral("well-known fact"), Range(7, 0), true), Range(5, 6));
}

} // namespace
