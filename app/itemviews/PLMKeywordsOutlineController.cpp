/*
 * Runs an outline of a project's keyword tree: adding, renaming, moving, sorting, deleting,
 * dragging and pasting keywords, and searching by them. The view reports to a nested delegate,
 * which hands work to the controller. Tree edits pass through two overridden primitives, insert
 * and remove, which also number keywords, copy the roots to the document and reload the view.
 * Flags for local moves, add or remove actions and restoring are raised around those calls and
 * change what the primitives and callbacks do. Controllers on one document keep in step through
 * notifications that name their sender, and a pair also mirrors selection and expansion.
 */
#include "app/itemviews/PLMKeywordsOutlineController.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/metadata/PLMColorAdditions.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/metadata/PLMProjectKeywordsModel.h"
#include "app/ports/PLMProjectKeywordsPort.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/tables/JXDraggedTypes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/StringSearch.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace keywordsoutline {

const QString KeywordColumn = QStringLiteral("KEYWORD");
const QString ColorColumn = QStringLiteral("COLOR");
// The document keeps the chosen search type under this key: changeSearchType writes it and
// setMainDocument reads it back.
const QString SearchTypeKey = QStringLiteral("KeywordSearchType");

// The controllers that exist now, entered by the constructor and taken out by the destructor. A
// pointer found in a notification is compared with this set before it is used as a controller, and
// the set also lets the unlinked half of a pair find its partner.
QSet<const PLMKeywordsOutlineController*>& liveControllers()
{
    static QSet<const PLMKeywordsOutlineController*> controllers;
    return controllers;
}

// Nodes that are not keywords are dropped, so the result can be shorter than the input; the order
// stays.
PLMKeywordList keywordsOf(const JXBaseNodeList& nodes)
{
    PLMKeywordList keywords;
    for (const JXBaseNodePointer& node : nodes)
        if (PLMKeywordPointer keyword = PLMKeyword::cast(node))
            keywords.append(keyword);
    return keywords;
}

JXBaseNodeList nodesOf(const PLMKeywordList& keywords)
{
    JXBaseNodeList nodes;
    for (const PLMKeywordPointer& keyword : keywords)
        nodes.append(keyword);
    return nodes;
}

// An entry without an identifier, or one that is not a map, gives -1. Numbering here starts at 0,
// so -1 matches no keyword numbered by this controller.
qint64 keywordIDOf(const QVariant& entry)
{
    return entry.toMap().value(PLMKeywordIDKey, -1).toLongLong();
}

// Sorts the node's own children before going down into them. A leaf has no children, which ends
// the recursion.
void sortChildrenRecursively(JXBaseNode& node, const JXBaseNode::Comparison& comparison)
{
    node.sortChildrenUsingSelector(comparison);
    for (const JXBaseNodePointer& child : node.children())
        sortChildrenRecursively(*child, comparison);
}

// "Love-3" is Love and 3; "Draft-0" and "Draft-x" stand whole, with 0.
std::pair<QString, qint64> basenameFromTitle_currentNumber(const QString& title)
{
    // The last dash counts, so "War-2-3" splits into "War-2" and 3. A title without a dash, or
    // with nothing after it, is returned whole.
    const qsizetype dash = title.lastIndexOf(u'-');
    if (dash < 0 || dash == title.size() - 1)
        return {title, 0};
    const QString digits = title.mid(dash + 1);
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {title, 0};
    // A run of digits too long for 64 bits fails to convert and leaves the title whole. Zero does
    // too, since 0 is the mark for "no number" that updatedTitle_forItem tests.
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (!ok || number == 0)
        return {title, 0};
    return {title.left(dash), number};
}

} // namespace keywordsoutline

using namespace keywordsoutline;

// The view's delegate: the controller's own outline answers plus keys, menus, drawing the colour chips and
// copy and paste.
class PLMKeywordsOutlineController::ViewDelegate : public JXOutlineViewDelegate {
public:
    explicit ViewDelegate(PLMKeywordsOutlineController& controller)
        : m_controller(controller)
    {
    }

    void selectionDidChange(platform::OutlineView& view) override { m_controller.selectionDidChange(view); }
    void draggingSessionEnded(platform::OutlineView& view, quint64 operation) override
    {
        m_controller.draggingSessionEnded(view, operation);
    }
    // The colour column holds a drawn chip and no text, so it is closed to editing; a missing
    // column counts as editable.
    bool shouldEditTableColumn(
        platform::OutlineView&, const platform::TableColumn* column, const platform::OutlineItem&) override
    {
        return !column || column->identifier != ColorColumn;
    }
    // Returns true for a chip it has drawn and false for cells it leaves to others: the title
    // column, items that are not keywords, and a controller without a document.
    bool drawCell(platform::OutlineView&, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, const platform::OutlineItem& item) override
    {
        const PLMKeywordPointer keyword = PLMKeyword::cast(nodeOfItem(item));
        if (!column || column->identifier != ColorColumn || !keyword || !m_controller.m_document)
            return false;
        const platform::Image chip = m_controller.m_document->keywordsModel().iconForKeywordWithID_inView(
            keyword->keywordID(), m_controller.m_view);
        // The chip is 16 by 16, inset 2 from the left and centred on the row. For a row 20 high
        // starting at 0, the integer centre is 9, so the chip runs from 1.5 to 17.5.
        const QRectF target(option.rect.x() + 2, option.rect.center().y() - 7.5, 16, 16);
        chip.draw(painter, target);
        return true;
    }
    std::optional<QString> toolTipForCell(
        platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item) override
    {
        const PLMKeywordPointer keyword = PLMKeyword::cast(nodeOfItem(item));
        if (!keyword || !m_controller.m_document)
            return std::nullopt;
        return m_controller.m_document->keywordsModel().toolTipForKeywordWithID(keyword->keywordID());
    }
    // The new state is stored first and then copied to the paired outline, whose own callback
    // comes back through mirrorExpansion and stops there because both sides already agree.
    void itemDidExpand(platform::OutlineView& view, const platform::OutlineItem& item) override
    {
        m_controller.storeExpandedKeywords();
        mirrorExpansion(view, item, true);
    }
    void itemDidCollapse(platform::OutlineView& view, const platform::OutlineItem& item) override
    {
        m_controller.storeExpandedKeywords();
        mirrorExpansion(view, item, false);
    }
    // A user default decides what Return does: add a sibling keyword, or edit the title of the
    // first selected row. With nothing selected the second case beeps. The key counts as handled
    // in each case.
    bool outlineViewDidReceiveReturnKeyEvent_modifierFlags(JXOutlineView& view, quint64) override
    {
        if (platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMCreateNewItemsOnReturn"))) {
            m_controller.addSiblingKeyword();
            return true;
        }
        const platform::IndexSet rows = view.selectedRowIndexes();
        if (rows.isEmpty()) {
            platform::beep();
            return true;
        }
        view.editColumn(0, int(*rows.begin()));
        return true;
    }
    // Returns true even when there is nothing to delete, so the key press ends here with a beep.
    bool outlineViewDidReceiveDeleteKeyEvent_modifierFlags(JXOutlineView&, quint64) override
    {
        if (m_controller.selectedItems().isEmpty())
            platform::beep();
        else
            m_controller.removeKeywords();
        return true;
    }
    // Copy is reported as available just while a copy function is set; Paste has no such
    // condition.
    bool implementsOutlineViewMessage(JXTableViewMessage message) const override
    {
        return message == JXTableViewMessage::Paste || (message == JXTableViewMessage::Copy && bool(copy));
    }
    void copySelectionFromOutlineView(JXOutlineView&) override
    {
        if (copy)
            copy();
    }
    void acceptPasteInOutlineView(JXOutlineView&) override { m_controller.acceptPasteInOutlineView(); }
    std::optional<bool> outlineViewCanCopySelection(JXOutlineView&) override
    {
        return !m_controller.selectedItems().isEmpty();
    }
    std::optional<bool> outlineViewCanAcceptPaste(JXOutlineView&) override
    {
        return m_controller.outlineViewCanAcceptPaste();
    }

    // May be empty, which is why both its users test it before relying on it.
    std::function<void()> copy;

private:
    // A paired outline follows expansions in the other one.
    void mirrorExpansion(platform::OutlineView& view, const platform::OutlineItem& item, bool expanded)
    {
        // The link may be held by one side alone. If this controller has none, the live
        // controllers are searched for one that points here, so mirroring works in both
        // directions.
        PLMKeywordsOutlineController* other = m_controller.m_synced;
        if (!other) {
            for (const PLMKeywordsOutlineController* live : liveControllers())
                if (live->m_synced == &m_controller)
                    other = const_cast<PLMKeywordsOutlineController*>(live);
        }
        // Expansions made while the view restores its state are not user actions and are not
        // copied across.
        if (!other || !other->m_view || other->m_view == &view || view.isRestoringExpandedState())
            return;
        // This comparison ends the echo: when A expands a row in B, B's callback finds A already
        // expanded and returns.
        if (other->m_view->isItemExpanded(item) == expanded)
            return;
        if (expanded)
            other->m_view->expandItem(item);
        else
            other->m_view->collapseItem(item);
    }

    PLMKeywordsOutlineController& m_controller;
};

// The view delegate keeps a reference to this controller and is owned by it, so it cannot outlive
// the controller.
PLMKeywordsOutlineController::PLMKeywordsOutlineController()
    : m_viewDelegate(std::make_unique<ViewDelegate>(*this))
{
    setItemClass(JXNodeClass::of<PLMKeyword>());
    setMainDragType(PLMPasteboardTypeInternalKeyword);
    setSelectsDroppedItems(true);
    setColumnToEditOnInsert(0);
    liveControllers().insert(this);
}

// Cuts the ties that lead back to this object: the live set, links from paired controllers,
// observers, the view's delegate and data source, and undo steps. The observer and undo closures
// capture this, so one left behind would run on a destroyed controller.
PLMKeywordsOutlineController::~PLMKeywordsOutlineController()
{
    liveControllers().remove(this);
    for (const PLMKeywordsOutlineController* live : liveControllers())
        if (live->m_synced == this)
            const_cast<PLMKeywordsOutlineController*>(live)->m_synced = nullptr;
    m_observers.clear();
    // The view may have been given another delegate since, and that one must stay in place.
    if (m_view && m_view->delegate() == m_viewDelegate.get()) {
        m_view->setDelegate(nullptr);
        m_view->setDataSource(nullptr);
    }
    if (undoManager())
        undoManager()->removeAllActions(this);
    setUndoManager(nullptr);
}

// The view delegate is set after setOutlineView, so it is the one that remains in force. Passing
// null stores null and stops before the view is touched.
void PLMKeywordsOutlineController::setKeywordsOutlineView(JXOutlineView* view)
{
    m_view = view;
    setOutlineView(view);
    if (!view)
        return;
    view->setDelegate(m_viewDelegate.get());
    // Keywords are dragged within the tree and out of it onto items (binder rows, cards, collections).
    view->setDragEnabled(true);
    JXDraggedTypes::registerForDraggedTypes(*view, draggingTypes());
    updateButtons();
}

// Observers and undo steps of the former document go first, while the undo manager still is the
// old one. The rest depends on order: the contents must be in place before the next identifier is
// worked out and before expansion is restored, as both walk the tree.
void PLMKeywordsOutlineController::setMainDocument(PLMProjectKeywordsPort* document)
{
    m_observers.clear();
    if (undoManager())
        undoManager()->removeAllActions(this);
    m_document = document;
    // Without a document the controller shows an empty tree, and the next identifier falls back to
    // 0.
    if (!document) {
        setUndoManager(nullptr);
        setContents(JXBaseNodeList());
        updateNextKeywordID();
        return;
    }
    setUndoManager(document->undoManager());
    // The controller gets its own list of roots, but the keyword objects in it are shared with the
    // document. A change among children therefore shows in both, while a change among roots needs
    // syncRootsToDocument.
    setContents(std::make_shared<JXBaseNodeList>(nodesOf(document->keywordRoots())));
    updateNextKeywordID();
    restoreExpandedKeywords();
    setSearchType(document->UIStateForKey(SearchTypeKey).toLongLong());
    const void* object = document->notificationObject();
    m_observers.push_back(platform::observe(
        PLMKeywordsDidChangeNotification, object, [this](const platform::Notification& note) { reloadContent(note); }));
    // The first two observers listen to this document's notification object. The third takes any
    // sender, because insertion posts that notification with the controller itself as the object;
    // didUpdateNextKeywordID then filters by sender.
    m_observers.push_back(platform::observe(PLMProjectKeywordsWereUpdatedNotification, object,
        [this](const platform::Notification& note) { redisplayKeywords(note); }));
    m_observers.push_back(platform::observe(PLMKeywordsDidUpdateNextKeywordIDNotification, nullptr,
        [this](const platform::Notification& note) { didUpdateNextKeywordID(note); }));
}

// A controller cannot be paired with itself; that request clears the link. The pointer is not
// owned, and the other controller's destructor resets it.
void PLMKeywordsOutlineController::setSyncedOutlineController(PLMKeywordsOutlineController* controller)
{
    m_synced = controller == this ? nullptr : controller;
}

void PLMKeywordsOutlineController::setButtons(
    QAbstractButton* addSibling, QAbstractButton* addChild, QAbstractButton* remove)
{
    m_addSiblingButton = addSibling;
    m_addChildButton = addChild;
    m_deleteButton = remove;
    updateButtons();
}

// Applying the current type again puts the check mark into a menu that arrives after the type was
// chosen.
void PLMKeywordsOutlineController::setSearchMenu(QMenu* menu)
{
    m_searchMenu = menu;
    setSearchType(m_searchType);
}

// --- Identifiers ----------------------------------------------------------------------------------------------

qint64 PLMKeywordsOutlineController::highestKeywordIDInDescendentsOfArray(const JXBaseNodeList& roots)
{
    qint64 highest = 0;
    for (const PLMKeywordPointer& keyword : PLMKeyword::allKeywordsFromRootArray(keywordsOf(roots)))
        highest = std::max(highest, keyword->keywordID());
    return highest;
}

// One above the highest identifier in the whole tree, so gaps are not reused: identifiers 0, 3 and
// 7 give 8. An empty tree starts at 0, whereas a tree holding just keyword 0 gives 1.
void PLMKeywordsOutlineController::updateNextKeywordID()
{
    m_nextKeywordID = contents().isEmpty() ? 0 : highestKeywordIDInDescendentsOfArray(contents()) + 1;
}

// True if the sender is another live controller on the same document. The sender is the
// notification's object if that is a controller, and otherwise the source pointer in the user
// info. The pointer is compared by address and not followed, so one to a destroyed controller
// simply finds no match.
bool PLMKeywordsOutlineController::notificationSentFromClone(const platform::Notification& note) const
{
    const void* sender = note.object;
    bool isController = false;
    for (const PLMKeywordsOutlineController* live : liveControllers())
        if (static_cast<const void*>(live) == sender)
            isController = true;
    if (!isController)
        sender = note.userInfo.value(PLMKeywordsDidChangeSourceKey).value<void*>();
    for (const PLMKeywordsOutlineController* live : liveControllers())
        if (static_cast<const void*>(live) == sender)
            return live != this && live->m_document == m_document;
    return false;
}

// Taking over the other controller's counter keeps two outlines of one project from giving the
// same identifier to different keywords. A notification without the number makes the controller
// work it out from its own tree.
void PLMKeywordsOutlineController::didUpdateNextKeywordID(const platform::Notification& note)
{
    if (!notificationSentFromClone(note))
        return;
    if (note.userInfo.contains(PLMNextKeywordIDKey))
        m_nextKeywordID = note.userInfo.value(PLMNextKeywordIDKey).toLongLong();
    else
        updateNextKeywordID();
}

// --- State ------------------------------------------------------------------------------------------------------

void PLMKeywordsOutlineController::setSearchType(qint64 type)
{
    m_searchType = type;
    if (!m_searchMenu)
        return;
    // Checks the action whose data equals the type and clears the others, like a radio group.
    // Separators are passed over.
    for (QAction* action : m_searchMenu->actions()) {
        if (action->isSeparator())
            continue;
        action->setCheckable(true);
        action->setChecked(action->data().toLongLong() == type);
    }
}

qsizetype PLMKeywordsOutlineController::keywordsCount() const
{
    return PLMKeyword::allKeywordsFromRootArray(keywordsOf(contents())).size();
}

PLMKeywordList PLMKeywordsOutlineController::selectedKeywords() const
{
    return keywordsOf(selectedItems());
}

// Does nothing while expansion is being restored or the view reloads, as the half-built state
// would overwrite the document's list. Keywords that have no row at the moment are left out of the
// list.
void PLMKeywordsOutlineController::storeExpandedKeywords()
{
    if (!m_document || !m_view || m_restoringExpansion || m_view->isRestoringExpandedState())
        return;
    QList<qint64> expanded;
    for (const PLMKeywordPointer& keyword : PLMKeyword::allKeywordsFromRootArray(keywordsOf(contents())))
        if (m_view->rowForItem(itemOfNode(keyword)) >= 0 && m_view->isItemExpanded(itemOfNode(keyword)))
            expanded.append(keyword->keywordID());
    m_document->setKeywordExpandedItemIDs(expanded);
}

void PLMKeywordsOutlineController::restoreExpandedKeywords()
{
    if (!m_document || !m_view)
        return;
    // Expanding a row calls back into storeExpandedKeywords. Without the flag, the first row
    // expanded would replace the stored list with a list of one.
    m_restoringExpansion = true;
    const QList<qint64> expanded = m_document->keywordExpandedItemIDs();
    // Parents before children, so that each row exists when its turn comes.
    for (const PLMKeywordPointer& keyword : PLMKeyword::allKeywordsFromRootArray(keywordsOf(contents())))
        if (expanded.contains(keyword->keywordID()) && m_view->rowForItem(itemOfNode(keyword)) >= 0)
            m_view->expandItem(itemOfNode(keyword));
    m_restoringExpansion = false;
}

// The document keeps a separate list of roots, so adding, removing or reordering roots has to be
// copied to it. Children need no copy, because both lists hold the same keyword objects.
void PLMKeywordsOutlineController::syncRootsToDocument()
{
    if (m_document)
        m_document->keywordRoots() = keywordsOf(contents());
}

// The selected nodes are remembered before the reload and selected again afterwards. The flag
// covers the reload alone, so the final selection still reaches a paired outline.
void PLMKeywordsOutlineController::reloadKeepingSelection()
{
    if (!m_view)
        return;
    const JXBaseNodeList selected = selectedItems();
    m_restoringExpansion = true;
    m_view->reloadData();
    m_restoringExpansion = false;
    selectItems(selected);
}

// Adds this controller as the source to the given user info. Observers on this same controller use
// it to ignore their own messages, which would otherwise clear the undo steps just recorded.
void PLMKeywordsOutlineController::post(const QString& name, const QVariantMap& userInfo) const
{
    if (!m_document)
        return;
    QVariantMap info = userInfo;
    info.insert(PLMKeywordsDidChangeSourceKey,
        QVariant::fromValue(static_cast<void*>(const_cast<PLMKeywordsOutlineController*>(this))));
    platform::NotificationCenter::defaultCenter().post(name, m_document->notificationObject(), info);
}

void PLMKeywordsOutlineController::removeOwnUndoActions()
{
    // Only the keyword tree's own steps: the project's other steps stay undoable.
    if (undoManager())
        undoManager()->removeAllActions(this);
}

// Answers a change to the tree made elsewhere. This controller's undo steps were recorded against
// the former tree, so they are dropped before the new roots are read.
void PLMKeywordsOutlineController::reloadContent(const platform::Notification& note)
{
    const void* source = note.userInfo.value(PLMKeywordsDidChangeSourceKey).value<void*>();
    if (source == static_cast<const void*>(this) || !m_document)
        return;
    if (m_view)
        m_view->setFocus();
    removeOwnUndoActions();
    // The project's tree may have new roots (keywords made by title): the list is read again.
    std::const_pointer_cast<JXBaseNodeList>(sharedContents())->operator=(nodesOf(m_document->keywordRoots()));
    // The roots may now include keywords numbered elsewhere, so the counter is worked out again
    // before the next insertion uses it.
    updateNextKeywordID();
    reloadKeepingSelection();
    updateButtons();
}

// The keywords' looks changed but the tree did not, so repainting is enough and the rows are not
// reloaded.
void PLMKeywordsOutlineController::redisplayKeywords(const platform::Notification& note)
{
    const void* source = note.userInfo.value(PLMKeywordsDidChangeSourceKey).value<void*>();
    if (source == static_cast<const void*>(this))
        return;
    if (m_view) {
        m_view->setFocus();
        m_view->viewport()->update();
    }
    removeOwnUndoActions();
}

// --- Editing -----------------------------------------------------------------------------------------------------

void PLMKeywordsOutlineController::addSiblingKeyword()
{
    // While this flag is up, doPrimitiveInsertItem_inParent_atIndex announces the change to other
    // observers. It must come down again before later insertions.
    m_isPerformingAddOrRemoveAction = true;
    addSibling();
    m_isPerformingAddOrRemoveAction = false;
    updateButtons();
}

void PLMKeywordsOutlineController::addChildKeyword()
{
    m_isPerformingAddOrRemoveAction = true;
    addChild();
    m_isPerformingAddOrRemoveAction = false;
    updateButtons();
}

void PLMKeywordsOutlineController::updateButtons()
{
    // Adding a child needs one clear parent, so two selected rows disable that button but leave
    // deletion enabled. The sibling button is not touched, as a sibling needs no selection.
    const qsizetype selected = m_view ? m_view->selectedRowIndexes().count() : 0;
    if (m_addChildButton)
        m_addChildButton->setEnabled(selected == 1);
    if (m_deleteButton)
        m_deleteButton->setEnabled(selected > 0);
}

// Gives the items their new keyword lists, paired by position, and records the present lists for
// undo. The undo step calls this same method, which records the lists it replaces in turn, and
// that becomes the redo step. An empty list of items leaves no undo step and sends no
// notification.
void PLMKeywordsOutlineController::setKeywordListsOfItems(
    const PLMBinderDocumentList& items, const QList<QVariantList>& lists)
{
    if (items.isEmpty())
        return;
    // The old lists must be read before the loop below overwrites them.
    QList<QVariantList> previous;
    for (const PLMBinderDocumentPointer& item : items)
        previous.append(item->keywords());
    if (undoManager())
        undoManager()->registerUndo(this, [this, items, previous] { setKeywordListsOfItems(items, previous); });
    for (qsizetype i = 0; i < items.size() && i < lists.size(); ++i)
        items.at(i)->setKeywords(lists.at(i));
    if (m_document) {
        m_document->setHasChanges();
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsKeywordsWereUpdatedNotification,
            m_document->notificationObject(), {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
    }
}

// Takes the given keywords off the project's items. With identifier 7 to strip, an item holding 4,
// 7 and 9 keeps 4 and 9 in that order.
void PLMKeywordsOutlineController::stripKeywordsFromItems(const QSet<qint64>& identifiers)
{
    if (!m_document || identifiers.isEmpty())
        return;
    PLMBinderDocumentList changed;
    QList<QVariantList> lists;
    for (const PLMBinderDocumentPointer& item : m_document->allBinderDocuments()) {
        QVariantList kept;
        for (const QVariant& entry : item->keywords())
            if (!identifiers.contains(keywordIDOf(entry)))
                kept.append(entry);
        // Equal sizes mean nothing was taken out. Such items stay out of the undo step and out of
        // the change notification.
        if (kept.size() == item->keywords().size())
            continue;
        changed.append(item);
        lists.append(kept);
    }
    setKeywordListsOfItems(changed, lists);
}

// Asks first if an item uses a keyword that is about to go, then strips the items and removes the
// keywords. A refusal returns before the undo group is opened, so nothing has changed by then.
void PLMKeywordsOutlineController::removeKeywords()
{
    const PLMKeywordList selected = selectedKeywords();
    if (selected.isEmpty() || !m_document) {
        platform::beep();
        return;
    }
    // Deleting a keyword takes its descendants with it, so their identifiers count as well.
    // Selecting a parent with two children gives three identifiers to look for.
    QSet<qint64> identifiers;
    for (const PLMKeywordPointer& keyword : PLMKeyword::allKeywordsFromRootArray(selected))
        identifiers.insert(keyword->keywordID());
    bool used = false;
    for (const PLMBinderDocumentPointer& item : m_document->allBinderDocuments()) {
        for (const QVariant& entry : item->keywords())
            used = used || identifiers.contains(keywordIDOf(entry));
        if (used)
            break;
    }
    if (used
        && JXRunAlertPanel(platform::localized("Keywords in use."),
               platform::localized("Keywords selected for deletion are in use by documents in the project; deleting "
                                   "them will also remove the selected keywords from these documents. Continue?"),
               platform::localized("OK"), platform::localized("Cancel"), QString(), QString())
            != 1000)
        return;
    // One undo step gives back both the keywords and the items' keyword lists.
    if (undoManager())
        undoManager()->beginUndoGrouping();
    if (used)
        stripKeywordsFromItems(identifiers);
    m_isPerformingAddOrRemoveAction = true;
    remove();
    m_isPerformingAddOrRemoveAction = false;
    if (undoManager())
        undoManager()->endUndoGrouping();
    updateButtons();
    // Items have lost keywords too, so displays of keywords elsewhere are told to refresh.
    if (used)
        post(PLMProjectKeywordsWereUpdatedNotification);
}

// Moves work on siblings. Selected roots pass as well, since they share the null parent; an empty
// selection does not.
bool PLMKeywordsOutlineController::canMoveKeywords() const
{
    const JXBaseNodeList selected = selectedItems();
    if (selected.isEmpty())
        return false;
    const JXBaseNodePointer parent = selected.first()->parent();
    return std::all_of(
        selected.begin(), selected.end(), [&](const JXBaseNodePointer& k) { return k->parent() == parent; });
}

namespace keywordsoutline {

// A root has no parent, so its position comes from the list of roots instead of from a parent
// node.
qsizetype indexAmongSiblings(const JXBaseNodePointer& item, const JXBaseNodeList& roots)
{
    const JXBaseNodePointer parent = item->parent();
    return parent ? parent->indexOfChild(item) : roots.indexOf(item);
}

qsizetype siblingCount(const JXBaseNodePointer& item, const JXBaseNodeList& roots)
{
    const JXBaseNodePointer parent = item->parent();
    return parent ? parent->childCount() : roots.size();
}

} // namespace keywordsoutline

// The first selected item decides: if it is already at the top of its siblings, the group cannot
// go up.
bool PLMKeywordsOutlineController::canMoveKeywordsUp() const
{
    return canMoveKeywords() && indexAmongSiblings(selectedItems().first(), contents()) > 0;
}

bool PLMKeywordsOutlineController::canMoveKeywordsDown() const
{
    if (!canMoveKeywords())
        return false;
    const JXBaseNodePointer last = selectedItems().last();
    return indexAmongSiblings(last, contents()) < siblingCount(last, contents()) - 1;
}

// Roots are at the outermost level and cannot move left.
bool PLMKeywordsOutlineController::canMoveKeywordsLeft() const
{
    return canMoveKeywords() && selectedItems().first()->parent() != nullptr;
}

// Moving right puts the selection under the sibling just before it, so the first selected item
// needs one there.
bool PLMKeywordsOutlineController::canMoveKeywordsRight() const
{
    return canMoveKeywords() && indexAmongSiblings(selectedItems().first(), contents()) > 0;
}

// Common end of the moves. The primitives skip their reload during a local move, so the view is
// reloaded once here, and the moved keywords are selected after that, when their rows exist.
void PLMKeywordsOutlineController::finishMove(const PLMKeywordList& moved)
{
    if (m_view) {
        m_view->setFocus();
        m_restoringExpansion = true;
        m_view->reloadData();
        m_restoringExpansion = false;
    }
    selectItems(nodesOf(moved));
    if (m_document)
        m_document->setHasChanges();
    post(PLMKeywordsDidChangeNotification);
    updateButtons();
}

void PLMKeywordsOutlineController::moveSelectedKeywordsUp()
{
    if (!canMoveKeywordsUp()) {
        platform::beep();
        return;
    }
    const JXBaseNodeList selected = selectedItems();
    performLocalMove(platform::localized("Move Up"), [&] {
        // Working from the top keeps a block together. With A B C D and B, C selected, B goes from
        // 1 to 0, giving B A C D, then C goes from 2 to 1, giving B C A D.
        for (const JXBaseNodePointer& item : selected) {
            const qsizetype index = indexAmongSiblings(item, contents());
            if (index <= 0)
                continue;
            // The parent is read before the removal, since a removed item may no longer know it.
            const JXBaseNodePointer parent = item->parent();
            doPrimitiveRemoveItem(item);
            doPrimitiveInsertItem_inParent_atIndex(item, parent, index - 1);
        }
    });
    finishMove(keywordsOf(selected));
}

void PLMKeywordsOutlineController::moveSelectedKeywordsDown()
{
    if (!canMoveKeywordsDown()) {
        platform::beep();
        return;
    }
    const JXBaseNodeList selected = selectedItems();
    performLocalMove(platform::localized("Move Down"), [&] {
        // Downward moves run from the bottom. With A B C D and B, C selected, C moves first,
        // giving A B D C, then B, giving A D B C. From the top, B and C would swap twice and end
        // where they began.
        for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
            const JXBaseNodePointer item = *it;
            const qsizetype index = indexAmongSiblings(item, contents());
            if (index >= siblingCount(item, contents()) - 1)
                continue;
            const JXBaseNodePointer parent = item->parent();
            doPrimitiveRemoveItem(item);
            // The index was taken before the removal. The next sibling has since slipped into that
            // place, so index + 1 lands just after it.
            doPrimitiveInsertItem_inParent_atIndex(item, parent, index + 1);
        }
    });
    finishMove(keywordsOf(selected));
}

// Runs the moves as one undo step. The flag tells the primitives that keywords are changing place
// and not entering the tree, so they keep their identifiers. An empty name leaves the step's name
// as it is.
void PLMKeywordsOutlineController::performLocalMove(const QString& actionName, const std::function<void()>& moves)
{
    if (undoManager())
        undoManager()->beginUndoGrouping();
    m_isPerformingLocalMove = true;
    moves();
    m_isPerformingLocalMove = false;
    if (undoManager()) {
        if (!actionName.isEmpty())
            undoManager()->setActionName(actionName);
        undoManager()->endUndoGrouping();
    }
}

// Moves the keywords under the given parent, where null stands for the root level, and passes on
// whether the move took place.
bool PLMKeywordsOutlineController::moveKeywords(
    const PLMKeywordList& keywords, const JXBaseNodePointer& parent, qsizetype index)
{
    bool moved = false;
    performLocalMove(
        QString(), [&] { moved = moveOutlineItems_toParent_childIndex(nodesOf(keywords), parent, index); });
    return moved;
}

void PLMKeywordsOutlineController::moveSelectedKeywordsLeft()
{
    if (!canMoveKeywordsLeft()) {
        platform::beep();
        return;
    }
    const PLMKeywordList selected = selectedKeywords();
    const JXBaseNodePointer parent = selected.first()->parent();
    const JXBaseNodePointer grandparent = parent->parent();
    // The keywords land right after their former parent. If the parent is the root at index 2,
    // they go in from index 3 with a null grandparent as their parent.
    moveKeywords(selected, grandparent, indexAmongSiblings(parent, contents()) + 1);
    finishMove(selected);
}

void PLMKeywordsOutlineController::moveSelectedKeywordsRight()
{
    if (!canMoveKeywordsRight()) {
        platform::beep();
        return;
    }
    const PLMKeywordList selected = selectedKeywords();
    const JXBaseNodePointer first = selected.first();
    // The new parent is looked up before the move, while the positions still hold.
    // canMoveKeywordsRight has made sure that index is at least 1.
    const qsizetype index = indexAmongSiblings(first, contents());
    const JXBaseNodePointer sibling
        = first->parent() ? first->parent()->childAtIndex(index - 1) : contents().at(index - 1);
    moveKeywords(selected, sibling, -1);
    finishMove(selected);
    // finishMove selects the keywords while the new parent may still be collapsed. It is opened
    // here, and the selection is then made again on rows that exist.
    if (m_view)
        m_view->expandItem(itemOfNode(sibling));
    selectItems(nodesOf(selected));
}

// Sorts the roots and then each level below by title. Descending order negates the comparison
// instead of reversing the result, so among the roots equal titles keep their relative order both
// ways.
void PLMKeywordsOutlineController::sortKeywordsAscending(bool ascending)
{
    const JXBaseNode::Comparison comparison = [ascending](const JXBaseNode& a, const JXBaseNode& b) {
        const int order = platform::localizedStandardCompare(a.title(), b.title());
        return ascending ? order : -order;
    };
    // The sort works in place on the shared list of roots, so the document's own list has to be
    // brought up to date afterwards.
    JXBaseNodeList& roots = *std::const_pointer_cast<JXBaseNodeList>(sharedContents());
    std::stable_sort(roots.begin(), roots.end(),
        [&](const JXBaseNodePointer& a, const JXBaseNodePointer& b) { return comparison(*a, *b) < 0; });
    for (const JXBaseNodePointer& root : roots)
        sortChildrenRecursively(*root, comparison);
    syncRootsToDocument();
    // Sorting cannot be undone, and the tree's earlier steps no longer fit it.
    removeOwnUndoActions();
    // The paired controller's recorded steps rest on the old order as well.
    if (m_synced && m_synced->undoManager())
        m_synced->undoManager()->removeAllActions(m_synced);
    reloadKeepingSelection();
    if (m_document)
        m_document->setHasChanges();
    post(PLMKeywordsDidChangeNotification);
}

// Returns the typed title, or the first numbered variant that no other keyword has, ignoring case.
// Typing "Love" when "Love" and "love-1" exist tries Love, Love-1 and then Love-2, which is free.
// The item's own title does not count, so retyping it changes nothing.
QString PLMKeywordsOutlineController::updatedTitle_forItem(const QString& typedTitle, const JXBaseNodePointer& item)
{
    // A typed number is where the search starts: if "Love-3" is taken, Love-4 comes next and lower
    // numbers are not tried.
    auto [base, number] = basenameFromTitle_currentNumber(typedTitle);
    const PLMKeywordList all = PLMKeyword::allKeywordsFromRootArray(keywordsOf(contents()));
    while (true) {
        const QString candidate = number == 0 ? base : base + QStringLiteral("-%1").arg(number);
        const bool taken = std::any_of(all.begin(), all.end(), [&](const PLMKeywordPointer& other) {
            return other != item && other->title().compare(candidate, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            return candidate;
        ++number;
    }
}

bool PLMKeywordsOutlineController::setTitleOfOutlineItem_newTitle(const JXBaseNodePointer& item, const QString& title)
{
    const bool changed = JXOutlineController::setTitleOfOutlineItem_newTitle(item, title);
    if (m_document)
        m_document->setHasChanges();
    // The first notification makes other controllers read the tree again, the second makes
    // displays of the keyword repaint.
    post(PLMKeywordsDidChangeNotification);
    post(PLMProjectKeywordsWereUpdatedNotification);
    return changed;
}

// --- Primitives --------------------------------------------------------------------------------------------------

JXBaseNodePointer PLMKeywordsOutlineController::newItemForInsertion()
{
    return newKeywordWithTitle_keywordsCount(platform::localized("Untitled"), keywordsCount());
}

// The keyword gets its title and colour here; its identifier comes when it is inserted. Colours go
// round the palette by count: with a palette of 8, a count of 10 picks index 2. An empty palette
// leaves the colour as created.
PLMKeywordPointer PLMKeywordsOutlineController::newKeywordWithTitle_keywordsCount(
    const QString& title, qsizetype count) const
{
    PLMKeywordPointer keyword = PLMKeyword::create();
    keyword->setTitle(title);
    const QList<QColor>& palette = PLMColorAdditions::keywordColors();
    if (!palette.isEmpty())
        keyword->setColor(palette.at(count % palette.size()));
    return keyword;
}

// The point where keywords enter the tree, whether new, dropped, moved or brought back by undo. It
// numbers them where needed, inserts them, updates the document and the view, and tells other
// controllers the next free identifier.
void PLMKeywordsOutlineController::doPrimitiveInsertItem_inParent_atIndex(
    const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index)
{
    const bool undoing = undoManager() && (undoManager()->isUndoing() || undoManager()->isRedoing());
    // Items refer to keywords by identifier, so a moved or restored keyword must keep its own.
    // Others are numbered with their whole subtree: if the next number is 12, a keyword with two
    // children takes 12 to 14 and leaves 15.
    if (!m_isPerformingLocalMove && !undoing) {
        for (const PLMKeywordPointer& keyword : PLMKeyword::allKeywordsFromRootArray(keywordsOf({item})))
            keyword->setKeywordID(m_nextKeywordID++);
    }
    JXOutlineController::doPrimitiveInsertItem_inParent_atIndex(item, parent, index);
    if (!parent)
        syncRootsToDocument();
    if (m_document)
        m_document->setHasChanges();
    if (m_view && !m_isPerformingLocalMove) {
        // The flag keeps selection and expansion callbacks during the reload from being stored or
        // sent to the paired outline.
        m_restoringExpansion = true;
        m_view->reloadData();
        m_restoringExpansion = false;
    }
    if (m_document) {
        // Sent with the controller as the object, which is how notificationSentFromClone
        // recognises the sender.
        platform::NotificationCenter::defaultCenter().post(
            PLMKeywordsDidUpdateNextKeywordIDNotification, this, {{PLMNextKeywordIDKey, m_nextKeywordID}});
    }
    // Undo and redo do not pass through the add commands, so the change is announced for them
    // here.
    if (m_isPerformingAddOrRemoveAction || undoing)
        post(PLMKeywordsDidChangeNotification);
}

// Counterpart of the insertion. The keyword leaves the tree after its identifiers have been
// collected, and the document's roots are copied even if a child was removed, which then changes
// nothing in that list.
void PLMKeywordsOutlineController::doPrimitiveRemoveItem(const JXBaseNodePointer& item)
{
    const bool undoing = undoManager() && (undoManager()->isUndoing() || undoManager()->isRedoing());
    // Undoing an insertion takes the keyword off the items too, recorded so that redo gives it back.
    if (undoing && !m_isPerformingAddOrRemoveAction && !m_isPerformingLocalMove) {
        QSet<qint64> identifiers;
        for (const PLMKeywordPointer& keyword : PLMKeyword::allKeywordsFromRootArray(keywordsOf({item})))
            identifiers.insert(keyword->keywordID());
        stripKeywordsFromItems(identifiers);
    }
    JXOutlineController::doPrimitiveRemoveItem(item);
    syncRootsToDocument();
    if (m_document)
        m_document->setHasChanges();
    if (m_view && !m_isPerformingLocalMove) {
        m_restoringExpansion = true;
        m_view->reloadData();
        m_restoringExpansion = false;
    }
    if (undoing)
        post(PLMKeywordsDidChangeNotification);
}

// Reports the finished drop to other observers before the base class completes it; the buttons
// follow last, once the selection may have changed.
void PLMKeywordsOutlineController::didFinishDropAtIndexes(const platform::IndexSet& rows)
{
    post(PLMKeywordsDidChangeNotification);
    JXOutlineController::didFinishDropAtIndexes(rows);
    updateButtons();
}

QStringList PLMKeywordsOutlineController::draggingTypes() const
{
    return {PLMPasteboardTypeInternalKeyword, PLMPasteboardTypeKeyword, JXBaseNode::PasteboardTypeString};
}

// Plain text is welcome as well as dragged keywords, because its parts can become new keywords.
bool PLMKeywordsOutlineController::acceptsDropFromPasteboard(const platform::DraggingInfo& info) const
{
    return info.data && (info.data->hasFormat(PLMPasteboardTypeInternalKeyword) || info.data->hasText());
}

// --- Text ----------------------------------------------------------------------------------------------------------

QStringList PLMKeywordsOutlineController::keywordTitlesFromStringArray(const QStringList& strings)
{
    QStringList titles;
    for (QString text : strings) {
        text.replace(u'\t', u' ');
        for (QString fragment : text.split(QRegularExpression(QStringLiteral("[,\\r\\n\\x{2028}\\x{2029}]+")))) {
            if (fragment.trimmed().isEmpty())
                continue;
            // The cut comes before the trimming, so leading spaces use up part of the 50
            // characters: 3 spaces and 60 letters give a title of 47 letters.
            if (fragment.size() > 50)
                fragment = fragment.left(50);
            qsizetype start = 0;
            qsizetype end = fragment.size();
            while (start < end && (fragment.at(start) == u' ' || fragment.at(start) == u'\t'))
                ++start;
            while (end > start && (fragment.at(end - 1) == u' ' || fragment.at(end - 1) == u'\t'))
                --end;
            // A piece can pass the blank test above and still end up empty: 60 spaces and a word
            // are cut to 50 spaces, which trim to nothing.
            if (end > start)
                titles.append(fragment.mid(start, end - start));
        }
    }
    return titles;
}

// Makes one keyword per title and inserts them together. Returns false without touching the tree
// if the text yields no title, which lets a paste answer with a beep.
bool PLMKeywordsOutlineController::acceptStringFromPasteboard_item_childIndex(
    const QStringList& texts, const JXBaseNodePointer& parent, qsizetype index)
{
    const QStringList titles = keywordTitlesFromStringArray(texts);
    if (titles.isEmpty())
        return false;
    // The new keywords are not in the tree yet, so the count is carried on by hand. With 4
    // keywords present, three titles are coloured for counts 4, 5 and 6, not three times for 4.
    const qsizetype count = keywordsCount();
    JXBaseNodeList keywords;
    for (qsizetype i = 0; i < titles.size(); ++i)
        keywords.append(newKeywordWithTitle_keywordsCount(titles.at(i), count + i));
    insertItems_inParent_childIndex_assignUniqueIDs_insertedIndexes(keywords, parent, index, false, nullptr);
    if (undoManager())
        undoManager()->setActionName(platform::localized("Add Keywords"));
    return true;
}

bool PLMKeywordsOutlineController::outlineViewCanAcceptPaste() const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// Pasted text goes where a new sibling would be added. The clipboard is checked again here, as it
// can change after outlineViewCanAcceptPaste has answered.
void PLMKeywordsOutlineController::acceptPasteInOutlineView()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) {
        platform::beep();
        return;
    }
    qsizetype index = -1;
    JXBaseNodePointer parent;
    getIndexForInsertingSibling_parent(&index, &parent);
    if (!acceptStringFromPasteboard_item_childIndex({data->text()}, parent, index))
        platform::beep();
}

// --- Data source
// ------------------------------------------------------------------------------------------------------

QVariant PLMKeywordsOutlineController::objectValue(
    platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item)
{
    // The colour column has no text to show; the view delegate draws its chip from the keyword's
    // identifier.
    if (column && column->identifier == ColorColumn)
        return QVariant();
    return JXOutlineController::objectValue(view, column, item);
}

// Rows are remembered by keyword identifier and not by position or title, which moves and renaming
// would change.
QString PLMKeywordsOutlineController::persistentObjectForItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    const PLMKeywordPointer keyword = PLMKeyword::cast(nodeOfItem(item));
    return keyword ? QString::number(keyword->keywordID()) : QString();
}

// The reverse of persistentObjectForItem. Text that is not a number gives a null item.
platform::OutlineItem PLMKeywordsOutlineController::itemForPersistentObject(
    platform::OutlineView&, const QString& identifier)
{
    bool ok = false;
    const qint64 keywordID = identifier.toLongLong(&ok);
    return ok ? itemOfNode(PLMKeyword::keywordWithID_inKeywordsArray(keywordID, keywordsOf(contents()))) : nullptr;
}

// The base class writes the drag first, and its refusal ends it. The keyword list is then added
// under its own type for receivers outside the tree.
bool PLMKeywordsOutlineController::writeItems(
    platform::OutlineView& view, const QList<platform::OutlineItem>& items, QMimeData& data)
{
    if (!JXOutlineController::writeItems(view, items, data))
        return false;
    PLMKeywordList dragged;
    for (const platform::OutlineItem& item : items)
        if (PLMKeywordPointer keyword = PLMKeyword::cast(nodeOfItem(item)))
            dragged.append(keyword);
    // With Option, the ancestors travel too, each before its descendants.
    if (QGuiApplication::keyboardModifiers() & Qt::AltModifier) {
        PLMKeywordList withAncestors;
        for (const PLMKeywordPointer& keyword : dragged) {
            // Walking up and prepending gives the path from the root down. Dragging Love and War,
            // both under Themes, gives Themes, Love, War: the second Themes is skipped because the
            // list already holds it.
            PLMKeywordList chain;
            for (JXBaseNodePointer node = keyword; node; node = node->parent())
                if (PLMKeywordPointer link = PLMKeyword::cast(node))
                    chain.prepend(link);
            for (const PLMKeywordPointer& link : chain)
                if (!withAncestors.contains(link))
                    withAncestors.append(link);
        }
        dragged = withAncestors;
    }
    data.setData(PLMPasteboardTypeKeyword, PLMKeyword::pasteboardDataForKeywords(dragged));
    return true;
}

// A drag without the tree's own type can offer nothing but text, which is copied in as new
// keywords. Drags of keywords are judged by the base class.
quint64 PLMKeywordsOutlineController::outlineView_validateDrop_proposedItem_proposedChildIndex(
    platform::OutlineView& view, const platform::DraggingInfo& info, const JXBaseNodePointer& item, int childIndex)
{
    if (info.data && !info.data->hasFormat(PLMPasteboardTypeInternalKeyword))
        return info.data->hasText() ? platform::DragOperation::Copy : platform::DragOperation::None;
    return JXOutlineController::outlineView_validateDrop_proposedItem_proposedChildIndex(view, info, item, childIndex);
}

// Text becomes new keywords at the drop position. Dragged keywords go to the base class, with the
// local move flag telling the insertion whether to keep or replace their identifiers.
bool PLMKeywordsOutlineController::outlineView_acceptDrop_item_childIndex(
    platform::OutlineView& view, const platform::DraggingInfo& info, const JXBaseNodePointer& item, int childIndex)
{
    if (!info.data)
        return false;
    if (!info.data->hasFormat(PLMPasteboardTypeInternalKeyword)) {
        if (!info.data->hasText())
            return false;
        return acceptStringFromPasteboard_item_childIndex({info.data->text()}, item, childIndex);
    }
    // A move within the tree keeps identifiers; copies from elsewhere get new ones as they go in.
    const bool local = (info.source == &view && !draggedItems().isEmpty()) || draggedItemsAreLocal();
    m_isPerformingLocalMove = local;
    const bool accepted = JXOutlineController::outlineView_acceptDrop_item_childIndex(view, info, item, childIndex);
    // Lowered before anything else happens, whether or not the drop was accepted; otherwise the
    // next new keyword would go in without an identifier of its own.
    m_isPerformingLocalMove = false;
    if (local && accepted) {
        // A local move suppressed the reloads in the primitives, so a single one follows here.
        m_restoringExpansion = true;
        if (m_view)
            m_view->reloadData();
        m_restoringExpansion = false;
        if (m_document)
            m_document->setHasChanges();
        post(PLMKeywordsDidChangeNotification);
    }
    return accepted;
}

// Updates the buttons even during a reload, but hands the selection to the paired outline just
// when no restoring is under way.
void PLMKeywordsOutlineController::selectionDidChange(platform::OutlineView& view)
{
    JXOutlineController::selectionDidChange(view);
    updateButtons();
    if (m_restoringExpansion)
        return;
    // A paired outline shows the same selection, as rows.
    PLMKeywordsOutlineController* other = m_synced;
    // Without a link of its own, the controller looks for one that points to it, as the pairing
    // may be set on one side.
    if (!other)
        for (const PLMKeywordsOutlineController* live : liveControllers())
            if (live->m_synced == this)
                other = const_cast<PLMKeywordsOutlineController*>(live);
    if (!other || !other->m_view || other->m_view == &view)
        return;
    const platform::IndexSet rows = view.selectedRowIndexes();
    // The pair can have different rows expanded. If the last selected row lies beyond the other's
    // end, that outline keeps its selection.
    if (!rows.isEmpty() && *rows.toList().crbegin() >= other->m_view->numberOfRows())
        return;
    if (other->m_view->selectedRowIndexes() == rows)
        return;
    // The other outline's selection callback would select back into this one; its flag makes that
    // callback stop early.
    other->m_restoringExpansion = true;
    other->m_view->selectRowIndexes(rows, false);
    other->m_restoringExpansion = false;
    other->updateButtons();
}

// The check also covers a missing document and an empty keyword selection, so the document can be
// used directly after it.
void PLMKeywordsOutlineController::applySelectedKeywordsToSelectedDocuments()
{
    if (!canAddOrRemoveKeywordsForSelectedDocuments()) {
        platform::beep();
        return;
    }
    m_document->keywordsModel().addKeywords_toBinderDocuments(
        selectedKeywords(), m_document->currentSelectionIncludingAllEditorDocuments());
}

void PLMKeywordsOutlineController::removeSelectedKeywordsFromSelectedDocuments()
{
    if (!canAddOrRemoveKeywordsForSelectedDocuments()) {
        platform::beep();
        return;
    }
    m_document->keywordsModel().removeKeywords_fromBinderDocuments(
        selectedKeywords(), m_document->currentSelectionIncludingAllEditorDocuments());
}

// One root folder in the selection is enough to refuse, even if the other selected items could
// take keywords.
bool PLMKeywordsOutlineController::canAddOrRemoveKeywordsForSelectedDocuments() const
{
    if (!m_document || selectedItems().isEmpty())
        return false;
    const PLMBinderDocumentList selection = m_document->currentSelectionIncludingAllEditorDocuments();
    // The draft, research and trash roots (type codes 0 to 2) take no keywords.
    return !selection.isEmpty()
        && std::none_of(
            selection.begin(), selection.end(), [](const PLMBinderDocumentPointer& item) { return item->type() <= 2; });
}

// Searches for the selected titles joined by commas, so Love and War give "Love, War". With no
// keyword selected, or with type 2, the text is "*" instead. The last argument still tells whether
// keywords are selected.
void PLMKeywordsOutlineController::searchUsingSelectedKeywords()
{
    if (!m_document)
        return;
    const PLMKeywordList selected = selectedKeywords();
    QStringList titles;
    for (const PLMKeywordPointer& keyword : selected)
        titles.append(keyword->title());
    const QString text
        = m_searchType == 2 || selected.isEmpty() ? QStringLiteral("*") : titles.join(QStringLiteral(", "));
    m_document->keywordSearchWithString_type_includesMultipleKeywords(text, m_searchType, !selected.isEmpty());
}

// Moves the check mark, stores the type for the next time the document is opened here, and repeats
// the search with the new type.
void PLMKeywordsOutlineController::changeSearchType(qint64 tag)
{
    setSearchType(tag);
    if (m_document)
        m_document->setUIElementState_forKey(tag, SearchTypeKey);
    searchUsingSelectedKeywords();
}
