// Freeform boards: where each card lies (stored per child in its parent, in card widths), the fallback grid
// for cards without a place, the drawing order by time stamp, undoable moves, and positions carried along
// when items move or are copied to another parent.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMCorkboardController.h"
#include "app/editor/PLMCorkboardPlacedCards.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include "app/document/PLMSnapshotNotifications.h"
#include <algorithm>
#include <cmath>

// The smallest square that holds the cards, kept between 3 and 7 columns: 2 cards get 3 columns,
// 10 cards get 4. Past 49 cards the grid grows downwards only, so 100 cards take 15 rows of 7.
qsizetype PLMCorkboardController::numberOfColumnsRequiredForSquareArrangementOfCardCount(qsizetype count)
{
    if (count <= 9)
        return 3;
    if (count <= 16)
        return 4;
    if (count <= 25)
        return 5;
    if (count <= 36)
        return 6;
    return 7;
}

// The two maxima are taken separately, so the result need not be the place of any card: cards at
// (5, 1) and (2, 4) give (5, 4). Cards without a stored place are passed over, and (0, 0) is the
// answer when none has one.
QPointF PLMCorkboardController::farthestCoordinateForCurrentContents() const
{
    QPointF farthest(0, 0);
    const PLMBinderDocumentPointer parent = boardFolder();
    // A board without places has nothing to look through.
    if (!parent || !parent->hasChildCorkboardInfo())
        return farthest;
    for (const PLMBinderDocumentPointer& child : parent->binderChildren()) {
        const std::optional<QPointF> point = parent->storedCorkboardCoordinateForChildBinderDocument(*child);
        if (!point)
            continue;
        farthest.setX(std::max(farthest.x(), point->x()));
        farthest.setY(std::max(farthest.y(), point->y()));
    }
    return farthest;
}

namespace {

// The proposed place of a card without one, moved right along its row past every placed card it would cover
// (a card added among placed ones, or one placed where a grid that grew a column puts another), 10 points
// after the last of them. Places are in card widths: a card is one wide and the height ratio high.
QPointF freePlaceForCard(QPointF place, const PLMCorkboardPlacedCards& placed, double cardWidth)
{
    // Each step passes the right edge of a card it covered, so it ends after at most one step per card.
    for (;;) {
        // A negative edge means that a card put here would cover none of the placed ones.
        const double right = placed.rightmostEdgeCoveredByCardAt(place);
        if (right < 0)
            return place;
        // Only x changes, so the card stays in its row. The gap is 10 points turned into card
        // widths: with a covering edge at 3 and cards 200 wide, the next try is at 3.05.
        place.setX(right + 10 / cardWidth);
    }
}

} // namespace

// Keeps the placed cards between calls, so that laying out many cards does not read all the stored
// places for each one. The reference points into the cache and holds until a later call rebuilds
// it.
PLMCorkboardPlacedCards& PLMCorkboardController::placedCardsOfParent(
    const PLMBinderDocumentPointer& parent, double cardHeight)
{
    // The set is good for one parent, one card height and one state of the parent's stored places.
    // A parent that no longer exists locks to null and so does not match either.
    if (!m_placedCards || m_placedCardsParent.lock() != parent || m_placedCards->cardHeight() != cardHeight
        || m_placedCardsGeneration != parent->childCorkboardInfoGeneration()) {
        m_placedCards.emplace(cardHeight);
        m_placedCards->reserve(parent->childCount());
        m_placedCardsParent = parent;
        if (parent->hasChildCorkboardInfo())
            for (const PLMBinderDocumentPointer& child : parent->binderChildren())
                if (const std::optional<QPointF> point
                    = parent->storedCorkboardCoordinateForChildBinderDocument(*child))
                    m_placedCards->addCardAt(*point);
        m_placedCardsGeneration = parent->childCorkboardInfoGeneration();
    }
    return *m_placedCards;
}

// Returns the stored place or, for a card without one, works out a place and stores it, so asking
// can change the project. Each new place is then an obstacle for the next card, which makes the
// result depend on the order in which cards are asked for. Without a parent, item or view it is
// (0, 0), and nothing is stored.
QPointF PLMCorkboardController::coordinateOfCardAtIndex(qsizetype index)
{
    const PLMBinderDocumentPointer parent = boardFolder();
    const PLMBinderDocument* item = cardItemAtIndex(index);
    if (!parent || !item || !m_view)
        return {};
    if (const std::optional<QPointF> stored = parent->storedCorkboardCoordinateForChildBinderDocument(*item))
        return *stored;
    // A square grid of 10-point gaps with a little scatter, kept within a card of the placed ones.
    const double w = m_view->fixedSizeCardWidth() > 0 ? m_view->fixedSizeCardWidth() : 300;
    // The height is in points too, but both axes are divided by the width below, since places are
    // in card widths.
    const double h = w * m_view->indexCardHeightRatio();
    const qsizetype columns = numberOfColumnsRequiredForSquareArrangementOfCardCount(parent->childCount());
    const qsizetype column = index % columns;
    const qsizetype row = index / columns;
    const double jx = double(m_randomInteger(qint64(w / 6)));
    const double jy = double(m_randomInteger(qint64(h / 6)));
    // Leaving out the scatter, card 4 on a board of 9, with w 200 and h 120, is in column 1 and
    // row 1. Its x is (20 + 200) / 200 = 1.1 and its y is (20 + 120) / 200 = 0.7.
    double x = std::max(0.0, ((column + 1) * 10 + column * w + jx) / w);
    double y = std::max(0.0, ((row + 1) * 10 + row * h + jy) / w);
    // The farthest place is found once a reload and grows with each card placed here.
    if (!m_farthestCoordinate)
        m_farthestCoordinate = farthestCoordinateForCurrentContents();
    const QPointF farthest = *m_farthestCoordinate;
    // Keeps a high index from landing far away from the others: with the farthest x at 2 and w
    // 200, x is at most 2 + 1 + 0.15 = 3.15. At 0 there is nothing to stay close to, and the grid
    // place stands.
    if (farthest.x() > 0)
        x = std::min(x, (farthest.x() * w + 30 + w) / w);
    if (farthest.y() > 0)
        y = std::min(y, (h + farthest.y() * w + 30) / w);
    PLMCorkboardPlacedCards& placed = placedCardsOfParent(parent, h / w);
    const QPointF point = freePlaceForCard(QPointF(x, y), placed, w);
    // Uses the final point, which may lie beyond the limits above after it was moved past covered
    // cards.
    m_farthestCoordinate = QPointF(std::max(farthest.x(), point.x()), std::max(farthest.y(), point.y()));
    // As the next card reads it: the place as stored, after its round trip through text.
    placed.addCardAt(parent->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
        point, QDateTime::currentDateTimeUtc(), *item));
    // The card just stored is already in the cache, so the cache takes over the parent's new
    // generation. Otherwise the next card would find it out of date and rebuild it from all the
    // children.
    m_placedCardsGeneration = parent->childCorkboardInfoGeneration();
    // The place is kept: the board must not reshuffle when the project is opened again.
    markProjectChanged();
    return point;
}

// Oldest stamp first, then the items without a stamp in the order they came. A stamped 10:05, B
// without a stamp and C stamped 10:01 come out as C, A, B.
PLMBinderDocumentList PLMCorkboardController::binderDocumentsArrangedByFreeformTimeStamp_inParent(
    const PLMBinderDocumentList& items, const PLMBinderDocumentPointer& parent) const
{
    if (!parent)
        return items;
    PLMBinderDocumentList stamped;
    PLMBinderDocumentList rest;
    for (const PLMBinderDocumentPointer& item : items)
        (parent->corkboardTimeStampForChildBinderDocument(*item).isValid() ? stamped : rest).append(item);
    // Cards dropped together share one stamp; the stable sort keeps them in their given order, so
    // their stacking does not change between calls.
    std::stable_sort(stamped.begin(), stamped.end(), [&](const auto& a, const auto& b) {
        return parent->corkboardTimeStampForChildBinderDocument(*a)
            < parent->corkboardTimeStampForChildBinderDocument(*b);
    });
    return stamped + rest;
}

// The same order as for items, but for card indexes. Stamps are read once per card and sorted as
// pairs, not looked up again in each comparison. An index without an item counts as having no
// stamp.
QList<qsizetype> PLMCorkboardController::indexNumbersArrangedByTimeStampForCardIndexes_inParent(
    const QList<qsizetype>& indexes, const PLMBinderDocumentPointer& parent) const
{
    if (!parent)
        return indexes;
    QList<std::pair<QDateTime, qsizetype>> stamped;
    QList<qsizetype> rest;
    for (const qsizetype index : indexes) {
        const PLMBinderDocumentPointer item = binderDocumentForCardAtIndex(index);
        const QDateTime stamp = item ? parent->corkboardTimeStampForChildBinderDocument(*item) : QDateTime();
        if (stamp.isValid())
            stamped.append({stamp, index});
        else
            rest.append(index);
    }
    std::stable_sort(stamped.begin(), stamped.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<qsizetype> ordered;
    for (const auto& entry : std::as_const(stamped))
        ordered.append(entry.second);
    return ordered + rest;
}

// Covers all the cards of the view. Without a shown item there are no stamps to go by, so no order
// is given.
std::optional<QList<qsizetype>> PLMCorkboardController::freeformDrawingOrderForCorkboardView(JXCorkboardView& view)
{
    const PLMBinderDocumentPointer parent = currentItem();
    if (!parent)
        return std::nullopt;
    QList<qsizetype> indexes;
    const qsizetype count = view.numberOfCards();
    indexes.reserve(count);
    for (qsizetype index = 0; index < count; ++index)
        indexes.append(index);
    return indexNumbersArrangedByTimeStampForCardIndexes_inParent(indexes, parent);
}

void PLMCorkboardController::setCorkboardCoordinates_andTimeStamps_forCardsWithUniqueIDs_inParentWithUniqueID(
    const QList<QPointF>& coordinates, const QList<QDateTime>& timeStamps, const QStringList& uuids,
    const QString& parentUUID)
{
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer parent = binder ? binder->binderDocumentForUniqueID(parentUUID) : nullptr;
    if (!parent)
        return;
    PLMBinderDocumentList children;
    QList<QPointF> newCoordinates;
    QList<QDateTime> newStamps;
    QList<QPointF> oldCoordinates;
    QList<QDateTime> oldStamps;
    // Holds the cards that were found, not all those asked for, so it stays as long as the old
    // places and stamps that undo passes back with it.
    QStringList resolved;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (qsizetype i = 0; i < uuids.size(); ++i) {
        const PLMBinderDocumentPointer child = binder->binderDocumentForUniqueID(uuids.at(i));
        if (!child)
            continue;
        children.append(child);
        resolved.append(child->uniqueID());
        // All the old values are read in this loop and nothing is written before it ends, so undo
        // gets the state from before the move.
        oldCoordinates.append(parent->corkboardCoordinateForChildBinderDocument(*child));
        // A card without stamp gets one now: undo then puts a stamp back rather than nothing.
        const QDateTime old = parent->corkboardTimeStampForChildBinderDocument(*child);
        oldStamps.append(old.isValid() ? old : now);
        newCoordinates.append(coordinates.value(i));
        // Three forms are understood: no stamps keeps the ones the cards have, one stamp per card
        // is used by position, and any other number applies the first to all. A drop passes a
        // single stamp, undo passes one per card.
        if (timeStamps.isEmpty())
            newStamps.append(old.isValid() ? old : now);
        else if (timeStamps.size() != uuids.size())
            newStamps.append(timeStamps.first());
        else
            newStamps.append(timeStamps.at(i));
    }
    if (PLMProjectPort* document = mainDocument())
        if (platform::UndoManager* undo = PLMProjectUndoPort::of(document)->undoManager()) {
            // Undo calls this same method with the old values. That call records the present ones
            // in turn, which gives redo.
            undo->registerUndo(this, [this, oldCoordinates, oldStamps, resolved, parentUUID] {
                setCorkboardCoordinates_andTimeStamps_forCardsWithUniqueIDs_inParentWithUniqueID(
                    oldCoordinates, oldStamps, resolved, parentUUID);
            });
            if (!undo->isUndoing())
                undo->setActionName(
                    resolved.size() < 2 ? platform::localized("Move Card") : platform::localized("Move Cards"));
        }
    for (qsizetype i = 0; i < children.size(); ++i)
        parent->setCorkboardCoordinate_andTimeStamp_forChildBinderDocument(
            newCoordinates.at(i), newStamps.at(i), *children.at(i));
    reload();
    markProjectChanged();
    postFreeformMove(parent);
}

// Tells other boards of the project that show the same parent; they answer in
// freeformCardsWereMoved.
void PLMCorkboardController::postFreeformMove(const PLMBinderDocumentPointer& parent)
{
    if (PLMProjectPort* document = mainDocument())
        platform::NotificationCenter::defaultCenter().post(PLMCorkboardControllerDidMoveFreeformCardsNotification,
            PLMProjectNotificationObject(document), {{PLMBinderDocumentKey, QVariant::fromValue(parent)}});
}

// Other modes and arrangements do not use these places, so they ignore the notice, as does a board
// that shows another parent.
void PLMCorkboardController::freeformCardsWereMoved(const platform::Notification& notification)
{
    if (arrangement() != 1 || m_mode != 0)
        return;
    const PLMBinderDocumentPointer parent
        = notification.userInfo.value(PLMBinderDocumentKey).value<PLMBinderDocumentPointer>();
    if (parent && parent == currentItem())
        reload();
}

// Works on a copy of the new parent's places and sets it at the end, so finding an item of another
// parent midway leaves the new parent as it was. Call it while the items are still under their old
// parent.
void PLMCorkboardController::updateFreeformCorkboardPositionsForNewParent_withBinderDocuments(
    const PLMBinderDocumentPointer& newParent, const PLMBinderDocumentList& items)
{
    if (!newParent || items.isEmpty())
        return;
    const PLMBinderDocumentPointer oldParent = items.first()->binderParent();
    if (!oldParent || oldParent->childCorkboardInfo().isEmpty())
        return;
    QVariantMap info = newParent->childCorkboardInfo();
    for (const PLMBinderDocumentPointer& item : items) {
        // Items of several parents: their places mean nothing together.
        if (item->binderParent() != oldParent)
            return;
        const auto entry = oldParent->childCorkboardInfo().constFind(item->uniqueID());
        // An item without a stored place brings none along; the board gives it one when it asks
        // for its coordinate.
        if (entry != oldParent->childCorkboardInfo().constEnd())
            info.insert(item->uniqueID(), entry.value());
    }
    newParent->setChildCorkboardInfo(info);
}

// As above, but each place is looked up under the original's ID and stored under the ID of its
// copy. The two lists are matched by position, hence the check for equal size. The originals keep
// their own entries, also when copies and originals share a parent.
void PLMCorkboardController::
    updateFreeformCorkboardPositionsForNewParent_withCopiedBinderDocuments_originalBinderDocuments(
        const PLMBinderDocumentPointer& newParent, const PLMBinderDocumentList& copies,
        const PLMBinderDocumentList& originals)
{
    if (!newParent || originals.isEmpty() || copies.size() != originals.size())
        return;
    const PLMBinderDocumentPointer oldParent = originals.first()->binderParent();
    if (!oldParent || oldParent->childCorkboardInfo().isEmpty())
        return;
    QVariantMap info = newParent->childCorkboardInfo();
    for (qsizetype i = 0; i < originals.size(); ++i) {
        if (originals.at(i)->binderParent() != oldParent)
            return;
        const auto entry = oldParent->childCorkboardInfo().constFind(originals.at(i)->uniqueID());
        if (entry != oldParent->childCorkboardInfo().constEnd())
            info.insert(copies.at(i)->uniqueID(), entry.value());
    }
    newParent->setChildCorkboardInfo(info);
}

// From points in the view to the card widths in which places are stored: with cards 300 wide,
// (450, 150) becomes (1.5, 0.5). A width of 0 gives the origin instead of a division by zero.
QPointF PLMCorkboardController::relativeCorkboardCoordinateForViewCoordinate(QPointF point) const
{
    const double width = fixedSizeCardWidth();
    return width > 0 ? point / width : QPointF();
}
