// The composition window's own commands (new items, splits, Go To, zoom, sorting) and its answers as the
// delegate of its text views: undo, comments, links, script conversion, Escape and the writing targets.
#include "app/binder/PLMBinderNotifications.h"
#include "app/commands/PLMCompositionDocumentCommandIds.h"
#include "app/commands/PLMCompositionLinkCommandIds.h"
#include "app/composition/PLMCompositionInspector.h"
#include "app/composition/PLMFullScreenWindowController.h"
#include "app/document/PLMCompositionMode.h"
#include "app/itemviews/PLMKeywordsArrayController.h"
#include "app/itemviews/PLMQuickReferenceViewController.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/texteditor/PLMTextScaleHelper.h"
#include "app/textview/PLMNotesTextView.h"
#include "app/textview/PLMTextView.h"
#include "app/textview/ZRTTextView.h"
#include "framework/controls/JXPopoverTextField.h"
#include "framework/foundation/JXMenuAdditions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/tables/JXTableView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextKeyCommandIds.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>

namespace {

// The project's split command asks composition mode while it shows.
class CompositionTextActions final : public PLMCompositionTextActions {
public:
    // Takes a reference, so an object starts with a controller, but keeps a pointer so that forget
    // can drop it later.
    explicit CompositionTextActions(PLMFullScreenWindowController& controller)
        : m_controller(&controller)
    {
    }
    // From here on the object gives neutral answers: not full screen, no split possible, no
    // document, no selection, and requests to show documents do nothing. Whoever still holds the
    // shared pointer can go on asking.
    void forget() { m_controller = nullptr; }

    bool isFullScreen() const override { return m_controller && m_controller->isShowing(); }
    bool canSplitCurrentBinderDocumentUsingSelectionAsTitle(bool useSelectionAsTitle) const override
    {
        return m_controller && m_controller->canSplitCurrentBinderDocumentUsingSelectionAsTitle(useSelectionAsTitle);
    }
    PLMBinderDocumentPointer currentBinderDocument() const override
    {
        return m_controller ? m_controller->currentBinderDocument() : nullptr;
    }
    platform::Range selectedRangeOfCurrentBinderDocumentTextStorage() const override
    {
        return m_controller ? m_controller->selectedRangeOfCurrentBinderDocumentTextStorage()
                            : platform::Range(platform::Range::NotFound, 0);
    }
    // Called with the new half of a split. When several documents are shown and the split one is
    // among them, the new item joins them directly behind it; otherwise it is shown alone. The
    // selection, if given, counts from the start of the new item's own text.
    void showSplitBinderDocument_after_selectRange(const PLMBinderDocumentPointer& newItem,
        const PLMBinderDocumentPointer& item, std::optional<platform::Range> selection) override
    {
        if (!m_controller || !newItem)
            return;
        PLMBinderDocumentList shown = m_controller->binderDocuments();
        // Is -1 when the split document is not shown, which leads to the new item being shown
        // alone.
        const qsizetype index = shown.indexOf(item);
        if (shown.size() > 1 && index >= 0) {
            shown.insert(index + 1, newItem);
            m_controller->setBinderDocuments(shown);
            // Follows setBinderDocuments because the new item must be part of the shown text
            // before it can be gone to.
            m_controller->goToBinderDocumentWithUniqueID(newItem->uniqueID());
        } else {
            m_controller->setBinderDocuments({newItem});
        }
        ZRTTextView* text = m_controller->firstTextView();
        if (!selection || !text)
            return;
        // Asked for only after the new documents are in place, as the offset depends on them. If
        // the item's text starts at 120 in the joined text, a selection of 5 characters at 0 is
        // set at 120.
        const platform::Range within = m_controller->textRangeForBinderDocument(newItem);
        if (within.location != platform::Range::NotFound)
            text->setSelectedRange(platform::Range(within.location + selection->location, selection->length));
    }
    platform::Responder* controller() const override { return m_controller; }
    void setBinderDocuments(const PLMBinderDocumentList& items) override
    {
        if (m_controller)
            m_controller->setBinderDocuments(items);
    }
    // A null window never matches, even if the composition window is null too.
    bool containsWindow(const QWidget* window) const override
    {
        return m_controller && window && window == m_controller->compositionWindow();
    }

private:
    // Not owned. It is null after forget, so the methods that use it test it first.
    PLMFullScreenWindowController* m_controller;
};

// True when the view or something inside it has the focus. Both tests are needed, as isAncestorOf
// does not count a widget as its own ancestor. A null view is simply not focused.
bool hasFocus(const QWidget* view)
{
    const QWidget* focus = QApplication::focusWidget();
    return view && focus && (focus == view || view->isAncestorOf(focus));
}

} // namespace

// Made on first use and then kept, so all callers share one object and releaseTextActions can
// reach it through the member.
std::shared_ptr<PLMCompositionTextActions> PLMFullScreenWindowController::textActions()
{
    if (!m_textActions)
        m_textActions = std::make_shared<CompositionTextActions>(*this);
    return m_textActions;
}

// The cast relies on m_textActions holding the class that textActions creates. The object is told
// to forget the controller and is not destroyed, since others may share it.
void PLMFullScreenWindowController::releaseTextActions()
{
    // Called while the project itself may be going: its slot keeps an answer that no longer answers.
    if (m_textActions)
        static_cast<CompositionTextActions&>(*m_textActions).forget();
}

// --- New items --------------------------------------------------------------------------------------------------

bool PLMFullScreenWindowController::canAddNewItems() const
{
    // Without a current document there is no place to add to, and a document in the trash takes no
    // new items beside it.
    const PLMBinderDocumentPointer current = currentBinderDocument();
    return current && !m_project->isInTrash(current);
}

// Puts an already prepared item into the binder and shows it. With one document shown the new item
// replaces it on screen; with several it is added to the joined text and its title or start is
// selected. A null item or a current document in the trash only beeps.
void PLMFullScreenWindowController::addNewItemAtSelection(const PLMBinderDocumentPointer& item)
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (!item || !current || m_project->isInTrash(current)) {
        platform::beep();
        return;
    }
    // Null for a top-level document, whose siblings are then the project's top-level documents.
    PLMBinderDocumentPointer parent = current->binderParent();
    const PLMBinderDocumentList siblings = parent ? parent->binderChildren() : m_project->topLevelBinderDocuments();
    // Directly after the current document: found at 2, the new one goes to 3. If it were not among
    // the siblings, -1 plus 1 would give 0, the front.
    qsizetype index = siblings.indexOf(current) + 1;

    // Taken before the insertion, so the list still describes what is on screen now.
    PLMBinderDocumentList shown = binderDocuments();
    if (shown.size() > 1) {
        // Shown right after a group among its own children: the new item becomes the group's first child.
        const qsizetype position = shown.indexOf(current);
        // Example: a group is shown, followed by its children A and B. With the group current, the
        // new item becomes child 0 and stands before A, both in the binder and in the joined text.
        // Without this rule it would go behind the group in the binder yet appear before A on
        // screen.
        if (!current->binderChildren().isEmpty() && position >= 0 && position < shown.size() - 1
            && shown.at(position + 1)->isDescendantOfNode(current)) {
            parent = current;
            index = 0;
        }
        m_project->insertBinderDocument_inParent_atIndex(item, parent, index);
        // The place on screen is separate from the index in the binder. A current document missing
        // from the list puts the new item at the end.
        shown.insert(position >= 0 ? position + 1 : shown.size(), item);
        // The binder insertion above comes first, so that the item is already part of the project
        // when it is shown by its identifier.
        setBinderDocuments(shown);
        goToBinderDocumentWithUniqueID(item->uniqueID());
        if (m_aggregateTextStorage->showsTitles() && showsJoinedText()) {
            // The shown identifiers and the components of the aggregate storage run in the same
            // order, so the position in one serves as the index in the other.
            const qsizetype component = m_binderDocumentUUIDs.indexOf(item->uniqueID());
            const platform::Range title = m_aggregateTextStorage->rangeOfTitleForComponentAtIndex(component);
            // A new item without a title has no title paragraph yet: the insertion point waits where it goes.
            const platform::Range start(m_aggregateTextStorage->rangeOfEntireComponentAtIndex(component).location, 0);
            if (ZRTTextView* text = firstTextView())
                text->setSelectedRange(title.location != platform::Range::NotFound ? title : start);
        }
    } else {
        m_project->insertBinderDocument_inParent_atIndex(item, parent, index);
        setBinderDocuments({item});
    }
    // Runs after both branches, with the former current document passed along, since by now the
    // new item may be the current one.
    m_project->addNewBinderDocumentToShownArbitraryCollection(item, current);
    // Only the undo actions of texts no longer shown went (with the documents shown): the rest stays.
}

// --- Highlighting, the binder, collections and quick reference ------------------------------------------------

QColor PLMFullScreenWindowController::currentHighlightColor() const
{
    return m_project->currentHighlightColor();
}

void PLMFullScreenWindowController::toggleHighlightTextSelection()
{
    // The focused text of the inspector while it has the focus, else the composition text.
    QWidget* focus = m_inspector && m_inspector->panelHasFocus() ? QApplication::focusWidget() : firstTextView();
    // The cast also sorts out the remaining cases: no focus widget, no composition text, or a
    // focused control of the inspector that is not a text view all end in a beep.
    auto* text = dynamic_cast<JXBaseTextView*>(focus);
    if (!text || !text->isEditable()) {
        platform::beep();
        return;
    }
    text->highlightSelectionWithColor_toggle(currentHighlightColor(), true);
}

// Reveals first and closes afterwards. On a separate screen the project window is already visible,
// so composition mode stays open.
void PLMFullScreenWindowController::revealInBinder()
{
    const PLMBinderDocumentList shown = binderDocuments();
    if (shown.isEmpty()) {
        platform::beep();
        return;
    }
    m_project->revealBinderDocumentsInBinder(shown);
    // The binder is seen only once composition mode no longer covers the project window.
    if (coversProjectWindowScreen())
        closeFullScreenGracefully();
}

// The identifier has to name an existing collection, so an empty or outdated one beeps instead of
// adding.
void PLMFullScreenWindowController::addToCollection(const QVariant& collectionIdentifier)
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    const QString identifier = collectionIdentifier.toString();
    if (!current || !m_project->hasArbitraryCollection(identifier)) {
        platform::beep();
        return;
    }
    m_project->addBinderDocument_toArbitraryCollection(current, identifier);
}

bool PLMFullScreenWindowController::canAddToCollection(const QVariant& collectionIdentifier) const
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (!current)
        return false;
    const QString identifier = collectionIdentifier.toString();
    // An empty identifier is allowed as soon as there is a current document. For a named
    // collection the answer is no once the document is in it, which prevents adding it twice.
    return identifier.isEmpty() || !m_project->arbitraryCollection_containsBinderDocument(identifier, current);
}

// The focus must lie in the preview's text itself, not just somewhere in the inspector; other
// parts of the panel do not count.
bool PLMFullScreenWindowController::bookmarkPreviewHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    const PLMQuickReferenceViewController* preview = m_inspector ? m_inspector->bookmarksPreview() : nullptr;
    const QWidget* text = preview ? static_cast<const QWidget*>(preview->textView()) : nullptr;
    return m_inspector && m_inspector->panelHasFocus() && text && focus && (focus == text || text->isAncestorOf(focus));
}

// The link goes to the notes, then the bookmark preview, then the composition text, whichever
// first applies. The composition text is the fallback and needs no focus, so a menu that took the
// focus does not stop the command.
void PLMFullScreenWindowController::createPlumenerLink(QObject* sender)
{
    const QString target = m_project->binderDocumentUniqueIDForSender(sender);
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (m_inspector && m_inspector->panelHasFocus() && notesAreFocused()) {
        // The return below is taken with or without a document, so a command meant for the notes
        // never ends up in the composition text.
        if (current)
            m_project->createPlumenerLinkInTextView_forBinderDocument_linkID(
                *m_inspector->notesTextView(), current, target);
        return;
    }
    if (bookmarkPreviewHasFocus()) {
        m_inspector->bookmarksPreview()->createPlumenerLink(sender);
        return;
    }
    ZRTTextView* text = firstTextView();
    if (!text || !current) {
        platform::beep();
        return;
    }
    m_project->createPlumenerLinkInTextView_forBinderDocument_linkID(*text, current, target);
}

// Picks its text in the same order as createPlumenerLink, so both commands act on the same view.
// Without a composition text it does nothing and does not beep.
void PLMFullScreenWindowController::updatePlumenerLinksToUseTargetTitles()
{
    if (m_inspector && m_inspector->panelHasFocus() && notesAreFocused()) {
        m_project->updatePlumenerLinksInTextViewToUseTargetTitles(*m_inspector->notesTextView());
        return;
    }
    if (bookmarkPreviewHasFocus()) {
        m_inspector->bookmarksPreview()->updatePlumenerLinksToUseTargetTitles();
        return;
    }
    if (ZRTTextView* text = firstTextView())
        m_project->updatePlumenerLinksInTextViewToUseTargetTitles(*text);
}

// Here the composition text must really have the focus, unlike in the command itself. A link is
// not offered where editing would affect a comment, and the preview answers for its own text.
bool PLMFullScreenWindowController::canCreatePlumenerLink(platform::MenuItemState& item)
{
    if (const ZRTTextView* text = firstTextView(); text && hasFocus(text))
        return !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*text);
    if (m_inspector && m_inspector->panelHasFocus() && notesAreFocused())
        return !JXTextViewCommentMethods::editingAtCurrentSelectionWillAffectComment(*m_inspector->notesTextView());
    if (bookmarkPreviewHasFocus())
        return m_inspector->bookmarksPreview()->commandEnabled(plmcommand::createPlumenerLink, item);
    return false;
}

// Goes through the same views as canCreatePlumenerLink, but asks for existing document links in
// the selection, since without one there is nothing to update.
bool PLMFullScreenWindowController::canUpdatePlumenerLinksToUseTargetTitles(platform::MenuItemState& item)
{
    if (const ZRTTextView* text = firstTextView(); text && hasFocus(text))
        return m_project->textViewContainsPlumenerLinksInSelectedRanges(*text);
    if (m_inspector && m_inspector->panelHasFocus() && notesAreFocused())
        return m_project->textViewContainsPlumenerLinksInSelectedRanges(*m_inspector->notesTextView());
    if (bookmarkPreviewHasFocus())
        return m_inspector->bookmarksPreview()->commandEnabled(plmcommand::updatePlumenerLinksToUseTargetTitles, item);
    return false;
}

// --- Contextual menus and titles ------------------------------------------------------------------------------

platform::MenuItem* PLMFullScreenWindowController::customOpenLinkMenuItemForContextualMenuOfTextView_link(
    JXBaseTextView& textView, const QVariant& link)
{
    // This and the two methods below pass the same controller and the same menu type 2, so the
    // project treats all three requests as coming from one kind of text.
    return m_project->customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        textView, link, this, 2);
}

QList<platform::MenuItem*> PLMFullScreenWindowController::customItemsForContextualMenuOfTextView_isTextTable(
    JXBaseTextView& textView, bool isTextTable)
{
    return m_project->customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
        textView, this, 2, isTextTable);
}

QList<platform::MenuItem*> PLMFullScreenWindowController::customLookUpItemsForContextualMenuOfTextView_lookUpString(
    JXBaseTextView& textView, const QString& lookUpString)
{
    return m_project->customLookUpItemsForContextualMenuOfTextView_lookUpString_controller_menuType(
        textView, lookUpString, this, 2);
}

std::optional<bool> PLMFullScreenWindowController::shouldUseCustomTextComponentTitleColorsForLayoutManager(
    JXLayoutManager&)
{
    // Label colours serve to tell joined documents apart, so a single document answers false
    // whatever the project's setting is.
    return numberOfBinderDocuments() > 1 && m_project->showLabelColorsInPlumenings();
}

// Gives the label colour for the document whose title lies in the range. An empty answer means
// that no special colour is supplied, which is also the result for an unknown component, a missing
// document or an invalid tint.
std::optional<QColor> PLMFullScreenWindowController::layoutManager_colorForTextComponentTitleContainingRange(
    JXLayoutManager& manager, platform::Range range)
{
    // An override text colour of the composition wins over label colours.
    if (!shouldUseCustomTextComponentTitleColorsForLayoutManager(manager).value_or(false)
        || platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMFullScreenOverrideTextColor")))
        return std::nullopt;
    const qsizetype index = m_aggregateTextStorage->indexOfComponentContainingRange_effectiveElement(range);
    if (index < 0 || index >= m_aggregateTextStorage->numberOfComponents())
        return std::nullopt;
    const PLMBinderDocumentPointer item
        = m_project->binderDocumentForUniqueID(m_aggregateTextStorage->components().at(index).identifier);
    ZRTTextView* text = firstTextView();
    if (!item || !text)
        return std::nullopt;
    // The tint is worked out against the text's current background, which is why a text view is
    // required above.
    const QColor colour
        = m_project->tintedLabelColorForBinderDocument_backgroundColor_view(item, text->backgroundColor(), text);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

void PLMFullScreenWindowController::openAsQuickReference()
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (!current) {
        platform::beep();
        return;
    }
    m_project->showQuickReferencePanelsForBinderDocuments({current});
}

void PLMFullScreenWindowController::addNewTextItem()
{
    // Checked before an item is prepared, so that no new document is made only to be refused by
    // addNewItemAtSelection, which tests the same conditions.
    if (!canAddNewItems()) {
        platform::beep();
        return;
    }
    addNewItemAtSelection(
        m_project->preparedNewBinderDocument(PLMCompositionProject::NewItemKind::Text, textMode(), nullptr));
}

void PLMFullScreenWindowController::addNewGroupItem()
{
    if (!canAddNewItems()) {
        platform::beep();
        return;
    }
    addNewItemAtSelection(
        m_project->preparedNewBinderDocument(PLMCompositionProject::NewItemKind::Group, textMode(), nullptr));
}

void PLMFullScreenWindowController::addNewDefaultItem()
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (!canAddNewItems()) {
        platform::beep();
        return;
    }
    // The kind of a default item depends on the group it will go into, so the group has to be
    // known before the item is prepared.
    PLMBinderDocumentPointer group = current->binderParent();
    const PLMBinderDocumentList shown = binderDocuments();
    const qsizetype position = shown.indexOf(current);
    // Repeats the rule by which addNewItemAtSelection chooses the parent. The two must stay in
    // step, or the item would be prepared for one group and inserted into another. With a single
    // document shown the position test fails and the parent is used.
    if (!current->binderChildren().isEmpty() && position >= 0 && position < shown.size() - 1
        && shown.at(position + 1)->isDescendantOfNode(current))
        group = current;
    addNewItemAtSelection(
        m_project->preparedNewBinderDocument(PLMCompositionProject::NewItemKind::DefaultForGroup, textMode(), group));
}

// --- Splitting --------------------------------------------------------------------------------------------------

bool PLMFullScreenWindowController::canSplitCurrentBinderDocumentUsingSelectionAsTitle(bool useSelectionAsTitle) const
{
    // A split needs text on both sides. Inside a joined text the same rules apply, measured
    // against the one document that holds the selection.
    const ZRTTextView* text = firstTextView();
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (!text || !text->textStorage() || !current)
        return false;
    const platform::Range selection = text->selectedRange();
    const qsizetype s = selection.location;
    const qsizetype l = selection.length;
    if (!showsJoinedText()) {
        // At the very start nothing would remain in the first half.
        if (s == 0)
            return false;
        // At the end there is nothing left to move, unless a selection supplies the title. In a
        // text of 100 characters, a selection of 10 at 90 can be split with the selection as
        // title, but not without.
        if (s + l == text->textStorage()->length() && (!useSelectionAsTitle || l == 0))
            return false;
    } else {
        const qsizetype index = m_aggregateTextStorage->indexOfComponentContainingRange_effectiveElement(selection);
        if (index < 0 || index >= m_aggregateTextStorage->numberOfComponents())
            return false;
        const platform::Range own = m_aggregateTextStorage->rangeOfTextStorageForComponentAtIndex(index);
        // Refuses a selection that reaches outside the document's own text, for instance into a
        // title or the next document. From here on the start and end tests are the same as above,
        // shifted by own.location.
        if (own.location == platform::Range::NotFound || s < own.location || s + l > own.max())
            return false;
        if (s == own.location)
            return false;
        if (s + l == own.max() && (!useSelectionAsTitle || l == 0))
            return false;
    }
    // The new half is meant to stand beside the current document, so it is that document's parent
    // that must accept text files. The parent is null at top level.
    return m_project->canAddNewTextFilesToParent(current->binderParent());
}

// Translates the selection from the joined text to the document's own text. With the document
// starting at 120, a selection of 4 characters at 130 becomes 4 at 10. A selection that does not
// lie wholly within one document gives NotFound.
platform::Range PLMFullScreenWindowController::selectedRangeOfCurrentBinderDocumentTextStorage() const
{
    const ZRTTextView* text = firstTextView();
    if (!text)
        return platform::Range(platform::Range::NotFound, 0);
    const platform::Range selection = text->selectedRange();
    if (!showsJoinedText())
        return selection;
    const qsizetype index = m_aggregateTextStorage->indexOfComponentContainingRange_effectiveElement(selection);
    if (index < 0 || index >= m_aggregateTextStorage->numberOfComponents())
        return platform::Range(platform::Range::NotFound, 0);
    const platform::Range own = m_aggregateTextStorage->rangeOfTextStorageForComponentAtIndex(index);
    if (own.location == platform::Range::NotFound || selection.location < own.location || selection.max() > own.max())
        return platform::Range(platform::Range::NotFound, 0);
    return platform::Range(selection.location - own.location, selection.length);
}

// The opposite direction: where a document's text lies in the text on screen. A single shown
// document covers all of it from 0, and a document that is not shown gives NotFound, which callers
// must test before adding an offset.
platform::Range PLMFullScreenWindowController::textRangeForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    const ZRTTextView* text = firstTextView();
    if (!item || !text || !text->textStorage())
        return platform::Range(platform::Range::NotFound, 0);
    if (!showsJoinedText())
        return m_binderDocumentUUIDs.size() == 1 && m_binderDocumentUUIDs.first() == item->uniqueID()
            ? platform::Range(0, text->textStorage()->length())
            : platform::Range(platform::Range::NotFound, 0);
    const JXTextComponentList components = m_aggregateTextStorage->components();
    // Searches by identifier in the storage's own components, so the index is valid for the range
    // call that follows.
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (components.at(i).identifier == item->uniqueID())
            return m_aggregateTextStorage->rangeOfTextStorageForComponentAtIndex(i);
    }
    return platform::Range(platform::Range::NotFound, 0);
}

// --- Go To --------------------------------------------------------------------------------------------------------

platform::Menu& PLMFullScreenWindowController::goToMenu()
{
    // Built on first use and kept; its contents are renewed by the handler when the menu asks for
    // an update.
    if (!m_goToMenu) {
        m_goToMenu = std::make_unique<platform::Menu>(platform::localized("Go To"));
        // This first entry is the one that stays: menuNeedsUpdate removes items from index 1
        // onwards.
        m_goToMenu->addItem(platform::localized("Go To"));
        m_goToMenu->setNeedsUpdateHandler([this](platform::Menu& menu) { menuNeedsUpdate(menu); });
    }
    return *m_goToMenu;
}

void PLMFullScreenWindowController::menuNeedsUpdate(platform::Menu& menu)
{
    // Other menus are ignored, as the code below would strip them of all but their first item.
    if (&menu != m_goToMenu.get())
        return;
    // The shown documents are passed only when several are joined; for a single one an empty list
    // goes to the project, together with the current identifier.
    const std::unique_ptr<platform::Menu> fresh
        = m_project->goToMenu(m_binderDocumentUUIDs.size() > 1 ? binderDocuments() : PLMBinderDocumentList(),
            m_currentBinderDocUUID, plmcommand::goToBinderDocument);
    // The old entries go even when the project returns no menu, which then leaves just the first
    // item instead of outdated targets.
    JXMenuAdditions::removeAllItemsFromIndex(menu, 1);
    if (fresh)
        JXMenuAdditions::addNewItems(menu, fresh->items());
}

void PLMFullScreenWindowController::goToBinderDocument(QObject* sender)
{
    // The target may come from a menu item or from another object carrying a representedObject
    // property. A null sender gives an empty value, which is looked up like the others and beeps
    // when no document results.
    const auto* menuItem = qobject_cast<const platform::MenuItem*>(sender);
    const PLMBinderDocumentPointer item = m_project->binderDocumentForRepresentedObject(
        menuItem ? menuItem->representedObject() : (sender ? sender->property("representedObject") : QVariant()));
    if (!item) {
        platform::beep();
        return;
    }
    goToBinderDocumentWithUniqueID(item->uniqueID());
}

// --- Zoom and sorting ---------------------------------------------------------------------------------------------

bool PLMFullScreenWindowController::notesAreFocused() const
{
    // True only when an inspector exists, so the zoom methods below can use m_inspector without
    // testing it again.
    return m_inspector && m_inspector->notesHaveFocus();
}

bool PLMFullScreenWindowController::canZoomIn() const
{
    return notesAreFocused() ? m_inspector->notesScaleHelper().canZoomIn() : m_textEditor->canZoomIn();
}

bool PLMFullScreenWindowController::canZoomOut() const
{
    return notesAreFocused() ? m_inspector->notesScaleHelper().canZoomOut() : m_textEditor->canZoomOut();
}

// Asks for the focus anew, by the same test as canZoomIn, so the text that is enlarged is the one
// for which the command was enabled.
void PLMFullScreenWindowController::zoomIn()
{
    if (notesAreFocused())
        m_inspector->notesScaleHelper().zoomIn();
    else
        m_textEditor->zoomIn();
}

void PLMFullScreenWindowController::zoomOut()
{
    if (notesAreFocused())
        m_inspector->notesScaleHelper().zoomOut();
    else
        m_textEditor->zoomOut();
}

bool PLMFullScreenWindowController::canSortSelectedItems() const
{
    if (!m_inspector)
        return false;
    // The focused table decides alone: an empty keywords list answers no and the bookmarks are not
    // considered.
    if (hasFocus(m_inspector->keywordsTable()))
        return !m_inspector->keywordsController().keywordIDs().isEmpty();
    if (hasFocus(m_inspector->bookmarksTable()))
        return !m_inspector->bookmarks().isEmpty();
    return false;
}

// Tag 0 sorts ascending and every other tag descending. With neither table focused nothing is
// sorted.
void PLMFullScreenWindowController::sortSelectedItems(qint64 tag)
{
    if (!m_inspector)
        return;
    if (hasFocus(m_inspector->keywordsTable()))
        m_inspector->keywordsController().sortKeywordsAscending(tag == 0);
    else if (hasFocus(m_inspector->bookmarksTable()))
        m_inspector->sortBookmarksAscending(tag == 0);
}

// --- Text delegate ------------------------------------------------------------------------------------------------

bool PLMFullScreenWindowController::textViewIsMainEditor(const platform::TextView& textView) const
{
    // A view is recognised by its layout manager and not by its address, so every view sharing the
    // editor's layout counts. The null test keeps a view without a layout manager from matching an
    // editor that has none either.
    const std::shared_ptr<JXLayoutManager> layout = m_textEditor->sharedLayoutManager();
    return layout && textView.layoutManager() == layout.get();
}

// Keeps the undo steps of the composition text and the notes apart where they have their own
// managers. The project's manager stands in when one is missing and serves all other text views.
platform::UndoManager* PLMFullScreenWindowController::undoManagerForTextView(platform::TextView& textView)
{
    if (textViewIsMainEditor(textView))
        return m_textUndoManager ? m_textUndoManager : m_project->projectUndoManager();
    if (m_inspector && &textView == static_cast<platform::TextView*>(m_inspector->notesTextView())
        && m_inspector->notesUndoManager())
        return m_inspector->notesUndoManager();
    return m_project->projectUndoManager();
}

// Decides between the inspector (true) and a popover (false). A visible inspector already showing
// comments wins over both preference and keys.
bool PLMFullScreenWindowController::shouldOpenCommentsInInspectorIgnoringModifiers(
    bool ignoreModifiers, Qt::KeyboardModifiers modifiers) const
{
    if (m_inspector && m_inspector->isInspectorVisible()
        && m_inspector->inspectorViewMode() == PLMCompositionInspector::CommentsMode)
        return true;
    const bool popovers = platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMOpenCommentsInPopovers"));
    if (ignoreModifiers)
        return !popovers;
    // Ctrl (the command key here) or Alt on the click inverts the preference.
    const bool inverted = modifiers & (Qt::ControlModifier | Qt::AltModifier);
    // With the popover preference off, a plain click opens the inspector and a click with Ctrl or
    // Alt a popover; with it on, the two are swapped.
    return inverted ? popovers : !popovers;
}

void PLMFullScreenWindowController::openInspectorOnComments()
{
    PLMCompositionInspector& panel = inspector();
    // Only a hidden inspector is toggled, since toggling a visible one would close it. The switch
    // to comments follows in both cases.
    if (!panel.isInspectorVisible())
        panel.toggleInspector();
    panel.changeMetaDataViewed(PLMCompositionInspector::CommentsMode);
}

// An empty answer leaves clicks in other text views to them; for the composition text, true means
// the click has been dealt with.
std::optional<bool> PLMFullScreenWindowController::textViewClickedOnLink(
    platform::TextView& textView, const QVariant& link, qsizetype characterIndex)
{
    if (!textViewIsMainEditor(textView))
        return std::nullopt;
    // The document that contains the clicked link, passed along so the editor can handle the link
    // in its context. In joined text the component index leads to it through the list of shown
    // identifiers, after a bounds check.
    PLMBinderDocumentPointer holder;
    if (!showsJoinedText()) {
        holder = currentBinderDocument();
    } else {
        const qsizetype index = m_aggregateTextStorage->indexOfComponentContainingRange_effectiveElement(
            platform::Range(characterIndex, 0));
        if (index >= 0 && index < m_binderDocumentUUIDs.size())
            holder = m_project->binderDocumentForUniqueID(m_binderDocumentUUIDs.at(index));
    }
    PLMBinderDocumentPointer linked;
    const PLMLinkClickResult result
        = m_textEditor->textView_clickedOnLink_inBinderDocument_linkedBinderDocument(textView, link, holder, &linked);
    if (result == PLMLinkClickResult::Comment) {
        // A range of one character at the click is enough to find the comment around it. If none
        // is found, the click still counts as handled.
        const JXCommentRef comment
            = JXTextCommentsView::commentForRange_textView_commentRange(platform::Range(characterIndex, 1), textView);
        if (!comment)
            return true;
        if (shouldOpenCommentsInInspectorIgnoringModifiers(false, QGuiApplication::keyboardModifiers())) {
            openInspectorOnComments();
            // Read after openInspectorOnComments, which makes sure the inspector is there and
            // showing comments.
            if (JXTextCommentsView* comments = m_inspector->commentsView())
                comments->goToComment_expandingIfNecessary(comment, true);
        } else {
            m_project->showCommentPopover(comment, textView);
        }
        return true;
    }
    if (result == PLMLinkClickResult::BinderItem) {
        // The editor can recognise a document link without finding its target; the user is then
        // told, and the click goes no further.
        if (!linked) {
            JXRunAlertPanel(platform::localized("Document Link Not Found."),
                platform::localized("The linked document could not be found - it may have been deleted."),
                platform::localized("OK"), QString(), QString(), QString());
            return true;
        }
        // Mode 0 shows a linked text document on its own. Mode 4 opens nothing here. Other modes,
        // and mode 0 with a target that is not text, go to the document instead.
        const qint64 mode = platform::UserDefaults::standard().integerForKey(PLMClickedPlumenerLinksOpenMode);
        if (mode == 0 && linked->isTextType())
            setBinderDocuments({linked});
        else if (mode != 4)
            goToBinderDocumentWithUniqueID(linked->uniqueID());
        return true;
    }
    // What remains is either a link the editor handled itself, giving true, or one it did not
    // recognise, giving false.
    return result != PLMLinkClickResult::NotHandled;
}

// True lets the view add a new comment. False means none is added, usually because the range
// already has one, which is then opened for the user instead.
std::optional<bool> PLMFullScreenWindowController::textView_shouldAddCommentAtRange_isFootnote(
    ZRTTextView& textView, platform::Range range, bool isFootnote)
{
    if (!textViewIsMainEditor(textView))
        return false;
    // An empty range cannot cover an existing comment, so there is nothing to look up.
    if (range.length == 0)
        return true;
    platform::Range anchor(platform::Range::NotFound, 0);
    const JXCommentRef existing = JXTextCommentsView::commentForRange_textView_commentRange(range, textView, &anchor);
    if (!existing)
        return true;
    // Modifier keys are ignored, because keys held for a command say nothing about where the
    // comment should open.
    if (!shouldOpenCommentsInInspectorIgnoringModifiers(true, Qt::NoModifier)) {
        m_project->showCommentPopover(existing, textView);
        return false;
    }
    openInspectorOnComments();
    JXTextCommentsView* comments = m_inspector->commentsView();
    // Asking for a footnote on text that already has a comment turns that comment into a footnote,
    // and the other way round, rather than stacking a second one. An index of -1 means the view
    // does not list it, so nothing is converted.
    if (comments && existing->isFootnote() != isFootnote) {
        const qsizetype index = comments->indexOfComment(existing);
        if (index >= 0)
            comments->setFootnoteStates_forCommentsAtIndexes({isFootnote}, platform::IndexSet {index});
    }
    // Selects the whole commented text before editing starts, as the user may have selected only
    // part of it.
    if (anchor.location != platform::Range::NotFound)
        textView.setSelectedRange(anchor);
    if (comments)
        comments->goToAndEditComment(existing);
    return false;
}

void PLMFullScreenWindowController::textView_didAddComment(
    ZRTTextView& textView, const std::shared_ptr<JXComment>& comment)
{
    if (!textViewIsMainEditor(textView) || !comment)
        return;
    if (shouldOpenCommentsInInspectorIgnoringModifiers(true, Qt::NoModifier)) {
        openInspectorOnComments();
        if (JXTextCommentsView* comments = m_inspector->commentsView()) {
            // The list is reloaded first, so that the new comment is in it when it is gone to.
            comments->reloadData();
            comments->goToAndEditComment(comment);
        }
    } else {
        m_project->showCommentPopover(comment, textView);
    }
}

// Runs before the text changes. False refuses the change, while an empty answer leaves the
// decision to the view.
std::optional<bool> PLMFullScreenWindowController::textViewShouldChangeTextInRanges(
    platform::TextView& textView, const QList<platform::Range>& ranges, const std::optional<QStringList>& strings)
{
    if (!textViewIsMainEditor(textView) || !textView.textStorage())
        return std::nullopt;
    // The length before the change, for the conversion of an empty document below.
    const PLMBinderDocumentPointer current = currentBinderDocument();
    // In joined text the view's storage holds all documents, so its length cannot show that the
    // current one is empty; the document's own storage can.
    const std::shared_ptr<platform::TextStorage> own
        = current && showsJoinedText() ? m_project->mainTextStorageForBinderDocument(current) : nullptr;
    // Kept in a member because textDidChange, which uses it, runs only after the change, when the
    // old length is gone.
    m_convertingEmptyDocument = own ? own->length() == 0 : textView.textStorage()->length() == 0;
    // "[[title]]" typed becomes a document link; the typing itself is then refused.
    if (current
        && m_project->autoDetectPlumenerLinkInTextView_inChangingRanges_replacementStrings_forBinderDocument(
            textView, ranges, strings, current))
        return false;
    return std::nullopt;
}

// Finds which documents to mark as changed. A single shown document is the answer by itself; in
// joined text an edit may span several, and all whose text it touches are returned.
PLMBinderDocumentList PLMFullScreenWindowController::binderDocumentsChangedByLastEdit(
    platform::TextView& textView) const
{
    PLMBinderDocumentList changed;
    if (!showsJoinedText()) {
        if (const PLMBinderDocumentPointer current = currentBinderDocument())
            changed << current;
        return changed;
    }
    QList<platform::Range> edited;
    if (auto* writing = dynamic_cast<ZRTTextView*>(&textView)) {
        for (const ZRTEditRecord& record : writing->editedTextRanges())
            edited << record.newRange;
    }
    // Undo and redo change the text without the change protocol and select what they changed.
    if (edited.isEmpty())
        edited = textView.selectedRanges();
    // The result may be absent, in which case the loop runs over an empty list and no document is
    // reported.
    const auto storages = m_aggregateTextStorage->componentTextStoragesIntersectingRanges(edited);
    const JXTextComponentList components = m_aggregateTextStorage->components();
    for (const std::shared_ptr<platform::TextStorage>& storage :
        storages.value_or(QList<std::shared_ptr<platform::TextStorage>>())) {
        for (const JXTextComponent& component : components) {
            // Storages are compared by identity, which ties the edited text to its component and
            // so to an identifier. The search stops at the first match.
            if (component.text != storage)
                continue;
            if (PLMBinderDocumentPointer item = m_project->binderDocumentForUniqueID(component.identifier))
                changed << item;
            break;
        }
    }
    return changed;
}

// Follows every change of the composition text, including undo and redo: marks the documents
// changed, refreshes their icons and, for script compositions, may convert the current document.
void PLMFullScreenWindowController::textDidChange(platform::TextView& textView)
{
    if (!textViewIsMainEditor(textView))
        return;
    // Typing closes the statistics popover: its counts would be stale.
    if (JXPopoverTextField* statistics = m_textEditor->statisticsTextField();
        statistics && statistics->isShowingBubbleWindow()) {
        qInfo("*** PLMFullScreenWindowController: JXPopoverTextField > Close popover in -textDidChange:");
        statistics->hideBubbleWindow();
    }
    // Each changed item is saved with the project; the joined text's edits make the items' own undo invalid.
    PLMInspectorWindowPort* services = m_project->inspectorWindowServices();
    for (const PLMBinderDocumentPointer& item : binderDocumentsChangedByLastEdit(textView)) {
        if (services)
            services->markBinderDocumentHasChanges(item, 2);
        else
            m_project->setHasChanges();
        if (showsJoinedText()) {
            if (platform::UndoManager* undo = m_project->undoManagerForBinderDocument(item);
                undo && (undo->canUndo() || undo->canRedo()))
                undo->removeAllActions();
        }
    }
    // Read and cleared at once, so it counts for one change only. An undo, which does not pass
    // through textViewShouldChangeTextInRanges, then finds it false.
    const bool wasEmpty = m_convertingEmptyDocument;
    m_convertingEmptyDocument = false;
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (current) {
        const std::shared_ptr<platform::TextStorage> own
            = showsJoinedText() ? m_project->mainTextStorageForBinderDocument(current) : nullptr;
        // In joined text the length of the document itself is used; otherwise the view shows just
        // this document and its storage length is the same thing.
        const qsizetype newLength
            = own ? own->length() : (textView.textStorage() ? textView.textStorage()->length() : 0);
        m_project->updateIconsAfterTextChangeWithNewLength_oldLength(
            newLength, PLMTextEditorController::lengthBeforeLastTextChange());
    }
    // Conversion takes all of these together: joined text, a composition in mode 1, a document not
    // yet in that mode, and one that was empty before the change.
    if (!current || !showsJoinedText() || textMode() != 1 || current->textMode() == 1 || !wasEmpty)
        return;
    const std::shared_ptr<platform::TextStorage> own = m_project->mainTextStorageForBinderDocument(current);
    // The change may have left the document empty, and an empty one is not converted yet.
    if (!own || own->length() == 0)
        return;
    // Typing into an empty document of a script composition makes it a script.
    current->setTextMode(1);
    // Posted after the mode is set, so that observers who ask the document already see the new
    // one.
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsWereConvertedNotification,
        m_project->notificationObject(),
        {{PLMChangedBinderDocumentsKey, QVariant::fromValue(PLMBinderDocumentList {current})}});
}

void PLMFullScreenWindowController::textViewDidChangeSelection(
    platform::TextView& textView, const QList<platform::Range>&)
{
    // In joined text, moving the insertion point can lead into another document, so the inspector
    // checks which one it should show.
    if (textViewIsMainEditor(textView) && m_inspector)
        m_inspector->updateInspectedDocumentFromTextSelection();
}

// Handles only the cancel command, and only with its preference on; everything else goes back to
// the view with an empty answer. It applies to whichever text view asks.
std::optional<bool> PLMFullScreenWindowController::textViewDoCommand(
    platform::TextView& textView, const platform::CommandId& command)
{
    if (command != platform::keycommand::cancelOperation)
        return std::nullopt;
    if (!platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMFullScreenEscapeClosesFullScreen")))
        return std::nullopt;
    (void)textView;
    m_project->toggleFullScreenCompositionMode();
    return true;
}

QColor PLMFullScreenWindowController::findAndReplaceTextColorForTextView(platform::TextView& textView)
{
    // Replaced text in the composition takes the revision colour regardless, in the notes only
    // while they use revision colours. Other views get an invalid colour, meaning none.
    const bool notes = m_inspector && &textView == static_cast<platform::TextView*>(m_inspector->notesTextView());
    if (textViewIsMainEditor(textView)
        || (notes && platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMNotesUseRevisionColors"))))
        return m_project->currentRevisionColor();
    return {};
}

std::optional<platform::Attributes> PLMFullScreenWindowController::defaultTypingAttributesForTextEditorController(
    PLMTextEditorController&)
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    // Typing follows the current document's own attributes, with the project's defaults when there
    // is none.
    return current ? m_project->typingAttributesForBinderDocument(current) : m_project->defaultTextAttributes();
}

// --- Writing targets ----------------------------------------------------------------------------------------------

PLMFullScreenWindowController::Targets PLMFullScreenWindowController::combinedTargets(
    const PLMBinderDocumentList& items, quint64 count, qint64 countType)
{
    // The count arrives already summed. Only the overrun allowance and the minimum are added up
    // here, after conversion to the common count type.
    Targets targets;
    targets.count = count;
    targets.countType = countType;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item)
            continue;
        quint64 overrun = item->targetOverrunAllowance();
        quint64 minimum = item->targetMinimum();
        // Amounts already in the right type are added unchanged, so this branch is empty on
        // purpose.
        if (item->targetCountType() == countType) {
        } else if (item->targetCountType() == 1 && countType == 0) {
            // Going from type 1 to type 0 divides by 6, and the reverse multiplies: a minimum of
            // 600 becomes 100. The division drops the remainder, so 100 becomes 16.
            overrun /= 6;
            minimum /= 6;
        } else if (item->targetCountType() == 0 && countType == 1) {
            overrun *= 6;
            minimum *= 6;
        } else {
            // Other combinations of types have no conversion, and such a document adds nothing to
            // the sums.
            continue;
        }
        targets.overrunAllowance += overrun;
        targets.minimum += minimum;
    }
    // The first document decides for the whole composition, and a target of 0 switches
    // notifications off.
    targets.showUserNotifications = count != 0 && !items.isEmpty() && items.first()->usesTargetNotifications();
    return targets;
}

// Stores the combined target that the methods below hand out. They do not recompute it, so this
// has to run again after the shown documents or their targets change.
void PLMFullScreenWindowController::updateTargetSettings()
{
    const PLMBinderDocumentList items = binderDocuments();
    qint64 type = 0;
    // Also fills in the count type, which is why it comes before combinedTargets, where that type
    // governs the conversion. Without documents both stay 0.
    const quint64 count = items.isEmpty() ? 0 : m_project->cumulativeTargetForBinderDocuments(items, &type);
    m_targets = combinedTargets(items, count, type);
}

std::optional<quint64> PLMFullScreenWindowController::statisticsTargetCountTypeForTextEditController(
    PLMTextEditorController&)
{
    // The answer is always present, so an empty composition reports type 0 rather than leaving the
    // question open.
    return quint64(m_targets.countType);
}

std::optional<qint64> PLMFullScreenWindowController::statisticsTargetCountForTextEditorController(
    PLMTextEditorController&)
{
    // A count of 0 is passed on as it is; the optional is never empty to signal a missing target.
    return qint64(m_targets.count);
}

std::optional<quint64> PLMFullScreenWindowController::statisticsTargetOverrunAllowanceForTextEditorController(
    PLMTextEditorController&)
{
    // Already expressed in the type reported above, as is the minimum, so the editor can compare
    // both with the count directly.
    return m_targets.overrunAllowance;
}

std::optional<quint64> PLMFullScreenWindowController::statisticsTargetMinimumForTextEditorController(
    PLMTextEditorController&)
{
    return m_targets.minimum;
}

std::optional<bool> PLMFullScreenWindowController::showUserTargetNotificationsForTextInTextEditorController(
    PLMTextEditorController&)
{
    return m_targets.showUserNotifications;
}
