/*
 * Paints the bar above a docked copyholder and passes its menu, tool tip and drops to a delegate,
 * which may be absent. Focus changes anywhere in the program arrive through one connection and
 * decide whether the bottom strip is lit. A drag goes through updateDrop on entering and on each
 * move; the delegate's answer is kept in a state shared by the bars, which turns on the tint and
 * gives the drop action until the drag leaves or drops. The delegate's default answers refuse or
 * return nothing.
 */
#include "app/editor/PLMAssistantHeaderView.h"

#include "app/controls/PLMHeaderView.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Event.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QToolTip>

namespace {

// Shared by all header bars: a drag is over one bar at a time.
quint64 s_dropState = 0;

bool isDark(const QWidget& view)
{
    // Lightness runs from 0 to 255, so a window colour of 127 counts as dark and one of 128 as
    // light.
    return view.palette().color(QPalette::Window).lightness() < 128;
}

platform::DraggingInfo draggingInfoFor(const QDropEvent& event)
{
    platform::DraggingInfo info;
    info.data = event.mimeData();
    info.source = event.source();
    // Generic is added whatever the source allows, so that a delegate can answer with it even when
    // Qt reports only a copy, move or link.
    info.sourceOperationMask
        = platform::DragOperation::fromQt(event.possibleActions()) | platform::DragOperation::Generic;
    info.location = event.position();
    info.modifierFlags = platform::Event::modifierFlagsFromQt(event.modifiers());
    return info;
}

} // namespace

PLMAssistantHeaderViewDelegate::~PLMAssistantHeaderViewDelegate() = default;

std::unique_ptr<QMenu> PLMAssistantHeaderViewDelegate::assistantHeaderView_menuForEvent(
    PLMAssistantHeaderView&, const QPoint&)
{
    return nullptr;
}

QString PLMAssistantHeaderViewDelegate::toolTipForAssistantHeaderView(PLMAssistantHeaderView&)
{
    return {};
}

quint64 PLMAssistantHeaderViewDelegate::assistantHeaderView_validateDrop(
    PLMAssistantHeaderView&, const platform::DraggingInfo&)
{
    return platform::DragOperation::None;
}

bool PLMAssistantHeaderViewDelegate::assistantHeaderView_acceptDrop(
    PLMAssistantHeaderView&, const platform::DraggingInfo&)
{
    return false;
}

PLMAssistantHeaderView::PLMAssistantHeaderView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quickRefHeaderView"));
    setAcceptDrops(true);
    setFixedHeight(24);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

PLMAssistantHeaderView::~PLMAssistantHeaderView() = default;

quint64 PLMAssistantHeaderView::dropState()
{
    return s_dropState;
}

void PLMAssistantHeaderView::setAssistantEditorView(QWidget* view)
{
    m_assistantView = view;
    // The focus may already be inside the new view, and no focus change would come to report it.
    focusChanged(QApplication::focusWidget());
}

void PLMAssistantHeaderView::setAssistantEditorHasFirstResponder(bool has)
{
    if (m_hasFirstResponder == has)
        return;
    m_hasFirstResponder = has;
    update();
}

// With no focus widget at all the window test is passed over and the strip goes out, as it does
// when no copyholder view is set or that view has been deleted.
void PLMAssistantHeaderView::focusChanged(QWidget* now)
{
    // Focus in another window leaves the strip as it was: only this window's focus counts.
    if (now && now->window() != window())
        return;
    setAssistantEditorHasFirstResponder(
        now && m_assistantView && (now == m_assistantView || m_assistantView->isAncestorOf(now)));
}

void PLMAssistantHeaderView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const bool dark = isDark(*this);
    painter.fillRect(rect(), PLMHeaderView::headerViewBackgroundColor(dark));
    QColor strip = PLMHeaderView::headerViewDividerColor();
    if (m_hasFirstResponder) {
        strip = isActiveWindow() ? PLMHeaderView::accentColor()
                                 : PLMHeaderView::headerViewDisabledFocusedEditorFirstResponderIndicatorColor(dark);
    }
    const int thickness = focusStripHeight();
    painter.fillRect(QRect(0, height() - thickness, width(), thickness), strip);
    if (s_dropState != 0)
        painter.fillRect(rect(), dark ? QColor::fromRgbF(1, 1, 1, 0.1) : QColor::fromRgbF(0, 0, 0, 0.1));
}

void PLMAssistantHeaderView::contextMenuEvent(QContextMenuEvent* event)
{
    std::unique_ptr<QMenu> menu
        = m_delegate ? m_delegate->assistantHeaderView_menuForEvent(*this, event->globalPos()) : nullptr;
    if (!menu) {
        QWidget::contextMenuEvent(event);
        return;
    }
    menu->exec(event->globalPos());
}

bool PLMAssistantHeaderView::event(QEvent* event)
{
    // The event ends here even without a text; a tip still standing from before is then hidden.
    if (event->type() == QEvent::ToolTip) {
        const QString tip = m_delegate ? m_delegate->toolTipForAssistantHeaderView(*this) : QString();
        auto* help = static_cast<QHelpEvent*>(event);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    // The lit strip has another colour in an inactive window, so it must be painted again when the
    // window's activation changes.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void PLMAssistantHeaderView::updateDrop(QDragMoveEvent* event, bool entering)
{
    // The state is shared, so a new drag starts from none and not from an answer left by an
    // earlier one.
    if (entering)
        s_dropState = 0;
    // A drag that has left the bounds keeps the last answer.
    if (m_delegate && rect().contains(event->position().toPoint()))
        s_dropState = m_delegate->assistantHeaderView_validateDrop(*this, draggingInfoFor(*event));
    update();
    // Ignoring the event tells Qt that a drop is refused here; otherwise the action shown to the
    // user follows the delegate's answer.
    if (s_dropState == platform::DragOperation::None) {
        event->ignore();
        return;
    }
    event->setDropAction(platform::DragOperation::toQtAction(s_dropState));
    event->accept();
}

void PLMAssistantHeaderView::dragEnterEvent(QDragEnterEvent* event)
{
    updateDrop(event, true);
}

void PLMAssistantHeaderView::dragMoveEvent(QDragMoveEvent* event)
{
    updateDrop(event, false);
}

void PLMAssistantHeaderView::dragLeaveEvent(QDragLeaveEvent* event)
{
    s_dropState = 0;
    update();
    QWidget::dragLeaveEvent(event);
}

void PLMAssistantHeaderView::dropEvent(QDropEvent* event)
{
    // Copied first, because the shared state is cleared to remove the tint before the action is
    // set on the event.
    const quint64 operation = s_dropState;
    const bool accepted = m_delegate && m_delegate->assistantHeaderView_acceptDrop(*this, draggingInfoFor(*event));
    s_dropState = 0;
    update();
    if (accepted) {
        event->setDropAction(platform::DragOperation::toQtAction(operation ? operation : 1));
        event->accept();
    } else {
        event->ignore();
    }
}
