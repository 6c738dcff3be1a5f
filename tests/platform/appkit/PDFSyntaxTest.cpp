// The numbers of a PDF page's text: thousandths at most, no exponent, no trailing zeros, and the digits of the
// general conversion (std::to_chars) whichever way a number is written.

#include "platform/appkit/PDFSyntax.h"

#include <charconv>
#include <random>

#include <gtest/gtest.h>

namespace {

QByteArray written(double value)
{
    QByteArray out;
    platform::pdfsyntax::appendNumber(out, value);
    return out;
}

// The general conversion to thousandths, trimmed as PDF numbers are.
QByteArray converted(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    QByteArray out(buffer, result.ptr - buffer);
    while (out.endsWith('0'))
        out.chop(1);
    if (out.endsWith('.'))
        out.chop(1);
    return out == "-0" ? QByteArray("0") : out;
}

TEST(PDFSyntax, NumbersGoInThousandthsWithTheGeneralConversionsRounding)
{
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"}, {-0.0, "0"}, {612, "612"}, {-12.5, "-12.5"},
        {0.015625, "0.016"}, // a 64th of a point, Qt's unit of glyph positions
        {0.0625, "0.062"}, // ties go to the even thousandth, as the general conversion takes them
        {0.1875, "0.188"}, {-1.0625, "-1.062"}, {0.0015, "0.002"}, // a little above the tie in binary
        {99.9995, "99.999"}, // a little below it
        {-0.0004, "0"}, {1234567.891, "1234567.891"}, {1e12, "1000000000000"},
        {1e300, "0"}, // longer than any page's number: no stray bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.value), QByteArray(c.expected)) << c.value;

    // Positions, sizes and shifts of every kind agree with the general conversion digit for digit.
    std::mt19937_64 random(272);
    std::uniform_real_distribution<double> page(-2000, 2000);
    std::uniform_real_distribution<double> shift(-0.01, 0.01);
    for (int k = 0; k < 200000; ++k) {
        const double sixtyFourths = double(k - 100000) / 64;
        const double ticks = double(k - 100000) / 2000;
        for (const double value : {sixtyFourths, ticks, page(random), shift(random)})
            ASSERT_EQ(written(value), converted(value)) << value;
    }
}

} // namespace
