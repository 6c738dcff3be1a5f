/*
 * Fills a view with a colour picked at each paint and lets a delegate supply the context menu. The
 * setters only store their value and ask for a repaint, while fillColor makes the whole decision,
 * including whether to paint at all. The delegate is a plain pointer that the view does not own,
 * so it must stay alive while it is set.
 */
#include "JXBackgroundView.h"

#include "framework/foundation/desktop/JXViewAdditions.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

JXBackgroundViewDelegate::~JXBackgroundViewDelegate() = default;

JXBackgroundView::JXBackgroundView(QWidget* parent)
    : QWidget(parent)
{
}

JXBackgroundView::~JXBackgroundView() = default;

void JXBackgroundView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXBackgroundView::setDarkModeBackgroundColor(const QColor& color)
{
    m_darkModeBackgroundColor = color;
    update();
}

void JXBackgroundView::setDrawsBackgroundInDarkMode(bool draws)
{
    m_drawsBackgroundInDarkMode = draws;
    update();
}

QColor JXBackgroundView::fillColor() const
{
    // The light appearance ignores both dark settings. In the dark one the draw flag is checked
    // before the colours, so a dark colour has no effect until drawing there is turned on.
    if (!JXViewAdditions::usesDarkMode(this))
        return m_backgroundColor;
    if (!m_drawsBackgroundInDarkMode)
        return {};
    return m_darkModeBackgroundColor.isValid() ? m_darkModeBackgroundColor : m_backgroundColor;
}

void JXBackgroundView::paintEvent(QPaintEvent* event)
{
    const QColor color = fillColor();
    // An invalid colour means that nothing is painted, and what lies behind the view shows
    // through.
    if (!color.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(event->rect().intersected(rect()), color);
}

void JXBackgroundView::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_delegate) {
        if (QMenu* menu = m_delegate->menuForBackgroundView_event(*this, *event)) {
            // exec returns only once the menu has closed. The menu is not deleted here, so it
            // stays with whoever supplied it.
            menu->exec(event->globalPos());
            event->accept();
            return;
        }
    }
    // Reached without a delegate or when it gives no menu. QWidget's handler ignores the event,
    // which lets it go on to the parent widget.
    QWidget::contextMenuEvent(event);
}
