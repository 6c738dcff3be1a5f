// Bringing text that carries a redefined style up to the new definition, keeping what the user formatted
// directly on top of the old one.

#include "JXStyleFontRules.h"
#include "JXStylesManager.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXFontAdditions.h"
#include "framework/text/JXAttributedStringTextLists.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextStorage.h"

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;

namespace stylesredefining {

using JXStyleFontRules::fontIn;

// The runs of the attribute whose value is the UUID, each the longest within the rest of the text.
QList<Range> redefinedRunsWithValue(const platform::AttributedString& text, const QString& name, const QString& uuid, Range limit)
{
    // Runs are clipped to the limit and returned as a list, so callers can change the attribute
    // while working through them.
    QList<Range> runs;
    text.enumerateAttribute(name, limit, {}, [&](const QVariant& value, Range run, bool&) {
        // A missing value converts to an empty string, so an empty UUID would match text without
        // the attribute. Callers have to pass a real ID.
        if (value.toString() == uuid)
            runs.append(run);
    });
    return runs;
}

bool preserves(const Attributes& attributes)
{
    return attributes.value(JXPreserveFormattingAttributeName).toBool();
}

bool isBlackTextColor(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<QColor>())
        return false;
    // Converted first, so that black given in another colour model counts too. Translucent black
    // does not, as alpha must be 255.
    const QColor color = value.value<QColor>().toRgb();
    return color.red() == 0 && color.green() == 0 && color.blue() == 0 && color.alpha() == 255;
}

bool isColorValue(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QColor>();
}

bool colorsMatch(const QVariant& first, const QVariant& second)
{
    return isColorValue(first) && isColorValue(second)
        && JXColorAdditions::isEqualToColorAllowingForRTFStorage(first.value<QColor>(), second.value<QColor>());
}

// Whether the run's value still is the old style's (so it follows the new style).
bool followsOldValue(const QVariant& run, const QVariant& old)
{
    // Lacking the attribute on both sides counts as following the old style, which is how an
    // attribute that is new in the redefined style reaches the text.
    if (!run.isValid() && !old.isValid())
        return true;
    if (!isColorValue(run) && !isColorValue(old) && run.isValid() && old.isValid())
        return platform::attributeValuesEqual(run, old);
    // A missing colour and opaque black are treated as the same: if the old style set no text
    // colour and the run is explicitly black, the run still takes the new style's colour.
    if ((isBlackTextColor(run) && !old.isValid()) || (!run.isValid() && isBlackTextColor(old)))
        return true;
    // What is left is two colours, or a mix such as a missing value against a number. A mix never
    // matches, so the run's value is kept as direct formatting.
    return colorsMatch(run, old);
}

bool redefIsBold(const QFont& font)
{
    return platform::FontManager::traits(font) & platform::BoldFontMask;
}

bool redefIsItalic(const QFont& font)
{
    return platform::FontManager::traits(font) & platform::ItalicFontMask;
}

QFont withTrait(const QFont& font, platform::FontTraitMask trait, bool on)
{
    return on ? platform::FontManager::convertFontToHaveTrait(font, trait)
              : platform::FontManager::convertFontToNotHaveTrait(font, trait);
}

} // namespace stylesredefining

using namespace stylesredefining;

void JXStylesManager::removeStyleAttribute_withID_inText_range(
    const QString& name, const QString& uuid, platform::MutableAttributedString& text, Range range)
{
    // Runs inside the range that carry another style's ID keep it.
    for (const Range& run : redefinedRunsWithValue(text, name, uuid, range))
        text.removeAttribute(name, run);
}

// A three-way merge: the result starts as the new style, and each setting in which the text
// differs from the old style is put back from the text. With an old spacing of 6 and a new one of
// 12, a paragraph at 6 goes to 12 while one set to 20 stays at 20.
QVariant JXStylesManager::paragraphStyleForTextParagraphStyle_oldStyleParagraphStyle_newStyleParagraphStyle(
    const QVariant& textStyle, const QVariant& oldStyle, const QVariant& newStyle)
{
    // A missing paragraph style is compared as the default one, so the merge works when the text
    // or either definition has none.
    const auto styleOf = [](const QVariant& value) {
        return value.isValid() ? value.value<ParagraphStyle>() : ParagraphStyle();
    };
    // Text that equals the old style takes the new value unchanged, including its lists and
    // blocks. That value may be invalid, which tells the caller to remove the attribute.
    if (platform::attributeValuesEqual(textStyle, oldStyle))
        return newStyle;
    const ParagraphStyle text = styleOf(textStyle);
    const ParagraphStyle old = styleOf(oldStyle);
    const ParagraphStyle fresh = styleOf(newStyle);
    ParagraphStyle result = fresh;
    // Tables and lists belong to the text here, even when the new style has its own. Lists of the
    // new style are brought in later, by the text list update in the main method.
    result.setTextBlocks(text.textBlocks());
    result.setTextLists(text.textLists());
    // Inside a list the indents and tabs come from the new style even where the text's differ from
    // the old one. Outside lists they are merged like the other settings.
    if (result.textLists().isEmpty()) {
        if (text.firstLineHeadIndent() != old.firstLineHeadIndent())
            result.setFirstLineHeadIndent(text.firstLineHeadIndent());
        if (text.headIndent() != old.headIndent())
            result.setHeadIndent(text.headIndent());
        if (text.tailIndent() != old.tailIndent())
            result.setTailIndent(text.tailIndent());
        if (text.tabStops() != old.tabStops())
            result.setTabStops(text.tabStops());
        if (text.defaultTabInterval() != old.defaultTabInterval())
            result.setDefaultTabInterval(text.defaultTabInterval());
    }
    if (text.alignment() != old.alignment())
        result.setAlignment(text.alignment());
    if (text.lineHeightMultiple() != old.lineHeightMultiple())
        result.setLineHeightMultiple(text.lineHeightMultiple());
    if (text.maximumLineHeight() != old.maximumLineHeight())
        result.setMaximumLineHeight(text.maximumLineHeight());
    if (text.minimumLineHeight() != old.minimumLineHeight())
        result.setMinimumLineHeight(text.minimumLineHeight());
    if (text.lineSpacing() != old.lineSpacing())
        result.setLineSpacing(text.lineSpacing());
    if (text.paragraphSpacing() != old.paragraphSpacing())
        result.setParagraphSpacing(text.paragraphSpacing());
    if (text.paragraphSpacingBefore() != old.paragraphSpacingBefore())
        result.setParagraphSpacingBefore(text.paragraphSpacingBefore());
    if (text.headerLevel() != old.headerLevel())
        result.setHeaderLevel(text.headerLevel());
    if (text.hyphenationFactor() != old.hyphenationFactor())
        result.setHyphenationFactor(text.hyphenationFactor());
    // When nothing was put back, the style's own value is returned. If the new style has no
    // paragraph style, the merged one is returned as a valid value, even if it equals the default.
    if (newStyle.isValid() && result == fresh)
        return newStyle;
    return QVariant::fromValue(result);
}

void JXStylesManager::updateParagraphStyleInText_range_oldStyle_newStyle(
    platform::MutableAttributedString& text, Range range, const JXStyle& oldStyle, const JXStyle& newStyle)
{
    // The two arguments must be two definitions of one style; for different styles the text is
    // left alone.
    if (oldStyle.uuid() != newStyle.uuid())
        return;
    const Attributes oldAttributes = oldStyle.attributes();
    const Attributes newAttributes = newStyle.attributes();
    const QVariant oldParagraph = oldAttributes.value(platform::ParagraphStyleAttributeName);
    const QVariant newParagraph = newAttributes.value(platform::ParagraphStyleAttributeName);
    // A missing value reads as 0, so "not set" and 0 are the same in the comparison below.
    const qint64 oldKeep = oldAttributes.value(JXKeepWithNextAttributeName).toLongLong();
    const qint64 newKeep = newAttributes.value(JXKeepWithNextAttributeName).toLongLong();
    // Gathered first, because the loop below changes the very attribute whose runs are being
    // listed.
    QList<std::pair<Range, QVariant>> runs;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, range, {},
        [&](const QVariant& value, Range run, bool&) { runs.append({run, value}); });
    for (const auto& [run, value] : runs) {
        const QVariant merged = paragraphStyleForTextParagraphStyle_oldStyleParagraphStyle_newStyleParagraphStyle(
            value, oldParagraph, newParagraph);
        if (merged.isValid())
            text.addAttribute(platform::ParagraphStyleAttributeName, merged, run);
        else
            text.removeAttribute(platform::ParagraphStyleAttributeName, run);
        // The value at the run's start decides for the whole run. With old 0 and new 1, an
        // unmarked paragraph gets 1; with old 1 and new 0, a marked one loses the attribute, as 0
        // is stored by leaving it out. A value differing from the old style's is kept.
        if (text.attribute(JXKeepWithNextAttributeName, run.location).toLongLong() == oldKeep) {
            if (newKeep == 0)
                text.removeAttribute(JXKeepWithNextAttributeName, run);
            else
                text.addAttribute(JXKeepWithNextAttributeName, newKeep, run);
        }
    }
}

// Merges run by run. An attribute that still has the old style's value moves to the new one, and
// another value stays as direct formatting. A character style on the run takes precedence over a
// redefined paragraph style.
void JXStylesManager::updateCharacterAttributesInText_range_oldStyle_newStyle(
    platform::MutableAttributedString& text, Range range, const JXStyle& oldStyle, const JXStyle& newStyle) const
{
    const qint64 newType = newStyle.type();
    const Attributes oldAttributes = oldStyle.attributes();
    const Attributes newAttributes = newStyle.attributes();
    // A definition without a font still yields one here, so the comparisons of size, family and
    // traits below need no null case.
    const QFont oldFont = JXFontAdditions::nonNilFontFromFont(fontIn(oldAttributes));
    const QFont newFont = JXFontAdditions::nonNilFontFromFont(fontIn(newAttributes));
    const bool oldPreserves = preserves(oldAttributes);
    const bool newPreserves = preserves(newAttributes);

    QList<std::pair<Range, Attributes>> runs;
    text.enumerateAttributes(range, {}, [&](const Attributes& attributes, Range run, bool&) {
        runs.append({run, attributes});
    });
    for (const auto& [run, attributes] : runs) {
        JXStyleRef characterStyle;
        // When a character style is being redefined, the run's character style is that very style,
        // so it must not be looked up and allowed to block the update.
        if (newType != JXStyleType::Character)
            characterStyle = styleWithID(attributes.value(JXCharacterStyleIDAttributeName).toString());
        // Face and size are decided separately: a character style that affects just the face keeps
        // its family, while the paragraph style's new size still gets through.
        const bool applyFace = newStyle.affectsFont() && !(characterStyle && characterStyle->affectsFont());
        const bool applySize = newStyle.affectsFontSize() && !(characterStyle && characterStyle->affectsFontSize());
        // Colours, underlines and similar attributes are left alone for a style of type Paragraph,
        // and wherever the run has its own character style.
        const bool applyCharacterAttributes = newType != JXStyleType::Paragraph && !characterStyle;
        Attributes result = attributes;

        for (const QString& name : formattingAttributesAffectedByStyles()) {
            // The paragraph style and keep-with-next are merged by updateParagraphStyleInText, and
            // the font needs the finer merge after this loop.
            if (name == platform::ParagraphStyleAttributeName || name == JXKeepWithNextAttributeName
                || name == platform::FontAttributeName || !applyCharacterAttributes)
                continue;
            const QVariant own = attributes.value(name);
            const QVariant old = oldAttributes.value(name);
            bool matches = followsOldValue(own, old);
            // Handles a line colour that merely repeats the text colour. If the old style is red
            // with no underline colour, and the run has red text with a red underline colour, the
            // colour is taken to come from the style. It is then replaced or removed and does not
            // stay red under newly coloured text.
            if (!matches && !old.isValid()
                && (name == platform::UnderlineColorAttributeName || name == platform::StrikethroughColorAttributeName)) {
                const QVariant ownForeground = attributes.value(platform::ForegroundColorAttributeName);
                const QVariant oldForeground = oldAttributes.value(platform::ForegroundColorAttributeName);
                matches = colorsMatch(own, ownForeground) && colorsMatch(own, oldForeground);
            }
            if (!matches)
                continue;
            const QVariant fresh = newAttributes.value(name);
            if (fresh.isValid())
                result.insert(name, fresh);
            else
                result.remove(name);
        }

        const QFont font = JXFontAdditions::nonNilFontFromFont(fontIn(attributes));
        // The starting font supplies the traits. A style that sets character attributes starts
        // from its new font, and direct bold or italic is put back below; otherwise the run's font
        // is adapted and keeps its traits.
        QFont converted = applyCharacterAttributes ? newFont : font;
        double size = font.pointSizeF();
        // If the old style set a size, just runs still at that size follow. With old 12 and new
        // 14, a run at 12 becomes 14 and one at 16 stays at 16. If the old style set none, the new
        // size applies to both.
        if (applySize && !(oldStyle.affectsFontSize() && oldFont.pointSizeF() != font.pointSizeF())) {
            size = newFont.pointSizeF();
            if (JXStyleFontRules::isSuperscripted(attributes))
                size = JXStyleFontRules::superscriptSize(size);
        }
        QString family = platform::FontManager::familyName(font);
        const bool ownFamilyDiffers = platform::FontManager::familyName(oldFont) != family;
        // Same rule as for the size: a family that differs from the one the old style set is the
        // user's choice and stays.
        if (applyFace && !(oldStyle.affectsFont() && ownFamilyDiffers))
            family = platform::FontManager::familyName(newFont);
        if (converted.pointSizeF() != size)
            converted = platform::FontManager::convertFontToSize(converted, size);
        if (platform::FontManager::familyName(converted) != family)
            converted = platform::FontManager::convertFontToFamily(converted, family);
        if (applyCharacterAttributes) {
            // Bold that differs from the old style is direct formatting. With regular old and new
            // fonts, a bold run gets bold added; with bold old and new fonts, a regular run gets
            // it removed. If the new font already agrees with the run, there is nothing to
            // convert.
            if (redefIsBold(font) != redefIsBold(oldFont) && redefIsBold(font) != redefIsBold(newFont))
                converted = withTrait(converted, platform::BoldFontMask, redefIsBold(font));
            if (redefIsItalic(font) != redefIsItalic(oldFont) && redefIsItalic(font) != redefIsItalic(newFont))
                converted = withTrait(converted, platform::ItalicFontMask, redefIsItalic(font));
        }
        result.insert(platform::FontAttributeName, converted);
        const qint64 converted_mark = attributes.value(JXBaselineConvertedFromSuperscriptAttributeName).toLongLong();
        // The run's font has two thirds of the full size, so multiplying by 1.5 and rounding gets
        // it back: 8 gives 12, and 9 gives 13.5, rounded to 14. The offset is computed again from
        // that size because the font may just have changed. It has to come after the attribute
        // loop, whose baseline offset it replaces.
        if (converted_mark != 0) {
            const QFont full = platform::FontManager::convertFontToSize(
                converted, std::round(converted.pointSizeF() * 0.5 * 3.0));
            result.insert(platform::BaselineOffsetAttributeName,
                JXStyleFontRules::baselineOffsetForSuperscript(full, converted_mark));
        }

        const bool runPreserves = preserves(attributes);
        // If the run's flag agrees with its character style, it is credited to that style and left
        // alone. Otherwise a flag equal to the old definition's moves to the new one, and a
        // differing flag stays.
        const bool belongsToCharacterStyle = characterStyle && preserves(characterStyle->attributes()) == runPreserves;
        if (!belongsToCharacterStyle && runPreserves == oldPreserves) {
            if (newPreserves)
                result.insert(JXPreserveFormattingAttributeName, true);
            else
                result.remove(JXPreserveFormattingAttributeName);
        }
        // This replaces the run's whole attribute set, which is why the result started as a copy:
        // links and other attributes not handled above would be lost otherwise.
        text.setAttributes(result, run);
    }
}

void JXStylesManager::updateRedefinedStyleWithID_inText_oldStyle_defaultAttributes_ignoredAttributeNames(
    const QString& uuid, platform::MutableAttributedString& text, const JXStyle& oldStyle,
    const Attributes& defaultAttributes, const QStringList& ignoredNames)
{
    updateRedefinedStyleWithID_inTextView_text_oldStyle_defaultAttributes_ignoredAttributeNames(
        uuid, nullptr, &text, oldStyle, defaultAttributes, ignoredNames);
}

void JXStylesManager::updateRedefinedStyleWithID_inTextView_oldStyle_defaultAttributes_ignoredAttributeNames(
    const QString& uuid, JXBaseTextView* textView, const JXStyle& oldStyle, const Attributes& defaultAttributes,
    const QStringList& ignoredNames)
{
    updateRedefinedStyleWithID_inTextView_text_oldStyle_defaultAttributes_ignoredAttributeNames(
        uuid, textView, nullptr, oldStyle, defaultAttributes, ignoredNames);
}

// Both forms above end here, one with a text view and one with plain text. Without a view there is
// no permission to ask, no change to announce and no undo group.
void JXStylesManager::updateRedefinedStyleWithID_inTextView_text_oldStyle_defaultAttributes_ignoredAttributeNames(
    const QString& uuid, JXBaseTextView* textView, platform::MutableAttributedString* text, const JXStyle& oldStyle,
    const Attributes& defaultAttributes, const QStringList& ignoredNames)
{
    // The new definition is looked up by ID, so the redefined style must already be registered
    // with the manager. The caller passes just the old definition.
    const JXStyleRef newStyle = styleWithID(uuid);
    if (!newStyle)
        return;
    if (!text && textView)
        text = textView->textStorage();
    if (!text)
        return;
    // Asked before changes that touch attributes alone, hence without a replacement string. A
    // change that was allowed is followed by a call to changed(), so that the view sees both
    // halves.
    const auto allowed = [&](Range range) {
        return !textView || textView->shouldChangeTextInRange(range, std::nullopt);
    };
    const auto changed = [&] {
        if (textView)
            textView->didChangeText();
    };
    platform::UndoManager* undo = textView ? textView->undoManager() : nullptr;
    // Groups the separate run updates into one undo step. Nothing returns between here and the end
    // of the method, which keeps the begin and end calls balanced.
    if (undo)
        undo->beginUndoGrouping();
    text->beginEditing();

    const qint64 oldType = oldStyle.type();
    const qint64 newType = newStyle->type();
    // Three cases: a character style that stays one, a paragraph style of either kind whose type
    // is unchanged, and a change of type. The first two merge run by run and so keep direct
    // formatting; the last applies the style anew.
    if (oldType == newType && newType == JXStyleType::Character) {
        for (const Range& run : redefinedRunsWithValue(*text, JXCharacterStyleIDAttributeName, uuid, Range(0, text->length()))) {
            if (!allowed(run))
                continue;
            updateCharacterAttributesInText_range_oldStyle_newStyle(*text, run, oldStyle, *newStyle);
            changed();
        }
    } else if (oldType == newType) {
        qsizetype from = 0;
        // Searched afresh on each pass, because updating list markers can change the length of the
        // text and would make ranges gathered beforehand wrong.
        while (from < text->length()) {
            const QList<Range> runs = redefinedRunsWithValue(*text, JXParagraphStyleIDAttributeName, uuid, Range(from, text->length() - from));
            if (runs.isEmpty())
                break;
            Range run = runs.first();
            if (allowed(run)) {
                updateParagraphStyleInText_range_oldStyle_newStyle(*text, run, oldStyle, *newStyle);
                updateCharacterAttributesInText_range_oldStyle_newStyle(*text, run, oldStyle, *newStyle);
                changed();
            }
            qsizetype next = run.max();
            const auto lists = newStyle->textLists();
            if (!lists.isEmpty()) {
                if (const std::optional<platform::AttributedString> updated
                    = JXAttributedStringTextLists::attributedStringByUpdatingTextListsInRange_withTextLists(*text, run, lists)) {
                    // Asked again with the new string, since this step replaces characters and not
                    // just attributes.
                    if (!textView || textView->shouldChangeTextInRange(run, updated->string())) {
                        text->replaceCharacters(run, *updated);
                        changed();
                        // The search goes on after the replaced text: a run at 10 with length 20
                        // that grows to 24 continues at 34, not 30.
                        next = run.location + updated->length();
                    }
                }
            }
            // Moves on by at least one character, so the loop ends even if the replacement text is
            // empty.
            from = std::max(next, run.location + 1);
        }
    } else {
        const QString oldName = oldType == JXStyleType::Character ? JXCharacterStyleIDAttributeName
                                                                    : JXParagraphStyleIDAttributeName;
        QList<Range> collected;
        for (Range run : redefinedRunsWithValue(*text, oldName, uuid, Range(0, text->length()))) {
            // A style that is now a paragraph style has to cover whole paragraphs: a run of five
            // characters in a paragraph of forty becomes all forty.
            if (newType != JXStyleType::Character)
                run = platform::paragraphRange(text->string(), run);
            // The ID moves to another attribute just when one of the two types is Character.
            // Between the two paragraph types the attribute is the same, so the old ID can stay
            // until the style is applied.
            if ((oldType == JXStyleType::Character || newType == JXStyleType::Character) && allowed(run)) {
                text->endEditing();
                removeStyleAttribute_withID_inText_range(oldName, uuid, *text, run);
                text->beginEditing();
                changed();
            }
            collected.append(run);
        }
        if (!collected.isEmpty()) {
            // The open edit is closed while the style is applied and reopened afterwards, so that
            // the endEditing below still has its match.
            text->endEditing();
            if (!textView) {
                applyStyle_toText_ranges_defaultAttributes_ignoredAttributeNames(
                    newStyle, *text, collected, defaultAttributes, ignoredNames);
            } else {
                // Applying through the view works on the selection, so the user's selection is
                // saved, replaced by the collected ranges and put back afterwards.
                const QList<Range> selection = textView->selectedRanges();
                textView->setSelectedRanges(collected, platform::SelectionAffinity::Downstream, false);
                applyStyleToSelection_inTextView(newStyle, textView);
                textView->setSelectedRanges(selection, platform::SelectionAffinity::Downstream, false);
            }
            text->beginEditing();
        }
    }
    text->endEditing();
    if (undo) {
        undo->endUndoGrouping();
        undo->setActionName(platform::localized("Update Style"));
    }
}
