// The project index of a large project: 10,000 binder items (100 folders of 99 texts, beside the roots),
// each with a title, a label and status, three keyword references and two custom metadata values, plus a
// keyword tree and collections. Writing makes the index bytes from the project; reading parses the bytes
// and builds the items, collections and lists again, as opening a project does. The counter "per_item"
// is the time per binder item. Target: the whole read under 150 ms. Two parts of the read are measured
// on their own: parsing the bytes into the XML tree, and building the binder items from that tree.
//
// BM_ReadProjectIndex (streamed, as opening reads) takes 87/98 ms (wall, min/median of 3, two pinned cores of
// a shared machine; 116/121 to 144/165 ms while the machine is busy) for this 15.7 MB index. The items' parts are
// read straight from the reader's events, without a tree; the profile (perf) is then libxml2's parse and the
// reader's queue of events about half, the binder items' own values (dates, keywords, metadata maps, their
// making and freeing) about a third, and the scan that bounds the attributes of a tag some 5 %.
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"

#include "platform/foundation/xml/XMLDocument.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

constexpr int kFolders = 100;
constexpr int kTextsPerFolder = 99;
constexpr int kItems = 3 + kFolders * (1 + kTextsPerFolder);

PLMBinderDocumentPointer benchItem(qint64 type, const QString& title)
{
    PLMBinderDocumentPointer item
        = type == PLMBinderDocument::TextType ? PLMBinderDocument::initLeaf() : PLMBinderDocument::init();
    item->setType(type);
    item->setTitle(title);
    return item;
}

PLMProjectIndexContents largeProject()
{
    PLMProjectIndexContents contents;
    PLMBinderDocumentPointer draft = benchItem(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
    PLMBinderDocumentList folders;
    for (int f = 0; f < kFolders; ++f) {
        PLMBinderDocumentPointer folder
            = benchItem(PLMBinderDocument::FolderType, QStringLiteral("Chapter %1").arg(f + 1));
        PLMBinderDocumentList texts;
        for (int t = 0; t < kTextsPerFolder; ++t) {
            PLMBinderDocumentPointer text
                = benchItem(PLMBinderDocument::TextType, QStringLiteral("Scene %1.%2").arg(f + 1).arg(t + 1));
            text->setLabel(t % 6);
            text->setStatus(t % 5);
            text->setKeywords({QVariantMap {{PLMKeywordIDKey, qint64(t % 7)}},
                QVariantMap {{PLMKeywordIDKey, qint64(10 + f % 3)}}, QVariantMap {{PLMKeywordIDKey, qint64(20)}}});
            text->setCustomMetaData({{QStringLiteral("pov"), QStringLiteral("Character %1").arg(t % 4)},
                {QStringLiteral("place"), QStringLiteral("Harbour district %1").arg(f)}});
            text->setSelectedRanges({platform::Range(t * 10, t)});
            text->setTargetCount(1000 + t);
            texts.append(text);
        }
        folder->setBinderChildren(texts);
        folders.append(folder);
    }
    draft->setBinderChildren(folders);
    contents.binderContents = {draft, benchItem(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research")),
        benchItem(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"))};
    for (int k = 0; k < 30; ++k) {
        PLMKeywordPointer keyword = PLMKeyword::create();
        keyword->setKeywordID(k);
        keyword->setTitle(QStringLiteral("Keyword %1").arg(k));
        contents.keywords.append(keyword);
    }
    for (int c = 0; c < 10; ++c) {
        auto collection = PLMCollection::initRegularCollection();
        QStringList members;
        for (int m = 0; m < 50; ++m)
            members.append(folders[(c * 7 + m) % kFolders]->binderChildAtIndex(m)->uniqueID());
        collection->setBinderDocumentUUIDs(members);
        contents.collections.append(collection);
    }
    contents.customMetaDataList
        = {QVariantMap {{QStringLiteral("Identifier"), QStringLiteral("pov")},
               {QStringLiteral("Title"), QStringLiteral("Point of view")}, {QStringLiteral("Type"), qint64(0)}},
            QVariantMap {{QStringLiteral("Identifier"), QStringLiteral("place")},
                {QStringLiteral("Title"), QStringLiteral("Place")}, {QStringLiteral("Type"), qint64(0)}}};
    return contents;
}

const PLMProjectIndexContents& sharedProject()
{
    static const PLMProjectIndexContents project = largeProject();
    return project;
}

void BM_WriteProjectIndex(benchmark::State& state)
{
    const PLMProjectIndexContents& project = sharedProject();
    qint64 bytes = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> data = PLMProjectIndexContentsIO::plumenerProjectXMLData(project);
        bytes = data->size();
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = double(bytes);
    state.counters["per_item"] = benchmark::Counter(
        double(kItems), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The index bytes written again from what a read of them made.
std::optional<QByteArray> writtenAgain(const platform::XMLElement& root, const PLMBinderDocumentList* streamedItems)
{
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    PLMProjectIndexContents contents;
    PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
        root, QString(), contents, options, streamedItems);
    return PLMProjectIndexContentsIO::plumenerProjectXMLData(contents);
}

// The read as opening a project reads its index: streamed, the binder items made as their elements go by.
void BM_ReadProjectIndex(benchmark::State& state)
{
    const QByteArray data = *PLMProjectIndexContentsIO::plumenerProjectXMLData(sharedProject());
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    // First, that the read timed is the whole read: what it makes writes the index that the whole tree's read
    // makes (but for the previous session's date, the time of the read), and the binder as it was written (the
    // other sections get back the defaults of values the project left out).
    {
        const std::optional<PLMStreamedProjectIndex> index = PLMProjectIndexStreamReading::readProjectIndex(data);
        const platform::XMLDocument document = platform::XMLDocument::fromData(
            data, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
        const std::optional<QByteArray> streamed
            = index && index->binderItems ? writtenAgain(index->root, &*index->binderItems) : std::nullopt;
        const auto part = [](const QByteArray& bytes, const char* from, const char* to) {
            const qsizetype start = bytes.indexOf(from);
            return bytes.mid(start, bytes.indexOf(to, start) - start);
        };
        const auto withoutSessionDate
            = [&part](QByteArray bytes) { return bytes.replace(part(bytes, "<PreviousSession", "/>"), QByteArray()); };
        const std::optional<QByteArray> fromTree = writtenAgain(document.rootElement(), nullptr);
        if (!streamed || !fromTree || withoutSessionDate(*streamed) != withoutSessionDate(*fromTree)
            || part(*streamed, "<Binder>", "</Binder>") != part(data, "<Binder>", "</Binder>")) {
            state.SkipWithError("the streamed read differs from what was written or from the whole tree's read");
            return;
        }
    }
    for (auto _ : state) {
        const std::optional<PLMStreamedProjectIndex> index = PLMProjectIndexStreamReading::readProjectIndex(data);
        if (!index || !index->binderItems) {
            state.SkipWithError("the index did not stream");
            break;
        }
        PLMProjectIndexContents contents;
        PLMProjectIndexContentsIO::readPlumenerProjectXMLElement_streamedBinderItems(
            index->root, QString(), contents, options, &*index->binderItems);
        benchmark::DoNotOptimize(contents.binderContents);
    }
    state.counters["per_item"] = benchmark::Counter(
        double(kItems), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same read from a whole tree, as the other readers of an index (import, sync, older formats) read it.
void BM_ReadProjectIndexAsTree(benchmark::State& state)
{
    const QByteArray data = *PLMProjectIndexContentsIO::plumenerProjectXMLData(sharedProject());
    PLMProjectIndexReadOptions options;
    options.readsWritingHistoryFile = false;
    for (auto _ : state) {
        const platform::XMLDocument document = platform::XMLDocument::fromData(
            data, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
        PLMProjectIndexContents contents;
        PLMProjectIndexContentsIO::readPlumenerProjectXMLElement(document.rootElement(), QString(), contents, options);
        benchmark::DoNotOptimize(contents.binderContents);
    }
    state.counters["per_item"] = benchmark::Counter(
        double(kItems), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The share of the read that is the XML layer's: parsing the bytes into a tree (and freeing it).
void BM_ParseProjectIndexOnly(benchmark::State& state)
{
    const QByteArray data = *PLMProjectIndexContentsIO::plumenerProjectXMLData(sharedProject());
    for (auto _ : state) {
        const platform::XMLDocument document = platform::XMLDocument::fromData(
            data, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
        benchmark::DoNotOptimize(document.rootElement());
    }
}

// The share of the read that builds the binder items from a parsed tree.
void BM_BuildBinderItemsOnly(benchmark::State& state)
{
    const QByteArray data = *PLMProjectIndexContentsIO::plumenerProjectXMLData(sharedProject());
    const platform::XMLDocument document = platform::XMLDocument::fromData(
        data, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
    for (auto _ : state)
        benchmark::DoNotOptimize(PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(document.rootElement()));
}

} // namespace

BENCHMARK(BM_BuildBinderItemsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseProjectIndexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteProjectIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadProjectIndexAsTree)->Unit(benchmark::kMillisecond);
