#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QSizeF>
#include <optional>

// Changing the size in points of PNG and JPEG file data without touching its pixels: only the resolution
// the file records (the PNG pHYs chunk, the JFIF density) is rewritten, so nothing is decoded or compressed
// again and transparency stays as it was.
namespace JXImageDataResolution {

// The data recording the resolution (dots per inch across and down); nothing for data that is neither PNG
// nor JPEG or whose structure does not read.
JX_EXPORT std::optional<QByteArray> dataWithResolution(const QByteArray& data, double dpiX, double dpiY);
// The data shown at its size in points times the factors (its resolution divided by them).
JX_EXPORT std::optional<QByteArray> dataScaledBy(const QByteArray& data, QSizeF factors);

} // namespace JXImageDataResolution
