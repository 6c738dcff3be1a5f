// Printing from an editor pane: the text to print for 300 scenes of 700 words with titles, synopses and notes
// (target: under 500 ms), assembled alone and then prepared for the page view as the Print command does. The
// scenes' texts are on disk, as after opening the project: printing opens each and closes it again.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/editor/PLMEditorPrinting.h"
#include "platform/text/MutableAttributedString.h"

#include <benchmark/benchmark.h>

namespace {

struct Printed {
    std::shared_ptr<PLMMainDocument> document;
    PLMBinderDocumentList scenes;
};

// Made once and kept to the end: a project closed after the application is gone would abort the program.
const Printed& printedProject()
{
    static const Printed& printed = *new Printed([] {
        const benchprojects::Project made
            = benchprojects::writeProject({QStringLiteral("Printing"), 10, 30, 700, true});
        const QDir data(QDir(made.path).filePath(QStringLiteral("Files/Data")));
        Printed result;
        result.document = benchkept::openDocument(made.path);
        for (const PLMBinderDocumentPointer& item : result.document->allTextBinderDocuments()) {
            if (item->type() != PLMBinderDocument::TextType)
                continue;
            result.scenes.append(item);
            const QString notes = data.filePath(item->uniqueID() + QStringLiteral("/notes.rtf"));
            if (!QFile::exists(notes)) {
                QString styles;
                platform::writeDataToFileAtomically(
                    PLMItemTextFiles::dataFromAttributedString(
                        platform::AttributedString(QStringLiteral("Remember the lamps and the rain.")), made.path, true,
                        &styles),
                    notes);
            }
        }
        return result;
    }());
    return printed;
}

QVariantMap printOptions()
{
    QVariantMap options = PLMPageLayoutSettings::defaultPageLayoutAttributes();
    options.insert(PLMPageLayoutPrintTitleKey, true);
    options.insert(PLMPageLayoutPrintSynopsisKey, true);
    options.insert(PLMPageLayoutPrintTextKey, true);
    options.insert(PLMPageLayoutPrintNotesKey, true);
    return options;
}

void BM_AssembleTextToPrint(benchmark::State& state)
{
    const Printed& printed = printedProject();
    PLMEditorPrinting::Assembly assembly;
    assembly.items = printed.scenes;
    const QVariantMap options = printOptions();
    state.counters["items"] = double(printed.scenes.size());
    for (auto _ : state) {
        platform::MutableAttributedString text
            = PLMEditorPrinting::assembledTextToPrint(*printed.document, assembly, options);
        if (state.range(0) == 1) {
            const platform::AttributedString prepared
                = PLMEditorPrinting::preparedTextToPrint(*printed.document, text, options);
            benchmark::DoNotOptimize(prepared.length());
        } else {
            benchmark::DoNotOptimize(text.length());
        }
    }
}
BENCHMARK(BM_AssembleTextToPrint)->ArgName("prepared")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
