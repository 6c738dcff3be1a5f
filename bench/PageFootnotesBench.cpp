// A novel with page footnotes printed to PDF: about 300 US Letter pages of prose (margins of 72 points) with
// 300 inline footnotes of 5 to 80 words spread evenly through it, numbered, laid out by the page footnote
// walk (splitting allowed, widow and orphan control with the footnotes) and written as a PDF file (target:
// under 15 s for the walk and the PDF). Counters: "pages", "footnotes" and "walk_seconds" (the numbering, the
// layout and the walk, without the PDF).
#include "BenchNovelText.h"
#include "framework/notes/JXAttributedStringFootnoteProcessing.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::Range;

namespace {

const AttributedString& novelWithFootnotes()
{
    static const AttributedString text = [] {
        platform::MutableAttributedString marked(benchnovel::novelOfWords(185000));
        const QString words = QStringLiteral(
            "see the letters kept at the station archive and the notes of the late train driver who waited there "
            "for seven years in the rain with her old roof and the platform that drew slowly into the town");
        const QStringList lexicon = words.split(u' ');
        constexpr int footnotes = 300;
        const qsizetype step = marked.length() / (footnotes + 1);
        for (int k = footnotes; k >= 1; --k) {
            qsizetype at = step * k;
            while (at < marked.length() && marked.string().at(at) != u' ')
                ++at;
            const int length = 5 + (k * 37) % 76;
            QStringList note;
            for (int w = 0; w < length; ++w)
                note << lexicon.at((k + w) % lexicon.size());
            platform::Attributes attributes = marked.attributesAtIndex(std::max<qsizetype>(0, at - 1));
            attributes.insert(JXFootnoteAttributeName, 1);
            marked.replaceCharacters(Range(at, 0), AttributedString(note.join(u' '), attributes));
        }
        return AttributedString(marked);
    }();
    return text;
}

void BM_NovelWithFootnotesToPDF(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("footnotes.pdf"));
    const AttributedString& source = novelWithFootnotes();
    double walkSeconds = 0;
    qint64 pages = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        platform::MutableAttributedString text(source);
        JXAttributedStringFootnoteProcessing::processFootnotesForPrintingWithOptions_inlineOptions_footnoteMarker(
            text, JXFootnotePrintingInlineFootnotes, {{JXInlineFootnotesUseSingleLineSpacing, true}}, {});
        JXPageLayoutView view;
        view.setPrintInfo(benchnovel::letterWithInchMargins());
        view.setPrintingSupportsFootnotes(true);
        view.setProcessWidowAndOrphanControlWithFootnotes(true);
        view.setUpForPrintingWithText_processFootnotes(text, true);
        walkSeconds = double(timer.nsecsElapsed()) / 1e9;
        if (!view.containsProcessedFootnotes() || !view.writePDFToFile(pdf))
            state.SkipWithError("no footnotes, or the PDF was not written");
        pages = view.printedPageCount();
    }
    state.counters["pages"] = double(pages);
    state.counters["footnotes"] = 300;
    state.counters["walk_seconds"] = walkSeconds;
}
BENCHMARK(BM_NovelWithFootnotesToPDF)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
