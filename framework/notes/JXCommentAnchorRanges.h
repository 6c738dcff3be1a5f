#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QString>

namespace platform {
class AttributedString;
class TextView;
} // namespace platform

// User default: footnote markers come before adjacent punctuation (anchors stop at the word). Unset reads
// false: anchors take in the punctuation, so the marker follows it.
inline const QString JXFootnoteMarkersBeforePunctuation = QStringLiteral("JXFootnoteMarkersBeforePunctuation");

// Which text a new linked comment or footnote hangs on, and whether an edit would touch an anchor.
namespace JXTextViewCommentMethods {

// The text is not empty, rich and editable, its storage keeps comments and attributes can be edited at the
// selection.
JX_EXPORT bool canAddCommentOrFootnote(const platform::TextView& textView);
JX_EXPORT platform::Range rangeForNewComment(const platform::TextView& textView);
JX_EXPORT platform::Range rangeForNewFootnote(const platform::TextView& textView);
// Not found when no note can be added to the view.
JX_EXPORT platform::Range rangeForNewCommentAsFootnote(const platform::TextView& textView, bool asFootnote);
// The choice of anchor for a selection of a text, once a note may be added: a non-empty selection is kept;
// an insertion point takes the nearest word (ties to the previous one). markersBeforePunctuation only
// matters for footnotes.
JX_EXPORT platform::Range anchorForNewNoteInText(
    const QString& text, platform::Range selection, bool asFootnote, bool markersBeforePunctuation);
// Typing or linking at the selection would change text anchored to a comment.
JX_EXPORT bool editingAtCurrentSelectionWillAffectComment(const platform::TextView& textView);

} // namespace JXTextViewCommentMethods

namespace JXMutableAttributedStringPlumener {

// The word a double click at index selects.
JX_EXPORT platform::Range jxWordRangeAtIndex(const platform::AttributedString& text, qsizetype index);
// The anchor for a note placed at index by a conversion: a nearby word that holds no note yet (no comment
// anchor, annotation or inline footnote); not found when there is none.
JX_EXPORT platform::Range attributeRangeForCommentToBePlacedAtIndex(
    const platform::AttributedString& text, qsizetype index, bool markersBeforePunctuation);
// The same with the user's JXFootnoteMarkersBeforePunctuation setting.
JX_EXPORT platform::Range attributeRangeForCommentToBePlacedAtIndex(
    const platform::AttributedString& text, qsizetype index);

} // namespace JXMutableAttributedStringPlumener
