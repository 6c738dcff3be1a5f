/*
 * Writes Settings/compile.xml for a new project, rewrites it in reduced form for a template, and
 * loads that reduced form back into a manager's members. The XML is walked with small helpers that
 * pass null elements along, so a missing branch reads as empty text or as no children, without a
 * test at each level. Writer and reader use the same checks for what counts as present, so an
 * element name or a condition changed on one side has to change on the other. The reader starts
 * from the default settings and lays the template's values over them; what the writer leaves out
 * therefore comes back as a default.
 */
#include "PLMProjectCompileSettingsDataManager.h"

#include "app/compileformats/PLMCompileEngineValues.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The settings file of a new project, and the template form: what a project saved as a template keeps of its
// compile settings, and how a project made from the template reads them.

using platform::XMLElement;

namespace projectcompilesettingstemplates {

// Walks down one child name at a time from root and gives a null element as soon as a step finds
// nothing. A null root gives null too, which lets callers chain from a branch that may be absent.
// With several children of one name, the walk follows a single one of them and does not go back to
// try another.
XMLElement path(const XMLElement& root, std::initializer_list<const char*> names)
{
    XMLElement element = root;
    for (const char* name : names) {
        // Tested before each step, so the lookup is not called on a null parent. The result of the
        // last step is returned untested and may be null.
        if (element.isNull())
            return {};
        element = JXXMLElementAdditions::firstChildElementWithName(element, QString::fromLatin1(name));
    }
    return element;
}

// Turns an absent element into empty text, so the boolean and level checks need no null test of
// their own. Callers that must tell an absent element from an empty one have to test the element
// itself.
QString text(const XMLElement& element)
{
    return element.isNull() ? QString("") : PLMXMLElementReading::text(element);
}

// An element that is there but has no child elements counts as absent: an empty Replacements list
// is treated like no list.
bool hasChildElements(const XMLElement& element)
{
    return !element.isNull() && !element.childElements().isEmpty();
}

QString settingsFilePath(const QString& projectPath)
{
    return QDir(projectPath).filePath(QStringLiteral("Settings/compile.xml"));
}

// Version and encoding are set before the document is turned into bytes, since they belong to the
// XML declaration at its head.
QByteArray documentData(const XMLElement& root)
{
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

// Writes the file, making the Settings folder when the package has none.
void writeSettingsFile(const QString& projectPath, const QByteArray& data)
{
    const QString settings = QDir(projectPath).filePath(QStringLiteral("Settings"));
    // A real folder, or a link that leads to one, is used as it is; otherwise the folder is made
    // first. If that fails nothing is written, because the file would have no folder to go into.
    if (!QFileInfo(settings).isDir() && !platform::makeFolderReplacingLink(settings))
        return;
    // The atomic write keeps a reader from seeing half a file and leaves the earlier contents in
    // place if the write fails.
    platform::writeDataToFileAtomically(data, settingsFilePath(projectPath));
}

// A MultiMarkdown row as a template keeps it: the author's own title, author and date become placeholders,
// affiliation and copyright go; rows holding a placeholder already stay. Nothing for a dropped row.
std::optional<QVariantMap> templateRow(const QVariantMap& row)
{
    const QString data = row.value(PLMMetaDataRowDataKey).toString();
    if (data.contains(QLatin1String("<$")) && data.contains(QLatin1Char('>')))
        return row;
    // Lower-casing is for the comparison only. The row keeps its key as written, so "Author" with
    // a person's name becomes "Author" with the author placeholder.
    const QString key = row.value(PLMMetaDataRowKeyKey).toString().toLower();
    // Works on a copy and replaces only the data entry, so other entries of the row, its key among
    // them, carry over.
    const auto with = [&row](const char* placeholder) {
        QVariantMap converted = row;
        converted.insert(PLMMetaDataRowDataKey, QString::fromLatin1(placeholder));
        return converted;
    };
    if (key == QLatin1String("author") || key == QLatin1String("latex author"))
        return with("<$author>");
    if (key == QLatin1String("title") || key == QLatin1String("latex title"))
        return with("<$projecttitle>");
    if (key == QLatin1String("date"))
        return with("<$date>");
    if (key == QLatin1String("affiliation") || key == QLatin1String("copyright"))
        return std::nullopt;
    return row;
}

// The Pandoc level elements a template carries: the shift of this version and the older header level.
const char* const pandocLevelElements[] = {"PandocShiftHeaderLevelsBy", "PandocHeaderLevel", "PandocEpubChapterLevel"};

} // namespace projectcompilesettingstemplates

bool PLMProjectCompileSettingsDataManager::hasScriptTitlePageForRootElement(const XMLElement& root)
{
    using namespace projectcompilesettingstemplates;
    return JXBoolFromXMLStringValue(
        text(path(root, {"ProjectSettings", "Options", "Scriptwriting", "FirstPageIsTitle"})));
}

// Either output pointer may be null when the caller wants just one answer. A pointer that is given
// is always written, with false as well as true, so the caller's earlier value does not survive.
void PLMProjectCompileSettingsDataManager::
    getRootElement_convertsInspectorFootnotesToEndnotes_andInlineFootnotesToEndnotes(
        const XMLElement& root, bool* linkedFootnotesToEndnotes, bool* inlineFootnotesToEndnotes)
{
    using namespace projectcompilesettingstemplates;
    const XMLElement options = path(root, {"ProjectSettings", "Options"});
    if (linkedFootnotesToEndnotes)
        *linkedFootnotesToEndnotes = JXBoolFromXMLStringValue(text(path(options, {"LinkedFootnotesAsEndnotes"})));
    if (inlineFootnotesToEndnotes)
        *inlineFootnotesToEndnotes = JXBoolFromXMLStringValue(text(path(options, {"InlineFootnotesAsEndnotes"})));
}

bool PLMProjectCompileSettingsDataManager::hasReplacementsForRootElement(const XMLElement& root)
{
    using namespace projectcompilesettingstemplates;
    return hasChildElements(path(root, {"ProjectSettings", "Replacements"}));
}

bool PLMProjectCompileSettingsDataManager::hasMMDMetaDataForRootElement(const XMLElement& root)
{
    using namespace projectcompilesettingstemplates;
    return hasChildElements(path(root, {"ProjectSettings", "MetaData", "MMDMetaData"}));
}

// One level element with text is enough. An element that is present but empty does not count,
// which matches the writer, where empty levels are not copied.
bool PLMProjectCompileSettingsDataManager::hasPandocLevelSettingsForRootElement(const XMLElement& root)
{
    using namespace projectcompilesettingstemplates;
    const XMLElement metaData = path(root, {"ProjectSettings", "MetaData"});
    for (const char* name : pandocLevelElements) {
        if (!text(path(metaData, {name})).isEmpty())
            return true;
    }
    return false;
}

void PLMProjectCompileSettingsDataManager::
    createDefaultFormatSectionLayoutsMapForProjectAtPath_groupSectionType_textSectionType_newPageSectionType_asIsSectionTypeUUID(
        const QString& projectPath, const QString& groupType, const QString& textType, const QString& newPageType,
        const QString& asIsType)
{
    using namespace projectcompilesettingstemplates;
    // The as-is type is not part of this test: on its own it does not cause a settings file to be
    // written, but it does get a row when one of the other three types is set.
    if (groupType.isEmpty() && textType.isEmpty() && newPageType.isEmpty())
        return;
    QVariantList map;
    // Pairs each section type with the identifier of the layout it gets. The pairs hold references
    // to the parameters, so they are valid only during this call. With group type "A", no text
    // type, new-page type "B" and as-is type "C", the loop appends three rows, for A, B and C, in
    // that order.
    const std::pair<const QString&, const char*> entries[] = {{groupType, "NEW-PAGE-HEADER-WITH-TEXT"},
        {textType, "TEXT-SECTION"}, {newPageType, "NEW-PAGE"}, {asIsType, "AS-IS"}};
    for (const auto& [type, layout] : entries) {
        if (!type.isEmpty())
            map.append(QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, type},
                {PLMSectionLayoutsMapSectionLayoutIdentifier, QString::fromLatin1(layout)}});
    }
    // A fresh local manager produces the XML, so the file holds the manager's starting state plus
    // the two settings made here.
    PLMProjectCompileSettingsDataManager manager;
    // The title is the last path component without its final suffix: "Novel.v2.ext" gives
    // "Novel.v2". The path must not end in a slash, or the title would be empty.
    manager.setProjectCompileOptions(PLMCompileEngineValues::defaultProjectCompileOptionsWithProjectTitle(
        QFileInfo(projectPath).completeBaseName()));
    // The layouts map is stored under the identifier of the Default format, so it applies to that
    // format alone.
    manager.setFormatSettings(
        {{PLMCompileDefaultFormatIdentifier, QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});
    writeSettingsFile(projectPath, manager.xmlData());
}

void PLMProjectCompileSettingsDataManager::convertCompileSettingsToProjectTemplateSettingsForProjectAtPath(
    const QString& projectPath)
{
    using namespace projectcompilesettingstemplates;
    const QString filePath = settingsFilePath(projectPath);
    // QFileInfo::exists follows links and is false for a link whose target is gone. The second
    // test lets such a link through to the steps below instead of treating it as no file.
    if (!QFileInfo::exists(filePath) && !QFileInfo(filePath).isSymLink())
        return;
    const platform::XMLDocument document = platform::XMLDocument::fromFile(
        filePath, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
    const XMLElement root = document.isNull() ? XMLElement() : document.rootElement();
    const XMLElement formatSettings = path(root, {"FormatSettings"});
    // A document that could not be loaded gives a null root and so ends up here as well. Without
    // format settings there is nothing to build a template from, and the ordinary file is removed
    // so that the template does not carry the project's own settings.
    if (formatSettings.isNull()) {
        QFile::remove(filePath);
        return;
    }

    XMLElement templateRoot = XMLElement::create(QStringLiteral("CompileSettings"));
    // Marks the root as the template form. readTemplateSettingsFromRootElement does not test this
    // mark itself, so the choice of reader lies with its caller.
    JXXMLElementAdditions::addAttributeWithName_stringValue(
        templateRoot, QStringLiteral("Template"), JXXMLStringValueFromBool(true));
    const bool titlePage = hasScriptTitlePageForRootElement(root);
    const bool replacements = hasReplacementsForRootElement(root);
    const bool mmdMetaData = hasMMDMetaDataForRootElement(root);
    const bool pandocLevels = hasPandocLevelSettingsForRootElement(root);
    bool linkedToEndnotes = false, inlineToEndnotes = false;
    getRootElement_convertsInspectorFootnotesToEndnotes_andInlineFootnotesToEndnotes(
        root, &linkedToEndnotes, &inlineToEndnotes);

    // ProjectSettings is created only when it will have something to hold. The reader tests the
    // same five flags before it looks at project options, so the two conditions belong together.
    if (titlePage || replacements || mmdMetaData || linkedToEndnotes || inlineToEndnotes) {
        XMLElement projectSettings = XMLElement::create(QStringLiteral("ProjectSettings"));
        if (titlePage || linkedToEndnotes || inlineToEndnotes) {
            XMLElement options = XMLElement::create(QStringLiteral("Options"));
            // Only options that are on are written. An option that is off has no element, and the
            // reader then leaves its default alone.
            const QString yes = JXXMLStringValueFromBool(true);
            if (titlePage) {
                XMLElement script = XMLElement::create(QStringLiteral("Scriptwriting"));
                JXXMLElementAdditions::addChildElementWithName_stringValue(
                    script, QStringLiteral("FirstPageIsTitle"), yes);
                options.addChild(script);
            }
            if (linkedToEndnotes)
                JXXMLElementAdditions::addChildElementWithName_stringValue(
                    options, QStringLiteral("LinkedFootnotesAsEndnotes"), yes);
            if (inlineToEndnotes)
                JXXMLElementAdditions::addChildElementWithName_stringValue(
                    options, QStringLiteral("InlineFootnotesAsEndnotes"), yes);
            projectSettings.addChild(options);
        }
        if (mmdMetaData || pandocLevels) {
            const XMLElement oldMetaData = path(root, {"ProjectSettings", "MetaData"});
            XMLElement metaData = XMLElement::create(QStringLiteral("MetaData"));
            if (mmdMetaData) {
                QVariantList rows;
                // Rows are parsed, filtered through templateRow and written out again rather than
                // copied as XML, so personal data in them does not reach the template unless it
                // sits in a row that templateRow keeps.
                for (const QVariant& row : multiMarkdownMetaDataFromXMLElement(path(oldMetaData, {"MMDMetaData"}))) {
                    if (const std::optional<QVariantMap> kept = templateRow(row.toMap()))
                        rows.append(*kept);
                }
                const XMLElement list
                    = multiMarkdownMetaDataXMLElementFromMetaData_name(rows, QStringLiteral("MMDMetaData"));
                if (!list.isNull())
                    metaData.addChild(list);
            }
            if (pandocLevels) {
                // The same name table drives the check and this copy, so a name added to it is
                // detected and carried over. The reader looks the elements up one by one and needs
                // its own change.
                for (const char* name : pandocLevelElements) {
                    const QString level = text(path(oldMetaData, {name}));
                    if (!level.isEmpty())
                        JXXMLElementAdditions::addChildElementWithName_stringValue(
                            metaData, QString::fromLatin1(name), level);
                }
            }
            // Filtering can drop rows, so MetaData may end up with no children; it is then left
            // out.
            if (hasChildElements(metaData))
                projectSettings.addChild(metaData);
        }
        if (replacements) {
            const XMLElement list = replacementsXMLElementFromReplacements_name(
                replacementsFromXMLElement(path(root, {"ProjectSettings", "Replacements"})),
                QStringLiteral("Replacements"));
            if (!list.isNull())
                projectSettings.addChild(list);
        }
        templateRoot.addChild(projectSettings);
    }

    for (const char* name : {"FormatSettings", "CurrentFileType", "LastUsedFormats"}) {
        XMLElement kept = path(root, {name});
        if (kept.isNull())
            continue;
        // The element is taken out of the loaded tree before it joins the new one, so it is moved
        // whole with everything below it.
        kept.detach();
        templateRoot.addChild(kept);
    }
    // The template form replaces the file in one step: a failed write leaves the ordinary form in place.
    writeSettingsFile(projectPath, documentData(templateRoot));
}

void PLMProjectCompileSettingsDataManager::readTemplateSettingsFromRootElement(const XMLElement& root)
{
    using namespace projectcompilesettingstemplates;
    // Has to come first: the steps below overwrite only what the template contains, and without
    // the reset, values from earlier settings would remain.
    revertToDefaultSettings();
    // Clears the rows of the defaults, so a template without MultiMarkdown rows gives an empty
    // list and not the default ones. It stands before the early return so that it takes effect in
    // that case too.
    m_projectCompileOptions.insert(PLMCompileProjectMultiMarkdownMetaData, QVariantList());
    if (const XMLElement formats = path(root, {"FormatSettings"}); !formats.isNull())
        m_formatSettings = readFormatSettingsFromXMLElement(formats);
    if (const XMLElement type = path(root, {"CurrentFileType"}); !type.isNull())
        m_selectedFileType = readCurrentSelectionFromXMLElement(type);
    if (const XMLElement lastUsed = path(root, {"LastUsedFormats"}); !lastUsed.isNull())
        m_lastUsedFormats = readLastUsedFormatsFromXMLElement(lastUsed);

    const bool titlePage = hasScriptTitlePageForRootElement(root);
    const bool replacements = hasReplacementsForRootElement(root);
    const bool mmdMetaData = hasMMDMetaDataForRootElement(root);
    bool linkedToEndnotes = false, inlineToEndnotes = false;
    getRootElement_convertsInspectorFootnotesToEndnotes_andInlineFootnotesToEndnotes(
        root, &linkedToEndnotes, &inlineToEndnotes);
    if (!titlePage && !replacements && !mmdMetaData && !linkedToEndnotes && !inlineToEndnotes)
        return;

    // Changes are collected in a copy that starts from the defaults and is stored at the end in
    // one assignment.
    QVariantMap options = m_projectCompileOptions;
    const XMLElement metaData = path(root, {"ProjectSettings", "MetaData"});
    if (titlePage)
        options.insert(PLMCompileProjectFDXFirstPageIsTitle, true);
    if (mmdMetaData) {
        const QVariantList rows = multiMarkdownMetaDataFromXMLElement(path(metaData, {"MMDMetaData"}));
        if (!rows.isEmpty())
            options.insert(PLMCompileProjectMultiMarkdownMetaData, rows);
    }
    if (hasPandocLevelSettingsForRootElement(root)) {
        const XMLElement shift = path(metaData, {"PandocShiftHeaderLevelsBy"});
        const XMLElement headerLevel = path(metaData, {"PandocHeaderLevel"});
        const XMLElement chapter = path(metaData, {"PandocEpubChapterLevel"});
        // The newer element wins when both are there. The older one holds a level, turned into a
        // shift by 1 - level: level 1 gives 0, level 3 gives -2. With neither, which happens when
        // only the chapter level is set, the shift is 0. Presence of the element decides here, not
        // its text.
        options.insert(PLMCompileProjectPandocShiftHeaderLevelsBy,
            !shift.isNull()             ? JXIntegerFromXMLStringValue(text(shift))
                : !headerLevel.isNull() ? 1 - JXIntegerFromXMLStringValue(text(headerLevel))
                                        : qint64(0));
        // Without a chapter level element the split level is 1, even if the default options hold
        // another value.
        options.insert(PLMCompileProjectPandocEPubSplitAtChapterLevel,
            chapter.isNull() ? qint64(1) : JXIntegerFromXMLStringValue(text(chapter)));
    }
    if (replacements) {
        const QVariantList rows = replacementsFromXMLElement(path(root, {"ProjectSettings", "Replacements"}));
        if (!rows.isEmpty())
            options.insert(PLMCompileProjectReplacements, rows);
    }
    // Only true is ever inserted here; a flag that is off leaves whatever the default options say.
    if (linkedToEndnotes)
        options.insert(PLMCompileProjectExportLinkedFootnotesAsEndnotes, true);
    if (inlineToEndnotes)
        options.insert(PLMCompileProjectExportInlineFootnotesAsEndnotes, true);
    m_projectCompileOptions = options;
}
