#pragma once

#include "app/PlumenerExport.h"

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <QVariantMap>
#include <optional>

// Keys of one card's entry in a table of freeform card information.
inline const QString PLMCardCoordinateKey = QStringLiteral("cardCoordinate");
inline const QString PLMCardTimeStampKey = QStringLiteral("timeStamp");

// Freeform corkboard card information in the project file's form, as collections keep it for their members
// (binder items keep theirs in a PLMChildCardTable, which gives this form): a table from an item's UUID to its
// entry, the card's position as point text ("{x, y}") and the date it was last placed.
namespace PLMCardInfo {

// Creates the entry when missing and stores what is given (nullopt leaves that part as it is). Answers the
// position's text as stored, null when none was given.
PLM_EXPORT QString setEntry(QVariantMap& table, const QString& uuid, const std::optional<QPointF>& coordinate,
    const std::optional<QDateTime>& timeStamp);
// The zero point when no position is stored.
PLM_EXPORT QPointF coordinate(const QVariantMap& table, const QString& uuid);
// The stored position, if any, in one look-up of the table.
PLM_EXPORT std::optional<QPointF> storedCoordinate(const QVariantMap& table, const QString& uuid);
PLM_EXPORT bool hasCoordinate(const QVariantMap& table, const QString& uuid);
// Null when none is stored.
PLM_EXPORT QDateTime timeStamp(const QVariantMap& table, const QString& uuid);

} // namespace PLMCardInfo
