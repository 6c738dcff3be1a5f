/*
 * Holds the state of one project and turns it into the index's XML tree and back. One builder,
 * rootElement, serves the current format, the previous format and the mobile form: values from a
 * sync's information replace the document's own where their key is there, and a legacy description
 * switches elements over to their older forms. The data functions around it serialize the tree and
 * turn the exceptions raised for a bad binder into an error and an empty result, and saving builds
 * those bytes first and writes them afterwards. Reading works on contents that already hold
 * defaults and mostly replaces just what the root supplies. A project made from a template skips
 * the parts that belong to one particular project, such as its identity and its writing history.
 */
#include "PLMProjectIndexContents.h"

#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "app/projectfiles/PLMLegacyProjectIndex.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "app/projectfiles/PLMWritingHistory.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/foundation/PLMUserInformation.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/Localized.h"

// Gives a new project its identity and lists. These values are also the fallback when an index is
// read into the object: the reader leaves a field alone when the root has nothing for it, apart
// from a few it assigns in any case.
PLMProjectIndexContents::PLMProjectIndexContents()
{
    projectIdentifier = JXStringUtilities::uniqueString();
    modifiedDate = QDateTime::currentDateTime();
    modifiedUUID = JXStringUtilities::uniqueString();
    labelList = PLMDefaultLabelList();
    labelTitle = platform::localized("Label");
    statusList = PLMDefaultStatusList();
    statusTitle = platform::localized("Status");
    QString group;
    QString text;
    // The call returns the list and hands back the identifiers of its group type and its text
    // type. The three level lists below use these, so that they refer to types which are in
    // sectionTypes: folders get the group type, text containers and texts both get the text type.
    sectionTypes = PLMDefaultSectionTypesWithDefaultGroupType_defaultTextType(&group, &text);
    folderLevelTypes = {group};
    textContainerLevelTypes = {text};
    textLevelTypes = {text};
    setWriterFromPlatform();
}

// The name set in the user information wins; the account's full name from the platform is used
// when that one is empty.
QString PLMProjectIndexContents::currentAuthor()
{
    const QString configured = PLMUserInformation::sharedUserInformation().fullName();
    return configured.isEmpty() ? platform::userFullName() : configured;
}

// Stamps the contents with the running program, this computer and the current user. The reader
// below does not take creator, device or author from the root, so an index that is read and saved
// again names its latest writer.
void PLMProjectIndexContents::setWriterFromPlatform()
{
    creator = PLMProjectIndex::currentCreatorCode();
    device = platform::localHostName();
    author = currentAuthor();
}

namespace PLMProjectIndexContentsIO {

using JXXMLElementAdditions::addAttributeWithName_stringValue;
using platform::XMLElement;

namespace {

// Reading a file raises PLMInvalidPlumProjData for another root name, so a change here would make
// new index files unreadable.
const QString kRootName = QStringLiteral("PlumenerProject");

// A mobile-info value when the key is there, else the document's.
template <typename T> T overridden(const QVariantMap& info, const char* key, const T& documentValue)
{
    // The key's presence decides, not its value: a "LabelTitle" that is there but empty writes an
    // empty title, and a value that cannot be converted to T gives a default T. T comes from the
    // document's value, so the type of that field sets the conversion.
    const QString name = QLatin1String(key);
    return info.contains(name) ? info.value(name).value<T>() : documentValue;
}

} // namespace

namespace {

// The previous format's extras; null legacy info writes the current format.
struct LegacyWriting {
    const PLMLegacyInfo* info = nullptr;
    // Goes into the tree for the previous format only; the current format ignores it.
    PLMLegacyProjectProperties properties;
};

// Declared ahead because the two functions below call it before its definition. The default for
// legacy stands here and must not be repeated at the definition.
XMLElement rootElement(const PLMProjectIndexContents& contents, const QVariantMap& info, bool withBinderItems,
    const LegacyWriting& legacy = {});

XMLElement legacyBackdropElement(const QVariantMap& backdrop, const PLMBinderIDAndTitleMap& map);

} // namespace

XMLElement plumenerProjectXMLElement(const PLMProjectIndexContents& contents, const QVariantMap& info)
{
    return rootElement(contents, info, true);
}

// The root has its usual children, but "Binder" is empty. The binder's roots are still checked, so
// this raises PLMInvalidBinder just as the full form does.
XMLElement plumenerProjectXMLElementWithoutBinderItems(const PLMProjectIndexContents& contents)
{
    return rootElement(contents, {}, false);
}

namespace {

// Has three outcomes. Without a binder UUID the result is null and the caller adds nothing. A UUID
// that the map does not know gives an empty "FullScreenBackdrop". A known one gives the item's
// legacy number as text: a UUID mapped to legacyID 12 becomes "FullScreenBackdrop" with the text
// 12 and "Type" "BinderID".
XMLElement legacyBackdropElement(const QVariantMap& backdrop, const PLMBinderIDAndTitleMap& map)
{
    const QString uuid = backdrop.value(PLMBackdropBinderUUIDKey).toString();
    if (uuid.isEmpty())
        return {};
    const auto found = map.constFind(uuid);
    if (found == map.constEnd())
        return XMLElement::create(QStringLiteral("FullScreenBackdrop"));
    XMLElement element
        = XMLElement::create(QStringLiteral("FullScreenBackdrop"), JXXMLStringValueFromInteger(found->legacyID));
    addAttributeWithName_stringValue(element, QStringLiteral("Type"), QStringLiteral("BinderID"));
    return element;
}

// The order of the calls below is the order of the children in the file. Elements added directly
// to the root are there in every index of that format, while those passed to addIfAny may be
// missing.
XMLElement rootElement(
    const PLMProjectIndexContents& contents, const QVariantMap& info, bool withBinderItems, const LegacyWriting& legacy)
{
    const PLMLegacyInfo* legacyInfo = legacy.info;
    const bool previousFormat = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    // Stands in when there is no legacy map and has to live as long as the reference below.
    // Lookups in it find nothing, so a backdrop with a UUID would then come out as an empty
    // element.
    const PLMBinderIDAndTitleMap emptyMap;
    const PLMBinderIDAndTitleMap& map
        = previousFormat && legacyInfo->binderIDAndTitleMap ? *legacyInfo->binderIDAndTitleMap : emptyMap;
    XMLElement root = XMLElement::create(kRootName);
    addAttributeWithName_stringValue(root, QStringLiteral("Identifier"), contents.projectIdentifier);
    addAttributeWithName_stringValue(root, QStringLiteral("Version"),
        previousFormat ? PLMProjectIndex::PLMLegacyProjectIndexVersion : PLMProjectIndex::PLMProjectIndexVersion);
    addAttributeWithName_stringValue(root, QStringLiteral("Creator"), contents.creator);
    addAttributeWithName_stringValue(root, QStringLiteral("Device"), contents.device);
    // Emptiness is tested after validXMLString has run, so a name of which nothing remains leaves
    // the attribute out instead of writing an empty one.
    if (const QString author = JXStringUtilities::validXMLString(contents.author); !author.isEmpty())
        addAttributeWithName_stringValue(root, QStringLiteral("Author"), author);
    // A sync supplies its own date and identifier, so the written index carries those of the sync
    // and not the document's. The identifier's key is "SyncUUID", but the attribute is "ModID".
    addAttributeWithName_stringValue(root, QStringLiteral("Modified"),
        JXXMLStringValueFromDate(overridden(info, "ModifiedDate", contents.modifiedDate)));
    addAttributeWithName_stringValue(
        root, QStringLiteral("ModID"), overridden(info, "SyncUUID", contents.modifiedUUID));
    // "No" is not written: a missing attribute means the same to the reader.
    if (contents.hasNaNoWriMoAttribute)
        addAttributeWithName_stringValue(root, QStringLiteral("NaNo"), QStringLiteral("Yes"));

    // The element builders return null when they have nothing to write; this keeps such results
    // out of the tree.
    const auto addIfAny = [&root](const XMLElement& child) {
        if (!child.isNull())
            root.addChild(child);
    };
    const PLMBinderDocumentList binder = overridden(info, "Binder", contents.binderContents);
    if (withBinderItems) {
        root.addChild(PLMProjectIndex::binderXMLElementFromBinderContents_legacyInfo(binder, legacyInfo));
    } else {
        // Writing the items would make this check by itself. Here no items are written, so it has
        // to be called, or a binder without its roots would pass unnoticed.
        PLMProjectIndex::raiseUnlessBinderHasItsRoots(binder);
        root.addChild(XMLElement::create(QStringLiteral("Binder")));
    }
    // Collections, keywords, section types and custom metadata come from the contents even when a
    // sync's information is given; it has no key for them here.
    addIfAny(PLMProjectIndex::collectionsXMLElementFromCollections_legacyInfo(contents.collections, legacyInfo));
    addIfAny(PLMProjectListsXML::keywordsXMLElementFromKeywords_usesLegacyFormat(contents.keywords, previousFormat));
    // The older program knows no section types: they travel inside "UserProjectData".
    if (!previousFormat)
        root.addChild(PLMProjectListsXML::sectionTypesXMLElementFromSectionTypes_folderTypes_containerTypes_textTypes(
            contents.sectionTypes, contents.folderLevelTypes, contents.textContainerLevelTypes,
            contents.textLevelTypes));
    // The three keys are looked up separately. Information that holds a "LabelList" but no
    // "LabelTitle" writes the new list under the document's title. The status settings work in the
    // same way.
    root.addChild(PLMProjectListsXML::labelSettingsXMLElementFromLabelList_title_defaultTag(
        overridden(info, "LabelList", contents.labelList), overridden(info, "LabelTitle", contents.labelTitle),
        overridden(info, "LabelDefaultTag", contents.defaultLabelTag)));
    root.addChild(PLMProjectListsXML::statusSettingsXMLElementFromStatusList_title_defaultTag(
        overridden(info, "StatusList", contents.statusList), overridden(info, "StatusTitle", contents.statusTitle),
        overridden(info, "StatusDefaultTag", contents.defaultStatusTag)));
    addIfAny(PLMProjectListsXML::customMetaDataListXMLElementFromCustomMetaData_usesLegacyFormat(
        contents.customMetaDataList, previousFormat));
    // The previous format has bookmarks as "ProjectReferences", resolved through the map of legacy
    // identifiers. It does not look at "ProjectBookmarks" in the information, which costs nothing
    // because the legacy writer passes none.
    if (previousFormat) {
        root.addChild(PLMLegacyProjectIndex::legacyProjectPropertiesXMLElement(legacy.properties));
        addIfAny(PLMBinderDocumentXML::legacyReferencesXMLElementFromBookmarks_binderIDAndTitleMap_name(
            contents.projectBookmarks, map, QStringLiteral("ProjectReferences")));
    } else {
        addIfAny(PLMProjectElementsXML::projectBookmarksXMLElementFromProjectBookmarks(
            overridden(info, "ProjectBookmarks", contents.projectBookmarks)));
    }

    // The values are merged field by field into a separate object, since the contents are const
    // and must not take on the sync's values. With a document target of 50000 and information that
    // holds only a "DraftTarget" of 60000, the index gets 60000 together with the document's own
    // target type, session target and reset date.
    const PLMProjectTargetValues own = PLMProjectTargetValues::fromSettings(contents.targets);
    PLMProjectTargetValues values;
    values.draftTarget = overridden(info, "DraftTarget", own.draftTarget);
    values.draftTargetType = overridden(info, "DraftTargetType", own.draftTargetType);
    values.sessionTarget = overridden(info, "SessionTarget", own.sessionTarget);
    values.sessionTargetType = overridden(info, "SessionTargetType", own.sessionTargetType);
    values.sessionTargetCountsDraftOnly
        = overridden(info, "SessionTargetCountsDraftOnly", own.sessionTargetCountsDraftOnly);
    values.sessionTargetAllowsNegatives
        = overridden(info, "SessionTargetAllowsNegatives", own.sessionTargetAllowsNegatives);
    values.previousSessionWordCount = overridden(info, "PrevSessionWordCount", own.previousSessionWordCount);
    values.previousSessionCharacterCount = overridden(info, "PrevSessionCharCount", own.previousSessionCharacterCount);
    values.sessionResetDate = overridden(info, "SessionResetDate", own.sessionResetDate);
    root.addChild(PLMProjectElementsXML::projectTargetsXMLElement(contents.targets, values, previousFormat));
    if (!previousFormat)
        root.addChild(
            PLMProjectElementsXML::recentWritingHistoryXMLElement(contents.dailyStatistics, contents.lastWritingDate));
    addIfAny(PLMProjectElementsXML::templateFolderUUIDXMLElementFromID(
        overridden(info, "TemplateFolderUUID", contents.templateFolderUUID)));
    if (!previousFormat)
        addIfAny(PLMProjectElementsXML::bookmarksDefaultFolderIDXMLElementFromUUID(contents.bookmarksFolderUUID));
    // The current format describes the backdrop from the whole info, while the previous one can
    // only point to a binder item by its legacy number, hence the map.
    addIfAny(previousFormat
            ? legacyBackdropElement(contents.fullScreenBackdrop, map)
            : PLMProjectElementsXML::fullScreenBackgroundImageInfoXMLElementFromInfo(contents.fullScreenBackdrop));
    addIfAny(PLMProjectElementsXML::autoCompleteListXMLElementFromAutoCompleteList(
        overridden(info, "AutoCompleteList", contents.autoCompleteList)));
    addIfAny(PLMProjectElementsXML::backupSettingsXMLElement(contents.backupSettings));
    addIfAny(PLMProjectElementsXML::printInfoXMLElementFromPrintInfo(contents.printInfo));
    if (previousFormat) {
        // Takes the whole contents because settings without an element of their own in the
        // previous format, such as the section types, are carried inside this one.
        addIfAny(PLMLegacyProjectIndex::legacyUserProjectDataElementPreservingModernSettings(contents));
    } else {
        addIfAny(PLMProjectElementsXML::externalSyncMapXMLElementFromSyncMap(contents.externalSyncMap));
        addIfAny(PLMProjectElementsXML::userProjectDataXMLElementFromXMLString(contents.userProjectDataXMLString));
    }
    return root;
}

} // namespace

std::optional<QByteArray> plumenerProjectXMLDataFromMobileInfo(
    const PLMProjectIndexContents& contents, const QVariantMap& mobileInfo, platform::Error* error)
{
    // Building the tree and serializing it both belong inside the try, as the check of the
    // binder's roots raises while the tree is being built.
    try {
        return PLMProjectIndex::XMLDataForRootElement(plumenerProjectXMLElement(contents, mobileInfo));
    } catch (const platform::Exception& exception) {
        // A binder without its roots must reach the save as a failure, never as an exception.
        qWarning().noquote() << "*** Error: Could not create binder XML data." << exception.reason();
        // The exception's name goes along with its reason, so that a caller can tell
        // PLMInvalidBinder from other failures without comparing localized text.
        platform::setError(error,
            platform::Error(PLMPlumenerErrorDomain, 1,
                {{platform::LocalizedDescriptionKey, platform::localized("The project could not be saved.")},
                    {platform::LocalizedFailureReasonErrorKey, exception.reason()},
                    {QStringLiteral("PLMExceptionName"), exception.name()}}));
        return std::nullopt;
    }
}

std::optional<QByteArray> plumenerProjectXMLData(const PLMProjectIndexContents& contents, platform::Error* error)
{
    // With empty information each lookup falls back to the document's value.
    return plumenerProjectXMLDataFromMobileInfo(contents, {}, error);
}

// The legacy info is a local whose address goes to rootElement, which is enough because the tree
// is complete when that call returns. metadata is kept as a plain pointer, so the caller's object
// must stay alive for the whole call. The empty information means that no sync values reach this
// format.
XMLElement legacyPlumenerProjectXMLElement(const PLMProjectIndexContents& contents, const PLMBinderIDAndTitleMap& map,
    const PLMLegacyProjectProperties& properties, const PLMBinderMetadataPort* metadata)
{
    PLMLegacyInfo info;
    info.useLegacyFormat = true;
    info.binderIDAndTitleMap = map;
    info.mainDocument = metadata;
    info.sectionTypes = contents.sectionTypes;
    return rootElement(contents, {}, true, LegacyWriting {&info, properties});
}

// Differs from the current format's writer in the indentation by spaces and in a message that
// speaks of exporting. Failures take the same way out: an error and no data.
std::optional<QByteArray> legacyPlumenerProjectXMLData(const PLMProjectIndexContents& contents,
    const PLMBinderIDAndTitleMap& map, const PLMLegacyProjectProperties& properties,
    const PLMBinderMetadataPort* metadata, platform::Error* error)
{
    try {
        return PLMProjectIndex::XMLDataForRootElementIndentedBySpaces(
            legacyPlumenerProjectXMLElement(contents, map, properties, metadata));
    } catch (const platform::Exception& exception) {
        qWarning().noquote() << "*** Error: Could not create binder XML data." << exception.reason();
        platform::setError(error,
            platform::Error(PLMPlumenerErrorDomain, 1,
                {{platform::LocalizedDescriptionKey, platform::localized("The project could not be exported.")},
                    {platform::LocalizedFailureReasonErrorKey, exception.reason()},
                    {QStringLiteral("PLMExceptionName"), exception.name()}}));
        return std::nullopt;
    }
}

// projectPath is the package folder; the index path is derived from it.
bool saveProjectIndex(const PLMProjectIndexContents& contents, const QString& projectPath, platform::Error* error)
{
    const std::optional<QByteArray> data = plumenerProjectXMLData(contents, error);
    // Nothing has been written at this point, so a binder that fails its check leaves the index on
    // disk as it was.
    if (!data)
        return false;
    if (!PLMProjectIndex::writeProjectIndexData(
            *data, PLMProjectIndex::plumXMLPathForProjectPath(projectPath), error)) {
        qWarning().noquote() << "*** Error: Could not write binder XML file to disk.";
        return false;
    }
    return true;
}

bool readPlumenerProjectXMLElement(const XMLElement& root, const QString& projectPath,
    PLMProjectIndexContents& contents, const PLMProjectIndexReadOptions& options)
{
    // Without streamed items the binder is read from the root's own "Binder" element.
    return readPlumenerProjectXMLElement_streamedBinderItems(root, projectPath, contents, options, nullptr);
}

// Fills contents in place, so pass a newly made object to get defaults for what the root lacks.
// Returns false for a new-project skeleton, which has no binder. An index without "Binder" that is
// no skeleton raises PLMBinderElementNotFound; the identity and dates may have been replaced by
// then, so contents should not be used after an exception.
bool readPlumenerProjectXMLElement_streamedBinderItems(const XMLElement& root, const QString& projectPath,
    PLMProjectIndexContents& contents, const PLMProjectIndexReadOptions& options,
    const PLMBinderDocumentList* streamedBinderItems)
{
    const bool fromTemplate = options.newProjectFromTemplate;
    // A project made from a template keeps the identifier, modification identifier and date it
    // already has. Taking them from the root would give every project made from that template the
    // same identity.
    if (!fromTemplate) {
        if (const QString identifier = PLMProjectIndex::projectIdentifierOfPlumenerProjectXMLElement(root);
            !identifier.isEmpty())
            contents.projectIdentifier = identifier;
        if (const QString modID = PLMProjectIndex::modifiedUUIDOfPlumenerProjectXMLElement(root); !modID.isEmpty())
            contents.modifiedUUID = modID;
        contents.modifiedDate = PLMProjectIndex::modifiedDateOfPlumenerProjectXMLElement_path(
            root, PLMProjectIndex::plumXMLPathForProjectPath(projectPath));
    }
    // Accepts "yes" in any case; another value or a missing attribute gives false. Unlike most
    // fields, this one is overwritten whatever the root holds.
    contents.hasNaNoWriMoAttribute
        = PLMXMLElementReading::attributeOrEmpty(root, QStringLiteral("NaNo")).toLower() == QLatin1String("yes");
    // The flag is only ever switched on here, and before the targets are read further down into
    // the same object.
    if (contents.hasNaNoWriMoAttribute)
        contents.targets.naNoWriMoProject = true;

    const std::optional<PLMBinderDocumentList> binder
        = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement_streamedItems(root, streamedBinderItems);
    // A skeleton gives an empty list. The optional itself is kept until the end, because the
    // return value depends on whether there was a binder, not on whether it had items.
    contents.binderContents = binder.value_or(PLMBinderDocumentList());
    if (auto collections = PLMProjectIndex::collectionsFromPlumenerProjectXMLElement(root))
        contents.collections = *collections;
    if (auto keywords = PLMProjectListsXML::keywordsFromPlumenerProjectXMLElement(root))
        contents.keywords = *keywords;

    // Optionals keep a list that is absent apart from one that is empty: an absent list leaves the
    // level's default in place, an empty one replaces it.
    std::optional<QStringList> folders;
    std::optional<QStringList> containers;
    std::optional<QStringList> texts;
    if (auto types = PLMProjectListsXML::sectionTypesFromPlumenerProjectXMLElement_folderTypes_containerTypes_textTypes(
            root, &folders, &containers, &texts)) {
        // A list that was read but holds no types is replaced by a single type named "Text" with a
        // new identifier, so sectionTypes does not end up empty. When no list comes back at all,
        // the types already in contents stay.
        if (types->isEmpty())
            types = QVariantList {QVariantMap {{PLMSectionTypeNameKey, platform::localized("Text")},
                {PLMSectionTypeIdentifierKey, JXStringUtilities::uniqueString()}}};
        contents.sectionTypes = *types;
    }
    if (folders)
        contents.folderLevelTypes = *folders;
    if (containers)
        contents.textContainerLevelTypes = *containers;
    if (texts)
        contents.textLevelTypes = *texts;

    std::optional<QString> title;
    if (auto labels = PLMProjectListsXML::labelListFromPlumenerProjectXMLElement_labelTitle_defaultTag(
            root, &title, &contents.defaultLabelTag))
        contents.labelList = *labels;
    if (title)
        contents.labelTitle = *title;
    if (auto statuses = PLMProjectListsXML::statusListFromPlumenerProjectXMLElement_statusTitle_defaultTag(
            root, &title, &contents.defaultStatusTag))
        contents.statusList = *statuses;
    if (title)
        contents.statusTitle = *title;
    if (auto fields = PLMProjectListsXML::customMetaDataListFromPlumenerProjectXMLElement(root))
        contents.customMetaDataList = *fields;

    // Works on the targets in place, so the flag set above is already there when this runs.
    PLMProjectElementsXML::setProjectTargetsFromPlumenerProjectXMLElement(root, contents.targets, options.document);
    if (!fromTemplate) {
        PLMProjectElementsXML::setRecentWritingHistoryFromPlumenerProjectXMLElement(
            root, contents.dailyStatistics, contents.lastWritingDate);
        // The full history has its own file in the package and is loaded only on request. When
        // nothing can be read from it, writingHistory keeps what it had.
        if (options.readsWritingHistoryFile) {
            if (auto history
                = PLMWritingHistory::wrtingHistoryFromFile(PLMWritingHistory::writingHistoryPath(projectPath)))
                contents.writingHistory = *history;
        }
    }
    // Both folder identifiers are assigned without a test, so a root that has none replaces
    // whatever contents held before. The sync map further down is treated alike.
    contents.templateFolderUUID = PLMProjectElementsXML::templateFolderUUIDFromPlumenerProjectXMLElement(root);
    contents.bookmarksFolderUUID = PLMProjectElementsXML::bookmarksDefaultFolderUUIDFromPlumenerProjectXMLElement(root);
    if (auto backdrop = PLMProjectElementsXML::fullScreenBackgroundImageInfoFromPlumenerProjectXMLElement_projectPath(
            root, projectPath))
        contents.fullScreenBackdrop = *backdrop;
    if (auto bookmarks = PLMProjectElementsXML::projectBookmarksFromPlumenerProjectXMLElement(root))
        contents.projectBookmarks = *bookmarks;
    if (auto completions = PLMProjectElementsXML::autoCompleteListFromPlumenerProjectXMLElement(root))
        contents.autoCompleteList = *completions;
    PLMProjectElementsXML::setBackupSettingsFromPlumenerProjectXMLElement(
        root, contents.backupSettings, options.document);
    // Print settings are not taken over from a template; the new project keeps those it has.
    if (!fromTemplate) {
        if (auto printInfo = PLMProjectElementsXML::printInfoFromPlumenerProjectXMLElement(root))
            contents.printInfo = *printInfo;
    }
    contents.externalSyncMap = PLMProjectElementsXML::externalSyncMapFromPlumenerProjectXMLElement(root);
    // Has to follow the reading of the binder, whose items it is given to see whether the project
    // uses script mode. It can add a file to the package's settings, so reading an older project
    // may change the package on disk.
    if (!fromTemplate)
        PLMProjectIndex::addLegacyScreenplayFormatIfNecessaryToProjectAtPath_plumenerProjectElement_binderContents(
            projectPath, root, contents.binderContents, options.legacyScreenplayFormatPath);
    if (auto userData = PLMProjectElementsXML::userProjectDataXMLStringFromPlumenerProjectXMLElement(root))
        contents.userProjectDataXMLString = *userData;
    // True for a binder without items as well; false means that the root was a skeleton and the
    // caller has a new project to fill.
    return binder.has_value();
}

} // namespace PLMProjectIndexContentsIO
