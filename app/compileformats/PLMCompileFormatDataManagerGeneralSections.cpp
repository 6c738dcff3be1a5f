#include "PLMCompileFormatDataManager.h"

#include "app/compileformats/PLMCompileFormatElementCoding.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"

using platform::XMLElement;
using Writer = PLMCompileFormatElementWriter;
using Reader = PLMCompileFormatElementReader;

namespace compileformatgeneralsections {

// Sections of flags, each written as a child only when true.
XMLElement flagsSection(const QVariantMap& options, const QString& sectionName)
{
    Writer writer(options, sectionName, sectionName);
    for (const QString& key : PLMCompileFormatOptionTable::keysUnder(sectionName))
        writer.writeIfTrue(key);
    return writer.elementIfNotEmpty();
}

} // namespace compileformatgeneralsections

XMLElement PLMCompileFormatDataManager::formattingOptionsXMLElement() const
{
    return compileformatgeneralsections::flagsSection(m_options, QStringLiteral("FormattingOptions"));
}

void PLMCompileFormatDataManager::readFormattingOptionsXMLElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("FormattingOptions"));
}

XMLElement PLMCompileFormatDataManager::sectionSeparatorsXMLElementWithOptions(
    const QVariantMap& record, const QString& elementName)
{
    Writer writer(record, elementName);
    writer.writeIfTrue(PLMSeparatorUseDefaultSettings);
    writer.write(PLMSeparatorBeforeSectionCustomString);
    writer.write(PLMSeparatorBeforeSectionType);
    writer.write(PLMSeparatorBetweenSectionsCustomString);
    writer.write(PLMSeparatorBetweenSectionsType);
    writer.write(PLMSeparatorAfterOverideCustomString);
    writer.write(PLMSeparatorOverrideAfter);
    writer.write(PLMSeparatorAfterOverrideSectionType);
    return writer.element();
}

void PLMCompileFormatDataManager::readSectionSeparatorOptionsFromXMLElement_intoOptions(
    const XMLElement& element, QVariantMap& record)
{
    Reader reader(element, record);
    for (const PLMCompileFormatOption& option : PLMCompileFormatOptionTable::separatorOptions())
        reader.read(option.key);
}

XMLElement PLMCompileFormatDataManager::separatorSettingsXMLElement() const
{
    Writer writer(m_options, QStringLiteral("SeparatorSettings"), QStringLiteral("SeparatorSettings"));
    writer.writeIfTrue(PLMCompileFormatCustomSeparatorsRespectIndents);
    XMLElement element = writer.element();
    element.addChild(sectionSeparatorsXMLElementWithOptions(
        m_options.value(PLMCompileFormatFolderDefaultSeparatorSettings).toMap(), QStringLiteral("FolderSeparators")));
    element.addChild(sectionSeparatorsXMLElementWithOptions(
        m_options.value(PLMCompileFormatTextDefaultSeparatorSettings).toMap(), QStringLiteral("TextSeparators")));
    // The font element is always written (Helvetica 12 for a missing font), with its flag.
    const QVariant font = m_options.value(PLMCompileFormatSeparatorsFont);
    element.addChild(JXXMLElementFromFont(
        font.isValid() ? std::optional<QFont>(font.value<QFont>()) : std::nullopt, QStringLiteral("Font")));
    writer.write(PLMCompileFormatOverrideSeparatorsFont);
    return element;
}

void PLMCompileFormatDataManager::readSeparatorSettingsXMLElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader reader(element, options, QStringLiteral("SeparatorSettings"));
    reader.read(PLMCompileFormatCustomSeparatorsRespectIndents);
    const std::pair<QString, const char*> records[]
        = {{PLMCompileFormatFolderDefaultSeparatorSettings, "DEFAULT_FOLDER_SEPARATOR"},
            {PLMCompileFormatTextDefaultSeparatorSettings, "DEFAULT_TEXT_SEPARATOR"}};
    for (const auto& [key, identifier] : records) {
        QVariantMap record;
        record.insert(PLMSectionLayoutIdentifier, QString::fromLatin1(identifier));
        const QString elementName = PLMCompileFormatOptionTable::option(key).place.section(QLatin1Char('/'), 1);
        readSectionSeparatorOptionsFromXMLElement_intoOptions(reader.elementAt(elementName), record);
        options.insert(key, record);
    }
    // Without a font element neither the font nor its flag is stored.
    if (!reader.elementAt(QStringLiteral("Font")).isNull()) {
        reader.read(PLMCompileFormatSeparatorsFont);
        reader.read(PLMCompileFormatOverrideSeparatorsFont);
    }
}

XMLElement PLMCompileFormatDataManager::styleXMLElement(const QVariantMap& style) const
{
    Writer writer(style, QStringLiteral("Style"));
    writer.write(PLMCompileFormatStyleName);
    writer.write(PLMCompileFormatStyleIdentifier);
    writer.write(PLMCompileFormatStyleType);
    const bool face = writer.boolValue(PLMCompileFormatStyleAffectsFont);
    const bool size = writer.boolValue(PLMCompileFormatStyleAffectsFontSize);
    if (face || size) {
        XMLElement element = writer.element();
        JXXMLElementAdditions::addAttributeWithName_stringValue(element, QStringLiteral("FontChange"),
            face && size ? QStringLiteral("Face+Size")
                : face   ? QStringLiteral("Face")
                         : QStringLiteral("Size"));
    }
    if (!style.value(PLMCompileFormatStyleAttributes).value<platform::Attributes>().isEmpty())
        writer.write(PLMCompileFormatStyleAttributes);
    const bool removeFirst = writer.boolValue(PLMCompileFormatStyleRemoveFirstParagraphHeadIndent);
    const bool singleParagraphs = writer.boolValue(PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs);
    writer.writeIf(PLMCompileFormatStyleRemoveFirstParagraphHeadIndent, removeFirst || singleParagraphs);
    writer.writeIf(PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs, singleParagraphs);
    for (const QString& key : {PLMCompileFormatStyleRemoveNextParagraphHeadIndent, PLMCompileFormatStyleDeleteText,
             PLMCompileFormatStyleTreatAsRawMarkup, PLMCompileFormatStyleMatchRightIndentWithLeft})
        writer.writeIfTrue(key);
    writer.writeIfNotEmpty(PLMCompileFormatStylePrefixString);
    writer.writeIfNotEmpty(PLMCompileFormatStyleSuffixString);
    // Character styles have no paragraph prefix or suffix.
    const bool characterStyle = writer.integerValue(PLMCompileFormatStyleType) == 1;
    for (const QString& key : {PLMCompileFormatStyleParagraphPrefixString, PLMCompileFormatStyleParagraphSuffixString})
        writer.writeIf(key, !characterStyle && !writer.stringValue(key).isEmpty());
    writer.writeIfNotEmpty(PLMCompileFormatStyleCSSClassName);
    writer.writeIfNotEmpty(PLMCompileFormatStyleOverrideName);
    return writer.element();
}

XMLElement PLMCompileFormatDataManager::stylesXMLElement() const
{
    const QVariantList styles = m_options.value(PLMCompileFormatStyles).toList();
    if (styles.isEmpty())
        return {};
    XMLElement element = XMLElement::create(QStringLiteral("Styles"));
    for (const QVariant& value : styles) {
        const QVariantMap style = value.toMap();
        if (style.value(PLMCompileFormatStyleName).toString().isEmpty()
            || style.value(PLMCompileFormatStyleIdentifier).toString().isEmpty())
            continue;
        element.addChild(styleXMLElement(style));
    }
    return element;
}

QVariantList PLMCompileFormatDataManager::stylesFromXMLElement(const XMLElement& element) const
{
    QVariantList styles;
    if (element.isNull())
        return styles;
    for (const XMLElement& child : element.elementsForName(QStringLiteral("Style"))) {
        QVariantMap style;
        Reader reader(child, style);
        const std::optional<QString> name = reader.text(PLMCompileFormatStyleName);
        const std::optional<QString> identifier = reader.text(PLMCompileFormatStyleIdentifier);
        if (!name || name->isEmpty() || !identifier || identifier->isEmpty())
            continue;
        for (const PLMCompileFormatOption& option : PLMCompileFormatOptionTable::styleOptions()) {
            if (option.key != PLMCompileFormatStyleAffectsFont && option.key != PLMCompileFormatStyleAffectsFontSize)
                reader.read(option.key);
        }
        const QString fontChange = reader.text(PLMCompileFormatStyleAffectsFont).value_or(QString()).toLower();
        style.insert(PLMCompileFormatStyleAffectsFont,
            fontChange == QLatin1String("face+size") || fontChange == QLatin1String("face"));
        style.insert(PLMCompileFormatStyleAffectsFontSize,
            fontChange == QLatin1String("face+size") || fontChange == QLatin1String("size"));
        if (style.value(PLMCompileFormatStyleType).toLongLong() == 1) {
            style.insert(PLMCompileFormatStyleParagraphPrefixString, QString(""));
            style.insert(PLMCompileFormatStyleParagraphSuffixString, QString(""));
        }
        styles.append(style);
    }
    return styles;
}

XMLElement PLMCompileFormatDataManager::documentTitleLinksXMLElement() const
{
    Writer writer(m_options, QStringLiteral("TitleLinks"), QStringLiteral("TitleLinks"));
    const bool prefixOnly = writer.boolValue(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks);
    const bool excludeSuffix = writer.boolValue(PLMCompileFormatInlineLinksExcludeTitleSuffix);
    if (writer.boolValue(PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix) || prefixOnly || excludeSuffix) {
        writer.write(PLMCompileFormatUpdatePlumenerLinksWithPrefixAndSuffix);
        writer.writeIfTrue(PLMCompileFormatOnlyUseTitlePrefixInUpdatedLinks);
        writer.writeIfTrue(PLMCompileFormatInlineLinksExcludeTitleSuffix);
    }
    // Written also when only the newlines-only flag is set, so that flag survives a round trip.
    if (!writer.stringValue(PLMCompileFormatInlinePrefixSeparator).isEmpty()
        || writer.boolValue(PLMCompileFormatOverridePrefixSeparatorInInlineLinks)
        || writer.boolValue(PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly)) {
        writer.write(PLMCompileFormatInlinePrefixSeparator);
        writer.writeIfTrue(PLMCompileFormatOverridePrefixSeparatorInInlineLinks);
        writer.writeIfTrue(PLMCompileFormatOverrideInlinePrefixSeparatorForNewlinesOnly);
    }
    writer.writeIfNotEmpty(PLMCompileFormatInlineLinksSuffixOpeningMarker);
    writer.writeIfNotEmpty(PLMCompileFormatInlineLinksSuffixClosingMarker);
    return writer.elementIfNotEmpty();
}

void PLMCompileFormatDataManager::readDocumentTitleLinksXMLElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("TitleLinks"));
}

XMLElement PLMCompileFormatDataManager::layoutXMLElement() const
{
    Writer writer(m_options, QStringLiteral("Layout"), QStringLiteral("Layout"));
    writer.writeIfTrue(PLMCompileFormatUseHyphenation);
    writer.writeIfTrue(PLMCompileFormatAvoidWidowsAndOrphans);
    writer.writeIfNotEmpty(PLMCompileFormatDocumentPrefixString);
    const bool beforeBackMatter = writer.boolValue(PLMCompileFormatInsertDocumentSuffixBeforeBackMatter);
    if (beforeBackMatter || !writer.stringValue(PLMCompileFormatDocumentSuffixString).isEmpty()) {
        writer.write(PLMCompileFormatDocumentSuffixString);
        writer.writeIf(PLMCompileFormatInsertDocumentSuffixBeforeBackMatter, beforeBackMatter);
    }
    const bool betweenPages = writer.boolValue(PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages);
    if (betweenPages || !writer.stringValue(PLMCompileFormatAlternativeBlankLineSeparator).isEmpty()) {
        writer.write(PLMCompileFormatAlternativeBlankLineSeparator);
        writer.writeIf(PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages, betweenPages);
    }
    writer.write(PLMCompileFormatTreatPreserveFormattingAsDualDialogue);
    writer.write(PLMCompileFormatScreenplayFixScriptElementsAcrossPages);
    writer.writeIf(PLMCompileFormatScreenplayMoreText, writer.has(PLMCompileFormatScreenplayMoreText));
    writer.writeIf(PLMCompileFormatScreenplayContdText, writer.has(PLMCompileFormatScreenplayContdText));
    writer.container(QStringLiteral("Scriptwriting/Elements"));
    writer.writeIfNotEmpty(PLMCompileFormatScreenplayCharacterElementName);
    writer.writeIfNotEmpty(PLMCompileFormatScreenplayDialogueElementName);
    writer.writeIfNotEmpty(PLMCompileFormatScreenplayParentheticalElementName);
    writer.writeIfTrue(PLMCompileFormatScreenplayCharacterAndDialogueOnSameLine);
    writer.writeIfTrue(PLMCompileFormatScreenplayAvoidSplittingSentencesAcrossPages);
    return writer.element();
}

void PLMCompileFormatDataManager::readLayoutElement_intoOptions(const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("Layout"));
}

XMLElement PLMCompileFormatDataManager::transformationsXMLElement() const
{
    Writer writer(m_options, QStringLiteral("Transformations"), QStringLiteral("Transformations"));
    writer.writeIfTrue(PLMCompileFormatRemoveSmartPunctuation);
    writer.write(PLMCompileFormatPlainTextConversionType);
    writer.write(PLMCompileFormatConvertSpacingToPlainText);
    writer.writeIfTrue(PLMCompileFormatConvertItalicsToUnderline);
    writer.writeIfTrue(PLMCompileFormatConvertUnderlineToItalics);
    writer.writeIfTrue(PLMCompileFormatUnderlineHTMLAndPrintedLinks);
    writer.writeIfTrue(PLMCompileFormatSuperscriptOrdinalsInPlainTextAreas);
    if (writer.boolValue(PLMCompileFormatAddIndentPerOutlineLevel)
        || writer.realValue(PLMCompileFormatOutlineIndentWidth) > 0) {
        writer.write(PLMCompileFormatOutlineIndentWidth);
        writer.write(PLMCompileFormatAddIndentPerOutlineLevel);
    }
    return writer.element();
}

void PLMCompileFormatDataManager::readTransformationsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("Transformations"));
}

XMLElement PLMCompileFormatDataManager::statisticsXMLElement() const
{
    return compileformatgeneralsections::flagsSection(m_options, QStringLiteral("Statistics"));
}

void PLMCompileFormatDataManager::readStatisticsElement_intoOptions(
    const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("Statistics"));
}

XMLElement PLMCompileFormatDataManager::tableOptionsXMLElement() const
{
    Writer writer(m_options, QStringLiteral("Tables"), QStringLiteral("Tables"));
    const bool restrictWidth = writer.boolValue(PLMCompileFormatRestrictWidthOfStitchedTables);
    const bool blankRow = writer.boolValue(PLMCompileFormatInsertBlankRowBetweenStitchedTables);
    if (writer.boolValue(PLMCompileFormatStitchTablesTogether) || restrictWidth || blankRow) {
        writer.write(PLMCompileFormatStitchTablesTogether);
        writer.writeIf(PLMCompileFormatRestrictWidthOfStitchedTables, restrictWidth);
        writer.writeIf(PLMCompileFormatInsertBlankRowBetweenStitchedTables, blankRow);
    }
    writer.write(PLMCompileFormatConvertTablesToImages);
    writer.write(PLMCompileFormatTableImagesMaxWidth);
    return writer.element();
}

void PLMCompileFormatDataManager::readTablesElement_intoOptions(const XMLElement& element, QVariantMap& options) const
{
    Reader::readSection(element, options, QStringLiteral("Tables"));
}
