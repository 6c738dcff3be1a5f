/*
 * Turns fonts and text attributes into values the defaults can store, and back again. The readers
 * that take a key fetch the stored object and hand it to the matching reader for values, which
 * checks the type before using it. Unreadable input gives an empty optional, so callers need a
 * fallback of their own.
 */
#include "app/preferences/PLMPreferenceValues.h"

#include "framework/foundation/JXXMLRTFCodec.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributedString.h"
#include "platform/text/FontManager.h"

namespace PLMPreferenceValues {

namespace {

const QString PostScriptNameKey = QStringLiteral("PostScriptName");
const QString FamilyKey = QStringLiteral("Family");
const QString SizeKey = QStringLiteral("Size");

// Answers 0 when the family is neither the user's font nor the fixed-pitch one; fontFromValue then
// passes that 0 on as the size.
double defaultSizeForFamily(const QString& family)
{
    for (const QFont& font : {platform::FontManager::userFont(), platform::FontManager::userFixedPitchFont()}) {
        if (platform::FontManager::familyName(font).compare(family, Qt::CaseInsensitive) == 0)
            return font.pointSizeF();
    }
    return 0;
}

} // namespace

QVariantMap fontValue(const QFont& font, bool atDefaultSize)
{
    return {{PostScriptNameKey, platform::FontManager::postScriptName(font)},
        {FamilyKey, platform::FontManager::familyName(font)}, {SizeKey, atDefaultSize ? 0.0 : font.pointSizeF()}};
}

std::optional<QFont> fontFromValue(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    const QString postScriptName = map.value(PostScriptNameKey).toString();
    const QString family = map.value(FamilyKey).toString();
    double size = map.value(SizeKey).toDouble();
    // Besides a stored 0, this catches a missing size and the -1 that pointSizeF() gives for a
    // font sized in pixels.
    if (size <= 0)
        size = defaultSizeForFamily(family);
    // The PostScript name is tried first because it identifies one exact face, while the family
    // alone does not carry the style.
    if (!postScriptName.isEmpty()) {
        if (auto font = platform::FontManager::fontWithName(postScriptName, size))
            return font;
    }
    if (!family.isEmpty())
        return platform::FontManager::fontWithName(family, size);
    return std::nullopt;
}

QByteArray attributesValue(const platform::Attributes& attributes)
{
    return JXXMLRTFCodec::current().RTF(platform::AttributedString(QStringLiteral("Attributes"), attributes));
}

std::optional<platform::Attributes> attributesFromValue(const QVariant& value)
{
    if (value.metaType().id() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray data = value.toByteArray();
    if (data.isEmpty())
        return std::nullopt;
    const std::optional<platform::AttributedString> text = JXXMLRTFCodec::current().attributedStringFromRTF(data);
    // Index 0 exists only in a text that is not empty. The first character is enough, since
    // attributesValue gives the whole word the same attributes.
    if (!text || text->isEmpty())
        return std::nullopt;
    return text->attributesAtIndex(0);
}

std::optional<QFont> fontForKey(const platform::UserDefaults& defaults, const QString& key)
{
    return fontFromValue(defaults.objectForKey(key));
}

std::optional<platform::Attributes> attributesForKey(const platform::UserDefaults& defaults, const QString& key)
{
    return attributesFromValue(defaults.objectForKey(key));
}

QString rulerUnitsName(qint64 preference)
{
    switch (preference) {
    case 1:
        return QStringLiteral("Inches");
    case 2:
        return QStringLiteral("Picas");
    case 3:
        return QStringLiteral("Points");
    default:
        return QStringLiteral("Centimeters");
    }
}

} // namespace PLMPreferenceValues
