#pragma once

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <functional>

class PLMProjectPort;

// The writer of the project's index, which takes each save's index on a thread of its own: waiting until what
// was saved is on disk, and the writer tests replace; for imports, templates and tests that read the package
// after a save. The project's saver implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectIndexWritesPort {
public:
    virtual ~PLMProjectIndexWritesPort();

    // This part of a project (null for null).
    static PLMProjectIndexWritesPort& of(PLMProjectPort& project);
    static const PLMProjectIndexWritesPort& of(const PLMProjectPort& project);
    static PLMProjectIndexWritesPort* of(PLMProjectPort* project);
    static const PLMProjectIndexWritesPort* of(const PLMProjectPort* project);

    // Writes the data of an index file to the path (tests simulate a full disk with their own).
    using IndexDataWriter = std::function<bool(const QByteArray& data, const QString& path)>;
    // Replaces the writer of the project index for the next saves (tests simulate a full disk with it);
    // nothing restores the project index writer. The current one finishes what it was given first.
    virtual void setIndexDataWriter(IndexDataWriter writer) = 0;
    // Saves hand the project index to a writer of its own thread: this waits until what was saved is on
    // disk. False when the index could not be written (the project's texts are then rescued and it closes,
    // as after any failed save).
    virtual bool finishPendingSaves() = 0;
};
