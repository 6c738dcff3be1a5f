#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QVariantMap>

class QPainter;

namespace platform {
class LayoutManager;
class TextBlock;
class TextTableBlock;
} // namespace platform

// The layout attributes of a table cell block as a dictionary, and copies of them between blocks: the table
// commands copy cell formats with them and the compile step keeps a cell's attributes this way while it joins
// tables. The dictionary lives in memory only.
//
// Keys: "VerticalAlignment"; "ContentWidth" and "ContentWidthValueType"; for each edge (MinX, MinY, MaxX,
// MaxY) and layer (Padding, Border, Margin) "<Edge><Layer>Width" and "<Edge><Layer>WidthValueType"; for each
// dimension "Width", "MinWidth", "MaxWidth", "Height", "MinHeight", "MaxHeight" and their "...ValueType".
// Those 39 numbers are always there; the colours "BackgroundColor" and "<Edge>BorderColor" only when set.
namespace JXTextTableBlockAdditions {

JX_EXPORT QVariantMap attributesDict(const platform::TextBlock& block);
// Sets every attribute from the dictionary: a missing colour clears that colour, a missing number counts as 0
// (top alignment, absolute values, no width).
JX_EXPORT void setAttributesFromDict(platform::TextBlock& block, const QVariantMap& dictionary);
// The same attributes straight from another block, colours included (cleared where the other has none).
JX_EXPORT void cloneAttributesFromBlock(platform::TextBlock& block, const platform::TextBlock& other);

// A copy of the cell with its colours recoloured for an override text colour, by override type: type 2 gives
// the background the colour at 10 % and every border the colour; other types adapt the background to the
// colour, and turn black borders into the colour and other borders into their foreground form of it.
JX_EXPORT platform::TextTableBlock blockRecoloredForOverrideTextColor_overrideType(
    const platform::TextTableBlock& block, const QColor& overrideColor, unsigned overrideType);

} // namespace JXTextTableBlockAdditions
