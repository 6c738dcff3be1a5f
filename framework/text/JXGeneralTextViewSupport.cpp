/*
 * Applies lists of replacements to a text and carries ranges of the old text over into the new
 * one. Both replacing functions sort by location, work from the back and hand the changes really
 * made to one mapping function. One asks the text view about each change, the other edits an
 * attributed string directly in a single batch. The rest serves undo: naming the action and
 * holding a group open for a scope.
 */
#include "framework/text/JXGeneralTextViewSupport.h"

#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <algorithm>

using platform::Range;

namespace JXGeneralBaseTextViewMethods::textviewsupport {

namespace {

// Stable, so replacements at the same location keep the order in which they were given.
QList<Replacement> sortedByLocation(QList<Replacement> replacements)
{
    std::stable_sort(replacements.begin(), replacements.end(),
        [](const Replacement& a, const Replacement& b) { return a.range.location < b.range.location; });
    return replacements;
}

} // namespace

QList<Range> mapRangesThroughReplacements(const QList<Range>& ranges, const QList<std::pair<Range, qsizetype>>& applied)
{
    // Every replacement that ends at or before an index moves it by its change in length.
    const auto map = [&](qsizetype index, bool isEnd) {
        // The tests below use the original index, not the moved one, so the differences can be
        // added in any order.
        qsizetype moved = index;
        for (const auto& [range, newLength] : applied) {
            // An insertion exactly at the index moves an end but not a start. Two characters
            // inserted at 5 turn (5,3) into (5,5) and (2,3) into (2,5).
            if (range.max() < index || (range.max() == index && (isEnd || range.length > 0)))
                moved += newLength - range.length;
        }
        return moved;
    };
    QList<Range> mapped;
    for (const Range& range : ranges) {
        const qsizetype start = map(range.location, false);
        // An insertion point uses the start rule for both ends and so stays before text inserted
        // there.
        const qsizetype end = range.length == 0 ? start : map(range.max(), true);
        mapped.append(Range(start, std::max<qsizetype>(0, end - start)));
    }
    return mapped;
}

QList<Range> replaceRangesLastToFirst(
    platform::TextView& textView, const QList<Replacement>& replacements, const QList<Range>& ranges)
{
    QList<std::pair<Range, qsizetype>> applied;
    const QList<Replacement> sorted = sortedByLocation(replacements);
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        // Equal text and attributes need no change, and so no question to the view.
        if (it->text == textView.textStorage()->attributedSubstring(it->range))
            continue;
        if (!textView.shouldChangeTextInRange(it->range, it->text.string()))
            continue;
        textView.textStorage()->replaceCharacters(it->range, it->text);
        textView.didChangeText();
        applied.append({it->range, it->text.length()});
    }
    return mapRangesThroughReplacements(ranges, applied);
}

QList<Range> applyReplacementsInOneEdit(
    platform::MutableAttributedString& text, const QList<Replacement>& replacements, const QList<Range>& ranges)
{
    QList<std::pair<Range, qsizetype>> applied;
    const QList<Replacement> sorted = sortedByLocation(replacements);
    text.beginEditing();
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        text.replaceCharacters(it->range, it->text);
        applied.append({it->range, it->text.length()});
    }
    text.endEditing();
    return mapRangesThroughReplacements(ranges, applied);
}

void nameUndoAction(platform::TextView& textView, const char* actionName)
{
    platform::UndoManager* manager = textView.allowsUndo() ? textView.undoManager() : nullptr;
    if (manager && !manager->isUndoing())
        manager->setActionName(platform::localized(actionName));
}

// The manager is kept, so the group is closed on the one that opened it even if the view's undo
// setting changes meanwhile.
UndoGroupScope::UndoGroupScope(platform::TextView& textView)
    : m_manager(textView.allowsUndo() ? textView.undoManager() : nullptr)
{
    if (m_manager)
        m_manager->beginUndoGrouping();
}

UndoGroupScope::~UndoGroupScope()
{
    if (m_manager)
        m_manager->endUndoGrouping();
}

} // namespace JXGeneralBaseTextViewMethods::textviewsupport
