#pragma once

// Shared by the property-list readers and writers; not part of the library's interface.

#include "platform/foundation/PropertyList.h"

#include <QDateTime>

namespace platform::plistdetail {

enum class ValueKind { Dictionary, Array, String, Data, Date, Boolean, Integer, UnsignedInteger, Real, Null, Other };

ValueKind kindOf(const QVariant& value);

// Seconds of binary dates count from this instant.
QDateTime referenceDate();

Error readCorruptError(const QString& reason);
Error writeInvalidError(const QString& reason);

std::optional<QVariant> readXML(const QByteArray& bytes, Error* error);
std::optional<QVariant> readBinary(const QByteArray& bytes, Error* error);

// Both writers take canonical values (canonicalPropertyList), so they see only the reader's types.
QByteArray writeXML(const QVariant& canonical);
QByteArray writeBinary(const QVariant& canonical);

} // namespace platform::plistdetail
