#include "PLMHeaderBackgroundView.h"

#include "PLMControlColors.h"

// The header view's inline accessors need the button class.
#include <QAbstractButton>

#include "app/controls/PLMHeaderView.h"
#include "framework/styles/JXTextFormatBar.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "platform/text/Colors.h"

#include <QGuiApplication>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

PLMHeaderBackgroundView::PLMHeaderBackgroundView(QWidget* parent)
    : QWidget(parent)
{
}

void PLMHeaderBackgroundView::setBackgroundStyle(unsigned style)
{
    m_backgroundStyle = style;
    update();
}

QColor PLMHeaderBackgroundView::lockedHeaderBackgroundColor()
{
    const QColor background = PLMHeaderView::headerViewBackgroundColor();
    return PLMControlColors::applicationIsDark() ? platform::blendedColor(background, 0.2, Qt::white)
                                                 : platform::blendedColor(background, 0.1, Qt::black);
}

void PLMHeaderBackgroundView::changeEvent(QEvent* event)
{
    // Qt tells every widget of a window when the window becomes or stops being the active (key and main) one.
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

void PLMHeaderBackgroundView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    switch (m_backgroundStyle) {
    case Plain:
        return;
    case FormatBar:
        // The format bar's own background, so the bar above the editors looks the same with or without it.
        JXTextFormatBar::drawFormatBarInRect_ofView_bounds_style_isMainOrKeyWindow(painter, QRectF(event->rect()), this,
            QRectF(rect()), 0,
            JXTextFormatBar::windowCountsAsActive(
                window(), QGuiApplication::applicationState() == Qt::ApplicationActive));
        return;
    default:
        painter.fillRect(event->rect(),
            m_backgroundStyle == LockedHeader ? lockedHeaderBackgroundColor()
                                              : PLMHeaderView::headerViewBackgroundColor());
        painter.fillRect(QRectF(0, height() - 1, width(), 1), PLMHeaderView::headerViewDividerColor());
    }
}
