/*
 * Exercises the style list of a manager through lookup, sorting, replacement and its
 * notifications, then the static functions that build the built-in styles and the tables for Docx,
 * and last the rewriting of style IDs in imported text. The helpers below make small styles and
 * reduce results to names, fonts and paragraph settings that can be compared directly. A test
 * builds its own manager or style list, so no styles pass from one test to the next. Several tests
 * address built-in styles by index and therefore depend on the order of the table in the built-in
 * styles test.
 */
#include "framework/styles/JXStylesManager.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::TextAlignment;

namespace {

// Without a UUID the upper-cased name serves as one, so "Boxed" is later looked up as "BOXED". A
// style with an empty name needs an explicit UUID, or its ID would be empty too. The attributes
// are set to an empty map so that the entry exists, which the Docx test relies on when it removes
// that entry from one style.
JXStyleRef styleNamed(const QString& name, qint64 type, const QString& uuid = QString())
{
    JXStyleRef style = JXStyle::create();
    style->setName(name);
    style->setType(type);
    style->setUUID(uuid.isEmpty() ? name.toUpper() : uuid);
    style->setAttributes({});
    return style;
}

QStringList namesOf(const JXStyleList& styles)
{
    QStringList names;
    for (const JXStyleRef& style : styles)
        names.append(style->name());
    return names;
}

// Counts the posts of one notification that come from the given manager while the action runs. The
// count is read as soon as the action returns, so a post delivered later would be missed. The
// observer writes to a local by reference and must not outlive this call.
int countPosts(const QString& name, const JXStylesManager& manager, const std::function<void()>& action)
{
    int count = 0;
    platform::ObserverToken token = platform::observe(name, &manager, [&](const platform::Notification&) { ++count; });
    action();
    return count;
}

QFont fontOf(const JXStyleRef& style)
{
    return style->attributes().value<QFont>(platform::FontAttributeName);
}

ParagraphStyle paragraphOf(const JXStyleRef& style)
{
    return style->attributes().value<ParagraphStyle>(platform::ParagraphStyleAttributeName);
}

TEST(StylesManager, LooksStylesUpByIdAndByNameIgnoringCase)
{
    JXStylesManager manager;
    // Two names differ only in case and belong to styles of different types, so a lookup that
    // ignores case has two candidates. The third style has an empty name, to show that an empty
    // query does not find it.
    manager.setStyles({styleNamed("Heading 1", 0, "A"), styleNamed("heading 1", 2, "B"), styleNamed("", 1, "C")});
    EXPECT_EQ(manager.styleWithName(QStringLiteral("HEADING 1"))->uuid(), QStringLiteral("A")); // the earlier one
    // Style "C" has an empty name, yet asking for an empty name gives null and not "C".
    EXPECT_EQ(manager.styleWithName(QString()), nullptr);
    EXPECT_EQ(manager.styleWithName(QStringLiteral("Body")), nullptr);
    EXPECT_EQ(manager.styleWithID(QStringLiteral("B"))->name(), QStringLiteral("heading 1"));
    EXPECT_EQ(manager.styleWithID(QStringLiteral("b")), nullptr); // IDs compare exactly
    EXPECT_EQ(manager.styleWithID(QString()), nullptr);
}

TEST(StylesManager, SortedListsSplitByTypeAndFollowTheList)
{
    JXStylesManager manager;
    // Types 0 and 2 both belong in the paragraph list, type 1 in the character list. The input is
    // out of order and mixes capitals with small letters: a sort that minded case would put
    // "Title" before "quote", while the expected order is Body, quote, Title.
    manager.setStyles({styleNamed("quote", 2), styleNamed("Title", 0), styleNamed("Code", 1), styleNamed("Body", 2),
        styleNamed("emphasis", 1)});
    EXPECT_EQ(namesOf(manager.sortedParagraphStyles()), QStringList({"Body", "quote", "Title"}));
    EXPECT_EQ(namesOf(manager.sortedCharacterStyles()), QStringList({"Code", "emphasis"}));

    // Both sorted lists have been read by now, so this second list shows that they follow the new
    // styles. With "Zed" of type 1 alone, the paragraph list has to become empty and not keep its
    // three old names.
    manager.setStyles({styleNamed("Zed", 1)});
    EXPECT_TRUE(manager.sortedParagraphStyles().isEmpty());
    EXPECT_EQ(namesOf(manager.sortedCharacterStyles()), QStringList({"Zed"}));
}

TEST(StylesManager, SettingStylesPostsOnlyForAnotherList)
{
    JXStylesManager manager;
    JXStyleRef boxed = styleNamed("Boxed", 2);
    boxed->setHighlightBoxColor(Qt::blue);
    // Only the first style gets a box colour, so the two colour lookups below cover a style with
    // one and a style without.
    const JXStyleList list {boxed, styleNamed("Plain", 2)};

    EXPECT_EQ(
        countPosts(JXStylesManagerDidUpdateAvailableStylesNotification, manager, [&] { manager.setStyles(list); }), 1);
    EXPECT_EQ(manager.highlightBoxColorForStyleID(QStringLiteral("BOXED")), QColor(Qt::blue));
    // A style without a box colour yields an invalid QColor, so callers have to test isValid()
    // before they draw with it.
    EXPECT_FALSE(manager.highlightBoxColorForStyleID(QStringLiteral("PLAIN")).isValid());
    // The dictionaries are shared with the caller's list.
    EXPECT_EQ(manager.styles().first().get(), boxed.get());
    // Setting the manager's own list again changes nothing and must stay silent, or an observer
    // that sets styles in answer to the notification could go round in circles.
    EXPECT_EQ(countPosts(JXStylesManagerDidUpdateAvailableStylesNotification, manager,
                  [&] { manager.setStyles(manager.styles()); }),
        0);
}

TEST(StylesManager, NoStyleNameFallsBackWhenEmpty)
{
    JXStylesManager manager;
    EXPECT_EQ(manager.noStyleName(), QStringLiteral("No Style"));
    // One change of the name gives exactly one post, under a notification of its own and not the
    // one for the style list.
    EXPECT_EQ(countPosts(JXStylesManagerDidChangeNoStyleNameNotification, manager,
                  [&] { manager.setNoStyleName(QStringLiteral("Body")); }),
        1);
    EXPECT_EQ(manager.noStyleName(), QStringLiteral("Body"));
    // An empty name does not stick: it brings back "No Style", so the manager never shows a blank
    // entry here.
    manager.setNoStyleName(QString());
    EXPECT_EQ(manager.noStyleName(), QStringLiteral("No Style"));
}

TEST(StylesManager, ElevenBuiltInStylesWithTheirSettings)
{
    // One row for each built-in style, in the order in which defaultStyles() returns them. Moving
    // a row means changing the fixed indexes after the loop and in the next test as well.
    struct Expected {
        const char* name;
        qint64 type;
        bool affectsFont;
        bool affectsFontSize;
        // An empty string differs from nullptr: Attribution has a shortcut entry that is empty,
        // while Title has no entry at all.
        const char* shortcut; // nullptr: no entry
        // Code Block and Verse name themselves as the next style; the others must have an empty
        // next ID.
        bool nextIsItself;
        double fontSize; // 0: the user's fixed-pitch font
        bool bold;
        bool italic;
        TextAlignment alignment;
        double spacingBefore;
        double spacingAfter;
        // Compared with both the first-line indent and the head indent, so 36 means that the whole
        // paragraph is indented and not just its first line.
        double firstLineIndent;
        bool keepWithNext;
    };
    const auto natural = TextAlignment::Natural;
    const Expected expected[] = {
        {"Title", 0, false, true, nullptr, false, 28, false, false, natural, 12, 0, 0, true},
        {"Heading 1", 0, false, true, "4", false, 18, true, false, natural, 12, 0, 0, true},
        {"Heading 2", 0, false, true, "5", false, 12, true, false, natural, 12, 0, 0, true},
        {"Centered Text", 2, false, false, "1", false, 12, false, false, TextAlignment::Center, 0, 0, 0, false},
        {"Block Quote", 2, false, true, "2", false, 12, false, false, natural, 12, 12, 36, false},
        {"Attribution", 2, false, true, "", false, 12, false, false, TextAlignment::Right, 0, 12, 36, false},
        {"Code Block", 0, true, true, nullptr, true, 0, false, false, natural, 0, 0, 36, false},
        {"Verse", 2, false, true, nullptr, true, 12, false, false, TextAlignment::Center, 0, 0, 0, false},
        {"Code Span", 1, true, true, nullptr, false, 0, false, false, natural, 0, 0, 36, false},
        {"Caption", 2, false, true, "3", false, 12, false, false, TextAlignment::Center, 0, 8, 0, false},
        {"Emphasis", 1, false, false, nullptr, false, 12, false, true, natural, 0, 0, 0, false},
    };

    const JXStyleList styles = JXStylesManager::defaultStyles();
    // An assertion and not an expectation, because the loop indexes up to 10 and would read past
    // the end of a shorter list.
    ASSERT_EQ(styles.size(), 11);
    QSet<QString> uuids;
    for (int index = 0; index < 11; ++index) {
        const Expected& want = expected[index];
        const JXStyleRef& style = styles[index];
        SCOPED_TRACE(want.name);
        uuids.insert(style->uuid());
        EXPECT_EQ(style->name(), QString::fromLatin1(want.name));
        EXPECT_EQ(style->type(), want.type);
        EXPECT_EQ(style->affectsFont(), want.affectsFont);
        EXPECT_EQ(style->affectsFontSize(), want.affectsFontSize);
        // Presence is checked apart from the value, since a missing shortcut and an empty one
        // might read the same through shortcut().
        EXPECT_EQ(style->hasShortcut(), want.shortcut != nullptr);
        if (want.shortcut)
            EXPECT_EQ(style->shortcut(), QString::fromLatin1(want.shortcut));
        // A null QString equals an empty one in Qt, so this accepts a next ID that is either
        // missing or empty.
        EXPECT_EQ(style->nextStyleUUID(), want.nextIsItself ? style->uuid() : QString());
        EXPECT_FALSE(style->highlightBoxColor().isValid());
        EXPECT_TRUE(style->textLists().isEmpty());

        const QFont font = fontOf(style);
        // The fixed-pitch size depends on the user's settings, so it is asked for at run time; the
        // two code styles have 0 in the table for this reason.
        EXPECT_EQ(font.pointSizeF(),
            want.fontSize > 0 ? want.fontSize : platform::FontManager::userFixedPitchFont(0).pointSizeF());
        EXPECT_EQ(font.bold(), want.bold);
        EXPECT_EQ(font.italic(), want.italic);
        const ParagraphStyle paragraph = paragraphOf(style);
        EXPECT_EQ(paragraph.alignment(), want.alignment);
        EXPECT_EQ(paragraph.paragraphSpacingBefore(), want.spacingBefore);
        EXPECT_EQ(paragraph.paragraphSpacing(), want.spacingAfter);
        EXPECT_EQ(paragraph.firstLineHeadIndent(), want.firstLineIndent);
        EXPECT_EQ(paragraph.headIndent(), want.firstLineIndent);
        // Only the presence of the attribute counts here, not its value. The title and the two
        // headings have it, which keeps them on a page with the text that follows.
        EXPECT_EQ(style->attributes().contains(JXKeepWithNextAttributeName), want.keepWithNext);
    }
    // A set drops duplicates, so a size of 11 proves that no two styles share a UUID.
    EXPECT_EQ(uuids.size(), 11);

    // From here on come settings that few styles have, picked by index: 1 and 2 are the headings,
    // 4 is Block Quote, 6 is Code Block, 7 is Verse and 8 is Code Span.
    EXPECT_EQ(paragraphOf(styles[1]).headerLevel(), 1);
    EXPECT_EQ(paragraphOf(styles[2]).headerLevel(), 2);
    EXPECT_EQ(paragraphOf(styles[4]).tabStops().size(), 3);
    EXPECT_EQ(paragraphOf(styles[6]).tabStops().size(), 5);
    EXPECT_EQ(paragraphOf(styles[6]).tabStops().last().location(), 108);
    EXPECT_TRUE(paragraphOf(styles[7]).tabStops().isEmpty());
    EXPECT_TRUE(platform::FontManager::isFixedPitch(fontOf(styles[6])));
    // Without body attributes, Title falls back on the family of the user's font.
    EXPECT_EQ(fontOf(styles[0]).family(), platform::FontManager::userFont(0).family());
    EXPECT_EQ(styles[8]->attributes(), styles[6]->attributes()); // Code Span wears Code Block's attributes
    // Fresh UUIDs on every call.
    EXPECT_NE(JXStylesManager::defaultStyles().first()->uuid(), styles.first()->uuid());
}

TEST(StylesManager, BuiltInStylesFollowTheBodyAttributes)
{
    // The expected numbers fit two simple sums. Block Quote is the body size less 2 but at least
    // 12: 16 gives 14, while 13 and 10 both give 12. The space after a caption is two thirds of
    // the body size rounded down: 14 gives 9 and 10 gives 6.
    struct Case {
        double bodySize;
        double blockQuoteSize;
        double captionSpacingAfter;
    };
    const Case cases[] = {{14, 12, 9}, {10, 12, 6}, {16, 14, 10}, {13, 12, 8}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.bodySize);
        QFont bodyFont(QStringLiteral("Times"));
        bodyFont.setPointSizeF(testCase.bodySize);
        ParagraphStyle bodyParagraph;
        // Neither value is a default, so they act as markers: 1.5 shows which styles inherit the
        // body paragraph, and 20 shows whether the indent was cleared on the way.
        bodyParagraph.setLineHeightMultiple(1.5);
        bodyParagraph.setFirstLineHeadIndent(20);
        const Attributes body {{platform::FontAttributeName, QVariant::fromValue(bodyFont)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(bodyParagraph)}};
        const JXStyleList styles = JXStylesManager::defaultStylesWithBodyAttributes(body);

        EXPECT_EQ(fontOf(styles[0]).family(), QStringLiteral("Times"));
        // Title takes its family from the body but keeps its own 28 points, whatever the body
        // size.
        EXPECT_EQ(fontOf(styles[0]).pointSizeF(), 28);
        // The space above Title equals the body size, which agrees with the 12 that the table in
        // the previous test expects.
        EXPECT_EQ(paragraphOf(styles[0]).paragraphSpacingBefore(), testCase.bodySize);
        EXPECT_EQ(paragraphOf(styles[0]).lineHeightMultiple(), 1.5);
        EXPECT_EQ(fontOf(styles[4]).pointSizeF(), testCase.blockQuoteSize);
        EXPECT_EQ(fontOf(styles[5]), fontOf(styles[4])); // Attribution and Verse share Block Quote's font
        EXPECT_EQ(fontOf(styles[7]), fontOf(styles[4]));
        EXPECT_EQ(paragraphOf(styles[9]).paragraphSpacing(), testCase.captionSpacingAfter);
        // Centered Text copies the body paragraph with its indents cleared.
        EXPECT_EQ(paragraphOf(styles[3]).lineHeightMultiple(), 1.5);
        EXPECT_EQ(paragraphOf(styles[3]).firstLineHeadIndent(), 0);
        // Code Block keeps the fixed-pitch font and its own line spacing.
        EXPECT_NE(fontOf(styles[6]).family(), QStringLiteral("Times"));
        EXPECT_EQ(paragraphOf(styles[6]).lineHeightMultiple(), 0);
        // Emphasis takes the body paragraph itself.
        EXPECT_EQ(paragraphOf(styles[10]), bodyParagraph);
        EXPECT_TRUE(fontOf(styles[10]).italic());
    }
}

TEST(StylesManager, DocxTablesSplitStylesAndMarkHeadings)
{
    // The styles that follow each vary one thing. This one has the exact heading name, type 0 and
    // a next style; the others change the case of the name, the type, the name itself, the
    // attributes or the UUID.
    JXStyleRef heading = styleNamed("Heading 3", 0);
    heading->setNextStyleUUID(QStringLiteral("BODY"));
    JXStyleRef lowerHeading = styleNamed("heading 3", 2, QStringLiteral("LOWER"));
    JXStyleRef characterHeading = styleNamed("Heading 3", 1, QStringLiteral("CHAR"));
    characterHeading->setNextStyleUUID(QStringLiteral("BODY"));
    JXStyleRef untitled = styleNamed("", 2, QStringLiteral("UNTITLED"));
    JXStyleRef noAttributes = styleNamed("Bare", 2);
    // Styles that lack their attributes or their UUID have no place in either table: "BARE" is
    // missing from the keys below, and so is the style named "Lost".
    noAttributes->remove(JXStyleAttributesKey);
    JXStyleRef noID = styleNamed("Lost", 2);
    noID->remove(JXStyleUUIDKey);

    JXDocxStyleTable paragraphs;
    JXDocxStyleTable characters;
    JXStylesManager::getDocxParagraphStyles_characterStyles_fromStyles(
        &paragraphs, &characters, {heading, lowerHeading, characterHeading, untitled, noAttributes, noID});

    EXPECT_EQ(paragraphs.keys(), QStringList({"HEADING 3", "LOWER", "UNTITLED"}));
    EXPECT_EQ(characters.keys(), QStringList({"CHAR"}));
    // The level sits two maps deep, in the attributes of a table entry. Where it is absent the
    // result is an invalid QVariant, which differs from a valid level 0.
    const auto outlineLevel = [](const QVariantMap& entry) {
        return entry.value(JXDocxStyleAttributes).value<Attributes>().value(JXDocxParagraphOutlineLevelAttributeName);
    };
    // Outline levels count from zero, so "Heading 3" becomes 2.
    EXPECT_EQ(outlineLevel(paragraphs.value("HEADING 3")).toLongLong(), 2);
    EXPECT_FALSE(outlineLevel(paragraphs.value("LOWER")).isValid()); // the name must match exactly
    // The name matches exactly here, but a character style gets no outline level.
    EXPECT_FALSE(outlineLevel(characters.value("CHAR")).isValid());
    EXPECT_TRUE(paragraphs.value("HEADING 3").value(JXDocxParagraphStyleAffectsCharacterAttributes).toBool());
    // For a type 2 style the key is left out and not stored as false, hence the check with
    // contains().
    EXPECT_FALSE(paragraphs.value("LOWER").contains(JXDocxParagraphStyleAffectsCharacterAttributes));
    EXPECT_EQ(paragraphs.value("HEADING 3").value(JXDocxStyleNextStyleIdentifier).toString(), QStringLiteral("BODY"));
    // A next style was set on this one too; it is dropped because the entry goes to the character
    // table.
    EXPECT_FALSE(characters.value("CHAR").contains(JXDocxStyleNextStyleIdentifier));
    // An empty name is replaced in the entry, while the entry keeps its own UUID as its key.
    EXPECT_EQ(paragraphs.value("UNTITLED").value(JXDocxStyleName).toString(), QStringLiteral("Untitled Style"));

    // Either table may be left out.
    JXDocxStyleTable onlyParagraphs;
    JXStylesManager::getDocxParagraphStyles_characterStyles_fromStyles(&onlyParagraphs, nullptr, {heading});
    EXPECT_EQ(onlyParagraphs.keys(), QStringList({"HEADING 3"}));
    EXPECT_FALSE(paragraphs.value("HEADING 3").value(JXDocxStyleAffectsFont).toBool());
}

TEST(StylesManager, StyleIDsOfImportedTextAreTranslatedByName)
{
    JXStylesManager manager;
    // The kinds matter as much as the names: an ID is translated only if the style found here may
    // be used for that sort of attribute. "Quote" is a paragraph style in their list and a
    // combined one here, and it is still accepted for a paragraph.
    manager.setStyles({styleNamed("Heading", JXStyleType::Paragraph, "MINE-H"),
        styleNamed("Emphasis", JXStyleType::Character, "MINE-E"),
        styleNamed("Quote", JXStyleType::ParagraphAndCharacter, "MINE-Q")});

    // Text from another project: its IDs become those of the styles of the same names that may carry them.
    const JXStyleList theirs {styleNamed("HEADING", JXStyleType::Paragraph, "T-H"),
        styleNamed("emphasis", JXStyleType::Character, "T-E"), styleNamed("Quote", JXStyleType::Paragraph, "T-Q"),
        styleNamed("Gone", JXStyleType::Paragraph, "T-G")};
    // Sixteen characters in four blocks of four, one for each paragraph case: a name that differs
    // in case, a name unknown here, a name found with another type, and a character style used as
    // a paragraph ID.
    platform::MutableAttributedString text(QStringLiteral("aaaabbbbccccdddd"));
    text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("T-H"), platform::Range(0, 4));
    text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("T-G"), platform::Range(4, 4));
    text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("T-Q"), platform::Range(8, 4));
    // A paragraph ID naming a character style of this project is removed; character IDs likewise.
    text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("T-E"), platform::Range(12, 4));
    text.addAttribute(JXCharacterStyleIDAttributeName, QStringLiteral("T-E"), platform::Range(1, 2));
    // Heading is a paragraph style here, so as a character ID it has to go. The range lies inside
    // the block with "T-Q", whose paragraph ID must survive all the same.
    text.addAttribute(JXCharacterStyleIDAttributeName, QStringLiteral("T-H"), platform::Range(9, 2));
    text.addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::red), platform::Range(0, 16));
    manager.updateStyleIDsInImportedText_textStyles(text, theirs);
    // Reads an attribute as a string; a removed attribute gives a null string, which is what the
    // isNull() checks look for.
    const auto at = [&](const QString& name, qsizetype index) { return text.attribute(name, index).toString(); };
    EXPECT_EQ(at(JXParagraphStyleIDAttributeName, 0), QStringLiteral("MINE-H"));
    EXPECT_TRUE(at(JXParagraphStyleIDAttributeName, 4).isNull());
    EXPECT_EQ(at(JXParagraphStyleIDAttributeName, 8), QStringLiteral("MINE-Q"));
    EXPECT_TRUE(at(JXParagraphStyleIDAttributeName, 12).isNull());
    EXPECT_EQ(at(JXCharacterStyleIDAttributeName, 1), QStringLiteral("MINE-E"));
    EXPECT_TRUE(at(JXCharacterStyleIDAttributeName, 9).isNull());
    // The formatting is left alone.
    EXPECT_EQ(text.attribute(platform::ForegroundColorAttributeName, 15).value<QColor>(), QColor(Qt::red));
}

} // namespace
