// Word-processor documents made by LibreOffice and pandoc from one source, each imported: the words of the
// tools' own plain-text output in order, bold and italic on the same words, the footnote and the comment
// as notes.
#include "ImportTestSupport.h"

#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

namespace {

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
    qsizetype at = 0;
    for (const QString& word : wanted) {
        at = have.indexOf(word, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

QString dataFile(const QString& name)
{
    return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("import/") + name);
}

} // namespace

class ConvertedDocumentsImport : public ImportTest {
protected:
    void expectImported(const QString& path, const QString& referenceText, bool comment)
    {
        SCOPED_TRACE(path.toStdString());
        const PLMBinderDocumentPointer item = document->binderDocumentFromFile_error(path, nullptr);
        ASSERT_TRUE(item);
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
        ASSERT_TRUE(storage);
        const platform::AttributedString text(*storage);
        const QString body = JXAttributedStringAdditions::attributedStringWithoutAttachments(text).string();
        const QString notes = JXAttributedStringCommentedTextAdditions::allCommentsAsString(text);
        // The notes' words are in the notes, not in the body; the reference's other words in the body.
        QStringList reference = wordsOf(referenceText);
        reference.removeAll(QStringLiteral("Footnoted"));
        reference.removeAll(QStringLiteral("remark"));
        reference.removeAll(QStringLiteral("Commented"));
        reference.removeAll(QStringLiteral("aside"));
        reference.removeAll(QStringLiteral("Editor"));
        EXPECT_TRUE(containsInOrder(wordsOf(body), reference)) << body.toStdString() << "\n-- reference --\n"
                                                               << referenceText.toStdString();
        const bool footnoteAsNote
            = notes.contains(QStringLiteral("Footnoted remark")) && !body.contains(QStringLiteral("Footnoted"));
        const bool footnoteInline = body.contains(QStringLiteral("Footnoted remark"))
            && text.attribute(JXFootnoteAttributeName, body.indexOf(QStringLiteral("Footnoted")), nullptr).isValid();
        EXPECT_TRUE(footnoteAsNote || footnoteInline) << notes.toStdString();
        if (comment)
            EXPECT_TRUE(notes.contains(QStringLiteral("Commented aside"))) << notes.toStdString();
        const auto fontAt = [&](const QString& word) {
            return text.attribute(platform::FontAttributeName, body.indexOf(word), nullptr).value<QFont>();
        };
        EXPECT_TRUE(fontAt(QStringLiteral("boldly")).bold());
        EXPECT_FALSE(fontAt(QStringLiteral("boldly")).italic());
        EXPECT_TRUE(fontAt(QStringLiteral("quietly")).italic());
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
    ASSERT_EQ(testtools::convertWithLibreOffice(source, QStringLiteral("txt"), out).exitCode, 0);
    const QString reference = QString::fromUtf8(readFile(out + QStringLiteral("/harbour.txt")));
    ASSERT_TRUE(reference.contains(QStringLiteral("ferry")));
    for (const QString& format :
        {QStringLiteral("rtf"), QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("doc")}) {
        ASSERT_EQ(testtools::convertWithLibreOffice(source, format, out).exitCode, 0) << format.toStdString();
        expectImported(out + QStringLiteral("/harbour.") + format, reference, true);
    }
}

TEST_F(ConvertedDocumentsImport, PandocDocumentsReadWithTheirFormattingAndNotes)
{
    REQUIRE_TOOL("pandoc");
    const QString source = dataFile(QStringLiteral("harbour.md"));
    const testtools::ToolResult plain
        = testtools::runTool(QStringLiteral("pandoc"), {source, QStringLiteral("-t"), QStringLiteral("plain")});
    ASSERT_EQ(plain.exitCode, 0);
    const QString reference = QString::fromUtf8(plain.standardOutput);
    const QString docx = pathFor(QStringLiteral("harbour.docx"));
    ASSERT_EQ(testtools::runTool(QStringLiteral("pandoc"), {source, QStringLiteral("-o"), docx}).exitCode, 0);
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
    EXPECT_TRUE(containsInOrder(wordsOf(body), wordsOf(QStringLiteral("The ferry left with boldly painted sails"))))
        << body.toStdString();
}

// A web page imported as text takes its pictures from inside its own folder only: one that climbs out of it,
// names a file elsewhere or links there is left out with a mark, and a canary picture outside never
// reaches the project.
TEST_F(ConvertedDocumentsImport, ImportedPagesTakeNoPictureFromOutsideTheirFolder)
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray canary = "CANARY-0220-IMPORT";
    const QString outside = pathFor(QStringLiteral("outside/canary.png"));
    QDir().mkpath(QFileInfo(outside).path());
    if (QFile file(outside); file.open(QIODevice::WriteOnly))
        file.write(png + canary);
    QDir().mkpath(pathFor(QStringLiteral("page/pics")));
    if (QFile file(pathFor(QStringLiteral("page/pics/own.png"))); file.open(QIODevice::WriteOnly))
        file.write(png);
    ASSERT_TRUE(QFile::link(outside, pathFor(QStringLiteral("page/pics/linked.png"))));
    const QString page = pathFor(QStringLiteral("page/index.html"));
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
    EXPECT_EQ(body.count(QChar(0xFFFC)), 1) << "the page's own picture";
    EXPECT_EQ(body.count(QStringLiteral("[Picture left out: ")), 3) << body.toStdString();
    ASSERT_TRUE(document->saveProjectIfNecessary());
    QDirIterator files(document->projectPath(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        const QByteArray bytes = read.readAll();
        EXPECT_FALSE(bytes.contains(canary) || bytes.contains(canary.toHex())) << file.toStdString();
    }
}
