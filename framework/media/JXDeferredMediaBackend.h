#pragma once

#include "framework/AppKitExport.h"
#include "framework/media/JXMediaBackend.h"

#include <functional>
#include <memory>

// The player's default engine: it makes the real one (the loaded Qt Multimedia engine's, else one that
// answers every file as unplayable) on the first load and passes everything on to it from then. Every editor
// builds a player, and most never show a file: until one does, no media library is loaded.
class JX_EXPORT JXDeferredMediaBackend : public JXMediaBackend {
    Q_OBJECT
public:
    using Maker = std::function<std::unique_ptr<JXMediaBackend>()>;
    // The engine made by the maker (the loaded one's without).
    explicit JXDeferredMediaBackend(Maker maker = {});
    ~JXDeferredMediaBackend() override;

    // Whether the real engine has been made.
    bool hasEngine() const { return m_engine != nullptr; }

    void load(const QUrl& url, quint64 request) override;
    bool makeCurrent(quint64 request) override;
    bool hasCurrentItem() const override;
    double position() const override;
    void seek(double seconds) override;
    void play(double rate) override;
    void pause() override;
    void setMuted(bool muted) override;
    float volume() const override;
    void setVolume(float volume) override;

private:
    JXMediaBackend& engine();

    Maker m_maker;
    std::unique_ptr<JXMediaBackend> m_engine;
    float m_volume = 1;
    bool m_muted = false;
};
