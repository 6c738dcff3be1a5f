// The engine's part of a mobile sync run without its dialogs: the merge of the desktop and mobile binders
// and the update of the desktop data, on a project of 2,000 texts of which the mobile edition changed 200
// (each holding the desktop text and a sentence more). Target under 3 s.
#include "app/syncsheets/PLMMobileSyncingController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// Makes the parent folders first, because QFile creates a file but not the directories above it. A
// file that cannot be opened is passed over without a report.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A package on disk together with the two binders that describe it. The texts go under the first
// root only; the other two roots stay empty.
struct SyncedProject {
    QTemporaryDir folder;
    QString package;
    PLMBinderDocumentList desktop;
    PLMBinderDocumentList mobile;

    SyncedProject(qsizetype items, qsizetype changed)
    {
        package = QDir(folder.path()).filePath(QStringLiteral("Novel.plum"));
        for (qint64 type : {0, 1, 2}) {
            PLMBinderDocumentPointer root = PLMBinderDocument::init();
            root->setType(type);
            desktop.append(root);
        }
        QByteArray body;
        while (body.size() < 5000)
            body += "The quick brown fox jumps over the lazy dog, and then it runs on. \\par ";
        for (qsizetype i = 0; i < items; ++i) {
            PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
            item->setTitle(QStringLiteral("Scene %1").arg(i));
            desktop.first()->addChild(item);
            const QByteArray text = body + QByteArray::number(i);
            writeFile(QDir(package).filePath(QStringLiteral("Files/Data/%1/content.rtf").arg(item->uniqueID())),
                "{\\rtf1\\ansi\\deff0 " + text + "}");
            // The step is a whole-number division, so changed must lie between 1 and items. With
            // 2,000 and 200 it is 10, and the texts 0, 10, ... 1990 make exactly 200 mobile files;
            // 2,000 and 300 would give a step of 6 and 334 files.
            if (i % (items / changed) == 0)
                writeFile(QDir(package).filePath(QStringLiteral("Mobile/Data/%1/content.rtf").arg(item->uniqueID())),
                    "{\\rtf1\\ansi\\deff0 " + text + " And one more sentence.}");
        }
        // Copied last, when the roots already have their texts; copies taken before the loop above
        // would be of empty roots.
        for (const PLMBinderDocumentPointer& item : desktop)
            mobile.append(item->copyItem());
    }
};

void BM_MergeAndUpdate(benchmark::State& state)
{
    std::optional<SyncedProject> project;
    // Declared after project, so that it is also destroyed first when the function ends.
    std::optional<PLMMobileSyncingController> engine;
    for (auto _ : state) {
        state.PauseTiming();
        // The old engine goes before emplace replaces the project, whose temporary folder is
        // deleted with it. Each run needs a new project, because the run before has already
        // brought the mobile changes into the desktop data.
        engine.reset();
        project.emplace(state.range(0), state.range(0) / 10);
        engine.emplace();
        engine->setProjectPath(project->package);
        engine->setMobileProjectInfo({{PLMMobileBinderKey, QVariant::fromValue(project->mobile)},
            {PLMMobileSyncUUIDKey, QStringLiteral("MOBILE")}, {PLMMobileDeviceNameKey, QStringLiteral("Pocket")}});
        engine->setDesktopProjectInfo({{PLMMobileBinderKey, QVariant::fromValue(project->desktop)},
            {PLMMobileSyncUUIDKey, QStringLiteral("DESKTOP")}});
        state.ResumeTiming();
        // The merge comes first and the update follows on the same engine; both are inside the
        // timing.
        if (engine->resolveDesktopAndMobileConflictsWithCancel() != 3)
            state.SkipWithError("nothing was merged");
        platform::Error error;
        if (!engine->updateDesktopDataFromMobileDataWithObsoleteDocuments_updatedUUIDs_collectionUUIDs_error(
                nullptr, nullptr, nullptr, &error))
            state.SkipWithError("the desktop data was not updated");
    }
}
// The count is fixed because each run first writes 2,200 files with the clock stopped, a cost the
// library would not see when choosing a count itself.
BENCHMARK(BM_MergeAndUpdate)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
