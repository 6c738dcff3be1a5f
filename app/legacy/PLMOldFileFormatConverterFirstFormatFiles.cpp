// The later steps of the update of first-format packages: the scratchpad, links files, snapshots, project
// notes and search strings in their XML forms, the items' settings, the project index made from the binder
// archive, the script settings and the settings files moved into "Settings".

#include "PLMOldFileFormatConverter.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMCollection.h"
#include "app/legacy/PLMFirstFormatArchive.h"
#include "app/legacy/PLMFirstFormatFiles.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectfiles/PLMProjectElementsXML.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMProjectListsXML.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptFormatFile.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLNode.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cmath>

namespace plmfirstformatfiles {

using platform::XMLElement;
using PLMFirstFormatArchive::Node;

// The first-format archive and the XML index that replaces it share this path. The steps below
// read, rewrite and overwrite the file here, and renameBinderPlumProjFileInProjectAtPath moves it
// to its final name once they are done.
QString binderArchivePath(const QString& projectPath)
{
    return QDir(projectPath).filePath(QStringLiteral("binder.plumproj"));
}

// Gives the archive's contents reduced to the keys that binderKeysOfArchive lets through, or
// nothing if the archive can't be read. The settings step then returns without changes, and the
// index step reports failure.
std::optional<QVariantMap> projectContent(const QString& projectPath)
{
    const std::optional<QVariantMap> archive
        = PLMFirstFormatArchive::readBinderArchiveAtPath(binderArchivePath(projectPath));
    if (!archive)
        return std::nullopt;
    QVariantMap contents = PLMOldFileFormatConverter::binderKeysOfArchive(*archive);
    // Written only by the rebuild and by earlier programs; read here, dropped when the archive is rewritten.
    if (archive->contains(QStringLiteral("CustomMetaDataList")))
        contents.insert(QStringLiteral("CustomMetaDataList"), archive->value(QStringLiteral("CustomMetaDataList")));
    return contents;
}

// The items of the archive as binder items with their numbers.
PLMBinderDocumentList binderDocumentsFromNodes(const QList<Node>& nodes)
{
    // Works depth first: each node becomes one item, and its children are built by a recursive
    // call, so the result has the same tree shape and order as the archive.
    PLMBinderDocumentList items;
    for (const Node& node : nodes) {
        // A node without a "leaf" field gives false here and so becomes a container, with 15
        // rather than 20 as its fallback type.
        const bool leaf = node.fields.value(QStringLiteral("leaf")).toBool();
        PLMBinderDocumentPointer item = leaf ? PLMBinderDocument::initLeaf() : PLMBinderDocument::init();
        item->setTitle(node.title());
        item->setType(node.integer(QStringLiteral("type"), leaf ? 20 : 15));
        item->setLeaf(leaf);
        item->setLabel(node.integer(QStringLiteral("label"), -1));
        item->setStatus(node.integer(QStringLiteral("status"), -1));
        // Set only when the archive has the field, so that an item without it keeps the value it
        // was created with. The media settings below follow the same rule.
        if (node.fields.contains(QStringLiteral("includeInExport")))
            item->setIncludeInExport(node.fields.value(QStringLiteral("includeInExport")).toBool());
        // Each keyword reference is rebuilt with its number alone. An entry whose keywordID is not
        // an integer is dropped, and other keys of the entry are not carried over.
        QVariantList keywords;
        for (const QVariant& entry : node.fields.value(QStringLiteral("keywords")).toList()) {
            if (const auto id = PLMFirstFormatArchive::integerValue(entry.toMap().value(QStringLiteral("keywordID"))))
                keywords.append(QVariantMap {{QStringLiteral("keywordID"), *id}});
        }
        item->setKeywords(keywords);
        // The settings step 16 moved out of the properties; numbers still in the properties count too.
        const QVariantMap properties = node.fields.value(QStringLiteral("properties")).toMap();
        // The moved field wins over the old property when both are present. With neither, the
        // number becomes -1, which the index step treats as "no number" when it builds its lookup
        // table.
        const QVariant number = node.fields.contains(QStringLiteral("legacyBinderID"))
            ? node.fields.value(QStringLiteral("legacyBinderID"))
            : properties.value(QStringLiteral("BinderID"));
        item->setLegacyBinderID(PLMFirstFormatArchive::integerValue(number).value_or(-1));
        // The clamp has to come before the cast: a stored -1 turned straight into an unsigned
        // 64-bit number would be 18446744073709551615 instead of 0.
        item->setTextMode(quint64(std::max<qint64>(0, node.integer(QStringLiteral("textMode"), 0))));
        item->setPathExtension(node.fields.value(QStringLiteral("pathExtension")).toString());
        item->setIndexCardImagePathExtension(
            node.fields.value(QStringLiteral("indexCardImagePathExtension")).toString());
        item->setIconFilename(node.fields.value(QStringLiteral("iconFileName")).toString());
        if (node.fields.contains(QStringLiteral("mediaSettings")))
            item->setMediaSettings(node.fields.value(QStringLiteral("mediaSettings")).toMap());
        item->setBinderChildren(binderDocumentsFromNodes(node.children));
        items.append(item);
    }
    return items;
}

// Rebuilds the keyword tree recursively, as binderDocumentsFromNodes does for the binder. A
// keyword without an integer number gets -1.
PLMKeywordList keywordsFromNodes(const QList<Node>& nodes)
{
    PLMKeywordList keywords;
    for (const Node& node : nodes) {
        PLMKeywordPointer keyword = PLMKeyword::create();
        keyword->setTitle(node.title());
        keyword->setKeywordID(node.integer(QStringLiteral("keywordID"), -1));
        // Missing or unreadable colour text gives an invalid QColor. The keyword then keeps the
        // colour it was created with.
        const QColor color(node.fields.value(QStringLiteral("color")).toString());
        if (color.isValid())
            keyword->setColor(color);
        keyword->setLeaf(false);
        keyword->setKeywordChildren(keywordsFromNodes(node.children));
        keywords.append(keyword);
    }
    return keywords;
}

// The uuids table maps the old binder numbers to the unique IDs of the items built for this run.
// It must come from the same item objects that are written to the binder element, or the members
// would point at other IDs.
QList<std::shared_ptr<PLMCollection>> collectionsFromNodes(
    const QList<Node>& nodes, const QHash<qint64, QString>& uuids)
{
    QList<std::shared_ptr<PLMCollection>> collections;
    for (const Node& node : nodes) {
        // Search information marks a node as a saved search whatever its type field says. Such a
        // collection takes over its search settings and no member list.
        const bool search = node.integer(QStringLiteral("type"), 2) == PLMCollection::SavedSearchType
            || node.fields.contains(QStringLiteral("searchInformation"));
        std::shared_ptr<PLMCollection> collection
            = search ? PLMCollection::initSavedSearchCollection() : PLMCollection::initRegularCollection();
        collection->setTitle(node.title());
        if (search) {
            collection->setSearchInformation(node.fields.value(QStringLiteral("searchInformation")).toMap());
        } else {
            // Both lists are filled in step, so entry n of one belongs to entry n of the other.
            // Numbers without an item in the binder are left out of both: with 3, 9 and 5 stored
            // and 9 unknown, the collection keeps two unique IDs and the numbers 3 and 5, in that
            // order.
            QStringList members;
            QList<qint64> numbers;
            for (const QVariant& id : node.fields.value(QStringLiteral("binderIDs")).toList()) {
                const std::optional<qint64> number = PLMFirstFormatArchive::integerValue(id);
                if (number && uuids.contains(*number)) {
                    members.append(uuids.value(*number));
                    numbers.append(*number);
                }
            }
            collection->setBinderDocumentUUIDs(members);
            collection->setLegacyBinderIDs(numbers);
        }
        collections.append(collection);
    }
    return collections;
}

// Label or status records of the first format: dictionaries with the tag, the name and (labels) a colour
// as "#rrggbb" text.
QVariantList labelOrStatusList(const QVariant& value, const QString& tagKey, const QString& nameKey, bool colours)
{
    // Each record is built anew from the tag, the name and, for labels, the colour, so other keys
    // of the stored entry are not passed on. A missing name becomes an empty string.
    QVariantList list;
    for (const QVariant& entry : value.toList()) {
        const QVariantMap map = entry.toMap();
        // The tag is what items refer to through their label or status number, so an entry without
        // an integer tag is skipped. Tag 0 is valid and is kept.
        const std::optional<qint64> tag = PLMFirstFormatArchive::integerValue(map.value(tagKey));
        if (!tag)
            continue;
        QVariantMap record {{tagKey, *tag}, {nameKey, map.value(nameKey).toString()}};
        // Negative tags, such as the -1 that items without a label carry, get no colour entry. For
        // the others the text is turned into a QColor, and unreadable or missing text gives white,
        // so each of these records has a usable colour.
        if (colours && *tag >= 0) {
            const QColor color(map.value(PLMLabelColor).toString());
            record.insert(PLMLabelColor, color.isValid() ? color : QColor(Qt::white));
        }
        list.append(record);
    }
    return list;
}

// The element builders can hand back a null element when there is nothing to write. It is skipped
// here so that callers can pass results on unchecked.
void addIfNotNull(XMLElement& root, const XMLElement& element)
{
    if (!element.isNull())
        root.addChild(element);
}

// Rounds to the nearest multiple of 1/factor. With a factor of 72, 0.33 becomes 23.76, then 24,
// and comes back as 24/72 = 0.3333. The factor must not be zero.
double roundedToUnit(double value, double factor)
{
    return std::round(value * factor) / factor;
}

} // namespace plmfirstformatfiles

using platform::XMLElement;
using PLMFirstFormatArchive::Node;

void PLMOldFileFormatConverter::moveScratchPadFileFromProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Moving Scratchpad files..."));
    // The name is matched without regard to case, and the result still has to be tested, since a
    // project need not have a scratchpad.
    const QString source = PLMFirstFormatFiles::entryIgnoringCase(projectPath, QStringLiteral("ScratchPad.rtfd"));
    if (!QFileInfo::exists(source))
        return;
    // A folder set on the converter comes before the one in the user defaults. If both are empty
    // the scratchpad stays inside the project, so nothing is lost.
    QString folder = m_scratchPadFolder;
    if (folder.isEmpty())
        folder = platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMScratchPadNotesFolderPath"));
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // completeBaseName cuts only the last suffix, so a project folder "My.Novel.abc" gives
    // "My.Novel" followed by the localized " Notes" and ".rtfd".
    const QString name
        = QFileInfo(projectPath).completeBaseName() + platform::localized(" Notes") + QStringLiteral(".rtfd");
    // Two projects with the same name would ask for the same target, so a free name is worked out
    // first and an earlier project's notes stay as they are.
    PLMFirstFormatFiles::moveWithoutReplacing(
        source, JXFileManagerAdditions::uniquePathForPath(QDir(folder).filePath(name)));
}

void PLMOldFileFormatConverter::updateTextLinksToXMLForProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Converting text link files..."));
    const QDir docs(QDir(projectPath).filePath(QStringLiteral("Files/Docs")));
    // The listing is complete before the loop starts, so writing into the folder during the loop
    // does not change which files are visited. Hidden files are included because a links file may
    // be marked hidden.
    for (const QFileInfo& file : docs.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (file.suffix().compare(QLatin1String("links"), Qt::CaseInsensitive) != 0)
            continue;
        // The XML takes the place of the property list under the same name. A file that yields no
        // data is left as it was, and the loop goes on with the next one.
        if (const std::optional<QByteArray> data
            = PLMXMLGenerator::sharedInstance().XMLLinksDataFromPlistLinkFileAtPath(file.filePath()))
            platform::writeDataToFileAtomically(*data, file.filePath());
    }
}

void PLMOldFileFormatConverter::updateArchivedSnapshotsToXMLFormatForProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Updating snapshots..."));
    // The folder may be stored with other capitals, for example "snapshots". The XML form expects
    // "Snapshots", so both spellings are worked out before anything is renamed.
    const QString wanted = QDir(projectPath).filePath(QStringLiteral("Snapshots"));
    const QString found = PLMFirstFormatFiles::entryIgnoringCase(projectPath, QStringLiteral("Snapshots"));
    if (!QFileInfo(found).isDir())
        return;
    // On a file system that ignores case, the wanted path already exists as soon as the folder is
    // there in any spelling, and no rename is tried. On a case-sensitive one the folder is
    // renamed, unless a "Snapshots" folder already stands beside it.
    if (found != wanted && !QFileInfo::exists(wanted))
        QDir().rename(found, wanted);
    // If the rename failed, the wanted path is still absent and the snapshots are converted in the
    // folder under its old spelling.
    const QDir folder(QFileInfo::exists(wanted) ? wanted : found);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (entry.suffix().compare(QLatin1String("snapshots"), Qt::CaseInsensitive) == 0)
            PLMXMLGenerator::sharedInstance().convertPlistSnapshotsToXMLSnapshotsAtPath(entry.filePath());
    }
}

void PLMOldFileFormatConverter::updateArchivedProjectNotesToXMLFormatForProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Converting project notes..."));
    const QString path = PLMFirstFormatFiles::entryIgnoringCase(projectPath, QStringLiteral("ProjectNotes.xml"));
    if (!QFileInfo(path).isFile())
        return;
    // Anything but a list under "root" ends the step here, with the old file still in place.
    const std::optional<QVariant> list = PLMFirstFormatArchive::readArchivedValueAtPath(path, QStringLiteral("root"));
    if (!list || list->metaType().id() != QMetaType::QVariantList)
        return;
    QList<PLMProjectNote> notes;
    // Holds the identifiers given out so far. It serves to find duplicates in the loop and later
    // tells the writer which notes to save, which is all of them.
    QSet<qint64> identifiers;
    // Search position for free identifiers. It only moves forward, so the whole range is not
    // searched again for each note. Three notes with 10, 10 and no identifier end up as 10, 11 and
    // 12.
    qint64 nextIdentifier = 10;
    for (const QVariant& entry : list->toList()) {
        const QVariantMap map = entry.toMap();
        PLMProjectNote note;
        note.identifier = PLMFirstFormatArchive::integerValue(map.value(QStringLiteral("PLMProjectNoteIdentifier")));
        // Every note is kept: one without a usable identifier gets a free one.
        if (!note.identifier || identifiers.contains(*note.identifier)) {
            while (identifiers.contains(nextIdentifier))
                ++nextIdentifier;
            note.identifier = nextIdentifier;
        }
        identifiers.insert(*note.identifier);
        note.title = map.value(QStringLiteral("PLMProjectNoteTitle")).toString();
        // The text is stored either as the bytes of an RTF package or as a plain string. Only the
        // bytes go through the RTF reader; a note without text gets an empty string.
        const QVariant text = map.value(QStringLiteral("PLMProjectNoteText"));
        if (text.metaType().id() == QMetaType::QByteArray)
            note.text = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(text.toByteArray(), {});
        else
            note.text = platform::MutableAttributedString(text.toString());
        notes.append(note);
    }
    // The target folder has to exist before the notes are written. The old file is removed only
    // after the writer reports success, so a failed save leaves the source for another attempt.
    QDir().mkpath(QDir(projectPath).filePath(QStringLiteral("Files")));
    if (PLMXMLGenerator::sharedInstance().saveProjectNotes_toPath_unsavedNoteIDs(
            notes, QDir(projectPath).filePath(QStringLiteral("Files/ProjectNotes")), identifiers))
        QFile::remove(path);
}

void PLMOldFileFormatConverter::updateArchivedSearchIndexesToXMLFormatForProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Converting search indexes..."));
    const QString path = PLMFirstFormatFiles::entryIgnoringCase(projectPath, QStringLiteral("BinderStrings.xml"));
    if (!QFileInfo(path).isFile())
        return;
    const std::optional<QVariant> strings = platform::readPropertyListFile(path);
    if (!strings || strings->metaType().id() != QMetaType::QVariantMap) {
        // The search strings are rebuilt from the texts; the file is kept aside rather than lost.
        PLMFirstFormatFiles::keepUnconverted(projectPath, path);
        return;
    }
    // Each key of the property list is carried over unchanged as the key of its entry. Missing
    // texts become empty strings, and the last field has no counterpart among the keys read here,
    // so it starts empty.
    PLMSearchIndexStringsTable table;
    const QVariantMap entries = strings->toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QVariantMap entry = it->toMap();
        table.insert(it.key(),
            PLMSearchIndexStrings {entry.value(QStringLiteral("Title")).toString(),
                entry.value(QStringLiteral("Text")).toString(), entry.value(QStringLiteral("Synopsis")).toString(),
                entry.value(QStringLiteral("Notes")).toString(), QString()});
    }
    QDir().mkpath(QDir(projectPath).filePath(QStringLiteral("Files")));
    // A failed save returns before the removal below, so the old strings are still there.
    if (!PLMXMLGenerator::sharedInstance().saveSearchIndexes_toPath(
            table, QDir(projectPath).filePath(QStringLiteral("Files/search.indexes"))))
        return;
    QFile::remove(path);
}

void PLMOldFileFormatConverter::updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath(
    const QString& projectPath)
{
    setProgressText(platform::localized("Updating document settings..."));
    // This step still works on the archive form: it reads the archive, changes the items and
    // writes an archive back. It therefore has to run before
    // updateBinderPlumProjFileToXMLForProjectAtPath, which puts XML in the same file.
    std::optional<QVariantMap> contents = plmfirstformatfiles::projectContent(projectPath);
    if (!contents)
        return;
    contents->remove(QStringLiteral("CustomMetaDataList"));
    QList<Node> items = PLMFirstFormatArchive::nodesFromVariant(contents->value(QStringLiteral("BinderContents")));
    // Visits the items of the whole tree and changes them in place. Each value moves from the
    // "properties" dictionary to a field of its own, under the names that binderDocumentsFromNodes
    // looks up later.
    PLMFirstFormatArchive::forEachNode(items, [](Node& item) {
        const QVariantMap properties = item.fields.value(QStringLiteral("properties")).toMap();
        // Items that have no properties are left alone. As the properties are emptied at the end
        // of this function, a second run skips the items already done and keeps their moved
        // fields.
        if (properties.isEmpty())
            return;
        if (const auto id = PLMFirstFormatArchive::integerValue(properties.value(QStringLiteral("BinderID"))))
            item.fields.insert(QStringLiteral("legacyBinderID"), *id);
        if (const auto mode = PLMFirstFormatArchive::integerValue(properties.value(QStringLiteral("TextMode"))))
            item.fields.insert(QStringLiteral("textMode"), *mode);
        // Only an extension that differs from "rtfd" is recorded, in any mix of capitals: "pdf" is
        // stored, while "RTFD" and an empty text leave the field out.
        const QString extension = properties.value(QStringLiteral("Extension")).toString();
        if (!extension.isEmpty() && extension.compare(QLatin1String("rtfd"), Qt::CaseInsensitive) != 0)
            item.fields.insert(QStringLiteral("pathExtension"), extension);
        if (properties.contains(QStringLiteral("IndexCardImageExtension")))
            item.fields.insert(QStringLiteral("indexCardImagePathExtension"),
                properties.value(QStringLiteral("IndexCardImageExtension")).toString());
        if (properties.contains(QStringLiteral("IconFileName")))
            item.fields.insert(
                QStringLiteral("iconFileName"), properties.value(QStringLiteral("IconFileName")).toString());
        QVariantMap media;
        // Pairs of old and new key names. The first entry names the pair type so that the rest can
        // be written as plain braces. Values are copied unchanged, so a "Page" of 4 becomes a
        // "PDFPage" of 4.
        for (const auto& [from, to] : {std::pair {"ScaleFactor", "ImageScaleFactor"}, {"Rotation", "ImageRotation"},
                 {"ScalesProportionally", "ImageScalesProportionally"}, {"Page", "PDFPage"},
                 {"WebURL", "OriginalURL"}}) {
            if (properties.contains(QLatin1String(from)))
                media.insert(QLatin1String(to), properties.value(QLatin1String(from)));
        }
        // The field is added only if at least one setting was found, since
        // binderDocumentsFromNodes replaces an item's media settings as soon as the field exists.
        if (!media.isEmpty())
            item.fields.insert(QStringLiteral("mediaSettings"), media);
        // Emptying the properties marks the item as done. It has to come last, after all values
        // have been taken from the copy above.
        item.fields.insert(QStringLiteral("properties"), QVariantMap());
    });
    contents->insert(QStringLiteral("BinderContents"), PLMFirstFormatArchive::variantFromNodes(items));
    PLMFirstFormatArchive::writeBinderArchive(*contents, plmfirstformatfiles::binderArchivePath(projectPath));
}

bool PLMOldFileFormatConverter::updateBinderPlumProjFileToXMLForProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Updating project binder file..."));
    // The whole index is built in memory and written at the very end. Each failure returns false
    // before that point, so the archive remains readable.
    const std::optional<QVariantMap> contents = plmfirstformatfiles::projectContent(projectPath);
    if (!contents || !contents->contains(QStringLiteral("BinderContents")))
        return false;
    const QList<Node> nodes
        = PLMFirstFormatArchive::nodesFromVariant(contents->value(QStringLiteral("BinderContents")));
    // These item objects are used for the binder element, the title map, the collections and the
    // bookmarks alike. Building them a second time for one of these could break the references
    // between the elements.
    const PLMBinderDocumentList items = plmfirstformatfiles::binderDocumentsFromNodes(nodes);
    // Lookup from old number to unique ID for the collections. Items with -1 are left out; if two
    // items share a number, the later one in the list replaces the earlier.
    QHash<qint64, QString> uuids;
    for (const PLMBinderDocumentPointer& item : PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items)) {
        if (item->legacyBinderID() >= 0)
            uuids.insert(item->legacyBinderID(), item->uniqueID());
    }

    XMLElement root = XMLElement::create(QStringLiteral("PlumenerProject"));
    root.addAttribute(platform::XMLNode::attribute(QStringLiteral("Template"), QStringLiteral("No")));
    root.addAttribute(platform::XMLNode::attribute(QStringLiteral("Version"), QStringLiteral("2.0")));
    try {
        plmfirstformatfiles::addIfNotNull(root, PLMProjectIndex::legacy2xBinderXMLElementFrom1xBinderContents(items));
    } catch (const std::exception&) {
        // A binder without its three roots cannot be written.
        return false;
    }
    PLMLegacyInfo legacyInfo;
    legacyInfo.useLegacyFormat = true;
    legacyInfo.binderIDAndTitleMap
        = PLMProjectIndex::mapOfUniqueIDsAgainstExistingLegacyIDsAndTitlesForBinderContents(items);
    // For the optional parts, a missing key means that no element is written at all. The label and
    // status settings further down are built in any case, with an empty list and title if their
    // keys are absent.
    if (contents->contains(QStringLiteral("Collections")))
        plmfirstformatfiles::addIfNotNull(root,
            PLMProjectIndex::collectionsXMLElementFromCollections_legacyInfo(
                plmfirstformatfiles::collectionsFromNodes(
                    PLMFirstFormatArchive::nodesFromVariant(contents->value(QStringLiteral("Collections"))), uuids),
                &legacyInfo));
    if (contents->contains(QStringLiteral("Keywords")))
        plmfirstformatfiles::addIfNotNull(root,
            PLMProjectListsXML::keywordsXMLElementFromKeywords_usesLegacyFormat(
                plmfirstformatfiles::keywordsFromNodes(
                    PLMFirstFormatArchive::nodesFromVariant(contents->value(QStringLiteral("Keywords")))),
                true));
    // A default tag that is missing or not an integer becomes -1, so the settings never pick up
    // label or status 0 by accident.
    const auto tag = [&](const char* key) {
        return PLMFirstFormatArchive::integerValue(contents->value(QLatin1String(key))).value_or(-1);
    };
    plmfirstformatfiles::addIfNotNull(root,
        PLMProjectListsXML::labelSettingsXMLElementFromLabelList_title_defaultTag(
            plmfirstformatfiles::labelOrStatusList(
                contents->value(QStringLiteral("LabelList")), PLMLabelTag, PLMLabelName, true),
            contents->value(QStringLiteral("LabelTitle")).toString(), tag("DefaultLabelTag")));
    plmfirstformatfiles::addIfNotNull(root,
        PLMProjectListsXML::statusSettingsXMLElementFromStatusList_title_defaultTag(
            plmfirstformatfiles::labelOrStatusList(
                contents->value(QStringLiteral("StatusList")), PLMStatusTag, PLMStatusName, false),
            contents->value(QStringLiteral("StatusTitle")).toString(), tag("DefaultStatusTag")));
    if (contents->contains(QStringLiteral("CustomMetaDataList")))
        plmfirstformatfiles::addIfNotNull(root,
            PLMProjectListsXML::customMetaDataListXMLElementFromCustomMetaData_usesLegacyFormat(
                contents->value(QStringLiteral("CustomMetaDataList")).toList(), true));
    if (contents->contains(QStringLiteral("ProjectReferences"))
        || contents->contains(QStringLiteral("FavoriteDocumentIDs"))) {
        // The optionals keep "no such key" apart from "an empty list". The function that combines
        // them gets an empty optional in the first case and a list without entries in the second.
        std::optional<QVariantList> references;
        if (contents->contains(QStringLiteral("ProjectReferences")))
            references = contents->value(QStringLiteral("ProjectReferences")).toList();
        std::optional<QList<qint64>> favorites;
        if (contents->contains(QStringLiteral("FavoriteDocumentIDs"))) {
            // The list has to be put into the optional before the loop, because appending through
            // an empty optional is undefined. It also makes a key with no usable numbers count as
            // present.
            favorites = QList<qint64>();
            for (const QVariant& id : contents->value(QStringLiteral("FavoriteDocumentIDs")).toList()) {
                if (const auto number = PLMFirstFormatArchive::integerValue(id))
                    favorites->append(*number);
            }
        }
        // Project references and favourites were stored separately and end up in one bookmarks
        // element. The items are passed along with the favourites' old binder numbers; no project
        // note IDs are supplied.
        plmfirstformatfiles::addIfNotNull(root,
            PLMProjectElementsXML::projectBookmarksXMLElementFromProjectBookmarks(
                projectBookmarksByCombiningProjectReferences_withFavoriteIDs_projectNoteUUIDs_binderContents(
                    references, favorites, {}, items)));
    }
    if (contents->contains(QStringLiteral("FullScreenBackgroundImageInfo")))
        plmfirstformatfiles::addIfNotNull(root,
            PLMProjectElementsXML::fullScreenBackgroundImageInfoXMLElementFromInfo(
                contents->value(QStringLiteral("FullScreenBackgroundImageInfo")).toMap()));
    if (contents->contains(QStringLiteral("AutoCompleteList"))) {
        // Entries come in two forms. A plain string such as "Paris" is wrapped in a dictionary
        // under the word key, a dictionary is taken as it is, and a value of another type is
        // dropped.
        QVariantList completions;
        for (const QVariant& entry : contents->value(QStringLiteral("AutoCompleteList")).toList()) {
            if (entry.metaType().id() == QMetaType::QString)
                completions.append(QVariantMap {{PLMCompletionWordKey, entry.toString()}});
            else if (entry.metaType().id() == QMetaType::QVariantMap)
                completions.append(entry);
        }
        plmfirstformatfiles::addIfNotNull(
            root, PLMProjectElementsXML::autoCompleteListXMLElementFromAutoCompleteList(completions));
    }
    if (contents->contains(QStringLiteral("PaperSizeInfo"))) {
        const QVariantMap paper = contents->value(QStringLiteral("PaperSizeInfo")).toMap();
        // Starts from the default print settings and overrides just what was stored. The paper
        // size needs both width and height, since one alone gives no usable size, while each
        // margin is taken on its own.
        platform::PrintInfo printInfo;
        if (paper.contains(QStringLiteral("PaperSizeWidth")) && paper.contains(QStringLiteral("PaperSizeHeight")))
            printInfo.setPaperSize(QSizeF(paper.value(QStringLiteral("PaperSizeWidth")).toDouble(),
                paper.value(QStringLiteral("PaperSizeHeight")).toDouble()));
        if (paper.contains(platform::LeftMarginDocumentAttribute))
            printInfo.setLeftMargin(paper.value(platform::LeftMarginDocumentAttribute).toDouble());
        if (paper.contains(platform::RightMarginDocumentAttribute))
            printInfo.setRightMargin(paper.value(platform::RightMarginDocumentAttribute).toDouble());
        if (paper.contains(platform::TopMarginDocumentAttribute))
            printInfo.setTopMargin(paper.value(platform::TopMarginDocumentAttribute).toDouble());
        if (paper.contains(platform::BottomMarginDocumentAttribute))
            printInfo.setBottomMargin(paper.value(platform::BottomMarginDocumentAttribute).toDouble());
        plmfirstformatfiles::addIfNotNull(root, PLMProjectElementsXML::printInfoXMLElementFromPrintInfo(printInfo));
    }
    // Empty data counts as a failure, because writing it would replace the archive with an empty
    // file.
    const QByteArray data = PLMProjectIndex::XMLDataForRootElement(root);
    return !data.isEmpty()
        && platform::writeDataToFileAtomically(data, plmfirstformatfiles::binderArchivePath(projectPath));
}

void PLMOldFileFormatConverter::updateScriptSettingsToXMLForProjectAtPath(const QString& projectPath)
{
    setProgressText(platform::localized("Updating script settings..."));
    // Made before the early return below, so the folder exists even for a project without script
    // settings of its own.
    QDir().mkpath(QDir(projectPath).filePath(QStringLiteral("Settings")));
    const QString path = PLMFirstFormatFiles::entryIgnoringCase(projectPath, QStringLiteral("scriptSettings.xml"));
    // Without settings of its own the project keeps the built-in screenplay format.
    if (!QFileInfo(path).isFile())
        return;
    const std::optional<QVariant> read = platform::readPropertyListFile(path);
    if (read && read->metaType().id() == QMetaType::QVariantMap) {
        QVariantMap settings = read->toMap();
        // A missing or unreadable unit counts as 0 and so gets the factor 72. Unit 2 also gets a
        // factor, but its indents are not rounded below.
        const qint64 units = PLMFirstFormatArchive::integerValue(
            settings.value(QStringLiteral("PLMScriptSettingsParagraphStyleUnitsKey")))
                                 .value_or(0);
        const double factor = units == 0 ? 72.0 : 28.34645669;
        QVariantList elements;
        for (const QVariant& value : settings.value(QStringLiteral("PLMScriptSettingsElementsKey")).toList()) {
            QVariantMap element = value.toMap();
            // Rounding evens out small deviations in the stored indents. With unit 0, a stored
            // 1.49 becomes 107.28, then 107, and is written as 107/72 = 1.4861. Keys the element
            // lacks are not added.
            if (units != 2) {
                for (const char* key :
                    {"JXScriptElementFirstLineHeadIndentInInchesKey", "JXScriptElementHeadIndentInInchesKey",
                        "JXScriptElementTailIndentInInchesKey", "JXScriptElementFirstTabInInchesKey"}) {
                    if (element.contains(QLatin1String(key)))
                        element.insert(QLatin1String(key),
                            plmfirstformatfiles::roundedToUnit(element.value(QLatin1String(key)).toDouble(), factor));
                }
            }
            // Renames the key and keeps its value. take() removes the old entry as it returns the
            // value, so the element never ends up with both, and a value already stored under the
            // new key is replaced.
            if (element.contains(QStringLiteral("JXScriptElementAllCapsDelimiterKey")))
                element.insert(QStringLiteral("JXScriptElementStyleDelimiterKey"),
                    element.take(QStringLiteral("JXScriptElementAllCapsDelimiterKey")));
            const QVariantList completions
                = element.value(QStringLiteral("JXScriptElementAutoCompleteListKey")).toList();
            // Plain strings are wrapped under "title" so that the list holds dictionaries alone;
            // values of other types are dropped. An empty or missing list is left untouched.
            if (!completions.isEmpty()) {
                QVariantList kept;
                for (const QVariant& entry : completions) {
                    if (entry.metaType().id() == QMetaType::QVariantMap)
                        kept.append(entry);
                    else if (entry.metaType().id() == QMetaType::QString)
                        kept.append(QVariantMap {{QStringLiteral("title"), entry.toString()}});
                }
                element.insert(QStringLiteral("JXScriptElementAutoCompleteListKey"), kept);
            }
            elements.append(element);
        }
        // The project's script format file, in the XML form the script settings read.
        PLMScriptSettings format;
        format.title = settings.contains(PLMScriptSettingsFormatTitleKey)
            ? settings.value(PLMScriptSettingsFormatTitleKey).toString()
            : platform::localized("Screenplay");
        // as_const stops the range loop from detaching, and so copying, the implicitly shared
        // list.
        for (const QVariant& element : std::as_const(elements))
            format.elements.append(element.toMap());
        format.paragraphStyleUnits = units;
        const QByteArray xml
            = PLMScriptFormatFile::scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(format, false);
        // The source is removed only once the XML has been written. If no XML came out or the
        // write failed, control goes on to the fallback below.
        if (!xml.isEmpty()
            && platform::writeDataToFileAtomically(
                xml, QDir(projectPath).filePath(QStringLiteral("Settings/scriptformat.xml")))) {
            QFile::remove(path);
            return;
        }
        // Settings that give no format are kept aside rather than lost.
        settings.insert(QStringLiteral("PLMScriptSettingsElementsKey"), elements);
        // The kept copy holds the elements as changed above, with rounded indents and renamed
        // keys, not the bytes of the source. If a copy already exists or can't be written, the
        // source stays where it is.
        const QString kept
            = QDir(projectPath).filePath(QStringLiteral("Settings/scriptSettings.xml") + unconvertedSuffix());
        if (!QFileInfo::exists(kept) && platform::writePropertyListFile(settings, kept))
            QFile::remove(path);
        return;
    }
    // Reached only if the file could not be read as a dictionary. There is nothing to convert
    // then, so the file itself is set aside.
    PLMFirstFormatFiles::keepUnconverted(projectPath, path);
}

void PLMOldFileFormatConverter::updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath(
    const QString& projectPath)
{
    setProgressText(platform::localized("Updating project settings files..."));
    const QDir package(projectPath);
    // Two lookups that ignore case: "at" searches the top level of the project, "in" one of its
    // subfolders. The targets of the moves are spelled out exactly, so this step also settles the
    // capitals of the names.
    const auto at = [&](const QString& name) { return PLMFirstFormatFiles::entryIgnoringCase(projectPath, name); };
    const auto in = [&](const QString& folder, const QString& name) {
        return PLMFirstFormatFiles::entryIgnoringCase(package.filePath(folder), name);
    };
    QFile::remove(at(QStringLiteral("info.plist")));
    PLMFirstFormatFiles::moveWithoutReplacing(in(QStringLiteral("Files"), QStringLiteral("notes.pnx")),
        package.filePath(QStringLiteral("Files/projectnotes.xml")));
    // A move does not create missing folders, so "Settings" has to be there before the first file
    // goes into it.
    QDir().mkpath(package.filePath(QStringLiteral("Settings")));
    PLMFirstFormatFiles::moveWithoutReplacing(in(QStringLiteral("Files"), QStringLiteral("prefs.pfx")),
        package.filePath(QStringLiteral("Settings/projectpreferences.xml")));
    PLMFirstFormatFiles::moveWithoutReplacing(
        at(QStringLiteral("ui.xml")), package.filePath(QStringLiteral("Settings/ui.plist")));
    // The script settings step may already have written this target. As the move does not replace
    // a file, that newer format then stays.
    PLMFirstFormatFiles::moveWithoutReplacing(in(QStringLiteral("Files"), QStringLiteral("scriptformat.xml")),
        package.filePath(QStringLiteral("Settings/scriptformat.xml")));
    QFile::remove(at(QStringLiteral("ExportSettings.xml")));
    const QString pageSetup = package.filePath(QStringLiteral("Settings/pagesetup.plist"));
    // The file is edited only if it was moved just now, so a pagesetup.plist that was already
    // there is not changed.
    if (PLMFirstFormatFiles::moveWithoutReplacing(at(QStringLiteral("PageLayout.xml")), pageSetup)) {
        const std::optional<QVariant> layout = platform::readPropertyListFile(pageSetup);
        // The key for the top unit stands for all four: if it is present, the units kept per side
        // give way to one shared entry, whatever their values were. A layout without it is left as
        // moved.
        if (layout && layout->metaType().id() == QMetaType::QVariantMap
            && layout->toMap().contains(QStringLiteral("PLMPageLayoutTopUnitKey"))) {
            QVariantMap map = layout->toMap();
            map.insert(QStringLiteral("PLMPageLayoutMarginUnitsKey"), qint64(3));
            for (const char* key : {"PLMPageLayoutTopUnitKey", "PLMPageLayoutBottomUnitKey", "PLMPageLayoutLeftUnitKey",
                     "PLMPageLayoutRightUnitKey"})
                map.remove(QLatin1String(key));
            platform::writePropertyListFile(map, pageSetup);
        }
    }
    QFile::remove(at(QStringLiteral("templateInfo.plist")));
}

bool PLMOldFileFormatConverter::renameBinderPlumProjFileInProjectAtPath(const QString& projectPath)
{
    // Has to be the last step on the index, since the other steps look for the file under its old
    // name. An existing file at the target is not replaced, and the result tells the caller
    // whether the move took place.
    return PLMFirstFormatFiles::moveWithoutReplacing(
        plmfirstformatfiles::binderArchivePath(projectPath), PLMProjectIndex::plumXMLPathForProjectPath(projectPath));
}
