#pragma once

#include "framework/AppKitExport.h"

#include <QBrush>
#include <QImage>

// The board's default background: a cork texture this framework draws itself ("CorkboardPattern"), the
// same for every run.
namespace JXCorkboardPattern {

JX_EXPORT const QImage& image();
// A texture brush of the image, tiled from the origin of what it fills.
JX_EXPORT QBrush brush();

} // namespace JXCorkboardPattern
