#pragma once

#include "platform/text/AttributedString.h"
#include "platform/text/PackedString.h"

#include <QSharedData>
#include <algorithm>
#include <atomic>
#include <vector>

namespace platform {

// The storage of an attributed string: the characters and the runs in order. Invariants: runs is empty
// exactly when the string is; the first run starts at 0; starts increase strictly; neighbours differ.
//
// Characters: a long text that is being edited on the main thread keeps a gap of unused units in its buffer
// where it was last edited, so that typing at one place moves nothing, however long the text; a short one, or
// one whose contiguous string was asked for since, is its buffer as it is (gapLength 0). A caller may hold
// the string() it was given while it edits the text, as it could when the buffer was the text: a gap opens
// again only once control has been back in the event loop (stringHandedOutInPass). Moving the gap is the only
// change the reading operations make: it never changes what the text holds, and copies never share a buffer
// with a gap (see AttributedString's copy), so a text shared between threads is only ever read.
//
// A text built by appending long strings (a joined text appends each of its documents' texts) keeps them
// instead as a sequence of pieces, each sharing the characters of the string it was given (or a slice of
// them): the joined text then costs no second copy of its documents. An edit splits the piece it lands in
// into two slices of the same characters and puts what it inserts in a small piece of its own, so it costs its
// place; a view of a range over several pieces joins them into one piece of that range. string() puts the
// characters back in one buffer. Pieces are never empty, and while there are pieces the buffer is empty.
// Copies of a text in pieces copy the list (the pieces' characters stay shared), so that what the reads
// rearrange stays each copy's own.
//
// A piece may hold its characters one byte each (PackedString): a text whose characters all fit is kept at
// rest as one such piece (shareCharactersWith a packed search string), and a joined text takes its
// documents' narrow pieces as they are. The reads widen what they hand out as UTF-16 in small chunks, or, for
// a view, into a scratch string of the thread's; an edit leaves the narrow pieces it does not touch narrow, and
// string() widens the whole text into the buffer.
//
// Runs: the starts of the runs from shiftFrom on are stored `shift` units too low. An edit inside one run adds
// its change in length there rather than to every later run; the shift is carried over to the runs between
// when the next edit lies elsewhere, and settled before runs are added or removed.
struct AttributedString::Data : QSharedData {
    struct Piece {
        PackedString text;
        qsizetype start = 0;
        qsizetype end() const { return start + text.size(); }
    };
    mutable QString buffer;
    mutable std::vector<Piece> ropePieces;
    mutable qsizetype gapStart = 0;
    mutable qsizetype gapLength = 0;
    // The event-loop pass in which string() last handed the buffer out (0: never).
    mutable quint64 stringHandedOutInPass = 0;
    std::vector<AttributeRun> runs;
    // At least the union of the runs' name bits (Attributes::nameBits): every write of a run's dictionary adds
    // its bits, and nothing takes them away but a rebuild of all the runs. The compile's passes each look
    // through a long text for one name, mostly one it does not hold; this answers them without reading the
    // dictionaries of tens of thousands of runs, which lie far out of the caches.
    quint32 runNameBits = 0;
    qsizetype shiftFrom = 0;
    qsizetype shift = 0;
    // The run the last look-up by index found. The passes over a text walk it run by run, so the next look-up
    // mostly lands in that run or the next: answered at once rather than by a search of every run, whose
    // cost grows with a long text's runs and whose steps lie out of the caches. Only a guess, checked against
    // the runs each time; atomic because copies share this data between threads that only read it.
    struct RunHint {
        mutable std::atomic<qsizetype> run {0};
        RunHint() = default;
        RunHint(const RunHint& other)
            : run(other.run.load(std::memory_order_relaxed))
        {
        }
        RunHint& operator=(const RunHint& other)
        {
            run.store(other.run.load(std::memory_order_relaxed), std::memory_order_relaxed);
            return *this;
        }
    };
    RunHint lastFoundRun;

    Data() = default;
    Data(const Data& other) = default;
    // The runs' dictionaries let go of in order, each a few runs after the one ahead was asked for.
    ~Data() { releaseRuns(); }
    void releaseRuns();

    void noteRunAttributes(const Attributes& attributes) { runNameBits |= attributes.nameBits(); }
    // False when no run holds name.
    bool mayHoldName(const QString& name) const { return (runNameBits & Attributes::nameBitOf(name)) != 0; }

    bool isRope() const { return !ropePieces.empty(); }
    qsizetype length() const { return ropePieces.empty() ? buffer.size() - gapLength : ropePieces.back().end(); }
    QChar at(qsizetype index) const
    {
        if (!ropePieces.empty()) {
            const Piece& piece = ropePieces[pieceIndexAt(index)];
            return piece.text.at(index - piece.start);
        }
        return buffer.constData()[index < gapStart ? index : index + gapLength];
    }
    qsizetype runStart(qsizetype run) const { return runs[size_t(run)].start + (run >= shiftFrom ? shift : 0); }
    // A walk over the runs reads each run's dictionary; in a book of thousands of items those lie far apart and
    // out of the caches, each read waiting on memory. The walk asks for the dictionary some runs ahead and for the
    // entries of one nearer (whose dictionary has arrived by then), so that both are at hand when it gets there.
    static constexpr qsizetype PrefetchedRuns = 16;
    void prefetchRunsAfter(qsizetype run) const
    {
        const qsizetype count = qsizetype(runs.size());
        if (run + PrefetchedRuns < count)
            runs[size_t(run + PrefetchedRuns)].attributes.prefetch();
        if (run + PrefetchedRuns / 2 < count)
            runs[size_t(run + PrefetchedRuns / 2)].attributes.prefetchEntries();
    }
    // The last run starting at or before index (-1 for none).
    qsizetype runIndexAt(qsizetype index) const
    {
        const qsizetype count = qsizetype(runs.size());
        const qsizetype hint = lastFoundRun.run.load(std::memory_order_relaxed);
        if (hint < count && runStart(hint) <= index) {
            if (hint + 1 == count || index < runStart(hint + 1))
                return hint;
            if (hint + 2 == count || index < runStart(hint + 2)) {
                lastFoundRun.run.store(hint + 1, std::memory_order_relaxed);
                prefetchRunsAfter(hint + 1);
                return hint + 1;
            }
        }
        qsizetype low = 0;
        qsizetype high = count;
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (runStart(middle) <= index)
                low = middle + 1;
            else
                high = middle;
        }
        if (low > 0)
            lastFoundRun.run.store(low - 1, std::memory_order_relaxed);
        return low - 1;
    }

    // Characters [range) without copying: both sides of the gap (the second view is empty unless range holds
    // the gap's place). Not for a text in pieces.
    std::pair<QStringView, QStringView> pieces(Range range) const;
    // Calls block with the characters of range in order, in as many views as they are stored in.
    template <typename Block> void forEachPiece(Range range, Block&& block) const
    {
        if (range.length <= 0)
            return;
        if (ropePieces.empty()) {
            const auto [first, second] = pieces(range);
            if (!first.isEmpty())
                block(first);
            if (!second.isEmpty())
                block(second);
            return;
        }
        for (size_t index = pieceIndexAt(range.location); index < ropePieces.size(); ++index) {
            const Piece& piece = ropePieces[index];
            if (piece.start >= range.max())
                break;
            const qsizetype from = std::max(range.location, piece.start);
            const qsizetype to = std::min(range.max(), piece.end());
            piece.text.forEachChunk(from - piece.start, to - from, block);
        }
    }
    void copyInto(Range range, QChar* destination) const;
    // Makes the characters of range contiguous in the buffer (moving the gap out of it).
    void makeContiguous(Range range) const;
    // Leaves the buffer exactly the text (a text in pieces is put back in one buffer).
    void closeGap() const;
    void replace(qsizetype position, qsizetype removed, const QString& inserted);
    // The whole text set to packed characters, kept as they are held.
    void setPacked(const PackedString& characters);
    // The same with another text's characters, whose pieces a text in pieces shares rather than copies.
    void replace(qsizetype position, qsizetype removed, const Data& source);

    // The piece holding index (the last one for the text's length).
    size_t pieceIndexAt(qsizetype index) const;

    // Adds change to the starts of runs from `from` on.
    void shiftRunsFrom(qsizetype from, qsizetype change);
    // Stores every run's real start.
    void settleRuns();

private:
    void moveGapTo(qsizetype position) const;
    void growGap(qsizetype extra);

    // Pieces.
    void becomeRope();
    void replaceInRope(qsizetype position, qsizetype removed, const PackedString& inserted);
    // Makes position the start of a piece (splitting the one it lies in): the index of that piece, or the
    // number of pieces at the end of the text.
    size_t splitPieceAt(qsizetype position) const;
    void renumberPiecesFrom(size_t index) const;
    void makeRopeContiguous(Range range) const;
};

} // namespace platform
