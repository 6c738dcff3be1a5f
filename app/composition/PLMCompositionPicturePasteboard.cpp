// The picture of a one-character text on a pasteboard, for the composition inspector's picture.
#include "app/composition/PLMCompositionPicturePasteboard.h"

#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXFormattedTextPasteboard.h"
#include "framework/foundation/JXAttributedStringAttachmentsMac.h"

#include <QMimeData>

namespace PLMCompositionPicturePasteboard {

// A form that is offered but cannot be read leaves the text empty, so the next one is tried; one
// that reads ends the search, even if its text then holds no picture.
std::optional<QByteArray> imageFromText(const QMimeData& data, const FlatRTFDReader& readFlatRTFD, QString* filename)
{
    std::optional<platform::AttributedString> text;
    bool followsSymbolicLinks = true;
    if (data.hasFormat(JXPasteboardTypeFormattedText)) {
        if (auto read = JXFormattedTextPasteboard::attributedStringWithData(data.data(JXPasteboardTypeFormattedText)))
            text = platform::AttributedString(*read);
    }
    // The reader is a std::function that may be empty, in which case the flat RTFD form is passed
    // over.
    if (!text && readFlatRTFD && data.hasFormat(FlatRTFDType)) {
        text = readFlatRTFD(data.data(FlatRTFDType));
        // Set just for text taken from the flat RTFD package; the other two forms keep the initial
        // true.
        followsSymbolicLinks = false;
    }
    if (!text && data.hasFormat(RTFType)) {
        if (auto read = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
                data.data(RTFType), nullptr, {}))
            text = platform::AttributedString(*read);
    }
    if (!text)
        return std::nullopt;
    return JXAttributedStringAttachmentsMac::imageDataOfSingleCharacterText_filename_includeSymbolicLinks(
        *text, filename, followsSymbolicLinks);
}

} // namespace PLMCompositionPicturePasteboard
