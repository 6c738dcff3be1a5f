#pragma once

#include "platform/text/AttributedString.h"

#include <QString>

namespace textcomparison {

// Compares two texts as a reader must give back what a writer was given: same characters, same run
// boundaries, equal attribute values. Objects that texts hold by identity (lists, table cells and tables,
// attachments) are compared by content, and the sharing must match: paragraphs that share one object in the
// expected text share one object in the actual text, and only there. Answers an empty text when equal, else
// a description of the first difference.
QString differences(const platform::AttributedString& expected, const platform::AttributedString& actual);

// The text's runs, one line each, for messages.
QString describe(const platform::AttributedString& text);

} // namespace textcomparison
