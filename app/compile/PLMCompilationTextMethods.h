#pragma once

// Paragraph-indent operations on compiled text: the outline indent of an item's text and the flattening of
// first-line indents that book typography asks for at the start of chapters and after breaks or headings.

#include "app/PlumenerExport.h"

#include "platform/text/MutableAttributedString.h"

// On a paragraph whose first character carries it (YES), indenting sets the indents rather than adding to
// them.
inline const QString JXIndentParagraphsAbsolute = QStringLiteral("JXIndentParagraphsAbsolute");

namespace PLMCompilationTextMethods {

// Every paragraph-style run of the text (runs without a style take a default one) is indented by the amount
// in points: the first-line and head indents grow by it (or become it when the run starts with
// JXIndentParagraphsAbsolute) and every tab stop moves by it.
PLM_EXPORT void indentAllParagraphsBy(platform::MutableAttributedString& text, double amount);

// The option bits of first-paragraph flattening: 2 the first paragraph, 4 a paragraph after an empty line,
// 8 after a paragraph with a paragraph style, 16 after a heading, 32 after a centred paragraph. 2 alone
// flattens the first paragraph only, and only when its head indent is 0.
enum FlattenIndentOption {
    FlattenFirstParagraph = 2,
    FlattenAfterEmptyLines = 4,
    FlattenAfterStyledParagraphs = 8,
    FlattenAfterHeadings = 16,
    FlattenAfterCentredParagraphs = 32,
};

// A copy in which the chosen paragraphs' first-line indent is brought back to their head indent (the text
// itself for 0). Paragraphs with a paragraph style, a header level, a list or a table are never flattened;
// with bit 2, none is when the first non-empty paragraph is one of them.
PLM_EXPORT platform::AttributedString attributedStringByFlatteningFirstParagraphIndentsWithOptions(
    const platform::AttributedString& text, int options);
// The forms the compile sheet's preview shows. Each sets the first-line indent of the chosen paragraphs to 0
// where it is above 0, the head indent is 0 and the paragraph is in no list or table: the paragraph that
// holds the first visible character; every paragraph first in the text or after an empty line; or, walking
// the text, body paragraphs after something other than body text and the first body paragraph after a
// heading (empty lines between do not matter).
PLM_EXPORT platform::AttributedString attributedStringByFlatteningFirstParagraphIndent(
    const platform::AttributedString& text);
PLM_EXPORT platform::AttributedString attributedStringByFlatteningFirstParagraphIndentsFollowingEmptyLines(
    const platform::AttributedString& text);
PLM_EXPORT platform::AttributedString
attributedStringByFlatteningFirstParagraphIndentsFollowingOtherElements_afterHeadings(
    const platform::AttributedString& text, bool afterOtherElements, bool afterHeadings);
// Whether a paragraph starting with these attributes may lose its first-line indent.
PLM_EXPORT bool canFlattenParagraphWithAttributes(const platform::Attributes& attributes);

} // namespace PLMCompilationTextMethods
