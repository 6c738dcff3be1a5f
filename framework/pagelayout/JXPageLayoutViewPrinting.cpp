// The printing side of the page layout view: the printed-page map, loading a text for printing, the pages the
// print operation asks for, headers and footers with their page placeholders, and printer's crop marks.

#include "JXPDFPartJoining.h"
#include "JXPageLayoutView.h"
#include "JXPageLayoutViewPrintingDelegate.h"
#include "JXPrintedTextLine.h"

#include "framework/foundation/JXStringRomanNumerals.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

using platform::AttributedString;
using platform::Range;
using platform::TextView;

namespace pagelayoutprinting {

// Halves away from zero, as the header and footer positions are rounded.
double roundedPoint(double value)
{
    return std::round(value);
}

// The font at the first character stands for the whole text. An empty text, or one with no usable
// font there, gets Helvetica at 12 points, so measuring and drawing always agree on a font.
QFont fontOfText(const AttributedString& text)
{
    if (text.length() > 0) {
        const QVariant font = text.attribute(platform::FontAttributeName, 0);
        if (font.canConvert<QFont>())
            return font.value<QFont>();
    }
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    return font;
}

// Alignment comes from the paragraph style at index 0, with the base writing direction handed over
// beside it. Without a style the text goes to the left.
Qt::Alignment alignmentOfText(const AttributedString& text)
{
    if (text.length() > 0) {
        const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, 0);
        if (style.canConvert<platform::ParagraphStyle>()) {
            const platform::ParagraphStyle paragraphStyle = style.value<platform::ParagraphStyle>();
            return platform::qtAlignment(paragraphStyle.alignment(), paragraphStyle.baseWritingDirection());
        }
    }
    return Qt::AlignLeft;
}

// The height is that of one line in the first character's font, rounded up: 13.2 gives 14. The
// characters themselves are not measured.
double textHeight(const AttributedString& text)
{
    QFontMetricsF metrics(fontOfText(text));
    return std::ceil(metrics.height());
}

// The text must not be empty, since the colour is read at index 0 without a length check;
// drawPageBorderWithSize tests the length before each call.
void drawText(QPainter& painter, const AttributedString& text, QRectF rect)
{
    painter.save();
    painter.setFont(fontOfText(text));
    const QVariant color = text.attribute(platform::ForegroundColorAttributeName, 0);
    // A missing, unconvertible or invalid colour falls back to black.
    painter.setPen(color.canConvert<QColor>() && color.value<QColor>().isValid() ? color.value<QColor>() : Qt::black);
    JXPrintedTextLine::draw(painter, text.string(), alignmentOfText(text), rect);
    painter.restore();
}

void strokeDivider(QPainter& painter, QPointF from, QPointF to)
{
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(0.5);
    // Flat caps end the line exactly at its two points, so a divider does not stick out past the
    // text width.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(from, to);
    painter.restore();
}

// Clips one rectangle to another side by side (a rectangle that would start before the bound starts at it,
// shortened by as much; one that would end after it ends there).
QRectF clippedTo(QRectF rect, QRectF bounds)
{
    // The width is cut before the move, because the move makes both x values equal and the
    // difference zero. A rectangle from -10 to 90 against a bound at 0 becomes 90 wide and starts
    // at 0, so its right edge stays at 90.
    if (rect.x() < bounds.x()) {
        rect.setWidth(rect.width() - (bounds.x() - rect.x()));
        rect.moveLeft(bounds.x());
    }
    if (rect.y() < bounds.y()) {
        rect.setHeight(rect.height() - (bounds.y() - rect.y()));
        rect.moveTop(bounds.y());
    }
    // The far edges come after the near ones, as right() and bottom() follow from the corner and
    // size just corrected.
    if (rect.right() > bounds.right())
        rect.setWidth(bounds.right() - rect.x());
    if (rect.bottom() > bounds.bottom())
        rect.setHeight(bounds.bottom() - rect.y());
    return rect;
}

} // namespace pagelayoutprinting

// --- The printed-page map

void JXPageLayoutView::updatePrintedPagesAndViewsMap()
{
    // Both starts begin as the real page numbers and are replaced only when the loop reaches that
    // page. A start that no printed page matches keeps its value, so a back matter start of
    // NotFound stays NotFound.
    m_firstPrintedPageForRegular = m_firstRealPageForRegular;
    m_firstPrintedPageForBackMatter = m_firstRealPageForBackMatter;
    QList<PrintedPage> pages;
    QHash<qint64, qint64> realToPrinted;
    const qint64 realCount = qint64(m_realPageCount);
    for (qint64 i = 0; i < realCount; ++i) {
        // An ignored page gets no entry at all, and it is skipped before the recto and verso test
        // so that it cannot shift the parity of the pages after it.
        if (m_ignoredPages.contains(i))
            continue;
        const qint64 count = pages.size();
        // The next page would print as number count + 1, so an odd count puts it on a verso. With
        // three pages listed, a recto page would be number 4: a blank takes 4 and the page becomes
        // 5. Verso pages work the other way round.
        if ((m_rectoPages.contains(i) && count % 2 == 1) || (m_versoPages.contains(i) && count % 2 == 0))
            pages.append({NotFound, true});
        // This runs after a parity blank may have been added, so the number is that of the page
        // itself and not of the blank before it. Real page numbers count from 1, while i and the
        // index sets count from 0.
        if (i + 1 == m_firstRealPageForRegular)
            m_firstPrintedPageForRegular = pages.size() + 1;
        if (i + 1 == m_firstRealPageForBackMatter)
            m_firstPrintedPageForBackMatter = pages.size() + 1;
        // A page printed empty keeps its real index but is left out of the real-to-printed hash.
        // It still takes a printed number, and the continue also spares it a facing blank.
        if (m_blankPages.contains(i)) {
            pages.append({i, true});
            continue;
        }
        realToPrinted.insert(i, pages.size());
        pages.append({i, false});
        // An odd size means the page just added is a recto, so a blank fills its back. Three plain
        // pages come out as printed pages 1, 3 and 5, with blanks at 2, 4 and 6.
        if (m_printingOptions.insertsBlankFacingPages && pages.size() % 2 == 1)
            pages.append({NotFound, true});
    }
    m_printedPages = pages;
    m_realToPrintedIndex = realToPrinted;
    // Every page against every view: only when someone asks.
    m_viewsForPrintedPageNeedUpdate = true;
}

// Builds the map from printed page number, counted from 1, to the child widgets on that page, and
// keeps it until the page map is next rebuilt. The reference is to the stored member, so a later
// rebuild changes what the caller sees.
const QMap<qint64, QList<QWidget*>>& JXPageLayoutView::viewsForPrintedPageMap() const
{
    if (!m_viewsForPrintedPageNeedUpdate)
        return m_viewsForPrintedPage;
    m_viewsForPrintedPageNeedUpdate = false;
    QMap<qint64, QList<QWidget*>> viewsForPage;
    for (qsizetype j = 0; j < m_printingPageFrames.size(); ++j) {
        // Pages that are ignored or printed empty have no entry in the hash, so their widgets are
        // not listed.
        const auto printed = m_realToPrintedIndex.constFind(j);
        if (printed == m_realToPrintedIndex.cend())
            continue;
        QList<QWidget*> views;
        for (QObject* child : children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            // A widget has to lie wholly inside the page frame; one that crosses an edge belongs
            // to no page here.
            if (widget && m_printingPageFrames.at(j).contains(QRectF(widget->geometry())))
                views.append(widget);
        }
        // Pages without widgets get no key, so a lookup has to allow for a missing page.
        if (!views.isEmpty())
            viewsForPage.insert(*printed + 1, views);
    }
    m_viewsForPrintedPage = viewsForPage;
    return m_viewsForPrintedPage;
}

// Goes from character to glyph to text container and returns the container's place counted from 1.
// An index outside the text, or a container that is not found, answers with the last page: 12 when
// there are 12 containers.
qint64 JXPageLayoutView::realPageNumberForCharacterAtIndex(qsizetype index) const
{
    const platform::TextStorage* storage = textStorage();
    const qint64 pageCount = qint64(m_layoutManager->textContainers().size());
    if (!storage || index < 0 || index >= storage->length())
        return pageCount;
    platform::TextContainer* container
        = m_layoutManager->textContainerForGlyphAtIndex(m_layoutManager->glyphIndexForCharacterAtIndex(index));
    const int containerIndex = m_layoutManager->indexOfTextContainer(container);
    return containerIndex < 0 ? pageCount : containerIndex + 1;
}

// Finds the real page the same way as realPageNumberForCharacterAtIndex, then turns it into a
// printed page number counted from 1. The number to show to a reader goes to displayedNumber,
// which may be null.
qint64 JXPageLayoutView::printedPageNumberForCharacterAtIndex_offsetForFirstPages(
    qsizetype index, qint64* displayedNumber) const
{
    const qint64 printedCount = printedPageCount();
    // In the fallback both results are the plain count of printed pages; the offset for first
    // pages is not taken off.
    auto notFound = [&] {
        if (displayedNumber)
            *displayedNumber = printedCount;
        return printedCount;
    };
    const platform::TextStorage* storage = textStorage();
    if (!storage || index < 0 || index >= storage->length())
        return notFound();
    platform::TextContainer* container
        = m_layoutManager->textContainerForGlyphAtIndex(m_layoutManager->glyphIndexForCharacterAtIndex(index));
    const int realIndex = m_layoutManager->indexOfTextContainer(container);
    if (realIndex < 0)
        return notFound();
    // The map holds every real page printed with its text; only a page printed empty needs the scan (each
    // real page is listed once). A long book asks this for every note and page number.
    qint64 k = NotFound;
    if (const auto printed = m_realToPrintedIndex.constFind(realIndex); printed != m_realToPrintedIndex.cend()) {
        k = *printed;
    } else {
        for (qint64 i = 0; i < printedCount && k == NotFound; ++i)
            if (m_printedPages.at(i).realPageIndex == realIndex)
                k = i;
    }
    if (k == NotFound)
        return notFound();
    // k counts from 0, so adding 2 matches the formula in displayedPageNumberForPrintedPage. With
    // the regular pages starting at printed page 5, k = 6 is printed page 7 and shows as 3.
    if (displayedNumber)
        *displayedNumber = m_printingOptions.countsFirstPages ? k + 1 : k - m_firstPrintedPageForRegular + 2;
    return k + 1;
}

// Unlike the lookup by character, this answers NotFound for a page that is printed empty, because
// it asks only the hash.
qint64 JXPageLayoutView::printedPageNumberForTextContainer(const platform::TextContainer* container) const
{
    const int realIndex = m_layoutManager->indexOfTextContainer(container);
    const auto printed = m_realToPrintedIndex.constFind(realIndex);
    if (realIndex < 0 || printed == m_realToPrintedIndex.cend())
        return NotFound;
    return *printed + 1;
}

// The page number is a real one counted from 1, and a number outside the containers gives
// Range::notFound(). The container's glyph range is converted to characters, as the two need not
// match one to one.
Range JXPageLayoutView::characterRangeForPage(qint64 realPageNumber) const
{
    const auto& containers = m_layoutManager->textContainers();
    if (realPageNumber < 1 || realPageNumber > qint64(containers.size()))
        return Range::notFound();
    const Range glyphs = m_layoutManager->glyphRangeForTextContainer(*containers.at(realPageNumber - 1));
    return m_layoutManager->characterRangeForGlyphRange(glyphs);
}

// With first pages left out of the count, the first regular page shows as 1. If that is printed
// page 5, page 7 gives 3, page 4 gives 0 and earlier pages go negative, so a caller that shows the
// number has to deal with those.
qint64 JXPageLayoutView::displayedPageNumberForPrintedPage(qint64 printedPage) const
{
    return m_printingOptions.countsFirstPages ? printedPage : printedPage - m_firstPrintedPageForRegular + 1;
}

// The indexes are real pages counted from 0. This and the setters after it rebuild the page map at
// once, so printed numbers obtained before the call may no longer hold.
void JXPageLayoutView::setRectoPageIndexesForPrinting(const platform::IndexSet& indexes)
{
    m_rectoPages = indexes;
    updatePrintedPagesAndViewsMap();
}

void JXPageLayoutView::setVersoPageIndexesForPrinting(const platform::IndexSet& indexes)
{
    m_versoPages = indexes;
    updatePrintedPagesAndViewsMap();
}

void JXPageLayoutView::setBlankPageIndexesForPrinting(const platform::IndexSet& indexes)
{
    m_blankPages = indexes;
    updatePrintedPagesAndViewsMap();
}

// Ignored pages vanish from the print and the pages after them move up, whereas blank pages keep
// their place.
void JXPageLayoutView::setIgnoredPagesIndexesForPrinting(const platform::IndexSet& indexes)
{
    m_ignoredPages = indexes;
    updatePrintedPagesAndViewsMap();
}

// The page counts from 1, unlike the index sets. An unchanged value returns early and saves a
// rebuild of the map.
void JXPageLayoutView::setFirstRealPageForRegularHeaderAndFooter(qint64 page)
{
    if (page == m_firstRealPageForRegular)
        return;
    m_firstRealPageForRegular = page;
    updatePrintedPagesAndViewsMap();
}

void JXPageLayoutView::setFirstRealPageForBackMatterHeaderAndFooter(qint64 page)
{
    if (page == m_firstRealPageForBackMatter)
        return;
    m_firstRealPageForBackMatter = page;
    updatePrintedPagesAndViewsMap();
}

// The map has to follow the options because insertsBlankFacingPages changes how many pages are
// printed.
void JXPageLayoutView::setPrintingOptions(const PrintingOptions& options)
{
    m_printingOptions = options;
    updatePrintedPagesAndViewsMap();
}

// --- Loading a text for printing

void JXPageLayoutView::setUpForPrintingWithText_processFootnotes(const AttributedString& text, bool processFootnotes)
{
    // Without a text storage nothing is touched, and the footnotes of the earlier text stay too.
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    // Footnotes of an earlier text go with it.
    clearFootnotesViews();
    m_footnoteDividerRects.clear();
    m_footnoteTextStorages.clear();
    m_indexesOfPagesWithFootnotes = platform::IndexSet();
    // The old text goes first, so the pages are trimmed and the inset changed while the storage is
    // empty; the new text comes in only after that.
    storage->beginEditing();
    storage->setAttributedString(AttributedString());
    storage->endEditing();
    trimAllPages();
    setPageInset(QSizeF(0, 0));
    if (TextView* first = firstTextView())
        first->setDrawsBackground(false);
    // Every page is laid out and then drawn: each paragraph keeps its layout from one pass to the other.
    m_layoutManager->setKeepsAllParagraphLayouts(true);
    storage->beginEditing();
    storage->setAttributedString(text);
    storage->endEditing();
    // The pages share the first one's width: the lines are broken ahead, on all cores (a page of another
    // width breaks its paragraphs again), and placed here batch by batch while the workers break the next.
    m_layoutManager->shapeParagraphsOnWorkerThreads(0, platform::LayoutManager::ShapingAhead::PlacedAlongside);
    // Layout has to be complete before the page frames are taken, since they are read from the
    // text views that exist at that moment. Footnotes follow once frames and page map are in
    // place.
    doAllForegroundLayoutUpdatingPrintPageRects(true);
    if (processFootnotes)
        processFootnotesForPrintingIfNecessary();
}

// With update false the frames and the page map stay as they were, even if layout has added pages.
// knowsPageRange catches this later when the page count no longer matches.
void JXPageLayoutView::doAllForegroundLayoutUpdatingPrintPageRects(bool update)
{
    ensureLayoutForAll();
    if (update)
        updatePrintingPageFrames();
}

void JXPageLayoutView::updatePrintingPageFrames()
{
    // The old frames are copied before the list is cleared, because the frames of footnote-only
    // pages can be recovered only from them.
    const QList<QRectF> previous = m_printingPageFrames;
    m_printingPageFrames.clear();
    for (const TextView* view : textViews())
        m_printingPageFrames.append(pageFrameForTextView(view));
    // Pages of footnotes only, after the text, have no text view: their frames stay.
    if (!m_footnotesViews.isEmpty()) {
        // With 10 text views, 12 earlier frames and 12 real pages, frames 10 and 11 are carried
        // over. The bound on m_realPageCount drops frames of pages that are gone.
        for (qsizetype i = m_printingPageFrames.size(); i < previous.size() && quint64(i) < m_realPageCount; ++i)
            m_printingPageFrames.append(previous.at(i));
    }
    // The map of widgets by page depends on these frames, so it has to be marked stale even when
    // the number of pages is the same.
    updatePrintedPagesAndViewsMap();
}

void JXPageLayoutView::drawPageContentInRect(QPainter& painter, QRectF rect)
{
    drawFootnoteDividersForPrinting(painter, rect);
}

// A text view without child widgets is drawn straight through its drawRect. Other widgets, and
// text views that hold widgets, go to the base class.
void JXPageLayoutView::printChildWidget(QPainter& painter, QWidget& child)
{
    auto* view = qobject_cast<TextView*>(&child);
    const bool bare = view
        && std::none_of(child.children().cbegin(), child.children().cend(),
            [](const QObject* object) { return object->isWidgetType(); });
    if (!bare) {
        platform::PrintableView::printChildWidget(painter, child);
        return;
    }
    // As the view's paint event would draw it: its own rectangle, clipped, at its scale.
    const double scale = view->scaleFactor() > 0 ? view->scaleFactor() : 1.0;
    const QRectF bounds(QPointF(0, 0), QSizeF(child.size()));
    painter.save();
    // The clip is set in widget coordinates, before the scale, while drawRect takes unscaled ones.
    // A view 600 wide at scale 1.5 is therefore asked to draw 400. Intersecting keeps a clip
    // already set on the painter.
    painter.translate(child.pos());
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.scale(scale, scale);
    view->drawRect(painter, QRectF(bounds.topLeft(), bounds.size() / scale));
    painter.restore();
}

// --- The print operation's questions

bool JXPageLayoutView::knowsPageRange(qint64& first, qint64& count)
{
    // Frames are refreshed when their number differs from the real page count, so the count given
    // to the print operation comes from a current map. Blank pages are part of that count.
    if (quint64(m_printingPageFrames.size()) != m_realPageCount)
        updatePrintingPageFrames();
    first = 1;
    count = printedPageCount();
    return true;
}

// Takes a printed page number from 1 and returns the frame of the real page behind it. Blank pages
// and numbers out of range get a rectangle of one by one point, which is not empty.
QRectF JXPageLayoutView::rectForPage(qint64 page)
{
    if (page < 1 || page > printedPageCount())
        return QRectF(0, 0, 1, 1);
    const PrintedPage& entry = m_printedPages.at(page - 1);
    if (entry.isBlank || entry.realPageIndex < 0 || entry.realPageIndex >= m_printingPageFrames.size())
        return QRectF(0, 0, 1, 1);
    return m_printingPageFrames.at(entry.realPageIndex);
}

QPointF JXPageLayoutView::locationOfPrintRect(QRectF)
{
    return QPointF(0, 0);
}

void JXPageLayoutView::beginPageInRect_atPlacement(QPainter& painter, QRectF, QPointF)
{
    // Versos mirror their margins while they draw; the views themselves stay where they are.
    const qint64 page = currentPrintedPageNumber();
    // Printed pages count from 1, so the even ones are versos and the odd ones keep their margins.
    if (!m_printingOptions.usesAlternatingPagesForPrinting || page % 2 != 0)
        return;
    // With a left margin of 72 and a right one of 54 the page moves by -18: text that began at 72
    // begins at 54, and the wider margin ends up on the right. In orientation 1 the top and bottom
    // margins trade places instead.
    if (m_layoutOrientation == 1)
        painter.translate(0, bottomMargin() - topMargin());
    else
        painter.translate(rightMargin() - leftMargin(), 0);
}

// Answers 0 when no print operation is running. headerOrFooterForPrintedPage rejects 0, so
// pageHeader and pageFooter are then empty.
qint64 JXPageLayoutView::currentPrintedPageNumber() const
{
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    return operation ? operation->currentPage() : 0;
}

bool JXPageLayoutView::writePDFToFile(const QString& path, QString* errorMessage, platform::PDFPartSettings parts)
{
    // A copy of the print settings is changed, so the view's own keep their paper size. The paper
    // always takes the page size of the view.
    platform::PrintInfo info = m_printInfo.value_or(platform::PrintInfo());
    info.setPaperSize(m_pageSize);
    platform::PrintOperation operation(*this, info);
    operation.setPDFPartJoiner(&JXPDFPartJoining::joinPDFFiles, parts);
    return operation.runToPDFFile(path, errorMessage);
}

bool JXPageLayoutView::printWithDialog(QWidget* parent)
{
    platform::PrintInfo info = m_printInfo.value_or(platform::PrintInfo());
    info.setPaperSize(m_pageSize);
    platform::PrintOperation operation(*this, info);
    return operation.runWithPrintDialog(parent);
}

// --- Headers and footers

AttributedString JXPageLayoutView::pageHeader() const
{
    return headerOrFooterForPrintedPage(currentPrintedPageNumber(), true);
}

AttributedString JXPageLayoutView::pageFooter() const
{
    return headerOrFooterForPrintedPage(currentPrintedPageNumber(), false);
}

// Picks one of the option texts for the page, fills in its placeholders and lets the delegate have
// the last word. A page outside the printed range gets an empty text.
AttributedString JXPageLayoutView::headerOrFooterForPrintedPage(qint64 p, bool header) const
{
    if (p < 1 || p > printedPageCount())
        return AttributedString();
    const PrintedPage& entry = m_printedPages.at(p - 1);
    // A blank page slipped in shows no real page: 0.
    const qint64 realNumber = entry.realPageIndex == NotFound ? 0 : entry.realPageIndex + 1;
    const bool blank = entry.isBlank;
    auto* self = const_cast<JXPageLayoutView*>(this);
    const bool newPages = m_printingDelegate
        && m_printingDelegate->pageLayoutView_shouldUseNewPagesHeaderAndFooterForPage_isBlankPage(
            *self, realNumber, blank);
    // A page that starts a section uses the section texts even on a verso, so the alternate ones
    // are ruled out here.
    const bool alternate = !newPages && m_printingOptions.usesAlternatingPagesForPrinting && p % 2 == 0;
    const PrintingOptions& o = m_printingOptions;
    const AttributedString* text = nullptr;
    // The order of these tests sets the priority: first pages, back matter, section start,
    // alternate, regular. If regular pages start at printed page 5, page 4 takes the first-pages
    // text even when the delegate calls it a section start.
    if (o.hasDifferentHeaderAndFooterForFirstPages && p < m_firstPrintedPageForRegular)
        text = header ? &o.firstPagesHeaderText : &o.firstPagesFooterText;
    else if (o.hasDifferentHeaderAndFooterForBackMatter && m_firstPrintedPageForBackMatter != NotFound
        && p >= m_firstPrintedPageForBackMatter)
        text = header ? &o.backMatterHeaderText : &o.backMatterFooterText;
    else if (newPages)
        text = header ? &o.sectionStartHeaderText : &o.sectionStartFooterText;
    else if (alternate)
        text = header ? &o.alternateHeaderText : &o.alternateFooterText;
    else
        text = header ? &o.headerText : &o.footerText;
    // The delegate is not asked about an empty text, so it cannot add a header or footer where the
    // options have none.
    if (text->length() == 0)
        return AttributedString();

    const qint64 n = o.countsFirstPages ? p : p - m_firstPrintedPageForRegular + 1;
    // Pages before the first regular one would show 0 or less, so they show their printed number.
    // With regular pages from 5 on, page 7 shows 3 and page 4 shows 4. The delegate is still given
    // n itself.
    const qint64 shown = n > 0 ? n : p;
    // With first pages counted the count is every printed page; otherwise from the first regular page on.
    const qint64 pageCount
        = o.countsFirstPages ? printedPageCount() : printedPageCount() - m_firstPrintedPageForRegular + 1;
    // The placeholders are filled in a copy, as the text in the options is needed again for the
    // next page.
    platform::MutableAttributedString filled(*text);
    auto replace = [&](const QString& placeholder, const QString& value, platform::StringCompareOptions options) {
        StringEscapeParsing::replaceUnescapedOccurrencesOfString_withString_options_range(
            filled, placeholder, value, options, Range(0, filled.length()));
    };
    replace(QStringLiteral("<$p>"), QString::number(shown), platform::CaseInsensitiveSearch);
    replace(QStringLiteral("<$pagecount>"), QString::number(pageCount), platform::CaseInsensitiveSearch);
    const QString roman = JXStringRomanNumerals::romanNumeralsFromInteger(shown);
    // The capital form is replaced first and by exact case. The next line ignores case and would
    // otherwise take it as well, so page 4 would never come out as IV.
    replace(QStringLiteral("<$P-R>"), roman.toUpper(), platform::LiteralSearch);
    replace(QStringLiteral("<$p-r>"), roman, platform::CaseInsensitiveSearch);
    if (!m_printingDelegate)
        return std::move(filled);
    const std::optional<AttributedString> answer = header
        ? m_printingDelegate->pageLayoutView_shouldPrintHeader_forPage_printedPageNumber_isBlankPage(
            *self, filled, realNumber, n, blank)
        : m_printingDelegate->pageLayoutView_shouldPrintFooter_forPage_printedPageNumber_isBlankPage(
            *self, filled, realNumber, n, blank);
    // No answer means the filled text is printed. An answer replaces it, and an empty one leaves
    // the header or footer out.
    if (answer)
        return *answer;
    return std::move(filled);
}

// --- Page border: crop marks, headers, footers, dividers

QMarginsF JXPageLayoutView::printSettingsMargins() const
{
    // Print settings win when they are set. Otherwise the page inset serves both sides: its width
    // for left and right, its height for top and bottom.
    if (m_printInfo)
        return QMarginsF(m_printInfo->leftMargin(), m_printInfo->topMargin(), m_printInfo->rightMargin(),
            m_printInfo->bottomMargin());
    return QMarginsF(m_pageInset.width(), m_pageInset.height(), m_pageInset.width(), m_pageInset.height());
}

bool JXPageLayoutView::hasPrinterMarks() const
{
    return m_trimInsets.left() > 0 || m_trimInsets.top() > 0 || m_trimInsets.right() > 0 || m_trimInsets.bottom() > 0;
}

QRectF JXPageLayoutView::pageRectInsideTrimForBorderSize(QSizeF paperSize) const
{
    // With marks the page is what the trim insets leave of the paper: 640 wide with 20 on each
    // side gives 600, starting at 20. Without marks it is the whole paper.
    if (!hasPrinterMarks())
        return QRectF(QPointF(0, 0), paperSize);
    return QRectF(m_trimInsets.left(), m_trimInsets.top(),
        paperSize.width() - m_trimInsets.left() - m_trimInsets.right(),
        paperSize.height() - m_trimInsets.top() - m_trimInsets.bottom());
}

QRectF JXPageLayoutView::printableAreaForBorderSize(QSizeF paperSize) const
{
    // A job that saves to a file is not held to a printer's imageable bounds, so it gets the
    // trimmed page, as it does when the option is off.
    const QRectF trim = pageRectInsideTrimForBorderSize(paperSize);
    const platform::PrintOperation* operation = platform::PrintOperation::currentOperation();
    if (!m_printingOptions.headerAndFooterMarginsRespectImageablePageBounds
        || (operation && operation->printInfo().jobDisposition() == platform::PrintSaveJob))
        return trim;
    // The imageable bounds are kept top-down already.
    QRectF area = operation ? operation->printInfo().imageablePageBounds() : QRectF();
    area = pagelayoutprinting::clippedTo(area, QRectF(QPointF(0, 0), paperSize));
    // The area is also cut to the trim, which keeps headers and footers out of the strip where the
    // crop marks stand.
    if (hasPrinterMarks())
        area = pagelayoutprinting::clippedTo(area, trim);
    return area;
}

void JXPageLayoutView::drawPageBorderWithSize(QPainter& painter, QSizeF paperSize)
{
    using namespace pagelayoutprinting;
    const AttributedString header = pageHeader();
    const AttributedString footer = pageFooter();
    if (header.length() == 0 && footer.length() == 0 && !hasPrinterMarks())
        return;
    drawPrinterMarksInPageRect(painter, QRectF(QPointF(0, 0), paperSize));
    const QRectF area = printableAreaForBorderSize(paperSize);
    const QMarginsF settings = printSettingsMargins();
    double left = settings.left(), right = settings.right(), top = settings.top(), bottom = settings.bottom();
    const bool vertical = m_printingOptions.usesVerticalHeadersAndFooters;
    // Truncation makes a margin below one whole point, such as 0.5, count as unset here.
    const bool headerMarginUnset = std::trunc(m_printingOptions.headerMargin) <= 0;
    const bool footerMarginUnset = std::trunc(m_printingOptions.footerMargin) <= 0;
    if (vertical) {
        if (headerMarginUnset)
            left = std::min(72.0, left);
        if (footerMarginUnset)
            right = std::min(72.0, right);
    } else {
        // With no margin given the text is centred between the paper edge and the page text, and
        // the cap keeps it near the edge. A top of 100 counts as 72, so a header 14 high sits at
        // 29.
        if (headerMarginUnset)
            top = std::min(72.0, top);
        if (footerMarginUnset)
            bottom = std::min(72.0, bottom);
    }
    // Versos swap the margins along the header's length, to match the shift in
    // beginPageInRect_atPlacement. These are never the sides capped above, so the caps survive the
    // swap.
    if (m_printingOptions.usesAlternatingPagesForPrinting && currentPrintedPageNumber() % 2 == 0) {
        if (vertical) {
            top = settings.bottom();
            bottom = settings.top();
        } else {
            left = settings.right();
            right = settings.left();
        }
    }
    const QRectF trim = pageRectInsideTrimForBorderSize(paperSize);
    const double headerMargin = m_printingOptions.headerMargin;
    const double footerMargin = m_printingOptions.footerMargin;

    if (!vertical) {
        const double span = std::ceil(trim.width() - left - right);
        const double x0 = std::floor(trim.x() + left);
        const double x = std::max(area.x(), x0);
        // Where the printable area starts later than the margin, only the start moves and the
        // right edge holds. With x0 at 10 and the area at 18, the line is 8 points shorter.
        const double width = std::min(x0 + span - x, area.right() - x);
        const double topLine = trim.y() + top;
        const double bottomLine = trim.bottom() - bottom;
        if (header.length() > 0) {
            const double height = textHeight(header);
            // A given margin runs from the trimmed edge to the top of the header.
            double y = headerMargin > 0 ? trim.y() + headerMargin : trim.y() + (top - height) / 2;
            y = roundedPoint(y);
            // The printable edge pushes the header down first, then the page text pushes it back
            // up, so staying clear of the text wins. With the text at 30, a header 14 high at 20
            // moves to 16.
            y = std::max(y, area.y());
            if (y + height > topLine)
                y = topLine - height;
            drawText(painter, header, QRectF(x, y, width, height));
            if (m_printingOptions.drawsDividersForHeaders) {
                // The divider lies one point below the header but not lower than the start of the
                // page text. It spans the full width between the margins, even where the header
                // was shortened to the printable area.
                const double lineY = std::min(std::ceil(y + height) + 1, topLine);
                strokeDivider(painter, QPointF(std::floor(trim.x() + left), lineY),
                    QPointF(std::ceil(trim.right() - right), lineY));
            }
        }
        if (footer.length() > 0) {
            const double height = textHeight(footer);
            // The margin is measured to the bottom of the footer: on a page ending at 792, a
            // margin of 36 and a height of 14 put its top at 742.
            double y = footerMargin > 0 ? trim.bottom() - footerMargin - height : bottomLine + (bottom - height) / 2;
            y = roundedPoint(y);
            // As with the header, the printable edge is applied first and the page text last, so
            // the footer may not rise above bottomLine.
            y = std::min(y, area.bottom() - height);
            if (y < bottomLine)
                y = bottomLine;
            drawText(painter, footer, QRectF(x, y, width, height));
            if (m_printingOptions.drawsDividersForFooters) {
                const double lineY = std::max(std::floor(y) - 1, bottomLine);
                strokeDivider(painter, QPointF(std::floor(trim.x() + left), lineY),
                    QPointF(std::ceil(trim.right() - right), lineY));
            }
        }
        return;
    }

    // From here on headers stand in the left margin and footers in the right one. Length runs down
    // the page, and the text height becomes the width of the strip.
    const double span = std::ceil(trim.height() - top - bottom);
    const double y0 = std::floor(trim.y() + top);
    const double y = std::max(area.y(), y0);
    const double length = std::min(y0 + span - y, area.bottom() - y);
    const QPointF dividerStart(0, std::floor(trim.y() + top));
    const double dividerEnd = std::ceil(trim.bottom() - bottom);
    if (header.length() > 0) {
        const double height = textHeight(header);
        const double offset = headerMargin > 0 ? headerMargin : roundedPoint((left - height) / 2);
        double x = std::max(area.x(), roundedPoint(trim.x() + offset));
        // A header that would reach into the page text moves left until it ends at the text edge.
        if (x + height > trim.x() + left)
            x = trim.x() + left - height;
        painter.save();
        // Turning by -90 around the lower left corner makes the text read upwards. Its rectangle
        // then covers x to x + height across and y to y + length down.
        painter.translate(x, y + length);
        painter.rotate(-90);
        drawText(painter, header, QRectF(0, 0, length, height));
        painter.restore();
        if (m_printingOptions.drawsDividersForHeaders) {
            double lineX = std::ceil(x + height) + 1;
            if (trim.x() + left < lineX)
                lineX = std::floor(trim.x() + left);
            strokeDivider(painter, QPointF(lineX, dividerStart.y()), QPointF(lineX, dividerEnd));
        }
    }
    if (footer.length() > 0) {
        const double height = textHeight(footer);
        const double rightEdge = trim.right();
        double x = footerMargin > 0 ? roundedPoint(rightEdge - footerMargin - height)
                                    : roundedPoint((rightEdge - right) + (right - height) / 2);
        // The printable limit is applied inside and the text edge outside, so the footer never
        // starts left of the right margin.
        x = std::max(rightEdge - right, std::min(x, area.right() - height));
        painter.save();
        // Turning by 90 makes the text read downwards and its height grow to the left, so the
        // origin is the strip's upper right corner.
        painter.translate(x + height, y);
        painter.rotate(90);
        drawText(painter, footer, QRectF(0, 0, length, height));
        painter.restore();
        if (m_printingOptions.drawsDividersForFooters) {
            const double lineX = std::max(rightEdge - right, std::floor(x) - 1);
            strokeDivider(painter, QPointF(lineX, dividerStart.y()), QPointF(lineX, dividerEnd));
        }
    }
}

// --- Crop marks

void JXPageLayoutView::drawPrinterMarksInPageRect(QPainter& painter, QRectF pageRect) const
{
    // The empty bleed rectangle makes the marks keep their distance from the trim edges.
    if (hasPrinterMarks())
        drawPrinterMarksInPageRect_trimInsets_bleedRectangle(painter, pageRect, m_trimInsets, QRectF());
}

void JXPageLayoutView::drawPrintMarkLineFromPoint_toPoint_lineWidth(
    QPainter& painter, QPointF from, QPointF to, double width)
{
    // A white line three times as wide goes under the black one, so the mark stays visible on dark
    // content. A width of 0.25 gives 0.75 of white, leaving 0.25 on each side.
    painter.save();
    QPen pen(Qt::white);
    pen.setCapStyle(Qt::FlatCap);
    pen.setWidthF(width * 3);
    painter.setPen(pen);
    painter.drawLine(from, to);
    pen.setColor(Qt::black);
    pen.setWidthF(width);
    painter.setPen(pen);
    painter.drawLine(from, to);
    painter.restore();
}

void JXPageLayoutView::drawPrinterMarksInPageRect_trimInsets_bleedRectangle(
    QPainter& painter, QRectF page, const QMarginsF& insets, QRectF bleed)
{
    constexpr double width = 0.25;
    constexpr double gap = 8.504;
    const bool hasBleed = !bleed.isNull();
    const double trimLeft = page.x() + insets.left();
    const double trimRight = page.right() - insets.right();
    const double trimTop = page.y() + insets.top();
    const double trimBottom = page.bottom() - insets.bottom();
    auto horizontalPair = [&](double y) {
        // With a bleed the marks end 2 points outside it; without one they end a gap away from the
        // trim. A trim edge at 40 puts the inner end at 31.496, and the line runs outwards from
        // there.
        const double before = hasBleed ? bleed.x() - 2 : trimLeft - gap;
        const double after = hasBleed ? bleed.right() + 2 : trimRight + gap;
        drawPrintMarkLineFromPoint_toPoint_lineWidth(
            painter, QPointF(before - trimMarkLineLength, y), QPointF(before, y), width);
        drawPrintMarkLineFromPoint_toPoint_lineWidth(
            painter, QPointF(after, y), QPointF(after + trimMarkLineLength, y), width);
    };
    auto verticalPair = [&](double x) {
        const double before = hasBleed ? bleed.y() - 2 : trimTop - gap;
        const double after = hasBleed ? bleed.bottom() + 2 : trimBottom + gap;
        drawPrintMarkLineFromPoint_toPoint_lineWidth(
            painter, QPointF(x, before - trimMarkLineLength), QPointF(x, before), width);
        drawPrintMarkLineFromPoint_toPoint_lineWidth(
            painter, QPointF(x, after), QPointF(x, after + trimMarkLineLength), width);
    };
    // Each edge with an inset gets a pair of marks in line with it, one beyond each end. An edge
    // without an inset gets none.
    if (insets.top() > 0)
        horizontalPair(trimTop);
    if (insets.bottom() > 0)
        horizontalPair(trimBottom);
    if (insets.left() > 0)
        verticalPair(trimLeft);
    if (insets.right() > 0)
        verticalPair(trimRight);
}
