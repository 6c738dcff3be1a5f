#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Range.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace platform {

// A link found in free text.
struct DetectedLink {
    Range range;
    QUrl url;
};

// Finds links in text as the platform's data detector does: addresses with a scheme ("https://..."),
// host names beginning with "www.", bare host names ending in a common top-level domain, and mail
// addresses (as "mailto:" links). Trailing sentence punctuation and unbalanced closing brackets are not
// part of a link. Links come in text order.
PLM_PLATFORM_EXPORT QList<DetectedLink> detectLinks(const QString& text);

// The first link of the text, or a link with Range::notFound() and an empty URL.
PLM_PLATFORM_EXPORT DetectedLink firstDetectedLink(const QString& text);

} // namespace platform
