/*
 * Compiles a pattern once with ICU and runs it directly over a QString's UTF-16 storage, so ICU's
 * indexes serve as Range positions unchanged. A search lends the text to the compiled expression,
 * sets the region, steps through the matches and then points the expression at an empty buffer.
 * The search methods are const but change that one expression's state, so two searches on the same
 * object must not overlap. Building replacement text needs only a finished match, its text and a
 * template, not the expression.
 */
#include "platform/foundation/RegularExpression.h"

#include <unicode/uregex.h>
#include <unicode/utypes.h>

namespace platform {

// Owns the ICU handle and closes it when the object goes; defining it here keeps ICU's headers out
// of the class's header.
struct RegularExpression::Pattern {
    URegularExpression* expression = nullptr;
    ~Pattern()
    {
        if (expression)
            uregex_close(expression);
    }
};

RegularExpression::RegularExpression(const QString& pattern, Options options)
{
    // The option numbers are not ICU's flag values, so each bit is translated by itself: 17 (1 +
    // 16) becomes UREGEX_CASE_INSENSITIVE with UREGEX_MULTILINE. Bits not tested here are ignored.
    uint32_t flags = 0;
    if (options & CaseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options & AllowCommentsAndWhitespace)
        flags |= UREGEX_COMMENTS;
    if (options & DotMatchesLineSeparators)
        flags |= UREGEX_DOTALL;
    if (options & AnchorsMatchLines)
        flags |= UREGEX_MULTILINE;
    if (options & UseUnicodeWordBoundaries)
        flags |= UREGEX_UWORD;
    // An empty pattern is turned down before ICU sees it; m_pattern stays null, which makes
    // isValid() false.
    if (pattern.isEmpty()) {
        m_error = QStringLiteral("empty pattern");
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    URegularExpression* expression = uregex_open(
        reinterpret_cast<const UChar*>(pattern.utf16()), int32_t(pattern.size()), flags, &parseError, &status);
    if (U_FAILURE(status)) {
        if (expression)
            uregex_close(expression);
        m_error
            = QStringLiteral("%1 at offset %2").arg(QString::fromLatin1(u_errorName(status))).arg(parseError.offset);
        return;
    }
    // Set only after a successful compile, so a non-null m_pattern means a usable expression; the
    // other methods rely on this.
    m_pattern = std::make_unique<Pattern>();
    m_pattern->expression = expression;
}

// Defined here because the unique_ptr can delete a Pattern only where that type is complete.
RegularExpression::~RegularExpression() = default;

QList<Range> RegularExpression::matchesInString(const QString& text, Range range) const
{
    QList<Range> matches;
    if (!m_pattern || text.isEmpty())
        return matches;
    // NotFound is the default argument's location and stands for the whole text.
    if (range.location == Range::NotFound)
        range = Range(0, text.size());
    if (range.location < 0 || range.max() > text.size())
        return matches;
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* expression = m_pattern->expression;
    // ICU does not copy the characters, so the text must stay alive and unchanged until the
    // expression is given the empty buffer below.
    uregex_setText(expression, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    // Must follow uregex_setText, which resets the region to the whole text. ICU calls do nothing
    // once status holds a failure, so one check in the loop covers both calls.
    uregex_setRegion(expression, int32_t(range.location), int32_t(range.max()), &status);
    while (U_SUCCESS(status) && uregex_findNext(expression, &status)) {
        const int32_t start = uregex_start(expression, 0, &status);
        const int32_t end = uregex_end(expression, 0, &status);
        if (U_FAILURE(status))
            break;
        // Drops empty matches: "a*" over "baac" answers only {1, 2}.
        if (end > start)
            matches.append(Range(start, end - start));
    }
    // The expression must not keep pointing at the caller's text.
    status = U_ZERO_ERROR;
    static const UChar empty[1] = {0};
    // The status had to be cleared first: after a failed search ICU would otherwise ignore this
    // call and keep the old text.
    uregex_setText(expression, empty, 0, &status);
    return matches;
}

namespace {

// The matches of the expression in the range, at most limit of them (all when limit < 0).
QList<RegularExpressionMatch> collectMatches(URegularExpression* expression, const QString& text, Range range,
    RegularExpression::MatchingOptions options, qsizetype limit)
{
    QList<RegularExpressionMatch> matches;
    if (range.location == Range::NotFound)
        range = Range(0, text.size());
    if (range.location < 0 || range.length < 0 || range.max() > text.size())
        return matches;
    UErrorCode status = U_ZERO_ERROR;
    static const UChar empty[1] = {0};
    // Unlike matchesInString, an empty text is searched too, since patterns such as "a*" match in
    // it.
    const UChar* characters = text.isEmpty() ? empty : reinterpret_cast<const UChar*>(text.utf16());
    uregex_setText(expression, characters, int32_t(text.size()), &status);
    uregex_setRegion(expression, int32_t(range.location), int32_t(range.max()), &status);
    uregex_useTransparentBounds(expression, (options & RegularExpression::WithTransparentBounds) != 0, &status);
    // This option is worded the other way round from ICU's switch: anchoring bounds stay on unless
    // the bit is set.
    uregex_useAnchoringBounds(expression, (options & RegularExpression::WithoutAnchoringBounds) == 0, &status);
    // ICU's count leaves out group 0, the whole match, hence the "<=" below. "(a)|(b)" counts 2
    // and yields three ranges; over "b" they are {0, 1}, not found and {0, 1}.
    const int32_t groupCount = uregex_groupCount(expression, &status);
    // The limit is tested before searching on, so a limit of 1 stops without looking for a second
    // match.
    while (U_SUCCESS(status) && (limit < 0 || matches.size() < limit) && uregex_findNext(expression, &status)) {
        RegularExpressionMatch match;
        for (int32_t group = 0; group <= groupCount && U_SUCCESS(status); ++group) {
            const int32_t start = uregex_start(expression, group, &status);
            const int32_t end = uregex_end(expression, group, &status);
            // ICU reports -1 for a group that took no part in the match; an empty group that did
            // take part keeps its position with length 0.
            match.groups.append(start < 0 ? Range::notFound() : Range(start, end - start));
        }
        // A match whose groups could not all be read is dropped; the earlier ones are still
        // returned.
        if (U_FAILURE(status))
            break;
        matches.append(match);
    }
    // The expression must not keep pointing at the caller's text.
    status = U_ZERO_ERROR;
    uregex_setText(expression, empty, 0, &status);
    return matches;
}

} // namespace

QList<RegularExpressionMatch> RegularExpression::matchResultsInString(
    const QString& text, Range range, MatchingOptions options) const
{
    if (!m_pattern)
        return {};
    return collectMatches(m_pattern->expression, text, range, options, -1);
}

std::optional<RegularExpressionMatch> RegularExpression::firstMatchInString(
    const QString& text, Range range, MatchingOptions options) const
{
    if (!m_pattern)
        return std::nullopt;
    const QList<RegularExpressionMatch> matches = collectMatches(m_pattern->expression, text, range, options, 1);
    if (matches.isEmpty())
        return std::nullopt;
    return matches.first();
}

qsizetype RegularExpression::numberOfCaptureGroups() const
{
    if (!m_pattern)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = uregex_groupCount(m_pattern->expression, &status);
    return U_SUCCESS(status) ? count : 0;
}

QString RegularExpression::replacementStringForMatch(
    const RegularExpressionMatch& match, const QString& text, qsizetype offset, const QString& templ) const
{
    QString result;
    result.reserve(templ.size());
    // Includes group 0, so two capture groups make this 3 and the highest valid reference "$2".
    const qsizetype groups = match.numberOfRanges();
    for (qsizetype index = 0; index < templ.size(); ++index) {
        const QChar character = templ.at(index);
        // A backslash at the very end has nothing to escape and is copied as it stands.
        if (character == u'\\' && index + 1 < templ.size()) {
            result.append(templ.at(++index));
            continue;
        }
        // Likewise a "$" without a digit after it is ordinary text.
        if (character != u'$' || index + 1 >= templ.size() || !templ.at(index + 1).isDigit()) {
            result.append(character);
            continue;
        }
        // Take digits while they still name an existing group.
        qsizetype group = templ.at(++index).digitValue();
        // With 3 ranges, "$12" stops at group 1, because 12 is not below 3, and the "2" is then
        // copied as text; with 13 ranges it names group 12. The first digit is taken unchecked:
        // "$7" with 3 ranges finds no range and adds nothing.
        while (index + 1 < templ.size() && templ.at(index + 1).isDigit()) {
            const qsizetype longer = group * 10 + templ.at(index + 1).digitValue();
            if (longer >= groups)
                break;
            group = longer;
            ++index;
        }
        const Range range = match.rangeAtIndex(group);
        // Tested before the offset is added, since NotFound is the largest value and a positive
        // offset would overflow it.
        if (range.location == Range::NotFound)
            continue;
        // The offset moves the match into the given text: {4, 3} with offset 2 is read from 6 to
        // 9. A group that then falls outside the text adds nothing.
        const qsizetype location = range.location + offset;
        if (location >= 0 && location + range.length <= text.size())
            result.append(QStringView(text).mid(location, range.length));
    }
    return result;
}

} // namespace platform
