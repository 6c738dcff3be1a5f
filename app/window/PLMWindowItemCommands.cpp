// The window's commands on the binder's items: what they read of the window. The commands themselves are in
// the PLMWindowItemCommands<Concern>.cpp files beside this one.

#include "app/window/PLMWindowItemCommands.h"

#include "app/binder/PLMCollection.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMWindowEditors.h"
#include "app/window/PLMWindowSidebars.h"
#include "framework/controls/PLMProgressPanel.h"
#include "platform/appkit/TableView.h"
#include "platform/foundation/UndoManager.h"
#include <QDialog>

namespace plmwindowitemcommands {

// Qt's isAncestorOf gives false for a widget asked about itself, so the equality test is what lets
// a container that holds the focus directly count. It also gives false across windows: a dialog
// parented to the container is not within it. A null on either side gives false, so callers may
// pass a missing focus widget.
bool isWithinView(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace plmwindowitemcommands

// The ports, editors and sidebars are kept as references, so all four must outlive this object.
// The hooks are called without a check for an empty function, and calling an empty std::function
// throws, so each hook needs a target before the method that uses it runs.
PLMWindowItemCommands::PLMWindowItemCommands(PLMWindowPort& window, PLMEditorPaneWindowPort& panes,
    PLMWindowEditors& editors, PLMWindowSidebars& sidebars, Hooks hooks)
    : m_window(window)
    , m_panes(panes)
    , m_editors(editors)
    , m_sidebars(sidebars)
    , m_hooks(std::move(hooks))
{
}

// Asked afresh on each call and not cached here, so two calls with a focus change between them can
// give different editors.
PLMDocumentViewController* PLMWindowItemCommands::currentEditor() const
{
    return m_editors.currentEditor();
}

PLMCollectionsController* PLMWindowItemCommands::collectionsController() const
{
    return m_sidebars.collectionsController();
}

bool PLMWindowItemCommands::sidebarListHasFocus() const
{
    return m_editors.sidebarListHasFocus();
}

PLMBinderDocumentList PLMWindowItemCommands::binderSelection() const
{
    return m_editors.binderSelection();
}

PLMSearchField* PLMWindowItemCommands::searchViewField() const
{
    return m_sidebars.searchViewField();
}

// Defaulted here and not in the header because m_copyingPanel is a unique_ptr to a type the header
// only forward declares; deleting it needs the full class, which this file includes.
PLMWindowItemCommands::~PLMWindowItemCommands() = default;

PLMProjectPort* PLMWindowItemCommands::mainDocument() const
{
    return m_window.mainDocument();
}

PLMBinderController* PLMWindowItemCommands::binderController() const
{
    return m_window.binderController();
}

JXOutlineView* PLMWindowItemCommands::binder() const
{
    return m_window.binder();
}

platform::TableView* PLMWindowItemCommands::searchResultsTable() const
{
    return m_window.searchResultsTable();
}

platform::TableView* PLMWindowItemCommands::arbitraryCollectionTable() const
{
    return m_window.arbitraryCollectionTable();
}

// Not interchangeable with binderOrSearchSelection: copyDocumentLink works on this list,
// copyDocumentLinkFromBinder on the other.
PLMBinderDocumentList PLMWindowItemCommands::currentSelection() const
{
    return m_window.currentSelection();
}

PLMBinderDocumentList PLMWindowItemCommands::binderOrSearchSelection() const
{
    return m_panes.binderOrSearchSelection();
}

QWidget* PLMWindowItemCommands::window() const
{
    return m_window.window();
}

quint64 PLMWindowItemCommands::documentSplitType() const
{
    return m_panes.documentSplitType();
}

PLMDocumentViewController* PLMWindowItemCommands::unfocussedDocumentViewController() const
{
    return m_panes.splitDocumentViewControllerFor(currentEditor());
}

bool PLMWindowItemCommands::isBinderVisible() const
{
    return m_panes.isBinderVisible();
}

QString PLMWindowItemCommands::selectedBinderTabIdentifier() const
{
    return m_window.selectedBinderTabIdentifier();
}

PLMBinderDocumentList PLMWindowItemCommands::exportableDescendantsFromSelection(
    const PLMBinderDocumentList& items) const
{
    return m_window.exportableDescendantsFromSelection(items);
}

void PLMWindowItemCommands::selectBinderDocumentsInCurrentCollection(const PLMBinderDocumentList& items)
{
    m_panes.selectBinderDocumentsInCurrentCollection(items);
}

// Decided by exclusion: any identifier other than the binder tab's gives true, whereas the two
// tests below each match one tab exactly.
bool PLMWindowItemCommands::isShowingSearchOrCollection() const
{
    return selectedBinderTabIdentifier() != PLMBinderTabIdentifier;
}

bool PLMWindowItemCommands::isShowingArbitraryCollection() const
{
    return selectedBinderTabIdentifier() == PLMCollectionTabIdentifier;
}

bool PLMWindowItemCommands::isSearchActive() const
{
    return selectedBinderTabIdentifier() == PLMSearchResultsTabIdentifier;
}

void PLMWindowItemCommands::selectBinderTabWithIdentifier(const QString& identifier)
{
    m_window.selectBinderTabWithIdentifier(identifier);
}

void PLMWindowItemCommands::selectAndEditBinderDocumentInFirstResponder(const PLMBinderDocumentPointer& item)
{
    m_panes.selectAndEditBinderDocumentInFirstResponder(item);
}

void PLMWindowItemCommands::revealBinderDocumentsInBinder(const PLMBinderDocumentList& items)
{
    m_window.revealBinderDocumentsInBinder(items);
}

void PLMWindowItemCommands::endEditing()
{
    m_panes.endEditing();
}

void PLMWindowItemCommands::selectBinderDocumentsInFirstResponder_undoable(
    const PLMBinderDocumentList& items, bool undoable)
{
    m_panes.selectBinderDocumentsInFirstResponder_undoable(items, undoable);
}

// The flag picks which of the two views is tested, so a caller interested in either has to ask
// twice. Focus on a child inside the view, such as a field being edited, counts as focus on the
// view.
bool PLMWindowItemCommands::isGroupViewOf(const PLMDocumentViewController* editor, const QWidget* focus, bool corkboard)
{
    if (!editor || !focus)
        return false;
    const PLMGroupViewController* list
        = corkboard ? editor->corkboardControllerIfMade() : editor->outlinerControllerIfMade();
    // A controller that does not exist, or one without a view, ends as a null view and so as
    // false.
    const QWidget* view = list ? list->view() : nullptr;
    return view && (view == focus || view->isAncestorOf(focus));
}

// Does nothing when there is no project or the project has no undo manager.
void PLMWindowItemCommands::clearProjectUndoHistory()
{
    if (PLMProjectPort* document = mainDocument()) {
        if (platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager())
            undo->removeAllActions();
    }
}

std::shared_ptr<PLMCollection> PLMWindowItemCommands::currentCollectionForFirstResponder() const
{
    // Read once, so that the table, corkboard and outliner tests all judge the same widget.
    const QWidget* focus = firstResponder();
    // The table counts only while its tab is the selected one and the focus is in it. Once these
    // tests pass, the controller's answer is final, even a null one; the editor is not tried
    // afterwards.
    if (collectionsController() && arbitraryCollectionTable()
        && m_window.selectedBinderTabIdentifier() == PLMCollectionTabIdentifier
        && plmwindowitemcommands::isWithinView(focus, arbitraryCollectionTable()))
        return collectionsController()->currentCollection();
    // isGroupViewOf is false for a null editor, so currentEditor can be used in this branch
    // without another check.
    if (isGroupViewOf(currentEditor(), focus, true) || isGroupViewOf(currentEditor(), focus, false)) {
        const PLMBinderDocumentPointer first = currentEditor()->firstBinderDocument();
        // Three steps can end in null here: the editor shows no item, its first item does not
        // stand for a collection, or the collection is a search. With a corkboard of a saved
        // search focused, for example, the result is null.
        if (first && first->isRepresentedCollectionType() && first->representedCollection()
            && !first->representedCollection()->isSearchType())
            return first->representedCollection();
    }
    return nullptr;
}
