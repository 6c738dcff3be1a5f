// Synopses made from the items' text or from the selected text, synopses appended to the text, and the
// clearing of titles and synopses.

#include "app/binder/PLMBinderNotifications.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <algorithm>
#include <functional>

using platform::Range;

namespace plmwindowsynopses {

// Synopses are generated from a text selection or from whole items, appended to item text, or
// cleared along with titles. Generation first decides whether the editor's selection can serve;
// the result then goes through the inspector's synopsis view as an edit, or straight to the items
// through PLMItemEditsPort, after which the project's undo history is cleared. Appending changes
// each item's text storage and empties that item's undo manager. Both clearing commands share one
// helper that asks first and groups its writes for undo. Without a project the commands do
// nothing.
const QString ClearTitlesWarning = QStringLiteral("PLMClearTitlesWarning");
const QString ClearSynopsesWarning = QStringLiteral("PLMClearSynopsesWarning");

// Text made up only of whitespace counts as blank, so a selection of two spaces and a line break
// is treated like no text.
bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The equality test is needed because QWidget::isAncestorOf is false for the widget itself. Null
// on either side gives false.
bool isInsideWidget(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// Asks before one item's synopsis is overwritten: true for "Yes".
bool confirmsOverwritingSynopsisOf(const QString& displayTitle)
{
    // "No" is the first button and "Yes" the second, so the result must be compared with the
    // second button's code. Any other return value counts as a refusal.
    return JXRunAlertPanel(platform::localized("Overwrite synopsis?"),
               platform::localized("\"%1\" already has a synopsis. Would you like to overwrite it with the selected "
                                   "text? This action cannot be undone.")
                   .arg(displayTitle),
               platform::localized("No"), platform::localized("Yes"), QString(), QString())
        == platform::AlertSecondButtonReturn;
}

// The question before clearing the titles or synopses of the selection, and the undo step's names.
struct ClearingQuestion {
    // The texts are kept untranslated and go through platform::localized when they are used. The
    // struct does not own them, so they must outlive it, as string literals do.
    const char* title;
    const char* message;
    const char* button;
    // Handed to JXRunAlertPanel as its last argument. Titles and synopses use different keys,
    // which keeps the two questions apart.
    QString suppressionKey;
    const char* actionName;
    const char* pluralActionName;
};

// Asks first; then clears every selected item's value as one undo step.
void clearValueOfSelectedItems(const PLMMainWindowController& controller, const ClearingQuestion& question,
    const std::function<void(PLMProjectPort&, const QString&)>& clear)
{
    PLMProjectPort* document = controller.mainDocument();
    if (!document)
        return;
    if (JXRunAlertPanel(platform::localized(question.title), platform::localized(question.message),
            platform::localized(question.button), platform::localized("Cancel"), QString(), question.suppressionKey)
        != platform::AlertFirstButtonReturn)
        return;
    // The selection is read after the panel has closed, so the items cleared are those selected
    // once the user has agreed.
    const PLMBinderDocumentList items = controller.currentSelectionIncludingAllEditorDocuments();
    // The undo manager may be null. The values are then still cleared, but no group is opened and
    // no action name is set, so both checks must stay in step.
    platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager();
    if (undo)
        undo->beginUndoGrouping();
    for (const PLMBinderDocumentPointer& item : items)
        clear(*document, item->uniqueID());
    if (undo) {
        undo->endUndoGrouping();
        // The count picks the name: one item gives "Clear Title", two give "Clear Titles". An
        // empty selection also takes the singular.
        undo->setActionName(platform::localized(items.size() < 2 ? question.actionName : question.pluralActionName));
    }
}

} // namespace plmwindowsynopses

// True only when the focus is on a non-empty selection in the current editor's own text and the
// inspector shows that editor's document. The generating method relies on this: after a true
// answer it uses the first responder as a text view and the inspector's document without further
// null checks.
bool PLMMainWindowController::autoGenerateSynopsisCanUseSelection() const
{
    using namespace plmwindowsynopses;
    const auto* textView = dynamic_cast<const platform::TextView*>(firstResponder());
    PLMDocumentViewController* editor = currentEditor();
    // The order matters: isViewLoaded() is asked before view(), so this query does not reach for a
    // view that has not been loaded.
    if (!textView || !editor || !editor->isViewLoaded() || !isInsideWidget(textView, editor->view()))
        return false;
    // A docked quick reference pane can hold the focus inside the editor's view, and its selection
    // must not be taken for the editor's own.
    if (textView->selectedRange().length == 0 || editor->dockedQuickRefPaneHasFirstResponder())
        return false;
    const PLMBinderDocumentPointer inspected = m_inspector ? m_inspector->binderDocument() : nullptr;
    // The synopsis will be written to the inspected item, so text selected in a different document
    // must not be used for it.
    return inspected && inspected == editor->currentBinderDocument();
}

// Works in two stages. A usable text selection yields one synopsis for the inspected item and ends
// the method; otherwise the selected items are handled as wholes, with a question if some already
// have synopses.
void PLMMainWindowController::autoGenerateSynopsesOfSelectedDocuments()
{
    using namespace plmwindowsynopses;
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    // The inspector's synopsis view takes a synopsis as if typed (keeping its own undo), when it shows here.
    auto* synopsisView
        = m_inspector ? dynamic_cast<platform::TextView*>(m_inspector->synopsisViewIfAvailable()) : nullptr;
    // An inspector view that lies in another window is dropped here, since isAncestorOf holds only
    // within the same window. The synopsis is then written to the item directly.
    if (synopsisView && !(isWindowLoaded() && window()->isAncestorOf(synopsisView)))
        synopsisView = nullptr;
    // Settled before endEditing() below, which can move the focus that this answer depends on.
    const bool canUseSelection = autoGenerateSynopsisCanUseSelection();
    auto* textView = canUseSelection ? dynamic_cast<platform::TextView*>(firstResponder()) : nullptr;
    // A title being edited is committed; the text keeps its focus.
    if (!dynamic_cast<platform::TextView*>(firstResponder()))
        endEditing();

    // Replaces the whole content, so a synopsis of 12 characters is covered by the range (0, 12).
    // The view is asked first and may refuse, in which case nothing changes; didChangeText()
    // completes the edit. Call this only when synopsisView is not null.
    const auto putIntoSynopsisView = [synopsisView](const QString& synopsis) {
        const Range all(0, synopsisView->textStorage() ? synopsisView->textStorage()->length() : 0);
        if (!synopsisView->shouldChangeTextInRange(all, synopsis))
            return;
        synopsisView->textStorage()->replaceCharacters(
            all, platform::AttributedString(synopsis, PLMPreferencesPanelController::defaultSynopsisAttributes()));
        synopsisView->didChangeText();
    };

    if (textView) {
        const PLMBinderDocumentPointer inspected = m_inspector->binderDocument();
        QStringList pieces;
        // A text view can hold several selected ranges. Each becomes its own piece, and the pieces
        // are joined by line breaks: "One" and "Two" give two lines.
        for (const Range& range : textView->selectedRanges())
            pieces << PLMItemTextQueriesPort::synopsisFromString_truncate(
                textView->string().mid(range.location, range.length), false);
        QString synopsis = pieces.join(u'\n');
        // A selection with nothing but whitespace falls back to the item's main text. If that
        // gives nothing either, the method beeps and leaves the old synopsis alone.
        if (isBlank(synopsis)) {
            const std::shared_ptr<JXTextStorage> text
                = PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(inspected);
            synopsis = PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(
                text ? std::optional<platform::AttributedString>(*text) : std::nullopt);
        }
        if (isBlank(synopsis)) {
            platform::beep();
            return;
        }
        if (synopsisView) {
            putIntoSynopsisView(synopsis);
            return;
        }
        if (PLMItemTextQueriesPort::of(document)->binderDocumentHasSynopsis(inspected)
            && !confirmsOverwritingSynopsisOf(inspected->displayTitleForMainDocument(document)))
            return;
        PLMItemEditsPort::of(document)->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
            inspected->uniqueID(), synopsis);
        // Reached only on the direct write. The synopsis view's path returns earlier and leaves
        // the project's undo history as it is.
        clearProjectUndoHistory();
        return;
    }

    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    // Saving comes before the items' texts are read and before the question below, so choosing
    // "Cancel" later does not take the save back.
    PLMProjectSavingPort::of(document)->saveDocument(nullptr);
    // With one item shown in the inspector the view takes the new synopsis at once, without the
    // overwrite question, because that path keeps its undo.
    if (synopsisView && items.size() == 1 && m_inspector->binderDocument() == items.first()) {
        putIntoSynopsisView(PLMItemTextQueriesPort::of(document)->synopsisFromTextOfBinderDocument(items.first()));
        return;
    }
    // Stays false when no item has a synopsis, and the loop then skips nothing.
    bool overwrite = false;
    const auto withSynopsis
        = std::find_if(items.cbegin(), items.cend(), [document](const PLMBinderDocumentPointer& item) {
              return PLMItemTextQueriesPort::of(document)->binderDocumentHasSynopsis(item);
          });
    if (withSynopsis != items.cend()) {
        if (items.size() == 1) {
            if (!confirmsOverwritingSynopsisOf(items.first()->displayTitleForMainDocument(document)))
                return;
            overwrite = true;
        } else {
            const qint64 answer = JXRunAlertPanel(platform::localized("Overwrite existing synopses?"),
                platform::localized("Some of the selected documents already have synopses associated with them. Would "
                                    "you like to overwrite them with new synopses generated from the first few lines "
                                    "of text content? (Choose \"No\" to generate synopses for only those documents "
                                    "that have no synopsis currently associated with them.) This action cannot be "
                                    "undone."),
                platform::localized("No"), platform::localized("Cancel"), platform::localized("Yes"), QString());
            // The buttons here are "No", "Cancel", "Yes", so the second one means cancel, unlike
            // in the question for a single item, where it means yes.
            if (answer == platform::AlertSecondButtonReturn)
                return;
            overwrite = answer == platform::AlertThirdButtonReturn;
        }
    }
    for (const PLMBinderDocumentPointer& item : items) {
        // After "No", items that have a synopsis are passed over. With three items of which one
        // has a synopsis, the other two are filled.
        if (!overwrite && PLMItemTextQueriesPort::of(document)->binderDocumentHasSynopsis(item))
            continue;
        const QString synopsis = PLMItemTextQueriesPort::of(document)->synopsisFromTextOfBinderDocument(item);
        // An item whose text yields no synopsis keeps the one it has, even when overwriting was
        // agreed to.
        if (!synopsis.isEmpty())
            PLMItemEditsPort::of(document)->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
                item->uniqueID(), synopsis);
    }
    clearProjectUndoHistory();
}

bool PLMMainWindowController::canSendSynopsesToMainText() const
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return false;
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    // One item with text is enough for false. An empty selection gives true, since none_of holds
    // for an empty range.
    return std::none_of(items.cbegin(), items.cend(), [document](const PLMBinderDocumentPointer& item) {
        return PLMItemTextQueriesPort::of(document)->binderDocumentHasText(item);
    });
}

// Items are handled one by one, and those without a synopsis or a text storage are skipped.
// Existing text is kept and the synopsis goes after it.
void PLMMainWindowController::appendSynopsesToMainText()
{
    PLMProjectPort* document = mainDocument();
    if (!document)
        return;
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    PLMProjectSavingPort::of(document)->saveDocument(nullptr);
    PLMBinderDocumentList filled;
    for (const PLMBinderDocumentPointer& item : items) {
        const QString synopsis = PLMItemTextQueriesPort::of(document)->synopsisStringForBinderDocument(item);
        const std::shared_ptr<JXTextStorage> text = synopsis.isEmpty()
            ? nullptr
            : PLMItemTextStoragesPort::of(document)->mainTextStorageForBinderDocument(item);
        if (!text)
            continue;
        text->beginEditing();
        if (text->length() > 0) {
            // A range of length zero at the end inserts without replacing. The new text takes the
            // attributes of the last character, at index 9 for a text of length 10; the length
            // check above keeps that index from going below zero.
            text->replaceCharacters(Range(text->length(), 0),
                platform::AttributedString(
                    QStringLiteral("\n\n") + synopsis, text->attributesAtIndex(text->length() - 1)));
        } else {
            text->replaceCharacters(Range(0, 0),
                platform::AttributedString(
                    synopsis, PLMItemTextQueriesPort::of(document)->typingAttributesForBinderDocument(item)));
            // Only items that were empty before are collected, for the notification after the
            // loop.
            filled.append(item);
        }
        text->endEditing();
        // Undo steps recorded earlier do not know of the appended text, so the item's undo stack
        // is emptied.
        if (platform::UndoManager* undo = PLMItemEditsPort::of(document)->undoManagerForBinderDocument(item))
            undo->removeAllActions();
        PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, 2, false);
    }
    // Sent once for all the filled items, after their edits have ended, and not at all if every
    // changed item already had text.
    if (!filled.isEmpty())
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
            PLMProjectNotificationsPort::of(document)->notificationObject(),
            {{PLMChangedBinderDocumentsKey, QVariant::fromValue(filled)}});
}

void PLMMainWindowController::clearDocumentTitles()
{
    using namespace plmwindowsynopses;
    clearValueOfSelectedItems(*this,
        {"Clear document titles?",
            "Are you sure you want to clear the titles of the selected documents? You may not be able to undo this "
            "action.",
            "Clear Titles", ClearTitlesWarning, "Clear Title", "Clear Titles"},
        [](PLMProjectPort& document, const QString& uuid) {
            // An empty string is what clears the title; the item itself stays. The helper calls
            // this once for each selected item, inside its undo group.
            PLMItemEditsPort::of(document).setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, QString());
        });
}

void PLMMainWindowController::clearDocumentSynopses()
{
    using namespace plmwindowsynopses;
    clearValueOfSelectedItems(*this,
        {"Clear document synopses?",
            "Are you sure you want to clear the synopses of the selected documents? You may not be able to undo this "
            "action.",
            "Clear Synopses", ClearSynopsesWarning, "Clear Synopsis", "Clear Synopses"},
        [](PLMProjectPort& document, const QString& uuid) {
            // Clears by writing an empty synopsis. Unlike the generating method, this path leaves
            // the project's undo history in place, so the grouped step can remain there.
            PLMItemEditsPort::of(document).setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuid, QString());
        });
}
