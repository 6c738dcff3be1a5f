/*
 * Maps each command id to one entry holding its handler, its state check and its condition for
 * answering. contains, perform and validate go through answeringEntry, so an entry whose condition
 * is false now counts as absent, while performer and validator read the entry whatever its
 * condition. Registering an id again replaces the whole entry.
 */
#include "platform/appkit/CommandRegistry.h"

#include "platform/appkit/Responder.h"

namespace platform {

void CommandRegistry::add(const CommandId& id, Perform perform, Validate validate)
{
    // The empty third member means always answered; it also drops a condition left by an earlier
    // addWhile.
    m_entries.insert(id, Entry {std::move(perform), std::move(validate), {}});
}

void CommandRegistry::add(std::initializer_list<CommandId> ids, const Perform& perform, const Validate& validate)
{
    for (const CommandId& id : ids)
        add(id, perform, validate);
}

void CommandRegistry::add(const CommandId& id, const std::function<void()>& perform, Validate validate)
{
    add(id, Perform([perform](QObject*) { perform(); }), std::move(validate));
}

void CommandRegistry::addWhile(const CommandId& id, Answers answersNow, Perform perform, Validate validate)
{
    m_entries.insert(id, Entry {std::move(perform), std::move(validate), std::move(answersNow)});
}

void CommandRegistry::remove(const CommandId& id)
{
    m_entries.remove(id);
}

// The pointer leads into the hash, so it holds only until the hash is next changed.
const CommandRegistry::Entry* CommandRegistry::answeringEntry(const CommandId& id) const
{
    const auto found = m_entries.constFind(id);
    if (found == m_entries.constEnd() || (found->answersNow && !found->answersNow()))
        return nullptr;
    return &*found;
}

bool CommandRegistry::contains(const CommandId& id) const
{
    return answeringEntry(id) != nullptr;
}

bool CommandRegistry::perform(const CommandId& id, QObject* sender) const
{
    const Entry* found = answeringEntry(id);
    if (!found)
        return false;
    // A copy: the handler may replace or remove its own entry (a room that goes away with its command).
    const Perform perform = found->perform;
    if (perform)
        perform(sender);
    // An entry with an empty handler still counts as answered.
    return true;
}

std::optional<bool> CommandRegistry::validate(const CommandId& id, MenuItemState& item) const
{
    const Entry* found = answeringEntry(id);
    // nullopt means not answered here, which differs from false, answered but disabled.
    if (!found)
        return std::nullopt;
    return found->validate ? found->validate(item) : true;
}

CommandRegistry::Perform CommandRegistry::performer(const CommandId& id) const
{
    const auto found = m_entries.constFind(id);
    return found == m_entries.constEnd() ? Perform() : found->perform;
}

CommandRegistry::Validate CommandRegistry::validator(const CommandId& id) const
{
    const auto found = m_entries.constFind(id);
    return found == m_entries.constEnd() ? Validate() : found->validate;
}

} // namespace platform
