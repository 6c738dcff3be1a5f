/*
 * Puts a platform document behind a shared pointer and forwards parsing, queries and output to it.
 * The parsing factories all end in one helper that turns a null document into a null pointer, so
 * callers test the pointer and read the error. Elements and nodes leave in wrappers of their own.
 */
#include "JXXMLDocument.h"

#include "JXXMLDocumentAdditions.h"

using platform::XMLDocument;

namespace {

// Every parsing factory must go through here; wrapping directly would hand out a non-null pointer
// around a document that failed to parse.
JXXMLDocumentPtr wrapDocument(const XMLDocument& document)
{
    return document.isNull() ? nullptr : std::make_shared<JXXMLDocument>(document);
}

} // namespace

JXXMLDocument::JXXMLDocument(XMLDocument document)
    : m_document(std::move(document))
{
}

JXXMLDocumentPtr JXXMLDocument::initWithContentsOfURL_options_error(
    const QUrl& url, platform::XMLNodeOptions options, platform::Error* error)
{
    // The caller's options are used as given, in a single attempt; the tidying retry belongs to
    // the whitespace-preserving factories.
    return wrapDocument(XMLDocument::fromURL(url, options, error));
}

JXXMLDocumentPtr JXXMLDocument::initWithData_options_error(
    const QByteArray& data, platform::XMLNodeOptions options, platform::Error* error)
{
    return wrapDocument(XMLDocument::fromData(data, options, error));
}

JXXMLDocumentPtr JXXMLDocument::initWithXMLString_options_error(
    const QString& xml, platform::XMLNodeOptions options, platform::Error* error)
{
    return wrapDocument(XMLDocument::fromXMLString(xml, options, error));
}

JXXMLDocumentPtr JXXMLDocument::initWithContentsOfURLPreservingWhitespace_error(const QUrl& url, platform::Error* error)
{
    return wrapDocument(JXXMLDocumentAdditions::initWithContentsOfURLPreservingWhitespace_error(url, error));
}

JXXMLDocumentPtr JXXMLDocument::XMLDocumentWithContentsOfURLPreservingWhitespace_error(
    const QUrl& url, platform::Error* error)
{
    return initWithContentsOfURLPreservingWhitespace_error(url, error);
}

JXXMLDocumentPtr JXXMLDocument::XMLDocumentWithDataPreservingWhitespace_error(
    const QByteArray& data, platform::Error* error)
{
    return wrapDocument(JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(data, error));
}

JXXMLDocumentPtr JXXMLDocument::initWithRootElement(const JXXMLElementPtr& root)
{
    // Bypasses the null check of the parsing factories: a null root is passed on as a null
    // platform element, and the answer is a wrapper in either case.
    return std::make_shared<JXXMLDocument>(XMLDocument::create(root ? root->element() : platform::XMLElement()));
}

JXXMLElementPtr JXXMLDocument::rootElement() const
{
    // Two calls give two different pointers for the same root, so compare the wrapped nodes and
    // not the wrappers.
    auto wrapper = std::make_shared<JXXMLElement>();
    wrapper->setNode(m_document.rootElement());
    return wrapper;
}

QByteArray JXXMLDocument::XMLData() const
{
    // Neither indentation nor the "]]>" escaping step is applied here; the pretty-printing method
    // does both.
    return m_document.XMLData(platform::XMLNodeOption::CompactEmptyElement | platform::XMLNodeOption::PreserveCDATA);
}

QByteArray JXXMLDocument::XMLDataWithPrettyPrint() const
{
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(m_document);
}

void JXXMLDocument::setVersion(const QString& version)
{
    m_document.setVersion(version);
}

void JXXMLDocument::setCharacterEncoding(const QString& encoding)
{
    m_document.setCharacterEncoding(encoding);
}

void JXXMLDocument::setStandalone(bool standalone)
{
    m_document.setStandalone(standalone);
}

QList<JXXMLNodePtr> JXXMLDocument::nodesForXPath_error(const QString& xpath, platform::Error* error) const
{
    return JXXMLNode::wrapAll(m_document.nodesForXPath(xpath, error));
}

QString JXXMLDocument::description() const
{
    return m_document.XMLString();
}
