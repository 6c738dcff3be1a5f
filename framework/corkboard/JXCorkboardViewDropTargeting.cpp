// Where a drag over the board would drop, after every pointer move: the insertion place or the card under
// the pointer, checked by the data source, shown as a bar, a highlighted card or a ghost card in a lane.
#include "framework/corkboard/JXCorkboardView.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"

#include <QMimeData>
#include <cmath>

namespace jxcorkboardviewdroptargeting {

using JXCorkboardViewMetrics::mouseInRect;

// Grows a rectangle outwards to whole units: x = 10.4 with width 4 becomes 10 to 15, width 5. A
// null rectangle stays null, because drawing takes null to mean that there is no bar or ghost, and
// rounding could give it a size.
QRectF integral(const QRectF& rect)
{
    if (rect.isNull())
        return rect;
    const double left = std::floor(rect.left());
    const double top = std::floor(rect.top());
    return QRectF(left, top, std::ceil(rect.right()) - left, std::ceil(rect.bottom()) - top);
}

// Turns the data source's set of actions into a single one, preferring move, then copy, then link.
// No answer, or an ignore, refuses the drop.
Qt::DropAction answerFor(const std::optional<Qt::DropActions>& actions, quint64 sourceMask)
{
    if (!actions || *actions == Qt::IgnoreAction)
        return Qt::IgnoreAction;
    const Qt::DropActions allowed = sourceMask ? (*actions & platform::DragOperation::toQt(sourceMask)) : *actions;
    // A source mask of 0 sets no limit. If source and target share no action, the target's own set
    // decides: copy or link against a source offering only move gives copy.
    const Qt::DropActions usable = allowed ? allowed : *actions;
    for (Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction, Qt::LinkAction})
        if (usable & action)
            return action;
    return Qt::IgnoreAction;
}

} // namespace jxcorkboardviewdroptargeting

using namespace jxcorkboardviewdroptargeting;

// Finds the insertion index, asks the data source, then works out the bar and ghost and repaints
// only what changed. The m_old members hold the outcome of the previous move for comparison. This
// path reads m_dropOperation but does not assign it; its own proposal goes to the data source as
// an argument.
Qt::DropAction JXCorkboardView::draggingUpdated(const platform::DraggingInfo& info)
{
    m_currentDraggingInfo = info;
    if (m_corkboardArrangement == Freeform)
        return freeformDraggingUpdated(info);

    // Has to be read before the reset below, since it names the card that was highlighted after
    // the previous move.
    const qsizetype previousOnto = m_dropOperation == 1 ? m_actualCardIndex : -1;
    m_dropTargetIndex = -1;
    m_actualCardIndex = -1;
    m_dropThreadIndex = -1;
    const int operationBefore = m_dropOperation;
    if (!m_dataSource || !info.data)
        return Qt::IgnoreAction;
    const QMimeData& data = *info.data;
    auto validate = [&](qsizetype index, int operation, qsizetype actual, qsizetype section, qsizetype thread) {
        return answerFor(
            m_dataSource
                ->corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
                    *this, data, index, operation, actual, section, thread),
            info.sourceOperationMask);
    };
    const QPointF p = info.location;
    // The smaller of the two counts bounds the loop, so a card without a laid-out rectangle is not
    // looked up.
    const qsizetype n = std::min<qsizetype>(numberOfCards(), qsizetype(m_cardRects.count));
    const qsizetype sections = numberOfSections();
    const double half = m_interCardSpacing / 2.0;

    bool threadOnly = false;
    if (m_corkboardArrangement == LabelThreads) {
        threadOnly = m_dataSource->corkboardViewAllowsThreadChangeDropsOnly(*this).value_or(false);
        // When only thread changes are allowed, the cards must come from this board; a drag from
        // elsewhere has no thread here to change.
        if (threadOnly && info.source.data() != this)
            return Qt::IgnoreAction;
        m_dropThreadIndex = threadAtPoint(p);
    }

    // An empty board without several sections has one possible place, index 0 in section 0. There
    // is no card to set a bar against, so the answer is returned at once.
    if (n == 0 && sections < 2) {
        if (threadOnly)
            return Qt::IgnoreAction;
        m_dropTargetIndex = 0;
        m_dropSectionIndex = 0;
        return validate(0, operationBefore, -1, 0, m_dropThreadIndex);
    }

    m_dropSectionIndex = indexOfSectionAtPoint(p);
    const bool columns = hasColumns();
    // True when indexes grow in the direction of the coordinates. Columns run downwards whatever
    // the writing direction; rows run leftwards when cards go right to left.
    const bool forward = columns || !m_cardsUseRightToLeftDirection;
    bool after = false;
    int proposed = 0;
    bool found = false;
    for (qsizetype i = 0; i < n; ++i) {
        const QRectF card = m_cardRects.array[i];
        if (mouseInRect(p, card))
            m_actualCardIndex = i;
        double offset = 0;
        // The zone decides the insertion place, while the card's own rectangle decides which card
        // is under the pointer. The first zone that holds the pointer ends the search.
        const QRectF zone = dropZoneForCardAtIndex_halfwayAcrossMarkOffset(i, &offset);
        if (!mouseInRect(p, zone))
            continue;
        QRectF leading = zone;
        if (columns)
            leading.setHeight((zone.height() - offset) / 2.0);
        else
            leading.setWidth((zone.width() - offset) / 2.0);
        after = !mouseInRect(p, leading);
        // The flag is geometric: it means right of, or below, the halfway mark. With a zone 220
        // wide and an offset of 20 the mark lies at 100. For card 3, a pointer past it gives index
        // 4 left to right, but 3 right to left, where the next card lies to the left.
        m_dropTargetIndex = forward ? (after ? i + 1 : i) : (after ? i : i + 1);
        if (m_actualCardIndex >= 0) {
            const QRectF onto = m_cardRects.array[m_actualCardIndex];
            if (columns) {
                // The middle third of the card proposes a drop onto it, the outer thirds a drop
                // between cards. A card 200 wide gives q = 67, so the middle runs from 67 to 134.
                const double q = std::round(onto.height() / 3.0);
                proposed = mouseInRect(p, QRectF(onto.x(), onto.y() + q, onto.width(), q)) ? 1 : 0;
            } else {
                const double q = std::round(onto.width() / 3.0);
                proposed = mouseInRect(p, QRectF(onto.x() + q, onto.y(), q, onto.height())) ? 1 : 0;
            }
        }
        found = true;
        break;
    }
    if (!found) {
        proposed = 0;
        if (sections >= 2 && m_dropSectionIndex >= 0 && numberOfCardsInSection(m_dropSectionIndex) == 0) {
            // This marker stands for an empty section, where no card can serve as a reference. The
            // target index stays -1, and the section index alone tells the data source where the
            // drop goes.
            m_actualCardIndex = EmptySectionCardIndex;
            after = true;
        } else if (n > 0) {
            const QRectF last = m_cardRects.array[n - 1];
            if (forward) {
                // Past the last card in its row, or below it by more than half a gap, means
                // appending. Elsewhere outside the zones the index stays -1, though the data
                // source is still asked.
                if ((p.x() > last.right() + half && p.y() > last.top() - half) || p.y() > last.bottom() + half)
                    m_dropTargetIndex = n;
                after = true;
            } else if ((p.x() < last.left() - half && p.y() > last.top() - half) || p.y() > last.bottom() + half) {
                m_dropTargetIndex = n;
                after = false;
            } else {
                after = true;
            }
        }
        // A board of sections without any card, the pointer outside them: no drop position.
    }

    Qt::DropAction answer = Qt::IgnoreAction;
    if (threadOnly) {
        // A thread change leaves the order alone, so a dragged card's own index serves as the
        // target, and the move is accepted without asking for validation.
        m_dropTargetIndex = m_draggedCardIndexes.isEmpty() ? -1 : *m_draggedCardIndexes.begin();
        answer = Qt::MoveAction;
    } else {
        answer = validate(m_dropTargetIndex, proposed, m_actualCardIndex, m_dropSectionIndex, m_dropThreadIndex);
        if (answer == Qt::IgnoreAction)
            m_dropTargetIndex = -1;
        // The onto-card highlight follows the card under the pointer.
        const QRectF visible = visibleRegion().boundingRect();
        const bool unchanged = m_dropOperation == operationBefore && m_oldDragOperation == answer
            && previousOnto == m_actualCardIndex && visible == m_oldVisibleRect;
        if (!unchanged) {
            redisplayCard(previousOnto, half);
            if (m_actualCardIndex >= 0 && m_dropOperation == 1 && answer != Qt::IgnoreAction)
                redisplayCard(m_actualCardIndex, half);
        }
    }

    const QRectF visible = visibleRegion().boundingRect();
    // With no target or lane now or on the previous move, and nothing else changed, there is no
    // indicator to move or clear.
    if (m_dropTargetIndex < 0 && m_oldDragItemIndex < 0 && m_dropThreadIndex < 0 && m_oldDropThreadIndex < 0
        && m_oldDragOperation == answer && m_dropOperation == operationBefore && visible == m_oldVisibleRect)
        return answer;

    QRectF bar;
    QRectF ghost;
    const bool threads = m_corkboardArrangement == LabelThreads;
    const bool threadColumns = threads && m_threadedViewUsesColumns;
    const qsizetype lanes = qsizetype(m_threadRects.count);
    const bool laneKnown = m_dropThreadIndex >= 0 && m_dropThreadIndex < lanes;
    if (answer != Qt::IgnoreAction && m_actualCardIndex != EmptySectionCardIndex && m_dropOperation == 0
        && m_dropTargetIndex >= 0 && n > 0) {
        qsizetype r = 0;
        if (m_dropTargetIndex < n)
            r = ((after && forward) || (!after && !forward)) ? m_dropTargetIndex - 1 : m_dropTargetIndex;
        else
            r = n - 1;
        r = std::clamp<qsizetype>(r, 0, n - 1);
        QRectF card = m_cardRects.array[r];
        const bool barAfter = r != m_dropTargetIndex;
        if (columns) {
            // Half the spacing beyond the card is the middle of the gap, and the bar is 4 units
            // thick around it. The tallest card of the row is used so that the bar clears its
            // neighbours too.
            const double y = barAfter ? card.y() + maximumCardHeightInRowOfCardAtIndex(r) + half : card.y() - half;
            bar = QRectF(card.x(), y - 2, card.width(), 4);
            if (threadColumns && laneKnown)
                bar.moveLeft(m_threadRects.array[m_dropThreadIndex].x() + half);
        } else {
            // A card narrower or wider than the current width is taken as a full slot around its
            // centre. A card at x = 115 and 70 wide, with a width of 100 and half at 10, becomes a
            // slot from 100 to 200, so the bar after it is centred on 210.
            if (card.width() != m_currentCardWidth) {
                const QPointF centre = card.center();
                card.setWidth(m_currentCardWidth);
                card.moveCenter(centre);
            }
            // Right to left the card's place after it lies to its left.
            const bool leftSide = forward ? !barAfter : barAfter;
            const double x = leftSide ? card.x() - half : card.x() + m_currentCardWidth + half;
            bar = QRectF(x - 2, card.y(), 4, maximumCardHeightInRowOfCardAtIndex(r));
            // The reference card may sit in another lane, so the bar is moved to the lane under
            // the pointer.
            if (threads && laneKnown)
                bar.moveTop(m_threadRects.array[m_dropThreadIndex].y() + half);
        }
    }
    if (threads && m_showsGhostCardDragIndicatorsInThreadedView && m_dropTargetIndex >= 0 && m_dropTargetIndex <= n
        && laneKnown) {
        qsizetype draggedSection = sectionIndexForCardIndex_cardOffset(m_draggedCardIndex);
        qsizetype g = m_dropTargetIndex;
        // Within a section, taking the dragged card out shifts the later ones down by one: card 2
        // dropped at index 5 ends up at 4. The ghost borrows the rectangle of an existing card, so
        // a target of n has to step back as well.
        if ((m_dropTargetIndex > m_draggedCardIndex && m_dropSectionIndex == draggedSection)
            || (draggedSection != NotFound && draggedSection > m_dropSectionIndex))
            g = m_dropTargetIndex - 1;
        else if (m_dropTargetIndex == n)
            g = m_dropTargetIndex - 1;
        if (sections >= 2 && g >= 0 && g < n) {
            const qsizetype s = sectionIndexForCardIndex_cardOffset(g);
            if (s != NotFound) {
                if (s > m_dropSectionIndex)
                    --g;
                else if (s < m_dropSectionIndex)
                    ++g;
            }
        }
        if (g >= 0 && g < n) {
            ghost = m_cardRects.array[g];
            const QRectF lane = m_threadRects.array[m_dropThreadIndex];
            if (threadColumns)
                ghost.moveLeft(lane.x() + half);
            else
                ghost.moveTop(lane.y() + half);
            // If a card already lies at that place, the ghost takes that card's exact rectangle.
            const qsizetype under = indexOfCardAtPoint(ghost.center());
            if (under >= 0)
                ghost = m_cardRects.array[under];
        }
    }
    if (threads && sections >= 2 && laneKnown && answer != Qt::IgnoreAction
        && m_actualCardIndex == EmptySectionCardIndex && m_dropOperation == 0
        && m_showsGhostCardDragIndicatorsInThreadedView && m_dropSectionIndex >= 0
        && m_dropSectionIndex < qsizetype(m_sectionRects.count)) {
        // An empty section has no card rectangle to borrow, so the ghost gets the current card
        // size and is placed half a gap into the crossing of lane and section.
        const QRectF lane = m_threadRects.array[m_dropThreadIndex];
        const QRectF section = m_sectionRects.array[m_dropSectionIndex];
        const QSizeF size(m_currentCardWidth, m_currentTextCardHeight);
        ghost = threadColumns ? QRectF(QPointF(lane.x() + half, section.y() + half), size)
                              : QRectF(QPointF(section.x() + half, lane.y() + half), size);
    }
    // The stored rectangle is already rounded, so the new one is rounded before comparing. Both
    // the old and the new place are invalidated; a null bar therefore erases the previous one.
    if (!threadOnly && m_dragBarRect != integral(bar)) {
        update(m_dragBarRect.adjusted(-1, -1, 1, 1).toAlignedRect());
        m_dragBarRect = integral(bar);
        update(m_dragBarRect.adjusted(-1, -1, 1, 1).toAlignedRect());
    }
    if (threads && m_showsGhostCardDragIndicatorsInThreadedView && m_ghostCardRect != integral(ghost)) {
        update(m_ghostCardRect.toAlignedRect());
        m_ghostCardRect = integral(ghost);
        update(m_ghostCardRect.toAlignedRect());
    }
    // Remembered for the next pointer move, which skips repainting when these values stay the
    // same.
    m_oldDragItemIndex = m_dropTargetIndex;
    m_oldDropThreadIndex = m_dropThreadIndex;
    m_oldDragOperation = answer;
    m_oldVisibleRect = visible;
    return answer;
}

// On a freeform board the pointer can only propose a drop onto a card or a drop at a free place.
// The card is tried first; with no hit, or when the data source refuses the card, the question
// becomes one about the place.
Qt::DropAction JXCorkboardView::freeformDraggingUpdated(const platform::DraggingInfo& info)
{
    const qsizetype previous = m_dropTargetIndex;
    m_actualCardIndex = -1;
    if (!m_dataSource || !info.data)
        return Qt::IgnoreAction;
    const QMimeData& data = *info.data;
    const bool narrow = m_dataSource->corkboardView_shouldUseNarrowDropZoneForFreeformDrop(*this, data).value_or(false);
    const qsizetype n = std::min<qsizetype>(numberOfCards(), qsizetype(m_cardRects.count));
    const double half = m_interCardSpacing / 2.0;
    // A data source that does not validate drops onto cards answers none here: the drop is one at a place.
    if (n > 0) {
        const QPointF p = info.location;
        bool found = false;
        for (qsizetype i = 0; i < n; ++i) {
            QRectF card = m_cardRects.array[i];
            if (narrow) {
                const double width = card.width();
                // Narrows the target to the middle half of the card, which leaves its sides for
                // free placement: a card 200 wide accepts from 50 to 150. Setting x keeps the
                // right edge, so the width has to be set afterwards.
                card.setX(card.x() + std::round(width / 4.0));
                card.setWidth(std::round(width / 2.0));
            }
            if (mouseInRect(p, card)) {
                m_dropOperation = 1;
                m_dropTargetIndex = m_actualCardIndex = i;
                found = true;
                break;
            }
        }
        Qt::DropAction answer = Qt::IgnoreAction;
        if (!found) {
            m_dropTargetIndex = -1;
        } else {
            answer = answerFor(
                m_dataSource
                    ->corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
                        *this, data, m_dropTargetIndex, 1, m_actualCardIndex, 0, -1),
                info.sourceOperationMask);
            // The operation is read again after the data source was asked, and the drop counts as
            // onto the card only if it is still 1.
            if (m_dropOperation != 1 || answer == Qt::IgnoreAction) {
                m_dropTargetIndex = -1;
                answer = Qt::IgnoreAction;
            }
        }
        // The highlight is repainted only when the target changes: the card left behind first,
        // then the new one if the drop is accepted.
        if (m_dropTargetIndex != previous) {
            redisplayCard(previous, half);
            if (m_dropTargetIndex >= 0 && m_dropOperation == 1 && answer != Qt::IgnoreAction)
                redisplayCard(m_dropTargetIndex, half);
        }
        if (answer != Qt::IgnoreAction)
            return answer;
    }
    return answerFor(m_dataSource->corkboardView_validateFreeformDrop(*this, data), info.sourceOperationMask);
}
