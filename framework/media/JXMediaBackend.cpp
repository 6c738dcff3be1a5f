/*
 * Chooses the media engine for new players and lists the file types it can decode. makeDefault
 * prefers a maker set through setDefaultMaker and otherwise returns a deferred backend, while the
 * type lists come from JXMediaEngine whatever maker is installed.
 */
#include "framework/media/JXMediaBackend.h"

#include "framework/media/JXDeferredMediaBackend.h"
#include "framework/media/JXMediaEngine.h"

#include <QMimeDatabase>
#include <QSet>
#include <QTimer>
#include <cmath>

namespace jxmediabackend {

// A static inside the function exists from its first use, so a maker can be set even during static
// initialisation.
std::function<std::unique_ptr<JXMediaBackend>()>& installedMaker()
{
    static std::function<std::unique_ptr<JXMediaBackend>()> maker;
    return maker;
}

} // namespace jxmediabackend

JXMediaBackend::~JXMediaBackend() = default;

void JXMediaBackend::setDefaultMaker(std::function<std::unique_ptr<JXMediaBackend>()> maker)
{
    jxmediabackend::installedMaker() = std::move(maker);
}

std::unique_ptr<JXMediaBackend> JXMediaBackend::makeDefault()
{
    if (jxmediabackend::installedMaker())
        return jxmediabackend::installedMaker()();
    return std::make_unique<JXDeferredMediaBackend>();
}

void JXUnplayableMediaBackend::load(const QUrl&, quint64 request)
{
    // Answered later, like a real load.
    QTimer::singleShot(0, this, [this, request] { Q_EMIT loadDidFinish(request, Asset {LoadStatus::Unplayable}); });
}

double JXUnplayableMediaBackend::position() const
{
    return std::nan("");
}

QStringList JXMediaBackend::audiovisualTypes()
{
    // Asked only where a file is to play (nothing asks while the program starts or a project opens): the
    // answer loads the engine.
    const JXMediaEngine* engine = JXMediaEngine::loaded();
    return engine ? engine->audiovisualTypes() : QStringList {};
}

QStringList JXMediaBackend::audiovisualFileExtensionsOfTypes()
{
    QStringList extensions;
    const QMimeDatabase database;
    for (const QString& name : audiovisualTypes()) {
        // Types without a preferred suffix are skipped, and types that share one add it once, at
        // its first place.
        const QString suffix = database.mimeTypeForName(name).preferredSuffix();
        if (!suffix.isEmpty() && !extensions.contains(suffix))
            extensions.append(suffix);
    }
    return extensions;
}
