#include "JXActionAndMenuButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace jxactionandmenubutton {

JXActionAndMenuButton::MenuPresenter& menuPresenter()
{
    static JXActionAndMenuButton::MenuPresenter presenter;
    return presenter;
}

} // namespace jxactionandmenubutton

JXActionAndMenuButton::JXActionAndMenuButton(QWidget* parent)
    : JXIconTintingButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_holdTimer.setSingleShot(true);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] { holdDelayElapsed(); });
}

JXActionAndMenuButton::~JXActionAndMenuButton() = default;

void JXActionAndMenuButton::setRightArrowZoneWidth(double width)
{
    m_rightArrowZoneWidth = width;
    update();
}

void JXActionAndMenuButton::setNoMouseOverImage(const QIcon& image)
{
    m_noMouseOverImage = image;
    setIcon(image);
}

void JXActionAndMenuButton::setMenuPresenter(MenuPresenter presenter)
{
    jxactionandmenubutton::menuPresenter() = std::move(presenter);
}

QPointF JXActionAndMenuButton::menuPositionForFrame(const QRectF& frame) const
{
    return QPointF(frame.left() + 1.0, frame.bottom() + 5.5);
}

void JXActionAndMenuButton::showMenu()
{
    if (!m_menu)
        return;
    const QPoint global = mapToGlobal(menuPositionForFrame(QRectF(rect())).toPoint());
    setDown(false);
    presentMenu(*m_menu, global);
}

void JXActionAndMenuButton::presentMenu(QMenu& menu, QPoint globalPosition)
{
    if (const MenuPresenter& presenter = jxactionandmenubutton::menuPresenter())
        presenter(menu, globalPosition);
    else
        menu.exec(globalPosition);
}

void JXActionAndMenuButton::sendAction()
{
    if (m_clickHandler)
        m_clickHandler();
    else if (!m_action.isEmpty())
        platform::ResponderChain::sendAction(m_action, m_target, this);
    Q_EMIT clicked();
}

bool JXActionAndMenuButton::inArrowZone(QPointF point) const
{
    if (m_rightArrowZoneWidth <= 0 || m_menuDelay <= 0)
        return false;
    const QRectF zone(width() - m_rightArrowZoneWidth, 0, m_rightArrowZoneWidth, height());
    return zone.contains(point);
}

void JXActionAndMenuButton::armHoldTimer()
{
    // Without a menu the deadline never comes.
    if (!m_menu)
        return;
    // A press in the arrow zone (or a delay of 0) opens the menu at the next pass, unless a release that is
    // already queued comes first, which opens it too.
    m_holdTimer.start(m_arrowZonePress ? 0 : int(std::max(0.0, m_menuDelay) * 1000));
}

void JXActionAndMenuButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QToolButton::mousePressEvent(event);
        return;
    }
    event->accept();
    m_tracking = true;
    m_arrowZonePress = inArrowZone(event->position());
    setDown(true);
    armHoldTimer();
}

void JXActionAndMenuButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a press of its own.
    mousePressEvent(event);
}

void JXActionAndMenuButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    event->accept();
    if (!rect().contains(event->position().toPoint())) {
        // Leaving the frame ends the press; nothing is sent.
        endTracking();
        return;
    }
    // Every drag starts the hold delay again.
    armHoldTimer();
}

void JXActionAndMenuButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking) {
        QToolButton::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const bool arrowZone = m_arrowZonePress && m_menu;
    const bool inside = rect().contains(event->position().toPoint());
    endTracking();
    if (arrowZone)
        showMenu();
    else if (inside)
        sendAction();
}

void JXActionAndMenuButton::holdDelayElapsed()
{
    if (!m_tracking)
        return;
    endTracking();
    showMenu();
}

void JXActionAndMenuButton::endTracking()
{
    m_tracking = false;
    m_arrowZonePress = false;
    m_holdTimer.stop();
    setDown(false);
}

void JXActionAndMenuButton::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    if (!m_mouseOverImage.isNull() && !m_noMouseOverImage.isNull())
        setIcon(m_mouseOverImage);
}

void JXActionAndMenuButton::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    if (!m_mouseOverImage.isNull() && !m_noMouseOverImage.isNull())
        setIcon(m_noMouseOverImage);
}

void JXActionAndMenuButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (m_rightArrowZoneWidth <= 0)
        return;
    // The divider left of the arrow zone.
    QPainter painter(this);
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    painter.fillRect(QRectF(width() - m_rightArrowZoneWidth - 2, 8, 1, std::max(0, height() - 17)),
        dark ? QColor::fromRgbF(1, 1, 1, 0.1f) : QColor::fromRgbF(0, 0, 0, 0.1f));
}
