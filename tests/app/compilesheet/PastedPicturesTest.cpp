// Pictures pasted into a text as a writer pastes them (a PNG and a JPEG from the clipboard, in the writing
// view), compiled straight away and after a save and a reopen, reach every output that carries pictures: in
// the package formats as a picture file that the document refers to, read back by the tools a reader uses.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/TextContainer.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>

using namespace compilesheettest;

namespace pastedpicturestest {

// What a desktop clipboard holds for a copied picture: its file's bytes under their type, and the image.
std::unique_ptr<QMimeData> clipboardWithPicture(const QByteArray& bytes, const QString& type)
{
    // Both forms come from the same bytes, so whichever the view reads shows the same picture. The
    // DOCX check later needs the bytes themselves to survive, since it compares their length.
    auto data = std::make_unique<QMimeData>();
    data->setData(type, bytes);
    data->setImageData(QImage::fromData(bytes));
    return data;
}

// Every name in a zip package, one a line.
QStringList entriesOf(const QString& zip)
{
    // Skipping empty parts drops the piece after the last newline, so the size of the list is the
    // number of entries.
    return QString::fromUtf8(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip}).standardOutput)
        .split(u'\n', Qt::SkipEmptyParts);
}

QByteArray entry(const QString& zip, const QString& name)
{
    // With -p unzip writes the entry's content alone, without names or headings around it. It
    // reads the name as a pattern, so brackets or stars in it are not taken literally.
    return testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, name}).standardOutput;
}

// A Python that has python-docx: the one on PATH, else the system's own (where Debian installs the module).
QString pythonWithDocx()
{
    // The first candidate that can import the module wins. The tests run cheapest first, and no
    // process is started for an empty or non-executable path.
    for (const QString& python : {testtools::findTool(QStringLiteral("python3")), QStringLiteral("/usr/bin/python3")}) {
        if (!python.isEmpty() && QFileInfo(python).isExecutable()
            && testtools::runTool(python, {QStringLiteral("-c"), QStringLiteral("import docx")}).exitCode == 0)
            return python;
    }
    // An empty result tells the caller to skip, or to fail in CI.
    return {};
}

// The type is the number that picks the format in the sheet and also the branch of checks in the
// test. The tools are looked up before any work is done.
struct OutputCase {
    const char* name;
    quint64 type;
    const char* file;
    QStringList tools;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside
// OutputCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const OutputCase& sample, std::ostream* stream)
{
    *stream << sample.name;
}

const QList<OutputCase>& outputCases()
{
    // A type added here also needs a case in the test's switch, unless it is an e-book: 11 and 52
    // have no case of their own and fall to the default, which runs epubcheck.
    static const QList<OutputCase> list {
        {"RTF", 2, "Book.rtf", {}},
        {"DOCX", 4, "Book.docx", {QStringLiteral("unzip")}},
        {"ODT", 6, "Book.odt", {QStringLiteral("unzip"), QStringLiteral("soffice")}},
        {"HTML", 8, "Book.html", {}},
        {"ePub3", 11, "Book.epub", {QStringLiteral("unzip"), QStringLiteral("epubcheck")}},
        {"PandocDOCX", 50, "Book.docx", {QStringLiteral("unzip"), QStringLiteral("pandoc")}},
        {"PandocEPub", 52, "Book.epub",
            {QStringLiteral("unzip"), QStringLiteral("epubcheck"), QStringLiteral("pandoc")}},
    };
    return list;
}

} // namespace pastedpicturestest

namespace ppt = pastedpicturestest;

// Each test takes one output and a flag that says whether to save and reopen first, so the seven
// outputs make fourteen tests.
class PastedPictures : public CompileSheetTest,
                       public ::testing::WithParamInterface<std::tuple<ppt::OutputCase, bool>> {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        png = testpictures::encoded(picture);
        picture.fill(Qt::darkRed);
        jpeg = testpictures::encoded(picture, "JPEG");
        // A missing image encoder stops the test here, at its cause. A fatal failure in SetUp
        // keeps the test body from running, while TearDown still runs.
        ASSERT_TRUE(png.startsWith("\x89PNG"));
        ASSERT_TRUE(jpeg.startsWith("\xff\xd8"));
        PLMCompileRun::installFrameworkDocxWriter();
        PLMCompileRun::installCombinedHTMLWriter();
        PLMCompileRun::installEBookWriters();
    }

    // The writers are set through static calls and belong to no fixture object, so they are
    // cleared here. Otherwise a later test in the same process would inherit them.
    void TearDown() override
    {
        PLMCompileRun::setOutputWriter(PLMCompileOutputType::DOCX, nullptr);
        for (const PLMCompileOutputType type :
            {PLMCompileOutputType::HTML, PLMCompileOutputType::EPub3, PLMCompileOutputType::EPub2})
            PLMCompileRun::setOutputWriter(type, nullptr);
        for (const PLMCompileOutputType type : {PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi})
            PLMCompileRun::setKindleWriter(type, nullptr);
        CompileSheetTest::TearDown();
    }

    // Pastes both pictures at the end of the first scene's text through the writing view on its storage.
    void pastePictures()
    {
        // Assertions in this helper end only the helper, which is why the test calls it inside
        // ASSERT_NO_FATAL_FAILURE.
        const std::shared_ptr<JXTextStorage> storage
            = document->mainTextStorageForBinderDocument(project->scenes.at(0));
        ASSERT_TRUE(storage);
        auto manager = std::make_shared<JXLayoutManager>();
        storage->addLayoutManager(manager);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(600, platform::TextContainer::Unlimited));
        manager->addTextContainer(container);
        {
            // The view lives in a block of its own, so it is gone before its layout manager is
            // taken off the storage.
            PLMTextView view(container);
            view.setRichText(true);
            view.setImportsGraphics(true);
            for (const auto& [bytes, type] :
                {std::pair {png, QStringLiteral("image/png")}, std::pair {jpeg, QStringLiteral("image/jpeg")}}) {
                // The length is read anew in each round. In a text of 100 characters the PNG goes
                // in at 100 and the JPEG after it, and the DOCX check relies on that order.
                view.setSelectedRange(platform::Range(storage->length(), 0));
                const std::unique_ptr<QMimeData> clipboard = ppt::clipboardWithPicture(bytes, type);
                ASSERT_TRUE(view.readSelectionFromPasteboard(*clipboard, false));
            }
        }
        // The storage stays with the document after this helper returns, so the temporary layout
        // is detached and only the pasted pictures remain.
        storage->removeLayoutManager(manager.get());
        // A picture stands in the text as one attachment character. Two of them mean that both
        // pastes arrived and that the scene held no picture before.
        ASSERT_EQ(storage->string().count(platform::AttachmentCharacter), 2);
    }

    QByteArray png;
    QByteArray jpeg;
};

TEST_P(PastedPictures, ReachTheOutputAsPictureFilesTheDocumentRefersTo)
{
    const auto& [sample, reopened] = GetParam();
    for (const QString& tool : sample.tools) {
        if (testtools::findTool(tool).isEmpty()) {
            // In CI a skip would quietly switch the check off, so there a missing tool is a
            // failure.
            if (testtools::runningInCI())
                FAIL() << "outside tool '" << tool.toStdString() << "' is missing in CI";
            GTEST_SKIP() << "outside tool '" << tool.toStdString() << "' is not installed";
        }
    }
    writeSettings(qint64(sample.type), {});
    openSheet();
    ASSERT_NO_FATAL_FAILURE(pastePictures());
    if (reopened) {
        // Stored and read back, the pictures come from the item's RTF as the package holds it.
        ASSERT_TRUE(document->saveDocument(nullptr));
        const QByteArray stored = documenttest::readBytes(project->builder.path + QStringLiteral("/Files/Data/")
            + project->scenes.at(0)->uniqueID() + QStringLiteral("/content.rtf"));
        // Both marks must be there: each picture is stored in its own format, not turned into the
        // other's.
        EXPECT_TRUE(stored.contains("\\pngblip") && stored.contains("\\jpegblip"));
        // The sheet works on the document, so it is closed first. Then both the list and the
        // pointer let go of the document, so that the next openSheet() has to read the package.
        if (const auto& sheet = document->compileDraftSheetController())
            sheet->close();
        document->close();
        documents.clear();
        document.reset();
    }
    // The reference is taken only now, because one from before the reopen would belong to the
    // closed sheet.
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(sample.type);
    // Stops the test if the sheet did not take the type, since the checks below would then read
    // another format's file.
    ASSERT_EQ(sheet.selectedCompileFileType(), sample.type);
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString path = out + u'/' + QString::fromLatin1(sample.file);
    savePanelChoice = path;
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions())
        << (alerts.isEmpty() ? std::string()
                             : QString(alerts.first().title + u'\n' + alerts.first().text).toStdString());

    switch (sample.type) {
    case 2: {
        const QByteArray rtf = documenttest::readBytes(path);
        // The counts are exact, so a picture written twice fails as well as a missing one.
        EXPECT_EQ(rtf.count("\\pngblip"), 1);
        EXPECT_EQ(rtf.count("\\jpegblip"), 1);
        break;
    }
    case 4:
    case 50: {
        const QStringList media = ppt::entriesOf(path).filter(QRegularExpression(QStringLiteral("^word/media/")));
        ASSERT_EQ(media.size(), 2) << ppt::entriesOf(path).join(u' ').toStdString();
        const QByteArray body = ppt::entry(path, QStringLiteral("word/document.xml"));
        EXPECT_EQ(body.count("<w:drawing>"), 2);
        // A word processor's reader finds two inline pictures, one PNG and one JPEG, each with its bytes.
        const QString python = ppt::pythonWithDocx();
        if (python.isEmpty()) {
            if (testtools::runningInCI())
                FAIL() << "python-docx is missing in CI";
            GTEST_SKIP() << "python-docx is not installed";
        }
        // The script follows each inline picture's relationship id to its image part and prints
        // the part's type and length. The path arrives as sys.argv[1], since "-c" itself takes
        // index 0.
        const testtools::ToolResult read = testtools::runTool(python,
            {QStringLiteral("-c"),
                QStringLiteral("import sys, docx\n"
                               "d = docx.Document(sys.argv[1])\n"
                               "for s in d.inline_shapes:\n"
                               "    p = d.part.related_parts[s._inline.graphic.graphicData.pic.blipFill.blip.embed]\n"
                               "    print(p.content_type, len(p.blob))\n"),
                path});
        ASSERT_EQ(read.exitCode, 0) << read.standardError.constData();
        // For a PNG of 120 bytes and a JPEG of 700 this expects "image/png 120", then "image/jpeg
        // 700". An encoder run again would be likely to change a length, and a swapped order fails
        // too.
        EXPECT_EQ(read.standardOutput,
            QByteArray("image/png ") + QByteArray::number(png.size()) + "\nimage/jpeg "
                + QByteArray::number(jpeg.size()) + "\n");
        break;
    }
    case 6: {
        // The dot after the slash asks for at least one more character, so an entry for the folder
        // itself is not counted as a picture.
        const QStringList pictures = ppt::entriesOf(path).filter(QRegularExpression(QStringLiteral("^Pictures/.")));
        EXPECT_EQ(pictures.size(), 2) << ppt::entriesOf(path).join(u' ').toStdString();
        const QByteArray content = ppt::entry(path, QStringLiteral("content.xml"));
        // References are relative to the package root, so an entry's name has to appear in an href
        // exactly as the zip lists it. A picture that nothing refers to fails here.
        for (const QString& picture : pictures)
            EXPECT_TRUE(content.contains(QByteArray("xlink:href=\"" + picture.toUtf8() + "\"")))
                << picture.toStdString();
        break;
    }
    case 8: {
        // With pictures the page is a folder of that name holding the page and its pictures.
        ASSERT_TRUE(QFileInfo(path).isDir());
        const QString folder = path;
        const QString html
            = QString::fromUtf8(documenttest::readBytes(QDir(folder).filePath(QStringLiteral("Book.html"))));
        // "[^>]*" keeps the match inside one tag, and the capture ends at the closing quote.
        static const QRegularExpression source(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
        QStringList sources;
        for (auto match = source.globalMatch(html); match.hasNext();)
            sources << match.next().captured(1);
        ASSERT_EQ(sources.size(), 2) << html.toStdString();
        // A src is percent-encoded, so "a%20b.png" has to become "a b.png" before it is looked up
        // on disk.
        for (const QString& file : std::as_const(sources))
            EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QUrl::fromPercentEncoding(file.toUtf8()))).isFile())
                << file.toStdString();
        break;
    }
    default: {
        const testtools::ToolResult check = testtools::epubcheck(path);
        EXPECT_EQ(check.exitCode, 0) << check.standardOutput.constData() << check.standardError.constData();
        // Each img names a file of the package (its path taken from the page's folder) that the package
        // document lists in its manifest (its href taken from the package document's folder).
        const QStringList entries = ppt::entriesOf(path);
        // From "OEBPS/Text/one.xhtml" the reference "../Images/a%20b.png" becomes "OEBPS/Images/a
        // b.png", the form in which the zip lists it. For a file at the root path() is ".", and no
        // leading "./" may remain, or the comparison with the entries would fail.
        const auto inPackage = [](const QString& from, const QString& reference) {
            return QDir::cleanPath(QFileInfo(from).path() + u'/' + QUrl::fromPercentEncoding(reference.toUtf8()))
                .remove(QRegularExpression(QStringLiteral("^\\./")));
        };
        QStringList pictures, manifest;
        // This pattern runs to the end of the tag, because the alt check below searches the whole
        // match.
        static const QRegularExpression image(QStringLiteral("<img[^>]*src=\"([^\"]+)\"[^>]*>"));
        static const QRegularExpression item(QStringLiteral("<item[^>]*href=\"([^\"]+)\""));
        // The package document may come before or after the pages in the zip, so both lists are
        // filled first and compared after the loop.
        for (const QString& name : entries) {
            const QString text = QString::fromUtf8(ppt::entry(path, name));
            if (name.endsWith(QStringLiteral(".xhtml")) || name.endsWith(QStringLiteral(".html"))) {
                for (auto match = image.globalMatch(text); match.hasNext();) {
                    const QRegularExpressionMatch found = match.next();
                    pictures << inPackage(name, found.captured(1));
                    EXPECT_TRUE(found.captured(0).contains(QStringLiteral("alt=\"")))
                        << found.captured(0).toStdString();
                }
            }
            if (name.endsWith(QStringLiteral(".opf")))
                for (auto match = item.globalMatch(text); match.hasNext();)
                    manifest << inPackage(name, match.next().captured(1));
        }
        // This counts img tags over all pages, not distinct files, so one picture shown twice
        // would count as two.
        ASSERT_EQ(pictures.size(), 2) << entries.join(u' ').toStdString();
        for (const QString& picture : std::as_const(pictures)) {
            EXPECT_TRUE(entries.contains(picture)) << picture.toStdString();
            EXPECT_TRUE(manifest.contains(picture)) << "listed in the manifest: " << picture.toStdString();
        }
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PastedPictures,
    ::testing::Combine(::testing::ValuesIn(ppt::outputCases()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ppt::OutputCase, bool>>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, as in
        // "RTF_pasted" and "RTF_reopened".
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_reopened" : "_pasted");
    });
