#include "PLMCardInfo.h"

#include "platform/foundation/Geometry.h"

namespace PLMCardInfo {

void setEntry(QVariantMap& table, const QString& uuid, const std::optional<QPointF>& coordinate,
    const std::optional<QDateTime>& timeStamp)
{
    QVariantMap entry = table.value(uuid).toMap();
    if (coordinate)
        entry.insert(PLMCardCoordinateKey, platform::stringFromPoint(*coordinate));
    if (timeStamp)
        entry.insert(PLMCardTimeStampKey, *timeStamp);
    table.insert(uuid, entry);
}

QPointF coordinate(const QVariantMap& table, const QString& uuid)
{
    return platform::pointFromString(table.value(uuid).toMap().value(PLMCardCoordinateKey).toString());
}

bool hasCoordinate(const QVariantMap& table, const QString& uuid)
{
    return table.value(uuid).toMap().contains(PLMCardCoordinateKey);
}

QDateTime timeStamp(const QVariantMap& table, const QString& uuid)
{
    const QVariant value = table.value(uuid).toMap().value(PLMCardTimeStampKey);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

} // namespace PLMCardInfo
