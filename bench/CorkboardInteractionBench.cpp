// Working on the corkboard: one drag update while a card is dragged over a grid (target: under 1 ms with
// 2,000 cards), and one arrow key among freely placed cards (target: under 20 ms with 500 cards). Each at a
// small and a large board, to show how the cost grows.
#include "framework/corkboard/JXCorkboardView.h"
#include "platform/text/AttributeNames.h"

#include <QFont>
#include <QMimeData>
#include <benchmark/benchmark.h>

namespace corkboardinteractionbench {

class BenchDataSource : public JXCorkboardViewDataSource {
public:
    explicit BenchDataSource(qsizetype count)
        : m_count(count)
    {
    }
    std::optional<qsizetype> numberOfCardsInCorkboardView(JXCorkboardView&) override { return m_count; }
    std::optional<bool> corkboardView_cardAtIndexIsImage(JXCorkboardView&, qsizetype) override { return false; }
    std::optional<QPointF> corkboardView_coordinateOfCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        // Rows of 25, each card a little lower than the one before it.
        return QPointF(0.1 + double(index % 25) * 1.15, 0.1 + double(index / 25) * 0.75 + double(index % 25) * 0.01);
    }
    std::optional<std::optional<QString>> corkboardView_titleForCardAtIndex(JXCorkboardView&, qsizetype index) override
    {
        return std::optional<QString>(QStringLiteral("Scene %1").arg(index + 1));
    }
    std::optional<Qt::DropActions>
    corkboardView_validateDrop_proposedCardIndex_proposedDropOperation_actualCardIndex_sectionIndex_threadIndex(
        JXCorkboardView& view, const QMimeData&, qsizetype index, int operation, qsizetype actual, qsizetype,
        qsizetype) override
    {
        view.setDropCardIndex_dropOperation(operation == 1 ? actual : index, operation);
        return Qt::MoveAction;
    }

private:
    qsizetype m_count;
};

struct Board {
    BenchDataSource source;
    JXCorkboardView view;

    Board(qsizetype count, int arrangement)
        : source(count)
    {
        const platform::Attributes font {{platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 11)}};
        view.setTextAttributes(font);
        view.setTextTitleAttributes(font);
        view.resize(1600, 1000);
        view.setFixedSizeCardWidth(200);
        view.setSizesCardsToFitWidth(false);
        view.setCardsAcross(6);
        view.setCorkboardArrangement(arrangement);
        view.setDataSource(&source);
    }
    ~Board() { view.setDataSource(nullptr); }
};

// The pointer moves back and forth past the last cards, where the zone scan is longest.
void DragUpdateOverGrid(benchmark::State& state)
{
    Board board(state.range(0), JXCorkboardView::Grid);
    QMimeData data;
    data.setText(QStringLiteral("card"));
    platform::DraggingInfo info;
    info.data = &data;
    info.sourceOperationMask = platform::DragOperation::Generic;
    const QRectF last = board.view.cardRects().array[board.view.cardRects().count - 2];
    info.location = last.center();
    board.view.draggingEntered(info);
    double x = 0;
    for (auto _ : state) {
        x = x > 40 ? 0 : x + 7;
        info.location = QPointF(last.left() + x, last.center().y());
        benchmark::DoNotOptimize(board.view.draggingUpdated(info));
    }
    board.view.draggingExited();
}
BENCHMARK(DragUpdateOverGrid)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Right from a card in the middle of the board: the scan order is built anew at every key.
void FreeformArrowKey(benchmark::State& state)
{
    Board board(state.range(0), JXCorkboardView::Freeform);
    const qsizetype middle = state.range(0) / 2;
    for (auto _ : state) {
        board.view.selectCardIndexes_byExtendingSelection({middle}, false);
        board.view.moveRight();
        benchmark::DoNotOptimize(board.view.selectedCardIndexes().count());
    }
}
BENCHMARK(FreeformArrowKey)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace corkboardinteractionbench
