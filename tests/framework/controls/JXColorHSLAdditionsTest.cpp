/*
 * Converts hand-picked colours to hue, saturation, lightness and alpha and back, and checks the
 * helper that yields a single channel. The first test feeds the components it has just read into
 * the reverse conversion, so each table row covers both directions. Hue is a fraction of a full
 * turn, not degrees.
 */
#include "framework/controls/JXColorHSLAdditions.h"

#include <gtest/gtest.h>

using namespace JXColorHSLAdditions;

namespace {

QColor rgb(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

} // namespace

TEST(JXColorHSLAdditions, BothWaysAgainstHandComputedValues)
{
    struct Case {
        const char* what;
        QColor color;
        double hue, saturation, lightness;
    };
    // For rgb(0.2, 0.4, 0.8) the largest and smallest channels give lightness (0.8 + 0.2) / 2 =
    // 0.5 and saturation 0.6 / 1 = 0.6.
    const Case cases[] = {
        {"yellow", rgb(1, 1, 0), 1.0 / 6, 1, 0.5},
        {"magenta: red before blue", rgb(1, 0, 1), 5.0 / 6, 1, 0.5},
        {"cyan: green before blue", rgb(0, 1, 1), 0.5, 1, 0.5},
        {"lightness exactly 0.5", rgb(0.2, 0.4, 0.8), 220.0 / 360, 0.6, 0.5},
        {"light", rgb(1, 0.5, 0.5), 0, 1, 0.75},
        {"dark", rgb(0, 0.3, 0.1), 140.0 / 360, 1, 0.15},
        {"grey", rgb(0.3, 0.3, 0.3), 0, 0, 0.3},
    };
    for (const Case& c : cases) {
        double h = -1, s = -1, l = -1, a = -1;
        getHue_saturation_lightness_alpha(c.color, &h, &s, &l, &a);
        EXPECT_NEAR(h, c.hue, 1e-4) << c.what;
        EXPECT_NEAR(s, c.saturation, 1e-4) << c.what;
        EXPECT_NEAR(l, c.lightness, 1e-4) << c.what;
        EXPECT_NEAR(a, 1.0, 1e-6) << c.what;
        // Alpha 0.25 differs from the source's 1.0, so a result that ignored the argument would
        // fail below.
        const QColor back = colorWithDeviceHue_saturation_lightness_alpha(h, s, l, 0.25);
        EXPECT_NEAR(back.redF(), c.color.redF(), 1e-3) << c.what;
        EXPECT_NEAR(back.greenF(), c.color.greenF(), 1e-3) << c.what;
        EXPECT_NEAR(back.blueF(), c.color.blueF(), 1e-3) << c.what;
        EXPECT_NEAR(back.alphaF(), 0.25, 1e-3) << c.what;
    }
}

TEST(JXColorHSLAdditions, OnlyTheGivenPlacesAndNothingForNoColour)
{
    double lightness = -1;
    getHue_saturation_lightness_alpha(rgb(0.2, 0.4, 0.6, 0.5), nullptr, nullptr, &lightness, nullptr);
    EXPECT_NEAR(lightness, 0.4, 1e-4);

    // An unchanged sum of 28 shows that an invalid colour leaves the outputs untouched.
    double h = 7, s = 7, l = 7, a = 7;
    getHue_saturation_lightness_alpha(QColor(), &h, &s, &l, &a);
    EXPECT_EQ(h + s + l + a, 28);

    // The channel step at the borders of its four pieces.
    EXPECT_DOUBLE_EQ(JXColorChannelForTempChannel(0.1, 0.9, 0.3), 0.3 + 0.6 * 0.6);
    EXPECT_DOUBLE_EQ(JXColorChannelForTempChannel(0.4, 0.9, 0.3), 0.9);
    // Between 1/2 and 2/3 the value falls linearly, here to about 0.54.
    EXPECT_NEAR(JXColorChannelForTempChannel(0.6, 0.9, 0.3), 0.3 + 0.6 * (2.0 / 3 - 0.6) * 6, 1e-12);
    EXPECT_DOUBLE_EQ(JXColorChannelForTempChannel(0.9, 0.9, 0.3), 0.3);
}
