#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QString>

// Linked notes (JXComment objects over their anchors) and inline notes (annotations and footnotes that are
// runs of the body text) turned into one another: as copies for output that cannot hold linked notes, and in
// place for import, the conversion commands and counting.

// Comment options of the conversion of linked notes to inline attributes.
enum JXLinkedCommentConversionOption : int {
    // Margin comments go; their anchors stay as plain text.
    JXLinkedCommentsRemoved = 0,
    // Each comment's text follows its anchor, marked with JXLinkedCommentAttributeName.
    JXLinkedCommentsInsertedAsText = 1,
    // Margin comments become inline footnotes of kind 3.
    JXLinkedCommentsToInlineFootnotes = 2,
};

// Printing options that keep notes linked (the bits of the footnote processing for printing).
inline constexpr unsigned JXKeepLinkedFootnotesPrintingOption = 2;
inline constexpr unsigned JXKeepLinkedCommentsPrintingOption = 8;

// The anchors put in where a converted note finds no word to hang on.
inline const QString JXLinkedCommentPlaceholder = QStringLiteral("(Linked Comment)");
inline const QString JXUnattachedFootnotePlaceholder = QStringLiteral("(Unattached Footnote)");
// The tag an importer leaves right after an annotation to name its author: the tag, the name, ">>".
inline const QString JXImportedCommentAuthorTag = QStringLiteral("<<!ZRT_CMMT_AUTHOR::");

namespace JXNoteColors {

// A comment's colour as annotation colour: its lightness times 0.4 (hue and saturation kept, opaque); red
// for a comment without colour.
JX_EXPORT QColor annotationColorForCommentColor(const QColor& commentColor);
// An annotation's colour as comment colour: its lightness times 2.5, held between 0.89 and 0.97.
JX_EXPORT QColor commentColorForAnnotationColor(const QColor& annotationColor);

} // namespace JXNoteColors

// Copies: the text given stays as it is.
namespace JXAttributedStringPlumener {

// Linked notes as inline attributes. Linked footnotes become inline footnotes of kind 2 (a footnote anchored
// on exactly the marker loses the marker); margin comments go as the comment option says. Every anchor met
// loses its link. printingOptions: JXKeepLinkedFootnotesPrintingOption leaves linked footnotes linked,
// JXKeepLinkedCommentsPrintingOption leaves margin comments linked under JXLinkedCommentsToInlineFootnotes.
// An empty marker is no marker.
JX_EXPORT platform::MutableAttributedString
attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker_printingOptions(
    const platform::AttributedString& text, int commentOption, const QString& footnoteMarker, unsigned printingOptions);
JX_EXPORT platform::MutableAttributedString
attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
    const platform::AttributedString& text, int commentOption, const QString& footnoteMarker);
// Inline annotations as inline footnotes of kind 3.
JX_EXPORT platform::MutableAttributedString attributedStringByConvertingInlineAnnotationsToFootnotes(
    const platform::AttributedString& text);

} // namespace JXAttributedStringPlumener

// In place, on a range of the text (the whole-text forms on all of it); each in one editing batch, nothing
// for an empty range.
namespace JXMutableAttributedStringPlumener {

// Margin comments become annotations after their anchors ("anchor comment-text"); linked footnotes stay.
JX_EXPORT void convertMarginCommentsToInlineAnnotationsInRange(
    platform::MutableAttributedString& text, platform::Range range);
JX_EXPORT void convertMarginCommentsToInlineAnnotations(platform::MutableAttributedString& text);

// Annotations become margin comments on a nearby free word (or on the "(Linked Comment)" placeholder). After
// import, an author tag right after an annotation names the comment's author and goes.
JX_EXPORT void convertInlineAnnotationsToMarginCommentsInRange_afterImport(
    platform::MutableAttributedString& text, platform::Range range, bool afterImport);
JX_EXPORT void convertInlineAnnotationsToMarginCommentsInRange(
    platform::MutableAttributedString& text, platform::Range range);
JX_EXPORT void convertInlineAnnotationsToMarginComments(platform::MutableAttributedString& text);
JX_EXPORT void convertInlineAnnotationsToMarginCommentsAfterImport(platform::MutableAttributedString& text);

// Linked footnotes become inline footnotes (kind 1) after their anchors, staying in the anchor's table cell
// or list; an anchor that is exactly the marker goes. Margin comments stay.
JX_EXPORT void convertMarginFootnotesToInlineFootnotesInRange_marker(
    platform::MutableAttributedString& text, platform::Range range, const QString& footnoteMarker);
JX_EXPORT void convertMarginFootnotesToInlineFootnotesWithMarker(
    platform::MutableAttributedString& text, const QString& footnoteMarker);

// Inline footnotes become linked footnotes: on the marker that replaces each one, or without a marker on a
// nearby free word (or the "(Unattached Footnote)" placeholder). standardizeTaggedFootnotes first resolves
// tagged footnote references. A text without inline footnotes is left alone.
JX_EXPORT void convertInlineFootnotesToMarginFootnotesInRange_marker_standardizeTaggedFootnotes(
    platform::MutableAttributedString& text, platform::Range range, const QString& footnoteMarker,
    bool standardizeTaggedFootnotes);
JX_EXPORT void convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(
    platform::MutableAttributedString& text, const QString& footnoteMarker, bool standardizeTaggedFootnotes);

// Removes item links (the system's document links, as URL or string) from the range; other links stay.
JX_EXPORT void removePlumenerLinksFromRange(platform::MutableAttributedString& text, platform::Range range);

} // namespace JXMutableAttributedStringPlumener
