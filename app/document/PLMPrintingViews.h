#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/text/AttributedString.h"

#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <memory>

namespace Poppler {
class Document;
}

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
    explicit PLMPDFPrintingView(std::unique_ptr<Poppler::Document> document);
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
    std::unique_ptr<Poppler::Document> m_document;
};

// The index cards of a corkboard on paper: 5 by 3 inch cards in a grid centred on each page, each card's
// text inside it, with dashed cutting guides along the card edges when asked.
class PLM_EXPORT PLMIndexCardPrintingView : public platform::PrintableView {
public:
    PLMIndexCardPrintingView(QList<platform::AttributedString> cardTexts, QSizeF paperSize, bool drawsCuttingGuides);
    static constexpr double cardWidth = 360;
    static constexpr double cardHeight = 216;
    static constexpr double cardInset = 12;
    qint64 cardsPerPage() const;
    // The rectangle of card n (0-based) on its page.
    QRectF cardRectOnPage(qint64 index) const;
    QWidget* printedWidget() override { return nullptr; }
    bool knowsPageRange(qint64& first, qint64& count) override;
    QRectF rectForPage(qint64 page) override;
    void drawPageContentInRect(QPainter& painter, QRectF rect) override;

private:
    QList<platform::AttributedString> m_cardTexts;
    QSizeF m_paperSize;
    bool m_drawsCuttingGuides;
};
