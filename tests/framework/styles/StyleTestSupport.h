/*
 * Builds the fonts, attributes and styles the style tests feed in, and turns fonts back into short
 * text that can be compared. The describing helpers read a font through the platform's font
 * manager, so expectations can be written as plain strings instead of font objects.
 */
#pragma once

// Styles and font descriptions shared by the style tests.

#include "framework/styles/JXStyle.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "support/TextBuilders.h"

#include <QFont>
#include <optional>

namespace styletests {

using textbuilders::font;

inline const QString Font = platform::FontAttributeName;
inline const QString Paragraph = platform::ParagraphStyleAttributeName;
inline const QString Color = platform::ForegroundColorAttributeName;
inline const QString Underline = platform::UnderlineStyleAttributeName;
inline const QString UnderlineColor = platform::UnderlineColorAttributeName;

inline platform::ParagraphStyle aligned(platform::TextAlignment alignment)
{
    platform::ParagraphStyle style;
    style.setAlignment(alignment);
    return style;
}

inline QVariant paragraph(platform::TextAlignment alignment)
{
    // Wrapped in a variant so that it can be stored as the value of a paragraph style attribute.
    return QVariant::fromValue(aligned(alignment));
}

// A style named after its UUID; no attributes at all when none are given.
inline JXStyleRef style(const QString& uuid, qint64 type, bool affectsFont, bool affectsSize,
    const std::optional<platform::Attributes>& attributes, const QString& next = QString())
{
    JXStyleRef made = JXStyle::create();
    made->setUUID(uuid);
    made->setName(uuid);
    made->setType(type);
    made->setAffectsFont(affectsFont);
    made->setAffectsFontSize(affectsSize);
    // An empty but present attribute set still goes through the setter; an absent one leaves the
    // new style as it was created.
    if (attributes)
        made->setAttributes(*attributes);
    if (!next.isEmpty())
        made->setNextStyleUUID(next);
    return made;
}

// "Family size [bold] [italic]".
inline QString describe(const QFont& font)
{
    const platform::FontTraitMask traits = platform::FontManager::traits(font);
    // The number has no trailing zeros: a bold 12 point font ends in "12 bold", one of 12.5 points
    // in "12.5 bold". Bold comes before italic.
    QString text = platform::FontManager::familyName(font) + u' ' + QString::number(font.pointSizeF());
    if (traits & platform::BoldFontMask)
        text += QStringLiteral(" bold");
    if (traits & platform::ItalicFontMask)
        text += QStringLiteral(" italic");
    return text;
}

// The font of the attributes described; "none" without one.
inline QString describeFontIn(const platform::Attributes& attributes)
{
    const QVariant value = attributes.value(platform::FontAttributeName);
    return value.isValid() ? describe(value.value<QFont>()) : QStringLiteral("none");
}

} // namespace styletests
