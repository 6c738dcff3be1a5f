// RTF against a real word processor: LibreOffice opens what the writer writes, and what LibreOffice writes
// reads here with the text LibreOffice itself sees.
#include "RtfTestTexts.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextList.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using namespace rtftesttexts;

namespace {

constexpr int ConversionTimeoutMs = 300000;

// One private LibreOffice profile for the run, so that tests neither use nor disturb a user's settings.
class RtfLibreOffice : public TemporaryFolderTest {
protected:
    static void SetUpTestSuite() { s_profile = std::make_unique<QTemporaryDir>(); }
    static void TearDownTestSuite() { s_profile.reset(); }

    // Converts a file with soffice into the folder; answers the converted file's path.
    QString convert(const QString& input, const QString& format, const QString& extension)
    {
        const QStringList arguments {
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(s_profile->path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder(),
            input};
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("soffice"), arguments, {}, ConversionTimeoutMs, folder());
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        const QString output = pathFor(QFileInfo(input).completeBaseName() + u'.' + extension);
        EXPECT_TRUE(QFileInfo::exists(output))
            << result.standardOutput.toStdString() << result.standardError.toStdString();
        return output;
    }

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
    append(text, QStringLiteral(".\n"), base());
    ParagraphStyle tabs;
    tabs.setTabStops({TextTab(TextAlignment::Center, 144), TextTab(TextAlignment::Right, 360)});
    append(text, QStringLiteral("Name\tMiddle\tRight\n"), base(tabs));
    auto bullets = std::make_shared<TextList>(QStringLiteral("{disc}"));
    ParagraphStyle item;
    item.setTextLists({bullets});
    item.setHeadIndent(36);
    append(text, QStringLiteral("\t\u2022\tFirst bullet\n\t\u2022\tSecond bullet\n"), base(item));
    auto table = std::make_shared<TextTable>(2);
    const char* const cells[] = {"Top left", "Top right", "Bottom left", "Bottom right"};
    for (int index = 0; index < 4; ++index) {
        ParagraphStyle cell;
        cell.setTextBlocks({std::make_shared<TextTableBlock>(table, index / 2, 1, index % 2, 1)});
        append(text, QString::fromLatin1(cells[index]) + u'\n', base(cell));
    }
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
    const testtools::ToolResult content
        = testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")});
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
    const std::string all = summary.standardOutput.toStdString();
    EXPECT_TRUE(strings("bold").contains(QStringLiteral("bold words"))) << all;
    EXPECT_TRUE(strings("italic").contains(QStringLiteral("italic words"))) << all;
    EXPECT_TRUE(strings("links").contains(QStringLiteral("https://example.com/page|a link"))) << all;
    EXPECT_EQ(strings("items").size(), 2) << all;
    EXPECT_TRUE(strings("items").value(0).endsWith(QStringLiteral("First bullet"))) << all;
    EXPECT_EQ(strings("cells"),
        QStringList({QStringLiteral("Top left"), QStringLiteral("Top right"), QStringLiteral("Bottom left"),
            QStringLiteral("Bottom right")}))
        << all;
    // The paragraph with the tab stops keeps a centred and a right stop.
    bool centredAndRight = false;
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
    text.replace(QChar(0x2028), u'\n');
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    static const QRegularExpression marker(
        QStringLiteral("^\\s*(?:[\\x{2022}\\x{25CF}\\x{F000}-\\x{F0FF}]|\\d+\\.)?\\s*"));
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        line.remove(marker);
    return lines;
}

TEST_F(RtfLibreOffice, ItsRTFReadsWithTheTextItExports)
{
    REQUIRE_TOOL("soffice");
    const QString fixture = writeFile(QStringLiteral("fixture.fodt"), QByteArray(FixtureDocument));
    const QString rtfPath = convert(fixture, QStringLiteral("rtf"), QStringLiteral("rtf"));
    const QString textPath = convert(fixture, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    const std::optional<AttributedString> read = RtfReader::read(readFile(rtfPath));
    ASSERT_TRUE(read);
    const QStringList expected = comparableLines(QString::fromUtf8(readFile(textPath)));
    EXPECT_GT(expected.size(), 10);
    EXPECT_EQ(comparableLines(read->string()), expected);
    // The table came in as a table and the link as a link.
    const qsizetype cell = read->string().indexOf(QStringLiteral("B1 again"));
    const ParagraphStyle style = read->attribute(ParagraphStyleAttributeName, cell).value<ParagraphStyle>();
    ASSERT_EQ(style.textBlocks().size(), 1);
    const auto* block = dynamic_cast<const TextTableBlock*>(style.textBlocks().first().get());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->startingColumn(), 1);
    EXPECT_EQ(block->table()->numberOfColumns(), 2);
    EXPECT_EQ(read->attribute(LinkAttributeName, read->string().indexOf(QStringLiteral("a link"))),
        QVariant(QUrl(QStringLiteral("https://example.com/"))));
}

} // namespace
