/*
 * Builds one-character strings that carry a file attachment, and strips the attachment from a
 * character's attributes so that the rest can be reused. Both functions work on their own copy of
 * the attributes, leaving the caller's unchanged.
 */
#include "framework/text/JXAttributedStringAttachments.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <atomic>

namespace JXAttributedStringAttachments {

platform::AttributedString initWithImageData_attributes_preferredFilename_fallBackExtension(const QByteArray& data,
    const platform::Attributes& attributes, const QString& preferredFilename, const QString& fallBackExtension)
{
    // Shared by all calls in the process; being atomic, it gives each generated name its own
    // number even when calls run on several threads.
    static std::atomic<qint64> generatedNames {0};
    QString name = preferredFilename;
    if (name.isEmpty()) {
        const QString extension = fallBackExtension.isEmpty() ? QStringLiteral("tiff") : fallBackExtension;
        // The counter advances only here, so named images use up no number. With no name and no
        // extension, the first result is anImage_0.tiff and the next anImage_1.tiff.
        name = QStringLiteral("anImage_%1.%2").arg(generatedNames++).arg(extension);
    }
    platform::Attributes characterAttributes = attributes;
    characterAttributes.remove(platform::AttachmentAttributeName);
    characterAttributes.insert(platform::AttachmentAttributeName,
        platform::identityValue(platform::TextAttachment::make(platform::FileWrapper::regularFile(data, name))));
    return platform::AttributedString(QString(platform::AttachmentCharacter), characterAttributes);
}

platform::Attributes attributesWithoutAttachmentsAtIndex(const platform::AttributedString& text, qsizetype index)
{
    platform::Attributes attributes = text.attributesAtIndex(index);
    if (attributes.contains(platform::AttachmentAttributeName))
        attributes.remove(platform::AttachmentAttributeName);
    return attributes;
}

} // namespace JXAttributedStringAttachments
