// The binary property-list format "bplist00": a header, the objects, a table of their offsets and a
// 32-byte trailer (offset size, reference size, object count, top object, offset-table position).

#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyListPrivate.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace platform::plistdetail {

namespace {

// The header is the eight bytes of "bplist00"; the first object follows it, so no valid object
// offset is smaller than this.
constexpr qsizetype BplistHeaderSize = 8;
constexpr qsizetype BplistTrailerSize = 32;

// Reads one list, starting from the trailer at the end: it gives the place of the offset table,
// the table gives the place of each object, and containers name their children by index. The
// reader keeps a reference to the bytes and a pointer into them, so they must outlive it. It
// serves a single read, since its tables and the failure text are not reset.
class BplistReader {
public:
    explicit BplistReader(const QByteArray& bytes)
        : m_bytes(bytes)
        , m_data(reinterpret_cast<const uchar*>(bytes.constData()))
    {
    }

    std::optional<QVariant> read(Error* error)
    {
        auto value = readTop();
        if (!value)
            setError(error, readCorruptError(m_failure));
        return value;
    }

private:
    // Reading marks an object whose children are still being read; meeting it again in that state
    // means that it contains itself.
    enum class ObjectState : char { Unread, Reading, Read };

    std::optional<QVariant> readTop()
    {
        const qsizetype size = m_bytes.size();
        // Seven characters are compared, so the last digit of the version is left open.
        if (size < BplistHeaderSize + BplistTrailerSize + 1 || !m_bytes.startsWith("bplist0"))
            return fail(localized("The binary property list is truncated or has an unknown version."));
        const uchar* trailer = m_data + size - BplistTrailerSize;
        m_offsetSize = trailer[6];
        m_referenceSize = trailer[7];
        const quint64 objectCount = qFromBigEndian<quint64>(trailer + 8);
        const quint64 topObject = qFromBigEndian<quint64>(trailer + 16);
        const quint64 tableOffset = qFromBigEndian<quint64>(trailer + 24);
        // For now this is the start of the trailer, which bounds the offset table; below it moves
        // down to the start of the table, which bounds the objects.
        m_objectsEnd = size - BplistTrailerSize;
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8)
            return fail(localized("The binary property list has invalid integer sizes."));
        // The offset table lies between the objects and the trailer; this also bounds the object count.
        if (tableOffset < quint64(BplistHeaderSize) || tableOffset > quint64(m_objectsEnd) || objectCount == 0
            || objectCount > (quint64(m_objectsEnd) - tableOffset) / m_offsetSize || topObject >= objectCount)
            return fail(localized("The binary property list has an invalid offset table."));
        // One-byte references reach indexes 0 to 255, so at most 256 objects. Eight-byte ones are
        // left out because shifting a 64-bit number by 64 is undefined.
        if (m_referenceSize < 8 && objectCount > (quint64(1) << (8 * m_referenceSize)))
            return fail(localized("The binary property list has more objects than its references can reach."));
        m_tableOffset = qsizetype(tableOffset);
        // From here on fits() keeps object data out of the offset table.
        m_objectsEnd = m_tableOffset;
        // The tables can be sized from objectCount because it has been checked against the bytes
        // the offset table really has.
        m_states.assign(objectCount, ObjectState::Unread);
        m_heights.assign(objectCount, 0);
        m_values.resize(qsizetype(objectCount));
        return readObject(topObject, 0);
    }

    // Objects are read once and their values shared, so references that fan out cannot blow up the work.
    // An object met again still counts its own height towards the nesting limit.
    std::optional<QVariant> readObject(quint64 index, int depth, int* height = nullptr)
    {
        if (index >= m_states.size())
            return fail(localized("An object reference is out of range."));
        if (m_states[index] == ObjectState::Read) {
            // A shared object is not walked again, so its stored height stands in for the walk:
            // met at depth 510 with a height of 3 it would reach 513, over the limit of 512.
            if (depth + m_heights[index] > PropertyListMaximumDepth)
                return fail(localized("The property list is nested too deeply."));
            // Tells the parent how deep it reaches. A number has height 0, an array of numbers 1,
            // and an array holding that array 2.
            if (height)
                *height = std::max(*height, m_heights[index] + 1);
            return m_values[qsizetype(index)];
        }
        if (m_states[index] == ObjectState::Reading)
            return fail(localized("The binary property list refers to itself."));
        if (depth > PropertyListMaximumDepth)
            return fail(localized("The property list is nested too deeply."));
        const quint64 offset = readUnsigned(m_tableOffset + qsizetype(index) * m_offsetSize, m_offsetSize);
        if (offset < quint64(BplistHeaderSize) || offset >= quint64(m_objectsEnd))
            return fail(localized("An object offset is out of range."));
        // Set before the children are read, since that is how a loop back to this object is
        // noticed. Only a successful read moves it on; a failure ends the whole reading.
        m_states[index] = ObjectState::Reading;
        int ownHeight = 0;
        auto value = readObjectAt(qsizetype(offset), depth, ownHeight);
        if (!value)
            return std::nullopt;
        m_states[index] = ObjectState::Read;
        m_heights[index] = ownHeight;
        if (height)
            *height = std::max(*height, ownHeight + 1);
        m_values[qsizetype(index)] = *value;
        return value;
    }

    // Sets height to the nesting below a container (0 for leaves).
    std::optional<QVariant> readObjectAt(qsizetype offset, int depth, int& height)
    {
        // The high four bits give the kind of object, the low four its size or count. The caller
        // has checked that offset lies inside the object area, so this byte can be read.
        const uchar marker = m_data[offset];
        const int kind = marker >> 4;
        const int info = marker & 0x0F;
        qsizetype position = offset + 1;
        switch (kind) {
        case 0x0:
            // A stored null is a filled optional with an empty QVariant, not a failure. Of the
            // other values in this group, 8 is false and 9 is true.
            if (info == 0x0)
                return QVariant();
            if (info == 0x8 || info == 0x9)
                return QVariant(info == 0x9);
            break;
        case 0x1:
            return readInteger(position, info);
        case 0x2:
            return readReal(position, info);
        case 0x3:
            // A date is an eight-byte real, so 0x33 is the one marker accepted here.
            if (info == 0x3) {
                const auto seconds = readReal(position, 3);
                if (!seconds)
                    return std::nullopt;
                return dateFromReferenceSeconds(seconds->toDouble());
            }
            break;
        case 0x4: {
            const auto length = readLength(position, info, 1);
            if (!length)
                return std::nullopt;
            return QVariant(m_bytes.mid(position, *length));
        }
        case 0x5: {
            const auto length = readLength(position, info, 1);
            if (!length)
                return std::nullopt;
            // Nominally ASCII; Latin-1 keeps any stray high byte readable.
            return QVariant(QString::fromLatin1(m_bytes.constData() + position, *length));
        }
        case 0x6: {
            // The count is in UTF-16 units of two bytes, so a character outside the basic plane
            // counts as 2.
            const auto length = readLength(position, info, 2);
            if (!length)
                return std::nullopt;
            QString text(*length, Qt::Uninitialized);
            qFromBigEndian<char16_t>(m_data + position, *length, text.data());
            return QVariant(text);
        }
        case 0x7: {
            const auto length = readLength(position, info, 1);
            if (!length)
                return std::nullopt;
            return QVariant(QString::fromUtf8(m_bytes.constData() + position, *length));
        }
        case 0x8: {
            // The low bits hold the size less one: 0x80 has one byte after it, 0x83 has four.
            const int size = info + 1;
            if (size > 8 || !fits(position, size))
                break;
            return QVariant(QVariantMap {{PropertyListUIDKey, QVariant(qint64(readUnsigned(position, size)))}});
        }
        // Arrays and sets are read alike, as a list in stored order. readLength has checked that
        // all references lie inside the data, so the loop can read them without a further test.
        case 0xA:
        case 0xB:
        case 0xC: {
            const auto count = readLength(position, info, m_referenceSize);
            if (!count)
                return std::nullopt;
            QVariantList list;
            list.reserve(*count);
            for (qsizetype i = 0; i < *count; ++i) {
                auto item
                    = readObject(readUnsigned(position + i * m_referenceSize, m_referenceSize), depth + 1, &height);
                if (!item)
                    return std::nullopt;
                list.append(*item);
            }
            return QVariant(list);
        }
        case 0xD: {
            // Each entry takes two references, so the check covers both halves: first all the
            // keys, then all the values in the same order. Three entries with two-byte references
            // put the values 6 bytes after the keys.
            const auto count = readLength(position, info, 2 * m_referenceSize);
            if (!count)
                return std::nullopt;
            QVariantMap map;
            const qsizetype valuesStart = position + *count * m_referenceSize;
            for (qsizetype i = 0; i < *count; ++i) {
                auto key
                    = readObject(readUnsigned(position + i * m_referenceSize, m_referenceSize), depth + 1, &height);
                if (!key)
                    return std::nullopt;
                if (key->metaType().id() != QMetaType::QString)
                    return fail(localized("A dictionary key is not a string."));
                auto value
                    = readObject(readUnsigned(valuesStart + i * m_referenceSize, m_referenceSize), depth + 1, &height);
                if (!value)
                    return std::nullopt;
                // If a key occurs twice, the later entry replaces the earlier one.
                map.insert(key->toString(), *value);
            }
            return QVariant(map);
        }
        default:
            break;
        }
        // Reached by the cases that break as well, such as a 0x0 marker with other low bits or a
        // UID that is too long.
        return fail(localized("Unknown object marker 0x%1.").arg(marker, 2, 16, QLatin1Char('0')));
    }

    // sizeExponent is the power of two of the byte count: 0 means one byte, 3 eight, 4 sixteen.
    std::optional<QVariant> readInteger(qsizetype position, int sizeExponent)
    {
        if (sizeExponent > 4 || !fits(position, qsizetype(1) << sizeExponent))
            return fail(localized("An integer is truncated or too wide."));
        switch (sizeExponent) {
        case 0:
        case 1:
        case 2:
            // Integers of one, two and four bytes are unsigned, so 0x10 0xFF is 255 and not -1.
            return QVariant(qint64(readUnsigned(position, 1 << sizeExponent)));
        case 3:
            // Eight bytes are two's complement, so this is the shortest form that can hold a
            // negative number.
            return QVariant(qint64(readUnsigned(position, 8)));
        default: {
            // 128-bit: only values that fit 64 bits occur (unsigned above INT64_MAX, or negative).
            const quint64 high = readUnsigned(position, 8);
            const quint64 low = readUnsigned(position + 8, 8);
            if (high == 0)
                return low > quint64(std::numeric_limits<qint64>::max()) ? QVariant(low) : QVariant(qint64(low));
            // A negative number widened to 128 bits has a high half of all ones and the top bit of
            // the low half set; other high halves don't fit 64 bits.
            if (high == ~quint64(0) && qint64(low) < 0)
                return QVariant(qint64(low));
            return fail(localized("An integer is out of range."));
        }
        }
    }

    std::optional<QVariant> readReal(qsizetype position, int sizeExponent)
    {
        if (sizeExponent == 2 && fits(position, 4)) {
            // The bits are put together as an integer first, which settles the byte order, and are
            // then copied into the float unchanged.
            const quint32 bits = quint32(readUnsigned(position, 4));
            float number;
            std::memcpy(&number, &bits, sizeof number);
            return QVariant(double(number));
        }
        if (sizeExponent == 3 && fits(position, 8)) {
            const quint64 bits = readUnsigned(position, 8);
            double number;
            std::memcpy(&number, &bits, sizeof number);
            return QVariant(number);
        }
        return fail(localized("A real number is truncated or has an invalid size."));
    }

    std::optional<QVariant> dateFromReferenceSeconds(double seconds)
    {
        // About ±300,000 years: far beyond any real date, well inside what QDateTime holds.
        if (!std::isfinite(seconds) || std::fabs(seconds) > 1e13)
            return fail(localized("A date is out of range."));
        // Rounding restores the millisecond the writer stored, where cutting off could lose one to
        // the inexact fraction.
        return QVariant(referenceDate().addMSecs(qint64(std::llround(seconds * 1000.0))));
    }

    // The element count of a data, string or container object: in the marker's low nibble, or when that
    // is 0xF in the integer object that follows. Moves position to the first element and checks that
    // count elements of elementSize bytes lie inside the object area.
    std::optional<qsizetype> readLength(qsizetype& position, int info, qsizetype elementSize)
    {
        // Counts 0 to 14 stand in the marker itself. For 20 characters the bytes are 0x5F 0x10
        // 0x14: the nibble is 0xF, the integer says 20, and position moves on by 2 to the text.
        quint64 count = quint64(info);
        if (info == 0x0F) {
            if (!fits(position, 1) || (m_data[position] >> 4) != 0x1)
                return fail(localized("An object length is missing."));
            const int exponent = m_data[position] & 0x0F;
            auto length = readInteger(position + 1, exponent);
            // A length above INT64_MAX comes back from readInteger as quint64, so the type test
            // refuses it.
            if (!length || length->metaType().id() != QMetaType::LongLong || length->toLongLong() < 0)
                return fail(localized("An object length is invalid."));
            count = quint64(length->toLongLong());
            position += 1 + (qsizetype(1) << exponent);
        }
        // The division comes first so that the multiplication after it can't overflow with a huge
        // count.
        if (count > quint64(m_objectsEnd) / quint64(elementSize) || !fits(position, qsizetype(count) * elementSize))
            return fail(localized("An object runs past the end of the data."));
        return qsizetype(count);
    }

    bool fits(qsizetype position, qsizetype length) const
    {
        // Compares length with the room left rather than adding it to position, since the sum
        // could overflow.
        return position >= 0 && length >= 0 && position <= m_objectsEnd && length <= m_objectsEnd - position;
    }

    // Big-endian, for sizes of 1 to 8 bytes. It makes no bounds check, so callers have to test the
    // range beforehand.
    quint64 readUnsigned(qsizetype position, int size) const
    {
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | m_data[position + i];
        return value;
    }

    std::nullopt_t fail(const QString& reason)
    {
        // The first reason is kept, as it lies closest to the cause. readLength, for one, calls
        // this again after readInteger has already failed.
        if (m_failure.isEmpty())
            m_failure = reason;
        return std::nullopt;
    }

    const QByteArray& m_bytes;
    const uchar* m_data;
    int m_offsetSize = 0;
    int m_referenceSize = 0;
    qsizetype m_tableOffset = 0;
    // The end of the area objects may use; fits() measures against it.
    qsizetype m_objectsEnd = 0;
    std::vector<ObjectState> m_states;
    // For objects already read, the levels of nesting below them.
    std::vector<int> m_heights;
    // Filled in as objects are read; containers that share a child take its value from here.
    QVariantList m_values;
    QString m_failure;
};

// Writes one list in two passes: flatten gives each object a number, then the objects are written
// in that order while their offsets are noted. Numbering comes first because the width of a
// reference depends on how many objects there are. An instance serves a single write, as its
// object table is not cleared.
class BplistWriter {
public:
    QByteArray write(const QVariant& value)
    {
        // The value true gives one object: the header fills bytes 0 to 7, 0x09 stands at 8, the
        // table at 9 holds the offset 8, and the trailer brings the total to 42 bytes.
        flatten(value);
        const int referenceSize = bytesFor(m_objects.size());
        m_out = "bplist00";
        std::vector<quint64> offsets;
        offsets.reserve(m_objects.size());
        for (const FlatObject& object : m_objects) {
            offsets.push_back(quint64(m_out.size()));
            writeObject(object, referenceSize);
        }
        const quint64 tableOffset = quint64(m_out.size());
        // Objects all start before the table, so a width that holds numbers below tableOffset
        // holds each offset.
        const int offsetSize = bytesFor(tableOffset);
        for (quint64 offset : offsets)
            appendUnsigned(offset, offsetSize);
        // The trailer must come to exactly 32 bytes: 6 zeros, 2 sizes and 3 numbers of 8 bytes.
        // The reader finds its fields by counting back from the end.
        m_out.append(6, '\0');
        m_out.append(char(offsetSize));
        m_out.append(char(referenceSize));
        appendUnsigned(m_objects.size(), 8);
        // The top object is number 0, because flatten numbers a container before its children.
        appendUnsigned(0, 8);
        appendUnsigned(tableOffset, 8);
        return m_out;
    }

private:
    struct FlatObject {
        QVariant value; // leaves only; containers keep their references
        ValueKind kind;
        // 0 for a leaf, otherwise the high bits of the marker: 0xA0 array, 0xD0 dictionary, 0x80
        // UID.
        int containerMarker = 0;
        std::vector<quint64> references;
    };

    // Numbers the objects depth first (the top object is 0); strings are stored once.
    quint64 flatten(const QVariant& value)
    {
        const ValueKind kind = kindOf(value);
        if (kind == ValueKind::String) {
            // Keys and string values share one table, so {"a": "a"} becomes two objects, the
            // dictionary 0 and the string 1, with the references 1 and 1.
            const QString text = value.toString();
            const auto found = m_strings.constFind(text);
            if (found != m_strings.cend())
                return found.value();
            m_strings.insert(text, m_objects.size());
        }
        const quint64 index = m_objects.size();
        // The place is taken before the children are numbered, which is what puts parents first.
        m_objects.push_back({QVariant(), kind, 0, {}});
        if (kind == ValueKind::Array) {
            std::vector<quint64> references;
            // The references gather in a local vector, and the object is looked up by index
            // afterwards: the recursive calls add to m_objects, which may move its elements.
            for (const QVariant& item : value.toList())
                references.push_back(flatten(item));
            m_objects[index].containerMarker = 0xA0;
            m_objects[index].references = std::move(references);
        } else if (kind == ValueKind::Dictionary) {
            // Relies on the conversion done beforehand, which leaves dictionaries as maps with
            // sorted keys.
            const QVariantMap map = value.toMap();
            // Undoes what the reader does with a UID. Another dictionary of exactly this shape is
            // written as a UID too, while a negative number or a second key keeps it an ordinary
            // dictionary.
            if (map.size() == 1 && map.contains(PropertyListUIDKey) && kindOf(map.first()) == ValueKind::Integer
                && map.first().toLongLong() >= 0) {
                m_objects[index].value = map.first(); // a UID object, as read
                m_objects[index].containerMarker = 0x80;
                return index;
            }
            std::vector<quint64> references;
            // All keys before all values, the order in which the format stores the references.
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                references.push_back(flatten(it.key()));
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                references.push_back(flatten(it.value()));
            m_objects[index].containerMarker = 0xD0;
            m_objects[index].references = std::move(references);
        } else {
            m_objects[index].value = value;
        }
        return index;
    }

    void writeObject(const FlatObject& object, int referenceSize)
    {
        // Tested ahead of the other containers, since a UID has a number and no references. 255
        // takes one byte and gives 0x80 0xFF; 256 takes two and gives 0x81 0x01 0x00.
        if (object.containerMarker == 0x80) {
            const quint64 uid = quint64(object.value.toLongLong());
            const int size = bytesFor(uid + 1);
            m_out.append(char(0x80 | (size - 1)));
            appendUnsigned(uid, size);
            return;
        }
        if (object.containerMarker != 0) {
            // A dictionary counts entries, not references: two entries have four references and
            // the marker 0xD2.
            const qsizetype count
                = object.containerMarker == 0xD0 ? object.references.size() / 2 : object.references.size();
            appendMarker(object.containerMarker, count);
            for (quint64 reference : object.references)
                appendUnsigned(reference, referenceSize);
            return;
        }
        const QVariant& value = object.value;
        switch (object.kind) {
        case ValueKind::String: {
            const QString text = value.toString();
            // One character outside ASCII moves the whole string to UTF-16, two bytes a unit, with
            // the count in units.
            const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
            if (ascii) {
                appendMarker(0x50, text.size());
                m_out.append(text.toLatin1());
            } else {
                appendMarker(0x60, text.size());
                for (QChar c : text)
                    appendUnsigned(c.unicode(), 2);
            }
            return;
        }
        case ValueKind::Data: {
            const QByteArray bytes = value.toByteArray();
            appendMarker(0x40, bytes.size());
            m_out.append(bytes);
            return;
        }
        case ValueKind::Date:
            m_out.append(char(0x33));
            // Seconds with milliseconds as the fraction: 1500 ms after the reference date is
            // stored as 1.5.
            appendDouble(double(referenceDate().msecsTo(value.toDateTime())) / 1000.0);
            return;
        case ValueKind::Boolean:
            m_out.append(char(value.toBool() ? 0x09 : 0x08));
            return;
        case ValueKind::Integer:
            appendInteger(value.toLongLong());
            return;
        case ValueKind::UnsignedInteger:
            // Sixteen bytes with a zero high half. In eight bytes a number above INT64_MAX would
            // read back as negative.
            m_out.append(char(0x14));
            appendUnsigned(0, 8);
            appendUnsigned(value.toULongLong(), 8);
            return;
        case ValueKind::Real:
            m_out.append(char(0x23));
            appendDouble(value.toDouble());
            return;
        default:
            m_out.append(char(0x00)); // null
            return;
        }
    }

    void appendInteger(qint64 number)
    {
        if (number < 0) {
            // Negative numbers take the full eight bytes, since shorter integers are read as
            // unsigned.
            m_out.append(char(0x13));
            appendUnsigned(quint64(number), 8);
            return;
        }
        const int size = bytesFor(quint64(number) + 1);
        // Integers come in 1, 2, 4 or 8 bytes, so other widths round up: 70000 needs three bytes
        // and is written in four, with the marker 0x12.
        const int exponent = size == 1 ? 0 : size == 2 ? 1 : size <= 4 ? 2 : 3;
        m_out.append(char(0x10 | exponent));
        appendUnsigned(quint64(number), 1 << exponent);
    }

    void appendMarker(int marker, qsizetype count)
    {
        // 14 is the largest count that fits the marker, as 0xF says that an integer follows. 15
        // items in an array are written as 0xAF 0x10 0x0F.
        if (count < 0x0F) {
            m_out.append(char(marker | int(count)));
            return;
        }
        m_out.append(char(marker | 0x0F));
        appendInteger(count);
    }

    void appendDouble(double number)
    {
        quint64 bits;
        std::memcpy(&bits, &number, sizeof bits);
        appendUnsigned(bits, 8);
    }

    void appendUnsigned(quint64 value, int size)
    {
        for (int i = size - 1; i >= 0; --i)
            m_out.append(char((value >> (8 * i)) & 0xFF));
    }

    // Bytes needed to store numbers below limit (at least 1).
    static int bytesFor(quint64 limit)
    {
        int size = 1;
        // A limit of 256 stays at one byte, because the numbers below it end at 255; 257 needs
        // two. Stopping at 8 keeps the shift under 64 bits.
        while (size < 8 && limit > (quint64(1) << (8 * size)))
            ++size;
        return size;
    }

    std::vector<FlatObject> m_objects;
    // The object number of each string met so far.
    QHash<QString, quint64> m_strings;
    QByteArray m_out;
};

} // namespace

std::optional<QVariant> readBinary(const QByteArray& bytes, Error* error)
{
    return BplistReader(bytes).read(error);
}

QByteArray writeBinary(const QVariant& canonical)
{
    // Expects a value that plistCanonical has accepted: the writer reports no errors, and a kind
    // it doesn't know would be written as null.
    return BplistWriter().write(canonical);
}

} // namespace platform::plistdetail
