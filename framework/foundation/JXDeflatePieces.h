#pragma once

// The pieces a large zip entry is deflated in (JXZipManager, JXPiecewiseDeflater): each piece is primed with
// the 32 KiB before it, the last one finishes the stream and the others end byte-aligned on a sync flush, so
// that the pieces joined in order are one raw deflate stream.
#include <QByteArray>

#include <zlib.h>

namespace jxziparchivedata {

// Input of this size and more is deflated in pieces of this size on several threads, and the pieces joined
// into one stream (as pigz does): a large entry is made in a fraction of the time for a few bytes more. The
// last piece takes what is left, so a stream of n bytes has max(1, n / ParallelDeflatePiece) pieces.
inline constexpr qsizetype ParallelDeflatePiece = qsizetype(1) << 20;
inline constexpr qsizetype DeflateWindow = qsizetype(1) << 15;
// Entries up to this size are deflated beforehand in one call; larger ones (zlib counts in 32 bits) are left
// to libzip.
inline constexpr qsizetype LargestPredeflatedEntry = qsizetype(1) << 30;

struct DeflatedPiece {
    QByteArray compressed;
    uLong crc = 0;
    bool ok = false;
};

// The piece of data from from of length bytes, primed with up to DeflateWindow bytes before from.
DeflatedPiece deflatedPiece(const QByteArray& data, qsizetype from, qsizetype length, bool last, int level);
// The same of length bytes at bytes, primed with the windowLength bytes (at most DeflateWindow) at window,
// which came just before them in the stream.
DeflatedPiece deflatedPiece(
    const char* window, qsizetype windowLength, const char* bytes, qsizetype length, bool last, int level);

} // namespace jxziparchivedata
