// Pictures on cards: images, audio and video items and items with their own card picture. Large pictures are
// scaled once to 500 points and kept as files in a private folder of the user's cache for as long as the
// project is open; the current contents keep theirs in memory.

#include "app/editor/PLMCorkboardController.h"
#include "app/ports/PLMItemFilesPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "platform/appkit/Document.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace plmcorkboardpictures {

// Limit in points for the longer side of a kept picture. It serves both as the threshold for
// scaling and as the size scaled to, so a picture of exactly 500 points is left alone.
constexpr double maximumSide = 500;

} // namespace plmcorkboardpictures

// An item qualifies by its type or by a card picture of its own, but its synopsis image must be
// switched on first. When the media preference is stored as false it also hides the items' own
// card pictures; an unset preference counts as true.
bool PLMCorkboardController::showsPictureForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    PLMProjectPort* document = mainDocument();
    if (!item || !document || !item->showsSynopsisImage())
        return false;
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = QStringLiteral("PLMShowsMediaAsPhotos");
    if (defaults.objectForKey(key).isValid() && !defaults.boolForKey(key))
        return false;
    return item->type() == PLMBinderDocument::ImageType || item->type() == PLMBinderDocument::MediaType
        || PLMItemFilesPort::of(document)->binderDocumentHasCustomIndexCardPicture(item);
}

// The folder is made at the first large picture and reused afterwards. On failure the member stays
// empty and the caller gets an empty path, so the next call tries again.
QString PLMCorkboardController::thumbnailFolder()
{
    if (!m_cachedImagesTempFolder) {
        // A folder of its own, under a name nobody can guess beforehand.
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (cache.isEmpty() || !QDir().mkpath(cache))
            return {};
        PLMProjectPort* document = mainDocument();
        const QString project = document
            ? QFileInfo(PLMProjectDocumentPort::of(document)->platformDocument().fileURL().toLocalFile())
                  .completeBaseName()
            : QStringLiteral("Project");
        // QTemporaryDir replaces the six X with random characters, so two open projects of the
        // same name get separate folders.
        auto folder = std::make_unique<QTemporaryDir>(
            QDir(cache).filePath(QStringLiteral("%1-cachedCorkboardImages-XXXXXX").arg(project)));
        if (!folder->isValid())
            return {};
        m_cachedImagesTempFolder = std::move(folder);
    }
    return m_cachedImagesTempFolder->path();
}

// Unlike thumbnailFolder this creates nothing: the path is empty until a thumbnail has needed the
// folder.
QString PLMCorkboardController::cachedImagesFolder() const
{
    return m_cachedImagesTempFolder ? m_cachedImagesTempFolder->path() : QString();
}

// The sources are tried from cheap to dear: the picture in memory, the file on record, the item's
// own card picture, then the item's file. A null image means that the card has no picture.
platform::Image PLMCorkboardController::cardPictureForBinderDocument(const PLMBinderDocumentPointer& item)
{
    using namespace plmcorkboardpictures;
    PLMProjectPort* document = mainDocument();
    if (!document || !showsPictureForBinderDocument(item))
        return {};
    const QString uuid = item->uniqueID();
    if (const auto cached = m_imagesForCurrentContents.constFind(uuid); cached != m_imagesForCurrentContents.constEnd())
        return cached.value();
    if (const auto record = m_cachedThumbnailImages.constFind(uuid); record != m_cachedThumbnailImages.constEnd()) {
        const QString path = record->value(QStringLiteral("path")).toString();
        // A recorded file may have been removed or become unreadable since. The search then goes
        // on below and the record is made anew.
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            const platform::Image image = platform::Image::fromFile(path);
            if (!image.isNull()) {
                m_imagesForCurrentContents.insert(uuid, image);
                return image;
            }
        }
    }
    QString source;
    platform::Image image;
    if (PLMItemFilesPort::of(document)->binderDocumentHasCustomIndexCardPicture(item)) {
        source = PLMItemFilesPort::of(document)->pathOfIndexCardPictureForBinderDocument(item);
        image = platform::Image::fromFile(source);
    }
    // An unreadable card picture does not end the search: an image item can still show its file,
    // and a media item its placeholder.
    if (image.isNull()) {
        source = PLMItemFilesPort::of(document)->filePathForBinderDocument(item);
        if (source.isEmpty())
            return {};
        if (item->type() == PLMBinderDocument::MediaType) {
            // Shared placeholders, never copied.
            const bool sound = QMimeDatabase().mimeTypeForFile(source).name().startsWith(QLatin1String("audio/"));
            return platform::Image::imageNamed(sound ? QStringLiteral("polaroid-sound") : QStringLiteral("movie"));
        }
        if (item->type() != PLMBinderDocument::ImageType)
            return {};
        image = platform::Image::fromFile(source);
    }
    if (image.isNull())
        return {};

    const QSizeF size = image.size();
    if (size.width() > maximumSide || size.height() > maximumSide) {
        // The longer side sets the scale for both, which keeps the proportions: 1000 x 800 gives
        // 0.5 and so 500 x 400.
        const double scale = maximumSide / std::max(size.width(), size.height());
        const QSizeF scaled(std::round(size.width() * scale), std::round(size.height() * scale));
        // A PDF's page is drawn at 300 dots per inch before it is scaled down.
        const bool pdf = QFileInfo(source).suffix().toLower() == QLatin1String("pdf");
        // A page of 612 x 792 points is drawn at 2550 x 3300 pixels and then reduced to 386 x 500.
        // Other pictures are drawn at their final size straight away.
        const QSize pixels = pdf ? (size * 300.0 / 72.0).toSize() : scaled.toSize();
        QImage drawn = image.rasterised(pixels);
        if (pdf)
            drawn = drawn.scaled(scaled.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image = platform::Image::fromQImage(drawn, scaled);
        if (m_keepsThumbnailRecords) {
            const QString folder = thumbnailFolder();
            if (!folder.isEmpty()) {
                // Transparency needs PNG; everything else is smaller as JPEG.
                const bool alpha = drawn.hasAlphaChannel();
                const QString path
                    = QDir(folder).filePath(uuid + (alpha ? QStringLiteral(".png") : QStringLiteral(".jpg")));
                QImageWriter writer(path, alpha ? "png" : "jpeg");
                if (!alpha)
                    writer.setQuality(85);
                // The record is made only after the file is written, so it does not point to a
                // missing thumbnail. A failed write costs no more than the record: the picture is
                // still returned and kept in memory.
                if (writer.write(alpha ? drawn : drawn.convertToFormat(QImage::Format_RGB32)))
                    m_cachedThumbnailImages.insert(
                        uuid, {{QStringLiteral("path"), path}, {QStringLiteral("isTempFile"), true}});
            }
        }
    } else if (m_keepsThumbnailRecords) {
        // A small picture needs no copy, and its record names the original. It carries no
        // isTempFile mark, which is what keeps removeCachedImagesForBinderDocuments from deleting
        // the user's file.
        m_cachedThumbnailImages.insert(uuid, {{QStringLiteral("path"), source}});
    }
    m_imagesForCurrentContents.insert(uuid, image);
    return image;
}

void PLMCorkboardController::removeCachedImagesForBinderDocuments(const PLMBinderDocumentList& items)
{
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item)
            continue;
        m_imagesForCurrentContents.remove(item->uniqueID());
        const auto record = m_cachedThumbnailImages.constFind(item->uniqueID());
        if (record == m_cachedThumbnailImages.constEnd())
            continue;
        // The path is copied out of the record because the record itself is removed below.
        const QString path = record->value(QStringLiteral("path")).toString();
        // Only files marked as temporary were written here and may be deleted.
        if (record->value(QStringLiteral("isTempFile")).toBool() && !path.isEmpty()) {
            QFile::remove(path);
            m_cachedThumbnailImages.remove(item->uniqueID());
        }
    }
}

void PLMCorkboardController::clearAllCachedImages()
{
    // Dropping the QTemporaryDir deletes the folder with its thumbnails, so the records that name
    // those files are cleared along with it.
    m_cachedImagesTempFolder.reset();
    m_cachedThumbnailImages.clear();
    m_imagesForCurrentContents.clear();
}
