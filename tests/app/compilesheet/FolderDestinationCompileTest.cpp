// A destination that is a folder the compile did not make: every type refuses it before writing, says that it is
// a folder, and leaves the folder and what it holds byte for byte; a folder of an earlier compile's own output
// (a text with its pictures) is still replaced by the next compile.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "framework/docx/JXDocxWriting.h"

#include <QDirIterator>

#include <iostream>

using namespace compilesheettest;

namespace folderdestinationcompiletest {

struct FolderCase {
    int type;
    const char* output;
};

// Every type a compile writes to a file or a package.
const FolderCase FolderCases[] = {{1, "Book.pdf"}, {2, "Book.rtf"}, {3, "Book.rtfd"}, {4, "Book.docx"}, {5, "Book.doc"},
    {6, "Book.odt"}, {7, "Book.txt"}, {8, "Book.html"}, {9, "Book.fdx"}, {10, "Book.fountain"}, {11, "Book.epub"},
    {12, "Book.epub"}, {13, "Book.mobi"}, {14, "Book.mobi"}, {15, "Book.lrf"}, {16, "Book.webarchive"},
    {17, "Book.fcf"}, {30, "Book.md"}, {31, "Book.tex"}, {32, "Book.odt"}, {33, "Book.html"}, {34, "Book.fodt"},
    {35, "Book.pdf"}, {50, "Book.docx"}, {51, "Book.xml"}, {52, "Book.epub"}};

class FolderDestinationCompile : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileRun::installCombinedHTMLWriter();
        PLMCompileRun::installFrameworkDocxWriter();
        PLMCompileRun::installEBookWriters();
        QVariantList all;
        QMap<qint64, QString> lastUsed;
        for (const FolderCase& sample : FolderCases) {
            all << qint64(sample.type);
            lastUsed.insert(sample.type, QStringLiteral("P-ALL"));
        }
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-ALL"));
        options.insert(PLMCompileFormatName, QStringLiteral("All"));
        options.insert(PLMCompileFormatSupportedFileTypes, all);
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        documenttest::writeBytes(projectFormats() + QStringLiteral("/All.plmformat"), manager.xmlData());
        writeSettings(2, lastUsed);
    }

    void TearDown() override
    {
        PLMEBookGenerator::waitForWorkFolderRemovals();
        for (const PLMCompileOutputType type : {PLMCompileOutputType::HTML, PLMCompileOutputType::DOCX,
                 PLMCompileOutputType::EPub3, PLMCompileOutputType::EPub2})
            PLMCompileRun::setOutputWriter(type, nullptr);
        for (const PLMCompileOutputType type : {PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi})
            PLMCompileRun::setKindleWriter(type, nullptr);
        JXDocxWriting::setWriter(nullptr);
        CompileSheetTest::TearDown();
    }

    // Whether the compile window offers the type (older types it no longer offers are replaced by their
    // counterparts).
    bool chooseType(quint64 type)
    {
        PLMCompileDraftSheetController& sheet = openSheet();
        sheet.chooseFileType(type);
        return sheet.selectedCompileFileType() == type;
    }

    bool compileTo(quint64 type, const QString& output)
    {
        PLMCompileDraftSheetController& sheet = openSheet();
        if (!chooseType(type)) {
            ADD_FAILURE() << "type " << type << " is not offered";
            return false;
        }
        savePanelChoice = output;
        alerts.clear();
        alertAnswers = QList<qint64>(4, platform::AlertFirstButtonReturn);
        return PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
    }
};

} // namespace folderdestinationcompiletest

using namespace folderdestinationcompiletest;

TEST_F(FolderDestinationCompile, EveryTypeRefusesAFolderItDidNotMakeAndLeavesItAsItWas)
{
    QList<int> notOffered;
    for (const FolderCase& sample : FolderCases) {
        SCOPED_TRACE(sample.type);
        if (!chooseType(quint64(sample.type))) {
            notOffered << sample.type;
            continue;
        }
        const QString out = pathFor(QStringLiteral("out-%1").arg(sample.type));
        const QString folder = out + u'/' + QString::fromLatin1(sample.output);
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Notes")));
        documenttest::writeBytes(folder + QStringLiteral("/keep.txt"), "the writer's own file\n");
        documenttest::writeBytes(folder + QStringLiteral("/Notes/plan.md"), QByteArray("# Plan\n").repeated(20));
        const QMap<QString, QByteArray> before = documenttest::folderTree(folder);

        EXPECT_FALSE(compileTo(quint64(sample.type), folder));
        EXPECT_EQ(documenttest::folderTree(folder), before);
        // Nothing beside it either: no copy of the folder set aside, no new output under another name.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList {QString::fromLatin1(sample.output)});
        ASSERT_FALSE(alerts.isEmpty());
        const QString said = alerts.last().text;
        EXPECT_TRUE(said.contains(u"is a folder"_qs)) << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(folder))) << said.toStdString();
    }
    // Only the types the window does not offer here are left out (RTFD, LRF, web archives, FCF).
    for (const int type : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 30, 31, 32, 33, 34, 35, 50, 51, 52})
        EXPECT_FALSE(notOffered.contains(type)) << type;
    std::cout << "not offered:";
    for (const int type : std::as_const(notOffered))
        std::cout << ' ' << type;
    std::cout << '\n';
}

TEST_F(FolderDestinationCompile, AFolderOfAnEarlierTextWithItsPicturesIsReplaced)
{
    // A plain or MultiMarkdown text with pictures goes into a folder of its name; the next compile writes a text
    // without pictures, which takes that folder's place.
    for (const auto& [type, name] : {std::pair {30, "Book.md"}, std::pair {7, "Book.txt"}}) {
        SCOPED_TRACE(name);
        const QString output = pathFor(QStringLiteral("out%1/").arg(type) + QLatin1String(name));
        ASSERT_TRUE(QDir().mkpath(output));
        documenttest::writeBytes(output + u'/' + QLatin1String(name), "the earlier text\n");
        documenttest::writeBytes(output + QStringLiteral("/picture.png"), "a picture");
        EXPECT_TRUE(compileTo(type, output));
        EXPECT_TRUE(QFileInfo(output).isFile());
        EXPECT_TRUE(documenttest::readBytes(output).contains("Alice walked in."))
            << documenttest::readBytes(output).toStdString();
        EXPECT_EQ(
            QDir(QFileInfo(output).absolutePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList {QLatin1String(name)});
    }
}

// A folder of the output's name that holds the type's earlier output and files of the writer's besides: those
// files are never removed unasked. The types that write such folders ask first, naming each file that would go,
// and a "Cancel" keeps the folder byte for byte; OpenDocument and flat OpenDocument never write folders and
// refuse it without a question. "Replace Folder" replaces it with the new output.
TEST_F(FolderDestinationCompile, AFolderOfTheOutputsNameHoldingOtherFilesIsKeptOrReplacedOnlyWhenTheWriterSays)
{
    struct Case {
        int type;
        const char* output;
        bool asks; // false: never a folder of this type's, refused outright
    };
    const Case cases[] = {{7, "Book.txt", true}, {8, "Book.html", true}, {30, "Book.md", true}, {31, "Book.tex", true},
        {32, "Book.odt", false}, {33, "Book.html", true}, {34, "Book.fodt", false}};
    for (const Case& c : cases) {
        for (const bool replace : {false, true}) {
            if (replace && !c.asks)
                continue;
            SCOPED_TRACE(std::to_string(c.type) + (replace ? " replaced" : " kept"));
            const QString out = pathFor(QStringLiteral("mixed-%1-%2").arg(c.type).arg(replace));
            const QString name = QString::fromLatin1(c.output);
            const QString folder = out + u'/' + name;
            ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub")));
            documenttest::writeBytes(folder + u'/' + name, "the earlier output\n");
            documenttest::writeBytes(folder + QStringLiteral("/picture.png"), "a picture");
            documenttest::writeBytes(folder + QStringLiteral("/keep.txt"), "the writer's own file\n");
            documenttest::writeBytes(folder + QStringLiteral("/sub/mine.txt"), "another of the writer's\n");
            const QMap<QString, QByteArray> before = documenttest::folderTree(folder);

            PLMCompileDraftSheetController& sheet = openSheet();
            ASSERT_TRUE(chooseType(quint64(c.type)));
            savePanelChoice = folder;
            alerts.clear();
            alertAnswers = {replace ? platform::AlertSecondButtonReturn : platform::AlertFirstButtonReturn,
                platform::AlertFirstButtonReturn, platform::AlertFirstButtonReturn};
            const bool written = PLMCompileRun(sheet).compileDraftUsingCurrentOptions();
            ASSERT_FALSE(alerts.isEmpty());
            if (c.asks) {
                const QString asked = alerts.first().title + u'\n' + alerts.first().text;
                EXPECT_TRUE(asked.contains(QStringLiteral("did not make"))) << asked.toStdString();
                EXPECT_TRUE(asked.contains(QStringLiteral("keep.txt"))) << asked.toStdString();
                EXPECT_TRUE(asked.contains(QStringLiteral("sub/mine.txt"))) << asked.toStdString();
                // Its own earlier output and pictures are not named as the writer's.
                EXPECT_FALSE(asked.contains(QStringLiteral("picture.png"))) << asked.toStdString();
            }
            if (!replace) {
                EXPECT_FALSE(written);
                EXPECT_EQ(documenttest::folderTree(folder), before);
                EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                    QStringList {name});
                EXPECT_TRUE(alerts.last().text.contains(u"is a folder"_qs)) << alerts.last().text.toStdString();
                continue;
            }
            EXPECT_TRUE(written) << alerts.last().text.toStdString();
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/keep.txt")));
            const QString compiled = QFileInfo(folder).isDir() ? folder + u'/' + name : folder;
            EXPECT_TRUE(documenttest::readBytes(compiled).contains("Alice walked in."))
                << documenttest::readBytes(compiled).toStdString();
        }
    }
}
