#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/Attributes.h"

#include <optional>

// The preference PLMEditorTextAttributes: the default text attributes of the editor, archived as the RTF
// data of a one-word text that carries them (the platform's RTF, so fonts, paragraph styles and colours
// survive; attributes RTF cannot say are not kept).
namespace PLMEditorTextAttributesPreference {

inline const QString Key = QStringLiteral("PLMEditorTextAttributes");

// The stored attributes; nothing when the preference is missing or does not read.
PLM_EXPORT std::optional<platform::Attributes> attributes();
// Stores the attributes; nothing removes the preference.
PLM_EXPORT void setAttributes(const std::optional<platform::Attributes>& attributes);

} // namespace PLMEditorTextAttributesPreference
