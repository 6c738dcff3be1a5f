#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// How much of one plain text reappears in another, as identical paragraphs, sentences and runs of words,
// with the character ranges of the shared passages in both texts. The inspector runs these on a
// background thread: every function only reads its arguments and may run on several threads at once.
namespace JXStringSimilarity {

using platform::Range;

// Scores of whole-text containment, and of equal texts.
inline constexpr double JXSimilarityTextContainsMatch = 0.9944; // the receiver contains the other text
inline constexpr double JXSimilarityMatchContainsText = 0.9933; // the other text contains the receiver
inline constexpr double JXSimilarityEqual = 1.0;

// The keys of a result entry as a dictionary.
inline const QString JXStringSimilarityIdentifier = QStringLiteral("Ident");
inline const QString JXStringSimilarityFactor = QStringLiteral("Score");
inline const QString JXStringSimilarityMatchingRangesSelf = QStringLiteral("RangesSelf");
inline const QString JXStringSimilarityMatchingRangesOther = QStringLiteral("RangesOther");

// One compared text of the batch.
struct JX_EXPORT SimilarityResult {
    QString identifier;
    double score = 0;
    QList<Range> rangesSelf;
    QList<Range> rangesOther;

    // The entry under the keys above (ranges as lists of "{location, length}" texts).
    QVariantMap toDictionary() const;
    bool operator==(const SimilarityResult&) const = default;
};

// The score of text against other: the share of text that reappears in other (1.0 for equal texts, the
// containment scores above, else long shared paragraphs and sentences, and short ones of two words or more
// once something long is shared). The ranges of the shared passages in each text go to the out-lists,
// sorted by location; they stay unwritten when either text has nothing but white space and attachments.
JX_EXPORT double similarityWithString_matchingRanges_otherMatchingRanges(
    const QString& text, const QString& other, QList<Range>* matchingRanges, QList<Range>* otherMatchingRanges);
// The same with text's paragraph data computed before by _jxSimParagraphsWithRanges_sentencesByParagraph_ranges
// (all four lists, or paragraphs nullptr to split here); the lists are not changed.
JX_EXPORT double
similarityWithString_myParas_myParaRanges_mySentencesByPara_mySentencesByParaRanges_matchingRanges_otherMatchingRanges(
    const QString& text, const QString& other, const QStringList* paragraphs, const QList<Range>* paragraphRanges,
    const QList<QStringList>* sentencesByParagraph, const QList<QList<Range>>* sentenceRangesByParagraph,
    QList<Range>* matchingRanges, QList<Range>* otherMatchingRanges);

// Scores text against every identified text (splitting text once), leaves out those scoring 0 and answers
// the rest best first. The block, when given, is called after each comparison and may set its flag to stop.
JX_EXPORT QList<SimilarityResult> similarityResultsForStringsAndIdentifiers_block(const QString& text,
    const QMap<QString, QString>& textsByIdentifier, const std::function<void(bool& stop)>& block = {});

// Runs of two or more words that both texts share in the same order within one paragraph each (long runs,
// and short ones in paragraph pairs that share much), merged and trimmed for highlighting: the ranges in
// text, sorted; those in other through the out-list.
JX_EXPORT QList<Range> rangesForCommonAdjacentWordSequencesWithString_otherStringRanges(
    const QString& text, const QString& other, QList<Range>* otherStringRanges);
// Ranges of runs of three or more words of a longest common subsequence of the two texts' words; nothing
// (and nothing through the out-list) when they share no word or are too long to compare this way.
JX_EXPORT QList<Range> rangesForLongestCommonSubsequenceOfWordsWithString_otherStringRanges(
    const QString& text, const QString& other, QList<Range>* otherStringRanges);

// The pieces the functions above are built on.
// The non-empty paragraphs of text, lower-cased, with their ranges (without line breaks); and, when either
// sentence list is asked for, per paragraph its sentences lower-cased after trimming white space and
// punctuation, with the sentences' enclosing ranges (white space after them included).
JX_EXPORT QStringList _jxSimParagraphsWithRanges_sentencesByParagraph_ranges(const QString& text,
    QList<Range>* paragraphRanges, QList<QStringList>* sentencesByParagraph,
    QList<QList<Range>>* sentenceRangesByParagraph);
// The range without white space, line breaks and punctuation at its ends; not found when nothing else is
// in it.
JX_EXPORT Range _jxSimRangeByTrimmingWhitespaceAndPunctuationAroundRange(const QString& text, Range range);
// The range shrunk for highlighting: from just before its first word (keeping punctuation right before
// it, such as an opening quote) to just after its last word (keeping punctuation right after it).
JX_EXPORT Range _jxSimRangeByTrimmingRange(const QString& text, Range range);
JX_EXPORT qsizetype _jxSimWordCount(const QString& text);

} // namespace JXStringSimilarity
