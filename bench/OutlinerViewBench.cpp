// The outliner view's title-and-synopsis rows: painting the 60 rows a window shows (target: under 8 ms) in
// an outline of 60 rows and in one of 6,000, and one keystroke in a title cell whose synopsis holds 2,000
// characters (target: under 5 ms), typed and deleted in turn so the text keeps its length.
#include "app/outline/PLMOutlinerTextStorage.h"
#include "app/outline/PLMOutlinerView.h"
#include "platform/appkit/Cell.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// The view holds a row as an untyped shared item, which objectValue() casts back to BenchRow. That
// cast is valid because child() hands out nothing but pointers from rows.
struct BenchRow {
    platform::AttributedString text;
};

class BenchOutliner : public platform::OutlineViewDataSource, public PLMOutlinerViewDelegate {
public:
    std::vector<std::shared_ptr<BenchRow>> rows;

    // Builds each row as title, newline and synopsis. The newline carries PLMTitleDivider, the
    // same attribute BenchView gives the view as its delimiter. Passing the text through
    // PLMOutlinerTextStorage and reading it back whole means the rows hold whatever attributes
    // that storage leaves on it, and this work stays out of the timing.
    BenchOutliner(int count, int synopsisLength)
    {
        QString synopsis;
        while (synopsis.size() < synopsisLength)
            synopsis += QStringLiteral("The rain kept on falling over the station while she waited. ");
        // The sentence has 60 characters, so 120 takes exactly two copies, while 2,000 takes 34
        // copies (2,040 characters) cut back by 40.
        synopsis.truncate(synopsisLength);
        for (int i = 0; i < count; ++i) {
            platform::MutableAttributedString text;
            text.replaceCharacters(platform::Range(0, 0), QStringLiteral("Scene %1\n").arg(i) + synopsis);
            // The first newline is the one after the title, since the title has none: in "Scene
            // 0\n" it is at index 7.
            text.addAttribute(PLMTitleDivider, true, platform::Range(text.string().indexOf(u'\n'), 1));
            const PLMOutlinerTextStorage styled(text);
            rows.push_back(
                std::make_shared<BenchRow>(BenchRow {styled.attributedSubstring(platform::Range(0, styled.length()))}));
        }
    }
    int numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item) override
    {
        // A null item stands for the root. Real rows report no children, so the outline is flat.
        return item ? 0 : int(rows.size());
    }
    platform::OutlineItem child(platform::OutlineView&, int index, const platform::OutlineItem&) override
    {
        return rows[size_t(index)];
    }
    bool isItemExpandable(platform::OutlineView&, const platform::OutlineItem&) override { return false; }
    QVariant objectValue(
        platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item) override
    {
        return QVariant::fromValue(static_cast<BenchRow*>(item.get())->text);
    }
    std::optional<double> heightOfRowByItem(platform::OutlineView&, const platform::OutlineItem&) override
    {
        // A fixed height keeps the length of the synopsis from affecting the row height, which is
        // why recalculateRowHeights() has nothing to do.
        return 34.0;
    }
    bool titlesOnly() const override { return false; }
    QStringList identifiersForColumnsThatAllowRowResizing() const override { return {}; }
    void recalculateRowHeights() override { }
};

// The view is given the address of outliner, so outliner must stay declared first: it is then
// built before the view and destroyed after it.
struct BenchView {
    BenchOutliner outliner;
    PLMOutlinerView view;

    BenchView(int rows, int synopsisLength, QSize size)
        : outliner(rows, synopsisLength)
    {
        view.setRootIsDecorated(false);
        view.setTitleDelimiterAttribute(PLMTitleDivider);
        platform::TableColumn title;
        title.identifier = PLMOutlinerView::titleColumnIdentifier;
        title.editable = true;
        title.width = size.width() - 4;
        auto cell = std::make_shared<platform::TextFieldCell>();
        cell->setWraps(true);
        title.dataCell = cell;
        view.addTableColumn(title);
        view.setDataSource(&outliner);
        view.setDelegate(&outliner);
        view.resize(size);
        view.show();
        view.reloadData();
        // Delivers the events queued by showing and loading the view, so that their cost does not
        // fall into the first timed iteration.
        QCoreApplication::processEvents();
    }
};

// The window has the same size for both row counts, so a gap between the two results is the cost
// of rows that are not on screen.
void BM_PaintVisibleTitleAndSynopsisRows(benchmark::State& state)
{
    // 60 rows of 36 points show in the window.
    BenchView bench(int(state.range(0)), 120, QSize(480, 60 * 36 + 4));
    QImage image(bench.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Three selected rows bring the drawing of a selection into the measurement.
    bench.view.selectRowIndexes(platform::IndexSet {3, 4, 5}, false);
    for (auto _ : state) {
        QPainter painter(&image);
        bench.view.viewport()->render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintVisibleTitleAndSynopsisRows)->Arg(60)->Arg(6000)->Unit(benchmark::kMillisecond);

void BM_KeystrokeInACellWithALongSynopsis(benchmark::State& state)
{
    BenchView bench(int(state.range(0)), 2000, QSize(480, 400));
    bench.view.selectRowIndexes(platform::IndexSet {0}, false);
    bench.view.editColumn_row_withEvent_select(0, 0, nullptr, false);
    platform::TextView* editor = bench.view.fieldEditor(false);
    // Without a live editor the key events would have no target, so the benchmark reports an error
    // and returns before its loop.
    if (!editor || !bench.view.isEditingWithFieldEditor()) {
        state.SkipWithError("the title cell does not edit");
        return;
    }
    // Typing in the middle of the synopsis.
    editor->setSelectedRange(platform::Range(1000, 0));
    // Flips after each key: "a" is typed first and Backspace then removes it, so the text is at
    // most one character longer than at the start.
    bool type = true;
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, type ? Qt::Key_A : Qt::Key_Backspace, Qt::NoModifier,
            type ? QStringLiteral("a") : QString());
        QApplication::sendEvent(editor, &press);
        // repaint() paints at once. update() would only queue a paint event, and no event loop
        // runs here to deliver it, so the painting would go unmeasured.
        editor->repaint();
        type = !type;
    }
    state.counters["length"] = double(editor->string().size());
}
BENCHMARK(BM_KeystrokeInACellWithALongSynopsis)->Arg(60)->Arg(6000)->Unit(benchmark::kMillisecond);

} // namespace
