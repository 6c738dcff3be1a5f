#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/AttributedString.h"

#include <QList>
#include <QString>
#include <memory>

namespace platform {

class ParagraphStyle;
class TextList;

// List items in text: a paragraph whose paragraph style has text lists (outermost first) is an item of its
// innermost list and starts with its marker as text, "\t<marker>\t", as the platform writes and reads it.
namespace TextListMarkers {

// One list level: the head indent and the second tab stop move by this much.
inline constexpr double ListLevelIndent = 36.0;

// The end of the marker "\t<marker>\t" at the paragraph's start (after its second tab); -1 when none.
PLM_PLATFORM_EXPORT qsizetype markerEnd(const QString& string, qsizetype paragraphStart);

// The marker an item shows (without its tabs): its innermost list's marker for its number, after the
// enclosing item's marker when the list prepends it ("1.2."). Empty when the paragraph is no list item.
PLM_PLATFORM_EXPORT QString markerForItemAtIndex(const AttributedString& text, qsizetype index);

// The indents of an item at the depth (0: no list): the first line at 0, the head indent one list level a
// depth, tab stops for the marker (11 points into its level) and for the text; depth 0 gives the default
// indents and tab stops back.
PLM_PLATFORM_EXPORT void setListItemIndents(ParagraphStyle& style, qsizetype depth);

// The paragraphs from start to end (whole paragraphs) with every item's marker written anew for the lists
// the paragraphs have now. hadLists tells, paragraph by paragraph, which ones already carried a marker
// (only those lose the text at their start); an empty list means all list items did.
PLM_PLATFORM_EXPORT AttributedString textWithRenewedMarkers(
    const AttributedString& paragraphs, const QList<bool>& hadMarkers = {}, QList<qsizetype>* contentStarts = nullptr);

// The range of the list items around the range's paragraphs: the paragraphs it touches, widened over
// every neighbouring paragraph that is a list item.
PLM_PLATFORM_EXPORT Range listBlockAroundRange(const AttributedString& text, Range range);

} // namespace TextListMarkers

} // namespace platform
