// Text lists written as Markdown lists: markers, nesting, numbering, empty items and soft returns; pandoc and
// multimarkdown read the lists back with the rich text's nesting and numbers.
#include "MarkdownTexts.h"

#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"

#include "support/ExternalTool.h"
#include "support/TextBuilders.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace platform;
using namespace JXMutableAttributedStringMultiMarkdown;

namespace {

using Lists = QList<std::shared_ptr<TextList>>;

// Each call makes a separate list, and numbering goes by the list object. Two paragraphs count on
// from each other only if they are given the same pointer.
std::shared_ptr<TextList> numbered(qsizetype start = 1)
{
    auto list = std::make_shared<TextList>(QStringLiteral("{decimal}."));
    list->setStartingItemNumber(start);
    return list;
}

std::shared_ptr<TextList> bulleted()
{
    return std::make_shared<TextList>(QStringLiteral("{disc}"));
}

// Appends paragraphs, each in the lists given (none: a plain paragraph).
struct Paragraph {
    QString text;
    Lists lists;
};

// The marker is typed into the paragraph's text, as in "\t1.\tOne\n", while the style just records
// the lists. The two are independent, so a case can have a list paragraph whose marker was deleted
// or is incomplete. The newline has to be in the text as well.
MutableAttributedString listText(std::initializer_list<Paragraph> paragraphs)
{
    MutableAttributedString text;
    for (const Paragraph& paragraph : paragraphs) {
        ParagraphStyle style;
        style.setTextLists(paragraph.lists);
        textbuilders::append(text, paragraph.text, textbuilders::base(style));
    }
    return text;
}

// Runs the list step alone on a copy, so the expected strings show no escaping or emphasis from
// the other steps.
QString lists(MutableAttributedString text)
{
    convertRichTextListsToMultiMarkdownLists(text);
    return text.string();
}

// The outline of nested ordered ("ol" and its start) and bullet ("ul") lists in pandoc's blocks, with the item
// texts.
QString outline(const QJsonArray& blocks);

// Reads plain words and the gaps between them. Nodes of other kinds, such as emphasis, add
// nothing, and neither does the text inside them, so it suits items of unformatted words.
QString inlineText(const QJsonArray& inlines)
{
    QString text;
    for (const QJsonValue& node : inlines) {
        const QString type = node[QStringLiteral("t")].toString();
        if (type == QStringLiteral("Str"))
            text += node[QStringLiteral("c")].toString();
        else if (type == QStringLiteral("Space") || type == QStringLiteral("SoftBreak"))
            text += u' ';
    }
    return text;
}

// Calls itself for each list item, as an item is again an array of blocks. An item "One" with a
// numbered sub-list gives "One ol1[sub one; sub two]". Paragraphs come as "Para" in loose lists
// and "Plain" in tight ones; both are treated alike, so the blank lines between items do not
// affect the outline. Other block types are left out.
QString outline(const QJsonArray& blocks)
{
    QStringList parts;
    for (const QJsonValue& block : blocks) {
        const QString type = block[QStringLiteral("t")].toString();
        const QJsonValue content = block[QStringLiteral("c")];
        if (type == QStringLiteral("Para") || type == QStringLiteral("Plain")) {
            parts << inlineText(content.toArray());
        } else if (type == QStringLiteral("OrderedList") || type == QStringLiteral("BulletList")) {
            const bool ordered = type == QStringLiteral("OrderedList");
            // An ordered list's content is a pair, its attributes and then its items, whereas a
            // bullet list's content is the items themselves. The start number is the first of the
            // attributes, which is why the head below reads element 0 of element 0.
            const QJsonArray items = ordered ? content.toArray().at(1).toArray() : content.toArray();
            QStringList entries;
            for (const QJsonValue& item : items)
                entries << outline(item.toArray());
            const QString head = ordered
                ? QStringLiteral("ol%1").arg(content.toArray().at(0).toArray().at(0).toInt())
                : QStringLiteral("ul");
            parts << head + u'[' + entries.join(QStringLiteral("; ")) + u']';
        }
    }
    return parts.join(u' ');
}

} // namespace

TEST(MultiMarkdownLists, MarkersNestingAndSpacing)
{
    const auto outer = numbered();
    // Both sub-lists look the same but are separate objects. Used one after the other, each starts
    // at 1; when subFirst alone stands under two items, it goes on from 1 to 2.
    const auto subFirst = numbered();
    const auto subSecond = numbered();
    const auto bullets = bulleted();
    const auto inner = bulleted();
    const auto roman = std::make_shared<TextList>(QStringLiteral("{lower-roman}."));
    // The written numbers come from the lists, not from the typed markers. Roman "i." and "ii."
    // become "1." and "2.", and "Word", which has no marker at all, becomes item 3. An item that
    // is just a newline disappears, but one with a marker and no text stays as "* ". A marker
    // without the tab after it is not recognised, and the paragraph is left unchanged. One or
    // several soft returns in a row start one new tab-indented paragraph within the item.
    const struct {
        const char* name;
        MutableAttributedString text;
        const char* expected;
    } cases[] = {
        {"bullets between paragraphs",
            listText({{"Before\n"}, {"\t\u2022\tOne\n", {bullets}}, {"\t\u2022\tTwo\n", {bullets}},
                {"\t\u2022\tThree\n", {bullets}}, {"After"}}),
            "Before\n\n* One\n* Two\n* Three\n\nAfter"},
        // Each sub-list counts from its own start, as the rich text numbers it.
        {"numbered sub-lists",
            listText({{"\t1.\tOne\n", {outer}}, {"\t1.\tsub one\n", {outer, subFirst}},
                {"\t2.\tsub two\n", {outer, subFirst}}, {"\t2.\tTwo\n", {outer}},
                {"\t1.\tsub again\n", {outer, subSecond}}, {"\t2.\tsub again two\n", {outer, subSecond}},
                {"\t3.\tThree\n", {outer}}}),
            "1. One\n    1. sub one\n    2. sub two\n2. Two\n    1. sub again\n    2. sub again two\n3. Three\n"},
        {"one sub-list under two items goes on counting",
            listText({{"\t1.\tOne\n", {outer}}, {"\t1.\ta\n", {outer, subFirst}}, {"\t2.\tTwo\n", {outer}},
                {"\t2.\tb\n", {outer, subFirst}}}),
            "1. One\n    1. a\n2. Two\n    2. b\n"},
        {"three levels and roman numerals",
            listText({{"\ti.\tFirst\n", {roman}}, {"\tii.\tSecond\n", {roman}}, {"\t\u2022\tdeeper\n", {roman, inner}},
                {"\t\u2022\tdeepest\n", {roman, inner, bulleted()}}}),
            "1. First\n2. Second\n    * deeper\n        * deepest\n"},
        {"a list starting at five", listText({{"\t5.\tFive\n", {numbered(5)}}}), "5. Five\n"},
        {"empty items go", listText({{"\t1.\tOne\n", {outer}}, {"\n", {outer}}, {"\t2.\tTwo", {outer}}}),
            "1. One\n2. Two"},
        {"after an empty paragraph", listText({{"Before\n"}, {"\n"}, {"\t\u2022\tItem\n", {bullets}}}),
            "Before\n\n* Item\n"},
        {"soft returns",
            listText({{"\t\u2022\tFirst line\u2028second\u2028\u2028third\n", {bullets}}}),
            "* First line\n\n\tsecond\n\n\tthird\n"},
        {"a marker and nothing else", listText({{"\t\u2022\t\n", {bullets}}}), "* \n"},
        {"marker without a gap stays", listText({{"\t1.\n", {outer}}, {"After"}}), "\t1.\nAfter"},
        // A paragraph whose marker the author deleted keeps its first word.
        {"deleted marker", listText({{"\t1.\tFirst\n", {outer}}, {"Second item text\n", {outer}}, {"Word\n", {outer}}}),
            "1. First\n2. Second item text\n3. Word\n"},
        {"leading tab already removed", listText({{"1.\tOne\n", {outer}}, {"\u2022\tDot\n", {bullets}}}),
            "1. One\n* Dot\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lists(c.text), QString::fromUtf8(c.expected)) << c.name;

    // The rich text numbers the second sub-list from 1 too.
    const MutableAttributedString text = listText({{"\t1.\tOne\n", {outer}}, {"\t1.\ta\n", {outer, subFirst}},
        {"\t2.\tTwo\n", {outer}}, {"\t1.\tb\n", {outer, subSecond}}});
    // The last character is the newline of "b", which lies in the second sub-list, so this asks
    // the rich text itself for that item's number.
    EXPECT_EQ(text.itemNumberInTextList(subSecond, text.length() - 1), 1);

    // Markers are list syntax, not emphasis, for the later steps.
    MutableAttributedString marked = listText({{"\t\u2022\tItem", {bullets}}});
    convertRichTextListsToMultiMarkdownLists(marked);
    // The list step tags the marker it writes with this attribute. Passing the same name as raw
    // markup to the character step below makes it leave the asterisk alone.
    EXPECT_TRUE(marked.attribute(JXMMDBulletMarkerAttributeName, 0).toBool());
    convertRichTextCharacterFormattingToMarkdownWithRawMarkupAttributes_allowHTMLMarkup(
        marked, {JXMMDBulletMarkerAttributeName}, false);
    EXPECT_EQ(marked.string(), QStringLiteral("* Item"));
}

TEST(MultiMarkdownLists, PandocAndMultiMarkdownReadTheLists)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("multimarkdown");
    const auto outer = numbered();
    const auto sub = numbered();
    const auto bullets = bulleted();
    // The lists made inside the braces are used once, so "sub again" and "dot" form two separate
    // sub-lists, both under "Two". The lone newline between them is an empty item and must leave
    // no trace in the outline or the counts.
    MutableAttributedString text = listText({{"\t\u2022\tStart\n", {bullets}}, {"\t\u2022\tAgain\n", {bullets}},
        {"Between\n"}, {"\t1.\tOne\n", {outer}}, {"\t1.\tsub one\n", {outer, sub}}, {"\t2.\tsub two\n", {outer, sub}},
        {"\t2.\tTwo\n", {outer}}, {"\t1.\tsub again\n", {outer, numbered()}}, {"\n", {outer}},
        {"\t\u2022\tdot\n", {outer, bulleted()}}, {"\t3.\tThree\u2028continued\n", {outer}}, {"End"}});
    convertRichTextToMultiMarkdown(text);
    const QString markdown = text.string();
    const auto blocks = markdowntexts::pandocBlocks(markdown);
    // The blocks are optional, and the next check dereferences them, so the test must stop here if
    // there are none.
    ASSERT_TRUE(blocks);
    // "Three continued" is two paragraphs of one item, split by the soft return and joined with a
    // space by outline(). Had the second lost its indentation, it would stand outside the
    // brackets.
    EXPECT_EQ(outline(*blocks),
        QStringLiteral("ul[Start; Again] Between ol1[One ol1[sub one; sub two]; Two ol1[sub again] ul[dot]; "
                       "Three continued] End"))
        << markdown.toStdString();

    const auto result = testtools::runTool(QStringLiteral("multimarkdown"), {}, markdown.toUtf8());
    const QString html = QString::fromUtf8(result.standardOutput);
    // The three ordered lists are the outer one and the sub-lists under "One" and "Two"; the
    // bullet lists are the first one and the one holding "dot". The nine items are Start, Again,
    // One, sub one, sub two, Two, sub again, dot and Three.
    EXPECT_EQ(html.count(QStringLiteral("<ol>")), 3) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<ul>")), 2) << html.toStdString();
    EXPECT_EQ(html.count(QStringLiteral("<li>")), 9) << html.toStdString();
}
