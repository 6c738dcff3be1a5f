// The attributes of new text for a project that overrides its formatting (target under 0.2 ms a call; the
// file is read again only when it changes: the uncached reading is measured beside it), and the first
// showing of the preferences window (target under 300 ms).
#include "BenchTemporaryDir.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/preferencespanel/PLMPreferencesPanelController.h"
#include "app/preferencespanel/PLMPreferencesWindow.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXPackageRTFCodec.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Points XDG_CONFIG_HOME at a temporary folder, so settings looked up through it come from there
// and not from the user's own. It has to run before anything reads preferences, which is why each
// benchmark here calls it first. The folder is static: it lasts for the whole run, and a later
// call sets the same path again.
void useScratchConfiguration()
{
    static BenchTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}

// A package whose preferences override the formatting with a font, a paragraph and a footnote marker.
QString packageWithProjectPreferences()
{
    // Static, so that the package outlives this function and the returned path stays usable. A
    // second benchmark gets the same path and saves the same preferences over it.
    static BenchTemporaryDir folder;
    const QString package = QDir(folder.path()).filePath(QStringLiteral("Bench.plum"));
    // mkpath makes the package folder and its Settings folder in one call, and succeeds when they
    // are already there.
    QDir().mkpath(package + QStringLiteral("/Settings"));
    JXPackageRTFCodec::install();
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(24);
    style.setLineHeightMultiple(1.4);
    PLMProjectPreferences preferences;
    preferences.overrideFormattingPreferences = true;
    preferences.textAttributes = platform::Attributes {
        {platform::FontAttributeName, QVariant::fromValue(platform::FontManager::systemFont(14))},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    preferences.useCustomFootnotesFont = true;
    preferences.footnotesFont = platform::FontManager::systemFont(10);
    preferences.footnotesUseMarker = true;
    preferences.footnoteMarker = QStringLiteral("*");
    PLMProjectPreferencesController::saveProjectPreferences_forPackage(preferences, package);
    return package;
}

void BM_DefaultTextAttributesForProject(benchmark::State& state)
{
    useScratchConfiguration();
    PLMPreferencesPanelController::initializeDefaultPreferences();
    const QString package = packageWithProjectPreferences();
    // The file is written before the loop and not touched inside it, so the repeated calls measure
    // the answer for an unchanged file.
    for (auto _ : state)
        benchmark::DoNotOptimize(PLMProjectPreferencesController::defaultTextAttributesForPackage(package));
    state.SetLabel("target < 0.2 ms");
}
BENCHMARK(BM_DefaultTextAttributesForProject)->Unit(benchmark::kMicrosecond);

void BM_ProjectPreferencesFileReadUncached(benchmark::State& state)
{
    useScratchConfiguration();
    const QString package = packageWithProjectPreferences();
    const QString path = PLMProjectPreferencesController::projectPreferencesPathForPackage(package);
    // Asks the generator for the file directly, going round the controller. The path is worked out
    // before the loop, so that only the reading is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(PLMXMLGenerator::sharedInstance().projectPreferencesAtPath(path));
    state.SetLabel("what each call would cost without the cache");
}
BENCHMARK(BM_ProjectPreferencesFileReadUncached)->Unit(benchmark::kMicrosecond);

void BM_FirstShowingOfPreferencesWindow(benchmark::State& state)
{
    useScratchConfiguration();
    PLMPreferencesPanelController::initializeDefaultPreferences();
    for (auto _ : state) {
        // A new window for each pass, so that its construction is part of the time.
        PLMPreferencesWindow window;
        window.showWindow();
        // No event loop runs during a benchmark. Without this call the events posted by the
        // showing would stay in the queue and their work would be missing from the time.
        QApplication::processEvents();
        // Closing is not part of the showing, so the clock stands still for it.
        state.PauseTiming();
        window.window()->close();
        state.ResumeTiming();
    }
    state.SetLabel("target < 300 ms");
}
// The count is fixed at five windows instead of being left to the library, which would repeat the
// showing until it had enough time measured.
BENCHMARK(BM_FirstShowingOfPreferencesWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
