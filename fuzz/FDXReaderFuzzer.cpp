// Mutated FDX files for the FDX reader as import reads them (every pass, one after another on one converter,
// failed ones included), then the note conversion and the writer: no input may crash, hang or set off a
// sanitizer, and a script that was read always writes a document that reads again.
#include "FuzzSupport.h"

#include "app/script/JXFDXConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    JXFDXConverter converter;
    converter.setLeftMargin(1.0);
    converter.setScriptElementsFromFDXData(bytes);
    converter.setRevisionColorsFromFDXData(bytes);
    converter.setAttributedStringAndTitlePageFromFDXData(bytes);
    converter.setAutoCompleteListsFromFDXData(bytes);
    converter.setHeaderFooterAttributesFromFDXData(bytes);
    converter.setPageLayoutAttributesFromFDXData(bytes);
    converter.scriptComponentsSeparatedByScriptElement(QStringLiteral("Scene Heading"));
    if (!converter.attributedString())
        return 0;
    JXFDXConverter::attributedStringByConvertingFDXScriptAttributes(*converter.attributedString());
    const std::optional<QByteArray> written = converter.FDXData();
    if (!written)
        abort();
    JXFDXConverter reread(converter.scriptElements());
    if (!reread.setAttributedStringFromFDXData(*written) || !reread.attributedString())
        abort();
    return 0;
}
