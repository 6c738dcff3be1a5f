#pragma once

#include <QString>

#include <memory>

class PLMMainDocument;

namespace benchkept {

// A new project document for a benchmark. Benchmarks keep their opened projects for all their runs; whatever is
// still open when the runs are over is closed before the program ends, so its lock file goes with it and the
// next run in the same bench home does not stop at the question about a locked project.
std::shared_ptr<PLMMainDocument> newDocument();

// A new project document (as newDocument) read from the package at path, its window controllers made; the program
// stops when the package does not open.
std::shared_ptr<PLMMainDocument> openDocument(const QString& path);

// Closes the document as it is, unsaved, once its pending saves are on disk, and removes its lock file: a
// benchmark that drops a project before the program ends closes it so.
void closeDocument(PLMMainDocument& document);

// Closes the documents made by newDocument that are still open, unsaved, and removes their lock files.
void closeOpenDocuments();

} // namespace benchkept
