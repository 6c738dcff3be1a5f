#pragma once

#include "app/PlumenerExport.h"

#include <QSize>
#include <QSizeF>
#include <QString>

// The text under a PDF cover: the paper size, the picture's pixels and resolution, and how it will be cropped.
namespace PLMCompileCoverInfo {
// A picture with no pixels or no size in points (or none at all) leaves only the paper line.
PLM_EXPORT QString pdfCoverInfoText(QSizeF paperPoints, QSize imagePixels, QSizeF imagePoints);
} // namespace PLMCompileCoverInfo
