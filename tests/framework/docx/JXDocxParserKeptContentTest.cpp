// The DOCX reader keeps every word and picture of packages made the way other programs write them: parts
// that bind the main namespace to another prefix, Strict Open XML packages, VML pictures (shapes, embedded objects,
// metafiles, a picture with a text-box caption), drop caps, cells inside content controls, moved text and headings of
// every level. Each package is written and zipped here; its text is read back word for word, its pictures byte for
// byte.
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "support/TemporaryFolder.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

namespace docxkeptcontenttest {

// The transitional form of the main namespace, the same address that commonNamespaces binds to w.
// It stands alone so that the prefix test can bind it to ns0, to wx or to no prefix, by filling it
// into declarations of its own.
const QString mainNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// The declarations readBody puts on the root of the document and styles parts. A prefix used in a
// test's markup has to be bound here, or the part is not well-formed XML with namespaces. wps also
// has to be bound because Requires="wps" in an alternate-content choice names the prefix itself.
const QString commonNamespaces
    = QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                     "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                     "xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                     "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
                     "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                     "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
                     "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"");

// read() adds this list to a package that brings none of its own. It names word/styles.xml even
// where a test writes no styles, so an override here does not mean that the part exists.
const QByteArray contentTypes = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"png\" ContentType=\"image/png\"/><Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>");

// Wraps markup in a root element and returns the part as UTF-8, matching its declaration. The
// content goes in as it is, so it must already be well-formed and escaped, with its prefixes bound
// in the namespaces argument.
QByteArray part(const QString& root, const QString& namespaces, const QString& content)
{
    // The three values are filled in by one arg() call, which scans the template once and leaves
    // markers inside the inserted values alone. Numbering content holding a level text of "%1."
    // therefore survives; chained calls would replace that marker with a later value.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<%1 %2>%3</%1>")
                .arg(root, namespaces, content))
        .toUtf8();
}

// A .rels part around finished Relationship elements. The Strict package uses it too: this root
// namespace stays the same there, and just the Type values inside differ.
QByteArray relationships(const QString& entries)
{
    return part(QStringLiteral("Relationships"),
        QStringLiteral("xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\""), entries);
}

QString imageRelationship(const QString& identifier, const QString& target)
{
    return QStringLiteral("<Relationship Id=\"%1\" "
                          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                          "Target=\"%2\"/>")
        .arg(identifier, target);
}

// Content is markup, usually the result of run(), not bare words. Properties are the children of
// w:pPr, which has to come first in the paragraph and is left out when there are none. With both
// empty the result is <w:p></w:p>, the blank paragraph several tests put between others.
QString paragraph(const QString& content, const QString& properties = {})
{
    return QStringLiteral("<w:p>%1%2</w:p>")
        .arg(properties.isEmpty() ? QString() : QStringLiteral("<w:pPr>%1</w:pPr>").arg(properties), content);
}

// A run with one text element. Without xml:space="preserve" the outer spaces of texts such as "See
// " or " and a link" could be dropped and words would join. The text is not escaped here, so an
// ampersand or a less-than sign must come as an entity.
QString run(const QString& text, const QString& properties = {})
{
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(properties.isEmpty() ? QString() : QStringLiteral("<w:rPr>%1</w:rPr>").arg(properties), text);
}

// A styles part's content with heading styles that carry their outline level, so a paragraph
// naming one gets its level through the style and not from its own properties. The names are in
// lower case ("heading 1"), while the program's styles in the heading test are written "Heading
// 1".
QString headingStyles()
{
    QString styles;
    // Outline levels count from 0 and style numbers from 1: Heading3 gets w:outlineLvl 2. The loop
    // ends at 6, and the heading test relies on Heading7 having no definition here.
    for (int level = 1; level <= 6; ++level)
        styles += QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Heading%1\"><w:name w:val=\"heading "
                                 "%1\"/><w:pPr><w:keepNext/><w:outlineLvl w:val=\"%2\"/></w:pPr><w:rPr><w:b/>"
                                 "</w:rPr></w:style>")
                      .arg(level)
                      .arg(level - 1);
    // The first arg() fills both %1 markers with the level and the second fills %2. The order is
    // harmless because a number brings no new marker into the string.
    return styles;
}

// Width and height are in pixels. The VML test gives its shape a quite different size, so a size
// taken from these pixels would not pass for the size in the markup.
QByteArray pngData(int width, int height)
{
    return testpictures::png(QSize(width, height), Qt::darkCyan);
}

// The smallest enhanced metafile: its header record (with the " EMF" signature) and the end-of-file record.
QByteArray emfData()
{
    // The header record takes bytes 0 to 107 and the end record bytes 108 to 127. The zero fill
    // matters: fields that are not written below, such as the bounds at 8 to 23, are meant to be
    // 0.
    QByteArray data(108 + 20, '\0');
    // Writes four bytes at an offset, low byte first whatever the machine's own order, as the
    // format wants. There is no range check, so with 128 bytes the offset may be 124 at most.
    const auto put = [&data](qsizetype at, quint32 value) { qToLittleEndian(value, data.data() + at); };
    put(0, 1); // EMR_HEADER
    // The header's own size, which is also where the next record starts. It has to agree with the
    // offset 108 used for the end record below.
    put(4, 108);
    put(24, 0);
    put(28, 0);
    // One inch is 25.4 mm, so 2540 hundredths. Left and top at 24 and 28 are 0, which makes right
    // and bottom the width and height.
    put(32, 2540); // the frame, in hundredths of a millimetre: one inch square
    put(36, 2540);
    // Four bytes replace four, so the array keeps its length and the offsets after it stay right.
    // The leading space belongs to the signature.
    data.replace(40, 4, " EMF");
    put(44, 0x10000);
    // The whole file's length, 128. Taking it from the array keeps this field right if the array
    // is made longer.
    put(48, quint32(data.size()));
    put(52, 2); // records
    put(56, 1); // handles
    // 1024 pixels over 320 mm and 768 over 240 mm both give 3.2 pixels per millimetre, so the
    // device has square pixels.
    put(72, 1024); // the device, in pixels
    put(76, 768);
    put(80, 320); // ... and in millimetres
    put(84, 240);
    put(108, 14); // EMR_EOF
    put(112, 20);
    // An end record repeats its own size in its last four bytes, here at 128 - 4 = 124. The zeros
    // at 116 and 120 say that it carries no palette.
    put(124, 20);
    return data;
}

// Serves both as what picturesIn() found and as what a test case expects, so the field order
// matters to the braced rows of the VML test.
struct PictureRead {
    QByteArray bytes;
    QString fileName;
    // In points, from the attachment's bounds and not from the pixels of the image.
    QSizeF shownSize;
    // Whether the attachment has an image to show. A metafile may have its bytes kept and still be
    // false here.
    bool drawable = false;
};

// Goes through the text character by character, so the list is in text order and can be compared
// with the expected pictures by index. Two neighbouring characters with pictures give two entries,
// even if the pictures are equal.
QList<PictureRead> picturesIn(const platform::AttributedString& text)
{
    QList<PictureRead> pictures;
    for (qsizetype index = 0; index < text.length(); ++index) {
        const auto attachment = platform::identityObject<platform::TextAttachment>(
            text.attribute(platform::AttachmentAttributeName, index));
        // Ordinary characters have no attachment and are passed over, so a text without pictures
        // gives an empty list.
        if (!attachment)
            continue;
        // A picture without a file wrapper is still listed, with empty bytes and name. The count
        // then stays right and the comparison of the bytes reports the failure, where using the
        // null wrapper would end the run.
        const auto& wrapper = attachment->fileWrapper();
        pictures.append({wrapper ? wrapper->regularFileContents() : QByteArray(),
            wrapper ? wrapper->preferredFilename() : QString(), attachment->bounds().size(),
            !attachment->image().isNull()});
    }
    return pictures;
}

} // namespace docxkeptcontenttest

// Builds a package from parts in memory, writes it to the test's temporary folder and reads it
// with a real parser. Tests call readBody() for a transitional document and read() where they need
// other namespaces or relationships. Both return the text, and m_parser keeps what else the last
// reading found.
class JXDocxParserKeptContentTest : public TemporaryFolderTest {
protected:
    // Reads a package of the given parts (with the content types added); the reader stays for its tables.
    platform::AttributedString read(
        QList<JXZipArchiveEntry> entries, const std::function<void(JXDocxParser&)>& setUp = {})
    {
        // A caller's own content types win, as in the Strict test; two entries of one name would
        // leave it open which counts. The added list goes in front, so it is the first entry of
        // the archive.
        if (std::none_of(entries.cbegin(), entries.cend(),
                [](const JXZipArchiveEntry& entry) { return entry.name == u"[Content_Types].xml"; }))
            entries.prepend({QStringLiteral("[Content_Types].xml"), docxkeptcontenttest::contentTypes});
        // A fixed time keeps the clock out of the package, so the entries alone decide what is
        // written.
        const std::optional<QByteArray> data
            = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
                entries, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr);
        // An EXPECT, since gtest's ASSERT macros return without a value and this method returns a
        // text. After a failure here it goes on with an empty file, and the reading below reports
        // its own failure.
        EXPECT_TRUE(data);
        // The counter goes up before each package, so the files are package-1.docx, package-2.docx
        // and so on, and a test that reads several does not overwrite an earlier one.
        const QString path
            = writeFile(QStringLiteral("package-%1.docx").arg(++m_packages), data.value_or(QByteArray()));
        // Replaces the reader of the previous call, so m_parser speaks for the latest package
        // only. A test that needs contentWidth must look at it before it reads another.
        m_parser = std::make_unique<JXDocxParser>(QUrl::fromLocalFile(path));
        // Has to run between construction and reading: the allowed paragraph styles set here
        // decide which attributes the reading puts on the text.
        if (setUp)
            setUp(*m_parser);
        platform::Error error;
        EXPECT_TRUE(m_parser->readWithError(&error)) << error.localizedDescription().toStdString();
        // Where the reader left no text the result is an empty one, so a test fails at its
        // comparison and does not dereference an empty optional.
        return m_parser->attributedString.value_or(platform::AttributedString());
    }

    // Packs body markup as word/document.xml under commonNamespaces, with a styles part when
    // styles are given and further parts as they come. It writes no _rels/.rels and no
    // relationship to the styles, so these packages also count on the reader finding both parts at
    // their usual paths. Pictures need their relationships passed in the last list of parts.
    platform::AttributedString readBody(const QString& body, const QString& styles = {},
        const QList<JXZipArchiveEntry>& more = {}, const std::function<void(JXDocxParser&)>& setUp = {})
    {
        QList<JXZipArchiveEntry> entries {{QStringLiteral("word/document.xml"),
            docxkeptcontenttest::part(QStringLiteral("w:document"), docxkeptcontenttest::commonNamespaces,
                QStringLiteral("<w:body>%1</w:body>").arg(body))}};
        // Empty styles mean no styles part at all, not a part with an empty root.
        if (!styles.isEmpty())
            entries.append({QStringLiteral("word/styles.xml"),
                docxkeptcontenttest::part(QStringLiteral("w:styles"), docxkeptcontenttest::commonNamespaces, styles)});
        entries.append(more);
        return read(entries, setUp);
    }

    // Outlives read() because contentWidth is kept in the reader and not in the returned text.
    // Null until the first read().
    std::unique_ptr<JXDocxParser> m_parser;
    int m_packages = 0;
};

// The main namespace bound to ns0 (as Python's ElementTree writes it), bound as the default namespace, and the
// usual w prefix bound to another namespace beside it: elements match by namespace and local name.
TEST_F(JXDocxParserKeptContentTest, PartsBindingOtherPrefixesAreReadByNamespace)
{
    using namespace docxkeptcontenttest;
    // Elements and attributes need separate prefixes because XML gives an unprefixed attribute no
    // namespace. The default-namespace case therefore writes <p> for elements but wx:val for
    // attributes, with both names bound to one address. The body column is extra markup placed
    // between the two real paragraphs.
    const struct {
        const char* name;
        QString declarations;
        QString elements; // the prefix of the main namespace's elements, with its colon
        QString attributes; // ... and of its attributes, which a default namespace does not reach
        QString body;
    } cases[] = {
        {"ns0", QStringLiteral("xmlns:ns0=\"%1\"").arg(mainNamespace), QStringLiteral("ns0:"), QStringLiteral("ns0:"),
            {}},
        {"default namespace", QStringLiteral("xmlns=\"%1\" xmlns:wx=\"%1\"").arg(mainNamespace), QString(),
            QStringLiteral("wx:"), {}},
        // Elements of another namespace under the w prefix are not the reader's paragraphs.
        {"w borrowed", QStringLiteral("xmlns:ns0=\"%1\" xmlns:w=\"urn:example:other\"").arg(mainNamespace),
            QStringLiteral("ns0:"), QStringLiteral("ns0:"),
            QStringLiteral("<w:p><w:r><w:t>not a paragraph</w:t></w:r></w:p>")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString p = testCase.elements;
        const QString a = testCase.attributes;
        // Gives <ns0:p> or plain <p>, depending on the case. The first paragraph has two runs,
        // "ref" and then a tab with " words", so its text is "ref\t words". The borrowed w:p that
        // follows in the last case may add neither words nor a paragraph break, which is why one
        // expected text serves the three cases.
        QString body = QStringLiteral("<%1p><%1pPr><%1pStyle %2val=\"Title\"/></%1pPr><%1r><%1t>ref</%1t></%1r>"
                                      "<%1r><%1tab/><%1t xml:space=\"preserve\"> words</%1t></%1r></%1p>")
                           .arg(p, a)
            + testCase.body
            + QStringLiteral("<%1p><%1r><%1t>last</%1t></%1r></%1p><%1sectPr><%1pgSz %2w=\"12240\" %2h=\"15840\"/>"
                             "<%1pgMar %2left=\"1440\" %2right=\"720\"/></%1sectPr>")
                  .arg(p, a);
        // The outline level stands in the style alone, so finding it on the paragraph shows that
        // the styles part was read and that its id was matched with w:pStyle.
        const QString styles = QStringLiteral("<%1style %2type=\"paragraph\" %2styleId=\"Title\"><%1name "
                                              "%2val=\"Title\"/><%1pPr><%1outlineLvl %2val=\"0\"/></%1pPr></%1style>")
                                   .arg(p, a);
        // The root's name takes the prefix as well, giving ns0:document or plain document. The
        // body is filled in together with the prefix by one arg() call.
        const platform::AttributedString text = read({{QStringLiteral("word/document.xml"),
                                                          part(p + QStringLiteral("document"), testCase.declarations,
                                                              QStringLiteral("<%1body>%2</%1body>").arg(p, body))},
            {QStringLiteral("word/styles.xml"), part(p + QStringLiteral("styles"), testCase.declarations, styles)}});
        EXPECT_EQ(text.string(), QStringLiteral("ref\t words\nlast"));
        // The styles part and the page's attributes are read by namespace too.
        EXPECT_EQ(text.attribute(JXDocxParagraphStyleAttributeName, 0).toString(), QStringLiteral("Title"));
        EXPECT_EQ(text.attribute(JXDocxParagraphOutlineLevelAttributeName, 0).toLongLong(), 0);
        // Page lengths here are twentieths of a point: 12240 is 612, 1440 is 72 and 720 is 36,
        // leaving 504. The margins differ so that counting one of them twice would show.
        EXPECT_DOUBLE_EQ(m_parser->contentWidth, 612 - 72 - 36);
    }
}

// A Strict Open XML package, as Word saves it: its own namespace URIs and relationship types, and lengths
// written with units. Lists, the table, the footnote, the link and every length come in as in a transitional one.
TEST_F(JXDocxParserKeptContentTest, StrictPackagesReadWhole)
{
    using namespace docxkeptcontenttest;
    // The common start of the Strict namespaces and of the relationship types, completed by a path
    // of its own in each place.
    const QString strict = QStringLiteral("http://purl.oclc.org/ooxml/");
    // Shared by the document, numbering and footnotes parts, so the conformance attribute stands
    // on each of the three roots.
    const QString namespaces = QStringLiteral("xmlns:w=\"%1wordprocessingml/main\" "
                                              "xmlns:r=\"%1officeDocument/relationships\" "
                                              "xmlns:wp=\"%1drawingml/wordprocessingDrawing\" "
                                              "xmlns:a=\"%1drawingml/main\" xmlns:pic=\"%1drawingml/picture\" "
                                              "xmlns:m=\"%1officeDocument/math\" w:conformance=\"strict\"")
                                   .arg(strict);
    // Filled in two steps: arg(1) takes the lowest marker, the numId, and the next arg() takes the
    // words. List 1 is the bulleted one and list 2 the numbered one.
    const QString item = QStringLiteral("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"%1\"/></w:numPr>"
                                        "</w:pPr><w:r><w:t>%2</w:t></w:r></w:p>");
    // The "%1" given to run() is a marker for later. It comes through run() and paragraph()
    // untouched because both fill their templates in one pass, and cell.arg() then puts the words
    // there. The width has a unit although its type says dxa; 108pt must come out as 108 points,
    // not as 108 twentieths.
    const QString cell = QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"108pt\" w:type=\"dxa\"/></w:tcPr>")
        + paragraph(run(QStringLiteral("%1"))) + QStringLiteral("</w:tc>");
    // The units are mixed on purpose of comparison: the grid's 108pt and 1.5in are the same width.
    // The last paragraph uses w:start and w:end for its indents, while the page margins use left
    // and right. The footnote reference stands directly after "A noted word", so the note belongs
    // to the text before it.
    const QString body = item.arg(1).arg(QStringLiteral("Bullet1")) + item.arg(1).arg(QStringLiteral("Bullet2"))
        + item.arg(2).arg(QStringLiteral("Number1")) + item.arg(2).arg(QStringLiteral("Number2"))
        + QStringLiteral("<w:tbl><w:tblGrid><w:gridCol w:w=\"108pt\"/><w:gridCol w:w=\"1.5in\"/></w:tblGrid><w:tr>")
        + cell.arg(QStringLiteral("Cellaa")) + cell.arg(QStringLiteral("Cellab")) + QStringLiteral("</w:tr><w:tr>")
        + cell.arg(QStringLiteral("Cellba")) + cell.arg(QStringLiteral("Cellbb")) + QStringLiteral("</w:tr></w:tbl>")
        + paragraph(run(QStringLiteral("A noted word")) + QStringLiteral("<w:r><w:footnoteReference w:id=\"1\"/></w:r>")
                + QStringLiteral("<w:hyperlink r:id=\"rIdLink\">") + run(QStringLiteral(" and a link"))
                + QStringLiteral("</w:hyperlink>"),
            QStringLiteral("<w:spacing w:before=\"6pt\" w:after=\"0.5cm\"/><w:ind w:start=\"1in\" w:end=\"36pt\"/>"))
        + QStringLiteral("<w:sectPr><w:pgSz w:w=\"612pt\" w:h=\"792pt\"/><w:pgMar w:left=\"72pt\" w:right=\"1in\"/>"
                         "</w:sectPr>");
    // Both markers are filled by one arg() call. With "decimal" and "%1." the second value keeps
    // its "%1", which the numbering part needs as the place of the item's number.
    const QString level = QStringLiteral("<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"%1\"/>"
                                         "<w:lvlText w:val=\"%2\"/><w:pPr><w:ind w:start=\"36pt\" w:hanging=\"18pt\"/>"
                                         "</w:pPr></w:lvl>");
    // The ids are shifted against each other: list 1 uses definition 0 and list 2 definition 1. A
    // reader that took a numId for a definition's id would number the bullets and find nothing for
    // list 2.
    const QString numbering = QStringLiteral("<w:abstractNum w:abstractNumId=\"0\">")
        + level.arg(QStringLiteral("bullet"), QStringLiteral("\u2022"))
        + QStringLiteral("</w:abstractNum><w:abstractNum w:abstractNumId=\"1\">")
        + level.arg(QStringLiteral("decimal"), QStringLiteral("%1."))
        + QStringLiteral("</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
                         "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>");
    const QString typePrefix = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");
    // The part's name and its type are separate markers because they differ for the document:
    // document.xml has the type ending in document.main.
    const QString override = QStringLiteral("<Override PartName=\"/word/%1.xml\" ContentType=\"%2%3+xml\"/>");
    const QByteArray types = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                                             "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">")
        + override.arg(QStringLiteral("document"), typePrefix, QStringLiteral("document.main"))
        + override.arg(QStringLiteral("numbering"), typePrefix, QStringLiteral("numbering"))
        + override.arg(QStringLiteral("footnotes"), typePrefix, QStringLiteral("footnotes"))
        + QStringLiteral("</Types>"))
                                 .toUtf8();
    // The fifth marker follows the closing quote directly, so a value for it must begin with a
    // space, as " TargetMode=\"External\"" does. The relationships inside the package pass an
    // empty string.
    const QString relationship = QStringLiteral("<Relationship Id=\"%1\" "
                                                "Type=\"%2officeDocument/relationships/%3\" Target=\"%4\"%5/>");
    // Unlike readBody(), this package is linked from end to end: _rels/.rels leads to the
    // document, whose own relationships lead to the numbering, the footnotes and the link. Since
    // it brings its content types, read() adds none.
    const platform::AttributedString text = read({{QStringLiteral("[Content_Types].xml"), types},
        {QStringLiteral("_rels/.rels"),
            relationships(relationship.arg(QStringLiteral("rId1"), strict, QStringLiteral("officeDocument"),
                QStringLiteral("word/document.xml"), QString()))},
        {QStringLiteral("word/document.xml"),
            part(QStringLiteral("w:document"), namespaces, QStringLiteral("<w:body>%1</w:body>").arg(body))},
        {QStringLiteral("word/_rels/document.xml.rels"),
            relationships(relationship.arg(QStringLiteral("rId1"), strict, QStringLiteral("numbering"),
                              QStringLiteral("numbering.xml"), QString())
                + relationship.arg(QStringLiteral("rId2"), strict, QStringLiteral("footnotes"),
                    QStringLiteral("footnotes.xml"), QString())
                + relationship.arg(QStringLiteral("rIdLink"), strict, QStringLiteral("hyperlink"),
                    QStringLiteral("https://example.com/strict"), QStringLiteral(" TargetMode=\"External\"")))},
        {QStringLiteral("word/numbering.xml"), part(QStringLiteral("w:numbering"), namespaces, numbering)},
        {QStringLiteral("word/footnotes.xml"),
            part(QStringLiteral("w:footnotes"), namespaces,
                QStringLiteral("<w:footnote w:id=\"1\">%1</w:footnote>")
                    .arg(paragraph(run(QStringLiteral("The note's text.")))))}});

    // An ASSERT, because the checks below look words up in this text and a missing word would give
    // position -1. List markers come in as text between tabs, a table cell is a paragraph of its
    // own, and the footnote reference adds no character.
    ASSERT_EQ(text.string().split(u'\n'),
        (QStringList {QStringLiteral("\t\u2022\tBullet1"), QStringLiteral("\t\u2022\tBullet2"),
            QStringLiteral("\t1.\tNumber1"), QStringLiteral("\t2.\tNumber2"), QStringLiteral("Cellaa"),
            QStringLiteral("Cellab"), QStringLiteral("Cellba"), QStringLiteral("Cellbb"),
            QStringLiteral("A noted word and a link")}));
    // Looks at the first place where the word stands, so the words passed in must not occur
    // earlier in the text as part of another.
    const auto styleAt = [&text](const QString& word) {
        return text.attribute(platform::ParagraphStyleAttributeName, text.string().indexOf(word))
            .value<platform::ParagraphStyle>();
    };
    // One item from each list. The head indent is the level's w:start of 36pt; the hanging 18pt
    // concerns the first line and must not be taken off here.
    for (const char* word : {"Bullet1", "Number2"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(styleAt(QLatin1String(word)).textLists().size(), 1);
        EXPECT_DOUBLE_EQ(styleAt(QLatin1String(word)).headIndent(), 36);
    }
    // The four cells are the two rows of one table, their widths read from points.
    std::shared_ptr<platform::TextTable> table;
    // Rows and columns count from 0. The first entry spells out std::tuple so that the braces
    // after it take that type. Cellab tests a step to the next column and Cellbb a step to the
    // next row as well.
    for (const auto& [word, row, column] : {std::tuple {"Cellaa", 0, 0}, {"Cellab", 0, 1}, {"Cellbb", 1, 1}}) {
        SCOPED_TRACE(word);
        const QList<std::shared_ptr<platform::TextBlock>> blocks = styleAt(QLatin1String(word)).textBlocks();
        ASSERT_EQ(blocks.size(), 1);
        const auto block = std::dynamic_pointer_cast<platform::TextTableBlock>(blocks.first());
        ASSERT_TRUE(block);
        EXPECT_EQ(block->startingRow(), row);
        EXPECT_EQ(block->startingColumn(), column);
        EXPECT_DOUBLE_EQ(block->contentWidth(), 108);
        // The first cell sets the table and the later ones are compared with it by pointer. An
        // equal but separate table for the second row would fail at Cellbb.
        if (!table)
            table = block->table();
        EXPECT_EQ(block->table(), table);
    }
    const platform::ParagraphStyle last = styleAt(QStringLiteral("A noted"));
    EXPECT_DOUBLE_EQ(last.paragraphSpacingBefore(), 6);
    // Half a centimetre is about 14.173 points. Rounded to whole twentieths it would be 283 / 20 =
    // 14.15, which is outside the tolerance, so the fraction has to survive.
    EXPECT_NEAR(last.paragraphSpacing(), 72 / 2.54 / 2, 0.01);
    EXPECT_DOUBLE_EQ(last.headIndent(), 72);
    // The tail indent is a position measured from the left margin: a content width of 468 less the
    // right indent of 36 gives 432.
    EXPECT_DOUBLE_EQ(last.tailIndent(), 612 - 72 - 72 - 36); // from the content width
    // The reference has no character in the text, so its note is looked for as an attribute of the
    // word in front of it.
    const qsizetype word = text.string().indexOf(QStringLiteral("word"));
    EXPECT_EQ(text.attribute(JXDocxLinkedFootnoteAttributeName, word).value<platform::AttributedString>().string(),
        QStringLiteral("The note's text."));
    EXPECT_EQ(text.attribute(platform::LinkAttributeName, text.string().indexOf(QStringLiteral("link"))).toUrl(),
        QUrl(QStringLiteral("https://example.com/strict")));
    EXPECT_DOUBLE_EQ(m_parser->contentWidth, 612 - 72 - 72);
}

// Lengths in a unit of their own (Strict Open XML writes them so; transitional files may too) or plain.
TEST_F(JXDocxParserKeptContentTest, LengthsWithUnitsAreReadInTheAttributesUnit)
{
    // The second column says how many of the attribute's units make a point: 20 for twentieths, 2
    // for half-points, 8 for eighths. A plain number is taken as it stands, while 72pt becomes 72
    // * 20 = 1440 and 6pc, at 12 points each, the same. An unknown unit, a unit without a number
    // and the words inf and nan, which number parsers may accept, give 0.
    const struct {
        const char* text;
        double unitsPerPoint;
        double expected;
    } cases[] = {{"1440", 20, 1440}, {" 72pt ", 20, 1440}, {"1in", 20, 1440}, {"2.54cm", 20, 1440},
        {"25.4mm", 20, 1440}, {"6pc", 20, 1440}, {"6pi", 20, 1440}, {"-18pt", 20, -360}, {"11pt", 2, 22},
        {"0.5PT", 8, 4}, {"12px", 20, 0}, {"pt", 20, 0}, {"", 20, 0}, {"abc", 20, 0}, {"inf", 20, 0}, {"nanpt", 20, 0}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_NEAR(
            JXDocxParser::measure(QString::fromLatin1(testCase.text), testCase.unitsPerPoint), testCase.expected, 1e-9);
    }
}

// VML pictures in their three forms: a VML rectangle in w:pict, an embedded object's preview (an enhanced
// metafile, kept with its bytes though it cannot be drawn here), and a picture whose caption stands in a text
// box behind an alternate-content choice.
TEST_F(JXDocxParserKeptContentTest, VMLPicturesAreKeptWithTheirBytesAndSize)
{
    using namespace docxkeptcontenttest;
    const QByteArray png = pngData(40, 30);
    const QByteArray emf = emfData();
    const QString rels = imageRelationship(QStringLiteral("rIdPng"), QStringLiteral("media/image4.png"))
        + imageRelationship(QStringLiteral("rIdEmf"), QStringLiteral("media/image1.emf"));
    // One set of parts for the three cases. A case that shows one picture still has the other in
    // its package, so a picture found without following its relationship could be the wrong one.
    const QList<JXZipArchiveEntry> media {{QStringLiteral("word/_rels/document.xml.rels"), relationships(rels)},
        {QStringLiteral("word/media/image4.png"), png}, {QStringLiteral("word/media/image1.emf"), emf}};

    // The style gives 126.25 by 187.35 points and the case expects 126 by 187: sizes from a VML
    // style come in as whole points.
    const QString rectangle = QStringLiteral(
        "<w:r><w:pict><v:rect id=\"shape_0\" stroked=\"f\" style=\"position:absolute;margin-left:164.15pt;"
        "width:126.25pt;height:187.35pt\"><v:imagedata r:id=\"rIdPng\" detectmouseclick=\"t\"/>"
        "<v:stroke color=\"#3465a4\"/></v:rect></w:pict></w:r>");
    // The picture hangs on the v:shape, not on the v:shapetype before it, which has no image data.
    // No relationship is written for rIdOle, so the preview has to come in although the embedded
    // object itself cannot be found.
    const QString object = QStringLiteral(
        "<w:r><w:object w:dxaOrig=\"9735\" w:dyaOrig=\"5850\"><v:shapetype id=\"_x0000_t75\" coordsize=\"21600,21600\" "
        "o:spt=\"75\"><v:stroke joinstyle=\"miter\"/></v:shapetype><v:shape id=\"_x0000_i1025\" type=\"#_x0000_t75\" "
        "style=\"width:488.1pt;height:293pt\" o:ole=\"\"><v:imagedata r:id=\"rIdEmf\" o:title=\"\"/></v:shape>"
        "<o:OLEObject Type=\"Embed\" ProgID=\"Visio.Drawing.11\" ShapeID=\"_x0000_i1025\" r:id=\"rIdOle\"/>"
        "</w:object></w:r>");
    // The same caption goes into the choice and into the fallback below. Reading both branches
    // would give it twice, and the expected text has it once.
    const QString caption = QStringLiteral("<w:txbxContent>") + paragraph(run(QStringLiteral("1 The caption.")))
        + QStringLiteral("</w:txbxContent>");
    // The picture's run comes first and the text box's run second, both in one paragraph. The
    // expected text therefore begins with the attachment character and has the caption on a line
    // of its own after it.
    const QString captioned
        = QStringLiteral(
              "<w:r><w:drawing><wp:anchor><wp:extent cx=\"2165350\" cy=\"854075\"/><a:graphic><a:graphicData>"
              "<pic:pic><pic:blipFill><a:blip r:embed=\"rIdEmf\"/></pic:blipFill></pic:pic></a:graphicData>"
              "</a:graphic></wp:anchor></w:drawing></w:r><w:r><mc:AlternateContent><mc:Choice "
              "Requires=\"wps\"><w:drawing><wps:wsp><wps:txbx>")
        + caption
        + QStringLiteral("</wps:txbx></wps:wsp></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shapetype "
                         "id=\"_x0000_t202\"/><v:shape id=\"Textfeld 2\" type=\"#_x0000_t202\" "
                         "style=\"width:198.3pt;height:.05pt\"><v:textbox>")
        + caption + QStringLiteral("</v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r>");

    // The sizes show two rules. Those from VML styles are whole points (488.1 becomes 488), while
    // the drawing's extents keep their fraction: with 12700 units to a point, 2165350 gives 170.5
    // and 854075 gives 67.25. The metafile rows expect drawable to be false with the bytes still
    // complete.
    const struct {
        const char* name;
        QString body;
        QString text;
        QList<PictureRead> pictures;
    } cases[] = {
        {"rectangle", paragraph(run(QStringLiteral("It should follow below:"))) + paragraph(rectangle),
            QStringLiteral("It should follow below:\n") + QChar(platform::AttachmentCharacter),
            {{png, QStringLiteral("image4.png"), QSizeF(126, 187), true}}},
        {"object", paragraph(run(QStringLiteral("Test with object as image:"))) + paragraph(object),
            QStringLiteral("Test with object as image:\n") + QChar(platform::AttachmentCharacter),
            {{emf, QStringLiteral("image1.emf"), QSizeF(488, 293), false}}},
        {"caption in a text box", paragraph(captioned),
            QString(QChar(platform::AttachmentCharacter)) + QStringLiteral("\n1 The caption."),
            {{emf, QStringLiteral("image1.emf"), QSizeF(2165350 / 12700.0, 854075 / 12700.0), false}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const platform::AttributedString text = readBody(testCase.body, {}, media);
        EXPECT_EQ(text.string(), testCase.text);
        const QList<PictureRead> pictures = picturesIn(text);
        // Must stop here on a difference, since the loop below uses one index for both lists.
        ASSERT_EQ(pictures.size(), testCase.pictures.size());
        for (qsizetype index = 0; index < pictures.size(); ++index) {
            EXPECT_EQ(pictures.at(index).bytes, testCase.pictures.at(index).bytes);
            EXPECT_EQ(pictures.at(index).fileName, testCase.pictures.at(index).fileName);
            EXPECT_NEAR(pictures.at(index).shownSize.width(), testCase.pictures.at(index).shownSize.width(), 0.01);
            EXPECT_NEAR(pictures.at(index).shownSize.height(), testCase.pictures.at(index).shownSize.height(), 0.01);
            EXPECT_EQ(pictures.at(index).drawable, testCase.pictures.at(index).drawable);
        }
    }

    // Bytes that only claim to be a picture still read nothing.
    const platform::AttributedString broken = readBody(paragraph(rectangle), {},
        {{QStringLiteral("word/_rels/document.xml.rels"), relationships(rels)},
            {QStringLiteral("word/media/image4.png"), QByteArrayLiteral("\x89PNG but no picture")}});
    // The relationship and the part exist, but these bytes cannot be decoded as a picture, so no
    // attachment character may stand in the text; a single space is left in its place. The
    // metafile above differs: it cannot be drawn either, yet it is kept.
    EXPECT_EQ(broken.string(), QStringLiteral(" "));
}

// A drop cap's frame holds the first letter of the paragraph after it: the two are one paragraph, one word,
// with the letter's own size and the paragraph's alignment. A frame that is no drop cap stays a paragraph.
TEST_F(JXDocxParserKeptContentTest, DropCapsJoinTheParagraphTheyOpen)
{
    using namespace docxkeptcontenttest;
    // The marker takes the kind of frame: drop, margin or none. The keep-with-next setting and the
    // exact line height belong to the frame's own paragraph, and the checks below see to it that
    // neither outlives the joining.
    const QString frame = QStringLiteral("<w:keepNext/><w:framePr w:dropCap=\"%1\" w:lines=\"3\" w:wrap=\"around\" "
                                         "w:vAnchor=\"text\" w:hAnchor=\"text\"/><w:spacing w:line=\"844\" "
                                         "w:lineRule=\"exact\"/>");
    // Font sizes are in half-points, so 112 is the 56 points expected at the end of the test.
    const QString letter = QStringLiteral("<w:sz w:val=\"112\"/><w:position w:val=\"-12\"/>");
    // Three frames, each followed by a paragraph. "D" and "rop cap." must join without a break or
    // a space, while "Framed", with the value none, keeps its paragraph break. The empty
    // paragraphs in between show that a joined paragraph still ends where its second part ends.
    const QString body = paragraph(run(QStringLiteral("D"), letter), frame.arg(QStringLiteral("drop")))
        + paragraph(run(QStringLiteral("rop cap.")), QStringLiteral("<w:jc w:val=\"center\"/>")) + paragraph({})
        + paragraph(run(QStringLiteral("Next paragraph."))) + paragraph({})
        + paragraph(run(QStringLiteral("D"), letter), frame.arg(QStringLiteral("margin")))
        + paragraph(run(QStringLiteral("rop cap in margin."))) + paragraph({})
        + paragraph(run(QStringLiteral("Framed")), frame.arg(QStringLiteral("none")))
        + paragraph(run(QStringLiteral("Drop cap (not really).")));
    const platform::AttributedString text = readBody(body);
    EXPECT_EQ(text.string(),
        QStringLiteral("Drop cap.\n\nNext paragraph.\n\nDrop cap in margin.\n\nFramed\nDrop cap (not really)."));
    // Index 0 is the letter from the frame and index 1 the first letter of the following
    // paragraph, so comparing the two shows whether they share one paragraph's settings.
    const auto styleAt = [&text](qsizetype index) {
        return text.attribute(platform::ParagraphStyleAttributeName, index).value<platform::ParagraphStyle>();
    };
    EXPECT_EQ(styleAt(0).alignment(), platform::TextAlignment::Center);
    // The frame asks for an exact line height of 844 twentieths, 42.2 points. If the letter kept
    // it, the two characters of one paragraph would disagree.
    EXPECT_EQ(styleAt(0).maximumLineHeight(), styleAt(1).maximumLineHeight());
    EXPECT_FALSE(text.attribute(JXKeepWithNextAttributeName, 0).isValid());
    EXPECT_DOUBLE_EQ(text.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 56);
    // The second run states no size, so it has to fall back to the ordinary one and not take over
    // the letter's 56 points.
    EXPECT_LT(text.attribute(platform::FontAttributeName, 1).value<QFont>().pointSizeF(), 56);
}

// Content controls around a cell (a drop-down list) or a row keep their cells in the table; custom XML too.
TEST_F(JXDocxParserKeptContentTest, CellsInsideContentControlsStayInTheirTable)
{
    using namespace docxkeptcontenttest;
    // The return type is written out so that the result is a finished QString even in a build
    // where + gives a QStringBuilder, which refers to its operands; the paragraph built here is
    // gone when the lambda returns.
    const auto cell = [](const QString& words) -> QString {
        return QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"1510\" w:type=\"dxa\"/></w:tcPr>") + paragraph(run(words))
            + QStringLiteral("</w:tc>");
    };
    // Wraps one cell or a whole row, since a content control may stand at either level. The list
    // item's display text is a property and must not come in; only what is inside w:sdtContent is
    // text.
    const auto control = [](const QString& content) -> QString {
        return QStringLiteral("<w:sdt><w:sdtPr><w:alias w:val=\"Content Type\"/><w:dropDownList><w:listItem "
                              "w:displayText=\"Body copy\" w:value=\"Body copy\"/></w:dropDownList></w:sdtPr>"
                              "<w:sdtContent>")
            + content + QStringLiteral("</w:sdtContent></w:sdt>");
    };
    // The first row has a control around its middle cell. The second row stands in a control as a
    // whole and has its third cell inside a custom XML element. Both rows must still come out with
    // three columns.
    const QString table = QStringLiteral("<w:tbl><w:tblGrid><w:gridCol w:w=\"1510\"/><w:gridCol w:w=\"1510\"/>"
                                         "<w:gridCol w:w=\"3822\"/></w:tblGrid><w:tr>")
        + cell(QStringLiteral("col1 content")) + control(cell(QStringLiteral("Body copy")))
        + cell(QStringLiteral("col3 content")) + QStringLiteral("</w:tr>")
        + control(QStringLiteral("<w:tr>") + cell(QStringLiteral("row two")) + cell(QStringLiteral("in a control"))
            + QStringLiteral("<w:customXml w:element=\"x\">") + cell(QStringLiteral("custom"))
            + QStringLiteral("</w:customXml></w:tr>"))
        + QStringLiteral("</w:tbl>");
    // Cells are paragraphs, so each ends in a newline. The empty paragraph after the table adds
    // one more, which gives the two at the end of the expected text.
    const platform::AttributedString text = readBody(table + paragraph({}));
    EXPECT_EQ(
        text.string(), QStringLiteral("col1 content\nBody copy\ncol3 content\nrow two\nin a control\ncustom\n\n"));
    // The neighbours are listed as well as the wrapped cells: if "Body copy" were lost or put
    // outside the table, "col3 content" would move from column 2 to column 1.
    const struct {
        const char* words;
        qsizetype row, column;
    } places[] = {{"col1 content", 0, 0}, {"Body copy", 0, 1}, {"col3 content", 0, 2}, {"row two", 1, 0},
        {"in a control", 1, 1}, {"custom", 1, 2}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.words);
        const platform::ParagraphStyle style
            = text.attribute(platform::ParagraphStyleAttributeName, text.string().indexOf(QLatin1String(place.words)))
                  .value<platform::ParagraphStyle>();
        ASSERT_FALSE(style.textBlocks().isEmpty());
        const auto block = std::dynamic_pointer_cast<platform::TextTableBlock>(style.textBlocks().first());
        ASSERT_TRUE(block);
        EXPECT_EQ(block->startingRow(), place.row);
        EXPECT_EQ(block->startingColumn(), place.column);
    }
}

// With changes accepted, moved text stands at its new place (w:moveTo, between its range marks) once; its old
// place (w:moveFrom) is left out like a deletion.
TEST_F(JXDocxParserKeptContentTest, MovedTextIsReadAtItsNewPlaceOnly)
{
    using namespace docxkeptcontenttest;
    // The author and date shared by the range starts and the moves themselves. The range ends
    // carry just an id, which pairs them with their start.
    const QString revision = QStringLiteral("w:author=\"An Editor\" w:date=\"2016-04-16T08:20:00Z\"");
    // The marks stand in paragraphs of their own, except the last range end, which lies directly
    // in the body between two paragraphs and so must not produce a line.
    const QString body = paragraph(run(QStringLiteral("Here is some text.")))
        + paragraph(QStringLiteral("<w:moveToRangeStart w:id=\"0\" %1 w:name=\"move1\"/>").arg(revision))
        + paragraph(QStringLiteral("<w:moveTo w:id=\"1\" %1>").arg(revision)
            + run(QStringLiteral("Here is the text to be moved.")) + QStringLiteral("</w:moveTo>"))
        + paragraph(QStringLiteral("<w:moveToRangeEnd w:id=\"0\"/>"))
        + paragraph(run(QStringLiteral("Here is some more text.")))
        + paragraph(QStringLiteral("<w:moveFromRangeStart w:id=\"3\" %1 w:name=\"move1\"/>").arg(revision))
        + paragraph(QStringLiteral("<w:moveFrom w:id=\"4\" %1>").arg(revision)
            + run(QStringLiteral("Here is the text to be moved.")) + QStringLiteral("</w:moveFrom>"))
        + QStringLiteral("<w:moveFromRangeEnd w:id=\"3\"/>") + paragraph(run(QStringLiteral("End.")));
    const platform::AttributedString text = readBody(body);
    // Paragraphs that hold only a mark stay as empty lines. At the old place there are two of
    // them, the range start and the emptied move, hence three newlines before "End." where the
    // others have two.
    EXPECT_EQ(text.string(),
        QStringLiteral("Here is some text.\n\nHere is the text to be moved.\n\nHere is some more text.\n\n\nEnd."));
}

// Headings of levels 1 to 6: the outline level of the style (or of the paragraph itself) reaches every one, as
// the attribute and as the heading level of its paragraph style; the style attribute only where the program has a
// style of that name.
TEST_F(JXDocxParserKeptContentTest, EveryHeadingLevelReachesTheOutlineLevel)
{
    using namespace docxkeptcontenttest;
    QString body;
    const QStringList headings {QStringLiteral("A Test of Headers"), QStringLiteral("Second Level"),
        QStringLiteral("Third level"), QStringLiteral("Fourth level"), QStringLiteral("Fifth level"),
        QStringLiteral("Sixth level")};
    // The index counts from 0 like the outline levels, so the style's number is one more. A plain
    // paragraph after each heading gives a level the chance to leak into text that has none.
    for (qsizetype level = 0; level < headings.size(); ++level)
        body += paragraph(run(headings.at(level)), QStringLiteral("<w:pStyle w:val=\"Heading%1\"/>").arg(level + 1))
            + paragraph(run(QStringLiteral("Some plain text.")));
    // The first has its level in its own properties and no style; the second names a style that
    // headingStyles() does not define. They cover a level without a style and a style without a
    // level.
    body += paragraph(run(QStringLiteral("Own level")), QStringLiteral("<w:outlineLvl w:val=\"4\"/>"))
        + paragraph(run(QStringLiteral("Seventh level")), QStringLiteral("<w:pStyle w:val=\"Heading7\"/>"));
    // The program's styles, with identifiers unlike the package's so that the source of a value is
    // plain. The names match "heading 1" and "heading 2" but for the capital letter, and levels 3
    // to 6 are left without a partner.
    const QVariantList allowed {QVariantMap {{JXDocxStyleName, QStringLiteral("Heading 1")},
                                    {JXDocxAllowedStyleIdentifier, QStringLiteral("id-1")}},
        QVariantMap {
            {JXDocxStyleName, QStringLiteral("Heading 2")}, {JXDocxAllowedStyleIdentifier, QStringLiteral("id-2")}}};
    for (const bool withProgramStyles : {false, true}) {
        SCOPED_TRACE(withProgramStyles ? "the program's styles" : "the package's styles");
        // The callback runs inside read(), before the parsing. In the first round it returns early
        // and leaves the reader with its defaults, so the same package is read under both
        // settings.
        const platform::AttributedString text = readBody(body, headingStyles(), {}, [&](JXDocxParser& parser) {
            if (!withProgramStyles)
                return;
            parser.hasAllowedParagraphStyles = true;
            parser.allowedParagraphStyleNamesAndIDs = allowed;
        });
        // The header level counts from 1 and uses 0 for text that is no heading, while the outline
        // level counts from 0. A first-level heading therefore has 1 here and 0 in the attribute.
        const auto headerLevelAt = [&text](qsizetype index) {
            return text.attribute(platform::ParagraphStyleAttributeName, index)
                .value<platform::ParagraphStyle>()
                .headerLevel();
        };
        for (qsizetype level = 0; level < headings.size(); ++level) {
            SCOPED_TRACE(headings.at(level).toStdString());
            const qsizetype at = text.string().indexOf(headings.at(level));
            ASSERT_GE(at, 0);
            EXPECT_EQ(text.attribute(JXDocxParagraphOutlineLevelAttributeName, at).toLongLong(), level);
            EXPECT_EQ(headerLevelAt(at), level + 1);
            const QVariant style = text.attribute(JXDocxParagraphStyleAttributeName, at);
            // Three outcomes. Without program styles the package's own id comes through, such as
            // Heading3. With them, levels 1 and 2 get the program's identifier, and the rest get
            // no style attribute, though their outline level has been checked above just the same.
            if (!withProgramStyles)
                EXPECT_EQ(style.toString(), QStringLiteral("Heading%1").arg(level + 1));
            else if (level < 2)
                EXPECT_EQ(style.toString(), QStringLiteral("id-%1").arg(level + 1));
            else
                EXPECT_FALSE(style.isValid());
        }
        EXPECT_EQ(headerLevelAt(text.string().indexOf(u"Own level")), 5);
        EXPECT_EQ(headerLevelAt(text.string().indexOf(u"Some plain")), 0);
        EXPECT_EQ(
            text.attribute(JXDocxParagraphOutlineLevelAttributeName, text.string().indexOf(u"Own level")).toLongLong(),
            4);
        // The style is unknown to the package and to the program, so neither attribute may appear
        // in either round. The check for the outline level uses isValid() because a missing value
        // would convert to 0, which is the number of the first level.
        const qsizetype seventh = text.string().indexOf(u"Seventh level");
        EXPECT_FALSE(text.attribute(JXDocxParagraphOutlineLevelAttributeName, seventh).isValid());
        EXPECT_FALSE(
            text.attribute(JXDocxParagraphOutlineLevelAttributeName, text.string().indexOf(u"Some plain")).isValid());
        EXPECT_FALSE(text.attribute(JXDocxParagraphStyleAttributeName, seventh).isValid());
    }
}

// A simple field shows the result stored in the file (a cross-reference, a date, a merge field, a page number),
// a HYPERLINK one links it; ruby keeps its base text and leaves the small reading out; a symbol code among the
// control characters yields nothing.
TEST_F(JXDocxParserKeptContentTest, SimpleFieldResultsAndRubyBaseTextComeIn)
{
    using namespace docxkeptcontenttest;
    // The reading is passed as plain words and becomes a run here, while the base is passed as
    // finished runs, so that a case can have a base of two runs with different formatting.
    const auto ruby = [](const QString& reading, const QString& base) {
        return QStringLiteral("<w:r><w:ruby><w:rubyPr><w:rubyAlign w:val=\"center\"/><w:hps w:val=\"10\"/>"
                              "<w:lid w:val=\"ja-JP\"/></w:rubyPr><w:rt>%1</w:rt><w:rubyBase>%2</w:rubyBase>"
                              "</w:ruby></w:r>")
            .arg(run(reading), base);
    };
    // An empty link means that the case makes no check of links. Quotes within a field's
    // instruction are written as entities because the instruction is itself an XML attribute. In
    // the symbol case F001 is code 1 shifted into the private range symbol fonts use, and 0003 is
    // a control code as it stands, so nothing may come between "a" and "b".
    const struct {
        const char* name;
        QString content;
        QString expected;
        QString link;
    } cases[] = {
        {"cross-reference",
            run(QStringLiteral("See ")) + QStringLiteral("<w:fldSimple w:instr=\" REF _Ref1 \\h \">")
                + run(QStringLiteral("Chapter 3")) + QStringLiteral("</w:fldSimple>") + run(QStringLiteral(".")),
            QStringLiteral("See Chapter 3."), {}},
        {"date",
            QStringLiteral("<w:fldSimple w:instr=\" DATE \\@ &quot;d MMMM yyyy&quot; \">")
                + run(QStringLiteral("3 January 2027")) + QStringLiteral("</w:fldSimple>"),
            QStringLiteral("3 January 2027"), {}},
        {"merge field in two runs",
            QStringLiteral("<w:fldSimple w:instr=\" MERGEFIELD Name \">") + run(QStringLiteral("\u00abName"))
                + run(QStringLiteral("\u00bb"), QStringLiteral("<w:b/>")) + QStringLiteral("</w:fldSimple>"),
            QStringLiteral("\u00abName\u00bb"), {}},
        {"field inside an inserted revision",
            QStringLiteral("<w:ins w:id=\"1\" w:author=\"A\"><w:fldSimple w:instr=\"PAGE\">") + run(QStringLiteral("7"))
                + QStringLiteral("</w:fldSimple></w:ins>"),
            QStringLiteral("7"), {}},
        {"hyperlink field",
            QStringLiteral(
                "<w:fldSimple w:instr=\" HYPERLINK &quot;https://example.org/a&quot; \\o &quot;tip&quot; \">")
                + run(QStringLiteral("the site")) + QStringLiteral("</w:fldSimple>"),
            QStringLiteral("the site"), QStringLiteral("https://example.org/a")},
        {"ruby",
            run(QStringLiteral("Read "))
                + ruby(QStringLiteral("\u304b\u3093\u3058"), run(QStringLiteral("\u6f22\u5b57")))
                + run(QStringLiteral(" aloud.")),
            QStringLiteral("Read \u6f22\u5b57 aloud."), {}},
        {"ruby base of two runs",
            ruby(QStringLiteral("\u3068\u3046\u304d\u3087\u3046"),
                run(QStringLiteral("\u6771")) + run(QStringLiteral("\u4eac"), QStringLiteral("<w:i/>"))),
            QStringLiteral("\u6771\u4eac"), {}},
        {"symbol among the control characters",
            run(QStringLiteral("a"))
                + QStringLiteral("<w:r><w:sym w:font=\"Arial\" w:char=\"F001\"/>"
                                 "<w:sym w:font=\"Arial\" w:char=\"0003\"/></w:r>")
                + run(QStringLiteral("b")),
            QStringLiteral("ab"), {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const platform::AttributedString text = readBody(paragraph(testCase.content));
        EXPECT_EQ(text.string(), testCase.expected);
        if (!testCase.link.isEmpty()) {
            // The first and the last character are checked, so a case with a link must have
            // nothing outside the field.
            EXPECT_EQ(text.attribute(platform::LinkAttributeName, 0).toUrl(), QUrl(testCase.link));
            EXPECT_EQ(text.attribute(platform::LinkAttributeName, text.length() - 1).toUrl(), QUrl(testCase.link));
        }
    }
}
