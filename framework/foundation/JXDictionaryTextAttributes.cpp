/*
 * Filters attribute dictionaries by name through a single function that does all the work; the
 * other three only fix its flag or its list of allowed names. The result is a new dictionary, and
 * the one passed in is left as it was.
 */
#include "framework/foundation/JXDictionaryTextAttributes.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

namespace JXDictionaryTextAttributes {

const QStringList& standardTextAttributeNames()
{
    using namespace platform;
    // Built at the first call and shared by reference from then on.
    static const QStringList names = {FontAttributeName, ParagraphStyleAttributeName, ForegroundColorAttributeName,
        UnderlineStyleAttributeName, BackgroundColorAttributeName, LigatureAttributeName, BaselineOffsetAttributeName,
        KernAttributeName, StrokeWidthAttributeName, StrokeColorAttributeName, UnderlineColorAttributeName,
        StrikethroughStyleAttributeName, StrikethroughColorAttributeName, ShadowAttributeName, ObliquenessAttributeName,
        ExpansionAttributeName, WritingDirectionAttributeName, SuperscriptAttributeName};
    return names;
}

platform::Attributes dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists_allowedCustomAttributes(
    const platform::Attributes& attributes, bool keepTablesAndLists, const QStringList& allowedCustomAttributes)
{
    platform::Attributes result;
    for (const auto& [name, value] : attributes) {
        // Either list lets a name through: with "X" allowed, a dictionary of font, "X" and "Y"
        // keeps the font and "X".
        if (!standardTextAttributeNames().contains(name) && !allowedCustomAttributes.contains(name))
            continue;
        if (name == platform::ParagraphStyleAttributeName && !keepTablesAndLists) {
            // Works on a copy of the style, emptied of blocks and lists and stored under the same
            // name; the style's other settings stay.
            platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
            style.setTextBlocks({});
            style.setTextLists({});
            result.insert(name, QVariant::fromValue(style));
        } else {
            result.insert(name, value);
        }
    }
    return result;
}

// The strictest form: no custom names, and paragraph styles without text blocks or lists.
platform::Attributes dictionaryByRemovingNonStandardTextAttributes(const platform::Attributes& attributes)
{
    return dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists_allowedCustomAttributes(
        attributes, false, {});
}

// Allowing the paragraph style's own name here does not save its blocks and lists, since the flag
// alone decides that.
platform::Attributes dictionaryByRemovingNonStandardTextAttributesWithAllowedCustomAttributes(
    const platform::Attributes& attributes, const QStringList& allowedCustomAttributes)
{
    return dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists_allowedCustomAttributes(
        attributes, false, allowedCustomAttributes);
}

// Custom names are dropped whichever way the flag is set.
platform::Attributes dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists(
    const platform::Attributes& attributes, bool keepTablesAndLists)
{
    return dictionaryByRemovingNonStandardTextAttributesKeepingTablesAndLists_allowedCustomAttributes(
        attributes, keepTablesAndLists, {});
}

} // namespace JXDictionaryTextAttributes
