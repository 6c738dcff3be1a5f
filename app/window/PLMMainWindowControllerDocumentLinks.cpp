// Document links: linking a text's selection to an item, the link made of a title typed between "[[" and
// "]]", and the bookmark back to the item whose text holds a link.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/inspector/PLMCommentPlacement.h"
#include "app/ports/PLMItemChangesPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectNotificationsPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include "app/document/PLMSnapshotNotifications.h"
#include "app/ports/PLMProjectNotificationNames.h"
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>

using platform::Range;

namespace plmdocumentlinks {

// Turns selected text or typed titles into document links and records bookmarks back to the items
// that hold them. createPlumenerLink finds the text view by the focus and passes it on to the
// method that opens the sheet when no target is given, or applies the link when one is. Typing
// takes another route: a second "]" makes the auto-detection search back for "[[" and swap the
// whole range through replaceTypedRange. Both routes mark the text with addLinkAttributes. Edits
// first ask shouldChangeTextInRange, and a refusal leaves the text as it was.
const QString EnableSmartPlumenerLinks = QStringLiteral("PLMEnableSmartPlumenerLinks");
const QString CreateBackLinkBookmarks = QStringLiteral("PLMCreateBackLinkBookmarks");
// How far back a typed "]]" looks for its "[[": a title longer than this is no title.
constexpr qsizetype LongestTypedTitle = 255;

bool endsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(QChar::ParagraphSeparator);
}

// Characters a typed link never swallows: pictures and other attachments, note and comment anchors, and
// text that is a link already.
bool isLinkBarrier(const platform::TextStorage& storage, qsizetype index)
{
    if (storage.string().at(index) == platform::AttachmentCharacter)
        return true;
    const platform::Attributes attributes = storage.attributesAtIndex(index);
    // The presence of one of these attributes is enough; its value is not looked at.
    for (const QString& name : {platform::LinkAttributeName, platform::AttachmentAttributeName, JXCommentAttributeName,
             JXAnnotationAttributeName, JXFootnoteAttributeName, JXLinkedCommentAttributeName}) {
        if (attributes.contains(name))
            return true;
    }
    return false;
}

// The position of the "[[" that the "]" before the insertion point closes, within the paragraph and not
// across a barrier; -1 when there is none.
qsizetype openingBracketsBefore(const platform::TextStorage& storage, qsizetype insertion)
{
    const QString& text = storage.string();
    // The scan starts on the first "]", just before the insertion point, and stops at index 1
    // because it reads the character before i. For "[[Ab]" with insertion 5, i runs 4, 3, 2, 1 and
    // the result is 0. A title of exactly 255 characters is still found: on its first character
    // insertion - i - 1 is 255, which is not over the limit, and the next step meets the bracket.
    for (qsizetype i = insertion - 1; i >= 1; --i) {
        const QChar c = text.at(i);
        if (endsParagraph(c) || isLinkBarrier(storage, i))
            return -1;
        if (c == u'[' && text.at(i - 1) == u'[') {
            // The loop has tested the inner bracket only, so the outer one needs its own test
            // before it may be replaced.
            if (endsParagraph(text.at(i - 1)) || isLinkBarrier(storage, i - 1))
                return -1;
            return i - 1;
        }
        // The title would run from i on: once it is too long no "[[" further back counts.
        if (insertion - i - 1 > LongestTypedTitle)
            return -1;
    }
    return -1;
}

void addLinkAttributes(platform::TextStorage& storage, Range range, const QString& uuid);

// Puts the replacement in place of the range while the typed character that triggered it is refused. The
// view records no undo for changes made during typing, so the step that gives back the typed text is
// registered here, as a step of its own.
void replaceTypedRange(platform::TextView& textView, Range range, const QString& replacement, const QString& linkUUID)
{
    platform::TextStorage& storage = *textView.textStorage();
    // Taken before the edit, with its attributes, since this is what the undo step puts back.
    const platform::AttributedString original = storage.attributedSubstring(range);
    // The replacement and its link attributes are grouped into one edit, so the storage reports
    // them together.
    storage.beginEditing();
    storage.replaceCharacters(range, replacement);
    if (!linkUUID.isEmpty())
        addLinkAttributes(storage, Range(range.location, replacement.size()), linkUUID);
    storage.endEditing();
    textView.didChangeText();
    platform::UndoManager* undo = textView.undoManager();
    if (undo && textView.allowsUndo() && undo->isUndoRegistrationEnabled()) {
        // The undo step can outlive the text view; the guarded pointer turns to null then and the
        // step does nothing.
        const QPointer<platform::TextView> view(&textView);
        // Undo must cover what is in the text by then, so the length is that of the replacement: 5
        // typed characters replaced by a title of 3 give a range of 3.
        const Range replaced(range.location, replacement.size());
        undo->registerUndo(&storage, [view, replaced, original] {
            if (view)
                view->replaceCharactersWithUserAction(replaced, original);
        });
    }
}

// Link and tooltip are set as a pair. Code that keeps a link from spreading to further text has to
// take both away, as the auto-detection does with the typing attributes.
void addLinkAttributes(platform::TextStorage& storage, Range range, const QString& uuid)
{
    storage.addAttribute(platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(uuid), range);
    storage.addAttribute(platform::ToolTipAttributeName, QString(), range);
}

} // namespace plmdocumentlinks

void PLMMainWindowController::createPlumenerLink()
{
    PLMDocumentViewController* editor = m_currentEditor;
    PLMProjectPort* document = mainDocument();
    platform::TextView* textView = editor ? editor->firstTextView() : nullptr;
    const QWidget* focus = firstResponder();
    // The focus may sit on a child widget of the text view, which counts as the text view having
    // it.
    if (!document || !textView || !focus || !(focus == textView || textView->isAncestorOf(focus))) {
        // Outside the editor's text the inspector links in its own text.
        if (m_inspector)
            m_inspector->createPlumenerLink();
        else
            platform::beep();
        return;
    }
    // When the text view holds exactly one item, that item is the one the link is written in; with
    // none or several, the editor's current item is used. The empty identifier asks for the sheet.
    const PLMBinderDocumentList edited = editor->currentTextViewDocuments();
    createPlumenerLinkInTextView_forBinderDocument_linkID(
        *textView, edited.size() == 1 ? edited.first() : editor->currentBinderDocument(), QString());
}

// An empty target only opens the sheet and changes no text. With a target identifier the method
// does the linking: it keeps a usable selection as the link's text, or inserts the target's title
// when there is none.
void PLMMainWindowController::createPlumenerLinkInTextView_forBinderDocument_linkID(
    platform::TextView& textView, const PLMBinderDocumentPointer& item, const QString& targetUUID)
{
    using namespace plmdocumentlinks;
    PLMProjectPort* document = mainDocument();
    platform::TextStorage* storage = textView.textStorage();
    if (!document || !storage)
        return;
    Range selected = textView.selectedRange();
    // A selection of only spaces or punctuation does not become the link's text; a selected picture does.
    const QString selectedText = storage->string().mid(selected.location, selected.length);
    // none_of is also true for an empty text. Only the length is cleared, so with two spaces
    // selected the title goes in before them and they are kept.
    if (std::none_of(selectedText.cbegin(), selectedText.cend(),
            [](QChar c) { return c.isLetterOrNumber() || c == platform::AttachmentCharacter; }))
        selected.length = 0;

    if (targetUUID.isEmpty()) {
        PLMItemEditsPort::of(document)->orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(textView, item);
        return;
    }
    const PLMBinderDocumentPointer target = PLMProjectItemsPort::of(document)->binderDocumentForUniqueID(targetUUID);
    addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(target, item);
    clearProjectUndoHistory();
    PLMProjectChangesPort::of(document)->setHasChanges(true);

    if (selected.length > 0) {
        // No replacement text is announced, because this branch changes attributes and leaves the
        // characters alone.
        if (!textView.shouldChangeTextInRange(selected, std::nullopt))
            return;
        storage->beginEditing();
        addLinkAttributes(*storage, selected, targetUUID);
        storage->endEditing();
    } else {
        // An unknown target gives an empty title, and with nothing to insert the method ends.
        const QString title = target ? target->displayTitleForMainDocument(document) : QString();
        if (title.isEmpty() || !textView.shouldChangeTextInRange(selected, title))
            return;
        storage->beginEditing();
        // The typing attributes give the inserted title the look of text typed at this place. The
        // link is then laid over the title's length, since the selection was of length 0.
        storage->replaceCharacters(selected, platform::AttributedString(title, textView.typingAttributes()));
        addLinkAttributes(*storage, Range(selected.location, title.size()), targetUUID);
        storage->endEditing();
    }
    textView.didChangeText();
    // During an undo the action name is left alone, so that the step being undone does not get a
    // new label.
    if (platform::UndoManager* undo = textView.undoManager(); undo && !undo->isUndoing())
        undo->setActionName(platform::localized("Document Link"));
    if (item)
        PLMItemChangesPort::of(document)->markBinderDocumentHasChanges_changes_forceSendChangeNotification(
            item, 1, false);
}

// Returns true when the replacement is already in the text, so the typed "]" must not be inserted
// as well; false lets typing go on as usual. The tests on the change itself come first, so
// ordinary typing leaves before the setting is read or the text is searched.
bool PLMMainWindowController::autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
    platform::TextView& textView, const QList<Range>& ranges, const std::optional<QStringList>& strings,
    const PLMBinderDocumentPointer& item)
{
    using namespace plmdocumentlinks;
    if (ranges.size() != 1 || !strings || strings->size() != 1)
        return false;
    const Range range = ranges.first();
    // Only a plain insertion of one "]" qualifies. It needs a character before it, because that
    // one must be the first "]".
    if (range.length != 0 || range.location <= 0 || strings->first() != QStringLiteral("]"))
        return false;
    if (!platform::UserDefaults::standard().boolForKey(EnableSmartPlumenerLinks))
        return false;
    PLMProjectPort* document = mainDocument();
    PLMBinderController* binder = binderController();
    platform::TextStorage* storage = textView.textStorage();
    const qsizetype insertion = range.location;
    // The insertion point is checked against the length before the character in front of it is
    // read.
    if (!document || !binder || !storage || insertion > storage->length()
        || storage->string().at(insertion - 1) != u']')
        return false;
    const qsizetype start = openingBracketsBefore(*storage, insertion);
    if (start < 0)
        return false;
    // The second "]" is not in the text yet. For "[[Ab]" with insertion 5 and start 0 the range is
    // (0, 5), and the title begins at 2 and has 5 - 0 - 3 = 2 characters.
    const Range replaced(start, insertion - start);
    const QString typedTitle = storage->string().mid(start + 2, insertion - start - 3);
    const PLMBinderDocumentPointer target = binder->firstBinderDocumentWithTitle_withLoosePunctuation(typedTitle, true);
    // Ends the current run of typing in the undo history, so that the replacement's step does not
    // merge with the characters typed before it.
    textView.breakUndoCoalescing();

    if (target) {
        const QString title = target->displayTitleForMainDocument(document);
        if (!textView.shouldChangeTextInRange(replaced, title))
            return false;
        replaceTypedRange(textView, replaced, title, target->uniqueID());
        // Places the insertion point behind the title, whose length can differ from that of the
        // typed text.
        textView.setSelectedRange(Range(start + title.size(), 0));
        // What is typed next is not part of the link.
        platform::Attributes typing = textView.typingAttributes();
        typing.remove(platform::LinkAttributeName);
        typing.remove(platform::ToolTipAttributeName);
        textView.setTypingAttributes(typing);
        addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument(target, item);
        return true;
    }
    if (!textView.shouldChangeTextInRange(replaced, typedTitle))
        return false;
    // No item has this title, so the brackets go and the title stays as plain text; the empty
    // identifier means no link attributes.
    replaceTypedRange(textView, replaced, typedTitle, QString());
    // The title is selected while the sheet is given the text view, so the sheet finds it as the
    // text to link. Afterwards the insertion point returns to the title's end: "[[Ab]" leaves
    // "Ab", selected as (0, 2), then 2.
    textView.setSelectedRange(Range(start, typedTitle.size()));
    PLMItemEditsPort::of(document)->orderFrontNewPlumenerLinkSheetWithTextView_forBinderDocument(textView, item);
    textView.setSelectedRange(Range(start + typedTitle.size(), 0));
    return true;
}

// The bookmark goes to the link's target and points at the item that holds the link. A missing
// item on either side or a special root folder as target ends the method, whatever the preference
// says.
void PLMMainWindowController::
    addBackLinkBookmarkIfNecessaryToBinderDocument_referencedDocument_ignoreBacklinksPreference(
        const PLMBinderDocumentPointer& target, const PLMBinderDocumentPointer& referring, bool ignorePreference)
{
    using namespace plmdocumentlinks;
    if (!target || !referring || target->isSpecialRootFolderType())
        return;
    if (!ignorePreference && !platform::UserDefaults::standard().boolForKey(CreateBackLinkBookmarks))
        return;
    const QVariantMap bookmark {{PLMBookmarkTitleKey, QString()}, {PLMBookmarkURLStringKey, QString()},
        {PLMBookmarkDocumentUUIDKey, referring->uniqueID()}};
    // An equal entry means the bookmark is there already, so several links from one item to the
    // same target add it once.
    if (target->bookmarks().contains(bookmark))
        return;
    target->mutableBookmarks().append(bookmark);
    clearProjectUndoHistory();
    if (PLMProjectPort* document = mainDocument()) {
        PLMProjectChangesPort::of(document)->setHasChanges(true);
        // Posted after the bookmark is in the list, so that observers who read the target find it.
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentBookmarksWereUpdatedNotification,
            PLMProjectNotificationsPort::of(document)->notificationObject(),
            {{PLMBinderDocumentKey, QVariant::fromValue(target)}});
    }
}

void PLMMainWindowController::updatePlumenerLinksToUseTargetTitles()
{
    platform::TextView* textView = m_currentEditor ? m_currentEditor->firstTextView() : nullptr;
    const QWidget* focus = firstResponder();
    // Follows the same focus rule as createPlumenerLink: outside the editor's text the command
    // belongs to the inspector, and without an inspector it beeps.
    if (!textView || !focus || !(focus == textView || textView->isAncestorOf(focus))) {
        if (m_inspector)
            m_inspector->updatePlumenerLinksToUseTargetTitles();
        else
            platform::beep();
        return;
    }
    updatePlumenerLinksInTextViewToUseTargetTitles(*textView);
}

void PLMMainWindowController::updatePlumenerLinksInTextViewToUseTargetTitles(platform::TextView& textView)
{
    if (PLMProjectPort* document = mainDocument())
        PLMItemEditsPort::of(document)->updatePlumenerLinksInTextViewToUseTargetTitles(textView);
    else
        platform::beep();
}

bool PLMMainWindowController::textViewContainsPlumenerLinksInSelectedRanges(const platform::TextView& textView) const
{
    const PLMProjectPort* document = mainDocument();
    return document && PLMProjectTextMenusPort::of(document)->textViewContainsPlumenerLinksInSelectedRanges(textView);
}

// The keys are read at the moment of the call, so this has to run while the click is being
// handled. False tells the caller that the inspector did not take the comment.
bool PLMMainWindowController::goToCommentInInspector(
    platform::TextView& textView, const std::shared_ptr<JXComment>& comment)
{
    // False also when the comment is to open in its popover (the preference, or the keys held with the click).
    if (!comment || !m_inspector
        || !plmcommentplacement::commentsOpenInInspector(m_inspector->canDisplayCommentsForTextView(&textView),
            isInspectorVisible() && m_inspector->inspectorViewMode() == 4, false, QGuiApplication::keyboardModifiers()))
        return false;
    m_inspector->goToComment_expandingIfNecessary(comment, true);
    return true;
}
