// The project search over the cached strings of 1,000 and 5,000 items of 700 words each: an any-word search over
// all fields (target: under 500 ms at 5,000 items) and duplicates by title (target: under 100 ms at 5,000).
#include "app/search/PLMSearchResultsController.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <random>

namespace projectsearchbench {

// A project held in memory: a draft of items whose texts, notes and synopses are the project's cached strings.
class BenchProject : public PLMProjectSearchWindowPort {
public:
    // Builds a flat project: itemCount texts directly under the draft, with research and trash
    // left empty. The list of all items then holds itemCount + 3 entries, the draft first and
    // research and trash last.
    explicit BenchProject(int itemCount)
    {
        // Each piece of the literal but the last ends in a space, or two words would be joined
        // where the pieces meet. Neither "lantern" nor "harbour" may be added here: the any-word
        // search relies on finding no match.
        const QStringList vocabulary = QStringLiteral(
            "the night was dark and stormy rain fell in torrents except at occasional intervals when it was "
            "checked by a violent gust of wind which swept up streets for scene lay London rattling along "
            "housetops fiercely agitating scanty flame lamps that struggled against darkness")
                                           .split(u' ');
        // A fixed seed gives the same texts in every run, so that times can be compared between
        // runs.
        std::mt19937 random(11);
        draft = makeItem(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"));
        research = makeItem(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research"));
        trash = makeItem(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"));
        all = {draft};
        // Item 9 is titled "Scene 0" like item 0, and item 19 "Scene 10" like item 10. So 1,000
        // items hold 100 pairs of equal titles, and 5,000 hold 500.
        for (int i = 0; i < itemCount; ++i) {
            // Every tenth title repeats an earlier one, so that duplicates have groups to find.
            const QString title = QStringLiteral("Scene %1").arg(i % 10 == 9 ? i - 9 : i);
            PLMBinderDocumentPointer item = makeItem(PLMBinderDocument::TextType, title);
            draft->addChild(item);
            QString text;
            // An estimate of eight characters a word with its separator. It only spares
            // reallocations; a longer text would still grow.
            text.reserve(700 * 8);
            for (int w = 0; w < 700; ++w) {
                text += vocabulary.at(random() % vocabulary.size());
                // Every fifteenth word ends a sentence and its paragraph: w = 14, 29 and so on up
                // to 689, which makes 46 breaks in 700 words. The last ten words are followed by
                // spaces.
                text += w % 15 == 14 ? QStringLiteral(".\n") : QStringLiteral(" ");
            }
            // The tables are keyed by the item's address. The keys stay valid because the list of
            // all items keeps the items alive as long as the tables.
            texts.insert(item.get(), text);
            // Notes and synopses are the beginnings of the same text, so they bring in no word
            // from outside the vocabulary, though the last one may be cut short.
            notes.insert(item.get(), text.left(400));
            synopses.insert(item.get(), text.left(120));
            all.append(item);
        }
        all << research << trash;
    }

    // Root folder types are made with init(), the others with initLeaf(). Neither is told the
    // type, so it is set afterwards in both cases.
    static PLMBinderDocumentPointer makeItem(qint64 type, const QString& title)
    {
        PLMBinderDocumentPointer item
            = PLMBinderDocument::isRootTypeCode(type) ? PLMBinderDocument::init() : PLMBinderDocument::initLeaf();
        item->setType(type);
        item->setTitle(title);
        return item;
    }

    PLMBinderDocumentList allBinderDocuments() const override { return all; }
    PLMBinderDocumentList topLevelBinderDocuments() const override { return {draft, research, trash}; }
    PLMBinderDocumentPointer draftFolder() const override { return draft; }
    PLMBinderDocumentPointer trashFolder() const override { return trash; }
    PLMBinderDocumentPointer templatesFolder() const override { return nullptr; }
    bool isRootFolder(const PLMBinderDocument& item) const override { return item.isSpecialRootFolderType(); }
    QString displayTitle(const PLMBinderDocument& item) const override { return item.title(); }
    // An item without an entry gives an empty string. That is the case for the draft, research and
    // trash, which are never put into the tables; the same holds for notes and synopses below.
    QString textString(const PLMBinderDocumentPointer& item) const override { return texts.value(item.get()); }
    QString notesString(const PLMBinderDocumentPointer& item) const override { return notes.value(item.get()); }
    QString synopsisString(const PLMBinderDocumentPointer& item) const override { return synopses.value(item.get()); }
    QString commentsString(const PLMBinderDocumentPointer&) const override { return {}; }
    QList<std::pair<qint64, QString>> labelEntries() const override { return {{-1, QStringLiteral("No Label")}}; }
    QList<std::pair<qint64, QString>> statusEntries() const override { return {{-1, QStringLiteral("No Status")}}; }
    QList<std::pair<QString, QString>> sectionTypeEntries() const override { return {}; }
    QString keywordTitle(qint64) const override { return {}; }
    QColor colorForKeywordWithTitle(const QString&) const override { return {}; }
    QColor colorForLabelWithTitle(const QString&, bool) const override { return {}; }
    QVariantList customMetaDataList() const override { return {}; }
    QString sectionTypeIdentifier(const PLMBinderDocument& item, bool) const override { return item.sectionType(); }
    QString labelFieldTitle() const override { return {}; }
    QString statusFieldTitle() const override { return {}; }
    QString draftFolderDisplayTitle() const override { return QStringLiteral("Draft"); }
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer&) const override { return {}; }
    QColor listLabelColorForBinderDocument(const PLMBinderDocument&) const override { return {}; }
    // The changing calls of the port do nothing, here and below, so a search cannot alter the
    // project that later iterations and the other benchmark use.
    void setHasChanges() override { }
    void setTitleOfBinderDocument(const QString&, const QString&) override { }
    QVariant UIStateForKey(const QString&) const override { return {}; }
    void setUIElementState_forKey(const QVariant&, const QString&) override { }
    // The default state is returned whatever was set before, so no sorting carries over from one
    // controller to the next.
    SortState searchResultsSortState() const override { return {}; }
    void setSearchResultsSortState(const SortState&) override { }
    void addKeywordIDsToBinderDocuments(const QList<qint64>&, const PLMBinderDocumentList&) override { }
    const void* notificationObject() const override { return this; }

    PLMBinderDocumentPointer draft, research, trash;
    PLMBinderDocumentList all;
    QHash<const PLMBinderDocument*, QString> texts, notes, synopses;
};

// Makes the project of a size at its first request and keeps it, so both benchmarks share one.
// operator[] inserts a null pointer for a new size, which is then filled. The returned reference
// survives later insertions: they may move the shared pointer in the table, but not the project it
// points to.
BenchProject& project(int items)
{
    static QHash<int, std::shared_ptr<BenchProject>> made;
    std::shared_ptr<BenchProject>& entry = made[items];
    if (!entry)
        entry = std::make_shared<BenchProject>(items);
    return *entry;
}

void BM_AnyWordSearchOverAllFields(benchmark::State& state)
{
    // Fetched before the loop, so that building the texts is not timed.
    BenchProject& bench = project(int(state.range(0)));
    PLMSearchResultsController search(bench, false);
    search.setInternalSearchOnly(true);
    search.setDoNotUpdateFindPasteboard(true);
    // Words that no item holds: every string of every item is read.
    for (auto _ : state) {
        search.search(QStringLiteral("lantern harbour"));
        benchmark::DoNotOptimize(search.arrangedObjects().size());
    }
}
// Measured by the wall clock, which also covers time spent waiting or on other threads.
BENCHMARK(BM_AnyWordSearchOverAllFields)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DuplicatesByTitle(benchmark::State& state)
{
    BenchProject& bench = project(int(state.range(0)));
    PLMSearchResultsController search(bench, false);
    search.setInternalSearchOnly(true);
    search.setDoNotUpdateFindPasteboard(true);
    // The duplicates are looked for by title, the field in which the constructor planted repeats.
    search.setSearchTypeTag(PLMSearchTag::Title);
    search.setFindsDuplicates(true);
    for (auto _ : state) {
        search.search(QStringLiteral("*"));
        benchmark::DoNotOptimize(search.arrangedObjects().size());
    }
    // Taken once after the loop from the results of the last search. A count that changes while
    // the titles stay the same points to a change in the grouping.
    state.counters["groups"] = double(search.arrangedObjects().size());
}
BENCHMARK(BM_DuplicatesByTitle)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace projectsearchbench
