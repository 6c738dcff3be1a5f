#include "platform/text/GlyphRunReadAhead.h"

#include "platform/appkit/PDFTextLayer.h"
#include "platform/text/LayoutManagerPrivate.h"

#include <QScopeGuard>
#include <QThread>

#include <algorithm>

namespace platform {

namespace {

// How many paragraphs the worker reads ahead of the drawing, at most: some pages of the book, and only as
// much memory in lists as those pages' glyphs.
constexpr size_t ParagraphsAhead = 256;
// How far ahead of the drawing the worker starts reading: beyond the page being drawn.
constexpr size_t ParagraphsLead = 96;

} // namespace

GlyphRunReadAhead::GlyphRunReadAhead(qsizetype first, std::vector<Paragraph> paragraphs, quint64 serial, Pace pace)
    : m_first(first)
    , m_count(paragraphs.size())
    , m_paragraphs(std::move(paragraphs))
    , m_slots(std::make_unique<Slot[]>(m_count))
    , m_serial(serial)
    , m_pace(pace)
{
}

GlyphRunReadAhead::~GlyphRunReadAhead()
{
    stop();
}

bool GlyphRunReadAhead::linePlainlyFormatted(int lineStart, int lineEnd, const QList<QTextLayout::FormatRange>& formats)
{
    return std::none_of(formats.begin(), formats.end(), [&](const QTextLayout::FormatRange& range) {
        return PDFTextLayer::formatHasOwnStretch(range.format)
            && std::max(range.start, lineStart) < std::min(range.start + range.length, lineEnd);
    });
}

bool GlyphRunReadAhead::start(QThreadPool& pool)
{
    if (m_running || m_count == 0)
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
        m_reached = 0;
    }
    pool.setMaxThreadCount(std::max(pool.maxThreadCount(), pool.activeThreadCount() + 1));
    m_running = pool.tryStart([this] {
        work();
        m_finished.release();
    });
    return m_running;
}

void GlyphRunReadAhead::stop()
{
    if (!m_running)
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_finished.acquire();
    m_running = false;
}

void GlyphRunReadAhead::claimSlot(size_t index)
{
    std::atomic<int>& state = m_slots[index].state;
    int seen = Waiting;
    if (m_pace == Pace::DrawingWaits) {
        // The worker reads every slot in turn and stops only when this thread stops it; one beyond where it
        // reads up to moves that on.
        seen = state.load(std::memory_order_acquire);
        if (seen == Waiting)
            drawingReached(m_first + qsizetype(index));
    } else if (state.compare_exchange_strong(seen, Taken, std::memory_order_acq_rel)) {
        return;
    }
    // Being read (a paragraph's lines take some microseconds), or let go: wait for the worker to be done.
    while (seen == Reading || seen == Freeing || (m_pace == Pace::DrawingWaits && seen == Waiting)) {
        QThread::yieldCurrentThread();
        seen = state.load(std::memory_order_acquire);
    }
}

const std::vector<GlyphRunReadAhead::Line>* GlyphRunReadAhead::useLines(qsizetype paragraph)
{
    if (!m_running || paragraph < m_first || paragraph >= m_first + qsizetype(m_count))
        return nullptr;
    Slot& slot = m_slots[size_t(paragraph - m_first)];
    int seen = Read;
    if (!slot.state.compare_exchange_strong(seen, InUse, std::memory_order_acq_rel))
        return nullptr;
    return &slot.lines;
}

void GlyphRunReadAhead::giveBack(qsizetype paragraph)
{
    if (paragraph < m_first || paragraph >= m_first + qsizetype(m_count))
        return;
    int seen = InUse;
    m_slots[size_t(paragraph - m_first)].state.compare_exchange_strong(seen, Read, std::memory_order_acq_rel);
}

void GlyphRunReadAhead::drawingReached(qsizetype paragraph)
{
    if (!m_running)
        return;
    const size_t index = size_t(std::clamp<qsizetype>(paragraph - m_first, 0, qsizetype(m_count)));
    {
        std::lock_guard lock(m_mutex);
        if (index <= m_reached)
            return;
        m_reached = index;
        m_drawingAt.store(index, std::memory_order_relaxed);
    }
    m_wake.notify_one();
}

void GlyphRunReadAhead::work()
{
    size_t next = 0;
    for (;;) {
        size_t reached = 0;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] {
                return m_stopping || (next < m_count && next < m_reached + ParagraphsAhead)
                    || m_letGoThrough + 1 < m_reached;
            });
            if (m_stopping)
                break;
            reached = m_reached;
        }
        // What the drawing has gone past, where it was made: Qt's next lists then reuse the memory.
        letGoBefore(reached > 0 ? reached - 1 : 0);
        const size_t end = std::min(m_count, reached + ParagraphsAhead);
        for (; next < end; ++next) {
            // Never where the drawing is about to be: it would wait for this thread there. What it reaches
            // first it reads itself.
            if (m_pace == Pace::Beside)
                next = std::max(next, m_drawingAt.load(std::memory_order_relaxed) + ParagraphsLead);
            if (next >= end)
                break;
            int seen = Waiting;
            if (!m_slots[next].state.compare_exchange_strong(seen, Reading, std::memory_order_acq_rel))
                continue;
            readSlot(next);
            m_slots[next].state.store(Read, std::memory_order_release);
            if ((next & 15) == 15) {
                std::lock_guard lock(m_mutex);
                if (m_stopping || m_reached != reached)
                    break;
            }
        }
        if (next < end)
            ++next;
    }
    // This thread stops: every list read goes here, this thread no longer touching any layout. The drawing
    // uses none meanwhile (it is waiting for this end).
    for (size_t i = m_letGoThrough; i < m_count; ++i) {
        Slot& slot = m_slots[i];
        slot.lines = std::vector<Line>();
        slot.state.store(Taken, std::memory_order_release);
    }
    m_letGoThrough = m_count;
    m_ownFonts.clear();
}

void GlyphRunReadAhead::letGoBefore(size_t end)
{
    for (; m_letGoThrough < end; ++m_letGoThrough) {
        Slot& slot = m_slots[m_letGoThrough];
        int seen = Read;
        if (!slot.state.compare_exchange_strong(seen, Freeing, std::memory_order_acq_rel))
            continue; // in use, or never read: its lists (if any) go when the reader stops
        slot.lines = std::vector<Line>();
        slot.state.store(Taken, std::memory_order_release);
    }
}

void GlyphRunReadAhead::readSlot(size_t index)
{
    const Paragraph& paragraph = m_paragraphs[index];
    if (!paragraph.layout)
        return;
    QTextLayout& layout = *paragraph.layout;
    QList<QTextLayout::FormatRange> own;
    if (!paragraph.key)
        own = layout.formats();
    const QList<QTextLayout::FormatRange>& formats = paragraph.key ? paragraph.key->formats : own;
    // The layouts share their font's private data with this thread's drawing, which keeps the font engines
    // of the thread that asked last: asked from both threads, each would throw the other's out and look its
    // own up again for every run. This thread reads with a copy of its own (the same font), and the layout
    // gets its font back afterwards (as the shaping threads leave it: no engine of theirs kept).
    const QFont font = layout.font();
    layout.setFont(m_ownFonts.copyOf(font));
    const auto restore = qScopeGuard([&layout, &font] { layout.setFont(font); });
    const int lineCount = layout.lineCount();
    std::vector<Line>& lines = m_slots[index].lines;
    lines.resize(size_t(lineCount));
    for (int j = 0; j < lineCount; ++j) {
        const QTextLine line = layout.lineAt(j);
        const int start = line.textStart();
        const int end = start + line.textLength();
        if (end <= start || !linePlainlyFormatted(start, end, formats))
            continue;
        Line& read = lines[size_t(j)];
        read.read = true;
        read.position = line.position();
        read.runs = line.glyphRuns();
    }
}

} // namespace platform
