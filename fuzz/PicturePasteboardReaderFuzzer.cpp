// Mutated pasteboard text dropped on composition mode's picture (formatted text, flat RTFD or RTF, which
// another program may have put there; the first byte picks the form): no input may crash, hang or set off a
// sanitizer, and a picture read has bytes and is read the same way again.
#include "FuzzSupport.h"

#include "app/binder/PLMFlatRTFD.h"
#include "app/composition/PLMCompositionPicturePasteboard.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"

#include <QMimeData>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    static const QString forms[] {JXPasteboardTypeFormattedText, PLMCompositionPicturePasteboard::FlatRTFDType,
        PLMCompositionPicturePasteboard::RTFType};
    QMimeData mime;
    mime.setData(forms[data[0] % 3], bytes);
    const auto readFlatRTFD = [](const QByteArray& flat) -> std::optional<platform::AttributedString> {
        if (std::optional<platform::MutableAttributedString> text = PLMFlatRTFD::textFromFlatRTFD(flat))
            return platform::AttributedString(*text);
        return std::nullopt;
    };
    QString name;
    const std::optional<QByteArray> image = PLMCompositionPicturePasteboard::imageFromText(mime, readFlatRTFD, &name);
    if (!image)
        return 0;
    QString again;
    if (image->isEmpty() || PLMCompositionPicturePasteboard::imageFromText(mime, readFlatRTFD, &again) != image
        || again != name)
        abort();
    return 0;
}
