// Another project brought in whole: the merge of an unchanged copy of a project of 5,000 items (target: under
// 2 s) and of one of 500 items, and the import of a 500-item project into the 5,000-item project (target:
// under 3 s) and into an empty one. Unchanged items must cost the merge next to nothing.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/import/PLMProjectPackageCopy.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/ports/PLMProjectIndexWritesPort.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace {

// Opened once per package and kept to the end of the process (a project closed after the application has gone
// would reach for its fonts), then closed with its lock removed: a repetition finds the project open already,
// which a second opening of the package would refuse.
PLMMainDocument& openedProject(const benchprojects::Layout& layout)
{
    static auto* opened = new QHash<QString, std::shared_ptr<PLMMainDocument>>();
    if (const std::shared_ptr<PLMMainDocument> known = opened->value(layout.name))
        return *known;
    const benchprojects::Project made = benchprojects::writeProject(layout);
    const std::shared_ptr<PLMMainDocument> document = benchkept::openDocument(made.path);
    opened->insert(layout.name, document);
    return *document;
}

PLMImportPanelsController& importer(PLMMainDocument& document)
{
    auto* controller
        = dynamic_cast<PLMImportPanelsController*>(PLMProjectImportExportPort::of(document).importController());
    if (!controller)
        qFatal("No import controller.");
    return *controller;
}

void BM_MergeUnchangedCopy(benchmark::State& state)
{
    PLMImportPanelsController::install();
    const bool large = state.range(0) != 0;
    PLMMainDocument& document = large ? openedProject({QStringLiteral("MergeLarge"), 50, 99, 200, true})
                                      : openedProject({QStringLiteral("MergeSmall"), 5, 99, 200, true});
    document.saveDocument(nullptr);
    PLMProjectIndexWritesPort::of(document).finishPendingSaves();
    const QString copy = benchprojects::home().filePath(
        QFileInfo(document.projectPath()).completeBaseName() + QStringLiteral(" Copy.plum"));
    QDir(copy).removeRecursively();
    if (!PLMProjectPackageCopy::copyPackage_toPath(document.projectPath(), copy))
        qFatal("The copy could not be made.");
    PLMProjectPort& services = document;
    const qsizetype before = document.allBinderDocuments().size();
    state.counters["items"] = double(before);
    for (auto _ : state) {
        // Reading the other version's index is part of the merge the user waits for.
        QString author;
        const platform::XMLElement root
            = PLMImportProjectPort::of(services).otherProjectXMLElementAtPath_author_projectIdentifier(
                copy, &author, nullptr);
        importer(document).importAndMergeProjectAtPath_plumProjectXMLElement_author(copy, root, author);
        state.PauseTiming();
        if (document.allBinderDocuments().size() != before)
            state.SkipWithError("The unchanged copy changed the binder.");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergeUnchangedCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ImportFiveHundredItemProject(benchmark::State& state)
{
    PLMImportPanelsController::install();
    const bool large = state.range(0) != 0;
    PLMMainDocument& document = large ? openedProject({QStringLiteral("ImportProjectLarge"), 50, 99, 200, true})
                                      : openedProject({QStringLiteral("ImportProjectEmpty"), 0, 0, 0, false});
    const QString source = benchprojects::writeProject({QStringLiteral("FiveHundred"), 5, 99, 200, true}).path;
    PLMBinderController& binder = *PLMBinderController::of(document.binderController());
    state.counters["items"] = double(document.allBinderDocuments().size());
    for (auto _ : state) {
        importer(document).importPlumenerProject(source);
        state.PauseTiming();
        const PLMBinderDocumentPointer folder = binder.contents().last();
        if (PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({folder}).size() < 500)
            state.SkipWithError("The import did not bring the 500 items.");
        // The next run starts from the same project.
        binder.removeBinderDocuments({folder});
        for (const PLMBinderDocumentPointer& item :
            PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({folder}))
            binder.pasteboardDocument()->removeDocumentContainerOfBinderDocument(item);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportFiveHundredItemProject)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
