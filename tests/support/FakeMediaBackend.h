#pragma once

#include "framework/media/JXMediaBackend.h"

#include <QList>
#include <QUrl>
#include <cmath>
#include <optional>

// A media engine under test control: loads answer when the test says (or at once), the position moves only
// by seeks and by advance(), and every call is recorded.
class FakeMediaBackend : public JXMediaBackend {
public:
    struct Load {
        QUrl url;
        quint64 request = 0;
    };
    QList<Load> loads;
    bool answersAtOnce = false;
    Asset answer {LoadStatus::Playable, false, 60, 1.0 / 25};
    std::optional<quint64> current;
    double positionSeconds = 0;
    double playingRate = 0;
    bool muted = false;
    float volumeLevel = 1;
    QList<double> seeks;

    void load(const QUrl& url, quint64 request) override
    {
        loads.append({url, request});
        if (answersAtOnce)
            finish(request, answer);
    }
    // The load's answer arrives (also for a superseded one).
    void finish(quint64 request, const Asset& asset) { Q_EMIT loadDidFinish(request, asset); }
    void finishLatest() { finish(loads.last().request, answer); }
    bool makeCurrent(quint64 request) override
    {
        if (loads.isEmpty() || loads.last().request != request)
            return false;
        current = request;
        positionSeconds = 0;
        playingRate = 0;
        return true;
    }
    bool hasCurrentItem() const override { return current.has_value(); }
    double position() const override { return current ? positionSeconds : std::nan(""); }
    void seek(double seconds) override
    {
        seeks.append(seconds);
        positionSeconds = seconds;
    }
    void play(double rate) override { playingRate = rate; }
    void pause() override { playingRate = 0; }
    void setMuted(bool on) override { muted = on; }
    float volume() const override { return volumeLevel; }
    void setVolume(float volume) override { volumeLevel = volume; }
    // Playing on by the seconds.
    void advance(double seconds) { positionSeconds += seconds; }
    void fail() { Q_EMIT currentItemDidFail(); }
    void showFrame(const QImage& frame) { Q_EMIT videoFrameDidChange(frame); }
};
