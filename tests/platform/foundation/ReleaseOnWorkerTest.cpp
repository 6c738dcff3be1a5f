#include "platform/foundation/ReleaseOnWorker.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QFont>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <sched.h>

namespace {

// Notes the thread it is destroyed on.
struct Witness {
    explicit Witness(std::shared_ptr<std::atomic<QThread*>> endedOn)
        : endedOn(std::move(endedOn))
    {
    }
    Witness(Witness&& other) noexcept = default;
    ~Witness()
    {
        if (endedOn)
            endedOn->store(QThread::currentThread());
    }
    std::shared_ptr<std::atomic<QThread*>> endedOn;
};

TEST(ReleaseOnWorker, TheValueEndsOnAnotherThreadAndTheCallerKeepsNothingOfIt)
{
    auto endedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    {
        Witness witness(endedOn);
        platform::releaseOnWorker(std::move(witness));
        EXPECT_EQ(witness.endedOn, nullptr);
    }
    platform::releasingThread().waitForDone();
    ASSERT_NE(endedOn->load(), nullptr);
    EXPECT_NE(endedOn->load(), QThread::currentThread());
}

// A compiled text given away while another text still shares its contents: the other reads them whole
// after the worker let its share go, and a text given away alone is freed there.
TEST(ReleaseOnWorker, ATextGivenAwayLeavesTheTextsSharingItWhole)
{
    platform::MutableAttributedString text;
    for (int k = 0; k < 2000; ++k) {
        platform::Attributes attributes;
        attributes.insert(platform::FontAttributeName, QFont(QStringLiteral("Serif"), 10 + k % 5));
        attributes.insert(platform::ForegroundColorAttributeName, QColor(k % 255, 0, 0));
        text.append(platform::AttributedString(QStringLiteral("Paragraph %1.\n").arg(k), attributes));
    }
    const QString characters = text.string();
    const platform::AttributedString kept = text;
    platform::releaseOnWorker(platform::AttributedString(std::move(text)));
    platform::MutableAttributedString alone(QStringLiteral("Alone"));
    platform::releaseOnWorker(platform::AttributedString(std::move(alone)));
    platform::releasingThread().waitForDone();

    EXPECT_EQ(kept.string(), characters);
    platform::Range run;
    const QVariant color = kept.attribute(platform::ForegroundColorAttributeName, kept.length() - 2, &run);
    EXPECT_EQ(color.value<QColor>(), QColor(1999 % 255, 0, 0));
    EXPECT_EQ(run.max(), kept.length());
}

// The freeing thread runs at the idle priority, so that work of the usual priority takes its core whenever it
// wants it.
TEST(ReleaseOnWorker, TheValueEndsOnAThreadAtTheIdlePriority)
{
    struct PolicyWitness {
        std::shared_ptr<std::atomic<int>> policy = std::make_shared<std::atomic<int>>(-1);
        PolicyWitness() = default;
        PolicyWitness(PolicyWitness&&) noexcept = default;
        ~PolicyWitness()
        {
            if (policy)
                policy->store(::sched_getscheduler(0));
        }
    };
    PolicyWitness witness;
    const std::shared_ptr<std::atomic<int>> policy = witness.policy;
    platform::releaseOnWorker(std::move(witness));
    platform::releasingThread().waitForDone();
    EXPECT_EQ(policy->load(), SCHED_IDLE);
    EXPECT_NE(::sched_getscheduler(0), SCHED_IDLE);
}

} // namespace
