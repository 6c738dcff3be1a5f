#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMProjectIndexWriter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Writes a project's index file on a thread of its own, so that a save costs the main thread what the
// writer changed and not the size of the whole index. Each write first replaces the zipped copies of the
// index file about to be replaced (the backup or autosave copy; one this writer made that already holds that
// index is kept as it is), then writes the new index through a
// temporary file renamed over the old one: until the rename the previous index stays whole on disk.
//
// Writes run in the order given. A write that has not started yet when another comes is replaced by it
// (the newer index holds everything the older one did), its copies made by the newer one. A failure is
// passed to the failure handler on the thread that made the writer, once, at the next turn of its event
// loop or from finishWrites(), whichever comes first.
class PLM_EXPORT PLMIndexFileWriter {
public:
    using DataWriter = std::function<bool(const QByteArray& data, const QString& path, QString* reason)>;
    using FailureHandler = std::function<void(const QString& reason)>;

    struct Write {
        QString indexPath;
        PLMProjectIndexPieces index;
        // Removed before anything is written.
        QStringList removedPaths;
        // Each gets a zipped copy of the index file as it is before this write.
        QStringList copyPaths;
        // Other index files of the package (left under an older name of it), removed once the new index is
        // in place, so that the package holds only the one it is read from.
        QStringList supersededIndexPaths = {};
    };

    PLMIndexFileWriter(DataWriter dataWriter, FailureHandler failureHandler);
    // Finishes the writes given (never drops one); a failure then is only logged.
    ~PLMIndexFileWriter();
    PLMIndexFileWriter(const PLMIndexFileWriter&) = delete;
    PLMIndexFileWriter& operator=(const PLMIndexFileWriter&) = delete;

    void write(Write write);
    // Waits for every write given; false (and the failure handler called) when one failed since last asked.
    bool finishWrites();
    // Waits for every write given, leaving a failure to be delivered.
    void waitForWrites();
    bool isWriting() const;

    // Waits for the writes of every writer in this process to the index at the path (a project opened
    // again in the same process reads what was saved).
    static void finishWritesToPath(const QString& indexPath);

    // The writer that writes data to a file as every save does: a temporary file, synced, renamed.
    static bool writeDataAtomically(const QByteArray& data, const QString& path, QString* reason);

private:
    struct State;
    std::shared_ptr<State> m_state;
};
