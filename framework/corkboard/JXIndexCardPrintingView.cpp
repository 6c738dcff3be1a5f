/*
 * Flows a list of attributed texts through fixed-size card containers and draws the cards page by
 * page with cutting guides. One text storage feeds one layout manager, whose delegate is the view:
 * loading texts refills the storage, and the layout that follows calls back to add or remove cards
 * until they match the text. The card count and the container list change together, and the page
 * count and card rectangles follow from them and the usable paper size. Texts must be loaded
 * before pages are asked for.
 */
#include "framework/corkboard/JXIndexCardPrintingView.h"

#include "platform/appkit/PrintOperation.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

// The card's text area: the card less its inset on every side.
const QSizeF cardTextArea(JXIndexCardPrintingView::cardWidth - 2 * JXIndexCardPrintingView::cardInset,
    JXIndexCardPrintingView::cardHeight - 2 * JXIndexCardPrintingView::cardInset);

// The text with every picture larger than a card's text area scaled down (proportions kept) to fit it; the
// caller's attachments are left as they are.
platform::AttributedString withPicturesFittingACard(const platform::AttributedString& text)
{
    platform::MutableAttributedString fitted;
    fitted.setAttributedString(text);
    text.enumerateAttribute(platform::AttachmentAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            const auto attachment = value.value<std::shared_ptr<platform::TextAttachment>>();
            if (!attachment)
                return;
            QSizeF size
                = attachment->bounds().isEmpty() ? QSizeF(attachment->image().size()) : attachment->bounds().size();
            // A picture with no width or height has no proportions to scale by and stays as it is.
            // The others change only when a side exceeds the 340 x 196 area: an 800 x 200 picture
            // becomes 332 x 83, a 300 x 150 one keeps its size.
            if (size.isEmpty() || (size.width() <= cardTextArea.width() && size.height() <= cardTextArea.height()))
                return;
            // A little under the area, so that the line holding the picture fits the card too.
            size.scale(cardTextArea.width() - 8, cardTextArea.height() - 8, Qt::KeepAspectRatio);
            // Attachments are held by shared pointer, so new bounds on the original would show in
            // the caller's text too.
            auto scaled = std::make_shared<platform::TextAttachment>(*attachment);
            scaled->setBounds(QRectF(QPointF(0, 0), size));
            fitted.addAttribute(platform::AttachmentAttributeName, QVariant::fromValue(scaled), range);
        });
    return fitted;
}

} // namespace

JXIndexCardPrintingView::JXIndexCardPrintingView(const platform::PrintInfo& printInfo)
    : m_printInfo(printInfo)
{
    const QSizeF paper = printInfo.paperSize();
    m_usedPaperSize = QSizeF(paper.width() - printInfo.leftMargin() - printInfo.rightMargin(),
        paper.height() - printInfo.topMargin() - printInfo.bottomMargin());
    // The usable size is taken before the turn and isn't swapped after it, so the card is still
    // placed on a 360 x 216 page. Paper of 380 x 236 with margins of 10 gets here.
    if (m_usedPaperSize == QSizeF(cardWidth, cardHeight))
        m_printInfo.setOrientation(platform::PaperOrientation::Landscape);
    setUp();
}

JXIndexCardPrintingView::JXIndexCardPrintingView(QSizeF usedPaperSize)
    : m_usedPaperSize(usedPaperSize)
{
    m_printInfo.setPaperSize(usedPaperSize);
    m_printInfo.setLeftMargin(0);
    m_printInfo.setRightMargin(0);
    m_printInfo.setTopMargin(0);
    m_printInfo.setBottomMargin(0);
    setUp();
}

// The layout manager is held by shared pointer and could outlive the view, so it must not keep the
// view as its delegate.
JXIndexCardPrintingView::~JXIndexCardPrintingView()
{
    m_layoutManager->setDelegate(nullptr);
}

// Both constructors end here. Storage, layout manager and delegate are joined before the first
// card is added, and from then on the card count stays at 1 or more.
void JXIndexCardPrintingView::setUp()
{
    m_drawsCuttingGuides = true;
    m_textStorage = std::make_shared<platform::TextStorage>();
    m_layoutManager = std::make_shared<platform::LayoutManager>();
    m_layoutManager->setBackgroundLayoutEnabled(false);
    // Cards are added and removed as one container after another is reported complete, so layout
    // has to run in order from the start of the text.
    m_layoutManager->setAllowsNonContiguousLayout(false);
    m_textStorage->addLayoutManager(m_layoutManager);
    m_layoutManager->setDelegate(this);
    addIndexCard();
}

// --- Page geometry

qsizetype JXIndexCardPrintingView::indexCardsAcrossPerPage() const
{
    // The quotient is cut to whole cards: a width of 576 holds one, 720 holds two. The floor of 1
    // matters because the page and card computations divide by this count.
    return std::max<qsizetype>(1, qsizetype(m_usedPaperSize.width() / cardWidth));
}

qsizetype JXIndexCardPrintingView::indexCardsDownPerPage() const
{
    return std::max<qsizetype>(1, qsizetype(m_usedPaperSize.height() / cardHeight));
}

double JXIndexCardPrintingView::xMargin() const
{
    return (m_usedPaperSize.width() - double(indexCardsAcrossPerPage()) * cardWidth) / 2.0;
}

double JXIndexCardPrintingView::yMargin() const
{
    return (m_usedPaperSize.height() - double(indexCardsDownPerPage()) * cardHeight) / 2.0;
}

qsizetype JXIndexCardPrintingView::numberOfPages() const
{
    // Rounds up, so that a partly filled last page counts: 4 cards at 3 a page give (4 + 2) / 3 =
    // 2.
    const qsizetype perPage = indexCardsPerPage();
    return (std::max<qsizetype>(m_numberOfIndexCards, 1) + perPage - 1) / perPage;
}

// The row is counted from the top of the view, not of the page, so row * cardHeight already covers
// the cards of earlier pages; what is added is two vertical margins for each earlier page and one
// for this page. With one card across, three down and a margin of 54 on 576 x 756 paper, card 4
// gets 4 * 216 + 3 * 54 = 1026, which is 756 + 54 + 216.
QRectF JXIndexCardPrintingView::rectForCardAtIndex(qsizetype index) const
{
    const qsizetype across = indexCardsAcrossPerPage();
    const qsizetype page = index / indexCardsPerPage();
    const qsizetype column = index % across;
    const qsizetype row = index / across;
    return QRectF(double(column) * cardWidth + xMargin(), double(row) * cardHeight + double(2 * page + 1) * yMargin(),
        cardWidth, cardHeight);
}

bool JXIndexCardPrintingView::knowsPageRange(qint64& first, qint64& count)
{
    first = 1;
    count = numberOfPages();
    return true;
}

// Pages count from 1 here, as knowsPageRange reports them, so page 2 on paper 756 high starts at y
// 756.
QRectF JXIndexCardPrintingView::rectForPage(qint64 page)
{
    return QRectF(QPointF(0, m_usedPaperSize.height() * double(page - 1)), m_usedPaperSize);
}

// --- Cards and their text

void JXIndexCardPrintingView::setUpForPrintingWithIndexCardTexts(const QList<platform::AttributedString>& texts)
{
    m_indexCardTexts = texts;
    fillIndexCardsWithContent();
    // Lays out the whole text now. The callbacks of this pass bring the cards into line with the
    // text, so the search for blank cards has to come after it.
    m_layoutManager->ensureLayoutForCharacterRange(platform::Range(0, m_textStorage->length()));
    removeEmptyCards();
}

void JXIndexCardPrintingView::fillIndexCardsWithContent()
{
    // A line break and a page break between texts: each text starts a card of its own.
    const platform::AttributedString separator(QStringLiteral("\n\f"));
    m_textStorage->beginEditing();
    m_textStorage->deleteCharacters(platform::Range(0, m_textStorage->length()));
    for (const platform::AttributedString& text : m_indexCardTexts) {
        if (text.length() == 0)
            continue;
        // Testing the storage rather than the list position keeps skipped texts from leaving a
        // separator: A, an empty text and B are joined by just one.
        if (m_textStorage->length() > 0)
            m_textStorage->append(separator);
        m_textStorage->append(withPicturesFittingACard(text));
    }
    m_textStorage->endEditing();
}

void JXIndexCardPrintingView::addIndexCard()
{
    ++m_numberOfIndexCards;
    auto container = std::make_shared<platform::TextContainer>(cardTextArea);
    m_layoutManager->addTextContainer(container);
}

void JXIndexCardPrintingView::removeIndexCard()
{
    if (m_numberOfIndexCards <= 1)
        return;
    --m_numberOfIndexCards;
    m_layoutManager->removeTextContainerAtIndex(int(m_layoutManager->textContainers().size()) - 1);
}

// Runs while the layout manager lays text out and fits the number of cards to it. With three cards
// and a text that ends on the first, the last two go; when the last card is full and text remains,
// one more is added for it to flow into.
void JXIndexCardPrintingView::didCompleteLayoutForTextContainer(
    platform::LayoutManager& layoutManager, platform::TextContainer* textContainer, bool atEnd)
{
    // Changing the containers below may make the layout manager report again; the flag keeps such
    // a nested call from altering the list under the loop.
    if (m_adjustingCards)
        return;
    m_adjustingCards = true;
    const auto& containers = layoutManager.textContainers();
    if (textContainer && atEnd) {
        // The text ended here: the cards after this one go.
        while (!layoutManager.textContainers().empty() && layoutManager.textContainers().back().get() != textContainer
            && m_numberOfIndexCards > 1)
            removeIndexCard();
    } else if (!textContainer || (!containers.empty() && textContainer == containers.back().get())) {
        // Out of cards while text goes on: one more. Layout always puts a line on an empty card (a line
        // taller than the card too), so every card takes some text and the cards end with it; the bound
        // only guards against a flow that stopped doing so.
        if (m_numberOfIndexCards <= m_textStorage->length())
            addIndexCard();
    }
    m_adjustingCards = false;
}

void JXIndexCardPrintingView::removeEmptyCards()
{
    // A card holding nothing but the page break before the next text (the text before it filled its cards
    // exactly) would print blank: the break goes, the next text starts there.
    QList<qsizetype> breaks;
    const QString string = m_textStorage->string();
    for (const auto& container : m_layoutManager->textContainers()) {
        const platform::Range glyphs = m_layoutManager->glyphRangeForTextContainer(*container);
        const platform::Range characters = m_layoutManager->characterRangeForGlyphRange(glyphs);
        if (characters.length == 1 && string.at(characters.location) == QChar(u'\f'))
            breaks.append(characters.location);
    }
    if (breaks.isEmpty())
        return;
    m_textStorage->beginEditing();
    // Deleting from the back keeps the remaining positions valid: with breaks at 50 and 120,
    // removing 50 first would move the other to 119.
    for (auto it = breaks.crbegin(); it != breaks.crend(); ++it)
        m_textStorage->deleteCharacters(platform::Range(*it, 1));
    m_textStorage->endEditing();
    m_layoutManager->ensureLayoutForCharacterRange(platform::Range(0, m_textStorage->length()));
}

// --- Drawing

void JXIndexCardPrintingView::drawPageContentInRect(QPainter& painter, QRectF rect)
{
    const auto& containers = m_layoutManager->textContainers();
    for (qsizetype i = 0; i < qsizetype(containers.size()); ++i) {
        const QRectF card = rectForCardAtIndex(i);
        if (!card.intersects(rect))
            continue;
        const QRectF area = card.adjusted(cardInset, cardInset, -cardInset, -cardInset);
        painter.save();
        // A line taller than the card is cut at its edge.
        painter.setClipRect(area, Qt::IntersectClip);
        m_layoutManager->drawTextContainer(
            painter, *containers[size_t(i)], QRectF(QPointF(0, 0), area.size()), area.topLeft());
        painter.restore();
    }
    // The guides come after the cards and so lie over them. On paper of exactly one card, the
    // paper's own edges are the cuts.
    if (m_drawsCuttingGuides && m_usedPaperSize != QSizeF(cardWidth, cardHeight))
        drawCuttingGuides(painter, rect);
}

void JXIndexCardPrintingView::drawCuttingGuides(QPainter& painter, QRectF rect) const
{
    const QColor tickColor = QColor::fromRgbF(0.3f, 0.3f, 0.3f, 1.0f);
    const QColor guideColor = QColor::fromRgbF(0.65f, 0.65f, 0.65f, 1.0f);
    QPen tick(tickColor);
    tick.setWidthF(1.0);
    QPen guide(guideColor);
    guide.setWidthF(1.0);
    guide.setDashPattern({3, 2});
    guide.setDashOffset(0);
    const qsizetype across = indexCardsAcrossPerPage();
    const qsizetype down = indexCardsDownPerPage();
    const double blockWidth = double(across) * cardWidth;
    const double blockHeight = double(down) * cardHeight;
    painter.save();
    for (qsizetype p = 0; p < numberOfPages(); ++p) {
        const double xm = xMargin();
        const double ym = yMargin() + double(p) * m_usedPaperSize.height();
        if (!QRectF(0, double(p) * m_usedPaperSize.height(), m_usedPaperSize.width(), m_usedPaperSize.height())
                 .intersects(rect))
            continue;
        for (qsizetype k = 0; k <= across; ++k) {
            const double x = k == 0 ? std::round(xm) + 0.5 : std::round(xm) + cardWidth * double(k) - 0.5;
            painter.setPen(tick);
            painter.drawLine(QPointF(x, std::round(ym - 18)), QPointF(x, std::round(ym - 3)));
            painter.setPen(guide);
            painter.drawLine(QPointF(x, ym), QPointF(x, ym + blockHeight));
            painter.setPen(tick);
            painter.drawLine(
                QPointF(x, std::round(ym + blockHeight) + 3), QPointF(x, std::round(ym + blockHeight) + 18));
        }
        for (qsizetype j = 0; j <= down; ++j) {
            const double y = j == 0 ? std::round(ym) + 0.5 : std::round(ym) + cardHeight * double(j) - 0.5;
            painter.setPen(tick);
            painter.drawLine(QPointF(std::round(xm - 18), y), QPointF(std::round(xm - 3), y));
            painter.setPen(guide);
            painter.drawLine(QPointF(xm, y), QPointF(xm + blockWidth, y));
            painter.setPen(tick);
            painter.drawLine(QPointF(std::round(xm + blockWidth) + 3, y), QPointF(std::round(xm + blockWidth) + 18, y));
        }
    }
    painter.restore();
}
