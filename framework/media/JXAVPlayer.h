#pragma once

#include "framework/AppKitExport.h"
#include "framework/media/JXMediaBackend.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QTimer;

// The player of the player view over a media engine. It keeps the logical rate the user chose: 1 plays,
// above 1 fast-forwards, below 0 rewinds (the engine paused and muted while a tenth-of-a-second timer seeks
// back), 0 pauses. Backtrack: each time forward play pauses, the position goes back the set whole seconds.
class JX_EXPORT JXAVPlayer : public QObject {
    Q_OBJECT
public:
    enum class ItemStatus { Unknown, ReadyToPlay, Failed };

    explicit JXAVPlayer(std::unique_ptr<JXMediaBackend> backend);
    ~JXAVPlayer() override;

    JXMediaBackend& backend() const { return *m_backend; }

    float rate() const { return m_rate; }
    // Pausing is a rate of 0 and passes through here too.
    void setRate(float rate);
    void play() { setRate(1); }
    void pause() { setRate(0); }
    qint64 backtrackAmount() const { return m_backtrackAmount; }
    void setBacktrackAmount(qint64 seconds) { m_backtrackAmount = seconds; }

    // The current item: made current from a finished load; its status and duration (0 until ready).
    bool hasCurrentItem() const { return m_backend->hasCurrentItem(); }
    bool replaceCurrentItem(quint64 request, const JXMediaBackend::Asset& asset);
    ItemStatus currentItemStatus() const { return m_status; }
    double duration() const { return m_status == ItemStatus::ReadyToPlay ? m_duration : 0; }
    // Seconds; not a number without a current item.
    double currentTime() const;
    // Seeks exactly, within 0 and the duration.
    void seekToTime(double seconds);
    // Frame steps of the current video while paused (the rate stays).
    void stepByCount(int frames);
    float volume() const { return m_backend->volume(); }
    void setVolume(float volume) { m_backend->setVolume(volume); }

Q_SIGNALS:
    void rateDidChange(float rate);
    void currentItemStatusDidChange(JXAVPlayer::ItemStatus status);
    // A seek moved the position (so that observers refresh at once, also while paused).
    void timeDidJump();

private:
    void applyRate();
    void rewindTick();
    void setStatus(ItemStatus status);

    std::unique_ptr<JXMediaBackend> m_backend;
    QPointer<QTimer> m_rewindTimer;
    float m_rate = 0;
    qint64 m_backtrackAmount = 0;
    double m_duration = 0;
    double m_frameDuration = 1.0 / 25;
    // Where a rewind has got to: the engine is paused meanwhile and seeks settle later.
    double m_rewindPosition = 0;
    ItemStatus m_status = ItemStatus::Unknown;
};
