#pragma once

#include "app/PlumenerExport.h"

#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class JXStylesManager;
class PLMCompileStyles;
class PLMProjectPort;

// The passes a compile makes over script paragraphs (the paragraph styles of the project's script elements):
// printed numbering, element styles for RTF-based output, compile prefixes, and preserve-formatting blocks laid
// out as dual dialogue. It reads the compile's format options, output type and project as they stand at each
// call; what else it needs of the compile it asks through its hooks.
class PLM_EXPORT PLMCompileScriptFormatting {
public:
    struct Hooks {
        // The format's page in points: "PaperSize", "LeftMargin", "RightMargin" ...
        std::function<QVariantMap()> pageSettingsInPoints;
        // The font family the format puts every text in, if any.
        std::function<std::optional<QString>()> overrideFontFamilyName;
        // Whether the current format is written through the RTF writer.
        std::function<bool()> currentFormatUsesRTFBase;
    };

    // compileStyles: the compile's styles, whose list the element styles join (none for the passes on their
    // own, which then never build element styles); they outlive this object.
    PLMCompileScriptFormatting(const QVariantMap& formatCompileOptions, const quint64& compileFileType,
        PLMProjectPort* const& document, Hooks hooks, PLMCompileStyles* compileStyles = nullptr);

    // RTF-based output with the format's option: the project's script elements become paragraph styles of the
    // paragraphs in them.
    void applyScriptwritingStylesIfNecessaryToText(platform::MutableAttributedString& text);
    // The element styles for the elements (paragraph style units as the script settings give them) put on the
    // paragraphs in an element and before the styles manager's styles; false when no paragraph is in one.
    bool applyScriptElementStyles_units_toText(
        const QList<QVariantMap>& elements, qint64 units, platform::MutableAttributedString& text);

    // Each paragraph of an element with a compile prefix starts with it (print-only prefixes for print and PDF
    // only), in the attributes of the text after it.
    void insertScriptwritingPrintPrefixesIfNecessaryInText(platform::MutableAttributedString& text);
    void insertScriptwritingPrefixesForElements_units_inText(
        const QList<QVariantMap>& elements, qint64 units, platform::MutableAttributedString& text);
    // Script paragraphs (paragraph styles of the project's elements) marked, on a copy, losing the section
    // layout's override paragraph style; HTML5 e-books without script formatting keep the text as it is.
    platform::AttributedString
    attributedStringByApplyingScriptwritingParagraphAttributeToAttributedString_overrideAttributes(
        const platform::AttributedString& text, const platform::Attributes& overrideAttributes);
    static platform::AttributedString attributedStringByMarkingScriptParagraphsForElements_inText_overrideAttributes(
        const QList<QVariantMap>& elements, const platform::AttributedString& text,
        const platform::Attributes& overrideAttributes);
    // Print and PDF with the format's option: preserve-formatting blocks become dual dialogue blocks.
    bool shouldConvertPreserveFormattingToDualDialogue() const;
    void preparePreserveFormattingForDualDialogueIfNecessaryForText(platform::MutableAttributedString& text);

    // Paragraphs of elements with a numbering type get one number per run of equal paragraph style: at the left
    // (1), at the right margin (2) or both (3).
    void insertScriptwritingParagraphNumberingInText(platform::MutableAttributedString& text);
    void insertScriptwritingParagraphNumberingForElements_units_inText(
        const QList<QVariantMap>& elements, qint64 units, platform::MutableAttributedString& text);

    // Dual dialogue blocks become two-column tables, one speaker a cell; a block with one speaker stays as it is.
    void splitPreserveFormattingBlocksIntoDualDialogueColumnsIfNecessaryForText(
        platform::MutableAttributedString& text);
    void splitDualDialogueBlocksForElements_inText(
        const QList<QVariantMap>& elements, platform::MutableAttributedString& text);
    std::optional<platform::AttributedString> tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(
        const platform::AttributedString& block, double leftIndent, const QList<QVariantMap>& elements) const;
    QList<platform::MutableAttributedString> textBlocksForPFColumnsFromAttributedString(
        const platform::AttributedString& block, const QList<QVariantMap>& elements) const;
    static double smallestScriptIndentInAttributedString(
        const platform::AttributedString& text, const QList<QVariantMap>& elements);
    static void adjustMarginsForPFColumnBlockText(platform::MutableAttributedString& speaker);
    // The name of the element that starts a speaker (the format's, else "Character").
    QString screenplayCharacterElementName() const;

private:
    QVariantMap pageSettingsInPoints() const { return m_hooks.pageSettingsInPoints(); }
    std::optional<QString> overrideFontFamilyName() const { return m_hooks.overrideFontFamilyName(); }
    JXStylesManager& stylesManager();
    bool currentFormatUsesRTFBase() const { return m_hooks.currentFormatUsesRTFBase(); }

    const QVariantMap& m_formatCompileOptions;
    const quint64& m_compileFileType;
    PLMProjectPort* const& m_mainDocument;
    PLMCompileStyles* m_compileStyles;
    Hooks m_hooks;
};
