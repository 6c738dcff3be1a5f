// Typing into a document's text storage: the cost of one keystroke (word count, comment bookkeeping,
// attribute repairs) must not grow with the length of the text.
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"

#include <benchmark/benchmark.h>

using platform::AttributedString;
using platform::Range;

namespace {

// A text of the given number of words in paragraphs of 120 words, a linked comment every 500 words and a
// paragraph style ID on every paragraph.
std::unique_ptr<JXTextStorage> makeStorage(int words)
{
    static const QStringList vocabulary = {QStringLiteral("the"), QStringLiteral("well-known"),
        QStringLiteral("author's"), QStringLiteral("draft"), QStringLiteral("chapter"), QStringLiteral("3.14"),
        QStringLiteral("quietly"), QStringLiteral("revision")};
    QString text;
    text.reserve(words * 8);
    for (int word = 0; word < words; ++word) {
        text += vocabulary[word % vocabulary.size()];
        text += (word + 1) % 120 == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    auto storage = std::make_unique<JXTextStorage>(text);
    storage->beginEditing();
    qsizetype paragraphStart = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index) == QLatin1Char('\n')) {
            storage->addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("BODY"),
                Range(paragraphStart, index + 1 - paragraphStart));
            paragraphStart = index + 1;
        }
    }
    for (qsizetype position = 0; position + 20 < text.size(); position += 500 * 8)
        storage->addComment_atRange(AttributedString(QStringLiteral("Check this")), Range(position, 12));
    storage->endEditing();
    return storage;
}

// Types prose into the middle of the text, one character per edit, as a writer does: words, spaces and a
// return after every hundred words or so.
void typingIntoStorage(benchmark::State& state)
{
    const auto storage = makeStorage(int(state.range(0)));
    const QString keys = QStringLiteral("typing some words ");
    qsizetype position = storage->length() / 2;
    qsizetype typed = 0;
    for (auto _ : state) {
        const QChar key = typed % 600 == 599 ? QLatin1Char('\n') : keys.at(typed % keys.size());
        storage->replaceCharacters(Range(position, 0), QString(key));
        ++position;
        ++typed;
    }
    state.counters["words"] = double(storage->wordCount());
    state.counters["comments"] = double(storage->comments().size());
}

} // namespace

BENCHMARK(typingIntoStorage)->Arg(1000)->Arg(100000)->Iterations(10000)->Unit(benchmark::kMicrosecond);
