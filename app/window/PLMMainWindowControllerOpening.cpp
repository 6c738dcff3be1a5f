// Opening items in the editors, the docked copyholder, quick reference and outside programs; the go-to commands
// of the editors' header menus; moving the keyboard focus from view to view, choosing the inspector's pane,
// paging the other editor and stepping through a compared snapshot's changes.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDockedCopyholder.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/window/PLMExternalEditorOpener.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "app/window/PLMSlideInSidebars.h"
#include "framework/tables/JXOutlineView.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

namespace plmwindowopening {

// A widget counts as within itself, and a null on either side gives false, so callers can pass the
// focus widget or a container without checking them first.
bool isWithin(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

// The flags come from the event the application is handling at the moment of the call, so this has
// to be asked while the command is still running. Without an application object it reports no
// modifiers.
quint64 currentModifierFlags()
{
    const platform::Application* application = platform::Application::instance();
    return application ? application->currentEvent().modifierFlags : 0;
}

// The menus an action stands in.
QList<const QMenu*> menusOf(const QObject* sender)
{
    // One action can be placed in several menus, so the result is a list. A null sender, or one
    // that is not an action, gives an empty list, and loops over it then do nothing.
    QList<const QMenu*> menus;
    if (const auto* action = qobject_cast<const QAction*>(sender)) {
        for (const QObject* object : action->associatedObjects()) {
            if (const auto* menu = qobject_cast<const QMenu*>(object))
                menus << menu;
        }
    }
    return menus;
}

// A platform menu item carries its object directly, while other senders carry it as a dynamic
// property. With no sender the result is an invalid QVariant, which fails the type tests and
// converts to an empty string.
QVariant representedObjectOf(const QObject* sender)
{
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender))
        return item->representedObject();
    return sender ? sender->property("representedObject") : QVariant();
}

} // namespace plmwindowopening

// --- The pane a sender belongs to and the go-to commands ---------------------------------------------------------

PLMDocumentViewController* PLMMainWindowController::docViewControllerForSender(const QObject* sender) const
{
    // Three sources are tried, from weakest to strongest: the focused editor as the default, then
    // an editor named by the sender's represented object, then the owner of a go-to menu the
    // sender stands in.
    PLMDocumentViewController* pane = m_currentEditor;
    const QVariant represented = plmwindowopening::representedObjectOf(sender);
    QString name;
    // The autosave name comes either as a plain string or under a key in a map. Represented
    // objects of other types leave the name empty, and the default pane stands.
    if (represented.typeId() == QMetaType::QString)
        name = represented.toString();
    else if (represented.typeId() == QMetaType::QVariantMap)
        name = represented.toMap().value(QStringLiteral("EditorAutosaveName")).toString();
    if (!name.isEmpty()) {
        if (m_mainEditor && name == m_mainEditor->autosaveName())
            pane = m_mainEditor.get();
        else if (m_supportingEditor && name == m_supportingEditor->autosaveName())
            pane = m_supportingEditor.get();
    }
    // Menu ownership overrides the name found above by returning at once. A sender naming the
    // supporting editor but standing in the main editor's go-to menu therefore gives the main
    // editor.
    for (const QMenu* menu : plmwindowopening::menusOf(sender)) {
        if (m_mainEditor && m_mainEditor->ownsGoToMenu(menu))
            return m_mainEditor.get();
        if (m_supportingEditor && m_supportingEditor->ownsGoToMenu(menu))
            return m_supportingEditor.get();
    }
    return pane;
}

void PLMMainWindowController::goToBinderDocumentWithSender_andRevealInBinder(QObject* sender, bool reveal)
{
    // The modifiers are read once here and passed on, so code that already knows its flags can
    // call the longer form directly.
    goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(
        sender, reveal, plmwindowopening::currentModifierFlags());
}

// The modifiers choose between three outcomes: Option alone opens a quick reference panel, Command
// alone opens the item in the other pane, and neither or both together go to it in the sender's
// own pane.
void PLMMainWindowController::goToBinderDocumentWithSender_andRevealInBinder_modifierFlags(
    QObject* sender, bool reveal, quint64 flags)
{
    using namespace platform::ModifierFlag;
    PLMDocumentViewController* pane = docViewControllerForSender(sender);
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentPointer item
        = document ? PLMProjectMenusPort::of(document)->binderDocumentForSender(sender) : nullptr;
    // Both the pane and the item must be found before any modifier is looked at, so a sender that
    // stands for no document beeps in all three cases.
    if (!pane || !item) {
        platform::beep();
        return;
    }
    const bool option = flags & Option;
    const bool command = flags & Command;
    // A root folder that cannot be moved gets no quick reference panel. Option-choosing such a
    // folder fails this test and the next one, and ends up as a plain go-to.
    if (option && !command && !PLMBinderController::documentsContainUnmovableRootFolder({item})) {
        showQuickReferencePanelsForBinderDocuments({item});
        return;
    }
    if (command && !option) {
        // The last argument leaves a locked pane locked. If the other pane is locked, its contents
        // are not replaced.
        openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({item}, pane, false);
        return;
    }
    // The reveal below reads the pane's documents after this navigation, so the binder selects
    // what the pane has arrived at. Revealing first would show the previous documents.
    pane->goToBinderDocument(item->uniqueID());
    if (reveal)
        revealBinderDocumentsInBinder(pane->binderDocuments());
}

// This works with the sender's unique ID and not with a document object, and the pane looks the ID
// up within its current path. An empty ID beeps.
void PLMMainWindowController::goToBinderDocumentInCurrentPath(QObject* sender)
{
    PLMDocumentViewController* pane = docViewControllerForSender(sender);
    PLMProjectPort* document = mainDocument();
    const QString uuid
        = document ? PLMProjectMenusPort::of(document)->binderDocumentUniqueIDForSender(sender) : QString();
    if (!pane || uuid.isEmpty()) {
        platform::beep();
        return;
    }
    pane->goToBinderDocumentInCurrentPath(uuid);
}

void PLMMainWindowController::goToRandomBinderDocument(QObject* sender)
{
    // Only a go-to menu names its pane here; anything else goes to the focused editor.
    PLMDocumentViewController* pane = m_currentEditor;
    for (const QMenu* menu : plmwindowopening::menusOf(sender)) {
        if (m_mainEditor->ownsGoToMenu(menu))
            pane = m_mainEditor.get();
        else if (m_supportingEditor->ownsGoToMenu(menu))
            pane = m_supportingEditor.get();
    }
    if (pane)
        pane->goToRandomBinderDocument();
}

void PLMMainWindowController::goToCollection(QObject* sender)
{
    const QString identifier = plmwindowopening::representedObjectOf(sender).toString();
    // The tests run left to right, so the editor is asked to navigate just when there is an editor
    // and an identifier. Its false answer beeps like the missing values do.
    if (!m_currentEditor || identifier.isEmpty() || !m_currentEditor->goToCollectionWithIdentifier(identifier))
        platform::beep();
}

// --- Opening in the editors --------------------------------------------------------------------------------------

bool PLMMainWindowController::sidebarListHasFocus() const
{
    // Three lists count as the sidebar: the binder, the search results and the arbitrary
    // collection. Focus on a child of one of them, such as a cell being edited, counts too.
    const QWidget* focus = firstResponder();
    return focus
        && (plmwindowopening::isWithin(focus, m_sidebars->binder()) || plmwindowopening::isWithin(focus, m_sidebars->searchResultsTable())
            || plmwindowopening::isWithin(focus, m_sidebars->arbitraryCollectionTable()));
}

// The keyboard focus decides the source: a focused sidebar list gives its own selection, and
// otherwise the current editor's selection is used, even when the focus is in neither.
PLMBinderDocumentList PLMMainWindowController::binderDocumentsToOpen() const
{
    if (sidebarListHasFocus())
        return binderOrSearchSelection();
    return m_currentEditor ? m_currentEditor->selectedItems() : PLMBinderDocumentList();
}

// Returns true when the items end up shown in the other pane, including when they were there
// already, and false when there is nothing to open or the pane stays locked. The checks below run
// in an order that touches the target as little as possible.
bool PLMMainWindowController::openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
    const PLMBinderDocumentList& items, PLMDocumentViewController* editor, bool unlock, bool fromSearchTable)
{
    if (items.isEmpty() || !m_mainEditor || !m_supportingEditor)
        return false;
    // Any editor other than the main one, null included, makes the main editor the target. The
    // split is therefore opened just for the main editor as source, since the supporting pane may
    // not be showing yet.
    const bool fromMain = editor == m_mainEditor.get();
    PLMDocumentViewController* target = fromMain ? m_supportingEditor.get() : m_mainEditor.get();
    // The split opens in the orientation of the split buttons, the focus staying where it was.
    if (fromMain && documentSplitType() == 0)
        setDocumentSplitType(m_docSplitButtonPerformsHorizontalSplit ? 1 : 2);
    // View mode 1 is the one goToSelectedDocuments uses for several documents together. If the
    // target shows the single item as part of such a group, it moves to that item and keeps the
    // group loaded. This comes before the lock test, so it also works in a locked pane.
    if (items.size() == 1 && target->editorViewMode() == 1
        && target->binderDocumentsAvailableForEditPlumenings().contains(items.first())) {
        target->goToBinderDocumentWithUniqueID(items.first()->uniqueID());
        return true;
    }
    // An equal list in the same order needs no load. Testing this before the unlock keeps the
    // pane's lock when nothing has to change.
    if (target->binderDocuments() == items)
        return true;
    // The lock is lifted just on request, and the next test reads it again. With unlock false a
    // locked pane falls through to that test and the call returns false.
    if (target->lockedInPlace() && unlock)
        target->setLockedInPlace(false);
    if (target->lockedInPlace())
        return false;
    target->setBinderDocuments_fromSearchTable(items, fromSearchTable);
    return true;
}

// The target is chosen as for documents, but it is unlocked without being asked, and the result is
// what the pane's own load reports.
bool PLMMainWindowController::loadSnapshot_inOtherDocumentViewControllerThan(
    const QVariantMap& description, PLMDocumentViewController* editor)
{
    if (!m_mainEditor || !m_supportingEditor)
        return false;
    const bool fromMain = editor == m_mainEditor.get();
    PLMDocumentViewController* target = fromMain ? m_supportingEditor.get() : m_mainEditor.get();
    // Opening the split gives the supporting editor the main one's items, so it opens before the load.
    if (fromMain && documentSplitType() == 0)
        setDocumentSplitType(m_docSplitButtonPerformsHorizontalSplit ? 1 : 2);
    target->setLockedInPlace(false);
    return target->loadSnapshotInfo(description);
}

bool PLMMainWindowController::openBinderDocuments_inOtherDocumentViewControllerThan(
    const PLMBinderDocumentList& items, PLMEditorPanePort* pane)
{
    // A pane that is not a document view controller, or a null one, is replaced by the focused
    // editor, so the items open in the pane opposite the focus. A locked target stays locked.
    auto* editor = dynamic_cast<PLMDocumentViewController*>(pane);
    return openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary_fromSearchTable(
        items, editor ? editor : m_currentEditor, false, false);
}

void PLMMainWindowController::openInEditor()
{
    // Editing is ended before the selection is read, so that a title or text still being edited is
    // finished before the pane's contents are replaced.
    endEditing();
    const PLMBinderDocumentList items = binderDocumentsToOpen();
    if (items.isEmpty() || !m_currentEditor) {
        platform::beep();
        return;
    }
    // The command is an explicit request for this pane, so its lock is lifted first and not
    // respected as in the Command-key path.
    m_currentEditor->setLockedInPlace(false);
    m_currentEditor->setBinderDocuments(items);
}

void PLMMainWindowController::openInOtherEditor()
{
    endEditing();
    const PLMBinderDocumentList items = binderDocumentsToOpen();
    if (items.isEmpty() || !m_currentEditor) {
        platform::beep();
        return;
    }
    // Both values are taken before opening, because opening can create the split. Comparing the
    // split type before and after shows whether this command created it: 0 before and 1 after
    // means a new horizontal split.
    const quint64 splitType = documentSplitType();
    const unsigned viewMode = m_currentEditor->editorViewMode();
    openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(items, m_currentEditor, true);
    // A corkboard or outliner opened from stays in the main (lower) pane.
    if (splitType == 0 && documentSplitType() == 1 && (viewMode == 2 || viewMode == 3))
        switchDocumentViewControllers();
}

// Picks the pane the binder does not drive, so that opening an item leaves the binder-driven
// pane's contents alone. Selection modes 0 and 4 go to the other editor and mode 5 to the current
// one; the remaining modes depend on which panes are affected.
void PLMMainWindowController::openInUnaffectedEditor()
{
    if (m_binderSelectionMode == 0 || m_binderSelectionMode == 4) {
        openInOtherEditor();
        return;
    }
    if (m_binderSelectionMode == 5) {
        openInEditor();
        return;
    }
    const QList<PLMDocumentViewController*> driven = documentViewControllersAffectedByBinder();
    // With no driven pane, or with both driven, there is no single unaffected pane to pick, so the
    // choice falls back to the pane opposite the focus.
    if (driven.size() != 1) {
        openInOtherEditor();
        return;
    }
    endEditing();
    const PLMBinderDocumentList items = binderDocumentsToOpen();
    if (items.isEmpty()) {
        platform::beep();
        return;
    }
    // The driven pane is passed as the one to avoid, not the focused one. If the binder drives the
    // supporting editor, the items open in the main editor wherever the focus is.
    openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(items, driven.first(), true);
}

// Lays one selected item and its descendants out as a flat stack of cards, in the current editor
// or, for a sender with tag 1, in the other one.
void PLMMainWindowController::showDescendantsOnCorkboard(QObject* sender)
{
    const PLMBinderDocumentList selection = currentSelection();
    PLMProjectPort* document = mainDocument();
    if (selection.size() != 1 || !m_currentEditor || !document) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentPointer item = selection.first();
    PLMBinderDocumentList stack;
    // An unmovable root folder is left out of its own stack. For such a folder with three
    // descendants the stack has three cards; for an ordinary item with three it has four, the item
    // first.
    if (!PLMBinderController::documentsContainUnmovableRootFolder({item}))
        stack << item;
    stack << item->binderDescendants();
    if (stack.isEmpty()) {
        platform::beep();
        return;
    }
    PLMDocumentViewController* target = m_currentEditor;
    if (platform::senderTag(sender) == 1) {
        openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary(stack, m_currentEditor, true);
        target = splitDocumentViewControllerFor(m_currentEditor);
    } else if (m_currentEditor->binderDocuments() != stack) {
        // This branch is skipped when the stack is already loaded, which also leaves the lock as
        // it was. The view mode and title below are still applied.
        m_currentEditor->setLockedInPlace(false);
        m_currentEditor->setBinderDocuments(stack);
    }
    if (!target)
        return;
    // Mode and title are set after the documents are loaded, so that they apply to the new stack
    // and not to what the pane showed before.
    target->setEditorViewMode(2);
    // The localized string uses a %@ placeholder, which QString::arg does not recognise, so it is
    // replaced by hand.
    target->setHeaderViewTitle(platform::localized("Index Card Stack (%@)")
                                   .replace(QStringLiteral("%@"), item->displayTitleForMainDocument(document)));
}

bool PLMMainWindowController::canShowCurrentDocumentsInContext() const
{
    PLMDocumentViewController* editor = m_currentEditor;
    if (!editor || !editor->isViewLoaded())
        return false;
    const QWidget* focus = firstResponder();
    // Focus in the inspector counts as well as focus in the editor. Focus in a sidebar list
    // disables the command.
    if (!plmwindowopening::isWithin(focus, editor->view()) && !plmwindowopening::isWithin(focus, m_inspectorView))
        return false;
    const PLMBinderDocumentList items = editor->binderDocuments();
    if (items.isEmpty())
        return false;
    const PLMBinderDocumentPointer parent = items.first()->binderParent();
    // Several documents qualify when they share one parent, as there is then a single group to
    // show. Two documents from different folders give false, and so does a first document without
    // a parent.
    return parent && std::all_of(items.cbegin(), items.cend(), [&parent](const PLMBinderDocumentPointer& item) {
        return item->binderParent() == parent;
    });
}

void PLMMainWindowController::showCurrentDocumentsInContext()
{
    // The first document is enough to find the group, because canShowCurrentDocumentsInContext
    // requires the shown documents to have the same parent.
    if (m_currentEditor && m_currentEditor->firstBinderDocument())
        m_currentEditor->showBinderDocumentInGroupContext(m_currentEditor->firstBinderDocument());
}

// Predicts whether goToSelectedDocuments will find something to open. The two walk through the
// same cases, so a change to the modes, content types or text rule in one has to be made in the
// other.
bool PLMMainWindowController::canGoToSelectedDocuments() const
{
    PLMDocumentViewController* editor = m_currentEditor;
    const QWidget* focus = firstResponder();
    PLMBinderDocumentList items;
    if (editor && editor->isViewLoaded() && plmwindowopening::isWithin(focus, editor->view())) {
        const unsigned mode = editor->editorViewMode();
        if (mode == 0)
            return false;
        if (mode == 1)
            return true;
        items = editor->selectedItems();
        // Nothing is selected, but the pane holds content of a type other than 0 or 5. The command
        // then opens the pane's whole list, so it stays available.
        if (items.isEmpty() && editor->editorContentType() != 0 && editor->editorContentType() != 5)
            return true;
    } else if (sidebarListHasFocus()) {
        items = binderOrSearchSelection();
    } else {
        return false;
    }
    if (items.isEmpty())
        return false;
    // A single item may be of any type, while several can be shown together just when each is
    // text. One image passes; an image with a text document does not.
    return items.size() == 1 || std::all_of(items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) {
        return item->isTextType();
    });
}

// Gathers the items from the focused view, loads them into the current editor if they differ from
// what it shows, and then switches the view mode to suit their number.
void PLMMainWindowController::goToSelectedDocuments()
{
    PLMDocumentViewController* editor = m_currentEditor;
    if (!editor) {
        platform::beep();
        return;
    }
    const QWidget* focus = firstResponder();
    const bool editorFocused = editor->isViewLoaded() && plmwindowopening::isWithin(focus, editor->view());
    PLMBinderDocumentList items;
    bool checkText = true;
    if (editorFocused) {
        const unsigned mode = editor->editorViewMode();
        if (mode == 0) {
            platform::beep();
            return;
        }
        // In mode 1 several documents are shown together, so the one currently worked in is the
        // target and the result is a switch to that document alone.
        if (mode == 1) {
            if (const PLMBinderDocumentPointer current = editor->currentBinderDocument())
                items = {current};
        } else {
            items = editor->selectedItems();
            if (items.isEmpty() && editor->editorContentType() != 0 && editor->editorContentType() != 5) {
                items = editor->binderDocuments();
                // The pane's own list is taken as it stands, so a mixture of text and other types
                // is let through here, unlike a selection made by hand.
                checkText = false;
            }
        }
    } else if (sidebarListHasFocus()) {
        items = binderOrSearchSelection();
    } else {
        platform::beep();
        return;
    }
    const bool allText = std::all_of(
        items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) { return item->isTextType(); });
    // The empty list has to be tested on its own, because all_of is true for an empty range and
    // allText would let it pass.
    if (items.isEmpty() || (checkText && items.size() > 1 && !allText)) {
        platform::beep();
        return;
    }
    // Equal lists skip the reload, so changing just the view mode keeps the pane's lock.
    if (editor->binderDocuments() != items) {
        editor->setLockedInPlace(false);
        editor->setBinderDocuments(items);
    }
    // The group view mode is read before the switch and put back after it, so this change of mode
    // does not become the pane's preferred way of showing groups. Three items select mode 1, one
    // item mode 0.
    const unsigned groupsMode = editor->editorGroupsViewMode();
    editor->setEditorViewMode(items.size() > 1 ? 1 : 0);
    editor->resetEditorGroupsViewMode(int(groupsMode));
    // The switch can replace the view that had the focus, so the focus is given to the new one.
    // When the command came from a sidebar list, the focus stays there.
    if (editorFocused)
        editor->makeCurrentViewFirstResponder();
}

// --- Quick reference and the copyholder -----------------------------------------------------------------------------

PLMQuickReferencePanels* PLMMainWindowController::quickReferencePanels()
{
    // The project keeps its panels; a window without one (or given its own) keeps them itself.
    if (!m_quickReferencePanels) {
        // The project is asked again on each call until the window has a list of its own. Once
        // that fallback is made, it answers the later calls.
        if (PLMProjectPort* project = mainDocument())
            return &PLMProjectObjectsPort::of(project)->quickReferencePanelList();
        m_quickReferencePanels = std::make_unique<PLMQuickReferencePanelList>(nullptr);
    }
    return m_quickReferencePanels.get();
}

void PLMMainWindowController::showQuickReferencePanelsForBinderDocuments(const PLMBinderDocumentList& items)
{
    for (const PLMBinderDocumentPointer& item : items) {
        // Null items and root folders are passed over without a beep, so the remaining items still
        // open. Callers that want to refuse a root folder aloud test for it first.
        if (item && !PLMBinderDocument::isRootTypeCode(item->type()))
            quickReferencePanels()->showQuickReferencePanelForBinderDocument(item);
    }
}

void PLMMainWindowController::showQuickReferenceForBinderDocument_modifierFlags(
    const PLMBinderDocumentPointer& item, quint64 modifierFlags)
{
    if (!item)
        return;
    // An outside file opens in the desktop's preview, unless Command (without Option) asks for a panel.
    const bool panelAsked
        = (modifierFlags & platform::ModifierFlag::Command) && !(modifierFlags & platform::ModifierFlag::Option);
    // The desktop preview needs the project to find the file, so without a project an outside file
    // goes on to the panel path. Command with Option does not count as asking for a panel.
    if (PLMProjectPort* project = mainDocument();
        project && item->type() == PLMBinderDocument::OtherType && !panelAsked) {
        showQuickLookPanelWithURL_title(
            QUrl::fromLocalFile(PLMItemFilesPort::of(project)->filePathForBinderDocument(item)),
            PLMMetadataProjectPort::of(project)->displayTitleForBinderDocument(*item));
        return;
    }
    // Tested here for the beep, since the call below would skip a root folder silently.
    if (item->isSpecialRootFolderType()) {
        platform::beep();
        return;
    }
    showQuickReferencePanelsForBinderDocuments({item});
}

void PLMMainWindowController::openAsQuickReference()
{
    endEditing();
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    // One unmovable root folder in the selection refuses the whole command, so no panels open for
    // the other items.
    if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items)) {
        platform::beep();
        return;
    }
    showQuickReferencePanelsForBinderDocuments(items);
}

void PLMMainWindowController::openInCopyholder()
{
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(false);
    if (items.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(items) || !m_currentEditor) {
        platform::beep();
        return;
    }
    // The copyholder takes one document, so the first of the selection is used, though the root
    // folder test above covers the whole selection.
    m_currentEditor->openDockedQuickReferenceBinderDocument(items.first());
}

// Finds the pane a copyholder command acts on: the focused one if it has a copyholder, otherwise
// the other one while the editor is split. The result is null when neither has one.
PLMDocumentViewController* PLMMainWindowController::copyholderCommandPane() const
{
    PLMDocumentViewController* pane = m_currentEditor;
    if (pane && !pane->hasDockedQuickReference() && documentSplitType() != 0)
        pane = splitDocumentViewControllerFor(pane);
    return pane && pane->hasDockedQuickReference() ? pane : nullptr;
}

// Positions run from 0 to 3. A horizontal split (type 1) accepts 2 and 3, a vertical one (type 2)
// accepts 0 and 1, and an unsplit editor accepts any of them. Position 2 in a vertical split is
// refused.
bool PLMMainWindowController::copyholderPositionSuitsSplit(qint64 position) const
{
    if (position < 0 || position > 3)
        return false;
    switch (documentSplitType()) {
    case 1:
        return position == 2 || position == 3;
    case 2:
        return position == 0 || position == 1;
    default:
        return true;
    }
}

void PLMMainWindowController::changeCopyholderPosition(QObject* sender)
{
    PLMDocumentViewController* pane = copyholderCommandPane();
    // The menu item's tag is the position itself, so the tags have to keep to the numbering
    // copyholderPositionSuitsSplit checks.
    const qint64 position = platform::senderTag(sender);
    if (!pane || !copyholderPositionSuitsSplit(position)) {
        platform::beep();
        return;
    }
    pane->changeAssistantPosition(position);
}

void PLMMainWindowController::closeDockedQuickReferencePane(QObject*)
{
    PLMDocumentViewController* pane = copyholderCommandPane();
    if (!pane) {
        platform::beep();
        return;
    }
    pane->closeDockedQuickReferencePane();
}

// --- Outside programs
// -------------------------------------------------------------------------------------------------

PLMOutsideApplications* PLMMainWindowController::outsideApplications()
{
    // Made on first use with the project the window has at that moment, and reused afterwards. The
    // callback lets the opener hand an alias whose source must be located back to this window.
    if (!m_outsideApplications)
        m_outsideApplications = std::make_unique<PLMExternalEditorOpener>(mainDocument(),
            [this](const PLMBinderDocumentPointer& item) { changeAliasSourceLocationForBinderDocument(item); });
    return m_outsideApplications.get();
}

bool PLMMainWindowController::canOpenBinderDocumentsInExternalEditor(const PLMBinderDocumentList& items) const
{
    if (items.size() != 1 || !items.first() || items.first()->pathExtension().isEmpty())
        return false;
    const qint64 type = items.first()->type();
    // The first test is an inclusive range over the type codes, so it depends on their order: a
    // type added between ImageType and WebArchiveType becomes openable here without further
    // change.
    return (type >= PLMBinderDocument::ImageType && type <= PLMBinderDocument::WebArchiveType)
        || type == PLMBinderDocument::OtherType;
}

bool PLMMainWindowController::openBinderDocumentsInExternalEditor_appPath(
    const PLMBinderDocumentList& items, const QString& applicationPath)
{
    // Checks the number and the extension but not the type. Callers that need the type rule ask
    // canOpenBinderDocumentsInExternalEditor first, as openInExternalEditor does.
    if (items.size() != 1 || !items.first() || items.first()->pathExtension().isEmpty()) {
        platform::beep();
        return false;
    }
    return outsideApplications()->openBinderDocumentInExternalEditor_appPath(items.first(), applicationPath);
}

bool PLMMainWindowController::canChooseExternalEditor() const
{
    // The cast is needed because asking may create the opener, which changes a member. The
    // question itself leaves the rest of the window as it was.
    return const_cast<PLMMainWindowController*>(this)->outsideApplications()->canChooseExternalEditor();
}

void PLMMainWindowController::chooseExternalEditorForBinderDocument(const PLMBinderDocumentPointer& item)
{
    if (!item || !canChooseExternalEditor()) {
        platform::beep();
        return;
    }
    outsideApplications()->chooseExternalEditorForBinderDocument(item);
}

void PLMMainWindowController::showQuickLookPanelWithURL_title(const QUrl& url, const QString& title)
{
    outsideApplications()->showPreviewOfFileURL_title(url, title);
}

void PLMMainWindowController::openInExternalEditor()
{
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    if (!canOpenBinderDocumentsInExternalEditor(items)) {
        platform::beep();
        return;
    }
    openBinderDocumentsInExternalEditor_appPath(items, QString());
}

void PLMMainWindowController::openInQuickLook()
{
    endEditing();
    const PLMBinderDocumentList items = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
    PLMProjectPort* document = mainDocument();
    // The conditions are folded into one path that stays empty when one of them fails, so a single
    // test below covers a wrong count, a wrong type, a missing project and a missing file path. A
    // non-empty path also means that items.first() exists.
    const QString path = items.size() == 1 && items.first()->type() == PLMBinderDocument::OtherType && document
        ? PLMItemFilesPort::of(document)->filePathForBinderDocument(items.first())
        : QString();
    if (path.isEmpty()) {
        platform::beep();
        return;
    }
    showQuickLookPanelWithURL_title(QUrl::fromLocalFile(path), items.first()->displayTitleForMainDocument(document));
}

// --- Moving the focus ----------------------------------------------------------------------------------------------

QString PLMMainWindowController::nameOfCurrentBrowser() const
{
    if (isSearchActive())
        return platform::localized("Search List");
    if (isShowingSearchOrCollection())
        return platform::localized("Collection List");
    return platform::localized("Binder");
}

// In full screen with the binder hidden, the lists live in a slide-in panel and can keep the focus
// widget while another window is active. The panel must therefore be the key one before its list
// counts as focused.
bool PLMMainWindowController::browserHasFirstResponder() const
{
    if (!isWindowLoaded())
        return false;
    if (window()->isFullScreen() && !isBinderVisible()) {
        const PLMSlideInPanel* panel = m_splitController->binderSlideInPanel();
        if (!panel || !PLMSlideInSidebars::panelIsKey(panel))
            return false;
    }
    return sidebarListHasFocus();
}

// With sliding out allowed, full screen makes the binder reachable even while hidden, because it
// can be brought in. Otherwise it has to be on screen already, in the window or in its panel.
bool PLMMainWindowController::canNavigateToBinderAllowingSlideOut(bool allowSlideOut) const
{
    if (!isWindowLoaded())
        return false;
    if (window()->isFullScreen() && allowSlideOut)
        return true;
    const PLMSlideInPanel* panel = m_splitController->binderSlideInPanel();
    return isBinderVisible() || (panel && panel->isVisible());
}

// The same rule as for the binder, applied to the inspector and its own slide-in panel.
bool PLMMainWindowController::canNavigateToInspectorAllowingSlideOut(bool allowSlideOut) const
{
    if (!isWindowLoaded())
        return false;
    if (window()->isFullScreen() && allowSlideOut)
        return true;
    const PLMSlideInPanel* panel = m_splitController->inspectorSlideInPanel();
    return isInspectorVisible() || (panel && panel->isVisible());
}

void PLMMainWindowController::focusView(QWidget* view)
{
    if (!view) {
        platform::beep();
        return;
    }
    for (PLMSlideInPanel* panel :
        {m_splitController->binderSlideInPanel(), m_splitController->inspectorSlideInPanel()}) {
        // A view inside a slide-in panel cannot take keyboard input while its panel is hidden or
        // behind, so the panel is shown, raised and activated before the focus is set.
        if (panel && panel->isAncestorOf(view)) {
            panel->show();
            panel->raise();
            panel->activateWindow();
        }
    }
    view->setFocus(Qt::OtherFocusReason);
    // In Qt, focus set in an inactive window takes effect once that window becomes active, so the
    // window is activated to complete the move.
    if (QWidget* top = view->window(); top && !top->isActiveWindow())
        top->activateWindow();
}

// The tag names the destination: 0 the sidebar list, 1 the main editor, 2 the supporting editor, 3
// the header title, 4 the copyholder. Other tags beep.
void PLMMainWindowController::navigateToView(qint64 tag)
{
    if (!isWindowLoaded())
        return;
    switch (tag) {
    case 0:
        focusView(currentBrowserView());
        return;
    case 1:
        focusView(m_mainEditor->currentView());
        return;
    case 2:
        focusView(m_supportingEditor->currentView());
        return;
    case 3: {
        PLMDocumentViewController* editor = m_currentEditor;
        if (!editor || !editor->isHeaderVisible()) {
            platform::beep();
            return;
        }
        // The title edited follows the focus: the copyholder's own title when the focus is inside
        // it, otherwise the editor's header title.
        if (editor->dockedQuickRefPaneHasFirstResponder() && editor->dockedCopyholder())
            editor->dockedCopyholder()->editTitle();
        else
            editor->editHeaderViewTitle();
        window()->activateWindow();
        return;
    }
    case 4: {
        PLMDockedCopyholder* copyholder = m_currentEditor ? m_currentEditor->dockedCopyholder() : nullptr;
        // The focused editor's copyholder comes first, and the other editor's is tried just while
        // the split is open. If neither exists, nothing happens and there is no beep.
        if (!copyholder && documentSplitType() != 0) {
            PLMDocumentViewController* other = unfocussedDocumentViewController();
            copyholder = other ? other->dockedCopyholder() : nullptr;
        }
        if (copyholder && copyholder->currentView()) {
            copyholder->currentView()->setFocus(Qt::OtherFocusReason);
            window()->activateWindow();
        }
        return;
    }
    default:
        platform::beep();
    }
}

// Steps round a cycle that follows the layout. With a reachable binder, a horizontal split goes
// list, supporting, main, list; a vertical one goes list, main, supporting, list; without a split
// it alternates between list and main. nameOfNextNavigableView must follow the same order.
void PLMMainWindowController::navigateToNextView()
{
    if (!isWindowLoaded())
        return;
    const QWidget* focus = firstResponder();
    const quint64 splitType = documentSplitType();
    QWidget* mainView = m_mainEditor->currentView();
    QWidget* supportingView = m_supportingEditor->currentView();
    // Sliding out is not allowed here, so a hidden binder is left out of the cycle and is not
    // brought in by stepping.
    const bool binderReachable = canNavigateToBinderAllowingSlideOut(false);
    QWidget* next = nullptr;
    if (browserHasFirstResponder())
        next = splitType == 1 ? supportingView : mainView;
    else if (plmwindowopening::isWithin(focus, mainView))
        next = splitType == 2 ? supportingView : binderReachable ? currentBrowserView() : supportingView;
    else if (splitType != 0 && plmwindowopening::isWithin(focus, supportingView))
        next = splitType == 2 && binderReachable ? currentBrowserView() : mainView;
    else
        next = mainView;
    // With no split and no reachable binder, the main editor's branch picks the supporting view,
    // which is not on display. This turns that choice, or a missing view, back into the main
    // editor.
    if (!next || (next == supportingView && splitType == 0))
        next = mainView;
    focusView(next);
}

// Names the view navigateToNextView would go to, without moving the focus. Each branch answers to
// one there, so both have to change together.
QString PLMMainWindowController::nameOfNextNavigableView() const
{
    if (!isWindowLoaded())
        return platform::localized("Editor");
    const QWidget* focus = firstResponder();
    const quint64 splitType = documentSplitType();
    const bool binderReachable = canNavigateToBinderAllowingSlideOut(false);
    // The arguments stand for no split, a horizontal split and a vertical one, in that order. In a
    // horizontal split the supporting editor is the top one and the main editor the bottom one; in
    // a vertical split the main editor is on the left.
    const auto byType = [splitType](const char* none, const char* horizontal, const char* vertical) {
        return platform::localized(splitType == 1 ? horizontal : splitType == 2 ? vertical : none);
    };
    if (browserHasFirstResponder())
        return byType("Editor", "Top Editor", "Left Editor");
    // With the main editor focused and a vertical split the answer is the right editor whether or
    // not the binder is reachable. In the other layouts a reachable binder comes next.
    if (plmwindowopening::isWithin(focus, m_mainEditor->currentView())) {
        if (binderReachable)
            return splitType == 2 ? platform::localized("Right Editor") : nameOfCurrentBrowser();
        return byType("Editor", "Top Editor", "Right Editor");
    }
    if (splitType != 0 && plmwindowopening::isWithin(focus, m_supportingEditor->currentView())) {
        if (splitType == 2 && binderReachable)
            return nameOfCurrentBrowser();
        return byType("Left Editor", "Bottom Editor", "Left Editor");
    }
    return byType("Editor", "Bottom Editor", "Left Editor");
}

QString PLMMainWindowController::nextViewMenuItemTitle() const
{
    // Both parts are localized separately, and the name fills the %1 of the title.
    return platform::localized("Next View: %1").arg(nameOfNextNavigableView());
}

void PLMMainWindowController::changeInspectorViewMode(QObject* sender)
{
    if (!isWindowLoaded() || !m_inspector)
        return;
    const qint64 tag = platform::senderTag(sender);
    // The old mode and the focus are recorded before the change, because switching panes can alter
    // both and the decision below needs the earlier state.
    const qint64 modeBefore = m_inspector->inspectorViewMode();
    const bool hadFocus = plmwindowopening::isWithin(firstResponder(), m_inspectorView);
    m_inspector->changeInspectorViewMode(tag);
    // An inspector that is not on screen is revealed with the new pane already chosen, and the
    // focus steps below are skipped.
    if (!canNavigateToInspectorAllowingSlideOut(false)) {
        revealInspectorIfNecessaryAndMakeKey(false);
        return;
    }
    if (QWidget* top = m_inspectorView ? m_inspectorView->window() : nullptr; top && !top->isActiveWindow())
        top->activateWindow();
    // Choosing a different pane while the focus is elsewhere just shows it, so typing in an editor
    // goes on undisturbed. Choosing the pane already shown, or choosing while the focus is in the
    // inspector, moves the focus into it.
    if (m_inspector->inspectorViewMode() != modeBefore && !hadFocus)
        return;
    // Tags -1 and -2 ask for the synopsis and keywords fields, which may be unavailable and then
    // give null. Other tags use the view the chosen pane offers for the focus.
    QWidget* view = tag == -1 ? m_inspector->synopsisViewIfAvailable()
        : tag == -2           ? m_inspector->keywordsViewIfAvailable()
                              : m_inspector->viewForFirstResponderInCurrentView();
    if (tag == 2 && m_inspector->isCustomMetaDataCollapsed())
        m_inspector->toggleCustomMetaDataCollapsed();
    if (view && view->window())
        view->setFocus(Qt::OtherFocusReason);
}

// --- Paging the other editor -----------------------------------------------------------------------------------------

bool PLMMainWindowController::canScrollOtherEditor() const
{
    if (documentSplitType() == 0)
        return false;
    const PLMDocumentViewController* other = unfocussedDocumentViewController();
    // The other editor's view must be a scroll area, because scrollOtherEditorPage drives its
    // scroll bar directly.
    return other && qobject_cast<const QAbstractScrollArea*>(other->currentView());
}

void PLMMainWindowController::scrollOtherEditorPage(bool up)
{
    if (!canScrollOtherEditor())
        return;
    // The test above has established that the other editor exists and that this cast succeeds, so
    // neither is checked again.
    auto* area = qobject_cast<QAbstractScrollArea*>(unfocussedDocumentViewController()->currentView());
    QScrollBar* bar = area->verticalScrollBar();
    // Moves by the scroll bar's own page step. Qt keeps the value within the bar's range, so
    // paging past either end stops there, and the focus does not move.
    bar->triggerAction(up ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
}

bool PLMMainWindowController::canNavigateOtherEditorPages() const
{
    if (documentSplitType() == 0)
        return false;
    const PLMDocumentViewController* other = unfocussedDocumentViewController();
    // Unlike scrolling, this needs a view that shows pages, so an editor can allow one command and
    // refuse the other.
    return other && other->currentViewShowsPages();
}

void PLMMainWindowController::otherEditorGoToPage(bool next)
{
    // The guard also makes sure the other editor is not null before it is used.
    if (canNavigateOtherEditorPages())
        unfocussedDocumentViewController()->goToAdjacentPage(next);
}

// --- Compared snapshots
// ------------------------------------------------------------------------------------------------

platform::TextView* PLMMainWindowController::snapshotComparisonTextView() const
{
    if (!isWindowLoaded())
        return nullptr;
    const QWidget* focus = firstResponder();
    PLMDocumentViewController* editor = m_currentEditor;
    // Without a split the other editor is left out, so a snapshot it may still hold is not chosen
    // while it is out of sight.
    PLMDocumentViewController* other = documentSplitType() != 0 ? unfocussedDocumentViewController() : nullptr;
    platform::TextView* inspectorText = m_inspector ? m_inspector->snapshotTextView() : nullptr;
    // The text view itself must have the focus; focus elsewhere in the same pane does not count.
    const auto isFocus = [focus](const platform::TextView* view) { return view && view == focus; };
    if (editor) {
        if (editor->isDisplayingSnapshot() && isFocus(editor->textView()))
            return editor->textView();
        if (editor->dockedQuickRefIsDisplayingSnapshot() && isFocus(editor->dockedQuickRefTextView()))
            return editor->dockedQuickRefTextView();
    }
    if (isFocus(inspectorText))
        return inspectorText;
    // Reached when no snapshot text has the focus. While someone writes in one pane and compares a
    // snapshot in the other, the commands step through the other pane's changes.
    if (other && other->isDisplayingSnapshot())
        return other->textView();
    if (other && other->dockedQuickRefIsDisplayingSnapshot())
        return other->dockedQuickRefTextView();
    // The last choice is the inspector, provided it is visible and in mode 3. Its text view may
    // still be null, which callers have to test for.
    if (isInspectorVisible() && m_inspector && m_inspector->inspectorViewMode() == 3)
        return inspectorText;
    return nullptr;
}

bool PLMMainWindowController::canNavigateSnapshotChanges() const
{
    platform::TextView* view = snapshotComparisonTextView();
    if (!view || !view->textStorage() || !m_snapshotChangeNavigation)
        return false;
    // A snapshot on display is not enough: its text storage has to contain marked changes,
    // otherwise there is nothing to step to.
    return m_snapshotChangeNavigation->snapshotComparisonTextContainsChanges(*view->textStorage());
}

void PLMMainWindowController::navigateSnapshotChanges(bool forward)
{
    // The view is looked up again on each step, so the commands follow the focus when it moves
    // from one compared snapshot to another.
    platform::TextView* view = snapshotComparisonTextView();
    if (!view || !m_snapshotChangeNavigation) {
        platform::beep();
        return;
    }
    m_snapshotChangeNavigation->navigateChangesInTextView_forward(*view, forward);
}
