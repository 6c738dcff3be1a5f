#pragma once

#include "framework/AppKitExport.h"

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>

// What the player asks of the media engine below it. A load prepares a file beside the current one and
// reports, on the main thread, whether it plays; only then may it become the current item, so that a file
// that is still loading never disturbs what is shown. Times are seconds; forward rates only (the player
// makes rewinding out of seeks).
class JX_EXPORT JXMediaBackend : public QObject {
    Q_OBJECT
public:
    enum class LoadStatus { Playable, Unplayable, Failed };
    struct Asset {
        LoadStatus status = LoadStatus::Failed;
        bool hasVideo = false;
        double duration = 0;
        // Seconds per frame of the video (for frame steps).
        double frameDuration = 1.0 / 25;
    };

    ~JXMediaBackend() override;

    // Starts loading; the answer is loadDidFinish with the same request number (a later load replaces an
    // earlier one that is still pending, whose answer may still come and is the caller's to drop).
    virtual void load(const QUrl& url, quint64 request) = 0;
    // The loaded file of the request becomes the current item, paused at its start; false when that load is
    // no longer pending.
    virtual bool makeCurrent(quint64 request) = 0;
    virtual bool hasCurrentItem() const = 0;
    // Seconds of the current item; not a number without one.
    virtual double position() const = 0;
    virtual void seek(double seconds) = 0;
    virtual void play(double rate) = 0;
    virtual void pause() = 0;
    virtual void setMuted(bool muted) = 0;
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;

    // The engine that plays real files: Qt Multimedia's when the program was built with it, else one that
    // answers every file as unplayable. Qt Multimedia's library is loaded with the first file it loads.
    static std::unique_ptr<JXMediaBackend> makeDefault();
    // Another engine for the players made from now on (tests install a fake one); none restores the default.
    static void setDefaultMaker(std::function<std::unique_ptr<JXMediaBackend>()> maker);
    // The MIME types of the audio and video files that engine decodes (none without Qt Multimedia); loads its
    // library.
    static QStringList audiovisualTypes();
    // Their preferred file extensions.
    static QStringList audiovisualFileExtensionsOfTypes();

Q_SIGNALS:
    void loadDidFinish(quint64 request, const JXMediaBackend::Asset& asset);
    // The current item can no longer play (its file went away, a decoding error).
    void currentItemDidFail();
    // The current item played to its end and stopped.
    void currentItemDidPlayToEnd();
    // A new picture of the current item's video.
    void videoFrameDidChange(const QImage& frame);
};

// The engine of a build without Qt Multimedia (or whose engine library cannot be loaded).
class JX_EXPORT JXUnplayableMediaBackend : public JXMediaBackend {
    Q_OBJECT
public:
    void load(const QUrl& url, quint64 request) override;
    bool makeCurrent(quint64) override { return false; }
    bool hasCurrentItem() const override { return false; }
    double position() const override;
    void seek(double) override { }
    void play(double) override { }
    void pause() override { }
    void setMuted(bool) override { }
    float volume() const override { return m_volume; }
    void setVolume(float volume) override { m_volume = volume; }

private:
    float m_volume = 1;
};
