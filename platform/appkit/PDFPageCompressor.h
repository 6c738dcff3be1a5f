#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

// Compresses the text of finished pages into stream objects on a thread of its own while the next pages are
// drawn. For a PDF printed in one go: its drawing holds one core, and the compression of its text (a tenth of
// the printing) then takes none of that core's time.
class PDFPageCompressor {
public:
    // level: zlib's compression level of the streams; each stream holds a page's content between before and
    // after (put round it here, on the compressor's thread).
    PDFPageCompressor(int level, QByteArray before, QByteArray after);
    ~PDFPageCompressor();
    PDFPageCompressor(const PDFPageCompressor&) = delete;
    PDFPageCompressor& operator=(const PDFPageCompressor&) = delete;

    // Hands over a page's content; its stream object comes back from finish() at the page's index.
    void add(size_t page, QByteArray content);
    // Waits for every page handed over: their stream objects by page index, empty for the pages never handed
    // over. The compressor takes no more pages afterwards.
    std::vector<QByteArray> finish();

private:
    void run();

    const int m_level;
    const QByteArray m_before;
    const QByteArray m_after;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<size_t, QByteArray>> m_waiting;
    std::vector<QByteArray> m_streams;
    bool m_ending = false;
    std::thread m_thread;
};

} // namespace platform
