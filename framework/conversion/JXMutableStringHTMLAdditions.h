#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/Range.h"

#include <QString>
#include <cstdint>
#include <limits>

// Repairs of HTML text, in place: nested lists moved into the item they belong to, tables made full width.
namespace JXMutableStringHTMLAdditions {

// What endOfHTMLListForStartTag_endTag_startTagRange answers when the list never closes.
inline constexpr std::uint64_t JXHTMLListEndNotFound = std::numeric_limits<std::uint64_t>::max();

// Nested ordered lists, then nested unordered lists.
JX_EXPORT void fixUpNestedHTMLLists(QString& html);
// A list (start tag beginning with startTag, such as "<ol") that follows a closed item ("</li>" and white
// space) moves into that item. Tags are found without regard to case; the repair stops at the first list
// that has no end tag, leaving the rest unchanged.
JX_EXPORT void fixUpNestedHTMLListsWithStartTag_endTag(QString& html, const QString& startTag, const QString& endTag);
// The index right after the end tag that closes the list whose start tag lies at startTagRange;
// JXHTMLListEndNotFound when there is none.
JX_EXPORT std::uint64_t endOfHTMLListForStartTag_endTag_startTagRange(
    const QString& html, const QString& startTag, const QString& endTag, platform::Range startTagRange);
// Every "<table" (any case) becomes "<table width="100%"".
JX_EXPORT void makeHTMLTablesFullWidth(QString& html);

} // namespace JXMutableStringHTMLAdditions
