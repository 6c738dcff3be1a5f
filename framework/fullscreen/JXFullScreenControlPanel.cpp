#include "framework/fullscreen/JXFullScreenControlPanel.h"

#include "framework/fullscreen/JXFullScreenWindow.h"

#include <QKeyEvent>
#include <QPainter>

JXFullScreenControlPanel::JXFullScreenControlPanel(QWidget* window)
    : QWidget(window)
    , m_backgroundColor(QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.75f))
{
    setObjectName(QStringLiteral("fullScreenControlPanel"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("controlPanelContentView"));
    hide();
}

JXFullScreenControlPanel::~JXFullScreenControlPanel() = default;

void JXFullScreenControlPanel::orderFront()
{
    show();
    raise();
}

void JXFullScreenControlPanel::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void JXFullScreenControlPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}

void JXFullScreenControlPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_contentView->setGeometry(rect());
}

void JXFullScreenControlPanel::keyPressEvent(QKeyEvent* event)
{
    JXFullScreenWindow::reportFlagsChanged(window(), event->modifiers());
    QWidget::keyPressEvent(event);
}

void JXFullScreenControlPanel::keyReleaseEvent(QKeyEvent* event)
{
    JXFullScreenWindow::reportFlagsChanged(window(), event->modifiers());
    QWidget::keyReleaseEvent(event);
}
