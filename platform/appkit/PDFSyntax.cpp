#include "platform/appkit/PDFSyntax.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>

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

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// libdeflate writes the same zlib streams as zlib in well under half its time (a 600-page book's text: some
// 30 against 75 ms at level 4, and a little smaller). A compressor per thread and level, kept: making one
// takes longer than compressing a page.
libdeflate_compressor* compressorFor(int level)
{
    constexpr int DefaultLevel = 6; // zlib's
    const int effective = level < 0 ? DefaultLevel : std::clamp(level, 0, 12);
    thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorFree>, 13> compressors;
    auto& compressor = compressors[size_t(effective)];
    if (!compressor)
        compressor.reset(libdeflate_alloc_compressor(effective));
    return compressor.get();
}

} // namespace

QByteArray deflated(const QByteArray& data, int level)
{
    libdeflate_compressor* compressor = compressorFor(level);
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
