/*
 * Converts between icons and images for toolbar buttons, and resizes or tints images on the way.
 */
#include "JXToolbarItemImages.h"

#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/DeferredIcon.h"

#include <QPixmap>

namespace JXToolbarItemImages {

platform::Image imageOfIcon(const QIcon& icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    // An icon that lists no sizes is rendered at 32 by 32 points.
    const QSize size = sizes.isEmpty() ? RegularButtonSize : sizes.last();
    return platform::Image::fromQImage(icon.pixmap(size).toImage(), QSizeF(size));
}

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
    // Each scale is drawn when a screen first asks for it.
    return platform::imageIconAtOneAndTwoPixelsAPoint(image, image.size().toSize().expandedTo(QSize(1, 1)));
}

} // namespace JXToolbarItemImages
