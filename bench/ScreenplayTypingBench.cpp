// Keystroke latency at the end of a screenplay in script mode, from the key event to the painted view: the
// key press and release delivered to the text editor's view, the screenplay helper's typing rules (element,
// capitals, delimiter), the change protocol and undo, relayout of the paragraph and the paint that follows.
// - a screenplay of about 12 pages (9 scenes) and one of about 120 pages (86 scenes), typing dialogue;
// - the 120 pages, three letters and a Return over and over: every Return moves to the next element.
// Target: under 2 ms per keystroke.
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/LayoutManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

using platform::AttributedString;

AttributedString screenplay(const JXScreenplayTextHelper& helper, int scenes)
{
    const auto add = [&](platform::MutableAttributedString& text, int element, const QString& paragraph, bool last) {
        text.append(
            AttributedString(last ? paragraph : paragraph + u'\n', helper.scriptElementAttributes().value(element)));
    };
    static const QStringList words {QStringLiteral("the"), QStringLiteral("house"), QStringLiteral("was"),
        QStringLiteral("quiet"), QStringLiteral("until"), QStringLiteral("morning."), QStringLiteral("Nobody"),
        QStringLiteral("knew"), QStringLiteral("where"), QStringLiteral("she"), QStringLiteral("had")};
    const auto sentence = [&](int count, int seed) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << words.at((seed + i) % words.size());
        return list.join(u' ');
    };
    platform::MutableAttributedString text;
    for (int scene = 0; scene < scenes; ++scene) {
        add(text, 0, QStringLiteral("INT. HOUSE %1 - DAY").arg(scene + 1), false);
        add(text, 1, sentence(30 + scene % 20, scene), false);
        for (int speech = 0; speech < 4; ++speech) {
            const int seed = scene * 4 + speech;
            add(text, 2, seed % 2 ? QStringLiteral("ANNA") : QStringLiteral("BOB"), false);
            if (seed % 3 == 0)
                add(text, 3, QStringLiteral("(quietly)"), false);
            add(text, 4, sentence(20 + (seed * 37) % 120, seed), scene + 1 == scenes && speech == 3);
        }
    }
    return AttributedString(text);
}

struct ScriptEditor {
    explicit ScriptEditor(int scenes)
    {
        editor.setTextMode(1);
        storage->setAttributedString(screenplay(editor.screenplayHelper()->elements(), scenes));
        storage->addLayoutManager(editor.sharedLayoutManager());
        PLMTextView& view = *editor.textView();
        view.setEditable(true);
        view.setSelectable(true);
        editor.textScrollView()->resize(900, 700);
        editor.textScrollView()->show();
        view.setFocus();
        view.setSelectedRange(platform::Range(storage->length(), 0));
        platform::LayoutManager& manager = *view.layoutManager();
        manager.ensureLayoutForCharacterRange(platform::Range(0, storage->length()));
        view.scrollRangeToVisible(view.selectedRange());
        QCoreApplication::processEvents();
    }
    ~ScriptEditor() { storage->removeLayoutManager(editor.layoutManager()); }

    // One key press and release, then the paint of what changed.
    void key(int key, const QString& text)
    {
        PLMTextView& view = *editor.textView();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&view, &press);
        QCoreApplication::sendEvent(&view, &release);
        view.repaint(view.needsDisplayRegion());
    }

    PLMTextEditorController editor;
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>();
};

void typeDialogue(benchmark::State& state, int scenes)
{
    ScriptEditor script(scenes);
    int typed = 0;
    for (auto _ : state) {
        const bool space = typed++ % 6 == 5;
        script.key(space ? Qt::Key_Space : Qt::Key_E, space ? QStringLiteral(" ") : QStringLiteral("e"));
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["characters"] = double(script.storage->length());
}

void BM_DialogueKeystrokeAtTheEndOf12Pages(benchmark::State& state)
{
    typeDialogue(state, 9);
}
BENCHMARK(BM_DialogueKeystrokeAtTheEndOf12Pages)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_DialogueKeystrokeAtTheEndOf120Pages(benchmark::State& state)
{
    typeDialogue(state, 86);
}
BENCHMARK(BM_DialogueKeystrokeAtTheEndOf120Pages)->Unit(benchmark::kMillisecond)->Iterations(200);

// Three letters and a Return, over and over: every key passes the element rules, every Return moves to the
// element the paragraph's element names.
void BM_CueAndReturnAtTheEndOf120Pages(benchmark::State& state)
{
    ScriptEditor script(86);
    script.editor.screenplayHelper()->setShowsElementsListOnDoubleReturn(false);
    script.key(Qt::Key_Return, QStringLiteral("\r"));
    int typed = 0;
    for (auto _ : state) {
        const int step = typed++ % 4;
        if (step == 3)
            script.key(Qt::Key_Return, QStringLiteral("\r"));
        else
            script.key(Qt::Key_A, QStringLiteral("a"));
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["characters"] = double(script.storage->length());
}
BENCHMARK(BM_CueAndReturnAtTheEndOf120Pages)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
