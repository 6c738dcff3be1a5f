#pragma once

#include "platform/PlatformExport.h"

#include <QString>

namespace platform {

// The program's short sounds, played by name ("OpenShutter", "CloseShutter": the two halves of a camera
// shutter), through Qt's audio output where one exists; silently nothing where none does. Qt's audio is
// loaded with the first call (SystemSoundEngine).
namespace SystemSound {

// Whether a sound can be heard here: the program was built with Qt's audio and the system has an output.
PLM_PLATFORM_EXPORT bool isAvailable();
// Plays the sound and runs the event loop in steps of 0.2 seconds until it has played; false when nothing
// was played (no output, an unknown name).
PLM_PLATFORM_EXPORT bool playAndWait(const QString& name);

} // namespace SystemSound

} // namespace platform
