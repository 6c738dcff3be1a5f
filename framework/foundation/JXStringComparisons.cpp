/*
 * Finds out whether one text contains another, exactly or with small edits, by narrowing the
 * question step by step. Plain substring tests come first, then the paragraphs missing from the
 * other side are collected, and a few leftovers are compared fuzzily. The fuzzy test asks two
 * things of a pair of paragraphs: how many words of the shorter one turn up in order, and whether
 * its characters do so with few gaps. The functions share no state, and the counts travel back
 * through optional pointers.
 */
#include "JXStringComparisons.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/text/TextBoundaries.h"

#include <QStringList>

namespace JXStringComparisons {

namespace stringcomparisons {

// Letters, marks, digits and connectors (such as "_") belong to words, as in Unicode regular expressions.
bool isWordCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
        return true;
    default:
        return false;
    }
}

char32_t codePointBefore(const QString& text, qsizetype index)
{
    // index must be at least 1. The check for 2 keeps a lone low surrogate at the start of the
    // text from reading before it.
    const char16_t low = text.at(index - 1).unicode();
    if (QChar::isLowSurrogate(low) && index >= 2 && QChar::isHighSurrogate(text.at(index - 2).unicode()))
        return QChar::surrogateToUcs4(text.at(index - 2).unicode(), low);
    return low;
}

// The first occurrence of the word at or after from that no word character touches on either side.
qsizetype indexOfWholeWord(const QString& text, const QString& word, qsizetype from)
{
    // The search resumes one unit after a failed hit, so overlapping hits are seen. For "art" in
    // "cart art" the hit at 1 touches "c" and is passed over, and the one at 5 is returned.
    for (qsizetype found = text.indexOf(word, from); found >= 0; found = text.indexOf(word, found + 1)) {
        const qsizetype end = found + word.size();
        const bool openBefore = found == 0 || !isWordCharacter(codePointBefore(text, found));
        const bool openAfter = end >= text.size() || !isWordCharacter(platform::codePointAt(text, end));
        if (openBefore && openAfter)
            return found;
    }
    return -1;
}

bool isBlank(const QString& paragraph)
{
    for (qsizetype i = 0; i < paragraph.size();) {
        qsizetype length = 1;
        if (!platform::isWhitespaceOrNewline(platform::codePointAt(paragraph, i, &length)))
            return false;
        i += length;
    }
    return true;
}

// The paragraphs of text that hold something besides white space and that other does not hold as they are.
QStringList paragraphsMissingFrom(const QString& text, const QString& other)
{
    QStringList missing;
    platform::enumerateSubstrings(
        text, {0, text.size()}, platform::TextUnit::Paragraphs, [&](platform::Range paragraph, platform::Range, bool&) {
            const QString piece = text.mid(paragraph.location, paragraph.length);
            // The piece may occur anywhere in other, even inside a longer paragraph, and its order
            // among the paragraphs plays no part.
            if (!piece.isEmpty() && !isBlank(piece) && !other.contains(piece))
                missing.append(piece);
        });
    return missing;
}

} // namespace stringcomparisons

int containmentResultForString(const QString& receiver, const QString& other)
{
    // The order of the tests settles the ties: equal texts, and two empty ones, answer that the
    // receiver contains the argument.
    if (other.isEmpty() || receiver.contains(other))
        return JXContainmentReceiverContainsArgument;
    if (receiver.isEmpty() || other.contains(receiver))
        return JXContainmentArgumentContainsReceiver;

    QStringList otherParagraphs = stringcomparisons::paragraphsMissingFrom(other, receiver);
    if (otherParagraphs.isEmpty())
        return JXContainmentReceiverContainsArgument;
    QStringList ownParagraphs = stringcomparisons::paragraphsMissingFrom(receiver, other);
    if (ownParagraphs.isEmpty())
        return JXContainmentArgumentContainsReceiver;
    // Texts that differ this much have diverged; the fuzzy test is not worth its cost.
    constexpr qsizetype maximumDifferingParagraphs = 5;
    if (otherParagraphs.size() > maximumDifferingParagraphs || ownParagraphs.size() > maximumDifferingParagraphs)
        return JXContainmentNone;

    // Each paragraph of the receiver is paired with the first paragraph of the other text of another length;
    // whichever of the two is nearly contained in the longer one drops out.
    for (qsizetype i = 0; i < ownParagraphs.size(); ++i) {
        const QString own = ownParagraphs.at(i);
        for (qsizetype j = 0; j < otherParagraphs.size(); ++j) {
            const QString& candidate = otherParagraphs.at(j);
            // Paragraphs of one length cannot contain each other in the fuzzy sense, which demands
            // a strictly shorter one, so the search moves on.
            if (own.size() == candidate.size())
                continue;
            if (own.size() > candidate.size()) {
                if (jxParagraphContainsParagraph(own, candidate))
                    otherParagraphs.removeAt(j);
            } else if (jxParagraphContainsParagraph(candidate, own)) {
                ownParagraphs.removeAt(i);
            }
            break;
        }
    }
    if (otherParagraphs.isEmpty())
        return JXContainmentReceiverContainsArgument;
    if (ownParagraphs.isEmpty())
        return JXContainmentArgumentContainsReceiver;
    return JXContainmentNone;
}

bool jxParagraphContainsParagraph(const QString& paragraph, const QString& shorterParagraph)
{
    if (shorterParagraph.size() >= paragraph.size())
        return false;
    qsizetype wordCount = 0;
    const qsizetype matched
        = numberOfMatchingWordsInOrderWithString_stringWordCount(paragraph, shorterParagraph, &wordCount);
    // In a paragraph of 100 units or more, four matching words or fewer are too weak a sign, even
    // if they are all the words of the shorter one.
    if (matched <= 4 && paragraph.size() > 99)
        return false;
    // Up to two words of the shorter paragraph may be missing.
    if (wordCount - matched > 2)
        return false;
    qsizetype gaps = 0;
    const bool inOrder = containsAllCharactersInOrderInString_numberNonConsecutive(paragraph, shorterParagraph, &gaps);
    // One gap is accepted whatever the length. From two on they are weighed against the length: 3
    // gaps in 40 units give 0.075 and pass, 5 give 0.125 and fail. The first condition also keeps
    // an empty shorter paragraph away from the division.
    if (gaps >= 2 && float(gaps) / float(shorterParagraph.size()) >= 0.1f)
        return false;
    return inOrder;
}

qsizetype numberOfMatchingWordsInOrderWithString_stringWordCount(
    const QString& receiver, const QString& other, qsizetype* stringWordCount)
{
    qsizetype words = 0;
    qsizetype matched = 0;
    qsizetype searchFrom = 0;
    for (const platform::Range word : platform::wordRanges(other, {0, other.size()})) {
        ++words;
        const QString text = other.mid(word.location, word.length);
        // Greedy and case-sensitive: a hit moves the start past itself, a miss leaves it. In "the
        // big red fox" the words "the red dog fox" match 3 of 4, but "fox the red" matches just 1,
        // since nothing follows "fox".
        const qsizetype found = stringcomparisons::indexOfWholeWord(receiver, text, searchFrom);
        if (found >= 0) {
            ++matched;
            searchFrom = found + text.size();
        }
    }
    if (stringWordCount)
        *stringWordCount = words;
    return matched;
}

bool containsAllCharactersInOrderInString(const QString& receiver, const QString& other)
{
    return containsAllCharactersInOrderInString_numberNonConsecutive(receiver, other, nullptr);
}

bool containsAllCharactersInOrderInString_numberNonConsecutive(
    const QString& receiver, const QString& other, qsizetype* numberNonConsecutive)
{
    qsizetype gaps = 0;
    // Every return goes through here, so the caller's counter is set on failure too, with the gaps
    // met so far.
    const auto answer = [&](bool result) {
        if (numberNonConsecutive)
            *numberNonConsecutive = gaps;
        return result;
    };
    if (receiver.size() < other.size())
        return answer(false);
    const char16_t* units = reinterpret_cast<const char16_t*>(receiver.utf16());
    const qsizetype length = receiver.size();
    qsizetype start = 0;
    for (const QChar c : other) {
        // Taking the earliest match leaves the most room for the characters after it, so no going
        // back is needed. In "abcdef" the text "abef" matches at 0, 1, 4 and 5, with one gap
        // before "e".
        qsizetype found = start;
        while (found < length && units[found] != c.unicode())
            ++found;
        if (found == length)
            return answer(false);
        if (found > start)
            ++gaps;
        start = found + 1;
    }
    return answer(true);
}

} // namespace JXStringComparisons
