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
    static const JXMediaEngine* const engine = []() -> const JXMediaEngine* {
        if (!isInstalled())
            return nullptr;
        using Entry = const JXMediaEngine* (*)();
        const auto entry
            = reinterpret_cast<Entry>(platform::LoadableLibrary::resolve(libraryFileName, "jxMediaEngine"));
        return entry ? entry() : nullptr;
    }();
    return engine;
}
