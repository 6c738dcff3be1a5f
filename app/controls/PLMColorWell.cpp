/*
 * Shows a colour on a tool button and edits it through the shared colour panel. A click focuses
 * the well and opens the panel on its colour; the panel's colour command then reaches the handler
 * registered in updateColorCommand, which stores the colour and reports it. That registration
 * follows the enabled state, so it is renewed or withdrawn on each change of it.
 */
#include "app/controls/PLMColorWell.h"

#include "platform/appkit/ColorPanel.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/StandardCommandIds.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

PLMColorWell::PLMColorWell(QWidget* parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(44, 24);
    connect(this, &QToolButton::clicked, this, [this] { activate(); });
    updateColorCommand();
}

void PLMColorWell::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void PLMColorWell::activate()
{
    // The focus is what brings the panel's command to this well; without it the picked colour
    // would go to whatever held the focus before.
    setFocus(Qt::OtherFocusReason);
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    panel.setColor(m_color);
    panel.orderFront();
}

void PLMColorWell::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    // Qt also sends this event when a parent is enabled or disabled, so the command follows the
    // state the well really has.
    if (event->type() == QEvent::EnabledChange)
        updateColorCommand();
}

void PLMColorWell::updateColorCommand()
{
    // The colour panel sends the platform's colour command; a disabled well leaves it to the next responder.
    const platform::CommandId& changeColor = platform::command::changeColor;
    if (!isEnabled()) {
        commands().remove(changeColor);
        return;
    }
    commands().add(changeColor, [this](QObject* sender) {
        // The colour arrives as the sender's "color" property. With no sender, or a sender without
        // that property, the colour is invalid and nothing is changed or reported.
        const QColor color = sender ? sender->property("color").value<QColor>() : QColor();
        if (!color.isValid())
            return;
        // Stored before the report, so a handler that reads color() gets the new value.
        setColor(color);
        if (m_handler)
            m_handler(color);
    });
}

void PLMColorWell::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Without its text the style draws just the button itself; the swatch is painted over it, 32
    // by 14 within the fixed 44 by 24.
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const QRect swatch = rect().adjusted(6, 5, -6, -5);
    painter.fillRect(swatch, isEnabled() ? m_color : palette().color(QPalette::Disabled, QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past the given width and height, so the rectangle is
    // made smaller by one to stay on the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
