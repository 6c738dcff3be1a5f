// A PDF compile onto a full disk (the shim of support/fulldisk in a child process): the old PDF stays whole,
// the message says the disk is full, and no private folder is left beside the output.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/FullDisk.h"

#include "app/compilesheet/PLMCompileRun.h"

#include <QDirIterator>

using namespace compilesheettest;

namespace fulldiskpdfcompiletest {

const QByteArray oldPDF = QByteArrayLiteral("%PDF-1.4\n% the output of the compile before\n%%EOF\n");

struct FullDiskPDFCase {
    const char* name;
    qint64 freeBytes; // what the compile may still write (a short write, then ENOSPC)
};

const FullDiskPDFCase PDFCases[] = {{"nothing free", 0}, {"cut short", 6000}, {"8 KB left", 8192},
    {"12 KB left", 12288}, {"16 KB left", 16384}, {"24 KB left", 24576}};

class FullDiskPDFCompile : public CompileSheetTest {
protected:
    void compileOnto(const QString& disk)
    {
        const QString temporary = disk + QStringLiteral("/tmp");
        // The temporary folder lies on the full disk too, so work files and the PDF share the same
        // room. Only the child gets here, so the parent's environment stays as it was.
        qputenv("TMPDIR", QFile::encodeName(temporary));
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-FULL-PDF"));
        options.insert(PLMCompileFormatName, QStringLiteral("Full PDF"));
        options.insert(PLMCompileFormatSupportedFileTypes, types({1}));
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(projectFormats() + QStringLiteral("/FullPDF.plmformat"), manager.xmlData());
        writeSettings(1, {{1, QStringLiteral("P-FULL-PDF")}});
        // A book of some pages, whose PDF is larger than the room the cases leave.
        addLongText(3000);

        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(1);
        ASSERT_EQ(sheet.selectedCompileFileType(), 1u);
        const QString out = disk + QStringLiteral("/out");
        savePanelChoice = out + QStringLiteral("/Book.pdf");
        alertAnswers = QList<qint64>(4, platform::AlertFirstButtonReturn);
        EXPECT_FALSE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
        QStringList shown;
        for (const auto& alert : std::as_const(alerts))
            shown << alert.title + u'\n' + alert.text;
        const std::string all = shown.join(u"\n\n"_qs).toStdString();
        // The checks below read alerts.last(), which must not be called on an empty list.
        ASSERT_FALSE(alerts.isEmpty());
        EXPECT_TRUE(alerts.last().text.contains(u"because the disk is full"_qs)) << all;
        EXPECT_TRUE(alerts.last().text.contains(u"“Book.pdf”"_qs)) << all;
        EXPECT_TRUE(alerts.last().text.contains(QDir::toNativeSeparators(out))) << all;
        // The message has to name the file chosen in the save panel, not a file the compile works
        // on under another name.
        EXPECT_FALSE(alerts.last().text.contains(u"print.pdf"_qs)) << all;
        EXPECT_EQ(readFile(savePanelChoice), oldPDF);
    }
};

} // namespace fulldiskpdfcompiletest

using namespace fulldiskpdfcompiletest;

// The full test name is repeated as a string in the call that starts the child; renaming the test
// means changing both.
TEST_F(FullDiskPDFCompile, TheOldPDFStaysWholeAndTheMessageNamesTheFullDisk)
{
    // The child must return here, or it would go into the loop and start children of its own.
    if (testtools::isFullDiskRun()) {
        compileOnto(testtools::fullDiskFolder());
        return;
    }
    for (int index = 0; index < int(std::size(PDFCases)); ++index) {
        SCOPED_TRACE(PDFCases[index].name);
        const QString disk = pathFor(QStringLiteral("disk-%1").arg(index));
        // Both folders have to exist before the child starts, since compileOnto uses them without
        // making them.
        ASSERT_TRUE(QDir().mkpath(disk + QStringLiteral("/out")));
        ASSERT_TRUE(QDir().mkpath(disk + QStringLiteral("/tmp")));
        writeFile(QStringLiteral("disk-%1/out/Book.pdf").arg(index), oldPDF);
        EXPECT_TRUE(
            testtools::fullDiskRunPasses(u"FullDiskPDFCompile.TheOldPDFStaysWholeAndTheMessageNamesTheFullDisk"_qs,
                disk, PDFCases[index].freeBytes));
        // Nothing but the old output is left on the full disk.
        QStringList left;
        QDirIterator entries(
            disk, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString entry = entries.next();
            const QString name = QFileInfo(entry).fileName();
            if (name != u"tmp" && name != u"out" && name != u"Book.pdf")
                left << entry;
        }
        EXPECT_TRUE(left.isEmpty()) << left.join(u", "_qs).toStdString();
        EXPECT_EQ(readFile(disk + QStringLiteral("/out/Book.pdf")), oldPDF);
    }
}
