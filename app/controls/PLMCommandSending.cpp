/*
 * Ties buttons, actions and pop-ups to commands. Each connecting function records the command in
 * the control's "action" property, where commandOf finds it again, and connects the control's
 * signal to sending it. With a fixed target the command goes through ResponderChain::sendAction;
 * otherwise it climbs from a view through the responder chain to the first one that answers it.
 * The control itself is passed along as the sender, so the command can read its state.
 */
#include "app/controls/PLMCommandSending.h"

#include "platform/appkit/Responder.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace plmcommandsending {

namespace {

// The functions that write the property and commandOf must share this one key.
const char* const ActionProperty = "action";

// The first responder from the view up that answers the command runs it; false when none does.
bool sendFrom(QWidget* from, const platform::CommandId& command, QObject* sender)
{
    // Null is an expected value here: an action's starting view may have been destroyed since it
    // was connected.
    if (!from)
        return false;
    for (platform::Responder* responder : platform::ResponderChain::chainFrom(from)) {
        if (responder->answersCommand(command)) {
            responder->runCommand(command, sender);
            return true;
        }
    }
    return false;
}

} // namespace

// The room that registers the command holds its controls, so it outlives them.
void sendOnClick(QAbstractButton* button, const platform::CommandId& command, platform::Responder* target)
{
    // The property is only a record. The connection below keeps its own copy of the command, so
    // altering the property later does not change what a click sends. Each call adds a connection,
    // so connect a button once: after a second call a click would send both commands.
    button->setProperty(ActionProperty, QVariant::fromValue(command));
    QObject::connect(button, &QAbstractButton::clicked, button, [button, command, target] {
        if (target)
            platform::ResponderChain::sendAction(command, target, button);
        else
            sendFrom(button, command, button);
    });
}

void sendOnTrigger(QAction* action, const platform::CommandId& command, QWidget* from)
{
    action->setProperty(ActionProperty, QVariant::fromValue(command));
    // The action can outlive the view it starts from; the QPointer then gives null, and the
    // trigger sends nothing.
    QObject::connect(action, &QAction::triggered, action,
        [action, command, from = QPointer<QWidget>(from)] { sendFrom(from, command, action); });
}

void sendOnTrigger(QAction* action, const platform::CommandId& command, platform::Responder* target)
{
    action->setProperty(ActionProperty, QVariant::fromValue(command));
    QObject::connect(action, &QAction::triggered, action,
        [action, command, target] { platform::ResponderChain::sendAction(command, target, action); });
}

void sendOnActivate(QComboBox* popup, const platform::CommandId& command)
{
    popup->setProperty(ActionProperty, QVariant::fromValue(command));
    // activated comes from the user's choice, including choosing the current item again, and not
    // from setting the index in code, so filling or syncing the pop-up sends no command.
    QObject::connect(popup, qOverload<int>(&QComboBox::activated), popup, [popup, command](int index) {
        // Only items that carry data send the command; one added with text alone, for instance as
        // a heading, does nothing when chosen.
        if (popup->itemData(index).isValid())
            sendFrom(popup, command, popup);
    });
}

bool sendFromView(QWidget* from, const platform::CommandId& command, QObject* sender)
{
    return sendFrom(from, command, sender);
}

platform::CommandId commandOf(const QObject* control)
{
    const QVariant command = control ? control->property(ActionProperty) : QVariant();
    // The exact type is checked because value() would try to convert. A null control, a missing
    // property or an "action" property of some other type all give a default CommandId.
    return command.metaType() == QMetaType::fromType<platform::CommandId>() ? command.value<platform::CommandId>()
                                                                            : platform::CommandId();
}

} // namespace plmcommandsending
