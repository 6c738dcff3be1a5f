// The element tables of the screenplay writers and readers, derived from a script format.

#include "app/script/PLMScriptElementTables.h"

#include "platform/text/AttributeNames.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace PLMScriptElementTables;

namespace {

// count elements titled "E0".. (next on Return: the following element), and the table with count + extra
// entries, each marked by its index and coloured.
struct Format {
    ElementList elements;
    AttributesTable table;
};

Format format(int count, int extra)
{
    Format f;
    for (int i = 0; i < count; ++i)
        f.elements.append({{JXScriptElementTitleKey, QStringLiteral("E%1").arg(i)}, {JXScriptElementAllCapsKey, i == 0},
            {JXScriptElementNextElementOnReturnKey, i + 1}});
    for (int i = 0; i < count + extra; ++i)
        f.table.insert(i, {{QStringLiteral("Index"), i}, {platform::ForegroundColorAttributeName, QColor(Qt::red)}});
    return f;
}

} // namespace

TEST(ScriptElementTables, FDXElementsShortcutsReturnKeysAndGeneral)
{
    // Eight elements and ten entries: nine dictionaries, shortcuts 1 to 8 and then "General" with "0".
    Format eight = format(8, 2);
    const QList<QVariantMap> list = FDXScriptElementsIncludingColors(eight.elements, eight.table, false);
    ASSERT_EQ(list.size(), 9);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(list[i].value("FDXShortcut").toString(), QString::number(i + 1));
        EXPECT_EQ(list[i].value("FDXElementType").toString(), QStringLiteral("E%1").arg(i));
        EXPECT_EQ(list[i].value("Index").toInt(), i);
        EXPECT_FALSE(list[i].contains(platform::ForegroundColorAttributeName));
    }
    EXPECT_TRUE(list[0].value("FDXAllCaps").toBool());
    EXPECT_FALSE(list[1].value("FDXAllCaps").toBool());
    EXPECT_EQ(list[0].value("FDXReturnKey").toString(), QStringLiteral("E1"));
    // The last element's next element is past the list: "Action".
    EXPECT_EQ(list[7].value("FDXReturnKey").toString(), QStringLiteral("Action"));
    EXPECT_EQ(list[8].value("FDXElementType").toString(), QStringLiteral("General"));
    EXPECT_EQ(list[8].value("FDXShortcut").toString(), QStringLiteral("0"));
    EXPECT_EQ(list[8].value("FDXReturnKey").toString(), QStringLiteral("General"));
    EXPECT_EQ(list[8].value("Index").toInt(), 8);
    EXPECT_TRUE(list[8].contains(platform::ForegroundColorAttributeName));
    EXPECT_TRUE(FDXScriptElementsIncludingColors(eight.elements, eight.table, true)[0].contains(
        platform::ForegroundColorAttributeName));

    // Ten elements: the ninth has "9", the tenth none; no general entries, no "General".
    Format ten = format(10, 0);
    const QList<QVariantMap> tenList = FDXScriptElementsIncludingColors(ten.elements, ten.table, true);
    ASSERT_EQ(tenList.size(), 10);
    EXPECT_EQ(tenList[8].value("FDXShortcut").toString(), QStringLiteral("9"));
    EXPECT_FALSE(tenList[9].contains("FDXShortcut"));
}

TEST(ScriptElementTables, FCFFormatsPutGeneralTextFirstAndDropTheLastEntry)
{
    const Format f = format(3, 2); // entries 0..4: 3 general, 4 dropped
    const QMap<qint64, platform::Attributes> formats = FCFScriptElementFormats(f.table);
    ASSERT_EQ(formats.keys(), (QList<qint64> {0, 1, 2, 3}));
    EXPECT_EQ(formats.value(0).value("Index").toInt(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(formats.value(k + 1).value("Index").toInt(), k);
}

TEST(ScriptElementTables, PlainTextScreenplayTitles)
{
    struct Case {
        const char* title;
        QString key; // empty: ignored
    };
    const Case cases[] = {{"Scene Heading", JXPlainTextScreenplaySceneHeading},
        {"HEADER", JXPlainTextScreenplaySceneHeading}, {"Description", JXPlainTextScreenplayAction},
        {"Player", JXPlainTextScreenplayCharacter}, {"Parentheses", JXPlainTextScreenplayParenthetical},
        {"Character & Dialogue", JXPlainTextScreenplayDialogue}, {"Cut", JXPlainTextScreenplayTransition},
        {"Shot", JXPlainTextScreenplayShot}, {"Lyrics", QString()}};
    for (const Case& c : cases) {
        const ElementList elements {{{JXScriptElementTitleKey, QString::fromLatin1(c.title)}}};
        const auto attributes = plainTextScreenplayAttributes(elements, {{0, {{QStringLiteral("Index"), 0}}}});
        EXPECT_EQ(attributes.keys(), c.key.isEmpty() ? QStringList() : QStringList {c.key}) << c.title;
    }

    // "Dialog" and "Speech" both name dialogue: the later wins. An element without attributes counts for nothing.
    const ElementList elements {{{JXScriptElementTitleKey, QStringLiteral("Dialog")}},
        {{JXScriptElementTitleKey, QStringLiteral("Speech")}}, {{JXScriptElementTitleKey, QStringLiteral("dialogue")}}};
    const auto attributes = plainTextScreenplayAttributes(
        elements, {{0, {{QStringLiteral("Index"), 0}}}, {1, {{QStringLiteral("Index"), 1}}}});
    ASSERT_EQ(attributes.size(), 1);
    EXPECT_EQ(attributes.value(JXPlainTextScreenplayDialogue).value("Index").toInt(), 1);
}
