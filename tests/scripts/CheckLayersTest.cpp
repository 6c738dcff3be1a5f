// scripts/check-layers: the source tree keeps its layers as its baseline lists them, and on a small tree
// (tests/data/layers) an include up a layer, across panes or closing a new cycle fails naming its file and
// line, as do a header below its source, members defined above their header, a view class in the model or an
// engine, a cycle of folders across layers, a baseline entry that no longer occurs and one without its reason in
// the architecture page, QSaveFile outside platform/, a friend anywhere in app/ outside the check's named list,
// a read of another object's m_ member in any spelling, and a command id made from its name outside an id header.
#include "support/ExternalTool.h"
#include "support/SourceScriptRun.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using CheckRun = testtools::ScriptRun;

CheckRun runCheck(const QStringList& arguments)
{
    return testtools::runSourceScript(QStringLiteral("check-layers"), arguments, 60000);
}

TEST(LayerCheck, TheSourceTreeKeepsItsLayersAndItsBaselineIsCurrent)
{
    REQUIRE_TOOL("python3");
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PLM_SOURCE_DIR"));
    const CheckRun run = runCheck({});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("knot (largest strongly connected set of components in app/)")))
        << run.output.toStdString();
}

// The fixture tree copied into a temporary folder, where each case plants its include.
class LayerCheckOnASmallTree : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        if (testing::Test::IsSkipped() || HasFatalFailure())
            return;
        const QString source = QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("layers"));
        ASSERT_TRUE(QFileInfo(source).isDir()) << source.toStdString();
        QDirIterator files(source, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            ASSERT_FALSE(writeFile(QDir(source).relativeFilePath(path), readFile(path)).isEmpty());
        }
    }

    // Appends a line to a file of the copy (making it if new) and answers the line's number.
    int appendLine(const QString& name, const QByteArray& line) const
    {
        QByteArray text = readFile(pathFor(name));
        text += line;
        text += '\n';
        EXPECT_FALSE(writeFile(name, text).isEmpty());
        return int(text.count('\n'));
    }

    void removeLine(const QString& name, const QByteArray& line) const
    {
        QByteArray text = readFile(pathFor(name));
        const QByteArray whole = line + '\n';
        const qsizetype at = text.indexOf(whole);
        ASSERT_GE(at, 0) << name.toStdString();
        text.remove(at, whole.size());
        ASSERT_FALSE(writeFile(name, text).isEmpty());
    }

    void replaceLine(const QString& name, const QByteArray& line, const QByteArray& replacement) const
    {
        QByteArray text = readFile(pathFor(name));
        const qsizetype at = text.indexOf(QByteArray(line + '\n'));
        ASSERT_GE(at, 0) << name.toStdString() << ": " << line.toStdString();
        text.replace(at, line.size(), replacement);
        ASSERT_FALSE(writeFile(name, text).isEmpty());
    }

    CheckRun check(const QStringList& more = {}) const { return runCheck(QStringList {"--root", folder()} + more); }
};

TEST_F(LayerCheckOnASmallTree, PassesAsItsBaselineListsIt)
{
    REQUIRE_TOOL("python3");
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("3 components, 6 files"))) << run.output.toStdString();
}

struct PlantedInclude {
    const char* name;
    const char* file;
    const char* line;
    const char* complaint; // follows "file:line: includes ...: "
};

class LayerCheckFindsAPlantedInclude : public LayerCheckOnASmallTree,
                                       public ::testing::WithParamInterface<PlantedInclude> { };

TEST_P(LayerCheckFindsAPlantedInclude, AndNamesItsFileAndLine)
{
    REQUIRE_TOOL("python3");
    const PlantedInclude& planted = GetParam();
    const int number = appendLine(QString::fromLatin1(planted.file), planted.line);
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    const QString expected = QStringLiteral("%1:%2: includes ").arg(QLatin1String(planted.file)).arg(number);
    const qsizetype at = run.output.indexOf(expected);
    ASSERT_GE(at, 0) << expected.toStdString() << "\n" << run.output.toStdString();
    const QString reported = run.output.mid(at, run.output.indexOf(u'\n', at) - at);
    EXPECT_TRUE(reported.contains(QLatin1String(planted.complaint))) << reported.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("--write-baseline"))) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCheckFindsAPlantedInclude,
    ::testing::Values(PlantedInclude {"UpALayer", "app/model/Item.cpp", "#include \"app/inspector/Inspector.h\"",
                          "points up from model (app/model) to panes (app/inspector)"},
        PlantedInclude {"FromFrameworkIntoApp", "framework/View.cpp", "#include \"app/model/Item.h\"",
            "points up from framework (framework) to model (app/model)"},
        PlantedInclude {"AcrossPanes", "app/editor/Editor.cpp", "#  include \"app/inspector/Inspector.h\"",
            "crosses from pane app/editor to pane app/inspector"},
        PlantedInclude {"UpALayerInAngleBrackets", "app/model/Item.cpp", "#include <app/inspector/Inspector.h>",
            "points up from model (app/model) to panes (app/inspector)"},
        // A path through a dotted folder names the file it reaches.
        PlantedInclude {"UpALayerThroughADottedPath", "app/model/Item.cpp",
            "#include \"app/model/../inspector/Inspector.h\"",
            "points up from model (app/model) to panes (app/inspector)"},
        PlantedInclude {"UpALayerRelativeToItsFolder", "app/model/Item.cpp", "#include \"../inspector/./Inspector.h\"",
            "points up from model (app/model) to panes (app/inspector)"},
        // Query.h includes Index.h: the relative include back closes a cycle inside one layer.
        PlantedInclude {
            "ClosingANewCycle", "app/engine/Index.h", "#include \"Query.h\"", "closes a new cycle of components"},
        // A header-less Index<Concern>.cpp belongs to Index's component, which then reaches the known cycle.
        PlantedInclude {"JoiningTheKnownCycle", "app/engine/IndexUpdates.cpp",
            "#include \"Index.h\"\n#include \"Store.h\"", "closes a new cycle of components"}),
    [](const ::testing::TestParamInfo<PlantedInclude>& info) { return std::string(info.param.name); });

// Lines appended to files of the copy (made when new), scripts/layers.txt among them.
struct Plant {
    const char* file;
    const char* text;
};

struct PlantedTree {
    const char* name;
    std::vector<Plant> plants;
    std::vector<std::string> complaints; // each a whole line, or the start of one, of the check's report
};

void PrintTo(const PlantedTree& planted, std::ostream* out)
{
    *out << planted.name;
}

class LayerCheckOnAPlantedTree : public LayerCheckOnASmallTree, public ::testing::WithParamInterface<PlantedTree> {
protected:
    void plant() const
    {
        for (const Plant& p : GetParam().plants)
            appendLine(QString::fromLatin1(p.file), p.text);
    }
};

class LayerCheckFindsAPlantedMisplacement : public LayerCheckOnAPlantedTree { };

TEST_P(LayerCheckFindsAPlantedMisplacement, AndSaysWhatAndWhere)
{
    REQUIRE_TOOL("python3");
    plant();
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    const QStringList reported = run.output.split(u'\n');
    for (const std::string& complaint : GetParam().complaints) {
        const QString expected = QString::fromStdString(complaint);
        EXPECT_TRUE(std::any_of(
            reported.begin(), reported.end(), [&](const QString& line) { return line.startsWith(expected); }))
            << expected.toStdString() << "\n"
            << run.output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCheckFindsAPlantedMisplacement,
    ::testing::Values(
        PlantedTree {"HeaderBelowItsSource",
            {{"app/model/Tag.h", "#pragma once\n\nstruct Tag { };"},
                {"app/engine/Tag.cpp", "#include \"app/model/Tag.h\""},
                {"app/engine/TagSorting.cpp", "#include \"app/model/Tag.h\""}},
            {"app/model/Tag.h: declared in model (app/model) but defined only in engine (app/engine); move it beside "
             "its source"}},
        // Item.cpp stays beside Item.h; a concern file named after it defines more of it in the window.
        PlantedTree {"MembersNamedAfterTheirHeaderAboveIt",
            {{"app/window/ItemMenus.cpp", "#include \"app/model/Item.h\""}},
            {"app/window/ItemMenus.cpp: members of Item defined above its header's layer: app/model/Item.h is in "
             "model (app/model), this file in window (app/window)"}},
        PlantedTree {"MembersDefinedAboveTheirHeader",
            {{"app/window/WindowCommands.cpp",
                "#include \"app/model/Item.h\"\n\nbool Item::isOpenInWindow() const\n{\n    return true;\n}"}},
            {"app/window/WindowCommands.cpp: members of Item defined above its header's layer"}},
        PlantedTree {"ViewClassInTheModelByItsName",
            {{"app/model/ItemView.h", "#pragma once\n\nclass ItemView {\n    int m_row = 0;\n};"}},
            {"app/model/ItemView.h: ItemView is named as a view or controller but sits in model (app/model)"}},
        PlantedTree {"WidgetInTheModelByItsBase",
            {{"app/model/ItemList.h", "#pragma once\n\nclass PLM_EXPORT ItemList final\n    : public QWidget {\n};"}},
            {"app/model/ItemList.h: ItemList derives from QWidget but sits in model (app/model)"}},
        // The engines show nothing either: a run's sheet or panel sits in a folder above it.
        PlantedTree {"SheetInAnEngineFolderByItsName",
            {{"app/engine/StoreSheetController.h",
                "#pragma once\n\nclass StoreSheetController {\n    int m_step = 0;\n};"}},
            {"app/engine/StoreSheetController.h: StoreSheetController is named as a view or controller but sits in "
             "engine (app/engine)"}},
        PlantedTree {"PanelInAnEngineFolderByItsBase",
            {{"app/engine/StoreProgress.h",
                "#pragma once\n\nclass StoreProgress : public JXProgressPanelController {\n};"}},
            {"app/engine/StoreProgress.h: StoreProgress derives from JXProgressPanelController but sits in engine "
             "(app/engine)"}},
        // Model -> tags -> stats (up a layer) -> model, apart from the known cycle: no two of them include each
        // other, and their components form no cycle.
        PlantedTree {"FolderCycleAcrossLayers",
            {{"scripts/layers.txt", "app/tags       model\napp/stats      engine"},
                {"app/model/Item.cpp", "#include \"app/tags/Tag.h\""},
                {"app/tags/Tag.h", "#pragma once\n\n#include \"app/stats/Count.h\""},
                {"app/stats/Count.h", "#pragma once\n\n#include \"app/model/Note.h\""},
                {"app/model/Note.h", "#pragma once"}},
            {"a cycle of 3 folders across the layers model, engine: app/model, app/stats, app/tags",
                "app/tags/Tag.h:3: includes app/stats/Count.h: closes the cycle of folders from model (app/tags) to "
                "engine (app/stats)"}},
        // Only platform/ writes files itself; the rest goes through its writers.
        PlantedTree {"SaveFileOutsidePlatform",
            {{"app/model/ItemExport.cpp", "#include <QSaveFile>"},
                {"framework/Saving.cpp", "#include \"framework/View.h\"\n\nQSaveFile file(path);"}},
            {"app/model/ItemExport.cpp:1: uses QSaveFile: write files through platform/foundation/FileWriting.h",
                "framework/Saving.cpp:3: uses QSaveFile"}}),
    [](const ::testing::TestParamInfo<PlantedTree>& info) { return std::string(info.param.name); });

// Near misses of the checks above: what each must let pass.
class LayerCheckLetsANearMissPass : public LayerCheckOnAPlantedTree { };

TEST_P(LayerCheckLetsANearMissPass, WithTheBaselineAsItIs)
{
    REQUIRE_TOOL("python3");
    plant();
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCheckLetsANearMissPass,
    ::testing::Values(
        // An interface the model declares for a panel that a higher layer implements.
        PlantedTree {"AbstractPanelInTheModel",
            {{"app/model/ItemPanel.h",
                "#pragma once\n\n"
                "class ItemPanel {\n"
                "public:\n"
                "    virtual ~ItemPanel();\n"
                "    virtual void show() = 0;\n"
                "};"}},
            {}},
        // The engine's interface to a sheet that a higher layer shows.
        PlantedTree {"AbstractSheetInAnEngineFolder",
            {{"app/engine/StoreSheet.h",
                "#pragma once\n\n"
                "class StoreSheet {\n"
                "public:\n"
                "    virtual ~StoreSheet();\n"
                "    virtual void begin() = 0;\n"
                "};"}},
            {}},
        // Definitions in another folder of the header's own layer.
        PlantedTree {"SourceInAnotherFolderOfTheSameLayer",
            {{"scripts/layers.txt", "app/stats       engine"},
                {"app/stats/StoreCounts.cpp", "#include \"app/engine/Store.h\""},
                {"app/engine/Query.cpp", "#include \"app/engine/Query.h\"\n\nvoid Index::rebuild()\n{\n}"}},
            {}},
        // Two folders of the model that include each other.
        PlantedTree {"FolderCycleInOneLayer",
            {{"scripts/layers.txt", "app/tags       model"},
                {"app/tags/Tag.h", "#pragma once\n\n#include \"app/model/Item.h\""},
                {"app/model/ItemTags.cpp", "#include \"app/tags/Tag.h\""}},
            {}},
        // The platform's own writers, and a comment naming the class.
        PlantedTree {"SaveFileInPlatformOrAComment",
            {{"platform/Files.h", "#include <QSaveFile>"},
                {"app/model/Item.cpp", "// Not QSaveFile: its commit passes over a failed flush."}},
            {}}),
    [](const ::testing::TestParamInfo<PlantedTree>& info) { return std::string(info.param.name); });

// Friends and reads of other objects' members, anywhere in app/: each planted case fails naming its file and
// line (and the tree without it passes); a case with no complaint is a near miss the check lets pass.
class LayerCheckOnAPlantedFriendOrRead : public LayerCheckOnAPlantedTree { };

TEST_P(LayerCheckOnAPlantedFriendOrRead, FailsNamingFileAndLineOrLetsANearMissPass)
{
    REQUIRE_TOOL("python3");
    ASSERT_EQ(check().exitCode, 0);
    plant();
    const CheckRun run = check();
    EXPECT_TRUE(run.output.contains(QStringLiteral("friend declarations"))) << run.output.toStdString();
    const std::vector<std::string>& complaints = GetParam().complaints;
    EXPECT_EQ(run.exitCode, complaints.empty() ? 0 : 1) << run.output.toStdString();
    const QStringList reported = run.output.split(u'\n');
    for (const std::string& complaint : complaints) {
        const QString expected = QString::fromStdString(complaint);
        EXPECT_TRUE(std::any_of(
            reported.begin(), reported.end(), [&](const QString& line) { return line.startsWith(expected); }))
            << expected.toStdString() << "\n"
            << run.output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCheckOnAPlantedFriendOrRead,
    ::testing::Values(
        PlantedTree {"OneWindowClassAFriendOfTheDocument",
            {{"app/model/PLMMainDocument.h",
                "#pragma once\n\nclass PLMMainDocument {\n    friend class PLMMainWindowController;\n};"}},
            {"app/model/PLMMainDocument.h:4: declares PLMMainWindowController a friend: give it what it needs "
             "through the class's own interface"}},
        PlantedTree {"TwoWindowClassesFriendsOfTheDocument",
            {{"app/model/PLMMainDocument.h",
                "#pragma once\n\nclass PLMMainDocument {\n    friend class PLMMainWindowController;\n"
                "    friend struct PLMWindowEditors;\n};"}},
            {"app/model/PLMMainDocument.h:4: declares PLMMainWindowController a friend",
                "app/model/PLMMainDocument.h:5: declares PLMWindowEditors a friend"}},
        PlantedTree {"ThreeFriendsOfTheDocument",
            {{"app/model/PLMMainDocument.h",
                "#pragma once\n\nclass PLMMainDocument {\n    friend class Opening;\n    friend class Saver;\n"
                "    friend class Menus;\n};"}},
            {"app/model/PLMMainDocument.h:4: declares Opening a friend",
                "app/model/PLMMainDocument.h:5: declares Saver a friend",
                "app/model/PLMMainDocument.h:6: declares Menus a friend"}},
        PlantedTree {"FriendStructOfTheWindowController",
            {{"app/window/PLMMainWindowController.h",
                "#pragma once\n\nclass PLMMainWindowController {\n    friend struct Layouts;\n};"}},
            {"app/window/PLMMainWindowController.h:4: declares Layouts a friend"}},
        // C++11's form without a class key, a friend function, and an operator only declared: none is a
        // hidden friend of a value type.
        PlantedTree {"FriendWithoutClassKeyAndFriendFunctionsOfTheWindowController",
            {{"app/window/PLMMainWindowController.h",
                "#pragma once\n\nclass PLMMainWindowController {\n    friend Layouts;\n"
                "    friend void restoreLayouts(PLMMainWindowController& window);\n"
                "    friend bool operator==(const PLMMainWindowController&, const PLMMainWindowController&);\n};"}},
            {"app/window/PLMMainWindowController.h:4: declares Layouts a friend",
                "app/window/PLMMainWindowController.h:5: declares restoreLayouts a friend",
                "app/window/PLMMainWindowController.h:6: declares operator== a friend"}},
        PlantedTree {"FriendInTheCompileEnginesHeader",
            {{"app/engine/PLMCompileDraftHelper.h",
                "#pragma once\n\nclass PLMCompileDraftHelper {\n    friend class PLMCompileSheetController;\n};"}},
            {"app/engine/PLMCompileDraftHelper.h:4: declares PLMCompileSheetController a friend"}},
        PlantedTree {"FriendInTheEditorPanesHeader",
            {{"app/editor/PLMDocumentViewController.h",
                "#pragma once\n\nclass PLMDocumentViewController {\npublic:\n    void show();\n\nprivate:\n"
                "    friend class PLMWindowEditors;\n};"}},
            {"app/editor/PLMDocumentViewController.h:8: declares PLMWindowEditors a friend"}},
        PlantedTree {"ReadsThroughAMemberPointerAReferenceAndAnAnswer",
            {{"app/window/Commands.cpp",
                "int Commands::rows() const\n{\n    return m_document->m_rows;\n}\n\n"
                "int rowsOf(const Document& document)\n{\n    return document.m_rows + (*m_document).m_columns\n"
                "        + document().m_pages;\n}"}},
            {"app/window/Commands.cpp:3: reads m_document->m_rows, a member of another object",
                "app/window/Commands.cpp:8: reads document.m_rows, a member of another object",
                "app/window/Commands.cpp:8: reads (...).m_columns, a member of another object",
                "app/window/Commands.cpp:9: reads (...).m_pages, a member of another object"}},
        // The window keeps a count of its own by the same name: the member's declared type shows whose it reads.
        PlantedTree {"ReadsTheEditorsOfItsController",
            {{"app/window/Editors.h",
                "#pragma once\n\nstruct Editors {\n    int count() const { return m_controller.m_editors; }\n"
                "    int m_editors = 0;\n    Editor& m_controller;\n};"}},
            {"app/window/Editors.h:4: reads m_controller.m_editors, a member of another object (m_controller is "
             "a Editor)"}},
        // The commands keep rows of their own too: the parameter's declared class shows whose it reads.
        PlantedTree {"ReadsAFieldOfAnotherClassByTheNameOfItsOwn",
            {{"app/model/Document.h", "#pragma once\n\nclass Document {\npublic:\n    int m_rows = 0;\n};"},
                {"app/window/Commands.h",
                    "#pragma once\n\nclass Commands {\n"
                    "    int rows(const Document& document) const { return m_rows + document.m_rows; }\n"
                    "    int m_rows = 0;\n};"}},
            {"app/window/Commands.h:4: reads document.m_rows, a member of another object (document is a Document)"}},
        // Only the document's own header makes its fields the file's own, whatever the file is called.
        PlantedTree {"DocumentFieldReadInADocumentNamedFileOfAnotherFolder",
            {{"app/window/PLMMainDocumentWindows.cpp",
                "int rows(const Owner& owner)\n{\n    return owner.m_document.m_rows;\n}"}},
            {"app/window/PLMMainDocumentWindows.cpp:3: reads m_document.m_rows, a member of another object"}},
        PlantedTree {"DocumentFieldReadInAnotherFile",
            {{"app/window/Commands.cpp", "int rows(const Owner& owner)\n{\n    return owner.m_document.m_rows;\n}"}},
            {"app/window/Commands.cpp:3: reads m_document.m_rows, a member of another object"}},
        // Near misses.
        PlantedTree {"ItsOwnMembersThroughThis",
            {{"app/window/Commands.cpp",
                "int Commands::rows() const\n{\n    return this->m_rows + (*this).m_columns;\n}"}},
            {}},
        // A copy and a comparison of the same class, in its header, its source and a concern file; and the first
        // of a chain of the same class.
        PlantedTree {"AnotherObjectOfItsOwnClass",
            {{"app/model/Tag.h",
                 "#pragma once\n\nclass Tag {\npublic:\n    Tag(const Tag& other)\n        : m_name(other.m_name)\n"
                 "    {\n    }\n    bool operator==(const Tag& other) const { return m_name == other.m_name; }\n"
                 "    int depth() const;\n\nprivate:\n    const Tag& first() const;\n    QString m_name;\n"
                 "    std::unique_ptr<Tag> m_next;\n};"},
                {"app/model/Tag.cpp",
                    "#include \"app/model/Tag.h\"\n\nint Tag::depth() const\n{\n"
                    "    return first().m_name.size() + (m_next ? m_next->m_name.size() : 0);\n}"},
                {"app/model/TagSorting.cpp",
                    "#include \"app/model/Tag.h\"\n\nbool before(const Tag& a, const Tag& b)\n{\n"
                    "    return a.m_name < b.m_name;\n}"}},
            {}},
        PlantedTree {"FriendAndMemberReadsInCommentsAndStrings",
            {{"app/window/Commands.cpp",
                "// Not a friend class Window; nor m_document.m_rows.\n"
                "/* friend struct Layouts;\n   owner->m_rows */\n"
                "const char* note = \"friend class Window; document.m_rows\";\n"
                "const char* raw = R\"(friend Layouts; m_document->m_rows)\";\n"
                "const char quote = '\"';\n"
                "int rows(const Geometry& geometry)\n{\n    return geometry.xm_rows + geometryxm_rows;\n}"}},
            {}},
        // An operator and qHash defined in their value type's body are found only through their arguments.
        PlantedTree {"HiddenFriendsOfAValueType",
            {{"app/model/Tag.h",
                "#pragma once\n\nstruct TagKey {\n    QString name;\n"
                "    friend auto operator<=>(const TagKey&, const TagKey&) = default;\n"
                "    friend bool operator==(const TagKey& a, const TagKey& b) noexcept { return a.name == b.name; }\n"
                "    friend size_t qHash(const TagKey& key, size_t seed = 0) noexcept { return qHash(key.name, seed); "
                "}\n};"}},
            {}}),
    [](const ::testing::TestParamInfo<PlantedTree>& info) { return std::string(info.param.name); });

// A command id made from its name outside an id header, in any folder of the program, its benchmarks or its fuzz
// targets, fails naming its file and line; the id headers, the tests and a mention in a comment or a literal pass.
class LayerCheckOnAPlantedCommandId : public LayerCheckOnAPlantedTree { };

TEST_P(LayerCheckOnAPlantedCommandId, FailsNamingFileAndLineOutsideTheIdHeaders)
{
    REQUIRE_TOOL("python3");
    ASSERT_EQ(check().exitCode, 0);
    plant();
    const CheckRun run = check();
    const std::vector<std::string>& complaints = GetParam().complaints;
    EXPECT_EQ(run.exitCode, complaints.empty() ? 0 : 1) << run.output.toStdString();
    const QStringList reported = run.output.split(u'\n');
    for (const std::string& complaint : complaints) {
        const QString expected = QString::fromStdString(complaint);
        EXPECT_TRUE(std::any_of(
            reported.begin(), reported.end(), [&](const QString& line) { return line.startsWith(expected); }))
            << expected.toStdString() << "\n"
            << run.output.toStdString();
    }
    EXPECT_EQ(run.output.count(QStringLiteral("makes a command id from its name")), qsizetype(complaints.size()))
        << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerCheckOnAPlantedCommandId,
    ::testing::Values(
        PlantedTree {"EachSpellingOutsideAnIdHeader",
            {{"app/window/Window.cpp",
                 "const platform::CommandId closeAll {u\"closeAll\"};\n"
                 "void send() { chain.sendAction(platform::CommandId(u\"close\"), nullptr); }\n"
                 "const auto hide = platform::CommandId {u\"hide\"};\n"
                 "platform::CommandId zoom(u\"zoom\");\n"
                 "const auto print = static_cast<platform::CommandId>(u\"print\");"},
                {"framework/View.cpp", "menu.addItem(title, platform::CommandId{ u\"scroll\" });"},
                {"platform/Files.h", "inline const platform::CommandId open {u\"open\"};"},
                {"bench/MenuBench.cpp", "menu.addItem(title, platform::CommandId(u\"fixed\"));"},
                {"fuzz/MenuFuzzer.cpp", "const platform::CommandId fuzzed {u\"fuzzed\"};"}},
            {"app/window/Window.cpp:5: makes a command id from its name: define it once in an id header (a file "
             "named ...CommandIds.h) and use its constant",
                "app/window/Window.cpp:6: makes a command id", "app/window/Window.cpp:7: makes a command id",
                "app/window/Window.cpp:8: makes a command id", "app/window/Window.cpp:9: makes a command id",
                "framework/View.cpp:2: makes a command id", "platform/Files.h:4: makes a command id",
                "bench/MenuBench.cpp:1: makes a command id", "fuzz/MenuFuzzer.cpp:1: makes a command id"}},
        PlantedTree {"InAnIdHeaderATestACommentOrALiteral",
            {{"app/window/WindowCommandIds.h",
                 "#pragma once\n\nnamespace windowcommand {\n"
                 "inline const platform::CommandId closeAll {u\"closeAll\"};\n}"},
                {"bench/BenchCommandIds.h", "inline const platform::CommandId fixed {u\"fixed\"};"},
                {"tests/app/window/WindowTest.cpp", "const platform::CommandId planted {u\"planted\"};"},
                {"app/window/Window.cpp",
                    "// Defined once as: inline const platform::CommandId closeAll {u\"closeAll\"};\n"
                    "const char* example = \"platform::CommandId(u\\\"close\\\")\";\n"
                    "void send() { chain.sendAction(windowcommand::closeAll, nullptr); }\n"
                    "const platform::CommandId none;"}},
            {}}),
    [](const ::testing::TestParamInfo<PlantedTree>& info) { return std::string(info.param.name); });

TEST_F(LayerCheckOnASmallTree, NamesEachKnownExceptionWithItsReasonInTheArchitecturePage)
{
    REQUIRE_TOOL("python3");
    const QString docs = QStringLiteral("docs/architecture.md");
    const QByteArray storeLine = "- `app/engine/Store.cpp -> app/window/Window.h`: the store still tells its window";
    removeLine(docs, storeLine);
    const CheckRun unnamed = check();
    EXPECT_EQ(unnamed.exitCode, 1) << unnamed.output.toStdString();
    EXPECT_TRUE(unnamed.output.contains(QStringLiteral(
        "docs/architecture.md: \"Known exceptions\" does not name \"app/engine/Store.cpp -> app/window/Window.h\"")))
        << unnamed.output.toStdString();
    appendLine(docs, storeLine);

    // A header below its source, let into the baseline: its line in the page waits for a reason.
    appendLine(QStringLiteral("app/model/Tag.h"), "#pragma once");
    appendLine(QStringLiteral("app/engine/Tag.cpp"), "#include \"app/model/Tag.h\"");
    const CheckRun written = check({QStringLiteral("--write-baseline")});
    ASSERT_EQ(written.exitCode, 0) << written.output.toStdString();
    EXPECT_TRUE(
        written.output.contains(QStringLiteral("1 known exceptions in docs/architecture.md still need their reason")))
        << written.output.toStdString();
    EXPECT_TRUE(
        readFile(pathFor(QStringLiteral("scripts/layers-baseline.txt"))).contains("\nheader app/model/Tag.h\n"));
    const QByteArray page = readFile(pathFor(docs));
    EXPECT_TRUE(page.contains(QByteArray(storeLine + '\n'))) << page.toStdString();
    EXPECT_TRUE(page.contains("Each entry of the baseline with the reason it stands.")) << page.toStdString();
    const CheckRun unexplained = check();
    EXPECT_EQ(unexplained.exitCode, 1) << unexplained.output.toStdString();
    EXPECT_TRUE(unexplained.output.contains(QStringLiteral("\"header app/model/Tag.h\" gives no reason")))
        << unexplained.output.toStdString();

    replaceLine(docs, "- `header app/model/Tag.h`:", "- `header app/model/Tag.h`: tags are made by the engine for now");
    const CheckRun explained = check();
    EXPECT_EQ(explained.exitCode, 0) << explained.output.toStdString();

    // Moved beside its source, the header leaves its baseline entry stale.
    removeLine(QStringLiteral("app/engine/Tag.cpp"), "#include \"app/model/Tag.h\"");
    const CheckRun stale = check();
    EXPECT_EQ(stale.exitCode, 1) << stale.output.toStdString();
    EXPECT_TRUE(stale.output.contains(
        QStringLiteral("scripts/layers-baseline.txt: \"header app/model/Tag.h\" no longer occurs")))
        << stale.output.toStdString();
    // The page's list follows the baseline: until that is written anew, it may name the entry still.
    ASSERT_EQ(check({QStringLiteral("--write-baseline")}).exitCode, 0);
    EXPECT_FALSE(readFile(pathFor(docs)).contains("header app/model/Tag.h"));
    appendLine(docs, "- `header app/model/Tag.h`: no longer so");
    const CheckRun leftOver = check();
    EXPECT_EQ(leftOver.exitCode, 1) << leftOver.output.toStdString();
    EXPECT_TRUE(leftOver.output.contains(QStringLiteral("\"header app/model/Tag.h\" is not in the baseline any more")))
        << leftOver.output.toStdString();
}

TEST_F(LayerCheckOnASmallTree, FailsOnABaselineEntryThatNoLongerOccursUntilTheBaselineIsWrittenAnew)
{
    REQUIRE_TOOL("python3");
    removeLine(QStringLiteral("app/engine/Store.cpp"), "#include \"app/window/Window.h\"");
    const CheckRun stale = check();
    EXPECT_EQ(stale.exitCode, 1) << stale.output.toStdString();
    EXPECT_TRUE(stale.output.contains(QStringLiteral(
        "scripts/layers-baseline.txt: \"app/engine/Store.cpp -> app/window/Window.h\" no longer occurs")))
        << stale.output.toStdString();
    // The cut also undid the known cycle.
    EXPECT_TRUE(stale.output.contains(QStringLiteral("the known cycle \"app/editor/Editor\" (3 components)")))
        << stale.output.toStdString();
    EXPECT_TRUE(stale.output.contains(QStringLiteral("scripts/layers-baseline.txt: \"foldercycle app/editor app/engine "
                                                     "app/inspector app/window\" no longer occurs")))
        << stale.output.toStdString();
    EXPECT_TRUE(stale.output.contains(QStringLiteral("scripts/check-layers --write-baseline")))
        << stale.output.toStdString();

    const CheckRun written = check({QStringLiteral("--write-baseline")});
    ASSERT_EQ(written.exitCode, 0) << written.output.toStdString();
    const QByteArray baseline = readFile(pathFor(QStringLiteral("scripts/layers-baseline.txt")));
    EXPECT_FALSE(baseline.contains("app/engine/Store.cpp -> app/window/Window.h")) << baseline.toStdString();
    EXPECT_FALSE(baseline.contains("cycle ")) << baseline.toStdString();
    // The folders' cycle went with it, and the page's list follows the baseline.
    const QByteArray page = readFile(pathFor(QStringLiteral("docs/architecture.md")));
    EXPECT_FALSE(page.contains("- `")) << page.toStdString();
    const CheckRun after = check();
    EXPECT_EQ(after.exitCode, 0) << after.output.toStdString();
    // With the cycle gone the largest set is a single component.
    EXPECT_TRUE(after.output.contains(QStringLiteral("1 components, 2 files"))) << after.output.toStdString();
}

TEST_F(LayerCheckOnASmallTree, TakesACycleOfFoldersThatLostAFolderForAStaleEntryNotANewCycle)
{
    REQUIRE_TOOL("python3");
    removeLine(QStringLiteral("app/window/Window.cpp"), "#include \"app/editor/Editor.h\"");
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("\"foldercycle app/editor app/engine app/inspector app/window\" no longer occurs")))
        << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("a cycle of 3 folders"))) << run.output.toStdString();

    ASSERT_EQ(check({QStringLiteral("--write-baseline")}).exitCode, 0);
    EXPECT_TRUE(readFile(pathFor(QStringLiteral("scripts/layers-baseline.txt")))
                    .contains("\nfoldercycle app/engine app/inspector app/window\n"));
}

TEST_F(LayerCheckOnASmallTree, FailsOnAFolderTheMapDoesNotName)
{
    REQUIRE_TOOL("python3");
    appendLine(QStringLiteral("app/glossary/Glossary.h"), "#pragma once");
    const CheckRun run = check();
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("app/glossary: has no layer; name it in scripts/layers.txt")))
        << run.output.toStdString();
}

// The compiler the build was configured with, from its cache, so that the fixture links as the program does.
QString configuredCompiler()
{
    QFile cache(QDir(qEnvironmentVariable("PLM_BINARY_DIR")).filePath(QStringLiteral("CMakeCache.txt")));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : cache.readAll().split('\n')) {
        if (line.startsWith("CMAKE_CXX_COMPILER:"))
            return QString::fromUtf8(line.mid(line.indexOf('=') + 1)).trimmed();
    }
    return {};
}

// The link flags the configured build gives a library of the program, from its build.ninja; empty when it has no
// such link.
QString linkFlagsOfLibrary(const QString& file)
{
    QFile ninja(QDir(qEnvironmentVariable("PLM_BINARY_DIR")).filePath(QStringLiteral("build.ninja")));
    if (!ninja.open(QIODevice::ReadOnly))
        return {};
    const QByteArray start = "build bin/" + file.toUtf8() + ": ";
    bool inside = false;
    for (const QByteArray& line : ninja.readAll().split('\n')) {
        if (line.startsWith(start)) {
            inside = true;
            continue;
        }
        if (inside && !line.startsWith("  "))
            return QStringLiteral("(no link flags)");
        if (inside && line.trimmed().startsWith("LINK_FLAGS = "))
            return QString::fromUtf8(line.trimmed().mid(13));
    }
    return {};
}

// The platform and the framework are linked as the layer libraries of app/ are: where those leave no symbol
// undefined, so do they.
TEST(LayerLibraries, ThePlatformAndTheFrameworkLinkAsTheAppLayersDo)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PLM_BINARY_DIR"));
    const QString model = linkFlagsOfLibrary(QStringLiteral("libPlmAppModel.so"));
    ASSERT_FALSE(model.isEmpty()) << "the build has no shared library of the model layer to compare with";
    for (const QString& library : {QStringLiteral("libPlmPlatform.so"), QStringLiteral("libPlmAppKit.so")}) {
        const QString flags = linkFlagsOfLibrary(library);
        ASSERT_FALSE(flags.isEmpty()) << library.toStdString();
        EXPECT_EQ(flags.contains(QStringLiteral("--no-undefined")), model.contains(QStringLiteral("--no-undefined")))
            << library.toStdString() << ": " << flags.toStdString() << "\nmodel: " << model.toStdString();
    }
}

// The layer libraries refuse a call up a layer at their own link (cmake/PlmLayers.cmake), shown on a fixture of
// three libraries: each links alone, and once the model calls into the window, or the framework into the
// program, the caller's link fails naming the function.
TEST(LayerLibraries, RefuseACallUpALayerAtTheirLink)
{
    REQUIRE_TOOL("cmake");
    REQUIRE_TOOL("ninja");
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PLM_SOURCE_DIR"));
    const QString fixture = QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(QStringLiteral("layers/link"));
    ASSERT_TRUE(QFileInfo::exists(fixture + QStringLiteral("/CMakeLists.txt"))) << fixture.toStdString();
    const QString compiler = configuredCompiler();
    const struct {
        const char* planted; // the fixture's option, or none
        const char* library; // the library whose link fails
    } cases[] = {{nullptr, nullptr}, {"PLANT_UPWARD_CALL", "libLinkModel"}, {"PLANT_FRAMEWORK_CALL", "libLinkKit"}};
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.planted ? planted.planted : "calls pointing down");
        QTemporaryDir build;
        ASSERT_TRUE(build.isValid());
        QStringList configure {QStringLiteral("-S"), fixture, QStringLiteral("-B"), build.path(), QStringLiteral("-G"),
            QStringLiteral("Ninja"), QStringLiteral("-DPLM_SOURCE_DIR=") + qEnvironmentVariable("PLM_SOURCE_DIR")};
        if (planted.planted)
            configure << QStringLiteral("-D%1=ON").arg(QLatin1String(planted.planted));
        if (!compiler.isEmpty())
            configure << QStringLiteral("-DCMAKE_CXX_COMPILER=") + compiler;
        const testtools::ToolResult configured = testtools::runTool(QStringLiteral("cmake"), configure, {}, 120000);
        ASSERT_EQ(configured.exitCode, 0) << configured.standardError.toStdString();
        const testtools::ToolResult built
            = testtools::runTool(QStringLiteral("cmake"), {QStringLiteral("--build"), build.path()}, {}, 120000);
        const std::string output = QByteArray(built.standardOutput + built.standardError).toStdString();
        if (!planted.planted) {
            EXPECT_EQ(built.exitCode, 0) << output;
            continue;
        }
        EXPECT_NE(built.exitCode, 0) << output;
        EXPECT_NE(output.find("windowTitleLength"), std::string::npos) << output;
        EXPECT_NE(output.find(planted.library), std::string::npos) << output;
    }
}

} // namespace
