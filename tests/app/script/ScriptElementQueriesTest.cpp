// The element look-ups of a script format: titles, entries by name and tag, paragraph styles to elements
// (also after an RTF round trip), compile prefixes and numbering, the next element on Return and Tab, typing
// attributes, and the earlier strict paragraph style comparison.

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/JXScriptParagraphStyleEquality.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QColor>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::TextAlignment;
using platform::TextTab;

namespace {

// If the attributes hold no paragraph style, the result is a default one and not an error, so a
// wrong tag in a test would show up as a failed match later.
ParagraphStyle elementStyle(const Attributes& attributes)
{
    return attributes.value(platform::ParagraphStyleAttributeName).value<ParagraphStyle>();
}

// Returned by value, so a test can change its helper without touching the others.
JXScreenplayTextHelper builtInHelper()
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
    return helper;
}

} // namespace

TEST(ScriptElementQueries, TitlesEntriesAndTransitions)
{
    const JXScreenplayTextHelper helper = builtInHelper();
    const QStringList titles = helper.allElementTitles();
    // Nine titles for seven elements: tags 0 to 6 are the elements, and the two general text
    // entries follow as 7 and 8. The test stops here on another count, because at() needs a valid
    // index.
    ASSERT_EQ(titles.size(), 9);
    EXPECT_EQ(titles.at(0), QStringLiteral("Scene Heading"));
    EXPECT_EQ(titles.at(6), QStringLiteral("Shot"));
    EXPECT_EQ(titles.at(7), QStringLiteral("General Text"));
    EXPECT_EQ(titles.at(8), QStringLiteral("General Text (Centered)"));
    // Typing starts out with the attributes of the first element.
    EXPECT_EQ(helper.defaultTypingAttributes(), helper.scriptElementAttributes().value(0));

    // The look-up returns an optional, which equals a plain value just when it holds one, so this
    // also checks that the name was found.
    EXPECT_EQ(
        helper.attributesForElementWithName(QStringLiteral("Dialogue")), helper.scriptElementAttributes().value(4));
    EXPECT_EQ(helper.attributesForElementWithName(QStringLiteral("dialogue")), std::nullopt); // case counts
    EXPECT_EQ(helper.attributesForElementAtIndex(6), helper.scriptElementAttributes().value(6));
    // Tags 7 and 8 have titles and attributes in the tables but are refused here, as is -1: this
    // look-up answers for script elements and not for general text.
    for (const qint64 tag : {-1, 7, 8})
        EXPECT_EQ(helper.attributesForElementAtIndex(tag), std::nullopt) << tag;

    struct Case {
        qint64 tag;
        // The last two differ by what the line holds: onTab is for Tab on an empty line,
        // afterTyping for Tab once there is text.
        qint64 onReturn, onTab, afterTyping;
    };
    // Read {2, 4, 5, 3} as: from element 2, Return leads to 4, Tab on an empty line to 5 and Tab
    // after typing to 3. The tags -1 and 7 are no elements and give -1 three times. Naming Case in
    // the first entry gives the braced list its type.
    for (const Case& c :
        {Case {0, 1, 1, 1}, {2, 4, 5, 3}, {3, 4, 4, 4}, {5, 0, 0, 0}, {-1, -1, -1, -1}, {7, -1, -1, -1}}) {
        EXPECT_EQ(helper.nextElementForElementOnReturn(c.tag), c.onReturn) << c.tag;
        EXPECT_EQ(helper.nextElementForElementOnTab(c.tag), c.onTab) << c.tag;
        EXPECT_EQ(helper.nextElementForElementOnTabAfterTyping(c.tag), c.afterTyping) << c.tag;
    }
    // An element that allows tabs types them; one without the keys goes nowhere.
    JXScreenplayTextHelper own;
    own.setScriptElements({{{JXScriptElementAllowTabsKey, true}, {JXScriptElementNextElementOnEmptyLineTabKey, 0},
                               {JXScriptElementNextElementOnReturnKey, 1}},
        {}});
    // The element names 0 as its Tab target, but allowing tabs takes precedence, so the answer is
    // -1.
    EXPECT_EQ(own.nextElementForElementOnTab(0), -1);
    EXPECT_EQ(own.nextElementForElementOnReturn(0), 1);
    // The second element is an empty map. Its missing target has to read as -1, since 0 would send
    // the user to the first element.
    EXPECT_EQ(own.nextElementForElementOnReturn(1), -1);
}

TEST(ScriptElementQueries, ParagraphStylesFindTheirElementPrefixAndNumbering)
{
    QList<QVariantMap> elements = JXScreenplayTextHelper::defaultScreenplayElements();
    // The changes are made before setScriptElements is called, so the helper builds its tables
    // with them.
    elements[0].insert(JXScriptElementCompilePrefixKey, QStringLiteral("SCENE: "));
    elements[0].insert(JXScriptElementCompilePrefixForPrintOnlyKey, true);
    elements[0].insert(JXScriptElementCompileNumberingType, 3);
    elements[2].insert(JXScriptElementCompileNumberingType, 1);
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    // The styles passed in below come from the helper's own table, so they are exactly what it
    // should recognise.
    const auto& table = helper.scriptElementAttributes();

    // Starts at a value no check expects, so the call has to write it.
    qint64 index = -5;
    EXPECT_EQ(helper.scriptElementForParagraphStyle_elementIndex(elementStyle(table.value(4)), &index), elements.at(4));
    EXPECT_EQ(index, 4);
    // General text is no element.
    EXPECT_EQ(helper.scriptElementForParagraphStyle_elementIndex(elementStyle(table.value(7)), &index), std::nullopt);
    // The index was 4 from the call before; a failed look-up must overwrite it rather than leave
    // the old element standing.
    EXPECT_EQ(index, JXScreenplayTextHelper::NotFoundTag);

    bool printOnly = false;
    EXPECT_EQ(helper.compilePrefixForParagraphStyle_forPrintOnly(elementStyle(table.value(0)), &printOnly),
        QStringLiteral("SCENE: "));
    EXPECT_TRUE(printOnly);
    // An element without a prefix gives an empty string, and printOnly is reset from the true of
    // the previous call. General text gives no value at all, which keeps "no prefix" apart from
    // "no element".
    EXPECT_EQ(helper.compilePrefixForParagraphStyle_forPrintOnly(elementStyle(table.value(1)), &printOnly), QString());
    EXPECT_FALSE(printOnly);
    EXPECT_EQ(
        helper.compilePrefixForParagraphStyle_forPrintOnly(elementStyle(table.value(8)), &printOnly), std::nullopt);

    EXPECT_EQ(helper.compileNumberingTypeForParagraphStyle_elementIndex(elementStyle(table.value(0)), &index), 3u);
    EXPECT_EQ(helper.compileNumberingTypeForParagraphStyle_elementIndex(elementStyle(table.value(2)), &index), 1u);
    EXPECT_EQ(index, 2);
    // Zero is the answer for general text, the same type as the 3 and 1 stored above.
    EXPECT_EQ(helper.compileNumberingTypeForParagraphStyle_elementIndex(elementStyle(table.value(7)), &index), 0u);

    EXPECT_TRUE(JXScreenplayTextHelper::attributes_areEqualToElementAttributes_withTag(table.value(3), table, 3));
    EXPECT_FALSE(JXScreenplayTextHelper::attributes_areEqualToElementAttributes_withTag(table.value(3), table, 4));
    // A tag past the end of the table counts as not equal.
    EXPECT_FALSE(JXScreenplayTextHelper::attributes_areEqualToElementAttributes_withTag(table.value(3), table, 99));
}

TEST(ScriptElementQueries, EveryElementIsRecognisedAfterAnRTFRoundTrip)
{
    const JXScreenplayTextHelper helper = builtInHelper();
    const auto& table = helper.scriptElementAttributes();
    // One paragraph per table entry, each with that entry's attributes and its tag in the text,
    // general text included.
    platform::MutableAttributedString text;
    for (qint64 tag = 0; tag < table.size(); ++tag)
        text.append(platform::AttributedString(QStringLiteral("Paragraph %1\n").arg(tag), table.value(tag)));
    const std::optional<platform::AttributedString> read = platform::RtfReader::read(platform::RtfWriter::write(text));
    ASSERT_TRUE(read);
    // The positions searched for below make sense just if the text itself came through unchanged.
    ASSERT_EQ(read->string(), text.string());
    for (qint64 tag = 0; tag < table.size(); ++tag) {
        // Finds the first character of the paragraph, whose attributes are then matched back to a
        // tag.
        const qsizetype at = read->string().indexOf(QStringLiteral("Paragraph %1").arg(tag));
        EXPECT_EQ(helper.elementTagForAttributes(read->attributesAtIndex(at)), tag) << tag;
    }
}

TEST(ScriptElementQueries, TypingAttributesDropTheOldColourOnlyWhenElementsHaveColours)
{
    // One attribute the element leaves alone, one it sets itself, and one foreign to scripts.
    const Attributes current {{platform::ForegroundColorAttributeName, QColor(Qt::red)},
        {platform::UnderlineStyleAttributeName, qint64(1)}, {QStringLiteral("Other"), 5}};
    JXScreenplayTextHelper plain = builtInHelper();
    const Attributes typing = plain.typingAttributesForScriptAttributes(plain.defaultTypingAttributes(), current);
    EXPECT_EQ(typing.value(platform::ForegroundColorAttributeName).value<QColor>(), QColor(Qt::red));
    // Underline 1 from the current attributes gives way to the element's 0, while red and "Other"
    // pass through.
    EXPECT_EQ(typing.value(platform::UnderlineStyleAttributeName).toLongLong(), 0); // the element's wins
    EXPECT_EQ(typing.value(QStringLiteral("Other")).toInt(), 5);

    JXScreenplayTextHelper coloured;
    coloured.setScriptElements({{{JXScriptElementTextColorKey, QVariant::fromValue(QColor(Qt::blue))}}, {}});
    // Element 1 has no colour of its own, but element 0 has. The current red may then be left over
    // from another element, so it is not carried on; in the plain helper above it stays.
    EXPECT_FALSE(coloured.typingAttributesForScriptAttributes(coloured.scriptElementAttributes().value(1), current)
                     .contains(platform::ForegroundColorAttributeName));
}

TEST(ScriptElementQueries, ElementFontsAsFontsOrAsPageSetupsStoredForm)
{
    const QFont user = platform::FontManager::userFont(14);
    const QString family = platform::FontManager::familyName(user);
    JXScreenplayTextHelper helper;
    // Three ways to give a font: a QFont, a stored map of family and size with bold as a separate
    // key, and a stored map whose family can't be found.
    helper.setScriptElements({{{JXScriptElementFontKey, QVariant::fromValue(user)}},
        {{JXScriptElementFontKey, QVariantMap {{QStringLiteral("Family"), family}, {QStringLiteral("Size"), 14.0}}},
            {JXScriptElementBoldFontKey, true}},
        {{JXScriptElementFontKey, QVariantMap {{QStringLiteral("Family"), QStringLiteral("No Such Family 42")}}}}});
    const auto fontOf = [&](qint64 tag) {
        return helper.scriptElementAttributes().value(tag).value(platform::FontAttributeName).value<QFont>();
    };
    EXPECT_EQ(fontOf(0), user);
    // Family, size and bold are compared one by one, because the added bold makes the font differ
    // from the user font as a whole.
    EXPECT_EQ(platform::FontManager::familyName(fontOf(1)), family);
    EXPECT_DOUBLE_EQ(fontOf(1).pointSizeF(), 14);
    EXPECT_TRUE(fontOf(1).bold());
    // An unknown family gives the complete default script font.
    EXPECT_EQ(fontOf(2), JXScreenplayTextHelper::defaultFont());
}

TEST(ScriptParagraphStyleEquality, EarlierStrictComparisonAndAdjustedCopy)
{
    using JXScriptParagraphStyleEquality::oldParagraphStyle_isEqualToParagraphStyle;
    ParagraphStyle base;
    base.setHeadIndent(36);
    base.setTabStops({TextTab(TextAlignment::Left, 72)});
    // Changes a copy, so base stays the same for each case and the two sides differ just in the
    // named setting.
    const auto with = [&](auto change) {
        ParagraphStyle style = base;
        change(style);
        return style;
    };
    struct Case {
        const char* name;
        ParagraphStyle a, b;
        bool equal;
    };
    // Natural alignment equals left and also right, but not centred. A line height multiple of 1
    // equals 0, while a head indent of 37 against 36 is enough to differ.
    const Case cases[] = {
        {"same", base, base, true},
        {"line height 1 against 0", with([](ParagraphStyle& s) { s.setLineHeightMultiple(1); }),
            with([](ParagraphStyle& s) { s.setLineHeightMultiple(0); }), true},
        {"writing direction ignored", base,
            with([](ParagraphStyle& s) { s.setBaseWritingDirection(platform::WritingDirection::RightToLeft); }), true},
        {"natural against left", with([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Natural); }),
            with([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Left); }), true},
        {"natural against right", with([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Natural); }),
            with([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Right); }), true},
        {"natural against centred", with([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Natural); }),
            with([](ParagraphStyle& s) { s.setAlignment(TextAlignment::Center); }), false},
        {"tab stops", base, with([](ParagraphStyle& s) { s.setTabStops({}); }), false},
        {"head indent", base, with([](ParagraphStyle& s) { s.setHeadIndent(37); }), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(oldParagraphStyle_isEqualToParagraphStyle(c.a, c.b), c.equal) << c.name;

    // Sets values the adjustment resets next to the indent and tab stop it must keep: multiple 1
    // becomes 0 and header level 2 becomes 0, but the indent stays 36.
    ParagraphStyle full = base;
    full.setLineHeightMultiple(1);
    full.setDefaultTabInterval(50);
    full.setHeaderLevel(2);
    const ParagraphStyle adjusted = JXScriptParagraphStyleEquality::paragraphStyleAdjustedForEqualityChecks(full);
    EXPECT_DOUBLE_EQ(adjusted.lineHeightMultiple(), 0);
    EXPECT_DOUBLE_EQ(adjusted.headIndent(), 36);
    EXPECT_EQ(adjusted.tabStops(), base.tabStops());
    // Compared with a fresh style, so the 50 must be gone without the test spelling out the
    // default interval.
    EXPECT_EQ(adjusted.defaultTabInterval(), ParagraphStyle().defaultTabInterval());
    EXPECT_EQ(adjusted.headerLevel(), 0);
}
