#pragma once

#include "platform/PlatformExport.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A named announcement: its name, the object that sent it (compared by address only) and details.
struct Notification {
    QString name;
    const void* object = nullptr;
    QVariantMap userInfo;
};

// Identifies one observation; 0 is never handed out.
using ObserverId = quint64;

// Named notifications delivered synchronously, on the posting (main) thread, to the matching observers in
// the order they registered. An observation names the notification (empty: every name) and the sender
// (nullptr: any sender); the optional owner key lets an object remove all of its observations at once.
//
// Delivery is safe against changes made by the observers themselves: an observation removed during a post
// is not called afterwards, one added during a post is first called by the next post, and posts may nest.
//
// Observers live on the main thread and the lists are not locked: a post made on any other thread (a text
// read ahead on a loader thread announcing its own edits and comments) reaches no observer. Work that must
// be heard goes back to the main thread and posts there.
class PLM_PLATFORM_EXPORT NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // The center the whole program shares. It lives until the process ends, so that observers torn down
    // during static destruction can still remove themselves.
    static NotificationCenter& defaultCenter();

    ObserverId addObserver(const void* observer, const QString& name, const void* object, Handler handler);
    ObserverId addObserver(const QString& name, const void* object, Handler handler)
    {
        return addObserver(nullptr, name, object, std::move(handler));
    }

    void removeObserver(ObserverId id);
    // Every observation registered with this owner key.
    void removeObserver(const void* observer);
    // The owner's observations of the name (empty: of any name) from the sender (nullptr: from any sender).
    void removeObserver(const void* observer, const QString& name, const void* object);

    void post(const Notification& notification);
    void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {})
    {
        post(Notification {name, object, userInfo});
    }

    bool hasObservers(const QString& name) const;

private:
    struct Observation;
    void unregister(const std::shared_ptr<Observation>& observation);

    ObserverId m_lastId = 0;
    QHash<ObserverId, std::shared_ptr<Observation>> m_byId;
    // Observations of one name: those of any sender, and those of each sender (a joined draft observes
    // thousands of texts under one name; a post reads only its sender's list). Each list in registration order.
    struct NameBucket {
        std::vector<std::shared_ptr<Observation>> anySender;
        QHash<const void*, std::vector<std::shared_ptr<Observation>>> bySender;
    };
    QHash<QString, NameBucket> m_byName;
    std::vector<std::shared_ptr<Observation>> m_anyName;
    QHash<const void*, std::vector<ObserverId>> m_byOwner;
};

// Holds one observation and removes it when destroyed (or reset); movable, not copyable.
class PLM_PLATFORM_EXPORT ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(NotificationCenter& center, ObserverId id)
        : m_center(&center)
        , m_id(id)
    {
    }
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }

    void reset();
    ObserverId id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }

private:
    NotificationCenter* m_center = nullptr;
    ObserverId m_id = 0;
};

// Registers with the center and answers the token that owns the observation.
PLM_PLATFORM_EXPORT ObserverToken observe(
    NotificationCenter& center, const QString& name, const void* object, NotificationCenter::Handler handler);
inline ObserverToken observe(const QString& name, const void* object, NotificationCenter::Handler handler)
{
    return observe(NotificationCenter::defaultCenter(), name, object, std::move(handler));
}

} // namespace platform
