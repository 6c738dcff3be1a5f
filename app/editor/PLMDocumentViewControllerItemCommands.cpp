// The commands of an editor pane on the items it shows or has selected: renaming through the header bar,
// revealing, snapshots, the Trash, the copyholder and quick reference, outside programs, previews and reloading
// outside files, and paging.
// Most end in the window's command of the same purpose once the corkboard or outliner has the focus.

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMCompositionBinderCommandIds.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/commands/PLMEditorCommandIds.h"
#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/commands/PLMItemViewerCommandIds.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMProjectSnapshotsPort.h"
#include "app/texteditor/PLMMediaController.h"
#include "app/texteditor/PLMMediaViews.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/foundation/Localized.h"

#include <QUrl>

namespace plmpaneitemcommands {

// The range test relies on the type codes from ImageType to WebArchiveType lying side by side with
// nothing but file types between them; OtherType is tested apart. reloadFile, chooseExternalEditor
// and their enabled tests share this answer, so a new file type has to fit it.
bool isMediaFileType(qint64 type)
{
    return (type >= PLMBinderDocument::ImageType && type <= PLMBinderDocument::WebArchiveType)
        || type == PLMBinderDocument::OtherType;
}

} // namespace plmpaneitemcommands

// --- Queries -------------------------------------------------------------------------------------------------------

bool PLMDocumentViewController::isTextDocumentVisible() const
{
    // Modes are 0 for an item's own view, 1 for joined text, 2 for the corkboard and 3 for the
    // outliner. Loading several items leaves no current item, which makes the answer false.
    const PLMBinderDocumentPointer current = currentBinderDocument();
    const unsigned mode = editorViewMode();
    return current && current->isTextType() && mode != 2 && mode != 3;
}

bool PLMDocumentViewController::isDisplayingTextDocumentOrSnapshot() const
{
    return isTextDocumentVisible() || isDisplayingSnapshot();
}

// Looks for the current item among what the other pane shows. It needs a split window with a
// corkboard or outliner on the other side: in modes 0 and 1 there are no cards or rows to select.
// revealInOtherEditor relies on this test for its pointers.
bool PLMDocumentViewController::canRevealInOtherEditor() const
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    if (!current || !m_mainWindowController || m_mainWindowController->documentSplitType() == 0)
        return false;
    const PLMDocumentViewController* other = m_mainWindowController->splitDocumentViewControllerFor(this);
    if (!other)
        return false;
    const unsigned mode = other->editorViewMode();
    if (mode == 2)
        return other->allCorkboardIndexCards().contains(current);
    if (mode == 3)
        return other->allDisclosableOutlinerItems().contains(current);
    return false;
}

// Climbs from the item through its parents until it meets one the pane shows. The item itself is
// tried first, so a shown item is its own answer. With folder A shown and C inside B inside A, the
// walk tries C, then B, and returns A. Null comes back for a null item or when the top of the tree
// is passed without a match.
PLMBinderDocumentPointer PLMDocumentViewController::nearestParentInCurrentBinderDocumentsForBinderDocument(
    const PLMBinderDocumentPointer& item) const
{
    if (!item)
        return nullptr;
    const bool outliner = editorViewMode() == 3;
    const PLMBinderDocumentList shown = outliner ? PLMBinderDocumentList() : binderDocuments();
    for (PLMBinderDocumentPointer candidate = item; candidate; candidate = candidate->binderParent()) {
        if (outliner ? outlineFolderUUIDs().contains(candidate->uniqueID()) : shown.contains(candidate))
            return candidate;
    }
    return nullptr;
}

// --- Renaming ------------------------------------------------------------------------------------------------------

void PLMDocumentViewController::renameCurrentBinderDocumentWithTitle(const QString& title)
{
    const PLMBinderDocumentPointer item = currentBinderDocument();
    if (!item || !m_headerView)
        return;
    // The item that stands for a collection has its title in two places: the collection, changed
    // through the window's port, and the item itself. Where the collection can't be reached, the
    // item's own title still changes. Other items are renamed by UUID through m_plumenings.
    if (item->type() == PLMBinderDocument::EditorRepresentationType) {
        PLMCollectionsPort* collections
            = m_mainWindowController ? m_mainWindowController->collectionsController() : nullptr;
        if (collections && item->representedCollection())
            collections->setTitle_forCollection(title, item->representedCollection());
        item->setTitle(title);
    } else {
        m_plumenings.setTitleOfBinderDocumentWithUniqueID(item->uniqueID(), title);
    }
    // The title is read back from the item after the change, so the header shows what the item now
    // holds and not what was typed.
    m_headerView->setStringValue(m_mainDocument ? item->displayTitleForMainDocument(m_mainDocument) : item->title());
    m_headerView->setStringValueForDisplayOnly(item->title().isEmpty());
}

// --- Focus and forward ----------------------------------------------------------------------------------------------

void PLMDocumentViewController::focusGroupViewAndSendToWindow(const platform::CommandId& windowAction, QObject* sender)
{
    const unsigned mode = editorViewMode();
    if (mode == 3 && outliner() && outliner()->view())
        outliner()->view()->setFocus(Qt::OtherFocusReason);
    else if (mode == 2 && corkboard() && corkboard()->view())
        corkboard()->view()->setFocus(Qt::OtherFocusReason);
    // The window is known here through its port, so it is cast across to a responder. A null
    // window and a window that is no responder both give null, and one test covers them.
    auto* window = dynamic_cast<platform::Responder*>(m_mainWindowController);
    if (!window || !window->answersCommand(windowAction)) {
        platform::beep();
        return;
    }
    window->runCommand(windowAction, sender);
}

void PLMDocumentViewController::deleteSelectedItems(QObject* sender)
{
    // The selection is copied before the command goes out, because the trashed items may no longer
    // be selected when it returns.
    const PLMBinderDocumentList selected = selectedItems();
    focusGroupViewAndSendToWindow(plmcommand::deleteSelectedItems, sender);
    // Several items shown side by side lose the trashed ones; a group's own view follows its children.
    if (m_editorContentType != 5 || selected.isEmpty())
        return;
    // With A, B and C loaded and B selected, two of three remain and the pane is loaded again with
    // A and C. Selected items that aren't among the loaded ones leave the count as it was and
    // cause no reload.
    PLMBinderDocumentList remaining = binderDocuments();
    for (const PLMBinderDocumentPointer& item : selected)
        remaining.removeAll(item);
    if (remaining.size() != numberOfBinderDocuments())
        setBinderDocuments(remaining);
}

void PLMDocumentViewController::deletePermanently()
{
    const unsigned mode = editorViewMode();
    const PLMBinderDocumentList selected = selectedItems();
    // These are the conditions of the enabled test for deleteSelection in registerItemCommands,
    // checked again because a method can be called without its menu item having been asked. Change
    // both together.
    if ((mode != 2 && mode != 3) || !m_mainWindowController
        || !m_mainWindowController->canPermanentlyDeleteItems(selected)) {
        platform::beep();
        return;
    }
    m_mainWindowController->permanentlyDeleteBinderDocumentsWithWarning(selected);
}

// --- Revealing -------------------------------------------------------------------------------------------------------

void PLMDocumentViewController::revealInBinderFromContextualMenu()
{
    if (m_mainWindowController)
        m_mainWindowController->revealBinderDocumentsInBinder(binderDocuments());
}

void PLMDocumentViewController::revealSelectionInBinder()
{
    const unsigned mode = editorViewMode();
    if (mode == 1 || !m_mainWindowController)
        return;
    m_mainWindowController->revealBinderDocumentsInBinder(mode == 0 ? PLMBinderDocumentList() : selectedItems());
}

void PLMDocumentViewController::revealInCollectionFromContextualMenu(QObject* sender)
{
    PLMCollectionsPort* collections
        = m_mainWindowController ? m_mainWindowController->collectionsController() : nullptr;
    // The menu item carries the collection's identifier as its represented object. A missing
    // window, a missing port and an unknown identifier end in the same null and one beep, so the
    // port is known to exist once a collection is found.
    const QString identifier = platform::senderRepresentedObject(sender).toString();
    const auto collection = collections ? collections->collectionWithUniqueIdentifier(identifier) : nullptr;
    if (!collection) {
        platform::beep();
        return;
    }
    collections->showBinderDocuments_inCollection(binderDocuments(), collection);
}

void PLMDocumentViewController::revealInOtherEditor()
{
    if (!canRevealInOtherEditor()) {
        platform::beep();
        return;
    }
    // No null tests are needed here: canRevealInOtherEditor has just established the window, the
    // other pane and the current item. If that test is loosened, this line has to check for
    // itself.
    m_mainWindowController->splitDocumentViewControllerFor(this)->selectItems({currentBinderDocument()});
}

// --- Snapshots, copyholder, quick reference -------------------------------------------------------------------------

void PLMDocumentViewController::takeSnapshotOfCurrentDocument()
{
    // With several items loaded there may be no current item, so the one under inspection stands
    // in. The beep comes when neither exists or the pane has no project.
    PLMBinderDocumentPointer item = currentBinderDocument();
    if (!item)
        item = inspectedBinderDocument();
    if (!item || !m_mainDocument) {
        platform::beep();
        return;
    }
    if (!PLMProjectSnapshotsPort::of(m_mainDocument)
             ->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(item, QString(), true)) {
        platform::Alert alert;
        alert.messageText = platform::localized("Snapshot failed.");
        alert.informativeText = platform::localized("The snapshot failed to write to disk.");
        alert.addButtonWithTitle(platform::localized("OK"));
        alert.runModal();
    }
}

void PLMDocumentViewController::openLastCopyholderDoc(QObject* sender)
{
    // The represented object is a map whose BinderUUID entry names the item. A sender without such
    // a map yields an empty string, which skips the lookup and ends in the beep.
    const QString uuid
        = platform::senderRepresentedObject(sender).toMap().value(QStringLiteral("BinderUUID")).toString();
    const PLMBinderDocumentPointer item = m_mainDocument && !uuid.isEmpty()
        ? PLMProjectItemsPort::of(m_mainDocument)->binderDocumentForUniqueID(uuid)
        : nullptr;
    if (!item) {
        platform::beep();
        return;
    }
    openDockedQuickReferenceBinderDocument(item);
}

void PLMDocumentViewController::openSelectionInCopyholder()
{
    // The whole selection is tested, but its first item alone is opened. With a text first and an
    // unmovable root folder second, the command beeps and doesn't open the text.
    const PLMBinderDocumentList selected = selectedItems();
    if (selected.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(selected)
        || selected.first()->type() == PLMBinderDocument::EditorRepresentationType) {
        platform::beep();
        return;
    }
    openDockedQuickReferenceBinderDocument(selected.first());
}

void PLMDocumentViewController::openAsQuickReference()
{
    PLMBinderDocumentList items = selectedItems();
    if (items.isEmpty() && currentBinderDocument())
        items = {currentBinderDocument()};
    if (items.isEmpty() || !m_mainWindowController) {
        platform::beep();
        return;
    }
    // Root folders are passed over in silence: a selection of the Trash and two texts opens the
    // two texts. as_const keeps the range loop from detaching the Qt list.
    for (const PLMBinderDocumentPointer& item : std::as_const(items)) {
        if (!PLMBinderDocument::isRootTypeCode(item->type()))
            m_mainWindowController->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
    }
}

void PLMDocumentViewController::openCurrentDocumentAsQuickReference()
{
    // Goes by what the pane has loaded and ignores the selection, unlike openAsQuickReference: a
    // loaded folder opens itself even when a card in it is selected. An empty pane or several
    // loaded items beep.
    const PLMBinderDocumentPointer item = numberOfBinderDocuments() == 1 ? firstBinderDocument() : nullptr;
    if (!item || !m_mainWindowController) {
        platform::beep();
        return;
    }
    m_mainWindowController->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
}

void PLMDocumentViewController::showTargetSettingsSheet()
{
    if (editorViewMode() == 1 || !m_mainWindowController)
        return;
    if (const PLMBinderDocumentPointer item = currentBinderDocument())
        m_mainWindowController->orderFrontTargetPanelForBinderDocument(item);
}

// --- Outside files ---------------------------------------------------------------------------------------------------

void PLMDocumentViewController::openInQuickLook()
{
    const PLMBinderDocumentList selected = selectedItems();
    const PLMBinderDocumentPointer item = selected.isEmpty() ? currentBinderDocument() : selected.first();
    if (!item || item->type() != PLMBinderDocument::OtherType || !m_mainDocument || !m_mainWindowController) {
        platform::beep();
        return;
    }
    const QString path = PLMItemFilesPort::of(m_mainDocument)->filePathForBinderDocument(item);
    if (path.isEmpty()) {
        platform::beep();
        return;
    }
    // fromLocalFile builds a proper file URL; a # or % in a file name would otherwise be read as
    // URL syntax and change the path. The empty path is turned away above because it would give an
    // empty URL.
    m_mainWindowController->showQuickLookPanelWithURL_title(
        QUrl::fromLocalFile(path), item->displayTitleForMainDocument(m_mainDocument));
}

// Shared by openInExternalEditor and its enabled test, so what is judged is what gets opened. In
// the corkboard and outliner the selection counts; in modes 0 and 1, or with nothing selected, the
// current item does. The list can come back empty, and callers have to expect that.
PLMBinderDocumentList PLMDocumentViewController::itemsForOutsideApplication() const
{
    const unsigned mode = editorViewMode();
    PLMBinderDocumentList items = mode == 2 || mode == 3 ? selectedItems() : PLMBinderDocumentList();
    if (items.isEmpty() && currentBinderDocument())
        items = {currentBinderDocument()};
    return items;
}

void PLMDocumentViewController::openInExternalEditor(QObject* sender)
{
    const PLMBinderDocumentList items = itemsForOutsideApplication();
    if (items.isEmpty() || !m_mainWindowController) {
        platform::beep();
        return;
    }
    // The sender may carry the path of an application. The type is compared exactly, since
    // toString would also turn a number into text that then passes for a path. Without a string,
    // an empty path is handed over.
    const QVariant application = platform::senderRepresentedObject(sender);
    m_mainWindowController->openBinderDocumentsInExternalEditor_appPath(
        items, application.typeId() == QMetaType::QString ? application.toString() : QString());
}

void PLMDocumentViewController::chooseExternalEditor()
{
    // Judges the current item and not the selection, so a card picked in a corkboard doesn't count
    // here, though it does for openInExternalEditor.
    const PLMBinderDocumentPointer item = currentBinderDocument();
    if (!item || !plmpaneitemcommands::isMediaFileType(item->type()) || !m_mainWindowController
        || !m_mainWindowController->canChooseExternalEditor()) {
        platform::beep();
        return;
    }
    m_mainWindowController->chooseExternalEditorForBinderDocument(item);
}

void PLMDocumentViewController::reloadFile()
{
    // There are three ways out: a file item is shown again with its present view kept, an outside
    // file or web page with no item behind it is loaded again from its URL, and whatever is left
    // beeps.
    const PLMBinderDocumentPointer item = currentBinderDocument();
    if (item && plmpaneitemcommands::isMediaFileType(item->type()) && m_mainDocument) {
        // An empty path stops the command before anything is cleared, so the pane keeps what it
        // shows.
        const QString path = PLMItemFilesPort::of(m_mainDocument)->filePathForBinderDocument(item);
        if (path.isEmpty()) {
            platform::beep();
            return;
        }
        // The file comes back as it was shown: a PDF at the same page index, an image at its scale and turn.
        QVariantMap options = mediaOptionsForBinderDocument(item);
        PLMMediaPDFViewing* pdf = m_mediaController->pdfView();
        if (item->type() == PLMBinderDocument::PDFType && pdf && pdf->document())
            options.insert(QStringLiteral("PDFPage"), qint64(pdf->currentPageIndex()));
        PLMMediaImageViewing* image = m_mediaController->imageView();
        const bool keepImage = item->type() == PLMBinderDocument::ImageType && image;
        const double scale = keepImage ? image->scaleFactor() : 1.0;
        const int rotation = keepImage ? image->imageRotation() : 0;
        const int scaling = keepImage ? image->imageScaling() : 0;
        // The viewer keeps a file it already shows: cleared first, it reads the file again.
        m_mediaController->clearMedia();
        m_mediaController->showMediaFileAtPath_type_options(path, item->type(), options);
        // These go back after the file is shown, so that loading can't overwrite them. The view
        // pointer dates from before the clearing, so the controller must keep the same image view
        // through both calls.
        if (keepImage) {
            image->setImageScaling(scaling);
            image->setScaleFactor(scale);
            image->setImageRotation(rotation);
        }
        if (item->type() == PLMBinderDocument::PDFType || item->type() == PLMBinderDocument::WebArchiveType)
            PLMProjectSearchStringsPort::of(m_mainDocument)
                ->rebuildSearchIndexStringsOfBinderDocument_force(item, true);
        return;
    }
    // The URL is copied into a local first, because the viewer is cleared before the URL is used.
    const QUrl url = m_mediaController->mediaURL();
    if (!item && url.isValid() && !url.isEmpty()) {
        // This clearing can't be left to the load below. The pane already holds an empty item
        // list, so setBinderDocuments finds nothing changed and returns before clearEditor, and
        // the viewer would keep the file it has.
        m_mediaController->clearMedia();
        if (url.isLocalFile())
            loadMediaFileFromPath(url.toLocalFile());
        else
            loadWebURL(url);
        return;
    }
    platform::beep();
}

// --- Pages ---------------------------------------------------------------------------------------------------------

bool PLMDocumentViewController::currentViewShowsPages() const
{
    // Two views have pages: the PDF view while the media side is in PDF mode, and the text view in
    // page layout. Either can exist without being on show, hence the comparison with the current
    // view.
    const QWidget* view = currentView();
    if (!view)
        return false;
    PLMMediaPDFViewing* pdf = m_mediaController->pdfView();
    if (m_mediaController->inPDFMode() && pdf && view == pdf->widget())
        return true;
    return m_textEditor && m_textEditor->showsPageLayoutView() && view == textView();
}

void PLMDocumentViewController::goToAdjacentPage(bool next)
{
    if (!currentViewShowsPages())
        return;
    if (m_mediaController->inPDFMode() && currentView() == m_mediaController->pdfView()->widget()) {
        if (next)
            m_mediaController->goToNextPDFPage();
        else
            m_mediaController->goToPreviousPDFPage();
    } else if (next) {
        // Reaching this branch means that currentViewShowsPages accepted the text view, and that
        // includes its test that m_textEditor exists.
        m_textEditor->scrollToNextPage();
    } else {
        m_textEditor->scrollToPreviousPage();
    }
}

// --- The pane's item commands in its registry --------------------------------------------------------------------

bool PLMDocumentViewController::windowCommandEnabled(
    const platform::CommandId& windowCommand, platform::MenuItemState& item) const
{
    // A null window needs no test of its own, as the cast passes null through. answersCommand
    // comes first, so commandEnabled is put just for a command the window has.
    auto* window = dynamic_cast<platform::Responder*>(m_mainWindowController);
    return window && window->answersCommand(windowCommand) && window->commandEnabled(windowCommand, item);
}

bool PLMDocumentViewController::showsBinderItems() const
{
    // A collection shown as a whole has no place in the binder or among the snapshots.
    // Its representative item is no binder item, so never the current one: it is the item shown.
    const PLMBinderDocumentPointer shownItem
        = currentBinderDocument() ? currentBinderDocument() : firstBinderDocument();
    return numberOfBinderDocuments() > 0
        && !(shownItem && shownItem->type() == PLMBinderDocument::EditorRepresentationType);
}

void PLMDocumentViewController::registerItemCommands()
{
    using Item = platform::MenuItemState;
    // A command is registered with its action and, for most, a test that enables its menu item.
    // The test runs when asked and so reads the pane as it is then.
    // revealInCollectionFromContextualMenu, openLastCopyholderDoc and
    // openCurrentDocumentAsQuickReference are added without one: they check for themselves and
    // beep.
    platform::CommandRegistry& registry = commands();
    // The pane's selection handed to the window's command of the same purpose, once the corkboard or outliner
    // has the focus.
    const auto forward = [this, &registry](const platform::CommandId& id, const platform::CommandId& windowCommand,
                             bool needsSelection) {
        // The stored lambdas copy windowCommand because forward's parameters are references that
        // end with this call, while the commands run later. The registry reference is used during
        // registration alone and isn't carried into them.
        registry.add(
            id, [this, windowCommand](QObject* sender) { focusGroupViewAndSendToWindow(windowCommand, sender); },
            [this, windowCommand, needsSelection](Item& item) {
                if (needsSelection && selectedItems().isEmpty())
                    return false;
                return windowCommandEnabled(windowCommand, item);
            });
    };
    // The menu's ids are mapped to the window's here. Passing false leaves the decision to the
    // window; the two open commands below pass true and are off without a selection in this pane,
    // whatever the window says.
    forward(plmcommand::moveBinderDocumentsToFromMenu, plmcommand::moveBinderDocumentsTo, false);
    forward(plmcommand::copyBinderDocumentsToFromMenu, plmcommand::copyBinderDocumentsTo, false);
    forward(plmcommand::copyBinderDocumentsToProjectFromMenu, plmcommand::copyBinderDocumentsToProject, false);
    forward(plmcommand::group, plmcommand::group, false);
    forward(plmcommand::ungroup, plmcommand::ungroup, false);
    forward(plmcommand::convertBetweenGroupAndText, plmcommand::convertBetweenGroupAndText, false);
    forward(plmcommand::openSelectionInEditor, plmcommand::openInEditor, true);
    forward(plmcommand::openSelectionInOtherEditor, plmcommand::openInOtherEditor, true);
    // The pane answers for duplicating its own selection although the window has the command of that name:
    // new items go beside the selection in this pane's own content.
    registry.add(
        plmcommand::duplicateSelectedItems,
        [this](QObject* sender) { focusGroupViewAndSendToWindow(plmcommand::duplicateSelectedItems, sender); },
        [this](Item&) {
            // Something must be selected, a binder must be at hand and no selected item may lie in
            // the Trash. Then the pane's content decides whether items can be added. The window's
            // own enabled test isn't consulted.
            const PLMBinderDocumentList selected = selectedItems();
            PLMBinderController* binder = binderController();
            if (selected.isEmpty() || !binder || binder->documentsContainTrashItems(selected))
                return false;
            return canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(true, true);
        });
    // The pane deletes its own selection although the window has the command of that name.
    registry.add(
        plmcommand::deleteSelectedItems, [this](QObject* sender) { deleteSelectedItems(sender); },
        [this](Item& item) { return windowCommandEnabled(plmcommand::deleteSelectedItems, item); });

    registry.add(plmcommand::renameCurrentBinderDocument, [this] { renameCurrentBinderDocument(); });
    registry.add(
        plmcommand::revealInBinderFromContextualMenu, [this] { revealInBinderFromContextualMenu(); },
        [this](Item&) { return showsBinderItems(); });
    registry.add(plmcommand::revealInCollectionFromContextualMenu,
        [this](QObject* sender) { revealInCollectionFromContextualMenu(sender); });
    registry.add(
        plmcommand::revealInOtherEditor, [this] { revealInOtherEditor(); },
        [this](Item&) { return showsBinderItems() && canRevealInOtherEditor(); });
    registry.add(
        plmcommand::revealSelectionInBinder, [this] { revealSelectionInBinder(); },
        [this](Item&) {
            return editorViewMode() != 1 && !dockedQuickRefPaneHasFirstResponder() && !selectedItems().isEmpty();
        });
    registry.add(
        plmcommand::takeSnapshotOfCurrentDocument, [this] { takeSnapshotOfCurrentDocument(); },
        [this](Item&) {
            return showsBinderItems() && isTextDocumentVisible() && m_mainDocument
                && PLMProjectSnapshotsPort::of(m_mainDocument)
                       ->canTakeSnapshotOfBinderDocumentNow(inspectedBinderDocument());
        });
    registry.add(plmcommand::openLastCopyholderDoc, [this](QObject* sender) { openLastCopyholderDoc(sender); });
    registry.add(
        plmcommand::openAsQuickReference, [this] { openAsQuickReference(); },
        [this](Item&) {
            const unsigned mode = editorViewMode();
            // A selection in the corkboard or outliner is enough, root folders included, because
            // openAsQuickReference skips those one by one. Without a selection the current item is
            // judged alone and must be neither a root nor a representative item.
            if ((mode == 2 || mode == 3) && !selectedItems().isEmpty())
                return true;
            const PLMBinderDocumentPointer current = currentBinderDocument();
            return current && current->type() != PLMBinderDocument::EditorRepresentationType
                && current->type() != PLMBinderDocument::CompileRepresentationType
                && !PLMBinderDocument::isRootTypeCode(current->type());
        });
    registry.add(
        plmcommand::openSelectionInCopyholder, [this] { openSelectionInCopyholder(); },
        [this](Item&) {
            // The pane docks a copyholder for it when it has none.
            const PLMBinderDocumentList selected = selectedItems();
            // The last three tests are those of openSelectionInCopyholder and have to stay in step
            // with it. The first turns the command off while the docked copyholder itself has the
            // focus.
            return !dockedQuickRefPaneHasFirstResponder() && !selected.isEmpty()
                && !PLMBinderController::documentsContainUnmovableRootFolder(selected)
                && selected.first()->type() != PLMBinderDocument::EditorRepresentationType;
        });
    registry.add(plmcommand::openCurrentDocumentAsQuickReference, [this] { openCurrentDocumentAsQuickReference(); });
    // The platform's standard name for deleting what is selected: here, for good.
    registry.add(
        platform::command::deleteSelection, [this] { deletePermanently(); },
        [this](Item&) {
            const unsigned mode = editorViewMode();
            return (mode == 2 || mode == 3) && m_mainWindowController
                && m_mainWindowController->canPermanentlyDeleteItems(selectedItems());
        });
    registry.add(
        plmcommand::showTargetSettingsSheet, [this] { showTargetSettingsSheet(); },
        [this](Item&) { return editorViewMode() != 1 && currentBinderDocument(); });
    registry.add(
        plmcommand::openInQuickLook, [this] { openInQuickLook(); },
        [this](Item&) {
            const PLMBinderDocumentList selected = selectedItems();
            const PLMBinderDocumentPointer shown = selected.size() == 1 ? selected.first() : currentBinderDocument();
            return shown && shown->type() == PLMBinderDocument::OtherType;
        });
    registry.add(
        plmcommand::reloadFile, [this] { reloadFile(); },
        [this](Item&) {
            // Mirrors the two routes of reloadFile: with a current item its type decides, and
            // without one an outside file or web page must be loaded.
            const PLMBinderDocumentPointer current = currentBinderDocument();
            return current ? plmpaneitemcommands::isMediaFileType(current->type())
                           : !m_mediaController->mediaURL().isEmpty();
        });
    registry.add(
        plmcommand::openInExternalEditor, [this](QObject* sender) { openInExternalEditor(sender); },
        [this](Item&) {
            return m_mainWindowController
                && m_mainWindowController->canOpenBinderDocumentsInExternalEditor(itemsForOutsideApplication());
        });
    registry.add(
        plmcommand::chooseExternalEditor, [this] { chooseExternalEditor(); },
        [this](Item&) {
            const PLMBinderDocumentPointer current = currentBinderDocument();
            return current && plmpaneitemcommands::isMediaFileType(current->type()) && m_mainWindowController
                && m_mainWindowController->canChooseExternalEditor();
        });
    registry.add(plmcommand::goToCollection,
        [this](QObject* sender) { goToCollection(platform::senderRepresentedObject(sender).toString()); });
    registry.add(
        plmcommand::viewSnapshotInOtherEditor, [this](QObject* sender) { viewSnapshotFromMenu(sender, false); });
    registry.add(
        plmcommand::viewSnapshotInAssistantEditor, [this](QObject* sender) { viewSnapshotFromMenu(sender, true); });
    registry.add(plmcommand::loadItemInAssistantEditor, [this](QObject* sender) { loadItemInAssistantEditor(sender); });
}
