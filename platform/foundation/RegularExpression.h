#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// One match of a regular expression: the whole match and each capture group (a group that took part in
// no match is Range::notFound()).
struct RegularExpressionMatch {
    QList<Range> groups;
    Range range() const { return groups.value(0, Range::notFound()); }
    Range rangeAtIndex(qsizetype index) const { return groups.value(index, Range::notFound()); }
    qsizetype numberOfRanges() const { return groups.size(); }
};

// A regular expression in the platform's (ICU's) syntax, matched over UTF-16 text, so that the ranges it
// answers are ranges of the QString it was given. Main thread or one object per thread.
class PLM_PLATFORM_EXPORT RegularExpression {
public:
    // Option bits as the platform numbers them.
    enum Option : unsigned {
        CaseInsensitive = 1,
        AllowCommentsAndWhitespace = 2,
        DotMatchesLineSeparators = 8,
        AnchorsMatchLines = 16,
        UseUnicodeWordBoundaries = 64,
    };
    using Options = unsigned;
    // Matching option bits as the platform numbers them. Transparent bounds let look-arounds and word
    // boundaries see the text outside the searched range; without anchoring bounds "^" and "$" do not
    // match at the range's edges (only at line or text edges).
    enum MatchingOption : unsigned {
        WithTransparentBounds = 8,
        WithoutAnchoringBounds = 16,
    };
    using MatchingOptions = unsigned;

    // An invalid expression (isValid() false, errorMessage() says why) when the pattern does not compile.
    RegularExpression(const QString& pattern, Options options);
    ~RegularExpression();
    RegularExpression(const RegularExpression&) = delete;
    RegularExpression& operator=(const RegularExpression&) = delete;

    bool isValid() const { return m_pattern != nullptr; }
    QString errorMessage() const { return m_error; }
    // Every non-empty match in the range of the text (the whole text by default), in order.
    QList<Range> matchesInString(const QString& text, Range range = Range::notFound()) const;
    // Every match in the range with its capture groups, empty matches included, in order.
    QList<RegularExpressionMatch> matchResultsInString(
        const QString& text, Range range = Range::notFound(), MatchingOptions options = 0) const;
    // The first match in the range (empty ones included), or nothing.
    std::optional<RegularExpressionMatch> firstMatchInString(
        const QString& text, Range range = Range::notFound(), MatchingOptions options = 0) const;
    qsizetype numberOfCaptureGroups() const;

    // The template with "$n" replaced by capture group n of the match in text (groups of offset-moved
    // ranges: the match's ranges shifted by offset); "\" makes the next character literal. A reference to
    // a group beyond the expression's count takes only as many digits as name an existing group.
    QString replacementStringForMatch(
        const RegularExpressionMatch& match, const QString& text, qsizetype offset, const QString& templ) const;

private:
    struct Pattern;
    std::unique_ptr<Pattern> m_pattern;
    QString m_error;
};

} // namespace platform
