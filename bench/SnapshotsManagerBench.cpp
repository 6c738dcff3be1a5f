// The Snapshots Manager's list of a project with 500 items of 20 snapshots each (and, to show that the cost
// follows the project's size, with 50): reading every item folder into rows, and one search over the rows.
#include "BenchSnapshotWords.h"
#include "BenchTemporaryDir.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMSnapshotStorePort.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/snapshots/PLMSnapshotsManagerList.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/text/JXTextStorage.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>

namespace {

// Loading a project's snapshots into rows and searching those rows are timed against a store that
// implements the snapshot port. The store writes real snapshot folders with PLMXMLGenerator and
// keeps the matching search strings in memory, and the manager's list is loaded through it.
// store() keeps one such project for each size, so both benchmarks share it and building it stays
// outside the timed loops. Port methods that change a document do nothing here or report that
// nothing was done.
constexpr int snapshotsPerItem = 20;

using benchsnapshots::words;

// The project's items and their search strings as the document keeps them; the folders are real.
class BenchStore : public PLMSnapshotStorePort {
public:
    explicit BenchStore(int items)
    {
        JXPackageRTFCodec::install();
        // Set before the loop, because pathOfSnapshotsArchiveForBinderDocument builds each
        // folder's path from it.
        m_project = m_home.filePath(QStringLiteral("Book.plum"));
        std::mt19937 random(7);
        // A fixed date, like the fixed seed above, keeps the snapshots the same from run to run.
        const QDateTime start = PLMXMLGenerator::snapshotDateFromDate(QDateTime(QDate(2023, 1, 1), QTime(9, 0)));
        for (int i = 0; i < items; ++i) {
            auto item = PLMBinderDocument::initLeaf();
            item->setType(PLMBinderDocument::TextType);
            item->setTitle(QStringLiteral("Scene %1").arg(i + 1));
            m_items.insert(item->uniqueID(), item);
            const QString folder = pathOfSnapshotsArchiveForBinderDocument(item);
            QDir().mkpath(folder);
            PLMSnapshotList list;
            PLMSnapshotSearchStringsTable strings;
            for (int s = 0; s < snapshotsPerItem; ++s) {
                PLMSnapshot snapshot;
                // Items start an hour apart and their snapshots follow by the minute: i = 2 and s
                // = 3 gives 7200 + 180 = 7380 seconds after the start. Twenty snapshots span 19
                // minutes, so the dates of two items never overlap.
                snapshot.date = start.addSecs(qint64(i) * 3600 + s * 60);
                snapshot.title = QStringLiteral("Draft %1").arg(s + 1);
                const QString text = words(random, 60);
                snapshot.text = std::make_shared<JXTextStorage>(text);
                list.append(snapshot);
                // Keyed by the same date the snapshot is saved with, which is what links a text on
                // disk to its search strings. Two snapshots of an item with equal dates would
                // share one entry.
                strings.insert(snapshot.date, {snapshot.title, text, QString()});
            }
            PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(list, folder, m_project);
            m_strings.insert(item->uniqueID(), strings);
        }
    }

    QString projectPath() const override { return m_project; }
    const void* notificationObject() const override { return this; }
    // An unknown identifier gives an empty Item, which the identifier and title lookups below
    // answer with an empty string.
    Item binderDocumentForUniqueID(const QString& uuid) const override { return m_items.value(uuid); }
    QString uniqueIDOfBinderDocument(const Item& item) const override { return item ? item->uniqueID() : QString(); }
    QString uniqueIDOfBinderDocumentInUserInfo(const QVariantMap&) const override { return {}; }
    QVariantMap userInfoForBinderDocument(const Item&) const override { return {}; }
    QString displayTitleForBinderDocument(const Item& item) const override { return item ? item->title() : QString(); }
    // The item must not be null, as its identifier names the folder. The constructor writes to
    // this same path, so reading finds what was saved.
    QString pathOfSnapshotsArchiveForBinderDocument(const Item& item) const override
    {
        return QDir(m_project).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(item->uniqueID()));
    }
    // Reads from disk on each call and keeps nothing, so repeated loads do the full work again.
    PLMSnapshotList snapshotsAtPath_loadTextLazily(const QString& folder, bool lazily) const override
    {
        return PLMXMLGenerator::sharedInstance().snapshotsAtPath_projectPath_loadTextLazily(folder, m_project, lazily);
    }
    std::shared_ptr<JXTextStorage> textStorageForSnapshot_ofBinderDocument(PLMSnapshot*, const Item&) override
    {
        return nullptr;
    }
    std::shared_ptr<JXTextStorage> mainTextStorageForBinderDocument(const Item&) override { return nullptr; }
    bool takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(const Item&, const QString&, bool) override
    {
        return false;
    }
    void rollBackTextStorageOfTextDocument_toText(const Item&, const platform::AttributedString*) override { }
    void updateSnapshotSearchIndexesForBinderDocument_withSnapshots(const Item&, const PLMSnapshotList&) override { }
    QVariantMap snapshotInfoForBinderDocument_snapshot(const Item&, const PLMSnapshot&) const override { return {}; }
    // Returns the strings gathered while the folders were written; no text is read for them.
    PLMSnapshotSearchStringsTable snapshotSearchIndexStringsForBinderDocument(const Item& item) override
    {
        return m_strings.value(item->uniqueID());
    }

private:
    // Owns the folder on disk that the paths lie in, so it has to live as long as the store is
    // read.
    BenchTemporaryDir m_home;
    QString m_project;
    QHash<QString, Item> m_items;
    QHash<QString, PLMSnapshotSearchStringsTable> m_strings;
};

BenchStore& store(int items)
{
    static std::map<int, std::unique_ptr<BenchStore>> stores;
    // Indexing inserts a null pointer for a size not seen before, and the reference lets the next
    // lines fill that entry. The stores are held by pointer in a map, so references handed out
    // earlier stay valid when another size is added.
    std::unique_ptr<BenchStore>& made = stores[items];
    if (!made)
        made = std::make_unique<BenchStore>(items);
    return *made;
}

void BM_ListEverySnapshot(benchmark::State& state)
{
    BenchStore& project = store(int(state.range(0)));
    for (auto _ : state) {
        const std::optional<PLMSnapshotsManagerList> list = PLMSnapshotsManagerList::load(project);
        benchmark::DoNotOptimize(list->rows().size());
    }
    // Loads once more after the loop, outside the timing, only to report the number of rows.
    state.counters["rows"] = double(PLMSnapshotsManagerList::load(project)->rows().size());
}
// Wall time is reported, since CPU time would leave out waiting for the disk.
BENCHMARK(BM_ListEverySnapshot)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchEverySnapshot(benchmark::State& state)
{
    // Loaded and copied out before the loop, so only the search itself is timed.
    const PLMSnapshotsManagerList list = *PLMSnapshotsManagerList::load(store(int(state.range(0))));
    for (auto _ : state) {
        const QList<int> found = list.search(QStringLiteral("lantern harbour"));
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(BM_SearchEverySnapshot)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
