// Paragraph indents of compiled text (outline indent, first-paragraph flattening) and the RTF bookmarks of a
// compile (unique names, the stretch an item's bookmark covers).

#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace compileindentstest {

// One paragraph of a fixture: its text, indents and what marks it.
struct Para {
    // Fixtures fill these fields by position, so in {"Item", 36, 0, false, false, false, true} the
    // seventh value lands in list. A field added or moved in the middle would change what the
    // fixtures mean without a word from the compiler.
    QString text;
    // A paragraph given by its text alone is indented by 36, so flattening shows up as a change to
    // 0. The empty lines and headings of the fixtures pass 0 themselves and read 0 either way.
    double firstLine = 36;
    double head = 0;
    bool centred = false;
    bool styled = false;
    bool heading = false;
    bool list = false;
    bool table = false;
};

// Joins the paragraphs into one text, closing each with its own line break. An empty QString
// becomes a paragraph that holds just the break: this is the empty line of the flattening cases,
// and it carries a paragraph style like the others.
MutableAttributedString textOf(const QList<Para>& paragraphs)
{
    MutableAttributedString text;
    for (const Para& paragraph : paragraphs) {
        ParagraphStyle style;
        style.setFirstLineHeadIndent(paragraph.firstLine);
        style.setHeadIndent(paragraph.head);
        if (paragraph.centred)
            style.setAlignment(platform::TextAlignment::Center);
        if (paragraph.heading)
            style.setHeaderLevel(1);
        if (paragraph.list)
            style.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{disc}"))});
        if (paragraph.table)
            style.setTextBlocks(
                {std::make_shared<platform::TextTableBlock>(std::make_shared<platform::TextTable>(1), 0, 1, 0, 1)});
        Attributes attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
        // The style ID is a text attribute beside the paragraph style, while centring and the
        // heading, list and table marks live inside the ParagraphStyle.
        if (paragraph.styled)
            attributes.insert(JXParagraphStyleIDAttributeName, QStringLiteral("QUOTE"));
        text.append(AttributedString(paragraph.text + u'\n', attributes));
    }
    return text;
}

// The first-line indent of every paragraph, in order.
QList<double> firstLineIndents(const AttributedString& text)
{
    QList<double> indents;
    qsizetype start = 0;
    while (start < text.length()) {
        const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, start);
        // The style is read at the paragraph's first character, which for an empty line is the
        // break itself. A paragraph without a style yields -1, a value no expected list holds, so
        // a lost style fails the comparison instead of passing as an indent of 0.
        indents.append(value.canConvert<ParagraphStyle>() ? value.value<ParagraphStyle>().firstLineHeadIndent() : -1);
        const qsizetype end = text.string().indexOf(u'\n', start);
        // A last paragraph without a line break ends the loop by moving start to the end of the
        // text.
        start = end < 0 ? text.length() : end + 1;
    }
    return indents;
}

} // namespace compileindentstest

TEST(CompileIndents, FlatteningTakesTheParagraphsItsOptionsName)
{
    using compileindentstest::Para;
    // Puts a plain paragraph after an empty line, a centred one, a styled one and a heading in
    // turn, so each neighbour can be seen to trigger flattening or not. "Second." follows plain
    // text and keeps its 36 in all cases.
    const QList<Para> scene {{QStringLiteral("First.")}, {QStringLiteral("Second.")}, {QString(), 0},
        {QStringLiteral("After a gap.")}, {QStringLiteral("* * *"), 0, 0, true}, {QStringLiteral("After a break.")},
        {QStringLiteral("A quote."), 36, 0, false, true}, {QStringLiteral("After the quote.")},
        {QStringLiteral("Heading"), 0, 0, false, false, true}, {QStringLiteral("After the heading.")},
        {QStringLiteral("Item"), 36, 0, false, false, false, true}};
    // Both paragraphs have a head indent of 18 below a first-line indent of 36. With options 2 the
    // first stays at 36; with 6 both drop to 18, not to 0, so the first line then lines up with
    // the rest of its paragraph.
    const QList<Para> hanging {{QStringLiteral("First."), 36, 18}, {QString(), 0}, {QStringLiteral("Next."), 36, 18}};
    // The text opens with a styled paragraph. Even with options 6, "After." keeps its 36 although
    // it follows an empty line, while the same option flattens "After a gap." in scene.
    const QList<Para> quoteFirst {
        {QStringLiteral("A quote."), 36, 0, false, true}, {QString(), 0}, {QStringLiteral("After.")}};
    // The cell also follows an empty line, yet keeps its 36, and the plain paragraph after it is
    // still flattened: a table cell is passed over without ending the work.
    const QList<Para> tables {{QStringLiteral("Intro.")}, {QString(), 0},
        {QStringLiteral("Cell"), 36, 0, false, false, false, false, true}, {QString(), 0}, {QStringLiteral("After.")}};
    const struct {
        const char* name;
        QList<Para> paragraphs;
        // The options are bits that add up: 2 takes the first paragraph, 6 is 2 + 4 and adds those
        // after empty lines, and 62 is 2 + 4 + 8 + 16 + 32. The last three bits are tested
        // together, so a failure there does not tell which one is at fault.
        int options;
        QList<double> expected;
    } cases[] = {
        {"nothing asked", scene, 0, {36, 36, 0, 36, 0, 36, 36, 36, 0, 36, 36}},
        {"first paragraph", scene, 2, {0, 36, 0, 36, 0, 36, 36, 36, 0, 36, 36}},
        {"after empty lines", scene, 6, {0, 36, 0, 0, 0, 36, 36, 36, 0, 36, 36}},
        // The list item after the heading keeps its indent as a list never flattens.
        {"after other elements", scene, 62, {0, 36, 0, 0, 0, 0, 36, 0, 0, 0, 36}},
        {"first paragraph with a head indent stays", hanging, 2, {36, 0, 36}},
        {"after empty lines down to the head indent", hanging, 6, {18, 0, 18}},
        {"a styled first paragraph stops all", quoteFirst, 6, {36, 0, 36}},
        {"a table cell never", tables, 6, {0, 0, 36, 0, 0}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const MutableAttributedString text = compileindentstest::textOf(entry.paragraphs);
        const AttributedString flattened
            = PLMCompilationTextMethods::attributedStringByFlatteningFirstParagraphIndentsWithOptions(
                text, entry.options);
        // Flattening may change attributes but no characters; the indents below are compared
        // paragraph by paragraph and rely on the same line breaks.
        EXPECT_EQ(flattened.string(), text.string());
        EXPECT_EQ(compileindentstest::firstLineIndents(flattened), entry.expected);
    }
}

TEST(CompileIndents, PreviewFlatteningFormsTakeTheParagraphsTheyName)
{
    using compileindentstest::Para;
    // An empty line stands between the heading and the paragraph after it, so that paragraph can
    // be reached by the empty-line form and by the headings form. "Hanging" follows a plain
    // paragraph and keeps its 36 throughout.
    const QList<Para> scene {{QStringLiteral("First.")}, {QStringLiteral("Second.")}, {QString(), 0},
        {QStringLiteral("After a gap.")}, {QStringLiteral("Heading"), 0, 0, false, false, true}, {QString(), 0},
        {QStringLiteral("After the heading.")}, {QStringLiteral("Next.")},
        {QStringLiteral("Item"), 36, 0, false, false, false, true}, {QStringLiteral("After the list.")},
        {QStringLiteral("Hanging"), 36, 18}};
    const MutableAttributedString text = compileindentstest::textOf(scene);
    using namespace PLMCompilationTextMethods;
    // The four forms run while this table is built, each on the same unchanged text, so no result
    // builds on another. The first three also flatten the opening paragraph; the headings form
    // leaves it at 36 and takes just the paragraph at index 6, looking past the empty line before
    // it.
    const struct {
        const char* name;
        AttributedString flattened;
        QList<double> expected;
    } cases[] = {
        {"first paragraph", attributedStringByFlatteningFirstParagraphIndent(text),
            {0, 36, 0, 36, 0, 0, 36, 36, 36, 36, 36}},
        {"after empty lines", attributedStringByFlatteningFirstParagraphIndentsFollowingEmptyLines(text),
            {0, 36, 0, 0, 0, 0, 0, 36, 36, 36, 36}},
        {"after other elements",
            attributedStringByFlatteningFirstParagraphIndentsFollowingOtherElements_afterHeadings(text, true, false),
            {0, 36, 0, 0, 0, 0, 0, 36, 36, 0, 36}},
        {"after headings only",
            attributedStringByFlatteningFirstParagraphIndentsFollowingOtherElements_afterHeadings(text, false, true),
            {36, 36, 0, 36, 0, 0, 0, 36, 36, 36, 36}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.flattened.string(), text.string());
        EXPECT_EQ(compileindentstest::firstLineIndents(entry.flattened), entry.expected);
    }
}

TEST(CompileIndents, IndentingMovesIndentsAndTabsOrSetsThemWhereAbsolute)
{
    // With an indent of 36, the first line goes from 18 to 54, the head indent from 0 to 36 and
    // the tab stop from 72 to 108, keeping its right alignment.
    ParagraphStyle style;
    style.setFirstLineHeadIndent(18);
    style.setTabStops({platform::TextTab(platform::TextAlignment::Right, 72)});
    MutableAttributedString text(
        QStringLiteral("Own style\n"), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    text.append(AttributedString(QStringLiteral("Prefix\n"),
        {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}, {JXIndentParagraphsAbsolute, true}}));
    text.append(AttributedString(QStringLiteral("No style")));
    PLMCompilationTextMethods::indentAllParagraphsBy(text, 36);

    const auto styleAt = [&](qsizetype index) {
        // value() gives a default ParagraphStyle where the attribute is missing, so the unstyled
        // paragraph needs its own canConvert check further down.
        return text.attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>();
    };
    EXPECT_EQ(styleAt(0).firstLineHeadIndent(), 54);
    EXPECT_EQ(styleAt(0).headIndent(), 36);
    ASSERT_EQ(styleAt(0).tabStops().size(), 1);
    EXPECT_EQ(styleAt(0).tabStops().constFirst().location(), 108);
    EXPECT_EQ(styleAt(0).tabStops().constFirst().alignment(), platform::TextAlignment::Right);
    EXPECT_EQ(styleAt(10).firstLineHeadIndent(), 36);
    EXPECT_EQ(styleAt(10).headIndent(), 36);
    const qsizetype plain = text.string().indexOf(QStringLiteral("No style"));
    // A paragraph that had no style must receive one, or it would stay at the margin while its
    // neighbours move.
    ASSERT_TRUE(text.attribute(platform::ParagraphStyleAttributeName, plain).canConvert<ParagraphStyle>());
    EXPECT_EQ(styleAt(plain).firstLineHeadIndent(), 36);
    EXPECT_EQ(styleAt(plain).headIndent(), 36);
}

TEST(CompileBookmarks, AnItemsBookmarkCoversItsTitleElseItsFirstWordOutsideNotes)
{
    const Attributes footnote {{JXFootnoteAttributeName, qint64(1)}};
    ParagraphStyle listStyle;
    listStyle.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}"))});
    const struct {
        const char* name;
        QList<std::pair<QString, Attributes>> runs;
        // The dash tells "no bookmark" apart from an empty range at a valid place, which would
        // give an empty string and fail.
        QString expected; // "-" for none
    } cases[] = {
        {"the title", {{QStringLiteral("  Chapter One \n"), {{PLMTitle, true}}}, {QStringLiteral("Text."), {}}},
            QStringLiteral("Chapter One")},
        {"the first word after a note",
            {{QStringLiteral("A note."), footnote}, {QStringLiteral(" ... Rain fell."), {}}}, QStringLiteral("Rain")},
        {"a placeholder whole", {{QStringLiteral("<$n>. Begin"), {}}}, QStringLiteral("<$n>")},
        {"punctuation only", {{QStringLiteral("... !"), {}}}, QStringLiteral("... !")},
        {"a list",
            {{QStringLiteral("First item"), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(listStyle)}}}},
            QStringLiteral("-")},
        {"only notes", {{QStringLiteral("A note."), footnote}}, QStringLiteral("-")},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        MutableAttributedString text;
        for (const auto& [string, attributes] : entry.runs)
            text.append(AttributedString(string, attributes));
        const Range range = PLMCompileDraftHelper::rangeForBookmarkLinkForText(text);
        // A negative location means that no range was found, and has to be tested before mid()
        // uses it as a position.
        EXPECT_EQ(
            range.location < 0 ? QStringLiteral("-") : text.string().mid(range.location, range.length), entry.expected);
    }
}
