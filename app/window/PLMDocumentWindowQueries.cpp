// What the project asks of its main window: the window's selection and binder, and the focused editor (the main
// window's current editor pane, or the key quick reference panel).
#include "app/window/PLMDocumentWindowCommands.h"

#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "app/quickref/PLMQuickReferencePanelController.h"
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMScriptFormatFile.h"
#include "app/textview/PLMTextView.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/tables/JXOutlineView.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"

#include <QApplication>
#include <QColor>

namespace plmscriptformatcommands {

// The editor of the key window: a quick reference panel's, else the main window's current pane.
struct FocusedEditor {
    // At most one of the two pointers is set, and both may be null. They are borrowed from the
    // window controllers, so use them at once and do not keep them.
    PLMQuickReferenceViewController* quickReference = nullptr;
    PLMDocumentViewController* pane = nullptr;
};

// Looks at the active window first. A quick reference panel wins, the main window or no active
// window gives the main pane, and for some other window anyWindow decides: true still gives the
// main pane, false gives an empty result.
FocusedEditor focusedEditor(const std::shared_ptr<platform::WindowController>& mainWindowController, bool anyWindow)
{
    FocusedEditor editor;
    auto* main = dynamic_cast<PLMMainWindowController*>(mainWindowController.get());
    const QWidget* keyWindow = QApplication::activeWindow();
    // Without a main window controller, an active window always counts as another window.
    if (keyWindow && (!main || keyWindow != main->window())) {
        if (auto* panel = dynamic_cast<PLMQuickReferencePanelController*>(
                platform::WindowController::controllerForWindow(keyWindow))) {
            editor.quickReference = &panel->quickRefViewController();
            return editor;
        }
        if (!anyWindow)
            return editor;
    }
    if (main)
        editor.pane = main->currentEditor();
    return editor;
}

} // namespace plmscriptformatcommands

// Null when the project has no window controller or one of another class. The methods below check
// for it and then do nothing or return an empty result, so they can be called while no main window
// is there.
PLMMainWindowController* PLMDocumentWindowCommands::window() const
{
    return dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
}

// --- The window's selection and binder

PLMDocumentWindowCommands::BinderDocumentList PLMDocumentWindowCommands::binderOrSearchSelection() const
{
    const PLMMainWindowController* window = this->window();
    return window ? window->binderOrSearchSelection() : BinderDocumentList {};
}

PLMDocumentWindowCommands::BinderDocumentList PLMDocumentWindowCommands::currentSelection() const
{
    const PLMMainWindowController* window = this->window();
    return window ? window->currentSelection() : BinderDocumentList {};
}

void PLMDocumentWindowCommands::revealBinderDocumentsInBinder(const BinderDocumentList& items)
{
    if (PLMMainWindowController* window = this->window())
        window->revealBinderDocumentsInBinder(items);
}

void PLMDocumentWindowCommands::addNewItemAtSelection(const BinderDocumentPointer& item)
{
    if (PLMMainWindowController* window = this->window())
        window->addNewItemAtSelection(item);
}

void PLMDocumentWindowCommands::selectBinderDocumentsInFirstResponder(const BinderDocumentList& items)
{
    if (PLMMainWindowController* window = this->window())
        window->selectBinderDocumentsInFirstResponder_undoable(items, false);
}

void PLMDocumentWindowCommands::setMergedDocumentsCollection(const BinderDocumentList& items)
{
    PLMMainWindowController* window = this->window();
    PLMCollectionsController* collections = window ? window->collectionsController() : nullptr;
    // The title is a plain literal and not localized. The colour comes to about 253, 248, 196 in
    // 8-bit terms, a pale yellow.
    if (collections)
        collections->setBinderDocuments_forArbitraryCollectionWithTitle_creatingIfNecessary_defaultColor_select(
            items, QStringLiteral("Merged Documents"), true, QColor::fromRgbF(0.992f, 0.973f, 0.769f, 1.0f), true);
}

// The merged item is selected in the binder, else shown in the current editor.
void PLMDocumentWindowCommands::selectMergedBinderDocument(const BinderDocumentPointer& item)
{
    PLMMainWindowController* window = this->window();
    if (!window)
        return;
    JXOutlineView* outline = window->binder();
    // The -1 stands both for a missing outline and for an item without a row. Row 0 is a valid
    // row, hence the test for zero or more below.
    const int row = outline ? outline->rowForItem(item) : -1;
    if (row >= 0) {
        platform::IndexSet rows;
        rows.add(row);
        outline->selectRowIndexes(rows);
    } else if (PLMDocumentViewController* editor = window->currentDocumentViewController()) {
        editor->setBinderDocuments({item});
    }
}

QWidget* PLMDocumentWindowCommands::projectWindow() const
{
    PLMMainWindowController* window = this->window();
    return window ? window->window() : nullptr;
}

// --- The focused editor

PLMDocumentWindowCommands::BinderDocumentPointer PLMDocumentWindowCommands::binderDocumentForSnapshotCommands() const
{
    PLMMainWindowController* window = this->window();
    PLMDocumentViewController* editor = window ? window->currentEditor() : nullptr;
    return editor ? editor->currentBinderDocument() : nullptr;
}

bool PLMDocumentWindowCommands::snapshotWillAffectSelection() const
{
    const PLMMainWindowController* window = this->window();
    return window && window->editors().sourceListHasFirstResponder();
}

// Returns -1 when there is no script element to report: the focus is not in a PLMTextView, or the
// focused editor's text mode is not 1.
qint64 PLMDocumentWindowCommands::currentScriptwritingElementTag() const
{
    auto* textView = dynamic_cast<PLMTextView*>(platform::ResponderChain::firstResponderWidget());
    if (!textView)
        return -1;
    // Passing false keeps a window that is neither the main one nor a panel from borrowing the
    // main pane's mode: the editor comes back empty, the mode is 0 and the result is -1.
    const plmscriptformatcommands::FocusedEditor editor
        = plmscriptformatcommands::focusedEditor(m_document.mainWindowController(), false);
    const quint64 mode = editor.quickReference ? editor.quickReference->textMode()
        : editor.pane                          ? editor.pane->textMode()
                                               : 0;
    if (mode != 1)
        return -1;
    // The element the focused editor's helper sees at the caret.
    if (const JXScreenplayEditorHelper* helper = JXScreenplayEditorHelper::helperForTextView(textView))
        return helper->currentElementTag();
    // With no helper attached to the text view, the element is worked out from the typing
    // attributes by the project's current script helper.
    return PLMProjectScriptFormatsPort::of(m_document)
        .currentScriptHelper()
        .elementTagForAttributes(textView->typingAttributes());
}

// Passing true lets a choice made while some other window is active still reach the main window's
// pane.
void PLMDocumentWindowCommands::showScriptFormatInFocusedEditor(const QString& choice)
{
    const plmscriptformatcommands::FocusedEditor editor
        = plmscriptformatcommands::focusedEditor(m_document.mainWindowController(), true);
    // A panel is put into mode 1 without further conditions. The pane is switched only when it is
    // not in that mode yet, and then only for the default screenplay choice or while it shows a
    // text document.
    if (editor.quickReference)
        editor.quickReference->setTextMode(1);
    else if (editor.pane && editor.pane->textMode() != 1
        && (choice == PLMScriptFormatScreenplayDefaultToken || editor.pane->isTextDocumentVisible()))
        editor.pane->setTextMode(1);
}

void PLMDocumentWindowCommands::letWindowsGoOfBinderDocuments()
{
    // Asks whether the list exists before fetching it, so that with no list there is nothing to
    // close.
    if (PLMProjectObjects::of(m_document).hasQuickReferencePanelList())
        PLMProjectObjects::of(m_document).quickReferencePanelList().closeAllQuickReferencePanels();
    if (PLMMainWindowController* window = this->window()) {
        // Either pane may be missing, so each is checked in the loop.
        for (PLMDocumentViewController* pane :
            {window->mainDocumentViewController(), window->supportingDocumentViewController()}) {
            if (!pane)
                continue;
            // The docked pane shows an item of its own, apart from the pane's list, so emptying
            // the list below is not enough to let go of it.
            if (pane->hasDockedQuickReference())
                pane->closeDockedQuickReferencePane();
            pane->setBinderDocuments({});
        }
    }
}

void PLMDocumentWindowCommands::showQuickReferencePanelWithProjectBookmarkAtIndex(qsizetype index)
{
    // Unlike the closing above, this needs the panel list whether or not one exists yet, so it
    // fetches it without asking first.
    PLMProjectObjects::of(m_document)
        .quickReferencePanelList()
        .showQuickReferencePanelWithProjectBookmarkAtIndex(index);
}
