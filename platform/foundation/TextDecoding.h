#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Text files of unknown encoding, as the import reads them.
namespace TextDecoding {

// Strict UTF-8 (a leading byte-order mark dropped); nothing when a byte sequence is not UTF-8.
PLM_PLATFORM_EXPORT std::optional<QString> stringFromUTF8Data(const QByteArray& data);
// The encoding found from the data: a byte-order mark (UTF-8, UTF-16, UTF-32), else ICU's charset detection
// when it is confident enough and the text decodes cleanly into characters that text files hold. Nothing
// for data no encoding explains (binary files).
PLM_PLATFORM_EXPORT std::optional<QString> stringByDetectingEncoding(
    const QByteArray& data, QString* encodingName = nullptr);
// Mac OS Roman, which decodes every byte.
PLM_PLATFORM_EXPORT QString stringFromMacRomanData(const QByteArray& data);

} // namespace TextDecoding

} // namespace platform
