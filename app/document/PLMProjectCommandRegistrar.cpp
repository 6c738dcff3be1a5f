/*
 * Wraps each command's enabling test in the project's rules before it enters the registry. Every
 * overload of add ends in replace, which stores the action with the test built by projectRules.
 * add first asserts that the id is free, a check that debug builds alone make; replace goes
 * without it, to take over an existing entry.
 */
#include "app/document/PLMProjectCommandRegistrar.h"

#include <QtGlobal>

PLMProjectCommandRegistrar::PLMProjectCommandRegistrar(platform::CommandRegistry& registry, StateReader state)
    : m_registry(registry)
    , m_state(std::move(state))
{
}

void PLMProjectCommandRegistrar::add(
    const platform::CommandId& id, Perform perform, Validate precondition, Validate own)
{
    // One owner per command: a second registration would silently take the first one's place.
    Q_ASSERT_X(!m_registry.contains(id), "PLMProjectCommandRegistrar::add", qPrintable(id.name()));
    replace(id, std::move(perform), std::move(precondition), std::move(own));
}

void PLMProjectCommandRegistrar::replace(
    const platform::CommandId& id, Perform perform, Validate precondition, Validate own)
{
    m_registry.add(id, std::move(perform), projectRules(id, std::move(precondition), std::move(own)));
}

void PLMProjectCommandRegistrar::add(
    const platform::CommandId& id, const std::function<void()>& perform, Validate precondition, Validate own)
{
    add(id, Perform([perform](QObject*) { perform(); }), std::move(precondition), std::move(own));
}

void PLMProjectCommandRegistrar::add(std::initializer_list<platform::CommandId> ids, const Perform& perform,
    const Validate& precondition, const Validate& own)
{
    for (const platform::CommandId& id : ids)
        add(id, perform, precondition, own);
}

PLMProjectCommandRegistrar::Validate PLMProjectCommandRegistrar::projectRules(
    const platform::CommandId& id, Validate precondition, Validate own) const
{
    // The closure owns copies of the state reader, the rules and both tests, so it does not depend
    // on the registrar living on.
    return [state = m_state, rules = PLMProjectCommandValidation::rulesFor(id), precondition = std::move(precondition),
               own = std::move(own)](platform::MenuItemState& item) {
        // The snapshot is taken first: reading it may make the controllers the precondition asks for.
        const PLMProjectCommandState snapshot = state(rules.needs, item);
        if (precondition && !precondition(item))
            return false;
        // Tests whether there is an answer, not what it is: a held false disables the command at
        // once, and own is asked only when the optional is empty.
        if (const std::optional<bool> answer = rules.validate(snapshot, item))
            return *answer;
        return !own || own(item);
    };
}
