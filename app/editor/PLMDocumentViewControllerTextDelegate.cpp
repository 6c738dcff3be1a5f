// The editor pane as the delegate of its text: edits marked on the items their texts belong to, the current
// and inspected item of a joined text, typing attributes and selections through the text editor, clicked
// links opened where the preferences say. Also the pane's text system: attaching and detaching the shown text
// storage and its undo manager.
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMProjectCommands.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMTextStorages.h"
#include "app/textview/PLMTextView.h"
#include "framework/controls/JXProgressBar.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include <QDebug>
#include <QGuiApplication>
#include <algorithm>
#include <limits>

using platform::Range;

// Answers the calls that the text view, its layout manager and the text editor controller make on
// the pane, and swaps the text storage they work on. m_shownTextStorage decides how many answers
// are found: if it is the joined storage, a range leads to a component and that component's text
// to an item; otherwise the current item answers. Edits pass textViewShouldChangeTextInRanges
// first and textDidChange afterwards, while selection changes move the current and inspected item.
// writingTextEditor is null unless the pane's editor is a PLMEditorPaneTextEditor, so its callers
// test it.
PLMTextEditorController* PLMDocumentViewController::writingTextEditor() const
{
    auto* editor = dynamic_cast<PLMEditorPaneTextEditor*>(m_textEditor.get());
    return editor ? &editor->controller() : nullptr;
}

namespace panetextdelegate {

// The item a joined text's component belongs to: found through its text, never through its position (an
// item without text gives no component, so positions in the joined text and in the item list differ).
PLMBinderDocumentPointer itemOfComponent(
    PLMProjectPort* document, const JXAggregateTextStorage& joined, qsizetype index)
{
    // NotFound stands for "no component" and must not reach textStorageForComponentAtIndex as if
    // it were an index.
    if (!document || index == Range::NotFound)
        return nullptr;
    return PLMItemTextStoragesPort::of(document)->binderDocumentForMainTextStorage(
        joined.textStorageForComponentAtIndex(index).get());
}

} // namespace panetextdelegate

// --- Before and after an edit

std::optional<bool> PLMDocumentViewController::textViewShouldChangeTextInRanges(
    platform::TextView& textView, const QList<Range>& ranges, const std::optional<QStringList>& strings)
{
    // The checks run from link detection through item ownership to the editing rules, and the
    // first refusal ends them with false. With neither a writing editor nor the joined text there
    // is no rule to apply, and nullopt is returned.
    const bool joined = textView.textStorage() == m_aggregateTextStorage.get();
    // A typed "]]" may make a document link, which the window then puts in place of what was typed.
    if (m_mainWindowController && strings && strings->size() == 1 && strings->first() == QStringLiteral("]")) {
        // The ranges can reach across several joined items but the window takes only one, so the
        // first in the list stands for the whole edit. An empty list is passed on as null, because
        // first() needs at least one element.
        const PLMBinderDocumentList edited = binderDocumentsAffectedByChangesToRanges(ranges);
        if (m_mainWindowController
                ->autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
                    textView, ranges, strings, edited.isEmpty() ? nullptr : edited.first()))
            return false;
    }
    if (joined && m_mainDocument) {
        // An edit that would touch a text belonging to no item is refused (and logged) before it is made.
        if (const auto storages = m_aggregateTextStorage->componentTextStoragesIntersectingRanges(ranges)) {
            // One text without an item refuses the whole edit, not just its own range: if the
            // ranges touch three components and the second has no item, the first and third stay
            // unchanged too.
            for (const std::shared_ptr<platform::TextStorage>& storage : *storages) {
                if (!PLMItemTextStoragesPort::of(m_mainDocument)->binderDocumentForMainTextStorage(storage.get())) {
                    qWarning().noquote() << "Plumenings: an edit touches a text that belongs to no item; the edit "
                                            "was refused.";
                    return false;
                }
            }
        }
    }
    // A writing editor has the last word, for the joined text as well. The joined storage is asked
    // directly only when there is no such editor.
    if (PLMTextEditorController* editor = writingTextEditor())
        return editor->mainTextViewShouldChangeTextInRanges_replacementStrings(ranges, strings);
    if (joined)
        return m_aggregateTextStorage->rangesAreEditable_replacementStrings(ranges, strings);
    return std::nullopt;
}

// Gives the items that an edit of the ranges would reach. Outside the joined text that is the
// current item, whatever the ranges are. Inside it, the text of each component met is looked up,
// and texts without an item are left out, so the list can be shorter than the number of texts
// touched, or empty.
PLMBinderDocumentList PLMDocumentViewController::binderDocumentsAffectedByChangesToRanges(
    const QList<Range>& ranges) const
{
    if (!m_mainDocument)
        return {};
    // Both conditions are needed. The view mode can already be 1 while another storage is still
    // attached, since loading the joined text only starts in reloadAllText, and ranges of that
    // other storage mean nothing in the joined one.
    if (editorViewMode() != 1 || m_shownTextStorage != m_aggregateTextStorage) {
        const PLMBinderDocumentPointer item = currentBinderDocument();
        return item ? PLMBinderDocumentList {item} : PLMBinderDocumentList {};
    }
    PLMBinderDocumentList items;
    if (const auto storages = m_aggregateTextStorage->componentTextStoragesIntersectingRanges(ranges)) {
        for (const std::shared_ptr<platform::TextStorage>& storage : *storages) {
            if (const PLMBinderDocumentPointer item
                = PLMItemTextStoragesPort::of(m_mainDocument)->binderDocumentForMainTextStorage(storage.get()))
                items.append(item);
        }
    }
    return items;
}

// Runs when the edit is already made, so it can report but no longer refuse. Search highlighting
// is cleared for single and joined texts alike; what follows turns the edited ranges of a joined
// text into component texts and looks up the item of each.
void PLMDocumentViewController::textDidChange(platform::TextView& textView)
{
    // m_emptyTextStorage is what the layout manager holds after removeTextStorageIfNecessary, so a
    // change in it concerns no item.
    if (!m_mainDocument || textView.textStorage() == m_emptyTextStorage.get())
        return;
    removeSearchHighlightingIfNecessary();
    // The project marks the changed items itself, each told by its own text; a joined text is only checked
    // here against the texts the project has open.
    if (textView.textStorage() != m_aggregateTextStorage.get())
        return;
    QList<Range> newRanges;
    if (auto* writing = dynamic_cast<ZRTTextView*>(&textView)) {
        // The new ranges are needed because the text has already changed: where 3 characters at 10
        // were replaced by 5, the text to look up now runs from 10 to 15, not to 13.
        for (const ZRTEditRecord& record : writing->editedTextRanges())
            newRanges.append(record.newRange);
    }
    // Undo and redo change the text without the change protocol and select what they changed.
    if (newRanges.isEmpty())
        newRanges = textView.selectedRanges();
    const auto storages = m_aggregateTextStorage->componentTextStoragesIntersectingRanges(newRanges);
    qsizetype unmapped = 0;
    for (const std::shared_ptr<platform::TextStorage>& storage :
        storages.value_or(QList<std::shared_ptr<platform::TextStorage>>())) {
        if (!PLMItemTextStoragesPort::of(m_mainDocument)->binderDocumentForMainTextStorage(storage.get()))
            ++unmapped;
    }
    // A missing list counts as a disagreement as well. In that case value_or supplied an empty
    // list, the loop did not run and unmapped is still 0, so storages has to be tested on its own.
    if (unmapped > 0 || !storages) {
        // The joined text and the project's open texts disagree: the edit stays in the text, the items whose
        // texts took it are marked, and nothing raises in the middle of the edit.
        qWarning().noquote() << QStringLiteral("Plumenings failed to report the changed documents: %1 changed "
                                               "texts belong to no item (%2 edited ranges).")
                                    .arg(unmapped)
                                    .arg(newRanges.size());
    }
}

// --- Selection and typing attributes

void PLMDocumentViewController::textViewDidChangeSelection(platform::TextView& textView, const QList<Range>&)
{
    // Several views can share one layout manager. Reacting only for the first of them keeps one
    // selection change from being handled again for each view.
    if (&textView == textView.layoutManager()->firstTextView())
        updateCurrentAndInspectedBinderDocumentFromTextSelection();
}

// Makes the item that holds the selection both the current and the inspected one. The two IDs are
// compared and announced separately: moving the caret within one item posts nothing, while an
// inspected item that differs is brought back even if the current item stays the same.
void PLMDocumentViewController::updateCurrentAndInspectedBinderDocumentFromTextSelection()
{
    JXBaseTextView* text = firstTextView();
    // During loading the components need not match the pane's items yet, so a selection change at
    // that time must not move the current item.
    if (editorViewMode() != 1 || !text || m_shownTextStorage != m_aggregateTextStorage || isLoadingAggregateText())
        return;
    const qsizetype index
        = m_aggregateTextStorage->indexOfComponentContainingRange_effectiveElement(text->selectedRange());
    const PLMBinderDocumentPointer item
        = panetextdelegate::itemOfComponent(m_mainDocument, *m_aggregateTextStorage, index);
    // When no item is found, the current and inspected items stay as they were instead of being
    // cleared.
    if (!item)
        return;
    const QString uuid = item->uniqueID();
    if (m_currentBinderDocUUID != uuid) {
        // The ID is stored before the notice goes out, so an observer that asks the pane for its
        // current item gets the new one, and a nested call for the same item finds nothing left to
        // change.
        m_currentBinderDocUUID = uuid;
        platform::NotificationCenter::defaultCenter().post(
            PLMDocumentViewControllerDidChangeCurrentDocumentNotification, this);
        updateHeaderViewWithCurrentDocument();
        // In a split, a pane that is not the current editor must not move the binder's secondary
        // highlight.
        if (isCurrentEditor()) {
            if (PLMBinderController* binder = binderController())
                binder->updateSecondarySelectionHighlight();
        }
    }
    if (m_inspection.inspectedBinderDocUUID() != uuid) {
        m_inspection.setInspectedBinderDocUUID(uuid);
        platform::NotificationCenter::defaultCenter().post(
            PLMDocumentViewControllerDidChangeInspectedDocumentNotification, this);
    }
}

std::optional<QList<Range>> PLMDocumentViewController::textViewWillChangeSelection(
    platform::TextView& textView, const QList<Range>& oldRanges, const QList<Range>& newRanges)
{
    PLMTextEditorController* editor = writingTextEditor();
    if (!editor)
        return std::nullopt;
    return editor->textView_willChangeSelectionFromCharacterRanges_toCharacterRanges(textView, oldRanges, newRanges);
}

std::optional<platform::Attributes> PLMDocumentViewController::textViewShouldChangeTypingAttributes(
    platform::TextView& textView, const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes)
{
    PLMTextEditorController* editor = writingTextEditor();
    if (!editor)
        return std::nullopt;
    // The fixed true asks the editor to use the current revision colour for whatever is typed in
    // this pane.
    return editor->textView_shouldChangeTypingAttributes_toAttributes_useCurrentRevisionColor(
        textView, oldAttributes, newAttributes, true);
}

// Follows the current item, which in a joined text moves with the selection, so the defaults come
// from the item the caret is in. Without a project there is nowhere to take them from, and nullopt
// is returned.
std::optional<platform::Attributes> PLMDocumentViewController::defaultTypingAttributesForTextView(JXBaseTextView&)
{
    if (!m_mainDocument)
        return std::nullopt;
    return PLMItemTextQueriesPort::of(m_mainDocument)->typingAttributesForBinderDocument(currentBinderDocument());
}

std::optional<platform::Attributes> PLMDocumentViewController::defaultTypingAttributesForTextEditorController(
    PLMTextEditorController&)
{
    if (!m_mainDocument)
        return std::nullopt;
    return PLMItemTextQueriesPort::of(m_mainDocument)->typingAttributesForBinderDocument(currentBinderDocument());
}

std::optional<bool> PLMDocumentViewController::textViewIsInScriptMode(ZRTTextView&)
{
    PLMTextEditorController* editor = writingTextEditor();
    // Without a writing editor this is a definite false and not nullopt, because the expression is
    // a bool before it becomes an optional.
    return editor && editor->textMode() == 1;
}

std::optional<quint64> PLMDocumentViewController::statisticsTargetCountTypeForTextEditController(
    PLMTextEditorController&)
{
    // A negative type is raised to 0 before the conversion to unsigned; -1 would otherwise become
    // 18446744073709551615.
    return quint64(std::max<qint64>(0, targetCountType()));
}

std::optional<qint64> PLMDocumentViewController::statisticsTargetCountForTextEditorController(PLMTextEditorController&)
{
    // The target is unsigned but the answer is signed. Values above 9223372036854775807 are cut to
    // that number, since converting them directly would give a negative target.
    return qint64(std::min<quint64>(targetCount(), quint64(std::numeric_limits<qint64>::max())));
}

std::optional<quint64> PLMDocumentViewController::statisticsTargetOverrunAllowanceForTextEditorController(
    PLMTextEditorController&)
{
    return targetOverrunAllowance();
}

std::optional<quint64> PLMDocumentViewController::statisticsTargetMinimumForTextEditorController(
    PLMTextEditorController&)
{
    return targetMinimum();
}

std::optional<bool> PLMDocumentViewController::showUserTargetNotificationsForTextInTextEditorController(
    PLMTextEditorController&)
{
    return showUserNotifications();
}

// Moves the progress bar whenever new statistics arrive. Statistics from any controller but the
// pane's own are ignored, and a target of 0 ends the call, which also keeps the division at the
// end from dividing by zero.
void PLMDocumentViewController::statisticsWereUpdatedInTextEditorController(PLMTextEditorController& controller)
{
    if (&controller != writingTextEditor() || !targetProgressBar() || targetCount() == 0)
        return;
    const platform::TextStorage* storage
        = controller.layoutManager() ? controller.layoutManager()->textStorage() : nullptr;
    if (!storage)
        return;
    const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(storage);
    // Type 0 counts words and every other type characters. A storage that cannot count words gives
    // 0. With a target of 1500 words, 750 words set the bar to 50 and 1800 words to 120, as the
    // value is not capped here.
    const qint64 count = targetCountType() == 0 ? (counting ? counting->wordCount() : 0) : storage->length();
    // The bar shows the count as a percentage of the target.
    targetProgressBar()->setDoubleValue(double(count) / double(targetCount()) * 100);
}

// The manager remains the project's: callers get its address and must not delete it, and they get
// null while the pane has no project.
JXStylesManager* PLMDocumentViewController::stylesManagerForLayoutManager(JXLayoutManager&)
{
    return m_mainDocument ? &PLMProjectModelsPort::of(m_mainDocument)->stylesManager() : nullptr;
}

JXStylesManager* PLMDocumentViewController::stylesManagerForTextView(JXBaseTextView&)
{
    return m_mainDocument ? &PLMProjectModelsPort::of(m_mainDocument)->stylesManager() : nullptr;
}

// --- Joined-text drawing

std::optional<unsigned> PLMDocumentViewController::layoutManager_drawingOptionForPlumeningsDividerAtRange_dividerType(
    JXLayoutManager&, Range range, unsigned dividerType)
{
    PLMTextEditorController* editor = writingTextEditor();
    if (!editor)
        return std::nullopt;
    // The items go in as a function, so they are fetched only when the editor calls it. Its return
    // type is written out as a reference because a deduced one would copy the whole list at each
    // call.
    return editor->drawingOptionForPlumeningsDividerAtRange_dividerType_binderDocuments(
        range, dividerType, [this]() -> const PLMBinderDocumentList& { return m_plumenings.plumeningsDividerItems(); });
}

std::optional<bool> PLMDocumentViewController::shouldUseCustomTextComponentTitleColorsForLayoutManager(JXLayoutManager&)
{
    return editorViewMode() == 1 && m_mainDocument
        && PLMProjectDisplayOptionsPort::of(m_mainDocument)->projectDisplayOptions().showLabelColorsInPlumenings();
}

std::optional<QColor> PLMDocumentViewController::layoutManager_colorForTextComponentTitleContainingRange(
    JXLayoutManager& layoutManager, Range range)
{
    // Asking the same question as the layout manager does keeps titles uncoloured whenever the
    // option is off. A true answer also guarantees that m_mainDocument is set for the lookups
    // below.
    if (!shouldUseCustomTextComponentTitleColorsForLayoutManager(layoutManager).value_or(false))
        return std::nullopt;
    const PLMBinderDocumentPointer item = panetextdelegate::itemOfComponent(m_mainDocument, *m_aggregateTextStorage,
        m_aggregateTextStorage->indexOfComponentContainingRange_effectiveElement(range));
    JXBaseTextView* text = firstTextView();
    if (!item || !text)
        return std::nullopt;
    const QColor color = PLMProjectMetadataModelsPort::of(m_mainDocument)
                             ->labelAndStatusModel()
                             .tintedLabelColorForBinderDocument_backgroundColor_view_allowNil(
                                 item.get(), text->backgroundColor(), text, true);
    // An invalid colour becomes nullopt, so the caller learns that there is no colour instead of
    // receiving one it cannot paint with.
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

// --- Links

qint64 PLMDocumentViewController::clickedLinksOpenMode()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // hasKey tells a stored 0 from a preference that was never set; the latter counts as 1.
    return defaults.hasKey(PLMClickedPlumenerLinksOpenMode) ? defaults.integerForKey(PLMClickedPlumenerLinksOpenMode)
                                                            : 1;
}

void PLMDocumentViewController::alertDocumentLinkNotFound()
{
    JXRunAlertPanel(platform::localized(QStringLiteral("Document Link Not Found.")),
        platform::localized(QStringLiteral("The linked document could not be found - it may have been deleted.")),
        platform::localized(QStringLiteral("OK")), QString(), QString(), QString());
}

// Works in two stages: the editor sorts the link into a result and, for a link to an item, fills
// in the item; the pane then shows the comment or opens the item. Only the lack of a writing
// editor gives nullopt.
std::optional<bool> PLMDocumentViewController::textViewClickedOnLink(
    platform::TextView& textView, const QVariant& link, qsizetype characterIndex)
{
    PLMTextEditorController* editor = writingTextEditor();
    if (!editor)
        return std::nullopt;
    PLMBinderDocumentPointer item;
    // The item containing the link is found from the clicked character and not from the selection,
    // because a click can land in a joined item other than the current one.
    if (editorViewMode() == 1 && m_shownTextStorage == m_aggregateTextStorage) {
        item = panetextdelegate::itemOfComponent(m_mainDocument, *m_aggregateTextStorage,
            m_aggregateTextStorage->indexOfComponentContainingRange_effectiveElement(Range(characterIndex, 0)));
    } else {
        item = currentBinderDocument();
    }
    PLMBinderDocumentPointer linked;
    const PLMLinkClickResult result
        = editor->textView_clickedOnLink_inBinderDocument_linkedBinderDocument(textView, link, item, &linked);
    if (result == PLMLinkClickResult::Comment && m_mainWindowController) {
        if (const JXCommentRef comment
            = JXTextCommentsView::commentForRange_textView_commentRange(Range(characterIndex, 1), textView)) {
            // The inspector is tried first, and the popover over the text is the fallback. Once
            // the inspector has taken the comment, the text is scrolled to the clicked place,
            // unless the index lies beyond the end of the text.
            if (m_mainWindowController->goToCommentInInspector(textView, comment)) {
                if (textView.textStorage() && characterIndex <= textView.textStorage()->length())
                    textView.scrollRangeToVisible(Range(characterIndex, 0));
            } else if (m_mainDocument) {
                // A snapshot's notes are shown, not edited.
                JXTextCommentPopover::showComment_inTextView_readOnly_options(comment, textView, isDisplayingSnapshot(),
                    PLMProjectObjectsPort::of(m_mainDocument)->projectCommands().commentPopoverOptionsForUIType(0));
            }
        }
        return true;
    }
    // Every answer is "handled": the view must not open a link the editor chose to leave closed.
    if (result != PLMLinkClickResult::BinderItem)
        return true;
    if (!linked) {
        alertDocumentLinkNotFound();
        return true;
    }
    const qint64 mode = clickedLinksOpenMode();
    // The keys held during the click are weighed together with the preference, so they can send
    // the item to another place. The quick reference receives them as well.
    const quint64 modifiers = platform::Event::modifierFlagsFromQt(QGuiApplication::keyboardModifiers());
    switch (linkOpenPlaceForMode_modifierFlags(mode, modifiers)) {
    case PLMLinkOpenPlace::Nowhere:
        break;
    case PLMLinkOpenPlace::ThisEditor:
        // The lock is released before the items are set, so that a link meant for this editor
        // opens here even if the pane was locked in place.
        setLockedInPlace(false);
        setBinderDocuments({linked});
        break;
    case PLMLinkOpenPlace::OtherEditor:
        // If no other editor takes the item, the case runs on into the quick reference, so that
        // the click still shows it. Without a window controller neither happens, and the click
        // only counts as handled.
        if (m_mainWindowController
            && m_mainWindowController->openBinderDocuments_inOtherDocumentViewControllerThan({linked}, this))
            break;
        [[fallthrough]];
    case PLMLinkOpenPlace::QuickReference:
        if (m_mainWindowController)
            m_mainWindowController->showQuickReferenceForBinderDocument_modifierFlags(linked, modifiers);
        break;
    case PLMLinkOpenPlace::DockedCopyholder:
        if (m_mainWindowController)
            m_mainWindowController->openDockedCopyholderWithBinderDocument_inPane(linked, this);
        break;
    }
    return true;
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

// Lists the storages on show or about to be. One storage can appear twice, for instance the joined
// one when it is already attached and items are set for it, so the list suits questions of
// membership but not counting.
QList<const platform::TextStorage*> PLMDocumentViewController::textStoragesShown() const
{
    QList<const platform::TextStorage*> storages;
    if (m_shownTextStorage)
        storages.append(m_shownTextStorage.get());
    if (m_shownTextStorage == m_aggregateTextStorage) {
        for (const JXTextComponent& component : m_aggregateTextStorage->components())
            storages.append(component.text.get());
    }
    // The joined text that is still loading shows its items' texts as soon as it is in.
    if (m_mainDocument && editorViewMode() == 1 && !binderDocumentsForPlumeningsUUIDs().isEmpty()) {
        storages.append(m_aggregateTextStorage.get());
        const auto& open = PLMItemTextStoragesPort::of(m_mainDocument)->openTextStorages();
        for (const QString& uuid : binderDocumentsForPlumeningsUUIDs()) {
            // Only texts the project already has open are listed; asking this question does not
            // open any.
            if (const auto entry = open.value(uuid); entry && entry->mainTextStorage)
                storages.append(entry->mainTextStorage.get());
        }
    }
    return storages;
}

// Needs an existing m_textEditor. It is the counterpart of removeTextStorageIfNecessary: this
// method makes the view editable and selectable, the other one takes both away again.
void PLMDocumentViewController::attachTextStorage(const std::shared_ptr<platform::TextStorage>& storage)
{
    const std::shared_ptr<JXLayoutManager> layout = m_textEditor->layoutManager();
    // If the layout manager already belongs to this storage, it is not added a second time, so
    // attaching the same text again only refreshes the flags.
    if (layout->textStorage() != storage.get())
        storage->addLayoutManager(layout);
    m_shownTextStorage = storage;
    if (JXBaseTextView* text = textView()) {
        text->setEditable(true);
        text->setSelectable(true);
    }
}

void PLMDocumentViewController::setShownComponents(const JXTextComponentList& components)
{
    // The components are set before the storage is attached, so a layout manager coming from
    // another text meets the new content and not what the joined storage held before.
    m_aggregateTextStorage->setComponents(components);
    attachTextStorage(m_aggregateTextStorage);
    m_textUndoManager = m_aggregateTextUndoManager.get();
}

void PLMDocumentViewController::reloadAllText()
{
    // A single leaf without children shows as a document in every text mode.
    const unsigned mode = editorViewMode() == 1 && m_editorContentType == 1 ? 0 : editorViewMode();
    // The joined text is only started here and is not attached yet, so everything below concerns
    // the text of a single item.
    if (mode == 1) {
        m_plumenings.startLoadingAggregatedTextComponents();
        return;
    }
    if (mode != 0 || !m_mainDocument)
        return;
    const PLMBinderDocumentPointer item = currentBinderDocument() ? currentBinderDocument() : firstBinderDocument();
    const std::shared_ptr<JXTextStorage> storage
        = item ? PLMItemTextStoragesPort::of(m_mainDocument)->mainTextStorageForBinderDocument(item) : nullptr;
    if (!storage)
        return;
    // Attaching comes first because the text mode, the typing attributes and the selection below
    // all act on whatever text the view holds at that moment.
    attachTextStorage(storage);
    // A script item is edited in script mode.
    setTextMode(item->textMode());
    // An item without an undo manager of its own shares the project's.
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
    // The stored selection may come from a longer text. If its last range ends at 120 and the text
    // has 100 characters, none of the ranges is restored. Testing only the last one relies on the
    // ranges being in ascending order.
    if (text && !ranges.isEmpty() && ranges.last().max() <= storage->length())
        text->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
    applySearchHighlightingIfNecessary();
}

// Leaves the pane without a shown text, though the layout manager keeps a storage to work on. With
// m_shownTextStorage reset, the methods that compare it with the joined storage stop looking for
// components.
void PLMDocumentViewController::removeTextStorageIfNecessary()
{
    if (!m_textEditor)
        return;
    const std::shared_ptr<JXLayoutManager> layout = m_textEditor->layoutManager();
    JXBaseTextView* text = textView();
    // The selection goes back to the start while the old text is still attached, so no range of
    // that text is carried over into the placeholder.
    if (layout->textStorage() && layout->textStorage() != m_emptyTextStorage.get()) {
        if (text)
            text->setSelectedRange(platform::Range(0, 0));
        m_emptyTextStorage->addLayoutManager(layout);
    }
    // Done after the layout manager has moved to the placeholder, so a joined text that was on
    // show is not emptied under the view.
    if (!m_aggregateTextStorage->components().isEmpty())
        m_aggregateTextStorage->setComponents({});
    m_shownTextStorage.reset();
    // The pointer is turned away from the joined text's undo manager before its actions are
    // dropped; they refer to components that are now gone.
    m_textUndoManager = m_mainDocument ? PLMProjectUndoPort::of(m_mainDocument)->undoManager() : nullptr;
    m_aggregateTextUndoManager->removeAllActions();
    if (text) {
        text->setEditable(false);
        text->setSelectable(false);
    }
}

QList<platform::Range> PLMDocumentViewController::rangesFittingLength(
    const QList<platform::Range>& ranges, qsizetype length)
{
    return PLMPanePlumenings::rangesFittingLength(ranges, length);
}

// --- Text view delegate

platform::UndoManager* PLMDocumentViewController::undoManagerForTextView(platform::TextView&)
{
    // Not owned here. It follows the shown text: the item's manager or the project's for a single
    // item, the joined text's own for joined items, and null once the text is removed from a pane
    // without a project.
    return m_textUndoManager;
}
