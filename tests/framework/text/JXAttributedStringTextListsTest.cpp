/*
 * Checks how list formats are applied to text whose items are marked by the text lists in their
 * paragraph style. A small sample text is built with typed-in markers, given new formats over a
 * range, and then examined both for its rewritten marker characters and for the lists in its
 * paragraph styles. The update returns a new text or nothing, and the sample itself serves again
 * for the next case.
 */
#include "framework/text/JXAttributedStringTextLists.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::Range;

namespace {

using Lists = JXAttributedStringTextLists::TextLists;

// Makes a new object on each call, so two lists of one format match in format without being the
// same pointer.
std::shared_ptr<platform::TextList> list(const QString& format)
{
    return std::make_shared<platform::TextList>(format);
}

// The style makes a paragraph a list item but adds no marker; the marker characters are part of
// the text passed along with it.
platform::Attributes itemIn(const Lists& lists)
{
    platform::ParagraphStyle style;
    style.setTextLists(lists);
    return {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// "Intro", two bullet items (the second nested one level deeper) and "Outro".
platform::MutableAttributedString bulletedText(const Lists& outer, const Lists& nested)
{
    // "Intro" and its line feed take 0 to 5, the first item 6 to 14, the second 15 to 24, and
    // "Outro" starts at 25. The ranges in the test rest on these positions.
    platform::MutableAttributedString text;
    text.append(platform::AttributedString(QStringLiteral("Intro\n")));
    text.append(platform::AttributedString(QStringLiteral("\t\u2022\tfirst\n"), itemIn(outer)));
    text.append(platform::AttributedString(QStringLiteral("\t\u25E6\tsecond\n"), itemIn(nested)));
    text.append(platform::AttributedString(QStringLiteral("Outro")));
    return text;
}

// Reads the style at the first occurrence of substring, which must be present in the text.
Lists listsAt(const platform::AttributedString& text, const QString& substring)
{
    return text.attribute(platform::ParagraphStyleAttributeName, text.string().indexOf(substring))
        .value<platform::ParagraphStyle>()
        .textLists();
}

TEST(JXAttributedStringTextLists, ItemsTakeNewFormatsAtTheirOwnDepth)
{
    const Lists outer {list("{disc}")};
    // The nested item shares the outer list object and adds a list of its own; the number of lists
    // is the item's depth.
    const Lists nested {outer.first(), list("{circle}")};
    const platform::MutableAttributedString text = bulletedText(outer, nested);
    const Range all(0, text.length());

    // Position 6 is in the first item, which is only one level deep, yet the answer is the
    // two-level set of the second item. The search therefore goes beyond the paragraph it is
    // given.
    EXPECT_EQ(JXAttributedStringTextLists::deepestTextListsForRange(text, Range(6, 0)), nested);
    EXPECT_TRUE(JXAttributedStringTextLists::deepestTextListsForRange(text, Range(0, 3)).isEmpty());

    // A one-level format: every item keeps one level, with numbers for markers.
    const Lists numbers {list("{decimal}.")};
    const auto renumbered
        = JXAttributedStringTextLists::attributedStringByUpdatingTextListsInRange_withTextLists(text, all, numbers);
    ASSERT_TRUE(renumbered.has_value());
    // Both items now belong to one list, so the second, formerly nested, counts on to 2.
    EXPECT_EQ(renumbered->string(), "Intro\n\t1.\tfirst\n\t2.\tsecond\nOutro");
    EXPECT_EQ(listsAt(*renumbered, "second"), numbers);
    EXPECT_TRUE(listsAt(*renumbered, "Outro").isEmpty());

    // A two-level format on one-level items: the outer format, one level.
    const Lists twoLevels {list("{upper-roman}."), list("{lower-alpha})")};
    // The lists do not alter the characters, so this text is as long as the first and the range
    // still fits it.
    const platform::MutableAttributedString flat = bulletedText(outer, outer);
    const auto outerOnly
        = JXAttributedStringTextLists::attributedStringByUpdatingTextListsInRange_withTextLists(flat, all, twoLevels);
    ASSERT_TRUE(outerOnly.has_value());
    EXPECT_EQ(listsAt(*outerOnly, "second"), Lists {twoLevels.first()});
    EXPECT_TRUE(outerOnly->string().contains("\tII.\tsecond"));

    // Nested numbers that prepend the enclosing marker show it.
    const Lists outline {list("{decimal}."),
        std::make_shared<platform::TextList>(QStringLiteral("{decimal}."), platform::TextList::PrependEnclosingMarker)};
    const auto outlined
        = JXAttributedStringTextLists::attributedStringByUpdatingTextListsInRange_withTextLists(text, all, outline);
    ASSERT_TRUE(outlined.has_value());
    // The second item is number 1 of its own nested list, and the enclosing "1." is put before it.
    EXPECT_EQ(outlined->string(), "Intro\n\t1.\tfirst\n\t1.1.\tsecond\nOutro");

    // Lists that already match give the text unchanged; no items, or a range ending in its first
    // paragraph, give nothing.
    const auto same = JXAttributedStringTextLists::attributedStringByUpdatingTextListsInRange_withTextLists(
        text, all, {list("{disc}"), list("{circle}")});
    // The lists passed in are new objects, so the match must be made by their formats.
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->string(), text.string());
    EXPECT_FALSE(JXAttributedStringTextLists::attributedStringByUpdatingTextListsInRange_withTextLists(
        text, Range(0, 6), numbers));
    // Range(6, 3) covers just the tab, bullet and tab of the first item.
    EXPECT_FALSE(JXAttributedStringTextLists::attributedStringByUpdatingTextListsInRange_withTextLists(
        text, Range(6, 3), numbers));
}

} // namespace
