// scripts/check-architecture-doc: docs/architecture.md says what the code does. On a small tree a trace of calls
// passes when each function is defined in the file it names and calls the next, and fails, naming the doc's
// line, on a function its file does not define, a step that does not call the next or names no file, a file
// that is not there or a count of calls that is not the trace's; a trace from a registration follows the handler
// registered for the command its paragraph names, not another command's; the counts of a class's files are held to the
// folder, and the table of who answers each part to the owners the document names. The doc of the source tree
// passes.
#include "support/ExternalTool.h"
#include "support/SourceScriptRun.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// The check of the doc of the source tree, or of another doc over another tree.
const QString DocCheck = QStringLiteral("check-architecture-doc");

// A command reaches its work in three calls; the menu forwards through a header's inline function. The menu
// registers two handlers, the second for two commands.
const char* const MenuHeader = R"(#pragma once
class PLMSmallMenu {
public:
    void performAction(const char* action);
    void registerCommands(CommandRegistry& registry);
    void compile() { run(); }
private:
    void run();
};
)";
const char* const MenuSource = R"(#include "app/small/PLMSmallMenu.h"
#include "app/small/PLMSmallWork.h"
void PLMSmallMenu::performAction(const char* action)
{
    // work() is not called here: a comment does not count.
    if (action)
        compile();
}
void PLMSmallMenu::registerCommands(CommandRegistry& registry)
{
    registry.add(plmcommand::compile, [this] { compile(); });
    registry.add({plmcommand::idle, plmcommand::pause}, [](QObject*) { PLMSmallWork().idle(); });
}
void PLMSmallMenu::run()
{
    PLMSmallWork().work();
}
)";
const char* const WorkSource = R"(#include "app/small/PLMSmallWork.h"
void PLMSmallWork::work()
{
}
void PLMSmallWork::idle()
{
}
)";

// Two parts: one the project itself, one answered by an object the document owns.
const char* const PartOwnersSource = R"(PLM_PROJECT_PART_OF(PLMSmallPathPort)
PLM_PROJECT_PART_OWNED(PLMSmallItemsPort, items)
)";
const char* const SmallDocumentHeader = R"(class PLMMainDocument {
    PLMSmallItems m_items;
    PLMSmallOther m_other;
};
)";
const char* const SmallDocumentSource = R"(PLMMainDocument::PLMMainDocument()
{
    m_partOwners.items = &m_items;
}
)";
// The head of the table the cases that name "PARTS" give.
const char* const PartOwnersTable = "| Part | Answered by | Where |\n|---|---|---|\n";

struct DocCase {
    const char* name;
    const char* doc;
    const char* failure; // what the check prints, none when the doc is true
};

const char* const TrueTrace
    = "The command reaches its work in three calls: `PLMSmallMenu::performAction` (app/small/PLMSmallMenu.cpp) ->\n"
      "`PLMSmallMenu::compile` (app/small/PLMSmallMenu.h) -> `PLMSmallMenu::run` (app/small/PLMSmallMenu.cpp).\n";

class DocCheckReadsAClaim : public TemporaryFolderTest, public ::testing::WithParamInterface<DocCase> { };

TEST_P(DocCheckReadsAClaim, AndFailsOnlyWhereTheCodeDiffers)
{
    REQUIRE_TOOL("python3");
    const DocCase& c = GetParam();
    // The small tree: a menu, the work it reaches, and two concern files of the work.
    const std::pair<const char*, const char*> tree[] = {{"app/small/PLMSmallMenu.h", MenuHeader},
        {"app/small/PLMSmallMenu.cpp", MenuSource}, {"app/small/PLMSmallWork.h", "#pragma once\n"},
        {"app/small/PLMSmallWork.cpp", WorkSource}, {"app/small/PLMSmallWorkIdle.cpp", "\n"},
        {"app/small/PLMSmallWorkBusy.cpp", "\n"}, {"app/ports/PLMProjectParts.cpp", PartOwnersSource},
        {"app/document/PLMMainDocument.h", SmallDocumentHeader},
        {"app/document/PLMMainDocument.cpp", SmallDocumentSource}};
    for (const auto& [path, text] : tree)
        ASSERT_FALSE(writeFile(QString::fromUtf8(path), text).isEmpty()) << path;
    const QString doc = writeFile(QStringLiteral("docs/architecture.md"),
        QByteArray("# Small\n\n") + QByteArray(c.doc).replace("PARTS\n", PartOwnersTable));
    ASSERT_FALSE(doc.isEmpty());

    const testtools::ScriptRun run
        = testtools::runSourceScript(DocCheck, {QStringLiteral("--root"), folder(), QStringLiteral("--doc"), doc});
    const std::string output = run.output.toStdString();
    EXPECT_EQ(run.exitCode, c.failure ? 1 : 0) << output;
    if (c.failure)
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(c.failure))) << output;
}

INSTANTIATE_TEST_SUITE_P(Claims, DocCheckReadsAClaim,
    ::testing::Values(DocCase {"ATrueTrace", TrueTrace, nullptr},
        DocCase {"ACommandTracedFromItsRegistration",
            "Compile (\"compile\") reaches it: `PLMSmallMenu::registerCommands` (app/small/PLMSmallMenu.cpp) ->\n"
            "`PLMSmallMenu::compile` (app/small/PLMSmallMenu.h).\n",
            nullptr},
        DocCase {"ACommandOfABracedRegistration",
            "Pause (`pause`) idles: `PLMSmallMenu::registerCommands` (app/small/PLMSmallMenu.cpp) ->\n"
            "`PLMSmallWork::idle` (app/small/PLMSmallWork.cpp).\n",
            nullptr},
        // The registration calls idle, but in another command's handler.
        DocCase {"AnotherCommandsHandlerAsTheStep",
            "Compile (\"compile\") idles: `PLMSmallMenu::registerCommands` (app/small/PLMSmallMenu.cpp) ->\n"
            "`PLMSmallWork::idle` (app/small/PLMSmallWork.cpp).\n",
            "architecture.md:3: the handler PLMSmallMenu::registerCommands (app/small/PLMSmallMenu.cpp) registers for "
            "\"compile\" does not call idle"},
        DocCase {"ARegistrationWithoutItsCommandNamed",
            "`PLMSmallMenu::registerCommands` (app/small/PLMSmallMenu.cpp) -> `PLMSmallWork::idle` "
            "(app/small/PLMSmallWork.cpp).\n",
            "PLMSmallMenu::registerCommands (app/small/PLMSmallMenu.cpp) registers none of the commands its "
            "paragraph names"},
        DocCase {"ACountThatIsNotTheTrace",
            "It reaches its work in two calls: `PLMSmallMenu::performAction` (app/small/PLMSmallMenu.cpp) ->\n"
            "`PLMSmallMenu::compile` (app/small/PLMSmallMenu.h) -> `PLMSmallMenu::run` (app/small/PLMSmallMenu.cpp).\n",
            "architecture.md:3: \"in two calls\" but its trace has 3 calls"},
        DocCase {"AFunctionItsFileDoesNotDefine",
            "`PLMSmallMenu::performAction` (app/small/PLMSmallMenu.cpp) -> `PLMSmallMenu::compile` "
            "(app/small/PLMSmallMenu.cpp).\n",
            "architecture.md:3: app/small/PLMSmallMenu.cpp does not define PLMSmallMenu::compile"},
        DocCase {"AStepThatDoesNotCallTheNext",
            "`PLMSmallMenu::performAction` (app/small/PLMSmallMenu.cpp) -> `PLMSmallWork::work` "
            "(app/small/PLMSmallWork.cpp).\n",
            "PLMSmallMenu::performAction (app/small/PLMSmallMenu.cpp) does not call work"},
        DocCase {"ACallOnAnObject",
            "`PLMSmallMenu::run` (app/small/PLMSmallMenu.cpp) -> `PLMSmallWork::work` (app/small/PLMSmallWork.cpp).\n",
            nullptr},
        DocCase {"AStepWithoutItsFile", "`PLMSmallMenu::run` (app/small/PLMSmallMenu.cpp) -> `PLMSmallWork::work`.\n",
            "a trace step without the file that defines it"},
        DocCase {"AFileThatIsNotThere",
            "`PLMSmallMenu::run` (app/small/PLMSmallMenu.cpp) -> `PLMSmallWork::work` (app/small/PLMWork.cpp).\n",
            "app/small/PLMWork.cpp (of PLMSmallWork::work) does not exist"},
        DocCase {"TheFilesOfAClassCounted", "| `PLMSmallWork` (.h and three .cpp) | the work |\n", nullptr},
        DocCase {"TheFilesOfAClassMiscounted", "| `PLMSmallWork` (.h and two .cpp) | the work |\n",
            "\"`PLMSmallWork` (.h and two .cpp)\" but app/ holds 3"},
        DocCase {"TheFilesOfAClassListed", "| `PLMSmallWork` (.h, .cpp, Idle, Busy .cpp) | the work |\n", nullptr},
        DocCase {"TheFilesOfAClassListedShort", "| `PLMSmallWork` (.h, .cpp, Idle .cpp) | the work |\n",
            "\"`PLMSmallWork` (.h, .cpp, Idle .cpp)\" but app/ holds"},
        DocCase {
            "ConcernFilesCounted", "Its work is in two\n`PLMSmallWork<Concern>.cpp` files of app/small.\n", nullptr},
        DocCase {"ConcernFilesMiscounted", "Its work is in three `PLMSmallWork<Concern>.cpp` files of app/small.\n",
            "\"three `PLMSmallWork<Concern>.cpp` files of app/small\" but app/small holds 2"},
        DocCase {"PartsAnsweredAsTheTableSays",
            "PARTS\n| `PLMSmallItemsPort` | `PLMSmallItems` (the items) | app/document |\n"
            "| `PLMSmallPathPort` | the document: its package | app/document |\n",
            nullptr},
        DocCase {"APartTheTableGivesAnotherOwner", "PARTS\n| `PLMSmallItemsPort` | `PLMSmallOther` | app/document |\n",
            "architecture.md:5: PLMSmallItemsPort is answered by PLMSmallItems, not as the table says"},
        DocCase {"APartThatIsTheProjectGivenAnOwner",
            "PARTS\n| `PLMSmallPathPort` | `PLMSmallItems` | app/document |\n",
            "architecture.md:5: PLMSmallPathPort is answered by the document"},
        DocCase {"ANamedFileThatIsNotThere", "The menu's file is app/small/PLMSmallMenus.cpp.\n",
            "architecture.md:3: app/small/PLMSmallMenus.cpp does not exist"}),
    [](const ::testing::TestParamInfo<DocCase>& info) { return std::string(info.param.name); });

TEST(ArchitectureDoc, EveryTraceCountAndFileOfTheDocIsTheCodes)
{
    REQUIRE_TOOL("python3");
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PLM_SOURCE_DIR"));
    const testtools::ScriptRun run = testtools::runSourceScript(DocCheck, {});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    // The doc's traces are read: a doc whose traces the check no longer recognised would pass empty.
    EXPECT_FALSE(run.output.contains(QStringLiteral(": 0 traces"))) << run.output.toStdString();
}

} // namespace
