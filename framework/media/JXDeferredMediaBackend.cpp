#include "framework/media/JXDeferredMediaBackend.h"

#include "framework/media/JXMediaEngine.h"

#include <cmath>

JXDeferredMediaBackend::JXDeferredMediaBackend(Maker maker)
    : m_maker(std::move(maker))
{
}

JXDeferredMediaBackend::~JXDeferredMediaBackend() = default;

JXMediaBackend& JXDeferredMediaBackend::engine()
{
    if (m_engine)
        return *m_engine;
    if (m_maker) {
        m_engine = m_maker();
    } else if (const JXMediaEngine* loaded = JXMediaEngine::loaded()) {
        m_engine = loaded->makeBackend();
    }
    if (!m_engine)
        m_engine = std::make_unique<JXUnplayableMediaBackend>();
    // What was set before it existed.
    m_engine->setVolume(m_volume);
    m_engine->setMuted(m_muted);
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
    return m_engine && m_engine->makeCurrent(request);
}

bool JXDeferredMediaBackend::hasCurrentItem() const
{
    return m_engine && m_engine->hasCurrentItem();
}

double JXDeferredMediaBackend::position() const
{
    return m_engine ? m_engine->position() : std::nan("");
}

void JXDeferredMediaBackend::seek(double seconds)
{
    if (m_engine)
        m_engine->seek(seconds);
}

void JXDeferredMediaBackend::play(double rate)
{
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
    m_muted = muted;
    if (m_engine)
        m_engine->setMuted(muted);
}

float JXDeferredMediaBackend::volume() const
{
    return m_engine ? m_engine->volume() : m_volume;
}

void JXDeferredMediaBackend::setVolume(float volume)
{
    m_volume = volume;
    if (m_engine)
        m_engine->setVolume(volume);
}
