/*
 * Styles an outliner row's combined text by the side of the divider each part lies on. The divider
 * is found by its attribute and not by its line break, so a synopsis can hold line breaks of its
 * own. The constructors that take text put it in through replaceCharacters(), like a later edit.
 */
#include "PLMOutlinerTextStorage.h"

#include "framework/foundation/PLMAppearance.h"
#include "app/preferences/PLMPreferences.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

PLMOutlinerTextStorage::PLMOutlinerTextStorage() = default;

PLMOutlinerTextStorage::PLMOutlinerTextStorage(const QString& string)
{
    replaceCharacters(platform::Range(0, 0), string);
}

PLMOutlinerTextStorage::PLMOutlinerTextStorage(const QString& string, const platform::Attributes& attributes)
{
    replaceCharacters(platform::Range(0, 0), platform::AttributedString(string, attributes));
}

PLMOutlinerTextStorage::PLMOutlinerTextStorage(const platform::AttributedString& text)
{
    replaceCharacters(platform::Range(0, 0), text);
}

// In "Storm\nIt rains" with the break marked, the result is location 5, length 1: the title is the
// first five characters and the synopsis starts at 6.
platform::Range PLMOutlinerTextStorage::rangeOfTitleDividerInAttributedTitleAndSynopsis(
    const platform::AttributedString& text)
{
    platform::Range run = platform::Range::notFound();
    const QVariant value = JXAttributedStringAttributeUtilities::firstAttribute_inRange_effectiveRange(
        text, PLMTitleDivider, platform::Range(0, text.length()), &run);
    return value.isValid() ? run : platform::Range::notFound();
}

platform::Range PLMOutlinerTextStorage::rangeOfTitleDivider() const
{
    return rangeOfTitleDividerInAttributedTitleAndSynopsis(*this);
}

void PLMOutlinerTextStorage::fixAttributesInRange(platform::Range range)
{
    range = platform::clampRange(range, length());
    const QFont titleFont = platform::FontManager::convertFontToHaveTrait(
        PLMPreferences::defaultOutlinerTitleFont(), platform::BoldFontMask);
    const QFont synopsisFont = PLMPreferences::defaultOutlinerSynopsisFont();
    const platform::Range divider = rangeOfTitleDivider();
    // Sets the part's attributes as a whole instead of adding to them. An empty part is skipped,
    // and an invalid colour is left out.
    const auto give = [this](platform::Range part, const QFont& font, const QColor& colour) {
        if (part.length == 0)
            return;
        platform::Attributes attributes;
        attributes.insert(platform::FontAttributeName, font);
        if (colour.isValid())
            attributes.insert(platform::ForegroundColorAttributeName, colour);
        setAttributes(attributes, part);
    };
    // Without a divider the whole text is title, in the standard text colour and not the
    // configured title colour.
    if (divider.isNotFound()) {
        give(range, titleFont, platform::textColor());
    } else {
        const platform::UserDefaults& defaults = platform::UserDefaults::standard();
        const bool dark = PLMAppearance::isDarkAppearance(nullptr);
        // With the divider at 5, a range of location 3 and length 6 gives 3 to 5 the title look
        // and 6 to 9 the synopsis look; the divider falls in neither part.
        give(platform::intersectionRange(range, platform::Range(0, divider.location)), titleFont,
            PLMAppearance::colorForKey(defaults, QStringLiteral("PLMOutlinerGroupTitleTextColor"), dark));
        give(platform::intersectionRange(range, platform::Range(divider.max(), length() - divider.max())), synopsisFont,
            PLMAppearance::colorForKey(defaults, QStringLiteral("PLMOutlinerSynopsisTextColor"), dark));
    }
    // The base class comes last, so it works on the fonts set above.
    platform::TextStorage::fixAttributesInRange(range);
}
