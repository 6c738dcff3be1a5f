#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

// Formatting clean-ups that writers, the RTF reader, compile and printing make to a text just before it
// leaves the program or just after it comes in. Each edits the text in place in one editing batch.
//
// Outside hyperlinks are the runs of the link attribute whose value is a URL or a string and not one of
// the system's own links (item and comment links).
namespace JXMutableAttributedStringAdditions {

using platform::MutableAttributedString;
using platform::Range;

// Colours every outside hyperlink blue and underlines it, except links to bookmarks of the output document
// ("bkmklink://..."), which are left alone. Answers the link texts coloured, one per run in text order (a
// URL's fully encoded form; an empty or invalid URL is coloured but not listed).
JX_EXPORT QStringList addColorAndUnderlineToAllHyperlinks(MutableAttributedString& text);
// Gives outside hyperlinks (bookmark links included) the colour, when valid, and with underline a single
// underline (and the colour as underline colour); with markerAttributeName only the links whose first
// character carries that attribute. Nothing is removed, and neither underline nor colour does nothing.
JX_EXPORT void updateFormatOfHyperlinksWithUnderlines_andColor_onlyForLinksWithAttribute(
    MutableAttributedString& text, bool underline, const QColor& color, const QString& markerAttributeName);
JX_EXPORT void updateFormatOfHyperlinksWithUnderlines_andColor(
    MutableAttributedString& text, bool underline, const QColor& color);

// Before RTF output: raised text (superscript 1 or more, then a positive baseline offset) smaller than the
// text before it (or after it, at the start of the text) takes that text's font size, since RTF readers
// shrink superscripts themselves.
JX_EXPORT void resizeSuperscriptTextForExport(MutableAttributedString& text);
// After RTF input: superscript (1 or more) at least as large as its neighbour (rounded to whole points)
// shrinks to two thirds of its size, rounded (12 points become 8).
JX_EXPORT void resizeSuperscriptTextForImport(MutableAttributedString& text);

// Italic text in one of the families becomes upright with an obliqueness of 0.2 (for printers whose italic
// of such families prints badly).
JX_EXPORT void replaceItalicsWithObliquenessAttributeForFontFamilies(
    MutableAttributedString& text, const QStringList& families);

// Where a paragraph style identifier changes but the paragraph style object stays equal, the later stretch
// gets a copy of the style with one more left tab stop after all the others (at the last stop plus the
// default tab interval, or plus 18 points without one), so that an RTF writer keeps the two styles apart.
JX_EXPORT void ensureAdjacentParagraphStylesAreDifferentForRTFStyles(MutableAttributedString& text);

// Inserts the prefix at the start and the suffix at the end of every paragraph in range (clipped to the
// range), and answers the number of characters inserted. The inserted text carries no link or note
// attributes; with a marker name and a valid value it carries the marker.
JX_EXPORT qsizetype encloseParagraphsInRange_withPrefix_suffix_markerAttributeName_markerAttributeValue(
    MutableAttributedString& text, Range range, const QString& prefix, const QString& suffix,
    const QString& markerAttributeName, const QVariant& markerAttributeValue);
JX_EXPORT qsizetype encloseParagraphsInRange_withPrefix_suffix(
    MutableAttributedString& text, Range range, const QString& prefix, const QString& suffix);

} // namespace JXMutableAttributedStringAdditions
