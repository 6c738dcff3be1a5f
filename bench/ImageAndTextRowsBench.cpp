// Painting a viewport of 50 binder-style rows: icon, indented title, count badge, shortcut and label dot.
#include "framework/tables/JXImageAndTextCellView.h"
#include "framework/tables/JXTableRowView.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

// The cells and row views are built before the loop, so only the drawing is timed. The differing
// remainders give the rows a mix of features.
static void BM_PaintFiftyImageAndTextRows(benchmark::State& state)
{
    constexpr int rows = 50;
    constexpr int rowHeight = 20;
    std::vector<std::unique_ptr<JXImageAndTextCellView>> cells;
    std::vector<JXTableRowView> rowViews(rows);
    for (int row = 0; row < rows; ++row) {
        auto cell = std::make_unique<JXImageAndTextCellView>();
        cell->resize(300, rowHeight);
        cell->setIndentationLevel(row % 4);
        cell->setImage(platform::Image(QSizeF(16, 16)));
        cell->setStringValue(QStringLiteral("Chapter %1: the title of a scene").arg(row));
        // True for rows 0, 3 and so on to 48, 17 of the 50; the count itself is set on every row.
        cell->setHasCount(row % 3 == 0);
        cell->setCount(row * 7);
        if (row % 5 == 0)
            cell->setLabelColor(QColor(200, 80, 60));
        if (row % 7 == 0)
            cell->setKeyboardShortcut(QStringLiteral("Ctrl+%1").arg(row % 10));
        cells.push_back(std::move(cell));
        // The same rows as the cell's label colour; the others get an invalid QColor.
        rowViews[size_t(row)].setLabelBackgroundColor(row % 5 == 0 ? QColor(200, 80, 60) : QColor());
        rowViews[size_t(row)].setLabelBackgroundOpacity(0.5);
    }
    QImage viewport(300, rows * rowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Each pass starts from the same white pixels, so nothing blended in one pass carries over
        // into the next.
        viewport.fill(Qt::white);
        QPainter painter(&viewport);
        for (int row = 0; row < rows; ++row) {
            const QRectF rect(0, row * rowHeight, 300, rowHeight);
            rowViews[size_t(row)].drawBackground(painter, rect, 0, Qt::white, row == 3, true);
            // With DrawChildren alone, and not DrawWindowBackground, the widget's window
            // background is not painted over the row background drawn just before.
            cells[size_t(row)]->render(
                &painter, rect.topLeft().toPoint(), QRegion(), QWidget::RenderFlags(QWidget::DrawChildren));
        }
        painter.end();
        benchmark::DoNotOptimize(viewport.bits());
    }
}
BENCHMARK(BM_PaintFiftyImageAndTextRows)->Unit(benchmark::kMillisecond);
