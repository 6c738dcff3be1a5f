// Where the placed page footnotes print: the marker in the body and the label opening the footnote in its
// footnotes view, so that a finished PDF can link the one to the other.

#include "JXPageLayoutView.h"

#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QHash>
#include <QSet>

#include <utility>

using platform::Range;
using platform::TextView;

namespace pagelayoutfootnotelinks {

// The label is the number the footnote text opens with, up to the space after it.
Range labelRangeAt(const QString& chain, qsizetype start)
{
    constexpr qsizetype LongestLabel = 16;
    qsizetype end = start;
    while (end < chain.size() && end - start < LongestLabel && !chain.at(end).isSpace()
        && chain.at(end) != QChar(0x2029) && chain.at(end) != QChar(0x2028))
        ++end;
    return Range(start, std::max<qsizetype>(1, end - start));
}

// The glyphs' enclosing rectangles in their container, in the container's own coordinates.
QList<QRectF> containerRects(platform::LayoutManager& layout, platform::TextContainer& container, Range characters)
{
    QList<QRectF> rects;
    layout.enumerateEnclosingRectsForGlyphRange(
        layout.glyphRangeForCharacterRange(characters), Range(Range::NotFound, 0), container, [&](QRectF rect, bool&) {
            if (!rect.isEmpty())
                rects << rect;
        });
    return rects;
}

} // namespace pagelayoutfootnotelinks
using namespace pagelayoutfootnotelinks;

QList<JXPageLayoutView::PrintedFootnote> JXPageLayoutView::printedFootnotes()
{
    QList<PrintedFootnote> printed;
    platform::TextStorage* body = textStorage();
    if (!body || m_footnoteRecords.empty())
        return printed;
    if (quint64(m_printingPageFrames.size()) != m_realPageCount)
        updatePrintingPageFrames();
    // A long book has a footnotes view on most pages and several footnotes in each: the views are looked up
    // in a set, and the page that holds a view is found once for where the view is.
    const QList<TextView*> placedViews = footnotesViews();
    const QSet<const TextView*> placed(placedViews.cbegin(), placedViews.cend());
    QHash<const TextView*, std::pair<QPointF, qsizetype>> pageIndexOfView;
    qsizetype lastPageIndex = 0;
    for (const FootnoteRecord& record : m_footnoteRecords) {
        if (!record.chain || record.chain->layoutManagers().empty() || record.textStart >= record.chain->length()
            || record.markerRange.location + record.markerRange.length > body->length())
            continue;
        PrintedFootnote footnote;
        footnote.markerRange = record.markerRange;
        platform::TextContainer* markerContainer = m_layoutManager->textContainerForGlyphAtIndex(
            m_layoutManager->glyphIndexForCharacterAtIndex(record.markerRange.location));
        if (!markerContainer)
            continue;
        footnote.markerPage = printedPageNumberForTextContainer(markerContainer);
        for (const QRectF& rect : containerRects(*m_layoutManager, *markerContainer, record.markerRange))
            footnote.markerRects << rectOnPageForRect_inTextContainer_flipped_isPrinting(
                rect, *markerContainer, true, true);

        platform::LayoutManager& chainLayout = *record.chain->layoutManagers().front();
        footnote.labelStorage = record.chain;
        footnote.labelRange = labelRangeAt(record.chain->string(), record.textStart);
        chainLayout.ensureLayoutForCharacterRange(footnote.labelRange);
        platform::TextContainer* labelContainer
            = chainLayout.textContainerForGlyphAtIndex(chainLayout.glyphIndexForCharacterAtIndex(record.textStart));
        TextView* view = labelContainer ? labelContainer->textView() : nullptr;
        if (!view || !placed.contains(view))
            continue;
        // A footnotes view sits on the page whose frame holds it (pages of footnotes only have no text view).
        const QRectF viewFrame = frameOfTextView(view);
        const QPointF center = viewFrame.center();
        qsizetype realIndex = -1;
        const auto known = pageIndexOfView.constFind(view);
        if (known != pageIndexOfView.cend() && known->first.x() == center.x() && known->first.y() == center.y()) {
            realIndex = known->second;
        } else {
            // The pages do not overlap, and the footnotes come in page order: the search starts at the page
            // found last (from the first page it went through every page before the view's, note after note).
            const qsizetype count = m_printingPageFrames.size();
            for (qsizetype k = 0; k < count && realIndex < 0; ++k) {
                const qsizetype i = (lastPageIndex + k) % count;
                if (m_printingPageFrames.at(i).contains(center))
                    realIndex = i;
            }
            if (realIndex >= 0)
                lastPageIndex = realIndex;
            pageIndexOfView.insert(view, {center, realIndex});
        }
        const auto printedIndex = m_realToPrintedIndex.constFind(realIndex);
        if (realIndex < 0 || printedIndex == m_realToPrintedIndex.cend() || footnote.markerPage == NotFound)
            continue;
        footnote.labelPage = *printedIndex + 1;
        const QRectF page = m_printingPageFrames.at(realIndex);
        for (QRectF rect : containerRects(chainLayout, *labelContainer, footnote.labelRange)) {
            rect.translate(viewFrame.topLeft() - page.topLeft() + view->textContainerOrigin());
            rect.moveTop(page.height() - (rect.y() + rect.height()));
            footnote.labelRects << rect;
        }
        if (!footnote.markerRects.isEmpty() && !footnote.labelRects.isEmpty())
            printed << footnote;
    }
    return printed;
}
