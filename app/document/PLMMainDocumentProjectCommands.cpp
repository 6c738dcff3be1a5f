// The object that keeps the project's commands.
#include "PLMMainDocument.h"
#include "PLMProjectCommands.h"

PLMProjectCommands& PLMMainDocument::projectCommands()
{
    if (!m_projectCommands)
        m_projectCommands = std::make_unique<PLMProjectCommands>(*this);
    return *m_projectCommands;
}
