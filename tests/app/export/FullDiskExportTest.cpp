// Export Files onto a full disk (the shim of support/fulldisk in a child process, and a real small file system in
// a mount namespace of its own): what could not be written is named by the file and the folder the writer chose,
// with the full disk, never by the hidden folder the export is made in; what stood at the chosen place stays.
#include "ExportTestSupport.h"

#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriting.h"
#include "support/ExternalTool.h"
#include "support/FullDisk.h"

#include <QDirIterator>
#include <QScopeGuard>

namespace {

struct Case {
    const char* name;
    qint64 format;
    const char* chosen; // inside the full folder
    bool severalTexts; // each text a file of its own in the chosen folder
    qint64 freeBytes;
    bool ownDocxWriter = false; // the DOCX written by the program's own writer, as the program installs it
};
const Case cases[] = {
    {"one RTF text", 0, "Arrival.rtf", false, 0},
    {"one RTF text cut short", 0, "Arrival.rtf", false, 200},
    {"one plain text", 6, "Arrival.txt", false, 0},
    {"several texts", 6, "Export", true, 0},
    {"one DOCX text", 3, "Arrival.docx", false, 0},
    {"one DOCX text cut short", 3, "Arrival.docx", false, 1500},
    {"several DOCX texts", 3, "Export", true, 0},
    {"one DOCX text by the own writer", 3, "Arrival.docx", false, 0, true},
    {"one DOCX text by the own writer cut short", 3, "Arrival.docx", false, 1500, true},
    {"several DOCX texts by the own writer", 3, "Export", true, 0, true},
    {"one HTML text", 7, "Arrival.html", false, 0},
    {"one HTML text cut short", 7, "Arrival.html", false, 200},
    {"several HTML texts", 7, "Export", true, 0},
};

const QByteArray previousExport("the previous export");

} // namespace

class FullDiskExport : public ExportTest {
protected:
    // The case the child runs, on the disk it finds full.
    void exportOntoTheFullDisk()
    {
        const Case& c = cases[qEnvironmentVariableIntValue("PLM_FULL_DISK_CASE")];
        std::optional<JXDocxWriting::Writer> previous;
        if (c.ownDocxWriter)
            previous = JXDocxWriting::setWriter(&JXDocxWriter::writeAttributedString_toPath_attributes_error);
        const auto restore = qScopeGuard([&previous] {
            if (previous)
                JXDocxWriting::setWriter(*previous);
        });
        setExportSettings(c.format, false, false, false, false);
        const QString chosen = QDir(testtools::fullDiskFolder()).filePath(QString::fromLatin1(c.chosen));
        exportFiles(c.severalTexts ? PLMBinderDocumentList {opening, middle} : PLMBinderDocumentList {opening}, chosen);
        ASSERT_FALSE(alerts.isEmpty());
        const QString said = alerts.last().title + u'\n' + alerts.last().text;
        EXPECT_TRUE(said.contains(QStringLiteral("because the disk is full"))) << said.toStdString();
        EXPECT_TRUE(said.contains(u"“"_qs + QDir::toNativeSeparators(testtools::fullDiskFolder()) + u"”"_qs))
            << said.toStdString();
        if (!c.severalTexts)
            EXPECT_TRUE(said.contains(QStringLiteral("“%1”").arg(QString::fromLatin1(c.chosen)))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral(".export-"))) << said.toStdString();
        // The small file system goes with the child: the old export is looked at here.
        if (!c.severalTexts && qEnvironmentVariableIsSet("PLM_SMALL_FILE_SYSTEM"))
            EXPECT_EQ(documenttest::readBytes(chosen), previousExport);
    }
};

TEST_F(FullDiskExport, WhatCouldNotBeWrittenIsNamedByTheChosenFileAndTheFullDisk)
{
    if (testtools::isFullDiskRun()) {
        exportOntoTheFullDisk();
        return;
    }
    for (int index = 0; index < int(std::size(cases)); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.name);
        const QString out = pathFor(QStringLiteral("out-%1").arg(index));
        ASSERT_TRUE(QDir().mkpath(out));
        const QString chosen = QDir(out).filePath(QString::fromLatin1(c.chosen));
        if (!c.severalTexts)
            documenttest::writeBytes(chosen, previousExport);
        EXPECT_TRUE(
            testtools::fullDiskRunPasses(u"FullDiskExport.WhatCouldNotBeWrittenIsNamedByTheChosenFileAndTheFullDisk"_qs,
                out, c.freeBytes, {{u"PLM_FULL_DISK_CASE"_qs, QString::number(index)}}));
        if (!c.severalTexts)
            EXPECT_EQ(documenttest::readBytes(chosen), previousExport);
        // Nothing of the run left beside it.
        const QStringList expected = c.severalTexts ? QStringList() : QStringList {QString::fromLatin1(c.chosen)};
        QStringList left = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_EQ(left, expected);
    }
}

// The cases with nothing free on a real file system, which the shim's count of bytes stands in for.
TEST_F(FullDiskExport, OnASmallFileSystemTheFullDiskIsNamed)
{
    if (testtools::isFullDiskRun()) {
        exportOntoTheFullDisk();
        return;
    }
    REQUIRE_TOOL("unshare");
    for (int index = 0; index < int(std::size(cases)); ++index) {
        const Case& c = cases[index];
        if (c.severalTexts || c.freeBytes != 0)
            continue;
        SCOPED_TRACE(c.name);
        const QString disk = pathFor(QStringLiteral("small-%1").arg(index));
        ASSERT_TRUE(QDir().mkpath(disk));
        EXPECT_TRUE(testtools::smallFileSystemRunPasses(u"FullDiskExport.OnASmallFileSystemTheFullDiskIsNamed"_qs, disk,
            QDir(disk).filePath(QString::fromLatin1(c.chosen)), previousExport, 0, index));
    }
}
