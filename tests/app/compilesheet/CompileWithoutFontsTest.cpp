// A PDF compile of scripts that no installed font has (Khmer, Bengali, Japanese beside Latin text): the compile
// ends whole, every other word is printed, and its end message names the scripts and how many characters could
// not be drawn. The compile runs in a child process whose fontconfig knows only the font the test data ships,
// so nothing depends on the fonts of the machine.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "app/compilesheet/PLMCompileRun.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/FontCoverage.h"
#include "platform/text/io/RtfReader.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using compilesheettest::CompileSheetTest;

namespace compilewithoutfontstest {

const char* const OneFontVariable = "PLM_TEST_ONE_FONT_RUN";

// Latin lines between lines of Khmer, Bengali and Japanese (three, three and five characters), read from RTF as
// an import reads it.
const QByteArray ScriptsRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl\\f0\\fswiss Calibri;}\\f0 Start plain end.\\par "
                              "Second \\u6016?\\u6098?\\u6033? line.\\par "
                              "Third plain line.\\par "
                              "Fourth \\u2476?\\u2494?\\u2434? line.\\par "
                              "Fifth \\u26085?\\u26412?\\u-30050?\\u12391?\\u12377? line.\\par "
                              "Last plain line.\\par}";

class OneFontCompile : public CompileSheetTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(OneFontVariable))
            GTEST_SKIP() << "runs with one font installed, started by CompileWithoutFonts.RunsWithOneFontInstalled";
        CompileSheetTest::SetUp();
        writeFormat(
            projectFormats() + QStringLiteral("/Any.plmformat"), QStringLiteral("P-ANY"), QStringLiteral("Any"));
        writeSettings(1, {{1, QStringLiteral("P-ANY")}});
    }
    void TearDown() override
    {
        if (qEnvironmentVariableIsEmpty(OneFontVariable))
            return;
        CompileSheetTest::TearDown();
    }
};

} // namespace compilewithoutfontstest

using namespace compilewithoutfontstest;

TEST_F(OneFontCompile, ScriptsNoFontHasAreNamedAndEveryOtherWordIsPrinted)
{
    ASSERT_EQ(QFontDatabase::families().filter(QStringLiteral("DejaVu")).size(), 1)
        << QFontDatabase::families().join(u',').toStdString();
    PLMCompileDraftSheetController& sheet = openSheet();
    const std::optional<platform::AttributedString> imported = platform::RtfReader::read(ScriptsRtf);
    ASSERT_TRUE(imported);
    const PLMBinderDocumentPointer scene = document->binderDocumentForUniqueID(project->scenes.at(3)->uniqueID());
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(scene);
    ASSERT_TRUE(storage);
    storage->replaceCharacters(platform::Range(0, storage->length()), *imported);

    sheet.chooseFileType(1);
    ASSERT_EQ(sheet.selectedCompileFileType(), 1u);
    savePanelChoice = pathFor(QStringLiteral("Scripts.pdf"));
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions())
        << (alerts.isEmpty() ? std::string() : alerts.last().text.toStdString());
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("The file was written, but not all as the format asks."));
    EXPECT_EQ(alerts.first().text,
        QStringLiteral("Some characters could not be drawn because no installed font has them: Khmer (3 characters), "
                       "Bengali (3 characters), Han (3 characters), Hiragana (2 characters)."));

    const testtools::ToolResult text
        = testtools::runTool(QStringLiteral("pdftotext"), {savePanelChoice, QStringLiteral("-")});
    ASSERT_EQ(text.exitCode, 0) << text.standardError.toStdString();
    QStringList latin;
    for (const QString& word : QString::fromUtf8(text.standardOutput).split(QRegularExpression(QStringLiteral("\\s+"))))
        if (word.contains(QRegularExpression(QStringLiteral("^[A-Za-z.]+$"))))
            latin << word;
    // The scene's lines in order among the draft's other scenes.
    EXPECT_TRUE(latin.join(u' ').contains(
        QStringLiteral("Start plain end. Second line. Third plain line. Fourth line. Fifth line. Last plain line.")))
        << latin.join(u' ').toStdString();
    EXPECT_TRUE(latin.join(u' ').contains(QStringLiteral("Alice walked in.")));
}

// What counts as a character no font has: never spaces, controls, joiners or the attachment character; signs
// shared by scripts and marks go with the script before them.
TEST_F(OneFontCompile, OnlyCharactersThatDrawSomethingCanBeMissing)
{
    const platform::FontCoverage fonts = platform::FontCoverage::installedFonts();
    EXPECT_TRUE(fonts.hasCharacter(U'a'));
    EXPECT_FALSE(fonts.hasCharacter(U'\u1780'));
    using Missing = platform::FontCoverage::Missing;
    const struct {
        const char16_t* text;
        QList<Missing> missing;
    } cases[] = {
        {u"plain text\t\n\u2028\u00a0\u200b\u200d\u2060\ufeff\u00ad\ufffc\f", {}},
        {u"\u1780\u17d2\u1791 \u1780", {{QStringLiteral("Khmer"), 4}}},
        // The ideographic full stop after Han is Han's; alone it is a sign.
        {u"\u65e5\u3002 \u0995", {{QStringLiteral("Han"), 2}, {QStringLiteral("Bengali"), 1}}},
        {u"\u3002", {{QStringLiteral("Symbols"), 1}}},
        // A character beyond the first plane, by its pair of code units.
        {u"a\U00010900b", {{QStringLiteral("Phoenician"), 1}}},
    };
    for (const auto& sample : cases)
        EXPECT_EQ(fonts.missingScripts(QString::fromUtf16(sample.text)), sample.missing)
            << QString::fromUtf16(sample.text).toStdString();
    EXPECT_EQ(platform::FontCoverage::descriptionOfMissing({{QStringLiteral("Khmer"), 1}}),
        QStringLiteral("Some characters could not be drawn because no installed font has them: Khmer (1 character)."));
    EXPECT_TRUE(platform::FontCoverage::descriptionOfMissing({}).isEmpty());
    // The font for a character no font has is the one asked for: Qt's stand-in has no family to give.
    const QFont preferred(QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(JXFontAdditions::fontForText_preferredFont(QStringLiteral("\u1780"), preferred), preferred);
}

// Runs the tests above in a child process whose fontconfig has the shipped font only.
TEST(CompileWithoutFonts, RunsWithOneFontInstalled)
{
    if (!qEnvironmentVariableIsEmpty(OneFontVariable))
        GTEST_SKIP() << "the run with one font";
    if (testtools::findTool(QStringLiteral("pdftotext")).isEmpty()) {
        if (testtools::runningInCI())
            FAIL() << "pdftotext is missing in CI";
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fonts = QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("fonts"));
    ASSERT_TRUE(QFile::exists(fonts + QStringLiteral("/DejaVuSansMono.ttf")));
    QFile configuration(folder.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                       "<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>\n")
                            .arg(fonts.toHtmlEscaped(), folder.filePath(QStringLiteral("cache")).toHtmlEscaped())
                            .toUtf8());
    configuration.close();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), configuration.fileName());
    environment.remove(QStringLiteral("FONTCONFIG_PATH"));
    environment.insert(QString::fromLatin1(OneFontVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OneFontCompile.*")});
    ASSERT_TRUE(child.waitForStarted());
    if (!child.waitForFinished(600000))
        child.kill();
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests.")) << output.toStdString();
    EXPECT_FALSE(output.contains("SKIPPED")) << output.toStdString();
}
