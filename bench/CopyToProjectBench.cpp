// Copy to Project: a folder of 1,000 texts of 1,000 words, each with two snapshots, copied into another
// project (target: under 3 s): the archived copies inserted, then made the target's own (new identities,
// metadata by name, files, styles, snapshots, links and search strings).
// Profile (Release): the step spent 80 % of its wall time waiting for the disk, QFile::copy flushing each of
// the 4,000 copied files (text, synopsis, two snapshots per item) on its own; the copies are now written
// unflushed and flushed together at the end, a few at a time. What is left on the main thread is mostly
// the search strings (each copied text read and its words counted, one item after another).
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<PLMMainDocument> openProject(const benchprojects::Layout& layout, bool snapshots)
{
    const benchprojects::Project made = benchprojects::writeProject(layout);
    if (snapshots) {
        const QDir package(made.path);
        for (const QString& uuid :
            QDir(package.filePath(QStringLiteral("Files/Data"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = package.filePath(QStringLiteral("Snapshots/%1.snapshots").arg(uuid));
            if (QFileInfo::exists(folder))
                continue;
            QDir().mkpath(folder);
            const QString text = package.filePath(QStringLiteral("Files/Data/%1/content.rtf").arg(uuid));
            for (const char* name : {"2026-01-01-10-00-00.rtf", "2026-02-01-10-00-00.rtf"})
                QFile::copy(text, QDir(folder).filePath(QString::fromLatin1(name)));
        }
    }
    auto opened = benchkept::openDocument(made.path);
    return opened;
}

void BM_CopyToProject(benchmark::State& state)
{
    static const std::shared_ptr<PLMMainDocument> source
        = openProject({QStringLiteral("CopySource"), 1, 1000, 1000, true}, true);
    static const std::shared_ptr<PLMMainDocument> target = [] {
        // The copies' files reach the target's folder while its index, closed unsaved, never names them: the
        // target is written anew for each process, else its next open would find files to recover and ask.
        const benchprojects::Layout layout {QStringLiteral("CopyTarget"), 2, 10, 200, true};
        QDir(benchprojects::home().filePath(layout.name + QStringLiteral(".plum"))).removeRecursively();
        QFile::remove(benchprojects::home().filePath(layout.name + QStringLiteral(".made")));
        return openProject(layout, false);
    }();
    const PLMBinderDocumentPointer folder = source->binderController()->draftFolder()->binderChildren().first();
    PLMBinderController& binder = *PLMBinderController::of(target->binderController());
    state.counters["items"] = double(folder->childCount() + 1);
    for (auto _ : state) {
        const PLMBinderDocumentPointer copy = PLMBinderDocument::initWithPasteboardPropertyList_ofType(
            folder->pasteboardPropertyListForType(PLMPasteboardTypeBinderItem), PLMPasteboardTypeBinderItem);
        binder.insertBinderDocument_inParent_atIndex(copy, binder.researchFolder(), -1);
        binder.copyInsertedBinderDocumentFiles_oldProjectPath_newProjectPath(
            {copy}, source->projectPath(), target->projectPath());
        benchmark::DoNotOptimize(copy->uniqueID());
    }
}
BENCHMARK(BM_CopyToProject)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
