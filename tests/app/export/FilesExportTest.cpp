// Export Files on a real project: every format writes the binder's folders, numbered names, notes,
// metadata and snapshots, and what it writes opens in LibreOffice, xmllint or as plain text; the open
// project is never a target, and what could not be written is named at the end.

#include "ExportTestSupport.h"

#include "app/document/PLMPageLayoutController.h"
#include "app/export/PLMFilesExport.h"
#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriting.h"
#include "platform/foundation/PropertyList.h"

#include <QRegularExpression>

namespace {

struct FormatCase {
    qint64 format;
    const char* extension; // of the texts
    const char* notesExtension;
    enum Check { LibreOffice, FDX, Plain, RTFD } check;
};

const FormatCase formatCases[] = {
    {0, "rtf", "rtf", FormatCase::LibreOffice},
    {1, "rtfd", "rtfd", FormatCase::RTFD},
    {2, "doc", "doc", FormatCase::LibreOffice},
    {3, "docx", "docx", FormatCase::LibreOffice},
    {4, "odt", "odt", FormatCase::LibreOffice},
    {5, "fcf", "rtf", FormatCase::Plain},
    {6, "txt", "txt", FormatCase::Plain},
    {7, "html", "html", FormatCase::LibreOffice},
    {8, "fdx", "rtf", FormatCase::FDX},
    {9, "fountain", "fountain", FormatCase::Plain},
    {10, "md", "md", FormatCase::Plain},
};

QByteArray unzipped(const QString& package, const QString& part)
{
    return testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), package, part}).standardOutput;
}

} // namespace

class FilesExport : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previousDocxWriter = JXDocxWriting::setWriter(&JXDocxWriter::writeAttributedString_toPath_attributes_error);
        // Two snapshots of the opening in the same minute, titled with a slash.
        ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(opening, QStringLiteral("a/b"), false));
        ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(opening, QStringLiteral("a/b"), false));
        // Margins of 2.54 cm on every side.
        ASSERT_TRUE(platform::writePropertyListFile(QVariantMap {{PLMPageLayoutMarginUnitsKey, qint64(0)},
                                                        {PLMPageLayoutLeftMarginKey, 2.54}, {PLMPageLayoutRightMarginKey, 2.54},
                                                        {PLMPageLayoutTopMarginKey, 2.54}, {PLMPageLayoutBottomMarginKey, 2.54}},
            document->pageLayoutAttributesFilePath()));
    }

    void TearDown() override
    {
        JXDocxWriting::setWriter(m_previousDocxWriter);
        platform::UserDefaults::standard().removeObject(QStringLiteral("JXUseAsposeForDocxConversion"));
        ExportTest::TearDown();
    }

    PLMBinderDocumentList fixtureSelection() const { return {opening, middle, ending, part, map}; }

private:
    JXDocxWriting::Writer m_previousDocxWriter;
};

TEST_F(FilesExport, EveryFormatKeepsFoldersNumbersNotesMetaDataAndSnapshots)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("unzip");
    QStringList libreOfficeInputs;
    const QString gathered = pathFor(QStringLiteral("gathered"));
    QDir().mkpath(gathered);
    for (const FormatCase& format : formatCases) {
        SCOPED_TRACE(format.extension);
        setExportSettings(format.format, true, true, true, true);
        const QString out = pathFor(QStringLiteral("out-%1/Export").arg(format.extension));
        QDir().mkpath(QFileInfo(out).absolutePath());
        exportFiles(fixtureSelection(), out);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString() << ": " << alerts.value(0).text.toStdString();
        alerts.clear();
        const QStringList files = exporttest::filesBelow(out);
        const QString ext = QString::fromLatin1(format.extension);
        const QString texts = format.check == FormatCase::RTFD ? QStringLiteral(".rtfd/TXT.rtf") : u'.' + ext;
        const QString notes = QString::fromLatin1(format.notesExtension);
        const QStringList expectedFiles {QStringLiteral("1 Opening") + texts,
                 QStringLiteral("1 Opening Notes.") + notes + (notes == QLatin1String("rtfd") ? QStringLiteral("/TXT.rtf") : QString()),
                 QStringLiteral("1 Opening MetaData.txt"), QStringLiteral("2 Middle") + texts,
                 QStringLiteral("3 Ending") + texts, QStringLiteral("4 Part/01 Scene 1") + texts,
                 QStringLiteral("4 Part/09 Scene 9") + texts, QStringLiteral("4 Part/12 Scene 12") + texts,
                 QStringLiteral("4 Part/12 Scene 12 MetaData.txt"), QStringLiteral("5 Map.pdf")};
        for (const QString& expected : expectedFiles)
            EXPECT_TRUE(files.contains(expected)) << expected.toStdString() << " in " << files.join(u' ').toStdString();
        // No file of the folder's own (it has no text), none of the batch's RTF left, nothing hidden.
        EXPECT_FALSE(files.contains(QStringLiteral("4 Part/4 Part") + texts));
        EXPECT_FALSE(std::any_of(files.cbegin(), files.cend(), [&](const QString& file) {
            return file.startsWith(u'.') || file.contains(QStringLiteral("/."))
                || (ext != QLatin1String("rtf") && notes != QLatin1String("rtf") && file.endsWith(QStringLiteral(".rtf"))
                    && !file.contains(QStringLiteral(".rtfd/")));
        })) << files.join(u' ').toStdString();
        EXPECT_EQ(documenttest::readBytes(QDir(out).filePath(QStringLiteral("5 Map.pdf"))), pdfBytes);
        EXPECT_TRUE(exporttest::readText(QDir(out).filePath(QStringLiteral("1 Opening MetaData.txt")))
                        .endsWith(QStringLiteral("The storm & the \"night\"\nand the morning.")));
        // The two snapshots: their own names in their folder, the slash gone.
        const QStringList snapshots = files.filter(QStringLiteral("1 Opening Snapshots/"));
        ASSERT_EQ(snapshots.size(), format.check == FormatCase::RTFD ? 2 : 2) << files.join(u' ').toStdString();
        for (const QString& snapshot : snapshots)
            EXPECT_TRUE(QFileInfo(snapshot).path().endsWith(QStringLiteral("Snapshots"))
                || snapshot.contains(QStringLiteral(".rtfd/"))) << snapshot.toStdString();
        EXPECT_TRUE(snapshots.first().contains(QStringLiteral("/ab (")));
        EXPECT_NE(snapshots.first().section(u'/', 1, 1), snapshots.last().section(u'/', 1, 1));

        const QString opening = QDir(out).filePath(QStringLiteral("1 Opening") + texts);
        switch (format.check) {
        case FormatCase::LibreOffice:
        case FormatCase::RTFD: {
            const QString copy = QDir(gathered).filePath(
                QStringLiteral("opening-%1.%2").arg(ext, format.check == FormatCase::RTFD ? QStringLiteral("rtf") : ext));
            ASSERT_TRUE(QFile::copy(opening, copy));
            libreOfficeInputs << copy;
            break;
        }
        case FormatCase::FDX: {
            const testtools::ToolResult lint = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), opening});
            EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
            EXPECT_TRUE(exporttest::readText(opening).contains(QStringLiteral("It was a dark and stormy night.")));
            break;
        }
        case FormatCase::Plain:
            if (format.format == 5)
                EXPECT_TRUE(documenttest::readBytes(opening).contains("It was a dark and stormy night."));
            else
                EXPECT_EQ(exporttest::readText(opening).trimmed(), QStringLiteral("It was a dark and stormy night."));
            break;
        }
        if (format.format == 3) {
            const QByteArray body = unzipped(opening, QStringLiteral("word/document.xml"));
            EXPECT_TRUE(QRegularExpression(QStringLiteral("<w:pgMar[^>]*w:left=\"1440\""))
                            .match(QString::fromUtf8(body))
                            .hasMatch())
                << body.mid(body.indexOf("<w:sectPr"), 600).toStdString();
        }
        if (format.format == 4) {
            const QString styles = QString::fromUtf8(unzipped(opening, QStringLiteral("styles.xml")));
            EXPECT_TRUE(QRegularExpression(QStringLiteral("fo:margin-left=\"(1in|2\\.54cm)\"")).match(styles).hasMatch())
                << styles.left(3000).toStdString();
        }
    }
    const QString converted = pathFor(QStringLiteral("converted"));
    QDir().mkpath(converted);
    const testtools::ToolResult result = testtools::convertWithLibreOffice(libreOfficeInputs, QStringLiteral("txt"), converted);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString() << result.standardOutput.toStdString() << libreOfficeInputs.join(u' ').toStdString();
    for (const QString& input : libreOfficeInputs) {
        const QString text = exporttest::readText(QDir(converted).filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".txt")));
        EXPECT_TRUE(text.contains(QStringLiteral("It was a dark and stormy night."))) << input.toStdString() << ": " << text.toStdString();
    }
}
