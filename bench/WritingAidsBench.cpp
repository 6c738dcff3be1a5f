// What the writing aids add to a keystroke in a 200,000-word text: capitals, ordinals, typewriter scrolling
// and sentence focus all on, against all off. A keystroke is the key press and release delivered to the
// writing view in its scroll view, the change with its after-change steps, and the paint of what changed.
// The typing cycles through a word, an ordinal and a sentence end, so that every rule gets its chance.
// Target: under 0.5 ms extra per keystroke.
#include "app/textview/PLMTextView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextContainer.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

QString novelText(int words)
{
    static const QStringList vocabulary = QStringLiteral(
        "the harbour lay quiet under a grey morning light while gulls circled above fishing boats returning home and "
        "nobody spoke of what had happened during that long night")
                                              .split(u' ');
    QString text;
    text.reserve(words * 7);
    for (int w = 0; w < words; ++w) {
        text += vocabulary.at((w * 7) % vocabulary.size());
        if (w % 120 == 119)
            text += QStringLiteral(".\n");
        else if (w % 15 == 14)
            text += QStringLiteral(". ");
        else
            text += u' ';
    }
    return text;
}

struct WritingView {
    std::shared_ptr<JXTextStorage> storage = std::make_shared<JXTextStorage>();
    std::shared_ptr<JXLayoutManager> manager = std::make_shared<JXLayoutManager>();
    platform::ScrollView scrollView;
    PLMTextView* view = nullptr;

    // only: one aid switched on alone (1 capitals, 2 ordinals, 3 typewriter, 4 focus).
    explicit WritingView(bool aids, int only = 0)
    {
        const platform::Attributes attributes {
            {platform::FontAttributeName, QFont(QStringLiteral("DejaVu Serif"), 13)}};
        storage->setAttributedString(platform::AttributedString(novelText(200000), attributes));
        storage->addLayoutManager(manager);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(640, platform::TextContainer::Unlimited));
        container->setWidthTracksTextView(true);
        manager->addTextContainer(container);
        scrollView.resize(700, 700);
        view = new PLMTextView(container);
        view->setVerticallyResizable(true);
        view->setTypingAttributes(attributes);
        scrollView.setDocumentView(view);
        view->resize(640, 700);
        scrollView.show();
        manager->ensureLayoutForCharacterRange(platform::Range(0, storage->length()));
        view->setAutoCapitalizesSentences(aids || only == 1);
        view->setAutoCapitalizesI(aids || only == 1);
        view->setSuperscriptsOrdinals(aids || only == 2);
        view->setUsesTypewriterScrolling(aids || only == 3);
        view->setTextFocusMode(aids || only == 4 ? 2 : 0);
        view->sizeToFit();
        view->setSelectedRange(platform::Range(storage->length() / 2, 0));
        view->centerSelectionInVisibleArea();
        QApplication::processEvents();
    }
    ~WritingView() { storage->removeLayoutManager(manager.get()); }
};

// Kept apart (and not inlined) so that a profiler can count one keystroke's cost without the set-up.
[[gnu::noinline]] void typeOneKeystroke(PLMTextView& view, QChar character)
{
    const Qt::Key key = character == u' ' ? Qt::Key_Space : Qt::Key(character.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QCoreApplication::sendEvent(&view, &press);
    QCoreApplication::sendEvent(&view, &release);
    view.repaint(view.needsDisplayRegion());
}

void typeKeystrokes(benchmark::State& state, bool aids, int only = 0)
{
    WritingView writing(aids, only);
    PLMTextView& view = *writing.view;
    // A word, an ordinal and a sentence end, over and over.
    const QString typing = QStringLiteral("word 1st. new ");
    qsizetype typed = 0;
    // One round of the typing before the clock starts: what is set up once per program (the spelling
    // dictionary the quotation marks ask for) is not a keystroke's cost.
    for (; typed < typing.size(); ++typed)
        typeOneKeystroke(view, typing.at(typed));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        typeOneKeystroke(view, typing.at(typed % typing.size()));
        ++typed;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["characters"] = double(writing.storage->length());
}

void BM_KeystrokeWithWritingAidsOff(benchmark::State& state)
{
    typeKeystrokes(state, false);
}
BENCHMARK(BM_KeystrokeWithWritingAidsOff)->Unit(benchmark::kMillisecond)->Iterations(280);

void BM_KeystrokeWithCapitalsOrdinalsTypewriterAndFocusOn(benchmark::State& state)
{
    typeKeystrokes(state, true);
}
BENCHMARK(BM_KeystrokeWithCapitalsOrdinalsTypewriterAndFocusOn)->Unit(benchmark::kMillisecond)->Iterations(280);

} // namespace

namespace {

// One aid at a time, to tell where the cost lies: 1 capitals, 2 ordinals, 3 typewriter, 4 sentence focus.
void BM_KeystrokeWithOneAidOn(benchmark::State& state)
{
    typeKeystrokes(state, false, int(state.range(0)));
}
BENCHMARK(BM_KeystrokeWithOneAidOn)->ArgName("aid")->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->Iterations(140);

} // namespace
