/*
 * Writes bytes as hexadecimal text and reads such text back one character at a time, giving up at
 * the first character that is neither a digit nor whitespace.
 */
#include "JXDataHexAdditions.h"

namespace JXDataHexAdditions {

QString hexadecimalRepresentation(const QByteArray& data)
{
    return QString::fromLatin1(data.toHex());
}

std::optional<QByteArray> dataWithHexadecimalRepresentation(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 2);
    // The first digit of an unfinished pair, or -1 between pairs. Whitespace leaves it alone, so
    // "4 f" still gives the byte 0x4F.
    int high = -1;
    for (QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r')
            continue;
        int digit = -1;
        if (unit >= u'0' && unit <= u'9')
            digit = unit - u'0';
        else if (unit >= u'a' && unit <= u'f')
            digit = unit - u'a' + 10;
        else if (unit >= u'A' && unit <= u'F')
            digit = unit - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        if (high < 0) {
            high = digit;
        } else {
            bytes.append(char((high << 4) | digit));
            high = -1;
        }
    }
    // A digit still waiting here means an odd count: "4a F" has appended 0x4A but is refused for
    // the F.
    if (bytes.isEmpty() || high >= 0)
        return std::nullopt;
    return bytes;
}

} // namespace JXDataHexAdditions
