// A received DOCX word that carries both a comment and a footnote keeps both notes: on import, through a save
// and a reopen of the project, and through a compile to DOCX read back.
#include "ImportTestSupport.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"

namespace docxcommentbesidefootnote {

// Bound on the root of each XML part that commentBesideFootnotePart() builds, so the bodies can
// use the w: prefix without declaring it themselves.
const QString docxNamespaces
    = QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"");

// The root name is used twice, for the opening and the closing tag: "comments" gives <w:comments
// ...> and </w:comments>. The three-argument arg() fills the places in one pass, so a "%1" inside
// the body would stay as it is. The UTF-8 bytes match the encoding declared in the XML line.
QByteArray commentBesideFootnotePart(const QString& root, const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:%1 %2>%3</w:%1>")
        .arg(root, docxNamespaces, body)
        .toUtf8();
}

// "Alpha beta" with the two references after "beta", in the order given, and the parts they name.
QByteArray docxWithCommentAndFootnote(bool commentFirst)
{
    // The ids must match the w:id of the notes in the parts below: 1 in word/comments.xml, 2 in
    // word/footnotes.xml.
    const QString comment = QStringLiteral("<w:r><w:commentReference w:id=\"1\"/></w:r>");
    const QString footnote = QStringLiteral("<w:r><w:footnoteReference w:id=\"2\"/></w:r>");
    // No text stands between the two references, so both point at the same place, right after
    // "beta". That is the case under test: two notes competing for one word.
    const QString body = QStringLiteral("<w:body><w:p><w:r><w:t xml:space=\"preserve\">Alpha beta</w:t></w:r>%1</w:p>"
                                        "<w:p><w:r><w:t>Gamma.</w:t></w:r></w:p></w:body>")
                             .arg(commentFirst ? comment + footnote : footnote + comment);
    // Each PartName is the path of an archive entry below with a leading slash; renaming an entry
    // means changing it here too.
    const QString types = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
        "<Override PartName=\"/word/footnotes.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml\"/>"
        "<Override PartName=\"/word/comments.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml\"/></Types>");
    // These targets are relative to the folder of word/document.xml, so "footnotes.xml" means
    // word/footnotes.xml.
    const QString relationships
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         "<Relationship Id=\"rId1\" "
                         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes\" "
                         "Target=\"footnotes.xml\"/><Relationship Id=\"rId2\" "
                         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments\" "
                         "Target=\"comments.xml\"/></Relationships>");
    // The package's own relationships resolve from the archive's root, which is why this target
    // carries the "word/" folder.
    const QString packageRelationships
        = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                         "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                         "<Relationship Id=\"rId1\" "
                         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                         "Target=\"word/document.xml\"/></Relationships>");
    // The fixed date keeps the archive independent of the clock. No error object is passed, so a
    // failure shows only as an empty optional.
    const std::optional<QByteArray> data
        = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
            {{QStringLiteral("[Content_Types].xml"), types.toUtf8()},
                {QStringLiteral("_rels/.rels"), packageRelationships.toUtf8()},
                {QStringLiteral("word/_rels/document.xml.rels"), relationships.toUtf8()},
                {QStringLiteral("word/document.xml"), commentBesideFootnotePart(QStringLiteral("document"), body)},
                {QStringLiteral("word/footnotes.xml"),
                    commentBesideFootnotePart(QStringLiteral("footnotes"),
                        QStringLiteral("<w:footnote w:id=\"2\"><w:p><w:r><w:t>The footnote.</w:t></w:r></w:p>"
                                       "</w:footnote>"))},
                {QStringLiteral("word/comments.xml"),
                    commentBesideFootnotePart(QStringLiteral("comments"),
                        QStringLiteral("<w:comment w:id=\"1\" w:author=\"Ann\"><w:p><w:r><w:t>The comment.</w:t></w:r>"
                                       "</w:p></w:comment>"))}},
            QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr);
    // EXPECT, since a gtest ASSERT returns without a value and cannot stand in a function that
    // returns one. After a failure the caller gets empty data.
    EXPECT_TRUE(data);
    return data.value_or(QByteArray());
}

// The linked notes of a text: "footnote: text" and "comment: text", in text order.
QStringList linkedNotes(const platform::AttributedString& text)
{
    QStringList notes;
    // Covers the whole text and adds one entry for each run that holds a note. Repeats are kept,
    // so a note met in two separate runs would appear twice and fail the comparison with the
    // expected list.
    text.enumerateAttribute(JXCommentAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range, bool&) {
            // A run without a note, or with a value that is no JXComment, gives null here and is
            // skipped.
            if (const std::shared_ptr<JXComment> note = platform::identityObject<JXComment>(value))
                notes << (note->isFootnote() ? QStringLiteral("footnote: ") : QStringLiteral("comment: "))
                        + note->string().trimmed();
        });
    return notes;
}

} // namespace docxcommentbesidefootnote

using namespace docxcommentbesidefootnote;

// The parameter tells whether the comment's reference stands before the footnote's.
class DocxCommentBesideFootnote : public ImportTest, public ::testing::WithParamInterface<bool> { };

// Checks the same expected list at three stages, each building on the one before: the imported
// item, the item after a save and reopen, and the compiled DOCX as the parser reads it.
TEST_P(DocxCommentBesideFootnote, BothNotesComeInAndStay)
{
    const bool commentFirst = GetParam();
    const PLMBinderDocumentPointer draft = binder().draftFolder();
    importer().importFiles_intoParent_atIndex(
        {writeFile(QStringLiteral("Received.docx"), docxWithCommentAndFootnote(commentFirst))}, draft, -1);
    const PLMBinderDocumentPointer item = draft->binderChildAtIndex(draft->childCount() - 1);
    // The item was taken as the draft's last child; the title confirms that it is the imported
    // file before its notes are compared.
    ASSERT_EQ(item->title(), QStringLiteral("Received"));
    // The note whose reference comes second takes the word before: both are kept, in text order.
    QStringList expected {QStringLiteral("footnote: The footnote."), QStringLiteral("comment: The comment.")};
    // With the comment's reference first, the footnote's comes second and takes the earlier word,
    // so the footnote leads the list. With the footnote's reference first, the comment leads.
    if (!commentFirst)
        std::reverse(expected.begin(), expected.end());
    // Looks the storage up through the current document at each call, so it serves after the
    // reopen too. A missing storage gives an empty list, which fails the comparison instead of
    // crashing.
    const auto notesOf = [&](const PLMBinderDocumentPointer& of) {
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(of);
        return storage ? linkedNotes(*storage) : QStringList();
    };
    EXPECT_EQ(notesOf(item), expected);

    // Saved and reopened.
    const QString id = item->uniqueID();
    // A fatal failure inside the helper would end only the helper; this macro ends the test as
    // well. The item is then looked up again by the id taken beforehand.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    const PLMBinderDocumentPointer reopened = document->binderDocumentForUniqueID(id);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(notesOf(reopened), expected);
    EXPECT_TRUE(mainText(reopened).startsWith(QLatin1String("Alpha beta"))) << mainText(reopened).toStdString();

    // Compiled to DOCX and read back: the footnote and the comment are both in the file.
    PLMCompileDraftHelper& engine = document->compileDraftHelper();
    // Loaded first, so that the file type and the option set below are not overwritten by the
    // stored settings.
    engine.loadLastUsedSettings();
    engine.setCompileFileType(quint64(PLMCompileOutputType::DOCX));
    QVariantMap options = engine.projectCompileOptions();
    options.insert(PLMCompileProjectRemoveComments, false); // comments go out as the file's own
    // The options were changed in a local copy, which counts only once it is handed back, and that
    // must happen before the text is compiled.
    engine.setProjectCompileOptions(options);
    const platform::MutableAttributedString compiled = engine.compiledAttributedString();
    const QString out = pathFor(QStringLiteral("Compiled.docx"));
    platform::Error error;
    ASSERT_TRUE(JXDocxWriter::writeAttributedString_toPath_attributes_error(compiled, out, {}, &error))
        << error.localizedDescription().toStdString();
    JXDocxParser parser(QUrl::fromLocalFile(out));
    ASSERT_TRUE(parser.readWithError(&error)) << error.localizedDescription().toStdString();
    const platform::AttributedString read = parser.attributedString.value_or(platform::AttributedString());
    EXPECT_TRUE(read.string().contains(QLatin1String("Alpha beta"))) << read.string().toStdString();
    QStringList readNotes;
    // Runs here are split by any change of attributes, so one note can be met several times.
    // Within a run the footnote is added first; a list expected to begin with the comment
    // therefore needs the comment's run to start earlier.
    read.enumerateAttributes(
        platform::Range(0, read.length()), {}, [&](const platform::Attributes& attributes, platform::Range, bool&) {
            const QVariant footnote = attributes.value(JXDocxLinkedFootnoteAttributeName);
            if (footnote.isValid())
                readNotes << QStringLiteral("footnote: ")
                        + footnote.value<platform::AttributedString>().string().trimmed();
            // Unlike the footnote, whose value is the text itself, the comment's value is a map
            // with the text under its own key.
            const QVariant comment = attributes.value(JXDocxLinkedCommentAttributeName);
            if (comment.isValid())
                readNotes << QStringLiteral("comment: ")
                        + comment.toMap()
                              .value(JXDocxLinkedCommentText)
                              .value<platform::AttributedString>()
                              .string()
                              .trimmed();
        });
    // Keeps the first of each entry, so the order of appearance survives: footnote, footnote,
    // comment becomes footnote, comment.
    readNotes.removeDuplicates();
    EXPECT_EQ(readNotes, expected);
}

// Bool() runs the test with false and then true; the lambda makes the order readable in the test's
// name, as in BothNotesComeInAndStay/FootnoteFirst.
INSTANTIATE_TEST_SUITE_P(BothOrders, DocxCommentBesideFootnote, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "CommentFirst" : "FootnoteFirst"; });
