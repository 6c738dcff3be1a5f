// The template chooser with 50 user templates (projects of about 100 and of about 1,000 items: listing reads
// each file's description and decodes nothing else, target < 0.5 s), and making then opening a project from a
// template of about 5,000 items (target < 3 s).
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/document/PLMMainDocument.h"
#include "app/document/PLMTemplateXMLGenerator.h"
#include "app/templates/PLMTemplatesPanelController.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace templatesbench {

// A template of the project, written once per run into the home.
QString templateOfProject(const benchprojects::Layout& layout, const QString& templatePath)
{
    // Only the presence of the file is checked, not its layout, so a caller must put whatever
    // varies into the name. The chapter count is in it, and the List and Make prefixes keep apart
    // layouts that differ in their fourth value (20 and 200).
    if (QFile::exists(templatePath))
        return templatePath;
    const benchprojects::Project made = benchprojects::writeProject(layout);
    if (!PLMTemplateXMLGenerator::sharedInstance().createTemplateAtPath_fromProjectAtPath_templateAttributes_error(
            templatePath, made.path,
            {{PLMTemplateTitleKey, layout.name}, {PLMTemplateCategoryKey, 4},
                {PLMTemplateCustomCategoryNameKey, QStringLiteral("Bench")}},
            nullptr))
        qFatal("The benchmark template could not be written.");
    return templatePath;
}

// 50 copies of one template in the user templates folder (emptied first).
void fillUserTemplates(int chapters)
{
    const QString folder = PLMTemplateXMLGenerator::sharedInstance().userTemplatesFolderCreatingIfNecessary(true);
    // Emptying must come before the copying: QFile::copy never overwrites, so after the run with 1
    // chapter the run with 10 would otherwise still list the small T0 to T49. The folder itself
    // goes too, hence the mkpath, without which the copies would have nowhere to land.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString source = templateOfProject({QStringLiteral("List%1").arg(chapters), chapters, 99, 20, true},
        benchprojects::home().filePath(QStringLiteral("List%1.plumtemplate").arg(chapters)));
    for (int i = 0; i < 50; ++i)
        QFile::copy(source, QDir(folder).filePath(QStringLiteral("T%1.plumtemplate").arg(i)));
}

void BM_ListingFiftyUserTemplates(benchmark::State& state)
{
    fillUserTemplates(int(state.range(0)));
    PLMTemplatesPanelController panel;
    // Called before the loop so that whatever the window needs to set up stays out of the listing
    // time.
    panel.window();
    for (auto _ : state)
        panel.loadTemplatesFromDisk();
    // A chapter counts as 100 items, itself and its 99 scenes: argument 1 gives 100 items,
    // argument 10 gives 1,000.
    state.counters["itemsPerTemplate"] = double(state.range(0) * 100);
}
BENCHMARK(BM_ListingFiftyUserTemplates)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_MakingAndOpeningAProjectFromATemplate(benchmark::State& state)
{
    const int chapters = int(state.range(0));
    // Made ahead of the loop, so writing the source project and its template is not timed.
    const QString templatePath = templateOfProject({QStringLiteral("Make%1").arg(chapters), chapters, 99, 200, true},
        benchprojects::home().filePath(QStringLiteral("Make%1.plumtemplate").arg(chapters)));
    int round = 0;
    for (auto _ : state) {
        // The round number gives each pass a path of its own: Made50-0.plum, then Made50-1.plum,
        // then Made50-2.plum.
        const QString path
            = benchprojects::home().filePath(QStringLiteral("Made%1-%2.plum").arg(chapters).arg(round++));
        if (!PLMTemplateXMLGenerator::sharedInstance().createProjectAtPath_fromTemplateAtPath_localize_error(
                path, templatePath, false, nullptr))
            qFatal("No project was made from the template.");
        PLMTemplatesPanelController::clearNewProjectSettingsForNewProjectAtPath(path);
        auto opened = benchkept::newDocument();
        if (!opened->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, nullptr))
            qFatal("The project made from the template could not be opened.");
        benchmark::DoNotOptimize(opened.get());
        // Closing and deleting are not timed. The document is released before its folder is
        // removed, so it is not left open on files that are gone.
        state.PauseTiming();
        opened.reset();
        QDir(path).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["items"] = double(chapters * 100);
}
BENCHMARK(BM_MakingAndOpeningAProjectFromATemplate)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace templatesbench
