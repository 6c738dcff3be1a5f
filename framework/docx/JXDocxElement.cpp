#include "JXDocxElement.h"

#include <QMap>
#include <algorithm>
#include <cstring>

namespace jxdocxelement {

// The bytes of a part appended through a plain pointer into room made ahead (doubling), rather than through
// QByteArray's general insertion, which checks for overlap and growth on every one of a body's millions of
// small appends. The array holds exactly what was written once the buffer goes.
class PartBuffer {
public:
    explicit PartBuffer(QByteArray& out)
        : m_out(out)
        , m_used(out.size())
    {
        m_out.resize(std::max(m_out.capacity(), m_used));
        m_room = m_out.size();
        m_data = m_out.data();
    }
    ~PartBuffer() { m_out.resize(m_used); }
    PartBuffer(const PartBuffer&) = delete;
    PartBuffer& operator=(const PartBuffer&) = delete;

    // Room for at least so many more bytes, at the end of what is written.
    char* room(qsizetype more)
    {
        if (m_used + more > m_room) {
            m_room = std::max({m_room * 2, m_used + more, qsizetype(4096)});
            m_out.resize(m_room);
            m_data = m_out.data();
        }
        return m_data + m_used;
    }
    // What was written into the room ends here.
    void wroteUpTo(const char* end) { m_used = end - m_data; }
    void append(const char* bytes, qsizetype size)
    {
        std::memcpy(room(size), bytes, std::size_t(size));
        m_used += size;
    }
    template <std::size_t N> void append(const char (&bytes)[N]) { append(bytes, qsizetype(N - 1)); }
    void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    void append(char byte)
    {
        *room(1) = byte;
        ++m_used;
    }

private:
    QByteArray& m_out;
    qsizetype m_used = 0;
    qsizetype m_room = 0;
    char* m_data = nullptr;
};

// The text encoded as UTF-8 straight into the part, with the characters XML reserves replaced: no copy of the
// text is made on the way.
void appendEscaped(PartBuffer& out, QStringView text, bool inAttribute)
{
    const qsizetype size = text.size();
    if (size == 0)
        return;
    const char16_t* const data = reinterpret_cast<const char16_t*>(text.constData());
    // At most 6 bytes for one UTF-16 unit ("&quot;"; 3 bytes of UTF-8; a surrogate pair's 4 for 2 units).
    char* cursor = out.room(size * 6);
    const auto put = [&cursor](const char* replacement, std::size_t length) {
        std::memcpy(cursor, replacement, length);
        cursor += length;
    };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = data[i];
        if (unit < 0x80) {
            switch (unit) {
            case u'&':
                put("&amp;", 5);
                continue;
            case u'<':
                put("&lt;", 4);
                continue;
            case u'>':
                put("&gt;", 4);
                continue;
            case u'"':
                if (inAttribute) {
                    put("&quot;", 6);
                    continue;
                }
                break;
            // Line ends and tabs are kept as characters in text; in an attribute a parser would turn them into
            // spaces. A carriage return is always a reference, as parsers drop it from text too.
            case u'\n':
                if (inAttribute) {
                    put("&#10;", 5);
                    continue;
                }
                break;
            case u'\r':
                put("&#13;", 5);
                continue;
            case u'\t':
                if (inAttribute) {
                    put("&#9;", 4);
                    continue;
                }
                break;
            default:
                break;
            }
            *cursor++ = char(unit);
        } else if (unit < 0x800) {
            *cursor++ = char(0xC0 | (unit >> 6));
            *cursor++ = char(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(data[i + 1])) {
            const char32_t code = QChar::surrogateToUcs4(unit, data[++i]);
            *cursor++ = char(0xF0 | (code >> 18));
            *cursor++ = char(0x80 | ((code >> 12) & 0x3F));
            *cursor++ = char(0x80 | ((code >> 6) & 0x3F));
            *cursor++ = char(0x80 | (code & 0x3F));
        } else {
            // A lone surrogate has no UTF-8 form: the replacement character stands for it.
            const char32_t code = QChar::isSurrogate(unit) ? 0xFFFD : unit;
            *cursor++ = char(0xE0 | (code >> 12));
            *cursor++ = char(0x80 | ((code >> 6) & 0x3F));
            *cursor++ = char(0x80 | (code & 0x3F));
        }
    }
    out.wroteUpTo(cursor);
}

// The namespaces a part's root declares, by prefix.
QString namespaceForPrefix(const QByteArray& prefix)
{
    static const QMap<QByteArray, QString> namespaces {
        {"w", QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main")},
        {"r", QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships")},
        {"m", QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math")},
        {"wp", QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing")},
        {"sl", QStringLiteral("http://schemas.openxmlformats.org/schemaLibrary/2006/main")},
        {"mc", QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006")},
        {"v", QStringLiteral("urn:schemas-microsoft-com:vml")},
        {"o", QStringLiteral("urn:schemas-microsoft-com:office:office")},
        {"w10", QStringLiteral("urn:schemas-microsoft-com:office:word")},
        {"mv", QStringLiteral("urn:schemas-microsoft-com:mac:vml")},
        {"mo", QStringLiteral("http://schemas.microsoft.com/office/mac/office/2008/main")},
        {"wpc", QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas")},
        {"wp14", QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing")},
        {"w14", QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordml")},
        {"wpg", QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingGroup")},
        {"wpi", QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingInk")},
        {"wps", QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingShape")},
        {"w15", QStringLiteral("http://schemas.microsoft.com/office/word/2012/wordml")},
        {"wne", QStringLiteral("http://schemas.microsoft.com/office/word/2006/wordml")},
    };
    return namespaces.value(prefix);
}

} // namespace jxdocxelement

JXDocxElement JXDocxElement::partRoot(
    const QByteArray& name, const QList<QByteArray>& prefixes, const QString& ignorable)
{
    JXDocxElement root(name);
    for (const QByteArray& prefix : prefixes)
        root.attribute("xmlns:" + prefix, jxdocxelement::namespaceForPrefix(prefix));
    if (!ignorable.isEmpty())
        root.attribute("mc:Ignorable", ignorable);
    return root;
}

JXDocxElement& JXDocxElement::attribute(const QByteArray& name, const QString& value)
{
    m_attributes.append({name, value});
    return *this;
}

JXDocxElement& JXDocxElement::attribute(const QByteArray& name, qint64 value)
{
    return attribute(name, QString::number(value));
}

QString JXDocxElement::attributeValue(const QByteArray& name) const
{
    for (const auto& [key, value] : m_attributes)
        if (key == name)
            return value;
    return QString();
}

const JXDocxElement* JXDocxElement::child(const QByteArray& name) const
{
    for (const JXDocxElement& element : m_children)
        if (element.m_name == name)
            return &element;
    return nullptr;
}

void JXDocxElement::appendStartTag(QByteArray& out) const
{
    jxdocxelement::PartBuffer buffer(out);
    buffer.append('<');
    buffer.append(m_name);
    for (const auto& [key, value] : m_attributes) {
        buffer.append(' ');
        buffer.append(key);
        buffer.append("=\"");
        jxdocxelement::appendEscaped(buffer, value, true);
        buffer.append('"');
    }
    buffer.append('>');
}

template <class Buffer> void JXDocxElement::writeXML(Buffer& buffer) const
{
    buffer.append('<');
    buffer.append(m_name);
    for (const auto& [key, value] : m_attributes) {
        buffer.append(' ');
        buffer.append(key);
        buffer.append("=\"");
        jxdocxelement::appendEscaped(buffer, value, true);
        buffer.append('"');
    }
    if (m_children.isEmpty() && m_text.isEmpty()) {
        buffer.append("/>");
        return;
    }
    buffer.append('>');
    jxdocxelement::appendEscaped(buffer, m_text, false);
    for (const JXDocxElement& element : m_children)
        element.writeXML(buffer);
    buffer.append("</");
    buffer.append(m_name);
    buffer.append('>');
}

void JXDocxElement::appendXML(QByteArray& out) const
{
    jxdocxelement::PartBuffer buffer(out);
    writeXML(buffer);
}

void JXDocxElement::appendEscapedText(QByteArray& out, QStringView text)
{
    jxdocxelement::PartBuffer buffer(out);
    jxdocxelement::appendEscaped(buffer, text, false);
}

void JXDocxElement::appendDeclaration(QByteArray& out)
{
    out.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
}

QByteArray JXDocxElement::documentData() const
{
    QByteArray out;
    appendDeclaration(out);
    appendXML(out);
    return out;
}
