// The commands of an editor pane on the items it shows or has selected: renaming through the header bar,
// revealing, snapshots, the Trash, the copyholder and quick reference, outside programs, previews and reloading
// outside files, and paging.
// Most end in the window's command of the same purpose once the corkboard or outliner has the focus.

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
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
#include "platform/foundation/Localized.h"

#include <QHash>
#include <QSet>
#include <QUrl>

namespace plmpaneitemcommands {

// Pane actions that hand the selection to the window's command of the same purpose.
const QList<std::pair<QString, QString>>& forwardedCommands()
{
    static const QList<std::pair<QString, QString>> commands {
        {QStringLiteral("moveBinderDocumentsToFromMenu"), QStringLiteral("moveBinderDocumentsTo")},
        {QStringLiteral("copyBinderDocumentsToFromMenu"), QStringLiteral("copyBinderDocumentsTo")},
        {QStringLiteral("copyBinderDocumentsToProjectFromMenu"), QStringLiteral("copyBinderDocumentsToProject")},
        {QStringLiteral("duplicateSelectedItems"), QStringLiteral("duplicateSelectedItems")},
        {QStringLiteral("group"), QStringLiteral("group")},
        {QStringLiteral("ungroup"), QStringLiteral("ungroup")},
        {QStringLiteral("convertBetweenGroupAndText"), QStringLiteral("convertBetweenGroupAndText")},
        {QStringLiteral("openSelectionInEditor"), QStringLiteral("openInEditor")},
        {QStringLiteral("openSelectionInOtherEditor"), QStringLiteral("openInOtherEditor")},
        {QStringLiteral("deleteSelectedItems"), QStringLiteral("deleteSelectedItems")},
    };
    return commands;
}

QString windowCommandFor(const QString& action)
{
    for (const auto& [pane, window] : forwardedCommands()) {
        if (pane == action)
            return window;
    }
    return {};
}

const QStringList& ownCommands()
{
    static const QStringList commands {QStringLiteral("renameCurrentBinderDocument"),
        QStringLiteral("revealInBinderFromContextualMenu"), QStringLiteral("revealInCollectionFromContextualMenu"),
        QStringLiteral("revealInOtherEditor"), QStringLiteral("revealSelectionInBinder"),
        QStringLiteral("takeSnapshotOfCurrentDocument"), QStringLiteral("openLastCopyholderDoc"),
        QStringLiteral("openAsQuickReference"), QStringLiteral("openSelectionInCopyholder"),
        QStringLiteral("openCurrentDocumentAsQuickReference"), QStringLiteral("delete"),
        QStringLiteral("showTargetSettingsSheet"), QStringLiteral("openInExternalEditor"),
        QStringLiteral("chooseExternalEditor"), QStringLiteral("openInQuickLook"), QStringLiteral("reloadFile"),
        QStringLiteral("goToCollection"), QStringLiteral("viewSnapshotInOtherEditor"),
        QStringLiteral("viewSnapshotInAssistantEditor"), QStringLiteral("loadItemInAssistantEditor")};
    return commands;
}

bool isMediaFileType(qint64 type)
{
    return (type >= PLMBinderDocument::ImageType && type <= PLMBinderDocument::WebArchiveType)
        || type == PLMBinderDocument::OtherType;
}

} // namespace plmpaneitemcommands

bool PLMDocumentViewController::isItemCommandAction(const QString& action)
{
    return !plmpaneitemcommands::windowCommandFor(action).isEmpty()
        || plmpaneitemcommands::ownCommands().contains(action);
}

// --- Queries -------------------------------------------------------------------------------------------------------

bool PLMDocumentViewController::isTextDocumentVisible() const
{
    const PLMBinderDocumentPointer current = currentBinderDocument();
    const unsigned mode = editorViewMode();
    return current && current->isTextType() && mode != 2 && mode != 3;
}

bool PLMDocumentViewController::isDisplayingTextDocumentOrSnapshot() const
{
    return isTextDocumentVisible() || isDisplayingSnapshot();
}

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
    if (item->type() == PLMBinderDocument::EditorRepresentationType) {
        PLMCollectionsPort* collections
            = m_mainWindowController ? m_mainWindowController->collectionsController() : nullptr;
        if (collections && item->representedCollection())
            collections->setTitle_forCollection(title, item->representedCollection());
        item->setTitle(title);
    } else {
        m_plumenings.setTitleOfBinderDocumentWithUniqueID(item->uniqueID(), title);
    }
    m_headerView->setStringValue(m_mainDocument ? item->displayTitleForMainDocument(m_mainDocument) : item->title());
    m_headerView->setStringValueForDisplayOnly(item->title().isEmpty());
}

// --- Focus and forward ----------------------------------------------------------------------------------------------

void PLMDocumentViewController::focusGroupViewAndSendToWindow(const QString& windowAction, QObject* sender)
{
    const unsigned mode = editorViewMode();
    if (mode == 3 && outliner() && outliner()->view())
        outliner()->view()->setFocus(Qt::OtherFocusReason);
    else if (mode == 2 && corkboard() && corkboard()->view())
        corkboard()->view()->setFocus(Qt::OtherFocusReason);
    auto* window = dynamic_cast<platform::Responder*>(m_mainWindowController);
    if (!window || !window->answersCommand(windowAction)) {
        platform::beep();
        return;
    }
    window->runCommand(windowAction, sender);
}

void PLMDocumentViewController::deleteSelectedItems(QObject* sender)
{
    const PLMBinderDocumentList selected = selectedItems();
    focusGroupViewAndSendToWindow(QStringLiteral("deleteSelectedItems"), sender);
    // Several items shown side by side lose the trashed ones; a group's own view follows its children.
    if (m_editorContentType != 5 || selected.isEmpty())
        return;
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
    m_mainWindowController->splitDocumentViewControllerFor(this)->selectItems({currentBinderDocument()});
}

// --- Snapshots, copyholder, quick reference -------------------------------------------------------------------------

void PLMDocumentViewController::takeSnapshotOfCurrentDocument()
{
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
    for (const PLMBinderDocumentPointer& item : std::as_const(items)) {
        if (!PLMBinderDocument::isRootTypeCode(item->type()))
            m_mainWindowController->showQuickReferenceForBinderDocument_modifierFlags(item, 0);
    }
}

void PLMDocumentViewController::openCurrentDocumentAsQuickReference()
{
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
    m_mainWindowController->showQuickLookPanelWithURL_title(
        QUrl::fromLocalFile(path), item->displayTitleForMainDocument(m_mainDocument));
}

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
    const QVariant application = platform::senderRepresentedObject(sender);
    m_mainWindowController->openBinderDocumentsInExternalEditor_appPath(
        items, application.typeId() == QMetaType::QString ? application.toString() : QString());
}

void PLMDocumentViewController::chooseExternalEditor()
{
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
    const PLMBinderDocumentPointer item = currentBinderDocument();
    if (item && plmpaneitemcommands::isMediaFileType(item->type()) && m_mainDocument) {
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
    const QUrl url = m_mediaController->mediaURL();
    if (!item && url.isValid() && !url.isEmpty()) {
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
        m_textEditor->scrollToNextPage();
    } else {
        m_textEditor->scrollToPreviousPage();
    }
}

// --- Dispatch --------------------------------------------------------------------------------------------------------

void PLMDocumentViewController::performItemCommand(const QString& action, QObject* sender)
{
    // The pane deletes its own selection although the window has the command of that name.
    if (action == QStringLiteral("deleteSelectedItems")) {
        deleteSelectedItems(sender);
        return;
    }
    if (const QString forwarded = plmpaneitemcommands::windowCommandFor(action); !forwarded.isEmpty()) {
        focusGroupViewAndSendToWindow(forwarded, sender);
        return;
    }
    using Controller = PLMDocumentViewController;
    static const QHash<QString, void (*)(Controller&, QObject * sender)> commands {
        {QStringLiteral("renameCurrentBinderDocument"),
            [](Controller& c, QObject*) { c.renameCurrentBinderDocument(); }},
        {QStringLiteral("revealInBinderFromContextualMenu"),
            [](Controller& c, QObject*) { c.revealInBinderFromContextualMenu(); }},
        {QStringLiteral("revealInCollectionFromContextualMenu"),
            [](Controller& c, QObject* sender) { c.revealInCollectionFromContextualMenu(sender); }},
        {QStringLiteral("revealInOtherEditor"), [](Controller& c, QObject*) { c.revealInOtherEditor(); }},
        {QStringLiteral("revealSelectionInBinder"), [](Controller& c, QObject*) { c.revealSelectionInBinder(); }},
        {QStringLiteral("takeSnapshotOfCurrentDocument"),
            [](Controller& c, QObject*) { c.takeSnapshotOfCurrentDocument(); }},
        {QStringLiteral("openLastCopyholderDoc"),
            [](Controller& c, QObject* sender) { c.openLastCopyholderDoc(sender); }},
        {QStringLiteral("openAsQuickReference"), [](Controller& c, QObject*) { c.openAsQuickReference(); }},
        {QStringLiteral("openSelectionInCopyholder"), [](Controller& c, QObject*) { c.openSelectionInCopyholder(); }},
        {QStringLiteral("openCurrentDocumentAsQuickReference"),
            [](Controller& c, QObject*) { c.openCurrentDocumentAsQuickReference(); }},
        {QStringLiteral("delete"), [](Controller& c, QObject*) { c.deletePermanently(); }},
        {QStringLiteral("showTargetSettingsSheet"), [](Controller& c, QObject*) { c.showTargetSettingsSheet(); }},
        {QStringLiteral("openInQuickLook"), [](Controller& c, QObject*) { c.openInQuickLook(); }},
        {QStringLiteral("reloadFile"), [](Controller& c, QObject*) { c.reloadFile(); }},
        {QStringLiteral("openInExternalEditor"),
            [](Controller& c, QObject* sender) { c.openInExternalEditor(sender); }},
        {QStringLiteral("chooseExternalEditor"), [](Controller& c, QObject*) { c.chooseExternalEditor(); }},
        {QStringLiteral("goToCollection"),
            [](Controller& c, QObject* sender) {
                c.goToCollection(platform::senderRepresentedObject(sender).toString());
            }},
        {QStringLiteral("viewSnapshotInOtherEditor"),
            [](Controller& c, QObject* sender) { c.viewSnapshotFromMenu(sender, false); }},
        {QStringLiteral("viewSnapshotInAssistantEditor"),
            [](Controller& c, QObject* sender) { c.viewSnapshotFromMenu(sender, true); }},
        {QStringLiteral("loadItemInAssistantEditor"),
            [](Controller& c, QObject* sender) { c.loadItemInAssistantEditor(sender); }},
    };
    if (const auto command = commands.constFind(action); command != commands.cend())
        (*command)(*this, sender);
    else
        platform::beep();
}

bool PLMDocumentViewController::validateItemCommand(const QString& action, platform::MenuItemState& item)
{
    // The pane answers for duplicating its own selection although the window has the command of that name.
    if (action == QStringLiteral("duplicateSelectedItems")) {
        // New items go beside the selection in this pane's own content.
        const PLMBinderDocumentList selected = selectedItems();
        PLMBinderController* binder = binderController();
        if (selected.isEmpty() || !binder || binder->documentsContainTrashItems(selected))
            return false;
        return canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(true, true);
    }
    static const QSet<QString> forwardedNeedingSelection {
        QStringLiteral("openSelectionInEditor"), QStringLiteral("openSelectionInOtherEditor")};
    if (forwardedNeedingSelection.contains(action) && selectedItems().isEmpty())
        return false;
    if (const QString forwarded = plmpaneitemcommands::windowCommandFor(action); !forwarded.isEmpty()) {
        auto* window = dynamic_cast<platform::Responder*>(m_mainWindowController);
        return window && window->answersCommand(forwarded) && window->commandEnabled(forwarded, item);
    }
    const unsigned mode = editorViewMode();
    // A collection shown as a whole has no place in the binder or among the snapshots.
    // Its representative item is no binder item, so never the current one: it is the item shown.
    const PLMBinderDocumentPointer shownItem
        = currentBinderDocument() ? currentBinderDocument() : firstBinderDocument();
    const bool showsBinderItems = numberOfBinderDocuments() > 0
        && !(shownItem && shownItem->type() == PLMBinderDocument::EditorRepresentationType);
    using Controller = PLMDocumentViewController;
    using Rule = bool (*)(Controller&, unsigned mode, bool showsBinderItems);
    static const QHash<QString, Rule> rules {
        {QStringLiteral("revealInOtherEditor"),
            [](Controller& c, unsigned, bool showsBinderItems) {
                return showsBinderItems && c.canRevealInOtherEditor();
            }},
        {QStringLiteral("revealSelectionInBinder"),
            [](Controller& c, unsigned mode, bool) {
                return mode != 1 && !c.dockedQuickRefPaneHasFirstResponder() && !c.selectedItems().isEmpty();
            }},
        {QStringLiteral("revealInBinderFromContextualMenu"),
            [](Controller&, unsigned, bool showsBinderItems) { return showsBinderItems; }},
        {QStringLiteral("delete"),
            [](Controller& c, unsigned mode, bool) {
                return (mode == 2 || mode == 3) && c.mainWindowController()
                    && c.mainWindowController()->canPermanentlyDeleteItems(c.selectedItems());
            }},
        {QStringLiteral("takeSnapshotOfCurrentDocument"),
            [](Controller& c, unsigned, bool showsBinderItems) {
                return showsBinderItems && c.isTextDocumentVisible() && c.mainDocument()
                    && PLMProjectSnapshotsPort::of(c.mainDocument())
                           ->canTakeSnapshotOfBinderDocumentNow(c.inspectedBinderDocument());
            }},
        {QStringLiteral("openSelectionInCopyholder"),
            [](Controller& c, unsigned, bool) {
                // The pane docks a copyholder for it when it has none.
                const PLMBinderDocumentList selected = c.selectedItems();
                return !c.dockedQuickRefPaneHasFirstResponder() && !selected.isEmpty()
                    && !PLMBinderController::documentsContainUnmovableRootFolder(selected)
                    && selected.first()->type() != PLMBinderDocument::EditorRepresentationType;
            }},
        {QStringLiteral("openInQuickLook"),
            [](Controller& c, unsigned, bool) {
                const PLMBinderDocumentList selected = c.selectedItems();
                const PLMBinderDocumentPointer shown
                    = selected.size() == 1 ? selected.first() : c.currentBinderDocument();
                return shown && shown->type() == PLMBinderDocument::OtherType;
            }},
        {QStringLiteral("reloadFile"),
            [](Controller& c, unsigned, bool) {
                const PLMBinderDocumentPointer current = c.currentBinderDocument();
                return current ? plmpaneitemcommands::isMediaFileType(current->type())
                               : !c.mediaController()->mediaURL().isEmpty();
            }},
        {QStringLiteral("showTargetSettingsSheet"),
            [](Controller& c, unsigned mode, bool) { return mode != 1 && c.currentBinderDocument(); }},
        {QStringLiteral("openAsQuickReference"),
            [](Controller& c, unsigned mode, bool) {
                if ((mode == 2 || mode == 3) && !c.selectedItems().isEmpty())
                    return true;
                const PLMBinderDocumentPointer current = c.currentBinderDocument();
                return current && current->type() != PLMBinderDocument::EditorRepresentationType
                    && current->type() != PLMBinderDocument::CompileRepresentationType
                    && !PLMBinderDocument::isRootTypeCode(current->type());
            }},
        {QStringLiteral("openInExternalEditor"),
            [](Controller& c, unsigned, bool) {
                return c.mainWindowController()
                    && c.mainWindowController()->canOpenBinderDocumentsInExternalEditor(c.itemsForOutsideApplication());
            }},
        {QStringLiteral("chooseExternalEditor"),
            [](Controller& c, unsigned, bool) {
                const PLMBinderDocumentPointer current = c.currentBinderDocument();
                return current && plmpaneitemcommands::isMediaFileType(current->type()) && c.mainWindowController()
                    && c.mainWindowController()->canChooseExternalEditor();
            }},
    };
    if (const auto rule = rules.constFind(action); rule != rules.cend())
        return (*rule)(*this, mode, showsBinderItems);
    return true;
}
