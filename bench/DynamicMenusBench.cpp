// Opening the Go To and Move To menus of a binder of about 5,000 items (50 chapters of 99 scenes): the whole
// rebuild the menu delegate does as each menu opens, down to the items copied into the menu (target: under
// 100 ms each).
#include "BenchCommandIds.h"
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"

#include "app/document/PLMMainDocument.h"
#include "app/window/PLMDynamicMenuDelegate.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<PLMMainDocument> openedProject()
{
    static const std::shared_ptr<PLMMainDocument> document = [] {
        const benchprojects::Project made
            = benchprojects::writeProject({QStringLiteral("DynamicMenus"), 50, 99, 0, false});
        auto opened = benchkept::openDocument(made.path);
        return opened;
    }();
    return document;
}

void openRepeatedly(benchmark::State& state, PLMDynamicMenuDelegate::Field field)
{
    const std::shared_ptr<PLMMainDocument> document = openedProject();
    PLMDynamicMenuDelegate delegate;
    delegate.setProjectProvider([document] { return document; });
    platform::Menu menu;
    for (int index = 0; index < PLMDynamicMenuDelegate::numberOfKeptLeadingItems(field); ++index)
        menu.addItem(QStringLiteral("Leading %1").arg(index), benchcommand::fixedCommand);
    delegate.setMenu(field, &menu);
    state.counters["items"] = double(document->allBinderDocuments().size());
    for (auto _ : state) {
        delegate.menuNeedsUpdate(menu);
        benchmark::DoNotOptimize(menu.numberOfItems());
    }
}

void BM_OpeningGoToOf5000Items(benchmark::State& state)
{
    openRepeatedly(state, PLMDynamicMenuDelegate::Field::GoTo);
}
BENCHMARK(BM_OpeningGoToOf5000Items)->Unit(benchmark::kMillisecond);

void BM_OpeningMoveToOf5000Items(benchmark::State& state)
{
    openRepeatedly(state, PLMDynamicMenuDelegate::Field::MoveTo);
}
BENCHMARK(BM_OpeningMoveToOf5000Items)->Unit(benchmark::kMillisecond);

} // namespace
