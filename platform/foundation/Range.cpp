#include "Range.h"

#include <QRegularExpression>
#include <algorithm>

namespace platform {

bool Range::containsRange(Range other) const
{
    return unionRange(*this, other) == *this;
}

QString Range::toString() const
{
    return QStringLiteral("{%1, %2}").arg(location).arg(length);
}

Range Range::fromString(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("-?\\d+"));
    Range result;
    auto matches = number.globalMatch(text);
    if (matches.hasNext())
        result.location = matches.next().captured().toLongLong();
    if (matches.hasNext())
        result.length = matches.next().captured().toLongLong();
    return result;
}

Range unionRange(Range a, Range b)
{
    const qsizetype start = std::min(a.location, b.location);
    const qsizetype end = std::max(a.max(), b.max());
    return {start, end - start};
}

Range intersectionRange(Range a, Range b)
{
    const qsizetype start = std::max(a.location, b.location);
    const qsizetype end = std::min(a.max(), b.max());
    if (end < start)
        return {0, 0};
    return {start, end - start};
}

Range clampRange(Range range, qsizetype limit)
{
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, limit);
    const qsizetype end = std::clamp<qsizetype>(range.location + range.length, start, limit);
    return {start, end - start};
}

} // namespace platform
