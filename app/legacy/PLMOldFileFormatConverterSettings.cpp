// The converter's carrying over of a previous-format project's settings and metadata: the older compile
// settings kept aside, project properties as compile settings, section types (kept by the exporter, from
// the project's template, or made), typed custom metadata fields restored, and the UI settings re-keyed.

#include "PLMOldFileFormatConverter.h"

#include "app/compileformats/PLMCompileEngineValues.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/legacy/PLMLegacyCompileFormatConverter.h"
#include "app/legacy/PLMLegacyProjectPackage.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLNode.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace plmlegacysettings {

using platform::XMLElement;
using platform::XMLNode;

// Accepts a null element and hands a null one back, so lookups can be chained through several
// levels with a single null check at the end.
XMLElement child(const XMLElement& element, const QString& name)
{
    return element.isNull() ? XMLElement() : JXXMLElementAdditions::firstChildElementWithName(element, name);
}

// A missing element, a missing child and a child without text all come back as an empty string.
// Callers therefore only test isEmpty() and cannot tell these cases apart.
QString childText(const XMLElement& element, const QString& name)
{
    const XMLElement found = child(element, name);
    return found.isNull() ? QString() : found.stringValue();
}

// Returns the child that is already there or a new, empty one attached to the element. The
// parameter is const, so addChild is called on a temporary copy; this counts on copies of an
// XMLElement referring to the same node in the tree, as do the other helpers that edit through a
// const reference.
XMLElement childMadeIfMissing(const XMLElement& element, const QString& name)
{
    XMLElement found = child(element, name);
    if (found.isNull()) {
        found = XMLElement::create(name);
        XMLElement(element).addChild(found);
    }
    return found;
}

// Overwrites the text of the first child with this name, or adds such a child when there is none.
// Further children of the same name are left as they are; removeChildrenNamed is the helper for
// clearing them all.
void setChildText(const XMLElement& element, const QString& name, const QString& text)
{
    XMLElement found = child(element, name);
    if (found.isNull())
        XMLElement(element).addChild(XMLElement::create(name, text));
    else
        found.setStringValue(text);
}

// Looks at direct children only, so an element of the same name deeper in the tree survives.
void removeChildrenNamed(const XMLElement& element, const QString& name)
{
    XMLElement parent = element;
    // Runs from the last child to the first, because removing a child shifts the ones behind it
    // down by one; a forward loop would skip the neighbour of each removed child.
    for (qsizetype i = parent.childCount() - 1; i >= 0; --i) {
        const XMLNode node = parent.childAtIndex(i);
        if (node.isElement() && node.name() == name)
            parent.removeChildAtIndex(i);
    }
}

// Calls visit for every "BinderItem" below the element, the items of each "Children" too.
void forEachBinderItem(const XMLElement& element, const std::function<void(const XMLElement&)>& visit, int depth = 0)
{
    // The null test ends the recursion at items without "Children". The depth limit bounds the
    // recursion on extremely nested input: calls at depths 0 to 200 do their work, and anything
    // nested deeper is left unvisited.
    if (element.isNull() || depth > 200)
        return;
    for (const XMLElement& item : element.childElements()) {
        if (item.name() != QLatin1String("BinderItem"))
            continue;
        // The item is visited before its children, so the callback may add or change elements such
        // as "MetaData" on it without disturbing the descent.
        visit(item);
        forEachBinderItem(child(item, QStringLiteral("Children")), visit, depth + 1);
    }
}

// An absent attribute reads as an empty string, which callers use as "no identifier".
QString attributeValue(const XMLElement& element, const QString& name)
{
    const XMLNode attribute = element.attributeForName(name);
    return attribute.isNull() ? QString() : attribute.stringValue();
}

// Which items stand for the previous format's page-break and compile-as-is flags; their section types are set.
struct FlaggedItems {
    // Unique ID of the item mapped to the identifier of its new section type. The in-memory items
    // are already changed; this is what assignUpdatedSectionTypes_inBinderElement needs to make
    // the same change in the XML.
    QHash<QString, QString> assignments;
    // The two flags tell whether at least one item received the type, so that callers list a
    // legacy section type only when something uses it.
    bool pageBreakSeen = false;
    bool asIsSeen = false;
};
// Goes through the in-memory items, sets the type on each flagged one and records it. Items with
// neither flag are not touched and do not appear in the assignments.
FlaggedItems assignFlaggedItems(
    const PLMBinderDocumentList& items, const QString& pageBreakType, const QString& asIsType)
{
    FlaggedItems flagged;
    for (const PLMBinderDocumentPointer& item : items) {
        QString type;
        // The page-break flag is tested first and wins: an item that has it and also carries the
        // section type "As-Is" gets pageBreakType and does not set asIsSeen. The as-is text is
        // compared without regard to case.
        if (item->legacyPageBreakBefore()) {
            type = pageBreakType;
            flagged.pageBreakSeen = true;
        } else if (item->sectionType().toLower() == QLatin1String("as-is")) {
            type = asIsType;
            flagged.asIsSeen = true;
        } else {
            continue;
        }
        item->setSectionType(type);
        flagged.assignments.insert(item->uniqueID(), type);
    }
    return flagged;
}

QVariantMap sectionType(const QString& name, const QString& identifier)
{
    return {{PLMSectionTypeNameKey, name}, {PLMSectionTypeIdentifierKey, identifier}};
}

// Folders and files need different calls. A source that does not exist counts as a file here, and
// the rename then fails and returns false, so callers may try entries that are not there.
// QFile::rename also refuses to replace an existing destination.
bool moveEntry(const QString& source, const QString& destination)
{
    return QFileInfo(source).isDir() ? QDir().rename(source, destination) : QFile::rename(source, destination);
}

// The entries an editor's keys begin with.
const QString Editors[] = {QStringLiteral("mainDocumentEditor"), QStringLiteral("supportingDocumentEditor")};

// Translates numeric item IDs to UUIDs in their original order. IDs that the map does not know are
// dropped, so the result can be shorter than the input or empty: with only 5 mapped to "A", the
// entries 5 and 9 give just "A".
QStringList uuidsForEntries(const QVariantList& entries, const PLMLegacyIDMap& map, bool editorStandIns)
{
    QStringList uuids;
    for (const QVariant& entry : entries) {
        // An ID may be stored as text or as a number; both are brought to the same integer type
        // before the lookup.
        const qint64 number = entry.metaType().id() == QMetaType::QString
            ? JXIntegerFromXMLStringValue(entry.toString())
            : entry.toLongLong();
        // The map is asked first, so the two fixed numbers below are replaced by their editor
        // names only if no item has that ID, and only if the caller asked for it with
        // editorStandIns.
        if (const auto it = map.constFind(number); it != map.cend())
            uuids.append(*it);
        else if (editorStandIns && number == -412)
            uuids.append(QStringLiteral("MAIN_EDITOR_UUID"));
        else if (editorStandIns && number == -243)
            uuids.append(QStringLiteral("SUPPORTING_EDITOR_UUID"));
    }
    return uuids;
}

} // namespace plmlegacysettings

using platform::XMLElement;

// Moves the older compile settings out of the project's settings folder into its legacy compile
// folder. The conversion of the project properties looks for compile.plist in that folder, so this
// has to run before it for those settings to be picked up.
void PLMOldFileFormatConverter::remove2xCompileSettingsFrom3xProjectAtPath(const QString& projectPath) const
{
    const QDir settings(PLMLegacyProjectPackage::settingsFolderPath(projectPath));
    const bool compile = QFileInfo::exists(settings.filePath(QStringLiteral("compile.plist")));
    const bool templateCompile = QFileInfo::exists(settings.filePath(QStringLiteral("template_compile.plist")));
    const QString presets = settings.filePath(QStringLiteral("Compile Presets"));
    // A presets folder counts only if it holds something. An empty one is deleted here and does
    // not by itself cause the legacy folder to be made.
    bool hasPresets = false;
    if (QFileInfo(presets).isDir()) {
        hasPresets = !QDir(presets).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
        if (!hasPresets)
            QDir(presets).removeRecursively();
    }
    // With none of the three present, nothing is created or moved, and the clean-up at the end of
    // the method is not reached either.
    if (!compile && !templateCompile && !hasPresets)
        return;
    // mkpath also succeeds if the folder is already there. A failure is only logged, and the moves
    // below are still attempted.
    const QDir kept(PLMLegacyProjectPackage::legacyCompileFolderPath(projectPath));
    if (!QDir().mkpath(kept.path()))
        qWarning().noquote() << "error:" << kept.path() << "could not be made";
    // Each of the three is tried without checking which were found; for an absent one the move
    // fails and changes nothing. The presets folder is renamed from "Compile Presets" to "Presets"
    // on the way.
    plmlegacysettings::moveEntry(
        settings.filePath(QStringLiteral("compile.plist")), kept.filePath(QStringLiteral("compile.plist")));
    plmlegacysettings::moveEntry(settings.filePath(QStringLiteral("template_compile.plist")),
        kept.filePath(QStringLiteral("template_compile.plist")));
    plmlegacysettings::moveEntry(presets, kept.filePath(QStringLiteral("Presets")));
    for (const QString& name : settings.entryList({QStringLiteral("compile*.plist")}, QDir::Files))
        QFile::remove(settings.filePath(name));
}

// Builds compile.xml from up to three sources, from weakest to strongest: the settings already in
// compile.xml, the kept older compile.plist merged into them by the legacy converter, and the
// non-empty project properties on top.
void PLMOldFileFormatConverter::convertProjectPropertiesToCompileSettingsInProjectXML_forProjectAtPath_IDMap(
    const XMLElement& root, const QString& projectPath, const PLMLegacyIDMap& map) const
{
    const XMLElement properties = plmlegacysettings::child(root, QStringLiteral("ProjectProperties"));
    const QString title = plmlegacysettings::childText(properties, QStringLiteral("ProjectTitle"));
    const QString abbreviated = plmlegacysettings::childText(properties, QStringLiteral("AbbreviatedTitle"));
    const QString fullName = plmlegacysettings::childText(properties, QStringLiteral("FullName"));
    const QString firstName = plmlegacysettings::childText(properties, QStringLiteral("FirstName"));
    const QString lastName = plmlegacysettings::childText(properties, QStringLiteral("LastName"));
    const QString legacyFile
        = QDir(PLMLegacyProjectPackage::legacyCompileFolderPath(projectPath)).filePath(QStringLiteral("compile.plist"));
    // The older file is optional. If it is missing and all five properties are empty, there is
    // nothing to carry over and compile.xml is neither created nor rewritten.
    const bool hasLegacyFile = QFileInfo::exists(legacyFile);
    if (!hasLegacyFile && title.isEmpty() && abbreviated.isEmpty() && fullName.isEmpty() && firstName.isEmpty()
        && lastName.isEmpty())
        return;
    const QString compileXML
        = QDir(PLMLegacyProjectPackage::settingsFolderPath(projectPath)).filePath(QStringLiteral("compile.xml"));
    PLMProjectCompileSettingsDataManager manager;
    // Stays unset if compile.xml is missing or cannot be read, which tells the converter that
    // there are no current settings, as opposed to an empty set of them.
    std::optional<QVariantMap> existing;
    if (QFileInfo::exists(compileXML) && manager.readFromURL(QUrl::fromLocalFile(compileXML)))
        existing = manager.projectCompileOptions();
    QVariantMap options
        = PLMLegacyCompileFormatConverter::sharedInstance()
              .projectCompileSettingsByAddingLegacySettingsPropertyListAtPath_toProjectCompileSettings_binderIDToUUIDMap(
                  hasLegacyFile ? std::optional<QString>(legacyFile) : std::nullopt, existing, map);
    // The properties are inserted after the merge so that they replace whatever it produced. With
    // a merged title of "Draft", a project title of "Atlas" ends up as "Atlas", while an empty
    // project title leaves "Draft" in place.
    if (!title.isEmpty())
        options.insert(PLMCompileProjectDocumentTitle, title);
    if (!abbreviated.isEmpty())
        options.insert(PLMCompileProjectDocumentAbbreviatedTitle, abbreviated);
    // The authors setting is a list, so the full name is stored as a list with one entry.
    if (!fullName.isEmpty())
        options.insert(PLMCompileProjectDocumentAuthors, QStringList {fullName});
    if (!firstName.isEmpty())
        options.insert(PLMCompileProjectDocumentForename, firstName);
    if (!lastName.isEmpty())
        options.insert(PLMCompileProjectDocumentSurname, lastName);
    manager.setProjectCompileOptions(options);
    platform::writeDataToFileAtomically(manager.xmlData(), compileXML);
}

// Tries three sources for the section types, from most to least specific, and stops at the first
// that succeeds. The first two return false before they add anything to the XML, so the next one
// starts with the root unchanged; the last one always adds a list. A new source has to keep to
// this, or the root could receive two lists.
void PLMOldFileFormatConverter::createOrUpdateSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(
    XMLElement& root, const QString& projectPath, const PLMBinderDocumentList& items) const
{
    if (createSectionTypesFromExported2xProjectXML_forProjectAtPath_allBinderDocuments(root, projectPath, items))
        return;
    if (updateSectionTypesFromTemplateInProjectXML_forProjectAtPath(root, projectPath))
        return;
    updateBlankProjectSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(root, projectPath, items);
}

// Uses the section types that the exporter kept under the "Plumener3" settings, completed with the
// two legacy types if flagged items need them. Returns false, with nothing changed, if no usable
// list was kept.
bool PLMOldFileFormatConverter::createSectionTypesFromExported2xProjectXML_forProjectAtPath_allBinderDocuments(
    XMLElement& root, const QString&, const PLMBinderDocumentList& items) const
{
    const XMLElement kept
        = plmlegacysettings::child(plumener3SettingsXMLElementInProjectXML(root), QStringLiteral("SectionTypes"));
    if (kept.isNull())
        return false;
    const std::optional<QVariantList> types
        = PLMProjectListsXML::sectionTypesFromSectionTypesXMLElement_folderTypes_containerTypes_textTypes(
            kept, nullptr, nullptr, nullptr);
    if (!types || types->isEmpty())
        return false;
    const QString pageBreakName = PLMBinderDocumentXML::legacyPageBreakBeforeSectionTypeName();
    const QString asIsName = PLMBinderDocumentXML::legacyAsIsSectionTypeName();
    QString pageBreakType;
    QString asIsType;
    // Looks for legacy types that the kept list already has, by exact name, and takes the first
    // match for each. Reusing their identifiers avoids a second type with the same name.
    for (const QVariant& value : *types) {
        const QVariantMap type = value.toMap();
        if (pageBreakType.isEmpty() && type.value(PLMSectionTypeNameKey).toString() == pageBreakName)
            pageBreakType = type.value(PLMSectionTypeIdentifierKey).toString();
        else if (asIsType.isEmpty() && type.value(PLMSectionTypeNameKey).toString() == asIsName)
            asIsType = type.value(PLMSectionTypeIdentifierKey).toString();
        if (!pageBreakType.isEmpty() && !asIsType.isEmpty())
            break;
    }
    // Remembered before the identifiers are filled in, since afterwards both are non-empty and it
    // could no longer be told which of them the list still lacks.
    const bool pageBreakIsNew = pageBreakType.isEmpty();
    const bool asIsIsNew = asIsType.isEmpty();
    if (pageBreakIsNew)
        pageBreakType = JXStringUtilities::uniqueString();
    if (asIsIsNew)
        asIsType = JXStringUtilities::uniqueString();
    // Needs both identifiers settled, because it writes them straight into the items.
    const plmlegacysettings::FlaggedItems flagged
        = plmlegacysettings::assignFlaggedItems(items, pageBreakType, asIsType);
    // A legacy type is added only if an item uses it and the list did not have it. If only
    // page-break items were found and that type is new, one entry is added and no as-is type.
    QVariantList added;
    if (flagged.pageBreakSeen && pageBreakIsNew)
        added.append(plmlegacysettings::sectionType(pageBreakName, pageBreakType));
    if (flagged.asIsSeen && asIsIsNew)
        added.append(plmlegacysettings::sectionType(asIsName, asIsType));
    // A copy is extended and attached, as the kept element still has its place inside
    // "UserProjectData" until removePlumener3SettingsFromProjectXML takes that block out.
    XMLElement copy = kept.copy().toElement();
    if (!added.isEmpty()) {
        assignUpdatedSectionTypes_inBinderElement(
            flagged.assignments, plmlegacysettings::child(root, QStringLiteral("Binder")));
        PLMProjectListsXML::addSectionTypes_toSectionTypesXMLElement(added, copy);
    }
    root.addChild(copy);
    return true;
}

// Finds the built-in template that the project was made from, creates a throwaway project from it
// and takes over that project's section types, compile formats and compile settings. Since it can
// replace compile.xml, project properties converted into that file beforehand would be lost.
bool PLMOldFileFormatConverter::updateSectionTypesFromTemplateInProjectXML_forProjectAtPath(
    XMLElement& root, const QString& projectPath) const
{
    const QString infoPath
        = QDir(PLMLegacyProjectPackage::settingsFolderPath(projectPath)).filePath(QStringLiteral("templateinfo.xml"));
    QFile infoFile(infoPath);
    if (!infoFile.open(QIODevice::ReadOnly))
        return false;
    const XMLElement info = XMLElement::fromXMLString(QString::fromUtf8(infoFile.readAll()));
    QString title = plmlegacysettings::childText(info, QStringLiteral("Title"));
    if (title.isEmpty())
        return false;
    // Two titles are looked up under a different template name; all others must equal a template's
    // name exactly, including case.
    if (title == QLatin1String("Novel (NaNoWriMo)"))
        title = QStringLiteral("Novel");
    else if (title == QLatin1String("Non-Fiction (with Sub-Heads)"))
        title = QStringLiteral("General Non-Fiction");
    QString templatePath;
    for (const QString& path : PLMCompileEngineValues::builtInProjectTemplatePaths()) {
        // completeBaseName drops only the last suffix, so a template name that itself contains a
        // dot still compares as a whole.
        if (QFileInfo(path).completeBaseName() == title) {
            templatePath = path;
            break;
        }
    }
    if (templatePath.isEmpty())
        return false;
    // The made project is removed on every path once it was made.
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return false;
    // The project goes into the temporary folder under a name of its own, and is deleted with that
    // folder when the method returns.
    const QString madePath = temporary.filePath(JXStringUtilities::uniqueString() + QStringLiteral(".plum"));
    if (!PLMCompileEngineValues::createProjectAtPath_fromTemplateAtPath(madePath, templatePath))
        return false;
    const QDir made(madePath);
    const QDir settings(PLMLegacyProjectPackage::settingsFolderPath(projectPath));
    // Formats are copied only if the project has no such folder yet, so its own formats are never
    // mixed with or replaced by the template's. Only the files directly in the folder are taken.
    if (const QString formats = made.filePath(QStringLiteral("Settings/Compile Formats"));
        QFileInfo(formats).isDir() && !QFileInfo::exists(settings.filePath(QStringLiteral("Compile Formats")))) {
        QDir().mkpath(settings.filePath(QStringLiteral("Compile Formats")));
        for (const QString& name : QDir(formats).entryList(QDir::Files))
            QFile::copy(QDir(formats).filePath(name), settings.filePath(QStringLiteral("Compile Formats/") + name));
    }
    // The index file is found by its suffix, since its name is not assumed. If there are several,
    // sorting by name makes the choice predictable.
    const QStringList indexes = made.entryList({QStringLiteral("*.plumx")}, QDir::Files, QDir::Name);
    if (indexes.isEmpty())
        return false;
    XMLElement madeRoot;
    try {
        // An index that cannot be read is treated like a missing template: the exception ends here
        // and the caller goes on to the default section types.
        madeRoot = PLMProjectIndex::plumenerProjectXMLElementFromFile(made.filePath(indexes.first()));
    } catch (const std::exception&) {
        return false;
    }
    if (madeRoot.isNull())
        return false;
    std::optional<QStringList> folders;
    std::optional<QStringList> containers;
    std::optional<QStringList> texts;
    const std::optional<QVariantList> types
        = PLMProjectListsXML::sectionTypesFromPlumenerProjectXMLElement_folderTypes_containerTypes_textTypes(
            madeRoot, &folders, &containers, &texts);
    // Any one of the four lists is enough for the template to count. Lists that were not found are
    // written as empty ones below.
    const bool any = (types && !types->isEmpty()) || (folders && !folders->isEmpty())
        || (containers && !containers->isEmpty()) || (texts && !texts->isEmpty());
    if (!any)
        return false;
    root.addChild(PLMProjectListsXML::sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes(
        types.value_or(QVariantList()), folders.value_or(QStringList()), containers.value_or(QStringList()),
        texts.value_or(QStringList())));
    // Comes after the last failing return, so a template that turns out to be unusable leaves the
    // project's compile.xml alone. The old file has to be removed first, because QFile::copy does
    // not overwrite.
    if (const QString compile = made.filePath(QStringLiteral("Settings/compile.xml")); QFileInfo::exists(compile)) {
        QFile::remove(settings.filePath(QStringLiteral("compile.xml")));
        QFile::copy(compile, settings.filePath(QStringLiteral("compile.xml")));
    }
    return true;
}

// The last resort: starts from the model's default section types, adds the legacy types that
// flagged items need, and sets up the default format's layouts to match.
void PLMOldFileFormatConverter::updateBlankProjectSectionTypesInProjectXML_forProjectAtPath_allBinderDocuments(
    XMLElement& root, const QString& projectPath, const PLMBinderDocumentList& items) const
{
    // Both identifiers are made up front because the items are assigned before it is known which
    // are needed. One that no item received is not added to the list of types.
    const QString pageBreakType = JXStringUtilities::uniqueString();
    const QString asIsType = JXStringUtilities::uniqueString();
    const plmlegacysettings::FlaggedItems flagged
        = plmlegacysettings::assignFlaggedItems(items, pageBreakType, asIsType);
    QString groupType;
    QString textType;
    // This call also fills groupType and textType, which the default lists and the layouts map
    // below depend on.
    QVariantList types
        = PLMSectionTypesModel::defaultSectionTypesWithDefaultGroupType_defaultTextType(&groupType, &textType);
    const bool assigned = !flagged.assignments.isEmpty();
    if (assigned) {
        assignUpdatedSectionTypes_inBinderElement(
            flagged.assignments, plmlegacysettings::child(root, QStringLiteral("Binder")));
        if (flagged.pageBreakSeen)
            types.append(plmlegacysettings::sectionType(
                PLMBinderDocumentXML::legacyPageBreakBeforeSectionTypeName(), pageBreakType));
        if (flagged.asIsSeen)
            types.append(plmlegacysettings::sectionType(PLMBinderDocumentXML::legacyAsIsSectionTypeName(), asIsType));
    }
    // The three lists are the defaults for folders, containers and texts, in that order: folders
    // get the group type, while containers and texts both get the text type.
    root.addChild(PLMProjectListsXML::sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes(
        types, {groupType}, {textType}, {textType}));
    // The same identifiers as in the XML must be used here, otherwise the layouts would refer to
    // section types that the project does not have. Without any flagged item the last two are
    // passed empty.
    PLMProjectCompileSettingsDataManager::
        createDefaultFormatSectionLayoutsMapForProjectAtPath_groupSectionType_textSectionType_newPageSectionType_asIsSectionTypeUUID(
            projectPath, groupType, textType, assigned ? pageBreakType : QString(), assigned ? asIsType : QString());
}

// Brings the XML in line with the section types already set on the in-memory items, matching them
// by the "UUID" attribute. "MetaData" and "SectionType" are made where missing; items without an
// assignment keep what they have.
void PLMOldFileFormatConverter::assignUpdatedSectionTypes_inBinderElement(
    const QHash<QString, QString>& assignments, const XMLElement& binderElement)
{
    plmlegacysettings::forEachBinderItem(binderElement, [&](const XMLElement& item) {
        const auto it = assignments.constFind(plmlegacysettings::attributeValue(item, QStringLiteral("UUID")));
        if (it != assignments.cend())
            plmlegacysettings::setChildText(plmlegacysettings::childMadeIfMissing(item, QStringLiteral("MetaData")),
                QStringLiteral("SectionType"), *it);
    });
}

// Puts the separator flags and section types that the exporter kept for single items back into the
// binder XML. It writes the same "SectionType" element as
// assignUpdatedSectionTypes_inBinderElement, so for an item that both cover, the one that runs
// later decides.
void PLMOldFileFormatConverter::updateBinderItemsWithDataFromExported2ProjectXML(const XMLElement& root) const
{
    const XMLElement itemData
        = plmlegacysettings::child(plumener3SettingsXMLElementInProjectXML(root), QStringLiteral("BinderItemData"));
    if (itemData.isNull())
        return;
    // What was kept for one item. A null sectionType means that none was recorded, and the item's
    // own is then left alone.
    struct Kept {
        bool separator = false;
        XMLElement sectionType;
    };
    QHash<QString, Kept> kept;
    for (const XMLElement& entry : itemData.childElements()) {
        const QString uuid = plmlegacysettings::attributeValue(entry, QStringLiteral("ID"));
        // Without an ID an entry cannot be matched to an item. If an ID occurs twice, the later
        // entry replaces the earlier one in the hash.
        if (uuid.isEmpty())
            continue;
        Kept data;
        data.separator
            = JXBoolFromXMLStringValue(plmlegacysettings::childText(entry, QStringLiteral("BinderSeparator")));
        data.sectionType = plmlegacysettings::child(entry, QStringLiteral("SectionType"));
        kept.insert(uuid, data);
    }
    if (kept.isEmpty())
        return;
    plmlegacysettings::forEachBinderItem(
        plmlegacysettings::child(root, QStringLiteral("Binder")), [&](const XMLElement& item) {
            const auto it = kept.constFind(plmlegacysettings::attributeValue(item, QStringLiteral("UUID")));
            if (it == kept.cend())
                return;
            // Only a set flag is written. An unset one leaves the item as it is instead of adding
            // an explicit "No".
            if (it->separator)
                plmlegacysettings::setChildText(item, QStringLiteral("BinderSeparator"), QStringLiteral("Yes"));
            if (!it->sectionType.isNull()) {
                const XMLElement metaData = plmlegacysettings::childMadeIfMissing(item, QStringLiteral("MetaData"));
                // All existing section types go before the kept one is added, so the item ends up
                // with exactly one. The element is copied because the original still belongs to
                // the kept settings.
                plmlegacysettings::removeChildrenNamed(metaData, QStringLiteral("SectionType"));
                XMLElement(metaData).addChild(it->sectionType.copy());
            }
        });
}

// Gives custom metadata fields back the types they had before the export. It works in four steps:
// pick the fields known to both lists, drop those whose kept type some item's value contradicts,
// rebuild the field list, then convert the stored values in the items and in the XML.
void PLMOldFileFormatConverter::updateCustomMetaDataIfExported2xProjectXML_allBinderDocuments(
    XMLElement& root, const PLMBinderDocumentList& items) const
{
    const XMLElement keptElement = plmlegacysettings::child(
        plumener3SettingsXMLElementInProjectXML(root), QStringLiteral("CustomMetaDataSettings"));
    if (keptElement.isNull())
        return;
    const QVariantList keptFields = PLMProjectListsXML::customMetaDataListFromCustomMetaDataXMLElement(keptElement);
    const QVariantList rootFields
        = PLMProjectListsXML::customMetaDataListFromPlumenerProjectXMLElement(root).value_or(QVariantList());
    if (keptFields.isEmpty() || rootFields.isEmpty())
        return;
    QHash<QString, QVariantMap> keptByIdentifier;
    for (const QVariant& field : keptFields)
        keptByIdentifier.insert(field.toMap().value(PLMCustomMetaDataIdentifierKey).toString(), field.toMap());
    // Only fields in both lists can be restored. One that exists only in the project keeps its
    // present definition, and one that exists only in the kept settings is not brought back.
    QStringList candidates;
    for (const QVariant& field : rootFields) {
        const QString identifier = field.toMap().value(PLMCustomMetaDataIdentifierKey).toString();
        if (keptByIdentifier.contains(identifier))
            candidates.append(identifier);
    }
    if (candidates.isEmpty())
        return;

    static const QStringList checkboxValues {QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("true"),
        QStringLiteral("false"), QStringLiteral("on"), QStringLiteral("off"), QStringLiteral("1"), QStringLiteral("0")};
    QHash<QString, QHash<QString, QString>> listItemIDs; // field -> lower-cased name -> item ID
    QHash<QString, QSet<QString>> allowed;
    // Prepares what the check below compares with. Type 2 accepts the names of its list options
    // and type 1 the checkbox words; type 3 is tested by parsing a date, and other types accept
    // any value.
    for (const QString& identifier : candidates) {
        const QVariantMap& field = keptByIdentifier[identifier];
        const qint64 type = field.value(PLMCustomMetaDataTypeKey).toLongLong();
        if (type == 2) {
            QSet<QString> names;
            for (const QVariant& value : field.value(PLMCustomMetaDataListOptionsKey).toList()) {
                const QVariantMap option = value.toMap();
                // An option without an ID or a name cannot be converted, so it is not accepted as
                // a value either.
                if (!option.contains(PLMCustomMetaDataListItemIDKey)
                    || !option.contains(PLMCustomMetaDataListItemNameKey))
                    continue;
                // Names are lower-cased here and values are lower-cased on comparison, so matching
                // ignores case. Options that differ only in case share one key, and the last one's
                // ID is used.
                const QString name = option.value(PLMCustomMetaDataListItemNameKey).toString().toLower();
                names.insert(name);
                listItemIDs[identifier].insert(name, option.value(PLMCustomMetaDataListItemIDKey).toString());
            }
            // The name for "nothing chosen" is an accepted value but has no item ID, so it is
            // missing from listItemIDs. The conversion below relies on that difference.
            if (field.contains(PLMCustomMetaDataListNoneItemNameKey))
                names.insert(field.value(PLMCustomMetaDataListNoneItemNameKey).toString().toLower());
            allowed.insert(identifier, names);
        } else if (type == 1) {
            allowed.insert(identifier, QSet<QString>(checkboxValues.cbegin(), checkboxValues.cend()));
        }
    }
    // A kept type that some item's value does not fit is not restored: the field stays a text field.
    for (const PLMBinderDocumentPointer& item : items) {
        if (candidates.isEmpty())
            break;
        // Runs backwards because entries are removed on the way. One unfit value in one item is
        // enough: with the options "Red" and "Blue", an item holding "red" passes, but another
        // holding "Green" takes the field out for the whole project. Empty values fit every type.
        for (qsizetype i = candidates.size() - 1; i >= 0; --i) {
            const QString value = item->stringForCustomMetaDataKey(candidates[i]);
            if (value.isEmpty())
                continue;
            const qint64 type = keptByIdentifier[candidates[i]].value(PLMCustomMetaDataTypeKey).toLongLong();
            const bool fits = (type == 1 || type == 2) ? allowed[candidates[i]].contains(value.toLower())
                : type == 3                            ? JXStringAdditions::dateValue(value).has_value()
                                                       : true;
            if (!fits)
                candidates.removeAt(i);
        }
    }

    // Rebuilt in the order of the project's own list, so restoring types does not reorder the
    // fields.
    QVariantList fields;
    for (const QVariant& value : rootFields) {
        const QVariantMap field = value.toMap();
        const QString identifier = field.value(PLMCustomMetaDataIdentifierKey).toString();
        if (!candidates.contains(identifier)) {
            fields.append(field);
            continue;
        }
        QVariantMap restored = keptByIdentifier[identifier];
        // For a field of type 0 in the project, its text wrapping and colour, where present, take
        // precedence over the kept ones; everything else comes from the kept definition.
        if (field.value(PLMCustomMetaDataTypeKey).toLongLong() == 0) {
            for (const QString& key : {PLMCustomMetaDataWrapsTextKey, PLMCustomMetaDataColorKey}) {
                if (field.contains(key))
                    restored.insert(key, field.value(key));
            }
        }
        fields.append(restored);
    }

    // Item ID to field identifier to new value. It collects what was changed on the items so that
    // the XML can be given the same values in a single pass.
    QHash<QString, QHash<QString, QString>> assignments;
    for (const PLMBinderDocumentPointer& item : items) {
        for (const QString& identifier : candidates) {
            const QString value = item->stringForCustomMetaDataKey(identifier);
            if (value.isEmpty())
                continue;
            const QVariantMap& field = keptByIdentifier[identifier];
            const qint64 type = field.value(PLMCustomMetaDataTypeKey).toLongLong();
            if (type == 3) {
                // The date can be dereferenced without a test because the check above removed each
                // type 3 field that had a non-empty value which does not parse. Loosening that
                // check would make this line invalid.
                item->setDate_forCustomMetaDataKey_isAbsolute(*JXStringAdditions::dateValue(value), identifier,
                    field.value(PLMCustomMetaDataDateIsAbsoluteKey).toBool());
                // The text is read back from the item after the date was set, so the XML gets
                // exactly the form that the item stores.
                assignments[item->uniqueID()].insert(identifier, item->stringForCustomMetaDataKey(identifier));
            } else if (type == 2) {
                // List values change from the option's name to its ID: "Red" is looked up as "red"
                // and replaced by the ID of that option.
                const auto it = listItemIDs[identifier].constFind(value.toLower());
                // Only the "nothing chosen" name can get here, since other names without an ID
                // were ruled out by the check. The item's value is cleared.
                if (it == listItemIDs[identifier].cend()) {
                    item->setString_forCustomMetaDataKey(QString(), identifier);
                    continue;
                }
                item->setString_forCustomMetaDataKey(*it, identifier);
                assignments[item->uniqueID()].insert(identifier, *it);
            }
        }
    }
    if (!assignments.isEmpty())
        assignUpdatedCustomMetaDataValues_inBinderElement(
            assignments, plmlegacysettings::child(root, QStringLiteral("Binder")));
    // The old list is removed before the new one is added, so the root does not hold two. The kept
    // list is a deeper element, not a direct child of the root, and is not affected.
    plmlegacysettings::removeChildrenNamed(root, QStringLiteral("CustomMetaDataSettings"));
    if (const XMLElement element = PLMProjectListsXML::customMetaDataListXMLElementFromCustomMetaData(fields);
        !element.isNull())
        root.addChild(element);
}

// Replaces values that are already in the binder XML. It creates no elements: items without custom
// metadata, and entries with no field ID or an empty value, are passed over.
void PLMOldFileFormatConverter::assignUpdatedCustomMetaDataValues_inBinderElement(
    const QHash<QString, QHash<QString, QString>>& assignments, const XMLElement& binderElement)
{
    plmlegacysettings::forEachBinderItem(binderElement, [&](const XMLElement& item) {
        const auto it = assignments.constFind(plmlegacysettings::attributeValue(item, QStringLiteral("UUID")));
        if (it == assignments.cend())
            return;
        const XMLElement values = plmlegacysettings::child(
            plmlegacysettings::child(item, QStringLiteral("MetaData")), QStringLiteral("CustomMetaData"));
        if (values.isNull())
            return;
        for (const XMLElement& entry : values.childElements()) {
            const QString field = plmlegacysettings::childText(entry, QStringLiteral("FieldID"));
            const XMLElement value = plmlegacysettings::child(entry, QStringLiteral("Value"));
            if (field.isEmpty() || value.isNull() || value.stringValue().isEmpty())
                continue;
            if (const auto newValue = it->constFind(field); newValue != it->cend())
                XMLElement(value).setStringValue(*newValue);
        }
    });
}

// Rewrites the saved window state in place: card settings are split per editor, numeric item IDs
// become UUIDs, and the outliner's new column is hidden. If the file is missing or is not a
// dictionary, it is left unchanged.
void PLMOldFileFormatConverter::updateUISettingsTo3xForProjectAtPath_IDMap(
    const QString& projectPath, const PLMLegacyIDMap& map) const
{
    const QString path = PLMLegacyProjectPackage::uiSettingsFilePath(projectPath);
    if (!QFileInfo(path).isFile())
        return;
    const std::optional<QVariant> plist = platform::readPropertyListFile(path);
    if (!plist || plist->metaType().id() != QMetaType::QVariantMap)
        return;
    QVariantMap settings = plist->toMap();
    static const std::pair<const char*, const char*> moved[] = {{"indexCardsAcross", ".cardsAcross"},
        {"numberOfIndexCardKeywordColors", ".keywordChips"}, {"interCardSpacing", ".interCardSpacing"},
        {"defaultCardSpacing", ".cardWidth"}, {"sizeCardsToFit", ".sizeToFit"}, {"indexCardHeightRatio", ".cardRatio"}};
    // Each old setting held one value for both editors. It is taken out and stored once per
    // editor: "indexCardsAcross" with 3 becomes "mainDocumentEditor.cardsAcross" and
    // "supportingDocumentEditor.cardsAcross", each with 3.
    for (const auto& [oldKey, suffix] : moved) {
        const QString key = QString::fromLatin1(oldKey);
        if (!settings.contains(key))
            continue;
        const QVariant value = settings.take(key);
        for (const QString& editor : plmlegacysettings::Editors)
            settings.insert(editor + QString::fromLatin1(suffix), value);
    }
    QStringList listKeys {QStringLiteral("binderState")};
    for (const QString& editor : plmlegacysettings::Editors)
        listKeys << editor + QStringLiteral(".outlinerState") << editor + QStringLiteral(".binderDocuments");
    for (const QString& key : listKeys) {
        const QVariantList entries = settings.value(key).toList();
        // Only non-empty lists are converted; a missing key is not created. If none of its IDs is
        // known, a list is replaced by an empty one.
        if (settings.value(key).metaType().id() == QMetaType::QVariantList && !entries.isEmpty())
            settings.insert(key, plmlegacysettings::uuidsForEntries(entries, map, true));
    }
    for (const QString& editor : plmlegacysettings::Editors) {
        const QString key = editor + QStringLiteral(".navigationHistory");
        if (!settings.contains(key))
            continue;
        const QVariantMap old = settings.value(key).toMap();
        QVariantList history;
        for (const QVariant& value : old.value(QStringLiteral("NavigationHistoryArray")).toList()) {
            QVariantMap entry = value.toMap();
            const QStringList uuids
                = plmlegacysettings::uuidsForEntries(entry.take(QStringLiteral("BinderDocIDs")).toList(), map, false);
            // A history step whose documents are all unknown has nothing to show and is left out.
            if (uuids.isEmpty())
                continue;
            entry.insert(QStringLiteral("BinderDocUUIDs"), uuids);
            history.append(entry);
        }
        // An empty history is removed altogether. This also protects the index calculation below,
        // where size() - 1 would be -1 and turn into a huge unsigned number.
        if (history.isEmpty()) {
            settings.remove(key);
            continue;
        }
        // Steps may have been dropped, so the index is limited to the last remaining one: 4 with
        // three steps left becomes 2. As an unsigned number a negative index is huge, so -1 also
        // ends up at 2 and not before the start of the list.
        const quint64 current = quint64(old.value(QStringLiteral("CurrentIndex")).toLongLong());
        settings.insert(key,
            QVariantMap {{QStringLiteral("NavigationHistoryArray"), history},
                {QStringLiteral("CurrentIndex"), qint64(std::min<quint64>(current, history.size() - 1))}});
    }
    // Adds the section type column to the hidden ones, but only for an editor that has such a list
    // saved; one without it is not given a list.
    for (const QString& editor : plmlegacysettings::Editors) {
        const QString key = editor + QStringLiteral(".hiddenOutlinerColumnIdentifiers");
        if (!settings.contains(key))
            continue;
        QVariantList hidden = settings.value(key).toList();
        hidden.append(QStringLiteral("sectionType"));
        settings.insert(key, hidden);
    }
    // Empty data means that nothing could be written out. The existing file is then kept instead
    // of being replaced by an empty one.
    const QByteArray data = platform::writeXMLPropertyList(settings);
    if (!data.isEmpty())
        platform::writeDataToFileAtomically(data, path);
}

// The block in which the exporter kept data that the previous format has no place for. Returns a
// null element if either level is missing, which the callers' next lookup passes on.
XMLElement PLMOldFileFormatConverter::plumener3SettingsXMLElementInProjectXML(const XMLElement& root)
{
    return plmlegacysettings::child(
        plmlegacysettings::child(root, QStringLiteral("UserProjectData")), QStringLiteral("Plumener3"));
}

// Has to come after the steps that read this block: the section types, the item data and the
// custom metadata fields. Once it is gone, those steps find nothing and return without restoring
// anything. Other content of "UserProjectData" stays.
void PLMOldFileFormatConverter::removePlumener3SettingsFromProjectXML(const XMLElement& root)
{
    const XMLElement userData = plmlegacysettings::child(root, QStringLiteral("UserProjectData"));
    if (!userData.isNull())
        plmlegacysettings::removeChildrenNamed(userData, QStringLiteral("Plumener3"));
}
