#pragma once

#include "platform/text/MutableAttributedString.h"

#include <QString>
#include <QVariantMap>

// A text that uses every feature of the extended RTF writer, with the options and document attributes
// that turn them on.
namespace extendedrtftexts {

// A styled heading (keep with next, non-ASCII letters), a body paragraph in a style with a non-ASCII name
// holding a character-style run, a footnote, an endnote and comments by two authors, a bookmarked
// paragraph with a page reference to it, and a closing paragraph.
platform::MutableAttributedString richText();
// Styles, widow control, two columns, linked footnotes as endnotes.
QVariantMap richOptions();
// US Letter with 1-inch margins and an author.
QVariantMap richDocumentAttributes();
QString bookmarkName();
QString bodyStyleName();

bool bracesBalance(const QString& rtf);

} // namespace extendedrtftexts
