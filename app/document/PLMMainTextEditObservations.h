#pragma once

#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextStorage.h"

#include <QSet>
#include <QString>
#include <functional>
#include <unordered_map>
#include <utility>

// Posted by the project (object: its notificationObject()) from inside an edit of an item's open main text,
// once the item is marked changed; "BinderDocument" (PLMBinderDocumentKey) names the item. Whoever edited
// the text through another text (a joined text) learns here which items that edit reached.
inline const QString PLMMainTextOfBinderDocumentWasEditedNotification
    = QStringLiteral("PLMMainTextOfBinderDocumentWasEditedNotification");

// The project's watch over its open main texts: each text tells of its own edits (its processed-edit
// notification), so the item is known from the text that changed rather than worked out by whoever made
// the edit. One observation per item; observing an item again replaces its observation.
class PLMMainTextEditObservations {
public:
    using EditHandler = std::function<void(const void* storage)>;

    PLMMainTextEditObservations() = default;
    ~PLMMainTextEditObservations() { platform::cancelPreviousPerformRequests(this); }
    PLMMainTextEditObservations(const PLMMainTextEditObservations&) = delete;
    PLMMainTextEditObservations& operator=(const PLMMainTextEditObservations&) = delete;

    // storage is the address the text posts its notifications from (its platform::TextStorage). Only the
    // text's own list of observers is read when it posts: thousands of open texts cost an edit nothing.
    void observe(const QString& uuid, const void* storage, EditHandler edited)
    {
        m_observations[uuid] = platform::observe(platform::TextStorageDidProcessEditingNotification, storage,
            [edited = std::move(edited)](const platform::Notification& notification) { edited(notification.object); });
    }
    void forget(const QString& uuid) { m_observations.erase(uuid); }
    void forgetAll() { m_observations.clear(); }
    bool isObserving(const QString& uuid) const { return m_observations.count(uuid) != 0; }

    // Whoever edits an item's text and then marks the item itself (a sync, a script, another view) repeats
    // the mark the text already gave: repeated within the same pass of the event loop, while the item is
    // still unsaved, it is that mark again and adds nothing (only a second, late notification, which could
    // arrive after the last save of a close).
    class MarkingFromText {
    public:
        explicit MarkingFromText(PLMMainTextEditObservations& owner)
            : m_owner(owner)
            , m_was(std::exchange(owner.m_markingFromText, true))
        {
        }
        ~MarkingFromText() { m_owner.m_markingFromText = m_was; }
        MarkingFromText(const MarkingFromText&) = delete;
        MarkingFromText& operator=(const MarkingFromText&) = delete;

    private:
        PLMMainTextEditObservations& m_owner;
        bool m_was;
    };
    void noteMarkedByItsText(const QString& uuid)
    {
        if (m_markedThisPass.isEmpty())
            platform::performCoalesced(
                this, QStringLiteral("forgetMarksOfThisPass"), [this] { m_markedThisPass.clear(); });
        m_markedThisPass.insert(uuid);
    }
    // Whether this mark repeats the one the item's text gave in this pass; each mark of a text is repeated
    // once (a second mark is a change of its own).
    bool takeRepeatedMarkOfItsText(const QString& uuid) { return !m_markingFromText && m_markedThisPass.remove(uuid); }

private:
    std::unordered_map<QString, platform::ObserverToken> m_observations;
    QSet<QString> m_markedThisPass;
    bool m_markingFromText = false;
};
