/*
 * Registers callbacks by name, sender and owner, posts notifications, and compares what was heard
 * with an expected list or count. Results are read straight after post returns, with no event loop
 * running, so delivery has to be synchronous. The observers write into locals captured by
 * reference and may therefore be called only while their test is running. Besides plain delivery,
 * the tests cover removal by id, owner and filter, registrations that change during a post, tokens
 * that end an observation with their own life, and posts from another thread.
 */
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using platform::Notification;
using platform::NotificationCenter;

namespace notificationtest {

const QString kSaved = QStringLiteral("Saved");
const QString kClosed = QStringLiteral("Closed");

} // namespace notificationtest

TEST(NotificationCenter, DeliversByNameAndSenderInRegistrationOrder)
{
    using namespace notificationtest;
    // Only the addresses of these integers matter: a sender is compared by pointer, and its value
    // is not used.
    int first = 0;
    int second = 0;
    struct Observer {
        QString label, name;
        const void* object;
    };
    // An empty name or a null object matches anything. Named and unnamed observers alternate on
    // purpose, so delivering one group after the other would break the expected order.
    const Observer observers[] = {
        {QStringLiteral("saved-any"), kSaved, nullptr},
        {QStringLiteral("all-any"), QString(), nullptr},
        {QStringLiteral("saved-first"), kSaved, &first},
        {QStringLiteral("closed-any"), kClosed, nullptr},
        {QStringLiteral("all-second"), QString(), &second},
        {QStringLiteral("saved-any-2"), kSaved, nullptr},
    };
    struct Case {
        QString name;
        const void* object;
        QStringList expected;
    };
    // In the second case, a post of kSaved from &second skips "saved-first", which wants another
    // sender, and "closed-any", which wants another name. The four others hear it in the order
    // they were added.
    const Case cases[] = {
        {kSaved, &first, {"saved-any", "all-any", "saved-first", "saved-any-2"}},
        {kSaved, &second, {"saved-any", "all-any", "all-second", "saved-any-2"}},
        {kSaved, nullptr, {"saved-any", "all-any", "saved-any-2"}}, // a sender filter needs that sender
        {kClosed, &second, {"all-any", "closed-any", "all-second"}},
        {QStringLiteral("Other"), &first, {"all-any"}},
    };

    NotificationCenter center;
    QStringList heard;
    for (const Observer& o : observers) {
        // The label is copied into the callback, while heard is shared by reference so that all
        // observers append to one list.
        center.addObserver(o.name, o.object, [&heard, label = o.label](const Notification&) { heard << label; });
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        heard.clear();
        center.post(c.name, c.object);
        EXPECT_EQ(heard, c.expected);
    }

    QVariantMap received;
    center.addObserver(QStringLiteral("Info"), nullptr, [&](const Notification& n) { received = n.userInfo; });
    center.post(QStringLiteral("Info"), nullptr, {{QStringLiteral("BinderDocument"), 7}});
    EXPECT_EQ(received.value(QStringLiteral("BinderDocument")).toInt(), 7);
}

TEST(NotificationCenter, RemovalByTokenOwnerAndFilter)
{
    using namespace notificationtest;
    NotificationCenter center;
    int owner = 0;
    int other = 0;
    int sender = 0;
    QStringList heard;
    // Builds a callback for each label. The label is copied, because the parameter is gone by the
    // time the callback runs.
    const auto record
        = [&heard](const QString& label) { return [&heard, label](const Notification&) { heard << label; }; };
    const platform::ObserverId token = center.addObserver(kSaved, nullptr, record("token"));
    center.addObserver(&owner, kSaved, nullptr, record("owner-saved"));
    center.addObserver(&owner, kSaved, &sender, record("owner-saved-sender"));
    center.addObserver(&owner, kClosed, nullptr, record("owner-closed"));
    center.addObserver(&other, kSaved, nullptr, record("other"));

    center.removeObserver(token);
    center.removeObserver(token); // twice is harmless
    center.removeObserver(nullptr); // not a key for the unowned observations
    // The filter names a sender, so it takes out "owner-saved-sender" but leaves "owner-saved",
    // which was registered for any sender. The post that follows comes from that same sender and
    // would expose either mistake.
    center.removeObserver(&owner, kSaved, &sender);
    center.post(kSaved, &sender);
    EXPECT_EQ(heard, QStringList({"owner-saved", "other"}));

    heard.clear();
    center.removeObserver(&owner);
    center.post(kSaved, &sender);
    center.post(kClosed);
    EXPECT_EQ(heard, QStringList({"other"}));
    EXPECT_TRUE(center.hasObservers(kSaved));
    // Only the owner listened for kClosed, and this centre has no unnamed observer that would
    // count for every name.
    EXPECT_FALSE(center.hasObservers(kClosed));
}

// Removals looked up by registration order: whichever order many observations go in (oldest first, newest
// first, every other one, by owner), exactly the others stay, still heard in registration order.
TEST(NotificationCenter, ManyRemovalsInAnyOrderLeaveTheOthersInOrder)
{
    using namespace notificationtest;
    constexpr int count = 300;
    struct Case {
        const char* label;
        std::function<bool(int)> removed;
        bool newestFirst;
        bool byOwner;
    };
    // Of the 300 observations these leave 100 (200 to 299), 100 (0 to 99), 150 (the odd ones) and
    // 200 (those not divisible by 3).
    const Case cases[] = {
        {"oldest first", [](int i) { return i < 200; }, false, false},
        {"newest first", [](int i) { return i >= 100; }, true, false},
        {"every other", [](int i) { return i % 2 == 0; }, false, false},
        {"by owner", [](int i) { return i % 3 == 0; }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NotificationCenter center;
        int owner = 0;
        int sender = 0;
        int other = 0;
        QList<int> heard;
        std::vector<platform::ObserverId> ids;
        for (int i = 0; i < count; ++i) {
            // Unnamed observations and named ones of any sender and of this sender mixed, as the lists a
            // post merges; the observations of another sender are never heard.
            const QString name = i % 5 == 0 ? QString() : kSaved;
            // Only the observations due to go get the owner, so one call can remove them all. A
            // null key leaves an observation unowned.
            const void* key = c.byOwner && c.removed(i) ? &owner : nullptr;
            const void* object = i % 7 == 1 ? nullptr : &sender;
            ids.push_back(center.addObserver(key, name, object, [&heard, i](const Notification&) { heard << i; }));
            // No index is -1, so a delivery to the wrong sender's observer stands out in the list.
            center.addObserver(kSaved, &other, [&heard](const Notification&) { heard << -1; });
        }
        if (c.byOwner) {
            center.removeObserver(&owner);
        } else {
            for (int k = 0; k < count; ++k) {
                // With newestFirst, k = 0 gives i = 299 and the removals run down to 100.
                // Otherwise i is k and they run upwards.
                const int i = c.newestFirst ? count - 1 - k : k;
                if (c.removed(i))
                    center.removeObserver(ids[size_t(i)]);
            }
        }
        QList<int> expected;
        for (int i = 0; i < count; ++i) {
            if (!c.removed(i))
                expected << i;
        }
        center.post(kSaved, &sender);
        EXPECT_EQ(heard, expected);
    }
}

TEST(NotificationCenter, ObserversChangingRegistrationsDuringPost)
{
    using namespace notificationtest;
    NotificationCenter center;
    QStringList heard;
    // The ids are known only once addObserver has returned, so the callbacks capture these
    // variables by reference and read them when called.
    platform::ObserverId self = 0;
    platform::ObserverId victim = 0;
    bool added = false;
    bool nested = false;

    self = center.addObserver(kSaved, nullptr, [&](const Notification&) {
        heard << "self";
        // The callback is still running here, so its captures have to stay alive until it returns,
        // even though the observation is gone.
        center.removeObserver(self); // removes itself while being called
    });
    center.addObserver(kSaved, nullptr, [&](const Notification&) {
        heard << "remover";
        // In the first post this comes before the victim's turn, so the victim must be skipped. In
        // the second post the id is already gone, and the call must do nothing.
        center.removeObserver(victim);
        if (!added) {
            added = true;
            center.addObserver(kSaved, nullptr, [&](const Notification&) { heard << "late"; });
        }
    });
    victim = center.addObserver(kSaved, nullptr, [&](const Notification&) { heard << "victim"; });
    center.addObserver(QString(), nullptr, [&](const Notification& n) {
        heard << "all:" + n.name;
        // The flag limits the inner post to the first round, which is why the second list has no
        // "all:Closed".
        if (!nested && n.name == kSaved) {
            nested = true;
            center.post(kClosed); // a post inside a post
        }
    });
    center.addObserver(kSaved, nullptr, [&](const Notification&) { heard << "last"; });

    center.post(kSaved);
    // "late" was added during this post and has to wait for the next one. "all:Closed" stands
    // before "last" because the inner post finishes before the outer one goes on.
    EXPECT_EQ(heard, QStringList({"self", "remover", "all:Saved", "all:Closed", "last"}));

    heard.clear();
    center.post(kSaved);
    EXPECT_EQ(heard, QStringList({"remover", "all:Saved", "last", "late"}));
}

TEST(NotificationCenter, ObserverTokenRemovesWhenDestroyed)
{
    using namespace notificationtest;
    // Declared before the tokens, the centre outlives them, so a token being destroyed still has a
    // centre to remove its observation from.
    NotificationCenter center;
    int calls = 0;
    {
        platform::ObserverToken outer;
        {
            platform::ObserverToken token
                = platform::observe(center, kSaved, nullptr, [&](const Notification&) { ++calls; });
            center.post(kSaved);
            // The moved-from token dies at the end of this inner block and must not take the
            // observation with it. The post after the block proves this by raising the count to 2.
            outer = std::move(token); // the observation moves with the token
        }
        center.post(kSaved);
        EXPECT_EQ(calls, 2);
    }
    center.post(kSaved);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(center.hasObservers(kSaved));
}

TEST(NotificationCenter, ObserversRunOnTheMainThreadOnly)
{
    using namespace notificationtest;
    ASSERT_TRUE(QCoreApplication::instance());
    NotificationCenter center;
    std::vector<QThread*> threads;
    // Without a name or sender filter, this observer would record any of the worker's three posts
    // that got through.
    center.addObserver(QString(), nullptr, [&](const Notification&) { threads.push_back(QThread::currentThread()); });
    int sender = 0;
    // Posts from other threads (with and without a sender, named or not) reach nobody, and do not stop the
    // main thread's posts from being heard.
    std::thread worker([&] {
        center.post(kSaved, &sender);
        center.post(kClosed);
        center.post(QString());
    });
    // Joining first means that the worker has finished before the list is read, so an empty list
    // is a real result.
    worker.join();
    EXPECT_TRUE(threads.empty());
    center.post(kSaved, &sender);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.front(), QCoreApplication::instance()->thread());
}
