/*
 * Wraps an engine document to read text, search and save PDFs. Opening goes through
 * documentWithPath, which hands out an object only once the engine has produced a document.
 * Reading and searching then fetch pages one at a time by zero-based index, and saving serializes
 * the whole document before writing.
 */
#include "PDFDocument.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/StringSearch.h"

#include <QFileInfo>

namespace platform {

PDFDocument::PDFDocument(std::unique_ptr<PDFEngineDocument> document)
    : m_document(std::move(document))
{
}

PDFDocument::~PDFDocument() = default;

std::shared_ptr<PDFDocument> PDFDocument::documentWithPath(const QString& path)
{
    if (!isReadableRegularFile(path))
        return nullptr;
    std::unique_ptr<PDFEngineDocument> document = PDFEngine::documentWithPath(path);
    // The other methods dereference m_document unchecked, so a null engine document must not get
    // past here.
    if (!document)
        return nullptr;
    return std::shared_ptr<PDFDocument>(new PDFDocument(std::move(document)));
}

int PDFDocument::pageCount() const
{
    return m_document->pageCount();
}

QString PDFDocument::string() const
{
    QString text;
    for (int index = 0; index < m_document->pageCount(); ++index) {
        // A page that fails to load adds nothing, not even its newline, so counting newlines does
        // not give page numbers.
        if (const std::unique_ptr<PDFEnginePage> page = m_document->page(index))
            text += page->text(QRectF()) + u'\n';
    }
    return text;
}

QList<PDFSelection> PDFDocument::findString(const QString& string, unsigned options) const
{
    QList<PDFSelection> found;
    if (string.isEmpty())
        return found;
    // The options are bit flags; bits other than these two have no effect here.
    const bool ignoreCase = options & CaseInsensitiveSearch;
    const bool ignoreDiacritics = options & DiacriticInsensitiveSearch;
    for (int index = 0; index < m_document->pageCount(); ++index) {
        const std::unique_ptr<PDFEnginePage> page = m_document->page(index);
        // Skipping keeps the numbering: if page 1 of 0 to 2 fails, hits on the last page still
        // carry index 2.
        if (!page)
            continue;
        // One rectangle per occurrence on the page.
        for (const QRectF& rect : page->search(string, ignoreCase, ignoreDiacritics))
            found.append(PDFSelection {index, {rect}, QColor()});
    }
    return found;
}

bool PDFDocument::writeToPath(const QString& path, Error* error) const
{
    // Converted in memory first, so a failure here returns before the file at the path is touched.
    const std::optional<QByteArray> converted = m_document->dataWithChanges();
    if (!converted) {
        setError(error,
            Error(CocoaErrorDomain, FileWriteUnknownError,
                {{FilePathErrorKey, path},
                    {LocalizedFailureReasonErrorKey, QStringLiteral("The PDF document could not be converted.")}}));
        return false;
    }
    return writeDataToFileAtomically(*converted, path, error);
}

} // namespace platform
