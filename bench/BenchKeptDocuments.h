#pragma once

#include <memory>

class PLMMainDocument;

namespace benchkept {

// A new project document for a benchmark. Benchmarks keep their opened projects for all their runs; whatever is
// still open when the runs are over is closed before the program ends, so its lock file goes with it and the
// next run in the same bench home does not stop at the question about a locked project.
std::shared_ptr<PLMMainDocument> newDocument();

// Closes the documents made by newDocument that are still open, unsaved, and removes their lock files.
void closeOpenDocuments();

} // namespace benchkept
