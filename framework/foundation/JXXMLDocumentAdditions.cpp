/*
 * Loads XML in up to two attempts, strict and then tidying, and writes it in two steps,
 * serializing and then escaping on the finished bytes. URL and data loading share the same retry
 * and differ only in the parse call they pass in.
 */
#include "JXXMLDocumentAdditions.h"

using platform::XMLDocument;
using platform::XMLNodeOption;
using platform::XMLNodeOptions;

namespace JXXMLDocumentAdditions {

namespace {

const XMLNodeOptions preservingOptions = XMLNodeOption::PreserveWhitespace | XMLNodeOption::PreserveCDATA;

// The strict attempt goes first so that well-formed input does not pass through recovery. Both
// attempts get the same error pointer and keep whitespace and CDATA.
template <typename Parse> XMLDocument parseTwice(const Parse& parse, platform::Error* error)
{
    if (XMLDocument document = parse(preservingOptions, error); !document.isNull())
        return document;
    return parse(preservingOptions | XMLNodeOption::TidyXML, error);
}

} // namespace

XMLDocument initWithContentsOfURLPreservingWhitespace_error(const QUrl& url, platform::Error* error)
{
    return parseTwice(
        [&url](XMLNodeOptions options, platform::Error* out) { return XMLDocument::fromURL(url, options, out); },
        error);
}

XMLDocument XMLDocumentWithContentsOfURLPreservingWhitespace_error(const QUrl& url, platform::Error* error)
{
    return initWithContentsOfURLPreservingWhitespace_error(url, error);
}

XMLDocument XMLDocumentWithDataPreservingWhitespace_error(const QByteArray& data, platform::Error* error)
{
    return parseTwice(
        [&data](XMLNodeOptions options, platform::Error* out) { return XMLDocument::fromData(data, options, out); },
        error);
}

QByteArray XMLDataWithPrettyPrintAndInvalidSequencesEscaped(const XMLDocument& document)
{
    return XMLDataWithInvalidSequencesEscaped(document.XMLData(
        XMLNodeOption::PrettyPrint | XMLNodeOption::PreserveCDATA | XMLNodeOption::CompactEmptyElement));
}

QByteArray XMLDataWithInvalidSequencesEscaped(const QByteArray& data)
{
    // The writer escapes ">" in text already; this catches "]]>" in comments and instructions.
    const qsizetype first = data.indexOf("]]>");
    // A CDATA section ends in "]]>", and escaping that would break it, so one "<![" anywhere
    // leaves all the data unchanged.
    if (first < 0 || data.contains("<!["))
        return data;
    // For "x ]]> y" the first match is at 2: "x " is copied and the rest is replaced, growing from
    // 7 to 10 bytes.
    QByteArray escaped = data.left(first);
    escaped += data.mid(first).replace("]]>", "]]&gt;");
    return escaped;
}

} // namespace JXXMLDocumentAdditions
