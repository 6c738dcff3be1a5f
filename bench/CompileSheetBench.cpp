// Opening the compile window a second time on a project of 500 items (10 chapters of 49 scenes) with 40
// compile formats (20 of the project's, 20 shared): the settings file read again, the output type applied
// and the format list rebuilt. Target: under 100 ms.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/document/PLMMainDocument.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

// Measures how long the compile window takes to come back when its settings were saved earlier and
// many formats have to be listed. This helper writes twenty format files into a folder and is run
// for the project's folder and for the shared one, with a prefix that keeps identifiers and file
// names apart. The project is then opened once, a format is chosen and saved, and the window is
// closed. Each timed pass shows the window again, and the check and the closing happen while the
// clock is stopped.
void writeFormats(const QString& folder, const QString& prefix)
{
    QDir().mkpath(folder);
    for (int i = 0; i < 20; ++i) {
        QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
        options.insert(PLMCompileFormatIdentifier, QStringLiteral("%1-%2").arg(prefix).arg(i));
        options.insert(PLMCompileFormatName, QStringLiteral("%1 Format %2").arg(prefix).arg(i));
        // Type 2, which the benchmark chooses, is in every format, so none drops out for lacking
        // it. The third type alternates: i = 7 gets 4 and i = 8 gets 11.
        options.insert(PLMCompileFormatSupportedFileTypes, QVariantList {qint64(1), qint64(2), qint64(i % 2 ? 4 : 11)});
        PLMCompileFormatDataManager manager;
        manager.setFormatCompileOptions(options);
        platform::writeDataToFileAtomically(
            manager.xmlData(), QDir(folder).filePath(QStringLiteral("%1-%2.plmformat").arg(prefix).arg(i)));
    }
}

// Prepared on the first call and kept for the process; a null pointer records that the project
// could not be opened.
std::shared_ptr<PLMMainDocument>& sheetProject()
{
    static std::shared_ptr<PLMMainDocument> document = [] {
        const benchprojects::Project written
            = benchprojects::writeProject({QStringLiteral("CompileSheet500"), 10, 49, 20, false});
        writeFormats(written.path + QStringLiteral("/Settings/Compile Formats"), QStringLiteral("Project"));
        writeFormats(PLMCompileDraftHelper::applicationSupportCompileFormatsFolder(true), QStringLiteral("Shared"));
        auto opened = benchkept::newDocument();
        if (!opened->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
            return std::shared_ptr<PLMMainDocument>();
        opened->makeWindowControllers();
        // The first opening makes the window and saves settings that name a project format for RTF.
        opened->orderFrontCompileDraftSheet();
        PLMCompileDraftSheetController& sheet = *opened->compileDraftSheetController();
        sheet.chooseFileType(2);
        // This is the project format written with i = 7. Saving it before the window closes is
        // what lets the later openings be checked against a known identifier.
        sheet.selectFormatWithIdentifierIfPossible(QStringLiteral("Project-7"));
        sheet.saveCompileSettings();
        sheet.close();
        return opened;
    }();
    return document;
}

void BM_CompileSheetSecondOpening(benchmark::State& state)
{
    const std::shared_ptr<PLMMainDocument>& document = sheetProject();
    if (!document) {
        state.SkipWithError("the project could not be opened");
        return;
    }
    PLMCompileDraftSheetController& sheet = *document->compileDraftSheetController();
    for (auto _ : state) {
        document->orderFrontCompileDraftSheet();
        state.PauseTiming();
        // The 40 written formats and at least four other entries are expected. A shorter list or
        // another format would mean that the saved state was not restored.
        if (sheet.formatsList().size() < 44 || sheet.currentFormatIdentifier() != QStringLiteral("Project-7"))
            state.SkipWithError("the window did not open on the saved format");
        // The next pass needs a closed window again, or it would only bring an open one to the
        // front.
        sheet.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CompileSheetSecondOpening)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
