// Plumenings: which items make up an editor pane's joined text, their load one item per pass of the event
// loop (with the loading view for large sets), the end of the load, and keeping the joined text current.

#include "app/editor/PLMPanePlumenings.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMEditorHistory.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMTextStorages.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/texteditor/PLMTextLoadingView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/ControlText.h"
#include "platform/appkit/TabView.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QMenu>
#include <QSet>
#include <QToolButton>

namespace plmpaneplumenings {

// These names, together with the pane's identity, are the keys of the delayed calls. A request can
// be cancelled only under the name it was scheduled with, so both places must use the same
// constant.
const QString processAction = QStringLiteral("processAggregatedTextComponents");
const QString goToAfterLoadAction = QStringLiteral("goToDocInPlumeningsAfterLoad");
const QString reloadAfterChangeAction = QStringLiteral("reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary");
const QString scrollAction = QStringLiteral("scrollToSelectedRangeAfterLayoutIfNecessary");
// More items than this always show the loading view; fewer only above the word count.
constexpr qsizetype progressItemCount = 30;
// The limit has to be exceeded: exactly 10000 words in up to 30 items still load without the
// loading view.
constexpr quint64 progressWordCount = 10000;
// Items whose texts are loaded together once the first item shows (their files read on a few threads).
constexpr qsizetype itemsLoadedTogether = 128;

bool boolDefault(const QString& key)
{
    return platform::UserDefaults::standard().boolForKey(key);
}

JXBaseNodeList nodesOf(const PLMBinderDocumentList& items)
{
    JXBaseNodeList nodes;
    nodes.reserve(items.size());
    for (const PLMBinderDocumentPointer& item : items)
        nodes.append(item);
    return nodes;
}

} // namespace plmpaneplumenings

// --- The items of the joined text

PLMPanePlumenings::PLMPanePlumenings(PLMEditorSubviewOwner& pane, PLMEditorHistory& history, Scrolling& restoration,
    SearchMarks& searchMarks, Hooks hooks)
    : m_pane(pane)
    , m_history(history)
    , m_restoration(restoration)
    , m_searchMarks(searchMarks)
    , m_hooks(std::move(hooks))
{
}

// Works out the uuids of the joined text from the items the pane shows, and sets
// editPlumeningsMode: 0 for one shown item or no joined text, 1 for the gathered contents of
// several items, 2 for several items taken as they stand. The load, the navigation list and the
// divider items build on this result, so it must run again when the shown items or their contents
// change.
void PLMPanePlumenings::updateBinderDocumentsAvailableForEditPlumenings()
{
    using namespace plmpaneplumenings;
    m_binderDocumentsForPlumeningsUUIDs.clear();
    // The divider items are cached from the uuid list, so they have to go whenever that list is
    // rebuilt.
    m_plumeningsDividerItems.reset();
    m_editPlumeningsMode = 0;
    if (m_pane.editorViewMode() != 1 || m_pane.binderDocumentUUIDs().isEmpty())
        return;
    const PLMBinderDocumentList items = m_pane.binderDocuments();
    if (items.isEmpty())
        return;
    const bool includeEnclosingGroup = boolDefault(PLMIncludeEnclosingGroupInCombinedPlumenings);
    const bool documentsWithChildrenAreGroups = boolDefault(PLMTreatDocumentsWithChildrenAsGroups);

    PLMBinderDocumentList candidates;
    if (items.size() == 1) {
        const PLMBinderDocumentPointer& item = items.first();
        // An item of this type contributes its direct text children only, and is not itself added
        // whatever the enclosing group default says.
        if (item->type() == PLMBinderDocument::EditorRepresentationType) {
            candidates = item->textBasedChildren();
        } else {
            // One ordinary item contributes its text descendants at any depth. With the default on
            // it comes first itself, unless the descendants already hold it.
            candidates = item->textBasedDescendants();
            if (includeEnclosingGroup && !candidates.contains(item))
                candidates.prepend(item);
        }
    } else {
        const JXBaseNodeList shownNodes = nodesOf(items);
        bool allLeaves = true;
        bool endedEarly = false;
        PLMBinderDocumentList collected;
        for (const PLMBinderDocumentPointer& item : items) {
            // One item without children is enough to give up gathering, as there is nothing below
            // it to join. An empty group is let through when enclosing groups are included, since
            // the group itself then counts.
            if (item->childCount() == 0 && !(includeEnclosingGroup && !item->isLeaf())) {
                endedEarly = true;
                break;
            }
            if (!item->isLeaf())
                allLeaves = false;
            // Its text comes through the shown item it lies in.
            if (item->isDescendantOfNodes(shownNodes))
                continue;
            // The item's own text goes in before its descendants', either because enclosing groups
            // are wanted or because it is a document with children that is not treated as a group.
            if (includeEnclosingGroup || (item->isLeaf() && !documentsWithChildrenAreGroups))
                collected.append(item);
            collected += item->textBasedDescendants();
        }
        // Gathering is dropped for the plain items if one had no children, if all are documents
        // with children not treated as groups, or if fewer than two texts came together. Folders A
        // (a1, a2) and B (b1), without enclosing groups, give a1, a2, b1 in mode 1; adding a
        // childless document c gives A, B, c in mode 2.
        if (endedEarly || (allLeaves && !documentsWithChildrenAreGroups) || collected.size() < 2) {
            m_editPlumeningsMode = 2;
            candidates = items;
        } else {
            m_editPlumeningsMode = 1;
            candidates = collected;
        }
    }

    const PLMBinderDocumentList textItems = PLMBinderDocument::textItemsInArray(candidates);
    QSet<QString> seen;
    for (const PLMBinderDocumentPointer& item : textItems) {
        const QString uuid = item->uniqueID();
        // The first occurrence of a uuid keeps its place and later ones are skipped. With the
        // exportable-only setting, items not included in export drop out here too, so the list can
        // end up empty or with one entry even in modes 1 and 2.
        if (seen.contains(uuid) || (m_plumeningsIncludesExportableOnly && !item->includeInExport()))
            continue;
        seen.insert(uuid);
        m_binderDocumentsForPlumeningsUUIDs.append(uuid);
    }
}

PLMBinderDocumentList PLMPanePlumenings::binderDocumentsAvailableForEditPlumenings() const
{
    PLMBinderController* binder = m_pane.binderController();
    return binder ? binder->binderDocumentsForUniqueIDs(m_binderDocumentsForPlumeningsUUIDs) : PLMBinderDocumentList();
}

// Filled on first use and kept until updateBinderDocumentsAvailableForEditPlumenings resets it.
// The returned reference is into that cache, so do not hold it across such an update.
const PLMBinderDocumentList& PLMPanePlumenings::plumeningsDividerItems() const
{
    if (!m_plumeningsDividerItems)
        m_plumeningsDividerItems = binderDocumentsAvailableForEditPlumenings();
    return *m_plumeningsDividerItems;
}

// Turns Qt's -1 for a missing entry into Range::NotFound, which callers have to test for. Null and
// non-text items give the same answer without a search.
qsizetype PLMPanePlumenings::indexOfBinderDocumentInEditPlumenings(const PLMBinderDocumentPointer& item) const
{
    if (!item || !item->isTextType() || m_pane.binderDocumentUUIDs().isEmpty())
        return platform::Range::NotFound;
    const qsizetype index = m_binderDocumentsForPlumeningsUUIDs.indexOf(item->uniqueID());
    return index < 0 ? platform::Range::NotFound : index;
}

// The item count is tested first because it needs no word counts. With five items of 6000, 5000
// and more words, the sum passes the limit at the second item and the rest are not asked.
bool PLMPanePlumenings::shouldShowTextLoadingProgressForBinderDocuments(const PLMBinderDocumentList& items) const
{
    using namespace plmpaneplumenings;
    if (items.size() > progressItemCount)
        return true;
    if (!m_pane.mainDocument())
        return false;
    quint64 words = 0;
    for (const PLMBinderDocumentPointer& item : items) {
        words += PLMItemTextQueriesPort::of(m_pane.mainDocument())->wordCountForBinderDocument(item);
        if (words > progressWordCount)
            return true;
    }
    return false;
}

// --- Display

void PLMPanePlumenings::reloadAndDisplayEditPlumenings()
{
    // With nothing to join, the pane shows a message instead, worded by whether fewer than two or
    // several items are shown, and the navigation button is taken off the header.
    if (m_binderDocumentsForPlumeningsUUIDs.isEmpty()) {
        m_hooks.showMessage(m_pane.binderDocumentUUIDs().size() < 2
                ? platform::localized("Not Enough Text Items")
                : platform::localized("Multiple Non-Text Selection"));
        m_pane.headerView()->setNavigationButton(nullptr);
        return;
    }
    m_hooks.setCurrentBinderDocUUID(m_binderDocumentsForPlumeningsUUIDs.first());
    if (m_pane.isCurrentEditor())
        if (PLMBinderController* binder = m_pane.binderController())
            binder->updateSecondarySelectionHighlight();

    // This has to be settled before reloadAllText, as the loading view must be up before the texts
    // are gathered.
    const bool showsProgress
        = shouldShowTextLoadingProgressForBinderDocuments(binderDocumentsAvailableForEditPlumenings());
    if (showsProgress) {
        m_hooks.textLoadingView()->setUsesPageView(m_pane.hasMultiplePages());
        m_hooks.selectLoadingTab();
        m_hooks.textLoadingView()->setShowProgress(true);
        // On screen before the work starts.
        m_hooks.mainTabView()->repaint();
    }
    m_hooks.reloadAllText();
    // If a load is still under way after the call, it takes over the flag, and its end or its
    // cancelling hides the progress. Without one, nothing later would do so, so it is hidden here.
    if (m_loading)
        m_loading->showsProgress = showsProgress;
    else if (showsProgress)
        m_hooks.textLoadingView()->setShowProgress(false);
}

// Brings up the finished joined text: text tabs, navigation button, scale and statistics, then
// selection, scroll position and search marks. It also runs after a reload in one go, when there
// is no load, hence the test of m_loading.
void PLMPanePlumenings::endReloadAndDisplayEditPlumenings()
{
    if (m_loading && m_loading->showsProgress)
        m_hooks.textLoadingView()->setShowProgress(false);
    m_hooks.selectTextTabs();
    m_hooks.navigationButton()->setToolTip(platform::localized("Navigate through plumenings."));
    m_pane.headerView()->setNavigationButton(m_hooks.navigationButton());
    m_pane.textEditorController()->sizeTextViewToFitCurrentScale();
    m_pane.textEditorController()->updateStatistics();

    JXBaseTextView* text = m_pane.firstTextView();
    // A history navigation brings back the selection the entry had; a restored pane its saved one. Either
    // comes from a file, so only the ranges that fit the text count.
    const QList<platform::Range> saved = rangesFittingLength(
        m_shouldUseNavigationTextSelection ? m_history.navigationAggregateSelection() : m_savedAggregateSelectedRanges,
        m_hooks.aggregateTextStorage()->length());
    // The saved state counts for one display only. It is cleared once the fitting ranges have been
    // copied out, so a later reload does not jump back to it.
    m_savedAggregateSelectedRanges.clear();
    m_shouldUseNavigationTextSelection = false;
    const QRectF scrollRect = m_savedAggregateScrollRect;
    m_savedAggregateScrollRect = QRectF();
    if (text && !saved.isEmpty()) {
        text->setSelectedRanges(saved, platform::SelectionAffinity::Downstream, false);
        // A saved scroll position goes before the selection: scrolling to the selected range as
        // well would compete with the rectangle restored below.
        if (scrollRect.isNull())
            scrollToSelectedRangeAfterLayoutIfNecessary();
    }
    if (!scrollRect.isNull())
        m_restoration.scrollTextToRectIfPossible(scrollRect);
    m_searchMarks.applySearchHighlightingIfNecessary();
}

// Ranges that reach past the end are dropped whole, not shortened. For a length of 100, a range at
// 90 of length 10 and an empty one at 100 stay, while one at 95 of length 10 goes.
QList<platform::Range> PLMPanePlumenings::rangesFittingLength(const QList<platform::Range>& ranges, qsizetype length)
{
    QList<platform::Range> fitting;
    for (const platform::Range& range : ranges) {
        if (!range.isNotFound() && range.location >= 0 && range.length >= 0 && range.max() <= length)
            fitting.append(range);
    }
    return fitting;
}

void PLMPanePlumenings::updateLoadingViewIfLoadingAggregateText()
{
    if (!m_loading || !m_loading->showsProgress)
        return;
    m_hooks.textLoadingView()->setUsesPageView(m_pane.hasMultiplePages());
    m_hooks.mainTabView()->repaint();
}

// Without wait, the text arrives as setBinderDocuments arranges it. With wait, in the joined text
// view, a load in progress is abandoned and all components are gathered before this returns, so
// callers can select in the text at once.
void PLMPanePlumenings::setBinderDocuments_waitUntilEditPlumeningsLoaded(const PLMBinderDocumentList& items, bool wait)
{
    m_hooks.setBinderDocuments(items);
    if (wait && m_pane.editorViewMode() == 1) {
        cancelProcessAggregatedTextComponents();
        reloadTextForEditPlumenings();
    }
}

void PLMPanePlumenings::goToDocInPlumeningsAfterLoad(const QString& uuid)
{
    using namespace plmpaneplumenings;
    if (isLoadingAggregateText()) {
        // Puts itself back in the queue with no delay, so the event loop gets its turn and the
        // load can go on between two tries. The item is selected in the first try that finds no
        // load.
        platform::performAfterDelay(
            m_pane.paneIdentity(), goToAfterLoadAction, uuid, 0, [this, uuid] { goToDocInPlumeningsAfterLoad(uuid); });
        return;
    }
    selectComponentOfBinderDocumentWithUniqueID(uuid);
}

// Rebuilds the joined text after a change inside the shown groups and puts the selection back
// where it was in its item. It does nothing for other senders, in other views, or if the text does
// not show contents of groups.
void PLMPanePlumenings::reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(const void* sender)
{
    if (sender != m_pane.paneIdentity() || m_pane.editorViewMode() != 1 || !editPlumeningsIsShowingContentsOfGroups())
        return;
    const QStringList former = m_binderDocumentsForPlumeningsUUIDs;
    updateBinderDocumentsAvailableForEditPlumenings();
    if (former == m_binderDocumentsForPlumeningsUUIDs) {
        // Moves inside the group change the items' levels only.
        if (platform::UserDefaults::standard().doubleForKey(PLMPlumeningsTitleSizeReductionPerLevel) > 0)
            refreshTitleSizesInPlumenings();
        return;
    }

    // The selection is noted before the reload, as an offset from the start of its component,
    // because absolute positions shift when items before it come or go.
    JXBaseTextView* text = m_pane.firstTextView();
    const platform::Range selected = text ? text->selectedRange() : platform::Range(0, 0);
    const QString current = m_pane.currentBinderDocUUID();
    qsizetype offset = 0;
    if (text && text->textStorage() == m_hooks.aggregateTextStorage().get()) {
        const qsizetype index
            = m_hooks.aggregateTextStorage()->indexOfComponentContainingRange_effectiveElement(selected);
        if (index != platform::Range::NotFound)
            offset = selected.location - m_hooks.aggregateTextStorage()->rangeOfEntireComponentAtIndex(index).location;
    }
    reloadTextForEditPlumenings();

    // The text view is fetched again, since the one from before the reload may no longer be the
    // first. If the current item has left the joined text, the selection is not restored.
    text = m_pane.firstTextView();
    const qsizetype position = current.isEmpty() ? -1 : m_binderDocumentsForPlumeningsUUIDs.indexOf(current);
    if (!text || position < 0 || text->textStorage() != m_hooks.aggregateTextStorage().get())
        return;
    const platform::Range component = m_hooks.aggregateTextStorage()->rangeOfEntireComponentAtIndex(position);
    const platform::Range range(component.location + offset, selected.length);
    // With offset 20 and a component that now begins at 800, the range starts at 820. If the
    // component has become shorter than the offset, or the range would pass the end of the text,
    // the selection is left alone.
    if (offset <= component.length && range.max() <= m_hooks.aggregateTextStorage()->length()) {
        text->setSelectedRange(range);
        scrollToSelectedRangeAfterLayoutIfNecessary();
    }
}

void PLMPanePlumenings::scheduleReloadEditPlumeningsAfterGroupSubdocumentsChange()
{
    using namespace plmpaneplumenings;
    // Dropping the waiting request first makes a run of changes in one pass of the event loop end
    // in a single reload.
    platform::cancelPreviousPerformRequests(m_pane.paneIdentity(), reloadAfterChangeAction);
    platform::performAfterDelay(m_pane.paneIdentity(), reloadAfterChangeAction, QVariant(), 0,
        [this] { reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(m_pane.paneIdentity()); });
}

// Carries a title edited in the joined text over to its item. Notifications of other storages are
// ignored, as are those that arrive while the pane's text view shows a different text.
void PLMPanePlumenings::aggregateTextStorageDidChangeTitle(const platform::Notification& notification)
{
    if (notification.object != static_cast<const void*>(m_hooks.aggregateTextStorage().get()) || !m_pane.mainDocument())
        return;
    JXBaseTextView* text = m_pane.firstTextView();
    if (!text || text->textStorage() != m_hooks.aggregateTextStorage().get())
        return;
    // The component's identifier names the item whatever happened to the indexes meanwhile.
    QString uuid = notification.userInfo.value(JXAggregateTextStorageComponentIdentifierKey).toString();
    if (uuid.isEmpty()) {
        const qsizetype index = notification.userInfo.value(JXAggregateTextStorageComponentIndexKey).toLongLong();
        // The index is used only if no identifier came along, and it is checked against the
        // present list, which may have become shorter.
        if (index >= 0 && index < m_binderDocumentsForPlumeningsUUIDs.size())
            uuid = m_binderDocumentsForPlumeningsUUIDs.at(index);
    }
    if (!uuid.isEmpty())
        setTitleOfBinderDocumentWithUniqueID(
            uuid, notification.userInfo.value(JXAggregateTextStorageNewTitleKey).toString());
}

// The undo actions recorded for the joined text no longer match it once this storage sends the
// notification, so all of them are dropped. Other storages' notifications leave the undo manager
// as it is.
void PLMPanePlumenings::aggregateTextStorageDidInvalidateUndoStack(const platform::Notification& notification)
{
    if (notification.object == static_cast<const void*>(m_hooks.aggregateTextStorage().get()))
        m_hooks.aggregateTextUndoManager()->removeAllActions();
}

void PLMPanePlumenings::setTitleOfBinderDocumentWithUniqueID(const QString& uuid, const QString& title)
{
    PLMBinderController* binder = m_pane.binderController();
    if (!binder)
        return;
    // When the binder controller has an outline document, the change goes through it alone; the
    // project's own edits port is the fallback.
    if (PLMBinderOutlineDocumentPort* outline = binder->outlineDocument()) {
        outline->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
        return;
    }
    if (m_pane.mainDocument())
        PLMItemEditsPort::of(m_pane.mainDocument())->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

QString PLMPanePlumenings::plumeningsTitleForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!m_pane.mainDocument() || !item)
        return {};
    const PLMDocumentTextDisplayOptions& options
        = PLMProjectDisplayPort::of(m_pane.mainDocument())->textDisplayOptions();
    // With titles on but limited to groups, a folder gives its title and a plain document an empty
    // string. With titles off, both give an empty string.
    if (options.editPlumeningsShowsTitles && (!options.onlyShowsPlumeningsTitlesGroups || item->treatAsFolder()))
        return item->title();
    return {};
}

// Puts together what the joined text needs to know of one item. Without a project or an item the
// component comes back without text, and both loading paths leave such components out.
JXTextComponent PLMPanePlumenings::componentForBinderDocument(const PLMBinderDocumentPointer& item)
{
    using namespace plmpaneplumenings;
    JXTextComponent component;
    if (!m_pane.mainDocument() || !item)
        return component;
    component.text = PLMItemTextStoragesPort::of(m_pane.mainDocument())->mainTextStorageForBinderDocument(item);
    // The identifier ties a component to its item. Selecting, retitling and resizing titles find
    // the item by it, so they do not rely on components and the uuid list having the same indexes.
    component.identifier = item->uniqueID();
    const bool group = item->treatAsFolder();
    component.title = plumeningsTitleForBinderDocument(item);
    if (m_pane.hasMultiplePages())
        component.pageBreakBefore = group ? boolDefault(PLMPlumeningsDisplayPageBreakBeforeFolders)
                                          : boolDefault(PLMPlumeningsDisplayPageBreakBeforeFiles);
    component.titleSize = plumeningsTitleSizeForBinderDocument(item);
    return component;
}

std::optional<double> PLMPanePlumenings::plumeningsTitleSizeForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    // Titles shrink by binder level as the text editor says (0: the title font keeps its size).
    PLMTextEditorController* editor = m_pane.writingTextEditor();
    if (!editor || !item)
        return std::nullopt;
    // Without a title font of the preferences the joined text's own title font is the one that shrinks.
    if (!editor->plumeningsTitleFont()) {
        const QFont font = m_hooks.aggregateTextStorage()
                               ->defaultTitleAttributes()
                               .value(platform::FontAttributeName)
                               .value<QFont>();
        // QFont reports -1 as its point size when it was set in pixels, and such a font cannot
        // serve as the base for shrinking.
        if (font.pointSizeF() > 0)
            editor->setPlumeningsTitleFont(font);
    }
    const double size = editor->plumeningsTitleFontSizeForBinderDocument(item);
    return size > 0 ? std::optional<double>(size) : std::nullopt;
}

// Brings the title sizes up to date in place, without rebuilding the text, and only while the
// joined text is shown. Components whose item is gone or has no size of its own are passed over.
void PLMPanePlumenings::refreshTitleSizesInPlumenings()
{
    PLMBinderController* binder = m_pane.binderController();
    if (!binder || !m_hooks.showsAggregateText())
        return;
    // The loop goes over its own list, because setting a size changes the storage the components
    // came from.
    const JXTextComponentList components = m_hooks.aggregateTextStorage()->components();
    for (qsizetype i = 0; i < components.size(); ++i) {
        const std::optional<double> size
            = plumeningsTitleSizeForBinderDocument(binder->binderDocumentForUniqueID(components.at(i).identifier));
        if (size && components.at(i).titleSize != size)
            m_hooks.aggregateTextStorage()->setTitleSize_forComponentAtIndex(*size, i);
    }
}

// Sets up a load but gathers nothing yet; the first pass runs from the event loop. Until then
// callers can still set the progress flag, the first responder wish and the item to select, all of
// which are kept in m_loading.
void PLMPanePlumenings::startLoadingAggregatedTextComponents()
{
    using namespace plmpaneplumenings;
    // This must come before the new LoadingInfo, as it resets m_loading and withdraws the pass
    // still queued for the former load.
    cancelProcessAggregatedTextComponents();
    m_loading = LoadingInfo();
    m_loading->pending = m_binderDocumentsForPlumeningsUUIDs;
    m_hooks.aggregateTextUndoManager()->removeAllActions();
    platform::performAfterDelay(
        m_pane.paneIdentity(), processAction, QVariant(), 0, [this] { processAggregatedTextComponents(); });
}

// One pass of the load. It adds one component and queues the next pass while items are pending;
// the pass that empties the list shows the whole text and carries out the wishes stored in
// m_loading.
void PLMPanePlumenings::processAggregatedTextComponents()
{
    using namespace plmpaneplumenings;
    if (!m_loading)
        return;
    PLMBinderController* binder = m_pane.binderController();
    // Once the first item shows, the texts of the next many items are loaded together whenever the next one
    // is not loaded yet.
    if (binder && m_pane.mainDocument() && !m_loading->components.isEmpty() && !m_loading->pending.isEmpty()) {
        const PLMBinderDocumentPointer next = binder->binderDocumentForUniqueID(m_loading->pending.first());
        if (next && !PLMItemTextStoragesPort::of(m_pane.mainDocument())->areTextStoragesLoadedForBinderDocument(next)) {
            PLMBinderDocumentList coming;
            // The uuids are only looked at, not taken from the list; the loop below still takes
            // them one by one, now finding their texts loaded.
            for (const QString& uuid : m_loading->pending.mid(0, itemsLoadedTogether)) {
                if (const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid))
                    coming.append(item);
            }
            PLMItemTextStoragesPort::of(m_pane.mainDocument())->loadTextStoragesOfBinderDocuments(coming);
        }
    }
    // One item per pass; an item whose text cannot be loaded is left out.
    while (!m_loading->pending.isEmpty()) {
        // The uuid is taken off the list before its text is tried, so an item that is gone or
        // gives no text is not tried again. With a, b, c where b has no text, the first pass adds
        // a and the second skips b and adds c.
        const PLMBinderDocumentPointer item
            = binder ? binder->binderDocumentForUniqueID(m_loading->pending.takeFirst()) : nullptr;
        JXTextComponent component = componentForBinderDocument(item);
        if (component.text) {
            m_loading->components.append(component);
            break;
        }
    }
    if (!m_loading->pending.isEmpty()) {
        // The first item can be read and edited while the others are gathered.
        if (m_loading->components.size() == 1 && !m_loading->showsFirstComponent)
            showFirstComponentWhileLoading();
        platform::performAfterDelay(
            m_pane.paneIdentity(), processAction, QVariant(), 0, [this] { processAggregatedTextComponents(); });
        return;
    }
    // A copy is needed, since m_loading is reset before the first responder and selection wishes
    // are read below.
    const LoadingInfo info = *m_loading;
    JXBaseTextView* text = m_pane.firstTextView();
    // Only if the first item was already on screen can the user have selected something in this
    // text. The ranges are read before setShownComponents changes the storage.
    const bool keepSelection
        = info.showsFirstComponent && text && text->textStorage() == m_hooks.aggregateTextStorage().get();
    const QList<platform::Range> selection = keepSelection ? text->selectedRanges() : QList<platform::Range>();
    m_hooks.setShownComponents(info.components);
    m_hooks.updateTextModeForPlumenings();
    // The joined text only grew after the first item, so what was selected in it still stands.
    if (keepSelection && !selection.isEmpty() && selection.last().max() <= m_hooks.aggregateTextStorage()->length())
        text->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    m_hooks.footerTextLabel()->clear();
    // This has to run before m_loading is reset, because it reads showsProgress there to hide the
    // loading view. If it has a saved selection to restore, that replaces the one kept above.
    endReloadAndDisplayEditPlumenings();
    m_loading.reset();
    if (info.becomeFirstResponder)
        m_pane.makeCurrentViewFirstResponder();
    // Comes last, so the requested item wins over both the kept and the saved selection, and after
    // the reset, so the load no longer counts as running.
    if (!info.selectedDocUUID.isEmpty())
        selectComponentOfBinderDocumentWithUniqueID(info.selectedDocUUID);
}

void PLMPanePlumenings::showFirstComponentWhileLoading()
{
    // The flag keeps later passes from showing the first item again, and tells
    // cancelProcessAggregatedTextComponents that a partial text is on screen.
    m_loading->showsFirstComponent = true;
    m_hooks.setShownComponents(m_loading->components);
    if (m_loading->showsProgress)
        m_hooks.textLoadingView()->setShowProgress(false);
    m_hooks.selectTextTabs();
    m_hooks.footerTextLabel()->setText(platform::localized("Loading…"));
    // The wish is not cleared, so the view becomes first responder again when the load ends.
    if (m_loading->becomeFirstResponder)
        m_pane.makeCurrentViewFirstResponder();
}

// The counterpart of the stepwise load: it cancels any load and gathers all components before
// returning. Items whose text cannot be had are left out here too.
void PLMPanePlumenings::reloadTextForEditPlumenings()
{
    if (m_pane.editorViewMode() != 1)
        return;
    cancelProcessAggregatedTextComponents();
    updateBinderDocumentsAvailableForEditPlumenings();
    // With no text items left there is nothing to join, so the pane reloads its documents instead.
    if (m_binderDocumentsForPlumeningsUUIDs.isEmpty()) {
        m_hooks.reloadBinderDocuments();
        return;
    }
    JXTextComponentList components;
    for (const PLMBinderDocumentPointer& item : binderDocumentsAvailableForEditPlumenings()) {
        JXTextComponent component = componentForBinderDocument(item);
        if (component.text)
            components.append(component);
    }
    // Asked before setShownComponents, which can change the answer. If the joined text was already
    // up, the closing steps are skipped and any saved selection or scroll position stays unused.
    const bool wasShown = m_hooks.showsAggregateText();
    m_hooks.setShownComponents(components);
    if (!wasShown)
        endReloadAndDisplayEditPlumenings();
}

// Gives up a running load: withdraws the queued pass, hides the progress, clears the footer's
// loading text and forgets the wishes stored with it. Without a load it does nothing, so callers
// need not check first.
void PLMPanePlumenings::cancelProcessAggregatedTextComponents()
{
    using namespace plmpaneplumenings;
    if (!m_loading)
        return;
    platform::cancelPreviousPerformRequests(m_pane.paneIdentity(), processAction);
    if (m_loading->showsProgress)
        m_hooks.textLoadingView()->setShowProgress(false);
    m_hooks.footerTextLabel()->clear();
    // Read before the reset below, which discards the flag along with the rest of the load.
    const bool showsFirstComponent = m_loading->showsFirstComponent;
    m_loading.reset();
    // A part of the abandoned joined text does not stay on screen.
    if (showsFirstComponent)
        m_hooks.removeTextStorageIfNecessary();
}

// Takes effect only during a load and is otherwise ignored, so it has to be called after
// startLoadingAggregatedTextComponents; starting another load discards it.
void PLMPanePlumenings::setAggregateTextShouldBecomeFirstResponderAfterLoad(bool become)
{
    if (m_loading)
        m_loading->becomeFirstResponder = become;
}

// Bound to the running load in the same way: without one the uuid is dropped. To wait for a load
// that may or may not be running, goToDocInPlumeningsAfterLoad is the one to use.
void PLMPanePlumenings::setDocumentUUIDToSelectInAggregateTextAfterLoad(const QString& uuid)
{
    if (m_loading)
        m_loading->selectedDocUUID = uuid;
}

// In a shown joined text it tells whether the item was found and selected. In other views nothing
// is selected, and the result only says whether the pane shows that item.
bool PLMPanePlumenings::selectComponentOfBinderDocumentWithUniqueID(const QString& uuid)
{
    JXBaseTextView* text = m_pane.firstTextView();
    if (m_pane.editorViewMode() == 1 && text && m_hooks.showsAggregateText()) {
        const JXTextComponentList& components = m_hooks.aggregateTextStorage()->components();
        for (qsizetype i = 0; i < components.size(); ++i) {
            if (components.at(i).identifier != uuid)
                continue;
            m_hooks.setCurrentBinderDocUUID(uuid);
            // An empty range puts the insertion point at the start of the item's own text storage,
            // which need not be where the entire component starts.
            text->setSelectedRange(
                platform::Range(m_hooks.aggregateTextStorage()->rangeOfTextStorageForComponentAtIndex(i).location, 0));
            scrollToSelectedRangeAfterLayoutIfNecessary();
            return true;
        }
        return false;
    }
    return m_pane.binderDocumentUUIDs().contains(uuid);
}

void PLMPanePlumenings::scrollToSelectedRangeAfterLayoutIfNecessary()
{
    using namespace plmpaneplumenings;
    // Requests under the same name are merged, so several selection changes in a row scroll once.
    // The text view and its selection are read when the call runs, so the latest selection is the
    // one scrolled to.
    platform::performCoalesced(m_pane.paneIdentity(), scrollAction, [this] {
        if (JXBaseTextView* text = m_pane.firstTextView(); text && text->textStorage())
            text->scrollRangeToVisible(text->selectedRange());
    });
}
