// The output-type rules of the format editor: the panes each type lists, the flags the panes follow, the
// type pop-up's items and the changes of a format's supported types.

#include "app/compileformateditor/PLMCompileFormatOutputTypes.h"
#include "app/compileformats/PLMCompileFormatKeys.h"

#include <gtest/gtest.h>

using Types = PLMCompileFormatOutputTypes;

namespace {

// Reduces the panes to their identifiers in list order, so a comparison covers the sequence of the
// panes as well as their presence. The defaults stand for a type with no special traits and
// layouts without title affixes.
QStringList paneIds(quint64 type, Types::TypeTraits traits = {}, bool affixes = false)
{
    QStringList ids;
    for (const Types::Pane& pane : Types::paneList(type, traits, affixes))
        ids << pane.identifier;
    return ids;
}

// Builds the options map of a format that stores just these types. The order given is kept, so a
// test can pass an unsorted list such as {13, 2, 11, 12} and see that the result comes back
// sorted.
QVariantMap withSupported(std::initializer_list<int> types)
{
    QVariantList list;
    for (int type : types)
        list << qint64(type);
    return {{PLMCompileFormatSupportedFileTypes, list}};
}

// A refused change (no value) and the stored "all" (an empty array) both come out as an empty list
// here. Tests that must tell the two apart look at the optional itself.
QList<quint64> stored(const std::optional<QVariantList>& list)
{
    QList<quint64> types;
    for (const QVariant& value : list.value_or(QVariantList()))
        types << value.toULongLong();
    return types;
}

} // namespace

// Each expected list is one space-separated string, so a failure prints the whole sequence and a
// pane in the wrong place is as visible as one that is absent.
TEST(CompileFormatOutputTypes, PaneListOfEveryType)
{
    const QString common = QStringLiteral("SECTIONLAYOUTS SEPARATORS STYLES TEXTLAYOUT");
    const QString middle = QStringLiteral("TRANSFORMATIONS REPLACEMENTS STATISTICS");
    // Ten panes in all: the four common ones, the three in the middle and three of its own. Types
    // 1, 2 and 4 append one more pane to this list.
    const QString print = common + QStringLiteral(" ") + middle + QStringLiteral(" TABLES FOOTNOTES PAGESETTINGS");
    const QString mmd = common + QStringLiteral(" MMDMETADATA MMDSETTINGS");
    struct Case {
        quint64 type;
        bool fullRichText;
        QString panes;
    };
    // Type 5 appears twice because its list depends on the trait: without fullRichTextOptions it
    // ends at PAGESETTINGS, with it the RTF pane follows. Types 11 and 13 get the e-book variant
    // of the tables pane, while 12 keeps the plain TABLES.
    const Case cases[] = {
        {0, false, print},
        {1, false, print + QStringLiteral(" PDF")},
        {2, true, print + QStringLiteral(" RTF")},
        {4, true, print + QStringLiteral(" RTF")},
        {3, false, print},
        {5, false, print},
        {5, true, print + QStringLiteral(" RTF")},
        {6, true, print + QStringLiteral(" RTF")},
        {7, false, common + QStringLiteral(" PLAINTEXT ") + middle + QStringLiteral(" FOOTNOTES MMDPROCESS")},
        {8, false, common + QStringLiteral(" ") + middle + QStringLiteral(" TABLES FOOTNOTES")},
        {9, false, QStringLiteral("SCRIPTSETTINGS SEPARATORS ") + middle + QStringLiteral(" PAGESETTINGS")},
        {10, false, QStringLiteral("SEPARATORS ") + middle},
        {11, false, common + QStringLiteral(" CSS MMDSETTINGS ") + middle + QStringLiteral(" EBOOKTABLES FOOTNOTES")},
        {13, false, common + QStringLiteral(" CSS MMDSETTINGS ") + middle + QStringLiteral(" EBOOKTABLES FOOTNOTES")},
        {12, false, common + QStringLiteral(" ") + middle + QStringLiteral(" TABLES FOOTNOTES")},
        {14, false, common + QStringLiteral(" ") + middle + QStringLiteral(" TABLES FOOTNOTES")},
        {30, false, mmd + QStringLiteral(" ") + middle + QStringLiteral(" FOOTNOTES MMDPROCESS")},
        {31, false, mmd + QStringLiteral(" LATEX ") + middle + QStringLiteral(" FOOTNOTES")},
        {35, false, mmd + QStringLiteral(" LATEX ") + middle + QStringLiteral(" FOOTNOTES")},
        {32, false, mmd + QStringLiteral(" ") + middle + QStringLiteral(" FOOTNOTES")},
        {33, false, mmd + QStringLiteral(" ") + middle + QStringLiteral(" FOOTNOTES")},
        {34, false, mmd + QStringLiteral(" ") + middle + QStringLiteral(" FOOTNOTES")},
        {50, false, mmd + QStringLiteral(" ") + middle + QStringLiteral(" FOOTNOTES")},
        {51, false, mmd + QStringLiteral(" ") + middle + QStringLiteral(" FOOTNOTES")},
        {52, false, mmd + QStringLiteral(" ") + middle + QStringLiteral(" FOOTNOTES")},
    };
    for (const Case& c : cases) {
        // Adds the type number to a failure, as all cases share one expectation line.
        SCOPED_TRACE(c.type);
        Types::TypeTraits traits;
        traits.fullRichTextOptions = c.fullRichText;
        EXPECT_EQ(paneIds(c.type, traits).join(QLatin1Char(' ')), c.panes);
    }
    // Title links follow the layouts' title affixes (never for scripts); processing is not offered sandboxed.
    EXPECT_TRUE(paneIds(2, {}, true).contains(QStringLiteral("TITLELINKS")));
    // The four common panes hold indexes 0 to 3, so index 4 puts the title links directly after
    // TEXTLAYOUT and before TRANSFORMATIONS.
    EXPECT_EQ(paneIds(2, {}, true).indexOf(QStringLiteral("TITLELINKS")), 4);
    EXPECT_FALSE(paneIds(9, {}, true).contains(QStringLiteral("TITLELINKS")));
    Types::TypeTraits sandboxed;
    sandboxed.sandboxed = true;
    // Type 7 loses the processing pane in the sandbox, but type 30 has to keep it, so the trait
    // cannot simply be applied to every type that lists MMDPROCESS.
    EXPECT_FALSE(paneIds(7, sandboxed).contains(QStringLiteral("MMDPROCESS")));
    EXPECT_TRUE(paneIds(30, sandboxed).contains(QStringLiteral("MMDPROCESS")));
    // Titles of the shared panes.
    const auto titleOf = [](quint64 type, const QString& identifier, Types::TypeTraits traits = {}) {
        // A pane that is not listed gives a null string, which fails against the expected title
        // instead of passing unnoticed.
        for (const Types::Pane& pane : Types::paneList(type, traits, false)) {
            if (pane.identifier == identifier)
                return pane.title;
        }
        return QString();
    };
    // One identifier serves several types, and only the title tells the user which settings are
    // meant. Code that looks a pane up must therefore use the identifier, never the title.
    EXPECT_EQ(titleOf(11, QStringLiteral("MMDSETTINGS")), QStringLiteral("HTML Elements"));
    EXPECT_EQ(titleOf(30, QStringLiteral("MMDSETTINGS")), QStringLiteral("MultiMarkdown Options"));
    Types::TypeTraits pandoc;
    pandoc.pandocSyntax = true;
    // Type 30 takes the Pandoc title only with the pandocSyntax trait; type 50 has it without the
    // trait.
    EXPECT_EQ(titleOf(30, QStringLiteral("MMDSETTINGS"), pandoc), QStringLiteral("Pandoc Options"));
    EXPECT_EQ(titleOf(50, QStringLiteral("MMDSETTINGS")), QStringLiteral("Pandoc Options"));
    EXPECT_EQ(titleOf(30, QStringLiteral("FOOTNOTES")), QStringLiteral("Annotations"));
    EXPECT_EQ(titleOf(2, QStringLiteral("FOOTNOTES")), QStringLiteral("Footnotes & Comments"));
    EXPECT_EQ(titleOf(11, QStringLiteral("EBOOKTABLES")), QStringLiteral("Tables & Lists"));
}

// The rule has three steps: an identifier that the new list also holds stays selected, TABLES and
// EBOOKTABLES stand in for each other, and anything else falls back to the first pane of the new
// list.
TEST(CompileFormatOutputTypes, ReselectionAfterTheTypeChanged)
{
    Types::TypeTraits rich;
    rich.fullRichTextOptions = true;
    const auto rtf = Types::paneList(2, rich, false);
    const auto epub = Types::paneList(11, {}, false);
    const auto text = Types::paneList(7, {}, false);
    EXPECT_EQ(Types::reselectedPane(QStringLiteral("EBOOKTABLES"), rtf), QStringLiteral("TABLES"));
    EXPECT_EQ(Types::reselectedPane(QStringLiteral("TABLES"), epub), QStringLiteral("EBOOKTABLES"));
    // The text list has no RTF pane and no counterpart for it, so its first entry is chosen.
    EXPECT_EQ(Types::reselectedPane(QStringLiteral("RTF"), text), QStringLiteral("SECTIONLAYOUTS"));
    EXPECT_EQ(Types::reselectedPane(QStringLiteral("REPLACEMENTS"), text), QStringLiteral("REPLACEMENTS"));
    // With nothing selected before, the first pane wins. For type 10 that is SEPARATORS, as this
    // type has no section layouts pane.
    EXPECT_EQ(Types::reselectedPane(QString(), Types::paneList(10, {}, false)), QStringLiteral("SEPARATORS"));
}

TEST(CompileFormatOutputTypes, UIStateFlags)
{
    // Types 2 and 4 show what advancedCustomDocx changes: type 4 with it gains the header and
    // footer margins and the recto and verso options, and it is not isRTFOnly. Type 16 counts as a
    // web format without being isHTMLFormat, so it gets no raw markup.
    struct Case {
        quint64 type;
        bool fullRichText;
        bool advancedDocx;
        QStringList on;
    };
    // Every flag not listed must be off.
    const Case cases[] = {
        {0, false, false,
            {"isPrintOrPDFFormat", "isPrintOnly", "supportsHeaderFooterMargins", "supportsRectoVersoOptions",
                "allowsCenterIgnoresIndents", "allowsHyphenation", "supportsHeadersAndFooters",
                "supportsHeaderAndFooterFonts", "allowsNewPagePadding", "allowsStyleFlattenIndent"}},
        {2, true, false,
            {"isRTFFormat", "isRTFOnly", "canConvertTablesToImages", "allowsCenterIgnoresIndents", "allowsHyphenation",
                "supportsHeadersAndFooters", "supportsHeaderAndFooterFonts", "allowsNewPagePadding",
                "allowsStyleFlattenIndent"}},
        {4, true, true,
            {"isRTFFormat", "supportsHeaderFooterMargins", "supportsRectoVersoOptions", "canConvertTablesToImages",
                "allowsCenterIgnoresIndents", "allowsHyphenation", "supportsHeadersAndFooters",
                "supportsHeaderAndFooterFonts", "allowsNewPagePadding", "allowsStyleFlattenIndent"}},
        {7, false, false, {"isPlainTextFormat", "isTXTFormat", "supportsRawMarkup", "allowsNewPagePadding"}},
        {8, false, false,
            {"isWebFormat", "isHTMLFormat", "supportsRawMarkup", "allowsCenterIgnoresIndents", "allowsNewPagePadding",
                "allowsStyleFlattenIndent"}},
        {9, false, false,
            {"isFDXFormat", "isScriptFormat", "supportsHeadersAndFooters", "allowsNewPagePadding",
                "allowsStyleFlattenIndent"}},
        {11, false, false,
            {"isHTML5EbookFormat", "isEbookFormat", "supportsRawMarkup", "isEPUB3Format", "allowsHyphenation",
                "allowsNewPagePadding"}},
        {12, false, false,
            {"isLegacyEbookFormat", "isEbookFormat", "canConvertTablesToImages", "supportsRawMarkup",
                "allowsCenterIgnoresIndents", "allowsNewPagePadding", "allowsStyleFlattenIndent"}},
        {33, false, false, {"isMMDFormat", "isPlainTextFormat", "isMMDHTML", "supportsRawMarkup"}},
        {16, false, false,
            {"isWebFormat", "allowsCenterIgnoresIndents", "allowsNewPagePadding", "allowsStyleFlattenIndent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Types::TypeTraits traits;
        traits.fullRichTextOptions = c.fullRichText;
        traits.advancedCustomDocx = c.advancedDocx;
        const QVariantMap flags = Types::uiStateFlags(c.type, traits);
        // A flag that is off must still be in the map with a zero value. The list of set flags
        // below could not reveal an absent key, so the size is checked separately; a new flag
        // means raising this number.
        EXPECT_EQ(flags.size(), 28);
        QStringList on;
        for (auto it = flags.begin(); it != flags.end(); ++it) {
            if (it.value().toInt())
                on << it.key();
        }
        QStringList expected = c.on;
        // The map iterates in ascending key order, so the flags collected from it are already
        // sorted and only the expected ones need sorting.
        expected.sort();
        EXPECT_EQ(on, expected);
    }
}

TEST(CompileFormatOutputTypes, ChangingTheSupportedTypes)
{
    // Default tools stand for a computer that has them all; the second set clears the three flags.
    const Types::Tools all;
    Types::Tools none;
    none.multiMarkdownPDF = false;
    none.pandoc = false;
    none.multiMarkdownConverter = false;

    // Ticking the last missing type of the full list stores the empty array; a list that also holds a legacy
    // e-book type is not "all".
    QList<quint64> allButOne = Types::fullList();
    // Leaves the full list one type short, so that ticking type 7 completes it.
    allButOne.removeAll(7);
    QVariantList list;
    for (quint64 type : allButOne)
        list << qint64(type);
    const QVariantMap missingOne {{PLMCompileFormatSupportedFileTypes, list}};
    const auto ticked = Types::changedSupportedTypes(missingOne, 7, true, false, all);
    // The result must hold a value before it is read. An empty array inside it means "every type"
    // and is a valid change, unlike a result without a value, which means the change was refused.
    ASSERT_TRUE(ticked);
    EXPECT_TRUE(ticked->isEmpty());
    // The list now holds all but type 7, plus type 12. Ticking 7 gives the full list and one extra
    // type, so it must be stored in full and not collapsed to the empty array.
    list << qint64(12);
    const auto withLegacy
        = Types::changedSupportedTypes({{PLMCompileFormatSupportedFileTypes, list}}, 7, true, false, all);
    ASSERT_TRUE(withLegacy);
    EXPECT_EQ(withLegacy->size(), Types::fullList().size() + 1);

    // Alt-click clears a whole group, the legacy e-books with it; stored sorted.
    EXPECT_EQ(stored(Types::changedSupportedTypes(withSupported({13, 2, 11, 12}), 11, false, true, all)),
        QList<quint64>({2}));
    // Type 0 shares its group with type 1, so the whole-group click adds both to the stored 2.
    EXPECT_EQ(stored(Types::changedSupportedTypes(withSupported({2}), 0, true, true, all)), QList<quint64>({0, 1, 2}));
    // From "all" (empty), unticking one type lists the others.
    EXPECT_EQ(stored(Types::changedSupportedTypes({}, 0, false, false, all)).size(), Types::fullList().size() - 1);

    // The last producible type stays: clearing its group is refused.
    EXPECT_FALSE(Types::changedSupportedTypes(withSupported({0, 1}), 0, false, true, all));
    // Type 50 would still be in the list after unticking 2, but without the tools it cannot be
    // produced. It therefore does not count as a remaining type and the change is refused.
    EXPECT_FALSE(Types::changedSupportedTypes(withSupported({2, 50}), 2, false, false, none));

    // Types whose tools are missing here stay stored for computers that have them.
    EXPECT_EQ(stored(Types::changedSupportedTypes(withSupported({2, 35, 50, 51, 52}), 4, true, false, none)),
        QList<quint64>({2, 4, 35, 50, 51, 52}));
    EXPECT_EQ(Types::supportedTypesExcludingUnavailable({2, 35, 50, 52}, none), QList<quint64>({2}));
}

TEST(CompileFormatOutputTypes, TypeMenuFollowsTheSupportedTypesAndTools)
{
    // Writes a separator as -1, which no type uses, so a single list shows both the items and the
    // gaps between the groups.
    const auto typesOf = [](const QList<Types::MenuEntry>& menu) {
        QList<qint64> list;
        for (const Types::MenuEntry& entry : menu)
            list << (entry.separator ? -1 : qint64(entry.type));
        return list;
    };
    const Types::Tools all;
    Types::Tools none;
    none.multiMarkdownPDF = false;
    none.pandoc = false;
    none.multiMarkdownConverter = false;
    // Separators stand only between groups that have an item: 1 is alone, 2 and 4 belong together,
    // 13 is alone. That makes two separators, with none at the start or the end.
    EXPECT_EQ(typesOf(Types::typeMenu(withSupported({1, 2, 4, 13}), all)), QList<qint64>({1, -1, 2, 4, -1, 13}));
    // The legacy type 12 shares a group with 11, so no separator splits them, and it is offered
    // because the format names it.
    EXPECT_EQ(typesOf(Types::typeMenu(withSupported({11, 12}), all)), QList<qint64>({11, 12}));
    // Empty: everything but the legacy e-books; without the tools their types are not offered.
    const QList<qint64> full = typesOf(Types::typeMenu({}, all));
    // Six separators divide the full menu into seven groups.
    EXPECT_EQ(full.count(-1), 6);
    EXPECT_FALSE(full.contains(12));
    EXPECT_TRUE(full.contains(35));
    const QList<qint64> bare = typesOf(Types::typeMenu({}, none));
    for (qint64 type : {31, 32, 33, 34, 35, 50, 51, 52})
        EXPECT_FALSE(bare.contains(type)) << type;
    // Type 30 needs none of the tools and stays in the menu.
    EXPECT_TRUE(bare.contains(30));
    // A group emptied by the lack of tools must take its separator with it, or the menu would end
    // in a line.
    EXPECT_NE(bare.last(), -1);
    // A format of only unavailable types gets the whole menu.
    EXPECT_EQ(typesOf(Types::typeMenu(withSupported({35, 50}), none)), bare);
}
