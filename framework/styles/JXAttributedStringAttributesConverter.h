#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/Attributes.h"
#include "platform/text/TextAlignment.h"

#include <QFont>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace platform {
class MutableAttributedString;
}

// What runs marked with JXPreserveFormattingAttributeName keep besides what the converter keeps anyway
// (boolean values). A marked run is left wholly alone when there are no options.
inline const QString JXPreserveFormattingPreservesAlignment = QStringLiteral("JXPreserveFormattingPreservesAlignment");
inline const QString JXPreserveFormattingPreservesTabsAndIndents
    = QStringLiteral("JXPreserveFormattingPreservesTabsAndIndents");
inline const QString JXPreserveFormattingPreservesLineSpacing
    = QStringLiteral("JXPreserveFormattingPreservesLineSpacing");
inline const QString JXPreserveFormattingPreservesFontSize = QStringLiteral("JXPreserveFormattingPreservesFontSize");

// Re-formats rich text to target attributes (a font, a paragraph style and any others) while keeping, as
// its flags say, parts of the text's own formatting. It converts a copy of a text, a text in place, or only
// the runs carrying an attribute, and optionally the texts of the linked comments and footnotes the text
// carries. Every run is replaced by convertAttributes of its attributes; nothing goes to an undo manager.
// Main thread.
class JX_EXPORT JXAttributedStringAttributesConverter {
public:
    JXAttributedStringAttributesConverter() = default;
    JXAttributedStringAttributesConverter(
        const platform::AttributedString& attributedString, const platform::Attributes& conversionAttributes);

    // Only the font is converted; paragraph styles and other attributes stay.
    bool convertsFontOnly = false;
    bool preservesFontSize = false;
    // With an italic target font, italic runs become upright and upright runs italic.
    bool invertsItalics = true;
    // First-line, head and tail indents, tab stops and the default tab interval.
    bool preservesIndents = false;
    bool preservesAlignment = false;
    // With alignment kept: only alignments other than the text's most common one stay.
    bool preservesUncommonAlignmentsOnly = false;
    // Line height multiple, maximum and minimum line height, line and paragraph spacing.
    bool preservesLineSpacing = false;
    // Runs holding an attachment keep their paragraph style.
    bool preservesAttachmentParagraphStyles = false;
    bool preservesHTMLHeaderLevels = false;
    // The target's paragraph and character style IDs are not written over the run's.
    bool avoidsOverwritingStyles = false;
    bool convertLinkedComments = false;
    bool convertLinkedFootnotes = false;
    // Superscript and subscript become baseline offsets (marked JXBaselineConvertedFromSuperscript...).
    bool convertSuperscriptToBaselineOffsets = false;

    const std::optional<platform::AttributedString>& attributedString() const { return m_attributedString; }
    void setAttributedString(const std::optional<platform::AttributedString>& text) { m_attributedString = text; }
    // The target formatting; none (or empty) converts nothing.
    const platform::Attributes& conversionAttributes() const { return m_conversionAttributes; }
    void setConversionAttributes(const platform::Attributes& attributes) { m_conversionAttributes = attributes; }
    const QVariantMap& preserveFormattingOptions() const { return m_preserveFormattingOptions; }
    void setPreserveFormattingOptions(const QVariantMap& options) { m_preserveFormattingOptions = options; }
    // Runs with a paragraph or character style ID stay untouched: all of them, or only those of the IDs.
    bool preservesStyles() const { return m_preservesStyles; }
    const std::optional<QStringList>& styleIDsToPreserve() const { return m_styleIDsToPreserve; }
    void setPreservesStyles_onlyPreserveStylesWithIDs(bool preserves, const std::optional<QStringList>& styleIDs)
    {
        m_preservesStyles = preserves;
        m_styleIDsToPreserve = styleIDs;
    }
    // Runs carrying any of these attributes stay untouched.
    const QStringList& preservedTextAttributeNames() const { return m_preservedTextAttributeNames; }
    void setPreservedTextAttributeNames(const QStringList& names) { m_preservedTextAttributeNames = names; }
    // The target font of runs set in a fixed-pitch font.
    const std::optional<QFont>& monospaceFont() const { return m_monospaceFont; }
    void setMonospaceFont(const std::optional<QFont>& font) { m_monospaceFont = font; }
    // The text's most common alignment, filled by conversions that keep uncommon alignments only; natural
    // is stored as left.
    platform::TextAlignment mostCommonAlignment() const { return m_mostCommonAlignment; }
    void setMostCommonAlignment(platform::TextAlignment alignment);

    // The converted copy of the source; none without a source.
    std::optional<platform::AttributedString> convertedAttributedString();
    // The copy in which only runs carrying the attribute are converted (no name: all); comments stay.
    std::optional<platform::AttributedString> convertedAttributedStringConvertingOnlyTextWithAttribute(
        const QString& attributeName);
    // Converts the text (a text storage) in place, in one editing batch.
    void convertTextStorage(platform::MutableAttributedString& textStorage);
    void convertTextStorage_convertingOnlyTextWithAttribute(
        platform::MutableAttributedString& textStorage, const QString& attributeName);
    // Converts the texts of the linked comments and footnotes in the text as the flags ask; each becomes a
    // copy with the comment's own unique ID.
    void convertCommentsIfNecessaryForText(platform::MutableAttributedString& text);
    // The per-run rule.
    platform::Attributes convertAttributes(const platform::Attributes& attributes) const;

private:
    void convertRange(platform::MutableAttributedString& text, platform::Range range) const;
    void convertOnlyTextWithAttribute(platform::MutableAttributedString& text, const QString& attributeName);
    void noteMostCommonAlignment(const platform::AttributedString& text);

    std::optional<platform::AttributedString> m_attributedString;
    platform::Attributes m_conversionAttributes;
    QVariantMap m_preserveFormattingOptions;
    bool m_preservesStyles = false;
    std::optional<QStringList> m_styleIDsToPreserve;
    QStringList m_preservedTextAttributeNames;
    std::optional<QFont> m_monospaceFont;
    platform::TextAlignment m_mostCommonAlignment = platform::TextAlignment::Left;
    // Converted fonts by run font, target font and the italics flag.
    mutable QHash<QString, QFont> m_convertedFonts;
};
