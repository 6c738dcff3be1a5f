#include "platform/appkit/ImageReadersAhead.h"

#include <QImageReader>
#include <QThreadPool>
#include <atomic>

namespace platform {

void loadImageReadersAhead()
{
    static std::atomic_bool started = false;
    if (started.exchange(true))
        return;
    // Listing the formats loads every plugin; the loader keeps them, behind its own lock, for every thread.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
}

} // namespace platform
