// The whole compile of books of 1,000, 4,000 and 20,000 items of 200 words, each item with an inline footnote
// and a comment, to RTF (compile, the writer settings and the extended RTF writer, as the compile window writes
// it) and to a finished PDF (compile, page layout, printing and finishing through the print job). Targets: the
// time per item stays flat within 1.5 times from 1,000 to 20,000 items for both formats, and 20,000 items are
// compiled to RTF in under 10 s. The "ms_per_1000_items" counter is the figure to compare between the sizes.
// Measured to RTF (Release, wall, pinned to two cores of a shared machine, min/median of 3): 20,000 items
// 11.8/12.3 s at load 11 to 14, where the build before the shared code page tables, the plain ASCII word
// counts and the direct writing of the finished RTF took 13.9/14.1 s in the same runs; per 1,000 items
// 484/527 ms at 1,000 items and 658/663 ms at 20,000 (1.36/1.26 times) at load 15, 555/557 and 595/673 ms
// (1.07/1.21 times) at load 9 to 12. The 10 s target is missed on two loaded cores. Profile at 20,000 items
// (CPU, all threads): reading the item texts 34 % (comments files 12 %, the RTF of the texts 9 %, the
// digests a later save compares with 8 %), all of it before the first item is joined, since the alert about
// files outside the project reads every text first; the compile on the main thread 26 %, spread over some
// forty linear passes of under 1 % each; the RTF writer 19 %, the platform writer 9 % of it and the rest its
// tag passes, each linear; word counts 1 %.
// A compile lets go of the texts it read, so every repetition reads them all again; figures taken while the
// texts stayed loaded after the first run compare with first runs only. RTF, wall, Release, pinned to one core
// at load 17 to 25, min / median of 3: 4,000 items 2,019 / 2,088 ms, where the build that kept the texts took
// 1,314 / 1,360 ms over repetitions that found them loaded and 2,560 ms for its first run.
// What grew at 20,000 items was not the work (callgrind: 840 and 848 million instructions per 1,000 items at
// 1,000 and 5,000) but its memory: the forty-odd passes reached each run's attribute dictionary, 40 MB of them
// out of the caches, and the whole-text copies above 32 MB got fresh pages each time. With the dictionaries'
// name bits, the neighbours' values compared in place and no page-backed blocks in a bulk scope (Release,
// bench/CompareRevisions.sh against the build before, cores 13-14, load 6.6 to 17, medians of 5): per 1,000
// items 120.4 ms at 1,000 and 135.8 ms at 20,000 (1.13 times), where the build before took 127.1 and 168.5 ms
// (1.33 times) in the same runs.
// Split by step (wall per 1,000 items, 1,000 items in a fresh process against 20,000, load 4 to 8), the growth
// lay in the RTF writer (16 -> 23 ms), the release of every text at the compile's end (3.2 -> 5.5 ms), the item
// loop and the text reading (60 -> 63 ms), the output file's write (0.7 -> 2-3.5 ms, the machine's dirty pages)
// and some forty passes of under 1 ms each, every one of them walking 90,000 attribute dictionaries (80,000
// unequal: the items' own section and title details) out of the caches. With the run look-up starting from the
// run found last, a byte per name of small dictionaries, the writer keeping each run's format from its first
// pass and each item's texts let go once joined (bench/CompareRevisions.sh against the build before, cores
// 11-12, medians of 5): per 1,000 items 104.5 ms at 1,000 and 126.2 ms at 20,000 (1.21 times) at load 4 to 8,
// where the build before took 112.4 and 130.7 ms (1.16 times) in the same runs; 103.6 and 128.1 ms (1.24 times)
// at load 2 to 3, and 111.1 and 131.3 ms (1.18 times) at load 5 to 10, against 94de00dd's 1.35 and 1.36.
// With each text's union of its runs' name bits, so that a pass looking for a name the book lacks reads no
// dictionary (bench/CompareRevisions.sh against the build before, cores 11-12, medians of 5, load 3 to 19):
// per 1,000 items 107.2 ms at 1,000 and 125.3 ms at 20,000 (1.17 times), where the build before took 106.8
// and 134.6 ms (1.26 times) in the same runs; at load 2 to 3 it changed nothing: 99.9 and 123.3 ms (1.23
// times) against 101.5 and 124.2 ms (1.22 times). Asking for large pages for the heap and the reading threads'
// arenas during the compile (M_TOP_PAD 16 MiB, MADV_HUGEPAGE; 92 MB of 500 MB on large pages at 20,000 items)
// made it slower at load 2 to 3 (127.9 against 122.5 ms at 20,000 items, the finished PDF 366 against 350 ms)
// and was left out.
// With the dictionaries ahead of each run walk asked for before they are read, and the writer's whole-copy
// rebuilds taken as they are rather than copied run by run (the same runs, cores 11-12, 12 alternated runs
// each, load 4.9 to 8, medians): per 1,000 items 103.9 ms at 1,000 and 117.6 ms at 20,000 (1.13 times), where
// 86b1c59c took 103.6 and 125.9 ms (1.21 times) in the same runs. With the notes' tag line put in with the
// footnotes' rebuild too, at load 1.6 to 2.4: 109.5 and 122.4 ms (1.12 times) against 111.0 and 126.7 ms.
// With the header, columns and widow lines put in with rebuilds, the style sheet looked for brace by brace and the
// RTF string made with room for the header's words (cores 9-10, 14 alternated runs each, load 3.2 to 8.1,
// medians): per 1,000 items 105.4 ms at 1,000 and 112.4 ms at 20,000 (1.07 times), where ceaa3c3a took 102.7 and
// 116.5 ms (1.13 times) in the same runs; the 1,000-item runs swing 90-130 ms (over 28 runs 101.7 against 102.6).
// Arguments: the number of items, then 0 for RTF and 1 for PDF. PLM_BENCH_KEEP_OUTPUT keeps the outputs.
// The Debug build (the tests' build) compiles 20,000 items to RTF within 12 times its time for 2,000: wall,
// one run each at load 16 on the shared machine, 3.86 s for 2,000 items and 45.3 s for 20,000 (11.7 times;
// another run 42.1 s); per 1,000 items 1.93 / 2.26 s, the RTF writer's share growing the most (1.19 / 16.9 s).
// PDF, wall time, Release, pinned to 4 of 15 cores while other builds ran (load 5-8), min / median of 3:
// 1,000 items 946 / 1,223 ms, 20,000 items 23.6 / 24.4 s: 1.25 / 1.00 times the time per item (target 1.5:
// met). Before the page views that wait whole took no further parts and the quicker footnote view passes,
// same conditions: 1,146 / 1,282 ms and 29.7 / 31.3 s (1.30 / 1.22 times). The first size run in a process
// pays the thread pools' and font caches' start, so the 1,000-item figure varies most. What grows faster
// than the items at 20,000: the footnote pass's placement after each page's footnotes, the invalidation of
// every later page on each page change (now a quick test per view), and the views' destruction.
#include "BenchIdleHeap.h"
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompilePrintJob.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <random>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Writes the package once into the bench home: chapters of 100 scenes, each scene 200 words in sentences of
// 15, a footnote after its hundredth word and a comment on three words of its last sentence.
QString writeScalingProject(int items)
{
    const QString name = QStringLiteral("Scaling%1").arg(items);
    const QString path = benchprojects::home().filePath(name + QStringLiteral(".plum"));
    const QString done = benchprojects::home().filePath(name + QStringLiteral(".made"));
    if (QFile::exists(done))
        return path;
    benchpackage::Package package = benchpackage::begin(path);
    const QStringList vocabulary
        = QStringLiteral("the night was dark and stormy rain fell in torrents except at occasional intervals when "
                         "it was checked by a violent gust of wind which swept up streets")
              .split(u' ');
    std::mt19937 random(11);
    PLMBinderDocumentPointer chapter;
    for (int i = 0; i < items; ++i) {
        if (i % 100 == 0)
            chapter = benchpackage::addFolder(package.draft, QStringLiteral("Chapter %1").arg(i / 100 + 1));
        const auto scene = benchpackage::addText(chapter, QStringLiteral("Scene %1").arg(i + 1));
        platform::MutableAttributedString text;
        const JXCommentRef comment = JXComment::create(platform::AttributedString(QStringLiteral("Tighten this.")));
        for (int w = 0; w < 200; ++w) {
            QString word = vocabulary.at(random() % vocabulary.size());
            word += (w % 15 == 14) ? QStringLiteral(".\n") : QStringLiteral(" ");
            platform::Attributes attributes;
            if (w >= 190 && w < 193)
                attributes.insert(JXCommentAttributeName, platform::identityValue(comment));
            text.append(platform::AttributedString(word, attributes));
            if (w == 100)
                text.append(platform::AttributedString(
                    QStringLiteral("A note on scene %1.").arg(i + 1), {{JXFootnoteAttributeName, qint64(1)}}));
        }
        benchpackage::writeItemText(path, scene, text);
        JXAttributedStringCommentedTextAdditions::writeCommentsToURL(
            text, QDir(benchpackage::itemFolder(path, scene)).filePath(QStringLiteral("content.comments")));
    }
    PLMProjectIndexContentsIO::saveProjectIndex(package.contents, path, nullptr);
    writeFile(done, "made");
    return path;
}

struct ScalingProject {
    std::shared_ptr<PLMMainDocument> document;
    PLMCompileDraftHelper* engine = nullptr;
};

// Opened once per size and kept to the end: a project closed after the application is gone would abort.
ScalingProject& scalingProject(int items)
{
    static std::map<int, ScalingProject> projects;
    auto found = projects.find(items);
    if (found != projects.end())
        return found->second;
    ScalingProject& project = projects[items];
    const QString path = writeScalingProject(items);
    project.document = benchkept::newDocument();
    if (!project.document->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, nullptr))
        return project;
    project.document->makeWindowControllers();
    project.engine = &project.document->compileDraftHelper();
    QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
    format.insert(PLMCompileFormatIdentifier, QStringLiteral("SCALING"));
    format.insert(PLMCompileFormatLeftHeaderString, QStringLiteral("<$projecttitle>"));
    format.insert(PLMCompileFormatCenterFooterString, QStringLiteral("<$p>"));
    format.insert(PLMCompileFormatPDFExportGeneratesOutline, true);
    project.engine->setFormatCompileOptions(format);
    return project;
}

void BM_CompileItemsWithNotes(benchmark::State& state)
{
    const int items = int(state.range(0));
    const bool pdf = state.range(1) == 1;
    ScalingProject& project = scalingProject(items);
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMCompileDraftHelper& engine = *project.engine;
    const quint64 type = pdf ? 1 : 2;
    engine.setCompileFileType(type);
    QTemporaryDir folder;
    const QString output = folder.filePath(pdf ? QStringLiteral("Book.pdf") : QStringLiteral("Book.rtf"));
    double compileMs = 0, writeMs = 0, totalMs = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const platform::MutableAttributedString text = engine.compiledAttributedString();
        compileMs = double(clock.nsecsElapsed()) / 1e6;
        if (pdf) {
            PLMCompilePrintJob job(engine);
            const PLMCompilePrintJob::Result result = job.printCompiledText(text, output);
            if (!result.succeeded) {
                state.SkipWithError("cannot print the PDF");
                break;
            }
        } else {
            const QVariantMap attributes
                = engine.documentAttributesForCompileFileType_text(type, text).value_or(QVariantMap());
            const QVariantMap options = engine.RTFAttributesForCompileFileType_text(type, text);
            const std::optional<QByteArray> rtf
                = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
                    text, platform::Range(0, text.length()), attributes, options);
            if (!rtf) {
                state.SkipWithError("cannot write the RTF");
                break;
            }
            QFile file(output);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(*rtf);
        }
        totalMs = double(clock.nsecsElapsed()) / 1e6;
        writeMs = totalMs - compileMs;
        bytes = QFileInfo(output).size();
        givePagesBackAsAnIdleMomentWould(state);
    }
    // PLM_BENCH_KEEP_OUTPUT names a folder that receives the output, to compare it between builds.
    const QString keep = qEnvironmentVariable("PLM_BENCH_KEEP_OUTPUT");
    if (!keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(QStringLiteral("Scaling%1.%2").arg(items).arg(pdf ? "pdf" : "rtf"));
        QFile::remove(kept);
        QFile::copy(output, kept);
    }
    state.counters["items"] = items;
    state.counters["bytes"] = double(bytes);
    state.counters["compile_ms"] = compileMs;
    state.counters["write_ms"] = writeMs;
    state.counters["ms_per_1000_items"] = totalMs * 1000.0 / items;
}
BENCHMARK(BM_CompileItemsWithNotes)
    ->ArgsProduct({{1000, 2000, 4000, 5000, 20000}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
