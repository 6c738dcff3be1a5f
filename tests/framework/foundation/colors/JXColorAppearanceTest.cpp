/*
 * Checks derived colours against expected values worked out by hand. Receivers and wanted results
 * are written as RGB fractions, and each table row carries a text that names it when an
 * expectation fails. Selection and progress bar colours also depend on the application's palette,
 * so those tests install a highlight colour through DesktopHighlight, which puts the old palette
 * back at the end of its scope. RGB results go through isColor(), while the first test reads
 * saturation and brightness directly in HSV.
 */
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorAdditionsAppearance.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

using namespace JXColorAdditions;

namespace {

QColor argb(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

// Sets the desktop's selection and accent colour for one test.
class DesktopHighlight {
public:
    // The palette is saved in the initialiser, before the body changes it, so that the destructor
    // has the untouched one to restore.
    explicit DesktopHighlight(const QColor& color)
        : m_saved(QGuiApplication::palette())
    {
        QPalette palette = m_saved;
        // Just the active group changes. Code that read the highlight of the inactive or disabled
        // group would still see the old colour.
        palette.setColor(QPalette::Active, QPalette::Highlight, color);
        QGuiApplication::setPalette(palette);
    }
    // Restoring in the destructor also covers a test that returns early from a failed ASSERT, and
    // keeps one table row's colour from reaching the next.
    ~DesktopHighlight() { QGuiApplication::setPalette(m_saved); }

private:
    QPalette m_saved;
};

::testing::AssertionResult isColor(const QColor& got, double r, double g, double b, double a = 1.0)
{
    // Wide enough for a channel rounded to 8 bits, which is off by at most 0.5 / 255 = 0.00196,
    // and for expected values written with four decimals.
    const double tolerance = 2e-3;
    // Validity is tested first because an invalid QColor reads as black and could otherwise pass
    // where black is wanted.
    if (got.isValid() && std::abs(got.redF() - r) < tolerance && std::abs(got.greenF() - g) < tolerance
        && std::abs(got.blueF() - b) < tolerance && std::abs(got.alphaF() - a) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.redF() << ", " << got.greenF() << ", " << got.blueF() << ", "
                                         << got.alphaF() << "), wanted (" << r << ", " << g << ", " << b << ", " << a
                                         << ")";
}

} // namespace

TEST(JXColorAppearance, FamilyChangesSaturationAndBrightnessByDarkness)
{
    // Dark red: hue 0, saturation 1, brightness 0.4. Light orange (1, 0.8, 0.6): hue 1/12, saturation 0.4,
    // brightness 1. Half-transparent receivers still give opaque colours.
    const QColor dark = argb(0.4, 0, 0, 0.5);
    const QColor light = argb(1, 0.8, 0.6, 0.5);
    struct Case {
        const char* member;
        QColor (*operation)(const QColor&);
        // Expected HSV saturation and brightness, for the dark receiver and then for the light
        // one.
        double darkS, darkB, lightS, lightB;
    };
    const Case cases[] = {
        {"disabled selection", colorAdjustedForDisabledSelection, 0.7, 0.48, 0.6, 0.9},
        {"label", colorAdjustedForLabel, 0.3, 0.95, 0.8, 0.5},
        {"icon", colorAdjustedForIcon, 0.4, 0.8, 0.8, 0.65},
        {"alternate row", alternateRowColor, 0.95, 0.44, 0.44, 0.98},
        {"divider", colorAdjustedForDivider, 0.5, 0.44, 0.6, 0.8},
        {"outline", colorAdjustedForOutline, 0.33, 0.48, 0.6, 0.75},
        {"header background", colorAdjustedForHeaderBackground, 0.9, 0.38, 0.44, 0.95},
    };
    for (const Case& c : cases) {
        float h, s, v, a;
        // getHsvF() gives the hue as a fraction of the circle, so the light orange's 30 degrees
        // must come back as 1/12.
        c.operation(dark).getHsvF(&h, &s, &v, &a);
        EXPECT_NEAR(h, 0, 1e-3) << c.member;
        EXPECT_NEAR(s, c.darkS, 2e-3) << c.member;
        EXPECT_NEAR(v, c.darkB, 2e-3) << c.member;
        // Exact comparison works here because full alpha converts to precisely 1.0.
        EXPECT_EQ(a, 1.0f) << c.member;
        c.operation(light).getHsvF(&h, &s, &v, &a);
        EXPECT_NEAR(h, 1.0 / 12, 1e-3) << c.member;
        EXPECT_NEAR(s, c.lightS, 2e-3) << c.member;
        EXPECT_NEAR(v, c.lightB, 2e-3) << c.member;
        // An invalid receiver must give an invalid result, not a colour computed from zeros.
        EXPECT_FALSE(c.operation(QColor()).isValid()) << c.member;
    }
    // Label (0.95, 0.665, 0.665) half way back to the dark red.
    EXPECT_TRUE(isColor(colorAdjustedForDisabledLabel(argb(0.4, 0, 0)), 0.675, 0.3325, 0.3325));
}

TEST(JXColorAppearance, SelectionColours)
{
    // The desktop's selection (0.2, 0.4, 0.8) is HSL (220 degrees, 0.6, 0.5); made 1.2 times lighter it is
    // (0.36, 0.52, 0.84).
    DesktopHighlight highlight(argb(0.2, 0.4, 0.8));
    // Lightness 0.5 * 1.2 = 0.6 with saturation 0.6 gives a channel spread of (1 - 0.2) * 0.6 =
    // 0.48, hence 0.36 to 0.84 around 0.6.
    EXPECT_TRUE(isColor(colorAdjustedForSelection(argb(1, 1, 1)), 0.36, 0.52, 0.84));
    // Not an exact grey: its HSV saturation is 0.03 / 0.53, about 0.06, and it still takes the
    // desktop's colour as white does.
    EXPECT_TRUE(isColor(colorAdjustedForSelection(argb(0.5, 0.53, 0.51)), 0.36, 0.52, 0.84));
    // Receivers with a clear colour keep their own hue instead of the desktop's. Dark red ends at
    // HSV saturation 0.9 and brightness 0.8, light orange at saturation 1 and brightness 0.8.
    EXPECT_TRUE(isColor(colorAdjustedForSelection(argb(0.4, 0, 0)), 0.8, 0.08, 0.08));
    EXPECT_TRUE(isColor(colorAdjustedForSelection(argb(1, 0.8, 0.6)), 0.8, 0.4, 0));
    // Without the defaults white takes the desktop's hue at saturation 0.2 and brightness 0.8,
    // (0.64, 0.6933, 0.8), then goes 65 % of the way back to white.
    EXPECT_TRUE(isColor(colorAdjustedForSelectionWithDefaultsForGray(argb(1, 1, 1), false), 0.64, 0.6933, 0.8));
    // Red, for example: 0.64 + 0.65 * (1 - 0.64) = 0.874.
    EXPECT_TRUE(isColor(secondarySelectionHighlightColor(argb(1, 1, 1)), 0.874, 0.8927, 0.93));
}

TEST(JXColorAppearance, ForegroundForLightText)
{
    const QColor white = argb(1, 1, 1);
    const QColor lightGrey = argb(0.9, 0.9, 0.9);
    struct Case {
        const char* what;
        QColor receiver, text;
        double r, g, b, a;
    };
    // Mirroring turns an HSL lightness l into 1 - l: dark red goes from 0.2 to 0.8. The green
    // would go from 0.15 to 0.85 but stops at 0.8 * 0.9 = 0.72. All three coloured results have
    // HSL saturation 0.7, and the half-transparent receiver keeps its alpha.
    const Case cases[] = {
        {"no text colour", argb(0.4, 0, 0), QColor(), 0.4, 0, 0, 1},
        {"dark text", argb(0.4, 0, 0), argb(0.2, 0.2, 0.2), 0.4, 0, 0, 1},
        {"black on white text is mirrored to white", argb(0, 0, 0), white, 1, 1, 1, 1},
        {"blue is raised to its minimum lightness 0.739", argb(0, 0, 1), white, 0.5561, 0.5561, 0.9217, 1},
        {"dark red mirrored to lightness 0.8", argb(0.4, 0, 0, 0.5), lightGrey, 0.94, 0.66, 0.66, 0.5},
        {"mirrored lightness capped at 0.8 of the text's", argb(0, 0.3, 0.1), lightGrey, 0.524, 0.916, 0.6547, 1},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(isColor(foregroundColorForTextColor(c.receiver, c.text), c.r, c.g, c.b, c.a)) << c.what;
}

TEST(JXColorAppearance, BackgroundForTextColours)
{
    const QColor white = argb(1, 1, 1);
    struct Case {
        const char* what;
        QColor receiver, text;
        double r, g, b, a;
    };
    // The first three rows return the receiver unchanged. With dark red text the HSV saturation
    // falls from 0.4 to 0.3333 and the brightness stays 1. For dark red behind white, brightness
    // goes from 0.4 to 0.3 and saturation from 1 to 0.8, whereas a brightness of 0.25 is not
    // raised. In the last row (0.21829 + 0.18171) / 2 is the lightness limit 0.2.
    const Case cases[] = {
        {"no text colour", argb(1, 0.8, 0.6), QColor(), 1, 0.8, 0.6, 1},
        {"black text", argb(1, 0.8, 0.6), argb(0, 0, 0), 1, 0.8, 0.6, 1},
        {"grey text", argb(1, 0.8, 0.6), argb(0.3, 0.3, 0.3), 1, 0.8, 0.6, 1},
        {"dark red text lowers the saturation only", argb(1, 0.8, 0.6), argb(0.5, 0, 0), 1, 0.8333, 0.6667, 1},
        {"a mid grey stays", argb(0.5, 0.5, 0.5), white, 0.5, 0.5, 0.5, 1},
        {"dark background: brightness not below 0.3", argb(0.4, 0, 0), white, 0.3, 0.06, 0.06, 1},
        {"dark background already at 0.25", argb(0.25, 0, 0, 0.5), white, 0.25, 0.05, 0.05, 0.5},
        {"dark grey background stays", argb(0.2, 0.2, 0.2), white, 0.2, 0.2, 0.2, 1},
        {"white with white text becomes grey 0.2", white, white, 0.2, 0.2, 0.2, 1},
        {"light background darkened and saturated", argb(1, 0.8, 0.6), argb(0.9, 0.9, 0.9), 0.39, 0.298, 0.2059, 1},
        {"lightness not below 0.2", argb(1, 1, 0.98), white, 0.21829, 0.21829, 0.18171, 1},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(isColor(backgroundColorForTextColor(c.receiver, c.text), c.r, c.g, c.b, c.a)) << c.what;
}

TEST(JXColorAppearance, ProgressBarColoursFollowTheAccent)
{
    struct Case {
        const char* what;
        QColor accent;
        double r, g, b;
    };
    // In HSV the dark accent (220 degrees, 0.75, 0.8) becomes (198 degrees, 0.375, 0.95): nine
    // tenths of the hue and half the saturation. The light one (30 degrees, 0.4, 1) becomes (33
    // degrees, 0.8, 0.7): eleven tenths and double. Greys go half way: 0.3 to 0.65 and 0.7 to
    // 0.35.
    const Case cases[] = {
        {"dark accent", argb(0.2, 0.4, 0.8), 0.59375, 0.843125, 0.95},
        {"light accent", argb(1, 0.8, 0.6), 0.7, 0.448, 0.14},
        {"dark grey accent goes towards white", argb(0.3, 0.3, 0.3), 0.65, 0.65, 0.65},
        {"light grey accent goes towards black", argb(0.7, 0.7, 0.7), 0.35, 0.35, 0.35},
    };
    for (const Case& c : cases) {
        DesktopHighlight highlight(c.accent);
        // QColor's equality also compares the colour model, so the accent is brought to RGB before
        // an exact comparison.
        EXPECT_EQ(JXColorPlmAppKitAdditions::toolbarNavigationProgressBarColor(), c.accent.toRgb()) << c.what;
        EXPECT_TRUE(isColor(JXColorPlmAppKitAdditions::toolbarNavigationProgressBarOverrunColor(), c.r, c.g, c.b))
            << c.what;
    }
}
