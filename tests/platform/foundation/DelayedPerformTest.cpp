/*
 * Checks delayed calls that the event loop runs later, keyed by a target's address, an action name
 * and an argument. Requests are scheduled and partly cancelled first; then the loop is spun and
 * the record of what ran is compared. Due calls run by due time and, for equal times, in the order
 * they were scheduled, which lets a sentinel scheduled last mark the end of the rest. A request
 * captures the test's locals by reference, so the loop must have run it or a cancel removed it
 * before the test returns.
 */
#include "platform/foundation/DelayedPerform.h"

#include <QTest>
#include <gtest/gtest.h>

namespace delayedtest {

// Spins the event loop until the sentinel request, scheduled after everything else, has run.
void runUntilAfter(double seconds)
{
    // Only the address matters, as a target that no test shares, so that a test's cancelling by
    // target cannot remove the sentinel.
    static int sentinelTarget = 0;
    bool done = false;
    // The delay must be at least as long as the longest one still waiting. With an equal delay the
    // sentinel still comes last, because it was registered last.
    platform::performAfterDelay(
        &sentinelTarget, QStringLiteral("sentinel"), QVariant(), seconds, [&done] { done = true; });
    EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 10'000));
}

} // namespace delayedtest

TEST(DelayedPerform, ZeroDelayRunsOnTheNextPassNotSynchronously)
{
    int target = 0;
    bool ran = false;
    platform::performAfterDelay(&target, QStringLiteral("run"), QVariant(), 0, [&ran] { ran = true; });
    // Even with a delay of 0 the call may not happen inside performAfterDelay; the caller finishes
    // its own work first.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(platform::hasPendingPerformRequests(&target, QStringLiteral("run")));
    EXPECT_TRUE(QTest::qWaitFor([&ran] { return ran; }, 10'000));
    // Without an action name the query covers all of the target's requests; a request that has run
    // no longer counts as pending.
    EXPECT_FALSE(platform::hasPendingPerformRequests(&target));
}

TEST(DelayedPerform, CancellingByEqualArgument)
{
    struct Case {
        const char* label;
        QVariant scheduled;
        QVariant cancelled;
        bool runs;
    };
    // Arguments are compared by value: a second map with the same entries cancels the request. A
    // null argument is a value like the others here and matches only null.
    const QVariantMap info {{QStringLiteral("BinderDocument"), QStringLiteral("A1")}};
    const Case cases[] = {
        {"null cancels null", QVariant(), QVariant(), false},
        {"equal numbers", QVariant(4), QVariant(4), false},
        {"equal user info", QVariant(info), QVariant(QVariantMap(info)), false},
        {"other number", QVariant(4), QVariant(5), true},
        {"other text", QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b")), true},
        {"null does not cancel a value", QVariant(4), QVariant(), true},
        {"a value does not cancel null", QVariant(), QVariant(4), true},
    };
    int target = 0;
    std::vector<bool> ran(std::size(cases), false);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case has its own action name, so its cancel cannot reach the requests of the other
        // cases.
        const QString action = QStringLiteral("post%1").arg(i);
        platform::performAfterDelay(&target, action, cases[i].scheduled, 0.02, [&ran, i] { ran[i] = true; });
        platform::cancelPreviousPerformRequests(&target, action, cases[i].cancelled);
        // The argument matches but the action does not, so this must cancel nothing; otherwise the
        // rows expected to run would fail.
        platform::cancelPreviousPerformRequests(&target, QStringLiteral("other"), cases[i].scheduled);
    }
    // The requests are due after 0.02 seconds; 0.05 puts the sentinel behind all of them.
    delayedtest::runUntilAfter(0.05);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(ran[i], cases[i].runs);
    }
}

TEST(DelayedPerform, CancellingByTargetAndByAction)
{
    int first = 0;
    int second = 0;
    QStringList ran;
    // The label serves as the argument too, so the two requests for action "a" on the second
    // target differ only in it.
    const auto schedule = [&ran](const void* target, const QString& action, const QString& label) {
        platform::performAfterDelay(target, action, QVariant(label), 0, [&ran, label] { ran << label; });
    };
    schedule(&first, QStringLiteral("a"), QStringLiteral("first-a"));
    schedule(&first, QStringLiteral("b"), QStringLiteral("first-b"));
    schedule(&second, QStringLiteral("a"), QStringLiteral("second-a1"));
    schedule(&second, QStringLiteral("a"), QStringLiteral("second-a2"));
    schedule(&second, QStringLiteral("b"), QStringLiteral("second-b"));
    platform::cancelPreviousPerformRequests(&first);
    // Leaving the argument out is not the same as passing a null QVariant: here both "second-a1"
    // and "second-a2" go, though neither argument is null.
    platform::cancelPreviousPerformRequests(&second, QStringLiteral("a")); // whatever the argument
    delayedtest::runUntilAfter(0);
    EXPECT_EQ(ran, QStringList({"second-b"}));
}

TEST(DelayedPerform, OrderOfDueTimeThenRegistration)
{
    int target = 0;
    QStringList ran;
    // The label doubles as the action name, which is how "first" can cancel "cancelled" by name
    // while it runs.
    const auto schedule = [&](const QString& label, double seconds, std::function<void()> extra = {}) {
        platform::performAfterDelay(&target, label, QVariant(), seconds, [&ran, label, extra] {
            ran << label;
            if (extra)
                extra();
        });
    };
    // Scheduled first but due last, so plain registration order would put it at the front of the
    // list.
    schedule(QStringLiteral("late"), 0.03);
    schedule(QStringLiteral("first"), 0,
        [&] { platform::cancelPreviousPerformRequests(&target, QStringLiteral("cancelled")); });
    schedule(QStringLiteral("cancelled"), 0); // due in the same batch, cancelled by an earlier call of it
    schedule(QStringLiteral("second"), 0);
    delayedtest::runUntilAfter(0.06);
    EXPECT_EQ(ran, QStringList({"first", "second", "late"}));
}

TEST(DelayedPerform, ACallThatReschedulesItselfLetsTheLoopRun)
{
    // An incremental job that schedules its next step with a delay of 0 must not starve other events.
    int target = 0;
    int steps = 0;
    bool otherEventSeen = false;
    std::function<void()> step = [&] {
        // Queued from within the first step and not before the job starts, so the event competes
        // with steps that are already rescheduling themselves.
        if (++steps == 1) // an event that arrives while the job runs
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { otherEventSeen = true; }, Qt::QueuedConnection);
        // The limit of 1000 ends the job if the event never gets its turn, so starvation shows as
        // a failed check and not as an endless loop.
        if (!otherEventSeen && steps < 1000)
            platform::performAfterDelay(&target, QStringLiteral("step"), QVariant(), 0, step);
    };
    platform::performAfterDelay(&target, QStringLiteral("step"), QVariant(), 0, step);
    // Waiting for the pending requests as well matters because a step left over would use these
    // locals after the test has returned.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return otherEventSeen && !platform::hasPendingPerformRequests(&target); }, 10'000));
    EXPECT_LT(steps, 1000);
}

TEST(DelayedPerform, CoalescedRequestsRunOncePerPass)
{
    int target = 0;
    int runs = 0;
    // Three requests with the same target and action before the loop runs collapse into one call.
    for (int i = 0; i < 3; ++i)
        platform::performCoalesced(&target, QStringLiteral("update"), [&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
    delayedtest::runUntilAfter(0);
    EXPECT_EQ(runs, 1);
    // Once the call has run, the next request must schedule a new one; coalescing does not outlast
    // the pass.
    platform::performCoalesced(&target, QStringLiteral("update"), [&runs] { ++runs; });
    delayedtest::runUntilAfter(0);
    EXPECT_EQ(runs, 2);
}
