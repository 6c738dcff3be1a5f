// The two forms of a script element: the script element dictionary and the editable form the settings sheet
// and the format files use, converted both ways.

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptElementForms.h"
#include "app/script/PLMScriptSettingsKeys.h"
#include "platform/text/FontManager.h"

#include <QColor>
#include <QFont>
#include <gtest/gtest.h>

namespace {

using PLMScriptElementForms::bindingsCompatibleScriptElementsFromStandardElements;
using PLMScriptElementForms::standardScriptElementsFromBindingsCompatibleElements;

// The element goes in as a list of one and the first result comes out, so this relies on the
// converter giving one entry for each element: first() must not be called on an empty list.
QVariantMap editable(const QVariantMap& element)
{
    return bindingsCompatibleScriptElementsFromStandardElements({element}).first();
}

// Fed with a result of editable(), this completes the round trip the tests below look at.
QVariantMap standard(const QVariantMap& element)
{
    return standardScriptElementsFromBindingsCompatibleElements({element}).first();
}

// Names are taken through the font manager rather than from QFont directly, so that they have the
// form the font list is searched by.
QString family(const QFont& font)
{
    return platform::FontManager::familyName(font);
}

} // namespace

// The list order matters beyond looks, because the editable form stores a font as its index in
// this list.
TEST(ScriptElementForms, TheFontListIsSortedWithoutCaseAndMadeOnce)
{
    const QStringList& list = PLMScriptElementForms::fontList();
    // With an empty list the loop below would pass without comparing anything.
    ASSERT_FALSE(list.isEmpty());
    // Comparing addresses, not contents, shows that both calls return the same list object; a list
    // built anew for each call would be equal but lie elsewhere.
    EXPECT_EQ(&list, &PLMScriptElementForms::fontList());
    // Checking neighbours is enough to prove the whole order. Zero is accepted, so two names that
    // differ just in case may stand side by side.
    for (qsizetype i = 1; i < list.size(); ++i)
        EXPECT_LE(list.at(i - 1).compare(list.at(i), Qt::CaseInsensitive), 0) << list.at(i).toStdString();
    // The default script font is always offered.
    EXPECT_GE(PLMScriptElementForms::fontListIndexOfFamily(family(JXScreenplayTextHelper::defaultFont())), 0);
}

// Each case: a script element's settings, what the editable form holds, and what converting back gives.
TEST(ScriptElementForms, ConvertBothWays)
{
    // Stands in expectedBack where no value is wanted. It works because no case expects this text
    // as a real setting.
    const QString absent = QStringLiteral("<absent>");
    struct Case {
        const char* name;
        // An empty map is a case too: it shows which defaults the editable form fills in.
        QVariantMap element;
        // Lists just the keys a case is about; other keys in the converted map are not checked.
        QVariantMap expectedEditable;
        // Holds the result of converting the editable form, not the original element, so what the
        // first step loses shows here: spacing 1.15 is cut to 11 tenths and returns as 1.1, not
        // 1.15 or 1.2.
        QVariantMap expectedBack; // absent marks a key that must be missing
    };
    // Several cases guard a boundary. The double nearest to 2.3 lies just below it, so cutting to
    // tenths without care could give 22 instead of 23. Spacing 0 and no spacing both become 10 and
    // return as 1.0. One minimum line height of 12 returns as both minimum and maximum. A tab
    // delimiter is told by mode 1 with an empty string, other text by mode 0, none by mode 2. In
    // the completion list the number 7 is no string and is left out, while the two strings become
    // maps with a title.
    const Case cases[] = {
        {"underline 9 by word", {{JXScriptElementUnderlineStyleKey, 9}, {JXScriptElementUnderlineByWordKey, true}},
            {{PLMScriptSettingsUnderlineStyleKey, 2}, {PLMScriptSettingsUnderlineByWordKey, true}},
            {{JXScriptElementUnderlineStyleKey, 9}, {JXScriptElementUnderlineByWordKey, true}}},
        {"thick underline 2", {{JXScriptElementUnderlineStyleKey, 2}}, {{PLMScriptSettingsUnderlineStyleKey, 0}},
            {{JXScriptElementUnderlineStyleKey, 0}, {JXScriptElementUnderlineByWordKey, absent}}},
        {"single underline", {{JXScriptElementUnderlineStyleKey, 1}}, {{PLMScriptSettingsUnderlineStyleKey, 1}},
            {{JXScriptElementUnderlineStyleKey, 1}}},
        {"tab delimiter", {{JXScriptElementStyleDelimiterKey, QStringLiteral("\t")}},
            {{PLMScriptSettingsStyleDelimiterModeKey, 1}, {PLMScriptSettingsStyleDelimiterStringKey, QString()}},
            {{JXScriptElementStyleDelimiterKey, QStringLiteral("\t")}}},
        {"text delimiter", {{JXScriptElementStyleDelimiterKey, QStringLiteral(" (")}},
            {{PLMScriptSettingsStyleDelimiterModeKey, 0},
                {PLMScriptSettingsStyleDelimiterStringKey, QStringLiteral(" (")}},
            {{JXScriptElementStyleDelimiterKey, QStringLiteral(" (")}}},
        {"no delimiter", {}, {{PLMScriptSettingsStyleDelimiterModeKey, 2}},
            {{JXScriptElementStyleDelimiterKey, absent}}},
        {"spacing 1.15", {{JXScriptElementSpacingKey, 1.15}}, {{PLMScriptSettingsSpacingKey, 11}},
            {{JXScriptElementSpacingKey, 1.1}}},
        {"spacing 2.3 is not 22 tenths", {{JXScriptElementSpacingKey, 2.3}}, {{PLMScriptSettingsSpacingKey, 23}},
            {{JXScriptElementSpacingKey, 2.3}}},
        {"spacing 0", {{JXScriptElementSpacingKey, 0.0}}, {{PLMScriptSettingsSpacingKey, 10}},
            {{JXScriptElementSpacingKey, 1.0}}},
        {"no spacing", {}, {{PLMScriptSettingsSpacingKey, 10}}, {{JXScriptElementSpacingKey, 1.0}}},
        {"only a minimum line height", {{JXScriptElementMinimumLineHeightKey, 12.0}},
            {{PLMScriptSettingsFixedLineHeightKey, 12.0}},
            {{JXScriptElementMinimumLineHeightKey, 12.0}, {JXScriptElementMaximumLineHeightKey, 12.0}}},
        {"no line height", {}, {{PLMScriptSettingsFixedLineHeightKey, 0.0}},
            {{JXScriptElementMinimumLineHeightKey, absent}, {JXScriptElementMaximumLineHeightKey, absent}}},
        {"black is dropped", {{JXScriptElementTextColorKey, QColor(0, 0, 0)}},
            {{JXScriptElementTextColorKey, QColor(0, 0, 0)}}, {{JXScriptElementTextColorKey, absent}}},
        {"no colour is black", {}, {{JXScriptElementTextColorKey, QColor(0, 0, 0)}},
            {{JXScriptElementTextColorKey, absent}}},
        {"a colour stays", {{JXScriptElementTextColorKey, QColor(255, 0, 0)}},
            {{JXScriptElementTextColorKey, QColor(255, 0, 0)}}, {{JXScriptElementTextColorKey, QColor(255, 0, 0)}}},
        {"allow tabs drops the Tab settings",
            {{JXScriptElementAllowTabsKey, true}, {JXScriptElementNextElementOnEmptyLineTabKey, 2},
                {JXScriptElementStringToInsertOnTabAfterTypingKey, QStringLiteral(" - ")}},
            {{JXScriptElementNextElementOnEmptyLineTabKey, 2}},
            {{JXScriptElementNextElementOnEmptyLineTabKey, absent},
                {JXScriptElementStringToInsertOnTabAfterTypingKey, absent},
                {JXScriptElementEmptyLineTabShouldInsertStringKey, absent}}},
        // Missing targets stay missing: "no target" must not become the first element.
        {"missing targets kept", {},
            {{JXScriptElementNextElementOnReturnKey, -1}, {JXScriptElementNextElementOnEmptyLineTabKey, -1},
                {JXScriptElementNextElementOnTabAfterTypingKey, -1}},
            {{JXScriptElementNextElementOnReturnKey, absent}, {JXScriptElementNextElementOnEmptyLineTabKey, absent},
                {JXScriptElementNextElementOnTabAfterTypingKey, absent}}},
        {"targets kept",
            {{JXScriptElementNextElementOnReturnKey, 0}, {JXScriptElementNextElementOnTabAfterTypingKey, 3}},
            {{JXScriptElementNextElementOnReturnKey, 0}, {JXScriptElementNextElementOnTabAfterTypingKey, 3}},
            {{JXScriptElementNextElementOnReturnKey, 0}, {JXScriptElementNextElementOnTabAfterTypingKey, 3}}},
        {"completion strings become entries",
            {{JXScriptElementAutoCompleteListKey, QVariantList {QStringLiteral("DAY"), QStringLiteral("NIGHT"), 7}}},
            {{JXScriptElementAutoCompleteListKey,
                QVariantList {QVariantMap {{JXScriptCompletionTitleKey, QStringLiteral("DAY")}},
                    QVariantMap {{JXScriptCompletionTitleKey, QStringLiteral("NIGHT")}}}}},
            {{JXScriptElementAutoCompleteListKey,
                QVariantList {QVariantMap {{JXScriptCompletionTitleKey, QStringLiteral("DAY")}},
                    QVariantMap {{JXScriptCompletionTitleKey, QStringLiteral("NIGHT")}}}}}},
        {"no completions", {}, {{JXScriptElementAutoCompleteListKey, QVariantList()}},
            {{JXScriptElementAutoCompleteListKey, absent}}},
        {"natural writing direction", {}, {{JXScriptElementWritingDirectionKey, -1}},
            {{JXScriptElementWritingDirectionKey, absent}}},
        {"untitled", {}, {{JXScriptElementTitleKey, QStringLiteral("Element")}},
            {{JXScriptElementTitleKey, QStringLiteral("Element")}}},
        {"empty title", {{JXScriptElementTitleKey, QString()}}, {{JXScriptElementTitleKey, QString()}},
            {{JXScriptElementTitleKey, QStringLiteral("Element")}}},
    };
    for (const Case& c : cases) {
        // The checks below print just the key, so the trace is what tells which case failed.
        SCOPED_TRACE(c.name);
        const QVariantMap d = editable(c.element);
        for (auto it = c.expectedEditable.cbegin(); it != c.expectedEditable.cend(); ++it) {
            // For a missing key value() returns an invalid QVariant, so presence is checked on its
            // own to tell a lost key from a wrong value.
            EXPECT_TRUE(d.contains(it.key())) << it.key().toStdString();
            // QVariant compares numbers by value, so an int in the table matches a wider integer
            // type in the result.
            EXPECT_EQ(d.value(it.key()), it.value()) << it.key().toStdString();
        }
        // Takes the editable form just made, so both directions are tested as a chain.
        const QVariantMap back = standard(d);
        for (auto it = c.expectedBack.cbegin(); it != c.expectedBack.cend(); ++it) {
            // The marker has to be handled before the comparison: a key that is rightly missing
            // would otherwise be compared with the marker text and fail.
            if (it.value() == absent)
                EXPECT_FALSE(back.contains(it.key())) << it.key().toStdString();
            else
                EXPECT_EQ(back.value(it.key()), it.value()) << it.key().toStdString();
        }
    }
}

// Follows a font through family index and size, first with a family the list lacks, then with one
// it has, then with damaged editable settings.
TEST(ScriptElementForms, FontsByTheirPlaceInTheFontList)
{
    const QFont script = JXScreenplayTextHelper::defaultFont();
    const qsizetype scriptIndex = PLMScriptElementForms::fontListIndexOfFamily(family(script));

    // A family that is not installed becomes the default script font, at its own size.
    QFont missing(QStringLiteral("NoSuchFamilyAnywhere"));
    // The size asked for is 17, yet the script font's own size is expected below: an unknown
    // family replaces the whole font, not just its name.
    missing.setPointSizeF(17);
    const QVariantMap unlisted = editable({{JXScriptElementFontKey, QVariant::fromValue(missing)}});
    EXPECT_EQ(unlisted.value(PLMScriptSettingsFontNameIndexKey).toLongLong(), scriptIndex);
    EXPECT_DOUBLE_EQ(unlisted.value(PLMScriptSettingsFontSizeKey).toDouble(), script.pointSizeF());

    // A listed family keeps its place and size, and comes back as that family.
    const QString other = PLMScriptElementForms::fontList().first();
    const std::optional<QFont> listed = platform::FontManager::fontWithName(other, 15);
    // Must stop the test here, since the optional is dereferenced on the next line.
    ASSERT_TRUE(listed);
    const QVariantMap d = editable({{JXScriptElementFontKey, QVariant::fromValue(*listed)}});
    // The family was taken from the front of the list, so its index is 0.
    EXPECT_EQ(d.value(PLMScriptSettingsFontNameIndexKey).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(d.value(PLMScriptSettingsFontSizeKey).toDouble(), 15);
    const QFont back = standard(d).value(JXScriptElementFontKey).value<QFont>();
    EXPECT_EQ(family(back), other);
    EXPECT_DOUBLE_EQ(back.pointSizeF(), 15);

    // An index outside the list gives the default script font; no size gives 12 points.
    QVariantMap outside = d;
    // The size of the list is the first index past its end: with 5 families the valid ones are 0
    // to 4, and 5 is tried. The rest of the map stays as in the working case.
    outside.insert(PLMScriptSettingsFontNameIndexKey, qint64(PLMScriptElementForms::fontList().size()));
    EXPECT_EQ(family(standard(outside).value(JXScriptElementFontKey).value<QFont>()), family(script));
    QVariantMap sizeless = d;
    sizeless.remove(PLMScriptSettingsFontSizeKey);
    // The index is still valid here, so the 12 comes from the missing size alone and not from the
    // font fallback.
    EXPECT_DOUBLE_EQ(standard(sizeless).value(JXScriptElementFontKey).value<QFont>().pointSizeF(), 12);
}

TEST(ScriptElementForms, TheBuiltInScreenplayRoundTripsAndEmptyListsStayEmpty)
{
    EXPECT_TRUE(bindingsCompatibleScriptElementsFromStandardElements({}).isEmpty());
    EXPECT_TRUE(standardScriptElementsFromBindingsCompatibleElements({}).isEmpty());
    const JXScreenplayTextHelper::ElementList builtIn = JXScreenplayTextHelper::defaultScreenplayElements();
    // Both sides of the later comparison are editable forms. The built-in elements can't be
    // compared with their own round trip directly, because conversion fills in defaults such as
    // spacing 1.0 and drops values such as black text.
    const auto once = bindingsCompatibleScriptElementsFromStandardElements(builtIn);
    const auto twice = bindingsCompatibleScriptElementsFromStandardElements(
        standardScriptElementsFromBindingsCompatibleElements(once));
    ASSERT_EQ(once.size(), builtIn.size());
    // Equality means a second trip changes nothing more: after the first conversion the settings
    // are stable.
    EXPECT_EQ(once, twice);
    // The text helper sees the same element tables either way.
    JXScreenplayTextHelper original;
    // One helper gets the elements as they are, the other gets them after a round trip, and their
    // answers are compared.
    original.setScriptElements(builtIn);
    JXScreenplayTextHelper converted;
    converted.setScriptElements(standardScriptElementsFromBindingsCompatibleElements(once));
    EXPECT_EQ(original.allElementTitles(), converted.allElementTitles());
    // A tag is the element's position in the list, so counting up to the list size visits each
    // built-in element.
    for (qint64 tag = 0; tag < builtIn.size(); ++tag) {
        EXPECT_EQ(original.nextElementForElementOnReturn(tag), converted.nextElementForElementOnReturn(tag));
        EXPECT_EQ(original.nextElementForElementOnTab(tag), converted.nextElementForElementOnTab(tag));
    }
}
