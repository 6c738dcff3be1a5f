/*
 * Builds an uncompressed little-endian TIFF in memory, with one directory per page. Each page
 * appends its pixels, then the values too long for a directory entry, then the directory itself.
 * Directories form a chain: each link is written as 0 and set32 fills it in when the next page's
 * directory offset is known, so the last one stays 0 and ends the file's list.
 */
#include "TIFFEncoder.h"

#include <QtEndian>

namespace platform {

namespace tiffencoder {

enum FieldType : quint16 { Short = 3, Long = 4, Rational = 5 };

// Written field by field as 12 bytes, so the struct's layout in memory does not matter.
struct Entry {
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value; // or the offset of the values
};

void put16(QByteArray& data, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data.append(bytes, 2);
}

void put32(QByteArray& data, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, 4);
}

// Overwrites four bytes that must already exist; it does not extend the data.
void set32(QByteArray& data, qsizetype at, quint32 value)
{
    qToLittleEndian(value, data.data() + at);
}

} // namespace tiffencoder

QByteArray encodeTIFF(const QList<TIFFPage>& pages)
{
    using namespace tiffencoder;
    if (pages.isEmpty())
        return {};
    // Checked before anything is written, so one null page makes the whole result empty.
    for (const TIFFPage& page : pages)
        if (page.pixels.isNull())
            return {};
    // The explicit length keeps the zero byte, at which a plain string conversion would stop.
    QByteArray data("II*\0", 4);
    // Where the previous directory's link to the next one goes; the header's first.
    qsizetype nextLink = data.size();
    put32(data, 0);
    for (const TIFFPage& page : pages) {
        // This format has the same byte order on every host and alpha that is not premultiplied.
        const QImage pixels = page.pixels.convertToFormat(QImage::Format_RGBA8888);
        const quint32 width = quint32(pixels.width());
        const quint32 height = quint32(pixels.height());
        // The pixels, the bits per sample and the two resolutions come before the directory.
        if (data.size() % 2)
            data.append('\0');
        const quint32 stripOffset = quint32(data.size());
        for (int y = 0; y < pixels.height(); ++y)
            data.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), qsizetype(width) * 4);
        // Taken before any padding, which does not belong to the strip.
        const quint32 stripBytes = quint32(data.size()) - stripOffset;
        if (data.size() % 2)
            data.append('\0');
        const quint32 bitsOffset = quint32(data.size());
        for (int i = 0; i < 4; ++i)
            put16(data, 8);
        const quint32 resolutionOffset = quint32(data.size());
        const quint32 dpi = quint32(qRound(page.dotsPerInch > 0 ? page.dotsPerInch : 72));
        for (int i = 0; i < 2; ++i) {
            put32(data, dpi);
            put32(data, 1);
        }
        // TIFF requires ascending tag order, so a new entry goes in its numeric place. Four shorts
        // or a rational take 8 bytes and do not fit the value field, which therefore holds their
        // offset.
        const Entry entries[] = {{256, Long, 1, width}, {257, Long, 1, height}, {258, Short, 4, bitsOffset},
            {259, Short, 1, 1}, {262, Short, 1, 2}, {273, Long, 1, stripOffset}, {277, Short, 1, 4},
            {278, Long, 1, height}, {279, Long, 1, stripBytes}, {282, Rational, 1, resolutionOffset},
            {283, Rational, 1, resolutionOffset + 8}, {284, Short, 1, 1}, {296, Short, 1, 2}, {338, Short, 1, 2}};
        // For a first page of 2 by 2 pixels the strip is at 8, the bits at 24, the resolutions at
        // 32 and the directory at 48, which goes into the header's link at byte 4.
        const quint32 directory = quint32(data.size());
        set32(data, nextLink, directory);
        put16(data, quint16(std::size(entries)));
        for (const Entry& entry : entries) {
            put16(data, entry.tag);
            put16(data, entry.type);
            put32(data, entry.count);
            // A single short sits in the first two bytes of the value field.
            if (entry.type == Short && entry.count == 1) {
                put16(data, quint16(entry.value));
                put16(data, 0);
            } else {
                put32(data, entry.value);
            }
        }
        nextLink = data.size();
        put32(data, 0);
    }
    return data;
}

} // namespace platform
