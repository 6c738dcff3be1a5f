// Plumenings at the size of a long draft: 300 documents of 700 words each (210,000 words), joined with
// their titles and blank-line separators.
// - building the joined text (setComponents) in an editor whose text view and layout manager are attached;
// - one keystroke at the end and at the start of the joined text through its text view (change protocol,
//   the joined text's editability test, the copy into the document, range tables, attribute repairs,
//   relayout of the paragraph), against the same keystroke in one document holding the same text (target:
//   the same cost per keystroke).
#include "bench/BenchDraftText.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextView.h"

#include <QCoreApplication>
#include <QFont>
#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::Attributes;
using platform::Range;

namespace {

constexpr int DocumentCount = 300;
constexpr int WordsPerDocument = 700;

Attributes bodyAttributes()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(12);
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(18);
    return {{platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

JXTextComponentList makeComponents()
{
    JXTextComponentList components;
    const Attributes body = bodyAttributes();
    for (int i = 0; i < DocumentCount; ++i) {
        JXTextComponent component;
        component.text
            = std::make_shared<JXTextStorage>(AttributedString(benchdraft::documentText(i, WordsPerDocument), body));
        component.title = QStringLiteral("Chapter %1").arg(i + 1);
        components.append(component);
    }
    return components;
}

const JXTextComponentList& components()
{
    static const JXTextComponentList list = makeComponents();
    return list;
}

// An editor pane's text view on a text storage, asking the joined text before each change.
class Editor : public platform::TextViewDelegate {
public:
    platform::TextView view;
    JXAggregateTextStorage* aggregate = nullptr;

    explicit Editor(platform::TextStorage& storage)
    {
        view.resize(600, 800);
        view.layoutManager()->setBackgroundLayoutEnabled(false);
        view.textContainer()->setLineFragmentPadding(5);
        view.layoutManager()->replaceTextStorage(storage);
        aggregate = dynamic_cast<JXAggregateTextStorage*>(&storage);
        view.setDelegate(this);
    }
    ~Editor() override { view.setDelegate(nullptr); }
    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<Range>& ranges, const std::optional<QStringList>& strings) override
    {
        if (!aggregate)
            return std::nullopt;
        return aggregate->rangesAreEditable_replacementStrings(ranges, strings);
    }
};

std::shared_ptr<JXAggregateTextStorage> joinedText()
{
    auto aggregate = std::make_shared<JXAggregateTextStorage>();
    aggregate->setShowsTitles(true);
    QFont titleFont(QStringLiteral("DejaVu Sans"));
    titleFont.setPointSizeF(16);
    aggregate->setDefaultTitleAttributes({{platform::FontAttributeName, titleFont}});
    aggregate->setSeparatorAttributes(bodyAttributes());
    return aggregate;
}

void BM_BuildJoinedTextOf300Documents(benchmark::State& state)
{
    const JXTextComponentList& list = components();
    qsizetype length = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto aggregate = joinedText();
        auto editor = std::make_unique<Editor>(*aggregate);
        state.ResumeTiming();
        aggregate->setComponents(list);
        length = aggregate->length();
        state.PauseTiming();
        aggregate->removeLayoutManager(editor->view.layoutManager());
        aggregate->setComponents({});
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["characters"] = double(length);
    state.counters["words"] = double(DocumentCount) * WordsPerDocument;
}
BENCHMARK(BM_BuildJoinedTextOf300Documents)->Unit(benchmark::kMillisecond)->Iterations(5);

// Keystrokes in the middle of the last paragraph (atEnd) or of the first one, with the event loop running
// between them as in an editor.
void keystrokes(benchmark::State& state, platform::TextStorage& storage, bool atEnd)
{
    Editor editor(storage);
    editor.view.show();
    const QString text = storage.string();
    const qsizetype caret = atEnd ? text.size() - 40 : 60;
    editor.view.setSelectedRange(Range(caret, 0));
    editor.view.layoutManager()->ensureLayoutForCharacterRange(Range(0, caret + 1));
    QCoreApplication::processEvents();
    int typed = 0;
    for (auto _ : state) {
        editor.view.insertText(typed % 6 == 5 ? QStringLiteral(" ") : QStringLiteral("e"));
        ++typed;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["characters"] = double(storage.length());
}

void BM_KeystrokeAtEndOfJoinedText(benchmark::State& state)
{
    auto aggregate = joinedText();
    aggregate->setComponents(components());
    keystrokes(state, *aggregate, true);
    aggregate->setComponents({});
}
BENCHMARK(BM_KeystrokeAtEndOfJoinedText)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_KeystrokeAtEndOfOneDocumentOfTheSameText(benchmark::State& state)
{
    auto aggregate = joinedText();
    aggregate->setComponents(components());
    auto single = std::make_shared<JXTextStorage>(AttributedString(*aggregate));
    aggregate->setComponents({});
    keystrokes(state, *single, true);
}
BENCHMARK(BM_KeystrokeAtEndOfOneDocumentOfTheSameText)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_KeystrokeAtStartOfJoinedText(benchmark::State& state)
{
    auto aggregate = joinedText();
    aggregate->setComponents(components());
    keystrokes(state, *aggregate, false);
    aggregate->setComponents({});
}
BENCHMARK(BM_KeystrokeAtStartOfJoinedText)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_KeystrokeAtStartOfOneDocumentOfTheSameText(benchmark::State& state)
{
    auto aggregate = joinedText();
    aggregate->setComponents(components());
    auto single = std::make_shared<JXTextStorage>(AttributedString(*aggregate));
    aggregate->setComponents({});
    keystrokes(state, *single, false);
}
BENCHMARK(BM_KeystrokeAtStartOfOneDocumentOfTheSameText)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
