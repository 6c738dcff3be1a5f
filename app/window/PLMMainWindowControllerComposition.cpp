// The text coming back from the composition window: when it closes, the focused editor takes what it showed
// and where its selection was.

#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"

void PLMMainWindowController::fullScreenWillClose(const PLMCompositionWindowClosing& closing)
{
    const PLMProjectPort* document = mainDocument();
    if (!isWindowLoaded() || !currentEditor() || (document && PLMProjectMainWindowPort::of(document)->isClosing()))
        return;
    const PLMBinderDocumentList& shown = closing.binderDocuments;
    const unsigned mode = currentEditor()->editorViewMode();
    if (shown.isEmpty() || !closing.onSameScreen || mode == 2 || mode == 3)
        return;
    const bool keepsJoinedText
        = shown.size() >= 2 && mode == 1 && shown == currentEditor()->binderDocumentsAvailableForEditPlumenings();
    // Given the items, the editor loads their text before it takes the selection: ranges applied to a joined
    // text still loading would land in the wrong places or past its end.
    if (!keepsJoinedText)
        currentEditor()->setBinderDocuments_waitUntilEditPlumeningsLoaded(shown, true);
    JXBaseTextView* composition = closing.firstTextView;
    if (!composition)
        return;
    if (auto* joined = dynamic_cast<JXAggregateTextStorage*>(composition->textStorage()))
        joined->removeEmptyTitlesIfNecessary();
    JXBaseTextView* editorText = currentEditor()->firstTextView();
    if (!editorText || !editorText->textStorage())
        return;
    const QList<platform::Range> ranges = PLMDocumentViewController::rangesFittingLength(
        composition->selectedRanges(), editorText->textStorage()->length());
    if (!ranges.isEmpty()) {
        editorText->setSelectedRanges(ranges, platform::SelectionAffinity::Downstream, false);
        editorText->scrollRangeToVisible(ranges.first());
    }
    editorText->setTypingAttributes(composition->typingAttributes());
}
