#pragma once

#include "framework/foundation/JXXMLElement.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QUrl>

class JXXMLDocument;
using JXXMLDocumentPtr = std::shared_ptr<JXXMLDocument>;

// The wrapper of a platform document.
class JX_EXPORT JXXMLDocument {
public:
    explicit JXXMLDocument(platform::XMLDocument document);

    // Null with the parser's error when parsing fails.
    static JXXMLDocumentPtr initWithContentsOfURL_options_error(
        const QUrl& url, platform::XMLNodeOptions options, platform::Error* error = nullptr);
    static JXXMLDocumentPtr initWithData_options_error(
        const QByteArray& data, platform::XMLNodeOptions options, platform::Error* error = nullptr);
    static JXXMLDocumentPtr initWithXMLString_options_error(
        const QString& xml, platform::XMLNodeOptions options, platform::Error* error = nullptr);
    // The whitespace-keeping load with its tidying retry.
    static JXXMLDocumentPtr initWithContentsOfURLPreservingWhitespace_error(
        const QUrl& url, platform::Error* error = nullptr);
    static JXXMLDocumentPtr XMLDocumentWithContentsOfURLPreservingWhitespace_error(
        const QUrl& url, platform::Error* error = nullptr);
    static JXXMLDocumentPtr XMLDocumentWithDataPreservingWhitespace_error(
        const QByteArray& data, platform::Error* error = nullptr);
    // A document whose root is the wrapped element's node.
    static JXXMLDocumentPtr initWithRootElement(const JXXMLElementPtr& root);

    const platform::XMLDocument& document() const { return m_document; }
    void setDocument(const platform::XMLDocument& document) { m_document = document; }

    // Always a new wrapper; around nothing when the document has no root element.
    JXXMLElementPtr rootElement() const;
    // Not indented, empty elements self-closing, CDATA sections kept.
    QByteArray XMLData() const;
    // Pretty-printed with "]]>" escaped where no CDATA section is.
    QByteArray XMLDataWithPrettyPrint() const;
    void setVersion(const QString& version);
    void setCharacterEncoding(const QString& encoding);
    void setStandalone(bool standalone);
    QList<JXXMLNodePtr> nodesForXPath_error(const QString& xpath, platform::Error* error = nullptr) const;
    QString description() const;

private:
    platform::XMLDocument m_document;
};
