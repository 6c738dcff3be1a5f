/*
 * Builds the button and makes it the connection's context as well, so the stored function goes
 * when the button does; the function must not be empty, as a click calls it unchecked.
 */
#include "framework/controls/JXPushButtons.h"

#include <QPushButton>

QPushButton* JXPushButtons::make(
    const QString& title, QWidget* parent, const QString& objectName, std::function<void()> clicked)
{
    auto* button = new QPushButton(title, parent);
    button->setObjectName(objectName);
    QObject::connect(button, &QPushButton::clicked, button, [clicked = std::move(clicked)] { clicked(); });
    return button;
}
