/*
 * Finds the paragraph styles with a hyphenation factor above 0 and writes copies of them back with
 * the factor at 0, leaving the rest of each style as it was.
 */
#include "framework/notes/JXMutableAttributedStringPlumenerPrivateMethods.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

namespace JXMutableAttributedStringPlumenerPrivateMethods {

void removeParagraphHyphenation(platform::MutableAttributedString& text)
{
    // The changed styles are collected first and written after the walk, so the enumeration
    // doesn't run over a text being edited. A text with nothing to change returns early and opens
    // no editing batch.
    QList<std::pair<platform::Range, platform::ParagraphStyle>> changes;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, platform::Range(0, text.length()),
        platform::EnumerationOption::None, [&changes](const QVariant& value, platform::Range run, bool&) {
            if (value.metaType() != QMetaType::fromType<platform::ParagraphStyle>())
                return;
            platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
            if (style.hyphenationFactor() <= 0)
                return;
            style.setHyphenationFactor(0);
            changes.append({run, style});
        });
    if (changes.isEmpty())
        return;
    text.beginEditing();
    for (const auto& [run, style] : changes)
        text.addAttribute(platform::ParagraphStyleAttributeName, QVariant::fromValue(style), run);
    text.endEditing();
}

} // namespace JXMutableAttributedStringPlumenerPrivateMethods
