// The pointer on the board: clicks, marquee and sweep selection, starting edits and drags, the drag images,
// dropping, context menus and tool tips.
#include "framework/corkboard/JXCorkboardView.h"

#include "framework/corkboard/JXCorkboardViewMetrics.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/ScrollView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScopeGuard>
#include <QToolTip>
#include <cmath>

namespace {

using JXCorkboardViewMetrics::mouseInRect;

bool withinTwoPoints(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) <= 2.0 && std::abs(a.y() - b.y()) <= 2.0;
}

} // namespace

// --- Pressing

void JXCorkboardView::mousePressEvent(QMouseEvent* event)
{
    // A right press leaves the press state and the selection alone; contextMenuEvent deals with
    // the card under it.
    if (event->button() == Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF p0 = event->position();
    const qsizetype clicked = indexOfCardAtPoint(p0);
    // mouseDoubleClickEvent forwards its event here, so the event type tells the second press of a
    // pair from a first one.
    const int clickCount = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
    if (m_editedCardIndex >= 0 && clicked == m_editedCardIndex) {
        // A press on the edited card, beside its editor, leaves the edit alone.
        event->accept();
        // This returns before any press state is recorded. m_pressMode stays None from the last
        // release, so the moves and the release that follow go to QWidget.
        return;
    }
    // Read before setFocus, which would make it true in either case.
    const bool hadFocus = hasFocus();
    setFocus(Qt::MouseFocusReason);
    if (m_editedCardIndex >= 0)
        endEditingFromKeyboard();
    // Clicking into a board that did not have the focus, on its only selected card, announces the selection
    // again so that the panes following the board catch up.
    if (!hadFocus && clicked >= 0 && m_selectedCardIndexes.count() == 1 && isCardAtIndexSelected(clicked))
        platform::NotificationCenter::defaultCenter().post(JXCorkboardViewSelectionDidChangeNotification, this);

    const bool canDrag = m_dataSource && m_dataSource->corkboardViewCanDragCards(*this);
    const bool freeform = m_corkboardArrangement == Freeform;
    // The press is only recorded here. mouseMoveEvent and mouseReleaseEvent decide from these
    // fields whether it becomes a click, a drag or a marquee.
    m_pressLocation = p0;
    m_pressedCardIndex = clicked;
    m_pressClickCount = clickCount;
    // The marquee combines its cards with this copy, not with the live selection, which changes at
    // each step of the drag.
    m_pressSelection = m_selectedCardIndexes;
    m_pressActedOnDrag = false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift wins when both keys are held. 0 replaces the selection, 1 adds the cards under the
    // marquee and 2 takes them away.
    m_marqueeSelectionType = (modifiers & Qt::ShiftModifier) ? 1 : (modifiers & Qt::ControlModifier) ? 2 : 0;
    // A card that may be dragged comes first in any arrangement. Freeform boards take the other
    // presses as a marquee, even one on a card when dragging is off. The last two cases belong to
    // ordered arrangements.
    if (canDrag && clicked >= 0) {
        m_pressMode = PressMode::CardDrag;
    } else if (freeform) {
        m_pressMode = PressMode::Marquee;
    } else if (canDrag) {
        // A background press on an ordered board acts at once. The mode is None, so the release
        // does not handle the same click again.
        m_pressMode = PressMode::None;
        handleMouseSelectionWithEvent_clickedCardIndex(*event, -1);
    } else {
        m_pressMode = PressMode::Sweep;
    }
    event->accept();
}

void JXCorkboardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press. Passing the event on unchanged keeps
    // its type, from which mousePressEvent sets the count to 2.
    mousePressEvent(event);
}

void JXCorkboardView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressMode == PressMode::None || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // The second press of a double click starts neither drag nor marquee, however far the pointer
    // moves. Its release is handled at the place of the press.
    if (m_pressClickCount == 2)
        return;
    const QPointF location = event->position();
    // Keeps the point under the pointer in view, so dragging past the visible edge scrolls the
    // board.
    if (platform::ScrollView* scrollView = platform::enclosingScrollView(this))
        scrollView->scrollRectToVisible(this, QRectF(location, QSizeF(1, 1)));
    switch (m_pressMode) {
    case PressMode::Marquee:
        m_pressActedOnDrag = true;
        marqueeSelectionWithEvent_originalMouseLocation_originalSelection_selectionType(
            location, m_pressLocation, m_pressSelection, m_marqueeSelectionType);
        break;
    case PressMode::CardDrag:
        if (!withinTwoPoints(location, m_pressLocation)) {
            // Cleared before the drag because setUpDrag blocks in QDrag::exec until the drop. A
            // move or release that arrives meanwhile or afterwards then finds no press, so it
            // starts no second drag and makes no click.
            m_pressMode = PressMode::None;
            setMarqueeSelectionBounds({});
            // Starts from the press location, not the current one, so the pointer holds the card
            // at the spot where it was pressed.
            setUpDragForCardAtIndex_withEvent_mouseLocation(m_pressedCardIndex, m_pressLocation);
        }
        break;
    case PressMode::Sweep: {
        m_pressActedOnDrag = true;
        // A sweep extends the selection by the card under the pointer and takes none away when the
        // pointer goes back.
        const qsizetype card = indexOfCardAtPoint(location);
        if (card >= 0 && !isCardAtIndexSelected(card))
            selectCardIndexes_byExtendingSelection_bringToFront({card}, true, false);
        break;
    }
    case PressMode::None:
        break;
    }
    event->accept();
}

void JXCorkboardView::mouseReleaseEvent(QMouseEvent* event)
{
    // The mode is taken and reset first, so code run by the click handling below finds the press
    // already over.
    const PressMode mode = m_pressMode;
    m_pressMode = PressMode::None;
    if (event->button() != Qt::LeftButton || mode == PressMode::None) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A marquee that comes back to its start is a click: pressed at (10, 10), dragged to (80, 60)
    // and released at (11, 12), it differs by 1 and 2 points. A CardDrag does not set
    // m_pressActedOnDrag, so a release still in that mode is a click; a longer move would have
    // turned the mode to None.
    const bool click = !m_pressActedOnDrag || withinTwoPoints(event->position(), m_pressLocation);
    // A double click goes on as its press: its place and count.
    const QMouseEvent pressLike(QEvent::MouseButtonPress, m_pressClickCount == 2 ? m_pressLocation : event->position(),
        event->scenePosition(), event->globalPosition(), Qt::LeftButton, Qt::LeftButton, event->modifiers());
    if (mode == PressMode::Marquee) {
        setMarqueeSelectionBounds({});
        if (click)
            handleClick(pressLike.position(), pressLike.modifiers(), m_pressClickCount, m_pressedCardIndex);
    } else if (mode == PressMode::CardDrag) {
        setMarqueeSelectionBounds({});
        if (click)
            handleClick(pressLike.position(), pressLike.modifiers(), m_pressClickCount, m_pressedCardIndex);
    }
    m_pressSelection = {};
    event->accept();
}

void JXCorkboardView::handleMouseSelectionWithEvent_clickedCardIndex(const QMouseEvent& event, qsizetype clickedIndex)
{
    // An event that is not itself a double click takes the count of the recorded press, at least
    // 1. mousePressEvent must therefore store m_pressClickCount before it calls this.
    handleClick(event.position(), event.modifiers(),
        event.type() == QEvent::MouseButtonDblClick ? 2 : std::max(1, m_pressClickCount), clickedIndex);
}

void JXCorkboardView::handleClick(QPointF p, Qt::KeyboardModifiers modifiers, int clickCount, qsizetype clicked)
{
    // The order of the tests matters: background double click, empty board, mismatch of press and
    // release, double click on a card, then the selection rules by modifier.
    const qsizetype hit = indexOfCardAtPoint(p);
    // Comes before the test for an empty board, so that a double click is reported to the delegate
    // there too. A true answer ends the handling.
    if (clickCount == 2 && hit == -1 && m_delegate) {
        m_backgroundDoubleClickLocation = p;
        const qsizetype thread = m_corkboardArrangement == LabelThreads ? threadAtPoint(p) : -1;
        if (m_delegate->corkboardViewDidReceiveDoubleClickOnBackground_nextCardIndex_threadIndex(
                *this, nextCardForBackgroundClickAtPoint(p), thread))
            return;
    }
    if (numberOfCards() == 0)
        return;
    // The card of the press and the card at the point must agree. Pressing card 3 and letting go
    // over card 4 does nothing.
    if (hit != clicked)
        return;
    // The editor is given an event. This one carries the click's place and modifiers, since the
    // original event is not passed down here.
    const QMouseEvent located(QEvent::MouseButtonPress, p, mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, modifiers);
    if (clickCount == 2) {
        // The first click of the pair has already run. With Control held it may have toggled the
        // card off, and then the second click does not open an editor.
        if (!isCardAtIndexSelected(clicked))
            return;
        double iconOffset = 0;
        // The call also reports how far the icon pushes the title in. Cutting the title rectangle
        // to that width leaves the icon's strip; an offset of 0 means there is nothing to hit and
        // the double click edits instead.
        QRectF icon = titleRectForCardAtIndex_iconOffset(clicked, &iconOffset);
        icon.setWidth(iconOffset);
        if (m_doubleAction && iconOffset > 0 && mouseInRect(p, icon)) {
            m_doubleAction(*this);
            return;
        }
        editCardAtIndex_withEvent_select(clicked, &located, true);
        return;
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool command = modifiers & Qt::ControlModifier;
    if (clicked < 0) {
        // The set {-1} stands for no card: a plain click on the background clears the selection.
        // With Shift or Control held the selection stays.
        if (!shift && !command)
            selectCardIndexes_byExtendingSelection_bringToFront({-1}, false, false);
        return;
    }
    const bool freeform = m_corkboardArrangement == Freeform;
    // Shift toggles on a freeform board just as Control does, and selects a range in the other
    // arrangements. With {2, 5} selected, a click on 5 leaves {2}; a further click on 2 leaves
    // nothing, which is passed on as {-1}.
    if (command || (shift && freeform)) {
        platform::IndexSet toggled = m_selectedCardIndexes;
        if (toggled.contains(clicked))
            toggled.remove(clicked);
        else
            toggled.add(clicked);
        if (toggled.isEmpty())
            toggled.add(-1);
        // The start of Shift ranges is put back after the selection call, so toggling a card does
        // not move it. It is not restored when nothing is left selected.
        const qsizetype anchor = m_startIndexForShiftClicks;
        selectCardIndexes_byExtendingSelection_bringToFront(toggled, false, false);
        if (!m_selectedCardIndexes.isEmpty())
            m_startIndexForShiftClicks = anchor;
        return;
    }
    if (shift) {
        // With nothing selected there is no card to range from, so the clicked card is selected
        // alone and becomes the start. This also guarantees that begin() below has an element.
        if (m_selectedCardIndexes.isEmpty()) {
            m_startIndexForShiftClicks = clicked;
            selectCardIndexes_byExtendingSelection_bringToFront({clicked}, false, false);
            m_startIndexForShiftClicks = clicked;
            return;
        }
        // The remembered start counts only while it is still selected; otherwise the first
        // selected card takes its place.
        const qsizetype anchor = m_selectedCardIndexes.contains(m_startIndexForShiftClicks)
            ? m_startIndexForShiftClicks
            : *m_selectedCardIndexes.begin();
        // The range replaces the selection and includes both ends; its second argument is a
        // length. From start 4, a click on 7 gives range(4, 4), cards 4 to 7, and a next click on
        // 2 gives range(2, 3), cards 2 to 4.
        const qsizetype from = std::min(anchor, clicked);
        const qsizetype to = std::max(anchor, clicked);
        const qsizetype kept = m_startIndexForShiftClicks;
        selectCardIndexes_byExtendingSelection_bringToFront(
            platform::IndexSet::range(from, to - from + 1), false, false);
        // Restored so that successive Shift clicks turn about the same card instead of walking
        // along with the clicks.
        m_startIndexForShiftClicks = kept;
        return;
    }
    // A click on the title or text of the one selected card starts editing. Elsewhere on the card,
    // or with more cards selected, it goes on to a plain selection. Image cards are tested for the
    // title alone.
    if (m_selectedCardIndexes.count() == 1 && isCardAtIndexSelected(clicked)) {
        const bool inTitle = mouseInRect(p, titleEditorFrameForCardAtIndex(clicked));
        const bool inText = !isImageCardAtIndex(clicked) && mouseInRect(p, textRectForCardAtIndex(clicked));
        if (inTitle || inText) {
            editCardAtIndex_withEvent_select(clicked, &located, true);
            return;
        }
    }
    // A plain click selects the card alone, brings it to the front and makes it the start for
    // Shift clicks. The start is written again after the call so that it holds whatever the
    // selection does to it.
    m_startIndexForShiftClicks = clicked;
    selectCardIndexes_byExtendingSelection_bringToFront({clicked}, false, true);
    m_startIndexForShiftClicks = clicked;
}

void JXCorkboardView::marqueeSelectionWithEvent_originalMouseLocation_originalSelection_selectionType(
    QPointF location, QPointF origin, const platform::IndexSet& originalSelection, int selectionType)
{
    if (m_corkboardArrangement != Freeform)
        return;
    // The corners are sorted so that a drag in any direction gives a positive size: from (100, 80)
    // to (40, 120) the marquee is at (40, 80), 60 wide and 40 high.
    const QRectF marquee(QPointF(std::min(location.x(), origin.x()), std::min(location.y(), origin.y())),
        QSizeF(std::abs(location.x() - origin.x()), std::abs(location.y() - origin.y())));
    // A move that leaves the rectangle unchanged skips the search for cards and the selection
    // call.
    if (marquee == m_marqueeSelectionBounds)
        return;
    setMarqueeSelectionBounds(marquee);
    const platform::IndexSet under = indexesOfCardsIntersectingRect(marquee);
    platform::IndexSet selection;
    // Each step starts over from the original selection, so cards the marquee leaves again get
    // their former state back. With {1, 2} selected at the press and {2, 3} under the marquee,
    // type 0 gives {2, 3}, type 1 {1, 2, 3} and type 2 {1}.
    if (selectionType == 0) {
        selection = under;
    } else if (selectionType == 1) {
        selection = originalSelection;
        for (qsizetype index : under)
            selection.add(index);
    } else {
        selection = originalSelection;
        for (qsizetype index : under)
            selection.remove(index);
    }
    // As in handleClick, -1 stands for an empty selection.
    if (selection.isEmpty())
        selection.add(-1);
    selectCardIndexes_byExtendingSelection_bringToFront(selection, false, false);
}

// --- Context menu

void JXCorkboardView::contextMenuEvent(QContextMenuEvent* event)
{
    const QPointF p = event->pos();
    // The position and section are stored before the delegate builds the menu, so both the
    // building and the chosen action can ask for them.
    m_contextualMenuPosition = p;
    m_clickedSection = indexOfSectionAtPoint(p);
    const qsizetype card = indexOfCardAtPoint(p);
    // A card outside the selection is selected alone first, so the menu applies to what was
    // clicked. On a selected card or on the background the selection stays whole.
    if (card >= 0 && !isCardAtIndexSelected(card))
        selectCardIndexes_byExtendingSelection_bringToFront({card}, false, true);
    if (m_delegate) {
        // No answer and a null menu are treated alike: the event goes to QWidget.
        if (const std::optional<QMenu*> menu
            = m_delegate->corkboardView_menuForCardsAtIndexes(*this, m_selectedCardIndexes);
            menu && *menu) {
            // Any item the menu runs has read the section; after it the section is forgotten.
            QObject::connect(
                *menu, &QMenu::triggered, this, [this] { contextualMenuDidSendAction(); }, Qt::SingleShotConnection);
            (*menu)->exec(event->globalPos());
            event->accept();
            return;
        }
    }
    QWidget::contextMenuEvent(event);
}

// --- Drag images

QImage JXCorkboardView::imageOfCardAtIndex(qsizetype index) const
{
    if (index < 0 || index >= qsizetype(m_cardRects.count))
        return {};
    const QRectF card = m_cardRects.array[index];
    // A QImage without width or height is null and cannot be painted on, hence the minimum of one
    // pixel each way.
    QImage image(card.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const_cast<JXCorkboardView*>(this)->drawCardAtIndex_inRect_allowsGhosts(
        painter, index, QRectF(QPointF(0, 0), card.size()), false);
    return image;
}

double JXCorkboardView::dragBadgeWidthForCount(qsizetype count)
{
    // The width grows with the digits: 26 for 99, 36 for 100, 41 for 1000, and 46 from 10000 on.
    if (count < 100)
        return 26;
    if (count < 1000)
        return 36;
    if (count < 10000)
        return 41;
    return 46;
}

QImage JXCorkboardView::dragImageForCardIndexes(const platform::IndexSet& indexes) const
{
    const qsizetype n = indexes.count();
    if (n == 0)
        return {};
    // The pressed card lies on top if it is in the set, otherwise the first one does.
    // m_draggedCardIndex must be set before this runs, as setUpDrag does.
    const qsizetype front = indexes.contains(m_draggedCardIndex) ? m_draggedCardIndex : *indexes.begin();
    if (front < 0 || front >= qsizetype(m_cardRects.count))
        return {};
    const QSizeF card = m_cardRects.array[front].size();
    const double w = card.width();
    const double h = card.height();
    const QSizeF canvas = n == 1 ? card : QSizeF(w + 6, h + 6);
    QImage stack(canvas.toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    stack.fill(Qt::transparent);
    {
        QPainter painter(&stack);
        painter.setRenderHint(QPainter::Antialiasing);
        if (n >= 2) {
            // The blend has a floor of 0.15, so the sheets keep a visible rim at low shadow
            // settings: an intensity of 0.05 gives 0.15, one of 0.3 gives 0.35.
            const QColor shade = JXColorAdditions::blendedColor(
                backgroundSolidColor(), std::max(m_shadowIntensity + 0.05, 0.15), Qt::black);
            auto sheet = [&](QRectF r) {
                QPainterPath outer;
                QPainterPath inner;
                if (m_usesRoundedStyle) {
                    outer.addRoundedRect(r, 5, 5);
                    inner.addRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
                } else {
                    outer.addRect(r);
                    inner.addRect(r.adjusted(1, 1, -1, -1));
                }
                // The card colour over the shade, one point further in, leaves a one-point border.
                painter.fillPath(outer, shade);
                painter.fillPath(inner, m_cardColor);
            };
            // Two blank sheets stand for the other cards, be there 2 or 50 in all. They come first
            // so that the front card covers them. It stays at the image's top left, which
            // setUpDrag relies on when it places the image.
            sheet(QRectF(6, 0, w, h));
            sheet(QRectF(3, 3, w, h));
        }
        const_cast<JXCorkboardView*>(this)->drawCardAtIndex_inRect_allowsGhosts(
            painter, front, QRectF(0, 0, w, h), false);
    }
    // The finished stack is faded in one go. Painting each layer at 0.75 would let the sheets show
    // through the front card. The badge is added afterwards at full opacity.
    QImage result(stack.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.75);
    painter.drawImage(0, 0, stack);
    painter.setOpacity(1.0);
    if (n >= 2) {
        // The count badge at the stack's bottom right.
        const double badge = dragBadgeWidthForCount(n);
        // For 12 cards of 200 by 120 the badge is 26 wide and sits at (174, 100), its right edge
        // level with the front card's. The pill inside is 22 by 22, and a radius of 11 makes it a
        // circle; longer numbers stretch it sideways.
        const QRectF badgeRect(w + 6 - badge - 6, canvas.height() - 26, badge, 26);
        const QRectF pill = badgeRect.adjusted(2, 2, -2, -2);
        const double radius = std::floor(pill.height() / 2.0);
        QPainterPath path;
        path.addRoundedRect(pill, radius, radius);
        painter.fillPath(path, QColor::fromRgbF(0.95f, 0.23f, 0.22f, 1.0f));
        QFont font = QApplication::font();
        font.setPointSizeF(12);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(badgeRect, Qt::AlignCenter, QString::number(n));
    }
    return result;
}

QImage JXCorkboardView::freeformDragImageForCardIndexes_clickedIndex_clickedCardRect(
    const platform::IndexSet& indexes, qsizetype clickedIndex, QRectF* clickedRect) const
{
    if (indexes.isEmpty())
        return {};
    // The image spans all the dragged cards and keeps their distances from one another, unlike the
    // stack of the ordered arrangements.
    const QRectF united = rectForCardIndexes(indexes);
    QImage canvas(united.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        // Goes through the board's drawing order rather than the index set, so overlapping cards
        // cover each other in the image as they do on the board.
        for (qsizetype index : cardIndexesInDrawingOrder())
            if (indexes.contains(index) && index >= 0 && index < qsizetype(m_cardRects.count))
                const_cast<JXCorkboardView*>(this)->drawCardAtIndex_inRect_allowsGhosts(
                    painter, index, m_cardRects.array[index].translated(-united.topLeft()), false);
    }
    // Tells the caller where the clicked card lies in the image: with the union at (50, 40), a
    // card at (120, 90) lies at (70, 50). An empty set or an index out of range leaves the
    // caller's rectangle untouched.
    if (clickedRect && clickedIndex >= 0 && clickedIndex < qsizetype(m_cardRects.count))
        *clickedRect = m_cardRects.array[clickedIndex].translated(-united.topLeft());
    QImage result(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(0.75);
    painter.drawImage(0, 0, canvas);
    return result;
}

// --- Dragging cards out

qsizetype JXCorkboardView::relativeIndexOfDraggedCard()
{
    // -1 stands for no relative index, whether there is no data source or it gives no answer.
    if (!m_dataSource)
        return -1;
    return m_dataSource->corkboardView_relativeDragIndexForCardAtIndex(*this, m_draggedCardIndex).value_or(-1);
}

bool JXCorkboardView::setUpDragForCardAtIndex_withEvent_mouseLocation(qsizetype index, QPointF location)
{
    if (index < 0 || index >= qsizetype(m_cardRects.count) || !m_dataSource)
        return false;
    // Dragging an unselected card drags it alone and leaves the selection as it is.
    const platform::IndexSet dragged
        = isCardAtIndexSelected(index) ? m_selectedCardIndexes : platform::IndexSet {index};
    // Set before the data source writes and before the image is made, since
    // dragImageForCardIndexes looks for the pressed card in m_draggedCardIndex.
    m_draggedCardIndexes = dragged;
    m_draggedCardIndex = index;
    // Owned here until the data source has agreed to the drag, so a refusal frees it; setMimeData
    // below then takes it over.
    auto data = std::make_unique<QMimeData>();
    const std::optional<bool> written
        = m_dataSource->corkboardView_writeCardsWithIndexes_toPasteboard(*this, dragged, *data);
    if (!written || !*written) {
        // A refusal takes back the two fields set above, as if no drag had been tried.
        m_draggedCardIndex = -1;
        m_draggedCardIndexes = {};
        return false;
    }
    const QRectF card = m_cardRects.array[index];
    QImage image;
    QPointF imageOrigin = card.topLeft();
    if (m_corkboardArrangement == Freeform) {
        QRectF inImage;
        image = freeformDragImageForCardIndexes_clickedIndex_clickedCardRect(dragged, index, &inImage);
        // Gives the top left of the union of the cards: a card at (120, 90) that lies at (70, 50)
        // in the image puts the image at (50, 40).
        imageOrigin = card.topLeft() - inImage.topLeft();
    } else {
        image = dragImageForCardIndexes(dragged);
        // The stack's front card lies over the pressed card.
        imageOrigin = QPointF(card.x(), card.y());
    }
    // Where the pointer holds the pressed card: a freeform drop puts the card's origin that far from it.
    m_dragImagePointOffset = location - card.topLeft();

    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->setPixmap(QPixmap::fromImage(image));
    // The hot spot is the pointer's place within the image. Pressed at (130, 100) with the image
    // at (50, 40) it is (80, 60), so the image first appears exactly over the cards.
    drag->setHotSpot((location - imageOrigin).toPoint());
    m_dataSource->corkboardView_draggingSession_willBeginAtPoint_forCardIndexes(
        *this, drag, mapToGlobal(location), dragged);
    // Blocks until the drag is over. A drop on this same board runs inside the call and still
    // finds the dragged cards in the fields, so draggingEnded may clear them only afterwards.
    const Qt::DropAction action
        = drag->exec(platform::DragOperation::toQt(platform::DragOperation::Copy | platform::DragOperation::Generic));
    draggingEnded(action);
    // True says that the drag took place, even if no target accepted it.
    return true;
}

void JXCorkboardView::draggingEnded(Qt::DropAction action)
{
    // Told first, while the drag's fields still hold their values.
    if (m_dataSource)
        m_dataSource->corkboardView_draggingSession_endedAtPoint_operation(*this, nullptr, QCursor::pos(), action);
    m_dragBarRect = {};
    m_ghostCardRect = {};
    m_oldDragItemIndex = -1;
    m_oldDropThreadIndex = -1;
    m_draggedCardIndex = -1;
    // Back to the default offset, which a freeform drop uses when it does not come from a board.
    m_dragImagePointOffset = QPointF(20, 20);
    m_draggedCardIndexes = {};
    update();
}

// --- Dropping

void JXCorkboardView::redisplayCard(qsizetype index, double grow)
{
    // An index out of range, such as -1 for no card, is ignored. toAlignedRect rounds outwards, so
    // cards at fractional positions are repainted to their edges.
    if (index >= 0 && index < qsizetype(m_cardRects.count))
        update(m_cardRects.array[index].adjusted(-grow, -grow, grow, grow).toAlignedRect());
}

Qt::DropAction JXCorkboardView::draggingEntered(const platform::DraggingInfo& info)
{
    // performDragOperation takes its target from these fields, so nothing of an earlier drag may
    // be left in them when a new one enters.
    m_dragBarRect = {};
    m_ghostCardRect = {};
    m_dropTargetIndex = -1;
    m_dropSectionIndex = -1;
    m_dropThreadIndex = -1;
    m_oldDragItemIndex = -1;
    m_oldDropThreadIndex = -1;
    m_actualCardIndex = -1;
    m_dropOperation = 0;
    return draggingUpdated(info);
}

void JXCorkboardView::draggingExited()
{
    // The dragged indexes are kept: a drag begun on this board may leave it and come back.
    m_currentDraggingInfo = {};
    m_dropTargetIndex = -1;
    m_dropSectionIndex = -1;
    m_dropThreadIndex = -1;
    m_dragBarRect = {};
    m_ghostCardRect = {};
    update();
}

bool JXCorkboardView::performDragOperation(const platform::DraggingInfo& info)
{
    m_currentDraggingInfo = info;
    // Clears the drag info on every way out, the early freeform return included. Its data pointer
    // belongs to the drop event and must not outlive it.
    const auto forget = qScopeGuard([this] { m_currentDraggingInfo = {}; });
    // Must come before m_dragBarRect is reset below, or the place of the old bar would be lost.
    if (m_corkboardArrangement != Freeform)
        update(m_dragBarRect.adjusted(-1, -1, 1, 1).toAlignedRect());
    // A freeform drop without a target card is placed by coordinate. One with a target card goes
    // on to the same path as the ordered arrangements.
    if (m_corkboardArrangement == Freeform && m_dropTargetIndex == -1)
        return performFreeformDragOperation(info);
    bool accepted = false;
    // When only thread changes are allowed, the cards get the new thread, the pasteboard is not
    // read and the drop counts as accepted.
    if (m_corkboardArrangement == LabelThreads && m_dataSource
        && m_dataSource->corkboardViewAllowsThreadChangeDropsOnly(*this).value_or(false)) {
        m_dataSource->corkboardView_setThread_forCardsAtIndexes(*this, m_dropThreadIndex, m_draggedCardIndexes);
        accepted = true;
    } else if (m_dataSource && info.data) {
        accepted = m_dataSource
                       ->corkboardView_acceptDrop_atCardIndex_sectionIndex_threadIndex_dropOperation(
                           *this, *info.data, m_dropTargetIndex, m_dropSectionIndex, m_dropThreadIndex, m_dropOperation)
                       .value_or(false);
    }
    m_dropTargetIndex = -1;
    m_dropSectionIndex = -1;
    m_dropThreadIndex = -1;
    m_dragBarRect = {};
    m_ghostCardRect = {};
    m_draggedCardIndexes = {};
    update();
    return accepted;
}

QPointF JXCorkboardView::freeformCoordinateForDropOrigin(QPointF origin) const
{
    // Snapping works in view points and so comes before the division. With a 20 by 20 grid and
    // cards 200 wide, (47, 71) snaps to (40, 80) and becomes (0.2, 0.4).
    if (m_snapsToGrid && m_gridSize.width() > 0 && m_gridSize.height() > 0) {
        origin.setX(std::round(origin.x() / m_gridSize.width()) * m_gridSize.width());
        origin.setY(std::round(origin.y() / m_gridSize.height()) * m_gridSize.height());
    }
    // Both axes are divided by the card width, which keeps the proportions of the layout. Without
    // a positive width the divisor is 1, and negative results are raised to 0.
    const double w = m_fixedSizeCardWidth > 0 ? m_fixedSizeCardWidth : 1.0;
    return QPointF(std::max(0.0, origin.x() / w), std::max(0.0, origin.y() / w));
}

bool JXCorkboardView::performFreeformDragOperation(const platform::DraggingInfo& info)
{
    // Another board's drag carries its own pointer offset; anything else the default.
    QPointF offset = m_dragImagePointOffset;
    // Qt gives no source widget for a drag from another application, and the cast then yields
    // null, as it does for a widget that is not a board.
    if (auto* source = qobject_cast<JXCorkboardView*>(info.source.data()); source && source != this)
        offset = source->dragImagePointOffset();
    // The pointer less its hold on the card gives the card's top left: a drop at (330, 210) held
    // at (10, 10) places it at (320, 200).
    const QPointF coordinate = freeformCoordinateForDropOrigin(info.location - offset);
    qsizetype dragged = m_draggedCardIndex;
    // For another board's drag this index counts in that board's cards, not in this one's.
    if (auto* source = qobject_cast<JXCorkboardView*>(info.source.data()); source && source != this)
        dragged = source->draggedCardIndex();
    bool accepted = false;
    if (m_dataSource && info.data)
        accepted = m_dataSource
                       ->corkboardView_acceptFreeformDrop_atCoordinate_draggedCardIndex(
                           *this, *info.data, coordinate, dragged)
                       .value_or(false);
    m_dropTargetIndex = -1;
    m_draggedCardIndexes = {};
    update();
    return accepted;
}

void JXCorkboardView::setDropCardIndex_dropOperation(qsizetype index, int operation)
{
    // performDragOperation reads both values at the drop. On a freeform board, index -1 means a
    // drop by coordinate and any other a drop on that card. Section and thread stay as they are.
    m_dropTargetIndex = index;
    m_dropOperation = operation;
}

platform::DraggingInfo JXCorkboardView::draggingInfoForEvent(const QDropEvent& event) const
{
    // Enter, move and drop events all pass through here, so the drag methods above see one form.
    // The mime data is borrowed from the event, and the location is in the view's coordinates.
    platform::DraggingInfo info;
    info.data = event.mimeData();
    info.source = event.source();
    info.sourceOperationMask = platform::DragOperation::fromQt(event.possibleActions());
    info.location = event.position();
    info.modifierFlags = platform::Event::modifierFlagsFromQt(event.modifiers());
    return info;
}

void JXCorkboardView::dragEnterEvent(QDragEnterEvent* event)
{
    const Qt::DropAction action = draggingEntered(draggingInfoForEvent(*event));
    // The board keeps listening while the pointer moves on to a place that takes the drop.
    event->setDropAction(action == Qt::IgnoreAction ? event->proposedAction() : action);
    event->accept();
}

void JXCorkboardView::dragMoveEvent(QDragMoveEvent* event)
{
    // Refusal happens here, place by place; an ignored move does not stop later ones from being
    // accepted.
    const Qt::DropAction action = draggingUpdated(draggingInfoForEvent(*event));
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void JXCorkboardView::dragLeaveEvent(QDragLeaveEvent* event)
{
    draggingExited();
    event->accept();
}

void JXCorkboardView::dropEvent(QDropEvent* event)
{
    const platform::DraggingInfo info = draggingInfoForEvent(*event);
    // Read before the drop is performed. The action set on the event is what QDrag::exec returns
    // to the source, where draggingEnded passes it on.
    const Qt::DropAction action = m_oldDragOperation == Qt::IgnoreAction ? event->proposedAction() : m_oldDragOperation;
    if (performDragOperation(info)) {
        event->setDropAction(action);
        event->accept();
    } else {
        event->ignore();
    }
}

// --- Tool tips

void JXCorkboardView::resetToolTipRects()
{
    // The order of the entries is their priority, as toolTipAtPoint takes the first that contains
    // the point: chips, label and rest of each card, then the thread lines.
    m_toolTipRegions.clear();
    const bool cardTips = m_delegate != nullptr;
    const bool threadTips = m_corkboardArrangement == LabelThreads && m_dataSource;
    if (!cardTips && !threadTips)
        return;
    // Regions are clipped to the visible part, and cards wholly outside it get none.
    const QRectF visible = visibleRegion().boundingRect();
    for (qsizetype i = 0; i < qsizetype(m_cardRects.count) && cardTips; ++i) {
        QRectF card = m_cardRects.array[i];
        if (!card.intersects(visible))
            continue;
        JXRectArray chips {};
        JXInitRectArray(&chips);
        const QRectF strip = colorChipRectForCardAtIndex_inRect_chipRects(i, card, &chips);
        if (!strip.isNull()) {
            // The chip strip and the label are cut off the card's own region. A card from 100 to
            // 300 with a strip starting at 280 and a label 30 wide keeps 130 to 280.
            card.setRight(strip.left());
            for (quint64 c = 0; c < chips.count; ++c)
                m_toolTipRegions.append(
                    {chips.array[c].intersected(visible), QStringLiteral("ColorChipRect"), i, qsizetype(c), -1});
        }
        // Pairs with JXInitRectArray for each card; the chip rectangles have been copied into the
        // regions by now.
        JXEmptyRectArray(&chips);
        if (m_showsLabels) {
            const QRectF label = labelRectForCardAtIndex(i);
            card.setLeft(card.left() + label.width());
            m_toolTipRegions.append({label.intersected(visible), QStringLiteral("PinRect"), i, -1, -1});
        }
        m_toolTipRegions.append({card.intersected(visible), QStringLiteral("CardRect"), i, -1, -1});
    }
    if (threadTips)
        enumerateThreadLineRectsUsingBlock([&](qsizetype thread, QRectF line) {
            m_toolTipRegions.append({line.intersected(visible), QStringLiteral("Thread"), -1, -1, thread});
        });
}

QString JXCorkboardView::toolTipAtPoint(QPointF point)
{
    // Rebuilt for each question, so the regions match the current layout and scroll position.
    resetToolTipRects();
    // Points into m_toolTipRegions, which must not change until the last use below.
    const ToolTipRegion* region = nullptr;
    for (const ToolTipRegion& candidate : m_toolTipRegions)
        if (mouseInRect(point, candidate.rect)) {
            region = &candidate;
            break;
        }
    if (!region)
        return {};
    qsizetype card = region->cardIndex;
    if (region->type == QLatin1String("Thread")) {
        // Without a delegate the cards have no regions, so a point on a card can fall on the
        // thread line there. Looking for the card keeps the thread's name to the bare parts of the
        // line.
        card = indexOfCardAtPoint(point);
        if (card < 0) {
            if (m_corkboardArrangement == LabelThreads && m_dataSource)
                return m_dataSource->corkboardView_nameOfThreadAtIndex(*this, region->threadIndex).value_or(QString());
            return {};
        }
    }
    if (card < 0 || !m_delegate)
        return {};
    // A label or chip without a tip of its own, or with an empty one, falls through to the card's
    // tip.
    if (region->type == QLatin1String("PinRect")) {
        if (const auto tip = m_delegate->corkboardView_toolTipForLabelAtIndex(*this, card); tip && !tip->isEmpty())
            return JXStringAdditions::drawingString(*tip);
    } else if (region->type == QLatin1String("ColorChipRect")) {
        if (const auto tip
            = m_delegate->corkboardView_toolTipForColorChipAtIndex_forCardAtIndex(*this, region->colorChipIndex, card);
            tip && !tip->isEmpty())
            return *tip;
    }
    if (const auto tip = m_delegate->corkboardView_toolTipForCardAtIndex(*this, card); tip)
        return JXStringAdditions::drawingString(*tip);
    return {};
}
