#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Error.h"

#include <QString>
#include <memory>

namespace Poppler {
class Document;
}

namespace platform {

// A PDF file opened for reading its text and for writing it back with the changes made to it (annotations
// added through an editor). Reading and writing go through poppler.
class PLM_PLATFORM_EXPORT PDFDocument {
public:
    // Nothing when the file is missing, is no PDF or is locked with a password.
    static std::shared_ptr<PDFDocument> documentWithPath(const QString& path);
    ~PDFDocument();
    PDFDocument(const PDFDocument&) = delete;
    PDFDocument& operator=(const PDFDocument&) = delete;

    int pageCount() const;
    // The text of the whole document, one line break after each page's text.
    QString string() const;
    // Writes the document with its changes to the path: to a temporary file beside it that then replaces
    // the file, so a failure leaves what was there.
    bool writeToPath(const QString& path, Error* error = nullptr) const;
    Poppler::Document& popplerDocument() const { return *m_document; }

private:
    explicit PDFDocument(std::unique_ptr<Poppler::Document> document);
    std::unique_ptr<Poppler::Document> m_document;
};

} // namespace platform
