// Search marks in a joined text at the size of a long draft: 200 documents of 1,000 words (200,000 words),
// with 2,000 occurrences of the searched word spread through them, shown in a laid-out editor text view.
// - marking them: finding every occurrence (quotes loose, comments included) and adding the three
//   temporary attributes (target: under 50 ms);
// - removing them: one pass over the whole length per attribute (target: under 5 ms).
#include "app/textview/PLMSearchHighlighting.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextContainer.h"

#include <QCoreApplication>
#include <QFont>
#include <benchmark/benchmark.h>

using platform::Range;

namespace {

// Two benchmarks each build a joined text from generated documents, show it in a text view, and
// time either the adding or the removing of search marks. documentText makes the words,
// JoinedEditor wraps them in storages and components and joins them, and rangesToMark searches the
// result. The ranges found then go to addMarks and removeMarks, which work on the layout manager.
// Each iteration has to start from the same state, so the opposite step runs with the timer
// paused.
constexpr int DocumentCount = 200;
constexpr int WordsPerDocument = 1000;
// Has to stay below 20: the step between matches is 1000 / 10 = 100, which puts them at words 50,
// 150 and so on to 950. At 20 the step would be 50, the remainder 50 could not occur, and the text
// would hold no match.
constexpr int MatchesPerDocument = 10;

// The seed depends only on the index, so each run builds the same text, and the searched word is
// not in the lexicon, so a document holds exactly MatchesPerDocument of them.
QString documentText(int index)
{
    static const char* const lexicon[] = {"rain", "fell", "on", "the", "old", "station", "roof", "as", "a", "late",
        "train", "drew", "slowly", "into", "platform", "seven", "where", "she", "waited", "with", "her", "letters"};
    constexpr int lexiconSize = int(sizeof(lexicon) / sizeof(lexicon[0]));
    QString text;
    quint32 seed = 977u * quint32(index + 1);
    for (int word = 0; word < WordsPerDocument; ++word) {
        // Every hundredth word is the one searched for.
        if (word % (WordsPerDocument / MatchesPerDocument) == 50)
            text += QStringLiteral("lantern");
        else {
            // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The next line
            // picks by the upper 16 bits because the low bits of such a generator repeat after
            // short cycles.
            seed = seed * 1103515245u + 12345u;
            text += QString::fromLatin1(lexicon[(seed >> 16) % lexiconSize]);
        }
        // Paragraphs end after words 119, 239 and so on to 959, eight in a document; the last 40
        // words end in a space instead.
        text += word % 120 == 119 ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

struct JoinedEditor {
    std::shared_ptr<JXAggregateTextStorage> text = std::make_shared<JXAggregateTextStorage>();
    std::shared_ptr<JXLayoutManager> layout = std::make_shared<JXLayoutManager>();
    // The unbounded height leaves room for the whole text in one container; the width matches the
    // view's 600.
    std::shared_ptr<platform::TextContainer> container
        = std::make_shared<platform::TextContainer>(QSizeF(600, std::numeric_limits<double>::max()));
    std::unique_ptr<PLMTextView> view;

    JoinedEditor()
    {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSizeF(12);
        const platform::Attributes body {{platform::FontAttributeName, font}};
        JXTextComponentList components;
        for (int i = 0; i < DocumentCount; ++i) {
            JXTextComponent component;
            component.text = std::make_shared<JXTextStorage>(platform::AttributedString(documentText(i), body));
            component.title = QStringLiteral("Chapter %1").arg(i + 1);
            component.identifier = QStringLiteral("ID-%1").arg(i);
            components.append(component);
        }
        text->setShowsTitles(true);
        text->setSeparatorAttributes(body);
        text->setComponents(components);
        // Layout of the long remainder in the background would otherwise mix into the timings.
        layout->setBackgroundLayoutEnabled(false);
        layout->addTextContainer(container);
        view = std::make_unique<PLMTextView>(container);
        view->resize(600, 800);
        text->addLayoutManager(layout);
        // What shows is laid out, as in an editor that shows the start of the text.
        layout->ensureLayoutForCharacterRange(Range(0, 5000));
    }
    ~JoinedEditor()
    {
        // Detached while both objects are still alive; the members are destroyed only after this
        // body has run.
        text->removeLayoutManager(layout.get());
        text->setComponents({});
    }
};

PLMSearchParameters lanternSearch()
{
    PLMSearchParameters parameters;
    parameters.searchPhrases = {QStringLiteral("lantern")};
    return parameters;
}

void BM_Mark2000MatchesIn200000WordJoinedText(benchmark::State& state)
{
    JoinedEditor editor;
    platform::UserDefaults::standard().setColor(PLMSearchHighlightColor, QColor(255, 242, 84));
    platform::UserDefaults::standard().setColor(PLMSearchUnderlineColor, QColor(222, 178, 0));
    const PLMSearchParameters parameters = lanternSearch();
    qsizetype marked = 0;
    for (auto _ : state) {
        const QList<Range> ranges = PLMSearchHighlighting::rangesToMark(*editor.text, parameters);
        PLMSearchHighlighting::addMarks(*editor.layout, ranges, PLMSearchHighlighting::markAttributes(false));
        marked = ranges.size();
        state.PauseTiming();
        // Without this the next iteration would add its marks over those already there. Events
        // queued by the marking are also handled while the timer is stopped.
        PLMSearchHighlighting::removeMarks(*editor.layout, editor.text->length());
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["matches"] = double(marked);
    state.counters["characters"] = double(editor.text->length());
    // The user defaults are shared by the whole process, so both colours are taken out again
    // before another benchmark runs.
    platform::UserDefaults::standard().removeObject(PLMSearchHighlightColor);
    platform::UserDefaults::standard().removeObject(PLMSearchUnderlineColor);
}
BENCHMARK(BM_Mark2000MatchesIn200000WordJoinedText)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Remove2000MarksFrom200000WordJoinedText(benchmark::State& state)
{
    JoinedEditor editor;
    const QList<Range> ranges = PLMSearchHighlighting::rangesToMark(*editor.text, lanternSearch());
    // Written out as literals, so this benchmark does not depend on colours in the user defaults.
    const platform::Attributes attributes {{platform::BackgroundColorAttributeName, QColor(255, 242, 84)},
        {platform::UnderlineStyleAttributeName, 2}, {platform::UnderlineColorAttributeName, QColor(222, 178, 0)}};
    for (auto _ : state) {
        state.PauseTiming();
        PLMSearchHighlighting::addMarks(*editor.layout, ranges, attributes);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        PLMSearchHighlighting::removeMarks(*editor.layout, editor.text->length());
    }
    state.counters["matches"] = double(ranges.size());
}
// The count is fixed because the library would otherwise choose it from the timed part alone,
// while the paused marking costs real time in each iteration.
BENCHMARK(BM_Remove2000MarksFrom200000WordJoinedText)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
