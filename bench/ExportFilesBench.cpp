// Export Files of 20 chapters of 25 scenes of 400 words (target: under 2 s each) to RTF and to DOCX, and the
// same of a tenth of the size: every scene is its own file, so the time follows the number of texts.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMDocumentExport.h"
#include "app/document/PLMMainDocument.h"
#include "app/export/PLMFilesExport.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriting.h"

#include <QMap>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// One open document per project: a package open once cannot be opened a second time.
std::shared_ptr<PLMMainDocument> openProject(const benchprojects::Layout& layout)
{
    // Keyed by the layout's name alone, so two layouts of different size need different names, or
    // the second would get the first one's document. The RTF and DOCX benchmarks of one size share
    // an entry.
    static QMap<QString, std::shared_ptr<PLMMainDocument>> opened;
    if (const std::shared_ptr<PLMMainDocument> document = opened.value(layout.name))
        return document;
    const benchprojects::Project made = benchprojects::writeProject(layout);
    auto document = benchkept::openDocument(made.path);
    opened.insert(layout.name, document);
    return document;
}

void exportChapters(benchmark::State& state, PLMMainDocument& document, PLMExportFormat format)
{
    // Set on every run whatever the format is, before the exporter is made, so the DOCX runs don't
    // depend on an RTF run having come first.
    JXDocxWriting::setWriter(&JXDocxWriter::writeAttributedString_toPath_attributes_error);
    PLMDocumentExport services(document);
    const PLMBinderDocumentList chapters = document.binderController()->draftFolder()->binderChildren();
    PLMExportOptions options;
    options.format = format;
    options.usesNumbers = true;
    state.counters["chapters"] = double(chapters.size());
    for (auto _ : state) {
        // A new name for each pass, so an export doesn't meet the files of the one before. Only
        // the parent folder, Exports, is made here; the target itself is left to the exporter.
        const QString target = benchprojects::home().filePath(
            QStringLiteral("Exports/%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
        QDir().mkpath(QFileInfo(target).absolutePath());
        PLMFilesExport exporter(services);
        const PLMFilesExport::Result result
            = exporter.exportBinderDocuments_toPath_options(chapters, target, options, nullptr);
        // A single failed scene stops the whole program: a time for an export that wrote fewer
        // files would look like a gain.
        if (result.writtenPath.isEmpty() || !result.failures.isEmpty())
            qFatal("The export failed: %s", qPrintable(result.refusal + result.failures.join(u'\n')));
        // Deleting some hundreds of files would otherwise count as export time.
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
}

// 20 x 25 = 500 scenes and 200,000 words against 2 x 25 = 50 scenes and 20,000 words. Scene length
// is equal in both, so the two times differ by the number of texts.
const benchprojects::Layout large {QStringLiteral("ExportFilesLarge"), 20, 25, 400, true};
const benchprojects::Layout small {QStringLiteral("ExportFilesSmall"), 2, 25, 400, true};

void BM_ExportFilesLargeToRTF(benchmark::State& state)
{
    // The project is written and opened here, before the timed loop starts, and the static keeps
    // it for later calls.
    static const std::shared_ptr<PLMMainDocument> document = openProject(large);
    exportChapters(state, *document, PLMExportFormat::RTF);
}
// Wall time is reported, so waiting for the disk counts as well as processor time.
BENCHMARK(BM_ExportFilesLargeToRTF)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ExportFilesLargeToDOCX(benchmark::State& state)
{
    static const std::shared_ptr<PLMMainDocument> document = openProject(large);
    exportChapters(state, *document, PLMExportFormat::DOCX);
}
BENCHMARK(BM_ExportFilesLargeToDOCX)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ExportFilesSmallToRTF(benchmark::State& state)
{
    static const std::shared_ptr<PLMMainDocument> document = openProject(small);
    exportChapters(state, *document, PLMExportFormat::RTF);
}
BENCHMARK(BM_ExportFilesSmallToRTF)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ExportFilesSmallToDOCX(benchmark::State& state)
{
    static const std::shared_ptr<PLMMainDocument> document = openProject(small);
    exportChapters(state, *document, PLMExportFormat::DOCX);
}
BENCHMARK(BM_ExportFilesSmallToDOCX)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
