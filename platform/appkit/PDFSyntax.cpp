#include "platform/appkit/PDFSyntax.h"

#include "platform/foundation/DeflateCompressors.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <memory>

namespace platform::pdfsyntax {

char* writeNumber(char* at, double value)
{
    // Most numbers (a page's every glyph position) go by thousandths counted in an integer, several times
    // faster than the general conversion; those next to a tie between two thousandths, where the product's
    // rounding could decide it, and large ones are left to it (so the digits are the same either way).
    const double thousandths = value * 1000;
    if (std::abs(thousandths) < 1e12) {
        const double whole = std::floor(thousandths);
        if (std::abs(thousandths - whole - 0.5) > 1e-6) {
            const qint64 rounded = qint64(thousandths - whole < 0.5 ? whole : whole + 1);
            if (rounded == 0) {
                *at = '0';
                return at + 1;
            }
            char buffer[MaximumNumberLength];
            char* const end = buffer + sizeof buffer;
            char* first = end;
            quint64 magnitude = quint64(rounded < 0 ? -rounded : rounded);
            int fraction = int(magnitude % 1000);
            magnitude /= 1000;
            if (fraction != 0) {
                int digits = 3;
                while (fraction % 10 == 0) {
                    fraction /= 10;
                    --digits;
                }
                for (int k = 0; k < digits; ++k) {
                    *--first = char('0' + fraction % 10);
                    fraction /= 10;
                }
                *--first = '.';
            }
            do {
                *--first = char('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (rounded < 0)
                *--first = '-';
            return std::copy(first, end, at);
        }
    }
    char buffer[MaximumNumberLength];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    if (result.ec != std::errc()) {
        // Too long for the buffer (no page holds such a number): a zero rather than what the buffer held.
        *at = '0';
        return at + 1;
    }
    char* end = result.ptr;
    while (end > buffer && end[-1] == '0')
        --end;
    if (end > buffer && end[-1] == '.')
        --end;
    if (end == buffer + 2 && buffer[0] == '-' && buffer[1] == '0') {
        *at = '0';
        return at + 1;
    }
    return std::copy(buffer, end, at);
}

void appendNumber(QByteArray& out, double value)
{
    char buffer[MaximumNumberLength];
    out.append(buffer, writeNumber(buffer, value) - buffer);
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

// libdeflate writes the same zlib streams as zlib in well under half its time (a 600-page book's text: some
// 30 against 75 ms at level 4, and a little smaller).
QByteArray deflated(const QByteArray& data, int level)
{
    libdeflate_compressor* compressor = deflateCompressorFor(level);
    if (!compressor)
        return QByteArray();
    const size_t bound = libdeflate_zlib_compress_bound(compressor, size_t(data.size()));
    QByteArray out(qsizetype(bound), Qt::Uninitialized);
    const size_t size = libdeflate_zlib_compress(compressor, data.constData(), size_t(data.size()), out.data(), bound);
    if (size == 0)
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
