#include "framework/media/JXMediaBackend.h"

#include <QTimer>
#include <cmath>

#ifdef PLM_HAS_QT_MULTIMEDIA
#include "framework/media/JXQtMediaBackend.h"

#include <QMediaFormat>
#endif
#include <QMimeDatabase>
#include <QSet>

namespace jxmediabackend {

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
#ifdef PLM_HAS_QT_MULTIMEDIA
    return std::make_unique<JXQtMediaBackend>();
#else
    return std::make_unique<JXUnplayableMediaBackend>();
#endif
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
    QStringList types;
#ifdef PLM_HAS_QT_MULTIMEDIA
    QMediaFormat decoding;
    for (const QMediaFormat::FileFormat format : decoding.supportedFileFormats(QMediaFormat::Decode)) {
        const QString name = QMediaFormat(format).mimeType().name();
        if (!name.isEmpty() && !types.contains(name))
            types.append(name);
    }
#endif
    return types;
}

QStringList JXMediaBackend::audiovisualFileExtensionsOfTypes()
{
    QStringList extensions;
    const QMimeDatabase database;
    for (const QString& name : audiovisualTypes()) {
        const QString suffix = database.mimeTypeForName(name).preferredSuffix();
        if (!suffix.isEmpty() && !extensions.contains(suffix))
            extensions.append(suffix);
    }
    return extensions;
}
