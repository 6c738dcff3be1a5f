/*
 * Checks how text is cut into words, sentences, lines, paragraphs and composed characters, and how
 * word navigation and double clicks use those cuts. The enumeration tests go through a helper that
 * collects two texts for each piece: the piece itself and the enclosing range, which also takes in
 * the separators around it. The tests work on literal strings and share no state. Offsets are
 * UTF-16 positions, and ranges are a location and a length.
 */
#include "platform/text/TextBoundaries.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Pieces {
    QStringList substrings;
    QStringList enclosings;
};

// A range that is not found, the default, stands for the whole text. Pieces are listed in the
// order they are visited, so with reverse the last one comes first.
Pieces piecesOf(const QString& text, TextUnit unit, Range range = Range::notFound(), bool reverse = false)
{
    if (range.isNotFound())
        range = Range(0, text.size());
    Pieces pieces;
    enumerateSubstrings(
        text, range, unit,
        [&](Range substring, Range enclosing, bool&) {
            pieces.substrings.append(text.mid(substring.location, substring.length));
            pieces.enclosings.append(text.mid(enclosing.location, enclosing.length));
        },
        reverse);
    return pieces;
}

// Makes one string of the list so that a failure prints readably. An empty list and a list of one
// empty string look the same here, and the texts must not contain the bar.
std::string joined(const QStringList& list)
{
    return list.join(u'|').toStdString();
}

} // namespace

TEST(TextBoundaries, PiecesOfEachUnit)
{
    struct Case {
        const char* what;
        QString text;
        TextUnit unit;
        QStringList substrings;
        QStringList enclosings;
    };
    const Case cases[] = {
        {"words skip spaces and punctuation; apostrophes and decimals stay inside",
            QStringLiteral("Don't stop\u2014it's 3.14 now!"), TextUnit::Words, {"Don't", "stop", "it's", "3.14", "now"},
            {"Don't ", "stop\u2014", "it's ", "3.14 ", "now!"}},
        {"enclosing ranges start at the start for the first word", QStringLiteral("  (Hello), world"), TextUnit::Words,
            {"Hello", "world"}, {"  (Hello), ", "world"}},
        {"no words at all", QStringLiteral(" ... "), TextUnit::Words, {}, {}},
        {"paragraphs end at LF, CRLF and U+2029 but not U+2028", QStringLiteral("a\r\nb\u2029c\u2028d\n"),
            TextUnit::Paragraphs, {"a", "b", "c\u2028d"}, {"a\r\n", "b\u2029", "c\u2028d\n"}},
        {"lines also end at U+2028", QStringLiteral("a\r\nb\u2029c\u2028d"), TextUnit::Lines, {"a", "b", "c", "d"},
            {"a\r\n", "b\u2029", "c\u2028", "d"}},
        {"an empty last paragraph is no piece", QStringLiteral("x\n"), TextUnit::Paragraphs, {"x"}, {"x\n"}},
        {"sentences without their trailing white space", QStringLiteral("One. Two?  Three!\nFour"), TextUnit::Sentences,
            {"One.", "Two?", "Three!", "Four"}, {"One. ", "Two?  ", "Three!\n", "Four"}},
        {"composed characters keep marks and emoji sequences together", QStringLiteral("e\u0301\U0001F44D\U0001F3FDx"),
            TextUnit::ComposedCharacters, {"e\u0301", "\U0001F44D\U0001F3FD", "x"},
            {"e\u0301", "\U0001F44D\U0001F3FD", "x"}},
    };
    for (const Case& c : cases) {
        const Pieces pieces = piecesOf(c.text, c.unit);
        EXPECT_EQ(joined(pieces.substrings), joined(c.substrings)) << c.what;
        EXPECT_EQ(joined(pieces.enclosings), joined(c.enclosings)) << c.what;
    }
}

TEST(TextBoundaries, RangesReverseOrderAndStopping)
{
    const QString text = QStringLiteral("abc def ghi");
    // Characters 1 to 5 are "bc de": the words are cut at the edges of the range, not widened to
    // "abc" and "def".
    EXPECT_EQ(joined(piecesOf(text, TextUnit::Words, Range(1, 5)).substrings), "bc|de") << "the range stands alone";
    EXPECT_EQ(joined(piecesOf(text, TextUnit::Words, Range(0, text.size()), true).substrings), "ghi|def|abc");
    EXPECT_EQ(joined(piecesOf(text, TextUnit::Words, Range(4, 100)).substrings), "def|ghi") << "clipped to the text";

    int visits = 0;
    // The text has three words, so a single visit proves that setting stop ends the enumeration.
    enumerateSubstrings(text, Range(0, text.size()), TextUnit::Words, [&](Range, Range, bool& stop) {
        ++visits;
        stop = true;
    });
    EXPECT_EQ(visits, 1);

    EXPECT_EQ(wordRanges(text, Range(0, text.size())), (QList<Range> {{0, 3}, {4, 3}, {8, 3}}));
    // The lower bound leaves room for dictionaries that split the ten characters differently.
    EXPECT_GE(wordRanges(QStringLiteral("日本語のテキストです"), Range(0, 10)).size(), 2)
        << "text without spaces is split by dictionary";
}

TEST(TextBoundaries, WordNavigationAndDoubleClicks)
{
    const QString text = QStringLiteral("one two,  three");
    struct Navigation {
        qsizetype from;
        bool forward;
        qsizetype to;
    };
    // The words are at 0 to 3, 4 to 7 and 10 to 15. Forwards leads to the start of the next word,
    // or to the end of the text after the last one. Backwards leads to the start of the current
    // word, or from a word's start to the word before: 5 gives 4, and 4 gives 0.
    const Navigation moves[] = {
        {0, true, 4},
        {1, true, 4},
        {4, true, 10},
        {8, true, 10},
        {10, true, 15},
        {15, true, 15},
        {15, false, 10},
        {10, false, 4},
        {5, false, 4},
        {4, false, 0},
        {0, false, 0},
    };
    for (const Navigation& move : moves) {
        EXPECT_EQ(nextWordFromIndex(text, move.from, move.forward), move.to)
            << move.from << (move.forward ? " forwards" : " backwards");
    }
    struct Click {
        qsizetype index;
        Range range;
    };
    // A word is selected whole, a comma alone and a run of spaces together: index 8 gives both
    // spaces, {8, 2}. At the end of the text, 15, the range is empty.
    const Click clicks[] = {{1, {0, 3}}, {3, {3, 1}}, {7, {7, 1}}, {8, {8, 2}}, {12, {10, 5}}, {15, {15, 0}}};
    for (const Click& click : clicks)
        EXPECT_EQ(doubleClickRange(text, click.index), click.range) << click.index;
    // The emoji takes two UTF-16 units, 1 and 2. Index 2 is its second half, and the range still
    // starts at 1.
    EXPECT_EQ(composedCharacterRange(QStringLiteral("a\U0001F600b"), 2), Range(1, 2));
}
