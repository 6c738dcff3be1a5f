#pragma once

#include "platform/PlatformExport.h"

#include <QStringView>

// Reading numbers from the start of a text as the platform's strings do: leading whitespace and line
// breaks are skipped, then an optional sign and the digits up to the first other character are read; no
// digits give 0. Nothing is reported: the text after the number is ignored.
namespace platform {

// A value beyond the signed 64-bit range gives the largest or smallest signed 64-bit value.
PLM_PLATFORM_EXPORT qint64 longLongValue(QStringView text);
// Digits with an optional decimal fraction and exponent ("-1.5e3"); also "inf" and "nan" as the number
// writers spell them. A value too large for a double gives an infinity, one too small 0.
PLM_PLATFORM_EXPORT double doubleValue(QStringView text);
PLM_PLATFORM_EXPORT float floatValue(QStringView text);

} // namespace platform
