#pragma once

#include "framework/media/JXMediaBackend.h"

#include <QImage>
#include <QUrl>
#include <functional>

// What the media engine's library ("libPlmMediaEngine.so", JXMediaEngine) implements for the player. Plain C++,
// all of it in this header: the library resolves everything it uses from Qt's libraries and nothing from the
// framework, so any program that links the framework (the application, a test, a benchmark) can load it. The
// framework turns it into a JXMediaBackend (JXDeferredMediaBackend), its reports into that one's signals.
class JXMediaEngineBackend {
public:
    using Asset = JXMediaBackend::Asset;
    using LoadStatus = JXMediaBackend::LoadStatus;

    // Called on the main thread, as JXMediaBackend's signals of the same names are emitted.
    struct Reports {
        std::function<void(quint64 request, const Asset& asset)> loadDidFinish;
        std::function<void()> currentItemDidFail;
        std::function<void()> currentItemDidPlayToEnd;
        std::function<void(const QImage& frame)> videoFrameDidChange;
    };

    virtual ~JXMediaEngineBackend() = default;

    // Set before the first load.
    Reports reports;

    // As JXMediaBackend's operations of the same names.
    virtual void load(const QUrl& url, quint64 request) = 0;
    virtual bool makeCurrent(quint64 request) = 0;
    virtual bool hasCurrentItem() const = 0;
    virtual double position() const = 0;
    virtual void seek(double seconds) = 0;
    virtual void play(double rate) = 0;
    virtual void pause() = 0;
    virtual void setMuted(bool muted) = 0;
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
};
