/*
 * Builds the gear icon from a vector image on the first call and hands out the same icon
 * afterwards; a failed load is kept too, so later calls also return the null icon.
 */
#include "app/controls/PLMActionGearImage.h"

#include "platform/appkit/Image.h"

#include <QPixmap>

QIcon PLMActionGearImage()
{
    static const QIcon gear = [] {
        const platform::Image cog = platform::Image::fromFile(QStringLiteral(":/Icons/Cog.svg"));
        QIcon icon;
        for (int scale : {1, 2}) {
            QPixmap pixmap = QPixmap::fromImage(cog.rasterised(QSize(16, 16) * scale));
            if (pixmap.isNull())
                return QIcon();
            // At scale 2 the pixmap has 32 by 32 pixels; the ratio makes it still measure 16
            // points.
            pixmap.setDevicePixelRatio(scale);
            icon.addPixmap(pixmap);
        }
        return icon;
    }();
    return gear;
}
