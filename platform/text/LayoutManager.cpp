/*
 * Keeps a text laid out in a row of containers and answers where its characters stand. Edits,
 * container changes and new settings take placement back to the first paragraph they touch, mark
 * the display and schedule background layout; queries then place what they need and read the
 * paragraph records. LayoutFlow, made afresh over this manager inside the methods, does the line
 * breaking and placing on the private state they share. Glyph and character indexes are the same
 * numbers throughout. Temporary attributes are kept apart, in sorted runs that ask for redrawing
 * but not for layout.
 */
#include "LayoutManager.h"

#include "platform/foundation/DelayedPerform.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutFlow.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextLayoutFonts.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"
#include "platform/text/TextViewAccessibility.h"
#include "platform/text/Typesetter.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QScopeGuard>
#include <QThread>
#include <cmath>
#include <limits>

namespace platform {

namespace layoutmanager {

// Names this manager's background pass. Scheduling, delaying and cancelling must all use this
// name, or a pass queued under another one would escape the cancel in setBackgroundLayoutEnabled.
const QString BackgroundLayoutAction = QStringLiteral("backgroundLayout");
// How long one slice of background layout may run before it yields to the event loop.
constexpr qint64 BackgroundSliceMilliseconds = 8;
// How long the width of an estimated placement must stay before background layout lays the text out exactly
// again: while a window edge is dragged, the next width would throw that work away.
constexpr qint64 EstimateRestMilliseconds = 250;
// An edit that puts in more paragraphs than this (a whole joined text) leaves them to be placed when asked
// for: the view it shows in often changes width for it (a scroller comes), and lines placed at once would
// be broken again.
constexpr qsizetype MostParagraphsPlacedByAnEdit = 2048;

bool unlimited(double extent)
{
    // Compared with half of Unlimited rather than with the value itself, so an extent that had
    // something taken off it still counts as having no end.
    return extent >= TextContainer::Unlimited * 0.5;
}

// The first paragraph with a line in the container or after it, among the placed ones. Placement goes forward
// through the containers, so the search goes back from the first paragraph whose first line lies there or
// after (found from the ordered keys) and stops at the first paragraph that ends before the container: a page
// near the start of a long text placed to its end (a book's footnotes, page by page) walked back over every
// paragraph's last line.
qsizetype firstParagraphEndingInContainerOrAfter(
    LayoutFlow& flow, const ParagraphRecordList& paragraphs, int index, qsizetype placed)
{
    qsizetype first = qsizetype(paragraphs.firstKeyedInContainerOrAfter(index, size_t(placed)));
    for (qsizetype p = first - 1; p >= 0; --p) {
        const ParagraphRecord& record = flow.paragraph(p);
        // A paragraph without lines says nothing about where the text stands, so the walk steps
        // over it without taking it as the result.
        if (record.lineCount() == 0)
            continue;
        // Example for container 2: paragraph 10 is the first keyed there, 9 begins in container 1
        // but ends in 2, and 8 ends in 1. The walk takes 9, stops at 8 and returns 9.
        if (record.lastLine().container < index)
            break;
        first = p;
    }
    return first;
}

} // namespace layoutmanager

using namespace layoutmanager;

LayoutManager::LayoutManager()
    : d(std::make_unique<Private>())
    , m_typesetter(std::make_unique<Typesetter>())
    , m_defaultFont(QStringLiteral("Helvetica"))
{
    m_defaultFont.setPointSizeF(12);
    // The typesetter holds a plain pointer back to its owner. setTypesetter sets it in the same
    // way for a typesetter installed later.
    m_typesetter->m_layoutManager = this;
    // Built although no storage is set yet: other methods read paragraphs.back() without testing
    // for an empty list. It must come after d exists, since LayoutFlow works on that state.
    LayoutFlow(*this).rebuildParagraphs();
}

LayoutManager::~LayoutManager()
{
    // Queued passes capture this manager, so they are cancelled before anything is torn down; one
    // that ran later would work on a destroyed object.
    cancelPreviousPerformRequests(this);
    LayoutFlow(*this).releaseParagraphs();
    // Containers are shared and may outlive the manager. Their back pointer is cleared so that a
    // later change of size is not reported to freed memory.
    for (const auto& container : m_textContainers)
        container->m_layoutManager = nullptr;
}

// --- Storage, containers, views

void LayoutManager::setTextStorage(TextStorage* textStorage)
{
    m_textStorage = textStorage;
    // The runs are kept by character position in the old text, so they mean nothing in the new
    // one.
    d->temporaryRuns.clear();
    // The records describe the old text until they are rebuilt, and the display call below already
    // looks paragraphs up in them. The order of these steps therefore matters.
    LayoutFlow(*this).rebuildParagraphs();
    invalidateDisplayForCharacterRange(Range(0, numberOfGlyphs()));
    scheduleBackgroundLayout();
}

// Moves all the layout managers of the old storage over, not just this one, so that views sharing
// a text go on sharing it. Without an old storage, or with the same one given again, nothing
// happens.
void LayoutManager::replaceTextStorage(TextStorage& newTextStorage)
{
    TextStorage* old = m_textStorage;
    if (!old || old == &newTextStorage)
        return;
    // A copy that shares ownership: adding a manager to the new storage may change the old
    // storage's list, and the loop must neither walk a changing list nor lose a manager halfway.
    const std::vector<std::shared_ptr<LayoutManager>> managers = old->layoutManagers();
    for (const std::shared_ptr<LayoutManager>& manager : managers)
        newTextStorage.addLayoutManager(manager);
}

void LayoutManager::addTextContainer(std::shared_ptr<TextContainer> textContainer)
{
    insertTextContainer(std::move(textContainer), int(m_textContainers.size()));
}

void LayoutManager::insertTextContainer(std::shared_ptr<TextContainer> textContainer, int index)
{
    if (!textContainer)
        return;
    // A container belongs to one manager at a time, so it leaves its previous one first. That
    // manager may be this one, which makes the call a move within the row.
    if (LayoutManager* previous = textContainer->layoutManager())
        previous->removeTextContainerAtIndex(previous->indexOfTextContainer(textContainer.get()));
    // Clamped after the removal above, because the row may just have become one shorter: with
    // three containers, moving one of them to index 3 puts it at index 2, the end of the remaining
    // two.
    index = std::clamp(index, 0, int(m_textContainers.size()));
    textContainer->m_layoutManager = this;
    m_textContainers.insert(m_textContainers.begin() + index, std::move(textContainer));
    // The used rects are kept by container index: one put in before others shifts them.
    if (index + 1 < int(m_textContainers.size()))
        d->usedRectsValid = false;
    invalidatePlacementFromContainer(index);
}

void LayoutManager::removeTextContainerAtIndex(int index)
{
    if (index < 0 || index >= int(m_textContainers.size()))
        return;
    // This copy keeps the container alive past the erase, so that its back pointer can still be
    // cleared when the row held the last reference.
    const std::shared_ptr<TextContainer> removed = m_textContainers[size_t(index)];
    m_textContainers.erase(m_textContainers.begin() + index);
    removed->m_layoutManager = nullptr;
    d->usedRectsValid = false;
    invalidatePlacementFromContainer(index);
}

int LayoutManager::indexOfTextContainer(const TextContainer* textContainer) const
{
    for (size_t i = 0; i < m_textContainers.size(); ++i) {
        if (m_textContainers[i].get() == textContainer)
            return int(i);
    }
    return -1;
}

void LayoutManager::textContainerChangedGeometry(TextContainer& textContainer)
{
    const int index = indexOfTextContainer(&textContainer);
    if (index < 0)
        return;
    LayoutFlow flow(*this);
    // Only a change of the first container can turn placement into an estimate, and only when
    // LayoutFlow allows it. The paragraphs keep their old positions for the time being, so a
    // change of width costs little here however long the text is. Otherwise placement is taken
    // back at once.
    if (index == 0 && flow.mayEstimatePlacement()) {
        // Everything placed becomes an estimate; drawing places what it shows anew (see Private::estimatedEnd).
        d->estimatedEnd = d->placedCount;
        // Started again at each change, so the rest time counts from the last one: with changes at
        // 0, 100 and 200 ms, the exact layout begins no earlier than 450 ms.
        d->sinceEstimate.start();
        invalidateDisplayFrom(0, 0);
        if (m_delegate)
            m_delegate->didInvalidateLayout(*this);
        scheduleBackgroundLayout();
        return;
    }
    invalidatePlacementFromContainer(index);
}

void LayoutManager::textContainerChangedSize(TextContainer& textContainer, QSizeF oldSize)
{
    const QSizeF size = textContainer.size();
    const int index = indexOfTextContainer(&textContainer);
    LayoutFlow flow(*this);
    // The short way is for a loss of height at an unchanged width. From 500 by 700 to 500 by 650
    // qualifies; 480 by 650 changes the line breaks and 500 by 720 may pull lines back from the
    // next container, so both go through the general path.
    if (!m_keepsPlacementAboveShrunkEnds || index < 0 || size.width() != oldSize.width()
        || !(size.height() < oldSize.height()) || flow.mayEstimatePlacement()) {
        textContainerChangedGeometry(textContainer);
        return;
    }
    // The walk below compares line positions with the new height, so estimated positions have to
    // be made exact first.
    flow.settleEstimatedPlacement();
    // Lines move on to the next container only where they do not fit, so a paragraph whose lines there all
    // end above the new end is placed as before, and so is every one before it. The first that reaches the
    // new end (or leaves the container, or sits in a table, or whose typesetter weighs where the container
    // ends) is placed again, and all after it.
    const qsizetype placed = d->placedCount;
    qsizetype first = firstParagraphEndingInContainerOrAfter(flow, d->paragraphs, index, placed);
    while (first < placed) {
        // This reference is read only within the turn of the loop; a paragraph without lines gives
        // no position to compare, so the walk ends there and placement starts again from it.
        const ParagraphRecord& record = flow.paragraph(first);
        if (record.lineCount() == 0 || record.tableIndex >= 0)
            break;
        const LineBox last = record.lastLine();
        // With a new height of 650, a paragraph whose last line ends at 640 stays where it is,
        // while one that ends at exactly 650 is already placed again.
        if (last.container != index || last.top + last.fragmentHeight >= size.height()
            || m_typesetter->placementDependsOnContainerEnd(Range(record.start, record.length)))
            break;
        ++first;
    }
    // When the walk got through all the placed paragraphs, first equals the placed count: nothing
    // placed is taken back, and placement goes on from where it stood.
    invalidatePlacementFromParagraph(first);
}

void LayoutManager::invalidatePlacementFromContainer(int index)
{
    LayoutFlow flow(*this);
    flow.settleEstimatedPlacement();
    // The first paragraph with a line in that container (or later), or where placement stopped: a page added
    // at the end costs nothing however long the text.
    qsizetype first = firstParagraphEndingInContainerOrAfter(flow, d->paragraphs, index, d->placedCount);
    // When the containers ran out inside a paragraph, some of its lines are placed and some are
    // not. Going back at least as far as that paragraph lets its lines be placed again in the
    // containers there are now.
    if (d->outOfContainers && d->partialParagraph >= 0)
        first = std::min(first, d->partialParagraph);
    flow.invalidatePlacementFrom(first);
    if (first == 0 && index == 0)
        flow.invalidatePlacementFrom(0);
    // Cleared because the row has changed and placement may now get further. While the flag is
    // set, performBackgroundLayout does not ask for another pass.
    d->outOfContainers = false;
    invalidateDisplayFromParagraph(first);
    if (m_delegate)
        m_delegate->didInvalidateLayout(*this);
    scheduleBackgroundLayout();
}

// The same steps as for a container, for a caller that already knows the first paragraph to place
// again. Estimated placement must have been settled by then, as this method does not do it.
void LayoutManager::invalidatePlacementFromParagraph(qsizetype first)
{
    LayoutFlow flow(*this);
    if (d->outOfContainers && d->partialParagraph >= 0)
        first = std::min(first, d->partialParagraph);
    flow.invalidatePlacementFrom(first);
    d->outOfContainers = false;
    invalidateDisplayFromParagraph(first);
    if (m_delegate)
        m_delegate->didInvalidateLayout(*this);
    scheduleBackgroundLayout();
}

TextView* LayoutManager::firstTextView() const
{
    return m_textContainers.empty() ? nullptr : m_textContainers.front()->textView();
}

TextView* LayoutManager::textViewForBeginningOfSelection() const
{
    return firstTextView();
}

void LayoutManager::setTypesetter(std::unique_ptr<Typesetter> typesetter)
{
    // A null argument brings back the plain Typesetter, so m_typesetter is never left null and the
    // rest of the class can use it without a test.
    m_typesetter = typesetter ? std::move(typesetter) : std::make_unique<Typesetter>();
    m_typesetter->m_layoutManager = this;
    // Line breaks and positions may depend on the typesetter, so the whole text is marked to be
    // broken again, not just placed again.
    invalidateLayoutForCharacterRange(Range(0, numberOfGlyphs()));
}

void LayoutManager::setDefaultFont(const QFont& font)
{
    m_defaultFont = font;
    invalidateLayoutForCharacterRange(Range(0, numberOfGlyphs()));
}

void LayoutManager::setExtraLineFragmentAttributes(const Attributes& attributes)
{
    if (attributes == m_extraLineFragmentAttributes)
        return;
    m_extraLineFragmentAttributes = attributes;
    // Only the empty last paragraph uses them.
    const qsizetype last = qsizetype(d->paragraphs.size()) - 1;
    // The last paragraph has length 0 when the text is empty or ends with a break. A range of
    // length 0 is enough to mark it, since invalidation works on whole paragraphs.
    if (d->paragraphs.back().length == 0)
        invalidateLayoutForCharacterRange(Range(d->startOf(last), 0));
}

void LayoutManager::setBackgroundLayoutEnabled(bool enabled)
{
    // Switching it off drops the queued pass as well. Text not placed by then stays that way until
    // a query asks for it, and switching it on again picks up from there.
    m_backgroundLayoutEnabled = enabled;
    if (enabled)
        scheduleBackgroundLayout();
    else
        cancelPreviousPerformRequests(this, BackgroundLayoutAction);
}

// --- Glyphs

qsizetype LayoutManager::numberOfGlyphs() const
{
    // Characters have one glyph each, so the storage's length is the glyph count. Ranges are cut
    // to it all over this class, and without a storage it is 0, which leaves them empty.
    return m_textStorage ? m_textStorage->length() : 0;
}

Range LayoutManager::glyphRangeForCharacterRange(Range characterRange, Range* actualCharacterRange) const
{
    // Both conversions only cut the range to the text, because glyph and character indexes are the
    // same numbers. The actual range reported back is therefore the cut one, not a widened one.
    const Range range = clampRange(characterRange, numberOfGlyphs());
    if (actualCharacterRange)
        *actualCharacterRange = range;
    return range;
}

Range LayoutManager::characterRangeForGlyphRange(Range glyphRange, Range* actualGlyphRange) const
{
    const Range range = clampRange(glyphRange, numberOfGlyphs());
    if (actualGlyphRange)
        *actualGlyphRange = range;
    return range;
}

// --- Layout

void LayoutManager::processEditingForTextStorage(TextStorage& textStorage, EditActions editedMask,
    Range newCharacterRange, qsizetype changeInLength, Range invalidatedCharacterRange)
{
    (void)invalidatedCharacterRange;
    // The records and runs here belong to one storage; applying another storage's positions to
    // them would shift the wrong text.
    if (&textStorage != m_textStorage)
        return;
    // Assistive software hears of the new characters before anything is laid out for them.
    if (editedMask.testFlag(EditAction::EditedCharacters))
        if (TextView* view = firstTextView())
            view->accessibility().charactersDidChange(newCharacterRange, changeInLength);
    // Done before any layout, so that the runs already match the new character positions when
    // something below leads to drawing.
    adjustTemporaryAttributesForEdit(newCharacterRange, changeInLength);
    // An edit is placed where the text stands exactly.
    LayoutFlow(*this).settleEstimatedPlacement();
    // While layout goes on, the used rect may lag behind what is placed: bring it up (only the paragraphs
    // placed since are summed) so that the edit can carry it over instead of every placed paragraph being
    // summed again after it.
    if (d->usedRectsValid && d->usedRectsGeneration == d->placementGeneration
        && d->usedRectsPlacedCount < d->placedCount && d->usedRects.size() == 1 && m_textContainers.size() == 1
        && d->tables.empty())
        usedRectForTextContainer(*m_textContainers.front());
    // Worked out before applyEdit replaces records and changes what counts as placed: afterwards
    // nothing could tell whether the cached rect matched the text before the edit. Stale
    // containers, several containers or tables all rule carrying it over out.
    const bool usedRectKnown = d->usedRectsValid && d->usedRectsGeneration == d->placementGeneration
        && d->usedRectsPlacedCount == d->placedCount && d->usedRectsStaleFrom == std::numeric_limits<int>::max()
        && d->usedRects.size() == 1 && d->tables.empty();
    LayoutFlow flow(*this);
    // The edit's result says which records are new (first and newCount) and which band the old
    // ones filled (oldTop to oldBottom). The rest of this method works from that band, since the
    // old records can no longer be asked.
    const LayoutFlow::EditResult edit = flow.applyEdit(newCharacterRange, changeInLength);
    bool placedInPlace = false;
    // Placing in place means laying out the edited paragraphs alone and shifting what follows by
    // one distance. That holds in a single container without an end; with an end, or with a second
    // container, a shift could push lines somewhere else.
    if (edit.wasPlaced && !edit.touchesTable && edit.newCount <= MostParagraphsPlacedByAnEdit
        && m_textContainers.size() == 1 && unlimited(m_textContainers.front()->size().height())) {
        // The edit can also turn ordinary paragraphs into table cells. Their position depends on
        // the other cells of the row, so a shift by one distance would not be right for them.
        bool newTable = false;
        for (qsizetype i = edit.first; i < edit.first + edit.newCount; ++i)
            newTable = newTable || flow.tableCellOf(flow.paragraph(i));
        if (!newTable)
            placedInPlace
                = flow.replaceInPlace(edit.first, edit.newCount, edit.oldTop, edit.oldBottom, edit.oldContainer);
    }
    // Dropped in every case. carryUsedRectOver marks it valid again when it can derive the new
    // rect from the old one.
    d->usedRectsValid = false;
    if (placedInPlace) {
        // An edit that took whole paragraphs out and put none in (the first paragraph deleted with its
        // break) leaves nothing new: what followed now starts where they started.
        double newBottom = edit.oldTop;
        if (edit.newCount > 0) {
            const LineBox line = flow.paragraph(edit.first + edit.newCount - 1).lastLine();
            newBottom = line.top + line.fragmentHeight;
        }
        // The last argument is how far the text below the edit moved: a band from 100 to 140 whose
        // new lines end at 154 gives 14, and lines ending at 126 give -14.
        if (usedRectKnown && edit.oldUsedInFirstContainer)
            carryUsedRectOver(edit.first, edit.newCount, edit.oldCount, edit.oldUsed, newBottom - edit.oldBottom);
        // With the height unchanged nothing below has moved, so the band alone is drawn again.
        // Otherwise everything from its top downwards has to be.
        if (newBottom == edit.oldBottom)
            invalidateDisplayInContainer(0, edit.oldTop, newBottom);
        else
            invalidateDisplayInContainer(0, edit.oldTop, TextContainer::Unlimited);
    } else {
        flow.invalidatePlacementFrom(edit.first);
        // The old position is used when there was one, because the new records have not been
        // placed and cannot say where the change shows.
        if (edit.wasPlaced)
            invalidateDisplayFrom(edit.oldContainer, edit.oldTop);
        else
            invalidateDisplayFromParagraph(edit.first);
        // The delegate is told on this path alone: after placing in place, the text is laid out as
        // far as it was before the edit.
        if (m_delegate)
            m_delegate->didInvalidateLayout(*this);
    }
    scheduleBackgroundLayout();
}

// Derives the used rect after an edit from the old rect and the edited paragraphs, so that typing
// in a long text does not sum all of it. Each early return leaves the cache invalid, as the caller
// set it, and the next query sums from the start. The holders are the paragraphs whose used bounds
// reach the right side of the rect; -1 means that their number is not known.
void LayoutManager::carryUsedRectOver(
    qsizetype first, qsizetype count, qsizetype oldCount, QRectF oldUsed, double delta)
{
    // Lines in one container follow each other down: paragraphs before the edit keep the top, those after
    // it hold the bottom and moved by delta. Summing every paragraph again is only needed when the edited
    // ones held a side of the rect that their new lines no longer reach. Edited last of those placed (typing
    // at the end of the text), their new lines hold the bottom.
    LayoutFlow flow(*this);
    // Some of the new paragraphs are not placed, so their bounds cannot be read yet.
    if (first + count > d->placedCount)
        return;
    const bool editedLast = first + count == d->placedCount;
    QRectF newUsed;
    for (qsizetype p = first; p < first + count; ++p) {
        const ParagraphRecord& record = flow.paragraph(p);
        // usedBounds can be taken as a whole only for a paragraph that lies entirely in container
        // 0.
        if (record.usedContainer != 0)
            return;
        newUsed = newUsed.united(record.usedBounds);
    }
    const QRectF old = d->usedRects.front();
    // Edited at the top, the new lines hold the top.
    if (first == 0 && newUsed.isNull())
        return;
    if (editedLast && (newUsed.isNull() || old.isNull()))
        return;
    // One edited paragraph that reached the right side was one of those counted as reaching it; of several,
    // how many did is not known.
    const bool heldRight = !oldUsed.isNull() && oldUsed.right() >= old.right();
    qsizetype holders = d->usedRightHolders;
    // If three paragraphs reach the right side and one of them is edited, two still hold it, and
    // the side stays even when the new lines are shorter. After several paragraphs were replaced
    // the count is given up.
    if (heldRight)
        holders = oldCount == 1 && holders >= 1 ? holders - 1 : -1;
    if (!oldUsed.isNull()) {
        // The shortcut rests on the neighbours holding top and bottom. If the old lines held the
        // top without being first, or the bottom without being last, that does not apply here, and
        // the full sum has to decide.
        if ((first > 0 && oldUsed.top() <= old.top()) || (!editedLast && oldUsed.bottom() >= old.bottom()))
            return;
        // No count is kept for the left side, so the old rect can be used only if the new lines
        // reach at least as far left as the old ones did.
        if (oldUsed.left() <= old.left() && (newUsed.isNull() || newUsed.left() > old.left()))
            return;
        // The side stays where other paragraphs still reach it.
        if (heldRight && holders <= 0 && (newUsed.isNull() || newUsed.right() < old.right()))
            return;
    }
    // With a right side at 300 and two holders left, one new paragraph reaching 320 moves the side
    // there and becomes its single holder; one reaching exactly 300 makes it three. An unknown
    // count stays unknown unless the side moves outwards.
    if (!newUsed.isNull() && newUsed.right() >= old.right()) {
        const double right = newUsed.right();
        qsizetype reaching = 0;
        for (qsizetype p = first; p < first + count; ++p)
            reaching += flow.paragraph(p).usedBounds.right() == right ? 1 : 0;
        if (right > old.right())
            holders = reaching;
        else if (holders >= 0)
            holders += reaching;
    }
    // Starts from the old rect, so a side that the edit did not touch is kept without looking at
    // the paragraphs that hold it.
    QRectF used = old;
    used.setBottom(editedLast ? newUsed.bottom() : old.bottom() + delta);
    if (first == 0)
        used.setTop(newUsed.top());
    if (!newUsed.isNull()) {
        used.setLeft(std::min(used.left(), newUsed.left()));
        used.setRight(std::max(used.right(), newUsed.right()));
    }
    d->usedRects.front() = used;
    d->usedRightHolders = holders;
    // The rect is marked valid together with the placed count and the generation it belongs to.
    // usedRectForTextContainer sums again as soon as one of them differs, so they have to be set
    // as a group.
    d->usedRectsValid = true;
    d->usedRectsPlacedCount = d->placedCount;
    d->usedRectsGeneration = d->placementGeneration;
}

// Marks the paragraphs the range touches to be broken again and takes placement back to the first
// of them. It works on whole paragraphs, and actualCharacterRange reports the range widened to
// them. An empty range marks the paragraph at its location.
void LayoutManager::invalidateLayoutForCharacterRange(Range characterRange, Range* actualCharacterRange)
{
    LayoutFlow flow(*this);
    flow.settleEstimatedPlacement();
    const Range range = clampRange(characterRange, numberOfGlyphs());
    const qsizetype first = flow.paragraphIndexForCharacter(range.location);
    // The end of a range is exclusive: characters 0 to 10 must not take in the paragraph that
    // begins at 10, hence the step back by one. An empty range has no last character and keeps its
    // location.
    const qsizetype last
        = flow.paragraphIndexForCharacter(std::max(range.location, range.max() - (range.length > 0 ? 1 : 0)));
    // Only these paragraphs lose their line breaks. Those after them are placed again as well, but
    // may keep the lines they have.
    for (qsizetype p = first; p <= last; ++p)
        flow.paragraph(p).shaped = false;
    if (actualCharacterRange)
        *actualCharacterRange
            = Range(flow.paragraph(first).start, flow.paragraph(last).end() - flow.paragraph(first).start);
    // Comes before placement is taken back, while the records can still say where the first
    // paragraph stood.
    invalidateDisplayFromParagraph(first);
    flow.invalidatePlacementFrom(first);
    d->usedRectsValid = false;
    if (m_delegate)
        m_delegate->didInvalidateLayout(*this);
    scheduleBackgroundLayout();
}

void LayoutManager::invalidateDisplayForCharacterRange(Range characterRange)
{
    if (m_textContainers.empty())
        return;
    LayoutFlow flow(*this);
    const Range range = clampRange(characterRange, numberOfGlyphs());
    const qsizetype first = flow.paragraphIndexForCharacter(range.location);
    // The end position itself is looked up, so a range that ends with a paragraph's break takes in
    // the paragraph after it too.
    const qsizetype last = flow.paragraphIndexForCharacter(range.max());
    for (qsizetype p = first; p <= last; ++p) {
        // This paragraph has no position yet. Everything from the end of the placed text on is
        // marked instead, which covers the paragraphs after it as well, so the loop can end.
        if (p >= d->placedCount) {
            invalidateDisplayFromParagraph(p);
            return;
        }
        const ParagraphRecord& record = flow.paragraph(p);
        if (record.usedContainer >= 0 && record.tableIndex < 0 && record.lineCount() > 0) {
            // Its lines follow each other in one container: one band from the first to the last (a range
            // over much of a long text leaves packed lines packed).
            const LineBox last = record.lastLine();
            invalidateDisplayInContainer(record.usedContainer, record.firstLine().top, last.top + last.fragmentHeight);
            continue;
        }
        // Lines spread over several containers, or standing in table cells, form no single band
        // and are marked one by one.
        for (const LineBox& line : record.lines())
            invalidateDisplayInContainer(line.container, line.top, line.top + line.fragmentHeight);
    }
}

void LayoutManager::invalidateDisplayInContainer(int container, double top, double bottom)
{
    if (container < 0 || container >= int(m_textContainers.size()))
        return;
    // The width is Unlimited rather than that of the lines, so that whatever is drawn beside the
    // text in this band is refreshed too. A container without a view has nothing to mark.
    if (TextView* view = m_textContainers[size_t(container)]->textView())
        view->setNeedsDisplayInContainerRect(QRectF(0, top, TextContainer::Unlimited, bottom - top));
}

void LayoutManager::invalidateDisplayFrom(int container, double top)
{
    // The given top applies to the first container alone; those after it are marked from 0,
    // because text that moves in one container can move in all that follow.
    for (int c = std::max(0, container); c < int(m_textContainers.size()); ++c)
        invalidateDisplayInContainer(c, c == container ? top : 0, TextContainer::Unlimited);
}

void LayoutManager::invalidateDisplayFromParagraph(qsizetype paragraph)
{
    LayoutFlow flow(*this);
    // Where the paragraph was (or the end of what is placed).
    const qsizetype known = std::min(paragraph, d->placedCount - 1);
    // With nothing placed, known is -1, and a paragraph without lines has no position to start
    // from. Both cases mark all the containers.
    if (known < 0 || flow.paragraph(known).lineCount() == 0) {
        invalidateDisplayFrom(0, 0);
        return;
    }
    // A placed paragraph is marked from the top of its first line. For paragraph 7 with five
    // placed, known is 4, and marking starts at the bottom of that paragraph's last line, where
    // the new text will follow.
    const LineBox line = known == paragraph ? flow.paragraph(known).firstLine() : flow.paragraph(known).lastLine();
    invalidateDisplayFrom(std::max(0, line.container), known == paragraph ? line.top : line.top + line.fragmentHeight);
}

// Placement runs in text order, so placing through the paragraph at the end of the range covers
// its beginning as well. The cost depends on how far down the range ends, not on its length.
void LayoutManager::ensureLayoutForCharacterRange(Range characterRange)
{
    LayoutFlow flow(*this);
    const Range range = clampRange(characterRange, numberOfGlyphs());
    flow.ensurePlacedThroughParagraph(
        flow.paragraphIndexForCharacter(range.max()), flow.paragraphIndexForCharacter(range.location));
}

void LayoutManager::ensureLayoutForTextContainer(TextContainer& textContainer)
{
    const int index = indexOfTextContainer(&textContainer);
    if (index >= 0)
        LayoutFlow(*this).ensurePlacedThroughContainer(index);
}

void LayoutManager::ensureLayoutForBoundingRect(QRectF bounds, TextContainer& textContainer)
{
    const int index = indexOfTextContainer(&textContainer);
    if (index < 0)
        return;
    LayoutFlow flow(*this);
    flow.estimateAboveRect(index, bounds.top());
    const double bottom = bounds.bottom();
    // The worker threads break lines for the width of container 0, so they help only when the rect
    // lies there. Paragraphs they do not take are broken during the placement below.
    if (index == 0)
        flow.shapeAheadOfPlacementOnWorkerThreads(bottom);
    // Goes on until the last placed line ends below the rect: with a bottom at 500, a line ending
    // at 500 still asks for another paragraph, one ending at 512 does not. After a table paragraph
    // it goes on in any case, since one cell's end says nothing about the other cells of the row.
    // With nothing placed, the first paragraph is always taken.
    flow.placeWhile([&](qsizetype next) {
        if (next == 0)
            return true;
        // Read without settling the text below the last edit (asked on every keystroke and paint).
        const ParagraphRecord& previous = d->paragraphs[size_t(next - 1)];
        const LineBox line = d->lineOf(next - 1, previous.lineCount() - 1);
        return line.container < index || (line.container == index && line.top + line.fragmentHeight <= bottom)
            || previous.tableIndex >= 0;
    });
}

qsizetype LayoutManager::firstUnlaidCharacterIndex() const
{
    if (d->placedCount >= qsizetype(d->paragraphs.size()))
        return numberOfGlyphs();
    const ParagraphRecord& record = d->paragraphs[size_t(d->placedCount)];
    const qsizetype start = d->startOf(d->placedCount);
    // When the containers ran out inside this paragraph, its first line that was not placed gives
    // the answer: a paragraph starting at 120 whose line starts at offset 45 gives 165. Otherwise
    // the whole paragraph is still to be placed.
    if (d->partialParagraph == d->placedCount && d->partialLine < qsizetype(record.lines().size()))
        return start + record.lines()[size_t(d->partialLine)].start;
    return start;
}

void LayoutManager::scheduleBackgroundLayout()
{
    // Also when an edit already laid everything out: the pass then only lets the views fit what was laid out.
    if (!m_backgroundLayoutEnabled || m_textContainers.empty() || !m_textStorage)
        return;
    // Nearly every change ends up here. The requests are coalesced, so a burst of edits leads to
    // one pass and not to one for each edit.
    performCoalesced(this, BackgroundLayoutAction, [this] { performBackgroundLayout(); });
}

void LayoutManager::performBackgroundLayout()
{
    // Without a text nothing is ever placed: another pass would be asked for on every turn of the event loop.
    if (!m_textStorage)
        return;
    // An estimate is left alone until the width has rested. If the last change was 100 ms ago, the
    // pass comes back in 0.15 seconds and checks again, because another change may have restarted
    // the clock in the meantime.
    if (d->estimatedEnd > 0) {
        const qint64 rested = d->sinceEstimate.elapsed();
        if (rested < EstimateRestMilliseconds) {
            performAfterDelay(this, BackgroundLayoutAction, QVariant(),
                double(EstimateRestMilliseconds - rested) / 1000.0, [this] { performBackgroundLayout(); });
            return;
        }
        LayoutFlow flow(*this);
        flow.settleEstimatedPlacement();
    }
    QElapsedTimer timer;
    timer.start();
    d->inBackgroundLayout = true;
    {
        // The guard clears the flag even when placement throws; left set, it would make later
        // placement look like part of a background pass.
        const auto done = qScopeGuard([this] { d->inBackgroundLayout = false; });
        // The clock is read between paragraphs, not within one, so a single very long paragraph
        // can make a slice run longer than its limit.
        LayoutFlow(*this).placeWhile([&](qsizetype) { return timer.elapsed() < BackgroundSliceMilliseconds; });
    }
    // More text is waiting and there is room for it, so the next slice is asked for with no delay
    // but through the event loop, which lets input and drawing in between. Once the containers
    // have run out another pass could place nothing; a change to the row clears that flag and
    // schedules one.
    if (d->placedCount < qsizetype(d->paragraphs.size()) && !d->outOfContainers) {
        // Let views grow to what is laid out so far.
        if (TextView* view = firstTextView())
            view->layoutManagerDidLayOutMore();
        performAfterDelay(this, BackgroundLayoutAction, QVariant(), 0.0, [this] { performBackgroundLayout(); });
    } else if (TextView* view = firstTextView()) {
        view->layoutManagerDidLayOutMore();
    }
}

// --- Queries

bool LayoutManager::locateGlyph(
    qsizetype glyphIndex, bool withoutAdditionalLayout, qsizetype& paragraph, qsizetype& line)
{
    // The lookup that the glyph queries share. An index equal to the glyph count is refused, so a
    // caret at the very end of the text has to be asked for through the insertion methods.
    if (!m_textStorage || glyphIndex < 0 || glyphIndex >= numberOfGlyphs())
        return false;
    LayoutFlow flow(*this);
    paragraph = flow.paragraphIndexForCharacter(glyphIndex);
    if (!withoutAdditionalLayout)
        flow.ensurePlacedThroughParagraph(paragraph, paragraph);
    const ParagraphRecord& record = flow.paragraph(paragraph);
    // Without additional layout the paragraph may not have been broken yet, or may have been
    // marked for breaking again. Its lines must not be searched then.
    if (!record.shaped)
        return false;
    line = flow.lineIndexForOffset(record, glyphIndex - record.start);
    // Having lines does not mean being placed: a paragraph can be broken ahead of placement, or
    // the containers can run out in the middle of it.
    return flow.isLinePlaced(paragraph, line);
}

Range LayoutManager::glyphRangeOfContainerIndex(int containerIndex) const
{
    // The first and the last placed line in the container, found from the ordered paragraph keys.
    qsizetype start = -1;
    qsizetype end = -1;
    // A paragraph that is placed in part counts too, up to its partialLine.
    const qsizetype placed = d->partialParagraph >= 0 ? d->partialParagraph + 1 : d->placedCount;
    const qsizetype low = qsizetype(d->paragraphs.firstKeyedInContainerOrAfter(containerIndex, size_t(placed)));
    // One step back, because the paragraph before the first one keyed here may begin in an earlier
    // container and end in this one.
    qsizetype p = std::max<qsizetype>(0, low - 1);
    LayoutFlow flow(const_cast<LayoutManager&>(*this));
    // The paragraph whose last line ends the range when that paragraph lies wholly in the container: its last
    // line is read once, after the walk (reading it unpacks all its lines).
    qsizetype endingParagraph = -1;
    for (; p < placed; ++p) {
        const ParagraphRecord& record = flow.paragraph(p);
        // The keys are in order, so no later paragraph can have a line in this container.
        if (record.keyContainer > containerIndex)
            break;
        if (p != d->partialParagraph && record.usedContainer == containerIndex && record.lineCount() > 0) {
            // All its lines lie in the container: its first and last say it (and leave packed lines packed).
            if (start < 0)
                start = record.start + record.firstLine().start;
            endingParagraph = p;
            continue;
        }
        // The careful way, for a paragraph split between containers or placed in part. Lines from
        // partialLine on have no place yet and must not count.
        for (size_t j = 0; j < record.lines().size(); ++j) {
            if (p == d->partialParagraph && qsizetype(j) >= d->partialLine)
                break;
            const LineBox& line = record.lines()[j];
            if (line.container != containerIndex)
                continue;
            if (start < 0)
                start = record.start + line.start;
            end = record.start + line.start + line.length;
            // This line comes later in the text than the paragraph remembered so far, so that one
            // no longer ends the range.
            endingParagraph = -1;
        }
    }
    if (endingParagraph >= 0) {
        const ParagraphRecord& record = flow.paragraph(endingParagraph);
        const LineBox last = record.lastLine();
        end = record.start + last.start + last.length;
    }
    if (start < 0)
        return Range(0, 0);
    return Range(start, end - start);
}

TextContainer* LayoutManager::textContainerForGlyphAtIndex(
    qsizetype glyphIndex, Range* effectiveGlyphRange, bool withoutAdditionalLayout)
{
    qsizetype paragraph = 0;
    qsizetype line = 0;
    if (!locateGlyph(glyphIndex, withoutAdditionalLayout, paragraph, line))
        return nullptr;
    const int container = LayoutFlow(*this).paragraph(paragraph).lines()[size_t(line)].container;
    if (effectiveGlyphRange)
        *effectiveGlyphRange = glyphRangeOfContainerIndex(container);
    // Indexing without a test relies on locateGlyph, which succeeds only for a placed line, and a
    // placed line names a container of the row.
    return m_textContainers[size_t(container)].get();
}

bool LayoutManager::locateLineFragment(qsizetype glyphIndex, bool withoutAdditionalLayout, Range* effectiveGlyphRange,
    qsizetype& paragraph, qsizetype& line)
{
    if (!locateGlyph(glyphIndex, withoutAdditionalLayout, paragraph, line))
        return false;
    if (effectiveGlyphRange) {
        const ParagraphRecord& record = LayoutFlow(*this).paragraph(paragraph);
        const LineBox& box = record.lines()[size_t(line)];
        *effectiveGlyphRange = Range(record.start + box.start, box.length);
    }
    return true;
}

QRectF LayoutManager::lineFragmentRectForGlyphAtIndex(
    qsizetype glyphIndex, Range* effectiveGlyphRange, bool withoutAdditionalLayout)
{
    qsizetype paragraph = 0;
    qsizetype line = 0;
    if (!locateLineFragment(glyphIndex, withoutAdditionalLayout, effectiveGlyphRange, paragraph, line))
        return QRectF();
    LayoutFlow flow(*this);
    const ParagraphRecord& record = flow.paragraph(paragraph);
    return flow.lineFragmentRect(record, record.lines()[size_t(line)]);
}

QRectF LayoutManager::lineFragmentUsedRectForGlyphAtIndex(
    qsizetype glyphIndex, Range* effectiveGlyphRange, bool withoutAdditionalLayout)
{
    qsizetype paragraph = 0;
    qsizetype line = 0;
    if (!locateLineFragment(glyphIndex, withoutAdditionalLayout, effectiveGlyphRange, paragraph, line))
        return QRectF();
    LayoutFlow flow(*this);
    const ParagraphRecord& record = flow.paragraph(paragraph);
    return flow.usedRect(record, record.lines()[size_t(line)]);
}

QPointF LayoutManager::locationForGlyphAtIndex(qsizetype glyphIndex)
{
    qsizetype paragraph = 0;
    qsizetype line = 0;
    if (!locateGlyph(glyphIndex, false, paragraph, line))
        return QPointF();
    LayoutFlow flow(*this);
    const ParagraphRecord& record = flow.paragraph(paragraph);
    const LineBox& box = record.lines()[size_t(line)];
    const QRectF fragment = flow.lineFragmentRect(record, box);
    // The x is made relative to the line fragment, while the y is the baseline as the line box
    // holds it: a glyph at x 130 in a fragment that starts at 100 gives 30.
    return QPointF(flow.xForOffset(paragraph, line, glyphIndex - record.start) - fragment.x(), box.baseline);
}

Range LayoutManager::glyphRangeForTextContainer(TextContainer& textContainer)
{
    const int index = indexOfTextContainer(&textContainer);
    if (index < 0)
        return Range(0, 0);
    // The range is complete only when the container is filled or the text has ended, so placement
    // has to come before reading it. glyphRangeOfContainerIndex itself places nothing.
    LayoutFlow(*this).ensurePlacedThroughContainer(index);
    return glyphRangeOfContainerIndex(index);
}

// Unites the used bounds of the placed paragraphs and keeps one rect for each container until
// placement changes. It places nothing itself, so in a text still being laid out the rect covers
// what is placed so far. When more paragraphs were added since the last call, it goes on from the
// kept rects instead of starting again.
QRectF LayoutManager::usedRectForTextContainer(TextContainer& textContainer) const
{
    const int index = indexOfTextContainer(&textContainer);
    if (index < 0)
        return QRectF();
    // Placement taken back and redone to the same count (a container put in) leaves other rects.
    constexpr int NoneStale = std::numeric_limits<int>::max();
    if (!d->usedRectsValid || d->usedRectsPlacedCount != d->placedCount
        || d->usedRectsGeneration != d->placementGeneration || d->usedRectsStaleFrom != NoneStale) {
        // Paragraphs only added since the last time (a page walk placing page after page, containers added
        // at the end), or taken back from a container on: sum theirs.
        const bool extending = d->usedRectsValid && d->usedRectsGeneration == d->placementGeneration
            && d->usedRectsPlacedCount >= 0 && d->usedRectsPlacedCount <= d->placedCount
            && d->usedRects.size() <= m_textContainers.size() && d->tables.empty();
        if (!extending) {
            d->usedRects.assign(m_textContainers.size(), QRectF());
        } else {
            d->usedRects.resize(m_textContainers.size());
            // The containers before the stale one keep their rects; the others are emptied and
            // filled again from the paragraphs placed since. With none stale the start is the
            // largest int, and the loop does nothing.
            for (size_t c = size_t(std::max(0, d->usedRectsStaleFrom)); c < d->usedRects.size(); ++c)
                d->usedRects[c] = QRectF();
        }
        // The count of paragraphs reaching the right side goes on from the rect it goes on from.
        const bool countsHolders = m_textContainers.size() == 1 && d->tables.empty();
        // Three cases: -1 with several containers or tables, where no count is kept; 0 when the
        // sum starts from an empty rect; otherwise the old count goes on together with the old
        // rect.
        qsizetype holders = !countsHolders ? -1 : !extending || d->usedRectsStaleFrom <= 0 ? 0 : d->usedRightHolders;
        d->usedRectsStaleFrom = NoneStale;
        LayoutFlow flow(const_cast<LayoutManager&>(*this));
        const qsizetype placed = d->placedCount;
        for (qsizetype p = extending ? d->usedRectsPlacedCount : 0; p < placed; ++p) {
            // Read without settling the pending shift: that would undo what it saves the next edit.
            const ParagraphRecord& unsettled = d->paragraphs[size_t(p)];
            if (unsettled.usedContainer >= 0 && unsettled.usedContainer < int(d->usedRects.size())) {
                QRectF& used = d->usedRects[size_t(unsettled.usedContainer)];
                const QRectF bounds = d->usedBoundsOf(p);
                if (countsHolders && !bounds.isNull()) {
                    // Paragraphs whose right sides reach 300, 280, 300 and 310 leave the count at
                    // 1, 1, 2 and then 1 again, since a wider one is the only holder of its side.
                    // carryUsedRectOver needs this number to know whether the side survives an
                    // edit.
                    if (used.isNull() || bounds.right() > used.right())
                        holders = 1;
                    else if (bounds.right() == used.right() && holders >= 0)
                        ++holders;
                }
                used = used.isNull() ? bounds : used.united(bounds);
                continue;
            }
            // This paragraph has no single container, so its lines are added one at a time, each
            // to the rect of its own container.
            const ParagraphRecord& record = flow.paragraph(p);
            for (const LineBox& line : record.lines()) {
                if (line.container < 0 || line.container >= int(d->usedRects.size()))
                    continue;
                QRectF& used = d->usedRects[size_t(line.container)];
                const QRectF lineUsed = flow.usedRect(record, line);
                // A paragraph counted line by line is not one of those counted as reaching the side.
                if (!lineUsed.isNull() && (used.isNull() || lineUsed.right() >= used.right()))
                    holders = -1;
                used = used.isNull() ? lineUsed : used.united(lineUsed);
            }
        }
        d->usedRightHolders = holders;
        // A cell's border can reach beyond the text in it, so the cells are added after the lines.
        // With tables the sum always starts afresh, so no cell of an earlier layout is left in the
        // rects.
        for (const TableBox& table : d->tables) {
            for (const TableBox::Cell& cell : table.cells) {
                if (cell.container >= 0 && cell.container < int(d->usedRects.size()))
                    d->usedRects[size_t(cell.container)] = d->usedRects[size_t(cell.container)].united(cell.borderRect);
            }
        }
        d->usedRectsValid = true;
        d->usedRectsPlacedCount = d->placedCount;
        d->usedRectsGeneration = d->placementGeneration;
    }
    return index < int(d->usedRects.size()) ? d->usedRects[size_t(index)] : QRectF();
}

double LayoutManager::estimatedUsedHeightForTextContainer(TextContainer& textContainer) const
{
    const QRectF used = usedRectForTextContainer(textContainer);
    const int index = indexOfTextContainer(&textContainer);
    const double laidBottom = used.isNull() ? 0.0 : used.bottom();
    // Only the last container takes the rest of the text.
    if (index < 0 || index + 1 != int(m_textContainers.size()))
        return laidBottom;
    const qsizetype laid = firstUnlaidCharacterIndex();
    const qsizetype rest = numberOfGlyphs() - laid;
    if (rest <= 0)
        return laidBottom;
    // If 1,000 characters reach down to 400, each counts for 0.4, and 500 more are taken to add
    // 200, giving 600. With nothing laid out yet there is no such ratio, and a sixtieth of the
    // default line height stands in for it.
    const double perCharacter
        = laid > 0 && laidBottom > 0 ? laidBottom / double(laid) : defaultLineHeightForFont(m_defaultFont) / 60.0;
    return laidBottom + perCharacter * double(rest);
}

QRectF LayoutManager::boundingRectForGlyphRange(Range glyphRange, TextContainer& textContainer)
{
    QRectF bounds;
    // A selected range that is not found asks for rects that hug the characters, without
    // stretching them to the ends of the lines.
    enumerateEnclosingRectsForGlyphRange(glyphRange, Range::notFound(), textContainer,
        [&](QRectF rect, bool&) { bounds = bounds.isNull() ? rect : bounds.united(rect); });
    return bounds;
}

void LayoutManager::enumerateLineFragmentsForGlyphRange(Range glyphRange, const LineFragmentBlock& block)
{
    if (!m_textStorage)
        return;
    const Range range = clampRange(glyphRange, numberOfGlyphs());
    LayoutFlow flow(*this);
    const qsizetype first = flow.paragraphIndexForCharacter(range.location);
    // The last character is looked up and not the end, so that a range ending with a break does
    // not lay out the paragraph after it. An empty range falls back to its own location.
    const qsizetype last = flow.paragraphIndexForCharacter(std::max(range.location, range.max() - 1));
    flow.ensurePlacedThroughParagraph(last, first);
    for (qsizetype p = first; p <= last; ++p) {
        const ParagraphRecord& record = flow.paragraph(p);
        if (record.length == 0)
            continue;
        for (qsizetype j = 0; j < qsizetype(record.lines().size()); ++j) {
            // Placement follows the text, so once a line is not placed there is nothing further to
            // report.
            if (!flow.isLinePlaced(p, j))
                return;
            const LineBox& line = record.lines()[size_t(j)];
            const Range lineRange(record.start + line.start, line.length);
            // An empty range is treated as one character long here. It finds the line that holds
            // its location, and not the line that ends there.
            if (lineRange.max() <= range.location || lineRange.location >= std::max(range.max(), range.location + 1))
                continue;
            bool stop = false;
            block(flow.lineFragmentRect(record, line), flow.usedRect(record, line),
                *m_textContainers[size_t(line.container)], lineRange, stop);
            if (stop)
                return;
        }
    }
}

void LayoutManager::enumerateEnclosingRectsForGlyphRange(
    Range glyphRange, Range selectedGlyphRange, TextContainer& textContainer, const RectBlock& block)
{
    const int containerIndex = indexOfTextContainer(&textContainer);
    if (!m_textStorage || containerIndex < 0)
        return;
    const Range range = clampRange(glyphRange, numberOfGlyphs());
    // With a selected range the rects are stretched for drawing a selection; without one they
    // cover just the characters.
    const bool selecting = !selectedGlyphRange.isNotFound();
    LayoutFlow flow(*this);
    const qsizetype first = flow.paragraphIndexForCharacter(range.location);
    const qsizetype last = flow.paragraphIndexForCharacter(range.max());
    flow.ensurePlacedThroughParagraph(last, first);
    for (qsizetype p = first; p <= last; ++p) {
        if (flow.paragraph(p).length == 0)
            continue;
        for (qsizetype j = 0; j < qsizetype(flow.paragraph(p).lines().size()); ++j) {
            if (!flow.isLinePlaced(p, j))
                return;
            const ParagraphRecord& record = flow.paragraph(p);
            const LineBox& line = record.lines()[size_t(j)];
            const qsizetype lineStart = record.start + line.start;
            const qsizetype lineEnd = lineStart + line.length;
            const qsizetype from = std::max(range.location, lineStart);
            const qsizetype to = std::min(range.max(), lineEnd);
            // When the range has characters, a line that it merely touches at an edge adds no
            // rect.
            if (line.container != containerIndex || from > to || (from == to && range.length > 0))
                continue;
            // A bare position belongs to one line: at 40, the line from 20 to 40 is passed over
            // and the line from 40 to 60 answers.
            if (from == to && !(range.length == 0 && from >= lineStart && from < std::max(lineEnd, lineStart + 1)))
                continue;
            // The extent of the characters: between the insertion points at both ends, and over every one
            // in between when the line mixes directions.
            const qsizetype contentEnd = record.start + record.contentLength();
            double left = flow.xForOffset(p, j, from - record.start);
            // Measured no further than the content, so that the paragraph's break adds no width of
            // its own.
            double right = flow.xForOffset(p, j, std::min(to, contentEnd) - record.start);
            if (left > right)
                std::swap(left, right);
            if (record.bidi) {
                for (qsizetype i = from + 1; i < std::min(to, contentEnd); ++i) {
                    const double x = flow.xForOffset(p, j, i - record.start);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            const QRectF fragment = flow.lineFragmentRect(record, line);
            if (selecting) {
                // A selection that goes on past the line reaches the line's end, one that came from before
                // begins at its start.
                const bool continuesAfter = selectedGlyphRange.max() > to && to >= std::min(lineEnd, contentEnd)
                    && lineEnd <= selectedGlyphRange.max();
                const bool comesFromBefore = selectedGlyphRange.location < lineStart;
                const bool rightToLeft = record.rightToLeft;
                // The side at which a line ends depends on the paragraph's direction: the right
                // one, or the left one in a right-to-left paragraph. It goes out to the edge of
                // the whole fragment.
                if (continuesAfter) {
                    if (rightToLeft)
                        left = fragment.left();
                    else
                        right = fragment.right();
                }
                // The starting side goes to the edge of the line's box and not to that of the
                // fragment, so the two ends of a selected line are not treated alike.
                if (comesFromBefore) {
                    if (rightToLeft)
                        right = std::max(right, record.blockLeft() + line.boxLeft + line.boxWidth);
                    else
                        left = std::min(left, record.blockLeft() + line.boxLeft);
                }
            }
            bool stop = false;
            block(QRectF(left, line.top + line.usedTop, std::max(right - left, range.length == 0 ? 0.0 : 0.0),
                      line.usedHeight),
                stop);
            if (stop)
                return;
        }
    }
}

QList<QRectF> LayoutManager::rectsForCharacterRange(
    Range characterRange, Range selectedCharacterRange, TextContainer& textContainer)
{
    QList<QRectF> rects;
    enumerateEnclosingRectsForGlyphRange(
        characterRange, selectedCharacterRange, textContainer, [&](QRectF rect, bool&) { rects.append(rect); });
    return rects;
}

bool LayoutManager::lineAtPointInContainer(
    QPointF point, TextContainer& textContainer, qsizetype& paragraph, qsizetype& line)
{
    const int containerIndex = indexOfTextContainer(&textContainer);
    if (!m_textStorage || containerIndex < 0)
        return false;
    // A rect of one by one at the point is enough to have the text placed down to it, so a point
    // in text not laid out before still finds its line.
    ensureLayoutForBoundingRect(QRectF(point.x(), point.y(), 1, 1), textContainer);
    return LayoutFlow(*this).lineAtPoint(containerIndex, point, paragraph, line);
}

qsizetype LayoutManager::glyphIndexForPoint(QPointF point, TextContainer& textContainer, double* fraction)
{
    return characterIndexForPoint(point, textContainer, fraction);
}

qsizetype LayoutManager::characterIndexForPoint(QPointF point, TextContainer& textContainer, double* fraction)
{
    if (fraction)
        *fraction = 0;
    qsizetype paragraph = 0;
    qsizetype line = 0;
    if (!lineAtPointInContainer(point, textContainer, paragraph, line))
        return 0;
    LayoutFlow flow(*this);
    const ParagraphRecord& record = flow.paragraph(paragraph);
    if (record.length == 0) {
        // The extra line after a final break: the last glyph, passed.
        if (fraction && numberOfGlyphs() > 0)
            *fraction = 1;
        return std::max<qsizetype>(0, numberOfGlyphs() - 1);
    }
    const LineBox& box = record.lines()[size_t(line)];
    qsizetype offset = flow.offsetForX(paragraph, line, point.x(), false);
    // A point beyond the end of the line answers with its last character. The clamp needs a line
    // of at least one character, which is why the empty paragraph has returned above.
    offset = std::clamp<qsizetype>(offset, box.start, box.start + box.length - 1);
    // The fraction says how much of the character the point has passed. Between 100 and 110, a
    // point at 104 gives 0.4; in right-to-left text the edges are swapped, and (104 - 110) / (100
    // - 110) gives 0.6.
    if (fraction) {
        const double a = flow.xForOffset(paragraph, line, offset);
        // A character of the paragraph's break has no width to divide by. Both edges are then the
        // same, and the fraction is 1 behind it and 0 otherwise.
        const double b = offset + 1 <= record.contentLength() ? flow.xForOffset(paragraph, line, offset + 1) : a;
        *fraction = a == b ? (point.x() > a ? 1.0 : 0.0) : std::clamp((point.x() - a) / (b - a), 0.0, 1.0);
    }
    return record.start + offset;
}

qsizetype LayoutManager::characterIndexForInsertionAtPoint(QPointF point, TextContainer& textContainer, bool* upstream)
{
    if (upstream)
        *upstream = false;
    qsizetype paragraph = 0;
    qsizetype line = 0;
    if (!lineAtPointInContainer(point, textContainer, paragraph, line))
        return 0;
    return insertionIndexOnLine(paragraph, line, point.x(), upstream);
}

qsizetype LayoutManager::insertionIndexOnLine(qsizetype paragraph, qsizetype line, double x, bool* upstream)
{
    if (upstream)
        *upstream = false;
    LayoutFlow flow(*this);
    const ParagraphRecord& record = flow.paragraph(paragraph);
    if (record.length == 0)
        return record.start;
    const LineBox& box = record.lines()[size_t(line)];
    const qsizetype offset = flow.offsetForX(paragraph, line, x, true);
    const bool lastLine = line + 1 == qsizetype(record.lines().size());
    // The last line ends before the paragraph's break, so that a click far to the right does not
    // put the caret behind the break, at the start of the next paragraph.
    const qsizetype lineEnd = lastLine ? record.contentLength() : box.start + box.length;
    // On a wrapped line from offset 20 to 45, a point far to the right gives 45, which is also
    // where the next line starts. The upstream flag is what tells the two places apart.
    const qsizetype clamped = std::clamp<qsizetype>(offset, box.start, lineEnd);
    // The end of a wrapped line is the start of the next: the caret stays on this line.
    if (upstream && !lastLine && clamped == lineEnd)
        *upstream = true;
    return record.start + clamped;
}

bool LayoutManager::lineAnswersForX(qsizetype paragraph, const LineBox& line, double x) const
{
    const ParagraphRecord& record = d->paragraphs.settled(size_t(paragraph));
    if (record.tableIndex < 0 || record.tableIndex >= int(d->tables.size()))
        return true;
    // In a table row x belongs to the nearest cell; the row's outer cells take what lies beyond them.
    const TableBox& table = d->tables[size_t(record.tableIndex)];
    // The middle of the line picks the row: a cell takes part only if its border rect spans that
    // height in the same container.
    const double y = line.top + line.fragmentHeight / 2;
    const TableBox::Cell* own = nullptr;
    const TableBox::Cell* nearest = nullptr;
    double nearestDistance = 0;
    for (const TableBox::Cell& cell : table.cells) {
        if (paragraph >= cell.firstParagraph && paragraph < cell.firstParagraph + cell.paragraphCount)
            own = &cell;
        if (cell.container != line.container || y < cell.borderRect.top() || y >= cell.borderRect.bottom())
            continue;
        const QRectF& box = cell.borderRect;
        // For a cell from 100 to 200, x 150 has distance 0, x 90 has 10 and x 230 has 30. At equal
        // distances the cell that comes first stays the nearest.
        const double distance = x < box.left() ? box.left() - x : (x >= box.right() ? x - box.right() : 0.0);
        if (!nearest || distance < nearestDistance) {
            nearest = &cell;
            nearestDistance = distance;
        }
    }
    // If the paragraph's own cell or a nearest cell cannot be found, the line is accepted;
    // refusing it could leave the caret with nowhere to go.
    return !own || !nearest || own == nearest;
}

// Moves a caret one line up or down while keeping its x. It finds the line the caret stands on,
// looks for the nearest line wholly below (direction above 0) or above it in the same container,
// and turns x into an index there. A line that answers for x wins over a nearer one that does not,
// which keeps the caret in its table column. The result is -1 when there is no such line.
qsizetype LayoutManager::characterIndexForInsertionOnAdjacentLine(
    qsizetype characterIndex, bool upstreamAffinity, int direction, double x, bool* upstream)
{
    if (upstream)
        *upstream = false;
    if (!m_textStorage)
        return -1;
    LayoutFlow flow(*this);
    const qsizetype index = std::clamp<qsizetype>(characterIndex, 0, numberOfGlyphs());
    const qsizetype paragraph = flow.paragraphIndexForCharacter(index);
    if (!flow.ensurePlacedThroughParagraph(paragraph, paragraph) && paragraph >= d->placedCount)
        return -1;
    qsizetype line = 0;
    LineBox from;
    {
        const ParagraphRecord& record = flow.paragraph(paragraph);
        const qsizetype offset = std::min(index - record.start, record.contentLength());
        line = flow.lineIndexForOffset(record, offset);
        // An index at a wrap stands for two places. With upstream affinity the caret is at the end
        // of the line above, so the move has to start from there.
        if (upstreamAffinity && line > 0 && offset == record.lines()[size_t(line)].start)
            --line;
        if (!flow.isLinePlaced(paragraph, line))
            return -1;
        // Copied, and the reference to the record ends with this block, because the search below
        // places further paragraphs and must not depend on a pointer into the records.
        from = record.lines()[size_t(line)];
    }
    const int container = from.container;
    const double top = from.top;
    const double bottom = from.top + from.fragmentHeight;
    // Fragments follow one another exactly; the slack only absorbs rounding.
    constexpr double slack = 0.5;
    qsizetype bestParagraph = -1;
    qsizetype bestLine = -1;
    double bestEdge = 0; // the top of the best line below, or the bottom of the best line above
    bool bestAnswers = false;
    const qsizetype count = qsizetype(d->paragraphs.size());
    auto consider = [&](qsizetype p) {
        const ParagraphRecord& record = flow.paragraph(p);
        for (qsizetype j = 0; j < qsizetype(record.lines().size()); ++j) {
            if (!flow.isLinePlaced(p, j))
                break;
            const LineBox& candidate = record.lines()[size_t(j)];
            if (candidate.container != container || (p == paragraph && j == line))
                continue;
            const double candidateBottom = candidate.top + candidate.fragmentHeight;
            // Going down from a line between 100 and 120, a candidate that starts at 119.7 counts
            // as below, while one that starts at 110, in a cell beside it, does not. The second
            // test keeps lines that start level with the current one out, however low it is.
            if (direction > 0 ? (candidate.top < bottom - slack || candidate.top <= top + slack)
                              : (candidateBottom > top + slack || candidateBottom >= bottom - slack))
                continue;
            const double edge = direction > 0 ? candidate.top : candidateBottom;
            const bool answers = lineAnswersForX(p, candidate, x);
            const bool nearer = direction > 0 ? edge < bestEdge : edge > bestEdge;
            // Answering for x comes first and nearness second. Between equals the line found first
            // stays.
            if (bestParagraph < 0 || (answers && !bestAnswers) || (answers == bestAnswers && nearer)) {
                bestParagraph = p;
                bestLine = j;
                bestEdge = edge;
                bestAnswers = answers;
            }
        }
    };
    if (direction > 0) {
        for (qsizetype p = paragraph; p < count; ++p) {
            // Paragraphs are placed one at a time as the search reaches them, so a step down near
            // the start does not lay out the whole text. It ends where nothing more can be placed.
            if (!flow.ensurePlacedThroughParagraph(p, paragraph) && !flow.isLinePlaced(p, 0))
                break;
            const ParagraphRecord& record = flow.paragraph(p);
            if (record.keyContainer > container)
                break;
            // Lines of later paragraphs (or table rows) start no higher than their key.
            if (bestAnswers && record.keyContainer == container && record.keyTop > bestEdge + slack)
                break;
            consider(p);
        }
    } else {
        for (qsizetype p = paragraph; p >= 0; --p) {
            const ParagraphRecord& record = flow.paragraph(p);
            // This paragraph begins in a later container, so all its lines lie outside the one
            // searched.
            if (record.keyContainer > container)
                continue;
            consider(p);
            const int table = record.tableIndex;
            const double rowTop = record.keyTop;
            // The paragraph ends in an earlier container, so nothing above it can lie in this one.
            if (record.lineCount() > 0 && record.lastLine().container >= 0 && record.lastLine().container < container)
                break;
            // Above a paragraph, or once a table row's cells are all seen, lines lie higher still.
            if (bestAnswers
                && (table < 0 || p == 0 || flow.paragraph(p - 1).tableIndex != table
                    || flow.paragraph(p - 1).keyTop != rowTop))
                break;
        }
    }
    if (bestParagraph < 0)
        return -1;
    return insertionIndexOnLine(bestParagraph, bestLine, x, upstream);
}

qsizetype LayoutManager::numberOfLines()
{
    // The whole text has to be laid out for an exact count, which can take long for a long text.
    // The empty last paragraph has a line as well, but is left out below.
    ensureLayoutForCharacterRange(Range(0, numberOfGlyphs()));
    qsizetype count = 0;
    d->paragraphs.forEach([&](const ParagraphRecord& record) {
        if (record.length > 0)
            count += qsizetype(record.lineCount());
    });
    return count;
}

qsizetype LayoutManager::lineCountForCharacterRange(Range characterRange)
{
    // Needed because the enumeration treats an empty range as one character long and would report
    // a line for it.
    if (characterRange.length == 0)
        return 0;
    qsizetype count = 0;
    enumerateLineFragmentsForGlyphRange(characterRange, [&](QRectF, QRectF, TextContainer&, Range, bool&) { ++count; });
    return count;
}

// The extra line is asked for on every keystroke (a view fits its height to it): it is read without
// settling the records between the edit and the end of the text.
bool LayoutManager::placeExtraLine()
{
    LayoutFlow flow(*this);
    const qsizetype last = qsizetype(d->paragraphs.size()) - 1;
    // The extra line exists only when the last paragraph is empty, and it has a position only if
    // placement gets that far; in both other cases the callers return an empty answer.
    return m_textStorage && d->paragraphs.back().length == 0
        && flow.ensurePlacedThroughParagraph(last, last, LayoutFlow::LayoutsOnTheWay::NotKept);
}

QRectF LayoutManager::extraLineFragmentRect()
{
    if (!placeExtraLine())
        return QRectF();
    const qsizetype last = qsizetype(d->paragraphs.size()) - 1;
    return LayoutFlow(*this).lineFragmentRect(d->paragraphs.back(), d->lineOf(last, 0));
}

QRectF LayoutManager::extraLineFragmentUsedRect()
{
    if (!placeExtraLine())
        return QRectF();
    const qsizetype last = qsizetype(d->paragraphs.size()) - 1;
    return LayoutFlow(*this).usedRect(d->paragraphs.back(), d->lineOf(last, 0));
}

TextContainer* LayoutManager::extraLineFragmentTextContainer()
{
    if (!placeExtraLine())
        return nullptr;
    return m_textContainers[size_t(d->paragraphs.back().firstLine().container)].get();
}

double LayoutManager::defaultLineHeightForFont(const QFont& font) const
{
    // The font that the layout uses is measured, not the one passed in, so that the height fits
    // the lines it will stand beside.
    const QFontMetricsF metrics(TextLayoutFonts::instance().layoutFont(font));
    return metrics.ascent() + metrics.descent() + metrics.leading();
}

double LayoutManager::defaultBaselineOffsetForFont(const QFont& font) const
{
    const QFontMetricsF metrics(TextLayoutFonts::instance().layoutFont(font));
    // The leading counts above the text: with an ascent of 10, a descent of 3 and a leading of 2,
    // the line is 15 high and its baseline lies 12 below its top.
    return metrics.ascent() + metrics.leading();
}

QRectF LayoutManager::insertionPointRectForCharacterIndex(
    qsizetype characterIndex, bool upstreamAffinity, TextContainer** textContainer)
{
    if (textContainer)
        *textContainer = nullptr;
    if (!m_textStorage)
        return QRectF();
    LayoutFlow flow(*this);
    const qsizetype index = std::clamp<qsizetype>(characterIndex, 0, numberOfGlyphs());
    const qsizetype paragraph = flow.paragraphIndexForCharacter(index);
    if (!flow.ensurePlacedThroughParagraph(paragraph, paragraph) && paragraph >= d->placedCount)
        return QRectF();
    const ParagraphRecord& record = flow.paragraph(paragraph);
    // Held at the end of the content, so an index inside the paragraph's break puts the caret
    // before the break.
    const qsizetype offset = std::min(index - record.start, record.contentLength());
    qsizetype line = flow.lineIndexForOffset(record, offset);
    // At a wrap, upstream affinity shows the caret at the end of the line before and not at the
    // start of this one. The first line has none before it.
    if (upstreamAffinity && line > 0 && offset == record.lines()[size_t(line)].start)
        --line;
    if (!flow.isLinePlaced(paragraph, line))
        return QRectF();
    const LineBox& box = record.lines()[size_t(line)];
    if (textContainer)
        *textContainer = m_textContainers[size_t(box.container)].get();
    const double x = flow.xForOffset(paragraph, line, offset);
    // The caret starts at the used top and not at the top of the fragment, so space added above
    // the line does not lengthen it.
    return QRectF(x, box.top + box.usedTop, 1.0, box.height);
}

qsizetype LayoutManager::characterIndexMovedVisually(qsizetype characterIndex, bool toTheRight)
{
    if (!m_textStorage)
        return -1;
    LayoutFlow flow(*this);
    const qsizetype index = std::clamp<qsizetype>(characterIndex, 0, numberOfGlyphs());
    const qsizetype paragraph = flow.paragraphIndexForCharacter(index);
    QTextLayout& layout = flow.layoutOf(paragraph);
    // Read after layoutOf, which may have to shape the paragraph first; the index shift used below
    // has to belong to that layout.
    const ParagraphRecord& record = flow.paragraph(paragraph);
    // The layout's positions are ahead of the paragraph's offsets by indexShift: with a shift of
    // 2, offset 5 is position 7, and a move to position 8 comes back as offset 6.
    const int position = int(std::min(index - record.start, record.contentLength()) + record.indexShift);
    const int moved = toTheRight ? layout.rightCursorPosition(position) : layout.leftCursorPosition(position);
    // Qt returns the same position when it cannot move further, and a position below the shift
    // lies before the paragraph's first character. Both mean that the caret has to leave the
    // paragraph, which is the caller's task.
    if (moved == position || moved < record.indexShift)
        return -1;
    return record.start + (moved - record.indexShift);
}

bool LayoutManager::isParagraphRightToLeft(qsizetype characterIndex)
{
    LayoutFlow flow(*this);
    const qsizetype paragraph
        = flow.paragraphIndexForCharacter(std::clamp<qsizetype>(characterIndex, 0, numberOfGlyphs()));
    // Called for its effect and not for its result: the direction is settled when the paragraph is
    // laid out.
    flow.layoutOf(paragraph);
    return flow.paragraph(paragraph).rightToLeft;
}

// --- Temporary attributes

void LayoutManager::changeTemporaryAttributes(
    Range characterRange, const std::function<Attributes(const Attributes&)>& change)
{
    changeTemporaryAttributesInRanges({characterRange}, change);
}

void LayoutManager::changeTemporaryAttributesInRanges(
    const QList<Range>& characterRanges, const std::function<Attributes(const Attributes&)>& change)
{
    // The ranges clamped, sorted and joined where they meet, so one sweep over the runs and the ranges
    // together changes them all: many ranges cost one pass, not one pass each.
    QList<Range> ranges;
    ranges.reserve(characterRanges.size());
    for (const Range& range : characterRanges) {
        const Range clamped = clampRange(range, numberOfGlyphs());
        if (clamped.length > 0)
            ranges.append(clamped);
    }
    if (ranges.isEmpty())
        return;
    std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.location < b.location; });
    QList<Range> joined {ranges.first()};
    for (qsizetype i = 1; i < ranges.size(); ++i) {
        Range& last = joined.last();
        // Ranges that only touch are joined too: 3 to 5 and 5 to 9 become 3 to 9. Taking the
        // larger end keeps a short range inside a long one from cutting it off.
        if (ranges.at(i).location <= last.max())
            last.length = std::max(last.max(), ranges.at(i).max()) - last.location;
        else
            joined.append(ranges.at(i));
    }

    const std::vector<TemporaryRun>& runs = d->temporaryRuns;
    std::vector<TemporaryRun> result;
    result.reserve(runs.size() + 2 * size_t(joined.size()));
    // Keeps the rules the other methods rely on: runs in order, none empty, none without
    // attributes, and neighbours with equal attributes made into one.
    auto push = [&](qsizetype start, qsizetype length, const Attributes& attributes) {
        if (length <= 0 || attributes.isEmpty())
            return;
        if (!result.empty() && result.back().end() == start && result.back().attributes == attributes) {
            result.back().length += length;
            return;
        }
        result.push_back({start, length, attributes});
    };
    QList<Range> changedRanges;
    auto markChanged = [&](qsizetype start, qsizetype stop) {
        if (!changedRanges.isEmpty() && changedRanges.last().max() == start)
            changedRanges.last().length += stop - start;
        else
            changedRanges.append(Range(start, stop - start));
    };
    // Covers both the last run and the last range, so that runs behind the last range are copied
    // over and not lost.
    const qsizetype end = std::max(runs.empty() ? 0 : runs.back().end(), joined.last().max());
    size_t run = 0;
    qsizetype range = 0;
    // Each turn handles one stretch in which nothing begins or ends. A run from 0 to 10 with a
    // range from 4 to 6 gives three: 0 to 4 copied, 4 to 6 changed, and 6 to 10 copied.
    for (qsizetype position = 0; position < end;) {
        while (run < runs.size() && runs[run].end() <= position)
            ++run;
        while (range < joined.size() && joined.at(range).max() <= position)
            ++range;
        const bool inRun = run < runs.size() && runs[run].start <= position;
        const bool inRange = range < joined.size() && joined.at(range).location <= position;
        const qsizetype runBoundary = inRun ? runs[run].end() : (run < runs.size() ? runs[run].start : end);
        const qsizetype rangeBoundary
            = inRange ? joined.at(range).max() : (range < joined.size() ? joined.at(range).location : end);
        // Lies beyond the position in every case: what ends at or before the position was skipped
        // above, and what has not begun starts after it. That is what makes the loop end.
        const qsizetype next = std::min(runBoundary, rangeBoundary);
        // Outside a run the base is an empty set, and the change is applied to it all the same;
        // this is how text without marks gets its first one.
        const Attributes& base = inRun ? runs[run].attributes : Attributes();
        if (inRange) {
            const Attributes changed = change(base);
            if (changed != base)
                markChanged(position, next);
            push(position, next - position, changed);
        } else {
            push(position, next - position, base);
        }
        position = next;
    }
    d->temporaryRuns = std::move(result);
    // Only the text whose attributes really changed is drawn again: marks set again where they already are
    // (a focus that follows the typing, say) cost nothing.
    for (const Range& range : changedRanges)
        invalidateDisplayForCharacterRange(range);
}

void LayoutManager::addTemporaryAttributeInRanges(
    const QString& name, const QVariant& value, const QList<Range>& ranges)
{
    changeTemporaryAttributesInRanges(ranges, [&](const Attributes& attributes) {
        Attributes result = attributes;
        result.insert(name, value);
        return result;
    });
}

void LayoutManager::adjustTemporaryAttributesForEdit(Range newRange, qsizetype changeInLength)
{
    std::vector<TemporaryRun>& runs = d->temporaryRuns;
    if (runs.empty())
        return;
    const qsizetype editStart = newRange.location;
    // The end of the replaced text in the old positions. If characters 10 to 15 are new and the
    // length grew by 3, they replaced 10 to 12. A run from 8 to 20 then becomes 8 to 10 and 15 to
    // 23.
    const qsizetype oldEnd = newRange.max() - changeInLength;
    std::vector<TemporaryRun> result;
    result.reserve(runs.size() + 1);
    for (const TemporaryRun& run : runs) {
        // Replaced characters lose their temporary attributes; inserted ones get none.
        if (run.end() <= editStart) {
            // A run that ends exactly where text is inserted stays as it was, so typing behind a
            // mark does not make it longer. One that starts there moves along.
            result.push_back(run);
        } else if (run.start >= oldEnd) {
            TemporaryRun moved = run;
            moved.start += changeInLength;
            result.push_back(moved);
        } else {
            if (run.start < editStart)
                result.push_back({run.start, editStart - run.start, run.attributes});
            if (run.end() > oldEnd)
                result.push_back({newRange.max(), run.end() - oldEnd, run.attributes});
        }
    }
    runs = std::move(result);
}

void LayoutManager::setTemporaryAttributes(const Attributes& attributes, Range characterRange)
{
    // The old set is ignored, so this replaces all the temporary attributes of the range. An empty
    // set clears them, since runs without attributes are not kept.
    changeTemporaryAttributes(characterRange, [&](const Attributes&) { return attributes; });
}

void LayoutManager::addTemporaryAttribute(const QString& name, const QVariant& value, Range characterRange)
{
    changeTemporaryAttributes(characterRange, [&](const Attributes& attributes) {
        Attributes result = attributes;
        result.insert(name, value);
        return result;
    });
}

void LayoutManager::addTemporaryAttributes(const Attributes& added, Range characterRange)
{
    changeTemporaryAttributes(characterRange, [&](const Attributes& attributes) {
        Attributes result = attributes;
        result.insert(added);
        return result;
    });
}

void LayoutManager::removeTemporaryAttribute(const QString& name, Range characterRange)
{
    changeTemporaryAttributes(characterRange, [&](const Attributes& attributes) {
        Attributes result = attributes;
        result.remove(name);
        return result;
    });
}

Attributes LayoutManager::temporaryAttributesAtCharacterIndex(qsizetype characterIndex, Range* effectiveRange)
{
    const std::vector<TemporaryRun>& runs = d->temporaryRuns;
    // The runs are sorted and do not overlap, so the only one that can hold the index is the last
    // that starts at or before it.
    auto after = std::upper_bound(runs.begin(), runs.end(), characterIndex,
        [](qsizetype index, const TemporaryRun& run) { return index < run.start; });
    if (after != runs.begin()) {
        const TemporaryRun& run = *(after - 1);
        if (characterIndex < run.end()) {
            if (effectiveRange)
                *effectiveRange = Range(run.start, run.length);
            return run.attributes;
        }
    }
    if (effectiveRange) {
        // Between runs the effective range is the whole gap: with runs from 5 to 8 and 12 to 15,
        // index 9 reports 8 to 12. Behind the last run the gap goes to the end of the text, or
        // past the index if that lies further.
        const qsizetype gapStart = after == runs.begin() ? 0 : (after - 1)->end();
        const qsizetype gapEnd = after == runs.end() ? std::max(numberOfGlyphs(), characterIndex + 1) : after->start;
        *effectiveRange = Range(gapStart, gapEnd - gapStart);
    }
    return {};
}

QVariant LayoutManager::temporaryAttribute(
    const QString& name, qsizetype characterIndex, Range* longestEffectiveRange, Range rangeLimit)
{
    Range effective;
    const QVariant value = temporaryAttributesAtCharacterIndex(characterIndex, &effective).value(name);
    if (longestEffectiveRange) {
        const Range limit = rangeLimit.isNotFound() ? Range(0, numberOfGlyphs()) : rangeLimit;
        // Widen over neighbouring runs with the same value of this attribute.
        qsizetype start = effective.location;
        qsizetype end = effective.max();
        // Goes back one run or gap at a time. Runs that differ in other attributes are joined as
        // long as this one's value is equal, and a gap joins when the value is missing on both
        // sides.
        while (start > limit.location) {
            Range previous;
            const QVariant other = temporaryAttributesAtCharacterIndex(start - 1, &previous).value(name);
            if (!attributeValuesEqual(other, value))
                break;
            start = previous.location;
        }
        while (end < limit.max()) {
            Range next;
            const QVariant other = temporaryAttributesAtCharacterIndex(end, &next).value(name);
            if (!attributeValuesEqual(other, value))
                break;
            end = next.max();
        }
        // The steps take whole runs and can overshoot the limit, so the range is trimmed at the
        // end. If it lies outside the limit altogether, its length becomes 0 and not negative.
        start = std::max(start, limit.location);
        end = std::min(end, limit.max());
        *longestEffectiveRange = Range(start, std::max<qsizetype>(0, end - start));
    }
    return value;
}

std::optional<QColor> LayoutManager::colorForShowingGlyphs(const Attributes& attributes, Range)
{
    // Links show in the link colour of the first view, when it sets one.
    if (!attributes.contains(LinkAttributeName))
        return std::nullopt;
    const TextView* view = firstTextView();
    const QVariant linkColor = view ? view->linkTextAttributes().value(ForegroundColorAttributeName) : QVariant();
    // A colour that is missing or stored as another type gives no override, so the link keeps the
    // colour its text has.
    if (linkColor.metaType() != QMetaType::fromType<QColor>())
        return std::nullopt;
    return linkColor.value<QColor>();
}

QSizeF LayoutManager::attachmentSize(const TextAttachment& attachment, qsizetype) const
{
    // A size set on the attachment itself wins, whatever its image measures.
    if (!attachment.bounds().size().isEmpty())
        return attachment.bounds().size();
    const QImage image = attachment.image();
    // An attachment without an image still gets a small square, so that it takes up room in its
    // line.
    if (image.isNull())
        return QSizeF(16, 16);
    // Points are pixels at 72 dpi; an image without its own resolution (Qt's default) counts as 72 dpi.
    const int defaultDotsPerMeter = qRound(96 / 0.0254);
    // An image 300 pixels wide at 11,811 dots per metre comes to 299.9994 dpi, which is rounded to
    // 300 and gives 72 points. The two axes are converted separately, as their resolutions may
    // differ.
    auto points = [&](int pixels, int dotsPerMeter) {
        if (dotsPerMeter <= 0 || std::abs(dotsPerMeter - defaultDotsPerMeter) <= 1)
            return double(pixels);
        // Files record whole dots per metre: 72 dpi comes back as 72.009, which is 72.
        double dpi = dotsPerMeter * 0.0254;
        if (std::abs(dpi - std::round(dpi)) < 0.015)
            dpi = std::round(dpi);
        return pixels * 72.0 / dpi;
    };
    return QSizeF(points(image.width(), image.dotsPerMeterX()), points(image.height(), image.dotsPerMeterY()));
}

} // namespace platform

namespace platform {

void LayoutManager::setKeepsAllParagraphLayouts(bool keeps)
{
    d->keepsAllLayouts = keeps;
    // Switching it off lets go of layouts already held beyond the usual number. Switching it on
    // brings none back; they are kept from then on as paragraphs are shaped.
    if (!keeps)
        LayoutFlow(*this).dropUnusedLayouts();
}

bool LayoutManager::keepsAllParagraphLayouts() const
{
    return d->keepsAllLayouts;
}

void LayoutManager::setReadsGlyphRunsAheadWhenPrinting(bool reads)
{
    d->readsGlyphRunsAhead = reads;
    if (!reads) {
        // A reader that is already at work is stopped as well, so the setting takes effect at once
        // and not just for the next print.
        LayoutFlow(*this).stopGlyphReadAhead();
    }
}

void LayoutManager::setPrintDrawingWaitsForGlyphRunReader(bool waits)
{
    d->drawingWaitsForGlyphRunReader = waits;
}

qsizetype LayoutManager::linesReadAheadInLastPrint() const
{
    return d->glyphReadAhead ? d->glyphReadAhead->linesTaken() : 0;
}

void LayoutManager::shareFontFormatsWith(const LayoutManager& other)
{
    d->fontFormats = other.d->fontFormats;
}

void LayoutManager::shapeParagraphsOnWorkerThreads(int threadCount, ShapingAhead ahead)
{
    // Not while placement is running, which works on the same paragraph records, and not without a
    // container, whose width the lines are broken for.
    if (!m_textStorage || d->inPlacement || m_textContainers.empty())
        return;
    LayoutFlow flow(*this);
    // A thread count of 0 or less means the number Qt suggests for this machine. The lines are
    // broken for the first container's width; a paragraph that is placed at another width has to
    // be broken again.
    flow.shapeParagraphsOnWorkerThreads(flow.blockWidthForContainer(0),
        threadCount > 0 ? threadCount : QThread::idealThreadCount(), ahead == ShapingAhead::PlacedAlongside);
}

void LayoutManager::setDefaultAttachmentScaling(ImageScaling scaling)
{
    if (scaling == m_defaultAttachmentScaling)
        return;
    m_defaultAttachmentScaling = scaling;
    // The size of an attachment affects where lines break and how high they are, so the text is
    // laid out again and not merely drawn again.
    if (m_textStorage && m_textStorage->length() > 0)
        invalidateLayoutForCharacterRange(Range(0, m_textStorage->length()));
}

QSizeF LayoutManager::scaledAttachmentSize(
    const TextAttachment& attachment, qsizetype characterIndex, double lineWidth) const
{
    const QSizeF size = attachmentSize(attachment, characterIndex);
    // Without a width there is no ratio to work out, and the division below would be by zero;
    // without room on the line there is nothing to fit to.
    if (size.width() <= 0 || lineWidth <= 0)
        return size;
    const double ratio = lineWidth / size.width();
    switch (m_defaultAttachmentScaling) {
    case ImageScaling::ProportionallyDown:
        return ratio < 1 ? size * ratio : size;
    case ImageScaling::AxesIndependently:
        return ratio < 1 ? QSizeF(lineWidth, size.height()) : size;
    case ImageScaling::ProportionallyUpOrDown:
        return size * ratio;
    case ImageScaling::None:
        break;
    }
    return size;
}

} // namespace platform
