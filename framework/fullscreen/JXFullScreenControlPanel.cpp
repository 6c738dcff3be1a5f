/*
 * Paints the strip's translucent bar, keeps its content view as large as the panel and reports key
 * events to the full-screen window's flags handler. Key events pass through JXFullScreenWindow's
 * static helpers first and then go on to QWidget.
 */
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
    // An explicitly hidden child stays hidden when its parent is shown, so the strip waits for
    // orderFront.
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
    // The fills blend: with the constructor's alpha of 0.75 and 140/255 for the next one, the bar
    // covers about 1 - 0.25 x 0.45 = 0.89 of what is behind it.
    painter.fillRect(rect(), m_backgroundColor);
    // The content's dark material, lighter than a black backdrop, with a bright edge along its top: the strip
    // reads as a bar over the backdrop and over the paper alike.
    painter.fillRect(rect(), QColor(58, 58, 58, 140));
    painter.fillRect(QRect(0, 0, width(), 1), QColor(255, 255, 255, 46));
}

void JXFullScreenControlPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The geometry is set before the signal, so receivers that read the content view's width get
    // the new one.
    m_contentView->setGeometry(rect());
    Q_EMIT contentFrameDidChange();
}

void JXFullScreenControlPanel::keyPressEvent(QKeyEvent* event)
{
    JXFullScreenWindow::reportFlagsChanged(window(), JXFullScreenWindow::modifiersAfterKeyEvent(*event));
    QWidget::keyPressEvent(event);
}

void JXFullScreenControlPanel::keyReleaseEvent(QKeyEvent* event)
{
    JXFullScreenWindow::reportFlagsChanged(window(), JXFullScreenWindow::modifiersAfterKeyEvent(*event));
    QWidget::keyReleaseEvent(event);
}
