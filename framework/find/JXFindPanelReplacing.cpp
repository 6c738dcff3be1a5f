// Replace, Replace & Find and Replace All: through the text view's change protocol, so that every change
// can be undone and reaches the text's delegates.
#include "framework/find/JXFindPanel.h"

#include "framework/find/JXFindPanelTargets.h"
#include "framework/find/JXFindTextField.h"
#include "framework/find/JXStringTextFinding.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Attributes.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QLocale>

using platform::Range;

namespace jxfindpanelreplacing {

// Occurrences of the search string in the range that the find type accepts, from the end of the range
// towards its start with the backwards option, else from its start.
QList<Range> acceptedOccurrences(
    const QString& text, const QString& search, platform::StringCompareOptions options, int findType, Range range)
{
    QList<Range> kept;
    // Callers get an empty list, not an error, for an empty search string and for the types past
    // JXFindTypeEndsWord.
    if (search.isEmpty() || findType > JXFindTypeEndsWord)
        return kept;
    const bool loose = JXStringAdditions::shouldUseLoosePunctuationForFind(search);
    const bool backwards = (options & platform::BackwardsSearch) != 0;
    // Range::notFound() stands for the whole text here; another range is cut to the text's length.
    Range searched = range.isNotFound() ? Range(0, text.size()) : platform::clampRange(range, text.size());
    // Each pass shrinks the searched range past the occurrence just found, so the loop ends and no
    // two kept ranges overlap. Backwards in "cat concat cat" for the whole word "cat": {11, 3} is
    // kept, {7, 3} is turned down because its word starts at 4, {0, 3} is kept, and the range left
    // is empty.
    while (searched.length > 0) {
        const Range found
            = JXStringAdditions::rangeOfString_options_range_loosePunctuation(text, search, options, searched, loose);
        if (found.length == 0)
            break;
        if (findType == JXFindTypeContains
            || JXStringTextFinding::findTypeAcceptsCandidate(
                findType, found, JXStringTextFinding::wordRangeOfCandidate(text, found)))
            kept.append(found);
        searched = backwards ? Range(searched.location, found.location - searched.location)
                             : Range(found.max(), searched.max() - found.max());
    }
    return kept;
}

// The two lists run in parallel: ranges[i] gives way to strings[i], so both must have the same
// length. The ranges refer to the text before any change, and the order from its end keeps them
// valid: replacing {8, 3} by five characters moves nothing before location 8.
struct Replacements {
    QList<Range> ranges; // from the end of the text towards its start
    QStringList strings;
};

// Works out the strings from the unchanged text, so what the template takes from one match cannot
// depend on another match's replacement. An invalid expression gives no replacements.
Replacements regularExpressionReplacements(
    const platform::RegularExpression& expression, const QString& text, Range range, const QString& templ)
{
    Replacements replacements;
    if (!expression.isValid())
        return replacements;
    // Lookarounds and word boundaries may see characters outside the range, and its edges do not
    // count as line edges. In the range {3, 3} of "foobar" neither ^bar nor \bbar matches.
    const QList<platform::RegularExpressionMatch> matches
        = expression.matchResultsInString(text, platform::clampRange(range, text.size()),
            platform::RegularExpression::WithTransparentBounds | platform::RegularExpression::WithoutAnchoringBounds);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
        // An empty match has nothing to replace: inserting at every position between characters is no
        // replacement the user asked for.
        if (it->range().length == 0)
            continue;
        replacements.ranges.append(it->range());
        replacements.strings.append(expression.replacementStringForMatch(*it, text, 0, templ));
    }
    return replacements;
}

Replacements literalReplacements(const QString& text, const QString& search, const QString& replacement,
    platform::StringCompareOptions options, int findType, Range range)
{
    Replacements replacements;
    // The backwards option is forced whatever the caller passes, because Replacements needs its
    // ranges last first.
    replacements.ranges = acceptedOccurrences(text, search, options | platform::BackwardsSearch, findType, range);
    replacements.strings = QStringList(replacements.ranges.size(), replacement);
    return replacements;
}

// Replaces the ranges (last first) in an attributed text of no view: a comment's text.
platform::AttributedString applied(const platform::AttributedString& text, const Replacements& replacements)
{
    platform::MutableAttributedString copy(text);
    // In "a-a" with the ranges {2, 1} and {0, 1} and "bbb" for both, the text becomes "a-bbb",
    // then "bbb-bbb". From the start, the second range would point into the inserted text.
    for (qsizetype index = 0; index < replacements.ranges.size(); ++index)
        copy.replaceCharacters(replacements.ranges.at(index), replacements.strings.at(index));
    return copy;
}

// An invalid colour means that the delegate wants none, and an empty range follows from a
// replacement that deletes; both leave the attributes alone.
void colour(platform::TextStorage& storage, Range inserted, const QColor& color)
{
    if (color.isValid() && inserted.length > 0)
        storage.addAttribute(platform::ForegroundColorAttributeName, color, inserted);
}

// Applies the replacements to the view: one request and one editing batch for an ordinary storage, one
// by one (each allowed on its own) for a text that joins several documents. Answers how many were made.
qsizetype applyToView(platform::TextView& view, const Replacements& replacements, const QColor& color)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage || replacements.ranges.isEmpty())
        return 0;
    // The kind of storage decides how much one refusal costs: here it stops the whole set, in the
    // loop further down just the one replacement.
    if (!dynamic_cast<JXAggregateTextStorage*>(storage)) {
        if (!view.shouldChangeTextInRanges(replacements.ranges, replacements.strings))
            return 0;
        storage->beginEditing();
        for (qsizetype index = 0; index < replacements.ranges.size(); ++index) {
            const Range range = replacements.ranges.at(index);
            storage->replaceCharacters(range, replacements.strings.at(index));
            // The inserted text starts where the old range did but has the new string's length, so
            // the colour must not use the old length.
            colour(*storage, Range(range.location, replacements.strings.at(index).size()), color);
        }
        storage->endEditing();
        view.didChangeText();
        return replacements.ranges.size();
    }
    qsizetype made = 0;
    for (qsizetype index = 0; index < replacements.ranges.size(); ++index) {
        // A refused range can be skipped without correcting the others, since those still to come
        // lie before it.
        const Range range = replacements.ranges.at(index);
        if (!view.shouldChangeTextInRanges({range}, QStringList {replacements.strings.at(index)}))
            continue;
        storage->beginEditing();
        storage->replaceCharacters(range, replacements.strings.at(index));
        colour(*storage, Range(range.location, replacements.strings.at(index).size()), color);
        storage->endEditing();
        view.didChangeText();
        // Refused replacements are left out of the count that the panel reports.
        ++made;
    }
    return made;
}

// The comments anchored in the range of the view's text, with their anchor runs cut to the range.
QList<std::pair<Range, JXCommentRef>> anchoredComments(platform::TextStorage& storage, Range range)
{
    QList<std::pair<Range, JXCommentRef>> anchored;
    // A storage without the comment methods has no comments to offer, which leaves the text's own
    // replacements as the whole job.
    if (range.length == 0 || !dynamic_cast<JXCommentedTextStorageMethods*>(&storage))
        return anchored;
    // The runs are collected first and changed by the caller later, so the storage is not edited
    // while its attributes are being enumerated.
    storage.enumerateAttribute(JXCommentAttributeName, platform::clampRange(range, storage.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            if (JXCommentRef comment = platform::identityObject<JXComment>(value))
                anchored.append({run, comment});
        });
    return anchored;
}

// Gives the comment anchored at run its new text through the view's change protocol.
bool setCommentText(platform::TextView& view, Range run, const platform::AttributedString& text)
{
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(view.textStorage());
    // No replacement string is passed: in the text view's protocol that announces a change of
    // attributes, not of characters.
    if (!commented || !view.shouldChangeTextInRange(run, std::nullopt))
        return false;
    view.textStorage()->beginEditing();
    commented->setCommentText_forCommentAtRange(text, run);
    view.textStorage()->endEditing();
    view.didChangeText();
    return true;
}

} // namespace jxfindpanelreplacing

using namespace jxfindpanelreplacing;

// The invalid colour returned for a delegate without the finding interface makes colour() do
// nothing.
QColor JXFindPanel::replaceColor(platform::TextView& textView) const
{
    auto* finding = dynamic_cast<JXTextViewDelegateFinding*>(textView.delegate());
    return finding ? finding->findAndReplaceTextColorForTextView(textView) : QColor();
}

void JXFindPanel::replace()
{
    platform::TextView* target = textObjectToSearchIn();
    if (!target) {
        // The margin comes second, and counts just while one of its comments is being edited: its
        // editor then holds the selection to replace.
        JXTextCommentsView* margin = commentsViewToSearchIn();
        if (margin && margin->editedCommentIndex() >= 0)
            target = margin->commentEditor();
    }
    // The check of the find field belongs here because replaceInTarget() reads it without asking
    // again.
    if (!target || replaceString().isEmpty() || !m_findTextField) {
        platform::beep();
        setStatus(QString());
        return;
    }
    replaceInTarget(*target);
    setStatus(QString());
}

void JXFindPanel::replaceInTarget(platform::TextView& target)
{
    const QString search = m_findTextField->stringValue();
    // Only a selection that is a match is replaced: what the buttons' enabling promises.
    if (search.isEmpty() || !selectionMatchesFindString(target)) {
        platform::beep();
        return;
    }
    const Range selected = target.selectedRange();
    QString replacement = replaceString();
    if (findType() == JXFindTypeRegularExpression) {
        // The selection is matched again because the template needs the match itself, with its
        // groups, and not just the selected range. Until the replacement string is worked out
        // below, the variable holds the raw template.
        const auto expression = JXStringTextFinding::findExpression(search, isCaseSensitive());
        const QString text = target.string();
        const auto match = expression->firstMatchInString(text, selected,
            platform::RegularExpression::WithTransparentBounds | platform::RegularExpression::WithoutAnchoringBounds);
        if (!match || match->range().length == 0) {
            platform::beep();
            return;
        }
        replacement = expression->replacementStringForMatch(*match, text, 0, replacement);
    }
    platform::TextStorage* storage = target.textStorage();
    // A refusal leaves text, selection and colour as they were.
    if (!storage || !target.shouldChangeTextInRange(selected, replacement))
        return;
    storage->beginEditing();
    storage->replaceCharacters(selected, replacement);
    colour(*storage, Range(selected.location, replacement.size()), replaceColor(target));
    storage->endEditing();
    // The selection becomes a caret behind the new text: {4, 3} replaced by "house" gives {9, 0}.
    // A forward search from the selection's end then goes on after the replacement instead of
    // finding a match inside it.
    target.setSelectedRange(Range(selected.location + replacement.size(), 0));
    target.didChangeText();
}

void JXFindPanel::replaceAndFind()
{
    // The replacement must come first, while the current match is still selected. The search
    // follows even if nothing was replaced.
    replace();
    findNext();
}

// Answers how many replacements were made and leaves undo grouping, status and beeps to the
// caller. The field's current text wins over m_findString, which may lag behind it.
qsizetype JXFindPanel::doRegularReplaceAllInTextView_range_options_findType(
    platform::TextView& textView, Range range, platform::StringCompareOptions options, int findType)
{
    const Replacements replacements = literalReplacements(textView.string(),
        m_findTextField ? m_findTextField->stringValue() : m_findString, replaceString(), options, findType, range);
    return applyToView(textView, replacements, replaceColor(textView));
}

void JXFindPanel::replaceAll()
{
    platform::TextView* text = textObjectToSearchIn();
    // The margin is asked for just when there is no text to search, so exactly one of the two
    // pointers is set after the check below.
    JXTextCommentsView* margin = text ? nullptr : commentsViewToSearchIn();
    if (!text && !margin) {
        platform::beep();
        return;
    }
    // One group makes the changes to the text and to its comments a single undo step.
    platform::UndoManager* undo = text ? text->undoManager() : nullptr;
    if (undo)
        undo->beginUndoGrouping();
    // The field's text must reach m_findString before the replacing starts, since both ways of
    // replacing read the search string from there.
    if (m_findTextField) {
        setFindString(m_findTextField->stringValue());
        loadFindStringToPasteboard();
    }
    const qsizetype count = findType() == JXFindTypeRegularExpression ? replaceAllRegularExpression(text, margin)
                                                                      : replaceAllLiteral(text, margin);
    // The group is closed before the early return for a count of zero, so that it is balanced
    // either way.
    if (undo)
        undo->endUndoGrouping();
    if (count == 0) {
        notFound();
        return;
    }
    // The placeholder is filled in after the translation is looked up, as the key must contain it
    // literally; the number follows the user's locale.
    setStatus(platform::localized(QStringLiteral("%lu replaced"))
                  .replace(QStringLiteral("%lu"), QLocale().toString(qlonglong(count))));
}

qsizetype JXFindPanel::replaceAllRegularExpression(platform::TextView* text, JXTextCommentsView* margin)
{
    // An empty expression matches everywhere and nowhere: nothing to replace.
    if (m_findString.isEmpty())
        return 0;
    // Compiled once for all ranges and comments. The lambda refers to it and to the template by
    // reference, which holds because replaceAllWith() calls it before returning.
    const auto expression = JXStringTextFinding::findExpression(m_findString, isCaseSensitive());
    const QString templ = replaceString();
    return replaceAllWith(text, margin, [&](const QString& string, Range range) {
        return regularExpressionReplacements(*expression, string, range, templ);
    });
}

qsizetype JXFindPanel::replaceAllLiteral(platform::TextView* text, JXTextCommentsView* margin)
{
    // The direction in these options does not matter, since literalReplacements() adds the
    // backwards option itself.
    const platform::StringCompareOptions options = findOptions(false);
    const QString replacement = replaceString();
    const int type = findType();
    return replaceAllWith(text, margin, [&](const QString& string, Range range) {
        return literalReplacements(string, m_findString, replacement, options, type, range);
    });
}

// Walks through the places to replace in and leaves the matching to replacementsIn, which gets a
// string and a range and answers ranges within that string. With a text, the margin is not
// touched; without one, margin must not be null.
qsizetype JXFindPanel::replaceAllWith(platform::TextView* text, JXTextCommentsView* margin,
    const std::function<jxfindpanelreplacing::Replacements(const QString& string, Range range)>& replacementsIn)
{
    qsizetype count = 0;
    if (text) {
        const QList<Range> scope
            = replacesAllInWholeText() ? QList<Range> {Range(0, text->string().size())} : text->selectedRanges();
        const QColor color = replaceColor(*text);
        // Last range first, so that a change of length in one selected range does not move those
        // before it.
        for (auto it = scope.rbegin(); it != scope.rend(); ++it) {
            // The comments anchored in the range first, then the range's own text.
            for (const auto& [run, comment] : anchoredComments(*text->textStorage(), *it)) {
                // The comment's text is a string of its own, so the ranges found in it count from
                // its start and not from the run's.
                const Replacements inComment = replacementsIn(comment->text().string(), Range::notFound());
                if (!inComment.ranges.isEmpty() && setCommentText(*text, run, applied(comment->text(), inComment)))
                    count += inComment.ranges.size();
            }
            // The text is read afresh for each range, as the earlier passes may have changed it.
            count += applyToView(*text, replacementsIn(text->string(), *it), color);
        }
        return count;
    }
    // An open edit is ended before the comments' texts are read and set below.
    if (margin->editedCommentIndex() >= 0) {
        margin->setFocus(Qt::OtherFocusReason);
        margin->endEditing();
    }
    for (qsizetype index = 0; index < margin->numberOfComments(); ++index) {
        const platform::AttributedString commentText = margin->comments().value(index)->text();
        const Replacements inComment = replacementsIn(commentText.string(), Range::notFound());
        if (inComment.ranges.isEmpty())
            continue;
        count += inComment.ranges.size();
        margin->setText_forCommentAtIndex(applied(commentText, inComment), index);
    }
    // One reload after the loop covers all changed comments.
    margin->reloadData();
    return count;
}
