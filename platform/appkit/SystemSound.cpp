/*
 * Reaches the sound library through a table of function pointers, and answers false when that
 * table is null.
 */
#include "SystemSound.h"

#include "platform/appkit/SystemSoundEngine.h"
#include "platform/foundation/LoadableLibrary.h"

namespace platform {

namespace {

const QString libraryFileName = QStringLiteral("libPlmSystemSound.so");

} // namespace

bool SystemSoundEngine::isInstalled()
{
    return LoadableLibrary::isAvailable(libraryFileName);
}

const SystemSoundEngine* SystemSoundEngine::loaded()
{
    // Initialised once, even with concurrent first callers. The result is kept for the life of the
    // process, so after a null one the load is not tried again.
    static const SystemSoundEngine* const engine
        = LoadableLibrary::entryTable<SystemSoundEngine>(libraryFileName, "plmSystemSoundEngine");
    return engine;
}

namespace SystemSound {

bool isAvailable()
{
    const SystemSoundEngine* engine = SystemSoundEngine::loaded();
    return engine && engine->hasOutput();
}

bool playAndWait(const QString& name)
{
    const SystemSoundEngine* engine = SystemSoundEngine::loaded();
    return engine && engine->playAndWait(name);
}

} // namespace SystemSound

} // namespace platform
