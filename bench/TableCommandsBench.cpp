// Adding a row to a 50 x 8 table of 20 words a cell, the table's relayout included, alone and in the middle of
// a 50,000-word chapter (the text around the table must add nothing), and the command and the relayout
// each alone. Target: under 20 ms.
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXBaseTextViewTables.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextContainer.h"

#include <QFont>
#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::Range;

namespace tablecommandsbench {

// Builds an editor around a text with one large table, adds a row below the caret's row, and
// undoes it so that the next pass meets the same table. The three benchmarks run the same sequence
// and differ in what they time: command and relayout together, the command, or the relayout.
// Background layout is off, so layout is brought up to date by explicit calls, and the pausing of
// the timer decides which figure it falls into.
QFont benchFont()
{
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    return font;
}

// Every hundredth word ends a paragraph, so 25,000 words make 250 paragraphs. The 20 words of a
// cell stay on one line and end in a space, and 0 words give an empty text.
AttributedString prose(int words)
{
    static const QStringList vocabulary
        = {QStringLiteral("The"), QStringLiteral("table"), QStringLiteral("held"), QStringLiteral("every"),
            QStringLiteral("name"), QStringLiteral("she"), QStringLiteral("had"), QStringLiteral("written.")};
    QString text;
    for (int word = 0; word < words; ++word) {
        text += vocabulary[word % vocabulary.size()];
        text += (word + 1) % 100 == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return AttributedString(text, {{platform::FontAttributeName, benchFont()}});
}

// The chapter's first half, the table, the second half; answers where the table starts.
qsizetype buildText(platform::MutableAttributedString& text, int wordsAround)
{
    text.append(prose(wordsAround / 2));
    // This line break makes the table start on a new paragraph whatever the prose before it ends
    // with. Without any prose the table starts at 1.
    text.append(AttributedString(QStringLiteral("\n"), {{platform::FontAttributeName, benchFont()}}));
    const qsizetype tableStart = text.length();
    // All 400 cell blocks share this one table object, which is what makes them cells of the same
    // table.
    auto table = std::make_shared<platform::TextTable>(8);
    const AttributedString cellWords = prose(20);
    // The trailing space goes, so that the cell's own line break follows its last word directly. A
    // cell is then 106 characters and the break.
    const QString cellText = cellWords.string().trimmed();
    for (qsizetype row = 0; row < 50; ++row)
        for (qsizetype column = 0; column < 8; ++column) {
            auto block = std::make_shared<platform::TextTableBlock>(table, row, 1, column, 1);
            block->setWidth(1, platform::TextBlock::ValueType::Absolute, platform::TextBlock::Layer::Border);
            // Eight columns of 60 make 480, which fits the container's width of 600.
            block->setContentWidth(60, platform::TextBlock::ValueType::Absolute);
            platform::ParagraphStyle style;
            style.setTextBlocks({block});
            // The line break carries the cell's paragraph style too, so each cell is one whole
            // paragraph.
            text.append(AttributedString(cellText + u'\n',
                {{platform::FontAttributeName, benchFont()},
                    {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}}));
        }
    text.append(prose(wordsAround / 2));
    return tableStart;
}

// The text goes into the storage before the layout manager is attached, and the constructor ends
// by laying out everything once, so the first timed pass doesn't pay for the initial layout. The
// view is declared after the objects it works on and is destroyed before them.
struct TableEditor {
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    std::shared_ptr<platform::TextContainer> container
        = std::make_shared<platform::TextContainer>(QSizeF(600, platform::TextContainer::Unlimited));
    std::unique_ptr<JXBaseTextView> view;
    qsizetype tableStart = 0;

    explicit TableEditor(int wordsAround)
    {
        platform::MutableAttributedString text;
        tableStart = buildText(text, wordsAround);
        storage->replaceCharacters(Range(0, 0), AttributedString(text));
        layout->setBackgroundLayoutEnabled(false);
        storage->addLayoutManager(layout);
        layout->addTextContainer(container);
        view = std::make_unique<JXBaseTextView>(container);
        view->resize(600, 700);
        // No event loop turns between a command and its undo here, so undo groups must not depend
        // on one to close them.
        view->undoManager()->setGroupsByEvent(false);
        layout->ensureLayoutForTextContainer(*container);
    }
};

void BM_AddTableRow(benchmark::State& state)
{
    TableEditor editor(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Five characters into the table is inside the second word of the first cell ("The
        // table"), so the caret is in the first row in each pass.
        editor.view->setSelectedRange(Range(editor.tableStart + 5, 0));
        state.ResumeTiming();
        JXBaseTextViewTables::addTextTableRowsBelow(*editor.view, nullptr);
        // The text at the new selection is laid out first, then the rest of the container, so no
        // layout is left over for the untimed part.
        editor.layout->ensureLayoutForCharacterRange(editor.view->selectedRange());
        editor.layout->ensureLayoutForTextContainer(*editor.container);
        state.PauseTiming();
        // Undo and the layout after it are not timed, but both are needed: without them the table
        // would grow by a row each pass and the next figure would include leftover layout.
        editor.view->undoManager()->undo();
        editor.layout->ensureLayoutForTextContainer(*editor.container);
        state.ResumeTiming();
    }
}
// The two arguments differ only in the prose around the table, so comparing them shows what that
// text adds.
BENCHMARK(BM_AddTableRow)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

// The command alone (reading the table, building and putting in the new text), and the relayout alone.
void BM_AddTableRowCommandOnly(benchmark::State& state)
{
    TableEditor editor(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        editor.view->setSelectedRange(Range(editor.tableStart + 5, 0));
        state.ResumeTiming();
        JXBaseTextViewTables::addTextTableRowsBelow(*editor.view, nullptr);
        state.PauseTiming();
        // The layout is completed before the undo, so the undo starts from the same state as in
        // BM_AddTableRow.
        editor.layout->ensureLayoutForTextContainer(*editor.container);
        editor.view->undoManager()->undo();
        editor.layout->ensureLayoutForTextContainer(*editor.container);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddTableRowCommandOnly)->Arg(0)->Unit(benchmark::kMillisecond);

// The command runs with the timer stopped, and the layout it leaves outstanding is what the two
// timed calls carry out.
void BM_TableRelayoutOnly(benchmark::State& state)
{
    TableEditor editor(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        editor.view->setSelectedRange(Range(editor.tableStart + 5, 0));
        JXBaseTextViewTables::addTextTableRowsBelow(*editor.view, nullptr);
        state.ResumeTiming();
        editor.layout->ensureLayoutForCharacterRange(editor.view->selectedRange());
        editor.layout->ensureLayoutForTextContainer(*editor.container);
        state.PauseTiming();
        editor.view->undoManager()->undo();
        editor.layout->ensureLayoutForTextContainer(*editor.container);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableRelayoutOnly)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace tablecommandsbench
