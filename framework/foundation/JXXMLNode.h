#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/xml/XMLNode.h"

#include <QList>
#include <memory>

class JXXMLNode;
class JXXMLElement;
using JXXMLNodePtr = std::shared_ptr<JXXMLNode>;
using JXXMLElementPtr = std::shared_ptr<JXXMLElement>;

// A portable wrapper around one platform XML node. Wrappers are made fresh by every query: asking twice
// gives two wrappers around the same node. An element wraps as a JXXMLElement, any other node as a
// JXXMLNode.
//
// Once a wrapper has been added to an element (JXXMLElement::addChild), it may not be changed any more:
// every change through it raises a platform::Exception and changes nothing.
class JX_EXPORT JXXMLNode : public std::enable_shared_from_this<JXXMLNode> {
public:
    // A placeholder: a node of no kind.
    JXXMLNode();
    explicit JXXMLNode(platform::XMLNode node);
    virtual ~JXXMLNode();

    // The wrapper of the node: a JXXMLElement for an element, a JXXMLNode for anything else; null for a
    // null node.
    static JXXMLNodePtr wrap(const platform::XMLNode& node);
    static QList<JXXMLNodePtr> wrapAll(const QList<platform::XMLNode>& nodes);

    static JXXMLNodePtr xmlNodeWithNode(const platform::XMLNode& node);
    static JXXMLElementPtr elementWithName(const QString& name);
    static JXXMLElementPtr elementWithName_stringValue(const QString& name, const QString& text);
    static JXXMLElementPtr elementWithName_URI(const QString& qualifiedName, const QString& uri);
    static JXXMLNodePtr attributeWithName_stringValue(const QString& name, const QString& value);
    static JXXMLNodePtr attributeWithName_URI_stringValue(
        const QString& name, const QString& uri, const QString& value);
    static JXXMLNodePtr namespaceWithName_stringValue(const QString& prefix, const QString& uri);
    static JXXMLNodePtr textWithStringValue(const QString& text);
    static QString localNameForName(const QString& qualifiedName);
    static QString prefixForName(const QString& qualifiedName);

    const platform::XMLNode& node() const { return m_node; }
    void setNode(const platform::XMLNode& node) { m_node = node; }
    bool hasParent() const { return m_hasParent; }
    void setHasParent(bool hasParent) { m_hasParent = hasParent; }

    QString stringValue() const;
    void setStringValue(const QString& text);
    qsizetype childCount() const;
    QList<JXXMLNodePtr> children() const;
    JXXMLNodePtr childAtIndex(qsizetype index) const;
    QString localName() const;
    QString name() const;
    QString prefix() const;
    QString URI() const;
    platform::XMLNodeKind kind() const;
    QString XMLString() const;
    QString description() const { return XMLString(); }
    // Wrappers of the matching nodes; an empty list and the error when the query fails.
    QList<JXXMLNodePtr> nodesForXPath_error(const QString& xpath, platform::Error* error = nullptr) const;

protected:
    // Raises the named exception of a change made through a wrapper that has been added to a parent.
    void raiseIfHasParent(const char* operation, const char* className) const;

    platform::XMLNode m_node;
    bool m_hasParent = false;
};
