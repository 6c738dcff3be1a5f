// RTF at the size of a novel: a text of about 1 MB of RTF (chapters with headings, paragraphs of prose with
// italic and bold words, accented letters, a few links) read and written; reports MB/s of RTF. The
// comparison runs pandoc's RTF reader ("pandoc -f rtf -t plain") on the same file once and reports how many
// times faster our reader is ("times_faster_than_pandoc"). Tables of 20,000 and 80,000 rows of two cells are
// written (target: under 1 s for 80,000; the cost grows with the number of rows, not with its square).
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QElapsedTimer>
#include <QFont>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <map>

using namespace platform;

namespace {

// Measures the RTF reader and writer on one generated novel, and the writer on long tables. The
// novel is built once and shared; the RTF to read is the writer's own output for it, so a change
// in the writer also changes the reader's input. The pandoc comparison puts that same RTF in a
// temporary file and times both readers within a single iteration. Tables are kept by row count,
// and every benchmark obtains its text before its timed loop starts.
constexpr int chapterCount = 27;
constexpr int paragraphsPerChapter = 40;

QFont textFont(bool bold = false, bool italic = false, double size = 12)
{
    QFont font(QStringLiteral("Times"));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The lambda runs on the first call only, and later calls return the same text. With 27 chapters
// of 40 paragraphs of 100 words it holds 108,000 words besides the headings and the inserted runs.
const MutableAttributedString& novel()
{
    static const MutableAttributedString text = [] {
        // Accented letters and curly quotes make reader and writer handle characters outside
        // ASCII. The bytes are decoded with fromUtf8 below, so the compiler must store these
        // literals as UTF-8.
        static const char* const words[] = {"the", "quiet", "harbour", "lay", "under", "grey", "morning", "light",
            "while", "gulls", "circled", "above", "fishing", "boats", "returning", "home", "caf\u00e9", "na\u00efve",
            "she", "said", "nothing", "and", "\u201cwaited\u201d", "for", "the", "tide"};
        constexpr int wordKinds = int(sizeof words / sizeof *words);
        ParagraphStyle body;
        body.setFirstLineHeadIndent(18);
        body.setParagraphSpacing(6);
        ParagraphStyle heading;
        heading.setAlignment(TextAlignment::Center);
        heading.setHeaderLevel(1);
        const Attributes plain {
            {FontAttributeName, textFont()}, {ParagraphStyleAttributeName, QVariant::fromValue(body)}};
        const Attributes italic {
            {FontAttributeName, textFont(false, true)}, {ParagraphStyleAttributeName, QVariant::fromValue(body)}};
        const Attributes linked {{FontAttributeName, textFont()},
            {ParagraphStyleAttributeName, QVariant::fromValue(body)},
            {LinkAttributeName, QUrl(QStringLiteral("https://example.com/notes"))}};
        const Attributes title {{FontAttributeName, textFont(true, false, 18)},
            {ParagraphStyleAttributeName, QVariant::fromValue(heading)}};
        MutableAttributedString made;
        int word = 0;
        for (int chapter = 1; chapter <= chapterCount; ++chapter) {
            made.append(AttributedString(QStringLiteral("Chapter %1\n").arg(chapter), title));
            for (int paragraph = 0; paragraph < paragraphsPerChapter; ++paragraph) {
                QString sentence;
                // The word counter is not reset between paragraphs. With 26 words in the list, the
                // first paragraph starts at entry 0, the second at 100 % 26 = 22 and the third at
                // 18, so neighbouring paragraphs differ.
                for (int index = 0; index < 100; ++index, ++word) {
                    sentence += QString::fromUtf8(words[word % wordKinds]);
                    sentence += index % 12 == 11 ? QStringLiteral(". ") : QStringLiteral(" ");
                    // True at indexes 20, 57 and 94. The text gathered so far is appended as a
                    // plain run, then one word with other attributes: a link at the even indexes
                    // 20 and 94, italic at 57. Each paragraph thus has two links and one italic
                    // word, and the runs change often enough to exercise attribute handling.
                    if (index % 37 == 20) {
                        made.append(AttributedString(sentence, plain));
                        made.append(AttributedString(QStringLiteral("remembered"), index % 2 ? italic : linked));
                        sentence = u' ';
                    }
                }
                made.append(AttributedString(sentence.trimmed() + u'\n', plain));
            }
        }
        return made;
    }();
    return text;
}

const QByteArray& novelRTF()
{
    static const QByteArray rtf = RtfWriter::write(novel());
    return rtf;
}

void BM_RtfRead(benchmark::State& state)
{
    // Fetched before the loop, so that building the novel and writing its RTF on first use stays
    // out of the timing.
    const QByteArray& rtf = novelRTF();
    for (auto _ : state) {
        std::optional<AttributedString> text = RtfReader::read(rtf);
        benchmark::DoNotOptimize(text);
    }
    // The total over all iterations, from which the library works out the rate in bytes per
    // second.
    state.SetBytesProcessed(int64_t(state.iterations()) * rtf.size());
    state.counters["rtf_bytes"] = double(rtf.size());
}
BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond);

void BM_RtfWrite(benchmark::State& state)
{
    const MutableAttributedString& text = novel();
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray rtf = RtfWriter::write(text);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_RtfWrite)->Unit(benchmark::kMillisecond);

// pandoc's RTF reader on the same file, once, against our reader's best of five.
void BM_RtfReadAgainstPandoc(benchmark::State& state)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty()) {
        state.SkipWithError("pandoc is not installed");
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("novel.rtf"));
    QFile file(path);
    // A short write would give pandoc less text than our reader gets, so the number of bytes
    // written is checked as well as the opening.
    if (!file.open(QIODevice::WriteOnly) || file.write(novelRTF()) != novelRTF().size()) {
        state.SkipWithError("cannot write the novel");
        return;
    }
    // Closing flushes the buffered bytes; pandoc, a separate process, could otherwise find the
    // file incomplete.
    file.close();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(
            pandoc, {QStringLiteral("-f"), QStringLiteral("rtf"), QStringLiteral("-t"), QStringLiteral("plain"), path});
        // -1 waits without a time limit, since the default of 30 seconds could cut off a slow run.
        // The time taken includes starting the process.
        process.waitForFinished(-1);
        const double pandocSeconds = double(timer.nsecsElapsed()) / 1e9;
        // The exit code alone does not show that the text was converted. Output of fewer bytes
        // than half the novel's characters also counts as a failure, which leaves room for
        // differences in layout between the two texts.
        if (process.exitCode() != 0 || process.readAllStandardOutput().size() < novel().length() / 2) {
            state.SkipWithError("pandoc failed");
            return;
        }
        // A start value above any real time, so that the first round replaces it. Taking the
        // smallest of five rounds drops delays caused by other work on the machine.
        double ourSeconds = 1e9;
        for (int round = 0; round < 5; ++round) {
            timer.restart();
            std::optional<AttributedString> text = RtfReader::read(novelRTF());
            benchmark::DoNotOptimize(text);
            ourSeconds = std::min(ourSeconds, double(timer.nsecsElapsed()) / 1e9);
        }
        state.counters["pandoc_MB_per_s"] = double(novelRTF().size()) / 1e6 / pandocSeconds;
        state.counters["reader_MB_per_s"] = double(novelRTF().size()) / 1e6 / ourSeconds;
        // Above 1 means our reader is faster: 2 s for pandoc against 0.02 s gives 100. The
        // benchmark's own time covers pandoc and all five rounds together, so the counters are the
        // figures to read.
        state.counters["times_faster_than_pandoc"] = pandocSeconds / ourSeconds;
    }
}
BENCHMARK(BM_RtfReadAgainstPandoc)->Unit(benchmark::kMillisecond)->Iterations(1);

// A table of two columns with one short paragraph in each cell, made once for each number of rows.
const MutableAttributedString& longTable(int rows)
{
    static std::map<int, MutableAttributedString> made;
    // try_emplace adds an empty text only for a new row count. References into a std::map stay
    // valid when other entries are added, so a text returned earlier can still be used.
    auto [found, inserted] = made.try_emplace(rows);
    if (!inserted)
        return found->second;
    MutableAttributedString& text = found->second;
    auto table = std::make_shared<TextTable>(2);
    const QFont font = textFont();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 2; ++column) {
            ParagraphStyle cell;
            // Every cell is a paragraph with its own block, and all the blocks point to the one
            // shared table. A separate table for each cell would no longer describe one long
            // table.
            cell.setTextBlocks({std::make_shared<TextTableBlock>(table, row, 1, column, 1)});
            text.append(AttributedString(QStringLiteral("Row %1 cell %2\n").arg(row).arg(column),
                {{FontAttributeName, font}, {ParagraphStyleAttributeName, QVariant::fromValue(cell)}}));
        }
    }
    text.append(AttributedString(QStringLiteral("After the table"), {{FontAttributeName, font}}));
    return text;
}

void BM_RtfWriteTable(benchmark::State& state)
{
    const MutableAttributedString& text = longTable(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray rtf = RtfWriter::write(text);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf);
    }
    state.counters["rows"] = double(state.range(0));
    state.counters["rtf_bytes"] = double(size);
}
// Four times the rows should take about four times as long; a cost growing with the square would
// take sixteen times.
BENCHMARK(BM_RtfWriteTable)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace
