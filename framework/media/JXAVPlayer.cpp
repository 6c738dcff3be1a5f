/*
 * Keeps one logical rate and turns it into calls on the media backend. setRate stores the rate and
 * applyRate plays, pauses or starts the timer whose rewindTick seeks backwards; while the rate is
 * negative, m_rewindPosition stands for the backend's position.
 */
#include "framework/media/JXAVPlayer.h"

#include <QTimer>
#include <cmath>

namespace jxavplayer {

constexpr int RewindIntervalMs = 100;

} // namespace jxavplayer

using namespace jxavplayer;

JXAVPlayer::JXAVPlayer(std::unique_ptr<JXMediaBackend> backend)
    : m_backend(std::move(backend))
{
    m_rewindTimer = new QTimer(this);
    m_rewindTimer->setInterval(RewindIntervalMs);
    connect(m_rewindTimer, &QTimer::timeout, this, &JXAVPlayer::rewindTick);
    connect(m_backend.get(), &JXMediaBackend::currentItemDidFail, this, [this] {
        m_rewindTimer->stop();
        setStatus(ItemStatus::Failed);
    });
    connect(m_backend.get(), &JXMediaBackend::currentItemDidPlayToEnd, this, [this] {
        // The engine stopped by itself: the rate follows without a backtrack.
        if (m_rate > 0) {
            m_rate = 0;
            Q_EMIT rateDidChange(m_rate);
        }
    });
}

JXAVPlayer::~JXAVPlayer()
{
    // The backend is a member and is destroyed after this body, so its signals are cut before the
    // player is torn down.
    m_backend->disconnect(this);
}

bool JXAVPlayer::replaceCurrentItem(quint64 request, const JXMediaBackend::Asset& asset)
{
    // A refused request leaves the rate, duration and status as they were.
    if (!m_backend->makeCurrent(request))
        return false;
    m_rewindTimer->stop();
    if (m_rate != 0) {
        m_rate = 0;
        Q_EMIT rateDidChange(m_rate);
    }
    m_duration = asset.duration;
    m_frameDuration = asset.frameDuration > 0 ? asset.frameDuration : 1.0 / 25;
    // Reset first, so that setStatus sees a change and emits even if the previous item was ready
    // too.
    m_status = ItemStatus::Unknown;
    setStatus(ItemStatus::ReadyToPlay);
    return true;
}

void JXAVPlayer::setStatus(ItemStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT currentItemStatusDidChange(status);
}

double JXAVPlayer::currentTime() const
{
    if (!m_backend->hasCurrentItem())
        return std::nan("");
    return m_rate < 0 ? m_rewindPosition : m_backend->position();
}

void JXAVPlayer::setRate(float rate)
{
    const float old = m_rate;
    m_rate = rate;
    applyRate();
    // Only a stop from forward play goes back: with an amount of 3, pausing at 12.5 seeks to 9.5
    // and pausing at 2 seeks to 0.
    if (rate == 0 && m_backtrackAmount > 0 && old > 0) {
        const double position = currentTime();
        if (std::isfinite(position))
            seekToTime(std::max(0.0, position - double(m_backtrackAmount)));
    }
    if (rate != old)
        Q_EMIT rateDidChange(rate);
}

void JXAVPlayer::applyRate()
{
    if (m_rate < 0) {
        // A running timer means a rewind is under way: going from -2 to -4 keeps the position, and
        // the next tick uses the new rate.
        if (!m_rewindTimer->isActive()) {
            m_rewindPosition = m_backend->position();
            m_backend->pause();
            m_backend->setMuted(true);
            m_rewindTimer->start();
        }
        return;
    }
    if (m_rewindTimer->isActive()) {
        m_rewindTimer->stop();
        m_backend->setMuted(false);
    }
    if (m_rate == 0)
        m_backend->pause();
    else
        m_backend->play(m_rate);
}

void JXAVPlayer::rewindTick()
{
    if (!std::isfinite(m_rewindPosition)) {
        setRate(0);
        return;
    }
    // At a rate of -2 each tick of 100 ms goes back 0.2 seconds.
    m_rewindPosition = std::max(0.0, m_rewindPosition + m_rate * RewindIntervalMs / 1000.0);
    m_backend->seek(m_rewindPosition);
    if (m_rewindPosition <= 0)
        setRate(0); // at the start rewinding stops, as playing stops at the end
}

void JXAVPlayer::seekToTime(double seconds)
{
    if (!m_backend->hasCurrentItem() || !std::isfinite(seconds))
        return;
    double target = std::max(0.0, seconds);
    // A duration of 0 sets no upper limit.
    if (m_duration > 0)
        target = std::min(target, m_duration);
    // The rewind goes on from the target; otherwise the next tick would jump back to the old
    // place.
    if (m_rate < 0)
        m_rewindPosition = target;
    m_backend->seek(target);
    Q_EMIT timeDidJump();
}

void JXAVPlayer::stepByCount(int frames)
{
    const double position = currentTime();
    if (!std::isfinite(position))
        return;
    // From 10 seconds with frames of 0.04, a count of -2 seeks to 9.92.
    seekToTime(position + frames * m_frameDuration);
}
