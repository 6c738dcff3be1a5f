/*
 * Checks two stores of colors. A ColorList keeps colors under ordered keys and can be published by
 * name in a list shared by the whole process; a NamedColorCatalog is filled from a property list
 * and answers by name and by light or dark appearance. The shared list and the appearance test are
 * static state, so the tests that change them put them back before ending.
 */
#include "platform/appkit/ColorList.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/PropertyList.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ColorList;
using platform::NamedColorCatalog;

TEST(ColorList, KeysKeepTheirOrder)
{
    ColorList list(QStringLiteral("Mine"));
    list.setColorForKey(QStringLiteral("B"), Qt::blue);
    list.setColorForKey(QStringLiteral("A"), Qt::red);
    list.setColorForKey(QStringLiteral("B"), Qt::green); // replaced in place
    list.insertColor(Qt::black, QStringLiteral("C"), 0);
    // A is already present, so it is moved rather than doubled, and an index past the end means
    // last. The keys go from B, A to C, B, A with the insertion above, and stay so here.
    list.insertColor(Qt::white, QStringLiteral("A"), 99); // moved to the end
    EXPECT_EQ(list.allKeys(), QStringList({"C", "B", "A"}));
    EXPECT_EQ(list.colorWithKey(QStringLiteral("B")), QColor(Qt::green));
    EXPECT_EQ(list.colorWithKey(QStringLiteral("A")), QColor(Qt::white));
    // An unknown key gives an invalid color rather than a default one.
    EXPECT_FALSE(list.colorWithKey(QStringLiteral("Z")).isValid());
    list.removeColorWithKey(QStringLiteral("C"));
    EXPECT_EQ(list.allKeys(), QStringList({"B", "A"}));
}

TEST(ColorList, AvailableListsByName)
{
    // Same name but two objects, so the comparisons below tell by pointer which one is published.
    auto first = std::make_shared<ColorList>(QStringLiteral("Test List"));
    auto second = std::make_shared<ColorList>(QStringLiteral("Test List"));
    ColorList::makeAvailable(first);
    EXPECT_EQ(ColorList::colorListNamed(QStringLiteral("Test List")), first);
    ColorList::makeAvailable(second); // replaces the list of that name
    EXPECT_EQ(ColorList::colorListNamed(QStringLiteral("Test List")), second);
    EXPECT_EQ(ColorList::availableColorLists().count(second), 1);
    EXPECT_EQ(ColorList::availableColorLists().count(first), 0);
    ColorList::removeAvailableColorListNamed(QStringLiteral("Test List"));
    EXPECT_EQ(ColorList::colorListNamed(QStringLiteral("Test List")), nullptr);
}

TEST(NamedColorCatalog, ReadsLightAndDarkVariantsFromAPropertyList)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("NamedColors.plist"));
    // An entry is either a string of components split by spaces or a dictionary with Light and
    // Dark strings. Three components mean an opaque color; a fourth is the alpha. The last two
    // entries fit neither form: they are left out, and the file still loads.
    const QVariantMap entries {
        {QStringLiteral("Both"), QStringLiteral("1 0 0 1")},
        {QStringLiteral("Varied"),
            QVariantMap {{QStringLiteral("Light"), QStringLiteral("1 1 1")},
                {QStringLiteral("Dark"), QStringLiteral("0 0 0 0.5")}}},
        {QStringLiteral("LightOnly"), QVariantMap {{QStringLiteral("Light"), QStringLiteral("0 1 0 1")}}},
        {QStringLiteral("Broken"), QStringLiteral("red")},
        {QStringLiteral("Number"), 3},
    };
    ASSERT_TRUE(platform::writePropertyListFile(entries, path));

    NamedColorCatalog catalog;
    ASSERT_TRUE(catalog.addColorsFromFile(path));
    EXPECT_EQ(catalog.colorNamed(QStringLiteral("Both"), false), QColor(Qt::red));
    EXPECT_EQ(catalog.colorNamed(QStringLiteral("Both"), true), QColor(Qt::red));
    EXPECT_EQ(catalog.colorNamed(QStringLiteral("Varied"), false), QColor(Qt::white));
    EXPECT_EQ(catalog.colorNamed(QStringLiteral("Varied"), true), QColor::fromRgbF(0, 0, 0, 0.5));
    // With no Dark variant, the dark lookup falls back to the light color.
    EXPECT_EQ(catalog.colorNamed(QStringLiteral("LightOnly"), true), QColor(Qt::green));
    EXPECT_FALSE(catalog.contains(QStringLiteral("Broken")));
    EXPECT_FALSE(catalog.contains(QStringLiteral("Number")));
    EXPECT_FALSE(catalog.colorNamed(QStringLiteral("Missing"), false).isValid());

    // The lookup without an appearance argument asks this function, so it must now give the Dark
    // variant.
    NamedColorCatalog::setDarkAppearanceTest([] { return true; });
    EXPECT_EQ(catalog.colorNamed(QStringLiteral("Varied")), QColor::fromRgbF(0, 0, 0, 0.5));
    // The function is shared by all catalogs; left in place, it would turn later lookups dark.
    NamedColorCatalog::setDarkAppearanceTest(nullptr);

    platform::Error error;
    EXPECT_FALSE(catalog.addColorsFromFile(folder.filePath(QStringLiteral("none.plist")), &error));
    // Overwrites the file with a valid property list whose root is an array, not a dictionary: it
    // can be read but is reported as corrupt.
    ASSERT_TRUE(platform::writePropertyListFile(QVariantList {1, 2}, path));
    EXPECT_FALSE(catalog.addColorsFromFile(path, &error));
    EXPECT_EQ(error.code, platform::FileReadCorruptFileError);
}
