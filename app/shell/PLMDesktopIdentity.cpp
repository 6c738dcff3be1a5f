#include "app/shell/PLMDesktopIdentity.h"

#include <QApplication>
#include <QIcon>

namespace PLMDesktopIdentity {

QString desktopEntryId()
{
    return QStringLiteral("com.quorvane.Plumener");
}

QIcon applicationIcon()
{
    QIcon builtIn;
    for (const int size : {16, 32, 48, 64, 128, 256})
        builtIn.addFile(
            QStringLiteral(":/AppIcon/%1x%1/apps/%2.png").arg(size).arg(desktopEntryId()), QSize(size, size));
    return QIcon::fromTheme(desktopEntryId(), builtIn);
}

void install()
{
    QGuiApplication::setDesktopFileName(desktopEntryId());
    QApplication::setWindowIcon(applicationIcon());
}

} // namespace PLMDesktopIdentity
