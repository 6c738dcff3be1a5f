// Keep-with-next in the extended RTF writer: the tags put into the attributed text and the groups they become
// in its RTF, compared with the straightforward one-edit-at-a-time forms kept below as the reference.
#include "framework/conversion/JXExtendedRTFSteps.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace platform;
namespace Steps = JXExtendedRTFSteps;

namespace {

// The closing "-->" comes right after NEXT here, while the ends tag goes on with "_ENDS", so a
// search for this tag never hits an ends tag.
const QString keepTag = QStringLiteral("<$--PLM_KEEP_WITH_NEXT-->");
// Counts only directly behind a keep tag. The wrapping looks for it there and nowhere else, so one
// standing alone stays in the text.
const QString splittable = QStringLiteral("<$--KWN_SPLITTABLE-->");
const QString endsTag = QStringLiteral("<$--PLM_KEEP_WITH_NEXT_ENDS-->");

// The tags inserted one at a time into the copy, each insertion moving the rest of the text.
void referenceInsertKeepWithNextTags(MutableAttributedString& copy, const Attributes& attributesBeforeText)
{
    // Set by the first valid value of the attribute, where the enumeration stops. A text without
    // one is returned untouched. A stored 0 is valid too and lets the loop below run, which then
    // skips that paragraph.
    bool carries = false;
    copy.enumerateAttribute(
        JXKeepWithNextAttributeName, Range(0, copy.length()), {}, [&](const QVariant& value, Range, bool& stop) {
            if (value.isValid())
                carries = stop = true;
        });
    if (!carries)
        return;
    // At the top of the loop this is the start of a paragraph in the copy as edited so far. Each
    // way through the loop moves it to a later paragraph start, past all that was inserted.
    qsizetype position = 0;
    while (position < copy.length()) {
        const ParagraphBounds bounds = paragraphBounds(copy.string(), Range(position, 0));
        // An empty paragraph has only its line end. It gets no tag, even when that line end
        // carries a keep value.
        if (bounds.contentsEnd == bounds.start) {
            position = bounds.end;
            continue;
        }
        // The first character speaks for the whole paragraph: with "Intro " plain and "kept\n"
        // kept in one paragraph, keep is 0 and no tag goes in.
        const Attributes attributes = Steps::attributesWithoutAttachmentsAtIndex(copy, bounds.start);
        const auto style = attributes.value(ParagraphStyleAttributeName).value<ParagraphStyle>();
        const int keep = attributes.value(JXKeepWithNextAttributeName).toInt();
        // A missing attribute reads as 0. Paragraphs in a list or a text block are passed over
        // whatever their keep value.
        if (keep == 0 || !style.textLists().isEmpty() || !style.textBlocks().isEmpty()) {
            position = bounds.end;
            continue;
        }
        // Only 2 adds the splittable tag. Other values, such as 3, get the keep tag alone.
        const QString tag = keep == 2 ? keepTag + splittable : keepTag;
        copy.insert(AttributedString(tag, attributes), bounds.start);
        // bounds was measured before the insertion, so its end has to move by the tag's length. In
        // "Intro\nTitle\nBody\n" the title spans 6 to 12; the 25 characters of the tag make its
        // end 37.
        qsizetype end = bounds.end + tag.size();
        // A paragraph that ends the text gets no ends line, with or without a line feed of its
        // own: "Title\n" at the end leaves end equal to the length.
        if (end < copy.length()) {
            // The character before the tag was not moved by the insertion. When the paragraph
            // before was tagged too, that character is the line feed of its ends line, so a run of
            // touching kept paragraphs hands the same formatting on from one ends line to the
            // next. At index 0 there is no such character, and the caller's attributes are taken
            // as they are.
            Attributes endAttributes = bounds.start > 0
                ? Steps::attributesWithoutAttachmentsAtIndex(copy, bounds.start - 1)
                : attributesBeforeText;
            // The ends line keeps the preceding formatting except for what is reset here: no
            // lists, no blocks, its own line height multiple and no paragraph style ID.
            auto plainStyle = endAttributes.value(ParagraphStyleAttributeName).value<ParagraphStyle>();
            plainStyle.setTextLists({});
            plainStyle.setTextBlocks({});
            plainStyle.setLineHeightMultiple(1000);
            endAttributes.insert(ParagraphStyleAttributeName, QVariant::fromValue(plainStyle));
            endAttributes.remove(JXParagraphStyleIDAttributeName);
            const QString ends = endsTag + u'\n';
            copy.insert(AttributedString(ends, endAttributes), end);
            // The ends line must be stepped over. After a kept block paragraph it inherits that
            // paragraph's keep value but no longer its block, so visiting it would tag it as well.
            // In the example above, end goes from 37 by 31 to 68, where "Body" starts.
            end += ends.size();
        }
        position = end;
    }
}

// Each tag removed and its paragraph wrapped in the RTF as edited so far, then each "ends" line removed.
void referenceWrapKeepWithNextParagraphs(QString& rtf)
{
    // Nothing before this index is searched again for keep tags.
    qsizetype from = 0;
    for (qsizetype at = rtf.indexOf(keepTag, from); at >= 0; at = rtf.indexOf(keepTag, from)) {
        QString prefix = QStringLiteral("{\\keepn\\keep ");
        qsizetype length = keepTag.size();
        // Only the text directly behind the keep tag is looked at. A match makes the removal
        // longer and leaves \keep out of the group, so \keepn stands alone.
        if (QStringView(rtf).mid(at + length).startsWith(splittable)) {
            length += splittable.size();
            prefix = QStringLiteral("{\\keepn ");
        }
        // The tag has to go before the paragraph is measured, because its removal can create a
        // paragraph end: "B\", tag, line feed becomes "B\" and a line feed, which RTF reads as
        // one.
        rtf.remove(at, length);
        const Range paragraph = JXStringRTFHelperMethods::RTFParagraphRangeForRange(rtf, Range(at, 0));
        // With no paragraph found the tag stays removed and no group is written. The search goes
        // on from where the tag was.
        if (paragraph.location == Range::NotFound) {
            from = at;
            continue;
        }
        const qsizetype end = paragraph.location + paragraph.length;
        // The range ends behind the backslash of the paragraph end, so "par}" completes it to \par
        // and closes the group: "Title 1\" becomes "{\keepn\keep Title 1\par}". The end goes in
        // first, since inserting the prefix would shift it.
        rtf.insert(end, QStringLiteral("par}"));
        rtf.insert(paragraph.location, prefix);
        // Just behind the closing brace: both insertions count, the prefix and the four characters
        // of "par}". A tag inside the group just made is therefore not visited.
        from = end + prefix.size() + 4;
    }
    for (qsizetype at = rtf.indexOf(endsTag); at >= 0; at = rtf.indexOf(endsTag, at)) {
        // The whole line goes, along with formatting such as "\fs24 " in front of the tag and the
        // backslash behind it. On the first line lastIndexOf gives -1, which makes the start 0; on
        // a last line without a line feed the removal runs to the end of the text.
        const qsizetype lineStart = rtf.lastIndexOf(u'\n', at) + 1;
        qsizetype lineEnd = rtf.indexOf(u'\n', at);
        lineEnd = lineEnd < 0 ? rtf.size() : lineEnd + 1;
        rtf.remove(lineStart, lineEnd - lineStart);
        // The following line has moved up to this index, so the search resumes here and finds ends
        // lines that stand one after another.
        at = lineStart;
    }
}

// Each call with list or block makes new TextList or TextBlock objects, so styles from separate
// calls do not share them. The tests build one source and copy it for both sides.
QVariant styleWith(double lineHeight, bool list = false, bool block = false)
{
    ParagraphStyle style;
    style.setLineHeightMultiple(lineHeight);
    style.setParagraphSpacing(6);
    if (list)
        style.setTextLists({std::make_shared<TextList>(QStringLiteral("{decimal}."))});
    if (block)
        style.setTextBlocks({std::make_shared<TextBlock>()});
    return QVariant::fromValue(style);
}

Attributes plain()
{
    return {{ParagraphStyleAttributeName, styleWith(1.5)}, {JXParagraphStyleIDAttributeName, QStringLiteral("Body")}};
}

// The keep value is stored as given, so a case can pass values other than 1 and 2. The style can
// be replaced to put a kept paragraph into a list or a block.
Attributes kept(int keep, QVariant style = styleWith(2))
{
    return {{ParagraphStyleAttributeName, style}, {JXKeepWithNextAttributeName, keep},
        {JXParagraphStyleIDAttributeName, QStringLiteral("Title")}};
}

Attributes listed()
{
    return {
        {ParagraphStyleAttributeName, styleWith(1.2, true)}, {JXParagraphStyleIDAttributeName, QStringLiteral("L")}};
}

// A run of text with one set of attributes. It need not be a paragraph: a case can split a
// paragraph over two pieces or put several into one.
struct Piece {
    QString text;
    Attributes attributes;
};

MutableAttributedString textOf(const std::vector<Piece>& pieces)
{
    // Nothing is put between the pieces, so paragraph ends have to be part of their text.
    MutableAttributedString text;
    for (const Piece& piece : pieces)
        text.append(AttributedString(piece.text, piece.attributes));
    return text;
}

TEST(KeepWithNextTags, TaggedTextMatchesTagsPutInOneAtATime)
{
    // The attachment value is a plain string; nothing here loads it, it only has to show up in the
    // compared attributes.
    Attributes withAttachment = listed();
    withAttachment.insert(AttachmentAttributeName, QStringLiteral("picture"));
    Attributes tagLines = plain();
    tagLines.insert(AttachmentAttributeName, QStringLiteral("picture"));
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        // Handed to both forms as the formatting before the text. It matters only when the first
        // paragraph is kept and another follows it.
        Attributes before;
    };
    const std::vector<Case> cases = {
        {"text without any keep", {{"a\nb\n", plain()}, {"c", listed()}}, {}},
        {"one kept title", {{"Intro\n", plain()}, {"Title\n", kept(1)}, {"Body\n", plain()}}, {}},
        {"a splittable kept title", {{"Intro\n", plain()}, {"Title\n", kept(2)}, {"Body", plain()}}, {}},
        {"other keep values keep whole", {{"Title\n", kept(3)}, {"Body\n", plain()}}, plain()},
        {"touching kept paragraphs take the ends of the line before them",
            {{"Intro\n", listed()}, {"One\n", kept(1)}, {"Two\n", kept(2)}, {"Three\n", kept(1)}, {"Body\n", plain()}},
            {}},
        {"touching kept paragraphs at the start take the formatting before the text",
            {{"One\n", kept(1)}, {"Two\n", kept(1)}, {"Body\n", plain()}}, tagLines},
        {"a kept title at the start with nothing before it", {{"One\n", kept(2)}, {"Body\n", plain()}}, {}},
        {"empty paragraphs between kept ones",
            {{"One\n", kept(1)}, {"\n\n", kept(1)}, {"\n", plain()}, {"Two\n", kept(1)}, {"Body\n", plain()}}, {}},
        {"lists and blocks are not kept",
            {{"Intro\n", plain()}, {"Item\n", kept(1, styleWith(1, true))},
                {"Quote\n", kept(1, styleWith(1, false, true))}, {"Title\n", kept(1)}, {"Body\n", plain()}},
            {}},
        {"a kept paragraph after an attachment",
            {{"x", withAttachment}, {"\n", plain()}, {"Title\n", kept(1)}, {"B", plain()}}, {}},
        {"a kept last paragraph without its end", {{"Intro\n", plain()}, {"Title", kept(1)}}, {}},
        {"a kept last paragraph with its end", {{"Intro\n", plain()}, {"Title\n", kept(2)}}, {}},
        {"kept paragraphs only", {{"A\nB\nC", kept(1)}}, plain()},
        {"other paragraph ends",
            {{"Intro\r\n", plain()}, {"One\r\n", kept(1)}, {QStringLiteral("Two\u2029"), kept(1)}, {"Three\r", kept(2)},
                {"Body\n", plain()}},
            {}},
        {"keep inside a paragraph only", {{"Intro ", plain()}, {"kept\n", kept(1)}, {"Body\n", plain()}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MutableAttributedString source = textOf(c.pieces);
        MutableAttributedString expected(source);
        referenceInsertKeepWithNextTags(expected, c.before);
        MutableAttributedString actual(source);
        Steps::insertKeepWithNextTags(actual, c.before);
        // Has to stop the test on a difference: the loop below reads both texts up to the expected
        // length, which is in range for the actual one only when the strings are equal.
        ASSERT_EQ(actual.string(), expected.string());
        for (qsizetype i = 0; i < expected.length(); ++i)
            ASSERT_EQ(actual.attributesAtIndex(i), expected.attributesAtIndex(i)) << "at " << i;
    }
}

TEST(KeepWithNextTags, WrappedRTFMatchesParagraphsWrappedOneAtATime)
{
    const QString k = keepTag;
    const QString s = splittable;
    const QString e = endsTag;
    struct Case {
        const char* name;
        QString rtf;
    };
    // A backslash before a line feed is a paragraph end in RTF; two backslashes are one literal
    // character, so "still one\\" and its line feed do not end the paragraph. Some cases put the
    // tag between backslash and line feed, or between carriage return and line feed, where
    // removing it joins the two.
    const std::vector<Case> cases = {
        {"text without any keep", QStringLiteral("{\\rtf1\n\\pard\\f0 Body\\\n}")},
        {"one kept title",
            "{\\rtf1\n\\pard\\tx560\n\\f0\\fs28 " + k + "Title\\\n\\fs24 " + e + "\\\n\\pard\nBody\\\n}"},
        {"a splittable kept title", "\\pard\n" + k + s + "Title\\\n" + e + "\\\nBody\\\n}"},
        {"touching kept paragraphs",
            "\\pard\n\\f0 " + k + "One\\\n" + e + "\\\n\\f1 " + k + s + "Two\\\n" + e + "\\\n" + k + "Three\\\n" + e
                + "\\\nBody\\\n}"},
        {"a kept paragraph over several lines", "\\pard\n" + k + "One\nstill one\\\\\nand\\\n" + e + "\\\nBody\\\n}"},
        {"two tags in one paragraph", k + "One " + k + "more\\\nBody\\\n" + k + "Two\\\n}"},
        {"a tag with no paragraph end after it", "Body\\\n" + k + "Title\n" + e + "\n}"},
        {"a tag at the very end", "Body\\\n" + k},
        {"a tag whose removal ends its line", "Intro\\\n" + k + "A " + k + "B\\" + k + "\nC\n" + k + "D\\\n}"},
        {"a tag right before a line end", "A\\" + k + "\nB\\\n" + e + "\n}"},
        {"a tag between the two halves of a line end", "x" + k + "a\\\r" + k + "\nb\\\n}"},
        {"a splittable tag alone", s + "A\\\n" + k + s},
        {"ends lines one after another and last", e + "\n" + e + "\\\nx" + e + "y\nBody\\\n" + e},
        {"ends at the start without a line end", e + "\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString expected = c.rtf;
        // Both forms edit their argument in place, so each gets its own copy of the case's RTF.
        referenceWrapKeepWithNextParagraphs(expected);
        QString actual = c.rtf;
        Steps::wrapKeepWithNextParagraphs(actual);
        EXPECT_EQ(actual, expected);
    }
}

// The tag lines that lead the copy, put in with the tags' rebuild, make the text that putting them in front
// afterwards made: with kept paragraphs (one at the very start), and without any (no rebuild to join).
TEST(KeepWithNextTags, LeadingTagLinesMatchLinesPutInFrontAfterwards)
{
    Attributes tagLines;
    tagLines.insert(QStringLiteral("TagLineMark"), 1);
    // There is no line feed at the end, so the last tag line and the first paragraph of the text
    // become one paragraph.
    const AttributedString leading(QStringLiteral("<<**HEADER**>>\n<<**COLUMNS**>>"), tagLines);
    const std::vector<std::vector<Piece>> texts = {
        {{"Title\n", kept(1)}, {"Body\n", plain()}, {"Next\n", kept(2)}, {"More", plain()}},
        {{"Intro\n", plain()}, {"Title\n", kept(1)}, {"Body", plain()}},
        {{"a\nb\n", plain()}, {"c", listed()}},
        {{"x", plain()}},
    };
    for (const auto& pieces : texts) {
        const MutableAttributedString source = textOf(pieces);
        SCOPED_TRACE(source.string().toStdString());
        MutableAttributedString expected(source);
        // The expected text comes from the same function without leading lines, so this test
        // covers only the third argument. The tests against the reference cover the rest.
        Steps::insertKeepWithNextTags(expected, tagLines);
        // This has to follow the tagging. With the lines in front first, the first paragraph would
        // begin with a character of theirs, and the keep value of "Title" would not be seen.
        expected.insert(leading, 0);
        MutableAttributedString actual(source);
        Steps::insertKeepWithNextTags(actual, tagLines, leading);
        ASSERT_EQ(actual.string(), expected.string());
        EXPECT_EQ(AttributedString(actual), AttributedString(expected));
    }
}

// The two steps together on a longer text: what the writer hands from one to the other.
TEST(KeepWithNextTags, LongTextOfKeptTitlesMatchesTheReference)
{
    MutableAttributedString source;
    // Every third title is splittable. Titles 4, 9, 14 and so on have no body and touch the next
    // title, and every seventh title that has a body has a list item for it. Title 299 has none
    // either, so the text ends with a kept paragraph and no ends line.
    for (int title = 0; title < 300; ++title) {
        source.append(AttributedString(QStringLiteral("Title %1\n").arg(title), kept(title % 3 == 0 ? 2 : 1)));
        if (title % 5 != 4)
            source.append(AttributedString(QStringLiteral("Body of %1\n").arg(title), title % 7 ? plain() : listed()));
    }
    MutableAttributedString expected(source);
    referenceInsertKeepWithNextTags(expected, plain());
    MutableAttributedString actual(source);
    Steps::insertKeepWithNextTags(actual, plain());
    ASSERT_EQ(actual.string(), expected.string());
    EXPECT_EQ(AttributedString(actual), AttributedString(expected));

    QString rtf = expected.string();
    // Turns each line feed into an RTF paragraph end, the ends lines included, which is enough for
    // the wrapping to work on.
    rtf.replace(u'\n', QStringLiteral("\\\n"));
    QString wrapped = rtf;
    referenceWrapKeepWithNextParagraphs(wrapped);
    Steps::wrapKeepWithNextParagraphs(rtf);
    EXPECT_EQ(rtf, wrapped);
    // The comparison alone would also hold if both forms left the text as it was. Title 1 has keep
    // value 1, so its group has to show \keep too.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\keepn\\keep Title 1\\par}")));
    EXPECT_FALSE(rtf.contains(endsTag));
}

} // namespace
