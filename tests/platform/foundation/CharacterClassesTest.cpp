/*
 * Table-driven checks of how single code points are classed and how UTF-16 text is cut into
 * paragraphs and lines. The class table feeds one code point to each classifier, so a row also
 * states which classes the character must stay out of. The range tests use UTF-16 offsets, with a
 * range as location and length, and tell a paragraph with its terminator from its contents alone.
 * Line breaking is checked apart from paragraph breaking, since fewer characters end a paragraph
 * than count as newlines.
 */
#include "platform/foundation/CharacterClasses.h"

#include <QList>
#include <gtest/gtest.h>

using platform::Range;

TEST(CharacterClasses, TableOfClasses)
{
    // Whitespace and newline exclude each other in these rows. Alphanumeric is wider than letter
    // plus digit: ½ is alphanumeric but neither of the two, and a combining mark counts as a
    // letter.
    struct Case {
        char32_t c;
        bool whitespace, newline, alphanumeric, letter, digit, punctuation;
    };
    const Case cases[] = {
        {U' ', true, false, false, false, false, false}, {U'\t', true, false, false, false, false, false},
        {0x00A0, true, false, false, false, false, false}, // no-break space is Zs
        {0x3000, true, false, false, false, false, false}, // ideographic space
        {U'\n', false, true, false, false, false, false}, {U'\v', false, true, false, false, false, false},
        {U'\f', false, true, false, false, false, false}, // form feed is a newline
        {U'\r', false, true, false, false, false, false}, {0x0085, false, true, false, false, false, false},
        {0x2028, false, true, false, false, false, false}, {0x2029, false, true, false, false, false, false},
        {U'a', false, false, true, true, false, false},
        {0x0301, false, false, true, true, false, false}, // combining acute accent is M
        {U'7', false, false, true, false, true, false}, {0x00BD, false, false, true, false, false, false}, // ½ is No
        {0x0663, false, false, true, false, true, false}, // Arabic-Indic three
        {U'.', false, false, false, false, false, true}, {0x2014, false, false, false, false, false, true}, // em dash
        {0x00AB, false, false, false, false, false, true}, // «
        {U'$', false, false, false, false, false, false}, // Sc, not punctuation
        {0x1F600, false, false, false, false, false, false}, // emoji
        {0x20000, false, false, true, true, false, false}, // CJK extension B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "U+" << unsigned(c.c));
        EXPECT_EQ(platform::isWhitespace(c.c), c.whitespace);
        EXPECT_EQ(platform::isNewline(c.c), c.newline);
        // The combined class has no column of its own; it must equal the union of the other two
        // for each row.
        EXPECT_EQ(platform::isWhitespaceOrNewline(c.c), c.whitespace || c.newline);
        EXPECT_EQ(platform::isAlphanumeric(c.c), c.alphanumeric);
        EXPECT_EQ(platform::isLetter(c.c), c.letter);
        EXPECT_EQ(platform::isDecimalDigit(c.c), c.digit);
        EXPECT_EQ(platform::isPunctuation(c.c), c.punctuation);
    }
}

TEST(CharacterClasses, CodePointsAcrossSurrogates)
{
    // The emoji takes two UTF-16 units, D83D at index 1 and DE00 at index 2, so the text has four
    // units. Reading at 1 joins the pair and reports 2 units; a caller that steps by the reported
    // count lands on the b at 3.
    const QString text = QStringLiteral("a\U0001F600b");
    qsizetype units = 0;
    EXPECT_EQ(platform::codePointAt(text, 1, &units), char32_t(0x1F600));
    EXPECT_EQ(units, 2);
    EXPECT_EQ(platform::codePointAt(text, 2, &units), char32_t(0xDE00)); // a lone low surrogate answers itself
    EXPECT_EQ(units, 1);
}

TEST(CharacterClasses, ParagraphRangesFollowLfCrCrlfAndParagraphSeparator)
{
    // The paragraph range includes its terminator, while contentsEnd is the offset just before it.
    // For "one\ntwo\nthree" and the range {0, 5}, the range reaches into "two", so the paragraphs
    // cover {0, 8} and the contents end at 7.
    struct Case {
        QString text;
        Range range;
        Range paragraph;
        qsizetype contentsEnd;
    };
    const Case cases[] = {
        {QStringLiteral("one\ntwo\nthree"), {5, 0}, {4, 4}, 7},
        {QStringLiteral("one\ntwo\nthree"), {0, 5}, {0, 8}, 7},
        {QStringLiteral("one\r\ntwo"), {1, 0}, {0, 5}, 3},
        {QStringLiteral("one\r\ntwo"), {0, 5}, {0, 5}, 3}, // a range ending after CRLF stays in one paragraph
        {QStringLiteral("one\rtwo"), {5, 0}, {4, 3}, 7},
        {QStringLiteral("one\u2029two"), {5, 0}, {4, 3}, 7},
        {QStringLiteral("one\u2028two"), {5, 0}, {0, 7}, 7}, // a line separator does not end a paragraph
        {QStringLiteral("one\u0085two"), {5, 0}, {0, 7}, 7},
        {QStringLiteral("abc\n"), {4, 0}, {4, 0}, 4}, // after the last terminator: the empty last paragraph
        {QStringLiteral("abc\n"), {3, 0}, {0, 4}, 3},
        {QString(), {0, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + c.range.toString().toStdString());
        EXPECT_EQ(platform::paragraphRange(c.text, c.range), c.paragraph);
        EXPECT_EQ(platform::paragraphBounds(c.text, c.range).contentsEnd, c.contentsEnd);
    }
    // The same text and position gave the whole {0, 7} as a paragraph above; only the line range
    // stops at U+2028.
    EXPECT_EQ(platform::lineRange(QStringLiteral("one\u2028two"), {5, 0}), Range(4, 3));
}

TEST(CharacterClasses, ParagraphContentRanges)
{
    // Empty text still has one empty paragraph, so the list has an entry even here.
    EXPECT_EQ(platform::paragraphContentRanges(QString()), QList<Range>({{0, 0}}));
    // Terminators are left out of these ranges, and CRLF counts as one: "a" is {0, 1}, "bc" starts
    // at 3, and the closing line feed leaves an empty paragraph at 6, the text's length.
    EXPECT_EQ(platform::paragraphContentRanges(QStringLiteral("a\r\nbc\n")), QList<Range>({{0, 1}, {3, 2}, {6, 0}}));
    EXPECT_EQ(platform::paragraphContentRanges(QStringLiteral("\n\n")), QList<Range>({{0, 0}, {1, 0}, {2, 0}}));
}
