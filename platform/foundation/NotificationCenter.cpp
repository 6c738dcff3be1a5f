#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace platform {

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
    if (name.isEmpty())
        m_anyName.push_back(observation);
    else
        m_byName[name].push_back(observation);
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
            eraseFrom(*bucket);
            if (bucket->empty())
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
    // The matching observations are fixed when the post starts: later registrations wait for the next post,
    // and removals are seen through the observation's flag.
    std::vector<std::shared_ptr<Observation>> matching;
    const auto matches
        = [&](const std::shared_ptr<Observation>& o) { return !o->object || o->object == notification.object; };
    const auto named = m_byName.constFind(notification.name);
    if (!notification.name.isEmpty() && named != m_byName.constEnd()) {
        // Both lists are in registration order (rising ids): merge them.
        const auto& a = *named;
        const auto& b = m_anyName;
        matching.reserve(a.size() + b.size());
        auto i = a.begin();
        auto j = b.begin();
        while (i != a.end() || j != b.end()) {
            const bool takeA = j == b.end() || (i != a.end() && (*i)->id < (*j)->id);
            const auto& next = takeA ? *i++ : *j++;
            if (matches(next))
                matching.push_back(next);
        }
    } else {
        for (const auto& o : m_anyName) {
            if (matches(o))
                matching.push_back(o);
        }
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
