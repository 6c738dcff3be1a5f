/*
 * Reads property-list values by checking the exact stored type first, so QVariant's own lenient
 * conversions (text to number, for instance) never happen. The numeric reads build on integerValue
 * and the list reads on listValue, each adding its own limits. Colours go out through
 * archivedColor and come back through colorValue. The functions share no state and can be called
 * in any order.
 */
#include "PLMArchiveValues.h"

namespace PLMArchiveValues {

std::optional<qint64> integerValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // One above the qint64 maximum, 9223372036854775808, would turn negative in toLongLong, so
        // such values are refused.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

std::optional<quint64> unsignedValue(const QVariant& value)
{
    // Taken before integerValue, which would refuse the upper half of the quint64 range.
    if (value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong)
        return value.toULongLong();
    const auto integer = integerValue(value);
    if (!integer || *integer < 0)
        return std::nullopt;
    return quint64(*integer);
}

std::optional<bool> boolValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (const auto integer = integerValue(value))
        return *integer != 0;
    // A ULongLong gets here only when integerValue found it above the qint64 maximum, so it cannot
    // be zero.
    if (value.typeId() == QMetaType::ULongLong)
        return true;
    return std::nullopt;
}

std::optional<double> doubleValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return value.toDouble();
    // Whole numbers count as doubles too; beyond 2^53 the result may be rounded.
    if (const auto integer = integerValue(value))
        return double(*integer);
    return std::nullopt;
}

std::optional<QString> stringValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<QDateTime> dateValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return std::nullopt;
    return value.toDateTime();
}

std::optional<QVariantMap> mapValue(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

std::optional<QVariantList> listValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QVariantList)
        return value.toList();
    if (value.typeId() == QMetaType::QStringList)
        return value.toList();
    return std::nullopt;
}

std::optional<QStringList> stringListValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    const auto list = listValue(value);
    if (!list)
        return std::nullopt;
    QStringList strings;
    strings.reserve(list->size());
    for (const QVariant& entry : *list) {
        // One entry of another type rejects the whole list, while an empty list gives an empty
        // result.
        if (entry.typeId() != QMetaType::QString)
            return std::nullopt;
        strings.append(entry.toString());
    }
    return strings;
}

QVariant archivedColor(const QColor& color)
{
    // The null variant is not a list, so colorValue answers nothing for it.
    if (!color.isValid())
        return {};
    const QColor rgb = color.toRgb();
    return QVariantList {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

std::optional<QColor> colorValue(const QVariant& value)
{
    const auto list = listValue(value);
    if (!list || list->size() != 4)
        return std::nullopt;
    float components[4];
    for (int i = 0; i < 4; ++i) {
        const auto component = doubleValue(list->at(i));
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well. A list of 1, 0.5, 0, 1 passes; 255 does not.
        if (!component || !(*component >= 0 && *component <= 1))
            return std::nullopt;
        components[i] = float(*component);
    }
    return QColor::fromRgbF(components[0], components[1], components[2], components[3]);
}

} // namespace PLMArchiveValues
