/*
 * Makes image data with known pixels and resolution, wraps it as an embedded or linked attachment,
 * and lays it out in a text view for tests of image resizing. The data goes into a file wrapper,
 * the wrapper into an attachment, and the attachment onto the one placeholder character of the
 * view's text. The view can then find the image's rectangle and hand the image under its centre to
 * the shared resizer. That resizer and the shared print settings belong to the whole process, so
 * what one test sets there is still set for the next.
 */
#pragma once

#include "framework/text/JXTextImageResizer.h"
#include "platform/appkit/ImageRep.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "support/PictureBytes.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <memory>

// Image files made in tests, and a text view holding one image between "ab" and "cd".
namespace imagetextsupport {

inline JXTextImageResizer& resizer()
{
    return JXTextImageResizer::sharedInstance();
}

// Pixels with a recorded resolution: width x height pixels at dpi.
inline QByteArray imageFile(int width, int height, const char* format, double dpi = 72, bool alpha = false)
{
    QImage pixels(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // The colours depend on the position, so neighbouring pixels differ. With alpha, column 100
    // gets opacity 300 % 256 = 44; without it each pixel is opaque.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.setPixelColor(
                x, y, QColor((x * 7) % 256, (y * 5) % 256, (x + y) % 256, alpha ? (x * 3) % 256 : 255));
    // Qt stores whole dots per metre: 72 dpi is 72 / 0.0254 = 2834.6, stored as 2835. Read back,
    // this is about 72.009 dpi, so tests need a small tolerance.
    pixels.setDotsPerMeterX(qRound(dpi / 0.0254));
    pixels.setDotsPerMeterY(qRound(dpi / 0.0254));
    // Qt reads GIF but has no writer for it, so this format goes through the platform's bitmap
    // class.
    if (QByteArray(format) == "GIF")
        return platform::ImageRep::bitmap(pixels).representationUsingType(platform::BitmapImageFileType::GIF);
    return testpictures::encoded(pixels, format);
}

inline std::shared_ptr<platform::TextAttachment> embedded(const QByteArray& data, const QString& name)
{
    return platform::TextAttachment::make(platform::FileWrapper::regularFile(data, name));
}

// The wrapper refers to the file by its URL and takes its name from the path, so the image data is
// not part of the attachment's wrapper as it is in embedded().
inline std::shared_ptr<platform::TextAttachment> linked(const QString& path)
{
    return platform::TextAttachment::make(
        platform::FileWrapper::symbolicLink(QUrl::fromLocalFile(path), QFileInfo(path).fileName()));
}

// A4, whatever the locale's paper.
inline void useA4Paper()
{
    platform::PrintInfo info = platform::PrintInfo::sharedPrintInfo();
    info.setPaperSize(QSizeF(595.28, 841.89));
    platform::PrintInfo::setSharedPrintInfo(info);
}

// A shown, laid-out view of "ab<image>cd".
struct ImageTextView {
    std::unique_ptr<platform::TextView> view = std::make_unique<platform::TextView>();
    explicit ImageTextView(const std::shared_ptr<platform::TextAttachment>& attachment)
    {
        view->resize(4000, 3000);
        platform::Attributes attributes;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(12);
        attributes.insert(platform::FontAttributeName, font);
        platform::TextStorage& storage = *view->textStorage();
        // The object replacement character at index 2 stands for the image. The attachment is
        // added afterwards, because setting the text replaces the attributes along with the
        // characters.
        storage.setAttributedString(platform::AttributedString(QStringLiteral("ab\uFFFCcd"), attributes));
        storage.addAttribute(
            platform::AttachmentAttributeName, platform::identityValue(attachment), platform::Range(2, 1));
        // imageRect() asks for rectangles without the view having been painted, so the layout is
        // forced here.
        view->layoutManager()->ensureLayoutForTextContainer(*view->textContainer());
    }
    platform::TextStorage& storage() { return *view->textStorage(); }
    std::shared_ptr<platform::TextAttachment> attachmentAt(qsizetype index)
    {
        return platform::identityObject<platform::TextAttachment>(
            storage().attribute(platform::AttachmentAttributeName, index));
    }
    // The image's rectangle in view coordinates.
    QRectF imageRect()
    {
        // The layout manager answers in the container's coordinates; adding the container's origin
        // turns them into view coordinates. Without any rectangle the result is an empty one.
        const QList<QRectF> rects = view->layoutManager()->rectsForCharacterRange(
            platform::Range(2, 1), platform::Range::notFound(), *view->textContainer());
        return rects.isEmpty() ? QRectF() : rects.first().translated(view->textContainerOrigin());
    }
    // Records the image in the shared inspector, as a right click on it does.
    bool inspect()
    {
        // The lookup goes through the same hit test as a point in the view, so false means that no
        // image was found at the centre of the rectangle.
        const auto hit = JXTextImageResizer::imageAtPoint_inTextView(*view, imageRect().center());
        if (!hit)
            return false;
        JXTextImageResizer::sharedInstance().inspectImage(*view, *hit);
        return true;
    }
};

} // namespace imagetextsupport
