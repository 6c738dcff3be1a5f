#include "PDFDocument.h"

#include <QFileInfo>
#include <QSaveFile>
#include <poppler-qt6.h>

namespace platform {

PDFDocument::PDFDocument(std::unique_ptr<Poppler::Document> document)
    : m_document(std::move(document))
{
}

PDFDocument::~PDFDocument() = default;

std::shared_ptr<PDFDocument> PDFDocument::documentWithPath(const QString& path)
{
    if (!QFileInfo(path).isFile())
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

bool PDFDocument::writeToPath(const QString& path, Error* error) const
{
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        setError(error,
            Error(CocoaErrorDomain, FileWriteUnknownError,
                {{FilePathErrorKey, path}, {LocalizedFailureReasonErrorKey, reason}}));
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    const std::unique_ptr<Poppler::PDFConverter> converter = m_document->pdfConverter();
    converter->setOutputDevice(&file);
    converter->setPDFOptions(Poppler::PDFConverter::WithChanges);
    if (!converter->convert()) {
        file.cancelWriting();
        return fail(QStringLiteral("The PDF document could not be converted."));
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace platform
