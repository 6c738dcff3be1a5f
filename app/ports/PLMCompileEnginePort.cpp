/*
 * Owns the one compile engine answerer of the process; installing a new one destroys the old, and
 * passing null leaves none.
 */
#include "app/ports/PLMCompileEnginePort.h"

namespace plmcompileengineport {

std::unique_ptr<PLMCompileEnginePort>& installedEngine()
{
    static std::unique_ptr<PLMCompileEnginePort> engine;
    return engine;
}

} // namespace plmcompileengineport

PLMCompileEnginePort::~PLMCompileEnginePort() = default;

// The pointer is borrowed and valid only until the next install().
const PLMCompileEnginePort* PLMCompileEnginePort::installed()
{
    return plmcompileengineport::installedEngine().get();
}

void PLMCompileEnginePort::install(std::unique_ptr<PLMCompileEnginePort> engine)
{
    plmcompileengineport::installedEngine() = std::move(engine);
}
