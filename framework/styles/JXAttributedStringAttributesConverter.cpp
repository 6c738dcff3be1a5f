/*
 * Rewrites the attributes of styled text, run by run, towards one target set while keeping
 * whatever the options protect. Each public conversion notes the text's most common alignment
 * where needed, then has convertRange replace every run's attributes with what convertAttributes
 * returns; the characters themselves are not touched. That alignment is shared state which
 * convertAttributes reads, so it must be set before a range is converted. Comments and footnotes
 * anchored in the text go through the same path after the body.
 */
#include "JXAttributedStringAttributesConverter.h"

#include "JXStyleFontRules.h"

#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using platform::TextAlignment;

namespace attributesconverter {

// A missing key yields an invalid value, which reads as false, so options are off unless given.
bool optionSet(const QVariantMap& options, const QString& key)
{
    return options.value(key).toBool();
}

// The target font for a run in font F: the target at F's size with F's bold and italic, italics inverted
// under an italic target, bold under a bold target.
QFont convertedFont(const QFont& own, const QFont& target, bool invertsItalics)
{
    using namespace platform::FontManager;
    const platform::FontTraitMask ownTraits = traits(own);
    const platform::FontTraitMask targetTraits = traits(target);
    bool bold = ownTraits & platform::BoldFontMask;
    bool italic = ownTraits & platform::ItalicFontMask;
    // Under an italic target, emphasis is shown by the opposite slant: a plain run becomes italic
    // and an italic run plain. Without the inversion the run's own slant is kept, so a plain run
    // stays plain even if the target is italic.
    if (invertsItalics && (targetTraits & platform::ItalicFontMask))
        italic = !italic;
    // Bold is only ever added here: a bold run stays bold under a regular target, and a regular
    // run becomes bold under a bold one.
    if (targetTraits & platform::BoldFontMask)
        bold = true;
    // The size is the run's own at this point; convertAttributes changes it to the target's
    // afterwards unless sizes are preserved.
    QFont font = convertFontToSize(target, own.pointSizeF());
    // From the target's own face, so that a family without the asked face keeps the target's.
    font = convertFontToNotHaveTrait(font, platform::BoldFontMask | platform::ItalicFontMask);
    if (bold)
        font = convertFontToHaveTrait(font, platform::BoldFontMask);
    if (italic)
        font = convertFontToHaveTrait(font, platform::ItalicFontMask);
    return font;
}

} // namespace attributesconverter

using namespace attributesconverter;

JXAttributedStringAttributesConverter::JXAttributedStringAttributesConverter(
    const platform::AttributedString& attributedString, const Attributes& conversionAttributes)
    : m_attributedString(attributedString)
    , m_conversionAttributes(conversionAttributes)
{
}

// Natural is stored as Left because convertAttributes maps a run's alignment the same way before
// comparing the two.
void JXAttributedStringAttributesConverter::setMostCommonAlignment(TextAlignment alignment)
{
    m_mostCommonAlignment = alignment == TextAlignment::Natural ? TextAlignment::Left : alignment;
}

// Unless both options are on, nothing is counted and the value from setMostCommonAlignment stands;
// with both on, it is overwritten for each text.
void JXAttributedStringAttributesConverter::noteMostCommonAlignment(const platform::AttributedString& text)
{
    if (preservesAlignment && preservesUncommonAlignmentsOnly)
        setMostCommonAlignment(TextAlignment(JXAttributedStringAttributeUtilities::mostCommonTextAlignment(text)));
}

// Works on a copy, so the text given to the constructor is left as it was. None without a text;
// with no conversion attributes the copy comes back unconverted.
std::optional<platform::AttributedString> JXAttributedStringAttributesConverter::convertedAttributedString()
{
    if (!m_attributedString)
        return std::nullopt;
    platform::MutableAttributedString copy(*m_attributedString);
    convertTextStorage(copy);
    return platform::AttributedString(copy);
}

std::optional<platform::AttributedString>
JXAttributedStringAttributesConverter::convertedAttributedStringConvertingOnlyTextWithAttribute(
    const QString& attributeName)
{
    if (!m_attributedString)
        return std::nullopt;
    platform::MutableAttributedString copy(*m_attributedString);
    convertTextStorage_convertingOnlyTextWithAttribute(copy, attributeName);
    return platform::AttributedString(copy);
}

void JXAttributedStringAttributesConverter::convertTextStorage(platform::MutableAttributedString& textStorage)
{
    if (m_conversionAttributes.isEmpty())
        return;
    // Must come before convertRange: counted afterwards, the alignments would be those already
    // converted.
    noteMostCommonAlignment(textStorage);
    textStorage.beginEditing();
    convertRange(textStorage, Range(0, textStorage.length()));
    // Comments come after the body because converting them may replace the noted alignment with
    // that of their own text.
    convertCommentsIfNecessaryForText(textStorage);
    textStorage.endEditing();
}

// An empty name means the whole text. Otherwise only runs carrying the attribute change, whatever
// its value, and the texts of anchored comments are left alone. The common alignment is still
// counted over the whole text, not just over those runs.
void JXAttributedStringAttributesConverter::convertTextStorage_convertingOnlyTextWithAttribute(
    platform::MutableAttributedString& textStorage, const QString& attributeName)
{
    if (attributeName.isEmpty()) {
        convertTextStorage(textStorage);
        return;
    }
    if (m_conversionAttributes.isEmpty())
        return;
    noteMostCommonAlignment(textStorage);
    QList<Range> runs;
    textStorage.enumerateAttribute(
        attributeName, Range(0, textStorage.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // Stretches without the attribute are reported with an invalid value and skipped. If
            // characters 5 to 8 of 20 carry it, only that range is converted.
            if (value.isValid())
                runs.append(run);
        });
    textStorage.beginEditing();
    for (const Range& run : runs)
        convertRange(textStorage, run);
    textStorage.endEditing();
}

void JXAttributedStringAttributesConverter::convertRange(platform::MutableAttributedString& text, Range range) const
{
    // The runs are collected first, so that the attributes are not changed while they are being
    // enumerated.
    QList<std::pair<Range, Attributes>> runs;
    text.enumerateAttributes(range, {}, [&](const Attributes& attributes, Range run, bool&) {
        runs.append({run, attributes});
    });
    // This replaces the run's whole set, so convertAttributes has to return the untouched
    // attributes too; one it left out would be lost.
    for (const auto& [run, attributes] : runs)
        text.setAttributes(convertAttributes(attributes), run);
}

void JXAttributedStringAttributesConverter::convertCommentsIfNecessaryForText(platform::MutableAttributedString& text)
{
    if (!convertLinkedFootnotes && !convertLinkedComments)
        return;
    // Anchors are gathered before any is replaced, since the loop below writes the very attribute
    // being enumerated.
    QList<std::pair<Range, JXCommentRef>> anchors;
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (JXCommentRef comment = platform::identityObject<JXComment>(value))
                anchors.append({run, comment});
        });
    text.beginEditing();
    for (const auto& [run, comment] : anchors) {
        // Footnotes and ordinary comments have separate switches; the early return above only
        // covers both being off.
        if (comment->isFootnote() ? !convertLinkedFootnotes : !convertLinkedComments)
            continue;
        // A copy is converted because the anchor refers to a shared object: changing it in place
        // would also alter the comment in the source text. The ID is carried over so that the new
        // object still counts as the same comment.
        JXCommentRef converted = comment->copy();
        converted->setUniqueID(comment->uniqueID());
        platform::MutableAttributedString commentText(comment->text());
        // Each comment is measured by its own most common alignment, not the body's. Calling
        // convertRange directly also means that anchors inside a comment's text are not followed.
        noteMostCommonAlignment(commentText);
        convertRange(commentText, Range(0, commentText.length()));
        converted->setText(commentText);
        text.addAttribute(JXCommentAttributeName, platform::identityValue(converted), run);
    }
    text.endEditing();
}

// Returns the complete new set for one run. The early returns leave the run entirely as it is;
// after them, single features are kept or replaced according to the options.
Attributes JXAttributedStringAttributesConverter::convertAttributes(const Attributes& attributes) const
{
    const Attributes& target = m_conversionAttributes;
    if (m_preservesStyles) {
        // The paragraph style's ID takes precedence; the character style's counts only when there
        // is none. Without a list of IDs any styled run is preserved, whereas an empty list
        // preserves none.
        QString styleID = attributes.value(JXParagraphStyleIDAttributeName).toString();
        if (styleID.isEmpty())
            styleID = attributes.value(JXCharacterStyleIDAttributeName).toString();
        if (!styleID.isEmpty() && (!m_styleIDsToPreserve || m_styleIDsToPreserve->contains(styleID)))
            return attributes;
    }
    // One listed attribute protects the whole run, not just that attribute.
    for (const QString& name : m_preservedTextAttributeNames) {
        if (attributes.contains(name))
            return attributes;
    }
    // A mark without options freezes the run. With options, it protects only the features they
    // name and the rest is converted.
    const bool marked = attributes.contains(JXPreserveFormattingAttributeName);
    if (marked && m_preserveFormattingOptions.isEmpty())
        return attributes;

    const QVariantMap& options = m_preserveFormattingOptions;
    const bool markKeepsAlignment = marked && optionSet(options, JXPreserveFormattingPreservesAlignment);
    const bool keepAlignment = preservesAlignment || markKeepsAlignment;
    // A mark that keeps alignment is stronger than the uncommon-only rule: the run's alignment
    // then stays even if it is the most common one.
    const bool uncommonOnly = preservesUncommonAlignmentsOnly && !markKeepsAlignment;
    const bool keepIndents
        = preservesIndents || (marked && optionSet(options, JXPreserveFormattingPreservesTabsAndIndents));
    const bool keepLineSpacing
        = preservesLineSpacing || (marked && optionSet(options, JXPreserveFormattingPreservesLineSpacing));
    const bool keepSizeByMark = marked && optionSet(options, JXPreserveFormattingPreservesFontSize);
    const bool attachmentRun
        = preservesAttachmentParagraphStyles && attributes.contains(platform::AttachmentAttributeName);

    // Stays empty for font-only conversion, for protected attachments and when the target has no
    // paragraph style; the loop below then leaves the run's own paragraph style alone.
    std::optional<ParagraphStyle> newParagraph;
    const QVariant targetParagraph = target.value(platform::ParagraphStyleAttributeName);
    if (!convertsFontOnly && !attachmentRun && targetParagraph.isValid()) {
        const QVariant ownValue = attributes.value(platform::ParagraphStyleAttributeName);
        const ParagraphStyle own = ownValue.isValid() ? ownValue.value<ParagraphStyle>() : ParagraphStyle();
        // Starts from the target's style and copies back what the run keeps. Text blocks and lists
        // are always kept, as they are the structure of tables and lists rather than their look.
        ParagraphStyle style = targetParagraph.value<ParagraphStyle>();
        style.setTextBlocks(own.textBlocks());
        style.setTextLists(own.textLists());
        if (own.baseWritingDirection() != platform::WritingDirection::Natural)
            style.setBaseWritingDirection(own.baseWritingDirection());
        if (keepAlignment) {
            const TextAlignment alignment
                = own.alignment() == TextAlignment::Natural ? TextAlignment::Left : own.alignment();
            // The platform's writing direction for no language is left to right, so right alignment is
            // never the ordinary one.
            const bool ordinary = uncommonOnly && alignment != TextAlignment::Center
                && alignment == m_mostCommonAlignment && alignment != TextAlignment::Right;
            // With Justified as the most common alignment, a justified run takes the target's
            // alignment and a left-aligned one keeps its own. Centered text is always kept, its
            // first line brought level with the others so that a target's first-line indent does
            // not push it off center.
            if (!ordinary) {
                style.setAlignment(own.alignment());
                if (alignment == TextAlignment::Center)
                    style.setFirstLineHeadIndent(style.headIndent());
            }
        }
        // Runs in lists or tables keep their indents and tabs even without the option, since their
        // layout depends on them. Coming after the alignment step, this also overrides the
        // first-line indent set for centered text.
        if (keepIndents || !own.textLists().isEmpty() || !own.textBlocks().isEmpty()) {
            style.setFirstLineHeadIndent(own.firstLineHeadIndent());
            style.setHeadIndent(own.headIndent());
            style.setTailIndent(own.tailIndent());
            style.setTabStops(own.tabStops());
            style.setDefaultTabInterval(own.defaultTabInterval());
        }
        if (keepLineSpacing) {
            style.setLineHeightMultiple(own.lineHeightMultiple());
            style.setMaximumLineHeight(own.maximumLineHeight());
            style.setMinimumLineHeight(own.minimumLineHeight());
            style.setLineSpacing(own.lineSpacing());
            style.setParagraphSpacing(own.paragraphSpacing());
            style.setParagraphSpacingBefore(own.paragraphSpacingBefore());
        }
        if (preservesHTMLHeaderLevels)
            style.setHeaderLevel(own.headerLevel());
        newParagraph = style;
    }

    // Starting from the run's own attributes keeps everything the target does not mention, such as
    // links or comment anchors.
    Attributes result = attributes;
    for (const auto& [name, value] : target) {
        if (name == platform::FontAttributeName) {
            const std::optional<QFont> own = JXStyleFontRules::fontIn(attributes);
            if (!own) {
                // Without a font of its own the run has no traits or size to carry over, so the
                // target font is taken as it is.
                result.insert(name, value);
                continue;
            }
            // A fixed-pitch run goes to the monospace font when one is set. The swap comes before
            // the cache key is built, so the key names the font really used.
            QFont targetFont = value.value<QFont>();
            if (m_monospaceFont && platform::FontManager::isFixedPitch(*own))
                targetFont = *m_monospaceFont;
            // Runs repeat a few fonts: each conversion asks the font database once.
            const QString key = own->key() + u'|' + targetFont.key() + (invertsItalics ? u'1' : u'0');
            auto cached = m_convertedFonts.constFind(key);
            if (cached == m_convertedFonts.constEnd())
                cached = m_convertedFonts.insert(key, convertedFont(*own, targetFont, invertsItalics));
            QFont font = *cached;
            // When sizes are kept, the run stays at the size convertedFont gave it and its
            // superscript is left as it is. Otherwise, a bold 14-point run under a regular
            // 12-point target ends up bold at 12.
            if (!keepSizeByMark && !preservesFontSize) {
                const double size = targetFont.pointSizeF();
                const qint64 superscript = attributes.value(platform::SuperscriptAttributeName).toLongLong();
                if (superscript != 0) {
                    font = platform::FontManager::convertFontToSize(font, JXStyleFontRules::superscriptSize(size));
                    if (convertSuperscriptToBaselineOffsets) {
                        // Only the sign of the level counts, so levels 1 and 2 get the same offset
                        // and -1 the opposite direction. The superscript attribute is removed so
                        // that the shift is not applied twice, and the direction is recorded in
                        // its place.
                        const qint64 direction = superscript > 0 ? 1 : -1;
                        result.insert(platform::BaselineOffsetAttributeName,
                            JXStyleFontRules::baselineOffsetForSuperscript(targetFont, direction));
                        result.remove(platform::SuperscriptAttributeName);
                        result.insert(JXBaselineConvertedFromSuperscriptAttributeName, direction);
                    }
                } else {
                    font = platform::FontManager::convertFontToSize(font, size);
                }
            }
            result.insert(name, font);
        } else if (name == platform::ParagraphStyleAttributeName) {
            if (newParagraph)
                result.insert(name, QVariant::fromValue(*newParagraph));
        } else if (!convertsFontOnly) {
            // Style IDs are skipped even when the run has none, so this option also keeps the
            // target's IDs from being added.
            if (avoidsOverwritingStyles
                && (name == JXParagraphStyleIDAttributeName || name == JXCharacterStyleIDAttributeName))
                continue;
            result.insert(name, value);
        }
    }
    return result;
}
