// The compiled text of a 200,000-word draft (20 chapters of 50 scenes of 200 words, chapters on new pages)
// made an ePub 2 on disk. Target: under 0.3 s. Also its parts: the HTML export of the whole text, the
// XHTML rewriting of the content files, and the zip archive; a 20,000-word draft for the small project; and
// Pandoc's ePub 2 of the same words for comparison (when Pandoc is installed).
#include "BenchEBookProject.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMMainDocument.h"
#include "framework/conversion/JXAttributedStringHTMLAdditions.h"
#include "platform/foundation/Error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using benchebook::EBookProject;

EBookProject& eBookProject(int scenesPerChapter)
{
    return benchebook::eBookProject(QStringLiteral("EBook%1").arg(scenesPerChapter), 20, scenesPerChapter, 200, 12);
}

void BM_EPub2OnDisk(benchmark::State& state)
{
    EBookProject& project = eBookProject(int(state.range(0)));
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    QTemporaryDir folder;
    PLMEBookGenerator& generator = PLMEBookGenerator::sharedInstance();
    for (auto _ : state) {
        platform::Error error;
        if (!generator.createEPUB2AtPath_fromAttributedString_compileDraftHelper_error(
                folder.filePath(QStringLiteral("Book.epub")), project.compiled, project.engine, &error))
            state.SkipWithError("the ePub was not written");
    }
    state.counters["bytes"] = double(QFileInfo(folder.filePath(QStringLiteral("Book.epub"))).size());
}
BENCHMARK(BM_EPub2OnDisk)->Arg(50)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The HTML writer's document of the whole text, as the content files ask for it.
void BM_EPub2HTMLExport(benchmark::State& state)
{
    EBookProject& project = eBookProject(50);
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMEBookGenerator generator;
    generator.setCompileDraftHelper(project.engine);
    generator.setEBookType(PLMEBookGenerator::EPub2);
    const QVariantMap attributes = generator.ePubHTMLAttributes();
    for (auto _ : state)
        benchmark::DoNotOptimize(JXAttributedStringHTMLAdditions::HTMLDataFromRange_documentAttributes_imagesSubpaths(
            project.compiled, platform::Range(0, project.compiled.length()), attributes)
                                     .size());
}
BENCHMARK(BM_EPub2HTMLExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The content files: text preparation, export and rewriting together, without the package.
void BM_EPub2ContentFiles(benchmark::State& state)
{
    EBookProject& project = eBookProject(50);
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMEBookGenerator generator;
    generator.setCompileDraftHelper(project.engine);
    generator.setEBookType(PLMEBookGenerator::EPub2);
    generator.setTextContent(project.compiled);
    for (auto _ : state) {
        QTemporaryDir folder;
        QVariantList manifest, contents;
        QStringList css, images;
        QString start;
        generator
            .writeHTML4ContentToPath_coverImageSubpath_manifestInfo_tocInfo_cssFiles_imageFiles_startHTMLFilename_error(
                folder.path(), std::nullopt, &manifest, &contents, &css, &images, &start, nullptr);
        state.counters["files"] = double(manifest.size());
    }
}
BENCHMARK(BM_EPub2ContentFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The zip archive of a finished book folder, in memory.
void BM_EPub2Archive(benchmark::State& state)
{
    EBookProject& project = eBookProject(50);
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    QTemporaryDir folder;
    PLMEBookGenerator generator;
    generator.setCompileDraftHelper(project.engine);
    generator.setEBookType(PLMEBookGenerator::EPub2);
    generator.setTextContent(project.compiled);
    QDir(folder.path()).mkdir(QStringLiteral("OPS"));
    generator.createEPUBmimetypeFileInFolder_error(folder.path(), nullptr);
    generator.createEPUBMetaInfFolderAtPath_error(folder.path(), nullptr);
    generator
        .writeHTML4ContentToPath_coverImageSubpath_manifestInfo_tocInfo_cssFiles_imageFiles_startHTMLFilename_error(
            QDir(folder.path()).filePath(QStringLiteral("OPS")), std::nullopt, nullptr, nullptr, nullptr, nullptr,
            nullptr, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(PLMEBookGenerator::ePubArchiveDataFromFolder_error(folder.path(), nullptr));
}
BENCHMARK(BM_EPub2Archive)->Unit(benchmark::kMillisecond)->UseRealTime();

// Pandoc's ePub 2 of the same words (paragraphs and chapter headings as Markdown), for comparison.
void BM_PandocEPub2OfTheSameText(benchmark::State& state)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    EBookProject& project = eBookProject(50);
    if (pandoc.isEmpty() || !project.engine) {
        state.SkipWithError("Pandoc is not installed");
        return;
    }
    QString markdown = project.compiled.string();
    markdown.replace(QStringLiteral("\n\f"), QStringLiteral("\n\n# Chapter\n\n"));
    markdown.replace(u'\n', QStringLiteral("\n\n"));
    QTemporaryDir folder;
    QFile source(folder.filePath(QStringLiteral("book.md")));
    source.open(QIODevice::WriteOnly);
    source.write(QStringLiteral("---\ntitle: Bench\n---\n\n").toUtf8() + markdown.toUtf8());
    source.close();
    for (auto _ : state) {
        QProcess process;
        process.start(pandoc,
            {QStringLiteral("-t"), QStringLiteral("epub2"), QStringLiteral("-o"),
                folder.filePath(QStringLiteral("pandoc.epub")), source.fileName()});
        if (!process.waitForFinished(120000) || process.exitCode() != 0)
            state.SkipWithError("Pandoc failed");
    }
}
BENCHMARK(BM_PandocEPub2OfTheSameText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
