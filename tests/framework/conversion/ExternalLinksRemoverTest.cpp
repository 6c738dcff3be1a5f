// The copy of a received document that the office converter reads: RTF fields that read files, ODF and
// OOXML parts that link pictures, Word 97 field instructions. What reads a file goes or leads nowhere; what
// the document holds itself (its own pictures, hyperlinks, other fields, escaped text) stays as it was.
#include "framework/conversion/JXExternalLinksRemover.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Compares the complete output, so each case also shows that the bytes around the changed field
// stay exactly as they were.
TEST(ExternalLinksRemover, RTFFieldsThatReadFilesGo)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        QByteArray expected;
    };
    // A picture field is replaced as a whole, stored result included, by a mark that names its
    // target. Included text and linked objects keep only their result group. In the split
    // instruction the field doubles each backslash of the path and RTF escapes each of those
    // again, so both the input and the mark hold four. The four bytes after \bin4 are data, so
    // their braces must not count as groups.
    const QList<Case> cases {
        {"picture field: the mark",
            "{\\rtf1 A {\\field{\\*\\fldinst INCLUDEPICTURE \"file:///etc/x.png\" \\\\d}{\\fldrslt y}} B}",
            "{\\rtf1 A [Linked picture: file:///etc/x.png] B}"},
        {"instruction split into groups, lower case",
            "{\\rtf1 {\\field{\\*\\fldinst {\\rtlch includepicture }{\"C:\\\\\\\\pics\\\\\\\\a.png\"}}{\\fldrslt y}}}",
            "{\\rtf1 [Linked picture: C:\\\\\\\\pics\\\\\\\\a.png]}"},
        {"included text: its stored result",
            "{\\rtf1 {\\field{\\*\\fldinst INCLUDETEXT \"/etc/passwd\"}{\\fldrslt kept}}}",
            "{\\rtf1 {\\fldrslt kept}}"},
        {"linked object: its stored result",
            "{\\rtf1 {\\object\\objautlink\\objw10{\\*\\objclass Word}{\\*\\objdata 0102}{\\result {\\pict 00}}} end}",
            "{\\rtf1 {\\result {\\pict 00}} end}"},
        {"hyperlinks and page numbers stay",
            "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"file:///etc/x\"}{\\fldrslt l}}{\\field{\\*\\fldinst "
            "PAGE}{\\fldrslt 1}}}",
            "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"file:///etc/x\"}{\\fldrslt l}}{\\field{\\*\\fldinst "
            "PAGE}{\\fldrslt "
            "1}}}"},
        {"the words as text stay", "{\\rtf1 INCLUDEPICTURE \\{\\field\\} \"x\"}",
            "{\\rtf1 INCLUDEPICTURE \\{\\field\\} \"x\"}"},
        {"binary data is skipped", "{\\rtf1 {\\pict\\bin4 {}}}{\\field{\\*\\fldinst IMPORT a.wmf}{\\fldrslt}}}",
            "{\\rtf1 {\\pict\\bin4 {}}}[Linked picture: a.wmf]}"},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(JXExternalLinksRemover::RTFWithoutExternalLinks(sample.rtf), sample.expected);
    }
}

TEST(ExternalLinksRemover, OpenDocumentPicturesOutsideBecomeMarksAndOwnPicturesStay)
{
    // Three pictures cover an absolute file address, a name inside the package and a relative path
    // that climbs out of it. The hyperlink and the section source both point at files too, but
    // only the section source would be read when the document is loaded.
    const QByteArray xml
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
          "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
          "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
          "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
          "xmlns:xlink=\"http://www.w3.org/1999/xlink\">"
          "<office:body><office:text><text:p>A <draw:frame><draw:image "
          "xlink:href=\"file:///etc/a%20b.png\"/></draw:frame> "
          "<draw:frame><draw:image xlink:href=\"Pictures/own.png\"/></draw:frame> <draw:frame><draw:image "
          "xlink:href=\"../../up.png\"/></draw:frame> <text:a xlink:href=\"file:///etc/kept\">link</text:a></text:p>"
          "<text:section><text:section-source xlink:href=\"/etc/passwd\"/></text:section></office:text></office:body>"
          "</office:document-content>";
    const std::optional<QByteArray> rewritten = JXExternalLinksRemover::XMLPartWithoutExternalLinks(xml);
    ASSERT_TRUE(rewritten);
    const QString text = QString::fromUtf8(*rewritten);
    // The mark shows the decoded path, so %20 in the link is a space here.
    EXPECT_TRUE(text.contains(QStringLiteral("<text:span>[Linked picture: file:///etc/a b.png]</text:span>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<text:span>[Linked picture: ../../up.png]</text:span>")));
    EXPECT_TRUE(text.contains(QStringLiteral("xlink:href=\"Pictures/own.png\"")));
    // A hyperlink is followed only when a reader clicks it, so it has to stay unchanged.
    EXPECT_TRUE(text.contains(QStringLiteral("<text:a xlink:href=\"file:///etc/kept\">link</text:a>")));
    EXPECT_FALSE(text.contains(QStringLiteral("/etc/passwd")));
    // The mark itself contains etc/a, so the path alone proves nothing. What must not be there as
    // well is an image element that still links to a file.
    EXPECT_FALSE(
        text.contains(QStringLiteral("etc/a")) && text.contains(QStringLiteral("<draw:image xlink:href=\"file")));
    // Malformed XML gives no result instead of the unchanged input, so a caller can tell that
    // nothing was rewritten.
    EXPECT_FALSE(JXExternalLinksRemover::XMLPartWithoutExternalLinks("not <xml"));
}

TEST(ExternalLinksRemover, OOXMLPicturesOutsideBecomeMarksAndExternalTargetsLeadNowhere)
{
    // The relationships part holds the targets and the document part refers to them by Id. An
    // outside picture, an outside hyperlink and a picture of the package show that the mode
    // External alone does not decide: the type counts too.
    const QByteArray relationships
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rPic\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
          "Target=\"file:///etc/pic.png\" TargetMode=\"External\"/>"
          "<Relationship Id=\"rWeb\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
          "Target=\"https://example.org/\" TargetMode=\"External\"/>"
          "<Relationship Id=\"rOwn\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
          "Target=\"media/own.png\"/></Relationships>";
    const std::optional<QByteArray> rels = JXExternalLinksRemover::XMLPartWithoutExternalLinks(relationships);
    ASSERT_TRUE(rels);
    const QString relsText = QString::fromUtf8(*rels);
    EXPECT_FALSE(relsText.contains(QStringLiteral("/etc/pic.png"))) << relsText.toStdString();
    // This target is External as well, but it belongs to a hyperlink and must survive.
    EXPECT_TRUE(relsText.contains(QStringLiteral("https://example.org/")));
    EXPECT_TRUE(relsText.contains(QStringLiteral("media/own.png")));

    // Each run is a different way to reach a file: a blip that is only linked, one with both an
    // embedded and a linked picture, a VML picture with a network path, a simple field, an
    // instruction in a run of its own, and a shape fill. The PAGE field between them must stay.
    const QByteArray document
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document "
          "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
          "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" xmlns:v=\"urn:schemas-microsoft-com:vml\">"
          "<w:body><w:p><w:r><w:drawing><a:blip r:link=\"rPic\"/></w:drawing></w:r>"
          "<w:r><w:drawing><a:blip r:embed=\"rOwn\" r:link=\"rPic\"/></w:drawing></w:r>"
          "<w:r><w:pict><v:imagedata o:href=\"\\\\server\\share\\p.png\" xmlns:o=\"urn:o\"/></w:pict></w:r>"
          "<w:fldSimple w:instr=\" INCLUDEPICTURE &quot;/etc/x.png&quot; \"><w:r><w:t>cached</w:t></w:r></w:fldSimple>"
          "<w:r><w:instrText> INCLUDETEXT \"/etc/passwd\" </w:instrText></w:r>"
          "<w:r><w:instrText> PAGE </w:instrText></w:r><w:r><w:pict><v:shape><v:fill src=\"file:///etc/fill.png\"/>"
          "</v:shape></w:pict></w:r></w:p></w:body></w:document>";
    const std::optional<QByteArray> part = JXExternalLinksRemover::XMLPartWithoutExternalLinks(document);
    ASSERT_TRUE(part);
    const QString text = QString::fromUtf8(*part);
    // Without its relationships the part names no target: the mark shows what it can.
    EXPECT_EQ(text.count(QStringLiteral("<w:t>[Linked picture]</w:t>")), 1) << text.toStdString();
    // The blip with an embedded picture loses only its link and gets no mark, since its own
    // picture can still be shown. The rewritten part closes the empty element with an end tag, and
    // this comparison relies on that form.
    EXPECT_TRUE(text.contains(QStringLiteral("<a:blip r:embed=\"rOwn\"></a:blip>")))
        << text.toStdString() << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<w:t>[Linked picture: \\\\server\\share\\p.png]</w:t>")));
    // The simple field goes together with its cached text, and an ordinary run with the mark takes
    // its place.
    EXPECT_TRUE(text.contains(QStringLiteral("<w:r><w:t>[Linked picture: /etc/x.png]</w:t></w:r>")));
    EXPECT_FALSE(text.contains(QStringLiteral("/etc/passwd")));
    EXPECT_TRUE(text.contains(QStringLiteral("<w:instrText> PAGE </w:instrText>")));
    // The fill is removed without a mark: its path must not appear at all, and the count above
    // allows only one mark without a name.
    EXPECT_FALSE(text.contains(QStringLiteral("fill.png"))) << text.toStdString();
}

// Builds a small stand-alone byte sequence in which the same path appears as a field instruction,
// as a length-prefixed name and as plain body text. The first two must be blanked and the last
// left alone.
TEST(ExternalLinksRemover, Word97FieldsAndPictureNamesAreBlankedInPlace)
{
    // Gives the bytes of the UTF-16 text, two for each unit, in the byte order of the machine. The
    // length has to be passed because every ASCII letter brings a zero byte that would otherwise
    // end the data. The bytes are copied, so the temporary string may go.
    const auto wide
        = [](const QString& text) { return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2); };
    const QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // 0x13 opens a field, 0x14 separates the instruction from the result and 0x15 closes it.
    const QByteArray linkedPicture = wide(QStringLiteral("\x13 INCLUDEPICTURE \"file:///etc/x.png\" \\d\x14\x01\x15"));
    // The literal is split because a hex escape takes in all the hex digits that follow: \x14
    // directly before 1 would be read as \x141.
    const QByteArray page = wide(QStringLiteral("\x13 PAGE \x14"
                                                "1\x15"));
    // The same kind of field with one byte per character, since both widths have to be recognised.
    const QByteArray narrow = "\x13 INCLUDETEXT \"/etc/passwd\"\x14kept\x15";
    const QByteArray name = QByteArray(1, char(17)) + "file:///etc/x.png";
    const QByteArray body = wide(QStringLiteral("See file:///etc/x.png in the text."));
    const QByteArray document = header + linkedPicture + page + narrow + name + body;
    const QByteArray rewritten = JXExternalLinksRemover::compoundDocumentWithoutExternalLinks(document);
    // Blanking must not move anything, as a compound file finds its contents by position. ASSERT
    // stops the test here if the size has changed.
    ASSERT_EQ(rewritten.size(), document.size());
    EXPECT_FALSE(rewritten.contains(wide(QStringLiteral("INCLUDEPICTURE"))));
    // The closing quote limits the search to the field. Without it the same path in the body text,
    // which has to stay, would match.
    EXPECT_FALSE(rewritten.contains(wide(QStringLiteral("file:///etc/x.png\""))));
    EXPECT_TRUE(rewritten.contains(page));
    EXPECT_FALSE(rewritten.contains("/etc/passwd"));
    EXPECT_TRUE(rewritten.contains("\x14kept\x15"));
    // The length byte keeps its value 17 and exactly 17 spaces follow it, so the name is blank but
    // still well formed.
    EXPECT_TRUE(rewritten.contains(QByteArray(QByteArray(1, char(17)) + QByteArray(17, ' '))));
    // The author's own words stay.
    EXPECT_TRUE(rewritten.endsWith(body));
}

// The entry point gets only the bytes, with no file name or type, so it has to recognise the
// format from the content.
TEST(ExternalLinksRemover, DocumentsAreTakenForWhatTheyHold)
{
    EXPECT_EQ(JXExternalLinksRemover::documentDataWithoutExternalLinks(
                  "{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE x.png}{\\fldrslt}}}"),
        QByteArray("{\\rtf1 [Linked picture: x.png]}"));
    // HTML, a damaged package that has only the zip signature, and empty data all give no result.
    // Returning the input would look like a successful rewrite.
    EXPECT_FALSE(JXExternalLinksRemover::documentDataWithoutExternalLinks("<html><img src=\"/etc/x.png\"></html>"));
    EXPECT_FALSE(JXExternalLinksRemover::documentDataWithoutExternalLinks("PK\x03\x04 damaged"));
    EXPECT_FALSE(JXExternalLinksRemover::documentDataWithoutExternalLinks(QByteArray()));
}

} // namespace
