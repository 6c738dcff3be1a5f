/*
 * Builds, writes, reads and repairs the XML index of a project package. The writing half turns
 * binder items, collections and mobile sync values into elements, then serialises the tree and
 * escapes invalid sequences in the finished bytes. The reading half vets a candidate file, falls
 * back from the index to other copies inside the package, and hands out the root element together
 * with values taken from its attributes. The root then has to be passed on to get the binder items
 * and the creator version, which decides on icon renames and the older screenplay format. Nothing
 * is cached between calls, so each read goes to disk again.
 */
#include "PLMProjectIndex.h"

#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "app/projectfiles/PLMCollectionXML.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectIndexStreamReading.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDates.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/HostInformation.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/ResourceBundle.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

QString PLMProjectIndexRecovery::userMessage(const QString& projectName) const
{
    // An empty string means there is nothing to tell the user, so callers can test the message
    // itself.
    if (!wasRepaired())
        return QString();
    // RecoveredIndexFile alone gets the "read in part" wording, because there the damaged index
    // itself was used. Any other repaired source is described as a copy, named by the file name of
    // restoredFromPath, so that path has to be set for those sources.
    QString message = source == Source::RecoveredIndexFile
        ? platform::localized("The project index of \u201c%1\u201d is damaged and could only be read in part. "
                              "Items and settings stored after the damaged place may be missing.")
              .arg(projectName)
        : platform::localized("The project index of \u201c%1\u201d could not be read and has been restored from "
                              "\u201c%2\u201d. Changes made after that copy was saved may be missing.")
              .arg(projectName, QFileInfo(restoredFromPath).fileName());
    // Added to either wording, since both the zipped restore and the partial read can leave a copy
    // of the damaged index.
    if (!damagedCopyPath.isEmpty())
        message += QLatin1Char(' ')
            + platform::localized("The damaged index has been kept as \u201c%1\u201d.")
                  .arg(QFileInfo(damagedCopyPath).fileName());
    return message;
}

namespace PLMProjectIndex {

using JXXMLElementAdditions::addAttributeWithName_stringValue;
using JXXMLElementAdditions::firstChildElementWithName;
using platform::XMLElement;
using PLMXMLElementReading::attributeOrEmpty;

namespace {

namespace root {
// These spellings are the file format, shared by the writing and the reading code.
// PlumenerProject, Binder, Collections and Collection name elements; the others name attributes of
// the root. Changing one makes the matching part of existing projects unreadable.
const QString PlumenerProject = QStringLiteral("PlumenerProject");
const QString Identifier = QStringLiteral("Identifier");
const QString Version = QStringLiteral("Version");
const QString Creator = QStringLiteral("Creator");
const QString Device = QStringLiteral("Device");
const QString Author = QStringLiteral("Author");
const QString Modified = QStringLiteral("Modified");
const QString ModID = QStringLiteral("ModID");
const QString SyncID = QStringLiteral("SyncID");
const QString Checksums = QStringLiteral("Checksums");
const QString NewProject = QStringLiteral("NewProject");
const QString Binder = QStringLiteral("Binder");
const QString Collections = QStringLiteral("Collections");
const QString Collection = QStringLiteral("Collection");
} // namespace root

// The parse of one candidate file: its root element when it is a usable index. The strict parse refuses
// damaged markup, so that a truncated index falls back to the zipped copies instead of being read in part.
XMLElement goodIndexRoot(const QString& path, platform::Error* why, bool strict = true)
{
    XMLElement rootElement;
    try {
        // Both branches can throw for a wrong root name, the lenient one from inside
        // plumenerProjectXMLElementFromFile, so a single catch serves them.
        if (strict) {
            const platform::XMLDocument document = platform::XMLDocument::fromFile(
                path, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA, why);
            rootElement = document.rootElement();
            // A null root is let through here and handled after the catch, where the error already
            // passed to the parser in why is left as it is.
            if (!rootElement.isNull() && rootElement.name() != root::PlumenerProject)
                throw platform::Exception(PLMInvalidPlumProjData,
                    QStringLiteral("The root element of the .plumx file was not named <PlumenerProject>."));
        } else {
            rootElement = plumenerProjectXMLElementFromFile(path, why);
        }
    } catch (const platform::Exception& exception) {
        // The exception ends here as an ordinary error and a null element, so that the fallback
        // code can go on to its next candidate without handling exceptions itself.
        platform::setError(
            why, platform::Error(PLMPlumenerErrorDomain, 1, {{platform::LocalizedDescriptionKey, exception.reason()}}));
        return {};
    }
    if (rootElement.isNull())
        return {};
    // Well-formed markup is not enough: an index without its root folders is refused like an
    // unreadable one, which lets another copy take its place.
    if (!plumenerProjectXMLElementContainsValidBinderElement(rootElement)) {
        platform::setError(why,
            platform::Error(PLMPlumenerErrorDomain, 1,
                {{platform::LocalizedDescriptionKey,
                    platform::localized("The standard root items could not be located in the binder.")}}));
        return {};
    }
    return rootElement;
}

// The index file streamed, its binder items made on the way: the usual read of a project's own index. Data
// that does not stream whole, or holds no usable binder, is read again as a document, which gives the error
// and the fall-backs it always gave.
XMLElement goodStreamedIndexRoot(
    const QString& path, platform::Error* why, std::optional<PLMBinderDocumentList>* binderItems)
{
    if (const std::optional<QByteArray> data = platform::readFileContents(path)) {
        std::optional<PLMStreamedProjectIndex> index = PLMProjectIndexStreamReading::readProjectIndex(*data);
        // binderItems is filled on this path alone. After falling back to the document read it
        // stays as the caller passed it, which tells the caller to make the items from the root
        // element.
        if (index && index->containsValidBinder()) {
            *binderItems = std::move(index->binderItems);
            return index->root;
        }
    }
    return goodIndexRoot(path, why);
}

// Unpacks a zipped index copy into the private folder and answers its root when it is usable.
XMLElement rootOfZippedCopy(const QString& zipPath, const QTemporaryDir& folder, QString* extractedPath)
{
    const QString destination
        = JXFileManagerAdditions::uniquePathForPath(folder.filePath(QStringLiteral("backup.plumx")));
    *extractedPath = destination;
    platform::Error error;
    if (!JXZipManager::sharedZipManager().unzipDataInZipFile_toPath_error(zipPath, destination, &error)) {
        qWarning().noquote() << "*** Could not unpack the index copy" << zipPath << ":" << error.localizedDescription();
        return {};
    }
    // No error is collected for a copy. The report keeps the reason the project's own index was
    // refused, which a later failure would otherwise hide.
    return goodIndexRoot(destination, nullptr);
}

// Puts the restored bytes at the index path, keeping a damaged index beside it.
bool replaceIndexWithFile(
    const QString& sourcePath, const QString& indexPath, bool indexExisted, QString* damagedCopyPath)
{
    // The replacement is read into memory before anything at the index path is touched; if it
    // can't be read, the index stays as it was.
    const std::optional<QByteArray> data = platform::readFileContents(sourcePath);
    if (!data)
        return false;
    // The damaged index is copied aside before the write below replaces it. A failed copy is
    // logged and does not stop the restore, and damagedCopyPath then stays unset, so the user is
    // not told of a file that isn't there.
    if (indexExisted && QFileInfo::exists(indexPath)) {
        const QString damaged = JXFileManagerAdditions::uniquePathForPath(indexPath + QStringLiteral(".damaged"));
        if (platform::copyRegularFile(indexPath, damaged))
            *damagedCopyPath = damaged;
        else
            qWarning().noquote() << "*** Could not keep a copy of the damaged project index" << indexPath;
    }
    return platform::writeDataToFileAtomically(*data, indexPath);
}

// Any of the output pointers may be null when the caller has no use for the value. indexPath
// matters just for the date, which falls back to the file's own when the root has no Modified
// attribute.
void fillOutValues(const XMLElement& rootElement, const QString& indexPath, QString* author, QDateTime* modifiedDate,
    QString* modifiedUUID, QString* projectIdentifier)
{
    if (author)
        *author = authorForPlumenerProjectXMLElement(rootElement);
    if (modifiedDate)
        *modifiedDate = modifiedDateOfPlumenerProjectXMLElement_path(rootElement, indexPath);
    if (modifiedUUID)
        *modifiedUUID = modifiedUUIDOfPlumenerProjectXMLElement(rootElement);
    if (projectIdentifier)
        *projectIdentifier = projectIdentifierOfPlumenerProjectXMLElement(rootElement);
}

// The roots always carry 0, 1 and 2 in the previous format; any other item keeps its own identifier when
// that lies above them (-1 and stray small numbers are left out, so references to them are dropped).
void collectLegacyIDs(const PLMBinderDocumentList& items, PLMBinderIDAndTitleMap& map)
{
    for (const PLMBinderDocumentPointer& item : items) {
        const QString title = item->title();
        switch (item->type()) {
        case PLMBinderDocument::DraftFolderType:
            // The map is keyed by the current unique ID and holds the old number with the title. A
            // root folder without a title gets the localized default, so these three entries have
            // a name even when the item has none.
            map.insert(
                item->uniqueID(), PLMLegacyIDAndTitle {0, title.isEmpty() ? platform::localized("Draft") : title});
            break;
        case PLMBinderDocument::ResearchFolderType:
            map.insert(
                item->uniqueID(), PLMLegacyIDAndTitle {1, title.isEmpty() ? platform::localized("Research") : title});
            break;
        case PLMBinderDocument::TrashFolderType:
            map.insert(
                item->uniqueID(), PLMLegacyIDAndTitle {2, title.isEmpty() ? platform::localized("Trash") : title});
            break;
        default:
            if (item->legacyBinderID() >= 3)
                map.insert(item->uniqueID(), PLMLegacyIDAndTitle {item->legacyBinderID(), title});
        }
        // Children are visited even when their parent was left out. A document numbered 12 inside
        // a folder numbered -1 still gets its entry.
        collectLegacyIDs(item->binderChildren(), map);
    }
}

// Empty text passes, as std::all_of is true for an empty range, so the caller has to test for that
// separately. The comparison accepts ASCII digits and not those of other scripts.
bool onlyDigitsAndPoints(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
}

// Empty text passes here too; the caller converts it with toLongLong(), which gives 0 for it.
bool onlyDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The icon names of the oldest versions and their replacements.
QString renamedOldIconName(const QString& name)
{
    static const std::pair<const char*, const char*> renames[] = {
        {"Book (Blue).png", "Book (Blue Book).tiff"},
        {"Book (Brown).png", "Book (Brown Book).tiff"},
        {"Book (Red).png", "Book (Red Book).tiff"},
        {"Characters.tif", "Characters (Mask).tiff"},
        {"Character Sheet (Photo).png", "Characters (Character Sheet).tiff"},
        {"Locations.tif", "Locations (Map).tiff"},
        {"Location Sheet.png", "Locations (Location Sheet).tiff"},
        {"TV.png", "TV (Old TV).png"},
        {"TV (Flat Screen).png", "TV (Flat Screen TV).png"},
    };
    // Whole names are compared, including case and extension, and some replacements change the
    // extension as well.
    for (const auto& [from, to] : renames) {
        if (name == QLatin1String(from))
            return QString::fromLatin1(to);
    }
    static const std::pair<const char*, const char*> insertions[] = {
        {"Flag (", " Flag"},
        {"Notes (", " Notepad"},
        {"Way-Station (", " Way-Station"},
    };
    const QString ending = QStringLiteral(").png");
    // The word goes in before the closing bracket: "Flag (Red).png" is cut to "Flag (Red", then "
    // Flag" and ").png" are added, giving "Flag (Red Flag).png". Running this on the result would
    // add the word again, so it must be applied to names from old versions alone, which the
    // version test in repairIconNames sees to.
    for (const auto& [prefix, word] : insertions) {
        if (name.startsWith(QLatin1String(prefix)) && name.endsWith(ending))
            return name.left(name.size() - ending.size()) + QLatin1String(word) + ending;
    }
    return name;
}

// Works depth first through the tree and changes the items themselves, so the caller's list shows
// the new names without being returned.
void repairIconNames(const PLMBinderDocumentList& items, qint64 appVersion, const QString& iconsFolder)
{
    for (const PLMBinderDocumentPointer& item : items) {
        QString name = item->iconFilename();
        if (!name.isEmpty()) {
            // Versions are on the scale of versionNumberForCreatorCode_buildNumber_platform, where
            // "2.10.5" gives 2105. A creator code without a readable version gives 0 and so counts
            // as old.
            if (appVersion <= 2105)
                name = renamedOldIconName(name);
            const QFileInfo info(name);
            // Runs after the renaming and looks at the new name. "Flag (Red Flag).png" becomes
            // "Flag (Red Flag).tiff", but just when that file exists in the icons folder;
            // otherwise the name stays, so an icon from elsewhere keeps its extension.
            if (info.suffix().toLower() != QLatin1String("tiff")) {
                const QString tiffName = info.completeBaseName() + QStringLiteral(".tiff");
                if (QFileInfo::exists(QDir(iconsFolder).filePath(tiffName)))
                    name = tiffName;
            }
            // The setter is called for a changed name alone, which leaves unaffected items
            // untouched.
            if (name != item->iconFilename())
                item->setIconFilename(name);
        }
        repairIconNames(item->binderChildren(), appVersion, iconsFolder);
    }
}

// Any non-zero text mode counts. The search stops at the first match, at whatever depth it is
// found.
bool anyItemUsesScriptMode(const PLMBinderDocumentList& items)
{
    for (const PLMBinderDocumentPointer& item : items) {
        if (item->textMode() != 0 || anyItemUsesScriptMode(item->binderChildren()))
            return true;
    }
    return false;
}

XMLElement newRootElement()
{
    return XMLElement::create(root::PlumenerProject);
}

} // namespace

// Gives the form that versionNumberForCreatorCode_buildNumber_platform takes apart: prefix,
// version, build, joined by hyphens. The prefix is fixed, so indexes written here read back as
// macOS.
QString currentCreatorCode()
{
    const JXBundle bundle = JXBundle::mainBundle();
    QString shortVersion = JXBundleAdditions::bundleShortVersionString(bundle);
    QString build = JXBundleAdditions::bundleVersion(bundle);
    if (shortVersion.isEmpty())
        shortVersion = QStringLiteral(PLUMENER_VERSION);
    // The version stands in for a missing build, which keeps the third part from being empty. With
    // version 3.1.2 the code is "PLMMAC-3.1.2-3.1.2"; it reads back as version 3120 and build 0,
    // because a build with points is not taken as a number.
    if (build.isEmpty())
        build = shortVersion;
    return QStringLiteral("PLMMAC-") + shortVersion + QLatin1Char('-') + build;
}

QString plumXMLPathForProjectPath(const QString& projectPath)
{
    // A package name without an extension keeps all of it ("Novel." gives "Novel..plumx"), as projects
    // have always been written.
    const QFileInfo package(projectPath);
    // Just the last extension is dropped: "My.Novel.plum" gives "My.Novel.plumx" inside the
    // package. The path must not end in a slash, since QFileInfo would then report an empty file
    // name.
    const QString name = package.suffix().isEmpty() ? package.fileName() : package.completeBaseName();
    return QDir(projectPath).filePath(name + QStringLiteral(".plumx"));
}

// The binder element.

PLMBinderIDAndTitleMap mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(
    const PLMBinderDocumentList& items)
{
    PLMBinderIDAndTitleMap map;
    collectLegacyIDs(items, map);
    return map;
}

XMLElement binderXMLElementFromBinderContents_legacyInfo(
    const PLMBinderDocumentList& items, const PLMLegacyInfo* legacyInfo)
{
    PLMLegacyInfo legacy;
    const PLMLegacyInfo* info = legacyInfo;
    // When the old format is asked for without an ID map, the map is made from these items in a
    // local copy. The caller's structure is left unchanged, and info points at the copy, which has
    // to live until the elements below are built.
    if (PLMLegacyInfo::usesLegacyFormat(legacyInfo) && !legacyInfo->binderIDAndTitleMap) {
        legacy = *legacyInfo;
        legacy.binderIDAndTitleMap = mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(items);
        info = &legacy;
    }
    XMLElement element = XMLElement::create(root::Binder);
    for (const PLMBinderDocumentPointer& item : items)
        element.addChild(PLMBinderDocumentXML::XMLRepresentationUsingLegacyInfo(*item, info));
    // Raises before the element is returned, so a binder lacking its root folders does not reach a
    // file. An empty list raises as well.
    raiseUnlessBinderHasItsRoots(items);
    return element;
}

void raiseUnlessBinderHasItsRoots(const PLMBinderDocumentList& items)
{
    // Looks at the top level alone and wants exactly three: a missing root folder and a surplus
    // one are both refused. plumenerProjectXMLElementContainsValidBinderElement applies the same
    // count when reading, so what passes here can be opened again.
    const auto roots
        = std::count_if(items.cbegin(), items.cend(), [](const auto& item) { return item->isSpecialRootFolderType(); });
    if (roots != 3)
        throw platform::Exception(PLMInvalidBinder,
            QStringLiteral("The standard root items could not be located in the binder - project may be corrupt."));
}

XMLElement binderXMLElementFromBinderContents(const PLMBinderDocumentList& items)
{
    return binderXMLElementFromBinderContents_legacyInfo(items, nullptr);
}

XMLElement legacy2xBinderXMLElementFrom1xBinderContents(const PLMBinderDocumentList& items)
{
    PLMLegacyInfo info;
    info.useLegacyFormat = true;
    // Filled here from the same items, so the general function finds a map and makes no copy of
    // the structure.
    info.binderIDAndTitleMap = mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(items);
    return binderXMLElementFromBinderContents_legacyInfo(items, &info);
}

// Collections.

XMLElement collectionsXMLElementFromCollections_legacyInfo(
    const QList<std::shared_ptr<PLMCollection>>& collections, const PLMLegacyInfo* legacyInfo)
{
    // A null element rather than an empty one: callers have to test for it before adding it to the
    // root.
    if (collections.isEmpty())
        return {};
    const bool legacy = PLMLegacyInfo::usesLegacyFormat(legacyInfo);
    XMLElement element = XMLElement::create(root::Collections);
    for (const auto& collection : collections) {
        // legacyInfo may be null, so its map is touched just when the old format is in use. Unlike
        // the binder function, this one does not make a missing map; the caller has to supply it,
        // as the binder items are not at hand here.
        if (collection)
            element.addChild(PLMCollectionXML::XMLRepresentationUsingLegacyFormat_binderIDAndTitleMap(
                *collection, legacy, legacy ? legacyInfo->binderIDAndTitleMap : std::nullopt));
    }
    return element;
}

// No value means the index has no Collections element at all; an empty list means the element is
// there but held no usable collection. Callers that treat the two differently must test the
// optional first.
std::optional<QList<std::shared_ptr<PLMCollection>>> collectionsFromPlumenerProjectXMLElement(
    const XMLElement& rootElement)
{
    const XMLElement element = firstChildElementWithName(rootElement, root::Collections);
    if (element.isNull())
        return std::nullopt;
    QList<std::shared_ptr<PLMCollection>> collections;
    for (const XMLElement& child : element.childElements()) {
        // A child of another name would give a bare collection without identifier or title; it is skipped.
        if (child.name() != root::Collection) {
            qWarning().noquote() << "*** Unrecognized XML representation for PLMCollection.";
            continue;
        }
        collections.append(PLMCollectionXML::initWithXMLRepresentation(child));
    }
    return collections;
}

// Files.

namespace {

// The writing functions below end here and differ just in the node options they pass and in
// whether the bytes are escaped afterwards.
QByteArray documentDataForRootElement(const XMLElement& rootElement, platform::XMLNodeOptions options)
{
    platform::XMLDocument document = platform::XMLDocument::create(rootElement);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return document.XMLData(options);
}

} // namespace

QByteArray XMLDataForRootElement(const XMLElement& rootElement)
{
    // Escaping works on the finished bytes and comes last, so the element tree keeps its original
    // text and can be used further.
    return JXXMLDocumentAdditions::XMLDataWithInvalidSequencesEscaped(
        XMLDataForRootElementWithoutEscaping(rootElement));
}

QByteArray XMLDataForRootElementWithoutEscaping(const XMLElement& rootElement)
{
    return documentDataForRootElement(rootElement, indexFileXMLOptions);
}

QByteArray XMLDataForRootElementIndentedBySpaces(const XMLElement& rootElement)
{
    // A copy of the shared options is changed, so that the tab setting of the normal index output
    // stays as it is.
    platform::XMLNodeOptions bySpaces = indexFileXMLOptions;
    bySpaces.setFlag(platform::XMLNodeOption::IndentWithTabs, false);
    return JXXMLDocumentAdditions::XMLDataWithInvalidSequencesEscaped(
        documentDataForRootElement(rootElement, bySpaces));
}

bool writeProjectIndexData(const QByteArray& data, const QString& path, platform::Error* error)
{
    return platform::writeDataToFileAtomically(data, path, error);
}

// The data holds a root element and no Binder. The reading code accepts that because of the
// NewProject attribute: the validity check passes, and the binder functions answer with no value
// in place of an exception.
QByteArray plumenerProjectXMLDataForNewProject()
{
    XMLElement element = newRootElement();
    addAttributeWithName_stringValue(element, root::Version, PLMProjectIndexVersion);
    // The project identifier and the modification ID further down are two separate unique strings:
    // the first is read back as the project's identity, the second as the ID of its last
    // modification.
    addAttributeWithName_stringValue(element, root::Identifier, JXStringUtilities::uniqueString());
    addAttributeWithName_stringValue(element, root::Creator, currentCreatorCode());
    addAttributeWithName_stringValue(element, root::Device, platform::localHostName());
    addAttributeWithName_stringValue(element, root::Modified, JXXMLStringValueFromDate(QDateTime::currentDateTime()));
    addAttributeWithName_stringValue(element, root::ModID, JXStringUtilities::uniqueString());
    addAttributeWithName_stringValue(element, root::NewProject, QStringLiteral("Yes"));
    return XMLDataForRootElement(element);
}

std::optional<QByteArray> mobileProjectXMLDataFromMobileSyncInfo_convertToDesktopFormat(
    const QVariantMap& mobileInfo, bool convertToDesktopFormat, platform::Error* error)
{
    const PLMBinderDocumentList binder = mobileInfo.value(QStringLiteral("Binder")).value<PLMBinderDocumentList>();
    // A missing or empty binder ends here without filling error, whereas missing root folders do
    // fill it below. A caller must therefore test the returned optional and not the error.
    if (binder.isEmpty())
        return std::nullopt;
    XMLElement element = newRootElement();
    addAttributeWithName_stringValue(element, root::Version, PLMProjectIndexVersion);
    addAttributeWithName_stringValue(element, root::Creator, currentCreatorCode());
    QString device = mobileInfo.value(QStringLiteral("DeviceName")).toString();
    // The name sent by the device comes first, then the host name, then a fixed text, so the
    // attribute has a value even when neither name is known.
    if (device.isEmpty())
        device = platform::localHostName();
    if (device.isEmpty())
        device = platform::localized("Unknown Device");
    addAttributeWithName_stringValue(element, root::Device, device);
    const QDateTime modified = mobileInfo.contains(QStringLiteral("ModifiedDate"))
        ? mobileInfo.value(QStringLiteral("ModifiedDate")).toDateTime()
        : QDateTime::currentDateTime();
    addAttributeWithName_stringValue(element, root::Modified, JXXMLStringValueFromDate(modified));
    // The two formats differ in these attributes alone. Desktop data gets a fresh ModID; mobile
    // data carries over the sync and checksum IDs it came with.
    // modifiedUUIDOfPlumenerProjectXMLElement looks for ModID first, so writing it for mobile data
    // would hide the SyncID.
    if (convertToDesktopFormat) {
        addAttributeWithName_stringValue(element, root::ModID, JXStringUtilities::uniqueString());
    } else {
        if (mobileInfo.contains(QStringLiteral("SyncUUID")))
            addAttributeWithName_stringValue(
                element, root::SyncID, mobileInfo.value(QStringLiteral("SyncUUID")).toString());
        if (mobileInfo.contains(QStringLiteral("ChecksumsUUID")))
            addAttributeWithName_stringValue(
                element, root::Checksums, mobileInfo.value(QStringLiteral("ChecksumsUUID")).toString());
    }
    // The binder function raises when the three root folders are not there; here that becomes an
    // error and an empty result, and the partly built root is dropped.
    try {
        element.addChild(binderXMLElementFromBinderContents(binder));
    } catch (const platform::Exception& exception) {
        platform::setError(error,
            platform::Error(PLMPlumenerErrorDomain, 1, {{platform::LocalizedDescriptionKey, exception.reason()}}));
        return std::nullopt;
    }
    // An absent key has to give -1, because converting an absent value directly would give 0,
    // which could not be told from a tag that was sent as 0.
    const auto tag = [&mobileInfo](const char* key) {
        return mobileInfo.contains(QLatin1String(key)) ? mobileInfo.value(QLatin1String(key)).toLongLong() : qint64(-1);
    };
    element.addChild(PLMProjectListsXML::labelSettingsXMLElementFromLabelList_title_defaultTag(
        mobileInfo.value(QStringLiteral("LabelList")).toList(),
        mobileInfo.value(QStringLiteral("LabelTitle")).toString(), tag("LabelDefaultTag")));
    element.addChild(PLMProjectListsXML::statusSettingsXMLElementFromStatusList_title_defaultTag(
        mobileInfo.value(QStringLiteral("StatusList")).toList(),
        mobileInfo.value(QStringLiteral("StatusTitle")).toString(), tag("StatusDefaultTag")));
    // Some of the builders can answer with a null element when there is nothing to store; those
    // must not be added.
    const auto addIfAny = [&element](const XMLElement& child) {
        if (!child.isNull())
            element.addChild(child);
    };
    addIfAny(PLMProjectElementsXML::projectBookmarksXMLElementFromProjectBookmarks(
        mobileInfo.value(QStringLiteral("ProjectBookmarks")).toList()));
    // Either target is enough to write the element. Values that were not sent then take their
    // QVariant defaults: a session target alone is written with a draft target of 0, false for the
    // flags and an invalid reset date.
    if (mobileInfo.contains(QStringLiteral("DraftTarget")) || mobileInfo.contains(QStringLiteral("SessionTarget"))) {
        PLMProjectTargetValues values;
        values.draftTarget = mobileInfo.value(QStringLiteral("DraftTarget")).toLongLong();
        values.draftTargetType = mobileInfo.value(QStringLiteral("DraftTargetType")).toLongLong();
        values.sessionTarget = mobileInfo.value(QStringLiteral("SessionTarget")).toLongLong();
        values.sessionTargetType = mobileInfo.value(QStringLiteral("SessionTargetType")).toLongLong();
        values.sessionTargetCountsDraftOnly = mobileInfo.value(QStringLiteral("SessionTargetCountsDraftOnly")).toBool();
        values.sessionTargetAllowsNegatives = mobileInfo.value(QStringLiteral("SessionTargetAllowsNegatives")).toBool();
        values.previousSessionWordCount = mobileInfo.value(QStringLiteral("PrevSessionWordCount")).toLongLong();
        values.previousSessionCharacterCount = mobileInfo.value(QStringLiteral("PrevSessionCharCount")).toLongLong();
        values.sessionResetDate = mobileInfo.value(QStringLiteral("SessionResetDate")).toDateTime();
        element.addChild(PLMProjectElementsXML::simpleProjectTargetsXMLElement(values));
    }
    addIfAny(PLMProjectElementsXML::autoCompleteListXMLElementFromAutoCompleteList(
        mobileInfo.value(QStringLiteral("AutoCompleteList")).toList()));
    addIfAny(PLMProjectElementsXML::templateFolderUUIDXMLElementFromID(
        mobileInfo.value(QStringLiteral("TemplateFolderUUID")).toString()));
    // Mobile data is indented by spaces and not by tabs, with the same escaping as the normal
    // index.
    return XMLDataForRootElementIndentedBySpaces(element);
}

std::optional<QByteArray> mobileProjectXMLDataFromMobileSyncInfo(const QVariantMap& mobileInfo, platform::Error* error)
{
    return mobileProjectXMLDataFromMobileSyncInfo_convertToDesktopFormat(mobileInfo, false, error);
}

// Reading.

XMLElement plumenerProjectXMLElementFromFile(const QString& path, platform::Error* error)
{
    const platform::XMLDocument document
        = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(
            QUrl::fromLocalFile(path), error);
    // There are two ways to fail here: a file that can't be parsed gives a null element, while a
    // parsed file with another root name raises an exception. Direct callers have to deal with
    // both.
    if (document.isNull())
        return {};
    XMLElement rootElement = document.rootElement();
    if (rootElement.name() != root::PlumenerProject)
        throw platform::Exception(PLMInvalidPlumProjData,
            QStringLiteral("The root element of the .plumx file was not named <PlumenerProject>."));
    return rootElement;
}

bool plumenerProjectXMLElementContainsValidBinderElement(const XMLElement& rootElement)
{
    const XMLElement binder = firstChildElementWithName(rootElement, root::Binder);
    // Without a Binder the index is valid for a new project alone. Once the element is there the
    // NewProject attribute no longer counts, and an empty Binder is refused.
    if (binder.isNull())
        return JXBoolFromXMLStringValue(attributeOrEmpty(rootElement, root::NewProject));
    const QList<XMLElement> items = binder.childElements();
    if (items.isEmpty())
        return false;
    int roots = 0;
    for (const XMLElement& item : items) {
        if (PLMBinderDocumentXML::isUnmoveableRootFolderElement(item))
            ++roots;
    }
    // Exactly three among the direct children, matching raiseUnlessBinderHasItsRoots on the
    // writing side.
    return roots == 3;
}

namespace {

// Tries the sources in a fixed order: the project's own index, another .plumx file when there is
// no index of that name, the zipped autosave, the zipped backup, and last a lenient parse of the
// damaged index. This can write to the project, since a copy that is used also becomes the index.
// A non-null streamedItems selects the streamed read, and it is filled from the project's own
// index alone.
XMLElement indexWithFallbacks(const QString& projectPath, QString* author, QDateTime* modifiedDate,
    QString* modifiedUUID, QString* projectIdentifier, PLMProjectIndexRecovery* recovery,
    std::optional<PLMBinderDocumentList>* streamedItems)
{
    // Outputs are cleared first, so that a failed read does not leave values from an earlier
    // project in them.
    for (QString* out : {author, modifiedUUID, projectIdentifier}) {
        if (out)
            *out = QString();
    }
    if (modifiedDate)
        *modifiedDate = QDateTime();
    PLMProjectIndexRecovery report;
    const QString indexPath = plumXMLPathForProjectPath(projectPath);
    const QString autosavePath = QDir(projectPath).filePath(QStringLiteral("Files/binder.autosave"));
    const QString backupPath = QDir(projectPath).filePath(QStringLiteral("Files/binder.backup"));
    // Taken once, before any repair. The later steps need to know whether there was an index at
    // the start, not whether one has been put there since.
    const bool indexExists = QFileInfo(indexPath).isFile();
    const bool autosaveExists = QFileInfo(autosavePath).isFile();
    const bool backupExists = QFileInfo(backupPath).isFile();

    XMLElement found;
    if (indexExists) {
        platform::Error why;
        found = streamedItems ? goodStreamedIndexRoot(indexPath, &why, streamedItems) : goodIndexRoot(indexPath, &why);
        if (found.isNull())
            report.indexError = why;
        else
            report.source = PLMProjectIndexRecovery::Source::IndexFile;
    } else {
        // Reached when the index is missing, for example after the package was renamed:
        // "Draft.plumx" inside a package now called "Novel" is then picked up. A damaged index
        // does not come here; it goes on to the zipped copies.
        const auto candidates = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
            QStringLiteral("plumx"), projectPath, false);
        if (candidates && !candidates->isEmpty()) {
            const QString newest = candidates->first();
            found = goodIndexRoot(newest, nullptr);
            // The file has to be copied to the expected name as well, or the next read would miss
            // it. If that fails the root is dropped and the zipped copies get their turn.
            if (!found.isNull() && !platform::copyRegularFile(newest, indexPath))
                found = XMLElement();
            if (!found.isNull()) {
                report.source = PLMProjectIndexRecovery::Source::OtherIndexFile;
                report.restoredFromPath = newest;
            }
        }
    }

    if (found.isNull() && (autosaveExists || backupExists)) {
        // The temporary folder and what is left in it are removed at the end of this block; the
        // chosen root is already parsed by then and no longer needs the file.
        QTemporaryDir folder;
        if (folder.isValid()) {
            // The autosave is tried before the backup; the first copy that is usable and can be
            // put in place ends the loop.
            const std::pair<QString, PLMProjectIndexRecovery::Source> copies[] = {
                {autosavePath, PLMProjectIndexRecovery::Source::Autosave},
                {backupPath, PLMProjectIndexRecovery::Source::Backup},
            };
            for (const auto& [zipPath, source] : copies) {
                if (!QFileInfo(zipPath).isFile())
                    continue;
                QString extracted;
                const XMLElement candidate = rootOfZippedCopy(zipPath, folder, &extracted);
                // The order of the two tests matters: the index is replaced after the copy has
                // proved usable, so an unusable copy can't overwrite it. A good copy that can't be
                // written to the index path is passed over too.
                if (!candidate.isNull()
                    && replaceIndexWithFile(extracted, indexPath, indexExists, &report.damagedCopyPath)) {
                    found = candidate;
                    report.source = source;
                    report.restoredFromPath = zipPath;
                    qWarning().noquote() << "*** The project index" << indexPath << "was restored from" << zipPath;
                }
                // Done whether or not the copy was used, which keeps the temporary folder from
                // holding both unpacked indexes at once.
                QFile::remove(extracted);
                if (!found.isNull())
                    break;
            }
        }
    }

    if (found.isNull() && indexExists) {
        // No copy could replace it: what the recovering parser makes of the damaged index is better than
        // nothing. The damaged file is kept, since the next save replaces it.
        found = goodIndexRoot(indexPath, nullptr, false);
        if (!found.isNull()) {
            report.source = PLMProjectIndexRecovery::Source::RecoveredIndexFile;
            // The index itself is named as the source, because its own readable part is what is
            // used. The index file is left in place at this point.
            report.restoredFromPath = indexPath;
            const QString damaged = JXFileManagerAdditions::uniquePathForPath(indexPath + QStringLiteral(".damaged"));
            if (platform::copyRegularFile(indexPath, damaged))
                report.damagedCopyPath = damaged;
        }
    }

    // The report is handed over even when nothing could be read, so the caller can still show
    // indexError, the reason the project's own index was refused.
    if (recovery)
        *recovery = report;
    if (found.isNull())
        return {};
    // The values come from the root finally chosen and so fit the restored copy, not the damaged
    // index.
    fillOutValues(found, indexPath, author, modifiedDate, modifiedUUID, projectIdentifier);
    return found;
}

} // namespace

XMLElement savedOrBackedUpPlumenerProjectXMLElementForProjectPath_author_modifiedDate_modifiedUUID_projectIdentifier(
    const QString& projectPath, QString* author, QDateTime* modifiedDate, QString* modifiedUUID,
    QString* projectIdentifier, PLMProjectIndexRecovery* recovery)
{
    // The null streamedItems makes this a plain document read, for callers that need the binder as
    // elements in the root.
    return indexWithFallbacks(projectPath, author, modifiedDate, modifiedUUID, projectIdentifier, recovery, nullptr);
}

// The opening read. When binderItems has a value, pass it with the root to
// binderContentsFromPlumenerProjectXMLElement_streamedItems; when it is empty, as after a restore
// from a copy, the binder has to be read from the root instead.
PLMReadProjectIndex projectIndexForOpeningProjectAtPath_modifiedDate_modifiedUUID_projectIdentifier(
    const QString& projectPath, QDateTime* modifiedDate, QString* modifiedUUID, QString* projectIdentifier,
    PLMProjectIndexRecovery* recovery)
{
    PLMReadProjectIndex index;
    index.root = indexWithFallbacks(
        projectPath, nullptr, modifiedDate, modifiedUUID, projectIdentifier, recovery, &index.binderItems);
    // Items are not handed out without the root they belong to.
    if (index.root.isNull())
        index.binderItems.reset();
    return index;
}

// Reads an index without changing the project: nothing is copied to the index path and no damaged
// copy is kept. It also differs from the recovering read in skipping symbolic links, in trying
// another .plumx file even when the index exists but is damaged, and in making no lenient parse.
XMLElement readOnlyPlumenerProjectXMLElementForProjectPath_author_projectIdentifier(
    const QString& projectPath, QString* author, QString* projectIdentifier)
{
    for (QString* out : {author, projectIdentifier}) {
        if (out)
            *out = QString();
    }
    const QString indexPath = plumXMLPathForProjectPath(projectPath);
    XMLElement found;
    // isFile() follows symbolic links, so a link has to be ruled out by a test of its own.
    if (QFileInfo(indexPath).isFile() && !QFileInfo(indexPath).isSymLink())
        found = goodIndexRoot(indexPath, nullptr);
    if (found.isNull()) {
        const auto candidates = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
            QStringLiteral("plumx"), projectPath, false);
        for (const QString& candidate : candidates.value_or(QStringList())) {
            // The index itself was tried above. Absolute paths are compared, so the two match even
            // if one of them was given relative to the working directory.
            if (QFileInfo(candidate).absoluteFilePath() == QFileInfo(indexPath).absoluteFilePath()
                || QFileInfo(candidate).isSymLink())
                continue;
            found = goodIndexRoot(candidate, nullptr);
            // Just the first file that is neither the index nor a link is tried; after that the
            // zipped copies are next, whether it was usable or not.
            break;
        }
    }
    if (found.isNull()) {
        QTemporaryDir folder;
        for (const char* name : {"Files/binder.autosave", "Files/binder.backup"}) {
            const QFileInfo zip(QDir(projectPath).filePath(QString::fromLatin1(name)));
            if (!folder.isValid() || !zip.isFile() || zip.isSymLink())
                continue;
            QString extracted;
            // An unusable first copy stays in the folder until the end of the block. The second
            // one does not collide with it, as rootOfZippedCopy asks for a unique path each time.
            found = rootOfZippedCopy(zip.filePath(), folder, &extracted);
            if (!found.isNull())
                break;
        }
    }
    if (found.isNull())
        return {};
    // No date or modification ID is asked for, so indexPath is not consulted, even when the values
    // come from another file.
    fillOutValues(found, indexPath, author, nullptr, nullptr, projectIdentifier);
    return found;
}

XMLElement savedOrBackedUpPlumenerProjectXMLElementForProjectPath(const QString& projectPath)
{
    return savedOrBackedUpPlumenerProjectXMLElementForProjectPath_author_modifiedDate_modifiedUUID_projectIdentifier(
        projectPath, nullptr, nullptr, nullptr, nullptr);
}

// Takes a plain path. It goes through the recovering read, so asking for the creator code can
// restore the index on disk. An empty answer means either that no index was usable or that the
// root has no Creator attribute.
QString creatorCodeForProjectAtURL(const QString& projectPath)
{
    const XMLElement rootElement = savedOrBackedUpPlumenerProjectXMLElementForProjectPath(projectPath);
    return rootElement.isNull() ? QString()
                                : PLMXMLElementReading::attribute(rootElement, root::Creator).value_or(QString());
}

QString authorForPlumenerProjectXMLElement(const XMLElement& rootElement)
{
    return PLMXMLElementReading::attribute(rootElement, root::Author).value_or(QString());
}

QString projectIdentifierOfPlumenerProjectXMLElement(const XMLElement& rootElement)
{
    return PLMXMLElementReading::attribute(rootElement, root::Identifier).value_or(QString());
}

QString deviceNameForPlumenerProjectXMLElement(const XMLElement& rootElement)
{
    return PLMXMLElementReading::attribute(rootElement, root::Device).value_or(QString());
}

QString checksumsUUIDForPlumenerProjectXMLElement(const XMLElement& rootElement)
{
    return PLMXMLElementReading::attribute(rootElement, root::Checksums).value_or(QString());
}

// Desktop indexes carry ModID and mobile ones SyncID, as written by the mobile export above. A
// ModID that is present wins, even with an empty value.
QString modifiedUUIDOfPlumenerProjectXMLElement(const XMLElement& rootElement)
{
    if (const auto modID = PLMXMLElementReading::attribute(rootElement, root::ModID))
        return *modID;
    return PLMXMLElementReading::attribute(rootElement, root::SyncID).value_or(QString());
}

// A Modified attribute decides alone when it is there. Without one the date of the file at path is
// used, and the current time if that is not valid either, so this fallback gives a usable date in
// any case.
QDateTime modifiedDateOfPlumenerProjectXMLElement_path(const XMLElement& rootElement, const QString& path)
{
    if (const auto modified = PLMXMLElementReading::attribute(rootElement, root::Modified))
        return JXDateFromXMLStringValue(*modified);
    const QDateTime fileDate = JXFileManagerAdditions::modificationDateForPath(path);
    return fileDate.isValid() ? fileDate : QDateTime::currentDateTime();
}

// Turns a creator code into one comparable number, thousands for the major version and up to three
// digits for the rest: "PLMMAC-3.1.2-15" gives 3120 with build 15 and macOS. An unknown prefix
// gives 0 and an empty platform name. A known prefix without a readable version also gives 0, but
// with the platform filled in.
qint64 versionNumberForCreatorCode_buildNumber_platform(
    const QString& creator, qint64* buildNumber, QString* platformName)
{
    if (buildNumber)
        *buildNumber = 0;
    if (platformName)
        *platformName = QString();
    const bool mac = creator.startsWith(QLatin1String("PLMMAC"));
    const bool mobile = creator.startsWith(QLatin1String("PLMIOS"));
    const bool windows = creator.startsWith(QLatin1String("PLMWIN"));
    if (!mac && !mobile && !windows)
        return 0;
    if (platformName)
        *platformName = mobile ? QStringLiteral("iOS") : windows ? QStringLiteral("Windows") : QStringLiteral("macOS");
    const qsizetype firstHyphen = creator.indexOf(QLatin1Char('-'));
    if (firstHyphen < 0)
        return 0;
    const qsizetype secondHyphen = creator.indexOf(QLatin1Char('-'), firstHyphen + 1);
    // Without a second hyphen all the rest is the version, and the build number stays 0.
    const QString versionText = secondHyphen < 0 ? creator.mid(firstHyphen + 1)
                                                 : creator.mid(firstHyphen + 1, secondHyphen - firstHyphen - 1);
    qint64 version = 0;
    // Text with other characters, such as "3.0b", gives 0 and not a partly read number.
    if (!versionText.isEmpty() && onlyDigitsAndPoints(versionText)) {
        const qsizetype point = versionText.indexOf(QLatin1Char('.'));
        if (point < 0) {
            version = versionText.toLongLong() * 1000;
        } else {
            const qint64 major = versionText.left(point).toLongLong();
            QString minorDigits = versionText.mid(point + 1);
            // Later points are removed and the digits are then brought to three places, so that
            // versions of different length compare properly. "3.5" becomes 3500, "3.0.3" has the
            // digits "03" and becomes 3030, "2.20.6" has "206" and becomes 2206. Digits after the
            // third are ignored.
            minorDigits.remove(QLatin1Char('.'));
            qint64 minor = 0;
            if (minorDigits.size() == 1)
                minor = minorDigits.toLongLong() * 100;
            else if (minorDigits.size() == 2)
                minor = minorDigits.toLongLong() * 10;
            else if (minorDigits.size() >= 3)
                minor = minorDigits.left(3).toLongLong();
            version = major * 1000 + minor;
        }
    }
    if (secondHyphen >= 0 && buildNumber) {
        const QString build = creator.mid(secondHyphen + 1);
        // A build that is not a plain number leaves the 0 set at the start.
        if (onlyDigits(build))
            *buildNumber = build.toLongLong();
    }
    return version;
}

qint64 versionNumberForPlumenerProjectXMLElement_buildNumber_platform(
    const XMLElement& rootElement, qint64* buildNumber, QString* platformName)
{
    // A root without a Creator attribute is treated like an unknown creator: version 0 and no
    // platform name.
    return versionNumberForCreatorCode_buildNumber_platform(
        attributeOrEmpty(rootElement, root::Creator), buildNumber, platformName);
}

std::optional<PLMBinderDocumentList> binderContentsFromPlumenerProjectXMLElement(const XMLElement& rootElement)
{
    return binderContentsFromPlumenerProjectXMLElement_streamedItems(rootElement, nullptr);
}

std::optional<PLMBinderDocumentList> binderContentsFromPlumenerProjectXMLElement_streamedItems(
    const XMLElement& rootElement, const PLMBinderDocumentList* streamedItems)
{
    PLMBinderDocumentList items;
    if (streamedItems) {
        // The copied list points to the same items, so icon names changed below are changed for
        // the caller's items too. With streamed items the root is needed for its Creator attribute
        // alone.
        items = *streamedItems;
    } else {
        const XMLElement binder = firstChildElementWithName(rootElement, root::Binder);
        if (binder.isNull()) {
            // No value marks a new project that has yet to get a binder. A missing Binder in any
            // other index raises, so it can't be mistaken for an empty project.
            if (JXBoolFromXMLStringValue(attributeOrEmpty(rootElement, root::NewProject)))
                return std::nullopt;
            throw platform::Exception(
                PLMBinderElementNotFound, QStringLiteral("No <Binder> element found in .plumx file."));
        }
        for (const XMLElement& child : binder.childElements()) {
            // An element that yields no item is left out, and the rest of the binder is still
            // read.
            if (PLMBinderDocumentPointer item = PLMBinderDocumentXML::initWithXMLRepresentation(child))
                items.append(item);
        }
    }
    QString platformName;
    const qint64 version
        = versionNumberForPlumenerProjectXMLElement_buildNumber_platform(rootElement, nullptr, &platformName);
    // Must come after the items are complete, since it works through the whole tree. Indexes from
    // other platforms, or with no recognised creator, keep their icon names as stored.
    if (platformName == QLatin1String("macOS"))
        updateIconNamesIfNecessaryForRootBinderDocuments_appVersion(items, version);
    return items;
}

void updateIconNamesIfNecessaryForRootBinderDocuments_appVersion(
    const PLMBinderDocumentList& items, qint64 appVersion, const QString& iconsFolder)
{
    // From this version on the names are left alone. Between 2106 and 2205 just the change of
    // extension applies; up to 2105 the old names are replaced as well.
    if (appVersion >= 2206)
        return;
    // A null folder means the icons that come with the application; passing another folder changes
    // where the .tiff files are looked for.
    const QString folder = iconsFolder.isNull() ? QDir(platform::ResourceBundle::mainBundle().resourceFolder())
                                                      .filePath(QStringLiteral("Default Support Folder/Icons"))
                                                : iconsFolder;
    repairIconNames(items, appVersion, folder);
}

void addLegacyScreenplayFormatIfNecessaryToProjectAtPath_plumenerProjectElement_binderContents(
    const QString& projectPath, const XMLElement& rootElement, const PLMBinderDocumentList& items,
    const QString& sourcePath)
{
    const QString target = QDir(projectPath).filePath(QStringLiteral("Settings/scriptformat.xml"));
    // A format already in the project is kept, so calling this on each opening does not overwrite
    // it.
    if (QFileInfo::exists(target))
        return;
    QString platformName;
    const qint64 version
        = versionNumberForPlumenerProjectXMLElement_buildNumber_platform(rootElement, nullptr, &platformName);
    // Each platform has its own limit on the same number scale: "3.0.3" gives 3030 and "1.0.5"
    // gives 1050, and both still count as older. With an unknown platform none of the three tests
    // holds, so the project is treated as an older one.
    const bool newer = (platformName == QLatin1String("macOS") && version > 3030)
        || (platformName == QLatin1String("iOS") && version > 1050)
        || (platformName == QLatin1String("Windows") && version > 3000);
    // The walk through the items is left for last, as it is needed for older projects alone.
    // Without a script item there is nothing that would use the format.
    if (newer || !anyItemUsesScriptMode(items))
        return;
    const QString source = sourcePath.isNull() ? platform::ResourceBundle::mainBundle().pathForResource(
                               QStringLiteral("LegacyScriptFormat"), QStringLiteral("xml"))
                                               : sourcePath;
    // A failure is logged and not reported to the caller, so the project still opens, without the
    // older format.
    if (source.isEmpty() || !platform::copyRegularFile(source, target))
        qWarning().noquote() << "*** Could not add the older screenplay format to" << projectPath;
}

} // namespace PLMProjectIndex
