/*
 * Implements the tree behind the node handles: making nodes, linking and unlinking them, copying
 * them, and answering questions about names, text and position. A parent owns its children,
 * attributes and namespaces through shared pointers, while the way back up is a plain pointer.
 * That pointer must therefore be cleared whenever a node leaves its list or its parent dies.
 * Children added through the tree functions pass checkNewChild first, which keeps the tree free of
 * cycles and of nodes with two parents. On a null handle, queries give empty results and edits do
 * nothing.
 */
#include "platform/foundation/xml/XMLNode.h"

#include "platform/foundation/Exception.h"
#include "platform/foundation/xml/XMLNodeData.h"

namespace platform {

namespace xmldetail {

namespace {

const QString xmlNamespaceURI = QStringLiteral("http://www.w3.org/XML/1998/namespace");

// Being noreturn, it lets the checks below use a pointer or index right after the test that would
// have raised.
[[noreturn]] void raiseTreeError(const char* name, const QString& reason)
{
    throw Exception(QString::fromLatin1(name), reason);
}

// For the index of an existing child: with three children 0 to 2 pass, and with none every index
// raises. insertChildren has its own test because it also accepts the count itself.
void checkIndex(qsizetype index, qsizetype count)
{
    if (index < 0 || index >= count)
        raiseTreeError(
            "NSRangeException", QStringLiteral("Index %1 is beyond the bounds 0 .. %2.").arg(index).arg(count - 1));
}

// Looks at the parent's kind only for text, which a document cannot hold directly. The caller must
// therefore test isContainer() as well. Attributes and namespaces are refused because they live in
// lists of their own.
bool holdsKind(const NodeData& parent, XMLNodeKind kind)
{
    switch (kind) {
    case XMLNodeKind::Element:
    case XMLNodeKind::Comment:
    case XMLNodeKind::ProcessingInstruction:
        return true;
    case XMLNodeKind::Text:
        return parent.kind == XMLNodeKind::Element;
    default:
        return false;
    }
}

// Raises unless the child may be added to the parent now.
void checkNewChild(const NodeData& parent, const NodePtr& child, const NodeData* replaced = nullptr)
{
    if (!child)
        raiseTreeError("NSInvalidArgumentException", QStringLiteral("Cannot add a null child."));
    // A node has one parent link, and siblings(), index() and detach() rely on it to name the one
    // list the node is in.
    if (child->parent)
        raiseTreeError("NSInternalInconsistencyException",
            QStringLiteral("Cannot add a child that has a parent; detach or copy first"));
    if (!parent.isContainer() || !holdsKind(parent, child->kind))
        raiseTreeError("NSInvalidArgumentException", QStringLiteral("Cannot add a node of this kind here."));
    // A detached top element could be added below itself. The nodes would then own each other and
    // never be freed, and climbs along the parent links would not end. Starting at the parent
    // itself also catches adding a node to itself.
    for (const NodeData* ancestor = &parent; ancestor; ancestor = ancestor->parent) {
        if (ancestor == child.get())
            raiseTreeError("NSInvalidArgumentException",
                QStringLiteral("Cannot add a node to itself or to one of its descendants."));
    }
    // When a root element is replaced by another, the old one is still in the list here. Passing
    // it as replaced keeps it from counting as a second root.
    if (parent.kind == XMLNodeKind::Document && child->kind == XMLNodeKind::Element) {
        for (const NodePtr& existing : parent.children) {
            if (existing->kind == XMLNodeKind::Element && existing.get() != replaced)
                raiseTreeError("NSInvalidArgumentException", QStringLiteral("A document holds one root element."));
        }
    }
}

} // namespace

NodeData::~NodeData()
{
    // Handles may outlive the parent; they must not see a dangling link.
    detachAll(children);
    // Only the links need clearing; the lists release their nodes when the members are destroyed.
    detachAll(attributes);
    detachAll(namespaces);
    // Children that die with this node give up their own children first, so a deep tree is freed in a loop
    // rather than by one nested destructor call per level.
    NodeList dying = std::move(children);
    // For a chain a, b, c with a being destroyed: b is taken out, c is moved to the dying list,
    // and b is freed with no children left. Then c gets its turn, so the call depth stays the same
    // however deep the tree is.
    while (!dying.empty()) {
        NodePtr node = std::move(dying.back());
        dying.pop_back();
        // The pointer has already left the list, so a count of one means that only this local
        // variable still holds the node.
        if (node.use_count() != 1)
            continue; // a handle keeps it, with its children
        for (NodePtr& child : node->children) {
            child->parent = nullptr;
            dying.push_back(std::move(child));
        }
        // The moved-from pointers are null, and this node's own destructor would follow them in
        // detachAll if they stayed in the list.
        node->children.clear();
    }
}

NodePtr NodeData::make(XMLNodeKind kind, QString name, QString value)
{
    // Nodes must be created as shared pointers, because parent() and rootDocument() get handles
    // from plain pointers through shared_from_this().
    auto node = std::make_shared<NodeData>(kind);
    node->name = std::move(name);
    node->value = std::move(value);
    if (kind == XMLNodeKind::Document)
        node->document = std::make_unique<DocumentInfo>();
    return node;
}

// The kind alone tells which of the parent's three lists holds the node, as each list accepts only
// fitting kinds. Null means the node has no parent.
const NodeList* NodeData::siblings() const
{
    if (!parent)
        return nullptr;
    if (kind == XMLNodeKind::Attribute)
        return &parent->attributes;
    if (kind == XMLNodeKind::Namespace)
        return &parent->namespaces;
    return &parent->children;
}

// Clears the links but leaves the list as it is; callers that drop the nodes clear the list
// themselves.
void detachAll(NodeList& list)
{
    for (const NodePtr& node : list)
        node->parent = nullptr;
}

void insertChildren(NodeData& parent, const QList<XMLNode>& children, qsizetype index)
{
    if (index < 0 || index > qsizetype(parent.children.size()))
        raiseTreeError("NSRangeException",
            QStringLiteral("Index %1 is beyond the bounds 0 .. %2.").arg(index).arg(parent.children.size()));
    for (const XMLNode& child : children) {
        const NodePtr& data = NodeAccess::data(child);
        // Each child is checked just before it goes in, so earlier ones of the same call count. A
        // node given twice is refused the second time because it already has a parent, and so is a
        // second root element for a document.
        checkNewChild(parent, data);
        // The index moves along to keep the given order: b and c inserted at 1 into a, d give a,
        // b, c, d.
        parent.children.insert(parent.children.begin() + index++, data);
        data->parent = &parent;
    }
}

void removeChildAt(NodeData& parent, qsizetype index)
{
    checkIndex(index, qsizetype(parent.children.size()));
    // Comes before the erase, which frees the node unless a handle still holds it.
    parent.children[size_t(index)]->parent = nullptr;
    parent.children.erase(parent.children.begin() + index);
}

void replaceChildAt(NodeData& parent, qsizetype index, const XMLNode& node)
{
    checkIndex(index, qsizetype(parent.children.size()));
    const NodePtr& data = NodeAccess::data(node);
    NodePtr& slot = parent.children[size_t(index)];
    // Replacing a child by itself changes nothing. Without this test checkNewChild would refuse it
    // for having a parent.
    if (data == slot)
        return;
    checkNewChild(parent, data, slot.get());
    slot->parent = nullptr;
    slot = data;
    data->parent = &parent;
}

void setChildren(NodeData& parent, const QList<XMLNode>& children)
{
    // Detaching first lets the new list hold current children again, for example in another order.
    // The caller's handles keep them alive while the list is empty.
    detachAll(parent.children);
    parent.children.clear();
    insertChildren(parent, children, 0);
}

// Collects text in document order and passes over comments and processing instructions. An element
// holding "x", a comment, a child element with "y" and then "z" gives "xyz". CDATA nodes are of
// the text kind and are included.
void appendStringValue(const NodeData& node, QString& out)
{
    for (const NodePtr& child : node.children) {
        if (child->kind == XMLNodeKind::Text)
            out += child->value;
        else if (child->kind == XMLNodeKind::Element)
            appendStringValue(*child, out);
    }
}

// Copies the whole subtree, recursing once per level. The parent link is not taken over, so the
// copy stands alone and can be added to another tree.
NodePtr deepCopy(const NodeData& node)
{
    auto copy = std::make_shared<NodeData>(node.kind);
    copy->cdata = node.cdata;
    copy->name = node.name;
    copy->value = node.value;
    copy->uri = node.uri;
    if (node.document)
        copy->document = std::make_unique<DocumentInfo>(*node.document);
    auto copyList = [&copy](const NodeList& from, NodeList& to) {
        to.reserve(from.size());
        for (const NodePtr& item : from) {
            NodePtr itemCopy = deepCopy(*item);
            itemCopy->parent = copy.get();
            to.push_back(std::move(itemCopy));
        }
    };
    copyList(node.namespaces, copy->namespaces);
    copyList(node.attributes, copy->attributes);
    copyList(node.children, copy->children);
    return copy;
}

QString namespaceURIForPrefix(const NodeData* element, const QString& prefix)
{
    // The prefix "xml" is bound without any declaration.
    if (prefix == QLatin1String("xml"))
        return xmlNamespaceURI;
    const QString declaringAttribute = prefix.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefix;
    for (; element && element->kind == XMLNodeKind::Element; element = element->parent) {
        for (const NodePtr& ns : element->namespaces) {
            // The first match ends the climb even if its value is empty, so an inner xmlns=""
            // hides an outer default namespace. On one element, namespace nodes are tried before
            // plain attributes.
            if (ns->name == prefix)
                return ns->value;
        }
        // Code that writes declarations as plain attributes still binds the prefix.
        for (const NodePtr& attribute : element->attributes) {
            if (attribute->name == declaringAttribute)
                return attribute->value;
        }
    }
    return {};
}

} // namespace xmldetail

using xmldetail::NodeAccess;
using xmldetail::NodeData;
using xmldetail::NodePtr;

XMLNode XMLNode::attribute(const QString& name, const QString& value)
{
    return XMLNode(NodeData::make(XMLNodeKind::Attribute, name, value));
}

XMLNode XMLNode::attribute(const QString& qualifiedName, const QString& uri, const QString& value)
{
    NodePtr node = NodeData::make(XMLNodeKind::Attribute, qualifiedName, value);
    // A URI stored here is used by URI() instead of a lookup by prefix, so it holds even while the
    // attribute has no parent.
    node->uri = uri;
    return XMLNode(std::move(node));
}

XMLNode XMLNode::namespaceNode(const QString& prefix, const QString& uri)
{
    // The default namespace has the prefix "", kept distinct from null so that lookups returning a
    // prefix can use null for "not found".
    return XMLNode(NodeData::make(XMLNodeKind::Namespace, prefix.isNull() ? QStringLiteral("") : prefix, uri));
}

XMLNode XMLNode::text(const QString& text, XMLNodeOptions options)
{
    NodePtr node = NodeData::make(XMLNodeKind::Text, {}, text);
    // A CDATA section is an ordinary text node with a flag, so code testing for text nodes covers
    // both.
    node->cdata = options.testFlag(XMLNodeOption::IsCDATA);
    return XMLNode(std::move(node));
}

XMLNode XMLNode::comment(const QString& text)
{
    return XMLNode(NodeData::make(XMLNodeKind::Comment, {}, text));
}

XMLNode XMLNode::processingInstruction(const QString& target, const QString& data)
{
    return XMLNode(NodeData::make(XMLNodeKind::ProcessingInstruction, target, data));
}

XMLNode XMLNode::invalidNode()
{
    // Not the same as a null handle, although kind() answers Invalid for both. Such a node cannot
    // be added to a tree, since holdsKind refuses it.
    return XMLNode(NodeData::make(XMLNodeKind::Invalid));
}

QString XMLNode::localNameForName(const QString& qualifiedName)
{
    // Splits at the first colon: "p:item" gives "item", and "a:b:c" gives "b:c".
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    return colon < 0 ? qualifiedName : qualifiedName.mid(colon + 1);
}

QString XMLNode::prefixForName(const QString& qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    return colon < 0 ? QStringLiteral("") : qualifiedName.left(colon);
}

XMLNodeKind XMLNode::kind() const
{
    return m_data ? m_data->kind : XMLNodeKind::Invalid;
}

bool XMLNode::isCDATA() const
{
    return m_data && m_data->cdata;
}

QString XMLNode::name() const
{
    return m_data ? m_data->name : QString();
}

void XMLNode::setName(const QString& name)
{
    // Text, comment and document nodes keep their name unchanged. A stored URI survives a rename;
    // without one, URI() follows the new prefix.
    if (m_data && m_data->kind != XMLNodeKind::Text && m_data->kind != XMLNodeKind::Comment
        && m_data->kind != XMLNodeKind::Document)
        m_data->name = name;
}

QString XMLNode::localName() const
{
    if (!m_data || m_data->name.isNull())
        return {};
    // Only element and attribute names are split at a colon; the others are returned whole.
    if (m_data->kind == XMLNodeKind::Element || m_data->kind == XMLNodeKind::Attribute)
        return localNameForName(m_data->name);
    return m_data->name;
}

QString XMLNode::prefix() const
{
    if (!m_data || m_data->name.isNull())
        return {};
    if (m_data->kind == XMLNodeKind::Element || m_data->kind == XMLNodeKind::Attribute)
        return prefixForName(m_data->name);
    return QStringLiteral("");
}

QString XMLNode::URI() const
{
    if (!m_data || (m_data->kind != XMLNodeKind::Element && m_data->kind != XMLNodeKind::Attribute))
        return {};
    // A stored URI wins over declarations. Stored as "" it means "in no namespace", which is
    // reported as null, while a null one leads to the lookup below.
    if (!m_data->uri.isNull())
        return m_data->uri.isEmpty() ? QString() : m_data->uri;
    const QString prefix = prefixForName(m_data->name);
    if (m_data->kind == XMLNodeKind::Attribute && prefix.isEmpty())
        return {}; // unprefixed attributes are in no namespace
    // An attribute's scope starts at the element that holds it. A detached attribute has no scope,
    // so its prefix resolves to null unless it is "xml".
    const NodeData* scope = m_data->kind == XMLNodeKind::Element ? m_data.get() : m_data->parent;
    const QString uri = xmldetail::namespaceURIForPrefix(scope, prefix);
    return uri.isEmpty() ? QString() : uri;
}

// Null returns the node to lookup by prefix, while "" fixes it in no namespace. No declaration is
// added to the tree.
void XMLNode::setURI(const QString& uri)
{
    if (m_data && (m_data->kind == XMLNodeKind::Element || m_data->kind == XMLNodeKind::Attribute))
        m_data->uri = uri;
}

QString XMLNode::stringValue() const
{
    if (!m_data)
        return {};
    if (m_data->isContainer()) {
        QString text = QStringLiteral(""); // an empty element's text is empty, not null
        xmldetail::appendStringValue(*m_data, text);
        return text;
    }
    return m_data->value;
}

void XMLNode::setStringValue(const QString& text)
{
    if (!m_data || m_data->kind == XMLNodeKind::Document || m_data->kind == XMLNodeKind::Invalid)
        return;
    // Other kinds keep their text in the value itself: an attribute's value, a namespace's URI or
    // a processing instruction's data.
    if (m_data->kind != XMLNodeKind::Element) {
        m_data->value = text;
        return;
    }
    // All former children go, elements and comments included. Those still held by a handle live on
    // without a parent.
    xmldetail::detachAll(m_data->children);
    m_data->children.clear();
    if (!text.isEmpty()) {
        NodePtr textNode = NodeData::make(XMLNodeKind::Text, {}, text);
        textNode->parent = m_data.get();
        m_data->children.push_back(std::move(textNode));
    }
}

qsizetype XMLNode::childCount() const
{
    return m_data ? qsizetype(m_data->children.size()) : 0;
}

QList<XMLNode> XMLNode::children() const
{
    QList<XMLNode> list;
    if (!m_data)
        return list;
    list.reserve(qsizetype(m_data->children.size()));
    for (const NodePtr& child : m_data->children)
        list.append(XMLNode(child));
    return list;
}

XMLNode XMLNode::childAtIndex(qsizetype index) const
{
    // Unlike the edits, which raise for a bad index, this returns a null node.
    if (!m_data || index < 0 || index >= qsizetype(m_data->children.size()))
        return {};
    return XMLNode(m_data->children[size_t(index)]);
}

// A handle to a child does not keep its parent alive. Once the parent is freed the link is null,
// and this returns a null node.
XMLNode XMLNode::parent() const
{
    if (!m_data || !m_data->parent)
        return {};
    return XMLNode(m_data->parent->shared_from_this());
}

// Searches the list from the start, so stepping through many siblings with nextSibling() takes
// quadratic time; children() needs one pass. A node without a parent gives 0, the same as a first
// child.
qsizetype XMLNode::index() const
{
    const xmldetail::NodeList* siblings = m_data ? m_data->siblings() : nullptr;
    if (!siblings)
        return 0;
    for (size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i] == m_data)
            return qsizetype(i);
    }
    return 0;
}

XMLNode XMLNode::previousSibling() const
{
    const xmldetail::NodeList* siblings = m_data ? m_data->siblings() : nullptr;
    const qsizetype position = index();
    // Position 0 also stands for "no parent", so the list pointer is tested too.
    if (!siblings || position == 0)
        return {};
    return XMLNode((*siblings)[size_t(position - 1)]);
}

XMLNode XMLNode::nextSibling() const
{
    const xmldetail::NodeList* siblings = m_data ? m_data->siblings() : nullptr;
    const qsizetype position = index();
    if (!siblings || position + 1 >= qsizetype(siblings->size()))
        return {};
    return XMLNode((*siblings)[size_t(position + 1)]);
}

// Climbs to the topmost node and gives null when that is not a document, as in a detached subtree.
XMLDocument XMLNode::rootDocument() const
{
    const NodeData* top = m_data.get();
    while (top && top->parent)
        top = top->parent;
    if (!top || top->kind != XMLNodeKind::Document)
        return {};
    return NodeAccess::document(const_cast<NodeData*>(top)->shared_from_this());
}

void XMLNode::detach()
{
    if (!m_data || !m_data->parent)
        return;
    // siblings() finds the list through the parent link, so it must be called before that link is
    // cleared.
    auto& siblings = const_cast<xmldetail::NodeList&>(*m_data->siblings());
    NodePtr keepAlive = m_data;
    std::erase(siblings, m_data);
    m_data->parent = nullptr;
}

XMLNode XMLNode::copy() const
{
    // Declarations on the original's ancestors are not copied. If "p" is declared on the parent
    // only, the copy of "p:item" has no URI until it is added where "p" is bound, unless a URI is
    // stored on it.
    return m_data ? XMLNode(xmldetail::deepCopy(*m_data)) : XMLNode();
}

QString XMLNode::XMLString(XMLNodeOptions options, int depth) const
{
    return m_data ? xmldetail::writeNode(*m_data, options, depth) : QString();
}

QList<XMLNode> XMLNode::nodesForXPath(const QString& xpath, Error* error) const
{
    // A null handle gives an empty list and leaves error untouched.
    if (!m_data)
        return {};
    return xmldetail::evaluateXPath(*m_data, xpath, error);
}

XMLElement XMLNode::toElement() const
{
    // The result shares this node's data, so changes made through it show here too. Another kind
    // gives a null element.
    return kind() == XMLNodeKind::Element ? XMLElement(m_data) : XMLElement();
}

XMLDocument XMLNode::toDocument() const
{
    return kind() == XMLNodeKind::Document ? XMLDocument(m_data) : XMLDocument();
}

} // namespace platform
