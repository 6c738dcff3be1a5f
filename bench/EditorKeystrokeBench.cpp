// Keystroke latency in an editor pane, from the key event to the painted view: the key press and release
// delivered to the pane's text view, the change protocol (joined-text protection, edit records, the change
// marked on the item, undo), relayout of the paragraph, and the paint the event loop then runs.
// - one item of 10,000 words shown alone;
// - 200 items of 1,000 words (200,000 words) shown joined, typing into the 150th.
// Target: under 5 ms per keystroke.
#include "BenchKeptDocuments.h"
#include "BenchPaneWindow.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMEditorPanePort.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/textview/PLMTextView.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/LayoutManager.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds the same text on each call for a given seed, so runs can be compared. The word index
// moves on by 7 and wraps at the 28 vocabulary words: seed 3 takes indexes 3, 10, 17, 24, then 3
// again, giving "quiet gulls and during".
QString wordsText(int words, int seed)
{
    static const QStringList vocabulary = QStringLiteral(
        "the harbour lay quiet under a grey morning light while gulls circled above fishing boats returning home and "
        "nobody spoke of what had happened during that long night")
                                              .split(u' ');
    QString text;
    for (int w = 0; w < words; ++w) {
        text += vocabulary.at((w * 7 + seed) % vocabulary.size());
        // Words 120, 240 and so on end a paragraph, which bounds how much text one keystroke lays
        // out again. A text of 1,000 words has 8 such paragraphs and a last one of 40 words with
        // no newline.
        text += (w % 120 == 119) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

// Holds the path and IDs rather than item pointers, because each benchmark opens its own document
// from the path and looks its items up there.
struct Project {
    QString path;
    QStringList chapterIDs; // 200 chapters of 1,000 words
    QString longID; // one item of 10,000 words
};

// Writes the project to disk on the first call and returns the same result afterwards, so both
// benchmarks open the same files and the writing cost is paid once, outside the timed loops.
const Project& project()
{
    static const Project built = [] {
        Project result;
        result.path = benchprojects::home().filePath(QStringLiteral("Keystrokes.plum"));
        benchpackage::Package package = benchpackage::begin(result.path);
        for (int c = 0; c < 200; ++c) {
            const auto chapter = benchpackage::addText(package.draft, QStringLiteral("Chapter %1").arg(c + 1));
            benchpackage::writeItemText(result.path, chapter, platform::AttributedString(wordsText(1000, c)));
            result.chapterIDs.append(chapter->uniqueID());
        }
        const auto longItem = benchpackage::addText(package.draft, QStringLiteral("Long"));
        benchpackage::writeItemText(result.path, longItem, platform::AttributedString(wordsText(10000, 3)));
        result.longID = longItem->uniqueID();
        platform::Error error;
        // Comes after the loop and the long item, when all 201 texts have been added.
        PLMProjectIndexContentsIO::saveProjectIndex(package.contents, result.path, &error);
        return result;
    }();
    return built;
}

std::shared_ptr<PLMMainDocument> openProject()
{
    Q_UNUSED(benchprojects::homeRedirected);
    QCoreApplication::setApplicationName(QStringLiteral("PlumenerBench"));
    auto document = benchkept::newDocument();
    platform::Error error;
    document->readFromURL(QUrl::fromLocalFile(project().path), PLMProjectDocumentType, &error);
    document->makeWindowControllers();
    return document;
}

// Types into the shown text at the caret: key press and release to the view, then the view paints what
// changed.
void typeKeystrokes(benchmark::State& state, PLMDocumentViewController& pane)
{
    // The caller must already have shown its text and placed the caret.
    JXBaseTextView& view = *pane.textView();
    QWidget* window = pane.view();
    window->resize(900, 700);
    window->show();
    view.setFocus();
    platform::LayoutManager& manager = *view.layoutManager();
    // Lays out the whole text up front, so that the first keystroke isn't charged for it.
    manager.ensureLayoutForCharacterRange(platform::Range(0, manager.numberOfGlyphs()));
    view.scrollRangeToVisible(view.selectedRange());
    QCoreApplication::processEvents();
    int typed = 0;
    for (auto _ : state) {
        // Five letters, then a space: keystrokes 6, 12, 18 and so on are spaces, 33 of them in 200
        // iterations.
        const bool space = typed % 6 == 5;
        const QString text = space ? QStringLiteral(" ") : QStringLiteral("e");
        QKeyEvent press(QEvent::KeyPress, space ? Qt::Key_Space : Qt::Key_E, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, space ? Qt::Key_Space : Qt::Key_E, Qt::NoModifier, text);
        // sendEvent returns only after the view has handled the event, so that work falls inside
        // the timing and the events can live on the stack.
        QCoreApplication::sendEvent(&view, &press);
        QCoreApplication::sendEvent(&view, &release);
        // Paints at once; update() would leave the painting to the event loop, which runs while
        // the clock is stopped.
        view.repaint(view.needsDisplayRegion());
        ++typed;
        // Work queued by the keystroke runs untimed here instead of piling up into a later
        // iteration.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["characters"] = double(manager.numberOfGlyphs());
}

// Document, window and pane are declared in this order so that they are destroyed in reverse, each
// before the object it was given.
void BM_KeystrokeInOneItemOf10000Words(benchmark::State& state)
{
    auto document = openProject();
    BenchWindow window(document.get());
    auto pane = PLMDocumentViewController::initWithMainWindowController(&window);
    window.current = pane.get();
    pane->setBinderDocuments({document->binderDocumentForUniqueID(project().longID)});
    JXBaseTextView& view = *pane->textView();
    view.setSelectedRange(platform::Range(view.string().size() / 2, 0));
    typeKeystrokes(state, *pane);
}
// The fixed count limits typing to 200 characters, so the text stays close to its stated size.
BENCHMARK(BM_KeystrokeInOneItemOf10000Words)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_KeystrokeInJoinedTextOf200000Words(benchmark::State& state)
{
    auto document = openProject();
    BenchWindow window(document.get());
    auto pane = PLMDocumentViewController::initWithMainWindowController(&window);
    window.current = pane.get();
    PLMBinderDocumentList chapters;
    for (const QString& uuid : project().chapterIDs)
        chapters.append(document->binderDocumentForUniqueID(uuid));
    pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(chapters);
    // Loading advances through the event loop, and the range of the 150th component is needed
    // below.
    while (pane->isLoadingAggregateText())
        QCoreApplication::processEvents();
    JXAggregateTextStorage& joined = *pane->aggregateTextStorage();
    // Indexes start at 0, so 149 is the 150th chapter.
    const platform::Range chapter = joined.rangeOfTextStorageForComponentAtIndex(149);
    pane->textView()->setSelectedRange(platform::Range(chapter.location + chapter.length / 2, 0));
    typeKeystrokes(state, *pane);
    state.counters["words"] = double(joined.wordCount());
    state.counters["components"] = double(joined.numberOfComponents());
}
BENCHMARK(BM_KeystrokeInJoinedTextOf200000Words)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
