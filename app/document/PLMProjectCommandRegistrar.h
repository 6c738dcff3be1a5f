#pragma once

#include "app/PlumenerExport.h"
#include "app/document/PLMProjectCommandValidation.h"
#include "platform/appkit/CommandRegistry.h"

#include <QString>
#include <functional>
#include <initializer_list>

// Registers the project document's commands into its registry, each enabled by the project's rules around its
// own state: the snapshot of the windows the rules read (taken for the command), the owner's precondition (its
// window or controller is there; the revision levels' and floating panels' check marks), the project's general
// rules (PLMProjectCommandValidation), then the owner's own answer where the general rules leave it open. A
// command's rules are found once, as it registers; its validation uses them without asking by its name. The
// owners of the project's commands register through it once the document's parts exist.
class PLM_EXPORT PLMProjectCommandRegistrar {
public:
    using Perform = platform::CommandRegistry::Perform;
    using Validate = platform::CommandRegistry::Validate;
    // The snapshot of the project and its windows that validating a command reads, holding what its rules need.
    using StateReader = std::function<PLMProjectCommandState(
        const PLMProjectCommandNeeds& needs, const platform::MenuItemState& item)>;

    PLMProjectCommandRegistrar(platform::CommandRegistry& registry, StateReader state);

    // A command under the project's rules. `precondition` false: the command is off before the general rules
    // are asked; `own`: the answer where they give none (none: enabled).
    void add(const platform::CommandId& id, Perform perform, Validate precondition = {}, Validate own = {});
    void add(const platform::CommandId& id, const std::function<void()>& perform, Validate precondition = {},
        Validate own = {});
    void add(std::initializer_list<platform::CommandId> ids, const Perform& perform, const Validate& precondition = {},
        const Validate& own = {});
    // Puts a command the platform document registered under the project's rules.
    void replace(const platform::CommandId& id, Perform perform, Validate precondition = {}, Validate own = {});

private:
    Validate projectRules(const platform::CommandId& id, Validate precondition, Validate own) const;

    platform::CommandRegistry& m_registry;
    StateReader m_state;
};
