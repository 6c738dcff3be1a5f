#include "JXToolbarItemImages.h"

#include "framework/foundation/images/JXImageAdditions.h"

#include <QPixmap>

namespace JXToolbarItemImages {

platform::Image copyWithSize(const platform::Image& image, QSizeF size)
{
    platform::Image copy = image;
    copy.setSize(size);
    return copy;
}

platform::Image tinted(const platform::Image& image, const QColor& tint)
{
    return tint.isValid() ? JXImageAdditions::colorizedImageWithColor(image, tint) : image;
}

QIcon iconForImage(const platform::Image& image)
{
    if (image.isNull())
        return {};
    const QSize points = image.size().toSize().expandedTo(QSize(1, 1));
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixels = QPixmap::fromImage(image.rasterised(points * scale));
        pixels.setDevicePixelRatio(scale);
        icon.addPixmap(pixels);
    }
    return icon;
}

} // namespace JXToolbarItemImages
