#include "platform/foundation/RegularExpression.h"

#include <unicode/uregex.h>
#include <unicode/utypes.h>

namespace platform {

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
    m_pattern = std::make_unique<Pattern>();
    m_pattern->expression = expression;
}

RegularExpression::~RegularExpression() = default;

QList<Range> RegularExpression::matchesInString(const QString& text, Range range) const
{
    QList<Range> matches;
    if (!m_pattern || text.isEmpty())
        return matches;
    if (range.location == Range::NotFound)
        range = Range(0, text.size());
    if (range.location < 0 || range.max() > text.size())
        return matches;
    UErrorCode status = U_ZERO_ERROR;
    URegularExpression* expression = m_pattern->expression;
    uregex_setText(expression, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &status);
    uregex_setRegion(expression, int32_t(range.location), int32_t(range.max()), &status);
    while (U_SUCCESS(status) && uregex_findNext(expression, &status)) {
        const int32_t start = uregex_start(expression, 0, &status);
        const int32_t end = uregex_end(expression, 0, &status);
        if (U_FAILURE(status))
            break;
        if (end > start)
            matches.append(Range(start, end - start));
    }
    // The expression must not keep pointing at the caller's text.
    status = U_ZERO_ERROR;
    static const UChar empty[1] = {0};
    uregex_setText(expression, empty, 0, &status);
    return matches;
}

} // namespace platform
