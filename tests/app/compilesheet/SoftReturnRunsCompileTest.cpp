// A text with an empty line inside a paragraph (two or three soft returns in a row, as a code listing or a
// poem has): compiled to ePub 3 and to HTML through MultiMarkdown, every page stays well-formed XML, the book
// passes epubcheck, and the paragraph stays one paragraph with a break for each soft return.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace compilesheettest;

namespace softreturnrunstest {

// One output format to compile to. The name becomes part of the test's name, the type is the
// number given to the sheet, and the tools are the outside programs without which the case cannot
// run.
struct OutputCase {
    const char* name;
    quint64 type;
    const char* file;
    QStringList tools;
};

// GoogleTest finds this through the namespace of OutputCase, a template argument of the tuple, so
// it has to stay in the same namespace as that type.
void PrintTo(const std::tuple<OutputCase, int>& sample, std::ostream* stream)
{
    *stream << std::get<0>(sample).name << " with " << std::get<1>(sample) << " soft returns";
}

// The reason the page is not well-formed XML; empty when it is.
QString xmlError(const QByteArray& page)
{
    QXmlStreamReader reader(page);
    // atEnd() also turns true at the first error, so the loop ends on a broken page, and
    // hasError() then tells the two endings apart. An empty page counts as an error.
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber())
                             : QString();
}

} // namespace softreturnrunstest

namespace srr = softreturnrunstest;

// Runs the test body once for each pair of output format and number of soft returns.
class SoftReturnRuns : public CompileSheetTest, public ::testing::WithParamInterface<std::tuple<srr::OutputCase, int>> {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileRun::installEBookWriters();
    }
    void TearDown() override
    {
        // The writers are set through calls that need no object of this test, so they would
        // outlast it. Passing nullptr takes them out again before the base class cleans up.
        for (const PLMCompileOutputType type : {PLMCompileOutputType::EPub3, PLMCompileOutputType::EPub2})
            PLMCompileRun::setOutputWriter(type, nullptr);
        for (const PLMCompileOutputType type : {PLMCompileOutputType::KindleKF8, PLMCompileOutputType::KindleMobi})
            PLMCompileRun::setKindleWriter(type, nullptr);
        CompileSheetTest::TearDown();
    }
};

TEST_P(SoftReturnRuns, KeepTheParagraphWholeAndThePagesValid)
{
    const auto& [sample, softReturns] = GetParam();
    for (const QString& tool : sample.tools + QStringList {QStringLiteral("unzip")}) {
        // In CI a missing tool is a failure, so the test cannot drop out unnoticed; elsewhere it
        // is skipped. Both leave the test body at once.
        if (testtools::findTool(tool).isEmpty()) {
            if (testtools::runningInCI())
                FAIL() << "outside tool '" << tool.toStdString() << "' is missing in CI";
            GTEST_SKIP() << "outside tool '" << tool.toStdString() << "' is not installed";
        }
    }
    // The default format's section layouts, which keep the text's paragraphs.
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    // The settings written below choose the format by this identifier, so the two strings must
    // match. The format and the settings are both on disk before the sheet opens.
    options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-ANY"));
    options.insert(PLMCompileFormatName, QStringLiteral("Any"));
    PLMCompileFormatDataManager manager;
    manager.setFormatCompileOptions(options);
    documenttest::writeBytes(projectFormats() + QStringLiteral("/Any.plmformat"), manager.xmlData());
    // The MultiMarkdown output takes the rich text through the same conversion the e-book does.
    writeSettings(qint64(sample.type), {{qint64(sample.type), QStringLiteral("P-ANY")}}, {},
        {{PLMCompileProjectConvertRichTextToMultiMarkdown, true}});
    PLMCompileDraftSheetController& sheet = openSheet();
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(
        document->binderDocumentForUniqueID(project->scenes.at(0)->uniqueID()));
    // U+2028 breaks the line without ending the paragraph. Two of them leave one empty line inside
    // it, three leave two; the paragraph ends only at the "\n".
    const QString listing = QStringLiteral("for each line%1print the line\n").arg(QString(softReturns, QChar(0x2028)));
    // Replaces the whole scene, with a plain paragraph before and after the listing.
    storage->replaceCharacters(
        platform::Range(0, storage->length()), QStringLiteral("Alice walked in.\n") + listing + "She sat down.");
    // Centred, the e-book writes the paragraph inside a raw "<p>" of its own.
    platform::ParagraphStyle centred = platform::ParagraphStyle::defaultParagraphStyle();
    centred.setAlignment(platform::TextAlignment::Center);
    // The range covers the listing's line end as well, so the whole paragraph is centred. It
    // starts at 17, after "Alice walked in." and its line end, and with two soft returns is 13 + 2
    // + 14 + 1 = 30 long.
    storage->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(centred),
        platform::Range(storage->string().indexOf(listing), listing.size()));
    sheet.chooseFileType(sample.type);
    ASSERT_EQ(sheet.selectedCompileFileType(), sample.type);
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    // Set before the compile, as the path the book is saved to; the ePub is read back from it
    // below.
    savePanelChoice = out + u'/' + QString::fromLatin1(sample.file);
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    QStringList shown;
    for (const auto& alert : std::as_const(alerts))
        shown << alert.title + u'\n' + alert.text;
    // Any alert fails the test, even when the compile reports success, and its text goes into the
    // message.
    EXPECT_TRUE(alerts.isEmpty()) << shown.join(u'\n').toStdString();

    // Every page of the output, by name.
    QMap<QString, QByteArray> pages;
    // 11 is the ePub 3 case. Its pages are read out of the archive: "-Z1" lists the entry names
    // one to a line, and "-p" writes one entry to standard output.
    if (sample.type == 11) {
        const QStringList entries = QString::fromUtf8(
            testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-Z1"), savePanelChoice}).standardOutput)
                                        .split(u'\n', Qt::SkipEmptyParts);
        for (const QString& entry : entries) {
            if (entry.endsWith(QStringLiteral(".xhtml")))
                pages.insert(entry,
                    testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), savePanelChoice, entry})
                        .standardOutput);
        }
        const testtools::ToolResult check = testtools::epubcheck(savePanelChoice);
        EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
    } else {
        // Looks through subfolders too, so the pages are found wherever below the output folder
        // they were written.
        QDirIterator files(out, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            pages.insert(file, documenttest::readBytes(file));
        }
    }
    ASSERT_FALSE(pages.isEmpty());
    QString listed;
    for (auto page = pages.cbegin(); page != pages.cend(); ++page) {
        EXPECT_EQ(srr::xmlError(*page), QString()) << page.key().toStdString() << "\n" << page->toStdString();
        const QString text = QString::fromUtf8(*page);
        // Cuts out what stands between the two lines of the listing, which is the breaks and any
        // other markup put there. A page without the listing gives -1 and is checked only for
        // being well formed.
        const qsizetype start = text.indexOf(QStringLiteral("for each line"));
        const qsizetype end = text.indexOf(QStringLiteral("print the line"));
        if (start >= 0 && end > start)
            listed = text.mid(start, end - start);
    }
    // One paragraph, one break for each soft return.
    ASSERT_FALSE(listed.isEmpty());
    // A paragraph tag inside the cut would mean that the listing was split at its empty line.
    EXPECT_FALSE(listed.contains(QStringLiteral("<p"))) << listed.toStdString();
    // Accepts "<br>", "<br/>" and "<br />". A run folded into a single break would count 1 where 2
    // or 3 are expected.
    EXPECT_EQ(listed.count(QRegularExpression(QStringLiteral("<br\\s*/?>"))), softReturns) << listed.toStdString();
}

// Two formats times two counts make four tests, named like "ePub3_2_soft_returns". GoogleTest
// allows only letters, digits and underscores there, which limits what an OutputCase may be
// called.
INSTANTIATE_TEST_SUITE_P(Outputs, SoftReturnRuns,
    ::testing::Combine(::testing::Values(srr::OutputCase {"ePub3", 11, "Book.epub", {QStringLiteral("epubcheck")}},
                           srr::OutputCase {"MultiMarkdownHTML", 33, "Book.html", {QStringLiteral("multimarkdown")}}),
        ::testing::Values(2, 3)),
    [](const ::testing::TestParamInfo<std::tuple<srr::OutputCase, int>>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param))
            + "_soft_returns";
    });
