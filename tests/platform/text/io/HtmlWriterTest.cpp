// The HTML writer against real readers: tidy and libxml2's HTML parser accept what it writes, LibreOffice
// reads the same text out of it, and the markup keeps nested lists inside their items, spanning cells and
// the framework's marker characters.
#include "RtfTestTexts.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/HtmlWriter.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace htmlwritertest {

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::font;
using textbuilders::with;

// The first line indent is measured from the same edge as the head indent, not from the head
// indent. With 36 and 18 the first line stands 18 further in than the rest, and this difference is
// what HTML calls text-indent.
ParagraphStyle styleWith(TextAlignment alignment, double firstIndent = 0, double headIndent = 0)
{
    ParagraphStyle style;
    style.setAlignment(alignment);
    style.setFirstLineHeadIndent(firstIndent);
    style.setHeadIndent(headIndent);
    return style;
}

// The order of the lists is the nesting: the outermost comes first and the paragraph's own list
// last. Paragraphs belong to one list when they share the same list object, so callers must pass
// the same pointer again instead of making an equal list.
ParagraphStyle listStyle(const QList<std::shared_ptr<TextList>>& lists)
{
    ParagraphStyle style;
    style.setTextLists(lists);
    return style;
}

// Each call makes a new block for one cell, always one row high. The cells belong together through
// the shared table pointer, so one table object has to be passed for all of them. Leaving out the
// background passes an invalid colour, which stands for no colour.
ParagraphStyle cellStyle(const std::shared_ptr<TextTable>& table, qsizetype row, qsizetype column, qsizetype columnSpan,
    const QColor& background = QColor())
{
    auto cell = std::make_shared<TextTableBlock>(table, row, 1, column, columnSpan);
    cell->setBackgroundColor(background);
    cell->setWidth(1, TextBlock::ValueType::Absolute, TextBlock::Layer::Border);
    ParagraphStyle style;
    style.setTextBlocks({cell});
    return style;
}

// Every kind of formatting the writer knows, with list markers in the platform's form (between tabs).
AttributedString fixtureText()
{
    MutableAttributedString text;
    // The newline is appended with the same attributes as its paragraph, so the paragraph style
    // covers the paragraph to its very end.
    append(text, QStringLiteral("Centred title\n"),
        with(base(styleWith(TextAlignment::Center)), {{FontAttributeName, font(QStringLiteral("Georgia"), 18, true)}}));
    // From here to the full stop with its newline everything is one paragraph in several runs.
    // Each run repeats the same paragraph style, and only the character attributes change; a
    // reader must see a single line.
    append(text, QStringLiteral("An indented paragraph with "), base(styleWith(TextAlignment::Justified, 36, 18)));
    append(text, QStringLiteral("bold"),
        with(base(styleWith(TextAlignment::Justified, 36, 18)),
            {{FontAttributeName, font(QStringLiteral("Helvetica"), 12, true)}}));
    append(text, QStringLiteral(", "), base(styleWith(TextAlignment::Justified, 36, 18)));
    append(text, QStringLiteral("italic"),
        with(base(styleWith(TextAlignment::Justified, 36, 18)),
            {{FontAttributeName, font(QStringLiteral("Helvetica"), 12, false, true)}}));
    append(text, QStringLiteral(", "), base(styleWith(TextAlignment::Justified, 36, 18)));
    append(text, QStringLiteral("underlined"),
        with(base(styleWith(TextAlignment::Justified, 36, 18)), {{UnderlineStyleAttributeName, 1}}));
    append(text, QStringLiteral(" and "), base(styleWith(TextAlignment::Justified, 36, 18)));
    append(text, QStringLiteral("struck"),
        with(base(styleWith(TextAlignment::Justified, 36, 18)), {{StrikethroughStyleAttributeName, 1}}));
    append(text, QStringLiteral(" words in "), base(styleWith(TextAlignment::Justified, 36, 18)));
    append(text, QStringLiteral("red Courier"),
        with(base(styleWith(TextAlignment::Justified, 36, 18)),
            {{FontAttributeName, font(QStringLiteral("Courier"), 14)},
                {ForegroundColorAttributeName, QColor(Qt::red)}}));
    append(text, QStringLiteral(".\n"), base(styleWith(TextAlignment::Justified, 36, 18)));
    append(text, QStringLiteral("Right aligned: see "), base(styleWith(TextAlignment::Right)));
    // The ampersand in the query has to be escaped in the attribute and must come back as a plain
    // one when the link is read. The words after the link put the same demand on ordinary text,
    // with angle brackets as well.
    append(text, QStringLiteral("the site"),
        with(base(styleWith(TextAlignment::Right)),
            {{LinkAttributeName, QUrl(QStringLiteral("https://example.org/a?b=1&c=2"))}}));
    append(text, QStringLiteral(" & more <now>.\n"), base(styleWith(TextAlignment::Right)));

    // Both list objects are created once and used for several paragraphs, since it is the object
    // that makes items belong together.
    auto outer = std::make_shared<TextList>(QStringLiteral("{decimal}."));
    auto inner = std::make_shared<TextList>(QStringLiteral("{disc}"));
    append(text, QStringLiteral("\t1.\tFirst item\n"), base(listStyle({outer})));
    append(text, QStringLiteral("\t•\tNested one\n"), base(listStyle({outer, inner})));
    append(text, QStringLiteral("\t•\tNested two\n"), base(listStyle({outer, inner})));
    // This paragraph names the outer list alone and uses the same object as the first item. The
    // nested list therefore ends here, and the outer one goes on with its second item instead of
    // starting anew.
    append(text, QStringLiteral("\t2.\tSecond item\n"), base(listStyle({outer})));

    // The first cell covers both columns of row 0, and the next two fill columns 0 and 1 of row 1.
    // The closing paragraph carries no block, which ends the table.
    auto table = std::make_shared<TextTable>(2);
    append(text, QStringLiteral("Spanning cell\n"), base(cellStyle(table, 0, 0, 2, QColor(0xCC, 0xEE, 0xFF))));
    append(text, QStringLiteral("Left cell\n"), base(cellStyle(table, 1, 0, 1)));
    append(text, QStringLiteral("Right cell\n"), base(cellStyle(table, 1, 1, 1, QColor(Qt::yellow))));
    append(text, QStringLiteral("The end."), base());
    return text;
}

// The fixture's text as a reader sees it: list markers are the reader's own, cells are paragraphs.
const QStringList FixtureLines {QStringLiteral("Centred title"),
    QStringLiteral("An indented paragraph with bold, italic, underlined and struck words in red Courier."),
    QStringLiteral("Right aligned: see the site & more <now>."), QStringLiteral("First item"),
    QStringLiteral("Nested one"), QStringLiteral("Nested two"), QStringLiteral("Second item"),
    QStringLiteral("Spanning cell"), QStringLiteral("Left cell"), QStringLiteral("Right cell"),
    QStringLiteral("The end.")};

QVariantMap titled()
{
    return {{TitleDocumentAttribute, QStringLiteral("Fixture")}};
}

// Answers the result of an XPath count over the HTML, through libxml2's HTML parser.
QString xpath(const QString& file, const QString& expression)
{
    // Counts come back as text with a line end after them, so the result is trimmed and callers
    // compare with strings such as "2".
    const testtools::ToolResult result = testtools::runTool(
        QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--xpath"), expression, file});
    return QString::fromUtf8(result.standardOutput).trimmed();
}

class HtmlWriterFiles : public TemporaryFolderTest { };

TEST_F(HtmlWriterFiles, FixturePassesTidyAndLibxml2)
{
    const QString file = writeFile(QStringLiteral("fixture.html"), HtmlWriter::write(fixtureText(), titled()));
    REQUIRE_TOOL("xmllint");
    const testtools::ToolResult parsed
        = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), file});
    EXPECT_EQ(parsed.exitCode, 0);
    // The HTML parser recovers from faulty markup and carries on, so its messages are checked as
    // well as the exit code.
    EXPECT_TRUE(parsed.standardError.isEmpty()) << parsed.standardError.toStdString();

    // Nested list inside its item, one spanning cell, the link with its escaped query, the cell colours.
    EXPECT_EQ(xpath(file, QStringLiteral("count(//ol/li/ul/li)")), QStringLiteral("2"));
    // The path takes direct children of the numbered list, so the two nested items, which are
    // children of the bulleted list, do not count here.
    EXPECT_EQ(xpath(file, QStringLiteral("count(//ol/li)")), QStringLiteral("2"));
    EXPECT_EQ(xpath(file, QStringLiteral("string(//td[@colspan='2'])")).trimmed(), QStringLiteral("Spanning cell"));
    EXPECT_EQ(xpath(file, QStringLiteral("string(//a/@href)")), QStringLiteral("https://example.org/a?b=1&c=2"));
    // Two bold runs exist in the fixture: the title and the word "bold" in the second paragraph.
    EXPECT_EQ(xpath(file, QStringLiteral("count(//b)")), QStringLiteral("2"));
    EXPECT_EQ(xpath(file, QStringLiteral("count(//i)")), QStringLiteral("1"));
    const QString html = QString::fromUtf8(readFile(file));
    EXPECT_TRUE(html.contains(QStringLiteral("background-color: #cceeff"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("text-decoration: underline")));
    EXPECT_TRUE(html.contains(QStringLiteral("text-decoration: line-through")));
    EXPECT_TRUE(html.contains(QStringLiteral("text-align: right")));
    // The fixture's first line indent of 36 less its head indent of 18 gives the 18 written here.
    EXPECT_TRUE(html.contains(QStringLiteral("text-indent: 18.0px")));
    EXPECT_TRUE(html.contains(QStringLiteral("font: 14.0px 'Courier'; color: #ff0000")));
    // In the fixture each marker stands between tabs, so a tab in the output would mean that a
    // marker was written as text and would show up beside the one the reader draws.
    EXPECT_FALSE(html.contains(u'\t')) << "list markers are the reader's";

    // The tool is asked for this late so that the checks above have already run on a machine
    // without it.
    REQUIRE_TOOL("tidy");
    const testtools::ToolResult tidy
        = testtools::runTool(QStringLiteral("tidy"), {QStringLiteral("-q"), QStringLiteral("-e"), file});
    // No errors, and no warnings but HTML 4's advice that tables carry a summary for screen readers
    // (tidy's exit code 1 is for warnings).
    EXPECT_LE(tidy.exitCode, 1) << tidy.standardError.toStdString();
    // The exit code does not tell one warning from another, so each line of the report is checked
    // by its wording.
    for (const QString& line : QString::fromUtf8(tidy.standardError).split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.contains(QStringLiteral("lacks \"summary\" attribute"))) << line.toStdString();
}

TEST_F(HtmlWriterFiles, LibreOfficeReadsTheFixturesText)
{
    REQUIRE_TOOL("soffice");
    const QString file = writeFile(QStringLiteral("fixture.html"), HtmlWriter::write(fixtureText(), titled()));
    // A profile of its own keeps the run apart from the user's settings and from an office that is
    // already open. The folder is deleted when this object goes out of scope, so it has to live
    // until the tool has finished.
    QTemporaryDir profile;
    // The import filter is named so that the file is opened as a text document by the HTML filter.
    // The converted file takes the name of the source with the new ending, which is why
    // fixture.txt is read next.
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--infilter=HTML (StarWriter)"),
            QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
            folder(), file},
        {}, 300000, folder());
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QString converted = QString::fromUtf8(readFile(pathFor(QStringLiteral("fixture.txt"))));
    // A byte order mark is not white space, so trimming would not remove it, and the first line
    // would then differ from "Centred title".
    converted.remove(QChar(0xFEFF));
    QStringList lines;
    QList<qsizetype> indents;
    // Texts and indents are added in the same step and blank lines are skipped in both, so an
    // index into one fits the other and the list of expected lines.
    for (const QString& raw : converted.split(u'\n')) {
        QString line = raw.trimmed();
        // LibreOffice writes the list labels it made itself.
        static const QRegularExpression label(QStringLiteral("^(\\d+\\.|[\u2022\u25E6\u25AA])\\s*"));
        // The pattern is tied to the start of the line: "1. First item" becomes "First item",
        // while a number and full stop further on would stay.
        line.remove(label);
        if (line.isEmpty())
            continue;
        lines << line;
        // Searching the raw line for its trimmed form gives the number of characters before it.
        // The label still counts as part of the line here, so the depth is that of the label: four
        // spaces before "1. First item" give 4.
        indents << raw.indexOf(raw.trimmed());
    }
    EXPECT_EQ(lines, FixtureLines) << converted.toStdString();
    // The nested items stand deeper than their list's items.
    ASSERT_EQ(indents.size(), FixtureLines.size());
    // Index 3 is "First item", 4 is "Nested one" and 6 is "Second item", which must return to the
    // depth of the first.
    EXPECT_GT(indents[4], indents[3]);
    EXPECT_EQ(indents[6], indents[3]);
}

TEST_F(HtmlWriterFiles, XhtmlIsWellFormedXml)
{
    REQUIRE_TOOL("xmllint");
    // A list of excluded elements that does not name XML makes the writer produce XHTML, even
    // though the list asks for something else, namely no font elements.
    const QString file = writeFile(QStringLiteral("fixture.xhtml"),
        HtmlWriter::write(fixtureText(), {{ExcludedElementsDocumentAttribute, QStringList {QStringLiteral("FONT")}}}));
    // Without the HTML option the tool parses strict XML, where one unclosed element is an error.
    // The other option forbids network access, so the document type's address is not fetched.
    const testtools::ToolResult parsed
        = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
    EXPECT_EQ(parsed.exitCode, 0) << parsed.standardError.toStdString();
}

TEST(HtmlWriter, TextEscapesOnlyMarkupCharacters)
{
    // The marker contains braces, backslashes and quotation marks, and all of them must come
    // through unchanged, because the marker is searched for as text later. The characters after it
    // show what does change: the ampersand and the angle brackets.
    const QString marker = QStringLiteral("{\\JXIMG_REF::\"Images/a.png\" width=\"3px\"\\END_JXIMG_REF} a&b <c> é");
    const QString html = QString::fromUtf8(HtmlWriter::write(AttributedString(marker, base())));
    EXPECT_TRUE(html.contains(
        QStringLiteral("{\\JXIMG_REF::\"Images/a.png\" width=\"3px\"\\END_JXIMG_REF} a&amp;b &lt;c&gt; é")))
        << html.toStdString();

    // ASCII output: characters beyond it are references; the declared charset follows.
    const QString ascii = QString::fromLatin1(
        HtmlWriter::write(AttributedString(QStringLiteral("é€😀"), base()), {{CharacterEncodingDocumentAttribute, 1}}));
    // References are made from whole code points. The last character takes two UTF-16 units in the
    // string but must give the single reference 128512, not one for each unit.
    EXPECT_TRUE(ascii.contains(QStringLiteral("&#233;&#8364;&#128512;"))) << ascii.toStdString();
    EXPECT_TRUE(ascii.contains(QStringLiteral("charset=US-ASCII")));
}

TEST(HtmlWriter, ExcludedElementsShapeTheDocument)
{
    // The empty paragraph in the middle is there for the line break element: the writer puts one
    // into a paragraph without text, and its form shows whether HTML or XHTML was written.
    const AttributedString text(QStringLiteral("One\n\nTwo"), base());
    struct Case {
        QStringList excluded;
        bool hasExcluded;
        QStringList present;
        QStringList absent;
    };
    // The flag tells a missing attribute from a list that is given. Without the attribute the
    // result is a full HTML 4.01 document whose paragraphs refer to classes in a style sheet. In
    // the last case there is no head to hold such a sheet, so the styles have to stand on the
    // elements themselves.
    const Case cases[] = {
        {{}, false, {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"", "<p class=\"p1\">", "p.p1 {", "<br></p>"},
            {"<?xml", "<br />"}},
        // A list without "XML": XHTML, closed empty elements.
        {{"FONT"}, true, {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "xhtml1-strict.dtd", "<br /></p>", "/>\n"},
            {"<br></p>"}},
        // The copying set: a fragment with inline styles, indented by the prefix spaces.
        {{"doctype", "xml", "html", "head", "body", "font"}, true, {"<p style=\"margin: "},
            {"<html", "<head", "<body", "<!DOCTYPE", "class="}},
    };
    for (const Case& c : cases) {
        QVariantMap attributes;
        // The key is left out altogether in the first case, because its mere presence takes part
        // in choosing the form of the document.
        if (c.hasExcluded)
            attributes.insert(ExcludedElementsDocumentAttribute, c.excluded);
        const QString html = QString::fromUtf8(HtmlWriter::write(text, attributes));
        for (const QString& piece : c.present)
            EXPECT_TRUE(html.contains(piece)) << piece.toStdString() << " in\n" << html.toStdString();
        for (const QString& piece : c.absent)
            EXPECT_FALSE(html.contains(piece)) << piece.toStdString() << " in\n" << html.toStdString();
    }
}

TEST(HtmlWriter, PrefixSpacesIndentNestedBlocks)
{
    auto outer = std::make_shared<TextList>(QStringLiteral("{disc}"));
    auto inner = std::make_shared<TextList>(QStringLiteral("{circle}"));
    MutableAttributedString text;
    // The markers given here must not appear in the result; the list style in the markup takes
    // their place.
    append(text, QStringLiteral("\t•\tA\n"), base(listStyle({outer})));
    append(text, QStringLiteral("\t◦\tB"), base(listStyle({outer, inner})));
    const QString html = QString::fromUtf8(HtmlWriter::write(text,
        {{PrefixSpacesDocumentAttribute, 2},
            {ExcludedElementsDocumentAttribute, QStringList {"doctype", "xml", "html", "head", "body"}}}));
    // The whole output is compared, so every space and line end counts. Each level adds two
    // spaces: the outer item has 2, the nested list 4 and its item 6. The nested list opens before
    // the outer item is closed, which puts it inside that item.
    EXPECT_EQ(html,
        QStringLiteral("<ul style=\"list-style-type: disc\">\n"
                       "  <li style=\"margin: 0.0px 0.0px 0.0px 0.0px; font: 12.0px 'Helvetica'\">A\n"
                       "    <ul style=\"list-style-type: circle\">\n"
                       "      <li style=\"margin: 0.0px 0.0px 0.0px 0.0px; font: 12.0px 'Helvetica'\">B</li>\n"
                       "    </ul></li>\n"
                       "</ul>\n"));
}

TEST(HtmlWriter, NestedTablesAndAttachmentsLeftOut)
{
    const QString html = QString::fromUtf8(HtmlWriter::write(rtftesttexts::nestedTableText()));
    EXPECT_EQ(html.count(QStringLiteral("<table")), 3);
    // The text that follows the inner table in its cell must come after the table's last cell, so
    // the inner table is written in its place and not moved behind the text.
    EXPECT_LT(html.indexOf(QStringLiteral("inner 4")), html.indexOf(QStringLiteral("after inner")));
    const QString attachments = QString::fromUtf8(HtmlWriter::write(rtftesttexts::attachmentText()));
    EXPECT_FALSE(attachments.contains(QChar(0xFFFC)));

    // A paragraph of nothing but a rule's picture is a rule; a rule's picture beside words is left out.
    MutableAttributedString ruled;
    append(ruled, QStringLiteral("Text\n"), base());
    append(ruled, QString(AttachmentCharacter), with(base(), {{HtmlWriter::HorizontalRuleAttributeName, true}}));
    // The newline comes first and ends the paragraph that holds the first rule alone. The second
    // rule then follows "Note " in the same paragraph and so does not count as a rule.
    append(ruled, QStringLiteral("\nNote "), base());
    append(ruled, QString(AttachmentCharacter), with(base(), {{HtmlWriter::HorizontalRuleAttributeName, true}}));
    for (const bool xhtml : {false, true}) {
        const QString html = QString::fromUtf8(HtmlWriter::write(ruled,
            xhtml ? QVariantMap {{ExcludedElementsDocumentAttribute, QStringList {QStringLiteral("FONT")}}}
                  : QVariantMap()));
        // Two characters carry the rule attribute, but a single element is expected, closed with a
        // slash in XHTML and without one in HTML.
        EXPECT_EQ(html.count(xhtml ? QStringLiteral("<hr />") : QStringLiteral("<hr>")), 1) << html.toStdString();
        // The shortened "<hr" matches both forms, so the same order checks serve both rounds.
        EXPECT_LT(html.indexOf(QStringLiteral("Text")), html.indexOf(QStringLiteral("<hr")));
        EXPECT_LT(html.indexOf(QStringLiteral("<hr")), html.indexOf(QStringLiteral("Note")));
        EXPECT_FALSE(html.contains(QChar(0xFFFC)));
    }
}

} // namespace htmlwritertest
