/*
 * Turns stored settings and requested sizes into paper frames, and fits buttons into the strip.
 * The functions keep no state. The origins need the finished extent, so sizes are worked out
 * before places, and both placement functions end in one helper that rounds and bounds the result.
 */
#include "app/composition/PLMCompositionPaperGeometry.h"

#include <cmath>

qint64 PLMCompositionPaperGeometry::normalizedPositionCode(qint64 code)
{
    return code >= 0 && code <= 4 ? code : 2;
}

qint64 PLMCompositionPaperGeometry::positionCodeFromStoredValue(const QVariant& stored, qint64 fallback)
{
    if (!stored.isValid() || stored.isNull())
        return normalizedPositionCode(fallback);
    // The UI state comes from a file: a string, a fraction or a huge number is no code.
    bool isNumber = false;
    const double value = stored.toDouble(&isNumber);
    // Text is refused even when it reads as a number, so the string "3" gives 2 while the number 3
    // gives 3.
    if (!isNumber || stored.typeId() == QMetaType::QString || !std::isfinite(value) || value != std::trunc(value))
        return 2;
    // The bound comes before the cast, since converting a double beyond the range of qint64 is
    // undefined.
    return normalizedPositionCode(std::abs(value) > 1e9 ? 2 : qint64(value));
}

std::optional<double> PLMCompositionPaperGeometry::sizeFromStoredValue(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    const int type = stored.typeId();
    if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt && type != QMetaType::ULongLong
        && type != QMetaType::Double && type != QMetaType::Float)
        return std::nullopt;
    const double value = stored.toDouble();
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

double PLMCompositionPaperGeometry::paperExtent(double requested, double screenExtent)
{
    double extent = std::round(std::min(screenExtent, requested));
    if (std::fmod(extent, 2.0) != 0)
        extent += 1;
    return extent;
}

namespace {

double keptOnScreen(double origin, double extent, double screenExtent)
{
    origin = std::round(origin);
    if (origin < 0)
        origin = 0;
    // Runs after the rounding and the zero check: a paper 500 wide asked to start at 600 on a
    // screen of 1000 moves to 500.
    if (origin + extent > screenExtent)
        origin = screenExtent - extent;
    return origin;
}

} // namespace

double PLMCompositionPaperGeometry::horizontalOrigin(qint64 code, double W, double w)
{
    double x = 0;
    switch (normalizedPositionCode(code)) {
    case 0:
        x = 0;
        break;
    case 1:
        // On a screen 1500 wide a paper of 600 starts at 500 - 300 = 200, its middle on the 500
        // line.
        x = W / 3 - w / 2;
        break;
    case 3:
        x = 2 * W / 3 - w / 2;
        break;
    case 4:
        x = W - w;
        break;
    default:
        x = (W - w) / 2;
        break;
    }
    return keptOnScreen(x, w, W);
}

double PLMCompositionPaperGeometry::verticalOrigin(qint64 code, double H, double h)
{
    double y = 0;
    switch (normalizedPositionCode(code)) {
    case 0:
        y = H - h;
        break;
    case 1:
        y = 2 * H / 3 - h / 2;
        break;
    case 3:
        y = H / 3 - h / 2;
        break;
    case 4:
        y = 0;
        break;
    default:
        y = (H - h) / 2;
        break;
    }
    return keptOnScreen(y, h, H);
}

qint64 PLMCompositionPaperGeometry::storedExtent(double requested, double screenExtent)
{
    return requested < screenExtent ? qint64(std::trunc(requested)) : -1;
}

double PLMCompositionPaperGeometry::defaultPaperHeight(double preference, double screenHeight)
{
    // A preference of 518 on a screen 1080 high is halfway along the scale: 0.5 * 1044 + 36 = 558.
    return (preference - minimumPaperHeight) / 964.0 * (screenHeight - minimumPaperHeight) + minimumPaperHeight;
}

PLMCompositionStripFit PLMCompositionStripFit::fitButtons(const QList<double>& buttonWidths, double availableWidth)
{
    PLMCompositionStripFit fit;
    double all = 0;
    for (const double width : buttonWidths)
        all += width;
    if (availableWidth >= all + textTabsRoom) {
        fit.count = buttonWidths.size();
        fit.holderWidth = all;
        return fit;
    }
    const double room = availableWidth - textTabsRoom;
    for (const double width : buttonWidths) {
        // Stops at the first button that does not fit, so the order has no gaps. Three buttons of
        // 40 in 340 points have a room of 90: two are taken, 80 wide. A negative room takes none.
        if (!(fit.holderWidth + width < room))
            break;
        fit.holderWidth += width;
        ++fit.count;
    }
    return fit;
}
