/*
 * Decides whether two sets of text attributes count as the same, with switches for what is
 * compared. The main function first settles what it can read directly from the inputs: fonts when
 * character attributes are left out, then lists and tab stops. After that it builds a working map
 * for each side, evens out the permitted differences of font and paragraph style, and compares the
 * maps. If they differ, underline and strikethrough colours get a second chance at the end.
 */
#include "framework/foundation/JXAttributedStringUtilities.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXParagraphStyleRTFAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QColor>
#include <QFont>
#include <QHash>

namespace JXAttributedStringUtilities {

namespace attributecomparison {

using platform::Attributes;
using platform::ParagraphStyle;

bool isParagraphAttributeName(const QString& name)
{
    return name == platform::ParagraphStyleAttributeName || name == JXKeepWithNextAttributeName;
}

// The RTF form of a paragraph style without its lists and tab stops (those are compared apart). Styles
// repeat from run to run, so each thread remembers the forms it made.
ParagraphStyle comparableParagraphStyle(const ParagraphStyle& style)
{
    // Keyed by the full style and emptied as a whole at 512 entries, which bounds the memory held
    // per thread. Being thread-local, it needs no lock.
    thread_local QHash<ParagraphStyle, ParagraphStyle> made;
    const auto known = made.constFind(style);
    if (known != made.cend())
        return *known;
    ParagraphStyle normalized = JXParagraphStyleRTFAdditions::RTFNormalizedParagraphStyle(style);
    normalized.setTextLists({});
    normalized.setTabStops({});
    if (made.size() >= 512)
        made.clear();
    made.insert(style, normalized);
    return normalized;
}

// Removes the underline or strikethrough colour when it equals the text colour (black without one): RTF
// writes no colour for such a line.
void dropColorsMatchingText(Attributes& working, const Attributes& original)
{
    // Colours are read from the original attributes, since a names list may have kept the text
    // colour out of the working map. Each side is judged by its own text colour.
    const QVariant foreground = original.value(platform::ForegroundColorAttributeName);
    for (const QString& name : {platform::UnderlineColorAttributeName, platform::StrikethroughColorAttributeName}) {
        const QVariant lineColor = original.value(name);
        if (!lineColor.isValid())
            continue;
        const QColor color = lineColor.value<QColor>();
        const bool matchesText = foreground.isValid()
            ? JXColorAdditions::isEqualToColorAllowingForRTFStorage(color, foreground.value<QColor>())
            : JXColorAdditions::isBlack(color);
        if (matchesText)
            working.remove(name);
    }
}

} // namespace attributecomparison

bool attributes_areEqualToAttributes_includeParagraphAttributes_includeCharacterAttributes_onlyCheckAttributeNames_checkFontFamily_checkFontSize(
    const platform::Attributes& first, const platform::Attributes& second, bool includeParagraph, bool includeCharacter,
    const QStringList* names, bool checkFontFamily, bool checkFontSize)
{
    using namespace attributecomparison;
    using platform::FontAttributeName;
    using platform::ParagraphStyleAttributeName;
    namespace FontManager = platform::FontManager;

    // Also lets two equal sets without a paragraph style pass, which the style test below would
    // turn down.
    if (first == second)
        return true;

    const QVariant fontA = first.value(FontAttributeName);
    const QVariant fontB = second.value(FontAttributeName);
    const bool bothFonts = fontA.isValid() && fontB.isValid();
    // The font conversion further down runs only with character attributes, so without them a
    // requested family or size check is made here. It needs a font on both sides and is passed
    // over when one is missing.
    if (!includeCharacter && (checkFontFamily || checkFontSize) && bothFonts) {
        const QFont a = fontA.value<QFont>();
        const QFont b = fontB.value<QFont>();
        if (checkFontFamily && FontManager::familyName(a) != FontManager::familyName(b))
            return false;
        if (checkFontSize && a.pointSizeF() != b.pointSizeF())
            return false;
    }

    const QVariant paraA = first.value(ParagraphStyleAttributeName);
    const QVariant paraB = second.value(ParagraphStyleAttributeName);
    if (includeParagraph) {
        if (paraA.isValid() != paraB.isValid())
            return false;
        // A missing style fails the list test.
        if (!paraA.isValid())
            return false;
        const ParagraphStyle a = paraA.value<ParagraphStyle>();
        const ParagraphStyle b = paraB.value<ParagraphStyle>();
        // Tested on the styles as stored, because comparableParagraphStyle clears both lists and
        // tab stops; otherwise styles differing only in a tab stop would compare equal at the end.
        if (!JXParagraphStyleRTFAdditions::hasTextListsEqualtoTextLists(a, b.textLists())
            || !JXParagraphStyleRTFAdditions::hasTabStopsEqualToTabStops(a, b.tabStops()))
            return false;
    }

    Attributes workingA;
    Attributes workingB;
    if (names) {
        for (const QString& name : *names) {
            // A name counts only when its group is switched on: with paragraph attributes off and
            // character attributes on, a list of paragraph style and font leaves just the font.
            if (isParagraphAttributeName(name) ? !includeParagraph : !includeCharacter)
                continue;
            // The contains test keeps an absent attribute absent. Inserting the bare value would
            // create an invalid entry, and the font step below asks whether the key is there.
            if (first.contains(name))
                workingA.insert(name, first.value(name));
            if (second.contains(name))
                workingB.insert(name, second.value(name));
        }
    } else if (!includeParagraph) {
        workingA = first;
        workingB = second;
        for (Attributes* working : {&workingA, &workingB}) {
            working->remove(ParagraphStyleAttributeName);
            working->remove(JXKeepWithNextAttributeName);
        }
    } else if (includeCharacter) {
        workingA = first;
        workingB = second;
    } else {
        for (const QString& name : {ParagraphStyleAttributeName, JXKeepWithNextAttributeName}) {
            if (first.contains(name))
                workingA.insert(name, first.value(name));
            if (second.contains(name))
                workingB.insert(name, second.value(name));
        }
    }

    // Only where the font is compared at all: a names list without the font leaves it out of both sides.
    if (includeCharacter && !(checkFontFamily && checkFontSize) && bothFonts && workingA.contains(FontAttributeName)) {
        // What is not to be checked is carried over from the first font to the second, so it
        // cannot cause a difference. With only the size unchecked, 12 and 14 points of one family
        // both enter the comparison at 12.
        const QFont a = fontA.value<QFont>();
        QFont b = fontB.value<QFont>();
        if (!checkFontFamily)
            b = FontManager::convertFontToFamily(b, FontManager::familyName(a));
        if (!checkFontSize)
            b = FontManager::convertFontToSize(b, a.pointSizeF());
        workingB.insert(FontAttributeName, b);
    }

    if (includeParagraph) {
        // The comparable forms take the place of the raw styles, so the final comparison ignores
        // what the RTF form does not keep.
        if (paraA.isValid())
            workingA.insert(ParagraphStyleAttributeName,
                QVariant::fromValue(comparableParagraphStyle(paraA.value<ParagraphStyle>())));
        if (paraB.isValid())
            workingB.insert(ParagraphStyleAttributeName,
                QVariant::fromValue(comparableParagraphStyle(paraB.value<ParagraphStyle>())));
    }

    if (workingA == workingB)
        return true;
    // Line colours are character attributes, so when those are left out the result is final.
    if (!includeCharacter)
        return false;

    using platform::StrikethroughColorAttributeName;
    using platform::UnderlineColorAttributeName;
    const auto same
        = [&](const QString& name) { return platform::attributeValuesEqual(first.value(name), second.value(name)); };
    if (same(UnderlineColorAttributeName) && same(StrikethroughColorAttributeName))
        return false; // the difference lies elsewhere
    // If one side has a black underline colour, the other has none and neither has a text colour,
    // the black entry is removed here and the maps come out equal, provided nothing else differs.
    dropColorsMatchingText(workingA, first);
    dropColorsMatchingText(workingB, second);
    return workingA == workingB;
}

// Compares both groups without a names list, and fonts as they are because both font checks are
// on. A line colour equal to the text colour is still forgiven.
bool attributes_areEqualToAttributes(const platform::Attributes& first, const platform::Attributes& second)
{
    return attributes_areEqualToAttributes_includeParagraphAttributes_includeCharacterAttributes_onlyCheckAttributeNames_checkFontFamily_checkFontSize(
        first, second, true, true, nullptr, true, true);
}

} // namespace JXAttributedStringUtilities
