#include "platform/appkit/PDFSyntax.h"

#include <zlib.h>

#include <charconv>

namespace platform::pdfsyntax {

void appendNumber(QByteArray& out, double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    char* end = result.ptr;
    while (end > buffer && end[-1] == '0')
        --end;
    if (end > buffer && end[-1] == '.')
        --end;
    if (end == buffer + 2 && buffer[0] == '-' && buffer[1] == '0')
        out.append('0');
    else
        out.append(buffer, end - buffer);
}

QByteArray hex4(quint32 value)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out(4, '0');
    for (int k = 3; k >= 0; --k) {
        out[k] = digits[value & 0xf];
        value >>= 4;
    }
    return out;
}

QByteArray deflated(const QByteArray& data, int level)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
            uLong(data.size()), level)
        != Z_OK)
        return QByteArray();
    out.truncate(qsizetype(size));
    return out;
}

QByteArray reference(int number)
{
    return QByteArray::number(number) + " 0 R";
}

QByteArray compressedStreamObject(const QByteArray& data, int level, const QByteArray& entries)
{
    const QByteArray packed = deflated(data, level);
    return "<< /Length " + QByteArray::number(packed.size()) + entries + " /Filter /FlateDecode >>\nstream\n" + packed
        + "\nendstream";
}

} // namespace platform::pdfsyntax
