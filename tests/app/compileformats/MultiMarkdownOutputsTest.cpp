// The MultiMarkdown and Pandoc outputs written for real: the text file and its pictures by the folder rule,
// the fixture project through the converter (HTML, OpenDocument, flat OpenDocument) and Pandoc (DOCX,
// DocBook, ePub), checked by xmllint, LibreOffice and the ePub's own package; LaTeX with its support files
// and PDF when a TeX engine is installed; a failed final move that keeps what was there.

#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "framework/foundation/JXProcessRunner.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "support/ExternalTool.h"
#include "tests/support/PictureBytes.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

using compiletest::CompileEngineTest;
using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace mmdoutputstest {

QByteArray png(int width, int height)
{
    return testpictures::png(QSize(width, height), Qt::darkGreen);
}

// Builds one picture entry as the export functions take it: a file name and the bytes to write.
QVariantMap image(const QString& name, const QByteArray& data)
{
    return {{QStringLiteral("ExportFileName"), name}, {QStringLiteral("OriginalContent"), data}};
}

// Names come sorted with capitals before lower-case letters, and the expected lists below are
// written in that order.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that cannot be opened reads as empty text, just like an empty file. Tests that need to
// tell them apart check for existence as well.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The text of a PDF and the program that made it.
QString pdfText(const QString& pdf)
{
    return QString::fromUtf8(testtools::runTool("pdftotext", {pdf, "-"}).standardOutput);
}

// Looks for the "Producer:" line and cuts off its 9 characters. The result is empty when pdfinfo
// gives no such line.
QString pdfProducer(const QString& pdf)
{
    const QString info = QString::fromUtf8(testtools::runTool("pdfinfo", {pdf}).standardOutput);
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith("Producer:"))
            return line.mid(9).trimmed();
    return {};
}

// Whether a process still runs (a zombie waiting for its parent has ended).
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    // The entry under /proc goes away with the process, so failing to open it means that the
    // process has ended.
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The program's name stands in parentheses and may itself hold spaces or parentheses, so the
    // last ")" is the one to count from. In "123 (sleep) S 1" it is at 10 and the state letter at
    // 12.
    const qsizetype state = line.lastIndexOf(')') + 2;
    return state < line.size() && line.at(state) != 'Z';
}

// Compiles the fixture project to real files. It collects the reports that would otherwise be
// shown, and keeps the arguments of the last run for the tests to look at.
class MultiMarkdownOutputs : public CompileEngineTest {
protected:
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        // The presenter is process-wide and refers to this fixture, so TearDown has to take it
        // away again.
        PLMMultiMarkdownOutputs::setReportPresenter(
            [this](PLMMultiMarkdownOutputs::Panel, const QString& text) { reports << text; });
        // A picture in the first scene, shown larger than its pixels.
        const std::shared_ptr<JXTextStorage> storage
            = document->mainTextStorageForBinderDocument(item(project->scenes.at(0)));
        ASSERT_TRUE(storage);
        // The picture has 8 by 6 pixels and is shown at 80 by 60, so the size in the output tells
        // which of the two was used.
        auto attachment = platform::TextAttachment::make(platform::FileWrapper::regularFile(png(8, 6), "Map.png"));
        attachment->setBounds(QRectF(0, 0, 80, 60));
        storage->append(AttributedString(QStringLiteral("\n")));
        storage->append(AttributedString(
            QString(QChar(0xFFFC)), Attributes {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}}));
        // The bracketed line after the picture becomes its caption in the output.
        storage->append(AttributedString(QStringLiteral("\n[The map]")));
        setProjectOption(PLMCompileProjectDocumentTitle, QStringLiteral("Novel"));
        setProjectOption(PLMCompileProjectEBookLanguage, QStringLiteral("en-GB"));
        setProjectOption(PLMCompileProjectEBookUseCustomIdentifier, true);
        // A fixed identifier, so that the ePub test can look for exactly this text in the package
        // file.
        setProjectOption(PLMCompileProjectEBookEPUBUniqueIdentifier,
            QStringLiteral("urn:uuid:3f2a9c1e-8b7d-4e2f-9a61-5c0d4b7e8a12"));
    }
    void TearDown() override
    {
        // These hooks and the default are shared by the whole process; left in place they would
        // change the tests that run next.
        PLMMultiMarkdownOutputs::setReportPresenter(nullptr);
        PLMMultiMarkdownOutputs::setRenameForTesting(nullptr);
        JXProcessRunner::setCancelButtonShownHook({});
        platform::UserDefaults::standard().removeObject(QStringLiteral("MMDOverwritePreservesExistingFiles"));
        CompileEngineTest::TearDown();
    }

    void setFormatOption(const QString& key, const QVariant& value)
    {
        // The options are replaced as a whole, so the current map is copied and one key changed,
        // which keeps all the others.
        QVariantMap format = engine->formatCompileOptions();
        format.insert(key, value);
        engine->setFormatCompileOptions(format);
    }

    bool compile(quint64 type, const QString& path, platform::Error* error = nullptr)
    {
        // The type has to be set before the text is compiled, because the text depends on it, for
        // instance in the form of its metadata block.
        engine->setCompileFileType(type);
        const platform::MutableAttributedString compiled = engine->compiledAttributedString();
        PLMMultiMarkdownOutputs outputs(*engine);
        platform::Error ignored;
        const bool written = outputs.writeCompiledText_toPath(compiled, path, nullptr, error ? error : &ignored);
        // The outputs object ends with this call, so its arguments are copied for the checks that
        // follow.
        lastArguments = outputs.lastArguments();
        return written;
    }

    // Reads a document back as plain text through LibreOffice. The text file is named after the
    // document's base name and has to be read before the temporary folder goes.
    QString office(const QString& path)
    {
        QTemporaryDir folder;
        const testtools::ToolResult converted = testtools::convertWithLibreOffice(path, "txt", folder.path());
        EXPECT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
        return readAll(QDir(folder.path()).filePath(QFileInfo(path).completeBaseName() + ".txt"));
    }

    // Chapters show their titles, scenes their text.
    void useChapterTitles()
    {
        // The chapter layout turns on the title and not the text, the scene layout the reverse,
        // and the second list ties each section type to its layout.
        useFormat({compiletest::sectionLayout("L-CHAPTER", true, false, 0, 0),
                      compiletest::sectionLayout("L-SCENE", false, true, 0, 0)},
            {{compiletest::ChapterType, "L-CHAPTER"}, {compiletest::SceneType, "L-SCENE"}});
    }

    QStringList reports;
    QStringList lastArguments;
};

TEST_F(MultiMarkdownOutputs, TextFileAndPicturesFollowTheFolderRule)
{
    PLMMultiMarkdownOutputs outputs(*engine);
    // The two pictures differ in size and so in their bytes, which lets the entries below repeat a
    // name, a content or neither.
    const QByteArray green = png(3, 3);
    const QByteArray other = png(4, 4);
    QStringList written;

    // No pictures: exactly one file at the path, replacing a folder that stood there.
    const QString plain = pathFor("Plain.md");
    // The folder is not empty, so replacing it with a file takes more than removing an empty
    // folder.
    QDir().mkpath(plain + "/inside");
    ASSERT_TRUE(outputs.exportString_toMultiMarkdownFile_withImages_exportedImageFiles_error(
        "Text", plain, {}, &written, nullptr));
    EXPECT_TRUE(QFileInfo(plain).isFile());
    // With no pictures the list of written files comes back empty.
    EXPECT_TRUE(written.isEmpty());

    // Pictures into a folder ending with "_mmd": side by side; a repeated entry once, another name again.
    const QString mmdFolder = pathFor("Book_mmd");
    QDir().mkpath(mmdFolder);
    // Four entries make three files: the second a.png repeats both name and bytes, while b.png has
    // the same bytes under another name and is still written.
    const QVariantList images {
        image("a.png", green), image("a.png", green), image("b.png", green), image("c.png", other)};
    ASSERT_TRUE(outputs.exportString_toMultiMarkdownFile_withImages_exportedImageFiles_error(
        "![](a.png)", mmdFolder + "/Book.md", images, &written, nullptr));
    EXPECT_EQ(entries(mmdFolder), (QStringList {"Book.md", "a.png", "b.png", "c.png"}));
    EXPECT_EQ(written.size(), 3);

    // Elsewhere: a folder named like the file holds both.
    const QString elsewhere = pathFor("Out/Book.md");
    QDir().mkpath(pathFor("Out"));
    // The second name would lead out of the folder. It is left out, neither inside nor one level
    // up, while the call still succeeds.
    ASSERT_TRUE(outputs.exportString_toMultiMarkdownFile_withImages_exportedImageFiles_error(
        "![](a.png)", elsewhere, {image("a.png", green), image("../escape.png", green)}, nullptr, nullptr));
    EXPECT_EQ(entries(elsewhere), (QStringList {"Book.md", "a.png"}));
    EXPECT_FALSE(QFileInfo::exists(pathFor("Out/escape.png")));

    // Preserving: the existing folder and its other files stay; the file goes inside under its name.
    platform::UserDefaults::standard().setBool(QStringLiteral("MMDOverwritePreservesExistingFiles"), true);
    QFile keep(elsewhere + "/notes.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    ASSERT_TRUE(outputs.exportString_toMultiMarkdownFile_withImages_exportedImageFiles_error(
        "New", elsewhere, {}, nullptr, nullptr));
    // No pictures are passed this time, yet the earlier a.png stays, as does the file that the
    // export knows nothing about.
    EXPECT_EQ(entries(elsewhere), (QStringList {"Book.md", "a.png", "notes.txt"}));
    EXPECT_EQ(readAll(elsewhere + "/Book.md"), "New");
}

TEST_F(MultiMarkdownOutputs, FixtureProjectThroughTheConverterAndPandoc)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("unzip");

    // 30: MultiMarkdown with its picture in a folder of its own.
    const QString text = pathFor("Compiled/Novel.md");
    // The export makes the folder for the output itself, but the folder above it has to exist
    // already.
    QDir().mkpath(pathFor("Compiled"));
    ASSERT_TRUE(compile(30, text));
    // The path given for the file becomes a folder, and the text lies inside it under the same
    // name.
    EXPECT_EQ(entries(text), (QStringList {"Map.png", "Novel.md"}));
    const QString markdown = readAll(text + "/Novel.md");
    // The caption is the shown text and the picture's file name without its extension is the
    // label. The size on the next line is the shown size, not the pixel size.
    EXPECT_TRUE(markdown.contains("![The map][Map]")) << markdown.toStdString();
    EXPECT_TRUE(markdown.contains("[Map]: Map.png width=80px height=60px"));
    EXPECT_TRUE(markdown.contains("Alice walked in."));

    // 33: HTML that passes xmllint's HTML parser.
    const QString html = pathFor("html_mmd/Novel.html");
    QDir().mkpath(pathFor("html_mmd"));
    ASSERT_TRUE(compile(33, html));
    const testtools::ToolResult lint = testtools::runTool("xmllint", {"--html", "--noout", html});
    EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
    EXPECT_TRUE(readAll(html).contains("Alice walked in."));
    // The parent folder's name ends with "_mmd", so the picture lies beside the page and not in a
    // folder named like the page.
    EXPECT_TRUE(QFileInfo::exists(pathFor("html_mmd/Map.png")));

    // 32 and 34: OpenDocument and flat OpenDocument read by LibreOffice.
    const QString odt = pathFor("Novel.odt");
    // An OpenDocument file holds its pictures itself, so the path stays a single file even though
    // the draft has one.
    ASSERT_TRUE(compile(32, odt));
    EXPECT_TRUE(office(odt).contains("Bob arrived."));
    // With pictures the output lands in a folder named like it, unless its folder's name ends so.
    const QString fodt = pathFor("Flat_fodt/Flat.fodt");
    QDir().mkpath(pathFor("Flat_fodt"));
    ASSERT_TRUE(compile(34, fodt));
    EXPECT_TRUE(office(fodt).contains("Bob arrived."));

    // 50: DOCX from Pandoc opens in LibreOffice.
    const QString docx = pathFor("Novel.docx");
    ASSERT_TRUE(compile(50, docx));
    EXPECT_TRUE(office(docx).contains("Rain fell."));
    // The option asks Pandoc for a complete document. The ePub run further down goes without it.
    EXPECT_TRUE(lastArguments.contains("-s"));

    // 51: DocBook is well-formed XML.
    const QString docbook = pathFor("Novel.xml");
    ASSERT_TRUE(compile(51, docbook));
    const testtools::ToolResult wellFormed = testtools::runTool("xmllint", {"--noout", docbook});
    EXPECT_EQ(wellFormed.exitCode, 0) << wellFormed.standardError.toStdString();
    EXPECT_TRUE(readAll(docbook).contains("The end."));

    // 52: ePub with the project's identifier and language in its package file, from the e-book generator.
    PLMEBookGenerator::installPandocCoverWriter();
    setFormatOption(PLMCompileFormatEPubVersion, 3);
    const QString epub = pathFor("Novel.epub");
    ASSERT_TRUE(compile(52, epub));
    EXPECT_FALSE(lastArguments.contains("-s"));
    // The metadata file is named without a folder, so it has to lie where Pandoc is run.
    EXPECT_TRUE(lastArguments.contains("--epub-metadata=metadata.xml"));
    // With -p the file's content goes to standard output and nothing is unpacked.
    const testtools::ToolResult opf = testtools::runTool("unzip", {"-p", epub, "EPUB/content.opf"});
    EXPECT_TRUE(opf.standardOutput.contains("urn:uuid:3f2a9c1e-8b7d-4e2f-9a61-5c0d4b7e8a12"))
        << opf.standardOutput.toStdString();
    EXPECT_TRUE(opf.standardOutput.contains("<dc:language>en-GB</dc:language>"));
    EXPECT_TRUE(reports.isEmpty()) << reports.join("\n").toStdString();
    // The services are process-wide and TearDown does not reset them, so they go before the tool
    // check below, which may end the test.
    PLMMultiMarkdownOutputs::setEBookServices({});
    REQUIRE_TOOL("epubcheck");
    const testtools::ToolResult check = testtools::epubcheck(epub);
    EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
    EXPECT_TRUE(check.standardOutput.contains("0 fatals / 0 errors / 0 warnings"))
        << check.standardOutput.toStdString() << check.standardError.toStdString();
}

TEST_F(MultiMarkdownOutputs, PandocArgumentsFollowTheOptions)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("unzip");
    setProjectOption(PLMCompileProjectEBookGenerateHTMLToC, true);
    // A contents depth of 0 and a header shift of 0 mean that no such option is passed, which the
    // loop below checks.
    setProjectOption(PLMCompileProjectPandocToCDepth, 0);
    setProjectOption(PLMCompileProjectPandocShiftHeaderLevelsBy, 0);
    setProjectOption(PLMCompileProjectPandocEPubSplitAtChapterLevel, 1);
    setFormatOption(PLMCompileFormatEPubVersion, 2);
    ASSERT_TRUE(compile(52, pathFor("Two.epub")));
    // The writer comes first among the arguments and is chosen by the ePub version, so version 2
    // gives "epub2".
    EXPECT_EQ(lastArguments.mid(0, 2), (QStringList {"-t", "epub2"}));
    EXPECT_TRUE(lastArguments.contains("--toc"));
    for (const QString& argument : std::as_const(lastArguments))
        EXPECT_FALSE(argument.startsWith("--toc-depth") || argument.startsWith("--shift-heading")
            || argument.startsWith("--epub-chapter-level"))
            << argument.toStdString();

    // Zero leaves the option out, but a negative shift is a real value and has to be passed on.
    setProjectOption(PLMCompileProjectPandocShiftHeaderLevelsBy, -1);
    ASSERT_TRUE(compile(51, pathFor("Book.xml")));
    EXPECT_TRUE(lastArguments.contains("--shift-heading-level-by=-1"));
    // The project option for a contents page is still on, yet it has no effect on a DocBook
    // output.
    EXPECT_FALSE(lastArguments.contains("--toc"));

    // The e-book generator's cover and metadata reach Pandoc.
    PLMMultiMarkdownOutputs::setEBookServices(
        {[](PLMCompileDraftHelper&, int version, const QString& identifier) {
             // The version and identifier are written into the returned lines, so the package file
             // shows whether the right values came through.
             return QStringList {QStringLiteral("<dc:identifier id=\"BookId\">%1</dc:identifier>").arg(identifier),
                 QStringLiteral("<dc:language>fr</dc:language>"),
                 QStringLiteral("<dc:source>ePub %1</dc:source>").arg(version)};
         },
            [](const QString& folder, PLMCompileDraftHelper&) -> std::optional<QString> {
                // The cover is written into the folder that the service is given, and its bare
                // name is returned for Pandoc's argument.
                QFile cover(QDir(folder).filePath("cover.png"));
                if (!cover.open(QIODevice::WriteOnly))
                    return std::nullopt;
                cover.write(png(60, 90));
                return QStringLiteral("cover.png");
            }});
    setFormatOption(PLMCompileFormatEPubVersion, 3);
    const QString covered = pathFor("Covered.epub");
    ASSERT_TRUE(compile(52, covered));
    // The lambdas are taken away right after the run, before a failing check could leave the test
    // with them still in place.
    PLMMultiMarkdownOutputs::setEBookServices({});
    EXPECT_TRUE(lastArguments.contains("--epub-cover-image=cover.png"));
    const testtools::ToolResult opf = testtools::runTool("unzip", {"-p", covered, "EPUB/content.opf"});
    EXPECT_TRUE(opf.standardOutput.contains("<dc:language>fr</dc:language>")) << opf.standardOutput.toStdString();
    EXPECT_TRUE(opf.standardOutput.contains("ePub 3"));
    EXPECT_TRUE(opf.standardOutput.contains("cover")) << opf.standardOutput.toStdString();

    // Source files kept: the path becomes a folder with the text, the picture and the output.
    setProjectOption(PLMCompileProjectSavePandocSourceFiles, true);
    const QString kept = pathFor("Kept.docx");
    ASSERT_TRUE(compile(50, kept));
    // Kept.txt is the text that went to Pandoc, named after the output and stored beside it.
    EXPECT_EQ(entries(kept), (QStringList {"Kept.docx", "Kept.txt", "Map.png"}));

    // An output path with another extension finds no result.
    platform::Error error;
    setProjectOption(PLMCompileProjectSavePandocSourceFiles, false);
    EXPECT_FALSE(compile(51, pathFor("Book.docbook"), &error));
    EXPECT_EQ(error.localizedDescription(), "The file could not be created.");
}

TEST_F(MultiMarkdownOutputs, AFailedFinalMoveKeepsTheOldFileAndLeavesNoWorkingFolder)
{
    REQUIRE_TOOL("pandoc");
    // A temporary folder of the test's own, to see that the working folder goes.
    const QByteArray temporaryFolder = qgetenv("TMPDIR");
    const QString temporary = pathFor("tmp");
    QDir().mkpath(temporary);
    // Has to be set before the compile, since the working folder is made during the run.
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const QString folder = pathFor("Locked");
    QDir().mkpath(folder);
    const QString target = folder + "/Book.xml";
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old contents");
    old.close();
    const bool root = ::geteuid() == 0;
    if (root)
        // Root writes anywhere: nothing may be renamed into the folder.
        PLMMultiMarkdownOutputs::setRenameForTesting(
            [&](const QString&, const QString& to) { return !to.startsWith(folder); });
    // Replacing a file by a rename needs write permission on its folder, not on the file, so the
    // folder is the one to lock.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    platform::Error error;
    const bool written = compile(51, target, &error);
    // The permissions and the variable are put back before the first check, so a failure cannot
    // leave a locked folder or a wrong temporary path.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (temporaryFolder.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporaryFolder);
    ASSERT_FALSE(written);
    EXPECT_EQ(readAll(target), "old contents");
    // A half-finished copy beside the old file would show up in this list.
    EXPECT_EQ(entries(folder), QStringList {"Book.xml"});
    EXPECT_EQ(error.localizedDescription(), "File generation at the selected output path failed.");
    // The message has to name the path, written in the platform's own form, so that the user knows
    // which file was not replaced.
    EXPECT_TRUE(error.localizedRecoverySuggestion().contains(QDir::toNativeSeparators(target)))
        << error.localizedRecoverySuggestion().toStdString();
    EXPECT_EQ(entries(temporary), QStringList {}) << "the working folder stays behind";
}

TEST_F(MultiMarkdownOutputs, LaTeXCarriesTheSupportFilesOfItsClass)
{
    REQUIRE_TOOL("pandoc");
    useChapterTitles();
    // Each class brings its own leader, begin and footer files, and all four share the packages
    // file. The manuscript class adds its style file.
    for (const auto& [documentClass, expected] :
        {std::pair {qint64(2),
             QStringList {"Map.png", "Novel.tex", "mmd6-article-begin.tex", "mmd6-article-footer.tex",
                 "mmd6-article-leader.tex", "mmd6-plumener-packages.tex"}},
            std::pair {qint64(3),
                QStringList {"Map.png", "Novel.tex", "mmd6-memoir-book-begin.tex", "mmd6-memoir-book-footer.tex",
                    "mmd6-memoir-book-leader.tex", "mmd6-plumener-packages.tex"}},
            std::pair {qint64(4),
                QStringList {"Map.png", "Novel.tex", "manuscript.sty", "mmd6-manuscript-begin.tex",
                    "mmd6-manuscript-footer.tex", "mmd6-manuscript-leader.tex", "mmd6-plumener-packages.tex"}},
            std::pair {qint64(5),
                QStringList {"Map.png", "Novel.tex", "mmd6-plumener-packages.tex", "mmd6-tufte-book-begin.tex",
                    "mmd6-tufte-book-footer.tex", "mmd6-tufte-book-leader.tex"}}}) {
        SCOPED_TRACE(documentClass);
        setFormatOption(PLMCompileFormatMMDLaTeXDocumentClass, documentClass);
        // The picture turns the output path into a folder, so each class gets a parent folder of
        // its own.
        const QString path = pathFor(QStringLiteral("Class%1/Novel.tex").arg(documentClass));
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(compile(31, path));
        // The whole list is compared, so a support file of another class would fail as well as a
        // missing one.
        EXPECT_EQ(entries(path), expected);
        const QString tex = readAll(path + "/Novel.tex");
        const QMap<qint64, QString> leaders {{2, "article"}, {3, "memoir-book"}, {4, "manuscript"}, {5, "tufte-book"}};
        // The leader has to be the very first input, because it sets up the document class for
        // what follows.
        EXPECT_TRUE(tex.startsWith("\\input{mmd6-" + leaders.value(documentClass) + "-leader}"))
            << tex.left(200).toStdString();
        // The article class of LaTeX has no chapters, so either command counts as the chapter's
        // heading.
        EXPECT_TRUE(tex.contains("\\chapter{Chapter One}") || tex.contains("\\section{Chapter One}"))
            << tex.toStdString();
        // Article, memoir and Tufte book as TeX takes them in the output folder, without an error on the way.
        if (documentClass != 4 && testtools::hasToolForCheck("pdflatex", "the LaTeX output typeset")) {
            // TeX runs inside the output folder, where the \input names find the copied files.
            // Nonstop mode keeps it from waiting for an answer at an error.
            const testtools::ToolResult built = testtools::runTool(
                "pdflatex", {"-no-shell-escape", "-interaction=nonstopmode", "Novel.tex"}, {}, 120000, path);
            EXPECT_EQ(built.exitCode, 0) << built.standardOutput.toStdString();
            ASSERT_TRUE(QFileInfo::exists(path + "/Novel.pdf")) << built.standardOutput.toStdString();
            if (testtools::hasToolForCheck("pdftotext", "the typeset LaTeX output read back")) {
                const QString text = pdfText(path + "/Novel.pdf");
                EXPECT_TRUE(text.contains("Chapter One") && text.contains("Chapter Two")) << text.toStdString();
            }
        }
    }

    // A leader named by metadata is a plain file name: "../../x" copies nothing.
    const QString outside = QDir(PLMMultiMarkdownOutputs::bundledMultiMarkdownFolder()).filePath("../x.tex");
    QFile bait(outside);
    ASSERT_TRUE(bait.open(QIODevice::WriteOnly));
    bait.close();
    // With this class the leader is taken from the metadata, here the project's row that comes in
    // through the placeholder.
    setFormatOption(PLMCompileFormatMMDLaTeXDocumentClass, 1);
    setFormatOption(
        PLMCompileFormatMultiMarkdownMetaData, QVariantList {PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder()});
    setProjectOption(PLMCompileProjectMultiMarkdownMetaData,
        QVariantList {QVariantMap {{PLMMetaDataRowKeyKey, "latex leader"}, {PLMMetaDataRowDataKey, "../../x"}}});
    const QString plain = pathFor("Plain/Novel.tex");
    QDir().mkpath(pathFor("Plain"));
    ASSERT_TRUE(compile(31, plain));
    EXPECT_EQ(entries(plain), (QStringList {"Map.png", "Novel.tex"}));
    // The file was put beside the program's own resources and has to go before the skip below can
    // end the test.
    QFile::remove(outside);
    // The skip stands at the end, so that everything that needs no TeX has been checked by then.
    if (testtools::findTool("pdflatex").isEmpty())
        SKIP_OR_FAIL_IN_CI() << "pdflatex is not installed: the article, memoir and Tufte files were not built by TeX";
}

TEST_F(MultiMarkdownOutputs, PDFThroughLaTeXOrTheMissingEngineNamed)
{
    // Both engines are looked up once, because the expected result depends on which of them is
    // there.
    const bool havePdfLaTeX = !testtools::findTool("pdflatex").isEmpty();
    const bool haveXeLaTeX = !testtools::findTool("xelatex").isEmpty();
    useChapterTitles();
    platform::Error error;
    // Class 3 is built with pdflatex. Class 4 prefers xelatex and can fall back on pdflatex.
    for (const qint64 documentClass : {qint64(3), qint64(4)}) {
        SCOPED_TRACE(documentClass);
        setFormatOption(PLMCompileFormatMMDLaTeXDocumentClass, documentClass);
        const QString pdf = pathFor(QStringLiteral("Book%1.pdf").arg(documentClass));
        const bool written = compile(35, pdf, &error);
        if (!havePdfLaTeX && !haveXeLaTeX) {
            EXPECT_FALSE(written);
            // With no engine at all the message names the one that the class prefers.
            EXPECT_EQ(error.localizedDescription(),
                documentClass == 4 ? "PDF creation failed because xelatex could not be located."
                                   : "PDF creation failed because pdflatex could not be located.");
            if (documentClass == 4)
                EXPECT_TRUE(error.localizedRecoverySuggestion().contains("\"Manuscript\" class"));
            // A failed run leaves nothing at the output path.
            EXPECT_FALSE(QFileInfo::exists(pdf));
            continue;
        }
        // The memoir book has no fallback checked here, so with xelatex alone this class is passed
        // over.
        if (documentClass == 3 && !havePdfLaTeX)
            continue;
        // Besides the error, the collected reports are printed on failure, since a TeX log ends up
        // there.
        ASSERT_TRUE(written) << error.localizedRecoverySuggestion().toStdString() << reports.join("\n").toStdString();
        REQUIRE_TOOL("pdftotext");
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Chapter One")) << text.toStdString();
        EXPECT_TRUE(text.contains("Chapter Two"));
        // The manuscript goes through xelatex when there is one, the memoir book through pdflatex.
        if (!testtools::findTool("pdfinfo").isEmpty() && (documentClass == 3 || haveXeLaTeX))
            EXPECT_TRUE(pdfProducer(pdf).contains(documentClass == 4 ? "xdvipdfmx" : "pdfTeX", Qt::CaseInsensitive))
                << pdfProducer(pdf).toStdString();
        // A successful run shows no log unless asked to.
        EXPECT_TRUE(reports.isEmpty()) << reports.join("\n").toStdString();
    }
    // The errors have been checked by now, and the skip says that no PDF was made.
    if (!havePdfLaTeX && !haveXeLaTeX)
        SKIP_OR_FAIL_IN_CI() << "no TeX engine installed: only the missing-engine errors were checked";
    if (!haveXeLaTeX)
        SKIP_OR_FAIL_IN_CI() << "xelatex is not installed: the manuscript went through pdflatex";
}

TEST_F(MultiMarkdownOutputs, CancelEndsTheOutsideProgramAndKeepsWhatWasThere)
{
    REQUIRE_TOOL("pandoc");
    // Each row puts one slow program first on the search path: it notes its pid, then waits a minute.
    struct Case {
        quint64 type;
        const char* program;
    };
    // The search path is changed for each row below and put back from this copy.
    const QByteArray searchPath = qgetenv("PATH");
    int shown = 0;
    // The hook reads this variable by reference, so each row just sets a new path and the same
    // hook waits for the right file.
    QString pidFile;
    JXProcessRunner::setCancelButtonShownHook([&](QAbstractButton& cancel) {
        ++shown;
        // Cancel once the slow program has started and noted its pid: a loaded machine may start it late.
        QElapsedTimer started;
        started.start();
        // The wait ends after 20 seconds even if no pid appears. Cancel is then clicked all the
        // same, and the pid check further down fails.
        while (readAll(pidFile).trimmed().isEmpty() && started.elapsed() < 20000)
            QThread::msleep(20);
        cancel.click();
    });
    // Three ways to reach an outside program: through the converter script (33), straight to
    // Pandoc (50), and the TeX run that makes a PDF (35).
    for (const Case& row : {Case {33, "pandoc"}, Case {50, "pandoc"}, Case {35, "pdflatex"}}) {
        SCOPED_TRACE(row.type);
        // An installed converter or Pandoc in /usr/local/bin goes before the search path.
        if ((row.type == 33 && QFileInfo::exists("/usr/local/bin/multimarkdown"))
            || (row.type == 50 && QFileInfo::exists("/usr/local/bin/pandoc")))
            continue;
        const QString tools = pathFor(QStringLiteral("SlowTools%1").arg(row.type));
        QDir().mkpath(tools);
        pidFile = tools + "/pid";
        // The script takes the real program's name, so that it is found in its place.
        QFile slow(tools + u'/' + row.program);
        ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
        // $$ is the shell's pid, and exec keeps it, so the number noted is that of the sleep
        // itself.
        slow.write("#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60\n");
        slow.close();
        slow.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // The parent folder ends with "_mmd", so the path stays a file and the old contents can be
        // compared afterwards.
        const QString path = pathFor(QStringLiteral("html_mmd/Cancelled%1.out").arg(row.type));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        const int before = shown;
        platform::Error error;
        QElapsedTimer timer;
        timer.start();
        // The slow program's folder goes in front, while the rest of the path stays for the other
        // tools that the scripts need.
        qputenv("PATH", tools.toUtf8() + ':' + searchPath);
        const bool written = compile(row.type, path, &error);
        // Put back at once, before a failing check could leave the test with the changed path.
        qputenv("PATH", searchPath);
        EXPECT_FALSE(written);
        // Exactly one Cancel button per run: a second program started after the cancel would raise
        // the count again.
        EXPECT_EQ(shown, before + 1);
        // The script sleeps for 60 seconds, so a run that merely waited for it would miss this
        // limit.
        EXPECT_LT(timer.elapsed(), 50000);
        EXPECT_EQ(error.localizedDescription(), "The compile was cancelled.");
        EXPECT_EQ(readAll(path), "old contents");
        const qint64 pid = readAll(pidFile).trimmed().toLongLong();
        // An empty pid file reads as 0, and with that the check below would prove nothing.
        ASSERT_GT(pid, 0);
        // Through the converter script too, the program itself has stopped.
        QElapsedTimer ending;
        ending.start();
        // A process may take a moment to end after it has been told to, so its state is polled for
        // up to 20 seconds.
        while (running(pid) && ending.elapsed() < 20000)
            QThread::msleep(20);
        EXPECT_FALSE(running(pid));
    }
    JXProcessRunner::setCancelButtonShownHook({});
    EXPECT_TRUE(reports.isEmpty()) << reports.join("\n").toStdString();
}

// A book whose chapters show no titles still heads its pages with the chapter's title, not with the
// contents' heading that came before (memoir through pdflatex, read back by pdftotext); with the rich text
// converted to MultiMarkdown the mark stays markup and no page prints it.
TEST_F(MultiMarkdownOutputs, LaTeXRunningHeadsNameTheChapters)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("pdflatex");
    REQUIRE_TOOL("pdftotext");
    // Neither layout shows a title, so the chapter names in the running heads cannot come from
    // headings printed in the text.
    useFormat({compiletest::sectionLayout("L-CHAPTER", false, false, 1, 0),
                  compiletest::sectionLayout("L-SCENE", false, true, 0, 0)},
        {{compiletest::ChapterType, "L-CHAPTER"}, {compiletest::SceneType, "L-SCENE"}});
    setFormatOption(PLMCompileFormatMMDLaTeXDocumentClass, qint64(3));
    // Chapters long enough for pages after their openings, which carry the running head.
    const QString filler = QStringLiteral("\n\nWords that fill the page and go on for a while. ").repeated(120);
    // The long text goes into one scene for each of the two chapters whose names are looked for
    // below.
    for (const qsizetype scene : {qsizetype(2), qsizetype(5)}) {
        const std::shared_ptr<JXTextStorage> storage
            = document->mainTextStorageForBinderDocument(item(project->scenes.at(scene)));
        ASSERT_TRUE(storage);
        storage->append(AttributedString(filler));
    }
    for (const bool convertRichText : {false, true}) {
        SCOPED_TRACE(convertRichText ? "rich text converted" : "rich text as it is");
        setProjectOption(PLMCompileProjectConvertRichTextToMultiMarkdown, convertRichText);
        // Each setting gets its own file, Heads0.pdf and Heads1.pdf, so the second run cannot be
        // read from the first one's output.
        const QString pdf = pathFor(QStringLiteral("Heads%1.pdf").arg(int(convertRichText)));
        platform::Error error;
        ASSERT_TRUE(compile(35, pdf, &error)) << error.localizedRecoverySuggestion().toStdString();
        QStringList heads;
        // Reads one page at a time. A page past the end gives no text and ends the loop, and 40 is
        // just an upper limit.
        for (int page = 1; page <= 40; ++page) {
            const QString text = QString::fromUtf8(
                testtools::runTool("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"})
                    .standardOutput);
            if (text.trimmed().isEmpty())
                break;
            // Raw LaTeX marks or Pandoc's raw attribute on a page would mean that they were
            // printed as text and not obeyed.
            EXPECT_FALSE(text.contains(QStringLiteral("markboth")) || text.contains(QStringLiteral("{=latex}")))
                << "page " << page << ": " << text.toStdString();
            // The first line of a page that holds the filler is taken as its head. Pages such as
            // the contents are left out, since their own heading would spoil the check below.
            if (text.contains(QStringLiteral("Words that fill")))
                heads << text.section(u'\n', 0, 0).trimmed();
        }
        // With an empty list the check for the contents heading would pass without having looked
        // at any page.
        ASSERT_FALSE(heads.isEmpty());
        EXPECT_FALSE(heads.join(u'|').contains(QStringLiteral("CONTENTS"), Qt::CaseInsensitive))
            << heads.join(u'|').toStdString();
        EXPECT_TRUE(heads.join(u'|').contains(QStringLiteral("Chapter One"))) << heads.join(u'|').toStdString();
        EXPECT_TRUE(heads.join(u'|').contains(QStringLiteral("Chapter Two"))) << heads.join(u'|').toStdString();
    }
}

} // namespace mmdoutputstest
