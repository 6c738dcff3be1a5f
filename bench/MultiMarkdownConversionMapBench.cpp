// The draft written in MultiMarkdown turned back into rich text before a rich-text compile: the conversion map of
// 200 scenes of 500 words (100,000 words), every scene's notes and text carried through the outside converter in
// one run. Target: under 3 s with the program's own converter (the pandoc wrapper). The "converterRuns" counter
// counts the pandoc runs of one conversion (a shim on PATH logs each), which must be 1.
#include "BenchKeptDocuments.h"
#include "BenchProjects.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMMultiMarkdownConversionMap.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMMainDocument.h"

#include <QFile>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

struct ConversionProject {
    std::shared_ptr<PLMMainDocument> document;
    PLMCompileDraftHelper* engine = nullptr;
    QList<PLMBinderDocumentPointer> scenes;
    QString runLog;
};

// Made once and kept to the end: a project closed after the application is gone would abort the program.
ConversionProject& conversionProject()
{
    static ConversionProject& made = *new ConversionProject([] {
        ConversionProject project;
        const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
        if (pandoc.isEmpty())
            return project;
        // A pandoc that notes each run in the log, then runs the real one.
        const QString bin = benchprojects::home().filePath(QStringLiteral("mmd-bin"));
        QDir().mkpath(bin);
        project.runLog = benchprojects::home().filePath(QStringLiteral("pandoc-runs.log"));
        QFile shim(bin + QStringLiteral("/pandoc"));
        if (!shim.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return project;
        shim.write(
            QStringLiteral("#!/bin/sh\necho run >> '%1'\nexec '%2' \"$@\"\n").arg(project.runLog, pandoc).toUtf8());
        shim.close();
        shim.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ':' + qgetenv("PATH"));

        const benchprojects::Project written
            = benchprojects::writeProject({QStringLiteral("MultiMarkdown200"), 10, 20, 500, false});
        project.document = benchkept::newDocument();
        if (!project.document->readFromURL(QUrl::fromLocalFile(written.path), PLMProjectDocumentType, nullptr))
            return ConversionProject();
        project.document->makeWindowControllers();
        for (const PLMBinderDocumentPointer& chapter :
            project.document->binderController()->draftFolder()->binderChildren())
            project.scenes.append(chapter->binderChildren());
        project.engine = &project.document->compileDraftHelper();
        QVariantMap options
            = PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Bench"));
        options.insert(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
        project.engine->setProjectCompileOptions(options);
        project.engine->setCompileFileType(2);
        return project;
    }());
    return made;
}

qsizetype loggedRuns(const QString& log)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
}

void BM_ConversionMapOfTwoHundredItems(benchmark::State& state)
{
    ConversionProject& project = conversionProject();
    if (!project.engine) {
        state.SkipWithError("no pandoc, or the project cannot be opened");
        return;
    }
    qsizetype runs = 0;
    for (auto _ : state) {
        QFile::remove(project.runLog);
        PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
            *project.engine, project.scenes);
        runs = loggedRuns(project.runLog);
    }
    state.counters["items"] = double(project.engine->multiMarkdownToRichTextConversionTable.size());
    state.counters["converterRuns"] = double(runs);
}
BENCHMARK(BM_ConversionMapOfTwoHundredItems)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
