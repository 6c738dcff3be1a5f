// Page footnotes for printing: each footnote goes to the foot of the page that holds its marker, under a
// divider band, split across pages where allowed, with widows and orphans avoided in the text and in the
// footnotes, and pages added after the text while footnote text remains.
//
// The footnotes of consecutive pages that continue one another form a chain: one text storage and layout
// manager with one container per page's footnotes view, so text that does not fit on one page flows into
// the next page's view. Every footnote appended to a chain is recorded with its marker's range in the body
// and its range in the chain; taking a footnote out again works on those ranges, never by searching for
// its text (identical footnotes such as "Ibid." would be mistaken for one another).

#include "JXPageLayoutView.h"

#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using platform::AttributedString;
using platform::Range;
using platform::TextView;

namespace pagelayoutfootnotes {

// Room a marker's line must have, measured from its top to the page's usable end, before the walk
// in processFootnotesForPrintingIfNecessary tries an ordinary split of its footnote. With 30 or
// less the split is tried only in forced form, for a line that opens the page.
constexpr double SplitThreshold = 30.0;
// Added to the thickness a page needs for its marker's line when the footnote is split, so that
// rounding the page's frame cannot cost it that very line.
constexpr double SplitSlack = 3.0;
// Characters laid out past the end of a page after it is changed, so that the next page's range is
// current before it is read.
constexpr qsizetype LayoutLookahead = 2000;
// Container height that lets the text run on without flowing into another container; used wherever
// text is measured or a view may grow to its text.
constexpr double Unbounded = platform::TextContainer::Unlimited;

// Only the value 1 counts as vertical, where lines follow each other across the width; every other
// value is treated as horizontal.
bool vertical(qint64 orientation)
{
    return orientation == 1;
}

// The extent that successive lines use up, which is what the page budget is counted in: width for
// vertical text, height otherwise.
double thicknessOf(const QWidget& view, qint64 orientation)
{
    return vertical(orientation) ? view.width() : view.height();
}

// Sets the extent in the direction lines follow each other; a container tracking the view follows at once
// (a view that is not on screen gets its resize event only when shown).
void setThickness(TextView& view, double thickness, qint64 orientation, bool keepRightEdge = false)
{
    QRect frame = view.geometry();
    // Rounded to whole units and never below 1, so a zero or negative thickness still gives a
    // valid frame: 12.6 becomes 13, and -4 becomes 1. Callers that must know whether anything fits
    // have to test their own value, not the resulting frame.
    const int extent = std::max(1, int(std::lround(thickness)));
    if (vertical(orientation)) {
        // The right edge is read before the width changes, because setWidth keeps the left one. A
        // frame at x 100 that is 400 wide and shrinks to 300 moves to x 200, so its right edge
        // stays at 500.
        const int right = frame.x() + frame.width();
        frame.setWidth(extent);
        if (keepRightEdge)
            frame.moveLeft(right - extent);
    } else {
        frame.setHeight(extent);
    }
    view.setGeometry(frame);
    if (platform::TextContainer* container = view.textContainer()) {
        // The container is resized by hand, but only in the directions in which it tracks the
        // view. A released container therefore keeps its unbounded height whatever thickness the
        // view gets.
        QSizeF size = container->size();
        if (container->heightTracksTextView())
            size.setHeight(std::max(1.0, view.height() - 2 * view.textContainerInset().height()));
        if (container->widthTracksTextView())
            size.setWidth(std::max(1.0, view.width() - 2 * view.textContainerInset().width()));
        container->setSize(size);
    }
}

// Text beyond the view's frame flows into the chain's next container.
void constrain(TextView& view, qint64 orientation)
{
    // Tracking has to be on before setThickness runs, since setThickness copies the view's height
    // to the container only then. Passing the view's present thickness leaves the frame as it is
    // and just brings the container into line with it.
    if (platform::TextContainer* container = view.textContainer())
        container->setHeightTracksTextView(true);
    view.setVerticallyResizable(false);
    setThickness(view, thicknessOf(view, orientation), orientation);
}

// Undoes constrain: the container becomes unbounded again, so the chain's remaining text gathers
// in this view. No new thickness is set here; callers that keep the view size it to its text
// afterwards.
void release(TextView& view)
{
    view.setVerticallyResizable(true);
    if (platform::TextContainer* container = view.textContainer()) {
        container->setHeightTracksTextView(false);
        container->setSize(QSizeF(container->size().width(), Unbounded));
    }
}

// Thickness a view needs for the text now in its container: the larger of the used height and the
// span of the line fragments, plus the origin, the inset at the far side and one spare unit. With
// 40 used, fragments spanning 48, and an origin and inset of 5 each, the result is 48 + 5 + 5 + 1
// = 59. Callers see to the layout first.
double usedThicknessOfContainer(TextView& view, qint64 orientation)
{
    platform::LayoutManager* manager = view.layoutManager();
    platform::TextContainer* container = view.textContainer();
    if (!manager || !container)
        return 1.0;
    // The used rectangle and the line fragments: a line's fragment keeps its full height (a minimum line
    // height, room below the glyphs), which its used part may not.
    const QRectF used = manager->usedRectForTextContainer(*container);
    double extent = used.isNull() ? 0.0 : used.height();
    const Range glyphs = manager->glyphRangeForTextContainer(*container);
    // An empty container has no last glyph to ask for; its extent then comes from the used
    // rectangle alone.
    if (glyphs.length > 0) {
        Range last;
        manager->lineFragmentRectForGlyphAtIndex(glyphs.location + glyphs.length - 1, &last, true);
        const QRectF first = manager->lineFragmentRectForGlyphAtIndex(glyphs.location, nullptr, true);
        const QRectF final = manager->lineFragmentRectForGlyphAtIndex(last.location, nullptr, true);
        extent = std::max(extent, final.bottom() - first.top());
    }
    const QPointF origin = view.textContainerOrigin();
    return extent
        + (vertical(orientation) ? origin.x() + view.textContainerInset().width()
                                 : origin.y() + view.textContainerInset().height())
        + 1.0;
}

// Characters and glyphs need not correspond one to one, so the container's glyph range is
// converted before it is compared with text positions. Without a layout manager or container the
// answer is an empty range at 0.
Range characterRangeOfContainer(TextView& view)
{
    platform::LayoutManager* manager = view.layoutManager();
    platform::TextContainer* container = view.textContainer();
    if (!manager || !container)
        return Range(0, 0);
    return manager->characterRangeForGlyphRange(manager->glyphRangeForTextContainer(*container));
}

// Ranges are half open. (10, 20) and (25, 10) give (25, 5); ranges that do not meet give an empty
// range at the later start, so callers test the length and need no not-found case.
Range intersection(Range a, Range b)
{
    const qsizetype start = std::max(a.location, b.location);
    const qsizetype end = std::min(a.location + a.length, b.location + b.length);
    return end > start ? Range(start, end - start) : Range(start, 0);
}

// True as soon as one run in the range carries a valid footnote attribute. An empty range is
// answered before the enumeration, so callers may pass the gap between two positions that turn out
// to be equal.
bool hasFootnoteMarker(const platform::AttributedString& text, Range range)
{
    bool found = false;
    if (range.length <= 0)
        return false;
    text.enumerateAttribute(JXPageViewFootnoteAttributeName, range, platform::EnumerationOption::None,
        [&](const QVariant& value, Range, bool& stop) {
            if (value.isValid()) {
                found = true;
                stop = true;
            }
        });
    return found;
}

// Lines of text that follows a view's container (it has no container of its own yet): laid out at the view's
// width in a scratch text system.
qsizetype linesBeyondView(TextView& view, Range range)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage || range.length <= 0)
        return 0;
    // Works on a copy of the text, so measuring changes neither the chain nor the containers of
    // the views already laid out.
    platform::TextStorage scratch(storage->attributedSubstring(range));
    auto manager = std::make_shared<platform::LayoutManager>();
    // Lines break as in the view: with its hyphenation.
    if (platform::LayoutManager* shown = view.layoutManager()) {
        platform::LayoutHyphenation::setLanguage(*manager, platform::LayoutHyphenation::language(*shown));
        platform::LayoutHyphenation::setFactor(*manager, platform::LayoutHyphenation::factor(*shown));
    }
    scratch.addLayoutManager(manager);
    // Width and line padding have to match the view's container, or the lines would break
    // elsewhere and the count would not be that of the next page. The height is unbounded so that
    // all of the text is counted.
    auto container = std::make_shared<platform::TextContainer>(
        QSizeF(view.textContainer() ? view.textContainer()->size().width() : view.width(), Unbounded));
    if (view.textContainer())
        container->setLineFragmentPadding(view.textContainer()->lineFragmentPadding());
    manager->addTextContainer(container);
    const qsizetype count = manager->lineCountForCharacterRange(Range(0, scratch.length()));
    scratch.removeLayoutManager(manager.get());
    return count;
}

} // namespace pagelayoutfootnotes

using namespace pagelayoutfootnotes;

// --- Settings and results

void JXPageLayoutView::setFootnotesDividerStyle(qint64 style)
{
    // Repaints without placing anything again: the band thickness and the allowance are read while
    // footnotes are processed, so a new style changes positions with the next processing pass.
    m_footnotesDividerStyle = style;
    update();
}

// Space kept free between text and footnotes, taken off every page that has footnotes. Style 1
// reserves the most, 24, although drawFootnoteDividersForPrinting draws no line for it.
double JXPageLayoutView::footnoteDividerThickness() const
{
    return m_footnotesDividerStyle == 1 ? 24.0 : m_footnotesDividerStyle == 3 ? 21.0 : 15.0;
}

// Excess that is tolerated when text and footnotes miss fitting by a little. It is smaller than
// the divider band of the same style, so what it gives away comes out of the band's blank space:
// at most 2 of 15 for the plain styles.
double JXPageLayoutView::footnoteFittingFudgeAllowance() const
{
    return m_footnotesDividerStyle == 1 ? 8.0 : m_footnotesDividerStyle == 3 ? 3.0 : 2.0;
}

// Answers from the storages the last pass kept, which are those with text in them, so a pass that
// found no footnotes leaves this false.
bool JXPageLayoutView::containsProcessedFootnotes() const
{
    return !m_footnoteTextStorages.isEmpty();
}

QList<TextView*> JXPageLayoutView::footnotesViews() const
{
    QList<TextView*> views;
    for (const QPointer<TextView>& view : m_footnotesViews) {
        // The guarded pointer is null once a view has been destroyed, and the parent test leaves
        // out a view that was released but still waits for its deferred deletion.
        if (view && view->parentWidget() == this)
            views.append(view.data());
    }
    return views;
}

// --- Measuring

double JXPageLayoutView::fittedHeightForTextViewAllowingForDescenders(TextView& view, qint64 orientation)
{
    // Measures in a separate text view, so the real view may stay constrained while the caller
    // learns how much room its text would need if it were not split.
    TextView scratch;
    scratch.setGeometry(view.geometry());
    const QSizeF inset = view.textContainerInset();
    scratch.setTextContainerInset(QSizeF(std::max(0.0, inset.width()), std::max(0.0, inset.height())));
    platform::TextContainer* container = scratch.textContainer();
    container->setLineFragmentPadding(view.textContainer() ? view.textContainer()->lineFragmentPadding() : 0);
    // The width follows the scratch view while the height stays open, so lines wrap at the page's
    // width and nothing overflows the measurement.
    container->setWidthTracksTextView(true);
    container->setHeightTracksTextView(false);
    container->setSize(QSizeF(std::max(1.0, view.width() - 2 * view.textContainerInset().width()), Unbounded));
    scratch.setVerticallyResizable(true);
    scratch.setHorizontallyResizable(false);
    // The text this view shows and what follows it in its chain (not the earlier pages' part).
    if (platform::TextStorage* storage = view.textStorage()) {
        const Range shown = characterRangeOfContainer(view);
        // Clamped so that a container starting at or beyond the end of the text gives an empty
        // string and not a negative length.
        const qsizetype start = std::min(shown.location, storage->length());
        scratch.textStorage()->setAttributedString(
            storage->attributedSubstring(Range(start, storage->length() - start)));
    }
    // The scratch text has to be laid out in full before it is measured, or the used thickness
    // would cover just the lines placed so far.
    scratch.layoutManager()->ensureLayoutForCharacterRange(Range(0, scratch.textStorage()->length()));
    return usedThicknessOfContainer(scratch, orientation);
}

void JXPageLayoutView::sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(
    TextView& view, bool withoutAdditionalLayout, qint64 orientation)
{
    // Sizes the view to the text in its own container. For a constrained container that is the
    // part now showing; for a released last container it is everything left in the chain.
    platform::LayoutManager* manager = view.layoutManager();
    platform::TextStorage* storage = view.textStorage();
    if (!manager || !storage || !view.textContainer())
        return;
    if (!withoutAdditionalLayout)
        manager->ensureLayoutForCharacterRange(Range(0, storage->length()));
    // Rounded up here because setThickness rounds to the nearest unit: 59.2 would become 59 and
    // could cut off the last line, while 60 holds it.
    setThickness(view, std::ceil(usedThicknessOfContainer(view, orientation)), orientation);
}

// Lays out this view's container alone before measuring, so the answer is current right after the
// page's thickness has changed.
double JXPageLayoutView::usedHeightInTextView(TextView& view, qint64 orientation)
{
    if (platform::LayoutManager* manager = view.layoutManager(); manager && view.textContainer())
        manager->ensureLayoutForTextContainer(*view.textContainer());
    return usedThicknessOfContainer(view, orientation);
}

// Finds the last line that would still show if the page had the proposed thickness, without
// resizing it. When not even the first line fits, the result is an empty range at the container's
// start, which callers recognize by its length.
Range JXPageLayoutView::rangeOfLastLineInTextView_forProposedThickness(TextView& view, double thickness)
{
    platform::LayoutManager* manager = view.layoutManager();
    platform::TextContainer* container = view.textContainer();
    if (!manager || !container)
        return Range(0, 0);
    // The limit leaves out the bottom inset, and the origin accounts for the top one. With
    // thickness 100 and both at 10 the limit is 90: a line at 60 that is 20 high ends at 90 and
    // fits, one at 61 does not.
    const double limit = thickness - view.textContainerInset().height();
    const double originY = view.textContainerOrigin().y();
    Range last(characterRangeOfContainer(view).location, 0);
    manager->enumerateLineFragmentsForGlyphRange(manager->glyphRangeForTextContainer(*container),
        [&](QRectF rect, QRectF, platform::TextContainer& lineContainer, Range glyphs, bool& stop) {
            // Lines come in text order, so the first one that passes the limit or belongs to
            // another container ends the search.
            if (&lineContainer != container || rect.y() + rect.height() + originY > limit) {
                stop = true;
                return;
            }
            last = manager->characterRangeForGlyphRange(glyphs);
        });
    return last;
}

// Counts the paragraphs the range touches; one that begins before the range or runs on past it
// counts in full. For "a\\nb" and the range (0, 3) the positions are 0 and 2, which gives 2.
quint64 JXPageLayoutView::numberOfParagraphsInString_range(const QString& string, Range range)
{
    if (range.length <= 0)
        return 0;
    quint64 count = 0;
    qsizetype position = range.location;
    const qsizetype end = std::min(range.location + range.length, string.size());
    while (position < end) {
        ++count;
        const platform::ParagraphBounds bounds = platform::paragraphBounds(string, Range(position, 0));
        // Moves on by at least one character, so the loop ends even if a paragraph's end does not
        // lie beyond the position.
        position = std::max(bounds.end, position + 1);
    }
    return count;
}

// --- Chains and records

JXPageLayoutView::FootnoteChain JXPageLayoutView::makeFootnoteChain()
{
    // The chain starts without a container; makeFootnotesView adds one for each view, in page
    // order.
    FootnoteChain chain;
    chain.storage = std::make_shared<platform::TextStorage>();
    chain.layoutManager = std::make_shared<platform::LayoutManager>();
    // The chain is laid out on demand, by the ensureLayout calls made before each measurement.
    chain.layoutManager->setBackgroundLayoutEnabled(false);
    // The notes mostly take the text's fonts: their formats are made once for the book.
    chain.layoutManager->shareFontFormatsWith(*m_layoutManager);
    // Footnotes hyphenate as the text does.
    platform::LayoutHyphenation::setLanguage(
        *chain.layoutManager, platform::LayoutHyphenation::language(*m_layoutManager));
    platform::LayoutHyphenation::setFactor(*chain.layoutManager, platform::LayoutHyphenation::factor(*m_layoutManager));
    chain.storage->addLayoutManager(chain.layoutManager);
    return chain;
}

TextView* JXPageLayoutView::makeFootnotesView(const FootnoteChain& chain)
{
    // Set at the start of the processing pass, so it must be valid before the first view is made.
    const QSizeF size = m_footnoteStandardSize;
    auto container = std::make_shared<platform::TextContainer>(
        vertical(m_layoutOrientation) ? QSizeF(size.width(), Unbounded) : QSizeF(size.width(), Unbounded));
    container->setWidthTracksTextView(true);
    container->setHeightTracksTextView(false);
    // Appended after the chain's existing containers, which is what makes text that a constrained
    // earlier view cannot hold flow into this one.
    chain.layoutManager->addTextContainer(container);
    // Not a child until placed: an unplaced view never prints.
    auto* view = new TextView(container, nullptr);
    // A new view's inset is unset, not zero.
    view->setTextContainerInset(QSizeF(0, 0));
    view->setAttribute(Qt::WA_DontShowOnScreen);
    view->setDrawsBackground(false);
    view->setEditable(false);
    view->setHorizontallyResizable(false);
    view->setVerticallyResizable(true);
    view->setMinimumSize(1, 1);
    // One unit thick until the caller has added text and sized the view.
    view->setGeometry(QRect(0, 0, int(std::lround(size.width())), 1));
    container->setSize(QSizeF(std::max(1.0, size.width() - 2 * view->textContainerInset().width()), Unbounded));
    // The view has no parent yet, so this list is what gets it deleted if it is never placed.
    // Placing it hands ownership to this page view.
    m_unplacedFootnotesViews.append(view);
    return view;
}

namespace pagelayoutfootnotes {

// Deletion is deferred, so pointers still held during the current pass stay usable. Without its
// parent the view drops out of footnotesViews() at once.
void releaseFootnotesView(TextView& view)
{
    view.hide();
    view.setParent(nullptr);
    view.deleteLater();
}

} // namespace pagelayoutfootnotes

void JXPageLayoutView::placeFootnotesView(TextView& view)
{
    // Placed views are this view's children until they are removed, and a long book places thousands: only
    // a child can be placed already.
    const bool mayBePlaced = view.parentWidget() == this;
    m_unplacedFootnotesViews.removeAll(&view);
    // Changing the parent hides a widget, so show() has to come afterwards; the attribute that
    // kept it off the screen is cleared in between.
    view.setParent(this);
    view.setAttribute(Qt::WA_DontShowOnScreen, false);
    view.show();
    if (!mayBePlaced || !m_footnotesViews.contains(&view))
        m_footnotesViews.append(&view);
}

// The chain's text and the records are left alone; the caller has to truncate the chain first if
// the footnotes are to go as well.
void JXPageLayoutView::removeFootnotesView(TextView& view)
{
    m_footnotesViews.removeAll(&view);
    pagelayoutfootnotes::releaseFootnotesView(view);
}

void JXPageLayoutView::clearFootnotesViews()
{
    // Taken out of the list first: removing them one by one would search the list for each.
    const QList<QPointer<TextView>> placed = std::exchange(m_footnotesViews, {});
    for (const QPointer<TextView>& view : placed) {
        if (view)
            pagelayoutfootnotes::releaseFootnotesView(*view);
    }
    // Views that were never placed have no parent and are deleted at once; entries already
    // destroyed are null, for which delete does nothing.
    for (const QPointer<TextView>& view : std::as_const(m_unplacedFootnotesViews))
        delete view.data();
    m_footnotesViews.clear();
    m_unplacedFootnotesViews.clear();
    // The records hold plain pointers to the chains' storages, so they are dropped here, before
    // processFootnotesForPrintingIfNecessary lets go of those storages.
    m_footnoteRecords.clear();
}

// Removes the chain's text from position to its end, and the records of the footnotes it held.
void JXPageLayoutView::truncateFootnoteChain(platform::TextStorage& chain, qsizetype position)
{
    // A position past the end deletes nothing, and a negative one empties the chain.
    position = std::clamp<qsizetype>(position, 0, chain.length());
    chain.beginEditing();
    chain.deleteCharacters(Range(position, chain.length() - position));
    chain.endEditing();
    // A record goes when its footnote starts at or after the position. With footnotes appended at
    // 0, 40 and 90, cutting at 40 drops the last two. Because the appended range begins at the
    // separating newline, cutting at its start leaves no empty last paragraph behind.
    std::erase_if(m_footnoteRecords, [&](const FootnoteRecord& record) {
        return record.chain == &chain && record.appendedRange.location >= position;
    });
}

// Finds the footnote by the exact range of its marker in the body; a null chain searches all
// chains. The result points into m_footnoteRecords, so it must not be used after records have been
// added or erased.
const JXPageLayoutView::FootnoteRecord* JXPageLayoutView::footnoteRecordForMarker(
    const platform::TextStorage* chain, Range markerRange) const
{
    for (const FootnoteRecord& record : m_footnoteRecords) {
        if ((!chain || record.chain == chain) && record.markerRange == markerRange)
            return &record;
    }
    return nullptr;
}

// --- Decisions

bool JXPageLayoutView::
    shouldSplitFootnotesInFootnotesTextView_maxFootnotesThickness_footnoteTextRange_markerRange_desiredPageCutOffCharacterIndex(
        TextView& footnotes, double maxThickness, Range footnoteRange, Range markerRange, qsizetype cutOff, bool force)
{
    // Decides and acts together: on true the footnotes view is left constrained to the part that
    // stays on this page, and the rest is ready to flow on. When the attempt fails after the view
    // was constrained, the view is released again so that the caller can size it to its text.
    platform::LayoutManager* manager = footnotes.layoutManager();
    platform::TextStorage* chain = footnotes.textStorage();
    platform::TextStorage* body = textStorage();
    if (!manager || !chain || !body || !footnotes.textContainer())
        return false;
    // A forced split passes over the setting, the minimum line count and the check for further
    // markers, but at least part of the footnote must still fit.
    if (!force) {
        if (!m_allowSplitFootnotesAcrossPages)
            return false;
        // With widow and orphan control a split needs two lines on each side, hence four; without
        // it one on each side will do.
        const qsizetype minimumLines = m_avoidWidowsAndOrphansInFootnotes ? 4 : 2;
        if (manager->lineCountForCharacterRange(footnoteRange) < minimumLines)
            return false;
        const qsizetype markerEnd = markerRange.location + markerRange.length;
        // A second marker before the cut-off would have its footnote appended after this one, and
        // so it would start on the next page while its marker stays here.
        if (cutOff > markerEnd && hasFootnoteMarker(*body, Range(markerEnd, cutOff - markerEnd)))
            return false;
    }
    const double firstLine
        = footnoteRange.length > 0 ? manager->lineFragmentRectForGlyphAtIndex(footnoteRange.location).height() : 0;
    constrain(footnotes, m_layoutOrientation);
    setThickness(footnotes, maxThickness, m_layoutOrientation);
    manager->ensureLayoutForTextContainer(*footnotes.textContainer());
    // The view is never thinner than one unit, so too small or even negative a maxThickness would
    // not show in its container. Comparing with the first line's height catches that and treats
    // the footnote as not visible at all.
    const Range visible = maxThickness >= firstLine ? intersection(footnoteRange, characterRangeOfContainer(footnotes))
                                                    : Range(footnoteRange.location, 0);
    if (visible.length <= 0) {
        release(footnotes);
        return false;
    }
    // Without widow and orphan control, or when the split is forced, the break may fall after
    // whichever line fits last.
    if (!m_avoidWidowsAndOrphansInFootnotes || force)
        return true;
    const qsizetype visibleLines = manager->lineCountForCharacterRange(visible);
    // A single line left on this page would be an orphan, so the split is refused.
    if (visibleLines < 2) {
        release(footnotes);
        return false;
    }
    const QString& text = chain->string();
    const qsizetype visibleEnd = visible.location + visible.length;
    auto pushDownLineAt = [&](qsizetype index) {
        resizeTextView_toPushDownLineStartingAtCharacterIndex(footnotes, index, m_layoutOrientation);
    };
    // Goes from a position to its line's glyphs and back to characters, which gives the line's
    // first character.
    auto lineStartOf = [&](qsizetype index) {
        Range glyphs;
        manager->lineFragmentRectForGlyphAtIndex(index, &glyphs);
        return manager->characterRangeForGlyphRange(glyphs).location;
    };
    if (numberOfParagraphsInString_range(text, footnoteRange) >= 2) {
        // The last visible character is used because visibleEnd itself may already belong to the
        // next paragraph.
        const platform::ParagraphBounds paragraph = platform::paragraphBounds(text, Range(visibleEnd - 1, 0));
        const qsizetype before
            = manager->lineCountForCharacterRange(Range(paragraph.start, visibleEnd - paragraph.start));
        // Measured up to the end of the paragraph's contents, so that its terminator alone does
        // not count as a line left over.
        const qsizetype after = visibleEnd >= paragraph.contentsEnd
            ? 0
            : linesBeyondView(footnotes, Range(visibleEnd, paragraph.contentsEnd - visibleEnd));
        if (before >= 2 && after >= 2)
            return true;
        // With one line here, or two here and one beyond, no line can be spared without leaving a
        // single one, so the whole paragraph moves on. With three here and one beyond, the last
        // visible line moves and the paragraph stands two and two.
        if (before == 1 || (before == 2 && after == 1))
            pushDownLineAt(paragraph.start);
        else
            pushDownLineAt(lineStartOf(visibleEnd - 1));
        return true;
    }
    // From here on the footnote is a single paragraph, so the lines to balance are those of the
    // footnote as a whole.
    const qsizetype footnoteEnd = footnoteRange.location + footnoteRange.length;
    const qsizetype rest
        = visibleEnd >= footnoteEnd ? 0 : linesBeyondView(footnotes, Range(visibleEnd, footnoteEnd - visibleEnd));
    if (rest == 0) {
        const QVariant style = chain->attribute(platform::ParagraphStyleAttributeName, visibleEnd - 1);
        if (style.canConvert<platform::ParagraphStyle>()
            && style.value<platform::ParagraphStyle>().paragraphSpacing() > 0) {
            // All lines show already, but the paragraph has spacing after it. The last two lines
            // move on together, so the next page does not start with a single one; a footnote of
            // one visible line is left as it is.
            const qsizetype lastLineStart = lineStartOf(visibleEnd - 1);
            if (lastLineStart > visible.location)
                pushDownLineAt(lineStartOf(lastLineStart - 1));
        }
    } else if (rest == 1) {
        // One line left over would stand alone on the next page, so the last visible line joins
        // it: four lines with three showing become two and two.
        pushDownLineAt(lineStartOf(visibleEnd - 1));
    }
    return true;
}

// Called while the body's widows and orphans are handled: tries to give the page more thickness by
// splitting the last footnote, so that lines of text can stay which would otherwise move on.
bool JXPageLayoutView::
    splitFootnotesTextView_toAvoidWidowsAndOrphansInTextView_standardpageTextViewSize_byReducingFootnotesHeightBy_desiredPageCutOffCharacterIndex(
        TextView& footnotes, TextView& page, QSizeF standardSize, double amount, qsizetype cutOff)
{
    platform::TextStorage* body = textStorage();
    if (!body || !page.textContainer())
        return false;
    const double standard = vertical(m_layoutOrientation) ? standardSize.width() : standardSize.height();
    const double newThickness = thicknessOf(page, m_layoutOrientation) + amount;
    // What the page gains, the footnotes lose. With a standard of 600, a page of 450 and an amount
    // of 14, the page becomes 464 and 136 remain, of which a divider of 15 leaves 121 for the
    // footnotes.
    const double maxThickness = standard - newThickness;
    const Range pageRange = characterRangeOfContainer(page);
    Range marker = Range::notFound();
    // Searched from the end, since the page's last marker belongs to the footnote at the chain's
    // end, the one whose tail can flow on without taking another footnote along.
    body->enumerateAttribute(JXPageViewFootnoteAttributeName, pageRange, platform::EnumerationOption::Reverse,
        [&](const QVariant& value, Range range, bool& stop) {
            if (value.isValid()) {
                marker = range;
                stop = true;
            }
        });
    if (marker.isNotFound())
        return false;
    // A marker without a record in this chain has no footnote in this view yet, so there is
    // nothing to split.
    const FootnoteRecord* record = footnoteRecordForMarker(footnotes.textStorage(), marker);
    if (!record)
        return false;
    const Range footnoteRange(record->textStart, record->chain->length() - record->textStart);
    // The page grows only after the split has succeeded; if it is refused, the page keeps its
    // thickness and the caller has to move text on instead.
    if (!shouldSplitFootnotesInFootnotesTextView_maxFootnotesThickness_footnoteTextRange_markerRange_desiredPageCutOffCharacterIndex(
            footnotes, maxThickness - footnoteDividerThickness(), footnoteRange, marker, cutOff))
        return false;
    setThickness(page, newThickness, m_layoutOrientation);
    return true;
}

// Runs after the page has been shortened for its footnotes. It moves lines of the body on or
// splits the last footnote, and then brings the chain into line with the markers that are left on
// the page.
bool JXPageLayoutView::
    handleWidowsAndOrphansAfterProcessingFootnotesInTextView_pageHasFootnotes_footnotesTextView_hasOverflowFootnote_standardPageTextViewSize_footnotesPushedDown_didSplitLastFootnote(
        TextView& page, bool hasFootnotes, TextView* footnotes, bool hasOverflow, QSizeF standardSize,
        quint64* pushedCount, bool* didSplit)
{
    // Set before the early returns, so the caller never reads a stale count.
    if (pushedCount)
        *pushedCount = 0;
    const QList<TextView*> pages = pageTextViews();
    const qsizetype index = pages.indexOf(&page);
    // The last page has no following page that could take lines, and a view that is not among the
    // pages cannot be handled.
    if (index < 0 || index == pages.size() - 1)
        return false;
    if (hasFootnotes) {
        // The page's thickness has just changed, so both containers are laid out again before the
        // range that decides about widows is read.
        m_layoutManager->ensureLayoutForTextContainer(*page.textContainer());
        m_layoutManager->ensureLayoutForTextContainer(*pages.at(index + 1)->textContainer());
    }
    const Range containerRange = characterRangeOfContainer(page);
    bool split = false;
    qsizetype pushedIndex = Range::NotFound;
    QVariantList pushed;
    const bool changed
        = handleWidowsAndOrphansForTextView_containerRange_pushedCharacterIndex_pushedFootnotes_splitFootnotesHandler(
            &page, containerRange, &pushedIndex, &pushed, [&](qsizetype cutOff, double amount) {
                // A footnote that already overflows has been split, and without a footnotes view
                // there is none to split; the handler then has to settle for moving lines.
                if (hasOverflow || !footnotes)
                    return false;
                const bool answer
                    = splitFootnotesTextView_toAvoidWidowsAndOrphansInTextView_standardpageTextViewSize_byReducingFootnotesHeightBy_desiredPageCutOffCharacterIndex(
                        *footnotes, page, standardSize, amount, cutOff);
                split = split || answer;
                return answer;
            });
    if (didSplit)
        *didSplit = split;
    if (!changed)
        return false;
    if (!pushed.isEmpty() && pushedIndex != Range::NotFound) {
        if (pushedCount)
            *pushedCount = quint64(pushed.size());
        // The footnotes whose markers moved on leave this page's chain.
        if (footnotes && footnotes->textStorage()) {
            // Footnotes stand in the chain in the order of their markers, so the earliest one
            // whose marker moved on marks where to cut. They are appended again when the walk
            // reaches their markers on the next page.
            platform::TextStorage* chain = footnotes->textStorage();
            qsizetype from = Range::NotFound;
            for (const FootnoteRecord& record : m_footnoteRecords) {
                if (record.chain == chain && record.markerRange.location >= pushedIndex)
                    from = from == Range::NotFound ? record.appendedRange.location
                                                   : std::min(from, record.appendedRange.location);
            }
            if (from != Range::NotFound)
                truncateFootnoteChain(*chain, from);
        }
    }
    if (pushedIndex != Range::NotFound) {
        // Lays out what was moved and a stretch beyond, clamped to the text's length, so that the
        // next step of the walk reads the new page ranges.
        const qsizetype end
            = std::min(containerRange.location + containerRange.length + LayoutLookahead, textStorage()->length());
        if (end > pushedIndex)
            m_layoutManager->ensureLayoutForCharacterRange(Range(pushedIndex, end - pushedIndex));
    }
    // The list is fetched again because the layout above may have changed the pages.
    const QList<TextView*> after = pageTextViews();
    if (index + 1 < after.size())
        m_layoutManager->ensureLayoutForTextContainer(*after.at(index + 1)->textContainer());
    return true;
}

// Tells whether a page may take a few units from the blank space above the footnotes because the
// last line of a paragraph would otherwise stand alone at the top of the next page.
bool JXPageLayoutView::
    shouldUseFootnoteFudgeAllowanceToAvoidWidowInTextView_proposedThickness_footnotesTextView_standardPageTextViewSize(
        TextView& page, double proposed, TextView* footnotes, QSizeF standardSize)
{
    if (!m_processWidowAndOrphanControlWithFootnotes || !footnotes)
        return false;
    const double standard = std::round(vertical(m_layoutOrientation) ? standardSize.width() : standardSize.height());
    const double allowance = footnoteFittingFudgeAllowance();
    // Compared in whole units, as the frames are. The enlarged page must stay within the standard
    // thickness and the divider band must be whole beforehand: with a standard of 600, a page of
    // 500 and footnotes of 85, exactly the 15 for a plain divider remain, which is enough.
    const double rounded = std::round(proposed);
    if (rounded > standard - allowance
        || standard - rounded - std::round(thicknessOf(*footnotes, m_layoutOrientation)) < footnoteDividerThickness())
        return false;
    platform::TextStorage* body = textStorage();
    const Range line = rangeOfLastLineInTextView_forProposedThickness(page, proposed);
    if (line.length <= 0)
        return false;
    // A last line of nothing but blanks is not worth the allowance.
    const QString& text = body->string();
    const platform::CharacterSet blank = platform::CharacterSet::whitespaceAndNewline();
    bool printable = false;
    for (qsizetype i = line.location; i < line.location + line.length && !printable; ++i)
        printable = !blank.contains(text.at(i).unicode());
    if (!printable)
        return false;
    // If the paragraph ends with this line, nothing of it is left to stand alone.
    const Range paragraph = platform::paragraphRange(text, Range(line.location, 0));
    if (paragraph.length <= 0 || paragraph.location + paragraph.length <= line.location + line.length)
        return false;
    // Paragraphs inside text blocks are left out.
    const QVariant style = body->attribute(platform::ParagraphStyleAttributeName, paragraph.location);
    if (style.canConvert<platform::ParagraphStyle>() && !style.value<platform::ParagraphStyle>().textBlocks().isEmpty())
        return false;
    // Just one remaining line makes the case; two or more already stand together on the next page.
    const Range rest(line.location + line.length, paragraph.location + paragraph.length - line.location - line.length);
    if (m_layoutManager->lineCountForCharacterRange(rest) != 1)
        return false;
    // A marker in that line would bring its footnote to this page as well, for which no room was
    // counted.
    return !hasFootnoteMarker(*body, rest);
}

// Called for a split footnote once the page's text has settled. If the text uses less room than
// was planned, the footnotes take over the difference, and the split is undone altogether when the
// rest fits.
void JXPageLayoutView::
    adjustFootnotesHeightAfterLayoutToReduceBlankSpaceBetweenTextView_andFootnotesTextView_standardPageTextViewSize_didRemoveOverflow(
        TextView& page, TextView& footnotes, QSizeF standardSize, bool* removed)
{
    if (removed)
        *removed = false;
    const double standard = vertical(m_layoutOrientation) ? standardSize.width() : standardSize.height();
    const double used = usedHeightInTextView(page, m_layoutOrientation);
    const double divider = footnoteDividerThickness();
    const double room = standard - used - divider;
    // The full remaining text is measured against the free room, less the allowance. With room for
    // 120, a need of 121.5 and an allowance of 2 it counts as fitting, because 120 is at least
    // 119.5.
    if (room >= fittedHeightForTextViewAllowingForDescenders(footnotes, m_layoutOrientation)
            - footnoteFittingFudgeAllowance()) {
        release(footnotes);
        sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(footnotes, false, m_layoutOrientation);
        // Tells the caller not to make a continuation view, as no text is left for one.
        if (removed)
            *removed = true;
        return;
    }
    // The view grows only when it gains at least 8 units, since the divider is already taken off
    // in room; smaller gaps are left blank.
    if (standard - thicknessOf(footnotes, m_layoutOrientation) - used >= divider + 8.0) {
        setThickness(footnotes, room, m_layoutOrientation);
        // More lines may show at the new thickness, so the break chosen by the split has to be
        // examined again.
        if (m_avoidWidowsAndOrphansInFootnotes)
            adjustFootnotesTextViewHeightToAvoidWidowsAndOrphans(footnotes, m_layoutOrientation);
    }
}

// A marker can move to this page after its footnote was set on the previous one. The footnote will
// be appended again here, so it is taken off the earlier page first, together with whatever
// follows it in that chain.
void JXPageLayoutView::fixUpDuplicateFootnotesIfNecessaryWithPreviousPageFootnotesTextView_firstMarkerRangeOnNewPage(
    TextView* previous, Range markerRange)
{
    if (!previous || !previous->textStorage())
        return;
    platform::TextStorage* chain = previous->textStorage();
    const FootnoteRecord* record = footnoteRecordForMarker(chain, markerRange);
    if (!record)
        return;
    const QRect old = previous->geometry();
    truncateFootnoteChain(*chain, record->appendedRange.location);
    // Nothing is left to show on the previous page, so its view goes too.
    if (chain->length() == 0 || characterRangeOfContainer(*previous).length == 0) {
        removeFootnotesView(*previous);
        return;
    }
    sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(*previous, false, m_layoutOrientation);
    QRect frame = previous->geometry();
    // Sizing keeps the top left corner, so the edge that belongs to the chosen placement is
    // restored here. With footnotes at the foot, a view at y 500 that shrinks from 100 to 60 moves
    // to 540 and still ends at 600; otherwise it stays right below the text.
    if (vertical(m_layoutOrientation)) {
        frame.moveTop(old.y());
        frame.moveLeft(m_keepFootnotesAtBottomOfPage ? old.x() : old.x() + old.width() - frame.width());
    } else {
        frame.moveLeft(old.x());
        frame.moveTop(m_keepFootnotesAtBottomOfPage ? old.y() + old.height() - frame.height() : old.y());
    }
    previous->setGeometry(frame);
}

void JXPageLayoutView::centerFootnotesInTextViewIfNecessary(TextView& footnotes)
{
    platform::TextStorage* chain = footnotes.textStorage();
    platform::LayoutManager* manager = footnotes.layoutManager();
    // Applies to a chain that is one line in all, so a second footnote or a wrapped one leaves the
    // alignment as it is.
    if (!m_centerSingleLineFootnotes || !chain || !manager || chain->length() == 0
        || manager->lineCountForCharacterRange(Range(0, chain->length())) != 1)
        return;
    const QRect old = footnotes.geometry();
    const QVariant value = chain->attribute(platform::ParagraphStyleAttributeName, 0);
    platform::ParagraphStyle style = value.canConvert<platform::ParagraphStyle>()
        ? value.value<platform::ParagraphStyle>()
        : platform::ParagraphStyle();
    // Kept before the indents are cleared, since the fitting test below still needs it. The
    // indents themselves go, so that they neither add to the measured width nor shift the centered
    // line.
    const double firstIndent = style.firstLineHeadIndent();
    style.setFirstLineHeadIndent(0);
    style.setHeadIndent(0);
    style.setTailIndent(0);
    // Measured on a copy, so the chain remains unchanged if the footnote turns out too wide.
    platform::MutableAttributedString copy(*chain);
    copy.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(0, copy.length()));
    platform::TextStorage measure(copy);
    auto measurer = std::make_shared<platform::LayoutManager>();
    measure.addLayoutManager(measurer);
    // Without a width limit the line cannot wrap, and the used rectangle gives its natural width.
    auto unlimited = std::make_shared<platform::TextContainer>(QSizeF(Unbounded, Unbounded));
    unlimited->setLineFragmentPadding(0);
    measurer->addTextContainer(unlimited);
    measurer->ensureLayoutForCharacterRange(Range(0, measure.length()));
    const double width = measurer->usedRectForTextContainer(*unlimited).width();
    measure.removeLayoutManager(measurer.get());
    const platform::TextContainer* container = footnotes.textContainer();
    // The indent is counted on both sides, so a line that nearly fills the column stays at its
    // margin. With a container of 300, no inset and an indent of 12, the text must be narrower
    // than 276.
    if (width >= container->size().width() - 2 * footnotes.textContainerInset().width() - 2 * firstIndent)
        return;
    style.setAlignment(platform::TextAlignment::Center);
    chain->beginEditing();
    chain->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), Range(0, chain->length()));
    chain->endEditing();
    sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(footnotes, false, m_layoutOrientation);
    // Where the new style makes the view more than 2 units thicker, the old frame is put back so
    // that it keeps its place on the page.
    if (thicknessOf(footnotes, m_layoutOrientation)
        > (vertical(m_layoutOrientation) ? old.width() : old.height()) + 2.0)
        footnotes.setGeometry(old);
}

// --- The page walk

void JXPageLayoutView::insertPageBreakForFootnotesAt(
    qsizetype index, const QString& characters, bool onlyParagraphStyle)
{
    platform::TextStorage* body = textStorage();
    QVariant style;
    if (onlyParagraphStyle) {
        // An index at the very end takes the style of the last character, and an empty body gives
        // -1, for which a default style is used.
        const qsizetype from = std::min(index, body->length() - 1);
        style = from >= 0 ? body->attribute(platform::ParagraphStyleAttributeName, from) : QVariant();
        if (!style.isValid())
            style = QVariant::fromValue(platform::ParagraphStyle());
    }
    body->beginEditing();
    body->replaceCharacters(Range(index, 0), characters);
    // The inserted characters keep the paragraph style and nothing else, so they cannot carry a
    // neighbour's footnote attribute and be taken for a marker.
    if (onlyParagraphStyle)
        body->setAttributes(
            platform::Attributes {{platform::ParagraphStyleAttributeName, style}}, Range(index, characters.length()));
    body->endEditing();
    // Recorded markers at or after the insertion shift with the text: two characters inserted at
    // 100 move a marker from 120 to 122. Without this, lookups by marker range would miss.
    for (FootnoteRecord& record : m_footnoteRecords) {
        if (record.markerRange.location >= index)
            record.markerRange.location += characters.length();
    }
}

// Walks the pages in order. For each page it gathers the footnotes of its markers, shortens the
// text, corrects widows and orphans, places the footnotes view, and lays out the next page before
// going there. Text left in the chain is carried to the next page, and what remains after the last
// page gets pages of its own.
void JXPageLayoutView::processFootnotesForPrintingIfNecessary()
{
    if (!m_printingSupportsFootnotes)
        return;
    // Results of an earlier pass are dropped before anything is measured, including the views and
    // records that refer to the storages released here.
    m_footnoteDividerRects.clear();
    clearFootnotesViews();
    m_footnoteTextStorages.clear();
    m_indexesOfPagesWithFootnotes = platform::IndexSet();
    platform::TextStorage* body = textStorage();
    if (pageTextViews().isEmpty() || !body)
        return;
    const qint64 o = m_layoutOrientation;
    // The first page's size is the measure for all pages, and every budget below is counted from
    // it.
    const QSizeF standardSize = pageTextViews().first()->geometry().size();
    m_footnoteStandardSize = standardSize;
    const double standard = vertical(o) ? standardSize.width() : standardSize.height();
    const double divider = footnoteDividerThickness();
    const double allowance = footnoteFittingFudgeAllowance();

    // Each page shortened for its notes keeps what of its text lies above them: only the rest is placed again.
    platform::LayoutManager& manager = *m_layoutManager;
    const bool keptPlacementBefore = manager.keepsPlacementAboveShrunkContainerEnds();
    manager.setKeepsPlacementAboveShrunkContainerEnds(m_footnotePassKeepsPlacementAboveNotes);
    // The setting belongs to the shared layout manager of the body, so it is put back however the
    // function is left.
    const auto restorePlacementKeeping = qScopeGuard(
        [&manager, keptPlacementBefore] { manager.setKeepsPlacementAboveShrunkContainerEnds(keptPlacementBefore); });

    // The footnotes view now being filled. It stays set between pages while its chain runs on, and
    // is null when the next marker has to open a new chain.
    TextView* current = nullptr;
    FootnoteChain chain;
    // True when current starts the page with text left over from the previous one, which takes
    // room before any marker of the page is looked at.
    bool carried = false;
    // Guarded, because the view may be destroyed before the next page's first marker is examined.
    QPointer<TextView> previousPageFootnotes;
    platform::IndexSet pagesWithFootnotes;
    // Keeps each chain's storage alive through the pass, since the records hold plain pointers and
    // chain is reset as soon as a chain is complete.
    QList<std::shared_ptr<platform::TextStorage>> chains;

    // The pages are asked for anew at every step: shortening a page moves text on, and that can
    // change how many there are.
    for (qsizetype i = 0; i < pageTextViews().size(); ++i) {
        TextView* page = pageTextViews().at(i);
        // Thickness of a page that is to hold no text: its insets and two units, too little for a
        // line.
        const double minimumThickness = 2 * page->textContainerInset().height() + 2.0;
        // Carried footnotes are paid for first: with a standard of 600, a divider of 15 and 90
        // carried over, 495 are left for the text.
        double available = carried ? standard - divider - thicknessOf(*current, o) : standard;
        const Range pageRange = characterRangeOfContainer(*page);
        const qsizetype start = pageRange.location;
        const qsizetype end = pageRange.location + pageRange.length;
        qsizetype layoutEnd = end;
        // Carried text counts as one footnote, so the page gets its view placed even without a
        // marker of its own.
        qsizetype count = carried ? 1 : 0;
        bool overflow = false;
        bool ownPage = false;
        double pageThickness = available;

        if (carried) {
            const QString& string = body->string();
            if (thicknessOf(*current, o) + divider >= standard) {
                // The carried footnotes take the whole page; the text waits for the next.
                constrain(*current, o);
                setThickness(*current, standard - divider, o);
                if (m_avoidWidowsAndOrphansInFootnotes)
                    adjustFootnotesTextViewHeightToAvoidWidowsAndOrphans(*current, o);
                const platform::CharacterSet newlines = platform::CharacterSet::newline();
                // After a newline the page break goes in front of that newline. Otherwise a line
                // separator follows the break. In both cases layoutEnd is moved past the inserted
                // characters, one or two.
                if (start > 0 && newlines.contains(string.at(start - 1).unicode())) {
                    insertPageBreakForFootnotesAt(start - 1, QStringLiteral("\f"), true);
                    layoutEnd = start + 1;
                } else {
                    insertPageBreakForFootnotesAt(start, QStringLiteral("\f\u2028"), true);
                    layoutEnd = start + 2;
                }
                // The rest of the carried text needs another view, and with ownPage set no markers
                // are looked for on this page.
                overflow = true;
                ownPage = true;
                pageThickness = minimumThickness;
            } else if (start > 0 && string.at(start - 1) == QChar(0x000C)) {
                // After a page break the carried footnotes get a page of their own.
                insertPageBreakForFootnotesAt(start, QStringLiteral("\f"), false);
                // The added break sends the text on to the following page, and layoutEnd takes in
                // the inserted character.
                layoutEnd = start + 1;
                ownPage = true;
                pageThickness = minimumThickness;
            }
        }

        if (!ownPage && pageRange.length > 0) {
            bool firstMarker = true;
            qsizetype index = start;
            while (index < end) {
                Range marker;
                // The run is looked up in the whole body and not just on this page, so a marker
                // that crosses the page's end is seen in full and left to the next page. A plain
                // run that reaches past the end shows that no marker is left here.
                const QVariant footnote
                    = body->attribute(JXPageViewFootnoteAttributeName, index, &marker, Range(0, body->length()));
                if (marker.location + marker.length > end)
                    break;
                if (!footnote.isValid()) {
                    index = marker.location + marker.length;
                    continue;
                }
                // Footnotes are set in marker order, so the page's first marker is the one to
                // compare with the previous page, and one check cuts off all that follow it there.
                if (firstMarker) {
                    fixUpDuplicateFootnotesIfNecessaryWithPreviousPageFootnotesTextView_firstMarkerRangeOnNewPage(
                        previousPageFootnotes.data(), marker);
                    previousPageFootnotes.clear();
                    firstMarker = false;
                }
                Range lineGlyphs;
                const QRectF line = m_layoutManager->lineFragmentRectForGlyphAtIndex(marker.location, &lineGlyphs);
                const double lineTop = page->textContainerOrigin().y() + line.y();
                // Thickness the page needs to show the marker's line whole. If that is more than
                // is available, the line moves on anyway and its footnote is handled on the next
                // page.
                const double required = lineTop + line.height() + page->textContainerInset().height();
                if (required > available)
                    break;
                // A chain is opened by the first footnote that needs one; footnotes that follow
                // carried text join the chain already running.
                if (!current) {
                    chain = makeFootnoteChain();
                    chains.append(chain.storage);
                    current = makeFootnotesView(chain);
                }
                FootnoteRecord record;
                record.chain = chain.storage.get();
                record.markerRange = marker;
                // The appended range starts at the separating newline and textStart after it. In a
                // chain of 40 characters they are 40 and 41; in an empty chain both are 0. Taking
                // the footnote out uses the first, measuring and splitting it the second.
                record.appendedRange.location = chain.storage->length();
                chain.storage->beginEditing();
                // The newline takes the attributes of the last character, so it ends the previous
                // footnote in that footnote's own style.
                if (chain.storage->length() > 0)
                    chain.storage->append(AttributedString(
                        QStringLiteral("\n"), chain.storage->attributesAtIndex(chain.storage->length() - 1)));
                record.textStart = chain.storage->length();
                chain.storage->append(footnote.value<AttributedString>());
                chain.storage->endEditing();
                record.appendedRange.length = chain.storage->length() - record.appendedRange.location;
                m_footnoteRecords.push_back(record);
                sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(*current, false, o);
                previousPageFootnotes = current;
                const double footnotesThickness = thicknessOf(*current, o);
                // Never more than before, as each footnote can only take room away. With a
                // standard of 600, footnotes of 85 and a divider of 15, the text may use 500.
                double allowed = std::min(available, standard - footnotesThickness - divider);
                // A near miss is accepted: if the marker's line needs 501.5 and the allowance is
                // 2, the limit becomes 502 and the line stays.
                if (allowed < required && required - allowed <= allowance)
                    allowed += allowance;
                // A line that opens the page cannot move on without leaving the page empty, so
                // such lines are treated differently below.
                const bool opensPage = lineGlyphs.location <= start;
                // Undoes the append above and brings the view back to its former thickness. It
                // relies on the footnote being the last in the chain.
                auto takeOut = [&] {
                    truncateFootnoteChain(*chain.storage, record.appendedRange.location);
                    sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(*current, false, o);
                };
                if (allowed >= required) {
                    // The line now last on the page may be the marker's own; the overlap test
                    // below tells whether a later marker on it would be the next to need room.
                    const Range lastLine = rangeOfLastLineInTextView_forProposedThickness(*page, allowed);
                    const qsizetype markerEnd = marker.location + marker.length;
                    const qsizetype lastLineEnd = lastLine.location + lastLine.length;
                    const bool onLastLine = marker.location < lastLineEnd && lastLine.location < markerEnd;
                    if (onLastLine && !opensPage && i < pageTextViews().size() - 1 && lastLineEnd > markerEnd
                        && hasFootnoteMarker(*body, Range(markerEnd, lastLineEnd - markerEnd))) {
                        // A line with a second marker moves on whole, with both footnotes.
                        takeOut();
                        available = heightToPushDownCharacterIndex_inTextView(marker.location, *page);
                        break;
                    }
                    ++count;
                    // The footnote stays, and later markers on the page are measured against the
                    // reduced room.
                    available = allowed;
                    index = markerEnd;
                    continue;
                }
                const Range footnoteRange(record.textStart, chain.storage->length() - record.textStart);
                const qsizetype cutOff
                    = m_layoutManager->characterRangeForGlyphRange(lineGlyphs).location + lineGlyphs.length;
                // Room for all footnotes if the page keeps its text just through the marker's
                // line: with a standard of 600, 480 required and a divider of 15 that is 105.
                const double maxThickness = standard - required - divider;
                bool split = available - lineTop > SplitThreshold
                    && shouldSplitFootnotesInFootnotesTextView_maxFootnotesThickness_footnoteTextRange_markerRange_desiredPageCutOffCharacterIndex(
                        *current, maxThickness, footnoteRange, marker, cutOff);
                // A marker whose line opens an empty page gains nothing by moving on: its footnote is split
                // whatever the settings say, or, when not one line of it fits, set clipped on this page.
                const bool stuck = opensPage && !carried;
                if (!split && stuck)
                    split
                        = shouldSplitFootnotesInFootnotesTextView_maxFootnotesThickness_footnoteTextRange_markerRange_desiredPageCutOffCharacterIndex(
                            *current, maxThickness, footnoteRange, marker, cutOff, true);
                if (split) {
                    // The text ends with the marker's line, and no later marker is looked at,
                    // because its footnote would come after the unfinished one.
                    available = required + SplitSlack;
                    ++count;
                    overflow = true;
                    break;
                }
                if (stuck) {
                    // The view is held to the room there is. Overflow stays false, so no
                    // continuation is made for this page.
                    constrain(*current, o);
                    setThickness(*current, std::max(1.0, maxThickness), o);
                    available = required;
                    ++count;
                    break;
                }
                // The footnote leaves the chain and the page is cut above the marker's line, so
                // both the line and its footnote are handled on the next page.
                takeOut();
                available = heightToPushDownCharacterIndex_inTextView(marker.location, *page);
                overflow = false;
                break;
            }
            pageThickness = available;
        }

        // Footnotes or a reduced thickness mean that the page's frame has to change; other pages
        // keep theirs.
        const bool pageChanged = count > 0 || pageThickness < standard;
        // Read before the page is resized: vertical text keeps its right edge, so the page's left
        // edge moves away from where the footnotes may begin.
        const int x0 = page->x();
        if (pageChanged) {
            if (m_processWidowAndOrphanControlWithFootnotes
                && shouldUseFootnoteFudgeAllowanceToAvoidWidowInTextView_proposedThickness_footnotesTextView_standardPageTextViewSize(
                    *page, pageThickness, current, standardSize))
                pageThickness += allowance;
            // Never below the minimum, so the insets fit. Vertical text gives up room on the left,
            // where its footnotes go.
            setThickness(*page, std::max(pageThickness, minimumThickness), o, true);
        }

        if (!ownPage && m_processWidowAndOrphanControlWithFootnotes) {
            quint64 pushed = 0;
            bool didSplit = false;
            if (handleWidowsAndOrphansAfterProcessingFootnotesInTextView_pageHasFootnotes_footnotesTextView_hasOverflowFootnote_standardPageTextViewSize_footnotesPushedDown_didSplitLastFootnote(
                    *page, count > 0, current, overflow, standardSize, &pushed, &didSplit)) {
                // No footnote moved on, so the page keeps them all; if the last one was split to
                // save a line of text, its rest needs a continuation.
                if (pushed == 0) {
                    overflow = overflow || didSplit;
                } else {
                    // The footnote that overflowed was the last one and has left with its marker,
                    // so the view need not stay constrained and nothing is carried on.
                    if (overflow && current)
                        release(*current);
                    count = std::max<qsizetype>(0, count - qsizetype(pushed));
                    // If footnotes remain, the view shrinks to them. If none do, view and chain
                    // are dropped, and the next marker opens new ones.
                    if (current && chain.storage->length() > 0 && count != 0) {
                        sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(*current, false, o);
                    } else if (current) {
                        m_unplacedFootnotesViews.removeAll(current);
                        delete current;
                        current = nullptr;
                        chain = FootnoteChain();
                    }
                    overflow = false;
                }
            }
        }

        TextView* continuation = nullptr;
        if (overflow && current) {
            bool removed = false;
            // May undo the split, so it has to run before a continuation is made. A container
            // added earlier would stand in the chain without text.
            adjustFootnotesHeightAfterLayoutToReduceBlankSpaceBetweenTextView_andFootnotesTextView_standardPageTextViewSize_didRemoveOverflow(
                *page, *current, standardSize, &removed);
            if (!removed)
                continuation = makeFootnotesView(chain);
        }

        if (pageChanged && current && count > 0) {
            QRect frame = current->geometry();
            if (vertical(o)) {
                frame.moveTop(page->y());
                frame.setHeight(page->height());
                // Places the footnotes right beside the text, one divider away. With x0 at 100, a
                // width of 600, 300 used, a divider of 15 and footnotes of 85, the left edge is at
                // 300. It is held at x0 when they belong at the page's far edge or the room runs
                // short.
                const double farthest
                    = x0 + standardSize.width() - usedHeightInTextView(*page, o) - divider - frame.width();
                frame.moveLeft(m_keepFootnotesAtBottomOfPage ? x0 : int(std::lround(std::max<double>(x0, farthest))));
            } else {
                frame.moveLeft(page->x());
                frame.setWidth(page->width());
                // The view ends at the page's foot or follows the text after the divider, but
                // never lies lower than the foot. With the page at 50, a standard of 600, 300
                // used, a divider of 15 and footnotes of 85, the two places are 565 and 365.
                const double bottom = page->y() + standardSize.height() - frame.height();
                const double afterText = page->y() + usedHeightInTextView(*page, o) + divider;
                frame.moveTop(int(std::lround(m_keepFootnotesAtBottomOfPage ? bottom : std::min(bottom, afterText))));
            }
            current->setGeometry(frame);
            if (!continuation)
                centerFootnotesInTextViewIfNecessary(*current);
            placeFootnotesView(*current);
            pagesWithFootnotes.add(i);
            if (continuation) {
                // Sized to all the text left over, because the next page subtracts this thickness
                // from its budget and compares it with a whole page.
                sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(*continuation, false, o);
                current = continuation;
                carried = true;
            } else {
                // The chain is complete; its storage lives on in chains.
                current = nullptr;
                chain = FootnoteChain();
                carried = false;
            }
        } else {
            carried = false;
        }

        // Covers this page, the characters inserted on it and the lookahead, so the next step
        // reads a settled range for its page.
        const qsizetype layoutStop = std::min(body->length(), layoutEnd + LayoutLookahead);
        if (layoutStop > start)
            m_layoutManager->ensureLayoutForCharacterRange(Range(start, layoutStop - start));
        const QList<TextView*> pages = pageTextViews();
        if (i + 1 < pages.size())
            m_layoutManager->ensureLayoutForTextContainer(*pages.at(i + 1)->textContainer());
    }

    // Taken after the walk, when the set of pages is final. The pages added below are appended in
    // order, so a position in this list is the real page's index, which printedFootnotes() relies
    // on.
    m_printingPageFrames.clear();
    for (const TextView* page : pageTextViews())
        m_printingPageFrames.append(pageFrameForTextView(page));

    // Footnote text left after the last page of text: pages of footnotes only.
    while (carried && current) {
        sizeTextViewToFitAllowingForDescenders_withoutAdditionalLayout(*current, false, o);
        const bool fits = thicknessOf(*current, o) <= standard - divider;
        // Raised first, since the new count is also the number of the page whose text frame is
        // asked for.
        setRealPageCount(m_realPageCount + 1);
        const QRectF pageFrame = frameForNewPageForPrinting(true);
        const QRectF textRect = textViewFrameForPageFrame_atPageNumber(pageFrame, m_realPageCount);
        // Constrained before the frame is set, so that setThickness passes the height on to the
        // container and the rest can flow to the next page.
        if (!fits)
            constrain(*current, o);
        QRectF frame;
        if (vertical(o)) {
            // Even without text above, room for the divider band is kept, so a page of footnotes
            // only is filled to the standard less the divider.
            const double width = fits ? current->width() : standardSize.width() - divider;
            frame = QRectF(textRect.right() - divider - width, textRect.y(), width, textRect.height());
        } else {
            const double height = fits ? current->height() : standardSize.height() - divider;
            frame = QRectF(textRect.x(), textRect.y() + divider, textRect.width(), height);
        }
        current->setGeometry(frame.toRect());
        // Setting the geometry alone leaves the container's size to a resize event that may come
        // late; this updates it before the next view is measured.
        setThickness(*current, vertical(o) ? frame.width() : frame.height(), o);
        placeFootnotesView(*current);
        // Page numbers count from 1 and this set from 0.
        pagesWithFootnotes.add(qsizetype(m_realPageCount) - 1);
        m_printingPageFrames.append(pageFrame);
        if (fits)
            break;
        current = makeFootnotesView(chain);
    }

    // Views that were made but found no place on a page are deleted here, so none outlives the
    // pass.
    for (const QPointer<TextView>& view : std::as_const(m_unplacedFootnotesViews))
        delete view.data();
    m_unplacedFootnotesViews.clear();

    // Built from the placed views at the very end, since a view can still be moved or removed
    // while the following page is handled. The band lies directly above the footnotes, or to their
    // right for vertical text.
    const QMarginsF margins = printSettingsMargins();
    for (TextView* view : footnotesViews()) {
        if (vertical(o))
            m_footnoteDividerRects.append(
                QRectF(view->x() + view->width(), view->y() + margins.top() - topMargin(), divider, view->height()));
        else
            m_footnoteDividerRects.append(QRectF(margins.left(), view->y() - divider, view->width(), divider));
    }
    // Chains whose footnotes were all taken out again are left out. Keeping the others holds alive
    // the storages that the records point to.
    for (const auto& storage : chains) {
        if (storage->length() > 0)
            m_footnoteTextStorages.append(storage);
    }
    m_indexesOfPagesWithFootnotes = pagesWithFootnotes;
    // Comes last, when the page count, the frames and the footnotes views are final.
    updatePrintedPagesAndViewsMap();
}

void JXPageLayoutView::drawFootnoteDividersForPrinting(QPainter& painter, QRectF pageRect) const
{
    // Style 1 keeps its band blank, so there is nothing to draw although room was reserved.
    if (!m_printingSupportsFootnotes || m_footnotesDividerStyle == 1)
        return;
    for (QRectF band : m_footnoteDividerRects) {
        // The drawn line stays within its band's top and bottom (and half a point below): the bands of
        // other pages are passed over before any of the work below.
        if (band.top() - 1 > pageRect.bottom() || band.bottom() + 1 < pageRect.top())
            continue;
        // Versos are mirrored by the painter (see beginPageInRect_atPlacement), so the band moves with them.
        const bool horizontal = !vertical(m_layoutOrientation);
        // The band is reduced to a line half a unit thick near its middle. A band 15 high puts it
        // 8 below the top, one 15 wide puts it 7 from the left.
        if (horizontal) {
            band.moveTop(band.y() + std::ceil(float(band.height()) / 2));
            band.setHeight(0.5);
        } else {
            band.moveLeft(band.x() + std::floor(float(band.width()) / 2));
            band.setWidth(0.5);
        }
        const double extent = horizontal ? band.width() : band.height();
        double offset = 0;
        double length = extent;
        // Style 0 draws a third of the extent from its start, and style 3 a fifth in the middle;
        // other styles that get here use the whole extent. For an extent of 400 that is 133 at
        // offset 0, or 80 at offset 160.
        if (m_footnotesDividerStyle == 0) {
            length = std::round(extent / 3);
        } else if (m_footnotesDividerStyle == 3) {
            length = std::round(extent / 5);
            offset = std::round((extent - length) / 2);
        }
        if (horizontal) {
            band.moveLeft(band.x() + offset);
            band.setWidth(length);
        } else {
            band.moveTop(band.y() + offset);
            band.setHeight(length);
        }
        if (hasPrinterMarks())
            band.moveLeft(band.x() + m_trimInsets.left());
        // Only this page's: the others would be written into every page's content, unseen.
        if (band.intersects(pageRect))
            painter.fillRect(band, Qt::black);
    }
}
