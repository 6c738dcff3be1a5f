// Cards dragged out of the board as binder items, and what is dropped onto it: binder items, keywords, files,
// addresses, text, pictures and mind-map notes, on grid, section, label-thread and freeform boards.

#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderPasteboardItem.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMMindMapNotes.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"

#include <QMimeData>
#include <algorithm>

namespace plmcorkboarddrops {

// Either form marks a binder drag. Both validators ask this before they look at outside types, so
// data that offers a binder form together with text or addresses is judged as binder items.
bool hasBinderItems(const QMimeData& data)
{
    return data.hasFormat(PLMPasteboardTypeBinderItem) || data.hasFormat(PLMPasteboardTypeBinderUUID);
}

// One match is enough. Mind-map notes are in the list, so a board outside the freeform path hands
// them to the binder controller as an external drop. The keyword form is not in it, because
// keywords go onto a card instead of becoming new items.
bool hasOutsideTypes(const QMimeData& data)
{
    return data.hasUrls() || data.hasFormat(PLMPasteboardTypeURIList) || data.hasFormat(PLMPasteboardTypeRTFD)
        || data.hasFormat(PLMPasteboardTypeRTF) || data.hasFormat(PLMPasteboardTypeFormattedText) || data.hasText()
        || data.hasFormat(PLMPasteboardTypeTIFF) || data.hasImage() || data.hasFormat(PLMPasteboardTypeMindMapNotes);
}

// Gives the items their keyword lists in one undoable step; undo gives back the previous ones.
void setKeywordLists(PLMProjectPort& document, const PLMBinderDocumentList& items, const QList<QVariantList>& lists,
    const QList<QVariantList>& previous)
{
    // One moment for the whole batch, so all items get the same modified date. Undo and redo run
    // through here as well and stamp their own moment; they do not bring back the earlier date.
    const QDateTime now = QDateTime::currentDateTime();
    for (qsizetype index = 0; index < items.size(); ++index) {
        // value() gives an empty list when there are fewer lists than items, so such an item ends
        // up without keywords instead of reading past the end.
        items.at(index)->setKeywords(lists.value(index));
        items.at(index)->setModifiedDate(now);
    }
    // The undo step calls this function again with the two sets of lists swapped. That call
    // registers the opposite change in turn, which is how redo comes about.
    if (platform::UndoManager* undo = PLMProjectUndoPort::of(document).undoManager()) {
        PLMProjectPort* target = &document;
        undo->registerUndo(
            &document, [target, items, lists, previous] { setKeywordLists(*target, items, previous, lists); });
        if (!undo->isUndoing())
            undo->setActionName(platform::localized("Add Keywords"));
    }
    // Posted after the loop, so an observer that reads the keywords of one changed item finds the
    // others updated too.
    PLMProjectChangesPort::of(document).setHasChanges(true);
    platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsKeywordsWereUpdatedNotification,
        PLMProjectNotificationObject(document), {{PLMChangedBinderDocumentsKey, QVariant::fromValue(items)}});
}

} // namespace plmcorkboarddrops

using namespace plmcorkboarddrops;

// Reads the modifiers of the drag as the view knows them at this moment. The answer can change
// during a drag, so validating and accepting ask separately. Without a view it is false.
bool PLMCorkboardController::optionHeld() const
{
    // Presence is tested before the value, so a false set by a test also wins over the real keys.
    if (m_optionHeldForTesting)
        return *m_optionHeldForTesting;
    // A Qt copy drag (Ctrl) counts as Option.
    return m_view
        && (m_view->currentDraggingInfo().modifierFlags
               & (platform::ModifierFlag::Option | platform::ModifierFlag::Command))
        != 0;
}

// A refusal becomes an explicit IgnoreAction and does not depend on how toQt converts None.
Qt::DropActions PLMCorkboardController::dropActionsFor(quint64 operation) const
{
    return operation == platform::DragOperation::None ? Qt::DropActions(Qt::IgnoreAction)
                                                      : platform::DragOperation::toQt(operation);
}

// --- Dragging cards out --------------------------------------------------------------------------------------------

std::optional<bool> PLMCorkboardController::corkboardView_writeCardsWithIndexes_toPasteboard(
    JXCorkboardView& view, const platform::IndexSet& indexes, QMimeData& data)
{
    PLMBinderController* binder = binderController();
    // The set is ordered, so checking its largest index covers the rest: with indexes 0, 3 and 7
    // on a board of 7 cards, 7 is out of range and nothing is written.
    if (!binder || indexes.isEmpty() || *std::prev(indexes.end()) >= view.numberOfCards())
        return false;
    PLMBinderDocumentList items;
    QVariantMap freeformInfo;
    if (m_mode == 1 || arrangement() != 1) {
        items = binderDocumentsForCardsAtIndexes(indexes);
    } else {
        const PLMBinderDocumentPointer parent = currentItem();
        if (!parent)
            return false;
        // Time-stamp order is the order in which a freeform board draws its cards, so the dragged
        // list follows the stacking and not the binder order. If card 1 was stamped before card 0
        // and card 2 has no stamp, the items go out as 1, 0, 2.
        for (const qsizetype index : indexNumbersArrangedByTimeStampForCardIndexes_inParent(indexes.toList(), parent))
            if (const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index))
                items.append(item);
        // The list of items alone does not tell which board they were laid out on, so the parent
        // and the editor pane go along with it.
        freeformInfo = {{QStringLiteral("Parent"), QVariant::fromValue(parent)},
            {QStringLiteral("Editor"),
                m_pane.autosaveName() == QLatin1String("supportingDocumentEditor") ? QStringLiteral("Support")
                                                                                   : QStringLiteral("Main")}};
    }
    // Indexes that lead to no item are left out above, so a set that is not empty can still give
    // an empty list.
    if (items.isEmpty())
        return false;
    // Owned here and gone when the method returns, so the forms it carries have to be copied into
    // the drag data before that.
    std::unique_ptr<PLMBinderPasteboardItem> item(
        binder->pasteboardItemForDraggedBinderItems_source_freeformInfo(items, &view, freeformInfo));
    if (!item)
        return false;
    // The drag carries the item's own forms; the costly outline data only stays promised by the item.
    for (const QString& format : item->formats())
        if (!item->promisesType(format))
            data.setData(format, item->data(format));
    return true;
}

// Passes on the end of any drag, also a cancelled one, which arrives as IgnoreAction. The view is
// named as source just as it was when the cards were written, so the binder controller can match
// the end to the start.
bool PLMCorkboardController::corkboardView_draggingSession_endedAtPoint_operation(
    JXCorkboardView& view, QObject*, QPointF, Qt::DropAction action)
{
    if (PLMBinderController* binder = binderController())
        binder->draggingSession_endedWithOperation_source(platform::DragOperation::fromQt(action), &view);
    return true;
}

// --- Grid and thread drops -----------------------------------------------------------------------------------------

bool PLMCorkboardController::prepareForDropAfterCardAtIndex_actualCardIndex_sectionIndex_parent(
    qsizetype proposed, qsizetype actual, qsizetype section, PLMBinderDocumentPointer* parent)
{
    // Operation 0 means between cards, 1 means onto a card. It is set before the checks below, so
    // a place that is then refused has also switched the view to a gap.
    m_view->setDropCardIndex_dropOperation(proposed, 0);
    // Boards in this mode take no drop between cards, which agrees with
    // corkboardViewAllowsThreadChangeDropsOnly answering true for them.
    if (m_mode == 2)
        return false;
    if (m_mode == 1) {
        qsizetype index = 0;
        // An empty section has no card to measure a gap from. The section number alone gives the
        // parent, and its child count is the position after whatever it holds.
        if (actual == PLMCorkboardEmptySectionCardIndex) {
            if (section < 0 || section >= m_contents.size())
                return false;
            index = m_contents.at(section)->childCount();
        } else {
            if (section < 0 || section >= m_contents.size())
                return false;
            qsizetype first = 0;
            // Card indexes run through the whole board, a child index counts within one section,
            // so the section's first card is needed. Proposed 7 in a section that starts at card 5
            // gives child index 2. With 5 cards in section 0, proposed 5 is the start of section
            // 1; if the pointer is still in section 0, the drop goes to the end of section 0
            // instead, at child index 5.
            const qsizetype viewSection = m_view->sectionIndexForCardIndex_cardOffset(proposed, &first);
            if (viewSection == JXCorkboardView::NotFound || first == JXCorkboardView::NotFound)
                return false;
            // The gap after a section's last card belongs to that section, not to the next one's start.
            if (proposed == first && section < viewSection)
                index = m_contents.at(section)->childCount();
            else
                index = proposed - first;
            // The child index was counted from the first card of the section the view reports, so
            // the parent has to be that section too. The gap at the end of an earlier section is
            // the exception, since there the index was counted in that earlier one.
            if (section != viewSection && !(proposed == first && section < viewSection))
                section = viewSection;
        }
        // Accepting receives a board-wide card index, which cannot tell the end of one section
        // from the start of the next. The decision made here is therefore kept for it, and each
        // later validation that gets this far overwrites it.
        m_pendingDropSection = section;
        m_pendingDropIndex = index;
        *parent = m_contents.value(section);
        return *parent != nullptr;
    }
    *parent = currentItem();
    return *parent != nullptr;
}

// Answers what a drop at the pointer would do and sets where the view marks it. Binder items,
// keywords and outside data are tested in that order, and the first match decides for data that
// offers several forms.
std::optional<Qt::DropActions> PLMCorkboardController::
    corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
        JXCorkboardView& view, const QMimeData& data, qsizetype proposed, int operation, qsizetype actual,
        qsizetype section, qsizetype)
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    if (!binder || !document)
        return Qt::DropActions(Qt::IgnoreAction);
    // A copy of the view's dragging info, so pointing it at this data leaves the view's own
    // untouched. The pointer is good for the length of this call.
    platform::DraggingInfo info = view.currentDraggingInfo();
    info.data = &data;
    // An allowed drop into an empty section or onto an empty board is reported as Copy, whatever
    // operation the binder controller named. A refusal stays a refusal.
    const auto finish = [&](quint64 answer) {
        if (answer != platform::DragOperation::None
            && (actual == PLMCorkboardEmptySectionCardIndex || view.numberOfCards() == 0))
            answer = platform::DragOperation::Copy;
        return dropActionsFor(answer);
    };
    const PLMBinderDocumentPointer shown = paneItem();
    if (hasBinderItems(data)) {
        const platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // Option asks for a place between cards even when the pointer is over one. If the
        // preference gives Option the meaning of duplicating, it loses this one and dropping onto
        // cards stays possible.
        const bool optionBetween = optionHeld() && !defaults.boolForKey(PLMOptionDragCreatesDuplicates);
        // If one of these conditions fails, the drag is not refused but treated as a drop between
        // cards. With the preference off, for instance, hovering over a card still gives a gap.
        if (!optionBetween && operation == 1 && defaults.boolForKey(QStringLiteral("PLMAllowDropOnsInCorkboard"))
            && !standsForCollection(shown)) {
            view.setDropCardIndex_dropOperation(actual, 1);
            const PLMBinderDocumentPointer card = binderDocumentForCardAtIndex(actual);
            if (!card)
                return Qt::DropActions(Qt::IgnoreAction);
            // The controller's answer counts as yes or no here: whichever operation it allows, the
            // card is shown as taking a Copy.
            return binder->validateInternalDrop_inParent_restrictToLocal(info, card, false)
                    != platform::DragOperation::None
                ? dropActionsFor(platform::DragOperation::Copy)
                : Qt::DropActions(Qt::IgnoreAction);
        }
        PLMBinderDocumentPointer parent;
        if (!prepareForDropAfterCardAtIndex_actualCardIndex_sectionIndex_parent(proposed, actual, section, &parent))
            return Qt::DropActions(Qt::IgnoreAction);
        // Asked without the restriction to local drags, unlike on a freeform board, where the same
        // call passes true.
        return finish(binder->validateInternalDrop_inParent_restrictToLocal(info, parent, false));
    }
    if (data.hasFormat(PLMPasteboardTypeKeyword)) {
        // The drop stores bare keyword IDs, so a drag that the outline document does not count as
        // its own is refused. Without an outline document this check is left out.
        if (binder->outlineDocument() && !binder->outlineDocument()->isKeywordDragLocal(info))
            return Qt::DropActions(Qt::IgnoreAction);
        view.setDropCardIndex_dropOperation(actual, 1);
        // Keywords need a card to land on; -1 means there is none at the pointer.
        return actual != -1 ? dropActionsFor(platform::DragOperation::Copy) : Qt::DropActions(Qt::IgnoreAction);
    }
    if (hasOutsideTypes(data)) {
        PLMBinderDocumentPointer parent;
        // The helper fills in the parent before standsForCollection reads it, so the order of the
        // two tests matters. Outside data is refused when that parent stands for a collection,
        // while the binder-item branch leaves the question to the controller.
        if (!prepareForDropAfterCardAtIndex_actualCardIndex_sectionIndex_parent(proposed, actual, section, &parent)
            || standsForCollection(parent))
            return Qt::DropActions(Qt::IgnoreAction);
        return finish(binder->validateExternalDrop_inParent(info, parent));
    }
    return Qt::DropActions(Qt::IgnoreAction);
}

// Carries out what validation allowed. Binder items of a local drag are handed over as a local
// drop; binder items from elsewhere take the import path together with outside data. On a section
// board the position comes from the pending section and index, not from the card index passed in.
std::optional<bool> PLMCorkboardController::corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(
    JXCorkboardView& view, const QMimeData& data, qsizetype index, qsizetype, qsizetype thread, int operation)
{
    PLMBinderController* binder = binderController();
    if (!binder)
        return false;
    platform::DraggingInfo info = view.currentDraggingInfo();
    info.data = &data;
    PLMBinderDocumentPointer parent;
    qsizetype childIndex = index;
    if (m_mode == 1) {
        // A pending section of -1 makes value() return a null parent, so a local drop between
        // cards that was not validated first stops at the parent check below.
        parent = m_contents.value(m_pendingDropSection);
        childIndex = m_pendingDropIndex;
        // Cleared as soon as it is read, so a later drop cannot reuse this place.
        m_pendingDropSection = -1;
        m_pendingDropIndex = -1;
    } else {
        parent = currentItem();
    }
    if (hasBinderItems(data) && binder->binderDocumentsDragIsLocal(info)) {
        const PLMBinderDocumentPointer onto = operation == 1 ? binderDocumentForCardAtIndex(index) : nullptr;
        // The card dropped on becomes the parent. There is no gap to count from in that case, so
        // -1 leaves the position among its children open.
        if (operation == 1) {
            parent = onto;
            childIndex = -1;
        }
        if (!parent)
            return false;
        // Taken before the drop is carried out, so the selection below does not depend on what the
        // controller still holds afterwards.
        const PLMBinderDocumentList dragged = binder->draggedItems();
        const bool accepted = binder->acceptLocalDrop_parent_childIndex_labelIndex(info, parent, childIndex, thread);
        // After a drop onto a card the dragged items lie inside it, so the card that took them is
        // selected. After a drop between cards the dragged ones are selected, provided the view
        // does not have the focus.
        if (accepted && onto)
            selectCardsOfItems({onto});
        else if (accepted && !view.hasFocus())
            selectCardsOfItems(dragged);
        return accepted;
    }
    if (hasBinderItems(data) || hasOutsideTypes(data)) {
        PLMBinderDocumentList imported;
        const bool accepted
            = binder->acceptExternalDrop_inParent_atIndex_labelIndex_importedBinderDocuments_shouldSelect(
                info, parent, childIndex, thread, &imported);
        // An accepted drop can bring in no items. It still answers true, but there is nothing to
        // select.
        if (!accepted || imported.isEmpty())
            return accepted;
        if (thread > 0 && arrangement() == 2)
            reload();
        selectCardsOfItems(imported);
        return true;
    }
    if (data.hasFormat(PLMPasteboardTypeKeyword))
        return addKeywordsFromDrop_toCardAtIndex(data, index);
    return false;
}

// Reloads first, because the card indexes are looked up in the board's contents and items just
// added have no card before that. The earlier selection is replaced, and the view scrolls to the
// lowest of the new indexes. Items without a card on this board leave the selection alone.
void PLMCorkboardController::selectCardsOfItems(const PLMBinderDocumentList& items)
{
    reload();
    const platform::IndexSet indexes = cardIndexesForBinderDocuments(items);
    if (indexes.isEmpty() || !m_view)
        return;
    m_view->selectCardIndexes_byExtendingSelection_bringToFront(indexes, false, false);
    m_view->scrollCardAtIndexToVisible(*indexes.begin());
}

bool PLMCorkboardController::addKeywordsFromDrop_toCardAtIndex(const QMimeData& data, qsizetype index)
{
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentPointer card = binderDocumentForCardAtIndex(index);
    if (!document || !card)
        return false;
    const QList<qint64> keywords = PLMBinderController::draggedKeywordIDs(&data);
    const PLMBinderDocumentList selected = corkboardSelectedItems();
    // A drop on a selected card goes to the whole selection, a drop on another card to that card
    // alone. With A, B and C selected, dropping on B changes all three, while dropping on D
    // changes D and leaves the selection out.
    const PLMBinderDocumentList targets = selected.contains(card) ? selected : PLMBinderDocumentList {card};
    PLMBinderDocumentList changed;
    QList<QVariantList> before;
    QList<QVariantList> after;
    for (const PLMBinderDocumentPointer& item : targets) {
        QVariantList list = item->keywords();
        bool added = false;
        // Keywords the item already has are passed over, so none is entered twice: dropping 4 and
        // 7 on an item with 4 appends 7.
        for (const qint64 keyword : keywords)
            if (!item->containsKeywordWithID(keyword)) {
                list.append(QVariantMap {{PLMKeywordIDKey, keyword}});
                added = true;
            }
        // Items that gain nothing stay out of the step, so their modified date does not change and
        // undo does not touch them. The three lists grow together and are matched by position.
        if (added) {
            changed.append(item);
            // Still the old list, since the new one has so far been built in a copy; undo needs
            // exactly this state.
            before.append(item->keywords());
            after.append(list);
        }
    }
    // One undo step for the whole drop.
    if (!changed.isEmpty())
        setKeywordLists(*document, changed, after, before);
    reload();
    // Also true when the cards already had all the keywords: the drop was handled, with nothing to
    // change.
    return true;
}

std::optional<bool> PLMCorkboardController::corkboardViewAllowsThreadChangeDropsOnly(JXCorkboardView&)
{
    return m_mode == 2 || paneShowsSearchCollection();
}

// A thread number is a position in the label list, not the tag that items store, so it is
// translated first. If the labels in the list have the tags 5, 9 and 2, thread 1 gives the cards
// tag 9. A number outside the list changes nothing and is answered with true as well.
bool PLMCorkboardController::corkboardView_setThread_forCardsAtIndexes(
    JXCorkboardView&, qsizetype thread, const platform::IndexSet& indexes)
{
    PLMProjectPort* document = mainDocument();
    if (!document || thread < 0
        || thread >= PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelList().size())
        return true;
    const qint64 tag = PLMProjectMetadataModelsPort::of(document)
                           ->labelAndStatusModel()
                           .labelList()
                           .at(thread)
                           .toMap()
                           .value(QStringLiteral("PLMLabelTag"))
                           .toLongLong();
    // Both lists have one entry per card and are matched by position. The same tag is repeated so
    // that a single call can relabel all the cards.
    QStringList uuids;
    QList<qint64> tags;
    for (const PLMBinderDocumentPointer& item : binderDocumentsForCardsAtIndexes(indexes)) {
        uuids.append(item->uniqueID());
        tags.append(tag);
    }
    if (!uuids.isEmpty())
        PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().setLabels_forBinderDocumentsWithUniqueIDs(
            tags, uuids);
    return true;
}

// --- Freeform drops ----------------------------------------------------------------------------------------------

std::optional<bool> PLMCorkboardController::corkboardView_shouldUseNarrowDropZoneForFreeformDrop(
    JXCorkboardView&, const QMimeData& data)
{
    return hasBinderItems(data);
}

std::optional<qsizetype> PLMCorkboardController::corkboardView_relativeDragIndexForCardAtIndex(
    JXCorkboardView&, qsizetype index)
{
    if (arrangement() != 1 || index < 0 || index >= contents().size())
        return -1;
    PLMBinderController* binder = binderController();
    const qsizetype at = binder ? binder->draggedItems().indexOf(contents().at(index)) : -1;
    // The result is the card's position among the dragged items, not on the board: if C and A are
    // dragged in that order, the card of A gives 1. A card that is not being dragged gives
    // NotFound, while a board that is not freeform or an index out of range gave -1 above.
    return at < 0 ? JXCorkboardView::NotFound : at;
}

std::optional<Qt::DropActions> PLMCorkboardController::corkboardView_validateFreeformDrop(
    JXCorkboardView& view, const QMimeData& data)
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    if (!binder || !document)
        return Qt::DropActions(Qt::IgnoreAction);
    platform::DraggingInfo info = view.currentDraggingInfo();
    info.data = &data;
    const PLMBinderDocumentPointer parent = currentItem();
    if (hasBinderItems(data))
        return parent ? dropActionsFor(binder->validateInternalDrop_inParent_restrictToLocal(info, parent, true))
                      : Qt::DropActions(Qt::IgnoreAction);
    // Keywords go onto cards only, never onto the background.
    if (data.hasFormat(PLMPasteboardTypeKeyword))
        return Qt::DropActions(Qt::IgnoreAction);
    // Tested before the outside types, whose list has mind-map notes in it too and would send them
    // down the general import path.
    if (data.hasFormat(PLMMindMapNotes::pasteboardType)) {
        // The Draft takes text but no pictures, so one text note without a picture is enough to
        // allow the drop. Two pictures alone are refused; a picture and a text note are accepted,
        // and acceptNotesDrop then leaves the picture out.
        if (parent && binder->documentsContainDraftItems({parent})) {
            for (const PLMMindMapNote& note :
                PLMMindMapNotes::fromData(data.data(PLMMindMapNotes::pasteboardType)).notes)
                if (note.isText() && note.imageData.isEmpty())
                    return dropActionsFor(platform::DragOperation::Generic);
            return Qt::DropActions(Qt::IgnoreAction);
        }
        return dropActionsFor(platform::DragOperation::Copy);
    }
    if (hasOutsideTypes(data)) {
        PLMBinderDocumentPointer target;
        // Freeform boards have no gaps, so the card indexes are -1 and the helper is called for
        // the parent it finds.
        if (!prepareForDropAfterCardAtIndex_actualCardIndex_sectionIndex_parent(-1, -1, 0, &target)
            || standsForCollection(target))
            return Qt::DropActions(Qt::IgnoreAction);
        quint64 answer = binder->validateExternalDrop_inParent(info, target);
        if (answer != platform::DragOperation::None && view.numberOfCards() == 0)
            answer = platform::DragOperation::Copy;
        return dropActionsFor(answer);
    }
    return Qt::DropActions(Qt::IgnoreAction);
}

// Places the dropped cards at the pointer. Imported items are laid out in a cascade; dragged
// binder items keep their layout around the card under the pointer, or cascade too if there is
// none. The point and the stored places are both in card widths, so they can be added and
// subtracted directly.
std::optional<bool> PLMCorkboardController::corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(
    JXCorkboardView& view, const QMimeData& data, QPointF point, qsizetype draggedIndex)
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer parent = currentItem();
    if (!binder || !parent)
        return false;
    if (data.hasFormat(PLMMindMapNotes::pasteboardType))
        return acceptNotesDrop(data, point);
    platform::DraggingInfo info = view.currentDraggingInfo();
    info.data = &data;
    // A refused drop of media into the Draft was already answered (the warning): nothing more to do.
    if (binder->importedMediaToDraftDidAbortDrag())
        return false;
    // The spacing below is divided by this width, so a view without a fixed card width must not
    // pass on its 0.
    const double width = view.fixedSizeCardWidth() > 0 ? view.fixedSizeCardWidth() : 300;
    // One stamp for the whole drop puts its cards after those stamped earlier in the drawing
    // order, so they come to lie on top of them.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Sets each card one card spacing to the right of and below the one before. With a spacing of
    // 30 and a width of 300 the step is 0.1, so a drop at (2, 1) puts the cards at (2, 1), (2.1,
    // 1.1) and (2.2, 1.2).
    const auto cascade = [&](const PLMBinderDocumentList& items) {
        QPointF at = point;
        for (const PLMBinderDocumentPointer& item : items) {
            parent->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(at, now, *item);
            at += QPointF(1, 1) * (view.interCardSpacing() / width);
        }
        // The places have to be stored before this, or coordinateOfCardAtIndex would find none for
        // the new cards and give them places in the fallback grid.
        reload();
        markProjectChanged();
        postFreeformMove(parent);
        return true;
    };

    PLMBinderDocumentList items;
    if (hasBinderItems(data) && binder->binderDocumentsDragIsLocal(info)) {
        items = binder->draggedItems();
    } else if (hasBinderItems(data) || hasOutsideTypes(data)) {
        if (standsForCollection(parent))
            return false;
        PLMBinderDocumentList imported;
        if (!binder->acceptExternalDrop_inParent_atIndex_labelIndex_importedBinderDocuments_shouldSelect(
                info, parent, -1, -1, &imported)
            || imported.isEmpty())
            return false;
        return cascade(imported);
    } else {
        return false;
    }
    if (items.isEmpty())
        return false;

    // The card under the pointer, which the others keep their places around.
    PLMBinderDocumentPointer anchor;
    // Stays true while the cards come from this view and remain under this parent, which leads to
    // the undoable move at the end. Making copies or bringing in items from another parent clears
    // it.
    bool local = false;
    // Null for a drag that started anywhere but on a corkboard. Such a drag has no layout to keep,
    // gets no anchor and ends up in the cascade.
    auto* sourceView = qobject_cast<JXCorkboardView*>(info.source.data());
    if (sourceView == &view) {
        const PLMBinderDocumentList children = parent->binderChildren();
        const PLMBinderDocumentPointer under
            = draggedIndex >= 0 && draggedIndex < children.size() ? children.at(draggedIndex) : nullptr;
        if (under && items.contains(under))
            anchor = under;
        local = true;
    } else if (sourceView && sourceView->corkboardArrangement() == JXCorkboardView::Freeform) {
        // This index counts within the dragged items, not the cards of either board. The range
        // check turns any other value into no anchor.
        const qsizetype relative = sourceView->relativeIndexOfDraggedCard();
        if (relative >= 0 && relative < items.size())
            anchor = items.at(relative);
    }

    const bool collection = standsForCollection(parent);
    if (platform::UserDefaults::standard().boolForKey(PLMOptionDragCreatesDuplicates) && optionHeld() && !collection) {
        PLMEditorPaneWindowPort* window = mainWindowController();
        if (!window)
            return false;
        // The originals and their copies are matched by position, so the anchor's position is
        // noted now to find its copy later.
        const qsizetype anchorAt = anchor ? items.indexOf(anchor) : -1;
        const PLMBinderDocumentList copies
            = window->uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
                items, true, true, true);
        if (copies.isEmpty())
            return false;
        binder->insertBinderDocuments_inParent_atIndex(copies, parent, -1);
        updateFreeformCorkboardPositionsForNewParent_withCopiedBinderDocuments_originalBinderDocuments(
            parent, copies, items);
        // With a different number of copies the positions no longer match up, and no copy could be
        // named as the anchor.
        if (anchorAt < 0 || copies.size() != items.size())
            return cascade(copies);
        anchor = copies.at(anchorAt);
        items = copies;
        local = false;
    } else {
        PLMBinderDocumentList moved;
        // Items in a collection keep their own parent in the binder, so membership is judged by
        // the collection's children there and by the item's parent elsewhere. Items that already
        // belong here are not moved, just given new places.
        for (const PLMBinderDocumentPointer& item : items)
            if (collection ? !parent->binderChildren().contains(item) : item->binderParent() != parent)
                moved.append(item);
        if (!moved.isEmpty()) {
            // Has to come before the move, because the places are looked up through each item's
            // present parent, and after the move that would be the new one.
            updateFreeformCorkboardPositionsForNewParent_withBinderDocuments(parent, items);
            binder->moveBinderDocuments_toParent_atIndex(moved, parent, -1);
            local = false;
        }
    }

    if (!anchor)
        return cascade(items);
    // How far the anchor's stored place lies from the pointer; taking it off the other cards
    // shifts them all alike. An anchor at (3, 2) dropped at (5, 2.5) gives (-2, -0.5), so a card
    // at (4, 2) goes to (6, 2.5).
    const QPointF difference = parent->corkboardCoordinateForChildBinderDocument(*anchor) - point;
    QList<QPointF> coordinates;
    QStringList uuids;
    for (const PLMBinderDocumentPointer& item : binderDocumentsArrangedByFreeformTimeStamp_inParent(items, parent)) {
        QPointF at = item == anchor ? point : parent->corkboardCoordinateForChildBinderDocument(*item) - difference;
        // Places do not go below 0. A card that would land at (-0.4, 1) is put at (0, 1), so a
        // layout dropped near the top or left edge is squeezed together there.
        at = QPointF(std::max(0.0, at.x()), std::max(0.0, at.y()));
        coordinates.append(at);
        uuids.append(item->uniqueID());
    }
    if (local) {
        // The single stamp is applied to all the cards. The call also registers undo, reloads the
        // board and posts the move, so nothing is left to do after it.
        setCorkboardCoordinates_andTimeStamps_forCardsWithUniqueIDs_inParentWithUniqueID(
            coordinates, {now}, uuids, parent->uniqueID());
        return true;
    }
    for (qsizetype i = 0; i < uuids.size(); ++i)
        if (const PLMBinderDocumentPointer item = binder->binderDocumentForUniqueID(uuids.at(i)))
            parent->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(coordinates.at(i), now, *item);
    reload();
    markProjectChanged();
    postFreeformMove(parent);
    return true;
}

// --- Mind-map notes ------------------------------------------------------------------------------------------------

bool PLMCorkboardController::acceptNotesDrop(const QMimeData& data, QPointF coordinate)
{
    PLMBinderController* binder = binderController();
    PLMProjectPort* document = mainDocument();
    const PLMBinderDocumentPointer parent = currentItem();
    if (!binder || !document || !parent || !m_view)
        return false;
    const PLMMindMapNotes board = PLMMindMapNotes::fromData(data.data(PLMMindMapNotes::pasteboardType));
    const double width = m_view->fixedSizeCardWidth() > 0 ? m_view->fixedSizeCardWidth() : 300;
    // The offset and the note positions are divided by the card width to match the board's units.
    // Dropping at (4, 3) with an offset of (150, 60) and a width of 300 gives the origin (3.5,
    // 2.8); a note at (600, 0) then lies at (5.5, 2.8).
    const QPointF origin = coordinate - board.dragOffset / width;
    const bool draft = binder->documentsContainDraftItems({parent});
    bool incomplete = false;
    PLMBinderDocumentList created;
    QList<QPointF> places;
    for (const PLMMindMapNote& note : board.notes) {
        // The notes reader of binder drops makes the items from the plain string or the picture.
        QVariantMap readable;
        if (note.isText()) {
            readable = {{QStringLiteral("Type"), QStringLiteral("text")}, {QStringLiteral("String"), note.text}};
        } else {
            // Pictures left out of the Draft do not count as failed, so they do not bring up the
            // message at the end.
            if (draft)
                continue;
            readable = {{QStringLiteral("Type"), QStringLiteral("image")},
                {QStringLiteral("ImageData"), note.imageData}, {QStringLiteral("ImageName"), note.imageName}};
        }
        const PLMBinderDocumentPointer item = binder->binderDocumentForNodewickNote_isDraftDrop(readable, draft);
        // A note that yields no item does not stop the others; it is reported once, after all of
        // them have been tried.
        if (!item) {
            incomplete = true;
            continue;
        }
        created.append(item);
        places.append(note.position / width + origin);
    }
    if (!created.isEmpty()) {
        PLMCollectionsPort* collections
            = mainWindowController() ? mainWindowController()->collectionsController() : nullptr;
        // A collection refers to items instead of being their parent in the binder, so new ones
        // are added through the collections controller. Without that controller or a represented
        // collection they are inserted under the parent directly.
        if (standsForCollection(parent) && collections && parent->representedCollection())
            collections->addNewItems_toArbitraryCollection_atIndex(created, parent->representedCollection(), -1);
        else
            binder->insertBinderDocuments_inParent_atIndex(created, parent, -1);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (qsizetype i = 0; i < created.size(); ++i)
            parent->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(places.at(i), now, *created.at(i));
        reload();
        markProjectChanged();
    }
    // Shown once the board is up to date. The notes that did become cards stay.
    if (incomplete)
        JXRunAlertPanel(platform::localized("Not all of the notes could be imported."),
            platform::localized(
                "There was a problem creating the necessary data for some of the notes, so they may appear blank."),
            QString(), QString(), QString(), QString());
    return true;
}
