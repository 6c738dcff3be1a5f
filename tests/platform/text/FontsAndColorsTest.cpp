/*
 * Covers finding fonts by family, PostScript or full name, converting their traits and weights,
 * the user's and system fonts, and the making, blending and RTF comparison of colours. Where many
 * inputs share one check, a table of cases is walked, and text8 turns Qt strings into std::string
 * so that failures print readably. The font expectations rest on the installed DejaVu, Liberation,
 * Nimbus and Z003 fonts and on fontconfig's substitutions. The user font is state kept behind
 * FontManager's static methods, so the test that changes it must put the earlier one back.
 */
#include "platform/text/Colors.h"
#include "platform/text/FontManager.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string text8(const QString& text)
{
    return text.toStdString();
}

} // namespace

TEST(FontManager, PlatformFamiliesResolveThroughFontconfig)
{
    // Installed and available part ways for names that fontconfig maps to another family:
    // Helvetica is not installed, yet it is available because Nimbus Sans draws it. An imaginary
    // family is neither, so a general fallback font does not make a name available. The lower-case
    // "dejavu serif" shows that case does not matter.
    struct Case {
        QString family;
        bool installed;
        bool available;
        QString drawnBy; // empty: not checked
    };
    const Case cases[] = {
        {"Helvetica", false, true, "Nimbus Sans"},
        {"Times", false, true, "Nimbus Roman"},
        {"Courier", false, true, "Nimbus Mono PS"},
        {"Arial", false, true, "Liberation Sans"},
        {"DejaVu Sans", true, true, "DejaVu Sans"},
        {"dejavu serif", true, true, ""},
        {"Nimbus Sans", true, true, "Nimbus Sans"},
        {"Plumener Imaginary Sans", false, false, ""},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontManager::isFamilyInstalled(c.family), c.installed) << text8(c.family);
        EXPECT_EQ(FontManager::isFamilyAvailable(c.family), c.available) << text8(c.family);
        if (!c.drawnBy.isEmpty()) {
            EXPECT_EQ(text8(FontManager::drawingFamilyName(QFont(c.family))), text8(c.drawnBy));
        }
    }
    const QStringList families = FontManager::availableFontFamilies();
    EXPECT_TRUE(families.contains(QStringLiteral("Nimbus Sans"))) << "without the foundry suffix";
    EXPECT_FALSE(families.contains(QStringLiteral("Helvetica"))) << "aliases are not installed families";
    // A family has several faces but must be listed once; contains alone would not notice a
    // repeated entry.
    EXPECT_EQ(families.count(QStringLiteral("Nimbus Sans")), 1);
}

TEST(FontManager, FontsByNameAndTheirNames)
{
    // The expected point size is kept apart from the requested one because a request of 0 resolves
    // to 12. The names come in three kinds: PostScript names, full names and bare family names.
    struct Case {
        QString name;
        double size;
        QString family;
        bool bold;
        bool italic;
        double pointSize;
    };
    const Case cases[] = {
        {"DejaVuSans-Bold", 14, "DejaVu Sans", true, false, 14},
        {"DejaVu Serif Italic", 10, "DejaVu Serif", false, true, 10}, // a full name
        {"Liberation Mono", 0, "Liberation Mono", false, false, 12}, // a family; size 0 is the default
        {"Helvetica", 12, "Helvetica", false, false, 12},
        {"Helvetica-Bold", 12, "Helvetica", true, false, 12},
        {"Helvetica-Oblique", 12, "Helvetica", false, true, 12},
        {"Times-Roman", 12, "Times", false, false, 12},
        {"Times-BoldItalic", 12, "Times", true, true, 12},
    };
    for (const Case& c : cases) {
        const auto font = FontManager::fontWithName(c.name, c.size);
        // The optional is dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(font) << text8(c.name);
        // The family stays the one asked for, not the one that draws it: "Helvetica-Bold" gives
        // Helvetica, although Nimbus Sans supplies the glyphs.
        EXPECT_EQ(text8(FontManager::familyName(*font)), text8(c.family)) << text8(c.name);
        EXPECT_EQ(font->bold(), c.bold) << text8(c.name);
        EXPECT_EQ(font->italic(), c.italic) << text8(c.name);
        EXPECT_EQ(font->pointSizeF(), c.pointSize) << text8(c.name);

        // The PostScript name leads back to the same face.
        const auto again = FontManager::fontWithName(FontManager::postScriptName(*font), c.size);
        ASSERT_TRUE(again) << text8(FontManager::postScriptName(*font));
        EXPECT_EQ(text8(FontManager::familyName(*again)), text8(c.family));
        EXPECT_EQ(again->bold(), c.bold) << text8(FontManager::postScriptName(*font));
        EXPECT_EQ(again->italic(), c.italic) << text8(FontManager::postScriptName(*font));
    }
    // An unknown name yields an empty optional instead of a substitute font, and so does a null
    // string.
    for (const QString& unknown : {QStringLiteral("Menlo-Regular"), QStringLiteral("NoSuchFont"), QString()})
        EXPECT_FALSE(FontManager::fontWithName(unknown, 12)) << text8(unknown);

    QFont dejaVuBold(QStringLiteral("DejaVu Sans"), 12);
    dejaVuBold.setBold(true);
    EXPECT_EQ(FontManager::postScriptName(dejaVuBold), QStringLiteral("DejaVuSans-Bold"));
    EXPECT_EQ(FontManager::fullName(dejaVuBold), QStringLiteral("DejaVu Sans Bold"));
    EXPECT_EQ(FontManager::faceName(dejaVuBold), QStringLiteral("Bold"));
    // For a substituted family the names are formed from the requested family and its traits, so
    // Nimbus Sans does not appear in them. A plain face adds no style word: the full name of
    // regular Helvetica is just "Helvetica".
    QFont helveticaBoldItalic(QStringLiteral("Helvetica"), 12);
    helveticaBoldItalic.setBold(true);
    helveticaBoldItalic.setItalic(true);
    EXPECT_EQ(FontManager::postScriptName(helveticaBoldItalic), QStringLiteral("Helvetica-BoldItalic"));
    EXPECT_EQ(FontManager::fullName(helveticaBoldItalic), QStringLiteral("Helvetica Bold Italic"));
    EXPECT_EQ(FontManager::fullName(QFont(QStringLiteral("Helvetica"))), QStringLiteral("Helvetica"));

    const QList<FontFace> faces = FontManager::availableMembersOfFontFamily(QStringLiteral("DejaVu Serif"));
    QStringList names;
    for (const FontFace& face : faces)
        names.append(face.postScriptName);
    EXPECT_TRUE(names.contains(QStringLiteral("DejaVuSerif"))) << text8(names.join(u' '));
    EXPECT_TRUE(names.contains(QStringLiteral("DejaVuSerif-BoldItalic"))) << text8(names.join(u' '));
    // Calling first and last needs a non-empty list. The comparison after it checks only that the
    // first face is no heavier than the last.
    ASSERT_FALSE(faces.isEmpty());
    EXPECT_LE(faces.first().weight, faces.last().weight);
}

// An impossible conversion hands back the font it was given, while fontWithFamily, which has no
// font to fall back on, returns an empty optional.
TEST(FontManager, TraitConversionsKeepTheFontWhenNoFaceExists)
{
    const QFont helvetica(QStringLiteral("Helvetica"), 12);
    const QFont bold = FontManager::convertFontToHaveTrait(helvetica, BoldFontMask);
    EXPECT_TRUE(bold.bold());
    EXPECT_EQ(FontManager::familyName(bold), QStringLiteral("Helvetica"));
    EXPECT_EQ(FontManager::traits(bold) & (BoldFontMask | ItalicFontMask), FontTraitMask(BoldFontMask));
    const QFont boldItalic = FontManager::convertFontToHaveTrait(bold, ItalicFontMask);
    EXPECT_TRUE(boldItalic.bold() && boldItalic.italic());
    // Comparing whole fonts shows that family, size, weight and slant all return to the start.
    // Removing bold and italic and adding their opposites, unbold and unitalic, are two routes to
    // that same font.
    EXPECT_EQ(FontManager::convertFontToNotHaveTrait(boldItalic, BoldFontMask | ItalicFontMask), helvetica);
    EXPECT_EQ(FontManager::convertFontToHaveTrait(boldItalic, UnboldFontMask | UnitalicFontMask), helvetica);

    // The chancery face has a single medium italic face: no bold, no upright.
    const QFont chancery = FontManager::convertFontToFamily(helvetica, QStringLiteral("Z003"));
    // The checks that follow mean something only if the family really changed; with Z003 absent,
    // the conversion would leave Helvetica in place.
    ASSERT_EQ(FontManager::familyName(chancery), QStringLiteral("Z003"));
    EXPECT_TRUE(chancery.italic()) << "a family without an upright face takes its one face";
    EXPECT_EQ(FontManager::convertFontToHaveTrait(chancery, BoldFontMask), chancery);
    EXPECT_EQ(FontManager::convertFontToNotHaveTrait(chancery, ItalicFontMask), chancery);
    EXPECT_EQ(FontManager::fontWithFamily(QStringLiteral("Z003"), BoldFontMask, 5, 12), std::nullopt);

    const QFont serif = FontManager::convertFontToFamily(bold, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(FontManager::familyName(serif), QStringLiteral("Liberation Serif"));
    EXPECT_TRUE(serif.bold()) << "the nearest face keeps bold";
    EXPECT_EQ(FontManager::convertFontToFamily(bold, QStringLiteral("Plumener Imaginary Sans")), bold);
    EXPECT_EQ(FontManager::convertFontToSize(bold, 18).pointSizeF(), 18.0);

    const auto smallCaps = FontManager::convertFontToHaveTrait(helvetica, SmallCapsFontMask);
    EXPECT_TRUE(FontManager::traits(smallCaps) & SmallCapsFontMask);
    EXPECT_FALSE(
        FontManager::traits(FontManager::convertFontToNotHaveTrait(smallCaps, SmallCapsFontMask)) & SmallCapsFontMask);

    // The mask asks for italic alone, so bold can come only from the weight argument, 9, which the
    // weight table in the next test pairs with Qt's 700.
    const auto family = FontManager::fontWithFamily(QStringLiteral("Liberation Sans"), ItalicFontMask, 9, 11);
    ASSERT_TRUE(family);
    EXPECT_TRUE(family->bold() && family->italic()) << "weight 9 is bold";
    EXPECT_EQ(family->pointSizeF(), 11.0);
}

TEST(FontManager, FixedPitchWeightsAndTheUsersFonts)
{
    EXPECT_TRUE(FontManager::isFixedPitch(QFont(QStringLiteral("Courier"))));
    EXPECT_TRUE(FontManager::traits(QFont(QStringLiteral("DejaVu Sans Mono"))) & FixedPitchFontMask);
    EXPECT_FALSE(FontManager::isFixedPitch(QFont(QStringLiteral("Helvetica"))));
    // Helvetica has no fixed-pitch face, so this conversion has to move to another family. Which
    // one is left open; only the pitch of the result is checked.
    const QFont fixed = FontManager::convertFontToHaveTrait(QFont(QStringLiteral("Helvetica"), 12), FixedPitchFontMask);
    EXPECT_TRUE(FontManager::isFixedPitch(fixed));
    // Answers kept per font: asked again, in turn and for fonts that differ only in what the face does not
    // depend on, each keeps its own.
    for (int round = 0; round < 2; ++round) {
        // The fonts are built anew in each round, so an answer kept from the first round has to
        // hold for an equal font that is a different object.
        QFont courier(QStringLiteral("Courier"), 12);
        QFont helvetica(QStringLiteral("Helvetica"), 12);
        EXPECT_TRUE(FontManager::isFixedPitch(courier)) << round;
        EXPECT_FALSE(FontManager::isFixedPitch(helvetica)) << round;
        courier.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        helvetica.setPointSizeF(31.5);
        EXPECT_TRUE(FontManager::isFixedPitch(courier)) << round;
        EXPECT_FALSE(FontManager::isFixedPitch(helvetica)) << round;
        EXPECT_TRUE(FontManager::isFixedPitch(fixed)) << round;
    }

    // Each pair is checked in both directions, so these weights must survive a round trip. The
    // steps are uneven: 500 maps to 6 but 600 to 8.
    struct Case {
        int qt;
        int platform;
    };
    for (const Case& c :
        {Case {100, 2}, Case {300, 4}, Case {400, 5}, Case {500, 6}, Case {600, 8}, Case {700, 9}, Case {900, 12}}) {
        EXPECT_EQ(FontManager::platformWeight(c.qt), c.platform) << c.qt;
        EXPECT_EQ(FontManager::qtWeight(c.platform), c.qt) << c.platform;
    }

    // This font is also what gets restored below. The checks in between are EXPECTs, which carry
    // on after a failure, so the restoring call is still reached; an ASSERT there could leave
    // Times set for later tests.
    const QFont user = FontManager::userFont();
    EXPECT_EQ(FontManager::familyName(user), QStringLiteral("Helvetica"));
    EXPECT_EQ(user.pointSizeF(), 12.0);
    EXPECT_EQ(FontManager::userFont(15).pointSizeF(), 15.0);
    EXPECT_TRUE(FontManager::isFixedPitch(FontManager::userFixedPitchFont()));
    // As with fonts found by name, size 0 asks for the default, but for the fixed-pitch font that
    // is 11, not 12.
    EXPECT_EQ(FontManager::userFixedPitchFont(0).pointSizeF(), 11.0);
    FontManager::setUserFont(QFont(QStringLiteral("Times"), 14));
    EXPECT_EQ(FontManager::familyName(FontManager::userFont()), QStringLiteral("Times"));
    EXPECT_EQ(FontManager::userFont().pointSizeF(), 14.0);
    FontManager::setUserFont(user);
    EXPECT_TRUE(FontManager::boldSystemFont().bold());
    EXPECT_EQ(FontManager::systemFont().pointSizeF(), 13.0);
}

TEST(Colors, RGBFormsBlendsAndTheRTFEquality)
{
    EXPECT_EQ(calibratedRGBColor(1, 0.5, 0), deviceRGBColor(1, 0.5, 0));
    EXPECT_EQ(calibratedWhiteColor(0.25).redF(), calibratedWhiteColor(0.25).blueF());
    // QColor's equality also compares the colour model, so an HSV red and an RGB red can differ;
    // rgb() compares the 8-bit channels alone.
    EXPECT_EQ(calibratedHSBColor(0, 1, 1).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(calibratedRGBColor(2, -1, 0.5).red(), 255) << "components are clamped";

    // The fraction is the share of the second colour: 0 gives the first one, and 3 is clamped to 1
    // and gives the second. Alpha is blended like the other channels, and an invalid colour makes
    // the result invalid.
    const QColor mid = blendedColor(QColor(Qt::black), 0.5, QColor(Qt::white));
    EXPECT_NEAR(mid.redF(), 0.5, 1e-4);
    EXPECT_EQ(blendedColor(Qt::red, 0, Qt::blue), QColor(Qt::red).toRgb());
    EXPECT_EQ(blendedColor(Qt::red, 3, Qt::blue).rgb(), QColor(Qt::blue).rgb());
    EXPECT_NEAR(blendedColor(QColor(0, 0, 0, 0), 0.5, QColor(0, 0, 0, 255)).alphaF(), 0.5, 1e-4);
    EXPECT_FALSE(blendedColor(QColor(), 0.5, Qt::red).isValid());

    struct Case {
        QColor a, b;
        bool equal;
    };
    // Colours are equal when their red, green and blue agree after rounding to 8 bits. For
    // example, 0.2 gives 51 and 0.2001 gives 51.03, which rounds to 51 too, while 30 against 31 is
    // a real difference.
    const Case cases[] = {
        {calibratedRGBColor(0.5, 0.5, 0.5), QColor(128, 128, 128), true}, // 127.5 rounds up
        {calibratedRGBColor(0.5, 0.5, 0.5), QColor(127, 127, 127), false},
        {calibratedRGBColor(0.2, 0.4, 0.6), calibratedRGBColor(0.2001, 0.4001, 0.6001), true},
        {QColor(10, 20, 30), QColor(10, 20, 31), false},
        {QColor(10, 20, 30, 255), QColor(10, 20, 30, 128), true}, // RTF keeps no alpha
        {calibratedHSBColor(0, 1, 1), QColor(Qt::red), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorsEqualInRTF(c.a, c.b), c.equal) << text8(c.a.name()) << " " << text8(c.b.name());
    }
    // Of 255, 0.3 and 0.9 fall on the half steps 76.5 and 229.5, so the first pass has rounding to
    // do and the second must find nothing left to round.
    const QColor normalized = rtfNormalizedColor(calibratedRGBColor(0.3, 0.6, 0.9));
    EXPECT_EQ(rtfNormalizedColor(normalized), normalized) << "normalising twice changes nothing";
}
