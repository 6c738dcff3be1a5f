#pragma once

// What the binder (PLMBinderTree and its controller, PLMBinderController) asks of the project window that owns it:
// ending edits, the selection, new items and copies, the current editor pane. PLMMainWindowController implements it
// (through PLMMainWindowEditorPanes, whose PLMEditorPaneWindowPort extends it); the binder's tests use a fake.

#include "app/PlumenerExport.h"

#include <QFont>
#include <QList>
#include <QString>
#include <memory>

class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
class PLMEditorPanePort;
class QWidget;

// What the binder needs of the project window controller that owns it.
class PLM_EXPORT PLMBinderWindowPort {
public:
    virtual ~PLMBinderWindowPort();
    // Ends editing in the window and its panels, committing it.
    virtual void endEditing() = 0;
    // While set, selection changes in the sidebar lists do not reach the editors.
    virtual void setIgnoreSelectionChanges(bool ignore) = 0;
    // Selects and reveals the items in the binder, breaking the hoist when they lie outside it.
    virtual void revealBinderDocumentsInBinder(const QList<std::shared_ptr<PLMBinderDocument>>& items) = 0;
    // The template that applies to a new item at the current selection; null when none.
    virtual std::shared_ptr<PLMBinderDocument> defaultTemplateBinderDocumentForCurrentSelection() = 0;
    // Copies with new identities (and their files).
    virtual QList<std::shared_ptr<PLMBinderDocument>>
    uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, bool includingChildren, bool andSnapshots,
        bool updateFileDates)
        = 0;
    // Null when the window has no editor pane.
    virtual PLMEditorPanePort* currentDocumentViewController() = 0;

    // What the binder's outline view needs of the window; the defaults serve a window without them.
    // The font of the binder and the other sidebar lists.
    virtual QFont binderFont() const { return QFont(); }
    virtual bool isBinderVisible() const { return true; }
    // The project window itself (brought to the front for a context menu); null when none.
    virtual QWidget* window() const { return nullptr; }
    // Moves the selected items to the Trash as one undoable step "Move to Trash".
    virtual void deleteSelectedItems() { }
    // Adds a new item of the default kind at the current selection.
    virtual void addNewDefaultItem() { }
    // Selects the items in the focused list; with undoable, an undo step restores the former selection.
    virtual void selectBinderDocumentsInFirstResponder_undoable(
        const QList<std::shared_ptr<PLMBinderDocument>>& items, bool undoable)
    {
        Q_UNUSED(items);
        Q_UNUSED(undoable);
    }
    // While set, binder selection changes reach the editors although the window is not key.
    virtual void setSelectionAffectsEditorEvenWhenWindowNotKey(bool affects) { Q_UNUSED(affects); }
};
