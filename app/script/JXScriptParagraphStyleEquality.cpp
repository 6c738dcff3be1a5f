/*
 * Compares paragraph styles in two ways, both trying full equality first and then forgiving chosen
 * differences. The script comparison walks the fields itself and resolves natural alignment to one
 * side by the reading direction. The old comparison builds reduced copies of both styles, compares
 * those whole, and lets natural stand for either side. No state is kept, but the form without a
 * direction argument depends on the default locale.
 */
#include "app/script/JXScriptParagraphStyleEquality.h"

#include <QLocale>

namespace JXScriptParagraphStyleEquality {

using platform::ParagraphStyle;
using platform::TextAlignment;

bool scriptParagraphStyle_isEqualToParagraphStyle(
    const std::optional<ParagraphStyle>& a, const std::optional<ParagraphStyle>& b)
{
    // The default QLocale decides the direction, so the same two styles can match for one user and
    // not for another. Pass the flag to get a result independent of the locale.
    return scriptParagraphStyle_isEqualToParagraphStyle(a, b, QLocale().textDirection() == Qt::RightToLeft);
}

bool scriptParagraphStyle_isEqualToParagraphStyle(
    const std::optional<ParagraphStyle>& a, const std::optional<ParagraphStyle>& b, bool naturalIsRightToLeft)
{
    // Two missing styles are equal at once; a single missing one is compared as the default style
    // below.
    if (!a && !b)
        return true;
    const ParagraphStyle& first = a ? *a : ParagraphStyle::defaultParagraphStyle();
    const ParagraphStyle& second = b ? *b : ParagraphStyle::defaultParagraphStyle();
    if (first == second)
        return true;
    TextAlignment alignmentA = first.alignment();
    TextAlignment alignmentB = second.alignment();
    if (alignmentA != alignmentB) {
        // Only natural alignment is open to interpretation. Left against right fails here, while
        // natural against centred fails further down, because natural resolves only to left or
        // right.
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
    // Lengths are compared exactly, with no tolerance, so both styles need values that come from
    // the same arithmetic: 36 and 36.0001 do not match.
    if (first.firstLineHeadIndent() != second.firstLineHeadIndent() || first.headIndent() != second.headIndent()
        || first.tailIndent() != second.tailIndent())
        return false;
    // Only the pair 0 and 1 is interchangeable; 1 against 1.15, or 0 against 1.15, is still a
    // difference.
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
    // Equal sizes are also what allows one index to serve both lists below. Order counts: the same
    // stops in another order do not match.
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

ParagraphStyle paragraphStyleAdjustedForEqualityChecks(const ParagraphStyle& style)
{
    // Starting from a fresh style gives every field not copied here the same value in both
    // adjusted copies, so those fields drop out of the comparison.
    ParagraphStyle adjusted;
    adjusted.setAlignment(style.alignment());
    adjusted.setFirstLineHeadIndent(style.firstLineHeadIndent());
    adjusted.setHeadIndent(style.headIndent());
    adjusted.setTailIndent(style.tailIndent());
    adjusted.setLineHeightMultiple(style.lineHeightMultiple() == 1 ? 0 : style.lineHeightMultiple());
    adjusted.setMaximumLineHeight(style.maximumLineHeight());
    adjusted.setMinimumLineHeight(style.minimumLineHeight());
    adjusted.setLineSpacing(style.lineSpacing());
    adjusted.setParagraphSpacing(style.paragraphSpacing());
    adjusted.setParagraphSpacingBefore(style.paragraphSpacingBefore());
    adjusted.setTabStops(style.tabStops());
    return adjusted;
}

// Natural matches left and right alike here, whatever the reading direction, so the relation is
// not transitive: left matches natural and natural matches right, yet left does not match right.
bool oldParagraphStyle_isEqualToParagraphStyle(const ParagraphStyle& a, const ParagraphStyle& b)
{
    if (a == b)
        return true;
    ParagraphStyle first = paragraphStyleAdjustedForEqualityChecks(a);
    ParagraphStyle second = paragraphStyleAdjustedForEqualityChecks(b);
    if (first == second)
        return true;
    const auto naturalOrSide = [](TextAlignment alignment) {
        return alignment == TextAlignment::Natural || alignment == TextAlignment::Left
            || alignment == TextAlignment::Right;
    };
    const TextAlignment alignmentA = first.alignment();
    const TextAlignment alignmentB = second.alignment();
    if ((alignmentA == TextAlignment::Natural && naturalOrSide(alignmentB))
        || (alignmentB == TextAlignment::Natural && naturalOrSide(alignmentA))) {
        // Giving both copies the same alignment leaves the remaining adjusted fields to decide.
        first.setAlignment(TextAlignment::Natural);
        second.setAlignment(TextAlignment::Natural);
        return first == second;
    }
    return false;
}

} // namespace JXScriptParagraphStyleEquality
