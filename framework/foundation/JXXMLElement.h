#pragma once

#include "framework/foundation/JXXMLNode.h"
#include "platform/foundation/xml/XMLElement.h"

// The wrapper of a platform element (or of nothing, see JXXMLDocument::rootElement).
class JX_EXPORT JXXMLElement : public JXXMLNode {
public:
    // A placeholder: an empty, unnamed element.
    JXXMLElement();
    explicit JXXMLElement(const platform::XMLElement& element);

    static JXXMLElementPtr xmlNodeWithNode(const platform::XMLNode& node);
    static JXXMLElementPtr initWithName(const QString& name);
    static JXXMLElementPtr initWithName_stringValue(const QString& name, const QString& text);
    static JXXMLElementPtr initWithName_URI(const QString& qualifiedName, const QString& uri);
    // An element whose only child is a CDATA section holding the text (empty for null text).
    static JXXMLElementPtr initWithName_CDATAStringValue(const QString& name, const QString& text);
    // The element of an XML fragment; null with the parser's error when it does not parse.
    static JXXMLElementPtr initWithXMLString_error(const QString& xml, platform::Error* error = nullptr);

    platform::XMLElement element() const { return m_node.toElement(); }

    QList<JXXMLNodePtr> namespaces() const;
    QList<JXXMLElementPtr> elementsForName(const QString& name) const;
    QList<JXXMLElementPtr> elementsForLocalName_URI(const QString& localName, const QString& uri) const;
    QList<JXXMLNodePtr> attributes() const;
    JXXMLNodePtr attributeForName(const QString& name) const;
    JXXMLNodePtr attributeForLocalName_URI(const QString& localName, const QString& uri) const;
    QString resolvePrefixForNamespaceURI(const QString& uri) const;
    JXXMLElementPtr firstChildElementWithName(const QString& name) const;
    QString stringValueOfFirstChildElementWithName(const QString& name) const;

    // Changes; each raises when this wrapper has been added to a parent.
    void setNamespaces(const QList<JXXMLNodePtr>& namespaces);
    void addNamespace(const JXXMLNodePtr& namespaceNode);
    // Marks the child as having a parent, then appends its node.
    void addChild(const JXXMLNodePtr& child);
    void addChildren(const QList<JXXMLNodePtr>& children);
    void addAttribute(const JXXMLNodePtr& attribute);
    // The new child's wrapper, which may still be changed.
    JXXMLElementPtr addChildElementWithName_stringValue(const QString& name, const QString& text);
    void addAttributeWithName_stringValue(const QString& name, const QString& value);
    JXXMLElementPtr addChildElementWithName_CDATAStringValue(const QString& name, const QString& text);

    // Not guarded.
    void removeChildAtIndex(qsizetype index);

private:
    static QList<JXXMLElementPtr> wrapElements(const QList<platform::XMLElement>& elements);
};
