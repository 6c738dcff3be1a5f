#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Hexadecimal text of raw bytes and back.
namespace JXDataHexAdditions {

// Two lower-case hexadecimal digits per byte, high half first; empty for empty data.
JX_EXPORT QString hexadecimalRepresentation(const QByteArray& data);
// The bytes the digits spell (whitespace between them skipped); nothing for any other character, an odd
// number of digits or no digit at all.
JX_EXPORT std::optional<QByteArray> dataWithHexadecimalRepresentation(const QString& text);

} // namespace JXDataHexAdditions
