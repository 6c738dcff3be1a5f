// Plain-text output: links written out with the format's prefix and suffix, pictures replaced by text and
// exported beside it (checked by `file`), and XML-friendly text that, between the document prefix and suffix,
// xmllint accepts.
#include "tests/app/compile/CompileEngineTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

using namespace compiletest;
using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace compileplaintexttest {

// Encodes a single-colour picture of the given size in the given format. Different colours of one
// size give different bytes, which is how the tests below tell a repeated picture from another one
// that happens to share its name.
QByteArray imageData(const char* format, QColor colour, int width = 6, int height = 4)
{
    return testpictures::filled(QSize(width, height), colour, format);
}

// Builds a one-character text, the object replacement character U+FFFC, whose attachment attribute
// holds the picture. The character matters as much as the attribute: it is the place in the string
// where the replacement text goes.
AttributedString picture(const QByteArray& data, const QString& name)
{
    const auto attachment = platform::TextAttachment::make(platform::FileWrapper::regularFile(data, name));
    return AttributedString(
        QString(QChar(0xFFFC)), {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}});
}

// Fixture for plain-text output. The tests either run a whole compile or call a single step of the
// engine's plain-text part, after changing just the format options they need.
class CompilePlainText : public CompileEngineTest {
protected:
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        // Must follow the base SetUp, which provides the engine. The link step depends on this
        // type: the last test switches to type 2, and the same call then leaves its text alone.
        engine->setCompileFileType(7);
    }
    // Merges the changes into the engine's current options and writes the map back, so options not
    // named in the call keep their values.
    void setFormatOptions(const QVariantMap& changes)
    {
        QVariantMap format = engine->formatCompileOptions();
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            format.insert(it.key(), it.value());
        engine->setFormatCompileOptions(format);
    }
    // Gives the text storage of a scene by its position in the project; edits made through it are
    // what a later compile of that scene reads.
    std::shared_ptr<JXTextStorage> storageOf(int scene)
    {
        return document->mainTextStorageForBinderDocument(item(project->scenes.at(scene)));
    }
    // Runs a whole compile with both statistics flags off and collects the pictures to export in
    // the given list.
    MutableAttributedString compile(const PLMBinderDocumentList& items, QVariantList* images)
    {
        return engine
            ->compiledAttributedStringFromBinderDocuments_forStatisticsOnly_includeFootnotesInStatistics_imagesToExport(
                items, false, false, images);
    }
};

TEST_F(CompilePlainText, XMLFriendlyTextWithLinksAndPicturesIsWellFormedAndPicturesExport)
{
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("file");
    setFormatOptions({{PLMCompileFormatPlainTextMakeXMLFriendly, true},
        {PLMCompileFormatPlainTextExternalLinkPrefixString, QStringLiteral("<a href=\"<$URL>\">")},
        {PLMCompileFormatPlainTextExternalLinkSuffixString, QStringLiteral("</a>")},
        {PLMCompileFormatPlainTextInternalLinkPrefixString, QStringLiteral("<ref to=\"<$linkID>\">")},
        {PLMCompileFormatPlainTextInternalLinkSuffixString, QStringLiteral("</ref>")},
        {PLMCompileFormatPlainTextImageReplacementString,
            QStringLiteral("<img src=\"<$filename>\" width=\"<$width>\" height=\"<$height>\"/>")}});
    const std::shared_ptr<JXTextStorage> arrival = storageOf(0);
    arrival->replaceCharacters(Range(0, arrival->length()), QStringLiteral("Tom & Jerry <see> site and Bob "));
    // The text is counted from 0, so Range(18, 4) covers "site". The address holds a bare "&",
    // which has to come out as "&amp;" inside the href for the XML to parse.
    arrival->addAttribute(
        platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/?a=1&b=2")), Range(18, 4));
    // Range(27, 3) covers "Bob". This link points at another scene by its unique ID, so it takes
    // the internal prefix and suffix instead of the external ones.
    arrival->addAttribute(platform::LinkAttributeName,
        QString(QStringLiteral("plumlnk://") + project->scenes.at(2)->uniqueID()), Range(27, 3));
    arrival->append(picture(imageData("PNG", Qt::red), QStringLiteral("map.png")));
    arrival->append(AttributedString(QStringLiteral(" ")));
    // Without its folder part this name is "map.png" again, but the data is blue, not red. It
    // therefore needs a name of its own, "map-1.png".
    arrival->append(picture(imageData("PNG", Qt::blue), QStringLiteral("../map.png")));
    arrival->append(AttributedString(QStringLiteral(" ")));
    arrival->append(picture(imageData("JPEG", Qt::green, 10, 8), QStringLiteral("my photo.jpg")));

    QVariantList images;
    const MutableAttributedString text = compile({item(project->scenes.at(0)), item(project->scenes.at(2))}, &images);
    EXPECT_TRUE(text.string().contains(
        QStringLiteral("Tom &amp; Jerry &lt;see&gt; <a href=\"https://example.org/?a=1&amp;b=2\">site</a>")))
        << text.string().toStdString();
    // The link number is the target's place among the compiled documents, counted from 1: the
    // scene at index 2 of the project is second in this compile, so the tag gives 2.
    EXPECT_TRUE(text.string().contains(QStringLiteral("<ref to=\"2\">Bob</ref>"))) << text.string().toStdString();
    EXPECT_TRUE(text.string().contains(QStringLiteral("<img src=\"map.png\" width=\"6\" height=\"4\"/>")));
    EXPECT_TRUE(text.string().contains(QStringLiteral("<img src=\"map-1.png\"")));
    // The space in "my photo.jpg" is dropped, and the size tags give this picture's own 10 by 8,
    // not that of its neighbours.
    EXPECT_TRUE(text.string().contains(QStringLiteral("<img src=\"myphoto.jpg\" width=\"10\" height=\"8\"/>")));

    // The compiled text has several elements and loose text at its top level, while an XML
    // document needs exactly one root element, hence the wrapping doc element.
    const QString xml = QStringLiteral("<doc>") + text.string() + QStringLiteral("</doc>");
    const QString xmlPath = writeFile(QStringLiteral("out.xml"), xml.toUtf8());
    const testtools::ToolResult lint
        = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xmlPath});
    EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString() << "\n" << xml.toStdString();

    ASSERT_EQ(images.size(), 3);
    QStringList written;
    const QString imagesFolder = pathFor(QStringLiteral("out images"));
    ASSERT_TRUE(PLMCompileDraftHelper::exportImages_toPath_recreate_imageFiles(images, imagesFolder, true, &written));
    QStringList names;
    for (const QString& path : written)
        names << QFileInfo(path).fileName();
    EXPECT_EQ(names, (QStringList {"map.png", "map-1.png", "myphoto.jpg"}));
    // Had the "../" in the second picture's name been followed, its file would lie here, beside
    // the images folder.
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("map.png"))));
    // With -b the tool leaves out the file name, so its output begins with the detected type and
    // startsWith can test it. This checks the bytes, not the extension.
    const auto kind = [&](const QString& name) {
        return QString::fromUtf8(
            testtools::runTool(QStringLiteral("file"), {QStringLiteral("-b"), QDir(imagesFolder).filePath(name)})
                .standardOutput);
    };
    EXPECT_TRUE(kind(QStringLiteral("map.png")).startsWith(QStringLiteral("PNG image")));
    EXPECT_TRUE(kind(QStringLiteral("map-1.png")).startsWith(QStringLiteral("PNG image")));
    EXPECT_TRUE(kind(QStringLiteral("myphoto.jpg")).startsWith(QStringLiteral("JPEG image")));
}

TEST_F(CompilePlainText, PicturesByNameDataAndPlaceholders)
{
    setFormatOptions(
        {{PLMCompileFormatPlainTextImageReplacementString, QStringLiteral("[<$filename>|<$base64>|<$HEX>]")}});
    const QByteArray red = imageData("PNG", Qt::red);
    const QByteArray blue = imageData("PNG", Qt::blue);
    MutableAttributedString text;
    for (const auto& [data, name] :
        {std::pair(red, QStringLiteral("a.png")), std::pair(red, QStringLiteral("a.png")), std::pair(blue, QString()),
            std::pair(red, QStringLiteral("..")), std::pair(blue, QStringLiteral("MathTypeEdEq24373-1.PNG")),
            std::pair(red, QStringLiteral("MathTypeEdEq24373-2.png"))}) {
        text.append(picture(data, name));
        text.append(AttributedString(QStringLiteral("\n")));
    }
    // Starts without a value, so the assertion after the call shows that the call itself supplied
    // the list.
    std::optional<QVariantList> images;
    engine->plainText().replaceImagesWithPlainTextForText_images(text, &images);
    ASSERT_TRUE(images);
    QStringList names;
    // A name is reused when name and data both match. Red under ".." has the same bytes as "a.png"
    // but becomes "image2.png", since ".." is no usable file name. The two MathType names become a
    // common base name with a counter, and ".PNG" turns into lower case.
    for (const QVariant& record : *images)
        names << record.toMap().value(QStringLiteral("ExportFileName")).toString();
    // The same picture twice keeps one name; a nameless one is named after its data.
    EXPECT_EQ(names,
        (QStringList {"a.png", "a.png", "image1.png", "image2.png", "MathTypeEquation.png", "MathTypeEquation1.png"}));
    const QStringList lines = text.string().split(QLatin1Char('\n'));
    // "<$base64>" round trips; the hexadecimal tag in capitals is not looked for and stays.
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^\\[a\\.png\\|([^|]*)\\|<\\$HEX>\\]$")).match(lines.at(0));
    // The Base64 alphabet has no "|", so the capture ends at the right separator. As the text was
    // split at line feeds, a match on one line also shows that the encoded data is not broken over
    // lines.
    ASSERT_TRUE(match.hasMatch()) << lines.at(0).toStdString();
    EXPECT_EQ(QByteArray::fromBase64(match.captured(1).toLatin1()), red);

    // A picture whose file is gone is encoded from its image as its name says; an unknown kind becomes PNG.
    MutableAttributedString linked;
    for (const char* name : {"gone.jpg", "gone.xyz"}) {
        const auto attachment = platform::TextAttachment::make(platform::FileWrapper::symbolicLink(
            QUrl::fromLocalFile(pathFor(QStringLiteral("missing"))), QString::fromLatin1(name)));
        // The wrapper is a link to a missing file and has no bytes to copy, so the image set here
        // is the one source the encoder has.
        attachment->setImage(QImage::fromData(red));
        linked.append(AttributedString(
            QString(QChar(0xFFFC)), {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}}));
    }
    std::optional<QVariantList> encoded;
    engine->plainText().replaceImagesWithPlainTextForText_images(linked, &encoded);
    // The size is checked first because the lines below index both records. JPEG data begins with
    // the bytes FF D8 and PNG data with 89 followed by "PNG".
    ASSERT_TRUE(encoded && encoded->size() == 2);
    EXPECT_EQ(encoded->at(0).toMap().value(QStringLiteral("ExportFileName")).toString(), QStringLiteral("gone.jpg"));
    EXPECT_TRUE(encoded->at(0).toMap().value(QStringLiteral("OriginalContent")).toByteArray().startsWith("\xFF\xD8"));
    EXPECT_EQ(encoded->at(1).toMap().value(QStringLiteral("ExportFileName")).toString(), QStringLiteral("gone.png"));
    EXPECT_TRUE(encoded->at(1).toMap().value(QStringLiteral("OriginalContent")).toByteArray().startsWith("\x89PNG"));

    // Export: the same data under one name is written once; names never leave the folder.
    QStringList written;
    // Works on a copy of the records, which already hold "a.png" twice, and adds one whose name
    // climbs out of the folder. In the export it is cut down to "x.png".
    QVariantList records = *images;
    records.append(QVariantMap {
        {QStringLiteral("OriginalContent"), red}, {QStringLiteral("ExportFileName"), QStringLiteral("../../x.png")}});
    const QString folder = pathFor(QStringLiteral("pictures"));
    // The folder does not exist yet, so this also shows that the export creates it when recreate
    // is off.
    ASSERT_TRUE(PLMCompileDraftHelper::exportImages_toPath_recreate_imageFiles(records, folder, false, &written));
    EXPECT_EQ(written.count(QDir(folder).filePath(QStringLiteral("a.png"))), 1);
    EXPECT_TRUE(written.contains(QDir(folder).filePath(QStringLiteral("x.png"))));
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("x.png"))));
    // A file where the folder should be: with recreate it is replaced, without it the export fails.
    const QString blocked = writeFile(QStringLiteral("blocked"), "x");
    EXPECT_FALSE(PLMCompileDraftHelper::exportImages_toPath_recreate_imageFiles(records, blocked, false, &written));
    // The list still held the paths of the export before, so being empty shows that a failed
    // export clears it.
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(PLMCompileDraftHelper::exportImages_toPath_recreate_imageFiles(records, blocked, true, &written));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
}

TEST_F(CompilePlainText, LinksOutsideTheCompileAndOtherTypesStayAsTheyAre)
{
    setFormatOptions({{PLMCompileFormatPlainTextInternalLinkPrefixString, QStringLiteral("[")},
        {PLMCompileFormatPlainTextInternalLinkSuffixString, QStringLiteral("](<$linkid>)")}});
    // The link step is called directly here, so the map it reads has to be filled first. It holds
    // just the first scene, which gets number 1; the scene at index 3 stays unknown.
    engine->updateDocumentLinkMapForHTMLFormatsWithBinderDocuments({item(project->scenes.at(0))});
    MutableAttributedString text(QStringLiteral("in out"));
    text.addAttribute(platform::LinkAttributeName,
        QString(QStringLiteral("plumlnk://") + project->scenes.at(0)->uniqueID()), Range(0, 2));
    text.addAttribute(platform::LinkAttributeName,
        QString(QStringLiteral("plumlnk://") + project->scenes.at(3)->uniqueID()), Range(3, 3));
    // The link step edits its argument in place, so the copy for the second file type has to be
    // taken before the first call.
    MutableAttributedString rtf = text;
    engine->plainText().encloseLinksWithPlainTextPrefixesAndSuffixesForText(text);
    // "in" is wrapped as "[" + "in" + "](1)", with the tag accepted in lower case too. "out" links
    // to a scene that is not in the map and gets neither prefix nor suffix.
    EXPECT_EQ(text.string(), QStringLiteral("[in](1) out"));
    engine->setCompileFileType(2);
    engine->plainText().encloseLinksWithPlainTextPrefixesAndSuffixesForText(rtf);
    EXPECT_EQ(rtf.string(), QStringLiteral("in out"));
}

} // namespace compileplaintexttest
