// Updating a first-format package (version 5) through the whole ladder to the current format: 100 and 1,000
// texts, each with an RTFD text, a keyword, a synopsis and binder strings, written by the test script
// (tests/data/legacy/first_format_package.py). The package is copied afresh before each run (not timed);
// the time is the silent update, without the backup copy.
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/legacy/PLMOldFileFormatConverter.h"
#include "platform/appkit/Alert.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/io/RtfWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The folder of this source file. The compiler cache hands the compiler a path relative to the build folder,
// whose bin holds the program, so a relative one is taken from there rather than from the working folder.
QDir sourceFolder()
{
    const QString file = QStringLiteral(__FILE__);
    if (QFileInfo(file).isAbsolute())
        return QFileInfo(file).dir();
    return QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../") + file)).dir();
}

QString writePackage(const QString& folder, int items)
{
    const QString package = QDir(folder).filePath(QStringLiteral("Bench.plum"));
    QProcess script;
    script.start(QStringLiteral("python3"),
        {sourceFolder().filePath(QStringLiteral("../tests/data/legacy/first_format_package.py")), package,
            QStringLiteral("5"), QString::number(items)});
    if (!script.waitForFinished(600000) || script.exitCode() != 0)
        return {};
    const QJsonObject texts = QJsonDocument::fromJson(script.readAllStandardOutput()).object();
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const platform::MutableAttributedString text(it.value().toArray().at(1).toString());
        platform::RtfWriter::writeRTFD(text, platform::Range(0, text.length()))
            ->writeToPath(QDir(package).filePath(it.key()));
    }
    return package;
}

void BM_UpdateFirstFormatPackage(benchmark::State& state)
{
    const int items = int(state.range(0));
    QTemporaryDir made;
    const QString original = writePackage(made.path(), items);
    if (original.isEmpty()) {
        state.SkipWithError("python3 could not write the package");
        return;
    }
    // The conversion tells where the project notes went; the notice is answered at once.
    const platform::Alert::Presenter previous = platform::Alert::setPresenter([](const platform::Alert&) {
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    QTemporaryDir work;
    const QString package = QDir(work.path()).filePath(QStringLiteral("Bench.plum"));
    PLMOldFileFormatConverter converter;
    converter.setScratchPadNotesFolderForTesting(QDir(work.path()).filePath(QStringLiteral("Scratchpad")));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(package).removeRecursively();
        QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), original, package});
        state.ResumeTiming();
        if (!converter.checkProjectVersionAndUpdateIfNecessary_options_withError(
                package, {{PLMProjectUpdateOptionUpdateSilently, true}}, nullptr))
            state.SkipWithError("the update failed");
    }
    state.counters["items"] = items;
    platform::Alert::setPresenter(previous);
}
BENCHMARK(BM_UpdateFirstFormatPackage)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

} // namespace
