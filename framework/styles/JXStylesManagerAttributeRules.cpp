// The algebra of styles: what a paragraph, paragraph-and-character or character style does to the
// attributes of one run, what unstyled text becomes, and when styles and attribute sets count as equal.

#include "JXStyleFontRules.h"
#include "JXStylesManager.h"

#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/foundation/JXParagraphStyleRTFAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/text/JXAttributedStringTextLists.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/xml/XMLNode.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QColor>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using platform::FontManager::convertFontToFamily;
using platform::FontManager::convertFontToSize;

namespace stylesattributerules {

using JXStyleFontRules::fontIn;
using JXStyleFontRules::isSuperscripted;
using JXStyleFontRules::superscriptSize;

bool isBold(const QFont& font)
{
    return platform::FontManager::traits(font) & platform::BoldFontMask;
}

bool isItalic(const QFont& font)
{
    return platform::FontManager::traits(font) & platform::ItalicFontMask;
}

QString familyOf(const QFont& font)
{
    return platform::FontManager::familyName(font);
}

// The font with exactly the bold and italic state asked for.
QFont fontWithTraits(const QFont& font, bool bold, bool italic)
{
    QFont result = font;
    if (bold != isBold(result))
        result = bold ? platform::FontManager::convertFontToHaveTrait(result, platform::BoldFontMask)
                      : platform::FontManager::convertFontToNotHaveTrait(result, platform::BoldFontMask);
    if (italic != isItalic(result))
        result = italic ? platform::FontManager::convertFontToHaveTrait(result, platform::ItalicFontMask)
                        : platform::FontManager::convertFontToNotHaveTrait(result, platform::ItalicFontMask);
    return result;
}

// Keep-bold and keep-italics: the new font becomes bold (italic) where the old one was and it is not.
QFont keepingTraits(const QFont& font, const QFont& old, bool keepBold, bool keepItalics)
{
    // The two flags add a trait and do not take one away: an upright new font over a bold old one
    // turns bold with keepBold set, while a bold new font stays bold whatever the old one was.
    const bool bold = isBold(font) || (keepBold && isBold(old));
    const bool italic = isItalic(font) || (keepItalics && isItalic(old));
    return fontWithTraits(font, bold, italic);
}

// Where superscript became a baseline offset, the offset follows the size the run now has: measured on its
// font enlarged by half (the size the superscript was made from).
void applyBaselineRule(Attributes& result, const Attributes& before)
{
    // The direction is read from the attributes as they were before the change, since the caller
    // may have overwritten or removed the mark in result by now. An absent mark reads as 0, and
    // the run's baseline is then left as it is.
    const qint64 direction = before.value(JXBaselineConvertedFromSuperscriptAttributeName).toLongLong();
    if (direction == 0)
        return;
    QFont measured = platform::FontManager::userFont(0);
    // The font comes from result, so callers must have put the final font there first. With a font
    // of 8 points the offset is measured at round(8 * 1.5) = 12 points.
    if (const std::optional<QFont> font = fontIn(result))
        measured = convertFontToSize(*font, std::round(font->pointSizeF() * 1.5));
    result.insert(
        platform::BaselineOffsetAttributeName, JXStyleFontRules::baselineOffsetForSuperscript(measured, direction));
}

bool colorDiffersFromTextColor(const Attributes& attributes, const QString& colorName)
{
    // Text without a foreground colour counts as black, so a black line colour on such text is no
    // difference.
    const QVariant textColor = attributes.value(platform::ForegroundColorAttributeName);
    const QColor text = textColor.isValid() ? textColor.value<QColor>() : QColor(Qt::black);
    return attributes.value(colorName).value<QColor>() != text;
}

// A line colour stays only on lined text and when it differs from the text colour.
void dropRedundantLineColors(Attributes& attributes)
{
    const std::pair<QString, QString> lines[]
        = {{platform::UnderlineStyleAttributeName, platform::UnderlineColorAttributeName},
            {platform::StrikethroughStyleAttributeName, platform::StrikethroughColorAttributeName}};
    for (const auto& [style, color] : lines) {
        if (!attributes.contains(color))
            continue;
        // Either reason is enough: a line style of 0 or absent means there is no line to colour,
        // and a colour equal to the text's says nothing new. A red underline colour on black
        // underlined text stays; the same colour without an underline goes.
        if (attributes.value(style).toLongLong() == 0 || !colorDiffersFromTextColor(attributes, color))
            attributes.remove(color);
    }
}

// An option that is absent from the map gives an empty list, which the callers read as no
// attribute to maintain.
QStringList stringList(const QVariant& value)
{
    return value.toStringList();
}

// The two ID attributes say which style a run has. They are kept out of bulk copies, because the
// methods that apply a style write the ID themselves.
bool isStyleIDName(const QString& name)
{
    return name == JXParagraphStyleIDAttributeName || name == JXCharacterStyleIDAttributeName;
}

// The style's font or the user's standard font, and the working font converted to the reference's face
// and size as the flags say.
QFont referenceFont(const JXStyle& style)
{
    return fontIn(style.attributes()).value_or(platform::FontManager::userFont(0));
}

} // namespace stylesattributerules

using namespace stylesattributerules;

// Starts from the widget with the keyboard focus and moves to the first text view of its layout
// manager, so that views sharing one layout answer alike. Returns null when no text view has the
// focus or when the view found does not support this manager, so callers must check.
JXBaseTextView* JXStylesManager::firstTextView() const
{
    auto* focused = dynamic_cast<platform::TextView*>(QApplication::focusWidget());
    if (!focused)
        return nullptr;
    platform::TextView* first = focused->layoutManager() ? focused->layoutManager()->firstTextView() : focused;
    auto* base = dynamic_cast<JXBaseTextView*>(first ? first : focused);
    return base && base->supportsStylesManager(this) ? base : nullptr;
}

// Names the line styles, line colours and text colours. The font is not among them; bold and
// italic are kept through flags of their own. The list is static, so the returned reference stays
// valid.
const QStringList& JXStylesManager::directFormattingAttributesForPreservationByParagraphCharacterStyles()
{
    static const QStringList names {platform::UnderlineStyleAttributeName, platform::UnderlineColorAttributeName,
        platform::StrikethroughStyleAttributeName, platform::StrikethroughColorAttributeName,
        platform::ForegroundColorAttributeName, platform::BackgroundColorAttributeName};
    return names;
}

// Option 1 leaves comments out of the ignored names, so they survive; any other value ignores them
// along with links. validStyleAttributesFromAttributes_allowComments passes 1 when comments are
// allowed and 0 otherwise.
QStringList JXStylesManager::ignoredFormattingAttributesWithOptions(int options)
{
    if (options == 1)
        return {platform::LinkAttributeName};
    return {platform::LinkAttributeName, JXCommentAttributeName};
}

Attributes JXStylesManager::
    attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions(
        const JXStyle& style, const Attributes& attributes, const QStringList& ignoredNames,
        int characterFormattingOption, const QVariantMap& directFormattingOptions) const
{
    return attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions_retainTextColors(
        style, attributes, ignoredNames, characterFormattingOption, directFormattingOptions, false);
}

// Works in two passes over a copy of the run's attributes. The first writes what the style
// carries, the second clears attributes that styles govern but this style lacks, so nothing of the
// previous style lingers. Afterwards the style's ID is recorded and the baseline offset is fitted
// to the new font. A style without attributes changes nothing, not even the ID.
Attributes JXStylesManager::
    attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions_retainTextColors(
        const JXStyle& style, const Attributes& attributes, const QStringList& ignoredNames,
        int characterFormattingOption, const QVariantMap& directFormattingOptions, bool retainTextColors) const
{
    if (!style.hasAttributes())
        return attributes;
    const Attributes styleAttributes = style.attributes();
    const qint64 type = style.type();
    const int option = characterFormattingOption;
    // The option says what the style may touch in the font: 0 and 4 allow face and size, 1
    // neither, 2 the face alone, 3 the size alone. Both also need the style's own flag. These are
    // the numbers characterFormattingOptionForStyleIntersectingStyle returns, so a character style
    // already on the run keeps what it set.
    const bool setsFace = style.affectsFont() && option != 1 && option != 3;
    const bool setsSize = style.affectsFontSize() && option != 1 && option != 2;

    bool keepBold = false;
    bool keepItalics = false;
    QStringList toMaintain;
    // Keeping direct formatting matters for a style that sets paragraph and character attributes
    // together. For the other types the flags stay false and the list empty, whatever the caller
    // passed.
    if (!directFormattingOptions.isEmpty() && type == JXStyleType::ParagraphAndCharacter) {
        keepBold = directFormattingOptions.value(JXStyleDirectFormattingMaintainsBold).toBool();
        keepItalics = directFormattingOptions.value(JXStyleDirectFormattingMaintainsItalics).toBool();
        toMaintain = stringList(directFormattingOptions.value(JXStyleDirectFormattingCharacterAttributesToMaintain));
    }

    Attributes result = attributes;
    // Must come before the first pass. A maintained line colour blocks the style's colour as long
    // as it is present in result; once a redundant one is dropped here, the style can supply its
    // own. It is also measured against the old text colour, before the style replaces that.
    dropRedundantLineColors(result);
    // True when the style may not set character attributes beyond face and size: for a pure
    // paragraph style, and for any style applied with an option other than 0.
    const bool paragraphOnly = type == JXStyleType::Paragraph || option != 0;
    // Taken from the incoming attributes, because the loop below may replace the superscript value
    // in result while later steps still need to know how the run began.
    const bool superscripted = isSuperscripted(attributes);

    for (const auto& [name, value] : styleAttributes) {
        // Paragraph attributes do not depend on the option, so they are written even when a
        // character style on the run limits the rest. A character style that happens to carry them
        // leaves the paragraph alone.
        if (name == platform::ParagraphStyleAttributeName || name == JXKeepWithNextAttributeName) {
            if (type != JXStyleType::Character)
                result.insert(name, value);
            continue;
        }
        const bool isFont = name == platform::FontAttributeName;
        // Here the run's own font is the base and takes just the family and size from the style,
        // so direct bold or italic on the run is not replaced by the style's traits. A run without
        // a font takes the style's font whole.
        if (isFont && (setsFace || setsSize) && paragraphOnly) {
            const QFont styleFont = value.value<QFont>();
            if (const std::optional<QFont> own = fontIn(result)) {
                QFont font = *own;
                if (setsFace)
                    font = convertFontToFamily(font, familyOf(styleFont));
                if (setsSize)
                    font = convertFontToSize(
                        font, superscripted ? superscriptSize(styleFont.pointSizeF()) : styleFont.pointSizeF());
                result.insert(name, font);
            } else {
                result.insert(name, styleFont);
            }
            continue;
        }
        if (paragraphOnly)
            continue;
        // Here the style's font is the base, so its bold and italic come along even if the style
        // sets neither face nor size. What the style does not set is put back from the run: a bold
        // 18 point style that leaves size alone gives a 12 point run its bold and keeps it at 12.
        if (isFont) {
            const std::optional<QFont> own = fontIn(result);
            const QFont base = JXFontAdditions::nonNilFontFromFont(own);
            QFont font = value.value<QFont>();
            if (!setsFace)
                font = convertFontToFamily(font, familyOf(base));
            if (!setsSize)
                font = convertFontToSize(font, base.pointSizeF());
            else if (superscripted)
                font = convertFontToSize(font, superscriptSize(font.pointSizeF()));
            // Needs a font on the run itself; the substitute from nonNilFontFromFont has no direct
            // formatting to keep.
            if ((keepBold || keepItalics) && own)
                font = keepingTraits(font, *own, keepBold, keepItalics);
            result.insert(name, font);
            continue;
        }
        // A link in the style is not passed on to the text. Ignored names are skipped here and
        // again in the clearing pass, so they keep exactly the value the run had.
        if (name == platform::LinkAttributeName || ignoredNames.contains(name)
            || !canOverrideDirectFormattingAttributeName_inAttributes_attributesToMaintain(name, result, toMaintain))
            continue;
        result.insert(name, value);
    }

    // The mark follows the style in both directions: it is copied when the style has it and taken
    // off when not. This holds for every style type and option unless the caller ignores the name.
    if (!ignoredNames.contains(JXPreserveFormattingAttributeName)) {
        const QVariant mark = styleAttributes.value(JXPreserveFormattingAttributeName);
        if (mark.isValid())
            result.insert(JXPreserveFormattingAttributeName, mark);
        else
            result.remove(JXPreserveFormattingAttributeName);
    }

    const QStringList& affected = formattingAttributesAffectedByStyles();
    for (const QString& name : result.keys()) {
        // The clearing pass spares ignored and maintained names and whatever the style has just
        // written. retainTextColors matters only here: it saves the run's text colour from a style
        // that has none, but does not stop a style's own colour from being applied in the first
        // pass.
        if (ignoredNames.contains(name) || toMaintain.contains(name)
            || (retainTextColors && name == platform::ForegroundColorAttributeName) || styleAttributes.contains(name)
            || !affected.contains(name))
            continue;
        if (name == platform::ParagraphStyleAttributeName) {
            // A character style is no paragraph formatting: it leaves the paragraph's alignment, spacing and
            // lists alone (removing them here would reset the whole paragraph when the run starts it).
            if (type != JXStyleType::Character)
                result.remove(name);
            continue;
        }
        // Reached when the style itself has no font, so defaults stand in for the parts it claims
        // to set; with neither face nor size to set, the run's font stays.
        if (name == platform::FontAttributeName) {
            if (!setsFace && !setsSize)
                continue;
            const QFont own = result.value<QFont>(name);
            // With face and size both set, the font is removed altogether. A superscripted run
            // gets an explicit 8 point user font instead, so that its smaller size is not lost;
            // applyBaselineRule then measures it at round(8 * 1.5) = 12.
            if (setsFace && setsSize) {
                result.remove(name);
                if (superscripted)
                    result.insert(name, platform::FontManager::userFont(8));
            } else if (setsFace) {
                result.insert(name, platform::FontManager::userFont(own.pointSizeF()));
            } else {
                // The run's family stays and just the size falls back, to 8 for superscripted text
                // and 12 otherwise.
                result.insert(name, convertFontToSize(own, superscripted ? 8 : 12));
            }
            continue;
        }
        // Other attributes are cleared by styles that govern character formatting. A pure
        // paragraph style leaves them, and so does a combined style held back by an option other
        // than 0.
        if (type == JXStyleType::Character || (type == JXStyleType::ParagraphAndCharacter && option == 0))
            result.remove(name);
    }

    // The ID goes under the key for the style's type, so applying a character style does not
    // overwrite the paragraph style's ID. A style without an ID writes none.
    if (!style.uuid().isEmpty())
        result.insert(
            type == JXStyleType::Character ? JXCharacterStyleIDAttributeName : JXParagraphStyleIDAttributeName,
            style.uuid());
    // Comes last because it depends on the final font, and it overrides a baseline offset the
    // style may have written.
    applyBaselineRule(result, attributes);
    return result;
}

// A name that is not maintained may be overwritten freely. A maintained colour may still be filled
// in where the run has none, since there is nothing direct to lose; a maintained line style is
// refused even when absent.
bool JXStylesManager::canOverrideDirectFormattingAttributeName_inAttributes_attributesToMaintain(
    const QString& name, const Attributes& attributes, const QStringList& attributesToMaintain)
{
    if (!attributesToMaintain.contains(name))
        return true;
    static const QStringList colors {platform::ForegroundColorAttributeName, platform::BackgroundColorAttributeName,
        platform::UnderlineColorAttributeName, platform::StrikethroughColorAttributeName};
    return colors.contains(name) && !attributes.contains(name);
}

// Builds the attributes for a paragraph style with a character style on top. The order matters:
// the character style is applied second and wins wherever both set something. Unlike the method
// that applies one style with options, it has no clearing pass, so attributes that neither style
// has stay as they came. Either style may be null; with both null the input is returned unchanged.
Attributes JXStylesManager::attributesByApplyingParagraphStyle_andCharacterStyle_toAttributes(
    const JXStyle* paragraphStyle, const JXStyle* characterStyle, const Attributes& attributes)
{
    if (!paragraphStyle && !characterStyle)
        return attributes;
    Attributes result = attributes;
    // The font is carried in a variable of its own through both styles and written once at the
    // end, so each step builds on the family, size and traits left by the one before.
    QFont font = fontIn(result).value_or(platform::FontManager::userFont(0));
    // Copies what needs no special treatment. Font and paragraph style are merged by the code
    // around it, and the IDs are written from the style's uuid.
    const auto copyOtherAttributes = [&](const JXStyle& style) {
        for (const auto& [name, value] : style.attributes()) {
            if (name != platform::FontAttributeName && name != platform::ParagraphStyleAttributeName
                && !isStyleIDName(name))
                result.insert(name, value);
        }
    };
    if (paragraphStyle) {
        const Attributes styleAttributes = paragraphStyle->attributes();
        // A style without a paragraph style writes a default one, so alignment or spacing from the
        // incoming attributes does not show through.
        const QVariant paragraph = styleAttributes.value(platform::ParagraphStyleAttributeName);
        result.insert(platform::ParagraphStyleAttributeName,
            paragraph.isValid() ? paragraph : QVariant::fromValue(ParagraphStyle()));
        const QFont reference = referenceFont(*paragraphStyle);
        if (paragraphStyle->affectsFont())
            font = convertFontToFamily(font, familyOf(reference));
        if (paragraphStyle->affectsFontSize())
            font = convertFontToSize(
                font, isSuperscripted(attributes) ? superscriptSize(reference.pointSizeF()) : reference.pointSizeF());
        // A combined style sets bold and italic exactly as its own font has them, clearing them
        // where it has none. A pure paragraph style leaves the run's traits.
        if (paragraphStyle->type() == JXStyleType::ParagraphAndCharacter) {
            copyOtherAttributes(*paragraphStyle);
            font = fontWithTraits(font, isBold(reference), isItalic(reference));
        }
        result.insert(JXParagraphStyleIDAttributeName, paragraphStyle->uuid());
    }
    if (characterStyle) {
        const QFont reference = referenceFont(*characterStyle);
        if (characterStyle->affectsFont())
            font = convertFontToFamily(font, familyOf(reference));
        if (characterStyle->affectsFontSize())
            font = convertFontToSize(font, reference.pointSizeF());
        copyOtherAttributes(*characterStyle);
        // The traits become exactly those of the character style's font: a plain character style
        // inside a bold heading style gives plain text.
        font = fontWithTraits(font, isBold(reference), isItalic(reference));
        result.insert(JXCharacterStyleIDAttributeName, characterStyle->uuid());
    }
    // The font is written even when the incoming attributes had none; the user's standard font was
    // then the starting point.
    result.insert(platform::FontAttributeName, font);
    applyBaselineRule(result, attributes);
    return result;
}

// An empty or unknown ID gives the defaults back unchanged. Otherwise the style is applied in
// full, with option 0, no ignored names and nothing maintained.
Attributes JXStylesManager::typingAttributesForParagraphStyleWithID_defaultAttributes(
    const QString& uuid, const Attributes& defaultAttributes) const
{
    const JXStyleRef style = uuid.isEmpty() ? nullptr : styleWithID(uuid);
    if (!style)
        return defaultAttributes;
    return attributesByApplyingStyle_toAttributes_ignoredAttributeNames_characterFormattingOption_directFormattingOptions(
        *style, defaultAttributes, {}, 0, {});
}

// Rebuilds the typing attributes from the defaults and the current paragraph style instead of
// trying to subtract the character style, whose changes can't be told apart from direct
// formatting.
Attributes JXStylesManager::typingAttributesByRemovingCurrentCharacterStyleInTextView_defaultAttributes(
    JXBaseTextView* textView, const Attributes& defaultAttributes) const
{
    const Attributes typing = textView ? textView->typingAttributes() : Attributes();
    const JXStyleRef paragraphStyle = styleWithID(typing.value(JXParagraphStyleIDAttributeName).toString());
    Attributes result = attributesByApplyingParagraphStyle_andCharacterStyle_toAttributes(
        paragraphStyle.get(), nullptr, defaultAttributes);
    const QStringList& affected = formattingAttributesAffectedByStyles();
    for (const auto& [name, value] : typing) {
        // Carries over typing attributes that styles do not govern and the rebuilt set does not
        // have. The IDs are left out, because copying the character style's ID would put back the
        // style that is being removed.
        if (!isStyleIDName(name) && !affected.contains(name) && !result.contains(name))
            result.insert(name, value);
    }
    return result;
}

// Gives text that loses its style the default formatting. It starts from the old attributes and
// changes only names that styles affect, so everything outside that list survives.
Attributes JXStylesManager::defaultAttributes_withDirectFormattingOptions_oldAttributes(
    const Attributes& defaultAttributes, const QVariantMap& directFormattingOptions, const Attributes& oldAttributes)
{
    const bool keepBold = directFormattingOptions.value(JXStyleDirectFormattingMaintainsBold).toBool();
    const bool keepItalics = directFormattingOptions.value(JXStyleDirectFormattingMaintainsItalics).toBool();
    const QStringList toMaintain
        = stringList(directFormattingOptions.value(JXStyleDirectFormattingCharacterAttributesToMaintain));
    Attributes result = oldAttributes;
    for (const QString& name : formattingAttributesAffectedByStyles()) {
        // Superscript and baseline offset are part of the text's own position and stay as they
        // were; applyBaselineRule at the end adjusts the offset if it came from a superscript.
        if (name == platform::SuperscriptAttributeName || name == platform::BaselineOffsetAttributeName)
            continue;
        // Handled before the maintained names are looked at, so listing the font among them has no
        // effect. Of the old font just bold and italic can be kept, through their flags.
        if (name == platform::FontAttributeName) {
            QFont font = JXFontAdditions::nonNilFontFromFont(fontIn(defaultAttributes));
            if ((keepBold || keepItalics) && oldAttributes.contains(name))
                font = keepingTraits(font, oldAttributes.value<QFont>(name), keepBold, keepItalics);
            if (isSuperscripted(oldAttributes))
                font = convertFontToSize(font, superscriptSize(font.pointSizeF()));
            result.insert(name, font);
            continue;
        }
        if (toMaintain.contains(name))
            continue;
        // A name the defaults do not have is removed, not skipped; otherwise the old style's value
        // would stay on the unstyled text.
        const QVariant value = defaultAttributes.value(name);
        if (value.isValid())
            result.insert(name, value);
        else
            result.remove(name);
    }
    applyBaselineRule(result, oldAttributes);
    return result;
}

// Returns what the default attributes become under a paragraph style. An ID that is empty or
// unknown, or a style without attributes, gives the defaults back without a style ID.
Attributes JXStylesManager::defaultAttributes_withParagraphStyleWithID(
    const Attributes& defaultAttributes, const QString& uuid) const
{
    const JXStyleRef style = uuid.isEmpty() ? nullptr : styleWithID(uuid);
    if (!style || !style->hasAttributes())
        return defaultAttributes;
    const Attributes styleAttributes = style->attributes();
    Attributes result;
    // A combined style replaces the defaults completely, so a default colour the style lacks is
    // gone. For other types the defaults stay and just the paragraph style and the keep-with-next
    // value come from the style.
    if (style->type() == JXStyleType::ParagraphAndCharacter) {
        result = styleAttributes;
    } else {
        result = defaultAttributes;
        const QVariant paragraph = styleAttributes.value(platform::ParagraphStyleAttributeName);
        if (paragraph.isValid())
            result.insert(platform::ParagraphStyleAttributeName, paragraph);
        const QVariant keep = styleAttributes.value(JXKeepWithNextAttributeName);
        if (keep.isValid())
            result.insert(JXKeepWithNextAttributeName, keep);
        else
            result.remove(JXKeepWithNextAttributeName);
    }
    const std::optional<QFont> defaultFont = fontIn(defaultAttributes);
    const std::optional<QFont> styleFont = fontIn(styleAttributes);
    // Needs both fonts; if one is missing, result keeps whatever font it has from the step above.
    if (defaultFont && styleFont) {
        QFont font = *defaultFont;
        if (style->affectsFont())
            font = convertFontToFamily(font, familyOf(*styleFont));
        if (style->affectsFontSize())
            font = convertFontToSize(font, styleFont->pointSizeF());
        result.insert(platform::FontAttributeName, font);
    }
    result.insert(JXParagraphStyleIDAttributeName, uuid);
    return result;
}

// Turns a character style on the run into the option for applying a paragraph style around it, so
// the paragraph style sets just the font parts the character style leaves free. A character style
// that sets the size alone gives 2, and the paragraph style then changes the face but not the
// size. Null or another type gives 0, no restriction.
int JXStylesManager::characterFormattingOptionForStyleIntersectingStyle(const JXStyle* style)
{
    if (!style || !style->isCharacterStyle())
        return 0;
    const bool face = style->affectsFont();
    const bool size = style->affectsFontSize();
    if (face && size)
        return 1;
    if (size)
        return 2;
    if (face)
        return 3;
    return 4;
}

// Collects the attributes a new style would start from: those at the start of the selection, or
// the typing attributes when the position is at the end of the text or there is no storage. Both
// out parameters may be null and are reset first, so they hold no old values.
Attributes JXStylesManager::attributesForNewStyleAtSelectionInTextView_selectionContainsSingleStyle_textLists(
    JXBaseTextView& textView, bool* selectionContainsSingleStyle, QList<std::shared_ptr<platform::TextList>>* textLists)
{
    if (selectionContainsSingleStyle)
        *selectionContainsSingleStyle = false;
    if (textLists)
        textLists->clear();
    const platform::TextStorage* storage = textView.textStorage();
    const qsizetype length = storage ? storage->length() : 0;
    const Range selection = textView.selectedRange();
    Attributes attributes;
    if (selection.length > 0 && selectionContainsSingleStyle && selection.location < length) {
        Range effective;
        // The lookup is limited to the selection clipped to the text, so one run covers it all
        // exactly when the effective range equals that clipped range. A selection of 10 from 5 in
        // a text of 12 is compared as 7 from 5. For a mere caret the flag stays false.
        attributes = storage->attributesAtIndex(selection.location, &effective, clampRange(selection, length));
        *selectionContainsSingleStyle = effective == clampRange(selection, length);
    } else if (selection.location < length) {
        attributes = storage->attributesAtIndex(selection.location);
    } else {
        attributes = textView.typingAttributes();
    }
    if (textLists && storage)
        *textLists = JXAttributedStringTextLists::deepestTextListsForRange(*storage, selection);
    // The link and tooltip of a commented run are taken as belonging to the comment and go with
    // it; a link without a comment stays.
    if (attributes.contains(JXCommentAttributeName)) {
        attributes.remove(JXCommentAttributeName);
        attributes.remove(platform::LinkAttributeName);
        attributes.remove(platform::ToolTipAttributeName);
    }
    return attributes;
}

// Reduces a run's attributes to what a style may store. Links and both style IDs go in either
// case, since they belong to a particular piece of text; comments go unless allowed.
Attributes JXStylesManager::validStyleAttributesFromAttributes_allowComments(
    const Attributes& attributes, bool allowComments)
{
    Attributes result = attributes;
    for (const QString& name : ignoredFormattingAttributesWithOptions(allowComments ? 1 : 0))
        result.remove(name);
    result.remove(JXParagraphStyleIDAttributeName);
    result.remove(JXCharacterStyleIDAttributeName);
    const QVariant paragraph = result.value(platform::ParagraphStyleAttributeName);
    if (paragraph.isValid()) {
        ParagraphStyle style = paragraph.value<ParagraphStyle>();
        // Text blocks and lists tie a paragraph to one table or list, so they are emptied while
        // the rest of the paragraph style stays. The attribute is rewritten only when there was
        // something to strip.
        if (!style.textBlocks().isEmpty() || !style.textLists().isEmpty()) {
            style.setTextBlocks({});
            style.setTextLists({});
            result.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        }
    }
    return result;
}

// Text with no style ID, or with an ID that finds no style, has nothing to deviate from and counts
// as conforming. Otherwise the style's type decides which groups are compared, and its flags
// whether family and size count.
bool JXStylesManager::attributes_conformToStyleWithID(const Attributes& attributes, const QString& uuid) const
{
    const JXStyleRef style = uuid.isEmpty() ? nullptr : styleWithID(uuid);
    if (!style)
        return true;
    const QStringList& names = formattingAttributesAffectedByStyles();
    return JXAttributedStringUtilities::
        attributes_areEqualToAttributes_includeParagraphAttributes_includeCharacterAttributes_onlyCheckAttributeNames_checkFontFamily_checkFontSize(
            attributes, style->attributes(), style->type() != JXStyleType::Character,
            style->type() != JXStyleType::Paragraph, &names, style->affectsFont(), style->affectsFontSize());
}

bool JXStylesManager::formattingSettingsOfStyle_areEqualToStyle(const JXStyle& first, const JXStyle& second)
{
    if (first.type() != second.type() || first.affectsFont() != second.affectsFont()
        || first.affectsFontSize() != second.affectsFontSize()
        || !textLists_isEqualToArray(first.textLists(), second.textLists()))
        return false;
    // Two styles without attributes are equal at this point. If just one has none, the comparison
    // below decides.
    if (!first.hasAttributes() && !second.hasAttributes())
        return true;
    const QStringList& names = formattingAttributesAffectedByStyles();
    // The type and font flags of the first style can stand for both, because the test above has
    // already found them equal.
    return JXAttributedStringUtilities::
        attributes_areEqualToAttributes_includeParagraphAttributes_includeCharacterAttributes_onlyCheckAttributeNames_checkFontFamily_checkFontSize(
            first.attributes(), second.attributes(), first.type() != JXStyleType::Character,
            first.type() != JXStyleType::Paragraph, &names, first.affectsFont(), first.affectsFontSize());
}

// Compares the stored values left after the formatting keys, the style's own ID and its next
// style's ID are taken out, so a copy of a style under a new ID still counts as equal.
bool JXStylesManager::nonFormattingSettingsOfStyle_areEqualToStyle_includingName(
    const JXStyle& first, const JXStyle& second, bool includingName)
{
    const auto settings = [includingName](const JXStyle& style) {
        QVariantMap values = style.values();
        for (const QString& key : {JXStyleUUIDKey, JXStyleNextStyleUUIDKey, JXStyleTypeKey, JXStyleAffectsFontKey,
                 JXStyleAffectsFontSizeKey, JXStyleAttributesKey, JXStyleTextListsKey})
            values.remove(key);
        if (!includingName)
            values.remove(JXStyleNameKey);
        return values;
    };
    // The lists were removed from the maps above because they need their own comparison, not a
    // plain comparison of values.
    return platform::attributeValuesEqual(settings(first), settings(second))
        && textLists_isEqualToArray(first.textLists(), second.textLists());
}

bool JXStylesManager::attributesAffectedByStylesInAttributes_areEqualToAttributes_includeParagraphStyle(
    const Attributes& first, const Attributes& second, bool includeParagraphStyle)
{
    // Both sides go through the same conversion to XML and back, so a detail that storage does not
    // keep cannot make a live set differ from a loaded one.
    const auto asStored = [](const Attributes& attributes) {
        // As stored when a codec is installed; as they are when none can write them.
        return JXTextAttributesFromXMLElement(JXXMLElementFromTextAttributes(attributes, QStringLiteral("Test")))
            .value_or(attributes);
    };
    const Attributes a = asStored(first);
    const Attributes b = asStored(second);
    for (const QString& name : formattingAttributesAffectedByStyles()) {
        const bool inA = a.contains(name);
        const bool inB = b.contains(name);
        if (!inA && !inB)
            continue;
        if (inA != inB)
            return false;
        if (name == platform::ParagraphStyleAttributeName) {
            if (!includeParagraphStyle)
                continue;
            const ParagraphStyle styleA = a.value<ParagraphStyle>(name);
            const ParagraphStyle styleB = b.value<ParagraphStyle>(name);
            if (!JXParagraphStyleRTFAdditions::hasTextListsEqualtoTextLists(styleA, styleB.textLists())
                || !JXParagraphStyleRTFAdditions::hasTabStopsEqualToTabStops(styleA, styleB.tabStops()))
                return false;
            // Tab stops and lists have just been compared by their own rules, so they are emptied
            // before the remaining settings are compared. Text blocks are emptied without any
            // comparison: being in a table cell makes no difference here.
            const auto stripped = [](ParagraphStyle style) {
                style.setTabStops({});
                style.setTextLists({});
                style.setTextBlocks({});
                return JXParagraphStyleRTFAdditions::RTFNormalizedParagraphStyle(style);
            };
            if (!(stripped(styleA) == stripped(styleB)))
                return false;
            continue;
        }
        if (!platform::attributeValuesEqual(a.value(name), b.value(name)))
            return false;
    }
    return true;
}

bool JXStylesManager::textLists_isEqualToArray(
    const QList<std::shared_ptr<platform::TextList>>& first, const QList<std::shared_ptr<platform::TextList>>& second)
{
    return JXAttributedStringTextLists::textLists_isEqualToTextLists(first, second);
}

// Colours and shadow count by being present, even a black text colour, while line styles count by
// value, so an underline style of 0 is no formatting. Of the font just bold and italic count;
// another family or size does not.
bool JXStylesManager::attributesContainCharacterAttributes(const Attributes& attributes)
{
    if (attributes.contains(platform::ForegroundColorAttributeName)
        || attributes.contains(platform::BackgroundColorAttributeName)
        || attributes.value(platform::UnderlineStyleAttributeName).toLongLong() != 0
        || attributes.value(platform::StrikethroughStyleAttributeName).toLongLong() != 0
        || attributes.value(platform::SuperscriptAttributeName).toLongLong() > 0
        || attributes.contains(platform::ShadowAttributeName))
        return true;
    for (const QString& name : {platform::BaselineOffsetAttributeName, platform::StrokeWidthAttributeName,
             platform::ObliquenessAttributeName}) {
        if (attributes.value(name).toDouble() != 0)
            return true;
    }
    const std::optional<QFont> font = fontIn(attributes);
    return font && (isBold(*font) || isItalic(*font));
}

// Finds the old style by comparing all its values, not by identity, and replaces the first match.
// newStyle must not be null, because later searches dereference every entry. The result is that of
// saving, so false can mean either that no style matched or that the list was changed in memory
// but not saved.
bool JXStylesManager::replaceStyle_withStyle(const JXStyle& oldStyle, const JXStyleRef& newStyle)
{
    for (JXStyleRef& style : m_styles) {
        if (platform::attributeValuesEqual(style->values(), oldStyle.values())) {
            style = newStyle;
            return saveStylesToDisk(m_styles);
        }
    }
    return false;
}
