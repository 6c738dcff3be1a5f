/*
 * Gives document-level access to a tree of node data, leaving parsing, writing and child changes
 * to the xmldetail functions. The factories parse bytes, text or a file and return a null document
 * on failure. On a null document the getters give empty or false results and the changing methods
 * do nothing.
 */
#include "platform/foundation/xml/XMLDocument.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/xml/XMLNodeData.h"

namespace platform {

using xmldetail::NodeData;
using xmldetail::NodePtr;

XMLDocument XMLDocument::create()
{
    return XMLDocument(NodeData::make(XMLNodeKind::Document));
}

XMLDocument XMLDocument::create(const XMLElement& rootElement)
{
    XMLDocument document = create();
    // A null root element gives a document without children, not a null document.
    document.setRootElement(rootElement);
    return document;
}

XMLDocument XMLDocument::fromData(const QByteArray& data, XMLNodeOptions options, Error* error)
{
    NodePtr document = xmldetail::parseDocument(data, options, {}, false, error);
    return document ? XMLDocument(std::move(document)) : XMLDocument();
}

XMLDocument XMLDocument::fromXMLString(const QString& xml, XMLNodeOptions options, Error* error)
{
    // The text is handed over as UTF-8 bytes, with the flag set to true that the byte and file
    // readers pass as false.
    NodePtr document = xmldetail::parseDocument(xml.toUtf8(), options, {}, true, error);
    return document ? XMLDocument(std::move(document)) : XMLDocument();
}

XMLDocument XMLDocument::fromFile(const QString& path, XMLNodeOptions options, Error* error)
{
    // A failed read returns before parsing, so the error stays as the reader reported it.
    const std::optional<QByteArray> data = readFileContents(path, error);
    if (!data)
        return {};
    NodePtr document = xmldetail::parseDocument(*data, options, path, false, error);
    return document ? XMLDocument(std::move(document)) : XMLDocument();
}

XMLDocument XMLDocument::fromURL(const QUrl& fileURL, XMLNodeOptions options, Error* error)
{
    // toLocalFile gives an empty string for a URL that is not a local file, so such a URL goes on
    // as an empty path.
    return fromFile(fileURL.toLocalFile(), options, error);
}

XMLElement XMLDocument::rootElement() const
{
    if (!m_data)
        return {};
    // Comments and processing instructions may stand before the root, so the first child need not
    // be it.
    for (const NodePtr& child : m_data->children) {
        if (child->kind == XMLNodeKind::Element)
            return XMLElement(child);
    }
    return {};
}

void XMLDocument::setRootElement(const XMLElement& root)
{
    if (!m_data)
        return;
    // Hands over a whole new child list, so top-level comments beside the old root are not carried
    // along. A null root means an empty list.
    xmldetail::setChildren(*m_data, root.isNull() ? QList<XMLNode>() : QList<XMLNode> {root});
}

QString XMLDocument::version() const
{
    // Only m_data is checked; node data held by an XMLDocument must carry its document part.
    return m_data ? m_data->document->version : QString();
}

void XMLDocument::setVersion(const QString& version)
{
    if (m_data)
        m_data->document->version = version;
}

QString XMLDocument::characterEncoding() const
{
    return m_data ? m_data->document->characterEncoding : QString();
}

void XMLDocument::setCharacterEncoding(const QString& encoding)
{
    if (m_data)
        m_data->document->characterEncoding = encoding;
}

bool XMLDocument::isStandalone() const
{
    return m_data && m_data->document->standalone;
}

void XMLDocument::setStandalone(bool standalone)
{
    if (m_data)
        m_data->document->standalone = standalone;
}

QByteArray XMLDocument::XMLData(XMLNodeOptions options) const
{
    return m_data ? xmldetail::writeNode(*m_data, options).toUtf8() : QByteArray();
}

void XMLDocument::addChild(const XMLNode& child)
{
    // The current child count as index means appending.
    if (m_data)
        xmldetail::insertChildren(*m_data, {child}, qsizetype(m_data->children.size()));
}

void XMLDocument::insertChild(const XMLNode& child, qsizetype index)
{
    if (m_data)
        xmldetail::insertChildren(*m_data, {child}, index);
}

void XMLDocument::removeChildAtIndex(qsizetype index)
{
    if (m_data)
        xmldetail::removeChildAt(*m_data, index);
}

void XMLDocument::replaceChildAtIndex(qsizetype index, const XMLNode& node)
{
    if (m_data)
        xmldetail::replaceChildAt(*m_data, index, node);
}

void XMLDocument::setChildren(const QList<XMLNode>& children)
{
    if (m_data)
        xmldetail::setChildren(*m_data, children);
}

} // namespace platform
