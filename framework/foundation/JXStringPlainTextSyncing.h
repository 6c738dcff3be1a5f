#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// Paragraph-break conversions for texts exchanged as plain text, and XML escaping of a text run.
namespace JXStringPlainTextSyncing {

// The non-empty paragraphs' contents joined by one line feed / one space / a blank line.
JX_EXPORT QString stringByRemovingExtraNewlines(const QString& text);
JX_EXPORT QString stringByReplacingNewlinesWithSpaces(const QString& text);
JX_EXPORT QString stringByInsertingExtraNewlines(const QString& text);

// The text as the content of an XML element: characters XML cannot hold removed, "&", "<" and ">" (and
// a carriage return) written as references.
JX_EXPORT QString xmlFriendlyString(const QString& text);

} // namespace JXStringPlainTextSyncing
