// Plumenings: which items make up an editor pane's joined text, their load one item per pass of the event
// loop (with the loading view for large sets), the end of the load, and keeping the joined text current.
// Also the pane's text system: attaching and detaching the shown text storage and its undo manager.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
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

// The names are keys for delayed calls: cancelPreviousPerformRequests finds a waiting call by the
// same name it was queued under, so both sides must use these constants.
const QString processAction = QStringLiteral("processAggregatedTextComponents");
const QString goToAfterLoadAction = QStringLiteral("goToDocInPlumeningsAfterLoad");
const QString reloadAfterChangeAction = QStringLiteral("reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary");
const QString scrollAction = QStringLiteral("scrollToSelectedRangeAfterLayoutIfNecessary");
// More items than this always show the loading view; fewer only above the word count.
constexpr qsizetype progressItemCount = 30;
// Both limits are exclusive: 30 items with 10000 words in all still load without the loading view.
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

void PLMDocumentViewController::updateBinderDocumentsAvailableForEditPlumenings()
{
    using namespace plmpaneplumenings;
    // Everything is reset before the early returns, so a pane without joined text ends with an
    // empty list, which reloadAndDisplayEditPlumenings answers with a message.
    m_binderDocumentsForPlumeningsUUIDs.clear();
    m_plumeningsDividerItems.reset();
    // 0 stays for a single shown item, 1 means the text was gathered from inside the shown items,
    // 2 means the shown items themselves make it up.
    m_editPlumeningsMode = 0;
    if (editorViewMode() != 1 || m_binderDocumentUUIDs.isEmpty())
        return;
    const PLMBinderDocumentList items = binderDocuments();
    if (items.isEmpty())
        return;
    const bool includeEnclosingGroup = boolDefault(PLMIncludeEnclosingGroupInCombinedPlumenings);
    const bool documentsWithChildrenAreGroups = boolDefault(PLMTreatDocumentsWithChildrenAsGroups);

    PLMBinderDocumentList candidates;
    if (items.size() == 1) {
        const PLMBinderDocumentPointer& item = items.first();
        // An editor representation contributes its direct text children; any other single item
        // contributes its whole subtree, with the item itself in front if the setting asks for it
        // and the subtree list does not hold it yet.
        if (item->type() == PLMBinderDocument::EditorRepresentationType) {
            candidates = item->textBasedChildren();
        } else {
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
            // One childless item is enough to give up gathering, unless it is a non-leaf and
            // enclosing groups are included. With a group A of three texts and a childless leaf B
            // shown, the loop stops at B and the candidates are A and B themselves, not A's three
            // texts.
            if (item->childCount() == 0 && !(includeEnclosingGroup && !item->isLeaf())) {
                endedEarly = true;
                break;
            }
            // Noted before the descendant test below, so a nested group still counts against
            // allLeaves although its text is skipped.
            if (!item->isLeaf())
                allLeaves = false;
            // Its text comes through the shown item it lies in.
            if (item->isDescendantOfNodes(shownNodes))
                continue;
            // Decides about the item's own text; what lies below it is added either way. A leaf
            // with children contributes its own text unless such documents are treated as groups,
            // while a non-leaf needs the enclosing group setting.
            if (includeEnclosingGroup || (item->isLeaf() && !documentsWithChildrenAreGroups))
                collected.append(item);
            collected += item->textBasedDescendants();
        }
        // Gathering gives way to the plain selection in three cases: a childless item ended it,
        // leaves alone are shown and do not count as groups, or fewer than two items came
        // together. Two groups with three and two texts pass all three tests and give mode 1 with
        // five items, before enclosing groups are counted.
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
        // The first occurrence of an item decides its place, and a repeated one is dropped, so a
        // uuid names one entry of the list. The order kept here is the order in which the texts
        // are joined.
        if (seen.contains(uuid) || (m_plumeningsIncludesExportableOnly && !item->includeInExport()))
            continue;
        seen.insert(uuid);
        m_binderDocumentsForPlumeningsUUIDs.append(uuid);
    }
}

PLMBinderDocumentList PLMDocumentViewController::binderDocumentsAvailableForEditPlumenings() const
{
    PLMBinderController* binder = binderController();
    return binder ? binder->binderDocumentsForUniqueIDs(m_binderDocumentsForPlumeningsUUIDs) : PLMBinderDocumentList();
}

qsizetype PLMDocumentViewController::indexOfBinderDocumentInEditPlumenings(const PLMBinderDocumentPointer& item) const
{
    // The item must be a text and the pane must show something; an item missing from the list
    // gives NotFound too, so callers test for that value and not for -1.
    if (!item || !item->isTextType() || m_binderDocumentUUIDs.isEmpty())
        return platform::Range::NotFound;
    const qsizetype index = m_binderDocumentsForPlumeningsUUIDs.indexOf(item->uniqueID());
    return index < 0 ? platform::Range::NotFound : index;
}

bool PLMDocumentViewController::shouldShowTextLoadingProgressForBinderDocuments(
    const PLMBinderDocumentList& items) const
{
    using namespace plmpaneplumenings;
    // The count is tested first because it costs no word counting: 31 items return true at once.
    if (items.size() > progressItemCount)
        return true;
    if (!m_mainDocument)
        return false;
    quint64 words = 0;
    for (const PLMBinderDocumentPointer& item : items) {
        // The sum stops as soon as it passes the limit. Twelve items of 900 words reach 9900 after
        // the eleventh and 10800 after the twelfth, which shows the loading view; thirty items of
        // 300 words add up to 9000 and do not.
        words += PLMItemTextQueriesPort::of(m_mainDocument)->wordCountForBinderDocument(item);
        if (words > progressWordCount)
            return true;
    }
    return false;
}

// --- Display

void PLMDocumentViewController::reloadAndDisplayEditPlumenings()
{
    // Nothing to join: the message depends on whether the pane was given several items or at most
    // one, and no load is started.
    if (m_binderDocumentsForPlumeningsUUIDs.isEmpty()) {
        setMessage(m_binderDocumentUUIDs.size() < 2 ? platform::localized("Not Enough Text Items")
                                                    : platform::localized("Multiple Non-Text Selection"));
        selectTabs(MessageTab, OtherFooterTab);
        m_headerView->setNavigationButton(nullptr);
        return;
    }
    // The first item is the current one until a selection in the joined text or
    // selectComponentOfBinderDocumentWithUniqueID names another.
    m_currentBinderDocUUID = m_binderDocumentsForPlumeningsUUIDs.first();
    if (isCurrentEditor())
        if (PLMBinderController* binder = binderController())
            binder->updateSecondarySelectionHighlight();

    const bool showsProgress
        = shouldShowTextLoadingProgressForBinderDocuments(binderDocumentsAvailableForEditPlumenings());
    if (showsProgress) {
        // Set before the tab is selected, so that the loading view appears in the same page layout
        // as the text that will replace it.
        m_textLoadingView->setUsesPageView(hasMultiplePages());
        m_mainTabView->selectTabViewItemWithIdentifier(LoadingTab);
        m_textLoadingView->setShowProgress(true);
        // On screen before the work starts.
        m_mainTabView->repaint();
    }
    // reloadAllText creates m_loading but leaves the first pass to the event loop, so the flag set
    // right after it is in place before processAggregatedTextComponents reads it. If it showed a
    // single document instead, there is no load whose end would take the progress away, and it is
    // switched off here.
    reloadAllText();
    if (m_loading)
        m_loading->showsProgress = showsProgress;
    else if (showsProgress)
        m_textLoadingView->setShowProgress(false);
}

void PLMDocumentViewController::endReloadAndDisplayEditPlumenings()
{
    // processAggregatedTextComponents calls this while m_loading still exists, so the progress
    // flag can be read. After reloadTextForEditPlumenings there is no load left, since that
    // cancels it first.
    if (m_loading && m_loading->showsProgress)
        m_textLoadingView->setShowProgress(false);
    selectTabs(TextTab, TextTab);
    m_plumeningsNavigationButton->setToolTip(platform::localized("Navigate through plumenings."));
    m_headerView->setNavigationButton(m_plumeningsNavigationButton);
    m_textEditor->sizeTextViewToFitCurrentScale();
    m_textEditor->updateStatistics();

    JXBaseTextView* text = firstTextView();
    // A history navigation brings back the selection the entry had; a restored pane its saved one. Either
    // comes from a file, so only the ranges that fit the text count.
    const QList<platform::Range> saved = rangesFittingLength(
        m_shouldUseNavigationTextSelection ? navigationAggregateSelection() : m_savedAggregateSelectedRanges,
        m_aggregateTextStorage->length());
    // The saved selection, the navigation flag and the scroll rectangle serve one display. Left in
    // place, they would move the selection again at the next load.
    m_savedAggregateSelectedRanges.clear();
    m_shouldUseNavigationTextSelection = false;
    const QRectF scrollRect = m_savedAggregateScrollRect;
    m_savedAggregateScrollRect = QRectF();
    // Without saved ranges the selection in the view is left alone, which keeps the one
    // processAggregatedTextComponents has just put back.
    if (text && !saved.isEmpty()) {
        text->setSelectedRanges(saved, platform::SelectionAffinity::Downstream, false);
        // A saved scroll rectangle takes precedence over bringing the selection into view; asking
        // for both would let the delayed scroll to the selection override the saved position.
        if (scrollRect.isNull())
            scrollToSelectedRangeAfterLayoutIfNecessary();
    }
    if (!scrollRect.isNull())
        scrollTextToRectIfPossible(scrollRect);
    applySearchHighlightingIfNecessary();
}

// A range that does not fit is dropped whole, not shortened. In a text of 100 characters a range
// at 90 with length 10 ends at 100 and stays, while one at 95 with length 10 ends at 105 and goes.
// An empty range at the very end fits as well.
QList<platform::Range> PLMDocumentViewController::rangesFittingLength(
    const QList<platform::Range>& ranges, qsizetype length)
{
    QList<platform::Range> fitting;
    for (const platform::Range& range : ranges) {
        if (!range.isNotFound() && range.location >= 0 && range.length >= 0 && range.max() <= length)
            fitting.append(range);
    }
    return fitting;
}

void PLMDocumentViewController::updateLoadingViewIfLoadingAggregateText()
{
    // Without a visible loading view there is nothing to bring in line with a changed page layout.
    if (!m_loading || !m_loading->showsProgress)
        return;
    m_textLoadingView->setUsesPageView(hasMultiplePages());
    m_mainTabView->repaint();
}

// The usual way of showing items queues the load. To have the text complete on return, the queued
// passes are cancelled and the whole joined text is built in one go, without returning to the
// event loop between items.
void PLMDocumentViewController::setBinderDocuments_waitUntilEditPlumeningsLoaded(
    const PLMBinderDocumentList& items, bool wait)
{
    setBinderDocuments_fromSearchTable(items, false);
    if (wait && editorViewMode() == 1) {
        cancelProcessAggregatedTextComponents();
        reloadTextForEditPlumenings();
    }
}

void PLMDocumentViewController::goToDocInPlumeningsAfterLoad(const QString& uuid)
{
    using namespace plmpaneplumenings;
    // While the load runs, the request puts itself back in the queue and looks again at a later
    // pass of the event loop. The uuid is captured by value because the caller's string may be
    // gone by then.
    if (isLoadingAggregateText()) {
        platform::performAfterDelay(
            this, goToAfterLoadAction, uuid, 0, [this, uuid] { goToDocInPlumeningsAfterLoad(uuid); });
        return;
    }
    selectComponentOfBinderDocumentWithUniqueID(uuid);
}

void PLMDocumentViewController::reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(const void* sender)
{
    // The sender has to be this controller, which is what
    // scheduleReloadEditPlumeningsAfterGroupSubdocumentsChange passes; a pane in another view
    // mode, or one not showing the contents of groups, has nothing to renew.
    if (sender != this || editorViewMode() != 1 || !editPlumeningsIsShowingContentsOfGroups())
        return;
    // The lists are compared with their order, so a mere reordering also leads to a reload. If
    // they are equal the joined text is not rebuilt, and selection and undo actions stay as they
    // are.
    const QStringList former = m_binderDocumentsForPlumeningsUUIDs;
    updateBinderDocumentsAvailableForEditPlumenings();
    if (former == m_binderDocumentsForPlumeningsUUIDs) {
        // Moves inside the group change the items' levels only.
        if (platform::UserDefaults::standard().doubleForKey(PLMPlumeningsTitleSizeReductionPerLevel) > 0)
            refreshTitleSizesInPlumenings();
        return;
    }

    JXBaseTextView* text = firstTextView();
    const platform::Range selected = text ? text->selectedRange() : platform::Range(0, 0);
    const QString current = m_currentBinderDocUUID;
    // The selection is remembered as a distance from the start of its component, because items
    // added or removed before it shift all positions. With the component at 500 and the caret at
    // 520 the offset is 20; if the component then starts at 800, the caret goes to 820.
    qsizetype offset = 0;
    if (text && text->textStorage() == m_aggregateTextStorage.get()) {
        const qsizetype index = m_aggregateTextStorage->indexOfComponentContainingRange_effectiveElement(selected);
        if (index != platform::Range::NotFound)
            offset = selected.location - m_aggregateTextStorage->rangeOfEntireComponentAtIndex(index).location;
    }
    reloadTextForEditPlumenings();

    // Fetched and checked again, since the reload may have found no text items and handed over to
    // reloadBinderDocuments, which can leave another text in the view.
    text = firstTextView();
    const qsizetype position = current.isEmpty() ? -1 : m_binderDocumentsForPlumeningsUUIDs.indexOf(current);
    if (!text || position < 0 || text->textStorage() != m_aggregateTextStorage.get())
        return;
    const platform::Range component = m_aggregateTextStorage->rangeOfEntireComponentAtIndex(position);
    const platform::Range range(component.location + offset, selected.length);
    // The selection comes back if its start still lies within the component and its end within the
    // joined text; otherwise the view keeps what the reload left.
    if (offset <= component.length && range.max() <= m_aggregateTextStorage->length()) {
        text->setSelectedRange(range);
        scrollToSelectedRangeAfterLayoutIfNecessary();
    }
}

void PLMDocumentViewController::scheduleReloadEditPlumeningsAfterGroupSubdocumentsChange()
{
    using namespace plmpaneplumenings;
    // A request still waiting is replaced, so a burst of changes in one pass of the event loop
    // ends in a single reload. The delay of 0 also lets the change in progress finish first.
    platform::cancelPreviousPerformRequests(this, reloadAfterChangeAction);
    platform::performAfterDelay(this, reloadAfterChangeAction, QVariant(), 0,
        [this] { reloadEditPlumeningsAfterGroupSubdocumentsChangeIfNecessary(this); });
}

void PLMDocumentViewController::aggregateTextStorageDidChangeTitle(const platform::Notification& notification)
{
    // Other joined texts send the same notification; the object tells whether it is this pane's
    // own.
    if (notification.object != static_cast<const void*>(m_aggregateTextStorage.get()) || !m_mainDocument)
        return;
    JXBaseTextView* text = firstTextView();
    // A title change is passed on to the item while the pane's text view really shows the joined
    // text. While it shows a document or the empty text, the storage's changes do not come from
    // typing here.
    if (!text || text->textStorage() != m_aggregateTextStorage.get())
        return;
    // The component's identifier names the item whatever happened to the indexes meanwhile.
    QString uuid = notification.userInfo.value(JXAggregateTextStorageComponentIdentifierKey).toString();
    if (uuid.isEmpty()) {
        const qsizetype index = notification.userInfo.value(JXAggregateTextStorageComponentIndexKey).toLongLong();
        if (index >= 0 && index < m_binderDocumentsForPlumeningsUUIDs.size())
            uuid = m_binderDocumentsForPlumeningsUUIDs.at(index);
    }
    if (!uuid.isEmpty())
        setTitleOfBinderDocumentWithUniqueID(
            uuid, notification.userInfo.value(JXAggregateTextStorageNewTitleKey).toString());
}

void PLMDocumentViewController::aggregateTextStorageDidInvalidateUndoStack(const platform::Notification& notification)
{
    // The recorded actions refer to the joined text as it was, so they are dropped together. The
    // undo managers of the single items are not touched.
    if (notification.object == static_cast<const void*>(m_aggregateTextStorage.get()))
        m_aggregateTextUndoManager->removeAllActions();
}

void PLMDocumentViewController::setTitleOfBinderDocumentWithUniqueID(const QString& uuid, const QString& title)
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    // An outline document takes the new title in place of the project; returning here keeps the
    // title from being set a second time through the project.
    if (PLMBinderOutlineDocumentPort* outline = binder->outlineDocument()) {
        outline->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
        return;
    }
    if (m_mainDocument)
        PLMItemEditsPort::of(m_mainDocument)->setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
}

// --- The text system

platform::TextStorage* PLMDocumentViewController::shownTextStorage() const
{
    return m_shownTextStorage.get();
}

bool PLMDocumentViewController::hasMultiplePages() const
{
    return m_textEditor && m_textEditor->hasMultiplePages();
}

QList<const platform::TextStorage*> PLMDocumentViewController::textStoragesShown() const
{
    // The result may name a storage more than once, for instance the joined text both as the shown
    // storage and as the target of a load. It suits membership tests, not counting.
    QList<const platform::TextStorage*> storages;
    if (m_shownTextStorage)
        storages.append(m_shownTextStorage.get());
    if (m_shownTextStorage == m_aggregateTextStorage) {
        for (const JXTextComponent& component : m_aggregateTextStorage->components())
            storages.append(component.text.get());
    }
    // The joined text that is still loading shows its items' texts as soon as it is in.
    if (m_mainDocument && editorViewMode() == 1 && !m_binderDocumentsForPlumeningsUUIDs.isEmpty()) {
        storages.append(m_aggregateTextStorage.get());
        const auto& open = PLMItemTextStoragesPort::of(m_mainDocument)->openTextStorages();
        for (const QString& uuid : m_binderDocumentsForPlumeningsUUIDs) {
            // Looks among the storages already open and loads nothing, so items the running load
            // has not reached yet are absent unless something else opened them.
            if (const auto entry = open.value(uuid); entry && entry->mainTextStorage)
                storages.append(entry->mainTextStorage.get());
        }
    }
    return storages;
}

void PLMDocumentViewController::attachTextStorage(const std::shared_ptr<platform::TextStorage>& storage)
{
    const std::shared_ptr<JXLayoutManager> layout = m_textEditor->layoutManager();
    // A storage that already has the layout manager is not given it again, so calling this
    // repeatedly for the joined text, as a load does, does not attach it anew.
    if (layout->textStorage() != storage.get())
        storage->addLayoutManager(layout);
    // The shared pointer keeps the shown storage alive for as long as the pane shows it.
    m_shownTextStorage = storage;
    if (JXBaseTextView* text = textView()) {
        // Undoes the locking of the view by removeTextStorageIfNecessary, which leaves it neither
        // editable nor selectable while no text is shown.
        text->setEditable(true);
        text->setSelectable(true);
    }
}

QString PLMDocumentViewController::plumeningsTitleForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    if (!m_mainDocument || !item)
        return {};
    const PLMDocumentTextDisplayOptions& options = PLMProjectDisplayPort::of(m_mainDocument)->textDisplayOptions();
    // An empty result means no title in the joined text. With titles limited to groups, an item
    // not treated as a folder gets none even though titles are on.
    if (options.editPlumeningsShowsTitles && (!options.onlyShowsPlumeningsTitlesGroups || item->treatAsFolder()))
        return item->title();
    return {};
}

JXTextComponent PLMDocumentViewController::componentForBinderDocument(const PLMBinderDocumentPointer& item)
{
    using namespace plmpaneplumenings;
    // A component without text is the sign of failure, for a missing project or item as well as
    // for a text that could not be had. Callers test component.text and leave such an item out.
    JXTextComponent component;
    if (!m_mainDocument || !item)
        return component;
    component.text = PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item);
    component.identifier = item->uniqueID();
    const bool group = item->treatAsFolder();
    component.title = plumeningsTitleForBinderDocument(item);
    // Page breaks are asked for in a layout with several pages; elsewhere the component keeps its
    // default. Folders and files follow separate settings.
    if (hasMultiplePages())
        component.pageBreakBefore = group ? boolDefault(PLMPlumeningsDisplayPageBreakBeforeFolders)
                                          : boolDefault(PLMPlumeningsDisplayPageBreakBeforeFiles);
    component.titleSize = plumeningsTitleSizeForBinderDocument(item);
    return component;
}

std::optional<double> PLMDocumentViewController::plumeningsTitleSizeForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    // Titles shrink by binder level as the text editor says (0: the title font keeps its size).
    PLMTextEditorController* editor = writingTextEditor();
    if (!editor || !item)
        return std::nullopt;
    // Without a title font of the preferences the joined text's own title font is the one that shrinks.
    if (!editor->plumeningsTitleFont()) {
        const QFont font
            = m_aggregateTextStorage->defaultTitleAttributes().value(platform::FontAttributeName).value<QFont>();
        // The font is stored in the shared editor settings object, so this query can change it the
        // first time. A font sized in pixels reports a point size of -1 in Qt and is not taken
        // over, as it gives no size to shrink from.
        if (font.pointSizeF() > 0)
            editor->setPlumeningsTitleFont(font);
    }
    const double size = editor->plumeningsTitleFontSizeForBinderDocument(item);
    // A size of 0 becomes no value at all, so the component carries no size of its own instead of
    // a title of zero points.
    return size > 0 ? std::optional<double>(size) : std::nullopt;
}

void PLMDocumentViewController::refreshTitleSizesInPlumenings()
{
    PLMBinderController* binder = binderController();
    if (!binder || m_shownTextStorage != m_aggregateTextStorage)
        return;
    // A copy, because setTitleSize_forComponentAtIndex changes the storage whose components are
    // being walked through.
    const JXTextComponentList components = m_aggregateTextStorage->components();
    for (qsizetype i = 0; i < components.size(); ++i) {
        const std::optional<double> size
            = plumeningsTitleSizeForBinderDocument(binder->binderDocumentForUniqueID(components.at(i).identifier));
        // Titles that already have their size are left alone, which spares the storage needless
        // edits; an item without a size of its own keeps the title it has.
        if (size && components.at(i).titleSize != size)
            m_aggregateTextStorage->setTitleSize_forComponentAtIndex(*size, i);
    }
}

void PLMDocumentViewController::setShownComponents(const JXTextComponentList& components)
{
    // The components go in before the storage is attached, so on a first display the layout
    // manager meets the finished text. The undo manager changes last, to the one belonging to the
    // joined text, and undoManagerForTextView hands it out from then on.
    m_aggregateTextStorage->setComponents(components);
    attachTextStorage(m_aggregateTextStorage);
    m_textUndoManager = m_aggregateTextUndoManager.get();
}

void PLMDocumentViewController::reloadAllText()
{
    using namespace plmpaneplumenings;
    // A single leaf without children shows as a document in every text mode.
    const unsigned mode = editorViewMode() == 1 && m_editorContentType == 1 ? 0 : editorViewMode();
    if (mode == 1) {
        // An earlier load is ended before its state is replaced; its waiting pass would otherwise
        // go on with the new list in addition to the pass queued below.
        cancelProcessAggregatedTextComponents();
        m_loading = LoadingInfo();
        m_loading->pending = m_binderDocumentsForPlumeningsUUIDs;
        // Actions recorded for the previous joined text would be applied to positions in a
        // different one.
        m_aggregateTextUndoManager->removeAllActions();
        // Queued and not called directly, so the caller can still fill in m_loading: the progress
        // flag, the wish for focus, the item to select.
        platform::performAfterDelay(this, processAction, QVariant(), 0, [this] { processAggregatedTextComponents(); });
        return;
    }
    if (mode != 0 || !m_mainDocument)
        return;
    // The current item is preferred, with the first shown item as the fallback when there is none.
    const PLMBinderDocumentPointer item = currentBinderDocument() ? currentBinderDocument() : firstBinderDocument();
    const std::shared_ptr<JXTextStorage> storage
        = item ? PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item) : nullptr;
    if (!storage)
        return;
    attachTextStorage(storage);
    // A script item is edited in script mode.
    setTextMode(item->textMode());
    // An item with an undo manager of its own keeps its history apart; the others share the
    // project's.
    platform::UndoManager* own = PLMItemEditsPort::of(m_mainDocument)->undoManagerForBinderDocument(item);
    m_textUndoManager = own ? own : PLMProjectUndoPort::of(m_mainDocument)->undoManager();
    JXBaseTextView* text = textView();
    // An empty text starts in the project's default formatting, never in the typing attributes the text shown
    // before left in the view (a centred paragraph there would centre the new text's first one).
    if (text && storage->length() == 0 && item->textMode() == 0) {
        if (const std::optional<platform::Attributes> typing = defaultTypingAttributesForTextView(*text))
            text->setTypingAttributes(*typing);
    }
    const QList<platform::Range> ranges = item->selectedRanges();
    // The item's stored selection is used if its last range still ends within the text. A text
    // that has become shorter in the meantime leaves the view's selection as it is.
    if (text && !ranges.isEmpty() && ranges.last().max() <= storage->length())
        text->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
    applySearchHighlightingIfNecessary();
}

void PLMDocumentViewController::processAggregatedTextComponents()
{
    using namespace plmpaneplumenings;
    // A load cancelled in the meantime has no state left to work on.
    if (!m_loading)
        return;
    PLMBinderController* binder = binderController();
    // Once the first item shows, the texts of the next many items are loaded together whenever the next one
    // is not loaded yet.
    if (binder && m_mainDocument && !m_loading->components.isEmpty() && !m_loading->pending.isEmpty()) {
        // Skipped while no component is there, so the first text appears without waiting for a
        // batch. With 300 unloaded items that all load, the first pass takes item 1, the second
        // loads items 2 to 129 together, a later one 130 to 257, and the last batch holds the
        // remaining 43.
        const PLMBinderDocumentPointer next = binder->binderDocumentForUniqueID(m_loading->pending.first());
        if (next && !PLMItemTextStoragesPort::of(m_mainDocument)->areTextStoragesLoadedForBinderDocument(next)) {
            PLMBinderDocumentList coming;
            for (const QString& uuid : m_loading->pending.mid(0, itemsLoadedTogether)) {
                if (const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid))
                    coming.append(item);
            }
            PLMItemTextStoragesPort::of(m_mainDocument)->loadTextStoragesOfBinderDocuments(coming);
        }
    }
    // One item per pass; an item whose text cannot be loaded is left out.
    while (!m_loading->pending.isEmpty()) {
        const PLMBinderDocumentPointer item
            = binder ? binder->binderDocumentForUniqueID(m_loading->pending.takeFirst()) : nullptr;
        // The loop ends at the first item that yields a text. Those without one are used up in the
        // same pass, so they cost no extra turn of the event loop.
        JXTextComponent component = componentForBinderDocument(item);
        if (component.text) {
            m_loading->components.append(component);
            break;
        }
    }
    // The pass that takes the last item goes straight on to the end of the load. A set of one item
    // is therefore shown complete, without the intermediate display of the first component.
    if (!m_loading->pending.isEmpty()) {
        // The first item can be read and edited while the others are gathered.
        if (m_loading->components.size() == 1 && !m_loading->showsFirstComponent)
            showFirstComponentWhileLoading();
        platform::performAfterDelay(this, processAction, QVariant(), 0, [this] { processAggregatedTextComponents(); });
        return;
    }
    // Copied because m_loading is cleared further down, while the wishes for focus and selection
    // are carried out after that.
    const LoadingInfo info = *m_loading;
    JXBaseTextView* text = firstTextView();
    const bool keepSelection = info.showsFirstComponent && text && text->textStorage() == m_aggregateTextStorage.get();
    // Read before setShownComponents, which replaces the components and may disturb the selection
    // in the view.
    const QList<platform::Range> selection = keepSelection ? text->selectedRanges() : QList<platform::Range>();
    setShownComponents(info.components);
    updateTextModeForPlumenings(std::nullopt);
    // The joined text only grew after the first item, so what was selected in it still stands.
    if (keepSelection && !selection.isEmpty() && selection.last().max() <= m_aggregateTextStorage->length())
        text->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    m_footerTextLabel->clear();
    // Comes after the selection is put back, so a selection saved with the pane or a history entry
    // wins over it, and before m_loading is cleared, because it reads the progress flag.
    endReloadAndDisplayEditPlumenings();
    m_loading.reset();
    if (info.becomeFirstResponder)
        makeCurrentViewFirstResponder();
    // Last of all, so the item asked for during the load wins over a restored selection; it needs
    // the joined text to be the shown one, which setShownComponents has seen to.
    if (!info.selectedDocUUID.isEmpty())
        selectComponentOfBinderDocumentWithUniqueID(info.selectedDocUUID);
}

void PLMDocumentViewController::showFirstComponentWhileLoading()
{
    // Keeps a later pass from showing the first component again, and tells
    // cancelProcessAggregatedTextComponents that a partial text is on screen.
    m_loading->showsFirstComponent = true;
    setShownComponents(m_loading->components);
    if (m_loading->showsProgress)
        m_textLoadingView->setShowProgress(false);
    selectTabs(TextTab, TextTab);
    // Stays until the load ends or is cancelled; both clear the label.
    m_footerTextLabel->setText(platform::localized("Loading…"));
    // The focus is given now so that typing can begin during the load. The wish stays set, and the
    // end of the load carries it out once more.
    if (m_loading->becomeFirstResponder)
        makeCurrentViewFirstResponder();
}

void PLMDocumentViewController::reloadTextForEditPlumenings()
{
    if (editorViewMode() != 1)
        return;
    // Builds the joined text in a single call, so a load in passes must not run beside it and
    // later replace the result.
    cancelProcessAggregatedTextComponents();
    updateBinderDocumentsAvailableForEditPlumenings();
    if (m_binderDocumentsForPlumeningsUUIDs.isEmpty()) {
        // With no text items left the pane has to choose its display anew, which is left to the
        // general reload.
        reloadBinderDocuments();
        return;
    }
    JXTextComponentList components;
    for (const PLMBinderDocumentPointer& item : binderDocumentsAvailableForEditPlumenings()) {
        JXTextComponent component = componentForBinderDocument(item);
        if (component.text)
            components.append(component);
    }
    // Asked before setShownComponents makes it true. A joined text that was on screen keeps its
    // tabs and scroll position; one newly shown, also after a cancelled load had its partial text
    // removed, goes through the same closing steps as a load in passes.
    const bool wasShown = m_shownTextStorage == m_aggregateTextStorage;
    setShownComponents(components);
    if (!wasShown)
        endReloadAndDisplayEditPlumenings();
}

void PLMDocumentViewController::cancelProcessAggregatedTextComponents()
{
    using namespace plmpaneplumenings;
    if (!m_loading)
        return;
    // The waiting pass goes first. The state is dropped as a whole, including a wish for focus or
    // an item to select that was noted for this load.
    platform::cancelPreviousPerformRequests(this, processAction);
    if (m_loading->showsProgress)
        m_textLoadingView->setShowProgress(false);
    m_footerTextLabel->clear();
    // Kept in a local because the state is gone by the time it is needed. If no component was
    // shown yet, the text from before the load is left in place.
    const bool showsFirstComponent = m_loading->showsFirstComponent;
    m_loading.reset();
    // A part of the abandoned joined text does not stay on screen.
    if (showsFirstComponent)
        removeTextStorageIfNecessary();
}

void PLMDocumentViewController::setAggregateTextShouldBecomeFirstResponderAfterLoad(bool become)
{
    // Takes effect during a load and is ignored otherwise, so it has to follow the call that
    // starts the load: reloadAllText replaces the state with a fresh one.
    if (m_loading)
        m_loading->becomeFirstResponder = become;
}

void PLMDocumentViewController::setDocumentUUIDToSelectInAggregateTextAfterLoad(const QString& uuid)
{
    // Bound to the running load in the same way; the last uuid given before the end is the one
    // selected.
    if (m_loading)
        m_loading->selectedDocUUID = uuid;
}

void PLMDocumentViewController::removeTextStorageIfNecessary()
{
    if (!m_textEditor)
        return;
    const std::shared_ptr<JXLayoutManager> layout = m_textEditor->layoutManager();
    JXBaseTextView* text = textView();
    // The layout manager moves to an empty storage so that the text view is left with one to work
    // on. The selection goes to the start beforehand, since its old range would lie outside an
    // empty text. A second call finds the empty storage in place and skips this.
    if (layout->textStorage() && layout->textStorage() != m_emptyTextStorage.get()) {
        if (text)
            text->setSelectedRange(platform::Range(0, 0));
        m_emptyTextStorage->addLayoutManager(layout);
    }
    // Lets go of the items' texts. It follows the move of the layout manager, so the view does not
    // lay out a joined text that is being emptied.
    if (!m_aggregateTextStorage->components().isEmpty())
        m_aggregateTextStorage->setComponents({});
    m_shownTextStorage.reset();
    // The pointer may still name the undo manager of the item shown until now, so it goes back to
    // the project's, or to null without a project.
    m_textUndoManager = m_mainDocument ? PLMProjectUndoPort::of(m_mainDocument)->undoManager() : nullptr;
    m_aggregateTextUndoManager->removeAllActions();
    if (text) {
        // The view stays locked until attachTextStorage gives it a text, so nothing can be typed
        // into the empty storage.
        text->setEditable(false);
        text->setSelectable(false);
    }
}

bool PLMDocumentViewController::selectComponentOfBinderDocumentWithUniqueID(const QString& uuid)
{
    JXBaseTextView* text = firstTextView();
    // With the joined text on screen the result says whether the item is one of its components,
    // and a miss moves nothing. In the other cases it says whether the pane was given the item,
    // and no selection changes.
    if (editorViewMode() == 1 && text && m_shownTextStorage == m_aggregateTextStorage) {
        const JXTextComponentList& components = m_aggregateTextStorage->components();
        for (qsizetype i = 0; i < components.size(); ++i) {
            if (components.at(i).identifier != uuid)
                continue;
            m_currentBinderDocUUID = uuid;
            // An empty range at the start of the item's own text. The range of the entire
            // component is not used, as that can take in the title before the text.
            text->setSelectedRange(
                platform::Range(m_aggregateTextStorage->rangeOfTextStorageForComponentAtIndex(i).location, 0));
            scrollToSelectedRangeAfterLayoutIfNecessary();
            return true;
        }
        return false;
    }
    return m_binderDocumentUUIDs.contains(uuid);
}

void PLMDocumentViewController::scrollToSelectedRangeAfterLayoutIfNecessary()
{
    using namespace plmpaneplumenings;
    // Requests made before the scroll runs are merged into one. The selection is read when it
    // runs, so the latest one counts, and the view is looked up again because its text may have
    // been replaced by then.
    platform::performCoalesced(this, scrollAction, [this] {
        if (JXBaseTextView* text = firstTextView(); text && text->textStorage())
            text->scrollRangeToVisible(text->selectedRange());
    });
}

// --- Text view delegate

platform::UndoManager* PLMDocumentViewController::undoManagerForTextView(platform::TextView&)
{
    // Follows the shown text: the joined text's manager, the single item's or the project's, and
    // null once the text is removed without a project. The methods that change the shown text have
    // to keep the pointer in step.
    return m_textUndoManager;
}
