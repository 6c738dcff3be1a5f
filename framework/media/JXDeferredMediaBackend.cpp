/*
 * Puts off making a media engine until the first load and answers in its place until then. load is
 * the one call that goes through engine(), which makes the engine, hands it the remembered volume
 * and mute state and connects its signals to this object's own. The other calls reach the engine
 * only if it exists; before that they do nothing or answer as a player without an item would.
 */
#include "framework/media/JXDeferredMediaBackend.h"

#include "framework/media/JXMediaEngine.h"

#include <cmath>

namespace jxdeferredmediabackend {

// The engine library's backend as the player's: its reports become the signals.
class EngineMediaBackend : public JXMediaBackend {
public:
    explicit EngineMediaBackend(std::unique_ptr<JXMediaEngineBackend> engine)
        : m_engine(std::move(engine))
    {
        // The callbacks capture this, so the adapter must stay in place while the engine reports;
        // it owns the engine through m_engine.
        m_engine->reports.loadDidFinish
            = [this](quint64 request, const Asset& asset) { Q_EMIT loadDidFinish(request, asset); };
        m_engine->reports.currentItemDidFail = [this] { Q_EMIT currentItemDidFail(); };
        m_engine->reports.currentItemDidPlayToEnd = [this] { Q_EMIT currentItemDidPlayToEnd(); };
        m_engine->reports.videoFrameDidChange = [this](const QImage& frame) { Q_EMIT videoFrameDidChange(frame); };
    }

    void load(const QUrl& url, quint64 request) override { m_engine->load(url, request); }
    bool makeCurrent(quint64 request) override { return m_engine->makeCurrent(request); }
    bool hasCurrentItem() const override { return m_engine->hasCurrentItem(); }
    double position() const override { return m_engine->position(); }
    void seek(double seconds) override { m_engine->seek(seconds); }
    void play(double rate) override { m_engine->play(rate); }
    void pause() override { m_engine->pause(); }
    void setMuted(bool muted) override { m_engine->setMuted(muted); }
    float volume() const override { return m_engine->volume(); }
    void setVolume(float volume) override { m_engine->setVolume(volume); }

private:
    std::unique_ptr<JXMediaEngineBackend> m_engine;
};

} // namespace jxdeferredmediabackend

JXDeferredMediaBackend::JXDeferredMediaBackend(Maker maker)
    : m_maker(std::move(maker))
{
}

JXDeferredMediaBackend::~JXDeferredMediaBackend() = default;

JXMediaBackend& JXDeferredMediaBackend::engine()
{
    // Made once: later loads use the same engine, so a reference returned earlier stays valid for
    // this object's lifetime.
    if (m_engine)
        return *m_engine;
    // A maker takes precedence. If it returns null, the loaded engine library is not tried and the
    // unplayable backend below is used.
    if (m_maker) {
        m_engine = m_maker();
    } else if (const JXMediaEngine* loaded = JXMediaEngine::loaded()) {
        if (std::unique_ptr<JXMediaEngineBackend> made = loaded->makeBackend())
            m_engine = std::make_unique<jxdeferredmediabackend::EngineMediaBackend>(std::move(made));
    }
    // Guarantees an engine for the lines below. The choice is final: an engine library loaded
    // after this point is not picked up by this object.
    if (!m_engine)
        m_engine = std::make_unique<JXUnplayableMediaBackend>();
    // What was set before it existed.
    m_engine->setVolume(m_volume);
    m_engine->setMuted(m_muted);
    // Signals are connected to signals, so listeners can connect to this object before any engine
    // exists. It happens before load passes its request on, so a report made during that call is
    // not lost.
    connect(m_engine.get(), &JXMediaBackend::loadDidFinish, this, &JXMediaBackend::loadDidFinish);
    connect(m_engine.get(), &JXMediaBackend::currentItemDidFail, this, &JXMediaBackend::currentItemDidFail);
    connect(m_engine.get(), &JXMediaBackend::currentItemDidPlayToEnd, this, &JXMediaBackend::currentItemDidPlayToEnd);
    connect(m_engine.get(), &JXMediaBackend::videoFrameDidChange, this, &JXMediaBackend::videoFrameDidChange);
    return *m_engine;
}

void JXDeferredMediaBackend::load(const QUrl& url, quint64 request)
{
    engine().load(url, request);
}

bool JXDeferredMediaBackend::makeCurrent(quint64 request)
{
    // Without an engine nothing was ever loaded, so no request can become current.
    return m_engine && m_engine->makeCurrent(request);
}

bool JXDeferredMediaBackend::hasCurrentItem() const
{
    return m_engine && m_engine->hasCurrentItem();
}

double JXDeferredMediaBackend::position() const
{
    // Not a number fails the std::isfinite tests with which JXAVPlayer guards its seeks, so a
    // missing engine is not taken for position 0.
    return m_engine ? m_engine->position() : std::nan("");
}

void JXDeferredMediaBackend::seek(double seconds)
{
    if (m_engine)
        m_engine->seek(seconds);
}

void JXDeferredMediaBackend::play(double rate)
{
    // Unlike volume and mute, a play, pause or seek before the first load is not remembered.
    if (m_engine)
        m_engine->play(rate);
}

void JXDeferredMediaBackend::pause()
{
    if (m_engine)
        m_engine->pause();
}

void JXDeferredMediaBackend::setMuted(bool muted)
{
    // Stored even when an engine exists, but read again only when one is made.
    m_muted = muted;
    if (m_engine)
        m_engine->setMuted(muted);
}

float JXDeferredMediaBackend::volume() const
{
    // The remembered volume answers until the engine exists; from then on the engine's own value
    // counts.
    return m_engine ? m_engine->volume() : m_volume;
}

void JXDeferredMediaBackend::setVolume(float volume)
{
    m_volume = volume;
    if (m_engine)
        m_engine->setVolume(volume);
}
