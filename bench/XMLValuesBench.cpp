// Writing and reading a typed dictionary document of 10,000 value elements, as the settings files are
// written and read: the encoder, the pretty-printed data, the whitespace-keeping load and the decoder.
#include "framework/foundation/JXXMLDictionaryDecoder.h"
#include "framework/foundation/JXXMLDictionaryEncoder.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <benchmark/benchmark.h>

namespace {

// Sets both the size of the map and the divisor behind the per-element counter, so the two stay in
// step.
constexpr int valueCount = 10000;

// Cycles through eight kinds of value, 1,250 of each, so that no single type decides the timing.
QVariantMap typedValues()
{
    QVariantMap values;
    const QDateTime start(QDate(2021, 5, 1), QTime(9, 30), Qt::UTC);
    for (int i = 0; i < valueCount; ++i) {
        // Padding to five digits makes the map's key order the numeric order: Entry00002 sorts
        // before Entry00010, where Entry2 would come after Entry10.
        const QString key = QStringLiteral("Entry%1").arg(i, 5, 10, QLatin1Char('0'));
        switch (i % 8) {
        case 0:
            // The characters &, < and > make each string go through escaping.
            values.insert(key, QStringLiteral("Chapter %1 & notes <draft>").arg(i));
            break;
        case 1:
            values.insert(key, i * 7);
            break;
        case 2:
            // Two out of three of these have endless fractions (2 / 3.0), the others are whole (18
            // / 3.0 = 6).
            values.insert(key, i / 3.0);
            break;
        case 3:
            values.insert(key, i % 3 == 0);
            break;
        case 4:
            // Steps of 61 seconds change minutes and seconds together: i = 4 gives 09:34:04 UTC.
            values.insert(key, start.addSecs(i * 61));
            break;
        case 5:
            values.insert(key, QColor::fromRgbF(float(i % 255) / 255, 0.5f, 0.25f));
            break;
        case 6:
            // The length grows with the number, from 4 bytes ("6666" for i = 6) to 16 for i =
            // 9998.
            values.insert(key, QByteArray::number(i).repeated(4));
            break;
        default:
            values.insert(key, QUrl(QStringLiteral("file:///projects/Novel/Files/Data/%1.rtf").arg(i)));
            break;
        }
    }
    return values;
}

// The whole writing path in one call: map to element tree, tree to document, document to bytes.
// The read benchmark uses it as well to prepare its input.
QByteArray written(const QVariantMap& values)
{
    platform::XMLDocument document = platform::XMLDocument::create(
        JXXMLDictionaryEncoder::XMLRepresentationFromDictionary_rootElementName(values, QStringLiteral("Settings")));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

void perElement(benchmark::State& state)
{
    // The rate is elements per second over all iterations, and inverting it gives seconds per
    // element: an iteration of 20 ms shows as 2 µs.
    state.counters["per_element"]
        = benchmark::Counter(valueCount, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void XMLValuesWrite10000(benchmark::State& state)
{
    const QVariantMap values = typedValues();
    // The map is made beforehand, but building the element tree is part of each timed iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(written(values).size());
    perElement(state);
}
BENCHMARK(XMLValuesWrite10000)->Unit(benchmark::kMillisecond);

void XMLValuesRead10000(benchmark::State& state)
{
    const QByteArray data = written(typedValues());
    for (auto _ : state) {
        // Document and decoded map are both locals of the loop body, so freeing them is included
        // in the time.
        const platform::XMLDocument document
            = JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(data);
        const std::optional<QVariantMap> values
            = JXXMLDictionaryDecoder::dictionaryFromXMLRepresentation_options(document.rootElement(), 0);
        benchmark::DoNotOptimize(values->size());
    }
    perElement(state);
}
BENCHMARK(XMLValuesRead10000)->Unit(benchmark::kMillisecond);

} // namespace
