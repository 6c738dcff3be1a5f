// The comments margin reloading its cards (measuring every card's text and tiling) for a text with 50 and
// with 500 comments of one to three sentences (target: under 50 ms for 500); a keystroke in an open card.
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QFont>
#include <benchmark/benchmark.h>

namespace commentsmarginbench {

// A text of count words, each with some text around it.
QString wordsText(int count)
{
    QString body;
    for (int i = 0; i < count; ++i)
        body += QStringLiteral("Word%1 and some more text around it. ").arg(i);
    return body;
}

// A comment on each word of wordsText(count), every third one or two sentences longer than the one before.
void addComments(JXTextStorage& storage, int count)
{
    const QString body = storage.string();
    const platform::Attributes font {{platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans"), 11)}};
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        QString note = QStringLiteral("Comment %1: check this passage again before the next draft.").arg(i);
        for (int extra = 0; extra < i % 3; ++extra)
            note += QStringLiteral(" Another sentence that makes the card wrap onto a further line.");
        const qsizetype start = body.indexOf(QStringLiteral("Word"), at);
        storage.addComment_atRange(platform::AttributedString(note, font), platform::Range(start, 4));
        at = start + 4;
    }
}

void ReloadData(benchmark::State& state)
{
    const int count = int(state.range(0));
    JXTextStorage storage(wordsText(count));
    addComments(storage, count);
    platform::TextView textView;
    textView.layoutManager()->replaceTextStorage(storage);
    JXTextCommentsView view;
    view.setTextView(&textView);
    view.resize(260, 600);
    for (auto _ : state) {
        view.reloadData();
        benchmark::DoNotOptimize(view.commentRects().size());
    }
    state.counters["cards"] = double(view.commentRects().size());
}

// One keystroke in an open card while the margin lists count comments: typing within a line, and a line
// break with its deletion (the card grows and shrinks, so the margin re-tiles twice). Target: under 16 ms.
void KeystrokeInOpenCard(benchmark::State& state)
{
    const int count = int(state.range(0));
    const bool breaksLine = state.range(1) != 0;
    JXTextStorage storage(wordsText(count));
    addComments(storage, count);
    platform::TextView textView;
    textView.layoutManager()->replaceTextStorage(storage);
    // In a scroll view, as the hosts show it.
    platform::ScrollView scrollView;
    scrollView.resize(260, 600);
    auto* view = new JXTextCommentsView;
    view->setTextView(&textView);
    scrollView.setDocumentView(view);
    scrollView.show();
    view->reloadData();
    view->editCommentAtIndex_select_cursorPoint(count / 2, true, QPointF());
    JXCommentsEditor* editor = view->commentEditor();
    editor->setSelectedRange(platform::Range(editor->textStorage()->length(), 0));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        if (breaksLine) {
            editor->insertNewline();
            QCoreApplication::processEvents();
            editor->deleteBackward();
        } else {
            editor->insertText(QStringLiteral("a"));
        }
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view->commentRects().size());
    }
    state.counters["cards"] = double(view->commentRects().size());
}

} // namespace commentsmarginbench

BENCHMARK(commentsmarginbench::ReloadData)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(commentsmarginbench::KeystrokeInOpenCard)
    ->Args({30, 0})
    ->Args({300, 0})
    ->Args({30, 1})
    ->Args({300, 1})
    ->Unit(benchmark::kMillisecond);
