/*
 * Holds FontManager to the fonts installed on the machine, so the expected names need DejaVu,
 * Liberation and Nimbus families to be present. The first test takes one upright face to italic
 * and back, then compares the members of two families that differ in width. The second collects
 * fontconfig's monospaced families through fc-list, asks isFixedPitch about each, and then follows
 * how a fixed-pitch family is chosen from a list of candidates.
 */
#include "platform/text/FontManager.h"
#include "support/ExternalTool.h"

#include <gtest/gtest.h>

using namespace platform;

// Oblique faces count as italic, and faces of another width that share a family's name are not its members.
TEST(FontFaces, ObliqueFacesAndWidths)
{
    const QFont sans = *FontManager::fontWithName(QStringLiteral("DejaVu Sans"), 12);
    const QFont oblique = FontManager::convertFontToHaveTrait(sans, ItalicFontMask);
    EXPECT_TRUE(oblique.italic());
    EXPECT_EQ(FontManager::postScriptName(oblique), QStringLiteral("DejaVuSans-Oblique"));
    EXPECT_FALSE(FontManager::convertFontToNotHaveTrait(oblique, ItalicFontMask).italic());

    // The masked trait prints as 1 for an italic or oblique face and as 0 for the rest. Comparing
    // whole lists fixes the order too: lighter faces first, and upright before oblique at the same
    // weight.
    QStringList names;
    for (const FontFace& face : FontManager::availableMembersOfFontFamily(QStringLiteral("DejaVu Sans")))
        names.append(face.postScriptName + u'/' + face.faceName + u'/' + QString::number(face.traits & ItalicFontMask));
    EXPECT_EQ(names,
        QStringList({"DejaVuSans-ExtraLight/ExtraLight/0", "DejaVuSans/Book/0", "DejaVuSans-Oblique/Oblique/1",
            "DejaVuSans-Bold/Bold/0", "DejaVuSans-BoldOblique/Bold Oblique/1"}));
    QStringList condensed;
    for (const FontFace& face : FontManager::availableMembersOfFontFamily(QStringLiteral("DejaVu Sans Condensed")))
        condensed.append(face.postScriptName);
    EXPECT_EQ(condensed,
        QStringList({"DejaVuSansCondensed", "DejaVuSansCondensed-Oblique", "DejaVuSansCondensed-Bold",
            "DejaVuSansCondensed-BoldOblique"}));
}

// Fixed pitch is the face's: every monospaced Latin family the machine has (whatever fontconfig's spacing says
// of each face, which Qt's own answer follows) is fixed pitch, the proportional ones are not, and the default
// fixed-pitch font is the first candidate that passes.
TEST(FontFaces, FixedPitchIsDecidedByTheFace)
{
    REQUIRE_TOOL("fc-list");
    const auto listed = testtools::runTool(
        QStringLiteral("fc-list"), {QStringLiteral(":spacing=mono:lang=en"), QStringLiteral("family")});
    // An empty list would let the loop over the families pass without checking anything, so a
    // failed run of the tool ends the test here.
    ASSERT_EQ(listed.exitCode, 0);
    QStringList monospaced;
    // A line can hold several names of one family separated by commas, and only the first is kept:
    // "A,B" gives "A". Lines that differ after the comma then yield equal names, hence the removal
    // of duplicates.
    for (const QString& line : QString::fromUtf8(listed.standardOutput).split(u'\n', Qt::SkipEmptyParts))
        monospaced.append(line.section(u',', 0, 0).trimmed());
    monospaced.removeDuplicates();
    EXPECT_TRUE(monospaced.contains(QStringLiteral("DejaVu Sans Mono"))) << "fonts-dejavu is installed";
    for (const QString& family : monospaced) {
        for (const bool bold : {false, true})
            EXPECT_TRUE(FontManager::isFixedPitch(QFont(family, 12, bold ? QFont::Bold : QFont::Normal)))
                << family.toStdString() << (bold ? " bold" : "");
    }
    for (const char* family : {"Courier", "Nimbus Mono PS", "Liberation Mono", "monospace"})
        EXPECT_TRUE(FontManager::isFixedPitch(QFont(QString::fromLatin1(family), 12))) << family;
    for (const char* family : {"Helvetica", "DejaVu Sans", "DejaVu Serif", "Liberation Sans", "Nimbus Roman"})
        EXPECT_FALSE(FontManager::isFixedPitch(QFont(QString::fromLatin1(family), 12))) << family;

    // Helvetica is proportional and the imaginary family does not exist, so both are passed over.
    // DejaVu Sans Mono would pass as well, but Courier comes before it.
    EXPECT_EQ(
        FontManager::firstFixedPitchFamily({"Helvetica", "Plumener Imaginary Mono", "Courier", "DejaVu Sans Mono"}),
        QStringLiteral("Courier"));
    EXPECT_EQ(FontManager::firstFixedPitchFamily({"Helvetica", "Times"}), QString());
    const QString chosen = FontManager::firstFixedPitchFamily(FontManager::defaultFixedPitchFamilyCandidates());
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(FontManager::familyName(FontManager::userFixedPitchFont()), chosen);
}
