// The corkboard with 2,000 cards: tiling in each arrangement (target: under 2 ms each), and painting a
// 1600 x 1000 area of the board (target: under 16 ms, under 8 ms with fast drawing while scrolling).
#include "framework/corkboard/JXCorkboardView.h"
#include "platform/text/AttributeNames.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace corkboardbench {

constexpr qsizetype cardCount = 2000;

// Twenty sections of 100 cards in five threads, laid out freely in rows of 20; each card titled, with a
// synopsis of two sentences.
class BenchDataSource : public JXCorkboardViewDataSource {
public:
    std::optional<qsizetype> numberOfSectionsInCorkboardView(JXCorkboardView&) override { return 20; }
    std::optional<qsizetype> corkboardView_numberOfCardsInSectionAtIndex(JXCorkboardView&, qsizetype) override
    {
        return cardCount / 20;
    }
    std::optional<bool> corkboardView_cardAtIndexIsImage(JXCorkboardView&, qsizetype) override { return false; }
    std::optional<qsizetype> numberOfThreadsInCorkboardView(JXCorkboardView&) override { return 5; }
    std::optional<qsizetype> corkboardView_threadForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return index % 5;
    }
    std::optional<QColor> corkboardView_colorForThreadAtIndex(JXCorkboardView&, qsizetype thread) override
    {
        return QColor::fromHsv(int(thread) * 60, 160, 220);
    }
    std::optional<QPointF> corkboardView_coordinateOfCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return QPointF(0.1 + double(index % 20) * 1.1, 0.1 + double(index / 20) * 0.7);
    }
    std::optional<std::optional<QString>> corkboardView_titleForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return std::optional<QString>(QStringLiteral("Scene %1").arg(index + 1));
    }
    std::optional<std::optional<QString>> corkboardView_textForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return std::optional<QString>(QStringLiteral("The letter %1 arrives on a wet Tuesday. Nobody in the house "
                                                     "admits to having posted it.")
                                          .arg(index));
    }
    std::optional<QColor> corkboardView_labelColorForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return QColor::fromHsv(int(index % 5) * 60, 160, 220);
    }
};

struct Board {
    BenchDataSource source;
    JXCorkboardView view;

    explicit Board(int arrangement, int sectionsMode)
    {
        const platform::Attributes font {{platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 11)}};
        view.setTextAttributes(font);
        view.setTextTitleAttributes(font);
        view.setShowsLabels(true);
        view.setDrawsLines(true);
        view.resize(1600, 1000);
        view.setFixedSizeCardWidth(240);
        view.setCorkboardArrangement(arrangement);
        view.setMultipleSectionsMode(sectionsMode);
        view.setCardsAcross(6);
        view.setDataSource(&source);
    }
    ~Board() { view.setDataSource(nullptr); }
};

// Arrangements: 0 grid, 1 section rows, 2 section columns, 3 label threads, 4 freeform.
void Tile(benchmark::State& state)
{
    const int which = int(state.range(0));
    const int arrangement = which == 3 ? JXCorkboardView::LabelThreads
        : which == 4                   ? JXCorkboardView::Freeform
                                       : JXCorkboardView::Grid;
    Board board(arrangement, which <= 2 ? which : 0);
    for (auto _ : state) {
        board.view.tile();
        benchmark::DoNotOptimize(board.view.cardRects().count);
    }
    state.counters["cards"] = double(board.view.cardRects().count);
}
BENCHMARK(Tile)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// One drawing pass over the top-left 1600 x 1000 of the grid board, at full quality and fast.
void Paint(benchmark::State& state)
{
    const bool fast = state.range(0) != 0;
    Board board(JXCorkboardView::Grid, 0);
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        board.view.setUseFastDrawing(fast);
        QPainter painter(&image);
        board.view.drawRect(painter, QRectF(0, 0, 1600, 1000));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(Paint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace corkboardbench
