// Adding items from an editor pane: its add actions and the corkboard's and outliner's context-menu ones, the
// three corkboard arrangements that place a new card at the context menu's point, and whether anything may be
// added to what the pane shows.

#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include "platform/appkit/Document.h"
#include <QDateTime>
#include <QVariantMap>
#include <QWidget>

namespace plmpaneadding {

// These values tell the corkboard insert what to create. The first two stand alone for a blank
// text and a blank group, the prefix is followed by a file path, and a string matching none of
// them is taken as the unique ID of a binder item to copy.
const QString NewTextIdentifier = QStringLiteral("NEW_TEXT_UUID");
const QString NewGroupIdentifier = QStringLiteral("NEW_GROUP_UUID");
const QString ExternalTemplatePrefix = QStringLiteral("NEW_FROM_EXTERNAL_TEMPLATE::");

} // namespace plmpaneadding

using namespace plmpaneadding;

// Zero is also the answer when there is no writing editor, so a caller cannot tell the two cases
// apart by the value.
quint64 PLMDocumentViewController::textMode() const
{
    const PLMTextEditorController* editor = writingTextEditor();
    return editor ? editor->textMode() : 0;
}

// The footer itself and any widget nested in it count. A null sender or one that is not a widget
// fails the cast and gives false.
bool PLMDocumentViewController::didSendActionFromFooterBarButton(const QObject* sender) const
{
    const auto* widget = qobject_cast<const QWidget*>(sender);
    return widget && m_footerView && (widget == m_footerView || m_footerView->isAncestorOf(widget));
}

// Settles where keyboard focus goes and which label is handed over, then leaves the creation to
// the window controller. Focus moves before that call in each branch that moves it.
void PLMDocumentViewController::performAddAction(AddedItem added, QObject* sender)
{
    if (!m_mainWindowController)
        return;
    // A docked quick reference pane holding the focus takes the add for itself. A click on this
    // pane's own footer is the exception: it means this pane, wherever the focus is.
    if (dockedQuickRefPaneHasFirstResponder() && !didSendActionFromFooterBarButton(sender)) {
        if (JXBaseTextView* view = dockedQuickRefTextView())
            view->setFocus(Qt::OtherFocusReason);
        m_mainWindowController->addNewItemOfKind_sender_label(added, sender, std::nullopt);
        return;
    }
    const unsigned mode = editorViewMode();
    const PLMBinderDocumentList selected = selectedItems();
    // In the thread arrangement the last selected card lends its label to the new item: with cards
    // A and B selected in that order, B's label is passed. The other routes pass no label.
    if (mode == 2 && corkboard() && corkboard()->arrangement() == 2 && !selected.isEmpty()) {
        corkboard()->view()->setFocus(Qt::OtherFocusReason);
        m_mainWindowController->addNewItemOfKind_sender_label(added, sender, selected.last()->label());
        return;
    }
    if (mode == 3 && outliner())
        outliner()->view()->setFocus(Qt::OtherFocusReason);
    else if (mode == 2 && corkboard())
        corkboard()->view()->setFocus(Qt::OtherFocusReason);
    m_mainWindowController->addNewItemOfKind_sender_label(added, sender, std::nullopt);
}

// Works in three stages: refuse with a beep if nothing may be added here, try to place a card at
// the menu's point, then fall back to the ordinary add.
void PLMDocumentViewController::performAddFromMenuAction(AddedItem added, QObject* sender)
{
    if (!m_mainDocument || !m_mainWindowController)
        return;
    const bool fromTemplate = added == AddedItem::Template;
    const bool fromFile = added == AddedItem::OutsideTemplate;
    const PLMBinderDocumentPointer templateItem
        = fromTemplate ? PLMProjectMenusPort::of(m_mainDocument)->binderDocumentForSender(sender) : nullptr;
    const QVariantMap represented = platform::senderRepresentedObject(sender).toMap();
    // Blank texts and groups count as text only. A template does so only if it and all its
    // descendants are text, because one other item among them is enough to bar the whole copy from
    // the draft. A missing template gives false.
    bool textOnly = true;
    if (fromTemplate)
        textOnly = templateItem && templateItem->isTextType() && !templateItem->hasNonTextDescendants();
    else if (fromFile)
        textOnly = represented.value(QStringLiteral("isText")).toBool();
    // The missing template must be refused here, since its unique ID is read below without another
    // check.
    if (!canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(textOnly, true)
        || (fromTemplate && !templateItem)) {
        platform::beep();
        return;
    }
    QString identifier = NewTextIdentifier;
    if (added == AddedItem::Group)
        identifier = NewGroupIdentifier;
    else if (fromTemplate)
        identifier = templateItem->uniqueID();
    else if (fromFile)
        identifier = ExternalTemplatePrefix + represented.value(QStringLiteral("File")).toString();
    // A false result covers both "does not apply" and "failed", and the error separates them. A
    // filled error is presented and ends the command; an empty one lets the ordinary add go ahead.
    platform::Error error;
    if (addNewItemFromMenuToSpecialCorkboardModeIfApplicableWithUniqueID_error(identifier, &error))
        return;
    if (error != platform::Error()) {
        PLMProjectDocumentPort::of(m_mainDocument)->platformDocument().presentError(error);
        return;
    }
    // Blank items share the path of the plain add action, with its quick reference and thread
    // label handling. Templates go straight to focusing the group view and adding.
    if (!fromTemplate && !fromFile) {
        performAddAction(added, sender);
        return;
    }
    const unsigned mode = editorViewMode();
    if (mode == 3 && outliner())
        outliner()->view()->setFocus(Qt::OtherFocusReason);
    else if (mode == 2 && corkboard())
        corkboard()->view()->setFocus(Qt::OtherFocusReason);
    m_mainWindowController->addNewItemOfKind_sender_label(added, sender, std::nullopt);
}

// Returns true only once an item has been inserted. It applies to a corkboard showing several
// groups, to arrangement 1 and to the thread arrangement, arrangement 2.
bool PLMDocumentViewController::addNewItemFromMenuToSpecialCorkboardModeIfApplicableWithUniqueID_error(
    const QString& identifier, platform::Error* error)
{
    // Cleared first, because the caller reads an empty error after false as leave to add in the
    // ordinary way.
    platform::setError(error, platform::Error());
    PLMBinderTree* binder = m_mainWindowController ? m_mainWindowController->binderController() : nullptr;
    // Only a shown corkboard takes the new item (made by now, since it shows).
    if (!binder || !m_mainDocument || editorViewMode() != 2 || !corkboard())
        return false;
    const unsigned corkboardMode = m_corkboard->mode();
    const unsigned arrangement = m_corkboard->arrangement();
    const bool severalGroups = corkboardMode == 1;
    const bool threads = arrangement == 2;
    if (!severalGroups && arrangement != 1 && !threads)
        return false;
    const bool hasSelection = !selectedItems().isEmpty();
    // A selection outranks the clicked point here. With one card selected among threads, this
    // returns false and a blank item goes on to the plain add action, which can pass that card's
    // label. Arrangement 1 in a single group uses the point even with a selection.
    if ((severalGroups || threads) && hasSelection)
        return false;
    const QPointF point = m_corkboard->contextualMenuPosition();
    // The fixed identifiers and the prefix are tested before the unique ID, which is the
    // catch-all. Only the file route is given the error to fill. Any route may yield null, so each
    // use checks the result before inserting.
    const auto makeItem = [&]() -> PLMBinderDocumentPointer {
        if (identifier == NewTextIdentifier)
            return binder->preparedNewTextDocument();
        if (identifier == NewGroupIdentifier)
            return binder->preparedNewGroupDocument();
        if (identifier.startsWith(ExternalTemplatePrefix))
            return m_mainWindowController->binderDocumentFromFile_error(
                identifier.mid(ExternalTemplatePrefix.size()), error);
        return preparedNewBinderDocumentFromTemplateDocumentWithUniqueID(identifier);
    };
    platform::UndoManager* undo = PLMProjectUndoPort::of(m_mainDocument)->undoManager();
    // A new item of the binder is taken away by one Undo; one filed in a collection cannot be.
    bool intoCollection = false;
    // Must run after the insert below, which sets the flag read here. Clearing the undo stack
    // drops all earlier actions too, not just this one. An item with no row on the corkboard is
    // left unselected.
    const auto finish = [&](const PLMBinderDocumentPointer& item) {
        if (undo && intoCollection)
            undo->removeAllActions();
        const qsizetype card = m_corkboard->rowForItem(item);
        if (card >= 0) {
            m_corkboard->selectRows({card});
            m_corkboard->startEditingRow(card, true);
        }
    };
    // Adds to the collection the parent stands for, else into the parent.
    const auto insert
        = [&](const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& parent, qsizetype index) {
              // Without a parent, or without a collections controller, the item goes to the binder
              // and undo is left alone.
              PLMCollectionsPort* collections = m_mainWindowController->collectionsController();
              intoCollection = parent && parent->isRepresentedCollectionType() && collections;
              if (intoCollection)
                  collections->addNewItem_toArbitraryCollection_atIndex(item, parent->representedCollection(), index);
              else
                  binder->insertBinderDocument_inParent_atIndex(item, parent, index);
          };

    if (severalGroups) {
        // Stays -1 outside the thread arrangement, so the new item keeps the label it was made
        // with.
        const qsizetype thread = threads ? m_corkboard->threadAtPoint(point) : -1;
        const PLMBinderDocumentPointer item = makeItem();
        if (!item)
            return false;
        // Thread numbers double as label indexes: a click on thread 2 gives the label at index 2.
        // It is set before the insert, so the item enters the binder already labelled.
        if (thread >= 0)
            item->setLabel(
                PLMProjectMetadataModelsPort::of(m_mainDocument)->labelAndStatusModel().labelTagForIndex(thread));
        const qsizetype section = m_corkboard->indexOfSectionForContextualMenu();
        // An index outside the list, such as -1, yields a null parent instead of failing.
        const PLMBinderDocumentPointer parent = m_corkboard->contents().value(section);
        if (!parent)
            return false;
        // The end of the group is the default, kept when the click gives no card index.
        qsizetype position = parent->childCount();
        if (threads) {
            const qsizetype cardIndex = m_corkboard->indexForNewCardOnThreadForClickAtPoint(point);
            if (cardIndex >= 0) {
                qsizetype offset = 0;
                const qsizetype cardSection = m_corkboard->sectionIndexForCardIndex_cardOffset(cardIndex, &offset);
                // The card index runs across all groups, so the offset is taken off to get a place
                // within one. Card index 7 with offset 5 gives position 2.
                position = cardIndex - offset;
                // Position 0 in a later group means the click fell after the last card of its own
                // group. With card index 5, offset 5, card section 1 and clicked section 0, the
                // result is 0, which is replaced by the clicked group's child count.
                if (position == 0 && section < cardSection)
                    position = parent->childCount();
            }
        }
        // Inserts in the binder directly, so the collection handling and the clearing of undo play
        // no part for several groups.
        binder->insertBinderDocument_inParent_atIndex(item, parent, position);
        m_mainWindowController->selectAndEditBinderDocumentInFirstResponder(item);
        return true;
    }
    const PLMBinderDocumentPointer parent = firstBinderDocument();
    if (threads) {
        // A click outside every thread gives up before anything is created or focus is moved.
        const qsizetype thread = m_corkboard->threadAtPoint(point);
        if (thread < 0)
            return false;
        m_corkboard->view()->setFocus(Qt::OtherFocusReason);
        const PLMBinderDocumentPointer item = makeItem();
        if (!item)
            return false;
        item->setLabel(
            PLMProjectMetadataModelsPort::of(m_mainDocument)->labelAndStatusModel().labelTagForIndex(thread));
        const qsizetype cardIndex = m_corkboard->indexForNewCardOnThreadForClickAtPoint(point);
        // Without a card index the item goes last: a parent with 4 children gives 4, and no parent
        // gives -1.
        insert(item, parent, cardIndex >= 0 ? cardIndex : (parent ? parent->childCount() : -1));
        finish(item);
        return true;
    }
    const PLMBinderDocumentPointer item = makeItem();
    if (!item)
        return false;
    // The position is stored in card widths, not view units, so it does not depend on the card
    // size in use. A point of (300, 150) with a width of 200 is stored as (1.5, 0.75). A width of
    // zero would make the division meaningless, so no position is stored then.
    const double cardWidth = m_corkboard->fixedSizeCardWidth();
    if (parent && cardWidth > 0)
        parent->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
            point / cardWidth, QDateTime::currentDateTimeUtc(), *item);
    insert(item, parent, -1);
    finish(item);
    return true;
}

// Gives back a copy that has yet to be inserted, or null after a beep and a logged warning.
PLMBinderDocumentPointer PLMDocumentViewController::preparedNewBinderDocumentFromTemplateDocumentWithUniqueID(
    const QString& uuid)
{
    PLMBinderTree* binder = m_mainWindowController ? m_mainWindowController->binderController() : nullptr;
    const PLMBinderDocumentPointer templateItem = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    if (!templateItem) {
        platform::beep();
        qWarning("*** Error in -preparedNewBinderDocumentFromTemplateDocumentWithUniqueID: binder document to copy was "
                 "nil.");
        return nullptr;
    }
    // Children are copied, snapshots are not, and file dates are renewed. One item is passed in,
    // so the first copy is the one wanted.
    const PLMBinderDocumentList copies
        = m_mainWindowController->uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
            {templateItem}, true, false, true);
    if (copies.isEmpty()) {
        platform::beep();
        qWarning(
            "*** Error in -preparedNewBinderDocumentFromTemplateDocumentWithUniqueID: document copy was unsuccessful.");
        return nullptr;
    }
    return copies.first();
}

// Items in the trash bar any addition, while items in the draft bar only one that is not text
// only. The second flag further limits the answer to the corkboard and outliner, modes 2 and 3.
bool PLMDocumentViewController::canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(
    bool textOnly, bool corkboardAndOutlinerOnly) const
{
    PLMBinderTree* binder = m_mainWindowController ? m_mainWindowController->binderController() : nullptr;
    if (!binder || m_editorContentType == 0)
        return false;
    const unsigned mode = editorViewMode();
    const PLMBinderDocumentPointer first = firstBinderDocument();
    // A collection is settled here, without the trash, draft and filter checks below: it accepts
    // items unless it is a search or the mode is 0.
    if (first && first->isRepresentedCollectionType()) {
        const std::shared_ptr<PLMCollection> collection = first->representedCollection();
        return collection && !collection->isSearchType() && mode != 0;
    }
    const bool groupView = mode == 2 || mode == 3;
    if ((corkboardAndOutlinerOnly && !groupView) || (groupView && hasActiveFilter()))
        return false;
    PLMBinderDocumentList selection = groupView ? selectedItems() : PLMBinderDocumentList();
    if (m_editorContentType == 5 && mode != 1) {
        if (mode == 3) {
            // The last selected item must lie below the listed top level. If the outliner's
            // contents are A and B, selecting A is refused, while selecting a child of A goes on
            // to the draft and trash checks.
            if (outlinerMode() != 1 || selection.isEmpty() || outlinerContents().contains(selection.last()))
                return false;
        } else if (mode == 2) {
            if (corkboardMode() != 1)
                return false;
            // With nothing selected the last shown group is judged instead: for groups A and B,
            // that is B.
            if (selection.isEmpty() && !corkboardContents().isEmpty())
                selection = {corkboardContents().last()};
        } else {
            return false;
        }
        if (!textOnly && binder->documentsContainDraftItems(selection))
            return false;
        return !binder->documentsContainTrashItems(selection);
    }
    // With no selection to judge, the current document stands in for it, and having none refuses
    // the addition.
    if (selection.isEmpty() || m_editorContentType == 5) {
        const PLMBinderDocumentPointer current = currentBinderDocument();
        if (!current)
            return false;
        selection = {current};
    }
    if (binder->documentsContainTrashItems(selection) || (!textOnly && binder->documentsContainDraftItems(selection)))
        return false;
    if (!corkboardAndOutlinerOnly)
        return true;
    // The documents on show are checked as well as the selection, so a selected item that passes
    // does not help if what the pane shows lies in the trash.
    const PLMBinderDocumentList shown = binderDocuments();
    if (binder->documentsContainTrashItems(shown))
        return false;
    return textOnly || !binder->documentsContainDraftItems(shown);
}

// --- Whether an add command may add now

bool PLMDocumentViewController::canAddItem(AddedItem added, bool fromMenu, const platform::MenuItemState& item) const
{
    // Repeats the text-only test of the menu action, but reads the template from the menu item's
    // represented object because there is no sender yet.
    bool textOnly = true;
    if (added == AddedItem::Template && m_mainDocument) {
        const PLMBinderDocumentPointer templateItem
            = PLMProjectMenusPort::of(m_mainDocument)->binderDocumentForRepresentedObject(item.representedObject);
        textOnly = templateItem && templateItem->isTextType() && !templateItem->hasNonTextDescendants();
    } else if (added == AddedItem::OutsideTemplate) {
        // An outside template has to be read from disk, so it is refused when outside files cannot
        // be read.
        if (!m_mainWindowController || !m_mainWindowController->canReadOutsideFiles())
            return false;
        textOnly = item.representedObject.toMap().value(QStringLiteral("isText")).toBool();
    }
    const unsigned mode = editorViewMode();
    // Menu commands and the two group views are judged by what the pane shows. Other adds are left
    // to the window controller, and refused if there is none.
    if (fromMenu || mode == 2 || mode == 3)
        return canAddToCurrentContentWithTextOnlyDocuments_checkCorkboardAndOutlinerOnly(textOnly, true);
    return m_mainWindowController
        && m_mainWindowController->canAddNewFilesAtCurrentSelectionWithTextOnly_checkBinderOnly(textOnly, false);
}
