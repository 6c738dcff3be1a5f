// Texts with images written as HTML with an images folder: file names and formats (checked by ImageMagick),
// sizes, unsafe names, repeated images, and the folder export replacing an earlier one only on success.
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/io/DocumentAttributes.h"
#include "support/ExternalTool.h"
#include "support/PictureBytes.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace htmlimagestest {

using namespace platform;
using namespace JXAttributedStringHTMLAdditions;

QByteArray bitmapData(const char* format, QSize size = QSize(40, 20))
{
    return testpictures::filled(size, Qt::darkCyan, format);
}

// A one-page PDF of the size in points.
QByteArray pdfData(QSizeF points)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(points, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    // The rectangle is measured in the writer's own units, 1200 to the inch by default, not in
    // points: 50 of them are 3 points, which fits even the page of 30 by 10.
    painter.fillRect(QRectF(0, 0, 50, 50), Qt::red);
    // Finishes the PDF while buffer and data still exist; returning before this could hand over a
    // document without its end.
    painter.end();
    return data;
}

void appendImage(MutableAttributedString& text, const QByteArray& data, const QString& name, bool repeating = false)
{
    Attributes attributes {
        {AttachmentAttributeName, QVariant::fromValue(TextAttachment::make(FileWrapper::regularFile(data, name)))}};
    if (repeating)
        attributes.insert(JXRepeatingImageAttributeName, true);
    text.append(AttributedString(QString(AttachmentCharacter), attributes));
    text.append(AttributedString(QStringLiteral(" after ") + name + u'\n'));
}

// The src values of the img elements, with the attribute escapes undone.
QStringList sources(const QString& html)
{
    QStringList found;
    // Relies on src being the first attribute and on quotes in it being escaped; a literal quote
    // would end the match early.
    static const QRegularExpression src(QStringLiteral("<img src=\"([^\"]*)\""));
    for (const QRegularExpressionMatch& match : src.globalMatch(html)) {
        QString value = match.captured(1);
        // The ampersand is undone last. The other way round, an escaped ampersand followed by the
        // letters of the quote escape would itself be turned into a quote.
        value.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        found << value;
    }
    return found;
}

class HTMLImages : public TemporaryFolderTest {
protected:
    // Adds the folder on disk and the path to be written into src in front of the file name; both
    // replace values of the same name in extra.
    QVariantMap imageAttributes(QVariantMap extra = {}) const
    {
        extra.insert(JXHTMLImagesFolderDocumentAttribute, pathFor(QStringLiteral("Images")));
        extra.insert(JXHTMLImagesFolderSubpathDocumentAttribute, QStringLiteral("Images"));
        return extra;
    }
};

TEST_F(HTMLImages, FilesAreNamedEncodedAndListed)
{
    ASSERT_TRUE(QDir().mkpath(pathFor(QStringLiteral("Images"))));
    MutableAttributedString text(QStringLiteral("Start\n"));
    appendImage(text, bitmapData("JPEG"), QStringLiteral("Photo.JPG"));
    appendImage(text, bitmapData("TIFF"), QStringLiteral("scan.tiff"));
    appendImage(text, pdfData(QSizeF(120, 60)), QStringLiteral("figure.pdf"));
    // Both names begin with the same MathType prefix and become MathTypeEquation, so the second
    // needs a number.
    appendImage(text, pdfData(QSizeF(30, 10)), QStringLiteral("MathTypeEdEq24373 first.pdf"));
    appendImage(text, pdfData(QSizeF(30, 10)), QStringLiteral("MathTypeEdEq24373 second.pdf"));
    appendImage(text, bitmapData("PNG"), QStringLiteral("my photo.png"));
    appendImage(text, bitmapData("PNG"), QString());
    // The same name again: repeated images reuse the file, others get a numbered name.
    appendImage(text, bitmapData("JPEG"), QStringLiteral("Photo.JPG"), true);
    // This name clashes with the file made from scan.tiff, not with another name in the text, so
    // clashes must be judged by the names written.
    appendImage(text, bitmapData("PNG"), QStringLiteral("scan.png"));

    QStringList listed;
    const QString html = QString::fromUtf8(HTMLDataFromRange_documentAttributes_imagesSubpaths(text,
        Range(0, text.length()), imageAttributes({{JXHTMLStripWhitespaceFromImageFilenamesAttribute, true}}), &listed));
    const QStringList expected {QStringLiteral("Images/Photo.JPG"), QStringLiteral("Images/scan.png"),
        QStringLiteral("Images/figure.png"), QStringLiteral("Images/MathTypeEquation.png"),
        QStringLiteral("Images/MathTypeEquation1.png"), QStringLiteral("Images/myphoto.png"),
        QStringLiteral("Images/img.png"), QStringLiteral("Images/scan1.png")};
    EXPECT_EQ(listed, expected);
    QStringList inHTML = expected;
    // The list holds each file once, but the repeated photo is the eighth image in the text, so
    // its src appears a second time at index 7.
    inHTML.insert(7, QStringLiteral("Images/Photo.JPG"));
    EXPECT_EQ(sources(html), inHTML) << html.toStdString();
    EXPECT_TRUE(
        html.contains(QStringLiteral("<img src=\"Images/figure.png\" width=\"120px\" height=\"60px\" alt=\"Image\">")))
        << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("JXIMG_REF")));

    REQUIRE_TOOL("identify");
    for (const QString& source : listed) {
        const testtools::ToolResult identified = testtools::runTool(
            QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w"), pathFor(source)});
        EXPECT_EQ(identified.exitCode, 0) << source.toStdString() << identified.standardError.toStdString();
        const QString format = QString::fromUtf8(identified.standardOutput).section(u' ', 0, 0);
        // The contents are checked, not just the extension: a TIFF or PDF merely renamed to .png
        // would be reported in its own format.
        EXPECT_EQ(format, source.endsWith(QLatin1String(".JPG")) ? QStringLiteral("JPEG") : QStringLiteral("PNG"))
            << source.toStdString();
    }
    // PDF pages are rendered at 300 dpi.
    const testtools::ToolResult figure = testtools::runTool(QStringLiteral("identify"),
        {QStringLiteral("-format"), QStringLiteral("%w"), pathFor(QStringLiteral("Images/figure.png"))});
    // A page of 120 points is 120 / 72 inches, which at 300 dpi makes 500 pixels; the width in the
    // HTML stays at 120.
    EXPECT_EQ(figure.standardOutput, QByteArray("500"));
}

TEST_F(HTMLImages, SizesFollowGreatestAndFullPageWidths)
{
    // The page is 600 by 300. A greatest width of 400 scales it to 400 by 200, and this clamped
    // width is what the full-page limit sees: 400 is below 500 and stays in pixels, though 600
    // would have passed it, while a limit of 400 is reached and gives 100%.
    const struct {
        const char* name;
        QVariantMap options;
        QString size;
    } cases[] = {
        {"own size", {}, QStringLiteral(" width=\"600px\" height=\"300px\"")},
        {"clamped before the full-page test",
            {{JXHTMLCenteredBodyTableWidthAttribute, 400}, {JXHTMLImageFullPageWidth, 500}},
            QStringLiteral(" width=\"400px\" height=\"200px\"")},
        {"full page", {{JXHTMLCenteredBodyTableWidthAttribute, 400}, {JXHTMLImageFullPageWidth, 400}},
            QStringLiteral(" width=\"100%\"")},
        {"no greatest width for 0", {{JXHTMLCenteredBodyTableWidthAttribute, 0}},
            QStringLiteral(" width=\"600px\" height=\"300px\"")},
    };
    MutableAttributedString text;
    appendImage(text, pdfData(QSizeF(600, 300)), QStringLiteral("wide.pdf"));
    for (const auto& c : cases) {
        QDir(pathFor(QStringLiteral("Images"))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pathFor(QStringLiteral("Images"))));
        const QString html = QString::fromUtf8(HTMLDataFromRange_documentAttributes_imagesSubpaths(
            text, Range(0, text.length()), imageAttributes(c.options)));
        EXPECT_TRUE(
            html.contains(QStringLiteral("<img src=\"Images/wide.png\"") + c.size + QStringLiteral(" alt=\"Image\">")))
            << c.name << "\n"
            << html.toStdString();
        // The div depends on the option being present, not on its value: the last case passes 0
        // and still gets one.
        EXPECT_EQ(html.contains(QStringLiteral("<div style=\"width: ")),
            c.options.contains(JXHTMLCenteredBodyTableWidthAttribute))
            << c.name;
    }
    // XHTML closes the element.
    const QString xhtml
        = QString::fromUtf8(HTMLDataFromRange_documentAttributes_imagesSubpaths(text, Range(0, text.length()),
            imageAttributes({{ExcludedElementsDocumentAttribute, QStringList {QStringLiteral("FONT")}}})));
    EXPECT_TRUE(xhtml.contains(QStringLiteral("alt=\"Image\" />"))) << xhtml.toStdString();
}

TEST_F(HTMLImages, UnsafeNamesStayInsideTheFolder)
{
    // The images folder lies two levels below the temporary one, so a name that climbs one or two
    // levels up would still land where the checks at the end count files.
    ASSERT_TRUE(QDir().mkpath(pathFor(QStringLiteral("out/Images"))));
    MutableAttributedString text;
    appendImage(text, bitmapData("PNG"), QStringLiteral("../../escape.png"));
    appendImage(text, bitmapData("PNG"), QStringLiteral("..\\win.png"));
    appendImage(text, bitmapData("PNG"), QStringLiteral("..hidden.png"));
    appendImage(text, bitmapData("PNG"), QStringLiteral("say \"hi\" & go.png"));
    appendImage(text, bitmapData("PNG"), QStringLiteral("/\x01.."));
    QStringList listed;
    const QString html
        = QString::fromUtf8(HTMLDataFromRange_documentAttributes_imagesSubpaths(text, Range(0, text.length()),
            {{JXHTMLImagesFolderDocumentAttribute, pathFor(QStringLiteral("out/Images"))},
                {JXHTMLImagesFolderSubpathDocumentAttribute, QStringLiteral("Images")}},
            &listed));
    // Only the part after the last slash or backslash is kept, and leading dots go. The last name
    // has nothing usable left and falls back to img. Spaces stay, since stripping them was not
    // asked for.
    EXPECT_EQ(listed,
        (QStringList {QStringLiteral("Images/escape.png"), QStringLiteral("Images/win.png"),
            QStringLiteral("Images/hidden.png"), QStringLiteral("Images/say \"hi\" & go.png"),
            QStringLiteral("Images/img.png")}));
    EXPECT_EQ(sources(html), listed);
    // The quotes and the ampersand stay in the file name and are escaped just in the HTML; sources
    // undoes that, so the raw text is checked as well.
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"Images/say &quot;hi&quot; &amp; go.png\""))) << html.toStdString();
    EXPECT_EQ(QDir(pathFor(QStringLiteral("out/Images"))).entryList(QDir::Files | QDir::Hidden).size(), 5);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_EQ(QDir(pathFor(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

TEST_F(HTMLImages, FolderExportReplacesTheOldOneOnlyWhenComplete)
{
    MutableAttributedString withImage(QStringLiteral("First version\n"));
    appendImage(withImage, bitmapData("PNG"), QStringLiteral("a.png"));
    const QString path = pathFor(QStringLiteral("Notes.html"));
    ASSERT_TRUE(writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(withImage, path));
    EXPECT_TRUE(QFileInfo(path).isDir());
    // With an image in the text the path becomes a folder that holds an HTML file of the same name
    // and the Images folder.
    const QString inner = QDir(path).filePath(QStringLiteral("Notes.html"));
    EXPECT_TRUE(readFile(inner).contains("<img src=\"Images/a.png\""));
    EXPECT_TRUE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("Images/a.png"))));

    // A write that fails (the file size limit stands in for a full disk) keeps the first export.
    MutableAttributedString longer;
    // 200 paragraphs of 53 characters are 10,600 bytes, well over the limit of 4096 set below, so
    // the text alone is too long for it.
    for (int paragraph = 0; paragraph < 200; ++paragraph)
        longer.append(AttributedString(QStringLiteral("A paragraph of the second version that does not fit.\n")));
    appendImage(longer, bitmapData("PNG"), QStringLiteral("b.png"));
    // Going over the file size limit raises SIGXFSZ, which would end the process; while it is
    // ignored, the write fails with an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit goes down. The hard limit stays, as a process without privileges could
    // not raise it again.
    const rlimit small {4096, limit.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(longer, path);
    // The limit holds for the whole process, so it is lifted before the checks, and before the
    // signal handler comes back.
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(readFile(inner).contains("First version"));
    EXPECT_TRUE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("Images/a.png"))));
    // Nothing may be left beside the export, not even a hidden file from the failed attempt.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("Notes.html")});

    // The second version replaces the folder; a text without images then gives one file.
    ASSERT_TRUE(writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(longer, path));
    EXPECT_TRUE(readFile(inner).contains("second version"));
    // The new folder replaces the old one as a whole; merging the two would leave a.png behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(path).filePath(QStringLiteral("Images/a.png"))));
    // Here a plain file has to take the place of a folder at the same path.
    ASSERT_TRUE(writeHTMLToFileAsDirectoryIfNecessary_documentAttributes(
        AttributedString(QStringLiteral("Plain <text>")), path));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(readFile(path).contains("Plain &lt;text&gt;"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("Notes.html")});
}

TEST(HTMLEbook, LineSpacingAndHeightLimitsGo)
{
    ParagraphStyle indented;
    indented.setFirstLineHeadIndent(20);
    ParagraphStyle spaced;
    spaced.setLineSpacing(4);
    spaced.setMinimumLineHeight(10);
    spaced.setFirstLineHeadIndent(20);
    MutableAttributedString text(
        QStringLiteral("one\n"), {{ParagraphStyleAttributeName, QVariant::fromValue(indented)}});
    text.append(AttributedString(QStringLiteral("two"), {{ParagraphStyleAttributeName, QVariant::fromValue(spaced)}}));
    removeInvalidEbookParagraphStyleSettings(text);
    EXPECT_EQ(text.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>(), indented);
    // Index 5 lies in the second paragraph, which starts at 4. Its indent of 20 must survive while
    // line spacing and minimum height return to 0.
    const ParagraphStyle cleaned = text.attribute(ParagraphStyleAttributeName, 5).value<ParagraphStyle>();
    EXPECT_EQ(cleaned.lineSpacing(), 0);
    EXPECT_EQ(cleaned.minimumLineHeight(), 0);
    EXPECT_EQ(cleaned.firstLineHeadIndent(), 20);
}

} // namespace htmlimagestest
