#pragma once

#include "framework/AppKitExport.h"
#include "framework/media/JXMediaEngineBackend.h"

#include <QStringList>
#include <memory>

// Qt Multimedia under the player, in a library of its own ("libPlmMediaEngine.so") loaded on first use: Qt
// Multimedia and the sound server, codec and container libraries it links are mapped only in a session that
// plays a file or asks which files play.
struct JXMediaEngine {
    std::unique_ptr<JXMediaEngineBackend> (*makeBackend)();
    // The MIME types of the audio and video files the engine decodes.
    QStringList (*audiovisualTypes)();

    // Whether the library is there (the build has Qt Multimedia); nothing is loaded.
    JX_EXPORT static bool isInstalled();
    // The loaded library's engine; nullptr where the build has no Qt Multimedia or the library cannot be loaded.
    JX_EXPORT static const JXMediaEngine* loaded();
};
