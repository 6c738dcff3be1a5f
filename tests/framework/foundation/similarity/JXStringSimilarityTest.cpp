/*
 * Checks the similarity score of two texts, built from shared paragraphs and sentences, the ranges
 * of the shared parts, the batch call over several texts, and two word-by-word comparisons. Ranges
 * are locations and lengths in UTF-16 units of the text as given, even where the comparison works
 * on lower-case copies. Output lists are often seeded with a range no comparison here produces, so
 * that a call that writes nothing can be told from one that empties them. The batch call has to
 * give the same results on several threads at once.
 */
#include "framework/foundation/JXStringSimilarity.h"

#include <gtest/gtest.h>
#include <thread>

using namespace JXStringSimilarity;
using platform::Range;

namespace {

// The range of the first occurrence of part in text.
Range rangeOf(const QString& text, const QString& part)
{
    const qsizetype index = text.indexOf(part);
    return index < 0 ? Range::notFound() : Range(index, part.size());
}

const QList<Range> untouched = {Range(99, 99)};

// Turns ranges into the words they cover, so a failed comparison prints readable text; positions
// are not part of the string.
std::string show(const QString& text, const QList<Range>& ranges)
{
    QStringList pieces;
    for (const Range& range : ranges)
        pieces.append(u'[' + text.mid(range.location, range.length) + u']');
    return pieces.join(u' ').toStdString();
}

} // namespace

TEST(JXStringSimilarity, WholeTextCases)
{
    struct Case {
        QString text;
        QString other;
        double score;
        Range mine;
        Range theirs;
    };
    // Equality ignores case and gives 1.0. If one text holds the other, the score is a constant
    // that depends on which side is the longer. The longer side's range starts where the shorter
    // text is found, here at 7; the shorter side's range is its whole length.
    const QString novel = QStringLiteral("A long novel chapter");
    const Case cases[] = {
        {"Hello", "hello", 1.0, Range(0, 5), Range(0, 5)},
        {novel, "novel", JXSimilarityTextContainsMatch, Range(7, 5), Range(0, 5)},
        {"NOVEL", novel, JXSimilarityMatchContainsText, Range(0, 5), Range(7, 5)},
    };
    for (const Case& c : cases) {
        QList<Range> mine = untouched;
        QList<Range> theirs = untouched;
        EXPECT_EQ(similarityWithString_matchingRanges_otherMatchingRanges(c.text, c.other, &mine, &theirs), c.score);
        EXPECT_EQ(mine, QList<Range>({c.mine}));
        EXPECT_EQ(theirs, QList<Range>({c.theirs}));
    }
}

TEST(JXStringSimilarity, TextsWithoutContentHaveNoSimilarity)
{
    // U+FFFC is the placeholder character for an attachment. With it, spaces and line breaks taken
    // away nothing is left, and the score is 0. This has to be decided before the test for equal
    // texts, or the last two pairs would score 1.0.
    const QString attachmentAndSpaces = QStringLiteral("\uFFFC  \n \uFFFC");
    for (const auto& [text, other] : {std::pair<QString, QString>(attachmentAndSpaces, "some text"),
             std::pair<QString, QString>("some text", attachmentAndSpaces),
             std::pair<QString, QString>(attachmentAndSpaces, attachmentAndSpaces),
             std::pair<QString, QString>("", "")}) {
        QList<Range> mine = untouched;
        QList<Range> theirs = untouched;
        EXPECT_EQ(similarityWithString_matchingRanges_otherMatchingRanges(text, other, &mine, &theirs), 0.0);
        EXPECT_EQ(mine, untouched);
        EXPECT_EQ(theirs, untouched);
    }
}

TEST(JXStringSimilarity, SharedParagraphsAndSentences)
{
    const QString paragraph = QStringLiteral("The quick brown fox jumps over the lazy dog near the river.");
    const QString text = paragraph
        + QStringLiteral("\nSomething else entirely here. Big red car. Yes. Another unrelated closing line.\n")
        + paragraph;
    const QString other = QStringLiteral("Unrelated opening words go here.\n") + paragraph.toUpper()
        + QStringLiteral("\nDifferent stuff. Big red car! Yes. More different things.");

    QList<Range> mine;
    QList<Range> theirs;
    // The paragraph has 59 characters, the trimmed sentence 11 and the receiver's text 199, so the
    // score is 70 / 199, about 0.35. Upper case and the other closing mark do not prevent the
    // matches.
    const double score = similarityWithString_matchingRanges_otherMatchingRanges(text, other, &mine, &theirs);
    // The paragraph counts once although the receiver holds it twice; the three-word sentence counts with its
    // trimmed length ("big red car"), the one-word sentence not at all.
    EXPECT_DOUBLE_EQ(score, double(paragraph.size() + 11) / double(text.size()));
    // The sentence's highlight holds the space that follows it.
    EXPECT_EQ(show(text, mine), show(text, {Range(0, paragraph.size()), rangeOf(text, "Big red car. ")}));
    EXPECT_EQ(show(other, theirs), show(other, {rangeOf(other, paragraph.toUpper()), rangeOf(other, "Big red car! ")}));
}

TEST(JXStringSimilarity, ShortMatchesAloneDoNotCount)
{
    // The only shared paragraph has seven words; the only shared sentence four.
    const QString text = QStringLiteral("One two three four five six seven\nAlpha beta gamma delta. Unique here.");
    const QString other
        = QStringLiteral("Elsewhere first.\nOne two three four five six seven\nAlpha beta gamma delta. Other.");
    QList<Range> mine = untouched;
    QList<Range> theirs = untouched;
    // Four shared words are not enough by themselves, though a three-word sentence counted beside
    // a longer paragraph in the test above. The lists come back empty here, unlike for texts
    // without content, where they stay as they were.
    EXPECT_EQ(similarityWithString_matchingRanges_otherMatchingRanges(text, other, &mine, &theirs), 0.0);
    EXPECT_TRUE(mine.isEmpty());
    EXPECT_TRUE(theirs.isEmpty());
}

TEST(JXStringSimilarity, ParagraphDataPassedInGivesTheSameScore)
{
    const QString text = QStringLiteral(
        "First paragraph with a handful of ordinary words in it.\nA second one. It has two sentences here, friend.");
    const QString other = QStringLiteral(
        "It has two sentences here, friend. And more.\nFirst paragraph with a handful of ordinary words in it.");
    QList<Range> paragraphRanges;
    QList<QStringList> sentences;
    QList<QList<Range>> sentenceRanges;
    // The four lists run in parallel: index 1 is the second paragraph in each. Paragraphs and
    // sentences are in lower case for comparing, and sentences lose their closing full stop; a
    // sentence's range still covers the full stop and the space after it in the text as given.
    const QStringList paragraphs
        = _jxSimParagraphsWithRanges_sentencesByParagraph_ranges(text, &paragraphRanges, &sentences, &sentenceRanges);
    EXPECT_EQ(paragraphs,
        QStringList({"first paragraph with a handful of ordinary words in it.",
            "a second one. it has two sentences here, friend."}));
    EXPECT_EQ(sentences.at(1), QStringList({"a second one", "it has two sentences here, friend"}));
    EXPECT_EQ(sentenceRanges.at(1).at(0), rangeOf(text, "A second one. "));

    QList<Range> mineGiven;
    QList<Range> mineComputed;
    const double given
        = similarityWithString_myParas_myParaRanges_mySentencesByPara_mySentencesByParaRanges_matchingRanges_otherMatchingRanges(
            text, other, &paragraphs, &paragraphRanges, &sentences, &sentenceRanges, &mineGiven, nullptr);
    const double computed
        = similarityWithString_matchingRanges_otherMatchingRanges(text, other, &mineComputed, nullptr);
    // Two scores of 0 would be equal as well, so a real match is required first.
    EXPECT_GT(given, 0.0);
    EXPECT_EQ(given, computed);
    EXPECT_EQ(mineGiven, mineComputed);
}

TEST(JXStringSimilarity, TrimmingRanges)
{
    struct Case {
        QString text;
        Range range;
        Range aroundWords; // _jxSimRangeByTrimmingWhitespaceAndPunctuationAroundRange
        Range forHighlight; // _jxSimRangeByTrimmingRange
    };
    // In the first case the words run from index 3 to 18, and the highlight adds the opening
    // quotation mark at 2 and the full stop at 19. Text without a word gives notFound around
    // words, but its highlight range comes back whole, spaces included. In the last case the
    // letter takes two units and its mark one, and the three must stay together.
    const Case cases[] = {
        {"  \u201CHello,\u201D she said.  ", Range(0, 22), Range(3, 16), Range(2, 18)},
        {" ... ", Range(0, 5), Range::notFound(), Range(0, 5)}, {"(a)", Range(0, 3), Range(1, 1), Range(0, 3)},
        {"x \U0001D400\u0301! ", Range(0, 7), Range(0, 5), Range(0, 6)}, // a surrogate pair and a mark
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_jxSimRangeByTrimmingWhitespaceAndPunctuationAroundRange(c.text, c.range), c.aroundWords)
            << c.text.toStdString();
        EXPECT_EQ(_jxSimRangeByTrimmingRange(c.text, c.range), c.forHighlight) << c.text.toStdString();
    }
    // Eight words result when the apostrophe joins, the hyphens split and the number counts: It's,
    // a, dog, eat, dog, world, 42, times.
    EXPECT_EQ(_jxSimWordCount(QStringLiteral("It's a dog-eat-dog world, 42 times.")), 8);
}

TEST(JXStringSimilarity, BatchSortsAndStops)
{
    const QString text = QStringLiteral(
        "The first long paragraph that the other texts may share with this one.\nA second long paragraph that only "
        "one of the other texts shares with this one.");
    // The line x between the paragraphs keeps this text from being equal to the receiver, so the
    // score has to come from the single paragraphs.
    const QString bothShared = text.section(u'\n', 0, 0) + QStringLiteral("\nx\n") + text.section(u'\n', 1, 1);
    const QMap<QString, QString> texts {
        {"A", QStringLiteral("Nothing in common here at all.")},
        {"B", text.section(u'\n', 0, 0) + QStringLiteral("\nOther words.")},
        {"C", bothShared},
    };
    // A shares nothing and is left out. The map runs in key order, so C before B shows the sorting
    // by score, highest first.
    const QList<SimilarityResult> results = similarityResultsForStringsAndIdentifiers_block(text, texts);
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results.at(0).identifier, QStringLiteral("C"));
    EXPECT_EQ(results.at(1).identifier, QStringLiteral("B"));
    EXPECT_GT(results.at(0).score, results.at(1).score);
    EXPECT_EQ(results.at(1).rangesSelf, QList<Range>({Range(0, text.indexOf(u'\n'))}));
    EXPECT_EQ(results.at(0).toDictionary().value(JXStringSimilarityIdentifier), QStringLiteral("C"));

    int comparisons = 0;
    const QList<SimilarityResult> stopped
        = similarityResultsForStringsAndIdentifiers_block(text, texts, [&](bool& stop) {
              ++comparisons;
              stop = true;
          });
    // Setting stop ends the batch after the first call. Which text comes first is left open, and A
    // would give no result, hence at most one.
    EXPECT_EQ(comparisons, 1);
    EXPECT_LE(stopped.size(), 1);
    EXPECT_TRUE(similarityResultsForStringsAndIdentifiers_block(QStringLiteral(" \n\t"), texts).isEmpty());
}

// The inspector runs the batch on a background thread while other threads may run it too.
TEST(JXStringSimilarity, BatchesRunConcurrently)
{
    QString text;
    QMap<QString, QString> texts;
    for (int i = 0; i < 40; ++i) {
        const QString paragraph = QStringLiteral("Paragraph %1 tells of the %2 things that happened on day %1. ")
                                      .arg(i)
                                      .arg(i % 3 ? QStringLiteral("strange") : QStringLiteral("ordinary"))
            + QStringLiteral("Then it ended.");
        text += paragraph + u'\n';
        // Odd numbers share their long paragraph with the text, which makes 20 matches. Even
        // numbers share only the three-word last sentence, too short to count alone.
        texts.insert(QString::number(i),
            (i % 2 ? paragraph : QStringLiteral("Different words entirely, %1.").arg(i))
                + QStringLiteral("\nThen it ended."));
    }
    const QList<SimilarityResult> expected = similarityResultsForStringsAndIdentifiers_block(text, texts);
    ASSERT_EQ(expected.size(), 20);
    // Sized before the threads start, so each thread writes its own element and the vector does
    // not move; the results need no lock.
    std::vector<QList<SimilarityResult>> results(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] { results[t] = similarityResultsForStringsAndIdentifiers_block(text, texts); });
    for (std::thread& thread : threads)
        thread.join();
    // Whole lists are compared, so equal scores must also come out in the same order on each
    // thread.
    for (const QList<SimilarityResult>& result : results)
        EXPECT_EQ(result, expected);
}

TEST(JXStringSimilarity, CommonAdjacentWordSequences)
{
    struct Case {
        const char* what;
        QString text;
        QString other;
        QStringList mine; // the highlighted pieces
        QStringList theirs;
    };
    // Five shared words in a row are highlighted and three are not, unless a long run, here of ten
    // words, stands beside them. Equal or contained texts are exempt, as the single word House
    // shows. The paragraph break turns seven shared words into runs of three and four, both too
    // short.
    const Case cases[] = {
        {"equal texts", "The Cat", "the cat", {"The Cat"}, {"the cat"}},
        {"containment", "a red house", "House", {"house"}, {"House"}},
        {"a shared run of five words ends right behind its last word", "Yesterday the quick brown fox jumps high.",
            "Look: the quick brown fox jumps again.", {"the quick brown fox jumps"}, {"the quick brown fox jumps"}},
        {"a short run alone is not highlighted", "We saw red green blue lights.",
            "They painted red green blue stripes.", {}, {}},
        {"a short run beside ten shared words is",
            "one two three four five six seven eight nine ten and then red green blue.",
            "one two three four five six seven eight nine ten but red green blue!",
            {"one two three four five six seven eight nine ten", "red green blue."},
            {"one two three four five six seven eight nine ten", "red green blue!"}},
        {"a run up to the receiver's last word", "I will see the quick brown fox jumps",
            "the quick brown fox jumps over it.", {"the quick brown fox jumps"}, {"the quick brown fox jumps"}},
        {"a paragraph break splits a run", "alpha beta gamma delta epsilon zeta eta",
            "alpha beta gamma\ndelta epsilon zeta eta iota", {}, {}},
        {"without the break it is one run", "alpha beta gamma delta epsilon zeta eta",
            "alpha beta gamma delta epsilon zeta eta iota", {"alpha beta gamma delta epsilon zeta eta"},
            {"alpha beta gamma delta epsilon zeta eta"}},
        {"of several starts only the survivor goes on", "my cat sat on the warm mat",
            "cat food; cat toys; the cat sat on the warm mat today", {"cat sat on the warm mat"},
            {"cat sat on the warm mat"}},
        {"nothing shared", "alpha beta", "gamma delta", {}, {}},
    };
    for (const Case& c : cases) {
        QList<Range> theirs;
        const QList<Range> mine
            = rangesForCommonAdjacentWordSequencesWithString_otherStringRanges(c.text, c.other, &theirs);
        QStringList minePieces;
        for (const Range& range : mine)
            minePieces.append(c.text.mid(range.location, range.length));
        QStringList theirPieces;
        for (const Range& range : theirs)
            theirPieces.append(c.other.mid(range.location, range.length));
        EXPECT_EQ(minePieces, c.mine) << c.what;
        EXPECT_EQ(theirPieces, c.theirs) << c.what;
    }
    // The third "cat" of the other text is the one highlighted.
    QList<Range> theirs;
    rangesForCommonAdjacentWordSequencesWithString_otherStringRanges(
        "my cat sat on the warm mat", "cat food; cat toys; the cat sat on the warm mat today", &theirs);
    ASSERT_EQ(theirs.size(), 1);
    // Of the starts at 0, 10 and 24, the first two end when food and toys meet sat in the
    // receiver.
    EXPECT_EQ(theirs.at(0).location, 24);
}

TEST(JXStringSimilarity, LongestCommonSubsequenceOfWords)
{
    struct Case {
        const char* what;
        QString text;
        QString other;
        QList<Range> mine;
        QList<Range> theirs;
    };
    // Ranges keep the space after the last word: the three words and that space make 17, but 16 at
    // the end of the other text. The words must be adjacent in both texts, so a common subsequence
    // with gaps gives nothing. Three long words suffice, three short ones do not, even in equal
    // texts. Unlike in the comparisons above, case matters.
    const Case cases[] = {
        {"a run of three long words, ranges untrimmed", "alpha beta gamma x", "y alpha beta gamma", {Range(0, 17)},
            {Range(2, 16)}},
        {"together in the receiver, apart in the other", "alpha beta gamma", "alpha x beta y gamma", {}, {}},
        {"short words count once", "it is so", "it is so", {}, {}},
        {"no common word", "alpha beta", "gamma delta", {}, {}},
        {"case counts", "Alpha Beta Gamma", "alpha beta gamma", {}, {}},
    };
    for (const Case& c : cases) {
        QList<Range> theirs = untouched;
        EXPECT_EQ(
            rangesForLongestCommonSubsequenceOfWordsWithString_otherStringRanges(c.text, c.other, &theirs), c.mine)
            << c.what;
        EXPECT_EQ(theirs, c.theirs) << c.what;
    }
}
