#pragma once

// The shared storage behind the XML node handles; private to platform/foundation/xml.

#include "platform/foundation/xml/XMLDocument.h"

#include <memory>
#include <vector>

namespace platform::xmldetail {

struct DocumentInfo {
    QString version;
    QString characterEncoding;
    bool standalone = false;
};

struct NodeData;
using NodePtr = std::shared_ptr<NodeData>;
using NodeList = std::vector<NodePtr>;

struct NodeData : std::enable_shared_from_this<NodeData> {
    explicit NodeData(XMLNodeKind nodeKind)
        : kind(nodeKind)
    {
    }
    ~NodeData();
    NodeData(const NodeData&) = delete;
    NodeData& operator=(const NodeData&) = delete;

    XMLNodeKind kind;
    bool cdata = false;
    NodeData* parent = nullptr; // the owner holds the child; cleared when the child leaves it
    QString name; // element / attribute qualified name, namespace prefix, PI target
    QString value; // text, comment, attribute value, namespace URI, PI data
    QString uri; // element / attribute namespace URI as made or read; null: resolve by prefix
    NodeList children;
    NodeList attributes;
    NodeList namespaces;
    std::unique_ptr<DocumentInfo> document;

    static NodePtr make(XMLNodeKind kind, QString name = {}, QString value = {});
    bool isContainer() const { return kind == XMLNodeKind::Element || kind == XMLNodeKind::Document; }
    // The list of the parent that holds this node.
    const NodeList* siblings() const;
};

// Bridges between handles and storage for the implementation files.
struct NodeAccess {
    static const NodePtr& data(const XMLNode& node) { return node.m_data; }
    static XMLNode node(NodePtr data) { return XMLNode(std::move(data)); }
    static XMLElement element(NodePtr data) { return XMLElement(std::move(data)); }
    static XMLDocument document(NodePtr data) { return XMLDocument(std::move(data)); }
};

// Tree operations shared by elements and documents; they raise the platform's exceptions on misuse.
void insertChildren(NodeData& parent, const QList<XMLNode>& children, qsizetype index);
void removeChildAt(NodeData& parent, qsizetype index);
void replaceChildAt(NodeData& parent, qsizetype index, const XMLNode& node);
void setChildren(NodeData& parent, const QList<XMLNode>& children);
void detachAll(NodeList& list);
void appendStringValue(const NodeData& node, QString& out);
NodePtr deepCopy(const NodeData& node);
// The URI the prefix is bound to at the node (walking up through ancestors), or null.
QString namespaceURIForPrefix(const NodeData* element, const QString& prefix);

// Reading and writing (XMLReader.cpp, XMLWriter.cpp, XMLXPath.cpp).
NodePtr parseDocument(
    const QByteArray& data, XMLNodeOptions options, const QString& url, bool dataIsUTF8, Error* error);
// depth: the level the node stands at in the tree being written (indentation of pretty-printed text).
QString writeNode(const NodeData& node, XMLNodeOptions options, int depth = 0);
QList<XMLNode> evaluateXPath(const NodeData& context, const QString& expression, Error* error);

} // namespace platform::xmldetail
