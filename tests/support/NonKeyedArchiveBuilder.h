#pragma once

// Builds old non-keyed archives ("typedstream" data) for tests of their reader: the header, shared and
// unshared strings, objects with their class chain, tagged integers and reals, in either byte order.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QtEndian>
#include <cstring>

class NonKeyedArchiveBuilder {
public:
    explicit NonKeyedArchiveBuilder(bool bigEndian = false)
        : m_bigEndian(bigEndian)
    {
        m_data.append('\x04');
        unsharedString(bigEndian ? "typedstream" : "streamtyped");
        integer(1000);
    }

    NonKeyedArchiveBuilder& integer(qint64 value)
    {
        if (value >= -110 && value <= 127) {
            m_data.append(char(qint8(value)));
        } else if (value >= -32768 && value <= 32767) {
            m_data.append('\x81');
            const qint16 raw = m_bigEndian ? qToBigEndian(qint16(value)) : qToLittleEndian(qint16(value));
            m_data.append(reinterpret_cast<const char*>(&raw), 2);
        } else {
            m_data.append('\x82');
            const qint32 raw = m_bigEndian ? qToBigEndian(qint32(value)) : qToLittleEndian(qint32(value));
            m_data.append(reinterpret_cast<const char*>(&raw), 4);
        }
        return *this;
    }
    NonKeyedArchiveBuilder& real(float value)
    {
        m_data.append('\x83');
        quint32 bits = 0;
        std::memcpy(&bits, &value, 4);
        bits = m_bigEndian ? qToBigEndian(bits) : qToLittleEndian(bits);
        m_data.append(reinterpret_cast<const char*>(&bits), 4);
        return *this;
    }
    NonKeyedArchiveBuilder& unsharedString(const QByteArray& bytes)
    {
        integer(bytes.size());
        m_data.append(bytes);
        return *this;
    }
    // A new shared string (type encodings and class names).
    NonKeyedArchiveBuilder& sharedString(const QByteArray& bytes)
    {
        m_data.append('\x84');
        return unsharedString(bytes);
    }
    // The n-th object or class read so far, or the n-th shared string.
    NonKeyedArchiveBuilder& reference(int index) { return integer(-110 + index); }
    NonKeyedArchiveBuilder& nil()
    {
        m_data.append('\x85');
        return *this;
    }
    // A new object of a new class whose superclass is a new NSObject; the contents follow.
    NonKeyedArchiveBuilder& beginObject(const QByteArray& className)
    {
        m_data.append("\x84\x84", 2);
        sharedString(className);
        integer(0);
        m_data.append('\x84');
        sharedString("NSObject");
        integer(0);
        return nil();
    }
    NonKeyedArchiveBuilder& endObject()
    {
        m_data.append('\x86');
        return *this;
    }
    NonKeyedArchiveBuilder& raw(const QByteArray& bytes)
    {
        m_data.append(bytes);
        return *this;
    }

    QByteArray data() const { return m_data; }

    // An attributed string as the archiver wrote one: the string object, then its one run.
    static QByteArray attributedString(const QString& text, bool bigEndian = false)
    {
        NonKeyedArchiveBuilder archive(bigEndian);
        archive.sharedString("@").beginObject("NSAttributedString");
        archive.sharedString("@").beginObject("NSString").sharedString("+").unsharedString(text.toUtf8()).endObject();
        archive.sharedString("i").integer(text.size()).sharedString("@").nil();
        return archive.endObject().data();
    }
    static QByteArray rgbColor(const QColor& color)
    {
        NonKeyedArchiveBuilder archive;
        return archive.appendRGBColor(color).data();
    }
    static QByteArray font(const QByteArray& name, float size)
    {
        NonKeyedArchiveBuilder archive;
        return archive.appendFont(name, size).data();
    }
    // The paragraph layout of an attribute dictionary: alignment, then the indents and the line spacing.
    struct Paragraph {
        int alignment = 0;
        float firstLineHeadIndent = 0;
        float headIndent = 0;
        float lineSpacing = 0;
    };
    // An attribute dictionary with a font, a text colour and a paragraph style.
    static QByteArray attributes(
        const QByteArray& fontName, float size, const QColor& color, const Paragraph& paragraph)
    {
        NonKeyedArchiveBuilder archive;
        archive.sharedString("@").beginObject("NSDictionary").sharedString("i").integer(3);
        archive.appendString("NSFont").appendFont(fontName, size);
        archive.appendString("NSColor").appendRGBColor(color);
        archive.appendString("NSParagraphStyle").sharedString("@").beginObject("NSParagraphStyle");
        archive.sharedString("ii").integer(paragraph.alignment).integer(0).sharedString("fffffff");
        archive.real(paragraph.firstLineHeadIndent).real(paragraph.headIndent).real(paragraph.lineSpacing);
        archive.real(0).real(0).real(0).real(0).endObject();
        return archive.endObject().data();
    }

    NonKeyedArchiveBuilder& appendString(const QByteArray& text)
    {
        return sharedString("@").beginObject("NSString").sharedString("+").unsharedString(text).endObject();
    }
    NonKeyedArchiveBuilder& appendRGBColor(const QColor& color)
    {
        sharedString("@").beginObject("NSColor").sharedString("c").integer(1).sharedString("ffff");
        real(color.redF()).real(color.greenF()).real(color.blueF()).real(color.alphaF());
        return endObject();
    }
    NonKeyedArchiveBuilder& appendFont(const QByteArray& name, float size)
    {
        sharedString("@").beginObject("NSFont").sharedString("*").sharedString(name).sharedString("f").real(size);
        return endObject();
    }

private:
    bool m_bigEndian;
    QByteArray m_data;
};
