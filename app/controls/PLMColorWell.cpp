#include "app/controls/PLMColorWell.h"

#include "platform/appkit/ColorPanel.h"

#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

PLMColorWell::PLMColorWell(QWidget* parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(44, 24);
    connect(this, &QToolButton::clicked, this, [this] { activate(); });
}

void PLMColorWell::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void PLMColorWell::activate()
{
    setFocus(Qt::OtherFocusReason);
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    panel.setColor(m_color);
    panel.orderFront();
}

bool PLMColorWell::handlesAction(const QString& action) const
{
    return action == QLatin1String("changeColor") && isEnabled();
}

void PLMColorWell::performAction(const QString& action, QObject* sender)
{
    if (action != QLatin1String("changeColor") || !sender)
        return;
    const QColor color = sender->property("color").value<QColor>();
    if (!color.isValid())
        return;
    setColor(color);
    if (m_handler)
        m_handler(color);
}

void PLMColorWell::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    painter.fillRect(swatch, isEnabled() ? m_color : palette().color(QPalette::Disabled, QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
