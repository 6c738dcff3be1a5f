#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/FileWrapper.h"

#include <QImage>
#include <QMetaType>
#include <QRectF>
#include <memory>
#include <optional>

namespace platform {

// What an attachment character (U+FFFC) stands for: usually an image, kept as a file wrapper (a regular
// file with the image's bytes and preferred file name, or a symbolic link to an image file). The value of
// AttachmentAttributeName is a std::shared_ptr<TextAttachment>: an attachment is an object with identity,
// so two attachment characters are two runs even when they hold the same image.
class PLM_PLATFORM_EXPORT TextAttachment {
public:
    explicit TextAttachment(std::shared_ptr<FileWrapper> fileWrapper = nullptr);

    static std::shared_ptr<TextAttachment> make(std::shared_ptr<FileWrapper> fileWrapper = nullptr)
    {
        return std::make_shared<TextAttachment>(std::move(fileWrapper));
    }

    const std::shared_ptr<FileWrapper>& fileWrapper() const { return m_fileWrapper; }
    void setFileWrapper(std::shared_ptr<FileWrapper> fileWrapper);

    // The image shown: the one set, else the regular file's bytes decoded (a null image when they are no
    // image, or for a symbolic link whose file cannot be read).
    QImage image() const;
    void setImage(const QImage& image) { m_image = image; }

    // The rectangle the attachment takes in a line, in points; an empty rectangle means the image's own
    // size.
    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF& bounds) { m_bounds = bounds; }

    // Equal file wrappers (by contents), images and bounds. Text compares attachments by identity.
    bool operator==(const TextAttachment& other) const;

private:
    std::shared_ptr<FileWrapper> m_fileWrapper;
    QImage m_image;
    QRectF m_bounds;
    // The file wrapper's image, decoded once.
    mutable std::optional<QImage> m_decodedImage;
};

PLM_PLATFORM_EXPORT size_t qHash(const TextAttachment& attachment, size_t seed = 0);

} // namespace platform

Q_DECLARE_METATYPE(std::shared_ptr<platform::TextAttachment>)
