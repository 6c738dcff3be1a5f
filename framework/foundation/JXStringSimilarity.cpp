/*
 * Scores how much of one text is found in another and finds the passages to highlight in both.
 * Scoring tries equality and containment of the whole texts first, then matches identical
 * paragraphs, then identical sentences in the paragraphs left over. Ranking a text against many
 * others analyses it once and hands the result to each comparison. Highlighting works on words
 * instead, either through runs of adjacent words or through a longest common subsequence. Ranges
 * refer to the original texts, while most comparisons use lower-cased copies.
 */
#include "framework/foundation/JXStringSimilarity.h"

#include "framework/foundation/JXArrayLongestCommonSubsequence.h"
#include "framework/foundation/JXCodePointScan.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextBoundaries.h"

#include <QHash>
#include <deque>
#include <map>

namespace JXStringSimilarity {

namespace similarity {

using jxcodepoints::endOfLastWhere;
using jxcodepoints::firstIndexWhere;

// An attachment counts as no content, so a text of nothing but attachments and white space scores
// 0.
bool isContentCharacter(char32_t c)
{
    return !platform::isWhitespaceOrNewline(c) && c != platform::AttachmentCharacter.unicode();
}

bool survivesSentenceTrimming(char32_t c)
{
    return !platform::isWhitespaceOrNewline(c) && !platform::isPunctuation(c);
}

bool isNotPunctuation(char32_t c)
{
    return !platform::isPunctuation(c);
}

bool hasContent(const QString& text)
{
    return firstIndexWhere(text, Range(0, text.size()), isContentCharacter) >= 0;
}

// A shared passage too short to count on its own.
struct ShortMatch {
    QString string;
    qsizetype words = 0;
    Range mine;
    Range other;
};

// Indexes of equal strings, first one first, so that each is taken at most once and in text order.
class FirstEqualFinder {
public:
    void add(const QString& string, qsizetype index) { m_indexes[string].push_back(index); }
    // Takes the first remaining index of an equal string; -1 when none is left.
    qsizetype take(const QString& string)
    {
        const auto it = m_indexes.find(string);
        if (it == m_indexes.end() || it->empty())
            return -1;
        const qsizetype index = it->front();
        it->pop_front();
        return index;
    }

private:
    QHash<QString, std::deque<qsizetype>> m_indexes;
};

// Expects the paragraphs and sentences of text as
// _jxSimParagraphsWithRanges_sentencesByParagraph_ranges delivers them, and analyses other itself.
// Passages are taken in two rounds, and those with few words are set aside until it is known
// whether anything longer matched.
double scoreTexts(const QString& text, const QString& other, const QStringList& myParagraphs,
    const QList<Range>& myParagraphRanges, const QList<QStringList>& mySentences,
    const QList<QList<Range>>& mySentenceRanges, QList<Range>* matchingRanges, QList<Range>* otherMatchingRanges)
{
    QList<Range> otherParagraphRanges;
    QList<QStringList> otherSentences;
    QList<QList<Range>> otherSentenceRanges;
    const QStringList otherParagraphs = _jxSimParagraphsWithRanges_sentencesByParagraph_ranges(
        other, &otherParagraphRanges, &otherSentences, &otherSentenceRanges);

    QList<Range> mine;
    QList<Range> theirs;
    QList<ShortMatch> shortMatches;
    // Counts UTF-16 code units of matched passages, which the last line divides by the length of
    // text.
    qsizetype matched = 0;

    // Identical paragraphs: each paragraph of the other text matches at most once.
    FirstEqualFinder otherParagraphFinder;
    for (qsizetype q = 0; q < otherParagraphs.size(); ++q)
        otherParagraphFinder.add(otherParagraphs.at(q), q);
    std::vector<bool> otherParagraphTaken(size_t(otherParagraphs.size()), false);
    std::vector<bool> myParagraphTaken(size_t(myParagraphs.size()), false);
    for (qsizetype p = 0; p < myParagraphs.size(); ++p) {
        const QString& paragraph = myParagraphs.at(p);
        const qsizetype q = otherParagraphFinder.take(paragraph);
        if (q < 0)
            continue;
        if (!paragraph.isEmpty()) {
            const qsizetype words = _jxSimWordCount(paragraph);
            // A short paragraph such as "kind regards" proves little alone, so it waits in
            // shortMatches.
            if (words < 8) {
                shortMatches.append({paragraph, words, myParagraphRanges.at(p), otherParagraphRanges.at(q)});
            } else {
                mine.append(myParagraphRanges.at(p));
                theirs.append(otherParagraphRanges.at(q));
                matched += paragraph.size();
            }
        }
        // Both sides are marked even when the match was short. Otherwise the sentences of this
        // pair would be matched again below and counted twice.
        otherParagraphTaken[size_t(q)] = true;
        myParagraphTaken[size_t(p)] = true;
    }

    // Identical sentences among the paragraphs left.
    FirstEqualFinder otherSentenceFinder;
    // The finder stores positions in this flat list, so one index leads back to the range without
    // the paragraph number.
    QList<Range> otherSentenceRangeList;
    for (qsizetype q = 0; q < otherParagraphs.size(); ++q) {
        if (otherParagraphTaken[size_t(q)])
            continue;
        const QStringList& sentences = otherSentences.at(q);
        for (qsizetype s = 0; s < sentences.size(); ++s) {
            otherSentenceFinder.add(sentences.at(s), otherSentenceRangeList.size());
            otherSentenceRangeList.append(otherSentenceRanges.at(q).at(s));
        }
    }
    for (qsizetype p = 0; p < myParagraphs.size(); ++p) {
        // The sentence lists may come from a caller, so their size is checked before p is used on
        // them.
        if (myParagraphTaken[size_t(p)] || p >= mySentences.size())
            continue;
        const QStringList& sentences = mySentences.at(p);
        for (qsizetype s = 0; s < sentences.size(); ++s) {
            const QString& sentence = sentences.at(s);
            const qsizetype found = otherSentenceFinder.take(sentence);
            if (found < 0 || sentence.isEmpty())
                continue;
            const qsizetype words = _jxSimWordCount(sentence);
            // Sentences need five words to count at once, against eight for paragraphs.
            if (words < 5) {
                shortMatches.append({sentence, words, mySentenceRanges.at(p).at(s), otherSentenceRangeList.at(found)});
            } else {
                // The stored range is the enclosing one and may take in space and punctuation
                // around the sentence, while the score adds the length of the trimmed string.
                mine.append(mySentenceRanges.at(p).at(s));
                theirs.append(otherSentenceRangeList.at(found));
                matched += sentence.size();
            }
        }
    }

    // Texts that share only short passages are not similar.
    if (matched == 0) {
        if (matchingRanges)
            matchingRanges->clear();
        if (otherMatchingRanges)
            otherMatchingRanges->clear();
        return 0.0;
    }
    // Once something longer has matched, short passages of two words or more add to the score and
    // the ranges. Single words stay out.
    for (const ShortMatch& match : std::as_const(shortMatches)) {
        if (match.words < 2)
            continue;
        matched += match.string.size();
        mine.append(match.mine);
        theirs.append(match.other);
    }
    // Matches arrive as paragraphs, then sentences, then short passages, so both lists are put
    // back in text order. They are sorted separately, and the same index need not mean the same
    // match afterwards.
    const auto byLocation = [](Range a, Range b) { return a.location < b.location; };
    std::stable_sort(mine.begin(), mine.end(), byLocation);
    std::stable_sort(theirs.begin(), theirs.end(), byLocation);
    if (matchingRanges)
        *matchingRanges = mine;
    if (otherMatchingRanges)
        *otherMatchingRanges = theirs;
    // The share of text that was found in other: 120 matched units out of 200 give 0.6. The length
    // of other plays no part, so swapping the texts can change the score.
    return double(matched) / double(text.size());
}

// The whole-text cases shared by the score and the word sequences: equal texts and containment. Answers the
// score (0 when none applies) and the two ranges.
double wholeTextMatch(const QString& text, const QString& other, Range* mine, Range* theirs)
{
    // Equality is tested before containment because equal texts would pass the containment test as
    // well.
    if (text.toLower() == other.toLower()) {
        *mine = Range(0, text.size());
        *theirs = Range(0, other.size());
        return JXSimilarityEqual;
    }
    const Range inText = platform::rangeOfString(text, other, platform::CaseInsensitiveSearch);
    if (!inText.isNotFound()) {
        *mine = inText;
        *theirs = Range(0, other.size());
        return JXSimilarityTextContainsMatch;
    }
    const Range inOther = platform::rangeOfString(other, text, platform::CaseInsensitiveSearch);
    if (!inOther.isNotFound()) {
        *mine = Range(0, text.size());
        *theirs = inOther;
        return JXSimilarityMatchContainsText;
    }
    return 0.0;
}

// Words of a text by paragraphs: lower-cased strings, enclosing ranges, and which word begins a paragraph.
struct WordList {
    QStringList words;
    QList<Range> ranges;
    std::vector<bool> startsParagraph;
};

// The three lists run in parallel, one entry per word. Enclosing ranges are kept so that
// neighbouring words can touch, which highlightRanges relies on to merge them.
WordList wordsByParagraph(const QString& text)
{
    WordList list;
    platform::enumerateSubstrings(
        text, Range(0, text.size()), platform::TextUnit::Paragraphs, [&](Range paragraph, Range, bool&) {
            bool first = true;
            platform::enumerateSubstrings(
                text, paragraph, platform::TextUnit::Words, [&](Range word, Range enclosing, bool&) {
                    list.words.append(text.mid(word.location, word.length).toLower());
                    list.ranges.append(enclosing);
                    list.startsParagraph.push_back(first);
                    first = false;
                });
        });
    return list;
}

// A run of words shared by both texts: where it starts in each and how many words it holds.
struct Sequence {
    qsizetype mine = 0;
    qsizetype other = 0;
    qsizetype length = 0;
};

// Walks through the words of mine while following every run in other that matches from the same
// starting word. In "a b c" against "x a b y a b c" both places of "a" become candidates; at "c"
// the second reaches length 3 and the first stops at 2. As "c" is the last word, both are
// recorded.
std::vector<Sequence> commonSequences(const WordList& mine, const WordList& other)
{
    QHash<QString, QList<qsizetype>> positionsInOther;
    for (qsizetype j = 0; j < other.words.size(); ++j)
        positionsInOther[other.words.at(j)].append(j);

    // A candidate is a run of consecutive words of the other text: its start and length.
    struct Candidate {
        qsizetype start;
        qsizetype length;
        bool ended;
    };
    std::vector<Sequence> sequences;
    std::vector<Candidate> candidates;
    // Where the current candidates begin in mine. One value is enough, since new candidates are
    // added just when the list is empty.
    qsizetype start = -1;
    const qsizetype lastWord = mine.words.size() - 1;
    for (qsizetype i = 0; i <= lastWord; ++i) {
        const QString& word = mine.words.at(i);
        if (!candidates.empty()) {
            bool anyEnded = false;
            bool anyGoesOn = false;
            for (Candidate& candidate : candidates) {
                const qsizetype next = candidate.start + candidate.length;
                // A paragraph start in either text breaks the run, so a sequence stays within one
                // paragraph on both sides. The bounds test must come before the two lookups at
                // next.
                if (mine.startsParagraph[size_t(i)] || next >= other.words.size() || other.startsParagraph[size_t(next)]
                    || other.words.at(next) != word) {
                    candidate.ended = true;
                } else {
                    ++candidate.length;
                    // No later word would close the run, so the last one marks it as ended and it
                    // is recorded below.
                    candidate.ended = i == lastWord;
                }
                (candidate.ended ? anyEnded : anyGoesOn) = true;
            }
            // While some candidate goes on, those that stopped are dropped unrecorded. The word
            // already belongs to the surviving runs, so it starts no new one.
            if (anyEnded && anyGoesOn) {
                std::erase_if(candidates, [](const Candidate& candidate) { return candidate.ended; });
                continue;
            }
            // All candidates stopped together, so those of two words or more are recorded. Control
            // then falls through, because this same word may begin the next run.
            if (!anyGoesOn) {
                for (const Candidate& candidate : candidates) {
                    if (candidate.length >= 2)
                        sequences.push_back({start, candidate.start, candidate.length});
                }
                candidates.clear();
                start = -1;
            } else {
                continue;
            }
        }
        const auto found = positionsInOther.constFind(word);
        if (found != positionsInOther.cend()) {
            for (qsizetype j : *found)
                candidates.push_back({j, 1, false});
            start = i;
        }
    }
    return sequences;
}

// Sorted word ranges, those that touch merged into one, each trimmed for highlighting.
QList<Range> highlightRanges(const QString& text, const WordList& words, const std::set<qsizetype>& indexes)
{
    QList<Range> merged;
    for (qsizetype index : indexes) {
        const Range range = words.ranges.at(index);
        // The set delivers indexes in ascending order without repeats, so comparing with the last
        // merged range is enough.
        if (!merged.isEmpty() && merged.last().max() == range.location)
            merged.last().length += range.length;
        else
            merged.append(range);
    }
    // Trimming waits until the merging is done. Trimmed earlier, the words would lose the space
    // between them and no longer touch.
    for (Range& range : merged)
        range = _jxSimRangeByTrimmingRange(text, range);
    return merged;
}

} // namespace similarity

using namespace similarity;

QVariantMap SimilarityResult::toDictionary() const
{
    const auto rangeTexts = [](const QList<Range>& ranges) {
        QVariantList texts;
        for (const Range& range : ranges)
            texts.append(range.toString());
        return texts;
    };
    return {{JXStringSimilarityIdentifier, identifier}, {JXStringSimilarityFactor, score},
        {JXStringSimilarityMatchingRangesSelf, rangeTexts(rangesSelf)},
        {JXStringSimilarityMatchingRangesOther, rangeTexts(rangesOther)}};
}

double similarityWithString_matchingRanges_otherMatchingRanges(
    const QString& text, const QString& other, QList<Range>* matchingRanges, QList<Range>* otherMatchingRanges)
{
    return similarityWithString_myParas_myParaRanges_mySentencesByPara_mySentencesByParaRanges_matchingRanges_otherMatchingRanges(
        text, other, nullptr, nullptr, nullptr, nullptr, matchingRanges, otherMatchingRanges);
}

double
similarityWithString_myParas_myParaRanges_mySentencesByPara_mySentencesByParaRanges_matchingRanges_otherMatchingRanges(
    const QString& text, const QString& other, const QStringList* paragraphs, const QList<Range>* paragraphRanges,
    const QList<QStringList>* sentencesByParagraph, const QList<QList<Range>>* sentenceRangesByParagraph,
    QList<Range>* matchingRanges, QList<Range>* otherMatchingRanges)
{
    // This exit leaves the callers' range lists as they were, unlike a comparison without a match
    // further down, which clears them.
    if (text.isEmpty() || other.isEmpty() || !hasContent(text) || !hasContent(other))
        return 0.0;
    Range mine;
    Range theirs;
    // A whole-text match answers with a fixed score and a single range per text, and skips the
    // analysis by paragraph.
    if (const double whole = wholeTextMatch(text, other, &mine, &theirs); whole > 0.0) {
        if (matchingRanges)
            *matchingRanges = {mine};
        if (otherMatchingRanges)
            *otherMatchingRanges = {theirs};
        return whole;
    }
    // All four lists are needed and must describe this very text. If one is missing, the others
    // are ignored and the analysis is done here.
    if (paragraphs && paragraphRanges && sentencesByParagraph && sentenceRangesByParagraph) {
        return scoreTexts(text, other, *paragraphs, *paragraphRanges, *sentencesByParagraph, *sentenceRangesByParagraph,
            matchingRanges, otherMatchingRanges);
    }
    QList<Range> ownParagraphRanges;
    QList<QStringList> ownSentences;
    QList<QList<Range>> ownSentenceRanges;
    const QStringList ownParagraphs = _jxSimParagraphsWithRanges_sentencesByParagraph_ranges(
        text, &ownParagraphRanges, &ownSentences, &ownSentenceRanges);
    return scoreTexts(text, other, ownParagraphs, ownParagraphRanges, ownSentences, ownSentenceRanges, matchingRanges,
        otherMatchingRanges);
}

QList<SimilarityResult> similarityResultsForStringsAndIdentifiers_block(
    const QString& text, const QMap<QString, QString>& textsByIdentifier, const std::function<void(bool& stop)>& block)
{
    QList<SimilarityResult> results;
    // Returns before the loop, so for a blank text the block is not called at all.
    if (firstIndexWhere(text, Range(0, text.size()), [](char32_t c) { return !platform::isWhitespaceOrNewline(c); })
        < 0)
        return results;
    QList<Range> paragraphRanges;
    QList<QStringList> sentences;
    QList<QList<Range>> sentenceRanges;
    const QStringList paragraphs
        = _jxSimParagraphsWithRanges_sentencesByParagraph_ranges(text, &paragraphRanges, &sentences, &sentenceRanges);
    // QMap iterates in key order, which fixes the order of the calls to block and, through the
    // stable sort below, the order of equal scores.
    for (auto it = textsByIdentifier.cbegin(); it != textsByIdentifier.cend(); ++it) {
        SimilarityResult result;
        result.identifier = it.key();
        result.score
            = similarityWithString_myParas_myParaRanges_mySentencesByPara_mySentencesByParaRanges_matchingRanges_otherMatchingRanges(
                text, it.value(), &paragraphs, &paragraphRanges, &sentences, &sentenceRanges, &result.rangesSelf,
                &result.rangesOther);
        if (result.score > 0.0)
            results.append(std::move(result));
        // Called after each comparison, also when the score was 0 and nothing was added. Stopping
        // keeps the results found so far, and they are still sorted.
        if (block) {
            bool stop = false;
            block(stop);
            if (stop)
                break;
        }
    }
    std::stable_sort(results.begin(), results.end(),
        [](const SimilarityResult& a, const SimilarityResult& b) { return a.score > b.score; });
    return results;
}

// Finds shared runs of words, keeps the runs of five words or more, and keeps a shorter run if its
// pair of paragraphs shares enough in long ones. This takes two passes over the sequences, because
// a short run may come before the long one that supports it.
QList<Range> rangesForCommonAdjacentWordSequencesWithString_otherStringRanges(
    const QString& text, const QString& other, QList<Range>* otherStringRanges)
{
    Range mine;
    Range theirs;
    if (wholeTextMatch(text, other, &mine, &theirs) > 0.0) {
        if (otherStringRanges)
            *otherStringRanges = {theirs};
        return {mine};
    }
    const WordList myWords = wordsByParagraph(text);
    const WordList otherWords = wordsByParagraph(other);
    const std::vector<Sequence> sequences = commonSequences(myWords, otherWords);

    // Word totals per pair of paragraphs (keyed by where the two paragraphs start), from the long runs.
    struct ParagraphPair {
        qsizetype words = 0;
        qsizetype myLength = 0;
        qsizetype otherLength = 0;
    };
    std::map<std::pair<qsizetype, qsizetype>, ParagraphPair> pairs;
    std::vector<std::pair<qsizetype, qsizetype>> pairOfSequence;
    for (const Sequence& sequence : sequences) {
        const Range myParagraph = platform::paragraphRange(text, myWords.ranges.at(sequence.mine));
        const Range otherParagraph = platform::paragraphRange(other, otherWords.ranges.at(sequence.other));
        const std::pair key(myParagraph.location, otherParagraph.location);
        ParagraphPair& pair = pairs[key];
        pair.myLength = myParagraph.length;
        pair.otherLength = otherParagraph.length;
        // Short runs add nothing to the total, so many of them cannot support each other. Long
        // runs of 5 and 6 words make 11, which is over 9 and lets a 3-word run of the same pair
        // through.
        if (sequence.length >= 5)
            pair.words += sequence.length;
        // Parallel to sequences, so that the second pass finds the pair without working out the
        // paragraphs again.
        pairOfSequence.push_back(key);
    }
    std::set<qsizetype> myIndexes;
    std::set<qsizetype> otherIndexes;
    for (size_t s = 0; s < sequences.size(); ++s) {
        const Sequence& sequence = sequences[s];
        if (sequence.length < 5) {
            const ParagraphPair& pair = pairs[pairOfSequence[s]];
            const bool sharesMuch = pair.words > 9 || double(pair.words) / double(pair.myLength) > 0.5
                || double(pair.words) / double(pair.otherLength) > 0.5;
            if (!sharesMuch)
                continue;
        }
        for (qsizetype k = 0; k < sequence.length; ++k) {
            // Sequences can overlap, for instance when one passage of text occurs twice in other;
            // the sets take such words once.
            myIndexes.insert(sequence.mine + k);
            otherIndexes.insert(sequence.other + k);
        }
    }
    if (otherStringRanges)
        *otherStringRanges = highlightRanges(other, otherWords, otherIndexes);
    return highlightRanges(text, myWords, myIndexes);
}

// Highlights the words both texts have in common in the same order, even with other words between
// them. Scattered hits are then removed, first by the length of a run and afterwards by the weight
// of its words.
QList<Range> rangesForLongestCommonSubsequenceOfWordsWithString_otherStringRanges(
    const QString& text, const QString& other, QList<Range>* otherStringRanges)
{
    // Cleared first, so that the early returns below leave an empty list and no older ranges.
    if (otherStringRanges)
        otherStringRanges->clear();
    struct Words {
        QStringList strings;
        QList<Range> ranges;
    };
    const auto wordsOf = [](const QString& string) {
        Words words;
        platform::enumerateSubstrings(
            string, Range(0, string.size()), platform::TextUnit::Words, [&](Range word, Range enclosing, bool&) {
                // Words keep their letter case here, so "The" and "the" differ, unlike in
                // wordsByParagraph.
                words.strings.append(string.mid(word.location, word.length));
                words.ranges.append(enclosing);
            });
        return words;
    };
    const Words myWords = wordsOf(text);
    const Words otherWords = wordsOf(other);

    QList<qsizetype> mine;
    QList<qsizetype> theirs;
    try {
        platform::IndexSet otherSet;
        mine = JXArrayLongestCommonSubsequence::indexesOfLongestCommonSubsequenceWithArray_indexesInOtherArray(
            myWords.strings, otherWords.strings, &otherSet)
                   .toList();
        theirs = otherSet.toList();
    } catch (const platform::Exception&) {
        // Too many words to compare this way: nothing is highlighted.
        return {};
    }
    if (mine.isEmpty())
        return {};

    // Positions (k-th common word) that lie in runs of fewer than 3 consecutive words in either text.
    std::vector<bool> excluded(size_t(mine.size()), false);
    const auto excludeShortRuns = [&excluded](const QList<qsizetype>& indexes) {
        qsizetype runStart = 0;
        // k runs one past the last entry to close the final run. For 4, 5, 6, 9 the first three
        // form a run of 3 and stay, and the 9 stands alone and is excluded. Runs are measured on
        // the indexes, not on excluded, so the two calls below can go in either order.
        for (qsizetype k = 1; k <= indexes.size(); ++k) {
            if (k < indexes.size() && indexes.at(k) == indexes.at(k - 1) + 1)
                continue;
            if (k - runStart < 3) {
                for (qsizetype position = runStart; position < k; ++position)
                    excluded[size_t(position)] = true;
            }
            runStart = k;
        }
    };
    excludeShortRuns(mine);
    excludeShortRuns(theirs);

    const auto rangesOf = [&excluded](const QList<qsizetype>& indexes, const Words& words) {
        QList<Range> ranges;
        Range current = Range::notFound();
        qsizetype count = 0;
        // A range needs a count of 3, where its first word counts 1 whatever its length and later
        // words count from four units on. "of the common rules" reaches 3 and stays; "one of the
        // many" reaches 2 and goes.
        const auto finish = [&] {
            if (!current.isNotFound() && count >= 3)
                ranges.append(current);
        };
        for (qsizetype k = 0; k < indexes.size(); ++k) {
            if (excluded[size_t(k)])
                continue;
            const qsizetype index = indexes.at(k);
            const Range range = words.ranges.at(index);
            if (!current.isNotFound() && range.location == current.max()) {
                current.length += range.length;
                if (words.strings.at(index).size() >= 4)
                    ++count;
            } else {
                finish();
                current = range;
                count = 1;
            }
        }
        // The last range has no successor to close it, so it is closed here.
        finish();
        return ranges;
    };
    if (otherStringRanges)
        *otherStringRanges = rangesOf(theirs, otherWords);
    return rangesOf(mine, myWords);
}

// Splits a text into lower-cased paragraphs and sentences with their ranges in the original.
// Results are appended to the lists handed in, so these should start out empty for the indexes to
// fit the returned paragraphs.
QStringList _jxSimParagraphsWithRanges_sentencesByParagraph_ranges(const QString& text, QList<Range>* paragraphRanges,
    QList<QStringList>* sentencesByParagraph, QList<QList<Range>>* sentenceRangesByParagraph)
{
    QStringList paragraphs;
    const bool withSentences = sentencesByParagraph || sentenceRangesByParagraph;
    platform::enumerateSubstrings(
        text, Range(0, text.size()), platform::TextUnit::Paragraphs, [&](Range paragraph, Range, bool&) {
            // Empty paragraphs are left out of all the lists alike, which keeps one index valid
            // for all of them.
            if (paragraph.length == 0)
                return;
            paragraphs.append(text.mid(paragraph.location, paragraph.length).toLower());
            if (paragraphRanges)
                paragraphRanges->append(paragraph);
            if (!withSentences)
                return;
            QStringList sentences;
            QList<Range> sentenceRanges;
            platform::enumerateSubstrings(
                text, paragraph, platform::TextUnit::Sentences, [&](Range sentence, Range enclosing, bool&) {
                    // The string is trimmed so that "Well done!" and "well done" compare as equal,
                    // while the range kept is the enclosing one. A sentence with nothing but
                    // punctuation and space is left out of both lists.
                    const Range trimmed = _jxSimRangeByTrimmingWhitespaceAndPunctuationAroundRange(text, sentence);
                    if (trimmed.isNotFound())
                        return;
                    sentences.append(text.mid(trimmed.location, trimmed.length).toLower());
                    sentenceRanges.append(enclosing);
                });
            // Added even when no sentence was found, so that the entry for paragraph p stays at
            // index p.
            if (sentencesByParagraph)
                sentencesByParagraph->append(sentences);
            if (sentenceRangesByParagraph)
                sentenceRangesByParagraph->append(sentenceRanges);
        });
    return paragraphs;
}

Range _jxSimRangeByTrimmingWhitespaceAndPunctuationAroundRange(const QString& text, Range range)
{
    const qsizetype first = firstIndexWhere(text, range, survivesSentenceTrimming);
    if (first < 0)
        return Range::notFound();
    // Starting at first guarantees a hit, as that character survives the trimming itself.
    // Punctuation inside the range stays.
    const qsizetype end = endOfLastWhere(text, Range(first, range.max() - first), survivesSentenceTrimming);
    return Range(first, end - first);
}

// Drops space at both ends but keeps punctuation that touches a word. In a range of six units
// holding a space, "Hi" in quotes and a space, start becomes 1 and end 5, which keeps both quotes.
Range _jxSimRangeByTrimmingRange(const QString& text, Range range)
{
    const qsizetype firstWordCharacter = firstIndexWhere(text, range, platform::isAlphanumeric);
    // Without a letter or digit there is nothing to trim towards, so the range comes back
    // unchanged.
    if (firstWordCharacter < 0)
        return range;
    qsizetype start = range.location;
    if (firstWordCharacter != range.location) {
        // Punctuation right before the first word (an opening quote) stays; space before it goes.
        const qsizetype behindOther
            = endOfLastWhere(text, Range(range.location, firstWordCharacter - range.location), isNotPunctuation);
        start = behindOther < 0 ? range.location : behindOther;
    }
    const qsizetype lastWordEnd = endOfLastWhere(text, Range(start, range.max() - start), platform::isAlphanumeric);
    // Looks from the end of the last word for the first character that is not punctuation. If
    // there is none, the punctuation reaches the end of the range and all of it stays.
    const qsizetype firstOther = firstIndexWhere(text, Range(lastWordEnd, range.max() - lastWordEnd), isNotPunctuation);
    const qsizetype end = firstOther < 0 ? range.max() : firstOther;
    return Range(start, end - start);
}

qsizetype _jxSimWordCount(const QString& text)
{
    return platform::wordRanges(text, Range(0, text.size())).size();
}

} // namespace JXStringSimilarity
