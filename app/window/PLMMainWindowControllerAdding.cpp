// Adding new items where the user looks: the checks whether anything may be added, the placement next to or
// inside the focused list's selection (binder, corkboard, outliner, joined text, copyholder, inspector,
// collection), the default child templates of groups and the add commands.

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMArbitraryCollectionsTableController.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMCollectionSearchPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/window/PLMBinderDocumentFileReading.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QDebug>
#include <QHash>
#include <QVariantMap>
#include <functional>

PLMBinderDocumentFileReading::~PLMBinderDocumentFileReading() = default;

namespace plmwindowadding {

const QString AlwaysCreateNewItemsAsSiblings = QStringLiteral("PLMAlwaysCreateNewItemsAsSiblings");
const QString AlwaysSetTitleOfNewItems = QStringLiteral("PLMAlwaysSetTitleOfNewItems");

bool boolDefault(const QString& key)
{
    return platform::UserDefaults::standard().boolForKey(key);
}

bool isInside(const QWidget* widget, const QWidget* container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

bool isSameOrInside(const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& folder)
{
    return item && folder && (item == folder || item->isDescendantOfNode(folder));
}

// One past the item's position among the identifiers; -1 (the end) when it is not among them.
qsizetype indexAfter(const PLMBinderDocumentPointer& item, const QStringList& uuids)
{
    const qsizetype index = item ? uuids.indexOf(item->uniqueID()) : -1;
    return index < 0 ? -1 : index + 1;
}

QStringList collectionItemUUIDs(const std::shared_ptr<PLMCollection>& collection)
{
    return collection && collection->binderDocumentUUIDs() ? *collection->binderDocumentUUIDs() : QStringList();
}

} // namespace plmwindowadding

using namespace plmwindowadding;

QWidget* PLMMainWindowController::firstResponder() const
{
    return isWindowLoaded() ? window()->focusWidget() : nullptr;
}

void PLMMainWindowController::clearProjectUndoHistory()
{
    if (PLMProjectPort* document = mainDocument()) {
        if (platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager())
            undo->removeAllActions();
    }
}

// --- May items be added ----------------------------------------------------------------------------------------

bool PLMMainWindowController::canAddFilesAtCurrentSelectionForImport_withTextOnly_checkBinderOnly(
    bool forImport, bool textOnly, bool binderOnly)
{
    PLMBinderController* binder = binderController();
    if (!binder || !isWindowLoaded())
        return false;
    QWidget* focus = firstResponder();
    if (isInside(focus, m_searchResultsTable))
        return false;
    PLMBinderDocumentList selection;
    if (binderOnly) {
        if (isSearchActive())
            return false;
        selection = binderOrSearchSelection();
        if (isShowingArbitraryCollection())
            return true;
    } else {
        selection = currentSelection();
        if (currentEditor() && isInside(focus, currentEditor()->view()))
            return currentEditor()->canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(
                textOnly, false);
        if (isShowingSearchOrCollection()) {
            if (isSearchActive() || !isInside(focus, m_arbitraryCollectionTable))
                return false;
            if (!forImport)
                return true;
        }
    }
    const PLMBinderDocumentPointer trash = binder->trashFolder();
    if (selection.size() == 1 && trash && selection.first() == trash) {
        if (forImport)
            return false;
    } else if (binder->documentsContainTrashItems(selection)) {
        return false;
    }
    if (!textOnly && binder->documentsContainDraftItems(selection))
        return false;
    const PLMBinderDocumentPointer hoisted = binder->hoistedDocument();
    if (!hoisted || (!binderOnly && !isInside(focus, m_binder)))
        return true;
    if (isSameOrInside(hoisted, trash))
        return false;
    if (textOnly)
        return true;
    return !isSameOrInside(hoisted, binder->draftFolder());
}

bool PLMMainWindowController::canAddNewFilesWithTextOnly_toParent(bool textOnly, const PLMBinderDocumentPointer& parent)
{
    PLMBinderController* binder = binderController();
    if (!parent || !binder)
        return true;
    if (isSameOrInside(parent, binder->trashFolder()))
        return false;
    return textOnly || !isSameOrInside(parent, binder->draftFolder());
}

// --- Placement -------------------------------------------------------------------------------------------------

bool PLMMainWindowController::shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& target, bool isAddingDefault) const
{
    PLMBinderController* binder = binderController();
    if (!item || !target || !binder)
        return true;
    if (target == binder->trashFolder())
        return true;
    if (!item->isTextType() && target == binder->draftFolder())
        return true;
    if (target == binder->draftFolder() || target == binder->researchFolder())
        return false;
    return boolDefault(AlwaysCreateNewItemsAsSiblings) || !target->treatAsFolder()
        || (item->isFolder() && !isAddingDefault);
}

void PLMMainWindowController::addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(
    const PLMBinderDocumentPointer& item, bool decideTextMode, bool isAddingDefault)
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    if (!item || !binder || !document || !isWindowLoaded()) {
        platform::beep();
        return;
    }
    const PLMBinderDocumentList selection = currentSelection();
    PLMBinderDocumentPointer last = selection.isEmpty() ? nullptr : selection.last();
    const PLMBinderDocumentList binderSelectionBefore = binderSelection();
    PLMDocumentViewController* editor = currentEditor();
    quint64 textMode = editor ? editor->textMode() : 0;
    QWidget* focus = firstResponder();
    bool asSibling = last
        && shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
            item, last, isAddingDefault);

    PLMBinderDocumentList targets = selection;
    std::optional<PLMBinderDocumentList> plumenings;
    bool revealPlumenings = false;
    bool openInEditor = false;
    bool copyholder = false;
    std::optional<qsizetype> collectionIndex;
    bool corkboardFocus = false;

    // Adds the item to a collection at the index, puts its title into editing there and ends the command.
    const auto addToCollection = [&](const std::shared_ptr<PLMCollection>& collection, qsizetype index) {
        if (decideTextMode)
            item->setTextMode(textMode);
        if (m_collectionsController)
            m_collectionsController->addNewItem_toArbitraryCollection_atIndex(item, collection, index);
    };

    // Only a view that was made can hold the focus.
    PLMGroupViewController* corkboard = editor ? editor->corkboardControllerIfMade() : nullptr;
    PLMGroupViewController* outliner = editor ? editor->outlinerControllerIfMade() : nullptr;
    const bool inCorkboard = corkboard && editor->editorViewMode() == 2 && isInside(focus, corkboard->view());
    const bool inOutliner = outliner && editor->editorViewMode() == 3 && isInside(focus, outliner->view());

    if (!focus) {
        targets = selection;
    } else if (inCorkboard || inOutliner) {
        corkboardFocus = inCorkboard;
        // The view's own selection, even when empty: with no card or row selected the item goes to the end of
        // the group shown, whatever the binder has selected.
        targets = editor->selectedItems();
        last = targets.isEmpty() ? nullptr : targets.last();
        asSibling = last
            && shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
                item, last, isAddingDefault);
        QWidget* listView = inCorkboard ? corkboard->view() : outliner->view();
        if (last)
            textMode = last->textMode();
        const PLMBinderDocumentPointer first = editor->firstBinderDocument();
        if (first && first->isRepresentedCollectionType()) {
            if (decideTextMode)
                item->setTextMode(textMode);
            const qsizetype childIndex = last ? first->indexOfChild(last) : -1;
            listView->setFocus(Qt::OtherFocusReason);
            if (inCorkboard && corkboard->isFreeform())
                setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(item, last, first);
            addToCollection(first->representedCollection(), childIndex < 0 ? -1 : childIndex + 1);
            selectAndEditBinderDocumentInFirstResponder(item);
            clearProjectUndoHistory();
            return;
        }
        const unsigned corkboardMode = editor->corkboardMode();
        const unsigned outlinerMode = editor->outlinerMode();
        if ((inCorkboard && corkboardMode == 2) || (inOutliner && outlinerMode == 2)
            || (inOutliner && !last && outlinerMode == 1)) {
            platform::beep();
            return;
        }
        if (last) {
            // A new card always follows the last selected card.
            if (inCorkboard)
                asSibling = true;
        } else {
            const PLMBinderDocumentList groups = editor->corkboardContents();
            // Else the group whose children the view shows.
            const PLMBinderDocumentList shown = editor->binderDocuments();
            PLMBinderDocumentPointer group = inCorkboard && corkboardMode == 1 && !groups.isEmpty() ? groups.last()
                : shown.size() == 1                                                                 ? shown.first()
                                    : editor->currentBinderDocument();
            targets = group ? PLMBinderDocumentList {group} : PLMBinderDocumentList();
            asSibling = false;
        }
        listView->setFocus(Qt::OtherFocusReason);
    } else if (editor && isInside(focus, editor->view())) {
        const PLMBinderDocumentPointer quickReference = editor->dockedQuickReferenceBinderDocument();
        if (editor->dockedQuickRefPaneHasFirstResponder() && quickReference) {
            targets = {quickReference};
            asSibling = shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
                item, quickReference, isAddingDefault);
            copyholder = true;
            openInEditor = true;
        } else {
            const PLMBinderDocumentPointer current = editor->currentBinderDocument();
            if (!current) {
                platform::beep();
                return;
            }
            const PLMBinderDocumentPointer first = editor->firstBinderDocument();
            const bool showsProxy = first && first->isRepresentedCollectionType();
            const unsigned viewMode = editor->editorViewMode();
            if (showsProxy) {
                const std::shared_ptr<PLMCollection> collection = first->representedCollection();
                if (viewMode != 1 || !collection || collection->isSearchType()) {
                    platform::beep();
                    return;
                }
                const PLMBinderDocumentList joined = editor->binderDocumentsAvailableForEditPlumenings();
                addToCollection(collection, indexAfter(current, collectionItemUUIDs(collection)));
                reloadAndDisplayPlumenings_toIncludeNewBinderDocument_currentSelectedDocument_revealInSourceList(
                    joined, item, current, binderOrSearchSelection() == joined);
                clearProjectUndoHistory();
                return;
            }
            if (isShowingArbitraryCollection() && m_collectionsController) {
                // Right after the current item when the collection holds it; otherwise at its end (also when
                // only the joined text's items are in it).
                const QStringList uuids = collectionItemUUIDs(m_collectionsController->currentCollection());
                const qsizetype shownCount
                    = m_collectionsController->arbitraryCollectionController()->arrangedObjects().size();
                const qsizetype index = uuids.indexOf(current->uniqueID());
                collectionIndex = index >= 0 ? index + 1 : shownCount;
            }
            targets = {current};
            asSibling = shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
                item, current, isAddingDefault);
            if (viewMode == 1) {
                plumenings = editor->binderDocumentsAvailableForEditPlumenings();
                revealPlumenings = binderOrSearchSelection() == *plumenings;
            } else {
                openInEditor = true;
            }
        }
    } else if (m_inspector && isInside(focus, m_inspectorView) && m_inspector->binderDocument()) {
        const PLMBinderDocumentPointer inspected = m_inspector->binderDocument();
        targets = {inspected};
        asSibling = shouldAddNewBinderDocument_asSiblingOfBinderDocument_isAddingDefaultTemplateType(
            item, inspected, isAddingDefault);
        openInEditor = true;
    } else if (isShowingArbitraryCollection() && m_collectionsController) {
        const std::shared_ptr<PLMCollection> collection = m_collectionsController->currentCollection();
        if (m_arbitraryCollectionTable)
            m_arbitraryCollectionTable->setFocus(Qt::OtherFocusReason);
        addToCollection(collection, indexAfter(last, collectionItemUUIDs(collection)));
        selectAndEditBinderDocumentInFirstResponder(item);
        clearProjectUndoHistory();
        return;
    } else {
        if (!last) {
            if (const PLMBinderDocumentPointer hoisted = binder->hoistedDocument()) {
                targets = {hoisted};
                asSibling = false;
            }
        }
        // A search in the field ends, so that the new item shows in the binder.
        if (m_searchViewField && !m_searchViewField->text().isEmpty()) {
            m_searchViewField->setText(QString());
            if (m_collectionsController)
                m_collectionsController->searchResultsController().search(QString());
            selectBinderTabWithIdentifier(PLMBinderTabIdentifier);
        }
        if (m_binder)
            m_binder->setFocus(Qt::OtherFocusReason);
    }

    // Where the item goes.
    PLMBinderDocumentPointer parent;
    qsizetype index = 0;
    last = targets.isEmpty() ? nullptr : targets.last();
    if (!last) {
        index = binder->contents().size();
    } else {
        const PLMBinderDocumentPointer trash = binder->trashFolder();
        if (isSameOrInside(last, trash) && !(targets.size() == 1 && last == trash)) {
            platform::beep();
            return;
        }
        if (isSameOrInside(last, binder->draftFolder()) && item->type() != PLMBinderDocument::TextType
            && item->type() != PLMBinderDocument::FolderType) {
            parent = binder->researchFolder();
            index = parent ? parent->childCount() : binder->contents().size();
        } else {
            parent = asSibling ? last->binderParent() : last;
            const PLMBinderDocumentList siblings = parent ? parent->binderChildren() : binder->contents();
            index = asSibling ? siblings.indexOf(last) + 1 : siblings.size();
        }
        if (plumenings) {
            const PLMBinderDocumentList& joined = *plumenings;
            const qsizetype position = joined.indexOf(last);
            const PLMBinderDocumentPointer next = position >= 0 ? joined.value(position + 1) : nullptr;
            const bool intoEmptyGroupAlone
                = joined.size() == 1 && joined.first() == last && last->isFolder() && last->childCount() == 0;
            const bool intoGroupWithNextChild = last->childCount() > 0 && next && next->isDescendantOfNode(last);
            const bool intoShownEmptyGroup = last->childCount() == 0 && last->isFolder()
                && editor->editPlumeningsIsShowingContentsOfGroups()
                && editor->binderDocumentsContainBinderDocument(last);
            if (intoEmptyGroupAlone || intoGroupWithNextChild || intoShownEmptyGroup) {
                parent = last;
                index = 0;
            }
        }
    }
    if (!parent) {
        // With nothing selected, or beside a top-level item (a root, or an item another program left beside
        // the roots), a new item goes to the end of the Draft, or of Research when the Draft may not hold it:
        // the writer never adds to the top level.
        const bool draftItem
            = item->type() == PLMBinderDocument::TextType || item->type() == PLMBinderDocument::FolderType;
        parent = draftItem && binder->draftFolder() ? binder->draftFolder() : binder->researchFolder();
        index = parent ? parent->childCount() : binder->contents().size();
    }
    if (corkboardFocus && corkboard->isFreeform())
        setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(item, last, parent);
    if (decideTextMode)
        item->setTextMode(textMode);
    binder->insertBinderDocument_inParent_atIndex(item, parent, index);
    if (collectionIndex && m_collectionsController
        && *collectionIndex <= m_collectionsController->arbitraryCollectionController()->arrangedObjects().size())
        m_collectionsController->insertBinderDocument_inCurrentArbitraryCollectionAtIndex_select_edit(
            item, *collectionIndex, false, false);

    // Afterwards: the title goes into editing, or the item opens.
    if (boolDefault(AlwaysSetTitleOfNewItems))
        openInEditor = false;
    bool putBackBinderSelection = true;
    if (plumenings) {
        reloadAndDisplayPlumenings_toIncludeNewBinderDocument_currentSelectedDocument_revealInSourceList(
            *plumenings, item, last, revealPlumenings);
    } else if (openInEditor) {
        if (copyholder)
            editor->openDockedQuickReferenceBinderDocument(item);
        else
            editor->setBinderDocuments({item});
        putBackBinderSelection = false;
    } else if (copyholder) {
        editor->openDockedQuickReferenceBinderDocument(item);
        revealBinderDocumentsInBinder({item});
        const int row = m_binder ? m_binder->rowForItem(item) : -1;
        if (row >= 0) {
            m_binder->setFocus(Qt::OtherFocusReason);
            m_binder->editColumn(0, row);
        }
    } else {
        selectAndEditBinderDocumentInFirstResponder(item);
    }
    if (putBackBinderSelection && m_binder && !isInside(firstResponder(), m_binder)
        && binderSelection() != binderSelectionBefore) {
        m_editors->setRestoringSavedSelection(true);
        platform::IndexSet rows;
        for (const PLMBinderDocumentPointer& selected : binderSelectionBefore) {
            const int row = m_binder->rowForItem(selected);
            if (row >= 0)
                rows.add(row);
        }
        m_binder->selectRowIndexes(rows);
        m_editors->setRestoringSavedSelection(false);
    }
    // The insertion is the undo step: one Undo takes the new item away again.
}

void PLMMainWindowController::
    reloadAndDisplayPlumenings_toIncludeNewBinderDocument_currentSelectedDocument_revealInSourceList(
        const PLMBinderDocumentList& shown, const PLMBinderDocumentPointer& item,
        const PLMBinderDocumentPointer& current, bool reveal)
{
    PLMDocumentViewController* editor = currentEditor();
    if (!editor || !item)
        return;
    if (!item->isTextType()) {
        editor->setBinderDocuments({item});
        return;
    }
    if (editor->editPlumeningsMode() == 2) {
        PLMBinderDocumentList items = shown;
        const qsizetype position = items.indexOf(current);
        items.insert(position < 0 ? items.size() : position + 1, item);
        const bool locked = editor->lockedInPlace();
        editor->setLockedInPlace(false);
        editor->setBinderDocuments_waitUntilEditPlumeningsLoaded(items, true);
        if (reveal) {
            m_editors->setRestoringSavedSelection(true);
            if (isShowingArbitraryCollection() && m_collectionsController)
                m_collectionsController->selectBinderDocuments(items);
            else
                revealBinderDocumentsInBinder(items);
            m_editors->setRestoringSavedSelection(false);
        }
        editor->setEditorViewMode(1);
        editor->setLockedInPlace(locked);
    } else {
        editor->reloadTextForEditPlumenings();
    }
    editor->scrollEditPlumeningComponentForBinderDocumentToVisible(item);
    editor->makeCurrentViewFirstResponder();
}

void PLMMainWindowController::setCorkboardCoordinateForNewDocument_byPlacingCardNextToSelectedDocument_inParent(
    const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& selected,
    const PLMBinderDocumentPointer& parent)
{
    PLMGroupViewController* corkboard = currentEditor() ? currentEditor()->corkboardController() : nullptr;
    if (!item || !parent || !corkboard)
        return;
    const double cardWidth = corkboard->fixedSizeCardWidth();
    // Card-width units need a width; a corkboard that has none keeps no position.
    if (cardWidth <= 0)
        return;
    const QRectF visible = corkboard->visibleRect().adjusted(30, 30, -30, -30);
    QPointF point = visible.topLeft();
    const std::optional<QPointF> selectedPlace
        = selected ? parent->storedCorkboardCoordinateForChildBinderDocument(*selected) : std::nullopt;
    if (selectedPlace) {
        point = *selectedPlace * cardWidth;
        if (corkboard->cardsUseRightToLeftDirection())
            point.rx() -= 2 * cardWidth + 20;
        else
            point.rx() += cardWidth + 20;
    }
    parent->setCorkboardCoordinate_forChildBinderDocument(point / cardWidth, *item);
}

// --- Templates -------------------------------------------------------------------------------------------------

PLMBinderDocumentPointer PLMMainWindowController::defaultTemplateBinderDocumentForCurrentSelection()
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    if (!binder || !document || !isWindowLoaded())
        return nullptr;
    PLMBinderDocumentList selection = currentSelectionIncludingCurrentEditorDocumentAndCopyholder(false);
    bool asSiblings = boolDefault(AlwaysCreateNewItemsAsSiblings);
    bool whole = true;
    PLMDocumentViewController* editor = currentEditor();
    QWidget* focus = firstResponder();
    // Only a view that was made can hold the focus.
    PLMGroupViewController* corkboard = editor ? editor->corkboardControllerIfMade() : nullptr;
    PLMGroupViewController* outliner = editor ? editor->outlinerControllerIfMade() : nullptr;
    const bool inCorkboard = corkboard && isInside(focus, corkboard->view());
    const bool inOutliner = outliner && isInside(focus, outliner->view());
    if ((inCorkboard || inOutliner) && selection.isEmpty()) {
        const PLMBinderDocumentList groups = editor->corkboardContents();
        if (inCorkboard && editor->corkboardMode() == 1 && !groups.isEmpty())
            selection = {groups.last()};
        else if (const PLMBinderDocumentPointer current = editor->currentBinderDocument())
            selection = {current};
        whole = false;
        asSiblings = false;
    }
    PLMBinderDocumentPointer holder = selection.isEmpty() ? nullptr : selection.last();
    if (!holder)
        return nullptr;
    if ((whole && holder->isLeaf()
            && (holder->childCount() == 0 || !boolDefault(PLMTreatDocumentsWithChildrenAsGroups)))
        || asSiblings)
        holder = holder->binderParent();
    if (m_collectionsController
        && ((holder && holder->isRepresentedCollectionType()) || isInside(focus, m_arbitraryCollectionTable))) {
        const auto collection = holder && holder->isRepresentedCollectionType()
            ? holder->representedCollection()
            : m_collectionsController->currentCollection();
        holder = m_collectionsController->defaultNewItemFolderForCollection(collection);
    }
    QString uuid;
    for (PLMBinderDocumentPointer walker = holder; walker && uuid.isEmpty(); walker = walker->binderParent())
        uuid = walker->defaultChildTemplateUUID();
    if (uuid.isEmpty())
        return nullptr;
    const PLMBinderDocumentPointer templateItem = binder->binderDocumentForUniqueID(uuid);
    const PLMBinderDocumentPointer templates = PLMBinderMetadataPort::of(document)->templateBinderDocumentsFolder();
    if (!templateItem || !templates || !templateItem->isDescendantOfNode(templates))
        return nullptr;
    const bool textOnly = templateItem->isTextType() && !templateItem->hasNonTextDescendants();
    if (!canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(textOnly, false))
        return nullptr;
    return templateItem;
}

PLMBinderDocumentPointer PLMMainWindowController::defaultItemForAddingIsTemplate(bool* isTemplate)
{
    if (isTemplate)
        *isTemplate = false;
    PLMBinderController* binder = binderController();
    if (!binder)
        return nullptr;
    if (const PLMBinderDocumentPointer templateItem = defaultTemplateBinderDocumentForCurrentSelection()) {
        const PLMBinderDocumentList copies
            = uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
                {templateItem}, true, false, true);
        if (!copies.isEmpty()) {
            if (isTemplate)
                *isTemplate = true;
            return copies.first();
        }
    }
    return binder->preparedNewTextDocument();
}

PLMBinderDocumentPointer PLMMainWindowController::copiedTemplateBinderDocumentFromTemplateBinderDocument(
    const PLMBinderDocumentPointer& templateItem)
{
    if (!templateItem) {
        platform::beep();
        qWarning("*** Error in -addNewItemFromTemplate: binder document to copy was nil.");
        return nullptr;
    }
    const bool textOnly = templateItem->isTextType() && !templateItem->hasNonTextDescendants();
    if (!canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(textOnly, false)) {
        platform::beep();
        return nullptr;
    }
    const PLMBinderDocumentList copies = uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        {templateItem}, true, false, true);
    if (copies.isEmpty()) {
        platform::beep();
        qWarning("*** Error in -addNewItemFromTemplate: document copy was unsuccessful.");
        return nullptr;
    }
    return copies.first();
}

PLMBinderDocumentPointer PLMMainWindowController::binderDocumentFromFile_error(
    const QString& path, platform::Error* error)
{
    if (m_fileReader)
        return m_fileReader->binderDocumentFromFile_error(path, error);
    return PLMEditorPaneWindowPort::binderDocumentFromFile_error(path, error);
}

PLMBinderDocumentPointer PLMMainWindowController::externalTemplateBinderDocumentFromExternalTemplateFile_error(
    const QString& path, platform::Error* error)
{
    if (path.isEmpty()) {
        platform::beep();
        qWarning("*** Error in -addNewItemFromExternalTemplate: binder document to copy was nil.");
        return nullptr;
    }
    return binderDocumentFromFile_error(path, error);
}

bool PLMMainWindowController::canChangeDefaultChildTemplateForCurrentSelectionWithNewTemplateUUID(const QString& uuid)
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentList selection = currentSelection();
    if (!binder || selection.isEmpty() || binder->documentsContainTrashItems(selection))
        return false;
    if (!uuid.isEmpty() && binder->documentsContainDraftItems(selection)) {
        const PLMBinderDocumentPointer templateItem = binder->binderDocumentForUniqueID(uuid);
        if (templateItem && !templateItem->isTextType())
            return false;
    }
    return std::none_of(selection.cbegin(), selection.cend(),
        [](const PLMBinderDocumentPointer& item) { return item->isLeaf() && item->childCount() == 0; });
}

void PLMMainWindowController::changeDefaultChildTemplateForGroup(QObject* sender)
{
    const PLMBinderDocumentList selection = currentSelection();
    PLMProjectPort* document = mainDocument();
    if (selection.isEmpty() || !document) {
        platform::beep();
        return;
    }
    const QString uuid = PLMProjectMenusPort::binderDocumentUniqueIDForSender(sender);
    for (const PLMBinderDocumentPointer& item : selection) {
        if (item->isFolder() || item->childCount() > 0)
            item->setDefaultChildTemplateUUID(uuid);
    }
    PLMProjectDocumentPort::of(document)->platformDocument().updateChangeCount(platform::DocumentChangeType::Done);
}

// --- The add commands ------------------------------------------------------------------------------------------

void PLMMainWindowController::addNewTextItemWithLabel(const std::optional<qint64>& label)
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    const PLMBinderDocumentPointer item = binder->preparedNewTextDocument();
    if (label)
        item->setLabel(*label);
    addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(item, true, false);
}

void PLMMainWindowController::addNewGroupItemWithLabel(const std::optional<qint64>& label)
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return;
    const PLMBinderDocumentPointer item = binder->preparedNewGroupDocument();
    if (label)
        item->setLabel(*label);
    addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(item, false, false);
}

void PLMMainWindowController::addNewDefaultItemWithLabel(const std::optional<qint64>& label)
{
    bool isTemplate = false;
    const PLMBinderDocumentPointer item = defaultItemForAddingIsTemplate(&isTemplate);
    if (!item)
        return;
    if (label)
        item->setLabel(*label);
    addNewItemAtSelection_decideTextMode_isAddingDefaultSubdocumentType(item, !isTemplate, isTemplate);
}

void PLMMainWindowController::addNewItemFromTemplate(QObject* sender)
{
    PLMProjectPort* document = mainDocument();
    addNewItemFromTemplateBinderDocument(
        document ? PLMProjectMenusPort::of(document)->binderDocumentForSender(sender) : nullptr);
}

void PLMMainWindowController::addNewItemFromTemplateBinderDocument_label(
    const PLMBinderDocumentPointer& templateItem, const std::optional<qint64>& label)
{
    const PLMBinderDocumentPointer item = copiedTemplateBinderDocumentFromTemplateBinderDocument(templateItem);
    if (!item)
        return;
    if (label)
        item->setLabel(*label);
    addNewItemAtSelection(item);
}

void PLMMainWindowController::addNewItemFromExternalTemplate(QObject* sender)
{
    const QVariantMap represented = platform::senderRepresentedObject(sender).toMap();
    addNewItemFromExternalTemplateFile(represented.value(QStringLiteral("File")).toString());
}

void PLMMainWindowController::addNewItemFromExternalTemplateFile_label(
    const QString& path, const std::optional<qint64>& label)
{
    platform::Error error;
    const PLMBinderDocumentPointer item = externalTemplateBinderDocumentFromExternalTemplateFile_error(path, &error);
    if (!item) {
        if (!path.isEmpty())
            if (PLMProjectPort* document = mainDocument())
                PLMProjectDocumentPort::of(document)->platformDocument().presentError(error);
        return;
    }
    if (label)
        item->setLabel(*label);
    addNewItemAtSelection(item);
}

void PLMMainWindowController::addNewItemWithAction_sender_label(
    const QString& action, QObject* sender, const std::optional<qint64>& label)
{
    using Label = std::optional<qint64>;
    using Window = PLMMainWindowController;
    static const QHash<QString, std::function<void(Window&, QObject*, const Label&)>> adders {
        {QStringLiteral("addNewTextItem"), [](Window& w, QObject*, const Label& l) { w.addNewTextItemWithLabel(l); }},
        {QStringLiteral("addNewGroupItem"), [](Window& w, QObject*, const Label& l) { w.addNewGroupItemWithLabel(l); }},
        {QStringLiteral("addNewDefaultItem"),
            [](Window& w, QObject*, const Label& l) { w.addNewDefaultItemWithLabel(l); }},
        {QStringLiteral("addNewItemFromTemplate"),
            [](Window& w, QObject* s, const Label& l) {
                PLMProjectPort* document = w.mainDocument();
                w.addNewItemFromTemplateBinderDocument_label(
                    document ? PLMProjectMenusPort::of(document)->binderDocumentForSender(s) : nullptr, l);
            }},
        {QStringLiteral("addNewItemFromExternalTemplate"),
            [](Window& w, QObject* s, const Label& l) {
                w.addNewItemFromExternalTemplateFile_label(
                    platform::senderRepresentedObject(s).toMap().value(QStringLiteral("File")).toString(), l);
            }},
    };
    if (const auto adder = adders.constFind(action); adder != adders.cend())
        (*adder)(*this, sender, label);
}

// --- Commands ------------------------------------------------------------------------------------------------------

namespace plmwindowadding {

const QStringList& addingCommands()
{
    static const QStringList commands {QStringLiteral("addNewTextItem"), QStringLiteral("addNewGroupItem"),
        QStringLiteral("addNewDefaultItem"), QStringLiteral("addNewItemFromTemplate"),
        QStringLiteral("addNewItemFromExternalTemplate"), QStringLiteral("changeDefaultChildTemplateForGroup"),
        QStringLiteral("toggleBinder"), QStringLiteral("toggleInspector"), QStringLiteral("toggleCollections"),
        QStringLiteral("zoomToFitScreen"), QStringLiteral("playOrPauseMedia"), QStringLiteral("stepMediaBackward"),
        QStringLiteral("stepMediaForward"), QStringLiteral("toggleBacktrack"), QStringLiteral("revealInBinder"),
        QStringLiteral("revealDraftFolder"), QStringLiteral("revealSearchOrCollectionSelectionInBinder"),
        QStringLiteral("renameSelectedItem"), QStringLiteral("selectSubgroups"), QStringLiteral("expandAll"),
        QStringLiteral("collapseAll"), QStringLiteral("collapseToCurrentLevel"), QStringLiteral("nextContainer"),
        QStringLiteral("previousContainer")};
    return commands;
}

bool isTextTemplate(const PLMBinderDocumentPointer& templateItem)
{
    return templateItem && templateItem->isTextType() && !templateItem->hasNonTextDescendants();
}

} // namespace plmwindowadding

bool PLMMainWindowController::handlesAddingAction(const QString& action)
{
    return addingCommands().contains(action);
}

bool PLMMainWindowController::performAddingAction(const QString& action, QObject* sender)
{
    if (!addingCommands().contains(action))
        return false;
    static const QHash<QString, std::function<void(PLMMainWindowController&, QObject*)>> commands {
        {QStringLiteral("addNewTextItem"), [](PLMMainWindowController& w, QObject*) { w.addNewTextItem(); }},
        {QStringLiteral("addNewGroupItem"), [](PLMMainWindowController& w, QObject*) { w.addNewGroupItem(); }},
        {QStringLiteral("addNewDefaultItem"), [](PLMMainWindowController& w, QObject*) { w.addNewDefaultItem(); }},
        {QStringLiteral("addNewItemFromTemplate"),
            [](PLMMainWindowController& w, QObject* s) { w.addNewItemFromTemplate(s); }},
        {QStringLiteral("addNewItemFromExternalTemplate"),
            [](PLMMainWindowController& w, QObject* s) { w.addNewItemFromExternalTemplate(s); }},
        {QStringLiteral("changeDefaultChildTemplateForGroup"),
            [](PLMMainWindowController& w, QObject* s) { w.changeDefaultChildTemplateForGroup(s); }},
        {QStringLiteral("toggleBinder"), [](PLMMainWindowController& w, QObject* s) { w.toggleBinder(s); }},
        {QStringLiteral("toggleInspector"), [](PLMMainWindowController& w, QObject* s) { w.toggleInspector(s); }},
        {QStringLiteral("toggleCollections"), [](PLMMainWindowController& w, QObject*) { w.toggleCollections(); }},
        {QStringLiteral("zoomToFitScreen"), [](PLMMainWindowController& w, QObject*) { w.zoomToFitScreen(); }},
        {QStringLiteral("playOrPauseMedia"), [](PLMMainWindowController& w, QObject*) { w.playOrPauseMedia(); }},
        {QStringLiteral("stepMediaBackward"), [](PLMMainWindowController& w, QObject*) { w.stepMediaBackward(); }},
        {QStringLiteral("stepMediaForward"), [](PLMMainWindowController& w, QObject*) { w.stepMediaForward(); }},
        {QStringLiteral("toggleBacktrack"), [](PLMMainWindowController& w, QObject*) { w.toggleBacktrack(); }},
        {QStringLiteral("revealInBinder"), [](PLMMainWindowController& w, QObject*) { w.revealInBinder(); }},
        {QStringLiteral("revealDraftFolder"), [](PLMMainWindowController& w, QObject*) { w.revealDraftFolder(); }},
        {QStringLiteral("revealSearchOrCollectionSelectionInBinder"),
            [](PLMMainWindowController& w, QObject*) { w.revealSearchOrCollectionSelectionInBinder(); }},
        {QStringLiteral("renameSelectedItem"), [](PLMMainWindowController& w, QObject*) { w.renameSelectedItem(); }},
        {QStringLiteral("selectSubgroups"), [](PLMMainWindowController& w, QObject*) { w.selectSubgroups(); }},
        {QStringLiteral("expandAll"), [](PLMMainWindowController& w, QObject* s) { w.expandAll(s); }},
        {QStringLiteral("collapseAll"), [](PLMMainWindowController& w, QObject* s) { w.collapseAll(s); }},
        {QStringLiteral("collapseToCurrentLevel"),
            [](PLMMainWindowController& w, QObject* s) { w.collapseToCurrentLevel(s); }},
        {QStringLiteral("nextContainer"), [](PLMMainWindowController& w, QObject*) { w.nextContainer(); }},
        {QStringLiteral("previousContainer"), [](PLMMainWindowController& w, QObject*) { w.previousContainer(); }},
    };
    commands.value(action)(*this, sender);
    return true;
}

std::optional<bool> PLMMainWindowController::validateAddingAction(const QString& action, platform::MenuItemState& item)
{
    if (!addingCommands().contains(action))
        return std::nullopt;
    if (!isWindowLoaded())
        return false;
    using Window = PLMMainWindowController;
    using Validator = std::function<bool(Window&, platform::MenuItemState&)>;
    const Validator addsItem = [](Window& w, platform::MenuItemState&) {
        return w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(true, false);
    };
    const Validator hasMediaPlayer
        = [](Window& w, platform::MenuItemState&) { return w.activeMediaPlayerDocumentViewController() != nullptr; };
    static const QHash<QString, Validator> validators {
        {QStringLiteral("addNewTextItem"), addsItem},
        {QStringLiteral("addNewGroupItem"), addsItem},
        {QStringLiteral("addNewDefaultItem"), addsItem},
        {QStringLiteral("addNewItemFromTemplate"),
            [](Window& w, platform::MenuItemState& item) {
                PLMProjectPort* document = w.mainDocument();
                const PLMBinderDocumentPointer templateItem = document
                    ? PLMProjectMenusPort::of(document)->binderDocumentForRepresentedObject(item.representedObject)
                    : nullptr;
                return templateItem
                    && w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(
                        isTextTemplate(templateItem), false);
            }},
        {QStringLiteral("addNewItemFromExternalTemplate"),
            [](Window& w, platform::MenuItemState& item) {
                return w.canReadOutsideFiles()
                    && w.canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(
                        item.representedObject.toMap().value(QStringLiteral("isText")).toBool(), false);
            }},
        {QStringLiteral("changeDefaultChildTemplateForGroup"),
            [](Window& w, platform::MenuItemState& item) {
                return w.canChangeDefaultChildTemplateForCurrentSelectionWithNewTemplateUUID(
                    PLMProjectMenusPort::binderDocumentUniqueIDForRepresentedObject(item.representedObject));
            }},
        {QStringLiteral("toggleBinder"),
            [](Window& w, platform::MenuItemState& item) {
                item.title = platform::localized(w.isBinderVisible() ? "Hide Binder" : "Show Binder");
                return true;
            }},
        {QStringLiteral("toggleInspector"),
            [](Window& w, platform::MenuItemState& item) {
                item.title = platform::localized(w.isInspectorVisible() ? "Hide Inspector" : "Show Inspector");
                return true;
            }},
        {QStringLiteral("toggleCollections"),
            [](Window& w, platform::MenuItemState& item) {
                const bool collapsed
                    = !w.m_collectionsController || w.m_collectionsController->isTabListViewCollapsed();
                item.title = platform::localized(collapsed ? "Show Collections" : "Hide Collections");
                return w.m_collectionsController != nullptr;
            }},
        {QStringLiteral("playOrPauseMedia"), hasMediaPlayer},
        {QStringLiteral("stepMediaBackward"), hasMediaPlayer},
        {QStringLiteral("stepMediaForward"), hasMediaPlayer},
        {QStringLiteral("toggleBacktrack"), hasMediaPlayer},
        {QStringLiteral("revealInBinder"),
            [](Window& w, platform::MenuItemState&) { return !w.currentRevealableDocuments().isEmpty(); }},
        {QStringLiteral("revealSearchOrCollectionSelectionInBinder"),
            [](Window& w, platform::MenuItemState&) {
                return w.isShowingSearchOrCollection() && !w.binderOrSearchSelection().isEmpty();
            }},
        {QStringLiteral("renameSelectedItem"),
            [](Window& w, platform::MenuItemState&) { return !w.binderOrSearchSelection().isEmpty(); }},
        {QStringLiteral("nextContainer"), [](Window& w, platform::MenuItemState&) { return w.canGoToNextContainer(); }},
        {QStringLiteral("previousContainer"),
            [](Window& w, platform::MenuItemState&) { return w.canGoToPreviousContainer(); }},
    };
    const auto validator = validators.constFind(action);
    return validator == validators.cend() || (*validator)(*this, item);
}
