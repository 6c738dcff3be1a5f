// Paragraph geometry commands: indents by steps of the ruler's unit (first-line indents snapping to tab
// stops), list items by whole list levels, line spacing and tab stops.

#include "JXBaseTextView.h"

#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/RulerView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextTab.h"

#include <cmath>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;

namespace jxbasetextviewindents {

// Lengths here are in points, 72 to the inch: 72 / 4 = 18, and 72 / 2.54 / 2 = 14.173 for the
// metric step.
constexpr double QuarterInch = 18.0;
constexpr double HalfCentimetre = 14.173228345;
// The fixed distance for list items that have tab stops; it replaces the ruler's step, whatever
// unit the ruler shows.
constexpr double ListLevelIndent = 36.0;

// Gives no value when the attribute is missing or holds another type, so that the callers choose
// the fallback themselves: an indent of 0 in the queries, a default style in the changes.
std::optional<ParagraphStyle> paragraphStyleIn(const Attributes& attributes)
{
    const QVariant value = attributes.value(platform::ParagraphStyleAttributeName);
    if (!value.canConvert<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

std::optional<ParagraphStyle> paragraphStyleAt(const platform::TextStorage& storage, qsizetype index)
{
    return paragraphStyleIn(storage.attributesAtIndex(index));
}

// Every paragraph of the ranges, each once, from its start to its end with the terminator.
QList<Range> paragraphsOfRanges(const QString& string, const QList<Range>& ranges)
{
    QList<Range> paragraphs;
    for (const Range& range : ranges) {
        if (range.length == 0)
            continue;
        // Steps from paragraph to paragraph. For "ab\ncd\n" and a range from 1 to 5, position 1
        // gives the paragraph 0 to 3, position 3 gives 3 to 6, and position 6 lies past the range
        // and ends the loop.
        for (qsizetype position = range.location; position < range.max();) {
            const platform::ParagraphBounds bounds = platform::paragraphBounds(string, Range(position, 0));
            const Range paragraph(bounds.start, bounds.end - bounds.start);
            // Two ranges inside one paragraph must give one entry, or a relative change such as an
            // indent step would be applied to it twice. Comparing with the last entry is enough as
            // long as the ranges come in ascending order.
            if (paragraphs.isEmpty() || paragraphs.last().location != paragraph.location)
                paragraphs.append(paragraph);
            // A paragraph end that does not advance would loop forever.
            if (bounds.end <= position)
                break;
            position = bounds.end;
        }
    }
    return paragraphs;
}

} // namespace jxbasetextviewindents

using namespace jxbasetextviewindents;

// The step follows the unit of the horizontal ruler; a view without a scroll view or ruler, or
// with another unit, uses the quarter inch.
double JXBaseTextView::currentIndentIncrement() const
{
    platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (scrollView && scrollView->hasHorizontalRuler()) {
        if (platform::RulerView* ruler = scrollView->horizontalRulerView();
            ruler && ruler->measurementUnits() == QStringLiteral("Centimeters"))
            return HalfCentimetre;
    }
    return QuarterInch;
}

// The paper width less both side margins. The print settings of a parent page layout view win over
// the shared ones. A paper 612 wide with margins of 72 gives 468.
double JXBaseTextView::textWidthForTailIndents() const
{
    platform::PrintInfo printInfo = platform::PrintInfo::sharedPrintInfo();
    if (const auto* pageView = qobject_cast<const JXPageLayoutView*>(parentWidget()); pageView && pageView->printInfo())
        printInfo = *pageView->printInfo();
    return printInfo.paperSize().width() - printInfo.leftMargin() - printInfo.rightMargin();
}

namespace jxbasetextviewindents {

// Shared by the first-line and hanging queries, which the decrease commands use to decide whether
// there is anything left to take away. Each range counts with the style at its first character, a
// missing style counts as 0, and the result is not below 0.
double smallestSelectedIndent(const JXBaseTextView& view, bool firstLine)
{
    const auto indentOf = [firstLine](const std::optional<ParagraphStyle>& style) {
        return style ? (firstLine ? style->firstLineHeadIndent() : style->headIndent()) : 0.0;
    };
    const QList<Range> ranges = view.selectedRanges();
    // A lone insertion point has no characters to ask, so the typing attributes answer for it.
    if (ranges.size() == 1 && ranges.first().length == 0)
        return std::max(0.0, indentOf(paragraphStyleIn(view.typingAttributes())));
    const platform::TextStorage* storage = view.textStorage();
    std::optional<double> smallest;
    for (const Range& range : ranges) {
        // Ranges that are empty or reach past the storage are skipped, because asking for
        // attributes at their location could fall outside the text. If none remain, the result is
        // 0.
        if (range.length == 0 || !storage || range.max() > storage->length())
            continue;
        const double indent = indentOf(paragraphStyleAt(*storage, range.location));
        smallest = smallest ? std::min(*smallest, indent) : indent;
    }
    return std::max(0.0, smallest.value_or(0.0));
}

} // namespace jxbasetextviewindents

double JXBaseTextView::smallestSelectedFirstLineIndent() const
{
    return smallestSelectedIndent(*this, true);
}

double JXBaseTextView::smallestSelectedHangingIndent() const
{
    return smallestSelectedIndent(*this, false);
}

// Tells whether one more step of tail indent fits. Views that are not editable, are not rich text,
// show no ruler or restrict paragraph formatting are refused first; after that the tail indents at
// the selection decide.
bool JXBaseTextView::canIncreaseTailIndent() const
{
    platform::ScrollView* scrollView = platform::enclosingScrollView(this);
    if (!isEditable() || !isRichText() || !scrollView || !scrollView->hasHorizontalRuler()
        || disablesParagraphFormatting() || allowsStyleChangesOnly())
        return false;
    const double step = currentIndentIncrement();
    const QList<Range> ranges = selectedRanges();
    if (ranges.size() == 1 && ranges.first().length == 0) {
        const std::optional<ParagraphStyle> style = paragraphStyleIn(typingAttributes());
        const double tail = style ? style->tailIndent() : 0.0;
        // A tail indent of 0 means the right margin, which leaves room to move inwards. A positive
        // one must be at least a whole step: with a step of 18, a tail of 20 passes and one of 10
        // does not.
        return tail == 0 || tail >= step;
    }
    const platform::TextStorage* storage = textStorage();
    for (const Range& range : ranges) {
        if (range.length == 0 || !storage || range.max() > storage->length())
            continue;
        const std::optional<ParagraphStyle> style = paragraphStyleAt(*storage, range.location);
        const double tail = style ? style->tailIndent() : 0.0;
        // The same test as for the insertion point, turned round: a negative tail or a positive
        // one smaller than the step in one range refuses the whole selection.
        if (tail < 0 || (tail > 0 && tail < step))
            return false;
    }
    return true;
}

// Decides whether the indent commands nest list items or change plain indents. One paragraph
// without a list is enough for false. With no storage, or no paragraph to look at, the result is
// true.
bool JXBaseTextView::hasListOnlySelection() const
{
    const platform::TextStorage* storage = textStorage();
    if (!storage)
        return true;
    const QString& string = storage->string();
    // Clamped first because the paragraph lookups and attribute reads below need positions inside
    // the storage.
    const Range selection = clampRange(selectedRange(), storage->length());
    const platform::ParagraphBounds first = platform::paragraphBounds(string, Range(selection.location, 0));
    const platform::ParagraphBounds last = platform::paragraphBounds(string, Range(selection.max(), 0));
    // With a real selection the end comes from the bounds of the selection itself, not from the
    // paragraph at its end position. A selection of "ab\n" that stops right before the next
    // paragraph therefore does not take that paragraph in.
    const qsizetype end = selection.length > 0 ? platform::paragraphBounds(string, selection).end : last.end;
    for (qsizetype position = first.start; position < end;) {
        const std::optional<ParagraphStyle> style = paragraphStyleAt(*storage, position);
        if (!style || style->textLists().isEmpty())
            return false;
        const qsizetype next = platform::paragraphBounds(string, Range(position, 0)).end;
        // Stops when the paragraph end does not advance, as in paragraphsOfRanges.
        if (next <= position)
            break;
        position = next;
    }
    return true;
}

namespace jxbasetextviewindents {

// Selects the whole paragraphs of the selection, lets the view's own tab or back-tab insertion nest or
// un-nest the list items, and keeps the same paragraphs selected.
void nestWholeSelectedListParagraphs(JXBaseTextView& view, bool deeper)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return;
    const QString& string = storage->string();
    const Range selection = clampRange(view.selectedRange(), storage->length());
    const platform::ParagraphBounds bounds = platform::paragraphBounds(string, selection);
    const Range paragraphs(bounds.start, bounds.end - bounds.start);
    // Taken before the edit, since the tab or back-tab insertion may lengthen or shorten the text
    // and the difference is needed to select the same paragraphs again.
    const qsizetype lengthBefore = storage->length();
    // The insertion commands work on the view's current selection, so it has to be widened to
    // whole paragraphs before they run.
    view.setSelectedRange(paragraphs);
    if (deeper)
        view.insertTab();
    else
        view.insertBacktab();
    // The whole change in length is credited to the selected paragraphs. If 20 characters were
    // selected and the text grew from 100 to 102, the new selection is 22 long. A result that does
    // not fit the storage leaves the selection as the insertion set it.
    const qsizetype newLength = paragraphs.length + storage->length() - lengthBefore;
    if (newLength >= 0 && paragraphs.location + newLength <= storage->length())
        view.setSelectedRange(Range(paragraphs.location, newLength));
}

} // namespace jxbasetextviewindents

// A selection made up of list items moves down a list level; a mixed or plain one has its
// first-line and hanging indents raised together.
void JXBaseTextView::increaseIndents()
{
    if (hasListOnlySelection())
        nestWholeSelectedListParagraphs(*this, true);
    else
        changeFirstLineIndent_hangingIndent_tailIndent_increase(true, true, false, true);
}

void JXBaseTextView::decreaseIndents()
{
    if (hasListOnlySelection()) {
        // List items whose smallest hanging indent is already 0 stay as they are. The return below
        // applies either way, so a list selection does not fall through to the plain indent
        // change.
        if (smallestSelectedHangingIndent() != 0)
            nestWholeSelectedListParagraphs(*this, false);
        return;
    }
    // Both indents must be above 0. A paragraph with a first-line indent of 0 and a hanging indent
    // of 36 is left alone here; decreaseHangingIndent can still reduce it.
    if (smallestSelectedFirstLineIndent() > 0 && smallestSelectedHangingIndent() > 0)
        changeFirstLineIndent_hangingIndent_tailIndent_increase(true, true, false, false);
}

void JXBaseTextView::increaseFirstLineIndent()
{
    changeFirstLineIndent_hangingIndent_tailIndent_increase(true, false, false, true);
}

void JXBaseTextView::decreaseFirstLineIndent()
{
    // Without this check the change would run through the change protocol and name an undo action
    // though there is nothing to reduce.
    if (smallestSelectedFirstLineIndent() > 0)
        changeFirstLineIndent_hangingIndent_tailIndent_increase(true, false, false, false);
}

void JXBaseTextView::increaseHangingIndent()
{
    changeFirstLineIndent_hangingIndent_tailIndent_increase(false, true, false, true);
}

void JXBaseTextView::decreaseHangingIndent()
{
    if (smallestSelectedHangingIndent() > 0)
        changeFirstLineIndent_hangingIndent_tailIndent_increase(false, true, false, false);
}

// Increasing the tail indent moves the end of the lines to the left, towards the text, and so
// makes them shorter. canIncreaseTailIndent is not consulted here, so a caller that wants its
// limits has to ask first.
void JXBaseTextView::increaseTailIndent()
{
    changeFirstLineIndent_hangingIndent_tailIndent_increase(false, false, true, true);
}

void JXBaseTextView::decreaseTailIndent()
{
    changeFirstLineIndent_hangingIndent_tailIndent_increase(false, false, true, false);
}

namespace jxbasetextviewindents {

// The first-line step snapped to the tab stops of the style: the nearest stop within one step, else the
// next whole step.
double snappedFirstLineAmount(const std::optional<ParagraphStyle>& style, bool increase, double step)
{
    // A missing style counts as an indent of 0 with no tab stops, which leaves the rounding to
    // whole steps at the end of the function.
    const double firstLine = style ? style->firstLineHeadIndent() : 0.0;
    const QList<platform::TextTab> tabs = style ? style->tabStops() : QList<platform::TextTab>();
    double amount = step;
    bool found = false;
    if (!tabs.isEmpty()) {
        // When decreasing, the left margin itself counts as a stop.
        bool restsOnStop = !increase && firstLine == 0;
        const auto visit = [&](const platform::TextTab& tab) {
            const double location = tab.location();
            if (location == firstLine)
                restsOnStop = true;
            if (increase && location > firstLine) {
                amount = location - firstLine;
                found = true;
            } else if (!increase && location < firstLine) {
                amount = firstLine - location;
                found = true;
            }
        };
        // The last matching stop wins in visit, so the direction of the walk picks the nearest
        // one, given stops in ascending order. Increasing from 30 with stops at 36 and 72, the
        // backward walk sets 42 and then 6, and 6 remains. Decreasing walks forward and ends on
        // the closest stop below.
        if (increase) {
            for (auto tab = tabs.crbegin(); tab != tabs.crend(); ++tab)
                visit(*tab);
        } else {
            for (const platform::TextTab& tab : tabs)
                visit(tab);
        }
        // When decreasing from the first stop nothing lies below it, so the whole first-line
        // indent becomes the candidate and the line goes back towards the margin.
        double candidate = (found || increase) ? amount : (restsOnStop ? firstLine : amount);
        if (candidate <= 0)
            candidate = tabs.first().location();
        // A stop farther away than one step does not stretch the move: a stop 42 away with a step
        // of 18 gives 18.
        amount = candidate <= 0 ? step : std::min(candidate, step);
    }
    // With no stop to snap to, the indent lands on a multiple of the step.
    if (!found && amount == step) {
        if (increase) {
            // From 10 with a step of 18: 28 leaves a remainder of 10, so the amount shrinks to 8
            // and the indent becomes 18. An indent already on a multiple has remainder 0 and moves
            // the full step.
            const double remainder = std::fmod(firstLine + amount, step);
            if (remainder > 0 && amount - remainder > 0)
                amount -= remainder;
        } else {
            // From 40 with a step of 18: 22 leaves 4, so 14 is taken off the amount, which becomes
            // 4, and the indent goes to 36. Below one step std::fmod gives a negative remainder,
            // the amount stays whole, and the later clamp stops the indent at 0.
            const double remainder = std::fmod(firstLine - amount, step);
            if (remainder > 0 && amount - (step - remainder) > 0)
                amount -= step - remainder;
        }
    }
    return amount;
}

} // namespace jxbasetextviewindents

// Computes the new style for one paragraph without touching the storage, so the same rule serves
// both stored paragraphs and the typing attributes. The flags choose which indents move; a missing
// style starts from the default one.
ParagraphStyle
JXBaseTextView::paragraphStyleFromParagraphStyle_withFirstLineIndent_hangingIndent_tailIndent_increase_increment(
    const std::optional<ParagraphStyle>& style, bool firstLine, bool hanging, bool tail, bool increase,
    double increment) const
{
    // When both indents shrink, the step is cut to the smaller of them, so that neither hits 0
    // before the other and the offset between them survives. With 10 and 28 and a step of 18, both
    // lose 10 and become 0 and 18; separate clamping would give 0 and 10.
    if (firstLine && hanging && !increase && style)
        increment = std::min(increment, std::min(style->firstLineHeadIndent(), style->headIndent()));
    ParagraphStyle result = style.value_or(ParagraphStyle::defaultParagraphStyle());
    // List items with tab stops move by the list distance instead of the increment, and their
    // first-line indent stays put even when firstLine is set.
    if (hanging && !result.textLists().isEmpty() && !result.tabStops().isEmpty()) {
        const double change = increase ? ListLevelIndent : -ListLevelIndent;
        // A hanging indent of 20 cannot give up 36, so the item is returned unchanged instead of
        // being moved part of the way.
        if (result.headIndent() + change < 0)
            return result;
        result.setHeadIndent(result.headIndent() + change);
        QList<platform::TextTab> moved;
        // The stops travel with the hanging indent, which keeps the distance between the text
        // after the marker and its stop.
        for (const platform::TextTab& tab : result.tabStops())
            moved.append(platform::TextTab(tab.alignment(), tab.location() + change, tab.options()));
        result.setTabStops(moved);
        return result;
    }
    const double change = increase ? increment : -increment;
    if (firstLine)
        result.setFirstLineHeadIndent(std::max(0.0, result.firstLineHeadIndent() + change));
    if (hanging)
        result.setHeadIndent(std::max(0.0, result.headIndent() + change));
    if (tail) {
        // A tail indent of 0 or less counts from the right margin: it becomes the line's end measured from
        // the left margin, the width of the text between the margins.
        double tailIndent = result.tailIndent();
        if (tailIndent <= 0)
            tailIndent = textWidthForTailIndents() + tailIndent;
        // Subtracted, because a larger tail indent means an earlier line end: with 468 between the
        // margins, a tail of 0 and a step of 18, the lines now end at 450.
        result.setTailIndent(std::max(0.0, tailIndent - change));
    }
    return result;
}

// The one path behind the plain indent commands. It settles the amount, then changes either the
// typing attributes or the paragraphs of the user's ranges, the latter as one undoable edit.
void JXBaseTextView::changeFirstLineIndent_hangingIndent_tailIndent_increase(
    bool firstLine, bool hanging, bool tail, bool increase)
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    const double step = currentIndentIncrement();
    double amount = step;
    // Snapping applies to first-line changes alone; with the hanging indent included, the plain
    // step is used. The amount is worked out once, from the style at the start of the selection,
    // and then used for all the paragraphs.
    if (firstLine && !hanging && !tail) {
        const Range selection = selectedRange();
        const std::optional<ParagraphStyle> reference = selection.length == 0 || selection.location >= storage->length()
            ? paragraphStyleIn(typingAttributes())
            : paragraphStyleAt(*storage, selection.location);
        amount = snappedFirstLineAmount(reference, increase, step);
    }
    const auto changed = [&](const std::optional<ParagraphStyle>& style) {
        return paragraphStyleFromParagraphStyle_withFirstLineIndent_hangingIndent_tailIndent_increase_increment(
            style, firstLine, hanging, tail, increase, amount);
    };

    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    // With no characters to carry the style, it goes into the typing attributes and takes effect
    // with the next typed text. No change request or undo name is needed, as the storage is not
    // edited.
    if (storage->length() == 0 || ranges.isEmpty() || (ranges.size() == 1 && ranges.first().length == 0)) {
        Attributes typing = typingAttributes();
        typing.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(changed(paragraphStyleIn(typing))));
        setTypingAttributes(typing);
        return;
    }
    // Asked before the first edit, because a refusal must leave the storage untouched. No
    // replacement string is given, as the characters stay the same.
    if (!shouldChangeTextInRanges(ranges, std::nullopt))
        return;
    // The attribute changes are bracketed so that they form one edit, and didChangeText follows
    // once the bracket is closed.
    storage->beginEditing();
    for (const Range& paragraph : paragraphsOfRanges(storage->string(), ranges)) {
        // The style is read at the paragraph's start and written over the whole paragraph,
        // terminator included, so a paragraph with mixed styles becomes uniform.
        storage->addAttribute(platform::ParagraphStyleAttributeName,
            QVariant::fromValue(changed(paragraphStyleAt(*storage, paragraph.location))), paragraph);
    }
    storage->endEditing();
    didChangeText();
    // An action name set while an undo is running would label the wrong operation.
    if (allowsUndo() && !undoManager()->isUndoing())
        undoManager()->setActionName(platform::localized("Change Ruler"));
    // The typing attributes still hold the old paragraph style at this point and have to be read
    // again from the changed text.
    reloadTypingAttributesAtInsertionPoint();
}

// Does nothing for a real selection or an empty text, where there is no single character at the
// insertion point to take attributes from.
void JXBaseTextView::reloadTypingAttributesAtInsertionPoint()
{
    platform::TextStorage* storage = textStorage();
    const Range selection = selectedRange();
    if (!storage || selection.length > 0 || storage->length() == 0)
        return;
    // At the end of the text no character follows the insertion point, so the last one is used:
    // position 10 in a text of length 10 reads index 9.
    const qsizetype index = selection.location < storage->length() ? selection.location : storage->length() - 1;
    setTypingAttributes(storage->attributesAtIndex(index));
}

namespace jxbasetextviewindents {

// Gives every paragraph of the ranges a changed copy of its style through the change protocol; false when
// the view refused.
bool changeParagraphStyles(JXBaseTextView& view, const QList<Range>& ranges,
    const std::function<void(ParagraphStyle&)>& change, const QString& actionName)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage || !view.shouldChangeTextInRanges(ranges, std::nullopt))
        return false;
    storage->beginEditing();
    for (const Range& paragraph : paragraphsOfRanges(storage->string(), ranges)) {
        // A paragraph without a style starts from a fresh one, so the change applies there too.
        ParagraphStyle style = paragraphStyleAt(*storage, paragraph.location).value_or(ParagraphStyle());
        change(style);
        storage->addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), paragraph);
    }
    storage->endEditing();
    view.didChangeText();
    if (view.allowsUndo() && !view.undoManager()->isUndoing())
        view.undoManager()->setActionName(platform::localized(actionName));
    return true;
}

} // namespace jxbasetextviewindents

// Sets the multiple on the selected paragraphs, if there are any, and then on the typing
// attributes as well, so that text typed next gets the same spacing.
void JXBaseTextView::changeLineHeightMultipleTo(double multiple)
{
    const auto setMultiple = [multiple](ParagraphStyle& style) { style.setLineHeightMultiple(multiple); };
    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    // An insertion point alone gives no range worth an edit; only the typing attributes change
    // then.
    if (!ranges.isEmpty() && ranges.first().length > 0)
        changeParagraphStyles(*this, ranges, setMultiple, QStringLiteral("Change Line Spacing"));
    Attributes typing = typingAttributes();
    ParagraphStyle style = paragraphStyleIn(typing).value_or(ParagraphStyle());
    setMultiple(style);
    typing.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    setTypingAttributes(typing);
}

void JXBaseTextView::removeAllTabStops()
{
    const auto removeTabs = [](ParagraphStyle& style) { style.setTabStops({}); };
    platform::TextStorage* storage = textStorage();
    // An empty text has no paragraph to change, so the stops are removed from the style that the
    // next typed text will take.
    if (!storage || storage->length() == 0) {
        Attributes typing = typingAttributes();
        ParagraphStyle style = paragraphStyleIn(typing).value_or(ParagraphStyle());
        removeTabs(style);
        typing.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        setTypingAttributes(typing);
        return;
    }
    // The typing attributes are reloaded after a successful change only; after a refusal the text,
    // and so its attributes, are what they were.
    if (changeParagraphStyles(
            *this, rangesForUserParagraphAttributeChange(), removeTabs, QStringLiteral("Remove Tab Stops")))
        reloadTypingAttributesAtInsertionPoint();
}
