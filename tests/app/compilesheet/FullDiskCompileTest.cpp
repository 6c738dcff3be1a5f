// Compiles onto a full disk (the shim of support/fulldisk in a child process, so that no mount rights are
// needed): RTF, the program's own DOCX and pandoc's DOCX each say the disk is full and how much the file needed,
// offer no second converter, and leave neither a file nor a temporary folder behind.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/FullDisk.h"

#include "app/compilesheet/PLMCompileRun.h"
#include "framework/docx/JXDocxWriting.h"

#include <QDirIterator>

using namespace compilesheettest;

namespace {

struct FullDiskCase {
    const char* name;
    quint64 type;
    const char* output;
    // Bytes each process may still write on the full disk (a short write, then ENOSPC).
    qint64 freeBytes;
    // The temporary folder lies on the full disk too; else only the chosen folder does.
    bool temporariesOnTheFullDisk;
    const char* tool;
    // The message can say how much the file needed (pandoc does not say how much it was writing).
    bool sizeKnown = true;
};

const FullDiskCase Cases[] = {
    {"RTF", 2, "Book.rtf", 0, true, nullptr},
    {"RTF cut short", 2, "Book.rtf", 300, true, nullptr},
    {"DOCX of the program's own writer", 4, "Book.docx", 0, true, nullptr},
    {"DOCX of the program's own writer cut short", 4, "Book.docx", 1500, false, nullptr},
    // The text goes into the working folder, pandoc's own write of the DOCX fails.
    {"pandoc DOCX written by pandoc", 50, "Book.docx", 3000, true, "pandoc", false},
    // pandoc writes on another disk; the DOCX does not fit on the chosen one.
    {"pandoc DOCX put in place", 50, "Book.docx", 0, false, "pandoc"},
};

class FullDiskCompile : public CompileSheetTest {
protected:
    void compileCase(const FullDiskCase& sample, const QString& disk)
    {
        PLMCompileRun::installFrameworkDocxWriter();
        // The temporary folder is chosen now, after the fixture's project was written off the full disk.
        const QString temporary = sample.temporariesOnTheFullDisk ? disk + QStringLiteral("/tmp") : pathFor(u"tmp"_qs);
        QDir().mkpath(temporary);
        qputenv("TMPDIR", QFile::encodeName(temporary));
        QMap<qint64, QString> lastUsed;
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-FULL"));
        options.insert(PLMCompileFormatName, QStringLiteral("Full"));
        options.insert(PLMCompileFormatSupportedFileTypes, types({2, 4, 50}));
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(projectFormats() + QStringLiteral("/Full.plmformat"), manager.xmlData());
        for (qint64 type : {2, 4, 50})
            lastUsed.insert(type, QStringLiteral("P-FULL"));
        writeSettings(qint64(sample.type), lastUsed);

        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(sample.type);
        ASSERT_EQ(sheet.selectedCompileFileType(), sample.type);
        const QString out = disk + QStringLiteral("/out");
        savePanelChoice = out + u'/' + QString::fromLatin1(sample.output);
        alertAnswers = QList<qint64>(4, platform::AlertFirstButtonReturn);
        const bool written = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
        PLMCompileRun::setOutputWriter(4, nullptr);
        JXDocxWriting::setWriter(nullptr);

        EXPECT_FALSE(written);
        QStringList shown;
        for (const auto& alert : std::as_const(alerts))
            shown << alert.title + u'\n' + alert.text;
        const std::string all = shown.join(u"\n\n"_qs).toStdString();
        ASSERT_FALSE(alerts.isEmpty());
        EXPECT_TRUE(alerts.last().text.contains(u"because the disk is full"_qs)) << all;
        if (sample.sizeKnown)
            EXPECT_TRUE(alerts.last().text.contains(u"the file needs"_qs)) << all;
        for (const auto& alert : std::as_const(alerts))
            EXPECT_FALSE(alert.title.contains(u"preferred converter"_qs)) << all;
        // Nothing left: no file, no half-placed copy, no hidden temporary, no working folder.
        QStringList left;
        for (const QString& folder : {out, temporary}) {
            QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            while (entries.hasNext()) {
                // The session's LibreOffice profile lives until the program ends (checked after the run below).
                if (const QString entry = entries.next(); !QFileInfo(entry).fileName().startsWith(u"plm-converter-"_qs))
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
        SCOPED_TRACE(sample.name);
        if (sample.tool && testtools::findTool(QString::fromLatin1(sample.tool)).isEmpty()) {
            if (testtools::runningInCI())
                ADD_FAILURE() << "outside tool '" << sample.tool << "' is missing in CI";
            notRun << QString::fromLatin1(sample.name);
            continue;
        }
        const QString disk = pathFor(QStringLiteral("disk-%1").arg(index));
        ASSERT_TRUE(QDir().mkpath(disk + QStringLiteral("/out")));
        EXPECT_TRUE(
            testtools::fullDiskRunPasses(u"FullDiskCompile.EachWriterSaysTheDiskIsFullAndLeavesNothingBehind"_qs, disk,
                sample.freeBytes, {{u"PLM_FULL_DISK_CASE"_qs, QString::number(index)}}));
        // Once the program has ended nothing at all is left on the full disk.
        QStringList left;
        QDirIterator entries(
            disk, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entries.hasNext())
            if (const QString entry = entries.next(); QFileInfo(entry).isFile()
                || QFileInfo(entry).fileName() != u"tmp" && QFileInfo(entry).fileName() != u"out")
                left << entry;
        EXPECT_TRUE(left.isEmpty()) << left.join(u", "_qs).toStdString();
    }
    if (!notRun.isEmpty())
        GTEST_SKIP() << "not run without their outside tool: " << notRun.join(u", "_qs).toStdString();
}
