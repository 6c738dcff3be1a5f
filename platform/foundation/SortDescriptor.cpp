/*
 * Orders two variants with the descriptor's own comparator or, without one, by kind: missing
 * values, numbers, dates, then text. The direction is applied last, by changing the sign.
 */
#include "SortDescriptor.h"

#include "platform/foundation/StringSearch.h"
#include "platform/foundation/VariantNumbers.h"

#include <QDateTime>

namespace platform {

namespace sortdescriptor {

template <typename T> int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace sortdescriptor

int SortDescriptor::compare(const QVariant& a, const QVariant& b) const
{
    const int result = comparator ? comparator(a, b) : compareValues(a, b);
    // With the built-in order, descending also moves missing values from the front to the end.
    return ascending ? result : -result;
}

int SortDescriptor::compareValues(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() ? 1 : (b.isValid() ? -1 : 0);
    if (isNumberVariant(a) && isNumberVariant(b)) {
        const auto isReal = [](const QVariant& v) {
            return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
        };
        // Integers avoid double, which cannot tell 9007199254740993 from 9007199254740992; a
        // single real operand makes both doubles.
        if (!isReal(a) && !isReal(b))
            return sortdescriptor::threeWay(a.toLongLong(), b.toLongLong());
        return sortdescriptor::threeWay(a.toDouble(), b.toDouble());
    }
    if (a.metaType().id() == QMetaType::QDateTime && b.metaType().id() == QMetaType::QDateTime)
        return sortdescriptor::threeWay(a.toDateTime(), b.toDateTime());
    // Mixed kinds, such as a date and a number, are compared by their text.
    return compareStrings(a.toString(), b.toString());
}

} // namespace platform
