// Compiles onto a full disk or with a full temporary folder, each case twice: through the shim of support/fulldisk
// in a child process (no mount rights needed, short writes to the byte) and on a real small file system in a mount
// namespace of its own. RTF, DOC, ODT, the program's own DOCX, pandoc's DOCX and the e-books each keep the old
// output byte for byte, say what is full (the disk, or the temporary folder) and how much the file needed when that
// is known, offer no second converter, and leave no temporary behind.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/FullDisk.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "framework/docx/JXDocxWriting.h"

#include <QDirIterator>

using namespace compilesheettest;

namespace {

enum class Full {
    Destination, // the chosen folder's disk; the temporary folder lies on another
    Temporary, // the temporary folder's disk; the chosen folder lies on another
    Both, // the temporary folder lies on the chosen folder's full disk
};

struct FullDiskCase {
    const char* name;
    quint64 type;
    const char* output;
    // Bytes each process may still write on the full disk (a short write, then ENOSPC).
    qint64 freeBytes;
    Full full;
    const char* tool;
    // The message can say how much the file needed (pandoc does not say how much it was writing).
    bool sizeKnown = true;
    // With the chosen folder's disk full: the bytes free on the temporary folder's own small disk (< 0: no limit).
    qint64 temporaryFree = -1;
    // Whole free pages (a file system's room), which the shim's count of bytes does not stand in for.
    bool smallFileSystemOnly = false;
};

const FullDiskCase Cases[] = {
    {"RTF", 2, "Book.rtf", 0, Full::Both, nullptr},
    {"RTF cut short", 2, "Book.rtf", 300, Full::Both, nullptr},
    {"DOCX of the program's own writer", 4, "Book.docx", 0, Full::Both, nullptr},
    {"DOCX of the program's own writer cut short", 4, "Book.docx", 1500, Full::Destination, nullptr},
    // The text goes into the working folder, pandoc's own write of the DOCX fails.
    {"pandoc DOCX written by pandoc", 50, "Book.docx", 3000, Full::Both, "pandoc", false},
    // pandoc writes on another disk; the DOCX does not fit on the chosen one.
    {"pandoc DOCX put in place", 50, "Book.docx", 0, Full::Destination, "pandoc"},
    {"pandoc DOCX put in place cut short", 50, "Book.docx", 2000, Full::Destination, "pandoc"},
    {"pandoc DOCX put in place, 256 KiB left in the temporary folder", 50, "Book.docx", 0, Full::Destination, "pandoc",
        true, 256 * 1024},
    // The e-books are made in the temporary folder and put in place as a whole.
    {"ePub 3", 11, "Book.epub", 0, Full::Destination, nullptr},
    {"ePub 3 cut short", 11, "Book.epub", 3000, Full::Destination, nullptr},
    {"ePub 3, temporary folder full", 11, "Book.epub", 0, Full::Temporary, nullptr, false},
    {"ePub 3, temporary folder cut short", 11, "Book.epub", 3000, Full::Temporary, nullptr, false},
    {"ePub 2", 12, "Book.epub", 0, Full::Destination, nullptr},
    {"ePub 2 cut short", 12, "Book.epub", 3000, Full::Destination, nullptr},
    {"ePub 2, temporary folder full", 12, "Book.epub", 0, Full::Temporary, nullptr, false},
    {"ePub 2, temporary folder cut short", 12, "Book.epub", 3000, Full::Temporary, nullptr, false},
    {"Kindle", 13, "Book.mobi", 0, Full::Destination, "ebook-convert"},
    {"Kindle cut short", 13, "Book.mobi", 3000, Full::Destination, "ebook-convert"},
    {"Kindle, temporary folder full", 13, "Book.mobi", 0, Full::Temporary, "ebook-convert", false},
    {"Kindle, temporary folder cut short", 13, "Book.mobi", 3000, Full::Temporary, "ebook-convert", false},
    // LibreOffice converts in the temporary folder: that is the folder named, not the chosen one.
    {"ODT, temporary folder full", 6, "Book.odt", 0, Full::Temporary, "soffice", false},
    {"ODT, temporary folder cut short", 6, "Book.odt", 2000, Full::Temporary, "soffice", false},
    {"DOC, temporary folder full", 5, "Book.doc", 0, Full::Temporary, "soffice", false},
    {"DOC, temporary folder cut short", 5, "Book.doc", 2000, Full::Temporary, "soffice", false},
    // MultiMarkdown's outputs are made beside the old one (LaTeX's in a folder with its support files) and put in
    // place once whole; the converter itself is written out into the temporary folder first.
    {"MultiMarkdown", 30, "Book.md", 0, Full::Both, nullptr},
    {"MultiMarkdown cut short", 30, "Book.md", 300, Full::Destination, nullptr},
    {"MultiMarkdown ODT", 32, "Book.odt", 0, Full::Destination, "pandoc"},
    {"MultiMarkdown ODT cut short", 32, "Book.odt", 500, Full::Destination, "pandoc"},
    {"MultiMarkdown ODT, temporary folder full", 32, "Book.odt", 0, Full::Temporary, "pandoc", false},
    {"LaTeX", 31, "Book.tex", 0, Full::Destination, "pandoc", false},
    {"LaTeX cut short", 31, "Book.tex", 600, Full::Destination, "pandoc", false},
    {"LaTeX, temporary folder full", 31, "Book.tex", 0, Full::Temporary, "pandoc", false},
    {"MultiMarkdown HTML", 33, "Book.html", 0, Full::Destination, "pandoc"},
    {"MultiMarkdown flat ODT", 34, "Book.fodt", 0, Full::Destination, "pandoc"},
    {"HTML", 8, "Book.html", 0, Full::Destination, nullptr, false},
    {"HTML cut short", 8, "Book.html", 300, Full::Destination, nullptr, false},
    {"LaTeX, 8 KB left", 31, "Book.tex", 8192, Full::Destination, "pandoc", false, -1, true},
    // The room a PDF compile says is left is measured once its cut work files are gone.
    {"PDF, 8 KB left", 1, "Book.pdf", 8192, Full::Destination, nullptr, false, -1, true},
    {"PDF, 16 KB left", 1, "Book.pdf", 16384, Full::Destination, nullptr, false, -1, true},
    {"PDF, 24 KB left", 1, "Book.pdf", 24576, Full::Destination, nullptr, false, -1, true},
};

// What stood at the output path before the compile, and must stand there after it.
const QByteArray OldOutput = QByteArray("the old output, kept byte for byte\n").repeated(40);

// The chosen folder: on the full disk, or beside it when only the temporary folder is full.
QString outputFolder(const QString& disk, Full full)
{
    return full == Full::Temporary ? disk + QStringLiteral("-out") : disk + QStringLiteral("/out");
}

// The temporary folder on a small disk of its own, beside the full one.
QString smallTemporaryFolder(const QString& disk)
{
    return disk + QStringLiteral("-tmp");
}

// Folders that live as long as the program (the session's LibreOffice profile, the e-book converter): checked
// once the program has ended.
bool livesWithTheProgram(const QString& entry)
{
    const QString name = QFileInfo(entry).fileName();
    return name.startsWith(u"plm-converter-"_qs) || name.startsWith(u"plm-ebook-html5-"_qs)
        || name.startsWith(u"plm-multimarkdown-"_qs);
}

class FullDiskCompile : public CompileSheetTest {
protected:
    void compileCase(const FullDiskCase& sample, const QString& disk)
    {
        PLMCompileRun::installFrameworkDocxWriter();
        PLMCompileRun::installEBookWriters();
        PLMCompileRun::installCombinedHTMLWriter();
        // The temporary folder is chosen now, after the fixture's project was written off the full disk.
        const QString temporary = sample.temporaryFree >= 0 ? smallTemporaryFolder(disk)
            : sample.full == Full::Destination              ? pathFor(u"tmp"_qs)
                                                            : disk + QStringLiteral("/tmp");
        QDir().mkpath(temporary);
        qputenv("TMPDIR", QFile::encodeName(temporary));
        // Qt programs the compile runs (calibre) make their runtime folder in the temporary folder without one.
        const QString runtime = pathFor(u"runtime"_qs);
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        const QList<int> offered {1, 2, 4, 5, 6, 8, 11, 12, 13, 30, 31, 32, 33, 34, 50};
        QMap<qint64, QString> lastUsed;
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-FULL"));
        options.insert(PLMCompileFormatName, QStringLiteral("Full"));
        options.insert(
            PLMCompileFormatSupportedFileTypes, types({1, 2, 4, 5, 6, 8, 11, 12, 13, 30, 31, 32, 33, 34, 50}));
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(projectFormats() + QStringLiteral("/Full.plmformat"), manager.xmlData());
        for (qint64 type : offered)
            lastUsed.insert(type, QStringLiteral("P-FULL"));
        writeSettings(qint64(sample.type), lastUsed);

        // A book larger than the few pages a small file system leaves free, even compressed.
        addLongText(800);

        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(sample.type);
        ASSERT_EQ(sheet.selectedCompileFileType(), sample.type);
        const QString out = outputFolder(disk, sample.full);
        const QString output = out + u'/' + QString::fromLatin1(sample.output);
        savePanelChoice = output;
        alertAnswers = QList<qint64>(4, platform::AlertFirstButtonReturn);
        const bool written = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
        PLMEBookGenerator::waitForWorkFolderRemovals();
        PLMCompileRun::setOutputWriter(PLMCompileOutputType::DOCX, nullptr);
        for (const PLMCompileOutputType type :
            {PLMCompileOutputType::EPub3, PLMCompileOutputType::EPub2, PLMCompileOutputType::HTML})
            PLMCompileRun::setOutputWriter(type, nullptr);
        for (const PLMCompileOutputType type : {PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi})
            PLMCompileRun::setKindleWriter(type, nullptr);
        JXDocxWriting::setWriter(nullptr);

        EXPECT_FALSE(written);
        EXPECT_EQ(documenttest::readBytes(output), OldOutput);
        QStringList shown;
        for (const auto& alert : std::as_const(alerts))
            shown << alert.title + u'\n' + alert.text;
        const std::string all = shown.join(u"\n\n"_qs).toStdString();
        ASSERT_FALSE(alerts.isEmpty());
        const QString said = alerts.last().text;
        // pandoc finds the disk full in the temporary folder it works in, even when that is the chosen disk too.
        if (sample.full == Full::Temporary || (sample.full == Full::Both && sample.type == 50)) {
            EXPECT_TRUE(said.contains(u"because the temporary folder is full"_qs)) << all;
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(temporary))) << all;
        } else {
            EXPECT_TRUE(said.contains(u"because the disk is full"_qs)) << all;
        }
        if (sample.full == Full::Destination)
            EXPECT_TRUE(said.contains(QDir::toNativeSeparators(out))) << all;
        if (sample.sizeKnown)
            EXPECT_TRUE(said.contains(u"the file needs"_qs)) << all;
        // The file the writer chose is named, never a work file made beside it.
        if (sample.full != Full::Temporary)
            EXPECT_TRUE(said.contains(u"“"_qs + QString::fromLatin1(sample.output) + u"”"_qs)) << all;
        // On a real small file system the room left once the compile gave up is what is free.
        if (qEnvironmentVariableIsSet("PLM_SMALL_FILE_SYSTEM") && sample.freeBytes > 0
            && sample.full != Full::Temporary)
            EXPECT_FALSE(said.contains(u"(0 bytes are free)"_qs)) << all;
        for (const auto& alert : std::as_const(alerts))
            EXPECT_FALSE(alert.title.contains(u"preferred converter"_qs)) << all;
        // Nothing left but the old output: no half-placed copy, no hidden temporary, no working folder.
        QStringList left;
        for (const QString& folder : {out, temporary}) {
            QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            while (entries.hasNext()) {
                if (const QString entry = entries.next(); entry != output && !livesWithTheProgram(entry))
                    left << entry;
            }
        }
        EXPECT_TRUE(left.isEmpty()) << left.join(u", "_qs).toStdString();
    }
};

} // namespace

TEST_F(FullDiskCompile, EachWriterSaysTheDiskIsFullAndLeavesNothingBehind)
{
    if (testtools::isFullDiskRun()) {
        const int index = qEnvironmentVariableIntValue("PLM_FULL_DISK_CASE");
        compileCase(Cases[index], testtools::fullDiskFolder());
        return;
    }
    QStringList notRun;
    for (int index = 0; index < int(std::size(Cases)); ++index) {
        const FullDiskCase& sample = Cases[index];
        if (sample.smallFileSystemOnly)
            continue;
        SCOPED_TRACE(sample.name);
        if (sample.tool && testtools::findTool(QString::fromLatin1(sample.tool)).isEmpty()) {
            if (testtools::runningInCI())
                ADD_FAILURE() << "outside tool '" << sample.tool << "' is missing in CI";
            notRun << QString::fromLatin1(sample.name);
            continue;
        }
        const QString disk = pathFor(QStringLiteral("disk-%1").arg(index));
        const QString out = outputFolder(disk, sample.full);
        ASSERT_TRUE(QDir().mkpath(disk) && QDir().mkpath(out));
        const QString output = out + u'/' + QString::fromLatin1(sample.output);
        documenttest::writeBytes(output, OldOutput);
        QMap<QString, QString> environment {{u"PLM_FULL_DISK_CASE"_qs, QString::number(index)}};
        QStringList checked {disk, out};
        if (sample.temporaryFree >= 0) {
            ASSERT_TRUE(QDir().mkpath(smallTemporaryFolder(disk)));
            environment.insert(
                u"PLM_FULL_DISK_ALSO_UNDER"_qs, QFileInfo(smallTemporaryFolder(disk)).canonicalFilePath());
            environment.insert(u"PLM_FULL_DISK_ALSO_FREE"_qs, QString::number(sample.temporaryFree));
            checked << smallTemporaryFolder(disk);
        }
        EXPECT_TRUE(
            testtools::fullDiskRunPasses(u"FullDiskCompile.EachWriterSaysTheDiskIsFullAndLeavesNothingBehind"_qs, disk,
                sample.freeBytes, environment));
        // Once the program has ended nothing at all is left on the full disk or in the chosen folder.
        EXPECT_EQ(documenttest::readBytes(output), OldOutput);
        QStringList left;
        for (const QString& folder : std::as_const(checked)) {
            QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                QDirIterator::Subdirectories);
            while (entries.hasNext())
                if (const QString entry = entries.next(); entry != output
                    && (QFileInfo(entry).isFile()
                        || (QFileInfo(entry).fileName() != u"tmp" && QFileInfo(entry).fileName() != u"out")))
                    left << entry;
        }
        EXPECT_TRUE(left.isEmpty()) << left.join(u", "_qs).toStdString();
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << "not run without their outside tool: " << notRun.join(u", "_qs).toStdString();
}

namespace {

// The cases a small file system of its own can stand in for: a whole number of free pages is all it can leave,
// so the short writes of a few hundred bytes and the second small disk stay with the shim.
bool runsOnASmallFileSystem(const FullDiskCase& sample)
{
    const bool madeInTheTemporaryFolder
        = sample.type == 5 || sample.type == 6 || (sample.type >= 11 && sample.type <= 13);
    return sample.temporaryFree < 0 && (sample.freeBytes % 4096 == 0 || madeInTheTemporaryFolder);
}

} // namespace

TEST_F(FullDiskCompile, OnASmallFileSystemTheOldOutputStaysAndWhatIsFullIsNamed)
{
    const QString filter = u"FullDiskCompile.OnASmallFileSystemTheOldOutputStaysAndWhatIsFullIsNamed"_qs;
    if (testtools::isFullDiskRun()) {
        const int index = qEnvironmentVariableIntValue("PLM_FULL_DISK_CASE");
        compileCase(Cases[index], testtools::fullDiskFolder());
        return;
    }
    REQUIRE_TOOL("unshare");
    QStringList notRun;
    for (int index = 0; index < int(std::size(Cases)); ++index) {
        const FullDiskCase& sample = Cases[index];
        if (!runsOnASmallFileSystem(sample))
            continue;
        SCOPED_TRACE(sample.name);
        if (sample.tool && testtools::findTool(QString::fromLatin1(sample.tool)).isEmpty()) {
            if (testtools::runningInCI())
                ADD_FAILURE() << "outside tool '" << sample.tool << "' is missing in CI";
            notRun << QString::fromLatin1(sample.name);
            continue;
        }
        const QString disk = pathFor(QStringLiteral("small-%1").arg(index));
        const QString out = outputFolder(disk, sample.full);
        ASSERT_TRUE(QDir().mkpath(disk) && QDir().mkpath(out));
        const QString output = out + u'/' + QString::fromLatin1(sample.output);
        EXPECT_TRUE(testtools::smallFileSystemRunPasses(filter, disk, output, OldOutput, sample.freeBytes, index));
        // The small file system went with its namespace; a chosen folder beside it keeps the old output.
        if (sample.full == Full::Temporary)
            EXPECT_EQ(documenttest::readBytes(output), OldOutput);
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << "not run without their outside tool: " << notRun.join(u", "_qs).toStdString();
}
