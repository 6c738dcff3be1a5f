#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/io/HtmlReader.h"

#include <QString>
#include <QUrl>
#include <functional>

// Linked images: an attachment whose file wrapper is a symbolic link to an image file (often an image
// item's content file inside the project), shown at the attachment's bounds. An item's RTF keeps each as
// a linked-image tag "{$PLMImageLink[w:<width>;h:<height>]=<path>}" whose path is project-relative
// ("$PROJECT://<item UUID>.<extension>") when the file is an item's content file, so the link survives
// a moved project. A tag whose file is lost reads as "MISSING_IMAGE:<path>" carrying
// JXBrokenImageLinkAttributeName, which writes back as the same tag.
namespace JXAttributedStringAdditions {

using platform::AttributedString;
using platform::MutableAttributedString;

// A copy in which every readable tag is a linked image (the project path resolves project-relative
// paths; may be empty) and every other well-formed tag missing-image text.
JX_EXPORT MutableAttributedString
attributedStringByConvertingLinkedImageTagsToSymbolicLinkImageAttachmentsWithProjectPath(
    const AttributedString& text, const QString& projectPath);
// The path of a file named like the missing image found relative to where the project now lies; empty when
// there is none, or when a bounded search below the project's folder finds none or two.
JX_EXPORT QString missingImagePathForDestination_projectPath(const QString& destination, const QString& projectPath);
// Whether the path, its links resolved, lies inside the project package (the package itself excluded).
JX_EXPORT bool isPathInsideProjectPackage(const QString& path, const QString& projectPath);
// A received project may name any file of this machine, so reading tags keeps what the missing-image search
// finds only when it lies inside the package. This gives what the search finds outside for a missing-image
// text (the canonical path of an image file), for the writer to be asked about; empty when there is none.
JX_EXPORT QString missingImageOutsideProjectForMissingImageText(const QString& text, const QString& projectPath);
// A copy in which every linked image is a tag (project-relative inside the project) and every
// missing-image text the tag it came from.
JX_EXPORT MutableAttributedString
attributedStringByConvertingSymbolicLinkImageAttachmentsToLinkedImageTagsWithProjectPath(
    const AttributedString& text, const QString& projectPath);

// A copy in which every linked image holds its file as an embedded image: JPEG and PNG files shown at their
// own size keep their bytes, others become PNG (JPEG for JPEG files) at the shown size; PDF and EPS stay
// vector files when allowVectorImages. The handler, when given, names the embedded file from the linked
// file's URL (its extension replaced). A file that does not load leaves its image linked.
using SymbolicImageFilenameHandler = std::function<QString(const QUrl& destination)>;
JX_EXPORT MutableAttributedString
attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages_symbolicImagePreferredFilenameHandler(
    const AttributedString& text, bool allowVectorImages, const SymbolicImageFilenameHandler& handler);
JX_EXPORT MutableAttributedString
attributedStringByConvertingSymbolicLinkImageAttachmentsToRegularFileImageAttachmentsAllowingVectorImages(
    const AttributedString& text, bool allowVectorImages);

// Missing-image text for a picture that a web page names but that cannot be shown, after its alt text when
// it has one: the page's size, or the one it gives in one direction for both, or 100 points square, so that
// the text writes as a tag that reads back; the attributes are those of the text around it.
JX_EXPORT AttributedString missingImageTextForHTMLPicture_attributes(
    const platform::HtmlReader::MissingPicture& picture, const platform::Attributes& attributes);

// In the value of the broken-picture mark (JXBrokenImageLinkAttributeName: a map with "imgWidth" and
// "imgHeight"): true when the picture came with the text but could not be drawn (a Windows metafile no
// converter could draw), which the import's closing message names.
inline const QString JXBrokenImageUndrawableKey = QStringLiteral("undrawable");
// Beside it, why, when known: "damaged" (its data cannot be read) or "timedOut" (the time for drawing ran out
// before it was drawn).
inline const QString JXBrokenImageUndrawableReasonKey = QStringLiteral("undrawableReason");
inline const QString JXBrokenImageDamagedReason = QStringLiteral("damaged");
inline const QString JXBrokenImageTimedOutReason = QStringLiteral("timedOut");

// The program never runs sandboxed, so every linked image may be read: the text itself.
JX_EXPORT AttributedString attributedStringByRemovingUnauthorizedLinkedImages(const AttributedString& text);

} // namespace JXAttributedStringAdditions

namespace JXMutableAttributedStringAdditions {

// In place; nothing to remove outside a sandbox.
JX_EXPORT void removeUnauthorizedLinkedImages(platform::MutableAttributedString& text);

} // namespace JXMutableAttributedStringAdditions
