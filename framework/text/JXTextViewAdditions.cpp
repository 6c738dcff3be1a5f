/*
 * Reads ranges, places and attributes from a platform text view and changes its text, fonts and
 * selection through the view's own calls. The functions fetch the layout manager, container or
 * storage from the view on each call and keep none of them. Character deletions follow one order:
 * ask the view whether the change is allowed, change the storage, then call didChangeText. The
 * rectangle functions share one helper, and so do the two removal commands. The only state held
 * here is the colour panel's mode, one variable that the functions at the end read and write.
 */
#include "JXTextViewAdditions.h"

#include "framework/foundation/JXStringWordRange.h"
#include "platform/appkit/ColorPanel.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBoundaries.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>

using platform::Range;
using platform::TextView;

namespace textviewadditions {

// Starts at 0, the text colour. It is a plain int without a lock, so it has to stay on the main
// thread like the panel itself.
int colorPanelModeValue = 0;

bool isGremlin(QChar character)
{
    // Looks only at codes below 0x20, so 0x00 and the vertical tab 0x0B are removed, while 0x7F
    // and the codes above it stay.
    const ushort code = character.unicode();
    return code < 0x20 && code != 0x09 && code != 0x0A && code != 0x0C && code != 0x0D;
}

// The characters of the lines the band of the rectangle crosses; without layout, only of what is laid out.
Range characterRangeInRect(TextView& textView, QRectF rect, bool layOut)
{
    platform::LayoutManager* layout = textView.layoutManager();
    platform::TextContainer* container = textView.textContainer();
    if (!layout || !container || !textView.textStorage() || textView.textStorage()->length() == 0)
        return Range(0, 0);
    const QPointF top = textView.containerPointFromViewPoint(rect.topLeft());
    const QPointF bottom = textView.containerPointFromViewPoint(rect.bottomRight());
    // Has to come before the lookups below, which can only find lines that are already laid out.
    if (layOut)
        layout->ensureLayoutForBoundingRect(QRectF(top, bottom), *container);
    const qsizetype laidOut = layOut ? layout->numberOfGlyphs() : layout->firstUnlaidCharacterIndex();
    if (laidOut == 0)
        return Range(0, 0);
    // The x values 0 and 1.0e6 stand for the left and right ends of a line, so the rectangle's own
    // left and right sides play no part and lines are taken whole.
    qsizetype first = layout->characterIndexForPoint(QPointF(0, top.y()), *container);
    qsizetype last = layout->characterIndexForPoint(QPointF(1.0e6, bottom.y()), *container);
    first = std::min(first, laidOut - 1);
    last = std::min(last, laidOut - 1);
    // A rectangle with a negative height puts the bottom point above the top one; the swap keeps
    // the length positive.
    if (last < first)
        std::swap(first, last);
    // Both indices are inclusive, hence the + 1: first 10 and last 14 give Range(10, 5).
    return Range(first, last + 1 - first);
}

// Removes every character the test finds, each through the change protocol, as one named undo step.
template <typename Test> void removeCharacters(TextView& textView, Test isRemoved, const QString& actionName)
{
    platform::TextStorage* storage = textView.textStorage();
    if (!storage)
        return;
    platform::UndoManager* undo = textView.undoManager();
    undo->beginUndoGrouping();
    // The index stays where it is after a deletion, because the next character has moved into that
    // place. With two matches at 1 and 2, both are deleted at index 1. The length is read again on
    // each round, as it shrinks.
    qsizetype index = 0;
    while (index < storage->length()) {
        if (!isRemoved(storage->string().at(index))) {
            ++index;
            continue;
        }
        if (textView.shouldChangeTextInRange(Range(index, 1), QString())) {
            storage->deleteCharacters(Range(index, 1));
            textView.didChangeText();
        } else {
            // Steps over a character whose removal the view refused; without this the loop would
            // ask about the same character for ever.
            ++index;
        }
    }
    undo->endUndoGrouping();
    undo->setActionName(platform::localized(actionName));
}

} // namespace textviewadditions

using namespace textviewadditions;

Range JXTextViewAdditions::visibleRange(TextView& textView)
{
    return textView.visibleCharacterRange();
}

Range JXTextViewAdditions::characterRangeForRect(TextView& textView, QRectF rect)
{
    return characterRangeInRect(textView, rect, true);
}

Range JXTextViewAdditions::glyphRangeForRect(TextView& textView, QRectF rect)
{
    return characterRangeInRect(textView, rect, false);
}

void JXTextViewAdditions::speakFromInsertionPoint(TextView& textView, const std::function<void()>& speak)
{
    const QList<Range> ranges = textView.selectedRanges();
    const platform::TextStorage* storage = textView.textStorage();
    if (storage && ranges.size() == 1 && ranges.first().length == 0 && ranges.first().location < storage->length()) {
        const platform::SelectionAffinity affinity = textView.selectionAffinity();
        const qsizetype location = ranges.first().location;
        // With the insertion point at 3 in a text of 10 characters, this selects Range(3, 7).
        textView.setSelectedRanges({Range(location, storage->length() - location)}, affinity, false);
        // Has to read the selection before it returns, because the next line puts the insertion
        // point back.
        speak();
        textView.setSelectedRanges(ranges, affinity, false);
        return;
    }
    speak();
}

void JXTextViewAdditions::ensureLayoutForRange(TextView& textView, Range range)
{
    // An empty range holds no characters to lay out, so it is turned into the stretch before it:
    // Range(12, 0) becomes Range(0, 12).
    if (platform::LayoutManager* layout = textView.layoutManager())
        layout->ensureLayoutForCharacterRange(range.length == 0 ? Range(0, range.location) : range);
}

void JXTextViewAdditions::ensureLayout(TextView& textView)
{
    if (textView.textStorage())
        ensureLayoutForRange(textView, Range(0, textView.textStorage()->length()));
}

Range JXTextViewAdditions::smartDeleteRangeForProposedRange(const QString& text, Range range)
{
    // Clamping comes first, so that the neighbours looked up below belong to a range inside the
    // text.
    range = clampRange(range, text.size());
    if (range.length == 0)
        return range;
    // Only U+0020 counts; a tab or a no-break space is not taken along with the word. Indices
    // outside the text are not spaces.
    auto isSpace = [&](qsizetype index) { return index >= 0 && index < text.size() && text.at(index) == u' '; };
    // Both ends of the text count as boundaries, like newlines and punctuation, so the first and
    // last words need no special case.
    auto isBoundary = [&](qsizetype index) {
        return index < 0 || index >= text.size() || platform::isNewline(text.at(index).unicode())
            || platform::isPunctuation(text.at(index).unicode());
    };
    // In "one two three", deleting "two" is Range(4, 3): before is 3 and after is 7, both spaces,
    // so the result is Range(3, 4) and "one three" is left. Deleting "one" has before at -1, a
    // boundary, and takes the space after it: Range(0, 4).
    const qsizetype before = range.location - 1;
    const qsizetype after = range.max();
    // A space on both sides, or a space before and the end of a sentence or line after: the space before goes.
    if (isSpace(before) && (isSpace(after) || isBoundary(after)))
        return Range(before, range.length + 1);
    // At the start of a line, the space after goes.
    if (isBoundary(before) && isSpace(after))
        return Range(range.location, range.length + 1);
    // A letter on either side, as for a range inside a word, leaves the range unwidened.
    return range;
}

void JXTextViewAdditions::smartDeleteCharactersInRanges(TextView& textView, const QList<Range>& ranges)
{
    platform::TextStorage* storage = textView.textStorage();
    if (!storage)
        return;
    // The deletions are all worked out against the unchanged text and carried out only at the end,
    // so the offsets of later ranges stay right meanwhile.
    const QString& text = storage->string();
    QList<Range> deletions;
    Range previous(0, 0);
    for (const Range& proposed : ranges) {
        const Range range = clampRange(proposed, text.size());
        // Skips a range that the last deletion already covers, such as a second copy of the same
        // range.
        if (range.max() <= previous.max() && !deletions.isEmpty())
            continue;
        Range deletion;
        const platform::ParagraphBounds first = platform::paragraphBounds(text, Range(range.location, 0));
        // Looks at the last character of the range rather than at its end, which may already be
        // the start of the next paragraph. For an empty range the maximum falls back to its
        // location.
        const platform::ParagraphBounds last
            = platform::paragraphBounds(text, Range(std::max(range.max() - 1, range.location), 0));
        // In "ab", a line feed and "cd", Range(0, 2) covers the contents of the first paragraph,
        // so Range(0, 3) is deleted and no empty line is left. Other ranges, empty ones included,
        // go through the smart delete rule.
        if (range.length > 0 && range.location == first.start && range.max() == last.contentsEnd)
            deletion = Range(first.start, last.end - first.start);
        else
            deletion = smartDeleteRangeForProposedRange(text, range);
        if (!deletions.isEmpty() && deletion.location < previous.max()) {
            const qsizetype start = previous.max();
            if (deletion.max() <= start) {
                previous = Range(0, 0);
                continue;
            }
            // Cuts off the part the previous deletion already takes, as deletions must not
            // overlap: if that one ends at 9, Range(6, 6) becomes Range(9, 3).
            deletion = Range(start, deletion.max() - start);
        }
        if (deletion.length > 0) {
            deletions.append(deletion);
            previous = deletion;
        } else {
            previous = Range(deletion.location, 0);
        }
    }
    // Asks once for all ranges, with one replacement string for each; a refusal leaves the whole
    // text as it was.
    if (deletions.isEmpty() || !textView.shouldChangeTextInRanges(deletions, QStringList(deletions.size(), QString())))
        return;
    storage->beginEditing();
    // Runs from back to front, so that no deletion shifts the ranges still to come. With Range(3,
    // 4) and Range(10, 2), deleting the first one first would move the second to 6.
    for (qsizetype i = deletions.size() - 1; i >= 0; --i)
        storage->deleteCharacters(deletions[i]);
    storage->endEditing();
    textView.didChangeText();
}

QVariant JXTextViewAdditions::linkAttributeAtSelectionWithEffectiveRange(TextView& textView, Range* effectiveRange)
{
    // Set before the early returns, so the caller never reads an old range when there is no link.
    if (effectiveRange)
        *effectiveRange = Range::notFound();
    platform::TextStorage* storage = textView.textStorage();
    if (!storage || storage->length() == 0)
        return QVariant();
    qsizetype index = textView.selectedRange().location;
    if (index >= storage->length())
        index = storage->length() - 1;
    Range stretch;
    const QVariant link = storage->attribute(platform::LinkAttributeName, index, &stretch, Range(0, storage->length()));
    // Without a link, stretch describes the text that lacks one, so it is not handed out.
    if (link.isValid() && effectiveRange)
        *effectiveRange = stretch;
    return link;
}

std::shared_ptr<platform::TextAttachment> JXTextViewAdditions::attachmentAtPoint_imageRange(
    TextView& textView, QPointF point, Range* imageRange)
{
    if (imageRange)
        *imageRange = Range::notFound();
    platform::LayoutManager* layout = textView.layoutManager();
    platform::TextStorage* storage = textView.textStorage();
    if (!layout || !storage || !textView.textContainer())
        return nullptr;
    double fraction = 0;
    const qsizetype glyph
        = layout->glyphIndexForPoint(textView.containerPointFromViewPoint(point), *textView.textContainer(), &fraction);
    // Before the first glyph of a line or after its last, the point is over no glyph's body.
    if (fraction == 0.0 || fraction == 1.0)
        return nullptr;
    const qsizetype character = layout->characterIndexForGlyphAtIndex(glyph);
    if (character < 0 || character >= storage->length())
        return nullptr;
    Range run;
    const auto attachment = platform::identityObject<platform::TextAttachment>(
        storage->attribute(platform::AttachmentAttributeName, character, &run));
    if (attachment && imageRange)
        *imageRange = run;
    return attachment;
}

bool JXTextViewAdditions::textViewOrPageViewHasFirstResponder(const TextView& textView)
{
    // The focus widget is null when no widget of this application has the focus.
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (focus == &textView || textView.isAncestorOf(focus))
        return true;
    const auto* other = qobject_cast<const TextView*>(focus);
    // The null check keeps two views that both lack a layout manager from passing as pages of the
    // same text.
    return other && other->layoutManager() && other->layoutManager() == textView.layoutManager();
}

void JXTextViewAdditions::zapGremlins(TextView& textView)
{
    removeCharacters(textView, isGremlin, QStringLiteral("Zap Gremlins"));
}

void JXTextViewAdditions::zapPageBreaks(TextView& textView)
{
    removeCharacters(
        textView, [](QChar character) { return character == QChar(0x000C); }, QStringLiteral("Remove Page Breaks"));
}

platform::Attributes JXTextViewAdditions::currentAttributes(const TextView& textView)
{
    const platform::TextStorage* storage = textView.textStorage();
    const Range selection = textView.selectedRange();
    if (!storage || storage->length() == 0 || selection.length == 0)
        return textView.typingAttributes();
    return storage->attributesAtIndex(std::min(selection.location, storage->length() - 1));
}

double JXTextViewAdditions::currentScaleFactor(const TextView& textView)
{
    return textView.scaleFactor();
}

void JXTextViewAdditions::selectCurrentWord(TextView& textView)
{
    const QString text = textView.string();
    const Range selection = textView.selectedRange();
    const qsizetype caret = selection.location;
    // At the very start or end of the text, or with characters selected, both attempts are skipped
    // and the platform's word selection decides.
    if (selection.length == 0 && caret > 0 && caret < text.size()) {
        // The word that ends at the insertion point.
        const qsizetype before = platform::nextWordFromIndex(text, caret, false);
        // In "one two" with the insertion point at 3, the search back gives 0 and the word there
        // is Range(0, 3), which ends at 3 and is selected. At 4 the same word ends too early, so
        // the word starting there, Range(4, 3), is taken.
        const Range ending = JXStringWordRange::wordRangeForRange(text, Range(before, 0));
        if (ending.length > 0 && ending.max() == caret) {
            textView.setSelectedRange(ending);
            return;
        }
        // The word that starts there.
        const Range starting = JXStringWordRange::wordRangeForRange(text, Range(caret, 0));
        if (starting.length > 0 && starting.location == caret) {
            textView.setSelectedRange(starting);
            return;
        }
    }
    textView.setSelectedRange(textView.selectionRangeForProposedRange(selection, platform::SelectionGranularity::Word));
}

QFont JXTextViewAdditions::typingFont(const TextView& textView)
{
    const QVariant value = textView.typingAttributes().value(platform::FontAttributeName);
    if (value.canConvert<QFont>())
        return value.value<QFont>();
    return textView.layoutManager() ? textView.layoutManager()->defaultFont() : QFont();
}

void JXTextViewAdditions::changeFontTrait(TextView& textView, qint64 tag)
{
    using namespace platform;
    if (tag != ItalicFontMask && tag != BoldFontMask)
        return;
    // Decided once from the typing font and not for each run, so a selection of mixed fonts ends
    // up with the trait on everywhere or off everywhere.
    const FontTraitMask has = FontManager::traits(typingFont(textView));
    FontTraitMask trait = 0;
    if (tag == ItalicFontMask)
        trait = (has & ItalicFontMask) ? UnitalicFontMask : ItalicFontMask;
    else
        trait = (has & BoldFontMask) ? UnboldFontMask : BoldFontMask;
    // The view passes in each run's own font, so the runs are converted one by one and don't all
    // take on the typing font.
    textView.changeFont([trait](const QFont& runFont) { return FontManager::convertFontToHaveTrait(runFont, trait); });
}

namespace textviewadditions {

void orderFrontColorPanelInMode(int mode)
{
    platform::ColorPanel& panel = platform::ColorPanel::shared();
    if (panel.isVisible() && colorPanelModeValue == mode)
        panel.close();
    else if (!panel.isVisible())
        panel.orderFront();
    // Stored last, because the first test above needs the mode from before this call. Set earlier,
    // it would always match, and a visible panel would close instead of switching from text colour
    // to highlight.
    colorPanelModeValue = mode;
}

} // namespace textviewadditions

void JXTextViewColorPanel::orderFrontFontForegroundColorPanel()
{
    orderFrontColorPanelInMode(0);
}

void JXTextViewColorPanel::orderFrontFontBackgroundColorPanel()
{
    orderFrontColorPanelInMode(1);
}

void JXTextViewColorPanel::setColorPanelMode(int mode)
{
    // Changes the mode alone; the panel is neither shown nor hidden.
    colorPanelModeValue = mode;
}

int JXTextViewColorPanel::colorPanelMode()
{
    return colorPanelModeValue;
}
