/*
 * Checks the editing of attributed text: splitting, replacing, escaped placeholders, trimming,
 * stripping tabs, clearing formatting and replacing attachments. Most tests run a table of cases,
 * build a fresh string for each row because the edits work in place, and compare the text or the
 * run description that describe() gives. Where an operation has both an editing and a copying
 * form, the two are run on the same input. Ranges count positions in the text before the edit.
 */
#include "TextBuilding.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXMutableAttributedStringUtilities.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"

#include <QFont>
#include <QUrl>
#include <gtest/gtest.h>

using namespace JXAttributedStringUtilities;
using namespace JXMutableAttributedStringUtilities;
using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;
using texttests::a;
using texttests::describe;
using texttests::makeText;

TEST(JXAttributedTextEditing, Splitting)
{
    // The pieces are compared as plain strings here; attributes are checked separately below.
    struct Case {
        QString text;
        QStringList pieces;
    };
    // An empty piece is kept at the start and in the middle but dropped at the end: "a,b," gives
    // two pieces, and "," gives one empty piece rather than two. The empty text gives no piece at
    // all.
    const Case cases[] = {
        {"a,b,", {"a", "b"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {",", {""}},
        {"abc", {"abc"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        QStringList pieces;
        for (const AttributedString& piece : componentsSeparatedByString(AttributedString(c.text), QStringLiteral(",")))
            pieces.append(piece.string());
        EXPECT_EQ(pieces, c.pieces) << c.text.toStdString();
    }
    // The text is "ab::cd::", with separators at 2 and 6. The second piece is Range(4, 2) and
    // crosses the boundary between the runs of 2 and 3; the trailing separator adds no range.
    const MutableAttributedString text = makeText({{"ab", a(1)}, {"::c", a(2)}, {"d::", a(3)}});
    EXPECT_EQ(rangesSeparatedByString(text, QStringLiteral("::")), QList<Range>({Range(0, 2), Range(4, 2)}));
    const QList<AttributedString> pieces = componentsSeparatedByString(text, QStringLiteral("::"));
    // Fatal on purpose: at(1) below needs a second piece.
    ASSERT_EQ(pieces.size(), 2);
    // A piece keeps the attributes of each of its characters, so one that crosses a run boundary
    // still has two runs.
    EXPECT_EQ(describe(pieces.at(1)), R"("c"{A=2} "d"{A=3})");
}

TEST(JXAttributedTextEditing, ReplacingKeepsAttributes)
{
    struct Case {
        const char* what;
        QString target;
        QString replacement;
        platform::StringCompareOptions options;
        Range range; // of the 9-character base text
        qsizetype count;
        std::string expected;
    };
    // Base text: "xAx"{A=1} "yAy"{A=2} "zaz"{}
    const Case cases[] = {
        {"each replacement takes the first replaced character's attributes", "A", "BB", 0, Range(0, 9), 2,
            R"("xBBx"{A=1} "yBBy"{A=2} "zaz"{})"},
        {"case-insensitive", "a", "-", platform::CaseInsensitiveSearch, Range(0, 9), 3,
            R"("x-x"{A=1} "y-y"{A=2} "z-z"{})"},
        {"within the range only", "A", "", 0, Range(2, 7), 1, R"("xAx"{A=1} "yy"{A=2} "zaz"{})"},
        {"across runs", "xy", "Q", 0, Range(0, 9), 1, R"("xAQ"{A=1} "Ay"{A=2} "zaz"{})"},
        {"backwards", "A", "BB", platform::BackwardsSearch, Range(0, 9), 2, R"("xBBx"{A=1} "yBBy"{A=2} "zaz"{})"},
        {"nothing found", "q", "r", 0, Range(0, 9), 0, R"("xAx"{A=1} "yAy"{A=2} "zaz"{})"},
    };
    for (const Case& c : cases) {
        MutableAttributedString text = makeText({{"xAx", a(1)}, {"yAy", a(2)}, {"zaz", {}}});
        // Taken before any edit, to show at the end of the row that changing the mutable string
        // does not reach an earlier copy.
        const AttributedString original = text;
        // Has to run before the editing form below, since both need the unedited text and the same
        // range.
        const AttributedString copy = attributedStringByReplacingOccurrencesOfString_withString_options_range(
            text, c.target, c.replacement, c.options, c.range);
        EXPECT_EQ(
            replaceOccurrencesOfString_withString_options_range(text, c.target, c.replacement, c.options, c.range),
            c.count)
            << c.what;
        EXPECT_EQ(describe(text), c.expected) << c.what;
        EXPECT_EQ(describe(copy), c.expected) << c.what;
        EXPECT_EQ(describe(original), R"("xAx"{A=1} "yAy"{A=2} "zaz"{})");
    }
    // Overlapping occurrences are taken as a walk meets them.
    MutableAttributedString forwards(QStringLiteral("aaa"));
    // Walking forwards takes the characters at 0 and 1 and leaves the last a. The single a that
    // remains cannot match again.
    replaceOccurrencesOfString_withString_options_range(forwards, "aa", "b", 0, Range(0, 3));
    EXPECT_EQ(forwards.string(), QStringLiteral("ba"));
    MutableAttributedString backwards(QStringLiteral("aaa"));
    // Searching from the end takes 1 and 2 instead, so the untouched a is now the first one.
    replaceOccurrencesOfString_withString_options_range(backwards, "aa", "b", platform::BackwardsSearch, Range(0, 3));
    EXPECT_EQ(backwards.string(), QStringLiteral("ab"));
}

TEST(JXAttributedTextEditing, EscapedPlaceholders)
{
    // The count covers replaced placeholders only; removing a backslash does not add to it.
    struct Case {
        const char* what;
        QString text;
        QString replacement;
        bool removeEscapes;
        qsizetype count;
        QString expected;
    };
    // A backslash directly before the placeholder protects it, even if another backslash precedes
    // that one, so two backslashes become one and nothing is replaced. Escapes are judged while
    // the text changes: after the first replacement by "x\", the next placeholder follows a
    // backslash and counts as escaped. Without an escaped placeholder at the outset that check is
    // not made, and the same replacement goes in twice.
    const Case cases[] = {
        {"escapes removed", R"(Page \<$p> of <$p>)", "12", true, 1, "Page <$p> of 12"},
        {"escapes kept", R"(Page \<$p> of <$p>)", "12", false, 1, R"(Page \<$p> of 12)"},
        {"no escaped placeholder: the plain path", "<$p>, <$p>", "7", true, 2, "7, 7"},
        {"only the character before counts", R"(\\<$p>)", "7", true, 0, R"(\<$p>)"},
        {"an occurrence at the start", R"(<$p>\<$p>)", "7", true, 1, "7<$p>"},
        {"a replacement ending in a backslash escapes the next", R"(<$p><$p> \<$p>)", R"(x\)", true, 1, "x<$p> <$p>"},
        {"without escaped placeholders the plain path replaces all", "<$p><$p>", R"(x\)", true, 2, R"(x\x\)"},
    };
    for (const Case& c : cases) {
        MutableAttributedString text = makeText({{c.text, a(1)}});
        EXPECT_EQ(replaceUnescapedOccurrencesOfString_withString_options_range_removeEscapes(
                      text, QStringLiteral("<$p>"), c.replacement, 0, Range(0, text.length()), c.removeEscapes),
            c.count)
            << c.what;
        EXPECT_EQ(text.string(), c.expected) << c.what;
        // The replacement must take over A=1 from the placeholder; otherwise the text would split
        // into several runs.
        EXPECT_EQ(text.runCount(), 1) << c.what;
    }

    MutableAttributedString text(QStringLiteral(R"(\<$P> and \<$p>, <$p>)"));
    // With case respected only the lower-case placeholder loses its backslash. The second call
    // ignores case and so reaches the "<$P>" that was left. The last placeholder has no backslash
    // and stays the same throughout.
    removeEscapesForString_caseSensitive(text, QStringLiteral("<$p>"), true);
    EXPECT_EQ(text.string(), QStringLiteral(R"(\<$P> and <$p>, <$p>)"));
    removeEscapesForString_caseSensitive(text, QStringLiteral("<$p>"), false);
    EXPECT_EQ(text.string(), QStringLiteral("<$P> and <$p>, <$p>"));
}

TEST(JXAttributedTextEditing, WholeWordsAndLinks)
{
    MutableAttributedString cats = makeText({{"cat concat cat.", a(1)}});
    // The cat inside "concat" is skipped because a letter precedes it, while the full stop after
    // the last cat counts as a word boundary.
    EXPECT_EQ(replaceWholeWordOccurrencesOfString_withString_options_range(cats, "cat", "dog", 0, Range(0, 15)), 2);
    EXPECT_EQ(cats.string(), QStringLiteral("dog concat dog."));

    QString plain = QStringLiteral("Cat catalogue CAT");
    // The same rule on a plain QString. Ignoring case affects only the search: the replacement
    // goes in as written, so "Cat" and "CAT" both become "dog".
    EXPECT_EQ(JXMutableStringWholeWorldReplace::replaceWholeWordOccurrencesOfString_withString_options_range(
                  plain, "cat", "dog", platform::CaseInsensitiveSearch, Range(0, plain.size())),
        2);
    EXPECT_EQ(plain, QStringLiteral("dog catalogue dog"));

    const QString oldAddress = QStringLiteral("https://old.example.com/a");
    const QString newAddress = QStringLiteral("https://new.example.com/b");
    const auto link = [](const QVariant& value) { return Attributes {{platform::LinkAttributeName, value}}; };
    // The links begin at 6, 16 and 24, which are the indexes read below. They cover a QUrl value,
    // a string value and a longer address that merely starts with the old one.
    MutableAttributedString text
        = makeText({{"Visit ", {}}, {"the site", link(QUrl(oldAddress))}, {", ", {}}, {"this", link(oldAddress)},
            {" or ", {}}, {"that", link(QUrl(oldAddress + "/more"))}, {" at ", {}}, {oldAddress, {}}});
    // An address is no single word, so its text stays; the links to exactly it are re-pointed.
    EXPECT_EQ(replaceWholeWordOccurrencesOfString_withString_options_range(
                  text, oldAddress, newAddress, 0, Range(0, text.length())),
        0);
    EXPECT_TRUE(text.string().endsWith(oldAddress));
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 6), QVariant(QUrl(newAddress)));
    // The link held a QString before the call and holds a QUrl after it.
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 16), QVariant(QUrl(newAddress))); // a string value
    // Only an exact match is changed; an address with more path after it keeps its value.
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, 24), QVariant(QUrl(oldAddress + "/more")));

    const QString internal = QStringLiteral("plumlnk://A1B2");
    MutableAttributedString linked = makeText({{"item", link(internal)}, {" plumlnk://A1B2", {}}});
    replaceWholeWordOccurrencesOfString_withString_options_range(
        linked, internal, "plumlnk://C3", 0, Range(0, linked.length()));
    // A link of this form keeps its string value, even though it is equal to the search string.
    EXPECT_EQ(linked.attribute(platform::LinkAttributeName, 0), QVariant(internal));
}

TEST(JXAttributedTextEditing, Trimming)
{
    using namespace JXAttributedStringTrimming;
    // The trailing trim has two expected results because the editing and the copying form differ
    // for text that is only whitespace.
    struct Case {
        QString text;
        QString trimmed;
        QString trailingTrimmedInPlace;
        QString trailingTrimmedCopy;
    };
    // For three spaces the editing form leaves nothing, while the copying form returns the text
    // unchanged. The last row shows that the line separator U+2028 counts as whitespace at the
    // start, and that a no-break space between letters stays.
    const Case cases[] = {
        {"  ab \n", "ab", "  ab", "  ab"},
        {"   ", "", "", "   "},
        {"", "", "", ""},
        {"\u2028x\u00A0y\t", "x\u00A0y", "\u2028x\u00A0y", "\u2028x\u00A0y"},
    };
    for (const Case& c : cases) {
        MutableAttributedString inPlace(c.text);
        trimWhitespace(inPlace);
        EXPECT_EQ(inPlace.string(), c.trimmed);
        EXPECT_EQ(attributedStringByTrimmingWhitespace(AttributedString(c.text)).string(), c.trimmed);
        MutableAttributedString trailing(c.text);
        trimTrailingWhitespace(trailing);
        EXPECT_EQ(trailing.string(), c.trailingTrimmedInPlace);
        EXPECT_EQ(
            attributedStringByTrimmingTrailingWhitespace(AttributedString(c.text)).string(), c.trailingTrimmedCopy);
    }

    // A surrogate pair between characters of the set stays whole.
    const platform::CharacterSet bangs = platform::CharacterSet::withCharacters(QStringLiteral("!\U0001F600"));
    // The "!" and the emoji go from the front and two "!" from the end. What remains, U+1D400, is
    // itself a pair, and losing either half would leave an invalid string.
    MutableAttributedString emoji(QStringLiteral("!\U0001F600\U0001D400!!"));
    trimCharactersInSet(emoji, bangs);
    EXPECT_EQ(emoji.string(), QStringLiteral("\U0001D400"));

    // The removed count lets a caller adjust its own range after the edit; it adds up both ends.
    struct AroundCase {
        QString text;
        Range range;
        qsizetype removed;
        QString expected;
    };
    // Only whitespace at the ends of the range goes. In "[ a b ]" the range covers the five
    // characters between the brackets, two spaces are removed, and the one between a and b stays.
    const AroundCase around[] = {
        {"x   y", Range(1, 3), 3, "xy"},
        {"  ab ", Range(0, 5), 3, "ab"},
        {"[ a b ]", Range(1, 5), 2, "[a b]"},
        {"ab", Range(0, 2), 0, "ab"},
    };
    for (const AroundCase& c : around) {
        MutableAttributedString text(c.text);
        EXPECT_EQ(trimWhitespaceAroundRange(text, c.range), c.removed) << c.text.toStdString();
        EXPECT_EQ(text.string(), c.expected);
    }
}

TEST(JXAttributedTextEditing, StrippingLeadingTabs)
{
    struct Case {
        QString text;
        QList<Range> ranges;
        QString expected;
    };
    // A range selects the paragraphs it touches, and the tabs go even where they lie outside it:
    // Range(4, 1) is only the B, yet the tab at 3 is removed. An empty range selects its paragraph
    // too. Range(7, 1) still means the C although an earlier tab is removed as well, and
    // overlapping ranges do not take away more than the tabs. A tab after a space is not leading.
    const Case cases[] = {
        {"\t\tA\n\tB", {Range(0, 6)}, "A\nB"},
        {"\t\t\nX", {Range(0, 1)}, "\nX"},
        {"\tA\n\tB\n\tC", {Range(4, 1)}, "\tA\nB\n\tC"},
        {"\tA\n\tB\n\tC", {Range(0, 0), Range(7, 1)}, "A\n\tB\nC"},
        {"\tA\n\tB", {Range(0, 4), Range(1, 5)}, "A\nB"},
        {" \tA", {Range(0, 3)}, " \tA"},
    };
    for (const Case& c : cases) {
        MutableAttributedString text = makeText({{c.text, a(1)}});
        stripLeadingTabsInParagraphsForRanges(text, c.ranges);
        EXPECT_EQ(text.string(), c.expected) << c.text.toStdString();
    }
}

TEST(JXAttributedTextEditing, ClearingSeparatorFormatting)
{
    using namespace platform;
    QFont bold(QStringLiteral("DejaVu Serif"), 14);
    bold.setBold(true);
    ParagraphStyle centred;
    centred.setAlignment(TextAlignment::Center);
    // A mix of attributes to be dropped, a font and a paragraph style to be replaced, and one
    // unknown name that has to survive.
    const Attributes inserted {{FontAttributeName, bold}, {ForegroundColorAttributeName, QColor(Qt::red)},
        {LinkAttributeName, QUrl("https://example.com")}, {JXParagraphStyleIDAttributeName, QStringLiteral("S1")},
        {JXCommentAttributeName, 3}, {ParagraphStyleAttributeName, QVariant::fromValue(centred)},
        {QStringLiteral("Kept"), 1}};

    QFont defaultFont(QStringLiteral("DejaVu Sans"), 11);
    // Italic is set on the default font so that the test can show that only its family is carried
    // over, not its slant.
    defaultFont.setItalic(true);
    ParagraphStyle justified;
    justified.setAlignment(TextAlignment::Justified);
    const Attributes defaults {
        {FontAttributeName, defaultFont}, {ParagraphStyleAttributeName, QVariant::fromValue(justified)}};

    // The line feed is at 6 and the text starts at 7. The range of five covers both, so the two
    // indexes show how the separator and ordinary characters are treated differently.
    MutableAttributedString text = makeText({{"Before", {}}, {"\nText", inserted}});
    removeNonSeparatorAttributesFromRange_defaultAttributes(text, Range(6, 5), &defaults);
    const Attributes atLineFeed = text.attributesAtIndex(6);
    const Attributes atText = text.attributesAtIndex(7);
    for (const QString& gone :
        {ForegroundColorAttributeName, LinkAttributeName, JXParagraphStyleIDAttributeName, JXCommentAttributeName})
        EXPECT_FALSE(atText.contains(gone)) << gone.toStdString();
    EXPECT_TRUE(atText.contains(QStringLiteral("Kept")));
    const QFont font = atText.value<QFont>(FontAttributeName);
    EXPECT_EQ(FontManager::familyName(font), QStringLiteral("DejaVu Sans"));
    // Neither the bold of the old font nor the italic of the default one is meant to show; this
    // line checks the italic.
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(atText.value<ParagraphStyle>(ParagraphStyleAttributeName).alignment(), TextAlignment::Justified);
    // The separator keeps its own centred style while the text after it takes the justified
    // default, although both get the same font.
    EXPECT_EQ(atLineFeed.value<ParagraphStyle>(ParagraphStyleAttributeName).alignment(), TextAlignment::Center);
    EXPECT_EQ(atLineFeed.value<QFont>(FontAttributeName), font);
    // "Before" lies outside the range and must not receive the defaults.
    EXPECT_TRUE(text.attributesAtIndex(0).isEmpty());

    MutableAttributedString withoutDefaults = makeText({{"ab", inserted}, {"cd", {}}});
    // Without defaults the font comes from the start of the range: "cd" had none and ends up with
    // the serif family of "ab", without its bold. The paragraph style is left as it was.
    removeNonSeparatorAttributesFromRange_defaultAttributes(withoutDefaults, Range(0, 4), nullptr);
    EXPECT_FALSE(withoutDefaults.attributesAtIndex(3).value<QFont>(FontAttributeName).bold());
    EXPECT_EQ(FontManager::familyName(withoutDefaults.attributesAtIndex(3).value<QFont>(FontAttributeName)),
        QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(withoutDefaults.attributesAtIndex(0).value<ParagraphStyle>(ParagraphStyleAttributeName), centred);

    MutableAttributedString fontless
        = makeText({{"ab", {{LinkAttributeName, QUrl("https://a.b")}}}, {"cd", {{FontAttributeName, bold}}}});
    // Here the range starts with characters that have no font, so there is none to spread: "ab"
    // stays without one and "cd" keeps its bold font.
    removeNonSeparatorAttributesFromRange_defaultAttributes(fontless, Range(0, 4), nullptr);
    EXPECT_FALSE(fontless.attributesAtIndex(0).contains(FontAttributeName));
    EXPECT_TRUE(fontless.attributesAtIndex(2).value<QFont>(FontAttributeName).bold());
}

TEST(JXAttributedTextEditing, AttachmentsAsPlaceholders)
{
    using platform::AttachmentAttributeName;
    using platform::TextAttachment;
    // The value stands for the attachment object itself, so the two attachments made below can be
    // told apart although nothing else distinguishes them.
    const auto image = [](const std::shared_ptr<TextAttachment>& attachment) {
        return Attributes {{AttachmentAttributeName, platform::identityValue(attachment)}};
    };
    const auto first = TextAttachment::make();
    const auto second = TextAttachment::make();
    const MutableAttributedString text = makeText({{"a", {}}, {"\uFFFC", image(first)}, {"b", {}},
        {"\uFFFC", image(second)}, {"\uFFFC\uFFFC", image(first)}, {"c", a(1)}});
    // One replacement is made for each run of an attachment, not for each character. The three
    // placeholders in a row are one of the second attachment and two of the first, so they give
    // "##".
    EXPECT_EQ(stringWithAttachmentsRepresentedByString(text, QStringLiteral("#")), QStringLiteral("a#b##c"));
    // A null replacement string removes the attachments and leaves only the text.
    EXPECT_EQ(stringWithAttachmentsRepresentedByString(text, QString()), QStringLiteral("abc"));
}
