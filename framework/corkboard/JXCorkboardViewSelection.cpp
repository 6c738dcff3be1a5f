// The selection, what lies under a point, the cards in board order, and the keys that move the selection.
#include "framework/corkboard/JXCorkboardView.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/ScrollView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <cmath>

namespace {

using JXCorkboardViewMetrics::mouseInRect;

// The edge that extremeCard compares. It also fixes the axis of the overlap test: Left and Right
// look at how much of a card's height is in the rect, Top and Bottom at how much of its width.
enum class Extreme { Left, Right, Top, Bottom };

} // namespace

// --- Selection

void JXCorkboardView::selectCardIndexes_byExtendingSelection_bringToFront(
    const platform::IndexSet& indexes, bool extend, bool bringToFront)
{
    // A copy, because m_selectedCardIndexes is overwritten below while the notification, the
    // repaint and the accessibility call still need the earlier selection.
    const platform::IndexSet old = m_selectedCardIndexes;
    platform::IndexSet selection;
    // One -1 or NotFound anywhere in the set empties the whole selection, even when extend is
    // true. Callers use this to clear, so a failed lookup passed on here deselects instead of
    // being ignored.
    if (indexes.contains(-1) || indexes.contains(NotFound)) {
        m_startIndexForShiftClicks = -1;
    } else {
        // Extending is a plain union, not a toggle: with {1, 2} selected, extending by {2, 5}
        // gives {1, 2, 5}.
        selection = extend ? old : platform::IndexSet();
        for (qsizetype index : indexes)
            selection.add(index);
    }
    if (selection.isEmpty())
        m_startIndexForShiftClicks = -1;
    // An unchanged selection posts nothing and repaints nothing. The shift-click start has already
    // been reset above, so clearing an empty selection still resets it.
    if (selection == old)
        return;
    // The member changes before the notification goes out, so an observer that asks the view for
    // its selection gets the new one; the old one travels in the info map.
    m_selectedCardIndexes = selection;
    QVariantMap info {{QStringLiteral("OldSelection"), QVariant::fromValue(old)}};
    if (bringToFront)
        info.insert(QStringLiteral("BringToFront"), true);
    platform::NotificationCenter::defaultCenter().post(JXCorkboardViewSelectionDidChangeNotification, this, info);
    // The highlight is drawn outside the card.
    const double d = std::max(m_interCardSpacing / 2.0 - 2.0, 6.0);
    // Both sets are repainted, so highlights vanish from cards that left the selection and appear
    // on those that joined. The margin has a floor of 6: a spacing of 20 gives 8, a spacing of 10
    // would give 3 and is raised to 6. The bounds check matters because a selected index need not
    // have a rect yet.
    for (const platform::IndexSet* set : {&old, static_cast<const platform::IndexSet*>(&m_selectedCardIndexes)})
        for (qsizetype index : *set)
            if (index >= 0 && index < qsizetype(m_cardRects.count))
                update(m_cardRects.array[index].adjusted(-d, -d, d, d).toAlignedRect());
    announceAccessibleSelection(old);
}

// Selects the cards that have been tiled, as the range comes from m_cardRects and not from the
// data source. With nothing tiled the range is empty, which clears the selection.
void JXCorkboardView::selectAll()
{
    selectCardIndexes_byExtendingSelection_bringToFront(
        platform::IndexSet::range(0, qsizetype(m_cardRects.count)), false, false);
}

void JXCorkboardView::deselectAll()
{
    // The -1 takes the branch that empties the selection and resets the shift-click start.
    selectCardIndexes_byExtendingSelection_bringToFront({-1}, false, false);
}

// --- Hit testing and placement

qsizetype JXCorkboardView::indexOfCardAtPoint(QPointF point) const
{
    const qsizetype count = qsizetype(m_cardRects.count);
    // Freeform cards can overlap, so the drawing order is walked from its end and the card drawn
    // last wins. In index order a click could pick a card hidden under another.
    if (m_corkboardArrangement == Freeform) {
        const QList<qsizetype> order = cardIndexesInDrawingOrder();
        for (auto it = order.crbegin(); it != order.crend(); ++it)
            if (*it >= 0 && *it < count && mouseInRect(point, m_cardRects.array[*it]))
                return *it;
    }
    // The tiled arrangements take the first hit in index order. Freeform also ends up here when no
    // card in the drawing order was hit.
    for (qsizetype i = 0; i < count; ++i)
        if (mouseInRect(point, m_cardRects.array[i]))
            return i;
    return -1;
}

// With fewer than two sections the answer is 0 wherever the point lies. The -1 for a miss can come
// back only when there are at least two section rects, so callers must expect both.
qsizetype JXCorkboardView::indexOfSectionAtPoint(QPointF point) const
{
    if (m_sectionRects.count < 2)
        return 0;
    for (qsizetype i = 0; i < qsizetype(m_sectionRects.count); ++i)
        if (mouseInRect(point, m_sectionRects.array[i]))
            return i;
    return -1;
}

// Finds the lane under a point. Lanes of the compact view overlap, so they are first trimmed to
// meet in the middle of the overlap; otherwise the lower-numbered lane would win the whole shared
// strip.
qsizetype JXCorkboardView::threadAtPoint(QPointF point) const
{
    const qsizetype lanes = qsizetype(m_threadRects.count);
    const bool columns = m_threadedViewUsesColumns;
    double o = 0;
    if (m_usesCompactThreadedView && lanes >= 2) {
        // The overlap is measured once, on lanes 0 and 1, and used for all. Left to right with
        // cards 200 wide and a spacing of 20, lane 0 spans 10 to 230 and lane 1 starts at 144:
        // they share 86, so o is 43 and both are cut at 187.
        const QRectF overlap = m_threadRects.array[0].intersected(m_threadRects.array[1]);
        o = std::round((columns ? overlap.width() : overlap.height()) / 2.0);
    }
    for (qsizetype i = 0; i < lanes; ++i) {
        QRectF lane = m_threadRects.array[i];
        if (m_usesCompactThreadedView && o > 0) {
            // The outer lanes keep their outer edge and give way on one side. As o stays 0 with
            // fewer than two lanes, the first and the last lane are different ones here.
            if (i == 0) {
                if (columns)
                    lane.setWidth(lane.width() - o);
                else
                    lane.setHeight(lane.height() - o);
            } else if (i == lanes - 1) {
                if (columns)
                    lane.setLeft(lane.left() + o);
                else
                    lane.setTop(lane.top() + o);
            } else {
                lane = columns ? lane.adjusted(o, 0, -o, 0) : lane.adjusted(0, o, 0, -o);
            }
        }
        if (mouseInRect(point, lane))
            return i;
    }
    // A point outside the lanes counts as thread 0, so callers get no sign of a miss.
    return 0;
}

// QRectF::intersects wants a shared area: cards that merely touch the rect along an edge are left
// out, and a rect without width or height finds nothing.
platform::IndexSet JXCorkboardView::indexesOfCardsIntersectingRect(QRectF rect) const
{
    platform::IndexSet indexes;
    for (qsizetype i = 0; i < qsizetype(m_cardRects.count); ++i)
        if (m_cardRects.array[i].intersects(rect))
            indexes.add(i);
    return indexes;
}

// The same test as indexesOfCardsIntersectingRect, but it stops at the first hit and builds no
// set.
bool JXCorkboardView::rectIntersectsExistingCard(QRectF rect) const
{
    for (qsizetype i = 0; i < qsizetype(m_cardRects.count); ++i)
        if (m_cardRects.array[i].intersects(rect))
            return true;
    return false;
}

// Returns the index at which a card inserted by a click between cards would go, or -1 when the
// click has no such place. The result can equal the number of cards, for a click after the last
// one.
qsizetype JXCorkboardView::nextCardForBackgroundClickAtPoint(QPointF point) const
{
    // Freeform cards are placed by coordinates, so a spot on the board says nothing about a place
    // in the order.
    if (m_corkboardArrangement == Freeform)
        return -1;
    if (m_corkboardArrangement == LabelThreads)
        return indexForNewCardOnThreadForClickAtPoint(point);
    const bool columns = hasColumns();
    // Right-to-left rows mirror the halves as drops do: the left part of a zone lies after its card.
    const bool forward = columns || !m_cardsUseRightToLeftDirection;
    for (qsizetype i = 0; i < qsizetype(m_cardRects.count); ++i) {
        double o = 0;
        // The zone takes in the card and space around it, and o receives the mark offset that goes
        // with it. Both are needed to find the middle.
        const QRectF zone = dropZoneForCardAtIndex_halfwayAcrossMarkOffset(i, &o);
        if (!mouseInRect(point, zone))
            continue;
        // The leading part is half of the zone less the offset: a zone 230 wide with an offset of
        // 10 gives 110. The remaining 120 count as the trailing part.
        QRectF leading = zone;
        if (columns)
            leading.setHeight((zone.height() - o) / 2.0);
        else
            leading.setWidth((zone.width() - o) / 2.0);
        const bool inLeading = mouseInRect(point, leading);
        // Left to right, a click in the leading part of card 3 gives 3 and in the trailing part 4.
        // In right-to-left rows forward is false, so the left part gives 4 and the right part 3.
        return inLeading == forward ? i : i + 1;
    }
    return -1;
}

// Looks for the first card, in index order and whatever its thread, that reaches into the area
// past the click; a new card goes in front of it. An empty board gives 0, and -1 means that no
// card lies past the click.
qsizetype JXCorkboardView::indexForNewCardOnThreadForClickAtPoint(QPointF point) const
{
    if (m_corkboardArrangement != LabelThreads)
        return -1;
    if (m_cardRects.count == 0)
        return 0;
    const QRectF bounds = rect();
    QRectF area = bounds;
    if (m_threadedViewUsesColumns) {
        // In columns the area runs from the click to the bottom. With cards at 10 to 120 and 130
        // to 240, a click at 150 returns 1, because the second card still reaches below the click.
        area.setTop(point.y());
        area.setHeight(bounds.height() - point.y());
    } else if (!m_cardsUseRightToLeftDirection) {
        area.setLeft(bounds.x() + point.x());
        area.setWidth(bounds.width() - point.x());
    } else {
        // Card 0 sits at the right end of right-to-left lanes: what lies beyond the click is to its left.
        area.setWidth(point.x() - bounds.x());
    }
    for (qsizetype i = 0; i < qsizetype(m_cardRects.count); ++i)
        if (m_cardRects.array[i].intersects(area))
            return i;
    return -1;
}

namespace {

// Finds the card furthest to one side among the given indexes, skipping indexes without a rect,
// and returns -1 if none qualifies. The leftMost, rightMost, topMost and bottomMost methods and
// the coordinate sort all rest on it.
qsizetype extremeCard(const JXRectArray& cards, QRectF rect, const platform::IndexSet& indexes, Extreme extreme)
{
    qsizetype best = -1;
    double bestValue = 0;
    for (qsizetype i : indexes) {
        if (i < 0 || i >= qsizetype(cards.count))
            continue;
        const QRectF card = cards.array[i];
        const QRectF common = card.intersected(rect);
        const bool sideways = extreme == Extreme::Left || extreme == Extreme::Right;
        // A card that shares no area with the rect is out, however far to the side it lies.
        if (common.isEmpty() && !(common.width() >= 0 && common.height() >= 0 && card.intersects(rect)))
            continue;
        // At least a third of the card must lie in the rect across the direction of search: a card
        // 90 high needs 30. This lets slightly misaligned cards count as one row while keeping out
        // cards that merely graze the band.
        if (sideways ? common.height() < card.height() / 3.0 : common.width() < card.width() / 3.0)
            continue;
        double value = 0;
        // Left and top edges are negated so that one comparison serves all four cases: the
        // greatest value is the furthest card. An edge at 20 gives -20 and beats one at 50, which
        // gives -50.
        switch (extreme) {
        case Extreme::Left:
            value = -card.left();
            break;
        case Extreme::Right:
            value = card.right();
            break;
        case Extreme::Top:
            value = -card.top();
            break;
        case Extreme::Bottom:
            value = card.bottom();
            break;
        }
        // The strict comparison keeps the card met first when two edges are level.
        if (best < 0 || value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

} // namespace

qsizetype JXCorkboardView::leftMostCardInRect_fromIndexes(QRectF rect, const platform::IndexSet& indexes) const
{
    return extremeCard(m_cardRects, rect, indexes, Extreme::Left);
}

qsizetype JXCorkboardView::rightMostCardInRect_fromIndexes(QRectF rect, const platform::IndexSet& indexes) const
{
    return extremeCard(m_cardRects, rect, indexes, Extreme::Right);
}

qsizetype JXCorkboardView::topMostCardInRect_fromIndexes(QRectF rect, const platform::IndexSet& indexes) const
{
    return extremeCard(m_cardRects, rect, indexes, Extreme::Top);
}

qsizetype JXCorkboardView::bottomMostCardInRect_fromIndexes(QRectF rect, const platform::IndexSet& indexes) const
{
    return extremeCard(m_cardRects, rect, indexes, Extreme::Bottom);
}

// Sorts the cards by position in bands: the outermost remaining card defines a row or column, the
// cards in that band are taken in turn, and the next band follows. The result can be shorter than
// the number of cards, since a card lying mostly off the board may not qualify.
QList<qsizetype> JXCorkboardView::cardIndexesSortedInCoordinateOrder(int order) const
{
    QList<qsizetype> result;
    if (numberOfCards() == 0)
        return result;
    // The two tables are read together. Order 0 goes through rows from the top, left to right; 1
    // the same rows right to left; 2 columns from the left, downwards; 3 those columns upwards.
    // Orders 4 to 7 repeat this with rows from the bottom and columns from the right.
    static constexpr Extreme primary[8] = {Extreme::Top, Extreme::Top, Extreme::Left, Extreme::Left, Extreme::Bottom,
        Extreme::Bottom, Extreme::Right, Extreme::Right};
    static constexpr Extreme within[8] = {Extreme::Left, Extreme::Right, Extreme::Top, Extreme::Bottom, Extreme::Left,
        Extreme::Right, Extreme::Top, Extreme::Bottom};
    // Keeps the table lookups in range: an order of 9 acts as 7, a negative one as 0.
    order = std::clamp(order, 0, 7);
    const bool rowBands = order < 2 || order == 4 || order == 5;
    const QRectF bounds = rect();
    platform::IndexSet remaining = platform::IndexSet::range(0, qsizetype(m_cardRects.count));
    for (;;) {
        const qsizetype first = extremeCard(m_cardRects, bounds, remaining, primary[order]);
        if (first < 0)
            break;
        const QRectF card = m_cardRects.array[first];
        // The band is as thick as the card that opened it. With cards 90 high at tops 0, 50 and
        // 70, the first band covers 0 to 90: the second card has 40 inside and joins, the third
        // has 20, less than a third, and waits for a later band.
        const QRectF band = rowBands ? QRectF(0, card.y(), bounds.width(), card.height())
                                     : QRectF(card.x(), 0, card.width(), bounds.height());
        // Remembered to tell whether the band took anything. Every pass has to shrink the
        // remaining set, or the outer loop would find the same card again without end.
        const qsizetype before = result.size();
        for (qsizetype next = extremeCard(m_cardRects, band, remaining, within[order]); next >= 0;
             next = extremeCard(m_cardRects, band, remaining, within[order])) {
            remaining.remove(next);
            result.append(next);
        }
        // A band always takes its own card; this only guards against a card too thin to qualify.
        if (result.size() == before)
            remaining.remove(first);
    }
    return result;
}

// Scans forward from the card to the next one in the same thread, passing over cards of other
// threads. It does not wrap: the last card of a thread gives -1, as does a board without threads.
qsizetype JXCorkboardView::nextCardIndexInThreadForCardIndex(qsizetype index) const
{
    if (numberOfThreads() <= 0)
        return -1;
    const qsizetype thread = threadForCardAtIndex(index);
    // Either value means that the card has no thread. Going on would match it with other cards
    // that have none.
    if (thread < 0 || thread == NotFound)
        return -1;
    for (qsizetype i = index + 1, count = numberOfCards(); i < count; ++i)
        if (threadForCardAtIndex(i) == thread)
            return i;
    return -1;
}

qsizetype JXCorkboardView::previousCardIndexInThreadForCardIndex(qsizetype index) const
{
    if (numberOfThreads() <= 0)
        return -1;
    const qsizetype thread = threadForCardAtIndex(index);
    if (thread < 0 || thread == NotFound)
        return -1;
    for (qsizetype i = index - 1; i >= 0; --i)
        if (threadForCardAtIndex(i) == thread)
            return i;
    return -1;
}

// Threads are numbered from 0, so with three threads a card in thread 1 gives 2 and a card in
// thread 2 gives -1. A card without a thread also gives -1.
qsizetype JXCorkboardView::nextThreadForCardAtIndex(qsizetype index) const
{
    const qsizetype threads = numberOfThreads();
    const qsizetype thread = threads > 0 ? threadForCardAtIndex(index) : -1;
    if (thread < 0 || thread == NotFound || thread + 1 >= threads)
        return -1;
    return thread + 1;
}

qsizetype JXCorkboardView::previousThreadForCardAtIndex(qsizetype index) const
{
    const qsizetype threads = numberOfThreads();
    const qsizetype thread = threads > 0 ? threadForCardAtIndex(index) : -1;
    // Thread 0 has nothing before it, so it is turned away together with cards that have no
    // thread.
    if (thread <= 0 || thread == NotFound)
        return -1;
    return thread - 1;
}

// --- Arrow keys

namespace {

// The enum is local to this file, so moveSelection and probeFromCard carry it as an int and cast
// it back.
enum class Direction { Left, Right, Up, Down };

// Steps from the anchor to its neighbour in a sorted list. It gives -1 when the anchor is not
// listed or the step leaves the list, which moveSelection takes as no move.
qsizetype neighbourInOrder(const QList<qsizetype>& order, qsizetype anchor, int step)
{
    const qsizetype at = order.indexOf(anchor);
    if (at < 0)
        return -1;
    const qsizetype next = at + step;
    return next >= 0 && next < order.size() ? order.at(next) : -1;
}

} // namespace

// Walks in a straight line from the middle of the card's edge until it hits another card, which
// finds neighbours by what is on screen and not by index. The anchor must have a rect, as it is
// not checked here; moveSelection does that first.
qsizetype JXCorkboardView::probeFromCard(qsizetype anchor, int direction) const
{
    const QRectF card = m_cardRects.array[anchor];
    // The step is the gap between cards, so a probe from a bottom edge at 120 with a spacing of 10
    // tries 120, 130, 140 and so on. The floor of 1 is essential: with no spacing the loops below
    // would not advance.
    const double s = std::max(m_interCardSpacing, 1.0);
    const QRectF bounds = rect();
    auto hit = [&](QPointF point) {
        // The probe starts on the anchor's own edge; it steps on past the anchor.
        const qsizetype found = indexOfCardAtPoint(point);
        return found == anchor ? -1 : found;
    };
    switch (Direction(direction)) {
    case Direction::Left:
        for (double x = card.left(); x > 0; x -= s)
            if (qsizetype t = hit({x, card.center().y()}); t >= 0)
                return t;
        break;
    case Direction::Right:
        for (double x = card.right(); x < bounds.right(); x += s)
            if (qsizetype t = hit({x, card.center().y()}); t >= 0)
                return t;
        break;
    case Direction::Up:
        for (double y = card.top(); y > 0; y -= s)
            if (qsizetype t = hit({card.center().x(), y}); t >= 0)
                return t;
        break;
    case Direction::Down:
        for (double y = card.bottom(); y < bounds.bottom(); y += s)
            if (qsizetype t = hit({card.center().x(), y}); t >= 0)
                return t;
        break;
    }
    // With nothing in the way the anchor itself is returned, not -1, so a key without extension at
    // the edge of the board reduces a multiple selection to that card.
    return anchor;
}

// Selects and then scrolls, so observers hear of the new selection before the view moves.
void JXCorkboardView::selectCardFromKeyboard(qsizetype target, bool extend)
{
    selectCardIndexes_byExtendingSelection_bringToFront({target}, extend, true);
    scrollCardAtIndexToVisible(target);
}

// Handles the arrow keys in three steps: choose the selected card to start from, find a target by
// the rules of the arrangement, then select it. A target that is not a valid card leaves the
// selection alone without a beep.
void JXCorkboardView::moveSelection(int direction, bool extend)
{
    const Direction way = Direction(direction);
    const qsizetype n = numberOfCards();
    const bool rtl = m_cardsUseRightToLeftDirection;
    const bool hasSelection = !m_selectedCardIndexes.isEmpty();
    // The lowest and the highest selected index are the two ends from which a move can start.
    const qsizetype first = hasSelection ? *m_selectedCardIndexes.begin() : -1;
    const qsizetype last = hasSelection ? *m_selectedCardIndexes.toList().crbegin() : -1;
    qsizetype anchor = -1;
    switch (way) {
    case Direction::Left:
        // The move starts from the end that faces the key. In right-to-left boards higher indexes
        // lie further left, so the left key starts from the last selected card.
        anchor = rtl ? last : first;
        break;
    case Direction::Right:
        anchor = rtl ? first : last;
        break;
    case Direction::Up:
        anchor = first;
        break;
    case Direction::Down:
        anchor = last;
        break;
    }
    const bool sideways = way == Direction::Left || way == Direction::Right;
    // Without a selection, only Up and Down in a grid can start one; the other cases have no card
    // to start from.
    if (!hasSelection && (sideways || m_corkboardArrangement != Grid)) {
        platform::beep();
        return;
    }
    auto valid = [&](qsizetype t) { return t >= 0 && t < n && t < qsizetype(m_cardRects.count); };
    // Pins the target to the board, so a step past either end stays on the end card. The inner max
    // keeps the bounds in order on an empty board, as std::clamp requires; valid() then turns the
    // result down.
    auto step = [&](qsizetype a, int by) { return std::clamp<qsizetype>(a + by, 0, std::max<qsizetype>(n - 1, 0)); };

    qsizetype target = -1;
    bool probed = false;
    if (m_corkboardArrangement == Freeform) {
        if (!valid(anchor))
            return;
        switch (way) {
        case Direction::Left:
            // Order 1 lists a row from right to left, so moving left is a step forward in it; in
            // order 0 it is a step back. Being a sorted list, it carries on from the end of one
            // row into the next.
            target = rtl ? neighbourInOrder(cardIndexesSortedInCoordinateOrder(1), anchor, 1)
                         : neighbourInOrder(cardIndexesSortedInCoordinateOrder(0), anchor, -1);
            break;
        case Direction::Right:
            target = rtl ? neighbourInOrder(cardIndexesSortedInCoordinateOrder(1), anchor, -1)
                         : neighbourInOrder(cardIndexesSortedInCoordinateOrder(0), anchor, 1);
            break;
        case Direction::Up:
            // Order 3 lists columns from the bottom up, so Up steps forward in it, while in order
            // 2, which runs downwards, it steps back.
            target = rtl ? neighbourInOrder(cardIndexesSortedInCoordinateOrder(3), anchor, 1)
                         : neighbourInOrder(cardIndexesSortedInCoordinateOrder(2), anchor, -1);
            break;
        case Direction::Down:
            target = rtl ? neighbourInOrder(cardIndexesSortedInCoordinateOrder(3), anchor, -1)
                         : neighbourInOrder(cardIndexesSortedInCoordinateOrder(2), anchor, 1);
            break;
        }
    } else if (m_corkboardArrangement == LabelThreads) {
        const bool laneStep = m_threadedViewUsesColumns ? sideways : !sideways;
        const bool backwards = way == Direction::Up || way == Direction::Left;
        if (laneStep) {
            target
                = backwards ? previousCardIndexInThreadForCardIndex(anchor) : nextCardIndexInThreadForCardIndex(anchor);
        } else {
            int by = backwards ? -1 : 1;
            // In right-to-left row lanes a higher index lies further left, so the step changes
            // sign.
            if (!m_threadedViewUsesColumns && rtl)
                by = -by;
            target = step(anchor, by);
        }
    } else if (hasColumns() && isDisplayingMultipleSections() && m_multipleSectionsMode == SectionColumns) {
        if (sideways) {
            if (!valid(anchor))
                return;
            // The neighbouring column may hold a different number of cards, so no fixed index step
            // leads to the card alongside; the probe looks for it.
            target = probeFromCard(anchor, direction);
            probed = true;
        } else if (!hasSelection) {
            target = way == Direction::Up ? n - 1 : 0;
        } else {
            // Unlike step(), this is not pinned: above the first card or below the last one the
            // target is out of range and valid() rejects it. At the foot of a column it goes on to
            // the first card of the next section.
            target = anchor + (way == Direction::Up ? -1 : 1);
        }
    } else if (sideways) {
        int by = way == Direction::Left ? -1 : 1;
        if (rtl)
            by = -by;
        target = step(anchor, by);
    } else if (!hasSelection) {
        // Up enters the board at its last card and Down at its first.
        target = way == Direction::Up ? n - 1 : 0;
    } else {
        if (!valid(anchor))
            return;
        // The card above or below is found by position, because rows can be partly filled and
        // sections start rows of their own.
        target = probeFromCard(anchor, direction);
        probed = true;
    }
    if (!valid(target))
        return;
    // A probed move can jump over several indexes, so extending takes in everything between the
    // target and the lowest selected card. Going down from card 2 to card 6 calls range(2, 5),
    // which is cards 2 to 6, added to what was selected.
    if (probed && extend && hasSelection) {
        const qsizetype from = std::min(target, first);
        const qsizetype to = std::max(target, first);
        selectCardIndexes_byExtendingSelection_bringToFront(platform::IndexSet::range(from, to - from + 1), true, true);
        scrollCardAtIndexToVisible(target);
        return;
    }
    selectCardFromKeyboard(target, extend);
}

void JXCorkboardView::moveLeftModifyingSelection(bool extend)
{
    moveSelection(int(Direction::Left), extend);
}

void JXCorkboardView::moveRightModifyingSelection(bool extend)
{
    moveSelection(int(Direction::Right), extend);
}

void JXCorkboardView::moveUpModifyingSelection(bool extend)
{
    moveSelection(int(Direction::Up), extend);
}

void JXCorkboardView::moveDownModifyingSelection(bool extend)
{
    moveSelection(int(Direction::Down), extend);
}

// --- Other commands

void JXCorkboardView::moveToBeginningOfDocument()
{
    const qsizetype n = numberOfCards();
    if (n == 0) {
        platform::beep();
        return;
    }
    qsizetype target = 0;
    // Card 0 can lie anywhere in Freeform, so the topmost card by position is used. It can be -1
    // even with cards present, if none has a third of its width on the board, hence the second
    // check.
    if (m_corkboardArrangement == Freeform)
        target = topMostCardInRect_fromIndexes(rect(), platform::IndexSet::range(0, qsizetype(m_cardRects.count)));
    if (target < 0) {
        platform::beep();
        return;
    }
    selectCardFromKeyboard(target, false);
}

void JXCorkboardView::moveToEndOfDocument()
{
    // An empty board gives -1 here, which leads to the beep below without a separate test.
    qsizetype target = numberOfCards() - 1;
    if (m_corkboardArrangement == Freeform)
        target = bottomMostCardInRect_fromIndexes(rect(), platform::IndexSet::range(0, qsizetype(m_cardRects.count)));
    if (target < 0) {
        platform::beep();
        return;
    }
    selectCardFromKeyboard(target, false);
}

namespace {

// Does nothing when the board is not inside a scroll view.
void scrollVisibleRectTo(JXCorkboardView& view, QRectF visible)
{
    if (platform::ScrollView* scrollView = platform::enclosingScrollView(&view))
        scrollView->scrollRectToVisible(&view, visible);
}

} // namespace

// The scroll commands take the part of the board now visible, move that rect and ask for it to be
// shown. The selection does not change.
void JXCorkboardView::scrollToBeginningOfDocument()
{
    QRectF visible = visibleRegion().boundingRect();
    visible.moveTopLeft({0, 0});
    scrollVisibleRectTo(*this, visible);
}

void JXCorkboardView::scrollToEndOfDocument()
{
    QRectF visible = visibleRegion().boundingRect();
    // On a board of 2000 by 3000 with 800 by 600 visible, the rect moves to 1200, 2400.
    visible.moveBottomRight(QPointF(width(), height()));
    scrollVisibleRectTo(*this, visible);
}

void JXCorkboardView::scrollPageUp()
{
    QRectF visible = visibleRegion().boundingRect();
    visible.moveTop(std::max(0.0, visible.top() - visible.height()));
    scrollVisibleRectTo(*this, visible);
}

void JXCorkboardView::scrollPageDown()
{
    QRectF visible = visibleRegion().boundingRect();
    // Stops at the bottom edge: on a board 1000 high with 400 visible from 500, a full page would
    // lead to 900, so 600 is used.
    visible.moveTop(std::min(double(height()) - visible.height(), visible.top() + visible.height()));
    scrollVisibleRectTo(*this, visible);
}

void JXCorkboardView::insertTab()
{
    focusNextPrevChild(true);
}

void JXCorkboardView::insertBackTab()
{
    focusNextPrevChild(false);
}

// Escape has two uses: while a card is being edited it brings the focus back to the board,
// otherwise it opens the selected card with the lowest index for editing. The editing test must
// come first, or Escape in an edit would start another.
void JXCorkboardView::cancelOperation()
{
    if (m_editedCardIndex != -1) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_selectedCardIndexes.isEmpty()) {
        platform::beep();
        return;
    }
    editCardAtIndex_withEvent_select(*m_selectedCardIndexes.begin(), nullptr, true);
}

// --- Keys

bool JXCorkboardView::handleKeyEvent(const QKeyEvent& event)
{
    const platform::Event key = platform::Event::fromQtEvent(event, window());
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const bool keypadEnter = event.key() == Qt::Key_Enter || (key.keyCode == platform::KeyCode::KeypadEnter);
    // The main Return key is offered to the delegate. If the delegate declines, the key falls
    // through to the switch below, which has no case for it, and the result is false.
    if (event.key() == Qt::Key_Return && !(modifiers & Qt::KeypadModifier)) {
        if (m_delegate && m_delegate->corkboardViewDidReceiveReturnKeyEvent_modifierFlags(*this, modifiers))
            return true;
    } else if (keypadEnter) {
        // Keypad Enter bypasses the delegate and opens the title of the first selected card;
        // without a selection it counts as unhandled.
        if (!m_selectedCardIndexes.isEmpty()) {
            editCardTitleAtIndex_select(*m_selectedCardIndexes.begin(), true);
            return true;
        }
    } else if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) {
        if (m_delegate && m_delegate->corkboardViewDidReceiveDeleteKeyEvent_modifierFlags(*this, modifiers))
            return true;
    } else if (event.key() == Qt::Key_Space) {
        if (m_delegate && m_delegate->corkboardViewDidReceiveSpaceKeyEvent_modifierFlags(*this, modifiers))
            return true;
    }

    // The standard bindings: Shift extends, Ctrl (Command) with Home and End or Up and Down goes to the ends.
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool command = modifiers & Qt::ControlModifier;
    // Tested before the switch because it is a key combination that depends on the platform, not a
    // single key code.
    if (event.matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Left:
        shift ? moveLeftAndModifySelection() : moveLeft();
        return true;
    case Qt::Key_Right:
        shift ? moveRightAndModifySelection() : moveRight();
        return true;
    case Qt::Key_Up:
        // Ctrl is looked at before Shift, so Ctrl+Shift+Up goes to the first card without
        // extending the selection.
        if (command)
            moveToBeginningOfDocument();
        else
            shift ? moveUpAndModifySelection() : moveUp();
        return true;
    case Qt::Key_Down:
        if (command)
            moveToEndOfDocument();
        else
            shift ? moveDownAndModifySelection() : moveDown();
        return true;
    case Qt::Key_Home:
        moveToBeginningOfDocument();
        return true;
    case Qt::Key_End:
        moveToEndOfDocument();
        return true;
    case Qt::Key_PageUp:
        scrollPageUp();
        return true;
    case Qt::Key_PageDown:
        scrollPageDown();
        return true;
    case Qt::Key_Escape:
        cancelOperation();
        return true;
    case Qt::Key_Tab:
        insertTab();
        return true;
    case Qt::Key_Backtab:
        insertBackTab();
        return true;
    // False tells keyPressEvent to hand the key to QWidget, which ignores keys it has no use for
    // so that the parent widget can have them.
    default:
        return false;
    }
}

void JXCorkboardView::keyPressEvent(QKeyEvent* event)
{
    if (handleKeyEvent(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Gaining or losing the focus repaints the whole board, so whatever is drawn according to focus
// stays up to date.
void JXCorkboardView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void JXCorkboardView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
