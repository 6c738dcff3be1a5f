/*
 * Keeps one content view stretched over a translucent window and supplies a separate view type
 * that paints the rounded fill.
 */
#include "framework/controls/JXGrayRoundedPanel.h"

#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/text/Colors.h"

#include <QPainter>

JXGrayRoundedPanel::JXGrayRoundedPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setFocusPolicy(Qt::StrongFocus);
    // The first content is a plain widget, so no rounded fill appears until a
    // JXGrayRoundedPanelContentView is set.
    setContentView(new QWidget(this));
}

void JXGrayRoundedPanel::setContentView(QWidget* view)
{
    if (view == m_contentView)
        return;
    // The old view is destroyed here, so pointers to it dangle. The check above keeps the current
    // view from being deleted and then used.
    delete m_contentView;
    m_contentView = view;
    if (!view)
        return;
    view->setParent(this);
    view->setGeometry(rect());
    // Qt hides a widget when its parent is set, so it has to be shown again.
    view->show();
}

void JXGrayRoundedPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_contentView)
        m_contentView->setGeometry(rect());
}

JXGrayRoundedPanelContentView::JXGrayRoundedPanelContentView(QWidget* parent)
    : QWidget(parent)
{
}

QColor JXGrayRoundedPanelContentView::fillColor() const
{
    return platform::calibratedWhiteColor(JXViewAdditions::usesDarkMode(this) ? 0.18 : 0.941);
}

void JXGrayRoundedPanelContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
}
