#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/CommandId.h"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>

class QObject;

namespace platform {

struct MenuItemState;

// The commands one responder answers, each by its id (the action name menus, toolbars and shortcuts send):
// what it does and, when it is not always enabled, whether it is enabled now (it may also set the item's
// check mark and title). The room that does a command's work registers it, usually in its constructor; the
// responder chain asks the registry of each responder in turn.
class PLM_PLATFORM_EXPORT CommandRegistry {
public:
    using Perform = std::function<void(QObject* sender)>;
    using Validate = std::function<bool(MenuItemState& item)>;
    using Answers = std::function<bool()>;

    // Registers (or replaces) the command's handler and, optionally, its state.
    void add(const CommandId& id, Perform perform, Validate validate = {});
    // The same handler and state for several ids that differ only in what the sender carries.
    void add(std::initializer_list<CommandId> ids, const Perform& perform, const Validate& validate = {});
    // A handler that needs no sender.
    void add(const CommandId& id, const std::function<void()>& perform, Validate validate = {});
    // A command answered only while answersNow says so (a window's Undo while it has an undo manager):
    // otherwise it goes on along the responder chain as if it were not registered.
    void addWhile(const CommandId& id, Answers answersNow, Perform perform, Validate validate = {});
    void remove(const CommandId& id);

    // Whether the command is registered here and answered now.
    bool contains(const CommandId& id) const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The registered commands, those answered only at times too.
    QList<CommandId> ids() const { return m_entries.keys(); }

    // Runs the command; false when it is not registered here.
    bool perform(const CommandId& id, QObject* sender) const;
    // The command's enabled state (true when it registered none); nullopt when it is not registered here.
    std::optional<bool> validate(const CommandId& id, MenuItemState& item) const;

    // What is registered for the command (empty when nothing is): a subclass that answers a command of its
    // base differently keeps the base's form to fall back on before it registers its own.
    Perform performer(const CommandId& id) const;
    Validate validator(const CommandId& id) const;

private:
    struct Entry {
        Perform perform;
        Validate validate;
        Answers answersNow;
    };
    const Entry* answeringEntry(const CommandId& id) const;
    QHash<CommandId, Entry> m_entries;
};

} // namespace platform
