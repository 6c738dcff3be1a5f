#pragma once

#include "platform/foundation/xml/XMLElement.h"

#include <QByteArray>
#include <QUrl>

namespace platform {

// An XML document: a root element with comments and processing instructions around it, and the
// declaration's version, encoding name and standalone flag.
//
// Reading never loads anything from outside (no network, no DTD, no external entities) and does not
// expand entity references, except references to internal entities whose text holds no markup. Outside data
// is bounded: elements nested deeper than MaximumNestingDepth, a start tag with more than
// MaximumAttributesPerElement attributes, or entity references that together stand for more text than the
// budget (EntityTextPerInputByte times the data's size, at least MinimumEntityTextBudget bytes) make a read
// fail; a TidyXML read keeps what it read up to the place where the limit was reached.
// Whitespace-only text is dropped unless PreserveWhitespace is given or a sibling holds other text (mixed
// content); CDATA sections become plain text unless PreserveCDATA is given. TidyXML reads in recover mode.
//
// Writing is always UTF-8 and exactly reproducible: written data read back with PreserveWhitespace and
// PreserveCDATA and written again with the same options gives the same bytes. PrettyPrint indents nested
// elements by four spaces (IndentWithTabs: one tab) a level but adds no whitespace inside an element that
// holds text.
class PLM_PLATFORM_EXPORT XMLDocument : public XMLNode {
public:
    XMLDocument() = default; // null

    static constexpr int MaximumNestingDepth = 512;
    static constexpr qsizetype MaximumAttributesPerElement = 10000;
    static constexpr qsizetype EntityTextPerInputByte = 10;
    static constexpr qsizetype MinimumEntityTextBudget = 1 << 20;

    static XMLDocument create();
    static XMLDocument create(const XMLElement& rootElement);

    // Null with the parser's error when the data does not parse.
    static XMLDocument fromData(const QByteArray& data, XMLNodeOptions options = {}, Error* error = nullptr);
    static XMLDocument fromXMLString(const QString& xml, XMLNodeOptions options = {}, Error* error = nullptr);
    static XMLDocument fromFile(const QString& path, XMLNodeOptions options = {}, Error* error = nullptr);
    static XMLDocument fromURL(const QUrl& fileURL, XMLNodeOptions options = {}, Error* error = nullptr);

    // The first element child, or null.
    XMLElement rootElement() const;
    // Makes the element the only child (comments and processing instructions are removed too).
    void setRootElement(const XMLElement& root);

    QString version() const; // null when unset; written as "1.0"
    void setVersion(const QString& version);
    QString characterEncoding() const; // the declared name, null when none
    void setCharacterEncoding(const QString& encoding);
    bool isStandalone() const;
    void setStandalone(bool standalone);

    // The document as UTF-8 data, with its declaration. Options: PrettyPrint, IndentWithTabs,
    // CompactEmptyElement, PreserveCDATA.
    QByteArray XMLData(XMLNodeOptions options = {}) const;

    void addChild(const XMLNode& child);
    void insertChild(const XMLNode& child, qsizetype index);
    void removeChildAtIndex(qsizetype index);
    void replaceChildAtIndex(qsizetype index, const XMLNode& node);
    void setChildren(const QList<XMLNode>& children);

private:
    friend class XMLNode;
    friend struct xmldetail::NodeAccess;
    explicit XMLDocument(std::shared_ptr<xmldetail::NodeData> data)
        : XMLNode(std::move(data))
    {
    }
};

} // namespace platform
