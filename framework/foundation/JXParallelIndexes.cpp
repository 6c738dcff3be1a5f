/*
 * Shares the indexes below count among a few threads through one atomic counter, so each index is
 * handed out once, in no fixed order of completion, and returns when all are done.
 */
#include "JXParallelIndexes.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

void JXForEachIndexInParallel(qsizetype count, const std::function<void(qsizetype)>& work)
{
    const qsizetype threads = std::min<qsizetype>(count, qsizetype(std::clamp(QThread::idealThreadCount(), 1, 4)));
    std::atomic<qsizetype> next {0};
    const auto run = [&] {
        for (qsizetype index = next++; index < count; index = next++)
            work(index);
    };
    std::vector<std::thread> helpers;
    for (qsizetype i = 1; i < threads; ++i)
        helpers.emplace_back(run);
    run();
    for (std::thread& helper : helpers)
        helper.join();
}
