#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>

// User default (boolean, read at every call, off when unset): notes that run over more than one table cell
// leave the table before notes are stripped, converted or written.
inline const QString JXStripNotesFromTablesDefaultsKey = QStringLiteral("stripNotesFromTables");

// Copies of a text with notes taken out; the text itself never changes.
namespace JXAttributedStringAdditions {

// A copy without the inline annotations (with annotations) and inline footnotes (with footnotes), tagged
// footnotes resolved first. With linkedNotes the chosen kinds of linked note also lose their anchors'
// comment, link and tool tip (the anchor text stays), and with annotations text put in from coloured linked
// comments goes as annotations. Neither annotations nor footnotes: an unchanged copy.
JX_EXPORT platform::MutableAttributedString attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
    const platform::AttributedString& text, bool annotations, bool footnotes, bool linkedNotes);
// A copy in which linked comments (with comments) and linked footnotes (with footnotes) no longer anchor on
// their text; the anchors keep their link and tool tip.
JX_EXPORT platform::MutableAttributedString attributedStringByStrippingLinkedComments_andFootnotes(
    const platform::AttributedString& text, bool comments, bool footnotes);
// With "stripNotesFromTables" on, a copy in which every annotation, linked comment text or footnote that
// runs from one table cell into a cell of another row and another column (or from outside a table into a
// cell) is taken out of the table over its whole length; otherwise an unchanged copy.
JX_EXPORT platform::MutableAttributedString attributedStringByStrippingTextBlocksFromFootnotesAndAnnotations(
    const platform::AttributedString& text);

} // namespace JXAttributedStringAdditions
