#include "PLMEditorTextAttributesPreference.h"

#include "framework/foundation/JXXMLRTFCodec.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributedString.h"

namespace PLMEditorTextAttributesPreference {

std::optional<platform::Attributes> attributes()
{
    const QByteArray data = platform::UserDefaults::standard().dataForKey(Key);
    if (data.isEmpty())
        return std::nullopt;
    const std::optional<platform::AttributedString> text = JXXMLRTFCodec::current().attributedStringFromRTF(data);
    if (!text || text->isEmpty())
        return std::nullopt;
    return text->attributesAtIndex(0);
}

void setAttributes(const std::optional<platform::Attributes>& attributes)
{
    if (!attributes) {
        platform::UserDefaults::standard().removeObject(Key);
        return;
    }
    const platform::AttributedString text(QStringLiteral("Attributes"), *attributes);
    platform::UserDefaults::standard().setObject(Key, JXXMLRTFCodec::current().RTF(text));
}

} // namespace PLMEditorTextAttributesPreference
