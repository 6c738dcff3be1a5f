#pragma once

#include <QtGlobal>

#include <functional>

// Calls work(index) for each index below count, on the calling thread and up to three more: enough to keep
// a few deflate streams going at once without crowding what else the program runs.
void JXForEachIndexInParallel(qsizetype count, const std::function<void(qsizetype)>& work);
