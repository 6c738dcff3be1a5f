#include "platform/foundation/ReleaseOnWorker.h"

#include <QThread>

namespace platform {

QThreadPool& releasingThread()
{
    // Made on first use and never deleted: values may still be given to it while the program ends.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        made->setThreadPriority(QThread::IdlePriority);
        made->setObjectName(QStringLiteral("Releasing"));
        return made;
    }();
    return *pool;
}

} // namespace platform
