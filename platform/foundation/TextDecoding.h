#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Text files of unknown encoding, as the import reads them.
namespace TextDecoding {

// A text file's characters with what the reading had to mend, for the writer to be told.
struct TextFileReading {
    QString text;
    // The converter the text was read with ("UTF-8", "windows-1251", "JOHAB").
    QString encoding;
    // Characters the encoding could not read, each standing as U+FFFD in the text.
    qsizetype unreadableCharacters = 0;
    // The encoding the file's first lines declare, when the text is plainly written in another and was read in
    // that one; empty otherwise.
    QString overruledDeclaration;
};

// Strict UTF-8 (a leading byte-order mark dropped); nothing when a byte sequence is not UTF-8.
PLM_PLATFORM_EXPORT std::optional<QString> stringFromUTF8Data(const QByteArray& data);
// The encoding found from the data, for data that is not UTF-8: a byte-order mark (UTF-8, UTF-16, UTF-32, the
// rest read in it with U+FFFD for what it cannot read), the escapes of an ISO-2022 set, the encoding the file's
// first lines declare (an XML declaration, a "charset=" of a web page or a mail header) unless the detectors
// plainly read another, uchardet's detection, Johab and short kana texts that it misses, and last ICU's, each
// taken when the text decodes cleanly into characters that text files hold. Nothing for data no encoding
// explains (binary files).
PLM_PLATFORM_EXPORT std::optional<TextFileReading> readingByDetectingEncoding(const QByteArray& data);
PLM_PLATFORM_EXPORT std::optional<QString> stringByDetectingEncoding(
    const QByteArray& data, QString* encodingName = nullptr);
// A text file's characters: as UTF-8 when it is, or is but for a few stray bytes (which stand as U+FFFD), else
// as readingByDetectingEncoding finds them. UTF-16 or UTF-32 without a mark and text of a 7-bit ISO-2022 set
// (Japanese, Korean, Chinese mail and pages), which are valid UTF-8 too, are read in their encodings: a zero or
// an escape byte is never part of a writer's text, and the control characters that text files never hold are
// left out of a UTF-8 reading.
PLM_PLATFORM_EXPORT std::optional<TextFileReading> readTextFileData(const QByteArray& data);
PLM_PLATFORM_EXPORT std::optional<QString> stringFromTextFileData(
    const QByteArray& data, QString* encodingName = nullptr);
// The name of an encoding as the writer knows it ("windows-1251", "ISO-8859-1"), for messages.
PLM_PLATFORM_EXPORT QString displayNameOfEncoding(const QString& encoding);
// Mac OS Roman, which decodes every byte.
PLM_PLATFORM_EXPORT QString stringFromMacRomanData(const QByteArray& data);

} // namespace TextDecoding

} // namespace platform
