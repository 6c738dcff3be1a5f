#include "AttributedString.h"

#include "platform/foundation/Exception.h"
#include "platform/text/AttributedStringData.h"

#include <algorithm>

namespace platform {

namespace attributedstring {

const QString rangeExceptionName = QStringLiteral("NSRangeException");

// The stretch [from, to) clipped to the limit, always keeping index inside.
Range clippedAround(qsizetype from, qsizetype to, qsizetype index, Range limit)
{
    const qsizetype start = std::max(from, std::min(limit.location, index));
    const qsizetype end = std::min(to, std::max(limit.max(), index + 1));
    return Range(start, end - start);
}

} // namespace attributedstring

AttributedString::AttributedString()
    : d(new Data)
{
}

AttributedString::AttributedString(const QString& string, const Attributes& attributes)
    : d(new Data)
{
    d->string = string;
    if (!string.isEmpty())
        d->runs.push_back({0, attributes});
}

AttributedString::AttributedString(const AttributedString& other) = default;
AttributedString::AttributedString(AttributedString&& other) noexcept = default;
AttributedString& AttributedString::operator=(const AttributedString& other) = default;
AttributedString& AttributedString::operator=(AttributedString&& other) noexcept = default;
AttributedString::~AttributedString() = default;

qsizetype AttributedString::length() const
{
    return d->string.size();
}

const QString& AttributedString::string() const
{
    return d->string;
}

void AttributedString::checkIndex(qsizetype index) const
{
    if (index < 0 || index >= length()) {
        throw Exception(attributedstring::rangeExceptionName,
            QStringLiteral("Index %1 out of bounds; string length %2").arg(index).arg(length()));
    }
}

void AttributedString::checkRange(Range range) const
{
    if (range.location < 0 || range.length < 0 || range.location > length()
        || range.length > length() - range.location) {
        throw Exception(attributedstring::rangeExceptionName,
            QStringLiteral("Range %1 out of bounds; string length %2").arg(range.toString()).arg(length()));
    }
}

qsizetype AttributedString::runIndexAt(qsizetype index) const
{
    auto it = std::upper_bound(d->runs.cbegin(), d->runs.cend(), index,
        [](qsizetype position, const AttributeRun& run) { return position < run.start; });
    return qsizetype(it - d->runs.cbegin()) - 1;
}

qsizetype AttributedString::runEnd(qsizetype runIndex) const
{
    return runIndex + 1 < qsizetype(d->runs.size()) ? d->runs[size_t(runIndex + 1)].start : length();
}

qsizetype AttributedString::runCount() const
{
    return qsizetype(d->runs.size());
}

Range AttributedString::runRange(qsizetype runIndex) const
{
    const qsizetype start = d->runs.at(size_t(runIndex)).start;
    return Range(start, runEnd(runIndex) - start);
}

const Attributes& AttributedString::runAttributes(qsizetype runIndex) const
{
    return d->runs.at(size_t(runIndex)).attributes;
}

Attributes AttributedString::attributesAtIndex(qsizetype index, Range* effectiveRange) const
{
    checkIndex(index);
    const qsizetype run = runIndexAt(index);
    if (effectiveRange)
        *effectiveRange = runRange(run);
    return d->runs[size_t(run)].attributes;
}

Attributes AttributedString::attributesAtIndex(qsizetype index, Range* longestEffectiveRange, Range rangeLimit) const
{
    checkIndex(index);
    checkRange(rangeLimit);
    const qsizetype run = runIndexAt(index);
    if (longestEffectiveRange) {
        *longestEffectiveRange
            = attributedstring::clippedAround(d->runs[size_t(run)].start, runEnd(run), index, rangeLimit);
    }
    return d->runs[size_t(run)].attributes;
}

QVariant AttributedString::attribute(const QString& name, qsizetype index, Range* effectiveRange) const
{
    checkIndex(index);
    const qsizetype run = runIndexAt(index);
    if (effectiveRange)
        *effectiveRange = runRange(run);
    return d->runs[size_t(run)].attributes.value(name);
}

QVariant AttributedString::attribute(
    const QString& name, qsizetype index, Range* longestEffectiveRange, Range rangeLimit) const
{
    checkIndex(index);
    checkRange(rangeLimit);
    const qsizetype run = runIndexAt(index);
    QVariant value = d->runs[size_t(run)].attributes.value(name);
    if (longestEffectiveRange) {
        const Range stretch = longestRangeOfValue(name, run, value, rangeLimit);
        *longestEffectiveRange = attributedstring::clippedAround(stretch.location, stretch.max(), index, rangeLimit);
    }
    return value;
}

Range AttributedString::longestRangeOfValue(
    const QString& name, qsizetype runIndex, const QVariant& value, Range limit) const
{
    qsizetype first = runIndex;
    while (first > 0 && d->runs[size_t(first)].start > limit.location
        && attributeValuesEqual(d->runs[size_t(first - 1)].attributes.value(name), value))
        --first;
    qsizetype last = runIndex;
    while (last + 1 < runCount() && d->runs[size_t(last + 1)].start < limit.max()
        && attributeValuesEqual(d->runs[size_t(last + 1)].attributes.value(name), value))
        ++last;
    const qsizetype start = d->runs[size_t(first)].start;
    return Range(start, runEnd(last) - start);
}

AttributedString AttributedString::attributedSubstring(Range range) const
{
    checkRange(range);
    if (range.location == 0 && range.length == length())
        return *this;
    AttributedString result;
    result.d->string = d->string.mid(range.location, range.length);
    if (range.length == 0)
        return result;
    for (qsizetype run = runIndexAt(range.location); run < runCount() && d->runs[size_t(run)].start < range.max();
         ++run) {
        result.d->runs.push_back(
            {std::max(d->runs[size_t(run)].start - range.location, qsizetype(0)), d->runs[size_t(run)].attributes});
    }
    return result;
}

void AttributedString::walkStretches(
    Range range, bool reverse, const std::function<Range(qsizetype index, Range limit, bool& stop)>& visit) const
{
    checkRange(range);
    bool stop = false;
    if (reverse) {
        for (qsizetype position = range.max(); position > range.location && !stop;)
            position = visit(position - 1, Range(range.location, position - range.location), stop).location;
        return;
    }
    qsizetype end = range.max();
    for (qsizetype position = range.location; position < end && !stop;) {
        const qsizetype lengthBefore = length();
        const Range stretch = visit(position, Range(position, end - position), stop);
        // A change of length made by the block lies in the stretch it was given.
        const qsizetype change = length() - lengthBefore;
        end = std::min(end + change, length());
        position = std::max(stretch.max() + change, stretch.location);
    }
}

void AttributedString::enumerateAttributes(Range range, EnumerationOptions options, const AttributesBlock& block) const
{
    walkStretches(range, options.testFlag(EnumerationOption::Reverse), [&](qsizetype index, Range limit, bool& stop) {
        Range run;
        const Attributes attributes = attributesAtIndex(index, &run, limit);
        block(attributes, run, stop);
        return run;
    });
}

void AttributedString::enumerateAttribute(
    const QString& name, Range range, EnumerationOptions options, const AttributeBlock& block) const
{
    const bool longest = !options.testFlag(EnumerationOption::LongestEffectiveRangeNotRequired);
    walkStretches(range, options.testFlag(EnumerationOption::Reverse), [&](qsizetype index, Range limit, bool& stop) {
        Range stretch;
        QVariant value;
        if (longest) {
            value = attribute(name, index, &stretch, limit);
        } else {
            value = attribute(name, index, &stretch);
            stretch = intersectionRange(stretch, limit);
        }
        block(value, stretch, stop);
        return stretch;
    });
}

bool AttributedString::operator==(const AttributedString& other) const
{
    if (d == other.d)
        return true;
    if (d->string != other.d->string || d->runs.size() != other.d->runs.size())
        return false;
    return std::equal(
        d->runs.cbegin(), d->runs.cend(), other.d->runs.cbegin(), [](const AttributeRun& a, const AttributeRun& b) {
            return a.start == b.start && a.attributes == b.attributes;
        });
}

} // namespace platform
