// Compiling a draft of 200,000 words: 20 chapters of 50 scenes of 200 words, with a paragraph style on every
// scene's first paragraph, italic and a character style on some words and an inline footnote every 500 words,
// compiled with chapter titles on new pages and a custom separator between scenes; then the compiled text
// written by the platform's RTF writer. Target: both together under 0.5 s. The same compile handed to the
// extended RTF writer with the compile's writer settings (document attributes, notes as endnotes, headers and
// footers by page kind with the word count): target 0.5 s too.
#include "BenchCompileAndWrite.h"
#include "BenchEBookProject.h"
#include "BenchIdleHeap.h"
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompilePrintJob.h"
#include "app/compile/PLMPDFFinishing.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriting.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/ReleaseOnWorker.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/io/RtfWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The scenes in binder order, as the project index lists them. Their folders' names are new identifiers
// in every written package, so an order by name would move the footnotes from run to run.
QStringList scenesInBinderOrder(const QString& package)
{
    const QString index = QDir(package).entryList({QStringLiteral("*.plumx")}, QDir::Files).value(0);
    static const QRegularExpression scene(QStringLiteral("UUID=\"([^\"]+)\" Type=\"Text\""));
    QStringList scenes;
    for (const QRegularExpressionMatch& match :
        scene.globalMatch(QString::fromUtf8(fileBytes(QDir(package).filePath(index)))))
        scenes << match.captured(1);
    return scenes;
}

// Gives every scene text its styles and footnotes (once per package).
void styleScenes(const QString& package)
{
    const QString done = package + QStringLiteral("/Files/styled.txt");
    if (QFile::exists(done))
        return;
    const QDir data(package + QStringLiteral("/Files/Data"));
    qint64 wordsSinceNote = 0;
    const QFont italic
        = platform::FontManager::convertFontToHaveTrait(platform::FontManager::userFont(12), platform::ItalicFontMask);
    for (const QString& uuid : scenesInBinderOrder(package)) {
        const QString rtfPath = data.filePath(uuid + QStringLiteral("/content.rtf"));
        if (!QFile::exists(rtfPath))
            continue;
        platform::MutableAttributedString text
            = PLMItemTextFiles::attributedStringFromData(fileBytes(rtfPath), QString(), package, false);
        const QString string = text.string();
        const qsizetype firstEnd = string.indexOf(QLatin1Char('\n'));
        text.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("BENCH-BODY-STYLE"),
            platform::Range(0, firstEnd < 0 ? text.length() : firstEnd + 1));
        QList<qsizetype> noteAt;
        qsizetype word = 0;
        for (qsizetype i = 0; i < string.length(); ++i) {
            if (string.at(i) != QLatin1Char(' '))
                continue;
            ++word;
            if (word % 40 == 0 && i + 6 < string.length())
                text.addAttribute(platform::FontAttributeName, italic, platform::Range(i + 1, 5));
            if (word % 60 == 0 && i + 6 < string.length())
                text.addAttribute(
                    JXCharacterStyleIDAttributeName, QStringLiteral("BENCH-EMPHASIS"), platform::Range(i + 1, 5));
            if (++wordsSinceNote >= 500) {
                wordsSinceNote = 0;
                noteAt.prepend(i);
            }
        }
        for (const qsizetype at : std::as_const(noteAt))
            text.insert(platform::AttributedString(
                            QStringLiteral("A note on this passage."), {{JXFootnoteAttributeName, qint64(1)}}),
                at);
        QString styles;
        platform::writeDataToFileAtomically(
            PLMItemTextFiles::dataFromAttributedString(text, package, false, &styles), rtfPath);
        if (!styles.isEmpty())
            platform::writeDataToFileAtomically(
                styles.toUtf8(), data.filePath(uuid + QStringLiteral("/content.styles")));
    }
    platform::writeDataToFileAtomically("styled", done);
}

struct CompileProject {
    std::shared_ptr<PLMMainDocument> document;
    PLMCompileDraftHelper* engine = nullptr;
};

// Made once and kept to the end: a project closed after the application is gone would abort the program.
CompileProject& compileProject()
{
    static CompileProject& made = *new CompileProject([] {
        CompileProject project;
        const benchprojects::Project written
            = benchprojects::writeProject({QStringLiteral("Compile1000"), 20, 50, 200, false});
        styleScenes(written.path);
        project.document = benchkept::newDocument();
        if (!project.document->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
            return CompileProject();
        project.document->makeWindowControllers();
        // Chapters and scenes get their own section types and layouts.
        project.engine = &project.document->compileDraftHelper();
        benchebook::useLayouts(*project.document, *project.engine, 2, 3);
        return project;
    }());
    return made;
}

void BM_CompileTwoHundredThousandWords(benchmark::State& state)
{
    CompileProject& project = compileProject();
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    qsizetype length = 0;
    for (auto _ : state)
        length = project.engine->compiledAttributedString().length();
    state.counters["characters"] = double(length);
}
BENCHMARK(BM_CompileTwoHundredThousandWords)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WriteCompiledTextAsRTF(benchmark::State& state)
{
    CompileProject& project = compileProject();
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    const platform::MutableAttributedString text = project.engine->compiledAttributedString();
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = platform::RtfWriter::write(text).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteCompiledTextAsRTF)->Unit(benchmark::kMillisecond);

void BM_CompileAndWriteRTF(benchmark::State& state)
{
    CompileProject& project = compileProject();
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::RtfWriter::write(project.engine->compiledAttributedString()).size());
}
BENCHMARK(BM_CompileAndWriteRTF)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_CompileAndWriteExtendedRTFWithWriterSettings(benchmark::State& state)
{
    CompileProject& project = compileProject();
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMCompileDraftHelper& engine = *project.engine;
    const QVariantMap plain = engine.formatCompileOptions();
    // Both sets of options are put back after: the benchmarks after this one compile the same project, and
    // footnotes left exported as endnotes would print the PDF below in fewer pages.
    const QVariantMap plainProject = engine.projectCompileOptions();
    QVariantMap format = plain;
    format.insert(PLMCompileFormatLeftHeaderString, QStringLiteral("<$projecttitle>"));
    format.insert(PLMCompileFormatRightHeaderString, QStringLiteral("<$wc> words"));
    format.insert(PLMCompileFormatCenterFooterString, QStringLiteral("<$p>"));
    format.insert(PLMCompileFormatDifferentFirstPageHeaderAndFooter, true);
    format.insert(PLMCompileFormatFirstPageCenterFooterString, QStringLiteral("**<$p>**"));
    engine.setFormatCompileOptions(format);
    QVariantMap projectOptions = engine.projectCompileOptions();
    projectOptions.insert(PLMCompileProjectExportInlineFootnotesAsEndnotes, true);
    engine.setProjectCompileOptions(projectOptions);
    const bool writeOnly = state.range(0) == 1;
    const platform::MutableAttributedString compiled
        = writeOnly ? engine.compiledAttributedString() : platform::MutableAttributedString();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const platform::MutableAttributedString text = writeOnly ? compiled : engine.compiledAttributedString();
        const QVariantMap attributes
            = engine.documentAttributesForCompileFileType_text(2, text).value_or(QVariantMap());
        const QVariantMap options = engine.RTFAttributesForCompileFileType_text(2, text);
        bytes = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
            text, platform::Range(0, text.length()), attributes, options)
                    .value_or(QByteArray())
                    .size();
    }
    engine.setFormatCompileOptions(plain);
    engine.setProjectCompileOptions(plainProject);
    state.counters["bytes"] = double(bytes);
}
// Argument 0: compile and write; 1: the writer settings and the extended writer alone.
BENCHMARK(BM_CompileAndWriteExtendedRTFWithWriterSettings)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace

// The same compile to a finished .docx as the compile window writes it (compile for DOCX, the document
// attributes with the writer settings, the framework's DOCX writer), the compile and the write reported apart.
// Target: under 0.4 s together and at least 5 times ahead of pandoc's md->docx of the same words (below).
// Release, wall, mean of 3, load 12-16 on the shared machine: 659 ms (compile 346, write 311) beside pandoc's
// 3,831 ms (5.8 times ahead: met; under 0.4 s: missed, the compile alone takes most of it); in the same
// conditions the writer that built the whole body as one tree and every paragraph's properties anew: 1,333 ms
// (compile 435, write 895) beside pandoc's 4,420 ms. With the parts' bytes written through a plain pointer into
// room made ahead, text encoded straight into the part and element names from the code left where they are
// (min / median of 3 at load 12-13 on cores 0-12): 430 / 447 ms (compile 280 / 295, write 148 / 150) beside the
// writer before, in the same runs, 498 / 507 ms (write 235 / 244); pandoc's md->docx of the same words (below)
// 3,609 ms (8.1 times ahead: met; under 0.4 s: missed, the compile takes 260-350 ms of it). With the body
// paragraphs' properties found among the recent ones by the attributes they depend on (every paragraph of the
// compile found them, against none before): 431 / 447 ms (write 141 / 157 ms of wall time, 125 ms of the main
// thread's processor time beside bench_DocxWriterBench's 79-88 ms for its 200,000 words with notes, tables and
// sections; the compile 288 / 288 ms). What remains of the write: the run and paragraph walk (about a third),
// the run elements (a sixth), the notes split out (a tenth), the markup (a fifth) and the zip. With the
// dictionaries' hashes summed entry by entry (a dictionary one attribute away from a hashed one needs no full
// hash), the DOCX preparation in one walk over the runs, tag searches that hop from "<" to "<", missing item
// files known without the place check and the texts read in one go (min / median of 5, alternating with the
// build before in one run, both on cores 13-14 beside another benchmark there, load 12-14), in three runs:
// 413 / 530, 541 / 557 and 551 / 572 ms (compile 245 / 327, 299 / 334, 325 / 334) against 535 / 560,
// 640 / 705 and 531 / 595 ms (compile 343 / 377, 432 / 462, 366 / 397); the write 165-237 ms in both. Pandoc's
// md->docx in the same runs 3,805-5,331 ms (7.0-9.0 times ahead: met; under 0.4 s: missed). Of the compile's
// wall time about 45 % is the items' texts read on the reader threads (a third of their work the digests of
// the texts read, for the next save), then the item loop (30 %), the whole-text passes and the DOCX
// preparation (25-30 ms). With the texts a compile reads taking no digests of their main text and notes (they
// are let go when it ends), item files opened in one call when their path has no link, and the document part
// deflated piece by piece while it is written (min / median of 5, alternating with the build before in one
// run, cores 13-14, load 3.4-4.7), in three runs: 318 / 335, 306 / 310 and 317 / 320 ms (compile 177 / 181,
// 173 / 175, 173 / 180; write 139 / 150, 129 / 131, 135 / 138) against 367 / 368, 340 / 355 and 372 / 389 ms
// (compile 214 / 219, 204 / 215, 222 / 232; write 145 / 147, 133 / 138, 142 / 152). Pandoc's md->docx in the
// same run 2,908 / 3,048 ms (9.5 times ahead: met; under 0.4 s: met, though a busy machine still pushes single
// runs past it). What is left of the reading is the RTF parse (two thirds) and the storages' set-up; of the
// write, the paragraph and run elements and their markup (the document part is 14 MB for 1.2 M characters).
void BM_CompileToFinishedDOCX(benchmark::State& state)
{
    CompileProject& project = compileProject();
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMCompileDraftHelper& engine = *project.engine;
    engine.setCompileFileType(4);
    JXDocxWriting::setWriter(&JXDocxWriter::writeAttributedString_toPath_attributes_error);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("Book.docx"));
    timeCompileAndWrite(state, engine, output, "write_ms", "cannot write the DOCX", [&](const auto& text) {
        const QVariantMap attributes
            = engine.documentAttributesForCompileFileType_text(4, text).value_or(QVariantMap());
        platform::Error error;
        return JXDocxWriting::writeToDocxAtURL_attributes_error(text, output, attributes, &error);
    });
    // PLM_BENCH_KEEP_DOCX=PATH keeps the last written package, to compare outputs before and after a change.
    if (const QString kept = qEnvironmentVariable("PLM_BENCH_KEEP_DOCX"); !kept.isEmpty()) {
        QFile::remove(kept);
        QFile::copy(output, kept);
    }
    engine.setCompileFileType(2);
}
BENCHMARK(BM_CompileToFinishedDOCX)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Pandoc's md->docx of the same compiled words (paragraphs, chapters as headings), for comparison.
void BM_PandocDOCXOfTheSameText(benchmark::State& state)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    CompileProject& project = compileProject();
    if (pandoc.isEmpty() || !project.engine) {
        state.SkipWithError("pandoc is not installed, or the project cannot be opened");
        return;
    }
    QString markdown = project.engine->compiledAttributedString().string();
    markdown.replace(QStringLiteral("\n\f"), QStringLiteral("\n\n# Chapter\n\n"));
    markdown.replace(u'\n', QStringLiteral("\n\n"));
    QTemporaryDir folder;
    QFile source(folder.filePath(QStringLiteral("book.md")));
    source.open(QIODevice::WriteOnly);
    source.write(markdown.toUtf8());
    source.close();
    for (auto _ : state) {
        QProcess process;
        process.start(
            pandoc, {QStringLiteral("-o"), folder.filePath(QStringLiteral("pandoc.docx")), source.fileName()});
        if (!process.waitForFinished(120000) || process.exitCode() != 0) {
            state.SkipWithError("pandoc failed");
            break;
        }
    }
}
BENCHMARK(BM_PandocDOCXOfTheSameText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same compile to a finished .rtf as the compile window writes it (compile for RTF, the document and RTF
// attributes of the compile, the extended RTF writer, the file written atomically), the compile and the write
// reported apart. Target: under 0.25 s of wall time together.
// Release, cores 13-14 shared with another benchmark, load 13-14, median of 3 runs of 5: 300 ms (min 264;
// compile 189, write 109): missed. The compile is a chain of whole-text passes (attribute walks of 5-15 ms
// each, the item texts read on the reader threads); the write the platform writer (about 35 ms) and the extended
// writer's passes over the whole text and RTF (bookmark and section-title tags, note placeholders, the
// stylesheet's place), each rebuilding the string.
// Then the passes that rebuild a long text around many edits (the writer's section-title, bookmark and note
// tags, the compile's tag and page-break deletions) join its stretches in one buffer, which a plain text takes
// whole without another copy; the RTF is searched for a style sheet once instead of three times; the walks of
// the paragraph styles (the most used one, the common alignment, list indents) visit the stored runs; linked
// titles are worked out only for a text with an item link; a regular separator font is not looked up again;
// the compile and the writer take their large blocks from the heap's arenas. Cores 11-12 under their lock,
// alternating with main before (b5ebe70b) in the same runs, median of 3: at load 8-10, 237 ms (compile 150,
// write 82) against 262 ms (compile 159, write 100): met; at load 10-12 beside other builds, 277 against
// 300 ms. The RTF is the same byte for byte but for its creation and revision times. What remains: the compile
// (about 150 ms: each item's text made ready about 40, the texts read ahead 17, section and matter attributes
// 8, separators 5, counts 4, the rest in passes of 1-2 ms) and in the write the platform writer (27 ms), the
// note placeholders (9) and the tag passes (about 15, each a walk of the runs and one copy of the text).
// Then each item's matter marks go on with its section's details in one change; no run is marked handled when
// there are no replacement lists (the mark's only reader); a separator without tags is not run through the
// placeholder passes; the item files are searched for pictures and hyphenation in their bytes and for
// keep-with-next tags once, their side-file paths made from their characters; the reading's caller is woken once,
// not per text; the most used paragraph style is compared with the run before first. Cores 11-12 under their
// lock, alternating with main before (779cbcd3) in one run, median of 3, load 9-10: 212 ms (compile 132, write
// 79) against 238 ms (compile 146, write 84); at load 3.5-3.8 277 / 278 / 216 against 357 / 302 / 264 ms; at load
// 16-17 284-295 against 365-372 ms. The RTF is the same byte for byte but for its creation and revision times.
// What remains: the texts read on the reader threads (their RTF parse two thirds of it, the storages' set-up and
// word counts most of the rest: about 40 % of the compile's processor time on two cores), each item's text made
// ready (about a third of the main thread's), and in the write the platform writer (30 %), the note placeholders
// and comment tags (20 %), the bookmark and section-title tags (14 %), each a rebuild of the whole text.
void BM_CompileToFinishedRTF(benchmark::State& state)
{
    CompileProject& project = compileProject();
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMCompileDraftHelper& engine = *project.engine;
    engine.setCompileFileType(2);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("Book.rtf"));
    timeCompileAndWrite(state, engine, output, "write_ms", "cannot write the RTF", [&](const auto& text) {
        const QVariantMap attributes
            = engine.documentAttributesForCompileFileType_text(2, text).value_or(QVariantMap());
        const QVariantMap options = engine.RTFAttributesForCompileFileType_text(2, text);
        const std::optional<QByteArray> rtf
            = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
                text, platform::Range(0, text.length()), attributes, options);
        platform::Error error;
        return rtf && platform::writeDataToFileAtomically(*rtf, output, &error);
    });
}
BENCHMARK(BM_CompileToFinishedRTF)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The same compile as a PDF file with headers, footers and page numbers: compile, page layout (the print view
// with its page preparation, headers, page numbers and links), printing and finishing (links, outline and
// document information) reported apart, in milliseconds. Target: under 0.5 s together; 591 pages whichever
// benchmarks ran before (each puts back the options it changed). The pages printed in ranges at once (one per
// core) unless inOneGo. The finishing is appended to the printed file as an update (no rewrite of the file),
// qpdf reading the file mapped in memory.
// Wall time, Release, pinned to 2 of 15 cores while other builds ran (load 9-11), median of 3 runs of 2
// iterations each, the builds in turn in one session: bec5e4fd 1,076 ms (print 389), the main branch before
// these changes 996 ms (print 406). Layout 308 / 314 ms: the same at both when each benchmark runs alone (a
// whole run of this program at bec5e4fd printed its notes as endnotes, 581 pages, and laid them out in
// 241-247 ms). Now, beside the main branch before in another session (load 16): 991 against 994 ms, print
// 362-390 against 402-405 ms.
// What the printing gained: the engine's buffer of megabytes per page served from the heap's arenas (the
// fixed limit for page-backed blocks made each of them fresh pages, some 18,000 faults); the page ranges,
// which are temporaries, no longer forced to the disk (20-50 ms each). Deflating at level 3 instead of
// zlib's default would take about 70 ms more off for a file a quarter larger; the program keeps the default.
// Later, beside the main branch before, four sessions of three runs each in turn (medians; the compile, the same
// code in both, shows the noise): 1,148 / 1,042 ms (load 9-13), 1,119 / 1,227 (10-12), 1,365 / 1,532 (16-17),
// 1,285 / 1,375 (10-12); the quietest single runs 945 / 956 ms, layout 299 / 306, print 365 / 371.
// What changed in the printing: each paragraph's lines are drawn where they go without being moved (moving them
// wrote into every laid-out paragraph, a copied memory page in a forked printer), and only the page's own lines
// (Qt's walk also drew the last line above the page: 339 lines of earlier pages were hidden text of the next); a
// range's printer says through a pipe that its file is written, so the parts are joined while it gives back its
// copy of the process (about 11 ms); stale part folders are cleared while the ranges finish. The pages' character
// ranges read one last line per page instead of one per paragraph (page numbers, links, recto and verso pages).
// What remains, target missed: compile 180-200 ms on one thread (a chain of passes over the whole text of 5-35 ms
// each: attribute changes, placeholder and escape searches, notes converted for printing, the items' texts read);
// layout 300-330 ms (Qt's shaping and line breaking on both cores about 190 ms, HarfBuzz over half of it and its
// buffers a third of that; placement; the footnote pass about 60: the notes' own shaping about 9, the pages placed
// again as their notes take room, one text view per page with notes; page numbers and links about 25); printing
// 350-370 ms, each range 95 % Qt's: deflating the pages 39 %, writing the text ("x y Td <glyph> Tj" per glyph,
// 1.26 million of them, each token a write into Qt's buffer) 32 %, Qt's line drawing 15 %. Next levers: the
// compile's passes fused into fewer walks of the text; a page content writer of the program's own for text (one TJ
// array per line: about a quarter of the bytes to format and to deflate), which Qt's engine does not offer; more
// cores (the shaping and the ranges scale with them).
// With the compile's shared passes lighter (see the RTF benchmark), beside main before (779cbcd3) in one run,
// median of 3, load 9-10: 927 against 920 ms, compile 158 against 174, layout 310 / 300, print 356-367 / 351-365
// (the layout and the printing unchanged, within the noise): missed.
// On a quiet machine (load 1.3-2.5), cores 9-10, median of 3 beside bec5e4fd in turn: 834 ms (min 824; compile
// 145, layout 273, print 340, finish 29) against 1,012 ms (min 992). Where the time goes, each phase on one core
// (taskset -c 9, the pages printed in one go): compile 201 ms, layout 456 (four fifths of it Qt's line breaking
// and shaping under LayoutFlow::breakLines), print 567-584 (95 % Qt's PDF engine), finish 29: some 1,250 ms of
// processor time, of which Qt's shaping and PDF engine alone take about 900. Two cores give 1,000 ms of it in
// half a second, so the target cannot be met while Qt shapes and prints the text; the lever stays a page content
// writer of the program's own for the text (one TJ array per line, fonts subset by the program), which would take
// the printing to roughly a third.
// With that writer (PDFTextLayer: one array of glyphs per run, two-byte codes in literal strings, the faces
// embedded and subset by the program, Nimbus Sans from its outlines), beside 8169c0f5 in one run, cores 9-10,
// load 1.0-1.4, median of 3, two rounds: 718 / 707 ms against 855 / 835 (print 196 / 195 against 342 / 339;
// in one go 799 / 772 against 1,042 / 1,080, print 298 / 292 against 563 / 584); compile 157, layout 270,
// finish 28 in both. The file 1.87 MB against 1.73 (the subsets keep every glyph's number). What the printing
// still spends, one core: compressing the text (level 4) about 60 ms, Qt's glyph runs of the lines 58, the
// arrays written 42, Qt's pages and headers about 50. Missed: the layout (Qt's shaping, on both cores) and the
// compile alone take 430 ms of the half second; next levers: the compile's passes fused and spread over the
// cores, and the layout's own preparation of each paragraph for shaping (about 14 % of it).
// With the view's layouts freed on a worker, the program's own printed files finished without qpdf, and raised
// runs and headers written by the text layer, beside 45bb7967 in one run, cores 9-10, load 1.2-1.5, median of 3,
// two rounds: 687 / 685 ms against 742 / 729 (compile 190 / 185 against 153 / 150 while the run before is still
// being freed; layout 280-291 against 290-295; print 183 / 184 against 199 / 194; finish 13 against 28; the end of
// the view 23 against 63); with PLM_BENCH_SETTLE=1 645-683 ms (compile 149-158). Missed: the work is about 1,200 ms
// of processor time, half of it on one core (the compile's passes after the texts are read, the footnote pass);
// next levers: the notes' texts shaped ahead on the workers, the compile's one-core passes spread over the cores.
// With a paragraph's spacings read once, its formats read from its shaping key while printing, the streams by
// libdeflate and the outline sorted by positions read once, on another machine (AMD EPYC; b12f8d2b 454-548 ms
// there, its speed drifting by a tenth from one minute to the next), cores 9-10, load 0.4-3.4, medians of 3 of 13
// runs: 498 ms (435-535) against 507 (454-548) in 20 runs of b12f8d2b the same hour, finish 6.4 against 9.3,
// print 5-7 ms shorter, layout about 5; bec5e4fd 690-774. At the goal, not under it for sure: missed.
// With the heap's free pages given back once the program is idle (not at the end of the compile's and the
// printing's bulk work), each paragraph's shaped text copied at once and its runs' font formats taken over from the
// run before, the reading threads as many as the cores, and each run's free pages given back untimed before the
// next (a pause between two compiles), same machine, cores 9-10, load 1.5-3.9, six rounds each beside b0ecaa45:
// 460 ms run after run (401-503; b0ecaa45 503, 431-562), 448 ms with PLM_BENCH_SETTLE=1 (405-457; 478, 406-524);
// six more rounds run after run, the machine slower: 482 (413-523; b0ecaa45 541, 508-558). Under the half second
// in 16 of the 18 runs, the two above it when b0ecaa45 took 547 and 562. Met.
// With each batch of paragraphs placed while the workers break the next, the next paragraph's lines fetched while
// one is placed, smaller takes at a batch's end (docs/platform.md, "A print layout placed while its paragraphs
// are broken"), the footnote texts sharing the book's character formats and quicker page look-ups for the
// footnote pass and the links, cores 7-8, load 1.8-2.2, medians of 7 alternated runs: layout 128.8 ms against
// 141.5 (86b1c59c) and 142.4 (b23800d1), whole 313 against 328 and 343 ms. The 25 ms asked of the layout: missed.
// With the compiled book and the job's lists freed on a worker, the footnote views let go before their texts, the
// faces' objects made on a worker, headers and footers laid out once for the pages that repeat them and the file put
// together in room made once, cores 9-10, load 7.6-10.8, medians of 6 runs alternated with main (86b1c59c) and
// b23800d1: print 93.6 ms against 98.6 and 99.6, teardown 6.1 against 14.6 and 18.2, together 99.5 against 114.4
// and 117.3 (15 ms off; the goal of 20 missed); Qt's glyph runs and pages stay most of the printing.
// With the notes made ready for printing joined once and their old text freed on a worker, and placement reading
// whether a paragraph is in a table in place (docs/platform.md, "The notes made ready for printing and the footnote
// pass"), cores 7-8, medians of 8 alternated runs, load 5.6-8.7: whole 323 ms against 327.5 (main, ceaa3c3a) and 371
// (b23800d1), compile 79.1 against 81.9 and 90.8, layout 140.5 against 141.2 and 156.9. The 10 ms asked: missed.
// With the texts read on threads kept from call to call and the values given away freed at the idle priority,
// cores 5-6, medians of 6 runs alternated with main (ceaa3c3a) and b23800d1: at load 3.4-6.1 compile 74.8 ms
// against 85.2 and 97.5, whole 322.5 against 332.5 and 375.5; at load 1.4-1.6 compile 74.8 against 75.4 and
// 87.1, whole 320.5 against 320.0 and 365.5. The second run's reading is back at its lone 27 ms.
// With the coming paragraphs' glyph runs read on a kept shaping thread while the pages before them print
// (docs/platform.md, "Glyph runs read ahead while a long PDF prints"), cores 9-10, load 1.9-2.6, medians of 7
// runs alternated with main (ba1c5fda) and b23800d1: print 80.6 ms against 91.2 and 100.4, whole 299 against 311
// and 372 ms (0.804 of b23800d1). The 20 ms asked of the printing: missed (10.6).
// With the footnote pass keeping each shortened page's placement above its notes (docs/platform.md, "The footnote
// pass places only what moved below each page's notes"), cores 13-14, load 1.9-2.8: the pass 13.1 ms against 15.6
// on main (ba1c5fda, probed at its entry and return, 12 calls each); medians of 19 alternated runs, layout 140.0
// against 142.1 ms, whole 316 against 320; five of them beside b23800d1 too, whole 310 against 314 and 365 (0.849).
// The breaking, Qt's shaping on both cores, stays most of the layout.
// With each item compiled as soon as its text and those before it are read, while the readers read the rest (the
// question about files outside the project asked at the first item that names one, once every text is read;
// docs/platform.md, "The items compiled while their texts are read"), cores 11-12, load 3.9-4.2, medians of 6 runs
// alternated with main (ba1c5fda): compile 58.8 ms against 63.9, whole 287.5 against 294. The second run gains less
// than the first: the previous run's layouts freed on the pool fill the second core during the loop anyway. With
// the readers making their items' jobs themselves (made here first, they waited on the heap that freeing holds),
// 10 runs alternated with ba1c5fda, load 3.7-4.8: compile 62.8 against 68.5 ms, whole 297 against 306; 6 runs with
// ba1c5fda and b23800d1 at load 0.8-1.3: compile 61.0 / 68.6 / 88.3, whole 297.5 / 308.5 / 361 (0.824 of b23800d1).
// With the paragraphs broken on a worker laid out in a font of the worker's own (docs/platform.md, "The finished
// PDF's paragraphs: shaped once already"), cores 5-6, load 11.4-12.6, medians of 5 runs alternated with 124b2575:
// whole 294.1 ms against 303.4 (0.969), again at load 6.5-7.0 293.0 against 308.6 (0.949); layout 128-133 against
// 142-144. Qt shapes each paragraph once already. The goal of 0.75: missed.
void compileToFinishedPDF(benchmark::State& state, bool inOneGo)
{
    CompileProject& project = compileProject();
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    PLMCompileDraftHelper& engine = *project.engine;
    const QVariantMap plain = engine.formatCompileOptions();
    QVariantMap format = plain;
    format.insert(PLMCompileFormatLeftHeaderString, QStringLiteral("<$projecttitle>"));
    format.insert(PLMCompileFormatRightHeaderString, QStringLiteral("<$sectiontitle>"));
    format.insert(PLMCompileFormatCenterFooterString, QStringLiteral("<$p>"));
    format.insert(PLMCompileFormatDifferentNewPageHeaderAndFooter, true);
    format.insert(PLMCompileFormatPDFExportGeneratesOutline, true);
    engine.setFormatCompileOptions(format);
    engine.setCompileFileType(1);
    QTemporaryDir folder;
    const QString raw = folder.filePath(QStringLiteral("raw.pdf"));
    const QString finished = folder.filePath(QStringLiteral("finished.pdf"));
    double compileMs = 0, layoutMs = 0, printMs = 0, finishMs = 0;
    qint64 pages = 0;
    // The view, the job and the text going at the end of each run (the view's layouts are freed on a worker, which
    // the next run's compile meets); PLM_BENCH_SETTLE=1 lets that end, untimed, before the next run, as between
    // two compiles of a writer.
    double teardownMs = 0;
    const bool settles = qEnvironmentVariableIntValue("PLM_BENCH_SETTLE") != 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        QElapsedTimer teardown;
        {
            timer.start();
            platform::MutableAttributedString text = engine.compiledAttributedString();
            compileMs += double(timer.nsecsElapsed()) / 1e6;
            timer.restart();
            PLMCompilePrintJob job(engine);
            QVariantList links;
            QVariantMap info;
            std::unique_ptr<JXPageLayoutView> view
                = job.draftPrintingViewForText_PDFLinkInfo_pageNumberInfo(text, &links, &info);
            view->setPrintingDelegate(&job);
            job.buildHeaderAndFooterInformationForPrintView(*view);
            layoutMs += double(timer.nsecsElapsed()) / 1e6;
            timer.restart();
            if (!view->writePDFToFile(raw, nullptr, platform::PDFPartSettings {48, inOneGo ? 1 : 0})) {
                state.SkipWithError("cannot print the PDF");
                break;
            }
            printMs += double(timer.nsecsElapsed()) / 1e6;
            timer.restart();
            PLMPDFFinishRequest request;
            request.outline = job.PDFOutlineNodesForPageNumberInfo(info);
            request.links = PLMCompilePrintJob::PDFLinkEntriesForLinkInfo(links);
            request.info.title = engine.metaDataProjectTitle();
            PLMPDFFinishing::finishPDF(raw, finished, request, nullptr);
            finishMs += double(timer.nsecsElapsed()) / 1e6;
            pages = qint64(view->printedPageCount());
            teardown.start();
            // As the compile's print job ends: the view here, the lists and the compiled text on a worker.
            view.reset();
            platform::releaseOnWorker(std::move(links));
            platform::releaseOnWorker(std::move(info));
            platform::releaseOnWorker(platform::AttributedString(std::move(text)));
        }
        teardownMs += double(teardown.nsecsElapsed()) / 1e6;
        if (settles) {
            state.PauseTiming();
            QThread::msleep(300);
            state.ResumeTiming();
        }
        givePagesBackAsAnIdleMomentWould(state);
    }
    state.counters["teardown_ms"] = teardownMs / double(std::max<qint64>(1, state.iterations()));
    // PLM_BENCH_KEEP_PDF names a file the last finished PDF is copied to (to compare output across changes).
    if (const QString keep = qEnvironmentVariable("PLM_BENCH_KEEP_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(finished, keep);
    }
    const double runs = double(std::max<qint64>(1, state.iterations()));
    state.counters["compile_ms"] = compileMs / runs;
    state.counters["layout_ms"] = layoutMs / runs;
    state.counters["print_ms"] = printMs / runs;
    state.counters["finish_ms"] = finishMs / runs;
    state.counters["pages"] = double(pages);
    engine.setFormatCompileOptions(plain);
    engine.setCompileFileType(2);
}
void BM_CompileToFinishedPDF(benchmark::State& state)
{
    compileToFinishedPDF(state, false);
}
BENCHMARK(BM_CompileToFinishedPDF)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same, every page printed here in one go (as before pages were printed in ranges): the gain of the ranges.
void BM_CompileToFinishedPDFInOneGo(benchmark::State& state)
{
    compileToFinishedPDF(state, true);
}
BENCHMARK(BM_CompileToFinishedPDFInOneGo)->Unit(benchmark::kMillisecond)->Iterations(2);
