#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <optional>

// The formatting that dominates a text, for conversions that give notes, endnotes or a comparison's result
// the look of the body text.
namespace JXAttributedStringDiffExtensions {

// The font (paragraph style) covering the most characters, counted by equal values; nothing for an empty
// text, and when the characters without one are at least as many. On equal counts the first value met
// in the text wins.
JX_EXPORT std::optional<QFont> mostUsedFont(const platform::AttributedString& text);
JX_EXPORT std::optional<platform::ParagraphStyle> mostUsedParagraphStyle(const platform::AttributedString& text);

} // namespace JXAttributedStringDiffExtensions
