// The editor pane's navigation history as far as showing items records it: one entry per item set shown,
// a set that differs from the current one by a single item replacing it, at most a hundred entries; and
// going back and forward through them.

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMBinderIdentifiers.h"
#include "app/binder/PLMCollection.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"

#include "platform/appkit/ControlText.h"
#include "platform/foundation/Localized.h"

#include <QMenu>
#include <algorithm>

namespace plmpanehistory {

// An entry is a map that holds either a list of item UUIDs or a collection's identifier. The
// methods below tell the two kinds apart by whether this key is present.
const QString binderDocUUIDsKey = QStringLiteral("BinderDocUUIDs");
const QString collectionUUIDKey = QStringLiteral("CollectionUUID");
const QString viewModeKey = QStringLiteral("ViewMode");
const QString aggregateSelectionKey = QStringLiteral("AggregateSelection");

// Order and repeats are ignored, and an empty items list gives true, so a caller that must not
// match an empty set has to test for it separately.
bool containsAll(const QStringList& list, const QStringList& items)
{
    for (const QString& item : items) {
        if (!list.contains(item))
            return false;
    }
    return true;
}

} // namespace plmpanehistory

// An empty string means the item does not stand for a collection; recording relies on that to
// choose the kind of entry.
QString PLMDocumentViewController::collectionIdentifierForItem(const PLMBinderDocumentPointer& item) const
{
    if (!item || item->type() != PLMBinderDocument::EditorRepresentationType || !item->representedCollection())
        return {};
    return item->representedCollection()->uniqueIdentifier();
}

// The list must not be empty, since its first element is read without a check. An unchanged set
// leaves early; otherwise the new entry ends up last and current. With entries [A] and [A,B] and
// index 1, showing [A,B,C] gives 3 == 2 + 1, so [A,B] is removed, the index falls to 0 and
// appending brings it back to 1.
void PLMDocumentViewController::recordInNavigationHistory(const PLMBinderDocumentList& items)
{
    using namespace plmpanehistory;
    m_currentDocHistoryIndex = std::max(m_currentDocHistoryIndex, -1);
    cleanUpNavigationHistoryIfNecessary();

    const QStringList uuids = PLMBinderController::uniqueIDsForBinderDocuments(items);
    const QString collection = collectionIdentifierForItem(items.first());
    // The range is tested here too, because the clean-up returns before its clamp when there is no
    // binder controller.
    if (m_currentDocHistoryIndex >= 0 && m_currentDocHistoryIndex < m_navigationHistory.size()) {
        const QVariantMap current = m_navigationHistory.at(m_currentDocHistoryIndex).toMap();
        // The lists must agree in order as well; the same items in another order get a new entry.
        if (current.contains(binderDocUUIDsKey) && current.value(binderDocUUIDsKey).toStringList() == uuids)
            return;
        if (!collection.isEmpty() && current.value(collectionUUIDKey).toString() == collection)
            return;
    }

    // Entries ahead of the current one are discarded: five entries with index 2 shrink to three,
    // and index -1 empties the list. The current entry is then the last, which the removeLast for
    // a replaced set counts on.
    while (m_navigationHistory.size() > m_currentDocHistoryIndex + 1)
        m_navigationHistory.removeLast();

    if (m_currentDocHistoryIndex >= 0 && m_currentDocHistoryIndex < m_navigationHistory.size()) {
        const QStringList current
            = m_navigationHistory.at(m_currentDocHistoryIndex).toMap().value(binderDocUUIDsKey).toStringList();
        // A set grown or shrunk by one item replaces its entry, so that extending a selection item by item
        // does not fill the history.
        const bool oneMore = current.size() == uuids.size() + 1 && containsAll(current, uuids);
        const bool oneFewer = uuids.size() == current.size() + 1 && containsAll(uuids, current);
        // A collection entry reads as an empty list here, so one new item would pass as grown by
        // one (1 == 0 + 1). The isEmpty test keeps the collection's entry in place.
        if (!current.isEmpty() && (oneMore || oneFewer)) {
            m_navigationHistory.removeLast();
            --m_currentDocHistoryIndex;
        }
    }

    QVariantMap entry;
    if (items.size() == 1 && !collection.isEmpty())
        entry.insert(collectionUUIDKey, collection);
    else
        entry.insert(binderDocUUIDsKey, uuids);
    entry.insert(viewModeKey, editorViewMode());
    m_navigationHistory.append(entry);
    ++m_currentDocHistoryIndex;

    if (m_navigationHistory.size() > MaximumHistoryEntries) {
        // The oldest entries go first, and the index falls by the same number so that it still
        // names the entry just appended: with a limit of 100, a 101st entry drops one and moves
        // the index from 100 to 99.
        const int dropped = int(m_navigationHistory.size()) - MaximumHistoryEntries;
        m_navigationHistory.erase(m_navigationHistory.begin(), m_navigationHistory.begin() + dropped);
        m_currentDocHistoryIndex -= dropped;
    }
    saveNavigationHistory();
}

void PLMDocumentViewController::cleanUpNavigationHistoryIfNecessary()
{
    using namespace plmpanehistory;
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    // Entries whose items have all gone are dropped; the index keeps pointing at the same entry.
    for (qsizetype i = m_navigationHistory.size() - 1; i >= 0; --i) {
        // Walking from the end means a removal does not shift the positions still to be visited.
        const QVariantMap entry = m_navigationHistory.at(i).toMap();
        // Collection entries are kept without looking the collection up.
        if (!entry.contains(binderDocUUIDsKey))
            continue;
        bool anyLeft = false;
        for (const QString& uuid : entry.value(binderDocUUIDsKey).toStringList()) {
            if (binder->binderDocumentForUniqueID(uuid)) {
                anyLeft = true;
                break;
            }
        }
        if (anyLeft)
            continue;
        m_navigationHistory.removeAt(i);
        // If the current entry itself goes, the index moves to the one before it. With index 2 and
        // entries 0 and 2 gone, it steps to 1 and then 0, which is the former entry 1.
        if (i <= m_currentDocHistoryIndex)
            --m_currentDocHistoryIndex;
    }
    // With no entries both bounds are -1, the value that means no current entry.
    m_currentDocHistoryIndex = std::clamp(m_currentDocHistoryIndex, -1, int(m_navigationHistory.size()) - 1);
}

void PLMDocumentViewController::saveNavigationHistory()
{
    // An index of -1 is stored as 0, and an empty history as an empty map without either key.
    if (PLMEditorUIStates* states = editorStates()) {
        states->navigationHistory = m_navigationHistory.isEmpty()
            ? QVariantMap()
            : QVariantMap {{PLMNavigationHistoryArrayKey, m_navigationHistory},
                {PLMNavigationHistoryCurrentIndexKey, std::max(m_currentDocHistoryIndex, 0)}};
    }
}

void PLMDocumentViewController::savePlumeningsSelectedRangeInNavigationHistoryIfNecessary()
{
    using namespace plmpanehistory;
    if (editorViewMode() != 1 || m_currentDocHistoryIndex < 0 || m_currentDocHistoryIndex >= m_navigationHistory.size())
        return;
    // The selection is taken only while the view shows the joined text and that text has finished
    // loading; otherwise the ranges would belong to other content.
    JXBaseTextView* text = firstTextView();
    if (!text || text->textStorage() != m_aggregateTextStorage.get() || isLoadingAggregateText())
        return;
    QStringList ranges;
    for (const platform::Range& range : text->selectedRanges())
        ranges.append(range.toString());
    // toMap gives a copy, so the changed entry has to be written back into the list. The editor
    // states receive it at the next saveNavigationHistory.
    QVariantMap entry = m_navigationHistory.at(m_currentDocHistoryIndex).toMap();
    entry.insert(aggregateSelectionKey, ranges);
    m_navigationHistory[m_currentDocHistoryIndex] = entry;
}

void PLMDocumentViewController::navigateBack()
{
    // Cleaning up first makes the step land on an entry that still has items, and may itself move
    // the index.
    cleanUpNavigationHistoryIfNecessary();
    if (m_currentDocHistoryIndex > 0)
        showNavigationHistoryEntryAtIndex(m_currentDocHistoryIndex - 1);
}

void PLMDocumentViewController::navigateForward()
{
    cleanUpNavigationHistoryIfNecessary();
    if (m_currentDocHistoryIndex + 1 < m_navigationHistory.size())
        showNavigationHistoryEntryAtIndex(m_currentDocHistoryIndex + 1);
}

void PLMDocumentViewController::showNavigationHistoryEntryAtIndex(int index)
{
    using namespace plmpanehistory;
    PLMBinderController* binder = binderController();
    if (!binder || index < 0 || index >= m_navigationHistory.size())
        return;
    const QVariantMap entry = m_navigationHistory.at(index).toMap();
    PLMBinderDocumentList items;
    if (entry.contains(binderDocUUIDsKey)) {
        items = binder->binderDocumentsForUniqueIDs(entry.value(binderDocUUIDsKey).toStringList());
    } else {
        // A collection comes back through the representative item that stands for it in this pane.
        for (const QString& uuid : {PLMMainEditorRepresentationUUID, PLMSupportingEditorRepresentationUUID}) {
            // The item must stand for the recorded collection now; if neither pane's
            // representative does, the list stays empty and nothing is shown.
            const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid);
            if (item && collectionIdentifierForItem(item) == entry.value(collectionUUIDKey).toString()) {
                items = {item};
                break;
            }
        }
    }
    if (items.isEmpty())
        return;
    // The index moves only once there are items to show, so a failed step leaves the position
    // alone. m_inNavigation is set just for the call below, marking it as a step through the
    // history.
    m_currentDocHistoryIndex = index;
    m_inNavigation = true;
    setBinderDocuments_useNavigationTextSelection(items, true);
    m_inNavigation = false;
    saveNavigationHistory();
}

QString PLMDocumentViewController::titleForNavigationHistoryEntry(const QVariantMap& entry) const
{
    using namespace plmpanehistory;
    PLMBinderController* binder = binderController();
    if (!binder)
        return {};
    if (!entry.contains(binderDocUUIDsKey))
        return platform::localized("Collection");
    QStringList titles;
    for (const PLMBinderDocumentPointer& item :
        binder->binderDocumentsForUniqueIDs(entry.value(binderDocUUIDsKey).toStringList()))
        titles.append(m_mainDocument ? m_mainDocument->displayTitleForBinderDocument(*item) : item->title());
    // Up to three titles are joined with commas; four become the first title and "3 more".
    if (titles.size() > 3)
        return platform::localized("%1 and %2 more").arg(titles.first()).arg(titles.size() - 1);
    return titles.join(QStringLiteral(", "));
}

void PLMDocumentViewController::fillNavigationHistoryMenu(QMenu& menu, bool back)
{
    menu.clear();
    cleanUpNavigationHistoryIfNecessary();
    // Nearest first, as the buttons step.
    const int step = back ? -1 : 1;
    // The current entry is left out: with index 3 of six entries, back lists 2, 1, 0 and forward
    // lists 4, 5.
    for (int index = m_currentDocHistoryIndex + step; index >= 0 && index < m_navigationHistory.size(); index += step) {
        QAction* action = menu.addAction(
            platform::controlText(titleForNavigationHistoryEntry(m_navigationHistory.at(index).toMap())));
        // The index is captured by value, so the clean-up has to come before the loop that hands
        // out positions.
        QObject::connect(
            action, &QAction::triggered, &menu, [this, index] { showNavigationHistoryEntryAtIndex(index); });
    }
}
