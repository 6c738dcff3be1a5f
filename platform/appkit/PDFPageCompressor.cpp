#include "platform/appkit/PDFPageCompressor.h"

#include "platform/appkit/PDFSyntax.h"

namespace platform {

namespace {

// Pages handed over before the thread is woken: waking it for every page cost the drawing thread some
// 8 microseconds a page, more than a page's compression takes.
constexpr size_t PagesPerWake = 8;

} // namespace

PDFPageCompressor::PDFPageCompressor(int level, QByteArray before, QByteArray after)
    : m_level(level)
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_thread([this] { run(); })
{
}

PDFPageCompressor::~PDFPageCompressor()
{
    finish();
}

void PDFPageCompressor::add(size_t page, QByteArray content)
{
    bool wakes = false;
    {
        const std::lock_guard lock(m_mutex);
        if (m_ending)
            return;
        m_waiting.emplace_back(page, std::move(content));
        wakes = m_waiting.size() >= PagesPerWake;
    }
    if (wakes)
        m_wake.notify_one();
}

std::vector<QByteArray> PDFPageCompressor::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    return std::move(m_streams);
}

void PDFPageCompressor::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_ending || m_waiting.size() >= PagesPerWake; });
        if (m_waiting.empty())
            return;
        while (!m_waiting.empty()) {
            auto [page, content] = std::move(m_waiting.front());
            m_waiting.pop_front();
            lock.unlock();
            QByteArray stream = pdfsyntax::compressedStreamObject(m_before + content + m_after, m_level);
            content = QByteArray(); // freed here, not under the lock
            lock.lock();
            if (m_streams.size() <= page)
                m_streams.resize(page + 1);
            m_streams[page] = std::move(stream);
        }
    }
}

} // namespace platform
