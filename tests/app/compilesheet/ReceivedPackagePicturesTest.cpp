// Received packages whose texts and formats name pictures and fonts outside themselves: a linked-image tag
// with an outside path, a linked image whose file is gone but lies beside the package, an e-book stylesheet's
// url(), an image item whose file is a link to a picture outside (named by an image tag, or chosen as the
// cover). Compiled to every output that embeds pictures, a canary file outside reaches the output only after
// the one question about outside files is answered yes; declined, the output shows a mark in its place. The
// pictures of linked footnotes, whose texts join the output late, are asked about in that same question.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/text/TextStorage.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>

using namespace compilesheettest;

namespace receivedpicturestest {

const QByteArray PictureCanary = "CANARY-0220-OUTSIDE";

enum class Way {
    LinkedPicture,
    MissingPictureBesideThePackage,
    StyleSheetURL,
    LinkedPictureInNotes,
    AliasImageItemTag,
    AliasImageItemCover
};

struct PictureCase {
    const char* name;
    Way way;
    quint64 type;
    const char* output;
    QStringList tools;
    // The output carries the mark of a left-out linked picture as text that can be searched for (a missing
    // picture stays the missing-image text it was).
    bool showsMark = false;
    // How an embedded picture shows in the output when its writer encodes the picture again (RTF keeps it
    // as a \pict group, a DOCX in its media folder); empty: the canary's own bytes are found.
    QByteArray embeddedSign;
    // Agreed, the picture is in the output (the flat OpenDocument file holds it in base64, which is not
    // searched).
    bool checksAgreedOutput = true;
};

void PrintTo(const PictureCase& sample, std::ostream* stream)
{
    *stream << sample.name;
}

const QList<PictureCase>& pictureCases()
{
    const QStringList pandoc {QStringLiteral("pandoc")};
    static const QList<PictureCase> list {
        {"linked picture in RTF", Way::LinkedPicture, 2, "Book.rtf", {}, true, "\\pict"},
        {"linked picture in DOCX", Way::LinkedPicture, 4, "Book.docx", {}, true, "word/media/"},
        {"linked picture in MultiMarkdown HTML", Way::LinkedPicture, 33, "Book.html", {}},
        // The e-books encode the picture again: its file in the package is what shows it is there.
        {"linked picture in ePub 3", Way::LinkedPicture, 11, "Book.epub", {}, false, "image/png"},
        {"linked picture in ePub 2", Way::LinkedPicture, 12, "Book.epub", {}, false, "image/png"},
        // The web page leaves pictures out whatever the answer.
        {"linked picture in plain HTML", Way::LinkedPicture, 8, "Book.html", {}, false, {}, false},
        {"linked picture in pandoc DOCX", Way::LinkedPicture, 50, "Book.docx", pandoc},
        {"linked picture in pandoc ePub", Way::LinkedPicture, 52, "Book.epub", pandoc},
        {"linked picture in MultiMarkdown ODT", Way::LinkedPicture, 32, "Book.fodt", pandoc, false, {}, false},
        {"missing picture beside the package in RTF", Way::MissingPictureBesideThePackage, 2, "Book.rtf", {}, false,
            "\\pict"},
        {"missing picture beside the package in DOCX", Way::MissingPictureBesideThePackage, 4, "Book.docx", {}, false,
            "word/media/"},
        {"missing picture beside the package in pandoc ePub", Way::MissingPictureBesideThePackage, 52, "Book.epub",
            pandoc},
        {"stylesheet url in pandoc ePub", Way::StyleSheetURL, 52, "Book.epub", pandoc},
        // The notes are kept in a file of their own beside the text; a format that compiles them is asked about
        // what they name too, and their picture follows the answer as the text's does.
        {"linked picture in compiled notes in RTF", Way::LinkedPictureInNotes, 2, "Book.rtf", {}, true, "\\pict"},
        // An image item of the binder whose file is a link leading outside, named by "<$img:Pic>"; declined, the
        // tag stays as text. A PDF shows its pictures in the list pdfimages makes.
        {"alias image item by tag in RTF", Way::AliasImageItemTag, 2, "Book.rtf", {}, false, "\\pict"},
        {"alias image item by tag in DOCX", Way::AliasImageItemTag, 4, "Book.docx", {}, false, "word/media/"},
        {"alias image item by tag in ePub 3", Way::AliasImageItemTag, 11, "Book.epub", {}, false, "image/png"},
        {"alias image item by tag in PDF", Way::AliasImageItemTag, 1, "Book.pdf", {QStringLiteral("pdfimages")}, false,
            " image "},
        {"alias image item as the cover of an ePub 3", Way::AliasImageItemCover, 11, "Book.epub", {}, false,
            "image/png"},
        {"alias image item as the cover of a PDF", Way::AliasImageItemCover, 1, "Book.pdf",
            {QStringLiteral("pdfimages")}, false, " image "},
    };
    return list;
}

QString caseName(const ::testing::TestParamInfo<std::tuple<PictureCase, bool>>& info)
{
    std::string name = std::get<0>(info.param).name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return QString::fromStdString(name + (std::get<1>(info.param) ? "_agreed" : "_declined"));
}

} // namespace receivedpicturestest

namespace rp = receivedpicturestest;

class ReceivedPackage : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        // As the program does at start: the e-books and the web page have their writers.
        PLMCompileRun::installEBookWriters();
        PLMCompileRun::installCombinedHTMLWriter();
        outside = QFileInfo(pathFor(QStringLiteral("outside"))).absoluteFilePath();
        QDir().mkpath(outside);
        png = testpictures::png(QSize(4, 4), Qt::red);
        // Shown at its own size the PNG keeps its bytes, the canary after its end included.
        png += rp::PictureCanary;
        documenttest::writeBytes(outside + QStringLiteral("/canary.png"), png);
    }

    QString packagePath() const { return QFileInfo(project->builder.path).absoluteFilePath(); }

    // The first scene's RTF (or its notes) with a linked-image tag, as the package holds it.
    void writeSceneWithTag(const QString& path, const QString& fileName = QStringLiteral("content.rtf"))
    {
        const QString file = project->builder.path + QStringLiteral("/Files/Data/") + project->scenes.at(0)->uniqueID()
            + u'/' + fileName;
        documenttest::writeBytes(file,
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0 Alice walked in. \\{$PLMImageLink[w:4;h:4]="
                + QFile::encodeName(path) + "\\} She sat down.}");
    }

    // An image item of the research folder titled "Pic" whose file is a link to the picture; its UUID.
    QString addAliasImageItem(const QString& target)
    {
        const PLMBinderDocumentPointer item
            = project->builder.add(project->builder.research, PLMBinderDocument::ImageType, QStringLiteral("Pic"));
        item->setPathExtension(QStringLiteral("png"));
        project->builder.write();
        const QString folder = project->builder.itemFolder(item);
        QDir().mkpath(folder);
        EXPECT_TRUE(QFile::link(target, folder + QStringLiteral("/content.png")));
        return item->uniqueID();
    }

    // The first scene's RTF with the text given.
    void writeScene(const QByteArray& text)
    {
        documenttest::writeBytes(project->builder.path + QStringLiteral("/Files/Data/")
                + project->scenes.at(0)->uniqueID() + QStringLiteral("/content.rtf"),
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0 " + text + "}");
    }

    // The package's own format for the type, with an e-book stylesheet when given, and project options.
    void writeFormat(
        quint64 type, const QString& css, bool includeNotes = false, const QVariantMap& projectOptions = {})
    {
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        QVariantMap formatSettings;
        if (includeNotes) {
            QVariantList layouts = options.value(PLMCompileFormatSectionLayouts).toList();
            for (QVariant& layout : layouts) {
                QVariantMap map = layout.toMap();
                map.insert(PLMIncludeNotes, true);
                map.insert(PLMIncludeText, true);
                layout = map;
            }
            options.insert(PLMCompileFormatSectionLayouts, layouts);
            // Unassigned section types compile as they are, without notes: the scenes take a layout.
            const QString layout = layouts.value(0).toMap().value(PLMSectionLayoutIdentifier).toString();
            const QVariantList assignments {
                QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, compiletest::SceneType},
                    {PLMSectionLayoutsMapSectionLayoutIdentifier, layout}}};
            formatSettings.insert(
                QStringLiteral("P-RECEIVED"), QVariantMap {{PLMFormatSettingsSectionLayoutsMap, assignments}});
        }
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-RECEIVED"));
        options.insert(PLMCompileFormatName, QStringLiteral("Received"));
        // The older e-book type is offered only by a format that lists it.
        if (type == 12)
            options.insert(PLMCompileFormatSupportedFileTypes, QVariantList {qint64(12)});
        if (!css.isEmpty()) {
            options.insert(PLMCompileFormatEBookCSSSource, qint64(2));
            options.insert(PLMCompileFormatEBookCustomCSS, css);
        }
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(projectFormats() + QStringLiteral("/Received.plmformat"), manager.xmlData());
        writeSettings(qint64(type), {{qint64(type), QStringLiteral("P-RECEIVED")}}, formatSettings, projectOptions);
    }

    // Every byte of the output a reader would see: the file, or a zip's entry names and entries, or a PDF's
    // list of pictures after its bytes.
    static QByteArray outputContents(const QString& path)
    {
        const QByteArray bytes = documenttest::readBytes(path);
        if (bytes.startsWith("%PDF"))
            return bytes
                + testtools::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}).standardOutput;
        if (bytes.startsWith("PK"))
            return testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path}).standardOutput
                + testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path}).standardOutput;
        return bytes;
    }

    QString outside;
    QByteArray png;
};

class ReceivedPackagePictures : public ReceivedPackage,
                                public ::testing::WithParamInterface<std::tuple<rp::PictureCase, bool>> { };

TEST_P(ReceivedPackagePictures, OutsideFilesReachTheOutputOnlyAfterTheWritersYes)
{
    const auto& [sample, agreed] = GetParam();
    for (const QString& tool : sample.tools + QStringList {QStringLiteral("unzip")}) {
        if (testtools::findTool(tool).isEmpty()) {
            if (testtools::runningInCI())
                FAIL() << "outside tool '" << tool.toStdString() << "' is missing in CI";
            GTEST_SKIP() << "outside tool '" << tool.toStdString() << "' is not installed";
        }
    }
    const QString canary = outside + QStringLiteral("/canary.png");
    QString expectedPath = canary;
    QString css;
    QVariantMap projectOptions;
    switch (sample.way) {
    case rp::Way::LinkedPicture:
        writeSceneWithTag(canary);
        break;
    case rp::Way::MissingPictureBesideThePackage:
        // Lost where it was; a file of its name lies beside the package, outside it.
        expectedPath = QFileInfo(packagePath()).absolutePath() + QStringLiteral("/canary.png");
        documenttest::writeBytes(expectedPath, png);
        writeSceneWithTag(QStringLiteral("/gone/elsewhere/canary.png"));
        break;
    case rp::Way::LinkedPictureInNotes:
        writeSceneWithTag(canary, QStringLiteral("notes.rtf"));
        break;
    case rp::Way::AliasImageItemTag:
        addAliasImageItem(canary);
        writeScene("Alice walked in. <$img:Pic> She sat down.");
        break;
    case rp::Way::AliasImageItemCover:
        projectOptions.insert(sample.type == 1 ? PLMCompileProjectPDFCoverBinderDocumentUUID
                                               : PLMCompileProjectEBookCoverBinderDocumentUUID,
            addAliasImageItem(canary));
        break;
    case rp::Way::StyleSheetURL:
        css = QStringLiteral("@font-face { font-family: \"Hand\"; src: url(\"%1\"); }\nbody { font-family: \"Hand\"; "
                             "background: url(file://%1); }\n")
                  .arg(canary);
        break;
    }
    writeFormat(sample.type, css, sample.way == rp::Way::LinkedPictureInNotes, projectOptions);
    const QByteArray packageBefore = [&] {
        QByteArray all;
        // Links the package holds lead elsewhere: only its own files count.
        QDirIterator files(packagePath(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext())
            all += documenttest::readBytes(files.next());
        return all;
    }();
    ASSERT_FALSE(packageBefore.contains(rp::PictureCanary));

    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(sample.type);
    ASSERT_EQ(sheet.selectedCompileFileType(), sample.type);
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    savePanelChoice = out + u'/' + QString::fromLatin1(sample.output);
    alertAnswers = QList<qint64>(8, agreed ? platform::AlertFirstButtonReturn : platform::AlertSecondButtonReturn);
    const bool written = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();

    QStringList shown;
    for (const auto& alert : std::as_const(alerts))
        shown << alert.title + u'\n' + alert.text;
    ASSERT_TRUE(written) << shown.join(u'\n').toStdString();
    // One question, before anything is written, naming the file by path.
    ASSERT_EQ(alerts.size(), 1) << shown.join(QStringLiteral("\n=====\n")).toStdString();
    EXPECT_EQ(alerts.first().title, QStringLiteral("Include files from outside the project?"));
    EXPECT_TRUE(alerts.first().text.contains(QFileInfo(expectedPath).canonicalFilePath()))
        << alerts.first().text.toStdString();

    QByteArray everything;
    QDirIterator files(out, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        everything += outputContents(files.next());
    ASSERT_FALSE(everything.isEmpty());
    const bool canaryInOutput
        = everything.contains(rp::PictureCanary) || everything.contains(rp::PictureCanary.toHex());
    // The stylesheet's converter here (pandoc 2) copies no file a url() names: agreed, the url() stays as
    // the package wrote it; declined, it is gone.
    const bool embedded = sample.way == rp::Way::StyleSheetURL ? everything.contains(canary.toUtf8())
        : sample.embeddedSign.isEmpty()                        ? canaryInOutput
                                                               : everything.contains(sample.embeddedSign);
    if (agreed) {
        if (sample.checksAgreedOutput)
            EXPECT_TRUE(embedded) << "included as before";
    } else {
        EXPECT_FALSE(canaryInOutput);
        EXPECT_FALSE(embedded);
        if (sample.showsMark)
            EXPECT_TRUE(everything.contains("[Picture left out: canary.png]"));
    }
    // Nothing outside changed, and the package took nothing in.
    EXPECT_EQ(documenttest::readBytes(canary), png);
    QByteArray packageAfter;
    QDirIterator after(packagePath(), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (after.hasNext())
        packageAfter += documenttest::readBytes(after.next());
    EXPECT_FALSE(packageAfter.contains(rp::PictureCanary));
}

INSTANTIATE_TEST_SUITE_P(Packages, ReceivedPackagePictures,
    ::testing::Combine(::testing::ValuesIn(rp::pictureCases()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<rp::PictureCase, bool>>& info) {
        return rp::caseName(info).toStdString();
    });

namespace receivedpicturestest {

struct FootnoteCase {
    const char* name;
    quint64 type;
    const char* output; // empty: printed
    // The footnote names the picture with an image tag in its text, else links it as the package keeps it.
    bool imageTag = false;
};

} // namespace receivedpicturestest

// A linked footnote's text rides on its anchor, apart from the text: its pictures are asked about all the
// same, in the one question, and a declined one is a mark on the printed page too.
class ReceivedPackageFootnotePictures
    : public ReceivedPackage,
      public ::testing::WithParamInterface<std::tuple<receivedpicturestest::FootnoteCase, bool>> {
protected:
    void TearDown() override
    {
        PLMCompileRun::setPrintRunner(nullptr);
        ReceivedPackage::TearDown();
    }

    // The first scene with a linked footnote whose text holds a linked-image tag (or an image tag) naming the
    // path.
    void writeSceneWithFootnoteTag(const QString& path, bool imageTag)
    {
        const QString folder
            = project->builder.path + QStringLiteral("/Files/Data/") + project->scenes.at(0)->uniqueID();
        documenttest::writeBytes(folder + QStringLiteral("/content.rtf"),
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0 Alice walked in{\\field{\\*\\fldinst{HYPERLINK "
            "\"plumcmt://F00D0000-0000-4000-8000-0000000000C1\"}}{\\fldrslt .}} She sat down.}");
        documenttest::writeBytes(folder + QStringLiteral("/content.comments"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Comments>\n  <Comment "
            "ID=\"F00D0000-0000-4000-8000-0000000000C1\" Footnote=\"Yes\"><![CDATA[{\\rtf1\\ansi Seen from the "
            "platform "
                + (imageTag ? QByteArray("<$img:" + QFile::encodeName(path) + ">")
                            : QByteArray("\\{$PLMImageLink[w:4;h:4]=" + QFile::encodeName(path) + "\\}"))
                + " at noon.}]]></Comment>\n</Comments>\n");
    }
};

TEST_P(ReceivedPackageFootnotePictures, OutsidePicturesOfLinkedFootnotesWaitForTheWritersYes)
{
    using namespace receivedpicturestest;
    const auto& [sample, agreed] = GetParam();
    const bool printed = QByteArray(sample.output).isEmpty();
    const QStringList tools
        = printed ? QStringList() : QStringList {QStringLiteral("pdftotext"), QStringLiteral("pdfimages")};
    for (const QString& tool : tools) {
        if (testtools::findTool(tool).isEmpty()) {
            if (testtools::runningInCI())
                FAIL() << "outside tool '" << tool.toStdString() << "' is missing in CI";
            GTEST_SKIP() << "outside tool '" << tool.toStdString() << "' is not installed";
        }
    }
    const QString canary = outside + QStringLiteral("/canary.png");
    writeSceneWithFootnoteTag(canary, sample.imageTag);
    writeFormat(sample.type, QString());

    // Printed: what the pages hold, the footnote areas included.
    QString printedText;
    int printedPictures = 0;
    PLMCompileRun::setPrintRunner([&](JXPageLayoutView& view, const QString&, QString*) {
        QList<const platform::TextStorage*> storages {view.textStorage()};
        for (const auto& footnotes : view.footnoteTextStorages())
            storages << footnotes.get();
        for (const platform::TextStorage* storage : std::as_const(storages)) {
            if (!storage)
                continue;
            printedText += storage->string() + u'\n';
            storage->enumerateAttribute(platform::AttachmentAttributeName, platform::Range(0, storage->length()), {},
                [&](const QVariant& value, platform::Range, bool&) {
                    if (value.isValid())
                        ++printedPictures;
                });
        }
        return true;
    });

    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(sample.type);
    ASSERT_EQ(sheet.selectedCompileFileType(), sample.type);
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString output = out + u'/' + QString::fromLatin1(sample.output);
    savePanelChoice = printed ? QString() : output;
    if (!printed)
        PLMCompileRun::setPrintRunner(nullptr); // the PDF is written by the print job itself
    alertAnswers = QList<qint64>(8, agreed ? platform::AlertFirstButtonReturn : platform::AlertSecondButtonReturn);
    const bool written = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
    QStringList shown;
    for (const auto& alert : std::as_const(alerts))
        shown << alert.title + u'\n' + alert.text;
    ASSERT_TRUE(written) << shown.join(u'\n').toStdString();
    ASSERT_EQ(alerts.size(), 1) << shown.join(QStringLiteral("\n=====\n")).toStdString();
    EXPECT_EQ(alerts.first().title, QStringLiteral("Include files from outside the project?"));
    EXPECT_TRUE(alerts.first().text.contains(QFileInfo(canary).canonicalFilePath()))
        << alerts.first().text.toStdString();

    QString text = printedText;
    int pictures = printedPictures;
    if (!printed) {
        text = testtools::runTool(QStringLiteral("pdftotext"), {output, QStringLiteral("-")}).standardOutput;
        const QStringList listed = QString::fromUtf8(
            testtools::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), output}).standardOutput)
                                       .split(u'\n', Qt::SkipEmptyParts);
        pictures = int(listed.size()) - 2; // two heading lines
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Seen from the"))) << text.toStdString();
    if (agreed) {
        EXPECT_EQ(pictures, 1) << text.toStdString();
    } else {
        EXPECT_EQ(pictures, 0);
        if (!sample.imageTag)
            EXPECT_TRUE(text.contains(QStringLiteral("[Picture left out: canary.png]"))) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Packages, ReceivedPackageFootnotePictures,
    ::testing::Combine(::testing::Values(receivedpicturestest::FootnoteCase {"PDF", 1, "Book.pdf"},
                           receivedpicturestest::FootnoteCase {"print", 0, ""},
                           receivedpicturestest::FootnoteCase {"PDF_image_tag", 1, "Book.pdf", true}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<receivedpicturestest::FootnoteCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_agreed" : "_declined");
    });

namespace receivedpicturestest {

// The bytes of a PNG whose header gives it 40,000 by 40,000 pixels: far beyond what a decoder may take on,
// though the file itself is small.
QByteArray pngTooLargeToDecode()
{
    const auto crc = [](const QByteArray& bytes) -> quint32 {
        quint32 value = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            value ^= quint8(byte);
            for (int bit = 0; bit < 8; ++bit)
                value = (value >> 1) ^ (0xEDB88320u & (0u - (value & 1u)));
        }
        return ~value;
    };
    const auto bigEndian = [](quint32 value) -> QByteArray {
        const char bytes[] {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
        return QByteArray(bytes, 4);
    };
    const auto chunk = [&](const QByteArray& type, const QByteArray& data) -> QByteArray {
        return bigEndian(quint32(data.size())) + type + data + bigEndian(crc(type + data));
    };
    const QByteArray header = QByteArray(bigEndian(40000) + bigEndian(40000)) + QByteArray("\x08\x02\x00\x00\x00", 5);
    // One row of zeros, compressed (qCompress puts the length before the zlib stream).
    const QByteArray pixels = qCompress(QByteArray(1 + 3 * 40000, '\0')).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) + chunk("IEND", {});
}

struct LeftOutCase {
    const char* name;
    quint64 type;
    const char* output;
    // The output takes a cover (the image item that no decoder takes on either).
    bool cover = false;
};

void PrintTo(const LeftOutCase& sample, std::ostream* stream)
{
    *stream << sample.name;
}

} // namespace receivedpicturestest

class ReceivedPackageLeftOut : public ReceivedPackage,
                               public ::testing::WithParamInterface<receivedpicturestest::LeftOutCase> { };

// A text file and a notes file that are links to files outside, and a picture no decoder takes on (linked
// in a text, an image item named by a tag, the cover): the output goes without them, and the alert after the
// compile names each with the reason.
TEST_P(ReceivedPackageLeftOut, TheClosingAlertNamesWhatWasLeftOut)
{
    const receivedpicturestest::LeftOutCase& sample = GetParam();
    REQUIRE_TOOL("unzip");
    if (sample.type == 1)
        REQUIRE_TOOL("pdftotext");
    // The image item first: writing the package again would write through the links made below.
    const PLMBinderDocumentPointer hugeItem
        = project->builder.add(project->builder.research, PLMBinderDocument::ImageType, QStringLiteral("Huge"));
    hugeItem->setPathExtension(QStringLiteral("png"));
    project->builder.write();
    QDir().mkpath(project->builder.itemFolder(hugeItem));
    documenttest::writeBytes(
        project->builder.itemFolder(hugeItem) + QStringLiteral("/content.png"), rp::pngTooLargeToDecode());
    const QString folder = project->builder.path + QStringLiteral("/Files/Data/");
    const QString linkedText = outside + QStringLiteral("/text.rtf");
    const QString linkedNotes = outside + QStringLiteral("/notes.rtf");
    documenttest::writeBytes(linkedText, "{\\rtf1\\ansi " + rp::PictureCanary + " text}");
    documenttest::writeBytes(linkedNotes, "{\\rtf1\\ansi " + rp::PictureCanary + " notes}");
    const QString arrival = folder + project->scenes.at(0)->uniqueID();
    QFile::remove(arrival + QStringLiteral("/content.rtf"));
    ASSERT_TRUE(QFile::link(linkedText, arrival + QStringLiteral("/content.rtf")));
    const QString visitor = folder + project->scenes.at(2)->uniqueID();
    QFile::remove(visitor + QStringLiteral("/notes.rtf"));
    ASSERT_TRUE(QFile::link(linkedNotes, visitor + QStringLiteral("/notes.rtf")));
    const QString huge = project->builder.path + QStringLiteral("/Files/huge.png");
    documenttest::writeBytes(huge, rp::pngTooLargeToDecode());
    documenttest::writeBytes(folder + project->scenes.at(3)->uniqueID() + QStringLiteral("/content.rtf"),
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0 Rain fell. \\{$PLMImageLink[w:400;h:400]="
            + QFile::encodeName(QFileInfo(huge).absoluteFilePath()) + "\\} Thunder.}");
    documenttest::writeBytes(folder + project->scenes.at(5)->uniqueID() + QStringLiteral("/content.rtf"),
        "{\\rtf1\\ansi The end. <$img:Huge>}");
    QVariantMap projectOptions;
    if (sample.cover)
        projectOptions.insert(sample.type == 1 ? PLMCompileProjectPDFCoverBinderDocumentUUID
                                               : PLMCompileProjectEBookCoverBinderDocumentUUID,
            hugeItem->uniqueID());
    writeFormat(sample.type, QString(), true, projectOptions);

    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(sample.type);
    ASSERT_EQ(sheet.selectedCompileFileType(), sample.type);
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    savePanelChoice = out + u'/' + QString::fromLatin1(sample.output);
    const bool written = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
    QStringList shown;
    for (const auto& alert : std::as_const(alerts))
        shown << alert.title + u'\n' + alert.text;
    ASSERT_TRUE(written) << shown.join(u'\n').toStdString();
    ASSERT_EQ(alerts.size(), 1) << shown.join(QStringLiteral("\n=====\n")).toStdString();
    EXPECT_EQ(alerts.first().title, QStringLiteral("The file was written, but not all as the format asks."));
    QStringList lines = alerts.first().text.split(u'\n');
    lines.sort();
    QStringList expected(
        {QStringLiteral("The text of \"Arrival\" was left out: its file is a link to a file outside the "
                        "project's package (%1).")
                .arg(QFileInfo(linkedText).canonicalFilePath()),
            QStringLiteral("The notes of \"Visitor\" were left out: their file is a link to a file outside the "
                           "project's package (%1).")
                .arg(QFileInfo(linkedNotes).canonicalFilePath()),
            QStringLiteral("The picture \"huge.png\" in \"Storm\" could not be read (it is too large or damaged) and "
                           "was left out."),
            QStringLiteral("The picture \"Huge\" in \"Dawn\" could not be read (it is too large or damaged) and was "
                           "left out.")});
    if (sample.cover)
        expected << QStringLiteral(
            "The cover picture \"Huge\" could not be read (it is too large or damaged) and was left out.");
    expected.sort();
    EXPECT_EQ(lines, expected) << alerts.first().text.toStdString();

    const QByteArray everything = sample.type == 1
        ? testtools::runTool(QStringLiteral("pdftotext"), {savePanelChoice, QStringLiteral("-")}).standardOutput
        : outputContents(savePanelChoice);
    EXPECT_TRUE(everything.contains("Rain fell.")) << everything.left(2000).toStdString();
    EXPECT_FALSE(everything.contains(rp::PictureCanary));
    // The broken-picture mark stands where the picture was.
    EXPECT_TRUE(everything.contains("huge.png")) << everything.left(4000).toStdString();
    // The files the links lead to stay as they were.
    EXPECT_EQ(documenttest::readBytes(linkedText), "{\\rtf1\\ansi " + rp::PictureCanary + " text}");
    EXPECT_EQ(documenttest::readBytes(linkedNotes), "{\\rtf1\\ansi " + rp::PictureCanary + " notes}");
}

INSTANTIATE_TEST_SUITE_P(Outputs, ReceivedPackageLeftOut,
    ::testing::Values(receivedpicturestest::LeftOutCase {"RTF", 2, "Book.rtf"},
        receivedpicturestest::LeftOutCase {"DOCX", 4, "Book.docx"},
        receivedpicturestest::LeftOutCase {"ePub3", 11, "Book.epub", true},
        receivedpicturestest::LeftOutCase {"PDF", 1, "Book.pdf", true}),
    [](const ::testing::TestParamInfo<receivedpicturestest::LeftOutCase>& info) { return info.param.name; });
