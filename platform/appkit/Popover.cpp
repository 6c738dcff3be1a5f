/*
 * Shows a content widget in a small arrowed window beside a rectangle of a view, closes it, or
 * hands the content over to another window. PopoverWindow receives the Qt events and passes them
 * to the Popover, which holds the state and talks to the delegate. Closing runs from closeEvent
 * through windowShouldClose and windowWillClose to hideEvent and windowDidHide, which makes the
 * did-close call and posts the notification. m_shown marks the popover as open and, with
 * m_detaching, decides which of those steps report anything.
 */
#include "platform/appkit/Popover.h"

#include "platform/foundation/NotificationCenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace platform {

PopoverDelegate::~PopoverDelegate() = default;
void PopoverDelegate::popoverWillClose(Popover&) { }
void PopoverDelegate::popoverDidClose(Popover&) { }
bool PopoverDelegate::popoverShouldClose(Popover&)
{
    return true;
}
bool PopoverDelegate::popoverShouldDetach(Popover&)
{
    return false;
}
QWidget* PopoverDelegate::detachableWindowForPopover(Popover&)
{
    return nullptr;
}
void PopoverDelegate::popoverDidDetach(Popover&) { }

// The popover's window: a rounded plate with an arrow towards the anchor, the content inside.
class PopoverWindow : public QWidget {
public:
    PopoverWindow(Popover& popover, Qt::WindowFlags flags)
        : QWidget(nullptr, flags)
        , m_popover(popover)
    {
        // The corners and the strip beside the arrow, which paintEvent leaves unfilled, show what
        // lies behind the window.
        setAttribute(Qt::WA_TranslucentBackground);
    }
    void setArrow(RectEdge edge, double position)
    {
        m_edge = edge;
        m_arrowPosition = position;
        update();
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // An ignored event leaves the window visible, so no hideEvent follows and m_shown stays
        // true. An accepted one makes QWidget::close() hide the window, which leads to
        // windowDidHide.
        if (!m_popover.windowShouldClose()) {
            event->ignore();
            return;
        }
        m_popover.windowWillClose();
        QWidget::closeEvent(event);
    }
    // A drag that starts on the plate rather than on a control of the content may detach the popover.
    void mousePressEvent(QMouseEvent* event) override
    {
        // While a popup is open, presses outside it are delivered to it with positions outside
        // rect(). QWidget::mousePressEvent closes a popup on such a press, so returning here keeps
        // the popover open unless the view's own handling of the click closes it.
        if (windowType() == Qt::Popup && !rect().contains(event->position().toPoint()) && clickAnchor(*event))
            return;
        m_pressPosition = event->globalPosition();
        m_pressed = event->button() == Qt::LeftButton;
        QWidget::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_pressed
            && (event->globalPosition() - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared before detach() so that one drag asks the delegate once, whatever the
            // answer; another press is needed to try again.
            m_pressed = false;
            m_popover.detach();
            return;
        }
        QWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_pressed = false;
        QWidget::mouseReleaseEvent(event);
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        m_popover.windowDidHide();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double a = Popover::ArrowSize;
        QRectF plate = QRectF(rect());
        QPolygonF arrow;
        // The arrow sits on the side that faces the anchor: the side opposite the edge it opened at.
        switch (m_edge) {
        // Opened above the anchor, so the arrow hangs from the bottom. In a window 210 high with
        // an arrow size of 10, the plate ends at 200 and the tip reaches 210. The other cases
        // mirror this on their own side.
        case RectEdge::MinY:
            plate.setBottom(plate.bottom() - a);
            arrow << QPointF(m_arrowPosition - a, plate.bottom()) << QPointF(m_arrowPosition, plate.bottom() + a)
                  << QPointF(m_arrowPosition + a, plate.bottom());
            break;
        case RectEdge::MaxY:
            plate.setTop(plate.top() + a);
            arrow << QPointF(m_arrowPosition - a, plate.top()) << QPointF(m_arrowPosition, plate.top() - a)
                  << QPointF(m_arrowPosition + a, plate.top());
            break;
        case RectEdge::MinX:
            plate.setRight(plate.right() - a);
            arrow << QPointF(plate.right(), m_arrowPosition - a) << QPointF(plate.right() + a, m_arrowPosition)
                  << QPointF(plate.right(), m_arrowPosition + a);
            break;
        case RectEdge::MaxX:
            plate.setLeft(plate.left() + a);
            arrow << QPointF(plate.left(), m_arrowPosition - a) << QPointF(plate.left() - a, m_arrowPosition)
                  << QPointF(plate.left(), m_arrowPosition + a);
            break;
        }
        QPainterPath shape;
        shape.addRoundedRect(plate, 6, 6);
        QPainterPath pointer;
        pointer.addPolygon(arrow);
        shape = shape.united(pointer);
        painter.fillPath(shape, palette().color(QPalette::Window));
    }

private:
    // A press outside on the view the popover points from becomes a click of that view.
    bool clickAnchor(QMouseEvent& event)
    {
        // A QPointer because handling the press may delete the view; the release is then not sent.
        // The hit test uses the view's whole rectangle, not just the part the popover was shown
        // for.
        QPointer<QWidget> anchor = m_popover.anchorView();
        if (!anchor || !anchor->isVisible()
            || !anchor->rect().contains(anchor->mapFromGlobal(event.globalPosition()).toPoint()))
            return false;
        event.accept();
        const QPointF local = anchor->mapFromGlobal(event.globalPosition());
        QMouseEvent press(QEvent::MouseButtonPress, local, event.globalPosition(), event.button(), event.buttons(),
            event.modifiers());
        QCoreApplication::sendEvent(anchor, &press);
        if (anchor) {
            QMouseEvent release(QEvent::MouseButtonRelease, local, event.globalPosition(), event.button(), Qt::NoButton,
                event.modifiers());
            QCoreApplication::sendEvent(anchor, &release);
        }
        return true;
    }

    Popover& m_popover;
    QPointF m_pressPosition;
    bool m_pressed = false;
    RectEdge m_edge = RectEdge::MinY;
    double m_arrowPosition = 0;
};

Popover::Popover(QObject* parent)
    : QObject(parent)
{
}

Popover::~Popover()
{
    // No delegate calls while going away.
    m_delegate = nullptr;
    // With this false, windowDidHide returns before it reaches the close notification as well.
    m_shown = false;
}

void Popover::setContentView(QWidget* view)
{
    m_contentView = view;
    // Before the first show there is no window to hold the view; showing the popover adopts it
    // then.
    if (m_window && view)
        view->setParent(m_window.get());
}

bool Popover::isPopoverWindow(const QWidget* window)
{
    // PopoverWindow has no Q_OBJECT, so qobject_cast cannot tell it apart; dynamic_cast can, and
    // gives null for a null window.
    return dynamic_cast<const PopoverWindow*>(window) != nullptr;
}

QWidget* Popover::window() const
{
    return m_window.get();
}

void Popover::showRelativeToRect_ofView_preferredEdge(const QRectF& rect, QWidget* view, RectEdge edge)
{
    if (!view || !m_contentView)
        return;
    const Qt::WindowFlags flags = m_behavior == Behavior::Transient
        ? Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint
        : Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowStaysOnTopHint
            | Qt::WindowDoesNotAcceptFocus;
    if (!m_window || m_window->windowFlags() != flags) {
        // Window flags follow the behavior, so a changed behavior needs a new window. The content
        // is taken out first because destroying the old window would delete its children.
        if (m_contentView->parentWidget() == m_window.get())
            m_contentView->setParent(nullptr);
        auto* window = new PopoverWindow(*this, flags);
        // A popover never takes the key window from the window it points into.
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        m_window.reset(window);
    }
    auto* window = static_cast<PopoverWindow*>(m_window.get());
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, m_dark ? QColor(0x26, 0x26, 0x28) : QColor(0xf6, 0xf6, 0xf6));
    palette.setColor(QPalette::WindowText, m_dark ? Qt::white : Qt::black);
    palette.setColor(QPalette::ButtonText, m_dark ? Qt::white : Qt::black);
    window->setPalette(palette);
    m_contentView->setParent(window);

    // A content view with no width or no height yet takes its size hint; otherwise the size it
    // already has is kept.
    const QSize content = m_contentView->size().isEmpty() ? m_contentView->sizeHint() : m_contentView->size();
    m_contentView->resize(content);
    const QRectF anchor(view->mapToGlobal(rect.topLeft()), rect.size());
    QScreen* screen = view->screen() ? view->screen() : QGuiApplication::primaryScreen();
    const QRectF area = screen ? QRectF(screen->availableGeometry()) : QRectF(0, 0, 1e6, 1e6);
    const double a = ArrowSize;
    const bool vertical = edge == RectEdge::MinY || edge == RectEdge::MaxY;
    // The arrow adds to the window's size on the axis that points at the anchor, so the content
    // keeps its full size.
    const QSizeF size
        = vertical ? QSizeF(content.width(), content.height() + a) : QSizeF(content.width() + a, content.height());

    // The preferred edge, or the opposite one when the screen has no room on that side.
    RectEdge shown = edge;
    // The side changes only if the preferred one lacks room and the opposite one has enough. With
    // a height of 210, an anchor top of 150 and a screen top of 0, MinY would start at -60, so
    // MaxY is used if anchor.bottom() + 210 still fits. When neither side fits, the preferred edge
    // stays.
    switch (edge) {
    case RectEdge::MinY:
        if (anchor.top() - size.height() < area.top() && anchor.bottom() + size.height() <= area.bottom())
            shown = RectEdge::MaxY;
        break;
    case RectEdge::MaxY:
        if (anchor.bottom() + size.height() > area.bottom() && anchor.top() - size.height() >= area.top())
            shown = RectEdge::MinY;
        break;
    case RectEdge::MinX:
        if (anchor.left() - size.width() < area.left() && anchor.right() + size.width() <= area.right())
            shown = RectEdge::MaxX;
        break;
    case RectEdge::MaxX:
        if (anchor.right() + size.width() > area.right() && anchor.left() - size.width() >= area.left())
            shown = RectEdge::MinX;
        break;
    }
    QPointF origin;
    switch (shown) {
    case RectEdge::MinY:
        origin = QPointF(anchor.center().x() - size.width() / 2, anchor.top() - size.height());
        break;
    case RectEdge::MaxY:
        origin = QPointF(anchor.center().x() - size.width() / 2, anchor.bottom());
        break;
    case RectEdge::MinX:
        origin = QPointF(anchor.left() - size.width(), anchor.center().y() - size.height() / 2);
        break;
    case RectEdge::MaxX:
        origin = QPointF(anchor.right(), anchor.center().y() - size.height() / 2);
        break;
    }
    // Kept on the screen along the edge; the arrow still points at the anchor.
    if (vertical)
        origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    else
        origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() - size.height())));
    // The std::max in the clamps above keeps the upper bound from falling below the lower one when
    // the window is larger than the screen area; it then starts at the area's left or top.
    const QRect frame = QRectF(origin, size).toAlignedRect();
    window->setGeometry(frame);
    // Belongs to the view's window (window managers place and stack it with that window).
    window->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(view->window()->windowHandle());
    // Makes room for the arrow when it is at the top or left. For the other two edges it lies past
    // the content, which stays at the origin.
    m_contentView->move(shown == RectEdge::MaxY ? QPoint(0, int(a))
            : shown == RectEdge::MaxX           ? QPoint(int(a), 0)
                                                : QPoint(0, 0));
    // Measured from the final frame, after any shift. For a window 300 wide on a screen ending at
    // 1920, an anchor centred at 1850 gives an origin of 1700, moved to 1620, so the arrow sits at
    // 1850 - 1620 = 230.
    const double arrowPosition = vertical ? anchor.center().x() - frame.left() : anchor.center().y() - frame.top();
    // The arrow's base reaches a to both sides of its position, and the 6 is the plate's corner
    // radius, so the base stays on the straight part of the side.
    window->setArrow(shown, std::clamp(arrowPosition, a + 6, (vertical ? size.width() : size.height()) - a - 6));
    m_shownEdge = shown;
    m_anchor = anchor;
    // Changing a widget's parent hides it, so the content has to be shown again explicitly.
    m_contentView->show();
    m_shown = true;
    m_detached = false;
    m_parentWindow = view->window();
    m_anchorView = view;
    window->show();
    NotificationCenter::defaultCenter().post(PopoverDidShowNotification, this);
}

void Popover::close()
{
    if (!m_window || !m_shown)
        return;
    // Makes windowShouldClose agree without asking the delegate. The delegate still hears
    // popoverWillClose and popoverDidClose; performClose differs in that it can be refused.
    m_closingWithoutAsking = true;
    m_window->close();
    m_closingWithoutAsking = false;
}

void Popover::performClose()
{
    if (m_window && m_shown)
        m_window->close();
}

bool Popover::windowShouldClose()
{
    if (m_closingWithoutAsking || m_detaching || !m_shown || !m_delegate)
        return true;
    return m_delegate->popoverShouldClose(*this);
}

bool Popover::detach()
{
    if (!m_shown || !m_window || !m_contentView || !m_delegate || !m_delegate->popoverShouldDetach(*this))
        return false;
    QWidget* target = m_delegate->detachableWindowForPopover(*this);
    if (!target)
        return false;
    // Read before hiding, since a target that is not yet visible is placed where the popover
    // stood.
    const QRect frame = m_window->geometry();
    // Into the window's layout; a main window holds it in its central widget.
    QWidget* holder = target;
    if (auto* main = qobject_cast<QMainWindow*>(target)) {
        if (!main->centralWidget())
            main->setCentralWidget(new QWidget());
        holder = main->centralWidget();
    }
    QLayout* layout = holder->layout();
    if (!layout) {
        layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    QWidget* content = m_contentView;
    // Both flags change before hide(), because hiding calls windowDidHide at once, and a detached
    // popover must not be reported as closed.
    m_detaching = true;
    m_shown = false;
    m_detached = true;
    m_window->hide();
    m_detaching = false;
    // Adding the content to the layout moves it out of the popover's window and into the holder.
    layout->addWidget(content);
    content->show();
    if (!target->isVisible()) {
        // Grows the target where needed but never shrinks it: 300 x 200 with content of 400 x 150
        // becomes 400 x 200.
        target->resize(target->size().expandedTo(content->size()));
        target->move(frame.topLeft());
    }
    target->show();
    target->raise();
    target->activateWindow();
    m_delegate->popoverDidDetach(*this);
    return true;
}

void Popover::windowWillClose()
{
    // m_shown is still true here; it is cleared in windowDidHide, once the window is hidden.
    if (m_shown && m_delegate)
        m_delegate->popoverWillClose(*this);
}

void Popover::windowDidHide()
{
    if (!m_shown || m_detaching)
        return;
    // Cleared before the delegate and the observers are told, so a close() made from their
    // handlers returns at once, and a second hide reports nothing.
    m_shown = false;
    if (m_delegate)
        m_delegate->popoverDidClose(*this);
    NotificationCenter::defaultCenter().post(PopoverDidCloseNotification, this);
}

} // namespace platform
