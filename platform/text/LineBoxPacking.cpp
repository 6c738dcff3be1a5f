// Packed lines of a paragraph (see ParagraphRecord::lines). A long text keeps a record for every paragraph
// and a LineBox for every line; most of a line's fields repeat the line before it (the same font, box and
// spacing), and its top follows from the line above. Packed, a line keeps a mask of the fields that differ
// from the line before, those fields, its length and the width of its text. The first line is read against
// an interned geometry (FirstLineGeometries): a text's paragraphs mostly share their first line's box, font
// metrics and spacing, which are then kept once for all of them instead of in every paragraph.

#include "platform/text/LayoutManagerPrivate.h"

#include <QHashFunctions>
#include <QVarLengthArray>

#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {

namespace {

// The fields of a line that differ from the line before, written as a count so that the usual masks (nothing
// differs but the length and width, narrow) take one byte.
enum Field : quint16 {
    // The line's fields in doubles are all held exactly by floats (font metrics come in steps of 1/64
    // point), and are kept as floats.
    NarrowFlag = 1 << 0,
    StartField = 1 << 1,
    BoxLeftField = 1 << 2,
    BoxWidthField = 1 << 3,
    TextLeftField = 1 << 4,
    AscentField = 1 << 5,
    DescentField = 1 << 6,
    HeightField = 1 << 7,
    ContainerField = 1 << 8,
    FragmentHeightField = 1 << 9,
    BaselineField = 1 << 10,
    UsedTopField = 1 << 11,
    UsedHeightField = 1 << 12,
    ContainerBreakFlag = 1 << 13,
    ContainerBreakTakenFlag = 1 << 14,
    HyphenatedFlag = 1 << 15,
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

// What a first line is read against: its paragraph's top and, of the interned geometries, the one it was
// packed against (none: every field zero, the first container).
LineBox seedLine(double keyTop)
{
    LineBox seed;
    seed.container = 0;
    seed.top = keyTop;
    return seed;
}

// The geometry of a first line: every field but its characters, text width, top and breaks.
struct FirstLineGeometry {
    // No initializers: the table's room is not written until used.
    double boxLeft;
    double boxWidth;
    double ascent;
    double descent;
    double height;
    double fragmentHeight;
    double baseline;
    double usedTop;
    double usedHeight;
    float textLeft;
    int container;

    explicit FirstLineGeometry(const LineBox& line)
        : boxLeft(line.boxLeft)
        , boxWidth(line.boxWidth)
        , ascent(line.ascent)
        , descent(line.descent)
        , height(line.height)
        , fragmentHeight(line.fragmentHeight)
        , baseline(line.baseline)
        , usedTop(line.usedTop)
        , usedHeight(line.usedHeight)
        , textLeft(line.textLeft)
        , container(line.container)
    {
    }
    FirstLineGeometry() = default;
    bool operator==(const FirstLineGeometry& other) const
    {
        return std::memcmp(this, &other, sizeof(FirstLineGeometry)) == 0;
    }
    void applyTo(LineBox& line) const
    {
        line.boxLeft = boxLeft;
        line.boxWidth = boxWidth;
        line.ascent = ascent;
        line.descent = descent;
        line.height = height;
        line.fragmentHeight = fragmentHeight;
        line.baseline = baseline;
        line.usedTop = usedTop;
        line.usedHeight = usedHeight;
        line.textLeft = textLeft;
        line.container = container;
    }
};
static_assert(sizeof(FirstLineGeometry) == 9 * sizeof(double) + sizeof(float) + sizeof(int), "no padding");

struct FirstLineGeometryHash {
    size_t operator()(const FirstLineGeometry& geometry) const
    {
        return qHashBits(&geometry, sizeof(FirstLineGeometry));
    }
};

// The first-line geometries packed lines refer to, by number (from 1; 0 is the seed above), for the whole
// process: the records of every layout manager may be read on any thread. They are never taken out, so a
// number stays valid as long as a packed paragraph holds it; once the table is full, further geometries are
// packed against the seed instead. Entries are written before their number is handed out and never change.
class FirstLineGeometries {
public:
    static FirstLineGeometries& shared()
    {
        static FirstLineGeometries geometries;
        return geometries;
    }
    quint32 numberOf(const FirstLineGeometry& geometry)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (const auto found = m_numbers.find(geometry); found != m_numbers.end())
            return found->second;
        const size_t count = m_count.load(std::memory_order_relaxed);
        if (count == Capacity)
            return 0;
        if (!m_entries)
            m_entries = std::make_unique_for_overwrite<FirstLineGeometry[]>(Capacity);
        m_entries[count] = geometry;
        m_count.store(count + 1, std::memory_order_release);
        const auto number = quint32(count + 1);
        m_numbers.emplace(geometry, number);
        return number;
    }
    const FirstLineGeometry& at(quint32 number) const
    {
        Q_ASSERT(number >= 1 && number <= m_count.load(std::memory_order_acquire));
        return m_entries[number - 1];
    }

private:
    // Enough for the widths a window is resized through and the styles of a long text; each is 80 bytes.
    static constexpr size_t Capacity = 4096;
    std::mutex m_mutex;
    std::unordered_map<FirstLineGeometry, quint32, FirstLineGeometryHash> m_numbers;
    std::unique_ptr<FirstLineGeometry[]> m_entries;
    std::atomic<size_t> m_count {0};
};

LineBox seedLine(double keyTop, quint32 geometryNumber)
{
    LineBox seed = seedLine(keyTop);
    if (geometryNumber)
        FirstLineGeometries::shared().at(geometryNumber).applyTo(seed);
    return seed;
}

class Writer {
public:
    template <typename T> void put(T value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        m_bytes.append(bytes, qsizetype(sizeof(T)));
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
    // A text width in steps of 1/64 point (what Qt measures in) as a count, others as they are.
    void putWidth(float width)
    {
        const float steps = width * 64;
        if (steps >= 0 && steps < float(1 << 24) && steps == std::floor(steps) && !std::signbit(width)) {
            putCount(quint32(steps) << 1);
        } else {
            putCount(1);
            put(width);
        }
    }
    const unsigned char* data() const { return m_bytes.data(); }
    size_t size() const { return size_t(m_bytes.size()); }

private:
    // Most paragraphs pack into far less: no heap block for the writing.
    QVarLengthArray<unsigned char, 512> m_bytes;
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

    float takeWidth()
    {
        const quint32 value = takeCount();
        return (value & 1) ? take<float>() : float(value >> 1) / 64;
    }

private:
    const unsigned char* m_at;
};

// Reads the next line against the one before it (for the first line, against its seed), at the top given.
LineBox readLine(Reader& reader, const LineBox& previous, double top)
{
    LineBox line = previous;
    const auto fields = quint16(reader.takeCount());
    line.start = fields & StartField ? reader.take<int>() : previous.start + previous.length;
    line.length = int(reader.takeCount());
    line.textWidth = reader.takeWidth();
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
    line.hyphenated = fields & HyphenatedFlag;
    line.top = top;
    return line;
}

// The packed lines' header: how many lines, and the geometry the first is read against.
struct PackedHeader {
    quint32 count = 0;
    quint32 geometryNumber = 0;
};
PackedHeader readHeader(Reader& reader)
{
    PackedHeader header;
    header.count = reader.takeCount();
    header.geometryNumber = reader.takeCount();
    return header;
}

// Reads the lines one after the other, giving each to visit until it answers false.
template <typename Visit> void readLines(const unsigned char* packed, double keyTop, Visit&& visit)
{
    Reader reader(packed);
    const PackedHeader header = readHeader(reader);
    LineBox line = seedLine(keyTop, header.geometryNumber);
    for (quint32 i = 0; i < header.count; ++i) {
        line = readLine(reader, line, i == 0 ? keyTop : line.top + line.fragmentHeight);
        if (!visit(line, i + 1 == header.count))
            return;
    }
}

} // namespace

bool ParagraphRecord::packLines()
{
    if (storedLineBlock.packed())
        return true;
    const std::vector<LineBox>* unpackedLines = storedLineBlock.unpacked();
    if (!unpackedLines || unpackedLines->empty() || tableIndex >= 0)
        return false;
    const LineBox& first = unpackedLines->front();
    if (!same(first.top, keyTop))
        return false;
    Writer writer;
    writer.putCount(quint32(unpackedLines->size()));
    const quint32 geometryNumber = FirstLineGeometries::shared().numberOf(FirstLineGeometry(first));
    writer.putCount(geometryNumber);
    LineBox previous = seedLine(keyTop, geometryNumber);
    bool isFirst = true;
    for (const LineBox& line : *unpackedLines) {
        // Lines placed anywhere but straight below the line before stay as they are.
        if (!isFirst && !same(line.top, previous.top + previous.fragmentHeight))
            return false;
        if (line.start < 0 || line.length < 0)
            return false;
        isFirst = false;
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
        // Read from the lines when drawn: a line broken inside a word keeps its hyphen.
        if (line.hyphenated)
            fields |= HyphenatedFlag;
        if (narrow)
            fields |= NarrowFlag;

        writer.putCount(fields);
        if (fields & StartField)
            writer.put(line.start);
        writer.putCount(quint32(line.length));
        writer.putWidth(line.textWidth);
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
    // The room of the unpacked lines goes too.
    storedLineBlock.setPacked(writer.data(), writer.size());
    return true;
}

void ParagraphRecord::unpackLines() const
{
    std::vector<LineBox> lines;
    lines.reserve(lineCount());
    readLines(storedLineBlock.packed(), keyTop, [&](const LineBox& line, bool) {
        lines.push_back(line);
        return true;
    });
    storedLineBlock.setUnpacked(std::make_unique<std::vector<LineBox>>(std::move(lines)));
}

size_t ParagraphRecord::lineCount() const
{
    const unsigned char* packed = storedLineBlock.packed();
    if (!packed) {
        const std::vector<LineBox>* unpacked = storedLineBlock.unpacked();
        return unpacked ? unpacked->size() : 0;
    }
    Reader reader(packed);
    return reader.takeCount();
}

LineBox ParagraphRecord::firstLine() const
{
    const unsigned char* packed = storedLineBlock.packed();
    if (!packed)
        return storedLineBlock.unpacked()->front();
    LineBox first;
    readLines(packed, keyTop, [&](const LineBox& line, bool) {
        first = line;
        return false;
    });
    return first;
}

LineBox ParagraphRecord::lastLine() const
{
    const unsigned char* packed = storedLineBlock.packed();
    if (!packed)
        return storedLineBlock.unpacked()->back();
    LineBox last;
    readLines(packed, keyTop, [&](const LineBox& line, bool isLast) {
        if (isLast)
            last = line;
        return true;
    });
    return last;
}

} // namespace platform
