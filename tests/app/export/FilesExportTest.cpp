// Export Files on a real project: every format writes the binder's folders, numbered names, notes,
// metadata and snapshots, and what it writes opens in LibreOffice, xmllint or as plain text; the open
// project is never a target, and what could not be written is named at the end.

#include "ExportTestSupport.h"

#include "app/document/PLMPageLayoutSettings.h"
#include "app/export/PLMFilesExport.h"
#include "framework/conversion/JXAsposePanelsController.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriting.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

namespace {

// One row of the format table: the number stored as the export format setting, the extensions
// expected for texts and for notes, and how the written opening is checked. RTFD differs from
// LibreOffice in that the text sits in a file inside a package folder.
struct FormatCase {
    qint64 format;
    const char* extension; // of the texts
    const char* notesExtension;
    enum Check { LibreOffice, FDX, Plain, RTFD } check;
};

// The extension also names the output folder and the gathered copy in the test that walks this
// table, so it must differ from row to row. Notes have their own column because formats 5 and 8
// write them as RTF beside fcf and fdx texts.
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

// Prints one part of a zipped document to standard output and returns it. The exit code is
// dropped, so a part that is not there shows up as bytes that fail the caller's match.
QByteArray unzipped(const QString& package, const QString& part)
{
    return testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), package, part}).standardOutput;
}

} // namespace

// Adds to the shared project what the file export also has to carry: two snapshots of the opening
// and stored page margins. It also installs the DOCX writer for the length of a test and puts the
// former one back.
class FilesExport : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        // A failed assertion in the base SetUp() returns from that function alone, so without this
        // check the lines below would use a null document.
        if (HasFatalFailure())
            return;
        // setWriter() hands back the writer it replaces, kept so that TearDown() can reinstall it.
        m_previousDocxWriter = JXDocxWriting::setWriter(&JXDocxWriter::writeAttributedString_toPath_attributes_error);
        // Two snapshots of the opening in the same minute, titled with a slash.
        ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            opening, QStringLiteral("a/b"), false));
        // The same title again, so the two names would clash unless the export tells them apart.
        ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
            opening, QStringLiteral("a/b"), false));
        // Margins of 2.54 cm on every side.
        ASSERT_TRUE(platform::writePropertyListFile(
            QVariantMap {{PLMPageLayoutMarginUnitsKey, qint64(0)}, {PLMPageLayoutLeftMarginKey, 2.54},
                {PLMPageLayoutRightMarginKey, 2.54}, {PLMPageLayoutTopMarginKey, 2.54},
                {PLMPageLayoutBottomMarginKey, 2.54}},
            document->pageLayoutAttributesFilePath()));
    }

    void TearDown() override
    {
        JXDocxWriting::setWriter(m_previousDocxWriter);
        platform::UserDefaults::standard().removeObject(QStringLiteral("JXUseAsposeForDocxConversion"));
        ExportTest::TearDown();
    }

    // The order gives the numbers in the file names: the opening becomes 1, the folder 4 with its
    // twelve scenes inside, the PDF 5.
    PLMBinderDocumentList fixtureSelection() const { return {opening, middle, ending, part, map}; }

private:
    JXDocxWriting::Writer m_previousDocxWriter;
};

TEST_F(FilesExport, EveryFormatKeepsFoldersNumbersNotesMetaDataAndSnapshots)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("unzip");
    // The copies are collected during the loop and converted in one LibreOffice run after it,
    // rather than one run per format.
    QStringList libreOfficeInputs;
    const QString gathered = pathFor(QStringLiteral("gathered"));
    QDir().mkpath(gathered);
    for (const FormatCase& format : formatCases) {
        SCOPED_TRACE(format.extension);
        setExportSettings(format.format, true, true, true, true);
        const QString out = pathFor(QStringLiteral("out-%1/Export").arg(format.extension));
        QDir().mkpath(QFileInfo(out).absolutePath());
        exportFiles(fixtureSelection(), out);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString() << ": "
                                      << alerts.value(0).text.toStdString();
        // The list grows across exports, so an alert of one format would otherwise fail the
        // formats after it too.
        alerts.clear();
        const QStringList files = exporttest::filesBelow(out);
        const QString ext = QString::fromLatin1(format.extension);
        // An RTFD text is a folder, and filesBelow() lists files, so it shows as "1
        // Opening.rtfd/TXT.rtf" where DOCX gives "1 Opening.docx".
        const QString texts = format.check == FormatCase::RTFD ? QStringLiteral(".rtfd/TXT.rtf") : u'.' + ext;
        const QString notes = QString::fromLatin1(format.notesExtension);
        // Numbers are padded to the width the folder needs: five items at the top give "1" to "5",
        // twelve scenes give "01" to "12". This is a sample of the files; others that are written
        // are not reported by this check.
        const QStringList expectedFiles {QStringLiteral("1 Opening") + texts,
            QStringLiteral("1 Opening Notes.") + notes
                + (notes == QLatin1String("rtfd") ? QStringLiteral("/TXT.rtf") : QString()),
            QStringLiteral("1 Opening MetaData.txt"), QStringLiteral("2 Middle") + texts,
            QStringLiteral("3 Ending") + texts, QStringLiteral("4 Part/01 Scene 1") + texts,
            QStringLiteral("4 Part/09 Scene 9") + texts, QStringLiteral("4 Part/12 Scene 12") + texts,
            QStringLiteral("4 Part/12 Scene 12 MetaData.txt"), QStringLiteral("5 Map.pdf")};
        for (const QString& expected : expectedFiles)
            EXPECT_TRUE(files.contains(expected)) << expected.toStdString() << " in " << files.join(u' ').toStdString();
        // No file of the folder's own (it has no text), none of the batch's RTF left, nothing hidden.
        EXPECT_FALSE(files.contains(QStringLiteral("4 Part/4 Part") + texts));
        // A stray RTF can be told apart just where neither the texts nor the notes are RTF, so
        // formats 0, 5 and 8 skip that part. The TXT.rtf inside an RTFD package is allowed.
        EXPECT_FALSE(std::any_of(files.cbegin(), files.cend(), [&](const QString& file) {
            return file.startsWith(u'.') || file.contains(QStringLiteral("/."))
                || (ext != QLatin1String("rtf") && notes != QLatin1String("rtf")
                    && file.endsWith(QStringLiteral(".rtf")) && !file.contains(QStringLiteral(".rtfd/")));
        })) << files.join(u' ').toStdString();
        EXPECT_EQ(documenttest::readBytes(QDir(out).filePath(QStringLiteral("5 Map.pdf"))), pdfBytes);
        // The end of the file has the text's ampersand, quotes and line break as they were given
        // to the builder, with nothing escaped or joined.
        EXPECT_TRUE(exporttest::readText(QDir(out).filePath(QStringLiteral("1 Opening MetaData.txt")))
                        .endsWith(QStringLiteral("The storm & the \"night\"\nand the morning.")));
        // The two snapshots: their own names in their folder, the slash gone.
        const QStringList snapshots = files.filter(QStringLiteral("1 Opening Snapshots/"));
        // An RTFD snapshot also counts once, as its package holds a single file. The assertion
        // stops the test here because first() and last() below need a list that is not empty.
        ASSERT_EQ(snapshots.size(), format.check == FormatCase::RTFD ? 2 : 2) << files.join(u' ').toStdString();
        for (const QString& snapshot : snapshots)
            EXPECT_TRUE(QFileInfo(snapshot).path().endsWith(QStringLiteral("Snapshots"))
                || snapshot.contains(QStringLiteral(".rtfd/")))
                << snapshot.toStdString();
        EXPECT_TRUE(snapshots.first().contains(QStringLiteral("/ab (")));
        // Section 1 is the name right below the snapshots folder. For RTFD the last part of the
        // path would be TXT.rtf in both, so comparing file names would say nothing.
        EXPECT_NE(snapshots.first().section(u'/', 1, 1), snapshots.last().section(u'/', 1, 1));

        // From here to the end of the loop body this path hides the fixture's member of the same
        // name.
        const QString opening = QDir(out).filePath(QStringLiteral("1 Opening") + texts);
        switch (format.check) {
        case FormatCase::LibreOffice:
        case FormatCase::RTFD: {
            // LibreOffice names its output after the input's base name, so the copies need
            // different ones: RTF gives opening-rtf.rtf and RTFD gives opening-rtfd.rtf.
            const QString copy = QDir(gathered).filePath(
                QStringLiteral("opening-%1.%2")
                    .arg(ext, format.check == FormatCase::RTFD ? QStringLiteral("rtf") : ext));
            ASSERT_TRUE(QFile::copy(opening, copy));
            libreOfficeInputs << copy;
            break;
        }
        case FormatCase::FDX: {
            // xmllint with --noout prints nothing but errors; exit code 0 means the XML is well
            // formed.
            const testtools::ToolResult lint
                = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), opening});
            EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();
            EXPECT_TRUE(exporttest::readText(opening).contains(QStringLiteral("It was a dark and stormy night.")));
            break;
        }
        case FormatCase::Plain:
            // Format 5 is checked for containing the text; the other plain formats must hold the
            // text and nothing else but white space at the ends.
            if (format.format == 5)
                EXPECT_TRUE(documenttest::readBytes(opening).contains("It was a dark and stormy night."));
            else
                EXPECT_EQ(exporttest::readText(opening).trimmed(), QStringLiteral("It was a dark and stormy night."));
            break;
        }
        if (format.format == 3) {
            // WordprocessingML measures margins in twentieths of a point: 2.54 cm is one inch, or
            // 72 points, so 72 × 20 = 1440.
            const QByteArray body = unzipped(opening, QStringLiteral("word/document.xml"));
            EXPECT_TRUE(QRegularExpression(QStringLiteral("<w:pgMar[^>]*w:left=\"1440\""))
                            .match(QString::fromUtf8(body))
                            .hasMatch())
                << body.mid(body.indexOf("<w:sectPr"), 600).toStdString();
        }
        if (format.format == 4) {
            // ODF keeps page layouts in styles.xml rather than content.xml, and the length may be
            // written in inches or centimetres, so both spellings of the margin pass.
            const QString styles = QString::fromUtf8(unzipped(opening, QStringLiteral("styles.xml")));
            EXPECT_TRUE(
                QRegularExpression(QStringLiteral("fo:margin-left=\"(1in|2\\.54cm)\"")).match(styles).hasMatch())
                << styles.left(3000).toStdString();
        }
    }
    const QString converted = pathFor(QStringLiteral("converted"));
    QDir().mkpath(converted);
    const testtools::ToolResult result
        = testtools::convertWithLibreOffice(libreOfficeInputs, QStringLiteral("txt"), converted);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString() << result.standardOutput.toStdString()
                                  << libreOfficeInputs.join(u' ').toStdString();
    for (const QString& input : libreOfficeInputs) {
        const QString text = exporttest::readText(
            QDir(converted).filePath(QFileInfo(input).completeBaseName() + QStringLiteral(".txt")));
        EXPECT_TRUE(text.contains(QStringLiteral("It was a dark and stormy night.")))
            << input.toStdString() << ": " << text.toStdString();
    }
}

TEST_F(FilesExport, TheOpenProjectAFolderHoldingItAndAPlaceInsideItAreRefused)
{
    const QStringList before = exporttest::filesBelow(packagePath);
    // Also when the path reaches the package through a link.
    const QString link = pathFor(QStringLiteral("link"));
    // The link points at the folder that holds the project, so the last target names the same
    // package under a path that does not match packagePath as text.
    ASSERT_TRUE(QFile::link(folder(), link));
    setExportSettings(0, true, false, false, false);
    // A finished export takes the place of what stood at its target, so the package or the folder
    // around it would be lost if accepted.
    for (const QString& target :
        {packagePath, QFileInfo(packagePath).absolutePath(), QDir(packagePath).filePath(QStringLiteral("Files/Export")),
            QDir(link).filePath(QStringLiteral("Book.plum"))}) {
        SCOPED_TRACE(target.toStdString());
        alerts.clear();
        exportFiles({opening, middle}, target);
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first().title, QStringLiteral("The files could not be exported."));
        EXPECT_TRUE(alerts.first().text.contains(QStringLiteral("Choose a folder outside the project")));
        // A single file named like the package is refused as well.
        alerts.clear();
        // One text without notes is exported as a single file and not as a folder, which is a
        // separate case to refuse. The notes are switched on again below for the next target.
        setExportSettings(0, false, false, false, false);
        exportFiles({opening}, target);
        EXPECT_EQ(alerts.size(), 1);
        setExportSettings(0, true, false, false, false);
    }
    // Compares the lists of file names, hence additions and removals; contents are not read.
    EXPECT_EQ(exporttest::filesBelow(packagePath), before);
    EXPECT_FALSE(QFileInfo::exists(QDir(packagePath).filePath(QStringLiteral("Files/Export"))));
}

TEST_F(FilesExport, OneTextWithoutNotesIsWrittenAsTheChosenFileReplacingTheOldOne)
{
    setExportSettings(0, false, false, false, false);
    const QString chosen = pathFor(QStringLiteral("Chosen.rtf"));
    documenttest::writeBytes(chosen, "an older file");
    exportFiles({opening}, chosen);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(documenttest::readBytes(chosen).startsWith("{\\rtf"));
    EXPECT_TRUE(documenttest::readBytes(chosen).contains("It was a dark and stormy night."));
    // Only the file: nothing else beside it, no hidden folder of the run left.
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({QStringLiteral("Book.plum"), QStringLiteral("Chosen.rtf")}));
}

TEST_F(FilesExport, WhatCannotBeWrittenIsNamedAtTheEndAndAFailedExportKeepsThePreviousOne)
{
    setExportSettings(6, false, false, false, false);
    const QString folder = pathFor(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(QStringLiteral("Export"));
    // The PDF's file has gone from the package: the texts are written, the PDF is named.
    QFile::remove(document->filePathForBinderDocument_resolvingAliases(map, false));
    exportFiles({opening, middle, map}, target);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Some items were not exported."));
    EXPECT_TRUE(alerts.first().text.contains(QStringLiteral("Map: its file \"content.pdf\" is missing")))
        << alerts.first().text.toStdString();
    EXPECT_EQ(
        exporttest::filesBelow(target), QStringList({QStringLiteral("Middle.txt"), QStringLiteral("Opening.txt")}));

    // A second export takes the first one's place whole.
    alerts.clear();
    // Middle.txt is in both runs and Opening.txt just in the first, so a merge would leave three
    // files where two are expected.
    exportFiles({ending, middle}, target);
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(
        exporttest::filesBelow(target), QStringList({QStringLiteral("Ending.txt"), QStringLiteral("Middle.txt")}));
    // Hidden entries are listed too, so a working folder left beside the target would be seen.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList({QStringLiteral("Export")}));

    // The folder cannot be written now: the alert says so and the previous export stays as it was.
    alerts.clear();
    // The guard is put on the parent, since the target is replaced inside it. It comes after the
    // earlier exports, which had to write there, and stays in force for the checks below.
    ReadOnlyGuard guard(folder);
    REQUIRE_READ_ONLY(guard);
    exportFiles({opening, ending}, target);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().text.contains(QStringLiteral("Choose a folder you may write to")))
        << alerts.first().text.toStdString();
    EXPECT_EQ(
        exporttest::filesBelow(target), QStringList({QStringLiteral("Ending.txt"), QStringLiteral("Middle.txt")}));
}

TEST_F(FilesExport, ThreeDocxFilesThroughTheBatchLeaveOnlyTheDocxFiles)
{
    REQUIRE_TOOL("soffice");
    platform::UserDefaults::standard().setBool(QStringLiteral("JXUseAsposeForDocxConversion"), true);
    setExportSettings(3, false, false, false, false);
    const QString target = pathFor(QStringLiteral("Batch"));
    exportFiles({opening, middle, ending}, target);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).text.toStdString();
    // The exact list would also show intermediate files that the conversion left behind.
    EXPECT_EQ(exporttest::filesBelow(target),
        QStringList({QStringLiteral("Ending.docx"), QStringLiteral("Middle.docx"), QStringLiteral("Opening.docx")}));
    // A DOCX file is a zip archive and so starts with PK; an RTF kept under the DOCX name would
    // start with {\rtf.
    EXPECT_TRUE(documenttest::readBytes(QDir(target).filePath(QStringLiteral("Ending.docx"))).startsWith("PK"));
}

// Runs the export with a converter program that does not exist, as on a machine without
// LibreOffice. The controller is a shared instance, so TearDown() has to put the usual program
// name back.
class ConverterWarning : public FilesExport {
protected:
    void SetUp() override
    {
        FilesExport::SetUp();
        JXAsposePanelsController::sharedInstance().setConverterProgram(QStringLiteral("plumener-no-such-office"));
    }
    void TearDown() override
    {
        JXAsposePanelsController::sharedInstance().setConverterProgram(QStringLiteral("soffice"));
        platform::UserDefaults::standard().removeObject(QStringLiteral("JavaConversionWarning"));
        FilesExport::TearDown();
    }
};

TEST_F(ConverterWarning, OnlyDocAndOdtAskOnceForTheWholeExportAndTheAnswerDecides)
{
    // RTF and DOCX are written without LibreOffice: no warning.
    for (qint64 format : {0, 3}) {
        setExportSettings(format, false, false, false, false);
        exportFiles({opening, middle}, pathFor(QStringLiteral("Plain%1").arg(format)));
        EXPECT_TRUE(alerts.isEmpty()) << format;
        EXPECT_EQ(exporttest::filesBelow(pathFor(QStringLiteral("Plain%1").arg(format))).size(), 2);
    }
    setExportSettings(2, false, false, false, false);
    struct Answer {
        qint64 button;
        bool written;
        bool opensSite;
    };
    // The answers are tried as third, second and first button: stop, stop and open the site, go
    // on. One alert is expected in every round, so an earlier answer does not silence the
    // question, and with two texts it is asked once per export.
    for (const Answer& answer : {Answer {platform::AlertThirdButtonReturn, false, false},
             Answer {platform::AlertSecondButtonReturn, false, true},
             Answer {platform::AlertFirstButtonReturn, true, false}}) {
        alerts.clear();
        openedURLs.clear();
        alertAnswers = {answer.button};
        // The button's value is part of the name, so the existence check cannot be met by a folder
        // of an earlier round.
        const QString target = pathFor(QStringLiteral("Doc%1").arg(answer.button));
        exportFiles({opening, middle}, target);
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts.first().title.contains(QStringLiteral("LibreOffice")));
        EXPECT_EQ(alerts.first().buttons.value(0), QStringLiteral("Export Anyway"));
        EXPECT_EQ(QFileInfo::exists(target), answer.written);
        EXPECT_EQ(openedURLs.size(), answer.opensSite ? 1 : 0);
        if (answer.written) {
            // Without LibreOffice a DOC file is the RTF under the DOC name, which Word opens.
            EXPECT_TRUE(
                documenttest::readBytes(QDir(target).filePath(QStringLiteral("Opening.doc"))).startsWith("{\\rtf"));
            EXPECT_TRUE(QFileInfo::exists(QDir(target).filePath(QStringLiteral("Middle.doc"))));
        }
    }
    // ODT cannot be written at all: going on ends with the alert that names the texts and LibreOffice.
    alerts.clear();
    setExportSettings(4, false, false, false, false);
    exportFiles({opening}, pathFor(QStringLiteral("Book.odt")));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_TRUE(alerts.last().text.contains(QStringLiteral("Book: Writing ODT files needs LibreOffice")))
        << alerts.last().text.toStdString();
}

TEST_F(FilesExport, AMissingRevisionColourMovesTheLaterOnesUp)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QList<QColor> colours {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
    const QStringList keys {QStringLiteral("PLMFirstRevisionColor"), QStringLiteral("PLMSecondRevisionColor"),
        QStringLiteral("PLMThirdRevisionColor"), QStringLiteral("PLMFourthRevisionColor"),
        QStringLiteral("PLMFifthRevisionColor")};
    // Stores an invalid colour for the third key, so red, green, yellow and cyan are left.
    for (int i = 0; i < 5; ++i)
        defaults.setColor(keys[i], i == 2 ? QColor() : colours[i]);
    const std::optional<QList<QColor>> read = services->FDXRevisionColors();
    // The keys are removed before the first assertion that can end the test, so a failure leaves
    // none behind.
    for (const QString& key : keys)
        defaults.removeObject(key);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, QList<QColor>({Qt::red, Qt::green, Qt::yellow, Qt::cyan}));
}

TEST_F(FilesExport, ATextWithPicturesBecomesAFolderAndAPictureUsedTwiceIsWrittenOnce)
{
    const QByteArray png = testpictures::png(QSize(8, 8), Qt::darkGreen);
    // A new attachment is made at each call, so the two uses share bytes and name but not the
    // object; writing the picture once needs more than comparing attachments.
    const auto picture = [&] {
        const auto attachment
            = platform::TextAttachment::make(platform::FileWrapper::regularFile(png, QStringLiteral("map.png")));
        return platform::AttributedString(QString(platform::AttachmentCharacter),
            {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}});
    };
    const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(opening);
    platform::MutableAttributedString content(QStringLiteral("The map: "));
    content.append(picture());
    content.append(platform::AttributedString(QStringLiteral(" and again: ")));
    content.append(picture());
    text->replaceCharacters(platform::Range(0, text->length()), content);

    for (const auto& [format, name] :
        {std::pair {qint64(10), QStringLiteral("Story.md")}, std::pair {qint64(7), QStringLiteral("Story.html")}}) {
        SCOPED_TRACE(name.toStdString());
        setExportSettings(format, false, false, false, false);
        const QString chosen = pathFor(name);
        exportFiles({opening}, chosen);
        EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).text.toStdString();
        // The chosen path becomes a folder with a text of the same name in it, such as
        // Story.md/Story.md.
        ASSERT_TRUE(QFileInfo(chosen).isDir());
        const QStringList files = exporttest::filesBelow(chosen);
        EXPECT_TRUE(files.contains(name)) << files.join(u' ').toStdString();
        const QStringList pictures = files.filter(QRegularExpression(QStringLiteral("\\.(png|jpe?g)$")));
        // The single copy is checked for Markdown; HTML has to hold at least one picture.
        if (format == 10)
            EXPECT_EQ(pictures.size(), 1) << files.join(u' ').toStdString();
        ASSERT_FALSE(pictures.isEmpty()) << files.join(u' ').toStdString();
        // Every picture the text names is there.
        const QString written = exporttest::readText(QDir(chosen).filePath(name));
        for (const QString& picturePath : pictures)
            EXPECT_TRUE(written.contains(QFileInfo(picturePath).fileName())) << written.toStdString();
    }
}

TEST_F(FilesExport, AnRTFDExportHoldsACopyOfALinkedPicture)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString linked = pathFor(QStringLiteral("Elsewhere/chart.png"));
    QDir().mkpath(QFileInfo(linked).absolutePath());
    ASSERT_TRUE(image.save(linked, "PNG"));
    // The wrapper holds a path, not the picture's bytes, so the export has to read the file to
    // keep a copy.
    const auto attachment
        = platform::TextAttachment::make(platform::FileWrapper::symbolicLink(QUrl::fromLocalFile(linked)));
    const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(opening);
    platform::MutableAttributedString content(QStringLiteral("The chart: "));
    content.append(platform::AttributedString(QString(platform::AttachmentCharacter),
        {{platform::AttachmentAttributeName, QVariant::fromValue(attachment)}}));
    text->replaceCharacters(platform::Range(0, text->length()), content);

    setExportSettings(1, false, false, false, false);
    const QString chosen = pathFor(QStringLiteral("Story.rtfd"));
    exportFiles({opening}, chosen);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).text.toStdString();
    // The linked file gone, the package still holds the picture as a file of its own.
    ASSERT_TRUE(QFile::remove(linked));
    QStringList pictures;
    // QDir::System is needed to see a link whose target is gone, as QDir::Files alone leaves it
    // out; the linked picture was removed above.
    for (const QFileInfo& entry : QDir(chosen).entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.fileName() != QLatin1String("TXT.rtf"))
            pictures << entry.fileName();
        EXPECT_FALSE(entry.isSymLink()) << entry.fileName().toStdString();
    }
    ASSERT_EQ(pictures.size(), 1) << pictures.join(u' ').toStdString();
    // A picture that cannot be read gives an empty image of size 0 × 0, so the size also proves
    // that the copy opens.
    EXPECT_EQ(QImage(QDir(chosen).filePath(pictures.first())).size(), QSize(8, 8));
    EXPECT_TRUE(
        documenttest::readBytes(QDir(chosen).filePath(QStringLiteral("TXT.rtf"))).contains(pictures.first().toUtf8()));
}

// A received project's PDF item whose content file is a link to a file outside it: the export copies that
// file only after a question naming it; declined, the item is named at the end, nothing of it is written, and
// the answer holds for the project's session.
TEST_F(FilesExport, AnItemLinkedOutsideIsCopiedOnlyAfterTheWritersYes)
{
    setExportSettings(6, false, false, false, false);
    const QString content = document->filePathForBinderDocument_resolvingAliases(map, false);
    // Puts a link to a new outside file in place of the item's content and returns the outside
    // path as the alerts should show it. The old content is removed first because QFile::link()
    // does not overwrite.
    const auto linkTo = [&](const QString& name, const QByteArray& bytes) {
        const QString outside = QFileInfo(pathFor(QStringLiteral("outside/") + name)).absoluteFilePath();
        QDir().mkpath(QFileInfo(outside).path());
        documenttest::writeBytes(outside, bytes);
        QFile::remove(content);
        // EXPECT is used as ASSERT returns without a value, which does not compile in a lambda
        // returning a string.
        EXPECT_TRUE(QFile::link(outside, content));
        return outside;
    };
    // Joins the bytes of the files written, so the search finds the PDF's content under whatever
    // name it has.
    const auto written = [](const QString& target) {
        QByteArray bytes;
        for (const QString& file : exporttest::filesBelow(target))
            bytes += documenttest::readBytes(QDir(target).filePath(file));
        return bytes;
    };
    const QByteArray canary = "%PDF-1.4 CANARY-LINKED-EXPORT";
    const QString secret = linkTo(QStringLiteral("secret.pdf"), canary);
    alertAnswers = {platform::AlertSecondButtonReturn};
    exportFiles({opening, map}, pathFor(QStringLiteral("Declined")));
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.at(0).title, QStringLiteral("Read files from outside the project?"));
    EXPECT_TRUE(alerts.at(0).text.contains(secret)) << alerts.at(0).text.toStdString();
    EXPECT_EQ(alerts.at(1).title, QStringLiteral("Some items were not exported."));
    EXPECT_TRUE(alerts.at(1).text.contains(
        QStringLiteral("Map: its file is a link to \"%1\", outside the project, and was left out.").arg(secret)))
        << alerts.at(1).text.toStdString();
    EXPECT_FALSE(written(pathFor(QStringLiteral("Declined"))).contains(canary));
    alerts.clear();
    // No question this time: the single alert is the final report, so the refusal for this file
    // was remembered.
    exportFiles({opening, map}, pathFor(QStringLiteral("Again")));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Some items were not exported."));

    // Another file is asked about anew; agreed, it is copied.
    const QByteArray agreed = "%PDF-1.4 AGREED-LINKED-EXPORT";
    // The item is the same but its link leads to another file, so the earlier refusal does not
    // cover it.
    const QString open = linkTo(QStringLiteral("open.pdf"), agreed);
    alerts.clear();
    alertAnswers = {platform::AlertFirstButtonReturn};
    exportFiles({opening, map}, pathFor(QStringLiteral("Agreed")));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().text.contains(open)) << alerts.first().text.toStdString();
    EXPECT_TRUE(written(pathFor(QStringLiteral("Agreed"))).contains(agreed));
}
