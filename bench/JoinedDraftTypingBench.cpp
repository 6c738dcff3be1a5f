// Typing into a whole draft shown as one joined text, from the key event to the painted view, at four sizes:
// 1 item of 10,000 words (alone), 200 items of 1,000 words, 1,000 items of 1,000 words and 5,000 items of 200
// words (joined), each typed into at the start, the middle and the end of the text.
// Reported per run: the median and 99th percentile of the wall time of one keystroke (key press and release to
// the pane's text view, then the paint of what changed), the resident memory the joined text added when it
// was shown, and the process's peak resident memory so far.
// Targets: median under 1 ms, p99 under 4 ms at every size; the 5,000-item figure within 1.3 times the
// one-item figure.
// The texts are paragraphs of 100 words of equal length, and typing starts once the whole text is placed: the
// ratio compares paragraphs of one length, and no background layout runs between the measured keystrokes.
// Figures (Release, wall, two pinned cores of an otherwise idle 15-core machine, thirteen sets: eight
// offscreen, five under Xvfb): the largest median of any size and place 0.40-0.52 ms offscreen, 0.47-0.58 under Xvfb;
// p99 at most 1.8 ms; 5,000 items to one item (start / middle / end) 1.01-1.10 / 0.73-1.09 / 1.03-1.10
// offscreen and 0.97-1.11 / 1.01-1.22 / 1.02-1.16 under Xvfb. On a machine shared with builds and fuzzers a
// single set's ratio ranged from 0.6 to 1.8, while the profiles of the two sizes agreed within a tenth. With
// the joined text kept in pieces that share the items' characters: the largest median 0.38 and 0.43 ms
// offscreen (two sets) and 0.83 ms under Xvfb (0.51 ms but for one place), p99 at most 1.8 ms, the ratios
// 1.03 / 1.06 / 1.05 and 1.05 / 1.05 / 1.19 offscreen, 1.01 / 1.01 / 1.02 under Xvfb; joining the 20,000
// items in BM_JoinedDraftInWindow 7.9 s offscreen, as before (7.8 s). With the lines of paragraphs out of
// use kept packed: the largest median 0.38 ms offscreen and 0.49 ms under Xvfb, p99 at most 1.6 ms, the ratios
// 1.04 / 1.04 / 1.06 offscreen and 1.05 / 1.07 / 0.97 under Xvfb; joining the 20,000 items 7.5 s. With the
// functions that run at start side by side (cmake/function-order.txt): the largest median 0.39 ms offscreen
// (0.63 ms at one place in a noisier set) and 0.52 ms under Xvfb, p99 at most 1.8 ms, the ratios
// 1.04 / 1.04 / 1.05 offscreen and 1.05 / 1.05 / 1.06 under Xvfb. With PDF, sound, media, keyring and printer
// libraries loaded on first use, the records 24 bytes smaller and far paragraphs placed a stretch at a time:
// the largest median 0.39 ms offscreen and 0.49 ms under Xvfb, p99 at most 1.7 ms, the ratios
// 1.04 / 1.04 / 1.04 offscreen and 1.04 / 1.06 / 1.13 under Xvfb. What
// remains of the joined text's own cost: the forwarding of each edit to the item's text with its fix-ups
// (about 14 us of some 300). Keystrokes made while the background layout goes on (the first second or two
// after joining) cost about 1.4 times as much: its slices leave the caches cold.
// BM_JoinedDraftInWindow: the project window with the whole Draft joined at 10, 1,000 and 20,000 items (the
// 1M- and 4M-word projects); bench/JoinedDraftXvfb.sh runs it a size per process under Xvfb and offscreen,
// and the program itself on the same projects. Targets: each of 40 typed characters painted within 50 ms,
// back to one scene under 0.5 s, peak memory under 100 MB at 1M words and under 200 MB at 4M words.
// Peak memory (bench/JoinedDraftXvfb.sh, VmHWM, two pinned cores of the idle machine, the page cache dropped
// before each run): the program itself opening the project with its Draft joined, under Xvfb, once settled
// (neither its memory nor its processor time changing for three seconds): 94,828-95,332 kB (at most 97.6 MB,
// 93.1 MiB) at 1M words and 190,060-190,492 kB (at most 195.1 MB, 186.0 MiB) at 4M words in three runs each,
// the small project 73,908 kB (72.2 MiB): both targets met. Before PDF (poppler, qpdf), sound and media (Qt
// Multimedia), keyring (libsecret) and printer (CUPS) libraries were loaded on first use, the file digests
// held as bytes, the records made smaller and the search strings made to share the binder's identifiers and
// titles 101.7, 201.5 and 80.9 MiB; before the functions that run at start were put side by side 111.8,
// 211.3 and 91.5 MiB; before the lines were packed 118.9 and 242.6 MiB; before the joined text was kept in
// pieces (one string beside its items' texts, and a background layout that never rested, so measured after
// 60 s) 129.5, 285.2 and 90.9 MiB.
// This benchmark, which opens the project on one scene and then joins the Draft in its own process: under
// Xvfb 90.3 and 188.4 MiB (94.7 and 197.6 MB), offscreen 87.1 and 186.1 MiB: both targets met. Before 100.8
// and 217.2, offscreen 96.8 and 223.4 (before the function order 103.8 and 221.1, offscreen 100.2 and 226.9;
// before packing 107.5 and 240.2, offscreen 106.8 and 256.3; before the pieces 118.6 and 277.8, offscreen
// 118.3 and 295.6). On this way the view's first fit asks for the end of the joined text at once: its lines
// were all broken on the workers before any was placed and packed (about 15 MiB held whole at 4M words), and
// are now broken and placed 2,048 paragraphs at a time. Typed characters painted within 1.0 / 0.5 ms (1M
// words) and 2.4 / 1.9 ms (4M words) under Xvfb / offscreen, back to one scene in 0.009 and 0.032 s under
// Xvfb.
// What remains: about 54 MiB of resident library and file pages (the program 7.5, Qt 17.4, other libraries
// 23.2, files 4.1 with the X server's shared image 3.6, fonts 2; every image format plugin, which Qt loads
// with the first image it reads, and libzip with OpenSSL, which the project index's zipping needs while a
// project opens) and about 17 MiB of heap before any project (the spelling dictionary 4.7); at 4M words, of
// about 128 MB of heap: the items' characters and search strings (49 MB, shared with the joined text), paragraph
// records (13 MB, 168 bytes each), their packed lines (5.8 MB), each item's storage and cache entry (about 17 MB) and
// the binder items (6.7 MB, 336 bytes each). Measured again on a machine shared with builds (load 12-13, cores 0-12,
// page cache not dropped): this benchmark at 4M words peaks at 200.0 MiB under Xvfb and 193.9 MiB offscreen (opened on
// one scene 147.6 and 143.0 MiB): the target of 180 MB is missed. heaptrack of the offscreen run (heap peak 133.3 MB):
// the search strings read from search.indexes as UTF-16, which are the items' characters the joined text shares, 42.9
// MB (36,345 strings); paragraph records 13.4 MB; each item's storage 6.7 MB (20,000 shared records); packed lines 6.1
// MB; the item texts' reading 7.4 MB; hash tables about 8 MB. The one share large enough to take the figure under 180
// MB is the characters themselves (two bytes each for text that is almost all Latin-1). Again on two pinned cores of a
// quieter machine (load 5-12, page cache not dropped, three runs each): at 4M words 190.8-192.6 MiB under Xvfb and
// 188.9-191.6 offscreen, at 1M words 93.1-93.8 and 89.8-90.1: the 4M-word target of 180 is still missed.
// `bench/JoinedDraftXvfb.sh build-rel "20000/200" heap` shows the heap at the peak (132.7 MB, the characters 43.1 MB of
// it); docs/platform.md says what a one-byte store of them would need. With two heap arenas and large blocks on pages
// of their own (platform::configureHeapForLargeProjects; load 12-14, two runs each): at 4M words the program 196.1 ->
// 188.4-189.1 MiB (197.6-198.3 MB), this benchmark 201.3-202.1 -> 187.8-188.0 under Xvfb and 201.4-201.8 -> 186.0-186.2
// offscreen; at 1M words the program 98.5-98.6 -> 97.2-97.4 MiB, this benchmark 94.3-95.2 -> 92.1-92.3 and 90.4-91.2
// -> 89.0-89.3. The 4M-word target of 180 MB is still missed. Joining the 4M-word Draft in BM_JoinedDraftInWindow (two
// pinned cores, load 11-15, median of three, each figure beside the code before in the same run): 3.76 s offscreen
// and 3.77 s under Xvfb, against 7.30 and 7.15 s. The text was laid out twice: the first item shown alone fits and
// shows no scroller, the whole text put in its place was placed by that edit at the view's width then, and broken again
// for the narrower width once the scroller came. It is now laid out once, on the workers, for the final width. Peak
// memory 156.5 MB offscreen at 4M words, 86.4 MB at 1M (before 156.4 and 83.0). What remains of the join: reading the
// 20,000 item texts (about 1.5 s, about one core of the two busy), building the joined text (0.35 s) and the one layout
// (1.85 s, most of it Qt's shaping).
#include "BenchKeptDocuments.h"
#include "BenchPackage.h"
#include "BenchPaneWindow.h"
#include "BenchTemporaryDir.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/textview/PLMTextView.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/tables/JXOutlineView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/LayoutManager.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <vector>

namespace {

// The projects are written under PLM_JOINED_DRAFT_HOME when it is set (kept there, so that a script can open
// them in the program itself), else in a temporary folder removed at exit.
class BenchHome {
public:
    BenchHome()
        : m_kept(qEnvironmentVariable("PLM_JOINED_DRAFT_HOME"))
    {
        if (!m_kept.isEmpty())
            QDir().mkpath(m_kept);
    }
    bool keeps() const { return !m_kept.isEmpty(); }
    QString filePath(const QString& name) const
    {
        return m_kept.isEmpty() ? m_temporary.filePath(name) : QDir(m_kept).filePath(name);
    }

private:
    QString m_kept;
    BenchTemporaryDir m_temporary;
};

const BenchHome& benchHome()
{
    static BenchHome home;
    return home;
}

const bool homeRedirected = [] {
    qputenv("XDG_DATA_HOME", QFile::encodeName(benchHome().filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(benchHome().filePath(QStringLiteral("config"))));
    return true;
}();

// Resident kilobytes of the process's mappings by kind, from /proc/self/smaps: the program's own libraries,
// Qt's, the other libraries, font files, and the heap with the other anonymous memory.
struct ResidentParts {
    double program = 0;
    double qt = 0;
    double libraries = 0;
    double fonts = 0;
    double anonymous = 0;
    double other = 0;
};

ResidentParts residentParts()
{
    ResidentParts parts;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return parts;
    const QString programFolder = QCoreApplication::applicationDirPath();
    double* current = &parts.other;
    for (const QByteArray& line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-') && !line.endsWith(" kB")) {
            const QString path = fields.size() > 5 ? QString::fromLocal8Bit(fields.at(5)) : QString();
            if (path.isEmpty() || path.startsWith(u'['))
                current = &parts.anonymous;
            else if (path.startsWith(programFolder))
                current = &parts.program;
            else if (path.contains(QStringLiteral("libQt6")) || path.contains(QStringLiteral("/qt6/")))
                current = &parts.qt;
            else if (path.contains(QStringLiteral(".so")))
                current = &parts.libraries;
            else if (path.contains(QStringLiteral("/fonts/")))
                current = &parts.fonts;
            else
                current = &parts.other;
        } else if (line.startsWith("Rss:")) {
            *current += fields.value(1).toDouble();
        }
    }
    return parts;
}

void reportResidentParts(benchmark::State& state, const QString& prefix)
{
    const ResidentParts parts = residentParts();
    const auto counter = [&](const char* name, double kilobytes) {
        state.counters[QString(prefix + QLatin1String(name)).toStdString()] = kilobytes / 1024.0;
    };
    counter("program_MB", parts.program);
    counter("qt_MB", parts.qt);
    counter("libs_MB", parts.libraries);
    counter("fonts_MB", parts.fonts);
    counter("anon_MB", parts.anonymous);
    counter("files_MB", parts.other);
}

// Kilobytes of a field of /proc/self/status ("VmRSS", "VmHWM").
double statusKilobytes(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field + QByteArray(":"))))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toDouble();
    }
    return 0;
}

// Paragraphs of 100 words, each word of the 25 four times in an order the seed shifts: every paragraph of every
// text has the same characters' length, so that typing at the start, middle or end of one size edits a paragraph
// as long as at another (breaking it into lines costs in proportion to its length).
QString wordsText(int words, int seed)
{
    static const QStringList vocabulary = QStringLiteral(
        "the harbour lay quiet under a grey morning light while gulls circled above fishing boats home and nobody "
        "spoke of what happened during that night")
                                              .split(u' ');
    Q_ASSERT(vocabulary.size() == 25);
    QString text;
    for (int w = 0; w < words; ++w) {
        text += vocabulary.at((w * 7 + seed) % vocabulary.size());
        text += (w % 100 == 99) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

struct Project {
    QString path;
    QString draftID;
    QStringList itemIDs;
};

void writeJoinedDraftUIStates(const Project& project);

// A project whose Draft holds `items` texts of `words` words each, built once per size.
const Project& project(int items, int words)
{
    static std::map<std::pair<int, int>, Project> built;
    const auto key = std::make_pair(items, words);
    if (const auto found = built.find(key); found != built.end())
        return found->second;
    Project result;
    result.path = benchHome().filePath(QStringLiteral("Draft%1x%2.plum").arg(items).arg(words));
    // A kept project written by an earlier process is opened as it is, so that a process measuring memory
    // has not written one first. Its identifiers: the Draft's, then the items'.
    const QString identifiersPath = result.path + QStringLiteral(".ids");
    if (QFile identifiers(identifiersPath); benchHome().keeps() && identifiers.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(identifiers.readAll()).split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() == items + 1) {
            result.draftID = lines.first();
            result.itemIDs = lines.mid(1);
            return built.emplace(key, result).first->second;
        }
    }
    benchpackage::Package package = benchpackage::begin(result.path);
    for (int i = 0; i < items; ++i) {
        const auto item = benchpackage::addText(package.draft, QStringLiteral("Scene %1").arg(i + 1));
        benchpackage::writeItemText(result.path, item, platform::AttributedString(wordsText(words, i)));
        result.itemIDs.append(item->uniqueID());
    }
    platform::Error error;
    PLMProjectIndexContentsIO::saveProjectIndex(package.contents, result.path, &error);
    result.draftID = package.draft->uniqueID();
    writeJoinedDraftUIStates(result);
    if (benchHome().keeps())
        platform::writeDataToFileAtomically(
            (QStringList {result.draftID} + result.itemIDs).join(u'\n').toUtf8(), identifiersPath);
    return built.emplace(key, result).first->second;
}

// The project opens with its whole Draft joined in the main editor, as a writer left it.
void writeJoinedDraftUIStates(const Project& project)
{
    PLMCrossPlatformUIStates states;
    states.binderSelectedDocumentIdentifiers = {project.draftID};
    states.binderExpandedDocumentIdentifiers = {project.draftID};
    states.mainEditorStates.groupViewMode = 1;
    states.mainEditorStates.currentViewMode = 1;
    states.mainEditorStates.currentBinderDocumentIdentifiers = QStringList {project.draftID};
    states.saveSettingsInProjectAtPath(project.path);
}

enum class Place { Start, Middle, End };

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::min(values.size() - 1, size_t(fraction * double(values.size() - 1) + 0.5));
    return values[index];
}

void BM_TypingInDraft(benchmark::State& state)
{
    const int items = int(state.range(0));
    const int words = int(state.range(1));
    const auto place = Place(state.range(2));
    const Project& built = project(items, words);

    QCoreApplication::setApplicationName(QStringLiteral("PlumenerBench"));
    auto document = benchkept::newDocument();
    platform::Error error;
    document->readFromURL(QUrl::fromLocalFile(built.path), PLMProjectDocumentType, &error);
    document->makeWindowControllers();
    BenchWindow window(document.get());
    auto pane = PLMDocumentViewController::initWithMainWindowController(&window);
    window.current = pane.get();
    QWidget* shown = pane->view();
    shown->resize(900, 700);
    shown->show();
    QCoreApplication::processEvents();

    const double residentBefore = statusKilobytes("VmRSS");
    PLMBinderDocumentList list;
    for (const QString& uuid : built.itemIDs)
        list.append(document->binderDocumentForUniqueID(uuid));
    if (items > 1)
        pane->setEditorGroupsViewMode(1);
    pane->setBinderDocuments(list);
    while (pane->isLoadingAggregateText())
        QCoreApplication::processEvents();
    JXBaseTextView& view = *pane->textView();
    view.setFocus();
    QCoreApplication::processEvents();
    const double residentShown = statusKilobytes("VmRSS");

    const qsizetype length = view.string().size();
    qsizetype caret = place == Place::Start ? 10 : place == Place::Middle ? length / 2 : length - 10;
    // In a joined text: inside the first, middle or last item's own text, never in a title or separator. A
    // pane showing one item's own text keeps an empty joined text, which has no item to look in.
    if (const auto& joined = pane->aggregateTextStorage(); joined && joined->numberOfComponents() > 0) {
        const qsizetype count = joined->numberOfComponents();
        const qsizetype index = place == Place::Start ? 0 : place == Place::Middle ? count / 2 : count - 1;
        const platform::Range text = joined->rangeOfTextStorageForComponentAtIndex(index);
        caret = place == Place::Start ? text.location + 10
            : place == Place::Middle  ? text.location + text.length / 2
                                      : text.max() - 10;
    }
    // The middle of a text of whole paragraphs falls between two: typed into the middle of the paragraph there.
    if (place == Place::Middle) {
        const platform::Range paragraph = view.textStorage()->paragraphRangeForRange(platform::Range(caret, 0));
        caret = paragraph.location + paragraph.length / 2;
    }
    view.setSelectedRange(platform::Range(caret, 0));
    view.scrollRangeToVisible(view.selectedRange());
    QCoreApplication::processEvents();
    // A long joined text is placed by background layout in slices between events; a one-item text is placed
    // before typing starts. Typing is measured once the whole text is placed: with a single pass of the event
    // loop between keystrokes, the slices would otherwise fall between the first hundred or so of them, where a
    // writer typing meets them for about a second after joining.
    platform::LayoutManager& layout = *view.layoutManager();
    QElapsedTimer placing;
    placing.start();
    while (layout.firstUnlaidCharacterIndex() < layout.numberOfGlyphs() && placing.elapsed() < 60000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    std::vector<double> milliseconds;
    int typed = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        const bool space = typed % 6 == 5;
        const QString text = space ? QStringLiteral(" ") : QStringLiteral("e");
        QKeyEvent press(QEvent::KeyPress, space ? Qt::Key_Space : Qt::Key_E, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, space ? Qt::Key_Space : Qt::Key_E, Qt::NoModifier, text);
        timer.start();
        QCoreApplication::sendEvent(&view, &press);
        QCoreApplication::sendEvent(&view, &release);
        view.repaint(view.needsDisplayRegion());
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        ++typed;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p99_ms"] = percentile(milliseconds, 0.99);
    state.counters["joined_MB"] = (residentShown - residentBefore) / 1024.0;
    state.counters["VmHWM_MB"] = statusKilobytes("VmHWM") / 1024.0;
    state.counters["items"] = items;
    state.counters["characters"] = double(length);

    pane->setBinderDocuments({});
    QCoreApplication::processEvents();
}

// Runs the event loop until a pass over it finds nothing to do (timers not yet due are left).
void runUntilIdle()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int quiet = 0; quiet < 3;) {
        QCoreApplication::sendPostedEvents();
        quiet = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : quiet + 1;
    }
}

void selectInBinder(PLMMainWindowController& controller, const PLMBinderDocumentPointer& item)
{
    JXOutlineView& binder = *controller.binder();
    controller.setIgnoreSelectionChanges(true);
    binder.selectRowIndexes({binder.rowForItem(item)});
    controller.setIgnoreSelectionChanges(false);
    controller.setBinderDocumentsUsingBinderSelectionWithCurrentEvent(platform::Event());
}

// Its own frame in a profile.
[[gnu::noinline]] void backToOneScene(PLMMainWindowController& controller, const PLMBinderDocumentPointer& scene)
{
    selectInBinder(controller, scene);
    runUntilIdle();
}

// The project window as the program shows it: one scene open, then the whole Draft selected in the binder and
// joined in the main editor, 40 characters typed in its middle (each from the key event to painted, and on
// until the event loop is idle), then the first scene selected again until the event loop is idle. Memory:
// the peak of the process after the scene was shown and after the Draft was joined, the resident memory the
// joined text added, and the parts of what is resident with the Draft joined. Run each size in its own
// process (a --benchmark_filter per size) for a peak of that project alone.
void BM_JoinedDraftInWindow(benchmark::State& state)
{
    const int items = int(state.range(0));
    const int words = int(state.range(1));
    const Project& built = project(items, words);
    QCoreApplication::setApplicationName(QStringLiteral("PlumenerBench"));
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    auto document = benchkept::newDocument();
    platform::Error error;
    if (!document->readFromURL(QUrl::fromLocalFile(built.path), PLMProjectDocumentType, &error)) {
        state.SkipWithError("the project did not open");
        return;
    }
    // Opened on its first scene.
    PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(*document).crossPlatformUIStates();
    states.binderSelectedDocumentIdentifiers = {built.itemIDs.first()};
    states.mainEditorStates.currentViewMode = 0;
    states.mainEditorStates.currentBinderDocumentIdentifiers = QStringList {built.itemIDs.first()};
    states.binderExpandedDocumentIdentifiers = {built.draftID};
    document->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    document->showWindows();
    auto* controller = static_cast<PLMMainWindowController*>(document->mainWindowController().get());
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    runUntilIdle();
    const double openedPeak = statusKilobytes("VmHWM");
    const double residentBefore = statusKilobytes("VmRSS");

    QElapsedTimer timer;
    timer.start();
    pane->setEditorGroupsViewMode(1);
    selectInBinder(*controller, document->binderDocumentForUniqueID(built.draftID));
    while (pane->isLoadingAggregateText())
        QCoreApplication::processEvents();
    runUntilIdle();
    const double joinSeconds = double(timer.nsecsElapsed()) / 1e9;
    const double residentJoined = statusKilobytes("VmRSS");
    reportResidentParts(state, QStringLiteral("joined_"));

    JXBaseTextView& view = *pane->textView();
    view.setFocus();
    if (const auto& joined = pane->aggregateTextStorage(); joined && joined->numberOfComponents() > 0) {
        const platform::Range text = joined->rangeOfTextStorageForComponentAtIndex(joined->numberOfComponents() / 2);
        view.setSelectedRange(platform::Range(text.location + text.length / 2, 0));
    }
    view.scrollRangeToVisible(view.selectedRange());
    runUntilIdle();

    std::vector<double> painted;
    std::vector<double> idle;
    for (auto _ : state) {
        for (int typed = 0; typed < 40; ++typed) {
            const bool space = typed % 6 == 5;
            const QString text = space ? QStringLiteral(" ") : QStringLiteral("e");
            QKeyEvent press(QEvent::KeyPress, space ? Qt::Key_Space : Qt::Key_E, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, space ? Qt::Key_Space : Qt::Key_E, Qt::NoModifier, text);
            timer.start();
            QCoreApplication::sendEvent(&view, &press);
            QCoreApplication::sendEvent(&view, &release);
            view.repaint(view.needsDisplayRegion());
            painted.push_back(double(timer.nsecsElapsed()) / 1e6);
            runUntilIdle();
            idle.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    const double typedPeak = statusKilobytes("VmHWM");

    timer.start();
    backToOneScene(*controller, document->binderDocumentForUniqueID(built.itemIDs.first()));
    state.counters["back_to_scene_s"] = double(timer.nsecsElapsed()) / 1e9;
    state.counters["join_s"] = joinSeconds;
    state.counters["char_painted_median_ms"] = percentile(painted, 0.5);
    state.counters["char_painted_max_ms"] = percentile(painted, 1);
    state.counters["char_idle_max_ms"] = percentile(idle, 1);
    state.counters["opened_VmHWM_MB"] = openedPeak / 1024.0;
    state.counters["joined_MB"] = (residentJoined - residentBefore) / 1024.0;
    state.counters["VmHWM_MB"] = typedPeak / 1024.0;
    state.counters["items"] = items;

    // Closed unsaved, as it was written, and without its lock: a later process measures the same project.
    const platform::Alert::Presenter previous
        = platform::Alert::setPresenter([](const platform::Alert&) { return platform::Alert::Response(); });
    benchkept::closeDocument(*document);
    platform::Alert::setPresenter(previous);
    QCoreApplication::processEvents();
}
// The project window opened on one scene, nothing joined: what the project itself costs (its peak memory, in a
// process of its own).
void BM_OpenProjectWindow(benchmark::State& state)
{
    const Project& built = project(int(state.range(0)), int(state.range(1)));
    QCoreApplication::setApplicationName(QStringLiteral("PlumenerBench"));
    for (auto _ : state) {
        PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
        auto document = benchkept::newDocument();
        platform::Error error;
        if (!document->readFromURL(QUrl::fromLocalFile(built.path), PLMProjectDocumentType, &error)) {
            state.SkipWithError("the project did not open");
            return;
        }
        PLMCrossPlatformUIStates& states = PLMProjectDisplayPort::of(*document).crossPlatformUIStates();
        states.binderSelectedDocumentIdentifiers = {built.itemIDs.first()};
        states.mainEditorStates.currentViewMode = 0;
        states.mainEditorStates.currentBinderDocumentIdentifiers = QStringList {built.itemIDs.first()};
        document->makeWindowControllers();
        PLMProjectPort::setWindowControllerMaker(nullptr);
        document->showWindows();
        runUntilIdle();
        state.counters["VmHWM_MB"] = statusKilobytes("VmHWM") / 1024.0;
        reportResidentParts(state, QString());
        benchkept::closeDocument(*document);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_OpenProjectWindow)
    ->ArgNames({"items", "words"})
    ->Args({10, 100})
    ->Args({1000, 1000})
    ->Args({20000, 200})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// Only writes the project (under PLM_JOINED_DRAFT_HOME, for the program to open it joined). It holds no search
// strings yet: its first opening indexes it, as that of an imported project does.
void BM_WriteJoinedDraftProject(benchmark::State& state)
{
    for (auto _ : state)
        project(int(state.range(0)), int(state.range(1)));
}
BENCHMARK(BM_WriteJoinedDraftProject)
    ->ArgNames({"items", "words"})
    ->Args({10, 100})
    ->Args({1000, 1000})
    ->Args({20000, 200})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// 1,000 × 1,000 words is the 1M-word project, 20,000 × 200 the 4M-word one.
BENCHMARK(BM_JoinedDraftInWindow)
    ->ArgNames({"items", "words"})
    ->Args({10, 100})
    ->Args({1000, 1000})
    ->Args({20000, 200})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"items", "words", "place"});
    for (const auto& [items, words] : {std::pair {1, 10000}, {200, 1000}, {1000, 1000}, {5000, 200}}) {
        for (int place = 0; place < 3; ++place)
            bench->Args({items, words, place});
    }
}
BENCHMARK(BM_TypingInDraft)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
