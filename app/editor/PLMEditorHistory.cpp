// The editor pane's navigation history: one entry per item set or collection shown (a set that differs from
// the current one by a single item replacing it), at most a hundred entries; going back and forward through
// them with the lock lifted for the while; the menus of the header's arrows; and keeping the entries valid
// when items or collections go away.

#include "app/editor/PLMEditorHistory.h"
#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMHeaderView.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/metadata/PLMApplicationImages.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/ControlText.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QMenu>
#include <QPixmap>
#include <QSet>
#include <algorithm>

namespace plmpanehistory {

// An entry holds either this key or the collection key. Code that tells the two kinds apart tests
// whether the key is present, because a missing key would read as an empty list.
const QString binderDocUUIDsKey = QStringLiteral("BinderDocUUIDs");
const QString collectionUUIDKey = QStringLiteral("CollectionUUID");
const QString viewModeKey = QStringLiteral("ViewMode");
const QString aggregateSelectionKey = QStringLiteral("AggregateSelection");

// Duplicates are not counted and an empty items list gives true, so the caller compares the sizes
// as well.
bool containsAll(const QStringList& list, const QStringList& items)
{
    return std::all_of(items.cbegin(), items.cend(), [&list](const QString& item) { return list.contains(item); });
}

// The index after entries were dropped: none for an empty list, else at most the last entry, where a negative
// index (compared as an unsigned number) also becomes the last entry.
int clampedIndex(int index, qsizetype count)
{
    // Zero has to be caught first: count - 1 would be -1, which as an unsigned number is no upper
    // limit at all.
    if (count == 0)
        return -1;
    // With three entries, index 1 stays 1, index 5 becomes 2, and -1 turns into a huge unsigned
    // number and so also becomes 2.
    return int(std::min<quint64>(quint64(qint64(index)), quint64(count - 1)));
}

// Restores the pane's lock in place when a navigation ends, whichever way it ends.
class LockLift {
public:
    // The guard keeps a reference to the flag, so the flag must outlive it. The old value is
    // copied in the initializer list, before the body clears the flag.
    explicit LockLift(bool& locked)
        : m_locked(locked)
        , m_was(locked)
    {
        m_locked = false;
    }
    ~LockLift() { m_locked = m_was; }
    // A copy would write the old value back a second time, at the end of its own lifetime.
    LockLift(const LockLift&) = delete;
    LockLift& operator=(const LockLift&) = delete;

private:
    bool& m_locked;
    bool m_was;
};

} // namespace plmpanehistory

// The hooks are called without a test for empty ones, so the pane has to fill in those that its
// use of the history reaches.
PLMEditorHistory::PLMEditorHistory(PLMEditorSubviewOwner& pane, Hooks hooks)
    : m_pane(pane)
    , m_hooks(std::move(hooks))
{
}

QString PLMEditorHistory::collectionIdentifierForItem(const PLMBinderDocumentPointer& item)
{
    // A null item, an item of another type and a representation without a collection all give an
    // empty identifier, which the callers take to mean an ordinary item.
    if (!item || item->type() != PLMBinderDocument::EditorRepresentationType || !item->representedCollection())
        return {};
    return item->representedCollection()->uniqueIdentifier();
}

// --- Recording

void PLMEditorHistory::recordInNavigationHistory(const PLMBinderDocumentList& items)
{
    using namespace plmpanehistory;
    // Anything below -1 becomes -1, so that the increment after the append lands on 0 in an empty
    // history. The clean-up that follows moves -1 to the last entry if there are entries left.
    m_currentDocHistoryIndex = std::max(m_currentDocHistoryIndex, -1);
    cleanUpNavigationHistoryIfNecessary();

    const QStringList uuids = PLMBinderController::uniqueIDsForBinderDocuments(items);
    // Only a set of exactly one item can be recorded as a collection; a representation among
    // several items is recorded by its UUID like the others.
    const QString collection = items.size() == 1 ? collectionIdentifierForItem(items.first()) : QString();
    // Evaluated anew at each use, since the steps between the uses change both the list and the
    // index.
    const auto hasCurrent
        = [this] { return m_currentDocHistoryIndex >= 0 && m_currentDocHistoryIndex < m_navigationHistory.size(); };
    if (hasCurrent()) {
        const QVariantMap current = m_navigationHistory.at(m_currentDocHistoryIndex).toMap();
        // Showing the current entry again adds nothing. The lists must match in order too. The
        // test for the key keeps an empty set from matching a collection entry, and the test for
        // an empty identifier keeps an ordinary item from matching an entry that has no
        // collection.
        if ((current.contains(binderDocUUIDsKey) && current.value(binderDocUUIDsKey).toStringList() == uuids)
            || (!collection.isEmpty() && current.value(collectionUUIDKey).toString() == collection)) {
            m_pane.headerView()->updateNavigationArrows();
            m_inNavigation = false;
            return;
        }
    }

    // Recording from the middle discards the entries ahead: at index 1 of four entries, 2 and 3 go
    // and the new entry becomes 2. This has to come before the replacement below, which relies on
    // the current entry being the last.
    if (m_currentDocHistoryIndex >= 0 && m_currentDocHistoryIndex < m_navigationHistory.size() - 1)
        m_navigationHistory.erase(
            m_navigationHistory.begin() + m_currentDocHistoryIndex + 1, m_navigationHistory.end());

    if (hasCurrent()) {
        const QStringList current
            = m_navigationHistory.at(m_currentDocHistoryIndex).toMap().value(binderDocUUIDsKey).toStringList();
        // A set grown or shrunk by one item replaces its entry, so that extending a selection item by item
        // does not fill the history.
        const bool oneMore = current.size() == uuids.size() + 1 && containsAll(current, uuids);
        // Going from {A, B} to {A, B, C} replaces the entry, while going from {A, B} to {A, C}
        // keeps the size and adds one. A collection entry reads as an empty list here and is never
        // replaced.
        const bool oneFewer = uuids.size() == current.size() + 1 && containsAll(uuids, current);
        if (!current.isEmpty() && (oneMore || oneFewer)) {
            m_navigationHistory.removeLast();
            --m_currentDocHistoryIndex;
        }
    }

    // A collection is stored by its own identifier and not by the UUID of the item representing
    // it, so loading has to ask for a representation again.
    QVariantMap entry;
    if (!collection.isEmpty())
        entry.insert(collectionUUIDKey, collection);
    else
        entry.insert(binderDocUUIDsKey, uuids);
    entry.insert(viewModeKey, m_pane.editorViewMode());
    m_navigationHistory.append(entry);
    // The current entry was the last or there was none, so after this the index points at the
    // entry just appended.
    ++m_currentDocHistoryIndex;

    // With 101 entries the oldest one goes and the index moves from 100 to 99, still on the new
    // entry. More than one can go at once, because a history set from outside is not shortened
    // when it is taken over.
    if (m_navigationHistory.size() > MaximumHistoryEntries) {
        const int dropped = int(m_navigationHistory.size()) - MaximumHistoryEntries;
        m_navigationHistory.erase(m_navigationHistory.begin(), m_navigationHistory.begin() + dropped);
        m_currentDocHistoryIndex -= dropped;
    }
    saveNavigationHistory();
    m_pane.headerView()->updateNavigationArrows();
    // Recording ends the navigation state on this exit as on the early one, so code that needs the
    // flag afterwards must set it again.
    m_inNavigation = false;
}

void PLMEditorHistory::updateViewModeInNavigationHistory()
{
    // While an entry is being loaded its stored view mode stays as it is, and a pane without items
    // has no mode worth remembering.
    if (m_inNavigation || m_currentDocHistoryIndex < 0 || m_currentDocHistoryIndex >= m_navigationHistory.size()
        || m_pane.binderDocumentUUIDs().isEmpty())
        return;
    // The map is a copy of the stored value, so the changed entry must be written back into the
    // list.
    QVariantMap entry = m_navigationHistory.at(m_currentDocHistoryIndex).toMap();
    entry.insert(plmpanehistory::viewModeKey, m_pane.editorViewMode());
    m_navigationHistory[m_currentDocHistoryIndex] = entry;
    saveNavigationHistory();
}

// --- Removal and clean-up

void PLMEditorHistory::removeBinderDocumentsFromNavigationHistory(const std::optional<PLMBinderDocumentList>& items)
{
    using namespace plmpanehistory;
    PLMBinderController* binder = m_pane.binderController();
    QSet<QString> removed;
    if (items) {
        for (const PLMBinderDocumentPointer& item : *items) {
            if (item)
                removed.insert(item->uniqueID());
        }
    }
    // A given list, even an empty one, decides alone what is gone. Without a list the binder is
    // asked, and if there is no binder controller every UUID counts as gone.
    const auto gone = [&](const QString& uuid) {
        return items ? removed.contains(uuid) : !(binder && binder->binderDocumentForUniqueID(uuid));
    };

    QVariantList kept;
    QStringList lastKeptUUIDs;
    bool haveLastKept = false;
    for (qsizetype i = 0; i < m_navigationHistory.size(); ++i) {
        const QVariantMap entry = m_navigationHistory.at(i).toMap();
        // Collection entries pass through untouched and break the run of neighbours: the same set
        // before and after a collection stays as two entries.
        if (!entry.contains(binderDocUUIDsKey)) {
            kept.append(entry);
            haveLastKept = false;
            continue;
        }
        QStringList filtered;
        for (const QString& uuid : entry.value(binderDocUUIDsKey).toStringList()) {
            // A UUID that occurs twice within one entry is also reduced to its first occurrence.
            if (!gone(uuid) && !filtered.contains(uuid))
                filtered.append(uuid);
        }
        // If B is removed from the entries {A, B} and {A}, both become {A}, and the second is
        // dropped. The earlier of two equal neighbours stays, with its view mode.
        if (filtered.isEmpty() || (haveLastKept && filtered == lastKeptUUIDs)) {
            if (m_currentDocHistoryIndex >= i)
                --m_currentDocHistoryIndex;
            continue;
        }
        // Only the UUID list is replaced; the view mode and any stored text selection stay with
        // the entry.
        QVariantMap copy = entry;
        copy.insert(binderDocUUIDsKey, filtered);
        kept.append(copy);
        lastKeptUUIDs = filtered;
        haveLastKept = true;
    }
    m_navigationHistory = kept;
    m_currentDocHistoryIndex = clampedIndex(m_currentDocHistoryIndex, m_navigationHistory.size());
    saveNavigationHistory();
}

void PLMEditorHistory::removeCollectionFromNavigationHistory(const std::optional<QString>& identifier)
{
    using namespace plmpanehistory;
    // Filled only when no identifier is given. Without a main document it stays empty, and then
    // every collection entry counts as gone.
    QSet<QString> existing;
    if (!identifier && m_pane.mainDocument()) {
        for (const std::shared_ptr<PLMCollection>& collection :
            PLMProjectModelsPort::of(m_pane.mainDocument())->collections())
            existing.insert(collection->uniqueIdentifier());
    }
    QVariantList kept;
    QString lastKeptCollection;
    for (qsizetype i = 0; i < m_navigationHistory.size(); ++i) {
        const QVariantMap entry = m_navigationHistory.at(i).toMap();
        const QString collection = entry.value(collectionUUIDKey).toString();
        // An entry of items resets the neighbour test, so a collection visited before and after
        // such an entry keeps both visits.
        if (!entry.contains(collectionUUIDKey)) {
            kept.append(entry);
            lastKeptCollection.clear();
            continue;
        }
        const bool gone = identifier ? collection == *identifier : !existing.contains(collection);
        // Removing Y from X, Y, X would leave X twice in a row, so the second X goes as well.
        if (gone || collection == lastKeptCollection) {
            if (m_currentDocHistoryIndex >= i)
                --m_currentDocHistoryIndex;
            continue;
        }
        kept.append(entry);
        lastKeptCollection = collection;
    }
    m_navigationHistory = kept;
    m_currentDocHistoryIndex = clampedIndex(m_currentDocHistoryIndex, m_navigationHistory.size());
    saveNavigationHistory();
}

void PLMEditorHistory::forceCleanUpNavigationHistory()
{
    // Passing no value makes both passes test the entries against what the binder and the project
    // hold now. Each pass clamps the index and saves.
    removeBinderDocumentsFromNavigationHistory(std::nullopt);
    removeCollectionFromNavigationHistory(std::nullopt);
}

void PLMEditorHistory::cleanUpNavigationHistoryIfNecessary()
{
    // The full pass runs only when the index points at no entry. With a valid index the entries
    // are not examined, so they may still name items that have gone.
    if (m_currentDocHistoryIndex < 0 || m_currentDocHistoryIndex >= m_navigationHistory.size())
        forceCleanUpNavigationHistory();
}

bool PLMEditorHistory::canClearNavigationHistory() const
{
    // Clearing keeps the current entry, so a single entry leaves nothing to clear.
    return m_navigationHistory.size() > 1;
}

void PLMEditorHistory::clearNavigationHistory()
{
    // The entry being shown survives as the only one, at index 0; the view mode and text selection
    // stored in it are kept.
    if (m_currentDocHistoryIndex >= 0 && m_currentDocHistoryIndex < m_navigationHistory.size()) {
        m_navigationHistory = {m_navigationHistory.at(m_currentDocHistoryIndex)};
        m_currentDocHistoryIndex = 0;
    } else {
        m_navigationHistory.clear();
        m_currentDocHistoryIndex = -1;
    }
    m_pane.headerView()->updateNavigationArrows();
    saveNavigationHistory();
}

void PLMEditorHistory::setNavigationHistory_currentIndex(const QVariantList& entries, qint64 index)
{
    // The entries are taken as given, without a check against the binder and without saving.
    // Navigating cleans them before it uses them.
    m_navigationHistory = entries;
    m_currentDocHistoryIndex = entries.isEmpty() ? -1 : plmpanehistory::clampedIndex(int(index), entries.size());
    m_pane.headerView()->updateNavigationArrows();
}

void PLMEditorHistory::saveNavigationHistory()
{
    // While a saved selection is being restored the stored history stays untouched, so steps on
    // the way cannot overwrite it.
    if (m_pane.isRestoringSavedSelection())
        return;
    // The list and its index are written together, since the index means nothing for another list.
    // Without a states object the history lives only in this class.
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->navigationHistory = {{PLMNavigationHistoryArrayKey, m_navigationHistory},
            {PLMNavigationHistoryCurrentIndexKey, m_currentDocHistoryIndex}};
}

void PLMEditorHistory::savePlumeningsSelectedRangeInNavigationHistoryIfNecessary()
{
    using namespace plmpanehistory;
    JXBaseTextView* text = m_pane.firstTextView();
    // The ranges are positions in the joined text, so they are stored only in view mode 1 and only
    // when both the text view and the layout use that very text.
    if (m_pane.editorViewMode() != 1 || !text || text->textStorage() != m_hooks.aggregateTextStorage()
        || m_hooks.shownTextStorage() != m_hooks.aggregateTextStorage())
        return;
    if (m_navigationHistory.isEmpty()) {
        m_currentDocHistoryIndex = -1;
        return;
    }
    if (m_currentDocHistoryIndex < 0 || m_currentDocHistoryIndex >= m_navigationHistory.size())
        return;
    QStringList ranges;
    // Ranges are stored as strings, which navigationAggregateSelection turns back into ranges.
    for (const platform::Range& range : text->selectedRanges())
        ranges.append(range.toString());
    QVariantMap entry = m_navigationHistory.at(m_currentDocHistoryIndex).toMap();
    // The mode is written beside the ranges, so an entry with a selection is loaded again in the
    // mode the selection belongs to.
    entry.insert(viewModeKey, m_pane.editorViewMode());
    entry.insert(aggregateSelectionKey, ranges);
    m_navigationHistory[m_currentDocHistoryIndex] = entry;
    saveNavigationHistory();
}

QList<platform::Range> PLMEditorHistory::navigationAggregateSelection() const
{
    if (m_currentDocHistoryIndex < 0 || m_currentDocHistoryIndex >= m_navigationHistory.size())
        return {};
    QList<platform::Range> ranges;
    // An entry without a stored selection gives an empty list here, and so no ranges.
    for (const QVariant& text :
        m_navigationHistory.at(m_currentDocHistoryIndex).toMap().value(plmpanehistory::aggregateSelectionKey).toList())
        ranges.append(platform::Range::fromString(text.toString()));
    return ranges;
}

// --- Going back and forward

bool PLMEditorHistory::canNavigateBack() const
{
    // A snapshot or outside file lies over the current entry, so even at index 0 there is
    // something to go back to: that entry itself.
    return m_currentDocHistoryIndex > 0
        || ((m_hooks.isDisplayingSnapshot() || m_hooks.isDisplayingExternalMedia()) && m_currentDocHistoryIndex >= 0);
}

bool PLMEditorHistory::canNavigateForward() const
{
    // An empty history has index -1 and a last index of -1, which gives false.
    return m_currentDocHistoryIndex < m_navigationHistory.size() - 1;
}

void PLMEditorHistory::navigateBack()
{
    navigateInDirection(-1);
}

void PLMEditorHistory::navigateForward()
{
    navigateInDirection(1);
}

void PLMEditorHistory::navigateInDirection(int step)
{
    // The lock is lifted until the function returns, including the return after the beep.
    plmpanehistory::LockLift lift(m_hooks.lockedInPlaceFlag());
    // Cleaning comes before the test, so that the answer and the step are based on entries that
    // still exist.
    forceCleanUpNavigationHistory();
    if (step < 0 ? !canNavigateBack() : !canNavigateForward()) {
        platform::beep();
        return;
    }
    // This writes into the entry at the current index, so it must run before the index moves;
    // otherwise the selection would land in the entry being opened.
    savePlumeningsSelectedRangeInNavigationHistoryIfNecessary();
    m_inNavigation = true;
    // Back from a snapshot or an outside file shows again the entry that was current underneath it.
    if (step > 0 || !(m_hooks.isDisplayingSnapshot() || m_hooks.isDisplayingExternalMedia()))
        m_currentDocHistoryIndex += step;
    loadCurrentNavigationHistoryEntry();
}

void PLMEditorHistory::navigateToBinderDocument(int index)
{
    plmpanehistory::LockLift lift(m_hooks.lockedInPlaceFlag());
    forceCleanUpNavigationHistory();
    savePlumeningsSelectedRangeInNavigationHistoryIfNecessary();
    m_inNavigation = true;
    // The index is not tested here: the loader returns without showing anything if it is out of
    // range.
    m_currentDocHistoryIndex = index;
    loadCurrentNavigationHistoryEntry();
}

void PLMEditorHistory::loadCurrentNavigationHistoryEntry()
{
    using namespace plmpanehistory;
    m_hooks.updateViewStateForCurrentBinderDocument();
    PLMBinderController* binder = m_pane.binderController();
    if (!binder || m_currentDocHistoryIndex < 0 || m_currentDocHistoryIndex >= m_navigationHistory.size()) {
        m_inNavigation = false;
        return;
    }
    const QVariantMap entry = m_navigationHistory.at(m_currentDocHistoryIndex).toMap();
    // Presence is kept apart from the value, because a missing mode reads as 0 and would pass the
    // test for at most 3.
    const bool hasViewMode = entry.contains(viewModeKey);
    const unsigned viewMode = entry.value(viewModeKey).toUInt();
    // The groups mode is changed for the load and put back if no item is found, or at the end for
    // content types 1 and 2.
    const unsigned rememberedGroupsMode = m_hooks.editorGroupsViewMode();
    if (hasViewMode && viewMode <= 3)
        m_hooks.setEditorGroupsViewMode(viewMode);

    PLMBinderDocumentList items;
    if (entry.contains(binderDocUUIDsKey)) {
        items = binder->binderDocumentsForUniqueIDs(entry.value(binderDocUUIDsKey).toStringList());
    } else if (const PLMBinderDocumentPointer representation
        = m_hooks.collectionRepresentationForIdentifier(entry.value(collectionUUIDKey).toString())) {
        items = {representation};
    }
    // None of the entry's items could be found, so the pane keeps what it shows and the groups
    // mode is put back.
    if (items.isEmpty()) {
        m_hooks.setEditorGroupsViewMode(rememberedGroupsMode);
        m_inNavigation = false;
        return;
    }

    // Copied before the item is shown, so that the selection from before can be restored whatever
    // showing the item does to its own list.
    std::optional<QStringList> subSelection;
    if (items.size() == 1)
        subSelection = items.first()->selectedSubdocumentUUIDs();
    m_inNavigation = true;
    m_hooks.setBinderDocuments_useNavigationTextSelection(items, true);
    m_inNavigation = false;

    if (hasViewMode && viewMode <= 3) {
        // The flag is raised again for this call, since it was lowered after the previous one and
        // recording lowers it too.
        m_inNavigation = true;
        m_pane.setEditorViewMode(viewMode);
        m_inNavigation = false;
        if (m_pane.editorContentType() == 1 || m_pane.editorContentType() == 2)
            m_hooks.setEditorGroupsViewMode(rememberedGroupsMode);
    }
    // The mode is read back from the pane and not taken from the entry, which may have none.
    const unsigned mode = m_pane.editorViewMode();
    if (subSelection && !subSelection->isEmpty() && (mode == 2 || mode == 3)) {
        // Set before selectItems, so that it is already in force when the selection changes.
        m_hooks.setAltEditorIgnoresSelectionChange(true);
        m_pane.selectItems(binder->binderDocumentsForUniqueIDs(*subSelection));
    }
    // Only a load that showed its items gets this far; the early returns update no arrows, post no
    // notification and save nothing.
    m_pane.headerView()->updateNavigationArrows();
    platform::NotificationCenter::defaultCenter().post(
        PLMDocumentViewControllerDidNavigateNotification, m_pane.paneIdentity());
    saveNavigationHistory();
}

// --- Menus of the header's arrows

QString PLMEditorHistory::titleForNavigationHistoryEntry(const QVariantMap& entry) const
{
    using namespace plmpanehistory;
    PLMBinderController* binder = m_pane.binderController();
    if (entry.contains(binderDocUUIDsKey)) {
        const QStringList uuids = entry.value(binderDocUUIDsKey).toStringList();
        if (uuids.size() > 1)
            return platform::localized("Multiple Documents");
        // The size is tested before first() is called, which an empty list does not allow. An
        // empty list and an item that cannot be found both end in an empty title.
        const PLMBinderDocumentPointer item
            = binder && uuids.size() == 1 ? binder->binderDocumentForUniqueID(uuids.first()) : nullptr;
        if (!item)
            return {};
        return m_pane.mainDocument()
            ? PLMMetadataProjectPort::of(m_pane.mainDocument())->displayTitleForBinderDocument(*item)
            : item->title();
    }
    if (m_pane.mainDocument()) {
        for (const std::shared_ptr<PLMCollection>& collection :
            PLMProjectModelsPort::of(m_pane.mainDocument())->collections()) {
            if (collection->uniqueIdentifier() == entry.value(collectionUUIDKey).toString())
                return collection->title();
        }
    }
    // Reached when the collection no longer exists or there is no main document.
    return {};
}

void PLMEditorHistory::fillNavigationHistoryMenu(QMenu& menu, bool back)
{
    using namespace plmpanehistory;
    cleanUpNavigationHistoryIfNecessary();
    menu.clear();
    PLMBinderController* binder = m_pane.binderController();
    // The current entry is in neither menu: at index 2 of five entries, the back menu covers 0 and
    // 1 and the forward menu 3 and 4.
    const int first = back ? 0 : m_currentDocHistoryIndex + 1;
    const int end = back ? m_currentDocHistoryIndex : int(m_navigationHistory.size());
    // Built first and then placed: an entry found empty or gone changes the history under the loop.
    struct MenuEntry {
        QString title;
        QIcon icon;
        int index;
    };
    QList<MenuEntry> entries;
    bool changed = false;
    // The loop runs over its own copy, because the clean-up calls inside it replace the member
    // list.
    const QVariantList history = m_navigationHistory;
    for (int index = std::max(first, 0); index < end && index < history.size(); ++index) {
        const QVariantMap entry = history.at(index).toMap();
        if (entry.contains(binderDocUUIDsKey)) {
            const QStringList uuids = entry.value(binderDocUUIDsKey).toStringList();
            if (uuids.isEmpty()) {
                forceCleanUpNavigationHistory();
                changed = true;
                continue;
            }
            if (uuids.size() == 1) {
                const PLMBinderDocumentPointer item
                    = binder ? binder->binderDocumentForUniqueID(uuids.first()) : nullptr;
                // Such an entry is left out of the menu but stays in the history, so the indexes
                // gathered still hold and nothing is built again.
                if (!item)
                    continue;
                entries.append({titleForNavigationHistoryEntry(entry), m_hooks.iconForBinderDocument(item), index});
                continue;
            }
            // A missing mode reads as 0 and gets the text image, as does any mode other than 2 and
            // 3.
            const unsigned mode = entry.value(viewModeKey).toUInt();
            const QString image = mode == 2 ? QStringLiteral("MultiDocCorkboard")
                : mode == 3                 ? QStringLiteral("MultiDocOutliner")
                                            : QStringLiteral("MultiDocText");
            entries.append({platform::localized("Multiple Documents"), m_hooks.imageNamed(image), index});
            continue;
        }
        const QString identifier = entry.value(collectionUUIDKey).toString();
        std::shared_ptr<PLMCollection> collection;
        if (m_pane.mainDocument()) {
            for (const std::shared_ptr<PLMCollection>& candidate :
                PLMProjectModelsPort::of(m_pane.mainDocument())->collections()) {
                if (candidate->uniqueIdentifier() == identifier)
                    collection = candidate;
            }
        }
        if (!collection) {
            // Every entry of this collection goes, so the menu made again cannot meet it a second
            // time.
            removeCollectionFromNavigationHistory(identifier);
            changed = true;
            continue;
        }
        entries.append({collection->title(),
            m_hooks.imageNamed(collection->isSearchType() ? QStringLiteral("CollectionsSearchIcon")
                                                          : QStringLiteral("CollectionsIcon")),
            index});
    }
    // Entries went: the indexes gathered no longer hold, so the menu is made again from the cleaned history.
    if (changed) {
        // The call comes to an end because each round has removed at least one entry. No action
        // has been added to the menu yet at this point.
        fillNavigationHistoryMenu(menu, back);
        return;
    }
    // The back menu has the nearest entry first.
    if (back)
        std::reverse(entries.begin(), entries.end());
    for (const MenuEntry& entry : entries) {
        QAction* action = menu.addAction(entry.icon, platform::controlText(entry.title));
        const int index = entry.index;
        // The menu is the context object, so the connection ends with it. The history is captured
        // as a bare pointer and has to outlive the menu's use.
        QObject::connect(action, &QAction::triggered, &menu, [this, index] { navigateToBinderDocument(index); });
    }
}
