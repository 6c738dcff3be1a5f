#pragma once

// What the output passes of a compile read of the engine's current settings: the file type and the format's
// and the project's compile options. The references are the engine's own values, so they follow every change
// the engine makes; the engine outlives the passes that hold them.

#include <QVariantMap>

struct PLMCompileCurrentSettings {
    const quint64& fileType;
    const QVariantMap& formatOptions;
    const QVariantMap& projectOptions;
};
