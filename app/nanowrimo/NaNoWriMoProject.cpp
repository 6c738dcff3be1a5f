/*
 * Turns a number or a status text into the project's event status: numbers are checked against the
 * enum, text is lower-cased and matched.
 */
#include "app/nanowrimo/NaNoWriMoProject.h"

std::optional<NaNoWriMoProject::Status> NaNoWriMoProject::statusFromRawValue(qint64 value)
{
    // The bounds are those of the enumerators, so a new status must widen them too; -1 and 3 give
    // no status.
    if (value < 0 || value > 2)
        return std::nullopt;
    return Status(value);
}

NaNoWriMoProject::Status NaNoWriMoProject::statusFromEventStatus(const QString& status)
{
    // Full Unicode lower-casing (QString does not follow the user's locale).
    const QString lowered = status.toLower();
    if (lowered == QLatin1String("upcoming"))
        return Status::upcoming;
    if (lowered == QLatin1String("complete"))
        return Status::complete;
    return Status::active;
}
