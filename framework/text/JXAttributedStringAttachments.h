#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QString>

// One-character texts that hold an image file as an attachment.
namespace JXAttributedStringAttachments {

// A text of one attachment character whose attachment holds a regular file with the data, under the
// preferred file name or, without one, "anImage_<n>.<fallBackExtension>" ("tiff" without an extension), n
// counting up in the process. The attributes (without any attachment attribute among them) cover the
// character.
JX_EXPORT platform::AttributedString initWithImageData_attributes_preferredFilename_fallBackExtension(
    const QByteArray& data, const platform::Attributes& attributes, const QString& preferredFilename,
    const QString& fallBackExtension);

// The attributes at the index, without the attachment attribute when they hold one.
JX_EXPORT platform::Attributes attributesWithoutAttachmentsAtIndex(
    const platform::AttributedString& text, qsizetype index);

} // namespace JXAttributedStringAttachments
