#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QUrl>

// Loading XML with whitespace and CDATA kept (with a tidying second attempt) and pretty-printed output
// with "]]>" escaped, as every XML file of the system is read and written.
namespace JXXMLDocumentAdditions {

// Parses keeping whitespace-only text and CDATA sections; when that gives no document, parses again in
// tidy (recover) mode. Null when both fail; the error is that of the last failed attempt.
JX_EXPORT platform::XMLDocument initWithContentsOfURLPreservingWhitespace_error(
    const QUrl& url, platform::Error* error = nullptr);
JX_EXPORT platform::XMLDocument XMLDocumentWithContentsOfURLPreservingWhitespace_error(
    const QUrl& url, platform::Error* error = nullptr);
JX_EXPORT platform::XMLDocument XMLDocumentWithDataPreservingWhitespace_error(
    const QByteArray& data, platform::Error* error = nullptr);

// The document as pretty-printed UTF-8 data with CDATA sections and compact empty elements; when the text
// holds "]]>" but no "<![" (no CDATA section), every "]]>" is written "]]&gt;".
JX_EXPORT QByteArray XMLDataWithPrettyPrintAndInvalidSequencesEscaped(const platform::XMLDocument& document);
// The escaping step of the above on data already written.
JX_EXPORT QByteArray XMLDataWithInvalidSequencesEscaped(const QByteArray& data);

} // namespace JXXMLDocumentAdditions
