// The whole-text passes of a compile after the items are joined: counters, linked hierarchical numbers, page
// references, links removed for print, struck-through text, title case and text options, over a compiled text
// of 200,000 words (and 20,000 for comparison) with 2,000 counters in 1,000 item sections and 500 item links.
// Target: under 100 ms for all of them at 200,000 words.
// Profile at 200,000 words (Release, 45 ms CPU): the counters 39 % (mostly the scans of the text for each tag
// form), page references 8 %, text options 8 %, linked hierarchical numbers 7 %. A search that ignores case
// walks the text a character at a time in Qt, so the tags are looked for by their caseless "<$" opening.
#include "BenchNovelText.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"

#include <benchmark/benchmark.h>

namespace compilenumberingandlinksbench {

using platform::Range;

// A section per 1,000 sections of the novel, each opening with a title line "Chapter <$n>" (case-changed),
// a figure "<$n:fig>" every other section, and every other section a link to an earlier item holding
// "see <$n#fig> on page <$p>".
platform::MutableAttributedString compiledText(int words)
{
    const platform::AttributedString novel = benchnovel::novelOfWords(words);
    const QString& string = novel.string();
    QList<qsizetype> breaks;
    for (qsizetype at = string.indexOf(u'\n'); at >= 0; at = string.indexOf(u'\n', at + 1))
        breaks.append(at + 1);
    const qsizetype sections = 1000;
    const qsizetype step = qMax<qsizetype>(1, breaks.size() / sections);
    platform::MutableAttributedString text;
    text.beginEditing();
    qsizetype from = 0;
    for (qsizetype section = 0; section < sections; ++section) {
        const qsizetype to
            = section + 1 == sections ? string.size() : breaks.value(qMin((section + 1) * step, breaks.size() - 1));
        const QString uuid = QStringLiteral("ITEM-%1").arg(section);
        const qsizetype start = text.length();
        const QString title = QStringLiteral("Chapter <$n>\n");
        text.append(platform::AttributedString(title, {{PLMTitle, true}, {PLMTitleComponentCase, 1}}));
        if (section % 2 == 0)
            text.append(platform::AttributedString(QStringLiteral("Figure <$n:fig>.\n")));
        else {
            const QString reference = QStringLiteral("see <$n#fig> on page <$p>");
            const qsizetype at = text.length();
            text.append(platform::AttributedString(reference + QStringLiteral(".\n"),
                {{platform::LinkAttributeName,
                    JXURLAdditions::plumenerLinkURLFromUniqueID(QStringLiteral("ITEM-%1").arg(section / 2))}}));
            text.removeAttribute(platform::LinkAttributeName, Range(at + reference.size(), 2));
        }
        if (to > from)
            text.append(novel.attributedSubstring(platform::Range(from, to - from)));
        from = to;
        text.addAttribute(PLMBinderDocTitleInfo,
            QVariantMap {{QStringLiteral("BinderUUID"), uuid}, {QStringLiteral("Title"), QStringLiteral("Chapter")}},
            platform::Range(start, text.length() - start));
    }
    text.endEditing();
    return text;
}

void runPasses(PLMCompileDraftHelper& engine, platform::MutableAttributedString& text)
{
    text.beginEditing();
    engine.updateLinkedHierarchicalNumberingInText(text);
    PLMCompilationTextMethods::deleteStruckThroughText(text);
    engine.autoNumberText(text);
    text.setAttributedString(
        engine.attributedStringByAddingPageReferencesToAttributedString_compileFileType_docsToCompile_bookmarkTags(
            text, 2, {}, {}));
    PLMCompilationTextMethods::updateTitleAttributesToIncludeTextBeforeCaseChange(text);
    PLMCompilationTextMethods::updateCaseForTitlesFromTemporaryCaseAttributesUsingHTMLSmallCaps_forHTML5Conversion(
        text, false, false);
    PLMCompilationTextMethods::removeAllHyperlinksForPrintOrPDF(text, true);
    text.endEditing();
    text.setAttributedString(
        engine.attributedStringByApplyingTextOptionsToAttributedString_canConvertPlainTextSpacing(text, false));
}

// Each run applies the pass to a fresh copy of the compiled text of the benchmark's size.
template <typename Pass> void timePass(benchmark::State& state, Pass pass)
{
    const platform::MutableAttributedString source = compiledText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        platform::MutableAttributedString text(source);
        state.ResumeTiming();
        pass(text);
        benchmark::DoNotOptimize(text.length());
    }
}

} // namespace compilenumberingandlinksbench

static void BM_NumberingAndLinkPasses(benchmark::State& state)
{
    PLMCompileDraftHelper engine;
    QVariantMap format = PLMCompileDraftHelper::defaultCompileFormatOptions();
    format.insert(PLMCompileFormatRemoveSmartPunctuation, true);
    engine.setFormatCompileOptions(format);
    engine.setCompileFileType(2);
    compilenumberingandlinksbench::timePass(state,
        [&engine](platform::MutableAttributedString& text) { compilenumberingandlinksbench::runPasses(engine, text); });
}
BENCHMARK(BM_NumberingAndLinkPasses)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The counters alone.
static void BM_AutoNumbering(benchmark::State& state)
{
    PLMCompileDraftHelper engine;
    compilenumberingandlinksbench::timePass(
        state, [&engine](platform::MutableAttributedString& text) { engine.autoNumberText(text); });
}
BENCHMARK(BM_AutoNumbering)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
