// scripts/check-hooks: on a small tree a holder's fill that reaches another of its owners, straight or through a
// method of the holder that only forwards, fails naming its file and line; fills that answer the holder's own
// fields, its lifetime or its own work pass, each listed with its kind. No fill of the source tree goes round its
// holder but those the check names with their reason.
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct HookRun {
    int exitCode = -1;
    QString output;
};

HookRun runHookCheck(const QStringList& arguments)
{
    const QString script = QDir(qEnvironmentVariable("PLM_SOURCE_DIR")).filePath(QStringLiteral("scripts/check-hooks"));
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("python3"), QStringList {script} + arguments, {}, 120000);
    return {result.started ? result.exitCode : -1,
        QString::fromUtf8(result.standardOutput) + QString::fromUtf8(result.standardError)};
}

// A holder with two owners: the first takes hooks, the second has work of its own.
const char* const HolderHeader = R"(#pragma once
#include <functional>
#include <memory>
class PLMStockOwner {
public:
    int count() const;
};
class PLMHookedOwner {
public:
    struct Hooks {
        std::function<int()> answer;
    };
    explicit PLMHookedOwner(Hooks hooks);
};
class PLMSmallHolder {
public:
    PLMSmallHolder();
    int forwardedCount() const;
    int countTwice() const;
private:
    int m_count = 0;
    std::shared_ptr<int> m_self;
    PLMStockOwner m_stock;
    PLMHookedOwner m_hooked;
};
)";

struct HookFill {
    const char* name;
    const char* fill;
    const char* kind; // as the listing names it
    bool fails;
};

class HookCheckReadsAFill : public TemporaryFolderTest, public ::testing::WithParamInterface<HookFill> { };

TEST_P(HookCheckReadsAFill, AndFailsOnlyOnARoundTrip)
{
    REQUIRE_TOOL("python3");
    const HookFill& c = GetParam();
    ASSERT_FALSE(writeFile(QStringLiteral("app/small/PLMSmallHolder.h"), HolderHeader).isEmpty());
    const QByteArray source = QByteArray("#include \"app/small/PLMSmallHolder.h\"\n"
                                         "int PLMSmallHolder::forwardedCount() const { return m_stock.count(); }\n"
                                         "int PLMSmallHolder::countTwice() const\n{\n    const int once = m_count;\n"
                                         "    return once + m_count;\n}\n"
                                         "PLMSmallHolder::PLMSmallHolder()\n    : m_hooked {PLMHookedOwner::Hooks {\n"
                                         "        .answer = ")
        + c.fill + "}}\n{\n}\n";
    ASSERT_FALSE(writeFile(QStringLiteral("app/small/PLMSmallHolder.cpp"), source).isEmpty());

    const HookRun run = runHookCheck({QStringLiteral("--root"), folder(), QStringLiteral("--list")});
    const std::string output = run.output.toStdString();
    EXPECT_EQ(run.exitCode, c.fails ? 1 : 0) << output;
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("app/small/PLMSmallHolder.cpp:10: PLMSmallHolder::answer: %1").arg(QLatin1String(c.kind))))
        << output;
    if (c.fails)
        EXPECT_TRUE(run.output.contains(QStringLiteral("PLMSmallHolder.cpp:10: PLMSmallHolder::answer goes round")))
            << output;
}

INSTANTIATE_TEST_SUITE_P(Fills, HookCheckReadsAFill,
    ::testing::Values(HookFill {"OwnField", "[this] { return m_count; }", "own state", false},
        HookFill {"StraightToAnotherOwner", "[this] { return m_stock.count(); }", "round trip (m_stock.count)", true},
        HookFill {"ThroughAForwarder", "[this] { return forwardedCount(); }",
            "round trip (forwardedCount() -> m_stock)", true},
        HookFill {"OwnWork", "[this] { return countTwice(); }", "own work (countTwice)", false},
        HookFill {"Lifetime", "[weak = std::weak_ptr<int>(m_self)] { return weak.lock() ? 1 : 0; }", "lifetime", false},
        HookFill {"OwnerNamedNotCalled", "[this] { return int(sizeof(m_stock)); }", "own state", false}),
    [](const ::testing::TestParamInfo<HookFill>& info) { return std::string(info.param.name); });

TEST(HookCheck, NoFillOfTheSourceTreeGoesRoundItsHolder)
{
    REQUIRE_TOOL("python3");
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PLM_SOURCE_DIR"));
    const HookRun run = runHookCheck({});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("hook fills: round trip "))) << run.output.toStdString();
}

} // namespace
