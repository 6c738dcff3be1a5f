#pragma once

#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/TextStorage.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <utility>

// Posted by the project (object: its notificationObject()) from inside an edit of an item's open main text,
// once the item is marked changed; "BinderDocument" (PLMBinderDocumentKey) names the item. Whoever edited
// the text through another text (a joined text) learns here which items that edit reached.
inline const QString PLMMainTextOfBinderDocumentWasEditedNotification
    = QStringLiteral("PLMMainTextOfBinderDocumentWasEditedNotification");

// The project's watch over its open main texts: each text tells of its own edits (its processed-edit
// notification), so the item is known from the text that changed rather than worked out by whoever made
// the edit. One observation of every text's edits, and a table of the watched texts: a joined draft opens
// tens of thousands of texts, and an observation of each would cost hundreds of bytes apiece; an edit of a
// text that is not watched costs one look-up.
class PLMMainTextEditObservations {
public:
    using EditHandler = std::function<void(const QString& uuid, const void* storage)>;

    explicit PLMMainTextEditObservations(EditHandler edited)
        : m_edited(std::move(edited))
    {
        // Posts made on other threads (texts read ahead) reach no observer.
        m_observation = platform::observe(
            platform::TextStorageDidProcessEditingNotification, nullptr, [this](const platform::Notification& n) {
                const auto watched = m_itemOfStorage.constFind(n.object);
                if (watched == m_itemOfStorage.cend())
                    return;
                const QString uuid = watched.value(); // the handler may close the text
                m_edited(uuid, n.object);
            });
    }
    ~PLMMainTextEditObservations() { platform::cancelPreviousPerformRequests(this); }
    PLMMainTextEditObservations(const PLMMainTextEditObservations&) = delete;
    PLMMainTextEditObservations& operator=(const PLMMainTextEditObservations&) = delete;

    // storage is the address the text posts its notifications from (its platform::TextStorage). Watching an
    // item again replaces its text.
    void observe(const QString& uuid, const void* storage)
    {
        forget(uuid);
        m_storageOfItem.insert(uuid, storage);
        m_itemOfStorage.insert(storage, uuid);
    }
    void forget(const QString& uuid)
    {
        const auto watched = m_storageOfItem.find(uuid);
        if (watched == m_storageOfItem.end())
            return;
        if (const auto item = m_itemOfStorage.find(watched.value());
            item != m_itemOfStorage.end() && item.value() == uuid)
            m_itemOfStorage.erase(item);
        m_storageOfItem.erase(watched);
    }
    void forgetAll()
    {
        m_storageOfItem.clear();
        m_itemOfStorage.clear();
    }
    bool isObserving(const QString& uuid) const { return m_storageOfItem.contains(uuid); }

    // Whoever edits an item's text and then marks the item itself (a sync, a script, another view) repeats
    // the mark the text already gave: repeated within the same pass of the event loop, while the item is
    // still unsaved, it is that mark again and adds nothing (only a second, late notification, which could
    // arrive after the last save of a close).
    class MarkingFromText {
    public:
        explicit MarkingFromText(PLMMainTextEditObservations& owner)
            : m_owner(owner)
            , m_was(owner.setMarkingFromText(true))
        {
        }
        ~MarkingFromText() { m_owner.setMarkingFromText(m_was); }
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
    // Sets whether the marks now given come from an item's text; answers what it was.
    bool setMarkingFromText(bool marking) { return std::exchange(m_markingFromText, marking); }

    EditHandler m_edited;
    QHash<QString, const void*> m_storageOfItem;
    QHash<const void*, QString> m_itemOfStorage;
    QSet<QString> m_markedThisPass;
    bool m_markingFromText = false;
    // Last, so that it ends first.
    platform::ObserverToken m_observation;
};
