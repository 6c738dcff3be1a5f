#pragma once

#include "app/PlumenerExport.h"

#include "platform/appkit/CommandId.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QObject;
class QWidget;

namespace platform {
class Responder;
}

// A plain button or action that sends a registered command when used, as the platform's controls do: to the
// responder given, else along the responder chain from the control's own view (its ancestors and the controllers
// attached to them), so that the pane holding the control answers, not the one with the focus. The control is
// the command's sender and names the command in its "action" property, so that what it sends can be read back.
namespace plmcommandsending {

PLM_EXPORT void sendOnClick(
    QAbstractButton* button, const platform::CommandId& command, platform::Responder* target = nullptr);
// An action of a menu: along the chain from the view the menu belongs to.
PLM_EXPORT void sendOnTrigger(QAction* action, const platform::CommandId& command, QWidget* from);
PLM_EXPORT void sendOnTrigger(QAction* action, const platform::CommandId& command, platform::Responder* target);
// A pop-up, when the user chooses an item that carries data (its tag): along the chain from the pop-up, the
// pop-up as sender. An item without data (one that shows the current value) sends nothing.
PLM_EXPORT void sendOnActivate(QComboBox* popup, const platform::CommandId& command);
// Sends the command along the chain from the view, as a key handled in that view does; false when no responder
// answers it.
PLM_EXPORT bool sendFromView(QWidget* from, const platform::CommandId& command, QObject* sender);
// The command a control sends (null: none).
PLM_EXPORT platform::CommandId commandOf(const QObject* control);

} // namespace plmcommandsending
