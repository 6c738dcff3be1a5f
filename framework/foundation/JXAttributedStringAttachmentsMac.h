#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// Images held in text as attachments: a character carrying an attachment whose file wrapper is a regular
// file (or a symbolic link, when asked for) holding an image.
namespace JXAttributedStringAttachmentsMac {

using platform::AttributedString;
using platform::Image;
using platform::Range;

// The first image in range; its character range, file name (preferred, else actual, else null) and file data
// through the out-parameters (each may be nullptr), which get not found, null and empty when there is none.
JX_EXPORT std::optional<Image> firstImageInRange_effectiveRange_filename_imageData_includeSymbolicLinks(
    const AttributedString& text, Range range, Range* effectiveRange, QString* filename, QByteArray* imageData,
    bool includeSymbolicLinks);
// The file data of the picture a text of exactly one character stands for (a picture dragged or copied as
// text), with its file name; nothing for any other text or a picture without data.
JX_EXPORT std::optional<QByteArray> imageDataOfSingleCharacterText_filename_includeSymbolicLinks(
    const AttributedString& text, QString* filename, bool includeSymbolicLinks);
JX_EXPORT std::optional<Image> firstImageInRange_effectiveRange_filename_includeSymbolicLinks(
    const AttributedString& text, Range range, Range* effectiveRange, QString* filename, bool includeSymbolicLinks);
JX_EXPORT std::optional<Image> firstImageInRange_effectiveRange_filename(
    const AttributedString& text, Range range, Range* effectiveRange, QString* filename);

// Calls the block once per image in range, in text order, with the image, its data, file name and range. The
// block may change the text (through its own mutable reference): it sets newRange to where its replacement
// now lies, or leaves it not found, and the walk goes on behind it; it may set stop.
using ImageBlock = std::function<void(const Image& image, const QByteArray& imageData, const QString& filename,
    Range range, Range& newRange, bool& stop)>;
JX_EXPORT void enumerateImagesInRange_includingSymbolicLinks_usingBlock(
    const AttributedString& text, Range range, bool includeSymbolicLinks, const ImageBlock& block);

// A one-character text holding an image attachment of the file data under the file name.
JX_EXPORT AttributedString attributedStringWithImageData_filename(const QByteArray& data, const QString& filename);
// A one-character text holding the image (as PDF, EPS, or a bitmap encoded as the file name's extension
// asks, TIFF otherwise) under the file name, or a generated one; carrying the attributes.
JX_EXPORT AttributedString initWithImage_attributes_preferredFilename(
    const Image& image, const platform::Attributes& attributes, const QString& filename);
JX_EXPORT AttributedString initWithImage_attributes(const Image& image, const platform::Attributes& attributes);

} // namespace JXAttributedStringAttachmentsMac
