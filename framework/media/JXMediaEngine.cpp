/*
 * Finds the media engine's library by file name and hands out its entry table, looked up once per
 * process and then kept, a null result included.
 */
#include "framework/media/JXMediaEngine.h"

#include "platform/foundation/LoadableLibrary.h"

namespace {

const QString libraryFileName = QStringLiteral("libPlmMediaEngine.so");

} // namespace

bool JXMediaEngine::isInstalled()
{
    return platform::LoadableLibrary::isAvailable(libraryFileName);
}

const JXMediaEngine* JXMediaEngine::loaded()
{
    static const JXMediaEngine* const engine
        = platform::LoadableLibrary::entryTable<JXMediaEngine>(libraryFileName, "jxMediaEngine");
    return engine;
}
