#pragma once

// Fakes of the services the binder calls, recording what they were asked.

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMBinderCollectionsPort.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMBinderOutlineViewPort.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMKeywordLookup.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <QHash>
#include <QStringList>
#include <map>

class FakeKeywords : public PLMKeywordLookup {
public:
    std::map<qint64, PLMKeywordInfo> keywords;
    std::optional<PLMKeywordInfo> keywordWithID(qint64 keywordID) const override
    {
        // Looking up with find keeps the method const, and an unknown ID comes back as nullopt
        // without an empty entry being added to the map.
        const auto it = keywords.find(keywordID);
        if (it == keywords.end())
            return std::nullopt;
        return it->second;
    }
};

class FakeProjectDocument : public PLMBinderProjectPort, public PLMBinderMetadataPort {
public:
    // Grouping by event is off because tests call undo() straight after an edit, with no turn of
    // an event loop in between.
    FakeProjectDocument() { undo.setGroupsByEvent(false); }

    // Observers and posts are matched by this address. Take it from notificationObject() rather
    // than from a pointer to the metadata port: with two base classes, the second one may lie at
    // another address inside the object.
    const void* notificationObject() const override { return this; }
    // Clearing hasUndoManager makes the project look like one without undo, while the undo member
    // itself and whatever it holds stay in place.
    platform::UndoManager* undoManager() override { return hasUndoManager ? &undo : nullptr; }
    void setHasChanges(bool changes) override
    {
        hasChanges = changes;
        // Counts a call even when the value stays the same, so a redundant call can be told from
        // none; hasChanges keeps just the last value.
        ++hasChangesCalls;
    }
    QVariant UIStateForKey(const QString& key) const override { return uiStates.value(key); }
    void setUIElementState_forKey(const QVariant& value, const QString& key) override
    {
        // An invalid variant clears the state. The key then disappears from uiStates, and reading
        // it gives an invalid variant again, as for a key that was never set.
        if (value.isValid())
            uiStates.insert(key, value);
        else
            uiStates.remove(key);
    }
    // Repeated requests for one UUID are logged each time, so the list shows how often and in
    // which order folders were asked for.
    void createDocumentContainerForUUIDIfNecessary(const QString& uuid) override { createdFolders.append(uuid); }
    QString titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument& item) const override
    {
        // Without an entry in placeholders for the item's ID, its own title is returned, even an
        // empty one. A test that expects a placeholder has to register it under the item's unique
        // ID first.
        return placeholders.value(item.uniqueID(), item.title());
    }
    QStringList binderExpandedDocumentIdentifiers() const override { return expandedIdentifiers; }
    void saveDocument() override { ++saves; }

    qint64 defaultLabelTag() const override { return defaultLabel; }
    qint64 defaultStatusTag() const override { return defaultStatus; }
    std::shared_ptr<PLMBinderDocument> templateBinderDocumentsFolder() const override { return templateFolder; }
    QVariantList customMetaDataList() const override { return customMetaData; }
    QString stringForCustomMetaDataIdentifier_binderDocument(
        const QString& identifier, const PLMBinderDocument& item) const override
    {
        // The identifier is used directly as the item's key. customMetaData is not consulted, so a
        // value is found even when the field is not in that list.
        return item.stringForCustomMetaDataKey(identifier);
    }
    // Returns a reference to the member, so keywords a test adds later are seen by a caller that
    // kept it; it must not outlive this object.
    const PLMKeywordLookup& keywordLookup() const override { return keywordTree; }

    platform::UndoManager undo;
    bool hasUndoManager = true;
    bool hasChanges = false;
    int hasChangesCalls = 0;
    QVariantMap uiStates;
    QStringList createdFolders;
    QHash<QString, QString> placeholders;
    QStringList expandedIdentifiers;
    int saves = 0;
    qint64 defaultLabel = -1;
    qint64 defaultStatus = -1;
    std::shared_ptr<PLMBinderDocument> templateFolder;
    QVariantList customMetaData;
    FakeKeywords keywordTree;
};

// Records every binder notification whose object is the given project document.
class NotificationRecorder {
public:
    struct Entry {
        QString name;
        QVariantMap userInfo;
        // "removed(Chapter)", "inserted(top)", "removed" for one without user info.
        QString summary() const;
    };

    explicit NotificationRecorder(const void* document);
    QStringList summaries() const;
    void clear() { entries.clear(); }

    std::vector<Entry> entries;

private:
    // The tokens are declared after entries and so are destroyed before the vector that the
    // callbacks append to. Keep this order.
    platform::ObserverToken m_inserted;
    platform::ObserverToken m_removed;
};

inline QString NotificationRecorder::Entry::summary() const
{
    // Anything that isn't an insertion counts as a removal, which holds because the recorder
    // observes just these two names. Observing a third would make it show up as "removed".
    const QString kind
        = name.contains(QStringLiteral("Inserted")) ? QStringLiteral("inserted") : QStringLiteral("removed");
    if (userInfo.isEmpty())
        return kind;
    // A missing parent, or a value of another type, gives a null pointer and prints as "?". So
    // "removed(?)" means user info without a usable parent, while plain "removed" means there was
    // no user info at all.
    const auto parent = userInfo.value(QStringLiteral("PLMParent")).value<PLMBinderDocumentPointer>();
    return kind + u'(' + (parent ? parent->title() : QStringLiteral("?")) + u')';
}

inline NotificationRecorder::NotificationRecorder(const void* document)
{
    // The callback holds this recorder's address. A recorder must therefore stay where it was
    // constructed; a copy or a moved one would not receive the entries, which would still go to
    // the first object.
    const auto record = [this](const platform::Notification& n) { entries.push_back({n.name, n.userInfo}); };
    m_inserted = platform::observe(QStringLiteral("PLMBinderDocumentsWereInsertedNotification"), document, record);
    m_removed = platform::observe(QStringLiteral("PLMBinderDocumentsWereRemovedNotification"), document, record);
}

inline QStringList NotificationRecorder::summaries() const
{
    QStringList list;
    for (const Entry& entry : entries)
        list.append(entry.summary());
    return list;
}

// Item helpers.
inline PLMBinderDocumentPointer makeItem(const QString& title, qint64 type = PLMBinderDocument::TextType)
{
    // The type chooses the factory before it is set: FolderType and the root type codes go through
    // init(), any other through initLeaf(). Setting the type afterwards would not repeat that
    // choice.
    auto item = type == PLMBinderDocument::FolderType || PLMBinderDocument::isRootTypeCode(type)
        ? PLMBinderDocument::init()
        : PLMBinderDocument::initLeaf();
    item->setType(type);
    item->setTitle(title);
    return item;
}

inline QStringList titlesOf(const PLMBinderDocumentList& items)
{
    QStringList titles;
    // A null item gets a marker instead of being skipped, so the positions in the list still match
    // those of the items.
    for (const auto& item : items)
        titles.append(item ? item->title() : QStringLiteral("<null>"));
    return titles;
}

inline QStringList childTitles(const PLMBinderDocument& item)
{
    return titlesOf(item.binderChildren());
}

class FakeOutlineView : public PLMBinderOutlineViewPort {
public:
    void reloadData() override { ++reloads; }
    void reloadDataPreservingSelection() override { ++reloadsPreservingSelection; }
    // Items add up over calls and are not made unique: reloading b twice leaves b in the list
    // twice.
    void reloadItems(const QList<std::shared_ptr<PLMBinderDocument>>& items) override { reloadedItems.append(items); }
    void setNeedsDisplay() override { ++redraws; }
    QList<std::shared_ptr<PLMBinderDocument>> selectedItems() const override { return selection; }
    // Replaces the whole selection, and selectedItems() reads the same member, so the binder sees
    // its own selection again.
    void selectItems(const QList<std::shared_ptr<PLMBinderDocument>>& items) override { selection = items; }
    // The item must not be null. Its ID goes into the list that expandedState() returns and that
    // restoreExpandedStateWithArray() replaces as a whole.
    void expandItem(const std::shared_ptr<PLMBinderDocument>& item) override { expanded.append(item->uniqueID()); }
    QStringList expandedState() const override { return expanded; }
    void restoreExpandedStateWithArray(const QStringList& state) override { expanded = state; }
    void sizeLastColumnToFit() override { }
    void setHidesScrollers(bool) override { }

    int reloads = 0;
    int reloadsPreservingSelection = 0;
    int redraws = 0;
    QList<std::shared_ptr<PLMBinderDocument>> reloadedItems;
    QList<std::shared_ptr<PLMBinderDocument>> selection;
    QStringList expanded;
};

class FakeEditorPane : public PLMEditorPanePort {
public:
    // Sets what is shown but leaves current alone; a test that needs a current document assigns it
    // separately.
    void setBinderDocuments(const QList<std::shared_ptr<PLMBinderDocument>>& items) override { shown = items; }
    // Nothing here sets this back to false, so a test that checks focus twice has to reset it.
    void makeCurrentViewFirstResponder() override { focused = true; }
    std::shared_ptr<PLMBinderDocument> currentBinderDocument() const override { return current; }
    bool dockedQuickRefPaneHasFirstResponder() const override { return copyholderHasFocus; }
    std::shared_ptr<PLMBinderDocument> dockedQuickReferenceBinderDocument() const override { return copyholderItem; }
    // The rest of the pane as the binder never asks it.
    PLMBinderDocumentList binderDocuments() const override { return shown; }
    bool lockedInPlace() const override { return false; }
    unsigned editorViewMode() const override { return 0; }
    JXBaseTextView* firstTextView() const override { return nullptr; }
    void openDockedQuickReferenceBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        // Opening an item in the copyholder does not give it the focus; copyholderHasFocus stays
        // as the test left it.
        copyholderItem = item;
    }
    const void* paneIdentity() const override { return this; }
    QList<std::shared_ptr<PLMBinderDocument>> shown;
    bool focused = false;
    std::shared_ptr<PLMBinderDocument> current;
    bool copyholderHasFocus = false;
    std::shared_ptr<PLMBinderDocument> copyholderItem;
};

class FakeMainWindow : public PLMBinderWindowPort {
public:
    void endEditing() override { ++endEditingCalls; }
    void setIgnoreSelectionChanges(bool) override { }
    void revealBinderDocumentsInBinder(const QList<std::shared_ptr<PLMBinderDocument>>& items) override
    {
        revealed = items;
    }
    std::shared_ptr<PLMBinderDocument> defaultTemplateBinderDocumentForCurrentSelection() override
    {
        return selectionTemplate;
    }
    // Copies the items as the unique-copy command does: new identities throughout.
    QList<std::shared_ptr<PLMBinderDocument>>
    uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, bool, bool, bool) override
    {
        QList<std::shared_ptr<PLMBinderDocument>> copies;
        for (const auto& item : items) {
            auto copy = item->copyItem();
            // The counter runs on across calls, so identifiers given by one window don't repeat.
            // It is padded to twelve decimal digits: the first copy ends in 000000000001, the
            // tenth in 000000000010. Tests can thus foresee each identifier.
            copy->setUniqueID(QStringLiteral("00000000-0000-0000-0000-%1").arg(++copiesMade, 12, 10, QLatin1Char('0')));
            copies.append(copy);
        }
        return copies;
    }
    // The pane is a member of the window, so the pointer is never null and is valid as long as the
    // window is.
    PLMEditorPanePort* currentDocumentViewController() override { return &editor; }
    void deleteSelectedItems() override { ++deletions; }
    void addNewDefaultItem() override { ++newItems; }
    bool isBinderVisible() const override { return binderVisible; }

    int endEditingCalls = 0;
    int copiesMade = 0;
    int deletions = 0;
    int newItems = 0;
    bool binderVisible = true;
    QList<std::shared_ptr<PLMBinderDocument>> revealed;
    std::shared_ptr<PLMBinderDocument> selectionTemplate;
    FakeEditorPane editor;
};

class FakeCollectionsController : public PLMBinderCollectionsPort {
public:
    // Null until a test assigns mainEditor, which stands for a main editor with nothing to
    // represent.
    std::shared_ptr<PLMBinderDocument> mainEditorBinderDocumentRepresentation() const override { return mainEditor; }
    std::shared_ptr<PLMBinderDocument> supportingEditorBinderDocumentRepresentation() const override
    {
        return supportingEditor;
    }
    void updateHoistedBinderDocumentInBinderHeader() override { ++headerTitleUpdates; }
    void updateHeaderViewVisible() override { ++headerVisibilityUpdates; }

    std::shared_ptr<PLMBinderDocument> mainEditor;
    std::shared_ptr<PLMBinderDocument> supportingEditor;
    int headerTitleUpdates = 0;
    int headerVisibilityUpdates = 0;
};
