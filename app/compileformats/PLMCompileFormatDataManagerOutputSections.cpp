#include "PLMCompileFormatDataManager.h"

#include "app/compileformats/PLMCompileEngineValues.h"
#include "app/compileformats/PLMCompileFormatElementCoding.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"

#include <algorithm>

using platform::XMLElement;
using Writer = PLMCompileFormatElementWriter;
using Reader = PLMCompileFormatElementReader;

XMLElement PLMCompileFormatDataManager::RTFOptionsXMLElement() const
{
    Writer writer(m_options, QStringLiteral("RTF"), QStringLiteral("RTF"));
    writer.writeIfTrue(PLMCompileFormatRTFIncludesStyles);
    writer.container(QStringLiteral("Columns"));
    writer.writeIfTrue(PLMCompileFormatRTFUseColumns);
    writer.write(PLMCompileFormatRTFColumnsStartLocation);
    writer.write(PLMCompileFormatRTFNumberOfColumns);
    writer.write(PLMCompileFormatRTFSpaceBetweenColumnsInTwips);
    for (const QString& key : {PLMCompileFormatRTFFlattenFootnotesAndComments, PLMCompileFormatRTFStripTables,
             PLMCompileFormatRTFUsesCocoaStyleListIndents, PLMCompileFormatRTFEnsureHyperlinksUseColorAndUnderline,
             PLMCompileFormatRTFIncludeScriptElementsAsStyles})
        writer.writeIfTrue(key);
    return writer.element();
}

void PLMCompileFormatDataManager::readRTFOptionsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("RTF"));
}

XMLElement PLMCompileFormatDataManager::scriptFormatsXMLElement() const
{
    Writer writer(m_options, QStringLiteral("ScriptFormats"), QStringLiteral("ScriptFormats"));
    writer.writeIfTrue(PLMCompileFormatFDXBreakDialogueAndActionAtSentences);
    writer.writeIfTrue(PLMCompileFormatFDXIncludeRevisionColors);
    writer.write(PLMCompileFormatFDXSummaryFont);
    writer.write(PLMCompileFormatFDXScriptNoteFont);
    return writer.elementIfNotEmpty();
}

void PLMCompileFormatDataManager::readScriptFormatsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("ScriptFormats"));
}

XMLElement PLMCompileFormatDataManager::HTMLOptionsXMLElement() const
{
    Writer writer(m_options, QStringLiteral("HTML"), QStringLiteral("HTML"));
    writer.write(PLMCompileFormatHTMLUseCenteredBodyTable);
    writer.write(PLMCompileFormatHTMLBodyTableWidth);
    writer.writeIf(
        PLMCompileFormatHTMLFullPageImageWidth, writer.integerValue(PLMCompileFormatHTMLFullPageImageWidth) > 0);
    return writer.element();
}

void PLMCompileFormatDataManager::readHTMLOptionsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("HTML"));
}

XMLElement PLMCompileFormatDataManager::plainTextOptionsXMLElement() const
{
    Writer writer(m_options, QStringLiteral("PlainText"), QStringLiteral("PlainText"));
    writer.writeIfNotEmpty(PLMCompileFormatPlainTextImageReplacementString);
    writer.writeIfTrue(PLMCompileFormatPlainTextExportImages);
    for (const QString& key :
        {PLMCompileFormatPlainTextExternalLinkPrefixString, PLMCompileFormatPlainTextExternalLinkSuffixString,
            PLMCompileFormatPlainTextInternalLinkPrefixString, PLMCompileFormatPlainTextInternalLinkSuffixString,
            PLMCompileFormatPlainTextItalicsPrefixString, PLMCompileFormatPlainTextItalicsSuffixString})
        writer.writeIfNotEmpty(key);
    writer.writeIfTrue(PLMCompileFormatPlainTextMakeXMLFriendly);
    writer.write(PLMCompileFormatPlainTextExtension);
    return writer.element();
}

void PLMCompileFormatDataManager::readPlainTextOptionsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("PlainText"));
}

XMLElement PLMCompileFormatDataManager::multiMarkdownXMLElement() const
{
    Writer writer(m_options, QStringLiteral("MMD"), QStringLiteral("MMD"));
    XMLElement element = writer.element();
    const XMLElement metaData = PLMProjectCompileSettingsDataManager::multiMarkdownMetaDataXMLElementFromMetaData_name(
        m_options.value(PLMCompileFormatMultiMarkdownMetaData).toList(), QStringLiteral("MetaData"));
    if (!metaData.isNull())
        element.addChild(metaData);
    for (const QString& key : {PLMCompileFormatMMDBlockQuoteStyleID, PLMCompileFormatMMDCodeBlockStyleID,
             PLMCompileFormatMMDCodeSpanStyleID, PLMCompileFormatMMDCaptionStyleID})
        writer.writeIfNotEmpty(key);
    writer.writeIf(PLMCompileFormatPageTitleStyleID, writer.has(PLMCompileFormatPageTitleStyleID));
    writer.writeIfTrue(PLMCompileFormatMMDAddClosingHashesToTitles);
    writer.writeIfTrue(PLMCompileFormatMMDUsesHTMLMarkdownCompatibility);
    writer.write(PLMCompileFormatMMDLaTeXDocumentClass);
    for (const QString& key : {PLMCompileFormatMMDLaTeXHeaderString, PLMCompileFormatMMDLaTeXBeginDocumentString,
             PLMCompileFormatMMDLaTeXFooterString})
        writer.writeIfNotEmpty(key);
    writer.writeIfTrue(PLMCompileFormatMMDUsesPandocSyntax);
    return element;
}

void PLMCompileFormatDataManager::readMultiMarkdownElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader reader(element, options, QStringLiteral("MMD"));
    for (const QString& key : PLMCompileFormatOptionTable::keysUnder(QStringLiteral("MMD"))) {
        if (key == PLMCompileFormatMultiMarkdownMetaData)
            continue;
        // Style identifiers are stored only when the file names one.
        if (PLMCompileFormatOptionTable::option(key).readDefaultKind == PLMCompileFormatReadDefault::NotStored) {
            const QString text = reader.text(key).value_or(QString());
            if (!text.isEmpty())
                options.insert(key, text);
            continue;
        }
        reader.read(key);
    }

    // Exactly one row stands for the project's metadata: the first one, or one added at the end.
    QVariantList rows = PLMProjectCompileSettingsDataManager::multiMarkdownMetaDataFromXMLElement(
        reader.elementAt(QStringLiteral("MetaData")));
    auto isHolder
        = [](const QVariant& row) { return row.toMap().value(PLMMetaDataRowIsProjectMetaDataHolderKey).toBool(); };
    qsizetype holders = std::count_if(rows.cbegin(), rows.cend(), isHolder);
    if (holders == 0)
        rows.append(PLMCompileEngineValues::mmdProjectMetaDataPlaceholder());
    for (qsizetype i = rows.size() - 1; i >= 0 && holders > 1; --i) {
        if (isHolder(rows.at(i))) {
            rows.removeAt(i);
            --holders;
        }
    }
    options.insert(PLMCompileFormatMultiMarkdownMetaData, rows);

    // Older files keep the post-processing settings in the MMD section.
    const XMLElement legacyCommandLine
        = JXXMLElementAdditions::firstChildElementWithName(element, QStringLiteral("CommandLineCustom"));
    if (!legacyCommandLine.isNull())
        readPostProcessingValues(legacyCommandLine, options);
}

XMLElement PLMCompileFormatDataManager::eBookOptionsXMLElement() const
{
    Writer writer(m_options, QStringLiteral("EBookSettings"), QStringLiteral("EBookSettings"));
    writer.write(PLMCompileFormatEBookBaseAttributes);
    if (writer.integerValue(PLMCompileFormatEBookCSSSource) != 0
        || !writer.stringValue(PLMCompileFormatEBookCustomCSS).isEmpty()) {
        writer.write(PLMCompileFormatEBookCustomCSS);
        writer.write(PLMCompileFormatEBookCSSSource);
    }
    writer.write(PLMCompileFormatEBookCreateCSSStylesForDirectFormatting);
    writer.writeIfNotEmpty(PLMCompileFormatEBookEndnotesTitle);
    writer.writeIfTrue(PLMCompileFormatEBookEmbedEquationsAsMathML);
    for (const QString& key : {PLMCompileFormatEBookRemoveHeadIndentsAfterOtherElements,
             PLMCompileFormatEBookRemoveHeadIndentFromFirstRegularParagraph,
             PLMCompileFormatEBookRemoveHeadIndentsAfterHeadings, PLMCompileFormatEBookRemoveHeadIndentsAfterSeparators,
             PLMCompileFormatEBookRemoveHeadIndentsAfterBlankLines})
        writer.writeIfTrue(key);
    for (const QString& key : {PLMCompileFormatEBookTableCSSStyle, PLMCompileFormatEPubNumberedListCSSStyle,
             PLMCompileFormatKindleNumberedListCSSStyle, PLMCompileFormatEPubBulletsCSSStyle,
             PLMCompileFormatKindleBulletsCSSStyle})
        writer.write(key);
    if (writer.boolValue(PLMCompileFormatEBookContainsScriptFormatting)
        || !writer.stringValue(PLMCompileFormatEBookScriptCSS).isEmpty()) {
        writer.write(PLMCompileFormatEBookScriptCSS);
        writer.write(PLMCompileFormatEBookContainsScriptFormatting);
    }
    writer.write(PLMCompileFormatEPubVersion);
    return writer.element();
}

void PLMCompileFormatDataManager::readEBookOptionsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("EBookSettings"));
}

XMLElement PLMCompileFormatDataManager::postProcessingXMLElement() const
{
    Writer writer(m_options, QStringLiteral("PostProcessing"), QStringLiteral("PostProcessing"));
    writer.write(PLMCompileFormatUsesPostProcessing);
    writer.write(PLMCompileFormatPostProcessOption);
    writer.writeIfTrue(PLMCompileFormatPostProcessDeleteTextFileAfter);
    writer.writeIfTrue(PLMCompileFormatPostProcessDeleteSupportingFilesAfter);
    for (const QString& key :
        {PLMCompileFormatPostProcessShellLine, PLMCompileFormatPostProcessScript, PLMCompileFormatPostProcessPath,
            PLMCompileFormatPostProcessArguments, PLMCompileFormatPostProcessEnvironment})
        writer.writeIfNotEmpty(key);
    return writer.element();
}

void PLMCompileFormatDataManager::readPostProcessingElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    // A missing section stores nothing.
    if (!element.isNull())
        readPostProcessingValues(element, options);
}

void PLMCompileFormatDataManager::readPostProcessingValues(const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("PostProcessing"));
    // Older files name the switch `PostProcess`.
    if (element.attributeForName(QStringLiteral("Enabled")).isNull())
        options.insert(PLMCompileFormatUsesPostProcessing,
            JXBoolFromXMLStringValue(element.attributeForName(QStringLiteral("PostProcess")).stringValue()));
}
