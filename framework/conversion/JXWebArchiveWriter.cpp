/*
 * Writes a tree of variants as a binary property list and uses that to wrap an HTML page as a web
 * archive. add() walks the tree depth first and turns each value into a numbered object; encode()
 * then writes the objects, a table of their offsets and the trailer. The widths of references and
 * offsets depend on the totals, so nothing can be written until the whole tree has been added.
 */
#include "framework/conversion/JXWebArchiveWriter.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QtEndian>

namespace {

// Objects are written in the order they are numbered; containers hold the numbers of their members.
class BinaryPlistEncoder {
public:
    // Use an encoder once: m_objects is not cleared, and the trailer names object 0 as the root,
    // which holds only for the first tree added.
    QByteArray encode(const QVariant& root)
    {
        add(root);
        const int refSize = m_objects.size() < 256 ? 1 : (m_objects.size() < 65536 ? 2 : 4);
        QByteArray out("bplist00");
        QList<quint64> offsets;
        for (const Object& object : std::as_const(m_objects)) {
            offsets << quint64(out.size());
            out += object.head;
            for (qsizetype ref : object.refs)
                appendBigEndian(out, quint64(ref), refSize);
        }
        // The table comes after the objects, so its own offset is larger than any in it and its
        // width fits them all.
        const quint64 tableOffset = quint64(out.size());
        const int offsetSize
            = tableOffset < 256 ? 1 : (tableOffset < 65536 ? 2 : (tableOffset < 0x100000000ULL ? 4 : 8));
        for (quint64 offset : std::as_const(offsets))
            appendBigEndian(out, offset, offsetSize);
        // The trailer is 32 bytes: six zeros, the two widths, then object count, root number and
        // table offset in eight bytes each. Readers find the rest from it, so its size and order
        // are fixed.
        out += QByteArray(6, '\0');
        out += char(offsetSize);
        out += char(refSize);
        appendBigEndian(out, quint64(m_objects.size()), 8);
        appendBigEndian(out, 0, 8);
        appendBigEndian(out, tableOffset, 8);
        return out;
    }

private:
    struct Object {
        QByteArray head;
        QList<qsizetype> refs;
    };

    static void appendBigEndian(QByteArray& out, quint64 value, int size)
    {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
            out += char((value >> shift) & 0xFF);
    }
    // The low bits of the first byte give the length as a power of two: 300 becomes 0x11 0x01
    // 0x2C. A negative number arrives as a huge unsigned one and so takes eight bytes, which the
    // format reads as signed.
    static QByteArray integer(quint64 value)
    {
        QByteArray out;
        const int power = value < 0x100 ? 0 : (value < 0x10000 ? 1 : (value < 0x100000000ULL ? 2 : 3));
        out += char(0x10 | power);
        appendBigEndian(out, value, 1 << power);
        return out;
    }
    // A count below 15 fits in the first byte; from 15 on it follows as an integer.
    // "WebMainResource" has 15 characters and starts 0x5F 0x10 0x0F.
    static QByteArray marker(int kind, qsizetype count)
    {
        if (count < 15)
            return QByteArray(1, char(kind << 4 | int(count)));
        return QByteArray(1, char(kind << 4 | 0x0F)) + integer(quint64(count));
    }

    qsizetype add(const QVariant& value)
    {
        const qsizetype index = m_objects.size();
        // Takes the number before the members are added, so a container precedes them and the root
        // is 0. The object is filled in locally and stored by index at the end, since adding
        // members can move the list's storage.
        m_objects.append(Object {});
        Object object;
        switch (value.typeId()) {
        case QMetaType::Bool:
            object.head = QByteArray(1, value.toBool() ? '\x09' : '\x08');
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            object.head = integer(quint64(value.toLongLong()));
            break;
        case QMetaType::QByteArray: {
            const QByteArray data = value.toByteArray();
            object.head = marker(0x4, data.size()) + data;
            break;
        }
        case QMetaType::QVariantList: {
            const QVariantList list = value.toList();
            object.head = marker(0xA, list.size());
            for (const QVariant& member : list)
                object.refs << add(member);
            break;
        }
        case QMetaType::QVariantMap: {
            const QVariantMap map = value.toMap();
            object.head = marker(0xD, map.size());
            // The format wants the key references first and then the values in the same order. Two
            // pairs numbered 1 to 4 as they are added are written as 1, 3, 2, 4.
            QList<qsizetype> values;
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                object.refs << add(it.key());
                values << add(it.value());
            }
            object.refs += values;
            break;
        }
        // Strings land here, and so does any type not listed above, written as its text.
        default: {
            const QString text = value.toString();
            bool ascii = true;
            for (QChar c : text)
                ascii = ascii && c.unicode() < 0x80;
            if (ascii) {
                object.head = marker(0x5, text.size()) + text.toLatin1();
            } else {
                // The count is in UTF-16 units, not bytes; "é" becomes 0x61 0x00 0xE9.
                object.head = marker(0x6, text.size());
                for (QChar c : text)
                    appendBigEndian(object.head, c.unicode(), 2);
            }
        }
        }
        m_objects[index] = std::move(object);
        return index;
    }

    QList<Object> m_objects;
};

} // namespace

namespace JXWebArchiveWriter {

QByteArray binaryPropertyList(const QVariant& root)
{
    return BinaryPlistEncoder().encode(root);
}

QByteArray webArchiveWithHTML(const QByteArray& html, const QString& url)
{
    // The page stays a QByteArray so that it is written as data; as a QString it would become a
    // string object.
    const QVariantMap mainResource {{QStringLiteral("WebResourceData"), html},
        {QStringLiteral("WebResourceMIMEType"), QStringLiteral("text/html")},
        {QStringLiteral("WebResourceTextEncodingName"), QStringLiteral("UTF-8")},
        {QStringLiteral("WebResourceURL"), url}, {QStringLiteral("WebResourceFrameName"), QString()}};
    return binaryPropertyList(QVariantMap {{QStringLiteral("WebMainResource"), mainResource}});
}

} // namespace JXWebArchiveWriter
