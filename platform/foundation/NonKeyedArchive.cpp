/*
 * Decodes a typed stream, in which type encodings precede the values they describe, into a tree of
 * Value, and picks a string, colour or font out of that tree. Reader moves one cursor forward
 * through the bytes; strings, and objects together with classes, are numbered as they first appear
 * so that later mentions can refer to them by number. The first failure clears a flag that ends
 * the reading, and the caller then gets nothing instead of a partial tree. The archived-value
 * functions decode first, search the tree depth first, and convert the first object that matches.
 */
#include "NonKeyedArchive.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <functional>

namespace platform::NonKeyedArchive {

namespace {

// The archive's tags: values of a signed head byte that are no small integer.
constexpr int TagInteger2 = -127;
constexpr int TagInteger4 = -126;
constexpr int TagFloatingPoint = -125;
constexpr int TagNew = -124;
constexpr int TagNil = -123;
constexpr int TagEndOfObject = -122;
// Heads from -128 to -111 are kept for tags, so a single byte can hold the integers -110 to 127
// only.
constexpr int LastTag = -111;
// References count up from here: head -110 is entry 0 and -109 is entry 1. Entry 238 is written as
// 128, which no longer fits a head byte and takes the two-byte form.
constexpr int FirstReferenceNumber = -110;

// Most read functions take a head byte that the caller has already consumed, since the caller
// often has to look at it first. After a failure they return placeholder values, so a result means
// something only while m_ok holds.
class Reader {
public:
    explicit Reader(const QByteArray& data)
        : m_data(data)
    {
    }

    // Good for one call, as the cursor and tables are not reset. An archive with a header and no
    // groups gives an empty list, which is not a failure.
    std::optional<QList<Value>> read()
    {
        if (!readHeader())
            return std::nullopt;
        QList<Value> values;
        while (m_ok && m_position < m_data.size()) {
            const int head = readHead();
            readTypedValues(head, values, 0);
        }
        if (!m_ok)
            return std::nullopt;
        return values;
    }

private:
    bool fail()
    {
        m_ok = false;
        return false;
    }

    int readHead()
    {
        if (m_position >= m_data.size()) {
            fail();
            // Past the end the answer is a nil head, which starts no further reading; callers
            // notice the failure through m_ok.
            return TagNil;
        }
        // The sign matters: byte 0x84 becomes -124, the tag of a new item, and 0x86 becomes -122,
        // the end of an object.
        return qint8(m_data.at(m_position++));
    }

    bool readRaw(void* target, qsizetype size)
    {
        // Comparing with the bytes left avoids adding the size to the position, which could
        // overflow. Nothing is consumed on failure.
        if (size < 0 || m_data.size() - m_position < size)
            return fail();
        std::memcpy(target, m_data.constData() + m_position, size_t(size));
        m_position += size;
        return true;
    }

    // Small values are the head itself; the tags announce two or four bytes in the archive's byte
    // order. In a little-endian archive 81 2C 01 reads as 0x012C, which is 300. The 0 returned on
    // failure looks like a real value, so check m_ok before relying on it.
    qint64 readInteger(int head)
    {
        if (head == TagInteger2) {
            qint16 value = 0;
            if (!readRaw(&value, 2))
                return 0;
            return m_bigEndian ? qFromBigEndian(value) : qFromLittleEndian(value);
        }
        if (head == TagInteger4) {
            qint32 value = 0;
            if (!readRaw(&value, 4))
                return 0;
            return m_bigEndian ? qFromBigEndian(value) : qFromLittleEndian(value);
        }
        if (head >= -128 && head <= LastTag) {
            fail();
            return 0;
        }
        return head;
    }

    double readReal(int head, bool isDouble)
    {
        // A real without the floating-point tag is stored as an integer, so a head byte of 12 is
        // 12.0.
        if (head != TagFloatingPoint)
            return double(readInteger(head));
        if (isDouble) {
            quint64 bits = 0;
            if (!readRaw(&bits, 8))
                return 0;
            // The byte order is put right on the integer bits, before they are copied into a
            // floating-point variable.
            bits = m_bigEndian ? qFromBigEndian(bits) : qFromLittleEndian(bits);
            double value = 0;
            std::memcpy(&value, &bits, 8);
            return value;
        }
        quint32 bits = 0;
        if (!readRaw(&bits, 4))
            return 0;
        bits = m_bigEndian ? qFromBigEndian(bits) : qFromLittleEndian(bits);
        float value = 0;
        std::memcpy(&value, &bits, 4);
        return value;
    }

    QByteArray readUnsharedString(int head)
    {
        const qint64 length = readInteger(head);
        // The length is checked first because mid() would quietly shorten the result while the
        // cursor still moved by the full length.
        if (!m_ok || length < 0 || length > m_data.size() - m_position) {
            fail();
            return {};
        }
        QByteArray bytes = m_data.mid(m_position, length);
        m_position += length;
        return bytes;
    }

    // Answers nothing both for a nil string and on failure; m_ok tells the two apart. A new string
    // is added to the table, and its place there is the number later references use.
    std::optional<QByteArray> readSharedString(int head)
    {
        if (head == TagNil)
            return std::nullopt;
        if (head == TagNew) {
            const QByteArray string = readUnsharedString(readHead());
            m_strings.append(string);
            return string;
        }
        const qint64 index = readInteger(head) - FirstReferenceNumber;
        if (!m_ok || index < 0 || index >= m_strings.size()) {
            fail();
            return std::nullopt;
        }
        return m_strings.at(index);
    }

    // The count runs over the whole archive, and an object counts twice, once as a typed value and
    // once in readObject. It also limits elements that take no bytes, such as the empty structures
    // of "[5{}]", which the size of the data alone would not.
    bool countValue() { return ++m_valueCount <= MaximumValues || fail(); }

    // A class: its name (the superclass chain is read and dropped).
    QString readClass(int head, int depth)
    {
        if (depth > MaximumDepth) {
            fail();
            return {};
        }
        if (head == TagNil)
            return {};
        if (head == TagNew) {
            const std::optional<QByteArray> name = readSharedString(readHead());
            readInteger(readHead()); // the class version
            // Classes and objects share one numbering, and a class takes its number before its
            // superclass does. A new object of a new class with one new superclass fills entries
            // 0, 1 and 2 in that order.
            const qsizetype index = m_objects.size();
            m_objects.append(QString::fromLatin1(name.value_or(QByteArray())));
            // The result is dropped, but the chain must still be read: it moves the cursor on and
            // fills the entries that later references count on. A nil class ends it.
            readClass(readHead(), depth + 1);
            return m_ok ? m_objects.at(index) : QString();
        }
        const qint64 index = readInteger(head) - FirstReferenceNumber;
        if (!m_ok || index < 0 || index >= m_objects.size()) {
            fail();
            return {};
        }
        return m_objects.at(index);
    }

    Value readObject(int head, int depth)
    {
        Value value;
        // Each object nested in another adds two to the depth, one for its owner's group and one
        // for the object itself. The limit bounds the recursion.
        if (depth > MaximumDepth || !countValue()) {
            fail();
            return value;
        }
        if (head == TagNil)
            return value;
        value.kind = Value::Kind::Object;
        if (head != TagNew) {
            // A second mention of an object already read: its class only.
            const qint64 index = readInteger(head) - FirstReferenceNumber;
            // Contents are not repeated here, so objects that refer to each other in a circle
            // still give a finite tree.
            if (!m_ok || index < 0 || index >= m_objects.size())
                fail();
            else
                value.className = m_objects.at(index);
            return value;
        }
        const qsizetype index = m_objects.size();
        // The entry is reserved before the class is read, because the object's number comes before
        // those of its classes. The name is filled in before the contents are read, so a member
        // pointing back at its owner finds the class name.
        m_objects.append(QString());
        value.className = readClass(readHead(), depth + 1);
        m_objects[index] = value.className;
        while (m_ok) {
            const int next = readHead();
            if (next == TagEndOfObject)
                break;
            // The values of all the object's groups end up in one flat list, in archive order.
            readTypedValues(next, value.contents, depth + 1);
        }
        return value;
    }

    // One group: the type encoding, then a value for each of its types.
    void readTypedValues(int head, QList<Value>& values, int depth)
    {
        // Held as a copy: reading the values may add strings to the table while this encoding is
        // still being walked. An encoding such as "@i" yields an object and then an integer.
        const std::optional<QByteArray> encoding = readSharedString(head);
        if (!m_ok || !encoding || encoding->isEmpty()) {
            fail();
            return;
        }
        qsizetype at = 0;
        while (m_ok && at < encoding->size())
            readValueOfType(*encoding, at, values, depth);
    }

    // Skips type qualifiers and the digits of offsets.
    static void skipQualifiers(const QByteArray& types, qsizetype& at)
    {
        while (at < types.size() && QByteArrayView("rnNoORV").contains(types.at(at)))
            ++at;
    }

    // Reads the one type that starts at the given place and leaves the place just after it. Arrays
    // of non-byte elements and structures append their members straight to the list, so one type
    // may add several values or none.
    void readValueOfType(const QByteArray& types, qsizetype& at, QList<Value>& values, int depth)
    {
        if (depth > MaximumDepth || !countValue()) {
            fail();
            return;
        }
        skipQualifiers(types, at);
        if (at >= types.size()) {
            fail();
            return;
        }
        const char type = types.at(at++);
        Value value;
        switch (type) {
        case '@':
            values.append(readObject(readHead(), depth + 1));
            return;
        case '#':
            value.kind = Value::Kind::Object;
            value.className = readClass(readHead(), depth + 1);
            break;
        case 'c':
        case 'C':
        case 's':
        case 'S':
        case 'i':
        case 'I':
        case 'l':
        case 'L':
        case 'q':
        case 'Q':
        case 'B':
            value.kind = Value::Kind::Integer;
            // The stored width comes from the head and not from the type letter, so all integer
            // types are read alike.
            value.integer = readInteger(readHead());
            break;
        case 'f':
        case 'd':
            value.kind = Value::Kind::Real;
            value.real = readReal(readHead(), type == 'd');
            break;
        case '+':
            value.kind = Value::Kind::Bytes;
            value.bytes = readUnsharedString(readHead());
            break;
        case '*':
        case '%':
        case ':': {
            const std::optional<QByteArray> string = readSharedString(readHead());
            // A nil string is still appended, with the value's kind left unset, so that the values
            // after it keep their positions.
            if (string) {
                value.kind = Value::Kind::Bytes;
                value.bytes = *string;
            }
            break;
        }
        case '[': {
            qint64 count = 0;
            // The digits of "[12c]" build 1 and then 12. Stopping once the count exceeds the data
            // size keeps a long run of digits from overflowing; the check below then refuses the
            // count.
            while (at < types.size() && types.at(at) >= '0' && types.at(at) <= '9' && count <= m_data.size())
                count = count * 10 + (types.at(at++) - '0');
            skipQualifiers(types, at);
            if (count > m_data.size() - m_position || at >= types.size()) {
                fail();
                return;
            }
            if (types.at(at) == 'c' || types.at(at) == 'C') {
                // Arrays of bytes are stored as they are.
                ++at;
                // Bytes in an array carry no heads and become a single value: "[4c]" gives one
                // value of four bytes, where "[4i]" gives four integers.
                value.kind = Value::Kind::Bytes;
                value.bytes = m_data.mid(m_position, count);
                m_position += count;
            } else {
                const qsizetype elementType = at;
                for (qint64 i = 0; m_ok && i < count; ++i) {
                    // Each element is described by the same piece of the encoding, so the place
                    // goes back to it on every pass.
                    at = elementType;
                    readValueOfType(types, at, values, depth + 1);
                }
            }
            if (at >= types.size() || types.at(at) != ']') {
                fail();
                return;
            }
            ++at;
            // The kind is still unset when elements were read one by one; they are already in the
            // list, and appending here would add a stray value.
            if (value.kind == Value::Kind::Nil)
                return;
            break;
        }
        case '{': {
            // The structure's name is skipped up to the equals sign. "{P=ff}" then appends two
            // reals, with nothing in the result to mark that they belonged together.
            while (at < types.size() && types.at(at) != '=' && types.at(at) != '}')
                ++at;
            if (at < types.size() && types.at(at) == '=')
                ++at;
            while (m_ok && at < types.size() && types.at(at) != '}')
                readValueOfType(types, at, values, depth + 1);
            if (at >= types.size()) {
                fail();
                return;
            }
            ++at;
            return;
        }
        default:
            // A value of an unknown type has an unknown length, so reading could not resume after
            // it and the whole archive is refused.
            fail();
            return;
        }
        values.append(value);
    }

    // The signature also tells the byte order, so it must be read before any multi-byte number. In
    // 04 0B "streamtyped" 81 E8 03 the version is 4, the name has 11 characters, and the last
    // three bytes read as 1000.
    bool readHeader()
    {
        const int version = readHead();
        if (!m_ok || version < 3 || version > 4)
            return fail();
        const QByteArray signature = readUnsharedString(readHead());
        if (signature == "streamtyped")
            m_bigEndian = false;
        else if (signature == "typedstream")
            m_bigEndian = true;
        else
            return fail();
        readInteger(readHead()); // the system version
        return m_ok;
    }

    // Only a reference: the bytes must outlive the reader.
    const QByteArray& m_data;
    qsizetype m_position = 0;
    bool m_bigEndian = false;
    // Never set back to true, so one failure holds for the rest of the reading.
    bool m_ok = true;
    int m_valueCount = 0;
    QList<QByteArray> m_strings;
    // The class name of each numbered object or class. Entries are only appended, since their
    // index is their reference number.
    QList<QString> m_objects;
};

// Tests an object before its contents and goes through the contents before the next sibling. The
// pointer leads into the given list, which must stay alive and unchanged while it is used.
const Value* firstObjectMatching(
    const QList<Value>& values, const std::function<bool(const Value&)>& matches, int depth)
{
    if (depth > MaximumDepth)
        return nullptr;
    for (const Value& value : values) {
        if (value.kind != Value::Kind::Object)
            continue;
        if (matches(value))
            return &value;
        if (const Value* found = firstObjectMatching(value.contents, matches, depth + 1))
            return found;
    }
    return nullptr;
}

} // namespace

std::optional<QList<Value>> decode(const QByteArray& data)
{
    return Reader(data).read();
}

std::optional<QString> stringFromArchivedAttributedString(const QByteArray& data)
{
    const std::optional<QList<Value>> values = decode(data);
    if (!values)
        return std::nullopt;
    // The characters are the string object's bytes in UTF-8.
    const Value* string = firstObjectMatching(
        *values,
        [](const Value& value) {
            // An attributed string is passed over itself, but its contents are still searched,
            // which is how the plain string inside it is found. Requiring bytes as the first
            // content also rules out repeated mentions, which have no contents.
            return value.className.endsWith(QLatin1String("String"))
                && !value.className.contains(QLatin1String("Attributed")) && !value.contents.isEmpty()
                && value.contents.first().kind == Value::Kind::Bytes;
        },
        0);
    if (!string)
        return std::nullopt;
    return QString::fromUtf8(string->contents.first().bytes);
}

std::optional<QColor> colorFromArchivedColor(const QByteArray& data)
{
    const std::optional<QList<Value>> values = decode(data);
    if (!values)
        return std::nullopt;
    const Value* color = firstObjectMatching(
        *values, [](const Value& value) { return value.className == QLatin1String("NSColor"); }, 0);
    if (!color)
        return std::nullopt;
    return colorFromValue(*color);
}

std::optional<QColor> colorFromValue(const Value& color)
{
    if (color.className != QLatin1String("NSColor") || color.contents.isEmpty()
        || color.contents.first().kind != Value::Kind::Integer)
        return std::nullopt;
    QList<double> components;
    // The first entry chooses the colour model, so components start at the second. Numbers are
    // brought into 0 to 1 (1.2 becomes 1.0), and entries of other kinds are skipped without
    // leaving a gap.
    for (qsizetype i = 1; i < color.contents.size(); ++i) {
        if (color.contents.at(i).kind == Value::Kind::Real)
            components.append(std::clamp(color.contents.at(i).real, 0.0, 1.0));
        else if (color.contents.at(i).kind == Value::Kind::Integer)
            components.append(std::clamp(double(color.contents.at(i).integer), 0.0, 1.0));
    }
    // The colour models: 1 and 2 RGB, 3 and 4 grey, 5 CMYK (each with its alpha last).
    switch (color.contents.first().integer) {
    case 1:
    case 2:
        if (components.size() >= 4)
            return QColor::fromRgbF(
                float(components[0]), float(components[1]), float(components[2]), float(components[3]));
        break;
    case 3:
    case 4:
        // Contents of 3, 0.5 and 1.0 give the grey 0.5 in all three channels, fully opaque.
        // Components beyond those needed are ignored.
        if (components.size() >= 2)
            return QColor::fromRgbF(
                float(components[0]), float(components[0]), float(components[0]), float(components[1]));
        break;
    case 5:
        if (components.size() >= 5)
            return QColor::fromCmykF(float(components[0]), float(components[1]), float(components[2]),
                float(components[3]), float(components[4]));
        break;
    default:
        break;
    }
    // Reached by an unknown model and by one with too few components, such as model 1 with three.
    return std::nullopt;
}

std::optional<QFont> fontFromArchivedFont(const QByteArray& data)
{
    const std::optional<QList<Value>> values = decode(data);
    if (!values)
        return std::nullopt;
    const Value* font = firstObjectMatching(
        *values, [](const Value& value) { return value.className == QLatin1String("NSFont"); }, 0);
    if (!font)
        return std::nullopt;
    return fontFromValue(*font);
}

std::optional<QFont> fontFromValue(const Value& font)
{
    if (font.className != QLatin1String("NSFont"))
        return std::nullopt;
    std::optional<QString> name;
    std::optional<double> size;
    // The first usable name and the first real number are taken, in whichever order they come.
    // Integers are passed over, so a size counts only when its type is a real one.
    for (const Value& value : font.contents) {
        if (!name && value.kind == Value::Kind::Bytes)
            name = QString::fromUtf8(value.bytes);
        else if (!name && value.kind == Value::Kind::Object && value.className.endsWith(QLatin1String("String"))
            && !value.contents.isEmpty() && value.contents.first().kind == Value::Kind::Bytes)
            name = QString::fromUtf8(value.contents.first().bytes);
        else if (!size && value.kind == Value::Kind::Real)
            size = value.real;
    }
    // The range test is written as a negation so that a size that is not a number, for which both
    // comparisons are false, is refused too.
    if (!name || name->trimmed().isEmpty() || !size || !(*size >= 1 && *size <= 1000))
        return std::nullopt;
    QFont result;
    result.setFamily(*name);
    result.setPointSizeF(*size);
    return result;
}

} // namespace platform::NonKeyedArchive
