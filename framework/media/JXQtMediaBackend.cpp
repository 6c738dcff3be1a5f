#include "framework/media/JXQtMediaBackend.h"

#include <QAudioOutput>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <algorithm>
#include <cmath>
#include <optional>

namespace jxqtmediabackend {

int clamped(int value)
{
    return std::clamp(value, 0, 255);
}

// One pixel of limited-range BT.601 video.
QRgb rgbOfYUV(int y, int u, int v)
{
    const int c = 298 * (y - 16), d = u - 128, e = v - 128;
    return qRgb(clamped((c + 409 * e + 128) >> 8), clamped((c - 100 * d - 208 * e + 128) >> 8),
        clamped((c + 516 * d + 128) >> 8));
}

// The frame's picture, converted here for the common formats. Qt's own conversion would make an OpenGL
// context for it, which on some displays (Xvfb's) breaks the decoding pipeline.
QImage imageOfFrame(QVideoFrame frame)
{
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    const auto direct = [&]() -> std::optional<QImage::Format> {
        switch (format) {
        case QVideoFrameFormat::Format_BGRA8888:
            return QImage::Format_ARGB32;
        case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
            return QImage::Format_ARGB32_Premultiplied;
        case QVideoFrameFormat::Format_BGRX8888:
            return QImage::Format_RGB32;
        case QVideoFrameFormat::Format_RGBA8888:
            return QImage::Format_RGBA8888;
        case QVideoFrameFormat::Format_RGBX8888:
            return QImage::Format_RGBX8888;
        default:
            return std::nullopt;
        }
    }();
    const bool planar = format == QVideoFrameFormat::Format_YUV420P || format == QVideoFrameFormat::Format_YV12
        || format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
    if (!direct && !planar)
        return frame.toImage();
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    const int width = frame.width(), height = frame.height();
    QImage image;
    if (direct) {
        image = QImage(frame.bits(0), width, height, frame.bytesPerLine(0), *direct).copy();
    } else {
        image = QImage(width, height, QImage::Format_RGB32);
        const bool interleaved = format == QVideoFrameFormat::Format_NV12 || format == QVideoFrameFormat::Format_NV21;
        for (int y = 0; y < height; ++y) {
            const uchar* luma = frame.bits(0) + y * frame.bytesPerLine(0);
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                int u = 128, v = 128;
                if (interleaved) {
                    const uchar* chroma = frame.bits(1) + (y / 2) * frame.bytesPerLine(1) + (x / 2) * 2;
                    u = chroma[format == QVideoFrameFormat::Format_NV12 ? 0 : 1];
                    v = chroma[format == QVideoFrameFormat::Format_NV12 ? 1 : 0];
                } else {
                    const int uPlane = format == QVideoFrameFormat::Format_YUV420P ? 1 : 2;
                    u = frame.bits(uPlane)[(y / 2) * frame.bytesPerLine(uPlane) + x / 2];
                    v = frame.bits(3 - uPlane)[(y / 2) * frame.bytesPerLine(3 - uPlane) + x / 2];
                }
                out[x] = rgbOfYUV(luma[x], u, v);
            }
        }
    }
    frame.unmap();
    return image;
}

template <typename Report, typename... Arguments> void report(const Report& report, const Arguments&... arguments)
{
    if (report)
        report(arguments...);
}

} // namespace jxqtmediabackend

using namespace jxqtmediabackend;

JXQtMediaBackend::JXQtMediaBackend() = default;

JXQtMediaBackend::~JXQtMediaBackend()
{
    release(m_pending);
    release(m_current);
}

void JXQtMediaBackend::release(Item& item)
{
    if (item.player) {
        item.player->disconnect(this);
        if (item.sink)
            item.sink->disconnect(this);
        item.player->pause();
        // Deleted later: the player may be inside one of its own signals.
        item.player->deleteLater();
        if (item.sink)
            item.sink->deleteLater();
        if (item.audio)
            item.audio->deleteLater();
    }
    item = Item {};
}

void JXQtMediaBackend::load(const QUrl& url, quint64 request)
{
    release(m_pending);
    m_pending.request = request;
    m_pending.player = new QMediaPlayer;
    // Always an audio output: without one the sound track is left unlinked and the file fails. Without a
    // sound device the output plays on the clock.
    m_pending.audio = new QAudioOutput;
    m_pending.audio->setVolume(m_volume);
    m_pending.audio->setMuted(m_muted);
    m_pending.player->setAudioOutput(m_pending.audio);
    m_pending.sink = new QVideoSink;
    m_pending.player->setVideoOutput(m_pending.sink);
    QMediaPlayer* player = m_pending.player;
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, player](QMediaPlayer::MediaStatus status) {
        if (player == m_pending.player) {
            if (status == QMediaPlayer::InvalidMedia)
                reportPending();
            else if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia)
                && !m_pending.priming)
                primeOrReportPending();
            return;
        }
        if (player == m_current.player && status == QMediaPlayer::EndOfMedia)
            report(reports.currentItemDidPlayToEnd);
    });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player](QMediaPlayer::Error error, const QString&) {
        if (error == QMediaPlayer::NoError)
            return;
        if (player == m_pending.player)
            reportPending();
        else if (player == m_current.player)
            report(reports.currentItemDidFail);
    });
    QVideoSink* sink = m_pending.sink;
    connect(sink, &QVideoSink::videoFrameChanged, this, [this, player](const QVideoFrame& frame) {
        if (!frame.isValid())
            return;
        if (player == m_current.player) {
            report(reports.videoFrameDidChange, imageOfFrame(frame));
        } else if (player == m_pending.player && m_pending.priming && m_pending.firstFrame.isNull()) {
            // The first picture: back to the start, paused, and the load is done. Not from inside the sink's
            // signal: pausing there breaks the pipeline.
            m_pending.firstFrame = imageOfFrame(frame);
            const quint64 request = m_pending.request;
            QTimer::singleShot(0, this, [this, request] {
                if (!m_pending.player || m_pending.request != request || m_pending.reported)
                    return;
                m_pending.player->pause();
                m_pending.player->setPosition(0);
                if (m_pending.audio)
                    m_pending.audio->setMuted(m_muted);
                reportPending();
            });
        }
    });
    player->setSource(url);
}

void JXQtMediaBackend::primeOrReportPending()
{
    QMediaPlayer* player = m_pending.player;
    if (!player->hasVideo())
        return reportPending();
    // A paused pipeline hands no picture to the sink: the video plays, muted, to its first frame. A file that
    // never shows one is reported after a while all the same.
    m_pending.priming = true;
    if (m_pending.audio)
        m_pending.audio->setMuted(true);
    player->play();
    const quint64 request = m_pending.request;
    QTimer::singleShot(FirstFrameTimeoutMs, this, [this, request] {
        if (m_pending.player && m_pending.request == request && !m_pending.reported) {
            m_pending.player->pause();
            m_pending.player->setPosition(0);
            if (m_pending.audio)
                m_pending.audio->setMuted(m_muted);
            reportPending();
        }
    });
}

void JXQtMediaBackend::reportPending()
{
    if (m_pending.reported || !m_pending.player)
        return;
    QMediaPlayer* player = m_pending.player;
    Asset asset;
    if (player->error() == QMediaPlayer::FormatError)
        asset.status = LoadStatus::Unplayable;
    else if (player->error() != QMediaPlayer::NoError)
        asset.status = LoadStatus::Failed;
    else if (player->mediaStatus() == QMediaPlayer::InvalidMedia)
        asset.status = LoadStatus::Unplayable;
    else
        asset.status = player->hasAudio() || player->hasVideo() ? LoadStatus::Playable : LoadStatus::Unplayable;
    asset.hasVideo = player->hasVideo();
    asset.duration = player->duration() / 1000.0;
    const double rate = player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    if (rate > 0)
        asset.frameDuration = 1.0 / rate;
    m_pending.reported = true;
    report(reports.loadDidFinish, m_pending.request, asset);
}

bool JXQtMediaBackend::makeCurrent(quint64 request)
{
    if (!m_pending.player || m_pending.request != request)
        return false;
    release(m_current);
    m_current = m_pending;
    m_pending = Item {};
    // The first picture came while the file loaded, before it was current.
    if (!m_current.firstFrame.isNull())
        report(reports.videoFrameDidChange, m_current.firstFrame);
    return true;
}

double JXQtMediaBackend::position() const
{
    return m_current.player ? m_current.player->position() / 1000.0 : std::nan("");
}

void JXQtMediaBackend::seek(double seconds)
{
    if (m_current.player)
        m_current.player->setPosition(qint64(std::llround(std::max(0.0, seconds) * 1000)));
}

void JXQtMediaBackend::play(double rate)
{
    if (!m_current.player)
        return;
    m_current.player->setPlaybackRate(rate);
    m_current.player->play();
}

void JXQtMediaBackend::pause()
{
    if (m_current.player)
        m_current.player->pause();
}

void JXQtMediaBackend::setMuted(bool muted)
{
    m_muted = muted;
    for (Item* item : {&m_current, &m_pending})
        if (item->audio)
            item->audio->setMuted(muted);
}

void JXQtMediaBackend::setVolume(float volume)
{
    m_volume = volume;
    for (Item* item : {&m_current, &m_pending})
        if (item->audio)
            item->audio->setVolume(volume);
}
