#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"

#include <QPainter>
#include <QRectF>
#include <QString>

// Fitting a string into a box: its font scaled so that it fits on one line, or wrapped and shrunk point by
// point. Only the font and the foreground colour of the attributes matter; the given attributes are never
// changed.
namespace JXStringHeightUtilities {

// The attributes with the font (the user's font without one) scaled so that the string fits size on one
// line: a whole number of points, at least 1, at most maxFontSize.
JX_EXPORT platform::Attributes drawingAttributesToFitSize_fromAttributes_maxFontSize(
    const QString& text, QSizeF size, const platform::Attributes& attributes, double maxFontSize);
// Draws the string centred in rect: on one line when the fitted font is at least minFontSize, else wrapped at
// the largest whole size from maxFontSize down that fits (nothing when none does).
JX_EXPORT void drawToFitRect_withAttributes_maxFontSize_minFontSize(QPainter& painter, const QString& text,
    const QRectF& rect, const platform::Attributes& attributes, double maxFontSize, double minFontSize);

} // namespace JXStringHeightUtilities
