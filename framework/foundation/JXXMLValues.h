#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Range.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariant>

// The text forms of values stored in XML element texts and attribute values. Writers never fail; readers
// never fail either and fall back to a fixed default on text they cannot read. These forms are stored in
// project files: they must not change.

// Number text: "%f", then trailing zeros dropped down to one decimal ("2.5", "100.0", "-0.5", "inf").
JX_EXPORT QString JXStringFromDouble(double value);
JX_EXPORT QString JXStringFromFloat(float value);

// "r g b" (alpha dropped); "" for an invalid (null) colour. Reading needs exactly three parts separated by
// single spaces (else an invalid colour) and gives an opaque colour. A colour keeps the text it was read
// from: writing a colour equal to one read gives that text again; any other colour is written with the
// shortest number texts that read back to it ("0.96", not "0.960006").
JX_EXPORT QString JXXMLStringValueFromColor(const QColor& color);
JX_EXPORT QColor JXColorFromXMLStringValue(const QString& text);

// A URL as its absolute (encoded) text; a string is percent-escaped first and written only when it then
// makes a valid URL. Any other value gives "". Reading gives an empty QUrl for empty or invalid text.
JX_EXPORT QString JXXMLStringValueFromURL(const QUrl& url);
JX_EXPORT QString JXXMLStringValueFromURL(const QString& urlString);
JX_EXPORT QString JXXMLStringValueFromURL(const QVariant& value);
JX_EXPORT QUrl JXURLFromXMLStringValue(const QString& text);

// "location,length"; a negative part writes "0,0" and reads as the zero range (a negative length reads
// as 0).
JX_EXPORT QString JXXMLStringValueFromRange(platform::Range range);
JX_EXPORT platform::Range JXRangeFromXMLStringValue(const QString& text);
// Ranges joined by ";" ("0,0" for none); reading never gives an empty list.
JX_EXPORT QString JXXMLStringValueFromRangeArray(const QList<platform::Range>& ranges);
JX_EXPORT QList<platform::Range> JXRangeArrayFromXMLStringValue(const QString& text);

// "x,y" and "width,height" with number text.
JX_EXPORT QString JXXMLStringValueFromPoint(QPointF point);
JX_EXPORT QPointF JXPointFromXMLStringValue(const QString& text);
JX_EXPORT QString JXXMLStringValueFromSize(QSizeF size);
JX_EXPORT QSizeF JXSizeFromXMLStringValue(const QString& text);

// "Yes" / "No"; reading is true only for "yes" in any case.
JX_EXPORT QString JXXMLStringValueFromBool(bool value);
JX_EXPORT bool JXBoolFromXMLStringValue(const QString& text);

JX_EXPORT QString JXXMLStringValueFromFloat(float value);
JX_EXPORT float JXFloatFromXMLStringValue(const QString& text);
JX_EXPORT QString JXXMLStringValueFromInteger(qint64 value);
JX_EXPORT qint64 JXIntegerFromXMLStringValue(const QString& text);
JX_EXPORT QString JXXMLStringValueFromUnsigned(quint64 value);
// Read as a signed integer and taken as unsigned (a negative text gives its two's complement).
JX_EXPORT quint64 JXUnsignedFromXMLStringValue(const QString& text);
JX_EXPORT QString JXXMLStringValueFromDouble(double value);
JX_EXPORT double JXDoubleFromXMLStringValue(const QString& text);

// Runs and single indexes separated by ", " ("1-3, 5, 7-9"). The list form keeps the list's order and
// duplicates and skips elements that are not numbers.
//
// Reading bounds what a damaged file can ask for: a run of more than JXXMLMaximumIndexesRead indexes is
// skipped, and nothing more is added once that many have been read.
inline constexpr qsizetype JXXMLMaximumIndexesRead = 1'000'000;
JX_EXPORT QString JXXMLStringValueFromIndexes(const platform::IndexSet& indexes);
JX_EXPORT platform::IndexSet JXIndexesFromXMLStringValue(const QString& text);
JX_EXPORT QString JXXMLStringValueFromArrayOfIndexes(const QVariantList& indexes);
JX_EXPORT QVariantList JXArrayOfIndexesFromStringValue(const QString& text);
