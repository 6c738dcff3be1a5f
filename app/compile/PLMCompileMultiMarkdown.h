#pragma once

// The MultiMarkdown and Pandoc output of a compile: rich text made MultiMarkdown syntax as the project asks,
// the format's styles made block and span marks, the conversion of the compiled text (notes, annotations and
// pictures), the metadata block (MultiMarkdown's or Pandoc's) and the LaTeX support files.

#include "app/PlumenerExport.h"
#include "app/compile/PLMCompileCurrentSettings.h"
#include "app/compile/PLMCompileItemList.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class PLMCompilePlaceholders;
class PLMCompileSeparators;

class PLM_EXPORT PLMCompileMultiMarkdown {
public:
    // What the output asks of the compile it converts.
    struct Hooks {
        // The items the compile holds.
        std::function<PLMBinderDocumentList()> binderDocumentsToCompile;
        // The item's title names a MultiMarkdown metadata document.
        std::function<bool(const PLMBinderDocumentPointer&)> titleOfBinderDocumentMatchesMultiMarkdownMetaData;
    };
    // document: the project the engine compiles (none for an engine without one); compileToProjectStyles:
    // the compile style IDs that stand for overridden project styles (the engine's styles state).
    PLMCompileMultiMarkdown(PLMCompileCurrentSettings settings, PLMProjectPort* const& document,
        const QHash<QString, QString>& compileToProjectStyles, PLMCompilePlaceholders& placeholders,
        const PLMCompileSeparators& separators, Hooks hooks)
        : m_settings(settings)
        , m_mainDocument(document)
        , m_compileToProjectStylesIDMap(compileToProjectStyles)
        , m_placeholders(placeholders)
        , m_separators(separators)
        , m_hooks(std::move(hooks))
    {
    }

    // The Pandoc syntax rule: Pandoc types always, the MultiMarkdown type with the format's Pandoc option.
    static bool isPandocFormat_formatCompileOptions(quint64 type, const QVariantMap& formatOptions);
    static bool mmdFormatSupportsHTMLStyledAnnotations(quint64 type)
    {
        return type == PLMCompileOutputType::MultiMarkdown || type == PLMCompileOutputType::MultiMarkdownHTML
            || type == PLMCompileOutputType::PandocEPub;
    }

    // --- The conversion (PLMCompileMultiMarkdown.cpp) ----------------------------------------------------------

    // The compiled text given as MultiMarkdown with the images to write beside it.
    QString multiMarkdownStringFromCompiledText_images(
        const platform::AttributedString& compiled, QVariantList* images) const;
    // The whole output text: the metadata block (the Pandoc title block for Pandoc ePub) before the converted text.
    QString multiMarkdownDocumentStringFromCompiledText_images(
        const platform::AttributedString& compiled, QVariantList* images) const;
    // A single document's export: MultiMarkdown output, no Pandoc syntax, "----" page breaks, markers "\\[" and "\\]".
    static QString
    multiMarkdownStringFromAttributedString_mainDocument_removeFootnotes_removeCommentsAndAnnotations_images(
        const platform::AttributedString& text, PLMProjectPort* document, bool removeFootnotes,
        bool removeCommentsAndAnnotations, QVariantList* images);
    struct MultiMarkdownConversion {
        quint64 fileType = 30;
        bool isPandoc = false;
        QString pageBreakSeparator = QStringLiteral("\n\n----\n\n");
        bool removeFootnotes = false;
        bool removeCommentsAndAnnotations = false;
        bool annotationsToHTML = false;
        QString annotationOpeningMarker;
        QString annotationClosingMarker;
        std::optional<QString> commentFormatString;
    };
    // The conversion itself; the text handed in is not changed. Images are looked at only when asked for.
    static QString _multiMarkdownStringFromAttributedString(const platform::AttributedString& text,
        PLMProjectPort* document, const MultiMarkdownConversion& conversion, QVariantList* images);
    static void replaceLinkedCommentsWithFormatString_inText(
        const QString& format, platform::MutableAttributedString& text);
    static QString mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(
        QVariantMap& info, const QString& imageName, const QString& sizeString, bool forceUnique);
    static qsizetype addAnnotationTagsToMultiMarkdownText_range_color_isComment(
        platform::MutableAttributedString& text, platform::Range range, const QColor& color, bool isComment);

    // --- Rich text to MultiMarkdown syntax (PLMCompileMultiMarkdownRichText.cpp) --------------------------------

    // Rich text to MultiMarkdown syntax before the conversion, as the project's options ask.
    void convertRichTextToMultiMarkdownIfNecessaryInText(platform::MutableAttributedString& text) const;
    void convertPlumenerLinksToInternalMMDLinksInText(platform::MutableAttributedString& text) const;
    // Marks what the author wrote as markup (preserved formatting when the project treats it so) as raw markup.
    void applyRawMarkupAttributesForRichTextToMultiMarkdownConversionToText(
        platform::MutableAttributedString& text) const;

    // --- Styles as block and span marks (PLMCompileMultiMarkdownStyles.cpp) ------------------------------------

    // The format's block quote, code block, caption and code span styles become MultiMarkdown block and span
    // marks, for MultiMarkdown output and HTML5 e-books. A caption counts only beside an image or table
    // paragraph.
    void replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(platform::MutableAttributedString& text) const;
    static bool hasImageOrTableAboveParagraphInText_paragraphRange(
        const platform::AttributedString& text, platform::Range range);
    static bool hasImageOrTableBelowParagraphInText_paragraphRange(
        const platform::AttributedString& text, platform::Range range);

    // --- The metadata block and LaTeX support files (PLMCompileMultiMarkdownMetaData.cpp) ----------------------

    QVariantList allMultimarkdownMetaData() const;
    QVariantList allMultimarkdownMetaDataWithProjectMetaDataRange(platform::Range* projectRange) const;
    QString multiMarkdownMetaDataString() const;
    platform::MutableAttributedString multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(
        int* count) const;
    static QColor mmdCompileFormatMetaDataPreviewColor();
    static QColor mmdProjectMetaDataPreviewColor();
    static QColor mmdDocumentMetaDataPreviewColor();
    QString pandocMetaDataString() const;
    static QString mmdExportLanguageString();
    bool shouldGenerateLaTeXBoilerplates() const;
    static std::optional<QString> latexHeaderFilenameForDocumentClass(qint64 documentClass);
    static std::optional<QString> latexBeginDocumentFilenameForDocumentClass(qint64 documentClass);
    static std::optional<QString> latexFooterFilenameForDocumentClass(qint64 documentClass);
    static QSet<QString> latexTexFilesIncludedAsInputInFile(const QString& path);
    static QSet<QString> latexTexFilesIncludedAsInputInTexString_texFolder(const QString& tex, const QString& folder);
    static QSet<QString> latexInputTextFilesFromFiles(const QStringList& paths);

private:
    PLMCompileCurrentSettings m_settings;
    PLMProjectPort* const& m_mainDocument;
    const QHash<QString, QString>& m_compileToProjectStylesIDMap;
    // The placeholders fill in metadata and comment texts; the separators give the page break text.
    PLMCompilePlaceholders& m_placeholders;
    const PLMCompileSeparators& m_separators;
    Hooks m_hooks;
};
