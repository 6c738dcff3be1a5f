#include "Geometry.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>

namespace platform {

namespace geometrytext {
QString coordinateText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The first count numbers of the text; missing ones are 0.
std::array<double, 4> leadingNumbers(const QString& text, int count)
{
    static const QRegularExpression number(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    std::array<double, 4> numbers {0, 0, 0, 0};
    auto matches = number.globalMatch(text);
    for (int i = 0; i < count && matches.hasNext(); ++i)
        numbers[i] = matches.next().captured().toDouble();
    return numbers;
}
} // namespace geometrytext

QString stringFromPoint(QPointF point)
{
    return QStringLiteral("{%1, %2}")
        .arg(geometrytext::coordinateText(point.x()), geometrytext::coordinateText(point.y()));
}

QPointF pointFromString(const QString& text)
{
    const auto numbers = geometrytext::leadingNumbers(text, 2);
    return {numbers[0], numbers[1]};
}

QString stringFromSize(QSizeF size)
{
    return QStringLiteral("{%1, %2}")
        .arg(geometrytext::coordinateText(size.width()), geometrytext::coordinateText(size.height()));
}

QSizeF sizeFromString(const QString& text)
{
    const auto numbers = geometrytext::leadingNumbers(text, 2);
    return {numbers[0], numbers[1]};
}

QString stringFromRect(const QRectF& rect)
{
    return QStringLiteral("{%1, %2}").arg(stringFromPoint(rect.topLeft()), stringFromSize(rect.size()));
}

QRectF rectFromString(const QString& text)
{
    const auto numbers = geometrytext::leadingNumbers(text, 4);
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace platform
