#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// writeDataToFileAtomically for a file written in parts as they are made, so that a large one is never held
// whole: the producer hands each part to the sink (false once a write failed) and returns false to give up,
// which leaves the old file as it was. The same rules for what stands at the path, and the same errors.
using AtomicFileSink = std::function<bool(const QByteArray& part)>;
using AtomicFileProducer = std::function<bool(const AtomicFileSink& write)>;
PLM_PLATFORM_EXPORT bool writeFileAtomically(
    const QString& path, const AtomicFileProducer& produce, Error* error = nullptr);

} // namespace platform
