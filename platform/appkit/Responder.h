#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/CommandRegistry.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <vector>

class QObject;
class QWidget;

namespace platform {

// The check mark of a menu item or the state of a button, with the platform's values.
enum class ControlState { Mixed = -1, Off = 0, On = 1 };

// A command's user-interface item as validation sees it: what the validator may read (tag, represented
// object) and what it may change (enabled, state, title).
struct PLM_PLATFORM_EXPORT MenuItemState {
    bool enabled = true;
    ControlState state = ControlState::Off;
    QString title;
    qint64 tag = 0;
    QVariant representedObject;
};

// An object on the responder chain. A command (an action name such as "saveDocument") sent without a
// target goes to the first responder on the chain that handles it: the focused widget, its ancestors, the
// window's controller, the window controller's document, the application delegate, the document
// controller. Views take part by deriving from Responder as well as QWidget, or through a controller
// attached to their widget (view and window controllers attach themselves).
//
// A responder answers the commands its registry holds (see CommandRegistry): that is the one way a command is
// answered. A responder shown for another's content, which is not on its chain, may pass on the commands its
// registry does not hold (commandForwardingTarget).
class PLM_PLATFORM_EXPORT Responder {
public:
    virtual ~Responder();

    // The commands this responder answers, by id.
    CommandRegistry& commands() { return m_commands; }
    const CommandRegistry& commands() const { return m_commands; }

    // What the chain and a holder that forwards a command ask: whether this responder answers the command (the
    // chain stops at the first that does), running it (the sender is the menu item, button or other object that
    // sent it, or nullptr), and whether it is enabled now, which may also set the item's state and title (asked
    // only of a responder that answers; enabled when its registry has no say). The registry first, then the
    // forwarding target.
    bool answersCommand(const CommandId& action) const;
    void runCommand(const CommandId& action, QObject* sender);
    bool commandEnabled(const CommandId& action, MenuItemState& item);

protected:
    // The responder that answers what this one's registry does not hold, when it is not on this one's chain (a
    // window that shows another window's content, whose commands cannot be listed ahead); nullptr: none.
    virtual Responder* commandForwardingTarget() const { return nullptr; }

private:
    CommandRegistry m_commands;
};

// The tag of a sender: a menu item's tag, else the sender's "tag" property (0 when it has none).
PLM_PLATFORM_EXPORT qint64 senderTag(const QObject* sender);
// A menu item's represented object, else the sender's "representedObject" property.
PLM_PLATFORM_EXPORT QVariant senderRepresentedObject(const QObject* sender);

namespace ResponderChain {

// Attaches a responder to a widget: it follows the widget on the chain (a view controller after its view,
// a window controller after its window). nullptr detaches. The registration ends with the widget.
PLM_PLATFORM_EXPORT void attach(QWidget* widget, Responder* responder);
PLM_PLATFORM_EXPORT void detach(Responder* responder);
PLM_PLATFORM_EXPORT Responder* attachedResponder(const QWidget* widget);

// The chain that starts at a widget: the widget and its ancestors up to its window (each widget itself
// when it is a responder, then its attached responder), the window controller's document, then the
// application's responders (application delegate, document controller). From nullptr: only the latter.
PLM_PLATFORM_EXPORT std::vector<Responder*> chainFrom(QWidget* widget);

// The window commands sent without a target act in: the one a ScopedCommandWindow names while it lasts,
// else the active window.
PLM_PLATFORM_EXPORT QWidget* commandWindow();
// The widget the chain starts from: the focus widget of the command window, else that window.
PLM_PLATFORM_EXPORT QWidget* firstResponderWidget();

// The explicit target when it handles the action, else the first responder from the first-responder
// widget that handles it; nullptr when none does.
PLM_PLATFORM_EXPORT Responder* targetForAction(const CommandId& action, Responder* target = nullptr);
// Sends the action to its target; false when no responder handles it.
PLM_PLATFORM_EXPORT bool sendAction(const CommandId& action, Responder* target = nullptr, QObject* sender = nullptr);
// Validates the item against the target that would receive the action: disabled when there is none.
// Answers the enabled state, which it also stores in the item.
PLM_PLATFORM_EXPORT bool validate(const CommandId& action, Responder* target, MenuItemState& item);

} // namespace ResponderChain

// While it lasts, commands sent without a target, and their validation, start from the focus of this window
// (the one it last had, if the window is not active) instead of the active window's: each window's own menu
// bar acts on its own window. Scopes nest; a window that goes away ends its scope's effect. Main thread.
class PLM_PLATFORM_EXPORT ScopedCommandWindow {
public:
    explicit ScopedCommandWindow(QWidget* window);
    ~ScopedCommandWindow();
    ScopedCommandWindow(const ScopedCommandWindow&) = delete;
    ScopedCommandWindow& operator=(const ScopedCommandWindow&) = delete;

private:
    QPointer<QWidget> m_previous;
    bool m_hadPrevious = false;
};

} // namespace platform
