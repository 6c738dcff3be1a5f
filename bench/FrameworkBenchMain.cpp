// Entry point of the benchmark programs that need the framework alone: a headless QApplication, then Google
// Benchmark (BenchRunner: a case that reports an error fails the program).
#include "BenchRunner.h"

#include <QApplication>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    return benchrunner::runBenchmarks(argc, argv);
}
