#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileFormatValueNames.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QByteArray>
#include <QUrl>
#include <QVariantMap>
#include <optional>

// A compile format's options and its ".plmformat" file (root `CompileFormat`, 21 sections in a fixed order).
// A manager is made for one read or one write. The options dictionary holds one fixed type per key (see
// PLMCompileFormatOptionTable); after a successful read it holds every key of the empty format options.
//
// Root children the program does not know (sections of a newer version) are kept as XML text under
// PLMCompileFormatUnknownSectionsKey and written back after the known sections.
class PLM_EXPORT PLMCompileFormatDataManager {
public:
    PLMCompileFormatDataManager() = default;

    const QVariantMap& formatCompileOptions() const { return m_options; }
    void setFormatCompileOptions(const QVariantMap& options) { m_options = options; }
    // The file lies inside the program's folder (never rewritten).
    bool isBuiltInFormat() const { return m_builtInFormat; }
    void setBuiltInFormat(bool builtIn) { m_builtInFormat = builtIn; }
    // Set by reading SupportedTypes: the format lists ePub 2 or Kindle Mobi without their modern types.
    bool isLegacyEbookFormat() const { return m_legacyEbookFormat; }
    void setLegacyEbookFormat(bool legacy) { m_legacyEbookFormat = legacy; }
    bool containsModernEbookFormat() const { return m_containsModernEbookFormat; }
    void setContainsModernEbookFormat(bool contains) { m_containsModernEbookFormat = contains; }
    // Set by reading SectionLayouts: no layout states whether e-books use the base formatting.
    bool sectionLayoutsNeedEbookBaseFormatSettingUpdate() const { return m_sectionLayoutsNeedEbookUpdate; }
    void setSectionLayoutsNeedEbookBaseFormatSettingUpdate(bool needs) { m_sectionLayoutsNeedEbookUpdate = needs; }

    // Reads a format file; false (the manager unchanged) when it is no file, does not parse, has another root
    // or no identifier. An older user or project format has its e-book options brought up to date and is
    // rewritten once.
    bool readFromURL(const QUrl& url);
    // The file of the options: UTF-8, pretty-printed.
    QByteArray xmlData() const;
    // A copy of the options of a file; nothing when it cannot be read.
    static std::optional<QVariantMap> compileFormatOptionsFromURL(const QUrl& url);

    // Sections, in file order. Writers answer null to leave their section out; readers take the section
    // (null when the file has none) and store every key they own.
    platform::XMLElement supportedFileTypesXMLElement() const;
    QVariantList supportedTypesFromXMLElement(const platform::XMLElement& element);
    platform::XMLElement sectionLayoutsXMLElement() const;
    QVariantList sectionLayoutsFromXMLElement(const platform::XMLElement& element);
    platform::XMLElement formattingOptionsXMLElement() const;
    void readFormattingOptionsXMLElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement separatorSettingsXMLElement() const;
    void readSeparatorSettingsXMLElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement stylesXMLElement() const;
    QVariantList stylesFromXMLElement(const platform::XMLElement& element) const;
    platform::XMLElement documentTitleLinksXMLElement() const;
    void readDocumentTitleLinksXMLElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement layoutXMLElement() const;
    void readLayoutElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement transformationsXMLElement() const;
    void readTransformationsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement statisticsXMLElement() const;
    void readStatisticsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement tableOptionsXMLElement() const;
    void readTablesElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement footnotesAndCommentsXMLElement() const;
    void readFootnotesAndCommentsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement pageSettingsXMLElement() const;
    void readPageSettingsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement printPDFXMLElement() const;
    void readPrintPDFElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement RTFOptionsXMLElement() const;
    void readRTFOptionsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement scriptFormatsXMLElement() const;
    void readScriptFormatsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement HTMLOptionsXMLElement() const;
    void readHTMLOptionsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement plainTextOptionsXMLElement() const;
    void readPlainTextOptionsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement multiMarkdownXMLElement() const;
    void readMultiMarkdownElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement eBookOptionsXMLElement() const;
    void readEBookOptionsElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement postProcessingXMLElement() const;
    void readPostProcessingElement_intoOptions(const platform::XMLElement& element, QVariantMap& options) const;

    // One separator record (the eight separator keys) as an element of that name, and back.
    static platform::XMLElement sectionSeparatorsXMLElementWithOptions(
        const QVariantMap& record, const QString& elementName = QStringLiteral("Separators"));
    static void readSectionSeparatorOptionsFromXMLElement_intoOptions(
        const platform::XMLElement& element, QVariantMap& record);

    // Brings an older user or project format's e-book options up to date and rewrites its file once.
    void modernizeEbookOptionsIfNecessary_atURL(QVariantMap& options, const QUrl& url);

    // Value names (number to name and name to number).
    static QString stringValueForTitleCase(qint64 value) { return name(PLMCompileFormatNameTable::TitleCase, value); }
    static qint64 titleCaseForStringValue(const QString& text)
    {
        return value(PLMCompileFormatNameTable::TitleCase, text);
    }
    static QString stringValueForSeparatorType(qint64 v) { return name(PLMCompileFormatNameTable::SeparatorType, v); }
    static qint64 separatorTypeForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::SeparatorType, t);
    }
    static QString stringValueForPlainTextType(qint64 v)
    {
        return name(PLMCompileFormatNameTable::PlainTextConversionType, v);
    }
    static qint64 plainTextTypeForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::PlainTextConversionType, t);
    }
    static QString stringValueForFootnoteStyle(qint64 v) { return name(PLMCompileFormatNameTable::FootnoteStyle, v); }
    static qint64 footnoteStyleForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::FootnoteStyle, t);
    }
    static QString stringValueForEndnotesPlacement(qint64 v)
    {
        return name(PLMCompileFormatNameTable::EndnotesPlacement, v);
    }
    static qint64 endnotesPlacementForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::EndnotesPlacement, t);
    }
    static QString stringValueForFootnotesDividerStyle(qint64 v)
    {
        return name(PLMCompileFormatNameTable::FootnoteDividerStyle, v);
    }
    static qint64 footnoteDividerStyleForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::FootnoteDividerStyle, t);
    }
    static QString stringValueForAnnotationsConversionType(qint64 v)
    {
        return name(PLMCompileFormatNameTable::AnnotationsConversionType, v);
    }
    static qint64 annotationsConversionTypeForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::AnnotationsConversionType, t);
    }
    static QString stringValueForFootnoteRestartOption(qint64 v)
    {
        return name(PLMCompileFormatNameTable::FootnoteRestartOption, v);
    }
    static qint64 footnoteRestartOptionForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::FootnoteRestartOption, t);
    }
    static QString stringValueForMeasurementUnits(qint64 v)
    {
        return name(PLMCompileFormatNameTable::MeasurementUnits, v);
    }
    static qint64 measurementUnitsForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::MeasurementUnits, t);
    }
    static QString stringValueForColumnStartLocation(qint64 v)
    {
        return name(PLMCompileFormatNameTable::ColumnStartLocation, v);
    }
    static qint64 columnStartLocationForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::ColumnStartLocation, t);
    }
    static QString stringValueForLatexClass(qint64 v) { return name(PLMCompileFormatNameTable::LatexClass, v); }
    static qint64 latexClassForStringValue(const QString& t) { return value(PLMCompileFormatNameTable::LatexClass, t); }
    static QString stringValueForPostProcessType(qint64 v)
    {
        return name(PLMCompileFormatNameTable::PostProcessType, v);
    }
    static qint64 postProcessTypeForStringValue(const QString& t)
    {
        return value(PLMCompileFormatNameTable::PostProcessType, t);
    }

private:
    static QString name(PLMCompileFormatNameTable table, qint64 number)
    {
        return PLMCompileFormatValueNames::nameForValue(table, number);
    }
    static qint64 value(PLMCompileFormatNameTable table, const QString& text)
    {
        return PLMCompileFormatValueNames::valueForName(table, text);
    }
    void readPostProcessingValues(const platform::XMLElement& element, QVariantMap& options) const;
    platform::XMLElement sectionLayoutXMLElement(const QVariantMap& layout) const;
    QVariantMap sectionLayoutFromXMLElement(const platform::XMLElement& element) const;
    platform::XMLElement styleXMLElement(const QVariantMap& style) const;

    QVariantMap m_options;
    bool m_builtInFormat = false;
    bool m_legacyEbookFormat = false;
    bool m_containsModernEbookFormat = false;
    bool m_sectionLayoutsNeedEbookUpdate = false;
};
