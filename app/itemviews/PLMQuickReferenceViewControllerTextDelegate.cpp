/*
 * Answers what a quick reference view's text views and text editor controller ask while text is
 * shown, typed, clicked or commented on. Most answers are read on demand from the shown binder
 * item, the editor, or services reached through the main document, and come back empty or null
 * when that source is absent. Typing passes a check before the change and a notification after it,
 * which marks the item as changed. The editor resolves a clicked link first; comments then go to
 * the delegate, and binder items to a place chosen from placement, preference and modifier keys.
 */
#include "app/itemviews/PLMQuickReferenceViewController.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMTextContextualMenuItems.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/textview/PLMTextView.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXTextCommentsView.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextStorage.h"

#include <QGuiApplication>

using platform::Range;

platform::UndoManager* PLMQuickReferenceViewController::undoManagerForTextView(platform::TextView&)
{
    // The asking text view is ignored, so every text view served by this controller shares one
    // undo stack.
    return m_textUndoManager;
}

JXStylesManager* PLMQuickReferenceViewController::stylesManagerForTextView(JXBaseTextView&)
{
    // Styles belong to the project, so without a main document there is no manager to hand out and
    // the caller gets null.
    return m_mainDocument ? &PLMProjectModelsPort::of(m_mainDocument)->stylesManager() : nullptr;
}

JXStylesManager* PLMQuickReferenceViewController::stylesManagerForLayoutManager(JXLayoutManager&)
{
    return m_mainDocument ? &PLMProjectModelsPort::of(m_mainDocument)->stylesManager() : nullptr;
}

std::optional<bool> PLMQuickReferenceViewController::textViewIsEditingScriptDocument(JXBaseTextView&)
{
    // Text mode 1 counts as script mode. The next two callbacks repeat this test, and the three
    // must change together or a text view would be in script mode for one question and not for
    // another.
    return m_textEditor->textMode() == 1;
}

std::optional<bool> PLMQuickReferenceViewController::textViewIsInScriptMode(ZRTTextView&)
{
    return m_textEditor->textMode() == 1;
}

std::optional<bool> PLMQuickReferenceViewController::textViewShouldFixUpMarkedTextTypingAttributes(JXBaseTextView&)
{
    return m_textEditor->textMode() == 1;
}

std::optional<bool> PLMQuickReferenceViewController::textViewShouldChangeTextInRanges(
    platform::TextView& textView, const QList<Range>& ranges, const std::optional<QStringList>& strings)
{
    // The editor's veto comes first because link detection may alter the text itself, which must
    // not happen for a change the editor has refused.
    if (!m_textEditor->mainTextViewShouldChangeTextInRanges_replacementStrings(ranges, strings))
        return false;
    // A typed "]]" may become a document link, which the window puts in place of what was typed.
    if (m_window
        && m_window->autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
            textView, ranges, strings, binderDocument()))
        return false;
    // Reached when the editor agrees and no link was made. After a link was made the answer is
    // false, since the typed characters would otherwise be inserted in addition to the link.
    return true;
}

void PLMQuickReferenceViewController::textDidChange(platform::TextView& textView)
{
    // Text laid out by another layout manager is not the editor's text, so its changes say nothing
    // about the shown item.
    if (textView.layoutManager() != m_textEditor->layoutManager())
        return;
    const PLMBinderDocumentPointer item = binderDocument();
    // A change counts as an edit of the item only while its own main text storage is on show.
    // Without the snapshot test, putting a snapshot's text on display could mark the item as
    // changed.
    if (!item || !m_mainDocument || m_isDisplayingSnapshot || !m_mainTextStorage
        || textView.textStorage() != m_mainTextStorage.get())
        return;
    PLMItemChangesPort::of(m_mainDocument)
        ->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item, 2, false);
    // The old length comes from a static function that knows no particular editor, so it has to be
    // read here, while this change is still the latest one. The new length is taken from the
    // storage, which already holds the changed text.
    PLMItemEditsPort::of(m_mainDocument)
        ->updateIconsAfterTextChangeWithNewLength_oldLength(
            m_mainTextStorage->length(), PLMTextEditorController::lengthBeforeLastTextChange());
}

std::optional<platform::Attributes> PLMQuickReferenceViewController::textViewShouldChangeTypingAttributes(
    platform::TextView& textView, const platform::Attributes& oldAttributes, const platform::Attributes& newAttributes)
{
    // The final true asks the editor to apply the current revision colour to the attributes being
    // typed with.
    return m_textEditor->textView_shouldChangeTypingAttributes_toAttributes_useCurrentRevisionColor(
        textView, oldAttributes, newAttributes, true);
}

namespace quickreftextdelegate {

// The menu type of the inspector's notes and of quick reference views.
constexpr int quickReferenceMenuType = 1;

} // namespace quickreftextdelegate

// Menu items set on this controller take precedence over the project's shared ones. The result is
// null when neither exists, so each caller below tests it before use and then offers no custom
// items.
PLMTextContextualMenuItems* PLMQuickReferenceViewController::contextualMenuItems() const
{
    if (m_contextualMenuItems)
        return m_contextualMenuItems;
    return m_mainDocument ? &PLMProjectTextMenusPort::of(m_mainDocument)->contextualMenuItems() : nullptr;
}

platform::MenuItem* PLMQuickReferenceViewController::customOpenLinkMenuItemForContextualMenuOfTextView_link(
    JXBaseTextView& textView, const QVariant& link)
{
    PLMTextContextualMenuItems* items = contextualMenuItems();
    if (!items)
        return nullptr;
    // This controller is passed along with the menu type, so that shared menu items know which
    // view they are acting for.
    return items->customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        textView, link, this, quickreftextdelegate::quickReferenceMenuType);
}

QList<platform::MenuItem*> PLMQuickReferenceViewController::customItemsForContextualMenuOfTextView_isTextTable(
    JXBaseTextView& textView, bool isTextTable)
{
    PLMTextContextualMenuItems* items = contextualMenuItems();
    if (!items)
        return {};
    return items->customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        textView, this, quickreftextdelegate::quickReferenceMenuType, isTextTable);
}

QList<platform::MenuItem*> PLMQuickReferenceViewController::customLookUpItemsForContextualMenuOfTextView_lookUpString(
    JXBaseTextView& textView, const QString& lookUpString)
{
    PLMTextContextualMenuItems* items = contextualMenuItems();
    if (!items)
        return {};
    return items->customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        textView, lookUpString, this, quickreftextdelegate::quickReferenceMenuType);
}

std::optional<platform::Attributes> PLMQuickReferenceViewController::defaultTypingAttributesForTextEditorController(
    PLMTextEditorController&)
{
    // Both the item and the project are needed, as the project's text queries work out the
    // attributes for the item. Returning nullopt, not an empty set, keeps "no answer" apart from
    // "no attributes".
    const PLMBinderDocumentPointer item = binderDocument();
    if (!item || !m_mainDocument)
        return std::nullopt;
    return PLMItemTextQueriesPort::of(m_mainDocument)->typingAttributesForBinderDocument(item);
}

std::optional<quint64> PLMQuickReferenceViewController::statisticsTargetCountTypeForTextEditController(
    PLMTextEditorController&)
{
    // The target callbacks from here on share one rule: nullopt means that no item is shown, while
    // a value of 0 is a real answer read from the item. An item whose target count is 0 therefore
    // gives 0, not nullopt.
    const PLMBinderDocumentPointer item = binderDocument();
    return item ? std::optional<quint64>(quint64(item->targetCountType())) : std::nullopt;
}

std::optional<qint64> PLMQuickReferenceViewController::statisticsTargetCountForTextEditorController(
    PLMTextEditorController&)
{
    const PLMBinderDocumentPointer item = binderDocument();
    return item ? std::optional<qint64>(qint64(item->targetCount())) : std::nullopt;
}

std::optional<quint64> PLMQuickReferenceViewController::statisticsTargetOverrunAllowanceForTextEditorController(
    PLMTextEditorController&)
{
    const PLMBinderDocumentPointer item = binderDocument();
    return item ? std::optional<quint64>(item->targetOverrunAllowance()) : std::nullopt;
}

std::optional<quint64> PLMQuickReferenceViewController::statisticsTargetMinimumForTextEditorController(
    PLMTextEditorController&)
{
    const PLMBinderDocumentPointer item = binderDocument();
    return item ? std::optional<quint64>(item->targetMinimum()) : std::nullopt;
}

std::optional<bool> PLMQuickReferenceViewController::showUserTargetNotificationsForTextInTextEditorController(
    PLMTextEditorController&)
{
    const PLMBinderDocumentPointer item = binderDocument();
    return item ? std::optional<bool>(item->usesTargetNotifications()) : std::nullopt;
}

// Returns false only when the editor did not handle the link. Every other path returns true, even
// if nothing could be opened, so that the click is not handled a second time.
std::optional<bool> PLMQuickReferenceViewController::textViewClickedOnLink(
    platform::TextView& textView, const QVariant& link, qsizetype characterIndex)
{
    PLMBinderDocumentPointer linked;
    const PLMLinkClickResult result = m_textEditor->textView_clickedOnLink_inBinderDocument_linkedBinderDocument(
        textView, link, binderDocument(), &linked);
    if (result == PLMLinkClickResult::NotHandled)
        return false;
    if (result == PLMLinkClickResult::Comment) {
        // The index must lie inside the text before a one-character range is built from it. In a
        // text of length 10, index 9 gives the range (9, 1), while index 10 is past the end and is
        // skipped.
        if (m_delegate && textView.textStorage() && characterIndex < textView.textStorage()->length()) {
            if (const JXCommentRef comment
                = JXTextCommentsView::commentForRange_textView_commentRange(Range(characterIndex, 1), textView))
                m_delegate->quickReferenceViewController_goToComment(*this, comment);
        }
        return true;
    }
    // The remaining results call for no further action here; only a binder item still has to be
    // opened.
    if (result != PLMLinkClickResult::BinderItem)
        return true;
    // The link did name a binder item, but the editor found none for it. The user is told, and the
    // click still counts as handled.
    if (!linked) {
        JXRunAlertPanel(platform::localized(QStringLiteral("Document Link Not Found.")),
            platform::localized(QStringLiteral("The linked document could not be found - it may have been deleted.")),
            platform::localized(QStringLiteral("OK")), QString(), QString(), QString());
        return true;
    }
    // The modifier keys are read now, as the click callback itself carries none.
    openLinkedBinderDocument_modifierFlags(
        linked, platform::Event::modifierFlagsFromQt(QGuiApplication::keyboardModifiers()));
    return true;
}

// Opens the item where quickReferenceLinkTarget() decides. That function gets everything it needs
// as arguments, so the choice is made there and this method just carries it out. A target whose
// window, editor or callback is absent is passed over without a message.
void PLMQuickReferenceViewController::openLinkedBinderDocument_modifierFlags(
    const PLMBinderDocumentPointer& item, quint64 modifierFlags)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qint64 mode = defaults.integerForKey(PLMClickedPlumenerLinksOpenMode);
    PLMEditorPanePort* current = m_window ? m_window->currentDocumentViewController() : nullptr;
    // With no current editor there is nothing to be locked, so this is false.
    const bool locked = current && current->lockedInPlace();
    using T = PLMQuickReferenceLinkTarget;
    switch (quickReferenceLinkTarget(placement(), mode, modifierFlags, locked)) {
    case T::Nothing:
        break;
    case T::ThisView:
        setBinderDocumentWithPermissionOfDelegate(item);
        break;
    case T::CurrentEditor:
        if (current)
            current->setBinderDocuments({item});
        break;
    case T::OtherEditor:
        // The break is taken only if the window reports that another editor opened the item.
        // Otherwise control falls through to the quick reference panel, so the link still leads
        // somewhere as long as there is a window.
        if (m_window && current && m_window->openBinderDocuments_inOtherDocumentViewControllerThan({item}, current))
            break;
        [[fallthrough]];
    case T::QuickReferencePanel:
        if (m_window)
            m_window->showQuickReferenceForBinderDocument_modifierFlags(item, modifierFlags);
        break;
    case T::DockedCopyholder:
        if (m_window && current)
            m_window->openDockedCopyholderWithBinderDocument_inPane(item, current);
        break;
    case T::CompositionWindow:
        if (m_compositionShower)
            m_compositionShower(item);
        break;
    }
}

// Returning true lets the text view add a comment itself; false means the request was met here by
// opening the comment already at that place. This avoids a second comment on top of the first.
std::optional<bool> PLMQuickReferenceViewController::textView_shouldAddCommentAtRange_isFootnote(
    ZRTTextView& textView, Range range, bool isFootnote)
{
    // An empty range covers no commented text, and without a delegate that edits comments there is
    // nobody to open an existing one, so the text view goes ahead.
    if (range.length == 0 || !m_delegate || !m_delegate->editsComments())
        return true;
    Range commentRange;
    const JXCommentRef existing
        = JXTextCommentsView::commentForRange_textView_commentRange(range, textView, &commentRange);
    if (!existing)
        return true;
    // The selection grows from the requested range to the whole comment. If characters 12 to 14
    // are asked for and the comment covers 10 to 19, the selection becomes (10, 10). It is set
    // first, so the delegate starts with the full comment selected.
    textView.setSelectedRange(commentRange);
    m_delegate->quickReferenceViewController_editComment_inTextView_isFootnote_isAdding(
        *this, existing, textView, isFootnote, true);
    return false;
}

void PLMQuickReferenceViewController::textView_didAddComment(
    ZRTTextView& textView, const std::shared_ptr<JXComment>& comment)
{
    // Here the footnote flag is read from the new comment, because the callback does not pass one.
    if (m_delegate && comment)
        m_delegate->quickReferenceViewController_editComment_inTextView_isFootnote_isAdding(
            *this, comment, textView, comment->isFootnote(), true);
}

JXTextCommentsView* PLMQuickReferenceViewController::commentsViewForTextView(platform::TextView&)
{
    // The comments view is the delegate's, not this controller's, so without a delegate there is
    // none.
    return m_delegate ? m_delegate->textCommentsViewForQuickReferenceViewController(*this) : nullptr;
}

QColor PLMQuickReferenceViewController::findAndReplaceTextColorForTextView(platform::TextView& textView)
{
    // Only the first text view gets the revision colour. The default QColor returned for others is
    // invalid, which stands for "no colour" and is not the same as black.
    if (!m_textEditor || &textView != firstTextView())
        return {};
    return m_textEditor->currentRevisionColor();
}
