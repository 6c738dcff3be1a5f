/*
 * Encodes a picture as the bytes of a GIF with a single image. encodeGIF converts the picture to
 * ARGB32, and indexPicture reduces it to a palette and one index byte per pixel, keeping exact
 * colours where they fit and using a median cut otherwise. encodeGIF then writes the header,
 * colour table, optional transparency block and image descriptor in the order the format demands.
 * writeLZW compresses the indexes, with CodeWriter packing the codes into sub-blocks. All state is
 * local to one call.
 */
#include "platform/appkit/GIFEncoder.h"

#include <QHash>
#include <array>

namespace platform {

namespace gifencoder {

// GIF codes have at most 12 bits, so the table ends at code 4095.
constexpr int MaximumCodes = 4096;

// Colours reduced to 5 bits a channel: the key of the histogram and of the nearest-colour cache.
inline int key15(QRgb color)
{
    // For red 255, green 128, blue 64 this is 31 << 10 | 16 << 5 | 8 = 32264. Keys run from 0 to
    // 32767, the size of the tables they index.
    return ((qRed(color) >> 3) << 10) | ((qGreen(color) >> 3) << 5) | (qBlue(color) >> 3);
}

struct Palette {
    QList<QRgb> colors;
    // -1 when no pixel is transparent; otherwise the last palette entry.
    int transparentIndex = -1;
};

struct IndexedPicture {
    Palette palette;
    QByteArray indexes; // one byte per pixel, row by row
};

// The picture must be in Format_ARGB32, since its lines are read directly as QRgb.
IndexedPicture indexPicture(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    IndexedPicture result;
    result.indexes.resize(qsizetype(width) * height);

    bool hasTransparency = false;
    QHash<QRgb, int> exact;
    bool tooManyColors = false;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            // GIF pixels are either opaque or transparent: alpha 127 becomes transparent, 128
            // fully opaque.
            if (qAlpha(line[x]) < 128) {
                hasTransparency = true;
                continue;
            }
            // Alpha is forced to 255, so colours that differ only in alpha share an entry.
            // Collecting stops at the 257th colour, but the scan goes on to look for transparency.
            if (!tooManyColors && !exact.contains(line[x] | 0xff000000u)) {
                exact.insert(line[x] | 0xff000000u, int(exact.size()));
                tooManyColors = exact.size() > 256;
            }
        }
    }
    // Transparency takes one of the 256 entries, so a picture with 256 opaque colours and a
    // transparent pixel is reduced as well.
    const int capacity = hasTransparency ? 255 : 256;
    Palette& palette = result.palette;

    std::vector<int> nearestByKey; // for reduced pictures: palette index by 15-bit key, -1 until computed
    if (!tooManyColors && exact.size() <= capacity) {
        palette.colors.resize(exact.size());
        for (auto it = exact.cbegin(); it != exact.cend(); ++it)
            palette.colors[it.value()] = it.key();
    } else {
        // The most used cells of a 15-bit histogram, each represented by the mean of its pixels.
        struct Cell {
            // 64 bits, because a picture of 65535 by 65535 pixels has more pixels than 32 bits can
            // count.
            qint64 count = 0, red = 0, green = 0, blue = 0;
        };
        std::vector<Cell> cells(32768);
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(line[x]) < 128)
                    continue;
                Cell& cell = cells[size_t(key15(line[x]))];
                ++cell.count;
                cell.red += qRed(line[x]);
                cell.green += qGreen(line[x]);
                cell.blue += qBlue(line[x]);
            }
        }
        std::vector<int> used;
        for (int k = 0; k < 32768; ++k) {
            if (cells[size_t(k)].count > 0)
                used.push_back(k);
        }
        // Median cut: split the box with the widest channel range at its weighted median until there are
        // enough boxes; each box gives the mean colour of its pixels.
        auto channel = [](int k, int c) { return (k >> (10 - 5 * c)) & 31; };
        // A half-open range of used. The boxes never overlap, so sorting one leaves the others as
        // they are.
        struct Box {
            size_t begin, end;
        };
        auto widestChannel = [&](const Box& box, int* range) {
            int best = 0;
            *range = -1;
            for (int c = 0; c < 3; ++c) {
                int low = 31, high = 0;
                for (size_t i = box.begin; i < box.end; ++i) {
                    low = std::min(low, channel(used[i], c));
                    high = std::max(high, channel(used[i], c));
                }
                if (high - low > *range) {
                    *range = high - low;
                    best = c;
                }
            }
            return best;
        };
        std::vector<Box> boxes {{0, used.size()}};
        while (int(boxes.size()) < capacity) {
            int chosen = -1, chosenChannel = 0, widest = 0;
            for (int b = 0; b < int(boxes.size()); ++b) {
                if (boxes[size_t(b)].end - boxes[size_t(b)].begin < 2)
                    continue;
                int range = 0;
                const int c = widestChannel(boxes[size_t(b)], &range);
                // Keys in used are distinct, so a box of two or more cells has a range of at least
                // 1. None is chosen only when every box is down to one cell, and the palette then
                // stays below capacity.
                if (range > widest) {
                    widest = range;
                    chosen = b;
                    chosenChannel = c;
                }
            }
            if (chosen < 0)
                break;
            Box& box = boxes[size_t(chosen)];
            std::sort(used.begin() + qsizetype(box.begin), used.begin() + qsizetype(box.end),
                [&](int a, int b) { return channel(a, chosenChannel) < channel(b, chosenChannel); });
            qint64 total = 0;
            for (size_t i = box.begin; i < box.end; ++i)
                total += cells[size_t(used[i])].count;
            qint64 running = 0;
            size_t split = box.begin + 1;
            // Stops at the cell where half the pixels are reached: counts 5, 1, 1, 1 total 8, and
            // 5 * 2 >= 8 splits after the first. The bound i + 1 < box.end keeps both parts
            // non-empty.
            for (size_t i = box.begin; i + 1 < box.end; ++i) {
                running += cells[size_t(used[i])].count;
                split = i + 1;
                if (running * 2 >= total)
                    break;
            }
            const Box upper {split, box.end};
            // box refers into boxes, so it is shortened before push_back, which may move the
            // elements.
            box.end = split;
            boxes.push_back(upper);
        }
        for (const Box& box : boxes) {
            qint64 count = 0, red = 0, green = 0, blue = 0;
            for (size_t i = box.begin; i < box.end; ++i) {
                const Cell& cell = cells[size_t(used[i])];
                count += cell.count;
                red += cell.red;
                green += cell.green;
                blue += cell.blue;
            }
            if (count > 0)
                palette.colors.append(qRgb(int(red / count), int(green / count), int(blue / count)));
        }
        // Filling this table also marks the picture as reduced; the pixel loop tests whether it is
        // empty.
        nearestByKey.assign(32768, -1);
    }
    if (hasTransparency) {
        // Appended last, so the indexes of the opaque colours do not shift.
        palette.transparentIndex = int(palette.colors.size());
        palette.colors.append(qRgb(0, 0, 0));
    }

    // Searches the palette once per 15-bit key. Later colours with the same key reuse the answer
    // found for the first one met.
    auto nearestIndex = [&](QRgb color) {
        int& cached = nearestByKey[size_t(key15(color))];
        if (cached >= 0)
            return cached;
        int best = 0;
        int bestDistance = std::numeric_limits<int>::max();
        // Leaves out the transparent entry; its stored black could otherwise match a dark opaque
        // pixel and make it vanish.
        const int opaqueCount = hasTransparency ? int(palette.colors.size()) - 1 : int(palette.colors.size());
        for (int i = 0; i < opaqueCount; ++i) {
            const int dr = qRed(palette.colors[i]) - qRed(color);
            const int dg = qGreen(palette.colors[i]) - qGreen(color);
            const int db = qBlue(palette.colors[i]) - qBlue(color);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance) {
                bestDistance = distance;
                best = i;
            }
        }
        cached = best;
        return best;
    };

    char* out = result.indexes.data();
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            int index;
            if (qAlpha(line[x]) < 128)
                index = palette.transparentIndex;
            else if (nearestByKey.empty())
                index = exact.value(line[x] | 0xff000000u);
            else
                index = nearestIndex(line[x]);
            *out++ = char(index);
        }
    }
    return result;
}

// Variable-length codes packed least significant bit first, in sub-blocks of at most 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out)
        : m_out(out)
    {
    }
    // With 3-bit codes 4, 1 and 5 the buffer becomes 4 | 1 << 3 | 5 << 6 = 0x14c; byte 0x4c goes
    // out and one bit stays. At most 7 bits wait before a code of up to 12, so 32 bits are enough.
    void write(int code, int bits)
    {
        m_buffer |= quint32(code) << m_bitCount;
        m_bitCount += bits;
        while (m_bitCount >= 8) {
            pushByte(char(m_buffer & 0xff));
            m_buffer >>= 8;
            m_bitCount -= 8;
        }
    }
    // Call once, after the last code: it pads the remaining bits with zeros and writes the empty
    // block that ends the data.
    void finish()
    {
        if (m_bitCount > 0)
            pushByte(char(m_buffer & 0xff));
        flushBlock();
        m_out.append('\0');
    }

private:
    void pushByte(char byte)
    {
        m_block.append(byte);
        if (m_block.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        // A length of 0 would end the image data early, so nothing is written, for instance when
        // the last block was just sent full.
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_buffer = 0;
    int m_bitCount = 0;
};

// Expects indexes below 1 << minimumCodeSize, because those values serve as their own codes, with
// the clear and end codes right after them.
void writeLZW(QByteArray& out, const QByteArray& indexes, int minimumCodeSize)
{
    out.append(char(minimumCodeSize));
    CodeWriter writer(out);
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    int codeSize = minimumCodeSize + 1;
    int nextCode = endCode + 1;
    QHash<quint32, int> table; // (prefix code << 8 | byte) -> code
    writer.write(clearCode, codeSize);
    if (indexes.isEmpty()) {
        writer.write(endCode, codeSize);
        writer.finish();
        return;
    }
    // prefix is the code of the longest run matched so far. A known extension replaces it; an
    // unknown one writes it and starts again from the current byte.
    int prefix = quint8(indexes[0]);
    for (qsizetype i = 1; i < indexes.size(); ++i) {
        const int byte = quint8(indexes[i]);
        const quint32 entry = (quint32(prefix) << 8) | quint32(byte);
        const auto found = table.constFind(entry);
        if (found != table.cend()) {
            prefix = found.value();
            continue;
        }
        writer.write(prefix, codeSize);
        if (nextCode < MaximumCodes) {
            table.insert(entry, nextCode);
            // With a minimum size of 2, new codes start at 6 and are 3 bits wide. Adding code 8
            // widens later codes to 4 bits, since 8 does not fit in 3.
            if (nextCode == (1 << codeSize) && codeSize < 12)
                ++codeSize;
            ++nextCode;
        } else {
            // The table is full. The clear code still goes out at the old width, which the reader
            // is using, and only then are the table and width reset.
            writer.write(clearCode, codeSize);
            table.clear();
            codeSize = minimumCodeSize + 1;
            nextCode = endCode + 1;
        }
        prefix = byte;
    }
    writer.write(prefix, codeSize);
    writer.write(endCode, codeSize);
    writer.finish();
}

// Low byte first, as GIF requires: 300 is written as 0x2c, 0x01.
void appendShort(QByteArray& out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

} // namespace gifencoder

QByteArray encodeGIF(const QImage& source)
{
    using namespace gifencoder;
    // GIF stores width and height in 16 bits, so a larger picture, like a null one, gives an empty
    // array.
    if (source.isNull() || source.width() > 0xffff || source.height() > 0xffff)
        return {};
    const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    const IndexedPicture indexed = indexPicture(picture);

    // Five colours need 3 bits, a table of 8 entries, whose last three are filled with black
    // below. The header stores this number less one.
    int tableBits = 1; // the colour table holds 2^tableBits entries
    while ((1 << tableBits) < indexed.palette.colors.size())
        ++tableBits;

    QByteArray out("GIF89a");
    appendShort(out, picture.width());
    appendShort(out, picture.height());
    out.append(char(0x80 | 0x70 | (tableBits - 1))); // global table, 8-bit colour resolution
    out.append('\0'); // background index
    out.append('\0'); // square pixels
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb color = i < indexed.palette.colors.size() ? indexed.palette.colors[i] : 0;
        out.append(char(qRed(color)));
        out.append(char(qGreen(color)));
        out.append(char(qBlue(color)));
    }
    if (indexed.palette.transparentIndex >= 0) {
        out.append("\x21\xf9\x04\x01", 4); // graphic control: transparent colour given
        // A delay of zero, then the transparent index; the zero byte after them ends the block.
        appendShort(out, 0);
        out.append(char(indexed.palette.transparentIndex));
        out.append('\0');
    }
    out.append('\x2c');
    appendShort(out, 0);
    appendShort(out, 0);
    appendShort(out, picture.width());
    appendShort(out, picture.height());
    // No flags: the image uses the global table and is not interlaced.
    out.append('\0');
    // GIF allows no code size below 2, so a two-colour picture with a 1-bit table still uses 2.
    writeLZW(out, indexed.indexes, std::max(2, tableBits));
    out.append('\x3b');
    return out;
}

} // namespace platform
