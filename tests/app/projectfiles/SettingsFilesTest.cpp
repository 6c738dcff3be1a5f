// The favourites file and the project preferences file: what is written only when there is something to
// write, what reading drops, and both forms of the preferences.

#include "ProjectFilesTestSupport.h"

#include "app/projectfiles/PLMProjectPreferences.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "platform/text/FontManager.h"

#include "framework/PackageRTFCodecScope.h"

using namespace projectfilestest;

// Both read helpers put literal bytes into a file and hand its path to the generator, so the tests
// go through the same path-based readers as the round trips do.
class SettingsFiles : public ProjectFilesTest {
protected:
    static QVariantMap recent(const QString& uuid, const QDateTime& date)
    {
        return {{u"BinderUUID"_qs, uuid}, {u"Date"_qs, date}};
    }
    static QVariantMap popular(const QString& uuid, quint64 used, const QDateTime& date)
    {
        return {{u"BinderUUID"_qs, uuid}, {u"Used"_qs, used}, {u"Date"_qs, date}};
    }

    // The result has three outcomes to tell apart: no value for a file that is refused, an empty
    // map for a valid file with nothing in it, and a map of lists.
    std::optional<QVariantMap> readFavorites(const QByteArray& xml)
    {
        const QString path = pathFor(u"favorites.xml"_qs);
        QFile file(path);
        // The same file name serves all cases of a table, so the content of the previous case has
        // to go. EXPECT is used because a fatal gtest assertion needs a function that returns
        // void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        // Closing flushes the buffered bytes; the generator opens the path on its own and would
        // otherwise find a short or empty file.
        file.close();
        return generator.favoritesInfoAtPath(path);
    }

    // There is no optional here, unlike for favourites: input that can't be read shows up as
    // preferences whose isEmpty() holds.
    PLMProjectPreferences readPreferences(const QByteArray& xml)
    {
        const QString path = pathFor(u"projectpreferences.xml"_qs);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(xml);
        file.close();
        return generator.projectPreferencesAtPath(path);
    }

    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    // These are local times without an offset, while the expected XML spells them with +0200. The
    // comparisons therefore hold only where local time is two hours ahead of UTC in May 2024.
    const QDateTime may1 {QDate(2024, 5, 1), QTime(14, 3, 22)};
    const QDateTime may2 {QDate(2024, 5, 2), QTime(9, 0, 0)};
};

TEST_F(SettingsFiles, FavouritesKeepTheirListsAndEntryOrder)
{
    REQUIRE_TOOL("xmllint");
    // MoveTo has an empty Recent beside a filled Popular, so it must lose one list. Unused has
    // nothing but empty lists, so its whole element must go.
    const QVariantMap favorites {
        {u"Append"_qs, QVariantMap {{u"Recent"_qs, QVariantList {recent(u"B"_qs, may2), recent(u"A"_qs, may1)}}}},
        {u"MoveTo"_qs,
            QVariantMap {{u"Recent"_qs, QVariantList {}},
                {u"Popular"_qs, QVariantList {popular(u"C"_qs, 7, may1), popular(u"A"_qs, 2, may2)}}}},
        {u"Unused"_qs, QVariantMap {{u"Recent"_qs, QVariantList {}}, {u"Popular"_qs, QVariantList {}}}},
    };
    const QByteArray data = generator.XMLDataFromFavorites(favorites);
    EXPECT_TRUE(validatesAgainst(data, u"Favorites.rng"_qs));
    // A QVariantMap iterates by key, which puts Append before MoveTo. Inside a list the given
    // order stays: B comes before A although its date is later, and C before A although its date
    // is earlier.
    EXPECT_EQ(data,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Favorites Version=\"1.0\">\n"
        "    <Append>\n        <Recent>\n"
        "            <UUID Date=\"2024-05-02 09:00:00 +0200\">B</UUID>\n"
        "            <UUID Date=\"2024-05-01 14:03:22 +0200\">A</UUID>\n"
        "        </Recent>\n    </Append>\n"
        "    <MoveTo>\n        <Popular>\n"
        "            <UUID Used=\"7\" Date=\"2024-05-01 14:03:22 +0200\">C</UUID>\n"
        "            <UUID Used=\"2\" Date=\"2024-05-02 09:00:00 +0200\">A</UUID>\n"
        "        </Popular>\n    </MoveTo>\n</Favorites>\n");

    const QString path = pathFor(u"Settings/favorites.xml"_qs);
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(generator.saveFavoritesInfo_toPath(favorites, path));
    const std::optional<QVariantMap> back = generator.favoritesInfoAtPath(path);
    // Fatal, because the optional is dereferenced below and that is undefined when it is empty.
    ASSERT_TRUE(back);
    // What was not written can't come back, so the expectation is the input without Unused and
    // with MoveTo reduced to Popular. A key holding an empty list would not equal a key that is
    // absent.
    QVariantMap expected = favorites;
    expected.remove(u"Unused"_qs);
    expected[u"MoveTo"_qs] = QVariantMap {{u"Popular"_qs, favorites[u"MoveTo"_qs].toMap()[u"Popular"_qs]}};
    EXPECT_EQ(*back, expected);
}

TEST_F(SettingsFiles, FavouritesReadingEdgeCases)
{
    struct Case {
        const char* name;
        QByteArray xml;
        std::optional<QVariantMap> expected;
    };
    const QString d = u"2024-05-01 14:03:22 +0200"_qs;
    // In the case of dropped entries, A has no date, the next element no text and C no count. That
    // empties Popular, D without a date empties Append, and just B under MoveTo remains. The
    // foreign root differs from the accepted name by one letter.
    const QList<Case> cases = {
        {"no lists", "<Favorites Version=\"1.0\"/>", QVariantMap()},
        {"foreign root", "<Favourites><MoveTo><Recent><UUID Date=\"x\">A</UUID></Recent></MoveTo></Favourites>",
            std::nullopt},
        {"not XML", "plain text, no markup", std::nullopt},
        {"entries without date, text or count dropped",
            "<Favorites><MoveTo><Recent><UUID>A</UUID><UUID Date=\"2024-05-01 14:03:22 +0200\"/>"
            "<UUID Date=\"2024-05-01 14:03:22 +0200\">B</UUID></Recent>"
            "<Popular><UUID Date=\"2024-05-01 14:03:22 +0200\">C</UUID></Popular></MoveTo>"
            "<Append><Recent><UUID>D</UUID></Recent></Append><Empty/></Favorites>",
            QVariantMap {{u"MoveTo"_qs, QVariantMap {{u"Recent"_qs, QVariantList {recent(u"B"_qs, may1)}}}}}},
        {"popular alone",
            "<Favorites><Append><Popular><UUID Used=\"3\" Date=\"2024-05-01 14:03:22 +0200\">E</UUID>"
            "</Popular></Append></Favorites>",
            QVariantMap {{u"Append"_qs, QVariantMap {{u"Popular"_qs, QVariantList {popular(u"E"_qs, 3, may1)}}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Optionals are compared as a whole, so an empty map does not pass where no value is
        // expected, or the other way round.
        EXPECT_EQ(readFavorites(c.xml), c.expected);
    }
    EXPECT_FALSE(generator.favoritesInfoAtPath(pathFor(u"missing.xml"_qs)));
}

TEST_F(SettingsFiles, ProjectPreferencesInBothForms)
{
    REQUIRE_TOOL("xmllint");
    // A named local lives to the end of the test, so the codec scope covers both the saving and
    // the reading of the text attributes.
    const UsingPackageRTFCodec codec;
    // The font may not be available, so the result is optional, and the checks that concern it run
    // only when it was found.
    const std::optional<QFont> font = platform::FontManager::fontWithName(u"DejaVuSans"_qs, 11);
    platform::Attributes attributes;
    attributes.insert(u"NSFont"_qs, QVariant::fromValue(platform::FontManager::userFont()));
    PLMProjectPreferences full;
    full.overrideFormattingPreferences = true;
    full.textAttributes = attributes;
    full.useCustomFootnotesFont = true;
    full.footnotesFont = font;
    full.footnotesUseMarker = true;
    full.footnoteMarker = u"†"_qs;

    // Two different writers are used but one reader, which is not told the form and has to
    // recognise it from the file.
    for (const bool legacy : {false, true}) {
        SCOPED_TRACE(legacy ? "previous format" : "current form");
        const QString path = pathFor(legacy ? u"legacy.xml"_qs : u"current.xml"_qs);
        ASSERT_TRUE(legacy ? generator.saveLegacyProjectPreferences_toPath(full, path)
                           : generator.saveProjectPreferences_toPath(full, path));
        const QByteArray data = readBytes(path);
        EXPECT_TRUE(validatesAgainst(data, u"ProjectPreferences.rng"_qs));
        // A CDATA section is what tells the forms apart here: it must be present in the current
        // form and absent from the previous one.
        EXPECT_EQ(data.contains("<![CDATA["), !legacy);
        const PLMProjectPreferences back = generator.projectPreferencesAtPath(path);
        EXPECT_EQ(back.overrideFormattingPreferences, true);
        ASSERT_TRUE(back.textAttributes);
        EXPECT_FALSE(back.textAttributes->isEmpty());
        EXPECT_EQ(back.useCustomFootnotesFont, true);
        if (font) {
            ASSERT_TRUE(back.footnotesFont);
            EXPECT_EQ(back.footnotesFont->pointSizeF(), 11);
        }
        EXPECT_EQ(back.footnotesUseMarker, true);
        EXPECT_EQ(back.footnoteMarker, u"†"_qs);
    }
    // Both files are still on disk after the loop. The previous form writes the size with one
    // decimal, so 11 becomes 11.0.
    if (font)
        EXPECT_TRUE(readBytes(pathFor(u"legacy.xml"_qs)).contains("Size=\"11.0\""));
}

TEST_F(SettingsFiles, ProjectPreferencesEdgeCases)
{
    REQUIRE_TOOL("xmllint");
    // Written without text attributes or font: those two elements are left out, the other three always written.
    PLMProjectPreferences bare;
    const QString path = pathFor(u"bare.xml"_qs);
    ASSERT_TRUE(generator.saveProjectPreferences_toPath(bare, path));
    const QByteArray data = readBytes(path);
    EXPECT_TRUE(validatesAgainst(data, u"ProjectPreferences.rng"_qs));
    // Flags that were never assigned come out as an explicit No, and a missing marker as an
    // element without text.
    EXPECT_EQ(data,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProjectPreferences Version=\"1.0\">\n"
        "    <UseProjectPreferences>No</UseProjectPreferences>\n"
        "    <UseCustomFootnotesFont>No</UseCustomFootnotesFont>\n"
        "    <FootnoteMarker UseMarker=\"No\"/>\n</ProjectPreferences>\n");

    // The cases look at different fields, so each brings its own check instead of an expected
    // value.
    struct Case {
        const char* name;
        QByteArray xml;
        std::function<void(const PLMProjectPreferences&)> check;
    };
    // YES is accepted although the writer's own spelling is capitalised differently, and the root
    // named Any shows that the root's name is not checked, unlike for favourites.
    const QList<Case> cases = {
        {"only the override, in capitals",
            "<ProjectPreferences><UseProjectPreferences>YES</UseProjectPreferences>"
            "</ProjectPreferences>",
            [](const PLMProjectPreferences& p) {
                EXPECT_EQ(p.overrideFormattingPreferences, true);
                // One condition covers four fields: it fails as soon as one of them is set by a
                // file that doesn't mention it.
                EXPECT_FALSE(p.textAttributes || p.useCustomFootnotesFont || p.footnotesFont || p.footnoteMarker);
            }},
        {"empty marker without UseMarker", "<Any><FootnoteMarker/></Any>",
            [](const PLMProjectPreferences& p) {
                // An element that is there but empty gives a marker that is set to an empty text,
                // which differs from the unset marker of the case above.
                EXPECT_EQ(p.footnoteMarker, QString(u""_qs));
                EXPECT_EQ(p.footnotesUseMarker, false);
            }},
        {"empty text attributes", "<ProjectPreferences><TextFormatRTFData/></ProjectPreferences>",
            [](const PLMProjectPreferences& p) { EXPECT_FALSE(p.textAttributes); }},
        {"not XML", "plain text, no markup", [](const PLMProjectPreferences& p) { EXPECT_TRUE(p.isEmpty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(readPreferences(c.xml));
    }
    // A missing file ends in the same empty preferences as text that is not XML.
    EXPECT_TRUE(generator.projectPreferencesAtPath(pathFor(u"missing.xml"_qs)).isEmpty());
}
