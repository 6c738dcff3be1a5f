// The documents composition mode shows, how their text reaches its editor, and the moves among them.
#include "app/binder/PLMBinderNotifications.h"
#include "app/commands/PLMCompositionCommandIds.h"
#include "app/composition/PLMCompositionInspector.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "app/textview/ZRTTextView.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/fullscreen/JXFullScreenWindow.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// Null items are skipped, so the result can be shorter than the list passed in, while the order of
// the rest is kept.
QStringList uuidsOf(const PLMBinderDocumentList& items)
{
    QStringList uuids;
    for (const PLMBinderDocumentPointer& item : items) {
        if (item)
            uuids << item->uniqueID();
    }
    return uuids;
}

bool boolDefault(const char* key)
{
    return platform::UserDefaults::standard().boolForKey(QString::fromLatin1(key));
}

} // namespace

// Looks each stored id up again on every call. Ids the project can't resolve are left out, so the
// result can be shorter than m_binderDocumentUUIDs, and positions in the two lists need not match.
PLMBinderDocumentList PLMFullScreenWindowController::binderDocuments() const
{
    PLMBinderDocumentList items;
    for (const QString& uuid : m_binderDocumentUUIDs) {
        if (PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    return items;
}

// Null both when nothing is current and when the current id no longer resolves, so callers must
// test the result.
PLMBinderDocumentPointer PLMFullScreenWindowController::currentBinderDocument() const
{
    return m_currentBinderDocUUID.isEmpty() ? nullptr : m_project->binderDocumentForUniqueID(m_currentBinderDocUUID);
}

bool PLMFullScreenWindowController::isDisplayingTextOfBinderDocument(const PLMBinderDocumentPointer& item) const
{
    const ZRTTextView* text = firstTextView();
    return item && text && text->textStorage() && m_binderDocumentUUIDs.contains(item->uniqueID());
}

// The null test comes first because two empty pointers would compare equal and an empty editor
// would pass for joined text. What counts is the storage that is attached, not the number of ids.
bool PLMFullScreenWindowController::showsJoinedText() const
{
    return m_shownTextStorage && m_shownTextStorage == m_aggregateTextStorage;
}

bool PLMFullScreenWindowController::isPageView() const
{
    return m_textEditor->hasMultiplePages();
}

quint64 PLMFullScreenWindowController::textMode() const
{
    return m_textEditor->textMode();
}

// The ranges are read before the switch and put back afterwards, provided the last one still ends
// within the text. When no text storage is attached, as in setBinderDocuments between removing and
// reloading the text, just the mode changes.
void PLMFullScreenWindowController::setTextMode(quint64 mode)
{
    if (m_textEditor->textMode() == mode)
        return;
    ZRTTextView* text = firstTextView();
    const QList<platform::Range> ranges = text ? text->selectedRanges() : QList<platform::Range>();
    m_textEditor->setTextMode(mode);
    if (text && text->textStorage() && !ranges.isEmpty() && ranges.last().max() <= text->textStorage()->length())
        text->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
}

// Mode 1 becomes 0 and any other mode becomes 1. The editor switches first, then the shown items
// that differ are updated and announced together in one notification. If that notification comes
// back to binderDocumentsWereConverted, setTextMode finds the mode already set and returns.
void PLMFullScreenWindowController::changeTextMode()
{
    const quint64 mode = textMode() == 1 ? 0 : 1;
    setTextMode(mode);
    PLMBinderDocumentList changed;
    for (const PLMBinderDocumentPointer& item : binderDocuments()) {
        if (item->textMode() != mode) {
            item->setTextMode(mode);
            changed << item;
        }
    }
    if (!changed.isEmpty()) {
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
            m_project->notificationObject(), {{PLMChangedBinderDocumentsKey, QVariant::fromValue(changed)}});
    }
}

// Takes the mode from the item itself, since the notification just says which items changed.
// Joined text is left as it is here.
void PLMFullScreenWindowController::binderDocumentsWereConverted(const platform::Notification& notification)
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (!current || !isDisplayingSingleDocument())
        return;
    if (notification.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>().contains(current))
        setTextMode(current->textMode());
}

// Limited to a single document because a selection in joined text is counted from the start of the
// aggregate, and those offsets would be wrong for any one item.
void PLMFullScreenWindowController::mainDocumentWillSaveFinalUIStates()
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    ZRTTextView* text = firstTextView();
    if (!isDisplayingSingleDocument() || !current || !current->isTextType() || !text || !text->textStorage())
        return;
    current->setSelectedRanges(text->selectedRanges());
    m_project->setHasChanges();
}

void PLMFullScreenWindowController::toggleLineNumbers()
{
    m_textEditor->setShowsLineNumberingRuler(!m_textEditor->showsLineNumberingRuler());
}

// An interval of 1 becomes 5, and any other value goes back to 1.
void PLMFullScreenWindowController::toggleLineNumbersInFives()
{
    m_textEditor->setLineNumberingInterval(m_textEditor->lineNumberingInterval() == 1 ? 5 : 1);
}

bool PLMFullScreenWindowController::hasMultiplePages() const
{
    return m_textEditor->hasMultiplePages();
}

void PLMFullScreenWindowController::setHasMultiplePages(bool multiplePages)
{
    if (multiplePages == m_textEditor->hasMultiplePages())
        return;
    m_textEditor->setHasMultiplePages(multiplePages);
    // Page breaks before items follow page view.
    if (showsJoinedText()) {
        const bool breaksBeforeFolders = boolDefault("PLMPlumeningsDisplayPageBreakBeforeFolders");
        const bool breaksBeforeFiles = boolDefault("PLMPlumeningsDisplayPageBreakBeforeFiles");
        // A copy of the list, so the loop keeps reading a stable snapshot while the aggregate is
        // being changed.
        const JXTextComponentList components = m_aggregateTextStorage->components();
        for (qsizetype i = 0; i < components.size(); ++i) {
            // An item with children follows the folder default, whatever its kind, and one without
            // follows the file default. With the folder default on and the file default off,
            // turning page view on gives a chapter with two scenes a break and its scenes none.
            // Leaving page view clears all breaks. reloadMainText applies the same rule when it
            // builds the components, so change both together.
            const PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(components.at(i).identifier);
            const bool pageBreak
                = multiplePages && item && (!item->children().isEmpty() ? breaksBeforeFolders : breaksBeforeFiles);
            if (components.at(i).pageBreakBefore != pageBreak)
                m_aggregateTextStorage->setPageBreakBefore_forComponentAtIndex(pageBreak, i);
        }
    }
    updatePaperAndPageSettings();
}

void PLMFullScreenWindowController::toggleTwoUp()
{
    m_textEditor->setUsesFacingPages(!m_textEditor->usesFacingPages());
}

// The direction flips when the two flags are equal: next in horizontal text goes forward, next in
// vertical text calls scrollToPreviousPage, and previous in vertical text calls scrollToNextPage.
void PLMFullScreenWindowController::scrollToAdjacentPage(bool next)
{
    if (!isPageView()) {
        platform::beep();
        return;
    }
    // Vertical text runs its pages the other way.
    if (next != m_textEditor->usesVerticalTextLayout())
        m_textEditor->scrollToNextPage();
    else
        m_textEditor->scrollToPreviousPage();
}

void PLMFullScreenWindowController::scrollToNextPage()
{
    scrollToAdjacentPage(true);
}

void PLMFullScreenWindowController::scrollToPreviousPage()
{
    scrollToAdjacentPage(false);
}

// The central step for changing what is shown. It saves the outgoing selection, detaches the old
// text, stores the new ids, attaches the new text, and then prunes undo actions. These steps
// depend on each other's order. An empty list is valid and leaves the editor without text.
void PLMFullScreenWindowController::setBinderDocuments(const PLMBinderDocumentList& items)
{
    const QStringList uuids = uuidsOf(items);
    // The ids are compared as well as the items because binderDocuments() drops ids that don't
    // resolve. With A and B stored and B gone, a request for A alone matches the resolved items
    // but not the stored ids, so the change still goes ahead. An empty request is never skipped.
    if (!items.isEmpty() && items == binderDocuments() && uuids == m_binderDocumentUUIDs)
        return;

    bool showsLoadingPanel = false;
    // Characters are counted just for several items, as a single text never brings up the loading
    // panel.
    if (items.size() > 1) {
        quint64 characters = 0;
        for (const PLMBinderDocumentPointer& item : items)
            characters += m_project->characterCountForBinderDocument(item);
        const bool fades = platform::UserDefaults::standard().boolForKey(PLMFullScreenFadeBetweenModes);
        if (characters > loadingPanelThreshold && (isShowing() || !fades)) {
            m_loadingPanel->show(m_window.get());
            showsLoadingPanel = true;
            // Once, so that the panel is on screen before the slow work.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }

    // The selection of a single text shown until now is kept on its item.
    if (m_binderDocumentUUIDs.size() == 1) {
        // Must happen before removeMainText, which sets the selection to an empty range at 0, and
        // before the stored ids are replaced, since they tell whose selection this is.
        const PLMBinderDocumentPointer previous = m_project->binderDocumentForUniqueID(m_binderDocumentUUIDs.first());
        ZRTTextView* text = firstTextView();
        if (previous && previous->isTextType() && text && text->textStorage()) {
            previous->setSelectedRanges(text->selectedRanges());
            m_project->autosave();
        }
    }
    // Collected before removeMainText, which resets the shown storage and empties the aggregate.
    // Afterwards there would be nothing left to compare against.
    const QList<const platform::TextStorage*> formerlyShown = textStoragesShownHere();
    removeMainText();

    // Both fields are set before reloadMainText, which reads them to choose between single and
    // joined text. The first item becomes the current one.
    m_currentBinderDocUUID = uuids.isEmpty() ? QString() : uuids.first();
    m_binderDocumentUUIDs = uuids;
    if (!items.isEmpty()) {
        if (items.size() == 1)
            m_project->updateRecentDocumentsWithBinderDocument(items.first());
        // Moving through history or falling back after a deletion sets this flag beforehand, so
        // that such a change doesn't add an entry of its own.
        if (!m_inNavigation)
            m_history.record(uuids);
        // The first item's mode applies to the whole of a joined text. It is set while no text is
        // attached, so the text is laid out in the right mode from the start.
        setTextMode(items.first()->textMode());
        reloadMainText();
        m_textEditor->sizeTextViewToFitCurrentScale();
    }
    m_inNavigation = false;
    // Runs once the new text is attached, because a storage that was shown before and is shown
    // again must keep its undo actions.
    dropUndoActionsOfTextStoragesNoLongerShown(formerlyShown);
    updateTargetSettings();
    if (m_inspector)
        m_inspector->reloadInspector();

    if (showsLoadingPanel && isShowing())
        m_loadingPanel->hide();
}

// For joined text the list holds the aggregate and then each component's storage, so three joined
// documents give four entries. Edits may belong to either level, and the undo cleanup needs both.
QList<const platform::TextStorage*> PLMFullScreenWindowController::textStoragesShownHere() const
{
    QList<const platform::TextStorage*> shown;
    if (!m_shownTextStorage)
        return shown;
    shown << m_shownTextStorage.get();
    if (m_shownTextStorage == m_aggregateTextStorage) {
        for (const std::shared_ptr<platform::TextStorage>& component : m_aggregateTextStorage->componentTextStorages())
            shown << component.get();
    }
    return shown;
}

void PLMFullScreenWindowController::dropUndoActionsOfTextStoragesNoLongerShown(
    const QList<const platform::TextStorage*>& formerlyShown)
{
    // Only the actions of texts that nothing shows any more: the rest of the project's undo stack stays.
    platform::UndoManager* projectUndo = m_project->projectUndoManager();
    if (!projectUndo)
        return;
    // A text that has left composition mode but is still open in the project window counts as
    // shown. If A is replaced by B here while the project window shows A, the undo actions of A
    // survive.
    const QList<const platform::TextStorage*> stillShown
        = textStoragesShownHere() + m_project->textStoragesShownInProjectWindow();
    for (const platform::TextStorage* storage : formerlyShown) {
        if (!stillShown.contains(storage))
            projectUndo->removeAllActions(storage);
    }
}

// Detaches the text but keeps the shared layout manager, which reloadMainText attaches to the next
// storage. With no storage attached there is just the pointer to reset.
void PLMFullScreenWindowController::removeMainText()
{
    const std::shared_ptr<JXLayoutManager> layout = m_textEditor->sharedLayoutManager();
    if (!layout || !layout->textStorage()) {
        m_shownTextStorage.reset();
        return;
    }
    // The selection is moved to 0 while the storage is still attached, so no range is left
    // pointing into text that has gone. The view stays locked until reloadMainText finds a storage
    // to show.
    if (ZRTTextView* text = firstTextView()) {
        text->setSelectedRange(platform::Range(0, 0));
        text->setEditable(false);
        text->setSelectable(false);
    }
    layout->textStorage()->removeLayoutManager(layout.get());
    // Emptying the aggregate ends its hold on the component texts. It is done after the layout
    // manager is detached, so the editor doesn't lay out the text while it is taken apart.
    if (!m_aggregateTextStorage->components().isEmpty())
        m_aggregateTextStorage->setComponents({});
    m_shownTextStorage.reset();
    // Undo falls back to the project's manager, so it no longer goes to the aggregate's manager.
    // The actions there refer to a joined text that has just been dissolved.
    m_textUndoManager = m_project->projectUndoManager();
    m_aggregateTextUndoManager->removeAllActions();
}

// Builds on the ids set by setBinderDocuments and expects the old text to be detached already. One
// id attaches the item's own storage with its own undo manager, and several attach the aggregate
// with a separate one. With no storage found, the view stays locked as removeMainText left it.
void PLMFullScreenWindowController::reloadMainText()
{
    const PLMBinderDocumentList items = binderDocuments();
    std::shared_ptr<platform::TextStorage> storage;
    if (m_binderDocumentUUIDs.size() == 1) {
        const PLMBinderDocumentPointer item = currentBinderDocument();
        if (item) {
            storage = m_project->mainTextStorageForBinderDocument(item);
            m_textUndoManager = m_project->undoManagerForBinderDocument(item);
        }
    } else if (m_binderDocumentUUIDs.size() > 1) {
        m_aggregateTextStorage->setShowsTitles(m_project->editPlumeningsShowsTitles());
        m_aggregateTextStorage->setSeparatorAttributes(m_project->defaultTextAttributes());
        const bool breaksBeforeFolders = boolDefault("PLMPlumeningsDisplayPageBreakBeforeFolders");
        const bool breaksBeforeFiles = boolDefault("PLMPlumeningsDisplayPageBreakBeforeFiles");
        JXTextComponentList components;
        for (const PLMBinderDocumentPointer& item : items) {
            // Items that aren't text or have no storage get no component. Component indexes can
            // therefore differ from positions in m_binderDocumentUUIDs, which is why components
            // carry the item's id and are looked up by it.
            if (!item->isTextType())
                continue;
            std::shared_ptr<platform::TextStorage> text = m_project->mainTextStorageForBinderDocument(item);
            if (!text)
                continue;
            JXTextComponent component;
            component.text = text;
            component.identifier = item->uniqueID();
            component.title = m_project->plumeningsShouldShowTitleForBinderDocument(item) ? item->title() : QString();
            component.pageBreakBefore
                = isPageView() && (!item->children().isEmpty() ? breaksBeforeFolders : breaksBeforeFiles);
            const double size = m_textEditor->plumeningsTitleFontSizeForBinderDocument(item);
            // A size of zero or less leaves the component's own default in place.
            if (size > 0)
                component.titleSize = size;
            components.append(component);
        }
        m_aggregateTextStorage->setComponents(components);
        // Undo in the joined text starts empty, so it can't step back past the point where the
        // components were put together.
        m_aggregateTextUndoManager->removeAllActions();
        storage = m_aggregateTextStorage;
        m_textUndoManager = m_aggregateTextUndoManager.get();
    }

    ZRTTextView* text = firstTextView();
    if (storage) {
        storage->addLayoutManager(m_textEditor->sharedLayoutManager());
        m_shownTextStorage = storage;
        if (text) {
            text->setEditable(true);
            text->setSelectable(true);
            // An empty text has no characters to take formatting from, so the attributes for the
            // first typed character have to be set explicitly.
            if (storage->length() == 0) {
                text->setTypingAttributes(items.size() == 1
                        ? m_project->typingAttributesForBinderDocument(items.first())
                        : m_project->defaultTextAttributes());
            }
            if (items.size() == 1) {
                const QList<platform::Range>& ranges = items.first()->selectedRanges();
                // The text may have become shorter since the selection was stored. A stored range
                // ending at 120 is ignored when the text has 100 characters, as selecting it would
                // reach past the end.
                if (!ranges.isEmpty() && ranges.last().max() <= storage->length()) {
                    text->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
                    if (m_textEditor->usesTypewriterScrolling())
                        text->centerSelectionInVisibleArea();
                    else
                        text->scrollRangeToVisible(ranges.first());
                }
            }
        }
    }
    m_textEditor->updateStatisticsTextField();
    m_textEditor->updateLineNumberingRulerIfNecessary();
}

// --- Navigation history ---------------------------------------------------------------------------------------

void PLMFullScreenWindowController::setNavigationHistoryWithBinderDocuments(const PLMBinderDocumentList& items)
{
    m_history.setSingleEntries(uuidsOf(items), m_currentBinderDocUUID);
}

namespace {

// Does for any list of ids what binderDocuments() does for the shown ones. A history entry may
// name items the project no longer finds, and those are left out.
PLMBinderDocumentList resolved(const PLMCompositionProject& project, const QStringList& uuids)
{
    PLMBinderDocumentList items;
    for (const QString& uuid : uuids) {
        if (PLMBinderDocumentPointer item = project.binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    return items;
}

} // namespace

// An empty optional means there is no entry in that direction. The flag must be set before
// setBinderDocuments, which would otherwise record the move as a new entry.
void PLMFullScreenWindowController::showHistoryEntry(const std::optional<QStringList>& entry)
{
    if (!entry) {
        platform::beep();
        return;
    }
    m_inNavigation = true;
    setBinderDocuments(resolved(*m_project, *entry));
    showNavigationNotificationIfNecessary();
}

void PLMFullScreenWindowController::navigateBack()
{
    showHistoryEntry(m_history.goBack());
}

void PLMFullScreenWindowController::navigateForward()
{
    showHistoryEntry(m_history.goForward());
}

void PLMFullScreenWindowController::showNavigationNotificationIfNecessary()
{
    const PLMBinderDocumentList shown = binderDocuments();
    if (shown.isEmpty() || !isShowing())
        return;
    const QString message = shown.size() == 1
        ? (shown.first()->title().isEmpty() ? platform::localized("Untitled") : shown.first()->title())
        : platform::localized("%1 documents").arg(shown.size());
    JXNotificationPanel::showNotificationMessage_relativeToWindow_verticalAlignment_fadeAfterInterval(
        message, m_window.get(), JXNotificationPanel::UpperThird, 1.0);
}

// --- Next, previous, context ----------------------------------------------------------------------------------

namespace {

// A missing item gives -1, just like one that isn't in the sequence, so callers have one case to
// test.
qsizetype indexOfItem(const PLMBinderDocumentList& sequence, const PLMBinderDocumentPointer& item)
{
    return item ? sequence.indexOf(item) : -1;
}

} // namespace

// Joined text is stepped through within the shown documents, a single text through all text
// documents of the project. In a sequence of three, index 1 can go on and index 2 can't. The test
// for index >= 0 matters because -1 would pass the upper limit.
bool PLMFullScreenWindowController::canGoToNextBinderDocument() const
{
    const PLMBinderDocumentList sequence = showsJoinedText() ? binderDocuments() : m_project->allTextBinderDocuments();
    const qsizetype index = indexOfItem(sequence, currentBinderDocument());
    return index >= 0 && index < sequence.size() - 1;
}

bool PLMFullScreenWindowController::canGoToPreviousBinderdocument() const
{
    const PLMBinderDocumentList sequence = showsJoinedText() ? binderDocuments() : m_project->allTextBinderDocuments();
    // Being greater than 0 rules out both the first item and -1 for one that wasn't found.
    return indexOfItem(sequence, currentBinderDocument()) > 0;
}

// Uses the same sequence as the two canGo methods, so these must change together. At index 0 a
// step of -1 beeps and nothing moves.
void PLMFullScreenWindowController::goToAdjacentBinderDocument(int step)
{
    const PLMBinderDocumentList sequence = showsJoinedText() ? binderDocuments() : m_project->allTextBinderDocuments();
    const qsizetype index = indexOfItem(sequence, currentBinderDocument());
    if (index < 0 || index + step < 0 || index + step >= sequence.size()) {
        platform::beep();
        return;
    }
    const QStringList before = m_binderDocumentUUIDs;
    goToBinderDocumentWithUniqueID(sequence.at(index + step)->uniqueID());
    // Within joined text the step just moves the insertion point and the ids stay the same, so no
    // title is announced. It appears when another document has replaced the shown one.
    if (m_binderDocumentUUIDs != before)
        showNavigationNotificationIfNecessary();
}

void PLMFullScreenWindowController::goToNextBinderDocument()
{
    goToAdjacentBinderDocument(1);
}

void PLMFullScreenWindowController::goToPreviousBinderDocument()
{
    goToAdjacentBinderDocument(-1);
}

// If the document is part of the joined text, the view moves to it and the set of documents stays.
// Otherwise it replaces whatever is shown. An unknown id is ignored silently, while an item that
// isn't text beeps.
void PLMFullScreenWindowController::goToBinderDocumentWithUniqueID(const QString& uuid)
{
    const PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(uuid);
    if (!item)
        return;
    if (!item->isTextType()) {
        platform::beep();
        return;
    }
    if (m_binderDocumentUUIDs.size() >= 2) {
        if (!showsJoinedText())
            return;
        const qsizetype index = m_binderDocumentUUIDs.indexOf(uuid);
        if (index >= 0) {
            // Searches by id because skipped items make component indexes differ from the index
            // found above. A document listed among the shown ids but without a component leaves
            // the view unchanged.
            for (qsizetype i = 0; i < m_aggregateTextStorage->numberOfComponents(); ++i) {
                if (m_aggregateTextStorage->components().at(i).identifier != uuid)
                    continue;
                const platform::Range whole = m_aggregateTextStorage->rangeOfEntireComponentAtIndex(i);
                if (ZRTTextView* text = firstTextView(); text && whole.location != platform::Range::NotFound) {
                    // An empty range puts the insertion point at the start of the component
                    // without selecting its text.
                    text->setSelectedRange(platform::Range(whole.location, 0));
                    if (m_textEditor->usesTypewriterScrolling() && !isPageView())
                        text->centerSelectionInVisibleArea();
                    else
                        text->scrollRangeToTop(platform::Range(whole.location, 0));
                }
                // Moving inside joined text bypasses setBinderDocuments, so the current id and the
                // inspector are updated here, and just when the document really changes.
                if (m_currentBinderDocUUID != uuid) {
                    m_currentBinderDocUUID = uuid;
                    if (m_inspector)
                        m_inspector->reloadInspector();
                }
                return;
            }
            return;
        }
    }
    setBinderDocuments({item});
}

bool PLMFullScreenWindowController::canShowCurrentDocumentsInContext() const
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    return current && current->parent();
}

// Shows the text-based descendants of the current document's parent as one set and returns to the
// same document within it. It beeps if there is no current document, no binder document as parent,
// or no such descendants.
void PLMFullScreenWindowController::showCurrentDocumentsInContext()
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    const PLMBinderDocumentPointer parent = current ? PLMBinderDocument::cast(current->parent()) : nullptr;
    const PLMBinderDocumentList descendants = parent ? parent->textBasedDescendants() : PLMBinderDocumentList();
    if (descendants.isEmpty()) {
        platform::beep();
        return;
    }
    PLMBinderDocumentList shown;
    // The enclosing group goes first when the default asks for it and it holds text, so its own
    // text comes before that of its descendants.
    if (parent->isTextType() && boolDefault("PLMIncludeEnclosingGroupInCombinedPlumenings"))
        shown << parent;
    shown += descendants;
    setBinderDocuments(shown);
    // setBinderDocuments has just made the first item current. This moves back to the document the
    // user came from, using the pointer taken before the change.
    goToBinderDocumentWithUniqueID(current->uniqueID());
}

bool PLMFullScreenWindowController::canGoToSelectedDocuments() const
{
    return m_binderDocumentUUIDs.size() >= 2 && currentBinderDocument();
}

// The way back from joined text: the current document alone replaces the set.
// canGoToSelectedDocuments allows it from two shown ids upwards.
void PLMFullScreenWindowController::goToSelectedDocuments()
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (!current) {
        platform::beep();
        return;
    }
    setBinderDocuments({current});
}

// --- Following the project ------------------------------------------------------------------------------------

void PLMFullScreenWindowController::binderDocumentsWillBeDeleted(const platform::Notification& notification)
{
    QSet<QString> deleted;
    for (const PLMBinderDocumentPointer& item :
        notification.userInfo.value(PLMBinderDocumentsToBeDeletedKey).value<PLMBinderDocumentList>()) {
        if (item)
            deleted.insert(item->uniqueID());
    }
    if (deleted.isEmpty())
        return;
    bool touchesShown = false;
    PLMBinderDocumentList remaining;
    for (const QString& uuid : m_binderDocumentUUIDs) {
        // The deleted set is checked before the lookup, since an item announced for deletion may
        // still resolve and would otherwise be kept.
        if (deleted.contains(uuid))
            touchesShown = true;
        else if (PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(uuid))
            remaining.append(item);
    }
    // Deleting B while A, B and C are shown leaves A and C, with A as the current document. The
    // new ids always differ from the stored ones here, so setBinderDocuments doesn't return early.
    if (touchesShown) {
        m_inNavigation = true;
        setBinderDocuments(remaining);
    }
    // Cleans the history even when no shown document is affected, so that going back doesn't lead
    // to deleted items.
    m_history.removeUniqueIDs(deleted);
    // With none of the shown documents left there is nothing to write in, so composition mode
    // closes. An empty set that this deletion didn't cause doesn't close it.
    if (touchesShown && remaining.isEmpty() && isShowing())
        runCommand(plmcommand::closeFullScreen, nullptr);
}
