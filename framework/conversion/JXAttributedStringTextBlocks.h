#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QStringList>

// Table membership, attachments and note-only texts. A paragraph belongs to a table when its paragraph
// style lists text blocks (the table's cells); taking it out of the table gives it a copy of its style
// without text blocks, its lists and other settings kept.
namespace JXAttributedStringAdditions {

// Whether any paragraph style in the range lists a text block (no for an empty range).
JX_EXPORT bool rangeContainsTextBlocks(const platform::AttributedString& text, platform::Range range);
// The range's text with none of its paragraphs in a table.
JX_EXPORT platform::MutableAttributedString attributedSubstringWithoutTextBlocksFromRange(
    const platform::AttributedString& text, platform::Range range);

// A copy without attachment characters; other characters keep their attributes.
JX_EXPORT platform::MutableAttributedString attributedStringWithoutAttachments(const platform::AttributedString& text);
// A copy without the attachments whose file (a regular file or a symbolic link) is not an image by its file
// name's extension; folders and attachments without a file stay.
JX_EXPORT platform::MutableAttributedString attributedStringByRemovingNonImageAttachments(
    const platform::AttributedString& text);
// The MIME types of the files the platform's image reads: those of the image reader, PDF and EPS.
JX_EXPORT const QStringList& imageTypes();

// Whether the text holds inline footnotes and nothing but white space and line breaks besides them.
JX_EXPORT bool containsFootnotesAndWhitespaceOnly(const platform::AttributedString& text);

} // namespace JXAttributedStringAdditions

namespace JXMutableAttributedStringAdditions {

// Replaces the range; when the character the replacement lands on (the range's first character, or for an
// insertion the character before it, or the first character at the start) is in a table cell, the
// replacement takes that character's paragraph style so that it stays in the cell. Replacing the whole
// text is a plain replacement.
JX_EXPORT void replaceCharactersMaintainingTextBlocksInRange_withAttributedString(
    platform::MutableAttributedString& text, platform::Range range, const platform::AttributedString& replacement);
// Takes the paragraphs' characters in the range out of their tables (only inside the range).
JX_EXPORT void removeTextBlocksInRange(platform::MutableAttributedString& text, platform::Range range);

} // namespace JXMutableAttributedStringAdditions
