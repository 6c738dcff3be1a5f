#pragma once

#include "platform/appkit/Image.h"
#include "support/ExternalTool.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <functional>

// Pictures, PDF pages and `identify` for the image tests.
namespace imagetests {

using platform::Image;
using platform::ImageRep;

// A bitmap image of pixels x pixels, sized in points, painted by paint (transparent canvas).
inline Image bitmapImage(QSize pixels, QSizeF points, const std::function<void(QPainter&, QSize)>& paint = {})
{
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (paint) {
        QPainter painter(&picture);
        paint(painter, pixels);
    }
    return Image::fromQImage(picture, points);
}

inline Image filledImage(QSize pixels, QSizeF points, const QColor& color)
{
    return bitmapImage(
        pixels, points, [&](QPainter& painter, QSize size) { painter.fillRect(QRect(QPoint(0, 0), size), color); });
}

// PDF data of one page of the size (points) with a filled rectangle at rect; the rest of the page is empty.
inline QByteArray pdfPage(QSizeF pageSize, const QRectF& rect, const QColor& color)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(pageSize, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.fillRect(rect, color);
    painter.end();
    return data;
}

inline QImage decoded(const QByteArray& data)
{
    return QImage::fromData(data).convertToFormat(QImage::Format_ARGB32);
}

// What `identify` says of file data: format, pixel size, resolution in dots per inch (0 when the file
// records none) and compression.
struct Identified {
    QString format;
    int width = 0;
    int height = 0;
    double dpiX = 0;
    double dpiY = 0;
    QString compression;
    bool ok = false;
};

inline Identified identify(const QByteArray& data)
{
    Identified result;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("picture"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return result;
    file.close();
    const testtools::ToolResult run = testtools::runTool(
        QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m|%w|%h|%x|%y|%U|%C\\n"), path});
    const QStringList fields = QString::fromUtf8(run.standardOutput).split(u'\n').value(0).split(u'|');
    if (run.exitCode != 0 || fields.size() < 7)
        return result;
    result.format = fields[0];
    result.width = fields[1].toInt();
    result.height = fields[2].toInt();
    const double toInch = fields[5] == u"PixelsPerCentimeter" ? 2.54 : fields[5] == u"PixelsPerInch" ? 1.0 : 0.0;
    result.dpiX = fields[3].toDouble() * toInch;
    result.dpiY = fields[4].toDouble() * toInch;
    result.compression = fields[6];
    result.ok = true;
    return result;
}

} // namespace imagetests
