/*
 * Checks how two texts are compared for containment at four levels: whole texts, paragraphs, words
 * and single characters. In each call the first text is the receiver, the one asked whether it
 * holds the second. No state passes between the tests, and failing table rows print their name or
 * their texts.
 */
#include "framework/foundation/JXStringComparisons.h"

#include <gtest/gtest.h>

using namespace JXStringComparisons;

namespace {

struct ContainmentCase {
    const char* name;
    QString receiver;
    QString other;
    // 2 means the receiver holds the other text, 3 that the other text holds the receiver, and 0
    // that neither does. Two empty texts give 2, so an empty argument counts before an empty
    // receiver.
    int expected;
};

// A paragraph of exactly the given length made of numbered words.
QString paragraphOfLength(qsizetype length)
{
    QString text;
    // The loop runs past the wanted length and left() cuts the surplus, so the last word may be a
    // fragment: for 90 the text grows to 95 characters and ends in "wo" after the cut.
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    return text.left(length);
}

} // namespace

TEST(JXStringComparisons, ContainmentOfOneVersionInTheOther)
{
    const QString story = QStringLiteral("The night was dark.\nShe opened the door slowly.\nNobody was there.");
    const QString sixNewParagraphs = QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix");
    // The rows with an added paragraph list the story's paragraphs in reverse, so paragraph order
    // does not count. With six new paragraphs against one, each side still has something the other
    // lacks, hence 0.
    const ContainmentCase cases[] = {
        {"empty argument", story, QString(), 2},
        {"empty receiver", QString(), story, 3},
        {"both empty", QString(), QString(), 2},
        {"argument is a substring", story, QStringLiteral("She opened the door"), 2},
        {"receiver is a substring", QStringLiteral("Nobody was there."), story, 3},
        {"only a blank paragraph differs", story,
            QStringLiteral("The night was dark.\n  \t\nShe opened the door slowly.\nNobody was there."), 2},
        {"receiver adds a paragraph", story + QStringLiteral("\nA cat walked in."),
            QStringLiteral("Nobody was there.\nThe night was dark."), 2},
        {"argument adds a paragraph", QStringLiteral("Nobody was there.\nThe night was dark."),
            story + QStringLiteral("\nA cat walked in."), 3},
        {"six new paragraphs against one", sixNewParagraphs + QStringLiteral("\nshared"),
            QStringLiteral("shared\nseven"), 0},
        {"a lightly edited paragraph is contained",
            QStringLiteral("She opened the heavy door very slowly.\nNobody was there."),
            QStringLiteral("She opened the door slowly.\nNobody was there."), 2},
        {"the argument holds the edited paragraph", QStringLiteral("She opened the door slowly.\nNobody was there."),
            QStringLiteral("She opened the heavy door very slowly.\nNobody was there."), 3},
        {"really diverged", QStringLiteral("She opened the door slowly.\nNobody."),
            QStringLiteral("He closed a window at once.\nNobody."), 0},
    };
    for (const ContainmentCase& c : cases)
        EXPECT_EQ(containmentResultForString(c.receiver, c.other), c.expected) << c.name;
}

TEST(JXStringComparisons, FuzzyParagraphContainmentLimits)
{
    // Four words of the shorter paragraph all found in order: a long paragraph refuses at once, a shorter
    // one goes on to the character test.
    const QString fourWords = QStringLiteral("word1 word2 word3 word4");
    EXPECT_FALSE(jxParagraphContainsParagraph(paragraphOfLength(120), fourWords));
    // This call and the one above find the same words and differ only in length, so they place the
    // limit between 90 and 120 characters without fixing its exact value.
    EXPECT_TRUE(jxParagraphContainsParagraph(paragraphOfLength(90), fourWords));
    EXPECT_TRUE(jxParagraphContainsParagraph(
        QStringLiteral("alpha beta gamma delta epsilon"), QStringLiteral("alpha beta gamma delta epsilo")));

    // Not shorter, more than two words missing, or too many gaps.
    EXPECT_FALSE(jxParagraphContainsParagraph(QStringLiteral("same size"), QStringLiteral("size same")));
    // nine, ten and eleven are absent from the longer text, which makes three missing words.
    EXPECT_FALSE(jxParagraphContainsParagraph(
        QStringLiteral("one two three four five six seven"), QStringLiteral("one nine ten eleven")));
    // All eight letters occur in order, but a digit stands before each one after the first, which
    // makes seven gaps.
    EXPECT_FALSE(jxParagraphContainsParagraph(QStringLiteral("a1b2c3d4e5f6g7h8"), QStringLiteral("abcdefgh")));
}

TEST(JXStringComparisons, CharactersInOrderWithTheirGaps)
{
    struct Case {
        const char* receiver;
        const char* other;
        bool found;
        // Counts jumps, not skipped characters: for "ca" in "abc" the step over a and b to reach c
        // is one. A jump before the first match counts too, so "bc" in "abcde" gives 1. The count
        // is also reported when the search fails.
        qsizetype gaps;
    };
    const Case cases[] = {
        {"abcde", "ace", true, 2},
        {"abcde", "abc", true, 0},
        {"abcde", "bc", true, 1},
        {"abc", "ca", false, 1},
        {"abc", "", true, 0},
        {"ab", "abc", false, 0},
        {"xaxbxc", "abd", false, 2},
    };
    for (const Case& c : cases) {
        // Starts at -1, which no row expects, so a call that leaves the count unwritten fails even
        // where 0 is wanted.
        qsizetype gaps = -1;
        EXPECT_EQ(containsAllCharactersInOrderInString_numberNonConsecutive(
                      QString::fromUtf8(c.receiver), QString::fromUtf8(c.other), &gaps),
            c.found)
            << c.receiver << " / " << c.other;
        EXPECT_EQ(gaps, c.gaps) << c.receiver << " / " << c.other;
        EXPECT_EQ(
            containsAllCharactersInOrderInString(QString::fromUtf8(c.receiver), QString::fromUtf8(c.other)), c.found);
    }
}

TEST(JXStringComparisons, WordsAreMatchedLiterallyAsWholeWordsInOrder)
{
    struct Case {
        const char* name;
        QString receiver;
        QString other;
        qsizetype matched;
        // The words of the second text, found or not; "3.5", "e.g" and "C++" count as one word
        // each.
        qsizetype words;
    };
    const Case cases[] = {
        {"in order", QStringLiteral("the quick brown fox"), QStringLiteral("quick fox"), 2, 2},
        {"out of order counts once", QStringLiteral("fox then quick"), QStringLiteral("quick fox"), 1, 2},
        {"case matters", QStringLiteral("The Fox"), QStringLiteral("the fox"), 0, 2},
        {"part of a word is no match", QStringLiteral("foxes"), QStringLiteral("fox"), 0, 1},
        // A dot stands for itself: "3.5" is not "345", "e.g" is not "egg".
        {"decimal number", QStringLiteral("version 345 and 3x5"), QStringLiteral("3.5"), 0, 1},
        {"decimal number found", QStringLiteral("version 3.5"), QStringLiteral("3.5"), 1, 1},
        {"abbreviation", QStringLiteral("an egg"), QStringLiteral("e.g"), 0, 1},
        {"plus signs", QStringLiteral("I write CC"), QStringLiteral("C++"), 0, 1},
        {"plus signs found", QStringLiteral("I write C++ daily"), QStringLiteral("C++"), 1, 1},
        // Boundaries are Unicode ones: a letter beyond ASCII continues the word.
        {"letters beyond ASCII", QStringLiteral("Xüber straße"), QStringLiteral("über aße"), 0, 2},
        {"letters beyond ASCII found", QStringLiteral("Xüber über"), QStringLiteral("über"), 1, 1},
    };
    for (const Case& c : cases) {
        qsizetype words = -1;
        EXPECT_EQ(numberOfMatchingWordsInOrderWithString_stringWordCount(c.receiver, c.other, &words), c.matched)
            << c.name;
        EXPECT_EQ(words, c.words) << c.name;
    }
    // A paragraph whose version number changed is a different paragraph.
    EXPECT_EQ(containmentResultForString(QStringLiteral("Install version 345 of the tool today."),
                  QStringLiteral("Install version 3.5 of the tool.")),
        0);
}
