// Reading and writing a document of 10,000 elements, the size of a large project index.
#include "platform/foundation/xml/XMLDocument.h"

#include <benchmark/benchmark.h>

namespace {

// Each pass adds four elements (BinderItem, Title, MetaData, IncludeInCompile), so 2,500 passes
// give 10,000 below the root. The UUIDs run from 8F1A-0 to 8F1A-2499, and the XPath benchmark
// relies on that last one being present.
platform::XMLDocument makeLargeDocument()
{
    using platform::XMLElement;
    using platform::XMLNode;
    XMLElement root = XMLElement::create(QStringLiteral("Binder"));
    for (int i = 0; i < 2500; ++i) {
        XMLElement item = XMLElement::create(QStringLiteral("BinderItem"));
        item.addAttribute(XMLNode::attribute(QStringLiteral("UUID"), QStringLiteral("8F1A-%1").arg(i)));
        item.addAttribute(XMLNode::attribute(QStringLiteral("Type"), QStringLiteral("Text")));
        // The ampersand has to be escaped on writing and resolved on reading, so every title puts
        // that work into the timings.
        item.addChild(XMLElement::create(QStringLiteral("Title"), QStringLiteral("Scene %1 & more").arg(i)));
        XMLElement metadata = XMLElement::create(QStringLiteral("MetaData"));
        metadata.addChild(XMLElement::create(QStringLiteral("IncludeInCompile"), QStringLiteral("Yes")));
        item.addChild(metadata);
        root.addChild(item);
    }
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return document;
}

const platform::XMLNodeOptions prettyOptions = platform::XMLNodeOption::PrettyPrint
    | platform::XMLNodeOption::PreserveCDATA | platform::XMLNodeOption::CompactEmptyElement;

void XMLRead10000Elements(benchmark::State& state)
{
    // Serialized once before the loop, so that only parsing is timed. The text is indented, and
    // the read options ask for whitespace to be kept, so the indentation is part of the load.
    const QByteArray data = makeLargeDocument().XMLData(prettyOptions);
    const platform::XMLNodeOptions readOptions
        = platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA;
    for (auto _ : state) {
        platform::XMLDocument document = platform::XMLDocument::fromData(data, readOptions);
        benchmark::DoNotOptimize(document.rootElement().childCount());
        state.PauseTiming(); // releasing the tree is measured apart
        // The clock runs again when the loop body ends, so the tree has to go here. The destructor
        // then finds only an empty document.
        document = {};
        state.ResumeTiming();
    }
    // Throughput counts the bytes of the pretty-printed text, not the size of the tree.
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(XMLRead10000Elements)->Unit(benchmark::kMillisecond);

// The mirror image of the read benchmark: parsing happens with the clock stopped, and only the
// assignment that drops the tree is timed.
void XMLRelease10000Elements(benchmark::State& state)
{
    const QByteArray data = makeLargeDocument().XMLData(prettyOptions);
    for (auto _ : state) {
        state.PauseTiming();
        platform::XMLDocument document = platform::XMLDocument::fromData(
            data, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
        state.ResumeTiming();
        document = {};
    }
}
BENCHMARK(XMLRelease10000Elements)->Unit(benchmark::kMillisecond);

// One document is built up front and serialized again in each iteration, so building the tree is
// not counted.
void XMLWrite10000Elements(benchmark::State& state)
{
    const platform::XMLDocument document = makeLargeDocument();
    for (auto _ : state) {
        QByteArray data = document.XMLData(prettyOptions);
        benchmark::DoNotOptimize(data.size());
    }
}
BENCHMARK(XMLWrite10000Elements)->Unit(benchmark::kMillisecond);

void XMLXPathOn10000Elements(benchmark::State& state)
{
    const platform::XMLDocument document = makeLargeDocument();
    for (auto _ : state) {
        // The wanted item is the last one added (i = 2499), so a search in document order passes
        // all the others before it matches.
        QList<platform::XMLNode> found = document.nodesForXPath(QStringLiteral("//BinderItem[@UUID='8F1A-2499']"));
        benchmark::DoNotOptimize(found.size());
    }
}
BENCHMARK(XMLXPathOn10000Elements)->Unit(benchmark::kMillisecond);

} // namespace
