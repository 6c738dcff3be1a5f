// The main window's part of its project's menus: the window's side of command validation, and the parts of
// the text views' contextual menus that read the window's editors and text views.
#include "app/window/PLMDocumentWindowMenus.h"

#include "app/binderview/PLMBinderController.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommandValidation.h"
#include "app/editor/PLMDockedCopyholder.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "app/textview/ZRTTextView.h"
#include "app/window/PLMDocumentWindowCommands.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Sheets.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

namespace plmdocumentwindowmenus {

// Null on either side gives false, so callers can pass a missing view or focus untested. The
// equality test is needed because isAncestorOf is false for the widget itself. That call also
// stays within one window, so a focus in a separate dialog isn't contained in the project window
// even when the dialog is its child.
bool contains(const QWidget* outer, const QWidget* inner)
{
    return outer && inner && (outer == inner || outer->isAncestorOf(inner));
}

PLMProjectCommandEditorState editorState(PLMDocumentViewController* editor, const QWidget* firstResponder)
{
    PLMProjectCommandEditorState state;
    // A missing editor gives the default state, so the caller needn't test either of its two
    // editors.
    if (!editor)
        return state;
    state.viewMode = editor->editorViewMode();
    state.corkboardIsFreeform = state.viewMode == 2 && editor->corkboardIsFreeform();
    state.showsTextDocument = editor->isTextDocumentVisible();
    state.canGoFullScreen = editor->canGoFullScreen();
    state.outlinerCanExportSeparatedValuesFile = editor->outlinerCanExportSeparatedValuesFile();
    // The docked copyholder counts as part of its editor, both for the media player and for the
    // focus. Its view stays null unless the editor reports a docked reference and also has the
    // object; the casts and contains() below accept that null.
    QWidget* copyholderView = editor->hasDockedQuickReference() && editor->dockedCopyholder()
        ? editor->dockedCopyholder()->currentView()
        : nullptr;
    state.showsMediaPlayer = dynamic_cast<PLMMediaPlayerViewing*>(editor->currentView()) != nullptr
        || dynamic_cast<PLMMediaPlayerViewing*>(copyholderView) != nullptr;
    state.containsFirstResponder = contains(editor->view(), firstResponder) || contains(copyholderView, firstResponder);
    return state;
}

} // namespace plmdocumentwindowmenus

PLMDocumentWindowMenus::PLMDocumentWindowMenus(PLMMainDocument& document)
    : m_document(document)
{
}

// The caller receives the object through its port type and owns it; each call makes a new one.
std::unique_ptr<PLMDocumentWindowMenusPort> PLMMainWindowController::makeDocumentWindowMenus(PLMMainDocument& document)
{
    return std::make_unique<PLMDocumentWindowMenus>(document);
}

// Looked up on each call rather than stored, so it follows the document's present controller. It
// is null when there is none or it isn't a project window's, and callers have to test for that.
PLMMainWindowController* PLMDocumentWindowMenus::mainWindow() const
{
    return dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
}

// --- Command validation --------------------------------------------------------------------------------------

void PLMDocumentWindowMenus::commandValidationState(
    const PLMProjectCommandNeeds& needs, const platform::MenuItemState&, PLMProjectCommandState& state) const
{
    using namespace plmdocumentwindowmenus;
    // The windows.
    PLMMainWindowController* window = mainWindow();
    QWidget* projectWindow = window ? window->window() : nullptr;
    const QWidget* keyWindow = QApplication::activeWindow();
    // No active window counts as the project window being key, so validation doesn't change merely
    // because the application is in the background.
    state.keyWindowIsProjectWindow = !keyWindow || keyWindow == projectWindow;
    if (const std::shared_ptr<PLMCompileDraftSheetController>& compile = m_document.compileDraftSheetController()) {
        const QWidget* sheet = compile->window();
        state.compileSheetVisible = sheet && sheet->isVisible();
    }
    state.sheetAttachedToProjectWindow = projectWindow && platform::Sheets::attachedSheet(projectWindow);

    // The first responder.
    QWidget* firstResponder = platform::ResponderChain::firstResponderWidget();
    // A key window that is reported as its own first responder, with no focus widget inside, means
    // that nothing has the focus. Left in place, it would count as project content below, since
    // contains() is true for a widget and itself.
    if (firstResponder && keyWindow && firstResponder == keyWindow && !firstResponder->focusWidget())
        firstResponder = nullptr;
    // The document read the text view; the writing text view and the source list are the window's.
    if (auto* writing = dynamic_cast<ZRTTextView*>(firstResponder)) {
        // The order of these tests matters: a writing text view is recognised first, any other
        // text view keeps what the document has already put in the state, and only then is the
        // source list asked.
        state.textViewIsWritingTextView = true;
        state.textViewIsInScriptMode = writing->isInScriptMode();
    } else if (!dynamic_cast<platform::TextView*>(firstResponder) && window
        && window->editors().sourceListHasFirstResponder()) {
        // The source list takes over as first responder, so a text selection noted earlier must no
        // longer count.
        state.firstResponder = PLMCommandFirstResponder::SourceList;
        state.hasSelectedText = false;
    }
    state.firstResponderInProjectOrCompositionContent = contains(projectWindow, firstResponder);

    // Everything below reads the window. Without one, the remaining fields keep the values they
    // came in with.
    if (!window)
        return;

    // What prints is the focused editor's.
    state.canPrint = [commands = window->documentWindowCommands()] { return commands && commands->canPrint(); };

    // The editors.
    state.splitType = window->documentSplitType();
    state.mainEditor = editorState(window->mainDocumentViewController(), firstResponder);
    state.supportingEditor = editorState(window->supportingDocumentViewController(), firstResponder);
    state.inspectorTakesMediaTimeStamp = window->inspector() && window->inspector()->canInsertMediaFileTimeStamp();
    PLMDocumentViewController* focused = window->currentEditor();
    // The null test keeps a missing focused editor from matching a missing supporting editor,
    // which would otherwise compare equal.
    state.supportingEditorIsFocused = focused && focused == window->supportingDocumentViewController();
    // This relies on the first responder settled above, so it has to come after the source list
    // test.
    state.firstResponderInEditorOrSourceList = state.firstResponder == PLMCommandFirstResponder::SourceList
        || (focused && contains(focused->view(), firstResponder));
    if (state.firstResponder == PLMCommandFirstResponder::TextView)
        state.firstResponderHasBinderDocument = binderDocumentForFirstResponderIncludingSelection(true) != nullptr;

    // The binder and the selections.
    state.binderVisible = window->isBinderVisible();
    state.binderVisibleInWindowOrSlideOutPanel = state.binderVisible;
    state.showingSearchOrCollection = window->isShowingSearchOrCollection();
    // Each selection walks every selected row: read only those the command's rules read.
    const unsigned selections = needs.selections;
    // The needs are a bit mask, and each block runs only if its bit is set. The fields of a
    // selection that wasn't asked for keep their incoming values, so a command's rules must
    // request what they read.
    if (selections & PLMProjectCommandValidation::CurrentSelection) {
        for (const PLMBinderDocumentPointer& item : window->currentSelection())
            state.currentSelectionTypes.append(item->type());
        // The empty test is needed because all_of is true for an empty range. Types 22 and 24
        // together give true, 22 with any other type gives false, and no selection gives false.
        state.canConvertWebOrPDFToText = !state.currentSelectionTypes.isEmpty()
            && std::all_of(state.currentSelectionTypes.cbegin(), state.currentSelectionTypes.cend(),
                [](qint64 type) { return type == 22 || type == 24; });
    }
    if (selections & PLMProjectCommandValidation::BinderOrSearchSelection) {
        const PLMBinderDocumentList listSelection = window->binderOrSearchSelection();
        state.binderSelectionCount = listSelection.size();
        const PLMBinderDocumentPointer trash = m_document.binderController()->trashFolder();
        const PLMBinderDocumentPointer draft = m_document.binderController()->draftFolder();
        // One item is enough: the flag is raised by the trash folder itself or by anything below
        // it, and is never lowered here. Without a trash folder it stays as it was.
        for (const PLMBinderDocumentPointer& item : listSelection) {
            if (trash && (item == trash || item->isDescendantOfNode(trash)))
                state.binderSelectionHasTrashedItem = true;
        }
        // Only the first item is tested here, unlike the trash test, which looks at the whole
        // selection; the draft folder itself counts as in the Draft.
        if (!listSelection.isEmpty() && draft)
            state.firstBinderSelectionIsInDraft
                = listSelection.first() == draft || listSelection.first()->isDescendantOfNode(draft);
        // The same list is reported a second time as the source list's own selection, but only
        // while the list has the focus. A single item of a text type sets the text flag.
        if (state.firstResponder == PLMCommandFirstResponder::SourceList) {
            state.sourceListSelectionCount = listSelection.size();
            state.sourceListSelectionHasTextType = std::any_of(listSelection.cbegin(), listSelection.cend(),
                [](const PLMBinderDocumentPointer& item) { return item->isTextType(); });
        }
    }
    if (selections & PLMProjectCommandValidation::IconSelection) {
        // A provider set on the project's icons takes precedence; the window's selection is used
        // only when there is none.
        const auto& iconSelectionProvider = PLMProjectCustomIcons::of(m_document).iconSelectionProvider();
        const PLMBinderDocumentList iconSelection = iconSelectionProvider
            ? iconSelectionProvider()
            : window->currentSelectionIncludingCurrentEditorDocumentAndCopyholder(true);
        state.iconSelectionIsEmpty = iconSelection.isEmpty();
    }
    if (selections & PLMProjectCommandValidation::ExportSelection)
        state.exportSelectionIsEmpty
            = window->currentSelectionIncludingCurrentEditorDocumentAndCopyholder(false).isEmpty();
}

// --- The text views' contextual menus ------------------------------------------------------------------------

QString PLMDocumentWindowMenus::titleForExpandingSelectionToEncloseMarkUp(const platform::TextView& textView) const
{
    QString title;
    const auto* writing = dynamic_cast<const ZRTTextView*>(&textView);
    // The call fills the title before it is returned. An empty result covers both a view that
    // isn't a writing text view and a selection that can't be expanded.
    return writing && writing->canExpandSelectionToEncloseMarkUp(&title) ? title : QString();
}

bool PLMDocumentWindowMenus::canSplitCurrentBinderDocumentUsingSelectionAsTitle(bool useSelectionAsTitle) const
{
    PLMMainWindowController* window = mainWindow();
    PLMDocumentViewController* editor = window ? window->currentDocumentViewController() : nullptr;
    // The editor's method needs somewhere to report whether the copyholder would be split; only
    // its yes or no answer is used here.
    bool inCopyholder = false;
    return editor
        && editor->canSplitCurrentBinderDocumentUsingSelectionAsTitle_willSplitCopyholder(
            useSelectionAsTitle, &inCopyholder);
}

platform::Responder* PLMDocumentWindowMenus::lookUpItemsTarget()
{
    return mainWindow();
}

bool PLMDocumentWindowMenus::openPlumenerLinkFromContextualMenu(
    const PLMBinderDocumentPointer& item, qint64 tag, const platform::Responder* controller)
{
    PLMMainWindowController* window = mainWindow();
    PLMDocumentViewController* editor = window ? window->currentDocumentViewController() : nullptr;
    // The link is handled only for a menu whose controller is this project's main window. False
    // tells the caller that nothing was opened, as it does for an unknown tag.
    if (!editor || controller != window)
        return false;
    switch (tag) {
    case 0:
        // The lock comes off before the item is set in the same editor. Tag 1 instead passes true
        // for unlocking the other editor, and tag 2 opens the item in the docked reference without
        // touching the lock here.
        editor->setLockedInPlace(false);
        editor->setBinderDocuments({item});
        return true;
    case 1:
        window->openBinderDocuments_inOtherDocumentViewControllerThan_unlockIfNecessary({item}, editor, true);
        return true;
    case 2:
        editor->openDockedQuickReferenceBinderDocument(item);
        return true;
    default:
        return false;
    }
}

std::optional<QString> PLMDocumentWindowMenus::selectedStringOfMediaViewerAround(QWidget* focus) const
{
    // The walk goes outward from the focus, so the nearest viewer answers, and it stops once the
    // window itself has been tested. A viewer's string is returned even if it is empty; nullopt
    // means that no viewer surrounds the focus.
    for (QWidget* view = focus; view; view = view->isWindow() ? nullptr : view->parentWidget()) {
        if (auto* pdf = dynamic_cast<PLMMediaPDFViewing*>(view))
            return pdf->selectedString();
        if (auto* web = dynamic_cast<PLMMediaWebViewing*>(view))
            return web->selectedString();
    }
    return std::nullopt;
}
