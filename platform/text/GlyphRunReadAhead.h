#pragma once

#include "platform/text/FontPrivateCopies.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QSemaphore>
#include <QTextLayout>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

struct ShapingKey;

// The glyph runs of a printed text's coming paragraphs, read on a kept shaping thread while this thread prints
// the pages before them: asking Qt for a line's runs is a large part of writing a PDF's text layer, and the
// second core is mostly idle meanwhile. Only lines the text layer takes whole (no run of another colour or
// place) are read; the rest are asked for as before.
//
// A paragraph's layout is never touched by both threads at once: its slot is waiting, being read (the worker
// only), read, or taken by this thread (the worker skips it). This thread claims a paragraph before it touches
// its layout; once claimed, the worker never touches it again. The lists read are let go on the worker (where
// they were made) once the drawing has gone past them, and all of them when the reader stops.
class GlyphRunReadAhead {
public:
    struct Paragraph {
        QTextLayout* layout = nullptr;
        // What the layout was shaped from (its formats as the drawing reads them), or null: the layout's own.
        std::shared_ptr<const ShapingKey> key;
    };
    struct Line {
        bool read = false;
        // The line's position when its runs were read: they hold only while the line stays there.
        QPointF position;
        QList<QGlyphRun> runs;
    };

    // Beside: the worker reads from some way ahead of the drawing, which reads what it reaches first itself.
    // DrawingWaits: the worker reads every paragraph in turn and the drawing waits for each (for checks).
    enum class Pace { Beside, DrawingWaits };

    // paragraphs[i] is paragraph first + i; serial names the text layer the reading is for.
    GlyphRunReadAhead(qsizetype first, std::vector<Paragraph> paragraphs, quint64 serial, Pace pace = Pace::Beside);
    ~GlyphRunReadAhead();
    GlyphRunReadAhead(const GlyphRunReadAhead&) = delete;
    GlyphRunReadAhead& operator=(const GlyphRunReadAhead&) = delete;

    // Starts the worker on one of the pool's threads; false when none could be had (nothing is read then).
    bool start(QThreadPool& pool);
    // Lets the worker end and waits for it; the lists read go with it. The paragraphs' layouts are all this
    // thread's again.
    void stop();
    bool isRunning() const { return m_running; }
    quint64 serial() const { return m_serial; }

    // Before this thread touches the paragraph's layout: takes it, or waits for the worker to finish it.
    void claim(qsizetype paragraph)
    {
        if (m_running && paragraph >= m_first && paragraph < m_first + qsizetype(m_count))
            claimSlot(size_t(paragraph - m_first));
    }
    // The lines read of a paragraph (indexed by line), or null; they stay until giveBack(paragraph).
    const std::vector<Line>* useLines(qsizetype paragraph);
    void giveBack(qsizetype paragraph);
    // How many lines' runs this thread took (each use of a read line counts).
    qsizetype linesTaken() const { return m_linesTaken; }
    void countLineTaken() { ++m_linesTaken; }
    // The drawing starts at this paragraph: what is before it may be let go, and the worker reads further on.
    void drawingReached(qsizetype paragraph);

    // Whether every character of the line [lineStart, lineEnd) is drawn in the pen's colour on the baseline by
    // these formats (as the text layer takes them): the line's runs are then the whole line's.
    static bool linePlainlyFormatted(int lineStart, int lineEnd, const QList<QTextLayout::FormatRange>& formats);

private:
    enum State : int { Waiting, Reading, Read, InUse, Freeing, Taken };
    struct Slot {
        std::atomic<int> state {Waiting};
        std::vector<Line> lines;
    };
    void claimSlot(size_t index);
    void work();
    void readSlot(size_t index);
    // Lets go of the lists of the read slots before end (the worker only).
    void letGoBefore(size_t end);

    qsizetype m_first;
    size_t m_count;
    std::vector<Paragraph> m_paragraphs;
    std::unique_ptr<Slot[]> m_slots;
    quint64 m_serial;
    Pace m_pace;
    bool m_running = false;
    qsizetype m_linesTaken = 0;
    QSemaphore m_finished;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex: where the drawing stands (a slot index) and whether the worker is to end.
    size_t m_reached = 0;
    // The same, for the worker to read without the lock.
    std::atomic<size_t> m_drawingAt {0};
    bool m_stopping = false;
    // Slots before this one were let go (the worker's).
    size_t m_letGoThrough = 0;
    // The worker's fonts.
    FontPrivateCopies m_ownFonts;
};

} // namespace platform
