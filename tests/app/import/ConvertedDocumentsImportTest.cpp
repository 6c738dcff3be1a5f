// Word-processor documents made by LibreOffice and pandoc from one source, each imported: the words of the
// tools' own plain-text output in order, bold and italic on the same words, the footnote and the comment
// as notes.
#include "ImportTestSupport.h"

#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Keeps only runs of three or more ASCII letters, so note numbers, bullets, punctuation and line
// wrapping, which differ between converters, do not count. "On 12 May, by ferry" gives May and
// ferry; an accented letter ends a run, so "café" gives "caf".
QStringList wordsOf(const QString& text)
{
    QStringList words;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

// Whether every word of wanted appears in have, in the same order.
bool containsInOrder(const QStringList& have, const QStringList& wanted)
{
    // Extra words in have are skipped, and an empty wanted list is always found, so a caller has
    // to make sure that its reference holds something.
    qsizetype at = 0;
    for (const QString& word : wanted) {
        at = have.indexOf(word, at);
        if (at < 0)
            return false;
        // Moves past the match so that one word cannot serve twice: wanted "the, the" in "the,
        // ferry, the" matches at 0 and then at 2.
        ++at;
    }
    return true;
}

// The test run has to set PLM_TEST_DATA_DIR to the folder that holds import.
QString dataFile(const QString& name)
{
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("import/") + name);
}

} // namespace

// Holds the checks shared by the LibreOffice and pandoc tests, whose sources use the same marker
// words for bold, italic, footnote and comment.
class ConvertedDocumentsImport : public ImportTest {
protected:
    // Pass comment as false when the converted file is not expected to carry the comment. A failed
    // ASSERT leaves only this helper, so a caller that loops over formats goes on to the next one.
    void expectImported(const QString& path, const QString& referenceText, bool comment)
    {
        SCOPED_TRACE(path.toStdString());
        const PLMBinderDocumentPointer item = document->binderDocumentFromFile_error(path, nullptr);
        ASSERT_TRUE(item);
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
        ASSERT_TRUE(storage);
        const platform::AttributedString text(*storage);
        // Positions found in body are used below to read attributes from text, so the two have to
        // agree up to the words looked up.
        const QString body = JXAttributedStringAdditions::attributedStringWithoutAttachments(text).string();
        const QString notes = JXAttributedStringCommentedTextAdditions::allCommentsAsString(text);
        // The notes' words are in the notes, not in the body; the reference's other words in the body.
        QStringList reference = wordsOf(referenceText);
        // The converters' plain text includes the words of the notes, at places of their own
        // choosing. removeAll drops each occurrence, so the source must not rely on these words in
        // its running text.
        reference.removeAll(QStringLiteral("Footnoted"));
        reference.removeAll(QStringLiteral("remark"));
        reference.removeAll(QStringLiteral("Commented"));
        reference.removeAll(QStringLiteral("aside"));
        reference.removeAll(QStringLiteral("Editor"));
        EXPECT_TRUE(containsInOrder(wordsOf(body), reference)) << body.toStdString() << "\n-- reference --\n"
                                                               << referenceText.toStdString();
        // A footnote may arrive in either of two ways: as a note, with its words gone from the
        // body, or inline, with its words in the body under the footnote attribute. Words left in
        // the body without that attribute fail both.
        const bool footnoteAsNote
            = notes.contains(QStringLiteral("Footnoted remark")) && !body.contains(QStringLiteral("Footnoted"));
        const bool footnoteInline = body.contains(QStringLiteral("Footnoted remark"))
            && text.attribute(JXFootnoteAttributeName, body.indexOf(QStringLiteral("Footnoted")), nullptr).isValid();
        EXPECT_TRUE(footnoteAsNote || footnoteInline) << notes.toStdString();
        if (comment)
            EXPECT_TRUE(notes.contains(QStringLiteral("Commented aside"))) << notes.toStdString();
        // Looks at the first place the word occurs, so a marker word should not appear earlier in
        // the source with other formatting.
        const auto fontAt = [&](const QString& word) {
            return text.attribute(platform::FontAttributeName, body.indexOf(word), nullptr).value<QFont>();
        };
        EXPECT_TRUE(fontAt(QStringLiteral("boldly")).bold());
        EXPECT_FALSE(fontAt(QStringLiteral("boldly")).italic());
        EXPECT_TRUE(fontAt(QStringLiteral("quietly")).italic());
        // These words are plain in the source, so bold or italic that spreads beyond its own words
        // is caught.
        EXPECT_FALSE(fontAt(QStringLiteral("painted")).bold());
        EXPECT_FALSE(fontAt(QStringLiteral("humming")).italic());
    }
};

TEST_F(ConvertedDocumentsImport, LibreOfficeDocumentsReadWithTheirFormattingAndNotes)
{
    REQUIRE_TOOL("soffice");
    const QString out = pathFor(QStringLiteral("converted"));
    QDir().mkpath(out);
    const QString source = dataFile(QStringLiteral("harbour.fodt"));
    // The plain text is made first because it is the reference for all four formats.
    ASSERT_EQ(testtools::convertWithLibreOffice(source, QStringLiteral("txt"), out).exitCode, 0);
    const QString reference = QString::fromUtf8(readFile(out + QStringLiteral("/harbour.txt")));
    // Guards against an empty reference, which would let the word comparison pass for any import.
    ASSERT_TRUE(reference.contains(QStringLiteral("ferry")));
    for (const QString& format :
        {QStringLiteral("rtf"), QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("doc")}) {
        // Each conversion starts from the same source and not from the previous result, so losses
        // do not add up.
        ASSERT_EQ(testtools::convertWithLibreOffice(source, format, out).exitCode, 0) << format.toStdString();
        expectImported(out + QStringLiteral("/harbour.") + format, reference, true);
    }
}

TEST_F(ConvertedDocumentsImport, PandocDocumentsReadWithTheirFormattingAndNotes)
{
    REQUIRE_TOOL("pandoc");
    const QString source = dataFile(QStringLiteral("harbour.md"));
    // Without an output file pandoc writes to standard output, which is taken as the reference.
    const testtools::ToolResult plain
        = testtools::runTool(QStringLiteral("pandoc"), {source, QStringLiteral("-t"), QStringLiteral("plain")});
    ASSERT_EQ(plain.exitCode, 0);
    const QString reference = QString::fromUtf8(plain.standardOutput);
    const QString docx = pathFor(QStringLiteral("harbour.docx"));
    ASSERT_EQ(testtools::runTool(QStringLiteral("pandoc"), {source, QStringLiteral("-o"), docx}).exitCode, 0);
    // The comment is not asked for here, only the footnote and the formatting.
    expectImported(docx, reference, false);
    const QString html = pathFor(QStringLiteral("harbour-page.html"));
    ASSERT_EQ(testtools::runTool(QStringLiteral("pandoc"), {source, QStringLiteral("-s"), QStringLiteral("-o"), html})
                  .exitCode,
        0);
    // A web page comes in as text when the user asks for it.
    setDefault(QStringLiteral("PLMHTMLConversion"), 1);
    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({html}, binder().researchFolder(), -1);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.first()->type(), PLMBinderDocument::TextType);
    const QString body = mainText(made.first());
    // Only the order of the words is compared, so a title or heading before them does no harm.
    EXPECT_TRUE(containsInOrder(wordsOf(body), wordsOf(QStringLiteral("The ferry left with boldly painted sails"))))
        << body.toStdString();
}

// A web page imported as text takes its pictures from inside its own folder only: one that climbs out of it,
// names a file elsewhere or links there is left out with a mark, and a canary picture outside never
// reaches the project.
TEST_F(ConvertedDocumentsImport, ImportedPagesTakeNoPictureFromOutsideTheirFolder)
{
    const QByteArray png = testpictures::png(QSize(3, 3), Qt::blue);
    // Appended after the PNG's end, where image readers ignore it, so the file still opens as a
    // picture while a copy of its bytes can be recognised.
    const QByteArray canary = "CANARY-0220-IMPORT";
    // This folder lies beside the page's folder, so "../outside/canary.png" in the page really
    // leads to the picture.
    const QString outside = pathFor(QStringLiteral("outside/canary.png"));
    QDir().mkpath(QFileInfo(outside).path());
    if (QFile file(outside); file.open(QIODevice::WriteOnly))
        file.write(png + canary);
    QDir().mkpath(pathFor(QStringLiteral("page/pics")));
    if (QFile file(pathFor(QStringLiteral("page/pics/own.png"))); file.open(QIODevice::WriteOnly))
        file.write(png);
    // The link itself lies inside the page's folder, so its path alone looks allowed; only its
    // target shows that it leads out.
    ASSERT_TRUE(QFile::link(outside, pathFor(QStringLiteral("page/pics/linked.png"))));
    const QString page = pathFor(QStringLiteral("page/index.html"));
    // Four pictures are named: one of the page's own, one by a climbing path, one by a file URL
    // and one through the link.
    if (QFile file(page); file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("<html><body><p>Quay <img src=\"pics/own.png\"> <img src=\"../outside/canary.png\"> "
                                  "<img src=\"%1\"> <img src=\"pics/linked.png\"></p></body></html>")
                       .arg(QUrl::fromLocalFile(outside).toString())
                       .toUtf8());

    setDefault(QStringLiteral("PLMHTMLConversion"), 1);
    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({page}, binder().researchFolder(), -1);
    ASSERT_EQ(made.size(), 1);
    ASSERT_EQ(made.first()->type(), PLMBinderDocument::TextType);
    const QString body = mainText(made.first());
    // U+FFFC is the character that stands for an attachment, so one picture came in and the other
    // three are marks.
    EXPECT_EQ(body.count(QChar(0xFFFC)), 1) << "the page's own picture";
    EXPECT_EQ(body.count(QStringLiteral("[Picture left out: ")), 3) << body.toStdString();
    // The search below reads files on disk, so the project has to be written first.
    ASSERT_TRUE(document->saveProjectIfNecessary());
    QDirIterator files(document->projectPath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const QByteArray bytes = read.readAll();
        // RTF commonly holds picture data as hexadecimal digits, so the canary is looked for in
        // that form as well as in plain bytes.
        EXPECT_FALSE(bytes.contains(canary) || bytes.contains(canary.toHex())) << file.toStdString();
    }
}

namespace {

// A picture whose halves tell it apart from any other and from itself turned: red left, blue right.
QByteArray halvesPNG(int width, int height)
{
    // For 16 by 8, columns 0 to 7 stay red and 8 to 15 become blue; a mirrored or upside-down copy
    // has the colours swapped.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            image.setPixelColor(x, y, Qt::blue);
    return testpictures::encoded(image);
}

// An OpenDocument text made as word processors make one: the stored mimetype first, then the manifest,
// the content and the picture.
QByteArray odtPackage(const QString& body, const QByteArray& picture)
{
    // The body goes in as it is, without escaping, so it has to be well-formed XML already.
    const QString content
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                         "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                         "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" office:version=\"1.3\">"
                         "<office:body><office:text>%1</office:text></office:body></office:document-content>")
              .arg(body);
    // The picture's path here has to match both its entry in the archive and the link that frame()
    // writes.
    const QByteArray manifest
        = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
          "manifest:version=\"1.3\">"
          "<manifest:file-entry manifest:full-path=\"/\" "
          "manifest:media-type=\"application/vnd.oasis.opendocument.text\"/>"
          "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>"
          "<manifest:file-entry manifest:full-path=\"Pictures/halves.png\" manifest:media-type=\"image/png\"/>"
          "</manifest:manifest>";
    // The false entries are stored without compression. OpenDocument asks this of the mimetype,
    // which also comes first so that a reader can tell the type from the file's first bytes; a PNG
    // is compressed already. The fixed date keeps the archive from changing between runs.
    const std::optional<QByteArray> zip
        = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
            {{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text", false},
                {QStringLiteral("META-INF/manifest.xml"), manifest}, {QStringLiteral("content.xml"), content.toUtf8()},
                {QStringLiteral("Pictures/halves.png"), picture, false}},
            QDateTime(QDate(2024, 5, 1), QTime(12, 0)), 6, nullptr);
    // If the archive cannot be made the result is empty, and the failure shows only in the
    // caller's checks.
    return zip.value_or(QByteArray());
}

// The parameters are in the other order than the placeholders: name fills %1 and anchor fills %2.
// "as-char" sets the picture in the line like a letter, "paragraph" lets it float. The size of 1
// by 0.5 inch keeps the two-to-one shape of the test picture.
QString frame(const QString& anchor, const QString& name)
{
    return QStringLiteral("<draw:frame draw:name=\"%1\" text:anchor-type=\"%2\" svg:width=\"1in\" "
                          "svg:height=\"0.5in\"><draw:image xlink:href=\"Pictures/halves.png\" xlink:type=\"simple\" "
                          "xlink:show=\"embed\" xlink:actuate=\"onLoad\"/></draw:frame>")
        .arg(name, anchor);
}

} // namespace

// OpenDocument pictures come in through LibreOffice's RTF: a picture in the line, a floating picture (a
// drawing shape) and a picture with its caption inside a frame, each where it stood, the same picture.
TEST_F(ConvertedDocumentsImport, OpenDocumentPicturesComeThroughLibreOffice)
{
    REQUIRE_TOOL("soffice");
    // The name also becomes the name of the .odt file, so it has to be unique among the cases.
    struct Case {
        const char* name;
        QString body;
        QString text; // the picture as U+FFFC
    };
    // A floating text frame holds the picture and its caption in one paragraph, so the expected
    // text has no line break between them. The sequence field brings its number as the text 1,
    // which gives "Illustration 1".
    const QString caption = QStringLiteral(
        "<text:p><draw:frame draw:name=\"Frame1\" text:anchor-type=\"paragraph\" svg:width=\"1.2in\">"
        "<draw:text-box><text:p>%1Illustration <text:sequence text:name=\"Illustration\" "
        "text:formula=\"ooow:Illustration+1\" style:num-format=\"1\">1</text:sequence>: Image caption</text:p>"
        "</draw:text-box></draw:frame></text:p>")
                                .arg(frame(QStringLiteral("as-char"), QStringLiteral("Image2")));
    const Case cases[] {
        {"inline",
            QStringLiteral("<text:p>Before the picture.</text:p><text:p>%1</text:p><text:p>After it.</text:p>")
                .arg(frame(QStringLiteral("as-char"), QStringLiteral("Image1"))),
            QStringLiteral("Before the picture.\n\uFFFC\nAfter it.")},
        {"floating",
            QStringLiteral("<text:p>%1</text:p><text:p>Below it.</text:p>")
                .arg(frame(QStringLiteral("paragraph"), QStringLiteral("Image1"))),
            QStringLiteral("\uFFFC\nBelow it.")},
        {"captioned", caption, QStringLiteral("\uFFFCIllustration 1: Image caption")},
    };
    const QByteArray picture = halvesPNG(16, 8);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = pathFor(QStringLiteral("%1.odt").arg(QLatin1String(row.name)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(odtPackage(row.body, picture));
        // Closing writes out what is still buffered, so the import reads a complete package.
        file.close();
        const PLMBinderDocumentPointer item = document->binderDocumentFromFile_error(path, nullptr);
        ASSERT_TRUE(item);
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
        ASSERT_TRUE(storage);
        const platform::AttributedString text(*storage);
        // Trimming allows for line breaks that the conversion leaves at the ends. U+FFFC is not
        // white space, so a picture at the very start stays.
        EXPECT_EQ(text.string().trimmed(), row.text);
        // Searched in the untrimmed text, since attribute positions count from there.
        const qsizetype at = text.string().indexOf(QChar(0xFFFC));
        ASSERT_GE(at, 0);
        const auto attachment = text.attribute(platform::AttachmentAttributeName, at, nullptr)
                                    .value<std::shared_ptr<platform::TextAttachment>>();
        ASSERT_TRUE(attachment);
        const QImage shown = attachment->image();
        ASSERT_FALSE(shown.isNull());
        // The shape is compared and not the size, so a picture scaled to 96 by 48 would pass as
        // well as one of 16 by 8.
        EXPECT_EQ(shown.width(), 2 * shown.height());
        // The samples lie in the middle of each half, away from the colour border: at 16 by 8 they
        // are the pixels (4, 4) and (12, 4).
        EXPECT_EQ(shown.pixelColor(shown.width() / 4, shown.height() / 2), QColor(Qt::red));
        EXPECT_EQ(shown.pixelColor(3 * shown.width() / 4, shown.height() / 2), QColor(Qt::blue));
    }
}

// A web page imported as text keeps what it says of a picture it cannot show: the alt text and the mark of
// a missing image with the page's size, which the item's file keeps as the image link; a picture it has
// comes in as a picture.
TEST_F(ConvertedDocumentsImport, APageAsTextKeepsAMissingPicturesAltTextAndMark)
{
    QDir().mkpath(pathFor(QStringLiteral("site")));
    // Only moon.png is written; movie.jpg and still.jpg are named by the page but do not exist.
    if (QFile file(pathFor(QStringLiteral("site/moon.png"))); file.open(QIODevice::WriteOnly))
        file.write(halvesPNG(4, 2));
    const QString page = pathFor(QStringLiteral("site/reader.html"));
    if (QFile file(page); file.open(QIODevice::WriteOnly))
        file.write("<html><body><p><img src=\"moon.png\" title=\"Voyage\" alt=\"lalune\"></p>"
                   "<p>Here is a movie <img src=\"movie.jpg\" alt=\"movie\" width=\"40\" height=\"30\"> icon.</p>"
                   "<p>And a still <img src=\"still.jpg\"> here.</p></body></html>");
    setDefault(QStringLiteral("PLMHTMLConversion"), 1);
    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({page}, binder().researchFolder(), -1);
    ASSERT_EQ(made.size(), 1);
    ASSERT_EQ(made.first()->type(), PLMBinderDocument::TextType);
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made.first());
    ASSERT_TRUE(storage);
    const platform::AttributedString text(*storage);
    // The marks carry absolute paths although the page names its pictures relative to itself.
    const QString movie = QFileInfo(pathFor(QStringLiteral("site/movie.jpg"))).absoluteFilePath();
    const QString still = QFileInfo(pathFor(QStringLiteral("site/still.jpg"))).absoluteFilePath();
    // The movie has its alt text before the mark, while the still has no alt text and gives the
    // mark alone. The moon is shown, so its alt text does not appear.
    EXPECT_EQ(text.string(),
        QStringLiteral("\uFFFC\nHere is a movie movie MISSING_IMAGE:%1 icon.\nAnd a still MISSING_IMAGE:%2 here.")
            .arg(movie, still));
    // Reads the attribute at the path inside the mark. Without the attribute the map is empty and
    // matches neither expected size.
    const auto markAt = [&](const QString& path) {
        return text.attribute(JXBrokenImageLinkAttributeName, text.string().indexOf(path), nullptr).toMap();
    };
    EXPECT_EQ(markAt(movie),
        (QVariantMap {{QStringLiteral("imgWidth"), qint64(40)}, {QStringLiteral("imgHeight"), qint64(30)}}));
    // The page gives no size for this picture, so the mark has 100 by 100.
    EXPECT_EQ(markAt(still),
        (QVariantMap {{QStringLiteral("imgWidth"), qint64(100)}, {QStringLiteral("imgHeight"), qint64(100)}}));
    EXPECT_FALSE(text.attribute(JXBrokenImageLinkAttributeName, text.string().indexOf(QStringLiteral("movie")), nullptr)
                     .isValid())
        << "the alt text is the page's own text";
    // The moon opens the page, so its attachment is the first character.
    EXPECT_TRUE(text.attribute(platform::AttachmentAttributeName, 0, nullptr).isValid());

    // Saved, the mark is the image link again.
    ASSERT_TRUE(document->saveProjectIfNecessary());
    // The text of all the project's RTF files is joined, so the test need not know which one
    // belongs to the item. Latin-1 maps every byte to a character, so nothing is lost in decoding.
    QString saved;
    QDirIterator files(document->projectPath(), {QStringLiteral("*.rtf")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            saved += QString::fromLatin1(file.readAll());
    }
    // The size from the mark's attribute goes into the brackets, and the absolute path follows the
    // equals sign.
    EXPECT_TRUE(saved.contains(QStringLiteral("$PLMImageLink[w:40;h:30]=%1").arg(movie))) << saved.toStdString();
}

// A page's numeric references to 128-159 come in as the Windows-1252 characters they name, imported as text and
// as a web page (whose words are searched).
TEST_F(ConvertedDocumentsImport, PagesReadTheirWindows1252References)
{
    // Taken as Unicode these numbers would be control characters. In Windows-1252, hexadecimal 93
    // and 94 are the curly quotes, 150 the en dash, 128 the euro sign and 133 the ellipsis.
    const QString page = writeFile(QStringLiteral("quotes.html"),
        QByteArrayLiteral("<html><head><title>Quotes</title></head><body><p>&#x93;Pay&#x94; &#150; &#128;5 "
                          "&#133;</p></body></html>"));
    const QString expected = QString::fromUtf16(u"\u201CPay\u201D \u2013 \u20AC5 \u2026");
    // 1 imports the page as text and 0 keeps it as a web page; the same file is imported once each
    // way.
    for (const int conversion : {1, 0}) {
        SCOPED_TRACE(conversion);
        setDefault(QStringLiteral("PLMHTMLConversion"), conversion);
        const PLMBinderDocumentList made
            = importer().importFiles_intoParent_atIndex({page}, binder().researchFolder(), -1);
        ASSERT_EQ(made.size(), 1);
        // The words of a page kept as a web page are checked through its indexed text, which is
        // what a search uses.
        const QString text = conversion == 1 ? mainText(made.first()) : indexedText(made.first());
        EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    }
}
