#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace platform {
class UserDefaults;
}

// The stored forms of preference values that are not plain property lists:
// - a font is a dictionary {"PostScriptName", "Family", "Size"}; a size of 0 stands for the default size
//   (that of the user's font of the same family, else the platform's default size);
// - text attributes are data: the RTF of the one-word text "Attributes" that carries them;
// - colours are UserDefaults' "r g b a" text, or "system:<role>" for a colour read from the palette.
namespace PLMPreferenceValues {

PLM_EXPORT QVariantMap fontValue(const QFont& font, bool atDefaultSize = false);
// The font of a stored value; nothing when the value is not such a dictionary or names no available font.
PLM_EXPORT std::optional<QFont> fontFromValue(const QVariant& value);

PLM_EXPORT QByteArray attributesValue(const platform::Attributes& attributes);
PLM_EXPORT std::optional<platform::Attributes> attributesFromValue(const QVariant& value);

// Reading from the defaults (stored, else registered).
PLM_EXPORT std::optional<QFont> fontForKey(const platform::UserDefaults& defaults, const QString& key);
PLM_EXPORT std::optional<platform::Attributes> attributesForKey(
    const platform::UserDefaults& defaults, const QString& key);

// The ruler's units for the stored "PLMRulerUnits": 1 inches, 2 picas, 3 points, anything else centimetres.
PLM_EXPORT QString rulerUnitsName(qint64 preference);

} // namespace PLMPreferenceValues
