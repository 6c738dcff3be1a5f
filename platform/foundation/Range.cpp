/*
 * Works on spans as start and end positions: union, overlap and clamping each find both ends, then
 * turn them back into a location and a length. Containment is answered through the union, and
 * fromString reads back the form that toString writes.
 */
#include "Range.h"

#include <algorithm>

namespace platform {

bool Range::containsRange(Range other) const
{
    // {5, 0} is inside {0, 5}, as the union stays {0, 5}; {6, 0} is not, as the union grows to {0,
    // 6}.
    return unionRange(*this, other) == *this;
}

QString Range::toString() const
{
    return QStringLiteral("{%1, %2}").arg(location).arg(length);
}

Range Range::fromString(const QString& text)
{
    // The first two integers (an optional minus and ASCII digits) in the text, read without a regular
    // expression: the text views post each selection change's old range in this form.
    const auto isDigit = [&](qsizetype at) { return at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; };
    qsizetype at = 0;
    const auto nextNumber = [&](qsizetype& value) {
        while (at < text.size()) {
            const qsizetype start = at;
            // A minus belongs to the number only when a digit follows directly; otherwise it is
            // skipped like a separator.
            if (text.at(at) == u'-' && isDigit(at + 1))
                ++at;
            if (isDigit(at)) {
                while (isDigit(at))
                    ++at;
                value = QStringView(text).mid(start, at - start).toLongLong();
                return true;
            }
            at = start + 1;
        }
        return false;
    };
    Range result;
    if (nextNumber(result.location))
        nextNumber(result.length);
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
    // Ranges that merely touch pass this test: {0, 3} and {3, 2} give {3, 0}.
    if (end < start)
        return {0, 0};
    return {start, end - start};
}

Range clampRange(Range range, qsizetype limit)
{
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, limit);
    // With start as the lower bound the length cannot be negative: for limit 10, {-2, 5} gives {0,
    // 3} and {12, 5} gives {10, 0}.
    const qsizetype end = std::clamp<qsizetype>(range.location + range.length, start, limit);
    return {start, end - start};
}

} // namespace platform
