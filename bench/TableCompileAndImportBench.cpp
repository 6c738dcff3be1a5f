// A large table through compile and import. The compile to plain text of an item holding one table of 2,000,
// 8,000 and 22,000 cells (four columns, two words a cell, formatted as LibreOffice's RTF of a received table
// reads) and a footnote after it, as the compile window compiles plain text; target:
// the time per 1,000 cells ("ms_per_1000_cells") at 22,000 within 1.5 times that at 2,000. The import of two
// received OpenDocument files of the ODF Toolkit's test set (in ../shared/peer9, measured in place) by both
// roads: the .odt as it is imported (LibreOffice converts it, the program reads the conversion) and the .odt
// converted by LibreOffice to DOCX beforehand and that DOCX imported (the program's own DOCX reader). Each
// import reports its whole time, LibreOffice's conversion of the file to that road's format timed apart
// ("conversion_ms"), and the import's own time, the whole less the conversion ("own_ms"; for the DOCX road the
// import itself, since the conversion happened before it), and on the RTF road the import of the converted RTF
// alone ("reading_ms"); target: own time within 1.5 times the conversion.
// Arguments of the imports: the file (0 OpenDocument-v1.2-os-part1, 1 excelfileformat), the road (0 as the
// .odt is imported, 1 DOCX). Beside them, the compile to plain text of the imported excelfileformat by each
// road. PLM_PEER9 names the peer folder (default /work/shared/peer9).
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "BenchRunner.h"
#include "BenchTemporaryDir.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/document/PLMItemTextFiles.h"
#include "app/document/PLMMainDocument.h"
#include "app/importpanels/PLMImportPanelsController.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/FileWriting.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "platform/text/io/RtfReader.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <map>

namespace {

constexpr int Columns = 4;

// The table as LibreOffice's RTF of a received spreadsheet-like table reads: a row definition before every row,
// each cell a paragraph with its own tab stops, spacing and keeping, read by the RTF reader of the import.
platform::AttributedString tableText(int cells)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Liberation Serif;}{\\f4\\fswiss Liberation Sans;}}"
                     "\\pard\\plain Before the table\\par\n";
    for (int cell = 0; cell < cells; ++cell) {
        if (cell % Columns == 0) {
            rtf += "\\trowd\\trql\\ltrrow\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0";
            for (int column = 0; column < Columns; ++column)
                rtf += "\\clpadfl3\\clpadl28\\clpadft3\\clpadt28\\cellx" + QByteArray::number(2000 * (column + 1));
        }
        rtf += "\\pard\\plain \\s67\\rtlch\\afs20 \\ltrch\\lang2057\\loch\\qc\\keep\\nowidctlpar\\tx1417\\tx1984"
               "\\li0\\ri0\\fi0\\sb57\\sa57\\f4\\fs20\\intbl{\\loch cell "
            + QByteArray::number(cell) + "}\\cell";
        if (cell % Columns == Columns - 1 || cell == cells - 1)
            rtf += "\\row\n";
    }
    rtf += "\\pard\\plain After the table.\\par}";
    // A note after the table, which the plain text's endnotes gather (and style after the text's most used
    // paragraph style).
    platform::MutableAttributedString text(platform::RtfReader::read(rtf).value_or(platform::AttributedString()));
    text.insert(
        platform::AttributedString(QStringLiteral("A note on the table."), {{JXFootnoteAttributeName, qint64(1)}}),
        text.length() - 2);
    return text;
}

struct TableProject {
    std::shared_ptr<PLMMainDocument> document;
    PLMCompileDraftHelper* engine = nullptr;
};

// One project per size, its one scene holding the table; kept to the end of the program.
TableProject& tableProject(int cells)
{
    static std::map<int, TableProject> projects;
    if (auto found = projects.find(cells); found != projects.end())
        return found->second;
    TableProject& project = projects[cells];
    const benchprojects::Project made
        = benchprojects::writeProject({QStringLiteral("Table%1").arg(cells), 1, 1, 0, false});
    const QString folder = QDir(made.path).filePath(QStringLiteral("Files/Data/") + made.firstScene);
    QString styles;
    platform::writeDataToFileAtomically(
        PLMItemTextFiles::dataFromAttributedString(tableText(cells), made.path, false, &styles),
        QDir(folder).filePath(QStringLiteral("content.rtf")));
    project.document = benchkept::newDocument();
    if (!project.document->readFromURL(QUrl::fromLocalFile(made.path), PLMProjectDocumentType, nullptr))
        return project;
    project.document->makeWindowControllers();
    project.engine = &project.document->compileDraftHelper();
    project.engine->setFormatCompileOptions(PLMCompileDraftHelper::defaultCompileFormatOptions());
    return project;
}

void BM_CompileTableToPlainText(benchmark::State& state)
{
    const int cells = int(state.range(0));
    TableProject& project = tableProject(cells);
    if (!project.engine) {
        state.SkipWithError("cannot open the project");
        return;
    }
    project.engine->setCompileFileType(7); // plain text
    double totalMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QVariantList images;
        const platform::MutableAttributedString text
            = project.engine->compiledAttributedStringWithImagesToExport(&images);
        totalMs += double(clock.nsecsElapsed()) / 1e6;
        if (!text.string().contains(QStringLiteral("cell %1").arg(cells - 1))) {
            state.SkipWithError("the table did not compile whole");
            return;
        }
    }
    const double runs = double(std::max<qint64>(1, state.iterations()));
    state.counters["cells"] = cells;
    state.counters["ms_per_1000_cells"] = totalMs / runs * 1000.0 / cells;
}
BENCHMARK(BM_CompileTableToPlainText)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(22000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

QString peerFile(const QString& name)
{
    const QString peer = qEnvironmentVariable("PLM_PEER9", QStringLiteral("/work/shared/peer9"));
    QDirIterator files(
        QDir(peer).filePath(QStringLiteral("odftoolkit")), {name}, QDir::Files, QDirIterator::Subdirectories);
    return files.hasNext() ? files.next() : QString();
}

// LibreOffice's conversion of the file into the folder: its wall time, or a negative one when it failed.
double convertedMs(const QString& file, const QString& format, const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    QProcess soffice;
    soffice.start(QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=file://") + QDir(folder).filePath(QStringLiteral("profile")),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder,
            file});
    if (!soffice.waitForFinished(600000) || soffice.exitCode() != 0)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

std::shared_ptr<PLMMainDocument>& importProject()
{
    static auto* document = new std::shared_ptr<PLMMainDocument>([] {
        const benchprojects::Project made
            = benchprojects::writeProject({QStringLiteral("ImportTarget"), 0, 0, 0, false});
        auto opened = benchkept::openDocument(made.path);
        return opened;
    }());
    return *document;
}

// The import's closing message is answered at once and kept, to print beside the figures.
QString& lastAlert()
{
    static QString text;
    return text;
}

// As the program sets up its imports: the program's own DOCX reader, and the closing message answered.
void answerAlerts()
{
    JXDocxParser::installAsDocxReader();
    platform::Alert::setPresenter([](const platform::Alert& alert) {
        lastAlert() = alert.messageText + u' ' + alert.informativeText;
        return platform::Alert::Response();
    });
}

void BM_ImportPeerDocument(benchmark::State& state)
{
    PLMImportPanelsController::install();
    answerAlerts();
    const QString name = state.range(0) == 0 ? QStringLiteral("OpenDocument-v1.2-os-part1.odt")
                                             : QStringLiteral("excelfileformat.odt");
    const bool docxRoad = state.range(1) == 1;
    const QString source = peerFile(name);
    if (source.isEmpty()) {
        benchrunner::skipForMissingInput(state, "the peer folder's " + name.toStdString() + " is not there");
        return;
    }
    BenchTemporaryDir folder;
    // The RTF road's conversion is timed apart as the import makes it; the DOCX road converts before importing.
    // The first conversion sets up LibreOffice's profile; the second is the one timed.
    convertedMs(source, docxRoad ? QStringLiteral("docx") : QStringLiteral("rtf"), folder.path());
    const double conversionMs
        = convertedMs(source, docxRoad ? QStringLiteral("docx") : QStringLiteral("rtf"), folder.path());
    if (conversionMs < 0) {
        state.SkipWithError("LibreOffice could not convert the file");
        return;
    }
    const QString imported = docxRoad
        ? QDir(folder.path()).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".docx"))
        : source;
    PLMMainDocument& document = *importProject();
    PLMBinderController& binder = *PLMBinderController::of(document.binderController());
    double wholeMs = 0;
    qint64 characters = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<PLMBinderDocumentList> made
            = document.importFiles_intoParent_atIndex({imported}, binder.researchFolder(), -1);
        wholeMs = double(clock.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        if (!made || made->size() != 1) {
            state.SkipWithError(("the import made no item: " + lastAlert().simplified().toStdString()).c_str());
            return;
        }
        if (const std::shared_ptr<JXTextStorage> text = document.mainTextStorageForBinderDocument(made->first()))
            characters = text->length();
        binder.removeBinderDocuments(*made);
        state.ResumeTiming();
    }
    // On the RTF road the reading alone too: the import of LibreOffice's RTF of the file, converted beforehand.
    double readingMs = wholeMs;
    if (!docxRoad) {
        const QString rtf = QDir(folder.path()).filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".rtf"));
        QElapsedTimer clock;
        clock.start();
        const std::optional<PLMBinderDocumentList> made
            = document.importFiles_intoParent_atIndex({rtf}, binder.researchFolder(), -1);
        readingMs = double(clock.nsecsElapsed()) / 1e6;
        qint64 read = 0;
        if (made && made->size() == 1) {
            if (const std::shared_ptr<JXTextStorage> text = document.mainTextStorageForBinderDocument(made->first()))
                read = text->length();
        }
        if (made)
            binder.removeBinderDocuments(*made);
        state.counters["reading_characters"] = double(read);
    }
    const double ownMs = docxRoad ? wholeMs : wholeMs - conversionMs;
    state.counters["reading_ms"] = readingMs;
    state.counters["whole_ms"] = wholeMs;
    state.counters["conversion_ms"] = conversionMs;
    state.counters["own_ms"] = ownMs;
    state.counters["own_per_conversion"] = ownMs / conversionMs;
    state.counters["characters"] = double(characters);
    state.SetLabel(lastAlert().simplified().left(120).toStdString());
}
BENCHMARK(BM_ImportPeerDocument)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The compile to plain text of the imported excelfileformat.odt, the draft's only item (argument: the road, as
// for the imports). Its cells are what that road's reader makes of LibreOffice's tables.
void BM_CompileImportedTableToPlainText(benchmark::State& state)
{
    PLMImportPanelsController::install();
    answerAlerts();
    const bool docxRoad = state.range(0) == 1;
    const QString source = peerFile(QStringLiteral("excelfileformat.odt"));
    if (source.isEmpty()) {
        benchrunner::skipForMissingInput(state, "the peer folder's excelfileformat.odt is not there");
        return;
    }
    BenchTemporaryDir folder;
    if (docxRoad && convertedMs(source, QStringLiteral("docx"), folder.path()) < 0) {
        state.SkipWithError("LibreOffice could not convert the file");
        return;
    }
    const QString imported = docxRoad ? QDir(folder.path()).filePath(QStringLiteral("excelfileformat.docx")) : source;
    const benchprojects::Project made
        = benchprojects::writeProject({QStringLiteral("ImportedTable%1").arg(docxRoad ? 1 : 0), 0, 0, 0, false});
    auto document = benchkept::newDocument();
    if (!document->readFromURL(QUrl::fromLocalFile(made.path), PLMProjectDocumentType, nullptr)) {
        state.SkipWithError("cannot open the project");
        return;
    }
    document->makeWindowControllers();
    PLMBinderController& binder = *PLMBinderController::of(document->binderController());
    const std::optional<PLMBinderDocumentList> items
        = document->importFiles_intoParent_atIndex({imported}, binder.draftFolder(), -1);
    if (!items || items->isEmpty()) {
        state.SkipWithError(("the import made no item: " + lastAlert().simplified().toStdString()).c_str());
        return;
    }
    PLMCompileDraftHelper& engine = document->compileDraftHelper();
    engine.setFormatCompileOptions(PLMCompileDraftHelper::defaultCompileFormatOptions());
    engine.setCompileFileType(7);
    double totalMs = 0;
    qint64 characters = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QVariantList images;
        const platform::MutableAttributedString text = engine.compiledAttributedStringWithImagesToExport(&images);
        totalMs += double(clock.nsecsElapsed()) / 1e6;
        characters = text.length();
    }
    state.counters["compile_ms"] = totalMs / double(std::max<qint64>(1, state.iterations()));
    state.counters["characters"] = double(characters);
    benchkept::closeDocument(*document);
}
BENCHMARK(BM_CompileImportedTableToPlainText)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
