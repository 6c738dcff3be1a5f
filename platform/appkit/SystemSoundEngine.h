#pragma once

#include "platform/PlatformExport.h"

#include <QString>

namespace platform {

// What plays the program's short sounds (SystemSound), in a library of its own ("libPlmSystemSound.so")
// loaded on the first sound: Qt Multimedia and the sound server's libraries are mapped only in a session that
// plays one.
struct SystemSoundEngine {
    // Whether the system has a sound output.
    bool (*hasOutput)();
    // Plays the sound of the name and returns once it has played; false when nothing was played.
    bool (*playAndWait)(const QString& name);

    // Whether the library is there (the build has Qt Multimedia); nothing is loaded.
    PLM_PLATFORM_EXPORT static bool isInstalled();
    // The loaded library's engine; nullptr where the build has no Qt Multimedia or the library cannot be loaded.
    PLM_PLATFORM_EXPORT static const SystemSoundEngine* loaded();
};

} // namespace platform
