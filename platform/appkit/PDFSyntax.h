#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>

// The small pieces of PDF syntax the program writes itself.
namespace platform::pdfsyntax {

// A number as PDF writes it: at most three decimals, no trailing zeros.
PLM_PLATFORM_EXPORT void appendNumber(QByteArray& out, double value);
// The most bytes writeNumber writes.
constexpr int MaximumNumberLength = 32;
// The same number written at at (room for MaximumNumberLength bytes); answers where it ends.
PLM_PLATFORM_EXPORT char* writeNumber(char* at, double value);
// Four hexadecimal digits (a two-byte code of a composite font).
PLM_PLATFORM_EXPORT QByteArray hex4(quint32 value);
// The data as a zlib stream (a stream's /FlateDecode), at a level of zlib's scale (-1: zlib's default, 6;
// up to 12); empty when it cannot be made.
PLM_PLATFORM_EXPORT QByteArray deflated(const QByteArray& data, int level = -1);

// "N 0 R", a reference to object number.
PLM_PLATFORM_EXPORT QByteArray reference(int number);
// The body of a stream object holding data compressed at zlib's level (-1: its default), with entries added to
// its dictionary after /Length (as " /Length1 123").
PLM_PLATFORM_EXPORT QByteArray compressedStreamObject(
    const QByteArray& data, int level = -1, const QByteArray& entries = QByteArray());

} // namespace platform::pdfsyntax
