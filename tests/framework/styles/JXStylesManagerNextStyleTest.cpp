/*
 * Checks which attributes a paragraph typed after a return receives, given those of the text
 * before it. One manager holds a small set of styles linked by their next-style IDs, and each case
 * starts from a copy of an attribute map whose paragraph style ID picks the link to follow. The
 * answer is then compared key by key: what the next style sets, what the old text keeps, and when
 * the defaults take over. The cases share the manager and the `changed` flag, but no attribute map
 * is altered by a call.
 */
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"

#include <QColor>
#include <QFont>
#include <gtest/gtest.h>

using platform::Attributes;

namespace {

QFont styleFont(const QString& family, double size, bool bold = false)
{
    QFont result(family);
    result.setPointSizeF(size);
    result.setBold(bold);
    return result;
}

// The ID doubles as the name, so a style can be linked to and looked up by the same short string.
// Leaving out `next` leaves the next-style ID unset, which is how a chain ends.
JXStyleRef style(const QString& id, qint64 type, bool affectsFont, bool affectsSize, const Attributes& attributes,
    const QString& next = QString())
{
    JXStyleRef s = JXStyle::create();
    s->setUUID(id);
    s->setName(id);
    s->setType(type);
    s->setAffectsFont(affectsFont);
    s->setAffectsFontSize(affectsSize);
    s->setAttributes(attributes);
    if (!next.isEmpty())
        s->setNextStyleUUID(next);
    return s;
}

TEST(JXStylesManagerNextStyle, TheParagraphAfterAReturn)
{
    platform::ParagraphStyle justified;
    justified.setAlignment(platform::TextAlignment::Justified);
    const Attributes serif {{platform::FontAttributeName, styleFont("DejaVu Serif", 12)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(justified)},
        {platform::ForegroundColorAttributeName, QColor(Qt::darkGreen)}};
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    // The links under test are H to B, P to S, F to S2, K to C and Self to itself. B, S and S2
    // carry the same serif attributes and differ in type and in the two font flags, so differing
    // results come from those and not from the formatting. C is a character style and so no valid
    // successor for a paragraph.
    manager.setStyles({style("H", JXStyleType::ParagraphAndCharacter, true, true, {}, "B"),
        style("P", JXStyleType::ParagraphAndCharacter, true, true, {}, "S"),
        style("B", JXStyleType::ParagraphAndCharacter, true, true, serif),
        style("S", JXStyleType::Paragraph, false, true, serif),
        style("F", JXStyleType::Paragraph, false, false, {}, "S2"),
        style("S2", JXStyleType::Paragraph, false, false, serif), style("C", JXStyleType::Character, true, true, serif),
        style("K", JXStyleType::ParagraphAndCharacter, true, true, {}, "C"),
        style("Self", JXStyleType::ParagraphAndCharacter, true, true, {}, "Self")});

    // Passing no default attributes makes the manager fall back on its own when a link leads
    // nowhere.
    auto next = [&](const Attributes& attributes, bool* changed) {
        return manager.nextParagraphAttributesForAttributes_defaultAttributes_didChange(
            attributes, std::nullopt, changed);
    };
    const QFont sans = styleFont("DejaVu Sans", 20, true);
    // Starts as true so that the first EXPECT_FALSE proves the call wrote to the flag.
    bool changed = true;

    // No style, or a style that goes on: the attributes themselves, no change.
    const Attributes plain {{platform::FontAttributeName, sans}};
    EXPECT_EQ(next(plain, &changed), plain);
    EXPECT_FALSE(changed);
    Attributes self = plain;
    self.insert(JXParagraphStyleIDAttributeName, QStringLiteral("Self"));
    EXPECT_EQ(next(self, &changed), self);
    EXPECT_FALSE(changed);

    // A paragraph-and-character next style: its formatting, its ID, no character style.
    Attributes heading {{platform::FontAttributeName, sans}, {JXParagraphStyleIDAttributeName, QStringLiteral("H")},
        {JXCharacterStyleIDAttributeName, QStringLiteral("c1")}, {platform::KernAttributeName, 2.0},
        {platform::LinkAttributeName, QStringLiteral("https://x.org")}};
    const Attributes body = next(heading, &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(body.value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("B"));
    EXPECT_FALSE(body.contains(JXCharacterStyleIDAttributeName));
    EXPECT_EQ(body.value(platform::FontAttributeName).value<QFont>(), styleFont("DejaVu Serif", 12));
    EXPECT_EQ(body.value(platform::ForegroundColorAttributeName).value<QColor>(), QColor(Qt::darkGreen));
    EXPECT_FALSE(body.contains(platform::KernAttributeName)); // a style's formatting replaces the text's
    EXPECT_TRUE(body.contains(platform::LinkAttributeName)); // what styles do not set passes through

    // A paragraph style that sets only the size: the text's face at the style's size, its own colours.
    Attributes p = heading;
    p.insert(JXParagraphStyleIDAttributeName, QStringLiteral("P"));
    // S has the font flag off and the size flag on: from sans 20 and serif 12 comes sans 12. Being
    // a paragraph style, it also leaves the kerning and the character style ID, which B removed
    // above.
    const Attributes sized = next(p, &changed);
    EXPECT_EQ(sized.value(platform::FontAttributeName).value<QFont>().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(sized.value(platform::FontAttributeName).value<QFont>().pointSizeF(), 12.0);
    EXPECT_EQ(sized.value(platform::KernAttributeName).toDouble(), 2.0);
    EXPECT_TRUE(sized.contains(JXCharacterStyleIDAttributeName));
    // Neither face nor size: the font stays.
    Attributes f = heading;
    f.insert(JXParagraphStyleIDAttributeName, QStringLiteral("F"));
    EXPECT_EQ(next(f, &changed).value(platform::FontAttributeName).value<QFont>(), sans);

    // Superscripted text: the style's size at two thirds (13 would give 9).
    Attributes raised = heading;
    raised.insert(platform::SuperscriptAttributeName, 1);
    // H leads to B, so 12 * 2 / 3 = 8; the 20 points of the old text play no part.
    EXPECT_EQ(next(raised, &changed).value(platform::FontAttributeName).value<QFont>().pointSizeF(), 8.0);

    // A list goes on into the new paragraph.
    platform::ParagraphStyle listed;
    listed.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{disc}"))});
    Attributes inList = heading;
    inList.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(listed));
    const auto style
        = next(inList, &changed).value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    // The two paragraph styles are merged: the lists come from the old text, the justified
    // alignment from B.
    EXPECT_EQ(style.textLists(), listed.textLists());
    EXPECT_EQ(style.alignment(), platform::TextAlignment::Justified);

    // A next style that is a character style, or none: the default attributes.
    Attributes k = heading;
    k.insert(JXParagraphStyleIDAttributeName, QStringLiteral("K"));
    const Attributes defaults = next(k, &changed);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(defaults.contains(JXParagraphStyleIDAttributeName));
    // With no defaults passed in, the font is the user font, not the heading's sans 20.
    EXPECT_EQ(defaults.value(platform::FontAttributeName).value<QFont>(), platform::FontManager::userFont(0));
    const Attributes given {{platform::KernAttributeName, 5.0}};
    // Defaults that are passed in come back exactly, so not even the link survives here, unlike
    // with a real next style. The flag argument may be left out.
    EXPECT_EQ(manager.nextParagraphAttributesForAttributes_defaultAttributes_didChange(k, given), given);
}

} // namespace
