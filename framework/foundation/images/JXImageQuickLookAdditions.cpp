/*
 * Makes a small picture of a file, either from its contents or from its type. The preview function
 * asks for a thumbnail at single and at double size, and the MIME type decides whether the PDF
 * engine or the image reader produces it. A null QImage is the signal for failure all along this
 * path, and it leads to the icon function. That one tries the desktop theme first and draws a
 * sheet or folder itself when the theme has nothing.
 */
#include "framework/foundation/images/JXImageQuickLookAdditions.h"

#include "platform/appkit/PDFEngine.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/text/TextLayoutFonts.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QIcon>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainterPath>
#include <cmath>

namespace JXImageQuickLookAdditions {

namespace quicklook {

// Rounds up and keeps at least one pixel a side, so 16.2 x 0 becomes 17 x 1.
QSize wholePixels(QSizeF size)
{
    return QSize(std::max(1, int(std::ceil(size.width()))), std::max(1, int(std::ceil(size.height()))));
}

// The picture scaled into bounds, keeping its proportions (no larger than bounds).
QSize fittedSize(QSizeF picture, QSizeF bounds)
{
    if (picture.isEmpty())
        return {};
    // The tighter direction sets the scale: 400 x 200 in 100 x 100 gives 0.25 and so 100 x 50.
    // Small pictures are enlarged the same way. The lower limit of 1 matters for extreme shapes:
    // 1000 x 1 scales by 0.1, and its height would otherwise round down to 0.
    const double scale = std::min(bounds.width() / picture.width(), bounds.height() / picture.height());
    return QSize(
        std::max(1, int(std::floor(picture.width() * scale))), std::max(1, int(std::floor(picture.height() * scale))));
}

QImage pdfThumbnail(const QString& path, QSizeF bounds)
{
    const std::unique_ptr<platform::PDFEngineDocument> document = platform::PDFEngine::documentWithPath(path);
    if (!document || document->pageCount() < 1)
        return {};
    document->setRenderHint(platform::PDFRenderHint::Antialiasing, true);
    document->setRenderHint(platform::PDFRenderHint::TextAntialiasing, true);
    const std::unique_ptr<platform::PDFEnginePage> page = document->page(0);
    if (!page)
        return {};
    const QSizeF points = page->size();
    const QSize pixels = fittedSize(points, bounds);
    if (pixels.isEmpty())
        return {};
    // The resolution that makes the page fill the pixels exactly: 600 x 800 points in 100 x 100
    // give 75 x 100 pixels and 72 * 75 / 600 = 9 dpi. The two directions are computed separately
    // because fittedSize rounds each side on its own.
    return page->render(
        72.0 * pixels.width() / points.width(), 72.0 * pixels.height() / points.height(), QRect(QPoint(0, 0), pixels));
}

QImage pictureThumbnail(const QString& path, QSizeF bounds)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The size is asked for before decoding so that the scaled size can be set ahead of read(). A
    // file whose size the reader cannot tell gets no thumbnail.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    reader.setScaledSize(fittedSize(QSizeF(size), bounds));
    return reader.read();
}

QImage thumbnail(const QString& path, QSizeF bounds, bool isIcon)
{
    const QFileInfo info(path);
    // Folders, and packages that are folders, stop here and end up with an icon.
    if (!info.isFile())
        return {};
    const QString mime = QMimeDatabase().mimeTypeForFile(info).name();
    QImage picture = mime == u"application/pdf" ? pdfThumbnail(path, bounds) : pictureThumbnail(path, bounds);
    if (picture.isNull() || !isIcon)
        return picture;
    // Icon mode: the picture as a page, on white with a thin frame.
    QImage page(picture.size(), QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(0, 0, picture);
    painter.setPen(QPen(QColor(0, 0, 0, 80), 1));
    // The half-pixel inset puts the one-pixel pen exactly on the outermost pixels: at a width of
    // 100 the lines run at 0.5 and 99.5. On whole coordinates the pen would straddle two pixels.
    painter.drawRect(QRectF(0.5, 0.5, page.width() - 1, page.height() - 1));
    painter.end();
    return page;
}

// A sheet with a folded corner and the file's extension, or a folder, drawn in the square of side.
QImage drawnIcon(bool isFolder, const QString& extension, int side)
{
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = side;
    // The outline grows with the icon but never gets thinner than one pixel: 1 up to a side of 32,
    // 4 at 128.
    const double line = std::max(1.0, s / 32);
    painter.setPen(QPen(QColor(90, 100, 115), line));
    if (isFolder) {
        QPainterPath tab;
        tab.moveTo(s * 0.06, s * 0.30);
        tab.lineTo(s * 0.06, s * 0.20);
        tab.lineTo(s * 0.38, s * 0.20);
        tab.lineTo(s * 0.46, s * 0.30);
        tab.closeSubpath();
        painter.setBrush(QColor(120, 160, 210));
        painter.drawPath(tab);
        painter.setBrush(QColor(150, 190, 235));
        painter.drawRoundedRect(QRectF(s * 0.06, s * 0.30, s * 0.88, s * 0.56), s * 0.04, s * 0.04);
        return canvas;
    }
    const double left = s * 0.18, right = s * 0.82, top = s * 0.06, bottom = s * 0.94, fold = s * 0.22;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    // Left open on purpose of the fill, which closes it along the diagonal; the sheet's outline
    // has already drawn that line.
    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    painter.setBrush(QColor(220, 225, 232));
    painter.drawPath(corner);
    const QString label = extension.left(4).toUpper();
    // Below 16 pixels the label is left out. Longer extensions are cut to four letters, so
    // "markdown" shows as MARK.
    if (!label.isEmpty() && side >= 16) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPointSizeF(s * 0.16);
        const QFont layout = platform::TextLayoutFonts::instance().layoutFont(font);
        painter.setFont(layout);
        painter.setPen(QColor(90, 100, 115));
        painter.drawText(QRectF(left, s * 0.55, right - left, s * 0.3), Qt::AlignCenter, label);
    }
    return canvas;
}

} // namespace quicklook

platform::Image iconForFile(const QString& path, QSizeF size)
{
    const QFileInfo info(path);
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info);
    QIcon icon = QIcon::fromTheme(mime.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(mime.genericIconName());
    platform::Image image(size);
    // Two representations share one size in points, with one and two pixels a point: an icon of 16
    // x 16 holds 16 and 32 pixel pictures.
    for (const int factor : {1, 2}) {
        const QSize pixels = quicklook::wholePixels(size * factor);
        QImage picture;
        if (!icon.isNull())
            picture = icon.pixmap(pixels).toImage();
        // Also reached when the theme has the icon but yields no pixmap for it, so each factor
        // gets a picture. A package is a directory but is drawn as a document with its suffix.
        if (picture.isNull()) {
            const bool isFolder = info.isDir() && !platform::isFilePackageAtPath(path);
            picture = quicklook::drawnIcon(isFolder, info.isDir() && isFolder ? QString() : info.suffix(),
                std::min(pixels.width(), pixels.height()));
        }
        image.addRepresentation(platform::ImageRep::bitmap(picture, size));
    }
    return image;
}

platform::Image iconWithQuickLookPreviewOfFileAtPath_size_isIcon(const QString& path, QSizeF size, bool isIcon)
{
    if (path.isEmpty())
        return {};
    const QImage single = quicklook::thumbnail(path, size, isIcon);
    // The double-size pass is skipped when the first one failed. Both must succeed, otherwise the
    // icon is used.
    const QImage twice = single.isNull() ? QImage() : quicklook::thumbnail(path, size * 2, isIcon);
    if (!single.isNull() && !twice.isNull()) {
        // The image keeps the full size asked for, while its pictures may be smaller: 400 x 200 in
        // 100 x 100 gives 100 x 50 and 200 x 100 pixels, both shown at 100 x 50 points.
        platform::Image image(size);
        // Each thumbnail shown at the size its pixels have at one and two pixels a point.
        image.addRepresentation(platform::ImageRep::bitmap(single, QSizeF(single.size())));
        image.addRepresentation(platform::ImageRep::bitmap(twice, QSizeF(twice.size()) / 2));
        return image;
    }
    return iconForFile(path, size);
}

} // namespace JXImageQuickLookAdditions
