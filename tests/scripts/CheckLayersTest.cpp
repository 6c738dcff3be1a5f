// scripts/check-layers: the source tree keeps its layers as its baseline lists them, and on a small tree
// (tests/data/layers) an include up a layer, across panes or closing a new cycle fails naming its file and
// line, as does a baseline entry that no longer occurs.
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString checkScript()
{
    return QDir(qEnvironmentVariable("PLM_SOURCE_DIR")).filePath(QStringLiteral("scripts/check-layers"));
}

struct CheckRun {
    int exitCode = -1;
    QString output;
};

CheckRun runCheck(const QStringList& arguments)
{
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("python3"), QStringList {checkScript()} + arguments, {}, 60000);
    return {result.started ? result.exitCode : -1,
        QString::fromUtf8(result.standardOutput) + QString::fromUtf8(result.standardError)};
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
        // Query.h includes Index.h: the relative include back closes a cycle inside one layer.
        PlantedInclude {
            "ClosingANewCycle", "app/engine/Index.h", "#include \"Query.h\"", "closes a new cycle of components"},
        // A header-less Index<Concern>.cpp belongs to Index's component, which then reaches the known cycle.
        PlantedInclude {"JoiningTheKnownCycle", "app/engine/IndexUpdates.cpp",
            "#include \"Index.h\"\n#include \"Store.h\"", "closes a new cycle of components"}),
    [](const ::testing::TestParamInfo<PlantedInclude>& info) { return std::string(info.param.name); });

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
    EXPECT_TRUE(stale.output.contains(QStringLiteral("scripts/check-layers --write-baseline")))
        << stale.output.toStdString();

    const CheckRun written = check({QStringLiteral("--write-baseline")});
    ASSERT_EQ(written.exitCode, 0) << written.output.toStdString();
    const QByteArray baseline = readFile(pathFor(QStringLiteral("scripts/layers-baseline.txt")));
    EXPECT_FALSE(baseline.contains("app/engine/Store.cpp -> app/window/Window.h")) << baseline.toStdString();
    EXPECT_FALSE(baseline.contains("cycle ")) << baseline.toStdString();
    const CheckRun after = check();
    EXPECT_EQ(after.exitCode, 0) << after.output.toStdString();
    // With the cycle gone the largest set is a single component.
    EXPECT_TRUE(after.output.contains(QStringLiteral("1 components, 2 files"))) << after.output.toStdString();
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

} // namespace
