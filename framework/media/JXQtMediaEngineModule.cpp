// The player's Qt Multimedia engine, loaded on first use (JXMediaEngine::loaded).
#include "framework/media/JXMediaEngine.h"
#include "framework/media/JXQtMediaBackend.h"

#include <QMediaFormat>
#include <QMimeType>

namespace {

std::unique_ptr<JXMediaEngineBackend> makeBackend()
{
    return std::make_unique<JXQtMediaBackend>();
}

QStringList audiovisualTypes()
{
    QStringList types;
    QMediaFormat decoding;
    for (const QMediaFormat::FileFormat format : decoding.supportedFileFormats(QMediaFormat::Decode)) {
        const QString name = QMediaFormat(format).mimeType().name();
        if (!name.isEmpty() && !types.contains(name))
            types.append(name);
    }
    return types;
}

const JXMediaEngine engine {&makeBackend, &audiovisualTypes};

} // namespace

// What JXMediaEngine::loaded resolves once it has loaded this library.
extern "C" __attribute__((visibility("default"))) const JXMediaEngine* jxMediaEngine()
{
    return &engine;
}
