// Typing into a whole draft shown as one joined text, from the key event to the painted view, at four sizes:
// 1 item of 10,000 words (alone), 200 items of 1,000 words, 1,000 items of 1,000 words and 5,000 items of 200
// words (joined), each typed into at the start, the middle and the end of the text.
// Reported per run: the median and 99th percentile of the wall time of one keystroke (key press and release to
// the pane's text view, then the paint of what changed), the resident memory the joined text added when it
// was shown, and the process's peak resident memory so far.
// Targets: median under 1 ms, p99 under 4 ms at every size; the 5,000-item figure within 1.3 times the
// one-item figure.
#include "BenchKeptDocuments.h"
#include "app/binder/PLMBinderController.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMEditorPaneWindowServices.h"
#include "app/projectfiles/PLMProjectIndexContents.h"
#include "app/textview/PLMTextView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/LayoutManager.h"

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

const QTemporaryDir& benchHome()
{
    static QTemporaryDir home;
    return home;
}

const bool homeRedirected = [] {
    qputenv("XDG_DATA_HOME", QFile::encodeName(benchHome().filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(benchHome().filePath(QStringLiteral("config"))));
    return true;
}();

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

QString wordsText(int words, int seed)
{
    static const QStringList vocabulary = QStringLiteral(
        "the harbour lay quiet under a grey morning light while gulls circled above fishing boats returning home and "
        "nobody spoke of what had happened during that long night")
                                              .split(u' ');
    QString text;
    for (int w = 0; w < words; ++w) {
        text += vocabulary.at((w * 7 + seed) % vocabulary.size());
        text += (w % 120 == 119) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

struct Project {
    QString path;
    QStringList itemIDs;
};

// A project whose Draft holds `items` texts of `words` words each, built once per size.
const Project& project(int items, int words)
{
    static std::map<std::pair<int, int>, Project> built;
    const auto key = std::make_pair(items, words);
    if (const auto found = built.find(key); found != built.end())
        return found->second;
    Project result;
    result.path = benchHome().filePath(QStringLiteral("Draft%1x%2.plum").arg(items).arg(words));
    QDir().mkpath(QDir(result.path).filePath(QStringLiteral("Files/Data")));
    QDir().mkpath(QDir(result.path).filePath(QStringLiteral("Settings")));
    platform::writeDataToFileAtomically("23", QDir(result.path).filePath(QStringLiteral("Files/version.txt")));
    const auto make = [](qint64 type, const QString& title, bool leaf) {
        auto item = leaf ? PLMBinderDocument::initLeaf() : PLMBinderDocument::init();
        item->setType(type);
        item->setTitle(title);
        return item;
    };
    PLMProjectIndexContents contents;
    const auto draft = make(PLMBinderDocument::DraftFolderType, QStringLiteral("Draft"), false);
    contents.binderContents = {draft, make(PLMBinderDocument::ResearchFolderType, QStringLiteral("Research"), false),
        make(PLMBinderDocument::TrashFolderType, QStringLiteral("Trash"), false)};
    for (int i = 0; i < items; ++i) {
        auto item = make(PLMBinderDocument::TextType, QStringLiteral("Scene %1").arg(i + 1), true);
        draft->addChild(item);
        const QString folder = QDir(result.path).filePath(QStringLiteral("Files/Data/") + item->uniqueID());
        QDir().mkpath(folder);
        QString styles;
        platform::writeDataToFileAtomically(
            PLMItemTextFiles::dataFromAttributedString(
                platform::AttributedString(wordsText(words, i)), result.path, false, &styles),
            folder + QStringLiteral("/content.rtf"));
        result.itemIDs.append(item->uniqueID());
    }
    platform::Error error;
    PLMProjectIndexContentsIO::saveProjectIndex(contents, result.path, &error);
    return built.emplace(key, result).first->second;
}

class BenchWindow : public PLMEditorPaneWindowServices {
public:
    explicit BenchWindow(PLMMainDocument* document)
        : m_document(document)
    {
    }
    PLMMainDocument* mainDocument() const override { return m_document; }
    void endEditing() override { }
    void setIgnoreSelectionChanges(bool) override { }
    void revealBinderDocumentsInBinder(const PLMBinderDocumentList&) override { }
    PLMBinderDocumentPointer defaultTemplateBinderDocumentForCurrentSelection() override { return nullptr; }
    PLMBinderDocumentList uniqueCopiesOfBinderDocuments_includingChildren_andSnapshots_updateFileDates(
        const PLMBinderDocumentList&, bool, bool, bool) override
    {
        return {};
    }
    PLMEditorPaneServices* currentDocumentViewController() override { return current; }
    PLMEditorPaneServices* current = nullptr;

private:
    PLMMainDocument* m_document;
};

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
    // In a joined text: inside the first, middle or last item's own text, never in a title or separator.
    if (const auto& joined = pane->aggregateTextStorage()) {
        const qsizetype count = joined->numberOfComponents();
        const qsizetype index = place == Place::Start ? 0 : place == Place::Middle ? count / 2 : count - 1;
        const platform::Range text = joined->rangeOfTextStorageForComponentAtIndex(index);
        caret = place == Place::Start ? text.location + 10
            : place == Place::Middle  ? text.location + text.length / 2
                                      : text.max() - 10;
    }
    view.setSelectedRange(platform::Range(caret, 0));
    view.scrollRangeToVisible(view.selectedRange());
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
