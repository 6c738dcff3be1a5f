// The style of the paragraph a return starts: the next style that the current paragraph's style names.

#include "JXStyleFontRules.h"
#include "JXStylesManager.h"

#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <cmath>

using platform::Attributes;

namespace stylesnextstyle {

using JXStyleFontRules::fontIn;
using JXStyleFontRules::isSuperscripted;
using JXStyleFontRules::superscriptSize;

// The type decides the starting font. A ParagraphAndCharacter style starts from its own font and
// takes back the current text's family or size where it does not affect them. The other types
// start from the current text's font and take over just the family or size they affect. The
// starting font also supplies what neither conversion sets, such as bold or italic.
QFont nextStyleFont(const JXStyle& style, const Attributes& styleAttributes, const Attributes& attributes)
{
    QFont styleFont = JXFontAdditions::nonNilFontFromFont(fontIn(styleAttributes));
    const QFont ownFont = JXFontAdditions::nonNilFontFromFont(fontIn(attributes));
    // Done before the branches below, so that every path that takes the style's size gets the
    // superscript size and not the full one.
    if (isSuperscripted(attributes))
        styleFont = platform::FontManager::convertFontToSize(styleFont, superscriptSize(styleFont.pointSizeF()));
    const bool face = style.affectsFont();
    const bool size = style.affectsFontSize();
    // Take a style font of Times 18 that affects size but not face, over text in Arial 12. This
    // branch turns Times 18 into Arial 18, and the code after it turns Arial 12 into Arial 18. The
    // sizes and families agree, but the remaining traits come from different fonts.
    if (style.type() == JXStyleType::ParagraphAndCharacter) {
        if (face && size)
            return styleFont;
        QFont font = styleFont;
        if (!face)
            font = platform::FontManager::convertFontToFamily(font, platform::FontManager::familyName(ownFont));
        if (!size)
            font = platform::FontManager::convertFontToSize(font, ownFont.pointSizeF());
        return font;
    }
    QFont font = ownFont;
    if (face)
        font = platform::FontManager::convertFontToFamily(font, platform::FontManager::familyName(styleFont));
    if (size)
        font = platform::FontManager::convertFontToSize(font, styleFont.pointSizeF());
    return font;
}

} // namespace stylesnextstyle

using namespace stylesnextstyle;

// Shared by the next-paragraph code and the redefinition code, so a name added here is copied or
// removed by both. The style ID attributes are not in the list and have to be handled by the
// callers.
const QStringList& JXStylesManager::formattingAttributesAffectedByStyles()
{
    // Built on the first call, not at program start, so the attribute names it copies need not be
    // initialised before this file's statics.
    static const QStringList names {platform::FontAttributeName, platform::ParagraphStyleAttributeName,
        platform::ForegroundColorAttributeName, platform::UnderlineStyleAttributeName,
        platform::SuperscriptAttributeName, platform::BackgroundColorAttributeName, platform::LigatureAttributeName,
        platform::BaselineOffsetAttributeName, platform::KernAttributeName, platform::StrokeWidthAttributeName,
        platform::StrokeColorAttributeName, platform::UnderlineColorAttributeName,
        platform::StrikethroughStyleAttributeName, platform::StrikethroughColorAttributeName,
        platform::ShadowAttributeName, platform::ObliquenessAttributeName, platform::ExpansionAttributeName,
        JXKeepWithNextAttributeName};
    return names;
}

Attributes JXStylesManager::nextParagraphAttributesForAttributes_textView_didChange(
    const Attributes& attributes, JXBaseTextView* textView, bool* didChange)
{
    // The defaults are passed as a function so that the delegate is asked only when no usable next
    // style is found.
    return nextParagraphAttributes(
        attributes,
        [&]() -> std::optional<Attributes> {
            if (!m_delegate)
                return std::nullopt;
            return m_delegate->defaultAttributesForStylesManager_textView(*this, textView);
        },
        didChange);
}

Attributes JXStylesManager::nextParagraphAttributesForAttributes_defaultAttributes_didChange(
    const Attributes& attributes, const std::optional<Attributes>& defaultAttributes, bool* didChange)
{
    return nextParagraphAttributes(
        attributes, [&] { return defaultAttributes; }, didChange);
}

Attributes JXStylesManager::nextParagraphAttributes(
    const Attributes& attributes, const std::function<std::optional<Attributes>()>& defaultAttributes, bool* didChange)
{
    // Set before the first return, so the caller may pass an uninitialised bool, or null if it
    // does not care.
    if (didChange)
        *didChange = false;
    const QString styleID = attributes.value(JXParagraphStyleIDAttributeName).toString();
    if (styleID.isEmpty())
        return attributes;
    const JXStyleRef style = styleWithID(styleID);
    // An ID whose style is not found gives an empty next ID. That differs from the ID checked
    // above, so the text falls through to the defaults and counts as changed.
    const QString nextID = style ? style->nextStyleUUID() : QString();
    if (nextID == styleID)
        return attributes;
    if (didChange)
        *didChange = true;
    const JXStyleRef next = nextID.isEmpty() ? nullptr : styleWithID(nextID);
    // A character style cannot carry a paragraph. In this case the defaults replace the current
    // attributes entirely, and nothing is carried over.
    if (!next || next->isCharacterStyle()) {
        if (const std::optional<Attributes> defaults = defaultAttributes())
            return *defaults;
        return {{platform::FontAttributeName, platform::FontManager::userFont(0)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle())}};
    }
    // Starting from the current attributes lets those outside the affected list go on into the new
    // paragraph.
    Attributes result = attributes;
    result.insert(JXParagraphStyleIDAttributeName, nextID);
    const bool paragraphAndCharacter = next->type() == JXStyleType::ParagraphAndCharacter;
    if (paragraphAndCharacter)
        result.remove(JXCharacterStyleIDAttributeName);
    const Attributes styleAttributes = next->attributes();
    for (const QString& name : formattingAttributesAffectedByStyles()) {
        const QVariant value = styleAttributes.value(name);
        if (name == platform::FontAttributeName) {
            if (next->type() != JXStyleType::ParagraphAndCharacter && !next->affectsFont() && !next->affectsFontSize())
                continue;
            result.insert(name, nextStyleFont(*next, styleAttributes, attributes));
        } else if (name == platform::ParagraphStyleAttributeName) {
            // A style without a paragraph style resets the new paragraph to the default one;
            // alignment or indents of the current paragraph do not carry on.
            platform::ParagraphStyle style
                = value.isValid() ? value.value<platform::ParagraphStyle>() : platform::ParagraphStyle();
            const auto own = attributes.value(name).value<platform::ParagraphStyle>();
            if (attributes.contains(name) && (!own.textBlocks().isEmpty() || !own.textLists().isEmpty())) {
                // Tables and lists go on into the new paragraph.
                style.setTextBlocks(own.textBlocks());
                style.setTextLists(own.textLists());
            }
            result.insert(name, QVariant::fromValue(style));
        } else if (paragraphAndCharacter) {
            // An attribute the style lacks is removed: after underlined text, a style without
            // underline starts a plain paragraph. A style of type Paragraph leaves these
            // attributes as they were.
            if (value.isValid())
                result.insert(name, value);
            else
                result.remove(name);
        }
    }
    return result;
}
