// Writes node trees as XML text. Output is deterministic: the same tree always gives the same text, and a
// written document read back with whitespace and CDATA kept gives a tree that writes the same text again.

#include "platform/foundation/xml/XMLNodeData.h"

namespace platform::xmldetail {

namespace {

enum class EscapeMode { Text, Attribute, Raw };

inline bool isXMLNameSpace(QStringView prefix)
{
    return prefix == QLatin1String("xml") || prefix == QLatin1String("xmlns");
}

// True for UTF-16 units that need more than copying in the mode.
inline bool needsCare(char16_t c, EscapeMode mode)
{
    if (c < 0x20)
        return true;
    if (c >= 0xD800 && (c <= 0xDFFF || c >= 0xFFFE))
        return true;
    switch (c) {
    case u'&':
    case u'<':
        return mode != EscapeMode::Raw;
    case u'>':
        return mode == EscapeMode::Text;
    case u'"':
        return mode == EscapeMode::Attribute;
    default:
        return false;
    }
}

// Appends the text with the markup characters of the mode escaped. Characters that XML 1.0 does not allow
// (control characters, lone surrogates, U+FFFE, U+FFFF) are left out: written, they would make the whole
// file unreadable.
void appendEscaped(QString& out, QStringView text, EscapeMode mode)
{
    const char16_t* data = text.utf16();
    const qsizetype length = text.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = data[i];
        if (!needsCare(c, mode))
            continue;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && data[i + 1] >= 0xDC00 && data[i + 1] <= 0xDFFF) {
            ++i; // a valid pair is copied with the run
            continue;
        }
        out.append(QStringView(data + runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        case u'\t':
        case u'\n':
            if (mode == EscapeMode::Attribute)
                out += c == u'\t' ? QLatin1String("&#9;") : QLatin1String("&#10;");
            else
                out += QChar(c);
            break;
        case u'\r':
            // A parser turns a literal CR into LF; only a reference keeps it.
            out += mode == EscapeMode::Raw ? QLatin1String("") : QLatin1String("&#13;");
            break;
        default:
            break; // not allowed in XML: dropped
        }
    }
    out.append(QStringView(data + runStart, length - runStart));
}

class TreeWriter {
public:
    explicit TreeWriter(XMLNodeOptions options)
        : m_pretty(options.testFlag(XMLNodeOption::PrettyPrint))
        , m_indentUnit(options.testFlag(XMLNodeOption::IndentWithTabs) ? QLatin1String("\t") : QLatin1String("    "))
        , m_compact(options.testFlag(XMLNodeOption::CompactEmptyElement))
        , m_keepCDATA(options.testFlag(XMLNodeOption::PreserveCDATA))
    {
    }

    QString write(const NodeData& node, int depth)
    {
        if (node.kind == XMLNodeKind::Document) {
            writeDocument(node);
        } else if (node.kind == XMLNodeKind::Attribute) {
            writeAttribute(node.name, node.value);
            m_out.remove(0, 1); // a lone attribute has no leading space
        } else if (node.kind == XMLNodeKind::Namespace) {
            writeNamespace(node.name, node.value);
            m_out.remove(0, 1);
        } else {
            seedScope(node.parent);
            writeNode(node, depth, m_pretty);
        }
        return std::move(m_out);
    }

private:
    void writeDocument(const NodeData& document)
    {
        const DocumentInfo& info = *document.document;
        m_out += QLatin1String("<?xml version=\"");
        appendEscaped(m_out, info.version.isEmpty() ? QStringLiteral("1.0") : info.version, EscapeMode::Attribute);
        m_out += QLatin1Char('"');
        if (!info.characterEncoding.isEmpty()) {
            // The bytes are always UTF-8, so only a UTF-8 name may be declared.
            const QString name = info.characterEncoding;
            const bool utf8 = name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0
                || name.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
            m_out += QLatin1String(" encoding=\"");
            appendEscaped(m_out, utf8 ? name : QStringLiteral("UTF-8"), EscapeMode::Attribute);
            m_out += QLatin1Char('"');
        }
        if (info.standalone)
            m_out += QLatin1String(" standalone=\"yes\"");
        m_out += QLatin1String("?>\n");
        for (const NodePtr& child : document.children) {
            if (!isVisible(*child) || child->kind == XMLNodeKind::Text)
                continue;
            writeNode(*child, 0, m_pretty);
            m_out += QLatin1Char('\n');
        }
    }

    // Empty text writes nothing and reads back as nothing, so it must not steer the layout either.
    bool isVisible(const NodeData& node) const
    {
        return node.kind != XMLNodeKind::Text || !node.value.isEmpty() || (node.cdata && m_keepCDATA);
    }

    void writeNode(const NodeData& node, int depth, bool format)
    {
        switch (node.kind) {
        case XMLNodeKind::Element:
            writeElement(node, depth, format);
            break;
        case XMLNodeKind::Text:
            if (node.cdata && m_keepCDATA)
                writeCDATA(node.value);
            else
                appendEscaped(m_out, node.value, EscapeMode::Text);
            break;
        case XMLNodeKind::Comment:
            writeComment(node.value);
            break;
        case XMLNodeKind::ProcessingInstruction:
            writeProcessingInstruction(node);
            break;
        case XMLNodeKind::Attribute: // attributes, namespaces and documents are never children
        case XMLNodeKind::Namespace:
        case XMLNodeKind::Document:
        case XMLNodeKind::Invalid:
            break;
        }
    }

    void writeElement(const NodeData& element, int depth, bool format)
    {
        const size_t scopeMark = m_scope.size();
        m_out += QLatin1Char('<');
        m_out += element.name;
        for (const NodePtr& ns : element.namespaces) {
            writeNamespace(ns->name, ns->value);
            m_scope.emplace_back(ns->name, ns->value);
        }
        for (const NodePtr& attribute : element.attributes)
            bindDeclaringAttribute(*attribute);
        // A node made or moved with a namespace URI that nothing in scope declares gets its declaration
        // here, so that the text reads back with the same namespaces.
        declareIfUnbound(element.name, element.uri, true);
        for (const NodePtr& attribute : element.attributes)
            declareIfUnbound(attribute->name, attribute->uri, false);
        for (const NodePtr& attribute : element.attributes)
            writeAttribute(attribute->name, attribute->value);

        bool hasContent = false;
        bool holdsText = false;
        for (const NodePtr& child : element.children) {
            if (!isVisible(*child))
                continue;
            hasContent = true;
            if (child->kind == XMLNodeKind::Text)
                holdsText = true;
        }
        if (!hasContent) {
            if (m_compact) {
                m_out += QLatin1String("/>");
            } else {
                m_out += QLatin1String("></");
                m_out += element.name;
                m_out += QLatin1Char('>');
            }
            m_scope.resize(scopeMark);
            return;
        }

        m_out += QLatin1Char('>');
        // Whitespace added inside an element that holds text would change its text.
        const bool indentChildren = format && !holdsText;
        for (const NodePtr& child : element.children) {
            if (!isVisible(*child))
                continue;
            if (indentChildren)
                newLine(depth + 1);
            writeNode(*child, depth + 1, indentChildren);
        }
        if (indentChildren)
            newLine(depth);
        m_out += QLatin1String("</");
        m_out += element.name;
        m_out += QLatin1Char('>');
        m_scope.resize(scopeMark);
    }

    void writeAttribute(const QString& name, const QString& value)
    {
        m_out += QLatin1Char(' ');
        m_out += name;
        m_out += QLatin1String("=\"");
        appendEscaped(m_out, value, EscapeMode::Attribute);
        m_out += QLatin1Char('"');
    }

    void writeNamespace(const QString& prefix, const QString& uri)
    {
        m_out += prefix.isEmpty() ? QLatin1String(" xmlns") : QLatin1String(" xmlns:");
        m_out += prefix;
        m_out += QLatin1String("=\"");
        appendEscaped(m_out, uri, EscapeMode::Attribute);
        m_out += QLatin1Char('"');
    }

    void writeCDATA(QStringView text)
    {
        // "]]>" cannot stand in a section and a CR would be read as LF: both end the section, the CR as a
        // reference; no empty section is written except for empty content.
        bool open = false;
        auto openSection = [&] {
            if (!open)
                m_out += QLatin1String("<![CDATA[");
            open = true;
        };
        auto closeSection = [&] {
            if (open)
                m_out += QLatin1String("]]>");
            open = false;
        };
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool atEnd = i == text.size();
            const bool split = !atEnd && text[i] == u']' && text.mid(i).startsWith(QLatin1String("]]>"));
            const bool carriageReturn = !atEnd && text[i] == u'\r';
            if (!atEnd && !split && !carriageReturn)
                continue;
            const qsizetype end = split ? i + 2 : i;
            if (end > start) {
                openSection();
                appendEscaped(m_out, text.mid(start, end - start), EscapeMode::Raw);
            }
            if (split) {
                closeSection();
                start = i + 2;
                i += 1;
            } else if (carriageReturn) {
                closeSection();
                m_out += QLatin1String("&#13;");
                start = i + 1;
            }
        }
        if (text.isEmpty())
            openSection();
        closeSection();
    }

    void writeComment(const QString& text)
    {
        // "--" may not occur in a comment, nor may it end in "-".
        QString body = text;
        while (body.contains(QLatin1String("--")))
            body.replace(QLatin1String("--"), QLatin1String("- -"));
        if (body.endsWith(QLatin1Char('-')))
            body += QLatin1Char(' ');
        m_out += QLatin1String("<!--");
        appendEscaped(m_out, body, EscapeMode::Raw);
        m_out += QLatin1String("-->");
    }

    void writeProcessingInstruction(const NodeData& node)
    {
        m_out += QLatin1String("<?");
        m_out += node.name;
        if (!node.value.isEmpty()) {
            m_out += QLatin1Char(' ');
            QString data = node.value;
            data.replace(QLatin1String("?>"), QLatin1String("? >"));
            appendEscaped(m_out, data, EscapeMode::Raw);
        }
        m_out += QLatin1String("?>");
    }

    void newLine(int depth)
    {
        m_out += QLatin1Char('\n');
        for (int level = 0; level < depth; ++level)
            m_out += m_indentUnit;
    }

    QString boundURI(QStringView prefix) const
    {
        for (auto it = m_scope.rbegin(); it != m_scope.rend(); ++it) {
            if (it->first == prefix)
                return it->second;
        }
        return prefix == QLatin1String("xml") ? QStringLiteral("http://www.w3.org/XML/1998/namespace") : QString();
    }

    void bindDeclaringAttribute(const NodeData& attribute)
    {
        if (attribute.name == QLatin1String("xmlns"))
            m_scope.emplace_back(QString(), attribute.value);
        else if (attribute.name.startsWith(QLatin1String("xmlns:")))
            m_scope.emplace_back(attribute.name.mid(6), attribute.value);
    }

    void declareIfUnbound(const QString& name, const QString& uri, bool isElement)
    {
        if (uri.isEmpty())
            return;
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        const QStringView prefix = colon < 0 ? QStringView() : QStringView(name).left(colon);
        if ((!isElement && prefix.isEmpty()) || isXMLNameSpace(prefix))
            return;
        if (boundURI(prefix) == uri)
            return;
        writeNamespace(prefix.toString(), uri);
        m_scope.emplace_back(prefix.toString(), uri);
    }

    // Declarations of the ancestors of a node written on its own.
    void seedScope(const NodeData* ancestor)
    {
        std::vector<const NodeData*> chain;
        for (; ancestor && ancestor->kind == XMLNodeKind::Element; ancestor = ancestor->parent)
            chain.push_back(ancestor);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            for (const NodePtr& ns : (*it)->namespaces)
                m_scope.emplace_back(ns->name, ns->value);
            for (const NodePtr& attribute : (*it)->attributes)
                bindDeclaringAttribute(*attribute);
        }
    }

    const bool m_pretty;
    const QLatin1String m_indentUnit;
    const bool m_compact;
    const bool m_keepCDATA;
    QString m_out;
    std::vector<std::pair<QString, QString>> m_scope;
};

} // namespace

QString writeNode(const NodeData& node, XMLNodeOptions options, int depth)
{
    return TreeWriter(options).write(node, depth);
}

} // namespace platform::xmldetail
