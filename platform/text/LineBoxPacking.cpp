// Packed lines of a paragraph (see ParagraphRecord::lines). A long text keeps a record for every paragraph
// and a LineBox for every line; most of a line's fields repeat the line before it (the same font, box and
// spacing), and its top follows from the line above. Packed, a line keeps a mask of the fields that differ
// from the line before, those fields, its length and the width of its text.

#include "platform/text/LayoutManagerPrivate.h"

#include <cstring>

namespace platform {

namespace {

enum Field : quint16 {
    StartField = 1 << 0,
    BoxLeftField = 1 << 1,
    BoxWidthField = 1 << 2,
    TextLeftField = 1 << 3,
    AscentField = 1 << 4,
    DescentField = 1 << 5,
    HeightField = 1 << 6,
    ContainerField = 1 << 7,
    FragmentHeightField = 1 << 8,
    BaselineField = 1 << 9,
    UsedTopField = 1 << 10,
    UsedHeightField = 1 << 11,
    ContainerBreakFlag = 1 << 12,
    ContainerBreakTakenFlag = 1 << 13,
    // The line's fields in doubles are all held exactly by floats (font metrics come in steps of 1/64
    // point), and are kept as floats.
    NarrowFlag = 1 << 14,
};

// The measures kept in doubles, in the order a packed line holds those that differ from the line before.
struct Measure {
    Field field;
    double LineBox::*member;
};
constexpr Measure Measures[] = {{BoxLeftField, &LineBox::boxLeft}, {BoxWidthField, &LineBox::boxWidth},
    {AscentField, &LineBox::ascent}, {DescentField, &LineBox::descent}, {HeightField, &LineBox::height},
    {FragmentHeightField, &LineBox::fragmentHeight}, {BaselineField, &LineBox::baseline},
    {UsedTopField, &LineBox::usedTop}, {UsedHeightField, &LineBox::usedHeight}};

// Equal to the last bit: a packed line gives back exactly what it was.
template <typename T> bool same(T a, T b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// What the first line is read against: the paragraph's top, everything else zero, the first container.
LineBox seedLine(double keyTop)
{
    LineBox seed;
    seed.container = 0;
    seed.top = keyTop;
    return seed;
}

class Writer {
public:
    template <typename T> void put(T value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof(T));
    }
    void putCount(quint32 value)
    {
        do {
            unsigned char byte = value & 0x7f;
            value >>= 7;
            if (value)
                byte |= 0x80;
            m_bytes.push_back(byte);
        } while (value);
    }
    const std::vector<unsigned char>& bytes() const { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

class Reader {
public:
    explicit Reader(const unsigned char* bytes)
        : m_at(bytes)
    {
    }
    template <typename T> T take()
    {
        T value;
        std::memcpy(&value, m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }
    quint32 takeCount()
    {
        quint32 value = 0;
        int shift = 0;
        unsigned char byte = 0;
        do {
            byte = *m_at++;
            value |= quint32(byte & 0x7f) << shift;
            shift += 7;
        } while (byte & 0x80);
        return value;
    }

private:
    const unsigned char* m_at;
};

// Reads the next line against the one before it.
LineBox readLine(Reader& reader, const LineBox& previous)
{
    LineBox line = previous;
    const auto fields = reader.take<quint16>();
    line.start = fields & StartField ? reader.take<int>() : previous.start + previous.length;
    line.length = int(reader.takeCount());
    line.textWidth = reader.take<float>();
    if (fields & TextLeftField)
        line.textLeft = reader.take<float>();
    if (fields & ContainerField)
        line.container = reader.take<int>();
    const bool narrow = fields & NarrowFlag;
    for (const Measure& measure : Measures) {
        if (fields & measure.field)
            line.*measure.member = narrow ? double(reader.take<float>()) : reader.take<double>();
    }
    line.containerBreak = fields & ContainerBreakFlag;
    line.containerBreakTaken = fields & ContainerBreakTakenFlag;
    line.top = previous.top + previous.fragmentHeight;
    return line;
}

} // namespace

bool ParagraphRecord::packLines()
{
    if (storedLineBlock.packed())
        return true;
    const std::vector<LineBox>* unpackedLines = storedLineBlock.unpacked();
    if (!unpackedLines || unpackedLines->empty() || tableIndex >= 0)
        return false;
    Writer writer;
    writer.put(quint32(unpackedLines->size()));
    LineBox previous = seedLine(keyTop);
    for (const LineBox& line : *unpackedLines) {
        // Lines placed anywhere but straight below the line before stay as they are.
        if (!same(line.top, previous.top + previous.fragmentHeight) || line.start < 0 || line.length < 0)
            return false;
        quint16 fields = 0;
        if (line.start != previous.start + previous.length)
            fields |= StartField;
        if (!same(line.textLeft, previous.textLeft))
            fields |= TextLeftField;
        if (line.container != previous.container)
            fields |= ContainerField;
        bool narrow = true;
        for (const Measure& measure : Measures) {
            const double value = line.*measure.member;
            if (!same(value, previous.*measure.member)) {
                fields |= measure.field;
                narrow = narrow && same(double(float(value)), value);
            }
        }
        if (line.containerBreak)
            fields |= ContainerBreakFlag;
        if (line.containerBreakTaken)
            fields |= ContainerBreakTakenFlag;
        if (narrow)
            fields |= NarrowFlag;

        writer.put(fields);
        if (fields & StartField)
            writer.put(line.start);
        writer.putCount(quint32(line.length));
        writer.put(line.textWidth);
        if (fields & TextLeftField)
            writer.put(line.textLeft);
        if (fields & ContainerField)
            writer.put(line.container);
        for (const Measure& measure : Measures) {
            if (!(fields & measure.field))
                continue;
            const double value = line.*measure.member;
            if (narrow)
                writer.put(float(value));
            else
                writer.put(value);
        }
        previous = line;
    }
    const std::vector<unsigned char>& bytes = writer.bytes();
    auto packed = std::make_unique_for_overwrite<unsigned char[]>(bytes.size());
    std::memcpy(packed.get(), bytes.data(), bytes.size());
    // The room of the unpacked lines goes too.
    storedLineBlock.setPacked(std::move(packed));
    return true;
}

void ParagraphRecord::unpackLines() const
{
    Reader reader(storedLineBlock.packed());
    const auto count = reader.take<quint32>();
    std::vector<LineBox> lines;
    lines.reserve(count);
    LineBox previous = seedLine(keyTop);
    for (quint32 i = 0; i < count; ++i) {
        previous = readLine(reader, previous);
        lines.push_back(previous);
    }
    storedLineBlock.setUnpacked(std::make_unique<std::vector<LineBox>>(std::move(lines)));
}

size_t ParagraphRecord::lineCount() const
{
    const unsigned char* packed = storedLineBlock.packed();
    if (!packed) {
        const std::vector<LineBox>* unpacked = storedLineBlock.unpacked();
        return unpacked ? unpacked->size() : 0;
    }
    quint32 count = 0;
    std::memcpy(&count, packed, sizeof(count));
    return count;
}

LineBox ParagraphRecord::firstLine() const
{
    const unsigned char* packed = storedLineBlock.packed();
    if (!packed)
        return storedLineBlock.unpacked()->front();
    Reader reader(packed);
    reader.take<quint32>();
    return readLine(reader, seedLine(keyTop));
}

LineBox ParagraphRecord::lastLine() const
{
    const unsigned char* packed = storedLineBlock.packed();
    if (!packed)
        return storedLineBlock.unpacked()->back();
    Reader reader(packed);
    const auto count = reader.take<quint32>();
    LineBox line = seedLine(keyTop);
    for (quint32 i = 0; i < count; ++i)
        line = readLine(reader, line);
    return line;
}

} // namespace platform
