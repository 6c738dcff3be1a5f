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
// The encoding found from the data, for data that is not UTF-8: a byte-order mark (UTF-8, UTF-16, UTF-32), the
// escapes of an ISO-2022 set, the encoding the file's first lines declare (an XML declaration, a "charset="
// of a web page or a mail header), uchardet's detection, and last ICU's, each taken when the text decodes
// cleanly into characters that text files hold. Nothing for data no encoding explains (binary files).
PLM_PLATFORM_EXPORT std::optional<QString> stringByDetectingEncoding(
    const QByteArray& data, QString* encodingName = nullptr);
// A text file's characters: as UTF-8 when it is, else as stringByDetectingEncoding finds them. UTF-16 or UTF-32
// without a mark and text of a 7-bit ISO-2022 set (Japanese, Korean, Chinese mail and pages), which are valid
// UTF-8 too, are read in their encodings: a zero or an escape byte is never part of a writer's text, and the
// control characters that text files never hold are left out of a UTF-8 reading.
PLM_PLATFORM_EXPORT std::optional<QString> stringFromTextFileData(
    const QByteArray& data, QString* encodingName = nullptr);
// Mac OS Roman, which decodes every byte.
PLM_PLATFORM_EXPORT QString stringFromMacRomanData(const QByteArray& data);

} // namespace TextDecoding

} // namespace platform
