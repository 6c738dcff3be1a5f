// Mutated bytes of text files of unknown encoding, as import decodes them: no input may crash, hang or set
// off a sanitizer, and text found by detection (no byte-order mark) holds none of the control characters
// that text files never hold.
#include "platform/foundation/TextDecoding.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool holdsStrayControls(const QString& text)
{
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r' && code != u'\f')
            return true;
    }
    return false;
}

bool startsWithByteOrderMark(const QByteArray& bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE")
        || bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::TextDecoding::stringFromUTF8Data(bytes);
    platform::TextDecoding::stringFromMacRomanData(bytes);
    QString encoding;
    const std::optional<QString> text = platform::TextDecoding::stringByDetectingEncoding(bytes, &encoding);
    if (text && !bytes.isEmpty() && !encoding.startsWith(QLatin1String("UTF-")) && holdsStrayControls(*text))
        abort();
    // A text file's reading, UTF-8 among the rest, holds none unless a byte-order mark chose its encoding.
    const std::optional<QString> fileText = platform::TextDecoding::stringFromTextFileData(bytes);
    if (fileText && !startsWithByteOrderMark(bytes) && holdsStrayControls(*fileText))
        abort();
    // Every character said to be unreadable stands in the text as U+FFFD, and a declaration is overruled only by
    // an encoding that read the text.
    if (const std::optional<platform::TextDecoding::TextFileReading> reading
        = platform::TextDecoding::readTextFileData(bytes)) {
        if (reading->unreadableCharacters > reading->text.count(QChar::ReplacementCharacter)
            || (!reading->overruledDeclaration.isEmpty() && reading->encoding.isEmpty()))
            abort();
    }
    return 0;
}
