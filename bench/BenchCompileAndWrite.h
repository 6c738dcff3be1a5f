#pragma once

#include "BenchIdleHeap.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "platform/text/MutableAttributedString.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>

// A compile to a finished file as the compile window makes one: the compiled text, then the file written from
// it, each timed apart and reported in milliseconds per run ("compile_ms" and writeCounter), with the file's
// size. write answers whether the file was written; a failure ends the benchmark with failure.
// PLM_BENCH_KEEP_DIR=FOLDER keeps the last written file there under its own name, to compare the outputs of
// two builds byte for byte.
template <typename Write>
void timeCompileAndWrite(benchmark::State& state, PLMCompileDraftHelper& engine, const QString& output,
    const char* writeCounter, const char* failure, Write&& write)
{
    double compileMs = 0, writeMs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const platform::MutableAttributedString text = engine.compiledAttributedString();
        compileMs += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        if (!write(text)) {
            state.SkipWithError(failure);
            break;
        }
        writeMs += double(timer.nsecsElapsed()) / 1e6;
        givePagesBackAsAnIdleMomentWould(state);
    }
    const double runs = double(std::max<qint64>(1, state.iterations()));
    state.counters["compile_ms"] = compileMs / runs;
    state.counters[writeCounter] = writeMs / runs;
    state.counters["bytes"] = double(QFileInfo(output).size());
    if (const QString kept = qEnvironmentVariable("PLM_BENCH_KEEP_DIR"); !kept.isEmpty()) {
        const QString copy = QDir(kept).filePath(QFileInfo(output).fileName());
        QFile::remove(copy);
        QFile::copy(output, copy);
    }
}
