// The styles panel: reloading its tables for a project of 200 styles (target: under 30 ms), and following a
// key-window change between two project windows (target: under 5 ms).
#include "framework/styles/JXStylesManager.h"
#include "framework/styles/JXStylesPanelController.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

namespace {

// Sets up project windows, each a text view with its own styles manager, and times the styles
// panel against them. The panel learns which project is in front from a document source, a
// callback installed for all panels, so each benchmark sets it before creating its panel and
// clears it before the projects go. One benchmark reloads the tables for a single project; the
// other switches focus between two and has the panel follow.
class ViewDelegate : public JXBaseTextViewDelegate {
public:
    JXStylesManager* styles = nullptr;
    JXStylesManager* stylesManagerForTextView(JXBaseTextView&) override { return styles; }
};

// The delegate points at this object's manager and the view at its delegate, so a project must
// stay where it was built. The view is declared last and so destroyed first.
struct Project {
    JXStylesManager manager;
    ViewDelegate delegate;
    std::unique_ptr<JXBaseTextView> view = std::make_unique<JXBaseTextView>();

    explicit Project(int styleCount)
    {
        JXStyleList styles;
        for (int index = 0; index < styleCount; ++index) {
            JXStyleRef style = JXStyle::create();
            style->setUUID(QStringLiteral("style-%1").arg(index));
            // Names count down while the index counts up: of 200 styles the first is "Style 200",
            // so the list is not handed over in name order.
            style->setName(QStringLiteral("Style %1").arg(styleCount - index));
            style->setType(index % 3 == 0 ? JXStyleType::Character : JXStyleType::ParagraphAndCharacter);
            style->setAttributes({{platform::FontAttributeName, platform::FontManager::userFont(10 + index % 8)}});
            if (index < 9)
                style->setShortcut(QString::number(index + 1));
            styles.append(style);
        }
        manager.setReadsStylesFromDisk(false);
        manager.setStyles(styles);
        delegate.styles = &manager;
        view->layoutManager()->setBackgroundLayoutEnabled(false);
        view->setDelegate(&delegate);
        view->resize(600, 400);
        view->show();
    }
    ~Project() { view->setDelegate(nullptr); }
};

// Not owned. The source in BM_StylesPanelFollowKeyWindow reads it at each call, so focus has to
// run before the source is asked.
Project* frontmost = nullptr;

// The pointer changes first, so that anything set off by the activation already finds the new
// project.
void focus(Project& project)
{
    frontmost = &project;
    project.view->activateWindow();
    project.view->setFocus();
    QApplication::setActiveWindow(project.view.get());
}

void BM_StylesPanelReload200Styles(benchmark::State& state)
{
    Project project(200);
    JXStylesPanelController::setDocumentSource([&] {
        return JXStylesPanelController::FrontmostDocument {&project, &project.manager, {}};
    });
    JXStylesPanelController panel;
    focus(project);
    panel.showStylesPanel();
    for (auto _ : state) {
        panel.reloadInterface();
        benchmark::DoNotOptimize(panel.paragraphTable()->count());
    }
    JXStylesPanelController::setDocumentSource(nullptr);
}
BENCHMARK(BM_StylesPanelReload200Styles)->Unit(benchmark::kMillisecond);

void BM_StylesPanelFollowKeyWindow(benchmark::State& state)
{
    Project first(20);
    Project second(20);
    JXStylesPanelController::setDocumentSource([] {
        return JXStylesPanelController::FrontmostDocument {frontmost, &frontmost->manager, {}};
    });
    JXStylesPanelController panel;
    focus(first);
    panel.showStylesPanel();
    // The first project has the focus already, so the first pass goes to the second and every pass
    // is a real change.
    bool toFirst = false;
    for (auto _ : state) {
        focus(toFirst ? first : second);
        toFirst = !toFirst;
        panel.updateDocumentAndTextView();
    }
    JXStylesPanelController::setDocumentSource(nullptr);
}
BENCHMARK(BM_StylesPanelFollowKeyWindow)->Unit(benchmark::kMillisecond);

} // namespace
