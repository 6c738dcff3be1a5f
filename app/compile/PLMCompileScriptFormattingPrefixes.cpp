// Script text in a compile: the compile prefixes that script elements may define (a scene label, say), some
// only for printed output, and the preserve-formatting blocks that printed output lays out as dual dialogue.
#include "app/compile/PLMCompileScriptFormatting.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

using platform::MutableAttributedString;
using platform::Range;

void PLMCompileScriptFormatting::insertScriptwritingPrintPrefixesIfNecessaryInText(MutableAttributedString& text)
{
    if (!m_mainDocument)
        return;
    const PLMScriptSettings settings = PLMProjectFormatsPort::of(m_mainDocument)->currentScriptSettings();
    insertScriptwritingPrefixesForElements_units_inText(settings.elements, settings.paragraphStyleUnits, text);
}

// Goes forward paragraph by paragraph and inserts in place, so each step must start from positions
// measured after the previous insertion.
void PLMCompileScriptFormatting::insertScriptwritingPrefixesForElements_units_inText(
    const QList<QVariantMap>& elements, qint64 units, MutableAttributedString& text)
{
    const bool printed
        = m_compileFileType == PLMCompileOutputType::Print || m_compileFileType == PLMCompileOutputType::PDF;
    // Looks for at least one prefix that this output type may show, so that a text without any is
    // left before the helper is set up or editing begins.
    bool any = false;
    for (const QVariantMap& element : elements) {
        if (element.value(JXScriptElementCompilePrefixKey).toString().isEmpty())
            continue;
        if (printed || !element.value(JXScriptElementCompilePrefixForPrintOnlyKey).toBool())
            any = true;
    }
    if (!any || text.isEmpty())
        return;
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    helper.setParagraphStyleUnits(quint64(units));

    text.beginEditing();
    qsizetype at = 0;
    while (at < text.length()) {
        // The style at the paragraph's first character decides; a paragraph without a style is
        // still looked up, with no value.
        const QVariant styleValue = text.attribute(platform::ParagraphStyleAttributeName, at);
        bool printOnly = false;
        const QString prefix
            = helper
                  .compilePrefixForParagraphStyle_forPrintOnly(styleValue.canConvert<platform::ParagraphStyle>()
                          ? std::optional(styleValue.value<platform::ParagraphStyle>())
                          : std::nullopt,
                      &printOnly)
                  .value_or(QString());
        // printOnly is filled in by the lookup above, so it can only be read after that call.
        if (!prefix.isEmpty() && (printed || !printOnly)) {
            // Read before the insertion, while this position still holds the paragraph's own first
            // character. The prefix thereby gets the same paragraph style and font.
            const platform::Attributes attributes = text.attributesAtIndex(at);
            text.replaceCharacters(Range(at, 0), platform::AttributedString(prefix, attributes));
        }
        // Measured after the insertion, so the end includes the prefix. A 12 character paragraph
        // at 0 with a 7 character prefix ends at 19; the old end, 12, would lie inside the same
        // paragraph, which would then be prefixed again.
        const platform::ParagraphBounds bounds = platform::paragraphBounds(text.string(), Range(at, 0));
        // The extra step of one guarantees progress should the bounds not move past the current
        // position.
        at = bounds.end > at ? bounds.end : at + 1;
    }
    text.endEditing();
}

// Both the marking pass and the column pass ask this, and it reads the live options and output
// type, so these must not change between the two passes.
bool PLMCompileScriptFormatting::shouldConvertPreserveFormattingToDualDialogue() const
{
    return (m_compileFileType == PLMCompileOutputType::Print || m_compileFileType == PLMCompileOutputType::PDF)
        && m_formatCompileOptions.value(PLMCompileFormatTreatPreserveFormattingAsDualDialogue).toBool();
}

// Has to run before the column pass, which looks only for the mark set here.
void PLMCompileScriptFormatting::preparePreserveFormattingForDualDialogueIfNecessaryForText(
    MutableAttributedString& text)
{
    if (!shouldConvertPreserveFormattingToDualDialogue())
        return;
    QList<Range> blocks;
    text.enumerateAttribute(
        JXPreserveFormattingAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            if (value.toBool())
                blocks.append(range);
        });
    text.beginEditing();
    // The block swaps one attribute for the other, so code looking for preserved formatting no
    // longer finds it. Only attributes change, no characters, so the collected ranges stay valid
    // in any order.
    for (const Range& range : std::as_const(blocks)) {
        text.removeAttribute(JXPreserveFormattingAttributeName, range);
        text.addAttribute(PLMDualDialogueBlock, true, range);
    }
    text.endEditing();
}

platform::AttributedString PLMCompileScriptFormatting::
    attributedStringByApplyingScriptwritingParagraphAttributeToAttributedString_overrideAttributes(
        const platform::AttributedString& text, const platform::Attributes& overrideAttributes)
{
    // The option matters for these two output types alone; others go on to the marking whatever
    // its value.
    if ((m_compileFileType == PLMCompileOutputType::EPub3 || m_compileFileType == PLMCompileOutputType::KindleKF8)
        && !m_formatCompileOptions.value(PLMCompileFormatEBookContainsScriptFormatting).toBool())
        return text;
    if (!m_mainDocument)
        return text;
    return attributedStringByMarkingScriptParagraphsForElements_inText_overrideAttributes(
        PLMProjectFormatsPort::of(m_mainDocument)->currentScriptSettings().elements, text, overrideAttributes);
}

platform::AttributedString
PLMCompileScriptFormatting::attributedStringByMarkingScriptParagraphsForElements_inText_overrideAttributes(
    const QList<QVariantMap>& elements, const platform::AttributedString& text,
    const platform::Attributes& overrideAttributes)
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    // Without a style ID among the override attributes this is empty; paragraphs are then marked
    // and keep the style IDs they have.
    const QString overrideStyleID = overrideAttributes.value(JXParagraphStyleIDAttributeName).toString();
    MutableAttributedString marked(text);
    // Runs are found in the unchanged original and applied to the copy. Both have the same
    // characters, so the ranges fit either.
    QList<Range> runs;
    text.enumerateAttribute(platform::ParagraphStyleAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range range, bool&) {
            if (!value.isValid())
                return;
            // The first character's attributes decide for the whole run; a tag outside the element
            // list means that it isn't script.
            const qint64 tag = helper.elementTagForAttributes(text.attributesAtIndex(range.location));
            if (tag >= 0 && tag < elements.size())
                runs.append(range);
        });
    marked.beginEditing();
    for (const Range& range : std::as_const(runs)) {
        marked.addAttribute(PLMCompileScriptwritingParagraphAttributeName, true, range);
        if (overrideStyleID.isEmpty())
            continue;
        // Only IDs equal to the override's are removed. If a run has the override's ID on its
        // first ten characters and another on the rest, the first ten lose theirs and the rest
        // keep it.
        QList<Range> overridden;
        marked.enumerateAttribute(JXParagraphStyleIDAttributeName, range, {}, [&](const QVariant& id, Range r, bool&) {
            if (id.toString() == overrideStyleID)
                overridden.append(r);
        });
        for (const Range& r : std::as_const(overridden))
            marked.removeAttribute(JXParagraphStyleIDAttributeName, r);
    }
    marked.endEditing();
    return marked;
}
