// DOCX files made here, imported into the draft: headings of six levels, an embedded object's metafile preview
// and a drop cap keep every heading's level (the project has styles for the first two levels only) and the
// metafile's bytes in the item's text file and the text read from it; symbols keep their font through a save and
// reopen; a Strict Open XML document comes in whole.
#include "ImportTestSupport.h"

#include "app/ports/PLMProjectIndexWritesPort.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"

#include <QtEndian>

namespace {

// Builds a minimal enhanced metafile with no drawing records: a header record of 108 bytes
// followed directly by an end-of-file record of 20, so 108 + 20 = 128 bytes in all. The result is
// the same on each call, which lets the heading test compare the imported picture with it byte for
// byte.
QByteArray enhancedMetafile()
{
    // The zero fill matters: header fields not written below, such as bounds and counts, stay
    // zero. A change to either record's size has to change this total too.
    QByteArray data(128, '\0');
    // The format stores its numbers little-endian whatever the host's byte order, hence the
    // explicit conversion. The record type goes at offset 0 and the record's own size at offset 4.
    qToLittleEndian(quint32(1), data.data());
    qToLittleEndian(quint32(108), data.data() + 4);
    // Four bytes replace four, so the array keeps its length and the second record still starts at
    // 108.
    data.replace(40, 4, " EMF");
    // The second record begins where the first one's size field says it ends. Its type is at 108
    // and its size, 20, at 112, which brings the end to byte 128.
    qToLittleEndian(quint32(14), data.data() + 108);
    qToLittleEndian(quint32(20), data.data() + 112);
    return data;
}

// A package of the main document and, maybe, parts named by their kind ("footnotes": word/footnotes.xml).
QByteArray zippedPackage(const QByteArray& document, const QList<std::pair<QString, QByteArray>>& parts = {})
{
    // The part name and the content type have separate placeholders because they differ for the
    // main part: "document" is stored as word/document.xml but typed "document.main". For the
    // other parts both take the same word.
    const QString type = QStringLiteral("<Override PartName=\"/word/%1.xml\" ContentType=\"application/"
                                        "vnd.openxmlformats-officedocument.wordprocessingml.%2+xml\"/>");
    QString types = type.arg(QStringLiteral("document"), QStringLiteral("document.main"));
    QList<JXZipArchiveEntry> entries {{QStringLiteral("word/document.xml"), document}};
    // Each kind is used three ways: as the file name under word/, as the part name of the override
    // and as the content type. So it must be a word that WordprocessingML uses for all of these,
    // as "numbering" and "footnotes" are.
    for (const auto& [kind, data] : parts) {
        types += type.arg(kind, kind);
        entries.append({QStringLiteral("word/%1.xml").arg(kind), data});
    }
    // Put in after the loop because the list of types is complete only then, and prepended so that
    // it is still the first entry of the archive.
    entries.prepend({QStringLiteral("[Content_Types].xml"),
        (QStringLiteral("<?xml version=\"1.0\"?><Types "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">")
            + types + QStringLiteral("</Types>"))
            .toUtf8()});
    // A fixed modification date keeps the archive independent of the clock. No error is asked for:
    // if zipping fails the caller gets an empty array, and the failure shows only in the test's
    // own checks after the import.
    return JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        entries, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr)
        .value_or(QByteArray());
}

} // namespace

class DocxImportKeptContent : public ImportTest { };

// Symbols in fonts this machine may lack keep their family through the item's text file, so that the pictures
// they stand for come back where the font is installed; the project saved, closed and opened again has them.
TEST_F(DocxImportKeptContent, SymbolsKeepTheirFontThroughSaveAndReopen)
{
    // Each code lies in the private range that symbol fonts use, and the text expected is its low
    // byte: F021 gives 0x21, "!", and F06A gives 0x6A, "j". The second family is a made-up name,
    // so that one case at least runs without the font installed.
    const struct {
        const char* family;
        const char* code;
        QString text;
    } symbols[] = {{"Webdings", "F021", QStringLiteral("!")}, {"Plumener Absent Symbols", "F06A", QStringLiteral("j")}};
    // The space after the colon has to survive, hence xml:space; the position of the first symbol
    // is worked out from it further down.
    QString runs = QStringLiteral("<w:r><w:t xml:space=\"preserve\">Signs: </w:t></w:r>");
    // Every symbol gets a run of its own, with no text between them, so they follow each other as
    // single characters. The size is in half-points: 32 here is the 16 points checked at the end.
    for (const auto& symbol : symbols)
        runs += QStringLiteral("<w:r><w:rPr><w:sz w:val=\"32\"/></w:rPr><w:sym w:font=\"%1\" w:char=\"%2\"/></w:r>")
                    .arg(QLatin1String(symbol.family), QLatin1String(symbol.code));
    const QString source = writeFile(QStringLiteral("Symbols.docx"),
        zippedPackage(
            docxPart(QStringLiteral("w:document"), QStringLiteral("<w:body><w:p>%1</w:p></w:body>").arg(runs))));
    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
    ASSERT_EQ(made.size(), 1);
    // Only the identifier is carried over the reopening; the item itself belongs to the document
    // that is about to be closed.
    const QString identifier = made.first()->uniqueID();
    ASSERT_TRUE(document->saveDocument(nullptr));
    // Saving the document is not enough on its own: the index writes still pending have to be
    // finished before the project is closed and opened from the same path.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    document->close();
    // The fixture's own document is replaced, so everything below reads what was stored in the
    // package and not what the import left in memory.
    document = open(project->builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();

    const PLMBinderDocumentPointer item = document->binderDocumentForUniqueID(identifier);
    ASSERT_TRUE(item);
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
    ASSERT_TRUE(storage);
    const platform::AttributedString text(*storage);
    ASSERT_TRUE(text.string().startsWith(QStringLiteral("Signs: ")));
    // In "Signs: " the colon is at 5, so the first symbol is at 7.
    qsizetype at = text.string().indexOf(u':') + 2;
    for (const auto& symbol : symbols) {
        SCOPED_TRACE(symbol.family);
        // Fatal on purpose: if the character is not the one expected, the position is off and the
        // font found there would say nothing about the symbol.
        ASSERT_EQ(text.string().mid(at, 1), symbol.text);
        const QFont font = text.attribute(platform::FontAttributeName, at).value<QFont>();
        // QFont keeps the family that was asked for even if the system would draw with another, so
        // this holds on a machine without the font.
        EXPECT_EQ(font.family(), QLatin1String(symbol.family));
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 16);
        ++at;
    }
}

// The package is put together by hand here because zippedPackage only makes XML parts directly
// under word/, while this one also needs a relationships part and a binary picture. The import is
// then checked at two stages: the bytes of the RTF file, and the attributes of the text.
TEST_F(DocxImportKeptContent, HeadingLevelsAndMetafilePicturesReachTheItemsTextFile)
{
    QString styles;
    QString body;
    // Outline levels in the styles part count from zero, so Heading1 carries 0 and Heading6
    // carries 5.
    for (int level = 1; level <= 6; ++level) {
        styles += QStringLiteral("<w:style w:type=\"paragraph\" w:styleId=\"Heading%1\"><w:name w:val=\"heading "
                                 "%1\"/><w:pPr><w:outlineLvl w:val=\"%2\"/></w:pPr></w:style>")
                      .arg(level)
                      .arg(level - 1);
        // The level is part of the heading's words, which makes each heading findable by its text
        // later. The plain paragraph after it keeps two headings from standing next to each other.
        body += QStringLiteral("<w:p><w:pPr><w:pStyle w:val=\"Heading%1\"/></w:pPr><w:r><w:t>Level%1 "
                               "heading</w:t></w:r></w:p><w:p><w:r><w:t>Some plain text.</w:t></w:r></w:p>")
                    .arg(level);
    }
    // The drop cap is a framed paragraph holding only "D", and the rest of the word starts the
    // next paragraph. The object's preview is reached through rId5, which the relationships part
    // below ties to media/image1.emf.
    body += QStringLiteral(
        "<w:p><w:pPr><w:framePr w:dropCap=\"drop\" w:lines=\"3\"/></w:pPr><w:r><w:t>D</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>rop cap and an object:</w:t></w:r><w:r><w:object><v:shape style=\"width:48pt;height:24pt\">"
        "<v:imagedata r:id=\"rId5\" o:title=\"\"/></v:shape></w:object></w:r></w:p>");
    const QByteArray metafile = enhancedMetafile();
    const QList<JXZipArchiveEntry> entries {
        {QStringLiteral("[Content_Types].xml"),
            QByteArrayLiteral("<?xml version=\"1.0\"?><Types "
                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Override "
                              "PartName=\"/word/document.xml\" ContentType=\"application/"
                              "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/><Override "
                              "PartName=\"/word/styles.xml\" ContentType=\"application/"
                              "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>")},
        {QStringLiteral("word/document.xml"),
            docxPart(QStringLiteral("w:document"), QStringLiteral("<w:body>%1</w:body>").arg(body))},
        {QStringLiteral("word/styles.xml"), docxPart(QStringLiteral("w:styles"), styles)},
        {QStringLiteral("word/_rels/document.xml.rels"),
            QByteArrayLiteral("<?xml version=\"1.0\"?><Relationships "
                              "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                              "Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                              "image\" Target=\"media/image1.emf\"/></Relationships>")},
        {QStringLiteral("word/media/image1.emf"), metafile}};
    const std::optional<QByteArray> zipped
        = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
            entries, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr);
    ASSERT_TRUE(zipped);
    const QString source = writeFile(QStringLiteral("Kept.docx"), *zipped);

    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
    ASSERT_EQ(made.size(), 1);
    // Nothing has been saved since the import, so the file is there only if the import itself
    // wrote the item's text.
    const QString file = QDir(project->builder.path)
                             .filePath(QStringLiteral("Files/Data/%1/content.rtf").arg(made.first()->uniqueID()));
    const QByteArray rtf = documenttest::readBytes(file);
    ASSERT_FALSE(rtf.isEmpty()) << file.toStdString();
    // RTF counts outline levels from zero as well: "Level1 heading" must give \outlinelevel0 and
    // "Level6 heading" \outlinelevel5. Levels 2 to 5 of this loop are the headings for which the
    // project has no style.
    for (int level = 0; level < 6; ++level)
        EXPECT_TRUE(rtf.contains(QByteArray(QByteArray("\\outlinelevel") + QByteArray::number(level)))) << level;
    EXPECT_TRUE(rtf.contains("\\plumenerpdf"));

    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made.first());
    ASSERT_TRUE(storage);
    const platform::AttributedString text(*storage);
    for (int level = 1; level <= 6; ++level) {
        const qsizetype at = text.string().indexOf(QStringLiteral("Level%1 heading").arg(level));
        // Stops the test before a position of -1 could be used to look up an attribute.
        ASSERT_GE(at, 0) << level;
        // Here the level counts from one, unlike the zero-based numbers in the RTF file checked
        // above.
        EXPECT_EQ(
            text.attribute(platform::ParagraphStyleAttributeName, at).value<platform::ParagraphStyle>().headerLevel(),
            level);
    }
    // The two paragraphs of the drop cap have to be joined without a break or space between "D"
    // and "rop".
    EXPECT_TRUE(text.string().contains(QStringLiteral("Drop cap and an object:")));
    QList<QByteArray> pictures;
    // Looks at every position, so the comparison after the loop also fails if the picture came in
    // twice or if some other attachment slipped in.
    for (qsizetype index = 0; index < text.length(); ++index) {
        const auto attachment = platform::identityObject<platform::TextAttachment>(
            text.attribute(platform::AttachmentAttributeName, index));
        if (attachment && attachment->fileWrapper())
            pictures.append(attachment->fileWrapper()->regularFileContents());
    }
    // Byte equality shows that the metafile was carried through and not converted into another
    // picture format.
    EXPECT_EQ(pictures, QList<QByteArray> {metafile});
    // A metafile that draws nothing keeps its bytes, and the closing message names it.
    EXPECT_TRUE(importer().lastImportResultsMessage().contains(QStringLiteral("\u201Cimage1.emf\u201D (Kept.docx)")))
        << importer().lastImportResultsMessage().toStdString();
}

// A Strict Open XML document (Word's "Strict Open XML Document") comes in as an item with its list items, its
// table and its footnote as the program's own, and no alert.
TEST_F(DocxImportKeptContent, AStrictDocumentImportsWhole)
{
    // Wraps content in a root element as docxPart does for the other tests, but with the Strict
    // namespaces. Both placeholders are filled by one call to arg, so the "%1." that the numbering
    // part has in its content is left alone and does not become the root's name.
    const auto strictPart = [](const QString& root, const QString& content) {
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<%1 "
                               "xmlns:w=\"http://purl.oclc.org/ooxml/wordprocessingml/main\" "
                               "xmlns:r=\"http://purl.oclc.org/ooxml/officeDocument/relationships\" "
                               "w:conformance=\"strict\">%2</%1>")
                    .arg(root, content))
            .toUtf8();
    };
    // Both list paragraphs point to numbering 1 at level 0, which the numbering part defines.
    const QString item = QStringLiteral("<w:p><w:pPr><w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>"
                                        "</w:pPr><w:r><w:t>%1</w:t></w:r></w:p>");
    // The width is written with a unit, "2in", as Strict documents may do, instead of a bare
    // number; the block's width of 144 points is checked at the end.
    const QString cell = QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"2in\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>%1"
                                        "</w:t></w:r></w:p></w:tc>");
    const QString body = item.arg(QStringLiteral("First item")) + item.arg(QStringLiteral("Second item"))
        + QStringLiteral("<w:tbl><w:tr>") + cell.arg(QStringLiteral("Left cell"))
        + cell.arg(QStringLiteral("Right cell"))
        + QStringLiteral("</w:tr></w:tbl><w:p><w:r><w:t>Noted words</w:t></w:r><w:r><w:footnoteReference w:id=\"2\"/>"
                         "</w:r></w:p>");
    // Numbering 1 leads to abstract numbering 0: decimal numbers followed by a full stop, which
    // gives the markers "1." and "2.". The indents carry units too, and the left one is named
    // "start", not "left".
    const QByteArray numbering = strictPart(QStringLiteral("w:numbering"),
        QStringLiteral("<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
                       "<w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:start=\"36pt\" w:hanging=\"18pt\"/></w:pPr></w:lvl>"
                       "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"));
    // The note's id, 2, must match the footnoteReference in the body.
    const QByteArray footnotes = strictPart(QStringLiteral("w:footnotes"),
        QStringLiteral("<w:footnote w:id=\"2\"><w:p><w:r><w:t>Footnoted remark</w:t></w:r></w:p></w:footnote>"));
    const QString source = writeFile(QStringLiteral("Strict.docx"),
        zippedPackage(strictPart(QStringLiteral("w:document"), QStringLiteral("<w:body>%1</w:body>").arg(body)),
            {{QStringLiteral("numbering"), numbering}, {QStringLiteral("footnotes"), footnotes}}));

    const PLMBinderDocumentList made = importer().importFiles_intoParent_atIndex({source}, binder().draftFolder(), 0);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(alerts.isEmpty());
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(made.first());
    ASSERT_TRUE(storage);
    const platform::AttributedString text(*storage);
    // List markers are part of the text, between two tabs, and each table cell is a paragraph of
    // its own. The footnote leaves no character in its line, and no empty line follows the last
    // paragraph.
    EXPECT_EQ(text.string().split(u'\n'),
        (QStringList {QStringLiteral("\t1.\tFirst item"), QStringLiteral("\t2.\tSecond item"),
            QStringLiteral("Left cell"), QStringLiteral("Right cell"), QStringLiteral("Noted words")}));
    // Reads the style at the first occurrence of the words, which therefore have to be in the text
    // and occur first where they are meant.
    const auto styleAt = [&text](const QString& words) {
        return text.attribute(platform::ParagraphStyleAttributeName, text.string().indexOf(words))
            .value<platform::ParagraphStyle>();
    };
    EXPECT_EQ(styleAt(QStringLiteral("Second item")).textLists().size(), 1);
    // The 36 points come from w:start; the hanging indent moves the first line only.
    EXPECT_DOUBLE_EQ(styleAt(QStringLiteral("Second item")).headIndent(), 36);
    // One block means a cell of a table that is not nested. The check is fatal because first()
    // below needs a block to be there.
    ASSERT_EQ(styleAt(QStringLiteral("Right cell")).textBlocks().size(), 1);
    // Two inches at 72 points each are 144 points.
    EXPECT_DOUBLE_EQ(styleAt(QStringLiteral("Right cell")).textBlocks().first()->contentWidth(), 144);
    // The note's words are read from the notes attached to the text, since they are not in the
    // body compared above.
    EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(text).trimmed(),
        QStringLiteral("Footnoted remark"));
}
