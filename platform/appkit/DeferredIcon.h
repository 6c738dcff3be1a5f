#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/Image.h"

#include <QIcon>
#include <QSize>
#include <functional>

namespace platform {

// An icon made when something first draws or measures it: what a window shows at once draws then, what it
// keeps hidden never draws. It answers every request as the made icon does. make gives a picture (never a null
// icon), so that asking whether the icon is null makes nothing.
PLM_PLATFORM_EXPORT QIcon deferredIcon(std::function<QIcon()> make);

// The image's icon at size points, sharp on screens of twice the pixels: the same pictures as one holding the
// image drawn at once and at twice the pixels, each drawn when a screen first asks for it. A null icon for a
// null image.
PLM_PLATFORM_EXPORT QIcon imageIconAtOneAndTwoPixelsAPoint(const Image& image, QSize size);

} // namespace platform
