#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/Attributes.h"

#include <QStringList>

// Attribute dictionaries reduced to the platform's standard text attributes.
namespace JXDictionaryTextAttributes {

// The 18 standard text attribute names: font, paragraph style, colours, underline and strikethrough, ligature,
// baseline offset, kerning, stroke, shadow, obliqueness, expansion, writing direction and superscript.
JX_EXPORT const QStringList& standardTextAttributeNames();

// The entries under standard names or allowed names; without keepTablesAndLists the paragraph style loses
// its text blocks and lists.
JX_EXPORT platform::Attributes
dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists_allowedCustomAttributes(
    const platform::Attributes& attributes, bool keepTablesAndLists, const QStringList& allowedCustomAttributes);
JX_EXPORT platform::Attributes dictionaryByRemovingNonStandardTextAttributes(const platform::Attributes& attributes);
JX_EXPORT platform::Attributes dictionaryByRemovingNonStandardTextAttributesWithAllowedCustomAttributes(
    const platform::Attributes& attributes, const QStringList& allowedCustomAttributes);
JX_EXPORT platform::Attributes dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists(
    const platform::Attributes& attributes, bool keepTablesAndLists);

} // namespace JXDictionaryTextAttributes
