#include "app/script/JXScriptParagraphStyleEquality.h"

#include <QLocale>

namespace JXScriptParagraphStyleEquality {

using platform::ParagraphStyle;
using platform::TextAlignment;

bool scriptParagraphStyle_isEqualToParagraphStyle(
    const std::optional<ParagraphStyle>& a, const std::optional<ParagraphStyle>& b)
{
    return scriptParagraphStyle_isEqualToParagraphStyle(a, b, QLocale().textDirection() == Qt::RightToLeft);
}

bool scriptParagraphStyle_isEqualToParagraphStyle(
    const std::optional<ParagraphStyle>& a, const std::optional<ParagraphStyle>& b, bool naturalIsRightToLeft)
{
    if (!a && !b)
        return true;
    const ParagraphStyle& first = a ? *a : ParagraphStyle::defaultParagraphStyle();
    const ParagraphStyle& second = b ? *b : ParagraphStyle::defaultParagraphStyle();
    if (first == second)
        return true;
    TextAlignment alignmentA = first.alignment();
    TextAlignment alignmentB = second.alignment();
    if (alignmentA != alignmentB) {
        if (alignmentA != TextAlignment::Natural && alignmentB != TextAlignment::Natural)
            return false;
        const TextAlignment natural = naturalIsRightToLeft ? TextAlignment::Right : TextAlignment::Left;
        if (alignmentA == TextAlignment::Natural)
            alignmentA = natural;
        if (alignmentB == TextAlignment::Natural)
            alignmentB = natural;
        if (alignmentA != alignmentB)
            return false;
    }
    if (first.firstLineHeadIndent() != second.firstLineHeadIndent() || first.headIndent() != second.headIndent()
        || first.tailIndent() != second.tailIndent())
        return false;
    const double multipleA = first.lineHeightMultiple();
    const double multipleB = second.lineHeightMultiple();
    if (multipleA != multipleB && !((multipleA == 1 && multipleB == 0) || (multipleA == 0 && multipleB == 1)))
        return false;
    if (first.maximumLineHeight() != second.maximumLineHeight()
        || first.minimumLineHeight() != second.minimumLineHeight() || first.lineSpacing() != second.lineSpacing()
        || first.paragraphSpacing() != second.paragraphSpacing()
        || first.paragraphSpacingBefore() != second.paragraphSpacingBefore())
        return false;
    const QList<platform::TextTab>& tabsA = first.tabStops();
    const QList<platform::TextTab>& tabsB = second.tabStops();
    if (tabsA.size() != tabsB.size())
        return false;
    for (qsizetype i = 0; i < tabsA.size(); ++i) {
        const platform::TextTab& tabA = tabsA.at(i);
        const platform::TextTab& tabB = tabsB.at(i);
        if (tabA.location() != tabB.location() || tabA.alignment() != tabB.alignment()
            || tabA.options() != tabB.options())
            return false;
    }
    return true;
}

} // namespace JXScriptParagraphStyleEquality
