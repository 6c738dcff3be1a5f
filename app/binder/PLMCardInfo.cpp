/*
 * Reads and writes single card entries inside a table the caller owns, keeping no state of its
 * own. Writing copies the entry's map out, changes it and puts it back; the readers treat a
 * missing entry like one without the wanted part.
 */
#include "PLMCardInfo.h"

#include "platform/foundation/Geometry.h"

namespace PLMCardInfo {

QString setEntry(QVariantMap& table, const QString& uuid, const std::optional<QPointF>& coordinate,
    const std::optional<QDateTime>& timeStamp)
{
    // One look-up of the table: placing a board's cards stores an entry for each of them in turn.
    auto found = table.find(uuid);
    // The null value reads as an empty map below, so new and existing entries take the same path.
    // An entry is created even when neither part is given.
    if (found == table.end())
        found = table.insert(uuid, QVariant());
    QVariantMap entry = found->toMap();
    QString text;
    if (coordinate) {
        text = platform::stringFromPoint(*coordinate);
        entry.insert(PLMCardCoordinateKey, text);
    }
    if (timeStamp)
        entry.insert(PLMCardTimeStampKey, *timeStamp);
    *found = entry;
    return text;
}

namespace {

// The entry's position text, none when the entry holds no position.
std::optional<QString> storedCoordinateText(const QVariantMap& table, const QString& uuid)
{
    const auto found = table.constFind(uuid);
    if (found == table.cend())
        return std::nullopt;
    const QVariantMap entry = found->toMap();
    const auto text = entry.constFind(PLMCardCoordinateKey);
    if (text == entry.cend())
        return std::nullopt;
    return text->toString();
}

} // namespace

std::optional<QPointF> storedCoordinate(const QVariantMap& table, const QString& uuid)
{
    const std::optional<QString> text = storedCoordinateText(table, uuid);
    if (!text)
        return std::nullopt;
    return platform::pointFromString(*text);
}

QPointF coordinate(const QVariantMap& table, const QString& uuid)
{
    return storedCoordinate(table, uuid).value_or(QPointF(0, 0));
}

bool hasCoordinate(const QVariantMap& table, const QString& uuid)
{
    // The text is not parsed here, so this tells a card placed at {0, 0} from one without a
    // position.
    return storedCoordinateText(table, uuid).has_value();
}

QDateTime timeStamp(const QVariantMap& table, const QString& uuid)
{
    // A missing entry falls through as an empty map and then an invalid value. A date kept as text
    // is answered as null, not converted.
    const QVariant value = table.value(uuid).toMap().value(PLMCardTimeStampKey);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

} // namespace PLMCardInfo
