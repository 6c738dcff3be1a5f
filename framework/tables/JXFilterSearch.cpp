/*
 * Turns a search text into phrases and exclusions and tests single strings against them.
 * parseSearchText cuts the text up as the operator asks; JXFilterMatcher takes that result,
 * prepares the search settings of each phrase once and compiles the pattern if there is one. Its
 * tests only read this prepared state and address phrases by their index in the parsed lists. They
 * answer for one string and one phrase, so combining the answers into any-word or all-words logic
 * is left to the caller.
 */
#include "JXFilterSearch.h"

#include "framework/foundation/JXRegularExpressionOptions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringWordRange.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/StringSearch.h"

namespace filtersearch {

bool isWordSeparator(QChar c)
{
    return c == u',' || platform::isWhitespaceOrNewline(c.unicode());
}

// The words of the text between separators; runs of separators give no empty words.
QStringList splitIntoWords(const QString& text)
{
    QStringList words;
    qsizetype start = -1;
    // The index runs one past the last character so that the end also closes a word: "a, bc" is
    // cut at 1 and at 5.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || isWordSeparator(text.at(i));
        if (separator && start >= 0) {
            words.append(text.mid(start, i - start));
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return words;
}

// Whether any (or, with all, every) character from the index on is a letter or a digit.
bool lettersOrDigits(const QString& text, qsizetype from, bool all)
{
    for (qsizetype i = from; i < text.size();) {
        qsizetype length = 1;
        const bool alphanumeric = platform::isAlphanumeric(platform::codePointAt(text, i, &length));
        // The first character that settles the question ends the loop: a non-alphanumeric one when
        // all are required, an alphanumeric one otherwise. An empty remainder therefore answers
        // true for all and false for any.
        if (alphanumeric != all)
            return !all;
        // A code point may take two code units; the minimum of 1 keeps the loop moving.
        i += std::max<qsizetype>(length, 1);
    }
    return all;
}

void appendOnce(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list.append(text);
}

// The exclusion of the exact-phrase and whole-word operators: a minus before a quoted phrase or before
// letters and digits only (or nothing at all).
std::optional<QString> singleExclusion(const QString& text)
{
    // For -"ab" the size is 5 and mid(2, 2) gives ab. The bare -"" has size 3 and ends as no
    // exclusion, because a quote is neither letter nor digit.
    if (text.startsWith(QLatin1String("-\"")) && text.endsWith(u'"') && text.size() > 3)
        return text.mid(2, text.size() - 3);
    // A lone minus passes too and gives an empty exclusion, which occurs() never finds.
    if (text.startsWith(u'-') && lettersOrDigits(text, 1, true))
        return text.mid(1);
    return std::nullopt;
}

} // namespace filtersearch

namespace JXFilterSearch {

QStringList anyWordSearchPhrasesFromString_excludedPhrases(const QString& text, QStringList* excludedPhrases)
{
    QString rest = text;
    QStringList phrases;
    QStringList excluded;
    qsizetype open = rest.indexOf(u'"');
    while (open >= 0) {
        const qsizetype close = rest.indexOf(u'"', open + 1);
        if (close < 0) {
            // A lone quote stays in the text.
            open = rest.indexOf(u'"', open + 1);
            continue;
        }
        const QString phrase = rest.mid(open + 1, close - open - 1);
        qsizetype start = open;
        if (open > 0 && rest.at(open - 1) == u'-') {
            --start;
            filtersearch::appendOnce(excluded, phrase);
        } else {
            filtersearch::appendOnce(phrases, phrase);
        }
        // In red -"dark blue" green the quotes are at 5 and 15. The minus moves start to 4, 12
        // characters are removed, and red and green remain for the word split below.
        rest.remove(start, close + 1 - start);
        open = rest.indexOf(u'"', start);
    }
    for (const QString& word : filtersearch::splitIntoWords(rest)) {
        if (word.startsWith(u'-')) {
            if (word.size() >= 2)
                filtersearch::appendOnce(excluded, word.mid(1));
        } else {
            filtersearch::appendOnce(phrases, word);
        }
    }
    if (excludedPhrases)
        *excludedPhrases = excluded;
    return phrases;
}

ParsedSearch parseSearchText(const QString& text, unsigned searchOperator)
{
    ParsedSearch parsed;
    switch (searchOperator) {
    case JXSearchOperatorRegularExpression:
        // The text stays whole, since quotes, commas and minus signs may belong to a pattern.
        parsed.phrases = QStringList {text};
        break;
    case JXSearchOperatorExactPhrase:
    case JXSearchOperatorWholeWord:
        if (const std::optional<QString> exclusion = filtersearch::singleExclusion(text))
            parsed.excludedPhrases = QStringList {*exclusion};
        else
            parsed.phrases = QStringList {text};
        break;
    case JXSearchOperatorAllWords:
    case JXSearchOperatorAnyWord:
        parsed.phrases = anyWordSearchPhrasesFromString_excludedPhrases(text, &parsed.excludedPhrases);
        break;
    default:
        // For other operators quotes and minus signs stay in the words, and duplicates are kept.
        parsed.phrases = filtersearch::splitIntoWords(text);
        break;
    }
    return parsed;
}

QString regularFindStringForSearchString(const QString& text, unsigned searchOperator)
{
    if (text.isEmpty())
        return QString();
    switch (searchOperator) {
    case JXSearchOperatorRegularExpression:
        return text;
    case JXSearchOperatorExactPhrase:
    case JXSearchOperatorWholeWord:
        return filtersearch::singleExclusion(text) ? QString() : text;
    case JXSearchOperatorAllWords:
    case JXSearchOperatorAnyWord:
        return anyWordSearchPhrasesFromString_excludedPhrases(text).join(u' ');
    default: {
        QString find = text;
        return find.replace(u',', u' ');
    }
    }
}

} // namespace JXFilterSearch

// m_parsed must stay declared before m_phrases and m_excluded, because their initialisers read it.
JXFilterMatcher::JXFilterMatcher(
    JXFilterSearch::ParsedSearch parsed, unsigned searchOperator, bool caseSensitive, bool ignoresDiacritics)
    : m_parsed(std::move(parsed))
    , m_operator(searchOperator)
    , m_options(caseSensitive ? 0u : unsigned(platform::CaseInsensitiveSearch))
    , m_ignoresDiacritics(ignoresDiacritics)
    , m_phrases(prepare(m_parsed.phrases))
    , m_excluded(prepare(m_parsed.excludedPhrases))
{
    // The body reads m_parsed because the parameter has been moved from. If the pattern is
    // invalid, m_pattern stays empty and usesPattern() answers false.
    if (searchOperator == JXSearchOperatorRegularExpression && !m_parsed.phrases.isEmpty()) {
        QRegularExpression pattern(m_parsed.phrases.first(), JXStandardRegularExpressionPatternOptions(caseSensitive));
        if (pattern.isValid()) {
            pattern.optimize();
            m_pattern = std::move(pattern);
        }
    }
}

QList<JXFilterMatcher::Phrase> JXFilterMatcher::prepare(const QStringList& phrases)
{
    QList<Phrase> prepared;
    prepared.reserve(phrases.size());
    for (const QString& phrase : phrases)
        prepared.append({phrase, JXStringAdditions::shouldUseLoosePunctuationForFind(phrase),
            filtersearch::lettersOrDigits(phrase, 0, false)});
    return prepared;
}

bool JXFilterMatcher::patternMatches(const QString& string) const
{
    if (!m_pattern)
        return false;
    // The single match settles most of the work cheaply. With a* on "baa" it is empty at 0, and
    // the iteration below then reaches "aa" at 1.
    QRegularExpressionMatch match = m_pattern->match(string);
    if (!match.hasMatch())
        return false;
    if (match.capturedLength() > 0)
        return true;
    // An empty match is no hit; a later one may not be empty.
    QRegularExpressionMatchIterator matches = m_pattern->globalMatch(string);
    while (matches.hasNext()) {
        if (matches.next().capturedLength() > 0)
            return true;
    }
    return false;
}

bool JXFilterMatcher::occurs(const QString& string, const QList<Phrase>& phrases, qsizetype index) const
{
    const Phrase& phrase = phrases.at(index);
    if (phrase.text.isEmpty() || string.isEmpty())
        return false;
    const bool wholeWord = m_operator == JXSearchOperatorWholeWord;
    platform::Range searched(0, string.size());
    while (searched.length > 0) {
        const platform::Range found = JXStringAdditions::rangeOfString_options_range_loosePunctuation_ignoreDiacritics(
            string, phrase.text, m_options, searched, phrase.loose, m_ignoresDiacritics);
        if (found.isNotFound())
            return false;
        if (!wholeWord)
            return true;
        // A phrase without letters or digits, such as ++, has no word of its own to compare with,
        // so whitespace marks its limits instead.
        const platform::Range word = phrase.wordCharacters
            ? JXStringWordRange::wordRangeForRange(string, found)
            : JXStringWordRange::rangeUpToSurroundingWhitespaceForRange(string, found);
        if (word == found)
            return true;
        // Looking for cat in "concat cat", the hit at 3 is only part of a word, so the search goes
        // on from 6 and reaches the hit at 7. The location + 1 guarantees progress even if a found
        // range were empty.
        const qsizetype next = std::max(found.max(), found.location + 1);
        searched = platform::Range(next, string.size() - next);
    }
    return false;
}
