#include "platform/text/FontManager.h"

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
