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

int compareTitles(const QString& a, const QString& b)
{
    // One collator per thread: making one for each comparison costs more than the comparison.
    thread_local QCollator collator = [] {
        QCollator c {QLocale()};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Runs of digits compare by their value, the text between them in the user's collation; not every
    // collator orders numbers by value, so the runs are taken apart here.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = a.at(i).isDigit();
        const bool digitB = b.at(j).isDigit();
        qsizetype endA = i;
        qsizetype endB = j;
        while (endA < a.size() && a.at(endA).isDigit() == digitA)
            ++endA;
        while (endB < b.size() && b.at(endB).isDigit() == digitB)
            ++endB;
        int order = 0;
        if (digitA && digitB) {
            QStringView x = QStringView(a).mid(i, endA - i);
            QStringView y = QStringView(b).mid(j, endB - j);
            while (x.size() > 1 && x.front() == u'0')
                x = x.mid(1);
            while (y.size() > 1 && y.front() == u'0')
                y = y.mid(1);
            order = x.size() != y.size() ? (x.size() < y.size() ? -1 : 1) : x.compare(y);
        } else {
            order = collator.compare(QStringView(a).mid(i, endA - i), QStringView(b).mid(j, endB - j));
            if (order == 0 && digitA != digitB)
                order = digitA ? -1 : 1;
        }
        if (order != 0)
            return order < 0 ? -1 : 1;
        i = endA;
        j = endB;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

int compareSortValues(const QVariant& a, const QVariant& b)
{
    const bool hasA = a.isValid() && !a.isNull();
    const bool hasB = b.isValid() && !b.isNull();
    if (!hasA || !hasB)
        return hasA == hasB ? 0 : (hasA ? 1 : -1);
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return compareTitles(a.toString(), b.toString());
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
