/*
 * Checks how fonts are chosen by name, trait, text and width, which families the lists and pop-up
 * buttons offer, and how tab stops, text lists and the RTF form of a paragraph style compare.
 * Expected fonts mostly come from FontManager itself, through named() or the user's font, so few
 * values are tied to one machine, though the DejaVu and Liberation families must be installed. The
 * user's font is state shared by the whole process: one test replaces it and has to put it back
 * before it ends.
 */
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXParagraphStyleRTFAdditions.h"
#include "framework/foundation/JXPopUpButtonFontAdditions.h"
#include "platform/text/FontManager.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace JXFontAdditions;
namespace FontManager = platform::FontManager;

namespace {
QFont named(const char* name, double size)
{
    // A missing font becomes a default QFont, so an absent family shows up as a failed comparison
    // and not as access to an empty optional.
    const auto font = FontManager::fontWithName(QString::fromLatin1(name), size);
    return font ? *font : QFont();
}
} // namespace

TEST(JXFontAdditions, FontsThatAreNeverMissing)
{
    // Without a font the user's font stands in; a font that is given comes back unchanged, size
    // included.
    EXPECT_EQ(nonNilFontFromFont(std::nullopt), FontManager::userFont());
    EXPECT_EQ(nonNilFontFromFont(named("DejaVu Serif", 9)), named("DejaVu Serif", 9));
    // The fallback keeps the requested size of 15.
    EXPECT_EQ(nonNilFontWithName_size(QStringLiteral("No Such Font Here"), 15), FontManager::userFont(15));
    EXPECT_EQ(nonNilFontWithName_size(QStringLiteral("DejaVuSans-Bold"), 15), named("DejaVuSans-Bold", 15));

    // The entries are tried in order. The first has no name, the second names a font that is not
    // installed, and the third is taken. The fourth is available too but comes later, so DejaVu
    // Sans at 20 points must not win.
    const QVariantList info = {QVariantMap {{"Size", 14}}, QVariantMap {{"Name", "No Such Font"}, {"Size", 9}},
        QVariantMap {{"Name", "DejaVu Serif"}}, QVariantMap {{"Name", "DejaVu Sans"}, {"Size", 20}}};
    const QFont first = firstAvailableFontForFontInfo(info);
    EXPECT_EQ(FontManager::familyName(first), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(first.pointSizeF(), 12.0); // no "Size": the default size
    EXPECT_EQ(firstAvailableFontForFontInfo({}), FontManager::userFont());
    EXPECT_EQ(
        firstAvailableFont_size({"No Such Font", "Liberation Mono", "DejaVu Sans"}, 10), named("Liberation Mono", 10));
    // When no name matches, the user's font comes back at its default size and not at the 10
    // points asked for, unlike nonNilFontWithName_size above.
    EXPECT_EQ(firstAvailableFont_size({"No Such Font"}, 10), FontManager::userFont());

    // Size 0 selects the default of 12 points.
    const QFont korean = koreanFontOfSize(0);
    EXPECT_EQ(korean.pointSizeF(), 12.0);
    // The system font is expected only where AppleGothic is not installed; elsewhere the size
    // alone is checked.
    if (!FontManager::fontWithName(QStringLiteral("AppleGothic"), 12))
        EXPECT_EQ(korean, FontManager::systemFont(12));
}

TEST(JXFontAdditions, FamilyLists)
{
    struct Case {
        QStringList families;
        bool courierExists;
        QStringList expected;
    };
    // Courier goes before Courier New in the first row but directly before Courier Final Draft in
    // the second, after Courier New. The list stays as it is when Courier does not exist or when
    // no family in it begins with that name.
    const Case cases[] = {
        {{"Arial", "Courier New", "Times"}, true, {"Arial", "Courier", "Courier New", "Times"}},
        {{"Courier New", "Courier Final Draft"}, true, {"Courier New", "Courier", "Courier Final Draft"}},
        {{"Arial", "Courier New"}, false, {"Arial", "Courier New"}},
        {{"Arial", "Times"}, true, {"Arial", "Times"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fontFamiliesAddingCourier(c.families, c.courierExists), c.expected)
            << c.families.join(',').toStdString();

    const QStringList& families = availableFontsList();
    ASSERT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
    // The loop below reads both lists with the same index, so a difference in length has to end
    // the test here.
    ASSERT_EQ(availableFontsListAsMenuItems().size(), families.size());
    for (qsizetype i = 0; i < families.size(); ++i) {
        EXPECT_EQ(availableFontsListAsMenuItems().at(i).title, families.at(i));
        EXPECT_EQ(availableFontsListAsMenuItems().at(i).minimumLineHeight, 22.0);
    }
    const QStringList& popUpFamilies = JXPopUpButtonFontAdditions::availableFontsList();
    EXPECT_TRUE(popUpFamilies.contains(QStringLiteral("Courier"))); // an alias of an installed face here
    // The order ignores letter case. The comparison must be strict, as std::is_sorted requires, so
    // names differing only in case may stand side by side.
    EXPECT_TRUE(std::is_sorted(popUpFamilies.cbegin(), popUpFamilies.cend(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
}

TEST(JXFontAdditions, TraitsSubstitutesAndSmallCapitals)
{
    const QFont sans = named("DejaVu Sans", 12);
    EXPECT_TRUE(hasBoldVariant(sans));
    EXPECT_TRUE(hasItalicVariant(sans));
    // This font may be absent, in which case its two checks are skipped.
    if (const auto chancery = FontManager::fontWithName(QStringLiteral("Z003"), 12)) {
        EXPECT_FALSE(hasBoldVariant(*chancery)); // one medium italic face
        // The only face is the italic one itself, so the font's own trait counts as a variant.
        EXPECT_TRUE(hasItalicVariant(*chancery));
    }

    const QFont serif = named("Liberation Serif", 14);
    // Empty text and text that the preferred font can draw both return that font unchanged.
    EXPECT_EQ(fontForText_preferredFont(QString(), serif), serif);
    EXPECT_EQ(fontForText_preferredFont(QStringLiteral("Abc"), serif), serif);
    // Liberation Serif has no double contour integral; a font that has it draws it instead.
    const QString integral = QStringLiteral("\u2230");
    // If the preferred font had this character, no substitute would be looked for and the checks
    // below would prove nothing.
    ASSERT_FALSE(QRawFont::fromFont(serif).supportsCharacter(integral.at(0)));
    const QFont substitute = fontForText_preferredFont(integral, serif);
    EXPECT_NE(substitute.family(), serif.family());
    EXPECT_TRUE(QRawFont::fromFont(substitute).supportsCharacter(integral.at(0)));
    // The substitute changes the family but takes over the size of the preferred font.
    EXPECT_EQ(substitute.pointSizeF(), 14.0);

    // Adding and removing small capitals must leave the size at 14, and removing them from a font
    // that has none changes nothing.
    const QFont small = smallCapsFont(serif);
    EXPECT_TRUE(isSmallCaps(small));
    EXPECT_FALSE(isSmallCaps(serif));
    EXPECT_FALSE(isSmallCaps(fontByRemovingSmallCaps(small)));
    EXPECT_EQ(fontByRemovingSmallCaps(small).pointSizeF(), 14.0);
    EXPECT_EQ(fontByRemovingSmallCaps(serif), serif);
}

TEST(JXFontAdditions, ShrinkingToFit)
{
    const QFont font = named("DejaVu Sans", 12);
    const QStringList strings = {"Short", "A much longer title", "Middle one"};
    // The widest string measured at 13 points gives a width that 13 fits exactly and 14 exceeds.
    // It also shows that a width equal to the limit counts as fitting.
    const double widthAt13 = QFontMetricsF(FontManager::convertFontToSize(font, 13)).horizontalAdvance(strings.at(1));
    struct Case {
        double width;
        double maximum;
        double minimum;
        double size;
    };
    // Sizes go down from the maximum in steps of one point. From 14.5 with a minimum of 10 they
    // run 14.5, 13.5, 12.5, 11.5, 10.5, 9.5, and the last is returned because it is no longer
    // above 10. The result can thus lie less than one point below the minimum.
    const Case cases[] = {
        {1.0, 14, 10, 10}, // fits nowhere: the minimum
        {10000, 14, 10, 14}, {widthAt13, 14, 10, 13}, {1.0, 12, 14, 12}, // minimum above maximum: the maximum at once
        {1.0, 14.5, 10, 9.5}, // the first size of the sequence not above the minimum
    };
    for (const Case& c : cases) {
        const QFont shrunk = fontShrunkToFitStringValues_inWidth_maxFontSize_minumFontSize(
            font, strings, c.width, c.maximum, c.minimum);
        EXPECT_EQ(shrunk.pointSizeF(), c.size) << c.width << " " << c.maximum << " " << c.minimum;
        EXPECT_EQ(FontManager::familyName(shrunk), QStringLiteral("DejaVu Sans"));
    }
    // With no strings nothing can be too wide, so the maximum is returned even for a width of 1.
    EXPECT_EQ(fontShrunkToFitStringValues_inWidth_maxFontSize_minumFontSize(font, {}, 1, 14, 10).pointSizeF(), 14.0);
}

TEST(JXPopUpButtonFontAdditions, FamiliesAndFaces)
{
    using namespace JXPopUpButtonFontAdditions;
    QComboBox popUp;
    populateWithAvailableFonts(popUp);
    ASSERT_EQ(popUp.count(), JXFontAdditions::availableFontsList().size());
    // The entry is found by family; the size of 30 has no influence.
    const int sansIndex = indexOfFont(popUp, named("DejaVu Sans", 30));
    ASSERT_GE(sansIndex, 0);
    EXPECT_EQ(popUp.itemText(sansIndex), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(
        FontManager::familyName(popUp.itemData(sansIndex, Qt::FontRole).value<QFont>()), QStringLiteral("DejaVu Sans"));

    selectFont(popUp, named("DejaVu Serif", 9));
    EXPECT_EQ(popUp.currentText(), QStringLiteral("DejaVu Serif"));
    // The item shows the family with a space, whereas the selected font name is the one without.
    EXPECT_EQ(selectedFontName(popUp), QStringLiteral("DejaVuSerif"));
    // A family the pop-up lacks leaves the selection alone; the system font stands for the user's font.
    QComboBox few;
    few.addItems({"DejaVu Serif", "Liberation Sans"});
    // Starting from a known index makes an unchanged selection visible.
    few.setCurrentIndex(0);
    selectFont(few, named("Liberation Mono", 12));
    EXPECT_EQ(few.currentIndex(), 0);
    // The user's font is shared by the process, so it is saved here. The checks up to the
    // restoring call are EXPECTs, which do not leave the test on failure, so that call is reached.
    const QFont userFont = FontManager::userFont();
    FontManager::setUserFont(named("Liberation Sans", 12));
    selectFont(few, FontManager::systemFont());
    EXPECT_EQ(few.currentText(), QStringLiteral("Liberation Sans"));
    FontManager::setUserFont(userFont);

    // Filling the same pop-up again replaces its items; otherwise the count would be the sum of
    // both lists.
    populateWithAvailableFontNames(popUp);
    EXPECT_EQ(popUp.count(), JXPopUpButtonFontAdditions::availableFontsList().size());

    populateWithAvailableTypefacesForFontFamily(popUp, QStringLiteral("DejaVu Sans"));
    ASSERT_GE(popUp.count(), 4);
    // Bold is set as a trait and not through a face name, so the typeface has to be found by
    // matching traits.
    QFont bold = named("DejaVu Sans", 12);
    bold.setBold(true);
    const int boldIndex = indexOfTypefaceForFont(popUp, bold);
    ASSERT_GE(boldIndex, 0);
    EXPECT_EQ(popUp.itemText(boldIndex), QStringLiteral("Bold"));
    // The item text is the face alone, while the first element of its data list holds the full
    // font name.
    EXPECT_EQ(popUp.itemData(boldIndex).toList().value(0).toString(), QStringLiteral("DejaVuSans-Bold"));
    selectTypefaceOfFont(popUp, bold);
    EXPECT_EQ(popUp.currentIndex(), boldIndex);
}

TEST(JXParagraphStyleRTFAdditions, ListsTabsAndTheRTFForm)
{
    using namespace JXParagraphStyleRTFAdditions;
    using platform::ParagraphStyle;
    using platform::TextAlignment;
    using platform::TextList;
    using platform::TextTab;

    // A new style already has default tab stops, the last at 12 * 28 = 336, so an empty list has
    // to be set explicitly to get the location 0.
    ParagraphStyle noStops;
    noStops.setTabStops({});
    EXPECT_TRUE(hasTabStopsEqualToTabStops(noStops, {}));
    EXPECT_EQ(lastTabStopLocation(noStops), 0.0);
    EXPECT_EQ(lastTabStopLocation(ParagraphStyle()), 12 * 28.0);
    ParagraphStyle stops;
    stops.setTabStops({TextTab(TextAlignment::Left, 36), TextTab(TextAlignment::Left, 72)});
    EXPECT_TRUE(
        hasTabStopsEqualToTabStops(stops, {TextTab(TextAlignment::Left, 36), TextTab(TextAlignment::Left, 72)}));
    // Location, alignment and number of stops each make a difference: 72.5 against 72, right
    // against left, one stop against two.
    EXPECT_FALSE(
        hasTabStopsEqualToTabStops(stops, {TextTab(TextAlignment::Left, 36), TextTab(TextAlignment::Left, 72.5)}));
    EXPECT_FALSE(
        hasTabStopsEqualToTabStops(stops, {TextTab(TextAlignment::Left, 36), TextTab(TextAlignment::Right, 72)}));
    EXPECT_FALSE(hasTabStopsEqualToTabStops(stops, {TextTab(TextAlignment::Left, 36)}));
    EXPECT_FALSE(hasTabStopsEqualToTabStops(noStops, {TextTab(TextAlignment::Left, 36)}));

    ParagraphStyle listed;
    listed.setTextLists({std::make_shared<TextList>(QStringLiteral("{decimal}."), TextList::PrependEnclosingMarker)});
    // Text lists are compared by content, not by pointer: a separate object with the same format
    // and options is equal, while the same format with other options is not.
    EXPECT_TRUE(hasTextListsEqualtoTextLists(ParagraphStyle(), {}));
    EXPECT_TRUE(hasTextListsEqualtoTextLists(
        listed, {std::make_shared<TextList>(QStringLiteral("{decimal}."), TextList::PrependEnclosingMarker)}));
    EXPECT_FALSE(hasTextListsEqualtoTextLists(listed, {std::make_shared<TextList>(QStringLiteral("{decimal}."))}));
    EXPECT_FALSE(hasTextListsEqualtoTextLists(listed, {std::make_shared<TextList>(QStringLiteral("{disc}"), 1)}));
    EXPECT_FALSE(hasTextListsEqualtoTextLists(listed, {}));

    ParagraphStyle style = stops;
    style.setAlignment(TextAlignment::Center);
    style.setFirstLineHeadIndent(36);
    style.setHeadIndent(18);
    style.setParagraphSpacing(6);
    style.setTextLists(listed.textLists());
    // The normalized style must keep the alignment, indents, spacing, tab stops and list contents
    // set above.
    const ParagraphStyle normalized = RTFNormalizedParagraphStyle(style);
    EXPECT_EQ(normalized.alignment(), TextAlignment::Center);
    EXPECT_EQ(normalized.firstLineHeadIndent(), 36.0);
    EXPECT_EQ(normalized.headIndent(), 18.0);
    EXPECT_EQ(normalized.paragraphSpacing(), 6.0);
    EXPECT_TRUE(hasTabStopsEqualToTabStops(normalized, style.tabStops()));
    EXPECT_TRUE(hasTextListsEqualtoTextLists(normalized, style.textLists()));
    // This compares the shared pointers, where the check before it compared the contents.
    EXPECT_NE(normalized.textLists().value(0), style.textLists().value(0)); // a new list object
}
