// RTF against real word processors: LibreOffice opens what the writer writes, and what LibreOffice writes
// reads here with the text LibreOffice itself sees; a table of small documents made by LibreOffice and pandoc
// goes through the reader and the writer and comes out in LibreOffice as the source has it.
#include "RtfTestTexts.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using namespace rtftesttexts;

namespace {

// Five minutes, passed for the soffice runs alone: one run may start LibreOffice with a fresh
// profile and then convert a whole batch of files. The pandoc, unzip and python3 calls pass no
// timeout of their own.
constexpr int ConversionTimeoutMs = 300000;

// One private LibreOffice profile for the run, so that tests neither use nor disturb a user's settings.
class RtfLibreOffice : public TemporaryFolderTest {
protected:
    // Runs once before the first test of the suite, so the tests share one profile and LibreOffice
    // sets it up a single time. convertAll dereferences the pointer without a check and therefore
    // depends on this having run.
    static void SetUpTestSuite() { s_profile = std::make_unique<QTemporaryDir>(); }
    // Resetting here deletes the profile folder as soon as the suite ends, rather than when static
    // objects are destroyed at program exit.
    static void TearDownTestSuite() { s_profile.reset(); }

    // Converts files with soffice, all in one run, into a folder (the test's own when none is given).
    void convertAll(const QStringList& inputs, const QString& format, const QString& outputFolder = QString())
    {
        // LibreOffice takes the profile location as a file URL, not as a plain path, hence the
        // conversion through QUrl. The input files must follow the options, so they are appended
        // last.
        QStringList arguments {
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(s_profile->path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
            outputFolder.isEmpty() ? folder() : outputFolder};
        arguments += inputs;
        // The empty third argument is the tool's standard input, which soffice does not need here.
        // The same parameter carries content.xml to Python further down.
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("soffice"), arguments, {}, ConversionTimeoutMs, folder());
        // A non-fatal check: the caller goes on after a failed run, so the callers that need an
        // output file also check that it exists.
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    }

    // Converts a file with soffice into the folder; answers the converted file's path.
    QString convert(const QString& input, const QString& format, const QString& extension)
    {
        // The format and the extension are separate parameters because a format may name an export
        // filter too: "txt:Text (encoded):UTF8" produces a file that ends in "txt".
        convertAll({input}, format);
        // soffice names its output after the input's base name, so "fixture.fodt" becomes
        // "fixture.rtf" in the test's folder. Two inputs that differ in nothing but their suffix
        // would write to the same output file.
        const QString output = pathFor(QFileInfo(input).completeBaseName() + u'.' + extension);
        EXPECT_TRUE(QFileInfo::exists(output)) << output.toStdString();
        return output;
    }

    // Static because SetUpTestSuite and TearDownTestSuite are static and GoogleTest makes a new
    // fixture object for each test; an ordinary member would not last from one test to the next.
    static std::unique_ptr<QTemporaryDir> s_profile;
};

std::unique_ptr<QTemporaryDir> RtfLibreOffice::s_profile;

// What content.xml of an ODT holds, gathered by Python's XML parser: the texts of bold and italic spans,
// links, list items, table cells, and the tab stops of the paragraphs.
const char* const ContentSummary = R"PY(
import sys, json, xml.etree.ElementTree as ET
S = '{urn:oasis:names:tc:opendocument:xmlns:style:1.0}'
T = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
TB = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
FO = '{urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0}'
XL = '{http://www.w3.org/1999/xlink}'
root = ET.fromstring(sys.stdin.buffer.read())
styles = {}
for style in root.iter(S + 'style'):
    text = style.find(S + 'text-properties')
    paragraph = style.find(S + 'paragraph-properties')
    styles[style.get(S + 'name')] = {
        'bold': text is not None and text.get(FO + 'font-weight') == 'bold',
        'italic': text is not None and text.get(FO + 'font-style') == 'italic',
        'tabs': [[tab.get(S + 'type', 'left'), tab.get(S + 'position')] for tab in paragraph.iter(S + 'tab-stop')] if paragraph is not None else [],
    }
def text(element):
    return ''.join(element.itertext())
result = {'bold': [], 'italic': [], 'links': [], 'items': [], 'cells': [], 'tabs': []}
for span in root.iter(T + 'span'):
    style = styles.get(span.get(T + 'style-name'), {})
    if style.get('bold'): result['bold'].append(text(span))
    if style.get('italic'): result['italic'].append(text(span))
for link in root.iter(T + 'a'):
    result['links'].append([link.get(XL + 'href'), text(link)])
for item in root.iter(T + 'list-item'):
    result['items'].append(text(item))
for cell in root.iter(TB + 'table-cell'):
    result['cells'].append(text(cell))
for paragraph in root.iter(T + 'p'):
    style = styles.get(paragraph.get(T + 'style-name'), {})
    if style.get('tabs'): result['tabs'].append(style['tabs'])
print(json.dumps(result))
)PY";

// Builds the text for the writer's test with one sample of each thing that ContentSummary gathers:
// bold, italic, a link, tab stops, list items and table cells. The expected strings in
// OpensOurRTFWithItsFormatting repeat the words used here, so the two must change together.
AttributedString documentText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Plain, "), base());
    append(text, QStringLiteral("bold words"), with(base(), {{FontAttributeName, font("Helvetica", 12, true)}}));
    append(text, QStringLiteral(", "), base());
    append(
        text, QStringLiteral("italic words"), with(base(), {{FontAttributeName, font("Helvetica", 12, false, true)}}));
    append(text, QStringLiteral(" and "), base());
    append(text, QStringLiteral("a link"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://example.com/page"))}}));
    // The line feed ends the first paragraph, so the tab stops that follow belong to a paragraph
    // of their own.
    append(text, QStringLiteral(".\n"), base());
    ParagraphStyle tabs;
    // Two stops of different kinds in one paragraph: the test looks for a centred and a right stop
    // together, which a paragraph that had lost one of them would not satisfy.
    tabs.setTabStops({TextTab(TextAlignment::Center, 144), TextTab(TextAlignment::Right, 360)});
    append(text, QStringLiteral("Name\tMiddle\tRight\n"), base(tabs));
    // Both items refer to this one list object, which makes them two items of one list and not two
    // lists of one item.
    auto bullets = std::make_shared<TextList>(QStringLiteral("{disc}"));
    ParagraphStyle item;
    item.setTextLists({bullets});
    item.setHeadIndent(36);
    // The marker is part of the paragraph's text, between two tabs, while the list itself is in
    // the paragraph style. The writer gets both and the test then expects two real list items in
    // LibreOffice.
    append(text, QStringLiteral("\t\u2022\tFirst bullet\n\t\u2022\tSecond bullet\n"), base(item));
    // The four cells share this table object through their blocks, and that is what ties the
    // separate paragraphs into one table of two columns.
    auto table = std::make_shared<TextTable>(2);
    const char* const cells[] = {"Top left", "Top right", "Bottom left", "Bottom right"};
    for (int index = 0; index < 4; ++index) {
        ParagraphStyle cell;
        // The index runs through the cells row by row: index / 2 is the row and index % 2 the
        // column, both from 0. Index 2, "Bottom left", gives row 1 and column 0. The two ones are
        // the row and column spans.
        cell.setTextBlocks({std::make_shared<TextTableBlock>(table, index / 2, 1, index % 2, 1)});
        // The line feed makes each cell a paragraph of its own. Without it, neighbouring cells
        // would run together in one paragraph although their styles name different blocks.
        append(text, QString::fromLatin1(cells[index]) + u'\n', base(cell));
    }
    // The base style has no table block, so this paragraph stands after the table and shows that
    // the table ends where it should.
    append(text, QStringLiteral("The end."), base());
    return text;
}

TEST_F(RtfLibreOffice, OpensOurRTFWithItsFormatting)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("python3");
    const QString rtf = writeFile(QStringLiteral("ours.rtf"), RtfWriter::write(documentText()));
    const QString odt = convert(rtf, QStringLiteral("odt"), QStringLiteral("odt"));
    // An ODT is a zip archive, and "-p" makes unzip print the one named member to standard output,
    // so nothing has to be unpacked into the folder.
    const testtools::ToolResult content
        = testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
    // Fatal, because the next step feeds this output to Python, which would fail on an empty
    // document with a less telling message.
    ASSERT_EQ(content.exitCode, 0);
    const testtools::ToolResult summary = testtools::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(ContentSummary)}, content.standardOutput);
    ASSERT_EQ(summary.exitCode, 0) << summary.standardError.toStdString();
    const QJsonObject found = QJsonDocument::fromJson(summary.standardOutput).object();
    const auto strings = [&](const char* key) {
        QStringList list;
        for (const QJsonValue& value : found.value(QLatin1String(key)).toArray())
            list.append(value.isArray() ? value.toArray().at(0).toString() + u'|' + value.toArray().at(1).toString()
                                        : value.toString());
        return list;
    };
    // The whole JSON summary is printed with each failing check below, since it shows where the
    // missing words went instead.
    const std::string all = summary.standardOutput.toStdString();
    // A membership check, so other bold spans do no harm, but the span has to hold exactly these
    // words: a bold run that took in the comma after them would fail.
    EXPECT_TRUE(strings("bold").contains(QStringLiteral("bold words"))) << all;
    EXPECT_TRUE(strings("italic").contains(QStringLiteral("italic words"))) << all;
    EXPECT_TRUE(strings("links").contains(QStringLiteral("https://example.com/page|a link"))) << all;
    EXPECT_EQ(strings("items").size(), 2) << all;
    // value(0) gives an empty string when there are no items, so the test reports a failure here
    // instead of reading past the end after the non-fatal size check. Comparing the end alone
    // leaves room for text before the words.
    EXPECT_TRUE(strings("items").value(0).endsWith(QStringLiteral("First bullet"))) << all;
    // The full list is compared, so a lost cell, an extra one or a changed order fails, which a
    // check for single cells would not notice.
    EXPECT_EQ(strings("cells"),
        QStringList({QStringLiteral("Top left"), QStringLiteral("Top right"), QStringLiteral("Bottom left"),
            QStringLiteral("Bottom right")}))
        << all;
    // The paragraph with the tab stops keeps a centred and a right stop.
    bool centredAndRight = false;
    // The summary has one entry per paragraph with tab stops, and each stop is a [type, position]
    // pair. Both types must occur within the same entry; a centred stop in one paragraph and a
    // right stop in another do not count. Positions are not compared.
    for (const QJsonValue& paragraph : found.value(QLatin1String("tabs")).toArray()) {
        QStringList types;
        for (const QJsonValue& tab : paragraph.toArray())
            types.append(tab.toArray().at(0).toString());
        centredAndRight
            = centredAndRight || (types.contains(QStringLiteral("center")) && types.contains(QStringLiteral("right")));
    }
    EXPECT_TRUE(centredAndRight) << all;
}

// A document as a word processor has it: headings, formatted and accented text, a tab and a line break,
// lists, a table with a link, a soft hyphen and a no-break space, an empty paragraph.
const char* const FixtureDocument = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:automatic-styles>
  <style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
  <style:style style:name="I" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
  <text:list-style style:name="N"><text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1"/></text:list-style>
 </office:automatic-styles>
 <office:body>
  <office:text>
   <text:h text:outline-level="1">Chapter One</text:h>
   <text:p>It was a <text:span text:style-name="B">dark</text:span> and <text:span text:style-name="I">stormy</text:span> night; café, naïve, “quotes” — and Привет, 日本.</text:p>
   <text:p>Tab<text:tab/>separated<text:line-break/>after a line break; braces {}, backslash \.</text:p>
   <text:list>
    <text:list-item><text:p>First item</text:p></text:list-item>
    <text:list-item><text:p>Second item</text:p></text:list-item>
   </text:list>
   <text:list text:style-name="N">
    <text:list-item><text:p>Numbered one</text:p></text:list-item>
    <text:list-item><text:p>Numbered two</text:p></text:list-item>
   </text:list>
   <table:table table:name="T">
    <table:table-column table:number-columns-repeated="2"/>
    <table:table-row>
     <table:table-cell><text:p>A1</text:p></table:table-cell>
     <table:table-cell><text:p>B1</text:p><text:p>B1 again</text:p></table:table-cell>
    </table:table-row>
    <table:table-row>
     <table:table-cell><text:p>A2</text:p></table:table-cell>
     <table:table-cell><text:p>B2 with <text:a xlink:type="simple" xlink:href="https://example.com/">a link</text:a></text:p></table:table-cell>
    </table:table-row>
   </table:table>
   <text:p>Soft hy&#xAD;phen, non&#xA0;breaking.</text:p>
   <text:p/>
   <text:p>The end.</text:p>
  </office:text>
 </office:body>
</office:document>
)XML";

// Lines with the list markers taken off: a word processor draws its own markers in its text export,
// while RTF readers take the marker texts of "\listtext".
QStringList comparableLines(QString text)
{
    // The reader gives a line break inside a paragraph as U+2028, while a text export starts a new
    // line. Turning it into a line feed before the split makes both sides have the same number of
    // lines.
    text.replace(QChar(0x2028), u'\n');
    // An exported text file may open with a byte order mark. It would hide the start of the first
    // line from the marker pattern and make that line differ.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Takes off leading blanks, then at most one marker (a bullet, a symbol font's private-use
    // character, or digits with a full stop), then the blanks after it. "\t1.\tNumbered one"
    // becomes "Numbered one", while "A1" stays whole. Ordinary text that begins with "1." would
    // lose it too, so a fixture should not have such a line.
    static const QRegularExpression marker(
        QStringLiteral("^\\s*(?:[\\x{2022}\\x{25CF}\\x{F000}-\\x{F0FF}]|\\d+\\.)?\\s*"));
    QStringList lines = text.split(u'\n');
    // Trailing empty lines go because the two sides may end with a different number of line feeds.
    // Empty lines in the middle stay, which keeps the fixture's empty paragraph in the comparison.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The pattern is anchored at the start and each line is cleaned separately, so tabs and
    // numbers further inside a line are kept and compared.
    for (QString& line : lines)
        line.remove(marker);
    return lines;
}

// LibreOffice converts one fixture twice, to RTF and to plain text. The reader's result for the
// first is held against the second, so the expected text comes from LibreOffice and not from a
// list kept by hand.
TEST_F(RtfLibreOffice, ItsRTFReadsWithTheTextItExports)
{
    REQUIRE_TOOL("soffice");
    const QString fixture = writeFile(QStringLiteral("fixture.fodt"), QByteArray(FixtureDocument));
    const QString rtfPath = convert(fixture, QStringLiteral("rtf"), QStringLiteral("rtf"));
    // The export filter is named with its encoding because the fixture has Cyrillic and Japanese
    // letters and the result is decoded below as UTF-8.
    const QString textPath = convert(fixture, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    const std::optional<AttributedString> read = RtfReader::read(readFile(rtfPath));
    // Fatal, since the checks that follow dereference the optional.
    ASSERT_TRUE(read);
    const QStringList expected = comparableLines(QString::fromUtf8(readFile(textPath)));
    // Guards the comparison below, which two empty or cut-off texts would also pass. The fixture
    // has fifteen paragraphs and headings and one line break, so it gives well over ten lines.
    EXPECT_GT(expected.size(), 10);
    EXPECT_EQ(comparableLines(read->string()), expected);
    // The table came in as a table and the link as a link.
    const qsizetype cell = read->string().indexOf(QStringLiteral("B1 again"));
    const ParagraphStyle style = read->attribute(ParagraphStyleAttributeName, cell).value<ParagraphStyle>();
    // Exactly one block, because the table is not nested in another one. The check is fatal
    // because the next step takes the first block.
    ASSERT_EQ(style.textBlocks().size(), 1);
    // The style's blocks are held through a base type, so the cast both tests that this one is a
    // table cell and gives access to its column and table.
    const auto* block = dynamic_cast<const TextTableBlock*>(style.textBlocks().first().get());
    ASSERT_TRUE(block);
    // Columns count from 0, so a cell in the fixture's second column, B, has column 1.
    EXPECT_EQ(block->startingColumn(), 1);
    EXPECT_EQ(block->table()->numberOfColumns(), 2);
    // The attribute has to be a QUrl with the address as the source has it; a plain string with
    // the same characters would be a different kind of value.
    EXPECT_EQ(read->attribute(LinkAttributeName, read->string().indexOf(QStringLiteral("a link"))),
        QVariant(QUrl(QStringLiteral("https://example.com/"))));
}

// The real-file cases: small documents that LibreOffice (from an ODF source) and pandoc (from Markdown) turn
// into RTF, read here, written again and opened by LibreOffice as text and as ODT.
const char* const CaseDocumentStart = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:styles>
  <style:default-style style:family="paragraph"><style:text-properties fo:font-size="12pt"/></style:default-style>
  <style:style style:name="Standard" style:family="paragraph"/>
  <style:style style:name="Letter" style:family="paragraph" style:parent-style-name="Standard"><style:text-properties fo:font-size="11pt"/></style:style>
  <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:default-outline-level="1"><style:text-properties fo:font-size="18pt"/></style:style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="Yellow" style:family="text"><style:text-properties fo:background-color="#ffff00"/></style:style>
  <style:style style:name="Navy" style:family="text"><style:text-properties fo:background-color="#123456"/></style:style>
  <text:list-style style:name="Numbers"><text:list-level-style-number text:level="1" style:num-suffix="." style:num-format="1"/></text:list-style>
  <text:list-style style:name="Bullets"><text:list-level-style-bullet text:level="1" text:bullet-char="&#x2022;"/></text:list-style>
 </office:automatic-styles>
 <office:body>
  <office:text>
)XML";
// Closes the three elements that CaseDocumentStart leaves open. A case's body is placed between
// the two and may use the style names declared in the start, such as "Yellow", "Numbers" or
// "Letter".
const char* const CaseDocumentEnd = "\n  </office:text>\n </office:body>\n</office:document>\n";

// What LibreOffice's ODT of a text holds, gathered by Python's XML parser: each paragraph's text (line breaks
// as line feeds, spans' background colours and font sizes) and whether it stands in a list.
const char* const ParagraphSummary = R"PY(
import sys, json, xml.etree.ElementTree as ET
S = '{urn:oasis:names:tc:opendocument:xmlns:style:1.0}'
T = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
FO = '{urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0}'
root = ET.fromstring(sys.stdin.buffer.read())
styles = {}
for style in root.iter(S + 'style'):
    properties = style.find(S + 'text-properties')
    styles[style.get(S + 'name')] = {} if properties is None else {
        'background': properties.get(FO + 'background-color', ''), 'size': properties.get(FO + 'font-size', '')}
parents = {child: parent for parent in root.iter() for child in parent}
def inList(element):
    while element in parents:
        element = parents[element]
        if element.tag == T + 'list-item':
            return True
    return False
paragraphs = []
for paragraph in root.iter():
    if paragraph.tag not in (T + 'p', T + 'h'):
        continue
    text, spans = '', []
    def walk(element):
        global text
        for child in element:
            if child.tag == T + 'line-break': text += '\n'
            elif child.tag == T + 'tab': text += '\t'
            elif child.tag == T + 's': text += ' ' * int(child.get(T + 'c', '1'))
            elif child.tag == T + 'span':
                before = len(text)
                text += child.text or ''
                walk(child)
                spans.append(dict(styles.get(child.get(T + 'style-name'), {}), text=text[before:]))
            if child.tail: text += child.tail
    text = paragraph.text or ''
    walk(paragraph)
    size = styles.get(paragraph.get(T + 'style-name'), {}).get('size', '')
    paragraphs.append({'text': text, 'list': inList(paragraph), 'spans': spans, 'size': size})
print(json.dumps(paragraphs))
)PY";

// One entry of the JSON that ParagraphSummary prints, made by writtenParagraphs. The member order
// matters there, because the struct is filled by an initializer list without names.
struct WrittenParagraph {
    QString text;
    // True when a list item stands anywhere above the paragraph in ODT's tree. A number or bullet
    // typed as plain text leaves it false, and the list cases rely on that difference.
    bool inList = false;
    // Each object has the span's "text" and, if its style has text properties, "background" and
    // "size", which may be empty. A span is added after its contents have been walked, so a nested
    // span comes before the one around it.
    QList<QJsonObject> spans;
    QString size; // of the paragraph's style
};

// The font size LibreOffice gives the paragraph's first span ("11pt"), or the paragraph itself.
QString firstSize(const WrittenParagraph& paragraph)
{
    // A span's own size overrides its paragraph's, so it is asked first. A span without a size
    // gives an empty string, just like a paragraph without spans, and both fall back to the
    // paragraph style.
    const QString span
        = paragraph.spans.isEmpty() ? QString() : paragraph.spans.first().value(QLatin1String("size")).toString();
    return span.isEmpty() ? paragraph.size : span;
}

// A case: the ODF body of LibreOffice's source and pandoc's Markdown (either may be missing), a check of the
// text read from their RTF, and the paragraphs LibreOffice must show of the text written from it.
struct RealFileCase {
    // Used for file names as well as for messages: "Footnote" leads to "Footnote.fodt",
    // "Footnote.md" and "Footnote-pandoc.rtf". It must therefore be unique in the table and usable
    // as a file name.
    const char* name;
    const char* odf;
    // A null pointer leaves pandoc out of the case, and the checks then run for LibreOffice's file
    // alone.
    const char* markdown;
    // The maker is "LibreOffice" or "pandoc", so a check can tell the two apart where their RTF
    // differs, as it does for lists. A fatal assertion inside a check leaves that check and not
    // the whole test.
    std::function<void(const AttributedString& read, const char* maker)> checkRead;
    // Runs after the batch conversion back to ODT, so it shows what survived both the reader and
    // the writer.
    std::function<void(const QList<WrittenParagraph>& written, const char* maker)> checkWritten;
};

// The reader's note attributes in these cases: platform tests do not know the framework's.
const QString FootnoteMark = QStringLiteral("TestFootnote");
const QString AnnotationMark = QStringLiteral("TestAnnotation");

// Answers the first occurrence, so a word has to be chosen so that it does not turn up earlier in
// the text.
qsizetype indexIn(const AttributedString& text, const QString& word)
{
    const qsizetype index = text.string().indexOf(word);
    EXPECT_GE(index, 0) << "\"" << word.toStdString() << "\" in " << text.string().toStdString();
    // A missing word has been reported by now. Answering 0 instead of -1 lets the caller go on to
    // look up an attribute without a negative index.
    return std::max<qsizetype>(index, 0);
}

// The pointer refers to an element of the list passed in, so it is good for as long as that list
// is. A word that is not found is recorded as a failure and gives null, and callers that read the
// paragraph must stop on that.
const WrittenParagraph* paragraphWith(const QList<WrittenParagraph>& paragraphs, const QString& word)
{
    for (const WrittenParagraph& paragraph : paragraphs) {
        if (paragraph.text.contains(word))
            return &paragraph;
    }
    ADD_FAILURE() << "no paragraph holds \"" << word.toStdString() << "\"";
    return nullptr;
}

ParagraphStyle paragraphStyleAt(const AttributedString& text, qsizetype index)
{
    // Text without the attribute gives a default-made style, so callers can ask for lists or a
    // header level without testing for a missing value first.
    return text.attribute(ParagraphStyleAttributeName, index).value<ParagraphStyle>();
}

// The entries follow the order of RealFileCase: name, ODF body, Markdown or null, check of the
// read text, check of the written text. Both sources of a case must say the same thing, since they
// share their checks.
const RealFileCase RealFileCases[] = {
    {"SoftLineBreaks", "<text:p>one<text:line-break/>two<text:line-break/>three</text:p>", "one\\\ntwo\\\nthree\n",
        [](const AttributedString& read, const char* maker) {
            // The breaks must arrive as U+2028. Line feeds would make three paragraphs of the one
            // in the source.
            EXPECT_TRUE(read.string().contains(QStringLiteral("one\u2028two\u2028three"))) << maker;
        },
        [](const QList<WrittenParagraph>& written, const char* maker) {
            const WrittenParagraph* paragraph = paragraphWith(written, QStringLiteral("one"));
            ASSERT_TRUE(paragraph) << maker;
            // ParagraphSummary gives a line break as a line feed within the paragraph's text. Had
            // the writer ended the paragraph at each break, the paragraph found here would hold
            // "one" alone.
            EXPECT_EQ(paragraph->text, QStringLiteral("one\ntwo\nthree")) << maker;
        }},
    {"NumberedList",
        R"(<text:list text:style-name="Numbers"><text:list-item><text:p>First</text:p></text:list-item>)"
        R"(<text:list-item><text:p>Second</text:p></text:list-item></text:list>)",
        "1. First\n2. Second\n",
        [](const AttributedString& read, const char* maker) {
            // LibreOffice writes a real list; pandoc writes its numbers as text.
            const qsizetype first = indexIn(read, QStringLiteral("First"));
            // The view compares the characters; comparing two const char pointers would compare
            // addresses.
            if (QByteArrayView(maker) == "LibreOffice") {
                // The reader keeps the markers in the text, between tabs, and the numbers have to
                // count up from 1. The paragraph style below must name the list as well.
                EXPECT_TRUE(read.string().contains(QStringLiteral("\t1.\tFirst\n\t2.\tSecond")))
                    << read.string().toStdString();
                EXPECT_EQ(paragraphStyleAt(read, first).textLists().size(), 1);
            } else {
                EXPECT_TRUE(read.string().contains(QStringLiteral("1.\tFirst"))) << read.string().toStdString();
            }
        },
        [](const QList<WrittenParagraph>& written, const char* maker) {
            // Written once, as the list's marker or as text: never "1. 1. First".
            for (const char* word : {"First", "Second"}) {
                // From LibreOffice's RTF the paragraph should be "First" inside a list, from
                // pandoc's a paragraph with its number as text and outside any list.
                const WrittenParagraph* paragraph = paragraphWith(written, QString::fromLatin1(word));
                ASSERT_TRUE(paragraph) << maker;
                EXPECT_EQ(paragraph->inList, QByteArrayView(maker) == "LibreOffice") << maker;
                // In a real list the number belongs to the list, so a full stop in the paragraph's
                // text means that the marker was written a second time. Outside a list the stop is
                // expected, as in "1." before "First".
                EXPECT_FALSE(paragraph->text.contains(u'.') && paragraph->inList)
                    << maker << " " << paragraph->text.toStdString();
            }
        }},
    {"BulletedList",
        R"(<text:list text:style-name="Bullets"><text:list-item><text:p>Apple</text:p></text:list-item>)"
        R"(<text:list-item><text:p>Pear</text:p></text:list-item></text:list>)",
        "- Apple\n- Pear\n",
        [](const AttributedString& read, const char* maker) {
            const qsizetype apple = indexIn(read, QStringLiteral("Apple"));
            if (QByteArrayView(maker) == "LibreOffice") {
                EXPECT_TRUE(read.string().contains(QStringLiteral("\t\u2022\tApple"))) << read.string().toStdString();
                // Fatal because the next check takes the first list, which must exist.
                ASSERT_EQ(paragraphStyleAt(read, apple).textLists().size(), 1);
                EXPECT_FALSE(paragraphStyleAt(read, apple).textLists().first()->isOrdered());
            } else {
                EXPECT_TRUE(read.string().contains(QStringLiteral("\u2022\tApple"))) << read.string().toStdString();
            }
        },
        [](const QList<WrittenParagraph>& written, const char* maker) {
            const WrittenParagraph* paragraph = paragraphWith(written, QStringLiteral("Apple"));
            ASSERT_TRUE(paragraph) << maker;
            // The bullet must appear exactly once in either form: a list paragraph has it as the
            // list's marker and none in its text, any other paragraph has one character in its
            // text.
            EXPECT_EQ(paragraph->text.count(QChar(0x2022)), paragraph->inList ? 0 : 1) << maker;
        }},
    {"UnnumberedHeading",
        R"(<text:h text:style-name="Heading_20_1" text:outline-level="1">Heading</text:h><text:p>Body</text:p>)",
        "# Heading\n\nBody\n",
        [](const AttributedString& read, const char* maker) {
            const qsizetype heading = indexIn(read, QStringLiteral("Heading"));
            // Being at the very start with nothing before it shows that the heading got no number
            // or marker of its own, which the empty list check below confirms from the style's
            // side.
            EXPECT_TRUE(read.string().startsWith(QStringLiteral("Heading\n"))) << maker << read.string().toStdString();
            EXPECT_TRUE(paragraphStyleAt(read, heading).textLists().isEmpty()) << maker;
            // The level comes from the outline level in the ODF source and from the single "#" in
            // the Markdown, which both mean 1.
            EXPECT_EQ(paragraphStyleAt(read, heading).headerLevel(), 1) << maker;
        },
        [](const QList<WrittenParagraph>& written, const char* maker) {
            const WrittenParagraph* paragraph = paragraphWith(written, QStringLiteral("Heading"));
            ASSERT_TRUE(paragraph) << maker;
            EXPECT_EQ(paragraph->text, QStringLiteral("Heading")) << maker;
            EXPECT_FALSE(paragraph->inList) << maker;
        }},
    {"Highlights",
        R"(<text:p>Some <text:span text:style-name="Yellow">yellow</text:span> and )"
        R"(<text:span text:style-name="Navy">navy</text:span> marks.</text:p>)",
        nullptr,
        [](const AttributedString& read, const char*) {
            EXPECT_EQ(read.attribute(BackgroundColorAttributeName, indexIn(read, QStringLiteral("yellow"))),
                QVariant(QColor(255, 255, 0)));
            // The source colour #123456 has three different parts, so a mix-up of red, green and
            // blue would show here; the yellow above would not reveal red and green being swapped.
            EXPECT_EQ(read.attribute(BackgroundColorAttributeName, indexIn(read, QStringLiteral("navy"))),
                QVariant(QColor(0x12, 0x34, 0x56)));
            // The position lies between the two marked words. An invalid value means that the
            // first colour ended with its word and did not run on.
            EXPECT_FALSE(read.attribute(BackgroundColorAttributeName, indexIn(read, QStringLiteral(" and"))).isValid());
        },
        [](const QList<WrittenParagraph>& written, const char* maker) {
            const WrittenParagraph* paragraph = paragraphWith(written, QStringLiteral("yellow"));
            ASSERT_TRUE(paragraph);
            QStringList backgrounds;
            // Spans without a colour, or with a word in its place, are passed over. The rest
            // become "text=colour", so the comparison below checks the words, the colours and
            // their order at once, and also that no further text is coloured.
            for (const QJsonObject& span : paragraph->spans) {
                if (span.value(QLatin1String("background")).toString().startsWith(u'#'))
                    backgrounds.append(span.value(QLatin1String("text")).toString() + u'='
                        + span.value(QLatin1String("background")).toString());
            }
            EXPECT_EQ(backgrounds, QStringList({QStringLiteral("yellow=#ffff00"), QStringLiteral("navy=#123456")}));
        }},
    {"StyleSheetSize", R"(<text:p text:style-name="Letter">Styled size eleven</text:p><text:p>Twelve</text:p>)",
        nullptr,
        [](const AttributedString& read, const char*) {
            // The size is not set on the text itself in the source: 11 comes from the paragraph
            // style "Letter" and 12 from the default style. The reader must therefore carry sizes
            // from the styles into the font attribute.
            const auto size = [&](const char* word) {
                return read.attribute(FontAttributeName, indexIn(read, QString::fromLatin1(word)))
                    .value<QFont>()
                    .pointSizeF();
            };
            EXPECT_EQ(size("eleven"), 11.0);
            EXPECT_EQ(size("Twelve"), 12.0);
        },
        [](const QList<WrittenParagraph>& written, const char*) {
            const WrittenParagraph* paragraph = paragraphWith(written, QStringLiteral("eleven"));
            ASSERT_TRUE(paragraph);
            // The size may come back on a span or on the paragraph's style, depending on how
            // LibreOffice imports it; firstSize accepts both.
            EXPECT_EQ(firstSize(*paragraph), QStringLiteral("11pt"));
        }},
    {"Footnote",
        R"(<text:p>Noted<text:note text:id="n1" text:note-class="footnote"><text:note-citation>1</text:note-citation>)"
        R"(<text:note-body><text:p>The footnote text.</text:p></text:note-body></text:note> here.</text:p>)",
        "Noted[^1] here.\n\n[^1]: The footnote text.\n",
        [](const AttributedString& read, const char* maker) {
            // The note's text is set into the running text at the place of its mark, with nothing
            // added around it: "Noted", then "The footnote text.", then " here.". The citation
            // number must not be left between them.
            EXPECT_TRUE(read.string().contains(QStringLiteral("NotedThe footnote text. here.")))
                << maker << read.string().toStdString();
            EXPECT_EQ(read.attribute(FootnoteMark, indexIn(read, QStringLiteral("footnote text"))), QVariant(true))
                << maker;
            // The note's attribute has to stop where its text stops, so the sentence that goes on
            // after it carries none.
            EXPECT_FALSE(read.attribute(FootnoteMark, indexIn(read, QStringLiteral(" here"))).isValid()) << maker;
        },
        [](const QList<WrittenParagraph>& written, const char* maker) {
            // The note's text stands at its mark.
            EXPECT_TRUE(paragraphWith(written, QStringLiteral("NotedThe footnote text. here."))) << maker;
        }},
    {"Comment",
        R"(<text:p>Read and <office:annotation><dc:creator>Ann</dc:creator><text:p>A comment.</text:p>)"
        R"(</office:annotation>commented.</text:p>)",
        nullptr,
        [](const AttributedString& read, const char*) {
            // The comment's text stands where the comment was attached. The author's name from the
            // source must not slip in between the words.
            EXPECT_TRUE(read.string().contains(QStringLiteral("Read and A comment.commented.")))
                << read.string().toStdString();
            EXPECT_EQ(read.attribute(AnnotationMark, indexIn(read, QStringLiteral("A comment."))), QVariant(true));
            // "commented" is first found after the note: the note itself has "comment" followed by
            // a full stop, which does not match. The lookup therefore tests the text right behind
            // the note.
            EXPECT_FALSE(read.attribute(AnnotationMark, indexIn(read, QStringLiteral("commented"))).isValid());
        },
        [](const QList<WrittenParagraph>& written, const char*) {
            EXPECT_TRUE(paragraphWith(written, QStringLiteral("Read and A comment.commented.")));
        }},
};

// Takes an ODT through unzip and ParagraphSummary into a list in document order. Its tool checks
// are non-fatal because a function that returns a value cannot use fatal ones; after a failure the
// list is likely empty and paragraphWith reports the missing text.
QList<WrittenParagraph> writtenParagraphs(const QString& odt)
{
    const testtools::ToolResult content
        = testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
    EXPECT_EQ(content.exitCode, 0) << odt.toStdString();
    const testtools::ToolResult summary = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"), QString::fromLatin1(ParagraphSummary)}, content.standardOutput);
    EXPECT_EQ(summary.exitCode, 0) << summary.standardError.toStdString();
    QList<WrittenParagraph> paragraphs;
    for (const QJsonValue& value : QJsonDocument::fromJson(summary.standardOutput).array()) {
        const QJsonObject object = value.toObject();
        // The spans are left empty here and filled by the loop below, because the JSON values have
        // to be turned into objects one by one.
        WrittenParagraph paragraph {object.value(QLatin1String("text")).toString(),
            object.value(QLatin1String("list")).toBool(), {}, object.value(QLatin1String("size")).toString()};
        for (const QJsonValue& span : object.value(QLatin1String("spans")).toArray())
            paragraph.spans.append(span.toObject());
        paragraphs.append(paragraph);
    }
    return paragraphs;
}

// Works in three phases: make the RTF files from the sources, read and rewrite them, then open the
// results in LibreOffice. The conversions by soffice are gathered into one run per phase, since
// starting it for each file would take far longer.
TEST_F(RtfLibreOffice, RealFilesReadAndWrittenAsTheSourceHasThem)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("python3");
    // The sources, made into RTF by their word processors.
    QStringList sources;
    for (const RealFileCase& realCase : RealFileCases) {
        sources.append(writeFile(QString::fromLatin1(realCase.name) + QStringLiteral(".fodt"),
            QByteArray(CaseDocumentStart) + realCase.odf + CaseDocumentEnd));
        if (!realCase.markdown)
            continue;
        const QString markdown
            = writeFile(QString::fromLatin1(realCase.name) + QStringLiteral(".md"), realCase.markdown);
        // "-s" makes pandoc write a complete RTF document with its header and not a bare fragment.
        // The "-pandoc" in the output name keeps it apart from the file of the same case that
        // LibreOffice writes into the same folder.
        const testtools::ToolResult pandoc = testtools::runTool(QStringLiteral("pandoc"),
            {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("markdown"), QStringLiteral("-t"),
                QStringLiteral("rtf"), QStringLiteral("-o"),
                pathFor(QString::fromLatin1(realCase.name) + QStringLiteral("-pandoc.rtf")), markdown});
        ASSERT_EQ(pandoc.exitCode, 0) << pandoc.standardError.toStdString();
    }
    // Must come before the reading loop, which expects a "Name.rtf" for each case next to pandoc's
    // files.
    convertAll(sources, QStringLiteral("rtf"));

    // Read, checked, and written again.
    RtfReader::Options options;
    // Has the reader put these attributes on the text of notes and comments, which the "Footnote"
    // and "Comment" cases then look for. They apply to the other cases too, where no notes exist.
    options.footnoteAttributes = Attributes {{FootnoteMark, true}};
    options.annotationAttributes = Attributes {{AnnotationMark, true}};
    // Remembers which case and maker a written file belongs to, so that its check can run after
    // the common conversion. The pointers stay good because the table and the names last for the
    // whole program.
    struct Written {
        const RealFileCase* realCase;
        const char* maker;
        QString path;
    };
    QList<Written> written;
    const QString writtenFolder = pathFor(QStringLiteral("written"));
    // The folder has to exist before files are written into it. It also keeps the rewritten files
    // apart from the RTF files made from the sources.
    ASSERT_TRUE(QDir().mkpath(writtenFolder));
    for (const RealFileCase& realCase : RealFileCases) {
        for (const char* maker : {"LibreOffice", "pandoc"}) {
            const bool fromPandoc = QByteArrayView(maker) == "pandoc";
            if (fromPandoc && !realCase.markdown)
                continue;
            const QString rtfPath = pathFor(QString::fromLatin1(realCase.name)
                + (fromPandoc ? QStringLiteral("-pandoc.rtf") : QStringLiteral(".rtf")));
            const std::optional<AttributedString> read = RtfReader::read(readFile(rtfPath), options);
            // This stands before the trace is set, so it names the file itself.
            ASSERT_TRUE(read) << rtfPath.toStdString();
            // The checks are shared by both makers, and a failure inside one points at its place
            // in the table; the trace adds which case and maker it was.
            SCOPED_TRACE(std::string(realCase.name) + " from " + maker);
            realCase.checkRead(*read, maker);
            // The maker is part of the name, as in "Footnote-pandoc.rtf", because both results of
            // a case lie in this folder and are later converted into one other folder.
            const QString path = writeFile(QStringLiteral("written/") + QString::fromLatin1(realCase.name) + u'-'
                    + QString::fromLatin1(maker) + QStringLiteral(".rtf"),
                RtfWriter::write(*read));
            written.append({&realCase, maker, path});
        }
    }

    // Opened by LibreOffice.
    QStringList paths;
    for (const Written& file : written)
        paths.append(file.path);
    const QString odtFolder = pathFor(QStringLiteral("odt"));
    convertAll(paths, QStringLiteral("odt"), odtFolder);
    for (const Written& file : written) {
        SCOPED_TRACE(std::string(file.realCase->name) + " from " + file.maker + " written");
        // Follows soffice's naming: "Footnote-pandoc.rtf" becomes "Footnote-pandoc.odt" in the
        // output folder.
        const QString odt = odtFolder + u'/' + QFileInfo(file.path).completeBaseName() + QStringLiteral(".odt");
        // Tells a file that LibreOffice did not convert from one whose contents are wrong, before
        // its contents are unpacked.
        ASSERT_TRUE(QFileInfo::exists(odt)) << odt.toStdString();
        file.realCase->checkWritten(writtenParagraphs(odt), file.maker);
    }
}

// pandoc reads what the writer writes with its soft line breaks and one marker per list item.
TEST_F(RtfLibreOffice, PandocReadsLineBreaksAndListsOnce)
{
    REQUIRE_TOOL("pandoc");
    MutableAttributedString text;
    // The breaks are U+2028, the same form the reader gives, and are expected to come out as
    // pandoc's backslash at the end of a line.
    append(text, QStringLiteral("one\u2028two\u2028three\n"), base());
    auto numbers = std::make_shared<TextList>(QStringLiteral("{decimal}."));
    ParagraphStyle item;
    item.setTextLists({numbers});
    // The two items carry their markers in different shapes, the first with a tab before the
    // number and the second without. In both, the writer must see the marker as the list's and not
    // as text.
    append(text, QStringLiteral("\t1.\tFirst\n2.\tSecond\n"), base(item));
    append(text, QStringLiteral("End"), base());
    const QString rtf = writeFile(QStringLiteral("ours.rtf"), RtfWriter::write(text));
    // No output file is named, so pandoc prints the Markdown to standard output, where the test
    // picks it up.
    const testtools::ToolResult markdown = testtools::runTool(QStringLiteral("pandoc"),
        {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("markdown"), rtf});
    ASSERT_EQ(markdown.exitCode, 0) << markdown.standardError.toStdString();
    const QString output = QString::fromUtf8(markdown.standardOutput);
    EXPECT_TRUE(output.contains(QStringLiteral("one\\\ntwo\\\nthree"))) << output.toStdString();
    // Each item once, with one number: "1.  First", never "1.  1. First".
    static const QRegularExpression first(QStringLiteral("^1\\.\\s+First\\s*$"), QRegularExpression::MultilineOption);
    // The number has to be 2, so two lists of one item each, both starting at 1, would fail.
    static const QRegularExpression second(QStringLiteral("^2\\.\\s+Second"), QRegularExpression::MultilineOption);
    EXPECT_TRUE(first.match(output).hasMatch()) << output.toStdString();
    EXPECT_TRUE(second.match(output).hasMatch()) << output.toStdString();
    // Catches a second copy of the item elsewhere in the output, which the patterns above would
    // let through because they are content with one matching line.
    EXPECT_EQ(output.count(QStringLiteral("First")), 1);
}

} // namespace
