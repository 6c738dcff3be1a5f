// Image and include tags of a compile: images from items and files, resized and re-encoded; included items and
// files adapted to the tag's place; files outside the project only after the user agrees.
#include "tests/app/compile/CompileEngineTestSupport.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/PictureBytes.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace compiletest;
using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace compileimagetagstest {

// Makes small pictures and text files, puts tags naming them into fixture scenes and checks what
// the engine leaves in the text. Image tags are tried through a single pass over a string, include
// tags through the text of one item or a whole compile. Files outside the project package are
// governed by a permission held in the engine, which a test sets directly or a compile obtains
// through an alert whose answer the test queues beforehand.
QByteArray pngBytes(int width, int height)
{
    return testpictures::png(QSize(width, height), Qt::darkGreen);
}

// The page has the same 2:1 shape as the picture used for Map, so a width of 100 must lead to a
// height of 50 for both.
QByteArray pdfBytes()
{
    return testpictures::pdf(
        [](QPainter& painter, const QPdfWriter& writer) {
            painter.fillRect(QRectF(0, 0, writer.width(), writer.height()), Qt::blue);
        },
        QSizeF(200, 100));
}

// The placed picture's file: its name and bytes.
std::shared_ptr<platform::FileWrapper> placedFile(const AttributedString& text, qsizetype index)
{
    const QVariant value = text.attribute(platform::AttachmentAttributeName, index);
    // Text where no picture was placed has no attachment here. Callers get a null pointer for it
    // and have to test that before reading the file.
    if (!value.canConvert<std::shared_ptr<platform::TextAttachment>>())
        return nullptr;
    const auto attachment = value.value<std::shared_ptr<platform::TextAttachment>>();
    return attachment ? attachment->fileWrapper() : nullptr;
}

// Width x height as ImageMagick's identify reads the bytes (Qt's reader where identify is missing).
QString pixelSize(const QByteArray& bytes)
{
    // Where the tool is present, a program other than Qt judges the size, so the check does not
    // rest on the library that the tests also draw with.
    if (!testtools::findTool(QStringLiteral("identify")).isEmpty()) {
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("identify"),
            {QStringLiteral("-format"), QStringLiteral("%wx%h"), QStringLiteral("-")}, bytes);
        return QString::fromUtf8(result.standardOutput).trimmed();
    }
    // Bytes that are no picture give a null image here, and so the text "0x0", which matches no
    // expected size.
    const QImage image = QImage::fromData(bytes);
    return QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
}

} // namespace compileimagetagstest

// Adds two media items to the fixture project, a PNG and a PDF, whose titles the tags in the tests
// refer to.
class CompileImageAndIncludeTagsTest : public CompileEngineTest {
protected:
    void SetUp() override
    {
        // Must come first: the items below are added to the project that the base class sets up.
        CompileEngineTest::SetUp();
        map = addMediaItem(QStringLiteral("Map"), PLMBinderDocument::ImageType, QStringLiteral("png"),
            compileimagetagstest::pngBytes(400, 200));
        plan = addMediaItem(QStringLiteral("Plan"), PLMBinderDocument::PDFType, QStringLiteral("pdf"),
            compileimagetagstest::pdfBytes());
    }

    // Runs only the image pass over a loose string, without compiling an item. The first flag
    // decides whether tags that name nothing usable are deleted, the second whether the backslash
    // of an escaped tag is.
    MutableAttributedString imagePass(const QString& text, bool removeInvalid, bool removeEscapes)
    {
        MutableAttributedString attributed(text);
        engine->updateImageVariablesInMutableTextOrString_removeInvalidTags_removeEscapes(
            attributed, removeInvalid, removeEscapes);
        return attributed;
    }

    // Replaces the whole text in the document's own storage, which is where the engine reads the
    // item's text from.
    void setText(const PLMBinderDocumentPointer& fixtureItem, const QString& text)
    {
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item(fixtureItem));
        storage->replaceCharacters(Range(0, storage->length()), text);
    }

    // Gives the text of one item as it is built outside a compile, as for a preview, with its
    // include tags resolved.
    QString itemText(const PLMBinderDocumentPointer& fixtureItem)
    {
        PLMCompileDraftHelper::SectionSuffixInfo suffixes;
        return engine
            ->attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo(
                item(fixtureItem), nullptr, suffixes, nullptr)
            .string();
    }

    PLMBinderDocumentPointer map;
    PLMBinderDocumentPointer plan;
};

TEST_F(CompileImageAndIncludeTagsTest, ImageTagsPlaceResizedPictures)
{
    using compileimagetagstest::pixelSize;
    using compileimagetagstest::placedFile;
    // Map is 400 by 200. A width of 100 gives 100x50 and a height of 100 gives 200x100, the
    // missing side following in proportion. The file takes its name from the way the tag is
    // written, so "map" gives map.png although the item is called Map.
    const struct {
        QString tag;
        QString size;
        QString fileName;
    } cases[] = {
        {"<$img:Map;w=100>", "100x50", "Map.png"},
        {"<$IMG:map;h=100>", "200x100", "map.png"},
        {"<$img:Map;h=30;w=60>", "60x30", "Map.png"},
        // Letters in a width are no width.
        {"<$img:Map;w=1x>", "400x200", "Map.png"},
        // A PDF item with a size becomes a PNG picture.
        {"<$img:Plan;w=100>", "100x50", "Plan.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        const MutableAttributedString text = imagePass(QStringLiteral("[") + c.tag + QStringLiteral("]"), true, true);
        // Two brackets and the one character that stands for the attachment. A tag left in place
        // would make the text longer.
        ASSERT_EQ(text.length(), 3);
        const auto file = placedFile(text, 1);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->preferredFilename(), c.fileName);
        EXPECT_EQ(pixelSize(file->regularFileContents()), c.size);
        EXPECT_TRUE(text.attribute(JXRepeatingImageAttributeName, 1).toBool());
    }
    // The e-book width carries its percent sign; one that is not a number is ignored.
    MutableAttributedString text = imagePass(QStringLiteral("<$img:Map;ebook=50><$img:Map;ebook=half>"), true, true);
    // Both tags place a picture, the one with the unusable width too; only its width is ignored.
    ASSERT_EQ(text.length(), 2);
    EXPECT_EQ(text.attribute(PLMCompileImageWidthPercentAttributeName, 0).toString(), QStringLiteral("50%"));
    EXPECT_FALSE(text.attribute(PLMCompileImageWidthPercentAttributeName, 1).isValid());
}

TEST_F(CompileImageAndIncludeTagsTest, InvalidAndEscapedImageTags)
{
    const QString text = QStringLiteral("a<$img:missing.png>b\\<$img:Map>c<$img:>d");
    // The tag for the missing file and the one without a name are deleted, while the escaped one
    // loses its backslash and stays as text although Map exists.
    EXPECT_EQ(imagePass(text, true, true).string(), QStringLiteral("ab<$img:Map>cd"));
    // With both flags off nothing may change, not even the backslash, so a later pass can still
    // see the escape.
    EXPECT_EQ(imagePass(text, false, false).string(), text);
    // A file beside the project is found by its relative name, once the writer agreed to files outside the
    // package: beside it is outside.
    documenttest::writeBytes(QFileInfo(project->builder.path).absolutePath() + QStringLiteral("/pic.png"),
        compileimagetagstest::pngBytes(20, 10));
    // A placed picture would be exactly one character long, so any other length means the tag was
    // not honoured.
    EXPECT_NE(imagePass(QStringLiteral("<$img:pic.png;w=10>"), true, true).length(), 1);
    engine->outsideFiles().setAllowsFilesOutsideProject(true);
    const MutableAttributedString placed = imagePass(QStringLiteral("<$img:pic.png;w=10>"), true, true);
    ASSERT_EQ(placed.length(), 1);
    EXPECT_EQ(compileimagetagstest::placedFile(placed, 0)->preferredFilename(), QStringLiteral("pic.png"));
}

// Texts read from their files as the compile goes: the items before the first that names a file outside the
// project are compiled meanwhile, and the one question, asked before that item is compiled, lists the files of
// every item, the last one's too.
TEST_F(CompileImageAndIncludeTagsTest, FilesOutsideTheProjectNamedByItemsReadAsTheCompileGoesAreAskedAboutOnce)
{
    // The folder is deleted when the test ends, so the files need no cleaning up.
    QTemporaryDir elsewhere;
    const QString first = elsewhere.filePath(QStringLiteral("first.txt"));
    const QString last = elsewhere.filePath(QStringLiteral("last.txt"));
    documenttest::writeBytes(first, "words from the first file");
    documenttest::writeBytes(last, "words from the last file");
    PLMItemTextStoragesPort& texts = PLMItemTextStoragesPort::of(*document);
    // Closes texts that are already open; otherwise the engine would use those and not the files
    // written below.
    texts.closeAllTextStorages();
    // Visitor and Dawn, a scene in the middle and the last one, so there are items to compile both
    // before and between them.
    for (const auto& [scene, text] :
        {std::pair {project->scenes.at(2), QStringLiteral("Bob <$include:%1>.").arg(first)},
            std::pair {project->scenes.at(5), QStringLiteral("The end <$include:%1>.").arg(last)}}) {
        QString styles;
        // Writes the item's text file directly, since going through the document would open its
        // storage again.
        documenttest::writeBytes(document->filePathForBinderDocument(item(scene)),
            PLMItemTextFiles::dataFromAttributedString(
                platform::AttributedString(text), project->builder.path, false, &styles));
    }
    // The point of the test needs every text to be unread when the compile starts.
    ASSERT_TRUE(texts.openTextStorages().isEmpty());
    engine->setCompileFileType(2);

    // Queued before the compile because the alert appears in the middle of it. The first button is
    // Include.
    alertAnswers = {platform::AlertFirstButtonReturn};
    const QString compiled = engine->compiledAttributedString().string();
    ASSERT_EQ(alerts.size(), 1);
    // The alert shows resolved paths. A temporary folder may be reached through a symbolic link,
    // so the plain path could differ.
    EXPECT_TRUE(alerts.first().text.contains(QFileInfo(first).canonicalFilePath()));
    EXPECT_TRUE(alerts.first().text.contains(QFileInfo(last).canonicalFilePath()));
    const qsizetype alice = compiled.indexOf(QStringLiteral("Alice walked in."));
    const qsizetype firstWords = compiled.indexOf(QStringLiteral("words from the first file"));
    const qsizetype rain = compiled.indexOf(QStringLiteral("Rain fell."));
    const qsizetype lastWords = compiled.indexOf(QStringLiteral("words from the last file"));
    // A text that is not found has the index -1. As the first is checked against 0 and each of the
    // others against the one before, this chain proves both that all four are there and that they
    // stand in draft order.
    EXPECT_GE(alice, 0) << compiled.toStdString();
    EXPECT_GT(firstWords, alice) << compiled.toStdString();
    EXPECT_GT(rain, firstWords) << compiled.toStdString();
    EXPECT_GT(lastWords, rain) << compiled.toStdString();
    EXPECT_FALSE(compiled.contains(QStringLiteral("<$include")));
}

TEST_F(CompileImageAndIncludeTagsTest, FilesOutsideTheProjectWaitForTheUser)
{
    QTemporaryDir elsewhere;
    const QString outsideImage = elsewhere.filePath(QStringLiteral("secret.png"));
    const QString outsideText = elsewhere.filePath(QStringLiteral("secret.txt"));
    documenttest::writeBytes(outsideImage, compileimagetagstest::pngBytes(8, 8));
    documenttest::writeBytes(outsideText, "private words");
    const QString tags = QStringLiteral("<$img:%1> <$include:%2>").arg(outsideImage, outsideText);
    setText(project->scenes.at(0), tags);
    engine->setCompileFileType(2);
    // Narrows the compile to the one scene that holds the tags, so that what is found in the
    // result comes from it.
    selection = {item(project->scenes.at(0))};
    setGroup(PLMCompileGroupCurrentSelectionIdentifier, false);

    // Outside a compile (previews) such tags stay, without asking.
    EXPECT_EQ(itemText(project->scenes.at(0)), tags);
    EXPECT_TRUE(alerts.isEmpty());

    // One alert lists both files; leaving the tags keeps them.
    alertAnswers = {platform::AlertSecondButtonReturn};
    QString compiled = engine->compiledAttributedString().string();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Include files from outside the project?"));
    // The order matters, as answers are given by position: the first button includes the files,
    // the second leaves the tags.
    EXPECT_EQ(alerts.first().buttons, (QStringList {QStringLiteral("Include"), QStringLiteral("Leave Tags")}));
    EXPECT_TRUE(alerts.first().text.contains(QFileInfo(outsideImage).canonicalFilePath()));
    EXPECT_TRUE(alerts.first().text.contains(QFileInfo(outsideText).canonicalFilePath()));
    // The file's name can only be there as part of the tag, which shows that the tag was kept.
    EXPECT_TRUE(compiled.contains(QStringLiteral("secret.png")));
    EXPECT_FALSE(compiled.contains(QStringLiteral("private words")));

    alertAnswers = {platform::AlertFirstButtonReturn};
    compiled = engine->compiledAttributedString().string();
    // A second alert: the earlier refusal counted for its own compile only, and the writer is
    // asked again.
    EXPECT_EQ(alerts.size(), 2);
    EXPECT_TRUE(compiled.contains(QStringLiteral("private words")));
    // The picture has replaced its tag, so the name no longer appears in the text.
    EXPECT_FALSE(compiled.contains(QStringLiteral("secret.png")));

    // A statistics compile never asks and never uses them.
    engine->compiledAttributedStringForStatisticsFromBinderDocuments({item(project->scenes.at(0))});
    // Still two, even though the compile just before was allowed to use the files.
    EXPECT_EQ(alerts.size(), 2);
}

TEST_F(CompileImageAndIncludeTagsTest, IncludeTagsBringInOtherItems)
{
    const PLMBinderDocumentList& scenes = project->scenes; // 0 Arrival, 3 Storm, 4 Night
    // The same item named twice and in different capitals, which is one item to the engine.
    setText(scenes.at(0), QStringLiteral("A <$include:storm> B <$include:Storm> C"));
    setText(scenes.at(3), QStringLiteral("Rain fell. <$include:Night> <$include:Storm>"));
    // Each item once per text, never itself; includes inside included text are resolved.
    EXPECT_EQ(itemText(scenes.at(0)), QStringLiteral("A Rain fell. Night came. <$include:Storm> B <$include:Storm> C"));
    // Here Storm is the host, so its tag for itself stays from the start, while Night is still
    // brought in.
    EXPECT_EQ(itemText(scenes.at(3)), QStringLiteral("Rain fell. Night came. <$include:Storm>"));
    // A name that is no item and no file, or a malformed tag, stays.
    setText(scenes.at(0), QStringLiteral("<$include:Nobody> <$includeStorm> \\<$include:Storm>"));
    EXPECT_EQ(itemText(scenes.at(0)), QStringLiteral("<$include:Nobody> <$includeStorm> \\<$include:Storm>"));
    // An item link on a bare tag names the item.
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item(scenes.at(0)));
    // The bare tag is 10 characters long, the length the link has to cover below.
    storage->replaceCharacters(Range(0, storage->length()), QStringLiteral("<$include>"));
    storage->addAttribute(
        platform::LinkAttributeName, QString(QStringLiteral("plumlnk://") + scenes.at(5)->uniqueID()), Range(0, 10));
    EXPECT_EQ(itemText(scenes.at(0)), QStringLiteral("The end."));
    const PLMBinderDocumentList named = engine->binderDocumentsTaggedForInclusionInText(
        AttributedString(QStringLiteral("<$include:Storm> x <$include:Night> <$include:Storm>")));
    // This list is a plain reading of the tags in order. Storm comes twice, as the once-per-text
    // rule belongs to the replacing and not to this call.
    EXPECT_EQ(titles(named), (QStringList {"Storm", "Night", "Storm"}));
}

TEST_F(CompileImageAndIncludeTagsTest, IncludedTextTakesTheTagsPlace)
{
    // Two paragraphs, starting at 0 and 4, so a style given to the first one only would be
    // noticed.
    const AttributedString included(QStringLiteral("one\ntwo"));
    // In a table cell every paragraph goes into the cell.
    platform::ParagraphStyle cell;
    const auto table = std::make_shared<platform::TextTable>();
    cell.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, 0, 1, 0, 1)});
    // The newline after the 12 characters of the tag keeps the tag away from the very end of the
    // host, where no adapting takes place.
    MutableAttributedString host(QStringLiteral("<$include:x>\n"));
    host.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(cell), Range(0, host.length()));
    AttributedString adapted
        = PLMCompileDraftHelper::includedText_modifiedForInclusionInText_tagRange(included, host, Range(0, 12));
    for (const qsizetype at : {0, 4}) {
        const auto style
            = adapted.attribute(platform::ParagraphStyleAttributeName, at).value<platform::ParagraphStyle>();
        // Compares the block pointers, so both paragraphs must lie in the very same cell and not
        // in copies of it.
        EXPECT_EQ(style.textBlocks(), cell.textBlocks());
    }
    // A tag that is a whole footnote makes footnote text.
    MutableAttributedString note(QStringLiteral("x<$include:x>y"));
    // The footnote mark covers exactly the tag, with unmarked text on both sides. That is what
    // makes the tag a whole footnote.
    note.addAttribute(JXFootnoteAttributeName, 1, Range(1, 12));
    adapted = PLMCompileDraftHelper::includedText_modifiedForInclusionInText_tagRange(included, note, Range(1, 12));
    // Position 5 lies in the second paragraph, so the mark has to reach beyond the first line
    // break.
    EXPECT_EQ(adapted.attribute(JXFootnoteAttributeName, 5).toInt(), 1);
    // At the very end of the host the text comes unchanged.
    MutableAttributedString last(QStringLiteral("<$include:x>"));
    last.addAttribute(JXFootnoteAttributeName, 1, Range(0, 12));
    EXPECT_EQ(PLMCompileDraftHelper::includedText_modifiedForInclusionInText_tagRange(included, last, Range(0, 12)),
        included);
}

TEST_F(CompileImageAndIncludeTagsTest, IncludedFiles)
{
    REQUIRE_TOOL("soffice");
    // The folder that holds the project package. Bare file names in tags are looked up there.
    const QString folder = QFileInfo(project->builder.path).absolutePath();
    documenttest::writeBytes(folder + QStringLiteral("/chapter.txt"), "Words from a file.\n");
    // Has a real word processor write the RTF, so the reader is tried on more than hand-made
    // markup.
    const testtools::ToolResult conversion
        = testtools::convertWithLibreOffice(folder + QStringLiteral("/chapter.txt"), QStringLiteral("rtf"), folder);
    ASSERT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
    documenttest::writeBytes(folder + QStringLiteral("/plain.txt"), "plain file");

    const std::shared_ptr<JXTextStorage> storage
        = document->mainTextStorageForBinderDocument(item(project->scenes.at(0)));
    storage->replaceCharacters(
        Range(0, storage->length()), QStringLiteral("[<$include:chapter.rtf>] [<$include:plain.txt>]"));
    // Link and underline both cover the tags, so the test can show which of them the included
    // words inherit.
    storage->addAttribute(
        platform::LinkAttributeName, QStringLiteral("https://example.org"), Range(0, storage->length()));
    storage->addAttribute(platform::UnderlineStyleAttributeName, 1, Range(0, storage->length()));
    // Works on a copy, so the pass leaves the scene's own text with its tags.
    MutableAttributedString text(*storage);
    engine->outsideFiles().setAllowsFilesOutsideProject(true); // the files lie beside the package
    engine->updateTextIncludeTagsInText_ofBinderDocument_range_forceAsIs(
        text, item(project->scenes.at(0)), Range(0, text.length()), false);
    EXPECT_TRUE(text.string().startsWith(QStringLiteral("[Words from a file."))) << text.string().toStdString();
    // Searched for and not computed, as the length of the converted RTF text before it is not
    // fixed.
    const qsizetype plain = text.string().indexOf(QStringLiteral("plain file"));
    ASSERT_GE(plain, 0) << text.string().toStdString();
    // A plain file takes the tag's formatting, without its link.
    EXPECT_EQ(text.attribute(platform::UnderlineStyleAttributeName, plain).toInt(), 1);
    EXPECT_FALSE(text.attribute(platform::LinkAttributeName, plain).isValid());
}
