/*
 * Keeps one platform node and forwards queries to it, turning the nodes that come back into
 * wrappers through wrap. The static makers create a platform node and put it straight into a new
 * wrapper. Changes are governed by m_hasParent, which raiseIfHasParent reads before a guarded
 * change; setNode and setHasParent do not consult it.
 */
#include "JXXMLNode.h"

#include "JXXMLElement.h"
#include "platform/foundation/Exception.h"

using platform::XMLNode;

JXXMLNode::JXXMLNode()
    : m_node(XMLNode::invalidNode())
{
}

JXXMLNode::JXXMLNode(XMLNode node)
    : m_node(std::move(node))
{
}

JXXMLNode::~JXXMLNode() = default;

JXXMLNodePtr JXXMLNode::wrap(const XMLNode& node)
{
    if (node.isNull())
        return nullptr;
    // An element needs the derived class: in a plain JXXMLNode it would lack the element methods,
    // and a downcast of the pointer to JXXMLElement would fail.
    if (node.isElement())
        return std::make_shared<JXXMLElement>(node.toElement());
    return std::make_shared<JXXMLNode>(node);
}

QList<JXXMLNodePtr> JXXMLNode::wrapAll(const QList<XMLNode>& nodes)
{
    QList<JXXMLNodePtr> wrappers;
    wrappers.reserve(nodes.size());
    // Order and length are kept. A null node becomes a null pointer at its own index, so entry i
    // of the result belongs to node i.
    for (const XMLNode& node : nodes)
        wrappers.append(wrap(node));
    return wrappers;
}

JXXMLNodePtr JXXMLNode::xmlNodeWithNode(const XMLNode& node)
{
    // Makes a plain JXXMLNode whatever the node is, even an element or a null node. Use wrap where
    // the class should follow the kind or a null node should give a null pointer.
    return std::make_shared<JXXMLNode>(node);
}

JXXMLElementPtr JXXMLNode::elementWithName(const QString& name)
{
    return std::make_shared<JXXMLElement>(platform::XMLElement::create(name));
}

JXXMLElementPtr JXXMLNode::elementWithName_stringValue(const QString& name, const QString& text)
{
    return std::make_shared<JXXMLElement>(platform::XMLElement::create(name, text));
}

JXXMLElementPtr JXXMLNode::elementWithName_URI(const QString& qualifiedName, const QString& uri)
{
    return std::make_shared<JXXMLElement>(platform::XMLElement::createWithURI(qualifiedName, uri));
}

JXXMLNodePtr JXXMLNode::attributeWithName_stringValue(const QString& name, const QString& value)
{
    return std::make_shared<JXXMLNode>(XMLNode::attribute(name, value));
}

JXXMLNodePtr JXXMLNode::attributeWithName_URI_stringValue(const QString& name, const QString& uri, const QString& value)
{
    return std::make_shared<JXXMLNode>(XMLNode::attribute(name, uri, value));
}

JXXMLNodePtr JXXMLNode::namespaceWithName_stringValue(const QString& prefix, const QString& uri)
{
    return std::make_shared<JXXMLNode>(XMLNode::namespaceNode(prefix, uri));
}

JXXMLNodePtr JXXMLNode::textWithStringValue(const QString& text)
{
    return std::make_shared<JXXMLNode>(XMLNode::text(text));
}

QString JXXMLNode::localNameForName(const QString& qualifiedName)
{
    return XMLNode::localNameForName(qualifiedName);
}

QString JXXMLNode::prefixForName(const QString& qualifiedName)
{
    return XMLNode::prefixForName(qualifiedName);
}

QString JXXMLNode::stringValue() const
{
    return m_node.stringValue();
}

void JXXMLNode::setStringValue(const QString& text)
{
    // Must come before the change, so that a raised exception leaves the text as it was.
    raiseIfHasParent("-setStringValue:", "JXXMLNode");
    m_node.setStringValue(text);
}

qsizetype JXXMLNode::childCount() const
{
    return m_node.childCount();
}

QList<JXXMLNodePtr> JXXMLNode::children() const
{
    return wrapAll(m_node.children());
}

JXXMLNodePtr JXXMLNode::childAtIndex(qsizetype index) const
{
    return wrap(m_node.childAtIndex(index));
}

QString JXXMLNode::localName() const
{
    return m_node.localName();
}

QString JXXMLNode::name() const
{
    return m_node.name();
}

QString JXXMLNode::prefix() const
{
    return m_node.prefix();
}

QString JXXMLNode::URI() const
{
    return m_node.URI();
}

platform::XMLNodeKind JXXMLNode::kind() const
{
    return m_node.kind();
}

QString JXXMLNode::XMLString() const
{
    return m_node.XMLString();
}

QList<JXXMLNodePtr> JXXMLNode::nodesForXPath_error(const QString& xpath, platform::Error* error) const
{
    // The error pointer is handed on as it is and is not cleared here, unlike in
    // JXXMLElement::initWithXMLString_error.
    return wrapAll(m_node.nodesForXPath(xpath, error));
}

void JXXMLNode::raiseIfHasParent(const char* operation, const char* className) const
{
    if (!m_hasParent)
        return;
    // The operation appears in both strings. For addChild the exception's name becomes
    // "JXXMLElement: -addChild: will be ignored." and its reason starts with "-addChild:".
    const QString selector = QString::fromLatin1(operation);
    throw platform::Exception(
        QString::fromLatin1(className) + QStringLiteral(": ") + selector + QStringLiteral(" will be ignored."),
        selector
            + QStringLiteral(
                " was called on an element that already has a parent. On iOS, this will have no effect. "));
}
