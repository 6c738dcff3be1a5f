/*
 * Provides a rounded, shadowed panel that moves between two parents, a window while it is shown
 * and its owner while it is not; whether it is attached is read from its parent and visibility
 * rather than stored.
 */
#include "JXMenuWindow.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

JXMenuWindow::JXMenuWindow(QWidget* parent)
    : QWidget(parent)
    , m_contentView(new QWidget(this))
{
    setObjectName(QStringLiteral("menuWindow"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 90));
    setGraphicsEffect(shadow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_contentView);
    auto* contentLayout = new QVBoxLayout(m_contentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    // An explicitly hidden child stays hidden when its parent is shown, so the panel appears only
    // through attachToWindow.
    hide();
}

JXMenuWindow::~JXMenuWindow() = default;

void JXMenuWindow::attachToWindow(QWidget* window)
{
    if (!window)
        return;
    if (parentWidget() != window)
        setParent(window);
    // setParent hides a widget, so show has to come after it.
    raise();
    show();
}

void JXMenuWindow::detach(QWidget* owner)
{
    hide();
    if (parentWidget() != owner)
        setParent(owner);
    hide();
}

QWidget* JXMenuWindow::attachedWindow() const
{
    QWidget* parent = parentWidget();
    // isVisibleTo ignores whether the window itself is on screen: a panel shown in a hidden window
    // still counts as attached.
    return parent && parent->isWindow() && isVisibleTo(parent) ? parent : nullptr;
}

void JXMenuWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), CornerRadius, CornerRadius);
    painter.fillPath(shape, palette().color(QPalette::Base));
}
