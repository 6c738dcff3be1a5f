#pragma once

#include "framework/media/JXMediaEngineBackend.h"

#include <QObject>

#include <QPointer>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

// Qt Multimedia under the player: each load gets a media player of its own, which becomes the current one
// once its file loaded (for a video, with its first picture), so the file shown keeps its place until then.
// Video pictures come from a video sink; sound goes to the default output (where there is none, playing
// still runs on the clock). Built into the engine's library (JXMediaEngine), not the framework; the QObject is
// the context of its connections and timers.
class JXQtMediaBackend : public QObject, public JXMediaEngineBackend {
public:
    JXQtMediaBackend();
    ~JXQtMediaBackend() override;

    void load(const QUrl& url, quint64 request) override;
    bool makeCurrent(quint64 request) override;
    bool hasCurrentItem() const override { return m_current.player != nullptr; }
    double position() const override;
    void seek(double seconds) override;
    void play(double rate) override;
    void pause() override;
    void setMuted(bool muted) override;
    float volume() const override { return m_volume; }
    void setVolume(float volume) override;

private:
    struct Item {
        QMediaPlayer* player = nullptr;
        QAudioOutput* audio = nullptr;
        QVideoSink* sink = nullptr;
        quint64 request = 0;
        bool priming = false;
        bool reported = false;
        QImage firstFrame;
    };
    static constexpr int FirstFrameTimeoutMs = 3000;
    void release(Item& item);
    void primeOrReportPending();
    void reportPending();

    Item m_pending;
    Item m_current;
    float m_volume = 1;
    bool m_muted = false;
};
