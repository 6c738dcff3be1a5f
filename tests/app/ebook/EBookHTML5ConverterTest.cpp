/*
 * Checks the in-process conversion of Markdown to HTML5 in two ways. A table of short inputs goes
 * straight to the static converter, and its answers must hold some strings, lack others and parse
 * as XML. One longer chapter goes through PLMEBookGenerator twice, first without a converter path
 * and then with the path of a program that needs pandoc. Both files are then reduced to one layout
 * and compared as strings. The path is set by a static call, so it outlives the generator object
 * and has to be cleared within the test.
 */
#include "app/compile/PLMEBookGenerator.h"
#include "app/compile/PLMEBookHTML5Converter.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace ebookhtml5convertertest {

// Well-formed once the html element carries the namespaces the component writer gives it.
QString xmlError(QString html)
{
    // Only a bare "<html>" is matched. Content with epub:type attributes would otherwise use a
    // prefix that nothing declares, and QXmlStreamReader, which reads namespaces by default, would
    // report that as an error.
    html.replace(QStringLiteral("<html>"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\">"));
    QXmlStreamReader reader(html);
    // atEnd() also turns true once an error has been raised, so malformed input ends the loop
    // instead of hanging it.
    while (!reader.atEnd())
        reader.readNext();
    // An empty string stands for "no error", which is what the callers compare with; otherwise the
    // line number helps to find the place in the printed HTML.
    return reader.hasError() ? reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber())
                             : QString();
}

// The document's elements and text with the white space between and around tags dropped and references read,
// so that two writers' layouts compare.
QString normalized(QString html)
{
    // Line breaks and runs of spaces must shrink to one space first, because the next pattern
    // takes up at most one space on either side of a tag.
    html.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    // Inline tags lose their spaces too: "was <span>glad</span>, very" becomes
    // "was<span>glad</span>, very". Both sides of a comparison must therefore pass through here.
    html.replace(QRegularExpression(QStringLiteral(" ?(<[^>]+>) ?")), QStringLiteral("\\1"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // An empty alt and a missing one count as the same, so a writer may do either.
    html.replace(QStringLiteral(" alt=\"\""), QString());
    // Percentages compare by value: "100.0%" and "100%" both end as "100%".
    html.replace(QStringLiteral(".0%"), QStringLiteral("%"));
    return html;
}

// Text as the e-book content step hands it over: tagged paragraphs and headings with Markdown inside, escapes,
// a footnote marker, a list of links in a navigation element, images by reference with their sizes, MathML.
const QString CompiledChapter = QStringLiteral(
    "Title: Tom &amp; Jerry\nCSS: css/stylesheet.css\n\n"
    "<h1 style=\"text-align: left; font-weight: bold;\">Arrival</h1>\n\n"
    "<p class=\"block-quote\">Alice walked in & sat \\< down.<a href=\"footnotes.xhtml#fn1\" class=\"fn-marker\" "
    "id=\"fn1\" epub:type=\"noteref\">1</a> She was <span class=\"emphasis\">glad</span>, *very* **glad**.</p>\n\n"
    "<p class=\"body\">Second paragraph.</p>\n<p class=\"body\">Third, with [a link](body1.xhtml).</p>\n\n"
    "<p style=\"margin-left: 0rem;\"><span style=\"color: #FF0000\">Red words</span></p>\n\n"
    "![The map][widemap]\n\n<div>![][dot]</div>\n\nSo ![][small] holds.\n\n"
    "<nav epub:type=\"toc\" "
    "id=\"toc\">\n<ol>\n\n<li>[Arrival](body.xhtml)</li>\n\n<li>[Notes](footnotes.xhtml)</li>\n\n"
    "</ol>\n\n</nav>\n\n"
    "<aside id=\"fn2\" epub:type=\"footnote\">\n\nA *note*.\n\n</aside>\n\n"
    "Plain text.\n\n"
    "[widemap]: images/widemap.png width=\"100%\"\n[dot]: images/dot.png\n[small]: images/small.png width=40px "
    "height=20px\n");

} // namespace ebookhtml5convertertest

using namespace ebookhtml5convertertest;

// What a content file needs from the converter, case by case; every answer is a well-formed document.
TEST(EBookHTML5Converter, ConvertsTheMarkdownInsideTaggedBlocks)
{
    // One conversion: each string in expected must occur somewhere in the HTML, in no particular
    // order, and none in unexpected may occur. The name only serves to find the row in a failure
    // message.
    struct Case {
        const char* name;
        QString markdown;
        QStringList expected;
        QStringList unexpected;
    };
    // Backslashes are doubled for C++, so "\\<" is the Markdown escape \< and has to come out as
    // &lt;. Strings with "\n" inside fix the line layout of the converter as well, so a change of
    // its line breaks fails these rows.
    const QList<Case> cases {
        {"document", QStringLiteral("Title: Tom &amp; Jerry\nCSS: css/stylesheet.css\n\nHello."),
            {"<!DOCTYPE html>\n<html>\n<head>\n<title>Tom &amp; Jerry</title>\n",
                "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/stylesheet.css\" />",
                "<body>\n<p>Hello.</p>\n</body>\n</html>"},
            {"Title:"}},
        {"title references", QStringLiteral("Title: Caf&eacute; &#8217;s &lt;b&gt;\n\nx"),
            {QStringLiteral("<title>Caf\u00e9 \u2019s &lt;b&gt;</title>")}, {}},
        {"no metadata", QStringLiteral("Just *text*.\n"), {"<title></title>", "<p>Just <em>text</em>.</p>"}, {"<link"}},
        {"tagged paragraph", QStringLiteral("Title: x\n\n<p class=\"body\">Some *it* and **bold** & \\< less.</p>\n"),
            {"<p class=\"body\">Some <em>it</em> and <strong>bold</strong> &amp; &lt; less.</p>"}, {"<p><p", "\\<"}},
        {"paragraph that looks like a list or heading",
            QStringLiteral("Title: x\n\n<p class=\"body\">1. Not a list</p>\n<p class=\"body\"># Not a heading</p>\n"
                           "<p class=\"body\">- Not an item</p>\n"),
            {"<p class=\"body\">1. Not a list</p>", "<p class=\"body\"># Not a heading</p>",
                "<p class=\"body\">- Not an item</p>"},
            {"<ol>", "<h1>", "<ul>"}},
        {"paragraph over two lines", QStringLiteral("Title: x\n\n<p class=\"a\">Line one  \nline *two*</p>\n"),
            {"<p class=\"a\">Line one<br />\nline <em>two</em></p>"}, {}},
        {"nested blocks",
            QStringLiteral("Title: x\n\n<div class=\"outer\">\n<div class=\"inner\">x *y*</div>\n</div>\n"),
            {"<div class=\"outer\"><div class=\"inner\">x <em>y</em></div></div>"}, {}},
        {"block around Markdown paragraphs",
            QStringLiteral("Title: x\n\n<aside id=\"fn1\" epub:type=\"footnote\">\n\nA *note*.\n\n</aside>\n"),
            {"<aside id=\"fn1\" epub:type=\"footnote\">", "<p>A <em>note</em>.</p>", "</aside>"}, {}},
        {"images by reference",
            QStringLiteral("Title: x\n\n![The map][map]\n\n<div>![][dot]</div>\n\nSo ![][small] holds.\n\n"
                           "[map]: images/map.png width=\"50%\"\n[dot]: images/dot.png\n"
                           "[small]: images/small.png width=40px height=20px\n"),
            {"<figure><img src=\"images/map.png\" style=\"width:50%\" alt=\"The map\" />",
                "<figcaption aria-hidden=\"true\">The map</figcaption></figure>",
                "<div><img src=\"images/dot.png\" alt=\"\" /></div>",
                "<p>So <img src=\"images/small.png\" width=\"40\" height=\"20\" alt=\"\" /> holds.</p>"},
            {"[map]", "width=40px", "![", "<p><figure>"}},
        {"link by reference",
            QStringLiteral("Title: x\n\n<p class=\"a\">See [the site][site].</p>\n\n[site]: http://x.example\n"),
            {"<p class=\"a\">See <a href=\"http://x.example\">the site</a>.</p>"}, {"[site]"}},
        {"table", QStringLiteral("Title: x\n\n| Left | Centre |\n|:-----|:------:|\n| a    | b      |\n"),
            {"<th style=\"text-align: left\">Left</th>", "<td style=\"text-align: center\">b</td>"}, {"align="}},
        {"lists and quotes", QStringLiteral("Title: x\n\n* one\n* two\n\n1. first\n\n> quoted\n"),
            {"<ul>\n<li>one</li>", "<ol>\n<li>first</li>", "<blockquote>\n<p>quoted</p>"}, {}},
        {"blank paragraph", QStringLiteral("Title: x\n\n<p><br /></p>\n"), {"<p><br /></p>"}, {}},
        {"no smart punctuation", QStringLiteral("Title: x\n\n\"Quoted\" -- dashes...\n"),
            {"<p>&quot;Quoted&quot; -- dashes...</p>"}, {"\u201c", "\u2013"}},
    };
    for (const Case& test : cases) {
        const PLMEBookHTML5Converter::Result result
            = PLMEBookHTML5Converter::htmlDocumentFromMultiMarkdown(test.markdown);
        // ASSERT ends the whole test at the first row that fails to convert, while the EXPECT
        // checks below go on and report the remaining strings and rows.
        ASSERT_TRUE(result.succeeded) << test.name;
        for (const QString& part : test.expected)
            EXPECT_TRUE(result.html.contains(part)) << test.name << "\nmissing: " << part.toStdString() << "\nin:\n"
                                                    << result.html.toStdString();
        for (const QString& part : test.unexpected)
            EXPECT_FALSE(result.html.contains(part)) << test.name << "\nunexpected: " << part.toStdString() << "\nin:\n"
                                                     << result.html.toStdString();
        // Parsing finds what the string checks can't, such as a tag left open outside the parts
        // looked for.
        EXPECT_EQ(xmlError(result.html), QString()) << test.name << "\n" << result.html.toStdString();
    }
}

// The file the generator writes in the process says what the converter program (on pandoc) says of the same
// text: the same elements, attributes and words.
TEST(EBookHTML5Converter, WritesWhatTheConverterProgramWrites)
{
    REQUIRE_TOOL("pandoc");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("mmd-html5"));
    // Paths starting with ":/" are Qt resources inside the test binary, which the system can't
    // run, so the program and its template are copied side by side into a real folder.
    for (const QString& name : {QStringLiteral("mmd-html5"), QStringLiteral("mmd-html5.template")})
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/Ebook-HTML5/") + name, folder.filePath(name)));
    // A file copied out of the resources comes without the right to execute it. This call replaces
    // the whole set of permissions, leaving the owner read and execute.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    // This export has to come before the path is set below, or both files would come from the
    // program.
    PLMEBookGenerator generator;
    const QString inProcess = folder.filePath(QStringLiteral("in-process.xhtml"));
    ASSERT_TRUE(generator.exportMultiMarkdownHTMLToFile_fromString_error(inProcess, CompiledChapter, nullptr));
    PLMEBookGenerator::setHTML5ConverterPath(program);
    const QString outside = folder.filePath(QStringLiteral("program.xhtml"));
    const bool converted = generator.exportMultiMarkdownHTMLToFile_fromString_error(outside, CompiledChapter, nullptr);
    // Cleared before the result is asserted: a failing ASSERT returns at once and would leave the
    // static path set for tests that run later in the same process.
    PLMEBookGenerator::setHTML5ConverterPath({});
    ASSERT_TRUE(converted);

    // A file that can't be opened reads as empty text. Two unreadable files would compare equal,
    // but the XML check on the first one fails on empty input.
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString ours = read(inProcess);
    EXPECT_EQ(xmlError(ours), QString()) << ours.toStdString();
    EXPECT_EQ(normalized(ours), normalized(read(outside)));
}
