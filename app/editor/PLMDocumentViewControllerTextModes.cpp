// The commands that change how the pane shows its content: zoom, pages, page view, line numbers, script
// mode of the shown items, document links and PDF markup.
#include "app/editor/PLMDocumentViewController.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectSavingPort.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/controls/JXNotificationPanel.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "platform/appkit/Beep.h"

#include <QGuiApplication>

// Carries out view commands by passing each to the part of the pane that can act on it. Zoom goes
// by the selected tab and page steps by the current item's type, while page view and line numbers
// go to the writing text editor. Script mode belongs both to the editor and to each item, so
// changeTextMode sets the two, marks the project changed and posts a conversion notice. Changed
// PDF highlights take a separate path into the project's unsaved documents. scriptFormatting gives
// null unless the formatting is in text mode 1.
PLMScreenplayFormatting* PLMDocumentViewController::scriptFormatting() const
{
    PLMTextEditorController* text = writingTextEditor();
    PLMScreenplayFormatting* formatting = text ? text->screenplayFormatting() : nullptr;
    return formatting && formatting->textMode() == 1 ? formatting : nullptr;
}

// The mode alone is not enough, since the editor can still be in mode 1 while the pane shows
// something other than text.
bool PLMDocumentViewController::canUseScriptElements() const
{
    PLMTextEditorController* text = writingTextEditor();
    return text && text->textMode() == 1 && isTextDocumentVisible();
}

namespace plmpanetextmodes {

constexpr qint64 PDFItemType = 22;

enum class ZoomReceiver { None, Text, Media, Corkboard };

} // namespace plmpanetextmodes

using plmpanetextmodes::ZoomReceiver;

namespace plmpanetextmodes {

// One mapping serves both the zoom commands and the questions whether they are available, so a
// command enabled for a tab reaches the receiver that was asked. A tab not named here gives None
// and cannot zoom.
ZoomReceiver zoomReceiverFor(const QString& tab)
{
    if (tab == PLMDocumentViewController::TextTab)
        return ZoomReceiver::Text;
    if (tab == PLMDocumentViewController::MediaTab)
        return ZoomReceiver::Media;
    if (tab == PLMDocumentViewController::CorkboardTab)
        return ZoomReceiver::Corkboard;
    return ZoomReceiver::None;
}

} // namespace plmpanetextmodes

// --- Zoom

bool PLMDocumentViewController::canZoomIn() const
{
    const PLMTextEditorController* text = writingTextEditor();
    switch (plmpanetextmodes::zoomReceiverFor(m_mainTabView ? m_mainTabView->selectedIdentifier() : QString())) {
    case ZoomReceiver::Text:
        return text && text->canZoomIn();
    case ZoomReceiver::Media:
        return m_mediaController && m_mediaController->canZoomIn();
    case ZoomReceiver::Corkboard:
        return corkboard() && corkboard()->canZoomIn();
    case ZoomReceiver::None:
        break;
    }
    return false;
}

bool PLMDocumentViewController::canZoomOut() const
{
    const PLMTextEditorController* text = writingTextEditor();
    switch (plmpanetextmodes::zoomReceiverFor(m_mainTabView ? m_mainTabView->selectedIdentifier() : QString())) {
    case ZoomReceiver::Text:
        return text && text->canZoomOut();
    case ZoomReceiver::Media:
        return m_mediaController && m_mediaController->canZoomOut();
    case ZoomReceiver::Corkboard:
        return corkboard() && corkboard()->canZoomOut();
    case ZoomReceiver::None:
        break;
    }
    return false;
}

// Does not ask canZoomIn itself: an existing receiver gets the call even at its limit, and a
// missing one makes the command do nothing.
void PLMDocumentViewController::zoomIn()
{
    PLMTextEditorController* text = writingTextEditor();
    switch (plmpanetextmodes::zoomReceiverFor(m_mainTabView ? m_mainTabView->selectedIdentifier() : QString())) {
    case ZoomReceiver::Text:
        if (text)
            text->zoomIn();
        break;
    case ZoomReceiver::Media:
        if (m_mediaController)
            m_mediaController->zoomIn();
        break;
    case ZoomReceiver::Corkboard:
        if (corkboard())
            corkboard()->zoomIn();
        break;
    case ZoomReceiver::None:
        break;
    }
}

void PLMDocumentViewController::zoomOut()
{
    PLMTextEditorController* text = writingTextEditor();
    switch (plmpanetextmodes::zoomReceiverFor(m_mainTabView ? m_mainTabView->selectedIdentifier() : QString())) {
    case ZoomReceiver::Text:
        if (text)
            text->zoomOut();
        break;
    case ZoomReceiver::Media:
        if (m_mediaController)
            m_mediaController->zoomOut();
        break;
    case ZoomReceiver::Corkboard:
        if (corkboard())
            corkboard()->zoomOut();
        break;
    case ZoomReceiver::None:
        break;
    }
}

// --- Pages

namespace plmpanetextmodes {

// The text editor pages through a text item; a PDF item's (or the media viewer's PDF) pages come next.
void scrollToAdjacentPage(PLMDocumentViewController& pane, bool next)
{
    const PLMBinderDocumentPointer current = pane.currentBinderDocument();
    // A text item ends here even without a text editor; it goes on neither to the media viewer nor
    // to the beep.
    if (current && current->isTextType()) {
        if (PLMPaneTextEditor* text = pane.textEditorController())
            next ? text->scrollToNextPage() : text->scrollToPreviousPage();
        return;
    }
    PLMMediaController* media = pane.mediaController();
    // The viewer also pages when there is no current item or one of another type, provided it is
    // in PDF mode. If neither condition holds, the beep tells the user that nothing could be
    // paged.
    if (media && ((current && current->type() == PDFItemType) || media->inPDFMode())) {
        next ? media->goToNextPDFPage() : media->goToPreviousPDFPage();
        return;
    }
    platform::beep();
}

} // namespace plmpanetextmodes

void PLMDocumentViewController::scrollToNextPage()
{
    plmpanetextmodes::scrollToAdjacentPage(*this, true);
}

void PLMDocumentViewController::scrollToPreviousPage()
{
    plmpanetextmodes::scrollToAdjacentPage(*this, false);
}

void PLMDocumentViewController::toggleWrapToPage()
{
    setHasMultiplePages(!hasMultiplePages());
}

// The editor switches first, and the parts that depend on its page layout follow: the loading view
// if a joined text is still coming in, the page break separators and the window's key view loop.
void PLMDocumentViewController::setHasMultiplePages(bool multiplePages)
{
    if (PLMTextEditorController* text = writingTextEditor())
        text->setHasMultiplePages(multiplePages);
    if (isLoadingAggregateText())
        updateLoadingViewIfLoadingAggregateText();
    updateAggregatedPageBreakSeparators();
    if (m_mainWindowController)
        m_mainWindowController->updateSourceListKeyViewLoopForCurrentDocumentViewController();
}

bool PLMDocumentViewController::usesFacingPages() const
{
    const PLMTextEditorController* text = writingTextEditor();
    return text && text->usesFacingPages();
}

void PLMDocumentViewController::toggleTwoUp()
{
    setUsesFacingPages(!usesFacingPages());
}

void PLMDocumentViewController::setUsesFacingPages(bool uses)
{
    if (PLMTextEditorController* text = writingTextEditor())
        text->setUsesFacingPages(uses);
    if (m_mainWindowController)
        m_mainWindowController->updateSourceListKeyViewLoopForCurrentDocumentViewController();
}

// --- Line numbers

bool PLMDocumentViewController::showsLineNumberingRuler() const
{
    const PLMTextEditorController* text = writingTextEditor();
    return text && text->showsLineNumberingRuler();
}

quint64 PLMDocumentViewController::lineNumberingInterval() const
{
    const PLMTextEditorController* text = writingTextEditor();
    // Without an editor the answer is 1 and not 0, so a caller still gets a usable step.
    return text ? text->lineNumberingInterval() : 1;
}

void PLMDocumentViewController::toggleLineNumbers()
{
    if (PLMTextEditorController* text = writingTextEditor())
        text->setShowsLineNumberingRuler(!text->showsLineNumberingRuler());
}

void PLMDocumentViewController::toggleLineNumbersInFives()
{
    // The next interval is worked out from the one the editor has now, so the pane keeps no toggle
    // state of its own.
    if (PLMTextEditorController* text = writingTextEditor())
        text->setLineNumberingInterval(lineNumberingIntervalAfterToggleInFives(text->lineNumberingInterval()));
}

// --- Text mode

void PLMDocumentViewController::setTextMode(quint64 mode)
{
    PLMTextEditorController* text = writingTextEditor();
    // An unchanged mode ends here, so showing another item of the same mode leaves separators and
    // selection alone.
    if (!text || mode == text->textMode())
        return;
    JXBaseTextView* first = firstTextView();
    // Read before the switch, because changing the mode can disturb the selection. It is put back
    // only if it still fits: when the last range ended at 40 and the text is now 30 long, it is
    // dropped.
    const QList<platform::Range> selection = first ? first->selectedRanges() : QList<platform::Range>();
    text->setTextMode(mode);
    updateAggregatedSeparatorAttributes();
    if (first && !selection.isEmpty() && selection.last().max() <= first->string().size())
        first->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
    updatePlumeningsSeparatorLines();
}

// The editor has one mode for the whole joined text, so a single script item is enough to choose
// it: items in modes 0, 1 and 0 give 1. The items keep their own modes. Without a list, those
// available for joined editing are taken; an empty list gives 0.
void PLMDocumentViewController::updateTextModeForPlumenings(const std::optional<PLMBinderDocumentList>& items)
{
    const PLMBinderDocumentList shown = items ? *items : binderDocumentsAvailableForEditPlumenings();
    const bool script
        = std::any_of(shown.cbegin(), shown.cend(), [](const auto& item) { return item && item->textMode() == 1; });
    setTextMode(script ? 1 : 0);
}

namespace plmpanetextmodes {

// The notice carries the project as its object, so observers can tell projects apart, and the
// changed items in its user info. That list may be empty.
void postConversion(PLMProjectPort* document, const PLMBinderDocumentList& changed)
{
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
        document ? PLMProjectNotificationObject(document) : nullptr,
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(changed)}});
}

} // namespace plmpanetextmodes

bool PLMDocumentViewController::canChangeTextMode() const
{
    if (isTextDocumentVisible())
        return true;
    const unsigned mode = editorViewMode();
    if (mode != 2 && mode != 3)
        return false;
    const PLMBinderDocumentList selected = selectedItems();
    // One selected item that is null or not a text turns the command off. An empty selection
    // passes, because all_of is true for an empty list; changeTextMode then answers with a beep.
    return std::all_of(selected.cbegin(), selected.cend(), [](const auto& item) { return item && item->isTextType(); });
}

// With a visible text, the editor's mode is switched and the shown items follow it. In view modes
// 2 and 3, the first selected item decides and the others are brought to the same mode, not
// toggled one by one.
void PLMDocumentViewController::changeTextMode()
{
    const unsigned mode = editorViewMode();
    if (isTextDocumentVisible()) {
        const quint64 newMode = textMode() != 1 ? 1 : 0;
        setTextMode(newMode);
        if (m_mainDocument)
            PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
        // Without a current item, the list for a single document holds one null entry, which is
        // why the loop tests each item.
        const PLMBinderDocumentList concerned
            = mode == 1 ? binderDocumentsAvailableForEditPlumenings() : PLMBinderDocumentList {currentBinderDocument()};
        PLMBinderDocumentList changed;
        for (const PLMBinderDocumentPointer& item : concerned) {
            // Only items that really change are listed: if the new mode is 1 and the joined items
            // have modes 1, 0 and 0, the notice names two.
            if (item && item->textMode() != newMode) {
                item->setTextMode(newMode);
                changed.append(item);
            }
        }
        // Posted even when every item already had the mode: the window refreshes its menus by it.
        plmpanetextmodes::postConversion(m_mainDocument, changed);
        // Over the top editor of a split one above the other, the notice keeps to the lower third.
        PLMTextEditorController* text = writingTextEditor();
        if (QWidget* window = view() ? view()->window() : nullptr; text && window) {
            const bool mainOfStackedSplit = m_mainWindowController && m_mainWindowController->documentSplitType() == 1
                && m_mainWindowController->isMainDocumentViewController(this);
            text->showScriptModeNotificationPanelRelativeToWindow_verticalAlignment(
                window, mainOfStackedSplit ? JXNotificationPanel::LowerThird : JXNotificationPanel::UpperThird);
        }
        return;
    }
    if (mode != 2 && mode != 3)
        return;
    const PLMBinderDocumentList selected = selectedItems();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    // The first item sets the direction for all. Modes 0, 1, 1 give 1, so only the first item
    // changes; modes 1, 0, 1 give 0, so the first and third change.
    const quint64 newMode = selected.first()->textMode() != 1 ? 1 : 0;
    PLMBinderDocumentList changed;
    for (const PLMBinderDocumentPointer& item : selected) {
        if (item && item->isTextType() && item->textMode() != newMode) {
            item->setTextMode(newMode);
            changed.append(item);
        }
    }
    // Here, unlike with a visible text, nothing is posted and the project is not marked when no
    // item changed.
    if (changed.isEmpty())
        return;
    plmpanetextmodes::postConversion(m_mainDocument, changed);
    if (m_mainDocument)
        PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
}

// --- Format conversion and document links

void PLMDocumentViewController::convertFormatOfSelectedDocuments()
{
    JXBaseTextView* text = firstTextView();
    // Focus decides what the command means: in a visible text with the focus it takes that text's
    // items, otherwise the selected ones.
    const PLMBinderDocumentList items
        = text && text->hasFocus() && isTextDocumentVisible() ? currentTextViewDocuments() : selectedItems();
    // Holding Alt passes false for the options, so the conversion goes ahead without showing them.
    // queryKeyboardModifiers asks for the keys held at this moment, whereas keyboardModifiers
    // gives the state of the last event received.
    if (m_mainWindowController)
        m_mainWindowController->convertFormatOfBinderDocuments_showOptions_forWindow(
            items, !(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier), view() ? view()->window() : nullptr);
}

bool PLMDocumentViewController::canCreatePlumenerLink() const
{
    const JXBaseTextView* text = firstTextView();
    // No link is offered where editing at the selection would affect a comment.
    return text && text->hasFocus() && !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*text);
}

void PLMDocumentViewController::createPlumenerLink(QObject* sender)
{
    JXBaseTextView* text = firstTextView();
    if (!text || !m_mainWindowController)
        return;
    // The target's ID is read from the sender, so the menu entry that sent the command decides
    // which item is linked; the current item is passed as the one the link is made in.
    m_mainWindowController->createPlumenerLinkInTextView_forBinderDocument_linkID(
        *text, currentBinderDocument(), PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender));
}

bool PLMDocumentViewController::canUpdatePlumenerLinks() const
{
    const JXBaseTextView* text = firstTextView();
    return text && text->hasFocus() && m_mainWindowController
        && m_mainWindowController->textViewContainsPlumenerLinksInSelectedRanges(*text);
}

// Repeats the tests for focus and window, since it can be called without canUpdatePlumenerLinks
// having been asked, and beeps when they fail. Whether the selection contains links is not tested
// again.
void PLMDocumentViewController::updatePlumenerLinksToUseTargetTitles()
{
    JXBaseTextView* text = firstTextView();
    if (!text || !text->hasFocus() || !m_mainWindowController) {
        platform::beep();
        return;
    }
    m_mainWindowController->updatePlumenerLinksInTextViewToUseTargetTitles(*text);
}

// --- PDF markup

void PLMDocumentViewController::pdfHighlightsDidChange(const platform::Notification& notification)
{
    PLMMediaPDFViewing* pdf = m_mediaController ? m_mediaController->pdfView() : nullptr;
    const PLMBinderDocumentPointer current = currentBinderDocument();
    // The sender is compared by address, so highlights changed in another pane's PDF view are not
    // recorded under this pane's item. The current item must be a PDF itself, because its ID
    // becomes the key below.
    if (!pdf || notification.object != static_cast<const void*>(pdf) || !current
        || current->type() != plmpanetextmodes::PDFItemType || !m_mainDocument)
        return;
    std::shared_ptr<platform::PDFDocument> document = pdf->sharedDocument();
    if (!document)
        return;
    // Filed under the item's ID before the project is marked changed, so a save that follows the
    // mark finds the document. The pointer passed on is a shared one, so the document need not end
    // with the viewer's use of it.
    PLMProjectSavingPort::of(m_mainDocument)->unsavedPDFDocuments().insert(current->uniqueID(), document);
    PLMProjectChangesPort::of(m_mainDocument)->setHasChanges(true);
}
