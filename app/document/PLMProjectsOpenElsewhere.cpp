/*
 * Keeps one process-wide atomic count, starting at zero, that callers on different threads may
 * raise and read.
 */
#include "app/document/PLMProjectsOpenElsewhere.h"

#include <atomic>

namespace {

std::atomic<qint64> foundOpenInARunningCopy {0};

} // namespace

qint64 projectsFoundOpenInARunningCopy()
{
    return foundOpenInARunningCopy.load();
}

void noteProjectFoundOpenInARunningCopy()
{
    ++foundOpenInARunningCopy;
}
