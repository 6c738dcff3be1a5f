// Each of the program's own templates says in its "About This Template" text what a compile makes of its
// project; a new project from the template, its texts typed in, compiles to just that (as plain text, line by
// line): the Novel's chapters numbered and titled, the poems under their titles, the paper's headings, and
// nothing of Research.
#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileRun.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "framework/text/JXTextStorage.h"

using namespace compilesheettest;

namespace builtintemplatescompiletest {

struct TemplateCase {
    const char* name;
    // Titles given in the binder before the compile, as the instructions ask: old title, new title.
    QList<std::pair<QString, QString>> renames;
    // The compiled lines, blank lines left out.
    QStringList lines;
};

void PrintTo(const TemplateCase& sample, std::ostream* stream)
{
    *stream << sample.name;
}

const QList<TemplateCase>& templateCases()
{
    static const QList<TemplateCase> list {
        {"Novel", {{QStringLiteral("Chapter"), QStringLiteral("The Storm")}},
            {QStringLiteral("Chapter 1"), QStringLiteral("The Storm"), QStringLiteral("Text of Scene.")}},
        {"Short Story", {}, {QStringLiteral("Text of Scene.")}},
        {"Poetry Collection", {}, {QStringLiteral("Section"), QStringLiteral("Poem"), QStringLiteral("Text of Poem.")}},
        {"Research Paper", {},
            {QStringLiteral("Abstract"), QStringLiteral("Text of Abstract."), QStringLiteral("Introduction"),
                QStringLiteral("Text of Section."), QStringLiteral("Method"), QStringLiteral("Text of Section."),
                QStringLiteral("Results"), QStringLiteral("Text of Section."), QStringLiteral("Discussion"),
                QStringLiteral("Text of Section."), QStringLiteral("References"),
                QStringLiteral("Text of References.")}},
        {"General Non-Fiction", {},
            {QStringLiteral("Introduction"), QStringLiteral("Section"), QStringLiteral("Text of Section."),
                QStringLiteral("Chapter"), QStringLiteral("Section"), QStringLiteral("Text of Section.")}},
        {"Screenplay", {},
            {QStringLiteral("Text of Scene."), QStringLiteral("Text of Scene."), QStringLiteral("Text of Scene.")}},
    };
    return list;
}

// The templates the build made from resources/templates.
QString builtTemplate(const QString& title)
{
    return QDir(qEnvironmentVariable("PLM_BINARY_DIR"))
        .filePath(
            QStringLiteral("app/Default Support Folder/ProjectTemplates/") + title + QStringLiteral(".plumtemplate"));
}

} // namespace builtintemplatescompiletest

namespace btc = builtintemplatescompiletest;

class BuiltInTemplatesCompile : public CompileSheetTest, public ::testing::WithParamInterface<btc::TemplateCase> { };

TEST_P(BuiltInTemplatesCompile, CompilesToWhatItsInstructionsSay)
{
    const btc::TemplateCase& sample = GetParam();
    const QString title = QString::fromLatin1(sample.name);
    const QString made = pathFor(QStringLiteral("My Book.plum"));
    platform::Error error;
    ASSERT_TRUE(PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
        made, btc::builtTemplate(title), true, &error))
        << error.localizedRecoverySuggestion().toStdString();
    document = open(made);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    documents << document;

    // Every text gets words of its own; Research too, which must not reach the book.
    for (const PLMBinderDocumentPointer& item : document->allBinderDocuments()) {
        for (const auto& [from, to] : sample.renames)
            if (item->title() == from && item->isDescendantOfNode(PLMImportProjectPort::of(*document).draftFolder()))
                item->setTitle(to);
        if (item->type() != PLMBinderDocument::TextType)
            continue;
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
        ASSERT_TRUE(storage);
        const bool research = !item->isDescendantOfNode(PLMImportProjectPort::of(*document).draftFolder());
        storage->replaceCharacters(platform::Range(0, storage->length()),
            research ? QStringLiteral("Research only.") : QStringLiteral("Text of %1.").arg(item->title()));
    }

    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(7);
    ASSERT_EQ(sheet.selectedCompileFileType(), 7u);
    EXPECT_EQ(sheet.currentFormatIdentifier(), QStringLiteral("TEMPLATE-") + title.toUpper().replace(u' ', u'-'))
        << "the template's own format is chosen";
    const QString out = pathFor(QStringLiteral("Book.txt"));
    savePanelChoice = out;
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());

    QStringList lines;
    for (QString line : QString::fromUtf8(documenttest::readBytes(out)).split(u'\n')) {
        line.remove(QChar(0x0C));
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    EXPECT_EQ(lines, sample.lines);
}

INSTANTIATE_TEST_SUITE_P(Templates, BuiltInTemplatesCompile, ::testing::ValuesIn(btc::templateCases()),
    [](const ::testing::TestParamInfo<btc::TemplateCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
