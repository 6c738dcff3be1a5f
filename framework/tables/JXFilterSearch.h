#pragma once

#include "framework/AppKitExport.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

// How a filtering search reads its text (the values of the search menu's items).
enum JXSearchOperator : unsigned {
    JXSearchOperatorExactPhrase = 0,
    JXSearchOperatorAllWords = 1,
    JXSearchOperatorAnyWord = 2,
    JXSearchOperatorWholeWord = 3,
    JXSearchOperatorRegularExpression = 6,
};

// What a filtering delegate decides for an item it matches itself; any other value acts as no match.
enum JXFilterMatchType : unsigned {
    JXFilterMatchTypeNoMatch = 0,
    JXFilterMatchTypeMatch = 1,
    JXFilterMatchTypeSearchText = 2,
};

// The parsing of a search text into phrases and exclusions, and the test of one string against them. Pure;
// any thread.
namespace JXFilterSearch {

// Quoted phrases first, then the words (split at whitespace, line breaks and commas), each list without
// duplicates; a leading minus (before a word or right before an opening quote) makes an exclusion.
JX_EXPORT QStringList anyWordSearchPhrasesFromString_excludedPhrases(
    const QString& text, QStringList* excludedPhrases = nullptr);

struct ParsedSearch {
    QStringList phrases;
    QStringList excludedPhrases;
};
// The phrases and exclusions of a text under the operator.
JX_EXPORT ParsedSearch parseSearchText(const QString& text, unsigned searchOperator);

// The text for an ordinary find in a text, derived from a search text under the operator.
JX_EXPORT QString regularFindStringForSearchString(const QString& text, unsigned searchOperator);

} // namespace JXFilterSearch

// One search, prepared: its phrases, exclusions, options and, for the regular-expression operator, the
// compiled pattern (a pattern that does not compile is searched for as one plain phrase).
class JX_EXPORT JXFilterMatcher {
public:
    JXFilterMatcher(
        JXFilterSearch::ParsedSearch parsed, unsigned searchOperator, bool caseSensitive, bool ignoresDiacritics);

    unsigned searchOperator() const { return m_operator; }
    const QStringList& phrases() const { return m_parsed.phrases; }
    const QStringList& excludedPhrases() const { return m_parsed.excludedPhrases; }
    // Whether items are matched by the compiled pattern.
    bool usesPattern() const { return m_pattern.has_value(); }

    // A first non-empty match of the pattern anywhere in the string; a match that fails (also on the
    // engine's match limit) counts as none.
    bool patternMatches(const QString& string) const;
    // Whether the phrase (or exclusion) at the index occurs in the string; under the whole-word operator
    // only as a whole word. An empty phrase never occurs.
    bool phraseOccurs(const QString& string, qsizetype index) const { return occurs(string, m_phrases, index); }
    bool excludedPhraseOccurs(const QString& string, qsizetype index) const
    {
        return occurs(string, m_excluded, index);
    }

private:
    struct Phrase {
        QString text;
        bool loose = false;
        bool wordCharacters = false;
    };
    static QList<Phrase> prepare(const QStringList& phrases);
    bool occurs(const QString& string, const QList<Phrase>& phrases, qsizetype index) const;

    JXFilterSearch::ParsedSearch m_parsed;
    unsigned m_operator;
    unsigned m_options;
    bool m_ignoresDiacritics;
    QList<Phrase> m_phrases;
    QList<Phrase> m_excluded;
    std::optional<QRegularExpression> m_pattern;
};
