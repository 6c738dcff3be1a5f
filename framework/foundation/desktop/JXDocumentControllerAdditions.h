#pragma once

#include "framework/AppKitExport.h"

#include <memory>

namespace platform {
class Document;
class DocumentController;
} // namespace platform

// The frontmost document, and closing a document to open it again from its file.
namespace JXDocumentControllerAdditions {

// The controller's current document (that of the active window); else the first open document in the
// order its windows were last active; nullptr when no document is open.
JX_EXPORT std::shared_ptr<platform::Document> frontmostDocument(const platform::DocumentController& controller);
// Closes the document and opens its file again. When the file does not open, the controller presents the
// error, or without one the alert "Project could not be opened." names the program and the path.
JX_EXPORT void closeAndReloadDocument(
    platform::DocumentController& controller, const std::shared_ptr<platform::Document>& document);

} // namespace JXDocumentControllerAdditions
