#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QString>

namespace DataSHA1 {
// SHA-1 (FIPS 180-4) as 40 lower-case hexadecimal characters.
JX_EXPORT QString sha1DigestString(const QByteArray& data);
} // namespace DataSHA1

namespace DataSHA256 {
// SHA-256 as 64 lower-case hexadecimal characters.
JX_EXPORT QString sha256Hash(const QByteArray& data);
} // namespace DataSHA256
