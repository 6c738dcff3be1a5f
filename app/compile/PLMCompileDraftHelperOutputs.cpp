// What the compile engine's writers take: headers and footers, writer attributes, the combined HTML file,
// DOCX preparation, plain text, MultiMarkdown and Pandoc, script and screenplay texts.
#include "PLMCompileDraftHelper.h"

// --- Headers and footers ---------------------------------------------------------------------------------------------

platform::AttributedString PLMCompileDraftHelper::attributedFirstPageHeaderString()
{
    // The eight header and footer getters keep no copy here: each call asks m_headersAndFooters
    // again, so a caller that needs one text several times can hold on to the result.
    return m_headersAndFooters.attributedFirstPageHeaderString();
}

platform::AttributedString PLMCompileDraftHelper::attributedFirstPageFooterString()
{
    return m_headersAndFooters.attributedFirstPageFooterString();
}

platform::AttributedString PLMCompileDraftHelper::attributedAlternateHeaderString()
{
    return m_headersAndFooters.attributedAlternateHeaderString();
}

platform::AttributedString PLMCompileDraftHelper::attributedAlternateFooterString()
{
    return m_headersAndFooters.attributedAlternateFooterString();
}

platform::AttributedString PLMCompileDraftHelper::attributedNewPagesHeaderString()
{
    return m_headersAndFooters.attributedNewPagesHeaderString();
}

platform::AttributedString PLMCompileDraftHelper::attributedNewPagesFooterString()
{
    return m_headersAndFooters.attributedNewPagesFooterString();
}

platform::AttributedString PLMCompileDraftHelper::attributedBackMatterHeaderString()
{
    return m_headersAndFooters.attributedBackMatterHeaderString();
}

platform::AttributedString PLMCompileDraftHelper::attributedBackMatterFooterString()
{
    return m_headersAndFooters.attributedBackMatterFooterString();
}

QList<platform::TextTab> PLMCompileDraftHelper::tabStopsWithPageCenterTab() const
{
    // The tab stops come from the same object as the header and footer texts, so the two can be
    // used together without passing page measurements through this class.
    return m_headersAndFooters.tabStopsWithPageCenterTab();
}

QList<platform::TextTab> PLMCompileDraftHelper::tabStopsWithPageCenterAndPageRightTabs() const
{
    return m_headersAndFooters.tabStopsWithPageCenterAndPageRightTabs();
}

QString PLMCompileDraftHelper::headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(
    const QString& left, const QString& center, const QString& right, bool addExtraRTFTab,
    platform::TextAlignment* alignment, std::optional<QList<platform::TextTab>>* tabStops)
{
    // Besides the returned string, alignment and tabStops are handed on as output pointers without
    // a null check at this level. The optional inside tabStops lets "no tab stops set" differ from
    // an empty list.
    return m_headersAndFooters.headerOrFooterStringWithLeftText_centerText_rightText_addExtraRTFTab_alignment_tabStobs(
        left, center, right, addExtraRTFTab, alignment, tabStops);
}

platform::AttributedString PLMCompileDraftHelper::attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
    const QString& left, const QString& center, const QString& right, const QFont& font)
{
    return m_headersAndFooters.attributedHeaderOrFooterWithLeftText_centerText_rightText_font(
        left, center, right, font);
}

platform::AttributedString PLMCompileDraftHelper::attributedHeaderFooterStringByConvertingMarkupFromAttributedString(
    const platform::AttributedString& text)
{
    // Called on the class, so the conversion works from the given text and does not consult this
    // helper's m_headersAndFooters. The input is const, and the converted text is the return
    // value.
    return PLMCompileHeadersAndFooters::attributedHeaderFooterStringByConvertingMarkupFromAttributedString(text);
}

QString PLMCompileDraftHelper::headerFooterStringByReplacingTagsFromString(const QString& string)
{
    // This one does go through the member, unlike the markup conversion above. The string passed
    // in is not changed, so the replaced text has to be taken from the return value.
    return m_headersAndFooters.headerFooterStringByReplacingTagsFromString(string);
}

platform::AttributedString PLMCompileDraftHelper::attributedHeaderComponentPreviewFromString_pageNumber_alignment(
    const QString& string, qint64 pageNumber, platform::TextAlignment alignment)
{
    // The page number and alignment are the caller's choice and are passed on unaltered. The
    // footer preview takes the same arguments, so mixing the two up compiles without complaint.
    return m_headersAndFooters.attributedHeaderComponentPreviewFromString_pageNumber_alignment(
        string, pageNumber, alignment);
}

platform::AttributedString PLMCompileDraftHelper::attributedFooterComponentPreviewFromString_pageNumber_alignment(
    const QString& string, qint64 pageNumber, platform::TextAlignment alignment)
{
    return m_headersAndFooters.attributedFooterComponentPreviewFromString_pageNumber_alignment(
        string, pageNumber, alignment);
}

// --- Writer attributes -----------------------------------------------------------------------------------------------

std::optional<QVariantMap> PLMCompileDraftHelper::documentAttributesForCompileFileType_text(
    quint64 type, const platform::AttributedString& text)
{
    // The file type is the argument, not m_compileFileType, so a caller can ask about a type other
    // than the current one. The result may be unset, which is not the same as an empty map, so
    // test it before reading.
    return m_writerAttributes.documentAttributesForCompileFileType_text(type, text);
}

void PLMCompileDraftHelper::addDocxSettingsToDocumentAttributes_text(
    QVariantMap& attributes, const platform::AttributedString& text)
{
    // The settings go into the caller's own map, so a call belongs between building the attributes
    // and handing them to the writer.
    m_writerAttributes.addDocxSettingsToDocumentAttributes_text(attributes, text);
}

QVariantMap PLMCompileDraftHelper::RTFAttributesForCompileFileType_text(
    quint64 type, const platform::AttributedString& text)
{
    // The result is a plain map, so unlike documentAttributesForCompileFileType_text there is no
    // separate "no attributes" answer to test for.
    return m_writerAttributes.RTFAttributesForCompileFileType_text(type, text);
}

// --- Combined HTML file ----------------------------------------------------------------------------------------------

bool PLMCompileDraftHelper::writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(
    const platform::AttributedString& text, const QString& path) const
{
    // The result is passed straight back and nothing is reported here, so the caller has to check
    // the bool to notice a failed write.
    return m_combinedHTML.writeCombinedHTMLAttributedString_toFileConvertingPlumenerLinksToAnchors(text, path);
}

platform::Range PLMCompileDraftHelper::styleRangeForHTMLString_innerRange(
    const QString& html, platform::Range* innerRange)
{
    // There are two results: the returned range and the one written through innerRange. Both refer
    // to the string as passed, so they no longer fit once the HTML has been edited.
    return PLMCompileCombinedHTML::styleRangeForHTMLString_innerRange(html, innerRange);
}

std::optional<QString> PLMCompileDraftHelper::stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(
    const QString& css, const QString& basePath)
{
    // The result may be unset, so test it before joining it to basePath. The style text and base
    // path are the whole input; m_combinedHTML is not involved.
    return PLMCompileCombinedHTML::stylesheetSubPathCreatingIfNecessaryForCSSStyle_basepath(css, basePath);
}

// --- DOCX preparation ------------------------------------------------------------------------------------------------

void PLMCompileDraftHelper::prepareTextForDocxExport(platform::MutableAttributedString& text) const
{
    // The method is const because the helper stays the same, yet the caller's text is rewritten.
    // Pass a copy if the unprepared text is needed afterwards, for example for another output
    // type.
    m_docxPreparation.prepareTextForDocxExport(text);
}

// --- Plain-text links, images and XML --------------------------------------------------------------------------------

bool PLMCompileDraftHelper::exportImages_toPath_recreate_imageFiles(
    const QVariantList& images, const QString& folder, bool recreate, QStringList* writtenFiles)
{
    // The call works from its arguments alone. The names of written files come back through
    // writtenFiles and success through the bool, so a caller that cleans up later needs both.
    return PLMCompilePlainText::exportImages_toPath_recreate_imageFiles(images, folder, recreate, writtenFiles);
}

// --- MultiMarkdown and Pandoc output ---------------------------------------------------------------------------------

bool PLMCompileDraftHelper::isPandocFormat_formatCompileOptions(quint64 type, const QVariantMap& formatOptions)
{
    // The file type alone does not settle this; the options are an input as well. They must be
    // those of the format being asked about, since m_formatCompileOptions is not filled in here.
    return PLMCompileMultiMarkdown::isPandocFormat_formatCompileOptions(type, formatOptions);
}

bool PLMCompileDraftHelper::mmdFormatSupportsHTMLStyledAnnotations(quint64 type)
{
    return PLMCompileMultiMarkdown::mmdFormatSupportsHTMLStyledAnnotations(type);
}

QString PLMCompileDraftHelper::multiMarkdownStringFromCompiledAttributedStringByParsingFootnotesAnnotationsAndImages(
    QVariantList* images)
{
    // The input is fetched here and not taken as an argument: whatever compiledAttributedString()
    // returns at this moment is converted. Text changed by a caller in a copy of its own has no
    // effect; for that, use the variant below. The images are handed back through the pointer.
    return m_multiMarkdown.multiMarkdownStringFromCompiledText_images(compiledAttributedString(), images);
}

QString PLMCompileDraftHelper::
    multiMarkdownStringFromAttributedString_mainDocument_removeFootnotes_removeCommentsAndAnnotations_images(
        const platform::AttributedString& text, PLMProjectPort* document, bool removeFootnotes,
        bool removeCommentsAndAnnotations, QVariantList* images)
{
    // This variant depends on its arguments: text, document and both removal flags are stated by
    // the caller, and neither the compiled text nor m_multiMarkdown is read.
    return PLMCompileMultiMarkdown::
        multiMarkdownStringFromAttributedString_mainDocument_removeFootnotes_removeCommentsAndAnnotations_images(
            text, document, removeFootnotes, removeCommentsAndAnnotations, images);
}

void PLMCompileDraftHelper::replaceLinkedCommentsWithFormatString_inText(
    const QString& format, platform::MutableAttributedString& text)
{
    // The format string comes first and the text second, and the text is edited in place, so
    // character ranges worked out earlier may no longer fit.
    PLMCompileMultiMarkdown::replaceLinkedCommentsWithFormatString_inText(format, text);
}

QString PLMCompileDraftHelper::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(
    QVariantMap& info, const QString& imageName, const QString& sizeString, bool forceUnique)
{
    // The info map is a mutable reference, so what one call records is there for the next only if
    // the caller passes the same map again. Starting a fresh map for each image would lose that
    // record.
    return PLMCompileMultiMarkdown::mmdImageIDFromImageIDInfo_imageName_sizeString_forceUnique(
        info, imageName, sizeString, forceUnique);
}

void PLMCompileDraftHelper::convertRichTextToMultiMarkdownIfNecessaryInText(platform::MutableAttributedString& text)
{
    // The conversion rewrites the caller's string and returns nothing, so the rich text form is
    // gone unless a copy was taken first.
    m_multiMarkdown.convertRichTextToMultiMarkdownIfNecessaryInText(text);
}

void PLMCompileDraftHelper::convertPlumenerLinksToInternalMMDLinksInText(platform::MutableAttributedString& text)
{
    m_multiMarkdown.convertPlumenerLinksToInternalMMDLinksInText(text);
}

void PLMCompileDraftHelper::applyRawMarkupAttributesForRichTextToMultiMarkdownConversionToText(
    platform::MutableAttributedString& text)
{
    m_multiMarkdown.applyRawMarkupAttributesForRichTextToMultiMarkdownConversionToText(text);
}

void PLMCompileDraftHelper::replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(
    platform::MutableAttributedString& text)
{
    m_multiMarkdown.replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(text);
}

bool PLMCompileDraftHelper::hasImageOrTableAboveParagraphInText_paragraphRange(
    const platform::AttributedString& text, platform::Range range)
{
    return PLMCompileMultiMarkdown::hasImageOrTableAboveParagraphInText_paragraphRange(text, range);
}

bool PLMCompileDraftHelper::hasImageOrTableBelowParagraphInText_paragraphRange(
    const platform::AttributedString& text, platform::Range range)
{
    return PLMCompileMultiMarkdown::hasImageOrTableBelowParagraphInText_paragraphRange(text, range);
}

void PLMCompileDraftHelper::applyScriptwritingStylesIfNecessaryToText(platform::MutableAttributedString& text)
{
    m_scriptFormatting.applyScriptwritingStylesIfNecessaryToText(text);
}

void PLMCompileDraftHelper::insertScriptwritingPrintPrefixesIfNecessaryInText(platform::MutableAttributedString& text)
{
    m_scriptFormatting.insertScriptwritingPrintPrefixesIfNecessaryInText(text);
}

platform::AttributedString
PLMCompileDraftHelper::attributedStringByApplyingScriptwritingParagraphAttributeToAttributedString_overrideAttributes(
    const platform::AttributedString& text, const platform::Attributes& overrideAttributes)
{
    // The styled text is a new string and the input is left alone, in contrast to the neighbouring
    // script methods that write into their argument.
    return m_scriptFormatting
        .attributedStringByApplyingScriptwritingParagraphAttributeToAttributedString_overrideAttributes(
            text, overrideAttributes);
}

bool PLMCompileDraftHelper::shouldConvertPreserveFormattingToDualDialogue() const
{
    // A const query with no side effect on this helper, so it can be asked before deciding whether
    // to do any column work.
    return m_scriptFormatting.shouldConvertPreserveFormattingToDualDialogue();
}

void PLMCompileDraftHelper::preparePreserveFormattingForDualDialogueIfNecessaryForText(
    platform::MutableAttributedString& text)
{
    m_scriptFormatting.preparePreserveFormattingForDualDialogueIfNecessaryForText(text);
}

void PLMCompileDraftHelper::insertScriptwritingParagraphNumberingInText(platform::MutableAttributedString& text)
{
    m_scriptFormatting.insertScriptwritingParagraphNumberingInText(text);
}

void PLMCompileDraftHelper::splitPreserveFormattingBlocksIntoDualDialogueColumnsIfNecessaryForText(
    platform::MutableAttributedString& text)
{
    m_scriptFormatting.splitPreserveFormattingBlocksIntoDualDialogueColumnsIfNecessaryForText(text);
}

std::optional<platform::AttributedString>
PLMCompileDraftHelper::tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(
    const platform::AttributedString& block, double leftIndent, const QList<QVariantMap>& elements) const
{
    // The result may be unset, so test it before inserting it. The block is const: replacing it in
    // the surrounding text is left to the caller.
    return m_scriptFormatting.tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(
        block, leftIndent, elements);
}

QList<platform::MutableAttributedString> PLMCompileDraftHelper::textBlocksForPFColumnsFromAttributedString(
    const platform::AttributedString& block, const QList<QVariantMap>& elements) const
{
    // The pieces come back as separate mutable strings, so each can be adjusted by itself without
    // touching the block they were taken from.
    return m_scriptFormatting.textBlocksForPFColumnsFromAttributedString(block, elements);
}

double PLMCompileDraftHelper::smallestScriptIndentInAttributedString(
    const platform::AttributedString& text, const QList<QVariantMap>& elements)
{
    // The elements are passed in explicitly because the call is made on the class and has no
    // script settings of this helper to fall back on.
    return PLMCompileScriptFormatting::smallestScriptIndentInAttributedString(text, elements);
}

void PLMCompileDraftHelper::adjustMarginsForPFColumnBlockText(platform::MutableAttributedString& speaker)
{
    // The column text is changed in place, which suits the mutable pieces returned by
    // textBlocksForPFColumnsFromAttributedString.
    PLMCompileScriptFormatting::adjustMarginsForPFColumnBlockText(speaker);
}

// --- Screenplay texts and writer settings ----------------------------------------------------------------------------

platform::MutableAttributedString PLMCompileDraftHelper::compiledFDXAttributedStringFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    // The three screenplay builders work from the list they are given and do not ask
    // binderDocumentsToCompile() here, so the caller decides which documents go in and in what
    // order.
    return m_screenplayTexts.compiledFDXAttributedStringFromBinderDocuments(items);
}

platform::MutableAttributedString PLMCompileDraftHelper::compiledFCFAttributedStringFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    return m_screenplayTexts.compiledFCFAttributedStringFromBinderDocuments(items);
}

platform::MutableAttributedString PLMCompileDraftHelper::compiledFountainAttributedStringFromBinderDocuments(
    const PLMBinderDocumentList& items)
{
    return m_screenplayTexts.compiledFountainAttributedStringFromBinderDocuments(items);
}

platform::Range PLMCompileDraftHelper::rangeOfFirstSceneHeadingParagraphInText(
    const platform::AttributedString& text) const
{
    // The range refers to the text as passed. Look it up again after inserting or removing
    // characters ahead of it.
    return m_screenplayTexts.rangeOfFirstSceneHeadingParagraphInText(text);
}

PLMBinderDocumentPointer PLMCompileDraftHelper::FDXTitlePageBinderDocument()
{
    return m_screenplayWriterSettings.FDXTitlePageBinderDocument();
}

std::optional<platform::AttributedString> PLMCompileDraftHelper::titlePageFDXAttributedString()
{
    // An unset optional and an empty string are different answers, so test for a value and not for
    // emptiness when asking whether there is a title page.
    return m_screenplayWriterSettings.titlePageFDXAttributedString();
}

QVariantMap PLMCompileDraftHelper::FDXHeaderFooterAttributesForCompiledText(const platform::AttributedString& text)
{
    // The attributes are worked out for the text passed in, so ask again if a different compiled
    // text is to be written.
    return m_screenplayWriterSettings.FDXHeaderFooterAttributesForCompiledText(text);
}

void PLMCompileDraftHelper::setUpFDXNumberingOptions(JXFDXConverter& converter) const
{
    // The options are set on the caller's converter, which is why the method can be const. They
    // count for conversions run after this call, so set them up before converting.
    m_screenplayWriterSettings.setUpFDXNumberingOptions(converter);
}

platform::MutableAttributedString
PLMCompileDraftHelper::multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(int* count)
{
    // The count is a second result, written through a pointer that is passed on without a null
    // check here.
    return m_multiMarkdown.multiMarkdownMetaDataStringWithSyntaxHighlightingWithSourceCount(count);
}

QColor PLMCompileDraftHelper::mmdCompileFormatMetaDataPreviewColor()
{
    // Both preview colours are read from the class, so they do not depend on the state of this
    // helper's m_multiMarkdown.
    return PLMCompileMultiMarkdown::mmdCompileFormatMetaDataPreviewColor();
}

QColor PLMCompileDraftHelper::mmdDocumentMetaDataPreviewColor()
{
    return PLMCompileMultiMarkdown::mmdDocumentMetaDataPreviewColor();
}
