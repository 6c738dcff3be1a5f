// A screenplay of about 120 pages printed to PDF with MORE and CONT'D on: scenes of a heading, action and
// speeches (cue, an optional parenthetical, dialogue of 20 to 140 words) in the built-in screenplay elements on
// US Letter pages with margins of 72 points. Target: under 2 s for the page pass and the PDF together.
// Counters: "pages" printed, "pages_per_second" over the whole run, the characters the page pass inserted
// ("changes": MORE lines, repeated cues and page breaks), the MORE lines and CONT'D cues, and "pass_ms", the
// page pass alone. Without and with sentence-start breaks and widow control.
#include "app/compile/PLMCompileScreenplayPageBreaks.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using platform::AttributedString;

namespace {

// Builds one screenplay, lays it out on pages, runs the page-break pass over it and writes the
// result as a PDF. The element list and the screenplay are made once and shared by both
// benchmarks, which differ only in the flag they hand to printScreenplay. The text is styled from
// the same list that the pass receives, so the two agree on the elements. Each iteration needs a
// new view, because the pass inserts text into the view's storage.
const JXScreenplayTextHelper::ElementList& elements()
{
    static const JXScreenplayTextHelper::ElementList list
        = JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(QStringLiteral("en"));
    return list;
}

const AttributedString& screenplay()
{
    static const AttributedString text = [] {
        JXScreenplayTextHelper helper;
        helper.setScriptElements(elements());
        // The element number picks the paragraph's attributes by position in the default list: 0
        // for the scene heading, 1 action, 2 cue, 3 parenthetical and 4 dialogue. A change of
        // order in that list would style the paragraphs wrongly without any error.
        const auto add = [&](platform::MutableAttributedString& text, int element, const QString& paragraph) {
            text.append(AttributedString(paragraph + u'\n', helper.scriptElementAttributes().value(element)));
        };
        static const QStringList words {QStringLiteral("the"), QStringLiteral("house"), QStringLiteral("was"),
            QStringLiteral("quiet"), QStringLiteral("until"), QStringLiteral("morning."), QStringLiteral("Nobody"),
            QStringLiteral("knew"), QStringLiteral("where"), QStringLiteral("she"), QStringLiteral("had"),
            QStringLiteral("gone,"), QStringLiteral("or"), QStringLiteral("why."), QStringLiteral("Listen")};
        const auto sentence = [&](int count, int seed) {
            QStringList list;
            // The seed shifts the starting word, and the remainder wraps around the 15 words, so
            // any count can be asked for.
            for (int i = 0; i < count; ++i)
                list << words.at((seed + i) % words.size());
            return list.join(u' ');
        };
        const QStringList cues {QStringLiteral("ANNA (V.O.)"), QStringLiteral("BOB"), QStringLiteral("CARL (O.S.)")};
        platform::MutableAttributedString text;
        for (int scene = 0; scene < 86; ++scene) {
            add(text, 0, QStringLiteral("INT. HOUSE %1 - DAY").arg(scene + 1));
            add(text, 1, sentence(30 + scene % 20, scene));
            for (int speech = 0; speech < 4; ++speech) {
                // Numbers the speeches from 0 to 343 through the whole script, so cue,
                // parenthetical and length vary across scenes and yet are the same on every run.
                const int seed = scene * 4 + speech;
                add(text, 2, cues.at(seed % cues.size()));
                // There are also three cues chosen by the same remainder, so the parenthetical
                // always comes under "ANNA (V.O.)".
                if (seed % 3 == 0)
                    add(text, 3, QStringLiteral("(quietly)"));
                // Lengths run from 20 to 139 words: seed 1 gives 57, seed 3 gives 131 and seed 4
                // gives 48. As 37 and 120 share no factor, 120 speeches in a row have 120
                // different lengths, which spreads the places where pages break.
                add(text, 4, sentence(20 + (seed * 37) % 120, seed));
            }
        }
        return AttributedString(text);
    }();
    return text;
}

void printScreenplay(benchmark::State& state, bool sentencesAndWidows)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("screenplay.pdf"));
    platform::PrintInfo info;
    // US Letter in points; the margins leave an area of 468 by 648 for the text.
    info.setPaperSize(QSizeF(612, 792));
    info.setTopMargin(72);
    info.setBottomMargin(72);
    info.setLeftMargin(72);
    info.setRightMargin(72);
    PLMCompileScreenplayPageBreaks::Options options;
    options.characterElementName = QStringLiteral("Character");
    options.dialogueElementName = QStringLiteral("Dialogue");
    options.parentheticalElementName = QStringLiteral("Parenthetical");
    options.moreText = QStringLiteral("(MORE)");
    options.contdText = QStringLiteral("(CONT'D)");
    options.avoidWidowsAndOrphans = sentencesAndWidows;
    options.avoidSplittingSentences = sentencesAndWidows;
    qint64 pages = 0, printed = 0, changes = 0, mores = 0, contds = 0, passNanoseconds = 0, runs = 0;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        JXPageLayoutView view;
        view.setPrintInfo(info);
        view.setUpForPrintingWithText_processFootnotes(screenplay(), false);
        // Layout is completed before the pass timer starts, so that pass_ms does not include the
        // first layout of the whole text.
        view.ensureLayoutForAll();
        QElapsedTimer passTimer;
        passTimer.start();
        PLMCompileScreenplayPageBreaks pass(view, elements(), 0, options);
        pass.insertMoresAndContdsIfNecessaryForScriptElementsInPrintView();
        passNanoseconds += passTimer.nsecsElapsed();
        // Taken after the pass as the growth over the source text, which itself stays unchanged.
        changes = view.textStorage()->length() - screenplay().length();
        // The source text contains neither marker, so each match was put there by the pass. The
        // strings searched for must stay the same as moreText and contdText above.
        mores = view.textStorage()->string().count(QStringLiteral("(MORE)"));
        contds = view.textStorage()->string().count(QStringLiteral("(CONT'D)"));
        if (!view.writePDFToFile(pdf))
            state.SkipWithError("the PDF was not written");
        pages = view.printedPageCount();
        // The sum over all runs, for the rate below; pages holds the last run only.
        printed += pages;
        ++runs;
    }
    // The mean for one run; the test avoids dividing by zero when no iteration ran.
    state.counters["pass_ms"] = runs ? double(passNanoseconds) / 1e6 / double(runs) : 0;
    state.counters["pages"] = double(pages);
    state.counters["changes"] = double(changes);
    state.counters["mores"] = double(mores);
    state.counters["contds"] = double(contds);
    // Layout, pass and PDF all count here: two runs of 120 pages in 3 s give 80 pages per second.
    state.counters["pages_per_second"] = double(printed) / (double(timer.nsecsElapsed()) / 1e9);
}

void BM_ScreenplayToPDFWithMoreAndContd(benchmark::State& state)
{
    printScreenplay(state, false);
}
BENCHMARK(BM_ScreenplayToPDFWithMoreAndContd)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ScreenplayToPDFWithMoreAndContdAtSentencesAvoidingWidows(benchmark::State& state)
{
    printScreenplay(state, true);
}
BENCHMARK(BM_ScreenplayToPDFWithMoreAndContdAtSentencesAvoidingWidows)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
