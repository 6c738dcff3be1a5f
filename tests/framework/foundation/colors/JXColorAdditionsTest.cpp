/*
 * Checks colour naming, grey and contrast tests, tolerant comparison, blending, hexadecimal text
 * and the colour panel's swatches. An invalid QColor stands for a missing colour or one without
 * RGB form, and most tests pin down what it yields, since the answer differs from function to
 * function. Colour lists and custom swatches are shared by the whole process, so the tests that
 * need them set them up first, and the lists are removed again by a guard object. Computed
 * components are compared with a tolerance of 1e-4 because QColor does not store them as exact
 * doubles.
 */
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXColorPanelAdditions.h"
#include "platform/appkit/ColorList.h"

#include <QColorDialog>
#include <gtest/gtest.h>

using namespace JXColorAdditions;
using platform::ColorList;

namespace {

// Components are expected within 0 to 1; alpha defaults to opaque.
QColor rgb(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

QColor gray(double level)
{
    return rgb(level, level, level);
}

// Makes colour lists available for one test and removes them afterwards.
class AvailableColorLists {
public:
    void add(const QString& name, std::initializer_list<std::pair<QString, QColor>> entries)
    {
        // The list is filled before it is made available, and its name is kept so that the
        // destructor can take it away again.
        auto list = std::make_shared<ColorList>(name);
        for (const auto& [key, color] : entries)
            list->setColorForKey(key, color);
        ColorList::makeAvailable(list);
        m_names.append(name);
    }
    // Runs however the test ends. A list left behind would break ClosestNameWithoutListsIsCustom,
    // which relies on finding none.
    ~AvailableColorLists()
    {
        for (const QString& name : m_names)
            ColorList::removeAvailableColorListNamed(name);
    }

private:
    QStringList m_names;
};

// Describes a colour for failure messages. Invalid colours are named separately because
// hexRGBString gives "000000" for them, which would read as black; alpha is added because the hex
// form leaves it out.
std::string str(const QColor& color)
{
    return color.isValid()
        ? JXColorHexAdditions::hexRGBString(color).toStdString() + " alpha " + std::to_string(color.alphaF())
        : "invalid";
}

} // namespace

TEST(JXColorAdditions, ClosestNameSearchesTheListsInOrder)
{
    AvailableColorLists lists;
    lists.add(QStringLiteral("Plumener"),
        {{QStringLiteral("White"), rgb(1, 1, 1)}, {QStringLiteral("Red"), rgb(1, 0, 0)},
            {QStringLiteral("Twin"), rgb(0, 0, 1)}});
    // This list holds the same blue as "Twin" above but is added later. The expected "Custom Blue"
    // shows that the search order is fixed by closestName and not by the order of registration.
    lists.add(QStringLiteral("Plumener Custom"), {{QStringLiteral("Custom Blue"), rgb(0, 0, 1)}});
    // An exact match in a list that must be ignored. Without it the answer is "Red": the squared
    // component differences add up to 0.89 for red, 1.09 for blue and 1.29 for white.
    lists.add(QStringLiteral("Unsearched"), {{QStringLiteral("Exact"), rgb(0.3, 0.6, 0.2)}});

    struct Case {
        const char* what;
        QColor color;
        const char* name;
    };
    const Case cases[] = {
        {"an exact list colour", rgb(1, 0, 0), "Red"},
        {"the nearest list colour", rgb(0.9, 0.1, 0.05), "Red"},
        {"exactly white", rgb(1, 1, 1), "White"},
        {"nearest to white but not white", rgb(0.97, 0.97, 0.97), "Off-white"},
        {"the first list wins on equal distances", rgb(0, 0, 1), "Custom Blue"},
        {"lists other than the four are not searched", rgb(0.3, 0.6, 0.2), "Red"},
        {"alpha is ignored", rgb(1, 0, 0, 0.2), "Red"},
        {"a colour without RGB form", QColor(), "Color"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(closestName(c.color).toStdString(), c.name) << c.what;
}

TEST(JXColorAdditions, ClosestNameWithoutListsIsCustom)
{
    EXPECT_EQ(closestName(rgb(0.2, 0.4, 0.6)), QStringLiteral("Custom Color"));
}

TEST(JXColorAdditions, GreyLevelTests)
{
    struct Case {
        QColor color;
        QColor other;
        bool contrasts;
        bool darker;
    };
    // contrastsWith and isDarkerThanColor of color against other.
    const Case cases[] = {
        {gray(0.45), gray(0.55), false, true}, // both near the middle
        {gray(0.3), gray(0.7), true, true},
        {gray(0.7), gray(0.3), true, false},
        {gray(0.2), gray(0.4), false, true}, // same side of 0.5
        {gray(0.45), gray(0.9), true, true},
        {gray(0.6), gray(0.6), false, false},
        {rgb(1, 0, 0), gray(0.9), true, true}, // red's grey level is 1/3
        {gray(0.7), QColor(), true, false}, // the other without RGB form counts as 0
        {QColor(), gray(0.9), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(contrastsWith(c.color, c.other), c.contrasts) << str(c.color) << " vs " << str(c.other);
        EXPECT_EQ(isDarkerThanColor(c.color, c.other), c.darker) << str(c.color) << " vs " << str(c.other);
    }

    // Levels above 0.5 get a black label and levels below it a white one. An invalid colour gets
    // black, so it is not handled like its average grey of 0, which would call for white.
    EXPECT_EQ(contrastingLabelColor(gray(0.51)), QColor(Qt::black));
    EXPECT_EQ(contrastingLabelColor(gray(0.49)), QColor(Qt::white));
    EXPECT_EQ(contrastingLabelColor(QColor()), QColor(Qt::black));
    EXPECT_TRUE(contrastsWithWhite(gray(0.49)));
    EXPECT_FALSE(contrastsWithWhite(gray(0.51)));
    EXPECT_FALSE(contrastsWithWhite(QColor()));
    // (0.3 + 0.6 + 0.9) / 3 = 0.6; the alpha of 0.1 plays no part.
    EXPECT_NEAR(averageGray(rgb(0.3, 0.6, 0.9, 0.1)), 0.6, 1e-4);
    EXPECT_EQ(averageGray(QColor()), 0.0);
}

// Nearly black needs every component below 0.05, so 0.049 passes and 0.05 fails. Grey compares the
// components after rounding to two decimals, which makes exact black and white grey as well. An
// invalid colour fails all five tests.
TEST(JXColorAdditions, ComponentTests)
{
    struct Case {
        QColor color;
        bool black, white, nearlyBlack, nearlyWhite, isGrey;
    };
    const Case cases[] = {
        {rgb(0, 0, 0), true, false, true, false, true},
        {rgb(0, 0, 0, 0.3), true, false, true, false, true}, // alpha ignored
        {rgb(1, 1, 1), false, true, false, true, true},
        {rgb(0.04, 0.01, 0.049), false, false, true, false, false},
        {rgb(0.04, 0.01, 0.05), false, false, false, false, false},
        {rgb(0.96, 0.99, 0.951), false, false, false, true, false},
        {rgb(0.501, 0.499, 0.5), false, false, false, false, true}, // all round to 0.50
        {rgb(0.5, 0.5, 0.52), false, false, false, false, false},
        {rgb(0.125, 0.125, 0.125), false, false, false, false, true},
        {QColor(), false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Five expectations share one row, so the trace names the colour for whichever of them
        // fails.
        SCOPED_TRACE(str(c.color));
        EXPECT_EQ(isBlack(c.color), c.black);
        EXPECT_EQ(isWhite(c.color), c.white);
        EXPECT_EQ(isBlackOrNearlyBlack(c.color), c.nearlyBlack);
        EXPECT_EQ(isWhiteOrNearlyWhite(c.color), c.nearlyWhite);
        EXPECT_EQ(isGray(c.color), c.isGrey);
    }

    EXPECT_TRUE(hasRed_green_blue(rgb(0.986, 0.0, 0.091), 0.986, 0.0, 0.091));
    // A difference of one thousandth in a single component is enough to fail.
    EXPECT_FALSE(hasRed_green_blue(rgb(0.986, 0.0, 0.091), 0.986, 0.0, 0.092));
    EXPECT_TRUE(hasEqualRGBToColor(rgb(0.2, 0.3, 0.4, 0.5), rgb(0.2, 0.3, 0.4)));
    EXPECT_TRUE(hasEqualRGBToColor(QColor::fromHsvF(0.0f, 1.0f, 1.0f), rgb(1, 0, 0)));
    EXPECT_FALSE(hasEqualRGBToColor(rgb(0.2, 0.3, 0.4), rgb(0.2, 0.3, 0.41)));
    // An invalid colour equals another invalid one but not black, unlike in the RTF comparison
    // below.
    EXPECT_FALSE(hasEqualRGBToColor(QColor(), rgb(0, 0, 0)));
    EXPECT_TRUE(hasEqualRGBToColor(QColor(), QColor()));
}

// Both colours are reduced to 8 bits per channel before they are compared. 0.5 becomes 128 and
// matches 128 / 255, while 0.51 becomes 130 and does not. A missing other colour is taken as
// black.
TEST(JXColorAdditions, EqualityAllowingForRTFStorage)
{
    struct Case {
        const char* what;
        QColor color;
        QColor other;
        bool equal;
    };
    const Case cases[] = {
        {"the same colour", rgb(0.2, 0.4, 0.6), rgb(0.2, 0.4, 0.6), true},
        {"equal once both are 8-bit", rgb(0.5, 0.5, 0.5), rgb(128 / 255.0, 128 / 255.0, 128 / 255.0), true},
        {"the same colour in another colour model", rgb(1, 0, 0), QColor::fromHsvF(0.0f, 1.0f, 1.0f), true},
        {"RTF keeps no alpha", rgb(0.2, 0.4, 0.6, 0.5), rgb(0.2, 0.4, 0.6), true},
        {"different after 8-bit rounding", rgb(0.5, 0.5, 0.5), rgb(0.51, 0.5, 0.5), false},
        {"no other colour stands for black", rgb(0, 0, 0), QColor(), true},
        {"no other colour is not white", rgb(1, 1, 1), QColor(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isEqualToColorAllowingForRTFStorage(c.color, c.other), c.equal) << c.what;

    // Membership uses the same 8-bit comparison, so 0.5 is found as 128 / 255; an empty list
    // contains nothing.
    EXPECT_TRUE(isContainedInColorsAllowingForRTFStorage(rgb(0.5, 0.5, 0.5), {rgb(1, 0, 0), gray(128 / 255.0)}));
    EXPECT_FALSE(isContainedInColorsAllowingForRTFStorage(rgb(0.5, 0.5, 0.5), {}));

    // A missing text colour means black here as well, so black matches it and white does not.
    EXPECT_TRUE(isEqualToTextForegroundColor(QColor(Qt::black), QColor()));
    EXPECT_FALSE(isEqualToTextForegroundColor(QColor(Qt::white), QColor()));
    EXPECT_TRUE(isEqualToTextForegroundColor(rgb(0.1, 0.2, 0.3), rgb(0.1, 0.2, 0.3)));
}

TEST(JXColorAdditions, LighteningAndBlending)
{
    const QColor color = rgb(0.2, 0.4, 0.8, 0.5);
    // A negative amount scales towards black: 0.2 * (1 - 0.5) = 0.1. Alpha is kept.
    const QColor darker = colorLightenedBy(color, -0.5);
    EXPECT_NEAR(darker.redF(), 0.1, 1e-4);
    EXPECT_NEAR(darker.greenF(), 0.2, 1e-4);
    EXPECT_NEAR(darker.blueF(), 0.4, 1e-4);
    EXPECT_NEAR(darker.alphaF(), 0.5, 1e-4);
    // A positive amount covers that share of the distance to white: 0.2 + (1 - 0.2) * 0.5 = 0.6.
    const QColor lighter = colorLightenedBy(color, 0.5);
    EXPECT_NEAR(lighter.redF(), 0.6, 1e-4);
    EXPECT_NEAR(lighter.greenF(), 0.7, 1e-4);
    EXPECT_NEAR(lighter.blueF(), 0.9, 1e-4);
    const QColor hsv = QColor::fromHsvF(0.5f, 0.5f, 0.5f);
    // An amount of 0 must skip the conversion to RGB, which the unchanged HSV spec proves.
    EXPECT_EQ(colorLightenedBy(hsv, 0.0).spec(), QColor::Hsv); // the receiver itself
    EXPECT_FALSE(colorLightenedBy(QColor(), 0.3).isValid());

    const QColor start = rgb(0, 0, 0);
    const QColor midway = rgb(1, 0, 0);
    const QColor end = rgb(1, 1, 1);
    struct Case {
        double progress;
        QColor midway;
        QColor expected;
    };
    // The midway colour sits at progress 0.5, and each half is blended on its own: 0.25 is halfway
    // from black to red, 0.75 halfway from red to white. Without a midway colour the blend runs
    // straight from start to end, so 0.25 gives grey 0.25. Progress outside 0 to 1 gives the
    // nearer end colour.
    const Case cases[] = {
        {0.25, midway, rgb(0.5, 0, 0)}, {0.0, midway, start}, {0.5, midway, midway}, {0.75, midway, rgb(1, 0.5, 0.5)},
        {1.5, midway, end}, {-1.0, midway, start}, {0.25, QColor(), rgb(0.25, 0.25, 0.25)},
        {1.5, QColor(), end}, // the blend itself stays within the two colours
    };
    for (const Case& c : cases) {
        const QColor result = colorForProgress_fromStartColor_midwayColor_endColor(c.progress, start, c.midway, end);
        SCOPED_TRACE(c.progress);
        EXPECT_NEAR(result.redF(), c.expected.redF(), 1e-4);
        EXPECT_NEAR(result.greenF(), c.expected.greenF(), 1e-4);
        EXPECT_NEAR(result.blueF(), c.expected.blueF(), 1e-4);
    }
    // Only the midway colour is optional; an invalid start or end makes the result invalid.
    EXPECT_FALSE(colorForProgress_fromStartColor_midwayColor_endColor(0.5, QColor(), midway, end).isValid());
    EXPECT_FALSE(colorForProgress_fromStartColor_midwayColor_endColor(0.5, start, midway, QColor()).isValid());
}

// The function finds the colour that, drawn with the given alpha over the background, looks like
// the wanted one: (wanted - (1 - alpha) * background) / alpha, clamped to the valid range.
TEST(JXColorAdditions, ColorAdjustedForBackground)
{
    const QColor background = rgb(0.2, 0.6, 1.0);
    for (double alpha : {0.25, 0.5, 1.0}) {
        // A colour drawn over itself looks the same at any opacity, so the components must not
        // change and only the alpha is set.
        const QColor same = deviceColorAdjustedForBackgroundColor_alpha(background, background, alpha);
        EXPECT_NEAR(same.redF(), 0.2, 1e-4);
        EXPECT_NEAR(same.greenF(), 0.6, 1e-4);
        EXPECT_NEAR(same.blueF(), 1.0, 1e-4);
        EXPECT_NEAR(same.alphaF(), alpha, 1e-4);
    }
    // Drawn at 50 % over grey 0.5, grey 0.6 needs 0.7, and grey 1.0 would need 1.5 (clamped).
    const QColor adjusted = deviceColorAdjustedForBackgroundColor_alpha(rgb(0.6, 1.0, 0.5), gray(0.5), 0.5);
    // (0.6 - 0.5 * 0.5) / 0.5 = 0.7.
    EXPECT_NEAR(adjusted.redF(), 0.7, 1e-4);
    EXPECT_NEAR(adjusted.greenF(), 1.0, 1e-4);
    EXPECT_NEAR(adjusted.blueF(), 0.5, 1e-4);

    const QColor translucent = rgb(0.6, 0.6, 0.6, 0.5);
    // If either colour is translucent, the first one comes back unchanged and the requested alpha
    // is not applied.
    EXPECT_EQ(deviceColorAdjustedForBackgroundColor_alpha(translucent, gray(0.5), 0.5), translucent);
    EXPECT_EQ(deviceColorAdjustedForBackgroundColor_alpha(gray(0.6), rgb(0.5, 0.5, 0.5, 0.5), 0.5), gray(0.6));
}

TEST(JXColorAdditions, HexadecimalForms)
{
    using namespace JXColorHexAdditions;
    EXPECT_EQ(hexRGBString(rgb(1.0, 0.5, 0.0)), QStringLiteral("FF7F00")); // 127.5 truncates
    EXPECT_EQ(hexRGBString(QColor()), QStringLiteral("000000"));
    // The 16-bit form repeats each 8-bit value, so 0.5 becomes 7F7F and not a freshly scaled
    // 16-bit number.
    EXPECT_EQ(hex16BitRGBString(rgb(1.0, 0.5, 0.0)), QStringLiteral("FFFF7F7F0000"));

    struct Case {
        QString text;
        QColor expected;
    };
    const QColor orange(0xFF, 0x7F, 0x00);
    // One "#" or "0x" prefix is accepted in either letter case of the digits. Text without leading
    // hex digits reads as 0 and gives opaque black, not an invalid colour.
    const Case cases[] = {
        {"FF7F00", orange}, {"#ff7f00", orange}, {"0xFF7F00", orange}, {"", QColor(0, 0, 0)}, {"#", QColor(0, 0, 0)},
        {"zz", QColor(0, 0, 0)}, {"12zz", QColor(0, 0, 0x12)}, // reading stops at the first other character
        {"##FF7F00", QColor(0, 0, 0)}, // only one "#" is dropped
        {"1FF7F00", orange}, // bits above 23 are dropped
    };
    for (const Case& c : cases) {
        const QColor color = colorFromHexRGBString(c.text);
        EXPECT_EQ(color.rgba(), c.expected.rgba()) << c.text.toStdString();
        EXPECT_EQ(color.alphaF(), 1.0f);
    }

    // Twelve digits are read as four per channel: in "FF007F000000" the high bytes are FF, 7F and
    // 00.
    const Case cases16[] = {
        {"FFFF7F7F0000", orange}, {"#FFFF7F7F0000", orange},
        {"FF007F000000", orange}, // only the high byte of each channel counts
        {"#FF7F00", orange}, // other lengths are read as six digits
    };
    for (const Case& c : cases16)
        EXPECT_EQ(colorFromHex16BitRGBString(c.text).rgba(), c.expected.rgba()) << c.text.toStdString();

    // Every 8-bit colour survives both forms.
    for (int value : {0, 1, 127, 128, 254, 255}) {
        // The channels differ, for example 254, 1 and 127, so mixing them up would show. Since the
        // hex form truncates, a component that came out slightly low would lose a step here.
        const QColor color(value, 255 - value, value / 2);
        EXPECT_EQ(colorFromHexRGBString(hexRGBString(color)), color);
        EXPECT_EQ(colorFromHex16BitRGBString(hex16BitRGBString(color)), color);
    }
}

TEST(JXColorAdditions, AnnotationColorIsMadeOnceWithEightBitComponents)
{
    // Comparing addresses shows that both calls return the same object and not two equal ones.
    EXPECT_EQ(&redAnnotationColor(), &redAnnotationColor());
    // 0.69 * 255 = 175.95 gives AF; rounding would give B0.
    EXPECT_EQ(redAnnotationColor(), QColor(0xAF, 0x1C, 0x00)); // 0.69 and 0.11 truncated to 8 bits
}

TEST(JXColorPanelAdditions, SavedSwatchesInOrderWithoutUnusedSlots)
{
    // Custom colours are shared by the whole process, so every slot is first set to white, which
    // counts as unused. The two colours then go into slots 1 and 5, and the result must list them
    // in slot order without the gaps.
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot)
        QColorDialog::setCustomColor(slot, QColor(Qt::white));
    QColorDialog::setCustomColor(1, QColor(255, 0, 0));
    QColorDialog::setCustomColor(5, QColor(0, 128, 0));
    const auto colors = JXColorPanelAdditions::userSwatchColors();
    // Stops the test here if there is no value, because the next line dereferences the optional.
    ASSERT_TRUE(colors.has_value());
    EXPECT_EQ(*colors, QList<QColor>({QColor(255, 0, 0), QColor(0, 128, 0)}));
}
