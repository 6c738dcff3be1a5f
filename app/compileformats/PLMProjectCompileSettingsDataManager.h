#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

class PLMCompileDraftHelper;

// The project's compile settings file ("Settings/compile.xml") and the pieces of it that compile format files
// share: the stored names of the compile file types, replacement rows and MultiMarkdown metadata rows.
//
// A manager holds the project compile options (keys PLMCompileProject...), the per-format project settings
// (format identifier to a record of PLMFormatSettings... keys; its per-type front and back matter dictionary
// is keyed by the compile file type's decimal text), the format used last per compile file type and the type
// chosen last. Users set the compile engine, read the file, then take the fields; to save they set the fields
// and write xmlData() atomically. Dictionaries are written in ascending key order (file types by number), so a
// file read and written again is unchanged.
class PLM_EXPORT PLMProjectCompileSettingsDataManager {
public:
    PLMProjectCompileSettingsDataManager();

    // The engine that checks identifiers against the project and gives the default options; not owned. Null
    // stands for an engine without a project.
    const PLMCompileDraftHelper* compileDraftHelper() const { return m_compileDraftHelper; }
    void setCompileDraftHelper(const PLMCompileDraftHelper* helper) { m_compileDraftHelper = helper; }
    const QVariantMap& projectCompileOptions() const { return m_projectCompileOptions; }
    void setProjectCompileOptions(const QVariantMap& options) { m_projectCompileOptions = options; }
    const QVariantMap& formatSettings() const { return m_formatSettings; }
    void setFormatSettings(const QVariantMap& settings) { m_formatSettings = settings; }
    const QMap<qint64, QString>& lastUsedFormats() const { return m_lastUsedFormats; }
    void setLastUsedFormats(const QMap<qint64, QString>& formats) { m_lastUsedFormats = formats; }
    qint64 selectedFileType() const { return m_selectedFileType; }
    void setSelectedFileType(qint64 type) { m_selectedFileType = type; }

    // Reads the file. A missing file gives the default settings and true; a file that does not parse gives
    // the defaults and false; a root other than `CompileSettings` gives false and changes nothing. Identifiers
    // that no longer name anything in the project are replaced or dropped.
    bool readFromURL(const QUrl& url);
    // The whole file as UTF-8 XML.
    QByteArray xmlData() const;
    // The engine's default project options, no format settings, no last used formats, file type 0.
    void revertToDefaultSettings();

    // Compile file types by their stored strings: 0 "Print", 1 "pdf", 2 "rtf", 3 "rtfd", 4 "docx", 5 "doc",
    // 6 "odt", 7 "txt", 8 "html", 9 "fdx", 10 "Fountain", 11 "epub3", 12 "epub2", 13 "kf8", 14 "mobi", 16 "webarchive",
    // 17 "fcf", 30 "mmd", 31 "mmd-latex", 32 "mmd-odt", 33 "mmd-html", 34 "mmd-odf", 35 "mmd-pdf", 50 "pandoc-docx", 51
    // "pandoc-docbook", 52 "pandoc-epub". A number without a string of its own is written "Print"; reading compares
    // lower-cased texts, and a text that names no type reads as 0.
    static qint64 compileFileTypeForFileTypeString(const QString& text);
    static QString fileTypeStringForCompileFileType(qint64 type);
    // Whether the type has a stored string of its own (15 and the gaps have none).
    static bool compileFileTypeHasOwnString(qint64 type);

    // Replacement rows ("variable", "replacement" and the flags "ignore", "regEx", "caseSensitive",
    // "wholeWord") as `Replacement` children of an element of the given name; none for an empty list.
    static QVariantList replacementsFromXMLElement(const platform::XMLElement& element);
    static platform::XMLElement replacementsXMLElementFromReplacements_name(
        const QVariantList& replacements, const QString& elementName);

    // MultiMarkdown metadata rows ("key" and "data", or the project-metadata placeholder row) as `Value`
    // children of an element of the given name; none for an empty list.
    static QVariantList multiMarkdownMetaDataFromXMLElement(const platform::XMLElement& element);
    static platform::XMLElement multiMarkdownMetaDataXMLElementFromMetaData_name(
        const QVariantList& rows, const QString& elementName);

    // Elements of the file, in file order. Readers store every key they own.
    platform::XMLElement projectSettingsXMLElement() const;
    platform::XMLElement contentProjectSettingsXMLElement() const;
    platform::XMLElement optionsProjectSettingsXMLElement() const;
    platform::XMLElement metaDataSettingsXMLElement() const;
    platform::XMLElement currentSelectionXMLElement() const;
    platform::XMLElement formatSettingsXMLElement() const;
    platform::XMLElement lastUsedFormatsXMLElement() const;
    QVariantMap readProjectCompileOptionsFromXMLElement(const platform::XMLElement& element) const;
    void readContentElement_intoProjectCompileOptions(const platform::XMLElement& element, QVariantMap& options) const;
    void readOptionsElement_intoProjectCompileOptions(const platform::XMLElement& element, QVariantMap& options) const;
    void readMetaDataElement_intoProjectCompileOptions(const platform::XMLElement& element, QVariantMap& options) const;
    static qint64 readCurrentSelectionFromXMLElement(const platform::XMLElement& element);
    QVariantMap readFormatSettingsFromXMLElement(const platform::XMLElement& element) const;
    static QMap<qint64, QString> readLastUsedFormatsFromXMLElement(const platform::XMLElement& element);

    // A new project's settings file: the default options titled with the package's name and, for the format
    // "DEFAULT", a layout map giving the group, text, new-page and as-is section types their built-in layouts.
    // Nothing is written when the group, text and new-page types are all missing.
    static void
    createDefaultFormatSectionLayoutsMapForProjectAtPath_groupSectionType_textSectionType_newPageSectionType_asIsSectionTypeUUID(
        const QString& projectPath, const QString& groupType, const QString& textType, const QString& newPageType,
        const QString& asIsType);
    // Rewrites the project's settings file in template form (kept: the title-page and footnote flags,
    // MultiMarkdown rows with their title, author and date turned into placeholders, the Pandoc levels,
    // replacements, and the format settings, file type and last used formats), or removes a file that cannot
    // be read. The new file replaces the old one atomically.
    static void convertCompileSettingsToProjectTemplateSettingsForProjectAtPath(const QString& projectPath);
    static bool hasScriptTitlePageForRootElement(const platform::XMLElement& root);
    static void getRootElement_convertsInspectorFootnotesToEndnotes_andInlineFootnotesToEndnotes(
        const platform::XMLElement& root, bool* linkedFootnotesToEndnotes, bool* inlineFootnotesToEndnotes);
    static bool hasReplacementsForRootElement(const platform::XMLElement& root);
    static bool hasMMDMetaDataForRootElement(const platform::XMLElement& root);
    static bool hasPandocLevelSettingsForRootElement(const platform::XMLElement& root);

private:
    void readTemplateSettingsFromRootElement(const platform::XMLElement& root);
    void checkSelectedFileTypeAgainstLastUsedFormat();

    const PLMCompileDraftHelper* m_compileDraftHelper = nullptr;
    QVariantMap m_projectCompileOptions;
    QVariantMap m_formatSettings;
    QMap<qint64, QString> m_lastUsedFormats;
    qint64 m_selectedFileType = 0;
};
