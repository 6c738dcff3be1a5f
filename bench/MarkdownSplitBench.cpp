// Import and split of one 200,000-word Markdown file at its 400 headings (one, two and three marks) into the
// Research folder of an empty project and of a project of 5,000 items (target: under 1 s, no slower in the
// larger one). The cut alone is measured too.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderPasteboardTypes.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMMainDocument.h"
#include "app/import/PLMOutlineEntries.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "app/importpanels/PLMImportSplitter.h"
#include "app/ports/PLMBinderPasteboardPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectImportExportPort.h"

#include <benchmark/benchmark.h>

namespace {

QString markdownText()
{
    const QStringList vocabulary
        = QStringLiteral("the harbour lay quiet while ferries crossed under grey skies and gulls circled masts")
              .split(u' ');
    QString text;
    for (int heading = 0; heading < 400; ++heading) {
        // The marks go round in threes: heading 0 gets one, 1 gets two, 2 gets three, and 3 gets
        // one again. No body word contains a mark, so the text holds exactly the 400 headings that
        // both benchmarks check for.
        text += QString(1 + heading % 3, u'#') + QStringLiteral(" Section %1\n").arg(heading);
        for (int w = 0; w < 500; ++w) {
            // Steps of 3 through 14 words meet all of them before repeating, and an odd heading
            // starts 7 further on. Heading 1 goes 7, 10, 13 and then 16 % 14 = 2: under, and,
            // masts, lay.
            text += vocabulary.at((heading * 7 + w * 3) % vocabulary.size());
            // A paragraph ends after every fifteenth word: 33 of them take 495 words. The last 5
            // are closed by the line breaks after the loop, which also put the next heading at the
            // start of a line.
            text += (w % 15 == 14) ? QStringLiteral(".\n\n") : QStringLiteral(" ");
        }
        text += QStringLiteral("\n\n");
    }
    return text;
}

QString sourceFile()
{
    static const QString path = [] {
        const QString file = benchprojects::home().filePath(QStringLiteral("SplitSource/Long.md"));
        QDir().mkpath(QFileInfo(file).absolutePath());
        platform::writeDataToFileAtomically(markdownText().toUtf8(), file);
        return file;
    }();
    return path;
}

std::shared_ptr<PLMMainDocument> openedProject(const benchprojects::Layout& layout)
{
    const benchprojects::Project made = benchprojects::writeProject(layout);
    // Closed with its lock removed when the runs are over, so that a later program opening the package finds none.
    auto opened = benchkept::openDocument(made.path);
    return opened;
}

void BM_SplitMarkdownAtHeadings(benchmark::State& state)
{
    // Both are installed before a project is opened; the casts below look for these types behind
    // the port, and the run is skipped if they aren't found.
    PLMImportPanelsController::install();
    PLMImportSplitter::install();
    const bool large = state.range(0) != 0;
    // Kept to the end of the process: a project closed after the application has gone would reach for its fonts.
    static const auto* empty
        = new std::shared_ptr<PLMMainDocument>(openedProject({QStringLiteral("SplitEmpty"), 0, 0, 0, false}));
    // 50 chapters of 99 scenes make the 5,000 items. Both projects are opened on the first call,
    // whichever size it asks for, and before the timing.
    static const auto* full
        = new std::shared_ptr<PLMMainDocument>(openedProject({QStringLiteral("SplitLarge"), 50, 99, 200, true}));
    PLMMainDocument& document = large ? **full : **empty;
    PLMBinderController& binder = *PLMBinderController::of(document.binderController());
    auto* controller
        = dynamic_cast<PLMImportPanelsController*>(PLMProjectImportExportPort::of(document).importController());
    auto* splitter = controller ? dynamic_cast<PLMImportSplitter*>(controller->splitter()) : nullptr;
    if (!splitter) {
        state.SkipWithError("No splitter installed.");
        return;
    }
    splitter->setSplitsPlainTextByMarkdownHeadings(true);
    splitter->setConvertsMarkdown(false);
    const QString source = sourceFile();
    state.counters["items"] = double(document.allBinderDocuments().size());
    for (auto _ : state) {
        // Appends after the last child of Research. The clean-up below takes out what was made, so
        // each pass starts from the same project.
        const PLMBinderDocumentList made = splitter->importAndSplitFile_intoParent_atIndex(
            source, binder.researchFolder(), binder.researchFolder()->childCount());
        state.PauseTiming();
        if (made.size() != 400)
            state.SkipWithError("The split did not make the 400 items.");
        // Collected before the removal, while the descendants can still be reached from their
        // parents.
        const PLMBinderDocumentList all = PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(made);
        PLMBinderDocumentList tops;
        for (const PLMBinderDocumentPointer& item : made) {
            if (item->binderParent() == binder.researchFolder())
                tops << item;
        }
        // Only the items directly in Research are named here; the others made hang below one of
        // them and leave the binder with it.
        binder.removeBinderDocuments(tops);
        // Goes through the full list, nested items included, so that the pasteboard document
        // doesn't gather their containers from pass to pass.
        for (const PLMBinderDocumentPointer& item : all)
            binder.pasteboardDocument()->removeDocumentContainerOfBinderDocument(item);
        state.ResumeTiming();
    }
}
// Argument 0 is the empty project and 1 the large one, so the two times can be compared directly.
BENCHMARK(BM_SplitMarkdownAtHeadings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CutMarkdownIntoEntries(benchmark::State& state)
{
    // Works on the text in memory, with no project or file, so the time is that of the cut and not
    // of making items.
    const platform::AttributedString text(markdownText());
    for (auto _ : state) {
        const QList<PLMOutlineEntry> entries
            = PLMOutlineEntries::entriesFromMarkdownText(text, QStringLiteral("Long"), QStringLiteral("Metadata"));
        // The text opens with a heading, so there is no lead-in that could become an entry of its
        // own.
        if (entries.size() != 400)
            state.SkipWithError("The cut did not give 400 entries.");
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_CutMarkdownIntoEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
