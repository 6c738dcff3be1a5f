#include "framework/media/JXQtMediaBackend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>
#include <cmath>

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
        item.player->stop();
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
    // Without a sound device the player still runs (on the clock) with no audio output.
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        m_pending.audio = new QAudioOutput;
        m_pending.audio->setVolume(m_volume);
        m_pending.audio->setMuted(m_muted);
        m_pending.player->setAudioOutput(m_pending.audio);
    }
    m_pending.sink = new QVideoSink;
    m_pending.player->setVideoOutput(m_pending.sink);
    QMediaPlayer* player = m_pending.player;
    connect(player, &QMediaPlayer::mediaStatusChanged, this, [this, player](QMediaPlayer::MediaStatus status) {
        if (player == m_pending.player) {
            if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
                || status == QMediaPlayer::InvalidMedia)
                reportPending();
            return;
        }
        if (player == m_current.player && status == QMediaPlayer::EndOfMedia)
            Q_EMIT currentItemDidPlayToEnd();
    });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, player](QMediaPlayer::Error error, const QString&) {
        if (error == QMediaPlayer::NoError)
            return;
        if (player == m_pending.player)
            reportPending();
        else if (player == m_current.player)
            Q_EMIT currentItemDidFail();
    });
    QVideoSink* sink = m_pending.sink;
    connect(sink, &QVideoSink::videoFrameChanged, this, [this, player](const QVideoFrame& frame) {
        if (player == m_current.player && frame.isValid())
            Q_EMIT videoFrameDidChange(frame.toImage());
    });
    player->setSource(url);
}

void JXQtMediaBackend::reportPending()
{
    if (m_pending.reported)
        return;
    QMediaPlayer* player = m_pending.player;
    Asset asset;
    if (player->error() == QMediaPlayer::FormatError || player->mediaStatus() == QMediaPlayer::InvalidMedia)
        asset.status = player->error() == QMediaPlayer::ResourceError ? LoadStatus::Failed : LoadStatus::Unplayable;
    else if (player->error() != QMediaPlayer::NoError)
        asset.status = LoadStatus::Failed;
    else
        asset.status = player->isSeekable() || player->duration() > 0 ? LoadStatus::Playable : LoadStatus::Unplayable;
    asset.hasVideo = player->hasVideo();
    asset.duration = player->duration() / 1000.0;
    const double rate = player->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    if (rate > 0)
        asset.frameDuration = 1.0 / rate;
    m_pending.reported = true;
    Q_EMIT loadDidFinish(m_pending.request, asset);
}

bool JXQtMediaBackend::makeCurrent(quint64 request)
{
    if (!m_pending.player || m_pending.request != request)
        return false;
    release(m_current);
    m_current = m_pending;
    m_pending = Item {};
    // The first picture came while the file prerolled, before it was current.
    if (m_current.sink && m_current.sink->videoFrame().isValid())
        Q_EMIT videoFrameDidChange(m_current.sink->videoFrame().toImage());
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
