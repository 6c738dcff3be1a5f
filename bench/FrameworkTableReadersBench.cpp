// Reading a received table of 2,000, 8,000 and 22,000 cells (four columns, a word or two a cell), by the two
// roads an import takes: the RTF reader (the road of LibreOffice's RTF) and the DOCX reader (the road of
// LibreOffice's DOCX). Target: the time per 1,000 cells at 22,000 cells within 1.5 times that at 2,000. The
// "ms_per_1000_cells" counter is the figure to compare between the sizes. Arguments: the number of cells.
#include "BenchTemporaryDir.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/Error.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// Shared by both table builders, so the same number of cells gives the same rows in RTF and DOCX:
// 2,000 cells make 500 rows.
constexpr int Columns = 4;

// The benchmarks also search the text they read for the last cell's words. That cell has the
// highest number, so no earlier cell can contain them: finding "cell 1999" shows that the reader
// got to the end of 2,000 cells.
QString cellWords(int cell)
{
    return QStringLiteral("cell %1").arg(cell);
}

// The table as the program's own RTF writer writes it, which reads as LibreOffice's rows do: \trowd, \cellx,
// \intbl paragraphs and \cell, \row.
QByteArray tableRTF(int cells)
{
    // One table object that every cell's block points to; a table made inside the loop would leave
    // each cell in a table of its own.
    const auto table = std::make_shared<platform::TextTable>(Columns);
    platform::MutableAttributedString text;
    text.append(platform::AttributedString(QStringLiteral("Before the table\n")));
    for (int cell = 0; cell < cells; ++cell) {
        platform::ParagraphStyle style;
        // Cells are numbered along the rows: cell 9 goes to row 2, column 1, both counted from 0.
        style.setTextBlocks({std::make_shared<platform::TextTableBlock>(table, cell / Columns, 1, cell % Columns, 1)});
        // The newline lies inside the styled piece, so the end of the cell's paragraph carries the
        // same block as its words.
        text.append(platform::AttributedString(
            cellWords(cell) + u'\n', {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
    }
    text.append(platform::AttributedString(QStringLiteral("After the table\n")));
    return platform::RtfWriter::write(text);
}

// Builds the smallest package these benchmarks need, a content types part and the main document,
// with the same words around and in the table as tableRTF.
QByteArray tableDocx(int cells)
{
    QString body = QStringLiteral("<w:p><w:r><w:t>Before the table</w:t></w:r></w:p><w:tbl><w:tblGrid>");
    for (int column = 0; column < Columns; ++column)
        body += QStringLiteral("<w:gridCol w:w=\"2000\"/>");
    body += QStringLiteral("</w:tblGrid>");
    for (int cell = 0; cell < cells; ++cell) {
        if (cell % Columns == 0)
            body += QStringLiteral("<w:tr>");
        body += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>%1</w:t>"
                               "</w:r></w:p></w:tc>")
                    .arg(cellWords(cell));
        // The second test closes a last row that is not full: with 6 cells, cell 3 ends the first
        // row and cell 5 the second. Without it such a count would give XML that is not well
        // formed.
        if (cell % Columns == Columns - 1 || cell == cells - 1)
            body += QStringLiteral("</w:tr>");
    }
    body += QStringLiteral("</w:tbl><w:p><w:r><w:t>After the table</w:t></w:r></w:p>");
    const QByteArray document
        = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document "
                          "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                          "<w:body>%1</w:body></w:document>")
                .arg(body))
              .toUtf8();
    const QByteArray types = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Override PartName=\"/word/document.xml\" "
        "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>");
    // The fixed date keeps the time of the run out of the bytes. A failed zip becomes an empty
    // array, which BM_DocxReaderTable then reports, as it writes 0 bytes.
    return JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        {{QStringLiteral("[Content_Types].xml"), types}, {QStringLiteral("word/document.xml"), document}},
        QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr)
        .value_or(QByteArray());
}

void BM_RtfReaderTable(benchmark::State& state)
{
    const int cells = int(state.range(0));
    const QByteArray rtf = tableRTF(cells);
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<platform::AttributedString> text = platform::RtfReader::read(rtf);
        // Only the read is added up; the search for the last cell below falls outside this clock,
        // though within the time the library itself reports.
        totalMs += double(clock.nsecsElapsed()) / 1e6;
        if (!text || !text->string().contains(cellWords(cells - 1))) {
            state.SkipWithError("the table did not read whole");
            return;
        }
        benchmark::DoNotOptimize(text->length());
    }
    // The mean time of one read, scaled to 1,000 cells: 10 reads taking 3,300 ms in all at 22,000
    // cells give 330 ms a read and 15 ms per 1,000 cells. The lower bound of 1 keeps the division
    // valid if no iteration ran.
    state.counters["ms_per_1000_cells"] = totalMs / double(std::max<qint64>(1, state.iterations())) * 1000.0 / cells;
}

void BM_DocxReaderTable(benchmark::State& state)
{
    const int cells = int(state.range(0));
    BenchTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("table.docx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(tableDocx(cells)) <= 0) {
        state.SkipWithError("the package could not be written");
        return;
    }
    // Flushes what QFile still buffers; the parser opens the path by itself and could otherwise
    // find only part of the package.
    file.close();
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Made anew for each iteration, because the result is kept in the parser; its construction
        // and the reading from disk count in the time.
        JXDocxParser parser(QUrl::fromLocalFile(path));
        platform::Error error;
        const bool read = parser.readWithError(&error);
        totalMs += double(clock.nsecsElapsed()) / 1e6;
        if (!read || !parser.attributedString || !parser.attributedString->string().contains(cellWords(cells - 1))) {
            state.SkipWithError("the table did not read whole");
            return;
        }
        benchmark::DoNotOptimize(parser.attributedString->length());
    }
    state.counters["ms_per_1000_cells"] = totalMs / double(std::max<qint64>(1, state.iterations())) * 1000.0 / cells;
}

} // namespace

// The largest size is 11 times the smallest: with linear reading the counter stays level, with
// quadratic reading it would grow about elevenfold.
BENCHMARK(BM_RtfReaderTable)->Arg(2000)->Arg(8000)->Arg(22000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DocxReaderTable)->Arg(2000)->Arg(8000)->Arg(22000)->Unit(benchmark::kMillisecond)->UseRealTime();
