#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace platform {

// Reads XML data as a stream of elements and texts without building a tree, for large files that are read
// once into the program's own structures. The data is bounded as XMLDocument bounds it: nothing is loaded
// from outside, a DTD that declares entities and any entity reference are refused, and so are elements
// nested deeper than XMLDocument::MaximumNestingDepth and start tags with more than
// XMLDocument::MaximumAttributesPerElement attributes. Comments, processing instructions and the DOCTYPE are
// skipped; CDATA sections are plain text. A part of the data that its reader wants as a tree is read with
// readElement().
class PLM_PLATFORM_EXPORT XMLStreamReader {
public:
    enum class Event { StartElement, EndElement, Text, EndDocument, Failed };

    explicit XMLStreamReader(const QByteArray& data);
    ~XMLStreamReader();
    XMLStreamReader(const XMLStreamReader&) = delete;
    XMLStreamReader& operator=(const XMLStreamReader&) = delete;

    // The next element start or end, text or the end of the data; Failed (and stays so) once the data does
    // not parse or passes a bound.
    Event next();
    // The qualified name of the element just started or ended ("" after other events); it stays as long as
    // the reader.
    const QString& name() const;
    // The element's attribute by qualified name, "" when empty; nothing when absent.
    std::optional<QString> attribute(const QString& name) const;
    // The text just read.
    QString text() const;
    // The elements open at this point (1 within the root element).
    int depth() const;
    // After a StartElement: the text of the element and its descendants, read up to and including its end
    // tag; "" when it holds only whitespace. Nothing when the data fails meanwhile.
    std::optional<QString> readElementText();
    // The same read, with the text as XMLNode::stringValue gives it for the element in a tree: all the texts
    // of its descendants as read, whitespace included ("" for none).
    std::optional<QString> readElementStringValue();
    // After a StartElement: the element with its attributes and namespaces but none of its content (which
    // is still to be read). Null after any other event.
    XMLElement startTagElement() const;
    // After a StartElement: the element and everything in it as a tree, read up to and including its end tag,
    // as XMLDocument reads it with PreserveWhitespace and PreserveCDATA (texts as read, CDATA sections,
    // comments, processing instructions, namespaces). Null when the data fails meanwhile.
    // DropBetweenElements leaves out the whitespace-only texts of elements that hold only elements and such
    // texts (the layout of a pretty-printed file); a leaf element keeps its text, and mixed content all of it.
    enum class WhitespaceHandling { Keep, DropBetweenElements };
    XMLElement readElement(WhitespaceHandling whitespace = WhitespaceHandling::Keep);
    // After a StartElement: reads up to and including the element's end tag.
    bool skipElement();
    // Why the reading failed ("Line N: ..."), in XMLParserErrorDomain.
    Error error() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
