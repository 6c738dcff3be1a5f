#include "Geometry.h"

#include <QLocale>
#include <QRegularExpression>

namespace platform {

namespace geometrytext {
QString coordinateText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace geometrytext

QString stringFromPoint(QPointF point)
{
    return QStringLiteral("{%1, %2}")
        .arg(geometrytext::coordinateText(point.x()), geometrytext::coordinateText(point.y()));
}

QPointF pointFromString(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    double coordinates[2] = {0, 0};
    auto matches = number.globalMatch(text);
    for (double& coordinate : coordinates) {
        if (!matches.hasNext())
            break;
        coordinate = matches.next().captured().toDouble();
    }
    return {coordinates[0], coordinates[1]};
}

} // namespace platform
