// The names of the e-book table, numbered-list and bullet styles, for ePub and for Kindle (output type 2).
#include "framework/conversion/JXCSSHelper.h"

#include <gtest/gtest.h>

// Maps style numbers to names and names back to numbers through two tables, one for each
// direction. The two directions are not exact inverses, because the Kindle output knows fewer list
// and bullet styles and folds the others into the ones it has.
TEST(JXCSSHelper, StyleNamesBothWaysForEPubAndKindle)
{
    // For Kindle, numbered lists 2 to 5 all become Academic, and bullets 2 and 3 become Basic
    // while 4 stays Squares. A number outside the range, such as -1, gives Basic for tables and
    // None for lists and bullets.
    const struct {
        qint64 style;
        const char* table;
        const char* epubList;
        const char* kindleList;
        const char* epubBullets;
        const char* kindleBullets;
    } names[] = {
        {0, "Basic", "None", "None", "None", "None"},
        {1, "GrayHeader", "Basic", "Basic", "Basic", "Basic"},
        {2, "Elegant", "Chicago", "Academic", "Arrows", "Basic"},
        {3, "Ledger", "APA", "Academic", "Checkmarks", "Basic"},
        {4, "Basic", "Hierarchical", "Academic", "Squares", "Squares"},
        {5, "Basic", "Academic", "Academic", "None", "None"},
        {-1, "Basic", "None", "None", "None", "None"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(JXCSSHelper::nameOfTableStyle(n.style), QLatin1String(n.table)) << n.style;
        EXPECT_EQ(JXCSSHelper::nameOfNumberedListStyle_outputType(n.style, 1), QLatin1String(n.epubList)) << n.style;
        EXPECT_EQ(JXCSSHelper::nameOfNumberedListStyle_outputType(n.style, 2), QLatin1String(n.kindleList)) << n.style;
        // Output type 0 gives the full set of bullet names, so only type 2 narrows it.
        EXPECT_EQ(JXCSSHelper::nameOfBulletsStyle_outputType(n.style, 0), QLatin1String(n.epubBullets)) << n.style;
        EXPECT_EQ(JXCSSHelper::nameOfBulletsStyle_outputType(n.style, 2), QLatin1String(n.kindleBullets)) << n.style;
    }

    // Names read in any letter case; what names nothing reads 0.
    const struct {
        const char* name;
        qint64 table, epubList, kindleList, epubBullets, kindleBullets;
    } values[] = {
        {"ELEGANT", 2, 0, 0, 0, 0},
        {"grayHeader", 1, 0, 0, 0, 0},
        {"Chicago", 0, 2, 5, 0, 0},
        {"apa", 0, 3, 5, 0, 0},
        {"Hierarchical", 0, 4, 5, 0, 0},
        {"academic", 0, 5, 5, 0, 0},
        {"BASIC", 0, 1, 1, 1, 1},
        {"Checkmarks", 0, 0, 0, 3, 1},
        {"arrows", 0, 0, 0, 2, 1},
        {"Squares", 0, 0, 0, 4, 4},
        {"Zebra", 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0},
    };
    // For Kindle a folded name reads as the style it becomes: "Chicago" is 2 for ePub but 5,
    // Academic, for Kindle, and "arrows" is 2 or 1. As a table name "BASIC" reads 0, the same as
    // an unknown name.
    for (const auto& v : values) {
        const QString name = QString::fromLatin1(v.name);
        EXPECT_EQ(JXCSSHelper::tableStyleForName(name), v.table) << v.name;
        EXPECT_EQ(JXCSSHelper::numberedListStyleForName_outputType(name, 1), v.epubList) << v.name;
        EXPECT_EQ(JXCSSHelper::numberedListStyleForName_outputType(name, 2), v.kindleList) << v.name;
        EXPECT_EQ(JXCSSHelper::bulletsStyleForName_outputType(name, 1), v.epubBullets) << v.name;
        EXPECT_EQ(JXCSSHelper::bulletsStyleForName_outputType(name, 2), v.kindleBullets) << v.name;
    }
}
