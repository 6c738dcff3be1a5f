#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// Texts written as HTML: one HTML file, or a folder holding the HTML file and an images folder whose files
// the HTML refers to with img elements of a chosen size.
namespace JXAttributedStringHTMLAdditions {

using platform::AttributedString;
using platform::Range;

// Document attribute keys (besides the platform's, which go to the HTML writer as they are).
// Absolute path of the folder the image files are written into; the images are written only when this and
// the subpath are both given.
inline const QString JXHTMLImagesFolderDocumentAttribute = QStringLiteral("JXHTMLImagesFolderDocumentAttribute");
// The path put before each image file name in src (relative to the HTML file).
inline const QString JXHTMLImagesFolderSubpathDocumentAttribute
    = QStringLiteral("JXHTMLImagesFolderSubpathDocumentAttribute");
// Integer (pixels): the body wrapped in a centred block of this width; when greater than 0 also the
// greatest width of an image.
inline const QString JXHTMLCenteredBodyTableWidthAttribute = QStringLiteral("JXHTMLCenteredBodyTableWidthAttribute");
// Integer: an image at least this wide is written with width 100%.
inline const QString JXHTMLImageFullPageWidth = QStringLiteral("JXHTMLImageFullPageWidth");
// Boolean: whitespace taken out of image file names (equation images keep their names).
inline const QString JXHTMLStripWhitespaceFromImageFilenamesAttribute
    = QStringLiteral("JXHTMLStripWhitespaceFromImageFilenamesAttribute");

// A file name beginning with this belongs to an equation image; such images are named "MathTypeEquation",
// "MathTypeEquation1" ...
inline const QString JXMathTypeImageNamePrefix = QStringLiteral("MathTypeEdEq24373");

// Writes the text as one HTML file at path; when it holds an image, path becomes a folder holding the HTML
// file (named as path's last component) and the images folder. Whatever stood at path is replaced only
// once the new file or folder is complete, so a failed write keeps it. finishing, when given, turns the
// writer's HTML data into the data stored (it sees the images folder's attributes when there is one).
using HTMLDataFinisher = std::function<QByteArray(const QByteArray& data)>;
JX_EXPORT bool writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(const AttributedString& text,
    const QString& path, const QVariantMap& documentAttributes = {}, const HTMLDataFinisher& finishing = {});
// The HTML data of the whole text written atomically to path; false when there is no data or the write
// fails. imagesSubpaths receives the src paths of the image files written.
JX_EXPORT bool writeHTMLToFile_documentAttributes_imagesSubpaths(const AttributedString& text, const QString& path,
    const QVariantMap& documentAttributes, QStringList* imagesSubpaths = nullptr);
// HTML data (UTF-8) of the range, empty when there is none. With an images folder and subpath every image
// is written into the folder as PNG (JPEG when its name says so; PDF pages at 300 dpi) and imagesSubpaths
// receives the src paths of the files written by this call, in text order. An image file name is reduced to
// its last component without control characters or leading dots, so no image is written outside the
// folder.
JX_EXPORT QByteArray HTMLDataFromRange_documentAttributes_imagesSubpaths(const AttributedString& text, Range range,
    const QVariantMap& documentAttributes = {}, QStringList* imagesSubpaths = nullptr);
// The two halves of the above, for exporting several texts side by side while their images are named and
// written in order: first the range with its images written into the images folder and standing as markers
// (nothing when the attributes name no images folder: the export then takes the text as it is), then the
// HTML data of that text. Only the first touches the folder.
JX_EXPORT std::optional<platform::MutableAttributedString>
attributedStringWithImagesWrittenFromRange_documentAttributes_imagesSubpaths(const AttributedString& text, Range range,
    const QVariantMap& documentAttributes = {}, QStringList* imagesSubpaths = nullptr);
JX_EXPORT QByteArray HTMLDataFromAttributedStringWithImagesWritten_documentAttributes(
    const AttributedString& text, const QVariantMap& documentAttributes = {});
// The body wrapped in a centred block of the width; the data unchanged when it has no body.
JX_EXPORT QByteArray HTMLDataWithBodyTableOfWidth_fromData(qint64 width, const QByteArray& data);

// Paragraph styles with line spacing or line-height limits lose all three (e-book HTML cannot carry them).
JX_EXPORT void removeInvalidEbookParagraphStyleSettings(platform::MutableAttributedString& text);

} // namespace JXAttributedStringHTMLAdditions
