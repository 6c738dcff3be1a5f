#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"

class JXBaseTextView;

// The text view's Copy Special commands: the selection as HTML put on the clipboard as plain text.
namespace JXBaseTextViewHTMLCopy {

enum class HTMLCopyForm { FullHTML, BasicHTMLUsingP, BasicHTMLUsingBr };

// The selected ranges joined with line feeds.
JX_EXPORT platform::AttributedString selectedTextForCopying(const JXBaseTextView& view);
// Puts the selection's HTML of the form on the clipboard; false (and a beep) when there is nothing to copy.
JX_EXPORT bool copySelectionAsHTML(const JXBaseTextView& view, HTMLCopyForm form);

} // namespace JXBaseTextViewHTMLCopy
