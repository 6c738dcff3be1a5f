/*
 * Turns the selection into HTML source and puts that source on the clipboard as text.
 * copySelectionAsHTML gets the joined selection from selectedTextForCopying, passes it to the
 * converter for the requested form, and touches the clipboard last, so a copy that yields nothing
 * leaves the clipboard's content as it was.
 */
#include "framework/text/JXBaseTextViewHTMLCopy.h"
#include "framework/conversion/JXAttributedStringHTMLCopy.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Beep.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <optional>

namespace JXBaseTextViewHTMLCopy {

platform::AttributedString selectedTextForCopying(const JXBaseTextView& view)
{
    platform::MutableAttributedString joined;
    const platform::TextStorage* storage = view.textStorage();
    if (!storage)
        return joined;
    bool first = true;
    for (const platform::Range& selected : view.selectedRanges()) {
        // Clipping to the storage keeps a range that runs past the end of the text from being read
        // out of bounds. A range that is empty after clipping is skipped and adds no line feed.
        const platform::Range range = platform::intersectionRange(selected, platform::Range(0, storage->length()));
        if (range.length == 0)
            continue;
        // The line feed takes the attributes of the text that follows it.
        if (!first)
            joined.append(platform::AttributedString(QStringLiteral("\n"), storage->attributesAtIndex(range.location)));
        joined.append(storage->attributedSubstring(range));
        first = false;
    }
    return joined;
}

bool copySelectionAsHTML(const JXBaseTextView& view, HTMLCopyForm form)
{
    const platform::AttributedString text = selectedTextForCopying(view);
    // Stays unset for an empty selection; unset and empty markup both end in the beep below.
    std::optional<QString> markup;
    if (!text.isEmpty()) {
        switch (form) {
        case HTMLCopyForm::FullHTML:
            markup = JXAttributedStringHTMLCopy::HTMLStringForCopying(text);
            break;
        case HTMLCopyForm::BasicHTMLUsingP:
            markup = JXAttributedStringHTMLCopy::basicHTMLStringUsingPForCopying(text);
            break;
        case HTMLCopyForm::BasicHTMLUsingBr:
            markup = JXAttributedStringHTMLCopy::basicHTMLStringUsingBrForCopying(text);
            break;
        }
    }
    if (!markup || markup->isEmpty()) {
        platform::beep();
        return false;
    }
    QGuiApplication::clipboard()->setText(*markup);
    return true;
}

} // namespace JXBaseTextViewHTMLCopy
