// scripts/check-hooks: on a small tree a holder's fill that reaches another of its owners, straight, through a
// local alias, through a part the holder hands out, through a method of the holder that only forwards or through
// std::bind, fails naming its file and line, whether the owner keeps the function in its Hooks, in another
// struct of functions, or as a member its constructor or a setter fills; fills that answer the holder's own
// fields, its lifetime or its own work pass, each listed with its kind, and a view's action is its holder's to
// answer. No fill of the source tree goes round its holder but those the check names with their reason.
#include "support/ExternalTool.h"
#include "support/SourceScriptRun.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using HookRun = testtools::ScriptRun;

HookRun runHookCheck(const QStringList& arguments)
{
    return testtools::runSourceScript(QStringLiteral("check-hooks"), arguments);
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
    Hooks& hooks();
};
class PLMHostedOwner {
public:
    struct Host {
        std::function<int()> reply;
    };
    explicit PLMHostedOwner(Host host);
};
class PLMCallbackOwner {
public:
    PLMCallbackOwner(int start, std::function<int()> answer);
    void setAnswer(std::function<int()> answer);
private:
    std::function<int()> m_answer;
};
class PLMSmallHeaderView {
public:
    void setAnswer(std::function<int()> answer);
private:
    std::function<int()> m_answer;
};
class PLMSmallHolder;
class PLMSmallPart {
public:
    static PLMSmallPart& of(PLMSmallHolder& holder);
    int count() const;
};
class PLMSmallSelfPart {
public:
    static PLMSmallSelfPart& of(PLMSmallHolder& holder);
};
class PLMSmallHolder : public PLMSmallSelfPart {
public:
    PLMSmallHolder();
    int forwardedCount() const;
    int countTwice() const;
private:
    int m_count = 0;
    std::shared_ptr<int> m_self;
    PLMStockOwner m_stock;
    PLMHookedOwner m_hooked;
    PLMHostedOwner m_hosted;
    PLMCallbackOwner m_callback;
    PLMSmallHeaderView m_header;
};
)";

// The parts the holder answers itself (of() is the upcast) and those an object it owns answers.
const char* const PartsSource = R"(#include "app/small/PLMSmallHolder.h"
PLM_PROJECT_PART_OF(PLMSmallSelfPart)
PLM_PROJECT_PART_OWNED(PLMSmallPart, small)
)";

// Where the fill goes (%1), starting on the source's line 9: in the Hooks the holder gives its owner, unless the
// case names another place.
const char* const InHooks = "    : m_hooked {PLMHookedOwner::Hooks {\n        .answer = %1}}\n{\n}\n";
const char* const InAnotherStructOfFunctions = "    : m_hosted {PLMHostedOwner::Host {\n        .reply = %1}}\n{\n}\n";
const char* const AsAConstructorArgument = "    : m_callback {1,\n        %1}\n{\n}\n";
const char* const ThroughASetter = "{\n    m_callback.setAnswer(%1);\n}\n";
const char* const ThroughLocalAliases
    = "{   auto& hooks = m_hooked.hooks(); auto& stock = m_stock;\n    hooks.answer = %1;\n}\n";
const char* const AsAViewsAction = "{\n    m_header.setAnswer(%1);\n}\n";

struct HookFill {
    const char* name;
    const char* fill;
    const char* kind; // as the listing names it; none: not a fill the check reads
    bool fails;
    const char* place = InHooks;
    const char* hook = "answer";
};

class HookCheckReadsAFill : public TemporaryFolderTest, public ::testing::WithParamInterface<HookFill> { };

TEST_P(HookCheckReadsAFill, AndFailsOnlyOnARoundTrip)
{
    REQUIRE_TOOL("python3");
    const HookFill& c = GetParam();
    ASSERT_FALSE(writeFile(QStringLiteral("app/small/PLMSmallHolder.h"), HolderHeader).isEmpty());
    ASSERT_FALSE(writeFile(QStringLiteral("app/ports/PLMSmallParts.cpp"), PartsSource).isEmpty());
    const QByteArray source = QByteArray("#include \"app/small/PLMSmallHolder.h\"\n"
                                         "int PLMSmallHolder::forwardedCount() const { return m_stock.count(); }\n"
                                         "int PLMSmallHolder::countTwice() const\n{\n    const int once = m_count;\n"
                                         "    return once + m_count;\n}\n"
                                         "PLMSmallHolder::PLMSmallHolder()\n")
        + QString::fromUtf8(c.place).arg(QString::fromUtf8(c.fill)).toUtf8();
    ASSERT_FALSE(writeFile(QStringLiteral("app/small/PLMSmallHolder.cpp"), source).isEmpty());

    const HookRun run = runHookCheck({QStringLiteral("--root"), folder(), QStringLiteral("--list")});
    const std::string output = run.output.toStdString();
    EXPECT_EQ(run.exitCode, c.fails ? 1 : 0) << output;
    if (c.kind)
        EXPECT_TRUE(run.output.contains(QStringLiteral("app/small/PLMSmallHolder.cpp:10: PLMSmallHolder::%1: %2")
                                            .arg(QLatin1String(c.hook), QLatin1String(c.kind))))
            << output;
    else
        EXPECT_FALSE(run.output.contains(QStringLiteral("PLMSmallHolder.cpp:10:"))) << output;
    if (c.fails)
        EXPECT_TRUE(run.output.contains(
            QStringLiteral("PLMSmallHolder.cpp:10: PLMSmallHolder::%1 goes round").arg(QLatin1String(c.hook))))
            << output;
}

INSTANTIATE_TEST_SUITE_P(Fills, HookCheckReadsAFill,
    ::testing::Values(HookFill {"OwnField", "[this] { return m_count; }", "own state", false},
        HookFill {"StraightToAnotherOwner", "[this] { return m_stock.count(); }", "round trip (m_stock.count)", true},
        HookFill {"ThroughAForwarder", "[this] { return forwardedCount(); }",
            "round trip (forwardedCount() -> m_stock)", true},
        HookFill {"OwnWork", "[this] { return countTwice(); }", "own work (countTwice)", false},
        HookFill {"Lifetime", "[weak = std::weak_ptr<int>(m_self)] { return weak.lock() ? 1 : 0; }", "lifetime", false},
        HookFill {"OwnerNamedNotCalled", "[this] { return int(sizeof(m_stock)); }", "own state", false},
        HookFill {"ThroughLocalAliases", "[&stock] { return stock.count(); }", "round trip (m_stock.count)", true,
            ThroughLocalAliases},
        HookFill {"ThroughACapturedAlias", "[&stock = m_stock] { return stock.count(); }", "round trip (m_stock.count)",
            true},
        HookFill {"ThroughAPartTheHolderHandsOut", "[this] { return PLMSmallPart::of(*this).count(); }",
            "round trip (PLMSmallPart::of(*this).count)", true},
        HookFill {"ThroughAPartThatIsTheHolder", "[this] { return PLMSmallSelfPart::of(*this).countTwice(); }",
            "own work (countTwice)", false},
        HookFill {"StdBindOfAForwarder", "std::bind(&PLMSmallHolder::forwardedCount, this)",
            "round trip (forwardedCount() -> m_stock)", true},
        HookFill {"StdBindOnAnOwner", "std::bind(&PLMStockOwner::count, &m_stock)", "round trip (m_stock.count)", true},
        HookFill {"InAnotherStructOfFunctions", "[this] { return m_stock.count(); }", "round trip (m_stock.count)",
            true, InAnotherStructOfFunctions, "reply"},
        HookFill {"AsAConstructorArgument", "[this] { return forwardedCount(); }",
            "round trip (forwardedCount() -> m_stock)", true, AsAConstructorArgument},
        HookFill {
            "ThroughASetter", "[this] { return m_stock.count(); }", "round trip (m_stock.count)", true, ThroughASetter},
        HookFill {"ASetterOwnWork", "[this] { return countTwice(); }", "own work (countTwice)", false, ThroughASetter},
        HookFill {"AsAViewsAction", "[this] { return m_stock.count(); }", nullptr, false, AsAViewsAction}),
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
