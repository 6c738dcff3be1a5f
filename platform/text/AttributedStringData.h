#pragma once

#include "platform/text/AttributedString.h"

#include <QSharedData>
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
// Runs: the starts of the runs from shiftFrom on are stored `shift` units too low. An edit inside one run adds
// its change in length there rather than to every later run; the shift is carried over to the runs between
// when the next edit lies elsewhere, and settled before runs are added or removed.
struct AttributedString::Data : QSharedData {
    mutable QString buffer;
    mutable qsizetype gapStart = 0;
    mutable qsizetype gapLength = 0;
    // The event-loop pass in which string() last handed the buffer out (0: never).
    mutable quint64 stringHandedOutInPass = 0;
    std::vector<AttributeRun> runs;
    qsizetype shiftFrom = 0;
    qsizetype shift = 0;

    qsizetype length() const { return buffer.size() - gapLength; }
    QChar at(qsizetype index) const { return buffer.constData()[index < gapStart ? index : index + gapLength]; }
    qsizetype runStart(qsizetype run) const { return runs[size_t(run)].start + (run >= shiftFrom ? shift : 0); }

    // Characters [range) without copying: both sides of the gap (the second view is empty unless range holds
    // the gap's place).
    std::pair<QStringView, QStringView> pieces(Range range) const;
    void copyInto(Range range, QChar* destination) const;
    // Makes the characters of range contiguous in the buffer (moving the gap out of it).
    void makeContiguous(Range range) const;
    // Leaves the buffer exactly the text.
    void closeGap() const;
    void replace(qsizetype position, qsizetype removed, const QString& inserted);

    // Adds change to the starts of runs from `from` on.
    void shiftRunsFrom(qsizetype from, qsizetype change);
    // Stores every run's real start.
    void settleRuns();

private:
    void moveGapTo(qsizetype position) const;
    void growGap(qsizetype extra);
};

} // namespace platform
