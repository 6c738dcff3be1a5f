// Mutated RTF for the reader, and what it reads for the writer and the reader again: no input may crash,
// hang or set off a sanitizer.
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QByteArray>
#include <QVariantMap>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Most mutations lose the header; without it the reader would only ever refuse them.
    if (!platform::RtfReader::looksLikeRTF(bytes))
        bytes.prepend("{\\rtf1 ");
    QVariantMap attributes;
    const std::optional<platform::AttributedString> text = platform::RtfReader::read(bytes, &attributes);
    if (!text)
        abort();
    const QByteArray rtf = platform::RtfWriter::write(*text, attributes);
    if (!platform::RtfReader::read(rtf))
        abort();
    const std::shared_ptr<platform::FileWrapper> package
        = platform::RtfWriter::writeRTFD(*text, platform::Range(0, text->length()), attributes);
    if (!package || !platform::RtfReader::readRTFD(*package))
        abort();
    return 0;
}
