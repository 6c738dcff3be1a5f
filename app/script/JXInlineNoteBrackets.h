#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/Attributes.h"
#include "platform/text/MutableAttributedString.h"

#include <QString>

// Inline notes in plain text: an inline annotation is written between "((" and "))", an inline footnote
// between "{{" and "}}". A literal mark in the text is written with a backslash before it, and reading drops
// that backslash, so a plain-text round trip never turns text into notes; a text without literal marks is
// written unchanged. Used by the sync with a folder of plain files.
namespace JXInlineNoteBrackets {

PLM_EXPORT QString stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(const platform::AttributedString& text);

// Annotations (the red annotation colour, or the colour of an annotation the mark was typed after) and
// footnotes (value 1) from the marks; unmatched marks stay as text.
PLM_EXPORT platform::AttributedString attributedStringByConvertingBracketsToInlineFootnotesAndAnnotations(
    const platform::AttributedString& text);

PLM_EXPORT platform::AttributedString attributedStringWithString_attributes_convertBracketsToInlineNotes(
    const QString& string, const platform::Attributes& attributes, bool convertBrackets);

// A text for the changed plain string that keeps the formatting of the paragraphs that did not change; new
// paragraphs take the old text's most used font and paragraph style.
PLM_EXPORT platform::MutableAttributedString attributedStringByUpdatingWithString_convertBracketsToInlineNotes(
    const platform::AttributedString& text, const QString& string, bool convertBrackets);
PLM_EXPORT platform::MutableAttributedString attributedStringByUpdatingWithString(
    const platform::AttributedString& text, const QString& string);

} // namespace JXInlineNoteBrackets
