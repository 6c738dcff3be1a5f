// Entry point shared by the benchmark programs: the time zone set as the program sets it, a headless
// QApplication, then Google Benchmark (BenchRunner: a case that reports an error fails the program).
#include "BenchKeptDocuments.h"
#include "BenchRunner.h"

#include "app/document/PLMMainDocument.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/shell/PlumenerMain.h"
#include "app/window/PLMWindowMakers.h"
#include "platform/foundation/HeapMemory.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace benchkept {

namespace {
std::vector<std::weak_ptr<PLMMainDocument>>& madeDocuments()
{
    static std::vector<std::weak_ptr<PLMMainDocument>> made;
    return made;
}
} // namespace

std::shared_ptr<PLMMainDocument> newDocument()
{
    std::vector<std::weak_ptr<PLMMainDocument>>& made = madeDocuments();
    std::erase_if(made, [](const std::weak_ptr<PLMMainDocument>& document) { return document.expired(); });
    // Not make_shared: a weak reference would keep the whole document's memory allocated after it is gone.
    std::shared_ptr<PLMMainDocument> document(new PLMMainDocument);
    made.push_back(document);
    return document;
}

std::shared_ptr<PLMMainDocument> openDocument(const QString& path)
{
    std::shared_ptr<PLMMainDocument> document = newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, nullptr))
        qFatal("The benchmark project could not be opened.");
    document->makeWindowControllers();
    return document;
}

void closeDocument(PLMMainDocument& document)
{
    if (document.isClosed())
        return;
    // Closed as it is, unsaved: a later run in the same bench home measures the same project.
    PLMProjectIndexWritesPort::of(document).finishPendingSaves();
    if (const QUrl url = document.fileURL(); url.isValid())
        document.destroyLockFileInProjectAtURL(url);
    document.close();
}

void closeOpenDocuments()
{
    for (const std::weak_ptr<PLMMainDocument>& weak : madeDocuments())
        if (const std::shared_ptr<PLMMainDocument> document = weak.lock())
            closeDocument(*document);
    madeDocuments().clear();
}

} // namespace benchkept

int main(int argc, char** argv)
{
    // The heap as the program sets it up, so that memory figures are the program's.
    platform::configureHeapForLargeProjects();
    plumenerUseSystemTimeZoneFile();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The project window's makers, as the program installs them at launch.
    PLMWindowMakers::install();
    const int status = benchrunner::runBenchmarks(argc, argv);
    benchkept::closeOpenDocuments();
    // Benchmarks keep their projects, windows and fonts in statics, which cannot be destroyed once the
    // application object is gone (Qt aborts); the projects are closed, so the process ends here without them.
    std::fflush(nullptr);
    std::quick_exit(status);
}
