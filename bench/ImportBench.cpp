// An import run of 1,000 files (500 Markdown, 500 RTF, 200 words each: 200,000 words) into the Research folder
// of an empty project and of a project of 5,000 items (target: under 3 s, no slower in the larger one).
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMImportControllerPort.h"

#include <benchmark/benchmark.h>

namespace {

// The folder of files to import, written once.
QString sourceFolder()
{
    static const QString folder = [] {
        const QString path = benchprojects::home().filePath(QStringLiteral("ImportSource"));
        if (QDir(path).exists())
            return path;
        QDir().mkpath(path);
        const QStringList vocabulary
            = QStringLiteral("the harbour lay quiet while ferries crossed under grey skies and gulls circled masts")
                  .split(u' ');
        for (int i = 0; i < 1000; ++i) {
            QString words;
            for (int w = 0; w < 200; ++w) {
                words += vocabulary.at((i * 7 + w * 3) % vocabulary.size());
                words += (w % 15 == 14) ? QStringLiteral(".\n\n") : QStringLiteral(" ");
            }
            const bool markdown = i % 2 == 0;
            const QByteArray data = markdown
                ? (QStringLiteral("# Part %1\n\n").arg(i) + words).toUtf8()
                : (QStringLiteral("{\\rtf1\\ansi{\\fonttbl\\f0 Times;}\\f0 ")
                    + QString(words).replace(u'\n', QStringLiteral("\\par\n")) + QStringLiteral("}"))
                      .toUtf8();
            platform::writeDataToFileAtomically(data,
                QDir(path).filePath(
                    QStringLiteral("file%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(markdown ? "md" : "rtf")));
        }
        return path;
    }();
    return folder;
}

std::shared_ptr<PLMMainDocument> openedProject(const benchprojects::Layout& layout)
{
    const benchprojects::Project made = benchprojects::writeProject(layout);
    auto opened = benchkept::openDocument(made.path);
    return opened;
}

void BM_ImportThousandFiles(benchmark::State& state)
{
    PLMImportPanelsController::install();
    const bool large = state.range(0) != 0;
    // Kept to the end of the process: a project closed after the application has gone would reach for its fonts.
    static const auto* empty
        = new std::shared_ptr<PLMMainDocument>(openedProject({QStringLiteral("ImportEmpty"), 0, 0, 0, false}));
    static const auto* full
        = new std::shared_ptr<PLMMainDocument>(openedProject({QStringLiteral("ImportLarge"), 50, 99, 200, true}));
    PLMMainDocument& document = large ? **full : **empty;
    PLMBinderController& binder = *PLMBinderController::of(document.binderController());
    const QString source = sourceFolder();
    state.counters["items"] = double(document.allBinderDocuments().size());
    for (auto _ : state) {
        const std::optional<PLMBinderDocumentList> made
            = document.importFiles_intoParent_atIndex({source}, binder.researchFolder(), -1);
        state.PauseTiming();
        if (!made || made->size() != 1 || made->first()->childCount() != 1000)
            state.SkipWithError("The import did not make the 1,000 items.");
        binder.removeBinderDocuments(*made);
        // The package keeps no trace of the run, so that the next one (or run) starts from the same project.
        for (const PLMBinderDocumentPointer& item :
            PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(*made))
            binder.pasteboardDocument()->removeDocumentContainerOfBinderDocument(item);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportThousandFiles)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace
