#include "app/shell/PLMDesktopIdentity.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace PLMDesktopIdentity {

QString desktopEntryId()
{
    return QStringLiteral("com.quorvane.Plumener");
}

QIcon applicationIcon()
{
    QIcon builtIn;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        // Read as the PNGs they are: a reader left to find the format first loads every image plugin to ask
        // each, at the start of every launch.
        QImageReader reader(QStringLiteral(":/AppIcon/%1x%1/apps/%2.png").arg(size).arg(desktopEntryId()), "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage image = reader.read(); !image.isNull())
            builtIn.addPixmap(QPixmap::fromImage(image));
    }
    return QIcon::fromTheme(desktopEntryId(), builtIn);
}

void install()
{
    QGuiApplication::setDesktopFileName(desktopEntryId());
    QApplication::setWindowIcon(applicationIcon());
}

} // namespace PLMDesktopIdentity
