#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/PDFEngine.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/text/AttributedString.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <memory>

// A picture printed on one page: in the printable area (the paper less the margins), centred, scaled down
// to fit when asked, else at its size.
class PLM_EXPORT PLMImagePrintingView : public platform::PrintableView {
public:
    PLMImagePrintingView(QImage image, QSizeF paperSize, QMarginsF margins, bool scalesToFit);
    QWidget* printedWidget() override { return nullptr; }
    bool knowsPageRange(qint64& first, qint64& count) override;
    QRectF rectForPage(qint64 page) override;
    void drawPageContentInRect(QPainter& painter, QRectF rect) override;
    // Where the picture goes on the paper.
    QRectF imageRect() const;

private:
    QImage m_image;
    QSizeF m_paperSize;
    QMarginsF m_margins;
    bool m_scalesToFit;
};

// A PDF file printed page by page on pages the size of its first page: each page drawn at the printer's
// resolution, turned a quarter when its shape differs from the paper's, scaled to fit.
class PLM_EXPORT PLMPDFPrintingView : public platform::PrintableView {
public:
    explicit PLMPDFPrintingView(std::unique_ptr<platform::PDFEngineDocument> document);
    ~PLMPDFPrintingView() override;
    // Nothing when the file is no readable PDF.
    static std::unique_ptr<PLMPDFPrintingView> viewForPath(const QString& path);
    // The first page's media box size (US Letter for a document without pages).
    QSizeF paperSize() const;
    QWidget* printedWidget() override { return nullptr; }
    bool knowsPageRange(qint64& first, qint64& count) override;
    QRectF rectForPage(qint64 page) override;
    void drawPageContentInRect(QPainter& painter, QRectF rect) override;

private:
    std::unique_ptr<platform::PDFEngineDocument> m_document;
};
