/*
 * Runs an outline whose nodes stay sorted by title, with sibling titles kept distinct by a number
 * at the end. Menu actions, in-place edits and drops all go through
 * insertItem_inParent_atIndex_fromLocalDrag, removeItem or setTitleOfItem_newTitle, which register
 * their own reversal, change the tree and reload the view. A null parent or item stands for the
 * top level, held in m_contents. A drag within the view inserts nodes read from the archive and
 * then removes the originals, remembered in m_draggedItems between writeItems and the end of the
 * session.
 */
#include "JXSortingOutlineController.h"

#include "framework/tables/JXDraggedTypes.h"
#include "framework/tables/JXNodeOutlineSupport.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include <QMimeData>
#include <algorithm>

namespace sortingoutline {

// Strictly less, as std::stable_sort requires; titles differing only in case count as equal here.
bool sortsBefore(const JXBaseNodePointer& a, const JXBaseNodePointer& b)
{
    return a->caseInsensitiveCompare(*b) < 0;
}

} // namespace sortingoutline

using JXNodeOutlineSupport::itemOfNode;
using JXNodeOutlineSupport::nodeOfItem;

JXSortingOutlineController::JXSortingOutlineController()
    : m_baseNodeClass(JXNodeClass::of<JXBaseNode>())
{
}

JXSortingOutlineController::~JXSortingOutlineController()
{
    JXNodeOutlineSupport::disconnect(m_outlineView, m_undoManager, *this);
}

void JXSortingOutlineController::setOutlineView(platform::OutlineView* view)
{
    m_outlineView = view;
    if (!view)
        return;
    // The view has to be stored by now, since registerDragTypes works on m_outlineView.
    JXNodeOutlineSupport::connect(*view, *this);
    registerDragTypes();
}

void JXSortingOutlineController::setUndoManager(platform::UndoManager* undoManager)
{
    JXNodeOutlineSupport::replaceUndoManager(m_undoManager, undoManager, this);
}

void JXSortingOutlineController::setPrivateDragType(const QString& type)
{
    m_privateDragType = type;
    registerDragTypes();
}

void JXSortingOutlineController::setPublicDragType(const QString& type)
{
    m_publicDragType = type;
    registerDragTypes();
}

void JXSortingOutlineController::registerDragTypes()
{
    if (!m_outlineView)
        return;
    // Clears the old registration first, so that a type name replaced through one of the setters
    // is no longer accepted. JXBaseNode's own type is registered whatever the two names are.
    JXDraggedTypes::unregisterDraggedTypes(*m_outlineView);
    JXDraggedTypes::registerForDraggedTypes(
        *m_outlineView, {m_privateDragType, m_publicDragType, JXBaseNode::PasteboardTypeString});
}

void JXSortingOutlineController::setContents(const JXBaseNodeList& contents)
{
    if (contents == m_contents)
        return;
    m_contents = contents;
    reload();
}

void JXSortingOutlineController::reload()
{
    if (m_outlineView)
        m_outlineView->reloadData();
}

void JXSortingOutlineController::setUndoActionName(const QString& name) const
{
    // While undoing, the actions run again in reverse, and naming them then would replace the name
    // of the step being undone.
    if (m_undoManager && !m_undoManager->isUndoing())
        m_undoManager->setActionName(name);
}

JXBaseNodePointer JXSortingOutlineController::newNode() const
{
    // A node class without a make function falls back to a plain JXBaseNode.
    return m_baseNodeClass.make ? m_baseNodeClass.make() : JXBaseNode::create();
}

// --- Titles and order ----------------------------------------------------------------------------------------------

QString JXSortingOutlineController::basenameFromTitle_currentNumber(const QString& title, qint64* currentNumber)
{
    // "Box-12" gives base "Box" and number 12; "Box-a" and "Box" come back whole with number 0.
    // Digits too large for 64 bits fail the conversion and also leave the title whole.
    qint64 number = 0;
    QString base = title;
    const qsizetype hyphen = title.lastIndexOf(u'-');
    // A hyphen at the very end is excluded, because all_of over no digits would be true.
    if (hyphen >= 0 && hyphen < title.size() - 1) {
        const QStringView digits = QStringView(title).mid(hyphen + 1);
        const bool allDigits
            = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        bool ok = false;
        const qint64 value = allDigits ? digits.toLongLong(&ok) : 0;
        if (allDigits && ok) {
            number = value;
            // "Box-0" keeps its full title as the base, since 0 is the mark for no number; its
            // next candidate is "Box-0-1".
            if (number != 0)
                base = title.left(hyphen);
        }
    }
    if (currentNumber)
        *currentNumber = number;
    return base;
}

JXBaseNodeList JXSortingOutlineController::siblingsOf(const JXBaseNodePointer& parent) const
{
    return parent ? parent->children() : m_contents;
}

void JXSortingOutlineController::makeTitleOfItemUnique(const JXBaseNodePointer& item)
{
    if (!item)
        return;
    // The siblings are found through the item's own parent, so the item must already be in its new
    // place when this is called.
    const JXBaseNodePointer parent = item->parent();
    const JXBaseNodeList siblings = siblingsOf(parent);
    qint64 number = 0;
    const QString base = basenameFromTitle_currentNumber(item->title(), &number);
    QString candidate;
    bool matched = true;
    // Tries numbers until no other sibling has the candidate, ignoring case. With siblings "Box"
    // and "Box-1", a new "box" fails as "box", then as "box-1", and becomes "box-2". Any match
    // asks for another full pass, because the raised number may meet a sibling already passed; the
    // number only grows, so the loop ends once it is beyond those in use.
    while (matched) {
        candidate = number == 0 ? base : base + u'-' + QString::number(number);
        const QString lowered = candidate.toLower();
        matched = false;
        for (const JXBaseNodePointer& sibling : siblings) {
            if (sibling != item && sibling->title().toLower() == lowered) {
                ++number;
                matched = true;
            }
        }
    }
    if (candidate != item->title())
        item->setTitle(candidate);
}

void JXSortingOutlineController::sortSiblingsOf(const JXBaseNodePointer& parent)
{
    // Children are sorted by their parent node, the top level in place here; both compare titles
    // without regard to case.
    if (parent)
        parent->sortChildrenUsingSelector(
            [](const JXBaseNode& a, const JXBaseNode& b) { return a.caseInsensitiveCompare(b); });
    else
        std::stable_sort(m_contents.begin(), m_contents.end(), sortingoutline::sortsBefore);
}

// --- Tree ------------------------------------------------------------------------------------------------------------

void JXSortingOutlineController::insertItem_inParent_atIndex_fromLocalDrag(
    const JXBaseNodePointer& item, const JXBaseNodePointer& parent, qsizetype index, bool)
{
    if (!item)
        return;
    // Taking the focus ends an edit in progress.
    if (m_outlineView)
        m_outlineView->setFocus();
    // The closure holds the item, so the node outlives its removal from the tree. Undoing calls
    // removeItem, which registers the insertion again and so provides the redo.
    if (m_undoManager)
        m_undoManager->registerUndo(this, [this, item] { removeItem(item); });
    const qsizetype count = parent ? parent->childCount() : m_contents.size();
    // Negative or too large an index means the end; insertNewNode passes -1 for this. The index
    // only sets where the item enters, as the sort below decides where it stays.
    index = index < 0 || index > count ? count : index;
    if (parent)
        parent->insertChild_atIndex(item, index);
    else
        m_contents.insert(index, item);
    // The order matters: the item is in the tree so that its siblings can be found, and its title
    // is final before the sort uses it.
    makeTitleOfItemUnique(item);
    sortSiblingsOf(parent);
    reload();
}

void JXSortingOutlineController::removeItem(const JXBaseNodePointer& item)
{
    if (!item)
        return;
    if (m_outlineView)
        m_outlineView->setFocus();
    // Parent and index are read before the removal, because the undo step needs them to put the
    // item back.
    const JXBaseNodePointer parent = item->parent();
    qsizetype index = -1;
    if (parent) {
        const qsizetype found = parent->indexOfChild(item);
        index = found == JXBaseNode::NotFound ? -1 : found;
    } else {
        index = m_contents.indexOf(item);
    }
    // An item found nowhere leaves before an undo step is registered, so no step exists that would
    // insert it.
    if (index < 0)
        return;
    if (m_undoManager)
        m_undoManager->registerUndo(this,
            [this, item, parent, index] { insertItem_inParent_atIndex_fromLocalDrag(item, parent, index, false); });
    if (parent)
        parent->removeChildAtIndex(index);
    else
        m_contents.removeAt(index);
    reload();
}

bool JXSortingOutlineController::setTitleOfItem_newTitle(const JXBaseNodePointer& item, const QString& title)
{
    // An unchanged title reports false, so that setObjectValue leaves the undo name alone and no
    // empty step is made.
    if (!item || item->title() == title)
        return false;
    if (m_undoManager) {
        const QString oldTitle = item->title();
        // Undo comes back through this same method, which registers the redo and again makes the
        // title distinct and sorts.
        m_undoManager->registerUndo(this, [this, item, oldTitle] { setTitleOfItem_newTitle(item, oldTitle); });
    }
    item->setTitle(title);
    makeTitleOfItemUnique(item);
    // A new title can move the item among its siblings, so rows read before this call may no
    // longer match.
    sortSiblingsOf(item->parent());
    reload();
    return true;
}

// --- Actions ---------------------------------------------------------------------------------------------------------

void JXSortingOutlineController::selectAndShow(const JXBaseNodeList& nodes)
{
    if (!m_outlineView)
        return;
    platform::IndexSet rows;
    for (const JXBaseNodePointer& node : nodes) {
        // A node inside a closed parent has no row and is skipped, so callers expand the parent
        // first.
        const int row = m_outlineView->rowForItem(itemOfNode(node));
        if (row >= 0)
            rows.add(row);
    }
    m_outlineView->selectRowIndexes(rows, false);
    // The guard protects begin(), which must not be read from an empty set.
    if (!rows.isEmpty())
        m_outlineView->scrollRowToVisible(int(*rows.begin()));
}

void JXSortingOutlineController::insertNewNode(const JXBaseNodePointer& parent, const QString& actionName)
{
    const JXBaseNodePointer node = newNode();
    if (!node)
        return;
    insertItem_inParent_atIndex_fromLocalDrag(node, parent, -1, false);
    setUndoActionName(actionName);
    reload();
    if (!m_outlineView)
        return;
    // Expanding has to come after the insertion, when the parent has a child, and before the row
    // is looked up, as a node in a closed parent has none to select or edit.
    if (parent)
        m_outlineView->expandItem(itemOfNode(parent));
    selectAndShow({node});
    const int row = m_outlineView->rowForItem(itemOfNode(node));
    // The row is asked for after sorting and expanding, so editing starts where the node ended up,
    // not where it was inserted.
    if (row >= 0 && !m_outlineView->tableColumns().empty())
        m_outlineView->editColumn(0, row);
}

void JXSortingOutlineController::addSibling()
{
    if (!m_outlineView)
        return;
    const QList<platform::OutlineItem> selected = m_outlineView->selectedItems();
    // No selection adds at the top level, one selected item adds beside it, and two or more do
    // nothing, since they need not share a parent.
    if (selected.size() >= 2)
        return;
    const JXBaseNodePointer parent = selected.isEmpty() ? nullptr : nodeOfItem(selected.first())->parent();
    if (parent)
        m_outlineView->expandItem(itemOfNode(parent));
    insertNewNode(parent, platform::localized("Add Sibling"));
}

void JXSortingOutlineController::addChild()
{
    if (!m_outlineView)
        return;
    const QList<platform::OutlineItem> selected = m_outlineView->selectedItems();
    // A child needs exactly one parent, so with no selection or several items nothing happens.
    if (selected.size() != 1)
        return;
    insertNewNode(nodeOfItem(selected.first()), platform::localized("Add Child"));
}

void JXSortingOutlineController::remove()
{
    const QList<platform::OutlineItem> selected
        = m_outlineView ? m_outlineView->selectedItems() : QList<platform::OutlineItem>();
    if (selected.isEmpty()) {
        platform::beep();
        return;
    }
    // The selected items were copied into a list beforehand, because each removeItem reloads the
    // view.
    for (const platform::OutlineItem& item : selected)
        removeItem(nodeOfItem(item));
    // The placeholder carries the plural: one item gives "Remove Item", several give "Remove
    // Items" in the English text.
    setUndoActionName(platform::localized("Remove Item%@")
                          .replace(QStringLiteral("%@"), selected.size() > 1 ? QStringLiteral("s") : QString()));
    reload();
}

// --- Data source -----------------------------------------------------------------------------------------------------

int JXSortingOutlineController::numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    const JXBaseNodePointer node = nodeOfItem(item);
    // The view asks with a null item for the top level, hence the count of m_contents when there
    // is no node.
    return int(node ? node->childCount() : m_contents.size());
}

platform::OutlineItem JXSortingOutlineController::child(
    platform::OutlineView&, int index, const platform::OutlineItem& item)
{
    const JXBaseNodeList& children = item ? nodeOfItem(item)->children() : m_contents;
    // An index outside the list gives null instead of reading past its end.
    return index >= 0 && index < children.size() ? itemOfNode(children.at(index)) : nullptr;
}

bool JXSortingOutlineController::isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item)
{
    const JXBaseNodePointer node = nodeOfItem(item);
    return node && node->childCount() > 0;
}

QVariant JXSortingOutlineController::objectValue(
    platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item)
{
    const JXBaseNodePointer node = nodeOfItem(item);
    return node ? QVariant(node->title()) : QVariant();
}

void JXSortingOutlineController::setObjectValue(
    platform::OutlineView&, const QVariant& value, const platform::TableColumn*, const platform::OutlineItem& item)
{
    const JXBaseNodePointer node = nodeOfItem(item);
    if (!node)
        return;
    if (setTitleOfItem_newTitle(node, value.toString()))
        setUndoActionName(platform::localized("Rename"));
    // Runs also when the title did not change; after a rename the sort may have moved the row, so
    // the selection follows the node.
    selectAndShow({node});
}

QString JXSortingOutlineController::persistentObjectForItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    const JXBaseNodePointer node = nodeOfItem(item);
    return node ? node->uniqueID() : QString();
}

platform::OutlineItem JXSortingOutlineController::itemForPersistentObject(
    platform::OutlineView&, const QString& identifier)
{
    // Looks through each top-level node and then its descendants, the counterpart of
    // persistentObjectForItem. An identifier that no node has any more gives null.
    for (const JXBaseNodePointer& top : m_contents) {
        if (top->uniqueID() == identifier)
            return itemOfNode(top);
        for (const JXBaseNodePointer& node : top->descendants()) {
            if (node->uniqueID() == identifier)
                return itemOfNode(node);
        }
    }
    return nullptr;
}

// --- Drag and drop ---------------------------------------------------------------------------------------------------

bool JXSortingOutlineController::writeItems(
    platform::OutlineView&, const QList<platform::OutlineItem>& items, QMimeData& data)
{
    JXBaseNodeList nodes;
    for (const platform::OutlineItem& item : items) {
        if (JXBaseNodePointer node = nodeOfItem(item))
            nodes.append(node);
    }
    // Without a node or a type to write under, the drag is refused before m_draggedItems is
    // touched.
    if (nodes.isEmpty() || (m_privateDragType.isEmpty() && m_publicDragType.isEmpty()))
        return false;
    // Held, not just pointed at: the drop reads them, and the drag may outlive a removal meanwhile.
    m_draggedItems = nodes;
    if (!m_privateDragType.isEmpty())
        data.setData(m_privateDragType, JXNodeClass::archivedNodes(nodes));
    if (!m_publicDragType.isEmpty()) {
        JXBaseNodeList offered = nodes;
        // Adds each ancestor once, so a receiver can rebuild the path: dragging C from A > B > C
        // offers A, B and C. The private data and m_draggedItems keep to the dragged nodes alone,
        // as a move must not take the parents along.
        if (m_publicDragsIncludeParents) {
            for (const JXBaseNodePointer& node : nodes) {
                for (JXBaseNodePointer parent = node->parent(); parent; parent = parent->parent()) {
                    if (!offered.contains(parent))
                        offered.append(parent);
                }
            }
            std::stable_sort(offered.begin(), offered.end(), sortingoutline::sortsBefore);
        }
        data.setData(m_publicDragType, JXNodeClass::archivedNodes(offered));
    }
    QStringList titles;
    for (const JXBaseNodePointer& node : nodes)
        titles.append(node->title());
    data.setText(titles.join(QStringLiteral(", ")));
    return true;
}

quint64 JXSortingOutlineController::validateDrop(platform::OutlineView& view, const platform::DraggingInfo& info,
    const platform::OutlineItem& proposedItem, int proposedChildIndex)
{
    // The private type is looked for first; plain text is enough otherwise, and data with neither
    // is refused.
    const bool privateData = info.data && !m_privateDragType.isEmpty() && info.data->hasFormat(m_privateDragType);
    if (!info.data || (!privateData && !info.data->hasText()))
        return platform::DragOperation::None;
    JXBaseNodePointer target = nodeOfItem(proposedItem);
    if (proposedChildIndex != platform::OutlineViewDropOnItemIndex) {
        // Between rows only at the top level, taken as a drop onto the top level as a whole.
        if (target)
            return platform::DragOperation::None;
        view.setDropItem(nullptr, platform::OutlineViewDropOnItemIndex);
    }
    // The checks below concern moves within this view; from elsewhere there is no original here to
    // conflict with.
    if (info.source != &view)
        return platform::DragOperation::Generic;
    for (const JXBaseNodePointer& dragged : m_draggedItems) {
        const JXBaseNodePointer parent = dragged->parent();
        // Refuses a drop that would change nothing, as siblings are sorted anyway: a top-level
        // node onto the top level, or a child onto its present parent. A node dropped onto itself
        // is refused too.
        if (!target ? !parent : (parent == target || dragged == target))
            return platform::DragOperation::None;
    }
    if (target && target->isDescendantOfNodes(m_draggedItems))
        return platform::DragOperation::None;
    return platform::DragOperation::Generic;
}

bool JXSortingOutlineController::acceptDrop(
    platform::OutlineView& view, const platform::DraggingInfo& info, const platform::OutlineItem& item, int childIndex)
{
    if (!info.data)
        return false;
    const JXBaseNodePointer target = nodeOfItem(item);
    // A drop onto an item goes to the end of its children, or of the top level without a target;
    // otherwise the proposed position is taken.
    const qsizetype index = childIndex == platform::OutlineViewDropOnItemIndex
        ? (target ? target->childCount() : m_contents.size())
        : childIndex;
    JXBaseNodeList dropped;
    if (!m_privateDragType.isEmpty() && info.data->hasFormat(m_privateDragType)) {
        const bool fromHere = info.source == &view;
        // A drag from here that would move a node into itself or below itself would lose it.
        if (fromHere && target && (m_draggedItems.contains(target) || target->isDescendantOfNodes(m_draggedItems)))
            return false;
        // The archive yields new node objects, so the originals are still in the tree and have to
        // be removed below for the drag to be a move. Nodes that share a unique ID are reduced to
        // one.
        dropped = JXBaseNode::uniqueItemsByUniqueIDFromItems(
            m_baseNodeClass.unarchivedNodes(info.data->data(m_privateDragType)));
        // Joins the insertions and removals into one undo step, so a single undo reverses the
        // whole move.
        if (m_undoManager)
            m_undoManager->beginUndoGrouping();
        // Going backwards at one fixed index keeps the dragged order: B, then A before it, gives
        // A, B. The sort in each insertion then settles the final places.
        for (auto it = dropped.crbegin(); it != dropped.crend(); ++it)
            insertItem_inParent_atIndex_fromLocalDrag(*it, target, index, fromHere);
        if (fromHere) {
            for (const JXBaseNodePointer& dragged : m_draggedItems) {
                // A node whose ancestor was dragged too leaves with that ancestor, so removing it
                // separately would take it out of the subtree that undo brings back.
                if (!dragged->isDescendantOfNodes(m_draggedItems))
                    removeItem(dragged);
            }
            m_draggedItems.clear();
        }
        if (m_undoManager) {
            m_undoManager->endUndoGrouping();
            setUndoActionName(platform::localized("Move"));
        }
    } else if (info.data->hasText()) {
        // Each line of the text becomes a node of its own: "Red\nBlue" adds two. Tabs turn into
        // spaces and the length is capped, so a large paste cannot make an endless title.
        for (QString line : info.data->text().split(u'\n')) {
            line = line.left(MaximumDroppedTitleLength).replace(u'\t', u' ');
            const JXBaseNodePointer node = newNode();
            node->setTitle(line);
            insertItem_inParent_atIndex_fromLocalDrag(node, target, index, false);
            dropped.append(node);
        }
    } else {
        return false;
    }
    reload();
    // Opens the target before selectAndShow, which skips nodes without a row.
    if (target)
        view.expandItem(itemOfNode(target));
    selectAndShow(dropped);
    return true;
}

void JXSortingOutlineController::draggingSessionEnded(platform::OutlineView&, quint64)
{
    // Releases the nodes also when the drag was cancelled or dropped elsewhere, where acceptDrop
    // did not clear them.
    m_draggedItems.clear();
}
