// One search of a filtering list of 20,000 records with three keys each (title, synopsis, notes: a few words
// to a sentence or two, as project search results carry): two quoted phrases and one exclusion under any
// word (target: under 100 ms), and a regular expression over the same records.
#include "framework/foundation/JXBaseNode.h"
#include "framework/tables/JXFilteringArrayController.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

namespace filteringbench {

using Controller = JXFilteringArrayController<JXBaseNodePointer>;

// Times repeated searches of one list of 20,000 records, once with quoted phrases and an exclusion
// and once with a regular expression. The records are generated on first use and shared by both
// benchmarks. The controller asks the delegate for the search keys and for each record's strings
// under a key, so the property names used there must match those the records are filled with.
class Delegate : public JXFilteringArrayControllerDelegate<JXBaseNodePointer> {
public:
    std::optional<QStringList> searchKeysForFilteringArrayController(Controller&) override
    {
        return QStringList {QStringLiteral("title"), QStringLiteral("synopsis"), QStringLiteral("notes")};
    }
    std::optional<QStringList> filteringArrayController_searchStringsForItem_searchKey(
        Controller&, const JXBaseNodePointer& item, const QString& key) override
    {
        if (key == QLatin1String("title"))
            return QStringList {item->title()};
        return QStringList {item->properties().value(key).toString()};
    }
};

// Draws each word independently from 46, so a given pair such as "tired fields" stands at about 1
// in 2,116 neighbouring places. A record has 3 + 24 + 39 = 66 of these, so roughly 3 in 100
// contain it.
QString words(QRandomGenerator& random, int count)
{
    static const QStringList vocabulary = QStringLiteral(
        "the old house stood at the end of a long road where rain fell on tired fields and a dog waited "
        "by the gate for someone who never came back from the war letters arrived each spring with pressed "
        "flowers and news of cities far away")
                                              .split(u' ');
    QStringList picked;
    for (int i = 0; i < count; ++i)
        picked.append(vocabulary.at(int(random.bounded(vocabulary.size()))));
    return picked.join(u' ');
}

const QList<JXBaseNodePointer>& records()
{
    static const QList<JXBaseNodePointer> made = [] {
        // The fixed seed gives the same records in every run. Changing the order or number of the
        // draws below changes all later texts, and with them the found counts.
        QRandomGenerator random(146);
        QList<JXBaseNodePointer> list;
        for (int i = 0; i < 20000; ++i) {
            JXBaseNodePointer node = JXBaseNode::create();
            node->setTitle(words(random, 4));
            node->properties().insert(QStringLiteral("synopsis"), words(random, 25));
            node->properties().insert(QStringLiteral("notes"), words(random, 40));
            list.append(node);
        }
        return list;
    }();
    return made;
}

void run(benchmark::State& state, unsigned searchOperator, const QString& text)
{
    // Declared before the controller, which is given its address, so it is destroyed after it.
    Delegate delegate;
    Controller controller;
    controller.setContent(records());
    controller.setDelegate(&delegate);
    controller.setSearchOperator(searchOperator);
    for (auto _ : state) {
        controller.search(text);
        benchmark::DoNotOptimize(controller.arrangedObjects().size());
    }
    state.counters["found"] = double(controller.searchResultsCount());
}

void BM_TwoPhrasesAndAnExclusion(benchmark::State& state)
{
    run(state, JXSearchOperatorAnyWord, QStringLiteral(R"("tired fields" "pressed flowers" -war)"));
}
BENCHMARK(BM_TwoPhrasesAndAnExclusion)->Unit(benchmark::kMillisecond);

void BM_RegularExpression(benchmark::State& state)
{
    // The second alternative has no word boundary at its end, so it also matches within "pressed
    // flowers".
    run(state, JXSearchOperatorRegularExpression, QStringLiteral(R"(\btired\s+fields\b|pressed\s+flow)"));
}
BENCHMARK(BM_RegularExpression)->Unit(benchmark::kMillisecond);

} // namespace filteringbench
