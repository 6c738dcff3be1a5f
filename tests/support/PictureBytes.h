#pragma once

// Small pictures made in memory, as the bytes of a PNG or a PDF file.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <optional>

namespace testpictures {

// The bytes of a picture's file in that format ("PNG", "JPEG", ...), at that quality (-1: the writer's own).
inline QByteArray encoded(const QImage& image, const char* fileFormat = "PNG", int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, fileFormat, quality);
    return bytes;
}

// A picture of one colour, as the bytes of its file in that format.
inline QByteArray filled(QSize size, QColor color, const char* fileFormat, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(color);
    return encoded(image, fileFormat);
}

// A PNG of one colour.
inline QByteArray png(QSize size, QColor color, QImage::Format format = QImage::Format_RGB32)
{
    return filled(size, color, "PNG", format);
}

// A one-page PDF that paint draws on: a page of that size in points without margins, or the writer's default.
inline QByteArray pdf(
    const std::function<void(QPainter&, const QPdfWriter&)>& paint, std::optional<QSizeF> pagePoints = std::nullopt)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    if (pagePoints) {
        writer.setPageSize(QPageSize(*pagePoints, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
    }
    QPainter painter(&writer);
    paint(painter, writer);
    painter.end();
    return bytes;
}

// A PDF of that many pages in the writer's default size, each showing its number ("Page 1", ...) at the point.
inline QByteArray numberedPages(int pages, QPointF at = QPointF(300, 300))
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(at, QStringLiteral("Page %1").arg(page + 1));
    }
    painter.end();
    return bytes;
}

} // namespace testpictures
