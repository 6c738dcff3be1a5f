// Merging 50 texts of 2,000 words, each with a snapshot of its own and one taken at the same second as the
// others' (target: under 1 s): texts, notes, keywords and bookmarks joined into the first item, the snapshots
// read, joined and written into its folder, and the other 49 items deleted with their files.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"

#include <QDirIterator>
#include <benchmark/benchmark.h>

namespace {

constexpr int itemCount = 50;

void copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator files(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (files.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

// Two snapshots for every scene of the template: one of a second shared by all, one of its own.
void writeSnapshots(const QString& packagePath)
{
    const QDir package(packagePath);
    const QDateTime shared = PLMXMLGenerator::snapshotDateFromDate(QDateTime::currentDateTime().addDays(-2));
    int index = 0;
    for (const QString& uuid :
        QDir(package.filePath(QStringLiteral("Files/Data"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = package.filePath(QStringLiteral("Snapshots/%1.snapshots").arg(uuid));
        if (QFileInfo::exists(folder))
            continue;
        QDir().mkpath(folder);
        PLMSnapshotList list;
        for (const QDateTime& date : {shared, shared.addSecs(3600 + 60 * index)}) {
            PLMSnapshot snapshot;
            snapshot.date = date;
            snapshot.title = QStringLiteral("Snapshot");
            snapshot.text = std::make_shared<JXTextStorage>(
                QStringLiteral("the night was dark and stormy ").repeated(330) + QString::number(index));
            list.append(snapshot);
        }
        PLMXMLGenerator::sharedInstance().saveSnapshots_toPath_projectPath(list, folder, packagePath);
        ++index;
    }
}

// A fresh copy of the project, opened headless.
std::shared_ptr<PLMMainDocument> openCopy(const QString& templatePath, const QString& copyPath)
{
    QDir(copyPath).removeRecursively();
    copyFolder(templatePath, copyPath);
    auto opened = benchkept::openDocument(copyPath);
    return opened;
}

void BM_MergeFiftyItemsWithSnapshots(benchmark::State& state)
{
    const benchprojects::Project made
        = benchprojects::writeProject({QStringLiteral("MergeSource"), 1, itemCount, 2000, true});
    JXPackageRTFCodec::install();
    writeSnapshots(made.path);
    platform::UserDefaults::standard().setBool(QStringLiteral("PLMSuppressMergeWarning"), true);
    const QString copyPath = benchprojects::home().filePath(QStringLiteral("MergeCopy.plum"));
    bool refused = false;
    qsizetype snapshots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<PLMMainDocument> project = openCopy(made.path, copyPath);
        const PLMBinderDocumentList scenes
            = project->binderController()->draftFolder()->binderChildren().first()->binderChildren();
        PLMItemTextStoragesPort::of(*project).loadTextStoragesOfBinderDocuments(scenes);
        state.ResumeTiming();
        const bool merged = project->textCommands().mergeBinderDocuments(scenes);
        state.PauseTiming();
        snapshots = project->snapshotsForBinderDocument(scenes.first()).size();
        refused = refused || !merged;
        project->close();
        project.reset();
        state.ResumeTiming();
    }
    if (refused)
        state.SkipWithError("the merge was refused");
    else if (snapshots != itemCount + 1)
        state.SkipWithError("the snapshots were not joined into one shared and 50 own");
    state.counters["snapshots"] = double(snapshots);
    state.counters["items"] = itemCount;
}
BENCHMARK(BM_MergeFiftyItemsWithSnapshots)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
