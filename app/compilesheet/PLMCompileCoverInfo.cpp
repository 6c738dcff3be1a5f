/*
 * Builds the text from three sizes, adding the resolution and cropping lines only when the
 * picture's sizes allow them.
 */
#include "app/compilesheet/PLMCompileCoverInfo.h"

#include "platform/foundation/Localized.h"

#include <cmath>

QString PLMCompileCoverInfo::pdfCoverInfoText(QSizeF paper, QSize pixels, QSizeF image)
{
    QString text = platform::localized("Paper size: %1pt by %2pt")
                       .arg(qint64(std::trunc(paper.width())))
                       .arg(qint64(std::trunc(paper.height())));
    // The resolution and the ratios divide by the picture's size: without one there is nothing to compare.
    if (pixels.isEmpty() || !(image.width() > 0) || !(image.height() > 0))
        return text;
    // A point is 1/72 inch: 1600 pixels across 384 points give 1600 / 384 * 72 = 300 dpi.
    const qint64 dpi = qint64(std::round(pixels.width() / image.width() * 72));
    text += QLatin1Char('\n')
        + platform::localized("Image size: %1px by %2px (%3 dpi)").arg(pixels.width()).arg(pixels.height()).arg(dpi);
    // The larger ratio is the scale that fills the paper. A 400 by 640 picture on 432 by 648 paper
    // gives 1.08 and 1.0125, so its height becomes 691.2 and is cropped vertically.
    const double widthRatio = paper.width() / image.width();
    const double heightRatio = paper.height() / image.height();
    if (image != paper && !qFuzzyCompare(widthRatio, heightRatio)) {
        text += QLatin1Char('\n')
            + platform::localized(widthRatio > heightRatio ? "(Image will be cropped vertically.)"
                                                           : "(Image will be cropped horizontally.)");
    }
    return text;
}
