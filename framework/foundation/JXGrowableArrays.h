#pragma once

#include "framework/AppKitExport.h"

#include <QPointF>
#include <QRectF>
#include <QtGlobal>

// Growable arrays of numbers, rectangles and points that views keep between drawing passes. A holder calls
// init before first use and empty before laying out afresh and when it goes away; it reads elements 0 to
// count - 1 of `array` directly. The storage (system allocator) grows and shrinks by one element a call.
// One array belongs to one view (main thread).
struct JXFloatArray {
    double* array;
    quint64 count;
};

struct JXRectArray {
    QRectF* array;
    quint64 count;
};

struct JXPointArray {
    QPointF* array;
    quint64 count;
};

// Init sets count to 0 and leaves `array` alone (it may hold garbage before the first use).
JX_EXPORT void JXInitFloatArray(JXFloatArray* array);
JX_EXPORT void JXInitRectArray(JXRectArray* array);
JX_EXPORT void JXInitPointArray(JXPointArray* array);

// Frees the storage when count is above 0 and sets count to 0.
JX_EXPORT void JXEmptyFloatArray(JXFloatArray* array);
JX_EXPORT void JXEmptyRectArray(JXRectArray* array);
JX_EXPORT void JXEmptyPointArray(JXPointArray* array);

// Appends an element; false when no storage can be had (the array then stays as it was).
JX_EXPORT bool JXAddFloatToArray(JXFloatArray* array, double value);
JX_EXPORT bool JXAddRectToArray(JXRectArray* array, QRectF rect);
JX_EXPORT bool JXAddPointToArray(JXPointArray* array, double x, double y);

// Inserts at index (index == count appends); false for an index beyond count or when no storage can be had.
JX_EXPORT bool JXInsertRectIntoArray(JXRectArray* array, quint64 index, QRectF rect);

// Removes the last element; false when the array is empty.
JX_EXPORT bool JXRemoveLastFloatFromArray(JXFloatArray* array);
JX_EXPORT bool JXRemoveLastRectFromArray(JXRectArray* array);
JX_EXPORT bool JXRemoveLastPointFromArray(JXPointArray* array);
