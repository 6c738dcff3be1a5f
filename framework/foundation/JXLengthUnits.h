#pragma once

#include "framework/AppKitExport.h"

// Lengths in centimetres, inches, picas and points, and the decimals test of the format bar.

// Unit codes of JXLengthByConvertingUnits.
enum JXLengthUnit : int {
    JXCentimetersUnit = 0,
    JXInchesUnit = 1,
    JXPicasUnit = 2,
    JXPointsUnit = 3,
};

JX_EXPORT double JXInchesToPoints(double inches);
JX_EXPORT double JXPointsToInches(double points);
JX_EXPORT double JXCentimetersToPoints(double centimeters);
JX_EXPORT double JXPointsToCentimeters(double points);
JX_EXPORT double JXPicasToPoints(double picas);
JX_EXPORT double JXPointsToPicas(double points);

// The length converted between two unit codes; an unknown code gives the length unchanged.
JX_EXPORT double JXLengthByConvertingUnits(int fromUnit, int toUnit, double length);

// True when the value has a non-zero fraction within its first `places` decimal places (12.5 with one
// place, not 12.04). For places below 1 and for negative values the test is made on the magnitude with at
// least one place.
JX_EXPORT bool JXFloatHasDecimals(double value, int places);
