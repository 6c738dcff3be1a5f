// DOCX input of a long book: 200,000 words in 40 chapters with 500 footnotes, saved as DOCX by LibreOffice,
// read by the framework's own reader. Target: under 0.5 s. Beside it, pandoc turning the same file into
// plain text.
#include "BenchTemporaryDir.h"
#include "framework/docx/JXDocxParser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// The book's DOCX, made once by LibreOffice from a flat ODF text; empty when LibreOffice is missing.
const QString& bookPath()
{
    // Static and set up before the path below, whose initializer writes into this folder. Both
    // benchmarks then read the one file in it.
    static BenchTemporaryDir folder;
    // The initializer runs on the first call alone and its result is kept, an empty path included,
    // so a failed conversion is not tried again.
    static const QString path = [] {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty() || !folder.isValid())
            return QString();
        static const char* const lexicon[] = {"rain", "fell", "on", "the", "old", "station", "roof", "as", "a", "late",
            "train", "drew", "slowly", "into", "platform", "seven", "where", "she", "waited", "with", "her", "letters"};
        constexpr int lexiconSize = int(sizeof(lexicon) / sizeof(lexicon[0]));
        QByteArray body;
        // Counts the words of the innermost loop: 40 chapters x 50 paragraphs x 100 words =
        // 200,000. Headings, the extra italic words and the notes come on top.
        int words = 0;
        int notes = 0;
        for (int chapter = 1; chapter <= 40; ++chapter) {
            body += "<text:h text:outline-level=\"1\">Chapter " + QByteArray::number(chapter) + "</text:h>";
            for (int paragraph = 0; paragraph < 50; ++paragraph) {
                body += "<text:p>";
                for (int word = 0; word < 100; ++word, ++words) {
                    // Both counters grow together, so the index moves on by 8 from word to word.
                    // With 22 entries the first paragraph opens with entries 0, 8, 16, 2 and 10
                    // and repeats after eleven words.
                    body += lexicon[(words * 7 + word) % lexiconSize];
                    // True at words 3, 20, 37, 54, 71 and 88: six italic runs in each paragraph.
                    if (word % 17 == 3)
                        body += " <text:span text:style-name=\"I\">" + QByteArray(lexicon[word % lexiconSize])
                            + "</text:span>";
                    body += ' ';
                }
                // Every fourth paragraph carries a note: 500 in all.
                if (paragraph % 4 == 0 && notes < 500) {
                    // Thirteen paragraphs of a chapter qualify (0, 4, up to 48), which would make
                    // 520 notes. The limit therefore bites in chapter 39, which gets the last six,
                    // and chapter 40 has none.
                    ++notes;
                    body += "end<text:note text:note-class=\"footnote\"><text:note-citation>"
                        + QByteArray::number(notes) + "</text:note-citation><text:note-body><text:p>Note "
                        + QByteArray::number(notes) + " on the text.</text:p></text:note-body></text:note>";
                }
                body += "</text:p>";
            }
        }
        const QString fodt = folder.filePath(QStringLiteral("Book.fodt"));
        QFile file(fodt);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // The automatic style must be called I, the name by which the spans in the body refer to
        // it.
        file.write(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
            "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.3\" "
            "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:automatic-styles>"
            "<style:style style:name=\"I\" style:family=\"text\"><style:text-properties fo:font-style=\"italic\"/>"
            "</style:style></office:automatic-styles><office:body><office:text>"
            + body + "</office:text></office:body></office:document>");
        // Closing flushes the buffered text, so that LibreOffice finds the whole file.
        file.close();
        QProcess process;
        // A profile of its own keeps this run apart from a LibreOffice the user has open, which
        // would otherwise take over the request.
        process.start(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + folder.filePath(QStringLiteral("profile")),
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("docx:MS Word 2007 XML"),
                QStringLiteral("--outdir"), folder.path(), fodt});
        // Waits five minutes at most. Success is judged by whether the DOCX exists, not by the
        // exit code.
        process.waitForFinished(300000);
        const QString docx = folder.filePath(QStringLiteral("Book.docx"));
        return QFile::exists(docx) ? docx : QString();
    }();
    return path;
}

void BM_DocxReader200kWords500Footnotes(benchmark::State& state)
{
    // The first call converts the book here, outside the timed loop.
    if (bookPath().isEmpty()) {
        state.SkipWithError("LibreOffice could not make the book");
        return;
    }
    for (auto _ : state) {
        // A new parser each time, so every pass reads the file from the start.
        JXDocxParser parser(QUrl::fromLocalFile(bookPath()));
        if (!parser.readWithError(nullptr)) {
            state.SkipWithError("the book did not read");
            return;
        }
        benchmark::DoNotOptimize(parser.attributedString->length());
    }
}
BENCHMARK(BM_DocxReader200kWords500Footnotes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same file through pandoc, the reference figure.
void BM_PandocDocxToPlain200kWords(benchmark::State& state)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty() || bookPath().isEmpty()) {
        state.SkipWithError("pandoc or the book is missing");
        return;
    }
    // Each pass includes starting pandoc, not just its conversion.
    for (auto _ : state) {
        QProcess process;
        process.start(pandoc,
            {QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"), QStringLiteral("plain"), bookPath()});
        process.waitForFinished(300000);
        benchmark::DoNotOptimize(process.readAllStandardOutput().size());
    }
}
// Wall time, because pandoc works in a process of its own, whose processor time would not show in
// this one's.
BENCHMARK(BM_PandocDocxToPlain200kWords)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
