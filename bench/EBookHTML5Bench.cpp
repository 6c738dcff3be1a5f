// The compiled text of a 200,000-word draft (40 chapters of 50 scenes of 100 words, chapters on new pages) made
// the content folder of an ePub 3: 40 chapter files, the notes-free contents document and the stylesheet, each
// file through the e-books' MultiMarkdown converter. Target: the program's own work (the whole run less the
// wall time spent waiting for the converter) under 1 s. Also a 20,000-word draft (40 chapters of 5 scenes), and
// the tagging and MultiMarkdown conversion of the whole text on its own.
#include "BenchCompileAndWrite.h"
#include "BenchEBookProject.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMMainDocument.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "platform/foundation/Error.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

using benchebook::EBookProject;

EBookProject& eBookProject(int scenesPerChapter)
{
    return benchebook::eBookProject(
        QStringLiteral("EBookHTML5%1").arg(scenesPerChapter), 40, scenesPerChapter, 100, 11);
}

void BM_EPub3ContentFolder(benchmark::State& state)
{
    EBookProject& project = eBookProject(int(state.range(0)));
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMEBookGenerator generator;
    generator.setCompileDraftHelper(project.engine);
    generator.setEBookType(PLMEBookGenerator::EPub3);
    generator.setTextContent(project.compiled);
    qint64 converter = 0;
    qint64 total = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        QTemporaryDir folder;
        QVariantList manifest, contents;
        QStringList images;
        QString start;
        const qint64 before = PLMEBookGenerator::html5ConverterNanoseconds();
        QElapsedTimer timer;
        timer.start();
        if (!generator
                 .writeHTML5ContentToPath_coverImageSubpath_manifestInfo_tocInfo_imageFiles_startHTMLFilename_error(
                     folder.path(), std::nullopt, &manifest, &contents, &images, &start, nullptr))
            state.SkipWithError("the content was not written");
        total += timer.nsecsElapsed();
        converter += PLMEBookGenerator::html5ConverterNanoseconds() - before;
        ++runs;
        state.counters["files"] = double(manifest.size());
    }
    if (runs > 0) {
        state.counters["converter_ms"] = double(converter) / double(runs) / 1e6;
        state.counters["own_ms"] = double(total - converter) / double(runs) / 1e6;
    }
}
BENCHMARK(BM_EPub3ContentFolder)->Arg(50)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The whole ePub 3 of the 200,000-word draft (compiled text to a finished .epub: content files through the
// converter, run side by side, one per core; stylesheet, navigation, package and zip). Target: under 1 s, and at
// least 3 times ahead of pandoc's md->epub3 of the same words (below).
// Release, wall, mean of 3, one run after another at load 14-16 on the 15-core shared machine: 2,427 ms on all
// cores (the content folder 2,425 ms, of which waiting for the converter 1,933 ms; own work 435 ms) beside
// pandoc's 7,389 ms (3.0 times ahead: met; under 1 s: missed, the converter runs share the loaded cores). Pinned
// to two cores 6,597 ms; to one core, where the runs go one after another as before, 11,530 ms.
// With the converter in the process (cmark-gfm, a thread per core), min / median of three means of 3 at load 13-15
// on cores 0-12: 438 / 451 ms (the content folder 393 / 420 ms, of which converting 78 / 82 ms) beside pandoc's
// 6,808 ms (15 times ahead: both met); pinned to two cores 477 / 498 ms.
void BM_EPub3OnDisk(benchmark::State& state)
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
        if (!generator.createEPUB3AtPath_fromAttributedString_compileDraftHelper_error(
                folder.filePath(QStringLiteral("Book.epub")), project.compiled, project.engine, &error)) {
            state.SkipWithError("the ePub was not written");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(folder.filePath(QStringLiteral("Book.epub"))).size());
    state.counters["cores"] = double(QThread::idealThreadCount());
}
BENCHMARK(BM_EPub3OnDisk)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The compile of the 200,000-word draft for ePub 3 and the finished .epub written from it, as the compile window
// runs them, the compile and the e-book reported apart. Target: under 1 s of wall time together.
// Release, cores 13-14 shared with another benchmark, load 12-13, median of 3 runs of 3: 721 ms (compile 261,
// e-book 454): met.
void BM_CompileToFinishedEPub3(benchmark::State& state)
{
    EBookProject& project = eBookProject(50);
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("Book.epub"));
    PLMEBookGenerator& generator = PLMEBookGenerator::sharedInstance();
    timeCompileAndWrite(state, *project.engine, output, "epub_ms", "the ePub was not written", [&](const auto& text) {
        platform::Error error;
        return generator.createEPUB3AtPath_fromAttributedString_compileDraftHelper_error(
            output, text, project.engine, &error);
    });
    // PLM_BENCH_KEEP_EPUB=PATH keeps the last written book, to compare outputs before and after a change.
    if (const QString kept = qEnvironmentVariable("PLM_BENCH_KEEP_EPUB"); !kept.isEmpty()) {
        QFile::remove(kept);
        QFile::copy(output, kept);
    }
}
BENCHMARK(BM_CompileToFinishedEPub3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Pandoc's ePub 3 of the same words (paragraphs and chapter headings as Markdown), for comparison.
void BM_PandocEPub3OfTheSameText(benchmark::State& state)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    EBookProject& project = eBookProject(50);
    if (pandoc.isEmpty() || !project.engine) {
        state.SkipWithError("pandoc is not installed, or the project cannot be opened");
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
            {QStringLiteral("-t"), QStringLiteral("epub3"), QStringLiteral("-o"),
                folder.filePath(QStringLiteral("pandoc.epub")), source.fileName()});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError("pandoc failed");
            break;
        }
    }
}
BENCHMARK(BM_PandocEPub3OfTheSameText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The tags and the MultiMarkdown conversion of the whole text, without the converter.
void BM_EPub3TagsAndMultiMarkdown(benchmark::State& state)
{
    EBookProject& project = eBookProject(50);
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMEBookGenerator generator;
    generator.setCompileDraftHelper(project.engine);
    generator.setEBookType(PLMEBookGenerator::EPub3);
    generator.setTextContent(project.compiled);
    generator.prepareCSSInfoFromText();
    for (auto _ : state) {
        platform::MutableAttributedString text(project.compiled);
        generator.insertHTMLTagsIntoText_isCustomToC(text, false);
        JXMutableAttributedStringMultiMarkdown::convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions(
            text,
            QVariantMap {{JXMultiMarkdownRawMarkupAttributes, QStringList {PLMCompileRawMarkupStyleAttributeName}},
                {JXMultiMarkdownAllowHTMLMarkup, true}},
            JXMultiMarkdownSkipHeadings);
        benchmark::DoNotOptimize(text.length());
    }
}
BENCHMARK(BM_EPub3TagsAndMultiMarkdown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
