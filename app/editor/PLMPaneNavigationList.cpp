// The list behind the header's navigation button: the parts of what the pane shows, to jump between them
// (the documents of the joined text, the sections of a corkboard showing several groups, the groups of an
// outline), each indented by its place in the binder, with the part the pane is at marked.

#include "app/editor/PLMPaneNavigationList.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMEditorPaneDefaults.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPanePlumenings.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "platform/appkit/ControlText.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QMenu>

namespace plmpanenavigationlist {

// Counts the ancestors of an item, so an item without a parent is at 0, its child at 1 and its
// grandchild at 2. A null item gives 0 as well, the same as a top-level one.
int binderLevel(const PLMBinderDocumentPointer& item)
{
    int level = 0;
    for (PLMBinderDocumentPointer parent = item ? item->binderParent() : nullptr; parent;
         parent = parent->binderParent())
        ++level;
    return level;
}

} // namespace plmpanenavigationlist

PLMPaneNavigationList::PLMPaneNavigationList(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, Hooks hooks)
    : m_pane(pane)
    , m_plumenings(plumenings)
    , m_hooks(std::move(hooks))
{
}

// Starts from an empty list for the present view. Outside mode 3 it stays empty, and
// navigationListRows turns an empty list into its placeholder row.
void PLMPaneNavigationList::updateOutlineFolderUUIDs()
{
    m_outlineFolderUUIDs.clear();
    if (m_pane.editorViewMode() != 3)
        return;
    if (m_pane.binderDocumentUUIDs().size() > 1) {
        // With several items shown, their own uuids become the list, but only while the outliner
        // exists and is in its mode 1. In other cases the list stays empty.
        if (m_pane.outliner() && m_pane.outliner()->mode() == 1)
            m_outlineFolderUUIDs = m_pane.binderDocumentUUIDs();
        return;
    }
    // With at most one item shown, the groups are looked for below the pane's current item, or
    // below the first shown one if there is no current item.
    if (const PLMBinderDocumentPointer current
        = m_pane.currentBinderDocument() ? m_pane.currentBinderDocument() : m_pane.firstBinderDocument()) {
        for (const PLMBinderDocumentPointer& item : current->binderDescendants()) {
            if (item->treatAsFolder())
                m_outlineFolderUUIDs.append(item->uniqueID());
        }
    }
}

// Gives the indentation in steps, clamped at 0. The base differs by view: outside the joined text
// it is the shallowest shown item, within it the shown item that the row's item lies in, as
// editPlumeningsMode decides.
int PLMPaneNavigationList::navigationListIndentationForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    using plmpanenavigationlist::binderLevel;
    const PLMBinderDocumentList shown = m_pane.binderDocuments();
    if (shown.isEmpty() || !item)
        return 0;
    if (m_pane.editorViewMode() != 1) {
        // Shown items at levels 3, 2 and 4 have 2 as their lowest, so they are indented by 1, 0
        // and 2. In an outline of one item at level 2, a folder directly inside it gets 1.
        int lowest = binderLevel(shown.first());
        for (const PLMBinderDocumentPointer& candidate : shown)
            lowest = std::min(lowest, binderLevel(candidate));
        return std::max(0, binderLevel(item) - lowest);
    }
    const bool includeEnclosing
        = platform::UserDefaults::standard().boolForKey(PLMIncludeEnclosingGroupInCombinedPlumenings);
    // Mode 2 joins the shown items as they stand, without gathering their contents, so its rows
    // are kept flat.
    if (m_plumenings.editPlumeningsMode() == 2)
        return 0;
    if (m_plumenings.editPlumeningsMode() == 1) {
        // The first shown item that is the row's item or one of its ancestors is the base. For a
        // group at level 2 and an item at level 4 the result is 2 when enclosing groups are part
        // of the text, otherwise 1, as the group then adds no level.
        for (const PLMBinderDocumentPointer& enclosing : shown) {
            if (enclosing == item || item->isDescendantOfNode(enclosing))
                return std::max(0, binderLevel(item) - binderLevel(enclosing) - (includeEnclosing ? 0 : 1));
        }
        return 0;
    }
    const PLMBinderDocumentPointer first = shown.first();
    // In this remaining mode one item is shown. It takes up a level of its own only if the default
    // is on and it is neither an EditorRepresentationType item nor a special root folder.
    const bool keepsEnclosing = includeEnclosing && first->type() != PLMBinderDocument::EditorRepresentationType
        && !first->isSpecialRootFolderType();
    return std::max(0, binderLevel(item) - binderLevel(first) - (keepsEnclosing ? 0 : 1));
}

// Builds the rows anew on each call and returns none without a binder controller. In mode 3 it
// also refills m_outlineFolderUUIDs.
QList<PLMPaneNavigationList::NavigationListRow> PLMPaneNavigationList::navigationListRows()
{
    QList<NavigationListRow> rows;
    PLMBinderController* binder = m_pane.binderController();
    if (!binder)
        return rows;
    const auto titleOf = [this](const PLMBinderDocumentPointer& item) {
        const QString title = m_pane.mainDocument()
            ? PLMMetadataProjectPort::of(m_pane.mainDocument())->displayTitleForBinderDocument(*item)
            : item->title();
        return title.isEmpty() ? platform::localized("Untitled") : title;
    };
    const unsigned mode = m_pane.editorViewMode();
    QString marked = m_pane.currentBinderDocUUID();
    if (mode == 1) {
        // These rows match the joined text's uuid list one to one. A uuid that finds no item keeps
        // its row, with "?" and indentation 0, whereas the other modes drop it further down.
        for (const QString& uuid : m_plumenings.binderDocumentsForPlumeningsUUIDs()) {
            const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid);
            rows.append({uuid, item ? titleOf(item) : QStringLiteral("?"),
                navigationListIndentationForBinderDocument(item), true, uuid == marked});
        }
        return rows;
    }
    QStringList uuids = m_pane.binderDocumentUUIDs();
    if (mode == 3) {
        updateOutlineFolderUUIDs();
        if (m_outlineFolderUUIDs.isEmpty()) {
            // The placeholder has no uuid and is not selectable, so the menu shows it disabled and
            // connects nothing to it.
            rows.append({QString(), platform::localized("No groups to navigate."), 0, false, false});
            return rows;
        }
        uuids = m_outlineFolderUUIDs;
        // The outliner's selection goes before the pane's current item. It may be a plain document
        // without a row, which the climb below settles.
        if (m_pane.outliner() && !m_pane.outliner()->selectedItems().isEmpty())
            marked = m_pane.outliner()->selectedItems().first()->uniqueID();
    } else if (mode == 2 && m_pane.corkboard() && !m_pane.corkboard()->selectedItems().isEmpty()) {
        marked = m_pane.corkboard()->selectedItems().first()->uniqueID();
    }
    // The nearest of the marked item and its ancestors that the list holds.
    for (PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(marked); item; item = item->binderParent()) {
        // If document d in folder f is selected and only f is listed, the climb passes d and stops
        // at f, whose row gets the mark. If no ancestor is listed either, no row is marked.
        if (uuids.contains(item->uniqueID())) {
            marked = item->uniqueID();
            break;
        }
    }
    for (const QString& uuid : uuids) {
        const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuid);
        if (item)
            rows.append({uuid, titleOf(item), navigationListIndentationForBinderDocument(item), true, uuid == marked});
    }
    return rows;
}

void PLMPaneNavigationList::fillPlumeningsNavigationMenu(QMenu& menu)
{
    menu.clear();
    for (const NavigationListRow& row : navigationListRows()) {
        // Depth is shown by four leading spaces a level, so indentation 2 puts eight spaces before
        // the title.
        QAction* action
            = menu.addAction(platform::controlText(QString(row.indentation * 4, QLatin1Char(' ')) + row.title));
        action->setEnabled(row.selectable);
        action->setCheckable(row.selectable);
        action->setChecked(row.marked);
        // The rows live only as long as this loop, while the action is triggered later, so the
        // handler needs its own copy.
        const QString uuid = row.uuid;
        if (!row.selectable)
            continue;
        QObject::connect(action, &QAction::triggered, &menu, [this, uuid] { chooseNavigationListRow(uuid); });
    }
    // The connection serves one hiding only, so filling the menu again for later openings does not
    // pile up handlers. Emptying the folder list here does not affect a choice, because that goes
    // by the row's uuid.
    QObject::connect(
        &menu, &QMenu::aboutToHide, &menu, [this] { m_outlineFolderUUIDs.clear(); }, Qt::SingleShotConnection);
}

void PLMPaneNavigationList::chooseNavigationListRow(const QString& uuid)
{
    PLMBinderController* binder = m_pane.binderController();
    // The item is looked up again because it may have left the binder since the menu was filled;
    // then nothing happens.
    const PLMBinderDocumentPointer item = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    if (!item)
        return;
    const unsigned mode = m_pane.editorViewMode();
    if (mode == 1) {
        m_hooks.goToBinderDocumentWithUniqueID(uuid);
    } else if (mode == 3) {
        m_pane.selectItems({item});
    } else if (mode == 2 && m_pane.corkboard()) {
        // The section of that group, with its first card selected.
        if (!item->binderChildren().isEmpty())
            m_pane.selectItems({item->binderChildren().first()});
        else
            m_pane.selectItems({item});
    }
}
