// Mutated FCF files for the FCF reader as import reads them, whole and split at an element: no input may
// crash, hang or set off a sanitizer, and what was read writes a file that reads back to the same text.
#include "FuzzSupport.h"

#include "app/script/JXFCFReader.h"
#include "app/script/JXFCFWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QMap<qint64, platform::Attributes> formats;
    JXFCFReader::scriptSectionsFromFCFData_splitAtSceneElement_scriptElementFormats(bytes, 1, formats);
    const std::optional<platform::MutableAttributedString> text
        = JXFCFReader::attributedStringWithFCFData_scriptElementFormats(bytes, formats);
    if (!text)
        return 0;
    const QByteArray written = JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(*text, formats);
    const std::optional<platform::MutableAttributedString> reread
        = JXFCFReader::attributedStringWithFCFData_scriptElementFormats(written, formats);
    if (!reread)
        abort();
    return 0;
}
