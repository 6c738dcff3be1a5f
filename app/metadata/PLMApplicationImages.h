#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/Image.h"

#include <QPainter>
#include <QString>
#include <QStringList>
#include <functional>

// The program's own images that the binder, its menus and the label chips show: binder item icons
// ("BinderText", "BinderGroupWhiteWithText-S" ...), overlays, collection and bookmark icons and "no-label".
// They are drawn here, 16 x 16 points each with bitmaps for one and two pixels a point, and registered under
// their names on first use, so an image resource of the same name, when the program ships one, wins.
namespace PLMApplicationImages {

// The image of the name: a registered image or image resource, else one drawn here; null for other names.
PLM_EXPORT platform::Image imageNamed(const QString& name);
// Every name drawn here.
PLM_EXPORT const QStringList& drawnImageNames();
// An image of the size in points drawn by draw (in points, antialiased) into bitmaps at one and two pixels
// a point.
PLM_EXPORT platform::Image drawnImage(QSizeF size, const std::function<void(QPainter&)>& draw);

} // namespace PLMApplicationImages
