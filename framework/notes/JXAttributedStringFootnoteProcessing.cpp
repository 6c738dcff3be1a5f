#include "framework/notes/JXAttributedStringFootnoteProcessing.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include <QFont>
#include <algorithm>
#include <cmath>

namespace JXAttributedStringFootnoteProcessing {

platform::Attributes footnoteMarkerAttribsForPrintingFromRange_useSuperscript_useSmallerFont(
    const platform::AttributedString& text, platform::Range range, bool useSuperscript, bool useSmallerFont)
{
    namespace FontManager = platform::FontManager;
    QFont font = FontManager::userFont();
    if (!text.isEmpty()) {
        const qsizetype index = std::clamp<qsizetype>(range.location - 1, 0, text.length() - 1);
        const QVariant value = text.attribute(platform::FontAttributeName, index);
        if (value.metaType().id() == QMetaType::QFont)
            font = value.value<QFont>();
    }
    font = FontManager::convertFontToNotHaveTrait(font, platform::BoldFontMask);
    font = FontManager::convertFontToNotHaveTrait(font, platform::ItalicFontMask);
    if (useSmallerFont)
        font = FontManager::convertFontToSize(font, std::round(font.pointSizeF() / 3.0 * 2.0));
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, font);
    if (useSuperscript)
        attributes.insert(platform::SuperscriptAttributeName, 1);
    return attributes;
}

} // namespace JXAttributedStringFootnoteProcessing
