#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextTab.h"

#include <QList>
#include <memory>

// Paragraph styles as RTF gives them back, and comparisons of their lists and tab stops by what they look
// like (a paragraph style itself compares lists by identity).
namespace JXParagraphStyleRTFAdditions {

// The style after an RTF write and read of a character carrying it.
JX_EXPORT platform::ParagraphStyle RTFNormalizedParagraphStyle(const platform::ParagraphStyle& style);
// Both without lists, or as many lists with equal marker formats and options in order.
JX_EXPORT bool hasTextListsEqualtoTextLists(
    const platform::ParagraphStyle& style, const QList<std::shared_ptr<platform::TextList>>& textLists);
// As many lists with equal marker formats and options in order.
JX_EXPORT bool textListsLookAlike(
    const QList<std::shared_ptr<platform::TextList>>& first, const QList<std::shared_ptr<platform::TextList>>& second);
// Both without tab stops, or as many stops at exactly the same locations with the same types in order.
JX_EXPORT bool hasTabStopsEqualToTabStops(
    const platform::ParagraphStyle& style, const QList<platform::TextTab>& tabStops);
// The largest tab-stop location, never below 0 (0 without tab stops).
JX_EXPORT double lastTabStopLocation(const platform::ParagraphStyle& style);

} // namespace JXParagraphStyleRTFAdditions
