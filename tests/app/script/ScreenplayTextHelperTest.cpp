// Script elements and their attributes: the built-in screenplay, the table built from an element list
// (units, tab stops, the collision rule, general text), element recognition, names and the Fountain tables.

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/JXScriptParagraphStyleEquality.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <gtest/gtest.h>

using platform::ParagraphStyle;
using platform::TextAlignment;

namespace {

// Looks the style up by its attribute key. An absent entry gives a default-constructed style, so a
// wrong tag ends in a failed comparison and not in a crash.
ParagraphStyle styleOf(const platform::Attributes& attributes)
{
    return attributes.value(platform::ParagraphStyleAttributeName).value<ParagraphStyle>();
}

// Keeps the stops in the order the style holds them and drops their alignment, so a check on this
// list says nothing about how a stop aligns.
QList<double> tabLocations(const ParagraphStyle& style)
{
    QList<double> locations;
    for (const platform::TextTab& tab : style.tabStops())
        locations.append(tab.location());
    return locations;
}

} // namespace

TEST(ScreenplayTextHelper, BuiltInScreenplayTableAndCapitalsByLanguage)
{
    JXScreenplayTextHelper helper;
    // The list holds seven elements, tagged by their position. General text takes the next tag, 7,
    // and its centred form tag 8, which makes the nine entries checked below.
    helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
    const auto& table = helper.scriptElementAttributes();
    ASSERT_EQ(table.size(), 9);
    EXPECT_EQ(helper.generalTextTag(), 7);
    const ParagraphStyle heading = styleOf(table.value(0));
    EXPECT_DOUBLE_EQ(heading.firstLineHeadIndent(), 36);
    // Indents are in points, 72 to the inch: 36 is half an inch, and 468 is six and a half,
    // measured from the same left edge.
    EXPECT_DOUBLE_EQ(heading.tailIndent(), 468);
    EXPECT_DOUBLE_EQ(heading.paragraphSpacingBefore(), 24); // two lines of 12 points
    EXPECT_EQ(styleOf(table.value(5)).alignment(), TextAlignment::Right);
    EXPECT_EQ(styleOf(table.value(8)).alignment(), TextAlignment::Center);
    // The heading stores 1 and the action an explicit 0, while general text has no entry at all. A
    // missing value would also read as 0, so the last check has to ask contains().
    EXPECT_EQ(table.value(0).value(JXKeepWithNextAttributeName).toLongLong(), 1);
    EXPECT_EQ(table.value(1).value(JXKeepWithNextAttributeName).toLongLong(), 0);
    EXPECT_FALSE(table.value(7).contains(JXKeepWithNextAttributeName));
    // Every element is recognised by its own paragraph style.
    for (qint64 tag = 0; tag < 9; ++tag)
        EXPECT_EQ(helper.elementTagForAttributes(table.value(tag)), tag) << tag;

    // Whether the elements that are set in capitals by default keep that flag in a given language.
    struct Case {
        const char* language;
        bool caps;
    };
    // Matching is finer than the language prefix: "zh-Hans" turns capitals off, but a bare "zh"
    // keeps them.
    for (const Case& c : {Case {"en_US", true}, {"ja", false}, {"ko", false}, {"zh-Hans", false}, {"zh", true}}) {
        const auto elements
            = JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(QString::fromLatin1(c.language));
        // These are the scene heading, character, transition and shot. The action, at index 1,
        // stays in mixed case for each language tried.
        for (const qsizetype i : {0, 2, 5, 6})
            EXPECT_EQ(elements[i].value(JXScriptElementAllCapsKey).toBool(), c.caps) << c.language << " " << i;
        EXPECT_FALSE(elements[1].value(JXScriptElementAllCapsKey).toBool());
    }
}

// One helper serves the whole test, so the units set in one step stay in force for the next until
// they are set again.
TEST(ScreenplayTextHelper, UnitsTabStopsCollisionsAndGeneralText)
{
    JXScreenplayTextHelper helper;
    // With no elements the two general entries move down to tags 0 and 1.
    helper.setScriptElements({});
    ASSERT_EQ(helper.scriptElementAttributes().size(), 2);
    EXPECT_DOUBLE_EQ(styleOf(helper.scriptElementAttributes().value(0)).paragraphSpacingBefore(), 12);
    EXPECT_EQ(styleOf(helper.scriptElementAttributes().value(1)).alignment(), TextAlignment::Center);

    const QVariantMap indented {
        {JXScriptElementTitleKey, QStringLiteral("A")}, {JXScriptElementHeadIndentInInchesKey, 2.54}};
    // The list is set before the units, so changing the units has to recompute a table that
    // already exists. With units 1 the value is in centimetres: 2.54 is one inch, or 72 points,
    // compared with a tolerance because of the division.
    helper.setScriptElements({indented});
    helper.setParagraphStyleUnits(1);
    EXPECT_NEAR(styleOf(helper.scriptElementAttributes().value(0)).headIndent(), 72, 1e-6);
    helper.setScriptElements({{{JXScriptElementHeadIndentInInchesKey, 72.0}}});
    // With units 2 the stored number is taken as points already, so 72 stays 72 although the key
    // speaks of inches.
    helper.setParagraphStyleUnits(2);
    EXPECT_DOUBLE_EQ(styleOf(helper.scriptElementAttributes().value(0)).headIndent(), 72);

    // First tab at one inch and three stops at least; two equal elements differ by one stop more.
    helper.setParagraphStyleUnits(0);
    // With units 0 the 1.0 is an inch, so the first stop is at 72. Further stops follow every 36
    // points until there are three: 72, 108, 144.
    const QVariantMap tabs {{JXScriptElementFirstTabInInchesKey, 1.0}, {JXScriptElementMinimumTabNumberKey, 3}};
    const QVariantMap plain {{JXScriptElementTitleKey, QStringLiteral("Plain")}};
    // The three plain elements would have the same paragraph style, and recognition goes by that
    // style. The first keeps no stops, the second gets one at 36, the third gets 36 and 72, so
    // tags 1, 2 and 3 can still be told apart.
    helper.setScriptElements({tabs, plain, plain, plain});
    const auto& table = helper.scriptElementAttributes();
    EXPECT_EQ(tabLocations(styleOf(table.value(0))), (QList<double> {72, 108, 144}));
    EXPECT_TRUE(tabLocations(styleOf(table.value(1))).isEmpty());
    EXPECT_EQ(tabLocations(styleOf(table.value(2))), (QList<double> {36}));
    EXPECT_EQ(tabLocations(styleOf(table.value(3))), (QList<double> {36, 72}));
    for (qint64 tag = 0; tag < 4; ++tag)
        EXPECT_EQ(helper.elementTagForAttributes(table.value(tag)), tag);
    // A paragraph style of no element is general text.
    ParagraphStyle other;
    // No element here has a head indent of 5, so the lookup falls back to the general text tag,
    // which is 4 for a list of four.
    other.setHeadIndent(5);
    EXPECT_EQ(helper.elementTagForAttributes({{platform::ParagraphStyleAttributeName, QVariant::fromValue(other)}}), 4);

    // Colours mark the helper as using them and go into the element's entry only.
    helper.setScriptElements({{{JXScriptElementTextColorKey, QVariant::fromValue(QColor(Qt::blue))}}});
    EXPECT_TRUE(helper.usesTextColors());
    EXPECT_EQ(helper.scriptElementAttributes().value(0).value(platform::ForegroundColorAttributeName).value<QColor>(),
        QColor(Qt::blue));
}

TEST(ScreenplayTextHelper, ElementNamesAndFountainTables)
{
    JXScreenplayTextHelper helper;
    // The second element is an empty map, to show the placeholder name an element without a title
    // gets.
    helper.setScriptElements({{{JXScriptElementTitleKey, QStringLiteral("Scene Heading")}}, {}});
    // With two elements, tag 2 is general text and 3 its centred form. A negative tag has an empty
    // name, and 7, past the end of the table, falls back to general text.
    const std::pair<qint64, const char*> names[] = {{-1, ""}, {0, "Scene Heading"}, {1, "Untitled Element"},
        {2, "General Text"}, {3, "General Text (Centered)"}, {7, "General Text"}};
    for (const auto& [tag, name] : names)
        EXPECT_EQ(helper.stringForElement(tag), QString::fromLatin1(name)) << tag;

    // The lookup accepts the name with or without its space. A name with no entry gives nullopt
    // and not an empty string.
    EXPECT_EQ(
        helper.fountainElementStyleNameForElementName(QStringLiteral("Scene Heading")), QStringLiteral("SceneHeading"));
    EXPECT_EQ(
        helper.fountainElementStyleNameForElementName(QStringLiteral("SceneHeading")), QStringLiteral("SceneHeading"));
    EXPECT_EQ(helper.fountainElementStyleNameForElementName(QStringLiteral("SHOT")), std::nullopt);
    // A map set here replaces the built-in one and is not merged with it, which is why "Action" is
    // no longer found.
    helper.setFountainElementsMap(QMap<QString, QString> {{QStringLiteral("Talk"), QStringLiteral("Dialogue")}});
    EXPECT_EQ(helper.fountainElementStyleNameForElementName(QStringLiteral("Talk")), QStringLiteral("Dialogue"));
    EXPECT_EQ(helper.fountainElementStyleNameForElementName(QStringLiteral("Action")), std::nullopt);
    // Setting nullopt brings the built-in map back. The element info below needs it to find "Scene
    // Heading".
    helper.setFountainElementsMap(std::nullopt);

    // One named element: the built-in styles fill the other five names, its font all six.
    const QVariantMap info = helper.fountainScriptElementInfo();
    const QVariantMap styles = info.value(QStringLiteral("ParagraphStyles")).toMap();
    // QMap returns its keys sorted, so the expected names are in alphabetical order and not in
    // element order.
    EXPECT_EQ(styles.keys(),
        (QStringList {"Action", "Character", "Dialogue", "Parenthetical", "SceneHeading", "Transition"}));
    EXPECT_EQ(styles.value(QStringLiteral("SceneHeading")).value<ParagraphStyle>(),
        styleOf(helper.scriptElementAttributes().value(0)));
    EXPECT_EQ(info.value(QStringLiteral("Fonts")).toMap().size(), 6);

    // The static form has no helper to take a font from, so it fills in the six styles and leaves
    // the fonts and the keep-with-next map empty.
    const QVariantMap defaults = JXScreenplayTextHelper::defaultFountainScriptElementInfo();
    EXPECT_EQ(defaults.value(QStringLiteral("ParagraphStyles")).toMap().size(), 6);
    EXPECT_TRUE(defaults.value(QStringLiteral("Fonts")).toMap().isEmpty());
    EXPECT_TRUE(defaults.value(QStringLiteral("KWNElements")).toMap().isEmpty());
}

TEST(ScriptParagraphStyleEquality, WhatCountsAsTheSameElement)
{
    using JXScriptParagraphStyleEquality::scriptParagraphStyle_isEqualToParagraphStyle;
    // Starts from a default style, whereas from() below starts from base and so changes one
    // property at a time.
    const auto with = [](const std::function<void(ParagraphStyle&)>& change) {
        ParagraphStyle style;
        change(style);
        return style;
    };
    // The alignment is set to Left explicitly, because natural alignment is resolved by the
    // direction passed to the comparison.
    const ParagraphStyle base = with([](ParagraphStyle& s) {
        s.setAlignment(TextAlignment::Left);
        s.setTabStops({{TextAlignment::Left, 72}, {TextAlignment::Left, 144}});
    });
    struct Case {
        const char* name;
        ParagraphStyle other;
        bool equalLeftToRight;
        bool equalRightToLeft;
    };
    const auto from = [&](const std::function<void(ParagraphStyle&)>& change) {
        ParagraphStyle style = base;
        change(style);
        return style;
    };
    // Natural equals Left only when the direction is left to right. A line height multiple of 1
    // counts as the unset 0, and the tab interval and writing direction are ignored. Tab stops
    // count by both position and alignment.
    const Case cases[] = {
        {"natural alignment", from([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Natural); }), true, false},
        {"line height 1 against 0", from([](ParagraphStyle& s) { s.setLineHeightMultiple(1); }), true, true},
        {"line height 2", from([](ParagraphStyle& s) { s.setLineHeightMultiple(2); }), false, false},
        {"default tab interval", from([](ParagraphStyle& s) { s.setDefaultTabInterval(50); }), true, true},
        {"writing direction",
            from([](ParagraphStyle& s) { s.setBaseWritingDirection(platform::WritingDirection::RightToLeft); }), true,
            true},
        {"a stop moved", from([](ParagraphStyle& s) {
             s.setTabStops({{TextAlignment::Left, 72}, {TextAlignment::Left, 145}});
         }),
            false, false},
        {"a stop right-aligned", from([](ParagraphStyle& s) {
             s.setTabStops({{TextAlignment::Left, 72}, {TextAlignment::Right, 144}});
         }),
            false, false},
        {"space before", from([](ParagraphStyle& s) { s.setParagraphSpacingBefore(1); }), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scriptParagraphStyle_isEqualToParagraphStyle(base, c.other, false), c.equalLeftToRight) << c.name;
        EXPECT_EQ(scriptParagraphStyle_isEqualToParagraphStyle(base, c.other, true), c.equalRightToLeft) << c.name;
    }
    // Natural resolves to one of the two sides and so does not match a centred style.
    const ParagraphStyle centred = with([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Center); });
    const ParagraphStyle natural = with([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Natural); });
    EXPECT_FALSE(scriptParagraphStyle_isEqualToParagraphStyle(centred, natural, false));
    // A missing style equals another missing one, and also a default-constructed one.
    EXPECT_TRUE(scriptParagraphStyle_isEqualToParagraphStyle(std::nullopt, std::nullopt, false));
    EXPECT_TRUE(scriptParagraphStyle_isEqualToParagraphStyle(std::nullopt, ParagraphStyle(), false));
}
