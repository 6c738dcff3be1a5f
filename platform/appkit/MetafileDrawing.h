#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/MetafileConverter.h"

#include <QByteArray>
#include <QSizeF>

#include <optional>

namespace platform::metafiledrawing {

// What the metafile drawer (the program "plumener-metafile-drawer", a child of this one) is asked to do with one
// metafile's bytes: its drawing as SVG, or as PNG data at the size it is shown.
struct Request {
    QByteArray data;
    // The size the picture is shown at, in points, before the scale; empty: the drawing's own size.
    QSizeF fixedSize;
    QSizeF scale {1.0, 1.0};
    double pixelsPerPoint = 2.0;
    bool svgOnly = false;
};

// What it answers: the drawing's own size (empty when it gives none), the size shown and the drawing (SVG or
// PNG data), empty when it cannot be drawn.
struct Answer {
    QSizeF ownSize;
    QSizeF shownSize;
    QByteArray drawing;
};

PLM_PLATFORM_EXPORT QSizeF shownSize(const Request& request, QSizeF ownSize);

// The bytes that carry a request to the drawer and its answer back; nothing when they are not whole.
PLM_PLATFORM_EXPORT QByteArray encodedRequest(const Request& request);
PLM_PLATFORM_EXPORT std::optional<Request> decodedRequest(const QByteArray& bytes);
PLM_PLATFORM_EXPORT QByteArray encodedAnswer(const Answer& answer);
PLM_PLATFORM_EXPORT std::optional<Answer> decodedAnswer(const QByteArray& bytes);

// One drawer draws one request after another: each request and each answer travels as a frame, its length (32
// bits, big-endian) before its bytes. Longer frames are refused.
inline constexpr qsizetype frameHeaderSize = 4;
inline constexpr quint32 largestFrame = quint32(512) * 1024 * 1024;
PLM_PLATFORM_EXPORT QByteArray framed(const QByteArray& bytes);
// The length a frame's header gives, or nothing when it is longer than a frame may be.
PLM_PLATFORM_EXPORT std::optional<quint32> frameLength(const char* header);

// The drawer's own work on a request's bytes, through the converters' calls: the framing checks, the converters,
// then the SVG reader. Runs in the drawer only, where a fault in those libraries costs one picture.
PLM_PLATFORM_EXPORT Answer answerFor(const Request& request, const MetafileConverterCalls& calls);

} // namespace platform::metafiledrawing
