/*
 * Builds elements, looks up their children, attributes and namespace declarations, and edits those
 * three lists. An element is a handle to node data; on a null handle, lookups return empty results
 * and edits do nothing. Attributes and namespaces go through two name-based helpers that keep each
 * node's parent link in step with the list holding it. Child edits are passed to the tree
 * functions in xmldetail, which check the index and the node. Prefixes and namespace URIs are
 * resolved by climbing the parent links outwards.
 */
#include "platform/foundation/xml/XMLElement.h"

#include "platform/foundation/Exception.h"
#include "platform/foundation/xml/XMLNodeData.h"

namespace platform {

using xmldetail::NodeData;
using xmldetail::NodeList;
using xmldetail::NodePtr;

namespace {

// Adds a detached node of the kind to the list, replacing one of the same name in its place.
void addNamedNode(NodeData& element, NodeList& list, const XMLNode& node, XMLNodeKind kind)
{
    const NodePtr& data = xmldetail::NodeAccess::data(node);
    if (!data || data->kind != kind)
        throw Exception(QStringLiteral("NSInvalidArgumentException"),
            kind == XMLNodeKind::Attribute ? QStringLiteral("Only an attribute node can be added here.")
                                           : QStringLiteral("Only a namespace node can be added here."));
    if (data->parent)
        throw Exception(QStringLiteral("NSInternalInconsistencyException"),
            QStringLiteral("Cannot add a child that has a parent; detach or copy first"));
    // Set once for both outcomes below, replacing or appending, and only after the checks that
    // raise, so a refused node is left as it was.
    data->parent = &element;
    // Names are compared whole: "a:x" and "b:x" stay two attributes even when both prefixes stand
    // for the same URI.
    for (NodePtr& existing : list) {
        if (existing->name == data->name) {
            // A handle may still hold the old node. With its link cleared it counts as detached
            // and can be added elsewhere.
            existing->parent = nullptr;
            existing = data;
            return;
        }
    }
    list.push_back(data);
}

// Removes the first node of that name; an unknown name is ignored. The link is cleared before the
// erase, which may free the node, and the return follows at once because the erase invalidates the
// iterator.
void removeNamedNode(NodeList& list, const QString& name)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->name == name) {
            (*it)->parent = nullptr;
            list.erase(it);
            return;
        }
    }
}

// The result is a list of its own, so a caller may remove attributes or namespaces from the
// element while walking it.
QList<XMLNode> nodeList(const NodeList& list)
{
    QList<XMLNode> nodes;
    nodes.reserve(qsizetype(list.size()));
    for (const NodePtr& node : list)
        nodes.append(xmldetail::NodeAccess::node(node));
    return nodes;
}

} // namespace

XMLElement XMLElement::create(const QString& name)
{
    return XMLElement(NodeData::make(XMLNodeKind::Element, name));
}

XMLElement XMLElement::create(const QString& name, const QString& stringValue)
{
    XMLElement element = create(name);
    // Empty text adds no text node, so the element then has no children.
    element.setStringValue(stringValue);
    return element;
}

XMLElement XMLElement::createWithURI(const QString& qualifiedName, const QString& uri)
{
    XMLElement element = create(qualifiedName);
    // The stored URI takes precedence over the declarations in scope when URI() is asked. No
    // namespace node is added for it.
    element.m_data->uri = uri;
    return element;
}

XMLElement XMLElement::fromXMLString(const QString& xml, Error* error)
{
    NodePtr document = xmldetail::parseDocument(xml.toUtf8(), {}, {}, true, error);
    if (!document)
        return {};
    for (const NodePtr& child : document->children) {
        if (child->kind == XMLNodeKind::Element) {
            XMLElement root(child);
            // Detaching erases from the list this loop is walking, so the loop must not go on
            // afterwards. The element leaves the temporary document without a parent and can be
            // added to another tree.
            root.detach();
            return root;
        }
    }
    return {};
}

QList<XMLElement> XMLElement::elementsForName(const QString& name) const
{
    QList<XMLElement> elements;
    if (!m_data)
        return elements;
    for (const NodePtr& child : m_data->children) {
        if (child->kind == XMLNodeKind::Element && child->name == name)
            elements.append(XMLElement(child));
    }
    return elements;
}

QList<XMLElement> XMLElement::elementsForLocalName(const QString& localName, const QString& uri) const
{
    QList<XMLElement> elements;
    if (!m_data)
        return elements;
    for (const NodePtr& child : m_data->children) {
        if (child->kind != XMLNodeKind::Element)
            continue;
        XMLElement element(child);
        // An empty uri asks for elements in no namespace. With "p" bound to "urn:a", the child
        // "p:item" is found by "item" and "urn:a", but not by "item" and "".
        if (element.localName() == localName && element.URI() == (uri.isEmpty() ? QString() : uri))
            elements.append(element);
    }
    return elements;
}

QList<XMLElement> XMLElement::childElements() const
{
    QList<XMLElement> elements;
    if (!m_data)
        return elements;
    for (const NodePtr& child : m_data->children) {
        if (child->kind == XMLNodeKind::Element)
            elements.append(XMLElement(child));
    }
    return elements;
}

QList<XMLNode> XMLElement::attributes() const
{
    return m_data ? nodeList(m_data->attributes) : QList<XMLNode>();
}

void XMLElement::setAttributes(const QList<XMLNode>& attributes)
{
    if (!m_data)
        return;
    // The old attributes are detached first, so the given list may hold some of them again, for
    // example to reorder them. Of two given attributes with one name the later wins in the earlier
    // one's place: a=1, b=2, a=3 ends as a=3, b=2.
    xmldetail::detachAll(m_data->attributes);
    m_data->attributes.clear();
    for (const XMLNode& attribute : attributes)
        addAttribute(attribute);
}

XMLNode XMLElement::attributeForName(const QString& name) const
{
    if (!m_data)
        return {};
    for (const NodePtr& attribute : m_data->attributes) {
        if (attribute->name == name)
            return xmldetail::NodeAccess::node(attribute);
    }
    return {};
}

XMLNode XMLElement::attributeForLocalName(const QString& localName, const QString& uri) const
{
    if (!m_data)
        return {};
    // An unprefixed attribute with no URI of its own is found only with an empty uri, even where a
    // default namespace is declared.
    const QString wanted = uri.isEmpty() ? QString() : uri;
    for (const NodePtr& attribute : m_data->attributes) {
        XMLNode node = xmldetail::NodeAccess::node(attribute);
        if (node.localName() == localName && node.URI() == wanted)
            return node;
    }
    return {};
}

void XMLElement::addAttribute(const XMLNode& attribute)
{
    if (m_data)
        addNamedNode(*m_data, m_data->attributes, attribute, XMLNodeKind::Attribute);
}

void XMLElement::removeAttributeForName(const QString& name)
{
    if (m_data)
        removeNamedNode(m_data->attributes, name);
}

QList<XMLNode> XMLElement::namespaces() const
{
    return m_data ? nodeList(m_data->namespaces) : QList<XMLNode>();
}

void XMLElement::setNamespaces(const QList<XMLNode>& namespaces)
{
    if (!m_data)
        return;
    xmldetail::detachAll(m_data->namespaces);
    m_data->namespaces.clear();
    for (const XMLNode& ns : namespaces)
        addNamespace(ns);
}

void XMLElement::addNamespace(const XMLNode& namespaceNode)
{
    if (m_data)
        addNamedNode(*m_data, m_data->namespaces, namespaceNode, XMLNodeKind::Namespace);
}

void XMLElement::removeNamespaceForPrefix(const QString& prefix)
{
    if (m_data)
        removeNamedNode(m_data->namespaces, prefix);
}

// The nearest declaration wins, since the climb starts at this element. It ends at the document
// node or at a detached top element. Only namespace nodes are looked at, not declarations written
// as plain attributes.
XMLNode XMLElement::namespaceForPrefix(const QString& prefix) const
{
    for (const NodeData* element = m_data.get(); element && element->kind == XMLNodeKind::Element;
         element = element->parent) {
        for (const NodePtr& ns : element->namespaces) {
            if (ns->name == prefix)
                return xmldetail::NodeAccess::node(ns);
        }
    }
    return {};
}

QString XMLElement::resolvePrefixForNamespaceURI(const QString& uri) const
{
    for (const NodeData* element = m_data.get(); element && element->kind == XMLNodeKind::Element;
         element = element->parent) {
        for (const NodePtr& ns : element->namespaces) {
            // XMLNode::namespaceNode stores a null prefix as "", so callers can tell the default
            // namespace from no match by testing the result with isNull().
            if (ns->value == uri)
                return ns->name;
        }
    }
    return {};
}

XMLNode XMLElement::resolveNamespaceForName(const QString& name) const
{
    // "p:item" looks up "p"; "item" has the prefix "" and so looks up the default namespace.
    return namespaceForPrefix(prefixForName(name));
}

void XMLElement::addChild(const XMLNode& child)
{
    // The child count is a valid insert position, one past the last child, so this appends.
    if (m_data)
        xmldetail::insertChildren(*m_data, {child}, qsizetype(m_data->children.size()));
}

void XMLElement::insertChild(const XMLNode& child, qsizetype index)
{
    if (m_data)
        xmldetail::insertChildren(*m_data, {child}, index);
}

void XMLElement::insertChildren(const QList<XMLNode>& children, qsizetype index)
{
    if (m_data)
        xmldetail::insertChildren(*m_data, children, index);
}

void XMLElement::removeChildAtIndex(qsizetype index)
{
    if (m_data)
        xmldetail::removeChildAt(*m_data, index);
}

void XMLElement::replaceChildAtIndex(qsizetype index, const XMLNode& node)
{
    if (m_data)
        xmldetail::replaceChildAt(*m_data, index, node);
}

void XMLElement::setChildren(const QList<XMLNode>& children)
{
    if (m_data)
        xmldetail::setChildren(*m_data, children);
}

} // namespace platform
