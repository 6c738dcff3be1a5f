#include "LayoutFlow.h"

#include "platform/text/TextStorage.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace platform {

namespace {

// Fewer paragraphs than this are broken on this thread: waking workers would cost more than they save.
constexpr qsizetype MinimumParagraphsForWorkers = 64;
// Paragraphs a thread takes at a time, at most (fewer towards the end of a batch).
constexpr size_t ParagraphsPerTake = 16;
constexpr int MaximumShapingThreads = 8;
// How far ahead of placement paragraphs are broken before a rect is placed, at most.
constexpr qsizetype MaximumParagraphsAhead = 8192;
// Paragraphs gathered, broken and installed together. Each holds a copy of its characters and formats, its
// layout and its new lines until the batch is installed: 2,048 of a 1M-word draft held about 5 MB more at the
// peak of its first layout, which stayed resident once freed. Batches this size take no longer in all.
constexpr size_t ParagraphsPerBatch = 256;

// The process the shaping threads were made in: a forked child has none of them (a pool copied into it would
// hand work to threads that do not run there).
pid_t s_shapingThreadsProcess = 0;

} // namespace

// The shaping threads, kept between print jobs: each thread builds its own font engines and glyph caches
// the first time, so a thread that stays shapes the next job faster. Never deleted: idle threads end by
// themselves, and none may end while the application is going away.
QThreadPool& LayoutFlow::shapingThreads()
{
    static QThreadPool* pool = [] {
        s_shapingThreadsProcess = ::getpid();
        return new QThreadPool;
    }();
    return *pool;
}

bool LayoutFlow::shapingThreadsRunHere()
{
    shapingThreads();
    return s_shapingThreadsProcess == ::getpid();
}

void LayoutFlow::shapeParagraphsOnWorkerThreads(double blockWidth, int threadCount, bool placedAlongside)
{
    if (!m.textStorage() || !d.keepsAllLayouts)
        return;
    // Placement alongside goes on from where placement stands: not from an estimate, which the caller's
    // placement settles first (none is left after a text is set whole).
    shapeParagraphRangeOnWorkerThreads(blockWidth, threadCount, 0, qsizetype(d.paragraphs.size()),
        LayoutsOnTheWay::KeptNearTheEnd, placedAlongside && d.estimatedEnd == 0 && !d.inPlacement);
}

bool LayoutFlow::shapesAheadOnWorkerThreads() const
{
    return m.textStorage() && !d.inPlacement && !d.outOfContainers && m.textContainers().size() == 1;
}

void LayoutFlow::shapeAheadOfPlacementOnWorkerThreads(double bottom)
{
    if (!shapesAheadOnWorkerThreads())
        return;
    // Placement goes down from the first paragraph, so a width change breaks every paragraph above the
    // rect anew before the rect can be drawn, one after another. The paragraphs the last placement put
    // above the rect's bottom are broken on worker threads first: wider lines only move paragraphs up, so
    // none of them is broken for nothing (placement breaks the rest itself); narrower lines move them down,
    // and the few that end up below the rect are only broken before the background layout would.
    const qsizetype count = qsizetype(d.paragraphs.size());
    qsizetype end = d.placedCount;
    while (end < count && end - d.placedCount < MaximumParagraphsAhead) {
        const ParagraphRecord& record = paragraph(end);
        if (record.keyContainer != 0 || record.keyTop > bottom)
            break;
        ++end;
    }
    shapeThroughParagraphOnWorkerThreads(end - 1);
}

void LayoutFlow::shapeThroughParagraphOnWorkerThreads(qsizetype last, LayoutsOnTheWay layouts)
{
    if (last < d.placedCount || !shapesAheadOnWorkerThreads())
        return;
    const double blockWidth = blockWidthForContainer(0);
    const qsizetype end = std::min(last + 1, qsizetype(d.paragraphs.size()));
    qsizetype waiting = 0;
    for (qsizetype p = d.placedCount; p < end && waiting < MinimumParagraphsForWorkers; ++p) {
        const ParagraphRecord& record = paragraph(p);
        if (!(record.shaped && record.breakWidth == blockWidth))
            ++waiting;
    }
    if (waiting >= MinimumParagraphsForWorkers)
        shapeParagraphRangeOnWorkerThreads(blockWidth, QThread::idealThreadCount(), d.placedCount, end, layouts);
}

void LayoutFlow::shapeParagraphRangeOnWorkerThreads(
    double blockWidth, int threadCount, qsizetype first, qsizetype end, LayoutsOnTheWay layouts, bool placedAlongside)
{
    stopGlyphReadAhead();
    std::vector<qsizetype> waiting;
    for (qsizetype p = first; p < end; ++p) {
        const ParagraphRecord& record = paragraph(p);
        if (!(record.shaped && record.breakWidth == blockWidth) && !tableCellOf(record))
            waiting.push_back(p);
    }
    const int workers = std::min(threadCount, MaximumShapingThreads) - 1;
    if (workers < 1 || qsizetype(waiting.size()) < MinimumParagraphsForWorkers)
        return; // placement shapes them as it goes

    // The paragraphs go in batches: a whole text's inputs (each a copy of its paragraph's characters and
    // formats) and new lines, held at once beside its old lines, would add several times the text's size to
    // the peak memory of a width change in a long text.
    // Placed for a place only (the extra line's, which a view fits its height to), the end of a joined draft
    // would otherwise keep its last paragraphs' layouts, far from what is shown, until others push them out.
    const size_t kept = layouts == LayoutsOnTheWay::NotKept
        ? 0
        : size_t(std::max(MaximumAliveLayouts / 2, MaximumAliveLayouts - d.aliveLayouts));
    const size_t keptFrom = d.keepsAllLayouts ? 0 : waiting.size() - std::min(waiting.size(), kept);
    // Placed alongside, this thread places the batch before while the workers break the next one: alone,
    // placement kept the workers idle, and it read each paragraph's lines long after they were broken (out of
    // the caches: a cache miss on nearly every line). The last batch is placed by the caller.
    for (size_t batchStart = 0; batchStart < waiting.size(); batchStart += ParagraphsPerBatch) {
        const size_t batchEnd = std::min(waiting.size(), batchStart + ParagraphsPerBatch);
        shapeBatchOnWorkerThreads(blockWidth, workers,
            std::span<const qsizetype>(waiting.data() + batchStart, batchEnd - batchStart),
            keptFrom > batchStart ? keptFrom - batchStart : 0,
            placedAlongside && batchStart > 0 ? waiting[batchStart - 1] : -1);
    }
}

void LayoutFlow::shapeBatchOnWorkerThreads(
    double blockWidth, int workers, std::span<const qsizetype> waiting, size_t keptFrom, qsizetype placeThrough)
{
    // This thread gathers what each paragraph is broken from (that reads the storage, the styles and the
    // shared font cache) and hands it on; the workers run Qt's text layout on it as it comes. Paragraphs
    // with attachments or page breaks are broken here too: their lines read the storage and the typesetter.
    struct Job {
        qsizetype paragraph = 0;
        ShapeInput input;
        ShapeOutput output;
    };
    std::vector<Job> jobs(waiting.size()); // never reallocated: the workers read it while it fills
    std::atomic<size_t> ready {0};
    std::atomic<bool> gathered {false};
    std::atomic<size_t> next {0};
    // Of thousands of paragraphs only the last few keep their layouts once installed (the others are
    // dropped for memory): the rest let go of theirs as soon as their lines are measured, on the worker,
    // instead of all of them being held until every paragraph is broken.
    // Takes grow smaller towards the batch's end, so that the threads run out of work together: this thread
    // waits for the last take of every batch before it installs the batch, and the workers for the next batch.
    const size_t threads = size_t(std::max(1, workers)) + 1;
    auto breakWhatIsReady = [this, &jobs, &ready, &gathered, &next, keptFrom, threads] {
        while (true) {
            size_t first = next.load(std::memory_order_relaxed);
            size_t take = 0;
            do {
                if (first >= jobs.size())
                    return;
                take = std::clamp<size_t>((jobs.size() - first) / (2 * threads), 1, ParagraphsPerTake);
            } while (!next.compare_exchange_weak(first, first + take, std::memory_order_relaxed));
            const size_t last = std::min(jobs.size(), first + take);
            while (ready.load(std::memory_order_acquire) < last && !gathered.load(std::memory_order_acquire))
                QThread::yieldCurrentThread();
            const size_t available = std::min(last, ready.load(std::memory_order_acquire));
            for (size_t i = first; i < available; ++i) {
                if (jobs[i].paragraph < 0)
                    continue;
                breakLines(jobs[i].input, jobs[i].output, true, 0);
                if (i < keptFrom)
                    jobs[i].output.layout.reset();
                else if (jobs[i].output.layout)
                    // The layout remembers the font engines of the thread that shaped it: let go of here, while
                    // the layout is at hand (not again in the thread that installs it), so that drawing takes its
                    // own thread's (same font, same glyphs).
                    jobs[i].output.layout->setFont(jobs[i].output.layout->font());
            }
        }
    };
    QSemaphore finished;
    QThreadPool& pool = shapingThreads();
    pool.setMaxThreadCount(std::max(pool.maxThreadCount(), workers));
    int started = 0;
    {
        // The workers read this frame: however the block is left (an exception while gathering too), they
        // are told that nothing more comes and are waited for before it goes.
        const auto joinWorkers = qScopeGuard([&gathered, &finished, &started] {
            gathered.store(true, std::memory_order_release);
            finished.acquire(started);
        });
        // Only threads that start at once: a queued task would keep this thread waiting for nothing.
        for (int t = 0; t < workers; ++t) {
            const bool running = pool.tryStart([&breakWhatIsReady, &finished] {
                breakWhatIsReady();
                finished.release();
            });
            started += running ? 1 : 0;
        }
        size_t count = 0;
        for (const qsizetype p : waiting) {
            Job& job = jobs[count];
            job.paragraph = p;
            ParagraphRecord& record = paragraph(p);
            if (!prepareShaping(record, blockWidth, true, job.input)) {
                job.paragraph = -1; // it took over the lines an edit left
            } else if (job.input.special) {
                breakLines(job.input, job.output, true, record.lineCount());
                installShaping(record, job.input, job.output, true);
                job.paragraph = -1;
            }
            ready.store(++count, std::memory_order_release);
        }
        gathered.store(true, std::memory_order_release);
        // The workers read only what was gathered, never the records placement writes.
        if (placeThrough >= 0 && placeThrough >= d.placedCount)
            placeWhile([placeThrough](qsizetype next) { return next <= placeThrough; });
        breakWhatIsReady();
    }

    for (Job& job : jobs) {
        if (job.paragraph < 0 || !job.output.measured)
            continue;
        // Placement may have broken a paragraph of this batch itself (a typesetter looking ahead): it keeps
        // those lines, which may be placed already.
        ParagraphRecord& record = paragraph(job.paragraph);
        if (placeThrough >= 0 && record.shaped && record.breakWidth == blockWidth)
            continue;
        installShaping(record, job.input, job.output, true);
    }
}

} // namespace platform
