#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <memory>

class JXBaseTextView;
class PLMBinderDocument;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// Posted by an editor pane (object: the pane, as PLMEditorPanePort::paneIdentity gives it): after a new set of
// items is applied, and after every reload of its content (and after a snapshot is shown).
inline const QString PLMDocumentViewControllerDidChangeCurrentDocumentNotification
    = QStringLiteral("PLMDocumentViewControllerDidChangeCurrentDocumentNotification");
inline const QString PLMDocumentViewControllerDidChangeInspectedDocumentNotification
    = QStringLiteral("PLMDocumentViewControllerDidChangeInspectedDocumentNotification");
// Posted by an editor pane (object: the pane) after it went to an entry of its navigation history.
inline const QString PLMDocumentViewControllerDidNavigateNotification
    = QStringLiteral("PLMDocumentViewControllerDidNavigateNotification");

// Where a clicked item link opens, by the link preference and the modifier keys.
enum class PLMLinkOpenPlace { Nowhere, ThisEditor, OtherEditor, QuickReference, DockedCopyholder };

// What the binder, the window and the other panes ask of an editor pane: its items (showing others), its text
// view, its view mode, its docked copyholder and the focus. Each editor pane of the project window implements it
// (PLMDocumentViewController); the binder's tests use a small fake. The link table is the editors' own, which
// the quick reference follows inside the project window.
class PLM_EXPORT PLMEditorPanePort {
public:
    virtual ~PLMEditorPanePort();
    PLMEditorPanePort(const PLMEditorPanePort&) = delete;
    PLMEditorPanePort& operator=(const PLMEditorPanePort&) = delete;

    // The items the pane shows, in order; the current one (null when none).
    virtual PLMBinderDocumentList binderDocuments() const = 0;
    virtual PLMBinderDocumentPointer currentBinderDocument() const = 0;
    // Shows the items in the pane (an empty list empties it).
    virtual void setBinderDocuments(const PLMBinderDocumentList& items) = 0;
    virtual void makeCurrentViewFirstResponder() = 0;
    // Whether the pane keeps its items when the binder's selection changes.
    virtual bool lockedInPlace() const = 0;
    // 0 the text (one item or the joined texts), 1 the corkboard, 2 the outliner (and so on as the pane's
    // view-mode control names them).
    virtual unsigned editorViewMode() const = 0;
    // Its first text view while it shows text, else null.
    virtual JXBaseTextView* firstTextView() const = 0;
    // Shows the item in the copyholder docked in the pane, docking one when none is.
    virtual void openDockedQuickReferenceBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    // The pane's docked copyholder: whether it holds the keyboard focus, and its item (null when none).
    virtual bool dockedQuickRefPaneHasFirstResponder() const { return false; }
    virtual PLMBinderDocumentPointer dockedQuickReferenceBinderDocument() const { return nullptr; }
    // The object the pane's notifications carry.
    virtual const void* paneIdentity() const = 0;

    // Where a clicked item link opens for the preference (0 this editor, 1 the other editor, 2 a quick-reference
    // panel, 3 the docked copyholder) with the modifier keys (Option and Command pick others).
    static PLMLinkOpenPlace linkOpenPlaceForMode_modifierFlags(qint64 mode, quint64 modifierFlags);

protected:
    PLMEditorPanePort() = default;
};
