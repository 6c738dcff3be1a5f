#include "app/editor/PLMOutlinerLayout.h"

#include <QCollator>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace PLMOutlinerLayout {

double roundHalfAway(double value)
{
    return std::round(value);
}

double paddingColumnWidth(double visibleWidth, double contentWidth, double minWidth, double maxWidth)
{
    if (visibleWidth <= contentWidth)
        return minWidth;
    return std::max(minWidth, std::min(maxWidth, roundHalfAway((visibleWidth - contentWidth) / 2)));
}

std::optional<double> reducedSingleCenteredColumnWidth(double visibleWidth, double contentWidth, double contentMinWidth)
{
    const double target = std::min(visibleWidth - 80, 600.0);
    if (target >= contentWidth)
        return std::nullopt;
    const double width = std::max(target, contentMinWidth);
    if (width == contentWidth)
        return std::nullopt;
    return width;
}

QSizeF intercellSpacingForRowSpacing(double spacing)
{
    return QSizeF(std::clamp(spacing, 3.0, 10.0), spacing);
}

double rowHeightForLineHeight(double lineHeight, double floor)
{
    return std::max({lineHeight + 2, 16.0, floor});
}

double lineHeightForFont(const QFont& font)
{
    return std::ceil(QFontMetricsF(font).lineSpacing());
}

double paragraphSpacingForFont(const QFont& font)
{
    return roundHalfAway(font.pointSizeF() * 0.2);
}

int compareSortValues(const QVariant& a, const QVariant& b)
{
    const bool hasA = a.isValid() && !a.isNull();
    const bool hasB = b.isValid() && !b.isNull();
    if (!hasA || !hasB)
        return hasA == hasB ? 0 : (hasA ? 1 : -1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
        // One collator per thread: making one for each comparison costs more than the comparison.
        thread_local QCollator collator = [] {
            QCollator c {QLocale()};
            c.setNumericMode(true);
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        return collator.compare(a.toString(), b.toString());
    }
    if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    bool okA = false;
    bool okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (!okA || !okB)
        return 0;
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace PLMOutlinerLayout
