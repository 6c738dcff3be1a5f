#include "PLMIndexFileWriter.h"

#include "framework/foundation/JXIncrementalDeflater.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/FileWritingInParts.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QObject>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct PLMIndexFileWriter::State {
    DataWriter dataWriter;
    // The program's own writer: its index can be written beside the old one while the copies are made.
    bool writesBeside = false;
    FailureHandler failureHandler;
    // Lives on the thread that made the writer; failures are delivered through its event queue.
    std::unique_ptr<QObject> receiver;

    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Write> pending;
    // Writes replaced before they started, freed on the worker (their pieces are many).
    std::vector<Write> replaced;
    QString writingPath;
    bool busy = false;
    bool stopping = false;
    std::optional<QString> failure;
    std::thread thread;

    // What the worker last wrote, to zip the copies from without reading the file back; its version
    // changes only when the bytes did.
    QString lastPath;
    QByteArray lastBytes;
    // Buffers of earlier indexes that the next ones are joined into. A fresh buffer of megabytes came from the
    // system at every save, and the first touch of each of its pages was a fault: at 20,000 items that cost
    // the writer more time than joining and writing the file.
    std::vector<QByteArray> spareBuffers;
    qint64 lastSize = -1;
    QDateTime lastModified;
    quint64 lastVersion = 0;
    // The copies this worker made, by path: which version of the index each holds, and the file as written
    // (a copy changed on disk since is made again).
    struct KeptCopy {
        quint64 version = 0;
        qint64 size = -1;
        QDateTime modified;
    };
    QHash<QString, KeptCopy> keptCopies;
    // Deflates the copies: an index that changed in one item since the last copy costs the parts that changed.
    JXIncrementalDeflater copyDeflater;
    // The index file a write replaced, held open until the write is reported done: the file system frees
    // the blocks of a large file when its last name and descriptor go, which is no part of the new index
    // reaching the disk.
    int replacedIndexDescriptor = -1;
    // Closes the replaced index beside the writer, so that the next write need not wait for it either.
    std::thread releaser;

    bool idle() const { return !pending && !busy; }
    void run();
    bool perform(const Write& write, QString* reason);
    QByteArray zippedCurrentIndex(const QString& indexPath);
    // A buffer nobody else holds (the copies' deflater keeps the index it deflated last for a while), or an
    // empty one.
    QByteArray takeSpareBuffer();
    void keepSpareBuffer(QByteArray buffer);
    // The index written and synced under a hidden name in its folder, and then renamed over the index.
    static QString pathBeside(const QString& indexPath);
    // data: the index as joined for the file.
    static bool writeIndexBeside(
        const PLMProjectIndexPieces& index, const QString& indexPath, QByteArray& data, QString* reason);
    static bool replaceIndexWithTheOneBeside(const QString& indexPath, QString* reason);
    // The version of the index file on disk when it is the one this worker wrote last (0 otherwise).
    quint64 versionOnDisk(const QString& indexPath) const;
    bool holdsVersion(const QString& copyPath, quint64 version) const;
    std::optional<QString> takeFailure();

    // Every writer of this process.
    static std::mutex& registryMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::weak_ptr<State>>& registry()
    {
        static std::vector<std::weak_ptr<State>> states;
        return states;
    }
};

namespace plmindexfilewriter {

void appendUnique(QStringList& list, const QStringList& more)
{
    for (const QString& item : more) {
        if (!list.contains(item))
            list.append(item);
    }
}

} // namespace plmindexfilewriter

using namespace plmindexfilewriter;

PLMIndexFileWriter::PLMIndexFileWriter(DataWriter dataWriter, FailureHandler failureHandler)
    : m_state(std::make_shared<State>())
{
    m_state->writesBeside = !dataWriter;
    m_state->dataWriter = dataWriter ? std::move(dataWriter) : DataWriter(&PLMIndexFileWriter::writeDataAtomically);
    m_state->failureHandler = std::move(failureHandler);
    m_state->receiver = std::make_unique<QObject>();
    m_state->thread = std::thread([state = m_state.get()] { state->run(); });
    const std::lock_guard lock(State::registryMutex());
    auto& states = State::registry();
    std::erase_if(states, [](const std::weak_ptr<State>& state) { return state.expired(); });
    states.push_back(m_state);
}

PLMIndexFileWriter::~PLMIndexFileWriter()
{
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->changed.notify_all();
    m_state->thread.join();
    if (m_state->releaser.joinable())
        m_state->releaser.join();
    // Failures not yet delivered are dropped with it (the owner is going away).
    m_state->receiver.reset();
    if (const std::optional<QString> failure = m_state->takeFailure())
        qWarning().noquote() << "*** Error: Could not write binder XML file to disk." << *failure;
}

void PLMIndexFileWriter::write(Write write)
{
    std::unique_lock lock(m_state->mutex);
    // A write to another file (the project was renamed) waits for the one before it.
    m_state->changed.wait(lock, [&] { return !m_state->pending || m_state->pending->indexPath == write.indexPath; });
    if (m_state->pending) {
        QStringList removed = m_state->pending->removedPaths;
        appendUnique(removed, write.removedPaths);
        QStringList copies = m_state->pending->copyPaths;
        appendUnique(copies, write.copyPaths);
        QStringList superseded = m_state->pending->supersededIndexPaths;
        appendUnique(superseded, write.supersededIndexPaths);
        write.removedPaths = removed;
        write.copyPaths = copies;
        write.supersededIndexPaths = superseded;
        m_state->replaced.push_back(std::move(*m_state->pending));
    }
    m_state->pending = std::move(write);
    lock.unlock();
    m_state->changed.notify_all();
}

void PLMIndexFileWriter::waitForWrites()
{
    std::unique_lock lock(m_state->mutex);
    m_state->changed.wait(lock, [&] { return m_state->idle(); });
}

bool PLMIndexFileWriter::finishWrites()
{
    waitForWrites();
    const std::optional<QString> failure = m_state->takeFailure();
    if (!failure)
        return true;
    if (m_state->failureHandler)
        m_state->failureHandler(*failure);
    return false;
}

bool PLMIndexFileWriter::isWriting() const
{
    const std::lock_guard lock(m_state->mutex);
    return !m_state->idle();
}

void PLMIndexFileWriter::finishWritesToPath(const QString& indexPath)
{
    std::vector<std::shared_ptr<State>> states;
    {
        const std::lock_guard lock(State::registryMutex());
        for (const std::weak_ptr<State>& weak : State::registry()) {
            if (std::shared_ptr<State> state = weak.lock())
                states.push_back(std::move(state));
        }
    }
    for (const std::shared_ptr<State>& state : states) {
        std::unique_lock lock(state->mutex);
        state->changed.wait(lock, [&] {
            return (!state->pending || state->pending->indexPath != indexPath)
                && (!state->busy || state->writingPath != indexPath);
        });
    }
}

bool PLMIndexFileWriter::writeDataAtomically(const QByteArray& data, const QString& path, QString* reason)
{
    platform::Error error;
    if (platform::writeDataToFileAtomically(data, path, &error))
        return true;
    if (reason)
        *reason = error.localizedDescription();
    return false;
}

// --- The worker ----------------------------------------------------------------------------------------------

void PLMIndexFileWriter::State::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return pending || stopping; });
        if (!pending)
            return;
        const Write write = std::move(*pending);
        pending.reset();
        busy = true;
        writingPath = write.indexPath;
        std::vector<Write> freed = std::exchange(replaced, {});
        lock.unlock();
        freed.clear();
        QString reason;
        const bool written = perform(write, &reason);
        lock.lock();
        busy = false;
        writingPath.clear();
        const int replaced = std::exchange(replacedIndexDescriptor, -1);
        if (!written) {
            failure = reason;
            QMetaObject::invokeMethod(
                receiver.get(),
                [this] {
                    if (const std::optional<QString> taken = takeFailure(); taken && failureHandler)
                        failureHandler(*taken);
                },
                Qt::QueuedConnection);
        }
        changed.notify_all();
        if (replaced >= 0) {
            lock.unlock();
            if (releaser.joinable())
                releaser.join();
            releaser = std::thread([replaced] { ::close(replaced); });
            lock.lock();
        }
    }
}

bool PLMIndexFileWriter::State::perform(const Write& write, QString* reason)
{
    // A copy that already holds the index about to be replaced stays as it is (a save that changed nothing
    // in the index would otherwise zip the same megabytes again).
    const quint64 current = QFileInfo(write.indexPath).isFile() ? versionOnDisk(write.indexPath) : 0;
    QStringList upToDate;
    for (const QString& path : write.copyPaths) {
        if (current != 0 && holdsVersion(path, current))
            upToDate.append(path);
    }
    for (const QString& path : write.removedPaths) {
        if (upToDate.contains(path))
            continue;
        keptCopies.remove(path);
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            QFile::remove(path);
    }
    const auto makeCopies = [&] {
        if (write.copyPaths.size() <= upToDate.size() || !QFileInfo(write.indexPath).isFile())
            return;
        const QByteArray zip = zippedCurrentIndex(write.indexPath);
        for (const QString& path : write.copyPaths) {
            if (upToDate.contains(path))
                continue;
            keptCopies.remove(path);
            if (zip.isEmpty() || !platform::writeDataToFileAtomically(zip, path)) {
                qWarning().noquote() << "*** Error: Could not keep a copy of the binder XML file at" << path;
                continue;
            }
            if (current != 0) {
                const QFileInfo copy(path);
                keptCopies.insert(path, {current, copy.size(), copy.lastModified()});
            }
        }
    };
    QByteArray data = takeSpareBuffer();
    if (writesBeside) {
        // The new index is written and synced beside the old one while the copies of the old one are zipped
        // and written; it replaces the old one only once they are on disk, as it would after them.
        std::thread copier(makeCopies);
        const bool written = writeIndexBeside(write.index, write.indexPath, data, reason);
        copier.join();
        if (written)
            replacedIndexDescriptor
                = ::open(QFile::encodeName(write.indexPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (!written || !replaceIndexWithTheOneBeside(write.indexPath, reason))
            return false;
    } else {
        data = write.index.joined();
        makeCopies();
        if (!dataWriter(data, write.indexPath, reason))
            return false;
    }
    for (const QString& path : write.supersededIndexPaths) {
        if (path != write.indexPath && QFileInfo(path).isFile() && !QFile::remove(path))
            qWarning().noquote() << "*** Error: Could not remove the older binder XML file" << path;
    }
    const QFileInfo info(write.indexPath);
    if (current == 0 || lastPath != write.indexPath || data != lastBytes)
        ++lastVersion;
    lastPath = write.indexPath;
    keepSpareBuffer(std::exchange(lastBytes, std::move(data)));
    lastSize = info.size();
    lastModified = info.lastModified();
    return true;
}

QString PLMIndexFileWriter::State::pathBeside(const QString& indexPath)
{
    const QFileInfo index(indexPath);
    return index.dir().filePath(QStringLiteral(".") + index.fileName() + QStringLiteral(".saving"));
}

bool PLMIndexFileWriter::State::writeIndexBeside(
    const PLMProjectIndexPieces& index, const QString& indexPath, QByteArray& data, QString* reason)
{
    const QString beside = pathBeside(indexPath);
    // Joined as it is written: the disk takes the first megabytes while the rest is joined.
    platform::Error error;
    if (!platform::writeFileAtomically(
            beside, [&](const platform::AtomicFileSink& sink) { return index.writeJoined(sink, data); }, &error)) {
        if (reason)
            *reason = error.localizedDescription();
        return false;
    }
    // The index keeps its permissions, as a file written over in place does.
    struct stat existing { };
    if (::lstat(QFile::encodeName(indexPath).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::chmod(QFile::encodeName(beside).constData(), existing.st_mode & 07777);
    return true;
}

bool PLMIndexFileWriter::State::replaceIndexWithTheOneBeside(const QString& indexPath, QString* reason)
{
    const QByteArray beside = QFile::encodeName(pathBeside(indexPath));
    // rename replaces the entry at the path itself: a link there is replaced, its target left alone.
    if (::rename(beside.constData(), QFile::encodeName(indexPath).constData()) == 0)
        return true;
    const int failure = errno;
    ::unlink(beside.constData());
    if (reason)
        *reason = QString::fromLocal8Bit(std::strerror(failure));
    return false;
}

quint64 PLMIndexFileWriter::State::versionOnDisk(const QString& indexPath) const
{
    const QFileInfo info(indexPath);
    return lastPath == indexPath && info.size() == lastSize && info.lastModified() == lastModified ? lastVersion : 0;
}

bool PLMIndexFileWriter::State::holdsVersion(const QString& copyPath, quint64 version) const
{
    const auto kept = keptCopies.constFind(copyPath);
    if (kept == keptCopies.cend() || kept->version != version)
        return false;
    const QFileInfo copy(copyPath);
    return copy.isFile() && copy.size() == kept->size && copy.lastModified() == kept->modified;
}

QByteArray PLMIndexFileWriter::State::zippedCurrentIndex(const QString& indexPath)
{
    const QFileInfo info(indexPath);
    const auto zipped = [&](const QByteArray& contents, const QDateTime& modified) {
        const std::optional<JXDeflatedData> deflated = copyDeflater.deflated(contents);
        return deflated ? JXZipManager::zipArchiveDataForDeflatedFileData_entryName_modificationDate(
                   *deflated, info.fileName(), modified)
                        : QByteArray();
    };
    // The bytes last written hold the file only while nobody else has written it since.
    if (lastPath == indexPath && info.size() == lastSize && info.lastModified() == lastModified)
        return zipped(lastBytes, lastModified);
    const std::optional<QByteArray> contents = platform::readFileContents(indexPath);
    if (!contents)
        return {};
    return zipped(*contents, info.lastModified());
}

QByteArray PLMIndexFileWriter::State::takeSpareBuffer()
{
    for (auto spare = spareBuffers.begin(); spare != spareBuffers.end(); ++spare) {
        if (spare->isDetached()) {
            QByteArray buffer = std::move(*spare);
            spareBuffers.erase(spare);
            return buffer;
        }
    }
    return {};
}

void PLMIndexFileWriter::State::keepSpareBuffer(QByteArray buffer)
{
    // Two: the one the deflater may still hold, and one free by the next save.
    constexpr size_t kept = 2;
    if (buffer.capacity() == 0)
        return;
    spareBuffers.push_back(std::move(buffer));
    if (spareBuffers.size() > kept)
        spareBuffers.erase(spareBuffers.begin());
}

std::optional<QString> PLMIndexFileWriter::State::takeFailure()
{
    const std::lock_guard lock(mutex);
    return std::exchange(failure, std::nullopt);
}
