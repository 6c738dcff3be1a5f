/*
 * Works out the attributes of one layout part for e-book output. A part with neither a paragraph
 * nor a character style identifier gets its own attributes back or, under the override flag, the
 * base ones with a few traits carried over. A part with an identifier has the styles list searched
 * for it, and the records found are converted and applied over the base attributes by the styles
 * manager. On that path the layout's own font and paragraph settings play no part. The result
 * depends on the arguments alone.
 */
#include "PLMCompileSectionLayoutPreview.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

using platform::Attributes;

namespace {

// A compile style record as a style dictionary of the styles manager.
JXStyle styleFromCompileStyle(const QVariantMap& compileStyle)
{
    // The attributes may be held as Attributes or as a plain map; either way the style ends up
    // with an Attributes value.
    const QVariant attributes = compileStyle.value(PLMCompileFormatStyleAttributes);
    return JXStyle(QVariantMap {{JXStyleUUIDKey, compileStyle.value(PLMCompileFormatStyleIdentifier)},
        {JXStyleNameKey, compileStyle.value(PLMCompileFormatStyleName)},
        {JXStyleTypeKey, compileStyle.value(PLMCompileFormatStyleType)},
        {JXStyleAffectsFontKey, compileStyle.value(PLMCompileFormatStyleAffectsFont)},
        {JXStyleAffectsFontSizeKey, compileStyle.value(PLMCompileFormatStyleAffectsFontSize)},
        {JXStyleAttributesKey,
            attributes.canConvert<Attributes>() ? attributes : QVariant::fromValue(Attributes(attributes.toMap()))}});
}

} // namespace

Attributes PLMCompileSectionLayoutPreview::
    ebookAttributesForSectionLayoutAttributes_baseFormatting_styles_overrideWithBaseFormatting(
        const Attributes& layoutAttributes, const Attributes& baseAttributes, const QVariantList& styles,
        bool overrideWithBaseFormatting)
{
    const QString paragraphID = layoutAttributes.value(JXParagraphStyleIDAttributeName).toString();
    const QString characterID = layoutAttributes.value(JXCharacterStyleIDAttributeName).toString();
    // A missing attribute reads as an empty string, so an absent identifier and an empty one are
    // treated alike.
    if (paragraphID.isEmpty() && characterID.isEmpty()) {
        if (!overrideWithBaseFormatting)
            return layoutAttributes;
        const QVariant fontValue = layoutAttributes.value(platform::FontAttributeName);
        // Without a font the mask stays empty and the part counts as neither bold nor italic.
        const bool hasFont = fontValue.canConvert<QFont>();
        const platform::FontTraitMask traits
            = hasFont ? platform::FontManager::traits(fontValue.value<QFont>()) : platform::FontTraitMask {};
        const bool bold = traits & platform::BoldFontMask;
        const bool italic = traits & platform::ItalicFontMask;
        const qsizetype headerLevel = layoutAttributes.value(platform::ParagraphStyleAttributeName)
                                          .value<platform::ParagraphStyle>()
                                          .headerLevel();
        if (!bold && !italic && headerLevel <= 0)
            return baseAttributes;
        Attributes result = baseAttributes;
        if (bold || italic) {
            const QVariant baseFont = result.value(platform::FontAttributeName);
            QFont font = baseFont.canConvert<QFont>() ? baseFont.value<QFont>() : platform::FontManager::userFont();
            // Once either trait is present both are settled from the layout: a bold upright part
            // over an italic base font comes out bold and upright. With neither present the base
            // font keeps its own traits.
            font = bold ? platform::FontManager::convertFontToHaveTrait(font, platform::BoldFontMask)
                        : platform::FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask);
            font = italic ? platform::FontManager::convertFontToHaveTrait(font, platform::ItalicFontMask)
                          : platform::FontManager::convertFontToNotHaveTrait(font, platform::ItalicFontMask);
            result.insert(platform::FontAttributeName, QVariant::fromValue(font));
        }
        if (headerLevel > 0) {
            // Starts from the base paragraph style and changes the heading level alone, so the
            // rest of the base paragraph formatting stays.
            platform::ParagraphStyle style
                = result.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
            style.setHeaderLevel(headerLevel);
            result.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        }
        return result;
    }

    std::optional<JXStyle> paragraphStyle, characterStyle;
    qsizetype paragraphIndex = -1;
    // The first record with a matching identifier wins. The paragraph style is tested first, so if
    // both identifiers are "A", the first "A" record becomes the paragraph style and only a second
    // one can become the character style.
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const QVariantMap style = styles.at(i).toMap();
        const QString identifier = style.value(PLMCompileFormatStyleIdentifier).toString();
        if (!paragraphID.isEmpty() && !paragraphStyle && identifier == paragraphID) {
            paragraphStyle = styleFromCompileStyle(style);
            paragraphIndex = i;
        } else if (!characterID.isEmpty() && !characterStyle && identifier == characterID && i != paragraphIndex) {
            characterStyle = styleFromCompileStyle(style);
        }
        if ((paragraphID.isEmpty() || paragraphStyle) && (characterID.isEmpty() || characterStyle))
            break;
    }
    // An identifier without a record is passed as null. The base attributes are the starting point
    // even then, and the override flag has no say here.
    return JXStylesManager::attributesByApplyingParagraphStyle_andCharacterStyle_toAttributes(
        paragraphStyle ? &*paragraphStyle : nullptr, characterStyle ? &*characterStyle : nullptr, baseAttributes);
}
