/*
 * Builds the inputs of the package RTF tests and sends a text through the writer and back through
 * the reader. One drawn picture, encoded in several formats, or a one-page PDF gives the file
 * bytes; these, or a link to a path, are wrapped in an attachment that hangs on a single
 * attachment character. The round trip hands the styles string from the writer on to the reader,
 * so writing has to come first.
 */
#include "PackageRTFTexts.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>

using namespace platform;

namespace packagertftexts {

QFont font(double size, bool bold, bool italic)
{
    return textbuilders::font(QStringLiteral("Helvetica"), size, bold, italic);
}

ParagraphStyle headerStyle(qsizetype level)
{
    ParagraphStyle style;
    style.setHeaderLevel(level);
    return style;
}

namespace {

// The top left quarter has another colour, so the picture is not the same when turned or mirrored.
// Odd sizes round the quarter down.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(240, 200, 20));
    return image;
}

} // namespace

QByteArray pngData(int width, int height, int dotsPerInch)
{
    QImage image = picture(width, height);
    // Converts dots per inch to dots per metre, rounded to the nearest: 72 / 0.0254 is about
    // 2834.6, which becomes 2835 and not 2834.
    image.setDotsPerMeterX(int(dotsPerInch / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dotsPerInch / 0.0254 + 0.5));
    return testpictures::encoded(image, "PNG");
}

QByteArray jpegData(int width, int height)
{
    return testpictures::encoded(picture(width, height), "JPEG");
}

QByteArray tiffData(int width, int height)
{
    return testpictures::encoded(picture(width, height), "TIFF");
}

QByteArray pdfData(double width, double height)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block ends painter and writer, in that order, before the bytes are returned; the PDF
        // is complete only once painting has ended.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one drawing unit is one point, so the rectangle below uses the
        // page's own measure.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.fillRect(QRectF(0, 0, width / 2, height / 2), Qt::red);
    }
    return data;
}

AttributedString imageText(
    const QByteArray& data, const QString& filename, const Attributes& attributes, const QRectF& bounds)
{
    const auto attachment = TextAttachment::make(FileWrapper::regularFile(data, filename));
    attachment->setBounds(bounds);
    return AttributedString(
        QString(AttachmentCharacter), with(attributes, {{AttachmentAttributeName, identityValue(attachment)}}));
}

AttributedString linkedImageText(const QString& path, double width, double height, const Attributes& attributes)
{
    // The part of the path after the last slash becomes the link's name: "/a/b.png" gives "b.png".
    const auto attachment
        = TextAttachment::make(FileWrapper::symbolicLink(QUrl::fromLocalFile(path), path.section(u'/', -1)));
    attachment->setBounds(QRectF(0, 0, width, height));
    return AttributedString(
        QString(AttachmentCharacter), with(attributes, {{AttachmentAttributeName, identityValue(attachment)}}));
}

RoundTrip roundTrip(const AttributedString& text, const QVariantMap& options)
{
    RoundTrip trip;
    trip.data = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
        text, Range(0, text.length()), options, &trip.stylesString);
    QVariantMap readOptions = options;
    // The reader gets the caller's options plus the writer's styles string, which replaces an
    // entry already under that key. A null string adds nothing.
    if (!trip.stylesString.isNull())
        readOptions.insert(JXPlumenerRTFStylesStringOption, trip.stylesString);
    trip.read = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(trip.data, readOptions);
    return trip;
}

} // namespace packagertftexts
