/*
 * Decides how pasted or dropped content is read, by matching type names against an optional list
 * of allowed types and by looking at the addresses themselves. A list that is present but empty
 * allows nothing.
 */
#include "ZRTPasteboardReading.h"

#include "app/textview/ZRTTextView.h"

#include <QImageReader>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

namespace ZRTPasteboardReading {

bool allows(const std::optional<QStringList>& allowed, const QString& type)
{
    return !allowed || allowed->contains(type);
}

bool isStringType(const QString& type)
{
    return type == ZRTPasteboardTypeString || type == ZRTPasteboardTypeOlderString;
}

bool isRTFType(const QString& type)
{
    return type == ZRTPasteboardTypeRTF || type == ZRTPasteboardTypeOlderRTF;
}

QString richestBaseType(const QStringList& offered, const std::optional<QStringList>& allowed)
{
    // The order of the base types is the ranking: the first match wins, however the source ordered
    // its offer.
    for (const QString& type : ZRTTextView::baseReadablePasteboardTypes()) {
        if (offered.contains(type) && allows(allowed, type))
            return type;
    }
    return QString();
}

std::optional<platform::PasteboardType> fileURLReading(const QMimeData& data, bool richText)
{
    const QList<QUrl> urls = data.urls();
    const bool hasFiles = std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
    if (richText && hasFiles) {
        // Addresses that aren't local are passed over: a local picture with a web address reads as
        // files, a picture with a text file as nothing.
        for (const QUrl& url : urls) {
            if (url.isLocalFile() && QImageReader::imageFormat(url.toLocalFile()).isEmpty())
                return std::nullopt;
        }
    }
    return hasFiles ? platform::PasteboardType::FileURL : platform::PasteboardType::URL;
}

} // namespace ZRTPasteboardReading
