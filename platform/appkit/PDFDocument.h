#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/PDFEngine.h"
#include "platform/foundation/Error.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>

namespace platform {

// One found stretch of a PDF's text: its page and its rectangles there (in points, from the page's top
// left), with the colour it is highlighted in when shown.
struct PDFSelection {
    int pageIndex = -1;
    QList<QRectF> bounds;
    QColor color;
    bool operator==(const PDFSelection& other) const = default;
};

// A PDF file opened for reading its text and for writing it back with the changes made to it (annotations
// added through an editor). Reading and writing go through the PDF engine (PDFEngine.h).
class PLM_PLATFORM_EXPORT PDFDocument {
public:
    // Nothing when the file is missing, is no PDF or is locked with a password (or the PDF engine cannot be
    // loaded).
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
    // Every occurrence of the string, page by page, found at once (case- and diacritic-insensitive as the
    // string search options say, see StringSearch.h); nothing for an empty string.
    QList<PDFSelection> findString(const QString& string, unsigned options) const;
    // Finds run to their end before they answer: there is never one to cancel.
    bool isFinding() const { return false; }
    void cancelFindString() { }
    // Its pages, outline and render hints, for the PDF view.
    PDFEngineDocument& engineDocument() const { return *m_document; }

private:
    explicit PDFDocument(std::unique_ptr<PDFEngineDocument> document);
    std::unique_ptr<PDFEngineDocument> m_document;
};

} // namespace platform
