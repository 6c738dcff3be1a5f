// Strikethrough and the deletion of struck-through text (revision work), removing links without losing
// comment anchors, copying and pasting font and ruler together, and collapsing the selection.

#include "JXBaseTextView.h"

#include "framework/text/JXGeneralTextViewSupport.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

using JXGeneralBaseTextViewMethods::textviewsupport::nameUndoAction;
using JXGeneralBaseTextViewMethods::textviewsupport::UndoGroupScope;
using platform::Range;

namespace jxbasetextviewcharactercommands {

// Toggles or removes text attributes, deletes struck-through characters, copies and pastes
// formatting, and collapses the selection. The strikethrough, deletion and unlink commands first
// pass characterCommandMayAct, then take their ranges from the view. For each change they ask
// shouldChangeTextInRange, edit the storage, call didChangeText and name the undo action, in that
// order; a refused range is skipped while the others go on. An UndoGroupScope around the loop
// joins the changes into one undo step.
bool hasSelectedCharacters(const JXBaseTextView& view)
{
    const QList<Range> ranges = view.selectedRanges();
    return std::any_of(ranges.cbegin(), ranges.cend(), [](const Range& range) { return range.length > 0; });
}

// The character commands need rich text and a selection; they beep otherwise.
bool characterCommandMayAct(const JXBaseTextView& view)
{
    // Callers dereference textStorage() right after this returns true, so the null test here must
    // stay.
    if (view.isRichText() && view.textStorage() && hasSelectedCharacters(view))
        return true;
    platform::beep();
    return false;
}

} // namespace jxbasetextviewcharactercommands

using namespace jxbasetextviewcharactercommands;

void JXBaseTextView::strikethrough()
{
    if (!characterCommandMayAct(*this))
        return;
    platform::TextStorage& storage = *textStorage();
    // Several ranges, one undo step.
    UndoGroupScope group(*this);
    for (const Range& range : rangesForUserCharacterAttributeChange()) {
        // A range that passes has its location inside the text, which the attribute lookup at its
        // start relies on.
        if (range.length == 0 || range.max() > storage.length())
            continue;
        // The start decides for the whole range.
        const bool struck
            = storage.attribute(platform::StrikethroughStyleAttributeName, range.location).toLongLong() != 0;
        // No replacement string is passed because only attributes change; the deletion command
        // passes an empty string instead.
        if (!shouldChangeTextInRange(range, std::nullopt))
            continue;
        if (struck)
            storage.removeAttribute(platform::StrikethroughStyleAttributeName, range);
        else
            storage.addAttribute(platform::StrikethroughStyleAttributeName, platform::UnderlineStyle::Single, range);
        didChangeText();
        nameUndoAction(*this, "Strikethrough");
    }
}

// Works in two passes: the struck runs are gathered while the text is unchanged, then deleted.
void JXBaseTextView::deleteStruckthroughText()
{
    if (!characterCommandMayAct(*this))
        return;
    platform::TextStorage& storage = *textStorage();
    QList<Range> runs;
    for (const Range& range : rangesForUserTextChange()) {
        if (range.length == 0 || range.max() > storage.length())
            continue;
        storage.enumerateAttribute(
            platform::StrikethroughStyleAttributeName, range, {}, [&runs](const QVariant& value, Range run, bool&) {
                // Runs without the attribute are enumerated too, with an invalid value.
                if (!value.isValid())
                    return;
                // Runs of different struck styles next to each other go as one.
                if (!runs.isEmpty() && runs.last().max() == run.location)
                    runs.last().length += run.length;
                else
                    runs.append(run);
            });
    }
    if (runs.isEmpty())
        return;
    UndoGroupScope group(*this);
    const qsizetype deletedBefore = storage.length();
    // Last run first, so a deletion never shifts a run still to come. With runs at 2 (length 3)
    // and 10 (length 4), deleting the second leaves the first at 2.
    for (auto run = runs.crbegin(); run != runs.crend(); ++run) {
        if (!shouldChangeTextInRange(*run, QString()))
            continue;
        storage.deleteCharacters(*run);
        didChangeText();
        nameUndoAction(*this, "Delete Struck-Through Text");
    }
    // The length shows whether any deletion was let through; if all were refused, the selection
    // stays. Otherwise the caret goes to the start of the first run, which no deletion moves
    // because none lies before it.
    if (storage.length() != deletedBefore)
        setSelectedRange(Range(std::min(runs.first().location, storage.length()), 0));
}

void JXBaseTextView::unlink()
{
    if (!characterCommandMayAct(*this))
        return;
    platform::TextStorage& storage = *textStorage();
    UndoGroupScope group(*this);
    for (const Range& range : rangesForUserCharacterAttributeChange()) {
        if (range.length == 0 || range.max() > storage.length())
            continue;
        // The links are collected before any is removed, so the storage is not altered during its
        // own enumeration. Removing an attribute keeps the length, so going forward is fine here.
        QList<Range> links;
        storage.enumerateAttribute(
            platform::LinkAttributeName, range, {}, [&links](const QVariant& value, Range run, bool&) {
                // Comment links anchor comments and footnotes: they stay.
                if (value.isValid() && !JXURLAdditions::isCommentLink(value))
                    links.append(run);
            });
        for (const Range& link : links) {
            if (!shouldChangeTextInRange(link, std::nullopt))
                continue;
            storage.removeAttribute(platform::LinkAttributeName, link);
            didChangeText();
            nameUndoAction(*this, "Remove Link");
        }
    }
}

void JXBaseTextView::copyFormatting()
{
    copyFont();
    copyRuler();
}

void JXBaseTextView::pasteFormatting()
{
    // The outer group lets the font and the ruler be undone together.
    UndoGroupScope group(*this);
    pasteFont();
    pasteRuler();
    nameUndoAction(*this, "Paste Formatting");
}

void JXBaseTextView::deselectAll()
{
    const QList<Range> ranges = selectedRanges();
    // The caret lands at the end of the last range: ranges 3 to 7 and 10 to 15 leave it at 15.
    const qsizetype end = ranges.isEmpty() ? 0 : ranges.last().max();
    setSelectedRange(Range(end, 0));
    scrollRangeToVisible(Range(end, 0));
}
