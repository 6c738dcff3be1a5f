// Inline notes (annotations and footnotes that are runs of the text) and linked notes (comments and
// footnotes beside it) made from the selection, and the conversions between the two kinds.
#include "app/textview/ZRTTextView.h"
#include "app/textview/ZRTTextViewNoteNotifications.h"

#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/styles/JXAttributedStringAttributesConverter.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextStorage.h"

#include <QSet>

using platform::Range;

namespace zrttextviewnotes {

// Does nothing without an undo manager. While an undo is running the name is left alone, so that
// the edit being undone does not relabel the action.
void nameUndoAction(platform::TextView& view, const QString& name)
{
    if (platform::UndoManager* undo = view.undoManager(); undo && !undo->isUndoing())
        undo->setActionName(name);
}

// Walks the range one attribute run at a time, so the cost follows the number of runs and not of
// characters. The range is first clipped to the text. An empty one skips the loop and answers
// false, so a caret inside an inline note is not detected here; callers that care must look at the
// typing attributes too.
bool rangeHoldsInlineNote(const platform::AttributedString& text, Range range)
{
    const Range limit = platform::intersectionRange(range, Range(0, text.length()));
    for (qsizetype index = limit.location; index < limit.location + limit.length;) {
        Range run;
        const platform::Attributes attributes = text.attributesAtIndex(index, &run, limit);
        if (attributes.contains(JXAnnotationAttributeName) || attributes.contains(JXFootnoteAttributeName))
            return true;
        index = run.location + run.length;
    }
    return false;
}

// Stops at the first run that carries a valid value for the attribute. An empty text answers
// false.
bool textHolds(const platform::AttributedString& text, const QString& name)
{
    for (qsizetype index = 0; index < text.length();) {
        Range run;
        if (text.attribute(name, index, &run).isValid())
            return true;
        index = run.location + run.length;
    }
    return false;
}

} // namespace zrttextviewnotes

using namespace zrttextviewnotes;

// --- Inline annotations and footnotes

void ZRTTextView::inlineAnnotationFromSelectedText()
{
    // An annotation toggle. A lone caret alters the typing attributes and returns; otherwise each
    // non-empty range decides for itself whether it gains or loses the annotation, and is asked
    // for, edited and reported separately.
    platform::TextStorage* storage = textStorage();
    if (!allowsAnnotationsAndFootnotes() || !isRichText() || !storage) {
        platform::beep();
        return;
    }
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    for (const Range& range : ranges) {
        if (ranges.size() == 1 && range.length == 0) {
            // A caret: only what is typed next changes, and nothing is recorded for undo.
            platform::Attributes typing = typingAttributes();
            if (typing.contains(JXAnnotationAttributeName)) {
                typing.remove(JXAnnotationAttributeName);
            } else {
                // Annotation and footnote exclude each other on the same text, so setting one
                // clears the other. The explicit text colour goes as well, and removing the
                // annotation later does not bring it back.
                typing.remove(JXFootnoteAttributeName);
                typing.remove(platform::ForegroundColorAttributeName);
                typing.insert(JXAnnotationAttributeName, annotationColor());
            }
            setTypingAttributes(typing);
            return;
        }
        // An empty range among several is skipped, and so is one whose change is refused; the
        // ranges after it are still tried. The missing replacement string says that only
        // attributes change, not characters.
        if (range.length == 0 || !shouldChangeTextInRange(range, std::nullopt))
            continue;
        // The first character decides for the whole range whether the command adds or removes.
        const bool annotated = storage->attribute(JXAnnotationAttributeName, range.location).isValid();
        storage->beginEditing();
        if (annotated) {
            storage->removeAttribute(JXAnnotationAttributeName, range);
        } else {
            storage->removeAttribute(JXFootnoteAttributeName, range);
            storage->removeAttribute(platform::ForegroundColorAttributeName, range);
            storage->addAttribute(JXAnnotationAttributeName, annotationColor(), range);
        }
        storage->endEditing();
        didChangeText();
        nameUndoAction(*this, tr("Annotation"));
    }
}

void ZRTTextView::inlineFootnoteFromSelectedText()
{
    platform::TextStorage* storage = textStorage();
    if (!allowsAnnotationsAndFootnotes() || !isRichText() || !storage) {
        platform::beep();
        return;
    }
    const QList<Range> ranges = rangesForUserCharacterAttributeChange();
    // A default-constructed QFont counts as no font chosen, in which case the footnote is marked
    // by its attribute alone and the text keeps its fonts.
    const bool customFont = usesCustomFootnotesFont() && footnotesFont() != QFont();
    // The font a removed footnote takes: that of the text before it.
    std::optional<QFont> surroundingFont;
    // Worked out once, before any edit, from the first range only; each range that loses its
    // footnote in this call is given this same font.
    if (customFont && !ranges.isEmpty()) {
        const Range first = ranges.first();
        if (first.location == 0) {
            surroundingFont = platform::FontManager::userFont();
        } else {
            Range run = Range::notFound();
            // A caret belongs to the character before it, so a caret just behind a footnote still
            // finds that footnote's run.
            const qsizetype probe = first.length == 0 ? first.location - 1 : first.location;
            const bool inRun = probe < storage->length()
                && storage->attribute(JXFootnoteAttributeName, probe, &run, Range(0, storage->length())).isValid();
            // Steps out of the footnote to the character in front of it. With a footnote at 10 to
            // 20 and a selection starting at 12, the run starts at 10 and the font is read at 9.
            // Outside a footnote, it is read from the character just before the range.
            const qsizetype before = inRun && run.location > 0 ? run.location - 1 : first.location - 1;
            const QVariant font = storage->attribute(platform::FontAttributeName, before);
            surroundingFont = font.isValid() ? font.value<QFont>() : platform::FontManager::userFont();
        }
    }
    for (const Range& range : ranges) {
        if (ranges.size() == 1 && range.length == 0) {
            platform::Attributes typing = typingAttributes();
            if (!typing.contains(JXFootnoteAttributeName)) {
                typing.remove(JXAnnotationAttributeName);
                typing.insert(JXFootnoteAttributeName, 1);
                if (customFont)
                    typing.insert(platform::FontAttributeName, footnotesFont());
            } else {
                typing.remove(JXFootnoteAttributeName);
                // Taking the footnote off the typing attributes has to return the font too, or the
                // next typed words would be plain text in the footnote font.
                if (customFont && surroundingFont)
                    typing.insert(platform::FontAttributeName, *surroundingFont);
            }
            setTypingAttributes(typing);
            return;
        }
        if (range.length == 0)
            continue;
        // The first character decides for the whole range. If it is plain and the rest is already
        // a footnote, all of it becomes footnote; if it is a footnote, the attribute is taken off
        // everywhere in the range.
        const bool makes = !storage->attribute(JXFootnoteAttributeName, range.location).isValid();
        if (customFont && (makes || surroundingFont)) {
            // The text is replaced by a re-fonted copy, so that every run takes the footnote font (or gives
            // it back) at its own size and traits.
            JXAttributedStringAttributesConverter converter(storage->attributedSubstring(range),
                {{platform::FontAttributeName, makes ? footnotesFont() : *surroundingFont}});
            converter.convertsFontOnly = true;
            // When the converter returns nothing, the unconverted text is used, so the footnote
            // attribute is still set or removed, just without a change of font.
            platform::MutableAttributedString replacement(
                converter.convertedAttributedString().value_or(storage->attributedSubstring(range)));
            const Range all(0, replacement.length());
            if (makes) {
                replacement.removeAttribute(JXAnnotationAttributeName, all);
                replacement.addAttribute(JXFootnoteAttributeName, 1, all);
            } else {
                replacement.removeAttribute(JXFootnoteAttributeName, all);
            }
            // Here characters are replaced, so the new string is handed over for approval, unlike
            // in the attribute-only branch below. The storage is still untouched at this point,
            // and a refusal just drops the copy.
            if (!shouldChangeTextInRange(range, replacement.string()))
                continue;
            // Replacing characters can move the selection, so it is saved beforehand and put back
            // once the change has been reported.
            const QList<Range> selection = selectedRanges();
            storage->replaceCharacters(range, replacement);
            didChangeText();
            setSelectedRanges(selection, selectionAffinity(), false);
            nameUndoAction(*this, tr("Footnote"));
            continue;
        }
        if (!shouldChangeTextInRange(range, std::nullopt))
            continue;
        storage->beginEditing();
        if (makes) {
            storage->removeAttribute(JXAnnotationAttributeName, range);
            storage->addAttribute(JXFootnoteAttributeName, 1, range);
        } else {
            storage->removeAttribute(JXFootnoteAttributeName, range);
        }
        storage->endEditing();
        didChangeText();
        nameUndoAction(*this, tr("Footnote"));
    }
}

// --- Linked comments and footnotes

namespace zrttextviewnotes {

// The window of the text opens the new note for typing (its editor's delegate answers nothing about notes).
void announceAddedComment(ZRTTextView& view, const JXCommentRef& comment)
{
    // Listeners open the note they are given, so a failed addition is not announced.
    if (!comment)
        return;
    platform::NotificationCenter::defaultCenter().post(ZRTTextViewDidAddCommentNotification,
        static_cast<const platform::TextView*>(&view), {{QStringLiteral("Comment"), QVariant::fromValue(comment)}});
}

// Whether the window took a note the range already lies in, so that none is added over it.
bool windowTookExistingNote(ZRTTextView& view, Range range, bool footnote)
{
    // The request lives on this stack frame and is read as soon as the post returns. A window must
    // therefore answer while it handles the notification and must not keep the pointer. If nobody
    // answers, the flag stays false and the note is added.
    ZRTNoteAdditionRequest request;
    platform::NotificationCenter::defaultCenter().post(ZRTTextViewWillAddCommentNotification,
        static_cast<const platform::TextView*>(&view),
        {{QStringLiteral("Location"), qint64(range.location)}, {QStringLiteral("Length"), qint64(range.length)},
            {QStringLiteral("Footnote"), footnote},
            {QStringLiteral("Request"), QVariant::fromValue(static_cast<void*>(&request))}});
    return request.tookExistingNote;
}

// The delegate's answer, else the window's: false when no note is to be added over the range.
bool mayAddNote(ZRTTextView& view, Range range, bool footnote)
{
    // The delegate has three answers: true or false settle the matter and the window is not asked,
    // while an empty optional, or having no delegate, passes the question on. Asking the window
    // can have a visible effect, since it may open an existing note, so call this only when a note
    // is really about to be added.
    ZRTTextViewDelegate* delegate = view.writingDelegate();
    const std::optional<bool> answer
        = delegate ? delegate->textView_shouldAddCommentAtRange_isFootnote(view, range, footnote) : std::nullopt;
    if (answer)
        return *answer;
    return !windowTookExistingNote(view, range, footnote);
}

} // namespace zrttextviewnotes

bool ZRTTextView::canAddCommentOrFootnote() const
{
    const platform::TextStorage* storage = textStorage();
    if (!isRichText() || !isEditable() || !storage)
        return false;
    // Linked notes are not placed over inline ones, so a single selected range that touches an
    // inline note is enough to refuse.
    for (const Range& range : selectedRanges()) {
        if (rangeHoldsInlineNote(*storage, range))
            return false;
    }
    // Covers the caret, whose empty range passes the loop above: inside an inline note the typing
    // attributes carry that note's attribute.
    const platform::Attributes typing = typingAttributes();
    if (typing.contains(JXAnnotationAttributeName) || typing.contains(JXFootnoteAttributeName))
        return false;
    return JXTextViewCommentMethods::canAddCommentOrFootnote(*this);
}

// Takes the range proposed by the shared comment methods and turns it down if it touches an inline
// note. The test is made on the proposed range, which need not equal the selection. Callers must
// check for notFound.
Range ZRTTextView::rangeForNewComment() const
{
    const Range range = JXTextViewCommentMethods::rangeForNewComment(*this);
    if (range.isNotFound() || !textStorage() || rangeHoldsInlineNote(*textStorage(), range))
        return Range::notFound();
    return range;
}

// Same filter as for comments, but an empty result can still be useful here:
// addFootnoteAtSelection accepts one when there is a marker to type.
Range ZRTTextView::rangeForNewFootnote() const
{
    const Range range = JXTextViewCommentMethods::rangeForNewFootnote(*this);
    if (range.isNotFound() || !textStorage() || rangeHoldsInlineNote(*textStorage(), range))
        return Range::notFound();
    return range;
}

// The order matters: find the range, ask whether a note may be added, get the change approved,
// edit, report the change, and only then tell the delegate and the window.
void ZRTTextView::addCommentAtSelection()
{
    const Range range = rangeForNewComment();
    // The cast gives null both for a missing storage and for one that cannot hold linked notes;
    // either case ends in the beep below.
    auto* comments = dynamic_cast<JXCommentedTextStorageMethods*>(textStorage());
    if (range.isNotFound() || range.length == 0 || !comments) {
        platform::beep();
        return;
    }
    ZRTTextViewDelegate* delegate = writingDelegate();
    // Returns without a beep, because a refusal can mean that the window has just opened the note
    // already there.
    if (!mayAddNote(*this, range, false))
        return;
    if (!shouldChangeTextInRange(range, std::nullopt))
        return;
    const JXCommentRef comment = comments->addComment_atRange(
        platform::AttributedString(JXComment::defaultCommentString(), defaultCommentAttributes()), range);
    // The change is closed before anyone hears of the comment, so whoever opens it finds the text
    // in its finished state.
    didChangeText();
    nameUndoAction(*this, tr("Add Comment"));
    if (delegate && comment)
        delegate->textView_didAddComment(*this, comment);
    announceAddedComment(*this, comment);
}

void ZRTTextView::addFootnoteAtSelection()
{
    Range range = rangeForNewFootnote();
    platform::TextStorage* storage = textStorage();
    auto* comments = dynamic_cast<JXCommentedTextStorageMethods*>(storage);
    // An empty range is acceptable only if a marker will be typed, since the footnote needs at
    // least one character to sit on.
    if (range.isNotFound() || (range.length == 0 && footnoteMarker().isEmpty()) || !comments) {
        platform::beep();
        return;
    }
    ZRTTextViewDelegate* delegate = writingDelegate();
    if (!mayAddNote(*this, range, true))
        return;
    // With a marker and no selection, the marker is typed at the caret and carries the footnote.
    const QString marker = footnoteMarker();
    const bool typesMarker = !marker.isEmpty() && selectedRange().length == 0;
    // The proposed range may cover text around the caret. Going back to the caret itself makes the
    // marker an insertion and keeps it from replacing that text.
    if (typesMarker)
        range = selectedRange();
    if (!shouldChangeTextInRange(range, typesMarker ? std::optional<QString>(marker) : std::nullopt))
        return;
    if (typesMarker) {
        // The marker has to be in the text before the footnote is attached to it. With the caret
        // at 40 and a marker of one character, the footnote covers position 40 with length 1, and
        // the caret ends up at 41.
        storage->replaceCharacters(range, marker);
        range = Range(range.location, marker.size());
    }
    const JXCommentRef comment = comments->addFootnoteComment_atRange(
        platform::AttributedString(JXComment::defaultFootnoteString(), defaultFootnoteAttributes()), range);
    if (typesMarker)
        setSelectedRange(Range(range.location + range.length, 0));
    didChangeText();
    nameUndoAction(*this, tr("Add Footnote"));
    if (delegate && comment)
        delegate->textView_didAddComment(*this, comment);
    announceAddedComment(*this, comment);
}

// --- The whole note under the selection

bool ZRTTextView::canExpandSelectionToEncloseMarkUp(QString* title) const
{
    // Cleared first, so each early return leaves an empty title. The title is also filled in when
    // the result is false because the whole note is already selected, so a caller can show the
    // command by name but disabled.
    if (title)
        *title = QString();
    const platform::TextStorage* storage = textStorage();
    if (!storage || storage->length() == 0)
        return false;
    const Range selection = selectedRange();
    qsizetype index = selection.location;
    // A caret at the very end has no character after it, so the last one is examined: in a text of
    // length 50, a caret at 50 looks at 49.
    if (selection.length == 0 && index >= storage->length())
        index = storage->length() - 1;
    if (index < 0 || index >= storage->length())
        return false;
    const Range whole(0, storage->length());
    Range run = Range::notFound();
    QString found;
    // Inline annotation, inline footnote and linked note are tried in this order and the first
    // match wins. Searching within the whole text lets the run reach beyond the selection on both
    // sides.
    if (storage->attribute(JXAnnotationAttributeName, index, &run, whole).isValid()) {
        found = tr("Select Annotation");
    } else if (storage->attribute(JXFootnoteAttributeName, index, &run, whole).isValid()) {
        found = tr("Select Footnote");
    } else if (const JXCommentRef comment = JXCommentAt(*storage, index, &run, whole)) {
        found = comment->isFootnote() ? tr("Select Footnote") : tr("Select Comment");
    } else {
        return false;
    }
    if (title)
        *title = found;
    return run != selection;
}

// Tries the kinds of note in the same order as canExpandSelectionToEncloseMarkUp, so that what
// gets selected matches the title given there; keep the two in step. Where no note is found, the
// selection stays as it is.
void ZRTTextView::expandSelectionToEncloseAllMarkUp()
{
    const platform::TextStorage* storage = textStorage();
    if (!storage || storage->length() == 0)
        return;
    const Range selection = selectedRange();
    qsizetype index = selection.location;
    if (selection.length == 0 && index >= storage->length())
        index = storage->length() - 1;
    const Range whole(0, storage->length());
    Range run = Range::notFound();
    if (storage->attribute(JXAnnotationAttributeName, index, &run, whole).isValid()
        || storage->attribute(JXFootnoteAttributeName, index, &run, whole).isValid()
        || JXCommentAt(*storage, index, &run, whole))
        setSelectedRange(run);
}

// --- Conversions

QList<Range> ZRTTextView::rangesIntersectingAggregatedTextStoragesFromRanges(const QList<Range>& ranges) const
{
    // Cuts the ranges at the borders of the component texts, so that no single replacement spans
    // two of them. With components at 0 to 100 and 100 to 150, a range from 90 to 110 becomes 90
    // to 100 and 100 to 110. Empty pieces are dropped, and a storage that is not an aggregate gets
    // its ranges back unchanged.
    const auto* aggregate = dynamic_cast<const JXAggregateTextStorage*>(textStorage());
    if (!aggregate)
        return ranges;
    QList<Range> pieces;
    for (const Range& component : aggregate->textRanges()) {
        for (const Range& range : ranges) {
            const Range piece = platform::intersectionRange(component, range);
            if (piece.length > 0)
                pieces.append(piece);
        }
    }
    return pieces;
}

// Shared path of the four conversions: choose the ranges, split them by component, then run the
// conversion on a copy of each piece and put the copy back. If the source attribute occurs nowhere
// in the text, it returns before any undo group is opened. A caret without a selection converts
// the whole text.
void ZRTTextView::convertSelectionWith(const QString& sourceAttribute, bool widenToRuns, const QString& actionName,
    const std::function<void(platform::MutableAttributedString&)>& conversion)
{
    platform::TextStorage* storage = textStorage();
    if (!storage || !textHolds(*storage, sourceAttribute))
        return;
    const Range whole(0, storage->length());
    QList<Range> ranges;
    if (selectedRange().length == 0) {
        ranges = {whole};
    } else if (!widenToRuns) {
        ranges = rangesForUserTextChange();
    } else {
        // A note the selection starts in is converted whole, with the plain text before it, where the
        // conversion finds the word to anchor the new note to.
        for (const Range& selected : rangesForUserTextChange()) {
            Range run = Range::notFound();
            Range range = selected;
            if (selected.location < storage->length()
                && storage->attribute(sourceAttribute, selected.location, &run, whole).isValid()
                && run.length >= selected.length) {
                // With plain text at 0 to 10, a note at 10 to 30 and a selection from 12 to 17,
                // the run is 10 to 30, the plain run before it is 0 to 10, and the range becomes 0
                // to 30.
                Range plainBefore = Range::notFound();
                if (run.location > 0)
                    storage->attribute(sourceAttribute, run.location - 1, &plainBefore, whole);
                // A note at the start of the text has nothing before it to anchor to, so the whole
                // text is converted, which also covers any other selected ranges.
                if (run.location == 0 || plainBefore.isNotFound()) {
                    ranges = {whole};
                    break;
                }
                range = platform::unionRange(run, plainBefore);
            }
            // Two selections inside one note widen to the same range, which must be converted just
            // once.
            if (!ranges.contains(range))
                ranges.append(range);
        }
    }
    // Comes after the widening, because a widened range can cross a component border that the
    // selection did not.
    ranges = rangesIntersectingAggregatedTextStoragesFromRanges(ranges);
    platform::UndoManager* undo = undoManager();
    // Several pieces may be replaced below; the group makes them a single undo step.
    if (undo)
        undo->beginUndoGrouping();
    // Runs from last to first because a conversion can change the length of its piece. Text
    // further back then shifts, but the locations of the pieces still to be handled, which lie
    // before it, stay valid.
    for (qsizetype i = ranges.size() - 1; i >= 0; --i) {
        const Range range = ranges.at(i);
        platform::MutableAttributedString copy(storage->attributedSubstring(range));
        // The conversion works on the copy ahead of the approval, which needs the resulting
        // string. A refused piece stays untouched in the storage and the others go on.
        conversion(copy);
        if (!shouldChangeTextInRange(range, copy.string()))
            continue;
        storage->replaceCharacters(range, copy);
        didChangeText();
    }
    if (undo) {
        undo->endUndoGrouping();
        undo->setActionName(actionName);
    }
}

// Asks for widening to whole runs, since the new margin comment is anchored to a word in front of
// the annotation that the selection may not include.
void ZRTTextView::convertInlineAnnotationsToMarginCommentsInSelection()
{
    convertSelectionWith(
        JXAnnotationAttributeName, true, tr("Convert Annotations"), [](platform::MutableAttributedString& text) {
            JXMutableAttributedStringPlumener::convertInlineAnnotationsToMarginComments(text);
        });
}

// No widening here: just the selected ranges are converted, or the whole text for a caret.
void ZRTTextView::convertMarginCommentsToInlineAnnotationsInSelection()
{
    convertSelectionWith(
        JXCommentAttributeName, false, tr("Convert Comments"), [](platform::MutableAttributedString& text) {
            JXMutableAttributedStringPlumener::convertMarginCommentsToInlineAnnotations(text);
        });
}

void ZRTTextView::convertInlineFootnotesToMarginFootnotesInSelection()
{
    // The marker is read once and captured by value, so each piece is converted with the same one.
    const QString marker = footnoteMarker();
    convertSelectionWith(
        JXFootnoteAttributeName, true, tr("Convert Footnotes"), [marker](platform::MutableAttributedString& text) {
            JXMutableAttributedStringPlumener::
                convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(text, marker, true);
        });
}

void ZRTTextView::convertMarginFootnotesToInlineFootnotesInSelection()
{
    const QString marker = footnoteMarker();
    // Linked comments and linked footnotes share one attribute, so the early check in
    // convertSelectionWith also passes for a text that holds only comments; telling them apart is
    // left to the conversion.
    convertSelectionWith(
        JXCommentAttributeName, false, tr("Convert Footnotes"), [marker](platform::MutableAttributedString& text) {
            JXMutableAttributedStringPlumener::convertMarginFootnotesToInlineFootnotesWithMarker(text, marker);
        });
}
