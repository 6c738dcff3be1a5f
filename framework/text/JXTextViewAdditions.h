#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QVariant>
#include <functional>
#include <memory>

namespace platform {
class TextAttachment;
class TextView;
} // namespace platform

// What the framework adds to every text view of the platform (not only to JXBaseTextView): ranges on
// screen and forced layout, a multi-range delete that behaves like smart delete, the link and the attachment
// at a place, removal of stray control characters and page breaks, the attributes in force, the zoom, and
// word selection around the insertion point. Main thread.
namespace JXTextViewAdditions {

// The characters shown in the visible part of the view.
JX_EXPORT platform::Range visibleRange(platform::TextView& textView);
// The characters laid out in the rectangle (view coordinates), laying out as far as it needs.
JX_EXPORT platform::Range characterRangeForRect(platform::TextView& textView, QRectF rect);
// The glyphs already laid out in the rectangle; nothing more is laid out.
JX_EXPORT platform::Range glyphRangeForRect(platform::TextView& textView, QRectF rect);
// With a single insertion point before the end, speak (the view's own speaking of its selection) runs with
// the text from it to the end selected, and the insertion point is put back; otherwise speak runs as it is.
JX_EXPORT void speakFromInsertionPoint(platform::TextView& textView, const std::function<void()>& speak);
// Forces layout of the range (an empty range at L: of the characters before L), or of the whole text.
JX_EXPORT void ensureLayoutForRange(platform::TextView& textView, platform::Range range);
JX_EXPORT void ensureLayout(platform::TextView& textView);

// The range widened as smart delete widens a deleted word, so that no double space is left: with one
// space of the two that would meet.
JX_EXPORT platform::Range smartDeleteRangeForProposedRange(const QString& text, platform::Range range);
// Deletes the ranges (in text order) as one change: whole paragraphs with their terminator, other ranges
// widened by smart delete, overlaps once. Sets no undo action name.
JX_EXPORT void smartDeleteCharactersInRanges(platform::TextView& textView, const QList<platform::Range>& ranges);

// The link at the selection (of the last character when the selection is at the end), with its longest
// stretch in effectiveRange ({NotFound, 0} when there is none); invalid in an empty text.
JX_EXPORT QVariant linkAttributeAtSelectionWithEffectiveRange(
    platform::TextView& textView, platform::Range* effectiveRange = nullptr);
// The attachment whose glyph body is under the point (view coordinates), with its character's attribute run.
JX_EXPORT std::shared_ptr<platform::TextAttachment> attachmentAtPoint_imageRange(
    platform::TextView& textView, QPointF point, platform::Range* imageRange = nullptr);

// Whether the focus is in the view (or a view inside it), or in another view on the same layout manager (a
// page of the same page view).
JX_EXPORT bool textViewOrPageViewHasFirstResponder(const platform::TextView& textView);

// Removes the control characters other than tab, line feed, form feed and carriage return ("Zap
// Gremlins"), or the page breaks ("Remove Page Breaks"), each through the change protocol, as one undo step.
JX_EXPORT void zapGremlins(platform::TextView& textView);
JX_EXPORT void zapPageBreaks(platform::TextView& textView);

// The typing attributes for an insertion point or an empty text, else those of the selection's first
// character (of the last one at the end).
JX_EXPORT platform::Attributes currentAttributes(const platform::TextView& textView);
// The view's magnification.
JX_EXPORT double currentScaleFactor(const platform::TextView& textView);
// Selects the word that ends at the insertion point, else the one that starts there; else the platform's
// word selection.
JX_EXPORT void selectCurrentWord(platform::TextView& textView);
// The font of the typing attributes; the layout manager's default font when they name none.
JX_EXPORT QFont typingFont(const platform::TextView& textView);
// Bold (tag 2) or italic (tag 1) on or off: off when the font of the typing attributes has the trait, else
// on; the selection's fonts are converted as the font manager's trait command converts them. Other tags do
// nothing.
JX_EXPORT void changeFontTrait(platform::TextView& textView, qint64 tag);

} // namespace JXTextViewAdditions

// The colour panel's mode, one for the whole program: 0 the panel sets the text colour, 1 the highlight.
namespace JXTextViewColorPanel {
JX_EXPORT void setColorPanelMode(int mode);
JX_EXPORT int colorPanelMode();
// Show the shared colour panel for the text colour (mode 0) or the highlight colour (mode 1); a panel already
// showing in that mode is hidden, one showing in the other mode only changes its mode.
JX_EXPORT void orderFrontFontForegroundColorPanel();
JX_EXPORT void orderFrontFontBackgroundColorPanel();
} // namespace JXTextViewColorPanel
