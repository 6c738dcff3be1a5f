/*
 * Converts lengths by fixed factors, either with one function per direction or by a pair of unit
 * codes, and tests a number for decimals. The single functions all go to or from points; the pair
 * function has direct factors of its own between the other units, so a result may differ in the
 * last digits from one made by way of points.
 */
#include "framework/foundation/JXLengthUnits.h"

#include <cmath>

namespace lengthunits {
constexpr double PointsPerCentimeter = 28.34645669;
constexpr double PointsPerInch = 72.0;
constexpr double PointsPerPica = 12.0;
} // namespace lengthunits

double JXInchesToPoints(double inches)
{
    return inches * lengthunits::PointsPerInch;
}

double JXPointsToInches(double points)
{
    return points / lengthunits::PointsPerInch;
}

double JXCentimetersToPoints(double centimeters)
{
    return centimeters * lengthunits::PointsPerCentimeter;
}

double JXPointsToCentimeters(double points)
{
    return points / lengthunits::PointsPerCentimeter;
}

double JXPicasToPoints(double picas)
{
    return picas * lengthunits::PointsPerPica;
}

double JXPointsToPicas(double points)
{
    return points / lengthunits::PointsPerPica;
}

double JXLengthByConvertingUnits(int fromUnit, int toUnit, double length)
{
    // Past this check both codes are known and differ, so each default below stands for one unit
    // only: points in the three inner switches, picas in the last one.
    if (fromUnit < JXCentimetersUnit || fromUnit > JXPointsUnit || toUnit < JXCentimetersUnit || toUnit > JXPointsUnit
        || fromUnit == toUnit)
        return length;
    // The factors the page setup has always used (picas to centimetres is 0.423333333, not 12 / 28.346...).
    switch (fromUnit) {
    case JXCentimetersUnit:
        switch (toUnit) {
        case JXInchesUnit:
            return length / 2.54;
        case JXPicasUnit:
            return length * 2.362204724;
        default:
            return length * lengthunits::PointsPerCentimeter;
        }
    case JXInchesUnit:
        switch (toUnit) {
        case JXCentimetersUnit:
            return length * 2.54;
        case JXPicasUnit:
            return length * 6.0;
        default:
            return length * lengthunits::PointsPerInch;
        }
    case JXPicasUnit:
        switch (toUnit) {
        case JXCentimetersUnit:
            return length * 0.423333333;
        case JXInchesUnit:
            return length / 6.0;
        default:
            return length * lengthunits::PointsPerPica;
        }
    default:
        switch (toUnit) {
        case JXCentimetersUnit:
            return length / lengthunits::PointsPerCentimeter;
        case JXInchesUnit:
            return length / lengthunits::PointsPerInch;
        default:
            return length / lengthunits::PointsPerPica;
        }
    }
}

bool JXFloatHasDecimals(double value, int places)
{
    // Shifts the wanted decimals in front of the point and looks at what they leave modulo the
    // scale. With one place, 12.5 becomes 125, which leaves 5, so true; 12.04 becomes 120, which
    // leaves 0, so false. With a scale of 1 the remainder would be 0 for every finite value, hence
    // at least one place.
    const double scale = std::pow(10.0, std::max(places, 1));
    const double shifted = std::floor(std::fabs(value) * scale);
    return std::fmod(shifted, scale) != 0.0;
}
