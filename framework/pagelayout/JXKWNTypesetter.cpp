/*
 * Lays out paragraphs so that one marked to keep with the next is not parted from it, and so that
 * single lines are not stranded at a container's edge. beginParagraph measures the text ahead and
 * sets at most one of two marks: a glyph whose paragraph moves as a whole, or a line after which
 * the paragraph splits. While the base typesetter lays out the paragraph,
 * paragraphSpacingBeforeGlyphAtIndex and willSetLineFragmentRect carry out the mark by using up
 * the rest of the container. A mark is cleared when used, and beginParagraph resets both.
 */
#include "framework/pagelayout/JXKWNTypesetter.h"

#include "framework/pagelayout/JXParagraphFittingCalculator.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <memory>

using platform::Range;

namespace kwntypesetter {

constexpr QChar PageBreak(0x000C);
// How many keep-with-next paragraphs after the current one a chain test follows.
constexpr int ChainPasses = 4;

// A calculator of its own for one measurement: decisions share no measuring state with anyone.
std::unique_ptr<JXParagraphFittingCalculator> measure(const platform::LayoutManager& manager,
    const platform::TextContainer& container, const platform::AttributedString& text)
{
    auto calculator = std::make_unique<JXParagraphFittingCalculator>();
    calculator->setContainerWidth(container.size().width());
    // Attachment scaling and hyphenation are taken from the layout manager, because a difference
    // in either would give other line breaks than the real layout and so wrong decisions.
    calculator->setDefaultAttachmentScaling(manager.defaultAttachmentScaling());
    calculator->setHyphenationOfLayoutManager(manager);
    calculator->setParagraphText(text);
    return calculator;
}

} // namespace kwntypesetter

using namespace kwntypesetter;

JXKWNTypesetter::JXKWNTypesetter() = default;

JXKWNTypesetter::~JXKWNTypesetter() = default;

// --- Look-ups

qsizetype JXKWNTypesetter::textLength() const
{
    const platform::TextStorage* storage = layoutManager() ? layoutManager()->textStorage() : nullptr;
    return storage ? storage->length() : 0;
}

platform::Attributes JXKWNTypesetter::attributesAtIndex(qsizetype characterIndex) const
{
    // An index outside the text gives empty attributes, so callers may pass the position just
    // after the last character.
    const platform::TextStorage* storage = layoutManager() ? layoutManager()->textStorage() : nullptr;
    if (!storage || characterIndex < 0 || characterIndex >= storage->length())
        return platform::Attributes();
    return storage->attributesAtIndex(characterIndex);
}

platform::Attributes JXKWNTypesetter::currentAttributes() const
{
    const qsizetype start = paragraphCharacterRange().location;
    // The paragraph can start at the very end of the text, where there is no character to read
    // attributes from.
    if (start >= textLength())
        return platform::Attributes();
    return attributesAtIndex(start);
}

// A missing attribute reads as 0, which means no keeping. For the decisions below, 2 allows the
// paragraph to be split, and other values move it as a whole.
qint64 JXKWNTypesetter::keepWithNextValueAtIndex(qsizetype characterIndex) const
{
    const QVariant value = attributesAtIndex(characterIndex).value(JXKeepWithNextAttributeName);
    return value.isValid() ? value.toLongLong() : 0;
}

QSizeF JXKWNTypesetter::nextTextContainerSize() const
{
    platform::LayoutManager* manager = layoutManager();
    platform::TextContainer* container = currentTextContainer();
    if (!manager || !container)
        return QSizeF();
    const auto& containers = manager->textContainers();
    // In the last container there is no next one, and the size of the current container stands in
    // for it.
    const int next = currentTextContainerIndex() + 1;
    if (next >= 0 && next < int(containers.size()))
        container = containers[size_t(next)].get();
    QSizeF size = container->size();
    // A view that can grow counts with its greatest height, not with the one it has at the moment.
    if (platform::TextView* view = container->textView(); view && view->isVerticallyResizable())
        size.setHeight(view->maximumHeight());
    return size;
}

Range JXKWNTypesetter::trueParagraphCharacterRange() const
{
    const platform::TextStorage* storage = layoutManager() ? layoutManager()->textStorage() : nullptr;
    if (!storage)
        return Range(0, 0);
    // Only the start of the base class's range is used. It is widened to the full paragraph in the
    // text, terminator included. The clamp keeps the start inside a text that has become shorter.
    const Range current = platform::clampRange(paragraphCharacterRange(), storage->length());
    return platform::paragraphRange(storage->string(), Range(current.location, 0));
}

Range JXKWNTypesetter::trueParagraphCharacterRangeWithoutTerminatingNewline() const
{
    return trueParagraphCharacterRangeWithoutTerminatingNewlineUnlessNewlineOnly(false);
}

Range JXKWNTypesetter::trueParagraphCharacterRangeWithoutTerminatingNewlineUnlessNewlineOnly(bool newlineOnly) const
{
    const platform::TextStorage* storage = layoutManager() ? layoutManager()->textStorage() : nullptr;
    if (!storage)
        return Range(0, 0);
    const Range whole = trueParagraphCharacterRange();
    const platform::ParagraphBounds bounds = platform::paragraphBounds(storage->string(), Range(whole.location, 0));
    const Range content(bounds.start, bounds.contentsEnd - bounds.start);
    // For a blank paragraph at 10 the content is empty. With newlineOnly the result is the newline
    // itself, 10 with length 1, else 10 with length 0. A paragraph "abc" with its newline gives
    // length 3 either way.
    if (newlineOnly && content.length == 0 && whole.length > 0)
        return whole;
    return content;
}

Range JXKWNTypesetter::contentRangeOfParagraphAtIndex(qsizetype characterIndex) const
{
    const platform::TextStorage* storage = layoutManager() ? layoutManager()->textStorage() : nullptr;
    // At the end of the text the result is an empty range, which callers take to mean that no
    // paragraph follows.
    if (!storage || characterIndex >= storage->length())
        return Range(characterIndex, 0);
    const platform::ParagraphBounds bounds = platform::paragraphBounds(storage->string(), Range(characterIndex, 0));
    return Range(bounds.start, bounds.contentsEnd - bounds.start);
}

double JXKWNTypesetter::currentContainerHeight() const
{
    return currentTextContainer() ? currentTextContainer()->size().height() : 0.0;
}

double JXKWNTypesetter::spaceLeft() const
{
    // In a container 700 high with the paragraph starting at 600, 100 is left.
    return currentContainerHeight() - paragraphOrigin().y();
}

// --- Decisions

void JXKWNTypesetter::beginParagraph()
{
    // Marks left from an earlier paragraph must not act on this one. Whatever is decided below,
    // each path still ends in the base class's beginParagraph.
    m_breakingParagraphGlyphIndex = 0;
    m_breakingLineGlyphRange = Range::notFound();
    platform::LayoutManager* manager = layoutManager();
    platform::TextContainer* container = currentTextContainer();
    if ((!m_allowsKeepWithNext && !m_avoidsWidowsAndOrphans) || !manager || !container || !manager->textStorage()
        || container->size().height() >= platform::TextContainer::Unlimited / 2) {
        // Nothing to keep together in a container without an end.
        platform::Typesetter::beginParagraph();
        return;
    }
    const platform::TextStorage& storage = *manager->textStorage();
    // With keep-with-next switched off the value counts as 0, and the paragraph gets widow control
    // alone.
    const qint64 keep = m_allowsKeepWithNext ? currentAttributes().value(JXKeepWithNextAttributeName).toLongLong() : 0;
    if (keep == 0) {
        if (m_avoidsWidowsAndOrphans)
            handleWidowsAndOrphansForCurrentParagraph();
        platform::Typesetter::beginParagraph();
        return;
    }
    // A blank paragraph keeps its newline here, so it still has a character to measure and can
    // itself be kept with the next.
    const Range paragraph = trueParagraphCharacterRangeWithoutTerminatingNewlineUnlessNewlineOnly(true);
    // The length is tested first so that max() - 1 stays inside the paragraph. Widow control is
    // tried below only if there is text besides the break.
    if (paragraph.length > 0 && storage.string().at(paragraph.max() - 1) == PageBreak) {
        // No keep-with-next across a page break.
        if (m_avoidsWidowsAndOrphans && paragraph.length >= 2)
            handleWidowsAndOrphansForCurrentParagraph();
        platform::Typesetter::beginParagraph();
        return;
    }
    const auto calculator = measure(*manager, *container, storage.attributedSubstring(paragraph));
    const double height = calculator->paragraphHeight();
    const quint64 lines = calculator->lineCount();
    const Range whole = trueParagraphCharacterRange();
    const qsizetype length = storage.length();

    // The paragraph itself does not fit. It moves whole if it may not split, has a successor,
    // would fit in a full container and would otherwise leave at least one line here. With 40 left
    // and three lines of 20, two would stay behind, so it moves. When no line fits, no mark is
    // needed, as nothing would stay here.
    if (spaceLeft() < height) {
        if (keep != 2 && lines >= 2 && whole.max() < length && height < currentContainerHeight()
            && calculator->numberOfLinesOfParagraphThatFitInHeight(spaceLeft()) >= 1)
            m_breakingParagraphGlyphIndex = manager->glyphIndexForCharacterAtIndex(paragraph.location);
        else if (m_avoidsWidowsAndOrphans)
            handleWidowsAndOrphansForCurrentParagraph();
        platform::Typesetter::beginParagraph();
        return;
    }
    // The last paragraph of the text has no next one to stay with.
    if (whole.max() >= length) {
        platform::Typesetter::beginParagraph();
        return;
    }
    const Range next = contentRangeOfParagraphAtIndex(whole.max());
    // A blank paragraph next in line has no content that could be parted from this one.
    if (next.length == 0) {
        platform::Typesetter::beginParagraph();
        return;
    }
    double nextHeight = 0;
    quint64 nextLines = 0;
    bool needsBreak
        = !nextParagraphRangeWillAppearInCurrentTextContainer_currentParagraphHeight_nextParagraphHeight_nextParagraphLineCount(
            next, height, &nextHeight, &nextLines);
    // Looks further ahead for small groups only. In a container 700 high, paragraphs of 60 and 100
    // make 160, below 350, so the chain is followed.
    if (!needsBreak && nextHeight > 0 && height + nextHeight < currentContainerHeight() / 2) {
        // The chain: paragraphs after this one that keep with their next one move with it while the whole
        // group takes less than half a page.
        double taken = height + nextHeight;
        Range link = next;
        quint64 linkLines = nextLines;
        for (int pass = 0; pass < ChainPasses; ++pass) {
            const Range linkWhole = platform::paragraphRange(storage.string(), Range(link.location, 0));
            const qint64 linkKeep = keepWithNextValueAtIndex(link.location);
            // The chain ends at a paragraph that does not keep with its successor, or at the end
            // of the text.
            if (linkWhole.max() >= length || linkKeep == 0)
                break;
            const Range after = contentRangeOfParagraphAtIndex(linkWhole.max());
            double afterHeight = 0;
            quint64 afterLines = 0;
            const bool shows
                = nextParagraphRangeWillAppearInCurrentTextContainer_currentParagraphHeight_nextParagraphHeight_nextParagraphLineCount(
                    after, taken, &afterHeight, &afterLines);
            // A splittable link of several lines handles its own break when its turn comes.
            needsBreak = !shows && (linkLines == 1 || linkKeep != 2);
            // The running height covers the current paragraph and all links so far, so the next
            // pass measures the room below the whole group.
            taken += afterHeight;
            link = after;
            linkLines = afterLines;
            if (needsBreak || afterHeight <= 0 || taken >= currentContainerHeight() / 2)
                break;
        }
    }
    if (needsBreak)
        decideBreakForKeepWithNext(keep, paragraph, *calculator);
    // The mark is in place before the base class starts on the paragraph, as the methods that
    // carry it out are called during its layout.
    platform::Typesetter::beginParagraph();
}

void JXKWNTypesetter::decideBreakForKeepWithNext(
    qint64 keepWithNext, Range paragraph, const JXParagraphFittingCalculator& measured)
{
    platform::LayoutManager* manager = layoutManager();
    // With widow control four lines are the fewest that can split, two staying and two moving.
    // Without it two lines are enough, one on each side.
    const quint64 minimumLines = m_avoidsWidowsAndOrphans ? 3 : 1;
    const quint64 lineCount = measured.lineCount();
    // The calculator measured the paragraph on its own. This index ties its line ranges to the
    // glyphs of the layout manager.
    const qsizetype firstGlyph = manager->glyphIndexForCharacterAtIndex(paragraph.location);
    if (keepWithNext == 2 && lineCount > minimumLines) {
        // The paragraph splits: its last two lines (one without widow control) start the next page.
        m_breakingLineGlyphRange = measured.glyphRangeForLine_paragraphStartGlyphIndex(
            m_avoidsWidowsAndOrphans ? lineCount - 2 : lineCount - 1, firstGlyph);
        return;
    }
    // Value 2 also ends here when the paragraph has too few lines to split.
    m_breakingParagraphGlyphIndex = manager->glyphIndexForCharacterAtIndex(trueParagraphCharacterRange().location);
}

// Tells whether enough of the next paragraph would show below the height already taken. Both
// outputs start at 0. The height is filled in once measured, but the line count only after the
// early answers, so it stays 0 when the paragraph fits whole.
bool JXKWNTypesetter::
    nextParagraphRangeWillAppearInCurrentTextContainer_currentParagraphHeight_nextParagraphHeight_nextParagraphLineCount(
        Range range, double heightTaken, double* nextParagraphHeight, quint64* nextParagraphLineCount) const
{
    if (nextParagraphHeight)
        *nextParagraphHeight = 0;
    if (nextParagraphLineCount)
        *nextParagraphLineCount = 0;
    platform::LayoutManager* manager = layoutManager();
    // With nothing to measure the answer is true, so that no break is made for it.
    if (range.length <= 0 || !manager || !manager->textStorage() || !currentTextContainer())
        return true;
    const platform::TextStorage& storage = *manager->textStorage();
    // A paragraph that opens with a page break leaves this container anyway, so there is no point
    // in moving the current one after it.
    if (storage.string().at(range.location) == PageBreak)
        return true;
    const auto calculator = measure(*manager, *currentTextContainer(), storage.attributedSubstring(range));
    const double height = calculator->paragraphHeight();
    if (nextParagraphHeight)
        *nextParagraphHeight = height;
    // In a container 700 high, starting at 500 with 60 taken, 140 is left for the next paragraph.
    const double room = currentContainerHeight() - (paragraphOrigin().y() + heightTaken);
    if (room >= height)
        return true;
    // Even the next container could not hold the group together with the first line of the next
    // paragraph.
    if (!m_avoidsWidowsAndOrphans && calculator->firstLineHeight() + heightTaken > nextTextContainerSize().height())
        return true; // moving would not help
    const quint64 fit = calculator->numberOfLinesOfParagraphThatFitInHeight(room);
    const quint64 lines = calculator->lineCount();
    if (nextParagraphLineCount)
        *nextParagraphLineCount = lines;
    if (fit == 0)
        return false;
    if (!m_avoidsWidowsAndOrphans || lines == 1)
        return true;
    // One line alone at the bottom would be stranded, so it does not count. Of three lines, two
    // here leave one over, and pulling one across strands the other, so that paragraph will move
    // whole. Four lines with three fitting do count, because two can stay.
    if (fit == 1 || (lines == 3 && fit == 2))
        return false;
    return true;
}

void JXKWNTypesetter::handleWidowsAndOrphansForCurrentParagraph()
{
    platform::LayoutManager* manager = layoutManager();
    if (!manager || !manager->textStorage() || !currentTextContainer())
        return;
    const Range paragraph = trueParagraphCharacterRangeWithoutTerminatingNewline();
    if (paragraph.length <= 0)
        return;
    const auto calculator
        = measure(*manager, *currentTextContainer(), manager->textStorage()->attributedSubstring(paragraph));
    if (spaceLeft() >= calculator->paragraphHeight())
        return;
    const quint64 total = calculator->lineCount();
    const quint64 fit = calculator->numberOfLinesOfParagraphThatFitInHeight(spaceLeft());
    // The counts are unsigned, so the comparison keeps the difference from wrapping round.
    const quint64 rest = total > fit ? total - fit : 0;
    // Two or more lines on both sides need no help, such as six lines with four fitting.
    if (fit >= 2 && rest >= 2)
        return;
    const qsizetype firstGlyph = manager->glyphIndexForCharacterAtIndex(paragraph.location);
    if (fit == 1 || (fit == 2 && total == 3))
        m_breakingParagraphGlyphIndex = firstGlyph; // orphan: the whole paragraph moves
    else if (rest == 1 && total >= 3)
        m_breakingLineGlyphRange = calculator->glyphRangeForLine_paragraphStartGlyphIndex(total - 2, firstGlyph);
}

// --- Carrying out the marks

void JXKWNTypesetter::endParagraph()
{
    // Drops a paragraph mark that was not used. An unused line mark lasts until the next
    // beginParagraph.
    m_breakingParagraphGlyphIndex = 0;
    platform::Typesetter::endParagraph();
}

double JXKWNTypesetter::paragraphSpacingBeforeGlyphAtIndex(qsizetype glyphIndex, QRectF proposedLineFragmentRect)
{
    // 0 stands for no mark, so the first glyph of the text is never pushed on.
    if (glyphIndex != 0 && glyphIndex == m_breakingParagraphGlyphIndex) {
        // Cleared before use, so a second question about the same glyph does not push the
        // paragraph again. The space returned below is all that is left: with a height of 700 and
        // an origin of 600 it is 100, which leaves no room for the first line.
        m_breakingParagraphGlyphIndex = 0;
        // A paragraph already at the top of its container would only leave an empty page behind.
        if (proposedLineFragmentRect.y() >= paragraphOrigin().y() && paragraphOrigin().y() > 0)
            return currentContainerHeight() - paragraphOrigin().y();
    }
    return platform::Typesetter::paragraphSpacingBeforeGlyphAtIndex(glyphIndex, proposedLineFragmentRect);
}

void JXKWNTypesetter::willSetLineFragmentRect(
    QRectF& lineRect, Range glyphRange, QRectF& usedRect, double& baselineOffset)
{
    // Tests for overlap instead of equality, since the real line may begin or end at another glyph
    // than the measured one.
    if (!m_breakingLineGlyphRange.isNotFound()
        && platform::intersectionRange(m_breakingLineGlyphRange, glyphRange).length > 0) {
        // Cleared at the first line that overlaps, so a following line that shares glyphs with the
        // marked range is not stretched too.
        m_breakingLineGlyphRange = Range::notFound();
        // The line reaches the bottom of the container; it prints in its place and the next line starts the
        // next container.
        if (lineRect.y() >= paragraphOrigin().y())
            lineRect.setHeight(std::max(lineRect.height(), currentContainerHeight() - lineRect.y()));
    }
    // The base class gets the rectangle after the stretch and so works with the final height.
    platform::Typesetter::willSetLineFragmentRect(lineRect, glyphRange, usedRect, baselineOffset);
}

// Tells whether moving the container's end could change where the paragraph is placed. With widow
// control that holds for any paragraph, otherwise only for one that keeps with its next.
bool JXKWNTypesetter::placementDependsOnContainerEnd(Range paragraphCharacterRange) const
{
    if (m_avoidsWidowsAndOrphans)
        return true;
    if (!m_allowsKeepWithNext)
        return false;
    const platform::LayoutManager* manager = layoutManager();
    const platform::TextStorage* storage = manager ? manager->textStorage() : nullptr;
    const qsizetype start = paragraphCharacterRange.location;
    // When the paragraph cannot be looked up, the cautious answer is that it depends on the end.
    if (!storage || start < 0 || start >= storage->length())
        return true;
    const QVariant keep = storage->attribute(JXKeepWithNextAttributeName, start);
    return keep.isValid() && keep.toLongLong() != 0;
}

unsigned JXKWNTypesetter::actionForControlCharacterAtIndex(qsizetype characterIndex)
{
    const platform::TextStorage* storage = layoutManager() ? layoutManager()->textStorage() : nullptr;
    // A page break ends the line, the paragraph and the container at once, so the text after it
    // starts in the next container. Other control characters are left to the base class.
    if (storage && characterIndex >= 0 && characterIndex < storage->length()
        && storage->string().at(characterIndex) == PageBreak)
        return platform::ControlCharacterAction::LineBreak | platform::ControlCharacterAction::ParagraphBreak
            | platform::ControlCharacterAction::ContainerBreak;
    return platform::Typesetter::actionForControlCharacterAtIndex(characterIndex);
}
