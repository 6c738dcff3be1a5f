/*
 * Finds the project behind a platform document, looks up registered commands, and holds two
 * process-wide makers of window controllers. Each maker lives in a function-local static, so it is
 * constructed on first use, even when installed during static initialisation. Setting a maker
 * replaces the previous one for all projects.
 */
#include "app/ports/PLMProjectPort.h"

#include "platform/appkit/Document.h"

PLMProjectPort::~PLMProjectPort() = default;

bool PLMProjectPort::registersCommand(const platform::CommandId& action) const
{
    return commands().contains(action);
}

PLMProjectPort* PLMProjectPort::of(platform::Document* document)
{
    return dynamic_cast<PLMProjectPort*>(document);
}

// The makers the shell and the snapshots subsystem install at launch, kept for every project.

namespace {

PLMProjectPort::WindowControllerMaker& installedWindowControllerMaker()
{
    // Empty until installed; calling an empty std::function throws std::bad_function_call, so test
    // it first.
    static PLMProjectPort::WindowControllerMaker maker;
    return maker;
}

} // namespace

void PLMProjectPort::setWindowControllerMaker(WindowControllerMaker maker)
{
    installedWindowControllerMaker() = std::move(maker);
}

const PLMProjectPort::WindowControllerMaker& PLMProjectPort::windowControllerMaker()
{
    return installedWindowControllerMaker();
}

namespace {

PLMProjectPort::SnapshotsManagerMaker& installedSnapshotsManagerMaker()
{
    static PLMProjectPort::SnapshotsManagerMaker maker;
    return maker;
}

} // namespace

void PLMProjectPort::setSnapshotsManagerMaker(SnapshotsManagerMaker maker)
{
    installedSnapshotsManagerMaker() = std::move(maker);
}

const PLMProjectPort::SnapshotsManagerMaker& PLMProjectPort::snapshotsManagerMaker()
{
    return installedSnapshotsManagerMaker();
}
