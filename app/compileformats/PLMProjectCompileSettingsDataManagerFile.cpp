/*
 * Reads and writes the project's compile settings as XML. Reading parses the file, hands template
 * files to a reader of their own, and otherwise passes each top-level section to the method for
 * it, checking many of the stored identifiers against the project through the compile engine.
 * Writing builds the same sections from the fields. The engine must be set before reading, since
 * those checks and the default options depend on it. Small helpers accept null elements, so absent
 * sections need few special cases.
 */
#include "PLMProjectCompileSettingsDataManager.h"

#include "app/compileformats/PLMCompileEngineValues.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/text/FontManager.h"

#include <QFileInfo>
#include <algorithm>

using platform::XMLElement;

namespace projectcompilesettingsfile {

// A null element gives a null child, so lookups can be chained through sections that may be
// missing.
XMLElement child(const XMLElement& element, const QString& name)
{
    return element.isNull() ? XMLElement() : JXXMLElementAdditions::firstChildElementWithName(element, name);
}

// A missing element reads like one without text; callers test isEmpty() and need not tell the two
// apart.
QString text(const XMLElement& element)
{
    return element.isNull() ? QString("") : PLMXMLElementReading::text(element);
}

QString attribute(const XMLElement& element, const QString& name)
{
    return element.isNull() ? QString("") : PLMXMLElementReading::attributeOrEmpty(element, name);
}

// Together with setYes() this stores a flag by its presence: an absent element or attribute goes
// through the same conversion as an empty one.
bool yes(const XMLElement& element, const QString& name)
{
    return JXBoolFromXMLStringValue(attribute(element, name));
}

void setYes(XMLElement& element, const QString& name, bool value)
{
    // A false value writes nothing, which keeps settings that are off out of the file.
    if (value)
        JXXMLElementAdditions::addAttributeWithName_stringValue(element, name, JXXMLStringValueFromBool(true));
}

// Lets the writers build a wrapper element first and drop it when nothing was put into it.
bool hasChildElements(const XMLElement& element)
{
    return !element.isNull() && !element.childElements().isEmpty();
}

// The compile file types of a per-type dictionary (keyed by the type's decimal text), ascending.
QList<qint64> sortedFileTypes(const QVariantMap& byType)
{
    QList<qint64> types;
    for (auto it = byType.constBegin(); it != byType.constEnd(); ++it)
        types.append(it.key().toLongLong());
    // The map orders its keys as text, which puts "10" before "2"; sorting the numbers gives 2,
    // then 10, and so the file's ascending order.
    std::sort(types.begin(), types.end());
    return types;
}

// One side (front or back) of a per-type entry: `Front` or `Back`.
struct MatterKeys {
    // The members refer to key strings kept elsewhere and do not copy them, so whatever a
    // MatterKeys is built from must outlive it.
    const QString& add;
    const QString& lock;
    const QString& uuid;
};

const MatterKeys frontKeys {PLMFileTypeAddFrontMatter, PLMFileTypeLockFrontMatter, PLMFileTypeFrontMatterUUID};
const MatterKeys backKeys {PLMFileTypeAddBackMatter, PLMFileTypeLockBackMatter, PLMFileTypeBackMatterUUID};

// Any one of the three settings is enough: a side that is only locked, with neither a UUID nor the
// add flag, is still worth writing.
bool hasMatterSetting(const QVariantMap& entry, const MatterKeys& keys)
{
    return entry.value(keys.add).toBool() || entry.value(keys.lock).toBool()
        || !entry.value(keys.uuid).toString().isEmpty();
}

void addMatterElement(XMLElement& parent, const QString& name, const QVariantMap& entry, const MatterKeys& keys)
{
    if (!hasMatterSetting(entry, keys))
        return;
    // The UUID is the element's text and the flags are its attributes; the text is empty when only
    // a flag is set.
    XMLElement element
        = JXXMLElementAdditions::addChildElementWithName_stringValue(parent, name, entry.value(keys.uuid).toString());
    setYes(element, QStringLiteral("Add"), entry.value(keys.add).toBool());
    setYes(element, QStringLiteral("Lock"), entry.value(keys.lock).toBool());
}

// The default front or back matter of a format: `DefaultFrontMatter` or `DefaultBackMatter`.
void addDefaultMatterElement(
    XMLElement& parent, const QString& name, const QVariantMap& settings, const QString& addKey, const QString& uuidKey)
{
    const bool add = settings.value(addKey).toBool();
    const QString uuid = settings.value(uuidKey).toString();
    // Unlike the per-type entries, a format's default has no lock, so only the add flag and the
    // UUID decide.
    if (!add && uuid.isEmpty())
        return;
    XMLElement element = JXXMLElementAdditions::addChildElementWithName_stringValue(parent, name, uuid);
    setYes(element, QStringLiteral("Add"), add);
}

} // namespace projectcompilesettingsfile

// A new manager has empty options, not the engine's defaults; revertToDefaultSettings() has to be
// called for those.
PLMProjectCompileSettingsDataManager::PLMProjectCompileSettingsDataManager() = default;

void PLMProjectCompileSettingsDataManager::revertToDefaultSettings()
{
    // The defaults come from the engine set at this moment; setting another engine later does not
    // refresh them.
    m_projectCompileOptions = PLMCompileEngineValues::defaultProjectCompileOptions(m_compileDraftHelper);
    m_formatSettings.clear();
    m_lastUsedFormats.clear();
    m_selectedFileType = 0;
}

bool PLMProjectCompileSettingsDataManager::readFromURL(const QUrl& url)
{
    using namespace projectcompilesettingsfile;
    // exists() follows links and is false for a link whose target is gone. The extra link test
    // keeps such a link from counting as a missing file, so it goes on to the parser and is not
    // reported as a fresh project.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()) && !QFileInfo(url.toLocalFile()).isSymLink()) {
        revertToDefaultSettings();
        return true;
    }
    // Strict parsing: a damaged file reads as the defaults rather than as whatever tidying makes of it.
    const platform::XMLDocument document = platform::XMLDocument::fromURL(
        url, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
    if (document.isNull()) {
        revertToDefaultSettings();
        return false;
    }
    const XMLElement root = document.rootElement();
    // The name is compared with its exact case, and this return comes before any field is touched,
    // so the manager keeps what it held.
    if (root.isNull() || root.name() != QLatin1String("CompileSettings"))
        return false;
    // A template takes its own route and skips everything below, including the check of the
    // selected type.
    if (yes(root, QStringLiteral("Template"))) {
        readTemplateSettingsFromRootElement(root);
        return true;
    }

    // Each section replaces its field only when present; a section the file lacks leaves the field
    // as it was, since nothing is reset to the defaults first.
    const PLMXMLElementReading::FirstChildElements children(root);
    if (const XMLElement projectSettings = children[QStringLiteral("ProjectSettings")]; !projectSettings.isNull())
        m_projectCompileOptions = readProjectCompileOptionsFromXMLElement(projectSettings);
    if (const XMLElement type = children[QStringLiteral("CurrentFileType")]; !type.isNull())
        m_selectedFileType = readCurrentSelectionFromXMLElement(type);
    if (const XMLElement formats = children[QStringLiteral("FormatSettings")]; !formats.isNull())
        m_formatSettings = readFormatSettingsFromXMLElement(formats);
    if (const XMLElement lastUsed = children[QStringLiteral("LastUsedFormats")]; !lastUsed.isNull())
        m_lastUsedFormats = readLastUsedFormatsFromXMLElement(lastUsed);
    // Has to come after all sections are read, because it combines the selected type with the last
    // used formats.
    checkSelectedFileTypeAgainstLastUsedFormat();
    return true;
}

void PLMProjectCompileSettingsDataManager::checkSelectedFileTypeAgainstLastUsedFormat()
{
    // Looks up the format last used for the selected type and keeps the type only if that format
    // supports it. With type 4 selected and a format that supports 1 and 2, the selection becomes
    // 1. The last used formats themselves are not changed.
    const QVariantMap format = PLMCompileEngineValues::compileFormatOptionsForIdentifier(
        m_compileDraftHelper, m_lastUsedFormats.value(m_selectedFileType));
    const QVariantList supported = format.value(PLMCompileFormatSupportedFileTypes).toList();
    // No list of supported types means there is nothing to check against, so the selection stays;
    // this also protects constFirst() below, which needs a list with at least one entry.
    if (supported.isEmpty())
        return;
    for (const QVariant& type : supported) {
        if (type.toLongLong() == m_selectedFileType)
            return;
    }
    m_selectedFileType = supported.constFirst().toLongLong();
}

QByteArray PLMProjectCompileSettingsDataManager::xmlData() const
{
    // All four sections are written even when they hold nothing. This matters to readFromURL(),
    // which leaves a field alone when its section is missing: an empty section is what clears the
    // field on reading. The order of the calls is the order in the file.
    XMLElement root = XMLElement::create(QStringLiteral("CompileSettings"));
    root.addChild(projectSettingsXMLElement());
    root.addChild(currentSelectionXMLElement());
    root.addChild(formatSettingsXMLElement());
    root.addChild(lastUsedFormatsXMLElement());
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

XMLElement PLMProjectCompileSettingsDataManager::projectSettingsXMLElement() const
{
    XMLElement element = XMLElement::create(QStringLiteral("ProjectSettings"));
    element.addChild(contentProjectSettingsXMLElement());
    const XMLElement replacements = replacementsXMLElementFromReplacements_name(
        m_projectCompileOptions.value(PLMCompileProjectReplacements).toList(), QStringLiteral("Replacements"));
    // The replacements are the one optional section here; the builder gives a null element when
    // there are no rows.
    if (!replacements.isNull())
        element.addChild(replacements);
    element.addChild(optionsProjectSettingsXMLElement());
    element.addChild(metaDataSettingsXMLElement());
    return element;
}

QVariantMap PLMProjectCompileSettingsDataManager::readProjectCompileOptionsFromXMLElement(
    const XMLElement& element) const
{
    using namespace projectcompilesettingsfile;
    const PLMXMLElementReading::FirstChildElements children(element);
    QVariantMap options;
    // Sections are looked up without a null check because their readers accept a null element and
    // then store the values that stand for absent settings.
    readContentElement_intoProjectCompileOptions(children[QStringLiteral("Content")], options);
    options.insert(PLMCompileProjectReplacements, replacementsFromXMLElement(children[QStringLiteral("Replacements")]));
    readOptionsElement_intoProjectCompileOptions(children[QStringLiteral("Options")], options);
    readMetaDataElement_intoProjectCompileOptions(children[QStringLiteral("MetaData")], options);
    // Runs last and only fills gaps: a key that a reader stored is kept, and a key it left out,
    // such as a filter collection no longer in the project, takes the engine's empty value if
    // there is one.
    const QVariantMap empty = PLMCompileEngineValues::emptyProjectCompileOptions(m_compileDraftHelper);
    for (auto it = empty.constBegin(); it != empty.constEnd(); ++it) {
        if (!options.contains(it.key()))
            options.insert(it.key(), it.value());
    }
    return options;
}

XMLElement PLMProjectCompileSettingsDataManager::contentProjectSettingsXMLElement() const
{
    using namespace projectcompilesettingsfile;
    const QVariantMap& o = m_projectCompileOptions;
    XMLElement content = XMLElement::create(QStringLiteral("Content"));
    // Scope is stored by name: 2 is "All", 1 is "Excluded", and 0 or any other number is written
    // as "Included".
    const qint64 scope = o.value(PLMCompileProjectIncludedTag).toLongLong();
    JXXMLElementAdditions::addAttributeWithName_stringValue(content, QStringLiteral("Scope"),
        scope == 2       ? QStringLiteral("All")
            : scope == 1 ? QStringLiteral("Excluded")
                         : QStringLiteral("Included"));
    setYes(
        content, QStringLiteral("TreatAsComplete"), o.value(PLMCompileProjectTreatCompileGroupAsWholeDraft).toBool());
    setYes(content, QStringLiteral("IncludeGroupText"), o.value(PLMCompileProjectIncludeCompileGroupText).toBool());
    setYes(content, QStringLiteral("IncludeSelectionDescendants"),
        o.value(PLMCompileProjectIncludeSelectionDescendants).toBool());

    const QVariantMap group = o.value(PLMCompileProjectGroupIdentifierInfo).toMap();
    const QString identifier = group.value(PLMCompileGroupIdentifierKey).toString();
    const bool isCollection = group.value(PLMCompileGroupIsCollectionKey).toBool();
    // The group is written only when it differs from the whole draft. The reader turns a missing
    // CompileGroup into the draft folder, so leaving it out loses nothing. A collection is written
    // even without an identifier.
    if (isCollection
        || (!identifier.isEmpty() && identifier != PLMCompileEngineValues::draftFolderUUID(m_compileDraftHelper))) {
        XMLElement element = XMLElement::create(QStringLiteral("CompileGroup"));
        // The current selection is recognised by a fixed identifier that names no item, so the
        // type alone is stored and the reader puts the identifier back.
        if (isCollection && identifier == PLMCompileGroupCurrentSelectionIdentifier) {
            JXXMLElementAdditions::addAttributeWithName_stringValue(
                element, QStringLiteral("Type"), QStringLiteral("Selection"));
        } else {
            if (!identifier.isEmpty())
                element.setStringValue(identifier);
            JXXMLElementAdditions::addAttributeWithName_stringValue(element, QStringLiteral("Type"),
                isCollection ? QStringLiteral("Collection") : QStringLiteral("BinderItem"));
        }
        content.addChild(element);
    }

    // The filter is written even when it is off, so that the user's choices are still there when
    // it is turned on again.
    XMLElement filter = XMLElement::create(QStringLiteral("Filter"));
    JXXMLElementAdditions::addAttributeWithName_stringValue(filter, QStringLiteral("State"),
        o.value(PLMCompileProjectFilterContents).toBool() ? QStringLiteral("On") : QStringLiteral("Off"));
    // Written for true and false alike, unlike the flags that go through setYes().
    JXXMLElementAdditions::addAttributeWithName_stringValue(
        filter, QStringLiteral("Exclude"), JXXMLStringValueFromBool(o.value(PLMCompileProjectFilterExclude).toBool()));
    static const QStringList typeNames {QStringLiteral("Label"), QStringLiteral("Status"), QStringLiteral("Collection"),
        QStringLiteral("Selection"), QStringLiteral("Custom")};
    // The number is an index into typeNames and is checked against both ends first: 4 gives
    // "Custom", while -1 or 7 falls back to "Label". The order of the names must match the numbers
    // the reader assigns.
    const qint64 type = o.value(PLMCompileProjectFilterType).toLongLong();
    JXXMLElementAdditions::addAttributeWithName_stringValue(
        filter, QStringLiteral("Type"), type >= 0 && type < typeNames.size() ? typeNames[type] : typeNames[0]);
    // The metadata field belongs to the "Custom" type alone, so for the other types it is not
    // written even if the options still hold it.
    if (type == 4 && o.contains(PLMCompileProjectFilterByMetaDataID))
        JXXMLElementAdditions::addAttributeWithName_stringValue(
            filter, QStringLiteral("MetaDataFilterID"), o.value(PLMCompileProjectFilterByMetaDataID).toString());
    // Here and below, presence of the key decides, not its value: a label of -1, meaning none
    // chosen, is written as a number like any other.
    if (o.contains(PLMCompileProjectFilterSelectedCollectionID))
        JXXMLElementAdditions::addChildElementWithName_stringValue(
            filter, QStringLiteral("CollectionID"), o.value(PLMCompileProjectFilterSelectedCollectionID).toString());
    if (o.contains(PLMCompileProjectFilterSelectedLabel))
        JXXMLElementAdditions::addChildElementWithName_stringValue(filter, QStringLiteral("Label"),
            JXXMLStringValueFromInteger(o.value(PLMCompileProjectFilterSelectedLabel).toLongLong()));
    if (o.contains(PLMCompileProjectFilterSelectedStatus))
        JXXMLElementAdditions::addChildElementWithName_stringValue(filter, QStringLiteral("Status"),
            JXXMLStringValueFromInteger(o.value(PLMCompileProjectFilterSelectedStatus).toLongLong()));
    if (o.contains(PLMCompileProjectFilterSelectedMetaDataID))
        JXXMLElementAdditions::addChildElementWithName_stringValue(
            filter, QStringLiteral("MetaDataID"), o.value(PLMCompileProjectFilterSelectedMetaDataID).toString());
    content.addChild(filter);
    return content;
}

void PLMProjectCompileSettingsDataManager::readContentElement_intoProjectCompileOptions(
    const XMLElement& element, QVariantMap& options) const
{
    using namespace projectcompilesettingsfile;
    const PLMCompileDraftHelper* const project = m_compileDraftHelper;
    QString identifier;
    bool isCollection = false;
    if (const XMLElement group = child(element, QStringLiteral("CompileGroup")); !group.isNull()) {
        const QString type = attribute(group, QStringLiteral("Type")).toLower();
        // The current selection is not looked up in the project, because its identifier is a
        // constant and names no stored collection.
        if (type == QLatin1String("selection")) {
            identifier = PLMCompileGroupCurrentSelectionIdentifier;
            isCollection = true;
        } else {
            identifier = text(group);
            isCollection = type == QLatin1String("collection");
            // Collections and binder items are looked up separately, so an identifier counts only
            // as the kind that Type says. Any type other than "selection" and "collection" is
            // taken as a binder item.
            const bool known = isCollection
                ? PLMCompileEngineValues::hasCollectionWithIdentifier(project, identifier)
                : PLMCompileEngineValues::hasBinderDocumentWithUniqueID(project, identifier);
            // When the group is gone from the project, the collection flag is cleared along with
            // the identifier; otherwise the draft folder put in below would be marked as a
            // collection.
            if (identifier.isEmpty() || !known) {
                identifier.clear();
                isCollection = false;
            }
        }
    }
    // Reached without a CompileGroup, or with one that names nothing; both mean the whole draft.
    if (identifier.isEmpty())
        identifier = PLMCompileEngineValues::draftFolderUUID(project);
    options.insert(PLMCompileProjectGroupIdentifierInfo,
        QVariantMap {{PLMCompileGroupIdentifierKey, identifier}, {PLMCompileGroupIsCollectionKey, isCollection}});

    // The reverse of the names written for the scope, compared in lower case: "All" gives 2,
    // "Excluded" gives 1, and a missing or unknown text gives 0.
    const QString scope = attribute(element, QStringLiteral("Scope")).toLower();
    options.insert(PLMCompileProjectIncludedTag,
        qint64(scope == QLatin1String("all")         ? 2
                : scope == QLatin1String("excluded") ? 1
                                                     : 0));
    options.insert(PLMCompileProjectTreatCompileGroupAsWholeDraft, yes(element, QStringLiteral("TreatAsComplete")));
    options.insert(PLMCompileProjectIncludeCompileGroupText, yes(element, QStringLiteral("IncludeGroupText")));
    options.insert(
        PLMCompileProjectIncludeSelectionDescendants, yes(element, QStringLiteral("IncludeSelectionDescendants")));

    const XMLElement filter = child(element, QStringLiteral("Filter"));
    // Without a Filter element the filter is off, its type is 1 and no label or status is chosen.
    // The return leaves the other filter keys to the empty options merged in by the caller.
    if (filter.isNull()) {
        options.insert(PLMCompileProjectFilterContents, false);
        options.insert(PLMCompileProjectFilterExclude, false);
        options.insert(PLMCompileProjectFilterType, qint64(1));
        options.insert(PLMCompileProjectFilterSelectedLabel, qint64(-1));
        options.insert(PLMCompileProjectFilterSelectedStatus, qint64(-1));
        return;
    }
    options.insert(
        PLMCompileProjectFilterContents, attribute(filter, QStringLiteral("State")).toLower() == QLatin1String("on"));
    options.insert(PLMCompileProjectFilterExclude, yes(filter, QStringLiteral("Exclude")));
    const QString type = attribute(filter, QStringLiteral("Type")).toLower();
    // Must agree with the order of typeNames in the writer. "Label" has no test of its own, since
    // it shares 0 with missing and unknown texts.
    options.insert(PLMCompileProjectFilterType,
        qint64(type == QLatin1String("collection")   ? 2
                : type == QLatin1String("selection") ? 3
                : type == QLatin1String("custom")    ? 4
                : type == QLatin1String("status")    ? 1
                                                     : 0));
    // The field is kept only while the project still defines it; otherwise its key is left out.
    const QString metaDataField = attribute(filter, QStringLiteral("MetaDataFilterID"));
    if (!metaDataField.isEmpty()
        && PLMCompileEngineValues::hasCustomMetaDataFieldWithIdentifier(project, metaDataField))
        options.insert(PLMCompileProjectFilterByMetaDataID, metaDataField);
    // A collection deleted from the project leaves no key behind, so no filter setting points at
    // it.
    if (const XMLElement collection = child(filter, QStringLiteral("CollectionID")); !collection.isNull()) {
        if (PLMCompileEngineValues::hasCollectionWithIdentifier(project, text(collection)))
            options.insert(PLMCompileProjectFilterSelectedCollectionID, text(collection));
    }
    // A missing element reads as -1, none chosen, which keeps it apart from a stored label number
    // 0.
    const XMLElement label = child(filter, QStringLiteral("Label"));
    options.insert(
        PLMCompileProjectFilterSelectedLabel, label.isNull() ? -1 : JXIntegerFromXMLStringValue(text(label)));
    const XMLElement status = child(filter, QStringLiteral("Status"));
    options.insert(
        PLMCompileProjectFilterSelectedStatus, status.isNull() ? -1 : JXIntegerFromXMLStringValue(text(status)));
    // Stored as it stands, without asking the project whether it still exists.
    if (const XMLElement value = child(filter, QStringLiteral("MetaDataID")); !value.isNull())
        options.insert(PLMCompileProjectFilterSelectedMetaDataID, text(value));
}

XMLElement PLMProjectCompileSettingsDataManager::currentSelectionXMLElement() const
{
    // A type without a name of its own goes out as "Print": 15 is written so and reads back as 0.
    return XMLElement::create(QStringLiteral("CurrentFileType"), fileTypeStringForCompileFileType(m_selectedFileType));
}

qint64 PLMProjectCompileSettingsDataManager::readCurrentSelectionFromXMLElement(const XMLElement& element)
{
    return compileFileTypeForFileTypeString(projectcompilesettingsfile::text(element));
}

XMLElement PLMProjectCompileSettingsDataManager::formatSettingsXMLElement() const
{
    using namespace projectcompilesettingsfile;
    XMLElement element = XMLElement::create(QStringLiteral("FormatSettings"));
    // The map is walked in ascending key order, so formats keep the same order from one save to
    // the next.
    for (auto it = m_formatSettings.constBegin(); it != m_formatSettings.constEnd(); ++it) {
        const QVariantMap settings = it.value().toMap();
        XMLElement format = XMLElement::create(QStringLiteral("Format"));
        JXXMLElementAdditions::addAttributeWithName_stringValue(format, QStringLiteral("ID"), it.key());

        const QString face = settings.value(PLMFormatSettingsFontOverrideFaceName).toString();
        // The presence of Font is itself the override flag on reading, so the face is written only
        // when the override is on and a face is named. A face kept while the override is off is
        // not saved.
        if (settings.value(PLMFormatSettingsShouldOverrideFontFace).toBool() && !face.isEmpty())
            JXXMLElementAdditions::addChildElementWithName_stringValue(format, QStringLiteral("Font"), face);

        XMLElement layouts = XMLElement::create(QStringLiteral("SectionLayouts"));
        for (const QVariant& value : settings.value(PLMFormatSettingsSectionLayoutsMap).toList()) {
            const QVariantMap entry = value.toMap();
            const QString type = entry.value(PLMSectionLayoutsMapSectionTypeIdentifier).toString();
            const QString layout = entry.value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString();
            // A pair needs both halves; one with an empty side would assign nothing and is
            // skipped, as it is on reading.
            if (type.isEmpty() || layout.isEmpty())
                continue;
            XMLElement child
                = JXXMLElementAdditions::addChildElementWithName_stringValue(layouts, QStringLiteral("Type"), layout);
            // The section type goes into the ID attribute and the layout into the text.
            JXXMLElementAdditions::addAttributeWithName_stringValue(child, QStringLiteral("ID"), type);
        }
        if (hasChildElements(layouts))
            format.addChild(layouts);

        XMLElement matter = XMLElement::create(QStringLiteral("FrontAndBackMatter"));
        addDefaultMatterElement(matter, QStringLiteral("DefaultFrontMatter"), settings,
            PLMFormatSettingsAddFrontMatterByDefault, PLMFormatSettingsDefaultFrontMatterUUID);
        addDefaultMatterElement(matter, QStringLiteral("DefaultBackMatter"), settings,
            PLMFormatSettingsAddBackMatterByDefault, PLMFormatSettingsDefaultBackMatterUUID);
        XMLElement perType = XMLElement::create(QStringLiteral("PerFileTypeSettings"));
        const QVariantMap byType = settings.value(PLMFormatSettingsFrontAndBackMatterByFileType).toMap();
        for (const qint64 type : sortedFileTypes(byType)) {
            // A type without a name of its own would be written as another type's element.
            if (!compileFileTypeHasOwnString(type))
                continue;
            const QVariantMap entry = byType.value(QString::number(type)).toMap();
            // Entries with nothing set on either side are dropped, so a type the user has only
            // looked at adds nothing to the file.
            if (!hasMatterSetting(entry, frontKeys) && !hasMatterSetting(entry, backKeys))
                continue;
            // The element is named after the type: number 4 gives a "docx" element with Front and
            // Back inside, each left out when it has no setting.
            XMLElement typeElement = XMLElement::create(fileTypeStringForCompileFileType(type));
            addMatterElement(typeElement, QStringLiteral("Front"), entry, frontKeys);
            addMatterElement(typeElement, QStringLiteral("Back"), entry, backKeys);
            perType.addChild(typeElement);
        }
        if (hasChildElements(perType))
            matter.addChild(perType);
        // The wrappers are tested from the inside out: the per-type element is added to its parent
        // first, so that this test sees it.
        if (hasChildElements(matter))
            format.addChild(matter);

        // A format without any setting worth storing gets no element, so its record is absent
        // after the next read.
        if (hasChildElements(format))
            element.addChild(format);
    }
    return element;
}

QVariantMap PLMProjectCompileSettingsDataManager::readFormatSettingsFromXMLElement(const XMLElement& element) const
{
    using namespace projectcompilesettingsfile;
    const PLMCompileDraftHelper* const project = m_compileDraftHelper;
    // A UUID read only when it names an item of the binder.
    const auto knownItem = [project](const XMLElement& matter) {
        // Both lambdas below read UUIDs through this check, so an item deleted from the binder
        // gives an empty result and its reference disappears on loading.
        const QString uuid = text(matter);
        return !uuid.isEmpty() && PLMCompileEngineValues::hasBinderDocumentWithUniqueID(project, uuid) ? uuid
                                                                                                       : QString();
    };
    const auto readSide = [&knownItem](const XMLElement& matter, QVariantMap& entry, const MatterKeys& keys) {
        const QString uuid = knownItem(matter);
        // Adding needs a known item, so the flag turns false when the UUID is empty or unknown.
        // The lock is read regardless, and the UUID key exists only for a known item.
        entry.insert(keys.add, !uuid.isEmpty() && yes(matter, QStringLiteral("Add")));
        entry.insert(keys.lock, yes(matter, QStringLiteral("Lock")));
        if (!uuid.isEmpty())
            entry.insert(keys.uuid, uuid);
    };
    const auto readDefault
        = [&knownItem](const XMLElement& matter, QVariantMap& settings, const QString& addKey, const QString& uuidKey) {
              const QString uuid = knownItem(matter);
              // The same rule as for one side of a file type, but with single keys and no lock.
              settings.insert(addKey, !uuid.isEmpty() && yes(matter, QStringLiteral("Add")));
              if (!uuid.isEmpty())
                  settings.insert(uuidKey, uuid);
          };

    QVariantMap formats;
    for (const XMLElement& format : element.elementsForName(QStringLiteral("Format"))) {
        const QString identifier = attribute(format, QStringLiteral("ID"));
        // The identifier is the key of the record, so a Format without one has no place to go.
        if (identifier.isEmpty())
            continue;
        const PLMXMLElementReading::FirstChildElements children(format);
        QVariantMap settings;
        const QString face = text(children[QStringLiteral("Font")]);
        // The flag follows from whether a face was stored. Without one, the user font's family is
        // filled in, so the settings always carry a face name even while the override is off.
        settings.insert(PLMFormatSettingsShouldOverrideFontFace, !face.isEmpty());
        settings.insert(
            PLMFormatSettingsFontOverrideFaceName, face.isEmpty() ? platform::FontManager::userFont().family() : face);

        // Starts empty and is stored in any case, so a format without layouts still has the key.
        // Pairs keep their file order, and a repeated section type is not merged.
        QVariantList map;
        if (const XMLElement layouts = children[QStringLiteral("SectionLayouts")]; !layouts.isNull()) {
            for (const XMLElement& type : layouts.elementsForName(QStringLiteral("Type"))) {
                const QString typeIdentifier = attribute(type, QStringLiteral("ID"));
                const QString layout = text(type);
                if (!typeIdentifier.isEmpty() && !layout.isEmpty())
                    map.append(QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, typeIdentifier},
                        {PLMSectionLayoutsMapSectionLayoutIdentifier, layout}});
            }
        }
        settings.insert(PLMFormatSettingsSectionLayoutsMap, map);

        // May be null; child() passes that on, so the defaults below are then read as not added.
        const XMLElement matter = children[QStringLiteral("FrontAndBackMatter")];
        readDefault(child(matter, QStringLiteral("DefaultFrontMatter")), settings,
            PLMFormatSettingsAddFrontMatterByDefault, PLMFormatSettingsDefaultFrontMatterUUID);
        readDefault(child(matter, QStringLiteral("DefaultBackMatter")), settings,
            PLMFormatSettingsAddBackMatterByDefault, PLMFormatSettingsDefaultBackMatterUUID);
        QVariantMap byType;
        if (const XMLElement perType = child(matter, QStringLiteral("PerFileTypeSettings")); !perType.isNull()) {
            // The element names are the file types themselves, so every child is taken and none is
            // looked up by name.
            for (const XMLElement& typeElement : perType.childElements()) {
                if (typeElement.name().isEmpty())
                    continue;
                QVariantMap entry;
                readSide(child(typeElement, QStringLiteral("Front")), entry, frontKeys);
                readSide(child(typeElement, QStringLiteral("Back")), entry, backKeys);
                // The name becomes the type's number as decimal text, so "epub3" is kept under
                // "11". An unknown name reads as 0 and is kept under "0". If two names give the
                // same number, the later entry replaces the earlier one.
                byType.insert(QString::number(compileFileTypeForFileTypeString(typeElement.name())), entry);
            }
        }
        settings.insert(PLMFormatSettingsFrontAndBackMatterByFileType, byType);
        // If two Format elements share an ID, the later one replaces the earlier as a whole; their
        // settings are not merged.
        formats.insert(identifier, settings);
    }
    return formats;
}

XMLElement PLMProjectCompileSettingsDataManager::lastUsedFormatsXMLElement() const
{
    XMLElement element = XMLElement::create(QStringLiteral("LastUsedFormats"));
    // Keys are numbers here, so the map already runs in ascending file type order and needs no
    // sorting, unlike the per-type dictionaries with their text keys.
    for (auto it = m_lastUsedFormats.constBegin(); it != m_lastUsedFormats.constEnd(); ++it) {
        // The type's name becomes the element's name, so a type without its own name is skipped;
        // written as "Print", it could replace the real entry of that type on reading.
        if (!it.value().isEmpty() && compileFileTypeHasOwnString(it.key()))
            JXXMLElementAdditions::addChildElementWithName_stringValue(
                element, fileTypeStringForCompileFileType(it.key()), it.value());
    }
    return element;
}

QMap<qint64, QString> PLMProjectCompileSettingsDataManager::readLastUsedFormatsFromXMLElement(const XMLElement& element)
{
    QMap<qint64, QString> formats;
    for (const XMLElement& child : element.childElements()) {
        const QString identifier = projectcompilesettingsfile::text(child);
        // An element without text records no format and is skipped. Whether the format still
        // exists is not asked here; an unknown element name counts as type 0, and the last entry
        // for a type wins.
        if (!identifier.isEmpty())
            formats.insert(compileFileTypeForFileTypeString(child.name()), identifier);
    }
    return formats;
}
