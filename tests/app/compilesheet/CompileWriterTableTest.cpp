// The compile's writer table: a row for every output type, whose writer is found and writes the novel's file
// (outside tools run for real), whose e-book type is the generator's, and whose checks before writing refuse with
// the writer's own words when the destination or a converter is missing.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/compilesheet/PLMCompileWriterTable.h"
#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/foundation/JXTaskAdditions.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

using namespace compilesheettest;

namespace compilewritertabletest {

using Type = PLMCompileOutputType;
using Check = PLMCompileWriterTable::Check;

struct WriterCase {
    Type type;
    const char* output; // the file written; none for print
    QStringList tools; // the outside tools the writer runs
    std::optional<PLMEBookGenerator::Type> eBook;
    QList<Check> checks;
};

const QList<Check> Destination {Check::Destination};

// Every type the compile knows, with what the author may rely on of its writer.
const QList<WriterCase> WriterCases {{Type::Print, nullptr, {}, {}, Destination},
    {Type::PDF, "Book.pdf", {}, {}, Destination}, {Type::RTF, "Book.rtf", {}, {}, Destination},
    {Type::RTFD, "Book.rtfd", {}, {}, Destination},
    {Type::DOCX, "Book.docx", {}, {}, {Check::Destination, Check::LibreOfficeUnlessOwnDocxWriter}},
    {Type::DOC, "Book.doc", {}, {}, Destination},
    {Type::ODT, "Book.odt", {"soffice"}, {}, {Check::Destination, Check::LibreOffice}},
    {Type::PlainText, "Book.txt", {}, {}, Destination}, {Type::HTML, "Book.html", {}, {}, Destination},
    {Type::FinalDraftFDX, "Book.fdx", {}, {}, Destination}, {Type::Fountain, "Book.fountain", {}, {}, Destination},
    {Type::EPub3, "Book.epub", {}, PLMEBookGenerator::EPub3, Destination},
    {Type::EPub2, "Book.epub", {}, PLMEBookGenerator::EPub2, Destination},
    {Type::KindleKF8, "Book.mobi", {"ebook-convert"}, PLMEBookGenerator::KindleKF8, Destination},
    {Type::KindleMobi, "Book.mobi", {"ebook-convert"}, PLMEBookGenerator::KindleLegacy, Destination},
    {Type::LRF, "Book.lrf", {}, {}, Destination}, {Type::WebArchive, "Book.webarchive", {}, {}, Destination},
    {Type::FinalDraftFCF, "Book.fcf", {}, {}, Destination}, {Type::MultiMarkdown, "Book.md", {}, {}, Destination},
    {Type::MultiMarkdownLaTeX, "Book.tex", {"pandoc"}, {}, Destination},
    {Type::MultiMarkdownODT, "Book.odt", {"pandoc"}, {}, Destination},
    {Type::MultiMarkdownHTML, "Book.html", {"pandoc"}, {}, Destination},
    {Type::MultiMarkdownFlatODT, "Book.fodt", {"pandoc"}, {}, Destination},
    {Type::MultiMarkdownPDF, "Book.pdf", {"pandoc", "pdflatex"}, {}, {Check::Destination, Check::LaTeX}},
    {Type::PandocDOCX, "Book.docx", {"pandoc"}, {}, {Check::Destination, Check::Pandoc}},
    {Type::PandocDocBook, "Book.xml", {"pandoc"}, {}, {Check::Destination, Check::Pandoc}},
    {Type::PandocEPub, "Book.epub", {"pandoc"}, {}, {Check::Destination, Check::Pandoc}}};

class CompileWriterTable : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // One format for every type, the one each type used last.
        QMap<qint64, QString> lastUsed;
        for (const WriterCase& sample : WriterCases)
            lastUsed.insert(qint64(compileOutputTypeCode(sample.type)), QStringLiteral("P-ALL"));
        QVariantList all;
        for (const qint64 type : lastUsed.keys())
            all << type;
        writeFormat(
            projectFormats() + QStringLiteral("/All.plmformat"), QStringLiteral("P-ALL"), QStringLiteral("All"), all);
        writeSettings(2, lastUsed);
        // The writers the program installs at launch.
        PLMCompileRun::installCombinedHTMLWriter();
        PLMCompileRun::installFrameworkDocxWriter();
        PLMCompileRun::installEBookWriters();
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMEBookKindleGenPath"));
    }

    void TearDown() override
    {
        PLMEBookGenerator::waitForWorkFolderRemovals();
        for (const Type type : {Type::HTML, Type::DOCX, Type::EPub3, Type::EPub2})
            PLMCompileRun::setOutputWriter(type, nullptr);
        for (const Type type : {Type::KindleKF8, Type::KindleMobi})
            PLMCompileRun::setKindleWriter(type, nullptr);
        JXDocxWriting::setWriter(nullptr);
        PLMCompileRun::setPrintRunner(nullptr);
        JXAsposePanelsController::sharedInstance().setConverterProgram(QStringLiteral("soffice"));
        CompileSheetTest::TearDown();
    }

    // Compiles the novel to the type at the path the way the compile window's run does once the file is chosen;
    // whether it was written, and the message.
    bool compile(Type type, const QString& path, QString* message)
    {
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(compileOutputTypeCode(type));
        // The types the window no longer offers (RTFD, LRF, web archives, FCF) as a stored setting gives them.
        if (sheet.selectedCompileFileType() != compileOutputTypeCode(type)) {
            PLMCompileDraftSheetHost::CompileChoices choices = sheet.compileChoices();
            choices.compileFileType = compileOutputTypeCode(type);
            sheet.storeCompileChoices(choices);
        }
        EXPECT_EQ(sheet.selectedCompileFileType(), compileOutputTypeCode(type));
        PLMCompileRun run(sheet);
        run.applyCompileSettingsToCompileDraftHelper();
        alerts.clear();
        alertAnswers = QList<qint64>(4, platform::AlertFirstButtonReturn);
        const bool written = run.compileToPath(path, {}, message);
        if (PLMCompileDraftHelper* engine = sheet.compileDraftHelper())
            engine->cleanUp();
        return written;
    }
};

} // namespace compilewritertabletest

using namespace compilewritertabletest;

TEST_F(CompileWriterTable, EveryOutputTypeHasOneRowWhoseWriterWritesTheNovel)
{
    // One row a type, and a row for each type the compile knows.
    QList<quint64> rowTypes;
    for (const PLMCompileWriterTable::Row& row : PLMCompileWriterTable::rows())
        rowTypes << compileOutputTypeCode(row.type);
    QList<quint64> known;
    for (quint64 code = 0; code < 100; ++code) {
        if (isKnownCompileOutputType(code))
            known << code;
    }
    EXPECT_EQ(rowTypes, known);
    ASSERT_EQ(WriterCases.size(), known.size());

    QStringList missingTools;
    for (const WriterCase& sample : WriterCases) {
        const quint64 type = compileOutputTypeCode(sample.type);
        SCOPED_TRACE(type);
        const PLMCompileWriterTable::Row row = PLMCompileWriterTable::rowFor(type);
        EXPECT_EQ(row.type, sample.type);
        EXPECT_EQ(row.checks, sample.checks);
        EXPECT_EQ(PLMCompileWriterTable::eBookTypeForOutputType(type), sample.eBook);
        // No writer of this program makes the old Sony reader's book: it says so and writes nothing.
        if (sample.type == Type::LRF) {
            EXPECT_FALSE(PLMCompileWriterTable::hasWriter(type));
            const QString path = pathFor(QStringLiteral("out-%1/%2").arg(type).arg(QLatin1String(sample.output)));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QString message;
            EXPECT_FALSE(compile(sample.type, path, &message));
            EXPECT_EQ(message, QStringLiteral("Plumener cannot write this kind of file."));
            EXPECT_FALSE(QFileInfo::exists(path));
            continue;
        }
        EXPECT_TRUE(PLMCompileWriterTable::hasWriter(type));
        QStringList absent;
        for (const QString& tool : sample.tools) {
            if (testtools::findTool(tool).isEmpty())
                absent << tool;
        }
        if (!absent.isEmpty()) {
            missingTools << QStringLiteral("%1 (type %2)").arg(absent.join(u'+')).arg(type);
            continue;
        }
        QString message;
        if (!sample.output) {
            // Printing reaches the print operation (never the real dialog in tests); a PDF is saved by the job.
            bool printed = false;
            PLMCompileRun::setPrintRunner([&printed](JXPageLayoutView&, const QString& pdfPath, QString*) {
                printed = pdfPath.isEmpty();
                return true;
            });
            EXPECT_TRUE(compile(sample.type, {}, &message)) << message.toStdString();
            EXPECT_TRUE(printed);
            PLMCompileRun::setPrintRunner(nullptr);
            continue;
        }
        const QString path = pathFor(QStringLiteral("out-%1/%2").arg(type).arg(QLatin1String(sample.output)));
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(compile(sample.type, path, &message)) << message.toStdString();
        const QFileInfo written(path);
        EXPECT_TRUE(written.exists());
        EXPECT_TRUE(written.isDir() || written.size() > 0) << written.size();
    }
    if (!missingTools.isEmpty())
        SKIP_OR_FAIL_IN_CI() << "not installed: " << missingTools.join(QStringLiteral(", ")).toStdString();
}

TEST_F(CompileWriterTable, ATypesChecksRefuseInTheWritersWordsAndWriteNothing)
{
    // A folder at the path that the compile did not make: every type refuses before compiling.
    const QString folder = pathFor(QStringLiteral("Taken"));
    ASSERT_TRUE(QDir().mkpath(folder));
    documenttest::writeBytes(folder + QStringLiteral("/keep.txt"), "the writer's own file\n");
    const QString taken = QStringLiteral("“%1” is a folder, so the compiled file cannot be put there: a compile never "
                                         "replaces a folder. The folder and what it holds are left as they were. "
                                         "Choose another name, or move the folder away and compile again.")
                              .arg(QDir::toNativeSeparators(folder));
    for (const PLMCompileWriterTable::Row& row : PLMCompileWriterTable::rows())
        EXPECT_EQ(PLMCompileWriterTable::refusalBeforeCompiling(row, folder), taken) << compileOutputTypeCode(row.type);
    QString message;
    EXPECT_FALSE(compile(Type::RTF, folder, &message));
    EXPECT_EQ(message, taken);
    EXPECT_EQ(documenttest::readBytes(folder + QStringLiteral("/keep.txt")), "the writer's own file\n");

    // Without LibreOffice: ODT refuses, DOCX is written by the framework's own writer and refuses without it,
    // and DOC is the RTF under the DOC name.
    JXAsposePanelsController::sharedInstance().setConverterProgram(QStringLiteral("plumener-no-such-office"));
    const auto withoutOffice = [](const char* kind) {
        return QStringLiteral("Writing %1 files needs LibreOffice (\"soffice\"), which was not found on this computer. "
                              "Install LibreOffice Writer and compile again.")
            .arg(QLatin1String(kind));
    };
    const QString docx = pathFor(QStringLiteral("Book.docx"));
    EXPECT_TRUE(compile(Type::DOCX, docx, &message)) << message.toStdString();
    EXPECT_TRUE(documenttest::readBytes(docx).startsWith("PK"));
    QFile::remove(docx);
    PLMCompileRun::setOutputWriter(Type::DOCX, nullptr);
    for (const auto& [type, kind] : {std::pair {Type::ODT, "ODT"}, std::pair {Type::DOCX, "DOCX"}}) {
        const QString path = pathFor(QStringLiteral("Book.") + QString::fromLatin1(kind).toLower());
        EXPECT_FALSE(compile(type, path, &message));
        EXPECT_EQ(message, withoutOffice(kind));
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    const QString doc = pathFor(QStringLiteral("Book.doc"));
    EXPECT_TRUE(compile(Type::DOC, doc, &message)) << message.toStdString();
    EXPECT_TRUE(documenttest::readBytes(doc).startsWith("{\\rtf"));

    // Without pandoc, TeX and calibre on the search path or in the system's folders.
    const QString empty = pathFor(QStringLiteral("no-tools"));
    ASSERT_TRUE(QDir().mkpath(empty));
    qputenv("PATH", empty.toLocal8Bit());
    const QStringList systemFolders = JXTaskAdditions::setSystemExecutableFolders({empty});
    const auto restore = qScopeGuard([&systemFolders] { JXTaskAdditions::setSystemExecutableFolders(systemFolders); });
    struct Missing {
        Type type;
        const char* output;
        QString message;
        const char* localCopy; // a copy outside the search path that the writer would find still
    };
    const QList<Missing> missing {
        {Type::PandocDOCX, "Book.docx",
            QStringLiteral("File creation failed because pandoc could not be located.\n\nThe pandoc executable is "
                           "required, but it could not be found on this machine."),
            "/usr/local/bin/pandoc"},
        {Type::PandocEPub, "Book.epub",
            QStringLiteral("Epub creation failed because pandoc could not be located.\n\nThe pandoc executable is "
                           "required for generating ePub documents, but it could not be found on this machine."),
            "/usr/local/bin/pandoc"},
        {Type::MultiMarkdownPDF, "Book.pdf",
            QStringLiteral("PDF creation failed because pdflatex could not be located.\n\nThe executable pdflatex is "
                           "required for generating PDF documents, but it could not be found on this machine."),
            "/usr/local/bin/pdflatex"},
        {Type::KindleKF8, "Book.mobi",
            QStringLiteral("No valid Kindle converter could be found at the path \"(no path chosen)\". Kindle files "
                           "are made with calibre's \"ebook-convert\" tool. Install calibre (the Debian package "
                           "\"calibre\"), or choose the converter's location in the compile window."),
            nullptr},
    };
    for (const Missing& sample : missing) {
        SCOPED_TRACE(compileOutputTypeCode(sample.type));
        if (sample.localCopy && QFileInfo::exists(QLatin1String(sample.localCopy)))
            continue; // found outside the search path: nothing is missing here
        const QString path = pathFor(QLatin1String(sample.output));
        EXPECT_FALSE(compile(sample.type, path, &message));
        EXPECT_EQ(message, sample.message);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}
