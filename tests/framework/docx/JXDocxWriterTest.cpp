/*
 * Pins down what the docx writer produces, from single XML elements up to the finished package.
 * Text is built as attributed runs and given to a JXDocxWriter, settings or document attributes
 * are applied next, and the result is taken either as one element's markup or as the named parts
 * of the package, held in memory. Two tests write a real file, to check the archive, its
 * replacement on disk and the alert shown afterwards. Expected strings are literal markup, so a
 * change in element order, rounding or escaping fails here even when a word processor would show
 * the same page. Lengths turn up in twentieths of a point and font sizes in half points.
 */
#include "framework/docx/JXDocxWriter.h"
#include "DocxRichSample.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxUtilities.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"
#include "platform/text/io/DocumentAttributes.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/ReadOnlyGuard.h"
#include "support/TemporaryFolder.h"
#include "support/TextBuilders.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;

namespace {

// Serialises through appendXML, the call that makes the package's bytes, so escaping and
// self-closing tags are tested along with the structure. The bytes are decoded as UTF-8 to compare
// with QString literals.
QString xml(const JXDocxElement& element)
{
    QByteArray out;
    element.appendXML(out);
    return QString::fromUtf8(out);
}

// Joins sibling elements with nothing between them, so expected strings for several runs are
// written as one unbroken line.
QString xml(const QList<JXDocxElement>& elements)
{
    QString out;
    for (const JXDocxElement& element : elements)
        out += xml(element);
    return out;
}

// Attribute values are held as QVariant, so the font has to be wrapped before it can go into an
// Attributes list.
QVariant fontValue(const QString& family, double size, bool bold = false, bool italic = false)
{
    return QVariant::fromValue(textbuilders::font(family, size, bold, italic));
}

QVariant styleValue(const ParagraphStyle& style)
{
    return QVariant::fromValue(style);
}

// Builds the whole package in memory and indexes it by part name. The map sorts its keys, so the
// order of parts is lost; a test that cares about order has to read packageParts itself.
QMap<QString, QByteArray> partsOf(JXDocxWriter& writer)
{
    QMap<QString, QByteArray> parts;
    for (const auto& [name, data] : writer.packageParts())
        parts.insert(name, data);
    return parts;
}

// Appends the pairs in order to one text. A paragraph may span several pairs and one pair may hold
// several paragraphs, since only the characters in the strings end a paragraph.
MutableAttributedString textOf(std::initializer_list<std::pair<QString, Attributes>> runs)
{
    MutableAttributedString text;
    for (const auto& [string, attributes] : runs)
        textbuilders::append(text, string, attributes);
    return text;
}

} // namespace

// Adds nothing to its base; the name is what test listings and filters show for the suite. A new
// fixture object is made for each TEST_F.
class JXDocxWriterTest : public TemporaryFolderTest { };

// The code tables and the unique path of the temporary and media names.
TEST_F(JXDocxWriterTest, SymbolAndWingdingsCodesAndUniquePaths)
{
    // An empty optional means that the code has no counterpart and the lookup must say so instead
    // of returning some other character. The rows f041 and 41 show that F041 is matched in its
    // full upper-case form. U+FE0E after a symbol asks for its text form, not the emoji one.
    const struct {
        const char* code;
        bool wingdings;
        std::optional<QString> text;
    } cases[] = {
        {"F041", false, QString(QChar(0x0391))},
        {"F061", false, QString(QChar(0x03B1))},
        {"F060", false, QString(QChar(0x0305))},
        {"F0B1", false, QString(QChar(0x00B1))},
        {"F0A8", false, QString(QChar(0x2666)) + QChar(0xFE0E)},
        {"F0C1", false, QString::fromUcs4(U"\U0001D50D", 1)},
        {"F0E5", false, QString(QChar(0x2211))},
        {"F0C3", false, std::nullopt},
        {"F07E", false, std::nullopt},
        {"f041", false, std::nullopt},
        {"41", false, std::nullopt},
        {"F04A", true, QString(QChar(0x263A)) + QChar(0xFE0E)},
        {"F024", true, QString::fromUcs4(U"\U0001F453", 1)},
        {"F06A", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QLatin1String(c.code);
        // The flag picks the table, because the same code can mean different characters in the two
        // fonts.
        EXPECT_EQ(
            c.wingdings ? JXDocxUnicodeStringForWingdingsCode(code) : JXDocxUnicodeStringForSymbolCode(code), c.text);
    }
    using namespace JXFileManagerDocxUtilities;
    // Nothing exists under this name yet, so the path comes back unchanged, digits included.
    EXPECT_EQ(docxUniquePathForPath(pathFor(QStringLiteral("scene12.txt"))), pathFor(QStringLiteral("scene12.txt")));
    writeFile(QStringLiteral("test.docx"), "x");
    // Now the name is taken, and the number goes before the extension.
    EXPECT_EQ(docxUniquePathForPath(pathFor(QStringLiteral("test.docx"))), pathFor(QStringLiteral("test-1.docx")));
    writeFile(QStringLiteral("test-1.docx"), "x");
    // The -1 already in the name is not read as a counter: a taken test-1.docx gives
    // test-1-1.docx, not test-2.docx.
    EXPECT_EQ(docxUniquePathForPath(pathFor(QStringLiteral("test-1.docx"))), pathFor(QStringLiteral("test-1-1.docx")));
    writeFile(QStringLiteral("scene12.txt"), "x");
    // This variant does treat the trailing 12 as a number. It is cut off, and as no scene.txt
    // exists the bare name is free and needs no new number.
    EXPECT_EQ(docxUniquePathForPath_numberSeparator(pathFor(QStringLiteral("scene12.txt")), QString()),
        pathFor(QStringLiteral("scene.txt")));
    // A lower bound is all that can be asked for, because the exact height depends on the font the
    // machine supplies for Helvetica.
    EXPECT_GT(JXDocxDefaultLineHeightForFont(textbuilders::font(QStringLiteral("Helvetica"), 12)), 12.0);
}

// A plain text makes the eight parts and nothing else; the destination is replaced only by a whole package.
TEST_F(JXDocxWriterTest, PlainTextPackageAndFailedWrites)
{
    REQUIRE_TOOL("zipinfo");
    const QString path = pathFor(QStringLiteral("Plain.docx"));
    // Something already stands at the destination, so the write has to replace a file and not just
    // create one.
    writeFile(QStringLiteral("Plain.docx"), "an older file");
    // A temporary folder of this test's own: other tests running beside it write into the shared one.
    const QString temporary = pathFor(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    // Proves that the redirection took effect. Without it the later check for leftovers could pass
    // just because the writer had used another folder.
    ASSERT_EQ(QDir::tempPath(), QDir(temporary).absolutePath());
    platform::Error error;
    const bool written = JXDocxWriter::writeAttributedString_toPath_attributes_error(
        AttributedString(QStringLiteral("Plain words.\nMore.")), path, {}, &error);
    // Taken straight after the write, while the variable still points here and before the result
    // is asserted: a fatal assertion returns from the test at once.
    const QStringList temporaryAfter = QDir(temporary).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // qgetenv gives a null array for a variable that was not set. Unsetting it again differs from
    // setting it to an empty value, which would remain visible to later code in this process.
    if (savedTemporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTemporary);
    ASSERT_TRUE(written);
    EXPECT_TRUE(temporaryAfter.isEmpty()) << temporaryAfter.join(u' ').toStdString();
    const QString listing
        = QString::fromUtf8(testtools::runTool(QStringLiteral("zipinfo"), {QStringLiteral("-1"), path}).standardOutput);
    // Compares names and archive order at once, so an extra, missing, repeated or moved entry
    // fails. No styles part is listed because this text was written without any styles.
    EXPECT_EQ(listing.split(u'\n', Qt::SkipEmptyParts),
        QStringList({"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml", "word/document.xml",
            "word/fontTable.xml", "word/settings.xml", "word/_rels/document.xml.rels"}));

    // A destination that cannot be replaced stays as it was, and the failure says so.
    const QString folder = pathFor(QStringLiteral("Locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(QStringLiteral("Locked/Book.docx"), "the author's earlier file");
    {
        // The guard lives in a block of its own, so it is gone before the old file is read back
        // below.
        ReadOnlyGuard guard(folder);
        // Locking may have no effect, for example for a user whom permission bits do not bind. The
        // write would then succeed and prove nothing, so the test is skipped on a developer's
        // machine but fails in CI, where a silent skip would go unnoticed.
        if (!guard.isReadOnly()) {
            if (testtools::runningInCI())
                FAIL() << "the folder cannot be made read-only here (no permissions, no immutable flag)";
            GTEST_SKIP() << "the folder cannot be made read-only here";
        }
        // It is the folder that is locked, not the file: creating, renaming or removing an entry
        // needs write permission on the folder holding it.
        EXPECT_FALSE(JXDocxWriter::writeAttributedString_toPath_attributes_error(
            AttributedString(QStringLiteral("New text")), folder + QStringLiteral("/Book.docx"), {}, &error));
    }
    EXPECT_EQ(error.domain, JXDocxErrorDomain);
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Could not create Docx file."));
    QFile old(folder + QStringLiteral("/Book.docx"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // Comparing the content, not just the file's presence, shows that the old file was neither
    // truncated nor partly overwritten by the failed attempt.
    EXPECT_EQ(old.readAll(), QByteArray("the author's earlier file"));
}

// Settings, properties, relationships and the font table from the document attributes and the text.
TEST_F(JXDocxWriterTest, PackagePartsFollowTheDocumentAttributes)
{
    {
        JXDocxWriter writer(AttributedString(QStringLiteral("x")));
        const QMap<QString, QByteArray> parts = partsOf(writer);
        const QString settings = QString::fromUtf8(parts.value(QStringLiteral("word/settings.xml")));
        // Without document attributes the view is print and the default tab stop is 720 twentieths
        // of a point, that is 36 points.
        EXPECT_TRUE(settings.contains(QStringLiteral("<w:view w:val=\"print\"/><w:defaultTabStop w:val=\"720\"/>")));
        // Zoom has no default of its own: the element is left out unless the attribute is given.
        EXPECT_FALSE(settings.contains(QStringLiteral("w:zoom")));
        // The closing tag is part of the expected text, which shows that nothing follows the
        // application name.
        EXPECT_TRUE(parts.value(QStringLiteral("docProps/app.xml"))
                        .contains("<Application>Plumener</Application></Properties>"));
        // With no title, author, keywords or date the root element has no children, so the part
        // ends in a self-closed tag.
        EXPECT_TRUE(parts.value(QStringLiteral("docProps/core.xml")).endsWith("XMLSchema-instance\"/>"));
    }
    // The two numbers are rounded differently. A tab interval of 36.04 points is 720.8 twentieths
    // and is cut to 720, while a zoom of 124.5 goes up to 125. The second row has values that come
    // out whole: 28.35 times 20 is 567.
    const struct {
        double tabInterval, zoom;
        const char *tabStop, *percent;
    } settingsCases[] = {{36.04, 124.5, "720", "125"}, {28.35, 100, "567", "100"}};
    for (const auto& c : settingsCases) {
        JXDocxWriter writer(AttributedString(QStringLiteral("x")));
        // A view mode of 0 gives normal, unlike a missing attribute, which gave print above. The
        // attributes must be set before the parts are built, as they are read into the settings
        // then.
        writer.setDocumentAttributes({{platform::DefaultTabIntervalDocumentAttribute, c.tabInterval},
            {platform::ViewZoomDocumentAttribute, c.zoom}, {platform::ViewModeDocumentAttribute, 0}});
        const QString settings = QString::fromUtf8(partsOf(writer).value(QStringLiteral("word/settings.xml")));
        EXPECT_TRUE(
            settings.contains(QStringLiteral("<w:view w:val=\"normal\"/><w:zoom w:percent=\"%1\"/><w:defaultTabStop "
                                             "w:val=\"%2\"/>")
                                  .arg(QLatin1String(c.percent), QLatin1String(c.tabStop))))
            << settings.toStdString();
    }

    // One relationship per link and part, shared by its uses; bookmark links get none; faces of one family
    // share one font entry.
    const QUrl site(QStringLiteral("https://example.org/a?b=1&c=2"));
    // The first and third runs share a URL but differ in weight and are separated by plain text,
    // so they cannot merge into one hyperlink element and have to find the same relationship by
    // its target.
    MutableAttributedString text = textOf({
        {QStringLiteral("first "), textbuilders::with(textbuilders::base(), {{platform::LinkAttributeName, site}})},
        {QStringLiteral("plain "), textbuilders::base()},
        {QStringLiteral("second "),
            textbuilders::with(textbuilders::base(),
                {{platform::LinkAttributeName, site},
                    {platform::FontAttributeName, fontValue("Helvetica", 12, true)}})},
        {QStringLiteral("inside"),
            textbuilders::with(
                textbuilders::base(), {{platform::LinkAttributeName, QStringLiteral("bkmklink://Chapter")}})},
    });
    JXDocxWriter writer(text);
    writer.setDocumentAttributes({{platform::TitleDocumentAttribute, QStringLiteral("Rain & Snow")},
        {platform::AuthorDocumentAttribute, QStringLiteral("A. Writer")},
        {platform::KeywordsDocumentAttribute, QStringList {QStringLiteral("one"), QStringLiteral("two")}},
        {platform::CreationTimeDocumentAttribute, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC)}});
    const QMap<QString, QByteArray> parts = partsOf(writer);
    const QString rels = QString::fromUtf8(parts.value(QStringLiteral("word/_rels/document.xml.rels")));
    // Counts external targets only; the part also relates the document to its own settings and
    // font table, which carry no such mode.
    EXPECT_EQ(rels.count(QStringLiteral("TargetMode=\"External\"")), 1) << rels.toStdString();
    // The ampersand of the query must be escaped inside the attribute, or the part would not be
    // well-formed XML.
    EXPECT_TRUE(
        rels.contains(QStringLiteral("Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                     "relationships/hyperlink\" Target=\"https://example.org/a?b=1&amp;c=2\"")));
    const QString document = QString::fromUtf8(parts.value(QStringLiteral("word/document.xml")));
    EXPECT_EQ(document.count(QStringLiteral("<w:hyperlink r:id=\"rId1\">")), 2);
    // The closing quote belongs to the search text, so an id such as rId20 would not be taken for
    // rId2.
    EXPECT_FALSE(document.contains(QStringLiteral("rId2\"")));
    EXPECT_TRUE(document.contains(QStringLiteral("<w:hyperlink w:anchor=\"Chapter\">")));
    // The space after the tag name keeps the root element w:fonts out of the count.
    EXPECT_EQ(parts.value(QStringLiteral("word/fontTable.xml")).count("<w:font "), 1);
    const QString core = QString::fromUtf8(parts.value(QStringLiteral("docProps/core.xml")));
    // Fixes the order of the properties as well as their form: the ampersand escaped, the keyword
    // list joined with a comma and a space, and the creation time in UTC with a closing Z.
    EXPECT_TRUE(core.contains(QStringLiteral("<dc:title>Rain &amp; Snow</dc:title><dc:creator>A. Writer</dc:creator>"
                                             "<cp:keywords>one, two</cp:keywords><dcterms:created "
                                             "xsi:type=\"dcterms:W3CDTF\">2020-01-02T03:04:05Z</dcterms:created>")))
        << core.toStdString();
}

// Cutting a text into paragraphs of runs: terminators, page breaks, list numbers and the fonts met.
TEST_F(JXDocxWriterTest, ParagraphRunsCutAtTerminatorsPageBreaksAndLists)
{
    JXDocxWriter writer;
    // Starts at a value the call should not leave behind, so the next check shows that it was
    // really stored. An empty text uses no list number, and the first number, 4, is handed back
    // unchanged.
    qint64 updated = -1;
    EXPECT_TRUE(writer.paragraphRunsForText_firstListID_updatedListID(AttributedString(), 4, &updated).isEmpty());
    EXPECT_EQ(updated, 4);

    const Attributes base = textbuilders::base();
    // A final line end closes its paragraph and does not open an empty third one.
    EXPECT_EQ(writer.paragraphRunsForText(textOf({{QStringLiteral("one\ntwo\n"), base}})).size(), 2);
    const QList<JXDocxParagraphRunInfo> gap
        = writer.paragraphRunsForText(textOf({{QStringLiteral("one\n\ntwo"), base}}));
    // An empty paragraph in the middle is kept. It has no runs at all, and its list number of -1
    // means that it is in no list.
    ASSERT_EQ(gap.size(), 3);
    EXPECT_TRUE(gap.at(1).runs.isEmpty());
    EXPECT_EQ(gap.at(1).listID, -1);

    // The kerning matters only as a difference: it lets startAttribs show which run a paragraph
    // took its attributes from.
    const Attributes second = textbuilders::with(base, {{platform::KernAttributeName, 1.0}});
    const QList<JXDocxParagraphRunInfo> broken
        = writer.paragraphRunsForText(textOf({{QStringLiteral("\f"), base}, {QStringLiteral(" word\n\f\n"), second}}));
    // The text is a form feed, then a word, then a second form feed and a line end. Each form feed
    // closes a paragraph, which gives: break, word, break, and the empty rest of the last line. A
    // paragraph that follows a break opens with an empty run, unlike the empty paragraph above,
    // which has none.
    ASSERT_EQ(broken.size(), 4);
    EXPECT_EQ(broken.at(0).runs.at(0).string, QStringLiteral("\f"));
    EXPECT_EQ(broken.at(1).runs.at(0).string, QString());
    EXPECT_EQ(broken.at(1).runs.at(1).string, QStringLiteral(" word"));
    EXPECT_EQ(broken.at(1).startAttribs, second); // the character after the break
    EXPECT_EQ(broken.at(3).runs.at(0).string, QString());
    EXPECT_EQ(broken.at(3).startAttribs, second);

    // Lists: one number while one list goes on; an empty paragraph or another list starts a new one.
    ParagraphStyle bulleted;
    bulleted.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{disc}"))});
    ParagraphStyle numbered;
    numbered.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}"))});
    const Attributes bullet = textbuilders::base(bulleted);
    const Attributes number = textbuilders::base(numbered);
    // Starting from 0, a and b share number 1, the empty paragraph gets -1, c gets 2 although it
    // has the same list object as a and b, d is in another list and gets 3, and the plain end gets
    // -1. The updated value is the last number used, so a following text can go on from it.
    const QList<JXDocxParagraphRunInfo> lists = writer.paragraphRunsForText_firstListID_updatedListID(
        textOf({{QStringLiteral("a\nb\n"), bullet}, {QStringLiteral("\n"), base}, {QStringLiteral("c\n"), bullet},
            {QStringLiteral("d\n"), number}, {QStringLiteral("plain"), base}}),
        0, &updated);
    QList<qint64> numbers;
    for (const JXDocxParagraphRunInfo& info : lists)
        numbers << info.listID;
    EXPECT_EQ(numbers, QList<qint64>({1, 1, -1, 2, 3, -1}));
    EXPECT_EQ(updated, 3);
    // Cutting the text also sets this flag on the writer, so the result of the call is not only
    // the returned list.
    EXPECT_TRUE(writer.hasLists);

    // Runs without attributes carry none; equal fonts made apart are one font.
    JXDocxWriter counting;
    MutableAttributedString bare(QStringLiteral("bare "));
    textbuilders::append(bare, QStringLiteral("x"), base);
    // A second call to base makes a separate but equal font, so the count of one below needs
    // comparison by value.
    textbuilders::append(bare, QStringLiteral("y"), textbuilders::base());
    const QList<JXDocxParagraphRunInfo> runs = counting.paragraphRunsForText(bare);
    // A run without attributes holds an empty optional, which is not the same as an attribute map
    // with no entries.
    EXPECT_FALSE(runs.at(0).runs.at(0).attribs.has_value());
    EXPECT_EQ(counting.fonts.size(), 1);

    MutableAttributedString spaced(QStringLiteral("\n two words \n"));
    // Works on the text in place and strips line ends and spaces from both ends, leaving the inner
    // space alone. A text of white space alone becomes empty.
    JXDocxWriter::trimWhitespaceFromText(spaced);
    EXPECT_EQ(spaced.string(), QStringLiteral("two words"));
    MutableAttributedString blank(QStringLiteral("  \n"));
    JXDocxWriter::trimWhitespaceFromText(blank);
    EXPECT_TRUE(blank.isEmpty());
}

// The run elements: text pieces, breaks and fields, white space kept where XML would lose it, bookmarks.
TEST_F(JXDocxWriterTest, RunElementsSplitBreaksAndKeepBookmarksWhole)
{
    JXDocxWriter writer;
    // One string stays one run however many pieces it is cut into. No empty text element is
    // written around a break, so a lone tab gives just the tab. Leading, doubled and no-break
    // spaces ask for xml:space, while a single space between words does not. U+0001 is not allowed
    // in XML 1.0 and is dropped.
    const struct {
        const char* string;
        const char* expected;
    } cases[] = {
        {"a\tb", "<w:r><w:rPr/><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r>"},
        {"\t", "<w:r><w:rPr/><w:tab/></w:r>"},
        {"\fPage\u2028line\rx\u2011y\u00ADz",
            "<w:r><w:rPr/><w:br "
            "w:type=\"page\"/><w:t>Page</w:t><w:br/><w:t>line</w:t><w:cr/><w:t>x</w:t><w:noBreakHyphen/>"
            "<w:t>y</w:t><w:softHyphen/><w:t>z</w:t></w:r>"},
        {" lead", "<w:r><w:rPr/><w:t xml:space=\"preserve\"> lead</w:t></w:r>"},
        {"two  spaces", "<w:r><w:rPr/><w:t xml:space=\"preserve\">two  spaces</w:t></w:r>"},
        {"no\u00A0break", "<w:r><w:rPr/><w:t xml:space=\"preserve\">no\u00A0break</w:t></w:r>"},
        {"two words", "<w:r><w:rPr/><w:t>two words</w:t></w:r>"},
        {"a\u0001<b>", "<w:r><w:rPr/><w:t>a&lt;b&gt;</w:t></w:r>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.string);
        EXPECT_EQ(xml(writer.runElementsForRunInfo({QString::fromUtf8(c.string), std::nullopt, false})),
            QString::fromUtf8(c.expected));
    }
    // A page reference is a complex field and takes five runs: begin, instruction, separator,
    // shown text and end. The question mark stands between separator and end, so it is what a
    // reader sees until the fields are updated.
    const QString reference = xml(writer.runElementsForRunInfo(
        {QStringLiteral("?"), Attributes {{JXDocxPageRefFieldAttributeName, QStringLiteral("Scene")}}, false}));
    EXPECT_EQ(reference,
        QStringLiteral(
            "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:rPr/><w:instrText>PAGEREF Scene "
            "\\h</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:rPr/><w:t>?</w:t>"
            "</w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"));
    // The case of the letter in the tag decides the case of the numerals: P gives ROMAN and p
    // gives roman.
    const struct {
        const char* tag;
        const char* instruction;
    } tags[] = {{"<$P>", "PAGE \\* MERGEFORMAT"}, {"<$P-R>", "PAGE \\* ROMAN \\* MERGEFORMAT"},
        {"<$p-R>", "PAGE \\* roman \\* MERGEFORMAT"}, {"<$PageCount>", "NUMPAGES \\* MERGEFORMAT"}};
    for (const auto& c : tags)
        EXPECT_TRUE(xml(writer.pageFieldElementsForRunInfo({QLatin1String(c.tag), std::nullopt, true}))
                        .contains(QStringLiteral("<w:instrText>%1</w:instrText>").arg(QLatin1String(c.instruction))))
            << c.tag;
    // A link with the scheme alone names no bookmark and must give no anchor, not an empty one.
    EXPECT_EQ(JXDocxWriter::bookmarkAnchorForLink(QStringLiteral("bkmklink://")), std::nullopt);
    EXPECT_EQ(JXDocxWriter::bookmarkAnchorForLink(QStringLiteral("bkmklink://Scene")), QStringLiteral("Scene"));

    // A bookmark over two paragraphs is one start and one end; the next bookmark takes the next number.
    const Attributes base = textbuilders::base();
    const Attributes one = textbuilders::with(base, {{JXDocxBookmarkAttributeName, QStringLiteral("One")}});
    const Attributes two = textbuilders::with(base, {{JXDocxBookmarkAttributeName, QStringLiteral("Two")}});
    // The bookmark One starts in one run and goes on in a run with other kerning that also holds
    // two line ends. It has to be joined by its name, across a change of attributes and across
    // paragraphs.
    JXDocxWriter document(textOf({{QStringLiteral("a"), one},
        {QStringLiteral("b\nc\n"), textbuilders::with(one, {{platform::KernAttributeName, 1.0}})},
        {QStringLiteral("d"), two}, {QStringLiteral(" e"), base}}));
    const QString body = QString::fromUtf8(partsOf(document).value(QStringLiteral("word/document.xml")));
    EXPECT_EQ(body.count(QStringLiteral("<w:bookmarkStart")), 2);
    EXPECT_EQ(body.count(QStringLiteral("<w:bookmarkEnd")), 2);
    // These comparisons fix the order in the body: start of One, the text c from its second
    // paragraph, end of One, start of Two. The markers must not be nested or repeated in the
    // second paragraph.
    EXPECT_LT(body.indexOf(QStringLiteral("<w:bookmarkStart w:id=\"0\" w:name=\"One\"/>")),
        body.indexOf(QStringLiteral("<w:t>c</w:t>")));
    EXPECT_LT(
        body.indexOf(QStringLiteral("<w:t>c</w:t>")), body.indexOf(QStringLiteral("<w:bookmarkEnd w:id=\"0\"/>")));
    EXPECT_LT(body.indexOf(QStringLiteral("<w:bookmarkEnd w:id=\"0\"/>")),
        body.indexOf(QStringLiteral("<w:bookmarkStart w:id=\"1\" w:name=\"Two\"/>")));
    // The text element searched for is the one holding the last run, the only one here that begins
    // with a space and so carries xml:space. Bookmark Two therefore closes before the unmarked
    // text.
    EXPECT_LT(
        body.indexOf(QStringLiteral("<w:bookmarkEnd w:id=\"1\"/>")), body.indexOf(QStringLiteral("<w:t xml:space")));
}

// Paragraph properties against the defaults and against a style: only what differs, in the schema's order.
TEST_F(JXDocxWriterTest, ParagraphPropertiesStateWhatDiffers)
{
    JXDocxWriter writer;
    const ParagraphStyle zero = JXDocxWriter::zeroParagraphStyle();
    // Writes the properties of one paragraph that is not a style, outside any list, against the
    // zero style as its base. The paragraph style is inserted last, so it also wins over one
    // passed in extra.
    const auto properties = [&writer, &zero](const ParagraphStyle& style, Attributes extra = {}) {
        Attributes attributes = extra;
        attributes.insert(platform::ParagraphStyleAttributeName, styleValue(style));
        return xml(
            writer.paragraphPropertiesElementForParagraphAttributes_isStyle_defaultParagraphStyle_formattingInfo_listID(
                attributes, false, zero, nullptr, std::nullopt));
    };
    // Each case starts from the same style as the base, so the fragment it expects comes from the
    // one change made here.
    const auto with = [&zero](const std::function<void(ParagraphStyle&)>& change) {
        ParagraphStyle style = zero;
        change(style);
        return style;
    };
    // Two things are stated even when nothing differs: widow control off, and a line of 240, which
    // under the auto rule means single spacing.
    EXPECT_EQ(properties(zero),
        QStringLiteral("<w:pPr><w:widowControl w:val=\"0\"/><w:spacing w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>"));
    // Indents and distances are points times 20. With a head indent of 36, a first line at 18
    // hangs by 18 points (360) and one at 54 is indented by 18 (360). 36.99 gives 739.8 and is cut
    // to 739. A positive tail indent is measured from the left edge: 400 leaves 68 points, or
    // 1360, of a width of 468, while -36 is already a distance from the right. A line height
    // multiple scales 240, so 1.5 gives 360.
    const struct {
        const char* name;
        ParagraphStyle style;
        const char* expected;
    } cases[] = {
        {"hanging", with([](ParagraphStyle& s) { s.setHeadIndent(36), s.setFirstLineHeadIndent(18); }),
            "<w:ind w:left=\"720\" w:hanging=\"360\"/>"},
        {"first line", with([](ParagraphStyle& s) { s.setHeadIndent(36), s.setFirstLineHeadIndent(54); }),
            "<w:ind w:left=\"720\" w:firstLine=\"360\"/>"},
        {"truncated", with([](ParagraphStyle& s) { s.setHeadIndent(36.99), s.setFirstLineHeadIndent(36.99); }),
            "<w:ind w:left=\"739\" w:firstLine=\"0\"/>"},
        {"tail from the left", with([](ParagraphStyle& s) { s.setTailIndent(400); }), "<w:ind w:right=\"1360\"/>"},
        {"tail from the right", with([](ParagraphStyle& s) { s.setTailIndent(-36); }), "<w:ind w:right=\"720\"/>"},
        {"exact height", with([](ParagraphStyle& s) { s.setMinimumLineHeight(14), s.setMaximumLineHeight(14); }),
            "<w:spacing w:line=\"280\" w:lineRule=\"exact\"/>"},
        {"multiple", with([](ParagraphStyle& s) { s.setLineHeightMultiple(1.5); }),
            "<w:spacing w:line=\"360\" w:lineRule=\"auto\"/>"},
        {"spacing", with([](ParagraphStyle& s) { s.setParagraphSpacingBefore(6), s.setParagraphSpacing(12.5); }),
            "<w:spacing w:before=\"120\" w:after=\"250\" w:line=\"240\" w:lineRule=\"auto\"/>"},
        {"centred", with([](ParagraphStyle& s) { s.setAlignment(platform::TextAlignment::Center); }),
            "<w:jc w:val=\"center\"/>"},
        {"right to left", with([](ParagraphStyle& s) {
             // In a right-to-left paragraph the value left names the side where lines begin, which
             // is the right one. Right alignment is therefore written as left; writing right would
             // move the text to the other side.
             s.setBaseWritingDirection(platform::WritingDirection::RightToLeft);
             s.setAlignment(platform::TextAlignment::Right);
         }),
            "<w:bidi w:val=\"1\"/><w:spacing w:line=\"240\" w:lineRule=\"auto\"/><w:jc w:val=\"left\"/>"},
        {"tabs", with([](ParagraphStyle& s) {
             // A column terminator outweighs the alignment of the stop: the third one is Left but
             // is written as decimal. Natural is written as left.
             s.setTabStops({platform::TextTab(platform::TextAlignment::Natural, 28),
                 platform::TextTab(platform::TextAlignment::Right, 100),
                 platform::TextTab(platform::TextAlignment::Left, 200,
                     {{platform::TabColumnTerminatorsAttributeName, QStringLiteral(".")}})});
         }),
            "<w:tabs><w:tab w:val=\"left\" w:pos=\"560\"/><w:tab w:val=\"right\" w:pos=\"2000\"/><w:tab "
            "w:val=\"decimal\" w:pos=\"4000\"/></w:tabs>"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(properties(c.style).contains(QLatin1String(c.expected)))
            << c.name << ": " << properties(c.style).toStdString();
    // Keep with next: 2 lets lines split.
    EXPECT_TRUE(properties(zero,
        {{JXKeepWithNextAttributeName,
            2}}).startsWith(QStringLiteral("<w:pPr><w:keepNext/><w:widowControl")));
    // A value of 1 also keeps the lines of the paragraph together, which the value 2 above does
    // not.
    EXPECT_TRUE(
        properties(zero, {{JXKeepWithNextAttributeName, 1}}).contains(QStringLiteral("<w:keepNext/><w:keepLines/>")));
    // Level 12 is beyond the outline levels the format knows and is left out. The check for the
    // opening tag shows that properties were still written, so the absence tested next means
    // something.
    EXPECT_TRUE(properties(zero, {{JXDocxParagraphOutlineLevelAttributeName, 12}}).contains(QStringLiteral("<w:pPr>")));
    EXPECT_FALSE(
        properties(zero, {{JXDocxParagraphOutlineLevelAttributeName, 12}}).contains(QStringLiteral("outlineLvl")));
    EXPECT_TRUE(properties(zero,
        {{JXDocxParagraphOutlineLevelAttributeName,
            1}}).contains(QStringLiteral("<w:outlineLvl w:val=\"1\"/>")));

    // Against a base holding a tab stop that the paragraph lacks.
    ParagraphStyle tabbed = zero;
    // Tab stops add to those of the base. Leaving the stop out would let the paragraph inherit it,
    // so it has to be cleared by name at its position: 28 points, written as 560.
    tabbed.setTabStops({platform::TextTab(platform::TextAlignment::Left, 28)});
    EXPECT_TRUE(
        xml(writer.paragraphPropertiesElementForParagraphAttributes_isStyle_defaultParagraphStyle_formattingInfo_listID(
                {{platform::ParagraphStyleAttributeName, styleValue(zero)}}, false, tabbed, nullptr, std::nullopt))
            .contains(QStringLiteral("<w:tab w:val=\"clear\" w:pos=\"560\"/>")));
}

// Run properties and the styles part: styles by name, what runs inherit left out, the defaults.
TEST_F(JXDocxWriterTest, RunPropertiesAndStylesLeaveOutWhatIsInherited)
{
    ParagraphStyle body = JXDocxWriter::zeroParagraphStyle();
    body.setFirstLineHeadIndent(18);
    // A style as the settings pass it: a display name, its attributes, and flags telling which
    // parts of the font it governs.
    const QVariantMap bodyStyle {{JXDocxStyleName, QStringLiteral("Body")},
        {JXDocxStyleAttributes,
            QVariant::fromValue(Attributes {{platform::FontAttributeName, fontValue("Times", 12)},
                {platform::ParagraphStyleAttributeName, styleValue(body)}})},
        {JXDocxStyleAffectsFont, true}, {JXDocxStyleAffectsFontSize, true}};
    // Starts as a copy, and each insert replaces the entry under its key; the two font flags carry
    // over from the body style.
    QVariantMap boldStyle = bodyStyle;
    boldStyle.insert(JXDocxStyleName, QStringLiteral("Heading 1"));
    boldStyle.insert(JXDocxStyleAttributes,
        QVariant::fromValue(Attributes {{platform::FontAttributeName, fontValue("Times", 12, true)},
            {platform::ParagraphStyleAttributeName, styleValue(body)}, {JXDocxParagraphOutlineLevelAttributeName, 0}}));
    boldStyle.insert(JXDocxParagraphStyleAffectsCharacterAttributes, true);
    QFont smallCaps = textbuilders::font(QStringLiteral("Times"), 12);
    smallCaps.setCapitalization(QFont::SmallCaps);
    // Shares the display name Body with the paragraph style on purpose. Style ids must be unique
    // in the part over both kinds, so one of the two has to get a different id.
    const QVariantMap emphasis {{JXDocxStyleName, QStringLiteral("Body")},
        {JXDocxStyleAttributes,
            QVariant::fromValue(Attributes {{platform::FontAttributeName, QVariant::fromValue(smallCaps)}})}};
    // A name of punctuation leaves nothing usable for an id, so the fallback Style is used; the
    // second such style below then needs a number.
    const QVariantMap punctuation {{JXDocxStyleName, QStringLiteral("--")},
        {JXDocxStyleAttributes, QVariant::fromValue(Attributes {{platform::KernAttributeName, 1.0}})}};
    const QVariantMap punctuationAgain {{JXDocxStyleName, QStringLiteral("..")},
        {JXDocxStyleAttributes, QVariant::fromValue(Attributes {{platform::KernAttributeName, 2.0}})}};

    // B is the key of the style in the settings, not its name or its id. The writer goes from key
    // to style and from there to the id Body that the markup uses.
    const Attributes inBody {{JXDocxParagraphStyleAttributeName, QStringLiteral("B")},
        {platform::ParagraphStyleAttributeName, styleValue(body)}};
    const Attributes inHeading {{JXDocxParagraphStyleAttributeName, QStringLiteral("H")},
        {platform::ParagraphStyleAttributeName, styleValue(body)}};
    MutableAttributedString text;
    textbuilders::append(text, QStringLiteral("Body text\n"),
        textbuilders::with(inBody, {{platform::FontAttributeName, fontValue("Times", 12)}}));
    JXDocxWriter writer(text);
    // The settings have to be in place before the parts are built. The checks of single runs
    // further down ask this same writer, since what a run may leave out depends on its styles.
    writer.applyWriterSettings(
        {{JXDocxParagraphStyles, QVariantMap {{QStringLiteral("B"), bodyStyle}, {QStringLiteral("H"), boldStyle}}},
            {JXDocxCharacterStyles,
                QVariantMap {{QStringLiteral("E"), emphasis}, {QStringLiteral("P1"), punctuation},
                    {QStringLiteral("P2"), punctuationAgain}}}});
    const QMap<QString, QByteArray> parts = partsOf(writer);
    const QString styles = QString::fromUtf8(parts.value(QStringLiteral("word/styles.xml")));
    EXPECT_TRUE(styles.contains(QStringLiteral("w:styleId=\"Body\"><w:name w:val=\"Body\"/>")));
    // The paragraph style keeps the plain id, and the character style of the same name becomes
    // Body1.
    EXPECT_TRUE(styles.contains(QStringLiteral("<w:style w:type=\"character\" w:styleId=\"Body1\">")));
    // The id drops the space, while the name keeps it.
    EXPECT_TRUE(styles.contains(QStringLiteral("w:styleId=\"Heading1\"><w:name w:val=\"Heading 1\"/>")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<w:outlineLvl w:val=\"0\"/>")));
    EXPECT_TRUE(styles.contains(QStringLiteral("w:styleId=\"Style\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("w:styleId=\"Style1\"")));
    EXPECT_TRUE(styles.contains(QStringLiteral("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts")));
    // A styles part brings an entry in the content types and a relationship with it; without both,
    // a reader would not find the part.
    EXPECT_TRUE(parts.value(QStringLiteral("[Content_Types].xml")).contains("/word/styles.xml"));
    EXPECT_TRUE(parts.value(QStringLiteral("word/_rels/document.xml.rels")).contains("Target=\"styles.xml\""));

    const auto run
        = [&writer](const Attributes& attributes) { return xml(writer.runPropertiesElementForAttributes(attributes)); };
    // Font and size agree with the paragraph's style, so there is nothing to state.
    EXPECT_EQ(run(textbuilders::with(inBody, {{platform::FontAttributeName, fontValue("Times", 12)}})),
        QStringLiteral("<w:rPr/>"));
    // Sizes are in half points and are cut, not rounded: 13.75 gives 27.5 and then 27. The family
    // is inherited and stays out.
    EXPECT_EQ(run(textbuilders::with(inBody, {{platform::FontAttributeName, fontValue("Times", 13.75)}})),
        QStringLiteral("<w:rPr><w:sz w:val=\"27\"/></w:rPr>"));
    EXPECT_EQ(run(textbuilders::with(inBody, {{platform::FontAttributeName, fontValue("Times", 12, true)}})),
        QStringLiteral("<w:rPr><w:b w:val=\"1\"/></w:rPr>"));
    // The same bold font that had to be stated in the body style is inherited here, so the result
    // is empty.
    EXPECT_EQ(run(textbuilders::with(inHeading, {{platform::FontAttributeName, fontValue("Times", 12, true)}})),
        QStringLiteral("<w:rPr/>"));
    // Silence would mean bold in this style, so plain text has to switch it off explicitly.
    EXPECT_EQ(run(textbuilders::with(inHeading, {{platform::FontAttributeName, fontValue("Times", 12)}})),
        QStringLiteral("<w:rPr><w:b w:val=\"0\"/></w:rPr>"));
    // Small caps come from the character style, so the reference to it is enough. The id is Body1,
    // not the name Body that it shares with the paragraph style.
    EXPECT_EQ(run(textbuilders::with(inBody,
                  {{JXDocxCharacterStyleAttributeName, QStringLiteral("E")},
                      {platform::FontAttributeName, QVariant::fromValue(smallCaps)}})),
        QStringLiteral("<w:rPr><w:rStyle w:val=\"Body1\"/></w:rPr>"));
    // The reverse case: the character style sets small caps but the run's font has none, so they
    // are turned off beside the reference.
    EXPECT_EQ(run(textbuilders::with(inBody,
                  {{JXDocxCharacterStyleAttributeName, QStringLiteral("E")},
                      {platform::FontAttributeName, fontValue("Times", 12)}})),
        QStringLiteral("<w:rPr><w:rStyle w:val=\"Body1\"/><w:smallCaps w:val=\"0\"/></w:rPr>"));

    // Without styles: kerning, underlines, links.
    JXDocxWriter plain;
    // Kerning is in twentieths of a point: -0.25 gives -5, and 0.025, which is only half a unit,
    // gives 1 instead of vanishing. A thick underline is written as single. An outside link gets
    // its colour and underline without having such attributes, a bookmark link gets neither. The
    // last row lists its attributes in another order than the markup, which follows the schema.
    const struct {
        const char* name;
        Attributes attributes;
        const char* expected;
    } cases[] = {
        {"kerning", {{platform::KernAttributeName, -0.25}}, "<w:rPr><w:spacing w:val=\"-5\"/></w:rPr>"},
        {"small kerning", {{platform::KernAttributeName, 0.025}}, "<w:rPr><w:spacing w:val=\"1\"/></w:rPr>"},
        {"double", {{platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Double}},
            "<w:u w:val=\"double\"/>"},
        {"words",
            {{platform::UnderlineStyleAttributeName,
                platform::UnderlineStyle::Single | platform::UnderlineStyle::ByWord}},
            "<w:u w:val=\"words\"/>"},
        {"thick", {{platform::UnderlineStyleAttributeName, platform::UnderlineStyle::Thick}},
            "<w:u w:val=\"single\"/>"},
        {"link", {{platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org"))}},
            "<w:rPr><w:color w:val=\"0067BF\"/><w:u w:val=\"single\"/></w:rPr>"},
        {"bookmark link", {{platform::LinkAttributeName, QStringLiteral("bkmklink://Scene")}}, "<w:rPr/>"},
        {"superscript", {{platform::SuperscriptAttributeName, 1}}, "<w:vertAlign w:val=\"superscript\"/>"},
        {"lowered", {{platform::BaselineOffsetAttributeName, -2.0}}, "<w:vertAlign w:val=\"subscript\"/>"},
        {"strike", {{platform::StrikethroughStyleAttributeName, 1}}, "<w:strike w:val=\"1\"/>"},
        {"colour and order",
            {{platform::ForegroundColorAttributeName, QColor(255, 0, 0)},
                {platform::FontAttributeName, fontValue("Times", 12, true, true)},
                {platform::BackgroundColorAttributeName, QColor(255, 255, 0)}},
            "<w:b w:val=\"1\"/><w:i w:val=\"1\"/><w:color w:val=\"FF0000\"/><w:sz w:val=\"24\"/><w:highlight "
            "w:val=\"yellow\"/>"},
    };
    // Looks for a fragment, so other properties may stand around it. Rows that spell out the whole
    // w:rPr element also show that nothing else was written.
    for (const auto& c : cases)
        EXPECT_TRUE(xml(plain.runPropertiesElementForAttributes(c.attributes)).contains(QLatin1String(c.expected)))
            << c.name << ": " << xml(plain.runPropertiesElementForAttributes(c.attributes)).toStdString();
}

// A styled paragraph states only what differs from its style (its mark's font too), and paragraphs whose
// attributes are equal, shared or not, each get their own properties right in the part written paragraph by
// paragraph.
TEST_F(JXDocxWriterTest, StyledParagraphsStateOnlyWhatDiffersFromTheirStyle)
{
    ParagraphStyle body = JXDocxWriter::zeroParagraphStyle();
    body.setFirstLineHeadIndent(18);
    // Differs from the body style in alignment alone, so only that may appear in the paragraph's
    // properties; the indent is inherited.
    ParagraphStyle centred = body;
    centred.setAlignment(platform::TextAlignment::Center);
    const QVariantMap bodyStyle {{JXDocxStyleName, QStringLiteral("Body")},
        {JXDocxStyleAttributes,
            QVariant::fromValue(Attributes {{platform::FontAttributeName, fontValue("Times", 12)},
                {platform::ParagraphStyleAttributeName, styleValue(body)}})},
        {JXDocxStyleAffectsFont, true}, {JXDocxStyleAffectsFontSize, true}};
    const Attributes inBody {{JXDocxParagraphStyleAttributeName, QStringLiteral("B")},
        {platform::ParagraphStyleAttributeName, styleValue(body)},
        {platform::FontAttributeName, fontValue("Times", 12)}};
    MutableAttributedString text;
    // Equal attributes in objects of their own, then changed ones between them.
    textbuilders::append(text, QStringLiteral("One\n"), textbuilders::with(inBody, {}));
    textbuilders::append(text, QStringLiteral("Two\n"), textbuilders::with(inBody, {}));
    textbuilders::append(text, QStringLiteral("Centred\n"),
        textbuilders::with(inBody, {{platform::ParagraphStyleAttributeName, styleValue(centred)}}));
    textbuilders::append(text, QStringLiteral("Three\n"), textbuilders::with(inBody, {}));
    // The line end is in the larger font too, and it stands for the paragraph mark. This is why
    // the size turns up inside the paragraph's own properties: 14 points as 28 half points.
    textbuilders::append(text, QStringLiteral("Larger\n"),
        textbuilders::with(inBody, {{platform::FontAttributeName, fontValue("Times", 14)}}));
    textbuilders::append(text, QStringLiteral("Four"), textbuilders::with(inBody, {}));
    JXDocxWriter writer(text);
    writer.applyWriterSettings({{JXDocxParagraphStyles, QVariantMap {{QStringLiteral("B"), bodyStyle}}}});
    const QString document = QString::fromUtf8(partsOf(writer).value(QStringLiteral("word/document.xml")));
    // The start and the end are checked on their own, because the paragraphs are written one after
    // another between them and the section properties have to come last in the body.
    ASSERT_TRUE(document.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                                   "<w:document xmlns:wpc=")))
        << document.toStdString();
    EXPECT_TRUE(document.endsWith(QStringLiteral("</w:sectPr></w:body></w:document>"))) << document.toStdString();
    // The closing tag follows the style reference directly, so a repeated indent or font would
    // fail the match.
    const QString plain = QStringLiteral("<w:pPr><w:pStyle w:val=\"Body\"/></w:pPr>");
    const struct {
        const char* text;
        QString properties;
    } paragraphs[] = {
        {"One", plain},
        {"Two", plain},
        {"Centred", QStringLiteral("<w:pPr><w:pStyle w:val=\"Body\"/><w:jc w:val=\"center\"/></w:pPr>")},
        {"Three", plain},
        {"Larger", QStringLiteral("<w:pPr><w:pStyle w:val=\"Body\"/><w:rPr><w:sz w:val=\"28\"/></w:rPr></w:pPr>")},
        {"Four", plain},
    };
    // Moves past each paragraph found. Several have the same properties, and a search from the
    // beginning would match the first one again and again.
    qsizetype from = 0;
    for (const auto& paragraph : paragraphs) {
        const qsizetype at = document.indexOf(QStringLiteral("<w:p>") + paragraph.properties, from);
        ASSERT_GE(at, 0) << paragraph.text << ": " << document.toStdString();
        const qsizetype end = document.indexOf(QStringLiteral("</w:p>"), at);
        // Catches a paragraph that was stepped over: if Three had wrong properties, the search
        // would land on Four, whose text does not contain the word.
        EXPECT_TRUE(document.mid(at, end - at).contains(QLatin1String(paragraph.text)))
            << paragraph.text << ": " << document.mid(at, end - at).toStdString();
        from = end;
    }
}

// The page-number warning: once after a write of a text with page references, never when suppressed.
TEST_F(JXDocxWriterTest, PageReferenceWarningShowsOnceUnlessSuppressed)
{
    QStringList shown;
    // Records the message and answers with the first button, so no dialog opens. The presenter
    // refers to a local list and must not outlive the test, so the previous one is put back at the
    // end; the checks between use EXPECT, which does not return early.
    const platform::Alert::Presenter previous = platform::Alert::setPresenter([&shown](const platform::Alert& alert) {
        shown << alert.messageText;
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    // A value left in the user defaults by an earlier run would hide the warning and make the
    // first check fail.
    platform::UserDefaults::standard().removeObject(QStringLiteral("JXSuppressDocxPageRefWarning"));
    MutableAttributedString text(QStringLiteral("See page "));
    textbuilders::append(text, QStringLiteral("?"), {{JXDocxPageRefFieldAttributeName, QStringLiteral("Scene")}});
    textbuilders::append(text, QStringLiteral(" and "), {});
    // A second reference in the same text, so the single message expected below means one warning
    // for a write and not one for each field.
    textbuilders::append(text, QStringLiteral("?"), {{JXDocxPageRefFieldAttributeName, QStringLiteral("Other")}});
    const QString path = pathFor(QStringLiteral("Refs.docx"));
    EXPECT_TRUE(JXDocxWriter::writeAttributedString_toPath_attributes_error(text, path, {}, nullptr));
    EXPECT_EQ(shown, QStringList {QStringLiteral("Page number fields will need updating.")});
    // A write without page references adds no message, so the count stays at one.
    EXPECT_TRUE(JXDocxWriter::writeAttributedString_toPath_attributes_error(
        AttributedString(QStringLiteral("none")), path, {}, nullptr));
    EXPECT_EQ(shown.size(), 1);
    platform::UserDefaults::standard().setBool(QStringLiteral("JXSuppressDocxPageRefWarning"), true);
    // The text with references again, now with the setting on: the write still succeeds and the
    // count does not change.
    EXPECT_TRUE(JXDocxWriter::writeAttributedString_toPath_attributes_error(text, path, {}, nullptr));
    EXPECT_EQ(shown.size(), 1);
    // Removed again so that the suppression does not carry over to whatever runs next.
    platform::UserDefaults::standard().removeObject(QStringLiteral("JXSuppressDocxPageRefWarning"));
    platform::Alert::setPresenter(previous);
}

// Element markup reads back as the text and attribute values it was made of, whatever the characters: reserved
// ones, line ends and tabs, two- three- and four-byte UTF-8, and a lone surrogate (which has no UTF-8 form).
// The body's paragraphs of text runs, bookmarks and note references are written straight from their runs:
// every part of the package is byte for byte what the element tree writes, for plain, formatted, broken and
// escaped runs, lists, empty paragraphs, bookmarks (also over several paragraphs), footnotes and endnotes, and
// the paragraphs next to links, comments, pictures and tables, which the tree writes.
TEST_F(JXDocxWriterTest, DirectParagraphsMatchTheElementTree)
{
    const Attributes base = textbuilders::base();
    // Lays a few attributes over the common base, so the runs of a case differ only in what it
    // names.
    const auto styled
        = [&base](std::initializer_list<Attributes::Entry> extra) { return textbuilders::with(base, extra); };
    const auto list = std::make_shared<platform::TextList>(QStringLiteral("{decimal}."));
    const auto bullets = std::make_shared<platform::TextList>(QStringLiteral("{disc}"));
    ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    centred.setFirstLineHeadIndent(18);
    MutableAttributedString lists;
    // The items share one list object, so the nested item interrupts the outer list without ending
    // it. The nested item names both lists, the outer one first.
    docxrichsample::appendListItem(lists, {list}, QStringLiteral("1."), QStringLiteral("One"));
    docxrichsample::appendListItem(lists, {list, bullets}, QStringLiteral("\u2022"), QStringLiteral("Nested"));
    docxrichsample::appendListItem(lists, {list}, QStringLiteral("2."), QStringLiteral("Two"));
    textbuilders::append(lists, QStringLiteral("After the list\n"), base);
    // Each case is a text in which the two ways of writing could drift apart: where runs meet,
    // where a character splits a run or needs escaping, where white space has to be preserved, or
    // where a paragraph written directly stands next to one that is left to the tree.
    const struct {
        const char* name;
        MutableAttributedString text;
    } cases[] = {
        {"plain", textOf({{QStringLiteral("One paragraph.\nAnother one.\n\nAfter an empty one."), base}})},
        {"formatted runs",
            textOf({{QStringLiteral("Plain, "), base},
                {QStringLiteral("bold"),
                    styled({{platform::FontAttributeName, fontValue(QStringLiteral("Liberation Serif"), 12, true)}})},
                {QStringLiteral(" italic"),
                    styled({{platform::FontAttributeName,
                        fontValue(QStringLiteral("Liberation Serif"), 12, false, true)}})},
                {QStringLiteral(" underlined"), styled({{platform::UnderlineStyleAttributeName, 1}})},
                {QStringLiteral(" red"), styled({{platform::ForegroundColorAttributeName, QColor(Qt::red)}})},
                {QStringLiteral(" sans 17\n"),
                    styled({{platform::FontAttributeName, fontValue(QStringLiteral("Liberation Sans"), 17)}})},
                {QStringLiteral("Centred and indented\n"),
                    styled({{platform::ParagraphStyleAttributeName, styleValue(centred)}})}})},
        {"breaks and escapes",
            textOf({{QStringLiteral("a\tb\u2028c\fd\re\u2011f\u00ADg\n \tlead and  two spaces \n"), base},
                {QStringLiteral("<tag> & \"quoted\" 'single' \u0001\u00A0\u00E9\U0001F600\n\n\n"), base}})},
        {"no attributes", textOf({{QStringLiteral("bare\n\nruns"), Attributes()}})},
        {"white space",
            textOf({{QStringLiteral(" lead\ntrail \ntwo  spaces\none space each\n \n  \nx\n"), base},
                {QStringLiteral("non\u00A0breaking\nem\u2003space\ncaf\u00E9 \n\u3000ideographic\n"), base},
                {QStringLiteral("mixed "), base},
                {QStringLiteral(" runs"), styled({{platform::UnderlineStyleAttributeName, 1}})}})},
        {"lists", lists},
        {"links and bookmarks",
            textOf({{QStringLiteral("Before "), base},
                {QStringLiteral("link"),
                    styled({{platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/a?b&c"))}})},
                {QStringLiteral(" between\n"), base},
                {QStringLiteral("marked\nover two"), styled({{JXDocxBookmarkAttributeName, QStringLiteral("Scene")}})},
                {QStringLiteral(" and after\nPage "), base},
                {QStringLiteral("?"), styled({{JXDocxPageRefFieldAttributeName, QStringLiteral("Scene")}})},
                {QStringLiteral("\nLast"), base}})},
        {"bookmarks over paragraphs",
            textOf({{QStringLiteral("Chapter 1\n"),
                        styled({{JXDocxBookmarkAttributeName, QStringLiteral("Chapter_1")}})},
                {QStringLiteral("dark"), styled({{JXDocxBookmarkAttributeName, QStringLiteral("Scene <1> & \"2\"")}})},
                {QStringLiteral(" night\nover\n\ntwo"),
                    styled({{JXDocxBookmarkAttributeName, QStringLiteral("Long")}})},
                {QStringLiteral(" after\n"), base},
                {QStringLiteral("next\n"), styled({{JXDocxBookmarkAttributeName, QStringLiteral("Next")}})},
                {QStringLiteral("bare"), Attributes()}})},
        {"notes",
            textOf({{QStringLiteral("Rain fell"), base},
                {QStringLiteral("An inline footnote."), styled({{JXDocxInlineFootnoteAttributeName, true}})},
                {QStringLiteral(" on the "), base},
                {QStringLiteral("roof"),
                    styled({{JXDocxLinkedFootnoteAttributeName,
                        QVariant::fromValue(AttributedString(QStringLiteral("A linked footnote."), base))}})},
                {QStringLiteral(" all\tnight"), base},
                {QStringLiteral("An inline endnote."), styled({{JXDocxInlineEndnoteAttributeName, true}})},
                {QStringLiteral(".\nMarked"), styled({{JXDocxBookmarkAttributeName, QStringLiteral("Noted")}})},
                {QStringLiteral("In the bookmark."), styled({{JXDocxInlineFootnoteAttributeName, true}})},
                {QStringLiteral(" end.\n"), base}})},
        {"notes, comments, pictures, tables", docxrichsample::richText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two writers of the same text, because a writer gathers state as it works, such as the
        // fonts met and whether there are lists. Sharing one would let the first pass influence
        // the second.
        JXDocxWriter direct(c.text);
        JXDocxWriter tree(c.text);
        // Sends all paragraphs through the element tree. The other writer keeps its default, which
        // is to write directly where it can.
        tree.setWritesParagraphsDirectly(false);
        // Kept as a list and not turned into a map, so that the order of the parts is compared as
        // well.
        const QList<std::pair<QString, QByteArray>> directParts = direct.packageParts();
        const QList<std::pair<QString, QByteArray>> treeParts = tree.packageParts();
        // Fatal on purpose: the loop reads both lists by the same index.
        ASSERT_EQ(directParts.size(), treeParts.size());
        for (qsizetype i = 0; i < directParts.size(); ++i) {
            EXPECT_EQ(directParts.at(i).first, treeParts.at(i).first);
            // All parts are compared, not just the body, since fonts, relationships and notes are
            // collected while the text is being written and could differ even when the body
            // agrees.
            EXPECT_EQ(directParts.at(i).second, treeParts.at(i).second) << directParts.at(i).first.toStdString();
        }
        // Guards the index 4 below, the place of the document part, which is the fifth in the
        // package.
        ASSERT_GT(directParts.size(), 4);
        EXPECT_EQ(directParts.at(4).first, QStringLiteral("word/document.xml"));
        // Two equally empty bodies would also match, so at least one paragraph must be there.
        EXPECT_TRUE(directParts.at(4).second.contains("<w:p>")) << "no paragraph written";
    }
}

// Reads the markup back with Qt's own XML parser instead of comparing strings, so any correct way
// of escaping passes and the test is about what a reader gets.
TEST(JXDocxElementTest, MarkupReadsBackAsItsTextAndValues)
{
    // An XML parser turns a bare tab or line end in an attribute into a space, and a bare carriage
    // return in text into a line feed. The value can only come back unchanged if those are written
    // as character references.
    const QString value
        = QStringLiteral("a&b<c>d\"e'f\ng\th\ri caf\u00e9 \u4e2d ") + QString::fromUcs4(U"\U0001D50D", 1);
    JXDocxElement run("w:r");
    JXDocxElement text("w:t", value);
    // attribute returns the element, so calls can be chained, and it takes numbers as well as
    // strings.
    text.attribute("w:val", value).attribute(QByteArray("w:count"), qint64(42));
    run.append(text);
    run.append(JXDocxElement("w:br"));
    // Half of a surrogate pair with no partner. It cannot be encoded and is expected back as the
    // replacement character U+FFFD, with the letters around it intact.
    JXDocxElement lone("w:t", QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y"));
    run.append(lone);

    // appendXML adds to what the array already holds, so the declaration stays at the front and
    // the whole forms one document.
    QByteArray out("<?xml version=\"1.0\"?>");
    run.appendXML(out);
    QXmlStreamReader reader(out);
    // The fragment does not declare the prefix w, which a reader that handles namespaces would
    // report as an error. With this off, names are taken as written.
    reader.setNamespaceProcessing(false);
    QStringList texts, values;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == QLatin1String("w:t")) {
            // The attributes have to be read first: readElementText moves the reader on to the end
            // tag. The second text has no such attribute and adds nothing to the values.
            if (reader.attributes().hasAttribute(QStringLiteral("w:val")))
                values << reader.attributes().value(QStringLiteral("w:val")).toString()
                       << reader.attributes().value(QStringLiteral("w:count")).toString();
            texts << reader.readElementText();
        }
    }
    // The loop also stops at the first error, so a document that breaks off must be told apart
    // from one read to its end.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << out.toStdString();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts.at(0), value);
    EXPECT_EQ(texts.at(1), QStringLiteral("x\uFFFDy"));
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values.at(0), value);
    EXPECT_EQ(values.at(1), QStringLiteral("42"));
    // An element with neither text nor children is written as a self-closed tag.
    EXPECT_TRUE(out.contains("<w:br/>"));
    EXPECT_EQ(out.count("</w:r>"), 1);
}
