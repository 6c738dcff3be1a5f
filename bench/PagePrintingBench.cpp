// A novel printed to PDF: 200,000 words of prose (paragraphs of 30 to 250 words) loaded into a printing page
// view of US Letter pages with margins of 72 points, a header "<$p> of <$pagecount>" and a footer, and written
// as a PDF file (target: under 10 s). Counters: "pages" printed and "pages_per_second" over the whole run.
// - plain: the platform's typesetter;
// - typeset: keep-with-next on every tenth paragraph and widow and orphan control, as an editor's page view
//   prints with both switches on.
#include "BenchNovelText.h"
#include "framework/pagelayout/JXKWNTypesetter.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/MutableAttributedString.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using platform::AttributedString;
using platform::Range;

namespace {

const AttributedString& novelWithKeptParagraphs()
{
    static const AttributedString text = [] {
        platform::MutableAttributedString marked(benchnovel::novel());
        const QList<Range> paragraphs = platform::paragraphContentRanges(marked.string());
        for (qsizetype i = 0; i < paragraphs.size(); i += 10)
            marked.addAttribute(JXKeepWithNextAttributeName, 1, paragraphs.at(i));
        return AttributedString(marked);
    }();
    return text;
}

void printNovel(benchmark::State& state, bool typeset)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("novel.pdf"));
    qint64 pages = 0;
    qint64 printed = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        JXPageLayoutView view;
        view.setPrintInfo(benchnovel::letterWithInchMargins());
        if (typeset) {
            auto typesetter = std::make_unique<JXKWNTypesetter>();
            typesetter->setAllowsKeepWithNext(true);
            typesetter->setAvoidsWidowsAndOrphans(true);
            view.layoutManager()->setTypesetter(std::move(typesetter));
        }
        JXPageLayoutView::PrintingOptions options;
        options.headerText = AttributedString(QStringLiteral("<$p> of <$pagecount>"));
        options.footerText = AttributedString(QStringLiteral("The Station"));
        view.setPrintingOptions(options);
        view.setUpForPrintingWithText_processFootnotes(
            typeset ? novelWithKeptParagraphs() : benchnovel::novel(), false);
        if (!view.writePDFToFile(pdf))
            state.SkipWithError("the PDF was not written");
        pages = view.printedPageCount();
        printed += pages;
    }
    state.counters["pages"] = double(pages);
    state.counters["pages_per_second"] = double(printed) / (double(timer.nsecsElapsed()) / 1e9);
}

void BM_NovelToPDFWithHeaderAndFooter(benchmark::State& state)
{
    printNovel(state, false);
}
BENCHMARK(BM_NovelToPDFWithHeaderAndFooter)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_NovelToPDFKeepingParagraphsAndAvoidingWidows(benchmark::State& state)
{
    printNovel(state, true);
}
BENCHMARK(BM_NovelToPDFKeepingParagraphsAndAvoidingWidows)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
