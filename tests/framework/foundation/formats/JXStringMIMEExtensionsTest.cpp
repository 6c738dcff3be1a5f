/*
 * Checks how a file extension is turned into a MIME type, first in the built-in table alone and
 * then through the lookup that asks the shared MIME database before the table. The last test
 * writes a small sample file for each extension, has the file tool judge it by content, and
 * compares that answer with the one derived from the extension. Kinds on which the two are known
 * to disagree are recorded with the tool's answer, so a change on either side is noticed.
 */
#include "framework/foundation/JXStringMIMEExtensions.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/TemporaryFolder.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace JXStringMIMEExtensions;

TEST(JXStringMIMEExtensions, BuiltInTable)
{
    // The rows below cover just part of the table; the count also reveals a row added or lost
    // elsewhere.
    EXPECT_EQ(builtInMIMETableCount(), 508);
    // The rows the system's own writers meet.
    const std::pair<const char*, const char*> rows[] = {{"htm", "text/html"}, {"html", "text/html"},
        {"css", "text/css"}, {"xml", "text/xml"}, {"txt", "text/plain"}, {"text", "text/plain"}, {"c", "text/plain"},
        {"rtf", "text/richtext"}, {"rtx", "text/richtext"}, {"pdf", "application/pdf"}, {"doc", "application/msword"},
        {"dot", "application/msword"}, {"word", "application/msword"}, {"zip", "application/zip"}, {"gif", "image/gif"},
        {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"jpe", "image/jpeg"}, {"jfif", "image/jpeg"},
        {"png", "image/png"}, {"x-png", "image/png"}, {"bmp", "image/bmp"}, {"tif", "image/tiff"},
        {"tiff", "image/tiff"}, {"svg", "image/svg+xml"}, {"ico", "image/x-icon"}, {"pict", "image/pict"},
        {"pic", "image/pict"}, {"pct", "image/x-pict"}, {"psd", "application/octet-stream"}, {"mov", "video/quicktime"},
        {"moov", "video/quicktime"}, {"qt", "video/quicktime"}, {"mpg", "video/mpeg"}, {"mpeg", "video/mpeg"},
        {"avi", "video/avi"}, {"mp3", "audio/mpeg"}, {"mp2", "audio/mpeg"}, {"wav", "audio/wav"}, {"aif", "audio/aiff"},
        {"aifc", "audio/aiff"}, {"mid", "audio/midi"}, {"midi", "audio/midi"}, {"js", "application/x-javascript"},
        {"tex", "application/x-tex"}, {"latex", "application/x-latex"}, {"ps", "application/postscript"},
        {"eps", "application/postscript"}, {"ai", "application/postscript"},
        // Doubled extensions answer their first type.
        {"aiff", "audio/aiff"}, {"snd", "audio/basic"}, {"h", "text/plain"},
        {"mc$", "application/x-magic-cap-package-1.0"}, {"3dm", "x-world/x-3dmf"}, {"zsh", "text/x-script.zsh"}};
    for (const auto& [extension, type] : rows)
        EXPECT_EQ(builtInMIMETypeForFileExtension(QString::fromLatin1(extension)), QString::fromLatin1(type))
            << extension;
    EXPECT_TRUE(builtInMIMETypeForFileExtension(QStringLiteral("JPG")).isNull()); // exact letter case
    // Unknown and empty extensions give a null string, which isNull() tells apart from an empty
    // one.
    EXPECT_TRUE(builtInMIMETypeForFileExtension(QStringLiteral("plum")).isNull());
    EXPECT_TRUE(builtInMIMETypeForFileExtension(QString()).isNull());
}

TEST(JXStringMIMEExtensions, RegistryFirstThenTable)
{
    // Capitals are accepted here, although the table alone has no match for them, as the test
    // above shows.
    EXPECT_EQ(MIMETypeForFileExtension(QStringLiteral("JPG")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(MIMETypeForFileExtension(QStringLiteral("png")), QStringLiteral("image/png"));
    // Unknown to the shared MIME database, known to the table.
    EXPECT_EQ(MIMETypeForFileExtension(QStringLiteral("x-png")), QStringLiteral("image/png"));
    EXPECT_EQ(MIMETypeForFileExtension(QStringLiteral("saveme")), QStringLiteral("application/octet-stream"));
    // An extension that neither source knows gives a null string and no general default type.
    EXPECT_TRUE(MIMETypeForFileExtension(QStringLiteral("plumzzz")).isNull());
    EXPECT_TRUE(MIMETypeForFileExtension(QString()).isNull());
}

namespace {

// Writes a small real file of the kind the extension names.
bool writeSampleFile(const QString& path, const QString& extension)
{
    // Succeeds only if the file opens and the full number of bytes is written. The QFile is closed
    // when the lambda returns, so the contents are on disk before another program reads them.
    const auto writeText = [&path](const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QStringList imageFormats = {"png", "jpg", "jpeg", "bmp", "ppm", "pgm", "pbm", "xpm", "xbm"};
    if (imageFormats.contains(extension)) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        // These two formats hold one bit per pixel, so the image is reduced to black and white
        // before it is saved.
        if (extension == u"pbm" || extension == u"xbm")
            image = image.convertToFormat(QImage::Format_Mono);
        // The format name is the extension in capitals, such as PNG for png, except that jpg is
        // passed as JPEG. The character pointer belongs to a temporary that lives until the whole
        // return expression is done, which covers the call to save.
        return image.save(path, extension == u"jpg" ? "JPEG" : extension.toUpper().toLatin1().constData());
    }
    if (extension == u"pdf") {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Sample"));
        // Ending the painter completes the drawing, and its result becomes the result of the
        // function. The writer is destroyed on return, before the caller uses the file.
        return painter.end();
    }
    // Most samples begin with the mark by which content sniffing knows their kind, such as %!PS,
    // {\rtf1 or <?xml. The plain text and the CSS have no such mark.
    const std::pair<const char*, QByteArray> texts[] = {
        {"html", "<!DOCTYPE html>\n<html><head><title>A</title></head><body><p>Text</p></body></html>\n"},
        {"htm", "<!DOCTYPE html>\n<html><head><title>A</title></head><body><p>Text</p></body></html>\n"},
        {"txt", "Plain text, a few words long.\n"},
        {"xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root><item/></root>\n"},
        {"svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>\n"},
        {"rtf", "{\\rtf1\\ansi\\ansicpg1252 {\\fonttbl\\f0 Helvetica;} \\f0 Text}\n"},
        {"ps", "%!PS-Adobe-3.0\n/Helvetica findfont 12 scalefont setfont\nshowpage\n"},
        {"eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\nshowpage\n"},
        {"tex", "\\documentclass{article}\n\\begin{document}\nText\n\\end{document}\n"},
        {"css", "body { color: red; }\n"},
        {"gif", QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==")},
    };
    for (const auto& [name, bytes] : texts) {
        if (extension == QLatin1String(name))
            return writeText(bytes);
    }
    // An extension without a sample is reported as a failure, so a new row in the test's table
    // stops at the ASSERT until a sample is added here.
    return false;
}

} // namespace

// The registry agrees with the content sniffing of file(1) on real files, except for a few kinds where
// the two databases name the same type differently.
TEST_F(TemporaryFolderTest, MIMETypesAgreeWithTheFileTool)
{
    REQUIRE_TOOL("file");
    struct Case {
        const char* extension;
        const char* differentType; // what the file tool says when it differs
    };
    // A null second field means that both answers must be equal. Otherwise it holds the type
    // expected from the tool, and ours must be a different one.
    const Case cases[] = {
        {"png", nullptr},
        {"jpg", nullptr},
        {"jpeg", nullptr},
        {"gif", nullptr},
        {"bmp", nullptr},
        {"pdf", nullptr},
        {"html", nullptr},
        {"htm", nullptr},
        {"txt", nullptr},
        {"svg", nullptr},
        {"ps", nullptr},
        {"ppm", nullptr},
        {"pbm", nullptr},
        {"xpm", nullptr},
        {"tex", nullptr},
        // Known differences: the MIME database answers application/xml, application/rtf,
        // image/x-portable-graymap, image/x-eps, image/x-xbitmap and text/css.
        {"xml", "text/xml"},
        {"rtf", "text/rtf"},
        {"pgm", "image/x-portable-greymap"},
        {"eps", "application/postscript"},
        {"xbm", "text/plain"},
        {"css", "text/plain"},
    };
    for (const Case& c : cases) {
        const QString extension = QString::fromLatin1(c.extension);
        const QString path = pathFor(QStringLiteral("sample.") + extension);
        ASSERT_TRUE(writeSampleFile(path, extension)) << c.extension;
        // With --brief the file name is left out and with --mime-type just the type is printed, so
        // the output can be compared as a whole once the line end is trimmed.
        const testtools::ToolResult result = testtools::runTool(
            QStringLiteral("file"), {QStringLiteral("--brief"), QStringLiteral("--mime-type"), path});
        ASSERT_EQ(result.exitCode, 0) << c.extension;
        const QString sniffed = QString::fromUtf8(result.standardOutput).trimmed();
        // Our answer is derived from the extension alone; the sample file is not passed in.
        const QString ours = MIMETypeForFileExtension(extension);
        // Built before the comparison so that the checks below can show both answers on failure.
        const std::string seen
            = std::string(c.extension) + ": file says " + sniffed.toStdString() + ", we say " + ours.toStdString();
        // For a recorded difference two things must hold: the tool still gives the recorded type,
        // and ours still differs from it. For css the tool says text/plain and ours is text/css.
        // If the two come to agree, the second check fails and the row should change to nullptr.
        if (c.differentType) {
            EXPECT_EQ(sniffed, QString::fromLatin1(c.differentType)) << seen;
            EXPECT_NE(ours, sniffed) << seen << " (the difference is gone)";
        } else {
            EXPECT_EQ(ours, sniffed) << seen;
        }
    }
}
