// Refreshing the format bar of a project window's editor: after a selection change (the attributes differ,
// every control is brought in step; target: under 1 ms) and while typing (the attributes are those the bar
// already shows, only the enabled states are set; target: under 0.05 ms).
#include "framework/styles/JXStylesManager.h"
#include "framework/styles/JXTextFormatBarController.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// A window with a focused base text view of 200 paragraphs in two alternating fonts, with its bar shown.
struct BarSetUp {
    QWidget window;
    QWidget* content = new QWidget(&window);
    JXBaseTextView* view = new JXBaseTextView(content);
    std::unique_ptr<JXTextFormatBarController> bar = std::make_unique<JXTextFormatBarController>();

    BarSetUp()
    {
        const QStringList families = platform::FontManager::availableFontFamilies();
        platform::MutableAttributedString text;
        for (int paragraph = 0; paragraph < 200; ++paragraph) {
            platform::ParagraphStyle style;
            style.setLineHeightMultiple(paragraph % 2 ? 1.5 : 1.0);
            const QFont font
                = platform::FontManager::fontWithFamily(families.value(paragraph % 2), 0, 5, paragraph % 2 ? 14 : 12)
                      .value_or(platform::FontManager::userFont(12));
            text.append(platform::AttributedString(QStringLiteral("A paragraph of some words for the bar.\n"),
                platform::Attributes {{platform::FontAttributeName, font},
                    {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
        }
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        view->setAttributedString(text);
        window.resize(1200, 600);
        content->setGeometry(0, 0, 1200, 600);
        view->setGeometry(0, 0, 1200, 600);
        bar->setContentView(content);
        bar->setContentViewShowsTextFormatBar(true);
        window.show();
        window.activateWindow();
        view->setFocus();
        QCoreApplication::processEvents();
    }
};

void BM_FormatBarRefreshAfterSelectionChange(benchmark::State& state)
{
    BarSetUp setUp;
    qsizetype paragraph = 0;
    for (auto _ : state) {
        // A selection in the other font: its notice brings the bar in step.
        paragraph = (paragraph + 1) % 200;
        setUp.view->setSelectedRange(platform::Range(paragraph * 39 + 2, 0));
    }
    benchmark::DoNotOptimize(setUp.bar->currentAttribs());
}
BENCHMARK(BM_FormatBarRefreshAfterSelectionChange)->Unit(benchmark::kMicrosecond);

void BM_FormatBarRefreshWhileTyping(benchmark::State& state)
{
    BarSetUp setUp;
    setUp.view->setSelectedRange(platform::Range(2, 0));
    setUp.bar->updateControls();
    for (auto _ : state)
        setUp.bar->updateControls();
    benchmark::DoNotOptimize(setUp.bar->currentAttribs());
}
BENCHMARK(BM_FormatBarRefreshWhileTyping)->Unit(benchmark::kMicrosecond);

} // namespace
