/*
 * Keeps one entry of the standard user defaults, passing attributes through PLMPreferenceValues on
 * the way in and out. Both functions use the same key, so what one stores is what the other reads.
 */
#include "PLMEditorTextAttributesPreference.h"

#include "app/preferences/PLMPreferenceValues.h"
#include "platform/foundation/UserDefaults.h"

namespace PLMEditorTextAttributesPreference {

std::optional<platform::Attributes> attributes()
{
    return PLMPreferenceValues::attributesForKey(platform::UserDefaults::standard(), Key);
}

void setAttributes(const std::optional<platform::Attributes>& attributes)
{
    if (!attributes) {
        platform::UserDefaults::standard().removeObject(Key);
        return;
    }
    platform::UserDefaults::standard().setObject(Key, PLMPreferenceValues::attributesValue(*attributes));
}

} // namespace PLMEditorTextAttributesPreference
