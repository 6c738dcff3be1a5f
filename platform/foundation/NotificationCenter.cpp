#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace platform {

namespace {

// Without an application object there is no other thread to tell apart.
bool isMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

} // namespace

struct NotificationCenter::Observation {
    ObserverId id = 0;
    const void* owner = nullptr;
    QString name;
    const void* object = nullptr;
    Handler handler;
    // Set when removed, so that a post already holding the observation skips it.
    bool removed = false;
};

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter()
{
    static auto* center = new NotificationCenter; // never destroyed, see the header
    return *center;
}

ObserverId NotificationCenter::addObserver(
    const void* observer, const QString& name, const void* object, Handler handler)
{
    auto observation = std::make_shared<Observation>();
    observation->id = ++m_lastId;
    observation->owner = observer;
    observation->name = name;
    observation->object = object;
    observation->handler = std::move(handler);

    m_byId.insert(observation->id, observation);
    if (name.isEmpty()) {
        m_anyName.push_back(observation);
    } else {
        NameBucket& bucket = m_byName[name];
        if (object)
            bucket.bySender[object].push_back(observation);
        else
            bucket.anySender.push_back(observation);
    }
    if (observer)
        m_byOwner[observer].push_back(observation->id);
    return observation->id;
}

void NotificationCenter::unregister(const std::shared_ptr<Observation>& observation)
{
    observation->removed = true;
    m_byId.remove(observation->id);

    // The lists are in registration order, so by rising id: a removal looks its entry up instead of scanning,
    // and removing thousands of observations newest first costs little more than their number.
    const auto eraseFrom = [&](std::vector<std::shared_ptr<Observation>>& list) {
        const auto at = std::lower_bound(list.begin(), list.end(), observation->id,
            [](const std::shared_ptr<Observation>& entry, ObserverId id) { return entry->id < id; });
        if (at != list.end() && *at == observation)
            list.erase(at);
    };
    if (observation->name.isEmpty()) {
        eraseFrom(m_anyName);
    } else {
        auto bucket = m_byName.find(observation->name);
        if (bucket != m_byName.end()) {
            if (observation->object) {
                auto sender = bucket->bySender.find(observation->object);
                if (sender != bucket->bySender.end()) {
                    eraseFrom(*sender);
                    if (sender->empty())
                        bucket->bySender.erase(sender);
                }
            } else {
                eraseFrom(bucket->anySender);
            }
            if (bucket->anySender.empty() && bucket->bySender.isEmpty())
                m_byName.erase(bucket);
        }
    }
    if (observation->owner) {
        auto owned = m_byOwner.find(observation->owner);
        if (owned != m_byOwner.end()) {
            if (const auto at = std::lower_bound(owned->begin(), owned->end(), observation->id);
                at != owned->end() && *at == observation->id)
                owned->erase(at);
            if (owned->empty())
                m_byOwner.erase(owned);
        }
    }
}

void NotificationCenter::removeObserver(ObserverId id)
{
    if (const auto observation = m_byId.value(id))
        unregister(observation);
}

void NotificationCenter::removeObserver(const void* observer)
{
    removeObserver(observer, QString(), nullptr);
}

void NotificationCenter::removeObserver(const void* observer, const QString& name, const void* object)
{
    if (!observer)
        return; // nullptr is "no owner", never a key for every unowned observation
    const std::vector<ObserverId> ids = m_byOwner.value(observer);
    for (ObserverId id : ids) {
        const auto observation = m_byId.value(id);
        if (!observation)
            continue;
        if (!name.isEmpty() && observation->name != name)
            continue;
        if (object && observation->object != object)
            continue;
        unregister(observation);
    }
}

void NotificationCenter::post(const Notification& notification)
{
    // Delivered here, an observer would run on this thread while the main thread may be changing the lists or
    // the observer's own state (see the header).
    if (!isMainThread())
        return;
    // The matching observations are fixed when the post starts: later registrations wait for the next post,
    // and removals are seen through the observation's flag. The candidate lists are each in registration
    // order (rising ids) and are merged so that delivery keeps that order.
    using List = std::vector<std::shared_ptr<Observation>>;
    const List* lists[3] = {&m_anyName, nullptr, nullptr};
    if (!notification.name.isEmpty()) {
        if (const auto named = m_byName.constFind(notification.name); named != m_byName.constEnd()) {
            lists[1] = &named->anySender;
            if (notification.object) {
                if (const auto sender = named->bySender.constFind(notification.object);
                    sender != named->bySender.constEnd())
                    lists[2] = &*sender;
            }
        }
    }
    std::size_t total = 0;
    for (const List* list : lists)
        total += list ? list->size() : 0;
    List matching;
    matching.reserve(total);
    List::const_iterator at[3];
    List::const_iterator end[3];
    for (int k = 0; k < 3; ++k) {
        static const List none;
        at[k] = lists[k] ? lists[k]->begin() : none.begin();
        end[k] = lists[k] ? lists[k]->end() : none.end();
    }
    while (true) {
        int next = -1;
        for (int k = 0; k < 3; ++k) {
            if (at[k] != end[k] && (next < 0 || (*at[k])->id < (*at[next])->id))
                next = k;
        }
        if (next < 0)
            break;
        const auto& observation = *at[next]++;
        // Observations of every name still filter by sender; the named lists already have.
        if (next != 0 || !observation->object || observation->object == notification.object)
            matching.push_back(observation);
    }

    for (const auto& observation : matching) {
        if (!observation->removed)
            observation->handler(notification);
    }
}

bool NotificationCenter::hasObservers(const QString& name) const
{
    return !m_anyName.empty() || m_byName.contains(name);
}

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : m_center(std::exchange(other.m_center, nullptr))
    , m_id(std::exchange(other.m_id, 0))
{
}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept
{
    if (this != &other) {
        reset();
        m_center = std::exchange(other.m_center, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void ObserverToken::reset()
{
    if (m_center && m_id)
        m_center->removeObserver(m_id);
    m_center = nullptr;
    m_id = 0;
}

ObserverToken observe(
    NotificationCenter& center, const QString& name, const void* object, NotificationCenter::Handler handler)
{
    return ObserverToken(center, center.addObserver(name, object, std::move(handler)));
}

} // namespace platform
