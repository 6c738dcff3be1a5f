#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/text/AttributedString.h"
#include "platform/text/LayoutManager.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <memory>

namespace platform {
class TextStorage;
class TextContainer;
} // namespace platform

// A corkboard's cards on paper: 5 x 3 inch cards (360 x 216 points) in a block centred on each page, with
// dashed cutting guides and ticks in the margin. All card texts lie in one text storage laid out into one
// container per card; a text too long for its card goes on to the next card, and every text starts on a
// card of its own. A picture larger than a card's text area is scaled down to fit it, and a line taller than
// the area is cut at the card's edge: the texts after it still print.
class JX_EXPORT JXIndexCardPrintingView : public platform::PrintableView, private platform::LayoutManagerDelegate {
public:
    static constexpr double cardWidth = 360;
    static constexpr double cardHeight = 216;
    static constexpr double cardInset = 10;

    // The printable size of the print info's paper (its margins taken off); paper of exactly one card turns
    // the print info to landscape.
    explicit JXIndexCardPrintingView(const platform::PrintInfo& printInfo);
    explicit JXIndexCardPrintingView(QSizeF usedPaperSize);
    ~JXIndexCardPrintingView() override;
    JXIndexCardPrintingView(const JXIndexCardPrintingView&) = delete;
    JXIndexCardPrintingView& operator=(const JXIndexCardPrintingView&) = delete;

    // Lays the texts out (empty texts get no card).
    void setUpForPrintingWithIndexCardTexts(const QList<platform::AttributedString>& texts);

    const platform::PrintInfo& printInfo() const { return m_printInfo; }
    QSizeF usedPaperSize() const { return m_usedPaperSize; }
    bool drawsCuttingGuides() const { return m_drawsCuttingGuides; }
    void setDrawsCuttingGuides(bool draws) { m_drawsCuttingGuides = draws; }
    const QList<platform::AttributedString>& indexCardTexts() const { return m_indexCardTexts; }
    platform::TextStorage& textStorage() const { return *m_textStorage; }
    platform::LayoutManager& layoutManager() const { return *m_layoutManager; }
    // Always at least 1.
    qsizetype numberOfIndexCards() const { return m_numberOfIndexCards; }
    qsizetype indexCardsAcrossPerPage() const;
    qsizetype indexCardsDownPerPage() const;
    qsizetype indexCardsPerPage() const { return indexCardsAcrossPerPage() * indexCardsDownPerPage(); }
    double xMargin() const;
    double yMargin() const;
    qsizetype numberOfPages() const;
    // In the view, whose pages lie one under the other.
    QRectF rectForCardAtIndex(qsizetype index) const;
    QSizeF frameSize() const
    {
        return QSizeF(m_usedPaperSize.width(), double(numberOfPages()) * m_usedPaperSize.height());
    }

    QWidget* printedWidget() override { return nullptr; }
    bool knowsPageRange(qint64& first, qint64& count) override;
    QRectF rectForPage(qint64 page) override;
    void drawPageContentInRect(QPainter& painter, QRectF rect) override;

private:
    void setUp();
    void fillIndexCardsWithContent();
    void addIndexCard();
    void removeIndexCard();
    void removeEmptyCards();
    void didCompleteLayoutForTextContainer(
        platform::LayoutManager& layoutManager, platform::TextContainer* textContainer, bool atEnd) override;
    void drawCuttingGuides(QPainter& painter, QRectF rect) const;

    platform::PrintInfo m_printInfo;
    QSizeF m_usedPaperSize;
    bool m_drawsCuttingGuides = true;
    QList<platform::AttributedString> m_indexCardTexts;
    std::shared_ptr<platform::TextStorage> m_textStorage;
    std::shared_ptr<platform::LayoutManager> m_layoutManager;
    qsizetype m_numberOfIndexCards = 0;
    bool m_adjustingCards = false;
};
