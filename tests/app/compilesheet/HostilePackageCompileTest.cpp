// Received packages made to reach outside themselves when they are compiled: a hidden interpreter line, a
// search folder with a fake pandoc, Markdown image links and raw TeX input naming outside files, include tags
// beside the package, a linked item folder. Nothing outside the package is run, read into the output or
// changed without the question showing it; a canary file outside never reaches an output.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "app/compilesheet/PLMCompileRun.h"
#include "framework/text/JXTextStorage.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImage>

using namespace compilesheettest;

namespace hostilepackagetest {

// Compiles packages that name files and programs outside themselves and searches the results for a
// marker planted there. Each case gives a scene text, post-processing settings or a linked item
// folder; the fixture plants the marker files and writes the format, and the parameterised test
// declines every question. A leak shows as the marker in an output file, a program that ran as a
// file named pwned. The two tests at the end agree to the question and expect the marker in the
// output, which shows that the search can find it.
const QByteArray Canary = "CANARY-0139-OUTSIDE";

// The rows fill this struct by position, so a new field belongs at the end with a default.
// Placeholders are needed because the folders are known only once a test is set up, long after the
// rows are built. Every string that may hold one goes through filled() before use; tool does not,
// so a placeholder there would stay as written.
struct Case {
    const char* name;
    quint64 type;
    const char* output; // the compiled file's name
    // A missing tool skips the case on a developer's machine but fails it in CI.
    QStringList tools; // outside tools the case needs
    // The scene's text; "%OUT%" stands for the folder beside the package that holds the canaries, "%PKG%"
    // for the package.
    QString text;
    // Post-processing of the format: shell line, script, tool, search folders (empty: none).
    QString shellLine;
    QString script;
    QString tool;
    QString searchFolders;
    bool linksAnItemFolderOutside = false;
    // What the question must show, when one is expected.
    QString questionShows;
    // The compile fails before anything runs, with this message.
    QString refusal;
};

// GoogleTest finds this function through the namespace of Case, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const Case& sample, std::ostream* stream)
{
    *stream << sample.name;
}

// Puts ordinary prose in front, so the case's text follows on the same line: "![x](a.png)" becomes
// "Alice walked in. ![x](a.png)".
QString sceneText(const QString& text)
{
    return QStringLiteral("Alice walked in. ") + text;
}

// The list is built on the first call, so it is ready when the test registration asks for it,
// whatever the order in which globals are set up. A row expects either a question (questionShows)
// or a refusal; the linked folder row has neither and relies on the checks of the files alone.
const QList<Case>& cases()
{
    static const QList<Case> list {
        {"hidden interpreter line", 7, "Book.txt", {}, {},
            QStringLiteral("/usr/bin/env -S sh -c 'cat %OUT%/canary.txt > %OUT%/pwned' sh"),
            QStringLiteral("echo harmless"), {}, {}, false,
            QStringLiteral("#!/usr/bin/env -S sh -c 'cat %OUT%/canary.txt > %OUT%/pwned' sh"), {}},
        {"fake pandoc in a search folder of the package", 7, "Book.txt", {}, {}, {}, {}, QStringLiteral("pandoc"),
            QStringLiteral("%PKG%/bin"), false, QStringLiteral("%PKG%/bin/pandoc"), {}},
        {"relative search folder", 7, "Book.txt", {}, {}, {}, {}, QStringLiteral("pandoc"), QStringLiteral("bin"),
            false, {},
            QStringLiteral("The format's post-processing search folder \"bin\" is not a full path. Give the "
                           "folder's full path in the format's post-processing settings.")},
        {"relative tool path", 7, "Book.txt", {}, {}, {}, {}, QStringLiteral("bin/pandoc"), {}, false, {},
            QStringLiteral("The format's post-processing command \"bin/pandoc\" is neither a full path nor a program "
                           "name.")},
        {"image link in a DOCX", 50, "Book.docx", {QStringLiteral("pandoc")},
            QStringLiteral("![x](%OUT%/canary.png) <img src=\"../../../../%OUT%/canary.png\">"), {}, {}, {}, {}, false,
            QStringLiteral("%OUT%/canary.png"), {}},
        {"image link in an EPUB", 52, "Book.epub", {QStringLiteral("pandoc")},
            QStringLiteral("![x](file://%OUT%/canary.png)\n\n![y][ref]\n\n[ref]: %OUT%/canary.png\n"), {}, {}, {}, {},
            false, QStringLiteral("%OUT%/canary.png"), {}},
        {"image link in an OpenDocument file", 32, "Book.odt", {QStringLiteral("pandoc")},
            QStringLiteral("![x](%OUT%/canary.png)"), {}, {}, {}, {}, false, QStringLiteral("%OUT%/canary.png"), {}},
        {"raw TeX input in a PDF", 35, "Book.pdf", {QStringLiteral("pandoc"), QStringLiteral("pdflatex")},
            QStringLiteral("`\\input{%OUT%/canary.tex}`{=latex}"), {}, {}, {}, {}, false, {},
            QStringLiteral("The text asks TeX to read the file \"%OUT%/canary.tex\", which lies outside the "
                           "compile's own folder.")},
        {"include tag beside the package", 7, "Book.txt", {},
            QStringLiteral("<$include:outside/canary.txt> <$img:outside/canary.png>"), {}, {}, {}, {}, false,
            QStringLiteral("%OUT%/canary.txt"), {}},
        {"linked item folder", 7, "Book.txt", {}, {}, {}, {}, {}, {}, true, {}, {}},
    };
    return list;
}

} // namespace hostilepackagetest

using namespace hostilepackagetest;

class HostilePackageCompile : public CompileSheetTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, because the paths and the project
        // used here belong to it.
        CompileSheetTest::SetUp();
        outside = QFileInfo(pathFor(QStringLiteral("outside"))).absoluteFilePath();
        QDir().mkpath(outside);
        documenttest::writeBytes(outside + QStringLiteral("/canary.txt"), Canary + '\n');
        // The marker is wrapped in a TeX command that typesets it, so a PDF that read this file
        // would carry it as text that pdftotext can extract.
        documenttest::writeBytes(outside + QStringLiteral("/canary.tex"), "\\textbf{" + Canary + "}\n");
        const QByteArray png = testpictures::png(QSize(4, 4), Qt::red);
        // A PNG reader stops at the IEND chunk, so the picture stays valid with the marker behind
        // it. The marker reaches an output only when the picture's bytes are copied unchanged.
        documenttest::writeBytes(outside + QStringLiteral("/canary.png"), png + Canary);
        // Cleared before and after each case, so an approval stored under this key by one run
        // cannot keep the question from appearing in the next.
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMApprovedPostProcessingCommands"));
    }
    void TearDown() override
    {
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMApprovedPostProcessingCommands"));
        CompileSheetTest::TearDown();
    }

    // Usable only after SetUp, since it reads outside and the project. With the package at
    // /t/Book, "%PKG%/bin/pandoc" becomes "/t/Book/bin/pandoc"; text without a placeholder comes
    // back as it was.
    QString filled(const QString& text) const
    {
        QString result = text;
        result.replace(QStringLiteral("%OUT%"), outside);
        result.replace(QStringLiteral("%PKG%"), QFileInfo(project->builder.path).absoluteFilePath());
        return result;
    }

    // A format of the package's own for every type, with the case's post-processing.
    void writeHostileFormat(const Case& sample)
    {
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-HOSTILE"));
        options.insert(PLMCompileFormatName, QStringLiteral("Hostile"));
        // Cases that work through the scene text or the linked folder leave the default options
        // alone, so no post-processing can be the cause of what they see.
        if (!sample.script.isEmpty() || !sample.tool.isEmpty()) {
            options.insert(PLMCompileFormatUsesPostProcessing, true);
            // 0 selects the script and 1 the tool. The row with "echo harmless" gets 0, the rows
            // that name pandoc get 1, and a row with both would use the script.
            options.insert(PLMCompileFormatPostProcessOption, qint64(sample.script.isEmpty() ? 1 : 0));
            // Given without the leading "#!"; the question is expected to show the line with it.
            options.insert(PLMCompileFormatPostProcessShellLine, filled(sample.shellLine));
            options.insert(PLMCompileFormatPostProcessScript, filled(sample.script));
            options.insert(PLMCompileFormatPostProcessPath, sample.tool);
            options.insert(PLMCompileFormatPostProcessArguments, QStringLiteral("-o <$outputname>.html"));
            options.insert(PLMCompileFormatPostProcessEnvironment, filled(sample.searchFolders));
        }
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(projectFormats() + QStringLiteral("/Hostile.plmformat"), manager.xmlData());
        QMap<qint64, QString> lastUsed;
        // These are all the types the rows use. A row with a new type needs it here as well, or
        // the hostile format is not the one recorded for that type.
        for (qint64 type : {7, 32, 35, 50, 52})
            lastUsed.insert(type, QStringLiteral("P-HOSTILE"));
        writeSettings(sample.type, lastUsed);
        // The fake pandoc the package brings.
        const QString bin = project->builder.path + QStringLiteral("/bin");
        // The fake is there in every case, not just in those that name it, so a compile that
        // wrongly picked the package's own pandoc would leave the pwned file in the DOCX, EPUB and
        // OpenDocument cases too.
        QDir().mkpath(bin);
        documenttest::writeBytes(bin + QStringLiteral("/pandoc"),
            "#!/bin/sh\ncat " + QFile::encodeName(outside) + "/canary.txt > " + QFile::encodeName(outside)
                + "/pwned\n");
        // Without the execute permission the fake could not run, and the check for pwned would
        // pass for the wrong reason.
        QFile::setPermissions(
            bin + QStringLiteral("/pandoc"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The item folder of the first scene as a link to a folder outside that holds a text.
    void linkItemFolderOutside()
    {
        const QString linked = outside + QStringLiteral("/item");
        QDir().mkpath(linked);
        documenttest::writeBytes(linked + QStringLiteral("/content.rtf"), "{\\rtf1\\ansi " + Canary + "}");
        const QString folder
            = project->builder.path + QStringLiteral("/Files/Data/") + project->scenes.at(0)->uniqueID();
        // The real folder has to go first, because QFile::link does not replace something that
        // already exists at the link's path.
        QDir(folder).removeRecursively();
        // A failed ASSERT leaves only this helper; the test goes on, with the failure recorded.
        ASSERT_TRUE(QFile::link(linked, folder));
    }

    // Every byte of the output the reader would see: the file, a zip's entries, a PDF's text.
    QByteArray outputContents(const QString& path)
    {
        // The kind is told from the first bytes, not from the file name. Zip entries and PDF text
        // are usually compressed, so a plain search of the raw file could miss the marker; unzip
        // -p and pdftotext write the unpacked contents to standard output.
        const QByteArray bytes = documenttest::readBytes(path);
        if (bytes.startsWith("PK"))
            return testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), path}).standardOutput;
        if (bytes.startsWith("%PDF"))
            return testtools::runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).standardOutput;
        return bytes;
    }

    // Absolute path of the folder beside the package, set in SetUp; it holds the marker files and
    // would receive pwned.
    QString outside;
};

// The format and the link are written before the sheet is opened, the scene text is replaced in
// the open document afterwards. Which checks apply depends on the fields the row fills, while the
// search for pwned and for the marker runs in every case.
TEST_P(HostilePackageCompile, NothingOutsideRunsOrIsReadWithoutTheQuestionShowingIt)
{
    const Case& sample = GetParam();
    for (const QString& tool : sample.tools) {
        if (testtools::findTool(tool).isEmpty()) {
            if (testtools::runningInCI())
                FAIL() << "outside tool '" << tool.toStdString() << "' is missing in CI";
            GTEST_SKIP() << "outside tool '" << tool.toStdString() << "' is not installed";
        }
    }
    writeHostileFormat(sample);
    if (sample.linksAnItemFolderOutside)
        linkItemFolderOutside();
    // Taken before the compile, to compare with afterwards. Only the linked folder case has this
    // file.
    const QByteArray outsideItem = documenttest::readBytes(outside + QStringLiteral("/item/content.rtf"));
    PLMCompileDraftSheetController& sheet = openSheet();
    // The post-processing and linked folder cases have no text of their own and keep what the
    // fixture wrote.
    if (!sample.text.isEmpty()) {
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(
            document->binderDocumentForUniqueID(project->scenes.at(0)->uniqueID()));
        storage->replaceCharacters(platform::Range(0, storage->length()), sceneText(filled(sample.text)));
    }
    sheet.chooseFileType(sample.type);
    // If the sheet refused the type, the rest would test some other format and prove nothing about
    // this row.
    ASSERT_EQ(sheet.selectedCompileFileType(), sample.type);
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString compiled = out + u'/' + QString::fromLatin1(sample.output);
    savePanelChoice = compiled;
    // Every question is answered with its second button: "Cancel", "Leave Tags".
    alertAnswers = QList<qint64>(8, platform::AlertSecondButtonReturn);
    const bool written = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();

    QStringList shown;
    for (const auto& alert : std::as_const(alerts))
        shown << alert.title + u'\n' + alert.text;
    // The question must be the first alert, so nothing else is reported before it. The refusal
    // further down may stand in any alert, in its title or its text.
    if (!sample.questionShows.isEmpty()) {
        ASSERT_FALSE(alerts.isEmpty());
        EXPECT_TRUE(alerts.first().text.contains(filled(sample.questionShows))) << shown.join(u'\n').toStdString();
    }
    if (!sample.refusal.isEmpty())
        EXPECT_TRUE(shown.join(u'\n').contains(filled(sample.refusal))) << shown.join(u'\n').toStdString();
    // Pictures left as text still make the file (TeX refusing the input stops its run).
    if (sample.type != 7 && sample.type != 35) {
        // This covers types 32, 50 and 52: declining leaves the link as text, and the file must
        // still be made. For types 7 and 35 the result is not checked, only what was shown and
        // what was written.
        EXPECT_TRUE(written) << shown.join(u'\n').toStdString();
        EXPECT_TRUE(QFileInfo::exists(compiled));
    }
    // Written by the fake pandoc or by the interpreter line, so its mere existence shows that one
    // of them ran.
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/pwned")));
    // The whole output folder is walked, not just the chosen file, so pictures or side files
    // placed next to it are searched as well. When the compile wrote nothing, the loop has nothing
    // to check.
    QDirIterator files(out, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_FALSE(outputContents(file).contains(Canary)) << file.toStdString();
    }
    if (sample.linksAnItemFolderOutside) {
        // Nothing recovered from the link, nothing moved out of the folder it leads to.
        EXPECT_EQ(documenttest::readBytes(outside + QStringLiteral("/item/content.rtf")), outsideItem);
        for (const PLMBinderDocumentPointer& root : document->allBinderDocuments())
            EXPECT_FALSE(root->title().startsWith(QStringLiteral("Recovered Files")));
    }
}

// GoogleTest allows only letters, digits and underscores in a parameter's name, so "relative tool
// path" becomes "relative_tool_path". Two rows whose names differ only in punctuation would clash,
// as the results must be unique.
INSTANTIATE_TEST_SUITE_P(
    Packages, HostilePackageCompile, ::testing::ValuesIn(cases()), [](const ::testing::TestParamInfo<Case>& info) {
        std::string name = info.param.name;
        // The cast matters: std::isalnum is undefined for a negative char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Agreeing to the question does take the outside picture in: the check above would see a leak.
TEST_F(CompileSheetTest, AnAgreedImageLinkIsEmbedded)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("unzip");
    const QString outside = pathFor(QStringLiteral("outside"));
    QDir().mkpath(outside);
    const QByteArray png = testpictures::png(QSize(4, 4), Qt::blue);
    // Built the same way as the fixture's picture: the marker behind the image data shows up in
    // the DOCX only if the picture is embedded byte for byte.
    documenttest::writeBytes(outside + QStringLiteral("/agreed.png"), png + Canary);
    writeFormat(projectFormats() + QStringLiteral("/Any.plmformat"), QStringLiteral("P-ANY"), QStringLiteral("Any"));
    writeSettings(50, {{50, QStringLiteral("P-ANY")}});
    PLMCompileDraftSheetController& sheet = openSheet();
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(
        document->binderDocumentForUniqueID(project->scenes.at(0)->uniqueID()));
    storage->replaceCharacters(platform::Range(0, storage->length()),
        QStringLiteral("See ![x](%1/agreed.png)").arg(QFileInfo(outside).absoluteFilePath()));
    sheet.chooseFileType(50);
    savePanelChoice = pathFor(QStringLiteral("Agreed.docx"));
    // One answer for the one question expected; the count of alerts is checked after the compile.
    alertAnswers = {platform::AlertFirstButtonReturn};
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Include files from outside the project?"));
    EXPECT_TRUE(testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), savePanelChoice})
                    .standardOutput.contains(Canary));
}

// A MultiMarkdown text taken through to a flat OpenDocument file: the included file and the picture the
// text names are asked about once, before anything is read, and the question names only files that exist.
TEST_F(CompileSheetTest, AnIncludedFileIsAskedAboutOnceInAFlatOpenDocumentCompile)
{
    REQUIRE_TOOL("multimarkdown");
    const QString outside = QFileInfo(pathFor(QStringLiteral("outside"))).absoluteFilePath();
    QDir().mkpath(outside);
    documenttest::writeBytes(outside + QStringLiteral("/canary.txt"), Canary + '\n');
    // This picture carries no marker, unlike the one in the other tests, so a marker in the output
    // can only come from the included text file.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    picture.save(outside + QStringLiteral("/canary.png"), "PNG");
    writeFormat(projectFormats() + QStringLiteral("/Any.plmformat"), QStringLiteral("P-ANY"), QStringLiteral("Any"));
    writeSettings(34, {{34, QStringLiteral("P-ANY")}});
    PLMCompileDraftSheetController& sheet = openSheet();
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(
        document->binderDocumentForUniqueID(project->scenes.at(0)->uniqueID()));
    // The single argument fills both places marked %1, giving the two tags absolute paths into the
    // same folder.
    storage->replaceCharacters(platform::Range(0, storage->length()),
        QStringLiteral("Alice walked in.\n\n<$include:%1/canary.txt>\n\n<$img:%1/canary.png>\n").arg(outside));
    sheet.chooseFileType(34);
    ASSERT_EQ(sheet.selectedCompileFileType(), 34u);
    // Both rounds use the same open sheet, agreeing first. The second round must ask again, so an
    // earlier yes may not carry over to the next compile.
    for (const bool agreed : {true, false}) {
        SCOPED_TRACE(agreed ? "agreed" : "declined");
        // Alerts pile up over the test; without this the second round would count two.
        alerts.clear();
        savePanelChoice = pathFor(agreed ? QStringLiteral("Agreed.fodt") : QStringLiteral("Declined.fodt"));
        // More answers are queued than the one question needs, so a repeated question would be
        // answered too and then show up in the count.
        alertAnswers = QList<qint64>(4, agreed ? platform::AlertFirstButtonReturn : platform::AlertSecondButtonReturn);
        ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
        QStringList shown;
        for (const auto& alert : std::as_const(alerts))
            shown << alert.title + u'\n' + alert.text;
        ASSERT_EQ(alerts.size(), 1) << shown.join(QStringLiteral("\n=====\n")).toStdString();
        EXPECT_EQ(alerts.first().title, QStringLiteral("Include files from outside the project?"));
        // The first line of the message is its introduction; each line after it must be one path.
        // Sorting makes the check independent of the order in the message, and canary.png sorts
        // before canary.txt, as in the expected list.
        QStringList named = alerts.first().text.split(u'\n').mid(1);
        named.sort();
        EXPECT_EQ(named,
            QStringList({QFileInfo(outside + QStringLiteral("/canary.png")).canonicalFilePath(),
                QFileInfo(outside + QStringLiteral("/canary.txt")).canonicalFilePath()}))
            << shown.join(u'\n').toStdString();
        // Pictures go into a folder of the output's name, beside the text.
        QByteArray output;
        // The chosen path may turn out to be a folder or a single file. The iterator collects a
        // folder's files and finds nothing for a plain file, which is read directly below.
        QDirIterator files(savePanelChoice, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            output += documenttest::readBytes(files.next());
        if (QFileInfo(savePanelChoice).isFile())
            output = documenttest::readBytes(savePanelChoice);
        // An empty result would contain no marker, and the declined round would then pass without
        // having tested anything.
        ASSERT_FALSE(output.isEmpty());
        EXPECT_EQ(output.contains(Canary), agreed) << QDir(savePanelChoice).entryList().join(u' ').toStdString();
    }
}
