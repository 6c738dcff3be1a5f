#include "JXDocxElement.h"

namespace jxdocxelement {

void appendEscaped(QByteArray& out, const QString& text, bool inAttribute)
{
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '"':
            inAttribute ? out.append("&quot;") : out.append(c);
            break;
        case '\n':
        case '\r':
        case '\t':
            // Kept as characters in text; in an attribute a parser would turn them into spaces.
            if (inAttribute)
                out.append(c == '\n' ? "&#10;" : c == '\r' ? "&#13;" : "&#9;");
            else if (c == '\r')
                out.append("&#13;");
            else
                out.append(c);
            break;
        default:
            out.append(c);
        }
    }
}

} // namespace jxdocxelement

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

QByteArray JXDocxElement::documentData() const
{
    QByteArray out("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    appendXML(out);
    return out;
}
