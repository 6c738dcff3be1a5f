#include "framework/foundation/JXColorHexAdditions.h"

#include "platform/foundation/CharacterClasses.h"

namespace JXColorHexAdditions {

namespace {

// The 8-bit value of each channel, truncated as the hexadecimal forms write it.
std::array<int, 3> byteChannels(const QColor& color)
{
    if (!color.isValid())
        return {0, 0, 0};
    const QColor rgb = color.toRgb();
    const auto byte = [](float channel) { return std::clamp(int(double(channel) * 255.0), 0, 255); };
    return {byte(rgb.redF()), byte(rgb.greenF()), byte(rgb.blueF())};
}

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads an unsigned hexadecimal number as the platform's scanner does: leading whitespace is skipped, an
// optional "0x" is taken, reading stops at the first other character, an overflow gives the largest value
// and nothing readable gives 0.
quint32 scanHexInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && platform::isWhitespaceOrNewline(text.at(i).unicode()))
        ++i;
    if (i + 2 < text.size() && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')
        && hexDigitValue(text.at(i + 2)) >= 0)
        i += 2;
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text.at(i));
        if (digit < 0)
            break;
        value = std::min<quint64>(value * 16 + quint64(digit), 0x1'0000'0000ull);
    }
    return value > 0xFFFF'FFFFull ? 0xFFFF'FFFFu : quint32(value);
}

QString withoutLeadingHash(const QString& text)
{
    return text.startsWith(u'#') ? text.mid(1) : text;
}

} // namespace

QString hexRGBString(const QColor& color)
{
    const auto [red, green, blue] = byteChannels(color);
    return QString::asprintf("%02X%02X%02X", red, green, blue);
}

QColor colorFromHexRGBString(const QString& text)
{
    const quint32 value = scanHexInt(withoutLeadingHash(text));
    return QColor::fromRgbF(float(((value >> 16) & 0xFF) / 255.0), float(((value >> 8) & 0xFF) / 255.0),
        float((value & 0xFF) / 255.0), 1.0f);
}

QString hex16BitRGBString(const QColor& color)
{
    const auto [red, green, blue] = byteChannels(color);
    return QString::asprintf("%02X%02X%02X%02X%02X%02X", red, red, green, green, blue, blue);
}

QColor colorFromHex16BitRGBString(const QString& text)
{
    const QString digits = withoutLeadingHash(text);
    if (digits.size() != 12)
        return colorFromHexRGBString(digits);
    return colorFromHexRGBString(digits.mid(0, 2) + digits.mid(4, 2) + digits.mid(8, 2));
}

} // namespace JXColorHexAdditions
