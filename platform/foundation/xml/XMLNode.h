#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <memory>

namespace platform {

namespace xmldetail {
struct NodeData;
struct NodeAccess;
} // namespace xmldetail

class XMLElement;
class XMLDocument;

enum class XMLNodeKind { Invalid, Document, Element, Attribute, Namespace, ProcessingInstruction, Comment, Text };

// Options for making, reading and writing nodes; combine with |.
enum class XMLNodeOption : quint32 {
    None = 0,
    IsCDATA = 1u << 0, // making a text node: it is a CDATA section
    PreserveWhitespace = 1u << 1, // reading: keep whitespace-only text
    PreserveCDATA = 1u << 2, // reading: keep CDATA sections; writing: write them as CDATA sections
    TidyXML = 1u << 3, // reading: repair malformed markup where possible (recover mode)
    PrettyPrint = 1u << 4, // writing: indent nested elements
    CompactEmptyElement = 1u << 5, // writing: an empty element as one self-closing tag
    IndentWithTabs = 1u << 6, // writing with PrettyPrint: one tab a level instead of four spaces
};
Q_DECLARE_FLAGS(XMLNodeOptions, XMLNodeOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(XMLNodeOptions)

// The error domain of XML parsing and XPath failures, with the platform's documented text.
inline const QString XMLParserErrorDomain = QStringLiteral("NSXMLParserErrorDomain");

// A node of an XML tree. XMLNode is a handle: copies refer to the same node, == compares identity, and a
// default-constructed handle is null (every query on it answers an empty result). A node lives as long as a
// handle or its parent holds it.
//
// Names are qualified ("w:p"); name() of an attribute is its qualified name, of a namespace node its prefix
// ("" for the default namespace), of a processing instruction its target. stringValue() is the text of a
// text, comment or attribute node, the URI of a namespace node, the data of a processing instruction, and
// the concatenated descendant text of an element or document (empty, never null, when there is none).
class PLM_PLATFORM_EXPORT XMLNode {
public:
    XMLNode() = default;

    // Makers of nodes that are not elements or documents (see XMLElement and XMLDocument for those).
    static XMLNode attribute(const QString& name, const QString& value);
    static XMLNode attribute(const QString& qualifiedName, const QString& uri, const QString& value);
    static XMLNode namespaceNode(const QString& prefix, const QString& uri);
    static XMLNode text(const QString& text, XMLNodeOptions options = {});
    static XMLNode comment(const QString& text);
    static XMLNode processingInstruction(const QString& target, const QString& data);
    // A node of no kind: a placeholder holding nothing.
    static XMLNode invalidNode();

    // The parts of a qualified name: "w:p" has the local name "p" and the prefix "w"; "p" has prefix "".
    static QString localNameForName(const QString& qualifiedName);
    static QString prefixForName(const QString& qualifiedName);

    bool isNull() const { return !m_data; }
    explicit operator bool() const { return m_data != nullptr; }
    friend bool operator==(const XMLNode& a, const XMLNode& b) { return a.m_data == b.m_data; }
    friend size_t qHash(const XMLNode& node, size_t seed = 0) noexcept
    {
        return ::qHash(static_cast<const void*>(node.m_data.get()), seed);
    }

    XMLNodeKind kind() const;
    bool isElement() const { return kind() == XMLNodeKind::Element; }
    bool isCDATA() const;

    QString name() const;
    void setName(const QString& name);
    QString localName() const;
    QString prefix() const;
    // The namespace URI of an element or attribute: the one it was made or read with, else the one its
    // prefix (or, for an element, the default namespace) is bound to in scope; null when none.
    QString URI() const;
    void setURI(const QString& uri);

    QString stringValue() const;
    // Sets the text; on an element, replaces all children by one text node (none for empty text).
    void setStringValue(const QString& text);

    qsizetype childCount() const;
    QList<XMLNode> children() const;
    XMLNode childAtIndex(qsizetype index) const; // null when out of range
    XMLNode parent() const;
    // Position among the parent's children (attributes and namespaces: among those); 0 without parent.
    qsizetype index() const;
    XMLNode previousSibling() const;
    XMLNode nextSibling() const;
    // The document the node belongs to, or null.
    XMLDocument rootDocument() const;

    // Removes the node from its parent; the node lives on while a handle holds it.
    void detach();
    // A deep copy without parent.
    XMLNode copy() const;

    // The node as XML text (a document with its declaration). Options: PrettyPrint, IndentWithTabs,
    // CompactEmptyElement, PreserveCDATA. depth: the level at which the node is written, as if it stood that deep in a
    // document (pretty-printed text then indents its lines as the document's text does there; the node's own first line
    // is not indented).
    QString XMLString(XMLNodeOptions options = {}, int depth = 0) const;

    // Evaluates an XPath 1.0 expression with this node as context node; prefixes declared in scope may be
    // used. Answers the matching nodes (empty for a result that is no node set); on an invalid expression
    // an empty list and the error.
    QList<XMLNode> nodesForXPath(const QString& xpath, Error* error = nullptr) const;

    XMLElement toElement() const; // null unless an element
    XMLDocument toDocument() const; // null unless a document

protected:
    explicit XMLNode(std::shared_ptr<xmldetail::NodeData> data)
        : m_data(std::move(data))
    {
    }
    friend struct xmldetail::NodeAccess;

    std::shared_ptr<xmldetail::NodeData> m_data;
};

} // namespace platform
