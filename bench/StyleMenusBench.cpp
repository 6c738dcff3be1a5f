// The styles menu of 100 styles with formatted titles (built afresh each time it opens), and Select Similar
// Formatting in a text of 100,000 words with an italic word in every tenth place.
#include "bench/BenchDraftText.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

#include <QColor>
#include <QFont>
#include <benchmark/benchmark.h>

using platform::Attributes;

namespace {

// Measures two uses of a styles manager that is filled in memory: building the menu of its styles,
// and selecting text formatted like the text at the caret. The menu benchmark gives the manager a
// hundred varied styles. The selection benchmark leaves it without styles and works on a long text
// in a view, whose plain run is broken by italic words. Fonts for both come from one helper.
QFont benchFont(const QString& family, double size, bool italic = false)
{
    QFont made(family);
    made.setPointSizeF(size);
    made.setItalic(italic);
    return made;
}

// The remainders mix the properties so that neighbouring titles differ. Style 35, for instance, is
// of type 2, in DejaVu Serif at 18 points (10 + 35 % 9), italic, underlined and of hue 105. The
// largest hue is 297, within the 359 that QColor accepts. A style that affects the font size also
// affects the font, as each multiple of 4 is even.
JXStyleList hundredStyles()
{
    JXStyleList styles;
    for (int index = 0; index < 100; ++index) {
        JXStyleRef style = JXStyle::create();
        style->setUUID(QStringLiteral("S%1").arg(index));
        style->setName(QStringLiteral("Style %1").arg(index, 3, 10, QLatin1Char('0')));
        style->setType(index % 3);
        style->setAffectsFont(index % 2 == 0);
        style->setAffectsFontSize(index % 4 == 0);
        // Only the first nine styles get a shortcut, the digits 1 to 9, so no digit is given
        // twice.
        if (index < 9)
            style->setShortcut(QString::number(index + 1));
        style->setAttributes({{platform::FontAttributeName, benchFont(index % 2 ? "DejaVu Serif" : "DejaVu Sans", 10 + index % 9, index % 5 == 0)},
            {platform::ForegroundColorAttributeName, QColor::fromHsv(index * 3, 200, 150)},
            {platform::UnderlineStyleAttributeName, index % 7 == 0 ? 1 : 0}});
        styles.append(style);
    }
    return styles;
}

void BM_StylesMenuOf100FormattedStyles(benchmark::State& state)
{
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    manager.setStyles(hundredStyles());
    for (auto _ : state) {
        auto menu = manager
            .menuOfAvailableStylesWithAction_target_useMiniIcons_titlePrefix_includeDefaultStyle_includePanelOption_allowKeyboardShortcuts(
                jxcommand::applyStyle, nullptr, false, QString(), true, true, true);
        benchmark::DoNotOptimize(menu->numberOfItems());
    }
}
BENCHMARK(BM_StylesMenuOf100FormattedStyles)->Unit(benchmark::kMillisecond);

void BM_SelectSimilarFormattingIn100000Words(benchmark::State& state)
{
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    manager.setStyles({});
    JXBaseTextView view;
    // Layout in the background would otherwise run into the timed passes.
    view.layoutManager()->setBackgroundLayoutEnabled(false);
    const QString string = benchdraft::documentText(3, 100000);
    const Attributes plain {{platform::FontAttributeName, benchFont("DejaVu Serif", 12)}};
    const Attributes italic {{platform::FontAttributeName, benchFont("DejaVu Serif", 12, true)}};
    platform::MutableAttributedString text(string, plain);
    qsizetype word = 0;
    // A word here is whatever stands before a space, so two spaces in a row would count an empty
    // word. Text after the last space stays plain.
    for (qsizetype index = 0; index < string.size();) {
        const qsizetype end = string.indexOf(u' ', index);
        if (end < 0)
            break;
        if (++word % 10 == 0)
            text.setAttributes(italic, platform::Range(index, end - index));
        index = end + 1;
    }
    view.setAttributedString(text);
    const qsizetype firstItalic = string.indexOf(u' ') + 1;
    for (auto _ : state) {
        // The command leaves its result in the view's selection, so the caret is put back before
        // each pass.
        view.setSelectedRange(platform::Range(firstItalic, 0));
        manager.selectSimilarFormattingAsCurrentInTextView(&view);
        benchmark::DoNotOptimize(view.selectedRanges().size());
    }
}
BENCHMARK(BM_SelectSimilarFormattingIn100000Words)->Unit(benchmark::kMillisecond);

} // namespace
