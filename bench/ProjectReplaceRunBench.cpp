// A project replace run through its sheet: a word replaced in every text of projects of 200 and 1,000 scenes
// of 700 words (texts loaded from their files on the first run). Target: under 10 s at 1,000.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/document/PLMMainDocument.h"
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/search/PLMProjectReplaceSheetController.h"
#include "platform/foundation/UserDefaults.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace {

// Made once per size and kept to the end: a project closed after the application is gone would abort.
PLMMainDocument* replaceProject(int chapters)
{
    static QHash<int, PLMMainDocument*> made;
    if (PLMMainDocument* known = made.value(chapters))
        return known;
    const benchprojects::Project written
        = benchprojects::writeProject({QStringLiteral("Replace%1").arg(chapters), chapters, 100, 700, true});
    auto* document = new std::shared_ptr<PLMMainDocument>(benchkept::newDocument());
    if (!(*document)->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
        return nullptr;
    (*document)->makeWindowControllers();
    made.insert(chapters, document->get());
    return document->get();
}

void BM_ProjectReplaceRun(benchmark::State& state)
{
    PLMProjectReplaceSheetController::install();
    platform::UserDefaults::standard().setBool(PLMSuppressProjectReplaceWarning, true);
    PLMMainDocument* document = replaceProject(int(state.range(0)) / 100);
    if (!document) {
        state.SkipWithError("the project could not be opened");
        return;
    }
    auto* sheet = dynamic_cast<PLMProjectReplaceSheetController*>(
        PLMProjectImportExportPort::of(*document).projectReplaceSheet());
    sheet->prepareForSheet();
    sheet->searchTextsButton()->setChecked(true);
    sheet->ignoreCaseButton()->setChecked(true);
    sheet->searchTypePopUp()->setCurrentIndex(PLMProjectReplaceOptions::WholeWord);
    bool forth = true;
    for (auto _ : state) {
        // There and back again, so that every run has the word to replace.
        sheet->findTextField()->setText(forth ? QStringLiteral("stormy") : QStringLiteral("tempestuous"));
        sheet->replaceWithTextField()->setText(forth ? QStringLiteral("tempestuous") : QStringLiteral("stormy"));
        forth = !forth;
        sheet->replace();
        if (sheet->replaceResultsTextField()->text() == QStringLiteral("Not found"))
            state.SkipWithError("nothing replaced");
    }
}
BENCHMARK(BM_ProjectReplaceRun)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
