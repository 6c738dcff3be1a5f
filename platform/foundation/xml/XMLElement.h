#pragma once

#include "platform/foundation/xml/XMLNode.h"

namespace platform {

// An element node. Children are elements, text, comments and processing instructions; attributes and
// namespace declarations are kept apart, each list in insertion order.
//
// Adding a node that already has a parent, a node of a kind the element cannot hold, or an ancestor of
// the element raises an Exception ("NSInternalInconsistencyException" / "NSInvalidArgumentException");
// an index out of range raises "NSRangeException".
class PLM_PLATFORM_EXPORT XMLElement : public XMLNode {
public:
    XMLElement() = default; // null

    static XMLElement create(const QString& name);
    static XMLElement create(const QString& name, const QString& stringValue);
    static XMLElement createWithURI(const QString& qualifiedName, const QString& uri);
    // The one element of an XML fragment; null with the parser's error when it does not parse.
    static XMLElement fromXMLString(const QString& xml, Error* error = nullptr);

    // Child elements by qualified name, or by local name and namespace URI.
    QList<XMLElement> elementsForName(const QString& name) const;
    QList<XMLElement> elementsForLocalName(const QString& localName, const QString& uri) const;
    QList<XMLElement> childElements() const;

    QList<XMLNode> attributes() const;
    void setAttributes(const QList<XMLNode>& attributes);
    XMLNode attributeForName(const QString& name) const;
    XMLNode attributeForLocalName(const QString& localName, const QString& uri) const;
    // Adds the attribute node; one of the same name is replaced in its place.
    void addAttribute(const XMLNode& attribute);
    void removeAttributeForName(const QString& name);

    QList<XMLNode> namespaces() const;
    void setNamespaces(const QList<XMLNode>& namespaces);
    // Adds the namespace node; one of the same prefix is replaced in its place.
    void addNamespace(const XMLNode& namespaceNode);
    void removeNamespaceForPrefix(const QString& prefix);
    // The namespace node this element or an ancestor declares for the prefix, or null.
    XMLNode namespaceForPrefix(const QString& prefix) const;
    // The prefix bound to the URI here or in an ancestor ("" for the default namespace), or null.
    QString resolvePrefixForNamespaceURI(const QString& uri) const;
    // The namespace node the prefix of a qualified name is bound to, or null.
    XMLNode resolveNamespaceForName(const QString& name) const;

    void addChild(const XMLNode& child);
    void insertChild(const XMLNode& child, qsizetype index);
    void insertChildren(const QList<XMLNode>& children, qsizetype index);
    void removeChildAtIndex(qsizetype index);
    void replaceChildAtIndex(qsizetype index, const XMLNode& node);
    void setChildren(const QList<XMLNode>& children);

private:
    friend class XMLNode;
    friend class XMLDocument;
    friend struct xmldetail::NodeAccess;
    explicit XMLElement(std::shared_ptr<xmldetail::NodeData> data)
        : XMLNode(std::move(data))
    {
    }
};

} // namespace platform
