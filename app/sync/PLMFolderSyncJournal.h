#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/FileReading.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// What a sync run did to the folder before the project holds it: the sync numbers it gave out (item to number)
// and the files it replaces with a file of another name. A run changes the folder at once but the project only
// when it is next saved; a run ended in between (a crash, a kill) leaves files named with numbers the saved
// project does not know, and half-made replacements. The next run reads the journal first, so that those files
// find their items again instead of coming in as new texts.
//
// Each record is appended to the file before the folder is touched; once the project is saved with the map,
// the journal goes.
class PLM_EXPORT PLMFolderSyncJournal {
public:
    explicit PLMFolderSyncJournal(QString path);

    const QString& path() const { return m_path; }

    // The number is given to the item (before a file carrying it is written).
    bool recordNumber(qint64 number, const QString& uniqueID);
    // The file at newPath is about to replace the one at oldPath (written first, then the old one goes).
    bool recordReplacement(const QString& oldPath, const QString& newPath);
    // Every replacement of the run got to its end: the ones before are settled.
    bool recordRunEnded();
    // A run starts, what an earlier one left settled: false when the journal cannot be written (a full disk), and
    // then the run may give out no number.
    bool recordRunStarted();

    struct Contents {
        // Number to the unique ID of its item, in the order given out.
        QList<QPair<qint64, QString>> numbers;
        // Replacements of a run that did not end: old path, new path.
        QList<QPair<QString, QString>> unsettledReplacements;
        bool isEmpty() const { return numbers.isEmpty() && unsettledReplacements.isEmpty(); }
    };
    // What the file holds; empty when there is none (a damaged line is passed over).
    Contents read() const;
    bool remove();

private:
    bool append(const QString& line);

    QString m_path;
};

// --- The records: one a line, fields separated by tabs ---------------------------------------------------

namespace plmfoldersyncjournal {

// The journal's name in the project's user settings folder.
inline const QString fileName = QStringLiteral("folder-sync.journal");

// One record a line, fields separated by tabs (neither a path nor an identifier holds a tab or a line break
// the journal would have to keep: such a record is not written, and the run goes on without it).
inline const QString numberRecord = QStringLiteral("number");
inline const QString replacementRecord = QStringLiteral("replace");
inline const QString runEndedRecord = QStringLiteral("ended");

inline bool isPlainField(const QString& field)
{
    return !field.contains(u'\t') && !field.contains(u'\n') && !field.contains(u'\r');
}

} // namespace plmfoldersyncjournal

inline PLMFolderSyncJournal::PLMFolderSyncJournal(QString path)
    : m_path(std::move(path))
{
}

inline bool PLMFolderSyncJournal::append(const QString& line)
{
    // Appended with one write: a process killed after it leaves the line whole in the file.
    const QByteArray bytes = (line + u'\n').toUtf8();
    const int descriptor
        = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    ssize_t written = -1;
    do {
        written = ::write(descriptor, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    const bool closed = ::close(descriptor) == 0;
    return written == bytes.size() && closed;
}

inline bool PLMFolderSyncJournal::recordNumber(qint64 number, const QString& uniqueID)
{
    if (!plmfoldersyncjournal::isPlainField(uniqueID))
        return false;
    return append(plmfoldersyncjournal::numberRecord + u'\t' + QString::number(number) + u'\t' + uniqueID);
}

inline bool PLMFolderSyncJournal::recordReplacement(const QString& oldPath, const QString& newPath)
{
    if (!plmfoldersyncjournal::isPlainField(oldPath) || !plmfoldersyncjournal::isPlainField(newPath))
        return false;
    return append(plmfoldersyncjournal::replacementRecord + u'\t' + oldPath + u'\t' + newPath);
}

inline bool PLMFolderSyncJournal::recordRunEnded()
{
    // Nothing recorded since the journal went: nothing to settle.
    if (!QFile::exists(m_path))
        return true;
    return append(plmfoldersyncjournal::runEndedRecord);
}

inline bool PLMFolderSyncJournal::recordRunStarted()
{
    if (QFile::exists(m_path))
        return append(plmfoldersyncjournal::runEndedRecord);
    // A run that gives out no number leaves no journal: the record only shows that it could be written.
    return append(plmfoldersyncjournal::runEndedRecord) && remove();
}

inline bool PLMFolderSyncJournal::remove()
{
    return !QFile::exists(m_path) || QFile::remove(m_path);
}
