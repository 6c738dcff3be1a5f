/*
 * Opens and closes a popover around a view supplied by the owner and keeps the button's image in
 * step with it. A press goes through setShowsBubbleWindow, which tells the delegate, builds a new
 * popover for each opening and then reads back whether it is shown. The popover reports its end
 * through popoverWillClose, which gives the keyboard focus back, and popoverDidClose, which resets
 * the image and tells the delegate. Window changes, hiding and reparenting ask for a close through
 * the same method, so blockClosing holds for them too.
 */
#include "JXPopUpBubbleButton.h"

#include "platform/appkit/Application.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

JXPopUpBubbleButtonDelegate::~JXPopUpBubbleButtonDelegate() = default;
void JXPopUpBubbleButtonDelegate::popUpBubbleButtonWillPopUp(JXPopUpBubbleButton&) { }
void JXPopUpBubbleButtonDelegate::popUpBubbleButtonDidClose(JXPopUpBubbleButton&) { }
QMenu* JXPopUpBubbleButtonDelegate::contextualMenuForPopUpBubbleButton(JXPopUpBubbleButton&)
{
    return nullptr;
}

JXPopUpBubbleButton::JXPopUpBubbleButton(QWidget* parent)
    : QWidget(parent)
{
    // A press must not take the focus from the widget that is to get it back when the bubble
    // closes.
    setFocusPolicy(Qt::NoFocus);
    for (const bool becomes : {true, false}) {
        m_observers.push_back(platform::observe(
            becomes ? platform::WindowDidBecomeKeyNotification : platform::WindowDidResignKeyNotification, nullptr,
            [this, becomes](const platform::Notification& note) { windowKeyChanged(note, becomes); }));
    }
}

JXPopUpBubbleButton::~JXPopUpBubbleButton()
{
    m_observers.clear();
    if (m_popover) {
        // Cleared first, so that the popover can't call back into a button being destroyed. The
        // view is then unparented, since a QWidget deletes its children and the view is the
        // owner's.
        m_popover->setDelegate(nullptr);
        if (m_bubbleView && m_bubbleView->parentWidget() == m_popover->window())
            m_bubbleView->setParent(nullptr);
    }
}

void JXPopUpBubbleButton::setImage(const QIcon& image)
{
    m_image = image;
    update();
}

void JXPopUpBubbleButton::setAlternateImage(const QIcon& image)
{
    m_alternateImage = image;
    update();
}

QSize JXPopUpBubbleButton::sizeHint() const
{
    return QSize(16, 16);
}

void JXPopUpBubbleButton::setShowsBubbleWindow(bool show)
{
    // A button that is itself a window has nothing to attach a bubble to. These requests end
    // before the delegate hears of them.
    if (!window() || window() == this || (!show && m_blockClosing))
        return;
    if (m_delegate)
        m_delegate->popUpBubbleButtonWillPopUp(*this);
    if (show) {
        if (!m_bubbleView)
            return;
        // Noted before the popover opens, as showing it may move the focus.
        m_firstResponder = window()->focusWidget();
        if (m_popover) {
            m_popover->setDelegate(nullptr);
            if (m_bubbleView->parentWidget() == m_popover->window())
                m_bubbleView->setParent(nullptr);
            // deleteLater waits for the event loop, so a popover whose own code led here isn't
            // destroyed while still running.
            m_popover.release()->deleteLater();
        }
        m_popover = std::make_unique<platform::Popover>();
        m_popover->setBehavior(platform::Popover::Behavior::Transient);
        m_popover->setContentView(m_bubbleView);
        m_popover->setDelegate(this);
        // Positions above 3 count as 3, so 7 opens at the same edge as the default.
        m_popover->showRelativeToRect_ofView_preferredEdge(
            QRectF(rect()), this, platform::RectEdge(std::min(m_bubblePosition, 3u)));
    } else if (m_popover) {
        m_popover->performClose();
    }
    m_on = isShowingBubbleWindow();
    update();
}

void JXPopUpBubbleButton::closePopover()
{
    if (m_popover)
        m_popover->close();
}

void JXPopUpBubbleButton::popoverWillClose(platform::Popover& popover)
{
    // A popover that has been replaced is no longer m_popover, and its late reports are ignored.
    if (&popover != m_popover.get())
        return;
    if (m_firstResponder && m_firstResponder->window() == window())
        m_firstResponder->setFocus(Qt::OtherFocusReason);
}

void JXPopUpBubbleButton::popoverDidClose(platform::Popover& popover)
{
    if (&popover != m_popover.get())
        return;
    m_on = false;
    m_pressed = false;
    update();
    if (m_delegate)
        m_delegate->popUpBubbleButtonDidClose(*this);
}

void JXPopUpBubbleButton::windowKeyChanged(const platform::Notification& notification, bool becameKey)
{
    if (isShowingBubbleWindow()) {
        const auto* changed = static_cast<const QWidget*>(notification.object);
        // If the view has been deleted this is null, and then a window that becomes key closes the
        // bubble.
        const QWidget* bubbleWindow = m_bubbleView ? m_bubbleView->window() : nullptr;
        if ((!becameKey && changed == window()) || (becameKey && changed != bubbleWindow))
            setShowsBubbleWindow(false);
    }
    update();
}

void JXPopUpBubbleButton::setVisible(bool visible)
{
    if (!visible && isShowingBubbleWindow())
        setShowsBubbleWindow(false);
    QWidget::setVisible(visible);
}

bool JXPopUpBubbleButton::event(QEvent* event)
{
    // This event comes before the move, so window() is still the old window while the bubble
    // closes and the focus goes back.
    if (event->type() == QEvent::ParentAboutToChange && isShowingBubbleWindow())
        setShowsBubbleWindow(false);
    return QWidget::event(event);
}

void JXPopUpBubbleButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    setShowsBubbleWindow(!isShowingBubbleWindow());
}

void JXPopUpBubbleButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends a double click in place of the second press; without this a quick second click
    // would be lost.
    mousePressEvent(event);
}

void JXPopUpBubbleButton::contextMenuEvent(QContextMenuEvent* event)
{
    if (QMenu* menu = m_delegate ? m_delegate->contextualMenuForPopUpBubbleButton(*this) : nullptr) {
        event->accept();
        // popup() returns at once, so the menu has to outlive this call; the button never deletes
        // it.
        menu->popup(event->globalPos());
        return;
    }
    QWidget::contextMenuEvent(event);
}

void JXPopUpBubbleButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QIcon& icon = m_on && !m_alternateImage.isNull() ? m_alternateImage : m_image;
    icon.paint(&painter, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled,
        m_on ? QIcon::On : QIcon::Off);
}
