// The Find panel: Replace All of 50,000 occurrences in a text of 1,000,000 characters (target: under 1 s,
// one editing pass of the storage) and Find Next through 1,000 comments to a match in the last (target:
// under 50 ms).
#include "framework/find/JXFindPanel.h"
#include "framework/find/JXFindPanelTargets.h"
#include "framework/find/JXFindTextField.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace findpanelbench {

// Drives the shared Find panel against real text views in a shown window, once replacing through a
// long text and once searching the comments beside one. The delegate here is the link by which a
// text view's comments view can be found. Nothing hands a text view to the panel, so each
// benchmark activates its window and focuses the view before searching. The panel outlives a
// benchmark, so both set its find type and search text themselves.
struct MarginDelegate : platform::TextViewDelegate, JXTextViewDelegateFinding {
    JXTextCommentsView* margin = nullptr;
    JXTextCommentsView* commentsViewForTextView(platform::TextView&) override { return margin; }
};

void ReplaceAll(benchmark::State& state)
{
    const QString unit = QStringLiteral("abcd cat efgh ijklm "); // 20 characters, one occurrence
    QString body;
    body.reserve(unit.size() * 50000);
    for (int i = 0; i < 50000; ++i)
        body += unit;
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* textView = new platform::TextView(&window);
    layout->addWidget(textView);
    JXTextStorage storage;
    textView->layoutManager()->replaceTextStorage(storage);
    textView->setAllowsUndo(false);
    window.show();
    QApplication::setActiveWindow(&window);
    textView->setFocus();
    JXFindPanel& panel = JXFindPanel::sharedInstance();
    panel.findPanel();
    panel.setFindType(0);
    panel.findTextField()->setStringValue(QStringLiteral("cat"));
    panel.setReplaceString(QStringLiteral("dog"));
    int passes = 0;
    // Counts the storage's editing passes, to show whether all replacements were made in one.
    const platform::ObserverToken counting = platform::observe(platform::TextStorageWillProcessEditingNotification,
        &storage, [&](const platform::Notification&) { ++passes; });
    qsizetype replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous pass left no "cat" behind, so the text is put back off the clock. This is
        // itself an edit of the storage, so the count of passes is reset after it.
        storage.replaceCharacters(platform::Range(0, storage.length()), body);
        passes = 0;
        state.ResumeTiming();
        panel.replaceAll();
        // The text has no "dog" of its own, so this equals the number of replacements: 50,000 when
        // all were made.
        replaced = storage.string().count(QStringLiteral("dog"));
    }
    state.counters["replaced"] = double(replaced);
    state.counters["editing passes"] = passes;
}

void FindNextThroughComments(benchmark::State& state)
{
    const int count = 1000;
    QString body;
    for (int i = 0; i < count; ++i)
        body += QStringLiteral("Word%1 and some more text around it. ").arg(i);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* textView = new platform::TextView(&window);
    auto* margin = new JXTextCommentsView(&window);
    layout->addWidget(textView);
    layout->addWidget(margin);
    JXTextStorage storage(body);
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        const QString note = i == count - 1 ? QStringLiteral("the needle is here")
                                            : QStringLiteral("Comment %1: check this passage again.").arg(i);
        // Searching on from just past the last "Word" gives each comment its own sentence: the
        // first starts at 0, the second at 36.
        const qsizetype start = body.indexOf(QStringLiteral("Word"), at);
        storage.addComment_atRange(platform::AttributedString(note), platform::Range(start, 4));
        at = start + 4;
    }
    textView->layoutManager()->replaceTextStorage(storage);
    MarginDelegate delegate;
    delegate.margin = margin;
    textView->setDelegate(&delegate);
    margin->setTextView(textView);
    margin->reloadData();
    window.resize(800, 600);
    window.show();
    QApplication::setActiveWindow(&window);
    JXFindPanel& panel = JXFindPanel::sharedInstance();
    panel.findPanel();
    panel.setFindType(0);
    panel.findTextField()->setStringValue(QStringLiteral("needle"));
    // The beep handler is global: it is silenced for the searches and put back at the end.
    const auto previousBeep = platform::setBeepHandler([] {});
    for (auto _ : state) {
        state.PauseTiming();
        // Undoes what the last search left open or selected and returns to the start of the text,
        // so each pass goes through all the comments again.
        margin->endEditing();
        margin->deselectAll();
        textView->setFocus();
        textView->setSelectedRange(platform::Range(0, 0));
        state.ResumeTiming();
        benchmark::DoNotOptimize(panel.findNext());
    }
    // Should be 999, the index of the last comment, as the reset comes at the start of a pass and
    // not after it.
    state.counters["edited comment"] = double(margin->editedCommentIndex());
    // The delegate is a local destroyed before the window that owns the text view, so it is
    // detached first.
    textView->setDelegate(nullptr);
    platform::setBeepHandler(previousBeep);
}

BENCHMARK(ReplaceAll)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FindNextThroughComments)->Unit(benchmark::kMillisecond);

} // namespace findpanelbench
