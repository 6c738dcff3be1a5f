#include "PDFDocument.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/StringSearch.h"

#include <QBuffer>
#include <QFileInfo>
#include <poppler-qt6.h>

namespace platform {

PDFDocument::PDFDocument(std::unique_ptr<Poppler::Document> document)
    : m_document(std::move(document))
{
}

PDFDocument::~PDFDocument() = default;

std::shared_ptr<PDFDocument> PDFDocument::documentWithPath(const QString& path)
{
    if (!isReadableRegularFile(path))
        return nullptr;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document || document->isLocked())
        return nullptr;
    return std::shared_ptr<PDFDocument>(new PDFDocument(std::move(document)));
}

int PDFDocument::pageCount() const
{
    return m_document->numPages();
}

QString PDFDocument::string() const
{
    QString text;
    for (int index = 0; index < m_document->numPages(); ++index) {
        if (const std::unique_ptr<Poppler::Page> page = m_document->page(index))
            text += page->text(QRectF()) + u'\n';
    }
    return text;
}

QList<PDFSelection> PDFDocument::findString(const QString& string, unsigned options) const
{
    QList<PDFSelection> found;
    if (string.isEmpty())
        return found;
    Poppler::Page::SearchFlags flags;
    if (options & CaseInsensitiveSearch)
        flags |= Poppler::Page::IgnoreCase;
    if (options & DiacriticInsensitiveSearch)
        flags |= Poppler::Page::IgnoreDiacritics;
    for (int index = 0; index < m_document->numPages(); ++index) {
        const std::unique_ptr<Poppler::Page> page = m_document->page(index);
        if (!page)
            continue;
        // One rectangle per occurrence on the page.
        for (const QRectF& rect : page->search(string, flags))
            found.append(PDFSelection {index, {rect}, QColor()});
    }
    return found;
}

bool PDFDocument::writeToPath(const QString& path, Error* error) const
{
    QBuffer converted;
    converted.open(QIODevice::WriteOnly);
    const std::unique_ptr<Poppler::PDFConverter> converter = m_document->pdfConverter();
    converter->setOutputDevice(&converted);
    converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
    if (!converter->convert()) {
        setError(error,
            Error(CocoaErrorDomain, FileWriteUnknownError,
                {{FilePathErrorKey, path},
                    {LocalizedFailureReasonErrorKey, QStringLiteral("The PDF document could not be converted.")}}));
        return false;
    }
    return writeDataToFileAtomically(converted.data(), path, error);
}

} // namespace platform
