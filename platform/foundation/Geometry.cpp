#include "Geometry.h"

#include <QLocale>

#include <array>
#include <charconv>

namespace platform {

namespace geometrytext {
QString coordinateText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // never "-0"
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The first count numbers of the text, as "[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?" finds them (ASCII digits);
// missing ones are 0. Scanned by hand: a board reads the place of every card from this form, and the regular
// expression made that most of its cost.
std::array<double, 4> leadingNumbers(const QString& text, int count)
{
    std::array<double, 4> numbers {0, 0, 0, 0};
    const qsizetype size = text.size();
    const auto isDigit = [&](qsizetype i) { return i < size && text.at(i) >= u'0' && text.at(i) <= u'9'; };
    const auto isSign = [&](qsizetype i) { return i < size && (text.at(i) == u'-' || text.at(i) == u'+'); };
    const auto digitsFrom = [&](qsizetype i) {
        while (isDigit(i))
            ++i;
        return i;
    };
    qsizetype at = 0;
    for (int found = 0; found < count && at < size;) {
        qsizetype end = isSign(at) ? at + 1 : at;
        if (isDigit(end)) {
            end = digitsFrom(end);
            if (end < size && text.at(end) == u'.')
                end = digitsFrom(end + 1);
        } else if (end + 1 < size && text.at(end) == u'.' && isDigit(end + 1)) {
            end = digitsFrom(end + 1);
        } else {
            ++at;
            continue;
        }
        if (end < size && (text.at(end) == u'e' || text.at(end) == u'E')) {
            const qsizetype exponent = isSign(end + 1) ? end + 2 : end + 1;
            if (isDigit(exponent))
                end = digitsFrom(exponent);
        }
        // Only ASCII is left to read; what the fast reader refuses (a number out of range) reads as before.
        const QStringView match = QStringView(text).mid(at, end - at);
        char ascii[64];
        double value = 0;
        bool read = false;
        if (match.size() < qsizetype(sizeof ascii)) {
            qsizetype length = 0;
            for (const QChar c : match)
                ascii[length++] = char(c.unicode());
            const char* first = ascii[0] == '+' ? ascii + 1 : ascii;
            const std::from_chars_result result = std::from_chars(first, ascii + length, value);
            read = result.ec == std::errc() && result.ptr == ascii + length;
        }
        numbers[found++] = read ? value : match.toDouble();
        at = end;
    }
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
