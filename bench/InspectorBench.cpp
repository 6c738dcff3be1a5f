// Switching the inspector between two items whose notes hold 5,000 words each (target: under 10 ms a switch),
// in a project of 2 or 2,000 items, with and without a project search whose matches are marked in the notes.
#include "app/binder/PLMBinderDocument.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/ports/PLMInspectorWindowPort.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "framework/text/JXTextStorage.h"
#include "tests/support/app/InspectorWindowStandIn.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace inspectorbench {

class BenchSearch : public PLMSearchResultsPort {
public:
    PLMSearchParameters searchParameters() const override { return parameters; }
    PLMSearchParameters parameters;
};

// A project of two text items, each with long notes and a synopsis, among others.
class BenchWindow : public InspectorWindowStandIn {
public:
    explicit BenchWindow(int projectSize)
    {
        for (int i = 2; i < projectSize; ++i) {
            PLMBinderDocumentPointer other = PLMBinderDocument::initLeaf();
            other->setTitle(QStringLiteral("Other %1").arg(i));
            items.insert(other->uniqueID(), other);
        }
        QString words;
        for (int i = 0; i < 5000; ++i)
            words += (i % 12 == 11) ? QStringLiteral("ending.\n") : QStringLiteral("word ");
        for (const QString& title : {QStringLiteral("Arrival"), QStringLiteral("Departure")}) {
            PLMBinderDocumentPointer item = PLMBinderDocument::initLeaf();
            item->setTitle(title);
            item->setSynopsisString(QStringLiteral("A synopsis of two short sentences. It ends here."));
            items.insert(item->uniqueID(), item);
            order.append(item);
            notes.insert(item->uniqueID(), std::make_shared<JXTextStorage>(words));
            synopses.insert(item->uniqueID(), std::make_shared<JXTextStorage>(item->synopsisString()));
        }
    }
    PLMBinderDocumentPointer binderDocumentForUniqueID(const QString& uuid) const override { return items.value(uuid); }
    qint64 storedInspectorViewMode() const override { return 0; }
    void setStoredInspectorViewMode(qint64) override { }
    std::shared_ptr<JXTextStorage> notesTextStorageForBinderDocument(const PLMBinderDocumentPointer& item) override
    {
        return notes.value(item->uniqueID());
    }
    std::shared_ptr<platform::TextStorage> synopsisTextStorageForBinderDocument(
        const PLMBinderDocumentPointer& item) override
    {
        return synopses.value(item->uniqueID());
    }
    PLMSearchResultsPort* searchResultsController() const override { return const_cast<BenchSearch*>(&search); }
    QList<std::pair<QString, QString>> sectionTypeEntries() const override
    {
        return {{QStringLiteral("ch"), QStringLiteral("Chapter")}, {QStringLiteral("sc"), QStringLiteral("Scene")}};
    }

    BenchSearch search;
    QHash<QString, PLMBinderDocumentPointer> items;
    QList<PLMBinderDocumentPointer> order;
    QHash<QString, std::shared_ptr<JXTextStorage>> notes;
    QHash<QString, std::shared_ptr<JXTextStorage>> synopses;
};

void BM_InspectorSwitchBetweenItemsWithLongNotes(benchmark::State& state)
{
    BenchWindow window(int(state.range(0)));
    if (state.range(1)) {
        window.search.parameters.searchPhrases = {QStringLiteral("ending")};
        window.search.parameters.searchIncludesNotes = true;
        window.search.parameters.searchIncludesSynopses = true;
    }
    PLMInspectorViewController inspector(window);
    inspector.view()->resize(300, 800);
    inspector.view()->show();
    int next = 0;
    for (auto _ : state) {
        inspector.setBinderDocument(window.order[next]);
        // What the author sees: the visible notes laid out and drawn.
        inspector.view()->repaint();
        next = 1 - next;
    }
}
// Arguments: the project's items, whether a search marks its matches.
BENCHMARK(BM_InspectorSwitchBetweenItemsWithLongNotes)
    ->ArgsProduct({{2, 2000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace inspectorbench
