/*
 * Holds an attachment's file wrapper, explicit image and bounds, and decodes the wrapper's image
 * on first use.
 */
#include "TextAttachment.h"

namespace platform {

TextAttachment::TextAttachment(std::shared_ptr<FileWrapper> fileWrapper)
    : m_fileWrapper(std::move(fileWrapper))
{
}

void TextAttachment::setFileWrapper(std::shared_ptr<FileWrapper> fileWrapper)
{
    m_fileWrapper = std::move(fileWrapper);
    // Drops the image decoded from the old wrapper; image() decodes again when next asked.
    m_decodedImage.reset();
}

QImage TextAttachment::image() const
{
    if (!m_image.isNull() || !m_fileWrapper)
        return m_image;
    // A failed decode is stored too, as a null image, so it is not tried again until the wrapper
    // is replaced.
    if (!m_decodedImage) {
        if (m_fileWrapper->isRegularFile())
            m_decodedImage = QImage::fromData(m_fileWrapper->regularFileContents());
        else if (m_fileWrapper->isSymbolicLink())
            m_decodedImage = QImage(m_fileWrapper->symbolicLinkDestinationURL().toLocalFile());
        else
            m_decodedImage = QImage();
    }
    return *m_decodedImage;
}

bool TextAttachment::operator==(const TextAttachment& other) const
{
    const bool sameWrapper = m_fileWrapper == other.m_fileWrapper
        || (m_fileWrapper && other.m_fileWrapper && *m_fileWrapper == *other.m_fileWrapper);
    return sameWrapper && m_image == other.m_image && m_bounds == other.m_bounds;
}

// The position of the bounds and the set image are left out: attachments differing only there
// share a hash and are told apart by equality.
size_t qHash(const TextAttachment& attachment, size_t seed)
{
    const QRectF bounds = attachment.bounds();
    seed = qHashMulti(seed, bounds.width(), bounds.height());
    return attachment.fileWrapper() ? qHash(*attachment.fileWrapper(), seed) : seed;
}

} // namespace platform
