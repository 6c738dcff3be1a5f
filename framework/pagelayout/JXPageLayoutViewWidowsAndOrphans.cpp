// Widow and orphan control over laid-out pages: where the last paragraph of a page would leave a single line at
// the foot of the page or at the head of the next, the page's text view is shortened so that more lines move on.

#include "JXPageLayoutView.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QFontMetricsF>
#include <cmath>

using platform::Range;
using platform::TextView;

namespace pagelayoutwidows {

// Counted in characters past the end of a page: it bounds how much text
// adjustLayoutToAvoidWidowsAndOrphans lays out again after each push.
constexpr qsizetype LayoutLookahead = 2000;

// Laid-out lines of the layout manager in a character range.
qsizetype lineCount(platform::LayoutManager& manager, Range characters)
{
    // Steps from one line fragment to the next by its effective glyph range. The end glyph is
    // exclusive, so a line that starts right at the end of the range is not counted.
    qsizetype count = 0;
    qsizetype glyph = manager.glyphIndexForCharacterAtIndex(characters.location);
    const qsizetype end = manager.glyphIndexForCharacterAtIndex(characters.location + characters.length);
    while (glyph < end) {
        Range line;
        manager.lineFragmentRectForGlyphAtIndex(glyph, &line);
        // An empty line range would leave glyph where it is and the loop would never end, so
        // counting stops here.
        if (line.length <= 0)
            break;
        ++count;
        glyph = line.location + line.length;
    }
    return count;
}

// What the last paragraph of a page asks for: where the push starts and which characters move.
struct Push {
    // NotFound means that the page can stay as it is; paragraph and the two counts are then left
    // at their defaults as well.
    qsizetype pushPoint = Range::NotFound;
    Range paragraph = Range::notFound();
    qsizetype linesHere = 0;
    qsizetype linesNext = 0;
};

// Decides without changing any layout. The page and footnote callers both act on the returned
// pushPoint, and containerExtent must be measured along the direction in which lines stack: the
// height normally, the width for orientation 1.
Push examineLastParagraph(platform::LayoutManager& manager, const platform::TextStorage& storage, Range pageRange,
    double containerExtent)
{
    Push push;
    if (pageRange.length <= 0)
        return push;
    const QString& text = storage.string();
    const qsizetype last = pageRange.location + pageRange.length - 1;
    const Range paragraph = platform::paragraphRange(text, Range(last, 0));
    const qsizetype pageEnd = pageRange.location + pageRange.length;
    // A paragraph that ends on this page is not split, so there is no widow or orphan to avoid.
    if (paragraph.length <= 0 || paragraph.location + paragraph.length <= pageEnd)
        return push;
    // Here the page's last character is a page break that itself opens the paragraph, so none of
    // the paragraph's text stands on this page.
    if (paragraph.location == last && text.at(last) == QChar(0x000C))
        return push;
    const QVariant style = storage.attribute(platform::ParagraphStyleAttributeName, paragraph.location);
    // Paragraphs inside text blocks are left alone, however their lines are divided.
    if (style.canConvert<platform::ParagraphStyle>() && !style.value<platform::ParagraphStyle>().textBlocks().isEmpty())
        return push;
    const qsizetype here = lineCount(manager, Range(paragraph.location, pageEnd - paragraph.location));
    const qsizetype next = lineCount(manager, Range(pageEnd, paragraph.location + paragraph.length - pageEnd));
    // Two lines on either side are enough. Past this point at least one side has fewer than two.
    if (here >= 2 && next >= 2)
        return push;
    Range lastLine;
    const QRectF lastFragment = manager.lineFragmentRectForGlyphAtIndex(manager.glyphIndexForCharacterAtIndex(last), &lastLine);
    // Moving a very tall last line, such as one holding a large image, would leave much of the
    // page empty. With an extent of 800, a last line of 200 or more stays where it is.
    if (lastFragment.height() >= containerExtent / 4)
        return push;
    push.paragraph = paragraph;
    push.linesHere = here;
    push.linesNext = next;
    // A single line here moves on with its whole paragraph. With 2 lines here and 1 on the next
    // page, moving one line would only leave a single line here instead, so all of it moves too.
    // With 5 here and 1 next, moving the last line is enough and gives 4 and 2.
    if (here == 1 || (here == 2 && next == 1))
        push.pushPoint = paragraph.location;
    else
        push.pushPoint = manager.characterRangeForGlyphRange(lastLine).location;
    return push;
}

} // namespace pagelayoutwidows

// Returns the extent, measured from the top of the view, that cuts through the middle of the line
// holding the character, so that this line no longer fits. For example, with a line at y 600, an
// origin of 0, a baseline offset of 12 and a font height of 16 without leading, the result is 600
// + round(12 - 8) = 604. Without a layout manager it is 0.
double JXPageLayoutView::heightToPushDownCharacterIndex_inTextView(qsizetype index, TextView& textView)
{
    platform::LayoutManager* manager = textView.layoutManager();
    if (!manager)
        return 0;
    const qsizetype glyph = manager->glyphIndexForCharacterAtIndex(index);
    Range lineGlyphs;
    const QRectF fragment = manager->lineFragmentRectForGlyphAtIndex(glyph, &lineGlyphs);
    const double top = fragment.y() + textView.textContainerOrigin().y();
    // This position is relative to the line fragment, which is why it is added to top at the end.
    const double baseline = manager->locationForGlyphAtIndex(lineGlyphs.location).y();
    const Range characters = manager->characterRangeForGlyphRange(lineGlyphs);
    QString line = textView.textStorage() ? textView.textStorage()->string().mid(characters.location, characters.length)
                                          : QString();
    // Line terminators are removed so that a blank line counts as empty: half then stays 0 and the
    // cut falls on the baseline.
    while (!line.isEmpty() && (line.back() == u'\n' || line.back() == QChar(0x2029) || line.back() == u'\r'))
        line.chop(1);
    double half = 0;
    if (!line.isEmpty()) {
        const QVariant font = textView.textStorage()->attribute(platform::FontAttributeName, characters.location);
        // Only the font of the line's first character is used; text without a font attribute is
        // measured with the default QFont.
        const QFontMetricsF metrics(font.canConvert<QFont>() ? font.value<QFont>() : QFont());
        half = (metrics.height() + metrics.leading()) / 2;
    }
    return top + std::round(baseline - half);
}

// Shortens the view, and its container with it, so that the line holding index moves to the next
// page. The height must be computed before the geometry changes, because it is read from the
// current layout.
void JXPageLayoutView::resizeTextView_toPushDownLineStartingAtCharacterIndex(
    TextView& textView, qsizetype index, qint64 orientation)
{
    const double height = heightToPushDownCharacterIndex_inTextView(index, textView);
    QRect frame = textView.geometry();
    if (orientation == 1) {
        // For this orientation the extent is a width and the right edge stays fixed. A frame at x
        // 50 with width 600 that shrinks to 404 moves to x 246, so its right edge is still at 650.
        const int right = frame.x() + frame.width();
        frame.setWidth(int(std::lround(height)));
        frame.moveLeft(right - frame.width());
    } else {
        frame.setHeight(int(std::lround(height)));
    }
    textView.setGeometry(frame);
    // A view that is not on screen gets its resize event only when shown: the container follows now.
    if (platform::TextContainer* container = textView.textContainer()) {
        QSizeF size = container->size();
        if (orientation == 1)
            size.setWidth(std::max(1.0, height));
        else
            size.setHeight(std::max(1.0, height - 2 * textView.textContainerInset().height()));
        container->setSize(size);
    }
}

// Returns true when the page was dealt with in either of two ways. If splitHandler accepted a
// footnote split, the view keeps its size and both outputs stay at NotFound and empty. Otherwise
// the view has been shortened, and the outputs tell which character starts the pushed text and
// which footnotes go with it.
bool JXPageLayoutView::handleWidowsAndOrphansForTextView_containerRange_pushedCharacterIndex_pushedFootnotes_splitFootnotesHandler(
    TextView* textView, Range containerRange, qsizetype* pushedCharacterIndex, QVariantList* pushedFootnotes,
    const SplitFootnotesHandler& splitHandler)
{
    // Both outputs are reset before the first early return, so a caller never reads values left
    // from an earlier page.
    if (pushedCharacterIndex)
        *pushedCharacterIndex = Range::NotFound;
    if (pushedFootnotes)
        pushedFootnotes->clear();
    platform::TextStorage* storage = textStorage();
    if (!textView || !storage || !textView->textContainer())
        return false;
    const QSizeF containerSize = textView->textContainer()->size();
    const pagelayoutwidows::Push push = pagelayoutwidows::examineLastParagraph(*m_layoutManager, *storage,
        containerRange, m_layoutOrientation == 1 ? containerSize.width() : containerSize.height());
    if (push.pushPoint == Range::NotFound)
        return false;
    const qsizetype pageEnd = containerRange.location + containerRange.length;
    QVariantList footnotes;
    // Collects the footnotes anchored in the text that would leave the page, that is from the push
    // point up to the page end.
    for (qsizetype i = push.pushPoint; i < pageEnd; ++i) {
        Range run;
        const QVariant note = storage->attribute(JXPageViewFootnoteAttributeName, i, &run);
        if (note.isValid() && !note.isNull())
            footnotes.append(note);
        // Jumps to the last character of the attribute run, and the loop's own increment then
        // steps past it. A run at 120 of length 3 sets i to 122 and the search goes on at 123, so
        // a note spanning several characters is taken once. The maximum keeps i from moving
        // backwards.
        i = std::max(i, run.location + run.length - 1);
    }
    // Splitting is tried only when exactly one footnote would move. With none or several, or when
    // the split is refused, the text is pushed instead.
    if (splitHandler && footnotes.size() == 1
        && splitLastFootnoteToAvoidWidowsAndOrphansIfPossibleInTextView_textContainerRange_lastParagraphRange_linesOnThisPage_linesOnNextPage_splitFootnotesHandler(
            textView, containerRange, push.paragraph, push.linesHere, push.linesNext, splitHandler))
        return true;
    resizeTextView_toPushDownLineStartingAtCharacterIndex(*textView, push.pushPoint, m_layoutOrientation);
    if (pushedCharacterIndex)
        *pushedCharacterIndex = push.pushPoint;
    if (pushedFootnotes)
        *pushedFootnotes = footnotes;
    return true;
}

// Takes the opposite way to a push: it works out which lines at the head of the next page would
// have to come back to this one, and offers the handler the end of that text and the height it
// needs. The handler's answer is the result, and nothing is resized here.
bool JXPageLayoutView::
    splitLastFootnoteToAvoidWidowsAndOrphansIfPossibleInTextView_textContainerRange_lastParagraphRange_linesOnThisPage_linesOnNextPage_splitFootnotesHandler(
        TextView*, Range containerRange, Range paragraph, qsizetype linesHere, qsizetype linesNext,
        const SplitFootnotesHandler& splitHandler)
{
    if ((linesHere >= 2 && linesNext >= 2) || paragraph.length < 2)
        return false;
    platform::TextStorage* storage = textStorage();
    const qsizetype pageEnd = containerRange.location + containerRange.length;
    // Without a character after the page there is no line to bring back.
    if (!storage || pageEnd >= storage->length())
        return false;
    Range lines;
    QRectF rect = m_layoutManager->lineFragmentRectForGlyphAtIndex(m_layoutManager->glyphIndexForCharacterAtIndex(pageEnd), &lines);
    // With 1 line here and 2 on the next page, bringing back one would strand the other, so both
    // come back and the paragraph ends up whole on this page. With 1 and 3, one line is enough and
    // gives 2 and 2.
    if (linesHere == 1 && linesNext == 2) {
        Range second;
        const QRectF secondRect = m_layoutManager->lineFragmentRectForGlyphAtIndex(lines.location + lines.length, &second);
        // The union covers both lines, so the height passed on is that of the pair: two adjoining
        // lines of 16 ask for 32.
        rect = rect.united(secondRect);
        lines.length = second.location + second.length - lines.location;
    }
    const qsizetype paragraphEndGlyph = m_layoutManager->glyphIndexForCharacterAtIndex(paragraph.location + paragraph.length);
    // Keeps the range inside the paragraph, so no glyph of the following one is counted.
    lines.length = std::min(lines.location + lines.length, paragraphEndGlyph) - lines.location;
    const Range characters = m_layoutManager->characterRangeForGlyphRange(lines);
    // A returning line that carries a footnote of its own would bring that note along and need
    // still more room, so the split is given up.
    for (qsizetype i = characters.location; i < characters.location + characters.length; ++i) {
        const QVariant note = storage->attribute(JXPageViewFootnoteAttributeName, i);
        if (note.isValid() && !note.isNull())
            return false;
    }
    if (!splitHandler)
        return false;
    return splitHandler(characters.location + characters.length, rect.height());
}

// Works from the first page to the last but one, since each push changes where the following pages
// begin. The last page has no page after it to push lines to.
void JXPageLayoutView::adjustLayoutToAvoidWidowsAndOrphans()
{
    QList<TextView*> pages = textViews();
    if (pages.size() < 2)
        return;
    platform::TextStorage* storage = textStorage();
    for (qsizetype i = 0; i + 1 < pages.size(); ++i) {
        TextView* page = pages.at(i);
        platform::TextContainer* container = page->textContainer();
        if (!container)
            continue;
        const Range pageRange = m_layoutManager->characterRangeForGlyphRange(m_layoutManager->glyphRangeForTextContainer(*container));
        qsizetype pushed = Range::NotFound;
        // No split handler is passed, so a true result here means that the page was shortened and
        // pushed is set.
        if (!handleWidowsAndOrphansForTextView_containerRange_pushedCharacterIndex_pushedFootnotes_splitFootnotesHandler(
                page, pageRange, &pushed, nullptr, {}))
            continue;
        // Lays out from the pushed character to a bounded distance past the old page end. For a
        // page covering 0 to 3000 with a push at 2900, that is 2900 to 5000, or less if the text
        // ends sooner.
        const qsizetype end = std::min(storage->length(), pageRange.location + pageRange.length + pagelayoutwidows::LayoutLookahead);
        if (pushed != Range::NotFound && end > pushed)
            m_layoutManager->ensureLayoutForCharacterRange(Range(pushed, end - pushed));
        // The list is fetched again after each layout step, in case layout has changed the set of
        // pages; the loop condition then sees the current count.
        pages = textViews();
        // The returned range is not needed: the call asks for the next page's container before the
        // next round examines that page.
        if (i + 1 < pages.size() && pages.at(i + 1)->textContainer())
            m_layoutManager->glyphRangeForTextContainer(*pages.at(i + 1)->textContainer());
        pages = textViews();
    }
}

// Applies the page rules to a footnote's own text view. Only the view's size changes: the caller
// is not told where the cut falls and has to read the layout again to learn it.
void JXPageLayoutView::adjustFootnotesTextViewHeightToAvoidWidowsAndOrphans(TextView& footnoteView, qint64 orientation)
{
    platform::LayoutManager* manager = footnoteView.layoutManager();
    platform::TextStorage* storage = footnoteView.textStorage();
    platform::TextContainer* container = footnoteView.textContainer();
    if (!manager || !storage || !container || storage->length() == 0)
        return;
    // The whole note is laid out first, because the check also counts the lines that no longer fit
    // into this container.
    manager->ensureLayoutForCharacterRange(Range(0, storage->length()));
    const Range range = manager->characterRangeForGlyphRange(manager->glyphRangeForTextContainer(*container));
    const QSizeF size = container->size();
    const pagelayoutwidows::Push push = pagelayoutwidows::examineLastParagraph(
        *manager, *storage, range, orientation == 1 ? size.width() : size.height());
    if (push.pushPoint != Range::NotFound)
        resizeTextView_toPushDownLineStartingAtCharacterIndex(footnoteView, push.pushPoint, orientation);
}
