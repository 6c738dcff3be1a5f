#pragma once

// The notes of a compile: an item's notes as the output takes them, linked footnotes carried through the
// whole-text passes for print and PDF, notes made page footnotes or endnotes for printing, and the numbers
// the compile gave the notes stored back in the project's footnotes for the inspector.

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileCurrentSettings.h"
#include "app/compile/PLMCompileItemList.h"

#include "platform/text/MutableAttributedString.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class JXComment;
class PLMCompilePlaceholders;
class PLMCompileTextOptions;

class PLM_EXPORT PLMCompileFootnotes {
public:
    // What the note passes ask of the compile: its format rules, text passes and items.
    struct Hooks {
        std::function<bool()> currentFormatUsesRTFBase;
        std::function<bool()> supportsEndnotesGroupedByChapter;
        std::function<bool(quint64 type, const QVariantMap& options)> isStandardPrintOrPDFFormat_formatCompileOptions;
        std::function<bool(quint64 type, const QVariantMap& options)>
            compileFileTypeSupportsFullRTFOptions_formatCompileOptions;
        std::function<qint64(quint64 type, const QVariantMap& options)>
            commentConversionTypeForCompileFileType_formatCompileOptions;
        std::function<std::optional<QString>()> overrideFontFamilyName;
        std::function<PLMBinderTree*()> binderController;
        std::function<PLMBinderDocumentList()> allFrontMatterBinderDocuments;
    };
    // document: the project the engine compiles (none for an engine without one). The text options and
    // placeholders go over a footnote's text; they outlive this object.
    PLMCompileFootnotes(PLMCompileCurrentSettings settings, PLMProjectPort* const& document,
        const PLMCompileTextOptions& textOptions, PLMCompilePlaceholders& placeholders, Hooks hooks)
        : m_settings(settings)
        , m_mainDocument(document)
        , m_textOptions(textOptions)
        , m_placeholders(placeholders)
        , m_hooks(std::move(hooks))
    {
    }

    // Linked footnotes of the text get copies whose texts ride at the end of the text through the whole-text
    // passes; answers footnote ID to copy.
    QHash<QString, std::shared_ptr<JXComment>> prepareFootnotesForPrintingByTemporarilyInsertingAtEndOfText(
        platform::MutableAttributedString& text) const;
    void updateFootnotesForPrintingWithTemporaryEndnotesInText_commentsMap(
        platform::MutableAttributedString& text, const QHash<QString, std::shared_ptr<JXComment>>& map) const;
    void convertFootnotesFontIfNecessaryForPrintingFromText(platform::MutableAttributedString& text) const;
    // Print and PDF: footnotes kept as footnotes become page footnotes (numbered markers carrying their
    // texts), the others endnotes where the format places them; annotations become text.
    void convertNotesForPrintingInText(platform::MutableAttributedString& text) const;
    // The notes of an item's main text as the output takes them: tagged footnotes resolved, annotations removed
    // or made footnotes, linked footnotes and comments made inline (linked footnotes stay linked in print).
    void prepareNotesOfMainTextForOutput(platform::MutableAttributedString& text) const;
    static bool mainTextCarriesNotes(const platform::AttributedString& text);
    // The numbers the compile gave the notes, stored in the project's linked footnotes and comments for the
    // inspector.
    void updateFootnoteAndCommentNumberingForBinderDocumentsWithCompiledText(
        const PLMBinderDocumentList& included) const;

private:
    PLMCompileCurrentSettings m_settings;
    PLMProjectPort* const& m_mainDocument;
    const PLMCompileTextOptions& m_textOptions;
    PLMCompilePlaceholders& m_placeholders;
    Hooks m_hooks;
};
