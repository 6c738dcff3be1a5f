/*
 * Builds sample attributed strings, one function for each area of formatting. Apart from
 * plainText, the builders append run after run to a mutable string, taking the attributes from
 * base() and overriding single ones through with(), so that neighbouring runs differ in little
 * more than what is being exercised. Paragraph formatting goes in through a ParagraphStyle handed
 * to base(), and table content through appendCell, which puts the chain of enclosing cells on each
 * paragraph. Lists, tables, cells and attachments are shared objects: runs that hold the same
 * pointer belong to the same list or cell, and an equal but separate object stands for another
 * one. Nothing is kept between calls, so every call builds new objects.
 */
#include "RtfTestTexts.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/Shadow.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"

#include <QColor>
#include <QUrl>

using namespace platform;

namespace rtftesttexts {

// The whole string is a single run, so line breaks carry the same attributes as the letters around
// them.
AttributedString plainText(const QString& string)
{
    return AttributedString(string, base());
}

AttributedString characterText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Plain, "), base());
    append(text, QStringLiteral("bold, "), with(base(), {{FontAttributeName, font("Helvetica", 12, true)}}));
    append(text, QStringLiteral("italic, "), with(base(), {{FontAttributeName, font("Helvetica", 12, false, true)}}));
    append(text, QStringLiteral("both.\n"), with(base(), {{FontAttributeName, font("Helvetica", 12, true, true)}}));
    // Capitalisation is a property of the font here and the string keeps its mixed case, so the
    // letters have to come back as typed and not as capitals.
    QFont smallCaps = font("Helvetica", 12);
    smallCaps.setCapitalization(QFont::SmallCaps);
    QFont allCaps = font("Helvetica", 12);
    allCaps.setCapitalization(QFont::AllUppercase);
    append(text, QStringLiteral("Small caps "), with(base(), {{FontAttributeName, smallCaps}}));
    append(text, QStringLiteral("all caps\n"), with(base(), {{FontAttributeName, allCaps}}));
    // Characters RTF escapes, and the framework's tags, which must come back unchanged.
    append(text,
        QStringLiteral("Braces {x} and \\backslash\\ \\b1\\i0 <$n> <$--PLM_PSTYLE:3--> <<**ZRT_IMG_TAG0**>> "
                       "<::$PLM_TAB_STOPS::0::> {\\rtf1 not RTF}\n"),
        base());
    append(text,
        QStringLiteral(
            "Caf\u00e9 na\u00efve \u00fcber \u20ac \u2014 \u201cquoted\u201d \u041f\u0440\u0438\u0432\u0435\u0442 "
            "\u4e2d\u6587 \U0001F600\U0001D11E end\n"),
        base());
    append(
        text, QStringLiteral("Tab\there, line\u2028separator, page\fbreak, control\u0001char, nbsp\u00a0.\n"), base());
    append(text, QStringLiteral("Digits after unicode: \u00e9123 \u00e9 1\n"), base());
    // The object character has no attachment attribute here, so it is ordinary text and has to be
    // kept.
    append(text, QString(QChar(0xFFFC)) + QStringLiteral(" object character without attachment"), base());
    return text;
}

// Times comes first and last with other families in between and a different size, so the reader
// has to find the same family again and take the size from the run.
AttributedString fontText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Times "), with(base(), {{FontAttributeName, font("Times", 12)}}));
    // RTF counts font sizes in half points, so 10.5 becomes the whole number 21.
    append(text, QStringLiteral("Courier 10.5 "), with(base(), {{FontAttributeName, font("Courier New", 10.5)}}));
    append(text, QStringLiteral("big "), with(base(), {{FontAttributeName, font("Helvetica", 36, true)}}));
    append(text, QStringLiteral("serif "), with(base(), {{FontAttributeName, font("DejaVu Serif", 9, false, true)}}));
    // A family name outside ASCII: the 7-bit rule holds for the font table as well as for the body
    // text.
    append(text, QStringLiteral("accented "),
        with(base(), {{FontAttributeName, font(QStringLiteral("Caf\u00e9 Sans"), 11)}}));
    append(text, QStringLiteral("Times again"), with(base(), {{FontAttributeName, font("Times", 14)}}));
    return text;
}

AttributedString colourText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("red "), with(base(), {{ForegroundColorAttributeName, QColor(255, 0, 0)}}));
    // Black is set explicitly here and has to come back as an attribute, unlike the "none" run
    // below, which sets no colour of its own.
    append(text, QStringLiteral("black "), with(base(), {{ForegroundColorAttributeName, QColor(0, 0, 0)}}));
    append(text, QStringLiteral("highlighted "), with(base(), {{BackgroundColorAttributeName, QColor(255, 255, 0)}}));
    append(text, QStringLiteral("both "),
        with(base(),
            {{ForegroundColorAttributeName, QColor(10, 20, 30)},
                {BackgroundColorAttributeName, QColor(200, 210, 220)}}));
    // Follows a run with both colours, so each of them has to be switched off again.
    append(text, QStringLiteral("none "), base());
    append(text, QStringLiteral("red again"), with(base(), {{ForegroundColorAttributeName, QColor(255, 0, 0)}}));
    return text;
}

AttributedString underlineText()
{
    using namespace UnderlineStyle;
    MutableAttributedString text;
    // The last three values combine flags for which standard RTF has no single underline control
    // word, such as a dotted double line. They come back only if the exact value travels in some
    // further way.
    const int values[] = {Single, Thick, Double, Single | PatternDot, Single | PatternDash, Single | PatternDashDot,
        Single | PatternDashDotDot, Thick | PatternDot, Thick | PatternDash, Thick | PatternDashDot,
        Thick | PatternDashDotDot, Single | ByWord, Double | ByWord, Double | PatternDot, Thick | ByWord | PatternDash};
    // Each run is labelled with its own value in hexadecimal, so a reported difference names the
    // style it concerns. The plain space after it makes every underline end before the next one
    // starts.
    for (const int value : values) {
        append(text, QStringLiteral("u%1").arg(value, 0, 16), with(base(), {{UnderlineStyleAttributeName, value}}));
        append(text, QStringLiteral(" "), base());
    }
    append(text, QStringLiteral("coloured"),
        with(base(), {{UnderlineStyleAttributeName, Single}, {UnderlineColorAttributeName, QColor(0, 0, 255)}}));
    append(text, QStringLiteral(" "), base());
    // Changes style and colour together, so a colour left over from the blue run would show here.
    append(text, QStringLiteral("recoloured"),
        with(base(), {{UnderlineStyleAttributeName, Double}, {UnderlineColorAttributeName, QColor(0, 128, 0)}}));
    append(text, QStringLiteral(" plain"), base());
    return text;
}

// The runs touch, each starting with its own space, so one style has to replace the previous one
// directly, with no plain text in between.
AttributedString strikethroughText()
{
    using namespace UnderlineStyle;
    MutableAttributedString text;
    append(text, QStringLiteral("single"), with(base(), {{StrikethroughStyleAttributeName, Single}}));
    append(text, QStringLiteral(" double"), with(base(), {{StrikethroughStyleAttributeName, Double}}));
    // Standard RTF knows only single and double strikethrough, so thick and dashed lines need more
    // than those control words to come back as they were.
    append(text, QStringLiteral(" thick"), with(base(), {{StrikethroughStyleAttributeName, Thick}}));
    append(text, QStringLiteral(" dashed"), with(base(), {{StrikethroughStyleAttributeName, Single | PatternDash}}));
    append(text, QStringLiteral(" coloured"),
        with(base(),
            {{StrikethroughStyleAttributeName, Single}, {StrikethroughColorAttributeName, QColor(255, 0, 255)}}));
    append(text, QStringLiteral(" plain"), base());
    return text;
}

AttributedString baselineText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("E=mc"), base());
    append(text, QStringLiteral("2"), with(base(), {{SuperscriptAttributeName, 1}}));
    append(text, QStringLiteral(" H"), base());
    append(text, QStringLiteral("2"), with(base(), {{SuperscriptAttributeName, -1}}));
    // Follows the subscript directly: the level goes from -1 to 2 without a plain run between
    // them, and the amount has to be kept as well as the direction.
    append(text, QStringLiteral("O super2"), with(base(), {{SuperscriptAttributeName, 2}}));
    append(text, QStringLiteral(" raised"), with(base(), {{BaselineOffsetAttributeName, 3.0}}));
    // RTF states raised and lowered text in half points, so 2.5 points down are 5 units.
    append(text, QStringLiteral(" lowered"), with(base(), {{BaselineOffsetAttributeName, -2.5}}));
    // A kern of zero is an attribute in its own right and differs from having no kern. The last
    // run sets it again after a run without it, so the two states have to be told apart in both
    // directions.
    append(text, QStringLiteral(" kern0"), with(base(), {{KernAttributeName, 0.0}}));
    append(text, QStringLiteral(" spaced"), with(base(), {{KernAttributeName, 1.5}}));
    // A quarter point is 5 twips, so this small negative value is still a whole number in that
    // unit.
    append(text, QStringLiteral(" tight"), with(base(), {{KernAttributeName, -0.25}}));
    append(text, QStringLiteral(" none"), base());
    append(text, QStringLiteral(" kern0 again"), with(base(), {{KernAttributeName, 0.0}}));
    return text;
}

AttributedString shadowText()
{
    MutableAttributedString text;
    append(
        text, QStringLiteral("default shadow "), with(base(), {{ShadowAttributeName, QVariant::fromValue(Shadow())}}));
    // Every property is set, so none can be filled in from the default shadow above. The alpha of
    // 128 is the hard part, since entries of RTF's colour table hold red, green and blue only.
    Shadow custom;
    custom.setOffset(QSizeF(2, -2));
    custom.setBlurRadius(3);
    custom.setColor(QColor(0, 0, 255, 128));
    append(text, QStringLiteral("custom shadow "), with(base(), {{ShadowAttributeName, QVariant::fromValue(custom)}}));
    append(text, QStringLiteral("outlined "),
        with(base(), {{StrokeWidthAttributeName, 3.0}, {StrokeColorAttributeName, QColor(255, 0, 0)}}));
    // The sign of the width carries meaning: a positive width draws the outline alone, a negative
    // one strokes and fills. Both the sign and the amount have to survive.
    append(text, QStringLiteral("stroked and filled "), with(base(), {{StrokeWidthAttributeName, -2.0}}));
    // There is no stroke width here, so the colour has to be kept even though nothing is outlined
    // with it.
    append(text, QStringLiteral("stroke colour only "), with(base(), {{StrokeColorAttributeName, QColor(0, 255, 0)}}));
    append(text, QStringLiteral("oblique "), with(base(), {{ObliquenessAttributeName, 0.25}}));
    append(text, QStringLiteral("expanded "), with(base(), {{ExpansionAttributeName, 0.1}}));
    append(text, QStringLiteral("plain"), base());
    return text;
}

AttributedString linkText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("See "), base());
    append(text, QStringLiteral("the site"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://example.com/path?q=1&r=2"))}}));
    append(text, QStringLiteral(" and "), base());
    // This link sets its own colour and underline, while the one before it sets neither. The
    // reader must not add a link look to the first or drop it from the second.
    append(text, QStringLiteral("mail"),
        with(base(),
            {{LinkAttributeName, QUrl(QStringLiteral("mailto:someone@example.com"))},
                {ForegroundColorAttributeName, QColor(0, 0, 238)},
                {UnderlineStyleAttributeName, UnderlineStyle::Single}}));
    // Follows the mail link with no text between them, so two neighbouring links with different
    // targets have to stay two.
    append(text, QStringLiteral("next"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://example.com/other"))}}));
    append(text, QStringLiteral(" caf\u00e9 "),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://example.com/caf\u00e9"))}}));
    // The link runs over a paragraph break, and the break itself belongs to it, so both paragraphs
    // and the newline have to carry the target.
    append(text, QStringLiteral("across\nparagraphs"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("plumcmt://ABC-123"))}}));
    // Same target as the run before, but in bold: a font change inside a link must not lose the
    // link.
    append(text, QStringLiteral(" bold link"),
        with(base(),
            {{LinkAttributeName, QUrl(QStringLiteral("plumcmt://ABC-123"))},
                {FontAttributeName, font("Helvetica", 12, true)}}));
    append(text, QStringLiteral(" end"), base());
    return text;
}

AttributedString paragraphText()
{
    MutableAttributedString text;
    // Starts from a fresh default style each time, so a paragraph differs from the defaults only
    // in what its callback sets. The newline is appended in the same run and shares the style.
    const auto paragraph = [&](const QString& string, const std::function<void(ParagraphStyle&)>& change) {
        ParagraphStyle style;
        change(style);
        append(text, string + u'\n', base(style));
    };
    paragraph(QStringLiteral("Left"), [](ParagraphStyle& s) { s.setAlignment(TextAlignment::Left); });
    paragraph(QStringLiteral("Right"), [](ParagraphStyle& s) { s.setAlignment(TextAlignment::Right); });
    paragraph(QStringLiteral("Centre"), [](ParagraphStyle& s) { s.setAlignment(TextAlignment::Center); });
    paragraph(QStringLiteral("Justified"), [](ParagraphStyle& s) { s.setAlignment(TextAlignment::Justified); });
    // Changes nothing, so the default style has to stay distinct from the explicit Left above.
    paragraph(QStringLiteral("Natural"), [](ParagraphStyle&) {});
    // Style indents are both measured from the margin, whereas RTF gives the first line relative
    // to the other lines: 36 - 18 = 18 points here and 0 - 36 = -36 in the hanging paragraph
    // below.
    paragraph(QStringLiteral("Indents"), [](ParagraphStyle& s) {
        s.setFirstLineHeadIndent(36);
        s.setHeadIndent(18);
        s.setTailIndent(-10.5);
    });
    paragraph(QStringLiteral("Hanging"), [](ParagraphStyle& s) {
        s.setFirstLineHeadIndent(0);
        s.setHeadIndent(36);
    });
    // A positive tail indent is a distance from the leading margin, a negative one from the
    // trailing margin. RTF's right indent covers only the second kind.
    paragraph(QStringLiteral("Tail from the leading margin"), [](ParagraphStyle& s) { s.setTailIndent(400); });
    paragraph(QStringLiteral("Spacing"), [](ParagraphStyle& s) {
        s.setParagraphSpacingBefore(6);
        s.setParagraphSpacing(12);
    });
    // RTF counts a line as 240 units, so a multiple of 1.5 is 360.
    paragraph(QStringLiteral("Multiple"), [](ParagraphStyle& s) { s.setLineHeightMultiple(1.5); });
    // A multiple together with both limits is more than RTF's one line spacing value can hold, so
    // all three numbers have to be kept separately.
    paragraph(QStringLiteral("Multiple and limits"), [](ParagraphStyle& s) {
        s.setLineHeightMultiple(2);
        s.setMinimumLineHeight(10);
        s.setMaximumLineHeight(40);
    });
    paragraph(QStringLiteral("At least"), [](ParagraphStyle& s) { s.setMinimumLineHeight(14); });
    // Equal limits mean an exact height. RTF tells the two kinds apart by sign: at least 14 points
    // is 280 twips, exactly 16 points is -320.
    paragraph(QStringLiteral("Exactly"), [](ParagraphStyle& s) {
        s.setMinimumLineHeight(16);
        s.setMaximumLineHeight(16);
    });
    paragraph(QStringLiteral("At most"), [](ParagraphStyle& s) { s.setMaximumLineHeight(20); });
    paragraph(QStringLiteral("Between"), [](ParagraphStyle& s) {
        s.setMinimumLineHeight(10);
        s.setMaximumLineHeight(30);
    });
    paragraph(QStringLiteral("Leading"), [](ParagraphStyle& s) { s.setLineSpacing(2.5); });
    paragraph(QStringLiteral("Default tabs"), [](ParagraphStyle& s) { s.setDefaultTabInterval(36); });
    paragraph(QStringLiteral("Right to left"), [](ParagraphStyle& s) {
        s.setBaseWritingDirection(WritingDirection::RightToLeft);
        s.setAlignment(TextAlignment::Right);
    });
    paragraph(QStringLiteral("Left to right"),
        [](ParagraphStyle& s) { s.setBaseWritingDirection(WritingDirection::LeftToRight); });
    paragraph(QStringLiteral("Heading"), [](ParagraphStyle& s) { s.setHeaderLevel(2); });
    paragraph(QStringLiteral("Hyphenated"), [](ParagraphStyle& s) { s.setHyphenationFactor(0.5f); });
    // Has the same style as the paragraph before it, so equal neighbours have to remain two
    // paragraphs and the setting has to reach both.
    paragraph(QStringLiteral("Same as before"), [](ParagraphStyle& s) { s.setHyphenationFactor(0.5f); });
    // A paragraph whose break is formatted differently from its text.
    ParagraphStyle last;
    last.setAlignment(TextAlignment::Center);
    append(text, QStringLiteral("Last"), with(base(last), {{FontAttributeName, font("Times", 20)}}));
    append(text, QStringLiteral("\n"), base(last));
    // Ends without a newline and goes back to the base style, so the reader may neither add a
    // break nor let the centring above run on.
    append(text, QStringLiteral("unterminated"), base());
    return text;
}

AttributedString tabText()
{
    MutableAttributedString text;
    ParagraphStyle style;
    // The last two stops differ only in position and terminator character. RTF has one decimal tab
    // kind that does not name its character, so comma and full stop have to be told apart by other
    // means.
    style.setTabStops(
        {TextTab(TextAlignment::Left, 36), TextTab(TextAlignment::Center, 144), TextTab(TextAlignment::Right, 288),
            TextTab(TextAlignment::Right, 360, {{TabColumnTerminatorsAttributeName, QStringLiteral(",")}}),
            TextTab(TextAlignment::Right, 420.5, {{TabColumnTerminatorsAttributeName, QStringLiteral(".")}})});
    append(text, QStringLiteral("a\tb\tc\t1,5\t2.5\n"), base(style));
    ParagraphStyle none;
    // An explicitly empty list of stops differs from a style that was never touched, which is what
    // the last run has.
    none.setTabStops({});
    append(text, QStringLiteral("no stops\tat all\n"), base(none));
    append(text, QStringLiteral("default stops"), base());
    return text;
}

AttributedString listText()
{
    MutableAttributedString text;
    // The lists are given from the outermost to the innermost, and each level indents by 36
    // points, so the nested item below gets 72. The marker with its tabs is part of the string: it
    // is ordinary text that has to come back unchanged.
    const auto item = [&](const QList<std::shared_ptr<TextList>>& lists, const QString& string) {
        ParagraphStyle style;
        style.setTextLists(lists);
        style.setHeadIndent(36.0 * double(lists.size()));
        append(text, string + u'\n', base(style));
    };
    // Both bullet items hold this one object, which is what makes them items of the same list.
    auto bullets = std::make_shared<TextList>(QStringLiteral("{disc}"));
    item({bullets}, QStringLiteral("\t\u2022\tFirst bullet"));
    item({bullets}, QStringLiteral("\t\u2022\tSecond bullet"));
    append(text, QStringLiteral("Between lists\n"), base());
    auto numbers = std::make_shared<TextList>(QStringLiteral("{decimal}."));
    // Numbering starts at 3, so the item after the nested one is the fourth although it is only
    // the second of its list.
    numbers->setStartingItemNumber(3);
    // With the enclosing marker prepended, the nested item shows "3." and "a)" joined as "3.a)".
    auto letters = std::make_shared<TextList>(QStringLiteral("{lower-alpha})"), TextList::PrependEnclosingMarker);
    item({numbers}, QStringLiteral("\t3.\tThird"));
    item({numbers, letters}, QStringLiteral("\t3.a)\tNested"));
    item({numbers}, QStringLiteral("\t4.\tFourth"));
    // Has the same format as the first list but is a separate object, so its item must not be
    // joined to the earlier bullets.
    auto otherBullets = std::make_shared<TextList>(QStringLiteral("{disc}"));
    item({otherBullets}, QStringLiteral("\t\u2022\tAnother list of the same kind"));
    auto roman = std::make_shared<TextList>(QStringLiteral("({upper-roman})"));
    item({roman}, QStringLiteral("\t(I)\tRoman"));
    auto hexadecimal = std::make_shared<TextList>(QStringLiteral("{upper-hexadecimal}"));
    item({hexadecimal}, QStringLiteral("\tA\tHexadecimal"));
    // The format has no part in braces, so the marker is the arrow itself for every item.
    auto literal = std::make_shared<TextList>(QStringLiteral("\u2192"));
    item({literal}, QStringLiteral("\t\u2192\tArrow"));
    append(text, QStringLiteral("After"), base());
    return text;
}

namespace {

// One cell and the paragraphs in it. The strings come without their newline, which appendCell
// adds.
struct CellText {
    std::shared_ptr<TextTableBlock> cell;
    QStringList paragraphs;
};

// Writes each paragraph of a cell with the full chain of blocks: the enclosing cells from the
// outside in, then the cell itself. A cell exists in the text only through its paragraphs, so an
// empty string still gives a lone newline, while an empty list would leave no trace of the cell.
void appendCell(MutableAttributedString& text, const QList<std::shared_ptr<TextBlock>>& outer, const CellText& cell,
    const std::function<void(ParagraphStyle&)>& change = {})
{
    QList<std::shared_ptr<TextBlock>> blocks = outer;
    blocks.append(cell.cell);
    for (const QString& paragraph : cell.paragraphs) {
        ParagraphStyle style;
        style.setTextBlocks(blocks);
        // The callback is optional, and calling an empty std::function would throw. It runs after
        // the blocks are set, so it has to leave them alone.
        if (change)
            change(style);
        append(text, paragraph + u'\n', base(style));
    }
}

// Takes row and column first, then the spans, while the block's constructor wants each span right
// after its position. All four are of one type, so a mix-up would still compile: cell(table, 1, 0,
// 2, 1) has to become row 1, row span 2, column 0, column span 1.
std::shared_ptr<TextTableBlock> cell(const std::shared_ptr<TextTable>& table, qsizetype row, qsizetype column,
    qsizetype rowSpan = 1, qsizetype columnSpan = 1)
{
    return std::make_shared<TextTableBlock>(table, row, rowSpan, column, columnSpan);
}

} // namespace

AttributedString tableText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Before\n"), base());
    auto table = std::make_shared<TextTable>(2);
    appendCell(text, {}, {cell(table, 0, 0), {QStringLiteral("A1")}});
    // Two paragraphs hold the same block, so they are one cell and the break between them must not
    // start another.
    appendCell(text, {}, {cell(table, 0, 1), {QStringLiteral("B1 first"), QStringLiteral("B1 second")}},
        [](ParagraphStyle& style) { style.setAlignment(TextAlignment::Center); });
    // An empty cell: its only content is the newline that appendCell adds.
    appendCell(text, {}, {cell(table, 1, 0), {QString()}});
    appendCell(text, {}, {cell(table, 1, 1), {QStringLiteral("B2 caf\u00e9")}});
    append(text, QStringLiteral("Between\n"), base());
    auto second = std::make_shared<TextTable>(1);
    appendCell(text, {}, {cell(second, 0, 0), {QStringLiteral("Only cell")}});
    append(text, QStringLiteral("After"), base());
    return text;
}

AttributedString spanningTableText()
{
    MutableAttributedString text;
    auto table = std::make_shared<TextTable>(3);
    appendCell(text, {}, {cell(table, 0, 0, 1, 2), {QStringLiteral("two columns")}});
    appendCell(text, {}, {cell(table, 0, 2), {QStringLiteral("C1")}});
    // Covers rows 1 and 2 of column 0. No paragraph is written for a covered place, so the row
    // below starts at column 1 with a cell that spans the remaining two columns.
    appendCell(text, {}, {cell(table, 1, 0, 2, 1), {QStringLiteral("two rows")}});
    appendCell(text, {}, {cell(table, 1, 1), {QStringLiteral("B2")}});
    appendCell(text, {}, {cell(table, 1, 2), {QStringLiteral("C2")}});
    appendCell(text, {}, {cell(table, 2, 1, 1, 2), {QStringLiteral("B3 and C3")}});
    append(text, QStringLiteral("After"), base());
    return text;
}

AttributedString nestedTableText()
{
    MutableAttributedString text;
    auto outer = std::make_shared<TextTable>(2);
    // Kept in a variable because it is needed three ways: for its own text, as the outer block of
    // the inner table, and for the text after that table. A second block for the same place would
    // be a different object.
    auto outerA = cell(outer, 0, 0);
    appendCell(text, {}, {outerA, {QStringLiteral("outer A")}});
    auto inner = std::make_shared<TextTable>(2);
    appendCell(text, {outerA}, {cell(inner, 0, 0), {QStringLiteral("inner 1")}});
    appendCell(text, {outerA}, {cell(inner, 0, 1), {QStringLiteral("inner 2")}});
    appendCell(text, {outerA}, {cell(inner, 1, 0), {QStringLiteral("inner 3")}});
    appendCell(text, {outerA}, {cell(inner, 1, 1), {QStringLiteral("inner 4")}});
    // Returns to the outer cell once the inner table is done, so the reader has to close the inner
    // level and carry on in the cell already begun.
    appendCell(text, {}, {outerA, {QStringLiteral("after inner")}});
    auto outerB = cell(outer, 0, 1);
    appendCell(text, {}, {outerB, {QStringLiteral("outer B")}});
    // A cell that ends with a table.
    auto deep = std::make_shared<TextTable>(1);
    // The outer cell has no paragraph of its own after this table, and "After" follows at once.
    // The reader must not leave an empty paragraph behind where the cell ends.
    appendCell(text, {outerB}, {cell(deep, 0, 0), {QStringLiteral("last inner")}});
    append(text, QStringLiteral("After"), base());
    return text;
}

AttributedString tableBoxText()
{
    using Layer = TextBlock::Layer;
    using Edge = TextBlock::Edge;
    using Type = TextBlock::ValueType;
    MutableAttributedString text;
    auto table = std::make_shared<TextTable>(3);
    table->setLayoutAlgorithm(TextTable::LayoutAlgorithm::Fixed);
    table->setCollapsesBorders(true);
    table->setHidesEmptyCells(true);
    table->setContentWidth(80, Type::Percentage);
    table->setBackgroundColor(QColor(240, 240, 240));
    // Without an edge the width applies to the layer as a whole; the padding below names MinY and
    // so sets one side only.
    table->setWidth(1.5, Type::Absolute, Layer::Border);
    table->setBorderColor(QColor(0, 0, 0));
    table->setWidth(3, Type::Absolute, Layer::Padding, Edge::MinY);

    auto first = cell(table, 0, 0);
    first->setBackgroundColor(QColor(255, 255, 200));
    first->setWidth(1, Type::Absolute, Layer::Border);
    // The colour of the whole border comes before that of the MaxY edge, since in reverse order
    // the general call would replace the special one.
    first->setBorderColor(QColor(0, 0, 128));
    first->setBorderColor(QColor(128, 0, 0), Edge::MaxY);
    first->setWidth(4, Type::Absolute, Layer::Padding);
    first->setContentWidth(120, Type::Absolute);
    first->setVerticalAlignment(TextBlock::VerticalAlignment::Middle);
    appendCell(text, {}, {first, {QStringLiteral("boxed")}});

    // Mixes percentages and absolute values within one cell, even between layers, so the unit has
    // to travel with each number. The row ends here, one cell short of the table's three columns.
    auto second = cell(table, 0, 1);
    second->setContentWidth(40, Type::Percentage);
    second->setVerticalAlignment(TextBlock::VerticalAlignment::Baseline);
    second->setWidth(2, Type::Absolute, Layer::Margin);
    second->setWidth(5, Type::Percentage, Layer::Padding, Edge::MinX);
    second->setWidth(1, Type::Percentage, Layer::Border, Edge::MaxX);
    second->setValue(30, Type::Absolute, TextBlock::Dimension::MinimumHeight);
    second->setValue(50, Type::Percentage, TextBlock::Dimension::MaximumWidth);
    second->setValue(200, Type::Absolute, TextBlock::Dimension::Height);
    appendCell(text, {}, {second, {QStringLiteral("percentages")}});

    auto third = cell(table, 1, 0);
    third->setVerticalAlignment(TextBlock::VerticalAlignment::Bottom);
    // Colours one edge without giving the border a width, so the colour has to be kept without a
    // visible line.
    third->setBorderColor(QColor(0, 200, 0), Edge::MinX);
    appendCell(text, {}, {third, {QStringLiteral("bottom")}});
    append(text, QStringLiteral("After"), base());
    return text;
}

AttributedString attachmentText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Look: "), base());
    auto first = TextAttachment::make(FileWrapper::regularFile("first", QStringLiteral("picture.png")));
    // Only this attachment gets bounds, with a fractional height; the other two keep what make()
    // gave them.
    first->setBounds(QRectF(0, 0, 40, 30.5));
    append(text, QString(AttachmentCharacter), with(base(), {{AttachmentAttributeName, identityValue(first)}}));
    append(text, QStringLiteral(" and "), base());
    // Asks for the same file name as the first attachment but has other contents, so the two must
    // not end up as one file.
    auto second = TextAttachment::make(FileWrapper::regularFile("second", QStringLiteral("picture.png")));
    append(text, QString(AttachmentCharacter), with(base(), {{AttachmentAttributeName, identityValue(second)}}));
    auto third = TextAttachment::make(FileWrapper::regularFile("jpegdata", QStringLiteral("sketch.jpg")));
    // Stands directly after the second attachment, so two object characters touch and have to
    // remain two. It also has a font of its own, which an attachment has to keep like any other
    // character.
    append(text, QString(AttachmentCharacter),
        with(base(), {{AttachmentAttributeName, identityValue(third)}, {FontAttributeName, font("Times", 12, true)}}));
    append(text, QStringLiteral(" end"), base());
    return text;
}

} // namespace rtftesttexts
