#include "JXDocxElement.h"

#include <QMap>

namespace jxdocxelement {

// Runs of plain bytes are copied whole; only the characters XML reserves are replaced.
void appendEscaped(QByteArray& out, const QString& text, bool inAttribute)
{
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    const char* const data = utf8.constData();
    const qsizetype size = utf8.size();
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char* replacement = nullptr;
        switch (data[i]) {
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        case '"':
            replacement = inAttribute ? "&quot;" : nullptr;
            break;
        // Line ends and tabs are kept as characters in text; in an attribute a parser would turn them into
        // spaces. A carriage return is always a reference, as parsers drop it from text too.
        case '\n':
            replacement = inAttribute ? "&#10;" : nullptr;
            break;
        case '\r':
            replacement = "&#13;";
            break;
        case '\t':
            replacement = inAttribute ? "&#9;" : nullptr;
            break;
        default:
            break;
        }
        if (replacement) {
            out.append(data + plainFrom, i - plainFrom).append(replacement);
            plainFrom = i + 1;
        }
    }
    out.append(data + plainFrom, size - plainFrom);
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
    out.append('<').append(m_name);
    for (const auto& [key, value] : m_attributes) {
        out.append(' ').append(key).append("=\"");
        jxdocxelement::appendEscaped(out, value, true);
        out.append('"');
    }
    out.append('>');
}

void JXDocxElement::appendXML(QByteArray& out) const
{
    out.append('<').append(m_name);
    for (const auto& [key, value] : m_attributes) {
        out.append(' ').append(key).append("=\"");
        jxdocxelement::appendEscaped(out, value, true);
        out.append('"');
    }
    if (m_children.isEmpty() && m_text.isEmpty()) {
        out.append("/>");
        return;
    }
    out.append('>');
    jxdocxelement::appendEscaped(out, m_text, false);
    for (const JXDocxElement& element : m_children)
        element.appendXML(out);
    out.append("</").append(m_name).append('>');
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
