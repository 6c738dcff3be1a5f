// scripts/recompile-count: on a small tree, the files of app/ and tests/ that include a header directly or
// through other headers (from beside themselves, from the root or from tests/) are counted once each; a file
// that names the header only in a comment or a string, a header itself and a source outside app/ and tests/
// are not. Asked of a built Ninja folder, it counts the compile steps that read the header and the sources they
// compile. Several headers are measured in one run, and --limit fails the run when one recompiles more files
// than it allows. The program's command id headers, one or a few a room, each recompile at most 20 files and
// define each id in one of them only.
#include "support/CommandIdDefinitions.h"
#include "support/ExternalTool.h"
#include "support/SourceScriptRun.h"
#include "support/TemporaryFolder.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <utility>

namespace {

class RecompileCountTest : public TemporaryFolderTest { };

TEST_F(RecompileCountTest, CountsTheSourcesThatReachTheHeader)
{
    REQUIRE_TOOL("python3");
    const std::pair<const char*, const char*> tree[] = {
        {"app/PLMSmallIds.h", "#pragma once\n"},
        // Directly, from the root.
        {"app/small/PLMDirect.cpp", "#include \"app/PLMSmallIds.h\"\n"},
        // Through a header beside it, which includes the ids from the root; and twice over.
        {"app/small/PLMRoom.h", "#pragma once\n#include \"app/PLMSmallIds.h\"\n"},
        {"app/small/PLMRoom.cpp", "#include \"PLMRoom.h\"\n#include \"app/PLMSmallIds.h\"\n"},
        // A test through the tests' support folder, included from tests/.
        {"tests/support/SmallSupport.h", "#pragma once\n#include \"app/small/PLMRoom.h\"\n"},
        {"tests/app/small/SmallTest.cpp", "#include \"support/SmallSupport.h\"\n"},
        // Not counted: the name in a comment and a string, a framework source, an unrelated source.
        {"app/small/PLMOther.cpp", "// #include \"app/PLMSmallIds.h\"\nconst char* s = \"app/PLMSmallIds.h\";\n"},
        {"framework/small/JXSmall.cpp", "#include \"app/PLMSmallIds.h\"\n"},
        {"tests/app/small/OtherTest.cpp", "#include <gtest/gtest.h>\n"},
    };
    for (const auto& [path, text] : tree)
        ASSERT_FALSE(writeFile(QString::fromUtf8(path), text).isEmpty()) << path;

    const testtools::ScriptRun run = testtools::runSourceScript(QStringLiteral("recompile-count"),
        {QStringLiteral("--root"), folder(), QStringLiteral("--list"), QStringLiteral("app/PLMSmallIds.h")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output,
        QStringLiteral("app/small/PLMDirect.cpp\napp/small/PLMRoom.cpp\ntests/app/small/SmallTest.cpp\n"
                       "recompile-count: app/PLMSmallIds.h: 3 files recompile (2 of app/, 1 of tests/)\n"));

    // Two headers in one run, a line each; the limit fails the run on the one above it and names it.
    ASSERT_FALSE(writeFile(QStringLiteral("app/PLMFewIds.h"), "#pragma once\n").isEmpty());
    ASSERT_FALSE(writeFile(QStringLiteral("app/small/PLMFew.cpp"), "#include \"app/PLMFewIds.h\"\n").isEmpty());
    const testtools::ScriptRun limited = testtools::runSourceScript(QStringLiteral("recompile-count"),
        {QStringLiteral("--root"), folder(), QStringLiteral("--limit"), QStringLiteral("2"),
            QStringLiteral("app/PLMSmallIds.h"), QStringLiteral("app/PLMFewIds.h")});
    EXPECT_EQ(limited.exitCode, 1) << limited.output.toStdString();
    EXPECT_EQ(limited.output,
        QStringLiteral("recompile-count: app/PLMSmallIds.h: 3 files recompile (2 of app/, 1 of tests/)\n"
                       "recompile-count: app/PLMFewIds.h: 1 files recompile (1 of app/, 0 of tests/)\n"
                       "recompile-count: app/PLMSmallIds.h recompiles more than 2 files\n"));
    const testtools::ScriptRun within = testtools::runSourceScript(QStringLiteral("recompile-count"),
        {QStringLiteral("--root"), folder(), QStringLiteral("--limit"), QStringLiteral("3"),
            QStringLiteral("app/PLMSmallIds.h"), QStringLiteral("app/PLMFewIds.h")});
    EXPECT_EQ(within.exitCode, 0) << within.output.toStdString();

    // A header that is not there is an error, not a count of none.
    const testtools::ScriptRun missing = testtools::runSourceScript(
        QStringLiteral("recompile-count"), {QStringLiteral("--root"), folder(), QStringLiteral("app/PLMNoIds.h")});
    EXPECT_EQ(missing.exitCode, 1) << missing.output.toStdString();
    EXPECT_TRUE(missing.output.contains(QStringLiteral("no header app/PLMNoIds.h"))) << missing.output.toStdString();
}

// A small CMake project built with Ninja: two of its three sources read the header, one of them through
// another header.
TEST_F(RecompileCountTest, CountsTheCompileStepsOfABuiltNinjaFolder)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("cmake");
    REQUIRE_TOOL("ninja");
    const std::pair<const char*, const char*> tree[] = {
        {"CMakeLists.txt",
            "cmake_minimum_required(VERSION 3.16)\nproject(Small CXX)\n"
            "add_library(small STATIC app/PLMDirect.cpp app/PLMRoom.cpp app/PLMOther.cpp)\n"
            "target_include_directories(small PRIVATE ${CMAKE_SOURCE_DIR})\n"},
        {"app/PLMSmallIds.h", "#pragma once\ninline int smallId = 1;\n"},
        {"app/PLMRoom.h", "#pragma once\n#include \"app/PLMSmallIds.h\"\n"},
        {"app/PLMDirect.cpp", "#include \"app/PLMSmallIds.h\"\nint direct() { return smallId; }\n"},
        {"app/PLMRoom.cpp", "#include \"app/PLMRoom.h\"\nint room() { return smallId; }\n"},
        {"app/PLMOther.cpp", "int other() { return 0; }\n"},
    };
    for (const auto& [path, text] : tree)
        ASSERT_FALSE(writeFile(QString::fromUtf8(path), text).isEmpty()) << path;
    const QString build = folder() + QStringLiteral("/build");
    const testtools::ToolResult configured = testtools::runTool(QStringLiteral("cmake"),
        {QStringLiteral("-S"), folder(), QStringLiteral("-B"), build, QStringLiteral("-G"), QStringLiteral("Ninja")},
        {}, 120000);
    ASSERT_EQ(configured.exitCode, 0) << configured.standardOutput.toStdString()
                                      << configured.standardError.toStdString();
    const testtools::ToolResult built
        = testtools::runTool(QStringLiteral("ninja"), {QStringLiteral("-C"), build}, {}, 120000);
    ASSERT_EQ(built.exitCode, 0) << built.standardOutput.toStdString() << built.standardError.toStdString();

    const testtools::ScriptRun run = testtools::runSourceScript(QStringLiteral("recompile-count"),
        {QStringLiteral("--root"), folder(), QStringLiteral("--build"), build, QStringLiteral("--list"),
            QStringLiteral("app/PLMSmallIds.h")});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output,
        QStringLiteral("CMakeFiles/small.dir/app/PLMDirect.cpp.o\nCMakeFiles/small.dir/app/PLMRoom.cpp.o\n"
                       "recompile-count: app/PLMSmallIds.h: 2 compile steps, which compile 2 sources of app/ and "
                       "tests/\n"));
}

// The program's own tree: adding an id to any room's header recompiles at most 20 files of app/ and tests/,
// no header of ids gathers the others, and each id name is defined in one header only.
TEST(CommandIdHeaders, EachRecompilesAtMostTwentyFilesAndDefinesItsOwnIds)
{
    REQUIRE_TOOL("python3");
    const QString root = qEnvironmentVariable("PLM_SOURCE_DIR");
    ASSERT_FALSE(root.isEmpty()) << "PLM_SOURCE_DIR is not set";
    const QStringList headers = commandids::appIdHeaders(root);
    ASSERT_GT(headers.size(), 10) << headers.join(u' ').toStdString();

    const testtools::ScriptRun run = testtools::runSourceScript(
        QStringLiteral("recompile-count"), QStringList {QStringLiteral("--limit"), QStringLiteral("20")} + headers);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(run.output.count(QStringLiteral(" files recompile (")), headers.size()) << run.output.toStdString();

    static const QRegularExpression idsInclude(QStringLiteral(R"(#\s*include\s*"[^"]*CommandIds\.h")"));
    QHash<QString, QString> headerOfName;
    for (const QString& header : headers) {
        QFile file(root + u'/' + header);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << header.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(text.contains(idsInclude)) << header.toStdString() << " includes another header of ids";
        int defined = 0;
        for (const QRegularExpressionMatch& match : commandids::idDefinition().globalMatch(text)) {
            const QString name = match.captured(match.hasCaptured(1) ? 1 : 3);
            ++defined;
            EXPECT_FALSE(headerOfName.contains(name)) << name.toStdString() << " is defined in "
                                                      << headerOfName.value(name).toStdString() << " and in "
                                                      << header.toStdString();
            headerOfName.insert(name, header);
        }
        EXPECT_GT(defined, 0) << header.toStdString() << " defines no id";
    }
}

} // namespace
